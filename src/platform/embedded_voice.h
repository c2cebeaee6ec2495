#pragma once
#include <algorithm>
#include <cstdint>

namespace tinselor {

// The voice reads names and scores, which the player must catch at the first hearing. The formant
// voices, female 4 among them (the closest in pitch to the recorded prompts' speaker), were so
// poorly understood by a speech recogniser that it heard more wrong words than were said
// (tools/sounds/measure-prompts --text-voice); the Klatt variants, a different synthesiser,
// were the best understood, and variant 3 at 150 words a minute the best of them.
inline constexpr const char* kEmbeddedVoice = "en-us+klatt3";
inline constexpr int kEmbeddedWordsPerMinute = 150;

// The pace for the player's rate setting: percent faster (below 0, slower) than normal.
inline int embeddedWordsPerMinute(int32_t ratePercent) {
    return kEmbeddedWordsPerMinute * (100 + std::clamp(ratePercent, -50, 100)) / 100;
}

}  // namespace tinselor
