/*
 * Counts open connections per address under one lock. mayOpen only reads the count, while opened
 * adds one and closed takes one away for the same address string. With a limit of 2, an address
 * holding 2 is refused.
 */
#include "connection_limit.h"

#include <algorithm>

namespace scores {

bool ConnectionLimit::mayOpen(const std::string& address) const {
    // The exempt list never changes after construction, so it is checked without the lock.
    if (perAddress_ <= 0 || std::find(exempt_.begin(), exempt_.end(), address) != exempt_.end()) return true;
    std::lock_guard<std::mutex> hold(lock_);
    const auto found = open_.find(address);
    return found == open_.end() || found->second < perAddress_;
}

void ConnectionLimit::opened(const std::string& address) {
    std::lock_guard<std::mutex> hold(lock_);
    ++open_[address];
}

void ConnectionLimit::closed(const std::string& address) {
    std::lock_guard<std::mutex> hold(lock_);
    const auto found = open_.find(address);
    // Addresses with nothing open are forgotten, so the table holds only live connections.
    if (found != open_.end() && --found->second <= 0) open_.erase(found);
}

}  // namespace scores
