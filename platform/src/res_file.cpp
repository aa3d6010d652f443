/*
 * Parses a compiled resource image into a list of entries and finds entries by type and name. The
 * number and text readers go through one bounds check, so an image that stops short ends in Fail
 * and not in a read past the span. Readers of variable-length fields take the offset by reference
 * and move it past what they used, which lets ReadResFile walk an entry header field by field. The
 * entries are views into the caller's bytes, so those bytes must outlive the list.
 */
#include "res_file.h"

#include "fail.h"

namespace skarvel::platform {
namespace {

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

void Need(std::span<const unsigned char> bytes, std::size_t offset, std::size_t count) {
  // The offset is tested first so that the subtraction cannot wrap. With 10 bytes, offset 9 and
  // count 2, 10 - 9 = 1 is less than 2 and the check fails.
  if (offset > bytes.size() || bytes.size() - offset < count) Fail("resource data ends too early");
}

}  // namespace

std::string ResName::Describe() const {
  if (ordinal) return "#" + std::to_string(*ordinal);
  return "\"" + text + "\"";
}

bool SameName(const ResName& a, const ResName& b) {
  // When just one side has an ordinal the optionals differ, so an ordinal never matches a text.
  if (a.ordinal || b.ordinal) return a.ordinal == b.ordinal;
  if (a.text.size() != b.text.size()) return false;
  for (std::size_t i = 0; i < a.text.size(); ++i) {
    if (Upper(a.text[i]) != Upper(b.text[i])) return false;
  }
  return true;
}

ResName NameFromArgument(LPCSTR name) {
  const auto value = reinterpret_cast<std::uintptr_t>(name);
  // This test must come before the pointer is read as a string, since a value this small is a
  // number and not an address.
  if (value < 0x10000) return ResName{static_cast<WORD>(value), {}};
  std::string text = name;
  if (text.size() > 1 && text[0] == '#') {
    unsigned number = 0;
    for (std::size_t i = 1; i < text.size(); ++i) {
      // Testing number before it grows again keeps the multiplication from overflowing. "#70000"
      // leaves the loop as 70000 and stays a text, and so does "#12a".
      if (text[i] < '0' || text[i] > '9' || number > 0xFFFF) return ResName{std::nullopt, text};
      number = number * 10 + static_cast<unsigned>(text[i] - '0');
    }
    if (number <= 0xFFFF) return ResName{static_cast<WORD>(number), {}};
  }
  return ResName{std::nullopt, text};
}

WORD ReadWord(std::span<const unsigned char> bytes, std::size_t offset) {
  Need(bytes, offset, 2);
  return static_cast<WORD>(bytes[offset] | (bytes[offset + 1] << 8));
}

DWORD ReadDword(std::span<const unsigned char> bytes, std::size_t offset) {
  return static_cast<DWORD>(ReadWord(bytes, offset)) | (static_cast<DWORD>(ReadWord(bytes, offset + 2)) << 16);
}

std::string ReadResText(std::span<const unsigned char> bytes, std::size_t& offset) {
  std::string text;
  for (;;) {
    const WORD unit = ReadWord(bytes, offset);
    offset += 2;
    if (unit == 0) return text;
    if (unit > 0x7F) Fail("resource text with a character beyond ASCII (" + Hex(unit) + ")");
    text.push_back(static_cast<char>(unit));
  }
}

ResName ReadResNameOrOrdinal(std::span<const unsigned char> bytes, std::size_t& offset) {
  if (ReadWord(bytes, offset) == 0xFFFF) {
    const WORD ordinal = ReadWord(bytes, offset + 2);
    offset += 4;
    return ResName{ordinal, {}};
  }
  return ResName{std::nullopt, ReadResText(bytes, offset)};
}

std::vector<Resource> ReadResFile(std::span<const unsigned char> bytes) {
  std::vector<Resource> resources;
  std::size_t offset = 0;
  while (offset < bytes.size()) {
    const DWORD data_size = ReadDword(bytes, offset);
    const DWORD header_size = ReadDword(bytes, offset + 4);
    std::size_t field = offset + 8;
    Resource resource;
    resource.type = ReadResNameOrOrdinal(bytes, field);
    resource.name = ReadResNameOrOrdinal(bytes, field);
    field = AlignDword(field);
    // DataVersion (4), MemoryFlags (2), LanguageId (2), Version, Characteristics.
    resource.language = ReadWord(bytes, field + 6);
    // header_size counts from the start of the entry. subspan does no check of its own, so the
    // range has to be proved first.
    Need(bytes, offset + header_size, data_size);
    resource.data = bytes.subspan(offset + header_size, data_size);
    // The image starts with an empty entry that marks it as a 32-bit .res.
    if (!(data_size == 0 && resource.type.ordinal == 0 && resource.name.ordinal == 0)) {
      resources.push_back(resource);
    }
    // Padding after the data is skipped: an entry at 32 with a 32-byte header and 5 bytes of data
    // ends at 69, and the next one starts at 72.
    offset = AlignDword(offset + header_size + data_size);
  }
  return resources;
}

const Resource* FindResourceIn(const std::vector<Resource>& resources, WORD type, const ResName& name) {
  const ResName wanted_type{type, {}};
  for (const Resource& resource : resources) {
    if (SameName(resource.type, wanted_type) && SameName(resource.name, name)) return &resource;
  }
  return nullptr;
}

}  // namespace skarvel::platform
