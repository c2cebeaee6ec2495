#include "platform/web/browser_decoder.h"

#include <emscripten/emscripten.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>

#include "platform/web/page_calls.h"

namespace tinselor::web {
namespace {

// The longest the game waits for the browser to decode a file it already holds.
constexpr auto kLongestDecode = std::chrono::seconds(30);

struct Decoding {
    std::mutex lock;
    std::condition_variable done;
    std::map<int32_t, std::shared_ptr<PcmSound>> sounds;  // an entry is there while its caller waits
    std::map<int32_t, bool> answered;
    int32_t lastId = 0;
};

Decoding& decoding() {
    static Decoding instance;
    return instance;
}

}  // namespace

std::shared_ptr<PcmSound> decodeInBrowser(const std::string& bytes, int rate, std::string& error) {
    Decoding& wait = decoding();
    std::unique_lock hold(wait.lock);
    const int32_t id = ++wait.lastId;
    wait.answered[id] = false;
    char* copy = static_cast<char*>(std::malloc(bytes.size()));
    std::memcpy(copy, bytes.data(), bytes.size());
    tinselor_decode_music(id, copy, static_cast<int32_t>(bytes.size()), rate);
    const bool answered = wait.done.wait_for(hold, kLongestDecode, [&] { return wait.answered[id]; });
    std::shared_ptr<PcmSound> sound = wait.sounds[id];
    wait.sounds.erase(id);
    wait.answered.erase(id);
    if (!sound) {
        error = answered ? "the browser could not decode it as MP3" : "the browser took too long to decode it";
        return nullptr;
    }
    sound->sampleRate = rate;
    return sound;
}

}  // namespace tinselor::web

// The page decoded a file (frames 0: it could not).
extern "C" EMSCRIPTEN_KEEPALIVE void tinselor_web_music_done(int32_t id, int16_t* samples, int32_t frames,
                                                             int32_t channels) {
    using namespace tinselor::web;
    std::shared_ptr<tinselor::PcmSound> sound;
    if (samples && frames > 0 && channels > 0) {
        sound = std::make_shared<tinselor::PcmSound>();
        sound->channels = channels;
        sound->samples.assign(samples, samples + static_cast<size_t>(frames) * static_cast<size_t>(channels));
    }
    std::free(samples);
    Decoding& wait = decoding();
    {
        std::lock_guard hold(wait.lock);
        // A file its caller stopped waiting for is dropped here.
        if (!wait.answered.count(id)) return;
        wait.answered[id] = true;
        wait.sounds[id] = std::move(sound);
    }
    wait.done.notify_all();
}
