// Menu resources in the classic (not extended) template form.
#pragma once

#include <span>
#include <string>
#include <vector>

#include <windows.h>

namespace skarvel::platform {

struct MenuItem {
  std::string text;             // empty for a separator
  WORD id = 0;                  // command number; 0 for pop-ups and separators
  WORD flags = 0;               // MF_* bits as stored
  std::vector<MenuItem> items;  // a pop-up's own items

  bool IsPopup() const;
  bool IsSeparator() const;
  bool IsGrayed() const;
};

// The menu bar: its pop-ups, in order.
std::vector<MenuItem> ReadMenuTemplate(std::span<const unsigned char> data);

}  // namespace skarvel::platform
