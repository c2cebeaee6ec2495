#pragma once
#include <cstdint>
#include <string>

#include "platform/pcm_sound.h"
#include "platform/web/mp3_extent.h"

namespace tinselor::web {

// The long music of the sound folder is served beside the page as MP3, a tenth of its WAV's size,
// which gzip hardly shrinks (tools/setup/web-build makes it); the game still asks for the WAV, and
// gets it.

// The name the served folder gives the file `name` of the sound folder: the music loops
// ("menu/menu.wav", "background.wav") end in ".mp3"; every other file keeps its name.
std::string servedName(const std::string& name);

// The WAV file the served MP3 `mp3` (fetched from `url`) was made from, as the game's WAV reader
// reads it: decoded by the browser at the MP3's own rate and cut to the recorded length, so that a
// loop joins without a gap. Empty, with `error` saying why, when that cannot be had or would hold
// more than `largest` bytes.
std::string servedMusicAsWav(const std::string& url, const std::string& mp3, uint64_t largest, std::string& error);

// A browser's decoding of an MP3 cut to the recording it was made from, at its channel count: a
// browser that honours lame's tag gives exactly the recording, one that ignores it gives every
// frame whole, the lead-in first. Any other length is cut or padded with silence at its end, and
// `note` says so.
PcmSound fitToRecording(const PcmSound& decoded, const Mp3Extent& extent, std::string& note);

}  // namespace tinselor::web
