# Run by CPack on the package's staged files, before it builds the .deb: Debian's layout
# differs from a plain install in two places.
# - Games live in /usr/games (the binary still finds its assets at ../share/lumafield/assets),
#   and the desktop entry names that path, as a desktop session's PATH may leave it out.
# - Binaries are stripped as dh_strip does, with the compiler's .comment and .note sections.
set(root ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr)
if(NOT EXISTS ${root}/bin/lumafield)
  message(FATAL_ERROR "DebianLayout: no ${root}/bin/lumafield to move")
endif()
file(MAKE_DIRECTORY ${root}/games)
file(RENAME ${root}/bin/lumafield ${root}/games/lumafield)
file(REMOVE_RECURSE ${root}/bin)
execute_process(COMMAND ${CPACK_LUMAFIELD_STRIP} --remove-section=.comment --remove-section=.note
                        ${root}/games/lumafield COMMAND_ERROR_IS_FATAL ANY)

set(entry ${root}/share/applications/${CPACK_LUMAFIELD_APP_ID}.desktop)
file(READ ${entry} text)
string(REGEX REPLACE "\nExec=lumafield" "\nExec=/usr/games/lumafield" text "${text}")
file(WRITE ${entry} "${text}")
