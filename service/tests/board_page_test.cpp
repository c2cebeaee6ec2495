/*
 * Checks the HTML page boardPage builds from boards and their rows: the heading ids are the game
 * ids, "tinselore" for Easy and "tinselori" for Hard, rows are numbered from 1 with the name as
 * the row header, and no script appears.
 */
#include "board_page.h"

#include <gtest/gtest.h>

namespace scores {
namespace {

TEST(BoardPage, HeadingsTablesCaptionsAndHeaders) {
    const std::string page = boardPage({{Board::Easy, {{"Ann", 120}, {"Bo", 80}}}, {Board::Hard, {}}});
    EXPECT_NE(page.find("<html lang=\"en\">"), std::string::npos);
    EXPECT_NE(page.find("<h1>Tinselor score boards</h1>"), std::string::npos);
    EXPECT_NE(page.find("<h2 id=\"tinselore\">Easy board</h2>"), std::string::npos);
    EXPECT_NE(page.find("<h2 id=\"tinselori\">Hard board</h2>"), std::string::npos);
    EXPECT_NE(page.find("<caption>Best scores on the Easy board</caption>"), std::string::npos);
    EXPECT_NE(page.find("<th scope=\"col\">Name</th>"), std::string::npos);
    EXPECT_NE(page.find("<tr><td>1</td><th scope=\"row\">Ann</th><td>120</td></tr>"), std::string::npos);
    EXPECT_NE(page.find("<tr><td>2</td><th scope=\"row\">Bo</th><td>80</td></tr>"), std::string::npos);
    // An empty board says so instead of showing a table without rows.
    EXPECT_NE(page.find("<p>No scores yet.</p>"), std::string::npos);
    EXPECT_EQ(page.find("<script"), std::string::npos);
}

TEST(BoardPage, NamesCannotAddMarkup) {
    // Each of <, >, ', & and " in a name becomes an HTML entity, so a name cannot open a tag.
    const std::string page = boardPage({{Board::Easy, {{"<script>alert('x')</script> & \"co\"", 1}}}});
    EXPECT_EQ(page.find("<script"), std::string::npos);
    EXPECT_NE(page.find("&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt; &amp; &quot;co&quot;"), std::string::npos);
}

}  // namespace
}  // namespace scores
