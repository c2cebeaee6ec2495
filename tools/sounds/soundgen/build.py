"""Generates the whole sounds folder from the manifest, in parallel, replacing it atomically."""
import os
import shutil
import tempfile
import time
from concurrent.futures import ProcessPoolExecutor

from . import effects, manifest, music, pcm, speech, stamp

EFFECT_RMS_DB = -18.0
LOOP_RMS_DB = -21.0
SPEAKER_GAP = pcm.seconds(0.35)


def _speaker_test(words, scratch):
    """'left' on the left channel only, 'right' on the right only, 'both' on both."""
    left, right, both = (speech.say(w, scratch, "testspeak%d" % i) for i, w in enumerate(words))
    gap = [0.0] * SPEAKER_GAP
    frames = []
    for voice, gains in ((left, (1, 0)), (gap, (0, 0)), (right, (0, 1)), (gap, (0, 0)), (both, (1, 1))):
        for s in voice:
            frames += (s * gains[0], s * gains[1])
    return frames


def generate(entry, outdir):
    """Makes one file of the folder; runs in a worker process."""
    out = os.path.join(outdir, entry.path)
    os.makedirs(os.path.dirname(out), exist_ok=True)
    name = entry.path.replace("/", "_")
    with tempfile.TemporaryDirectory(prefix="tinselor-sound-") as scratch:
        if entry.kind in ("speech", "number"):
            pcm.write_wav(out, speech.say(entry.text, scratch, name, tight=entry.kind == "number"))
        elif entry.kind == "stereo-speech":
            words = [w.strip() for w in entry.text.split("|")]
            pcm.write_wav(out, _speaker_test(words, scratch), channels=2)
        elif entry.kind == "effect":
            pcm.write_wav(out, pcm.normalize(effects.make(manifest.recipe(entry)), EFFECT_RMS_DB))
        elif entry.kind == "loop":
            pcm.write_wav(out, pcm.normalize(effects.make(manifest.recipe(entry)), LOOP_RMS_DB))
        elif entry.kind == "music-loop":
            pcm.write_wav(out, music.loop(manifest.recipe(entry), scratch))
        elif entry.kind == "music-mp3":
            title = "Tinselor!" if manifest.recipe(entry) == "title" else None
            music.piece(manifest.recipe(entry), scratch, out, title)
    return entry.path


def _slowest_first(entry):
    return {"music-loop": 0, "music-mp3": 1, "stereo-speech": 2}.get(entry.kind, 3)


def build(outdir, jobs=None):
    """Writes every manifest file into a fresh folder beside `outdir`, then swaps it in,
    so an interrupted run never leaves a half-made folder."""
    started = time.time()
    outdir = os.path.abspath(outdir)
    parent = os.path.dirname(outdir)
    os.makedirs(parent, exist_ok=True)
    fresh = tempfile.mkdtemp(prefix=".sounds-new-", dir=parent)
    try:
        entries = sorted(manifest.read(), key=_slowest_first)
        with ProcessPoolExecutor(max_workers=jobs or os.cpu_count() or 2) as pool:
            list(pool.map(generate, entries, [fresh] * len(entries)))
        stamp.write(fresh, started)
        os.chmod(fresh, 0o755)
        if os.path.exists(outdir):
            old = tempfile.mkdtemp(prefix=".sounds-old-", dir=parent)
            os.rename(outdir, os.path.join(old, "sounds"))
            os.rename(fresh, outdir)
            shutil.rmtree(old)
        else:
            os.rename(fresh, outdir)
    finally:
        shutil.rmtree(fresh, ignore_errors=True)
