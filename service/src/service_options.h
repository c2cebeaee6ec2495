#pragma once
#include <optional>
#include <string>
#include <vector>

namespace scores {

struct ServiceOptions {
    int port = 0;
    std::string db;
    std::string bind = "127.0.0.1";
    std::string gameVersion = "1.22";
    int postsPerMinute = 20;
    bool trustForwardedFor = false;
    // The proxies whose X-Forwarded-For is believed, as given (checked to be addresses).
    std::vector<std::string> trustedProxies;
    // Threads that serve connections, each with its own event loop; 0: one per core.
    int threads = 0;
    // Connections one address may hold open at once; 0: no limit. Trusted proxies have none.
    int connectionsPerAddress = 32;
    // Seconds a connection may stay silent, idle or in the middle of a request.
    int idleSeconds = 15;
    // The folder served under /play; empty: none.
    std::string playDir;
    // The request log's file, started anew (the old one kept as FILE.1) once it passes
    // logLimitBytes; empty: standard output, unbounded.
    std::string logFile;
    long long logLimitBytes = 1 << 20;
    bool help = false;
};

extern const char* const kUsage;

// nullopt, with `error` said, for anything it cannot take; `--help` needs nothing else.
std::optional<ServiceOptions> parseOptions(const std::vector<std::string>& arguments, std::string& error);

}  // namespace scores
