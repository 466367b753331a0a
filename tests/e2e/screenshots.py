#!/usr/bin/env python3
"""Takes the README's screenshots from the real game in a virtual X screen: the title, a game in
play, a loss, a clear with the ranking, the records panel, the rules in English and Japanese, and
games at NORMAL and EXPERT with the map of the cursor's layer.

usage: screenshots.py BINARY FOLDER
"""

import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import desktop_e2e as e2e  # noqa: E402


def panel(game, button, name, folder):
    game.wait_quiet()
    game.click(button)
    game.wait_quiet()
    time.sleep(0.4)
    e2e.save(folder, name, game.shot())
    game.key("Escape")
    game.wait_quiet()


def layer_map(binary, folder, work, level_steps, name):
    game = e2e.Game(binary, os.path.join(work, name), seed=7)
    try:
        game.wait_for(lambda s: s["scene"] == "TITLE", 10, "the title")
        game.wait_quiet()
        for _ in range(level_steps):
            game.click("FOLLOWING_LEVEL")
            game.wait_quiet()
        e2e.start_game(game)
        e2e.first_dig(game)
        for key in ("d", "e", "d", "w", "f", "a"):
            game.key(key)
        time.sleep(0.4)
        e2e.save(folder, name, game.shot())
    finally:
        game.close()


def main():
    binary, folder = os.path.abspath(sys.argv[1]), sys.argv[2]
    os.makedirs(folder, exist_ok=True)
    with tempfile.TemporaryDirectory(prefix="voxtrench-shots-") as work:
        game = e2e.Game(binary, os.path.join(work, "en"), seed=7)
        try:
            title, _ = e2e.start_game(game)
            e2e.save(folder, "title", title)
            e2e.play_to_loss(game, wrong_flag=True)
            time.sleep(0.6)
            e2e.save(folder, "game-over", max((game.shot() for _ in range(4)),
                                              key=lambda i: e2e.accent_share(i, e2e.RESULT_LINE)))
            e2e.back_to_title(game)
            e2e.start_game(game)
            game.key("f")
            time.sleep(0.3)
            e2e.save(folder, "play", game.shot())
            game.key("f")
            e2e.play_to_clear(game)
            time.sleep(1.0)
            game.click("RANKING_NAME")
            subprocess.run(["xdotool", "type", "--window", game.window, "Mika"], env=game.env, check=True)
            game.click("RANKING_SEND")
            time.sleep(1.5)
            e2e.save(folder, "clear-ranking", game.shot())
            game.click("RANKING_CLOSE")
            game.wait_for(lambda s: not s["rankingShown"], 5, "the ranking to close")
            e2e.back_to_title(game)
            panel(game, "GAME_RECORD", "records", folder)
            panel(game, "SHOW_RULE", "rules-en", folder)
        finally:
            game.close()
        game = e2e.Game(binary, os.path.join(work, "ja"), seed=7, lang="ja")
        try:
            panel(game, "SHOW_RULE", "rules-ja", folder)
        finally:
            game.close()
        layer_map(binary, folder, work, 1, "play-map-normal")
        layer_map(binary, folder, work, 3, "play-map-expert")
    return 0


if __name__ == "__main__":
    sys.exit(main())
