#!/usr/bin/python3
"""Joins, departures and lines in a big room, through the real program. The built camfrog-sim fills a
room with 3000 users, then sends 10 000 packets in one write to the built zorva (offscreen, room log
on): in the churn run, three of every four packets are a user joining or leaving and every fourth a
room line; in the lines run, all 10 000 are room lines. Each run times the write until the last line is
in the room log, and checks the log: every line once and in order, and in the churn run every join
and departure logged. Each run gets a fresh, empty home. Prints the median of each kind and their ratio
(churn over lines); the runs of the two kinds alternate, so both see the same load on the machine.

Usage: bench/burst/measure_churn.py --zorva Z --sim S [--users 3000] [--packets 10000] [--runs 3]"""
import argparse
import os
import select
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

from room_log import wait_for_last_line

from measure_burst import environment, stop

ROOM = """own 2 1 Operator
enter Churn Room
users {users}
wait {settle}
"""


def scenario(kind, args):
    users = " ".join(["alice:0:30", "Operator:8:40"] + [f"user{i}:{i % 7 * 4}:{18 + i % 40}"
                                                         for i in range(1, args.users - 1)])
    text = ROOM.format(users=users, settle=args.settle)
    if kind == "churn":
        return text + f"churn {args.packets} alice room line\n", args.packets // 4
    return text + f"burst {args.packets} alice room line\n", args.packets


def one_run(kind, args):
    home = tempfile.mkdtemp(prefix=f"zorva-{kind}-")
    env = environment(home)
    path = home + "/scenario.txt"
    text, lines = scenario(kind, args)
    with open(path, "w") as f:
        f.write(text)
    sim = subprocess.Popen([args.sim, "--scenario", path, "--record", "/dev/null"], env=env,
                           stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    zorva = None
    try:
        deadline = time.monotonic() + 20
        while not os.path.exists(home + "/.config/Camfrog/Camfrog.ini"):
            if time.monotonic() > deadline:
                raise RuntimeError("camfrog-sim did not announce its port")
            time.sleep(0.01)
        zorva = subprocess.Popen([args.zorva], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        sent = None
        while sent is None:
            if time.monotonic() > deadline + 60:
                raise RuntimeError("nothing was sent")
            ready, _, _ = select.select([sim.stderr], [], [], 0.5)
            if ready and sim.stderr.readline().startswith(("burst:", "churn:")):
                sent = time.monotonic()
        last = f"alice : room line {lines}\r\n"
        log_file, done = wait_for_last_line(home + "/logs/Churn Room/*/*/*.txt", last, sent, 300)
        with open(log_file, encoding="utf-8", newline="") as f:
            logged = f.read().split("\r\n")
        said = [line.split("alice : ", 1)[1] for line in logged if "alice : room line" in line]
        right = said == [f"room line {i}" for i in range(1, lines + 1)]
        if kind == "churn":
            # The first "Join: guest1" is where the churn starts in the log.
            start = next(i for i, line in enumerate(logged) if "] Join: guest1 (" in line)
            joins = sum(1 for line in logged[start:] if "] Join: guest" in line)
            quits = sum(1 for line in logged[start:] if "] Quit: " in line)
            moves = args.packets - lines
            right = right and joins == (moves + 1) // 2 and quits == moves // 2
        return (done - sent) * 1000, right
    finally:
        if zorva:
            stop(zorva)
        stop(sim)
        shutil.rmtree(home, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--zorva", required=True)
    parser.add_argument("--sim", required=True)
    parser.add_argument("--users", type=int, default=3000)
    parser.add_argument("--packets", type=int, default=10000)
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--settle", type=int, default=3000, help="pause after the room is filled, in ms")
    args = parser.parse_args()
    runs = {"churn": [], "lines": []}
    for _ in range(args.runs):
        for kind in runs:
            runs[kind].append(one_run(kind, args))
    medians = {kind: statistics.median(r[0] for r in results) for kind, results in runs.items()}
    print(f"runs: {args.runs} of each, room: {args.users} users, packets: {args.packets} in one write")
    for kind, results in runs.items():
        what = "joins, departures and lines" if kind == "churn" else "room lines only"
        print(f"{kind} ({what}) until the last line is logged: median {medians[kind]:.0f} ms "
              f"({', '.join(f'{r[0]:.0f}' for r in results)})")
    print(f"ratio churn/lines: {medians['churn'] / medians['lines']:.2f}")
    right = all(r[1] for results in runs.values() for r in results)
    print("every line, join and departure logged once and in order: " + ("yes" if right else "NO"))
    return 0 if right else 1


if __name__ == "__main__":
    sys.exit(main())
