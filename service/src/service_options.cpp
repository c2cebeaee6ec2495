#include "service_options.h"

#include <charconv>

namespace scores {

const char* const kUsage =
    "Usage: tinselor-scores --port N --db FILE [--bind ADDRESS] [--game-version TEXT]\n"
    "                       [--posts-per-minute N] [--forwarded-for] [--threads N]\n"
    "\n"
    "Keeps Tinselor's online score boards and answers the game's requests:\n"
    "  /hiscore/hiscore.php?action=addNew&gameID=B&userID=NAME&score=N  stores a score, answers 1\n"
    "  /hiscore/hiscore.php?action=getTop&gameID=B&limit=L&viewmode=ingame&dupes=false\n"
    "                                      a board as the game reads it (B: tinselore easy, tinselori hard)\n"
    "  /games.php?action=checkver&game=Tinselor   the game's current version\n"
    "  /  (or any other viewmode)                 both boards as a web page\n"
    "\n"
    "  --port N              TCP port to listen on (required)\n"
    "  --db FILE             SQLite database file, created when missing (required); or a\n"
    "                        postgresql://USER@HOST/DATABASE URL that several services share\n"
    "  --bind ADDRESS        address to listen on (default 127.0.0.1; 0.0.0.0 for every address)\n"
    "  --game-version TEXT   what the version check answers (default 1.22)\n"
    "  --posts-per-minute N  posts one address may make in any minute (default 20; 0: no limit)\n"
    "  --forwarded-for       take the player's address from the X-Forwarded-For header that the\n"
    "                        proxy in front of this service sets (only behind such a proxy)\n"
    "  --threads N           requests served at once (default 32)\n"
    "  --help                this text\n"
    "\n"
    "One line per request goes to standard output. SIGTERM or SIGINT stops it cleanly; every\n"
    "post answered 1 is on disk before its answer is sent.\n";

namespace {

std::optional<int> wholeNumberIn(const std::string& text, int lowest, int highest) {
    int value = 0;
    const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || stop != text.data() + text.size()) return std::nullopt;
    if (value < lowest || value > highest) return std::nullopt;
    return value;
}

}  // namespace

std::optional<ServiceOptions> parseOptions(const std::vector<std::string>& arguments, std::string& error) {
    ServiceOptions options;
    bool portGiven = false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& name = arguments[i];
        if (name == "--help") {
            options.help = true;
            return options;
        }
        if (name == "--forwarded-for") {
            options.trustForwardedFor = true;
            continue;
        }
        if (name != "--port" && name != "--db" && name != "--bind" && name != "--game-version" &&
            name != "--posts-per-minute" && name != "--threads") {
            error = "unknown option " + name;
            return std::nullopt;
        }
        if (i + 1 >= arguments.size()) {
            error = name + " needs a value";
            return std::nullopt;
        }
        const std::string& value = arguments[++i];
        std::optional<int> number;
        if (name == "--port") {
            number = wholeNumberIn(value, 0, 65535);
            options.port = number.value_or(0);
            portGiven = true;
        } else if (name == "--posts-per-minute") {
            number = wholeNumberIn(value, 0, 1'000'000);
            options.postsPerMinute = number.value_or(0);
        } else if (name == "--threads") {
            number = wholeNumberIn(value, 1, 1024);
            options.threads = number.value_or(1);
        } else {
            number = 0;
            (name == "--db" ? options.db : name == "--bind" ? options.bind : options.gameVersion) = value;
        }
        if (!number) {
            error = name + " needs a whole number in its range, not " + value;
            return std::nullopt;
        }
    }
    if (!portGiven || options.db.empty()) {
        error = "--port and --db are required";
        return std::nullopt;
    }
    return options;
}

}  // namespace scores
