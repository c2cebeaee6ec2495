#include "post_writer.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>

#include "support/temp_dir.h"

namespace scores {
namespace {

TEST(PostWriter, ManyThreadsPostingEveryPostIsStoredOnceBeforeItsAnswer) {
    tinselor::testing::TempDir folder;
    const std::string path = folder.file("scores.db").string();
    std::string error;
    auto reader = ScoreStore::open(path, error);
    ASSERT_TRUE(reader) << error;
    {
        PostWriter writer(ScoreStore::open(path, error));
        std::vector<std::thread> posters;
        std::atomic<int> missing{0};
        for (int t = 0; t < 8; ++t) {
            posters.emplace_back([&, t] {
                for (int i = 0; i < 50; ++i) {
                    const std::string name = "p" + std::to_string(t) + "-" + std::to_string(i);
                    if (!writer.add({Board::Easy, name, 1 + i, 0}).get()) ++missing;
                }
            });
        }
        for (auto& poster : posters) poster.join();
        EXPECT_EQ(missing, 0);
        // Each post was answered after its commit, so all of them are readable now.
        EXPECT_EQ(reader->everyPost(Board::Easy).size(), 400u);
    }
    const auto rows = reader->everyPost(Board::Easy);
    std::set<std::string> names;
    for (const auto& row : rows) names.insert(row.name);
    EXPECT_EQ(names.size(), 400u);
}

TEST(PostWriter, PostsWaitingWhenItStopsAreStillCommitted) {
    tinselor::testing::TempDir folder;
    const std::string path = folder.file("scores.db").string();
    std::string error;
    std::vector<std::future<bool>> answers;
    {
        PostWriter writer(ScoreStore::open(path, error));
        for (int i = 0; i < 100; ++i) answers.push_back(writer.add({Board::Hard, "n" + std::to_string(i), 1, 0}));
    }
    for (auto& answer : answers) EXPECT_TRUE(answer.get());
    EXPECT_EQ(ScoreStore::open(path, error)->everyPost(Board::Hard).size(), 100u);
}

}  // namespace
}  // namespace scores
