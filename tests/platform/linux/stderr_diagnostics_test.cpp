/*
 * Checks that StderrDiagnostics writes each warning as its own line, prefixed with the program's
 * name, in the order the calls were made.
 */
#include "platform/linux/stderr_diagnostics.h"

#include <gtest/gtest.h>

namespace tinselor {
namespace {

TEST(StderrDiagnostics, EachWarningIsOneLineNamedAsTheProgram) {
    StderrDiagnostics diagnostics;
    ::testing::internal::CaptureStderr();
    // The colon inside the message is kept as it is; only the prefix and newline are added.
    diagnostics.warn("the local score table could not be saved: Cannot write hs.tsl.tmp");
    diagnostics.warn("second");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "tinselor: the local score table could not be saved: Cannot write hs.tsl.tmp\ntinselor: second\n");
}

}  // namespace
}  // namespace tinselor
