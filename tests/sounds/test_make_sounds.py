"""make-sounds' cache and its batches of speech: a warm run gives the same bytes, a changed line
is the only one remade, and Festival saying many texts at once says each as it would alone."""
import filecmp
import os
import subprocess
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "sounds"))

from soundgen import build, speech  # noqa: E402

MANIFEST = ("gifts/a.wav\teffect\tbreak_bell: a small test\n"
            "steps/a.wav\tloop\tgift_alarm: a small test\n"
            "numbers/1.wav\tnumber\tone\n"
            "menu/a.wav\tspeech\tThe test menu.\n")


class Run:
    """One make-sounds run of a small manifest into `outdir`, with what it reported."""

    def __init__(self, scratch, name, manifest_text, cache):
        manifest_path = os.path.join(scratch, name + ".tsv")
        with open(manifest_path, "w", encoding="utf-8") as f:
            f.write(manifest_text)
        self.outdir = os.path.join(scratch, name)
        self.lines = []
        build.build(self.outdir, jobs=2, cache_folder=cache, report=self.lines.append, manifest_path=manifest_path)

    def reported(self, start):
        return [line for line in self.lines if line.startswith("make-sounds: " + start)][-1]


def same_files(a, b, paths):
    return all(filecmp.cmp(os.path.join(a, p), os.path.join(b, p), shallow=False) for p in paths)


class CacheTest(unittest.TestCase):
    def setUp(self):
        self.scratch_holder = tempfile.TemporaryDirectory()
        self.scratch = self.scratch_holder.name
        self.cache = os.path.join(self.scratch, "cache")

    def tearDown(self):
        self.scratch_holder.cleanup()

    def test_a_warm_run_copies_every_file_and_gives_the_same_bytes(self):
        cold = Run(self.scratch, "cold", MANIFEST, self.cache)
        warm = Run(self.scratch, "warm", MANIFEST, self.cache)
        self.assertEqual(cold.reported("0 of 4 files from the cache"), cold.lines[0])
        self.assertEqual(cold.reported("saying"), "make-sounds: saying: 2 of 2 texts")
        self.assertEqual(warm.lines[0], "make-sounds: 4 of 4 files from the cache " + self.cache)
        self.assertEqual(len(warm.lines), 1, warm.lines)
        self.assertTrue(same_files(cold.outdir, warm.outdir,
                                   ["gifts/a.wav", "steps/a.wav", "numbers/1.wav", "menu/a.wav"]))

    def test_a_changed_line_is_the_only_file_remade(self):
        Run(self.scratch, "before", MANIFEST, self.cache)
        changed = Run(self.scratch, "after", MANIFEST.replace("The test menu.", "Another test menu."),
                      self.cache)
        self.assertEqual(changed.lines[0], "make-sounds: 3 of 4 files from the cache " + self.cache)
        self.assertEqual(changed.reported("saying"), "make-sounds: saying: 1 of 1 texts")
        self.assertEqual(changed.reported("making"), "make-sounds: making: 1 of 1 files")

    def test_a_cache_entry_missing_its_recording_is_said_again(self):
        # A recording pruned or deleted by hand must be said again, not read as missing.
        Run(self.scratch, "first", MANIFEST, self.cache)
        for kind in ("said", "made"):
            folder = os.path.join(self.cache, kind)
            for name in os.listdir(folder):
                os.unlink(os.path.join(folder, name))
        again = Run(self.scratch, "again", MANIFEST, self.cache)
        self.assertEqual(again.reported("saying"), "make-sounds: saying: 2 of 2 texts")
        self.assertTrue(same_files(os.path.join(self.scratch, "first"), again.outdir, ["numbers/1.wav", "menu/a.wav"]))


class SayManyTest(unittest.TestCase):
    def test_each_text_said_in_a_batch_is_what_text2wave_says_alone(self):
        texts = ["Start a new game.", "Thank you for playing. Merry Christmas, and goodbye!", 'A "quoted" word.']
        with tempfile.TemporaryDirectory() as scratch:
            batch = speech.say_all(texts, scratch)
            for i, (text, said) in enumerate(zip(texts, batch)):
                alone = os.path.join(scratch, "alone%d.wav" % i)
                subprocess.run(["text2wave", "-eval", speech.VOICE, "-o", alone], input=text, text=True, check=True)
                self.assertTrue(filecmp.cmp(said, alone, shallow=False), text)


if __name__ == "__main__":
    unittest.main()
