#pragma once
#include <cstdint>
#include <string>

#include "platform/files.h"

namespace tinselor::web {

// Where the game finds its sound folder in the browser: the "sounds" folder served beside the page.
inline constexpr const char* kSoundsFolder = "/tinselor/sounds";

// The address, relative to the page, of what is served for a file under kSoundsFolder (for a music
// loop, its MP3); empty for any other path.
std::string servedSoundUrl(const std::string& path);

// A file of the served sound folder, fetched whole on the calling thread (the game's worker, where
// a request may wait) when the game first loads it; the page says "Loading" when that keeps the
// game waiting. A music loop comes as the WAV the game asks for, made from the MP3 served in its
// place (served_music.h). Missing when the server has no such file.
OpenedFile openServedSound(const std::string& path, uint64_t largest);

}  // namespace tinselor::web
