#pragma once
#include <espeak-ng/speak_lib.h>

#include <memory>
#include <string>

#include "platform/linux/espeak_speech.h"
#include "platform/linux/speechd_speech.h"
#include "platform/sim/scripted_speech.h"
#include "platform/sim/sim_event_pump.h"
#include "platform/sim/virtual_clock.h"
#include "support/fake_speech_dispatcher.h"
#include "support/mixer_audio.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"
#include "support/wake_counter.h"

namespace tinselor::testing {

// The three voices seen the same way: the test lets a moment of speech be heard, lets what is
// being said run to its end while waiting as the game does, and asks at what volume and rate the
// voice now speaks, in the interface's own units.

// espeak-ng rendered into the real mixer, which is rendered into memory.
class EspeakSide {
public:
    static constexpr const char* kName = "Espeak";
    // The voice hands its rate to the engine only when it speaks, so the normal rate is read
    // after a word spoken at it: before that the engine still holds its own default.
    EspeakSide() {
        speech_.setRate(0);
        speech_.speak("Rate", true);
        normalWordsPerMinute_ = espeak_GetParameter(espeakRATE, 1);
        speech_.silence();
    }
    // The engine is one for the whole process: the next test starts at the normal rate.
    ~EspeakSide() { speech_.setRate(0); }
    bool available() const { return true; }
    Speech& speech() { return speech_; }
    void hearAMoment() { audio_.render(4410); }
    // True when the end was heard as the mixer reports every sound's end, which wakes the pump.
    bool hearToTheEnd() {
        const int endsBefore = audio_.endsHeard();
        for (int frames = 0; speech_.speaking() && frames < 60 * 44100; frames += 4410) audio_.render(4410);
        return !speech_.speaking() && audio_.endsHeard() > endsBefore;
    }
    // The level of the voice that speaks now; with none, a level no voice can have.
    int32_t volumeSpoken() const { return audio_.voices().empty() ? 1 : audio_.voices().back()->volume(); }
    int32_t rateSpoken() const { return espeak_GetParameter(espeakRATE, 1) * 100 / normalWordsPerMinute_ - 100; }

private:
    MixerAudio audio_;
    EspeakSpeech speech_{audio_};
    int normalWordsPerMinute_ = 0;
};

// The desktop's speech-dispatcher, played by a fake daemon that ends a message when told to.
// Texts and settings reach it from the voice's own thread, so the side first waits for the last
// text spoken to arrive (the settings before it are sent first).
class SpeechdSide {
public:
    static constexpr const char* kName = "Speechd";
    Speech& speech() { return recorder_; }
    bool available() const { return speech_ != nullptr; }
    void hearAMoment() {}
    // The daemon reports the message it speaks as ended; true once that wakes the pump and the
    // voice says it is done.
    bool hearToTheEnd() {
        if (!server_.awaitLastMessage(recorder_.lastText)) return false;
        int wakes = wakes_.count();
        server_.finishCurrent();
        while (speech_->speaking()) {
            if (!wakes_.waitFor(++wakes)) return false;
        }
        return true;
    }
    int32_t volumeSpoken() const { return (lastSetting("SET SELF VOLUME ") - 100) * 50; }
    int32_t rateSpoken() const { return lastSetting("SET SELF RATE "); }

private:
    // Passes everything on, each text marked with its number: the same text said twice must not
    // be taken for the second one having arrived.
    struct Recorder : Speech {
        explicit Recorder(std::unique_ptr<SpeechdSpeech>& voice) : voice(voice) {}
        bool speak(const std::string& text, bool interrupt) override {
            lastText = text + " #" + std::to_string(++texts);
            return voice->speak(lastText, interrupt);
        }
        bool speaking() const override { return voice->speaking(); }
        void silence() override { voice->silence(); }
        void setVolume(int32_t volume) override { voice->setVolume(volume); }
        void setRate(int32_t percent) override { voice->setRate(percent); }
        bool useDesktopVoice(bool desktop) override { return voice->useDesktopVoice(desktop); }
        std::unique_ptr<SpeechdSpeech>& voice;
        std::string lastText;
        int texts = 0;
    };

    int lastSetting(const std::string& command) const {
        if (!server_.awaitLastMessage(recorder_.lastText)) return 9999;
        int value = 9999;
        for (const std::string& line : server_.settings()) {
            if (line.starts_with(command)) value = std::stoi(line.substr(command.size()));
        }
        return value;
    }

    TempDir dir_;
    FakeSpeechDispatcher server_{dir_.file("speechd.sock").string()};
    ScopedEnv address_{"SPEECHD_ADDRESS", server_.address()};
    WakeCounter wakes_;
    std::unique_ptr<SpeechdSpeech> speech_ = SpeechdSpeech::create(wakes_.callback());
    Recorder recorder_{speech_};
};

// The simulated platform's voice, its end a wake source of the simulated pump, which fails the
// test at once when a wait could never end.
class ScriptedSide {
public:
    static constexpr const char* kName = "Scripted";
    ScriptedSide() {
        pump_.addWakeSource([this] { return speech_.nextEndMs(); });
    }
    bool available() const { return true; }
    Speech& speech() { return speech_; }
    void hearAMoment() { clock_.advanceTo(clock_.nowMs() + 100); }
    bool hearToTheEnd() {
        while (speech_.speaking()) pump_.wait();
        return true;
    }
    int32_t volumeSpoken() const { return speech_.volume(); }
    int32_t rateSpoken() const { return speech_.rate(); }

private:
    sim::VirtualClock clock_;
    sim::SimEventPump pump_{clock_, 60'000};
    sim::ScriptedSpeech speech_{clock_};
};

}  // namespace tinselor::testing
