#pragma once

// The decimal scanner as it was before it was read in parts (sign, integer
// digits, fraction, exponent): the same statements, in the same order, with
// its integer-only branch a function of its own and its counting lambdas a
// small struct. fuzz_decimal_scan plays every syntax on both.

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "decimal_number.h"
#include "decimal_scan.h"

namespace old_scan {

// taken: characters after the sign; kept: of them, copied into the mantissa.
template <DecimalSyntax kSyntax, DecimalCursor Cursor>
struct Counts {
  Cursor& in;
  std::span<char> mantissa;
  std::size_t taken = 0;
  std::size_t kept = 0;

  bool room() const {
    if constexpr (kSyntax.max_length == kNoLengthLimit) {
      return true;
    } else {
      return taken < kSyntax.max_length;
    }
  }
  void take() {
    in.Next();
    ++taken;
  }
  void keep(int c) {
    if constexpr (!InPlaceCursor<Cursor>) {
      assert(kept < mantissa.size());
      mantissa[kept++] = static_cast<char>(c);
    }
    take();
  }
};

template <DecimalSyntax kSyntax, DecimalCursor Cursor>
DecimalScan OldScanInteger(Cursor& in) {
  using decimal_scan_detail::MarkIf;
  using decimal_scan_detail::RewindIf;
  constexpr bool kLoneLeft = kSyntax.lone_sign_or_point == Unfinished::kLeftUnread;
  DecimalScan scan;
  Counts<kSyntax, Cursor> counts{in, {}};

  const auto start = MarkIf<kLoneLeft>(in);
  if (in.Peek() == '+' || in.Peek() == '-') {
    scan.number.negative = in.Peek() == '-';
    in.Next();
  }

  bool digit = false;
  std::uint64_t integer = 0;
  while (counts.room() && IsDecimalDigit(in.Peek())) {
    digit = true;
    integer = integer * 10U + static_cast<std::uint64_t>(in.Peek() - '0');
    counts.take();
  }
  scan.digit = digit;
  scan.integer = integer;
  if (!digit) RewindIf<kLoneLeft>(in, start);
  return scan;
}

template <DecimalSyntax kSyntax, DecimalCursor Cursor>
DecimalScan OldScanDecimal(Cursor& in, std::span<char> mantissa) {
  if constexpr (kSyntax.integer_only) return OldScanInteger<kSyntax>(in);
  using decimal_scan_detail::MarkIf;
  using decimal_scan_detail::RewindIf;
  constexpr bool kLoneLeft = kSyntax.lone_sign_or_point == Unfinished::kLeftUnread;
  constexpr bool kBareLeft = !kSyntax.integer_only && kSyntax.bare_exponent == Unfinished::kLeftUnread;
  constexpr bool kInPlace = InPlaceCursor<Cursor>;
  DecimalScan scan;
  Counts<kSyntax, Cursor> counts{in, mantissa};

  const auto start = MarkIf<kLoneLeft>(in);
  if (in.Peek() == '+' || in.Peek() == '-') {
    scan.number.negative = in.Peek() == '-';
    in.Next();
  }

  bool digit = false;
  const auto first = MarkIf<kInPlace>(in);
  while (counts.room() && IsDecimalDigit(in.Peek())) {
    digit = true;
    counts.keep(in.Peek());
  }
  if (counts.room() && in.Peek() == '.') {
    counts.keep('.');
    while (counts.room() && IsDecimalDigit(in.Peek())) {
      digit = true;
      counts.keep(in.Peek());
    }
  }
  scan.digit = digit;
  if (!digit) {
    RewindIf<kLoneLeft>(in, start);
    return scan;
  }
  if constexpr (kInPlace) {
    scan.number.mantissa = in.Since(first);
  } else {
    scan.number.mantissa = std::string_view(mantissa.data(), counts.kept);
  }

  if (!counts.room() || !decimal_scan_detail::IsExponentLetter<kSyntax>(in.Peek())) return scan;
  const auto letter = MarkIf<kBareLeft>(in);
  counts.take();
  bool negative = false;
  if (counts.room() && (in.Peek() == '+' || in.Peek() == '-')) {
    negative = in.Peek() == '-';
    counts.take();
  }
  if (!counts.room() || !IsDecimalDigit(in.Peek())) {
    RewindIf<kBareLeft>(in, letter);
    return scan;
  }
  long long exponent = 0;
  while (counts.room() && IsDecimalDigit(in.Peek())) {
    if (exponent < kExponentLimit) exponent = exponent * 10 + (in.Peek() - '0');
    counts.take();
  }
  scan.number.exponent = negative ? -exponent : exponent;
  return scan;
}

}  // namespace old_scan
