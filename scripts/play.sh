#!/usr/bin/env bash
# Installs what building and running the game needs and is missing, builds the game alone (no
# tests, into build/play) and opens it in a window. Arguments go to the game, for example:
#   scripts/play.sh --window 720x1280 --lang ja
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh play
cmake --preset play >/dev/null
cmake --build --preset play -j "$(nproc)"
exec build/play/src/app/voxtrench "$@"
