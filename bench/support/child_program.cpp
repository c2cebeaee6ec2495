/*
 * Starts programs with fork and execv under extra environment variables, adds up their CPU time
 * from the scheduler's counts under /proc, and stops and reaps them. Once running or stop has
 * reaped the child, pid_ is -1, and cpuNs and mainThreadCpuNs then find no /proc entry and return
 * 0. PlayerFolder makes a scratch home with a settings file and removes it when it goes. The free
 * functions choose SDL drivers, read the monotonic clock and the load average, and find programs
 * in this program's own folder.
 */
#include "support/child_program.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <thread>

namespace tinselor::bench {

namespace fs = std::filesystem;

ChildProgram::ChildProgram(const std::vector<std::string>& argv, const Environment& environment, int keepFd) {
    std::vector<char*> args;
    // The pointers point into argv's strings, and execv needs the array to end with a null.
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    pid_ = fork();
    if (pid_ < 0) throw std::runtime_error("cannot fork");
    if (pid_ == 0) {
        // The changes apply only to the child's environment, which execv hands on. Overwrite 1
        // lets a pair replace an inherited value, and a later pair replaces an earlier one with
        // the same name.
        for (const auto& [name, value] : environment) setenv(name.c_str(), value.c_str(), 1);
        if (keepFd >= 0) {
            const int flags = fcntl(keepFd, F_GETFD);
            // Clearing FD_CLOEXEC keeps this one descriptor open across execv.
            fcntl(keepFd, F_SETFD, flags & ~FD_CLOEXEC);
        }
        execv(args[0], args.data());
        // Reached only if execv fails. _exit skips atexit handlers and the stdio buffers copied
        // from the parent, and 127 is the shell's status for a command that was not found.
        _exit(127);
    }
}

ChildProgram::~ChildProgram() { stop(); }

bool ChildProgram::running() {
    if (pid_ < 0) return false;
    int status = 0;
    // WNOHANG returns at once. A match means the child has ended and has now been reaped, so its
    // pid is dropped.
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        return false;
    }
    return true;
}

namespace {

int64_t scheduledNs(const fs::path& task) {
    std::ifstream in(task / "schedstat");
    int64_t ns = 0;
    // A missing file or a failed read gives 0.
    return in >> ns ? ns : 0;
}

}  // namespace

int64_t ChildProgram::cpuNs() const {
    int64_t total = 0;
    std::error_code error;
    // The error_code overload turns a missing task folder into an empty loop instead of an
    // exception.
    for (const fs::directory_entry& task : fs::directory_iterator("/proc/" + std::to_string(pid_) + "/task", error))
        total += scheduledNs(task.path());
    return total;
}

int64_t ChildProgram::mainThreadCpuNs() const {
    // The main thread's task id is the process id.
    return scheduledNs("/proc/" + std::to_string(pid_) + "/task/" + std::to_string(pid_));
}

void ChildProgram::stop() {
    if (!running()) return;
    kill(pid_, SIGTERM);
    // Up to 200 checks 10 ms apart, about two seconds, before SIGKILL.
    for (int i = 0; i < 200; ++i) {
        if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
            pid_ = -1;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(pid_, SIGKILL);
    // The blocking wait reaps the killed child, so no zombie is left behind.
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

PlayerFolder::PlayerFolder() {
    char pattern[] = "/tmp/tinselor-bench.XXXXXX";
    // mkdtemp fills in the six Xs in place, so the pattern must be a writable array.
    if (!mkdtemp(pattern)) throw std::runtime_error("cannot make a scratch folder");
    path_ = pattern;
    fs::create_directories(path_ / "config/tinselor");
    std::ofstream(path_ / "config/tinselor/settings.ini") << "[Quillmoor, QM/Tinselor]\nusername=Bench\n";
}

PlayerFolder::~PlayerFolder() {
    std::error_code ignored;
    // Errors are ignored so the destructor cannot throw.
    fs::remove_all(path_, ignored);
}

Environment PlayerFolder::environment() const {
    return {{"HOME", path_.string()},
            {"XDG_CONFIG_HOME", (path_ / "config").string()},
            {"XDG_DATA_HOME", (path_ / "data").string()}};
}

Environment sdlDrivers() {
    Environment drivers;
    for (const char* name : {"SDL_AUDIODRIVER", "SDL_VIDEODRIVER"}) {
        const char* chosen = std::getenv(name);
        // An unset variable and an empty one both fall back to dummy.
        drivers.emplace_back(name, chosen && *chosen ? chosen : "dummy");
    }
    return drivers;
}

int64_t monotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

std::string loadAverage() {
    std::ifstream in("/proc/loadavg");
    std::string one, five, fifteen;
    in >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

std::string besideThisProgram(const std::string& name) {
    // /proc/self/exe links to this program's own file, so the result does not depend on the
    // working directory.
    return (fs::read_symlink("/proc/self/exe").parent_path() / name).string();
}

}  // namespace tinselor::bench
