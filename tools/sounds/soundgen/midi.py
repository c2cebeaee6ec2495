"""Standard MIDI files from note lists, rendered with fluidsynth and the General MIDI font."""
import os
import struct
import subprocess

from . import pcm

SOUNDFONT = "/usr/share/sounds/sf2/FluidR3_GM.sf2"
TICKS = 480  # per beat
DRUMS = 9    # the General MIDI percussion channel


class Part:
    """One instrument: a channel, a GM program and notes (start beat, beats, key, velocity)."""

    def __init__(self, channel, program, notes, volume=100):
        self.channel, self.program, self.notes, self.volume = channel, program, notes, volume


def _varlen(n):
    out = [n & 0x7F]
    n >>= 7
    while n:
        out.append(0x80 | (n & 0x7F))
        n >>= 7
    return bytes(reversed(out))


def _track(events):
    """events: (tick, order, bytes); note-offs sort before note-ons at the same tick."""
    data, last = b"", 0
    for tick, _, message in sorted(events, key=lambda e: (e[0], e[1])):
        data += _varlen(tick - last) + message
        last = tick
    data += _varlen(0) + b"\xff\x2f\x00"
    return b"MTrk" + struct.pack(">I", len(data)) + data


def write(path, bpm, parts, beats):
    """Writes the parts; the file lasts `beats` beats even if the last note ends earlier,
    so the renderer keeps the final notes ringing out."""
    tempo = int(round(60_000_000 / bpm))
    tracks = [_track([(0, 0, b"\xff\x51\x03" + tempo.to_bytes(3, "big")),
                      (int(round(beats * TICKS)), 0, b"\xff\x01\x03end")])]
    for p in parts:
        ch = p.channel
        events = [(0, 0, bytes([0xC0 | ch, p.program])), (0, 0, bytes([0xB0 | ch, 7, p.volume]))]
        for start, beats, key, velocity in p.notes:
            on, off = int(round(start * TICKS)), int(round((start + beats) * TICKS))
            events.append((on, 2, bytes([0x90 | ch, key, velocity])))
            events.append((off, 1, bytes([0x80 | ch, key, 0])))
        tracks.append(_track(events))
    with open(path, "wb") as f:
        f.write(b"MThd" + struct.pack(">IHHH", 6, 1, len(tracks), TICKS) + b"".join(tracks))


def render(mid, scratch, stereo=False):
    """Renders to float frames at 44.1 kHz (no dither, so runs are byte-identical)."""
    raw = os.path.join(scratch, os.path.basename(mid) + ".raw")
    subprocess.run(["fluidsynth", "-ni", "-q", "-g", "0.5", "-r", str(pcm.RATE), "-O", "float",
                    "-T", "raw", "-F", raw, SOUNDFONT, mid], check=True, stdout=subprocess.DEVNULL)
    frames = pcm.read_float_raw(raw)
    if stereo:
        return list(frames)
    return [(frames[i] + frames[i + 1]) * 0.5 for i in range(0, len(frames) - 1, 2)]
