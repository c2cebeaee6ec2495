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
    // Plays a song of the sound folder to its end; Space or Enter cuts it short, and F1 speaks
    // `help` while the song waits (none: F1 is like any other key).
    void playMusicUntilSkipped(const std::string& name, const std::string& help = {});

    // What one event of a game says at length: a report, the help, a level change. While one is
    // open, the recordings it waits for are kept, to be said again, and the cut key ends them.
    // Opened again inside itself, it is the same message.
    class Message {
    public:
        explicit Message(Playback& playback);
        ~Message();
        Message(const Message&) = delete;
        Message& operator=(const Message&) = delete;

    private:
        Playback& playback_;
    };
    bool inMessage() const { return messageDepth_ > 0; }
    // Silences what the open message plays now and skips what it would say next; what it does
    // besides speaking still happens.
    void cutMessage() { messageCut_ = inMessage(); }
    // Says the last message again, in the speech slot, as a message of its own; nothing when
    // nothing has been said yet.
    void repeatMessage();

private:
    // Whether to play a recording the open message would wait for; it is kept either way.
    bool keepInMessage(const std::string& path);

    SoundEngine& engine_;
    EventPump& pump_;
    Trace& trace_;
    KeyRecord& keys_;
    SoundSlots& slots_;
    PlaceKeeper& places_;
    int messageDepth_ = 0;
    bool messageCut_ = false;
    bool messageStartsAfresh_ = false;
    std::vector<std::string> lastMessage_;  // full paths, in the order said
};

}  // namespace tinselor
