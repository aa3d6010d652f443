// The word parsers: the names a script gives to the program's fields and to
// keys, and how its numbers, rectangles, bits, texts and paths are read. Each
// throws std::invalid_argument for a word that is not of its kind.
#pragma once

#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>

#include "data_fields.h"
#include "driver.h"
#include "resource.h"

namespace skarvel::scenario {

// The data dialog's fields are core's, labelled as there, in control order
// from IDC_CR.
inline constexpr std::size_t kFieldCount = std::size(kDataFields);
inline constexpr int kFirstFieldId = IDC_CR;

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

// A rectangle "X,Y,WxH": its left and top corner and its size.
struct Rectangle {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};
Rectangle RectangleNamed(std::string_view word);
std::string RectangleText(const Rectangle& rectangle);

// Bits in hexadecimal, "0x" and one to eight digits: 0x00CF0000.
std::uint32_t Bits(std::string_view word);

// A text word with its forms expanded, full paths as the driver spells them.
std::string Text(Driver& driver, std::string_view word);

// A path word: relative to the scenario's folder after its {N*c} forms
// (a {path:NAME} would make it absolute).
std::string RelativePath(std::string_view word);

}  // namespace skarvel::scenario
