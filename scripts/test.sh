#!/usr/bin/env bash
# Checks the include direction, builds the dev preset (debug, warnings on) and runs every
# test.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
scripts/check-includes.sh
cmake --preset dev
cmake --build --preset dev
ctest --preset dev
