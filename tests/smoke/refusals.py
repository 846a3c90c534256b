#!/usr/bin/env python3
"""Bad options are refused at the door: one clear line on the error stream, usage status 2,
nothing started (no window, no run)."""
import os
import re
import subprocess
import sys
import tempfile

binary, fixtures = sys.argv[1], sys.argv[2]
scratch = tempfile.mkdtemp(prefix="refusals-", dir=sys.argv[3] if len(sys.argv) > 3 else None)
broken_json = os.path.join(scratch, "broken.json")
broken_level = os.path.join(scratch, "broken.xml")
with open(broken_json, "w") as f:
    f.write("{\"RESThost\": ")
with open(broken_level, "w") as f:
    f.write("<Level><width>6</width>")
# A designer's slips in an otherwise good level: each is refused at load, naming the element.
with open(os.path.join(fixtures, "..", "..", "assets", "levels", "Level1.xml")) as f:
    good_level = f.read()
def slipped_level(name, old, new):
    assert re.search(old, good_level), old
    path = os.path.join(scratch, name)
    with open(path, "w") as f:
        f.write(re.sub(old, new, good_level, count=1))
    return path
level_slips = [
    (slipped_level("no-moves.xml", r"<moves>[0-9]+</moves>", "<moves>0</moves>"), "<moves>"),
    (slipped_level("negative-moves.xml", r"<moves>[0-9]+</moves>", "<moves>-3</moves>"), "<moves>"),
    (slipped_level("stars.xml", r"<twoStarsScore>[0-9]+</twoStarsScore>", "<twoStarsScore>1</twoStarsScore>"),
     "<twoStarsScore>"),
    (slipped_level("short-grid.xml", r"(<startLevelData>\s*[0-9]+)[ ,\n]+[0-9]+", r"\1"), "<startLevelData>"),
]
unwritable = os.path.join(scratch, "no-write")
os.makedirs(unwritable)
os.chmod(unwritable, 0o500)

CASES = [
    (["--frames", "x", "--headless"], "--frames"),
    (["--headless", "--frames", "0"], "--frames"),
    (["--headless", "--size", "0x0"], "--size"),
    (["--headless", "--size", "640"], "--size"),
    (["--device", "pc"], "pc"),
    (["--level", os.path.join(scratch, "missing.xml")], "missing.xml"),
    (["--level", broken_level], "broken.xml"),
    (["--level"], "--level"),
    (["--fast-play"], "--fast-play"),
    (["--web", "--params", broken_json], "broken.json"),
    (["--web", "--params", os.path.join(scratch, "missing.json")], "missing.json"),
    (["--web", "--param", "novalue"], "novalue"),
    (["--headless", "--frames", "3", "--screenshot", "/proc/zestrel/shot.png"], "shot.png"),
    (["--headless", "--frames", "3", "--screenshot", scratch], scratch),
    (["--headless", "--frames", "3", "--stats", "/proc/zestrel/stats.json"], "stats.json"),
    (["--headless", "--frames", "3", "--touch-script", os.path.join(scratch, "none.txt")], "none.txt"),
    (["--headless", "--frames", "3", "--screenshot", "shot.png@9"], "after the last frame"),
    (["--no-such-option"], "--no-such-option"),
    (["--test-scene", "--frames", "y"], "--frames"),
    (["--list-missing-textures", "--bogus"], "--bogus"),
    (["--frames", "10"], "--frames needs --headless"),
    (["--web", "--screenshot", "shot.png"], "--screenshot needs --headless"),
    (["--seed", "7"], "--seed needs --headless"),
    (["--headless", "--seed", "x"], "--seed"),
    (["--headless", "--seed", "-1"], "--seed"),
]
CASES += [(["--level", path], element) for path, element in level_slips]
if os.geteuid() != 0:  # root writes anywhere
    CASES.append((["--headless", "--frames", "3", "--screenshot", os.path.join(unwritable, "a.png")], "a.png"))

env = dict(os.environ, SDL_AUDIODRIVER="dummy", SDL_VIDEODRIVER="offscreen")
failed = 0
for args, names in CASES:
    result = subprocess.run([binary] + args, env=env, capture_output=True, text=True, timeout=60)
    lines = [l for l in result.stderr.splitlines() if l.strip()]
    problem = None
    if result.returncode != 2:
        problem = "exit status %d, not 2" % result.returncode
    elif len(lines) != 1 or not lines[0].startswith("zestrel: "):
        problem = "error stream is not one line: %r" % lines
    elif names not in lines[0]:
        problem = "the line does not name %r: %r" % (names, lines[0])
    elif result.stdout.strip():
        problem = "printed to the output stream: %r" % result.stdout[:200]
    if problem:
        failed += 1
        print("FAIL %s: %s" % (" ".join(args), problem))
    else:
        print("ok   %s -> %s" % (" ".join(args), lines[0]))
print("%d passed, %d failed" % (len(CASES) - failed, failed))
sys.exit(1 if failed else 0)
