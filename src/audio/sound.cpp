/*
 * Wraps one mixer voice, tracing each play and stop, and adds a trim to every volume the game
 * sets.
 */
#include "audio/sound.h"

namespace tinselor {

Sound::Sound(std::unique_ptr<Voice> voice, std::string name, Trace& trace, int32_t trim)
    : voice_(std::move(voice)), name_(std::move(name)), trace_(trace), trim_(trim) {
    // The trim is heard at once, before any SetVolume.
    if (trim_ != 0) voice_->setVolume(trim_);
}

void Sound::Play(int32_t flags) {
    // Only the looping bit of the flags counts.
    const bool loop = (flags & PlayLooping) != 0;
    voice_->play(loop);
    if (trace_.on()) {
        trace_.line("play " + name_ + " flags=" + std::to_string(loop ? 1 : 0) +
                    " pan=" + std::to_string(voice_->pan()) + " vol=" + std::to_string(voice_->volume()) +
                    " freq=" + std::to_string(voice_->frequency()));
    }
}

void Sound::Stop() {
    voice_->stop();
    if (trace_.on()) trace_.line("stop " + name_);
}

int32_t Sound::GetStatus() const {
    if (!voice_->playing()) return 0;
    // 1 for a single play, 1 | 4 = 5 when looping.
    return voice_->looping() ? StatusPlaying | StatusLooping : StatusPlaying;
}

void Sound::SetVolume(int32_t volume) {
    volume_ = volume;
    // A game volume of -500 with a trim of -1000 sets the voice to -1500.
    voice_->setVolume(volume_ + trim_);
}

void Sound::SetTrim(int32_t trim) {
    trim_ = trim;
    voice_->setVolume(volume_ + trim_);
}
void Sound::SetPan(int32_t pan) { voice_->setPan(pan); }
void Sound::SetFrequency(int32_t hz) { voice_->setFrequency(hz); }
int32_t Sound::GetFrequency() const { return voice_->frequency(); }

}  // namespace tinselor
