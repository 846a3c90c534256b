#!/usr/bin/env python3
"""A seeded headless run deals the same board every time, and another seed another board,
so a touch script or a bug report replays exactly."""
import hashlib
import os
import subprocess
import sys
import tempfile

binary, level = sys.argv[1], sys.argv[2]
env = dict(os.environ, SDL_AUDIODRIVER="dummy", SDL_VIDEODRIVER="offscreen")
scratch = tempfile.mkdtemp(prefix="seed-")


def board(seed, run):
    shot = os.path.join(scratch, "seed-%d-%d.png" % (seed, run))
    subprocess.run([binary, "--level", level, "--headless", "--seed", str(seed), "--frames", "150",
                    "--screenshot", shot], env=env, check=True, capture_output=True, timeout=240)
    with open(shot, "rb") as f:
        return hashlib.sha1(f.read()).hexdigest()


first, again, other = board(5, 1), board(5, 2), board(6, 1)
failed = 0
if first != again:
    print("seed 5 dealt two different boards")
    failed += 1
if first == other:
    print("seeds 5 and 6 dealt the same board")
    failed += 1
print("%d passed, %d failed" % (2 - failed, failed))
sys.exit(1 if failed else 0)
