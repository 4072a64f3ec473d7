#!/usr/bin/env bash
# Installs what the tests need beyond the game's own packages, checks the include direction,
# builds the dev preset (debug, warnings on, tests and benchmarks) and runs every test.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
scripts/install-test-deps.sh
scripts/check-includes.sh --self-test
scripts/check-includes.sh
cmake --preset dev
cmake --build --preset dev
# The renderer comparison draws with OpenGL too, which needs a display: Xvfb gives one.
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
  xvfb-run -a ctest --preset dev
else
  ctest --preset dev
fi
