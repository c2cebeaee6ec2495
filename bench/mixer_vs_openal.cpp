// Our mixer beside OpenAL Soft's loopback device doing the same work, in one run: sixteen looping
// voices, every one re-pitched, re-panned and re-levelled every 20 ms, 44.1 kHz stereo rendered in
// 256-frame buffers, with linear interpolation on both sides. The rounds of each take turns so that
// the load of the machine falls on all of them alike; the ratios are what to read.
// OpenAL Soft is a dependency of this program only, never of the game.
#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/mixer/levels.h"
#include "platform/mixer/mixer.h"

namespace {

using namespace tinselor;

constexpr int kVoices = 16;
constexpr int kRate = Mixer::kOutputRate;
constexpr int kBufferFrames = 256;
constexpr int kChangeFrames = kRate / 50;  // 20 ms
constexpr int kRoundFrames = kRate * 4;
constexpr int kRounds = 15;
constexpr int kSoundRates[] = {11025, 22050, 44100, 48000};

// Mono tones: OpenAL pans only mono sources, so both mixers get the same voices.
std::vector<int16_t> toneSamples(int voice) {
    const int rate = kSoundRates[voice % 4];
    const double hz = 220.0 + 37 * voice;
    std::vector<int16_t> samples(static_cast<size_t>(rate * (0.5 + 0.1 * voice)));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<int16_t>(8000.0 * std::sin(2 * std::numbers::pi * hz * static_cast<double>(i) / rate));
    return samples;
}

struct Change {
    int32_t hz;
    int32_t pan;
    int32_t volume;
};

// The same sequence of changes for both mixers.
Change changeFor(int turn, int voice) {
    return {8000 + (turn * 977 + voice * 3001) % 80000, ((turn * 613 + voice * 1999) % 20001) - 10000,
            -((turn * 211 + voice * 401) % 3000)};
}

// Renders one round, calling `change` at every 20 ms and `render` for each buffer.
void playRound(int& turn, const std::function<void(int voice, const Change&)>& change,
               const std::function<void(int frames)>& render) {
    for (int done = 0; done < kRoundFrames;) {
        if (done % kChangeFrames == 0) {
            for (int v = 0; v < kVoices; ++v) change(v, changeFor(turn, v));
            ++turn;
        }
        const int frames = std::min({kBufferFrames, kChangeFrames - done % kChangeFrames, kRoundFrames - done});
        render(frames);
        done += frames;
    }
}

class Contender {
public:
    virtual ~Contender() = default;
    // Seconds for one round.
    virtual double round() = 0;
};

class OurMixer : public Contender {
public:
    OurMixer() {
        for (int v = 0; v < kVoices; ++v) {
            auto sound = std::make_shared<PcmSound>();
            sound->sampleRate = kSoundRates[v % 4];
            sound->channels = 1;
            const std::vector<int16_t> tone = toneSamples(v);
            sound->samples.assign(tone.begin(), tone.end());
            voices_.push_back(mixer_.createVoice(sound, "voice"));
            voices_.back()->play(true);
        }
    }
    double round() override {
        const auto start = std::chrono::steady_clock::now();
        playRound(
            turn_,
            [&](int v, const Change& c) {
                voices_[v]->setFrequency(c.hz);
                voices_[v]->setPan(c.pan);
                voices_[v]->setVolume(c.volume);
            },
            [&](int frames) { mixer_.render(out_.data(), frames); });
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

private:
    Mixer mixer_;
    std::vector<std::unique_ptr<Voice>> voices_;
    std::vector<int16_t> out_ = std::vector<int16_t>(2 * kBufferFrames);
    int turn_ = 0;
};

class OpenAlLoopback : public Contender {
public:
    // `limiter` is ALC_TRUE, ALC_FALSE or -1 for OpenAL's own default.
    OpenAlLoopback(ALCenum sampleType, int limiter) : sampleBytes_(sampleType == ALC_FLOAT_SOFT ? 4 : 2) {
        device_ = alcLoopbackOpenDeviceSOFT(nullptr);
        if (!device_) throw std::runtime_error("no OpenAL loopback device");
        std::vector<ALCint> attributes = {ALC_FORMAT_CHANNELS_SOFT,
                                          ALC_STEREO_SOFT,
                                          ALC_FORMAT_TYPE_SOFT,
                                          sampleType,
                                          ALC_FREQUENCY,
                                          kRate,
                                          ALC_HRTF_SOFT,
                                          ALC_FALSE};
        if (limiter >= 0) attributes.insert(attributes.end(), {ALC_OUTPUT_LIMITER_SOFT, limiter});
        attributes.push_back(0);
        context_ = alcCreateContext(device_, attributes.data());
        if (!context_ || !alcMakeContextCurrent(context_)) throw std::runtime_error("no OpenAL context");
        alDistanceModel(AL_NONE);
        const ALint linear = linearResampler();
        buffers_.resize(kVoices);
        sources_.resize(kVoices);
        alGenBuffers(kVoices, buffers_.data());
        alGenSources(kVoices, sources_.data());
        for (int v = 0; v < kVoices; ++v) {
            const std::vector<int16_t> samples = toneSamples(v);
            alBufferData(buffers_[v], AL_FORMAT_MONO16, samples.data(), static_cast<ALsizei>(samples.size() * 2),
                         kSoundRates[v % 4]);
            alSourcei(sources_[v], AL_BUFFER, static_cast<ALint>(buffers_[v]));
            alSourcei(sources_[v], AL_LOOPING, AL_TRUE);
            alSourcei(sources_[v], AL_SOURCE_RELATIVE, AL_TRUE);
            if (linear >= 0) alSourcei(sources_[v], AL_SOURCE_RESAMPLER_SOFT, linear);
            alSourcePlay(sources_[v]);
        }
        if (alGetError() != AL_NO_ERROR) throw std::runtime_error("OpenAL refused the set-up");
        alcMakeContextCurrent(nullptr);
    }
    ~OpenAlLoopback() override {
        alcMakeContextCurrent(context_);
        alDeleteSources(kVoices, sources_.data());
        alDeleteBuffers(kVoices, buffers_.data());
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context_);
        alcCloseDevice(device_);
    }
    double round() override {
        alcMakeContextCurrent(context_);
        const auto start = std::chrono::steady_clock::now();
        playRound(
            turn_,
            [&](int v, const Change& c) {
                const ALuint source = sources_[v];
                alSourcef(source, AL_PITCH, static_cast<float>(c.hz) / kSoundRates[v % 4]);
                alSourcef(source, AL_GAIN, attenuationToGain(c.volume));
                // Our pan attenuates the far side; OpenAL pans by direction. Both change every gain.
                const float angle = static_cast<float>(c.pan) / kPanRightOnly * std::numbers::pi_v<float> / 2;
                alSource3f(source, AL_POSITION, std::sin(angle), 0.0f, -std::cos(angle));
            },
            [&](int frames) { alcRenderSamplesSOFT(device_, out_.data(), frames); });
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        alcMakeContextCurrent(nullptr);
        return seconds;
    }

private:
    static ALint linearResampler() {
        if (!alIsExtensionPresent("AL_SOFT_source_resampler")) return -1;
        const ALint count = alGetInteger(AL_NUM_RESAMPLERS_SOFT);
        for (ALint i = 0; i < count; ++i) {
            if (std::strstr(alGetStringiSOFT(AL_RESAMPLER_NAME_SOFT, i), "Linear")) return i;
        }
        return -1;
    }

    int sampleBytes_;
    ALCdevice* device_ = nullptr;
    ALCcontext* context_ = nullptr;
    std::vector<ALuint> buffers_, sources_;
    std::vector<unsigned char> out_ = std::vector<unsigned char>(2 * kBufferFrames * 4);
    int turn_ = 0;
};

double nsPerFrame(double seconds) { return seconds * 1e9 / kRoundFrames; }

}  // namespace

int main() {
    struct Entry {
        const char* name;
        std::unique_ptr<Contender> contender;
        std::vector<double> ns;
    };
    std::vector<Entry> entries;
    entries.push_back({"ours (16-bit out)", std::make_unique<OurMixer>(), {}});
    entries.push_back({"OpenAL Soft float", std::make_unique<OpenAlLoopback>(ALC_FLOAT_SOFT, -1), {}});
    entries.push_back(
        {"OpenAL Soft 16-bit, no limiter", std::make_unique<OpenAlLoopback>(ALC_SHORT_SOFT, ALC_FALSE), {}});
    entries.push_back(
        {"OpenAL Soft 16-bit, default limiter", std::make_unique<OpenAlLoopback>(ALC_SHORT_SOFT, -1), {}});

    for (Entry& e : entries) e.contender->round();  // warm caches and lazy set-up
    for (int r = 0; r < kRounds; ++r) {
        for (Entry& e : entries) e.ns.push_back(nsPerFrame(e.contender->round()));
    }

    std::printf(
        "%d looping voices re-pitched, re-panned, re-levelled every 20 ms; 44.1 kHz stereo in %d-frame buffers;"
        " %d interleaved rounds of %d s each\n",
        kVoices, kBufferFrames, kRounds, kRoundFrames / kRate);
    const auto best = [](const std::vector<double>& ns) { return *std::min_element(ns.begin(), ns.end()); };
    const auto median = [](std::vector<double> ns) {
        std::sort(ns.begin(), ns.end());
        return ns[ns.size() / 2];
    };
    const double oursBest = best(entries[0].ns), oursMedian = median(entries[0].ns);
    for (const Entry& e : entries) {
        std::printf("  %-36s best %6.1f ns/frame, median %6.1f ns/frame;  ours / this: best %.2fx, median %.2fx\n",
                    e.name, best(e.ns), median(e.ns), oursBest / best(e.ns), oursMedian / median(e.ns));
    }
    return 0;
}
