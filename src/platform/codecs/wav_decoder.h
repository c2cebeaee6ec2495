#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/sound_files.h"

namespace tinselor {

// The numbers the fatal-error message box shows, as the classic runtime errors for the same faults.
namespace wav_error {
constexpr int kFileNotFound = 53;
constexpr int kInputPastEnd = 62;
constexpr int kFileAccessError = 75;
constexpr int kBadFileFormat = 321;
}  // namespace wav_error

// Our recordings are seconds long; a file this large is a mistake, not a sound.
constexpr int64_t kLargestWavFile = 256LL << 20;

// Where a WAV file's bytes lie: a file on disk, read only where asked, or bytes already fetched
// (the browser's sound folder is a web server). The decoder reads the headers first and the sound
// data only once they say it is a sound the game plays.
class WavSource {
public:
    virtual ~WavSource() = default;
    virtual uint64_t size() const = 0;
    // Exactly `count` bytes from `offset`, or false.
    virtual bool readAt(uint64_t offset, unsigned char* out, size_t count) const = 0;
};

// A load that failed, with its number and the reason after the file's name.
LoadResult wavFailure(int number, const std::string& path, const std::string& reason);

// The source could not be read: the reason is errno's.
LoadResult wavUnreadable(const std::string& path);

// A source larger than kLargestWavFile is refused unread. `path` only names the sound in the reasons given.
LoadResult decodeWav(const WavSource& source, const std::string& path);
LoadResult decodeWavBytes(std::string_view bytes, const std::string& path);

}  // namespace tinselor
