"""The level bot's recorded figures: assets/levels/figures.jsonl (one line per level) and the
designer's table assets/levels/REPORT.md made from it."""
import glob
import json
import os
import re
import subprocess
import xml.etree.ElementTree as ET

from pipeline.figures import file_sha1, read_figures  # noqa: F401 (one reader for the bot and the pipeline)

LEVEL_NAME_RE = re.compile(r"(?:^|/)Level([1-9][0-9]*)\.xml$")
CHAPTER_SIZE = 15
BARS = "▁▂▃▄▅▆▇█"


def level_key(rel_path):
    """(section, number) of a level file path relative to the repository: section is "" for
    the map's levels and "bonus" for the bonus location's."""
    rel_path = rel_path.replace(os.sep, "/")
    m = LEVEL_NAME_RE.search(rel_path)
    number = int(m.group(1)) if m else 0
    return ("bonus" if "/bonus/" in rel_path else "", number)


def all_levels(root):
    """Every level source of the map and the bonus location, relative to root, in order."""
    paths = glob.glob(os.path.join(root, "assets", "levels", "Level*.xml"))
    paths += glob.glob(os.path.join(root, "assets", "levels", "bonus", "Level*.xml"))
    return sorted((os.path.relpath(p, root) for p in paths), key=level_key)


def write_figures(path, figures):
    lines = sorted(figures.values(), key=lambda line: level_key(line["file"]))
    with open(path, "w", encoding="utf-8") as f:
        for line in lines:
            f.write(json.dumps(line, sort_keys=True) + "\n")


def merge_random(greedy, random_line):
    """The greedy line with the random strategy's win rate and all-stars share added."""
    merged = dict(greedy)
    games = random_line["games"]
    merged["random"] = {
        "games": games,
        "win_rate": random_line["win_rate"],
        "three_star_rate": round(random_line["stars"][3] / games, 3) if games else 0.0,
    }
    return merged


def bot_rules(bot):
    """The rules key a bot program stamps on its figures, or None when it gives none."""
    done = subprocess.run([bot, "--rules"], stdout=subprocess.PIPE, text=True, check=False)
    return done.stdout.strip() if done.returncode == 0 and done.stdout.strip() else None


def stale(figures, root, rel_path, rules):
    """Whether a level's figures are missing or were recorded for another level file or under
    other rules (rules: the key of the bot that would play it, `levelbot --rules`)."""
    line = figures.get(rel_path)
    return line is None or line.get("sha1") != file_sha1(os.path.join(root, rel_path)) or line.get("rules") != rules


def file_current(figures, root, rel_path):
    """Whether a level's figures were recorded for this level file, whatever the rules."""
    line = figures.get(rel_path)
    return line is not None and line.get("sha1") == file_sha1(os.path.join(root, rel_path))


def lacks_first_games(figures, rel_path):
    """Whether a level's figures line exists but lists no first games, so a replay has nothing
    to compare with and a rules change could move the level unnoticed."""
    line = figures.get(rel_path)
    return line is not None and not line.get("first_games")


# What a game took in time varies from run to run and machine to machine; it is no figure.
_TIMING = ("seconds_per_game",)


def keep_reproduced(recorded, played):
    """The played line, but with the recorded timing when every figure came out as recorded,
    so a replay that reproduces leaves its line as it was (first games added)."""
    if recorded is None:
        return played
    def figures(line):
        return {k: v for k, v in line.items() if k not in _TIMING and k != "first_games"}
    if figures(recorded) != figures(played):
        return played
    kept = dict(played)
    for name in _TIMING:
        if name in recorded:
            kept[name] = recorded[name]
    return kept


def moved_games(recorded, played):
    """The games of a new run that differ from the recorded first games of the same seed, as
    texts (`first_games`); None when the recorded figures do not list their games."""
    if recorded.get("seed") != played.get("seed") or recorded.get("strategy") != played.get("strategy"):
        return [f"recorded with seed {recorded.get('seed')} ({recorded.get('strategy')}), played with seed "
                f"{played.get('seed')} ({played.get('strategy')})"]
    before = recorded.get("first_games")
    if before is None:
        return None
    moved = []
    for i, (old, new) in enumerate(zip(before, played.get("first_games", []))):
        if old != new:
            moved.append(f"game {i} (seed {played['seed'] + i}): "
                         f"{'won' if old['won'] else 'lost'} {old['score']} in {old['moves_made']} moves -> "
                         f"{'won' if new['won'] else 'lost'} {new['score']} in {new['moves_made']} moves")
    return moved


def _level_facts(path):
    """Board, goal, moves and star scores of a level file, as the table shows them."""
    root = ET.parse(path).getroot()

    def text(name):
        el = root.find(name)
        return el.text.strip() if el is not None and el.text else "?"

    goal = root.find("Goal")
    kind = goal[0] if goal is not None and len(goal) else None
    if kind is None:
        goal_text = "?"
    elif kind.tag == "CollectResources":
        goal_text = ", ".join(f"{el.get('count')} {el.tag}" for el in kind)
    elif kind.tag == "CollectPatterns":
        goal_text = f"{len(kind)} patterns"
    elif kind.tag == "CollectGingers":
        count = kind.find("count")
        goal_text = f"{count.get('value') if count is not None else '?'} gingers"
    else:
        goal_text = kind.tag
    return {
        "board": f"{text('width')}×{text('height')}",
        "goal": goal_text,
        "moves": text("moves"),
        "stars": f"{text('oneStarScore')} / {text('twoStarsScore')} / {text('threeStarsScore')}",
    }


def _percent(rate):
    return "–" if rate is None else f"{round(rate * 100)} %"


def _curve(rates):
    """Difficulty (1 − greedy win rate) as bars, one per level in order."""
    return "".join(BARS[min(len(BARS) - 1, int((1 - rate) * len(BARS)))] for rate in rates)


def _row(root, line, chapter):
    facts = _level_facts(os.path.join(root, line["file"]))
    moves = line.get("moves_left")
    moves_text = "–" if not moves else f"{moves['mean']:.1f} ({moves['min']}–{moves['max']})"
    stars = "/".join(str(n) for n in line["stars"])
    random = line.get("random", {})
    problems = f" ⚠ {len(line['problems'])}" if line.get("problems") else ""
    return (f"| {line['level']} | {chapter} | {facts['board']} | {facts['goal']} | {facts['moves']} "
            f"| {_percent(line['win_rate'])}{problems} | {moves_text} | {stars} "
            f"| {_percent(random.get('win_rate'))} | {facts['stars']} |")


HEADER = ("| level | chapter | board | goal | moves | win rate | moves left on wins | stars 0/1/2/3 "
          "| random win rate | star scores 1/2/3 |\n|---|---|---|---|---|---|---|---|---|---|")


def report(root, figures):
    """The REPORT.md text for every figures line (root: the repository)."""
    lines = sorted(figures.values(), key=lambda line: level_key(line["file"]))
    main = [line for line in lines if level_key(line["file"])[0] == ""]
    bonus = [line for line in lines if level_key(line["file"])[0] == "bonus"]
    out = ["# Level figures", "",
           "Generated by `tools/levelbot --update-figures` from assets/levels/figures.jsonl; do not edit.",
           "Win rate and moves left: the greedy bot; random win rate: uniformly drawn swaps.",
           "The curve shows each chapter's difficulty (1 − greedy win rate), one bar per level.", ""]
    chapters = {}
    for line in main:
        chapters.setdefault((line["level"] - 1) // CHAPTER_SIZE + 1, []).append(line)
    for chapter in sorted(chapters):
        chapter_lines = chapters[chapter]
        out.append(f"## Chapter {chapter}")
        out.append("")
        out.append(f"Curve: `{_curve([line['win_rate'] for line in chapter_lines])}` "
                   f"(levels {chapter_lines[0]['level']}–{chapter_lines[-1]['level']})")
        out.append("")
        out.append(HEADER)
        out.extend(_row(root, line, chapter) for line in chapter_lines)
        out.append("")
    if bonus:
        out.append("## Bonus location")
        out.append("")
        out.append(f"Curve: `{_curve([line['win_rate'] for line in bonus])}`")
        out.append("")
        out.append(HEADER)
        out.extend(_row(root, line, "bonus") for line in bonus)
        out.append("")
    return "\n".join(out)
