#include "score_server.h"

#include <httplib.h>
#include <sys/socket.h>

#include <chrono>
#include <mutex>

#include "board_page.h"
#include "board_text.h"
#include "requests.h"

namespace scores {
namespace {

constexpr const char* kPlainText = "text/plain; charset=utf-8";
// The body of every answer that is not a success. The game counts anything but "1" as a failed
// post and an error status as no answer at all.
constexpr const char* kFailure = "-1";

int64_t steadyMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

int64_t unixSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void fail(httplib::Response& response, int status) {
    response.status = status;
    response.set_content(kFailure, kPlainText);
}

std::mutex logLock;

// A request line can carry bytes that would forge or garble lines of the log.
std::string printable(std::string text) {
    for (char& c : text) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    }
    return text;
}

}  // namespace

ScoreServer::ScoreServer(const ServiceOptions& options, std::FILE* log)
    : options_(options), log_(log), http_(std::make_unique<httplib::Server>()), floodLimit_(options.postsPerMinute) {}

ScoreServer::~ScoreServer() = default;

int ScoreServer::open(std::string& error) {
    database_ = ScoreDatabase::open(options_.db, error);
    if (!database_) return -1;

    const size_t threads = static_cast<size_t>(options_.threads);
    http_->new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    // The library's default would also set SO_REUSEPORT, letting a second service take the
    // same port silently; a port in use must be an error that is seen.
    http_->set_socket_options([this](int sock) {
        const int yes = 1;
        ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        listener_ = sock;
    });
    // No request of ours has a body: one is refused from its announced length, unread. The
    // library reads no body for a GET at all, so a GET announcing one is refused here.
    http_->set_payload_max_length(0);
    // Answers are a few bytes: waiting to fill a packet would add the peer's delayed ACK, some
    // 40 ms, to each of them.
    http_->set_tcp_nodelay(true);
    // A kept-alive connection holds one of the threads while it idles: long enough for a
    // browser's next request, short enough that idle connections cannot starve the others.
    http_->set_keep_alive_timeout(2);
    http_->set_keep_alive_max_count(100);
    http_->set_pre_routing_handler([](const httplib::Request& request, httplib::Response& response) {
        const bool announcesBody =
            request.has_header("Transfer-Encoding") ||
            (request.has_header("Content-Length") && request.get_header_value("Content-Length") != "0");
        if (!announcesBody) return httplib::Server::HandlerResponse::Unhandled;
        fail(response, 413);
        return httplib::Server::HandlerResponse::Handled;
    });
    http_->Get(".*",
               [this](const httplib::Request& request, httplib::Response& response) { answer(request, response); });
    http_->set_logger(
        [this](const httplib::Request& request, const httplib::Response& response) { logLine(request, response); });

    int port = options_.port;
    const bool bound =
        port == 0 ? (port = http_->bind_to_any_port(options_.bind)) > 0 : http_->bind_to_port(options_.bind, port);
    if (!bound) {
        error = "cannot listen on " + options_.bind + " port " + std::to_string(options_.port);
        return -1;
    }
    // The library listens with a queue of 5 connections waiting to be accepted; a burst of
    // players beyond that would see their connections dropped and retried a second later.
    // Listening again on the same socket only lengthens the queue.
    if (listener_ >= 0) ::listen(listener_, SOMAXCONN);
    return port;
}

bool ScoreServer::run() { return http_->listen_after_bind(); }

void ScoreServer::stop() { http_->stop(); }

bool ScoreServer::running() const { return http_->is_running(); }

void ScoreServer::answer(const httplib::Request& request, httplib::Response& response) {
    const std::string& target = request.target;
    const size_t mark = target.find('?');
    const std::string_view path = std::string_view(target).substr(0, mark);
    const std::string_view query =
        mark == std::string::npos ? std::string_view{} : std::string_view(target).substr(mark + 1);
    const Request asked = readRequest(path, query);

    if (const auto* post = std::get_if<ScorePost>(&asked)) {
        answerPost(*post, clientAddress(request), response);
    } else if (const auto* board = std::get_if<BoardQuery>(&asked)) {
        const auto rows = database_->top(board->board, board->limit, board->bestPerName);
        if (!rows) return fail(response, 503);
        response.set_content(inGameBoardText(*rows), kPlainText);
    } else if (const auto* page = std::get_if<PageQuery>(&asked)) {
        std::vector<PageBoard> boards;
        for (Board b : kBoards) {
            auto rows = database_->top(b, page->limit, page->bestPerName);
            if (!rows) return fail(response, 503);
            boards.push_back({b, std::move(*rows)});
        }
        response.set_content(boardPage(boards), "text/html; charset=utf-8");
    } else if (std::holds_alternative<VersionQuery>(asked)) {
        response.set_content(options_.gameVersion, kPlainText);
    } else if (std::holds_alternative<NotFound>(asked)) {
        fail(response, 404);
    } else {
        response.set_header("X-Refused", std::get<Refusal>(asked).reason);
        fail(response, 400);
    }
}

void ScoreServer::answerPost(const ScorePost& post, const std::string& address, httplib::Response& response) {
    if (!floodLimit_.allow(address, steadyMs())) {
        response.set_header("X-Refused", "too many posts from this address; wait a minute");
        return fail(response, 429);
    }
    const bool stored = database_->post({post.board, post.name, post.score, unixSeconds()}).get();
    if (!stored) return fail(response, 503);
    response.set_content("1", kPlainText);
}

std::string ScoreServer::clientAddress(const httplib::Request& request) const {
    if (!options_.trustForwardedFor || !request.has_header("X-Forwarded-For")) return request.remote_addr;
    // The proxy appends the address it saw to whatever the client sent, so only the last entry
    // is the proxy's own word.
    const std::string forwarded = request.get_header_value("X-Forwarded-For");
    std::string last = forwarded.substr(forwarded.rfind(',') + 1);
    const size_t first = last.find_first_not_of(' ');
    return first == std::string::npos ? request.remote_addr
                                      : last.substr(first, last.find_last_not_of(' ') - first + 1);
}

void ScoreServer::logLine(const httplib::Request& request, const httplib::Response& response) {
    const auto refused = response.get_header_value("X-Refused");
    std::lock_guard<std::mutex> hold(logLock);
    std::fprintf(log_, "%s %s %s %d%s%s\n", printable(clientAddress(request)).c_str(),
                 printable(request.method).c_str(), printable(request.target).c_str(), response.status,
                 refused.empty() ? "" : " refused: ", refused.c_str());
    std::fflush(log_);
}

}  // namespace scores
