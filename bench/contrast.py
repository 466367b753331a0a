#!/usr/bin/env python3
"""Measures, on the real desktop game under Xvfb, the contrast (WCAG 2 ratios) of what must be read
on the stage: the six count colours with their rim on the cursor's ball, "TAP TO START", the result
line and the panels' close hint on every level's background.

What lies behind a text is read from the screenshots: the cursor's ball is every ball-coloured pixel
of the stage, a line's backdrop the pixels just around its rectangle. The text's own colours are
the scene's (the UI and the figures are drawn unlit, so they reach the screen as they are), and
whether a dark rim is drawn is read from the screenshot too: enough near-black pixels where the text
is. A text with a rim reads where either its fill or its rim stands out, so its figure on a backdrop
pixel is the larger of the two ratios; without one, the fill's. The figure given is the least over
the pixels; the fill against its rim is given beside it. Blocks in front of a ball veil it and its
figure alike; the ball measured is the one of the dug cells with a count that shows most of itself,
and its rim stands for the six counts', which differ only in their fill.

usage: contrast.py BINARY
"""

import os
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
import desktop_e2e as e2e  # noqa: E402

# The scene's colours (scene/HoldersBuilder.cpp, GameUIBuilder.cpp, MineFieldsBuilder.cpp).
COUNTS = [(0, 114, 178), (0, 158, 115), (213, 94, 0), (204, 121, 167), (230, 159, 0), (86, 180, 233)]
FIGURE_RIM = (0.04 * 255, 0.04 * 255, 0.07 * 255)
LINE_RIM = (0.05 * 255, 0.05 * 255, 0.08 * 255)
WHITE = (255, 255, 255)
ACCENT = (0.9 * 255, 0.62 * 255, 0.0)
LEVELS = ["EASY", "NORMAL", "HARD", "EXPERT"]
# The stage between the top strips and the pad, in the window's pixels (540 x 960, half the canvas).
STAGE = (0, 200, 540, 380)


def luminance(rgb):
    def channel(c):
        c = c / 255.0
        return c / 12.92 if c <= 0.03928 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (channel(c) for c in rgb[:3])
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def ratio(a, b):
    la, lb = sorted((luminance(a), luminance(b)), reverse=True)
    return (la + 0.05) / (lb + 0.05)


def figure(fill, rim, backdrop):
    return min(max(ratio(fill, p), ratio(rim, p) if rim else 0.0) for p in backdrop)


# How much of a text's place is as dark as its rim; a rim is drawn where it is more than 1 %.
def dark_share(pixels, rim):
    return sum(1 for p in pixels if max(abs(a - b) for a, b in zip(p[:3], rim)) < 40) / max(len(pixels), 1)


def drawn_rim(rim, pixels):
    return rim if rim and dark_share(pixels, rim) > 0.01 else None


# The pixels of a canvas rectangle (centre x, centre y from the foot, width, height).
def inside(image, centre_x, centre_y, width, height):
    left, top = int((centre_x - width / 2) / 2), int((1920 - centre_y - height / 2) / 2)
    return [image.pixel(x, y) for y in range(top, top + int(height / 2)) for x in range(left, left + int(width / 2))]


# Lines that pulse are taken at their strongest of a few shots: where the rim shows most.
def line(name, text, images, fill, rim, rect):
    image = max(images, key=lambda i: dark_share(inside(i, *rect), rim or LINE_RIM))
    drawn = drawn_rim(rim, inside(image, *rect))
    return (name, text + (" (its rim not found)" if rim and not drawn else ""),
            figure(fill, drawn, around(image, *rect)), ratio(fill, drawn) if drawn else None)


# Canvas rectangle (centre x, centre y from the foot, width, height) to the window's pixels around it.
def around(image, centre_x, centre_y, width, height, gap=3):
    left = int((centre_x - width / 2) / 2)
    right = int((centre_x + width / 2) / 2)
    top = int((1920 - centre_y - height / 2) / 2) - gap
    bottom = int((1920 - centre_y + height / 2) / 2) + gap
    pixels = []
    for x in range(max(left, 0), min(right, image.width), 3):
        for y in (top, bottom):
            if 0 <= y < image.height:
                pixels.append(image.pixel(x, y))
    return pixels


# The selected ball is the one light, warm, yellow surface of the stage: its pixels, and those of
# the box around them, where its figure lies.
def ball_pixels(image):
    x0, y0, w, h = STAGE
    found = []
    for y in range(y0, y0 + h):
        for x in range(x0, x0 + w):
            r, g, b = image.pixel(x, y)[:3]
            if r > 150 and g > 0.8 * r and b < 0.75 * g and r - b > 70:
                found.append((x, y))
    if not found:
        return [], []
    xs, ys = [x for x, _ in found], [y for _, y in found]
    box = [image.pixel(x, y) for y in range(min(ys), max(ys) + 1) for x in range(min(xs), max(xs) + 1)]
    return [image.pixel(x, y) for x, y in found], box


# Shots over more than one pulse of a line (0.8 s up, 0.8 s down).
def shots(game, count=9):
    taken = []
    for _ in range(count):
        taken.append(game.shot())
        time.sleep(0.2)
    return taken


def count_at(mines, edge, cell):
    count = 0
    for axis in range(3):
        for step in (-1, 1):
            near = list(cell)
            near[axis] += step
            if 0 <= near[axis] < edge and mines[e2e.cell_index(edge, *near)] == "1":
                count += 1
    return count


def measure(binary, folder):
    rows = []
    game = e2e.Game(binary, folder, seed=7)
    try:
        for level, name in enumerate(LEVELS):
            game.wait_for(lambda s: s["scene"] == "TITLE", 10, "the title")
            game.wait_quiet()
            for _ in range(level):
                game.click("FOLLOWING_LEVEL")
                game.wait_quiet()
            time.sleep(0.3)
            rows.append(line(name, "TAP TO START", shots(game), WHITE, LINE_RIM, (540, 650, 800, 100)))
            game.click("SHOW_RULE")
            game.wait_quiet()
            time.sleep(0.4)
            panel = game.shot()
            if os.environ.get("CONTRAST_SHOTS"):
                e2e.save(os.environ["CONTRAST_SHOTS"], "panel-%s" % name, panel)
            rows.append(line(name, "TAP OUTSIDE TO CLOSE", [panel], WHITE, None, (540, 1850, 900, 60)))
            game.key("Escape")
            game.wait_quiet()
            time.sleep(0.8)
            e2e.start_game(game)
            state = e2e.first_dig(game)
            edge = state["board"]["edge"]
            states = game.state()["board"]["states"]
            mines = game.state()["board"]["mines"]
            counted = [(x, y, z) for x in range(edge) for y in range(edge) for z in range(edge)
                       if states[e2e.cell_index(edge, x, y, z)] == "D" and count_at(mines, edge, (x, y, z)) > 0]
            ball, box = [], []
            for cell in counted[:24]:
                e2e.move_cursor(game, cell)
                time.sleep(0.3)
                play = game.shot()
                found, around_ball = ball_pixels(play)
                if len(found) > len(ball):
                    ball, box = found, around_ball
                    if os.environ.get("CONTRAST_SHOTS"):
                        e2e.save(os.environ["CONTRAST_SHOTS"], "ball-%s" % name, play)
            rim = drawn_rim(FIGURE_RIM, box)
            for count, colour in enumerate(COUNTS, 1):
                rows.append((name, "count %d on the ball (%d px%s)" % (count, len(ball), "" if rim else ", no rim"),
                             figure(colour, rim, ball) if ball else float("nan"),
                             ratio(colour, rim) if rim else None))
            if game.state()["scene"] == "PLAYING_GAME":
                e2e.play_to_loss(game)
            time.sleep(0.8)
            rows.append(line(name, "result line", shots(game), ACCENT, LINE_RIM, (440, 1615, 680, 90)))
            e2e.back_to_title(game)
            game.wait_quiet()
            for _ in range(level):
                game.click("PREVIOUS_LEVEL")
                game.wait_quiet()
    finally:
        game.close()
    return rows


def main():
    with tempfile.TemporaryDirectory(prefix="voxtrench-contrast-") as folder:
        rows = measure(os.path.abspath(sys.argv[1]), folder)
    print("| level | text | on its backdrop | fill on rim |")
    print("|---|---|---|---|")
    for level, text, on_backdrop, on_rim in rows:
        print("| %s | %s | %.1f:1 | %s |" % (level, text, on_backdrop, "%.1f:1" % on_rim if on_rim else "-"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
