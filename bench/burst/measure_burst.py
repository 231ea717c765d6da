#!/usr/bin/python3
"""A burst of room lines through the real program: the built camfrog-sim sends 10 000 room lines in
one write to the built zorva (offscreen, room log on), and the time from the write until the last
line is in the room log is measured; beside it, the plain file work of the same lines (each opened,
appended and closed) by plain_log_writes in the same run. Prints both, their ratio, and checks that
every line is in the log once and in order. Each run gets a fresh, empty home; the median of the
runs is reported.

With --wine RUNNER, Z and S are the Windows zorva.exe and camfrog-sim.exe, started through RUNNER
(build-windows/wine-run) in a Wine prefix made for the benchmark, whose Wine server is kept running
between the runs; the room log settings go into that prefix's registry. P is then the Windows
plain_log_writes.exe, run the same way, so both figures carry Wine's cost of opening and closing files.

Usage: bench/burst/measure_burst.py --zorva Z --sim S --plain P [--lines 10000] [--runs 3] [--wine RUNNER]"""
import argparse
import os
import select
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

from room_log import wait_for_last_line

SCENARIO = """own 2 1 Operator
enter Burst Room
users alice:0:30 Operator:8:40
wait 1500
burst {lines} alice burst line
"""


def environment(home):
    env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=home + "/.config", XDG_RUNTIME_DIR=home + "/run",
               XDG_DATA_HOME=home + "/.local/share", QT_QPA_PLATFORM="offscreen")
    os.makedirs(home + "/run", mode=0o700)
    os.makedirs(home + "/.config/Tarnbeck")
    with open(home + "/.config/Tarnbeck/Zorva.ini", "w") as ini:
        ini.write(f"[Settings]\nlog_room=1\nlog_dir={home}/logs\n")
    return env


def stop(process):
    if process.poll() is None:
        process.send_signal(signal.SIGTERM)
        try:
            process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


def windows_path(path):
    """A Linux path as Windows programs under Wine name it (drive Z: is the Linux root)."""
    return "Z:" + path.replace("/", "\\")


def wine_environment(home, wine):
    env = dict(os.environ, ZORVA_WINE_PREFIX=wine["prefix"])
    env["QT_QPA_PLATFORM"] = "offscreen"
    key = "HKCU\\Software\\Tarnbeck\\Zorva\\Settings"
    for name, value in (("log_room", "1"), ("log_dir", windows_path(home + "/logs"))):
        subprocess.run([wine["runner"], "reg", "add", key, "/v", name, "/t", "REG_SZ", "/d", value, "/f"], env=env,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
    return env


def one_run(args):
    home = tempfile.mkdtemp(prefix="zorva-burst-")
    scenario = home + "/burst.txt"
    with open(scenario, "w") as f:
        f.write(SCENARIO.format(lines=args.lines))
    if args.wine:
        env = wine_environment(home, args.wine)
        sim_command = [args.wine["runner"], args.sim, "--scenario", windows_path(scenario), "--record",
                       windows_path(home + "/sent.jsonl")]
        zorva_command = [args.wine["runner"], args.zorva]
    else:
        env = environment(home)
        sim_command = [args.sim, "--scenario", scenario, "--record", "/dev/null"]
        zorva_command = [args.zorva]
    sim = subprocess.Popen(sim_command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    zorva = None
    try:
        # The port is announced once the simulated client listens.
        deadline = time.monotonic() + 60
        listening = False
        while not listening:
            if time.monotonic() > deadline or sim.poll() is not None:
                raise RuntimeError("camfrog-sim did not announce its port")
            ready, _, _ = select.select([sim.stderr], [], [], 0.5)
            listening = bool(ready) and "listening on" in sim.stderr.readline()
        zorva = subprocess.Popen(zorva_command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        sent = None
        while sent is None:
            if time.monotonic() > deadline + 40:
                raise RuntimeError("no burst was sent")
            ready, _, _ = select.select([sim.stderr], [], [], 0.5)
            if ready and sim.stderr.readline().startswith("burst:"):
                sent = time.monotonic()
        last = f"alice : burst line {args.lines}\r\n"
        limit = 600 if args.wine else 120  # Wine opens files slowly
        log_file, done = wait_for_last_line(home + "/logs/Burst Room/*/*/*.txt", last, sent, limit)
        with open(log_file, encoding="utf-8", newline="") as f:
            lines = [line for line in f.read().split("\r\n") if "burst line" in line]
        expected = [f"burst line {i}" for i in range(1, args.lines + 1)]
        in_order = [line.split("alice : ", 1)[1] for line in lines] == expected
        plain_file = home + "/plain.txt"
        plain_command = [args.plain, plain_file, str(args.lines)]
        if args.wine:
            plain_command = [args.wine["runner"], args.plain, windows_path(plain_file), str(args.lines)]
        plain_ms = float(subprocess.check_output(plain_command, env=env, text=True))
        return (done - sent) * 1000, plain_ms, in_order
    finally:
        if zorva:
            stop(zorva)
        stop(sim)
        shutil.rmtree(home, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--zorva", required=True)
    parser.add_argument("--sim", required=True)
    parser.add_argument("--plain", required=True)
    parser.add_argument("--lines", type=int, default=10000)
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--wine", metavar="RUNNER", help="start the Windows programs through RUNNER under Wine")
    args = parser.parse_args()
    if args.wine:
        args.wine = {"runner": args.wine, "prefix": tempfile.mkdtemp(prefix="zorva-burst-wine-") + "/prefix"}
        wine_env = dict(os.environ, WINEPREFIX=args.wine["prefix"])
        # Makes the prefix, then keeps its server running between the runs.
        subprocess.run([args.wine["runner"], "cmd", "/c", "exit"], env=dict(
            os.environ, ZORVA_WINE_PREFIX=args.wine["prefix"]), stdout=subprocess.DEVNULL)
        subprocess.run(["wineserver", "-w"], env=wine_env, check=True)
        subprocess.run(["wineserver", "-p"], env=wine_env, check=True)
    try:
        runs = [one_run(args) for _ in range(args.runs)]
    finally:
        if args.wine:
            subprocess.run(["wineserver", "-k"], env=wine_env)
            shutil.rmtree(os.path.dirname(args.wine["prefix"]), ignore_errors=True)
    burst = statistics.median(r[0] for r in runs)
    plain = statistics.median(r[1] for r in runs)
    print(f"runs: {len(runs)}, lines: {args.lines}" + (" (Windows programs under Wine)" if args.wine else ""))
    print(f"burst through zorva until the last line is logged: median {burst:.0f} ms "
          f"({', '.join(f'{r[0]:.0f}' for r in runs)})")
    print(f"plain open/append/close of the same lines: median {plain:.0f} ms "
          f"({', '.join(f'{r[1]:.0f}' for r in runs)})")
    print(f"ratio: {burst / plain:.2f}")
    print("every line logged once and in order: " + ("yes" if all(r[2] for r in runs) else "NO"))
    return 0 if all(r[2] for r in runs) else 1


if __name__ == "__main__":
    sys.exit(main())
