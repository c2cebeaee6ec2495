"""Music: the menu and game loops (WAV) and the title and ending pieces (MP3)."""
import os
import subprocess

from . import carols, midi, pcm, speech

LOOP_RMS_DB = -26.0   # under the game's speech and effects
PIECE_RMS_DB = -22.0  # heard alone, but still quieter than speech
SEAM = pcm.seconds(0.05)
RING_OUT_SECONDS = 2.0


def _samples_per_beat(bpm):
    return pcm.RATE * 60.0 / bpm


def _shifted(parts, beats):
    return [midi.Part(p.channel, p.program, [(t + beats, d, k, v) for t, d, k, v in p.notes], p.volume)
            for p in parts]


def loop(name, scratch):
    """A seamless loop of one pass of the tune.

    Two passes are rendered; the loop is the second, so notes still ringing from
    the first pass are heard at its start as they will be when it repeats, and
    its end is crossfaded into the sound just before it (see pcm.seamless)."""
    tune, bpm, parts = carols.arrangement(name)
    beats = tune.beats()
    mid = os.path.join(scratch, name + ".mid")
    midi.write(mid, bpm, parts + _shifted(parts, beats), 2 * beats)
    sound = midi.render(mid, scratch)
    period = int(round(beats * _samples_per_beat(bpm)))
    signal = sound[period - SEAM:2 * period]
    return pcm.normalize(pcm.seamless(signal, period, SEAM), LOOP_RMS_DB)


def piece(name, scratch, out, title=None):
    """One pass of the tune with a ringing end, as a stereo MP3; `title` words are spoken over it."""
    tune, bpm, parts = carols.arrangement(name)
    mid = os.path.join(scratch, name + ".mid")
    ring_out = RING_OUT_SECONDS * bpm / 60.0
    midi.write(mid, bpm, parts, tune.beats() + ring_out)
    frames = pcm.normalize(midi.render(mid, scratch, stereo=True), PIECE_RMS_DB)
    frames = pcm.fade(frames, 0, pcm.seconds(0.5) * 2)
    if title:
        words = speech.say(title, scratch, name + ".title")
        start = 2 * pcm.seconds(0.8)
        for i, s in enumerate(words):
            frames[start + 2 * i] += s
            frames[start + 2 * i + 1] += s
    wav = os.path.join(scratch, name + ".wav")
    pcm.write_wav(wav, frames, channels=2)
    subprocess.run(["lame", "--silent", "--noreplaygain", "-b", "112", "-q", "2", wav, out], check=True)
