#pragma once
#include <cstdint>
#include <string>

#include "audio/place.h"
#include "audio/playback.h"
#include "audio/sound_engine.h"
#include "audio/sound_slots.h"
#include "platform/game_settings.h"
#include "platform/platform.h"
#include "scores/score_book.h"

namespace tinselor {

// The game's calls on its web service: posting a score, downloading the boards, the version
// check, and the score files they keep.
class OnlineScores {
public:
    OnlineScores(Platform& platform, GameSettings& settings, SoundEngine& sound, Playback& playback, SoundSlots& sounds,
                 PlaceKeeper& places, ScoreBook& book)
        : platform_(platform),
          settings_(settings),
          sound_(sound),
          playback_(playback),
          sounds_(sounds),
          places_(places),
          book_(book) {}

    // A post, or a visit to the online boards, begins a sequence of web calls; once one of them
    // has had no answer at all, the rest of the sequence fail at once instead of waiting again.
    void beginWebSequence() {
        serviceUnreachable_ = false;
        webCallAbandoned_ = false;
    }
    // Blocks until the answer comes, the player gives up the wait with Esc, or the window is
    // closed; the wait is heard as a soft tick. Any failure gives the empty text.
    std::string webRequest(const std::string& pathAndQuery);
    // Esc while a call is waited for, or while a post says it is about to send.
    void abandonWebCall() { webCallAbandoned_ = true; }

    bool confirmPost();
    // Sends the score to the board of the difficulty (1 easy, 2 hard) and says whether it was
    // taken; a score not taken becomes the pending one.
    bool sendScoreAndTell(int32_t points, int32_t difficulty, const std::string& player);
    void keepPendingScore(int32_t points);
    void removePendingScoreFile();

    // EmptyBoard: both came down, but one (or both) holds no score yet, so neither is kept.
    enum class BoardsFetch { Kept, NotDownloaded, NotKept, EmptyBoard };
    BoardsFetch fetchBoards();
    bool boardsCached() const;
    void loadBoards();

    void checkVersion();

private:
    // True once the call has finished; false when the player gave up waiting.
    bool waitForWebCall(const HttpCall& call);

    Platform& platform_;  // the web, the files, the pump and the trace
    GameSettings& settings_;
    SoundEngine& sound_;
    Playback& playback_;
    SoundSlots& sounds_;
    PlaceKeeper& places_;
    ScoreBook& book_;
    bool webCallAbandoned_ = false;
    bool serviceUnreachable_ = false;
};

}  // namespace tinselor
