"""Mono float buffers at 44.1 kHz and the few operations every sound goes through."""
import array
import math
import os
import subprocess
import wave

RATE = 44100


def seconds(n):
    return int(round(n * RATE))


def db(x):
    return 10 ** (x / 20.0)


def read_wav(path):
    """Returns (rate, channels, frames) with frames as floats in -1..1, interleaved."""
    with wave.open(path, "rb") as w:
        if w.getsampwidth() != 2:
            raise ValueError("%s: not 16-bit" % path)
        raw = w.readframes(w.getnframes())
        rate, channels = w.getframerate(), w.getnchannels()
    ints = array.array("h")
    ints.frombytes(raw)
    return rate, channels, [s / 32768.0 for s in ints]


def read_mono_44k(path, scratch):
    """Any WAV a tool wrote, as a mono buffer at our rate (sox resamples without dither)."""
    out = os.path.join(scratch, os.path.basename(path) + ".44k.wav")
    subprocess.run(["sox", "-D", "-R", path, "-b", "16", "-c", "1", "-r", str(RATE), out, "rate", "-v"],
                   check=True)
    return read_wav(out)[2]


def read_float_raw(path):
    """Raw native float32 frames, as fluidsynth writes them."""
    data = array.array("f")
    with open(path, "rb") as f:
        data.frombytes(f.read())
    return data


def write_wav(path, frames, channels=1):
    ints = array.array("h", (max(-32768, min(32767, int(round(s * 32767.0)))) for s in frames))
    os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
    with wave.open(path, "wb") as w:
        w.setnchannels(channels)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(ints.tobytes())


def peak(x):
    return max((abs(s) for s in x), default=0.0)


def active_rms(x, frame=seconds(0.02)):
    """RMS of the frames that carry sound, so pauses in speech do not lower the level."""
    energies = [sum(s * s for s in x[i:i + frame]) / frame for i in range(0, max(len(x) - frame, 1), frame)]
    loud = max(energies, default=0.0)
    kept = [e for e in energies if e > loud / 1000.0]
    return math.sqrt(sum(kept) / len(kept)) if kept and loud > 0 else 0.0


def normalize(x, rms_db, peak_db=-1.0):
    """Scales to a target loudness, but never past the peak ceiling."""
    rms, top = active_rms(x), peak(x)
    if top == 0:
        raise ValueError("cannot normalize silence")
    gain = min(db(rms_db) / rms, db(peak_db) / top)
    return [s * gain for s in x]


def fade(x, fade_in=0, fade_out=0):
    y = list(x)
    for i in range(min(fade_in, len(y))):
        y[i] *= i / fade_in
    for i in range(min(fade_out, len(y))):
        y[-1 - i] *= i / fade_out
    return y


def trim(x, threshold=0.006, lead=seconds(0.003), tail=seconds(0.04)):
    """Cuts the silence before and after a recording, with a click-free fade at both cuts.

    `threshold` is relative to the peak: -44 dB, just above the voice's noise
    floor, so that faint consonants (the f of "fifty", the th of "thirteen") are
    kept. `lead` keeps a few ms before the first sound so the attack is not cut,
    and it is short enough that a prompt is heard at once."""
    level = threshold * peak(x)
    loud = [i for i, s in enumerate(x) if abs(s) > level]
    if not loud:
        raise ValueError("nothing to trim to: silent recording")
    start = max(0, loud[0] - lead)
    end = min(len(x), loud[-1] + tail)
    return fade(x[start:end], fade_in=loud[0] - start, fade_out=min(tail, end - start) // 2)


def cut_tail(frames, channels, threshold=db(-45.0), keep=seconds(0.3)):
    """Cuts the near-silence after the last sound of interleaved frames, keeping `keep` frames
    after the last one that reaches `threshold` of the peak: enough for a natural tail, which
    the caller fades so the cut does not click."""
    level = threshold * peak(frames)
    last = next((i for i in range(len(frames) - 1, -1, -1) if abs(frames[i]) > level), 0) // channels
    end = min(len(frames) // channels, last + 1 + keep)
    return frames[:end * channels]


def seamless(signal, length, overlap):
    """A loop of `length` samples from a signal of at least length + overlap samples.

    The loop is signal[overlap : overlap + length]; its last `overlap` samples are
    crossfaded into signal[0 : overlap], the very sound that precedes the loop's
    first sample, so playing the loop end-to-start continues without a step."""
    if len(signal) < length + overlap:
        raise ValueError("signal too short for a seamless loop")
    loop = list(signal[overlap:overlap + length])
    for k in range(overlap):
        w = (k + 0.5) / overlap
        i = length - overlap + k
        loop[i] = loop[i] * (1.0 - w) + signal[k] * w
    return loop

