"""A speech recogniser (pocketsphinx with its US English model) as a stand-in listener.

Only the measuring scripts use it; the packages pocketsphinx and pocketsphinx-en-us are
needed by them alone, not by make-sounds."""
import os
import re
import subprocess

# The recogniser's voice-activity detector calibrates on the first frames it hears: a prompt
# that starts at once (as ours do) loses its first word without a breath of silence before it.
LEAD_IN_SECONDS = 0.5


def words(text):
    return re.findall(r"[a-z']+", text.lower())


def errors(ref, hyp):
    """Word-level edit distance: substitutions, insertions and deletions."""
    row = list(range(len(hyp) + 1))
    for i, r in enumerate(ref, 1):
        prev, row[0] = row[0], i
        for j, h in enumerate(hyp, 1):
            prev, row[j] = row[j], min(row[j] + 1, row[j - 1] + 1, prev + (r != h))
    return row[-1]


def recognise(wav, scratch, lead_in=LEAD_IN_SECONDS):
    """The words the recogniser hears in a WAV file, after `lead_in` seconds of silence."""
    pcm16k = os.path.join(scratch, "16k.wav")
    subprocess.run(["sox", "-D", wav, "-b", "16", "-c", "1", "-r", "16000", pcm16k,
                    "pad", str(lead_in), "0.3"], check=True)
    run = subprocess.run(["pocketsphinx_continuous", "-infile", pcm16k, "-logfn", "/dev/null"],
                         capture_output=True, text=True)
    return words(run.stdout)
