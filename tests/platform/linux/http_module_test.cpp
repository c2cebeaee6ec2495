/*
 * Checks loading of the web-request module from a list of candidate paths: each failure adds its
 * reason to the error text and the first that loads is returned. A missing file, a file that is no
 * library and a library without the module are all refused.
 */
#include "platform/linux/http_module.h"

#include <fstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/linux/program_folder.h"
#include "support/temp_dir.h"

namespace tinselor {
namespace {

using ::testing::HasSubstr;

// The test program is built beside the module, as the game is.
std::string builtModule() { return programFolder() + "/tinselor-http.so"; }

TEST(HttpModule, AnythingButTheModuleIsRefusedWithItsReason) {
    testing::TempDir folder;
    const std::string text = folder.file("tinselor-http.so").string();
    std::ofstream(text) << "not a library\n";
    const struct {
        std::string path;
        std::string reason;
    } cases[] = {
        {folder.file("missing.so").string(), "missing.so"},
        {text, "tinselor-http.so"},
        // A real library, but not ours.
        {"libm.so.6", "libm.so.6 is not the game's web-request module"},
    };
    for (const auto& c : cases) {
        std::string error;
        // Null means refused; the error must name the path or say it is not the module.
        EXPECT_EQ(loadHttpModule({c.path}, error), nullptr) << c.path;
        EXPECT_THAT(error, HasSubstr(c.reason));
    }
}

TEST(HttpModule, TheFirstCandidateThatLoadsIsTakenAndEveryFailureBeforeItTold) {
    testing::TempDir folder;
    std::string error;
    EXPECT_NE(loadHttpModule({folder.file("gone.so").string(), "libm.so.6", builtModule()}, error), nullptr);
    EXPECT_THAT(error, HasSubstr("gone.so"));
    EXPECT_THAT(error, HasSubstr("libm.so.6"));
    // httpModule() and a second load of the built file give one pointer.
    EXPECT_EQ(httpModule(), loadHttpModule({builtModule()}, error));
}

}  // namespace
}  // namespace tinselor
