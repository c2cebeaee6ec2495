#pragma once
#include <array>
#include <cstdint>

#include "audio/playback.h"
#include "audio/sound_engine.h"
#include "audio/sound_slots.h"
#include "menus/menu_engine.h"
#include "platform/event_pump.h"

namespace tinselor {

// How a lesson of the sounds list plays its sound.
enum class Showing {
    Once,           // to its end
    ForTwoSeconds,  // a loop, as long as a moving one
    Falling,        // a gift: its pitch drops as in play, and it crosses from left to right
    Climbing,       // the sleigh: its pitch climbs as in play
};

// One entry of the sounds list. Paths are under the sounds folder.
struct SoundLesson {
    const char* description;
    const char* sound;
    Showing showing;
    const char* then;  // played after the sound (a gift's break), or null
};

inline constexpr int32_t LessonSteps = 22;   // a gift recorded at 44100 Hz lands on its 22nd step
inline constexpr int32_t LessonStepMs = 91;  // so a moving lesson lasts two seconds

struct LessonFrame {
    int32_t frequency;
    int32_t pan;
};

// Where a moving lesson stands at a step, 0 (its start) to LessonSteps.
LessonFrame lessonFrame(Showing showing, int32_t step);

extern const std::array<SoundLesson, 12> SoundLessons;

// F2 in the main menu: every sound that matters in play, described and played on Enter.
class SoundsList {
public:
    SoundsList(MenuEngine& engine, SoundEngine& sound, Playback& playback, EventPump& pump, SoundSlots& sounds)
        : engine_(engine), sound_(sound), playback_(playback), pump_(pump), sounds_(sounds) {}

    void learnSounds();

private:
    // The player's keys are ignored meanwhile: the longest lesson lasts under three seconds.
    void playLesson(const SoundLesson& lesson);

    MenuEngine& engine_;
    SoundEngine& sound_;
    Playback& playback_;
    EventPump& pump_;
    SoundSlots& sounds_;
};

}  // namespace tinselor
