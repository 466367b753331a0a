#!/usr/bin/env python3
"""Measures the desktop game against a yardstick of our own, in one run: a bare GLFW window with
an OpenGL ES 2.0 context that draws one triangle 60 times a second (bench/anchor/bare_window.c,
built here). Both run under Xvfb with Mesa's llvmpipe on the same two cores, one after the other,
taking turns which goes first, so that a busy or a quiet moment of the machine falls on both.

It prints, as medians of the runs, and as ratios to the bare window where it has the same
figure, beside the target: the time from start to the first frame shown, the CPU time a second in
each state (title, EXPERT spin, playing with no input, game over, a panel open), with the default
motion and with Motion = reduced, the CPU time a frame at the EXPERT spin, and the peak memory.
With --before, an older binary takes its turns in the same run, so the two compare on one
machine's moment.

usage: desktop_bench.py BINARY [RUNS] [--before OLD_BINARY]
"""

import os
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
import desktop_e2e as e2e  # noqa: E402

TWO_CORES = ("taskset", "-c", "0,1")
LLVMPIPE = {"LP_NUM_THREADS": "2", "LIBGL_ALWAYS_SOFTWARE": "1", "GALLIUM_DRIVER": "llvmpipe"}
TICKS = os.sysconf("SC_CLK_TCK")
ANCHOR_SOURCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "anchor", "bare_window.c")
SETTLE, WINDOW = 0.5, 3.0
STATES = ("title", "EXPERT spin", "playing, no input", "game over", "a panel open")
# Ratios to the bare window not to be passed.
TARGETS = {"first": 1.4, "title": 3.5, "EXPERT spin": 3.8, "playing, no input": 3.5, "game over": 3.5,
           "a panel open": 0.5, "reduced": 0.3, "peak": 1.38}
MOTIONS = {"default motion": {}, "reduced motion": {"VOXTRENCH_MOTION": "reduced"}}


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


def build_anchor(folder):
    binary = os.path.join(folder, "bare_window")
    flags = subprocess.run(["pkg-config", "--cflags", "--libs", "glfw3"], capture_output=True, text=True,
                           check=True).stdout.split()
    subprocess.run(["cc", "-O2", "-o", binary, ANCHOR_SOURCE] + flags + ["-lGLESv2"], check=True)
    return binary


class Load:
    """CPU seconds a second and a frame drawn over a window of wall time, from the count of
    frames drawn in the state file."""

    def __init__(self, pid, frame):
        self.pid, self.frame = pid, frame

    def measure(self):
        time.sleep(SETTLE)
        frames0, cpu0, wall0 = self.frame(), cpu_seconds(self.pid), time.monotonic()
        time.sleep(WINDOW)
        frames1, cpu1, wall1 = self.frame(), cpu_seconds(self.pid), time.monotonic()
        cpu = cpu1 - cpu0
        return {"cpu_per_second": cpu / (wall1 - wall0), "cpu_per_frame": cpu / max(frames1 - frames0, 1),
                "fps": (frames1 - frames0) / (wall1 - wall0)}


class Program(e2e.Game):
    """The game or the bare window on a virtual screen of its own, both started alike: the
    screen says when it is ready, so no client has come and gone before the one measured."""

    def __init__(self, command, folder, env):
        self.folder = folder
        os.makedirs(folder, exist_ok=True)
        read_end, write_end = os.pipe()
        self.xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "800x1000x24",
                                      "-nolisten", "tcp"], pass_fds=(write_end,),
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as screen:
            self.display = ":" + screen.readline().strip()
        self.env = dict(os.environ, DISPLAY=self.display, **LLVMPIPE, **env)
        self.state_file = os.path.join(folder, "state.json")
        self.window = None
        log = os.path.join(folder, "log")
        self.started = time.monotonic()
        self.process = subprocess.Popen(list(TWO_CORES) + command(self.state_file), env=self.env,
                                        stdout=subprocess.DEVNULL, stderr=open(log, "w"))
        self._wait(lambda: self.state().get("frame", 0) >= 1 or self.process.poll() is not None, 20,
                   "the first frame", step=0.001)
        self.first_frame_seconds = time.monotonic() - self.started
        if self.process.poll() is not None:
            with open(log) as text:
                raise RuntimeError("%s ended at once: %s" % (command("")[0], text.read().strip()))


def start_game(binary, folder, motion):
    game = Program(lambda state: [binary, "--seed", "1", "--data-dir", os.path.join(folder, "data"), "--state-file",
                                  state, "--window", "%dx%d" % (e2e.WIDTH, e2e.HEIGHT), "--lang", "en"],
                   folder, dict({"LANG": "C.UTF-8", "LC_ALL": "", "LC_MESSAGES": "", "ALSOFT_DRIVERS": "null",
                                 "XDG_CONFIG_HOME": os.path.join(folder, "config")}, **motion))
    game._wait(game._find_window, 20, "the game's window")
    return game


def run_anchor(binary, folder):
    anchor = Program(lambda state: [binary, state, "%dx%d" % (e2e.WIDTH, e2e.HEIGHT)], folder, {})
    try:
        load = Load(anchor.process.pid, lambda: anchor.state().get("frame", 0)).measure()
        peak = peak_megabytes(anchor.process.pid)
    finally:
        anchor.close()
    return {"first": anchor.first_frame_seconds, "load": load, "peak": peak}


def choose_level(game, key, level):
    """Steps through the levels with `key` until `level`: on a busy machine a key may go astray."""
    for _ in range(8):
        if game.wait_quiet()["level"] == level:
            return
        game.key(key)
    raise RuntimeError("the title never reached " + level)


def run_game(binary, folder, motion):
    game = start_game(binary, folder, motion)
    try:
        load = Load(game.process.pid, lambda: game.state().get("drawn", 0))
        states = {}
        game.wait_for(lambda s: s["scene"] == "TITLE", 10, "the title")
        game.wait_quiet()
        states["title"] = load.measure()
        choose_level(game, "Right", "EXPERT")
        states["EXPERT spin"] = load.measure()
        spin_peak = peak_megabytes(game.process.pid)
        choose_level(game, "Left", "EASY")
        e2e.start_game(game)
        e2e.first_dig(game)
        game.wait_quiet()
        states["playing, no input"] = load.measure()
        e2e.play_to_loss(game)
        game.wait_quiet()
        states["game over"] = load.measure()
        e2e.back_to_title(game)
        game.click("SHOW_RULE")
        game.wait_quiet()
        states["a panel open"] = load.measure()
        peak = peak_megabytes(game.process.pid)
    finally:
        game.close()
    return {"first": game.first_frame_seconds, "states": states, "spin_peak": spin_peak, "peak": peak}


def report(name, games, anchors, reduced):
    bare_first = statistics.median(a["first"] for a in anchors) * 1000.0
    bare_cpu = statistics.median(a["load"]["cpu_per_second"] for a in anchors) * 1000.0
    bare_frame = statistics.median(a["load"]["cpu_per_frame"] for a in anchors) * 1000.0
    bare_peak = statistics.median(a["peak"] for a in anchors)
    print("\n" + name)
    print("%-34s %10s %10s %7s %7s" % ("", "game", "bare", "ratio", "target"))

    def row(label, game, anchor, unit, target=None):
        ratio = game / anchor if anchor else float("nan")
        aim = "%6.2fx%s" % (target, "" if ratio <= target else " !") if target else ""
        print("%-34s %8.1f %s %8.1f %s %6.2fx %s" % (label, game, unit, anchor, unit, ratio, aim))

    row("first frame shown after start", statistics.median(g["first"] for g in games) * 1000.0, bare_first, "ms",
        TARGETS["first"])
    for state in STATES:
        cpu = statistics.median(g["states"][state]["cpu_per_second"] for g in games) * 1000.0
        fps = statistics.median(g["states"][state]["fps"] for g in games)
        row("CPU a second, %s" % state, cpu, bare_cpu, "ms", TARGETS["reduced" if reduced else state])
        print("%-34s %8.0f frames drawn a second" % ("", fps))
    spin = statistics.median(g["states"]["EXPERT spin"]["cpu_per_frame"] for g in games) * 1000.0
    row("CPU a frame drawn, EXPERT spin", spin, bare_frame, "ms")
    row("peak memory after the EXPERT spin", statistics.median(g["spin_peak"] for g in games), bare_peak, "MB")
    row("peak memory over the whole run", statistics.median(g["peak"] for g in games), bare_peak, "MB",
        TARGETS["peak"])


def main():
    args = sys.argv[1:]
    before = None
    if "--before" in args:
        at = args.index("--before")
        before = os.path.abspath(args[at + 1])
        del args[at:at + 2]
    binary = os.path.abspath(args[0])
    runs = int(args[1]) if len(args) > 1 else 3
    binaries = [("before", before)] if before else []
    binaries.append(("this build" if before else "", binary))
    games = {(b, m): [] for b, _ in binaries for m in MOTIONS}
    anchors = []
    with tempfile.TemporaryDirectory(prefix="voxtrench-bench-") as work:
        bare = build_anchor(work)
        for run in range(runs):
            steps = [lambda r=run: anchors.append(run_anchor(bare, os.path.join(work, "anchor%d" % r)))]
            for which, path in binaries:
                for motion, env in MOTIONS.items():
                    steps.append(lambda r=run, w=which, p=path, m=motion, e=env: games[(w, m)].append(
                        run_game(p, os.path.join(work, "game%d-%s-%s" % (r, w, m)).replace(" ", "_"), e)))
            # Each run turns the order round by one, so that no program always follows another.
            shift = run % len(steps)
            for step in steps[shift:] + steps[:shift]:
                step()
    print("%d runs, each of the game and of the bare window, taking turns; medians" % runs)
    for (which, motion), measured in games.items():
        report(("%s, %s" % (which, motion)).strip(", "), measured, anchors, motion == "reduced motion")
    return 0


if __name__ == "__main__":
    sys.exit(main())
