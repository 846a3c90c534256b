"""Levels: one XML source per level, checked and zipped (deflate) into the levels archives."""
import io
import os
import re
import xml.etree.ElementTree as ET
import zipfile

from .common import PipelineError, log, write_if_changed
from .figures import FIGURES, LEVELS_FOLDER, file_sha1, read_figures  # noqa: F401 (read_figures: callers read through here)

LEVEL_NAME_RE = re.compile(r"^Level([1-9][0-9]*)\.xml$")
MAX_SIZE = 8
GOAL_KINDS = ("CollectResources", "CollectPatterns", "CollectGingers", "ExtinguishFires")
REQUIRED = ("width", "height", "moves", "maxLevelScore", "threeStarsScore", "twoStarsScore",
            "oneStarScore", "startLevelData", "Goal", "Boosters")
# Level-file ids of the shipped item table; used when assets/data/ItemsType.xml is not there yet.
DEFAULT_IDS = {1, 2, 3, 4, 5, 6, 11, 12, 13, 14, 15, 16, 17, 20, 21, 22, 24, 25, 26, 27, 30, 31, 32,
               40, 50, 51, 52, 53, 54, 55, 60, 70}

PRODUCTION = ["Shared/Audiences/Production/Levels.zip", "Web/Shared/Audiences/Production/Def/Levels.zip"]
LOCAL = ["Shared/Audiences/Local/Levels.zip"]
# The bonus location's levels have their own numbering, so they ship in an archive of their own.
BONUS = ["Shared/Audiences/Production/BonusLevels.zip", "Web/Shared/Audiences/Production/Def/BonusLevels.zip",
         "Shared/Audiences/Local/BonusLevels.zip"]
BONUS_FOLDER = "bonus"
# The fixtures' own item table, kept apart from the shipped one.
TEST_TABLE = "ItemsType.xml"


def known_ids(src, path=None):
    path = path or os.path.join(src, "data", "ItemsType.xml")
    if not os.path.exists(path):
        return DEFAULT_IDS
    try:
        root = ET.parse(path).getroot()
    except ET.ParseError as e:
        raise PipelineError(f"{path}: not well-formed XML: {e}") from e
    ids = set()
    for child in root:
        try:
            value = int((child.text or "").strip())
        except ValueError:
            continue
        if value:
            ids.add(value)
    return ids


def _int(root, name, path):
    el = root.find(name)
    try:
        return int((el.text or "").strip())
    except (AttributeError, ValueError):
        raise PipelineError(f"{path}: <{name}> must hold a whole number") from None


def _grid(text):
    return [int(n) for n in re.findall(r"[0-9]+", text or "")]


def check_level(path, ids):
    """Raises with a readable message when a level source breaks the level format."""
    try:
        root = ET.parse(path).getroot()
    except ET.ParseError as e:
        raise PipelineError(f"{path}: not well-formed XML: {e}") from e
    if root.tag != "Level":
        raise PipelineError(f"{path}: root element must be <Level>")
    for name in REQUIRED:
        if root.find(name) is None:
            raise PipelineError(f"{path}: <{name}> is missing")
    w, h = _int(root, "width", path), _int(root, "height", path)
    if not (1 <= w <= MAX_SIZE and 1 <= h <= MAX_SIZE):
        raise PipelineError(f"{path}: board {w}x{h} is outside 1..{MAX_SIZE}")
    if _int(root, "moves", path) < 1:
        raise PipelineError(f"{path}: <moves> must be at least 1")
    one, two, three, top = (_int(root, n, path) for n in
                            ("oneStarScore", "twoStarsScore", "threeStarsScore", "maxLevelScore"))
    if not (0 < one <= two <= three <= top):
        raise PipelineError(f"{path}: scores must rise: one {one} <= two {two} <= three {three} <= max {top}")
    cells = _grid(root.find("startLevelData").text)
    if len(cells) != w * h:
        raise PipelineError(f"{path}: <startLevelData> holds {len(cells)} numbers, the board has {w * h} cells")
    unknown = sorted({c for c in cells if c and c not in ids})
    if unknown:
        raise PipelineError(f"{path}: <startLevelData> uses ids the item table lacks: {unknown}")
    for name in ("spawnCells", "grass"):
        el = root.find(name)
        if el is not None and len(_grid(el.text)) not in (0, w * h):
            raise PipelineError(f"{path}: <{name}> holds {len(_grid(el.text))} numbers, the board has {w * h} cells")
    goals = [k for k in GOAL_KINDS if root.find("Goal/" + k) is not None]
    if len(goals) != 1:
        raise PipelineError(f"{path}: <Goal> must hold exactly one of {', '.join(GOAL_KINDS)}, found {len(goals)}")
    weights = [root.find(c + "Berry_Probability") for c in ("red", "white", "green", "blue", "orange", "violet")]
    if all(el is None or float((el.text or "0").strip() or 0) == 0 for el in weights):
        raise PipelineError(f"{path}: every berry weight is 0, so no berry could ever be drawn")
    for entry in root.findall("WallProperties/*"):
        if not 1 <= int(entry.get("layers", "0")) <= 3:
            raise PipelineError(f"{path}: a wall entry needs layers 1..3")
    for entry in root.findall("FireProperties/*"):
        if not 1 <= int(entry.get("layers", "0")) <= 3 or int(entry.get("counter", "0")) < 1:
            raise PipelineError(f"{path}: a fire entry needs layers 1..3 and a counter of at least 1")
    for entry in root.findall("FoxProperties/*"):
        if int(entry.get("direction", "0")) == 0:
            raise PipelineError(f"{path}: a fox entry needs a direction (negative left, positive right)")


def check_phone_patterns(path):
    """The phone's pattern picture has no cross and shows G and T only in any colour."""
    root = ET.parse(path).getroot()
    for number, pattern in enumerate(root.findall("Goal/CollectPatterns/Pattern"), 1):
        kind, colour = pattern.get("type", ""), pattern.get("color", "")
        kinds = {kind}
        if kind == "random":
            kinds = {el.tag for el in pattern.findall("TypeProbability/*") if float(el.get("value", "0") or 0) > 0}
        if "cross" in kinds:
            raise PipelineError(f"{path}: pattern {number} may be a cross, which the phone cannot show")
        if kinds & {"g", "t"} and colour != "any":
            raise PipelineError(f"{path}: pattern {number} may be a G or T of colour {colour}; the phone shows them only in any colour")


def collect(folder, ids, packaged=True):
    """Level number -> source path of one folder, each level checked."""
    levels = {}
    if not os.path.isdir(folder):
        return levels
    for name in sorted(os.listdir(folder)):
        path = os.path.join(folder, name)
        if os.path.isdir(path) or name.endswith((".md", ".jsonl")) or name.startswith(".") or name == TEST_TABLE:
            continue
        m = LEVEL_NAME_RE.match(name)
        if not m:
            raise PipelineError(f"{path}: level sources are named Level<n>.xml")
        check_level(path, ids)
        if packaged:
            check_phone_patterns(path)
        levels[int(m.group(1))] = path
    return levels


# The level bot's recorded figures (tools/levelbot --update-figures) and what they must show.
MIN_BOT_WIN_RATE = 0.30
# Past the first chapter, a level random play always wins with every star is too easy.
EASY_ALLOWED_UP_TO = 15


def gate_levels(levels, root, figures, section=""):
    """Refuses a level whose current figures break the bar; missing or stale figures only
    warn, so a level being authored still builds. levels: number -> path."""
    for number, path in sorted(levels.items()):
        key = f"{section}/{os.path.basename(path)}" if section else os.path.basename(path)
        line = figures.get(LEVELS_FOLDER + key)
        if line is None:
            log(f"warning: {path}: no level bot figures (run tools/levelbot --update-figures)")
            continue
        if file_sha1(path) != line.get("sha1"):
            log(f"warning: {path}: level bot figures are stale (run tools/levelbot --update-figures)")
            continue
        rate = line.get("win_rate", 0)
        if rate < MIN_BOT_WIN_RATE:
            raise PipelineError(f"{path}: the level bot wins {rate:.0%} of {line.get('games')} games; "
                                f"a level needs at least {MIN_BOT_WIN_RATE:.0%}")
        random = line.get("random") or {}
        if (section or number > EASY_ALLOWED_UP_TO) and random.get("win_rate") == 1 and random.get("three_star_rate") == 1:
            raise PipelineError(f"{path}: random play wins all {random.get('games')} games with three stars; "
                                "the level is too easy past the first chapter")


def zip_levels(levels):
    """A deterministic deflated archive of Level<n>.xml entries in level order."""
    buf = io.BytesIO()
    with zipfile.ZipFile(buf, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as z:
        for number in sorted(levels):
            info = zipfile.ZipInfo(f"Level{number}.xml", date_time=(2020, 1, 1, 0, 0, 0))
            info.compress_type = zipfile.ZIP_DEFLATED
            info.external_attr = 0o644 << 16
            with open(levels[number], "rb") as f:
                z.writestr(info, f.read())
    return buf.getvalue()


def build_levels(src, out, test_out):
    ids = known_ids(src)
    root = os.path.join(src, "levels")
    production = collect(root, ids)
    if not production:
        raise PipelineError(f"{root}: no level sources")
    local = dict(production)
    local.update(collect(os.path.join(root, "local"), ids))
    fixtures_root = os.path.join(root, "fixtures")
    test_table = os.path.join(fixtures_root, TEST_TABLE)
    has_test_table = os.path.exists(test_table)
    fixtures = collect(fixtures_root, ids | known_ids(src, test_table) if has_test_table else ids, packaged=False)
    figures = read_figures(os.path.join(root, FIGURES))
    gate_levels(production, root, figures)
    for target in PRODUCTION:
        write_if_changed(os.path.join(out, target), zip_levels(production))
    for target in LOCAL:
        write_if_changed(os.path.join(out, target), zip_levels(local))
    bonus = collect(os.path.join(root, BONUS_FOLDER), ids)
    gate_levels(bonus, root, figures, BONUS_FOLDER)
    for target in BONUS:
        write_if_changed(os.path.join(out, target), zip_levels(bonus))
    if test_out:
        write_if_changed(os.path.join(test_out, "FixtureLevels.zip"), zip_levels(fixtures))
        if has_test_table:
            with open(test_table, "rb") as f:
                write_if_changed(os.path.join(test_out, TEST_TABLE), f.read())
    log(f"levels: {len(production)} packaged, {len(local)} local, {len(bonus)} bonus, {len(fixtures)} fixtures")
