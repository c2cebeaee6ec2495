#pragma once
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <unordered_map>

namespace scores {

// At most `perMinute` posts from one address in any 60 seconds; 0 means no limit. An IPv6
// client is counted by its /64 network, since one host is usually given a whole /64 and could
// otherwise post from a new address each time. Times are
// milliseconds on any steady clock the caller chooses, so tests need no waiting. Safe to call
// from many threads.
class FloodLimit {
public:
    explicit FloodLimit(int perMinute) : perMinute_(perMinute) {}

    // True, and the post counted, when this address may post now.
    bool allow(const std::string& address, int64_t nowMs);

    size_t addressesHeld() const;

    // What an address is counted as: an IPv4 address as it is (also when written as an
    // IPv4-mapped IPv6 address), an IPv6 address as its /64, anything else as it is.
    static std::string countedAs(const std::string& address);

private:
    void forgetQuietAddresses(int64_t nowMs);

    const int perMinute_;
    mutable std::mutex lock_;
    std::unordered_map<std::string, std::deque<int64_t>> recent_;
    size_t callsSinceSweep_ = 0;
};

}  // namespace scores
