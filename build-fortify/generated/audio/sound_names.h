// Made from tools/sounds/manifest.tsv by tools/setup/sound_names.cmake: edit the manifest.
#pragma once
#include <array>
#include <string_view>

namespace tinselor::sounds {

// What a file holds: the manifest's kinds, in the order it first uses them.
enum class Kind { Speech, StereoSpeech, MusicLoop, Effect, Number, Loop, MusicMp3 };

// One row of the all table: a path relative to the sounds folder and its kind. The path views one
// of the constants below, which have static storage, so it stays valid for the whole run.
struct File {
    std::string_view path;  // under the sounds folder
    Kind kind;
};

// Files at namespace level sit directly in the sounds folder. Because the constants are inline
// constexpr char arrays, every translation unit shares one definition. The all table lists them in
// a different order from these declarations; the top-level effects, for instance, come after the
// numbers there.
inline constexpr char whiphit[] = "whiphit.wav";
inline constexpr char whipmiss[] = "whipmiss.wav";
// All three of whiphit, whipmiss and stun are Effect entries in all.
inline constexpr char stun[] = "stun.wav";
// pause and unpause are Effect entries, and so are pbonus, chtweap, acheat and lcom.
inline constexpr char pause[] = "pause.wav";
inline constexpr char unpause[] = "unpause.wav";
// This top-level pbonus is an Effect, while info::pbonus is a different Speech file, so callers
// must qualify the name to choose between them.
inline constexpr char pbonus[] = "pbonus.wav";
inline constexpr char chtweap[] = "chtweap.wav";
inline constexpr char acheat[] = "acheat.wav";
inline constexpr char lcom[] = "lcom.wav";
// giftalarm and slayalarm are the first Loop entries in all, which puts Loop sixth in Kind.
inline constexpr char giftalarm[] = "giftalarm.wav";
inline constexpr char slayalarm[] = "slayalarm.wav";
// background is a MusicLoop, the same kind as menu::menu.
inline constexpr char background[] = "background.wav";
// intro is the first MusicMp3 entry in all, and it places MusicMp3 last in Kind.
inline constexpr char intro[] = "intro.mp3";

namespace menu {
// mainintro is the first row of all, so Speech is Kind's first value.
inline constexpr char mainintro[] = "menu/mainintro.wav";
inline constexpr char main1[] = "menu/main1.wav";
inline constexpr char main2[] = "menu/main2.wav";
inline constexpr char main3[] = "menu/main3.wav";
inline constexpr char main4[] = "menu/main4.wav";
inline constexpr char main5[] = "menu/main5.wav";
inline constexpr char main6[] = "menu/main6.wav";
// menu::difmenu and help::difmenu share a name but are different files, and both are Speech.
inline constexpr char difmenu[] = "menu/difmenu.wav";
inline constexpr char dif1[] = "menu/dif1.wav";
inline constexpr char dif2[] = "menu/dif2.wav";
inline constexpr char rtpm[] = "menu/rtpm.wav";
inline constexpr char exiting[] = "menu/exiting.wav";
// menu::notts and info::notts are two files with the same name in different folders.
inline constexpr char notts[] = "menu/notts.wav";
inline constexpr char newversion[] = "menu/newversion.wav";
// testspeak is the only StereoSpeech file, and as the first of its kind in all it makes
// StereoSpeech the second value of Kind.
inline constexpr char testspeak[] = "menu/testspeak.wav";
// Its full name is sounds::menu::menu. It is the first MusicLoop in all, which puts MusicLoop
// third in Kind.
inline constexpr char menu[] = "menu/menu.wav";
}  // namespace menu

namespace info {
// Every info file is Speech except info::wait.
inline constexpr char pf1[] = "info/pf1.wav";
inline constexpr char pf2[] = "info/pf2.wav";
inline constexpr char lvl[] = "info/lvl.wav";
inline constexpr char ars[] = "info/ars.wav";
inline constexpr char ycs[] = "info/ycs.wav";
inline constexpr char yts[] = "info/yts.wav";
inline constexpr char pts[] = "info/pts.wav";
inline constexpr char nbg[] = "info/nbg.wav";
inline constexpr char nsb[] = "info/nsb.wav";
inline constexpr char ngc[] = "info/ngc.wav";
inline constexpr char tnb[] = "info/tnb.wav";
inline constexpr char tgc[] = "info/tgc.wav";
inline constexpr char chw[] = "info/chw.wav";
// info::pbonus is Speech, unlike the top-level pbonus Effect.
inline constexpr char pbonus[] = "info/pbonus.wav";
inline constexpr char isf[] = "info/isf.wav";
inline constexpr char notts[] = "info/notts.wav";
inline constexpr char rsd[] = "info/rsd.wav";
inline constexpr char rsf[] = "info/rsf.wav";
inline constexpr char rse[] = "info/rse.wav";
inline constexpr char rsk[] = "info/rsk.wav";
// wait is the first Effect row in all, which places Effect fourth in Kind.
inline constexpr char wait[] = "info/wait.wav";
inline constexpr char hsn[] = "info/hsn.wav";
inline constexpr char csn[] = "info/csn.wav";
inline constexpr char psn[] = "info/psn.wav";
inline constexpr char psu[] = "info/psu.wav";
inline constexpr char sfd[] = "info/sfd.wav";
inline constexpr char ssn[] = "info/ssn.wav";
inline constexpr char sle[] = "info/sle.wav";
}  // namespace info

namespace spost {
// Each of the seven spost files is Speech.
inline constexpr char pen[] = "spost/pen.wav";
inline constexpr char pna[] = "spost/pna.wav";
inline constexpr char ayc[] = "spost/ayc.wav";
inline constexpr char ppw[] = "spost/ppw.wav";
inline constexpr char yss[] = "spost/yss.wav";
inline constexpr char err[] = "spost/err.wav";
inline constexpr char ysl[] = "spost/ysl.wav";
}  // namespace spost

namespace numbers {
// Every numbers file is a Number entry. The identifiers take an n prefix because a C++ name cannot
// start with a digit.
inline constexpr char n0[] = "numbers/0.wav";
inline constexpr char n1[] = "numbers/1.wav";
inline constexpr char n2[] = "numbers/2.wav";
inline constexpr char n3[] = "numbers/3.wav";
inline constexpr char n4[] = "numbers/4.wav";
inline constexpr char n5[] = "numbers/5.wav";
inline constexpr char n6[] = "numbers/6.wav";
inline constexpr char n7[] = "numbers/7.wav";
inline constexpr char n8[] = "numbers/8.wav";
inline constexpr char n9[] = "numbers/9.wav";
inline constexpr char n10[] = "numbers/10.wav";
inline constexpr char n11[] = "numbers/11.wav";
inline constexpr char n12[] = "numbers/12.wav";
inline constexpr char n13[] = "numbers/13.wav";
inline constexpr char n14[] = "numbers/14.wav";
inline constexpr char n15[] = "numbers/15.wav";
inline constexpr char n16[] = "numbers/16.wav";
inline constexpr char n17[] = "numbers/17.wav";
inline constexpr char n18[] = "numbers/18.wav";
inline constexpr char n19[] = "numbers/19.wav";
// Past 20, only the multiples of ten up to 90 have files, followed by hundred, thousand, million
// and minus.
inline constexpr char n20[] = "numbers/20.wav";
inline constexpr char n30[] = "numbers/30.wav";
inline constexpr char n40[] = "numbers/40.wav";
inline constexpr char n50[] = "numbers/50.wav";
inline constexpr char n60[] = "numbers/60.wav";
inline constexpr char n70[] = "numbers/70.wav";
inline constexpr char n80[] = "numbers/80.wav";
inline constexpr char n90[] = "numbers/90.wav";
inline constexpr char hundred[] = "numbers/hundred.wav";
inline constexpr char thousand[] = "numbers/thousand.wav";
inline constexpr char million[] = "numbers/million.wav";
// minus is a Number too, and it is the last Number row in all.
inline constexpr char minus[] = "numbers/minus.wav";
}  // namespace numbers

namespace gifts {
// slaycrash and the four giftbreak files are Effect entries.
inline constexpr char slaycrash[] = "gifts/slaycrash.wav";
inline constexpr char giftbreak1[] = "gifts/giftbreak1.wav";
inline constexpr char giftbreak2[] = "gifts/giftbreak2.wav";
inline constexpr char giftbreak3[] = "gifts/giftbreak3.wav";
inline constexpr char giftbreak4[] = "gifts/giftbreak4.wav";
// gift1 to gift4 and santaslay are Loop entries and come after the two alarms in all.
inline constexpr char gift1[] = "gifts/gift1.wav";
inline constexpr char gift2[] = "gifts/gift2.wav";
inline constexpr char gift3[] = "gifts/gift3.wav";
inline constexpr char gift4[] = "gifts/gift4.wav";
inline constexpr char santaslay[] = "gifts/santaslay.wav";
}  // namespace gifts

namespace steps {
// steps::n1 to n3 are Effect files. They share identifiers with numbers::n1 to n3 but name other
// paths.
inline constexpr char n1[] = "steps/1.wav";
inline constexpr char n2[] = "steps/2.wav";
inline constexpr char n3[] = "steps/3.wav";
}  // namespace steps

namespace endings {
// win and lose, together with intro, are the only MusicMp3 files.
inline constexpr char win[] = "endings/win.mp3";
inline constexpr char lose[] = "endings/lose.mp3";
}  // namespace endings

namespace help {
// Every help file is Speech.
inline constexpr char firsttime[] = "help/firsttime.wav";
inline constexpr char mainmenu[] = "help/mainmenu.wav";
inline constexpr char difmenu[] = "help/difmenu.wav";
inline constexpr char game[] = "help/game.wav";
inline constexpr char paused[] = "help/paused.wav";
inline constexpr char question[] = "help/question.wav";
inline constexpr char quit[] = "help/quit.wav";
inline constexpr char alarmson[] = "help/alarmson.wav";
inline constexpr char alarmsoff[] = "help/alarmsoff.wav";
inline constexpr char sounds[] = "help/sounds.wav";
// The sound_ entries are separate files under help, not the gifts, steps or top-level files they
// are named after.
inline constexpr char sound_gift1[] = "help/sound_gift1.wav";
inline constexpr char sound_gift2[] = "help/sound_gift2.wav";
inline constexpr char sound_gift3[] = "help/sound_gift3.wav";
inline constexpr char sound_gift4[] = "help/sound_gift4.wav";
inline constexpr char sound_giftalarm[] = "help/sound_giftalarm.wav";
inline constexpr char sound_sleigh[] = "help/sound_sleigh.wav";
inline constexpr char sound_sleighalarm[] = "help/sound_sleighalarm.wav";
inline constexpr char sound_whiphit[] = "help/sound_whiphit.wav";
inline constexpr char sound_whipmiss[] = "help/sound_whipmiss.wav";
inline constexpr char sound_step[] = "help/sound_step.wav";
inline constexpr char sound_levelcomplete[] = "help/sound_levelcomplete.wav";
inline constexpr char sound_bonus[] = "help/sound_bonus.wav";
// options and the opt_ files are Speech like the rest of help.
inline constexpr char options[] = "help/options.wav";
inline constexpr char opt_speechvol[] = "help/opt_speechvol.wav";
inline constexpr char opt_effectsvol[] = "help/opt_effectsvol.wav";
inline constexpr char opt_gamemusic[] = "help/opt_gamemusic.wav";
inline constexpr char opt_menumusic[] = "help/opt_menumusic.wav";
inline constexpr char opt_rate[] = "help/opt_rate.wav";
inline constexpr char opt_voice[] = "help/opt_voice.wav";
}  // namespace help

namespace cues {
// bump, erase and musictick are Effect entries.
inline constexpr char bump[] = "cues/bump.wav";
inline constexpr char erase[] = "cues/erase.wav";
inline constexpr char musictick[] = "cues/musictick.wav";
// cues::paused is a Loop, unlike the Speech file help::paused. It closes the table as the 144th
// entry.
inline constexpr char paused[] = "cues/paused.wav";
}  // namespace cues

// Every file of the sounds folder, in the manifest's order.
inline constexpr std::array<File, 144> all{{
    {menu::mainintro, Kind::Speech},
    {menu::main1, Kind::Speech},
    {menu::main2, Kind::Speech},
    {menu::main3, Kind::Speech},
    {menu::main4, Kind::Speech},
    {menu::main5, Kind::Speech},
    {menu::main6, Kind::Speech},
    {menu::difmenu, Kind::Speech},
    {menu::dif1, Kind::Speech},
    {menu::dif2, Kind::Speech},
    {menu::rtpm, Kind::Speech},
    {menu::exiting, Kind::Speech},
    {menu::notts, Kind::Speech},
    {menu::newversion, Kind::Speech},
    {menu::testspeak, Kind::StereoSpeech},
    {menu::menu, Kind::MusicLoop},
    {info::pf1, Kind::Speech},
    {info::pf2, Kind::Speech},
    {info::lvl, Kind::Speech},
    {info::ars, Kind::Speech},
    {info::ycs, Kind::Speech},
    {info::yts, Kind::Speech},
    {info::pts, Kind::Speech},
    {info::nbg, Kind::Speech},
    {info::nsb, Kind::Speech},
    {info::ngc, Kind::Speech},
    {info::tnb, Kind::Speech},
    {info::tgc, Kind::Speech},
    {info::chw, Kind::Speech},
    {info::pbonus, Kind::Speech},
    {info::isf, Kind::Speech},
    {info::notts, Kind::Speech},
    {info::rsd, Kind::Speech},
    {info::rsf, Kind::Speech},
    {info::rse, Kind::Speech},
    {info::rsk, Kind::Speech},
    {info::wait, Kind::Effect},
    {info::hsn, Kind::Speech},
    {info::csn, Kind::Speech},
    {info::psn, Kind::Speech},
    {info::psu, Kind::Speech},
    {info::sfd, Kind::Speech},
    {info::ssn, Kind::Speech},
    {info::sle, Kind::Speech},
    {spost::pen, Kind::Speech},
    {spost::pna, Kind::Speech},
    {spost::ayc, Kind::Speech},
    {spost::ppw, Kind::Speech},
    {spost::yss, Kind::Speech},
    {spost::err, Kind::Speech},
    {spost::ysl, Kind::Speech},
    {numbers::n0, Kind::Number},
    {numbers::n1, Kind::Number},
    {numbers::n2, Kind::Number},
    {numbers::n3, Kind::Number},
    {numbers::n4, Kind::Number},
    {numbers::n5, Kind::Number},
    {numbers::n6, Kind::Number},
    {numbers::n7, Kind::Number},
    {numbers::n8, Kind::Number},
    {numbers::n9, Kind::Number},
    {numbers::n10, Kind::Number},
    {numbers::n11, Kind::Number},
    {numbers::n12, Kind::Number},
    {numbers::n13, Kind::Number},
    {numbers::n14, Kind::Number},
    {numbers::n15, Kind::Number},
    {numbers::n16, Kind::Number},
    {numbers::n17, Kind::Number},
    {numbers::n18, Kind::Number},
    {numbers::n19, Kind::Number},
    {numbers::n20, Kind::Number},
    {numbers::n30, Kind::Number},
    {numbers::n40, Kind::Number},
    {numbers::n50, Kind::Number},
    {numbers::n60, Kind::Number},
    {numbers::n70, Kind::Number},
    {numbers::n80, Kind::Number},
    {numbers::n90, Kind::Number},
    {numbers::hundred, Kind::Number},
    {numbers::thousand, Kind::Number},
    {numbers::million, Kind::Number},
    {numbers::minus, Kind::Number},
    {whiphit, Kind::Effect},
    {whipmiss, Kind::Effect},
    {stun, Kind::Effect},
    {gifts::slaycrash, Kind::Effect},
    {gifts::giftbreak1, Kind::Effect},
    {gifts::giftbreak2, Kind::Effect},
    {gifts::giftbreak3, Kind::Effect},
    {gifts::giftbreak4, Kind::Effect},
    {steps::n1, Kind::Effect},
    {steps::n2, Kind::Effect},
    {steps::n3, Kind::Effect},
    {pause, Kind::Effect},
    {unpause, Kind::Effect},
    {pbonus, Kind::Effect},
    {chtweap, Kind::Effect},
    {acheat, Kind::Effect},
    {lcom, Kind::Effect},
    {giftalarm, Kind::Loop},
    {slayalarm, Kind::Loop},
    {gifts::gift1, Kind::Loop},
    {gifts::gift2, Kind::Loop},
    {gifts::gift3, Kind::Loop},
    {gifts::gift4, Kind::Loop},
    {gifts::santaslay, Kind::Loop},
    {background, Kind::MusicLoop},
    {intro, Kind::MusicMp3},
    {endings::win, Kind::MusicMp3},
    {endings::lose, Kind::MusicMp3},
    {help::firsttime, Kind::Speech},
    {help::mainmenu, Kind::Speech},
    {help::difmenu, Kind::Speech},
    {help::game, Kind::Speech},
    {help::paused, Kind::Speech},
    {help::question, Kind::Speech},
    {help::quit, Kind::Speech},
    {help::alarmson, Kind::Speech},
    {help::alarmsoff, Kind::Speech},
    {help::sounds, Kind::Speech},
    {help::sound_gift1, Kind::Speech},
    {help::sound_gift2, Kind::Speech},
    {help::sound_gift3, Kind::Speech},
    {help::sound_gift4, Kind::Speech},
    {help::sound_giftalarm, Kind::Speech},
    {help::sound_sleigh, Kind::Speech},
    {help::sound_sleighalarm, Kind::Speech},
    {help::sound_whiphit, Kind::Speech},
    {help::sound_whipmiss, Kind::Speech},
    {help::sound_step, Kind::Speech},
    {help::sound_levelcomplete, Kind::Speech},
    {help::sound_bonus, Kind::Speech},
    {help::options, Kind::Speech},
    {help::opt_speechvol, Kind::Speech},
    {help::opt_effectsvol, Kind::Speech},
    {help::opt_gamemusic, Kind::Speech},
    {help::opt_menumusic, Kind::Speech},
    {help::opt_rate, Kind::Speech},
    {help::opt_voice, Kind::Speech},
    {cues::bump, Kind::Effect},
    {cues::erase, Kind::Effect},
    {cues::musictick, Kind::Effect},
    {cues::paused, Kind::Loop},
}};

}  // namespace tinselor::sounds
