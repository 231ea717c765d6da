"""Waiting for a line to reach the end of a room log, for the measuring scripts beside this file."""
import glob
import os
import time


def wait_for_last_line(pattern, last, since, limit):
    """Polls until the room log matching the glob `pattern` ends with `last`; returns the log's path and
    the moment it did. Fails when that takes more than `limit` seconds after `since`."""
    log_file = None
    while True:
        if time.monotonic() - since > limit:
            raise RuntimeError("the last line did not reach the log")
        if log_file is None:
            found = glob.glob(pattern)
            log_file = found[0] if found else None
        if log_file:
            with open(log_file, "rb") as f:
                f.seek(max(0, os.path.getsize(log_file) - 200))
                if f.read().decode("utf-8", "replace").endswith(last):
                    return log_file, time.monotonic()
        time.sleep(0.001)
