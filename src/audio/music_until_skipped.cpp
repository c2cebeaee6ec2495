#include "audio/playback.h"
#include "platform/keys.h"

#include <algorithm>

namespace tinselor {
namespace {

bool skipsMusic(int16_t code) { return code == vk::Space || code == vk::Return; }

}  // namespace

void Playback::playMusicUntilSkipped(const std::string& name, const std::string& help) {
    DShow8& player = *slots_.mediaPlayer;
    player.FileName(soundPath(name));
    // The title and ending songs are the game's music: the game music's level, then the master's.
    player.Volume(std::max(slots_.bvol + engine_.level(SoundKind::GameMusic), -10000));
    player.Play();
    if (trace_.on()) {
        trace_.line("play " + name + " flags=0 pan=" + std::to_string(player.Balance()) +
                    " vol=" + std::to_string(player.Volume()) + " freq=" + std::to_string(player.Frequency()));
    }
    while (player.Position() < player.Duration()) {
        if (skipsMusic(keys_.keydown_k)) {
            player.StopPlaying();
            if (trace_.on()) trace_.line("stop " + name);
            return;
        }
        if (keys_.keydown_k == vk::F1 && !help.empty()) {
            // The song waits while its help is heard, and goes on once it ends or a key cuts it.
            keys_.forget();
            player.Pause();
            startPlaying(slots_.speech, soundPath(help));
            while (slots_.speech->GetStatus() == Sound::StatusPlaying && keys_.keydown_k == 0) pump_.wait();
            slots_.speech->Stop();
            if (!skipsMusic(keys_.keydown_k)) player.Play();
            continue;
        }
        pump_.wait();
    }
}

}  // namespace tinselor
