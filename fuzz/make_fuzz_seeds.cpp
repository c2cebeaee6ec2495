// Writes a seed corpus for each fuzz target, every file made by the game's own writers (or the
// tests' sound fixtures), so fuzzing starts from what the game really reads:
//   make_fuzz_seeds FOLDER   makes FOLDER/<target>/ for each target.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "platform/linux/disk_files.h"
#include "platform/linux/keyfile_settings.h"
#include "scores/board_cache.h"
#include "scores/local_score_table.h"
#include "scores/pending_score_file.h"
#include "support/fixture_sounds.h"
#include "support/sine_mp3.h"

namespace tinselor {
namespace {

namespace fs = std::filesystem;

// Reads the whole file as raw bytes. A file that cannot be opened gives an empty string.
std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Binary mode keeps NUL and carriage-return bytes unchanged. A failed write is not reported.
void writeBytes(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// The seeds are the game's own files, written as the game writes them.
DiskFiles disk;

// Turns a writer's failure into an exception, which main prints before returning 1.
void check(bool written, const std::string& what) {
    if (!written) throw std::runtime_error("cannot write the seed " + what);
}

void scoreTables(const fs::path& folder) {
    LocalScoreTable table;
    // The first seed is the table right after reset, saved before anything is inserted.
    table.reset();
    std::string error;
    check(table.save(disk, (folder / "default.tsl").string(), error), error);
    // The inserted rows add an apostrophe, a letter outside ASCII and a negative score to the
    // second seed.
    table.insert({"Alice", 9120, {2026, 12, 24, 18, 30, 5}});
    table.insert({"Bob O'Neil", 450, {2025, 1, 2, 3, 4, 5}});
    table.insert({"Zoë", -370, {2026, 6, 30, 23, 59, 59}});
    check(table.save(disk, (folder / "three.tsl").string(), error), error);
}

void boards(const fs::path& folder, const fs::path& work) {
    const std::string easy = (work / "hse.tsl").string();
    const std::string hard = (work / "hsi.tsl").string();
    std::string error;
    check(saveBoards(disk, easy, hard, completeBoardText("Ann,500|Bob,300"), completeBoardText("Dee,900"), error),
          error);
    // The easy file, one NUL, then the hard file: this is the layout board_cache_fuzz splits its
    // input on.
    writeBytes(folder / "short.boards", slurp(easy) + '\0' + slurp(hard));
    std::string full;
    // Ten entries from "Player 0,1000" to "Player 9,991", joined by bars with none at the start.
    for (int i = 0; i < 10; ++i)
        full += (i ? "|" : "") + std::string("Player ") + std::to_string(i) + "," + std::to_string(1000 - i);
    check(saveBoards(disk, easy, hard, full, completeBoardText("nobody"), error), error);
    writeBytes(folder / "full.boards", slurp(easy) + '\0' + slurp(hard));
}

void pendingScores(const fs::path& folder) {
    std::string error;
    // Zero, a positive score, a negative score and the largest int32_t. Each file is named after
    // its score, so -370 gives h-370.tsl.
    for (const int32_t score : {0, 370, -370, 2147483647}) {
        check(writePendingScore(disk, (folder / ("h" + std::to_string(score) + ".tsl")).string(), score, error), error);
    }
}

void settings(const fs::path& folder) {
    const fs::path path = folder / "settings.ini";
    // All five writes go to the same file under one group and section, including a negative bvol.
    KeyFileSettings store(path.string());
    store.write("Quillmoor, QM", "Tinselor", "username", "Ann");
    store.write("Quillmoor, QM", "Tinselor", "bvol", "-1200");
    store.write("Quillmoor, QM", "Tinselor", "version", "1.22");
    store.write("Quillmoor, QM", "Tinselor", "speech", "speechd");
    store.write("Quillmoor, QM", "Tinselor", "server", "http://scores.example.org");
}

void wavs(const fs::path& folder) {
    // A mono tone and a stereo tone at different sample rates, made by the tests' fixture.
    writeBytes(folder / "mono.wav", testing::toneWav(10, 44100, 1));
    writeBytes(folder / "stereo.wav", testing::toneWav(10, 22050, 2));
}

void mp3s(const fs::path& folder) {
    testing::writeSineMp3((folder / "mono.mp3").string(), testing::SineMp3{22050, 1, 2000, 440.0});
    testing::writeSineMp3((folder / "stereo.mp3").string(), testing::SineMp3{44100, 2, 2000, 300.0});
}

}  // namespace
}  // namespace tinselor

int main(int argc, char** argv) {
    if (argc != 2) {
        // Exits with 2 for wrong usage and with 1 when a seed cannot be written.
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    namespace fs = std::filesystem;
    const fs::path root = argv[1];
    // Makes the target's folder before it is used; create_directories does nothing if the folder
    // is already there.
    auto folder = [&](const char* target) {
        fs::create_directories(root / target);
        return root / target;
    };
    try {
        tinselor::scoreTables(folder("score_table_fuzz"));
        // work holds the scratch cache files that boards joins into seeds.
        tinselor::boards(folder("board_cache_fuzz"), folder("work"));
        tinselor::pendingScores(folder("pending_score_fuzz"));
        tinselor::settings(folder("settings_fuzz"));
        tinselor::wavs(folder("wav_loader_fuzz"));
        tinselor::mp3s(folder("mp3_loader_fuzz"));
        // Skipped when a writer throws, so work can be left behind after a failure.
        fs::remove_all(root / "work");
    } catch (const std::exception& error) {
        std::fprintf(stderr, "make_fuzz_seeds: %s\n", error.what());
        return 1;
    }
    return 0;
}
