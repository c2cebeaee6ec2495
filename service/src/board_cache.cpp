/*
 * Every method takes the one lock. A board read outside the lock is kept only if nothing moved the
 * generation in the meantime, whether a change or a switch in listening. Each such move also
 * empties the map.
 */
#include "board_cache.h"

namespace scores {

uint64_t BoardCache::generation() const {
    std::lock_guard<std::mutex> hold(lock_);
    return generation_;
}

std::optional<std::vector<BoardRow>> BoardCache::find(Board board, int limit, bool bestPerName) const {
    std::lock_guard<std::mutex> hold(lock_);
    const auto found = kept_.find({board, limit, bestPerName});
    if (found == kept_.end()) return std::nullopt;
    return found->second;
}

void BoardCache::keep(Board board, int limit, bool bestPerName, uint64_t readUnder, std::vector<BoardRow> rows) {
    std::lock_guard<std::mutex> hold(lock_);
    // Rows read under mark 3, after a change moved the mark to 4, may date from before that
    // change, so they are not kept.
    if (!listening_ || readUnder != generation_) return;
    kept_[{board, limit, bestPerName}] = std::move(rows);
}

void BoardCache::changed() {
    std::lock_guard<std::mutex> hold(lock_);
    ++generation_;
    kept_.clear();
}

void BoardCache::hearing(bool listening) {
    std::lock_guard<std::mutex> hold(lock_);
    listening_ = listening;
    ++generation_;
    kept_.clear();
}

}  // namespace scores
