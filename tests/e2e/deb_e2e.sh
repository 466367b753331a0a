#!/usr/bin/env bash
# The Debian package end to end: made by CPack from a build, installed with apt (which brings the
# libraries dpkg-shlibdeps named), started once, and removed, leaving none of its files behind.
# The package is taken off the machine however the stage ends.
#   tests/e2e/deb_e2e.sh BUILD_FOLDER
set -euo pipefail
build=$(realpath "${1:?usage: deb_e2e.sh BUILD_FOLDER}")
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi

if dpkg-query -W -f='${Status}' voxtrench 2>/dev/null | grep -q "install ok installed"; then
  echo "voxtrench is already installed here; this stage installs and removes its own, so it stops" >&2
  exit 1
fi

work=$(mktemp -d)
installed=0
cleanup() {
  if ((installed)); then $sudo env DEBIAN_FRONTEND=noninteractive apt-get purge -y -q voxtrench >/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

fail() { echo "deb: $*" >&2; exit 1; }

(cd "$work" && cpack --config "$build/CPackConfig.cmake" -B "$work" >/dev/null)
deb=$(ls "$work"/voxtrench_*.deb)
echo "made $(basename "$deb") ($(du -k "$deb" | cut -f1) KiB)"
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for library in libglfw3 libopenal1 libsqlite3-0 libcurl4 libfontconfig1 libharfbuzz0b libfribidi0 fonts-dejavu-core; do
  [[ "$depends" == *"$library"* ]] || fail "the package does not depend on $library"
done

installed=1
$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "$deb" >/dev/null
dpkg-query -L voxtrench >"$work/files"
for file in /usr/bin/voxtrench /usr/share/applications/io.github.voxtrench.voxtrench.desktop \
            /usr/share/metainfo/io.github.voxtrench.voxtrench.metainfo.xml \
            /usr/share/icons/hicolor/scalable/apps/voxtrench.svg /usr/share/man/man6/voxtrench.6; do
  grep -qx "$file" "$work/files" || fail "the package lacks $file"
done
desktop-file-validate /usr/share/applications/io.github.voxtrench.voxtrench.desktop
appstreamcli validate --no-net --pedantic /usr/share/metainfo/io.github.voxtrench.voxtrench.metainfo.xml >/dev/null ||
  fail "appstreamcli finds fault with the metainfo"
readelf -S /usr/bin/voxtrench | grep -q '\.debug_info' && fail "the installed binary keeps its debug symbols"
echo "binary $(du -k /usr/bin/voxtrench | cut -f1) KiB, stripped"

version=$(voxtrench --version)
[ "$version" = "voxtrench $(dpkg-deb -f "$deb" Version)" ] || fail "--version says \"$version\""
echo "$version"
# The window for a second, on Xvfb, without a sound card.
mkdir "$work/data"
ALSOFT_DRIVERS=null xvfb-run -a voxtrench --frames 60 --data-dir "$work/data" >/dev/null 2>"$work/run.log" ||
  { cat "$work/run.log" >&2; fail "the installed game did not run"; }
echo "ran 60 frames in a window"

$sudo env DEBIAN_FRONTEND=noninteractive apt-get purge -y -q voxtrench >/dev/null
installed=0
while read -r file; do
  if [ -e "$file" ] && [ ! -d "$file" ]; then fail "$file is left after removal"; fi
done <"$work/files"
echo "removed cleanly"
