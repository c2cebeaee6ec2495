#include "post_writer.h"

#include <chrono>
#include <cstdio>

namespace scores {

PostWriter::PostWriter(std::unique_ptr<ScoreStore> store) : store_(std::move(store)), thread_([this] { run(); }) {}

PostWriter::~PostWriter() {
    {
        std::lock_guard<std::mutex> hold(lock_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

std::future<bool> PostWriter::add(StoredPost post) {
    auto stored = std::make_shared<std::promise<bool>>();
    std::future<bool> answer = stored->get_future();
    add(std::move(post), [stored](bool committed) { stored->set_value(committed); });
    return answer;
}

void PostWriter::add(StoredPost post, std::function<void(bool)> done) {
    {
        std::lock_guard<std::mutex> hold(lock_);
        waiting_.push_back({std::move(post), std::move(done)});
    }
    wake_.notify_one();
}

void PostWriter::run() {
    std::vector<Waiting> batch;
    std::vector<StoredPost> posts;
    // How many posts are expected back: those the last commit answered and those that came
    // meanwhile.
    size_t expected = 0;
    std::chrono::steady_clock::duration lastCommit{};
    for (;;) {
        {
            std::unique_lock<std::mutex> hold(lock_);
            wake_.wait(hold, [this] { return stopping_ || !waiting_.empty(); });
            // Posters answered by one commit tend to post again together, each a moment after
            // its answer: a commit begun on the first of them would hold the others for it and
            // then for their own. While fewer wait than are expected, the others are waited for,
            // at most half as long as the last commit took.
            if (waiting_.size() < expected) {
                wake_.wait_for(hold, lastCommit / 2, [&] { return stopping_ || waiting_.size() >= expected; });
            }
            if (waiting_.empty()) return;
            batch.swap(waiting_);
        }
        posts.clear();
        for (Waiting& waiting : batch) posts.push_back(std::move(waiting.post));
        std::string error;
        const auto started = std::chrono::steady_clock::now();
        const bool committed = store_->addAll(posts, error);
        lastCommit = std::chrono::steady_clock::now() - started;
        {
            std::lock_guard<std::mutex> hold(lock_);
            expected = batch.size() + waiting_.size();
        }
        if (committed) committed_ += static_cast<int64_t>(posts.size());
        if (!committed)
            std::fprintf(stderr, "tinselor-scores: %zu posts could not be stored: %s\n", posts.size(), error.c_str());
        for (Waiting& waiting : batch) waiting.done(committed);
        batch.clear();
    }
}

}  // namespace scores
