#include "platform/cp850.h"
#include "platform/oli_words.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

TEST(Cp850, LiteralBytesOfTheQuotedTexts) {
  struct Case {
    const char* literal;
    unsigned char byte;
  };
  const Case cases[] = {
      {"╬"_cp, 0xCE}, {"╗"_cp, 0xBB}, {"└"_cp, 0xC0}, {"‗"_cp, 0xF2},
      {"ä"_cp, 0x84}, {"ß"_cp, 0xE1}, {"²"_cp, 0xFD}, {"«"_cp, 0xAE},
      {"»"_cp, 0xAF}, {"ö"_cp, 0x94}, {"ü"_cp, 0x81}, {"°"_cp, 0xF8},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(std::strlen(c.literal), 1u);
    EXPECT_EQ(static_cast<unsigned char>(c.literal[0]), c.byte);
  }
}

TEST(Cp850, MixedLiteralKeepsAsciiAndLength) {
  constexpr std::string_view v = "╬bDurchstanznachweis für ╗=1.10╬0"_cpv;
  EXPECT_EQ(v.size(), 33u);
  EXPECT_EQ(static_cast<unsigned char>(v[0]), 0xCE);
  EXPECT_EQ(v.substr(1, 18), "bDurchstanznachwei");
  EXPECT_EQ(static_cast<unsigned char>(v[22]), 0x81);  // ü
  EXPECT_EQ(static_cast<unsigned char>(v[25]), 0xBB);  // ╗, the report font's beta
}

// A report text written with the signs it shows: each sign becomes the
// report font's byte, every other character its code-page-850 byte (the
// bytes the signs had when written as code-page characters: ╦ ρ, ╗ β, ¾ ≤,
// î Ø, ê →, · ³). The letters that renderings show for the signs are the
// ones the literal takes.
TEST(Cp850, ReportFontLiteralWritesTheSignsAsTheFontBytes) {
  EXPECT_STREQ("ρ╬\\l,zug╬r = %.4f"_oli, "╦╬\\l,zug╬r = %.4f"_cp);
  EXPECT_STREQ("v ≤ β v, Ø 12 → m³, cm², Straße"_oli, "v ¾ ╗ v, î 12 ê m·, cm², Straße"_cp);
  EXPECT_STREQ("Ó"_oli, "Ó"_cp);  // the sheets' alpha stays their own byte
  for (const Oli_Font_Sign& s : kOliFontSigns) {
    if (std::strcmp(s.sign, kOliSignAlphaSheet) == 0) continue;
    std::size_t i = 0;
    char32_t cp = 0;
    ASSERT_TRUE(cp850::Decode_Utf8(s.utf8, std::strlen(s.utf8), &i, &cp)) << s.utf8;
    EXPECT_EQ(oli_font::Byte_Of(cp), static_cast<unsigned char>(s.sign[0])) << s.utf8;
  }
}

TEST(Cp850, RoundTripThroughUtf8) {
  std::string all;
  for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(cp850::From_Utf8(cp850::To_Utf8(all)), all);
  EXPECT_EQ(cp850::To_Utf8("\x84\xE1"), "äß");
  EXPECT_EQ(cp850::From_Utf8("€"), "?");
}

// A character has a form where the conversion gives it one: its byte (ä),
// its nearest sign (the dash –, the ellipsis …) or else '?' (€, α, which the
// code page lacks).
TEST(Cp850, HasFormWhereTheConversionGivesOne) {
  EXPECT_TRUE(cp850::Has_Form(U'ä'));
  EXPECT_TRUE(cp850::Has_Form(U'–'));
  EXPECT_TRUE(cp850::Has_Form(U'…'));
  EXPECT_FALSE(cp850::Has_Form(U'€'));
  EXPECT_FALSE(cp850::Has_Form(U'α'));
  for (char32_t cp = 0x80; cp < 0x3000; ++cp) {
    std::string utf8;
    if (cp < 0x800) {
      utf8 = {static_cast<char>(0xC0 | (cp >> 6)), static_cast<char>(0x80 | (cp & 0x3F))};
    } else {
      if (cp >= 0xD800 && cp < 0xE000) continue;
      utf8 = {static_cast<char>(0xE0 | (cp >> 12)), static_cast<char>(0x80 | ((cp >> 6) & 0x3F)),
              static_cast<char>(0x80 | (cp & 0x3F))};
    }
    EXPECT_EQ(cp850::Has_Form(cp), cp850::From_Utf8(utf8) != "?") << std::hex << static_cast<unsigned>(cp);
  }
}

}  // namespace
