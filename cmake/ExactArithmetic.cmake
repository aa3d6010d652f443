# Refuses, at configure time, toolchains and flags that cannot give the exact
# results: not GCC or Clang, no libquadmath (on WebAssembly: not clang with
# libc++ 19 and a binary128 long double), or flags that switch on fast-math,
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
if(CMAKE_SYSTEM_NAME STREQUAL "WASI")
  # WebAssembly has no libquadmath: clang with libc++ 19 or later for wasm32,
  # whose long double is IEEE binary128 and has its cosl.
  check_cxx_source_compiles("
#include <cfloat>
#include <cmath>
#include <version>
#if !defined(__clang__) || !defined(__wasm32__) || !defined(_LIBCPP_VERSION) || _LIBCPP_VERSION < 190000
#error not clang with libc++ 19 for wasm32
#endif
static_assert(LDBL_MANT_DIG == 113 && LDBL_MAX_EXP == 16384, \"binary128 long double\");
int main(int argc, char**) { return static_cast<int>(cosl(static_cast<long double>(argc))); }" SKARVEL_HAVE_BINARY128_COSL)
  if(NOT SKARVEL_HAVE_BINARY128_COSL)
    message(FATAL_ERROR "Exact arithmetic on WebAssembly needs clang, libc++ 19 or later for wasm32 and a binary128 long double with cosl")
  endif()
else()
  set(CMAKE_REQUIRED_LIBRARIES quadmath)
  check_cxx_source_compiles("
extern \"C\" __float128 cosq(__float128) noexcept;
int main(int argc, char**) { return static_cast<int>(cosq(static_cast<__float128>(argc))); }" SKARVEL_HAVE_QUADMATH)
  unset(CMAKE_REQUIRED_LIBRARIES)
  if(NOT SKARVEL_HAVE_QUADMATH)
    message(FATAL_ERROR "Exact arithmetic needs libquadmath (__float128 and cosq), which GCC's toolchain provides")
  endif()
endif()
