/*
 * Tests ScoreBook, which offers the last game's score for posting, keeps a score the service did
 * not take as a waiting score in h.tsl with a board record beside it, and offers that score again
 * at the posting entry or at start. FakeHost stands in for the game: it logs every question,
 * message and send in order and answers from scripted queues, so each test can compare the whole
 * log. Book wires a ScoreBook to in-memory files and recording diagnostics under one data folder.
 * A test holds a score on disk, calls readPendingScore, records a game with afterAGame, then calls
 * postScore or the start-up methods and checks the log, the files and the book's state.
 */
#include "scores/score_book.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/sim/memory_files.h"
#include "platform/sim/recording_diagnostics.h"
#include "scores/service_requests.h"

namespace tinselor::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

const std::string Data = "/home/ann/.local/share/tinselor";
// h.tsl holds the four little-endian bytes of a waiting score; BoardFile holds its board id and
// points.
const std::string HeldFile = Data + "/h.tsl";
const std::string BoardFile = Data + "/h-board.txt";

std::string littleEndian(int32_t value) {
    std::string bytes;
    // Low byte first, the layout the waiting score has on disk.
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>((static_cast<uint32_t>(value) >> (8 * i)) & 0xFF));
    return bytes;
}

// Everything the book asked of the game, in order, as one line each; the answers are scripted.
class FakeHost : public PostingHost {
public:
    // Each override logs first and answers second, so the log shows every call even when an answer
    // throws.
    bool askToPostHeldScore() override {
        log.push_back("ask held");
        return next(heldAnswers);
    }
    bool confirmPost() override {
        log.push_back("confirm");
        return next(confirmations);
    }
    std::string sendScore(const std::string& boardId, int32_t points) override {
        log.push_back("send " + boardId + " " + std::to_string(points));
        // With no scripted answer the send returns empty text, as when the service cannot be
        // reached.
        if (serviceAnswers.empty()) return {};
        std::string answer = serviceAnswers.front();
        serviceAnswers.pop_front();
        return answer;
    }
    void tell(const char* recording) override { log.push_back(std::string("tell ") + recording); }
    void refreshAfterPost() override { log.push_back("refresh"); }

    std::deque<bool> heldAnswers;
    std::deque<bool> confirmations;
    std::deque<std::string> serviceAnswers;  // none left: the service cannot be reached
    std::vector<std::string> log;

private:
    static bool next(std::deque<bool>& answers) {
        // Running out of scripted answers throws, so any unexpected question fails the test.
        if (answers.empty()) throw std::logic_error("a question the test did not expect");
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

struct Book {
    // Every book starts with its local scores marked as loaded.
    Book() { book.localScoresLoaded = true; }

    // Writes the waiting score and, unless the record is empty, its board record; an empty record
    // means no record file.
    void holdOnDisk(int32_t points, const std::string& boardRecord = "") {
        std::string error;
        files.writeAtomically(HeldFile, littleEndian(points), error);
        if (!boardRecord.empty()) files.writeAtomically(BoardFile, boardRecord, error);
    }
    void afterAGame(int32_t points, int32_t difficulty, bool closed = false) {
        // Every game has the same name and time; `closed` marks a game whose score is not to be
        // posted.
        book.takeLastGame(ScoreEntry{"Ann", points, DateTime{2026, 12, 24, 18, 0, 0}}, difficulty, closed);
    }
    std::optional<std::string> file(const std::string& path) const {
        const FileContents contents = files.read(path);
        // A missing or unreadable file both give nullopt.
        if (contents.status != FileContents::Status::Read) return std::nullopt;
        return contents.text;
    }

    sim::MemoryFiles files;
    sim::RecordingDiagnostics diagnostics;
    FakeHost host;
    // Declared last, so the files, diagnostics and host it is handed are built before it.
    ScoreBook book{scoreFilePathsIn(Data), files, diagnostics, host};
};

TEST(ScoreBook, TheLastGameGoesToTheBoardOfItsDifficultyAndIsOfferedOnce) {
    struct Case {
        int32_t difficulty;
        const char* serviceAnswer;  // nullptr: no answer at all
        bool taken;
    };
    const Case cases[] = {
        {1, "1\r\n", true}, {2, " 1 ", true}, {1, "-1", false}, {2, "1.0", false}, {1, "", false}, {2, nullptr, false},
    };
    for (const Case& c : cases) {
        const std::string what = std::to_string(c.difficulty) + " " + (c.serviceAnswer ? c.serviceAnswer : "none");
        Book t;
        t.afterAGame(1200, c.difficulty);
        t.host.confirmations = {true};
        if (c.serviceAnswer) t.host.serviceAnswers = {c.serviceAnswer};
        t.book.postScore();

        // Difficulty 1 goes to the easy board and any other to the hard board.
        const std::string board = c.difficulty == 1 ? kEasyBoardId : kHardBoardId;
        EXPECT_THAT(t.host.log, ElementsAre("confirm", "send " + board + " 1200",
                                            c.taken ? "tell spost/yss.wav" : "tell spost/err.wav", "refresh"))
            << what;
        // After any try, the last score is zeroed and closed, taken or not.
        EXPECT_EQ(t.book.lastScore(), 0) << what;
        EXPECT_TRUE(t.book.lastScoreClosed()) << what;
        EXPECT_EQ(t.book.holdsPendingScore(), !c.taken) << what;
        EXPECT_EQ(t.book.pendingScore(), c.taken ? 0 : 1200) << what;
        if (c.taken) {
            EXPECT_EQ(t.file(HeldFile), std::nullopt) << what;
        } else {
            // An untaken score is kept as its four bytes, and its record as the board id, a space,
            // the points and a newline.
            EXPECT_EQ(t.file(HeldFile), littleEndian(1200)) << what;
            EXPECT_EQ(t.file(BoardFile), board + " 1200\n") << what;
        }

        // Once tried, the score is not offered again, whatever came of it.
        t.host.log.clear();
        // A waiting score brings the held question first, answered no here.
        if (!c.taken) t.host.heldAnswers = {false};
        t.book.postScore();
        EXPECT_EQ(t.host.log.back(), "tell spost/ysl.wav") << what;
        // A taken score leaves only the nothing-to-post message; an untaken one adds the held
        // question before it.
        EXPECT_EQ(t.host.log.size(), c.taken ? 1u : 2u) << what;
    }
}

TEST(ScoreBook, NothingToPostIsSaidAndNothingIsSent) {
    struct Case {
        const char* what;
        std::optional<int32_t> points;  // no game yet
        bool closed;
    };
    const Case cases[] = {
        {"before any game", std::nullopt, false},
        {"a game of no points", 0, false},
        {"a game below nothing", -10, false},
        {"a game the superweapon won", 900, true},
    };
    for (const Case& c : cases) {
        Book t;
        if (c.points) t.afterAGame(*c.points, 1, c.closed);
        t.book.postScore();
        EXPECT_THAT(t.host.log, ElementsAre("tell spost/ysl.wav")) << c.what;
        EXPECT_FALSE(t.book.holdsPendingScore()) << c.what;
    }
}

TEST(ScoreBook, NAtTheConfirmationChangesNothing) {
    Book t;
    t.afterAGame(500, 2);
    t.host.confirmations = {false};
    t.book.postScore();
    // Declining at the confirmation ends the call: nothing is sent and nothing is said.
    EXPECT_THAT(t.host.log, ElementsAre("confirm"));
    EXPECT_EQ(t.book.lastScore(), 500);
    EXPECT_FALSE(t.book.lastScoreClosed());
    EXPECT_FALSE(t.book.holdsPendingScore());
    // No file write is even tried.
    EXPECT_THAT(t.files.writesTried(), IsEmpty());
}

TEST(ScoreBook, AWaitingScoreTriedAtTheEntryStandsInForTheLastGame) {
    struct Case {
        const char* what;
        bool postIt;
        std::optional<bool> confirmIt;
        const char* answer;
        std::vector<std::string> heard;
        bool stillWaiting;
    };
    // "posted" and "failed again" try only the waiting score, then tell ysl without sending the
    // last game; "turned back" declines the waiting score's confirmation and goes on to confirm
    // and post the last game.
    const Case cases[] = {
        {"posted",
         true,
         true,
         "1",
         {"ask held", "confirm", "send tinselori 300", "tell spost/yss.wav", "tell spost/ysl.wav"},
         false},
        {"failed again",
         true,
         true,
         "-1",
         {"ask held", "confirm", "send tinselori 300", "tell spost/err.wav", "tell spost/ysl.wav"},
         true},
        // Turning back from the waiting score leaves the last game's to be posted.
        {"turned back",
         true,
         false,
         nullptr,
         {"ask held", "confirm", "confirm", "send tinselore 800", "tell spost/yss.wav", "refresh"},
         true},
        {"not now",
         false,
         std::nullopt,
         nullptr,
         {"ask held", "confirm", "send tinselore 800", "tell spost/yss.wav", "refresh"},
         true},
    };
    for (const Case& c : cases) {
        Book t;
        // A waiting 300 recorded for the hard board, then an 800 game at difficulty 1, which is
        // the easy board.
        t.holdOnDisk(300, "tinselori 300\n");
        t.book.readPendingScore();
        t.afterAGame(800, 1);
        t.host.heldAnswers = {c.postIt};
        if (c.confirmIt) t.host.confirmations.push_back(*c.confirmIt);
        // The last game's confirmation and a "1" answer are queued after any meant for the waiting
        // score.
        t.host.confirmations.push_back(true);
        if (c.answer) t.host.serviceAnswers.push_back(c.answer);
        t.host.serviceAnswers.push_back("1");
        t.book.postScore();
        EXPECT_EQ(t.host.log, c.heard) << c.what;
        EXPECT_EQ(t.book.holdsPendingScore(), c.stillWaiting) << c.what;
        // h.tsl stays, with its bytes unchanged, exactly when the score is still waiting.
        EXPECT_EQ(t.file(HeldFile), c.stillWaiting ? std::optional(littleEndian(300)) : std::nullopt) << c.what;
    }
}

TEST(ScoreBook, AWaitingScoreGoesToTheBoardItWasWonOn) {
    struct Case {
        const char* what;
        std::string record;    // beside h.tsl; empty: none
        int32_t lastGameLevel;  // 0: no game yet
        const char* board;
    };
    // A record naming either board with the same points picks that board; otherwise the board of
    // the last game's difficulty is used, or the easy board when there is no game.
    const Case cases[] = {
        {"its record names the hard board", "tinselori 300\n", 1, kHardBoardId},
        {"its record names the easy board", "tinselore 300\n", 2, kEasyBoardId},
        {"no record, no game yet", "", 0, kEasyBoardId},
        {"no record, after a hard game", "", 2, kHardBoardId},
        {"a record of another score", "tinselori 299\n", 1, kEasyBoardId},
        {"a record of a board not ours", "elsewhere 300\n", 1, kEasyBoardId},
        {"a record cut short", "tinselori 30", 1, kEasyBoardId},
    };
    for (const Case& c : cases) {
        Book t;
        // No service answer is queued, so every send fails.
        t.holdOnDisk(300, c.record);
        t.book.readPendingScore();
        const size_t writesBefore = t.files.writesTried().size();
        // A zero-point game only sets the difficulty the fallback uses.
        if (c.lastGameLevel) t.afterAGame(0, c.lastGameLevel);
        t.host.heldAnswers = {true};
        t.host.confirmations = {true};
        t.book.postScore();
        // The third log entry is the send, after the held question and the confirmation.
        EXPECT_EQ(t.host.log.at(2), std::string("send ") + c.board + " 300") << c.what;
        // Failed again, it stays on disk as it was, record or none.
        EXPECT_EQ(t.file(HeldFile), littleEndian(300)) << c.what;
        EXPECT_EQ(t.files.writesTried().size(), writesBefore) << c.what;
    }
}

TEST(ScoreBook, AtStartTheWaitingScoreLeavesTheDiskOnlyWhenPostedOrLetGo) {
    struct Case {
        const char* what;
        int32_t points;
        std::vector<bool> answers;  // to the question, then to the confirmation
        const char* serviceAnswer;
        bool diskFull;
        bool onDiskAfter;
        bool waitingAfter;
    };
    // Declining keeps the score waiting and on disk; a failed post keeps it on disk but no longer
    // waiting; letting go or posting removes it; a zero score is let go without a confirmation.
    const Case cases[] = {
        {"not now", 300, {false}, nullptr, false, true, true},
        {"let go at the confirmation", 300, {true, false}, nullptr, false, false, false},
        {"posted", 300, {true, true}, "1", false, false, false},
        {"failed again", 300, {true, true}, "-1", false, true, false},
        {"failed again, the disk full", 300, {true, true}, nullptr, true, true, false},
        {"posted, the disk full", 300, {true, true}, "1", true, false, false},
        {"a score of nothing", 0, {true}, nullptr, false, false, false},
    };
    for (const Case& c : cases) {
        Book t;
        t.holdOnDisk(c.points, "tinselori " + std::to_string(c.points) + "\n");
        // The disk is set full before the score is read, so only removals could still change the
        // files.
        t.files.setFull(c.diskFull);
        const size_t writesBefore = t.files.writesTried().size();
        t.book.readPendingScore();
        ASSERT_TRUE(t.book.holdsPendingScore()) << c.what;
        t.host.heldAnswers = {c.answers.front()};
        t.host.confirmations.assign(c.answers.begin() + 1, c.answers.end());
        if (c.serviceAnswer) t.host.serviceAnswers = {c.serviceAnswer};
        // The start-up offer, then the shut-down keep, in the order the program runs them.
        t.book.offerPendingScoreAtStart();
        EXPECT_EQ(t.book.holdsPendingScore(), c.waitingAfter) << c.what;
        t.book.keepPendingScoreForNextStart();

        // Byte for byte as it was, record and all, or gone with its record.
        const std::optional<std::string> held = t.file(HeldFile);
        EXPECT_EQ(held, c.onDiskAfter ? std::optional(littleEndian(c.points)) : std::nullopt) << c.what;
        EXPECT_EQ(t.file(BoardFile).has_value(), c.onDiskAfter) << c.what;
        // Writes stay unchanged, because the score that stays was on disk already.
        EXPECT_EQ(t.files.writesTried().size(), writesBefore) << c.what << ": it was on disk already";
        EXPECT_THAT(t.diagnostics.warnings, IsEmpty()) << c.what;
    }
}

TEST(ScoreBook, AFullDiskNeverCostsTheCopyOnDisk) {
    Book t;
    t.holdOnDisk(300, "tinselore 300\n");
    t.book.readPendingScore();
    t.afterAGame(1200, 2);
    t.files.setFull(true);
    // The waiting score fails again, then the last game's: neither can be written.
    t.host.heldAnswers = {true};
    // Two confirmations are queued, but the call stops after the waiting score fails.
    t.host.confirmations = {true, true};
    t.book.postScore();
    // The last game's 1200 is not sent in this call; the failed waiting score stands in for it.
    EXPECT_THAT(t.host.log, ElementsAre("ask held", "confirm", "send tinselore 300", "tell spost/err.wav",
                                        "tell spost/ysl.wav"));

    t.host.log.clear();
    // The same game again; with the held question declined, it goes to the hard board, fails, and
    // psn is told because it cannot be written.
    t.afterAGame(1200, 2);
    t.host.heldAnswers = {false};
    t.book.postScore();
    EXPECT_THAT(t.host.log, ElementsAre("ask held", "confirm", "send tinselori 1200", "tell spost/err.wav",
                                        "tell info/psn.wav", "refresh"));
    // The newer score is now the one waiting.
    EXPECT_EQ(t.book.pendingScore(), 1200);
    t.book.keepPendingScoreForNextStart();
    // Two warnings, one from the failed post and one from the keep at shut-down.
    EXPECT_THAT(t.diagnostics.warnings, ElementsAre(HasSubstr("could not be kept either"),
                                                    HasSubstr("score waiting to be posted could not be kept")));
    // The older score is what the disk still holds, untouched.
    EXPECT_EQ(t.file(HeldFile), littleEndian(300));
    // The older record is untouched as well.
    EXPECT_EQ(t.file(BoardFile), "tinselore 300\n");

    // With room again, shut-down keeps the newer one, with its board.
    t.files.setFull(false);
    // With room again, the keep writes the newer score and its record over the older ones.
    t.book.keepPendingScoreForNextStart();
    EXPECT_EQ(t.file(HeldFile), littleEndian(1200));
    EXPECT_EQ(t.file(BoardFile), "tinselori 1200\n");
}

TEST(ScoreBook, AFileThatCannotBeReadIsToldAndLeftAsItIs) {
    Book t;
    std::string error;
    // A one-byte file, shorter than the four bytes a held score takes.
    t.files.writeAtomically(HeldFile, std::string("\x07", 1), error);
    t.book.readPendingScore();
    EXPECT_FALSE(t.book.holdsPendingScore());
    // The unreadable file is told as psu and logged as a warning naming h.tsl.
    EXPECT_THAT(t.host.log, ElementsAre("tell info/psu.wav"));
    EXPECT_THAT(t.diagnostics.warnings, ElementsAre(HasSubstr("h.tsl")));
    t.book.keepPendingScoreForNextStart();
    // The keep at shut-down leaves the unreadable file exactly as it was.
    EXPECT_EQ(t.file(HeldFile), std::string("\x07", 1));
}

}  // namespace
}  // namespace tinselor::testing
