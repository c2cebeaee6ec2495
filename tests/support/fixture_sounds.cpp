/*
 * Builds a folder holding one file for each entry of sounds::all: sine MP3s for the music-mp3 kind
 * and WAV tones for the rest, with lengths from the Lengths and Pieces tables or PromptMs, and
 * then writes a stamp file. sharedFixtureSounds uses the build-time folder when its stamp is
 * there, or else fills a process-wide TempDir once. FixtureProgram gives each test its own
 * directory whose "sounds" entry is a symlink to that shared folder, along with helpers that read
 * and write files relative to the directory.
 */
#include "support/fixture_sounds.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>

#include "audio/sound_names.h"
#include "platform/sound_files.h"
#include "support/sine_mp3.h"

namespace tinselor::testing {
namespace {

// Recordings whose length a test can tell apart by reading the clock; the rest last PromptMs.
struct Recording {
    std::string_view name;
    int lengthMs;
    // With 2, each sample is written twice per frame, once for each channel.
    int channels;
};

// The gifts are recorded at 44100 Hz, as their fall needs, and so is every fixture recording.
constexpr Recording Lengths[] = {
    {sounds::menu::menu, 1000, 1},
    {sounds::menu::mainintro, 800, 1},
    {sounds::menu::difmenu, 500, 1},
    {sounds::menu::testspeak, 2000, 2},
    {sounds::menu::exiting, 700, 1},
    {sounds::info::pf1, 600, 1},
    {sounds::info::pf2, 600, 1},
    {sounds::spost::pen, 800, 1},
    {sounds::info::isf, 500, 1},
    {sounds::spost::ppw, 300, 1},
    {sounds::info::rsd, 900, 1},
    {sounds::info::wait, 100, 1},
    {sounds::gifts::gift1, 1000, 1},
    {sounds::gifts::gift2, 1000, 1},
    {sounds::gifts::gift3, 1000, 1},
    {sounds::gifts::gift4, 1000, 1},
    {sounds::gifts::giftbreak1, 400, 1},
    {sounds::gifts::giftbreak2, 400, 1},
    {sounds::gifts::giftbreak3, 400, 1},
    {sounds::gifts::giftbreak4, 400, 1},
    {sounds::gifts::santaslay, 1000, 1},
    {sounds::gifts::slaycrash, 1200, 1},
    {sounds::background, 3000, 2},
    {sounds::giftalarm, 500, 1},
    {sounds::slayalarm, 500, 1},
    {sounds::steps::n1, 150, 1},
    {sounds::steps::n2, 150, 1},
    {sounds::steps::n3, 150, 1},
    {sounds::whiphit, 250, 1},
    {sounds::whipmiss, 250, 1},
    {sounds::stun, 300, 1},
    {sounds::lcom, 1500, 1},
    {sounds::pbonus, 700, 1},
    {sounds::chtweap, 600, 1},
    {sounds::pause, 400, 1},
    {sounds::unpause, 450, 1},
};

// The music pieces, each on a note of its own.
struct Piece {
    std::string_view name;
    int lengthMs;
    double hz;
};

// An MP3 in sounds::all that is missing here gets PromptMs at 440 Hz.
constexpr Piece Pieces[] = {
    {sounds::intro, FixtureProgram::IntroMs, 440.0},
    {sounds::endings::win, FixtureProgram::WinMs, 523.0},
    {sounds::endings::lose, FixtureProgram::LoseMs, 220.0},
};

// A linear search comparing names: it returns the first matching row, so with duplicate names the
// later row is never used, and nullptr when there is no match.
template <typename Row, std::size_t N>
const Row* rowFor(const Row (&table)[N], std::string_view name) {
    const auto row = std::find_if(std::begin(table), std::end(table), [&](const Row& r) { return r.name == name; });
    return row == std::end(table) ? nullptr : row;
}

// Written last, so a folder that has it is whole.
constexpr char FixtureSoundsStamp[] = ".made";

}  // namespace

std::string toneWav(int lengthMs, int sampleRate, int channels) {
    // Computed in 64 bits before narrowing; 200 ms at 44100 Hz gives 8820 frames, each repeating
    // one sample on every channel, interleaved, at an amplitude of 8000.
    const auto frames = static_cast<uint32_t>(static_cast<int64_t>(lengthMs) * sampleRate / 1000);
    PcmSound tone;
    tone.sampleRate = sampleRate;
    tone.channels = channels;
    for (uint32_t i = 0; i < frames; ++i) {
        const auto sample = static_cast<int16_t>(8000 * std::sin(2 * M_PI * 440.0 * i / sampleRate));
        for (int c = 0; c < channels; ++c) tone.samples.push_back(sample);
    }
    return wavFileBytes(tone);
}

namespace {

void writeFile(const std::filesystem::path& path, const std::string& bytes) {
    // Missing parent folders are made first; the temporary stream is flushed and closed at the end
    // of the statement.
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace

// The one made at build time, or, when a test binary runs without it, one made once for this
// process.
std::string sharedFixtureSounds() {
    // A function-local static is initialised once even with several threads; own is static too, so
    // the folder lives until the process exits.
    static const std::string folder = [] {
        const std::filesystem::path built = TINSELOR_FIXTURE_SOUNDS;
        // The stamp is written last, so a build folder left half-written lacks it and is not used.
        if (std::filesystem::exists(built / FixtureSoundsStamp)) return built.string();
        static TempDir own;
        writeFixtureSounds(own.path().string());
        return own.path().string();
    }();
    return folder;
}

// The music-mp3 kind is checked before the Lengths table. An MP3's sample count is 44100 *
// lengthMs / 1000, so WinMs 3000 gives 132300; a sound in neither table lasts PromptMs and is
// stereo only for StereoSpeech.
void writeFixtureSounds(const std::string& folder) {
    for (const sounds::File& file : sounds::all) {
        const std::filesystem::path path = folder + "/" + std::string(file.path);
        if (file.kind == sounds::Kind::MusicMp3) {
            const Piece* piece = rowFor(Pieces, file.path);
            const int lengthMs = piece ? piece->lengthMs : FixtureProgram::PromptMs;
            // writeSineMp3 is given a path rather than a folder, so the folder is made here.
            std::filesystem::create_directories(path.parent_path());
            writeSineMp3(path.string(), SineMp3{44100, 1, 44100 * lengthMs / 1000, piece ? piece->hz : 440.0});
        } else if (const Recording* r = rowFor(Lengths, file.path)) {
            writeFile(path, toneWav(r->lengthMs, 44100, r->channels));
        } else {
            const int channels = file.kind == sounds::Kind::StereoSpeech ? 2 : 1;
            writeFile(path, toneWav(FixtureProgram::PromptMs, 44100, channels));
        }
    }
    // Written after every sound, so a folder whose writing stopped partway lacks it.
    writeFile(std::filesystem::path(folder) / FixtureSoundsStamp, "");
}

FixtureProgram::FixtureProgram() {
    // Nothing is copied: every test's "sounds" entry points at the same shared files.
    std::filesystem::create_directory_symlink(sharedFixtureSounds(), sounds());
}

// The path is taken relative to the program directory, and its parent folders are made first.
void FixtureProgram::writeFile(const std::string& pathInProgramDir, const std::string& bytes) const {
    const std::filesystem::path path = folder_.path() / pathInProgramDir;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

bool FixtureProgram::exists(const std::string& pathInProgramDir) const {
    return std::filesystem::exists(folder_.path() / pathInProgramDir);
}

// A missing file gives an empty string, since a stream that failed to open yields no characters.
std::string FixtureProgram::readFile(const std::string& pathInProgramDir) const {
    std::ifstream in(folder_.path() / pathInProgramDir, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace tinselor::testing
