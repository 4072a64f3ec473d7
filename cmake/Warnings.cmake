# lumafield_warnings(target): the project's warning set, on when LUMAFIELD_WARNINGS is.
function(lumafield_warnings target)
  if(LUMAFIELD_WARNINGS)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wno-unused-parameter)
  endif()
endfunction()
