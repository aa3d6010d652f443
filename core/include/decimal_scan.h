#pragma once

#include <cassert>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <string_view>

#include "decimal_number.h"

// One scanner for every decimal number the program reads, from a dialog
// field or from a parameter file. The grammar is the same everywhere,
//   [+-] digits [. digits] [exponent letter [+-] digits]
// with at least one digit before the exponent; the readers differ only in
// the rules that DecimalSyntax names.

// What a cursor's Peek() gives once its input has ended.
inline constexpr int kEndOfInput = -1;

// The scanner reads from a cursor:
//   int Peek();   // the next byte, 0..255, or kEndOfInput
//   void Next();  // consumes it
template <class C>
concept DecimalCursor = requires(C& in) {
  { in.Peek() } -> std::convertible_to<int>;
  in.Next();
};

// A syntax that leaves unread what it looked at also needs to go back:
//   Position();          // where the cursor stands
//   Rewind(position);    // back to a place it stood
template <class C>
concept RewindableCursor = DecimalCursor<C> && requires(C& in) {
  in.Rewind(in.Position());
};

// A cursor over text in memory can also hand back what it consumed, so that
// the mantissa needs no copy:
//   Since(position);     // its text from a place it stood to where it stands
template <class C>
concept InPlaceCursor = RewindableCursor<C> && requires(C& in) {
  { in.Since(in.Position()) } -> std::convertible_to<std::string_view>;
};

inline constexpr std::size_t kNoLengthLimit = std::numeric_limits<std::size_t>::max();

// What becomes of the beginning of a part that does not follow through.
enum class Unfinished {
  kLeftUnread,  // given back to the cursor: the number ends before it
  kConsumed,    // consumed, and then of no weight
};

struct DecimalSyntax {
  // "d" and "D" mark an exponent as "e" and "E" do.
  bool d_exponent = false;
  // At most this many characters after the sign (mantissa, point, exponent
  // letter, its sign and digits) go into one number; the scan stops there.
  std::size_t max_length = kNoLengthLimit;
  // An exponent letter, with or without its sign, that no digit follows:
  // the exponent is 0 either way.
  Unfinished bare_exponent = Unfinished::kLeftUnread;
  // A sign, a point or both without a digit: there is no number either way.
  Unfinished lone_sign_or_point = Unfinished::kLeftUnread;
  // [+-] digits only: no point, no exponent.
  bool integer_only = false;
};

struct DecimalScan {
  // Whether a digit was found; without one there is no number, and the
  // fields below mean nothing.
  bool digit = false;
  // The mantissa is a view of the buffer given to the scanner. For an
  // integer-only syntax it stays empty and `integer` holds the value.
  DecimalNumber number;
  // Integer-only: the digits' value modulo 2^64.
  std::uint64_t integer = 0;
};

inline bool IsDecimalDigit(int c) { return c >= '0' && c <= '9'; }

// The white space every reader skips before a number: the C locale's,
// space and '\t' to '\r'.
inline bool IsDecimalSpace(int c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

template <DecimalCursor Cursor>
void SkipDecimalSpace(Cursor& in) {
  while (IsDecimalSpace(in.Peek())) in.Next();
}

namespace decimal_scan_detail {

template <DecimalSyntax kSyntax>
bool IsExponentLetter(int c) {
  return c == 'e' || c == 'E' || (kSyntax.d_exponent && (c == 'd' || c == 'D'));
}

// Where the cursor stands, when the scan may need the place again; nothing
// otherwise, so that a cursor that cannot go back need not say where it is.
template <bool kNeeded, class Cursor>
auto MarkIf(Cursor& in) {
  if constexpr (kNeeded) {
    return in.Position();
  } else {
    return nullptr;
  }
}

template <bool kNeeded, class Cursor, class Mark>
void RewindIf(Cursor& in, Mark mark) {
  if constexpr (kNeeded) in.Rewind(mark);
}

// The parts of a number, read in turn as fast_float reads them: sign,
// integer digits, fraction, exponent. Counts the characters after the sign
// against the syntax's length limit and, unless the cursor hands its text
// back, copies the mantissa's characters.
template <DecimalSyntax kSyntax, DecimalCursor Cursor>
class DecimalParts {
 public:
  static constexpr bool kInPlace = InPlaceCursor<Cursor>;
  static constexpr bool kBareLeft = !kSyntax.integer_only && kSyntax.bare_exponent == Unfinished::kLeftUnread;

  [[gnu::always_inline]] DecimalParts(Cursor& in, std::span<char> mantissa) : in_(in), mantissa_(mantissa) {}

  // [+-], outside the length limit: a minus makes `negative` true.
  [[gnu::always_inline]] void Sign(bool& negative) {
    if (in_.Peek() == '+' || in_.Peek() == '-') {
      negative = in_.Peek() == '-';
      in_.Next();
    }
  }

  // Integer-only: the digits' value modulo 2^64, from 0; one makes `digit`
  // true.
  [[gnu::always_inline]] void IntegerValue(bool& digit, std::uint64_t& value) {
    std::uint64_t integer = 0;
    while (Room() && IsDecimalDigit(in_.Peek())) {
      digit = true;
      integer = integer * 10U + static_cast<std::uint64_t>(in_.Peek() - '0');
      Take();
    }
    value = integer;
  }

  // Mantissa digits, before the point or after it: one makes `digit` true.
  [[gnu::always_inline]] void Digits(bool& digit) {
    while (Room() && IsDecimalDigit(in_.Peek())) {
      digit = true;
      Keep(in_.Peek());
    }
  }

  // [. digits]
  [[gnu::always_inline]] void Fraction(bool& digit) {
    if (Room() && in_.Peek() == '.') {
      Keep('.');
      Digits(digit);
    }
  }

  // The mantissa read since `first` (where the cursor stood after the sign).
  template <class Mark>
  [[gnu::always_inline]] std::string_view Mantissa(Mark first) const {
    if constexpr (kInPlace) {
      return in_.Since(first);
    } else {
      return std::string_view(mantissa_.data(), kept_);
    }
  }

  // [letter [+-] digits]; 0 without digits, the letter and its sign then
  // left unread or consumed as the syntax says.
  [[gnu::always_inline]] long long Exponent() {
    if (!Room() || !IsExponentLetter<kSyntax>(in_.Peek())) return 0;
    const auto letter = MarkIf<kBareLeft>(in_);
    Take();
    bool negative = false;
    if (Room() && (in_.Peek() == '+' || in_.Peek() == '-')) {
      negative = in_.Peek() == '-';
      Take();
    }
    if (!Room() || !IsDecimalDigit(in_.Peek())) {
      RewindIf<kBareLeft>(in_, letter);
      return 0;
    }
    const long long exponent = ExponentDigits();
    return negative ? -exponent : exponent;
  }

 private:
  // The exponent's digits, accumulated up to kExponentLimit.
  [[gnu::always_inline]] long long ExponentDigits() {
    long long exponent = 0;
    while (Room() && IsDecimalDigit(in_.Peek())) {
      if (exponent < kExponentLimit) exponent = exponent * 10 + (in_.Peek() - '0');
      Take();
    }
    return exponent;
  }

  [[gnu::always_inline]] bool Room() const {
    if constexpr (kSyntax.max_length == kNoLengthLimit) {
      return true;
    } else {
      return taken_ < kSyntax.max_length;
    }
  }
  [[gnu::always_inline]] void Take() {
    in_.Next();
    ++taken_;
  }
  [[gnu::always_inline]] void Keep(int c) {
    if constexpr (!kInPlace) {
      assert(kept_ < mantissa_.size());
      mantissa_[kept_++] = static_cast<char>(c);
    }
    Take();
  }

  Cursor& in_;
  std::span<char> mantissa_;
  std::size_t taken_ = 0;  // characters after the sign
  std::size_t kept_ = 0;   // of them, copied into the mantissa
};

}  // namespace decimal_scan_detail

// Scans the number that starts at the cursor's place and consumes exactly its
// characters (and those of an unfinished part that kSyntax consumes). Unless
// the cursor is an InPlaceCursor, the mantissa's characters are copied into
// `mantissa`, which needs room for kSyntax.max_length characters, or without
// a limit for the rest of the input; an in-place cursor and an integer-only
// syntax copy nothing and take an empty buffer.
// Always inlined, parts and all: a scan costs a few instructions a
// character, and only in its caller do the cursor and the counts stay in
// registers.
template <DecimalSyntax kSyntax, DecimalCursor Cursor>
[[gnu::always_inline]] inline DecimalScan ScanDecimal(Cursor& in, std::span<char> mantissa) {
  using decimal_scan_detail::MarkIf;
  constexpr bool kLoneLeft = kSyntax.lone_sign_or_point == Unfinished::kLeftUnread;
  using Parts = decimal_scan_detail::DecimalParts<kSyntax, Cursor>;
  static_assert(!(kLoneLeft || Parts::kBareLeft) || RewindableCursor<Cursor>,
                "a syntax that leaves characters unread needs a cursor that can go back");

  Parts parts(in, mantissa);
  DecimalScan scan;
  const auto start = MarkIf<kLoneLeft>(in);
  parts.Sign(scan.number.negative);
  bool digit = false;
  if constexpr (kSyntax.integer_only) {
    parts.IntegerValue(digit, scan.integer);
  } else {
    const auto first = MarkIf<Parts::kInPlace>(in);
    parts.Digits(digit);
    parts.Fraction(digit);
    if (digit) {
      scan.number.mantissa = parts.Mantissa(first);
      scan.number.exponent = parts.Exponent();
    }
  }
  scan.digit = digit;
  if (!digit) decimal_scan_detail::RewindIf<kLoneLeft>(in, start);
  return scan;
}

// A cursor over text in memory: it can go back, and the mantissa it scans
// is a view of its text.
class StringCursor {
 public:
  explicit StringCursor(std::string_view text) : text_(text) {}
  int Peek() const { return pos_ < text_.size() ? static_cast<unsigned char>(text_[pos_]) : kEndOfInput; }
  void Next() { ++pos_; }
  std::size_t Position() const { return pos_; }
  void Rewind(std::size_t position) { pos_ = position; }
  std::string_view Since(std::size_t position) const { return {text_.data() + position, pos_ - position}; }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};
