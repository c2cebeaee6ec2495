// The songs in the browser: the MP3's bytes are read through the game's files like any sound (the
// web server's sound folder), and the browser decodes them to the mixer's rate.
#include "platform/mixer/mixer.h"
#include "platform/sound_files.h"
#include "platform/web/browser_decoder.h"

namespace tinselor {
namespace {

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
    std::string why;
    std::shared_ptr<const PcmSound> song = web::decodeInBrowser(bytes, Mixer::kOutputRate, why);
    if (!song) error = path + ": " + why;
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
