#pragma once
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "score_store.h"

namespace scores {

// Connections for reading the boards, one per request being served at a time: in WAL mode they
// read side by side and never wait for the writer.
class ReadPool {
public:
    explicit ReadPool(std::string path) : path_(std::move(path)) {}

    class Lease {
    public:
        Lease(ReadPool& pool, std::unique_ptr<ScoreStore> store) : pool_(pool), store_(std::move(store)) {}
        ~Lease() {
            if (store_) pool_.giveBack(std::move(store_));
        }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        // nullptr when no connection could be opened.
        ScoreStore* operator->() const { return store_.get(); }
        explicit operator bool() const { return store_ != nullptr; }

    private:
        ReadPool& pool_;
        std::unique_ptr<ScoreStore> store_;
    };

    Lease lease();

private:
    void giveBack(std::unique_ptr<ScoreStore> store);

    const std::string path_;
    std::mutex lock_;
    std::vector<std::unique_ptr<ScoreStore>> idle_;
};

}  // namespace scores
