#pragma once
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace scores {

// How many connections each address holds open, so that one client cannot take every
// connection the service can keep. Trusted proxies speak for many players and have no limit.
// Safe to call from many threads.
class ConnectionLimit {
public:
    // `perAddress` 0: no limit.
    ConnectionLimit(int perAddress, std::vector<std::string> exempt)
        : perAddress_(perAddress), exempt_(std::move(exempt)) {}

    // Whether one more connection from `address` may be accepted now.
    bool mayOpen(const std::string& address) const;
    void opened(const std::string& address);
    void closed(const std::string& address);

private:
    const int perAddress_;
    const std::vector<std::string> exempt_;
    mutable std::mutex lock_;
    std::unordered_map<std::string, int> open_;
};

}  // namespace scores
