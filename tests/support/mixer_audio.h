#pragma once
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio_output.h"
#include "platform/mixer/mixer.h"

namespace tinselor::testing {

// The real mixer with no device: the test renders its output into memory, so voices move exactly
// as far as the frames rendered. It also counts the end-of-voice notifications that would wake the
// event pump, and lets the test look at the voices it handed out while their owners hold them.
class MixerAudio : public AudioOutput {
public:
    bool open(std::string&) override { return true; }
    void close() override {}
    std::unique_ptr<Voice> createVoice(std::shared_ptr<const PcmSound> sound, const std::string& name) override {
        lastSound_ = sound;
        return std::make_unique<WatchedVoice>(*this, mixer.createVoice(std::move(sound), name));
    }

    // Waits for the decoder of the last recording handed to a voice, for tests that play a song as
    // if it were decoded whole, however loaded the machine.
    void waitUntilDecoded() const {
        if (!lastSound_ || !lastSound_->framesReady) return;
        while (lastSound_->framesReady->load() < lastSound_->frames())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    // Interleaved stereo output of `frames` frames.
    std::vector<int16_t> render(int frames) {
        std::vector<int16_t> out(static_cast<size_t>(frames) * 2);
        mixer.render(out.data(), frames);
        return out;
    }

    int endsHeard() const { return ends_.load(); }
    const std::vector<const Voice*>& voices() const { return voices_; }
    size_t liveVoices() const { return voices_.size(); }

private:
    class WatchedVoice : public Voice {
    public:
        WatchedVoice(MixerAudio& owner, std::unique_ptr<Voice> voice) : owner_(owner), voice_(std::move(voice)) {
            owner_.voices_.push_back(this);
        }
        ~WatchedVoice() override { std::erase(owner_.voices_, this); }

        void play(bool loop) override { voice_->play(loop); }
        void stop() override { voice_->stop(); }
        bool playing() const override { return voice_->playing(); }
        bool looping() const override { return voice_->looping(); }
        void setVolume(int32_t volume) override { voice_->setVolume(volume); }
        int32_t volume() const override { return voice_->volume(); }
        void setPan(int32_t pan) override { voice_->setPan(pan); }
        int32_t pan() const override { return voice_->pan(); }
        void setFrequency(int32_t hz) override { voice_->setFrequency(hz); }
        int32_t frequency() const override { return voice_->frequency(); }
        int64_t positionFrames() const override { return voice_->positionFrames(); }
        void setPositionFrames(int64_t frame) override { voice_->setPositionFrames(frame); }

    private:
        MixerAudio& owner_;
        std::unique_ptr<Voice> voice_;
    };

    std::shared_ptr<const PcmSound> lastSound_;
    std::atomic<int> ends_{0};
    std::vector<const Voice*> voices_;
    Mixer mixer{[this] { ++ends_; }};
};

}  // namespace tinselor::testing
