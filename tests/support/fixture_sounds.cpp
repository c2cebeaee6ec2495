#include "support/fixture_sounds.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "support/sine_mp3.h"

namespace tinselor::testing {
namespace {

struct Recording {
    const char* name;
    int lengthMs;
    int channels;
};

// Lengths chosen so that a test reading the clock can tell the recordings apart.
constexpr Recording Lengths[] = {
    {"menu/menu.wav", 1000, 1},       {"menu/mainintro.wav", 800, 1}, {"menu/difmenu.wav", 500, 1},
    {"menu/testspeak.wav", 2000, 2},  {"menu/exiting.wav", 700, 1},   {"info/pf1.wav", 600, 1},
    {"info/pf2.wav", 600, 1},         {"spost/pen.wav", 800, 1},      {"info/isf.wav", 500, 1},
    {"spost/ppw.wav", 300, 1},        {"info/rsd.wav", 900, 1},       {"info/wait.wav", 100, 1},
};

// The game's own recordings. The gifts are recorded at 44100 Hz, as their fall needs.
constexpr Recording GameLengths[] = {
    {"gifts/gift1.wav", 1000, 1},     {"gifts/gift2.wav", 1000, 1},     {"gifts/gift3.wav", 1000, 1},
    {"gifts/gift4.wav", 1000, 1},     {"gifts/giftbreak1.wav", 400, 1}, {"gifts/giftbreak2.wav", 400, 1},
    {"gifts/giftbreak3.wav", 400, 1}, {"gifts/giftbreak4.wav", 400, 1}, {"gifts/santaslay.wav", 1000, 1},
    {"gifts/slaycrash.wav", 1200, 1}, {"background.wav", 3000, 2},      {"giftalarm.wav", 500, 1},
    {"slayalarm.wav", 500, 1},        {"steps/1.wav", 150, 1},          {"steps/2.wav", 150, 1},
    {"steps/3.wav", 150, 1},          {"whiphit.wav", 250, 1},          {"whipmiss.wav", 250, 1},
    {"stun.wav", 300, 1},             {"lcom.wav", 1500, 1},            {"pbonus.wav", 700, 1},
    {"chtweap.wav", 600, 1},          {"pause.wav", 400, 1},            {"unpause.wav", 450, 1},
};

const char* const GamePromptNames[] = {
    "info/lvl.wav", "info/ars.wav", "info/ycs.wav", "info/yts.wav", "info/pts.wav",    "info/nbg.wav",
    "info/nsb.wav", "info/ngc.wav", "info/tnb.wav", "info/tgc.wav", "info/chw.wav",   "info/pbonus.wav",
    "info/sle.wav",
};

const char* const PromptNames[] = {
    "menu/main1.wav", "menu/main2.wav", "menu/main3.wav", "menu/main4.wav",   "menu/main5.wav",
    "menu/main6.wav", "menu/dif1.wav",  "menu/dif2.wav",  "menu/rtpm.wav",     "menu/notts.wav",
    "menu/newversion.wav", "acheat.wav", "numbers/hundred.wav", "numbers/thousand.wav", "numbers/million.wav",
    "spost/ayc.wav", "spost/yss.wav", "spost/err.wav", "spost/ysl.wav", "info/notts.wav",
    "info/rsf.wav", "info/rsk.wav",
    "info/hsn.wav",  "info/csn.wav",  "info/psn.wav",  "info/psu.wav",  "info/sfd.wav", "numbers/minus.wav",
};

// The help of every screen, the sounds list, the options list and the small cues.
const char* const HelpNames[] = {
    "help/firsttime.wav",
    "help/mainmenu.wav",
    "help/difmenu.wav",
    "help/game.wav",
    "help/paused.wav",
    "help/question.wav",
    "help/quit.wav",
    "help/alarmson.wav",
    "help/alarmsoff.wav",
    "help/sounds.wav",
    "help/sound_gift1.wav",
    "help/sound_gift2.wav",
    "help/sound_gift3.wav",
    "help/sound_gift4.wav",
    "help/sound_giftalarm.wav",
    "help/sound_sleigh.wav",
    "help/sound_sleighalarm.wav",
    "help/sound_whiphit.wav",
    "help/sound_whipmiss.wav",
    "help/sound_step.wav",
    "help/sound_levelcomplete.wav",
    "help/sound_bonus.wav",
    "help/options.wav",
    "help/opt_speechvol.wav",
    "help/opt_effectsvol.wav",
    "help/opt_gamemusic.wav",
    "help/opt_menumusic.wav",
    "help/opt_rate.wav",
    "help/opt_voice.wav",
    "cues/bump.wav",
    "cues/erase.wav",
    "cues/musictick.wav",
    "cues/paused.wav",
};

void put16(std::string& out, int value) {
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>((value >> 8) & 0xFF));
}

void put32(std::string& out, uint32_t value) {
    put16(out, static_cast<int>(value & 0xFFFF));
    put16(out, static_cast<int>(value >> 16));
}


}  // namespace

std::string toneWav(int lengthMs, int sampleRate, int channels) {
    const auto frames = static_cast<uint32_t>(static_cast<int64_t>(lengthMs) * sampleRate / 1000);
    const uint32_t dataBytes = frames * static_cast<uint32_t>(channels) * 2;
    std::string wav = "RIFF";
    put32(wav, 36 + dataBytes);
    wav += "WAVEfmt ";
    put32(wav, 16);
    put16(wav, 1);
    put16(wav, channels);
    put32(wav, static_cast<uint32_t>(sampleRate));
    put32(wav, static_cast<uint32_t>(sampleRate * channels * 2));
    put16(wav, channels * 2);
    put16(wav, 16);
    wav += "data";
    put32(wav, dataBytes);
    for (uint32_t i = 0; i < frames; ++i) {
        const int sample = static_cast<int>(8000 * std::sin(2 * M_PI * 440.0 * i / sampleRate));
        for (int c = 0; c < channels; ++c) put16(wav, sample);
    }
    return wav;
}

FixtureProgram::FixtureProgram() {
    for (const Recording& r : Lengths) writeWav(r.name, r.lengthMs, 44100, r.channels);
    for (const char* name : PromptNames) writeWav(name, PromptMs);
    for (const Recording& r : GameLengths) writeWav(r.name, r.lengthMs, 44100, r.channels);
    for (const char* name : GamePromptNames) writeWav(name, PromptMs);
    for (const char* name : HelpNames) writeWav(name, PromptMs);
    std::filesystem::create_directories(sounds() + "/endings");
    writeSineMp3(sounds() + "/endings/win.mp3", SineMp3{44100, 1, 44100 * WinMs / 1000, 523.0});
    writeSineMp3(sounds() + "/endings/lose.mp3", SineMp3{44100, 1, 44100 * LoseMs / 1000, 220.0});
    for (int n = 0; n < 20; ++n) writeWav("numbers/" + std::to_string(n) + ".wav", PromptMs);
    for (int n = 20; n <= 90; n += 10) writeWav("numbers/" + std::to_string(n) + ".wav", PromptMs);
    writeSineMp3(sounds() + "/intro.mp3", SineMp3{44100, 1, 44100 * IntroMs / 1000, 440.0});
}

void FixtureProgram::writeWav(const std::string& name, int lengthMs, int sampleRate, int channels) const {
    writeFile("sounds/" + name, toneWav(lengthMs, sampleRate, channels));
}

void FixtureProgram::removeSound(const std::string& name) const { std::filesystem::remove(sounds() + "/" + name); }

void FixtureProgram::writeFile(const std::string& pathInProgramDir, const std::string& bytes) const {
    const std::filesystem::path path = folder_.path() / pathInProgramDir;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

bool FixtureProgram::exists(const std::string& pathInProgramDir) const {
    return std::filesystem::exists(folder_.path() / pathInProgramDir);
}

std::string FixtureProgram::readFile(const std::string& pathInProgramDir) const {
    std::ifstream in(folder_.path() / pathInProgramDir, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace tinselor::testing
