"""Music: the menu and game loops (WAV) and the title and ending pieces (MP3)."""
import os
import subprocess

from . import carols, midi, pcm, speech

LOOP_RMS_DB = -26.0   # under the game's speech and effects
PIECE_RMS_DB = -22.0  # heard alone, but still quieter than speech
SEAM = pcm.seconds(0.05)
RING_OUT_SECONDS = 2.0
TAIL_FADE = pcm.seconds(0.6)
TITLE_AT = 0.8       # seconds into the title music
DUCK = pcm.db(-8.0)  # the music makes way for the spoken title
DUCK_RAMP = pcm.seconds(0.15)
TITLES = {"title": "Tinselor!"}  # words spoken over a piece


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


def title_words(name):
    """The words spoken over a piece, if any."""
    return TITLES.get(name)


def piece(name, scratch, out, title=None, said=None):
    """One pass of the tune with a ringing end, as a stereo MP3; `title` words are spoken over it
    (`said`: Festival's recording of them, when made beforehand)."""
    tune, bpm, parts = carols.arrangement(name)
    mid = os.path.join(scratch, name + ".mid")
    ring_out = RING_OUT_SECONDS * bpm / 60.0
    midi.write(mid, bpm, parts, tune.beats() + ring_out)
    frames = pcm.normalize(midi.render(mid, scratch, stereo=True), PIECE_RMS_DB)
    # The renderer runs on for seconds after the last note has died away, and whatever the game
    # says next would wait through that silence.
    frames = pcm.fade(pcm.cut_tail(frames, channels=2), 0, TAIL_FADE * 2)
    if title:
        frames = _say_over(frames, speech.say(title, scratch, name + ".title", said=said), TITLE_AT)
    wav = os.path.join(scratch, name + ".wav")
    pcm.write_wav(wav, frames, channels=2)
    subprocess.run(["lame", "--silent", "--noreplaygain", "-b", "112", "-q", "2", wav, out], check=True)


def _say_over(frames, words, at):
    """Mixes mono words into stereo music at `at` seconds, turning the music down
    around them (with short ramps) so the words are heard clearly."""
    start, end = pcm.seconds(at), pcm.seconds(at) + len(words)
    out = list(frames)
    for i in range(len(out) // 2):
        outside = max(start - DUCK_RAMP - i, i - end, 0) / DUCK_RAMP
        gain = DUCK + (1.0 - DUCK) * min(1.0, outside)
        word = words[i - start] if start <= i < end else 0.0
        out[2 * i] = out[2 * i] * gain + word
        out[2 * i + 1] = out[2 * i + 1] * gain + word
    return out
