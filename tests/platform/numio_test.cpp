#include "platform/german_locale.h"
#include "platform/numio.h"
#include "platform/test_temp_dir.h"
#include "saved_env.h"

#include <gtest/gtest.h>

#include <locale.h>

#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

std::string Format(const char* format, double v) {
  char buffer[128];
  EXPECT_GE(Plat_Format_Double(buffer, sizeof buffer, format, v), 0);
  return buffer;
}

TEST(Numio, StoredFilesWriteThreeExponentDigits) {
  EXPECT_EQ(Format(" %e ", 1.5), " 1.500000e+000 ");
  EXPECT_EQ(Format(" %e ", -1.0), " -1.000000e+000 ");
  EXPECT_EQ(Format("%e", 0.0), "0.000000e+000");
  EXPECT_EQ(Format("%.6e", 2.5e-7), "2.500000e-007");
  EXPECT_EQ(Format("%E", 12345.0), "1.234500E+004");
  EXPECT_EQ(Format("%g", 1e-5), "1e-005");
  EXPECT_EQ(Format("%e", 1e100), "1.000000e+100");  // already three digits
  EXPECT_EQ(Format("%e", 1e-300), "1.000000e-300");
  EXPECT_EQ(Format(" %lf", 3.25), " 3.250000");      // no exponent, nothing changes
}

TEST(Numio, WidenLeavesTextWithoutExponentsAlone) {
  char text[64] = "width 12 e+05 1e+05 x1E-07";
  // "e+05" without a mantissa is no number; the other two are widened.
  EXPECT_EQ(Plat_Widen_Exponents(text, sizeof text), 28);
  EXPECT_STREQ(text, "width 12 e+05 1e+005 x1E-007");
  char small[8] = "1e+05";
  EXPECT_EQ(Plat_Widen_Exponents(small, 6), -1);  // would not fit 6 bytes
  EXPECT_STREQ(small, "1e+05");
}

// The numeric locale and LOCPATH hold for the whole process: put back.
class NumioLocale : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    locale_ = old ? old : "C";
  }
  void TearDown() override {
    std::setlocale(LC_NUMERIC, locale_.c_str());
    env_.Restore();
  }
  std::string locale_;
  Saved_Env env_{"LOCPATH"};
};

TEST_F(NumioLocale, FormatsWithAPointWhateverTheLocale) {
  Test_Temp_Dir dir;
  if (!Make_German_Locale(dir / "locale")) GTEST_SKIP() << "no localedef or de_DE sources";
  setenv("LOCPATH", (dir / "locale").c_str(), 1);
  ASSERT_NE(std::setlocale(LC_NUMERIC, "de_DE.UTF-8"), nullptr);
  EXPECT_EQ(Format("%e", 1.5), "1.500000e+000");
  EXPECT_DOUBLE_EQ(Plat_Strtod("2.75", nullptr), 2.75);
  // Too many digits for the direct conversion: the C library's, in C.
  EXPECT_DOUBLE_EQ(Plat_Strtod("2.75000000000000000000001", nullptr), 2.75);
}

TEST(Numio, ReadsTwoOrThreeExponentDigits) {
  EXPECT_DOUBLE_EQ(Plat_Strtod("1.500000e+000", nullptr), 1.5);
  EXPECT_DOUBLE_EQ(Plat_Strtod("1.5e+00", nullptr), 1.5);
  EXPECT_DOUBLE_EQ(Plat_Strtod("-2.5E-003", nullptr), -2.5e-3);
  double v = 0;
  ASSERT_EQ(std::sscanf(" 7.000000e+002 ", "%lf", &v), 1);
  EXPECT_DOUBLE_EQ(v, 700.0);
}

TEST(Numio, FprintfToNullStreamWritesNothing) {
  EXPECT_EQ(Plat_Fprintf_Double(nullptr, "%e", 1.0), 0);
  FILE* f = std::tmpfile();
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(Plat_Fprintf_Double(f, " %e ", 1.5), 15);
  std::rewind(f);
  char back[32] = {};
  ASSERT_NE(std::fgets(back, sizeof back, f), nullptr);
  EXPECT_STREQ(back, " 1.500000e+000 ");
  std::fclose(f);
}

TEST(Numio, CrlfLinesReadAsLf) {
  FILE* f = std::tmpfile();
  ASSERT_NE(f, nullptr);
  std::fputs("eins\r\nzwei\ndrei\r\n", f);
  std::rewind(f);
  char line[32];
  ASSERT_NE(Plat_Fgets(line, sizeof line, f), nullptr);
  EXPECT_STREQ(line, "eins\n");
  ASSERT_NE(Plat_Fgets(line, sizeof line, f), nullptr);
  EXPECT_STREQ(line, "zwei\n");
  ASSERT_NE(Plat_Fgets(line, sizeof line, f), nullptr);
  EXPECT_EQ(Plat_Strip_Line_End(line), 4u);
  EXPECT_STREQ(line, "drei");
  EXPECT_EQ(Plat_Fgets(line, sizeof line, f), nullptr);
  std::fclose(f);
  char bare[] = "x\r";
  EXPECT_EQ(Plat_Strip_Line_End(bare), 1u);
}

// ---- The direct conversion against strtod ----

// strtod in the C locale, the reference of every reading.
struct Reference {
  double value;
  long end;
  int error;
};
Reference C_Strtod(const char* text) {
  static locale_t c_locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  errno = 0;
  char* end = nullptr;
  const double v = strtod_l(text, &end, c_locale);
  return {v, end - text, errno};
}

std::uint64_t Bits(double v) {
  std::uint64_t b;
  std::memcpy(&b, &v, sizeof b);
  return b;
}

// Plat_Strtod gives strtod's bits, end and errno; and the bounded direct
// conversion, wherever the bytes are cut, either leaves the text to strtod
// or gives the same value and end, having seen the byte behind the number.
void Expect_Same_As_Strtod(const std::string& text) {
  const Reference want = C_Strtod(text.c_str());
  errno = 0;
  char* end = nullptr;
  const double got = Plat_Strtod(text.c_str(), &end);
  const int error = errno;
  ASSERT_EQ(Bits(got), Bits(want.value)) << '"' << text << '"';
  ASSERT_EQ(end - text.c_str(), want.end) << '"' << text << '"';
  ASSERT_EQ(error, want.error) << '"' << text << '"';
  for (std::size_t limit = 0; limit <= text.size(); ++limit) {
    double v;
    const char* stop;
    if (!Plat_Strtod_Exact(text.c_str(), text.c_str() + limit, &v, &stop)) continue;
    ASSERT_LT(stop - text.c_str(), static_cast<long>(limit)) << '"' << text << "\" cut at " << limit;
    ASSERT_EQ(Bits(v), Bits(want.value)) << '"' << text << "\" cut at " << limit;
    ASSERT_EQ(stop - text.c_str(), want.end) << '"' << text << "\" cut at " << limit;
  }
}

TEST(Numio, LinesOfBytesReadAsFromAStreamOverThem) {
  // Each call against fgets over a stream of the same bytes: the whole
  // buffer (what is copied, where the terminator goes, what stays) and the
  // end alike.
  const std::string texts[] = {
      "",
      "eins\r\nzwei\ndrei\r\n",
      "ohne Ende",
      "\n\n\r\n\r",
      "a\rb\r\r\nc",
      std::string("mit\0Null\nund\0\r\n", 16),
      std::string(300, 'x') + "\nkurz\n" + std::string(255, 'y') + "\r\n",
  };
  for (const std::string& text : texts) {
    for (int size : {1, 2, 3, 5, 16, 256}) {
      std::string bytes = text;
      FILE* f = bytes.empty() ? std::tmpfile() : fmemopen(bytes.data(), bytes.size(), "r");
      ASSERT_NE(f, nullptr);
      const char* at = text.data();
      const char* const end = at + text.size();
      for (int call = 0; call < 1000; ++call) {
        std::vector<char> expected(static_cast<std::size_t>(size), '#');
        std::vector<char> got(static_cast<std::size_t>(size), '#');
        const bool stream_line = Plat_Fgets(expected.data(), size, f) != nullptr;
        const char* line = Plat_Fgets_Bytes(got.data(), size, &at, end);
        ASSERT_EQ(line != nullptr, stream_line) << size << ' ' << call;
        if (line) {
          EXPECT_EQ(line, got.data());
        }
        ASSERT_EQ(got, expected) << size << ' ' << call;
        if (!stream_line || size == 1) break;  // a one-byte buffer takes nothing
      }
      if (size > 1) {
        EXPECT_EQ(at, end);
      }
      std::fclose(f);
    }
  }
}

TEST(NumioStrtod, ChosenTextsReadAsStrtodReadsThem) {
  const char* texts[] = {
      // the stored files' forms
      "1.500000e+000", "-2.500000e-003", "0.000000e+000", "-0.000000e+000", "1.025000e+003",
      " 1.5", "\t-3", "1.5e+00", "7E2", "1e", "1e+", "1e-x", "1.e5", ".5", "-.5e1", ".", "-", "+",
      "", "e5", "+-1", "--1", "1..2", "1.2.3", "1,5", "0,5",
      // hexadecimal, infinities, not-a-number
      "0x1p3", "0X1.8p1", "-0x10", "0x", "0xg", "00x1", "0.x1", "inf", "-Infinity", "nan",
      "nan(123)", "+INF",
      // exact powers and their ends
      "1e22", "1e23", "1e-22", "1e-23", "123456789e22", "9007199254740992e22",
      "9007199254740992e-22", "0.000000000000000000001", "100000000000000000000000",
      // the 53-bit edge, ties and neighbours
      "9007199254740991", "9007199254740992", "9007199254740993", "9007199254740994",
      "9007199254740995", "18014398509481985", "-9007199254740993", "9007199254740993e-1",
      "0.1", "0.10000000000000001", "0.1000000000000000055511151231257827",
      "0.09999999999999999", "0.30000000000000004", "2.2250738585072011e-308",
      "2.2250738585072014e-308", "4.9406564584124654e-324", "2.4703282292062327e-324",
      "2.4703282292062328e-324", "1e-400", "-1e-400", "0e-400", "0e999999", "1e999999",
      "1.7976931348623157e308", "1.7976931348623159e308", "1e308", "1e309",
      // long digit strings and exponents
      "1234567890123456789", "12345678901234567890", "0.1234567890123456789",
      "00000000000000000000000000000001.5", "1.00000000000000000000000000000",
      "0.00000000000000000000000000000000000000000000000000000000000000000000001",
      "1e0000000000000000000000000000003", "1e-0000000000000000000000000000003",
      "1e99999", "1e100000", "1e-99999", "1e-100000", "5e-324", "5e-325",
      // the data files' own forms at and around their fixed places
      "1.000000e+03", "-1.500000e+02 ", "+1.500000e+002", "1.000000e+0001", "1.000000e+03x",
      "1.000000e+0", "1.000000e+", "1.000000e", "1.000000", "1.00000e+003", "1.0000000e+003",
      "1x000000e+003", "1.0000x0e+003", "1.000000f+003", "1.000000e*003", "1.000000e+0x3",
      "9.999999e-22", "1.000000e-16", "1.000000e-17", "1.000000e+28", "1.000000e+29",
      "9.999999e+28", "0.000000e-999", "-0.000000e+000", "0.000001e-016", "9.999999E+005",
      "1.:00000e+003", "1./00000e+003", "1.0000:0e+003", "/.000000e+003"};
  for (const char* text : texts) Expect_Same_As_Strtod(text);
}

TEST(NumioStrtod, GeneratedTextsReadAsStrtodReadsThem) {
  std::mt19937_64 random(20261212);
  auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  auto digits = [&](int n, bool zeros) {
    std::string d;
    for (int i = 0; i < n; ++i) d += static_cast<char>('0' + (zeros && pick(3) == 0 ? 0 : pick(10)));
    return d;
  };
  const char* tails[] = {"", " ", "x", "e", "E+", "-", ".", "5", "\n", "#"};
  int direct = 0;  // texts the direct conversion decides
  const int count = 1000000;
  for (int i = 0; i < count; ++i) {
    std::string text;
    if (pick(50) == 0) text += " ";
    const char sign = "  +-"[pick(4)];
    if (sign != ' ') text += sign;
    const int whole = pick(4) == 0 ? pick(25) : pick(6);
    text += digits(whole, pick(2) == 0);
    if (pick(3) != 0) {
      text += '.';
      text += digits(pick(4) == 0 ? pick(25) : pick(9), pick(2) == 0);
    }
    if (pick(2) == 0) {
      text += "eE"[pick(2)];
      const int sign = pick(3);
      if (sign) text += sign == 1 ? '+' : '-';
      text += std::string(static_cast<std::size_t>(pick(4) == 0 ? pick(4) : 0), '0');
      text += digits(pick(8) == 0 ? pick(7) : 1 + pick(3), false);
    }
    text += tails[pick(10)];
    Expect_Same_As_Strtod(text);
    double v;
    const char* stop;
    direct += Plat_Strtod_Exact(text.c_str(), text.c_str() + text.size() + 1, &v, &stop);
  }
  EXPECT_GT(direct, count / 4);  // the texts reach both roads
  EXPECT_LT(direct, count * 3 / 4);
}

TEST(NumioStrtod, PrintedDoublesAndTheirNeighboursReadBack) {
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> exponent(-30.0, 30.0);
  const char* formats[] = {"%.17g", "%.16g", "%.15g", "%.6g", "%e", "%.3f", "%.10e", "%.20f"};
  char text[512];
  for (int i = 0; i < 100000; ++i) {
    double v = std::pow(10.0, exponent(random)) * (random() % 2 ? 1 : -1);
    if (i % 3 == 0) v = std::nextafter(v, 0.0);
    if (i % 7 == 0) v = static_cast<double>(random() >> (random() % 64));  // integers to 2^64
    for (const char* format : formats) {
      ASSERT_GE(Plat_Format_Double(text, sizeof text, format, v), 0);
      Expect_Same_As_Strtod(text);
    }
    for (const char* format : {"%e", "%E"}) {  // the C library's two exponent digits
      std::snprintf(text, sizeof text, format, v);
      Expect_Same_As_Strtod(text);
    }
  }
  // Every integer mantissa of the 53-bit edge with every exact power.
  for (std::uint64_t m = (std::uint64_t{1} << 53) - 3; m <= (std::uint64_t{1} << 53) + 3; ++m)
    for (int e = -24; e <= 24; ++e) {
      std::snprintf(text, sizeof text, "%llue%d", static_cast<unsigned long long>(m), e);
      Expect_Same_As_Strtod(text);
    }
}

// The data files' "%e" form with two or three exponent digits, and the
// same with one byte changed, put in or taken out.
TEST(NumioStrtod, StoredFormAndItsNeighboursReadAsStrtodReadsThem) {
  std::mt19937_64 random(11);
  auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  const std::string bytes = "0123456789.eE+-x /:\n";
  for (int i = 0; i < 300000; ++i) {
    std::string text;
    if (pick(3) == 0) text += "+-"[pick(2)];
    text += static_cast<char>('0' + pick(10));
    text += '.';
    for (int k = 0; k < 6; ++k) text += static_cast<char>('0' + (pick(4) == 0 ? 0 : pick(10)));
    text += "eE"[pick(8) == 0];
    text += "+-"[pick(2)];
    const int exponent_digits = 2 + pick(2);
    for (int k = 0; k < exponent_digits; ++k) text += static_cast<char>('0' + pick(k == 0 ? 4 : 10));
    text += "  \nx0"[pick(5)];
    const std::size_t at = static_cast<std::size_t>(pick(static_cast<int>(text.size())));
    switch (pick(4)) {
      case 0: text[at] = bytes[static_cast<std::size_t>(pick(static_cast<int>(bytes.size())))]; break;
      case 1: text.insert(at, 1, bytes[static_cast<std::size_t>(pick(static_cast<int>(bytes.size())))]); break;
      case 2: text.erase(at, 1); break;
      default: break;
    }
    Expect_Same_As_Strtod(text);
  }
}

// A field takes a decimal number only: hexadecimal ends behind its "0",
// infinities and not-a-number are none; where strtod reads a decimal
// number, the field reads the same value and end.
TEST(NumioStrtod, FieldTakesDecimalNumbersOnly) {
  struct Case {
    const char* text;
    double value;
    int length;  // of the number read; 0: none
  } cases[] = {
      {"16", 16.0, 2},        {" -2.5e1 cm", -25.0, 6}, {"1e", 1.0, 1},     {".5", 0.5, 2},
      {"1.e2", 100.0, 4},     {"+7E-1", 0.7, 5},        {"0x10", 0.0, 1},   {"0X2d", 0.0, 1},
      {"-0x1p3", -0.0, 2},    {"inf", 0.0, 0},          {"-Infinity", 0.0, 0},
      {"nan", 0.0, 0},        {"1e999", 0.0, 0},        {".", 0.0, 0},      {"-", 0.0, 0},
      {"", 0.0, 0},           {"e5", 0.0, 0},
  };
  for (const Case& c : cases) {
    char* end = nullptr;
    const double v = Plat_Strtod_Field(c.text, &end);
    EXPECT_EQ(v, c.value) << c.text;
    EXPECT_EQ(end - c.text, c.length == 0 ? 0 : c.length + (c.text[0] == ' ' ? 1 : 0)) << c.text;
  }
}

TEST(NumioStrtod, NullEndPointerIsAllowed) {
  EXPECT_EQ(Plat_Strtod("2.5e+002", nullptr), 250.0);
  EXPECT_EQ(Plat_Strtod("0x10", nullptr), 16.0);
}

// The stream helpers keep the stream's position as getc and ungetc do.
TEST(NumioStream, PeekUngetAndConsumeKeepThePosition) {
  FILE* f = std::tmpfile();
  ASSERT_NE(f, nullptr);
  std::string bytes;
  for (int i = 0; i < 10000; ++i) bytes += static_cast<char>('a' + i % 26);
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::rewind(f);
  std::size_t at = 0;
  while (at < bytes.size()) {
    ASSERT_EQ(Plat_Peek_Byte(f), static_cast<unsigned char>(bytes[at]));
    const int c = getc_unlocked(f);
    ASSERT_EQ(c, static_cast<unsigned char>(bytes[at]));
    Plat_Unget_Byte(f, c);
    ASSERT_EQ(std::getc(f), c);
    ++at;
    const char* next;
    const std::size_t n = Plat_Buffered(f, &next);
    if (n > 0) {
      ASSERT_EQ(std::string(next, n < 7 ? n : 7), bytes.substr(at, n < 7 ? n : 7));
      const std::size_t take = n < 5 ? n : 5;
      Plat_Consume(f, take);
      at += take;
    }
    ASSERT_EQ(std::ftell(f), static_cast<long>(at));
  }
  EXPECT_EQ(Plat_Peek_Byte(f), EOF);
  EXPECT_EQ(std::getc(f), EOF);
  // A byte put back that the stream did not hold goes through ungetc.
  Plat_Unget_Byte(f, 'Z');
  EXPECT_EQ(std::getc(f), 'Z');
  std::fclose(f);
}

}  // namespace
