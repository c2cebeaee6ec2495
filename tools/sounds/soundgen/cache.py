"""What make-sounds has already made, kept between runs so a change remakes only what changed.

Two kinds of file are kept, each under the hash of everything that decides its bytes:
- "said/": Festival's recording of a text, keyed by the text, the voice, the Festival script and
  Festival's version. Saying is most of the work, and a recipe or a level changed elsewhere does
  not change what was said.
- "made/": a finished file of the folder, keyed by its kind and its manifest text (words or recipe),
  every script of soundgen and the versions of the tools they run.

Entries are written under a temporary name and renamed, so two runs sharing the cache never see
half a file. Entries unused for PRUNE_DAYS are deleted at the end of a run."""
import hashlib
import os
import shutil
import subprocess
import tempfile
import time

PRUNE_DAYS = 30
SOUNDGEN = os.path.dirname(os.path.abspath(__file__))
TOOLS = (["festival", "--version"], ["sox", "--version"], ["lame", "--version"], ["fluidsynth", "--version"])


def default_folder():
    base = os.environ.get("XDG_CACHE_HOME") or os.path.join(os.path.expanduser("~"), ".cache")
    return os.path.join(base, "tinselor", "sounds")


def _digest(*parts):
    h = hashlib.sha256()
    for part in parts:
        data = part if isinstance(part, bytes) else str(part).encode("utf-8")
        h.update(b"%d:" % len(data) + data)
    return h.hexdigest()


def _file_bytes(path):
    with open(path, "rb") as f:
        return f.read()


def _tool_version(command):
    try:
        done = subprocess.run(command, capture_output=True, timeout=30)
    except (OSError, subprocess.TimeoutExpired):
        return "missing"
    said = (done.stdout + done.stderr).decode("utf-8", "replace").strip()
    return said.splitlines()[0] if said else "unknown"


class Cache:
    """Plain data, so worker processes get it whole."""

    def __init__(self, folder):
        self.folder = folder
        sources = sorted(f for f in os.listdir(SOUNDGEN) if f.endswith((".py", ".scm")))
        versions = [_tool_version(c) for c in TOOLS]
        self._said_salt = _digest(_file_bytes(os.path.join(SOUNDGEN, "say_many.scm")), versions[0])
        self._made_salt = _digest(*([_file_bytes(os.path.join(SOUNDGEN, f)) for f in sources] + versions))

    def said(self, voice, text):
        """Where Festival's recording of `text` in `voice` is kept (it may not exist yet)."""
        return os.path.join(self.folder, "said", _digest(self._said_salt, voice, text) + ".wav")

    def made(self, entry):
        """Where the finished file for a manifest entry is kept (it may not exist yet)."""
        extension = os.path.splitext(entry.path)[1]
        return os.path.join(self.folder, "made", _digest(self._made_salt, entry.kind, entry.text) + extension)

    @staticmethod
    def has(path):
        """True when the entry is there; marks it used, so pruning keeps it."""
        try:
            os.utime(path)
            return True
        except FileNotFoundError:
            return False

    @staticmethod
    def keep(source, path):
        """Copies a file into the cache atomically."""
        os.makedirs(os.path.dirname(path), exist_ok=True)
        fd, temporary = tempfile.mkstemp(prefix=".new-", dir=os.path.dirname(path))
        os.close(fd)
        try:
            shutil.copyfile(source, temporary)
            os.replace(temporary, path)
        except BaseException:
            if os.path.exists(temporary):
                os.unlink(temporary)
            raise

    def prune(self):
        limit = time.time() - PRUNE_DAYS * 86400
        for kind in ("said", "made"):
            folder = os.path.join(self.folder, kind)
            for name in os.listdir(folder) if os.path.isdir(folder) else ():
                path = os.path.join(folder, name)
                try:
                    if os.path.getmtime(path) < limit:
                        os.unlink(path)
                except FileNotFoundError:
                    pass
