#include "oli/table_cells.h"

#include "oli/bar_position.h"
#include "oli_fixture.h"

namespace {

using OliCells = OliTest;

std::string Cell(const char* kind, const void* data, int row, int width, int size, int decimals,
                 int underline = 0) {
  char out[OLI_CELL_SIZE];
  return Oli_Format_Cell(kind, data, row, width, size, decimals, 1.0, underline, out);
}

std::string Marked_Cell(const char* kind, const void* data, int row, int width, int decimals,
                        int bold, const std::uint32_t* id) {
  char out[OLI_CELL_SIZE];
  return Oli_Format_Cell_Marked(kind, data, row, width, width, decimals, 1.0, 0, bold, out, id);
}

TEST_F(OliCells, NumbersFactorAndWrappers) {
  const double v[2] = {12.346, -3.0};
  char out[OLI_CELL_SIZE];
  EXPECT_STREQ(Oli_Format_Cell("kN", v, 0, 8, 8, 2, 1.0, 0, out), "    12.35");
  EXPECT_STREQ(Oli_Format_Cell("kN", v, 0, 8, 8, 1, 100.0, 0, out), "   1234.6");
  EXPECT_STREQ(Oli_Format_Cell("kN", v, 1, 6, 6, 0, 1.0, 1, out), Cp(" ╬u    -3╬r").c_str());
  // Bold only in the marked form, never together with underlining.
  EXPECT_EQ(Cell("kN", v, 1, 6, 6, 0), "     -3");
  EXPECT_EQ(Marked_Cell("kN", v, 1, 6, 0, 1, nullptr), Cp(" ╬b    -3╬r"));
  char marked[OLI_CELL_SIZE];
  Oli_Format_Cell_Marked("kN", v, 1, 6, 6, 0, 1.0, 1, 1, marked, nullptr);
  EXPECT_EQ(std::string(marked), Cp(" ╬u    -3╬r"));
}

TEST_F(OliCells, SpecialValuesEndAtTheFieldsEnd) {
  const double v[6] = {-1e100, 1e100, 2e100, 3e100, -2e100, -3e100};
  const char* texts[6] = {"     -\xEC  ", "      \xEC  ", "    n.e. ",
                          "     auto",    "      ---",    "         "};
  for (int r = 0; r < 6; ++r) EXPECT_EQ(Cell("-", v, r, 8, 8, 2), texts[r]) << r;
  EXPECT_EQ(Marked_Cell("-", v, 2, 8, 2, 1, nullptr), Cp(" ╬b   n.e. ╬r"));
  EXPECT_STREQ(Oli_Special_Text(1e100), " \xEC  ");
  EXPECT_EQ(Oli_Special_Text(1e99), nullptr);
  EXPECT_TRUE(Oli_Is_Skipped_Value(-3e100));
  EXPECT_FALSE(Oli_Is_Skipped_Value(1e100));
}

TEST_F(OliCells, SquareCentimetreColumnShowsADashForZero) {
  const double v[3] = {0.0, 1e-9, 2.5};
  const std::string kind = Cp("cm╬/2╬r");
  EXPECT_EQ(Cell(kind.c_str(), v, 0, 8, 8, 2), "     -   ");
  EXPECT_EQ(Cell(kind.c_str(), v, 1, 8, 8, 2), "     -   ");
  EXPECT_EQ(Cell(kind.c_str(), v, 2, 8, 8, 2), "     2.50");
}

TEST_F(OliCells, RowNumbersCountFromTheFirstNumber) {
  EXPECT_EQ(Cell("ZZ", nullptr, 0, 4, 4, 0), "    1");
  EXPECT_EQ(Cell("ZZ", nullptr, 0, 4, 4, 5), "    5");
  EXPECT_EQ(Cell("ZZ", nullptr, 3, 4, 4, 0, 1), Cp(" ╬u   4╬r"));
}

TEST_F(OliCells, TextsCharactersAndBars) {
  const char texts[2][6] = {"Rand",
                            "\xCE"
                            "bab"};
  EXPECT_EQ(Cell("TXT", texts, 0, 6, 6, 0), "  Rand ");
  // Two bytes of a bold code take no room: two blanks more.
  EXPECT_EQ(Cell("TXT", texts, 1, 6, 6, 0), Cp("  ╬bab ") + "  ");
  // Slots larger than the width (decimals 30): cut back to the width.
  char slots[2][30] = {"Eigengewicht", "Verkehr"};
  EXPECT_EQ(Cell("TXT", slots, 1, 10, 10, 30), "  Verkehr  ");
  EXPECT_EQ(Cell("CHAR", "ab", 1, 3, 3, 0), "  b ");
  EXPECT_EQ(Cell("CHAR", "ab", 0, 4, 4, 0), "   a ");

  Bew_Position bars[3] = {};
  bars[0].bar_count = 4, bars[0].bundle_size = 1, bars[0].diameter_index = 3;
  bars[1].bar_count = 4, bars[1].bundle_size = 2, bars[1].diameter_index = 3;
  bars[2].bar_count = -1;
  EXPECT_EQ(Cell("GEW", bars, 0, 10, 10, 0), "    " + Cp(" ╬b╬u4 ") + "\x8C" + Cp(" 12╬r"));
  EXPECT_EQ(Cell("GEW", bars, 1, 10, 10, 0), Cp(" ╬b╬u4 ") + "\x8C" + Cp(" 12 2er Bnd.╬r"));
  EXPECT_EQ(Cell("GEW", bars, 2, 10, 10, 0), "      ---  ");
  EXPECT_EQ(Cell("GEW", bars, 2, 10, 10, 0, 1), "      ---  ");  // flags are ignored
  bars[0].bar_count = 0;
  EXPECT_EQ(Cell("GEW", bars, 0, 10, 10, 0), std::string(11, ' '));
}

TEST_F(OliCells, FootnoteMarks) {
  const double v[1] = {2.5};
  const std::uint32_t unknown = 5, known = 3;
  // Empty registry: the empty mark alone.
  EXPECT_EQ(Marked_Cell("-", v, 0, 6, 1, 0, &unknown), Cp("    2.5╬/╬r"));
  Oli_Register_Key(3, "1)", "erste Fußnote");
  Oli_Register_Key(4, "xyz", "zweite");
  Oli_Register_Key(3, "2)", "gleiche Nummer: nicht aufgenommen");
  EXPECT_EQ(Oli_Count_Keys(), 2);
  // Registry of keys up to three characters: three leading blanks go, the
  // mark fills up to three columns.
  EXPECT_EQ(Marked_Cell("-", v, 0, 6, 1, 0, &known), Cp(" 2.5╬/1)╬r") + " ");
  EXPECT_EQ(Marked_Cell("-", v, 0, 6, 1, 0, &unknown), Cp(" 2.5╬/╬r") + "   ");
  EXPECT_EQ(Oli_Find_Key(3)->flags, 1);
  // A text cell keeps its blanks.
  const char texts[1][4] = {"ab"};
  EXPECT_EQ(Marked_Cell("TXT", texts, 0, 4, 0, 0, &known), Cp("  ab ╬/1)╬r") + " ");
  // Never a digit is dropped.
  const double wide[1] = {123456.0};
  EXPECT_EQ(Marked_Cell("-", wide, 0, 6, 0, 0, &known), Cp("123456╬/1)╬r") + " ");
  Oli_Clear_Keys();
  EXPECT_EQ(Oli_Find_Key(3), nullptr);
}

}  // namespace
