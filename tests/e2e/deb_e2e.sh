#!/usr/bin/env bash
# The Debian package end to end: made by CPack from a build, checked by lintian (no error, no
# warning), its dependencies resolved by apt's simulation, installed by dpkg into a throwaway root
# (never onto this machine, so no root or sudo is needed), started once from there, and removed,
# leaving none of its files behind.
#   tests/e2e/deb_e2e.sh BUILD_FOLDER
set -euo pipefail
build=$(realpath "${1:?usage: deb_e2e.sh BUILD_FOLDER}")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "deb: $*" >&2; exit 1; }

(cd "$work" && cpack --config "$build/CPackConfig.cmake" -B "$work" >/dev/null)
deb=$(ls "$work"/voxtrench_*.deb)
echo "made $(basename "$deb") ($(du -k "$deb" | cut -f1) KiB)"

# lintian warns when it runs as root, which is nothing of the package's.
lintian --display-info "$deb" 2>&1 | grep -v '^running with root privileges' >"$work/lintian" || true
cat "$work/lintian"
errors=$(grep -c '^E: ' "$work/lintian" || true)
warnings=$(grep -c '^W: ' "$work/lintian" || true)
echo "lintian: $errors errors, $warnings warnings"
((errors == 0 && warnings == 0)) || fail "lintian finds fault with the package"

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for library in libglfw3 libopenal1 libsqlite3-0 libcurl4 libfontconfig1 libharfbuzz0b libfribidi0 fonts-dejavu-core; do
  [[ "$depends" == *"$library"* ]] || fail "the package does not depend on $library"
done
apt-get install --simulate -q --no-install-recommends "$deb" >"$work/apt" 2>&1 ||
  { cat "$work/apt" >&2; fail "apt cannot satisfy the package's dependencies"; }

# An empty dpkg database of its own; the libraries the package depends on are this machine's, so
# dpkg is told not to look for them in the root.
root=$work/root
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates" "$root/var/lib/dpkg/triggers"
touch "$root/var/lib/dpkg/status"
dpkg_root=(dpkg --root="$root" --log=/dev/null --force-not-root --force-depends)
"${dpkg_root[@]}" --install "$deb" >"$work/dpkg" 2>&1 || { cat "$work/dpkg" >&2; fail "dpkg did not install it"; }
"${dpkg_root[@]}" --listfiles voxtrench >"$work/files"
game=$root/usr/games/voxtrench
for file in /usr/games/voxtrench /usr/share/applications/io.github.voxtrench.voxtrench.desktop \
            /usr/share/metainfo/io.github.voxtrench.voxtrench.metainfo.xml \
            /usr/share/icons/hicolor/scalable/apps/voxtrench.svg /usr/share/man/man6/voxtrench.6.gz \
            /usr/share/doc/voxtrench/copyright /usr/share/doc/voxtrench/changelog.gz; do
  grep -qx "$file" "$work/files" || fail "the package lacks $file"
done
desktop-file-validate "$root/usr/share/applications/io.github.voxtrench.voxtrench.desktop"
appstreamcli validate --no-net --pedantic "$root/usr/share/metainfo/io.github.voxtrench.voxtrench.metainfo.xml" >/dev/null ||
  fail "appstreamcli finds fault with the metainfo"
readelf -S "$game" | grep -q '\.debug_info' && fail "the installed binary keeps its debug symbols"
echo "binary $(du -k "$game" | cut -f1) KiB, stripped"

# The manual page names every option the game takes.
zcat "$root/usr/share/man/man6/voxtrench.6.gz" >"$work/manual"
for option in $("$game" --help | grep -oE -- '--[a-z][a-z-]+' | sort -u); do
  grep -qF -- "${option//-/\\-}" "$work/manual" || fail "the manual page does not name $option"
done

version=$("$game" --version)
[ "$version" = "voxtrench $(dpkg-deb -f "$deb" Version)" ] || fail "--version says \"$version\""
echo "$version"
# The window for a second, on Xvfb, without a sound card.
mkdir "$work/data"
ALSOFT_DRIVERS=null xvfb-run -a "$game" --frames 60 --data-dir "$work/data" >/dev/null 2>"$work/run.log" ||
  { cat "$work/run.log" >&2; fail "the installed game did not run"; }
echo "ran 60 frames in a window"

"${dpkg_root[@]}" --purge voxtrench >"$work/dpkg" 2>&1 || { cat "$work/dpkg" >&2; fail "dpkg did not remove it"; }
while read -r file; do
  if [ -e "$root$file" ] && [ ! -d "$root$file" ]; then fail "$file is left after removal"; fi
done <"$work/files"
echo "removed cleanly"
