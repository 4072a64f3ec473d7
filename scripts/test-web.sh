#!/usr/bin/env bash
# Builds the browser page (scripts/build-web.sh: the wasm libraries once, then the page) and
# runs the browser test on it in headless Chromium, against the desktop build's pictures.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
scripts/build-web.sh
# The desktop build draws the pictures the page's are compared with.
native=${LUMAFIELD_NATIVE_BUILD:-build/dev}
cmake --build "$native" --target lumafield
# Debian's python, which has selenium and Pillow from its packages.
/usr/bin/python3 web/tests/test_page.py build/web "$native/lumafield"
