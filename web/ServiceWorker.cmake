# cmake -DDIR=<page folder> -DTEMPLATE=<service-worker.js> -DFILES=<a,b,...> -P ServiceWorker.cmake
# Writes DIR/service-worker.js: the template with the page's files and their SHA-256, and the
# build's name made from them, so any change to any file is a new build to the browser.
string(REPLACE "," ";" files "${FILES}")
set(list "")
set(all "")
foreach(file IN LISTS files)
  if(NOT EXISTS "${DIR}/${file}")
    message(FATAL_ERROR "ServiceWorker: the page has no ${file}")
  endif()
  file(SHA256 "${DIR}/${file}" hash)
  string(APPEND list "\n  '${file}': '${hash}',")
  string(APPEND all "${file} ${hash}\n")
endforeach()
string(SHA256 build "${all}")
string(SUBSTRING "${build}" 0 16 BUILD)
set(FILES "{${list}\n}")
configure_file("${TEMPLATE}" "${DIR}/service-worker.js" @ONLY)
