#!/usr/bin/env python3
"""The script engine against Lua 5.4 on three programs: recursive Fib(32), a 50 M counting
loop and a sieve over an array of 2 M Booleans (five passes).

Each program runs several times under zorva-script and under lua5.4, taking turns; the
figures are medians of CPU time (user + system of the child), with the median of an empty
program subtracted on each side so that process start-up is not compared. The peak
resident memory of the sieve is reported for both.

Several --zorva-script options compare builds: the runs of all of them take turns, so a
busy machine tilts them alike. The first one is the one the ratios are for.

  bench/scripting/measure_vs_lua.py --zorva-script build/tools/zorva-script/zorva-script
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
PROGRAMS = os.path.join(HERE, "programs")
# program name, what it prints
CASES = [("fib32", "2178309"), ("count", "33525"), ("sieve", "148933")]


def run_child(cmd, expected):
    pid = os.fork()
    if pid == 0:
        devnull = os.open(os.devnull, os.O_WRONLY)
        out_path = f"/tmp/measure_vs_lua.{os.getpid()}.out"
        fd = os.open(out_path, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o600)
        os.dup2(fd, 1)
        os.dup2(devnull, 2)
        try:
            os.execvp(cmd[0], cmd)
        finally:
            os._exit(127)
    _, status, usage = os.wait4(pid, 0)
    out_path = f"/tmp/measure_vs_lua.{pid}.out"
    with open(out_path, encoding="utf-8", errors="replace") as f:
        out = f.read()
    os.unlink(out_path)
    if status != 0 or (expected is not None and expected not in out):
        sys.exit(f"{' '.join(cmd)} failed (status {status}): {out}")
    return usage.ru_utime + usage.ru_stime, usage.ru_maxrss


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--zorva-script", action="append", required=True, help="a zorva-script program (repeatable)")
    ap.add_argument("--lua", default=shutil.which("lua5.4") or "lua5.4")
    ap.add_argument("--runs", type=int, default=5, help="runs of each program on each side")
    ap.add_argument("--only", help="comma-separated program names to run")
    args = ap.parse_args()

    cases = CASES
    if args.only:
        wanted = args.only.split(",")
        cases = [c for c in CASES if c[0] in wanted]
    engines = [("lua", lambda name: [args.lua, os.path.join(PROGRAMS, name + ".lua")])]
    for k, path in enumerate(args.zorva_script):
        engines.append((f"zorva{k}", lambda name, p=path: [p, os.path.join(PROGRAMS, name + ".pas")]))

    times = {}  # (engine, program) -> [seconds]
    peaks = {}  # (engine, program) -> [KB]
    for _ in range(args.runs):
        for name, expected in [("empty", None)] + cases:
            for engine, cmd in engines:
                seconds, kb = run_child(cmd(name), expected)
                times.setdefault((engine, name), []).append(seconds)
                peaks.setdefault((engine, name), []).append(kb)

    def net(engine, name):
        return statistics.median(times[(engine, name)]) - statistics.median(times[(engine, "empty")])

    print(f"CPU time, median of {args.runs} runs, start-up subtracted "
          f"(empty program: " + ", ".join(
              f"{e} {statistics.median(times[(e, 'empty')]) * 1000:.0f} ms" for e, _ in engines) + ")")
    header = f"{'program':10}{'lua ms':>10}"
    for k in range(len(args.zorva_script)):
        header += f"{f'zorva{k} ms':>12}{'ratio':>8}"
    print(header)
    for name, _ in cases:
        lua = net("lua", name)
        line = f"{name:10}{lua * 1000:10.0f}"
        for k in range(len(args.zorva_script)):
            z = net(f"zorva{k}", name)
            line += f"{z * 1000:12.0f}{z / lua:8.2f}"
        print(line)
    for name, _ in cases:
        if name != "sieve":
            continue
        line = f"peak resident memory of the sieve: lua {statistics.median(peaks[('lua', name)]) / 1024:.1f} MB"
        for k in range(len(args.zorva_script)):
            mb = statistics.median(peaks[(f"zorva{k}", name)]) / 1024
            line += f", zorva{k} {mb:.1f} MB ({mb * 1024 / statistics.median(peaks[('lua', name)]):.2f}x)"
        print(line)
    for k, path in enumerate(args.zorva_script):
        print(f"zorva{k}: {path}")


if __name__ == "__main__":
    main()
