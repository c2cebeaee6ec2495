#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "boards.h"

namespace scores {

// What a request asks for, decided from its path and query alone, before anything is stored
// or read.
struct ScorePost {
    Board board;
    std::string name;
    int32_t score;
};

// A board as the game reads it: at most 10 lines.
struct BoardQuery {
    Board board;
    int limit;
    bool bestPerName;
};

// Both boards as a web page, for people with a browser.
struct PageQuery {
    int limit;
    bool bestPerName;
};

struct VersionQuery {};

struct NotFound {};

// A request we will not carry out; `reason` is for the request log only.
struct Refusal {
    std::string reason;
};

using Request = std::variant<ScorePost, BoardQuery, PageQuery, VersionQuery, NotFound, Refusal>;

inline constexpr int kInGameLines = 10;
inline constexpr int kPageLines = 100;

Request readRequest(std::string_view path, std::string_view query);

}  // namespace scores
