#pragma once
#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace tinselor::testing {

// Just enough of a speech-dispatcher server, on a Unix socket, for libspeechd to talk to: it
// accepts every setting, numbers each message, and reports a message's end only when the test says
// it was heard (left alone, it never ends a message). Cancelling reports the message being spoken
// as cancelled and drops the waiting ones silently, as the real server may. It can also hang, as a
// daemon stuck on its sound output does: from a given command on it reads and answers nothing.
class FakeSpeechDispatcher {
public:
    explicit FakeSpeechDispatcher(std::string socketPath);
    ~FakeSpeechDispatcher();
    FakeSpeechDispatcher(const FakeSpeechDispatcher&) = delete;
    FakeSpeechDispatcher& operator=(const FakeSpeechDispatcher&) = delete;

    // For SPEECHD_ADDRESS.
    std::string address() const { return "unix_socket:" + socketPath_; }

    // Every text received, in order.
    std::vector<std::string> messages() const;
    // Texts reach the server a moment after they are spoken, from the voice's own thread: true
    // once `text` is the last one received, false if it is not after a generous while.
    bool awaitLastMessage(const std::string& text) const;
    // How long awaitLastMessage has waited in all: a test timing the voice's calls leaves it out.
    std::chrono::nanoseconds awaited() const { return std::chrono::nanoseconds(awaitedNs_.load()); }
    int cancels() const;
    // Every SET command received, such as "SET SELF RATE 20", in order.
    std::vector<std::string> settings() const;
    // Tells the client that the message being spoken has ended.
    void finishCurrent();
    // The server goes away mid-message, as when the daemon is killed: the connection is cut and
    // nobody listens any more.
    void die();
    // From the first line that starts with `command` on, nothing more is answered, though the
    // connection stays open: "" hangs at once (a daemon that accepts and never speaks), "SPEAK"
    // after the handshake, "CANCEL" at the first cancel.
    void hangFrom(std::string command);
    // Lines received, in order, up to and with the one it hung on.
    std::vector<std::string> lines() const;

private:
    void serve();
    void converse(int client);
    std::string answer(const std::string& line, int client);
    void send(int client, const std::string& text);

    std::string socketPath_;
    int listener_ = -1;
    mutable std::mutex lock_;
    mutable std::atomic<int64_t> awaitedNs_{0};
    int client_ = -1;
    int clientId_ = 0;
    int lastMessageId_ = 40;
    bool receivingText_ = false;
    std::string text_;
    std::vector<std::string> messages_;
    std::vector<std::string> settings_;
    std::vector<std::string> lines_;
    std::optional<std::string> hangFrom_;
    bool hung_ = false;
    std::deque<int> pending_;
    int cancels_ = 0;
    std::thread thread_;
};

}  // namespace tinselor::testing
