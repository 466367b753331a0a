#!/usr/bin/env bash
# Installs what is missing, builds the game for phones' browsers with Debian's emscripten, and
# serves the page on 127.0.0.1. Open the address it prints; a phone on the same machine's network
# needs the port forwarded (adb reverse tcp:8080 tcp:8080 does it for an Android phone).
#   scripts/web.sh [PORT]       (8080 unless given)
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh test
bash scripts/build-web.sh
exec node scripts/serve-web.js build/web/page "${1:-8080}"
