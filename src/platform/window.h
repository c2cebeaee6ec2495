#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace tinselor {

struct Colour {
    uint8_t r = 0, g = 0, b = 0;
};

struct Label {
    std::string caption;
    Colour text;
    Colour background;
    int fontSize = 8;
    bool visible = false;
};

// The game's one window. Nothing shown in it matters to play; it exists to take the keyboard.
class Window {
public:
    virtual ~Window() = default;
    virtual void show(const std::string& title) = 0;
    virtual void setBackground(Colour colour) = 0;
    // Labels are laid out top to bottom in the order given.
    virtual void setLabels(const std::vector<Label>& labels) = 0;
};

}  // namespace tinselor
