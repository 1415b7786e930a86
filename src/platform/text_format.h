// printf-style formatting for the report writers, in the C locale.
//
// The report writes tens of thousands of numbers and short records; the C
// library's printf spends most of its time on the general machinery around a
// conversion. Plat_Vsnprintf does the conversions the writers use itself and
// gives the same bytes as vsnprintf:
//
//   %d %i %u %x %X %c %s %% with the flags - + blank 0, a width, a precision
//   (digits or *) and the lengths l, ll, z; %f %e %g of finite values with the
//   same flags, width and precision.
//
// Fixed decimals come from the value scaled to an integer (the exact product
// decides next to a tie), from 2^52 on from std::to_chars (correctly
// rounded, ties to even, as glibc); %g in its fixed style from the same
// scaled integer, %e and the rest of %g from std::to_chars. Anything else (the flag #,
// the lengths h hh L j t, %o %p %a %n %E %G %F, nan and inf, a null %s) goes
// to vsnprintf whole, so an unusual format is written exactly as before.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cmath>
#include <cstring>

// vsnprintf's contract: at most size bytes with the terminator, the length
// the whole text needs as result (negative on a format error). The bytes
// behind the terminator, inside size, may be overwritten.
int Plat_Vsnprintf(char* buffer, std::size_t size, const char* format, va_list args);

// Where the text of a floating (f e g) or text (s) conversion lies in the
// formatted text, its padding included.
struct Plat_Conversion_Span {
  std::size_t begin, end;
  bool floating;  // f e g; else s
};
struct Plat_Conversion_Spans {
  static constexpr int kMax = 32;
  int count = 0;
  Plat_Conversion_Span span[kMax];
};
// Plat_Vsnprintf that also tells where its floating and text conversions
// went; -2 (nothing formatted, args untouched) where it cannot tell: a format
// it leaves to vsnprintf, or more than kMax such conversions.
int Plat_Vsnprintf_Spans(char* buffer, std::size_t size, const char* format, va_list args,
                         Plat_Conversion_Spans* spans);
int Plat_Snprintf(char* buffer, std::size_t size, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

// vfprintf's contract through Plat_Vsnprintf and one fwrite: the bytes
// written, negative on a failed write. A null stream writes nothing (0).
int Plat_Vfprintf(FILE* stream, const char* format, va_list args);

// fwrite of size bytes without the stream's lock where the C library has
// that (the reports are written from one thread): the same bytes and result.
inline std::size_t Plat_Fwrite(const void* text, std::size_t size, FILE* stream) {
#if defined(__GLIBC__)
  return fwrite_unlocked(text, 1, size, stream);
#else
  return std::fwrite(text, 1, size, stream);
#endif
}

// The two digits of 0 to 99, one after the other.
inline constexpr char kPlatDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// The digits of n, written so that they end at end; returns the first.
inline char* Plat_Decimal_Digits_Backward(std::uint64_t n, char* end) {
  const char* const kPairs = kPlatDigitPairs;
  char* p = end;
  while (n >= 100) {
    const unsigned pair = static_cast<unsigned>(n % 100) * 2;
    n /= 100;
    *--p = kPairs[pair + 1];
    *--p = kPairs[pair];
  }
  if (n >= 10) {
    const unsigned pair = static_cast<unsigned>(n) * 2;
    *--p = kPairs[pair + 1];
    *--p = kPairs[pair];
  } else {
    *--p = static_cast<char>('0' + n);
  }
  return p;
}

// "%d" of v, written so that it ends at end; returns the first byte.
inline char* Plat_Int_Digits_Backward(int v, char* end) {
  const bool negative = v < 0;
  const std::uint64_t magnitude = negative
                                      ? 0 - static_cast<std::uint64_t>(static_cast<std::int64_t>(v))
                                      : static_cast<std::uint64_t>(v);
  char* first = Plat_Decimal_Digits_Backward(magnitude, end);
  if (negative) *--first = '-';
  return first;
}

// Next to a tie of scaled = magnitude * power (fraction = scaled - whole):
// whether the exact product lies above it, an exact tie rounding to the even
// neighbour. Out of line, so that the usual road calls nothing.
[[gnu::noinline, gnu::cold]] bool Plat_Rounds_Up_Near_Tie(double magnitude, double power,
                                                          double scaled, double fraction,
                                                          std::int64_t whole);

// |value| * 10^decimals rounded to an integer as "%.*f" rounds the exact
// value (to nearest, an exact tie to even); false from 2^52 on, for nan and
// for more than 15 decimals.
inline bool Plat_Scaled_Integer(double value, int decimals, std::uint64_t* n) {
  static const double kPowers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  if (decimals < 0 || decimals > 15) return false;
  const double magnitude = std::fabs(value);
  const double scaled = magnitude * kPowers[decimals];
  if (!(scaled < 0x1p52)) return false;
  // Exact below 2^52; the signed conversions are single instructions.
  const std::int64_t whole = static_cast<std::int64_t>(scaled);
  const double fraction = scaled - static_cast<double>(whole);  // exact
  bool up = fraction > 0.5;
  // The product's error is at most half an ulp of scaled (scaled * 2^-53):
  // beyond four times that from the tie, the rounded product decides.
  if (std::fabs(fraction - 0.5) <= scaled * 0x1p-50) [[unlikely]]
    up = Plat_Rounds_Up_Near_Tie(magnitude, kPowers[decimals], scaled, fraction, whole);
  *n = static_cast<std::uint64_t>(whole) + (up ? 1 : 0);
  return true;
}

// The digits of n with `decimals` (up to 15) of them behind a point (at
// least one before it), written so that they end at end; returns the first.
// The 16 bytes behind end are room it may overwrite.
[[gnu::always_inline]] inline char* Plat_Fixed_Digits_Backward(std::uint64_t n, int decimals,
                                                              char* end) {
  // One to six decimals (the report's usual) by constant divisors.
  const char* const pairs = kPlatDigitPairs;
  switch (decimals) {
    case 1: {
      const std::uint64_t whole = n / 10;
      end[-1] = static_cast<char>('0' + (n - whole * 10));
      end[-2] = '.';
      return Plat_Decimal_Digits_Backward(whole, end - 2);
    }
    case 2: {
      const std::uint64_t whole = n / 100;
      std::memcpy(end - 2, pairs + 2 * (n - whole * 100), 2);
      end[-3] = '.';
      return Plat_Decimal_Digits_Backward(whole, end - 3);
    }
    case 3: {
      const std::uint64_t whole = n / 1000;
      const unsigned rest = static_cast<unsigned>(n - whole * 1000);
      end[-1] = static_cast<char>('0' + rest % 10);
      std::memcpy(end - 3, pairs + 2 * (rest / 10), 2);
      end[-4] = '.';
      return Plat_Decimal_Digits_Backward(whole, end - 4);
    }
    case 4: {
      const std::uint64_t whole = n / 10000;
      const unsigned rest = static_cast<unsigned>(n - whole * 10000);
      std::memcpy(end - 2, pairs + 2 * (rest % 100), 2);
      std::memcpy(end - 4, pairs + 2 * (rest / 100), 2);
      end[-5] = '.';
      return Plat_Decimal_Digits_Backward(whole, end - 5);
    }
    case 5: {
      const std::uint64_t whole = n / 100000;
      const unsigned rest = static_cast<unsigned>(n - whole * 100000);
      end[-1] = static_cast<char>('0' + rest % 10);
      std::memcpy(end - 3, pairs + 2 * (rest / 10 % 100), 2);
      std::memcpy(end - 5, pairs + 2 * (rest / 1000), 2);
      end[-6] = '.';
      return Plat_Decimal_Digits_Backward(whole, end - 6);
    }
    case 6: {  // "%f" and "%lf"
      const std::uint64_t whole = n / 1000000;
      const unsigned rest = static_cast<unsigned>(n - whole * 1000000);
      std::memcpy(end - 2, pairs + 2 * (rest % 100), 2);
      std::memcpy(end - 4, pairs + 2 * (rest / 100 % 100), 2);
      std::memcpy(end - 6, pairs + 2 * (rest / 10000), 2);
      end[-7] = '.';
      return Plat_Decimal_Digits_Backward(whole, end - 7);
    }
    default:
      break;
  }
  if (decimals <= 0) return Plat_Decimal_Digits_Backward(n, end);
  if (decimals > 15) decimals = 15;
  // All digits (at least decimals + 1) in pairs, one place short of the end;
  // then the decimals move up one place behind the point, in fixed-size
  // copies that may use the room behind end.
  char* first = Plat_Decimal_Digits_Backward(n, end - 1);
  while (end - 1 - first < decimals + 1) *--first = '0';
  char* point = end - 1 - decimals;
  char decimal_digits[16];
  std::memcpy(decimal_digits, point, 16);
  std::memcpy(point + 1, decimal_digits, 16);
  *point = '.';
  return first;
}

// "%.*f" of a value into text (room for 64 bytes) from Plat_Scaled_Integer,
// the digits written forward behind a counted whole part; false (text
// untouched) where Plat_Scaled_Integer is. The length goes to *length.
bool Plat_Fixed_Text_Fast(double value, int decimals, char* text, int* length);

// "%.*g" of a value into text (room for 64 bytes) where its fixed style
// applies (the exponent of the value rounded to the precision lies from -4
// to below the precision) and the precision is at most 12; false (text
// untouched) otherwise. The length goes to *length.
bool Plat_General_Text_Fast(double value, int precision, char* text, int* length);
