#include "menus/sound_lessons.h"

#include "platform/keys.h"
#include "shell/main_form.h"

namespace tinselor {

const std::array<SoundLesson, 12> SoundLessons = {{
    {"/help/sound_gift1.wav", "/gifts/gift1.wav", Showing::Falling, "/gifts/giftbreak1.wav"},
    {"/help/sound_gift2.wav", "/gifts/gift2.wav", Showing::Falling, "/gifts/giftbreak2.wav"},
    {"/help/sound_gift3.wav", "/gifts/gift3.wav", Showing::Falling, "/gifts/giftbreak3.wav"},
    {"/help/sound_gift4.wav", "/gifts/gift4.wav", Showing::Falling, "/gifts/giftbreak4.wav"},
    {"/help/sound_giftalarm.wav", "/giftalarm.wav", Showing::ForTwoSeconds, nullptr},
    {"/help/sound_sleigh.wav", "/gifts/santaslay.wav", Showing::Climbing, nullptr},
    {"/help/sound_sleighalarm.wav", "/slayalarm.wav", Showing::ForTwoSeconds, nullptr},
    {"/help/sound_whiphit.wav", "/whiphit.wav", Showing::Once, nullptr},
    {"/help/sound_whipmiss.wav", "/whipmiss.wav", Showing::Once, nullptr},
    {"/help/sound_step.wav", "/steps/1.wav", Showing::Once, nullptr},
    {"/help/sound_levelcomplete.wav", "/lcom.wav", Showing::Once, nullptr},
    {"/help/sound_bonus.wav", "/pbonus.wav", Showing::Once, nullptr},
}};

namespace {

// The sleigh's launch rate, as in play.
constexpr int32_t SleighLaunchHz = 66100;
constexpr int32_t FarLeft = -5000;
constexpr int32_t FarRight = 5000;

void showFrame(Sound& sound, Showing showing, int32_t step) {
    if (showing != Showing::Falling && showing != Showing::Climbing) return;
    const LessonFrame frame = lessonFrame(showing, step);
    sound.SetFrequency(frame.frequency);
    sound.SetPan(frame.pan);
}

// The player's keys are ignored meanwhile: the longest lesson lasts under three seconds.
void playLesson(MainForm& form, const SoundLesson& lesson) {
    const std::string path = form.spath + lesson.sound;
    if (lesson.showing == Showing::Once) {
        form.playback.playAndWait(form.sounds.oneplay, path);
        return;
    }
    form.sounds.oneplay = form.soundEngine().LoadSound(path);
    Sound& sound = *form.sounds.oneplay;
    showFrame(sound, lesson.showing, 0);
    sound.Play(Sound::PlayLooping);
    int32_t step = 0;
    const std::unique_ptr<Timer> timer = form.pump().createTimer();
    timer->setInterval(LessonStepMs);
    timer->setHandler([&] { showFrame(sound, lesson.showing, ++step); });
    timer->setEnabled(true);
    while (step < LessonSteps) form.pump().wait();
    timer->setEnabled(false);
    sound.Stop();
    if (lesson.then) form.playback.playAndWait(form.sounds.oneplay, form.spath + lesson.then);
}

}  // namespace

LessonFrame lessonFrame(Showing showing, int32_t step) {
    if (showing == Showing::Climbing) return {SleighLaunchHz + 1000 * step, 0};
    return {44100 - 1000 * step, FarLeft + (FarRight - FarLeft) * step / LessonSteps};
}

void MainForm::learnSounds() {
    MenuSpec menu;
    menu.intro = spath + "/help/sounds.wav";
    menu.help = menu.intro;
    for (const SoundLesson& lesson : SoundLessons) menu.items.push_back(spath + lesson.description);
    menu.ownKeys = [](int16_t code, int32_t) {
        return code == vk::Escape ? MenuKeyOutcome{MenuKeyOutcome::Leave, 0} : MenuKeyOutcome{};
    };
    for (;;) {
        const int32_t chosen = menu_.runMenu(*this, menu);
        if (chosen == 0) return;
        playLesson(*this, SoundLessons[static_cast<size_t>(chosen - 1)]);
        // Back where the player was, without the introduction again.
        menu.intro.clear();
        menu.firstItem = chosen;
    }
}

}  // namespace tinselor
