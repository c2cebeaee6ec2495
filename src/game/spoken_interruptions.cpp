#include "game/board.h"
#include "shell/main_form.h"

namespace tinselor {

bool MainForm::hushAlarms() {
    const bool sounding = (sounds.giftAlarm && sounds.giftAlarm->GetStatus() != 0) || (sounds.sleighAlarm && sounds.sleighAlarm->GetStatus() != 0);
    stopAlarms();
    return sounding;
}

// The field may have changed meanwhile (a level report follows an emptied field), so the alarms
// come back as the slots now say, not as they were.
void MainForm::resumeAlarms(bool hushed) {
    if (hushed) updateAlarms();
}

void MainForm::speakWhileGameWaits(const std::function<void()>& speak) {
    setPlace(Place::Stopped);
    freezeFalling();
    const bool hushed = hushAlarms();
    speak();
    resumeFalling();
    setPlace(Place::Game);
    resumeAlarms(hushed);
}

}  // namespace tinselor
