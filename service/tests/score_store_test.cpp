#include "score_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "support/temp_dir.h"

namespace scores {
namespace {

class ScoreStoreTest : public ::testing::Test {
protected:
    std::unique_ptr<ScoreStore> open() {
        std::string error;
        auto store = ScoreStore::open(folder_.file("scores.db").string(), error);
        EXPECT_TRUE(store) << error;
        return store;
    }

    void add(ScoreStore& store, std::vector<StoredPost> posts) {
        std::string error;
        ASSERT_TRUE(store.addAll(posts, error)) << error;
    }

    tinselor::testing::TempDir folder_;
};

TEST_F(ScoreStoreTest, BestFirstEqualScoresInTheOrderPosted) {
    auto store = open();
    add(*store, {{Board::Easy, "Ann", 50, 1}, {Board::Easy, "Bo", 80, 1}, {Board::Easy, "Cy", 50, 2}});
    add(*store, {{Board::Hard, "Dee", 999, 3}, {Board::Easy, "Ed", 10, 3}});
    EXPECT_EQ(store->top(Board::Easy, 10, false),
              (std::vector<BoardRow>{{"Bo", 80}, {"Ann", 50}, {"Cy", 50}, {"Ed", 10}}));
    EXPECT_EQ(store->top(Board::Easy, 2, false), (std::vector<BoardRow>{{"Bo", 80}, {"Ann", 50}}));
    EXPECT_EQ(store->top(Board::Hard, 10, false), (std::vector<BoardRow>{{"Dee", 999}}));
}

TEST_F(ScoreStoreTest, BestPerNameKeepsEachNamesHighestOnItsOwnBoard) {
    auto store = open();
    add(*store, {{Board::Easy, "Ann", 50, 1},
                 {Board::Easy, "Bo", 60, 1},
                 {Board::Easy, "Ann", 70, 2},
                 {Board::Easy, "Ann", 20, 3},
                 {Board::Hard, "Ann", 5, 3},
                 {Board::Easy, "ann", 1, 3}});
    EXPECT_EQ(store->top(Board::Easy, 10, true), (std::vector<BoardRow>{{"Ann", 70}, {"Bo", 60}, {"ann", 1}}));
    EXPECT_EQ(store->top(Board::Hard, 10, true), (std::vector<BoardRow>{{"Ann", 5}}));
    EXPECT_EQ(store->top(Board::Easy, 10, false)->size(), 5u);
    // A name that equals its best again keeps the place it had first.
    add(*store, {{Board::Easy, "Bo", 70, 4}});
    EXPECT_EQ(store->top(Board::Easy, 2, true), (std::vector<BoardRow>{{"Ann", 70}, {"Bo", 70}}));
}

TEST_F(ScoreStoreTest, NamesAreStoredAsTheyCameNotAsSql) {
    auto store = open();
    const std::string hostile = "x'); DROP TABLE scores; --";
    add(*store, {{Board::Easy, hostile, 5, 1}, {Board::Easy, "Zo\xc3\xab \"q\" ,|", 4, 1}});
    EXPECT_EQ(store->everyPost(Board::Easy), (std::vector<BoardRow>{{hostile, 5}, {"Zo\xc3\xab \"q\" ,|", 4}}));
}

TEST_F(ScoreStoreTest, WhatWasCommittedIsThereForTheNextConnection) {
    {
        auto store = open();
        add(*store, {{Board::Hard, "Ann", 300, 1}});
    }
    auto reopened = open();
    EXPECT_EQ(reopened->everyPost(Board::Hard), (std::vector<BoardRow>{{"Ann", 300}}));
}

TEST_F(ScoreStoreTest, AReaderSeesCommitsOfTheWriterWithoutReopening) {
    auto writer = open();
    auto reader = open();
    EXPECT_TRUE(reader->top(Board::Easy, 10, true)->empty());
    add(*writer, {{Board::Easy, "Ann", 9, 1}});
    EXPECT_EQ(reader->top(Board::Easy, 10, true), (std::vector<BoardRow>{{"Ann", 9}}));
}

TEST_F(ScoreStoreTest, ABoardThatCannotBeReadIsNoEmptyBoard) {
    auto store = open();
    add(*store, {{Board::Easy, "Ann", 9, 1}});
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(folder_.file("scores.db").c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "DROP TABLE best", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    EXPECT_EQ(store->top(Board::Easy, 10, true), std::nullopt);
    EXPECT_EQ(store->top(Board::Easy, 10, false), (std::vector<BoardRow>{{"Ann", 9}}));
}

TEST(ScoreStore, AFileThatCannotBeOpenedIsSaid) {
    std::string error;
    EXPECT_EQ(ScoreStore::open("/nonexistent-folder/scores.db", error), nullptr);
    EXPECT_FALSE(error.empty());
    tinselor::testing::TempDir folder;
    const auto notADatabase = folder.file("junk.db");
    std::FILE* file = std::fopen(notADatabase.c_str(), "wb");
    std::fputs("this is not a database, just some text that is long enough to have a header", file);
    std::fclose(file);
    error.clear();
    EXPECT_EQ(ScoreStore::open(notADatabase.string(), error), nullptr);
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace scores
