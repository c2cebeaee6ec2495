"""Small cues that tell the player something without words: the end of the row, a
letter erased, the music's level, a game waiting in its pause.

Recipes as in effects.py: a seeded generator in, a mono float buffer out."""
import math

from . import dsp
from .pcm import seconds


def bump(rng):
    thud = dsp.envelope(dsp.lowpass(dsp.noise(0.12, rng), 180), 0.003, 35)
    body = dsp.envelope(dsp.tone(lambda t: 95 - 40 * t, 0.12), 0.003, 30)
    # The thud alone lives under 200 Hz, where laptop speakers give nothing: a knuckle's knock on
    # the wall's boards (about 400 to 1200 Hz) carries the bump to them, the thud stays beneath.
    knock = dsp.bell(420, 0.1, decay=45, ratios=(1.0, 1.73, 2.9), amps=(1.0, 0.5, 0.2))
    return dsp.mix_events(0.15, [(0.0, thud, 1.0), (0.0, body, 0.7), (0.0, knock, 0.8)])


def erase(rng):
    swish = dsp.bandpass(dsp.noise(0.12, rng), 2500, 1.5)
    fall = dsp.tone(lambda t: 900 - 3000 * t, 0.12, partials=((1, 1.0), (2, 0.3)))
    shape = [math.sin(math.pi * i / len(swish)) ** 2 for i in range(len(swish))]
    return [(a * 0.6 + b * 0.5) * e for a, b, e in zip(swish, fall, shape)]


def music_tick(rng):
    return dsp.mix_events(0.06, [(0.0, dsp.bell(1200, 0.06, decay=60, ratios=(1.0, 2.3), amps=(1.0, 0.4)), 1.0)])


def paused_hum(rng):
    # Two seconds, every partial a whole number of cycles, the swell one slow breath: it loops.
    length = 2.0
    chord = [0.0] * seconds(length)
    for freq, gain in ((220, 1.0), (277, 0.6), (330, 0.6)):
        part = dsp.tone(dsp.periodic_freq(freq, length), length, partials=((1, 1.0), (2, 0.2)))
        chord = [c + gain * p for c, p in zip(chord, part)]
    n = len(chord)
    return [s * (0.6 + 0.4 * math.sin(dsp.TAU * i / n)) for i, s in enumerate(chord)]


RECIPES = {f.__name__: f for f in (bump, erase, music_tick, paused_hum)}
