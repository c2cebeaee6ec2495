#!/usr/bin/env python3
"""soundcheck.py SOUNDS_DIR SOURCE_DIR SOUND_NAMES_H: checks a generated sounds folder against
the manifest (tools/sounds/manifest.tsv), the header of sound names made from it (by
tools/setup/sound_names.cmake) against the manifest, and the sound names the game's code uses,
spelled out or by the header's constants, against both.

Prints every fault found and exits 1 if there is any."""
import array
import cmath
import math
import os
import re
import subprocess
import sys
import tempfile
import wave

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "sounds"))

from soundgen import manifest  # noqa: E402

RATE = 44100
MAX_LEAD_MS = 30.0
SILENT_PEAK = 0.01           # -40 dBFS: anything quieter is taken for silence
ONSET = 0.005                # a sound has started once it reaches -46 dB under its peak
MUSIC_UNDER_SPEECH_DB = 3.0  # music loops sit at least this far under the speech
SEAM_FLOOR = 0.005           # a seam that misses by under 0.5% of the peak is inaudible
TAIL_FLOOR = 0.003           # -50 dB under the peak: the end of a piece's tail
MAX_TAIL_SECONDS = 1.5       # what the game says after a piece waits through its tail
# Laptop and phone speakers give next to nothing below about 200 Hz: a cue with less than a quarter
# of its energy above that is close to inaudible on them.
SMALL_SPEAKER_HZ = 200.0
MIN_SHARE_ABOVE = 0.25
# The falling gifts: the game tells how far one has fallen by its pitch alone, so they start on
# one note (within a quarter tone) and differ in timbre only.
FALLING_GIFTS = tuple("gifts/gift%d.wav" % k for k in range(1, 5))
SAME_NOTE = 2 ** (1 / 24.0)

# A literal naming a sound relative to the sounds folder or the menu folder ("/info/lvl.wav");
# a menu's item list, relative to the menu folder ("dif1.wav|dif2.wav"); a bare file name that
# the code joins to a folder of its own ("hundred.wav", "mainintro.wav").
SOUND_LITERAL = re.compile(r'"(/[a-z0-9_/]*\.(?:wav|mp3))"')
MENU_LIST_LITERAL = re.compile(r'"([a-z0-9_]+\.wav(?:\|[a-z0-9_]+\.wav)+)"')
BARE_LITERAL = re.compile(r'"([a-z0-9_]+\.(?:wav|mp3))"')
SOURCE_SUFFIXES = (".cpp", ".cc", ".h", ".hpp")
# The code's use of a constant of the sound-name header ("sounds::menu::mainintro"), and what the
# header declares: a namespace, the end of one, a file's constant, or a name that is no file.
HEADER_NAME = re.compile(r"\bsounds::((?:[A-Za-z_]\w*::)*[A-Za-z_]\w*)")
HEADER_NAMESPACE = re.compile(r"^namespace ([\w:]+) \{")
HEADER_CONSTANT = re.compile(r'^inline constexpr char (\w+)\[\] = "([^"]*)";')
HEADER_OTHER = re.compile(r"^(?:enum class|struct) (\w+)|^inline constexpr std::array<[^>]*> (\w+)")


class Sound:
    def __init__(self, rate, channels, samples):
        self.rate, self.channels, self.samples = rate, channels, samples

    def channel(self, c):
        return self.samples[c::self.channels]

    def mono(self):
        if self.channels == 1:
            return self.samples
        return [sum(self.samples[i:i + self.channels]) / self.channels
                for i in range(0, len(self.samples), self.channels)]


def read_wav(path):
    """A 16-bit PCM WAV as floats in -1..1; raises ValueError for anything else."""
    try:
        with wave.open(path, "rb") as w:
            width, rate, channels = w.getsampwidth(), w.getframerate(), w.getnchannels()
            raw = w.readframes(w.getnframes())
    except (wave.Error, EOFError) as e:
        raise ValueError("not a PCM WAV file (%s)" % e)
    if width != 2:
        raise ValueError("%d-bit samples, expected 16-bit" % (8 * width))
    ints = array.array("h")
    ints.frombytes(raw)
    return Sound(rate, channels, [s / 32768.0 for s in ints])


def decode_mp3(path):
    """Decodes with mpg123; raises ValueError when it cannot."""
    with tempfile.TemporaryDirectory() as tmp:
        out = os.path.join(tmp, "decoded.wav")
        run = subprocess.run(["mpg123", "-q", "-w", out, path], capture_output=True, text=True)
        if run.returncode != 0 or not os.path.exists(out):
            raise ValueError("mpg123 cannot decode it: %s" % run.stderr.strip())
        return read_wav(out)


def peak(x):
    return max((abs(s) for s in x), default=0.0)


def is_silent(x):
    return peak(x) < SILENT_PEAK


def lead_ms(x, rate=RATE):
    """Milliseconds before the sound first reaches ONSET of its peak."""
    level = ONSET * peak(x)
    for i, s in enumerate(x):
        if abs(s) > level:
            return 1000.0 * i / rate
    return 1000.0 * len(x) / rate


def _predictor(x, order):
    """Linear-prediction coefficients of x (autocorrelation method, Levinson-Durbin)."""
    r = [sum(a * b for a, b in zip(x, x[lag:])) for lag in range(order + 1)]
    if r[0] == 0:
        return [0.0] * order
    a, error = [], r[0]
    for i in range(order):
        k = (r[i + 1] - sum(a[j] * r[i - j] for j in range(i))) / error
        a = [a[j] - k * a[i - 1 - j] for j in range(i)] + [k]
        error *= 1 - k * k
        if error <= 1e-12 * r[0]:
            return a + [0.0] * (order - len(a))
    return a


def seam_fault(x, order=12, span=65536):
    """None when the loop x repeats without a step, else a description.

    Each sample is predicted from the 12 before it by a predictor fitted to the
    sound; across the seam (the end running on into the start) the prediction
    must miss by no more than it misses almost anywhere inside (the 99.9th
    percentile), or by a few levels of quantisation noise. A step, or a slope or
    phase that breaks at the seam, misses far more, even in a sound full of high,
    fast-moving partials."""
    if len(x) < 4 * order:
        return "too short to loop"
    body = x[:span]
    a = _predictor(body, order)

    def miss(seq, n):
        return abs(seq[n] - sum(a[k] * seq[n - 1 - k] for k in range(order)))
    inside = sorted(miss(body, n) for n in range(order, len(body)))
    limit = max(inside[int(0.999 * (len(inside) - 1))], SEAM_FLOOR * peak(x))
    across = x[-order:] + x[:order]
    worst = max(miss(across, n) for n in range(order, 2 * order))
    if worst > limit:
        return "step at the seam: it breaks the sound's course by %.4f (inside at most %.4f)" % (worst, limit)
    return None


def tail_seconds(x, rate=RATE):
    """Seconds at the end quieter than TAIL_FLOOR of the peak."""
    level = TAIL_FLOOR * peak(x)
    quiet = next((n for n, s in enumerate(reversed(x)) if abs(s) > level), len(x))
    return quiet / rate


def loudest_partial(x, rate=RATE, low=100.0, high=4000.0, block=8192):
    """The frequency (Hz) of the strongest partial between `low` and `high`, searched in steps
    of a 48th of an octave over a Hann-windowed block from the start of the sound."""
    x = x[:block]
    n = len(x)
    windowed = [s * (0.5 - 0.5 * math.cos(2 * math.pi * i / n)) for i, s in enumerate(x)]
    best, best_power, f = low, -1.0, low
    while f <= high:
        w = 2 * math.pi * f / rate
        coeff, s1, s2 = 2 * math.cos(w), 0.0, 0.0
        for s in windowed:
            s1, s2 = s + coeff * s1 - s2, s1
        power = s1 * s1 + s2 * s2 - coeff * s1 * s2
        if power > best_power:
            best, best_power = f, power
        f *= 2 ** (1 / 48.0)
    return best


def _fft(x):
    """Iterative radix-2 FFT of a list of numbers whose length is a power of two."""
    n = len(x)
    out = [complex(x[int(format(i, "0%db" % (n.bit_length() - 1))[::-1], 2)]) for i in range(n)]
    size = 2
    while size <= n:
        step = cmath.exp(-2j * math.pi / size)
        for start in range(0, n, size):
            w = 1.0
            for k in range(start, start + size // 2):
                t = w * out[k + size // 2]
                out[k], out[k + size // 2] = out[k] + t, out[k] - t
                w *= step
        size *= 2
    return out


def share_above(x, hz=SMALL_SPEAKER_HZ, rate=RATE, block=4096):
    """The share (0 to 1) of the sound's energy in partials above `hz`, from the power spectra
    of its consecutive blocks (the last one padded with silence)."""
    above = total = 0.0
    first_above = int(hz * block / rate) + 1
    for start in range(0, len(x), block):
        part = x[start:start + block]
        spectrum = _fft(part + [0.0] * (block - len(part)))
        powers = [abs(c) ** 2 for c in spectrum[1:block // 2 + 1]]
        total += sum(powers)
        above += sum(powers[first_above - 1:])
    return above / total if total else 0.0


def speaker_sequence(sound, window_ms=20):
    """Which speakers carry the sound, in order: e.g. ['left', 'right', 'both'].

    Windows under 1% of the loudest window's energy are pauses; a run shorter than
    three windows (a fade) is not counted."""
    left, right = sound.channel(0), sound.channel(1)
    n = int(sound.rate * window_ms / 1000)
    energies = [(sum(s * s for s in left[i:i + n]), sum(s * s for s in right[i:i + n]))
                for i in range(0, len(left), n)]
    loudest = max((l + r for l, r in energies), default=0.0)
    labels = []
    for l, r in energies:
        if l + r <= 0.01 * loudest:
            labels.append(None)
        elif r < l / 100:
            labels.append("left")
        elif l < r / 100:
            labels.append("right")
        elif r / 4 < l < r * 4:
            labels.append("both")
        else:
            labels.append("unbalanced")
    runs = []
    for label in labels:
        if runs and runs[-1][0] == label:
            runs[-1][1] += 1
        else:
            runs.append([label, 1])
    sequence = []
    for label, count in runs:
        if label and count >= 3 and (not sequence or sequence[-1] != label):
            sequence.append(label)
    return sequence


def active_rms_db(x, frame=882):
    energies = [sum(s * s for s in x[i:i + frame]) / frame for i in range(0, max(len(x) - frame, 1), frame)]
    loud = max(energies, default=0.0)
    kept = [e for e in energies if e > loud / 1000.0]
    return 10 * math.log10(sum(kept) / len(kept)) if kept and loud > 0 else -math.inf


def check_file(entry, path):
    """Faults of one manifest file, as a list of texts; also returns its loudness (dB) or None."""
    if not os.path.isfile(path):
        return ["missing"], None
    try:
        sound = decode_mp3(path) if path.endswith(".mp3") else read_wav(path)
    except ValueError as e:
        return [str(e)], None
    faults = []
    if path.endswith(".wav"):
        channels = 2 if entry.kind == "stereo-speech" else 1
        if sound.rate != RATE:
            faults.append("rate %d Hz, expected %d" % (sound.rate, RATE))
        if sound.channels != channels:
            faults.append("%d channels, expected %d" % (sound.channels, channels))
    mono = sound.mono()
    if is_silent(mono):
        return faults + ["silent"], None
    if entry.kind in manifest.SPOKEN + ("effect",) and lead_ms(mono, sound.rate) > MAX_LEAD_MS:
        faults.append("starts late: %.0f ms of silence first" % lead_ms(mono, sound.rate))
    if entry.kind in manifest.LOOPING:
        fault = seam_fault(mono)
        if fault:
            faults.append("loop seam: " + fault)
    if entry.kind in ("effect", "loop") and share_above(mono, rate=sound.rate) < MIN_SHARE_ABOVE:
        faults.append("only %.0f%% of its energy is above %d Hz: small speakers barely play it"
                      % (100 * share_above(mono, rate=sound.rate), SMALL_SPEAKER_HZ))
    if entry.kind == "music-mp3" and tail_seconds(mono, sound.rate) > MAX_TAIL_SECONDS:
        faults.append("ends with %.1f s of silence" % tail_seconds(mono, sound.rate))
    if entry.kind == "stereo-speech" and sound.channels == 2:
        order = speaker_sequence(sound)
        if order != ["left", "right", "both"]:
            faults.append("speakers heard in the order %s, expected left, right, both" % order)
    return faults, active_rms_db(mono)


def gift_pitch_faults(sounds):
    """The falling gifts must start on one note: a fault per gift off the first one's note."""
    pitches = []
    for name in FALLING_GIFTS:
        try:
            pitches.append((name, loudest_partial(read_wav(os.path.join(sounds, name)).mono())))
        except (OSError, ValueError):
            pass  # check_file reports the file itself
    faults = []
    for name, hz in pitches[1:]:
        first, first_hz = pitches[0]
        if not first_hz / SAME_NOTE <= hz <= first_hz * SAME_NOTE:
            faults.append("%s: starts at %.0f Hz, %s at %.0f Hz: the falling gifts must share one note"
                          % (name, hz, first, first_hz))
    return faults


def check_folder(entries, sounds):
    faults = gift_pitch_faults(sounds)
    loudness = {}
    for entry in entries:
        file_faults, level = check_file(entry, os.path.join(sounds, entry.path))
        faults += ["%s: %s" % (entry.path, f) for f in file_faults]
        if level is not None:
            loudness.setdefault(entry.kind, []).append((level, entry.path))
    listed = {e.path for e in entries}
    for root, dirs, files in os.walk(sounds):
        for f in files:
            rel = os.path.relpath(os.path.join(root, f), sounds).replace(os.sep, "/")
            if not f.startswith(".") and rel not in listed:
                faults.append("%s: not in the manifest" % rel)
    speech = sorted(level for level, _ in loudness.get("speech", []))
    if speech:
        ceiling = speech[len(speech) // 2] - MUSIC_UNDER_SPEECH_DB
        faults += ["%s: music at %.1f dB is not under the speech (%.1f dB)" % (path, level, ceiling)
                   for level, path in loudness.get("music-loop", []) if level > ceiling]
    return faults


def read_header(path):
    """The sound-name header as ({constant under sounds::: path}, {its other names})."""
    constants, others, scope = {}, set(), ""
    with open(path, encoding="utf-8") as f:
        for line in f:
            if namespace := HEADER_NAMESPACE.match(line):
                scope = "" if namespace.group(1) == "tinselor::sounds" else namespace.group(1) + "::"
            elif line.startswith("}  // namespace"):
                scope = ""
            elif constant := HEADER_CONSTANT.match(line):
                constants[scope + constant.group(1)] = constant.group(2)
            elif other := HEADER_OTHER.match(line):
                others.add(other.group(1) or other.group(2))
    return constants, others


def check_header(entries, constants):
    """The header must name every manifest file once, and nothing else: a header made from an
    older manifest lets the code name a file the folder no longer has."""
    listed = [e.path for e in entries]
    named = sorted(constants.values())
    faults = ["sound-name header: lacks %s" % path for path in listed if path not in named]
    faults += ["sound-name header: names %s (sounds::%s), which the manifest does not list" % (path, name)
               for name, path in sorted(constants.items()) if path not in listed]
    faults += ["sound-name header: names %s more than once" % path
               for path in sorted(set(named)) if named.count(path) > 1]
    return faults


def names_in_code(src):
    """Every sound name the code spells out, as (source file, name, kind of name)."""
    found = []
    for root, dirs, files in os.walk(src):
        for f in sorted(files):
            if not f.endswith(SOURCE_SUFFIXES):
                continue
            path = os.path.join(root, f)
            with open(path, encoding="utf-8", errors="replace") as text:
                code = text.read()
            found += [(path, name.lstrip("/"), "path") for name in SOUND_LITERAL.findall(code)]
            for items in MENU_LIST_LITERAL.findall(code):
                found += [(path, item, "menu item") for item in items.split("|")]
            found += [(path, name, "bare") for name in BARE_LITERAL.findall(code)]
            found += [(path, name, "header name") for name in HEADER_NAME.findall(code)]
    return found


def check_code(entries, src, header=({}, set())):
    """A path in the code must be a manifest file relative to the sounds folder or to its
    menu folder (the game joins paths to either); a menu item must be in the menu folder;
    a bare name must be the name of some manifest file; a constant of the sound-name header
    (`header`, as read_header gives it) must name a manifest file."""
    listed = {e.path for e in entries}
    basenames = {p.rsplit("/", 1)[-1] for p in listed}
    constants, others = header
    known = {
        "path": lambda name: name in listed or "menu/" + name in listed,
        "menu item": lambda name: "menu/" + name in listed,
        "bare": lambda name: name in basenames,
        "header name": lambda name: name.split("::")[0] in others or constants.get(name) in listed,
    }
    return ["%s: names %s (%s), which the manifest does not list" % (path, name, kind)
            for path, name, kind in names_in_code(src) if not known[kind](name)]


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    sounds, source, header_path = sys.argv[1:]
    if not os.path.isdir(sounds):
        sys.exit("%s does not exist: make it with tools/sounds/make-sounds %s" % (sounds, sounds))
    entries = manifest.read(os.path.join(source, "tools", "sounds", "manifest.tsv"))
    header = read_header(header_path)
    faults = (check_header(entries, header[0]) + check_code(entries, os.path.join(source, "src"), header)
              + check_folder(entries, sounds))
    for fault in faults:
        print(fault)
    print("%d files checked, %d faults" % (len(entries), len(faults)))
    sys.exit(1 if faults else 0)


if __name__ == "__main__":
    main()
