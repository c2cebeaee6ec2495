/*
 * Serves the score service over HTTP through libmicrohttpd. For each request, an Exchange is made
 * at the request line. It is filled in by answer, which checks limits on the first call and
 * answers on the second. finished then logs and counts the Exchange, and it is freed. A post
 * suspends its connection until the writer's callback resumes it; the next call to answer queues
 * "1" or a refusal. stop refuses new posts and waits for those in flight before the daemon ends.
 * The connection callbacks keep each client address as socket context for per-address limits.
 */
#include "score_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <microhttpd.h>
#include <netdb.h>
#include <strings.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "board_page.h"
#include "board_text.h"
#include "client_address.h"
#include "requests.h"

namespace scores {

// One request from its request line to its last byte sent.
struct Exchange {
    // The raw URI, query included, as the library reported it.
    std::string target;
    // Set when the request line arrives, so the time measured includes reading headers and waiting
    // for a commit.
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    std::string method;
    std::string address;
    // The label under which /metrics counts the answer; a 404 or an early refusal leaves it
    // "other".
    const char* kind = "other";
    // Stays 0 until an answer is queued; finished reads 0 as a request the library ended without
    // one.
    int status = 0;
    // Non-empty only for an answer given through refuse.
    std::string refusal;
    // Lets the first call to answer check limits only and the second one act.
    bool headersRead = false;
    // Set by answerPost and cleared when the resumed call reads `committed`, which the writer's
    // callback sets.
    bool waitingForCommit = false;
    bool committed = false;
};

namespace {

constexpr const char* kPlainText = "text/plain; charset=utf-8";
// The body of every answer that is not a success. The game counts anything but "1" as a failed
// post and an error status as no answer at all.
constexpr const char* kFailure = "-1";
// Each connection's memory: the request line and headers must fit in it, so a request over the
// limits is refused while it is read, never held whole.
constexpr size_t kConnectionMemory = 16 * 1024;
constexpr std::string_view kPlayPrefix = "/play";

// Monotonic, so a change of the wall clock does not shift the flood limit's windows.
int64_t steadyMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Wall-clock time, stored with each post.
int64_t unixSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// A request line can carry bytes that would forge or garble lines of the log.
std::string printable(std::string text) {
    // Control bytes, newline and DEL included, become "?", so "a\nb" logs as "a?b"; bytes from
    // 0x80 up are kept.
    for (char& c : text) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    }
    return text;
}

// An address of any other family leaves `spelled` empty. When canonicalAddress has nothing, the
// inet_ntop spelling is kept.
std::string addressOf(const sockaddr* address) {
    char spelled[INET6_ADDRSTRLEN] = {};
    if (address->sa_family == AF_INET) {
        inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(address)->sin_addr, spelled, sizeof spelled);
    } else if (address->sa_family == AF_INET6) {
        inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr, spelled, sizeof spelled);
    }
    return canonicalAddress(spelled).value_or(spelled);
}

const char* terminationName(int termination) {
    switch (termination) {
        case MHD_REQUEST_TERMINATED_COMPLETED_OK: return "completed";
        case MHD_REQUEST_TERMINATED_TIMEOUT_REACHED: return "timeout";
        case MHD_REQUEST_TERMINATED_DAEMON_SHUTDOWN: return "shutdown";
        case MHD_REQUEST_TERMINATED_CLIENT_ABORT: return "client_gone";
        case MHD_REQUEST_TERMINATED_READ_ERROR: return "read_error";
        // Every other termination code falls here.
        default: return "malformed_or_over_limits";
    }
}

using Headers = std::vector<std::pair<const char*, std::string>>;

// The response is released once queued, because libmicrohttpd keeps its own reference; `status` is
// recorded even if queueing fails.
MHD_Result queue(MHD_Connection* connection, Exchange& exchange, int status, MHD_Response* response,
                 const Headers& headers) {
    for (const auto& [name, value] : headers) MHD_add_response_header(response, name, value.c_str());
    exchange.status = status;
    const MHD_Result queued = MHD_queue_response(connection, static_cast<unsigned>(status), response);
    MHD_destroy_response(response);
    return queued;
}

MHD_Result queueText(MHD_Connection* connection, Exchange& exchange, int status, const std::string& body,
                     const char* contentType, Headers headers = {}) {
    // The body is copied because it may be a temporary that is gone when this function returns.
    MHD_Response* response =
        MHD_create_response_from_buffer(body.size(), const_cast<char*>(body.data()), MHD_RESPMEM_MUST_COPY);
    headers.emplace_back(MHD_HTTP_HEADER_CONTENT_TYPE, contentType);
    return queue(connection, exchange, status, response, headers);
}

// A refusal: an error status, the failure body, and why, for the log and /metrics.
MHD_Result refuse(MHD_Connection* connection, Exchange& exchange, int status, std::string reason,
                  Headers headers = {}) {
    exchange.refusal = std::move(reason);
    return queueText(connection, exchange, status, kFailure, kPlainText, std::move(headers));
}

// What a refusal is counted as in /metrics: a few fixed words, whatever the request said.
const char* refusalKind(int status) {
    switch (status) {
        case 400: return "invalid_request";
        case 405: return "method";
        case 413: return "body";
        case 414: return "target_too_long";
        case 429: return "flood_limit";
        case 431: return "header_limits";
        case 503: return "unavailable";
        default: return "other";
    }
}

struct HeaderSurvey {
    int lines = 0;
    size_t bytes = 0;
    std::string forwardedFor;
    bool forwarded = false;
    bool announcesBody = false;
};

MHD_Result surveyHeader(void* cls, MHD_ValueKind, const char* key, const char* value) {
    auto& survey = *static_cast<HeaderSurvey*>(cls);
    const std::string_view name = key ? key : "";
    const std::string_view text = value ? value : "";
    ++survey.lines;
    // The 4 counts ": " and the line's CRLF: "Host: a.b" is 4 + 3 + 4 = 11 bytes.
    survey.bytes += name.size() + text.size() + 4;
    const auto is = [&name](std::string_view wanted) {
        return name.size() == wanted.size() && strncasecmp(name.data(), wanted.data(), wanted.size()) == 0;
    };
    // Every X-Forwarded-For line counts, in order, as if they were one list.
    if (is("X-Forwarded-For")) {
        // Lines "a" and "b, c" join as "a,b, c".
        survey.forwardedFor += (survey.forwarded ? "," : "") + std::string(text);
        survey.forwarded = true;
    }
    // A Content-Length of "0" announces no body; any Transfer-Encoding is taken to announce one.
    if (is("Transfer-Encoding") || (is("Content-Length") && text != "0")) survey.announcesBody = true;
    // MHD_YES goes on to the next header line.
    return MHD_YES;
}

}  // namespace

// libmicrohttpd's C callbacks, each handing over to the server.
struct ServerCallbacks {
    // Called with the URI before any header is read; the pointer returned becomes the request's
    // *context.
    static void* requestLine(void* cls, const char* uri, MHD_Connection*) {
        (void)cls;
        auto* exchange = new Exchange;
        exchange->target = uri ? uri : "";
        return exchange;
    }

    static MHD_Result request(void* cls, MHD_Connection* connection, const char*, const char* method, const char*,
                              const char*, size_t* uploadSize, void** context) {
        auto& server = *static_cast<ScoreServer*>(cls);
        // A fallback Exchange, for when no request-line call has set one.
        if (!*context) *context = new Exchange;
        auto& exchange = *static_cast<Exchange*>(*context);
        // An answer is queued at the first call, before any body is read; a body that still
        // arrives is dropped.
        if (*uploadSize != 0) {
            *uploadSize = 0;
            return MHD_YES;
        }
        return static_cast<MHD_Result>(server.answer(connection, method ? method : "", exchange));
    }

    // Runs once per request, however it ended; clearing *context keeps a later call from freeing
    // the Exchange again.
    static void completed(void* cls, MHD_Connection*, void** context, MHD_RequestTerminationCode termination) {
        auto* exchange = static_cast<Exchange*>(*context);
        if (!exchange) return;
        static_cast<ScoreServer*>(cls)->finished(*exchange, termination);
        delete exchange;
        *context = nullptr;
    }

    // Runs before a connection is taken, so an address over its limit is turned away without any
    // request being read.
    static MHD_Result accept(void* cls, const sockaddr* address, socklen_t) {
        auto& server = *static_cast<ScoreServer*>(cls);
        if (server.connections_.mayOpen(addressOf(address))) return MHD_YES;
        server.metrics_.refused("connections_per_address");
        return MHD_NO;
    }

    // On start the client address is kept as the socket context, which answer reads back; on the
    // close notification it is counted off and freed.
    static void connection(void* cls, MHD_Connection* connection, void** context,
                           MHD_ConnectionNotificationCode code) {
        auto& server = *static_cast<ScoreServer*>(cls);
        if (code == MHD_CONNECTION_NOTIFY_STARTED) {
            const MHD_ConnectionInfo* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
            auto* address = new std::string(info ? addressOf(info->client_addr) : "");
            server.connections_.opened(*address);
            *context = address;
        } else if (auto* address = static_cast<std::string*>(*context)) {
            server.connections_.closed(*address);
            delete address;
            *context = nullptr;
        }
    }
};

// With no log file named, the log writes to the given stream without owning it; otherwise it keeps
// a bounded file of its own.
ScoreServer::ScoreServer(const ServiceOptions& options, std::FILE* log)
    : options_(options),
      log_(options.logFile.empty() ? RequestLog(log) : RequestLog(options.logFile, options.logLimitBytes)),
      playFolder_(options.playDir),
      connections_(options.connectionsPerAddress, options.trustedProxies),
      floodLimit_(options.postsPerMinute) {}

ScoreServer::~ScoreServer() { stop(); }

namespace {

// The listening socket is made here rather than by the library: a port in use must be an
// error that is seen (no SO_REUSEPORT, which would let a second service share the port
// silently), and a burst of players may wait in a full-length queue.
int listenOn(const std::string& address, int port, std::string& error) {
    // AI_NUMERICHOST does no name lookup, so a host name fails with the message below; only the
    // first address found is used.
    addrinfo hints{};
    hints.ai_flags = AI_PASSIVE | AI_NUMERICHOST | AI_NUMERICSERV;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(address.c_str(), std::to_string(port).c_str(), &hints, &found) != 0 || !found) {
        error = "cannot listen on " + address + ": not an IPv4 or IPv6 address";
        return -1;
    }
    const int sock = ::socket(found->ai_family, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    const int yes = 1;
    // SO_REUSEADDR lets a restart bind again while old connections linger, but it does not share a
    // port with a live listener.
    const bool listening = sock >= 0 && ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes) == 0 &&
                           ::bind(sock, found->ai_addr, found->ai_addrlen) == 0 && ::listen(sock, SOMAXCONN) == 0;
    freeaddrinfo(found);
    if (!listening) {
        error = "cannot listen on " + address + " port " + std::to_string(port);
        if (sock >= 0) ::close(sock);
        return -1;
    }
    return sock;
}

// Gives the port actually bound, which is how a caller learns the port the kernel chose when 0 was
// asked for.
int portOf(int sock) {
    sockaddr_storage bound{};
    socklen_t length = sizeof bound;
    ::getsockname(sock, reinterpret_cast<sockaddr*>(&bound), &length);
    return ntohs(bound.ss_family == AF_INET6 ? reinterpret_cast<sockaddr_in6*>(&bound)->sin6_port
                                             : reinterpret_cast<sockaddr_in*>(&bound)->sin_port);
}

// As many connections as the open-file limit leaves room for, past the files the service
// itself keeps open.
unsigned connectionLimit() {
    rlimit files{};
    if (::getrlimit(RLIMIT_NOFILE, &files) != 0 || files.rlim_cur == RLIM_INFINITY) return 4096;
    // A limit of 1024 open files gives 960 connections and a limit of 100 gives 64; no limit or an
    // unreadable one gives 4096, and the cap is 1,000,000.
    return static_cast<unsigned>(files.rlim_cur > 128 ? std::min<rlim_t>(files.rlim_cur - 64, 1'000'000) : 64);
}

}  // namespace

// Opens the log, the database, the socket and the daemon, in that order. It returns the bound
// port, or -1 with `error` said.
int ScoreServer::open(std::string& error) {
    if (!options_.logFile.empty() && !log_.ok()) {
        error = "cannot write the log " + options_.logFile;
        return -1;
    }
    database_ = ScoreDatabase::open(options_.db, error);
    if (!database_) return -1;

    listener_ = listenOn(options_.bind, options_.port, error);
    if (listener_ < 0) return -1;
    // A thread count of 0 means one per hardware thread, at least 1; a pool size of 0 keeps the
    // library's single internal thread.
    const unsigned threads =
        options_.threads > 0 ? static_cast<unsigned>(options_.threads) : std::max(1u, std::thread::hardware_concurrency());
    // MHD_ALLOW_SUSPEND_RESUME is what lets answerPost set a connection aside while its post is
    // committed.
    daemon_ = MHD_start_daemon(
        MHD_USE_EPOLL_INTERNAL_THREAD | MHD_ALLOW_SUSPEND_RESUME, 0, &ServerCallbacks::accept, this,
        &ServerCallbacks::request, this, MHD_OPTION_LISTEN_SOCKET, listener_, MHD_OPTION_THREAD_POOL_SIZE,
        threads > 1 ? threads : 0u, MHD_OPTION_CONNECTION_LIMIT, connectionLimit(), MHD_OPTION_CONNECTION_TIMEOUT,
        static_cast<unsigned>(options_.idleSeconds), MHD_OPTION_CONNECTION_MEMORY_LIMIT, kConnectionMemory,
        MHD_OPTION_URI_LOG_CALLBACK, &ServerCallbacks::requestLine, this, MHD_OPTION_NOTIFY_COMPLETED,
        &ServerCallbacks::completed, this, MHD_OPTION_NOTIFY_CONNECTION, &ServerCallbacks::connection, this,
        MHD_OPTION_END);
    // The listener is closed here, but the database already opened stays with the server.
    if (!daemon_) {
        ::close(listener_);
        listener_ = -1;
        error = "cannot start serving on " + options_.bind;
        return -1;
    }
    return portOf(listener_);
}

// Blocks until stop has finished; false when the server was never opened.
bool ScoreServer::run() {
    std::unique_lock<std::mutex> hold(state_);
    if (!daemon_ && !stopped_) return false;
    changed_.wait(hold, [this] { return stopped_; });
    return true;
}

void ScoreServer::stop() {
    {
        std::unique_lock<std::mutex> hold(state_);
        // A second or concurrent stop returns at once; setting stopping_ under the lock makes
        // answerPost refuse new posts from here on.
        if (!daemon_ || stopping_) return;
        stopping_ = true;
    }
    // Stops accepting and hands back the listening socket, which is then the caller's to close.
    const int listener = MHD_quiesce_daemon(daemon_);
    {
        std::unique_lock<std::mutex> hold(state_);
        // Waits for every post in flight to be committed and resumed, so no writer callback
        // touches a connection once MHD_stop_daemon has ended it.
        changed_.wait(hold, [this] { return postsInFlight_ == 0; });
    }
    MHD_stop_daemon(daemon_);
    if (listener >= 0) ::close(listener);
    std::lock_guard<std::mutex> hold(state_);
    daemon_ = nullptr;
    stopped_ = true;
    changed_.notify_all();
}

// Already false once stop has begun.
bool ScoreServer::running() const {
    std::lock_guard<std::mutex> hold(state_);
    return daemon_ && !stopping_;
}

void ScoreServer::note(std::string_view line) { log_.write(std::chrono::system_clock::now(), line); }

// Called once after the headers, once when the request is complete, and, for a post, once more
// after the commit resumes the connection.
int ScoreServer::answer(MHD_Connection* connection, std::string_view method, Exchange& exchange) {
    if (exchange.waitingForCommit) {
        exchange.waitingForCommit = false;
        // A post the writer could not confirm is answered 503 with "-1", which the game counts as
        // a failed post.
        if (!exchange.committed) return refuse(connection, exchange, 503, "the post could not be stored");
        return queueText(connection, exchange, 200, "1", kPlainText);
    }
    exchange.method = method;
    HeaderSurvey survey;
    MHD_get_connection_values(connection, MHD_HEADER_KIND, &surveyHeader, &survey);
    const auto* socket = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_SOCKET_CONTEXT);
    const std::string peer = socket && socket->socket_context ? *static_cast<std::string*>(socket->socket_context) : "";
    // Forwarded addresses are used only when trusting them is turned on; otherwise the peer
    // address alone is passed.
    exchange.address = clientAddress(peer, survey.forwarded && options_.trustForwardedFor ? &survey.forwardedFor : nullptr,
                                     options_.trustedProxies);

    // These refusals come at the first call, before any body is read.
    if (method != "GET" && method != "HEAD") {
        return refuse(connection, exchange, 405, "only GET and HEAD are answered", {{"Allow", "GET, HEAD"}});
    }
    // No request of ours has a body: one is refused from its announced length, unread.
    if (survey.announcesBody) return refuse(connection, exchange, 413, "a request with a body");
    if (survey.lines > kMostHeaderLines || survey.bytes > kMostHeaderBytes) {
        return refuse(connection, exchange, 431, "too many header lines or bytes");
    }
    if (exchange.target.size() > kLongestTarget) return refuse(connection, exchange, 414, "the URL is too long");
    // The answer waits for the library's second call, once the whole request is in: an answer
    // queued before that is taken for an early refusal and closes the connection.
    if (!exchange.headersRead) {
        exchange.headersRead = true;
        return MHD_YES;
    }

    // Splits at the first "?": "/games.php?action=checkver&game=Tinselor" gives the path
    // "/games.php" and the rest as the query.
    const std::string_view target = exchange.target;
    const size_t mark = target.find('?');
    const std::string_view path = target.substr(0, mark);
    const std::string_view query = mark == std::string_view::npos ? std::string_view{} : target.substr(mark + 1);

    // Health, metrics and the play files are matched before readRequest, which would call these
    // paths NotFound.
    if (path == "/healthz") return answerHealth(connection, exchange);
    if (path == "/metrics") {
        exchange.kind = "metrics";
        return queueText(connection, exchange, 200,
                         metrics_.render(database_->postsCommitted(), database_->walBytes()),
                         "text/plain; version=0.0.4; charset=utf-8");
    }
    // An exact "/play" is redirected to "/play/"; files are served only under the slash.
    if (path == kPlayPrefix) {
        exchange.kind = "play";
        return queueText(connection, exchange, 301, "", kPlainText, {{"Location", "/play/"}});
    }
    if (path.starts_with(std::string(kPlayPrefix) + "/")) {
        // Only "/play" is cut off, so "/play/index.html" is looked up as "/index.html".
        return answerPlayFile(connection, path.substr(kPlayPrefix.size()), exchange);
    }

    const Request asked = readRequest(path, query);
    if (const auto* post = std::get_if<ScorePost>(&asked)) {
        exchange.kind = "post";
        // HEAD asks what a GET would answer without its effects: it never stores a post.
        if (method == "HEAD") return refuse(connection, exchange, 405, "a post is a GET", {{"Allow", "GET"}});
        return answerPost(connection, *post, exchange);
    }
    if (const auto* board = std::get_if<BoardQuery>(&asked)) {
        exchange.kind = "board";
        // On PostgreSQL this may come from boards kept in memory; see ScoreDatabase::top.
        const auto rows = database_->top(board->board, board->limit, board->bestPerName);
        if (!rows) return refuse(connection, exchange, 503, "the database cannot be read");
        return queueText(connection, exchange, 200, inGameBoardText(*rows), kPlainText);
    }
    if (const auto* page = std::get_if<PageQuery>(&asked)) {
        exchange.kind = "page";
        std::vector<PageBoard> boards;
        // Every board in kBoards is read, and one that cannot be read fails the whole page.
        for (Board b : kBoards) {
            auto rows = database_->top(b, page->limit, page->bestPerName);
            if (!rows) return refuse(connection, exchange, 503, "the database cannot be read");
            boards.push_back({b, std::move(*rows)});
        }
        return queueText(connection, exchange, 200, boardPage(boards), "text/html; charset=utf-8");
    }
    if (std::holds_alternative<VersionQuery>(asked)) {
        exchange.kind = "version";
        return queueText(connection, exchange, 200, options_.gameVersion, kPlainText);
    }
    if (std::holds_alternative<NotFound>(asked)) {
        // Not counted as a refusal: `refusal` stays empty.
        return queueText(connection, exchange, 404, kFailure, kPlainText);
    }
    // Refusal is the only alternative left.
    return refuse(connection, exchange, 400, std::get<Refusal>(asked).reason);
}

// Checks the flood limit first, then counts the post in flight under the same lock that stop
// checks, so stop cannot miss a post that has begun.
int ScoreServer::answerPost(MHD_Connection* connection, const ScorePost& post, Exchange& exchange) {
    if (!floodLimit_.allow(exchange.address, steadyMs())) {
        return refuse(connection, exchange, 429, "too many posts from this address; wait a minute");
    }
    {
        std::lock_guard<std::mutex> hold(state_);
        if (stopping_) return refuse(connection, exchange, 503, "the service is stopping");
        ++postsInFlight_;
    }
    // The connection is set aside until the commit is on disk, so that its thread goes on
    // serving the others meanwhile; the writer hands it back.
    exchange.waitingForCommit = true;
    // Suspended before the post is handed over, so a commit that finishes at once resumes a
    // connection that is already suspended.
    MHD_suspend_connection(connection);
    // Runs on the writer's thread: it records the outcome and resumes the connection, and the
    // library then calls answer again, which reads `committed`.
    database_->post({post.board, post.name, post.score, unixSeconds()}, [this, connection, &exchange](bool committed) {
        exchange.committed = committed;
        MHD_resume_connection(connection);
        std::lock_guard<std::mutex> hold(state_);
        --postsInFlight_;
        changed_.notify_all();
    });
    // Nothing is queued yet; the answer comes on the resumed call.
    return MHD_YES;
}

int ScoreServer::answerPlayFile(MHD_Connection* connection, std::string_view path, Exchange& exchange) {
    exchange.kind = "play";
    // Once a response is made from the file it owns the descriptor; every path that makes none
    // closes it here.
    auto file = playFolder_.open(path);
    if (!file) return queueText(connection, exchange, 404, kFailure, kPlainText);
    // The browser build runs threads on shared memory, which browsers allow only to a page
    // isolated from other origins.
    Headers headers = {
        {"Cross-Origin-Opener-Policy", "same-origin"},
        {"Cross-Origin-Embedder-Policy", "require-corp"},
        // Asked again each time, answered "not modified" while unchanged: a new build is seen
        // at once, an old one costs no download.
        {MHD_HTTP_HEADER_CACHE_CONTROL, "no-cache"},
        {MHD_HTTP_HEADER_ETAG, file->etag},
        {MHD_HTTP_HEADER_LAST_MODIFIED, file->lastModified},
        {"X-Content-Type-Options", "nosniff"},
    };
    const char* known = MHD_lookup_connection_value(connection, MHD_HEADER_KIND, MHD_HTTP_HEADER_IF_NONE_MATCH);
    // The ETag is compared as exact text, so a list of tags or a weak tag never matches and the
    // whole file is sent.
    if (known && file->etag == known) {
        ::close(file->fd);
        // An empty body for 304, with the same headers as a full answer.
        MHD_Response* response = MHD_create_response_from_buffer(0, nullptr, MHD_RESPMEM_PERSISTENT);
        return queue(connection, exchange, 304, response, headers);
    }
    headers.emplace_back(MHD_HTTP_HEADER_CONTENT_TYPE, file->contentType);
    // libmicrohttpd closes the descriptor when it is done with the response.
    MHD_Response* response = MHD_create_response_from_fd64(file->size, file->fd);
    if (!response) {
        ::close(file->fd);
        return refuse(connection, exchange, 503, "cannot send the file");
    }
    return queue(connection, exchange, 200, response, headers);
}

int ScoreServer::answerHealth(MHD_Connection* connection, Exchange& exchange) {
    exchange.kind = "health";
    // Reads the database every time; see ScoreDatabase::healthy.
    if (!database_->healthy()) return refuse(connection, exchange, 503, "the database cannot be read");
    return queueText(connection, exchange, 200, "ok\n", kPlainText);
}

void ScoreServer::finished(Exchange& exchange, int termination) {
    // Measured from the request line, so it includes any wait for a commit.
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - exchange.start).count();
    std::string line = printable(exchange.address.empty() ? "-" : exchange.address) + " " +
                       printable(exchange.method.empty() ? "-" : exchange.method) + " " + printable(exchange.target);
    // A status of 0 means no answer was ever queued.
    if (exchange.status == 0) {
        // The library refused or dropped it before it reached us: over a limit, malformed, too
        // slow, or its client went away.
        const std::string why = std::string("closed_") + terminationName(termination);
        metrics_.refused(why);
        log_.write(std::chrono::system_clock::now(), line + " - " + why);
        return;
    }
    metrics_.answered(exchange.kind, exchange.status, seconds);
    // A refusal is counted both as an answer with its status and, under a fixed kind, as a
    // refusal.
    if (!exchange.refusal.empty()) metrics_.refused(refusalKind(exchange.status));
    line += " " + std::to_string(exchange.status);
    // Only the fixed refusal reasons are logged here, never text taken from the request.
    if (!exchange.refusal.empty()) line += " refused: " + exchange.refusal;
    log_.write(std::chrono::system_clock::now(), line);
}

}  // namespace scores
