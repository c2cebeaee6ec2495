#pragma once
// What the benches that run whole programs share: starting one with its own environment, the CPU
// it has used so far, a player folder of its own for the game, and the machine's load.
#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace tinselor::bench {

using Environment = std::vector<std::pair<std::string, std::string>>;

// A program started with fork and exec, ended (SIGTERM, then SIGKILL after two seconds) and
// reaped when this goes.
class ChildProgram {
public:
    // `keepFd` stays open in the child (the write end of a pipe, say); every other pipe end the
    // bench holds is closed on exec.
    ChildProgram(const std::vector<std::string>& argv, const Environment& environment, int keepFd = -1);
    ~ChildProgram();
    ChildProgram(const ChildProgram&) = delete;
    ChildProgram& operator=(const ChildProgram&) = delete;

    pid_t pid() const { return pid_; }
    // False once it has ended by itself.
    bool running();
    // Nanoseconds of CPU its threads have used (the scheduler's own count, which unlike the
    // clock ticks of /proc/PID/stat is exact); threads that have ended are not counted.
    int64_t cpuNs() const;
    // The same for its main thread alone: the path to what it does first, without the work it
    // has handed to other threads meanwhile.
    int64_t mainThreadCpuNs() const;
    void stop();

private:
    pid_t pid_ = -1;
};

// A scratch HOME, config and data folder in which the player has a name, so the game goes
// straight to its intro instead of asking for one. Removed when this goes.
class PlayerFolder {
public:
    PlayerFolder();
    ~PlayerFolder();
    PlayerFolder(const PlayerFolder&) = delete;
    PlayerFolder& operator=(const PlayerFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    Environment environment() const;

private:
    std::filesystem::path path_;
};

// SDL's dummy drivers unless the caller chose others, so the benches run on a machine with no
// sound card and no display, and every contender gets the same.
Environment sdlDrivers();

int64_t monotonicNs();
// /proc/loadavg's three averages.
std::string loadAverage();
// The program beside this bench in the build folder.
std::string besideThisProgram(const std::string& name);

}  // namespace tinselor::bench
