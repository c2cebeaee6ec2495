#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/window.h"

struct SDL_Window;
typedef struct _TTF_Font TTF_Font;

namespace tinselor {

// The game's one window, drawn with SDL2_ttf. Built and used on the thread that runs the pump.
class SdlWindow : public Window {
public:
    // Throws std::runtime_error when no window can be opened (no display, for one).
    explicit SdlWindow(std::string fontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    ~SdlWindow() override;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    void show(const std::string& title) override;
    void setBackground(Colour colour) override;
    void setLabels(const std::vector<Label>& labels) override;

    // Draws everything again; the pump calls it when the window was uncovered.
    void redraw();

private:
    TTF_Font* fontOfSize(int points);

    std::string fontPath_;
    bool ttfStarted_ = false;
    bool fontMissing_ = false;
    SDL_Window* window_ = nullptr;
    Colour background_;
    std::vector<Label> labels_;
    std::map<int, TTF_Font*> fonts_;
};

}  // namespace tinselor
