/*
 * Decodes each WAV file once into a cache keyed by its full path and hands out a new Sound for
 * each LoadSound call over those shared samples, at the level of the sound's kind, found from its
 * name under the sounds folder. A file that cannot be loaded calls the fatal handler and ends the
 * program. PreloadSounds fills the cache ahead from the manifest.
 */
#include "audio/sound_engine.h"

#include <algorithm>

#include "audio/sound_names.h"
#include "platform/program_exit.h"
#include "platform/sound_files.h"

namespace tinselor {

int32_t panForSquare(int32_t square, int32_t playerSquare) {
    // Square 3 heard from square 7 gives -800; 60 squares away gives 12000, clamped to 10000.
    return std::clamp<int32_t>(200 * (square - playerSquare), -10000, 10000);
}

SoundEngine::SoundEngine(AudioOutput& output, const Files& files, Trace& trace)
    : output_(output), files_(files), trace_(trace) {}

bool SoundEngine::InitSound(std::string& error) {
    open_ = output_.open(error);
    return open_;
}

void SoundEngine::CloseSound() {
    // Closes only an output that was opened.
    if (!open_) return;
    output_.close();
    open_ = false;
}

std::string SoundEngine::nameUnderSoundsFolder(const std::string& path) const {
    // With folder "snd", "snd/menu/a.wav" becomes "menu/a.wav"; a path outside the folder, or any
    // path with no folder set, is kept whole.
    if (!soundsFolder_.empty() && path.rfind(soundsFolder_ + "/", 0) == 0) return path.substr(soundsFolder_.size() + 1);
    return path;
}

SoundHandle SoundEngine::LoadSound(const std::string& path) {
    std::shared_ptr<const PcmSound> samples = loaded_[path];
    if (!samples) {
        LoadResult result = loadWavFile(files_, path);
        if (!result.sound) {
            const std::string text =
                "We're sorry, but an error has occured in LoadSound(). Number: " + std::to_string(result.errorNumber) +
                ". Description: " + result.errorDescription + ". Press enter to quit.";
            if (onFatalLoad_) onFatalLoad_("LoadSound() fatal error!", text);
            // Thrown even when the handler returns.
            throw ProgramExit{1};
        }
        samples = result.sound;
        loaded_[path] = samples;
    }
    const std::string name = nameUnderSoundsFolder(path);
    const SoundKind kind = soundKindOf(name);
    // The level of the sound's kind becomes its trim.
    const int32_t trim = levels_[static_cast<size_t>(kind)];
    return std::make_shared<Sound>(output_.createVoice(samples, name), name, trace_, trim);
}

// The sound folder's files are the manifest's: the game plays no other.
void SoundEngine::PreloadSounds(const std::vector<std::string>& skippedSubfolders) {
    for (const sounds::File& file : sounds::all) {
        // Music MP3s are not decoded into the cache.
        if (file.kind == sounds::Kind::MusicMp3) continue;
        const std::string name(file.path);
        // The first part of the path; a path with no '/' counts as its own subfolder.
        const std::string subfolder = name.substr(0, name.find('/'));
        if (std::find(skippedSubfolders.begin(), skippedSubfolders.end(), subfolder) != skippedSubfolders.end())
            continue;
        const std::string path = soundsFolder_ + "/" + name;
        if (loaded_.count(path)) continue;
        // A file that fails is left out of the cache.
        if (LoadResult result = loadWavFile(files_, path); result.sound) loaded_[path] = result.sound;
    }
}

void SoundEngine::PanToSquare(Sound& sound, int32_t square, int32_t playerSquare) {
    sound.SetPan(panForSquare(square, playerSquare));
    // The game volume goes back to 0, so only the kind's trim is heard.
    sound.SetVolume(0);
}

}  // namespace tinselor
