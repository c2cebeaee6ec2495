/*
 * Plays recordings into sound slots and waits on them by turning the event pump, so key handlers
 * keep acting meanwhile. Message objects nest by counting depth: the outermost one opened makes
 * the next kept recording start a fresh list, every playAndWait inside adds its path, and
 * cutMessage silences the sound playing and skips later ones until the outermost Message closes.
 */
#include "audio/playback.h"

namespace tinselor {

Playback::Playback(SoundEngine& engine, EventPump& pump, Trace& trace, KeyRecord& keys, SoundSlots& slots,
                   PlaceKeeper& places)
    : engine_(engine), pump_(pump), trace_(trace), keys_(keys), slots_(slots), places_(places) {}

void Playback::startPlaying(SoundHandle& slot, const std::string& path) {
    slot = engine_.LoadSound(path);
    slot->Play(Sound::PlayOnce);
}

void Playback::startPlaying(SoundHandle& slot, const std::string& path, int32_t volume, int32_t flags) {
    slot = engine_.LoadSound(path);
    // The volume is set before Play, so the sound is never heard at the slot's old level.
    slot->SetVolume(volume);
    slot->Play(flags);
}

void Playback::playAndWait(SoundHandle& slot, const std::string& path) {
    // Skipped only when cut; the path is still recorded, so a repeat says the whole message.
    if (!keepInMessage(path)) return;
    startPlaying(slot, path);
    waitWhilePlaying(slot);
}

void Playback::waitWhilePlaying(const SoundHandle& slot) {
    while (slot && slot->GetStatus() == Sound::StatusPlaying) {
        if (messageCut_) {
            slot->Stop();
            return;
        }
        pump_.wait();
    }
}

Playback::Message::Message(Playback& playback) : playback_(playback) {
    // Only the outermost Message asks for a fresh list, and the list is cleared only when a
    // recording is kept, so a message that says nothing leaves the last one to repeat.
    if (playback_.messageDepth_++ == 0) playback_.messageStartsAfresh_ = true;
}

Playback::Message::~Message() {
    // The cut ends with the outermost Message, so later messages speak.
    if (--playback_.messageDepth_ == 0) playback_.messageCut_ = false;
}

bool Playback::keepInMessage(const std::string& path) {
    if (!inMessage()) return true;
    if (messageStartsAfresh_) {
        lastMessage_.clear();
        messageStartsAfresh_ = false;
    }
    lastMessage_.push_back(path);
    return !messageCut_;
}

void Playback::repeatMessage() {
    // A copy, because the new Message clears and refills lastMessage_ while these paths are
    // played.
    const std::vector<std::string> said = lastMessage_;
    Message again(*this);
    for (const std::string& path : said) playAndWait(slots_.speech, path);
}

void Playback::sayInTurn(SoundHandle& slot, const std::vector<std::string>& names) {
    // Any key recorded from now on clears this flag, and that ends the whole sequence.
    keys_.HasAlreadyPressedKey = true;
    for (const std::string& name : names) {
        startPlaying(slot, soundPath(name));
        while (slot->GetStatus() == Sound::StatusPlaying) {
            if (!keys_.HasAlreadyPressedKey) {
                slot->Stop();
                return;
            }
            pump_.wait();
        }
    }
}

void Playback::speakPrompt(const std::string& name) { playAndWait(slots_.speech, soundPath(name)); }

}  // namespace tinselor
