// Any text, scanned number after number by the decimal scanner and by the
// old one it was split from, for every syntax a reader uses, through a cursor
// that hands its text back and through one that makes the scanner copy the
// mantissa: both find the same numbers (sign, mantissa, exponent, integer)
// and consume the same characters.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "decimal_scan.h"
#include "field_text.h"
#include "fuzz_check.h"
#include "old_decimal_scan.h"
#include "param_scan.h"

namespace {

// Goes back like StringCursor but hands no text back, as the file's cursor
// does not: the scanner copies the mantissa.
class CopyingCursor {
 public:
  explicit CopyingCursor(std::string_view text) : in_(text) {}
  int Peek() const { return in_.Peek(); }
  void Next() { in_.Next(); }
  std::size_t Position() const { return in_.Position(); }
  void Rewind(std::size_t position) { in_.Rewind(position); }

 private:
  StringCursor in_;
};
static_assert(RewindableCursor<CopyingCursor> && !InPlaceCursor<CopyingCursor>);

void CheckSame(const DecimalScan& scan, const DecimalScan& old) {
  FUZZ_CHECK(scan.digit == old.digit);
  FUZZ_CHECK(scan.number.negative == old.number.negative);
  FUZZ_CHECK(scan.number.mantissa == old.number.mantissa);
  FUZZ_CHECK(scan.number.exponent == old.number.exponent);
  FUZZ_CHECK(scan.integer == old.integer);
}

template <DecimalSyntax kSyntax, class Cursor>
void PlayBoth(std::string_view text) {
  Cursor in(text);
  Cursor old_in(text);
  std::vector<char> mantissa(text.size() + 1);
  std::vector<char> old_mantissa(text.size() + 1);
  while (in.Position() < text.size()) {
    const std::size_t from = in.Position();
    const DecimalScan scan = ScanDecimal<kSyntax>(in, mantissa);
    const DecimalScan old = old_scan::OldScanDecimal<kSyntax>(old_in, old_mantissa);
    CheckSame(scan, old);
    FUZZ_CHECK(in.Position() == old_in.Position());
    // Where nothing was taken, the next number may start one further on.
    if (in.Position() == from) {
      in.Next();
      old_in.Next();
    }
  }
}

template <DecimalSyntax kSyntax>
void PlayBothCursors(std::string_view text) {
  PlayBoth<kSyntax, StringCursor>(text);
  PlayBoth<kSyntax, CopyingCursor>(text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(bytes), size);
  PlayBothCursors<kFieldSyntax>(text);
  PlayBothCursors<kParamRealSyntax>(text);
  PlayBothCursors<kParamIntSyntax>(text);
  return 0;
}
