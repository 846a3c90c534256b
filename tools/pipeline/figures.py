"""The level bot's recorded figures: one JSON line per level file, keyed by the file's path in
the repository ("assets/levels/Level5.xml", "assets/levels/bonus/Level3.xml")."""
import hashlib
import json
import os

from .common import PipelineError

FIGURES = "figures.jsonl"
LEVELS_FOLDER = "assets/levels/"


def file_sha1(path):
    with open(path, "rb") as f:
        return hashlib.sha1(f.read()).hexdigest()


def read_figures(path):
    """Repository path of a level file -> its figures line; a missing file holds none."""
    figures = {}
    if not os.path.exists(path):
        return figures
    with open(path, encoding="utf-8") as f:
        for number, text in enumerate(f, 1):
            if not text.strip():
                continue
            try:
                line = json.loads(text)
                figures[line["file"].replace(os.sep, "/")] = line
            except (json.JSONDecodeError, KeyError, AttributeError, TypeError) as e:
                raise PipelineError(f"{path}:{number}: not a figures line: {e}") from None
    return figures
