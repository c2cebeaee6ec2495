#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/linux/text_module.h"
#include "platform/window.h"

struct SDL_Window;

namespace tinselor {

// The game's one window, its text drawn with SDL2_ttf from the text module, loaded at the first
// label. Built and used on the thread that runs the pump.
class SdlWindow : public Window {
public:
    // Loads the text module: null, with the reason, when it cannot (see textModule).
    using TextLoader = std::function<const TextDrawing*(std::string& error)>;

    // Throws std::runtime_error when no window can be opened (no display, for one).
    explicit SdlWindow(std::string fontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                       TextLoader loadText = textModule);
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
    // Loads and starts the text module; false, with the reason, when it cannot.
    bool startText(std::string& error);

    std::string fontPath_;
    TextLoader loadText_;
    // Set once the text module has started.
    const TextDrawing* text_ = nullptr;
    bool fontMissing_ = false;
    SDL_Window* window_ = nullptr;
    Colour background_;
    std::vector<Label> labels_;
    std::map<int, TTF_Font*> fonts_;
};

}  // namespace tinselor
