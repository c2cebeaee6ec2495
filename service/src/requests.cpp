/*
 * Turns a request's path and query into one Request alternative, before anything is read or
 * stored. readRequest routes on the exact path. uniqueFields decodes the query into a map that
 * refuses repeated keys. The score-board path then dispatches on "action" to scorePost or
 * topScores, and the game path accepts only a version check. Every failure becomes a Refusal with
 * a fixed reason.
 */
#include "requests.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <optional>

#include "player_names.h"
#include "query_string.h"

// Refusal reasons never quote the request: they go into a header and the log.

namespace scores {
namespace {

using Fields = std::map<std::string, std::string, std::less<>>;

// A repeated field is refused rather than guessed at: "score=1&score=99999" has no one meaning.
std::optional<Fields> uniqueFields(std::string_view query, std::string& reason) {
    const auto parsed = parseQuery(query);
    if (!parsed) {
        reason = "a field is not percent-encoded properly";
        return std::nullopt;
    }
    Fields fields;
    for (const auto& [key, value] : *parsed) {
        // Keys are compared after decoding, so "a=1&%61=2" counts as a repeat of "a".
        if (!fields.emplace(key, value).second) {
            reason = "a field is repeated";
            return std::nullopt;
        }
    }
    return fields;
}

// Points into `fields` and stays valid only while that map lives; nullptr when the key is absent.
const std::string* field(const Fields& fields, std::string_view key) {
    const auto found = fields.find(key);
    return found == fields.end() ? nullptr : &found->second;
}

// Decimal digits with an optional leading "-", nothing else: no blanks, "+" or fractions.
std::optional<int64_t> wholeNumber(const std::string& text) {
    int64_t value = 0;
    const char* end = text.data() + text.size();
    // from_chars takes no leading blank or "+". A value beyond int64_t ends in an error, and "12x"
    // stops short of the end, so both are refused.
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc{} || stop != end) return std::nullopt;
    return value;
}

Request scorePost(const Fields& fields) {
    const std::string* gameId = field(fields, "gameID");
    const std::string* userId = field(fields, "userID");
    const std::string* scoreText = field(fields, "score");
    if (!gameId || !userId || !scoreText) return Refusal{"a post needs gameID, userID and score"};
    const auto board = boardNamed(*gameId);
    if (!board) return Refusal{"unknown board"};
    const auto score = wholeNumber(*scoreText);
    if (!score) return Refusal{"the score is not a whole number"};
    // The range is checked on the 64-bit value, before it is narrowed to int32_t below.
    if (*score < kLowestScore || *score > highestScore(*board)) {
        return Refusal{"no game on this board can reach that score"};
    }
    auto name = acceptedName(*userId);
    if (!name) return Refusal{"the name is empty, not UTF-8 or holds a control character"};
    return ScorePost{*board, std::move(*name), static_cast<int32_t>(*score)};
}

Request topScores(const Fields& fields) {
    const std::string* viewmode = field(fields, "viewmode");
    const std::string* dupes = field(fields, "dupes");
    const std::string* limitText = field(fields, "limit");
    // Only the exact text "false" keeps one line per name; a missing or any other value keeps
    // every score.
    const bool bestPerName = dupes && *dupes == "false";
    const bool inGame = viewmode && *viewmode == "ingame";
    std::optional<int64_t> limit = inGame ? kInGameLines : kPageLines;
    // The in-game board must be given a limit; a page takes one only when it is given, and
    // otherwise shows kPageLines.
    if (limitText || inGame) {
        if (!limitText) return Refusal{"a board needs a limit"};
        limit = wholeNumber(*limitText);
        if (!limit || *limit < 1) return Refusal{"the limit is not a positive whole number"};
    }
    const int most = inGame ? kInGameLines : kPageLines;
    // The limit is clamped to the view's most: limit=500 on a page gives 100, and limit=3 in game
    // gives 3.
    const int lines = static_cast<int>(std::min<int64_t>(*limit, most));
    if (!inGame) return PageQuery{lines, bestPerName};

    const std::string* gameId = field(fields, "gameID");
    if (!gameId) return Refusal{"a board needs a gameID"};
    const auto board = boardNamed(*gameId);
    if (!board) return Refusal{"unknown board"};
    return BoardQuery{*board, lines, bestPerName};
}

Request scoreBoards(const Fields& fields) {
    const std::string* action = field(fields, "action");
    if (!action) return Refusal{"no action"};
    // Action names match exactly and by case, so "addnew" is an unknown action.
    if (*action == "addNew") return scorePost(fields);
    if (*action == "getTop") return topScores(fields);
    return Refusal{"unknown action"};
}

Request gameInformation(const Fields& fields) {
    const std::string* action = field(fields, "action");
    const std::string* game = field(fields, "game");
    if (!action || *action != "checkver") return Refusal{"the only action here is checkver"};
    if (!game || *game != "Tinselor") return Refusal{"only Tinselor's version is known here"};
    return VersionQuery{};
}

}  // namespace

Request readRequest(std::string_view path, std::string_view query) {
    // Paths match exactly: "/hiscore/hiscore.php/" or another case is NotFound.
    const bool boards = path == "/hiscore/hiscore.php";
    const bool games = path == "/games.php";
    // The root is the whole page with each name's best score, answered without reading the query
    // at all.
    if (path == "/") return PageQuery{kPageLines, true};
    if (!boards && !games) return NotFound{};
    std::string reason;
    const auto fields = uniqueFields(query, reason);
    if (!fields) return Refusal{reason};
    return boards ? scoreBoards(*fields) : gameInformation(*fields);
}

}  // namespace scores
