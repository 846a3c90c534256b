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
def slipped_level(name, old, new, count=1):
    assert re.search(old, good_level), old
    path = os.path.join(scratch, name)
    with open(path, "w") as f:
        f.write(re.sub(old, new, good_level, count=count))
    return path
def first_cell(name, value, extra=""):
    """The level with its top left cell set to value and extra elements added."""
    path = slipped_level(name, r"(<startLevelData>\s*)[0-9]+", r"\g<1>" + value)
    with open(path) as f:
        text = f.read()
    with open(path, "w") as f:
        f.write(text.replace("</Level>", extra + "</Level>"))
    return path
level_slips = [
    (slipped_level("no-moves.xml", r"<moves>[0-9]+</moves>", "<moves>0</moves>"), "<moves>"),
    (slipped_level("negative-moves.xml", r"<moves>[0-9]+</moves>", "<moves>-3</moves>"), "<moves>"),
    (slipped_level("stars.xml", r"<twoStarsScore>[0-9]+</twoStarsScore>", "<twoStarsScore>1</twoStarsScore>"),
     "<twoStarsScore>"),
    (slipped_level("short-grid.xml", r"(<startLevelData>\s*[0-9]+)[ ,\n]+[0-9]+", r"\1"), "<startLevelData>"),
    # Numbers that size what the game makes are bounded by what it can show.
    (slipped_level("million-moves.xml", r"<moves>[0-9]+</moves>", "<moves>1000000</moves>"), "<moves>"),
    (slipped_level("ten-thousand-moves.xml", r"<moves>[0-9]+</moves>", "<moves>10000</moves>"), "<moves>"),
    # What the level reader or the start of play refuses is told before the game starts.
    (first_cell("unknown-cell.xml", "99"), "unknown type: 99"),
    (slipped_level("no-goal.xml", r"<Goal>[\s\S]*</Goal>", ""), "goals count must be one and only one: 0"),
    (slipped_level("no-berries.xml", r"(Berry_Probability>)[0-9.]+<", r"\g<1>0<", count=0), "Wrong items probabilities"),
    (slipped_level("negative-weight.xml", r"<redBerry_Probability>[0-9.]+<", "<redBerry_Probability>-1<"),
     "<redBerry_Probability>"),
    (first_cell("wall-layers.xml", "24", '<WallProperties><Wall x="0" y="0" layers="7"/></WallProperties>'),
     "WallProperties::Init - Wrong layers count: 7"),
    (first_cell("bare-fire.xml", "70", '<FireProperties><Fire x="0" y="0"/></FireProperties>'),
     "FireProperties::Init - Wrong layer count: 0"),
    (first_cell("fire-without-entry.xml", "70"), "fire properties don't exist: 0, 0"),
    (first_cell("bare-fox.xml", "27", '<FoxProperties><Fox x="0" y="0" counter="2"/></FoxProperties>'),
     "Wrong fox direction"),
    (first_cell("fox-without-entry.xml", "27"), "Fox not exist on (0,0)"),
    (first_cell("bare-mole.xml", "26", '<MoleProperties><Mole x="0" y="0"/></MoleProperties>'),
     "MoleProperties::Init - Wrong counter count: 0"),
    (first_cell("mole-without-entry.xml", "26"), "Mole not exist on (0,0)"),
    (first_cell("far-ginger.xml", "1", '<GingersProperties><Ginger x="99" y="-99"/></GingersProperties>'),
     "(99, -99)"),
    (first_cell("ginger-off-berry.xml", "24", '<GingersProperties><Ginger x="0" y="0"/></GingersProperties>'),
     "(0, 0)"),
]
# The largest bound still plays.
accepted_levels = [slipped_level("most-moves.xml", r"<moves>[0-9]+</moves>", "<moves>9999</moves>")]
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
# Each names the file and what is wrong with it.
CASES += [(["--level", path], (os.path.basename(path), element)) for path, element in level_slips]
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
    elif any(name not in lines[0] for name in ((names,) if isinstance(names, str) else names)):
        problem = "the line does not name %r: %r" % (names, lines[0])
    elif result.stdout.strip():
        problem = "printed to the output stream: %r" % result.stdout[:200]
    if problem:
        failed += 1
        print("FAIL %s: %s" % (" ".join(args), problem))
    else:
        print("ok   %s -> %s" % (" ".join(args), lines[0]))
for path in accepted_levels:
    result = subprocess.run([binary, "--level", path, "--headless", "--frames", "2"], env=env, capture_output=True,
                            text=True, timeout=120)
    if result.returncode != 0:
        failed += 1
        print("FAIL --level %s was refused: %d %r" % (path, result.returncode, result.stderr[-300:]))
    else:
        print("ok   --level %s plays" % path)
print("%d passed, %d failed" % (len(CASES) + len(accepted_levels) - failed, failed))
sys.exit(1 if failed else 0)
