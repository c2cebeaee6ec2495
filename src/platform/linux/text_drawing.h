#pragma once
// What the window shares with the module that draws its text through SDL2_ttf (tinselor-text.so).
// SDL2_ttf and the font libraries behind it (FreeType, HarfBuzz, libpng...) are not needed before
// the window's first label, which comes after the first sound: loaded with the program, they would
// hold that sound back. Both sides use the one SDL2 the program loaded.
#include <SDL2/SDL_pixels.h>
#include <SDL2/SDL_surface.h>

#include <string>

typedef struct _TTF_Font TTF_Font;

namespace tinselor {

struct TextDrawing {
    // False, with SDL2_ttf's reason in `error`, when it cannot start. Before any other call.
    bool (*start)(std::string& error);
    // After every font is closed.
    void (*stop)();
    // Null, with the reason in `error`, when the font cannot be opened at that size.
    TTF_Font* (*openFont)(const std::string& path, int points, std::string& error);
    void (*closeFont)(TTF_Font* font);
    // `text` (UTF-8) on its background, wrapped to `width` pixels; the caller frees the surface.
    // Null when it cannot be drawn.
    SDL_Surface* (*drawWrapped)(TTF_Font* font, const std::string& text, SDL_Color colour, SDL_Color background,
                                int width);
};

// The module's one entry point gives its table.
using GetTextDrawing = const TextDrawing* (*)();
inline constexpr const char* kGetTextDrawingSymbol = "tinselor_text_drawing";

}  // namespace tinselor
