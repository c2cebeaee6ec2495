"""When a generated sounds folder is out of date with the scripts and manifest that made it."""
import os

NAME = ".generated"
SOURCES = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def _source_files():
    for root, dirs, files in os.walk(SOURCES):
        dirs[:] = [d for d in dirs if d != "__pycache__"]
        for f in files:
            yield os.path.join(root, f)


def needs_rebuild(outdir):
    """True when `outdir` is missing, has no stamp, or any source is newer than the stamp."""
    stamp = os.path.join(outdir, NAME)
    if not os.path.isfile(stamp):
        return True
    made = os.path.getmtime(stamp)
    return any(os.path.getmtime(f) > made for f in _source_files())


def write(outdir, started):
    """Stamps the folder with the time its generation started, so a source edited
    while it was being made still counts as newer."""
    stamp = os.path.join(outdir, NAME)
    with open(stamp, "w") as f:
        f.write("made by tools/sounds/make-sounds; regenerated when tools/sounds changes\n")
    os.utime(stamp, (started, started))
