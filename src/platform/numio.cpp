// Number formatting with three-digit exponents and CRLF-tolerant line reading.
#include "platform/numio.h"

#include <algorithm>
#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <string>

namespace {

locale_t C_Locale() {
  static locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  return loc;
}

bool Is_Digit(char c) { return c >= '0' && c <= '9'; }

// Formats with the C locale in force for this thread.
int Format_C(char* buffer, std::size_t size, const char* format, double value) {
  locale_t old = uselocale(C_Locale());
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
  int n = std::snprintf(buffer, size, format, value);
#pragma GCC diagnostic pop
  uselocale(old);
  return n;
}

// The powers of ten that a double holds exactly.
constexpr double kExactPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                   1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int kMaxExactPower = 22;
constexpr std::uint64_t kMaxExactMantissa = std::uint64_t{1} << 53;
constexpr int kMaxSignificant = 19;      // fits a 64-bit mantissa
constexpr int kExponentLimit = 100000;   // beyond it strtod decides
// One rounding of one operation in double: no wider evaluation in between.
static_assert(FLT_EVAL_METHOD == 0, "the direct conversion needs double arithmetic");

// mantissa * 10^exponent with its sign into *value by one exact operation
// (both factors exact doubles, so the one rounding is the correct one);
// false, *value untouched, where that does not hold.
bool Scale_Exactly(std::uint64_t mantissa, long exponent, bool negative, double* value) {
  double v = 0.0;
  if (mantissa != 0) {
    if (mantissa > kMaxExactMantissa || exponent < -kMaxExactPower || exponent > kMaxExactPower)
      return false;
    const double m = static_cast<double>(mantissa);
    v = exponent < 0 ? m / kExactPowers[-exponent] : m * kExactPowers[exponent];
  }
  *value = negative ? -v : v;
  return true;
}

#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
constexpr bool kLittleEndian = true;  // a word's first byte is its lowest
#else
constexpr bool kLittleEndian = false;
#endif

// The form the data files are written in, "%e" with three exponent digits
// or the C library's two ("-1.500000e+002", "1.5e+02"): the same mantissa
// (the seven digits) and exponent as the general road below finds, read at
// their fixed places, and the same one operation. The bytes are looked at
// in order, so that a shorter text ends the test at its terminator.
template <bool Bounded>
bool Exact_Stored_Form(const char* text, const char* limit, double* value, const char** end) {
  const char* s = text;
  if constexpr (Bounded) {
    if (limit - s < 15) return false;  // a sign, 13 bytes and the one behind
  } else {
    (void)limit;
  }
  const bool negative = *s == '-';
  if (*s == '-' || *s == '+') ++s;
  auto digit = [](char c) { return static_cast<unsigned>(c - '0') < 10u; };
  std::uint64_t mantissa;
  if constexpr (Bounded && kLittleEndian) {
    // "d.dddddd" as one 8-byte word: each byte xor its expected '0' or '.'
    // is a digit's value (0 to 9) exactly where the byte fits.
    std::uint64_t x;
    std::memcpy(&x, s, sizeof x);
    x ^= 0x3030303030302E30ULL;
    if ((((x + 0x7676767676767676ULL) | x) & 0x8080808080808080ULL) != 0 || (x & 0xFF00) != 0)
      return false;
    // The eight places as digits (the point's place a zero): pairs, fours,
    // eights; then the first digit moved from the 10^7 to the 10^6 place.
    std::uint64_t v = x * 10 + (x >> 8);
    v = (((v & 0x000000FF000000FFULL) * (100 + (1000000ULL << 32))) +
         (((v >> 16) & 0x000000FF000000FFULL) * (1 + (10000ULL << 32)))) >>
        32;
    v &= 0xFFFFFFFFULL;
    mantissa = v - (x & 0xFF) * 9000000;
  } else {
    if (!digit(s[0]) || s[1] != '.' || !digit(s[2]) || !digit(s[3]) || !digit(s[4]) ||
        !digit(s[5]) || !digit(s[6]) || !digit(s[7]))
      return false;
    mantissa = static_cast<unsigned>(s[0] - '0');
    for (int i = 2; i < 8; ++i) mantissa = mantissa * 10 + static_cast<unsigned>(s[i] - '0');
  }
  if ((s[8] != 'e' && s[8] != 'E') || (s[9] != '+' && s[9] != '-') || !digit(s[10]) ||
      !digit(s[11]))
    return false;
  int exponent = (s[10] - '0') * 10 + (s[11] - '0');
  int length = 12;
  if (digit(s[12])) {
    if (digit(s[13])) return false;
    exponent = exponent * 10 + (s[12] - '0');
    length = 13;
  }
  exponent = (s[9] == '-' ? -exponent : exponent) - 6;
  if (!Scale_Exactly(mantissa, exponent, negative, value)) return false;
  *end = s + length;
  return true;
}

// The direct conversion (Clinger's fast path). It takes the syntax strtod
// takes for a decimal number without blanks in front: a sign, digits with a
// point, at least one digit, and an exponent whose letter counts only with
// digits behind it. With Bounded the bytes end at limit, and a number that
// reaches it may go on behind it: undecided.
template <bool Bounded>
bool Exact(const char* text, const char* limit, double* value, const char** end) {
  if (Exact_Stored_Form<Bounded>(text, limit, value, end)) return true;
  const char* p = text;
  auto byte = [limit](const char* q) -> int {
    if constexpr (Bounded) {
      if (q >= limit) return -1;
    } else {
      (void)limit;
    }
    return static_cast<unsigned char>(*q);
  };
  int c = byte(p);
  if (c < 0) return false;
  const bool negative = c == '-';
  if (c == '-' || c == '+') {
    if ((c = byte(++p)) < 0) return false;
  }
  if (c == '0') {  // "0x" opens a hexadecimal number
    const int next = byte(p + 1);
    if (next < 0 || next == 'x' || next == 'X') return false;
  }
  // Leading zeros count for nothing; then at most 19 digits in the
  // mantissa (a longer one wraps in the loop and is refused behind it).
  const char* digits = p;
  while (c == '0') {
    if ((c = byte(++p)) < 0) return false;
  }
  const char* first = p;
  std::uint64_t mantissa = 0;
  while (c >= '0' && c <= '9') {
    mantissa = mantissa * 10 + static_cast<unsigned>(c - '0');
    if ((c = byte(++p)) < 0) return false;
  }
  long significant = p - first;
  bool any_digit = p > digits;
  long exponent = 0;
  if (c == '.') {
    if ((c = byte(++p)) < 0) return false;
    const char* fraction = p;
    if (significant == 0) {  // zeros behind the point only move the point
      while (c == '0') {
        if ((c = byte(++p)) < 0) return false;
      }
    }
    const char* fraction_digits = p;
    while (c >= '0' && c <= '9') {
      mantissa = mantissa * 10 + static_cast<unsigned>(c - '0');
      if ((c = byte(++p)) < 0) return false;
    }
    significant += p - fraction_digits;
    exponent = -(p - fraction);
    any_digit = any_digit || p > fraction;
  }
  if (significant > kMaxSignificant || exponent < -kExponentLimit) return false;
  if (!any_digit) return false;
  if (c == 'e' || c == 'E') {
    const char* q = p + 1;
    int d = byte(q);
    if (d < 0) return false;
    const bool exponent_negative = d == '-';
    if (d == '-' || d == '+') {
      if ((d = byte(++q)) < 0) return false;
    }
    if (d >= '0' && d <= '9') {
      int e = 0;
      while (d >= '0' && d <= '9') {
        if (e < kExponentLimit) e = e * 10 + (d - '0');
        if ((d = byte(++q)) < 0) return false;
      }
      if (e >= kExponentLimit) return false;
      exponent += exponent_negative ? -e : e;
      p = q;
    }
  }
  if (!Scale_Exactly(mantissa, exponent, negative, value)) return false;
  *end = p;
  return true;
}

}  // namespace

int Plat_Widen_Exponents(char* text, std::size_t size) {
  std::string out;
  std::size_t len = std::strlen(text);
  out.reserve(len + 8);
  for (std::size_t i = 0; i < len; ++i) {
    out += text[i];
    // A mantissa digit or point, then e/E, a sign and exactly two digits.
    bool exponent = (text[i] == 'e' || text[i] == 'E') && i > 0 &&
                    (Is_Digit(text[i - 1]) || text[i - 1] == '.') && i + 3 < len &&
                    (text[i + 1] == '+' || text[i + 1] == '-') && Is_Digit(text[i + 2]) &&
                    Is_Digit(text[i + 3]) && (i + 4 >= len || !Is_Digit(text[i + 4]));
    if (exponent) {
      out += text[i + 1];
      out += '0';
      out += text[i + 2];
      out += text[i + 3];
      i += 3;
    }
  }
  if (out.size() + 1 > size) return -1;
  std::memcpy(text, out.c_str(), out.size() + 1);
  return static_cast<int>(out.size());
}

int Plat_Format_Double(char* buffer, std::size_t size, const char* format, double value) {
  char local[512];
  int n = Format_C(local, sizeof local, format, value);
  if (n < 0 || static_cast<std::size_t>(n) >= sizeof local) return -1;
  int m = Plat_Widen_Exponents(local, sizeof local);
  if (m < 0 || static_cast<std::size_t>(m) >= size) return -1;
  std::memcpy(buffer, local, static_cast<std::size_t>(m) + 1);
  return m;
}

int Plat_Fprintf_Double(FILE* stream, const char* format, double value) {
  if (!stream) return 0;
  char text[512];
  int n = Plat_Format_Double(text, sizeof text, format, value);
  if (n < 0) return -1;
  if (std::fputs(text, stream) < 0) return -1;
  return n;
}

double Plat_Strtod(const char* text, char** end) {
  double value;
  const char* stop;
  if (Exact<false>(text, nullptr, &value, &stop)) {
    if (end) *end = const_cast<char*>(stop);
    return value;
  }
  return strtod_l(text, end, C_Locale());
}

bool Plat_Strtod_Exact(const char* text, const char* limit, double* value, const char** end) {
  return text < limit && Exact<true>(text, limit, value, end);
}

double Plat_Strtod_Field(const char* text, char** end) {
  // Blanks in front as strtod skips them; then the decimal form alone.
  const char* start = text;
  while (*start == ' ' || (*start >= '\t' && *start <= '\r')) ++start;
  const char* p = start + (*start == '+' || *start == '-' ? 1 : 0);
  const char* digits = p;
  while (Is_Digit(*p)) ++p;
  bool any_digit = p > digits;
  if (*p == '.') {
    const char* fraction = ++p;
    while (Is_Digit(*p)) ++p;
    any_digit = any_digit || p > fraction;
  }
  if (any_digit && (*p == 'e' || *p == 'E')) {
    const char* q = p + 1 + (p[1] == '+' || p[1] == '-' ? 1 : 0);
    if (Is_Digit(*q)) {
      while (Is_Digit(*q)) ++q;
      p = q;
    }
  }
  // Only those bytes are read: "0x10" is the number 0 followed by "x10".
  const std::string number(start, any_digit ? p : start);
  const double v = any_digit ? Plat_Strtod(number.c_str(), nullptr) : 0.0;
  if (!any_digit || !std::isfinite(v)) {
    *end = const_cast<char*>(text);
    return 0.0;
  }
  *end = const_cast<char*>(p);
  return v;
}

std::size_t Plat_Strip_Line_End(char* line) {
  std::size_t n = std::strlen(line);
  if (n > 0 && line[n - 1] == '\n') line[--n] = '\0';
  if (n > 0 && line[n - 1] == '\r') line[--n] = '\0';
  return n;
}

namespace {

// A line that ends in CRLF ends in LF.
char* Crlf_As_Lf(char* buffer) {
  const std::size_t n = std::strlen(buffer);
  if (n >= 2 && buffer[n - 2] == '\r' && buffer[n - 1] == '\n') {
    buffer[n - 2] = '\n';
    buffer[n - 1] = '\0';
  }
  return buffer;
}

}  // namespace

char* Plat_Fgets(char* buffer, int size, FILE* stream) {
  if (!std::fgets(buffer, size, stream)) return nullptr;
  return Crlf_As_Lf(buffer);
}

char* Plat_Fgets_Bytes(char* buffer, int size, const char** at, const char* end) {
  // As fgets: at most size - 1 bytes, through the first line end; null at
  // the end of the bytes.
  if (size <= 0) return nullptr;
  if (size == 1) {
    buffer[0] = '\0';
    return buffer;
  }
  if (*at >= end) return nullptr;
  std::size_t n = std::min(static_cast<std::size_t>(size - 1), static_cast<std::size_t>(end - *at));
  if (const void* line_end = std::memchr(*at, '\n', n))
    n = static_cast<std::size_t>(static_cast<const char*>(line_end) - *at) + 1;
  std::memcpy(buffer, *at, n);
  buffer[n] = '\0';
  *at += n;
  return Crlf_As_Lf(buffer);
}
