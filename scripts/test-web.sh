#!/usr/bin/env bash
# Builds the browser page (scripts/build-web.sh: the wasm libraries once, then the page) and
# runs the browser tests on it in headless Chromium: the page against the desktop build's
# pictures, then the page as an installed app that plays offline and updates whole.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
scripts/build-web.sh
# The desktop build draws the pictures the page's are compared with.
native=${LUMAFIELD_NATIVE_BUILD:-build/dev}
cmake --build "$native" --target lumafield
# Debian's python, which has selenium and Pillow from its packages.
/usr/bin/python3 web/tests/test_page.py build/web "$native/lumafield"
/usr/bin/python3 web/tests/test_offline.py build/web
