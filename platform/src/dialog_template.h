// Dialog resources in the classic (not extended) DLGTEMPLATE form.
#pragma once

#include <span>
#include <string>
#include <vector>

#include <windows.h>

#include "res_file.h"

namespace skarvel::platform {

struct DialogItemTemplate {
  DWORD style = 0;
  DWORD ex_style = 0;
  short x = 0, y = 0, cx = 0, cy = 0;  // dialog units
  WORD id = 0;
  ResName window_class;  // an atom (0x80 button, 0x81 edit, 0x82 static) or a class name
  ResName title;         // a text, or a resource ordinal (the bitmap of a picture)
};

struct DialogTemplate {
  DWORD style = 0;
  DWORD ex_style = 0;
  short x = 0, y = 0, cx = 0, cy = 0;
  ResName menu;
  ResName window_class;
  std::string title;
  WORD point_size = 0;  // with DS_SETFONT
  std::string font;
  std::vector<DialogItemTemplate> items;
};

DialogTemplate ReadDialogTemplate(std::span<const unsigned char> data);

}  // namespace skarvel::platform
