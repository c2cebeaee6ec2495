#include "audio/playback.h"
#include "platform/keys.h"

#include <algorithm>

namespace tinselor {

void Playback::playMusicUntilSkipped(const std::string& name) {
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
        if (keys_.keydown_k == vk::Space || keys_.keydown_k == vk::Return) {
            player.StopPlaying();
            if (trace_.on()) trace_.line("stop " + name);
            return;
        }
        pump_.wait();
    }
}

}  // namespace tinselor
