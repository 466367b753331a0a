#!/usr/bin/env bash
# Times the no-guess boards' generation in WebAssembly under Node, built by Debian's emscripten with
# the page's optimisation, in one file (this emscripten would fetch a separate .wasm, which Node
# cannot); prints median, p99 and max per level.
#   bash bench/fair_boards_wasm.sh
set -euo pipefail
cd "$(dirname "$0")/.."
export NODE_PATH=/usr/share/nodejs
out=build/wasm-timing
mkdir -p "$out"
em++ -std=c++20 -Os -flto -DNDEBUG -Wall -Wextra -Werror -Isrc -sENVIRONMENT=node -sSINGLE_FILE=1 \
  bench/wasm/FairBoardsTiming.cpp src/field/FairBoards.cpp src/field/Solver.cpp src/field/PlayRules.cpp \
  src/engine/Random.cpp -o "$out/fair_boards.js"
node "$out/fair_boards.js"
