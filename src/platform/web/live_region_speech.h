#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/clock.h"
#include "platform/event_pump.h"
#include "platform/speech.h"

namespace tinselor::web {

// Speech for a player with a screen reader: every text goes to the page's aria-live region, which
// the screen reader reads in the player's own voice. Asked for the desktop's voice, it also hands
// each text to the browser's (Web Speech, the system's voices, where the browser has them).
// Neither tells when the reading ends, so speaking() lasts as long as reading the text takes at the
// chosen rate (a timer on the pump ends it, waking the game), and the game's waits keep their pace.
class LiveRegionSpeech : public Speech {
public:
    LiveRegionSpeech(const Clock& clock, EventPump& pump);

    bool speak(const std::string& text, bool interrupt) override;
    bool speaking() const override;
    void silence() override;
    void setVolume(int32_t volume) override { volume_ = volume; }
    void setRate(int32_t percent) override { rate_ = percent; }
    // Both are always there: the live region is, and the browser's voice says nothing where the
    // browser has none.
    bool useDesktopVoice(bool desktop) override {
        browserVoice_ = desktop;
        return true;
    }

    // How long reading `text` takes at `ratePercent` faster than normal.
    static int64_t readingMs(const std::string& text, int32_t ratePercent);

private:
    const Clock& clock_;
    std::unique_ptr<Timer> ended_;
    int64_t endMs_ = 0;
    int32_t volume_ = 0;
    int32_t rate_ = 0;
    bool browserVoice_ = false;
};

}  // namespace tinselor::web
