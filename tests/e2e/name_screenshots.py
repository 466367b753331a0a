#!/usr/bin/env python3
"""Takes pictures of names in other scripts on the real game's ranking after a clear, in a virtual
X screen: names in Hebrew, Arabic, Hindi, Thai, Japanese and emoji sequences (a skin tone, a flag, a
rainbow flag) typed into the name field, and the board once the last one is sent.

usage: name_screenshots.py BINARY FOLDER
"""

import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import desktop_e2e as e2e  # noqa: E402

NAMES = (
    ("name-hebrew", "שלום Ana"),
    ("name-arabic", "محمد علي"),
    ("name-hindi", "नमस्ते राम"),
    ("name-thai", "สวัสดี ไทย"),
    ("name-japanese", "山田はなこ"),
    ("name-emoji", "Ana👍🏽🇯🇵🏳️‍🌈😀"),
)


def main():
    binary, folder = os.path.abspath(sys.argv[1]), sys.argv[2]
    os.makedirs(folder, exist_ok=True)
    with tempfile.TemporaryDirectory(prefix="voxtrench-names-") as work:
        game = e2e.Game(binary, os.path.join(work, "en"), seed=7)
        try:
            e2e.start_game(game)
            e2e.play_to_clear(game)
            time.sleep(1.0)
            game.click("RANKING_NAME")
            for shot, name in NAMES:
                for _ in range(12):
                    game.key("BackSpace")
                # Slowly: xdotool maps each character the keyboard lacks onto a spare key for its press,
                # and the game reads a press mapped back too soon as another.
                subprocess.run(["xdotool", "type", "--delay", "250", "--window", game.window, name], env=game.env,
                               check=True)
                time.sleep(0.6)
                e2e.save(folder, shot, game.shot())
            game.click("RANKING_SEND")
            time.sleep(1.5)
            e2e.save(folder, "name-sent", game.shot())
        finally:
            game.close()


if __name__ == "__main__":
    main()
