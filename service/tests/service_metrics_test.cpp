#include "service_metrics.h"

#include <gtest/gtest.h>

namespace scores {
namespace {

bool has(const std::string& text, const std::string& line) { return text.find(line + "\n") != std::string::npos; }

TEST(ServiceMetrics, CountsAndHistogramsInPrometheusText) {
    ServiceMetrics metrics;
    metrics.answered("board", 200, 0.0007);
    metrics.answered("board", 200, 0.03);
    metrics.answered("post", 429, 0.002);
    metrics.refused("flood_limit");
    const std::string text = metrics.render(3, 32768);
    EXPECT_TRUE(has(text, "# TYPE tinselor_scores_requests_total counter")) << text;
    EXPECT_TRUE(has(text, "tinselor_scores_requests_total{kind=\"board\",status=\"200\"} 2")) << text;
    EXPECT_TRUE(has(text, "tinselor_scores_requests_total{kind=\"post\",status=\"429\"} 1")) << text;
    EXPECT_TRUE(has(text, "tinselor_scores_refusals_total{reason=\"flood_limit\"} 1")) << text;
    // Buckets are cumulative: each counts every answer at most its bound.
    EXPECT_TRUE(has(text, "tinselor_scores_request_duration_seconds_bucket{kind=\"board\",le=\"0.0005\"} 0")) << text;
    EXPECT_TRUE(has(text, "tinselor_scores_request_duration_seconds_bucket{kind=\"board\",le=\"0.001\"} 1")) << text;
    EXPECT_TRUE(has(text, "tinselor_scores_request_duration_seconds_bucket{kind=\"board\",le=\"0.05\"} 2")) << text;
    EXPECT_TRUE(has(text, "tinselor_scores_request_duration_seconds_bucket{kind=\"board\",le=\"+Inf\"} 2")) << text;
    EXPECT_TRUE(has(text, "tinselor_scores_request_duration_seconds_count{kind=\"board\"} 2")) << text;
    EXPECT_TRUE(has(text, "tinselor_scores_request_duration_seconds_sum{kind=\"board\"} 0.0307")) << text;
    EXPECT_TRUE(has(text, "tinselor_scores_posts_committed_total 3")) << text;
    EXPECT_TRUE(has(text, "tinselor_scores_wal_bytes 32768")) << text;
    EXPECT_EQ(metrics.render(0, std::nullopt).find("wal_bytes"), std::string::npos);
}

}  // namespace
}  // namespace scores
