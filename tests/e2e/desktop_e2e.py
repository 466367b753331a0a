#!/usr/bin/env python3
"""End-to-end test of the desktop game: the real binary in a virtual X screen, played with
xdotool by the buttons' positions and by keys, checked by screenshots read back from the screen
and by the sound recorded through OpenAL Soft's wave driver.

usage: desktop_e2e.py BINARY [--shots FOLDER]
"""

import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import wavefile  # noqa: E402
import xwdimage  # noqa: E402

WIDTH, HEIGHT = 540, 960
# The music's pitch at EASY and at EXPERT, as the game is configured.
PITCH_EASY, PITCH_EXPERT = 0.9, 1.2
FAILURES = []


def check(condition, what):
    print(("ok   " if condition else "FAIL ") + what, flush=True)
    if not condition:
        FAILURES.append(what)


class Game:
    def __init__(self, binary, folder, seed, record=None, lang="en", prefix=(), extra_env=None):
        self.folder = folder
        os.makedirs(folder, exist_ok=True)
        self.display = ":%d" % (80 + os.getpid() % 100)
        self.xvfb = subprocess.Popen(["Xvfb", self.display, "-screen", "0", "800x1000x24", "-nolisten", "tcp"],
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.env = dict(os.environ, DISPLAY=self.display, LANG="C.UTF-8", LC_ALL="", LC_MESSAGES="",
                        XDG_CONFIG_HOME=os.path.join(folder, "config"))
        self._wait(lambda: subprocess.run(["xdpyinfo"], env=self.env, capture_output=True).returncode == 0, 10,
                   "the virtual screen")
        if record:
            conf = os.path.join(folder, "alsoft.conf")
            with open(conf, "w") as out:
                out.write("[general]\ndrivers=wave\n[wave]\nfile=%s\n" % record)
            self.env.update(ALSOFT_CONF=conf, ALSOFT_DRIVERS="wave")
        else:
            self.env.update(ALSOFT_DRIVERS="null")
        self.env.update(extra_env or {})
        self.state_file = os.path.join(folder, "state.json")
        self.started = time.monotonic()
        self.process = subprocess.Popen(list(prefix) + [binary, "--seed", str(seed), "--data-dir", os.path.join(folder, "data"),
                                         "--state-file", self.state_file, "--window", "%dx%d" % (WIDTH, HEIGHT),
                                         "--lang", lang],
                                        env=self.env, stdout=subprocess.DEVNULL,
                                        stderr=open(os.path.join(folder, "game.log"), "w"))
        self.window = None
        self._wait(lambda: self.state().get("frame", 0) >= 1, 20, "the first frame", step=0.001)
        # From the start of the process to the first frame swapped onto the screen.
        self.first_frame_seconds = time.monotonic() - self.started
        self._wait(self._find_window, 20, "the game's window")
        self._wait(lambda: self.state().get("frame", 0) >= 2, 20, "the first frames")

    def _find_window(self):
        found = subprocess.run(["xdotool", "search", "--name", "^Voxtrench$"], env=self.env, capture_output=True,
                               text=True).stdout.split()
        self.window = found[0] if found else None
        return self.window is not None

    @staticmethod
    def _wait(predicate, seconds, what, step=0.05):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            if predicate():
                return
            time.sleep(step)
        raise RuntimeError("gave up waiting for " + what)

    def state(self):
        try:
            with open(self.state_file) as f:
                return json.load(f)
        except (OSError, ValueError):
            return {}

    def wait_for(self, predicate, seconds, what):
        self._wait(lambda: predicate(self.state()), seconds, what)
        return self.state()

    def wait_quiet(self, seconds=15):
        """Until no sequence runs: no flag of the animation holder is set."""
        return self.wait_for(lambda s: s and not any(s["animating"].values()), seconds, "the animations to end")

    def click(self, name):
        x, y = self.wait_for(lambda s: name in s.get("buttons", {}), 10, "the button " + name)["buttons"][name]
        subprocess.run(["xdotool", "mousemove", "--window", self.window, str(x), str(y), "click", "1"],
                       env=self.env, check=True)
        time.sleep(0.15)

    def click_cell(self, name, button=1):
        """Clicks the middle of a cell as it is drawn: the left button taps it, the right one flags."""
        x, y = self.wait_for(lambda s: name in s.get("cells", {}), 10, "the cell " + name)["cells"][name]
        subprocess.run(["xdotool", "mousemove", "--window", self.window, str(x), str(y), "click", str(button)],
                       env=self.env, check=True)
        time.sleep(0.15)

    def key(self, name):
        subprocess.run(["xdotool", "key", "--window", self.window, name], env=self.env, check=True)
        time.sleep(0.15)

    def shot(self):
        return xwdimage.grab(self.display, self.window)

    def close(self):
        self.process.terminate()
        try:
            self.process.wait(10)
        except subprocess.TimeoutExpired:
            self.process.kill()
        self.xvfb.terminate()
        self.xvfb.wait(5)


# Screenshots ---------------------------------------------------------------------------------

STAGE = (100, 260, 340, 340)  # left, top, width, height: where the cube turns, clear of buttons


def region(image, box):
    left, top, width, height = box
    return [image.pixel(x, y) for y in range(top, top + height, 4) for x in range(left, left + width, 4)]


def shutter_share(image):
    """How much of the stage is the shutter's grey slats: dark and without colour."""
    pixels = region(image, STAGE)
    grey = [p for p in pixels if max(p) - min(p) < 28 and max(p) < 150]
    return len(grey) / len(pixels)


def differing_share(a, b, box=STAGE):
    pa, pb = region(a, box), region(b, box)
    return sum(1 for x, y in zip(pa, pb) if sum(abs(i - j) for i, j in zip(x, y)) > 60) / len(pa)


def cube_share(image):
    """How much of the stage differs from the background beside it, at the same height."""
    left, top, width, height = STAGE
    changed = total = 0
    for y in range(top, top + height, 4):
        reference = image.pixel(12, y)
        for x in range(left, left + width, 4):
            total += 1
            changed += sum(abs(i - j) for i, j in zip(image.pixel(x, y), reference)) > 45
    return changed / total


def accent_share(image, box):
    """The result line is written in the accent orange."""
    pixels = region(image, box)
    return sum(1 for r, g, b in pixels if r > 190 and 110 < g < 200 and b < 80) / len(pixels)


RESULT_LINE = (40, 125, 360, 56)


def ring_share(image):
    """The keyboard's focus ring is a band of amber, yellower than the accent."""
    pixels = region(image, (0, 0, WIDTH, HEIGHT))
    return sum(1 for r, g, b in pixels if r > 235 and 185 < g < 225 and b < 60) / len(pixels)


# Play ----------------------------------------------------------------------------------------

def cell_index(edge, x, y, z):
    return (x * edge + y) * edge + z


def move_cursor(game, target):
    for _ in range(30):
        cursor = game.state()["cursor"]
        if cursor == list(target):
            return
        for axis, name in enumerate("XYZ"):
            if cursor[axis] != target[axis]:
                game.click(("UP_" if cursor[axis] < target[axis] else "DOWN_") + name)
                game.wait_for(lambda s, c=cursor: s["cursor"] != c, 5, "the cursor to move")
                break
    raise RuntimeError("the cursor never reached %s" % (target,))


def start_game(game):
    game.wait_for(lambda s: s["scene"] == "TITLE", 10, "the title")
    game.wait_quiet()
    time.sleep(0.3)
    title = game.shot()
    game.click("BACKGROUND")
    # The shutter falls over the screen and rises again on the play field.
    covered = 0.0
    deadline = time.monotonic() + 3
    while time.monotonic() < deadline and covered < 0.9:
        covered = max(covered, shutter_share(game.shot()))
    game.wait_for(lambda s: s["scene"] == "START_GAME", 10, "the game to start")
    game.wait_quiet()
    return title, covered


def first_dig(game):
    game.key("space")
    return game.wait_for(lambda s: s["scene"] == "PLAYING_GAME" and s["board"]["mines"], 5, "the first dig")


def play_to_loss(game, wrong_flag=False):
    """Digs a mine after the first dig; with `wrong_flag`, first flags a safe cell, so that the ending
    shows both of its marks."""
    state = first_dig(game)
    edge, mines, states = state["board"]["edge"], state["board"]["mines"], state["board"]["states"]
    cells = [(x, y, z) for x in range(edge) for y in range(edge) for z in range(edge)]
    if wrong_flag:
        move_cursor(game, next(c for c in cells
                               if mines[cell_index(edge, *c)] == "0" and states[cell_index(edge, *c)] == "U"))
        game.key("f")
    target = next(c for c in cells if mines[cell_index(edge, *c)] == "1")
    move_cursor(game, target)
    game.click("DIG")
    return game.wait_for(lambda s: s["scene"] == "GAME_OVER", 5, "the loss")


def touch_cells(game):
    """A click on a cell brings the cursor there; a right click flags a cell, a second one lifts the flag."""
    state = game.wait_for(lambda s: len(s.get("cells", {})) >= 2, 5, "cells to touch")
    cursor = "_".join(map(str, state["cursor"]))
    first, second = [name for name in sorted(state["cells"]) if name != cursor][:2]
    game.click_cell(first)
    moved = game.wait_for(lambda s: "_".join(map(str, s["cursor"])) == first, 5, "the cursor on the clicked cell")
    check(moved["scene"] == "START_GAME", "a click on a cell moves the cursor there and digs nothing")
    edge = moved["board"]["edge"]
    index = cell_index(edge, *map(int, second.split("_")))
    game.click_cell(second, button=3)
    flagged = game.wait_for(lambda s: s["board"]["states"][index] == "F", 5, "the flag")
    check("_".join(map(str, flagged["cursor"])) == second, "a right click flags the cell under the pointer")
    game.click_cell(second, button=3)
    game.wait_for(lambda s: s["board"]["states"][index] == "U", 5, "the flag to come away")


def play_to_clear(game):
    state = first_dig(game)
    edge, mines = state["board"]["edge"], state["board"]["mines"]
    for _ in range(edge ** 3):
        state = game.state()
        if state["scene"] != "PLAYING_GAME":
            break
        states = state["board"]["states"]
        target = next(((x, y, z) for x in range(edge) for y in range(edge) for z in range(edge)
                       if mines[cell_index(edge, x, y, z)] == "0" and states[cell_index(edge, x, y, z)] == "U"),
                      None)
        if target is None:
            break
        move_cursor(game, target)
        game.key("space")
        game.wait_for(lambda s, before=states: s["board"]["states"] != before or s["scene"] != "PLAYING_GAME", 5,
                      "the dig")
    return game.wait_for(lambda s: s["scene"] == "CLEAR_SHOW_RANKING", 10, "the ranking after the clear")


def back_to_title(game):
    game.click("BACKGROUND")
    game.wait_for(lambda s: s["scene"] == "TITLE" or s["interstitialShowing"], 10, "the way back to the title")
    state = game.wait_quiet()
    if state["interstitialShowing"]:
        game.click("INTERSTITIAL_CLOSE")
        game.wait_for(lambda s: not s["interstitialShowing"], 5, "the advertisement to close")


def save(shots, name, image):
    if shots:
        image.crop(0, 0, WIDTH, HEIGHT).save_png(os.path.join(shots, name + ".png"))


def test_games(binary, folder, shots):
    game = Game(binary, folder, seed=7)
    try:
        title, covered = start_game(game)
        save(shots, "title", title)
        check(cube_share(title) > 0.08, "the title shows the cube (%.2f of the stage)" % cube_share(title))
        check(shutter_share(title) < 0.3, "the title is not behind the shutter")
        check(covered > 0.9, "the shutter covers the stage mid-sequence (%.2f)" % covered)

        lost = play_to_loss(game)
        time.sleep(0.5)
        loss = max((game.shot() for _ in range(4)), key=lambda i: accent_share(i, RESULT_LINE))
        save(shots, "game-over", loss)
        check(lost["results"]["loseSum_Easy"] == 1, "the loss is counted")
        check(accent_share(loss, RESULT_LINE) > 0.01, "the result line shows after the loss")
        back_to_title(game)

        start_game(game)
        play = game.shot()
        save(shots, "play", play)
        check(cube_share(play) > 0.08, "the cube is drawn in play")
        check(accent_share(play, RESULT_LINE) < 0.005, "no result line in play")
        touch_cells(game)
        won = play_to_clear(game)
        time.sleep(1.0)
        clear = game.shot()
        save(shots, "clear-ranking", clear)
        check(won["results"]["winSum_Easy"] == 1, "the clear is counted")
        check(won["rankingShown"], "the ranking screen is loaded after the clear")
        check(differing_share(clear, play, (40, 300, 460, 400)) > 0.2, "the ranking covers the field")
        game.click("RANKING_CLOSE")
        game.wait_for(lambda s: not s["rankingShown"], 5, "the ranking to close")
        game.wait_quiet()
        unringed = ring_share(game.shot())
        game.key("Tab")
        ringed = game.shot()
        save(shots, "result-focus", ringed)
        check(ring_share(ringed) > unringed + 0.0005,
              "Tab rings a button (%.4f of the window, %.4f before)" % (ring_share(ringed), unringed))
        game.key("Escape")
        check(ring_share(game.shot()) <= unringed + 0.0005, "Escape drops the ring")
    finally:
        game.close()


def test_music_pitch(binary, folder):
    recording = os.path.join(folder, "sound.wav")
    game = Game(binary, folder, seed=11, record=recording)
    try:
        # The wave driver writes from when the device opens, just before the first frame.
        opened = game.started
        easy = (time.monotonic() - opened + 0.5, None)
        time.sleep(9.6)
        for _ in range(3):
            game.click("FOLLOWING_LEVEL")
            game.wait_quiet()
        game.wait_for(lambda s: s["level"] == "EXPERT", 5, "EXPERT")
        easy = (easy[0], time.monotonic() - opened - 3.0)
        expert = (time.monotonic() - opened + 0.5, None)
        time.sleep(7.8)
        expert = (expert[0], time.monotonic() - opened - 0.3)
    finally:
        game.close()
    samples, rate = wavefile.read_mono(recording)
    cut = lambda span: samples[int(span[0] * rate):int(span[1] * rate)]  # noqa: E731
    check(wavefile.rms(cut(easy)) > 0.01, "the music plays (rms %.3f)" % wavefile.rms(cut(easy)))
    # Each span holds a whole loop of the music, so both hold the same notes.
    ratio = wavefile.pitch_ratio(cut((easy[0], easy[0] + 8.0 / PITCH_EASY)),
                                 cut((expert[0], expert[0] + 8.0 / PITCH_EXPERT)), rate)
    expected = PITCH_EXPERT / PITCH_EASY
    check(abs(ratio - expected) < 0.03 * expected,
          "the music is higher at EXPERT by %.3f (expected %.3f)" % (ratio, expected))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("binary")
    parser.add_argument("--shots", help="keep the screenshots in this folder")
    args = parser.parse_args()
    for tool in ("Xvfb", "xdotool", "xwd", "xdpyinfo"):
        if shutil.which(tool) is None:
            print("missing tool: " + tool)
            return 1
    if args.shots:
        os.makedirs(args.shots, exist_ok=True)
    with tempfile.TemporaryDirectory(prefix="voxtrench-e2e-") as folder:
        games, sound = os.path.join(folder, "games"), os.path.join(folder, "sound")
        os.makedirs(games)
        os.makedirs(sound)
        test_games(os.path.abspath(args.binary), games, args.shots)
        test_music_pitch(os.path.abspath(args.binary), sound)
    total = 14
    print("%d passed, %d failed" % (total - len(FAILURES), len(FAILURES)))
    return 1 if FAILURES else 0


if __name__ == "__main__":
    sys.exit(main())
