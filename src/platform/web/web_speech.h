#pragma once
#include "platform/audio_output.h"
#include "platform/clock.h"
#include "platform/event_pump.h"
#include "platform/web/live_region_speech.h"
#include "platform/web/worker_voice_speech.h"

namespace tinselor::web {

// The game's speech in the browser. Every text goes to the live region, so a player's own screen
// reader reads it whichever voice is chosen. The options' text voice chooses between the game's
// voice and the screen reader's, as on the desktop: the game's is espeak-ng through our own mixer
// (the voice worker), for players without a screen reader, whose browsers often have no voices of
// their own; the screen reader's is the live region alone. Where the game's voice cannot be had,
// the browser's own (Web Speech, where it has voices) says the texts at the live region's pace.
class WebSpeech : public Speech {
public:
    WebSpeech(const Clock& clock, EventPump& pump, AudioOutput& audio, bool desktop);

    bool speak(const std::string& text, bool interrupt) override;
    bool speaking() const override;
    void silence() override;
    void setVolume(int32_t volume) override;
    void setRate(int32_t percent) override;
    bool useDesktopVoice(bool desktop) override;

private:
    LiveRegionSpeech screenReader_;
    WorkerVoiceSpeech embedded_;
    bool desktop_;
    // Whether the last text is being heard in the embedded voice, whose end then ends speaking().
    bool heardEmbedded_ = false;
};

}  // namespace tinselor::web
