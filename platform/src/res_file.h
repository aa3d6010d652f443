// The compiled resources of a program (a .res file, as windres -O res or
// rc.exe write it): a list of entries, each a type, a name, a language and
// the resource's bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <windows.h>

namespace skarvel::platform {

// A resource type or name: a 16-bit ordinal or a text (names are compared
// without regard to case, as FindResource does).
struct ResName {
  std::optional<WORD> ordinal;
  std::string text;

  bool empty() const { return !ordinal && text.empty(); }
  std::string Describe() const;
};

bool SameName(const ResName& a, const ResName& b);

// What a program passes where Win32 takes a resource name: a pointer that is
// really an ordinal below 0x10000, "#123", or a text.
ResName NameFromArgument(LPCSTR name);

struct Resource {
  ResName type;
  ResName name;
  WORD language = 0;
  std::span<const unsigned char> data;
};

// Every entry of a .res image, the leading empty entry left out. A malformed
// image is a build fault and fails loudly.
std::vector<Resource> ReadResFile(std::span<const unsigned char> bytes);

// The first resource of that type and name, in any language.
const Resource* FindResourceIn(const std::vector<Resource>& resources, WORD type, const ResName& name);

// Reads a little-endian UTF-16 text ending in a NUL, as resource data holds
// it, into 8-bit text. Only ASCII is supported; anything else fails loudly.
std::string ReadResText(std::span<const unsigned char> bytes, std::size_t& offset);

// Reads a name or ordinal of a resource template (0xFFFF then a 16-bit
// ordinal, or a NUL-terminated UTF-16 text).
ResName ReadResNameOrOrdinal(std::span<const unsigned char> bytes, std::size_t& offset);

WORD ReadWord(std::span<const unsigned char> bytes, std::size_t offset);
// The offset rounded up to the next multiple of four, where resource data
// starts again after a name or a text.
inline std::size_t AlignDword(std::size_t offset) { return (offset + 3) & ~std::size_t{3}; }
DWORD ReadDword(std::span<const unsigned char> bytes, std::size_t offset);

}  // namespace skarvel::platform
