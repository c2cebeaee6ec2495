#pragma once
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace scores::test {

// The program on a free loopback port, started with fork and exec; the port is read from the
// line it prints once it listens.
class ServiceProcess {
public:
    explicit ServiceProcess(const std::string& db) {
        const std::string program = TINSELOR_SCORES_PROGRAM;
        int out[2];
        if (::pipe(out) != 0) throw std::runtime_error("no pipe");
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(out[1], STDOUT_FILENO);
            ::close(out[0]);
            ::close(out[1]);
            ::execl(program.c_str(), program.c_str(), "--port", "0", "--db", db.c_str(), "--posts-per-minute", "0",
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(out[1]);
        output_ = ::fdopen(out[0], "r");
        char line[512];
        while (std::fgets(line, sizeof line, output_)) {
            const char* at = std::strstr(line, " port ");
            if (at) {
                announcement_ = line;
                port_ = std::atoi(at + 6);
                break;
            }
        }
        // The rest of the log is drained on a thread, so that a chatty service never blocks on it.
        drainer_ = std::thread([this] {
            char rest[4096];
            while (std::fgets(rest, sizeof rest, output_)) {
            }
        });
    }

    ~ServiceProcess() {
        kill();
        // Closing the read end after the child is gone: it never blocks on a full pipe meanwhile.
        std::fclose(output_);
    }

    void kill() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
        if (drainer_.joinable()) drainer_.join();
    }

    // SIGTERM, then the exit status once it has ended by itself.
    int terminate() {
        ::kill(pid_, SIGTERM);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        if (drainer_.joinable()) drainer_.join();
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

    int port() const { return port_; }
    // The line it printed once it listened.
    const std::string& announcement() const { return announcement_; }

private:
    pid_t pid_ = -1;
    int port_ = 0;
    std::string announcement_;
    std::FILE* output_ = nullptr;
    std::thread drainer_;
};

struct ProgramRun {
    int status = -1;
    std::string output;  // standard output and standard error, as they came
};

// The real program run to its end with `arguments`.
inline ProgramRun runProgram(const std::vector<std::string>& arguments) {
    const std::string program = TINSELOR_SCORES_PROGRAM;
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    int out[2];
    if (::pipe(out) != 0) throw std::runtime_error("no pipe");
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        ::dup2(out[1], STDERR_FILENO);
        ::close(out[0]);
        ::close(out[1]);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(out[1]);
    ProgramRun run;
    char buffer[4096];
    ssize_t got = 0;
    while ((got = ::read(out[0], buffer, sizeof buffer)) > 0) run.output.append(buffer, static_cast<size_t>(got));
    ::close(out[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return run;
}

}  // namespace scores::test
