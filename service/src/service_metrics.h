#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

namespace scores {

// What the service counts for /metrics. Kinds and reasons are fixed words chosen by the
// server, never text from a request, so the number of series stays small whatever clients send.
// Safe to call from many threads.
class ServiceMetrics {
public:
    void answered(const std::string& kind, int status, double seconds);
    void refused(const std::string& reason);

    // Prometheus' text format (version 0.0.4), with the store's own counts: the posts it has
    // committed and the size of its write-ahead log (nullopt: the store has no such file).
    std::string render(int64_t postsCommitted, std::optional<int64_t> walBytes) const;

    // The upper bounds of the latency buckets, in seconds; the last is +Inf.
    static constexpr std::array<double, 12> kBuckets = {0.0005, 0.001, 0.0025, 0.005, 0.01, 0.025,
                                                        0.05,   0.1,   0.25,   0.5,   1,    2.5};

private:
    struct Latency {
        std::array<uint64_t, kBuckets.size()> buckets{};
        uint64_t count = 0;
        double sum = 0;
    };

    mutable std::mutex lock_;
    std::map<std::pair<std::string, int>, uint64_t> requests_;
    std::map<std::string, uint64_t> refusals_;
    std::map<std::string, Latency> latency_;
};

}  // namespace scores
