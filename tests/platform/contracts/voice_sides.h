#pragma once
#include <algorithm>
#include <cstdint>

#include "platform/mixer/mixer.h"
#include "platform/sim/recording_audio.h"
#include "platform/sim/virtual_clock.h"
#include "support/mixer_audio.h"

namespace tinselor::testing {

// The two audio outputs seen the same way: time passes in milliseconds, and the test asks how many
// voices played once reached their end (what wakes the event pump) and whether anything was heard.

// The real mixer, rendered into memory: a millisecond is 44.1 output frames, counted from the
// start so that no rounding piles up.
class MixerSide {
public:
    static constexpr const char* kName = "Mixer";
    AudioOutput& output() { return audio_; }
    void advanceMs(int64_t ms) { renderUntil(nowMs_ + ms); }
    int endsHeard() const { return audio_.endsHeard(); }
    // Whether the next `ms` are silent to the last sample.
    bool silentFor(int64_t ms) {
        bool silent = true;
        const int64_t until = toFrames(nowMs_ + ms);
        while (framesRendered_ < until) {
            const auto block = audio_.render(static_cast<int>(std::min<int64_t>(until - framesRendered_, 441)));
            silent = silent && std::all_of(block.begin(), block.end(), [](int16_t s) { return s == 0; });
            framesRendered_ += static_cast<int64_t>(block.size() / 2);
        }
        nowMs_ += ms;
        return silent;
    }

private:
    static int64_t toFrames(int64_t ms) { return ms * Mixer::kOutputRate / 1000; }
    void renderUntil(int64_t ms) {
        const int64_t frames = toFrames(ms) - framesRendered_;
        if (frames > 0) audio_.render(static_cast<int>(frames));
        framesRendered_ += std::max<int64_t>(frames, 0);
        nowMs_ = ms;
    }

    MixerAudio audio_;
    int64_t nowMs_ = 0;
    int64_t framesRendered_ = 0;
};

// The recording audio on a virtual clock, moved on as the simulated event pump moves it: straight
// to each end of a voice, where that end is noticed, then to the time asked for.
class RecordingSide {
public:
    static constexpr const char* kName = "RecordingAudio";
    AudioOutput& output() { return audio_; }
    void advanceMs(int64_t ms) {
        const int64_t until = clock_.nowMs() + ms;
        for (auto end = audio_.nextEndMs(); end && *end <= until; end = audio_.nextEndMs()) clock_.advanceTo(*end);
        clock_.advanceTo(until);
        audio_.nextEndMs();
    }
    int endsHeard() const {
        return static_cast<int>(
            std::count_if(audio_.events().begin(), audio_.events().end(),
                          [](const sim::AudioEvent& e) { return e.op == sim::AudioEvent::Op::End; }));
    }
    // The recording audio makes no sound: what it would play is whatever voice is playing.
    bool silentFor(int64_t ms) {
        bool silent = audio_.playing().empty();
        advanceMs(ms);
        return silent && audio_.playing().empty();
    }

private:
    sim::VirtualClock clock_;
    sim::RecordingAudio audio_{clock_};
};

}  // namespace tinselor::testing
