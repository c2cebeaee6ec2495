#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tinselor::web {

// What an MP3 made by lame says of the recording it was made from. An MP3 holds whole frames of
// 1152 samples (576 below 32 kHz), so a decoder gives the recording back with the encoder's lead-in
// before it and padding after it; lame writes both into the Info tag of its first frame, and a
// decoder that honours the tag gives exactly the recording.
struct Mp3Extent {
    int rate = 0;
    int channels = 0;
    int64_t frames = 0;       // the recording's own length, in sample frames
    int64_t wholeFrames = 0;  // what a decoder that ignores the tag gives: every frame whole
    int64_t leadIn = 0;       // of which this many come before the recording
};

// The extent of the MP3 in `bytes`, from its first frame's header and lame's tag; nothing, with
// `error` saying why, when it has no such tag (a file not made by lame, or damaged).
std::optional<Mp3Extent> readMp3Extent(std::string_view bytes, std::string& error);

}  // namespace tinselor::web
