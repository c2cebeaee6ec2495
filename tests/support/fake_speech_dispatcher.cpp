/*
 * A background thread accepts one client at a time on the Unix socket, splits what it sends into
 * CRLF-ended lines and answers each through answer. After SPEAK, answer gathers lines until a lone
 * "." and then queues the text under a new message id. The client socket, the queue of ids
 * awaiting an end, and the recorded lines, messages and settings are all shared under lock_, so
 * calls from the test thread such as finishCurrent and cancels can read or change them while serve
 * runs. The destructor cuts both sockets so that the blocked accept and read return, then joins
 * the thread.
 */
#include "support/fake_speech_dispatcher.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstring>
#include <stdexcept>

namespace tinselor::testing {
namespace {

// Each of the three lines starts with the code: the first two add "-" and then the message id or
// the client id, and the last adds a space and the word; event(702, 41, 1, "END") gives
// "702-41\r\n702-1\r\n702 END\r\n".
std::string event(int code, int messageId, int clientId, const std::string& what) {
    const std::string c = std::to_string(code);
    return c + "-" + std::to_string(messageId) + "\r\n" + c + "-" + std::to_string(clientId) + "\r\n" + c + " " + what +
           "\r\n";
}

// Commands are read without regard to case: libspeechd sends "speak", others "SPEAK".
bool startsWithCommand(const std::string& line, const std::string& command) {
    // A shorter line cannot start with the command, and an empty command matches every line, which
    // is how hangFrom("") hangs on the first line received.
    if (line.size() < command.size()) return false;
    for (size_t i = 0; i < command.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(line[i])) != std::toupper(static_cast<unsigned char>(command[i])))
            return false;
    return true;
}

}  // namespace

// The path must leave room for the terminating null in sun_path, hence the >= test; the thread
// starts only after listener_ is listening, because serve accepts on it at once.
FakeSpeechDispatcher::FakeSpeechDispatcher(std::string socketPath) : socketPath_(std::move(socketPath)) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (socketPath_.size() >= sizeof address.sun_path) throw std::runtime_error("socket path too long");
    std::strcpy(address.sun_path, socketPath_.c_str());
    listener_ = socket(AF_UNIX, SOCK_STREAM, 0);
    if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener_, 4) != 0)
        throw std::runtime_error("cannot listen on " + socketPath_);
    thread_ = std::thread([this] { serve(); });
}

// Shutting the listener down makes accept in serve fail so its loop ends, and shutting the client
// down, under the lock because serve sets client_, ends the read in converse; only then can join
// return.
FakeSpeechDispatcher::~FakeSpeechDispatcher() {
    shutdown(listener_, SHUT_RDWR);
    {
        std::lock_guard guard(lock_);
        if (client_ >= 0) shutdown(client_, SHUT_RDWR);
    }
    thread_.join();
    close(listener_);
    unlink(socketPath_.c_str());
}

std::vector<std::string> FakeSpeechDispatcher::messages() const {
    std::lock_guard guard(lock_);
    return messages_;
}

std::vector<std::string> FakeSpeechDispatcher::settings() const {
    std::lock_guard guard(lock_);
    return settings_;
}

// Polls every 5 ms, up to 2000 times (about ten seconds), looking only at the last message;
// Charge's destructor adds the elapsed time to awaitedNs_ on either return, so a timeout counts
// too.
bool FakeSpeechDispatcher::awaitLastMessage(const std::string& text) const {
    const auto start = std::chrono::steady_clock::now();
    struct Charge {
        const std::chrono::steady_clock::time_point start;
        std::atomic<int64_t>& total;
        ~Charge() {
            total += std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start).count();
        }
    } charge{start, awaitedNs_};
    for (int tries = 0; tries < 2000; ++tries) {
        {
            std::lock_guard guard(lock_);
            // The lock is held only for the check and not during the sleep, so serve can record
            // new messages in between.
            if (!messages_.empty() && messages_.back() == text) return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

int FakeSpeechDispatcher::cancels() const {
    std::lock_guard guard(lock_);
    return cancels_;
}

// Ends the oldest queued id; throws when nothing is queued or no client is connected, and sends
// under the lock so its event never interleaves with a reply from converse.
void FakeSpeechDispatcher::finishCurrent() {
    std::lock_guard guard(lock_);
    if (pending_.empty() || client_ < 0) throw std::logic_error("no message is being spoken");
    send(client_, event(702, pending_.front(), clientId_, "END"));
    pending_.pop_front();
}

// Unlike the destructor it neither joins nor closes: serve returns after its accept fails, and the
// client's read returns nothing more.
void FakeSpeechDispatcher::die() {
    shutdown(listener_, SHUT_RDWR);
    std::lock_guard guard(lock_);
    if (client_ >= 0) shutdown(client_, SHUT_RDWR);
}

void FakeSpeechDispatcher::hangFrom(std::string command) {
    std::lock_guard guard(lock_);
    hangFrom_ = std::move(command);
}

std::vector<std::string> FakeSpeechDispatcher::lines() const {
    std::lock_guard guard(lock_);
    return lines_;
}

// Each connection gets the next clientId_, the first being 1, and an emptied queue, so ids from an
// earlier connection are never ended or cancelled; client_ is reset and the socket closed under
// the lock so finishCurrent and die never use a closed descriptor.
void FakeSpeechDispatcher::serve() {
    for (;;) {
        const int client = accept(listener_, nullptr, nullptr);
        if (client < 0) return;
        {
            std::lock_guard guard(lock_);
            client_ = client;
            ++clientId_;
            pending_.clear();
        }
        converse(client);
        std::lock_guard guard(lock_);
        client_ = -1;
        close(client);
    }
}

// A line split across reads waits for its CRLF, and several lines in one read are handled in turn.
// Once hung_ is set, lines are still read but dropped unrecorded, keeping the connection open and
// silent. The hang check is skipped during SPEAK data, so spoken text that begins with the command
// does not hang; the line it hangs on is recorded but never answered.
void FakeSpeechDispatcher::converse(int client) {
    std::string received;
    char buffer[512];
    for (;;) {
        const ssize_t count = read(client, buffer, sizeof buffer);
        if (count <= 0) return;
        received.append(buffer, static_cast<size_t>(count));
        for (size_t end; (end = received.find("\r\n")) != std::string::npos;) {
            const std::string line = received.substr(0, end);
            received.erase(0, end + 2);
            std::lock_guard guard(lock_);
            if (hung_) continue;
            lines_.push_back(line);
            if (!receivingText_ && hangFrom_ && startsWithCommand(line, *hangFrom_)) {
                hung_ = true;
                continue;
            }
            send(client, answer(line, client));
        }
    }
}

// Runs under lock_. In data mode each line but "." is appended to text_, joined by newlines, with
// the leading dot of a ".." line removed, and no reply is sent. The "." line stores the text and
// takes the next id from lastMessageId_, which starts at 40 so the first message is 41.
std::string FakeSpeechDispatcher::answer(const std::string& line, int client) {
    if (receivingText_) {
        if (line != ".") {
            text_ += (text_.empty() ? "" : "\n") + (line.starts_with("..") ? line.substr(1) : line);
            return "";
        }
        receivingText_ = false;
        messages_.push_back(std::move(text_));
        text_.clear();
        pending_.push_back(++lastMessageId_);
        return "225-" + std::to_string(lastMessageId_) + "\r\n225 OK MESSAGE QUEUED\r\n";
    }
    if (line == "SPEAK" || line == "speak") {
        receivingText_ = true;
        return "230 OK RECEIVING DATA\r\n";
    }
    if (line == "HISTORY GET CLIENT_ID") return "245-" + std::to_string(clientId_) + "\r\n245 OK CLIENT ID SENT\r\n";
    // Only the front of the queue, the message being spoken, gets a 703 CANCELLED event; the rest
    // are dropped with no event.
    if (line == "CANCEL SELF") {
        ++cancels_;
        std::string reply = "213 OK CANCELED\r\n";
        if (!pending_.empty()) reply += event(703, pending_.front(), clientId_, "CANCELLED");
        pending_.clear();
        return reply;
    }
    // SET lines are recorded and then fall through to the 200 OK reply.
    if (line.starts_with("SET ")) settings_.push_back(line);
    if (line == "QUIT") {
        // Shutting the reading side makes converse's next read return 0 once this reply is sent,
        // ending the conversation.
        shutdown(client, SHUT_RD);
        return "231 HAPPY HACKING\r\n";
    }
    return "200 OK\r\n";
}

// send may write only part of the text, so it loops until all is sent; an empty reply sends
// nothing, and an error or 0 stops it silently.
void FakeSpeechDispatcher::send(int client, const std::string& text) {
    for (size_t sent = 0; sent < text.size();) {
        // A client that hung up must not take the test binary down with SIGPIPE.
        const ssize_t count = ::send(client, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
        if (count <= 0) return;
        sent += static_cast<size_t>(count);
    }
}

}  // namespace tinselor::testing
