#include "platform/numio.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstring>
#include <string>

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

TEST(Numio, FormatsWithAPointWhateverTheLocale) {
  const char* old = std::setlocale(LC_NUMERIC, nullptr);
  std::string saved = old ? old : "C";
  if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) GTEST_SKIP() << "no German locale";
  EXPECT_EQ(Format("%e", 1.5), "1.500000e+000");
  EXPECT_DOUBLE_EQ(Plat_Strtod("2.75", nullptr), 2.75);
  std::setlocale(LC_NUMERIC, saved.c_str());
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

}  // namespace
