#pragma once
#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/linux/disk_files.h"
#include "platform/sim/sim_platform.h"
#include "shell/main_form.h"
#include "shell/program.h"
#include "support/fixture_sounds.h"

namespace tinselor::testing {

// The whole program on the simulated platform, with a player who has already given a name (tests
// of the first run forget it). Everything it reads and keeps is in memory, but for the fixture
// sound folder the tests share, shown read only in its program folder: a sound a test writes or
// removes there changes only its own memory.
class SimGame {
    // Declared first: it reads the shared sound folder for as long as the files show it.
    const DiskFiles disk_;

public:
    SimGame() {
        sim.settings.write("Quillmoor, QM", "Tinselor", "username", "Tester");
        sim.files.showReadOnly(sounds(), disk_, sharedFixtureSounds());
    }

    // No folder of the disk: nothing the game keeps leaves memory.
    static std::string dir() { return "/sim/tinselor"; }
    static std::string sounds() { return dir() + "/sounds"; }
    static std::string dataFile(const std::string& name) { return dir() + "/data/" + name; }

    int run() {
        form = std::make_unique<MainForm>(sim.platform());
        return runForm(*form, sim.platform());
    }

    // A form whose sound output is open, without the rest of start-up, for tests of one operation.
    MainForm& formWithoutStartUp() {
        form = std::make_unique<MainForm>(sim.platform());
        form->spath = sounds();
        form->menpath = form->spath + "/menu";
        form->soundEngine().setSoundsFolder(form->spath);
        std::string error;
        form->soundEngine().InitSound(error);
        return *form;
    }

    // Sounds started, by their path under the sound folder; music files by their file name.
    std::vector<std::string> played() const {
        std::vector<std::string> names = sim.audio.played();
        for (std::string& name : names) {
            if (name.rfind(sounds() + "/", 0) == 0) name = name.substr(sounds().size() + 1);
        }
        return names;
    }
    // The sounds started from the first time `first` was started on.
    std::vector<std::string> playedFrom(const std::string& first) const {
        std::vector<std::string> names = played();
        auto from = std::find(names.begin(), names.end(), first);
        return std::vector<std::string>(from, names.end());
    }

    // The files the game keeps and its sounds, by their path under the program folder, such as
    // "data/h.tsl". A file written here was there before the game began.
    void writeFile(const std::string& pathInProgramDir, const std::string& bytes) {
        std::string error;
        if (!sim.files.writeAtomically(dir() + "/" + pathInProgramDir, bytes, error)) throw std::runtime_error(error);
    }
    std::string readFile(const std::string& pathInProgramDir) const {
        return sim.files.read(dir() + "/" + pathInProgramDir).text;
    }
    bool fileExists(const std::string& pathInProgramDir) const { return sim.files.exists(dir() + "/" + pathInProgramDir); }
    // Paths are relative to the sound folder, such as "menu/main1.wav".
    void writeWav(const std::string& name, int lengthMs, int sampleRate = 44100, int channels = 1) {
        writeFile("sounds/" + name, toneWav(lengthMs, sampleRate, channels));
    }
    void removeSound(const std::string& name) { sim.files.remove(sounds() + "/" + name); }

    sim::SimPlatform sim{dir()};
    std::unique_ptr<MainForm> form;
};

}  // namespace tinselor::testing
