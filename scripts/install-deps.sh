#!/usr/bin/env bash
# Installs every Debian package the game, its asset compiler and its tests need.
# The README and CI both call this one script, so the list lives in one place.
set -euo pipefail

packages=(
  # toolchain
  build-essential cmake ninja-build pkg-config git
  # engine and game libraries
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libmpg123-dev zlib1g-dev libpng-dev
  nlohmann-json3-dev libpugixml-dev libcurl4-openssl-dev libsqlite3-dev
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev python3 xvfb xauth libgl1-mesa-dri
  # the format check of CI
  clang-format
  # fuzz targets: clang with libFuzzer and the sanitizer runtimes, and readable crash stacks
  clang-14 libclang-rt-14-dev llvm-14
  # the benchmarks' peer track
  libsfml-dev
  # JNI bridge, tested on a real JVM
  openjdk-17-jdk-headless
  # asset compiler tools: pictures, voices, effects and tunes
  librsvg2-bin festival festvox-us-slt-hts flite sox libsox-fmt-mp3 lame
  # install and package checks: the desktop entry, the AppStream data, the Debian package
  desktop-file-utils appstream dpkg-dev
)

exec "$(dirname "${BASH_SOURCE[0]}")/apt-install-missing.sh" "${packages[@]}"
