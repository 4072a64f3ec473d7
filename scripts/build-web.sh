#!/usr/bin/env bash
# Builds the game for the browser: build/web/lumafield.html, .js, .wasm and .data.
#
# Emscripten's own ports need the internet, so the libraries come from Debian's source
# packages instead: fetched with apt-get source (a private apt setup under the build tree, so
# the machine's apt lists stay as they are), built for wasm once into build/web/deps and
# reused after that. The asset tree is compiled by the native build (build/dev, or
# LUMAFIELD_NATIVE_BUILD), since the asset compiler runs on this machine.
#
#   scripts/build-web.sh            libraries (when missing), assets, the page
#   JOBS=2 scripts/build-web.sh     at most two compile jobs
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
root=$PWD
jobs=${JOBS:-$(nproc)}
[ "$jobs" -gt 8 ] && jobs=8
web=$root/build/web
deps=$web/deps
prefix=$deps/prefix
native=${LUMAFIELD_NATIVE_BUILD:-$root/build/dev}

scripts/install-web-deps.sh
# emcc's JavaScript optimiser needs Debian's acorn module, which a node from elsewhere does
# not look for.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

# Debian's emscripten keeps its library cache read-only under /usr/share; a copy is writable.
export EM_CACHE=$deps/emcache
if [ ! -f "$EM_CACHE/.copied" ]; then
  rm -rf "$EM_CACHE"
  mkdir -p "$deps"
  cp -r /usr/share/emscripten/cache "$EM_CACHE"
  touch "$EM_CACHE/.copied"
fi

# Source packages: name in Debian, then the folder its upstream tarball unpacks to.
apt_dir=$deps/apt
apt_opts=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o Dir::Etc::SourceParts=/dev/null
  -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache" -o Debug::NoLocking=1)

fetch_sources() {
  [ -f "$apt_dir/lists/.updated" ] && return
  mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
  echo "deb-src http://deb.debian.org/debian bookworm main" >"$apt_dir/sources.list"
  apt-get "${apt_opts[@]}" update -q >&2
  touch "$apt_dir/lists/.updated"
}

# Unpacks one source package's upstream tarball into deps/src and prints its folder.
unpack() {
  local package=$1 dir
  mkdir -p "$deps/download" "$deps/src"
  if ! ls "$deps/download/${package}"_*.orig.tar.* >/dev/null 2>&1; then
    fetch_sources
    # Some signatures beside the tarballs are not in the archive: apt says so and fails, but
    # the sources themselves are checked against the signed .dsc.
    (cd "$deps/download" && apt-get "${apt_opts[@]}" source --download-only -q "$package" >&2) || true
  fi
  local tarball
  tarball=$(ls "$deps/download/${package}"_*.orig.tar.* 2>/dev/null | grep -v -e '-www' -e '\.asc$' | head -n1)
  if [ -z "$tarball" ]; then
    echo "build-web: no source package $package" >&2
    exit 1
  fi
  dir=$(tar tf "$tarball" | head -n1 | cut -d/ -f1)
  [ -d "$deps/src/$dir" ] || tar xf "$tarball" -C "$deps/src"
  echo "$deps/src/$dir"
}

# The libraries are built for size: the wasm is what a first visit waits for, and none of
# them is where a frame's time goes.
lib_opt=-Oz

built() { [ -f "$prefix/.built-$1" ]; }
mark_built() { touch "$prefix/.built-$1"; }

cmake_lib() {
  local name=$1 src=$2
  shift 2
  emcmake cmake -S "$src" -B "$deps/build/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_FLAGS_RELEASE="$lib_opt -DNDEBUG" -DCMAKE_CXX_FLAGS_RELEASE="$lib_opt -DNDEBUG" \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=OFF "$@" >"$deps/build/$name.log" 2>&1
  cmake --build "$deps/build/$name" -j "$jobs" >>"$deps/build/$name.log" 2>&1
  cmake --install "$deps/build/$name" >>"$deps/build/$name.log" 2>&1
}

build_library() {
  local name=$1
  built "$name" && return
  echo "build-web: $name for wasm"
  mkdir -p "$deps/build" "$prefix"
  case $name in
    zlib) build_zlib ;;
    libpng) cmake_lib libpng "$(unpack libpng1.6)" -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
      -DZLIB_ROOT="$prefix" -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include" ;;
    libjpeg) cmake_lib libjpeg "$(unpack libjpeg-turbo)" -DENABLE_SHARED=OFF -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF \
      -DSIZE_T=4 -DUNSIGNED_LONG=4 ;;
    # The page has no joysticks, rumble, sensors or battery to ask about, nor disk sound.
    sdl2) cmake_lib sdl2 "$(unpack libsdl2)" -DSDL_TEST=OFF -DSDL_SHARED=OFF -DSDL_STATIC=ON \
      -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF \
      -DSDL_DISKAUDIO=OFF ;;
    # Screenshots are written with libpng itself (engine/render/PngWriter).
    sdl2_image) cmake_lib sdl2_image "$(unpack libsdl2-image)" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF \
      -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=ON \
      -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_JXL=OFF \
      -DSDL2IMAGE_JPG_SAVE=OFF -DSDL2IMAGE_PNG_SAVE=OFF \
      -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include" \
      -DPNG_LIBRARY="$prefix/lib/libpng16.a" -DPNG_PNG_INCLUDE_DIR="$prefix/include" \
      -DJPEG_LIBRARY="$prefix/lib/libjpeg.a" -DJPEG_INCLUDE_DIR="$prefix/include" ;;
    sdl2_mixer) cmake_lib sdl2_mixer "$(unpack libsdl2-mixer)" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF \
      -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_MP3=OFF \
      -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
      -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_CMD=OFF ;;
    pugixml) cmake_lib pugixml "$(unpack pugixml)" -DPUGIXML_BUILD_TESTS=OFF ;;
    sqlite3) build_sqlite ;;
    nlohmann_json) install_json ;;
  esac
  mark_built "$name"
}

# zlib's CMake list also wants the Windows resource file that Debian's tarball leaves out;
# its own configure script builds the static library alone.
build_zlib() {
  local src
  src=$(unpack zlib)
  (cd "$src" && CFLAGS=$lib_opt emconfigure ./configure --static --prefix="$prefix" &&
    emmake make -j "$jobs" install) \
    >"$deps/build/zlib.log" 2>&1
}

# SQLite's release tree makes its one-file form with tclsh and the host compiler; that one
# file is then compiled for wasm.
build_sqlite() {
  local src out=$deps/build/sqlite3
  src=$(unpack sqlite3)
  mkdir -p "$out"
  if [ ! -f "$out/sqlite3.c" ]; then
    (cd "$out" && "$src/configure" --disable-tcl >"$out.log" && make -j "$jobs" sqlite3.c >>"$out.log")
  fi
  emcc $lib_opt -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -c "$out/sqlite3.c" -o "$out/sqlite3.o"
  emar rcs "$prefix/lib/libsqlite3.a" "$out/sqlite3.o"
  cp "$out/sqlite3.h" "$prefix/include/"
}

# The JSON library is headers only: Debian's installed headers are the same on every target.
install_json() {
  mkdir -p "$prefix/include"
  cp -r /usr/include/nlohmann "$prefix/include/"
}

for lib in zlib libpng libjpeg sdl2 sdl2_image sdl2_mixer pugixml sqlite3 nlohmann_json; do
  build_library "$lib"
done

# The asset tree, compiled by the native build.
if [ ! -f "$native/CMakeCache.txt" ]; then
  cmake --preset dev
fi
cmake --build "$native" --target assets -j "$jobs"

cmake --preset web -DLUMAFIELD_WEB_DEPS="$prefix" -DLUMAFIELD_WEB_ASSETS="$native/assets"
cmake --build --preset web -j "$jobs"
echo "build-web: $web/lumafield.html"
