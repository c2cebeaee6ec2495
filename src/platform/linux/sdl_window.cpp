/*
 * Opens a hidden 800 by 600 SDL window and paints it in software: a background fill, then each
 * visible label as a wrapped text band stacked from the top down. Every setter stores its state
 * and redraws at once, but redraw does nothing until show has unhidden the window. Fonts come from
 * the text module, which is started only when the first label is drawn, and are cached by point
 * size. A module or font failure is reported once on standard error and turns text off for the
 * window's life.
 */
#include "platform/linux/sdl_window.h"

#include <SDL2/SDL.h>

#include <cstdio>
#include <stdexcept>

namespace tinselor {
namespace {

constexpr int Width = 800, Height = 600;

SDL_Color sdlColour(Colour colour) { return SDL_Color{colour.r, colour.g, colour.b, 255}; }

Uint32 pixel(const SDL_Surface& surface, Colour colour) {
    return SDL_MapRGB(surface.format, colour.r, colour.g, colour.b);
}

}  // namespace

SdlWindow::SdlWindow(std::string fontPath, TextLoader loadText)
    : fontPath_(std::move(fontPath)), loadText_(std::move(loadText)) {
    // A window redrawn a few times a game needs no GPU: a GL context would only cost memory and
    // a pool of rendering threads.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw std::runtime_error(std::string("Cannot open a window: ") + SDL_GetError());
    window_ = SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, Width, Height, SDL_WINDOW_HIDDEN);
    if (!window_) {
        const std::string reason = SDL_GetError();
        // A constructor that throws gets no destructor call, so the video subsystem taken above is
        // released here.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("Cannot open a window: " + reason);
    }
}

SdlWindow::~SdlWindow() {
    if (text_) {
        // Every cached font is closed before stop, as the text module requires.
        for (auto& [points, font] : fonts_) text_->closeFont(font);
        text_->stop();
    }
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlWindow::show(const std::string& title) {
    SDL_SetWindowTitle(window_, title.c_str());
    SDL_ShowWindow(window_);
    // The player cannot see where the keyboard went, so the window must take it.
    SDL_RaiseWindow(window_);
    SDL_SetWindowInputFocus(window_);
    redraw();
}

void SdlWindow::setBackground(Colour colour) {
    background_ = colour;
    redraw();
}

void SdlWindow::setLabels(const std::vector<Label>& labels) {
    labels_ = labels;
    redraw();
}

void SdlWindow::redraw() {
    // While the window is hidden nothing is drawn; show calls redraw itself once the window is
    // visible.
    if (SDL_GetWindowFlags(window_) & SDL_WINDOW_HIDDEN) return;
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface) return;
    SDL_FillRect(surface, nullptr, pixel(*surface, background_));

    int top = 0;
    for (const Label& label : labels_) {
        if (!label.visible || label.caption.empty()) continue;
        TTF_Font* font = fontOfSize(label.fontSize);
        // Once fontOfSize fails it returns null for every size, so the remaining labels are not
        // tried; the background is already painted.
        if (!font) break;
        SDL_Surface* text =
            text_->drawWrapped(font, label.caption, sdlColour(label.text), sdlColour(label.background), surface->w);
        // A label whose text cannot be drawn is skipped and leaves no gap.
        if (!text) continue;
        // The band spans the full width because the text surface is only as wide as its text.
        SDL_Rect band{0, top, surface->w, text->h};
        SDL_FillRect(surface, &band, pixel(*surface, label.background));
        SDL_Rect at{0, top, text->w, text->h};
        SDL_BlitSurface(text, nullptr, surface, &at);
        // Labels 40 and 20 pixels tall land at 0 and 40.
        top += text->h;
        SDL_FreeSurface(text);
    }
    // The surface is presented once, after every label is painted.
    SDL_UpdateWindowSurface(window_);
}

TTF_Font* SdlWindow::fontOfSize(int points) {
    if (fontMissing_) return nullptr;
    if (auto found = fonts_.find(points); found != fonts_.end()) return found->second;
    std::string error;
    // The module is started only by the first font request, so a window without labels never loads
    // it.
    if (!text_ && !startText(error)) {
        std::fprintf(stderr, "tinselor: no text in the window, %s\n", error.c_str());
        fontMissing_ = true;
        return nullptr;
    }
    TTF_Font* font = text_->openFont(fontPath_, points, error);
    if (!font) {
        std::fprintf(stderr, "tinselor: no text in the window, cannot open the font %s: %s\n", fontPath_.c_str(),
                     error.c_str());
        fontMissing_ = true;
        return nullptr;
    }
    fonts_[points] = font;
    return font;
}

bool SdlWindow::startText(std::string& error) {
    const TextDrawing* drawing = loadText_(error);
    if (!drawing) {
        error = "cannot load its text module: " + error;
        return false;
    }
    if (!drawing->start(error)) {
        error = "cannot start SDL_ttf: " + error;
        return false;
    }
    text_ = drawing;
    return true;
}

}  // namespace tinselor
