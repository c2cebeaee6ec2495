#pragma once

#include "audio/key_record.h"
#include "audio/place.h"
#include "audio/playback.h"
#include "audio/sound_slots.h"
#include "platform/event_pump.h"
#include "platform/speech.h"
#include "scores/score_book.h"
#include "scores/score_list.h"

namespace tinselor {

// The lists of ten scores read aloud by the text voice: the local table and the online boards.
// Each returns to the main menu's loop, which speaks the menu again without restarting its music.
class ScoreLists {
public:
    ScoreLists(Speech& voice, EventPump& pump, KeyRecord& keys, PlaceKeeper& places, Playback& playback,
               SoundSlots& sounds, const ScoreBook& book)
        : voice_(voice), pump_(pump), keys_(keys), places_(places), playback_(playback), sounds_(sounds), book_(book) {}

    void readLocalScores();
    void readEasyBoard();
    void readHardBoard();
    void readScoreList(const ScoreList& list);

private:
    // Spoken to its end while the pump runs, so keys are recorded meanwhile; false when the voice
    // cannot speak. A voice that never tells the end holds the list only for the text's time limit.
    bool speakToTheEnd(const std::string& text);
    ScoreList onlineBoard(const std::array<std::string, Boards::kSize>& lines, const char* help) const;

    Speech& voice_;
    EventPump& pump_;
    KeyRecord& keys_;
    PlaceKeeper& places_;
    Playback& playback_;
    SoundSlots& sounds_;
    const ScoreBook& book_;
};

}  // namespace tinselor
