# The page as an app a browser can install and start without a network: its manifest, its
# icons (the game's own, cmake/AppIdentity.cmake) and its service worker, which lists every
# file of the page with its hash (web/ServiceWorker.cmake). Included by host/web, beside the
# page's target.
set(out ${CMAKE_BINARY_DIR})
configure_file(${page}/manifest.webmanifest ${out}/manifest.webmanifest COPYONLY)
set(app_files lumafield.html lumafield.js lumafield.wasm lumafield.data manifest.webmanifest
  privacy.txt agreement.txt ${page_packages})
set(icon_svg ${CMAKE_CURRENT_BINARY_DIR}/icon/${LUMAFIELD_APP_ID}.svg)
lumafield_icon_svg(${icon_svg})
foreach(size 192 512)
  lumafield_icon_png(${icon_svg} ${size} ${out}/lumafield-icon-${size}.png)
  list(APPEND app_files lumafield-icon-${size}.png)
  list(APPEND icons ${out}/lumafield-icon-${size}.png)
endforeach()

# Written after the page links, as every link writes its files anew.
string(REPLACE ";" "," file_list "${app_files}")
add_custom_command(OUTPUT ${out}/service-worker.js
  COMMAND ${CMAKE_COMMAND} -DDIR=${out} -DTEMPLATE=${page}/service-worker.js -DFILES=${file_list}
          -P ${page}/ServiceWorker.cmake
  DEPENDS lumafield ${package_outputs} ${icons} ${out}/manifest.webmanifest ${out}/privacy.txt ${out}/agreement.txt
          ${page}/service-worker.js ${page}/ServiceWorker.cmake
  COMMENT "Listing the page's files for its service worker" VERBATIM)
add_custom_target(web-app ALL DEPENDS ${out}/service-worker.js)
