#!/usr/bin/env python3
"""scripts/play's port choice (scripts/kept-ports): a service of a state folder gets the port
it had in the last play; a port that something else holds gives way to another, which is
kept from then on and said on the error stream; a service that cannot start is named with
its log."""
import os
import re
import socket
import subprocess
import sys
import tempfile

kept_ports = os.path.abspath(sys.argv[1])
scratch = tempfile.mkdtemp(prefix="kept-ports-", dir=sys.argv[2] if len(sys.argv) > 2 else None)
ports = os.path.join(scratch, "ports")
port_file = os.path.join(scratch, "service-port")
log = os.path.join(scratch, "service.log")

# A service as scripts/play starts them: --port N (0 for any), its port into a file, then serves.
SERVICE = r"""
import socket, sys
args = sys.argv[1:]
if "--refuse" in args:
    sys.exit("cannot start")
port = int(args[args.index("--port") + 1])
s = socket.socket()
s.bind(("127.0.0.1", port))
s.listen(8)
with open(args[args.index("--port-file") + 1], "w") as f:
    f.write("%d\n" % s.getsockname()[1])
while True:
    s.accept()[0].close()
"""
service = os.path.join(scratch, "service.py")
with open(service, "w") as f:
    f.write(SERVICE)

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAILED: " + what, file=sys.stderr)


def play(*extra):
    """One start; returns (status, the port it serves on or None, stderr), the service ended."""
    script = (
        '. "$1"; shift; started_pid=; status=0\n'
        'start_kept "$@" || status=$?\n'
        '[ -z "$started_pid" ] || { kill "$started_pid" 2>/dev/null; wait "$started_pid" 2>/dev/null; }\n'
        'exit $status\n'
    )
    if os.path.exists(port_file):
        os.remove(port_file)
    run = subprocess.run(
        ["bash", "-c", script, "play", kept_ports, ports, "service", "the test service", port_file, log,
         sys.executable, service, "--port-file", port_file, *extra],
        capture_output=True, text=True, timeout=240)
    port = None
    if os.path.exists(port_file) and open(port_file).read().strip():
        port = int(open(port_file).read())
    return run.returncode, port, run.stderr


def kept():
    if not os.path.exists(ports):
        return None
    found = re.findall(r"^service ([0-9]+)$", open(ports).read(), re.M)
    return int(found[-1]) if len(found) == 1 else None


status, first, err = play()
check(status == 0 and first, "the first play starts the service: %s %s %s" % (status, first, err))
check(kept() == first, "the first play keeps its port")
check(err == "", "a first port is chosen silently: " + err)

status, second, err = play()
check(status == 0 and second == first, "a second play gets the same port: %s then %s" % (first, second))
check(err == "", "a kept port is taken again silently: " + err)

# Held by a listener that answers, and by a socket that is only bound: either gives way.
for listening in (True, False):
    holder = socket.socket()
    holder.bind(("127.0.0.1", kept()))
    if listening:
        holder.listen(1)
    held = kept()
    status, moved, err = play()
    holder.close()
    what = "listening" if listening else "bound"
    check(status == 0 and moved and moved != held, "a port held (%s) gives way: %s then %s" % (what, held, moved))
    check(kept() == moved, "the new port is kept (%s)" % what)
    check(("port %d" % held) in err and ("port %d" % moved) in err and "taken" in err,
          "the move is said on stderr (%s): %r" % (what, err))
    status, again, err = play()
    check(again == moved and err == "", "the new port holds in the next play (%s): %s %r" % (what, again, err))

# A service that cannot start fails the start, with its log named, and keeps nothing new.
before = kept()
status, port, err = play("--refuse")
check(status != 0 and port is None, "a service that cannot start fails its start: %s" % status)
check(log in err and "did not start" in err, "the failed start names the log: %r" % err)
check(kept() == before, "a failed start keeps the port kept before")

if failures:
    sys.exit("%d check(s) failed" % len(failures))
print("kept ports: all checks passed")
