#pragma once
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <tuple>
#include <vector>

#include "boards.h"

namespace scores {

// Boards as last read from a database server, kept until anything on the boards changes: a
// post of ours (told by our writer before its poster hears "1"), or anyone's change heard from
// the server. A board read from memory costs no round trip and no server process, which is
// what keeps reads fast when many players read at once. While changes cannot be heard (not yet
// listening, or the listening connection lost) nothing is kept: every board comes from the
// database, and nothing kept from before is trusted once listening starts again.
class BoardCache {
public:
    // The mark a read is taken under: call before reading the database.
    uint64_t generation() const;

    // The board kept for these rows, when it is still current.
    std::optional<std::vector<BoardRow>> find(Board board, int limit, bool bestPerName) const;

    // Keeps a board read under `readUnder`, unless anything changed since that mark (the rows
    // may already be old) or changes cannot be heard.
    void keep(Board board, int limit, bool bestPerName, uint64_t readUnder, std::vector<BoardRow> rows);

    // Something on the boards changed: everything kept is dropped.
    void changed();

    // Whether changes are being heard now. Either way, what was kept is dropped.
    void hearing(bool listening);

private:
    using Key = std::tuple<Board, int, bool>;

    mutable std::mutex lock_;
    uint64_t generation_ = 0;
    bool listening_ = false;
    std::map<Key, std::vector<BoardRow>> kept_;
};

}  // namespace scores
