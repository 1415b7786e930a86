#include "oli/text_writer.h"

#include "oli_fixture.h"

namespace {

using OliText = OliTest;

TEST_F(OliText, ShortLineIsOneStyledBlock) {
  Oli_Write_Line(f, "Hallo");
  EXPECT_EQ(Bytes(), "\n#SHOWPARA\n0x0\n7\n-1\n Hallo\n#END_OF_TEXT\n0x0\n-1\n");
}

TEST_F(OliText, ClassicBlocksOfFormatVersion334) {
  Oli_Set_Format_Version(334);
  Oli_Write_Line(f, "%s", "╬_x"_cp);
  Oli_Write_Block_Line(f, "Zeile %d", 1);
  Oli_Write_Heading_Line(f, "Titel");
  EXPECT_EQ(Bytes(), Cp("#SHOWTABLE\n 0 0 0\n 0 0 -1 -1\n ╬_x\n \n#END_OF_TEXT\n"
                        "@OLI setYPositionCM 1 -0.38\n@OLI setYPositionCM 1 -0.6011333\n"
                        "#SHOWTABLE\n 0 0 1\n Zeile 1\n 0 0 0 0\n"  // no #END_OF_TEXT
                        "@OLI setYPositionCM 1 -0.85\n"
                        "#SHOWTABLE\n 1 0 0\n Titel\n 0 0 0 0\n"
                        "@OLI setYPositionCM 1 -0.9\n"));
}

// A concluding line: the list's own record right before its last line, in
// the line's block, styled or classic; the text as Oli_Write_Line writes it.
// Nothing waits for a later line: a null stream writes no mark, and the
// next line is a plain one.
TEST_F(OliText, ConclusionMarkStandsBeforeTheLineItMarks) {
  Oli_Write_Conclusion(f, "Nachweis %s", "erbracht");
  Oli_Write_Conclusion(f, "a < b\n c\n");
  Oli_Write_Conclusion(nullptr, "weg");
  Oli_Write_Line(f, "danach");
  EXPECT_EQ(Bytes(), "\n#SHOWPARA\n0x0\n7\n-1\n@OLI markConclusion\n Nachweis erbracht\n"
                     "#END_OF_TEXT\n0x0\n-1\n"
                     "\n#SHOWPARA\n0x0\n7\n-1\n a < b\n@OLI markConclusion\n  c\n"
                     "#END_OF_TEXT\n0x0\n-1\n" +
                         Para("7", "danach"));
  Oli_View_Document doc;
  ASSERT_TRUE(Oli_View_Read(Bytes(), &doc));
  EXPECT_EQ(Oli_View_Render_Text(doc, nullptr), "Nachweis erbracht\na < b\n c\ndanach\n");
}

TEST_F(OliText, ClassicConclusionMarkStandsInItsTextBlock) {
  Oli_Set_Format_Version(334);
  Oli_Write_Conclusion(f, "x");
  Oli_Write_Conclusion(f, "a\n b");
  const std::string end = "#END_OF_TEXT\n@OLI setYPositionCM 1 -0.6011333\n";
  EXPECT_EQ(Bytes(), "#SHOWTABLE\n 0 0 0\n 0 0 -1 -1\n@OLI markConclusion\n x\n" + end +
                         "#SHOWTABLE\n 0 0 0\n 0 0 -1 -1\n a\n@OLI markConclusion\n b\n" + end);
}

// With the "!!" beside it: the marked line as Oli_Write_Line_Marked writes
// it, the record before it.
TEST_F(OliText, ConclusionWithTheMarkAtTheRightEdge) {
  Oli_Write_Line_Marked(f, "nicht erbracht", 0);
  std::string plain = Bytes();
  std::fclose(f);
  f = std::tmpfile();
  Oli_Write_Conclusion_Marked(f, "nicht erbracht");
  plain.insert(plain.find("-1\n") + 3, "@OLI markConclusion\n");
  EXPECT_EQ(Bytes(), plain);
}

TEST_F(OliText, BlockLinesAndTheirSwitch) {
  Oli_Write_Block_Line(f, "Zeile %d", 1);
  Oli_Set_Block_Line_Switch(0);
  Oli_Write_Block_Line(f, "weg");
  Oli_Write_Block_Line_Forced(f, "doch");
  EXPECT_EQ(Oli_Get_Block_Line_Switch(), 0);
  Oli_Set_Line_Switch(0);
  Oli_Write_Line(f, "auch weg");
  EXPECT_EQ(Bytes(), Para("3", "Zeile 1") + Para("3", "doch"));
}

TEST_F(OliText, HeadingLineTabbedLineAndLevelZero) {
  Oli_Write_Heading_Line(f, "Titel");
  Oli_Write_Tabbed_Line(f, 4.5, "a╬tb"_cp);
  Oli_Write_Heading(f, 0, "Hinweis");
  EXPECT_EQ(Bytes(), Para("5", "Titel") +
                         Cp("\n#SHOWPARA\n0x40\n7\n0x0 1\n2 4.5\n-1\n a╬tb\n#END_OF_TEXT\n0x0\n-1\n"
                            "@OLI setYPositionCM 1 0.114\n") +
                         Para("4", Cp("╬HHinweis╬r")));
}

TEST_F(OliText, TrailingZerosOfDecimals) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"12.000", "12"},
      {"0.050", "0.05"},
      {"1. Lastfall", "1 Lastfall"},
      {"Nr. 5", "Nr. 5"},
      {"2.500 m", "2.5 m"},
      {"12.0 cm", "12 cm"},
      {"10.0", "10"},
      {"1.05", "1.05"},
      {"Wert 3.", "Wert 3."},
      {"3.\n", "3\n"},
      {"a 1.20 b 3.00", "a 1.2 b 3"},
  };
  for (const Case& c : cases) EXPECT_EQ(Oli_Strip_Trailing_Zeros(c.in), c.out) << c.in;
  Oli_Set_Strip_Zeros(1);
  Oli_Write_Line(f, "V = %.3f kN", 12.0);
  EXPECT_EQ(Bytes(), Para("7", "V = 12 kN"));
}

TEST_F(OliText, ZeroStrippingTouchesOnlyTheFormattedNumbers) {
  // The rule applies to the numbers of the floating conversions and to the
  // decimal numbers in texts handed in through %s (numbers formatted before),
  // but not in lowered text (indices) nor right after a letter or a comma;
  // the text of the format ("1., 2.", "V_Ed,1.0", "1.4") stays as it is.
  Oli_Set_Strip_Zeros(1);
  struct Case {
    std::string line;  // what Oli_Write_Line leaves in its buffer
    std::string expected;
  };
  auto line = [](auto... args) {
    Oli_Write_Line(nullptr, args...);
    return Oli_Get_Line_Buffer();
  };
  const Case cases[] = {
      {line("in der 1., 2. und 3. Reihe: %.2f m", 2.5), "in der 1., 2. und 3. Reihe: 2.5 m"},
      {line(Cp("V╬\\Ed,1.0╬r ¸ %.2f/1.4 = %.2f kN").c_str(), 100.0, 71.43),
       Cp("V╬\\Ed,1.0╬r ¸ 100/1.4 = 71.43 kN")},
      {line("%s = %.3f", "a 1.20 b 3.00", 0.050), "a 1.2 b 3 = 0.05"},
      {line("%s", Cp("a╬\\r,1╬r = 2.000╬/.╬rd = 46.0 cm").c_str()),
       Cp("a╬\\r,1╬r = 2╬/.╬rd = 46 cm")},
      {line("%s|%s", Cp("min A = V╬\\Ed,1.0╬r").c_str(), "in der 1., 2. und 3. Reihe"),
       Cp("min A = V╬\\Ed,1.0╬r|in der 1., 2. und 3. Reihe")},
      {line("%s", "C30.50 x,1.50 (0.02, 0.5) = 0.02000"), "C30.50 x,1.50 (0.02, 0.5) = 0.02"},
      {line("%d. Lastfall: %5.1f%%", 1, 12.0), "1. Lastfall:  12%"},
      {line("%.3e und %g", 1500.0, 2.5), "1.5e+03 und 2.5"},
      {line("%.1f.", 3.0), "3."},
      // What the format's text leaves behind decides for the %s text after it:
      // the last byte shown (across codes) and whether the text is lowered.
      {line("a%s, %s", "1.50", "2.50"), "a1.50, 2.5"},
      {line(Cp("b╬/%s ╬/%s").c_str(), "1.50", "2.50"), Cp("b╬/1.50 ╬/2.5")},
      {line(Cp("╬/%s").c_str(), "1.50"), Cp("╬/1.5")},
      {line(Cp("V╬\\Ed,%s╬r = %s").c_str(), "1.0", "2.50"), Cp("V╬\\Ed,1.0╬r = 2.5")},
      // A number right after a code byte: its first byte is the code, the rest is stripped.
      {line(Cp("a╬%.2f = %s").c_str(), 5.0, "5.00"), Cp("a╬5 = 5")},
      // A %s text without a point goes over whole, and what it leaves behind
      // decides for the next: a letter, a comma, lowered text, a code byte.
      {line("%s%s", "a", "1.50"), "a1.50"},
      {line("%s%s", "x,", "2.50"), "x,2.50"},
      {line("%s%s", Cp("V╬\\x").c_str(), "1.50"), Cp("V╬\\x1.50")},
      {line("%s%s", Cp("V╬\\x╬r ").c_str(), "1.50"), Cp("V╬\\x╬r 1.5")},
      {line("%s%s", Cp("x ╬").c_str(), "2.50"), Cp("x ╬2.5")},
      {line("%s %s", "12 cm", "3.00"), "12 cm 3"},
      // A floating conversion with the flag # keeps its decimals: a length
      // that rounds to a whole number reads 2.00 m, not 2 m; the rest of the
      // line is stripped as ever.
      {line("%s = %.3f → u = %#.2f m", "a 2.000", 0.50, 1.997), "a 2 = 0.5 → u = 2.00 m"},
      {line("u = %#.2f m, %#8.2f m, %.2f m", 2.5, 3.0, 3.0), "u = 2.50 m,     3.00 m, 3 m"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.line, c.expected);
  // The converted parts found wherever they lie in the formatted text.
  for (int k = 0; k < 20; ++k) {
    for (int m = 0; m < 12; m += 5) {
      const std::string a(k, 'a'), b(m, 'b');
      EXPECT_EQ(line("%s%.2f%s|%s", a.c_str(), 2.5, b.c_str(), "1.50"), a + "2.5" + b + "|1.5");
    }
  }
  // The comparisons of the writer format their numbers the same way.
  EXPECT_STREQ(Oli_Format_Comparison(0.5, 0.6, 3, 0.0, 1, "v", "N/mm²"_cp),
               (Cp("0.5 N/mm² < 0.6 N/mm²  ") + "\x88" + Cp(" v = 0.5 N/mm²")).c_str());
  char out[256];
  EXPECT_STREQ(Oli_Format_Check("x", 2.0, "<=", 1.5, 2, out), "2 > 1.5  \x88  x = 1.5");
  // Numbers that a caller formats for a line of its own, with their text.
  char text[12];
  EXPECT_EQ(Oli_Format_Text(text, sizeof text, "a_%d.%.3f|%.2f", 1, 2.0, 0.5), 9);
  EXPECT_STREQ(text, "a_1.2|0.5");
  EXPECT_EQ(Oli_Format_Text(text, 6, "x = %.2f cm", 12.5), 5);  // cut to the room
  EXPECT_STREQ(text, "x = 1");
  Oli_Set_Strip_Zeros(0);
  EXPECT_EQ(Oli_Format_Text(text, sizeof text, "%.3f", 2.0), 5);
  EXPECT_STREQ(text, "2.000");
  EXPECT_STREQ(Oli_Format_Comparison(0.5, 0.6, 3, 0.0, 0, nullptr, nullptr), "0.500 < 0.600");
  EXPECT_EQ(line("in der 1. Reihe %.2f", 2.5), "in der 1. Reihe 2.50");
}

// The stripped text is put together from where the formatter says its
// conversions went; a format it leaves to the C library (here through a
// trailing %hd) goes the way of marks around the conversions. Both ways give
// the same text.
TEST_F(OliText, StrippingTheSameWhicheverWayTheConversionsAreFound) {
  Oli_Set_Strip_Zeros(1);
  auto both = [](const char* fmt, auto... args) {
    char direct[300], marked[300];
    Oli_Format_Text(direct, sizeof direct, fmt, args...);
    const std::string with_tail = std::string(fmt) + "|%hd";
    Oli_Format_Text(marked, sizeof marked, with_tail.c_str(), args..., static_cast<short>(0));
    EXPECT_EQ(std::string(direct) + "|0", marked) << fmt;
  };
  both("%.3f", 2.0);
  both("a%s, %s", "1.50", "2.50");
  both(Cp("V╬\\Ed,%s╬r = %s, b╬/%s ╬/%s").c_str(), "1.0", "2.50", "1.50", "2.50");
  both("%8.2f|%-8.3f|%+.1e|%g|%12.4g", 12.5, -0.5, 1500.0, 0.0001, 100.0);
  both("%s = %.2f kN", "x 3.00 y", 100.0);
  both("%d. %s %5.1f%%", 3, "12.000", 7.25);
  both(Cp("a╬%.2f = %s").c_str(), 5.0, "5.00");
  both("%s%s%-6s|", "abc1.20", ",2.50", "0.10");
  both("%.0f %.1f %.6f %f", 3.0, -0.0, 1e-7, 1e30);
}

TEST_F(OliText, SuperscriptsReopenTheOpenCodes) {
  // ╬b A ² x ╬r: the bold code is opened again after the superscript.
  EXPECT_EQ(Oli_Expand_Superscripts(Cp("╬bA²x╬r")), Cp("╬bA╬/2╬r╬bx╬r"));
  // ³ (0xFA) after ², both inside a subscript: the subscript is re-opened each time.
  EXPECT_EQ(Oli_Expand_Superscripts(Cp("╬\\A") + "\xFD\xFA"), Cp("╬\\A╬/2╬r╬\\╬/3╬r╬\\"));
  // Closed codes stay closed; order of re-opening is \ / _ u b s.
  EXPECT_EQ(Oli_Expand_Superscripts(Cp("╬ua╬r m² ╬b╬u╬_c²")),
            Cp("╬ua╬r m╬/2╬r ╬b╬u╬_c╬/2╬r╬_╬u╬b"));
  // A sign at either end; a code byte at the very end is only a byte.
  EXPECT_EQ(Oli_Expand_Superscripts("²"_cp), Cp("╬/2╬r"));
  EXPECT_EQ(Oli_Expand_Superscripts(Cp("a²") + "\xCE"), Cp("a╬/2╬r") + "\xCE");
  Oli_Write_Line(f, "A = 2.5 cm%s", "²"_cp);
  EXPECT_EQ(Bytes(), Para("7", Cp("A = 2.5 cm╬/2╬r")));
}

// The expansion of one sign, the other left as it stands: the codes are
// followed from the start, and after the sign those still open (set after
// the last ╬r) are opened again in the order \ / _ u b s.
std::string Expand_One_Sign(const std::string& s, unsigned char sign, char digit) {
  const std::string reopen = "\\/_ubs";
  std::string out;
  long last_r = -1, last_code[6] = {-1, -1, -1, -1, -1, -1};
  for (std::size_t i = 0; i < s.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c == 0xCE && i + 1 < s.size()) {
      const std::size_t k = reopen.find(s[i + 1]);
      if (s[i + 1] == 'r') last_r = static_cast<long>(i);
      else if (k != std::string::npos) last_code[k] = static_cast<long>(i);
      out += s.substr(i, 2);
      ++i;
    } else if (c == sign) {
      out += "\xCE/";
      out += digit;
      out += "\xCEr";
      for (std::size_t k = 0; k < reopen.size(); ++k)
        if (last_code[k] > last_r) out += std::string("\xCE") + reopen[k];
    } else {
      out += s[i];
    }
  }
  return out;
}

// The one pass over both signs gives what ² and then ³ expanded one after
// the other give: random texts of codes, signs and letters.
TEST_F(OliText, SuperscriptsInOnePassAsSignBySign) {
  const char alphabet[] = {'\xCE', '\xCE', '\xFD', '\xFA', 'r', '\\', '/', '_', 'u', 'b', 's', 'x'};
  unsigned state = 12345;
  for (int round = 0; round < 100000; ++round) {
    std::string text;
    state = state * 1103515245u + 12345u;
    const unsigned length = (state >> 16) % 14;
    for (unsigned i = 0; i < length; ++i) {
      state = state * 1103515245u + 12345u;
      text += alphabet[(state >> 16) % sizeof alphabet];
    }
    const std::string expected = Expand_One_Sign(Expand_One_Sign(text, 0xFD, '2'), 0xFA, '3');
    ASSERT_EQ(Oli_Expand_Superscripts(text), expected) << testing::PrintToString(text);
    Oli_Write_Line(nullptr, "%s", text.c_str());
    ASSERT_EQ(Oli_Get_Line_Buffer(), expected);
  }
}

// A converted line keeps all its text however many ² it holds.
TEST_F(OliText, ManySuperscriptsAreNotCut) {
  std::string text = "╬b"_cp;
  for (int i = 0; i < 253; ++i) text += '\xFD';  // 255 bytes: the longest formatted text
  Oli_Write_Line(nullptr, "%s", text.c_str());
  std::string expected = "╬b"_cp;
  for (int i = 0; i < 253; ++i) expected += Cp("╬/2╬r╬b");
  EXPECT_EQ(Oli_Get_Line_Buffer().size(), 2u + 253u * 7u);
  EXPECT_EQ(Oli_Get_Line_Buffer(), expected);
  Oli_Write_Line(f, "%s", text.c_str());
  EXPECT_EQ(Bytes(), Para("7", expected));
}

TEST_F(OliText, FormattedTextIsCutAt255) {
  const std::string long_text(300, 'x');
  Oli_Write_Line(nullptr, "%s", long_text.c_str());
  EXPECT_EQ(Oli_Get_Line_Buffer(), std::string(255, 'x'));
}

TEST_F(OliText, NumberedHeadingsWithBookmarksAtDepth3) {
  Oli_Init_Headings(3, 1, 0);
  Oli_Write_Heading(f, 1, "Eingabe");
  Oli_Write_Heading(f, 2, "Geometrie");
  Oli_Write_Heading(f, 3, "Details");
  Oli_Write_Heading(f, 1, "Ergebnisse");
  // Tab of the number: 3 x 0.28 + 0.3 = 1.14 cm; bookmarks for level 1 (code
  // 16) and level 2 (code 0); level 3 gets none.
  const std::string level1 =
      "@OLI setMarginsCM 0x1 0 0\n@OLI setYPositionCM 1 0.254\n@OLI reserveSpaceCM 3\n";
  EXPECT_EQ(Bytes(),
            Cp(level1 +
               "@OLI setBookmark 16 «╬@1. Eingabe»\n"
               "\n#SHOWPARA\n0x40\n5\n0x0 1\n1 1.14\n-1\n ╬@1.╬tEingabe\n"
               "#END_OF_TEXT\n0x1000\n2 0.1\n-1\n"
               "@OLI setYPositionCM 1 0.1\n@OLI setMarginsCM 0x1 1.14 0\n"
               "@OLI setYPositionCM 1 -0.19\n" +
               level1 +
               "@OLI setBookmark 0 «╬@1.1. Geometrie»\n"
               "\n#SHOWPARA\n0x40\n4\n0x0 1\n1 1.14\n-1\n ╬H╬@1.1.╬tGeometrie╬r\n"
               "#END_OF_TEXT\n0x0\n-1\n"
               "@OLI setMarginsCM 0x1 1.14 0\n" +
               level1 +
               "\n#SHOWPARA\n0x40\n4\n0x0 1\n1 1.14\n-1\n ╬H╬@1.1.1.╬tDetails╬r\n"
               "#END_OF_TEXT\n0x0\n-1\n"
               "@OLI setMarginsCM 0x1 1.14 0\n"
               "@OLI setBookmark 17\n" +  // level 1 again: its bookmark level closes
               level1 +
               "@OLI setBookmark 16 «╬@2. Ergebnisse»\n"
               "\n#SHOWPARA\n0x40\n5\n0x0 1\n1 1.14\n-1\n ╬@2.╬tErgebnisse\n"
               "#END_OF_TEXT\n0x1000\n2 0.1\n-1\n"
               "@OLI setYPositionCM 1 0.1\n@OLI setMarginsCM 0x1 1.14 0\n"
               "@OLI setYPositionCM 1 -0.19\n"));
  EXPECT_STREQ(Oli_Get_Heading_Number_Text(), "2.");
  EXPECT_EQ(Oli_Get_Heading_Counter(1), 2);
  EXPECT_EQ(Oli_Get_Heading_Counter(2), 0);
  EXPECT_EQ(Oli_Get_Left_Margin(), 1.14f);
  const std::string text = Text();
  EXPECT_NE(text.find("1.     Eingabe\n==="), std::string::npos) << text;
  EXPECT_NE(text.find("1.1.   Geometrie\n---"), std::string::npos) << text;
}

TEST_F(OliText, BookmarkLevelsCloseDownToTheNewHeading) {
  Oli_Set_Bookmark_Depth(4);  // levels 1 to 3 carry bookmarks
  Oli_Write_Heading(f, 1, "a");
  Oli_Write_Heading(f, 2, "b");
  Oli_Write_Heading(f, 3, "c");
  Oli_Write_Heading(f, 2, "d");
  const std::string bytes = Bytes();
  std::size_t closes = 0;
  for (std::size_t at = bytes.find("@OLI setBookmark 17\n"); at != std::string::npos;
       at = bytes.find("@OLI setBookmark 17\n", at + 1))
    ++closes;
  EXPECT_EQ(closes, 2u);
  EXPECT_NE(bytes.find(Cp("@OLI setBookmark 16 «╬@1.1.1. c»")), std::string::npos);
  Oli_Close_Bookmarks(f);
  EXPECT_EQ(Bytes().size(), bytes.size() + 2 * std::string("@OLI setBookmark 17\n").size());
}

TEST_F(OliText, ClassicNumberedHeadingIsADrawing) {
  FILE* g = std::tmpfile();
  Oli_Write_Heading(g, 1, "Eingabe");  // numbering only
  std::fclose(g);
  Oli_Set_Format_Version(334);
  Oli_Write_Heading(f, 2, "Geometrie");
  std::string records;
  auto four = [&](double x, const char* text) {
    const double d[4][2] = {{0, 0}, {0.01, 0}, {0, 0.01}, {0.01, 0.01}};
    for (const auto& o : d) {
      char line[128];
      std::snprintf(line, sizeof line, " 2 %lf %lf \xAE%s\xAF\n", x + o[0], 0.1 + o[1], text);
      records += line;
    }
  };
  four(0.0, "1.");
  four(0.28, "1.");
  four(1.14, "Geometrie");
  EXPECT_EQ(Bytes(),
            "@OLI setMarginsCM 0x1 0 0\n@OLI reserveSpaceCM 3\n"
            "#SHOWGRAFIC\n 0 0 0\n 0 0 0\n-1\n 0.000000 17.000000 0.000000 0.700000\n"
            " 7 4\n" +
                records + " -1\n" + Cp("@OLI setBookmark 0 «╬@1.1. Geometrie»\n") +
                "@OLI setBookmark 15 \xAE\xAF\n@OLI setYPositionCM 1 -0.6\n"
                "@OLI setMarginsCM 0x1 1.14 0\n");
}

TEST_F(OliText, HeadingOptionsAndKinds) {
  const int kinds[3] = {2, 2, 2};
  Oli_Set_Heading_Kinds(kinds);
  Oli_Write_Heading_Plain(f, 1, "breit");  // no bookmark
  Oli_Init_Headings(3, 1, 1);              // numbers inline: no tab, margin 0
  Oli_Write_Heading_Bookmarked(f, 2, 16, "inline");
  Oli_Heading_Text_Only_On();
  Oli_Write_Heading_Plain(f, 2, "nur Text");
  const std::string bytes = Bytes();
  EXPECT_NE(bytes.find("0x0 1\n1 1.74\n"), std::string::npos);  // 3 x 0.48 + 0.3
  EXPECT_EQ(bytes.find("@OLI setBookmark 16 \xAE"
                       "\xCE@1. breit"),
            std::string::npos);
  EXPECT_NE(bytes.find(Cp("@OLI setBookmark 16 «╬@0.1. inline»")), std::string::npos);
  EXPECT_NE(bytes.find(Cp(" ╬H╬@0.1. inline╬r\n")), std::string::npos);
  EXPECT_NE(bytes.find(Cp(" ╬Hnur Text╬r\n")), std::string::npos);
  EXPECT_EQ(Oli_Get_Left_Margin(), 0.0);
}

TEST_F(OliText, EleventhStoredPositionFails) {
  for (int k = 0; k < 10; ++k) EXPECT_EQ(Oli_Store_Position(f), k);
  testing::internal::CaptureStdout();
  EXPECT_EQ(Oli_Store_Position(f), -1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Fehler in 'ioliwrt': Kein Positionierungsindex mehr frei!\n");
  Oli_Restore_Position(f, 3);
  Oli_Peek_Position(f, 4);
  EXPECT_EQ(Oli_Store_Position(f), 3);
  EXPECT_EQ(Oli_Store_Position(nullptr), -1);
  const std::string bytes = Bytes();
  EXPECT_NE(bytes.find("@OLI storeYPosition 9\n@OLI restoreYPosition 3\n"
                       "@OLI restoreYPosition 4\n@OLI storeYPosition 3\n"),
            std::string::npos);
}

TEST_F(OliText, ShiftsReserveAndMargins) {
  Oli_Advance_Lines(f, 2);
  Oli_Advance_Lines(f, -0.5);
  Oli_Shift_Position(f, 0.3);
  Oli_Reset_Position(f);
  Oli_Reserve_Lines(f, 3);
  Oli_Reserve_Small_Lines(f, 2);
  Oli_Set_Left_Margin(f, 2.5);
  Oli_Set_Right_Margin(f, 1.0);
  Oli_Advance_Lines(nullptr, 1);
  EXPECT_EQ(Bytes(),
            "@OLI setYPositionCM 1 0.76\n@OLI setYPositionCM 1 -0.19\n"
            "@OLI setYPositionCM 1 0.3\n@OLI setYPositionCM 4 0\n"
            "@OLI reserveSpaceCM 1.14\n@OLI reserveSpaceCM 0.572\n"
            "@OLI setMarginsCM 0x1 2.5 0\n@OLI setMarginsCM 0x1 2.5 1\n");
  EXPECT_EQ(Oli_Get_Right_Margin(), 1.0);
}

TEST_F(OliText, LineCapacityAndPrintedWidth) {
  EXPECT_EQ(Oli_Chars_Per_Line(7), 106);
  EXPECT_EQ(Oli_Chars_Per_Line(42), 96);
  Oli_Set_Left_Margin(f, 8.5);
  EXPECT_EQ(Oli_Chars_Per_Line(7), 53);
  EXPECT_EQ(Oli_Chars_Per_Line(5), 37);  // 36.5 rounds away from zero
  EXPECT_EQ(Oli_Chars_Per_Line_Current(), 53);
  // Five sub- or superscript characters deduct nothing, six deduct one.
  EXPECT_EQ(Oli_Text_Width("A╬\\12345╬r"_cp), 6);
  EXPECT_EQ(Oli_Text_Width("A╬\\123456╬r"_cp), 6);
  EXPECT_EQ(Oli_Text_Width("m╬/2╬r"_cp), 2);
  EXPECT_EQ(Oli_Text_Width(nullptr), 0);
  EXPECT_EQ(Oli_Text_Width("ab\xCE"), 2);  // a code byte at the end counts for nothing
  EXPECT_EQ(Oli_Trimmed_Length("ab  "), 2);
}

TEST_F(OliText, ComparisonSignsAndTexts) {
  EXPECT_EQ(Oli_Compare_Sign(2.004, 2.0, 2), '=');
  EXPECT_EQ(Oli_Compare_Sign(1.0, 2.0, 2), '<');
  EXPECT_EQ(Oli_Compare_Sign(2.01, 2.0, 2), '>');
  EXPECT_STREQ(Oli_Format_Comparison(1.0, 1.0004, 3, 0.001, 1, nullptr, nullptr), "1.000 = 1.000");
  EXPECT_STREQ(Oli_Format_Comparison(100.0, 100.05, 3, 0.001, 1, "V", "kN"),
               "100.000 kN \xF7 100.050 kN  \x88 V = 100.000 kN");
  EXPECT_STREQ(Oli_Format_Comparison(5.0, 3.0, 1, 0.0, 2, "x", nullptr),
               "5.0 > 3.0  \x88 x = 5.0 ");
  EXPECT_STREQ(Oli_Format_Comparison(5.0, 3.0, 1, 0.0, 4, "x", nullptr),
               "5.0 > 3.0  \x88 x = 3.0 ");
  EXPECT_STREQ(Oli_Format_Comparison(5.0, 3.0, 1, 0.0, 3, "x", nullptr), "5.0 > 3.0");
  char out[256];
  EXPECT_STREQ(Oli_Format_Check("V", 120.0, "<=", 100.0, 1, out), "120.0 > 100.0  \x88  V = 100.0");
  EXPECT_STREQ(Oli_Format_Check("V", 80.0, "=<", 100.0, 1, out), "80.0 < 100.0");
  EXPECT_STREQ(Oli_Format_Check("V", 100.0, ">", 100.0, 1, out), "100.0 = 100.0  \x88  V = 100.0");
}

// Two values that differ but print alike at their decimals get the digits
// that tell them apart (at most three more); equal ones keep theirs.
TEST_F(OliText, ComparedPairsPrintTheDigitThatTellsThemApart) {
  struct Case {
    double a;
    char sign;
    double b;
    int n, decimals;
  } cases[] = {
      {0.50260, '<', 0.50340, 3, 4},   // 0.503 < 0.503 otherwise
      {0.5, '<', 0.6, 3, 3},           {0.5029, '=', 0.5031, 3, 3},
      {3.996, '<', 4.0, 2, 3},         {1.000001, '<', 1.000002, 2, 5},
      {0.49, '>', 0.48, 2, 2},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Oli_Pair_Decimals(c.a, c.sign, c.b, c.n), c.decimals) << c.a << " " << c.b;
  Oli_Set_Strip_Zeros(0);
  EXPECT_STREQ(Oli_Format_Comparison(0.50260, 0.50340, 3, 0.0, 0, nullptr, "N/mm²"_cp),
               Cp("0.5026 N/mm² < 0.5034 N/mm²").c_str());
  EXPECT_STREQ(Oli_Format_Comparison(0.50260, 0.50340, 3, 0.0, 0, nullptr, nullptr),
               "0.5026 < 0.5034");
  char out[256];
  EXPECT_STREQ(Oli_Format_Check("V", 100.04, "<=", 100.01, 1, out), "100.0 = 100.0");
  EXPECT_STREQ(Oli_Format_Check("V", 100.04, "<=", 99.96, 1, out),
               "100.04 > 99.96  \x88  V = 100.0");
}

TEST_F(OliText, ComparisonLineMarksAFailure) {
  EXPECT_EQ(Oli_Write_Comparison_Line(f, "VEd", 80.0, "<=", 100.0, 1, "VRd", "kN", "!"), 1);
  EXPECT_EQ(Oli_Write_Comparison_Line(f, "VEd", 120.0, "<=", 100.0, 1, "VRd", "kN", "versagt"), 0);
  EXPECT_EQ(Bytes(), Para("7", Cp("VEd 80.0 < 100.0╬r VRd kN")) +
                         Para("7", Cp("VEd ╬b120.0 > 100.0╬r VRd ╬bversagt")) +
                         "@OLI setYPositionCM 1 -0.38\n@OLI setMarginsCM 0x1 17 0\n" +
                         Para("7", Cp("╬b!!")) + "@OLI setMarginsCM 0x1 0 0\n");
  const std::string text = Text();
  EXPECT_NE(text.find("VEd *120.0 > 100.0* VRd *versagt*"), std::string::npos) << text;
  EXPECT_NE(text.find(std::string(106 - 33, ' ') + "*!!*"), std::string::npos) << text;
}

TEST_F(OliText, MarkedLineTakesItsTextAsItStands) {
  Oli_Write_Line_Marked(f, "Ausnutzung 100%s %d", 1);
  Oli_Write_Line_Marked(f, "ohne Zeichen", 0);
  EXPECT_EQ(Bytes(), Para("7", "Ausnutzung 100%s %d") + Para("7", "ohne Zeichen") +
                         "@OLI setYPositionCM 1 -0.38\n@OLI setMarginsCM 0x1 17 0\n" +
                         Para("7", Cp("╬b!!")) + "@OLI setMarginsCM 0x1 0 0\n");
}

TEST_F(OliText, VersionLineFromTheHookOrTheName) {
  Oli_Write_Version_Line(f, "9k-torva");
  Oli_Set_Version_Text_Source([](const char*) -> const char* { return "TORVA 2.1 (3.25)"; });
  Oli_Write_Version_Line(f, "9k-torva");
  Oli_Set_Version_Text_Source([](const char*) -> const char* { return ""; });
  Oli_Write_Version_Line(f, "9k-torva");
  EXPECT_EQ(Bytes(), "@OLI setMarginsCM 0x1 15.20007 0\n" + Para("3", "9K-TORVA Version: ???") +
                         "@OLI setMarginsCM 0x1 0 0\n"
                         "@OLI setMarginsCM 0x1 15.86672 0\n" +
                         Para("3", "TORVA 2.1 (3.25)") + "@OLI setMarginsCM 0x1 0 0\n");
}

TEST_F(OliText, TabbedRows) {
  Oli_Begin_Tab_Row2(0.0, 3.0);  // the first cell without tab
  Oli_Write_Cell(f, "%s", "a");
  Oli_Write_Cell(f, "%d", 1);
  Oli_Write_Cell(f, "%s", "b");
  Oli_Write_Cell(f, "%d", 2);
  Oli_End_Tab_Rows(f);
  Oli_Write_Cell(f, "%s", "after the end: nothing");
  Oli_Begin_Tab_Row3(1.0, 2.0, 3.0);
  Oli_Write_Cell(f, "x");
  Oli_Write_Cell(f, "y");
  Oli_Write_Cell(f, "z");
  Oli_End_Tab_Rows(f);
  EXPECT_EQ(Bytes(),
            Cp("\n#SHOWPARA\n0x40\n7\n0x0 1\n2 3\n-1\n a╬t1\n b╬t2\n#END_OF_TEXT\n0x0\n-1\n"
               "\n#SHOWPARA\n0x40\n7\n0x0 3\n2 1\n2 2\n2 3\n-1\n ╬tx╬ty╬tz\n"
               "#END_OF_TEXT\n0x0\n-1\n"));
  const std::string text = Text();
  EXPECT_NE(text.find("a                  1\nb                  2\n"), std::string::npos) << text;
}

}  // namespace
