// A row of a table of scripts and what playing or loading each reports, for
// the interpreter's tests and the stand-in's: named in the test's name and
// in gtest's failure output.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace skarvel::scenario {

struct ScriptCase {
  const char* name;
  std::string script;
  std::string report;
};

inline void PrintTo(const ScriptCase& row, std::ostream* out) { *out << row.name; }

inline std::string CaseName(const ::testing::TestParamInfo<ScriptCase>& param) { return param.param.name; }

}  // namespace skarvel::scenario
