// The buttons of a message box, as MessageBoxA shows them and the host
// reports them.
#pragma once

#include <windows.h>

#include <vector>

namespace skarvel::platform {

struct BoxButton {
  int id;
  const char* text;  // as shown, without an access key
};

// The buttons of a box of this MB_* type, in order; fails loudly for a set
// the stand-in does not support.
std::vector<BoxButton> BoxButtons(UINT type);

}  // namespace skarvel::platform
