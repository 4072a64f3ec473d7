#!/usr/bin/env bash
# Runs the release build: in a window when there is a display, otherwise headless with the
# game playing itself. Extra arguments go to the binary.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
binary="$root/build/release/lumafield"
if [ ! -x "$binary" ]; then
  echo "run-game: $binary is missing; build it with: cmake --preset release && cmake --build --preset release" >&2
  exit 1
fi
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$binary" "$@"
fi
echo "run-game: no display, running headless with --autoplay" >&2
exec "$binary" --headless --autoplay "$@"
