"""The manifest: one line per file of the sounds folder (path, kind, words or recipe)."""
import os
from collections import namedtuple

Entry = namedtuple("Entry", "path kind text")

KINDS = ("speech", "number", "stereo-speech", "effect", "loop", "music-loop", "music-mp3")
SPOKEN = ("speech", "number", "stereo-speech")
LOOPING = ("loop", "music-loop")

MANIFEST = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "manifest.tsv")


def read(path=MANIFEST):
    entries = []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            fields = line.split("\t")
            if len(fields) != 3 or fields[1] not in KINDS:
                raise ValueError("%s:%d: expected path, kind, text: %r" % (path, number, line))
            entries.append(Entry(*fields))
    paths = [e.path for e in entries]
    if len(set(paths)) != len(paths):
        raise ValueError("%s: a path is listed twice" % path)
    return entries


def recipe(entry):
    """The recipe name of an effect, loop or music line: the text before the first colon."""
    return entry.text.split(":", 1)[0].strip()
