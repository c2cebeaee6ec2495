#include "throwaway_postgres.h"

#include <fcntl.h>
#include <grp.h>
#include <libpq-fe.h>
#include <pwd.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <vector>

namespace scores::test {
namespace {

namespace fs = std::filesystem;

struct Identity {
    uid_t uid;
    gid_t gid;
};

// Who runs the server: ourselves, or "nobody" when we are root.
Identity serverIdentity() {
    if (::geteuid() != 0) return {::geteuid(), ::getegid()};
    const passwd* nobody = ::getpwnam("nobody");
    if (!nobody) throw std::runtime_error("running as root and there is no user 'nobody' to run PostgreSQL as");
    return {nobody->pw_uid, nobody->pw_gid};
}

// The newest installed server's programs, as Debian lays them out.
fs::path serverPrograms() {
    fs::path best;
    int bestVersion = -1;
    std::error_code failed;
    for (const auto& entry : fs::directory_iterator("/usr/lib/postgresql", failed)) {
        const int version = std::atoi(entry.path().filename().c_str());
        if (version > bestVersion && fs::exists(entry.path() / "bin" / "initdb")) {
            bestVersion = version;
            best = entry.path() / "bin";
        }
    }
    if (best.empty())
        throw std::runtime_error("PostgreSQL's server is not installed (tools/setup/install-deps installs it)");
    return best;
}

std::string textOf(const fs::path& log) {
    std::ifstream said(log);
    std::stringstream text;
    text << said.rdbuf();
    return text.str();
}

pid_t start(const Identity& as, const std::vector<std::string>& command, const fs::path& log) {
    std::vector<char*> argv;
    for (const std::string& part : command) argv.push_back(const_cast<char*>(part.c_str()));
    argv.push_back(nullptr);
    const pid_t child = ::fork();
    if (child != 0) return child;
    const int output = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    ::dup2(output, STDOUT_FILENO);
    ::dup2(output, STDERR_FILENO);
    if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(as.gid) != 0 || ::setuid(as.uid) != 0))
        ::_exit(126);
    ::execv(argv[0], argv.data());
    ::_exit(127);
}

void runToEnd(const Identity& as, const std::vector<std::string>& command, const fs::path& log) {
    int status = 0;
    ::waitpid(start(as, command, log), &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(command[0] + " failed: " + textOf(log));
}

void giveTo(const Identity& as, const fs::path& path) {
    if (::geteuid() == 0 && ::chown(path.c_str(), as.uid, as.gid) != 0)
        throw std::runtime_error("cannot hand " + path.string() + " to the server's user");
}

// The template cluster, made once per server version and user under a lock, so that test
// programs running side by side neither make it twice nor copy half of it.
fs::path templateCluster(const Identity& as, const fs::path& programs, const fs::path& log) {
    const std::string version = programs.parent_path().filename().string();
    const fs::path cluster =
        fs::temp_directory_path() / ("tinselor-postgres-template-" + version + "-" + std::to_string(as.uid));
    const std::string lockPath = cluster.string() + ".lock";
    const int lock = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lock < 0 || ::flock(lock, LOCK_EX) != 0) throw std::runtime_error("cannot lock " + lockPath);
    const fs::path making = cluster.string() + ".making";
    try {
        if (!fs::exists(cluster)) {
            fs::remove_all(making);
            fs::create_directory(making);
            giveTo(as, making);
            runToEnd(as,
                     {(programs / "initdb").string(), "-D", (making / "data").string(), "-A", "trust", "-U", "tinselor",
                      "-E", "UTF8", "--locale=C", "--no-sync"},
                     log);
            // Renamed whole once complete: a template that exists is a whole one.
            fs::rename(making, cluster);
        }
    } catch (...) {
        ::close(lock);
        throw;
    }
    ::close(lock);
    return cluster / "data";
}

}  // namespace

ThrowawayPostgres::ThrowawayPostgres(Durability durability) {
    const bool durable = durability == Durability::SyncedToDisk;
    const Identity as = serverIdentity();
    const fs::path programs = serverPrograms();
    const fs::path log = folder_.file("postgres.log");
    giveTo(as, folder_.path());
    const fs::path data = folder_.file("data");
    runToEnd(as, {"/bin/cp", "-a", templateCluster(as, programs, log).string(), data.string()}, log);
    server_ = start(as,
                    {(programs / "postgres").string(), "-D", data.string(), "-k", folder_.path().string(), "-c",
                     "listen_addresses=", "-c", "max_connections=300", "-c", "shared_buffers=32MB", "-c",
                     std::string("fsync=") + (durable ? "on" : "off")},
                    log);
    const std::string ping = "host=" + folder_.path().string() + " dbname=postgres user=tinselor";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (PQping(ping.c_str()) != PQPING_OK) {
        int status = 0;
        if (::waitpid(server_, &status, WNOHANG) == server_) {
            server_ = -1;
            throw std::runtime_error("PostgreSQL did not start: " + textOf(log));
        }
        if (std::chrono::steady_clock::now() > deadline)
            throw std::runtime_error("PostgreSQL did not answer in a minute");
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

ThrowawayPostgres::~ThrowawayPostgres() {
    if (server_ <= 0) return;
    // The cluster is thrown away: an immediate shutdown, with no last checkpoint to write, ends
    // the server and its own processes.
    ::kill(server_, SIGQUIT);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (::waitpid(server_, nullptr, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(server_, SIGKILL);
            ::waitpid(server_, nullptr, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

std::string ThrowawayPostgres::url(const std::string& database, const std::string& userPart) const {
    return "postgresql://" + userPart + "@/" + database + "?host=" + folder_.path().string();
}

std::string ThrowawayPostgres::serverLog() const { return textOf(folder_.file("postgres.log")); }

std::string ThrowawayPostgres::newDatabase(const std::string& name) {
    PGconn* admin = PQconnectdb(url("postgres").c_str());
    PGresult* created = PQexec(admin, ("CREATE DATABASE " + name).c_str());
    const bool ok = PQresultStatus(created) == PGRES_COMMAND_OK;
    const std::string error = PQerrorMessage(admin);
    PQclear(created);
    PQfinish(admin);
    if (!ok) throw std::runtime_error("cannot create the database " + name + ": " + error);
    return url(name);
}

}  // namespace scores::test
