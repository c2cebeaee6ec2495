#pragma once
#include <string>
#include <vector>

#include "platform/window.h"

namespace tinselor::web {

// The window is the page: its title, and the labels as lines of text in the page's "labels"
// block. Nothing in it is needed to play.
class PageWindow : public Window {
public:
    void show(const std::string& title) override;
    void setBackground(Colour) override {}
    void setLabels(const std::vector<Label>& labels) override;

private:
    void update();

    std::string title_;
    std::string lines_;
};

}  // namespace tinselor::web
