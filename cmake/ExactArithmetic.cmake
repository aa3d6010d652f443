# Refuses, at configure time, toolchains and flags that cannot give the exact
# results: not GCC or Clang, no libquadmath, or flags that switch on fast-math,
# contraction into fused multiply-adds, or x87 doubles. (core/exact_arithmetic.h
# checks the rest at compile time.)
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "^(GNU|Clang)$")
  message(FATAL_ERROR "Exact arithmetic needs GCC or Clang with libstdc++ and libquadmath, not ${CMAKE_CXX_COMPILER_ID}")
endif()

string(TOUPPER "${CMAKE_BUILD_TYPE}" _skarvel_config)
set(_skarvel_flags "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${_skarvel_config}} ${CMAKE_C_FLAGS} ${CMAKE_C_FLAGS_${_skarvel_config}}")
foreach(_flag -ffast-math -Ofast -ffp-contract=fast -ffp-contract=on -funsafe-math-optimizations -fassociative-math
              -freciprocal-math -ffinite-math-only -mfpmath=387 -mfpmath=both -mno-sse2)
  string(FIND " ${_skarvel_flags} " " ${_flag} " _at)
  if(NOT _at EQUAL -1)
    message(FATAL_ERROR "Exact arithmetic forbids ${_flag} in the compiler flags")
  endif()
endforeach()

include(CheckCXXSourceCompiles)
set(CMAKE_REQUIRED_LIBRARIES quadmath)
check_cxx_source_compiles("
extern \"C\" __float128 cosq(__float128) noexcept;
int main(int argc, char**) { return static_cast<int>(cosq(static_cast<__float128>(argc))); }" SKARVEL_HAVE_QUADMATH)
unset(CMAKE_REQUIRED_LIBRARIES)
if(NOT SKARVEL_HAVE_QUADMATH)
  message(FATAL_ERROR "Exact arithmetic needs libquadmath (__float128 and cosq), which GCC's toolchain provides")
endif()
