/*
 * Reads the command line and then either runs the game on the real platform, with an optional
 * trace file, or decodes a single WAV or MP3 file and plays it once until it ends. A bad command
 * line or a trace file that cannot be opened gives status 2. A sound that cannot be loaded or
 * played, or an exception that escapes, gives 1. When the game runs, its status is whatever
 * runProgram returns.
 */
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <exception>
#include <optional>
#include <string>

#include "platform/linux/close_signals.h"
#include "platform/linux/disk_files.h"
#include "platform/linux/real_platform.h"
#include "platform/linux/sdl_audio_output.h"
#include "platform/linux/sdl_event_pump.h"
#include "platform/steady_clock.h"
#include "platform/sound_files.h"
#include "shell/program.h"

namespace {

using namespace tinselor;

constexpr const char* Usage =
    "Usage: tinselor [--trace FILE]\n"
    "       tinselor --play-sound FILE\n"
    "       tinselor --help\n"
    "\n"
    "  --trace FILE        append a line per game event to FILE, for maintainers\n"
    "  --play-sound FILE   play one WAV or MP3 file through the game's sound engine, then exit\n"
    "  --help              show this help\n";

struct Options {
    std::optional<std::string> tracePath;
    std::optional<std::string> soundPath;
    bool help = false;
};

// Nothing on a bad command line: the caller prints the usage.
std::optional<Options> parseOptions(int argc, char** argv) {
    Options options;
    // An option may be given more than once, and its last file wins. --help does not stop the
    // parsing, so an unknown option after it still fails.
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--trace" || arg == "--play-sound") {
            if (i + 1 == argc) {
                std::fprintf(stderr, "tinselor: option %s needs a file name\n", arg.c_str());
                return std::nullopt;
            }
            (arg == "--trace" ? options.tracePath : options.soundPath) = argv[++i];
        } else {
            std::fprintf(stderr, "tinselor: unknown option %s\n", arg.c_str());
            return std::nullopt;
        }
    }
    return options;
}

// The path is taken by value so it can be lower-cased in place, which makes ".MP3" match as well.
// Any other name, including one shorter than four characters, is loaded as WAV.
bool endsWithMp3(std::string path) {
    std::transform(path.begin(), path.end(), path.begin(), [](unsigned char c) { return std::tolower(c); });
    return path.size() >= 4 && path.compare(path.size() - 4, 4, ".mp3") == 0;
}

std::shared_ptr<const PcmSound> loadSound(const std::string& path) {
    const DiskFiles files;
    if (!endsWithMp3(path)) {
        LoadResult result = loadWavFile(files, path);
        if (!result.sound) std::fprintf(stderr, "tinselor: cannot play %s\n", result.errorDescription.c_str());
        return result.sound;
    }
    std::string error;
    std::shared_ptr<const PcmSound> sound = decodeMp3File(files, path, error);
    if (!sound) std::fprintf(stderr, "tinselor: cannot play %s\n", error.c_str());
    return sound;
}

int playSound(const std::string& path) {
    std::shared_ptr<const PcmSound> sound = loadSound(path);
    if (!sound) return 1;

    SteadyClock clock;
    SdlEventPump pump(clock);
    // The output is given a callback that wakes the pump, so pump.wait() in the loop below can
    // return and check playing() again.
    SdlAudioOutput audio([&pump] { pump.wake(); });
    std::string error;
    if (!audio.open(error)) {
        std::fprintf(stderr, "tinselor: no sound output could be opened: %s\n", error.c_str());
        return 1;
    }
    std::unique_ptr<Voice> voice = audio.createVoice(sound, path);
    voice->play(false);
    while (voice->playing()) pump.wait();
    // The voice is destroyed before the output it was created from is closed.
    voice.reset();
    audio.close();
    return 0;
}

int runGame(const Options& options) {
    // Blocked before RealPlatform is built, so any thread it starts also has these signals
    // blocked.
    CloseSignals::blockInThisAndLaterThreads();
    RealPlatform real;
    Platform& platform = real.platform();
    // Tracing is optional, but once it is asked for, a trace file that cannot be opened ends the
    // run before the game starts.
    if (options.tracePath && !platform.trace.open(*options.tracePath)) {
        std::fprintf(stderr, "tinselor: cannot open the trace file %s for writing\n", options.tracePath->c_str());
        return 2;
    }
    return runProgram(platform);
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<Options> options = parseOptions(argc, argv);
    if (!options) {
        std::fputs(Usage, stderr);
        return 2;
    }
    if (options->help) {
        std::fputs(Usage, stdout);
        return 0;
    }
    try {
        // --play-sound takes precedence, and any --trace given with it is ignored.
        return options->soundPath ? playSound(*options->soundPath) : runGame(*options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tinselor: %s\n", e.what());
        return 1;
    }
}
