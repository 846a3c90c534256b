#!/usr/bin/env python3
"""Opens the program in a real window on a private X server, lets it reach its first page,
then presses the window's close button (the window manager's delete message): the program
must end by itself with status 0 and no crash report."""
import os
import re
import subprocess
import sys
import time

from Xlib import X, display, error, protocol

binary, variant = sys.argv[1], sys.argv[2:]
server = subprocess.Popen(["Xvfb", "-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                          stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
try:
    number = server.stdout.readline().strip()
    env = dict(os.environ, DISPLAY=":" + number, SDL_AUDIODRIVER="dummy")
    env.pop("SDL_VIDEODRIVER", None)
    game = subprocess.Popen([binary] + variant, env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                            errors="replace")
    screen = display.Display(":" + number)

    def find(window):
        # A window may go away while the tree is walked (the program makes and drops
        # helper windows at start): such a branch holds nothing.
        try:
            name = window.get_wm_name()
            if name and "Zestrel" in str(name):
                return window
            children = window.query_tree().children
        except (error.BadWindow, error.BadDrawable):
            return None
        for child in children:
            found = find(child)
            if found:
                return found
        return None

    window = None
    deadline = time.monotonic() + 60
    while window is None and time.monotonic() < deadline and game.poll() is None:
        time.sleep(0.2)
        window = find(screen.screen().root)
    if window is None:
        game.kill()
        print(game.communicate()[0][-3000:])
        print("0 passed, 1 failed: no window appeared")
        sys.exit(1)
    time.sleep(3)  # reach the first page
    protocols = screen.intern_atom("WM_PROTOCOLS")
    delete = screen.intern_atom("WM_DELETE_WINDOW")
    window.send_event(protocol.event.ClientMessage(window=window, client_type=protocols,
                                                   data=(32, [delete, X.CurrentTime, 0, 0, 0])),
                      event_mask=X.NoEventMask)
    screen.flush()
    try:
        output = game.communicate(timeout=60)[0]
    except subprocess.TimeoutExpired:
        game.kill()
        print(game.communicate()[0][-3000:])
        print("0 passed, 1 failed: the close button did not end the program")
        sys.exit(1)
    crash = re.search(r"AddressSanitizer|LeakSanitizer|runtime error:|Segmentation fault|Uncaught error", output)
    if game.returncode != 0 or crash:
        print(output[-3000:])
        print("0 passed, 1 failed: status %d%s" % (game.returncode, ", " + crash.group(0) if crash else ""))
        sys.exit(1)
    print("1 passed, 0 failed")
finally:
    server.terminate()
    server.wait()
