#!/usr/bin/env bash
# Builds the page into build/web/page with Debian's emscripten, through ccache where there is one.
set -euo pipefail
cd "$(dirname "$0")/.."

# Emscripten's optimiser needs Debian's acorn, which lives outside Node's own search path.
export NODE_PATH=/usr/share/nodejs
launcher=()
if command -v ccache >/dev/null 2>&1; then
  export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake --preset web "${launcher[@]}" >/dev/null
cmake --build --preset web -j "$(nproc)"
