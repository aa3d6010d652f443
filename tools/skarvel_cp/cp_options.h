#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "rocket_data.h"

// The fields that --set names, in the data dialog's order: the name used on
// the command line and the dialog's label. `real` is null for the fin count.
struct CpField {
  std::string_view name;
  std::string_view label;
  float RocketData::*real;
};

inline constexpr CpField kCpFields[] = {
    {"Cr", "Cr", &RocketData::Cr},
    {"Ct", "Ct", &RocketData::Ct},
    {"S", "S", &RocketData::S},
    {"Theta", "Theta", &RocketData::Theta},
    {"Radius", "Radius", &RocketData::Radius},
    {"NumFins", "# of Fins", nullptr},
    {"Xt", "Xt", &RocketData::Xt},
    {"Zt", "Zt", &RocketData::Zt},
    {"NoseCp", "Nose Cp", &RocketData::NoseCp},
};

// One --set NAME=TEXT; TEXT is kept whole and cut only when it is stored.
struct CpSetting {
  const CpField* field;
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
