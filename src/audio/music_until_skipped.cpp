#include "audio/playback.h"
#include "platform/keys.h"

namespace tinselor {

void Playback::playMusicUntilSkipped(const std::string& name) {
    DShow8& player = *slots_.mediaPlayer;
    player.FileName(soundPath(name));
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
