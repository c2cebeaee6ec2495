/*
 * Fetches files of the sound folder from the web server beside the page. A path inside the folder
 * becomes a "sounds/" address under its served name. The file is fetched whole while the page is
 * told a load is under way, then weighed against the size limit. A music loop's MP3 is made back
 * into WAV bytes, and the game gets a reader over the bytes.
 */
#include "platform/web/served_sounds.h"

#include "platform/bytes_reader.h"
#include "platform/file_limits.h"
#include "platform/web/page_calls.h"
#include "platform/web/served_music.h"

namespace tinselor::web {
namespace {

// The fetch gives an HTTP status as its negative, so this is a 404 answer, which counts as missing
// rather than unreadable.
constexpr int32_t kNotFound = -404;

// Tells the page a load has begun, so that it says "Loading" if loads keep the game waiting.
class LoadingNotice {
public:
    explicit LoadingNotice(const std::string& url) { tinselor_loading_begin(pageString(url)); }
    ~LoadingNotice() { tinselor_loading_end(); }
    LoadingNotice(const LoadingNotice&) = delete;
    LoadingNotice& operator=(const LoadingNotice&) = delete;
};

// The file's name under the sound folder; empty for any other path.
std::string nameInSoundsFolder(const std::string& path) {
    const std::string folder = std::string(kSoundsFolder) + "/";
    // A path outside the folder, or holding "..", gives empty: "/tinselor/sounds/a.wav" gives
    // "a.wav", and "/tinselor/soundsx/a.wav" gives nothing.
    if (path.compare(0, folder.size(), folder) != 0 || path.find("..") != std::string::npos) return {};
    return path.substr(folder.size());
}

}  // namespace

std::string servedSoundUrl(const std::string& path) {
    const std::string name = nameInSoundsFolder(path);
    return name.empty() ? std::string() : "sounds/" + servedName(name);
}

OpenedFile openServedSound(const std::string& path, uint64_t largest) {
    const std::string name = nameInSoundsFolder(path);
    if (name.empty()) return {};
    const std::string url = "sounds/" + servedName(name);
    // It lives until the call returns, so every return, early or not, tells the page the load has
    // ended.
    const LoadingNotice notice(url);
    int32_t length = 0;
    char* bytes = tinselor_fetch_sound(url.c_str(), &length);
    if (length == kNotFound) return {};
    if (length == -1) return OpenedFile::unreadable("Cannot read " + path + ": the web server did not answer");
    if (length < 0) return OpenedFile::unreadable("Cannot read " + path + ": the web server answered " + std::to_string(-length));
    std::string fetched = takePageBytes(bytes, length);
    // The fetched bytes are weighed first; a music loop is weighed again as its WAV in
    // servedMusicAsWav.
    if (fetched.size() > largest) return OpenedFile::unreadable("Cannot read " + path + ": " + largerThan(largest));
    // Only a music loop's served name differs from its own name.
    if (servedName(name) != name) {
        std::string error;
        fetched = servedMusicAsWav(url, fetched, largest, error);
        if (fetched.empty()) return OpenedFile::unreadable("Cannot read " + path + ": " + error);
    }
    return {FileContents::Status::Read, std::make_unique<BytesReader>(std::move(fetched), path), {}};
}

}  // namespace tinselor::web
