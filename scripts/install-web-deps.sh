#!/usr/bin/env bash
# Installs the Debian packages of the browser build and its test: the wasm compiler, tclsh
# (SQLite's source makes its single-file form with it), the headless browser with its driver,
# Pillow to compare pictures and brotli to measure the download. Kept apart from
# install-deps.sh so the main install stays small.
set -euo pipefail

packages=(emscripten tcl python3 chromium chromium-driver python3-selenium python3-pil brotli)

exec "$(dirname "${BASH_SOURCE[0]}")/apt-install-missing.sh" "${packages[@]}"
