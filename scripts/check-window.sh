#!/usr/bin/env bash
# Opens the game's window on a display of its own (Xvfb) and checks what a desktop sees of
# it: the title, the icon (_NET_WM_ICON) and a class (WM_CLASS) that is the desktop entry's
# StartupWMClass, which is how a desktop ties the window to its launcher.
#   scripts/check-window.sh BINARY DESKTOP_ENTRY
set -euo pipefail
binary=$1
entry=$2

if [ -z "${LUMAFIELD_CHECK_WINDOW_DISPLAY:-}" ]; then
  exec env LUMAFIELD_CHECK_WINDOW_DISPLAY=1 xvfb-run -a "$0" "$@"
fi

fail() {
  echo "check-window: $*" >&2
  exit 1
}

data=$(mktemp -d)
"$binary" --seconds 20 --data-dir "$data" >"$data/out" 2>"$data/log" &
game=$!
trap 'kill $game 2>/dev/null; wait $game 2>/dev/null; rm -rf "$data"' EXIT

window=""
for _ in $(seq 100); do
  window=$(xwininfo -root -children | awk '/"Lumafield"/ {print $1; exit}')
  [ -n "$window" ] && break
  kill -0 $game 2>/dev/null || fail "$binary ended without a window; its log: $(tail -5 "$data/log")"
  sleep 0.1
done
[ -n "$window" ] || fail "no window named Lumafield within 10 seconds"

class=$(xprop -id "$window" WM_CLASS)
wanted=$(sed -n 's/^StartupWMClass=//p' "$entry")
[ -n "$wanted" ] || fail "$entry names no StartupWMClass"
[ "$class" = "WM_CLASS(STRING) = \"$wanted\", \"$wanted\"" ] ||
  fail "the window's class is not the desktop entry's $wanted: $class"
# The icon follows the window once its renderer is up, which takes a moment on a busy machine.
for _ in $(seq 100); do
  xprop -id "$window" _NET_WM_ICON >"$data/icon"
  grep -q "Icon (128 x 128)" "$data/icon" && break
  sleep 0.1
done
grep -q "Icon (128 x 128)" "$data/icon" || fail "the window has no 128-pixel icon: $(head -c 200 "$data/icon")"
echo "check-window: the window is named Lumafield, has its icon and the class $wanted"
