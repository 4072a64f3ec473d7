#!/usr/bin/env bash
# Installs the Debian packages of the browser build and its test: the wasm compiler, tclsh
# (SQLite's source makes its single-file form with it), the headless browser with its driver,
# Pillow to compare pictures and brotli to measure the download. Kept apart from
# install-deps.sh so the main install stays small.
set -euo pipefail

packages=(emscripten tcl python3 chromium chromium-driver python3-selenium python3-pil brotli)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
