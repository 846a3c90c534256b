#!/usr/bin/env python3
"""The rules key of the level bot's figures: one hash of the files that decide how a game of a
level goes, so figures recorded under other rules count as stale.

usage: levelbot_rules.py [--header OUT.h]   prints the key, or writes it as a C++ header
(rewritten only when the key changed, so an unchanged key rebuilds nothing)."""
import glob
import hashlib
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# The board, matching, obstacles, animals, boosters, refill and the random source, what plays
# them (the level screen's flow and the bot itself), and the data they read. Looks draw from a
# random source of their own, so a change of look moves no board; the field's effects are in
# all the same, since their timing paces a turn, and so are the booster buttons, whose idle
# shake holds the board's touches. The rest of the HUD, lessons and popups are not, or a
# change of look would stale every level.
RULES = [
    "src/Common/Items/**", "src/Common/LevelData/**", "src/Common/Goals/**",
    "src/Common/DataStructures/**", "src/Common/Utils/RandomSource.*",
    "src/Common/Utils/VectorUtils.h", "src/Common/Utils/MathFunctions.h",
    "src/GamePlay/LevelField/**", "src/GamePlay/Items/**", "src/GamePlay/Boosters/**",
    "src/GamePlay/SoundDelayer/**", "src/GamePlay/LevelEnterHandler/**",
    "src/GamePlay/LevelExitHandler/**", "src/GamePlay/GamePlay.*", "src/GamePlay/CoreGamePlayActions.*",
    "src/GamePlay/VisibleItemsPool.*", "src/GamePlay/ItemsShowingFXHandler.*",
    "src/GamePlay/LevelInputValidityTest.*", "src/GamePlay/HUD/Boosters/**",
    "tools/levelplay/**",
    "assets/data/GameConstants.xml", "assets/data/ItemsType.xml",
]


def rules_files(root=ROOT):
    """The rules files under root, relative and in a fixed order."""
    files = set()
    for pattern in RULES:
        for path in glob.glob(os.path.join(root, pattern), recursive=True):
            if os.path.isfile(path):
                files.add(os.path.relpath(path, root).replace(os.sep, "/"))
    return sorted(files)


def rules_hash(root=ROOT):
    """SHA-1 over the rules files' paths and bytes: renaming, adding or removing one changes it."""
    digest = hashlib.sha1()
    for rel in rules_files(root):
        with open(os.path.join(root, rel), "rb") as f:
            content = f.read()
        digest.update(rel.encode() + b"\0" + str(len(content)).encode() + b"\0" + content)
    return digest.hexdigest()


def header(key):
    return ("// Written by tools/levelbot_rules.py: the hash of the files that decide a game.\n"
            "#pragma once\n"
            f"#define ZESTREL_RULES_HASH \"{key}\"\n")


def main(args):
    if args[:1] == ["--header"] and len(args) == 2:
        text = header(rules_hash())
        out = args[1]
        if not os.path.exists(out) or open(out, encoding="utf-8").read() != text:
            os.makedirs(os.path.dirname(os.path.abspath(out)), exist_ok=True)
            with open(out, "w", encoding="utf-8") as f:
                f.write(text)
        return 0
    if args:
        print(__doc__, file=sys.stderr)
        return 2
    print(rules_hash())
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
