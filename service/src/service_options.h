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
    int threads = 32;
    bool help = false;
};

extern const char* const kUsage;

// nullopt, with `error` said, for anything it cannot take; `--help` needs nothing else.
std::optional<ServiceOptions> parseOptions(const std::vector<std::string>& arguments, std::string& error);

}  // namespace scores
