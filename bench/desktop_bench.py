#!/usr/bin/env python3
"""Measures the desktop game under Xvfb with Mesa's llvmpipe on two cores: the time from start to
the first frame shown, the CPU time per frame while the EXPERT cube spins on the title, and the
peak memory.

usage: desktop_bench.py BINARY [RUNS]
"""

import os
import statistics
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
import desktop_e2e as e2e  # noqa: E402

TWO_CORES = ("taskset", "-c", "0,1")
LLVMPIPE = {"LP_NUM_THREADS": "2", "LIBGL_ALWAYS_SOFTWARE": "1", "GALLIUM_DRIVER": "llvmpipe"}
TICKS = os.sysconf("SC_CLK_TCK")


def cpu_seconds(pid):
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICKS


def peak_megabytes(pid):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1]) / 1024.0
    return float("nan")


def one_run(binary, folder):
    game = e2e.Game(binary, folder, seed=1, prefix=TWO_CORES, extra_env=LLVMPIPE)
    try:
        first_frame = game.first_frame_seconds
        game.wait_for(lambda s: s["scene"] == "TITLE", 10, "the title")
        game.wait_quiet()
        for _ in range(3):
            game.key("Right")
            game.wait_quiet()
        game.wait_for(lambda s: s["level"] == "EXPERT", 5, "EXPERT")
        time.sleep(1.0)
        frames0, cpu0 = game.state()["frame"], cpu_seconds(game.process.pid)
        time.sleep(5.0)
        frames1, cpu1 = game.state()["frame"], cpu_seconds(game.process.pid)
        peak = peak_megabytes(game.process.pid)
    finally:
        game.close()
    return first_frame, (cpu1 - cpu0) / max(frames1 - frames0, 1) * 1000.0, (frames1 - frames0) / 5.0, peak


def main():
    binary = os.path.abspath(sys.argv[1])
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 3
    results = []
    with tempfile.TemporaryDirectory(prefix="voxtrench-bench-") as work:
        for run in range(runs):
            results.append(one_run(binary, os.path.join(work, str(run))))
    first, cpu, fps, peak = (statistics.median(column) for column in zip(*results))
    print("first frame shown after start:   %6.0f ms" % (first * 1000.0))
    print("CPU per frame, EXPERT title spin: %6.2f ms  (%.0f frames a second)" % (cpu, fps))
    print("peak memory:                     %6.0f MB" % peak)
    return 0


if __name__ == "__main__":
    sys.exit(main())
