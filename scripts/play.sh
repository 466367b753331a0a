#!/usr/bin/env bash
# Installs what is missing, builds the game and opens it in a window. Arguments go to the game,
# for example: scripts/play.sh --window 720x1280 --lang ja
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh
cmake --preset default >/dev/null
cmake --build --preset default --target voxtrench -j "$(nproc)"
exec build/default/src/app/voxtrench "$@"
