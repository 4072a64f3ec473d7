# cmake -DPARTS=<T-Rex parts folder> -DOUT=<icon.svg> -P IconFromArt.cmake
# The application icon: the hero's head, put together from his armature parts (they share one
# drawing space, so their shapes stack as in the game) on a rounded sky-blue square.
foreach(part mouthin jaw head eye)
  file(READ "${PARTS}/trex_${part}.png.svg" svg)
  # Keep the shapes, drop each part's own <svg> element around them.
  string(REGEX REPLACE "^[^\n]*<svg[^>]*>\n?" "" svg "${svg}")
  string(REGEX REPLACE "</svg>[ \n]*$" "" svg "${svg}")
  string(APPEND shapes "${svg}")
endforeach()
file(WRITE "${OUT}"
  "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"-146 -366 220 220\">\n"
  "<rect x=\"-146\" y=\"-366\" width=\"220\" height=\"220\" rx=\"44\" fill=\"#bfe8ff\"/>\n"
  "${shapes}</svg>\n")
