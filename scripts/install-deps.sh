#!/usr/bin/env bash
# Installs the Debian packages that building and playing the game needs: the compiler, the
# libraries, the asset compiler's tools and the package builder. The README's first command
# runs it; scripts/install-test-deps.sh adds what the tests, benchmarks and checks need.
set -euo pipefail

packages=(
  # toolchain
  build-essential cmake ninja-build pkg-config
  # engine and game libraries
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libmpg123-dev libvorbis-dev zlib1g-dev libpng-dev
  nlohmann-json3-dev libpugixml-dev libcurl4-openssl-dev libsqlite3-dev
  # asset compiler tools: pictures and fonts (fontconfig checks the text font's letters),
  # voices, effects and tunes (Ogg Vorbis through sox), their loudness (libebur128)
  librsvg2-bin fonts-dejavu-core fontconfig festival festvox-us-slt-hts flite sox libsox-fmt-base
  praat libebur128-dev
  # the Debian package's dependencies, read off the binary
  dpkg-dev
)

here=$(dirname "${BASH_SOURCE[0]}")
"$here/apt-install-missing.sh" "${packages[@]}"

# The German, French and Spanish voices: Pico, in Debian's non-free section, which the
# machine's own apt lists need not include. A private apt setup under the build tree reaches
# it (bookworm main as well, for its libraries), leaving the machine's lists as they are.
if ! dpkg-query -W -f='${Status}' libttspico-utils 2>/dev/null | grep -q "install ok installed"; then
  apt_dir=$(cd "$here/.." && pwd)/build/apt-nonfree
  mkdir -p "$apt_dir/lists/partial"
  echo "deb http://deb.debian.org/debian bookworm main non-free" >"$apt_dir/sources.list"
  apt_opts=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o Dir::Etc::SourceParts=/dev/null
    -o "Dir::State::Lists=$apt_dir/lists")
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get "${apt_opts[@]}" update -q
  $sudo apt-get "${apt_opts[@]}" install -y -q --no-install-recommends libttspico-utils
fi
