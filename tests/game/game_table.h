#pragma once
#include <functional>
#include <string>
#include <vector>

#include "support/sim_game.h"

namespace tinselor::testing {

// A game begun straight from startGame, without start-up or menus, for the tests of one rule.
// The pump runs only while a test asks it to.
class GameTable {
public:
    explicit GameTable(int32_t diflev) : form(game.formWithoutStartUp()) {
        form.game.createGiftTimers();
        form.sounds.mediaPlayer = std::make_unique<DShow8>(game.sim.audio, game.sim.files, game.sim.diagnostics);
        form.field.diflev = diflev;
        form.game.startGame();
    }

    int64_t now() const { return game.sim.clock.nowMs(); }
    void runUntil(const std::function<bool()>& done) {
        while (!done()) game.sim.pump.wait();
    }
    // A key release nobody listens to marks the moment to stop at.
    void runFor(int64_t ms) {
        const int64_t end = now() + ms;
        game.sim.pump.keyUpAt(end, 0);
        runUntil([&] { return now() >= end; });
    }
    void press(int16_t code, int16_t shift = 0) {
        form.Form_KeyDown(code, shift);
        form.Form_KeyUp(code, shift);
    }

    // Squares holding a gift or the sleigh, left to right.
    std::vector<int32_t> activeSquares() const {
        std::vector<int32_t> squares;
        for (int32_t s = 1; s <= 30; ++s) {
            if (form.field.slotActive[s]) squares.push_back(s);
        }
        return squares;
    }
    int32_t firstGiftSquare() {
        runUntil([&] { return form.field.giftsFalling > 0; });
        for (int32_t s = 1; s <= 30; ++s) {
            if (form.field.slotActive[s] && form.field.slotKind[s] < 5) return s;
        }
        return 0;
    }
    int32_t sleighSquare() const {
        for (int32_t s = 1; s <= 30; ++s) {
            if (form.field.slotActive[s] && form.field.slotKind[s] == 5) return s;
        }
        return 0;
    }
    void launchSleighNow() {
        while (!form.field.sleighOut) form.game.launchSleigh();
    }

    // The logged events of one kind on sounds whose name is `name`, from the time `from` on.
    std::vector<sim::AudioEvent> events(sim::AudioEvent::Op op, const std::string& name, int64_t from = 0) const {
        std::vector<sim::AudioEvent> found;
        for (const auto& e : game.sim.audio.events()) {
            if (e.op == op && e.name == name && e.atMs >= from) found.push_back(e);
        }
        return found;
    }
    std::vector<int64_t> values(sim::AudioEvent::Op op, const std::string& name, int64_t from = 0) const {
        std::vector<int64_t> found;
        for (const auto& e : events(op, name, from)) found.push_back(e.value);
        return found;
    }
    bool playing(const std::string& name) const {
        const auto names = game.sim.audio.playing();
        return std::find(names.begin(), names.end(), name) != names.end();
    }
    std::string soundOf(int32_t square) const { return form.sounds.slotSound[square]->name(); }

    SimGame game;
    MainForm& form;
};

}  // namespace tinselor::testing
