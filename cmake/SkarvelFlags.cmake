# Exact arithmetic: no fast-math, no fused multiply-add contraction, SSE2
# doubles everywhere, so every build rounds at the same points.
add_library(skarvel_flags INTERFACE)
target_compile_features(skarvel_flags INTERFACE cxx_std_20)
target_compile_options(skarvel_flags INTERFACE
  -ffp-contract=off -fno-fast-math -fno-math-errno
  -Wall -Wextra -Wconversion -Wsign-conversion -Wshadow)
if(CMAKE_SIZEOF_VOID_P EQUAL 4)
  target_compile_options(skarvel_flags INTERFACE -msse2 -mfpmath=sse)
endif()
if(WIN32)
  # One self-contained executable: no runtime DLLs beyond Windows' own.
  target_link_options(skarvel_flags INTERFACE -static)
endif()

set(SKARVEL_SANITIZE "" CACHE STRING "Sanitizers to build with, e.g. address,undefined")
if(SKARVEL_SANITIZE)
  add_compile_options(-fsanitize=${SKARVEL_SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=${SKARVEL_SANITIZE})
  if(SKARVEL_SANITIZE MATCHES "undefined")
    add_compile_options(-fsanitize=float-cast-overflow)
    add_link_options(-fsanitize=float-cast-overflow)
  endif()
endif()
