#!/usr/bin/env python3
"""A first start the player must act on says so: on a full disk, or with a damaged packaged
levels archive, the game ends with status 1 and one error line on its error stream saying
what is wrong and what to do; a packaged level it cannot play is left out with a warning
to reinstall, and the game plays on.

Each run gets a mount namespace of its own (a small tmpfs as the storage folder, a damaged
archive bound over the packaged one); without user namespaces the test is skipped."""
import os
import re
import subprocess
import sys
import tempfile
import zipfile

SKIP = 77
binary, packaged = sys.argv[1], os.path.abspath(sys.argv[2])
scratch = os.path.abspath(tempfile.mkdtemp(prefix="start-faults-", dir=sys.argv[3] if len(sys.argv) > 3 else None))
archive = os.path.join(packaged, "Shared", "Audiences", "Production", "Levels.zip")
env = dict(os.environ, SDL_AUDIODRIVER="dummy", SDL_VIDEODRIVER="offscreen")
# "$0" is the first word after the script; the command follows.
ISOLATED = ["unshare", "--mount", "--map-root-user", "--", "/bin/sh", "-c"]
probe = subprocess.run(ISOLATED + ['mount -t tmpfs -o size=16k tmpfs "$0"', scratch], capture_output=True, text=True)
if probe.returncode != 0:
    print("SKIP: this machine cannot make a private mount (unshare --mount --map-root-user): %s" % probe.stderr.strip())
    sys.exit(SKIP)


def damaged_archive(name, level, old, new):
    """A copy of the packaged archive with one level changed."""
    path = os.path.join(scratch, name)
    with zipfile.ZipFile(archive) as source, zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as target:
        for entry in source.infolist():
            data = source.read(entry.filename)
            if entry.filename == "Level%d.xml" % level:
                assert re.search(old, data), old
                data = re.sub(old, new, data, count=1)
            target.writestr(entry.filename, data)
    return path


def file_with(name, data):
    path = os.path.join(scratch, name)
    with open(path, "wb") as f:
        f.write(data)
    return path


with open(archive, "rb") as f:
    whole = f.read()
storage = os.path.join(scratch, "storage")
# (what, shell step before the game, its word, expected status, the line's level, what it must say)
CASES = [
    ("a full disk", 'mount -t tmpfs -o size=64k tmpfs "$0" && { head -c 1M /dev/zero > "$0/filler" 2>/dev/null; true; }',
     storage, 1, "error", ["zestrel: the disk is full", storage, "free some space"]),
    ("a disk too small for the levels", 'mount -t tmpfs -o size=40k tmpfs "$0"', storage, 1, "error",
     ["zestrel: the disk is full", "free some space"]),
    ("an archive that is no ZIP", 'mount --bind "$0" "%s"' % archive, file_with("notes.zip", b"not a zip archive\n"), 1,
     "error", ["zestrel: the game's levels archive " + archive + " is damaged", "reinstall the game"]),
    ("a cut-short archive", 'mount --bind "$0" "%s"' % archive, file_with("cut.zip", whole[:len(whole) // 2]), 1, "error",
     ["zestrel: the game's levels archive " + archive + " is damaged", "reinstall the game"]),
    ("a level the game cannot play", 'mount --bind "$0" "%s"' % archive,
     damaged_archive("wide.zip", 57, rb"<width>\d+</width>", b"<width>99</width>"), 0, "warning",
     ["zestrel: level 57 of the game's levels archive " + archive + " is damaged", "<width>", "reinstall the game"]),
    ("a level cut short", 'mount --bind "$0" "%s"' % archive,
     damaged_archive("cut-level.zip", 12, rb"</Level>\s*$", b""), 0, "warning",
     ["zestrel: level 12 of the game's levels archive " + archive + " is damaged", "reinstall the game"]),
]

failed = 0
for what, step, word, status, level, says in CASES:
    os.makedirs(storage, exist_ok=True)
    for name in os.listdir(storage):
        subprocess.run(["rm", "-rf", os.path.join(storage, name)], check=True)
    command = ISOLATED + [step + ' && exec "$@"', word, "env", "ZESTREL_STORAGE_DIR=" + storage, binary, "--headless",
                          "--frames", "120"]
    try:
        result = subprocess.run(command, env=env, capture_output=True, text=True, timeout=300)
    except subprocess.TimeoutExpired:
        failed += 1
        print("FAIL %s: still running after 300 s" % what)
        continue
    lines = [l for l in result.stderr.splitlines() if l.strip()]
    # The records the game keeps may warn on a full disk too; the one line that says why
    # the game stops is the error.
    told = [l for l in lines if l.startswith("[%s] zestrel: " % level)]
    errors = [l for l in lines if l.startswith("[error]")]
    problem = None
    if result.returncode != status:
        problem = "exit status %d, not %d: %r" % (result.returncode, status, lines)
    elif len(told) != 1 or (level == "error" and len(errors) != 1) or (level == "warning" and errors):
        problem = "not one %s line that tells it: %r" % (level, lines)
    elif any(part not in told[0] for part in says):
        problem = "the line does not say %r: %r" % (says, told[0])
    if problem:
        failed += 1
        print("FAIL %s: %s" % (what, problem))
    else:
        print("ok   %s -> %s" % (what, told[0]))
print("%d passed, %d failed" % (len(CASES) - failed, failed))
sys.exit(1 if failed else 0)
