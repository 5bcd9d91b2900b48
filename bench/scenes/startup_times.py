#!/usr/bin/env python3
"""Start-up to the first presented frame, timed from outside the process.

Runs `bench_scenes --startup-child` RUNS times (after one uncounted run) and prints the median, min and
max of the time from just before the spawn to the steady-clock time the child prints at its first
presented frame. `cold`: a fresh raster cache each run; `warm`: one folder, filled by the uncounted run.
Two programs are run in turn (A B A B ...), so that a comparison holds while the machine's load drifts.

    bench/scenes/startup_times.py warm 15 build/release/bench/scenes/bench_scenes [OTHER_BENCH_SCENES]
"""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time


def first_frame_ms(program, cache):
    env = dict(os.environ, TY_RASTER_CACHE=cache)
    started = time.monotonic_ns()  # CLOCK_MONOTONIC: the child's std::chrono::steady_clock
    out = subprocess.run([program, "--startup-child"], env=env, capture_output=True, text=True, check=True)
    return (int(out.stdout.split()[0]) * 1000 - started) / 1e6


def main():
    if len(sys.argv) < 4 or sys.argv[1] not in ("cold", "warm"):
        sys.exit(__doc__)
    mode, runs, programs = sys.argv[1], int(sys.argv[2]), sys.argv[3:]
    warm = {p: tempfile.mkdtemp(prefix="ty_startup_") for p in programs}
    for p in programs:
        first_frame_ms(p, warm[p])
    times = {p: [] for p in programs}
    for _ in range(runs):
        for p in programs:
            cache = warm[p] if mode == "warm" else tempfile.mkdtemp(prefix="ty_startup_")
            times[p].append(first_frame_ms(p, cache))
            if cache != warm[p]:
                shutil.rmtree(cache)
    for folder in warm.values():
        shutil.rmtree(folder)
    for p in programs:
        t = times[p]
        print(f"{mode} {p}: median {statistics.median(t):.1f} ms, min {min(t):.1f}, max {max(t):.1f} ({runs} runs)")
    print("load average %.1f %.1f %.1f" % os.getloadavg())


if __name__ == "__main__":
    main()
