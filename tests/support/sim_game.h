#pragma once
#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/sim/sim_platform.h"
#include "shell/main_form.h"
#include "shell/program.h"
#include "support/fixture_sounds.h"

namespace tinselor::testing {

// The whole program on the simulated platform, with a fixture sound folder and a player who has
// already given a name (tests of the first run forget it).
class SimGame {
public:
    SimGame() { sim.settings.write("Quillmoor, QM", "Tinselor", "username", "Tester"); }

    int run() {
        form = std::make_unique<MainForm>(sim.platform());
        return runForm(*form, sim.platform());
    }

    // A form whose sound output is open, without the rest of start-up, for tests of one operation.
    MainForm& formWithoutStartUp() {
        form = std::make_unique<MainForm>(sim.platform());
        form->spath = program.sounds();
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
            if (name.rfind(program.sounds() + "/", 0) == 0) name = name.substr(program.sounds().size() + 1);
        }
        return names;
    }
    // The sounds started from the first time `first` was started on.
    std::vector<std::string> playedFrom(const std::string& first) const {
        std::vector<std::string> names = played();
        auto from = std::find(names.begin(), names.end(), first);
        return std::vector<std::string>(from, names.end());
    }

    // The files the game keeps, in the simulated platform's memory, by their path under the
    // program folder, such as "data/h.tsl". A file written here was there before the game began.
    void writeFile(const std::string& pathInProgramDir, const std::string& bytes) {
        std::string error;
        if (!sim.files.writeAtomically(program.dir() + "/" + pathInProgramDir, bytes, error))
            throw std::runtime_error(error);
    }
    std::string readFile(const std::string& pathInProgramDir) const {
        return sim.files.read(program.dir() + "/" + pathInProgramDir).text;
    }
    bool fileExists(const std::string& pathInProgramDir) const {
        return sim.files.exists(program.dir() + "/" + pathInProgramDir);
    }

    FixtureProgram program;
    sim::SimPlatform sim{program.dir()};
    std::unique_ptr<MainForm> form;
};

}  // namespace tinselor::testing
