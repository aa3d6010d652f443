/*
 * Reads single words of a script as numbers, sizes, controls, keys, texts and paths, throwing
 * std::invalid_argument with a message that quotes the bad word or explains the rule. Sizes and
 * control numbers are built on the same strict number reader. Texts and paths share one expansion
 * and differ in what a {path:...} form does: the driver answers it in a text, and it is an error
 * in a path.
 */
#include "names.h"

#include <charconv>
#include <stdexcept>
#include <utility>

#include "expand.h"

namespace skarvel::scenario {
namespace {

// Names are matched exactly, case included. KeyNamed's error message lists them by hand, so a new
// key has to be added there too.
constexpr std::array<std::pair<std::string_view, Key>, 7> kKeys = {{{"Enter", Key::Enter},
                                                                    {"Esc", Key::Escape},
                                                                    {"Tab", Key::Tab},
                                                                    {"Shift+Tab", Key::ShiftTab},
                                                                    {"Space", Key::Space},
                                                                    {"Backspace", Key::Backspace},
                                                                    {"Alt+F4", Key::AltF4}}};

}  // namespace

int Number(std::string_view word) {
  int value = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  // from_chars stops at the first character that does not fit: "4e4" yields 4 with end at the e,
  // and the end test refuses it. A value too large for int sets error. A leading minus is
  // accepted, so "-5" is -5.
  if (word.empty() || error != std::errc{} || end != word.data() + word.size())
    throw std::invalid_argument("'" + std::string(word) + "' is not a number");
  return value;
}

bool IsDigits(std::string_view word) {
  return !word.empty() && word.find_first_not_of("0123456789") == std::string_view::npos;
}

int Size(std::string_view word) {
  const int value = Number(word);
  if (value <= 0) throw std::invalid_argument("a size must be above zero, not " + std::string(word));
  return value;
}

int FieldId(std::string_view name) {
  for (std::size_t i = 0; i < kFieldLabels.size(); ++i) {
    // The place in the label list gives the control number: Theta is at index 3, hence 1003.
    if (kFieldLabels[i] == name) return kFirstFieldId + static_cast<int>(i);
  }
  // Plain numbers are not held to 1000 to 1008, so a control without a label can be named too.
  if (IsDigits(name)) return Number(name);
  throw std::invalid_argument("'" + std::string(name) +
                              "' is no field: fields are named Cr, Ct, S, Theta, Radius, \"# of Fins\", Xt, Zt, "
                              "\"Nose Cp\" or by their control numbers");
}

std::string FieldName(int id) {
  // The reverse of FieldId: 1005 gives index 5, "# of Fins", while 1009 lies past the labels and
  // gives "1009".
  const int index = id - kFirstFieldId;
  if (index >= 0 && index < static_cast<int>(kFieldLabels.size()))
    return std::string(kFieldLabels[static_cast<std::size_t>(index)]);
  return std::to_string(id);
}

Key KeyNamed(std::string_view name) {
  for (const auto& [key_name, key] : kKeys) {
    if (key_name == name) return key;
  }
  throw std::invalid_argument("unknown key '" + std::string(name) +
                              "': keys are Enter, Esc, Tab, Shift+Tab, Space, Backspace and Alt+F4");
}

std::string Text(Driver& driver, std::string_view word) {
  return Expand(word, [&](const std::string& relative) { return driver.FullPath(relative); });
}

std::string RelativePath(std::string_view word) {
  std::string path = Expand(word, [](const std::string&) -> std::string {
    throw std::invalid_argument("a path cannot hold {path:...}: it is relative to the scenario's folder already");
  });
  // Checked after expansion, so that a .. written as {2*.} is seen for what it is.
  CheckRelative(path);
  return path;
}

}  // namespace skarvel::scenario
