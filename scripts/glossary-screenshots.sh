#!/usr/bin/env bash
# Draws the glossary's picture of every scene with the game's own screenshot command, from a
# fresh profile at 480x270, at a moment the scene shows what the child does there.
# Usage: scripts/glossary-screenshots.sh [BINARY] (default build/dev/lumafield).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
binary="${1:-$root/build/dev/lumafield}"
out="$root/docs/glossary"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
mkdir -p "$out"

# scene, seconds into it
shots=(
  "IntroduceLayer 3" "HomeLayer 4" "NoticeLayer 2" "WinLayer 1" "LoseLayer 1"
  "TaskGongzhu 8" "GZWalkLayer 6" "GZMogu 6" "GZTalkBoy 21" "CallLayer 30"
  "GZShapeLayer 5" "GZShapeover 4" "GZRiverLayer 8" "GZRiverOver 3" "GZKeyLayer 20"
  "GZKeyOver 3" "GZFishStart 8" "GZTuoFishLayer 6" "GZFishOver 8" "GZFindgz 9"
  "GZTaskOver 5"
)
for shot in "${shots[@]}"; do
  read -r scene seconds <<<"$shot"
  answer="$(printf 'advance %s\nscreenshot %s\nquit\n' "$seconds" "$out/$scene.png" |
    "$binary" --headless --control --scene "$scene" --window 480x270 --data-dir "$data" 2>/dev/null |
    sed -n 2p)"
  case "$answer" in
    *'"ok":true'*) echo "glossary: $out/$scene.png ($scene at ${seconds} s)" ;;
    *) echo "glossary: $scene: $answer" >&2; exit 1 ;;
  esac
done
