// Any bytes as a parameter file on disk: ReadParamFile reads the file as
// ReadParamText reads its text, also when padding moves the text across the
// reader's 4 KiB buffer edge; and what was read, saved with WriteParamFile
// over that file or as a new one, reads back as its text does.
#include <stdlib.h>  // mkdtemp

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "param_file.h"

namespace {

// A folder of this process's own, made on first use and removed at exit.
std::string MakeFolder() {
  const char* base = std::getenv("TMPDIR");
  std::string folder = std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/skarvel-fuzz-XXXXXX";
  FUZZ_CHECK(mkdtemp(folder.data()) != nullptr);
  return folder;
}
const std::string& Folder() {
  static const std::string folder = MakeFolder();
  static const bool removed_at_exit = std::atexit([] {
                                        std::error_code ignored;
                                        std::filesystem::remove_all(Folder(), ignored);
                                      }) == 0;
  FUZZ_CHECK(removed_at_exit);
  return folder;
}

void Put(const std::string& path, std::string_view bytes) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  FUZZ_CHECK(file != nullptr);
  FUZZ_CHECK(std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size());
  FUZZ_CHECK(std::fclose(file) == 0);
}

std::string Contents(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  FUZZ_CHECK(file != nullptr);
  std::string bytes;
  char buffer[4096];
  std::size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, got);
  FUZZ_CHECK(!std::ferror(file));
  std::fclose(file);
  return bytes;
}

// Bit for bit, the sign of a zero included; the record has no padding.
bool Same(const RocketData& a, const RocketData& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;  // NOLINT(bugprone-suspicious-memory-comparison)
}

// Fields that the input does not supply keep these.
RocketData Before() {
  RocketData data;
  data.Cr = 1.5F;
  data.Ct = -0.0F;
  data.S = 3e38F;
  data.Theta = -7.25F;
  data.Radius = 1e-30F;
  data.NumFins = 12345;
  data.Xt = 0.1F;
  data.Zt = -42.0F;
  data.NoseCp = 16777216.0F;
  return data;
}

// The file read, checked against the text read; answers what was read.
RocketData ReadAsText(const std::string& path, std::string_view text) {
  Put(path, text);
  RocketData from_text = Before();
  ReadParamText(text, from_text);
  RocketData from_file = Before();
  FUZZ_CHECK(ReadParamFile(path.c_str(), from_file));
  FUZZ_CHECK(Same(from_file, from_text));
  return from_file;
}

// Saved to `path` and read back: the file holds the written text, and
// reads as that text does.
void SaveAndReadBack(const std::string& path, const RocketData& data) {
  FUZZ_CHECK(WriteParamFile(path.c_str(), data));
  const std::string written = ParamFileText(data);
  FUZZ_CHECK(Contents(path) == written);
  RocketData from_text;
  ReadParamText(written, from_text);
  RocketData from_file = Before();
  FUZZ_CHECK(ReadParamFile(path.c_str(), from_file));
  FUZZ_CHECK(Same(from_file, from_text));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(bytes), size);
  const std::string path = Folder() + "/rocket.cpf";
  const std::string fresh = Folder() + "/new.cpf";

  const RocketData read = ReadAsText(path, input);
  // The first byte sets white space in front that puts the text's start
  // from 128 bytes before the buffer edge to 127 after it.
  if (size > 0) {
    const std::size_t pad = 4096 - 128 + bytes[0];
    ReadAsText(path, std::string(pad, ' ').append(input.substr(1)));
  }

  SaveAndReadBack(path, read);  // over the file just read
  std::remove(fresh.c_str());
  SaveAndReadBack(fresh, read);  // a file that did not exist
  return 0;
}
