#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "audio/key_record.h"
#include "audio/playback.h"
#include "audio/sound_engine.h"
#include "audio/sound_slots.h"
#include "menus/main_menu.h"
#include "menus/menu_engine.h"
#include "menus/menu_host.h"
#include "menus/options_list.h"
#include "menus/player_options.h"
#include "menus/sound_lessons.h"
#include "platform/event_pump.h"
#include "platform/game_settings.h"
#include "platform/program_exit.h"
#include "scores/posting_host.h"
#include "scores/score_book.h"
#include "scores/score_file_migration.h"
#include "support/sim_game.h"

namespace tinselor::testing {

// Stands in for the form the menus belong to: it keeps what they ask of it, and takes the keys
// as the form does while a menu waits.
class FakeMenuHost : public MenuHost, public PlaceKeeper, public InputSink {
public:
    // Thrown where the form would go on to another screen, which leaves the menu being tested.
    struct LeftTheMenus {};

    explicit FakeMenuHost(KeyRecord& keys) : keys_(keys) {}

    void beginGame(int32_t difficulty) override { asked.push_back("begin game " + std::to_string(difficulty)); }
    void readLocalScores() override { leave("read local scores"); }
    void openOnlineBoards() override { leave("open online boards"); }
    void tickAtMusicLevel() override { asked.push_back("tick at music level"); }
    void tellUnsavedSettings() override {}
    [[noreturn]] void shutdown(int status) override {
        asked.push_back("shut down " + std::to_string(status));
        throw ProgramExit{status};
    }

    Place place() const override { return place_; }
    void setPlace(Place place) override { place_ = place; }

    void onKeyDown(int16_t code, int16_t shift) override {
        if (place_ == Place::Menu || place_ == Place::Intro || place_ == Place::ScoreMenu) keys_.record(code, shift);
    }
    void onKeyUp(int16_t, int16_t) override {}
    void onCloseRequested() override { leave("close"); }

    std::vector<std::string> asked;  // in order

private:
    [[noreturn]] void leave(const std::string& what) {
        asked.push_back(what);
        throw LeftTheMenus{};
    }

    KeyRecord& keys_;
    Place place_ = Place::None;
};

// The menus' tests hold no score, so nothing is ever posted.
class NothingToPost : public PostingHost {
public:
    bool askToPostHeldScore() override { return false; }
    bool confirmPost() override { return false; }
    std::string sendScore(const std::string&, int32_t) override { return {}; }
    void tell(const char*) override {}
    void refreshAfterPost() override {}
};

// The main menu and the lists it opens, without the form, the game or the web service: what a
// menu asks of its host is seen as it asks. The simulated platform and its sounds are a SimGame's.
class MenuRig {
public:
    MenuRig() {
        engine.setSoundsFolder(world.sounds());
        std::string error;
        engine.InitSound(error);
        world.sim.pump.setInputSink(&host);
    }
    ~MenuRig() { world.sim.pump.setInputSink(nullptr); }
    MenuRig(const MenuRig&) = delete;
    MenuRig& operator=(const MenuRig&) = delete;

    // Runs the main menu until it begins a game or its host leaves it.
    void runMainMenu() {
        try {
            mainMenu.run(false);
        } catch (const FakeMenuHost::LeftTheMenus&) {
        } catch (const ProgramExit&) {
        }
    }

    SimGame world;
    KeyRecord keys;
    FakeMenuHost host{keys};
    SoundEngine engine{world.sim.audio, world.sim.files, world.sim.trace};
    SoundSlots sounds;
    Playback playback{engine, world.sim.pump, world.sim.trace, keys, sounds, host};
    MenuEngine menus{playback, world.sim.pump, keys, host};
    GameSettings settings{world.sim.settings};
    PlayerOptions options;
    OptionsList optionsList{menus, engine, playback, sounds, world.sim.speech, settings, options, host};
    SoundsList soundsList{menus, engine, playback, world.sim.pump, sounds};
    NothingToPost posting;
    ScoreBook scoreBook{scoreFilePathsIn(world.sim.platform().paths.dataDir), world.sim.files, world.sim.diagnostics,
                        posting};
    MainMenu mainMenu{menus,    engine,     playback,    world.sim.pump, keys, sounds,
                      host,     scoreBook,  optionsList, soundsList,     host};
};

}  // namespace tinselor::testing
