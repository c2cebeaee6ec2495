"""The checker must catch the faults it exists for, on small fixtures that show each fault."""
import math
import os
import random
import sys
import tempfile
import unittest
import wave

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import soundcheck  # noqa: E402
from soundcheck import RATE  # noqa: E402
from soundgen import manifest, pcm  # noqa: E402  (soundcheck put tools/sounds on the path)


def sine(freq, seconds, amp=0.5):
    return [amp * math.sin(2 * math.pi * freq * i / RATE) for i in range(int(seconds * RATE))]


def silence(seconds):
    return [0.0] * int(seconds * RATE)


def smooth_noise(seconds, seed=1):
    rng = random.Random(seed)
    y, out = 0.0, []
    for _ in range(int(seconds * RATE)):
        y += 0.05 * (rng.uniform(-1, 1) - y)
        out.append(y)
    return out


def stereo(*parts):
    """parts: (left gain, right gain, mono buffer) in order."""
    frames = []
    for l, r, x in parts:
        for s in x:
            frames += (l * s, r * s)
    return soundcheck.Sound(RATE, 2, frames)


def write_wav(path, samples, channels=1, width=2, rate=RATE):
    with wave.open(path, "wb") as w:
        w.setnchannels(channels)
        w.setsampwidth(width)
        w.setframerate(rate)
        if width == 2:
            w.writeframes(b"".join(int(s * 32767).to_bytes(2, "little", signed=True) for s in samples))
        else:
            w.writeframes(bytes(int(128 + s * 127) for s in samples))


class StartAndSilence(unittest.TestCase):
    def test_lead(self):
        cases = [
            ("starts at once", sine(440, 0.3), True),
            ("100 ms of silence first", silence(0.1) + sine(440, 0.3), False),
            ("100 ms of faint hiss first", [s * 0.002 for s in smooth_noise(0.1)] + sine(440, 0.3), False),
        ]
        for name, x, starts_at_once in cases:
            with self.subTest(name):
                self.assertEqual(soundcheck.lead_ms(x) < soundcheck.MAX_LEAD_MS, starts_at_once)

    def test_silent(self):
        cases = [("zeros", silence(0.2), True), ("-60 dB hiss", [s * 0.001 for s in smooth_noise(0.2)], True),
                 ("a tone", sine(440, 0.2), False)]
        for name, x, silent in cases:
            with self.subTest(name):
                self.assertEqual(soundcheck.is_silent(x), silent)


class LoopSeams(unittest.TestCase):
    def test_seam(self):
        noise = smooth_noise(0.6)
        length, overlap = int(0.5 * RATE), int(0.02 * RATE)
        cases = [
            ("whole cycles", sine(440, 0.1), True),             # 44 cycles in 4410 samples
            ("cut mid-cycle", sine(441.5, 0.1), False),         # a click at every repeat
            ("slope turns at the seam", sine(441, 4450 / RATE), False),  # 44.5 cycles: rises, falls, rises
            ("noise cut anywhere", noise[:length], False),
            ("noise made seamless", pcm.seamless(noise, length, overlap), True),
        ]
        for name, x, seamless in cases:
            with self.subTest(name):
                self.assertEqual(soundcheck.seam_fault(x) is None, seamless, soundcheck.seam_fault(x))


class SpeakerTest(unittest.TestCase):
    def test_order(self):
        word, gap = sine(300, 0.3), silence(0.2)
        cases = [
            ("left, right, both", stereo((1, 0, word), (0, 0, gap), (0, 1, word), (0, 0, gap), (1, 1, word)),
             ["left", "right", "both"]),
            ("right first", stereo((0, 1, word), (0, 0, gap), (1, 0, word), (0, 0, gap), (1, 1, word)),
             ["right", "left", "both"]),
            ("leaking into the other side", stereo((1, 0.5, word), (0, 0, gap), (0, 1, word), (0, 0, gap),
                                                   (1, 1, word)),
             ["unbalanced", "right", "both"]),
        ]
        for name, sound, order in cases:
            with self.subTest(name):
                self.assertEqual(soundcheck.speaker_sequence(sound), order)


def harmonics(freq, seconds, amps, amp=0.5):
    """A tone of harmonics k with amplitudes amps[k - 1]: one pitch, a timbre of its own."""
    n = int(seconds * RATE)
    return [amp * sum(a * math.sin(2 * math.pi * k * freq * i / RATE) for k, a in enumerate(amps, 1))
            / sum(amps) for i in range(n)]


class PitchAndTails(unittest.TestCase):
    def test_loudest_partial(self):
        cases = [
            ("pure whistle", sine(880, 0.3), 880),
            ("reed: odd harmonics", harmonics(880, 0.3, [1, 0, 1 / 3, 0, 1 / 5, 0, 1 / 7]), 880),
            ("brass: every harmonic", harmonics(659, 0.3, [0.7 ** k for k in range(8)]), 659),
            ("a low note", sine(220, 0.3), 220),
        ]
        for name, x, hz in cases:
            with self.subTest(name):
                self.assertAlmostEqual(soundcheck.loudest_partial(x) / hz, 1.0, delta=0.02)

    def test_tail(self):
        decay = [s * math.exp(-12 * i / RATE) for i, s in enumerate(sine(440, 1.0))]
        cases = [
            ("a note dying away", sine(440, 1.0) + decay, 0.0, 1.0),
            ("5 s of silence after it", sine(440, 1.0) + silence(5.0), 4.9, 5.1),
            ("3 s of -60 dB hiss after it", sine(440, 1.0) + [s * 0.0005 for s in smooth_noise(3.0)], 2.9, 3.1),
        ]
        for name, x, low, high in cases:
            with self.subTest(name):
                self.assertTrue(low <= soundcheck.tail_seconds(x) <= high, soundcheck.tail_seconds(x))


def knock(freq=550, seconds=0.08):
    """A short wooden knock: two inharmonic partials dying within tens of milliseconds."""
    return [0.5 * math.exp(-60 * i / RATE) * (math.sin(2 * math.pi * freq * i / RATE)
                                              + 0.4 * math.sin(2 * math.pi * 1.6 * freq * i / RATE))
            for i in range(int(seconds * RATE))]


def low_thud(seconds=0.15):
    """A dull thud: a falling tone under 100 Hz and noise smoothed far below 200 Hz."""
    rng = random.Random(3)
    y, out = 0.0, []
    for i in range(int(seconds * RATE)):
        t = i / RATE
        y += 0.02 * (rng.uniform(-1, 1) - y)
        out.append(math.exp(-30 * t) * (0.6 * math.sin(2 * math.pi * (95 - 20 * t) * t) + 2.0 * y))
    return out


class SmallSpeakers(unittest.TestCase):
    def test_share_of_energy_above_200_hz(self):
        thud_and_knock = [a + b for a, b in zip(low_thud(), knock() + silence(0.07))]
        cases = [
            ("a low sine", sine(80, 0.3), 0.0, 0.05),
            ("a low thud", low_thud(), 0.0, 0.25),
            ("a knock", knock(), 0.9, 1.0),
            ("the thud with a knock on it", thud_and_knock, 0.25, 1.0),
            ("a sine just above", sine(260, 0.3), 0.95, 1.0),
        ]
        for name, x, low, high in cases:
            with self.subTest(name):
                share = soundcheck.share_above(x)
                self.assertTrue(low <= share <= high, "%s: %.3f" % (name, share))

    def test_cues_flagged(self):
        with tempfile.TemporaryDirectory() as sounds:
            entries = [manifest.Entry("cues/low.wav", "effect", "low: a low sine"),
                       manifest.Entry("cues/knock.wav", "effect", "knock: a knock"),
                       manifest.Entry("cues/hum.wav", "loop", "hum: a low hum"),
                       manifest.Entry("music.wav", "music-loop", "bass: a bass line")]
            os.makedirs(os.path.join(sounds, "cues"))
            write_wav(os.path.join(sounds, "cues", "low.wav"), sine(80, 0.3))
            write_wav(os.path.join(sounds, "cues", "knock.wav"), knock())
            write_wav(os.path.join(sounds, "cues", "hum.wav"), sine(100, 0.1))
            write_wav(os.path.join(sounds, "music.wav"), sine(100, 0.1))
            faults = soundcheck.check_folder(entries, sounds)
        small = [f for f in faults if "small speakers" in f]
        self.assertEqual([f.split(":")[0] for f in small], ["cues/low.wav", "cues/hum.wav"], faults)
        self.assertRegex(small[0], r"only [0-4]% of its energy is above 200 Hz")


class FolderAndCode(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.addCleanup(self.tmp.cleanup)

    def path(self, rel):
        p = os.path.join(self.tmp.name, rel)
        os.makedirs(os.path.dirname(p), exist_ok=True)
        return p

    def test_folder_faults(self):
        entries = [manifest.Entry("info/good.wav", "speech", "Good."),
                   manifest.Entry("info/late.wav", "speech", "Late."),
                   manifest.Entry("info/eightbit.wav", "speech", "Eight bits."),
                   manifest.Entry("info/slow.wav", "speech", "Wrong rate."),
                   manifest.Entry("hum.wav", "loop", "hum: a clicking loop"),
                   manifest.Entry("quiet.wav", "effect", "quiet: nothing at all"),
                   manifest.Entry("gone.wav", "effect", "gone: never made")]
        write_wav(self.path("sounds/info/good.wav"), sine(440, 0.3))
        write_wav(self.path("sounds/info/late.wav"), silence(0.1) + sine(440, 0.3))
        write_wav(self.path("sounds/info/eightbit.wav"), sine(440, 0.3), width=1)
        write_wav(self.path("sounds/info/slow.wav"), sine(440, 0.3), rate=22050)
        write_wav(self.path("sounds/hum.wav"), sine(441.5, 0.1))
        write_wav(self.path("sounds/quiet.wav"), silence(0.2))
        write_wav(self.path("sounds/stray.wav"), sine(440, 0.3))
        faults = soundcheck.check_folder(entries, self.path("sounds"))
        expected = {"info/late.wav: starts late", "info/eightbit.wav: 8-bit", "info/slow.wav: rate 22050",
                    "hum.wav: loop seam: step", "quiet.wav: silent", "gone.wav: missing",
                    "stray.wav: not in the manifest"}
        for fault in expected:
            self.assertTrue(any(f.startswith(fault) for f in faults), "%r not reported in %s" % (fault, faults))
        self.assertEqual(len(faults), len(expected), faults)

    def test_falling_gifts_share_one_note(self):
        timbres = [sine(880, 0.3), harmonics(880, 0.3, [1, 0, 1 / 3, 0, 1 / 5]),
                   harmonics(880, 0.3, [0.7 ** k for k in range(8)]), harmonics(880, 0.3, [1, 0.5])]
        for k, x in enumerate(timbres, 1):
            write_wav(self.path("same/gifts/gift%d.wav" % k), x)
        self.assertEqual(soundcheck.gift_pitch_faults(self.path("same")), [])

        for k, x in enumerate(timbres[:2] + [sine(1320, 0.3)] + timbres[3:], 1):
            write_wav(self.path("apart/gifts/gift%d.wav" % k), x)
        faults = soundcheck.gift_pitch_faults(self.path("apart"))
        self.assertEqual(len(faults), 1, faults)
        self.assertTrue(faults[0].startswith("gifts/gift3.wav: starts at 13"), faults)

    def test_names_in_code(self):
        entries = [manifest.Entry("menu/menu.wav", "music-loop", "x: y"),
                   manifest.Entry("menu/notts.wav", "speech", "No speech."),
                   manifest.Entry("menu/dif1.wav", "speech", "Easy."),
                   manifest.Entry("menu/dif2.wav", "speech", "Hard."),
                   manifest.Entry("numbers/hundred.wav", "number", "hundred")]
        with open(self.path("src/game/a.cpp"), "w") as f:
            f.write('load(spath + "/menu/menu.wav"); load(menpath + "/notts.wav");\n'
                    'runMenu("", "dif1.wav|dif2.wav|dif3.wav"); say("hundred.wav"); say("hundrd.wav");\n'
                    'load(spath + "/info/lvl.wav"); load(spath + "/menu.wav/x");\n')
        faults = soundcheck.check_code(entries, self.path("src"))
        self.assertEqual([f.split(": ", 1)[1] for f in faults],
                         ["names info/lvl.wav (path), which the manifest does not list",
                          "names dif3.wav (menu item), which the manifest does not list",
                          "names hundrd.wav (bare), which the manifest does not list"])

    HEADER = ("namespace tinselor::sounds {\n"
              "enum class Kind { Speech, MusicLoop };\n"
              "struct File {\n"
              "    std::string_view path;  // under the sounds folder\n"
              "};\n"
              "inline constexpr char background[] = \"background.wav\";\n"
              "namespace menu {\n"
              "inline constexpr char menu[] = \"menu/menu.wav\";\n"
              "inline constexpr char main1[] = \"menu/main1.wav\";\n"
              "}  // namespace menu\n"
              "namespace voices::left {\n"
              "inline constexpr char hello[] = \"voices/left/hello.wav\";\n"
              "}  // namespace voices::left\n"
              "inline constexpr char intro[] = \"intro.mp3\";\n"
              "inline constexpr std::array<File, 5> all{{\n"
              "    {background, Kind::MusicLoop},\n"
              "}};\n"
              "}  // namespace tinselor::sounds\n")

    def header(self):
        with open(self.path("generated/sound_names.h"), "w") as f:
            f.write(self.HEADER)
        return soundcheck.read_header(self.path("generated/sound_names.h"))

    def test_header_read(self):
        constants, others = self.header()
        self.assertEqual(constants, {"background": "background.wav", "menu::menu": "menu/menu.wav",
                                     "menu::main1": "menu/main1.wav", "voices::left::hello": "voices/left/hello.wav",
                                     "intro": "intro.mp3"})
        self.assertEqual(others, {"Kind", "File", "all"})

    def test_header_against_manifest(self):
        constants, _ = self.header()
        matching = [manifest.Entry(p, "speech", "x") for p in sorted(set(constants.values()))]
        cases = [
            ("made from this manifest", matching, constants, []),
            ("a file added since", matching + [manifest.Entry("menu/main2.wav", "speech", "x")], constants,
             ["sound-name header: lacks menu/main2.wav"]),
            ("a file dropped since", [e for e in matching if e.path != "intro.mp3"], constants,
             ["sound-name header: names intro.mp3 (sounds::intro), which the manifest does not list"]),
            ("one file under two names", matching, dict(constants, title="intro.mp3"),
             ["sound-name header: names intro.mp3 more than once"]),
        ]
        for name, entries, named, faults in cases:
            with self.subTest(name):
                self.assertEqual(soundcheck.check_header(entries, named), faults)

    def test_header_names_in_code(self):
        header = self.header()
        entries = [manifest.Entry(p, "speech", "x") for p in header[0].values() if p != "menu/main1.wav"]
        with open(self.path("src/menus/b.cpp"), "w") as f:
            f.write("play(sounds::menu::menu); play(tinselor::sounds::voices::left::hello);\n"
                    "for (const sounds::File& f : sounds::all) if (f.kind == sounds::Kind::Speech) {}\n"
                    "play(sounds::menu::main1); play(sounds::menu::main7); play(sounds::hello);\n")
        faults = soundcheck.check_code(entries, self.path("src"), header)
        self.assertEqual([f.split(": ", 1)[1] for f in faults],
                         ["names menu::main1 (header name), which the manifest does not list",
                          "names menu::main7 (header name), which the manifest does not list",
                          "names hello (header name), which the manifest does not list"])

    def test_no_source_yet(self):
        self.assertEqual(soundcheck.check_code([], self.path("src")), [])


if __name__ == "__main__":
    unittest.main()
