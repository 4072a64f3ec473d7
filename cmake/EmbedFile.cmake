# cmake -DIN=<file> -DOUT=<source.cpp> -DNAME=<symbol> -P EmbedFile.cmake
# Writes a C++ source holding the file's bytes as `const unsigned char NAME[]` and their count
# as `const std::size_t NAMESize`, so the binary carries the file wherever it is installed.
file(READ "${IN}" hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
# Sixteen bytes a line (CMake's expressions have no counted repeats).
string(REPEAT "0x..," 16 line)
string(REGEX REPLACE "(${line})" "\\1\n    " bytes "${bytes}")
string(LENGTH "${hex}" digits)
math(EXPR size "${digits} / 2")
cmake_path(GET IN FILENAME name)
file(WRITE "${OUT}.tmp"
  "// ${name}, made into code by cmake/EmbedFile.cmake.\n"
  "#include <cstddef>\n\n"
  "extern const unsigned char ${NAME}[] = {\n    ${bytes}\n};\n"
  "extern const std::size_t ${NAME}Size = ${size};\n")
file(COPY_FILE "${OUT}.tmp" "${OUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUT}.tmp")
