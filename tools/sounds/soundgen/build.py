"""Generates the whole sounds folder from the manifest, in parallel, replacing it atomically.

Two kinds of work share one pool of worker processes: Festival saying every text not yet in the
cache (a few large batches, as loading the voice is the costly part), and making the files. Files
that need no words (effects, loops, music) start at once, beside the speech; the spoken ones start
when every text has been said. A file already in the cache is copied, not made."""
import os
import shutil
import tempfile
import time
from concurrent.futures import FIRST_COMPLETED, ProcessPoolExecutor, wait

from . import effects, manifest, music, pcm, speech, stamp
from .cache import Cache, default_folder

EFFECT_RMS_DB = -18.0
LOOP_RMS_DB = -21.0
SPEAKER_GAP = pcm.seconds(0.35)
TEXTS_PER_SAYING = 30


def _speaker_words(entry):
    return [w.strip() for w in entry.text.split("|")]


def spoken_texts(entry):
    """The texts Festival must say for an entry."""
    if entry.kind in ("speech", "number"):
        return [entry.text]
    if entry.kind == "stereo-speech":
        return _speaker_words(entry)
    if entry.kind == "music-mp3":
        title = music.title_words(manifest.recipe(entry))
        return [title] if title else []
    return []


def _speaker_test(words, scratch, said):
    """'left' on the left channel only, 'right' on the right only, 'both' on both."""
    left, right, both = (speech.say(w, scratch, "testspeak%d" % i, said=said(w)) for i, w in enumerate(words))
    gap = [0.0] * SPEAKER_GAP
    frames = []
    for voice, gains in ((left, (1, 0)), (gap, (0, 0)), (right, (0, 1)), (gap, (0, 0)), (both, (1, 1))):
        for s in voice:
            frames += (s * gains[0], s * gains[1])
    return frames


def generate(entry, outdir, said=lambda text: None):
    """Makes one file of the folder; runs in a worker process. `said(text)` is Festival's
    recording of a text when it was made beforehand."""
    out = os.path.join(outdir, entry.path)
    os.makedirs(os.path.dirname(out), exist_ok=True)
    name = entry.path.replace("/", "_")
    with tempfile.TemporaryDirectory(prefix="tinselor-sound-") as scratch:
        if entry.kind in ("speech", "number"):
            words = speech.say(entry.text, scratch, name, tight=entry.kind == "number", said=said(entry.text))
            pcm.write_wav(out, words)
        elif entry.kind == "stereo-speech":
            pcm.write_wav(out, _speaker_test(_speaker_words(entry), scratch, said), channels=2)
        elif entry.kind == "effect":
            pcm.write_wav(out, pcm.normalize(effects.make(manifest.recipe(entry)), EFFECT_RMS_DB))
        elif entry.kind == "loop":
            pcm.write_wav(out, pcm.normalize(effects.make(manifest.recipe(entry)), LOOP_RMS_DB))
        elif entry.kind == "music-loop":
            pcm.write_wav(out, music.loop(manifest.recipe(entry), scratch))
        elif entry.kind == "music-mp3":
            title = music.title_words(manifest.recipe(entry))
            music.piece(manifest.recipe(entry), scratch, out, title, said(title) if title else None)
    return out


def _say(texts, cache):
    """Worker: has Festival say `texts` and keeps the recordings in the cache."""
    with tempfile.TemporaryDirectory(prefix="tinselor-say-") as scratch:
        for text, wav in zip(texts, speech.say_all(texts, scratch)):
            Cache.keep(wav, cache.said(speech.VOICE, text))
    return len(texts)


def _make(entry, outdir, cache):
    """Worker: makes one file from the cached recordings and keeps it in the cache."""
    out = generate(entry, outdir, lambda text: cache.said(speech.VOICE, text))
    Cache.keep(out, cache.made(entry))
    return entry


def _slowest_first(entry):
    return {"music-loop": 0, "music-mp3": 1, "stereo-speech": 2}.get(entry.kind, 3)


class _Progress:
    """Prints 'step: n of N' as work ends: every time for a few large pieces, every tenth otherwise."""

    def __init__(self, step, total, unit, report):
        self.step, self.total, self.unit, self.report, self.done = step, total, unit, report, 0
        if total:
            report("make-sounds: %s: 0 of %d %s" % (step, total, unit))

    def add(self, n=1):
        before, self.done = self.done, self.done + n
        if self.total <= 10 or self.done == self.total or before * 10 // self.total != self.done * 10 // self.total:
            self.report("make-sounds: %s: %d of %d %s" % (self.step, self.done, self.total, self.unit))


def _batches(texts, jobs):
    count = max(min(jobs, len(texts)), -(-len(texts) // TEXTS_PER_SAYING))
    return [texts[i::count] for i in range(count)] if texts else []


def _make_all(entries, fresh, cache, jobs, report):
    todo = []
    for entry in entries:
        made = cache.made(entry)
        if Cache.has(made):
            out = os.path.join(fresh, entry.path)
            os.makedirs(os.path.dirname(out), exist_ok=True)
            shutil.copyfile(made, out)
        else:
            todo.append(entry)
    report("make-sounds: %d of %d files from the cache %s" % (len(entries) - len(todo), len(entries), cache.folder))
    texts = list(dict.fromkeys(t for e in todo for t in spoken_texts(e)
                               if not Cache.has(cache.said(speech.VOICE, t))))
    todo.sort(key=_slowest_first)
    silent = [e for e in todo if not spoken_texts(e)]
    spoken = [e for e in todo if spoken_texts(e)]
    saying = _Progress("saying", len(texts), "texts", report)
    making = _Progress("making", len(todo), "files", report)
    with ProcessPoolExecutor(max_workers=jobs) as pool:
        # The long music renders go first, so they never end the run alone on one core.
        running = {pool.submit(_make, e, fresh, cache) for e in silent if e.kind.startswith("music")}
        said = {pool.submit(_say, batch, cache) for batch in _batches(texts, jobs)}
        running |= said | {pool.submit(_make, e, fresh, cache) for e in silent if not e.kind.startswith("music")}
        if not said:
            running |= {pool.submit(_make, e, fresh, cache) for e in spoken}
        while running:
            finished, running = wait(running, return_when=FIRST_COMPLETED)
            for future in finished:
                result = future.result()
                if future in said:
                    said.discard(future)
                    saying.add(result)
                    if not said:
                        running |= {pool.submit(_make, e, fresh, cache) for e in spoken}
                else:
                    making.add()


def build(outdir, jobs=None, cache_folder=None, report=print, manifest_path=manifest.MANIFEST):
    """Writes every manifest file into a fresh folder beside `outdir`, then swaps it in,
    so an interrupted run never leaves a half-made folder."""
    started = time.time()
    outdir = os.path.abspath(outdir)
    parent = os.path.dirname(outdir)
    os.makedirs(parent, exist_ok=True)
    cache = Cache(cache_folder or default_folder())
    fresh = tempfile.mkdtemp(prefix=".sounds-new-", dir=parent)
    try:
        _make_all(manifest.read(manifest_path), fresh, cache, jobs or os.cpu_count() or 2, report)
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
    cache.prune()
