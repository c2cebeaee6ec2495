// Load on the score service over loopback, each figure beside its anchor measured in the same
// run: the service with its default settings (event loops, one per core; 32 connections per
// address), driven by raw kept-alive HTTP/1.1 clients, each bound to a loopback address of its
// own (127.0.x.y) as distinct players would be.
//
//  1. Starvation: 256 idle connections and 64 kept-alive readers reading back to back, while a
//     new client connects every 20 ms and reads a board. Goal: median 10 ms or less, none over 1 s.
//  2. Reads at 64 kept-alive clients, service and nginx serving the same body as a static file
//     (anchor), interleaved twice. Goal: the service's p99 at most 2x nginx's. Skipped cleanly,
//     said so, where nginx is not installed.
//  3. Posts at 1 and at 8 posters back to back, each beside the disk's own sync time measured in
//     the database's folder with as many writers (a 4 KiB write and fdatasync, as a commit of the
//     write-ahead log does), both rewriting a page and appending one. Goal: post p99 within 2x
//     the sync p99.
//
// Phases 2 and 3 run again on PostgreSQL, on a throwaway cluster that syncs its log, where its
// server programs are installed.
//
// Usage: service_load_bench [--seconds S]   (a phase, 0.5 to 30; default 3)
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "score_server.h"
#include "support/temp_dir.h"
#include "throwaway_postgres.h"

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); }

std::string loadAverage() {
    std::ifstream in("/proc/loadavg");
    std::string one, five, fifteen;
    in >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

struct Spread {
    size_t count = 0;
    double p50 = 0, p99 = 0, max = 0;
};

Spread spreadOf(std::vector<double> times) {
    Spread s;
    if (times.empty()) return s;
    std::sort(times.begin(), times.end());
    const auto at = [&](double fraction) {
        return times[std::min(times.size() - 1, static_cast<size_t>(fraction * static_cast<double>(times.size())))];
    };
    return {times.size(), at(0.50), at(0.99), times.back()};
}

std::string describe(const Spread& s) {
    char text[128];
    std::snprintf(text, sizeof text, "n %6zu  p50 %7.2f ms  p99 %7.2f ms  max %7.2f ms", s.count, s.p50, s.p99, s.max);
    return text;
}

// The loopback address 127.<group>.<n / 250>.<n % 250 + 1>: every client its own.
std::string loopbackAddress(int group, int n) {
    return "127." + std::to_string(group) + "." + std::to_string(n / 250) + "." + std::to_string(n % 250 + 1);
}

// One client connection speaking just enough HTTP/1.1: GET with keep-alive, an answer read by
// its Content-Length.
class Connection {
public:
    Connection(int port, const std::string& from) {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in source{};
        source.sin_family = AF_INET;
        inet_pton(AF_INET, from.c_str(), &source.sin_addr);
        sockaddr_in server{};
        server.sin_family = AF_INET;
        server.sin_port = htons(static_cast<uint16_t>(port));
        server.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        const int yes = 1;
        ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
        timeval wait{5, 0};
        ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
        if (::bind(fd_, reinterpret_cast<sockaddr*>(&source), sizeof source) != 0 ||
            ::connect(fd_, reinterpret_cast<sockaddr*>(&server), sizeof server) != 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }
    ~Connection() {
        if (fd_ >= 0) ::close(fd_);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    bool open() const { return fd_ >= 0; }

    // The answer's body when it came with status 200; nullopt otherwise or when the connection failed.
    std::optional<std::string> get(const std::string& target) {
        if (fd_ < 0) return std::nullopt;
        const std::string request = "GET " + target + " HTTP/1.1\r\nHost: bench\r\n\r\n";
        if (::send(fd_, request.data(), request.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(request.size())) {
            return std::nullopt;
        }
        size_t headEnd = std::string::npos;
        while ((headEnd = buffer_.find("\r\n\r\n")) == std::string::npos) {
            if (!receive()) return std::nullopt;
        }
        const std::string head = buffer_.substr(0, headEnd);
        std::string lower = head;
        std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
        const size_t length = lower.find("content-length:");
        const size_t bodySize = length == std::string::npos ? 0 : std::strtoul(head.c_str() + length + 15, nullptr, 10);
        while (buffer_.size() < headEnd + 4 + bodySize) {
            if (!receive()) return std::nullopt;
        }
        std::string body = buffer_.substr(headEnd + 4, bodySize);
        buffer_.erase(0, headEnd + 4 + bodySize);
        if (head.compare(0, 12, "HTTP/1.1 200") != 0) return std::nullopt;
        return body;
    }

private:
    bool receive() {
        char chunk[8192];
        const ssize_t got = ::recv(fd_, chunk, sizeof chunk, 0);
        if (got <= 0) return false;
        buffer_.append(chunk, static_cast<size_t>(got));
        return true;
    }

    int fd_ = -1;
    std::string buffer_;
};

const std::string kBoard = "/hiscore/hiscore.php?gameID=tinselore&action=getTop&limit=10&viewmode=ingame&dupes=false";

struct Timed {
    std::vector<double> ms;
    int64_t failures = 0;

    void add(const Timed& more) {
        ms.insert(ms.end(), more.ms.begin(), more.ms.end());
        failures += more.failures;
    }
};

// `clients` threads, each on its own kept-alive connection from its own address, send `target(i)`
// back to back until `seconds` pass; `good` says whether a body is the right answer.
Timed hammer(int port, int group, int clients, double seconds, const std::function<std::string(int, int)>& target,
             const std::function<bool(const std::string&)>& good) {
    std::vector<Timed> perClient(static_cast<size_t>(clients));
    std::vector<std::thread> threads;
    const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    for (int c = 0; c < clients; ++c) {
        threads.emplace_back([&, c] {
            Timed& mine = perClient[static_cast<size_t>(c)];
            auto connection = std::make_unique<Connection>(port, loopbackAddress(group, c));
            for (int i = 0; Clock::now() < end; ++i) {
                const auto sent = Clock::now();
                const auto body = connection->get(target(c, i));
                if (body && good(*body)) {
                    mine.ms.push_back(msSince(sent));
                } else {
                    ++mine.failures;
                    connection = std::make_unique<Connection>(port, loopbackAddress(group, c));
                }
            }
        });
    }
    for (auto& thread : threads) thread.join();
    Timed all;
    for (const Timed& t : perClient) all.add(t);
    return all;
}

Timed readers(int port, int clients, double seconds) {
    return hammer(
        port, 2, clients, seconds, [](int, int) { return kBoard; },
        [](const std::string& body) { return !body.empty(); });
}

// A new client every 20 ms, each on a fresh connection from a fresh address: connect, read, close.
Timed newClients(int port, double seconds) {
    Timed timed;
    const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    for (int n = 0; Clock::now() < end; ++n) {
        const auto start = Clock::now();
        Connection connection(port, loopbackAddress(3, n));
        const auto body = connection.get(kBoard);
        if (body && !body->empty()) {
            timed.ms.push_back(msSince(start));
        } else {
            ++timed.failures;
        }
        std::this_thread::sleep_until(start + std::chrono::milliseconds(20));
    }
    return timed;
}

// The disk's own sync, as a commit to the write-ahead log makes it: `writers` threads, each
// writing 4 KiB into its own file in `folder` and syncing it, back to back.
//
// Rewriting pages a file already has syncs only data; a log that grows, as a database's does, also
// syncs the file's new size, which costs a journal commit on most filesystems. Both are anchors: on
// some virtual disks the first is far cheaper than any commit a database can make.
enum class SyncedWrite { Rewrite, Append };

Timed diskSyncs(const std::filesystem::path& folder, int writers, double seconds, SyncedWrite kind) {
    std::vector<Timed> perWriter(static_cast<size_t>(writers));
    std::vector<std::thread> threads;
    const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    for (int w = 0; w < writers; ++w) {
        threads.emplace_back([&, w] {
            const auto path = folder / ("sync-anchor-" + std::to_string(w));
            const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
            std::vector<char> page(4096, 'x');
            for (int i = 0; fd >= 0 && Clock::now() < end; ++i) {
                const auto start = Clock::now();
                const off_t offset = static_cast<off_t>(kind == SyncedWrite::Rewrite ? i % 256 : i) * 4096;
                const bool synced = ::pwrite(fd, page.data(), page.size(), offset) == 4096 && ::fdatasync(fd) == 0;
                if (synced) {
                    perWriter[static_cast<size_t>(w)].ms.push_back(msSince(start));
                } else {
                    ++perWriter[static_cast<size_t>(w)].failures;
                }
            }
            if (fd >= 0) ::close(fd);
            std::filesystem::remove(path);
        });
    }
    for (auto& thread : threads) thread.join();
    Timed all;
    for (const Timed& t : perWriter) all.add(t);
    return all;
}

Timed posters(int port, int clients, double seconds, int round) {
    return hammer(
        port, 4, clients, seconds,
        [round](int c, int i) {
            return "/hiscore/hiscore.php?action=addNew&gameID=tinselore&userID=r" + std::to_string(round) + "c" +
                   std::to_string(c) + "n" + std::to_string(i) + "&score=" + std::to_string(1 + i % 3000);
        },
        [](const std::string& body) { return body == "1"; });
}

void line(const char* what, const Timed& timed) {
    std::printf("  %-44s %s  failed %lld\n", what, describe(spreadOf(timed.ms)).c_str(),
                static_cast<long long>(timed.failures));
}

// Idle connections: opened, never a byte sent.
std::vector<std::unique_ptr<Connection>> idleConnections(int port, int count) {
    std::vector<std::unique_ptr<Connection>> idle;
    // Four from each address, well inside the service's default of 32 per address.
    for (int i = 0; i < count; ++i) idle.push_back(std::make_unique<Connection>(port, loopbackAddress(1, i / 4)));
    return idle;
}

std::optional<std::string> findNginx() {
    for (const char* candidate : {"/usr/sbin/nginx", "/usr/local/sbin/nginx", "/usr/bin/nginx"}) {
        if (::access(candidate, X_OK) == 0) return candidate;
    }
    return std::nullopt;
}

int freePort() {
    const int sock = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(sock, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(sock);
    return ntohs(address.sin_port);
}

// nginx serving `body` as a static file for any path, one worker per core, on a free port; its
// process id and port, or nullopt when it is not installed or did not start.
std::optional<std::pair<pid_t, int>> startNginx(const std::filesystem::path& folder, const std::string& body) {
    const auto nginx = findNginx();
    if (!nginx) return std::nullopt;
    const int port = freePort();
    std::filesystem::create_directories(folder / "nginx");
    std::ofstream(folder / "nginx" / "board.txt") << body;
    const std::string root = (folder / "nginx").string();
    std::ofstream(folder / "nginx" / "nginx.conf")
        << "daemon off;\nuser root;\nworker_processes auto;\npid " << root << "/nginx.pid;\nerror_log " << root
        << "/error.log;\nevents { worker_connections 4096; }\nhttp {\n access_log off;\n keepalive_requests 1000000;\n"
        << " client_body_temp_path " << root << "/body;\n proxy_temp_path " << root << "/proxy;\n"
        << " fastcgi_temp_path " << root << "/fastcgi;\n uwsgi_temp_path " << root << "/uwsgi;\n"
        << " scgi_temp_path " << root << "/scgi;\n server {\n  listen 127.0.0.1:" << port << ";\n  location / {\n"
        << "   root " << root << ";\n   default_type \"text/plain; charset=utf-8\";\n   try_files /board.txt =404;\n"
        << "  }\n }\n}\n";
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::execl(nginx->c_str(), nginx->c_str(), "-c", (root + "/nginx.conf").c_str(), "-p", root.c_str(), nullptr);
        ::_exit(127);
    }
    for (int i = 0; i < 100; ++i) {
        Connection probe(port, "127.0.0.1");
        if (probe.get(kBoard) == body) return std::make_pair(pid, port);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ::kill(pid, SIGTERM);
    ::waitpid(pid, nullptr, 0);
    return std::nullopt;
}

// The real service on a free loopback port with its default settings, on the store at `db`.
class BenchService {
public:
    explicit BenchService(const std::string& db) {
        scores::ServiceOptions options;
        options.db = db;
        options.postsPerMinute = 0;
        server_ = std::make_unique<scores::ScoreServer>(options, log_);
        std::string error;
        port_ = server_->open(error);
        if (port_ < 0) throw std::runtime_error(error);
        serving_ = std::thread([this] { server_->run(); });
        // A board with some depth first, so that reads are not of an empty table.
        posters(port_, 8, 0.5, 0);
    }
    ~BenchService() {
        server_->stop();
        if (serving_.joinable()) serving_.join();
        std::fclose(log_);
    }
    BenchService(const BenchService&) = delete;
    BenchService& operator=(const BenchService&) = delete;

    int port() const { return port_; }

private:
    std::FILE* log_ = std::fopen("/dev/null", "w");
    std::unique_ptr<scores::ScoreServer> server_;
    int port_ = -1;
    std::thread serving_;
};

void starvation(int port, double seconds) {
    std::printf("1. a new client's read, with 256 idle connections and 64 kept-alive readers\n");
    auto idle = idleConnections(port, 256);
    const auto opened = std::count_if(idle.begin(), idle.end(), [](const auto& c) { return c->open(); });
    Timed fresh;
    std::thread background([&] { fresh = newClients(port, seconds); });
    const Timed busy = readers(port, 64, seconds);
    background.join();
    std::printf("  idle connections open: %ld of 256\n", static_cast<long>(opened));
    line("new client: connect, read, close", fresh);
    line("the 64 kept-alive readers meanwhile", busy);
}

// `nginxPort` 0: no anchor.
void keptAliveReads(int port, int nginxPort, double seconds) {
    Timed service, anchor;
    for (int round = 0; round < 2; ++round) {
        service.add(readers(port, 64, seconds / 2));
        if (nginxPort) anchor.add(readers(nginxPort, 64, seconds / 2));
    }
    line("tinselor-scores", service);
    if (!nginxPort) return;
    line("nginx, static file (anchor)", anchor);
    std::printf("  p99 ratio service/nginx: %.2f (goal: 2 or less)\n",
                spreadOf(service.ms).p99 / std::max(1e-9, spreadOf(anchor.ms).p99));
}

void postsBesideSyncs(int port, const std::filesystem::path& folder, double seconds) {
    for (const int clients : {1, 8}) {
        const char* plural = clients > 1 ? "s" : "";
        const Timed rewrites = diskSyncs(folder, clients, seconds, SyncedWrite::Rewrite);
        const Timed appends = diskSyncs(folder, clients, seconds, SyncedWrite::Append);
        const Timed posts = posters(port, clients, seconds, clients);
        char what[64];
        std::snprintf(what, sizeof what, "disk sync, rewrite, %d writer%s (anchor)", clients, plural);
        line(what, rewrites);
        std::snprintf(what, sizeof what, "disk sync, append, %d writer%s (anchor)", clients, plural);
        line(what, appends);
        std::snprintf(what, sizeof what, "posts, %d poster%s", clients, plural);
        line(what, posts);
        const double postP99 = spreadOf(posts.ms).p99;
        std::printf("  p99 ratio posts/sync at %d: %.2f against rewrites, %.2f against appends (goal: 2 or less)\n",
                    clients, postP99 / std::max(1e-9, spreadOf(rewrites.ms).p99),
                    postP99 / std::max(1e-9, spreadOf(appends.ms).p99));
    }
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = 3;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--seconds") == 0) seconds = std::clamp(std::atof(argv[i + 1]), 0.5, 30.0);
    }
    ::signal(SIGPIPE, SIG_IGN);
    tinselor::testing::TempDir folder;
    std::printf("loopback, %.1f s a phase, %u cores, load average %s\n", seconds, std::thread::hardware_concurrency(),
                loadAverage().c_str());
    try {
        const BenchService sqlite(folder.file("scores.db").string());
        starvation(sqlite.port(), seconds);

        const std::string body = Connection(sqlite.port(), "127.0.0.1").get(kBoard).value_or("");
        const auto nginx = startNginx(folder.path(), body);
        std::printf("2. reads at 64 kept-alive clients, beside nginx serving the same %zu bytes statically\n",
                    body.size());
        if (!nginx) std::printf("  nginx is not installed or did not start: its anchor is skipped\n");
        std::printf("  SQLite:\n");
        keptAliveReads(sqlite.port(), nginx ? nginx->second : 0, seconds);
        std::printf("3. posts back to back, beside the disk's own sync (4 KiB write + fdatasync) in the "
                    "database's folder\n  SQLite:\n");
        postsBesideSyncs(sqlite.port(), folder.path(), seconds);

        // The same on PostgreSQL, its server syncing its log as a host's does.
        std::optional<scores::test::ThrowawayPostgres> cluster;
        try {
            cluster.emplace(scores::test::ThrowawayPostgres::Durability::SyncedToDisk);
        } catch (const std::exception& error) {
            std::printf("PostgreSQL: no throwaway cluster (%s): skipped\n", error.what());
        }
        if (cluster) {
            const BenchService postgres(cluster->newDatabase("bench"));
            std::printf("2. PostgreSQL, reads at 64 kept-alive clients:\n");
            keptAliveReads(postgres.port(), nginx ? nginx->second : 0, seconds);
            std::printf("3. PostgreSQL, posts back to back:\n");
            postsBesideSyncs(postgres.port(), folder.path(), seconds);
        }
        if (nginx) {
            ::kill(nginx->first, SIGTERM);
            ::waitpid(nginx->first, nullptr, 0);
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "service_load_bench: %s\n", error.what());
        return 1;
    }
    std::printf("load average at the end %s\n", loadAverage().c_str());
    return 0;
}
