#!/usr/bin/env bash
# Checks the include direction, builds the dev preset (debug, warnings on) and runs every
# test.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
scripts/check-includes.sh
cmake --preset dev
cmake --build --preset dev
# The renderer comparison draws with OpenGL too, which needs a display: Xvfb gives one.
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
  xvfb-run -a ctest --preset dev
else
  ctest --preset dev
fi
