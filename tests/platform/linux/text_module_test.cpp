/*
 * Loads the real text-drawing module built beside the tests and exercises it. loadTextModule
 * passes over libraries that are not the module, noting each in error, and still returns the
 * module it finds. Then start, openFont, drawWrapped, closeFont and stop run in that order against
 * a real font. The caller frees each surface from drawWrapped with SDL_FreeSurface.
 */
#include "platform/linux/text_module.h"

#include <SDL2/SDL.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/linux/program_folder.h"

namespace tinselor {
namespace {

using ::testing::HasSubstr;

// The test program is built beside the module, as the game is.
std::string builtModule() { return programFolder() + "/tinselor-text.so"; }

TEST(TextModule, TheBuiltModuleDrawsWrappedTextAndSaysWhyAFontCannotOpen) {
    std::string error;
    const TextDrawing* drawing = textModule(error);
    ASSERT_NE(drawing, nullptr) << error;
    // Other libraries, the game's other module among them, are passed over.
    EXPECT_EQ(drawing, loadTextModule({"libm.so.6", programFolder() + "/tinselor-http.so", builtModule()}, error));
    // Each passed-over library adds its own reason to error, while the search still returns the
    // module.
    EXPECT_THAT(error, HasSubstr("libm.so.6 is not the game's text-drawing module"));
    EXPECT_THAT(error, HasSubstr("tinselor-http.so is not the game's text-drawing module"));
    ASSERT_TRUE(drawing->start(error)) << error;

    // A font that cannot open gives null and a non-empty reason.
    EXPECT_EQ(drawing->openFont("/nonexistent/NoSuchFont.ttf", 24, error), nullptr);
    EXPECT_FALSE(error.empty());

    TTF_Font* font = drawing->openFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 24, error);
    ASSERT_NE(font, nullptr) << error;
    const std::string oneLine = "Tinselor";
    SDL_Surface* narrow = drawing->drawWrapped(font, oneLine, {255, 255, 0, 255}, {0, 0, 0, 255}, 800);
    // Three copies at width 150 must break onto more lines than one copy at width 800, making the
    // surface taller.
    SDL_Surface* wrapped = drawing->drawWrapped(font, oneLine + " " + oneLine + " " + oneLine, {255, 255, 0, 255},
                                                {0, 0, 0, 255}, 150);
    ASSERT_NE(narrow, nullptr);
    ASSERT_NE(wrapped, nullptr);
    EXPECT_GT(narrow->w, 0);
    EXPECT_GT(wrapped->h, narrow->h) << "not wrapped to the width";
    SDL_FreeSurface(narrow);
    SDL_FreeSurface(wrapped);
    drawing->closeFont(font);
    drawing->stop();
}

}  // namespace
}  // namespace tinselor
