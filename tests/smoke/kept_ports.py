#!/usr/bin/env python3
"""scripts/play's port choice (scripts/kept-ports): a service of a state folder gets the port
it had in the last play; a port that something else holds gives way to another, which is
kept from then on and said on the error stream; a service that cannot start is named with
its log; several services of one play each keep their own port."""
import os
import re
import socket
import subprocess
import sys
import tempfile

kept_ports = os.path.abspath(sys.argv[1])
scratch = tempfile.mkdtemp(prefix="kept-ports-", dir=sys.argv[2] if len(sys.argv) > 2 else None)
ports = os.path.join(scratch, "ports")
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


def start(names, *extra):
    """One play that starts the named services one after another, as scripts/play does, each
    still serving while the next starts; returns (status, {name: port it served on}, stderr),
    the services ended."""
    script = (
        '. "$1"; shift; ports=$1 names=$2 scratch=$3; shift 3; status=0; pids=()\n'
        'for name in $names; do\n'
        '  started_pid=\n'
        '  start_kept "$ports" "$name" "the test $name" "$scratch/$name-port" "$scratch/$name.log" \\\n'
        '    "$@" --port-file "$scratch/$name-port" || status=$?\n'
        '  [ -z "$started_pid" ] || pids+=("$started_pid")\n'
        'done\n'
        '[ ${#pids[@]} -eq 0 ] || { kill "${pids[@]}" 2>/dev/null; wait "${pids[@]}" 2>/dev/null; }\n'
        'exit $status\n'
    )
    for name in names:
        if os.path.exists(os.path.join(scratch, name + "-port")):
            os.remove(os.path.join(scratch, name + "-port"))
    run = subprocess.run(
        ["bash", "-c", script, "play", kept_ports, ports, " ".join(names), scratch, sys.executable, service, *extra],
        capture_output=True, text=True, timeout=240)
    served = {}
    for name in names:
        file = os.path.join(scratch, name + "-port")
        if os.path.exists(file) and open(file).read().strip():
            served[name] = int(open(file).read())
    return run.returncode, served, run.stderr


def play(*extra):
    """One play of the one test service; returns (status, the port it served on or None, stderr)."""
    status, served, err = start(["service"], *extra)
    return status, served.get("service"), err


def kept(name="service"):
    if not os.path.exists(ports):
        return None
    found = re.findall(r"^%s ([0-9]+)$" % name, open(ports).read(), re.M)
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

# Three services getting their first ports in one play: the file keeps every one of them,
# and each gets its own port again in the next play; one whose port is taken moves alone.
os.remove(ports)
names = ["social", "server", "store"]
status, first_ports, err = start(names)
check(status == 0 and sorted(first_ports) == sorted(names) and len(set(first_ports.values())) == 3,
      "one play starts three services on three ports: %s %s %r" % (status, first_ports, err))
check({name: kept(name) for name in names} == first_ports,
      "the first play keeps every service's port: %r" % open(ports).read())
status, again, err = start(names)
check(again == first_ports and err == "", "each keeps its port in the next play: %s then %s %r" % (first_ports, again, err))
holder = socket.socket()
holder.bind(("127.0.0.1", first_ports["server"]))
holder.listen(1)
status, moved, err = start(names)
holder.close()
check(status == 0 and moved.get("server") not in (None, first_ports["server"])
      and all(moved.get(name) == first_ports[name] for name in ("social", "store")),
      "only the service whose port is taken moves: %s then %s" % (first_ports, moved))
check({name: kept(name) for name in names} == moved, "the file keeps all three, the moved one at its new port: %r"
      % open(ports).read())
status, again, err = start(names)
check(again == moved and err == "", "all three hold in the next play: %s then %s %r" % (moved, again, err))

if failures:
    sys.exit("%d check(s) failed" % len(failures))
print("kept ports: all checks passed")
