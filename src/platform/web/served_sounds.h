#pragma once
#include <string>

namespace tinselor::web {

// Where the game finds its sound folder in the browser: a folder of the emscripten file system
// that stands for the "sounds" folder served beside the page.
inline constexpr const char* kSoundsFolder = "/tinselor/sounds";

// The address, relative to the page, of a file under kSoundsFolder; empty for any other path.
std::string servedSoundUrl(const std::string& path);

// The folder as the game lists it (to decode a game's sounds at its start): a web server cannot
// be listed, so the folder holds an empty stand-in for each WAV file the game's manifest names.
// Loading one fetches the real file.
void listServedSounds();

}  // namespace tinselor::web
