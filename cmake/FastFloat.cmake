# fast_float (Debian's libfast-float-dev), header-only, reads every number in
# every build. Cross builds take it from the build machine's headers too, in
# a folder of its own so that no other host header comes along.
find_path(SKARVEL_FAST_FLOAT_INCLUDE fast_float/fast_float.h PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(_skarvel_fast_float_dir ${CMAKE_BINARY_DIR}/fast_float_include)
file(COPY ${SKARVEL_FAST_FLOAT_INCLUDE}/fast_float DESTINATION ${_skarvel_fast_float_dir})
add_library(skarvel_fast_float INTERFACE)
target_include_directories(skarvel_fast_float SYSTEM INTERFACE ${_skarvel_fast_float_dir})
