#!/usr/bin/env python3
"""The level check CI runs: the bot plays a few games of every level whose figures are missing
or stale and of a fixed sample, and fails when a game goes wrong, a level breaks the gate, or
the game no longer plays a level's recorded first games as they were recorded (the rules, or
something else that decides a game, moved its figures), or a level's figures list no first games.

With --part K/N it takes every Nth of those levels from the Kth, so that N runs side by side
share the work; the first also reports the lines that list no first games.

usage: levelbot_check.py --bot PROGRAM [--games N] [--jobs J] [--part K/N]"""
import argparse
import json
import os
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
sys.path.insert(0, HERE)
import levelbot_figures as figures_lib  # noqa: E402
from pipeline import levels as pipeline_levels  # noqa: E402
from pipeline.common import PipelineError  # noqa: E402

# One level per kind of element the rules know, so every rule is played on each run.
SAMPLE = ["assets/levels/Level1.xml", "assets/levels/Level10.xml", "assets/levels/Level16.xml",
          "assets/levels/Level46.xml", "assets/levels/Level61.xml", "assets/levels/Level91.xml"]

# A game that gives no answer this long has hung: only a bound on a hang, since a machine
# loaded far beyond its cores stretches a game of seconds many times over.
GAME_HANG_SECONDS = 600


def play(bot, files, strategy, games, jobs, seed=1):
    command = [bot, *[os.path.join(ROOT, f) for f in files], "--strategy", strategy, "--seed", str(seed),
               "--games", str(games), "--jobs", str(jobs), "--timeout", str(GAME_HANG_SECONDS)]
    done = subprocess.run(command, stdout=subprocess.PIPE, text=True, check=False)
    if done.returncode != 0:
        sys.exit(f"the level bot failed ({done.returncode})")
    lines = [json.loads(text) for text in done.stdout.splitlines() if text.strip()]
    return dict(zip(files, lines))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--bot", required=True)
    parser.add_argument("--games", type=int, default=3)
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--part", default="1/1")
    args = parser.parse_args()
    try:
        part, parts = (int(n) for n in args.part.split("/"))
    except ValueError:
        part = parts = 0
    if not 1 <= part <= parts:
        sys.exit(f"--part needs K/N with K from 1 to N, got {args.part!r}")
    began = time.monotonic()
    recorded = figures_lib.read_figures(os.path.join(ROOT, "assets", "levels", "figures.jsonl"))
    key = figures_lib.bot_rules(args.bot) or sys.exit("the level bot gave no rules key")
    levels = figures_lib.all_levels(ROOT)
    changed = [f for f in levels if not figures_lib.file_current(recorded, ROOT, f)]
    # Same level file, other rules: replaying the first games at their seed tells whether the
    # change moved the level.
    rules_stale = [f for f in levels if f not in changed and figures_lib.stale(recorded, ROOT, f, key)]
    files = sorted(set(changed) | set(rules_stale) | {f for f in SAMPLE if os.path.exists(os.path.join(ROOT, f))},
                   key=figures_lib.level_key)[part - 1::parts]
    played_changed = [f for f in changed if f in files]
    greedy = play(args.bot, files, "greedy", args.games, args.jobs) if files else {}
    random = play(args.bot, played_changed, "random", args.games, args.jobs) if played_changed else {}
    # Without its first games a line cannot show that a change moved its level, so the gap is
    # a failure of its own, whether or not the level is played this run.
    failures = [f"{f}: its figures list no first games to compare with (run tools/levelbot --update-figures)"
                for f in levels if f not in changed and figures_lib.lacks_first_games(recorded, f)] if part == 1 else []
    for f in files:
        line = greedy[f]
        for problem in line["problems"]:
            failures.append(f"{f}: game {problem['game']} (seed {problem['seed']}): {problem['problem']}")
        note = ""
        if f in changed:
            note = " (figures missing or stale)"
        else:
            moved = figures_lib.moved_games(recorded[f], line)
            if moved is None:
                note = " (no first games to compare)"
            elif moved:
                why = ("the rules changed" if f in rules_stale else
                       "the rules key did not change, so a file outside tools/levelbot_rules.py decides games")
                failures.append(f"{f}: the game moved its figures ({why}; run tools/levelbot --update-figures): "
                                + "; ".join(moved))
            elif f in rules_stale:
                note = " (recorded under other rules; its first games still play as recorded)"
        print(f"{f}: greedy {line['wins']}/{line['games']} won, {line['seconds_per_game']} s a game" + note)
        if f in changed:
            # A few games only hint at the rates; the recorded figures decide once updated.
            line = figures_lib.merge_random(line, random[f])
            line["file"] = f
            section, number = figures_lib.level_key(f)
            try:
                pipeline_levels.gate_levels({number: os.path.join(ROOT, f)}, ROOT,
                                            {os.path.relpath(f, "assets/levels"): line}, section)
            except PipelineError as e:
                failures.append(str(e))
    print(f"{len(files)} level(s) in {time.monotonic() - began:.0f} s"
          + (f"; {len(rules_stale)} recorded under other rules" if rules_stale else ""))
    for failure in failures:
        print("FAIL", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
