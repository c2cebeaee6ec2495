#pragma once
#include <cstdint>
#include <string>

namespace tinselor {

// The groups of recordings the player sets a level for apiece. The game music has its own
// level, `bvol`, which the game applies itself.
enum class SoundKind { Speech, Effect, MenuMusic, GameMusic };

// Which group a recording belongs to, by its path under the sounds folder.
SoundKind soundKindOf(const std::string& nameUnderSoundsFolder);

}  // namespace tinselor
