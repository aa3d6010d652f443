/*
 * Gives tests their case tables as parsed JSON and converts entries into numbers, byte strings and
 * records. CaseData looks a table up by name among the embedded files; the other functions convert
 * single entries and throw on a word, character or field name they do not know.
 */
#include "case_data.h"

#include <cstdint>
#include <limits>
#include <map>
#include <stdexcept>
#include <string>

#include "data_fields.h"
#include "field_text.h"

namespace skarvel::test {

const Json& CaseData(std::string_view name) {
  // Parsed tables are kept, and map nodes do not move, so returned references outlast later
  // insertions. std::less<> allows lookup by string_view.
  static std::map<std::string, Json, std::less<>> parsed;
  const auto found = parsed.find(name);
  if (found != parsed.end()) return found->second;
  for (std::size_t i = 0; i < kCaseDataFileCount; ++i) {
    // The right side is evaluated first, so a table that fails to parse leaves no empty entry
    // behind.
    if (kCaseDataFiles[i].name == name) return parsed[std::string(name)] = Json::parse(kCaseDataFiles[i].text);
  }
  throw std::invalid_argument("no case table " + std::string(name));
}

double CaseNumber(const Json& value) {
  if (value.is_number()) return value.get<double>();
  // JSON has no literal for infinities or NaN, so they come as strings; get throws for other
  // types.
  const std::string word = value.get<std::string>();
  if (word == "inf") return std::numeric_limits<double>::infinity();
  if (word == "-inf") return -std::numeric_limits<double>::infinity();
  if (word == "nan") return std::numeric_limits<double>::quiet_NaN();
  if (word == "-nan") return -std::numeric_limits<double>::quiet_NaN();
  throw std::invalid_argument("no number: " + word);
}

float CaseFloat(const Json& value) { return static_cast<float>(CaseNumber(value)); }

namespace {

// JSON strings are UTF-8 here; the tables' characters are bytes.
std::string Bytes(const std::string& utf8) {
  std::string bytes;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    if (lead < 0x80) {
      bytes += static_cast<char>(lead);
    } else if ((lead == 0xC2 || lead == 0xC3) && i + 1 < utf8.size()) {
      // The lead byte gives the top two bits: C3 A9 becomes 0xC0 | 0x29 = 0xE9. A lead byte at the
      // very end falls through to the throw.
      bytes += static_cast<char>(((lead & 0x03U) << 6) | (static_cast<unsigned char>(utf8[++i]) & 0x3FU));
    } else {
      throw std::invalid_argument("a character beyond U+00FF in a case text");
    }
  }
  return bytes;
}

}  // namespace

std::string CaseText(const Json& value) {
  if (value.is_string()) return Bytes(value.get<std::string>());
  std::string text;
  for (const Json& part : value) {
    if (part.is_string()) {
      text += Bytes(part.get<std::string>());
    } else {
      const std::string unit = Bytes(part.at("repeat").get<std::string>());
      // {"repeat": "ab", "times": 3} adds "ababab"; zero or a negative count adds nothing.
      for (int i = part.at("times").get<int>(); i > 0; --i) text += unit;
    }
  }
  return text;
}

RocketData CaseRocket(const Json& fields) {
  RocketData data;
  for (const auto& [name, value] : fields.items()) {
    bool known = false;
    for (const DataField& field : kDataFields) {
      if (field.name != name) continue;
      known = true;
      // A null member pointer marks the integer field, which is stored in NumFins.
      if (field.real == nullptr) {
        data.NumFins = value.get<std::int32_t>();
      } else {
        data.*field.real = CaseFloat(value);
      }
    }
    // Without this a misspelt name would silently leave its field at zero.
    if (!known) throw std::invalid_argument("no field " + name);
  }
  return data;
}

}  // namespace skarvel::test
