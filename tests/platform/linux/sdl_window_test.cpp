/*
 * Checks that SdlWindow draws its labels without writing anything to stderr, and that a missing
 * font or a missing text module leaves the window drawn without text and produces exactly one line
 * saying why. Each test opens a window through openWindow and skips when SDL video cannot start.
 * It then captures stderr around show, setBackground, setLabels and redraw, and inspects what was
 * written. The last test swaps in a loader that counts its calls and always fails, to pin down
 * when the text module is loaded.
 */
#include "platform/linux/sdl_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <stdexcept>

namespace tinselor {
namespace {

// Gives null instead of throwing when the constructor fails, so callers can skip rather than fail
// on machines without video; loadText defaults to textModule, the real loader.
std::unique_ptr<SdlWindow> openWindow(const std::string& fontPath, SdlWindow::TextLoader loadText = textModule) {
    // The final 0 keeps any SDL_VIDEODRIVER already set; otherwise the dummy driver lets a window
    // open with no display.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    try {
        return std::make_unique<SdlWindow>(fontPath, std::move(loadText));
    } catch (const std::exception&) {
        return nullptr;
    }
}

// One redraw meets a visible title, a hidden label, an empty string and a non-ASCII caption wider
// than the window at a smaller size.
const std::vector<Label> labels = {
    {"Tinselor", {255, 255, 0}, {0, 0, 128}, 72, true},
    {"hidden", {255, 255, 255}, {0, 0, 0}, 72, false},
    {"", {255, 255, 255}, {0, 0, 0}, 72, true},
    {"Ünïcode and a caption long enough to need wrapping in the window", {0, 255, 0}, {0, 0, 0}, 24, true},
};

TEST(SdlWindow, DrawsLabelsQuietlyWithItsFont) {
    auto window = openWindow("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    if (!window) GTEST_SKIP() << "SDL video cannot start here";
    testing::internal::CaptureStderr();
    window->show("Form1");
    window->setBackground({0, 0, 0});
    window->setLabels(labels);
    window->redraw();
    // Any output at all, even one warning about one label, fails the test.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST(SdlWindow, MissingFontDrawsNoTextAndSaysSoOnce) {
    auto window = openWindow("/nonexistent/NoSuchFont.ttf");
    if (!window) GTEST_SKIP() << "SDL video cannot start here";
    testing::internal::CaptureStderr();
    window->show("Form1");
    window->setLabels(labels);
    window->setBackground({10, 20, 30});
    window->redraw();
    const std::string said = testing::internal::GetCapturedStderr();
    // One newline means one message, even though several visible labels would each need the font.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("/nonexistent/NoSuchFont.ttf"), std::string::npos) << said;
}

// The text module is loaded at the first label; without it the window is drawn with no text, and
// the reason is said once.
TEST(SdlWindow, MissingTextModuleDrawsNoTextAndSaysSoOnce) {
    int loads = 0;
    // The loader reports failure by returning null and filling error; the counter shows how often
    // it is asked.
    auto window = openWindow("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", [&loads](std::string& error) {
        ++loads;
        error = "/gone/tinselor-text.so: cannot open shared object file";
        return nullptr;
    });
    if (!window) GTEST_SKIP() << "SDL video cannot start here";
    testing::internal::CaptureStderr();
    window->show("Form1");
    EXPECT_EQ(loads, 0) << "loaded before there was text to draw";
    window->setLabels(labels);
    window->redraw();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    // The single line must carry both the effect and the loader's own reason.
    EXPECT_NE(said.find("no text in the window"), std::string::npos) << said;
    EXPECT_NE(said.find("/gone/tinselor-text.so"), std::string::npos) << said;
}

}  // namespace
}  // namespace tinselor
