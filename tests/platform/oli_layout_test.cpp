/*
 * Checks the writer of "@OLI" layout records byte by byte: calls write to a temporary stream, the
 * stream is read back as one string and compared, and in the first test that same string goes
 * through the list reader. The later tests cover the helpers around it: printed width, number
 * formatting, the table display and the quick view. Table colours, the counters and the quick
 * view's stream outlive a single call, so the tests compare counts as differences and hand the
 * stream back at the end.
 */
#include "platform/oli_layout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "platform/cp850.h"
#include "platform/oli_reader.h"
#include "platform/test_temp_dir.h"
#include "test_streams.h"

namespace {

TEST(OliLayout, EveryCallWritesOneRecordThatTheReaderTakesBack) {
  FILE* f = std::tmpfile();
  ASSERT_NE(f, nullptr);
  // Flags are recorded in hexadecimal whatever form the caller used, so 896 appears as 0x380.
  // Layout numbers are recorded in decimal, so 0x1012 below appears as 4114.
  EXPECT_EQ(OLI_setFlags(f, 896), 0);
  OLI_setFlags(f, 0x280);
  OLI_setLayout(f, 4115);
  OLI_setLayout(f, 0x1012);
  OLI_reserveSpaceCM(f, 3.0f);
  OLI_setYPositionCM(f, 1, -0.6011333f);
  OLI_setYPositionCM(f, 4, 0.0f);
  OLI_setMarginsCM(f, 1, 1.14f, 0.0f);
  OLI_setMarginsCM(f, 0x10001, 9.5f, 0.0f);
  OLI_setMarginsChar(f, 0x80001, 1.5f, 7, 0.0f, 7);
  OLI_pushMargins(f);
  OLI_popMargins(f);
  OLI_resetMaxMargin(f);
  OLI_storeYPosition(f, 3);
  OLI_restoreYPosition(f, 3);
  // A null text leaves the text argument out of the record, while the empty text of the third
  // bookmark is written as the bare pair of quotes \xAE\xAF. The two must stay distinct, because
  // the reader tells them apart by has_text.
  OLI_setBookmark(f, 17, nullptr);
  // The _cp literal yields code page 850 bytes, in which the sign ╬ is the code byte 0xCE seen in
  // the expected text.
  OLI_setBookmark(f, 16, "╬@1.╬tEinleitung"_cp);
  OLI_setBookmark(f, 15, "");
  const std::string expected = std::string() +
                               "@OLI setFlags 0x380\n"
                               "@OLI setFlags 0x280\n"
                               "@OLI setLayout 4115\n"
                               "@OLI setLayout 4114\n"
                               "@OLI reserveSpaceCM 3\n"
                               "@OLI setYPositionCM 1 -0.6011333\n"
                               "@OLI setYPositionCM 4 0\n"
                               "@OLI setMarginsCM 0x1 1.14 0\n"
                               "@OLI setMarginsCM 0x10001 9.5 0\n"
                               "@OLI setMarginsChar 0x80001 1.5 7 0 7\n"
                               "@OLI pushMargins\n"
                               "@OLI popMargins\n"
                               "@OLI resetMaxMargin\n"
                               "@OLI storeYPosition 3\n"
                               "@OLI restoreYPosition 3\n"
                               "@OLI setBookmark 17\n"
                               "@OLI setBookmark 16 \xAE\xCE@1.\xCEtEinleitung\xAF\n"
                               "@OLI setBookmark 15 \xAE\xAF\n";
  EXPECT_EQ(Test_Stream_All(f), expected);
  std::fclose(f);

  Oli_View_Document doc;
  ASSERT_TRUE(Oli_View_Read(expected, &doc));
  // One block for each of the 18 calls above, in call order, so the indices below count calls from
  // zero.
  ASSERT_EQ(doc.blocks.size(), 18u);
  for (const auto& b : doc.blocks) EXPECT_EQ(b.kind, Oli_View_Kind::Layout);
  EXPECT_EQ(doc.blocks[5].layout.call, "setYPositionCM");
  // The record holds seven significant digits, which do not bring back every float bit for bit.
  // The value is therefore narrowed to float again and compared within a few units in the last
  // place.
  EXPECT_FLOAT_EQ(static_cast<float>(doc.blocks[5].layout.numbers[1]), -0.6011333f);
  EXPECT_EQ(doc.blocks[8].layout.numbers[0], 0x10001);
  EXPECT_FALSE(doc.blocks[15].layout.has_text);
  EXPECT_EQ(doc.blocks[16].layout.text, "╬@1.╬tEinleitung"_cp);
  EXPECT_TRUE(doc.blocks[17].layout.has_text);
  EXPECT_EQ(doc.blocks[17].layout.text, "");
}

TEST(OliLayout, NullStreamWritesNothing) {
  EXPECT_EQ(OLI_setFlags(nullptr, 896), -1);
  EXPECT_EQ(OLI_setYPositionCM(nullptr, 1, 0.1f), -1);
  EXPECT_EQ(OLI_setBookmark(nullptr, 16, "x"), -1);
}

TEST(OliLayout, BookmarkTextStaysOnOneLine) {
  FILE* f = std::tmpfile();
  // A record ends at its line feed, so a line break inside the text would split it in two. It is
  // written as a space instead.
  OLI_setBookmark(f, 0, "zwei\nZeilen");
  EXPECT_EQ(Test_Stream_All(f), "@OLI setBookmark 0 \xAEzwei Zeilen\xAF\n");
  std::fclose(f);
}

// A record longer than the writer's line buffer is written whole; a device
// that takes nothing makes every call answer -1.
TEST(OliLayout, LongRecordsWholeAndFailedWritesReported) {
  FILE* f = std::tmpfile();
  const std::string title(600, 'B');
  EXPECT_EQ(OLI_setBookmark(f, 16, title.c_str()), 0);
  EXPECT_EQ(OLI_setMarginsCM(f, 1, 1.14f, 0.0f), 0);
  EXPECT_EQ(Test_Stream_All(f), "@OLI setBookmark 16 \xAE" + title +
                                    "\xAF\n@OLI setMarginsCM 0x1 1.14 0\n");
  std::fclose(f);
  FILE* full = std::fopen("/dev/full", "w");
  if (!full) GTEST_SKIP() << "no /dev/full";
  // Without a buffer the device refuses the bytes during the call itself. With one, the short
  // record would merely be stored, and the failure would surface only at a flush or at fclose, too
  // late for the return value.
  std::setvbuf(full, nullptr, _IONBF, 0);
  EXPECT_EQ(OLI_setMarginsCM(full, 1, 1.14f, 0.0f), -1);
  EXPECT_EQ(OLI_setBookmark(full, 16, title.c_str()), -1);
  std::fclose(full);
}

// The number records are put together without printf: each record equals
// printf's, the first time and again, for values next to ties and limits,
// signed zeros, extremes, nan and inf, and a run of neighbouring floats.
TEST(OliLayout, NumberRecordsEqualPrintfFirstAndAgain) {
  // %.7g changes form with the size of the value: 9999999 stays as it is, 12345678 becomes
  // 1.234568e+07, and 1e-5 becomes 1e-05 while 1e-4 is still 0.0001.
  std::vector<float> values = {0.0f, -0.0f, 1.0f, -1.0f, 0.114f, -0.6011333f, 1.14f, 0.38f,
                               3.0f, 1234567.0f, 12345678.0f, 9999999.0f, 99999995.0f, 1e-4f,
                               9.9999997e-5f, 1e-5f, 123456.75f, 0.5f, 2.5e-8f,
                               std::numeric_limits<float>::max(), std::numeric_limits<float>::min(),
                               std::numeric_limits<float>::denorm_min(),
                               std::numeric_limits<float>::lowest(),
                               std::numeric_limits<float>::infinity(),
                               -std::numeric_limits<float>::infinity(),
                               std::numeric_limits<float>::quiet_NaN()};
  for (float v = -3.0f; v < 3.0f; v += 0.0137f) values.push_back(v);
  // The float just below each step, where rounding to seven digits is most easily off by one.
  for (float v = 1.0f; v < 1e30f; v *= 7.3f) values.push_back(std::nextafter(v, 0.0f));
  // 0x3F800000 is the bit pattern of 1.0f, and counting it up gives the next 300 floats. They lie
  // about 1.2e-7 apart, finer than the seventh digit, so several neighbours in a row must print
  // alike.
  for (std::uint32_t bits = 0x3F800000u; bits < 0x3F800000u + 300u; ++bits) {
    float v;
    std::memcpy(&v, &bits, sizeof v);
    values.push_back(v);
  }
  std::string expected;
  FILE* f = std::tmpfile();
  ASSERT_NE(f, nullptr);
  char line[256];
  for (int round = 0; round < 2; ++round) {
    for (std::size_t i = 0; i < values.size(); ++i) {
      const float v = values[i];
      // Taken from the far end of the list, so that one record usually holds two different values
      // and a mix-up of the two shows.
      const float w = values[values.size() - 1 - i];
      // Starts at -7 to cover negative integers too. In the hexadecimal field they appear as
      // unsigned 32-bit numbers: -7 * 4099 = -28693 is written 0xffff8feb.
      const int mode = static_cast<int>(i) - 7;
      OLI_setYPositionCM(f, mode, v);
      std::snprintf(line, sizeof line, "@OLI setYPositionCM %d %.7g\n", mode, static_cast<double>(v));
      expected += line;
      OLI_setMarginsChar(f, mode * 4099, v, INT32_MIN + static_cast<int>(i), w, INT32_MAX);
      std::snprintf(line, sizeof line, "@OLI setMarginsChar 0x%x %.7g %d %.7g %d\n",
                    static_cast<unsigned>(mode * 4099), static_cast<double>(v),
                    INT32_MIN + static_cast<int>(i), static_cast<double>(w), INT32_MAX);
      expected += line;
    }
  }
  EXPECT_EQ(Test_Stream_All(f), expected);
  std::fclose(f);
}

TEST(OliLayout, PrintedWidthLeavesOutCodePairs) {
  EXPECT_EQ(MT_String_Length(nullptr), 0);
  EXPECT_EQ(MT_String_Length(""), 0);
  EXPECT_EQ(MT_String_Length("abc"), 3);
  EXPECT_EQ(MT_String_Length("╬bV╬\\Ed╬r = 12 kN"_cp), 11);
  EXPECT_EQ(MT_String_Length("m╬/2╬r"_cp), 2);
  EXPECT_EQ(MT_String_Length("\xBB\xCE"), 1);  // a code byte at the end takes nothing
}

TEST(OliLayout, FormatNumberRightAlignsFixedDecimals) {
  struct Case {
    double value;
    // Width is a minimum, filled with blanks on the left. With the compact flag it adds no blanks,
    // and decimals becomes the least number of places and max_decimals the greatest: 1.5 gives
    // "1.50", 0.0125 keeps its four places, and 1.234567 is rounded to five.
    int flags, width, max_decimals, decimals;
    const char* text;
  } cases[] = {
      {12.5, 0, 8, 0, 2, "   12.50"},        {3.0, 0, 4, 0, 0, "   3"},
      {-0.001, 0, 6, 0, 2, "  0.00"},         // no minus sign for a zero
      {123456.789, 0, 4, 0, 2, "123456.79"},  // too wide: every digit kept
      {1.35, FORMAT_NUMBER_COMPACT, 20, 5, 2, "1.35"},          // combination factors: compact
      {1.5, FORMAT_NUMBER_COMPACT, 20, 5, 2, "1.50"},          {0.7, FORMAT_NUMBER_COMPACT, 20, 5, 2, "0.70"},
      {1.234567, FORMAT_NUMBER_COMPACT, 20, 5, 2, "1.23457"},  {2.0, FORMAT_NUMBER_COMPACT, 20, 5, 0, "2"},
      // Rounding of the exact binary value: ties to even, 2.675 lies below its tie.
      {0.125, 0, 0, 0, 2, "0.12"},            {0.375, 0, 0, 0, 2, "0.38"},
      {2.675, 0, 0, 0, 2, "2.67"},            {1e-7, 0, 0, 0, 7, "0.0000001"},
      {-0.0, 0, 4, 0, 1, " 0.0"},             {-2.5, 0, 0, 0, 0, "-2"},
      {999999999999999.9, 0, 0, 0, 2, "999999999999999.88"},
      {1e15, 0, 0, 0, 2, "1.00e+15"},         {0.0125, FORMAT_NUMBER_COMPACT, 20, 5, 2, "0.0125"},
      {std::nan(""), 0, 5, 0, 2, "  nan"},    {-HUGE_VAL, 0, 0, 0, 2, "-inf"},
  };
  for (const Case& c : cases) {
    char out[128];
    EXPECT_STREQ(formatNumber(c.value, c.flags, c.width, c.max_decimals, c.decimals, out), c.text)
        << c.value;
  }
}

TEST(OliLayout, TableDisplayReadsAListBack) {
  FILE* f = Test_Stream_Of("#SHOWTABLE\n0 0 0\n0 0 -1 -1\n Zeile \xBB\n#END_OF_TEXT\n");
  OLI_Table* table = readOLITableFromFILE(f);
  // The table is used after its stream is closed, so it must hold all it needs by itself. The
  // caller owns it and releases it with deleteOLITable.
  std::fclose(f);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(OLITablePropSheet("Titel", 0, table, nullptr), 0);
  deleteOLITable(table);
  FILE* empty = std::tmpfile();
  EXPECT_EQ(readOLITableFromFILE(empty), nullptr);
  std::fclose(empty);

  OLI_Table_Colours c{1, 2, 3, 4, 5};
  EXPECT_EQ(setOLITableColours(&c), 1);
  // Starts zeroed, so the 5 found in grid can only come from the colours set before.
  OLI_Table_Colours back{};
  EXPECT_EQ(getOLITableColours(&back), 1);
  EXPECT_EQ(back.grid, 5);
  const int before = Oli_Layout_Count_Images_Drawn();
  Draw_TreeViewImage(3, 10, 20, 0);
  EXPECT_EQ(Oli_Layout_Count_Images_Drawn(), before + 1);
}

// A view renders the list as text; a print adds nothing to that stream
// (it writes the PDF only) and refuses a list that is not there.
TEST(OliLayout, QuickViewPrintsTheListAsText) {
  Test_Temp_Dir dir;
  dir.Write("POS_01.OLI", "\n#SHOWPARA\n0x0\n7\n-1\n Zeile mit \xBB\n#END_OF_TEXT\n0x0\n-1\n");
  FILE* out = std::tmpfile();
  Oli_Set_Quick_View_Stream(out);
  const int before = Oli_Count_Quick_Views();
  EXPECT_EQ(Quick_OLI_View("POS", (dir / "POS_01.OLI").c_str()), 0);
  EXPECT_EQ(Quick_OLI_Print("POS", (dir / "POS_01.OLI").c_str()), 0);
  EXPECT_EQ(Quick_OLI_View("POS", (dir / "fehlt.OLI").c_str()), 1);
  EXPECT_EQ(Quick_OLI_Print("POS", (dir / "fehlt.OLI").c_str()), 1);
  // Refused calls count as well: two views and two prints make four, though one of each names a
  // list that does not exist.
  EXPECT_EQ(Oli_Count_Quick_Views(), before + 4);
  const std::string text = Test_Stream_All(out);
  std::fclose(out);
  // The stream has just been closed, so it must not stay set for a later view in the same process.
  Oli_Set_Quick_View_Stream(nullptr);
  // The heading ends with the list's name and "==", and the body follows on the next line. Byte
  // 0xBB of the list comes out as a UTF-8 β.
  EXPECT_NE(text.find("POS_01.OLI ==\nZeile mit β\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("Druck"), std::string::npos) << text;
}

}  // namespace
