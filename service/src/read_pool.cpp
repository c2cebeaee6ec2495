/*
 * Hands out reading connections. lease reuses the last one given back, or else opens a new one
 * outside the lock so other leases are not held up. A Lease gives its connection back when
 * destroyed, so the pool ends up holding as many as were ever leased at once.
 */
#include "read_pool.h"

#include <cstdio>

#include "store_location.h"

namespace scores {

ReadPool::Lease ReadPool::lease() {
    {
        std::lock_guard<std::mutex> hold(lock_);
        if (!idle_.empty()) {
            auto store = std::move(idle_.back());
            idle_.pop_back();
            return Lease(*this, std::move(store));
        }
    }
    std::string error;
    auto store = ScoreStore::open(path_, error);
    if (!store)
        std::fprintf(stderr, "tinselor-scores: cannot read %s: %s\n", maskedLocation(path_).c_str(), error.c_str());
    return Lease(*this, std::move(store));
}

void ReadPool::giveBack(std::unique_ptr<ScoreStore> store) {
    std::lock_guard<std::mutex> hold(lock_);
    idle_.push_back(std::move(store));
}

}  // namespace scores
