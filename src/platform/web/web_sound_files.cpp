// The browser's sound loading: the bytes come from the web server the page came from, fetched from
// the game's thread (a worker, where a request may wait) when the game first loads a sound, and
// decoded by the same WAV decoder as on the desktop. The music is decoded by the browser itself.
#include <emscripten/emscripten.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <map>
#include <mutex>

#include "platform/codecs/wav_decoder.h"
#include "platform/mixer/mixer.h"
#include "platform/sound_files.h"
#include "platform/web/page_calls.h"
#include "platform/web/served_sounds.h"

namespace tinselor {
namespace {

using namespace wav_error;

// The longest the game waits for a song: a slow connection to a distant service, not a lost one.
constexpr auto kLongestSongWait = std::chrono::seconds(30);

// Tells the page a load has begun, so that it says "Loading" if it takes long.
class LoadingNotice {
public:
    explicit LoadingNotice(const std::string& url) { tinselor_loading_begin(web::pageString(url)); }
    ~LoadingNotice() { tinselor_loading_end(); }
    LoadingNotice(const LoadingNotice&) = delete;
    LoadingNotice& operator=(const LoadingNotice&) = delete;
};

struct SongWait {
    std::mutex lock;
    std::condition_variable done;
    std::map<int32_t, std::shared_ptr<PcmSound>> songs;  // null until answered
    std::map<int32_t, bool> answered;
    int32_t lastId = 0;
};

SongWait& songWait() {
    static SongWait instance;
    return instance;
}

}  // namespace

LoadResult loadWavFile(const std::string& path) {
    const std::string url = web::servedSoundUrl(path);
    if (url.empty()) return wavFailure(kFileNotFound, path, "file not found");
    const LoadingNotice notice(url);
    int32_t length = 0;
    char* bytes = tinselor_fetch_sound(url.c_str(), &length);
    if (length == -404) return wavFailure(kFileNotFound, path, "file not found");
    if (length < 0) {
        return wavFailure(kFileAccessError, path,
                          length == -1 ? "cannot be read: the web server did not answer"
                                       : "cannot be read: the web server answered " + std::to_string(-length));
    }
    const std::string fetched = web::takePageBytes(bytes, length);
    return decodeWavBytes(fetched, path);
}

std::shared_ptr<const PcmSound> decodeMp3File(const std::string& path) {
    const std::string url = web::servedSoundUrl(path);
    if (url.empty()) return nullptr;
    const LoadingNotice notice(url);
    SongWait& wait = songWait();
    std::unique_lock hold(wait.lock);
    const int32_t id = ++wait.lastId;
    wait.answered[id] = false;
    tinselor_decode_music(id, web::pageString(url), Mixer::kOutputRate);
    wait.done.wait_for(hold, kLongestSongWait, [&] { return wait.answered[id]; });
    std::shared_ptr<PcmSound> song = wait.songs[id];
    wait.songs.erase(id);
    wait.answered.erase(id);
    return song;
}

std::unique_ptr<Mp3Stream> streamMp3File(const std::string& path) {
    std::shared_ptr<const PcmSound> song = decodeMp3File(path);
    if (!song) return nullptr;
    // Whole already: nothing is left to decode behind the voice.
    auto ready = std::make_shared<std::atomic<int64_t>>(song->frames());
    return std::make_unique<Mp3Stream>(song, ready, Mp3Stream::Decoder{});
}

}  // namespace tinselor

// The page decoded a song (frames 0: it could not).
extern "C" EMSCRIPTEN_KEEPALIVE void tinselor_web_music_done(int32_t id, int16_t* samples, int32_t frames,
                                                             int32_t channels) {
    using namespace tinselor;
    std::shared_ptr<PcmSound> song;
    if (samples && frames > 0 && channels > 0) {
        song = std::make_shared<PcmSound>();
        song->sampleRate = Mixer::kOutputRate;
        song->channels = channels;
        song->samples.assign(samples, samples + static_cast<size_t>(frames) * static_cast<size_t>(channels));
    }
    std::free(samples);
    SongWait& wait = songWait();
    {
        std::lock_guard hold(wait.lock);
        // A song the game stopped waiting for is dropped here.
        if (!wait.answered.count(id)) return;
        wait.answered[id] = true;
        wait.songs[id] = std::move(song);
    }
    wait.done.notify_all();
}
