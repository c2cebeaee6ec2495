/*
 * Plays the sounds of play for the sounds list, each with its spoken description. A sound is heard
 * either once to its end or looped for LessonSteps timer ticks, and a moving sound's pitch and pan
 * change on each tick. learnSounds runs the menu until it returns 0 and plays each chosen lesson.
 * playLesson loads the looping sound into the oneplay slot and lets the event pump's timer advance
 * the steps. When the loop stops, it plays the follow-up sound, a gift's break.
 */
#include "menus/sound_lessons.h"
#include "audio/sound_names.h"

#include "platform/keys.h"

namespace tinselor {

const std::array<SoundLesson, 12> SoundLessons = {{
    {sounds::help::sound_gift1, sounds::gifts::gift1, Showing::Falling, sounds::gifts::giftbreak1},
    {sounds::help::sound_gift2, sounds::gifts::gift2, Showing::Falling, sounds::gifts::giftbreak2},
    {sounds::help::sound_gift3, sounds::gifts::gift3, Showing::Falling, sounds::gifts::giftbreak3},
    {sounds::help::sound_gift4, sounds::gifts::gift4, Showing::Falling, sounds::gifts::giftbreak4},
    {sounds::help::sound_giftalarm, sounds::giftalarm, Showing::ForTwoSeconds, nullptr},
    {sounds::help::sound_sleigh, sounds::gifts::santaslay, Showing::Climbing, nullptr},
    {sounds::help::sound_sleighalarm, sounds::slayalarm, Showing::ForTwoSeconds, nullptr},
    {sounds::help::sound_whiphit, sounds::whiphit, Showing::Once, nullptr},
    {sounds::help::sound_whipmiss, sounds::whipmiss, Showing::Once, nullptr},
    {sounds::help::sound_step, sounds::steps::n1, Showing::Once, nullptr},
    {sounds::help::sound_levelcomplete, sounds::lcom, Showing::Once, nullptr},
    {sounds::help::sound_bonus, sounds::pbonus, Showing::Once, nullptr},
}};

namespace {

// The sleigh's launch rate, as in play.
constexpr int32_t SleighLaunchHz = 66100;
// A falling gift's pan runs from FarLeft to FarRight over LessonSteps steps.
constexpr int32_t FarLeft = -5000;
constexpr int32_t FarRight = 5000;

void showFrame(Sound& sound, Showing showing, int32_t step) {
    // Once and ForTwoSeconds lessons keep the recording's own pitch and pan.
    if (showing != Showing::Falling && showing != Showing::Climbing) return;
    const LessonFrame frame = lessonFrame(showing, step);
    sound.SetFrequency(frame.frequency);
    sound.SetPan(frame.pan);
}

}  // namespace

LessonFrame lessonFrame(Showing showing, int32_t step) {
    // A climbing sleigh stays centred, and at step 22 its pitch reaches 66100 + 22000 = 88100 Hz.
    if (showing == Showing::Climbing) return {SleighLaunchHz + 1000 * step, 0};
    // At step 11 a gift plays at 44100 - 11000 = 33100 Hz, panned at -5000 + 10000 * 11 / 22 = 0,
    // the centre. At step 22 it plays at 22100 Hz, at FarRight.
    return {44100 - 1000 * step, FarLeft + (FarRight - FarLeft) * step / LessonSteps};
}

void SoundsList::playLesson(const SoundLesson& lesson) {
    const std::string path = playback_.soundPath(lesson.sound);
    if (lesson.showing == Showing::Once) {
        playback_.playAndWait(sounds_.oneplay, path);
        return;
    }
    sounds_.oneplay = sound_.LoadSound(path);
    Sound& sound = *sounds_.oneplay;
    // Frame 0 is set before Play, so the sound starts at its first pitch and pan.
    showFrame(sound, lesson.showing, 0);
    sound.Play(Sound::PlayLooping);
    int32_t step = 0;
    const std::unique_ptr<Timer> timer = pump_.createTimer();
    timer->setInterval(LessonStepMs);
    // The handler holds step and sound by reference. Both live in this call, and the timer is
    // disabled and destroyed before the call returns.
    timer->setHandler([&] { showFrame(sound, lesson.showing, ++step); });
    timer->setEnabled(true);
    while (step < LessonSteps) pump_.wait();
    timer->setEnabled(false);
    sound.Stop();
    // The break is heard only after the looping sound has stopped.
    if (lesson.then) playback_.playAndWait(sounds_.oneplay, playback_.soundPath(lesson.then));
}

void SoundsList::learnSounds() {
    MenuSpec menu;
    menu.intro = playback_.soundPath(sounds::help::sounds);
    menu.help = menu.intro;
    menu.escapeDuringIntro = true;
    for (const SoundLesson& lesson : SoundLessons) menu.items.push_back(playback_.soundPath(lesson.description));
    menu.ownKeys = [](int16_t code, int32_t) {
        return code == vk::Escape ? MenuKeyOutcome{MenuKeyOutcome::Leave, 0} : MenuKeyOutcome{};
    };
    for (;;) {
        const int32_t chosen = engine_.runMenu(menu);
        if (chosen == 0) return;
        // Menu items count from 1 in SoundLessons order, so item 1 plays index 0.
        playLesson(SoundLessons[static_cast<size_t>(chosen - 1)]);
        // Back where the player was, without the introduction again.
        menu.intro.clear();
        menu.firstItem = chosen;
    }
}

}  // namespace tinselor
