#include "platform/linux/speechd_speech.h"

#include <libspeechd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <map>
#include <mutex>

namespace tinselor {
namespace {

// libspeechd's callbacks carry the client number and nothing of ours, so each instance is found
// by its connection's client number.
std::mutex registryLock;
std::map<size_t, SpeechdSpeech*>& registry() {
    static std::map<size_t, SpeechdSpeech*> instances;
    return instances;
}

void messageDone(size_t messageId, size_t clientId, SPDNotificationType) {
    std::lock_guard lock(registryLock);
    const auto found = registry().find(clientId);
    if (found != registry().end()) found->second->onMessageDone(static_cast<int64_t>(messageId));
}

// libspeechd writes to its socket without MSG_NOSIGNAL, so a daemon that dies between two texts
// would end the game with SIGPIPE. Ignored, the write fails and the voice gives way to the next
// one instead. A handler someone else installed is left alone.
void surviveADaemonThatHangsUp() {
    struct sigaction current {};
    if (sigaction(SIGPIPE, nullptr, &current) == 0 && current.sa_handler == SIG_DFL) std::signal(SIGPIPE, SIG_IGN);
}

void raiseTo(std::atomic<int64_t>& value, int64_t atLeast) {
    int64_t seen = value.load();
    while (seen < atLeast && !value.compare_exchange_weak(seen, atLeast)) {
    }
}

}  // namespace

struct SpeechdSpeech::Connection {
    explicit Connection(SPDConnection* opened) : spd(opened) {}
    ~Connection() { spd_close(spd); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    SPDConnection* spd;
};

std::unique_ptr<SpeechdSpeech> SpeechdSpeech::create(std::function<void()> wake) {
    surviveADaemonThatHangsUp();
    char* error = nullptr;
    SPDConnection* opened = spd_open2("tinselor", "main", nullptr, SPD_MODE_THREADED, nullptr, 1, &error);
    std::free(error);
    if (!opened) return nullptr;
    auto connection = std::make_unique<Connection>(opened);
    const int clientId = spd_get_client_id(opened);
    if (clientId < 0 || spd_set_notification_on(opened, SPD_END) != 0 ||
        spd_set_notification_on(opened, SPD_CANCEL) != 0)
        return nullptr;
    std::unique_ptr<SpeechdSpeech> speech(new SpeechdSpeech(std::move(connection), std::move(wake)));
    {
        std::lock_guard lock(registryLock);
        registry()[static_cast<size_t>(clientId)] = speech.get();
    }
    opened->callback_end = messageDone;
    opened->callback_cancel = messageDone;
    return speech;
}

SpeechdSpeech::SpeechdSpeech(std::unique_ptr<Connection> connection, std::function<void()> wake)
    : connection_(std::move(connection)), wake_(std::move(wake)) {}

SpeechdSpeech::~SpeechdSpeech() {
    {
        std::lock_guard lock(registryLock);
        std::erase_if(registry(), [this](const auto& entry) { return entry.second == this; });
    }
    spd_cancel(connection_->spd);
}

bool SpeechdSpeech::speak(const std::string& text, bool interrupt) {
    if (interrupt) silence();
    const int messageId = spd_say(connection_->spd, SPD_MESSAGE, text.c_str());
    if (messageId < 0) return false;
    raiseTo(lastSaid_, messageId);
    return true;
}

bool SpeechdSpeech::speaking() const { return lastDone_.load() < lastSaid_.load(); }

void SpeechdSpeech::silence() {
    spd_cancel(connection_->spd);
    // Messages still waiting may be dropped without a word of notice; nothing said so far counts.
    raiseTo(lastDone_, lastSaid_.load());
}

// speech-dispatcher's scales run from -100 to 100, its normal being 100 for volume and 0 for rate.
void SpeechdSpeech::setVolume(int32_t volume) {
    spd_set_volume(connection_->spd, 100 + std::clamp(volume, -10000, 0) / 50);
}

// Its scale reaches slower than ours: below our slowest, the rate is held there, as the built-in voice holds it.
void SpeechdSpeech::setRate(int32_t percent) { spd_set_voice_rate(connection_->spd, std::clamp(percent, -50, 100)); }

void SpeechdSpeech::onMessageDone(int64_t messageId) {
    raiseTo(lastDone_, messageId);
    if (wake_) wake_();
}

}  // namespace tinselor
