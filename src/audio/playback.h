#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "audio/key_record.h"
#include "audio/place.h"
#include "audio/sound_engine.h"
#include "audio/sound_slots.h"
#include "platform/event_pump.h"
#include "platform/trace.h"

namespace tinselor {

// Playing the sound folder's recordings into the slots, and the waits and questions built on
// them. Every wait blocks on the event pump, so keys and timers go on meanwhile.
class Playback {
public:
    Playback(SoundEngine& engine, EventPump& pump, Trace& trace, KeyRecord& keys, SoundSlots& slots,
             PlaceKeeper& places);

    // The file of a recording named by its path under the sounds folder (sounds::info::pts).
    std::string soundPath(const std::string& name) const { return engine_.soundsFolder() + "/" + name; }

    // Loads the file into the slot, which silences what it held, and plays it once without waiting.
    void startPlaying(SoundHandle& slot, const std::string& path);
    void startPlaying(SoundHandle& slot, const std::string& path, int32_t volume, int32_t flags = Sound::PlayOnce);
    // Loads the file into the slot, plays it once and waits for its end. The slot is read afresh
    // on every turn: if a key handler loads another sound into it, the wait follows that one.
    void playAndWait(SoundHandle& slot, const std::string& path);
    void waitWhilePlaying(const SoundHandle& slot);
    // Plays recordings of the sound folder one after another in the slot, while no new key is
    // recorded: a key cuts them, and the screen that waits for keys then acts on it.
    void sayInTurn(SoundHandle& slot, const std::vector<std::string>& names);
    // Plays a prompt of the sound folder in the speech slot and waits for its end.
    void speakPrompt(const std::string& name);

    void SayNumber(int32_t number);
    void SayNumberFile(const std::string& path, int32_t pan, bool wait);

    // Asks the numbered question of the info folder in the speech slot.
    bool askYesNo(int32_t number);
    // Plays the prompt in the slot until Y (true) or N (false); other keys ask again.
    bool askYesNo(SoundHandle& slot, const std::string& prompt);
    // The same, asked from within a screen that waits for keys (a menu), which is then back in
    // place with the answer taken: the Y or N is not a key for it.
    bool askYesNoWithin(SoundHandle& slot, const std::string& prompt);
    // Starts the prompt in the slot and waits for a key, recorded in `keydown_k`; the key silences it.
    void askForKey(SoundHandle& slot, const std::string& prompt);
    // Plays a song of the sound folder to its end; Space or Enter cuts it short.
    void playMusicUntilSkipped(const std::string& name);

private:
    SoundEngine& engine_;
    EventPump& pump_;
    Trace& trace_;
    KeyRecord& keys_;
    SoundSlots& slots_;
    PlaceKeeper& places_;
};

}  // namespace tinselor
