// The music in the browser: the MP3's bytes are read through the game's files like any sound (the
// web server's sound folder), and the browser decodes them (decodeAudioData, on the page's thread)
// to the mixer's rate, so no MP3 decoder is built into the wasm. The game's thread waits for it.
#include <emscripten/emscripten.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>

#include "platform/mixer/mixer.h"
#include "platform/sound_files.h"
#include "platform/web/page_calls.h"

namespace tinselor {
namespace {

// The longest the game waits for the browser to decode a song it already holds.
constexpr auto kLongestDecode = std::chrono::seconds(30);

struct Decoding {
    std::mutex lock;
    std::condition_variable done;
    std::map<int32_t, std::shared_ptr<PcmSound>> songs;  // an entry is there while the game waits
    std::map<int32_t, bool> answered;
    int32_t lastId = 0;
};

Decoding& decoding() {
    static Decoding instance;
    return instance;
}

// The whole file, or empty with `error` saying why.
std::string readWhole(const Files& files, const std::string& path, std::string& error) {
    OpenedFile opened = files.open(path, kLargestSoundFile);
    if (opened.status != FileContents::Status::Read) {
        error = opened.status == FileContents::Status::Missing ? path + ": file not found" : opened.error;
        return {};
    }
    std::string bytes(static_cast<size_t>(opened.reader->size()), '\0');
    if (!opened.reader->readAt(0, bytes.data(), bytes.size(), error)) return {};
    return bytes;
}

}  // namespace

std::shared_ptr<const PcmSound> decodeMp3File(const Files& files, const std::string& path, std::string& error) {
    const std::string bytes = readWhole(files, path, error);
    if (bytes.empty()) {
        if (error.empty()) error = path + ": the file is empty";
        return nullptr;
    }
    Decoding& wait = decoding();
    std::unique_lock hold(wait.lock);
    const int32_t id = ++wait.lastId;
    wait.answered[id] = false;
    char* copy = static_cast<char*>(std::malloc(bytes.size()));
    std::memcpy(copy, bytes.data(), bytes.size());
    tinselor_decode_music(id, copy, static_cast<int32_t>(bytes.size()), Mixer::kOutputRate);
    const bool answered = wait.done.wait_for(hold, kLongestDecode, [&] { return wait.answered[id]; });
    std::shared_ptr<PcmSound> song = wait.songs[id];
    wait.songs.erase(id);
    wait.answered.erase(id);
    if (!song)
        error =
            path + (answered ? ": the browser could not decode it as MP3" : ": the browser took too long to decode it");
    return song;
}

std::unique_ptr<Mp3Stream> streamMp3File(const Files& files, const std::string& path, std::string& error) {
    std::shared_ptr<const PcmSound> song = decodeMp3File(files, path, error);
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
    Decoding& wait = decoding();
    {
        std::lock_guard hold(wait.lock);
        // A song the game stopped waiting for is dropped here.
        if (!wait.answered.count(id)) return;
        wait.answered[id] = true;
        wait.songs[id] = std::move(song);
    }
    wait.done.notify_all();
}
