#include "post_writer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <thread>

#include "support/temp_dir.h"

namespace scores {
namespace {

using namespace std::chrono_literals;

// A store whose every commit takes as long as a slow disk's would, noting how many posts each
// commit carried. Only the writer's thread calls it.
class SlowStore : public ScoreStore {
public:
    SlowStore(std::chrono::milliseconds commitTime, std::vector<size_t>& commits)
        : commitTime_(commitTime), commits_(commits) {}
    bool addAll(const std::vector<StoredPost>& posts, std::string&) override {
        std::this_thread::sleep_for(commitTime_);
        commits_.push_back(posts.size());
        return true;
    }
    std::optional<std::vector<BoardRow>> top(Board, int, bool) override { return std::vector<BoardRow>{}; }
    std::vector<BoardRow> everyPost(Board) override { return {}; }
    std::optional<std::vector<PostRecord>> postsOf(const std::string&, std::string&) override { return std::nullopt; }
    std::optional<int64_t> removePlayer(const std::string&, std::string&) override { return std::nullopt; }
    std::optional<bool> removePost(int64_t, std::string&) override { return std::nullopt; }

private:
    const std::chrono::milliseconds commitTime_;
    std::vector<size_t>& commits_;
};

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

TEST(PostWriter, PostersAnsweredByOneCommitPostAgainInOneCommit) {
    // Eight posters, each posting again a moment after its post is answered. Were the commit
    // begun on the first to come back, the others would wait for it and then commit on their own.
    constexpr int kRounds = 10;
    std::vector<size_t> commits;
    {
        PostWriter writer(std::make_unique<SlowStore>(30ms, commits));
        std::vector<std::thread> posters;
        for (int t = 0; t < 8; ++t) {
            posters.emplace_back([&writer, t] {
                for (int i = 0; i < kRounds; ++i) {
                    writer.add({Board::Easy, "p" + std::to_string(t), 1 + i, 0}).get();
                    // The answer's way back and the next post's way in, as over a network.
                    std::this_thread::sleep_for(1ms);
                }
            });
        }
        for (auto& poster : posters) poster.join();
    }
    // The first round may come in pieces; after it, nearly every commit carries all eight.
    EXPECT_LE(commits.size(), static_cast<size_t>(kRounds + 4)) << ::testing::PrintToString(commits);
}

TEST(PostWriter, APostThatComesAloneAfterABiggerCommitIsStillCommittedSoon) {
    std::vector<size_t> commits;
    PostWriter writer(std::make_unique<SlowStore>(30ms, commits));
    std::vector<std::future<bool>> together;
    for (int i = 0; i < 8; ++i) together.push_back(writer.add({Board::Easy, "p" + std::to_string(i), 1, 0}));
    for (auto& answer : together) ASSERT_TRUE(answer.get());
    auto alone = writer.add({Board::Easy, "alone", 1, 0});
    // Held at most half a commit's time for company that never comes: well within a second.
    ASSERT_EQ(alone.wait_for(1s), std::future_status::ready);
    EXPECT_TRUE(alone.get());
}

}  // namespace
}  // namespace scores
