/*
 * Counts answers and refusals under one mutex and renders them, together with the store's own
 * counts, as Prometheus text. answered() and refused() only add to maps keyed by kind and status,
 * or by reason. render() takes the same lock while it walks those maps, so a scrape sees one
 * consistent moment, and the series come out in the maps' sorted key order.
 */
#include "service_metrics.h"

#include <cstdio>

namespace scores {

void ServiceMetrics::answered(const std::string& kind, int status, double seconds) {
    std::lock_guard<std::mutex> hold(lock_);
    ++requests_[{kind, status}];
    Latency& latency = latency_[kind];
    // The buckets are cumulative: every bound at or above the duration is counted. A request of
    // 0.003 s raises the nine buckets from 0.005 to 2.5, while one of 3 s raises none and shows
    // only in count and sum.
    for (size_t i = 0; i < kBuckets.size(); ++i) {
        if (seconds <= kBuckets[i]) ++latency.buckets[i];
    }
    ++latency.count;
    latency.sum += seconds;
}

void ServiceMetrics::refused(const std::string& reason) {
    std::lock_guard<std::mutex> hold(lock_);
    ++refusals_[reason];
}

namespace {

// %.9g keeps at most nine significant digits and drops trailing zeros, so the bounds print as
// 0.0005 and 1 rather than 0.000500000 and 1.00000000.
std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", value);
    return text;
}

}  // namespace

// All three maps are read under the lock that answered() and refused() take, so no series can move
// while the text is built.
std::string ServiceMetrics::render(int64_t postsCommitted, std::optional<int64_t> walBytes) const {
    std::lock_guard<std::mutex> hold(lock_);
    std::string out;
    out += "# HELP tinselor_scores_requests_total Requests answered, by kind and HTTP status.\n"
           "# TYPE tinselor_scores_requests_total counter\n";
    for (const auto& [key, count] : requests_) {
        out += "tinselor_scores_requests_total{kind=\"" + key.first + "\",status=\"" + std::to_string(key.second) +
               "\"} " + std::to_string(count) + "\n";
    }
    out += "# HELP tinselor_scores_refusals_total Requests and connections refused, by reason.\n"
           "# TYPE tinselor_scores_refusals_total counter\n";
    for (const auto& [reason, count] : refusals_) {
        out += "tinselor_scores_refusals_total{reason=\"" + reason + "\"} " + std::to_string(count) + "\n";
    }
    out += "# HELP tinselor_scores_request_duration_seconds From the request line read to the answer sent.\n"
           "# TYPE tinselor_scores_request_duration_seconds histogram\n";
    for (const auto& [kind, latency] : latency_) {
        const std::string series = "tinselor_scores_request_duration_seconds";
        for (size_t i = 0; i < kBuckets.size(); ++i) {
            out += series + "_bucket{kind=\"" + kind + "\",le=\"" + number(kBuckets[i]) + "\"} " +
                   std::to_string(latency.buckets[i]) + "\n";
        }
        // The +Inf bucket holds every request, so it is count itself rather than a stored bucket.
        out += series + "_bucket{kind=\"" + kind + "\",le=\"+Inf\"} " + std::to_string(latency.count) + "\n";
        out += series + "_sum{kind=\"" + kind + "\"} " + number(latency.sum) + "\n";
        out += series + "_count{kind=\"" + kind + "\"} " + std::to_string(latency.count) + "\n";
    }
    out += "# HELP tinselor_scores_posts_committed_total Posts on disk.\n"
           "# TYPE tinselor_scores_posts_committed_total counter\n"
           "tinselor_scores_posts_committed_total " +
           std::to_string(postsCommitted) + "\n";
    // The whole gauge, help and type lines included, is left out when the store has no write-ahead
    // log.
    if (walBytes) {
        out += "# HELP tinselor_scores_wal_bytes Size of the database's write-ahead log.\n"
               "# TYPE tinselor_scores_wal_bytes gauge\n"
               "tinselor_scores_wal_bytes " +
               std::to_string(*walBytes) + "\n";
    }
    return out;
}

}  // namespace scores
