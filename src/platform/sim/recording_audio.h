#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio_output.h"
#include "platform/sim/virtual_clock.h"

namespace tinselor::sim {

struct AudioEvent {
    enum class Op { Play, Stop, SetPan, SetFrequency, SetVolume, End, Release };
    int64_t atMs = 0;
    Op op = Op::Play;
    std::string name;
    int64_t value = 0;  // loop flag for Play, the value set otherwise
};

// An audio output with no sound: voices know where they are from the virtual clock, their
// length and their rate, and every call is logged for the tests to read.
class RecordingAudio : public AudioOutput {
public:
    explicit RecordingAudio(const VirtualClock& clock);
    ~RecordingAudio() override;

    bool open(std::string& error) override;
    void close() override { opened_ = false; }
    std::unique_ptr<Voice> createVoice(std::shared_ptr<const PcmSound> sound, const std::string& name) override;

    void failToOpen(const std::string& reason) { openFailure_ = reason; }
    bool isOpen() const { return opened_; }

    // When the next voice playing once reaches its end.
    std::optional<int64_t> nextEndMs() const;
    void onPlay(std::function<void(const std::string& name)> listener) {
        playListeners_.push_back(std::move(listener));
    }

    const std::vector<AudioEvent>& events() const { return events_; }
    // Names of the sounds started, in order.
    std::vector<std::string> played() const;
    // Names of the sounds that are playing now.
    std::vector<std::string> playing() const;

    class SimVoice;

private:
    friend class SimVoice;
    void log(AudioEvent::Op op, const std::string& name, int64_t value);

    const VirtualClock& clock_;
    bool opened_ = false;
    std::optional<std::string> openFailure_;
    std::vector<AudioEvent> events_;
    std::vector<SimVoice*> voices_;
    std::vector<std::function<void(const std::string&)>> playListeners_;
};

}  // namespace tinselor::sim
