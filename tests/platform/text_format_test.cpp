/*
 * Holds a printf-style formatter and two faster number writers to the exact text and length the C
 * library gives. Many tests go through EXPECT_SAME, where Format_Both runs Plat_Vsnprintf and
 * std::vsnprintf on twin buffers and the macro compares the results. Plat_Fixed_Text_Fast and
 * Plat_General_Text_Fast may refuse a value by returning false; their tests compare accepted texts
 * with std::snprintf and check that refusals fall where they are allowed. The inputs gather around
 * rounding ties, powers of ten and range limits, where a wrong last digit shows. Random sequences
 * have fixed seeds, so a failure repeats.
 */
#include "platform/text_format.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>


namespace {

// The formatter's text and result beside the C library's for one call.
struct Both {
  std::string mine, libc;
  int mine_n, libc_n;
};

Both Format_Both(std::size_t size, const char* format, ...) {
  // One byte more than the size told to the formatters; that last '#' must survive.
  std::vector<char> a(size + 1, '#'), b(size + 1, '#');
  va_list args, copy;
  va_start(args, format);
  // A va_list is used up by the call that reads it, so the second formatter needs a copy made
  // before the first one runs.
  va_copy(copy, args);
  Both r;
  r.mine_n = Plat_Vsnprintf(size ? a.data() : nullptr, size, format, args);
  r.libc_n = std::vsnprintf(size ? b.data() : nullptr, size, format, copy);
  va_end(copy);
  va_end(args);
  // The texts up to their terminators; nothing written beyond size.
  r.mine = size ? std::string(a.data()) : std::string();
  // With size 0 neither buffer gets a terminator, and reading the '#' fill as a C string would run
  // past its end.
  r.libc = size ? std::string(b.data()) : std::string();
  if (a[size] != '#') r.mine += "<written beyond the buffer>";
  return r;
}

// A macro so that the failure message can show the call as written; the do-while makes it one
// statement under an unbraced for.
#define EXPECT_SAME(size, ...)                                       \
  do {                                                               \
    const Both both = Format_Both(size, __VA_ARGS__);                \
    EXPECT_EQ(both.mine, both.libc) << #__VA_ARGS__;                 \
    EXPECT_EQ(both.mine_n, both.libc_n) << #__VA_ARGS__;             \
  } while (0)

// Values where rounding is decided: ties of binary fractions, their
// neighbours, decimal ties that are not exact in binary, signed zeros,
// magnitudes from denormal to the largest double.
std::vector<double> Hard_Values() {
  std::vector<double> v = {0.0,     -0.0,      0.5,      1.5,      2.5,       -2.5,   0.125,
                           0.375,   1.005,     2.675,    1.0005,   0.045,     1e-7,   -1e-7,
                           5e-7,    4.9999995, 999.9995, 1e15,     1e16,      1e22,   1e23,
                           123456789012345678.0, 4503599627370495.5,  4503599627370497.0,
                           DBL_MIN, DBL_TRUE_MIN, DBL_MAX,  -DBL_MAX, 1e-300,   0.1,    0.2,
                           0.3,     1.0 / 3.0, 2.0 / 3.0, 100.0,    1e100,     1e300,  9.5,
                           99.5,    0.05,      0.15,     0.25,     0.35,      1234.5, 0.000125};
  // Taken once, as the loop appends to the list it walks. The step up from DBL_MAX adds infinity.
  const std::size_t base = v.size();
  for (std::size_t i = 0; i < base; ++i) {
    v.push_back(std::nextafter(v[i], HUGE_VAL));
    v.push_back(std::nextafter(v[i], -HUGE_VAL));
    v.push_back(-v[i]);
  }
  // Ties at 0 to 6 decimals and their neighbours.
  for (int d = 0; d <= 6; ++d)
    for (int k = 0; k < 40; ++k) {
      // With d = 2 and k = 12 this is 0.125, a tie exact in binary; 0.05 (d = 1, k = 0) is only
      // near its tie.
      const double t = (k + 0.5) / std::pow(10.0, d);
      v.push_back(t);
      v.push_back(std::nextafter(t, 0.0));
      v.push_back(std::nextafter(t, 1e9));
      v.push_back(-t);
    }
  return v;
}

TEST(TextFormat, FloatingConversionsGiveTheBytesOfTheCLibrary) {
  const char* formats[] = {"%f",    "%.0f",  "%.1f",   "%.2f",   "%.3f",  "%.4f",   "%.6f",
                           "%.9f",  "%.15f", "%.17f",  "%.30f",  "%10.3f", "%-10.3f|", "%+.2f",
                           "% .2f", "%010.3f", "%-+12.4f|", "%e", "%.0e", "%.3e",  "%12.4e",
                           "%+e",   "%g",    "%.0g",   "%.1g",   "%.6g",   "%.7g",  "%.17g",
                           "%12g",  "%-12g|", "%012g",  "%+g",    "% g",    "%lf",   "%5.1f"};
  // 400 bytes hold the longest text: DBL_MAX under %.30f takes 309 digits, a point, 30 decimals
  // and perhaps a sign, 341 in all.
  for (double x : Hard_Values())
    for (const char* f : formats) EXPECT_SAME(400, f, x);
}

TEST(TextFormat, RandomValuesAtEveryPrecision) {
  std::mt19937_64 random(19);
  // Drawing the exponent evenly spreads the values over the magnitudes from 1e-12 to 1e18; drawing
  // the value itself would give almost only large ones.
  std::uniform_real_distribution<double> exponent(-12.0, 18.0);
  std::uniform_int_distribution<std::uint64_t> bits;
  char format[16];
  for (int i = 0; i < 40000; ++i) {
    double x = std::pow(10.0, exponent(random)) * (i % 2 ? -1.0 : 1.0);
    if (i % 7 == 0) {  // any bit pattern
      const std::uint64_t b = bits(random);
      std::memcpy(&x, &b, sizeof x);
    }
    const int precision = i % 18;
    const char conversion = "feg"[i % 3];
    std::snprintf(format, sizeof format, "%%.%d%c", precision, conversion);
    EXPECT_SAME(400, format, x);
  }
}

// %g chooses its style by the exponent of the value rounded to P digits:
// values next to powers of ten, at every precision, and ties of P digits.
TEST(TextFormat, GeneralStyleAtPowersOfTenAndTies) {
  std::vector<double> values = {0.0, -0.0, 1e-5, 1e-4, 0.5, 1.5, 2.5, 0.125, 1234.5, 0.00012345};
  for (int e = -6; e <= 14; ++e) {
    const double p = std::pow(10.0, e);
    // A factor just below one can round up into the next power: 0.99999995 * 1e6 at six digits
    // becomes 1000000, whose exponent 6 reaches the precision, so %g writes 1e+06.
    for (double f : {1.0, 0.99999995, 0.9999995, 0.999995, 0.99995, 0.9995, 0.995, 0.95, 9.5,
                     9.9999995, 1.0000005, 5.0, 4.99999999})
      values.push_back(f * p);
  }
  const std::size_t base = values.size();
  for (std::size_t i = 0; i < base; ++i) {
    values.push_back(std::nextafter(values[i], HUGE_VAL));
    values.push_back(std::nextafter(values[i], -HUGE_VAL));
    values.push_back(-values[i]);
  }
  char format[16];
  for (double x : values)
    for (int precision = 0; precision <= 13; ++precision) {
      std::snprintf(format, sizeof format, "%%.%dg", precision);
      EXPECT_SAME(64, format, x);
    }
  for (double x : values) EXPECT_SAME(64, "%g|%12.4g|%-9.3g|%+g|%012.5g", x, x, x, x, x);
}

TEST(TextFormat, NotFiniteValuesAreWrittenAsTheCLibraryWritesThem) {
  for (double x : {double(NAN), -double(NAN), HUGE_VAL, -HUGE_VAL})
    for (const char* f : {"%f", "%8.2f", "%-8e|", "%g", "%+g", "%05f"}) EXPECT_SAME(64, f, x);
}

TEST(TextFormat, IntegersCharactersAndTexts) {
  const long long values[] = {0, 1, -1, 7, 42, -42, 99, 100, 12345, -12345, 2147483647,
                              -2147483647 - 1, 9223372036854775807LL, -9223372036854775807LL - 1};
  for (long long v : values) {
    const int i = static_cast<int>(v);
    for (const char* f : {"%d", "%5d", "%-5d|", "%05d", "%+d", "% d", "%.3d", "%8.3d", "%.0d",
                          "%-+6d|", "%i", "%x", "%X", "%08x", "%#x", "%u", "%3u", "%hd", "%o"})
      EXPECT_SAME(64, f, i);
    EXPECT_SAME(64, "%ld %lld %lu %zu %zd", static_cast<long>(v), v,
                static_cast<unsigned long>(v), static_cast<std::size_t>(v),
                static_cast<std::ptrdiff_t>(v));
  }
  EXPECT_SAME(64, "%*d|%-*d|%*d", 6, 17, 6, 17, -6, 17);
  // A negative precision counts as none given, so the second number gets six decimals.
  EXPECT_SAME(64, "%.*f|%.*f|%*.*f", 2, 3.14159, -1, 3.14159, 9, 3, 2.71828);
  EXPECT_SAME(64, "%c%c%3c%-3c|", 'a', 0xCE, 'b', 'c');
  // The literal is split after the first \xCE because a hex escape swallows every hex digit behind
  // it, and b is one.
  const char cp850[] = "\xCE" "bV\xCE\\Ed\xCEr \xFD";
  for (const char* f : {"%s", "%10s|", "%-10s|", "%.3s|", "%8.2s|", "%.0s|", "%-33s|"})
    EXPECT_SAME(64, f, cp850);
  EXPECT_SAME(64, "%s", static_cast<const char*>(nullptr));
  EXPECT_SAME(64, "100%% %d%%", 5);
  EXPECT_SAME(64, "%p %a %E %G", static_cast<void*>(nullptr), 0.5, 0.5, 0.5);
}

TEST(TextFormat, ShortBuffersKeepTheStartAndCountTheWhole) {
  // "Rundschnitt" has 11 letters: size 11 cuts the last one, 12 fits it with the terminator and 13
  // leaves a byte over. The returned count is 11 at every size, 0 included.
  for (std::size_t size : {0, 1, 2, 5, 11, 12, 13}) {
    EXPECT_SAME(size, " 1  %f %f %s %d", 0.833333, -4.25, "Rundschnitt", 1234);
    for (const char* text : {"Rundschnitt", "", "x"}) EXPECT_SAME(size, "%s", text);  // a text copied
  }
  std::string long_text(3000, 'x');
  EXPECT_SAME(4000, "%s %.2f", long_text.c_str(), 1.0);
}

int Vfprintf_Of(FILE* stream, const char* format, ...) {
  va_list args;
  va_start(args, format);
  const int n = Plat_Vfprintf(stream, format, args);
  va_end(args);
  return n;
}

TEST(TextFormat, FprintfWritesTheWholeTextAndReportsAFailedWrite) {
  FILE* f = std::tmpfile();
  ASSERT_NE(f, nullptr);
  std::string long_text(5000, 'y');
  // 4 + 8 + 1 + 8 + 1 characters, the newline included.
  EXPECT_EQ(Vfprintf_Of(f, " 1  %f %f\n", 0.833333, 4.166667), 22);
  EXPECT_EQ(Vfprintf_Of(f, "%s|%d\n", long_text.c_str(), 7), 5003);
  std::rewind(f);
  // More room than the 22 + 5003 = 5025 bytes written, so a surplus in the file would show.
  std::string back(6000, '\0');
  back.resize(std::fread(back.data(), 1, back.size(), f));
  EXPECT_EQ(back, " 1  0.833333 4.166667\n" + long_text + "|7\n");
  std::fclose(f);

  EXPECT_EQ(Vfprintf_Of(nullptr, "%d", 1), 0);
  FILE* full = std::fopen("/dev/full", "w");  // every write fails: no room on the device
  if (full) {
    // Without a buffer the write fails inside the call; otherwise the bytes could wait in the
    // stream and the error would come at fclose.
    std::setvbuf(full, nullptr, _IONBF, 0);
    EXPECT_LT(Vfprintf_Of(full, "%s %d", "abc", 5), 0);
    std::fclose(full);
  }
}

TEST(TextFormat, FastFixedTextRoundsTiesToEvenAndDeclinesBeyondItsRange) {
  char text[64];
  int n = 0;
  const struct {
    double value;
    int decimals;
    const char* text;
  } cases[] = {
      {0.125, 2, "0.12"},        // exact ties go to the even digit
      {0.375, 2, "0.38"},        {2.5, 0, "2"},       {3.5, 0, "4"},
      {-2.5, 0, "-2"},           {1.005, 2, "1.00"},  // 1.00499999999999989...
      {2.675, 2, "2.67"},        {1.0000000000000002, 15, "1.000000000000000"},
      {4503599627370495.0, 0, "4503599627370495"},  {-0.001, 2, "-0.00"},
      {0.0, 3, "0.000"},         {1234.5678, 3, "1234.568"},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(Plat_Fixed_Text_Fast(c.value, c.decimals, text, &n)) << c.value;
    EXPECT_STREQ(text, c.text) << c.value;
    EXPECT_EQ(n, static_cast<int>(std::strlen(c.text)));
    char libc[64];
    std::snprintf(libc, sizeof libc, "%.*f", c.decimals, c.value);
    EXPECT_STREQ(text, libc);
  }
  // Refused are a value whose scaled size passes 2^52 (1e16 * 100), a sixteenth decimal, and NaN.
  EXPECT_FALSE(Plat_Fixed_Text_Fast(1e16, 2, text, &n));
  EXPECT_FALSE(Plat_Fixed_Text_Fast(1.0, 16, text, &n));
  EXPECT_FALSE(Plat_Fixed_Text_Fast(NAN, 2, text, &n));
}

// Every tie and both neighbours of it at 1 to 6 decimals over a range of
// magnitudes: the scaled integer rounds as the C library does.
TEST(TextFormat, ScaledIntegersAtTiesAndTheirNeighbours) {
  char mine[64], libc[64];
  int n = 0;
  for (int d = 1; d <= 6; ++d)
    for (double step : {1.0, 37.0, 1021.0, 999983.0})
      for (int k = 0; k < 4000; ++k) {
        // The scaled value is k * step + 0.5, at most about 4e9 and so far below 2^52; a refusal
        // here is therefore an error.
        const double tie = (k * step + 0.5) / std::pow(10.0, d);
        for (double x : {tie, std::nextafter(tie, 0.0), std::nextafter(tie, 1e300), -tie}) {
          ASSERT_TRUE(Plat_Fixed_Text_Fast(x, d, mine, &n));
          std::snprintf(libc, sizeof libc, "%.*f", d, x);
          ASSERT_STREQ(mine, libc) << x << " at " << d;
        }
      }
}

// Whole parts of every digit count (at, below and above each power of ten)
// at every number of decimals, both signs, against the C library.
TEST(TextFormat, FastFixedTextAtEveryDigitCountAndNumberOfDecimals) {
  char mine[64], libc[64];
  int n = 0;
  for (int d = 0; d <= 15; ++d)
    for (int digits = 1; digits <= 16; ++digits) {
      const double power = std::pow(10.0, digits - 1);
      for (double whole : {power, power - 1.0, power + 1.0, 3.0 * power, 10.0 * power - 1.0})
        for (double fraction : {0.0, 0.25, 0.0123456789012345, 0.987654321})
          for (double sign : {1.0, -1.0}) {
            const double x = sign * (whole + fraction);
            // The value times 10^d must stay below 2^52, where a double still holds halves. At 15
            // decimals 3.0 gives 3e15 and is taken, 9.0 gives 9e15 and must be refused.
            if (std::fabs(x) * std::pow(10.0, d) >= 0x1p52) {
              EXPECT_FALSE(Plat_Fixed_Text_Fast(x, d, mine, &n)) << x << " at " << d;
              continue;
            }
            ASSERT_TRUE(Plat_Fixed_Text_Fast(x, d, mine, &n)) << x << " at " << d;
            std::snprintf(libc, sizeof libc, "%.*f", d, x);
            ASSERT_STREQ(mine, libc) << x << " at " << d;
            ASSERT_EQ(n, static_cast<int>(std::strlen(libc)));
          }
    }
  // Negative zero compares equal to zero, so its sign shows only if the sign bit is looked at.
  ASSERT_TRUE(Plat_Fixed_Text_Fast(-0.0, 6, mine, &n));
  EXPECT_STREQ(mine, "-0.000000");
}

// Every six-decimal tail behind one and two whole digits: the drawings'
// numbers take their digits from products instead of divisions.
TEST(TextFormat, FastFixedTextWritesEverySixDecimalTail) {
  char mine[64], libc[64];
  int n = 0;
  for (double whole : {0.0, 7.0, 10.0, 42.0, 99.0, 123456.0})
    for (int r = 0; r < 1000000; ++r) {
      // Odd tails are positive and even ones negative, so r = 0 with whole 0 is -0.0.
      const double x = (r % 2 ? 1.0 : -1.0) * (whole + r / 1e6);
      ASSERT_TRUE(Plat_Fixed_Text_Fast(x, 6, mine, &n));
      std::snprintf(libc, sizeof libc, "%.6f", x);
      ASSERT_STREQ(mine, libc) << x;
    }
}

// "%.*g" without the formatter: the fixed style at every precision it
// takes, the neighbours of the powers of ten where the exponent changes, and
// the values it leaves to the formatter (exponent style, beyond 12 digits).
TEST(TextFormat, FastGeneralTextAsTheCLibraryOrDeclined) {
  char mine[64], libc[64];
  int n = 0;
  std::uint32_t seed = 12345;
  auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
  for (int p = 0; p <= 13; ++p)
    for (int e = -7; e <= 14; ++e) {
      const double power = std::pow(10.0, e);
      std::vector<double> values = {power, std::nextafter(power, 0.0), std::nextafter(power, 1e300),
                                    0.5 * power, 9.9999995 * power, 2.5 * power};
      for (int k = 0; k < 20; ++k) {
        float f;
        // Keeps the random sign and the 23 mantissa bits and sets the exponent field, biased by
        // 127, to about 3.33 powers of two per power of ten: e = 3 gives a magnitude from 2^10 =
        // 1024 up. Over the range of e the field runs from 104 to 173, so the float is finite.
        const std::uint32_t bits = (next() & 0x807fffffu) | (static_cast<std::uint32_t>(127 + e * 10 / 3) << 23);
        std::memcpy(&f, &bits, sizeof f);
        values.push_back(static_cast<double>(f));
      }
      for (double x : values)
        for (double v : {x, -x}) {
          std::snprintf(libc, sizeof libc, "%.*g", p, v);
          if (Plat_General_Text_Fast(v, p, mine, &n)) {
            ASSERT_STREQ(mine, libc) << v << " at " << p;
            ASSERT_EQ(n, static_cast<int>(std::strlen(libc)));
          } else {  // declined: the exponent style, or digits it cannot reach in one step
            // Up to 7 digits a refusal is right only where the C library itself writes an
            // exponent; above that it may refuse freely.
            EXPECT_TRUE(p > 7 || std::strchr(libc, 'e')) << v << " at " << p << ": " << libc;
          }
        }
    }
  // At seven digits 9.9999999e-5 rounds up to 0.0001 and stays in fixed style, while 9999999.5
  // rounds to 1e+07 and leaves it.
  for (double v : {0.0, -0.0, 2.54f * 1.0, 1e-4, 9.9999999e-5, 1234567.0, 9999999.5}) {
    std::snprintf(libc, sizeof libc, "%.7g", v);
    if (Plat_General_Text_Fast(v, 7, mine, &n)) EXPECT_STREQ(mine, libc) << v;
    else EXPECT_TRUE(std::strchr(libc, 'e')) << v;
  }
  EXPECT_FALSE(Plat_General_Text_Fast(NAN, 7, mine, &n));
  EXPECT_FALSE(Plat_General_Text_Fast(INFINITY, 7, mine, &n));
}

}  // namespace
