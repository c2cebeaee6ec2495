#pragma once
#include <atomic>
#include <condition_variable>
#include <functional>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "score_store.h"

namespace scores {

// The one thread that writes to the store. Posts that arrive while a commit is under way wait
// together and go to disk in the next single commit (a group commit): one sync carries many
// posts, which is what lets a disk that syncs a few hundred times a second keep thousands of
// posts a second durable. A post's future turns true only once its commit is on disk.
class PostWriter {
public:
    // `store` is used by the writer thread alone from now on.
    explicit PostWriter(std::unique_ptr<ScoreStore> store);
    // Commits what is waiting, then ends the thread.
    ~PostWriter();
    PostWriter(const PostWriter&) = delete;
    PostWriter& operator=(const PostWriter&) = delete;

    std::future<bool> add(StoredPost post);
    // `done` is called on the writer's thread once the post's commit is over: true when it is
    // on disk. It must not block, since every post behind it waits.
    void add(StoredPost post, std::function<void(bool)> done);

    // Posts committed since the writer started; from any thread.
    int64_t committed() const { return committed_; }

private:
    struct Waiting {
        StoredPost post;
        std::function<void(bool)> done;
    };

    void run();

    std::unique_ptr<ScoreStore> store_;
    std::mutex lock_;
    std::condition_variable wake_;
    std::vector<Waiting> waiting_;
    bool stopping_ = false;
    std::atomic<int64_t> committed_{0};
    std::thread thread_;
};

}  // namespace scores
