// printf-style formatting of the conversions the report writers use; every
// other format goes to vsnprintf whole (see text_format.h).
#include "platform/text_format.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <utility>

namespace {

// Collects the text: bytes beyond the buffer's room are counted, not kept.
struct Sink {
  char* buffer;
  std::size_t room;  // bytes that may hold text (the terminator excluded)
  std::size_t length = 0;

  void Put(const char* text, std::size_t n) {
    if (length < room) std::memcpy(buffer + length, text, n < room - length ? n : room - length);
    length += n;
  }
  void Fill(char c, std::size_t n) {
    if (n <= 16 && length + 16 <= room) {  // one fixed-size store, no library call
      std::memset(buffer + length, c, 16);
    } else if (length < room) {
      std::memset(buffer + length, c, n < room - length ? n : room - length);
    }
    length += n;
  }
  // A short text of a buffer of ours, readable 32 bytes from text on.
  void Put_Ours(const char* text, std::size_t n) {
    if (n <= 32 && length + 32 <= room) {
      std::memcpy(buffer + length, text, 32);
      length += n;
    } else {
      Put(text, n);
    }
  }
};

// A field of `width` around sign (0 or one byte), zeros and body; `ours`: the
// body lies in a buffer of ours with 32 readable bytes.
void Put_Field(Sink* out, char sign, std::size_t zeros, const char* body, std::size_t n,
               int width, bool left, bool ours) {
  const std::size_t used = (sign ? 1 : 0) + zeros + n;
  const std::size_t pad = width > 0 && static_cast<std::size_t>(width) > used
                              ? static_cast<std::size_t>(width) - used
                              : 0;
  if (!left && pad) out->Fill(' ', pad);
  if (sign) out->Fill(sign, 1);
  if (zeros) out->Fill('0', zeros);
  if (ours)
    out->Put_Ours(body, n);
  else
    out->Put(body, n);
  if (left && pad) out->Fill(' ', pad);
}

char* Hex_Digits(std::uint64_t n, char* end, bool upper) {
  const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
  char* p = end;
  do {
    *--p = digits[n & 15];
    n >>= 4;
  } while (n);
  return p;
}

struct Directive {
  bool left = false, plus = false, blank = false, zero = false;
  int width = 0;
  int precision = -1;
};

void Put_Integer(Sink* out, const Directive& s, bool negative, std::uint64_t magnitude, bool hex,
                 bool upper) {
  char digits[64];
  char* end = digits + 24;
  char* first = end;
  if (!(s.precision == 0 && magnitude == 0))
    first = hex ? Hex_Digits(magnitude, end, upper) : Plat_Decimal_Digits_Backward(magnitude, end);
  const std::size_t n = static_cast<std::size_t>(end - first);
  const char sign = negative ? '-' : s.plus ? '+' : s.blank ? ' ' : 0;
  std::size_t zeros = 0;
  if (s.precision >= 0) {
    if (static_cast<std::size_t>(s.precision) > n) zeros = static_cast<std::size_t>(s.precision) - n;
  } else if (s.zero && !s.left) {
    const std::size_t used = (sign ? 1 : 0) + n;
    if (static_cast<std::size_t>(s.width) > used) zeros = static_cast<std::size_t>(s.width) - used;
  }
  Put_Field(out, sign, zeros, first, n, s.width, s.left, true);
}

// 10^0 to 10^19, all the powers of ten a 64-bit integer holds.
constexpr std::uint64_t kPowersOfTen[20] = {1ull,
                                            10ull,
                                            100ull,
                                            1000ull,
                                            10000ull,
                                            100000ull,
                                            1000000ull,
                                            10000000ull,
                                            100000000ull,
                                            1000000000ull,
                                            10000000000ull,
                                            100000000000ull,
                                            1000000000000ull,
                                            10000000000000ull,
                                            100000000000000ull,
                                            1000000000000000ull,
                                            10000000000000000ull,
                                            100000000000000000ull,
                                            1000000000000000000ull,
                                            10000000000000000000ull};

// "%.*g" where its fixed style applies (the exponent X of the value rounded
// to P digits lies in [-4, P)) and P is at most 12: the P digits are the
// scaled integer n = round(|value| 10^d) with 10^(P-1) <= n < 10^P, d = P-1-X,
// written with d decimals and their trailing zeros dropped. The digits
// (without a sign) end at *last, their first at *first; end has 16 bytes
// of room behind it. False for the exponent style and where the fixed
// digits are out of reach.
bool General_Fixed_Digits(double value, int precision, char* end, char** first, char** last) {
  const int p = precision == 0 ? 1 : precision;
  if (p > 12) return false;
  const double magnitude = std::fabs(value);
  if (magnitude == 0.0) {
    *first = end - 1;
    **first = '0';
  } else {
    std::uint64_t bits;
    std::memcpy(&bits, &magnitude, sizeof bits);
    const int binary = static_cast<int>(bits >> 52) - 1023;  // magnitude in [2^binary, 2^(binary+1))
    int x = (binary * 78913) >> 18;  // floor(binary log10 2), or one less
    std::uint64_t n = 0;
    int d = 0;
    for (int tries = 0;; ++tries) {
      d = p - 1 - x;
      if (tries > 3 || d < 0 || d > 15 || !Plat_Scaled_Integer(magnitude, d, &n)) return false;
      if (n >= kPowersOfTen[p]) {
        ++x;
      } else if (n < kPowersOfTen[p - 1]) {
        --x;
      } else {
        break;
      }
    }
    if (x < -4) return false;
    *first = Plat_Fixed_Digits_Backward(n, d, end);
    if (d > 0) {
      while (end[-1] == '0') --end;
      if (end[-1] == '.') --end;
    }
  }
  *last = end;
  return true;
}

bool Put_General_Fixed(Sink* out, const Directive& s, double value, int precision) {
  char text[96];
  char* first;
  char* end;
  if (!General_Fixed_Digits(value, precision, text + 48, &first, &end)) return false;
  const char sign = std::signbit(value) ? '-' : s.plus ? '+' : s.blank ? ' ' : 0;
  const std::size_t n = static_cast<std::size_t>(end - first);
  std::size_t zeros = 0;
  if (s.zero && !s.left) {
    const std::size_t used = (sign ? 1 : 0) + n;
    if (static_cast<std::size_t>(s.width) > used) zeros = static_cast<std::size_t>(s.width) - used;
  }
  Put_Field(out, sign, zeros, first, n, s.width, s.left, true);
  return true;
}

// A floating conversion of a finite value; false where vsnprintf must do it.
bool Put_Floating(Sink* out, const Directive& s, char conversion, double value) {
  if (!std::isfinite(value)) return false;
  const int precision = s.precision < 0 ? 6 : s.precision;
  if (precision > 100) return false;
  if (conversion == 'g' && Put_General_Fixed(out, s, value, precision)) return true;
  char text[512];
  int n = 0;
  std::uint64_t scaled;
  if (conversion == 'f' && Plat_Scaled_Integer(value, precision, &scaled)) {
    char* const end = text + 48;
    char* first = Plat_Fixed_Digits_Backward(scaled, precision, end);
    const char sign = std::signbit(value) ? '-' : s.plus ? '+' : s.blank ? ' ' : 0;
    std::size_t zeros = 0;
    n = static_cast<int>(end - first);
    if (s.zero && !s.left) {
      const std::size_t used = (sign ? 1 : 0) + static_cast<std::size_t>(n);
      if (static_cast<std::size_t>(s.width) > used) zeros = static_cast<std::size_t>(s.width) - used;
    }
    Put_Field(out, sign, zeros, first, static_cast<std::size_t>(n), s.width, s.left, true);
    return true;
  } else {
    std::chars_format form = conversion == 'f'   ? std::chars_format::fixed
                             : conversion == 'e' ? std::chars_format::scientific
                                                 : std::chars_format::general;
    const auto r = std::to_chars(text, text + sizeof text, value, form, precision);
    if (r.ec != std::errc()) return false;
    n = static_cast<int>(r.ptr - text);
  }
  const char* body = text;
  bool negative = false;
  if (body[0] == '-') {
    negative = true;
    ++body;
    --n;
  }
  const char sign = negative ? '-' : s.plus ? '+' : s.blank ? ' ' : 0;
  std::size_t zeros = 0;
  if (s.zero && !s.left) {
    const std::size_t used = (sign ? 1 : 0) + static_cast<std::size_t>(n);
    if (static_cast<std::size_t>(s.width) > used) zeros = static_cast<std::size_t>(s.width) - used;
  }
  Put_Field(out, sign, zeros, body, static_cast<std::size_t>(n), s.width, s.left, true);
  return true;
}

bool Record_Span(Plat_Conversion_Spans* spans, std::size_t begin, std::size_t end, bool floating) {
  if (spans->count >= Plat_Conversion_Spans::kMax) return false;
  spans->span[spans->count++] = {begin, end, floating};
  return true;
}

// The whole format; false at the first conversion it leaves to vsnprintf
// (and, with spans, at one conversion too many to record).
bool Format(Sink* out, const char* format, va_list args, Plat_Conversion_Spans* spans) {
  const char* p = format;
  for (;;) {
    const char* q = strchrnul(p, '%');  // glibc's vector search; runs of text are most of a format
    if (q > p) out->Put(p, static_cast<std::size_t>(q - p));
    if (!*q) return true;
    p = q + 1;
    if (*p == '%') {
      out->Put("%", 1);
      ++p;
      continue;
    }
    Directive s;
    for (;; ++p) {
      if (*p == '-') s.left = true;
      else if (*p == '+') s.plus = true;
      else if (*p == ' ') s.blank = true;
      else if (*p == '0') s.zero = true;
      else if (*p == '#' || *p == '\'' || *p == 'I') return false;
      else break;
    }
    if (*p == '*') {
      const int w = va_arg(args, int);
      if (w < 0) {
        s.left = true;
        s.width = w == INT32_MIN ? 0 : -w;
        if (w == INT32_MIN) return false;
      } else {
        s.width = w;
      }
      ++p;
    } else {
      while (*p >= '0' && *p <= '9') {
        if (s.width > 100000) return false;
        s.width = s.width * 10 + (*p++ - '0');
      }
    }
    if (*p == '.') {
      ++p;
      if (*p == '*') {
        const int v = va_arg(args, int);
        s.precision = v < 0 ? -1 : v;
        ++p;
      } else {
        s.precision = 0;
        while (*p >= '0' && *p <= '9') {
          if (s.precision > 100000) return false;
          s.precision = s.precision * 10 + (*p++ - '0');
        }
      }
    }
    if (s.width > 100000 || s.precision > 100000) return false;
    int longs = 0;
    bool size_t_length = false;
    if (*p == 'l') {
      longs = 1;
      if (*++p == 'l') {
        longs = 2;
        ++p;
      }
    } else if (*p == 'z') {
      size_t_length = true;
      ++p;
    }
    const char c = *p++;
    switch (c) {
      case 'd':
      case 'i': {
        long long v;
        if (size_t_length) v = static_cast<long long>(va_arg(args, std::ptrdiff_t));
        else if (longs == 2) v = va_arg(args, long long);
        else if (longs == 1) v = va_arg(args, long);
        else v = va_arg(args, int);
        const bool negative = v < 0;
        const std::uint64_t m =
            negative ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
        Put_Integer(out, s, negative, m, false, false);
        break;
      }
      case 'u':
      case 'x':
      case 'X': {
        unsigned long long v;
        if (size_t_length) v = va_arg(args, std::size_t);
        else if (longs == 2) v = va_arg(args, unsigned long long);
        else if (longs == 1) v = va_arg(args, unsigned long);
        else v = va_arg(args, unsigned);
        Put_Integer(out, Directive{s.left, false, false, s.zero, s.width, s.precision}, false, v,
                    c != 'u', c == 'X');
        break;
      }
      case 'c': {
        if (longs || size_t_length || s.zero) return false;
        const char b = static_cast<char>(va_arg(args, int));
        Put_Field(out, 0, 0, &b, 1, s.width, s.left, false);
        break;
      }
      case 's': {
        if (longs || size_t_length || s.zero) return false;
        const char* text = va_arg(args, const char*);
        if (!text) return false;
        const std::size_t n = s.precision >= 0
                                  ? strnlen(text, static_cast<std::size_t>(s.precision))
                                  : std::strlen(text);
        const std::size_t begin = out->length;
        Put_Field(out, 0, 0, text, n, s.width, s.left, false);
        if (spans && !Record_Span(spans, begin, out->length, false)) return false;
        break;
      }
      case 'f':
      case 'e':
      case 'g': {
        if (longs > 1 || size_t_length) return false;
        const std::size_t begin = out->length;
        if (!Put_Floating(out, s, c, va_arg(args, double))) return false;
        if (spans && !Record_Span(spans, begin, out->length, true)) return false;
        break;
      }
      default:
        return false;
    }
  }
}

}  // namespace

namespace {


// How many digits n has (1 for 0; n | 1 has as many as n): an estimate
// of log10 from the bit width (1233/4096 is just above log10(2)), one more
// where n reaches that power of ten.
inline int Digit_Count(std::uint64_t n) {
  const std::uint64_t m = n | 1;
  const int t = (std::bit_width(m) * 1233) >> 12;
  return t + (m >= kPowersOfTen[t] ? 1 : 0);
}

// Exactly D digits of rest (below 10^D), zeros in front, from p on.
template <int D>
inline void Put_Decimals(std::uint64_t rest, char* p) {
  const char* const pairs = kPlatDigitPairs;
  if constexpr (D == 6) {
    // rest / 10^4 in 32.32 fixed point, rounded up: the error (below
    // 0.28 * rest) stays under what two more factors of 100 can carry into
    // the integer part, so each step's top is the next pair exactly.
    std::uint64_t y = rest * 429497u;
    std::memcpy(p, pairs + 2 * (y >> 32), 2);
    y = (y & 0xffffffffu) * 100;
    std::memcpy(p + 2, pairs + 2 * (y >> 32), 2);
    y = (y & 0xffffffffu) * 100;
    std::memcpy(p + 4, pairs + 2 * (y >> 32), 2);
  } else {
    // Up to nine digits in 32 bits.
    using Word = std::conditional_t<(D <= 9), std::uint32_t, std::uint64_t>;
    Word r = static_cast<Word>(rest);
    char* q = p + D;
    for (int i = D; i >= 2; i -= 2) {
      q -= 2;
      std::memcpy(q, pairs + 2 * (r % 100), 2);
      r /= 100;
    }
    if constexpr (D % 2 != 0) *--q = static_cast<char>('0' + r);
  }
}

// n with D decimals behind the point, written forward from p with its
// terminator; returns the end (the terminator's place).
template <int D>
char* Put_Fixed(std::uint64_t n, char* p) {
  const std::uint64_t whole = n / kPowersOfTen[D];
  p += Digit_Count(whole);
  Plat_Decimal_Digits_Backward(whole, p);
  if constexpr (D > 0) {
    *p++ = '.';
    Put_Decimals<D>(n - whole * kPowersOfTen[D], p);
    p += D;
  }
  *p = '\0';
  return p;
}

template <int... D>
char* Put_Fixed_Of(std::uint64_t n, int decimals, char* p, std::integer_sequence<int, D...>) {
  using Writer = char* (*)(std::uint64_t, char*);
  static constexpr Writer kWriters[] = {&Put_Fixed<D>...};
  return kWriters[decimals](n, p);
}

}  // namespace

bool Plat_Rounds_Up_Near_Tie(double magnitude, double power, double scaled, double fraction,
                             std::int64_t whole) {
  // The exact product is scaled + error (an exact fma, 10^d being exact), and
  // (fraction - 0.5) + error has the sign of the exact distance from the tie.
  const double error = std::fma(magnitude, power, -scaled);
  const double beyond = (fraction - 0.5) + error;
  return beyond > 0.0 || (beyond == 0.0 && (whole & 1) != 0);
}

namespace {

// Plat_Fixed_Text_Fast of any value and count of decimals.
[[gnu::noinline]] bool Fixed_Text_General(double value, int decimals, char* text, int* length) {
  std::uint64_t n;
  if (!Plat_Scaled_Integer(value, decimals, &n)) return false;  // decimals now 0 to 15
  char* p = text;
  if (std::signbit(value)) *p++ = '-';
  char* end = Put_Fixed_Of(n, decimals, p, std::make_integer_sequence<int, 16>());
  *length = static_cast<int>(end - text);
  return true;
}

}  // namespace

bool Plat_Fixed_Text_Fast(double value, int decimals, char* text, int* length) {
  // "%lf" of the drawings' numbers, below 100: Plat_Scaled_Integer's rounding
  // in 32 bits, the whole part one digit or a pair.
  if (decimals != 6) return Fixed_Text_General(value, decimals, text, length);
  const double magnitude = std::fabs(value);
  const double scaled = magnitude * 1e6;
  if (!(scaled < 99999999.0)) return Fixed_Text_General(value, decimals, text, length);
  const auto whole = static_cast<std::uint32_t>(scaled);
  const double fraction = scaled - static_cast<double>(whole);  // exact
  // Next to a tie the general road asks the exact product; this one then
  // calls nothing and needs no frame.
  if (std::fabs(fraction - 0.5) <= scaled * 0x1p-50) [[unlikely]]
    return Fixed_Text_General(value, decimals, text, length);
  const std::uint32_t n = whole + (fraction > 0.5 ? 1 : 0);  // below 10^8
  const std::uint32_t units = n / 1000000;
  char* p = text;
  if (std::signbit(value)) *p++ = '-';
  if (units < 10) {
    *p++ = static_cast<char>('0' + units);
  } else {
    std::memcpy(p, kPlatDigitPairs + 2 * units, 2);
    p += 2;
  }
  *p = '.';
  Put_Decimals<6>(n - units * 1000000, p + 1);
  p[7] = '\0';
  *length = static_cast<int>(p + 7 - text);
  return true;
}

bool Plat_General_Text_Fast(double value, int precision, char* text, int* length) {
  if (!std::isfinite(value)) return false;
  char digits[96];
  char* first;
  char* end;
  if (!General_Fixed_Digits(value, precision, digits + 48, &first, &end)) return false;
  char* p = text;
  if (std::signbit(value)) *p++ = '-';
  const std::size_t n = static_cast<std::size_t>(end - first);  // at most 17: "0.000" and 12 digits
  std::memcpy(p, first, 32);  // within digits; text has room for 64 bytes
  p[n] = '\0';
  *length = static_cast<int>(p + n - text);
  return true;
}

int Plat_Vsnprintf(char* buffer, std::size_t size, const char* format, va_list args) {
  if (!format) return -1;
  if (format[0] == '%' && format[1] == 's' && format[2] == '\0') {
    // "%s", a text copied into a field: no formatting at all.
    va_list copy;
    va_copy(copy, args);
    const char* text = va_arg(copy, const char*);
    va_end(copy);
    const std::size_t n = text ? std::strlen(text) : 0;
    if (text && n < static_cast<std::size_t>(INT32_MAX)) {
      if (buffer && size > 0) {
        const std::size_t kept = n < size - 1 ? n : size - 1;
        std::memcpy(buffer, text, kept);
        buffer[kept] = '\0';
      }
      return static_cast<int>(n);
    }
  }
  va_list whole;
  va_copy(whole, args);
  Sink out{buffer, size > 0 ? size - 1 : 0};
  if (!buffer) out.room = 0;
  va_list mine;
  va_copy(mine, args);
  const bool done = Format(&out, format, mine, nullptr);
  va_end(mine);
  int n;
  if (done && out.length < static_cast<std::size_t>(INT32_MAX)) {
    if (buffer && size > 0) buffer[out.length < out.room ? out.length : out.room] = '\0';
    n = static_cast<int>(out.length);
  } else {
    n = std::vsnprintf(buffer, size, format, whole);
  }
  va_end(whole);
  return n;
}

int Plat_Vsnprintf_Spans(char* buffer, std::size_t size, const char* format, va_list args,
                         Plat_Conversion_Spans* spans) {
  if (!format || !spans) return -2;
  spans->count = 0;
  Sink out{buffer, size > 0 ? size - 1 : 0};
  if (!buffer) out.room = 0;
  va_list mine;
  va_copy(mine, args);
  const bool done = Format(&out, format, mine, spans);
  va_end(mine);
  if (!done || out.length >= static_cast<std::size_t>(INT32_MAX)) return -2;
  if (buffer && size > 0) buffer[out.length < out.room ? out.length : out.room] = '\0';
  return static_cast<int>(out.length);
}

int Plat_Snprintf(char* buffer, std::size_t size, const char* format, ...) {
  va_list args;
  va_start(args, format);
  const int n = Plat_Vsnprintf(buffer, size, format, args);
  va_end(args);
  return n;
}

int Plat_Vfprintf(FILE* stream, const char* format, va_list args) {
  if (!stream) return 0;
  char text[1024];
  va_list again;
  va_copy(again, args);
  const int n = Plat_Vsnprintf(text, sizeof text, format, args);
  int written = n;
  if (n < 0) {
    written = -1;
  } else if (static_cast<std::size_t>(n) < sizeof text) {
    if (Plat_Fwrite(text, static_cast<std::size_t>(n), stream) != static_cast<std::size_t>(n))
      written = -1;
  } else {
    std::string long_text(static_cast<std::size_t>(n) + 1, '\0');
    Plat_Vsnprintf(long_text.data(), long_text.size(), format, again);
    if (Plat_Fwrite(long_text.data(), static_cast<std::size_t>(n), stream) !=
        static_cast<std::size_t>(n))
      written = -1;
  }
  va_end(again);
  return written;
}
