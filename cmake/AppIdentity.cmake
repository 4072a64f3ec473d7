# What names the game to a desktop and a browser: its id (the desktop entry's name, the
# window's class) and its icon, drawn from the hero's armature parts. The icon's rules are
# functions, as the install, the desktop window and the web page each want bitmaps of it in
# their own folder.
set(LUMAFIELD_APP_ID com.quillfen.lumafield)
find_program(LUMAFIELD_RSVG_CONVERT rsvg-convert REQUIRED)

# lumafield_icon_svg(<svg>): the rule drawing the icon into <svg>.
function(lumafield_icon_svg svg)
  set(parts ${PROJECT_SOURCE_DIR}/assets/armatures/T-Rex/parts)
  add_custom_command(OUTPUT ${svg}
    COMMAND ${CMAKE_COMMAND} -DPARTS=${parts} -DOUT=${svg} -P ${PROJECT_SOURCE_DIR}/cmake/IconFromArt.cmake
    DEPENDS ${PROJECT_SOURCE_DIR}/cmake/IconFromArt.cmake ${parts}/trex_mouthin.png.svg
            ${parts}/trex_jaw.png.svg ${parts}/trex_head.png.svg ${parts}/trex_eye.png.svg
    COMMENT "Drawing the application icon" VERBATIM)
endfunction()

# lumafield_icon_png(<svg> <size> <png>): the rule drawing <svg> as a <size> pixels square.
function(lumafield_icon_png svg size png)
  cmake_path(GET png PARENT_PATH dir)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    COMMAND ${LUMAFIELD_RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${svg}
    DEPENDS ${svg} VERBATIM)
endfunction()
