#!/usr/bin/env python3
"""Peak resident memory of the road of one run, with a fresh and then a warm raster cache.

    bench/scenes/peak_rss.py [--binary build/release/app/truckyard] [--runs 1] [--timeline]

Each run plays tests/e2e/road_of_one_run.play at 1280x720 on a new store; the first run of a round fills
a new raster cache folder ("fresh"), the second reads it ("warm"). The peak is the kernel's high-water
mark of the process (wait4's ru_maxrss, as /usr/bin/time -v prints it). With --timeline the resident
size is also sampled every 10 ms and printed beside the scene the game was in, with the largest moment.
"""
import argparse
import os
import re
import subprocess
import sys
import tempfile
import threading
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def rss_kib(pid):
    try:
        with open(f"/proc/{pid}/status") as f:
            for line in f:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return None


def run(binary, cache, timeline):
    prefs = tempfile.mktemp(prefix="ty_rss_", suffix=".sqlite")
    env = dict(os.environ, TY_RASTER_CACHE=cache)
    args = [binary, "--window", "1280x720", "--play", os.path.join(ROOT, "tests/e2e/road_of_one_run.play"),
            "--prefs", prefs]
    start = time.monotonic()
    proc = subprocess.Popen(args, cwd=ROOT, env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    samples, lines = [], []

    def read():
        for line in proc.stdout:
            lines.append((time.monotonic() - start, line.rstrip()))

    reader = threading.Thread(target=read)
    reader.start()
    while True:
        pid, status, usage = os.wait4(proc.pid, os.WNOHANG)
        if pid == proc.pid:
            break
        if timeline:
            r = rss_kib(proc.pid)
            if r:
                samples.append((time.monotonic() - start, r))
        time.sleep(0.01)
    proc.returncode = os.waitstatus_to_exitcode(status)
    reader.join()
    for p in (prefs, prefs + "-wal", prefs + "-shm"):
        if os.path.exists(p):
            os.remove(p)
    passed = [l for _, l in lines if re.search(r"passed|failed|FAIL", l)]
    return proc.returncode, usage.ru_maxrss, samples, lines, passed


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--binary", default=os.path.join(ROOT, "build/release/app/truckyard"))
    ap.add_argument("--runs", type=int, default=1, help="rounds of fresh + warm")
    ap.add_argument("--timeline", action="store_true")
    a = ap.parse_args()
    for _ in range(a.runs):
        cache = tempfile.mkdtemp(prefix="ty_rss_cache_")
        for label in ("fresh", "warm"):
            code, peak, samples, lines, passed = run(a.binary, cache, a.timeline)
            own = max((r for _, r in samples), default=None)
            print(f"{label}: exit {code}, peak {peak:,} KiB" + (f", sampled {own:,} KiB" if own else ""),
                  "|", passed[-1] if passed else "")
            if a.timeline and samples:
                t_max, r_max = max(samples, key=lambda s: s[1])
                scene = ""
                for t, l in lines:
                    if t > t_max:
                        break
                    if "scene" in l.lower() and ("load" in l.lower() or "enter" in l.lower()):
                        scene = l
                print(f"  largest at {t_max:.2f} s: {r_max:,} KiB; last scene line before it: {scene}")
                # Each log line with the largest sample between it and the next line.
                marks = [(t, l) for t, l in lines if l.startswith("RSS ") or "scene" in l.lower()]
                for i, (t, l) in enumerate(marks):
                    end = marks[i + 1][0] if i + 1 < len(marks) else 1e9
                    top = max((r for ts, r in samples if t <= ts < end), default=0)
                    print(f"  {t:6.2f} s  max until next {top:8,} KiB  {l}")
        subprocess.run(["rm", "-rf", cache])


if __name__ == "__main__":
    sys.exit(main())
