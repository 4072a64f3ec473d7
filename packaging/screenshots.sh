#!/usr/bin/env bash
# Draws the README's and the AppStream data's screenshots with the game's own screenshot
# command, from a fresh profile at 960x540: the home scene, the chapter board and the river
# crossing puzzle. Usage: packaging/screenshots.sh [BINARY] (default build/release/lumafield).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
binary="${1:-$root/build/release/lumafield}"
out="$root/docs/screenshots"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
mkdir -p "$out"

# scene, seconds into it, file
shots=(
  "HomeLayer 6 home"
  "NoticeLayer 2 chapters"
  "GZRiverLayer 12 puzzle"
)
for shot in "${shots[@]}"; do
  read -r scene seconds name <<<"$shot"
  answer="$(printf 'advance %s\nscreenshot %s\nquit\n' "$seconds" "$out/$name.png" |
    "$binary" --headless --control --scene "$scene" --window 960x540 --data-dir "$data" 2>/dev/null |
    sed -n 2p)"
  case "$answer" in
    *'"ok":true'*) echo "screenshots: $out/$name.png ($scene at ${seconds} s)" ;;
    *) echo "screenshots: $scene: $answer" >&2; exit 1 ;;
  esac
done
