// Plain values of what a Win32 program shows and what its user presses,
// shared by the stand-in, its host side and the scenario interpreter (which
// is built for Windows too): no <windows.h> here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace skarvel::screen {

// A block of pixels, rows top first, each pixel 0x00RRGGBB.
struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> rgb;

  // Where pixel (x, y) is in `rgb`, and in any other row-major block of the
  // same size.
  std::size_t Index(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
  }
  std::uint32_t At(int x, int y) const { return rgb[Index(x, y)]; }
  std::uint32_t& At(int x, int y) { return rgb[Index(x, y)]; }
};

// The bits of a menu entry's type and state that have names here, with
// Win32's values (MFT_* and MFS_*, which a menu template's MF_* flags share).
inline constexpr unsigned kMenuRadioCheck = 0x200;  // type: a bullet, not a tick, when checked
inline constexpr unsigned kMenuSeparator = 0x800;   // type
inline constexpr unsigned kMenuGrayed = 0x1;        // state
inline constexpr unsigned kMenuDisabled = 0x2;      // state
inline constexpr unsigned kMenuChecked = 0x8;       // state
inline constexpr unsigned kMenuDefault = 0x1000;    // state

// An entry of a menu: a command, a pop-up of entries of its own, or a
// separator.
struct MenuEntry {
  std::string text;  // "" for a separator
  int id = 0;        // a command's number
  bool popup = false;
  unsigned type = 0;             // MFT_* bits; 0 for text
  unsigned state = 0;            // MFS_* bits; 0 for enabled and not checked
  std::vector<MenuEntry> items;  // a pop-up's

  bool Separator() const { return (type & kMenuSeparator) != 0; }
  bool Grayed() const { return (state & (kMenuGrayed | kMenuDisabled)) != 0; }
};

enum class Key { Enter, Escape, Tab, ShiftTab, Space, Backspace, AltF4 };

}  // namespace skarvel::screen
