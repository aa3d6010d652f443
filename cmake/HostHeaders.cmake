# skarvel_host_headers(<target> <folder> <header>): a header-only library of
# Debian's (/usr/include/<folder>) as an interface library. Cross builds take
# it from the build machine's headers too, copied into a folder of its own so
# that no other host header comes along.
function(skarvel_host_headers target folder header)
  find_path(SKARVEL_${target}_INCLUDE ${folder}/${header} PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  set(copy ${CMAKE_BINARY_DIR}/host_headers/${target})
  file(COPY ${SKARVEL_${target}_INCLUDE}/${folder} DESTINATION ${copy})
  add_library(${target} INTERFACE)
  target_include_directories(${target} SYSTEM INTERFACE ${copy})
endfunction()
