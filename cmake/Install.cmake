# Install and package: `cmake --install <build> --prefix DIR` lays out a prefix (binary, asset
# tree, desktop entry, icons, AppStream data, man page, copyright and changelog); `cmake
# --build <build> --target package` makes the Debian package of the same files, in Debian's
# layout (packaging/DebianLayout.cmake). The binary finds its assets at
# ../share/lumafield/assets, so any prefix works.
include(GNUInstallDirs)

set(LUMAFIELD_HOMEPAGE "https://quillfen.com/lumafield" CACHE STRING "The game's web page (AppStream, package)")
set(LUMAFIELD_PACKAGE_CONTACT "Quillfen <lumafield@quillfen.com>" CACHE STRING "Maintainer of the Debian package")
# The day the project version was released; bump both together.
set(LUMAFIELD_RELEASE_DATE 2026-12-24)
set(LUMAFIELD_ICON_SIZES 16 24 32 48 64 128 256 512)

set(pkg ${CMAKE_BINARY_DIR}/packaging)
file(MAKE_DIRECTORY ${pkg})
configure_file(${PROJECT_SOURCE_DIR}/packaging/${LUMAFIELD_APP_ID}.metainfo.xml.in
               ${pkg}/${LUMAFIELD_APP_ID}.metainfo.xml @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/packaging/lumafield.6 ${pkg}/lumafield.6 @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/packaging/copyright.in ${pkg}/copyright @ONLY)

# The changelog's newest entry is the version being packaged.
file(STRINGS ${PROJECT_SOURCE_DIR}/packaging/changelog newest LIMIT_COUNT 1)
if(NOT newest MATCHES "^lumafield \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "packaging/changelog begins with \"${newest}\", not version ${PROJECT_VERSION}")
endif()

# The icon (cmake/AppIdentity.cmake) and its bitmap sizes.
find_program(LUMAFIELD_GZIP gzip REQUIRED)
set(icon_svg ${pkg}/icons/${LUMAFIELD_APP_ID}.svg)
lumafield_icon_svg(${icon_svg})
set(icon_files ${icon_svg})
foreach(size IN LISTS LUMAFIELD_ICON_SIZES)
  set(png ${pkg}/icons/${size}/${LUMAFIELD_APP_ID}.png)
  lumafield_icon_png(${icon_svg} ${size} ${png})
  list(APPEND icon_files ${png})
endforeach()
# Debian installs man pages and changelogs compressed.
add_custom_command(OUTPUT ${pkg}/lumafield.6.gz
  COMMAND ${LUMAFIELD_GZIP} -9nf -k ${pkg}/lumafield.6
  DEPENDS ${pkg}/lumafield.6 VERBATIM)
add_custom_command(OUTPUT ${pkg}/changelog.gz
  COMMAND ${LUMAFIELD_GZIP} -9n -c ${PROJECT_SOURCE_DIR}/packaging/changelog > ${pkg}/changelog.gz
  DEPENDS ${PROJECT_SOURCE_DIR}/packaging/changelog)
add_custom_target(packaging-files ALL DEPENDS ${icon_files} ${pkg}/lumafield.6.gz ${pkg}/changelog.gz)

install(TARGETS lumafield RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The build's own bookkeeping (cache, stamp, sound cache) stays behind.
install(DIRECTORY ${CMAKE_BINARY_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/lumafield/assets
        PATTERN .assetc EXCLUDE PATTERN .soundcache.json EXCLUDE)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/${LUMAFIELD_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${pkg}/${LUMAFIELD_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${icon_svg} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size IN LISTS LUMAFIELD_ICON_SIZES)
  install(FILES ${pkg}/icons/${size}/${LUMAFIELD_APP_ID}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${pkg}/lumafield.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${pkg}/copyright ${pkg}/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/lumafield)

# The Debian package. dpkg-shlibdeps finds the runtime libraries the binary links (SDL2 and
# its image library, SQLite, zlib, pugixml, the C++ runtime); SDL_mixer is opened only when a
# window first plays sound, and libcurl with the first request, so they are named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lumafield)
set(CPACK_PACKAGE_VENDOR Quillfen)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${LUMAFIELD_PACKAGE_CONTACT})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "spoken story with hands-on puzzles for young children")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "A small tyrannosaur and his sidekick look for a lost princess: a fully voiced\nstory through a forest, with four hands-on puzzles on the way. Played with the\nmouse or a touch screen.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${LUMAFIELD_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl2-mixer-2.0-0, libcurl4")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Debian's layout (the binary in /usr/games) and its stripping: packaging/DebianLayout.cmake.
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/packaging/DebianLayout.cmake)
set(CPACK_LUMAFIELD_STRIP ${CMAKE_STRIP})
set(CPACK_LUMAFIELD_APP_ID ${LUMAFIELD_APP_ID})
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
include(CPack)
