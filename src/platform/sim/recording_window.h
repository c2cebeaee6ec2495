/*
 * Draws nothing: keeps the last title, background and labels it was given, and whether it was
 * shown, in public fields a test reads.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/window.h"

namespace tinselor::sim {

class RecordingWindow : public Window {
public:
    void show(const std::string& title) override {
        shown = true;
        this->title = title;
    }
    void setBackground(Colour colour) override { background = colour; }
    void setLabels(const std::vector<Label>& labels) override { this->labels = labels; }

    bool shown = false;
    std::string title;
    Colour background{255, 255, 255};
    std::vector<Label> labels;
};

}  // namespace tinselor::sim
