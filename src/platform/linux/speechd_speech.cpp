#include "platform/linux/speechd_speech.h"

#include <libspeechd.h>
#include <sys/socket.h>

#include <algorithm>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <map>
#include <mutex>

namespace tinselor {

// Texts are numbered by the game as it queues them ("tickets"); the daemon numbers the messages it
// takes. Speech is over once the last ticket was silenced, or was sent and its message reported
// done: messages are spoken in order and their numbers only grow.
struct SpeechdSpeech::Link {
    explicit Link(std::function<void()> wakeUp) : wake(std::move(wakeUp)) {}

    const std::function<void()> wake;
    mutable std::mutex lock;
    std::condition_variable settled;  // connected, or lost
    SPDConnection* spd = nullptr;     // set once connected; taken back before it is closed
    bool connected = false;
    bool lost = false;
    int64_t lastTicket = 0;
    int64_t silencedThrough = 0;
    int64_t sentTicket = 0;
    int64_t sentMessage = 0;
    int64_t doneMessage = 0;

    SPDConnection* connection() const {
        std::lock_guard hold(lock);
        return spd;
    }
    bool isLost() const {
        std::lock_guard hold(lock);
        return lost;
    }
    bool silenced(int64_t ticket) const {
        std::lock_guard hold(lock);
        return ticket <= silencedThrough;
    }
    void sent(int64_t ticket, int64_t message) {
        std::lock_guard hold(lock);
        sentTicket = std::max(sentTicket, ticket);
        sentMessage = std::max(sentMessage, message);
    }
    void messageDone(int64_t message) {
        {
            std::lock_guard hold(lock);
            doneMessage = std::max(doneMessage, message);
        }
        wake();
    }
    // A stalled call is stuck in a read of the socket: cutting it lets that call, and
    // libspeechd's own reader, return. The connection itself is closed by whoever holds it.
    void loseIt() {
        {
            std::lock_guard hold(lock);
            if (lost) return;
            lost = true;
            if (spd) ::shutdown(spd->socket, SHUT_RDWR);
        }
        settled.notify_all();
        wake();
    }
};

namespace {

// libspeechd's callbacks carry the client number and nothing of ours, so each voice is found by
// its connection's client number. An entry is removed, under the lock, before its voice goes.
std::mutex registryLock;
std::map<size_t, std::shared_ptr<SpeechdSpeech::Link>>& registry() {
    static std::map<size_t, std::shared_ptr<SpeechdSpeech::Link>> links;
    return links;
}

void messageDone(size_t messageId, size_t clientId, SPDNotificationType) {
    std::lock_guard lock(registryLock);
    const auto found = registry().find(clientId);
    if (found != registry().end()) found->second->messageDone(static_cast<int64_t>(messageId));
}

// libspeechd writes to its socket without MSG_NOSIGNAL, so a daemon that dies between two texts
// would end the game with SIGPIPE. Ignored, the write fails and the voice gives way to the next
// one instead. A handler someone else installed is left alone.
// The game is closing, and a daemon that answers at all lets go of a connection in milliseconds.
constexpr std::chrono::milliseconds kClosingGrace{200};

void surviveADaemonThatHangsUp() {
    struct sigaction current {};
    if (sigaction(SIGPIPE, nullptr, &current) == 0 && current.sa_handler == SIG_DFL) std::signal(SIGPIPE, SIG_IGN);
}

// Runs on the worker. False when no daemon could be reached, or the voice was closed meanwhile.
bool connect(const std::shared_ptr<SpeechdSpeech::Link>& link) {
    char* error = nullptr;
    SPDConnection* opened = spd_open2("tinselor", "main", nullptr, SPD_MODE_THREADED, nullptr, 1, &error);
    std::free(error);
    if (!opened) return false;
    // Given up on while it connected: libspeechd reads past a connection that broke under it, so
    // nothing more is asked of this one.
    if (link->isLost()) {
        spd_close(opened);
        return false;
    }
    const int clientId = spd_get_client_id(opened);
    if (clientId < 0 || spd_set_notification_on(opened, SPD_END) != 0 ||
        spd_set_notification_on(opened, SPD_CANCEL) != 0) {
        spd_close(opened);
        return false;
    }
    opened->callback_end = messageDone;
    opened->callback_cancel = messageDone;
    bool wanted = false;
    {
        std::lock_guard registered(registryLock);
        std::lock_guard hold(link->lock);
        // Lost meanwhile (a deadline passed, or the voice went away): nobody wants it any more.
        wanted = !link->lost;
        if (wanted) {
            registry()[static_cast<size_t>(clientId)] = link;
            link->spd = opened;
            link->connected = true;
        }
    }
    // Closed outside the locks: closing waits for libspeechd's thread, which may be waiting for
    // the registry to report an end.
    if (!wanted) {
        spd_close(opened);
        return false;
    }
    link->settled.notify_all();
    return true;
}

}  // namespace

std::unique_ptr<SpeechdSpeech> SpeechdSpeech::create(std::function<void()> wake, Deadlines deadlines) {
    surviveADaemonThatHangsUp();
    auto link = std::make_shared<Link>(std::move(wake));
    std::unique_ptr<SpeechdSpeech> speech(new SpeechdSpeech(link, deadlines));
    speech->worker_.post([link] { return connect(link); }, deadlines.connect);
    std::unique_lock held(link->lock);
    link->settled.wait_for(held, deadlines.firstAnswer, [&] { return link->connected || link->lost; });
    if (link->lost) return nullptr;
    return speech;
}

SpeechdSpeech::SpeechdSpeech(std::shared_ptr<Link> link, Deadlines deadlines)
    : link_(std::move(link)), deadlines_(deadlines), worker_([link = link_] { link->loseIt(); }) {}

SpeechdSpeech::~SpeechdSpeech() {
    {
        std::lock_guard unregister(registryLock);
        std::erase_if(registry(), [this](const auto& entry) { return entry.second == link_; });
    }
    // What is being said stops with the voice, as the other voices' speech does.
    const bool wasSpeaking = speaking();
    {
        std::lock_guard hold(link_->lock);
        // A connection that comes through after this is closed by the call that made it.
        link_->lost = true;
    }
    const bool closed = worker_.close(
        [link = link_, wasSpeaking] {
            SPDConnection* spd = nullptr;
            {
                std::lock_guard hold(link->lock);
                std::swap(spd, link->spd);
            }
            if (spd) {
                if (wasSpeaking) spd_cancel(spd);
                spd_close(spd);
            }
            return true;
        },
        kClosingGrace);
    if (closed) return;
    // A call is stuck on the daemon: cutting the socket lets it return, and the closing call
    // after it then lets go of the connection, on the thread left behind.
    std::lock_guard hold(link_->lock);
    if (link_->spd) ::shutdown(link_->spd->socket, SHUT_RDWR);
}

bool SpeechdSpeech::speak(const std::string& text, bool interrupt) {
    if (lost()) return false;
    if (interrupt) silence();
    int64_t ticket = 0;
    {
        std::lock_guard hold(link_->lock);
        ticket = ++link_->lastTicket;
    }
    worker_.post(
        [link = link_, ticket, text] {
            // Silenced before its turn came: never sent.
            if (link->silenced(ticket)) return true;
            SPDConnection* spd = link->connection();
            const int message = spd ? spd_say(spd, SPD_MESSAGE, text.c_str()) : -1;
            if (message < 0) return false;
            link->sent(ticket, message);
            return true;
        },
        deadlines_.command);
    return true;
}

bool SpeechdSpeech::speaking() const {
    std::lock_guard hold(link_->lock);
    if (link_->lost || link_->lastTicket <= link_->silencedThrough) return false;
    if (link_->sentTicket < link_->lastTicket) return true;
    return link_->doneMessage < link_->sentMessage;
}

void SpeechdSpeech::silence() {
    if (!speaking()) return;
    {
        std::lock_guard hold(link_->lock);
        // Messages still waiting may be dropped without a word of notice; nothing said so far counts.
        link_->silencedThrough = link_->lastTicket;
    }
    worker_.post(
        [link = link_] {
            if (SPDConnection* spd = link->connection()) spd_cancel(spd);
            return true;
        },
        deadlines_.command);
}

void SpeechdSpeech::giveUp() {
    const bool owed = speaking();
    silence();
    if (owed) link_->loseIt();
}

bool SpeechdSpeech::lost() const { return link_->isLost(); }

// speech-dispatcher's scales run from -100 to 100, its normal being 100 for volume and 0 for rate.
// A setting it refuses leaves the voice as it was, which is no reason to give it up.
void SpeechdSpeech::setVolume(int32_t volume) {
    const int level = 100 + std::clamp(volume, -10000, 0) / 50;
    worker_.post(
        [link = link_, level] {
            if (SPDConnection* spd = link->connection()) spd_set_volume(spd, level);
            return true;
        },
        deadlines_.command);
}

// Its scale reaches slower than ours: below our slowest, the rate is held there, as the built-in voice holds it.
void SpeechdSpeech::setRate(int32_t percent) {
    const int rate = std::clamp(percent, -50, 100);
    worker_.post(
        [link = link_, rate] {
            if (SPDConnection* spd = link->connection()) spd_set_voice_rate(spd, rate);
            return true;
        },
        deadlines_.command);
}

}  // namespace tinselor
