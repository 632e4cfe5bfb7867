#!/usr/bin/env python3
"""Runs one command and tells where its wall time went, without tracing it.

Usage: phases.py COMMAND [ARG ...]

Every millisecond it lists the names of the process's threads: the copy
pass runs on threads named "copy" (platform::Workers names its threads after
their work), which live from the first copy to the last. Prints one line:

    total_ms T before_ms B copies_ms C after_ms A peak_kib P

before: from the start to the first copy thread (reading the map list,
the check pass, the plan and its checks); copies: while copy threads run
(the copies, and each source's digest beside its copy); after: from the
last copy to the end (the last writes to disk, the flush, the journal,
the report). peak_kib is the process's peak resident size. The command's
output goes to /dev/null; its exit code is this script's.
"""
import os
import subprocess
import sys
import time


def copy_threads(pid):
    count = 0
    try:
        for task in os.listdir(f"/proc/{pid}/task"):
            try:
                with open(f"/proc/{pid}/task/{task}/comm") as comm:
                    if comm.read().startswith("copy"):
                        count += 1
            except OSError:
                pass
    except OSError:
        pass
    return count


def main():
    start = time.monotonic()
    child = subprocess.Popen(sys.argv[1:], stdout=subprocess.DEVNULL)
    first = last = None
    while True:
        waited, status, usage = os.wait4(child.pid, os.WNOHANG)
        now = time.monotonic()
        if waited:
            break
        if copy_threads(child.pid):
            if first is None:
                first = now
            last = now
        time.sleep(0.001)
    end = now
    if first is None:
        first = last = end
    ms = lambda seconds: round(seconds * 1000, 1)
    print(f"total_ms {ms(end - start)} before_ms {ms(first - start)} "
          f"copies_ms {ms(last - first)} after_ms {ms(end - last)} peak_kib {usage.ru_maxrss}")
    sys.exit(os.waitstatus_to_exitcode(status))


if __name__ == "__main__":
    main()
