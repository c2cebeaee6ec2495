#include "flood_limit.h"

#include <arpa/inet.h>

#include <cstring>

namespace scores {
namespace {

constexpr int64_t kWindowMs = 60'000;
// How many posts pass between two sweeps of addresses that have gone quiet: often enough that a
// stream of posts from ever new addresses cannot grow the table without bound, rarely enough
// that the sweep costs nothing per post.
constexpr size_t kSweepEvery = 4096;

}  // namespace

bool FloodLimit::allow(const std::string& address, int64_t nowMs) {
    if (perMinute_ <= 0) return true;
    std::lock_guard<std::mutex> hold(lock_);
    if (++callsSinceSweep_ >= kSweepEvery) forgetQuietAddresses(nowMs);
    auto& times = recent_[countedAs(address)];
    while (!times.empty() && times.front() <= nowMs - kWindowMs) times.pop_front();
    if (times.size() >= static_cast<size_t>(perMinute_)) return false;
    times.push_back(nowMs);
    return true;
}

size_t FloodLimit::addressesHeld() const {
    std::lock_guard<std::mutex> hold(lock_);
    return recent_.size();
}

std::string FloodLimit::countedAs(const std::string& address) {
    in6_addr v6{};
    if (::inet_pton(AF_INET6, address.c_str(), &v6) != 1) return address;
    char text[INET6_ADDRSTRLEN] = {};
    if (IN6_IS_ADDR_V4MAPPED(&v6)) {
        ::inet_ntop(AF_INET, &v6.s6_addr[12], text, sizeof text);
        return text;
    }
    std::memset(&v6.s6_addr[8], 0, 8);
    ::inet_ntop(AF_INET6, &v6, text, sizeof text);
    return std::string(text) + "/64";
}

void FloodLimit::forgetQuietAddresses(int64_t nowMs) {
    callsSinceSweep_ = 0;
    std::erase_if(recent_, [nowMs](const auto& entry) { return entry.second.back() <= nowMs - kWindowMs; });
}

}  // namespace scores
