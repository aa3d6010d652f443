#pragma once

// SKARVEL_COSINE_PATH=plain makes a check of the cosine (a test, the
// exhaustive check, the benchmark) take its plain path on a processor with
// FMA. Only these read it: the program reads no environment.

#include <cstdlib>
#include <string_view>

#include "cosine_parts.h"

inline bool PlainCosineAsked() {
  const char* asked = std::getenv("SKARVEL_COSINE_PATH");
  return asked != nullptr && std::string_view(asked) == "plain";
}

// Takes the path asked for; answers whether it was the plain one.
inline bool TakeCosinePathAsked() {
  const bool plain = PlainCosineAsked();
  if (plain) UsePlainCosine();
  return plain;
}
