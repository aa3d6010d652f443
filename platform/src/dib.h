// Bitmap resources: a device-independent bitmap without its file header
// (BITMAPINFOHEADER, colour table, pixel rows), as a .res holds it.
#pragma once

#include <span>

#include <skarvel_host.h>

namespace skarvel::platform {

using host::Picture;

// Decodes an uncompressed 4- or 8-bit palette bitmap, the only kinds the
// program's pictures use; any other kind fails loudly, naming `what`.
Picture DecodeDib(std::span<const unsigned char> data, const char* what);

}  // namespace skarvel::platform
