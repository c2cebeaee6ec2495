/*
 * Helpers shared by the online-board tests: URLs built from the local service base and the request
 * paths, a four-byte little-endian encoder for scores, a way to run the program after a finished
 * game, a menu walker, and readers for the requests made and the time a recording first played.
 */
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/keys.h"
#include "scores/service_requests.h"
#include "support/sim_game.h"

namespace tinselor::testing {

// Every scripted answer is keyed by this base followed by a path from service_requests.
inline const std::string Service = "http://localhost:8080";

inline std::string boardUrl(const char* boardId) { return Service + boardRequest(boardId); }
inline std::string versionUrl() { return Service + versionRequest(); }
inline std::string postUrl(const char* boardId, const std::string& player, int32_t points) {
    return Service + scorePostRequest(boardId, player, points);
}

inline std::string littleEndian(int32_t value) {
    std::string bytes;
    // Low byte first through an unsigned cast, so 1200 gives B0 04 00 00 and a negative value
    // gives its two's complement bytes.
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>((static_cast<uint32_t>(value) >> (8 * i)) & 0xFF));
    return bytes;
}

// Runs the program as it stands after a game that ended with `points` at `difficulty`, the
// score open for posting.
inline int runAfterAGame(SimGame& game, int32_t points, int32_t difficulty = 1) {
    // A fresh MainForm whose last game is taken with closed false, so it can be posted.
    game.form = std::make_unique<MainForm>(game.sim.platform());
    game.form->scoreBook.takeLastGame(ScoreEntry{"Tester", points, DateTime{}}, difficulty, false);
    return runForm(*game.form, game.sim.platform());
}

// Walks the main menu down to the entry and chooses it.
inline void chooseMainEntry(SimGame& game, int entry) {
    // Presses Down on each earlier entry's recording and Return on the target; entry 4 means Down
    // on main1 to main3, then Return on main4.
    for (int i = 1; i < entry; ++i) game.sim.pump.whenPlays("menu/main" + std::to_string(i) + ".wav", vk::Down);
    game.sim.pump.whenPlays("menu/main" + std::to_string(entry) + ".wav", vk::Return);
}

inline std::vector<std::string> requestedUrls(const SimGame& game) {
    std::vector<std::string> urls;
    for (const auto& request : game.sim.http.requests()) urls.push_back(request.url);
    return urls;
}

inline int64_t firstPlayAt(const SimGame& game, const std::string& name) {
    for (const auto& e : game.sim.audio.events()) {
        if (e.op == sim::AudioEvent::Op::Play && e.name == name) return e.atMs;
    }
    // -1 means the recording was never played.
    return -1;
}

}  // namespace tinselor::testing
