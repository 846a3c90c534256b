"""Locale texts: checked for form and completeness, then copied to Locales/."""
import os
import re

from .common import PipelineError, copy_if_changed, log

LANGUAGES = ["cs", "da", "de", "en", "es", "fi", "fr", "it", "nb", "nl", "nn", "pl", "pt",
             "ro", "ru", "sv", "tr"]
# The languages players are served in: each must hold every key of English.
SERVED = ["en", "ru", "it", "es", "fr", "de"]
LINE_RE = re.compile(r"^\{\{([^{}/=\s]+/[^{}=\s]+)\}\}=([^=\r\n]*)$")
PLACEHOLDER_RE = re.compile(r"\{(\d+)\}")


def parse_locale(path):
    """The key -> text table of one locale file; raises on a malformed line or a repeated key."""
    try:
        with open(path, "rb") as f:
            raw = f.read()
    except OSError as e:
        raise PipelineError(f"{path}: cannot read: {e}") from e
    try:
        text = raw.decode("utf-8")
    except UnicodeDecodeError as e:
        raise PipelineError(f"{path}: not UTF-8: {e}") from e
    if text.startswith("\ufeff"):
        raise PipelineError(f"{path}: starts with a byte-order mark; save it as plain UTF-8")
    table = {}
    for number, line in enumerate(re.split(r"\r\n|\r|\n", text), 1):
        if not line.strip():
            continue
        m = LINE_RE.match(line)
        if not m:
            raise PipelineError(f"{path}:{number}: not a '{{{{Group/key}}}}=text' line (no '=' allowed in the text): {line!r}")
        key, value = m.groups()
        if key in table:
            raise PipelineError(f"{path}:{number}: key {key} stands twice")
        table[key] = value
    return table


def check_locales(folder):
    """Every problem of the locale set, as readable lines (empty when all is well)."""
    problems = []
    tables = {}
    for code in LANGUAGES:
        path = os.path.join(folder, code + ".txt")
        if not os.path.exists(path):
            problems.append(f"{path}: missing")
            continue
        try:
            tables[code] = parse_locale(path)
        except PipelineError as e:
            problems.append(str(e))
    english = tables.get("en")
    if english is None:
        return problems
    for code in SERVED:
        table = tables.get(code)
        if table is None or code == "en":
            continue
        missing = sorted(k for k in english if k not in table)
        for key in missing:
            problems.append(f"{code}.txt: key {key} of English is missing")
        for key, text in table.items():
            if key in english and set(PLACEHOLDER_RE.findall(text)) != set(PLACEHOLDER_RE.findall(english[key])):
                problems.append(f"{code}.txt: key {key} has other placeholders than English")
    for code, table in tables.items():
        extra = sorted(k for k in table if k not in english)
        for key in extra:
            problems.append(f"{code}.txt: key {key} is not in English")
    return problems


def build_texts(src, out):
    folder = os.path.join(src, "texts")
    problems = check_locales(folder)
    if problems:
        raise PipelineError("locale texts are incomplete or malformed:\n  " + "\n  ".join(problems))
    for code in LANGUAGES:
        copy_if_changed(os.path.join(folder, code + ".txt"), os.path.join(out, "Locales", code + ".txt"))
    log(f"texts: {len(LANGUAGES)} locale files checked")
