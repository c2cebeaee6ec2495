#pragma once
#include <array>
#include <cstdint>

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

inline constexpr int32_t LessonSteps = 22;  // a gift recorded at 44100 Hz lands on its 22nd step
inline constexpr int32_t LessonStepMs = 91;  // so a moving lesson lasts two seconds

struct LessonFrame {
    int32_t frequency;
    int32_t pan;
};

// Where a moving lesson stands at a step, 0 (its start) to LessonSteps.
LessonFrame lessonFrame(Showing showing, int32_t step);

extern const std::array<SoundLesson, 12> SoundLessons;

}  // namespace tinselor
