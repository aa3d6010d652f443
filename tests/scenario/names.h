// The names a script gives to the program's fields and to keys, and how its
// numbers, texts and paths are read. Each throws std::invalid_argument for a
// word that is not of its kind.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "driver.h"

namespace skarvel::scenario {

// The data dialog's fields by their labels, in control order (1000 to 1008).
inline constexpr std::array<std::string_view, 9> kFieldLabels = {"Cr",        "Ct", "S",  "Theta",  "Radius",
                                                                 "# of Fins", "Xt", "Zt", "Nose Cp"};
inline constexpr int kFirstFieldId = 1000;

// The control number of a field named by its label or by its number.
int FieldId(std::string_view name);
// What a script calls control `id`: a field's label, else its number.
std::string FieldName(int id);

Key KeyNamed(std::string_view name);

int Number(std::string_view word);
// A word of digits alone: a number that names a control or a command.
bool IsDigits(std::string_view word);
// A number above zero: a size in pixels.
int Size(std::string_view word);

// A text word with its forms expanded, full paths as the driver spells them.
std::string Text(Driver& driver, std::string_view word);

// A path word: relative to the scenario's folder after its {N*c} forms
// (a {path:NAME} would make it absolute).
std::string RelativePath(std::string_view word);

}  // namespace skarvel::scenario
