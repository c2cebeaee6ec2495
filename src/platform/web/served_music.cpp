/*
 * Turns the MP3 served for a music loop back into the WAV the game asks for. servedName gives a
 * sound's served name. servedMusicAsWav reads lame's tag for the recording's extent and refuses a
 * WAV that would pass the limit, before any decoding. It then has the browser decode at the MP3's
 * rate and passes the result through fitToRecording. Last, it tells the page what was loaded and
 * returns WAV bytes.
 */
#include "platform/web/served_music.h"

#include <algorithm>

#include "audio/sound_names.h"
#include "platform/file_limits.h"
#include "platform/sound_files.h"
#include "platform/web/browser_decoder.h"
#include "platform/web/page_calls.h"

namespace tinselor::web {
namespace {

// Header bytes added to the sample bytes when the WAV's size is weighed against the limit.
constexpr uint64_t kWavHeaderBytes = 44;

// Frame `frame` of `sound`, channel `channel` of `channels`: a mono sound is heard alike on both
// sides, and a stereo one mixed down to mono is the mean of its two.
int16_t sampleAs(const PcmSound& sound, int64_t frame, int channel, int channels) {
    // Samples are interleaved, so frame 3 of a stereo sound starts at index 6.
    const auto at = static_cast<size_t>(frame * sound.channels);
    if (sound.channels == channels) return sound.samples[at + static_cast<size_t>(channel)];
    if (sound.channels == 1) return sound.samples[at];
    // The sum is taken in int, so two int16 samples cannot overflow before halving: 30000 and
    // 20000 give 25000.
    return static_cast<int16_t>((sound.samples[at] + sound.samples[at + 1]) / 2);
}

}  // namespace

std::string servedName(const std::string& name) {
    // The manifest's kind chooses, as it does for web-build, which encodes that kind alone.
    const bool musicLoop = std::any_of(sounds::all.begin(), sounds::all.end(), [&](const sounds::File& file) {
        return file.kind == sounds::Kind::MusicLoop && file.path == name;
    });
    if (!musicLoop) return name;
    // Drops the last four characters and adds ".mp3", so "menu/menu.wav" becomes "menu/menu.mp3".
    return name.substr(0, name.size() - std::string_view(".wav").size()) + ".mp3";
}

PcmSound fitToRecording(const PcmSound& decoded, const Mp3Extent& extent, std::string& note) {
    const int64_t decodedFrames = decoded.frames();
    int64_t skipped = 0;
    // There are three cases. An exact length skips nothing, a length of every whole frame skips
    // the lead-in, and any other length is kept from its start and noted.
    if (decodedFrames != extent.frames) {
        if (decodedFrames == extent.wholeFrames) {
            skipped = extent.leadIn;
        } else {
            note = "decoded to " + std::to_string(decodedFrames) + " frames, not the " + std::to_string(extent.frames) +
                   " it holds, nor " + std::to_string(extent.wholeFrames) +
                   " with its lead-in: its end is cut or padded";
        }
    }
    PcmSound fitted;
    fitted.sampleRate = decoded.sampleRate;
    fitted.channels = extent.channels;
    // Sized to the recorded length at the tag's channel count, whatever count the decode came back
    // with.
    fitted.samples.resize(static_cast<size_t>(extent.frames * extent.channels));
    for (int64_t frame = 0; frame < extent.frames; ++frame) {
        const int64_t from = skipped + frame;
        for (int channel = 0; channel < extent.channels; ++channel) {
            // Frames past the decode's end are silence: 1000 recorded frames taken from a
            // 990-frame decode end in 10 silent frames.
            fitted.samples[static_cast<size_t>(frame * extent.channels + channel)] =
                from < decodedFrames ? sampleAs(decoded, from, channel, extent.channels) : int16_t{0};
        }
    }
    return fitted;
}

std::string servedMusicAsWav(const std::string& url, const std::string& mp3, uint64_t largest, std::string& error) {
    std::string why;
    const std::optional<Mp3Extent> extent = readMp3Extent(mp3, why);
    if (!extent) {
        error = url + ": " + why;
        return {};
    }
    // The size comes from the tag alone, before the costly decode: 1,000,000 stereo frames make 44
    // + 4,000,000 bytes.
    if (kWavHeaderBytes + static_cast<uint64_t>(extent->frames * extent->channels) * 2 > largest) {
        error = url + ": " + largerThan(largest);
        return {};
    }
    const std::shared_ptr<const PcmSound> decoded = decodeInBrowser(mp3, extent->rate, why);
    if (!decoded) {
        error = url + ": " + why;
        return {};
    }
    std::string note;
    const PcmSound recording = fitToRecording(*decoded, *extent, note);
    // A mismatched length still plays; the note only goes to the page's console.
    if (!note.empty()) tinselor_console_warn(pageString(url + " " + note));
    tinselor_music_loaded(pageString(url), static_cast<int32_t>(recording.frames()), recording.sampleRate,
                          recording.channels);
    return wavFileBytes(recording);
}

}  // namespace tinselor::web
