# Install and package: `cmake --install <build> --prefix DIR` lays out a prefix (binary, asset
# tree, desktop entry, icons, AppStream data, man page); `cmake --build <build> --target
# package` makes the Debian package of the same files. The binary finds its assets at
# ../share/lumafield/assets, so any prefix works.
include(GNUInstallDirs)

set(LUMAFIELD_APP_ID com.quillfen.lumafield)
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

# The icon, drawn from the hero's armature parts, and its bitmap sizes.
find_program(LUMAFIELD_RSVG_CONVERT rsvg-convert REQUIRED)
find_program(LUMAFIELD_GZIP gzip REQUIRED)
set(icon_parts ${PROJECT_SOURCE_DIR}/assets/armatures/T-Rex/parts)
set(icon_svg ${pkg}/icons/${LUMAFIELD_APP_ID}.svg)
add_custom_command(OUTPUT ${icon_svg}
  COMMAND ${CMAKE_COMMAND} -DPARTS=${icon_parts} -DOUT=${icon_svg} -P ${PROJECT_SOURCE_DIR}/cmake/IconFromArt.cmake
  DEPENDS ${PROJECT_SOURCE_DIR}/cmake/IconFromArt.cmake ${icon_parts}/trex_mouthin.png.svg
          ${icon_parts}/trex_jaw.png.svg ${icon_parts}/trex_head.png.svg ${icon_parts}/trex_eye.png.svg
  COMMENT "Drawing the application icon" VERBATIM)
set(icon_files ${icon_svg})
foreach(size IN LISTS LUMAFIELD_ICON_SIZES)
  set(png ${pkg}/icons/${size}/${LUMAFIELD_APP_ID}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${pkg}/icons/${size}
    COMMAND ${LUMAFIELD_RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${icon_svg}
    DEPENDS ${icon_svg} VERBATIM)
  list(APPEND icon_files ${png})
endforeach()
# Debian installs man pages compressed.
add_custom_command(OUTPUT ${pkg}/lumafield.6.gz
  COMMAND ${LUMAFIELD_GZIP} -9nf -k ${pkg}/lumafield.6
  DEPENDS ${pkg}/lumafield.6 VERBATIM)
add_custom_target(packaging-files ALL DEPENDS ${icon_files} ${pkg}/lumafield.6.gz)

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

# The Debian package. dpkg-shlibdeps finds the runtime libraries the binary links (SDL2 and
# its image library, libcurl, SQLite, zlib, pugixml, the C++ runtime); SDL_mixer is opened
# only when a window first plays sound, so it is named here.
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
set(CPACK_DEBIAN_PACKAGE_DEPENDS libsdl2-mixer-2.0-0)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
include(CPack)
