"""test_sound_names.py CMAKE CXX: the sound-name header made from a manifest names each file as
its path says, compiles, and the manifests it cannot name stop the build with the line at fault."""
import os
import subprocess
import sys
import tempfile
import unittest

GENERATOR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "setup",
                         "sound_names.cmake")
CMAKE, CXX = "cmake", "c++"


class Generated:
    def __init__(self, returncode, header, errors):
        self.returncode, self.header, self.errors = returncode, header, errors


def generate(folder, lines):
    manifest, header = os.path.join(folder, "manifest.tsv"), os.path.join(folder, "sound_names.h")
    with open(manifest, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")
    run = subprocess.run([CMAKE, "-DMANIFEST=" + manifest, "-DOUTPUT=" + header, "-P", GENERATOR],
                         capture_output=True, text=True)
    text = ""
    if os.path.exists(header):
        with open(header, encoding="utf-8") as f:
            text = f.read()
    return Generated(run.returncode, text, " ".join(run.stderr.split()))


class SoundNames(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.addCleanup(self.tmp.cleanup)

    def test_names_follow_the_paths_and_the_header_compiles(self):
        made = generate(self.tmp.name, [
            "# a comment, then a blank line",
            "",
            "menu/mainintro.wav\tspeech\tMain menu; use the arrows.",
            "intro.mp3\tmusic-mp3\ttitle: a carol",
            "numbers/10.wav\tnumber\tten",
            "menu/menu.wav\tmusic-loop\tcarol: the menu's music",
            "help/sound-gift1.wav\tspeech\tA gift.",
            "voices/left/hello.wav\tstereo-speech\tLeft. | Right. | Both.",
        ])
        self.assertEqual(made.returncode, 0, made.errors)
        # (where it is declared, the constant, its use in the list of all files)
        cases = [
            ("namespace menu {", 'inline constexpr char mainintro[] = "menu/mainintro.wav";',
             "{menu::mainintro, Kind::Speech},"),
            ("namespace tinselor::sounds {", 'inline constexpr char intro[] = "intro.mp3";', "{intro, Kind::MusicMp3},"),
            ("namespace numbers {", 'inline constexpr char n10[] = "numbers/10.wav";',
             "{numbers::n10, Kind::Number},"),
            ("namespace menu {", 'inline constexpr char menu[] = "menu/menu.wav";', "{menu::menu, Kind::MusicLoop},"),
            ("namespace help {", 'inline constexpr char sound_gift1[] = "help/sound-gift1.wav";',
             "{help::sound_gift1, Kind::Speech},"),
            ("namespace voices::left {", 'inline constexpr char hello[] = "voices/left/hello.wav";',
             "{voices::left::hello, Kind::StereoSpeech},"),
        ]
        lines = made.header.splitlines()
        for scope, constant, entry in cases:
            with self.subTest(constant):
                self.assertIn(constant, lines)
                # The innermost namespace still open where the constant is declared.
                opened = [line for line in lines[:lines.index(constant)]
                          if line.startswith("namespace ") or line.startswith("}  // namespace ")]
                self.assertEqual(opened[-1] if not opened[-1].startswith("}") else None, scope)
                self.assertIn("    " + entry, lines)
        self.assertIn("inline constexpr std::array<File, 6> all{{", lines)
        self.assertEqual(sum(line.startswith("    {") for line in lines), 6)

        program = os.path.join(self.tmp.name, "use.cpp")
        with open(program, "w") as f:
            f.write('#include "sound_names.h"\n'
                    'static_assert(tinselor::sounds::all.size() == 6);\n'
                    'static_assert(tinselor::sounds::all[2].path == "numbers/10.wav");\n'
                    'static_assert(tinselor::sounds::all[5].kind == tinselor::sounds::Kind::StereoSpeech);\n'
                    'const char* const firstVoice = tinselor::sounds::voices::left::hello;\n')
        build = subprocess.run([CXX, "-std=c++20", "-Wall", "-Wextra", "-Werror", "-fsyntax-only", program],
                               capture_output=True, text=True)
        self.assertEqual(build.returncode, 0, build.stderr)

    def test_a_manifest_of_top_files_alone(self):
        made = generate(self.tmp.name, ["whiphit.wav\teffect\twhip: a crack", "intro.mp3\tmusic-mp3\ttitle: a carol"])
        self.assertEqual(made.returncode, 0, made.errors)
        self.assertIn('inline constexpr char whiphit[] = "whiphit.wav";', made.header.splitlines())
        self.assertIn("    {intro, Kind::MusicMp3},", made.header.splitlines())
        self.assertNotIn("namespace  {", made.header)

    def test_manifests_that_cannot_be_named(self):
        cases = [
            ("one name, two extensions", ["gifts/gift1.wav\teffect\tx: y", "gifts/gift1.mp3\tmusic-mp3\tx: y"],
             "manifest.tsv:2: gifts/gift1.mp3 would be named sounds::gifts::gift1, as gifts/gift1.wav already is"),
            ("a file named as a folder", ["menu/main1.wav\tspeech\tStart.", "menu.wav\teffect\tx: y"],
             "manifest.tsv:2: menu.wav would be named sounds::menu, as the folder menu/ already is"),
            ("a folder named as a file", ["menu.wav\teffect\tx: y", "menu/main1.wav\tspeech\tStart."],
             "manifest.tsv:2: the folder menu/ would be named sounds::menu, as menu.wav already is"),
            ("a digit and its prefix", ["steps/1.wav\teffect\tx: y", "steps/n1.wav\teffect\tx: y"],
             "manifest.tsv:2: steps/n1.wav would be named sounds::steps::n1, as steps/1.wav already is"),
            ("a C++ keyword", ["cues/new.wav\teffect\tx: y"], 'manifest.tsv:1: "new" would name a sound by the C++ keyword'),
            ("spaces, not tabs", ["menu/main1.wav speech Start."], "manifest.tsv:1: expected a path, a kind and a text"),
            ("a quote in the path", ['menu/ma"in.wav\tspeech\tStart.'], "manifest.tsv:1: expected a path"),
        ]
        for name, lines, error in cases:
            with self.subTest(name), tempfile.TemporaryDirectory() as folder:
                made = generate(folder, lines)
                self.assertNotEqual(made.returncode, 0)
                self.assertIn(error, made.errors)
                self.assertEqual(made.header, "")

    def test_an_unchanged_manifest_leaves_the_header_alone(self):
        lines = ["menu/main1.wav\tspeech\tStart a new game."]
        header = os.path.join(self.tmp.name, "sound_names.h")
        generate(self.tmp.name, lines)
        os.utime(header, (1000, 1000))
        generate(self.tmp.name, lines)
        self.assertEqual(os.path.getmtime(header), 1000)
        generate(self.tmp.name, lines + ["menu/main2.wav\tspeech\tTest your speakers."])
        self.assertNotEqual(os.path.getmtime(header), 1000)


if __name__ == "__main__":
    CMAKE, CXX = sys.argv.pop(1), sys.argv.pop(1)
    unittest.main()
