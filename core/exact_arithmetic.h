#pragma once

// What the exact results rest on, checked where the compiler can tell: IEEE
// doubles evaluated in double (SSE2, not x87), no fast-math, GCC's toolchain
// (libstdc++ with floating-point to_chars/from_chars, libquadmath) or, for
// WebAssembly, clang with libc++ 19 and a binary128 long double. Contraction
// into fused multiply-adds cannot be seen from a macro; CMake refuses the
// flags that switch it on (cmake/ExactArithmetic.cmake).

#include <cfloat>
#include <version>

#if !defined(__GNUC__)
#error "Exact arithmetic needs GCC or Clang (libquadmath, SSE2 doubles)"
#endif
#if defined(__FAST_MATH__)
#error "Exact arithmetic forbids -ffast-math (and -Ofast)"
#endif
#if defined(__FINITE_MATH_ONLY__) && __FINITE_MATH_ONLY__
#error "Exact arithmetic forbids -ffinite-math-only: infinities and NaNs flow through the results"
#endif
#if !defined(FLT_EVAL_METHOD) || FLT_EVAL_METHOD != 0
#error "Exact arithmetic needs FLT_EVAL_METHOD 0: doubles rounded as doubles, not in x87 registers"
#endif
#if (defined(__i386__) || defined(__x86_64__)) && !defined(__SSE2_MATH__)
#error "Exact arithmetic needs SSE2 doubles (-msse2 -mfpmath=sse), not x87"
#endif
#if defined(__GLIBCXX__)
#if !defined(__cpp_lib_to_chars)
#error "Exact arithmetic needs a libstdc++ with floating-point to_chars/from_chars (GCC 11 or later)"
#endif
#if !defined(__SIZEOF_FLOAT128__)
#error "Exact arithmetic needs __float128 and libquadmath"
#endif
#elif defined(__wasm32__) && defined(__clang__) && defined(_LIBCPP_VERSION)
// WebAssembly: libc++ 19 has floating-point to_chars with a precision (its
// from_chars is not needed: numbers are read with fast_float), and long
// double is IEEE binary128, whose cosl stands in for libquadmath's cosq.
#if _LIBCPP_VERSION < 190000
#error "Exact arithmetic on wasm32 needs libc++ 19 or later (floating-point to_chars with a precision)"
#endif
#if LDBL_MANT_DIG != 113
#error "Exact arithmetic on wasm32 needs an IEEE binary128 long double"
#endif
#else
#error "Exact arithmetic needs libstdc++ (its floating-point to_chars/from_chars; GCC's libquadmath)"
#endif

static_assert(sizeof(double) == 8 && DBL_MANT_DIG == 53 && FLT_MANT_DIG == 24, "IEEE single and double");
