#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "audio/key_record.h"
#include "audio/playback.h"
#include "audio/sound_engine.h"
#include "audio/sound_slots.h"
#include "game/field.h"
#include "game/game.h"
#include "game/game_host.h"
#include "support/sim_game.h"

namespace tinselor::testing {

// Stands in for the form a game belongs to, keeping what the game tells it.
class FakeGameHost : public GameHost {
public:
    struct End {
        int32_t score;
        bool closed;
        bool operator==(const End&) const = default;
    };

    Place place() const override { return place_; }
    void setPlace(Place place) override {
        place_ = place;
        places.push_back(place);
    }
    void applyBackgroundVolume() override { ++volumeApplied; }
    void gameOver(int32_t score, bool scoreClosed) override { ends.push_back({score, scoreClosed}); }

    std::vector<Place> places;  // every change, in order
    std::vector<End> ends;
    int volumeApplied = 0;

private:
    Place place_ = Place::None;
};

// A game alone, without the form, the menus or the score book: for the rules of the game itself
// and what it hands its host. The simulated platform and its sounds are a SimGame's, which builds
// no form unless asked.
class GameRig {
public:
    explicit GameRig(int32_t diflev) {
        engine.setSoundsFolder(world.sounds());
        std::string error;
        engine.InitSound(error);
        sounds.mediaPlayer = std::make_unique<DShow8>(world.sim.audio, world.sim.files, world.sim.diagnostics);
        field.diflev = diflev;
    }

    SimGame world;
    FakeGameHost host;
    SoundEngine engine{world.sim.audio, world.sim.files, world.sim.trace};
    KeyRecord keys;
    SoundSlots sounds;
    Playback playback{engine, world.sim.pump, world.sim.trace, keys, sounds, host};
    Field field;
    Game game{field, sounds, playback, engine, keys, world.sim.platform(), host};
};

}  // namespace tinselor::testing
