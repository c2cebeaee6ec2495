#pragma once
#include <memory>
#include <string>

#include "platform/pcm_sound.h"

namespace tinselor::web {

// The browser's own decoder (decodeAudioData, on the page's thread), which the calling thread
// waits for: the songs and the long music are decoded there, so no MP3 decoder is built into
// the wasm. `bytes` decoded whole, resampled to `rate`, at the file's own channel count (at most
// two); null, with `error` saying why, when the browser cannot decode it or takes too long.
std::shared_ptr<PcmSound> decodeInBrowser(const std::string& bytes, int rate, std::string& error);

}  // namespace tinselor::web
