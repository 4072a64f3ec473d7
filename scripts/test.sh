#!/usr/bin/env bash
# Builds the dev preset (debug, warnings on) and runs every test.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
cmake --preset dev
cmake --build --preset dev
ctest --preset dev
