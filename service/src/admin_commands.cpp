/*
 * The maintenance subcommands of tinselor-scores. runAdminCommand picks an action by the first
 * argument and returns nullopt when it names none of them, leaving the arguments to the caller.
 * readCommand takes --db and one subject for every command. backup works only on an SQLite file
 * through SqliteStore, while the other three open a ScoreStore for either kind of location and
 * share one error string, which the dispatcher prints. Statuses: 0 done, 1 store failure, 2 bad
 * arguments or a refused request, 3 nothing matched.
 */
#include "admin_commands.h"

#include <charconv>
#include <ctime>

#include "sqlite_store.h"
#include "store_location.h"

namespace scores {

// Printed after the error line whenever the arguments cannot be read.
const char* const kAdminUsage =
    "\n"
    "Maintenance, while the service runs:\n"
    "  tinselor-scores backup --db FILE OUT        a consistent copy of an SQLite database in OUT\n"
    "                                              (for PostgreSQL use pg_dump)\n"
    "  tinselor-scores list-scores --db DB NAME    every post of that player, with its id\n"
    "  tinselor-scores remove-name --db DB NAME    removes every post of that player\n"
    "  tinselor-scores remove-score --db DB ID     removes one post\n"
    "  DB is an SQLite file or a postgresql:// URL, as for the service. A NAME matches\n"
    "  whatever case it was posted in.\n";

namespace {

struct Command {
    std::string db;
    std::string subject;
};

// "--db DB SUBJECT" in either order.
std::optional<Command> readCommand(const std::vector<std::string>& arguments, std::string& error) {
    Command command;
    bool subjectGiven = false;
    // Starts at 1 because arguments[0] is the command name. A trailing "--db" has no value, so it
    // is taken as the subject, and a later --db replaces an earlier one; "list-scores Ann --db
    // x.db" gives subject Ann and db x.db.
    for (size_t i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == "--db" && i + 1 < arguments.size()) {
            command.db = arguments[++i];
        } else if (!subjectGiven) {
            command.subject = arguments[i];
            subjectGiven = true;
        } else {
            error = "too many arguments";
            return std::nullopt;
        }
    }
    // An explicitly empty "--db ''" is refused like a missing one.
    if (command.db.empty() || !subjectGiven) {
        error = "needs --db and one more argument";
        return std::nullopt;
    }
    return command;
}

// Always UTC, whatever the machine's zone: 0 gives 1970-01-01T00:00:00Z.
std::string dateOf(int64_t unixSeconds) {
    const std::time_t time = static_cast<std::time_t>(unixSeconds);
    std::tm parts{};
    gmtime_r(&time, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
    return text;
}

int backup(const Command& command, std::FILE* out, std::FILE* err) {
    if (isPostgresLocation(command.db)) {
        std::fprintf(err, "tinselor-scores: backup copies an SQLite file; for PostgreSQL use pg_dump\n");
        return 2;
    }
    std::string error;
    auto store = SqliteStore::open(command.db, error);
    if (!store || !store->backupTo(command.subject, error)) {
        std::fprintf(err, "tinselor-scores: cannot back up %s: %s\n", command.db.c_str(), error.c_str());
        return 1;
    }
    std::fprintf(out, "tinselor-scores: %s backed up to %s\n", command.db.c_str(), command.subject.c_str());
    return 0;
}

int listScores(ScoreStore& store, const Command& command, std::FILE* out, std::string& error) {
    const auto posts = store.postsOf(command.subject, error);
    if (!posts) return 1;
    for (const PostRecord& post : *posts) {
        // Tab-separated, id first, which is the value remove-score takes.
        std::fprintf(out, "%lld\t%s\t%d\t%s\t%s\n", static_cast<long long>(post.id),
                     std::string(boardId(post.board)).c_str(), post.score, dateOf(post.postedAtSeconds).c_str(),
                     post.name.c_str());
    }
    return 0;
}

int removeName(ScoreStore& store, const Command& command, std::FILE* out, std::string& error) {
    const auto removed = store.removePlayer(command.subject, error);
    if (!removed) return 1;
    std::fprintf(out, "tinselor-scores: removed %lld posts of %s\n", static_cast<long long>(*removed),
                 command.subject.c_str());
    // Nothing removed is most likely a mistyped name: a script should notice.
    return *removed > 0 ? 0 : 3;
}

int removeScore(ScoreStore& store, const Command& command, std::FILE* out, std::string& error) {
    int64_t id = 0;
    // from_chars accepts a leading minus but no plus sign or leading spaces, and the end check
    // refuses trailing text such as "12a".
    const auto [end, failed] =
        std::from_chars(command.subject.data(), command.subject.data() + command.subject.size(), id);
    if (failed != std::errc{} || end != command.subject.data() + command.subject.size()) {
        error = "the id is not a whole number: " + command.subject;
        return 2;
    }
    const auto removed = store.removePost(id, error);
    if (!removed) return 1;
    // A false result from removePost means no post had that id; it is still reported on out, with
    // status 3.
    std::fprintf(out, "tinselor-scores: %s post %lld\n", *removed ? "removed" : "there is no",
                 static_cast<long long>(id));
    return *removed ? 0 : 3;
}

}  // namespace

std::optional<int> runAdminCommand(const std::vector<std::string>& arguments, std::FILE* out, std::FILE* err) {
    using Action = int (*)(ScoreStore&, const Command&, std::FILE*, std::string&);
    const std::string name = arguments.empty() ? "" : arguments[0];
    // backup has no entry because it takes no ScoreStore; a null action with the name "backup" is
    // what selects it below.
    Action action = name == "list-scores"    ? listScores
                    : name == "remove-name"  ? removeName
                    : name == "remove-score" ? removeScore
                                             : nullptr;
    // Not an admin command: nothing is printed.
    if (!action && name != "backup") return std::nullopt;

    std::string error;
    const auto command = readCommand(arguments, error);
    if (!command) {
        std::fprintf(err, "tinselor-scores %s: %s\n%s", name.c_str(), error.c_str(), kAdminUsage);
        return 2;
    }
    if (!action) return backup(*command, out, err);
    auto store = ScoreStore::open(command->db, error);
    // When the store cannot be opened, status is 1 and open's message is in error.
    const int status = store ? action(*store, *command, out, error) : 1;
    if (!error.empty()) {
        std::fprintf(err, "tinselor-scores %s: %s: %s\n", name.c_str(), maskedLocation(command->db).c_str(),
                     error.c_str());
    }
    return status;
}

}  // namespace scores
