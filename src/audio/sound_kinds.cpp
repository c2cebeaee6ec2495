#include "audio/sound_kinds.h"
#include "audio/sound_names.h"

namespace tinselor {

SoundKind soundKindOf(const std::string& name) {
    if (name == sounds::menu::menu) return SoundKind::MenuMusic;
    // The tick of Home and End tells the game music's level, so it is heard at that level alone.
    if (name == sounds::background || name == sounds::cues::musictick) return SoundKind::GameMusic;
    for (const char* folder : {"info/", "spost/", "numbers/", "menu/", "help/"}) {
        if (name.rfind(folder, 0) == 0) return SoundKind::Speech;
    }
    return SoundKind::Effect;
}

}  // namespace tinselor
