/*
 * Parses a classic dialog template front to back into plain structures. One running offset passes
 * through the variable-length names and texts, each read advancing it, so the order of the reads
 * is the format itself.
 */
#include "dialog_template.h"

#include "fail.h"
#include "win32_values.h"

namespace skarvel::platform {
namespace {

short ReadShort(std::span<const unsigned char> data, std::size_t offset) {
  return static_cast<short>(ReadWord(data, offset));
}

}  // namespace

DialogTemplate ReadDialogTemplate(std::span<const unsigned char> data) {
  // A first word of 1 followed by 0xFFFF marks the extended form, whose fields lie elsewhere.
  if (ReadWord(data, 0) == 1 && ReadWord(data, 2) == 0xFFFF) Fail("extended dialog templates are not supported");
  DialogTemplate dialog;
  dialog.style = ReadDword(data, 0);
  dialog.ex_style = ReadDword(data, 4);
  const WORD count = ReadWord(data, 8);
  dialog.x = ReadShort(data, 10);
  dialog.y = ReadShort(data, 12);
  dialog.cx = ReadShort(data, 14);
  dialog.cy = ReadShort(data, 16);
  // The fixed header takes 4 + 4 + 2 + 4 * 2 = 18 bytes.
  std::size_t offset = 18;
  dialog.menu = ReadResNameOrOrdinal(data, offset);
  dialog.window_class = ReadResNameOrOrdinal(data, offset);
  dialog.title = ReadResText(data, offset);
  if ((dialog.style & win::kDsSetFont) != 0) {
    dialog.point_size = ReadWord(data, offset);
    offset += 2;
    dialog.font = ReadResText(data, offset);
  }
  for (WORD i = 0; i < count; ++i) {
    // Each item starts on a multiple of four: after texts ending at offset 50 the next one begins
    // at 52.
    offset = AlignDword(offset);
    DialogItemTemplate item;
    item.style = ReadDword(data, offset);
    item.ex_style = ReadDword(data, offset + 4);
    item.x = ReadShort(data, offset + 8);
    item.y = ReadShort(data, offset + 10);
    item.cx = ReadShort(data, offset + 12);
    item.cy = ReadShort(data, offset + 14);
    item.id = ReadWord(data, offset + 16);
    offset += 18;
    item.window_class = ReadResNameOrOrdinal(data, offset);
    item.title = ReadResNameOrOrdinal(data, offset);
    // Must be read even though it has to be zero, or the next item would start two bytes early.
    if (ReadWord(data, offset) != 0) Fail("dialog controls with creation data are not supported");
    offset += 2;
    dialog.items.push_back(std::move(item));
  }
  return dialog;
}

}  // namespace skarvel::platform
