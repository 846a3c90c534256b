#!/usr/bin/env python3
"""Two copies of the game on one device's records: the second says that the game is already
running and ends at once with status 1, without touching a record; the first plays on and ends
well, and once it has ended a copy starts as usual. Waits are hang bounds only."""
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

binary = sys.argv[1]
storage = tempfile.mkdtemp(prefix="zestrel-second-copy-")
records = os.path.join(storage, "records")
env = dict(os.environ, ZESTREL_STORAGE_DIR=storage, SDL_AUDIODRIVER="dummy", SDL_VIDEODRIVER="offscreen")


def fail(why, output=""):
    print(output[-3000:])
    print("0 passed, 1 failed: " + why)
    sys.exit(1)


def snapshot():
    found = {}
    for name in sorted(os.listdir(records)):
        if name.endswith(".json") or name.endswith(".json.prev"):
            with open(os.path.join(records, name), "rb") as record:
                found[name] = record.read()
    return found


def run(frames):
    return subprocess.run([binary, "--headless", "--frames", str(frames)], env=env, capture_output=True, text=True,
                          errors="replace", timeout=240)


try:
    # A first run leaves the records of a guest who has started once.
    first_run = run(60)
    if first_run.returncode != 0:
        fail("a first start ended with status %d" % first_run.returncode, first_run.stdout + first_run.stderr)
    first = subprocess.Popen([binary, "--headless", "--frames", "100000000"], env=env, stdout=subprocess.PIPE,
                             stderr=subprocess.STDOUT, text=True, errors="replace")
    lock = os.path.join(records, ".lock")
    deadline = time.monotonic() + 120
    while time.monotonic() < deadline and first.poll() is None:
        try:
            with open(lock) as held:
                if held.read().strip() == str(first.pid):
                    break
        except FileNotFoundError:
            pass
        time.sleep(0.1)
    else:
        first.kill()
        fail("the first copy never held its records", first.communicate()[0])
    before = snapshot()
    second = run(60)
    if second.returncode != 1 or "already running" not in second.stderr or str(first.pid) not in second.stderr:
        first.kill()
        fail("the second copy ended with status %d" % second.returncode, second.stdout + second.stderr)
    if first.poll() is not None:
        fail("the first copy ended when the second started", first.communicate()[0])
    for name, text in snapshot().items():
        try:
            json.loads(text)
        except ValueError:
            first.kill()
            fail("%s is not whole: %r" % (name, text[:200]))
    missing = set(before) - set(snapshot())
    if missing:
        first.kill()
        fail("records gone: %s" % ", ".join(sorted(missing)))
    first.send_signal(signal.SIGINT)
    try:
        output = first.communicate(timeout=120)[0]
    except subprocess.TimeoutExpired:
        first.kill()
        fail("the first copy did not end on Ctrl+C", first.communicate()[0])
    if first.returncode != 0:
        fail("the first copy ended with status %d" % first.returncode, output)
    third = run(60)
    if third.returncode != 0:
        fail("a copy started after the first had ended: status %d" % third.returncode, third.stdout + third.stderr)
    print(second.stderr.strip())
    print("1 passed, 0 failed")
finally:
    shutil.rmtree(storage, ignore_errors=True)
