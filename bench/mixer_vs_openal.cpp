// Our mixer beside others doing the same work, in one run: sixteen looping voices, every one
// re-pitched, re-panned and re-levelled every 20 ms, 44.1 kHz stereo rendered in 256-frame buffers,
// with linear interpolation, ending in the 16-bit samples the game's device takes.
// - OpenAL Soft's loopback device: its float output converted to 16 bits (charged to it, as the
//   game needs them), and its own 16-bit output with and without its limiter.
// - A plain hand-written SSE2 loop: the near-ideal yardstick for what our mixer does.
// Each round is timed by the CPU time of this thread (CLOCK_THREAD_CPUTIME_ID), so time the
// machine gives to others is not counted, and the contenders take turns so that what the load
// does to caches falls on all alike; the ratios are what to read.
// OpenAL Soft is a dependency of this program only, never of the game.
#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <emmintrin.h>
#include <time.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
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

double threadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// Float samples to 16 bits as the game's output does, clamped and rounded to nearest, eight at a time.
void toInt16(const float* in, int16_t* out, int samples) {
    const __m128 lowest = _mm_set1_ps(-32768.0f), highest = _mm_set1_ps(32767.0f);
    const auto rounded = [&](const float* at) {
        return _mm_cvtps_epi32(_mm_min_ps(_mm_max_ps(_mm_loadu_ps(at), lowest), highest));
    };
    int i = 0;
    for (; i + 8 <= samples; i += 8)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packs_epi32(rounded(in + i), rounded(in + i + 4)));
    for (; i < samples; ++i) out[i] = static_cast<int16_t>(std::lrint(std::clamp(in[i], -32768.0f, 32767.0f)));
}

class Contender {
public:
    virtual ~Contender() = default;
    // CPU seconds of this thread for one round.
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
        const double start = threadCpuSeconds();
        playRound(
            turn_,
            [&](int v, const Change& c) {
                voices_[v]->setFrequency(c.hz);
                voices_[v]->setPan(c.pan);
                voices_[v]->setVolume(c.volume);
            },
            [&](int frames) { mixer_.render(out_.data(), frames); });
        return threadCpuSeconds() - start;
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
    // A float device's output is converted to 16 bits after each buffer, as the game would have to.
    OpenAlLoopback(ALCenum sampleType, int limiter) : convert_(sampleType == ALC_FLOAT_SOFT) {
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
        const double start = threadCpuSeconds();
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
            [&](int frames) {
                alcRenderSamplesSOFT(device_, out_.data(), frames);
                if (convert_) toInt16(reinterpret_cast<const float*>(out_.data()), converted_.data(), 2 * frames);
            });
        const double seconds = threadCpuSeconds() - start;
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

    bool convert_;
    ALCdevice* device_ = nullptr;
    ALCcontext* context_ = nullptr;
    std::vector<ALuint> buffers_, sources_;
    std::vector<unsigned char> out_ = std::vector<unsigned char>(2 * kBufferFrames * 4);
    std::vector<int16_t> converted_ = std::vector<int16_t>(2 * kBufferFrames);
    int turn_ = 0;
};

// What a plain SSE2 mixer written for exactly this case does: mono sources padded with their first
// frame so a loop's seam needs no test, 32.32 positions, the fractions kept in a vector, gains
// gliding linearly over the mixer's glide length, a float sum, then 16 bits. No locks, no lists,
// no end of sound, no stereo sources, no observers: the least this work can cost.
class HandSse2 : public Contender {
public:
    HandSse2() {
        for (int v = 0; v < kVoices; ++v) {
            Source& s = sources_[v];
            s.samples = toneSamples(v);
            s.frames = static_cast<int64_t>(s.samples.size());
            s.samples.push_back(s.samples.front());
            s.rate = kSoundRates[v % 4];
        }
    }
    double round() override {
        const double start = threadCpuSeconds();
        playRound(
            turn_,
            [&](int v, const Change& c) {
                Source& s = sources_[v];
                s.step = (static_cast<uint64_t>(c.hz) << 32) / kRate;
                const StereoGain target = stereoGain(c.volume, c.pan);
                s.glideLeft = Mixer::kGlideFrames;
                s.glide = {(target.left - s.gain.left) / Mixer::kGlideFrames,
                           (target.right - s.gain.right) / Mixer::kGlideFrames};
            },
            [&](int frames) {
                std::fill_n(mix_.begin(), 2 * frames, 0.0f);
                for (Source& s : sources_) mixSource(s, mix_.data(), frames);
                toInt16(mix_.data(), out_.data(), 2 * frames);
            });
        return threadCpuSeconds() - start;
    }

private:
    struct Source {
        std::vector<int16_t> samples;
        int64_t frames = 0;
        int rate = 0;
        uint64_t position = 0;
        uint64_t step = uint64_t{1} << 32;
        StereoGain gain{0.0f, 0.0f};
        StereoGain glide{0.0f, 0.0f};
        int glideLeft = 0;
    };

    static void mixSource(Source& s, float* mix, int frames) {
        const uint64_t end = static_cast<uint64_t>(s.frames) << 32;
        for (int done = 0; done < frames;) {
            // Up to the loop's seam, the glide's end or the buffer's end, whichever comes first.
            int run = static_cast<int>(std::min<uint64_t>(frames - done, (end - s.position + s.step - 1) / s.step));
            if (s.glideLeft > 0) run = std::min(run, s.glideLeft);
            mixRun(s, run, mix + 2 * done);
            done += run;
            if (s.glideLeft > 0) s.glideLeft -= run;
            if (s.glideLeft == 0) s.glide = {0.0f, 0.0f};
            if (s.position >= end) s.position -= end;
        }
    }

    // A frame and the next, in one load.
    static int32_t pairAt(const int16_t* at) {
        int32_t pair;
        std::memcpy(&pair, at, sizeof pair);
        return pair;
    }

    static void mixRun(Source& s, int frames, float* mix) {
        const int16_t* samples = s.samples.data();
        const __m128 step4 = _mm_set1_ps(4.0f);
        __m128 gainLeft =
            _mm_add_ps(_mm_set1_ps(s.gain.left), _mm_mul_ps(_mm_setr_ps(1, 2, 3, 4), _mm_set1_ps(s.glide.left)));
        __m128 gainRight =
            _mm_add_ps(_mm_set1_ps(s.gain.right), _mm_mul_ps(_mm_setr_ps(1, 2, 3, 4), _mm_set1_ps(s.glide.right)));
        const __m128 glideLeft4 = _mm_mul_ps(step4, _mm_set1_ps(s.glide.left));
        const __m128 glideRight4 = _mm_mul_ps(step4, _mm_set1_ps(s.glide.right));
        const uint32_t stepLow = static_cast<uint32_t>(s.step);
        __m128i fraction = _mm_setr_epi32(static_cast<int>(static_cast<uint32_t>(s.position)),
                                          static_cast<int>(static_cast<uint32_t>(s.position + s.step)),
                                          static_cast<int>(static_cast<uint32_t>(s.position + 2 * s.step)),
                                          static_cast<int>(static_cast<uint32_t>(s.position + 3 * s.step)));
        const __m128i fractionStep = _mm_set1_epi32(static_cast<int>(4 * stepLow));
        const __m128 fractionScale = _mm_set1_ps(1.0f / 2147483648.0f);
        uint64_t p = s.position;
        int i = 0;
        for (; i + 4 <= frames; i += 4) {
            const uint64_t p0 = p, p1 = p0 + s.step, p2 = p1 + s.step, p3 = p2 + s.step;
            p = p3 + s.step;
            const __m128i both = _mm_setr_epi32(pairAt(samples + (p0 >> 32)), pairAt(samples + (p1 >> 32)),
                                                pairAt(samples + (p2 >> 32)), pairAt(samples + (p3 >> 32)));
            const __m128 here = _mm_cvtepi32_ps(_mm_srai_epi32(_mm_slli_epi32(both, 16), 16));
            const __m128 next = _mm_cvtepi32_ps(_mm_srai_epi32(both, 16));
            const __m128 f = _mm_mul_ps(_mm_cvtepi32_ps(_mm_srli_epi32(fraction, 1)), fractionScale);
            const __m128 value = _mm_add_ps(here, _mm_mul_ps(_mm_sub_ps(next, here), f));
            const __m128 left = _mm_mul_ps(value, gainLeft), right = _mm_mul_ps(value, gainRight);
            float* out = mix + 2 * i;
            _mm_storeu_ps(out, _mm_add_ps(_mm_loadu_ps(out), _mm_unpacklo_ps(left, right)));
            _mm_storeu_ps(out + 4, _mm_add_ps(_mm_loadu_ps(out + 4), _mm_unpackhi_ps(left, right)));
            fraction = _mm_add_epi32(fraction, fractionStep);
            gainLeft = _mm_add_ps(gainLeft, glideLeft4);
            gainRight = _mm_add_ps(gainRight, glideRight4);
        }
        for (; i < frames; ++i, p += s.step) {
            const int16_t* at = samples + (p >> 32);
            const float f = static_cast<float>(static_cast<uint32_t>(p)) * (1.0f / 4294967296.0f);
            const float value = at[0] + (at[1] - at[0]) * f;
            const float k = static_cast<float>(i + 1);
            mix[2 * i] += value * (s.gain.left + k * s.glide.left);
            mix[2 * i + 1] += value * (s.gain.right + k * s.glide.right);
        }
        s.position = p;
        s.gain = {s.gain.left + frames * s.glide.left, s.gain.right + frames * s.glide.right};
    }

    std::array<Source, kVoices> sources_;
    std::vector<float> mix_ = std::vector<float>(2 * kBufferFrames);
    std::vector<int16_t> out_ = std::vector<int16_t>(2 * kBufferFrames);
    int turn_ = 0;
};

double nsPerFrame(double seconds) { return seconds * 1e9 / kRoundFrames; }

}  // namespace

std::string loadAverage() {
    std::FILE* file = std::fopen("/proc/loadavg", "r");
    char text[64] = "unknown";
    if (file) {
        if (!std::fgets(text, sizeof text, file)) std::strcpy(text, "unknown");
        std::fclose(file);
    }
    // The three averages, without the counts of tasks that follow them.
    for (int spaces = 0, i = 0; text[i]; ++i) {
        if (text[i] == '\n' || (text[i] == ' ' && ++spaces == 3)) {
            text[i] = 0;
            break;
        }
    }
    return text;
}

int main() {
    struct Entry {
        const char* name;
        std::unique_ptr<Contender> contender;
        std::vector<double> ns;
    };
    std::vector<Entry> entries;
    entries.push_back({"ours (16-bit out)", std::make_unique<OurMixer>(), {}});
    entries.push_back({"hand-written SSE2 loop", std::make_unique<HandSse2>(), {}});
    entries.push_back(
        {"OpenAL Soft float, converted to 16-bit", std::make_unique<OpenAlLoopback>(ALC_FLOAT_SOFT, -1), {}});
    entries.push_back(
        {"OpenAL Soft 16-bit, no limiter", std::make_unique<OpenAlLoopback>(ALC_SHORT_SOFT, ALC_FALSE), {}});
    entries.push_back(
        {"OpenAL Soft 16-bit, default limiter", std::make_unique<OpenAlLoopback>(ALC_SHORT_SOFT, -1), {}});

    std::printf("load average before: %s\n", loadAverage().c_str());
    for (Entry& e : entries) e.contender->round();  // warm caches and lazy set-up
    for (int r = 0; r < kRounds; ++r) {
        for (Entry& e : entries) e.ns.push_back(nsPerFrame(e.contender->round()));
    }

    std::printf(
        "%d looping voices re-pitched, re-panned, re-levelled every 20 ms; 44.1 kHz stereo in %d-frame buffers;"
        " %d interleaved rounds of %d s each, thread CPU time\n",
        kVoices, kBufferFrames, kRounds, kRoundFrames / kRate);
    const auto best = [](const std::vector<double>& ns) { return *std::min_element(ns.begin(), ns.end()); };
    const auto median = [](std::vector<double> ns) {
        std::sort(ns.begin(), ns.end());
        return ns[ns.size() / 2];
    };
    const double oursBest = best(entries[0].ns), oursMedian = median(entries[0].ns);
    for (const Entry& e : entries) {
        std::printf("  %-40s best %6.1f ns/frame, median %6.1f ns/frame;  ours / this: best %.2fx, median %.2fx\n",
                    e.name, best(e.ns), median(e.ns), oursBest / best(e.ns), oursMedian / median(e.ns));
    }
    std::printf("load average after: %s\n", loadAverage().c_str());
    return 0;
}
