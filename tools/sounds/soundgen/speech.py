"""Spoken words from Festival's HTS voice (see README.md for why this voice).

Loading the voice costs Festival about ten times what saying a prompt does, so the builder has
every text said beforehand by a few Festival processes (`say_all`), and `say` reads that recording."""
import os
import subprocess
import tempfile

from . import pcm

VOICE = "(voice_cmu_us_slt_arctic_hts)"
SPEECH_RMS_DB = -17.0
SAY_MANY = os.path.join(os.path.dirname(os.path.abspath(__file__)), "say_many.scm")


def _scheme_string(text):
    return '"%s"' % text.replace("\\", "\\\\").replace('"', '\\"')


def say_all(texts, scratch):
    """Festival's raw recordings of `texts`, from one Festival process, as WAV files in `scratch`.

    Each is byte for byte what text2wave would write for that text alone. The texts go to
    Festival in files, never inside its commands, so no text can change what it runs."""
    commands = ["(load %s)" % _scheme_string(SAY_MANY), VOICE]
    wavs = []
    for text in texts:
        text_file = os.path.join(scratch, "text%d" % len(wavs))
        wavs.append(os.path.join(scratch, "said%d.wav" % len(wavs)))
        with open(text_file, "w", encoding="utf-8") as f:
            f.write(text)
        commands.append("(tinselor_say %s %s)" % (_scheme_string(text_file), _scheme_string(wavs[-1])))
    script = os.path.join(scratch, "say.scm")
    with open(script, "w", encoding="utf-8") as f:
        f.write("\n".join(commands) + "\n")
    subprocess.run(["festival", "--script", script], check=True, stdin=subprocess.DEVNULL)
    return wavs


def say(text, scratch, name, tight=False, said=None):
    """The words as a trimmed, level-matched mono buffer.

    `said` is Festival's recording of the text when it was made beforehand (see `say_all`).
    A `tight` word (a number word) keeps almost no tail, so words played one
    after the other run together as one number."""
    if said is None:
        said = say_all([text], tempfile.mkdtemp(prefix=name + ".", dir=scratch))[0]
    voice = pcm.read_mono_44k(said, scratch)
    if tight:
        voice = pcm.trim(voice, tail=pcm.seconds(0.012))
    else:
        voice = pcm.trim(voice)
    return pcm.normalize(voice, SPEECH_RMS_DB)
