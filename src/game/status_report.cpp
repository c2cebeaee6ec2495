#include "game/scoring.h"
#include "shell/main_form.h"

namespace tinselor {

// The broken gifts of a level are paid for when its report is given, never below 0.
void MainForm::reportStatus(bool final, bool deduct) {
    speakPrompt(final ? "/info/yts.wav" : "/info/ycs.wav");
    SayNumber(score);
    speakPrompt("/info/pts.wav");
    speakPrompt("/info/nbg.wav");
    SayNumber(bgifts);
    if (deduct && bgifts >= 1) {
        for (int32_t broken = 0; broken < bgifts; ++broken) {
            score -= brokenGiftCost(diflev);
            pump().yieldOnce();
        }
        if (score < 0) score = 0;
        speakPrompt("/info/nsb.wav");
        SayNumber(score);
        speakPrompt("/info/pts.wav");
    }
    speakPrompt("/info/ngc.wav");
    SayNumber(cgifts);
    if (final) {
        speakPrompt("/info/tnb.wav");
        SayNumber(tbgifts);
        speakPrompt("/info/tgc.wav");
        SayNumber(tcgifts);
    }
}

}  // namespace tinselor
