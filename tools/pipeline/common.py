"""Small helpers shared by the pipeline steps."""
import hashlib
import json
import os
import re
import shutil
import sys
import tempfile


class PipelineError(Exception):
    """A source that cannot be built; the message names the file and the fault."""


def log(msg):
    print(f"[assets] {msg}", flush=True)


def sha256_text(*parts):
    h = hashlib.sha256()
    for p in parts:
        h.update(p if isinstance(p, bytes) else str(p).encode("utf-8"))
        h.update(b"\0")
    return h.hexdigest()


def file_hash(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


def ensure_dir(path):
    os.makedirs(path, exist_ok=True)


def write_if_changed(path, data):
    """Writes bytes or text only when they differ, so timestamps move only on change."""
    if isinstance(data, str):
        data = data.encode("utf-8")
    if os.path.exists(path):
        with open(path, "rb") as f:
            if f.read() == data:
                return False
    ensure_dir(os.path.dirname(path))
    fd, tmp = tempfile.mkstemp(dir=os.path.dirname(path), prefix=".tmp-")
    with os.fdopen(fd, "wb") as f:
        f.write(data)
    os.chmod(tmp, 0o644)  # mkstemp makes owner-only files; the tree is read by everyone
    os.replace(tmp, path)
    return True


def copy_if_changed(src, dst):
    with open(src, "rb") as f:
        return write_if_changed(dst, f.read())


def load_json(path):
    try:
        with open(path, encoding="utf-8") as f:
            return json.load(f)
    except (OSError, ValueError) as e:
        raise PipelineError(f"{path}: cannot read JSON: {e}") from e


def natural_key(name):
    """Sort key that puts frame2 before frame10: digit runs compare as numbers."""
    return [int(t) if t.isdigit() else t for t in re.split(r"(\d+)", name)]


class Stamps:
    """Remembers an input hash per output so that unchanged work is skipped."""

    def __init__(self, path):
        self.path = path
        self.data = {}
        if os.path.exists(path):
            try:
                with open(path, encoding="utf-8") as f:
                    self.data = json.load(f)
            except ValueError:
                self.data = {}

    def fresh(self, key, digest, *outputs):
        return self.data.get(key) == digest and all(os.path.exists(o) for o in outputs)

    def set(self, key, digest):
        self.data[key] = digest

    def save(self):
        write_if_changed(self.path, json.dumps(self.data, indent=1, sort_keys=True))


def which_or_fail(tool):
    if shutil.which(tool) is None:
        raise PipelineError(f"the tool '{tool}' is missing: run scripts/setup")
    return tool


def fail(msg):
    print(f"[assets] error: {msg}", file=sys.stderr, flush=True)
    sys.exit(1)
