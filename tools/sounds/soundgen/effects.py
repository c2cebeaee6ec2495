"""The game's effects and short loops, synthesised from scratch.

Every recipe takes a seeded random generator (so two runs give the same file)
and returns a mono float buffer; levels are set afterwards by the builder."""
import math
import random

from . import cues, dsp, pcm
from .pcm import RATE, seconds


def _crack(rng, dur=0.03, bright=2500):
    return dsp.envelope(dsp.highpass(dsp.noise(dur, rng), bright), 0.0005, 120)


def whip_hit(rng):
    chime = dsp.mix_events(0.6, [(0.03, dsp.bell(1319, 0.5, decay=5), 0.5),
                                 (0.11, dsp.bell(1976, 0.5, decay=5), 0.45)])
    return dsp.mix_events(0.6, [(0.0, _crack(rng), 1.0), (0.0, chime, 1.0)])


def whip_miss(rng):
    whoosh = dsp.bandpass(dsp.noise(0.3, rng), 900, 1.2)
    whoosh = [s * math.sin(math.pi * i / len(whoosh)) ** 2 for i, s in enumerate(whoosh)]
    thud = dsp.envelope(dsp.lowpass(dsp.noise(0.06, rng), 700), 0.001, 60)
    return dsp.mix_events(0.4, [(0.0, whoosh, 1.0), (0.26, thud, 0.8)])


def stun(rng):
    def sweep(t):
        return 150 + 750 * math.exp(-6 * t)
    buzz = dsp.tone(sweep, 0.5, partials=((1, 1.0), (3, 0.33), (5, 0.2), (7, 0.14)))
    buzz = [s * (0.6 + 0.4 * math.sin(dsp.TAU * 30 * i / RATE)) for i, s in enumerate(buzz)]
    fizz = dsp.highpass(dsp.noise(0.5, rng), 3000)
    return dsp.envelope([b + 0.3 * f for b, f in zip(buzz, fizz)], 0.003, 5)


def sleigh_crash(rng):
    thump = dsp.envelope(dsp.tone(lambda t: 70 - 30 * t, 0.6), 0.002, 7)
    events = [(0.0, thump, 1.0), (0.0, dsp.envelope(dsp.lowpass(dsp.noise(0.6, rng), 2500), 0.001, 9), 0.7)]
    for _ in range(10):
        splinter = dsp.envelope(dsp.bandpass(dsp.noise(0.05, rng), rng.uniform(1200, 2600), 4), 0.0005, 70)
        events.append((rng.uniform(0.0, 0.35), splinter, 1.5))
    for k in range(14):
        events.append((0.1 + rng.uniform(0, 1.0), dsp.bell(rng.uniform(1500, 2800), 0.4, decay=12),
                       0.35 * (1 - k / 16)))
    return dsp.mix_events(1.6, events)


def break_glass(rng):
    events = [(0.0, _crack(rng, 0.05, 4000), 0.8)]
    for _ in range(30):
        events.append((rng.uniform(0, 0.4) ** 1.5, dsp.bell(rng.uniform(3000, 6000), 0.15, decay=25),
                       rng.uniform(0.1, 0.3)))
    return dsp.mix_events(0.6, events)


def break_wood(rng):
    # The box's knock is low; the splintering cracks are what small speakers play, so they lead.
    knock = dsp.bell(160, 0.3, decay=18, ratios=(1.0, 2.3, 4.1), amps=(1.0, 0.5, 0.3))
    events = [(0.0, knock, 1.0)]
    for t in (0.0, 0.05, 0.09, 0.16, 0.2):
        crack = dsp.envelope(dsp.bandpass(dsp.noise(0.06, rng), rng.uniform(700, 1500), 3), 0.0005, 60)
        events.append((t + rng.uniform(0, 0.01), crack, 2.2))
    return dsp.mix_events(0.5, events)


def break_bell(rng):
    events, t, gap, gain = [], 0.0, 0.16, 1.0
    while gap > 0.015:
        events.append((t, dsp.bell(880, 0.35, decay=9), gain))
        t, gap, gain = t + gap, gap * 0.7, gain * 0.75
    return dsp.mix_events(1.0, events)


def break_thud(rng):
    # The 90 Hz thud is felt more than heard, and not at all on small speakers: the box's own
    # hollow knock (280 Hz and up) and the tearing paper carry the sound to them.
    thud = dsp.envelope(dsp.tone(90, 0.4), 0.003, 20)
    box = dsp.bell(280, 0.25, decay=25, ratios=(1.0, 1.52, 2.3), amps=(1.0, 0.6, 0.3))
    tear = dsp.bandpass(dsp.noise(0.35, rng), 2500, 0.7)
    grain = seconds(0.005)
    rough = [rng.uniform(0.2, 1.0) for _ in range(len(tear) // grain + 1)]
    tear = dsp.envelope([s * rough[i // grain] for i, s in enumerate(tear)], 0.02, 6)
    return dsp.mix_events(0.6, [(0.0, thud, 1.0), (0.0, box, 0.8), (0.05, tear, 1.0)])


def _snow_step(rng, grains, length, brightness):
    events = [(0.0, dsp.envelope(dsp.lowpass(dsp.noise(length, rng), 300), 0.01, 25), 1.2)]
    for _ in range(grains):
        t = length * rng.random() ** 0.8
        grain = dsp.envelope(dsp.lowpass(dsp.noise(0.004, rng), brightness), 0.0003, 600)
        events.append((t, grain, rng.uniform(0.4, 1.0) * math.sin(math.pi * (0.1 + 0.8 * t / length))))
    return dsp.mix_events(length + 0.03, events)


def step_snow_1(rng):
    return _snow_step(rng, 28, 0.16, 3000)


def step_snow_2(rng):
    return _snow_step(rng, 36, 0.19, 2400)


def step_snow_3(rng):
    return _snow_step(rng, 22, 0.13, 3600)


def _two_notes(first, second):
    return dsp.mix_events(0.6, [(0.0, dsp.bell(first, 0.35, decay=7), 1.0),
                                (0.14, dsp.bell(second, 0.45, decay=7), 1.0)])


def pause(rng):
    return _two_notes(784, 523)


def unpause(rng):
    return _two_notes(523, 784)


def point_bonus(rng):
    notes = (988, 1319, 1568, 2093, 2637)
    return dsp.mix_events(0.7, [(0.06 * k, dsp.bell(f, 0.35, decay=9), 0.8) for k, f in enumerate(notes)])


def superweapon(rng):
    laser = dsp.envelope(dsp.tone(lambda t: 200 + 2300 * math.exp(-5 * t), 0.6,
                                  partials=((1, 1.0), (2, 0.5), (3, 0.3))), 0.005, 2)
    boom = dsp.envelope(dsp.lowpass(dsp.noise(1.0, rng), 200), 0.005, 4)
    rumble = dsp.envelope(dsp.tone(50, 1.0), 0.005, 4)
    return dsp.mix_events(1.6, [(0.0, laser, 0.8), (0.55, boom, 3.0), (0.55, rumble, 0.8)])


def secrets_on(rng):
    scale = (523, 587, 659, 784, 880)
    notes = [f * 2 ** octave for octave in range(3) for f in scale][:14]
    return dsp.mix_events(1.4, [(0.045 * k, dsp.bell(f, 0.6, decay=6), 0.5) for k, f in enumerate(notes)])


def level_complete(rng):
    brass = ((1, 1.0), (2, 0.6), (3, 0.4), (4, 0.25), (5, 0.15))

    def note(freq, dur):
        return dsp.envelope(dsp.tone(freq, dur, partials=brass), 0.015, 1.5)
    return dsp.mix_events(1.4, [(0.0, note(523, 0.13), 0.8), (0.13, note(659, 0.13), 0.8),
                                (0.26, note(784, 0.13), 0.8), (0.39, note(1047, 0.9), 1.0),
                                (0.39, dsp.bell(2093, 0.9, decay=4), 0.3)])


# Loops. Each one is exactly periodic: events wrap round the loop's end and
# every steady tone has a whole number of cycles in the loop. The seam is put
# between notes, never on an attack, so it is the smoothest point of the loop.

def gift_alarm(rng):
    beep = pcm.fade(dsp.tone(1760, 0.06, partials=((1, 1.0), (2, 0.2))), seconds(0.004), seconds(0.008))
    return dsp.place(0.5, [(0.05, beep, 1.0), (0.17, beep, 1.0)])


def sleigh_alarm(rng):
    length, warble = 0.4, 5.0

    def siren(t):
        return 500 + 150 * math.sin(dsp.TAU * warble * t)
    return dsp.tone(siren, length, partials=((1, 1.0), (3, 0.3), (5, 0.15)))


# The four falling gifts share one fundamental and differ in timbre only: the game tells how low a
# gift has fallen by its pitch, so no gift may start higher or lower than another.
GIFT_HZ = 880.0


def gift_whistle(rng):
    base = dsp.periodic_freq(GIFT_HZ, 1.0)
    return dsp.tone(lambda t: base * (1 + 0.015 * math.sin(dsp.TAU * 6 * t)), 1.0,
                    partials=((1, 1.0), (2, 0.15)))


def gift_musicbox(rng):
    note = dsp.bell(GIFT_HZ, 0.4, decay=8, ratios=(1.0, 4.0, 9.9), amps=(1.0, 0.3, 0.08))
    return dsp.place(1.0, [(k / 8.0 + 1 / 16.0, note, 1.0) for k in range(8)])


def gift_buzz(rng):
    base = dsp.periodic_freq(GIFT_HZ, 1.0)
    reed = dsp.tone(base, 1.0, partials=tuple((k, 1.0 / k) for k in (1, 3, 5, 7, 9)))
    return [s * (0.8 + 0.2 * math.sin(dsp.TAU * 4 * i / RATE)) for i, s in enumerate(reed)]


def gift_pulse(rng):
    """Every harmonic (a bright, brassy tone), swelling and fading twelve times a second."""
    base = dsp.periodic_freq(GIFT_HZ, 1.0)
    brass = dsp.tone(base, 1.0, partials=tuple((k, 0.7 ** (k - 1)) for k in range(1, 9)))
    return [s * math.sin(math.pi * 12 * i / RATE) ** 2 for i, s in enumerate(brass)]


def sleigh_bells(rng):
    """Played 1.5 to 2.25 times faster than recorded, so the bells are pitched low
    and the gallop slow: in the game they sound bright and quick."""
    events = []
    for beat, strength in ((0.06, 1.0), (0.185, 0.6), (0.31, 0.8), (0.56, 1.0), (0.685, 0.6), (0.81, 0.8)):
        for _ in range(8):
            bell = dsp.bell(rng.uniform(1100, 1900), 0.25, decay=14)
            events.append((beat + rng.uniform(0, 0.04), bell, strength * rng.uniform(0.3, 0.6)))
    return dsp.place(1.0, events)


def wait_tick(rng):
    knock = dsp.bell(1100, 0.12, decay=40, ratios=(1.0, 2.7), amps=(1.0, 0.3))
    click = dsp.envelope(dsp.bandpass(dsp.noise(0.012, rng), 3200, 2), 0.0003, 300)
    return dsp.mix_events(0.15, [(0.0, click, 0.4), (0.0, knock, 1.0)])


RECIPES = {f.__name__: f for f in (
    whip_hit, whip_miss, stun, sleigh_crash, break_glass, break_wood, break_bell, break_thud,
    step_snow_1, step_snow_2, step_snow_3, pause, unpause, point_bonus, superweapon, secrets_on,
    level_complete, gift_alarm, sleigh_alarm, gift_whistle, gift_musicbox, gift_buzz, gift_pulse,
    sleigh_bells, wait_tick)}
RECIPES.update(cues.RECIPES)


def make(name):
    """The recipe's sound; each recipe has its own fixed seed."""
    return RECIPES[name](random.Random(name))
