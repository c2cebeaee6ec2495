/*
 * Builds the page as one string: a fixed head with inline style, then one section per board in the
 * order given. Each section has a heading and then either a note or a table. Only row names are
 * escaped; titles, ids and numbers come from fixed strings or to_string.
 */
#include "board_page.h"

namespace scores {

std::string htmlEscaped(std::string_view text) {
    std::string escaped;
    // Reserves the unescaped size, since escaping only grows the text: "a<b" becomes "a&lt;b",
    // which is 6 characters.
    escaped.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&': escaped += "&amp;"; break;
            case '<': escaped += "&lt;"; break;
            case '>': escaped += "&gt;"; break;
            case '"': escaped += "&quot;"; break;
            case '\'': escaped += "&#39;"; break;
            default: escaped += c;
        }
    }
    return escaped;
}

namespace {

void appendBoard(std::string& page, const PageBoard& board) {
    const std::string title(boardTitle(board.board));
    // The section is labelled by its heading's id, the board's game name, so the two boards' ids
    // differ.
    page += "<section aria-labelledby=\"" + std::string(boardId(board.board)) + "\">\n";
    page += "<h2 id=\"" + std::string(boardId(board.board)) + "\">" + title + " board</h2>\n";
    if (board.rows.empty()) {
        page += "<p>No scores yet.</p>\n</section>\n";
        return;
    }
    page += "<table>\n<caption>Best scores on the " + title + " board</caption>\n";
    page +=
        "<thead><tr><th scope=\"col\">Place</th><th scope=\"col\">Name</th><th "
        "scope=\"col\">Score</th></tr></thead>\n<tbody>\n";
    // Places follow the order of the rows, not the scores: three equal scores still get places 1,
    // 2 and 3.
    int place = 0;
    for (const BoardRow& row : board.rows) {
        page += "<tr><td>" + std::to_string(++place) + "</td><th scope=\"row\">" + htmlEscaped(row.name) + "</th><td>" +
                std::to_string(row.score) + "</td></tr>\n";
    }
    page += "</tbody>\n</table>\n</section>\n";
}

}  // namespace

std::string boardPage(const std::vector<PageBoard>& boards) {
    std::string page =
        "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
        "<title>Tinselor score boards</title>\n"
        "<style>body{font-family:sans-serif;font-size:1.2rem;margin:2rem;max-width:40rem}"
        "table{border-collapse:collapse;margin-bottom:2rem}caption{text-align:left;font-weight:bold;padding:.3rem "
        "0;white-space:nowrap}"
        "th,td{border:1px solid #555;padding:.3rem .8rem;text-align:left}td:last-child{text-align:right}</style>\n"
        "</head>\n<body>\n<main>\n<h1>Tinselor score boards</h1>\n";
    for (const PageBoard& board : boards) appendBoard(page, board);
    return page + "</main>\n</body>\n</html>\n";
}

}  // namespace scores
