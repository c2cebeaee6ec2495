"""Synthesis building blocks: tones, noise, envelopes and simple filters on float lists."""
import math

from .pcm import RATE, seconds

TAU = 2 * math.pi


def tone(freq, dur, partials=((1, 1.0),), phase=0.0):
    """A tone; `freq` is a number or a function of time in seconds (for sweeps)."""
    n = seconds(dur)
    sweep = callable(freq)
    out, ph = [0.0] * n, phase
    for i in range(n):
        f = freq(i / RATE) if sweep else freq
        out[i] = sum(a * math.sin(ph * k) for k, a in partials)
        ph += TAU * f / RATE
    return out


def noise(dur, rng):
    return [rng.uniform(-1.0, 1.0) for _ in range(seconds(dur))]


def envelope(x, attack, decay_rate):
    """Linear attack of `attack` seconds, then exponential decay at `decay_rate` per second."""
    a = max(1, seconds(attack))
    return [s * (i / a if i < a else math.exp(-decay_rate * (i - a) / RATE)) for i, s in enumerate(x)]


def bell(freq, dur, decay=6.0, ratios=(1.0, 2.76, 5.4, 8.93), amps=(1.0, 0.5, 0.25, 0.12)):
    """A struck metal bar or bell: inharmonic partials, each dying faster the higher it is."""
    n = seconds(dur)
    out = [0.0] * n
    for r, a in zip(ratios, amps):
        w, d = TAU * freq * r / RATE, decay * (1 + r / 3.0) / RATE
        for i in range(n):
            out[i] += a * math.sin(w * i) * math.exp(-d * i)
    attack = seconds(0.002)
    for i in range(min(attack, n)):
        out[i] *= i / attack
    return out


def lowpass(x, cutoff):
    a = 1.0 - math.exp(-TAU * cutoff / RATE)
    out, y = [], 0.0
    for s in x:
        y += a * (s - y)
        out.append(y)
    return out


def highpass(x, cutoff):
    low = lowpass(x, cutoff)
    return [s - l for s, l in zip(x, low)]


def bandpass(x, centre, q):
    """RBJ biquad band-pass (constant peak gain)."""
    w = TAU * centre / RATE
    alpha = math.sin(w) / (2 * q)
    b0, b2 = alpha, -alpha
    a0, a1, a2 = 1 + alpha, -2 * math.cos(w), 1 - alpha
    out, x1, x2, y1, y2 = [], 0.0, 0.0, 0.0, 0.0
    for s in x:
        y = (b0 * s + b2 * x2 - a1 * y1 - a2 * y2) / a0
        x2, x1, y2, y1 = x1, s, y1, y
        out.append(y)
    return out


def place(total, events):
    """Adds (start_seconds, buffer, gain) events into a buffer of `total` seconds, wrapping
    whatever runs past the end round to the start, so the result loops seamlessly."""
    n = seconds(total)
    out = [0.0] * n
    for start, buf, gain in events:
        off = seconds(start)
        for i, s in enumerate(buf):
            out[(off + i) % n] += s * gain
    return out


def periodic_freq(freq, length):
    """The nearest frequency with a whole number of cycles in `length` seconds."""
    cycles = max(1, round(freq * length))
    return cycles / length


def mix_events(total, events):
    """Adds (start_seconds, buffer, gain) events into a buffer of `total` seconds."""
    n = seconds(total)
    out = [0.0] * n
    for start, buf, gain in events:
        off = seconds(start)
        for i, s in enumerate(buf[:max(0, n - off)]):
            out[off + i] += s * gain
    return out

