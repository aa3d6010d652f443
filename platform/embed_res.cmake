# cmake -DRES=<file.res> -DOUT=<file.cpp> -P embed_res.cmake
# Writes a source file that holds the bytes of a compiled .res and hands
# them out as skarvel::host::ProgramResources().
file(READ ${RES} hex HEX)
string(LENGTH "${hex}" hex_length)
math(EXPR size "${hex_length} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "((0x..,){32})" "\\1\n" bytes "${bytes}")
file(WRITE ${OUT} "// Generated from ${RES}; do not edit.\n"
  "#include <skarvel_host.h>\n\n"
  "namespace {\n"
  "const unsigned char kResources[${size}] = {\n${bytes}\n};\n"
  "}  // namespace\n\n"
  "std::span<const unsigned char> skarvel::host::ProgramResources() { return kResources; }\n")
