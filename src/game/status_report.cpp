#include "game/scoring.h"
#include "shell/main_form.h"

namespace tinselor {

// The broken gifts of a level are paid for when its report is given, never below 0.
void MainForm::reportStatus(bool final, bool deduct) {
    playback.speakPrompt(final ? "/info/yts.wav" : "/info/ycs.wav");
    playback.SayNumber(score);
    playback.speakPrompt("/info/pts.wav");
    playback.speakPrompt("/info/nbg.wav");
    playback.SayNumber(bgifts);
    if (deduct && bgifts >= 1) {
        for (int32_t broken = 0; broken < bgifts; ++broken) {
            score -= brokenGiftCost(diflev);
            pump().yieldOnce();
        }
        if (score < 0) score = 0;
        playback.speakPrompt("/info/nsb.wav");
        playback.SayNumber(score);
        playback.speakPrompt("/info/pts.wav");
    }
    playback.speakPrompt("/info/ngc.wav");
    playback.SayNumber(cgifts);
    if (final) {
        playback.speakPrompt("/info/tnb.wav");
        playback.SayNumber(tbgifts);
        playback.speakPrompt("/info/tgc.wav");
        playback.SayNumber(tcgifts);
    }
}

}  // namespace tinselor
