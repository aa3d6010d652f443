# cmake -DOUTPUT=<file.cpp> -DFILES=<a.json;b.json> -P embed_case_data.cmake
# writes the case tables into a source file, so that a test program carries
# them and needs no path to the source tree (nor does Wine).
set(text "// Generated from tests/data by embed_case_data.cmake.\n#include \"case_data.h\"\n\n")
string(APPEND text "const skarvel::test::CaseDataFile skarvel::test::kCaseDataFiles[] = {\n")
foreach(file ${FILES})
  file(READ ${file} content)
  string(FIND "${content}" ")json\"" clash)
  if(NOT clash EQUAL -1)
    message(FATAL_ERROR "${file} holds the literal's end")
  endif()
  get_filename_component(name ${file} NAME)
  string(APPEND text "    {\"${name}\", R\"json(${content})json\"},\n")
endforeach()
string(APPEND text "};\nconst std::size_t skarvel::test::kCaseDataFileCount = std::size(kCaseDataFiles);\n")
file(WRITE ${OUTPUT}.tmp "${text}")
file(COPY_FILE ${OUTPUT}.tmp ${OUTPUT} ONLY_IF_DIFFERENT)
