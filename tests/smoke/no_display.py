#!/usr/bin/env python3
"""Started for a window on a machine without a display, the program says so at once and
ends with status 1, instead of running unseen until killed."""
import os
import subprocess
import sys

binary = sys.argv[1]
env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER")}
env["SDL_AUDIODRIVER"] = "dummy"
failed = 0
for args in ([], ["--web"], ["--level", os.path.join(os.path.dirname(__file__), "..", "..", "assets", "levels", "Level1.xml")]):
    try:
        result = subprocess.run([binary] + args, env=env, capture_output=True, text=True, timeout=30)
    except subprocess.TimeoutExpired:
        print("%s: still running after 30 s" % (args or "mobile"))
        failed += 1
        continue
    lines = [l for l in result.stderr.splitlines() if l.strip()]
    if result.returncode != 1:
        problem = "exit status %d, not 1" % result.returncode
    elif not any("no display" in l for l in lines):
        problem = "no line says there is no display: %r" % lines
    else:
        problem = None
    print("%s: %s" % (" ".join(args) or "mobile", problem or "ok"))
    failed += bool(problem)
print("%d passed, %d failed" % (3 - failed, failed))
sys.exit(1 if failed else 0)
