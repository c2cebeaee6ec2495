/*
 * Turns the command line into ServiceOptions and holds the usage text. Arguments are read as name
 * and value pairs. Two tables map each numeric and text option to the ServiceOptions field it
 * fills, and numeric values have their ranges checked on the way. --help and --forwarded-for take
 * no value, and --trusted-proxy is added to a list once it is checked to be an address. The
 * required options, and the pairing of --forwarded-for with a trusted proxy, are checked only
 * after every argument has been read.
 */
#include "service_options.h"

#include <charconv>

#include "client_address.h"

namespace scores {

const char* const kUsage =
    "Usage: tinselor-scores --port N --db FILE [--bind ADDRESS] [--game-version TEXT]\n"
    "                       [--posts-per-minute N] [--forwarded-for --trusted-proxy ADDRESS...]\n"
    "                       [--threads N] [--connections-per-address N] [--idle-seconds N]\n"
    "                       [--play-dir DIR] [--log FILE [--log-limit BYTES]]\n"
    "\n"
    "Keeps Tinselor's online score boards and answers the game's requests:\n"
    "  /hiscore/hiscore.php?action=addNew&gameID=B&userID=NAME&score=N  stores a score, answers 1\n"
    "  /hiscore/hiscore.php?action=getTop&gameID=B&limit=L&viewmode=ingame&dupes=false\n"
    "                                      a board as the game reads it (B: tinselore easy, tinselori hard)\n"
    "  /games.php?action=checkver&game=Tinselor   the game's current version\n"
    "  /  (or any other viewmode)                 both boards as a web page\n"
    "  /play/...                                  the game for browsers, from --play-dir\n"
    "  /healthz                                   ok when the database answers\n"
    "  /metrics                                   counters for Prometheus\n"
    "\n"
    "  --port N              TCP port to listen on (required)\n"
    "  --db FILE             SQLite database file, created when missing (required); or a\n"
    "                        postgresql://USER@HOST/DATABASE URL that several services share\n"
    "  --bind ADDRESS        address to listen on (default 127.0.0.1). A public address (0.0.0.0,\n"
    "                        ::) needs a TLS-terminating proxy in front: this service speaks plain\n"
    "                        HTTP, and /metrics is for the host alone\n"
    "  --game-version TEXT   what the version check answers (default 1.22)\n"
    "  --posts-per-minute N  posts one address may make in any minute (default 20; 0: no limit)\n"
    "  --forwarded-for       take the player's address from the X-Forwarded-For header, believed\n"
    "                        only from the proxies named by --trusted-proxy\n"
    "  --trusted-proxy ADDRESS\n"
    "                        a proxy in front of this service (repeat for several)\n"
    "  --threads N           threads serving connections (default: one per core)\n"
    "  --connections-per-address N\n"
    "                        connections one address may hold open (default 32; 0: no limit;\n"
    "                        trusted proxies have none)\n"
    "  --idle-seconds N      a connection silent this long is closed (default 15)\n"
    "  --play-dir DIR        the folder served under /play (default: web beside the program)\n"
    "  --log FILE            the request log, instead of standard output; once it passes\n"
    "  --log-limit BYTES     (default 1048576) it is moved to FILE.1 and started anew\n"
    "  --help                this text\n"
    "\n"
    "One line per request goes to the log, with its time. SIGTERM or SIGINT stops it cleanly;\n"
    "every post answered 1 is on disk before its answer is sent.\n";

namespace {

// Accepts only text that is a whole number, every character of it, within lowest and highest
// inclusive. "8080x" stops early and is refused, and "70000" for a 0 to 65535 range is refused
// too. from_chars takes no leading plus sign or spaces.
std::optional<long long> wholeNumberIn(const std::string& text, long long lowest, long long highest) {
    long long value = 0;
    const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || stop != text.data() + text.size()) return std::nullopt;
    if (value < lowest || value > highest) return std::nullopt;
    return value;
}

// Each entry fills exactly one field: wide for a long long member, narrow for an int member. The
// other pointer is null, and the ranges given for narrow fields all fit in an int.
struct NumberOption {
    const char* name;
    long long lowest, highest;
    long long ServiceOptions::*wide;
    int ServiceOptions::*narrow;
};

// Bounds are inclusive. Port 0 is allowed, asking for any free port, while --idle-seconds must be
// at least 1.
const NumberOption kNumberOptions[] = {
    {"--port", 0, 65535, nullptr, &ServiceOptions::port},
    {"--posts-per-minute", 0, 1'000'000, nullptr, &ServiceOptions::postsPerMinute},
    {"--threads", 0, 256, nullptr, &ServiceOptions::threads},
    {"--connections-per-address", 0, 1'000'000, nullptr, &ServiceOptions::connectionsPerAddress},
    {"--idle-seconds", 1, 3600, nullptr, &ServiceOptions::idleSeconds},
    {"--log-limit", 4096, 1LL << 40, &ServiceOptions::logLimitBytes, nullptr},
};

// Text options are stored exactly as given, with no check of their content.
const std::pair<const char*, std::string ServiceOptions::*> kTextOptions[] = {
    {"--db", &ServiceOptions::db},
    {"--bind", &ServiceOptions::bind},
    {"--game-version", &ServiceOptions::gameVersion},
    {"--play-dir", &ServiceOptions::playDir},
    {"--log", &ServiceOptions::logFile},
};

}  // namespace

// A repeated number or text option keeps its last value, while --trusted-proxy adds to a list each
// time. The word after a name is always taken as its value, so "--db --port" sets db to "--port".
std::optional<ServiceOptions> parseOptions(const std::vector<std::string>& arguments, std::string& error) {
    ServiceOptions options;
    bool portGiven = false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& name = arguments[i];
        // --help returns at once and ignores the arguments after it, so it needs neither --port
        // nor --db. An argument before it that is unknown or out of range has already failed.
        if (name == "--help") {
            options.help = true;
            return options;
        }
        if (name == "--forwarded-for") {
            options.trustForwardedFor = true;
            continue;
        }
        const NumberOption* number = nullptr;
        // The option names in each table are distinct, so at most one candidate matches.
        for (const NumberOption& candidate : kNumberOptions) {
            if (name == candidate.name) number = &candidate;
        }
        std::string ServiceOptions::*text = nullptr;
        for (const auto& [candidate, field] : kTextOptions) {
            if (name == candidate) text = field;
        }
        if (!number && !text && name != "--trusted-proxy") {
            error = "unknown option " + name;
            return std::nullopt;
        }
        // A name with nothing after it fails here, before any value is read.
        if (i + 1 >= arguments.size()) {
            error = name + " needs a value";
            return std::nullopt;
        }
        const std::string& value = arguments[++i];
        if (text) {
            options.*text = value;
        } else if (number) {
            const auto parsed = wholeNumberIn(value, number->lowest, number->highest);
            if (!parsed) {
                error = name + " needs a whole number from " + std::to_string(number->lowest) + " to " +
                        std::to_string(number->highest) + ", not " + value;
                return std::nullopt;
            }
            // Exactly one of the two members is set for each entry, and the narrowing cast cannot
            // lose digits because the range was checked against int-sized bounds.
            if (number->wide) options.*(number->wide) = *parsed;
            if (number->narrow) options.*(number->narrow) = static_cast<int>(*parsed);
            // Kept apart from the port's value, because 0 is a valid --port and cannot show
            // whether the option was given.
            portGiven = portGiven || name == "--port";
        } else {
            // The address kept is the canonical form canonicalAddress returns, not the text as
            // typed.
            const auto address = canonicalAddress(value);
            if (!address) {
                error = "--trusted-proxy needs an IPv4 or IPv6 address, not " + value;
                return std::nullopt;
            }
            options.trustedProxies.push_back(*address);
        }
    }
    // "--db" followed by an empty value counts as missing.
    if (!portGiven || options.db.empty()) {
        error = "--port and --db are required";
        return std::nullopt;
    }
    if (options.trustForwardedFor && options.trustedProxies.empty()) {
        error = "--forwarded-for needs the proxy's address, --trusted-proxy ADDRESS: without it any client could "
                "claim any address";
        return std::nullopt;
    }
    return options;
}

}  // namespace scores
