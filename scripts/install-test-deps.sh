#!/usr/bin/env bash
# Installs the Debian packages that the tests, benchmarks and CI's checks need beyond the
# game's own (scripts/install-deps.sh); scripts/test.sh and CI run it.
set -euo pipefail

packages=(
  git
  # tests and benchmarks; x11-utils reads the window's properties under Xvfb
  libgtest-dev libgmock-dev libbenchmark-dev python3 xvfb xauth libgl1-mesa-dri x11-utils
  # the format check of CI
  clang-format
  # fuzz targets: clang with libFuzzer and the sanitizer runtimes, and readable crash stacks
  clang-14 libclang-rt-14-dev llvm-14
  # the benchmarks' peer track
  libsfml-dev
  # JNI bridge, tested on a real JVM
  openjdk-17-jdk-headless
  # install and package checks: the desktop entry, the AppStream data, the Debian package
  desktop-file-utils appstream lintian
)

exec "$(dirname "${BASH_SOURCE[0]}")/apt-install-missing.sh" "${packages[@]}"
