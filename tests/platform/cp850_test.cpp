#include "platform/cp850.h"

#include <gtest/gtest.h>

#include <cstring>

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

TEST(Cp850, RoundTripThroughUtf8) {
  std::string all;
  for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(cp850::From_Utf8(cp850::To_Utf8(all)), all);
  EXPECT_EQ(cp850::To_Utf8("\x84\xE1"), "äß");
  EXPECT_EQ(cp850::From_Utf8("€"), "?");
}

}  // namespace
