#include "audio/sound_engine.h"

#include <algorithm>
#include <filesystem>

#include "platform/program_exit.h"
#include "platform/sound_files.h"

namespace tinselor {

int32_t panForSquare(int32_t square, int32_t playerSquare) {
    return std::clamp<int32_t>(200 * (square - playerSquare), -10000, 10000);
}

SoundEngine::SoundEngine(AudioOutput& output, Trace& trace) : output_(output), trace_(trace) {}

bool SoundEngine::InitSound(std::string& error) {
    open_ = output_.open(error);
    return open_;
}

void SoundEngine::CloseSound() {
    if (!open_) return;
    output_.close();
    open_ = false;
}

std::string SoundEngine::nameUnderSoundsFolder(const std::string& path) const {
    if (!soundsFolder_.empty() && path.rfind(soundsFolder_ + "/", 0) == 0) return path.substr(soundsFolder_.size() + 1);
    return path;
}

SoundHandle SoundEngine::LoadSound(const std::string& path) {
    std::shared_ptr<const PcmSound> samples = loaded_[path];
    if (!samples) {
        LoadResult result = loadWavFile(path);
        if (!result.sound) {
            const std::string text =
                "We're sorry, but an error has occured in LoadSound(). Number: " + std::to_string(result.errorNumber) +
                ". Description: " + result.errorDescription + ". Press enter to quit.";
            if (onFatalLoad_) onFatalLoad_("LoadSound() fatal error!", text);
            throw ProgramExit{1};
        }
        samples = result.sound;
        loaded_[path] = samples;
    }
    const std::string name = nameUnderSoundsFolder(path);
    const SoundKind kind = soundKindOf(name);
    const int32_t trim = levels_[static_cast<size_t>(kind)];
    return std::make_shared<Sound>(output_.createVoice(samples, name), name, trace_, trim);
}

void SoundEngine::PreloadFolder(const std::string& folder, const std::vector<std::string>& skippedSubfolders) {
    namespace fs = std::filesystem;
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(folder, error); !error && it != fs::recursive_directory_iterator();
         it.increment(error)) {
        const fs::path& path = it->path();
        if (it.depth() == 0 && it->is_directory(error) &&
            std::find(skippedSubfolders.begin(), skippedSubfolders.end(), path.filename().string()) !=
                skippedSubfolders.end()) {
            it.disable_recursion_pending();
            continue;
        }
        if (path.extension() != ".wav" || loaded_.count(path.string())) continue;
        if (LoadResult result = loadWavFile(path.string()); result.sound) loaded_[path.string()] = result.sound;
    }
}

void SoundEngine::PanToSquare(Sound& sound, int32_t square, int32_t playerSquare) {
    sound.SetPan(panForSquare(square, playerSquare));
    sound.SetVolume(0);
}

}  // namespace tinselor
