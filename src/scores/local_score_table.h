#pragma once
#include <array>
#include <string>

#include "platform/files.h"
#include "scores/score_entry.h"

namespace tinselor {

enum class LoadOutcome {
    Missing,  // no file yet: the default table, nothing to tell the player
    Loaded,
    Damaged,  // unreadable, unparsable or not matching its checksum: the default table, and a warning
};

// The ten best games played on this computer, best first.
class LocalScoreTable {
public:
    static constexpr size_t kSize = 10;

    std::array<ScoreEntry, kSize> entries;

    void reset();
    // Places the entry above the first one it strictly beats, pushing the last one out; false when
    // it beats none. A tie ranks below the score already there.
    bool insert(const ScoreEntry& entry);
    std::string checksumText() const;

    // Always leaves a usable table; `problem` says what was wrong when the outcome is Damaged.
    LoadOutcome load(const Files& files, const std::string& path, std::string& problem);
    // Atomic: on failure the file on disk is the one from before, and `error` says why.
    bool save(Files& files, const std::string& path, std::string& error) const;
};

}  // namespace tinselor
