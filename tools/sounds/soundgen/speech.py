"""Spoken words from Festival's HTS voice (see README.md for why this voice)."""
import os
import subprocess

from . import pcm

VOICE = "(voice_cmu_us_slt_arctic_hts)"
SPEECH_RMS_DB = -17.0


def _festival(text, wav):
    subprocess.run(["text2wave", "-eval", VOICE, "-o", wav], input=text, text=True, check=True)


def say(text, scratch, name, tight=False):
    """The words as a trimmed, level-matched mono buffer.

    A `tight` word (a number word) keeps almost no tail, so words played one
    after the other run together as one number."""
    raw = os.path.join(scratch, name + ".tts.wav")
    _festival(text, raw)
    voice = pcm.read_mono_44k(raw, scratch)
    if tight:
        voice = pcm.trim(voice, tail=pcm.seconds(0.012))
    else:
        voice = pcm.trim(voice)
    return pcm.normalize(voice, SPEECH_RMS_DB)
