// How soon a key is heard: the whole game on the real platform (SDL window, event pump, audio
// device and mixer, real timers), played by a script that pushes key events into SDL's queue.
// For every game key the time from the push to the audio callback mixing the first frame of the
// sound that key started; for the quit question's Enter the time to the first mixed frame of the
// losing music; and how many files the game opened in between (it should open none for a game key:
// every sound of a game is decoded at its start; the song is opened on the key and streamed).
// Home and End in a game, and a step of an option (Left and Right on the speech volume), change
// a saved setting: each is shown apart, as a save on the game thread would be heard in them first.
// Beside them, how late the machine wakes an idle thread in the same run: on a shared machine
// that, not the game, is most of a slow key.
//
// Run it with SDL's dummy drivers, beside a sound folder or given one:
//   SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy build/key_latency [SOUNDS_FOLDER]
#include <SDL2/SDL.h>
#include <fcntl.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/linux/close_signals.h"
#include "platform/linux/real_platform.h"
#include "platform/linux/sdl_audio_output.h"
#include "shell/program.h"

// Every file the game's own code opens goes through one of these (the bench is linked with
// --wrap for each), counted so that a key whose sound needed a file shows it.
namespace {
std::atomic<long> filesOpened{0};
}

extern "C" {
int __real_open(const char* path, int flags, ...);
FILE* __real_fopen(const char* path, const char* mode);

int __wrap_open(const char* path, int flags, ...) {
    ++filesOpened;
    mode_t mode = 0;
    if (flags & (O_CREAT | O_TMPFILE)) {
        va_list arguments;
        va_start(arguments, flags);
        mode = static_cast<mode_t>(va_arg(arguments, int));
        va_end(arguments);
    }
    return __real_open(path, flags, mode);
}

FILE* __wrap_fopen(const char* path, const char* mode) {
    ++filesOpened;
    return __real_fopen(path, mode);
}
}

namespace {

using namespace tinselor;
using Steady = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr int Rounds = 4;
constexpr int GameKeysPerRound = 40;
constexpr int VolumeKeysPerRound = 10;
constexpr int OptionSteps = 20;
constexpr auto SoundTimeout = 2s;
constexpr auto StepTimeout = 60s;

double msBetween(Steady::time_point from, Steady::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

struct Measured {
    std::string key;
    std::string sound;
    double toPlayMs = 0;  // the game thread starting the voice
    double toMixMs = 0;   // the audio callback mixing its first frame
    long filesOpened = 0;
};

// What the game plays and when it is first heard, with the one key being waited on.
class Watch {
public:
    // Game thread, before the voice is started, so the audio thread cannot mix it unseen.
    void played(const std::string& name, const PcmSound* sound) {
        std::lock_guard lock(mutex_);
        played_.push_back(name);
        if (awaiting_ && !awaited_ && answers(name)) {
            awaited_ = sound;
            measured_.sound = name;
            measured_.toPlayMs = msBetween(keyAt_, Steady::now());
        }
        changed_.notify_all();
    }

    // Audio thread.
    void firstFrame(const PcmSound* sound) {
        const Steady::time_point now = Steady::now();
        std::lock_guard lock(mutex_);
        if (!awaiting_ || !awaited_ || sound != awaited_ || heard_) return;
        heard_ = true;
        measured_.toMixMs = msBetween(keyAt_, now);
        measured_.filesOpened = filesOpened - opensAtKey_;
        changed_.notify_all();
    }

    // Called with the key's push, which is stamped as close to it as can be.
    template <class Push>
    std::optional<Measured> measureKey(const std::string& key, std::vector<std::string> answers, Push&& push) {
        std::unique_lock lock(mutex_);
        answers_ = std::move(answers);
        measured_ = Measured{};
        measured_.key = key;
        awaited_ = nullptr;
        heard_ = false;
        awaiting_ = true;
        opensAtKey_ = filesOpened;
        keyAt_ = Steady::now();
        push();
        const bool heard = changed_.wait_for(lock, SoundTimeout, [this] { return heard_; });
        awaiting_ = false;
        if (!heard) return std::nullopt;
        return measured_;
    }

    // Sounds are named by their path, which ends with their name under the sounds folder.
    int playCount(const std::string& name) {
        std::lock_guard lock(mutex_);
        return countPlays(name);
    }

    void waitForPlays(const std::string& name, int count) {
        std::unique_lock lock(mutex_);
        if (!changed_.wait_for(lock, StepTimeout, [&] { return countPlays(name) >= count; }))
            throw std::runtime_error("the game never played " + name + " " + std::to_string(count) + " times");
    }

private:
    int countPlays(const std::string& name) const {
        return static_cast<int>(std::count_if(played_.begin(), played_.end(), [&](const std::string& path) {
            return path.size() >= name.size() && path.compare(path.size() - name.size(), name.size(), name) == 0;
        }));
    }

    bool answers(const std::string& name) const {
        return std::any_of(answers_.begin(), answers_.end(),
                           [&](const std::string& part) { return name.find(part) != std::string::npos; });
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::string> played_;
    bool awaiting_ = false;
    std::vector<std::string> answers_;
    Steady::time_point keyAt_;
    long opensAtKey_ = 0;
    const PcmSound* awaited_ = nullptr;
    bool heard_ = false;
    Measured measured_;
};

class WatchedVoice : public Voice {
public:
    WatchedVoice(std::unique_ptr<Voice> voice, std::string name, const PcmSound* sound, Watch& watch)
        : voice_(std::move(voice)), name_(std::move(name)), sound_(sound), watch_(watch) {}
    void play(bool loop) override {
        if (!voice_->playing()) watch_.played(name_, sound_);
        voice_->play(loop);
    }
    void stop() override { voice_->stop(); }
    bool playing() const override { return voice_->playing(); }
    bool looping() const override { return voice_->looping(); }
    void setVolume(int32_t volume) override { voice_->setVolume(volume); }
    int32_t volume() const override { return voice_->volume(); }
    void setPan(int32_t pan) override { voice_->setPan(pan); }
    int32_t pan() const override { return voice_->pan(); }
    void setFrequency(int32_t hz) override { voice_->setFrequency(hz); }
    int32_t frequency() const override { return voice_->frequency(); }
    int64_t positionFrames() const override { return voice_->positionFrames(); }
    void setPositionFrames(int64_t frame) override { voice_->setPositionFrames(frame); }

private:
    std::unique_ptr<Voice> voice_;
    std::string name_;
    const PcmSound* sound_;
    Watch& watch_;
};

class WatchedAudio : public AudioOutput {
public:
    WatchedAudio(SdlAudioOutput& audio, Watch& watch) : audio_(audio), watch_(watch) {
        audio_.observeFirstFrames([&watch](const PcmSound* sound) { watch.firstFrame(sound); });
    }
    bool open(std::string& error) override { return audio_.open(error); }
    void close() override { audio_.close(); }
    std::unique_ptr<Voice> createVoice(std::shared_ptr<const PcmSound> sound, const std::string& name) override {
        const PcmSound* identity = sound.get();
        return std::make_unique<WatchedVoice>(audio_.createVoice(std::move(sound), name), name, identity, watch_);
    }

private:
    SdlAudioOutput& audio_;
    Watch& watch_;
};

// The game's trace, read as it grows: it tells when a game has begun and takes keys.
class TraceReader {
public:
    explicit TraceReader(std::string path) : path_(std::move(path)) {}

    void waitForLines(const std::string& text, int count) {
        const Steady::time_point until = Steady::now() + StepTimeout;
        while (countLines(text) < count) {
            if (Steady::now() > until) throw std::runtime_error("the trace never showed " + text);
            std::this_thread::sleep_for(5ms);
        }
    }

private:
    int countLines(const std::string& text) const {
        std::ifstream in(path_);
        int count = 0;
        for (std::string line; std::getline(in, line);) count += line.find(text) != std::string::npos;
        return count;
    }

    std::string path_;
};

struct Key {
    const char* name;
    SDL_Keycode sym;
    SDL_Scancode scancode;
    Uint16 mod;
};

constexpr Key Left{"Left", SDLK_LEFT, SDL_SCANCODE_LEFT, KMOD_NONE};
constexpr Key Right{"Right", SDLK_RIGHT, SDL_SCANCODE_RIGHT, KMOD_NONE};
constexpr Key Ctrl{"Ctrl", SDLK_LCTRL, SDL_SCANCODE_LCTRL, KMOD_LCTRL};
constexpr Key Escape{"Escape", SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, KMOD_NONE};
constexpr Key Return{"Return", SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_NONE};
constexpr Key Space{"Space", SDLK_SPACE, SDL_SCANCODE_SPACE, KMOD_NONE};
constexpr Key Home{"Home", SDLK_HOME, SDL_SCANCODE_HOME, KMOD_NONE};
constexpr Key End{"End", SDLK_END, SDL_SCANCODE_END, KMOD_NONE};
constexpr Key Down{"Down", SDLK_DOWN, SDL_SCANCODE_DOWN, KMOD_NONE};
constexpr Key F3{"F3", SDLK_F3, SDL_SCANCODE_F3, KMOD_NONE};

void pushKey(const Key& key, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = key.sym;
    event.key.keysym.scancode = key.scancode;
    event.key.keysym.mod = down ? key.mod : Uint16{KMOD_NONE};
    SDL_PushEvent(&event);
}

void tapKey(const Key& key) {
    pushKey(key, true);
    pushKey(key, false);
}

struct Results {
    std::vector<Measured> gameKeys;
    std::vector<Measured> homeKeys;
    std::vector<Measured> endKeys;
    std::vector<Measured> optionSteps;
    std::vector<Measured> quitEnters;
    int unanswered = 0;
};

// Plays Rounds games: in each, GameKeysPerRound walks and whips at random moments of the audio
// period, Home and End, then Escape and Enter to give up, and back through the menus to the next
// game; at last OptionSteps steps of the speech volume in the options.
class Player {
public:
    Player(Watch& watch, TraceReader& trace) : watch_(watch), trace_(trace) {}

    Results play() {
        watch_.waitForPlays("intro.mp3", 1);
        tapKey(Space);
        for (int round = 1; round <= Rounds; ++round) {
            startGame(round);
            for (int i = 0; i < GameKeysPerRound; ++i) {
                const int pick = std::uniform_int_distribution<int>(0, 9)(random_);
                if (pick < 7) {
                    measure(pick < 4 ? Left : Right, {"steps/", "cues/bump.wav"}, results_.gameKeys);
                } else {
                    measure(Ctrl, {"whipmiss.wav", "whiphit.wav"}, results_.gameKeys);
                }
            }
            for (int i = 0; i < VolumeKeysPerRound; ++i) {
                measure(Home, {"cues/musictick.wav"}, results_.homeKeys);
                measure(End, {"cues/musictick.wav"}, results_.endKeys);
            }
            measure(Escape, {"info/ars.wav"}, results_.gameKeys);
            measure(Return, {"endings/lose.mp3"}, results_.quitEnters);
            tapKey(Space);
        }
        stepOptions();
        return results_;
    }

private:
    // The main menu's introduction is heard once per visit; Home then lands on its first entry.
    void enterMainMenu(int visit) {
        watch_.waitForPlays("menu/mainintro.wav", visit);
        const int firstEntry = watch_.playCount("menu/main1.wav");
        tapKey(Home);
        watch_.waitForPlays("menu/main1.wav", firstEntry + 1);
    }

    // The options open on the speech volume; a key during their introduction only cuts it.
    void stepOptions() {
        enterMainMenu(Rounds + 1);
        const int heard = watch_.playCount("help/opt_speechvol.wav");
        tapKey(F3);
        watch_.waitForPlays("help/options.wav", 1);
        tapKey(Down);
        watch_.waitForPlays("help/opt_speechvol.wav", heard + 1);
        for (int i = 0; i < OptionSteps; ++i) {
            const int told = watch_.playCount("numbers/percent.wav");
            measure(i % 2 == 0 ? Left : Right, {"help/opt_speechvol.wav"}, results_.optionSteps);
            // The next step waits for this one's value to be told, as a player listening would.
            watch_.waitForPlays("numbers/percent.wav", told + 1);
            std::this_thread::sleep_for(800ms);
        }
    }

    void startGame(int round) {
        enterMainMenu(round);
        const int difficulty = watch_.playCount("menu/dif1.wav");
        tapKey(Return);
        watch_.waitForPlays("menu/dif1.wav", difficulty + 1);
        tapKey(Return);
        trace_.waitForLines("place game", ++gamesStarted_);
    }

    void measure(const Key& key, std::vector<std::string> answers, std::vector<Measured>& into) {
        // Keys land anywhere in the audio callback's period, as a player's do.
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<int>(15'000, 45'000)(random_)));
        const std::optional<Measured> measured =
            watch_.measureKey(key.name, std::move(answers), [&] { pushKey(key, true); });
        pushKey(key, false);
        if (measured) {
            into.push_back(*measured);
        } else {
            ++results_.unanswered;
            std::printf("no sound answered %s within %lld ms\n", key.name,
                        static_cast<long long>(std::chrono::milliseconds(SoundTimeout).count()));
        }
    }

    Watch& watch_;
    TraceReader& trace_;
    std::mt19937 random_{20261213};
    Results results_;
    int gamesStarted_ = 0;
};

// The machine is shared: a thread of no work, sleeping 5 ms at a time beside the game, shows how
// late the scheduler wakes anyone during the run. Keys answered late by that much are the machine's.
class WakeProbe {
public:
    WakeProbe()
        : thread_([this] {
              while (!done_) {
                  const Steady::time_point due = Steady::now() + 5ms;
                  std::this_thread::sleep_until(due);
                  lateMs_.push_back(msBetween(due, Steady::now()));
              }
          }) {}

    std::vector<double> stop() {
        done_ = true;
        thread_.join();
        return lateMs_;
    }

private:
    std::atomic<bool> done_{false};
    std::vector<double> lateMs_;
    std::thread thread_;
};

double percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    const size_t rank = static_cast<size_t>(std::max(1.0, std::ceil(p / 100.0 * static_cast<double>(values.size()))));
    return values[rank - 1];
}

void printDistribution(const char* what, const std::vector<double>& values) {
    if (values.empty()) {
        std::printf("%s: none measured\n", what);
        return;
    }
    std::printf("%s: count %zu, p50 %.2f ms, p90 %.2f ms, p99 %.2f ms, max %.2f ms\n", what, values.size(),
                percentile(values, 50), percentile(values, 90), percentile(values, 99),
                *std::max_element(values.begin(), values.end()));
}

void printDistribution(const char* what, const std::vector<Measured>& keys, double Measured::*field) {
    std::vector<double> values;
    for (const Measured& m : keys) values.push_back(m.*field);
    printDistribution(what, values);
}

void printFilesOpened(const char* what, const std::vector<Measured>& keys) {
    long total = 0, keysWithFiles = 0;
    for (const Measured& m : keys) {
        total += m.filesOpened;
        keysWithFiles += m.filesOpened > 0;
    }
    std::printf("%s: %ld files opened by the game between a key and its sound, by %ld of %zu keys\n", what, total,
                keysWithFiles, keys.size());
}

// Songs are named by their whole path.
std::string underSoundsFolder(const std::string& name) {
    const size_t at = name.rfind("/sounds/");
    return at == std::string::npos ? name : name.substr(at + 8);
}

void report(const Results& results, const std::vector<double>& wakeLateMs, int bufferFrames) {
    std::map<std::string, int> perKey;
    for (const Measured& m : results.gameKeys) ++perKey[m.key];
    std::printf("audio device buffer: %d frames (%.2f ms at %d Hz)\n", bufferFrames,
                1000.0 * bufferFrames / Mixer::kOutputRate, Mixer::kOutputRate);
    std::printf("game keys measured:");
    for (const auto& [key, count] : perKey) std::printf(" %s %d", key.c_str(), count);
    std::printf("; keys no sound answered: %d\n", results.unanswered);
    printDistribution("game key -> first mixed frame of its sound", results.gameKeys, &Measured::toMixMs);
    printDistribution("game key -> its sound started on the game thread", results.gameKeys, &Measured::toPlayMs);
    printFilesOpened("game keys", results.gameKeys);
    printDistribution("Home in a game -> first mixed frame of the music's tick", results.homeKeys,
                      &Measured::toMixMs);
    printDistribution("End in a game -> first mixed frame of the music's tick", results.endKeys, &Measured::toMixMs);
    printDistribution("a step of the speech volume -> first mixed frame of its name", results.optionSteps,
                      &Measured::toMixMs);
    for (const Measured& m : results.quitEnters)
        std::printf(
            "quit question's Enter -> first mixed frame of %s: %.2f ms (started on the game thread at %.2f ms), "
            "%ld files opened\n",
            underSoundsFolder(m.sound).c_str(), m.toMixMs, m.toPlayMs, m.filesOpened);
    printDistribution("quit question's Enter -> first mixed frame of the losing music", results.quitEnters,
                      &Measured::toMixMs);
    printDistribution("an idle thread's wake-up after a 5 ms sleep, late by", wakeLateMs);
}

// The game finds its sounds in a folder named "sounds" in its program folder: one made here,
// holding a link to the folder given.
std::string programFolderFor(const std::filesystem::path& work, int argc, char** argv) {
    namespace fs = std::filesystem;
    const fs::path sounds =
        argc > 1 ? fs::absolute(argv[1]) : fs::read_symlink("/proc/self/exe").parent_path() / "sounds";
    if (!fs::is_directory(sounds)) throw std::runtime_error("no sound folder at " + sounds.string());
    const fs::path program = work / "program";
    fs::create_directories(program);
    fs::create_directory_symlink(sounds, program / "sounds");
    return program.string();
}

}  // namespace

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    char workTemplate[] = "/tmp/key_latency.XXXXXX";
    if (!mkdtemp(workTemplate)) return 1;
    const fs::path work = workTemplate;
    int status = 0;
    try {
        // A player of its own, so nothing of a real player's settings or scores is touched.
        setenv("HOME", work.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (work / "config").c_str(), 1);
        setenv("XDG_DATA_HOME", (work / "data").c_str(), 1);
        const std::string programDir = programFolderFor(work, argc, argv);

        CloseSignals::blockInThisAndLaterThreads();
        RealPlatform real;
        Platform& own = real.platform();
        auto& sdlAudio = dynamic_cast<SdlAudioOutput&>(own.audio);
        Watch watch;
        WatchedAudio audio(sdlAudio, watch);
        GamePaths paths = own.paths;
        paths.programDir = programDir;
        Platform platform{own.clock, own.random,   own.pump,  own.window, own.dialogs,     audio, own.speech,
                          own.http,  own.settings, own.trace, own.files,  own.diagnostics, paths};
        platform.settings.write("Quillmoor, QM", "Tinselor", "username", "Bench");
        const std::string tracePath = (work / "trace.txt").string();
        if (!platform.trace.open(tracePath)) throw std::runtime_error("cannot open the trace " + tracePath);
        TraceReader trace(tracePath);

        std::thread script([&] {
            try {
                WakeProbe probe;
                const Results results = Player(watch, trace).play();
                report(results, probe.stop(), sdlAudio.bufferFrames());
            } catch (const std::exception& e) {
                std::fprintf(stderr, "key_latency: %s\n", e.what());
                status = 1;
            }
            std::fflush(stdout);
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        });
        runProgram(platform);
        script.join();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "key_latency: %s\n", e.what());
        status = 1;
    }
    if (status != 0) {
        std::fprintf(stderr, "key_latency: the game's trace is kept in %s\n", (work / "trace.txt").c_str());
        return status;
    }
    std::error_code ignored;
    fs::remove_all(work, ignored);
    return status;
}
