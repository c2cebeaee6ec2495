/*
 * Puts SDL_ttf behind a TextDrawing table of functions and hands it out through one exported C
 * function, which a loader can find by name. Start-up and font opening copy SDL_ttf's error text
 * into `error` when they fail.
 */
#include <SDL2/SDL_ttf.h>

#include "platform/linux/text_drawing.h"

namespace tinselor {
namespace {

bool start(std::string& error) {
    if (TTF_Init() == 0) return true;
    error = TTF_GetError();
    return false;
}

TTF_Font* openFont(const std::string& path, int points, std::string& error) {
    TTF_Font* font = TTF_OpenFont(path.c_str(), points);
    if (!font) error = TTF_GetError();
    return font;
}

SDL_Surface* drawWrapped(TTF_Font* font, const std::string& text, SDL_Color colour, SDL_Color background, int width) {
    return TTF_RenderUTF8_Shaded_Wrapped(font, text.c_str(), colour, background, static_cast<Uint32>(width));
}

// Aggregate initialisation fills TextDrawing's fields in their declared order, so this list must
// keep that order.
const TextDrawing drawing{start, TTF_Quit, openFont, TTF_CloseFont, drawWrapped};

}  // namespace
}  // namespace tinselor

extern "C" __attribute__((visibility("default"))) const tinselor::TextDrawing* tinselor_text_drawing() {
    return &tinselor::drawing;
}
