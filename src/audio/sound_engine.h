#pragma once
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "audio/sound.h"
#include "audio/sound_kinds.h"
#include "platform/audio_output.h"
#include "platform/files.h"
#include "platform/trace.h"

namespace tinselor {

// Pan of a sound that belongs to a square, heard from the player's square: 200 per square of
// distance, negative to the left, within -10000..10000.
int32_t panForSquare(int32_t square, int32_t playerSquare);

// Opens the audio output and turns sound files, read through the platform's files, into handles.
class SoundEngine {
public:
    // Told the title and text of the fatal message when a file cannot be loaded. It must not
    // return (the game shuts down); if it does, LoadSound ends the program itself.
    using FatalLoadHandler = std::function<void(const std::string& title, const std::string& text)>;

    SoundEngine(AudioOutput& output, const Files& files, Trace& trace);

    // False, with the reason, when there is no audio output to open.
    bool InitSound(std::string& error);
    void CloseSound();
    bool isOpen() const { return open_; }

    void setSoundsFolder(const std::string& folder) { soundsFolder_ = folder; }
    const std::string& soundsFolder() const { return soundsFolder_; }
    void setFatalLoadHandler(FatalLoadHandler handler) { onFatalLoad_ = std::move(handler); }

    // The player's level for a group of recordings, in the units of SetVolume; sounds loaded
    // from then on are heard at it. The game music's `bvol` is not kept here: its level here is
    // the master volume alone, and `bvol` is set on each of its sounds.
    void setLevel(SoundKind kind, int32_t volume) { levels_[static_cast<size_t>(kind)] = volume; }
    int32_t level(SoundKind kind) const { return levels_[static_cast<size_t>(kind)]; }

    SoundHandle LoadSound(const std::string& path);
    // Decodes every recording of the sound folder now, except those under the named subfolders, so
    // the keys that play them later never wait for a file to be read. A file that cannot be loaded
    // is left for LoadSound to report if it is ever played.
    void PreloadSounds(const std::vector<std::string>& skippedSubfolders);
    static void PanToSquare(Sound& sound, int32_t square, int32_t playerSquare);

private:
    std::string nameUnderSoundsFolder(const std::string& path) const;

    AudioOutput& output_;
    const Files& files_;
    Trace& trace_;
    bool open_ = false;
    std::string soundsFolder_;
    FatalLoadHandler onFatalLoad_;
    // Every file stays decoded once loaded, shared by all its handles: a key that plays a sound
    // must never wait for a file to be read. The sounds folder bounds what this holds.
    std::map<std::string, std::shared_ptr<const PcmSound>> loaded_;
    std::array<int32_t, 4> levels_{};
};

}  // namespace tinselor
