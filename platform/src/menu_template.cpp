#include "menu_template.h"

#include "fail.h"
#include "res_file.h"
#include "win32_values.h"

namespace skarvel::platform {
namespace {

// The MF_* flags of a template that a menu keeps as an entry's state; the
// others but pop-up and end are its type (the bits are those of MFT_*/MFS_*).
constexpr unsigned kStateFlags = screen::kMenuGrayed | screen::kMenuDisabled | screen::kMenuChecked;

// Reads items up to and including the one marked as the last of its level.
std::vector<MenuEntry> ReadLevel(std::span<const unsigned char> data, std::size_t& offset) {
  std::vector<MenuEntry> items;
  for (;;) {
    MenuEntry item;
    const WORD flags = ReadWord(data, offset);
    offset += 2;
    item.popup = (flags & win::kMfPopup) != 0;
    if (!item.popup) {
      item.id = ReadWord(data, offset);
      offset += 2;
    }
    item.text = ReadResText(data, offset);
    item.state = flags & kStateFlags;
    item.type = flags & ~(kStateFlags | win::kMfPopup | win::kMfEnd);
    // A classic template writes a separator as an item of no text or number.
    if (!item.popup && item.id == 0 && item.text.empty()) item.type |= screen::kMenuSeparator;
    if (item.popup) item.items = ReadLevel(data, offset);
    items.push_back(std::move(item));
    if ((flags & win::kMfEnd) != 0) return items;
  }
}

}  // namespace

std::vector<MenuEntry> ReadMenuTemplate(std::span<const unsigned char> data) {
  const WORD version = ReadWord(data, 0);
  const WORD header = ReadWord(data, 2);
  if (version != 0) Fail("extended menu templates are not supported");
  std::size_t offset = 4 + std::size_t{header};
  return ReadLevel(data, offset);
}

}  // namespace skarvel::platform
