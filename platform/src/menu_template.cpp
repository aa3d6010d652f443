#include "menu_template.h"

#include "fail.h"
#include "res_file.h"
#include "win32_values.h"

namespace skarvel::platform {
namespace {

// Reads items up to and including the one marked as the last of its level.
std::vector<MenuItem> ReadLevel(std::span<const unsigned char> data, std::size_t& offset) {
  std::vector<MenuItem> items;
  for (;;) {
    MenuItem item;
    item.flags = ReadWord(data, offset);
    offset += 2;
    if ((item.flags & win::kMfPopup) == 0) {
      item.id = ReadWord(data, offset);
      offset += 2;
    }
    item.text = ReadResText(data, offset);
    if (item.IsPopup()) item.items = ReadLevel(data, offset);
    const bool last = (item.flags & win::kMfEnd) != 0;
    items.push_back(std::move(item));
    if (last) return items;
  }
}

}  // namespace

bool MenuItem::IsPopup() const { return (flags & win::kMfPopup) != 0; }
bool MenuItem::IsSeparator() const { return !IsPopup() && id == 0 && text.empty(); }
bool MenuItem::IsGrayed() const { return (flags & (win::kMfGrayed | win::kMfDisabled)) != 0; }

std::vector<MenuItem> ReadMenuTemplate(std::span<const unsigned char> data) {
  const WORD version = ReadWord(data, 0);
  const WORD header = ReadWord(data, 2);
  if (version != 0) Fail("extended menu templates are not supported");
  std::size_t offset = 4 + std::size_t{header};
  return ReadLevel(data, offset);
}

}  // namespace skarvel::platform
