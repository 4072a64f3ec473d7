# The browser build's libraries: Debian's sources built for wasm by scripts/build-web.sh into
# LUMAFIELD_WEB_DEPS. They get the desktop build's target names, so the engine and the game
# link them the same way on both.
set(LUMAFIELD_WEB_DEPS "${PROJECT_SOURCE_DIR}/build/web/deps/prefix" CACHE PATH
  "Folder of the wasm libraries (scripts/build-web.sh builds them)")
set(LUMAFIELD_WEB_ASSETS "${PROJECT_SOURCE_DIR}/build/dev/assets" CACHE PATH
  "Compiled asset tree the page preloads (the native build makes it)")

function(lumafield_web_library target file)
  set(path ${LUMAFIELD_WEB_DEPS}/lib/${file})
  if(NOT EXISTS ${path})
    message(FATAL_ERROR "${path} is missing: run scripts/build-web.sh")
  endif()
  add_library(${target} STATIC IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES IMPORTED_LOCATION ${path}
    INTERFACE_INCLUDE_DIRECTORIES "${LUMAFIELD_WEB_DEPS}/include;${LUMAFIELD_WEB_DEPS}/include/SDL2")
endfunction()

lumafield_web_library(ZLIB::ZLIB libz.a)
lumafield_web_library(PNG::PNG libpng16.a)
lumafield_web_library(lumafield_web_jpeg libjpeg.a)
lumafield_web_library(SDL2::SDL2 libSDL2.a)
lumafield_web_library(PkgConfig::SDL2_IMAGE libSDL2_image.a)
lumafield_web_library(PkgConfig::SDL2_MIXER libSDL2_mixer.a)
lumafield_web_library(pugixml::pugixml libpugixml.a)
lumafield_web_library(SQLite::SQLite3 libsqlite3.a)
set_property(TARGET PNG::PNG PROPERTY INTERFACE_LINK_LIBRARIES ZLIB::ZLIB)
set_property(TARGET PkgConfig::SDL2_IMAGE PROPERTY INTERFACE_LINK_LIBRARIES
  SDL2::SDL2 PNG::PNG lumafield_web_jpeg)
set_property(TARGET PkgConfig::SDL2_MIXER PROPERTY INTERFACE_LINK_LIBRARIES SDL2::SDL2)

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES ${LUMAFIELD_WEB_DEPS}/include)
# Single-threaded wasm: the engine's threads library is the C runtime itself.
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)
