#!/usr/bin/env bash
# Installs, with apt, every Debian package that building and testing Voxtrench needs, and with npm
# the web test's own packages as package-lock.json pins them; only those missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libglm-dev nlohmann-json3-dev libcli11-dev libsqlite3-dev libcurl4-openssl-dev
  libstb-dev libfontconfig-dev libutf8proc-dev
  libglfw3-dev libgles-dev libegl-dev libopenal-dev fonts-dejavu-core fonts-ipafont-gothic
  xvfb xauth xdotool x11-apps sox python3 mesa-utils libgl1-mesa-dri
  googletest libgtest-dev libgmock-dev libbenchmark-dev zlib1g-dev
  postgresql haproxy
  clang libclang-rt-dev
  emscripten chromium ccache
)

# Tools a machine may already have from elsewhere (Node.js often comes with its own npm, which
# Debian's npm package conflicts with): the command is enough.
declare -A tools=([nodejs]=node [npm]=npm)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
for p in "${!tools[@]}"; do
  command -v "${tools[$p]}" >/dev/null 2>&1 || missing+=("$p")
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi

# The web test drives Debian's chromium with playwright-core, kept in node_modules as the lock pins it.
cd "$(dirname "$0")/.."
if ! node -e '
  const want = require("./package-lock.json").packages["node_modules/playwright-core"].version;
  process.exit(require("./node_modules/playwright-core/package.json").version === want ? 0 : 1);
' 2>/dev/null; then
  npm ci --no-audit --no-fund
fi
