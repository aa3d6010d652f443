#include "param_file.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string_view>
#include <type_traits>

#include "fixed_text.h"
#include "param_scan.h"
#include "save_text.h"

namespace {

// 2^128: the first magnitude single precision cannot hold. An infinite field
// is written as this number so that reading the file back gives the same
// infinity.
constexpr double kBeyondSingle = 340282366920938463463374607431768211456.0;

void AppendReal(std::string& out, float value) {
  double exact = value;
  if (std::isinf(exact)) exact = exact < 0 ? -kBeyondSingle : kBeyondSingle;
  // No input gives a not-a-number; should one appear, keep the line readable.
  if (std::isnan(exact)) exact = 0.0;
  AppendFixed(out, exact, 6);
  out += ' ';
}

// The fields in file order, the fin count last.
template <class Data, class Visit>
bool VisitFileFields(Data& data, Visit visit) {
  return visit(data.Cr) && visit(data.Ct) && visit(data.S) && visit(data.Theta) && visit(data.Radius) &&
         visit(data.Xt) && visit(data.Zt) && visit(data.NoseCp) && visit(data.NumFins);
}

// Reads the file through a buffer. A read that fails ends the input like
// the end of the file, and is remembered: the file could not be read.
class FileCursor {
 public:
  explicit FileCursor(std::FILE* file) : file_(file) {}
  int Peek() {
    if (pos_ == size_ && !Fill()) return kEndOfInput;
    const int c = static_cast<unsigned char>(buffer_[pos_]);
    if (c == kFileEndMark) {
      ended_ = true;
      return kEndOfInput;
    }
    return c;
  }
  void Next() { ++pos_; }
  // The errno of a read that failed, or 0.
  int Error() const { return error_; }

 private:
  bool Fill() {
    if (ended_) return false;
    size_ = std::fread(buffer_, 1, sizeof buffer_, file_);
    pos_ = 0;
    if (size_ < sizeof buffer_ && std::ferror(file_)) {
      // The input ends here, and the file counts as unreadable.
      error_ = errno != 0 ? errno : EIO;
      size_ = 0;
    }
    ended_ = size_ == 0;
    return !ended_;
  }

  std::FILE* file_;
  char buffer_[4096];
  std::size_t pos_ = 0;
  std::size_t size_ = 0;
  bool ended_ = false;
  int error_ = 0;
};

template <class Cursor>
void ReadFields(Cursor& in, RocketData& data) {
  VisitFileFields(data, [&](auto& field) {
    SkipDecimalSpace(in);
    bool scanned = false;
    if constexpr (std::is_same_v<std::remove_reference_t<decltype(field)>, float>) {
      scanned = ScanParamReal(in, field);
    } else {
      scanned = ScanParamInt(in, field);
    }
    return scanned && in.Peek() != kEndOfInput;
  });
}

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

std::string ParamFileText(const RocketData& data) {
  std::string text;
  text.reserve(96);
  VisitFileFields(data, [&](const auto& field) {
    if constexpr (std::is_same_v<std::remove_cvref_t<decltype(field)>, float>) {
      AppendReal(text, field);
    } else {
      char digits[16];
      const auto end = std::to_chars(digits, digits + sizeof digits, field).ptr;
      text.append(digits, end);
    }
    return true;
  });
  return text;
}

void ReadParamText(std::string_view text, RocketData& data) {
  StringCursor in(text.substr(0, text.find(static_cast<char>(kFileEndMark))));
  ReadFields(in, data);
}

bool WriteParamFile(const char* path, const RocketData& data, int* error) {
  int why = 0;
  if (SaveFileText(path, ParamFileText(data), why)) return true;
  if (error != nullptr) *error = why;
  return false;
}

bool ReadParamFile(const char* path, RocketData& data, int* error) {
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path, "rb"));
  if (!file) {
    if (error != nullptr) *error = errno;
    return false;
  }
  FileCursor in(file.get());
  // Into a copy: a file whose reading fails changes nothing.
  RocketData read = data;
  ReadFields(in, read);
  if (in.Error() != 0) {
    if (error != nullptr) *error = in.Error();
    return false;
  }
  data = read;
  return true;
}
