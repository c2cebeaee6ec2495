#include "game/game.h"

namespace tinselor {

bool Game::hushAlarms() {
    auto sounding = [](const SoundHandle& alarm) { return alarm && alarm->GetStatus() != 0; };
    const bool hushed = sounding(sounds_.giftAlarm) || sounding(sounds_.sleighAlarm);
    stopAlarms();
    return hushed;
}

// The field may have changed meanwhile (a level report follows an emptied field), so the alarms
// come back as the slots now say, not as they were.
void Game::resumeAlarms(bool hushed) {
    if (hushed) updateAlarms();
}

void Game::speakWhileGameWaits(const std::function<void()>& speak) {
    Playback::Message message(playback_);
    host_.setPlace(Place::Stopped);
    freezeFalling();
    const bool hushed = hushAlarms();
    speak();
    resumeFalling();
    host_.setPlace(Place::Game);
    resumeAlarms(hushed);
}

}  // namespace tinselor
