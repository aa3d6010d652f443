#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data_fields.h"

// One --set NAME=TEXT; TEXT is kept whole and cut only when it is stored.
struct CpSetting {
  const DataField* field;  // named by its name in kDataFields
  std::string_view text;
};

struct CpOptions {
  bool help = false;
  bool show = false;
  std::optional<std::string_view> file;
  std::optional<std::string_view> save;
  std::vector<CpSetting> settings;  // in command-line order
};

// Parses the arguments after the program name. On a bad option, a missing
// argument, an unknown field name, a second FILE or a second --save it
// answers nothing and puts a one-line reason in `error`. --help ends the
// parsing at once.
std::optional<CpOptions> ParseCpOptions(std::span<const std::string_view> args, std::string& error);

// The --help text, several lines, each ending in "\n".
extern const char kCpUsage[];
