// The case tables in tests/data, which the native tests and the WebAssembly
// module's tests under node both read, and what their entries stand for.
#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>
#include <string_view>

#include "rocket_data.h"

namespace skarvel::test {

using Json = nlohmann::json;

// The table file tests/data/<name>, parsed.
const Json& CaseData(std::string_view name);

// A number: a JSON number (an exact double) or "inf", "-inf", "nan", "-nan"
// (its sign bit set).
double CaseNumber(const Json& value);
// A real field's value: the number rounded to single precision.
float CaseFloat(const Json& value);
// A text of bytes: a string of characters up to U+00FF, or a list of such
// strings and {"repeat": text, "times": n}.
std::string CaseText(const Json& value);
// A record from its fields by name (kDataFields), the rest zero.
RocketData CaseRocket(const Json& fields);

// The embedded files (generated from tests/data).
struct CaseDataFile {
  std::string_view name;
  std::string_view text;
};
extern const CaseDataFile kCaseDataFiles[];
extern const std::size_t kCaseDataFileCount;

}  // namespace skarvel::test
