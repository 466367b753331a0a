#!/usr/bin/env bash
# Installs, with apt, the Debian packages one of two sets needs, only those missing:
#   deps.sh play   building and running the game: the compiler, CMake, the libraries it links, the fonts,
#                  librsvg's rsvg-convert (which draws the icons at build)
#   deps.sh test   the play set and everything the tests, benchmarks, fuzzing and the web build use;
#                  then, with npm, the web test's own packages as package-lock.json pins them
set -euo pipefail

play=(
  build-essential cmake ninja-build pkg-config
  libglm-dev nlohmann-json3-dev libcli11-dev libsqlite3-dev libcurl4-openssl-dev
  libstb-dev librsvg2-bin libfontconfig-dev libharfbuzz-dev libfribidi-dev libutf8proc-dev
  libglfw3-dev libgles-dev libegl-dev libopenal-dev libasound2-dev libgl1-mesa-dri
  fonts-dejavu-core fonts-ipafont-gothic
)
# xauth is what xvfb-run needs; x11-apps gives xwd and x11-utils xdpyinfo to the end to end;
# appstream, desktop-file-utils and lintian check what the package installs; clang-format the
# tree's layout; xdg-user-dirs names the pictures folder a share is copied to. The fonts draw the
# emoji in colour, Hindi and Thai that the text tests and the screenshots of names show.
test=(
  xvfb xauth xdotool x11-apps x11-utils python3
  googletest libgtest-dev libgmock-dev libbenchmark-dev zlib1g-dev
  postgresql haproxy
  clang libclang-rt-dev
  emscripten chromium ccache
  appstream desktop-file-utils lintian clang-format xdg-user-dirs
  fonts-noto-color-emoji fonts-lohit-deva fonts-tlwg-garuda-ttf
)

case "${1:-}" in
  play) packages=("${play[@]}") ;;
  test) packages=("${play[@]}" "${test[@]}") ;;
  *) echo "usage: deps.sh play|test" >&2; exit 2 ;;
esac
set_name=$1

# Tools a machine may already have from elsewhere (Node.js often comes with its own npm, which
# Debian's npm package conflicts with): the command is enough.
declare -A tools=()
if [ "$set_name" = test ]; then tools=([nodejs]=node [npm]=npm); fi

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

[ "$set_name" = test ] || exit 0

# The ranking's integration tests run Parse Server, which needs Node.js 20.19 or later; Debian 12's
# own nodejs is 18.
if ! node -e '
  const [major, minor] = process.versions.node.split(".").map(Number);
  process.exit(major > 20 || (major === 20 && minor >= 19) ? 0 : 1);
'; then
  echo "The tests need Node.js 20.19 or later, and $(command -v node) is $(node --version)." >&2
  echo "Install a newer Node.js (Debian 13's nodejs, or a Node.js 20 or 22 package) and run this again." >&2
  exit 1
fi

# The web test drives Debian's chromium with playwright-core, kept in node_modules as the lock pins it.
cd "$(dirname "$0")/.."
if ! node -e '
  const want = require("./package-lock.json").packages["node_modules/playwright-core"].version;
  process.exit(require("./node_modules/playwright-core/package.json").version === want ? 0 : 1);
' 2>/dev/null; then
  npm ci --no-audit --no-fund
fi
