#!/usr/bin/python3
"""Start-up of the real program: a new process of the built zorva on a virtual X
display (Xvfb), timed from the start of the process until the X server maps its
main window, and its resident memory once the window is shown (read one second
later, when the first show has settled). Each run gets a fresh, empty home.
Prints the median, minimum and maximum over the runs.

With --wine RUNNER the program is the Windows zorva.exe, started through RUNNER
(build-windows/wine-run) in a Wine prefix made for the benchmark, whose Wine
server is kept running between the runs, as a desktop session keeps Windows
running; a first start in the new prefix is not counted. The runs share
that prefix (the settings the first run wrote are there), and the memory is the
resident memory of the Wine process running the program.

Usage: bench/startup/measure_startup.py [--zorva build/bin/zorva] [--runs 7] [--wine RUNNER]
Needs Xvfb and python3-xlib (scripts/install-deps.sh installs both)."""
import argparse
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

from Xlib import X, display as xdisplay

MAIN_WINDOW_TITLE = "Zorva "


def start_xvfb():
    read_end, write_end = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x800x24", "-nolisten", "tcp"],
                              pass_fds=(write_end,), stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as pipe:
        number = pipe.readline().strip()
    return server, ":" + number


def window_title(window):
    try:
        name = window.get_wm_name()
    except Exception:  # the window may be gone already
        return ""
    return name.decode("utf-8", "replace") if isinstance(name, bytes) else (name or "")


def resident_kilobytes(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0


def one_run(zorva, display_name, wine=None):
    home = tempfile.mkdtemp(prefix="zorva-startup-")
    env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=home + "/.config", XDG_RUNTIME_DIR=home + "/run",
               XDG_DATA_HOME=home + "/.local/share", DISPLAY=display_name, QT_QPA_PLATFORM="xcb")
    os.makedirs(home + "/run", mode=0o700)
    command = [zorva]
    if wine:
        # Wine keeps its own home in the prefix; the Windows platform plug-in draws through Wine.
        env = dict(os.environ, DISPLAY=display_name, ZORVA_WINE_PREFIX=wine["prefix"])
        env.pop("QT_QPA_PLATFORM", None)
        command = [wine["runner"], zorva]
    conn = xdisplay.Display(display_name)
    conn.screen().root.change_attributes(event_mask=X.SubstructureNotifyMask)
    conn.sync()
    started = time.monotonic()
    process = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    shown = None
    try:
        while shown is None:
            if process.poll() is not None:
                raise RuntimeError(f"zorva ended with {process.returncode} before its window was shown")
            if time.monotonic() - started > 60:
                raise RuntimeError("no main window within 60 s")
            if conn.pending_events() == 0:
                time.sleep(0.0005)
                continue
            event = conn.next_event()
            if event.type == X.MapNotify and window_title(event.window).startswith(MAIN_WINDOW_TITLE):
                shown = time.monotonic() - started
        time.sleep(1.0)
        rss = resident_kilobytes(process.pid)
    finally:
        process.send_signal(signal.SIGTERM)
        try:
            process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()
        conn.close()
        shutil.rmtree(home, ignore_errors=True)
    return shown, rss


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    parser.add_argument("--zorva", default=os.path.join(os.environ.get("ZORVA_BUILD_DIR", root + "/build"), "bin/zorva"))
    parser.add_argument("--runs", type=int, default=7)
    parser.add_argument("--wine", metavar="RUNNER", help="start the Windows zorva.exe through RUNNER under Wine")
    args = parser.parse_args()
    if not os.path.isfile(args.zorva) or not (args.wine or os.access(args.zorva, os.X_OK)):
        sys.exit(f"{args.zorva} is not built")
    wine = None
    if args.wine:
        wine = {"runner": args.wine, "prefix": tempfile.mkdtemp(prefix="zorva-startup-wine-") + "/prefix"}
    server, display_name = start_xvfb()
    try:
        if wine:
            # Makes the prefix, then a first start that is not counted.
            subprocess.run([wine["runner"], "cmd", "/c", "exit"], env=dict(os.environ, ZORVA_WINE_PREFIX=wine["prefix"]),
                           stdout=subprocess.DEVNULL)
            one_run(args.zorva, display_name, wine)
            # The server of that run ends on its own; the next one stays.
            subprocess.run(["wineserver", "-w"], env=dict(os.environ, WINEPREFIX=wine["prefix"]), check=True)
            subprocess.run(["wineserver", "-p"], env=dict(os.environ, WINEPREFIX=wine["prefix"]), check=True)
        runs = [one_run(args.zorva, display_name, wine) for _ in range(args.runs)]
    finally:
        if wine:
            subprocess.run(["wineserver", "-k"], env=dict(os.environ, WINEPREFIX=wine["prefix"]))
            shutil.rmtree(os.path.dirname(wine["prefix"]), ignore_errors=True)
        server.terminate()
        server.wait()
    times = [t * 1000 for t, _ in runs]
    memory = [kb / 1024 for _, kb in runs]
    print(f"runs: {len(runs)}" + (" (Windows program under Wine)" if wine else ""))
    print(f"start to main window shown: median {statistics.median(times):.0f} ms "
          f"(min {min(times):.0f}, max {max(times):.0f})")
    print(f"resident memory once shown: median {statistics.median(memory):.1f} MB "
          f"(min {min(memory):.1f}, max {max(memory):.1f})")


if __name__ == "__main__":
    main()
