# Every third-party library comes from Debian and is found here once, as imported targets.
find_package(PkgConfig REQUIRED)
find_package(SDL2 REQUIRED CONFIG)
pkg_check_modules(SDL2_IMAGE REQUIRED IMPORTED_TARGET SDL2_image)
# SDL_mixer: its header at build time, its library loaded by the window's sound at run time.
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
# The MP3 decoder SDL_mixer plays with, read directly for sound lengths.
pkg_check_modules(MPG123 REQUIRED IMPORTED_TARGET libmpg123)
# The game's sounds are Ogg Vorbis; libvorbisfile reads their lengths.
pkg_check_modules(VORBISFILE REQUIRED IMPORTED_TARGET vorbisfile)
find_package(ZLIB REQUIRED)
find_package(PNG REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(pugixml REQUIRED)
find_package(CURL REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(Threads REQUIRED)
if(LUMAFIELD_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(LUMAFIELD_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()
