#pragma once
#include <string>

#include "support/temp_dir.h"

namespace tinselor::testing {

// A 16-bit PCM WAV holding a 440 Hz tone, as every fixture recording is.
std::string toneWav(int lengthMs, int sampleRate, int channels);

// Writes every recording the game can ask for into `folder`, as short tones of known lengths, so
// a test can tell when each one ends.
void writeFixtureSounds(const std::string& folder);

// The sound folder the whole-program tests share, read only (made at build time by
// make_fixture_sounds).
std::string sharedFixtureSounds();

// A program folder on the disk for one test, whose sound folder is the shared one.
class FixtureProgram {
public:
    static constexpr int PromptMs = 200;  // every sound not listed with a length of its own
    static constexpr int IntroMs = 1500;  // "intro.mp3"
    static constexpr int WinMs = 3000;    // "endings/win.mp3"
    static constexpr int LoseMs = 2500;   // "endings/lose.mp3"

    FixtureProgram();

    std::string dir() const { return folder_.path().string(); }
    std::string sounds() const { return dir() + "/sounds"; }
    std::string dataFile(const std::string& name) const { return dir() + "/data/" + name; }

    void writeFile(const std::string& pathInProgramDir, const std::string& bytes) const;
    bool exists(const std::string& pathInProgramDir) const;
    std::string readFile(const std::string& pathInProgramDir) const;

private:
    TempDir folder_;
};

}  // namespace tinselor::testing
