/*
 * Keeps the page's title and its visible labels as newline-joined lines, and sends both to the
 * page again on every change.
 */
#include "platform/web/page_window.h"

#include "platform/web/page_calls.h"

namespace tinselor::web {

void PageWindow::show(const std::string& title) {
    title_ = title;
    update();
}

void PageWindow::setLabels(const std::vector<Label>& labels) {
    lines_.clear();
    for (const Label& label : labels) {
        if (!label.visible) continue;
        // A break goes only between lines, so visible labels "A" and "B" give "A\nB" with nothing
        // after it.
        if (!lines_.empty()) lines_ += '\n';
        lines_ += label.caption;
    }
    update();
}

// Fresh copies are made on each call, since the page frees what it is handed.
void PageWindow::update() { tinselor_show_window(pageString(title_), pageString(lines_)); }

}  // namespace tinselor::web
