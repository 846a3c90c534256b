#!/usr/bin/env python3
"""Runs the shipped program as a player would, several times, and checks each run ended well.

A run passes when it exits 0, printed no sanitizer, crash or uncaught-error report, and (for
entries that draw) left a final screenshot that is not blank. The exit crash this guards
against came only in some runs, hence the repeats.
"""
import argparse
import os
import re
import signal
import subprocess
import sys
import time

from PIL import Image

CRASH = re.compile(r"AddressSanitizer|LeakSanitizer|UndefinedBehaviorSanitizer|runtime error:|"
                   r"Segmentation fault|Aborted|terminate called|Uncaught error|core dumped")

MISSING_FILE = re.compile(r"cannot read \S+")

# Audio set-ups: SDL's silent driver, and a sound system whose device cannot be opened
# (what a laptop without a sound card or with its sound server stopped gives).
AUDIO = {
    "dummy": {"SDL_AUDIODRIVER": "dummy"},
    "none": {"SDL_AUDIODRIVER": "alsa", "AUDIODEV": "zestrel-no-such-device"},
}


def blank(path):
    """True when the picture is one flat colour (nothing was drawn)."""
    with Image.open(path) as picture:
        extrema = picture.convert("RGB").getextrema()
    return all(high - low < 8 for low, high in extrema)


def run_once(binary, args, env, screenshot, timeout, stop_after):
    if screenshot and os.path.exists(screenshot):
        os.remove(screenshot)
    started = time.monotonic()
    process = subprocess.Popen([binary] + args, env=env, stdout=subprocess.PIPE,
                               stderr=subprocess.STDOUT, text=True, errors="replace")
    if stop_after:
        time.sleep(stop_after[1])
        process.send_signal(stop_after[0])
    try:
        output, _ = process.communicate(timeout=timeout)
    except subprocess.TimeoutExpired:
        process.kill()
        output, _ = process.communicate()
        return "did not end within %d s" % timeout, output
    seconds = time.monotonic() - started
    found = CRASH.search(output)
    if process.returncode != 0:
        return "exit status %d after %.1f s" % (process.returncode, seconds), output
    if found:
        return "printed \"%s\"" % found.group(0), output
    # A file the start path asks for and the package lacks shows as a bare screen.
    unread = MISSING_FILE.search(output)
    if unread:
        return "could not read a packaged file: %s" % unread.group(0), output
    if screenshot:
        if not os.path.exists(screenshot):
            return "left no screenshot", output
        if blank(screenshot):
            return "left a blank screenshot", output
    return None, output


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--binary", required=True)
    parser.add_argument("--audio", choices=sorted(AUDIO), required=True)
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--screenshot", help="the final screenshot the arguments ask for")
    parser.add_argument("--expect-output", help="a pattern the output must hold")
    parser.add_argument("--signal", choices=["INT", "TERM"], help="stop the run with this signal")
    parser.add_argument("--signal-after", type=float, default=2.0)
    parser.add_argument("--timeout", type=int, default=240)
    parser.add_argument("args", nargs=argparse.REMAINDER)
    options = parser.parse_args()
    args = options.args[1:] if options.args[:1] == ["--"] else options.args

    env = dict(os.environ)
    env.pop("SDL_AUDIODRIVER", None)
    env.pop("AUDIODEV", None)
    env.update(AUDIO[options.audio])
    env.setdefault("SDL_VIDEODRIVER", "offscreen")
    stop_after = (getattr(signal, "SIG" + options.signal), options.signal_after) if options.signal else None

    failures = 0
    for run in range(1, options.runs + 1):
        problem, output = run_once(options.binary, args, env, options.screenshot, options.timeout, stop_after)
        if not problem and options.expect_output and not re.search(options.expect_output, output):
            problem = "output lacks /%s/" % options.expect_output
        if problem:
            failures += 1
            print("run %d: %s\n--- output (last 40 lines) ---" % (run, problem))
            print("\n".join(output.splitlines()[-40:]))
        else:
            print("run %d: ok" % run)
    print("%d passed, %d failed" % (options.runs - failures, failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
