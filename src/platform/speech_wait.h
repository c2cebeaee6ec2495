#pragma once
#include <cstdint>
#include <string>

#include "platform/event_pump.h"
#include "platform/speech.h"

namespace tinselor {

// How long `text` may take to be spoken before its end is given up on: slower than any voice a
// player would choose, so only a voice that lost the text (a daemon that died mid-message, or
// one that never reports an end) ever reaches it.
int64_t speechTimeLimitMs(const std::string& text);

// Runs the pump until the voice has spoken `text` (and anything queued before it), but never
// longer than its time limit. False when the limit ran out first; the voice is then given up on
// (silenced, so that what comes next is not queued behind a message that will never end).
bool waitForSpeech(EventPump& pump, Speech& voice, const std::string& text);

}  // namespace tinselor
