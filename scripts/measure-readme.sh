#!/usr/bin/env bash
# Measures the figures the README gives of the desktop game, on this machine's Debian 12 package
# lists, installing nothing:
#   - the binary `cmake --install build/play --strip` puts, and the .deb CPack makes of it;
#   - what `scripts/deps.sh play` and `deps.sh test` add to a fresh Debian 12 root, as apt's
#     simulation counts it. The fresh root is what `debootstrap --variant=minbase` installs (the
#     packages of priority required, the essential ones and apt, with what they depend on); apt is
#     pointed at a dpkg status file that lists exactly those, and asked what the sets would add.
#   scripts/measure-readme.sh        (after cmake --preset play && cmake --build --preset play)
set -euo pipefail
cd "$(dirname "$0")/.."

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "=== the binary ==="
[ -x build/play/src/app/voxtrench ] || { echo "build the play preset first" >&2; exit 1; }
cmake --install build/play --strip --prefix "$work/install" >/dev/null
bytes=$(stat -c %s "$work/install/games/voxtrench")
echo "installed, stripped: $bytes bytes ($(awk -v b="$bytes" 'BEGIN { printf "%.1f", b / 1e6 }') MB)"
(cd "$work" && cpack --config "$OLDPWD/build/play/CPackConfig.cmake" -B "$work/deb" >/dev/null 2>&1)
deb=$(ls "$work"/deb/voxtrench_*.deb)
echo "$(basename "$deb"): $(stat -c %s "$deb") bytes"

# The sets as scripts/deps.sh names them.
sets=$(bash -c 'source <(sed -n "/^play=(/,/^)/p; /^test=(/,/^)/p" scripts/deps.sh); echo "${play[*]}"; echo "${test[*]}"')
play=$(sed -n 1p <<<"$sets")
test=$(sed -n 2p <<<"$sets")

# apt with a dpkg database of the test's own and no lock on the machine's.
simulate() {
  apt-get --simulate -q -o Debug::NoLocking=1 -o Dir::State::status="$1" \
    install --no-install-recommends "${@:2}" 2>/dev/null | awk '/^Inst / { sub(/^\(/, "", $3); print $2 "=" $3 }'
}

# A dpkg status file that has the given name=version packages installed.
status_of() {
  : >"$2"
  while read -r package; do
    apt-cache show --no-all-versions "$package" | awk '
      NR == 1 { print; print "Status: install ok installed"; next }
      /^$/ { exit }
      { print }' >>"$2"
    echo >>"$2"
  done <"$1"
}

# Installed-Size is in KiB; apt counts megabytes of 1000 × 1000 bytes.
size_of() {
  xargs apt-cache show --no-all-versions <"$1" | awk '
    /^Installed-Size:/ { kib += $2 }
    END { printf "%.0f MB (%.0f MiB)", kib * 1024 / 1e6, kib / 1024 }'
}

echo "=== a fresh Debian 12 root (debootstrap --variant=minbase) ==="
: >"$work/empty"
apt-cache dumpavail | awk '
  /^Package:/ { package = $2 }
  /^Priority: required/ || /^Essential: yes/ { wanted[package] = 1 }
  END { for (p in wanted) print p }' | sort >"$work/base-names"
echo apt >>"$work/base-names"
# shellcheck disable=SC2046
simulate "$work/empty" $(cat "$work/base-names") >"$work/base"
echo "$(wc -l <"$work/base") packages, $(size_of "$work/base")"
status_of "$work/base" "$work/status"

for name in play test; do
  # shellcheck disable=SC2086
  if [ "$name" = play ]; then packages=$play; else packages="$play $test"; fi
  # shellcheck disable=SC2086
  simulate "$work/status" $packages >"$work/$name"
  echo "=== deps.sh $name adds ==="
  echo "$(wc -l <"$work/$name") packages, $(size_of "$work/$name")"
done
