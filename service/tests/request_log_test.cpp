/*
 * Tests RequestLog, which starts each line with its UTC time in ISO form to the millisecond and
 * keeps its file within a byte limit, moving older lines into a file with the same name plus ".1".
 */
#include "request_log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/temp_dir.h"

namespace scores {
namespace {

using namespace std::chrono;

std::string contents(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(RequestLog, EachLineBeginsWithItsUtcTime) {
    // The expected text fixes the format: date, T, time, three digits of milliseconds, Z; the
    // epoch gives the all-zero time.
    const system_clock::time_point when = sys_days{year{2026} / 12 / 13} + hours{9} + minutes{41} + seconds{7} +
                                          milliseconds{250};
    EXPECT_EQ(isoTime(when), "2026-12-13T09:41:07.250Z");
    EXPECT_EQ(isoTime(system_clock::time_point{}), "1970-01-01T00:00:00.000Z");

    tinselor::testing::TempDir folder;
    {
        RequestLog log(folder.file("scores.log").string(), 4096);
        ASSERT_TRUE(log.ok());
        log.write(when, "127.0.0.1 GET / 200");
    }
    EXPECT_EQ(contents(folder.file("scores.log")), "2026-12-13T09:41:07.250Z 127.0.0.1 GET / 200\n");
}

TEST(RequestLog, AFileLogStaysBoundedAndKeepsTheNewestLines) {
    tinselor::testing::TempDir folder;
    const auto path = folder.file("scores.log");
    const std::string line(90, 'x');
    {
        RequestLog log(path.string(), 4096);
        // A thousand lines of over 110 bytes each come to far more than 4096, so lines must have
        // been moved aside many times; the newest must stay in the current file.
        for (int i = 0; i < 1000; ++i) log.write(system_clock::time_point{}, line + std::to_string(i));
    }
    EXPECT_LE(std::filesystem::file_size(path), 4096u);
    EXPECT_LE(std::filesystem::file_size(folder.file("scores.log.1")), 4096u);
    EXPECT_NE(contents(path).find(line + "999\n"), std::string::npos);
    // Opened again, it goes on from the size it has rather than from nothing.
    {
        RequestLog log(path.string(), 4096);
        for (int i = 0; i < 100; ++i) log.write(system_clock::time_point{}, line);
    }
    EXPECT_LE(std::filesystem::file_size(path), 4096u);
}

}  // namespace
}  // namespace scores
