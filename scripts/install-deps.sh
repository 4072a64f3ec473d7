#!/usr/bin/env bash
# Installs the Debian packages that building and playing the game needs: the compiler, the
# libraries, the asset compiler's tools and the package builder. The README's first command
# runs it; scripts/install-test-deps.sh adds what the tests, benchmarks and checks need.
set -euo pipefail

packages=(
  # toolchain
  build-essential cmake ninja-build pkg-config
  # engine and game libraries
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libmpg123-dev zlib1g-dev libpng-dev
  nlohmann-json3-dev libpugixml-dev libcurl4-openssl-dev libsqlite3-dev
  # asset compiler tools: pictures and fonts (fontconfig checks the text font's letters),
  # voices, effects and tunes, their loudness (libebur128)
  librsvg2-bin fonts-dejavu-core fontconfig festival festvox-us-slt-hts flite sox libsox-fmt-mp3 lame
  praat libebur128-dev
  # the Debian package's dependencies, read off the binary
  dpkg-dev
)

exec "$(dirname "${BASH_SOURCE[0]}")/apt-install-missing.sh" "${packages[@]}"
