"""Traditional carols (public domain), written out by us as note data, and their arrangements.

A melody is a string of NOTE:BEATS tokens (bars split by "|" for reading only);
"r" is a rest. Chords are one name per bar."""
from .midi import DRUMS, Part

NAMES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
QUALITIES = {"": (0, 4, 7), "m": (0, 3, 7), "7": (0, 4, 7, 10)}
JINGLE = 83  # General MIDI percussion key of the jingle bell

# General MIDI programs (0-based)
PIANO, CELESTA, GLOCKENSPIEL, MUSIC_BOX, HARP, STRINGS, SLOW_STRINGS = 0, 8, 9, 10, 46, 48, 49
PIZZICATO, TRUMPET, BRASS, BASS, CELLO, FLUTE, HORN = 45, 56, 61, 32, 42, 73, 60


def key(name):
    """'F#4' -> 66 (C4 is middle C, 60)."""
    pitch, octave = name[:-1], int(name[-1])
    return 12 * (octave + 1) + NAMES[pitch[0]] + pitch[1:].count("#") - pitch[1:].count("b")


def notes(melody, velocity=96):
    out, t = [], 0.0
    for token in melody.replace("|", " ").split():
        name, beats = token.split(":")
        if name != "r":
            out.append((t, float(beats) * 0.95, key(name), velocity))
        t += float(beats)
    return out


def length(melody):
    return sum(float(token.split(":")[1]) for token in melody.replace("|", " ").split())


def chord_keys(name, octave):
    root = name[0] + (name[1] if len(name) > 1 and name[1] in "#b" else "")
    quality = name[len(root):]
    base = key(root + str(octave))
    return [base + step for step in QUALITIES[quality]]


class Tune:
    def __init__(self, melody, chords, bar, pickup=0.0):
        self.melody, self.chords, self.bar, self.pickup = melody, chords, bar, pickup

    def beats(self):
        return length(self.melody)

    def chord_parts(self, velocity=70):
        """A held chord per bar on `pad`, and a bass on `bass` on the bar's strong beats."""
        pad_notes, bass_notes = [], []
        for i, chord in enumerate(self.chords):
            t = self.pickup + i * self.bar
            pad_notes += [(t, self.bar * 0.98, k, velocity) for k in chord_keys(chord, 4)]
            root, fifth = chord_keys(chord, 2)[0], chord_keys(chord, 2)[2]
            bass_notes.append((t, self.bar / 2 * 0.9, root, velocity + 15))
            if self.bar == 4:
                bass_notes.append((t + 2, 1.8, fifth, velocity + 5))
        return pad_notes, bass_notes


JINGLE_BELLS_CHORUS = Tune(
    "B4:1 B4:1 B4:2 | B4:1 B4:1 B4:2 | B4:1 D5:1 G4:1.5 A4:0.5 | B4:4 |"
    "C5:1 C5:1 C5:1.5 C5:0.5 | C5:1 B4:1 B4:1 B4:0.5 B4:0.5 | B4:1 A4:1 A4:1 B4:1 | A4:2 D5:2 |"
    "B4:1 B4:1 B4:2 | B4:1 B4:1 B4:2 | B4:1 D5:1 G4:1.5 A4:0.5 | B4:4 |"
    "C5:1 C5:1 C5:1.5 C5:0.5 | C5:1 B4:1 B4:1 B4:0.5 B4:0.5 | D5:1 D5:1 C5:1 A4:1 | G4:4",
    "G G G G C G A7 D7 G G G G C G D7 G".split(), 4)

JINGLE_BELLS_VERSE = Tune(
    "D4:1 B4:1 A4:1 G4:1 | D4:3 D4:0.5 D4:0.5 | D4:1 B4:1 A4:1 G4:1 | E4:4 |"
    "E4:1 C5:1 B4:1 A4:1 | F#4:4 | D5:1 D5:1 C5:1 A4:1 | B4:4 |"
    "D4:1 B4:1 A4:1 G4:1 | D4:4 | D4:1 B4:1 A4:1 G4:1 | E4:3 E4:1 |"
    "E4:1 C5:1 B4:1 A4:1 | D5:1 D5:1 D5:1 D5:1 | E5:1 D5:1 C5:1 A4:1 | G4:2 D5:2",
    "G G G C Am D D7 G G G G C Am D D7 G".split(), 4)

DECK_THE_HALLS = Tune(
    "D5:1.5 C5:0.5 B4:1 A4:1 | G4:1 A4:1 B4:1 G4:1 | A4:0.5 B4:0.5 C5:0.5 A4:0.5 B4:1.5 A4:0.5 | G4:1 F#4:1 G4:2 |"
    "D5:1.5 C5:0.5 B4:1 A4:1 | G4:1 A4:1 B4:1 G4:1 | A4:0.5 B4:0.5 C5:0.5 A4:0.5 B4:1.5 A4:0.5 | G4:1 F#4:1 G4:2 |"
    "A4:1.5 B4:0.5 C5:1 A4:1 | B4:1.5 C5:0.5 D5:1 A4:1 | B4:0.5 C#5:0.5 D5:1 E5:0.5 F#5:0.5 G5:1 | F#5:1 E5:1 D5:2 |"
    "D5:1.5 C5:0.5 B4:1 A4:1 | G4:1 A4:1 B4:1 G4:1 | E5:0.5 E5:0.5 E5:0.5 E5:0.5 D5:1.5 C5:0.5 | B4:1 A4:1 G4:2",
    "G G D G G G D G Am G A7 D G G C G".split(), 4)

WE_WISH_YOU = Tune(
    "D4:1 | G4:1 G4:0.5 A4:0.5 G4:0.5 F#4:0.5 | E4:1 E4:1 E4:1 | A4:1 A4:0.5 B4:0.5 A4:0.5 G4:0.5 |"
    "F#4:1 D4:1 D4:1 | B4:1 B4:0.5 C5:0.5 B4:0.5 A4:0.5 | G4:1 E4:1 D4:0.5 D4:0.5 | E4:1 A4:1 F#4:1 | G4:2 D4:1 |"
    "G4:1 G4:1 G4:1 | F#4:2 F#4:1 | G4:1 F#4:1 E4:1 | D4:2 A4:1 |"
    "B4:1 A4:0.5 A4:0.5 G4:0.5 G4:0.5 | D5:1 D4:1 D4:0.5 D4:0.5 | E4:1 A4:1 F#4:1 | G4:3",
    "G C D D Em C D G G D C D G G D G".split(), 3, pickup=1.0)

GOD_REST_YE = Tune(
    "E4:1 | E4:1 B4:1 B4:1 A4:1 | G4:1 F#4:1 E4:1 D4:1 | E4:1 F#4:1 G4:1 A4:1 | B4:3 E4:1 |"
    "E4:1 B4:1 B4:1 A4:1 | G4:1 F#4:1 E4:1 D4:1 | E4:1 F#4:1 G4:1 A4:1 | B4:3 B4:1 |"
    "B4:2 C5:1 B4:1 | B4:1 A4:1 G4:1 F#4:1 | E4:4",
    "Em D Em B7 Em D Em B7 C B7 Em".split(), 4, pickup=1.0)


def jingle(beats, velocity=60):
    """Sleigh bells shaken on every beat, harder on the first of each pair."""
    return Part(DRUMS, 0, [(b, 0.5, JINGLE, velocity + (20 if b % 2 == 0 else 0)) for b in range(int(beats))])


def arrangement(name):
    """(tune, beats per minute, parts of one pass from beat 0) of a named piece."""
    if name == "deck_the_halls":
        tune = DECK_THE_HALLS
        pad, bass = tune.chord_parts(velocity=45)
        return tune, 128, [Part(0, CELESTA, notes(tune.melody, velocity=90)),
                           Part(1, HARP, notes(tune.melody, velocity=50)),
                           Part(2, STRINGS, pad, volume=70), Part(3, PIZZICATO, bass, volume=90)]
    if name == "jingle_bells_verse":
        tune = JINGLE_BELLS_VERSE
        pad, bass = tune.chord_parts(velocity=40)
        return tune, 150, [Part(0, MUSIC_BOX, notes(tune.melody, velocity=85)),
                           Part(1, PIZZICATO, bass, volume=100), Part(2, SLOW_STRINGS, pad, volume=55),
                           jingle(tune.beats(), velocity=35)]
    if name == "title":
        tune = JINGLE_BELLS_CHORUS
        pad, bass = tune.chord_parts(velocity=60)
        return tune, 150, [Part(0, BRASS, notes(tune.melody, velocity=95)),
                           Part(1, GLOCKENSPIEL, notes(tune.melody, velocity=80)),
                           Part(2, STRINGS, pad, volume=80), Part(3, BASS, bass),
                           jingle(tune.beats())]
    if name == "we_wish_you":
        tune = WE_WISH_YOU
        pad, bass = tune.chord_parts(velocity=60)
        return tune, 132, [Part(0, TRUMPET, notes(tune.melody, velocity=100)),
                           Part(1, GLOCKENSPIEL, notes(tune.melody, velocity=75)),
                           Part(2, STRINGS, pad, volume=80), Part(3, BASS, bass),
                           jingle(tune.beats(), velocity=50)]
    if name == "god_rest_ye":
        tune = GOD_REST_YE
        pad, bass = tune.chord_parts(velocity=50)
        return tune, 92, [Part(0, CELLO, notes(tune.melody, velocity=90)),
                          Part(1, SLOW_STRINGS, pad, volume=80), Part(2, BASS, bass, volume=80)]
    raise KeyError(name)
