#!/usr/bin/env bash
# Checks what a build installs and packages (default build/dev, as scripts/test.sh leaves it):
# installs into a temporary prefix, starts the installed game headless from another folder
# until it reaches the home scene, validates the desktop entry and the AppStream data, opens
# the game's window under Xvfb to check it against the desktop entry, builds
# the Debian package, checks what it holds and has lintian find no error or warning in it.
# With LUMAFIELD_TEST_DPKG=1 and as root (CI sets both) it also installs the package with
# dpkg, plays 30 seconds of the installed game and removes the package again; a developer's
# system is never touched otherwise.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(cd "${1:-$root/build/dev}" && pwd)"
app=com.quillfen.lumafield
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/elsewhere" "$tmp/home"

fail() {
  echo "test-install: $*" >&2
  exit 1
}

# Plays 30 seconds headless from a folder of its own, with a fresh home, and checks the game
# found its assets and reached the home scene.
reaches_home() {
  local binary="$1" run="$tmp/run-$RANDOM"
  mkdir -p "$run"
  (cd "$tmp/elsewhere" && HOME="$tmp/home" XDG_DATA_HOME="$run/data" \
    "$binary" --headless --seconds 30 --trace "$run/trace.jsonl" >"$run/out" 2>"$run/log") ||
    fail "$binary exited with an error; its log: $(tail -5 "$run/log")"
  grep -q "no asset folder" "$run/log" && fail "$binary found no assets: $(grep "no asset folder" "$run/log")"
  grep '"ev":"scene"' "$run/trace.jsonl" | grep -q '"name":"HomeLayer"' ||
    fail "$binary did not reach the home scene in 30 seconds"
}

echo "test-install: installing $build into a temporary prefix"
prefix="$tmp/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
version="$("$prefix/bin/lumafield" --version)"
echo "$version"
grep -q "^assets [0-9a-f]\{16\} .* at $prefix/share/lumafield/assets$" <<<"$version" ||
  fail "the installed binary does not name its installed asset tree"
reaches_home "$prefix/bin/lumafield"
[ ! -e "$prefix/share/lumafield/assets/.assetc" ] || fail "the build cache was installed"

echo "test-install: validating the desktop entry and the AppStream data"
desktop-file-validate "$prefix/share/applications/$app.desktop"
"$root/scripts/check-window.sh" "$prefix/bin/lumafield" "$prefix/share/applications/$app.desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/$app.metainfo.xml"

echo "test-install: building the Debian package"
rm -f "$build"/package/lumafield_*.deb
cmake --build "$build" --target package >/dev/null
deb="$(ls "$build"/package/lumafield_*.deb)"
contents="$(dpkg-deb --contents "$deb" | awk '{print $6}')"
for file in ./usr/games/lumafield ./usr/share/lumafield/assets/VERSION \
  ./usr/share/doc/lumafield/copyright ./usr/share/doc/lumafield/changelog.gz \
  ./usr/share/lumafield/assets/lumacrew/team_kj.json ./usr/share/applications/$app.desktop \
  ./usr/share/icons/hicolor/scalable/apps/$app.svg ./usr/share/icons/hicolor/256x256/apps/$app.png \
  ./usr/share/metainfo/$app.metainfo.xml ./usr/share/man/man6/lumafield.6.gz; do
  grep -qx "$file" <<<"$contents" || fail "$deb does not hold $file"
done
depends="$(dpkg-deb --field "$deb" Depends)"
for library in libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-mixer-2.0-0 libcurl4 libsqlite3-0; do
  grep -q "$library" <<<"$depends" || fail "$deb does not depend on $library: $depends"
done
echo "test-install: $deb holds $(wc -l <<<"$contents") entries; Depends: $depends"
# Debian's own checks of a package; its notes below warning level (the size of the assets,
# a debug build's missing hardening) are for the record only.
lintian --fail-on error,warning "$deb" || fail "lintian finds faults in $deb"

if [ "${LUMAFIELD_TEST_DPKG:-}" = 1 ] && [ "$(id -u)" -eq 0 ]; then
  dpkg-query -W lumafield >/dev/null 2>&1 && fail "lumafield is installed already; not replacing it"
  echo "test-install: dpkg -i $deb"
  trap 'dpkg -r lumafield >/dev/null 2>&1 || true; rm -rf "$tmp"' EXIT
  dpkg -i "$deb" >/dev/null
  reaches_home /usr/games/lumafield
  desktop-file-validate /usr/share/applications/$app.desktop
  "$root/scripts/check-window.sh" /usr/games/lumafield /usr/share/applications/$app.desktop
  dpkg -r lumafield >/dev/null
  for left in /usr/share/lumafield /usr/games/lumafield /usr/share/doc/lumafield \
    /usr/share/applications/$app.desktop; do
    [ ! -e "$left" ] || fail "dpkg -r left $left behind"
  done
fi
echo "test-install: ok"
