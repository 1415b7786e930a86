/*
 * Compares single table cells byte for byte with the text they must have. Cell and Marked_Cell
 * call the general formatter, whose results the first tests hold against literals. The later tests
 * take the in-place writers, which return the end of their output or null where they leave a cell
 * to the formatter, and compare them with Number_Oracle or the formatter itself. Footnote keys sit
 * in a registry that no call gets as an argument, so earlier registrations decide how later marked
 * cells look.
 */
#include "oli/table_cells.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "oli/bar_position.h"
#include "oli_fixture.h"

namespace {

using OliCells = OliTest;

// Width and size are passed apart: for a TXT cell, size is the length of one row's slot, and a
// larger decimals takes its place.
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
  // A cell is one blank plus the field, nine characters for width 8; the codes of a wrapper stand
  // between the two and take no width.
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
  // These six exact values stand for texts, not amounts, so the two decimals asked for have no
  // effect.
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
  // 1e-9 is within 1e-8 of zero and counts as zero. The dash takes index 8 / 2 = 4 of the field,
  // one further in the cell because of the leading blank.
  EXPECT_EQ(Cell(kind.c_str(), v, 1, 8, 8, 2), "     -   ");
  EXPECT_EQ(Cell(kind.c_str(), v, 2, 8, 8, 2), "     2.50");
}

TEST_F(OliCells, RowNumbersCountFromTheFirstNumber) {
  EXPECT_EQ(Cell("ZZ", nullptr, 0, 4, 4, 0), "    1");
  // For ZZ, decimals carries the number of the first row; zero starts at 1, so row 3 below gives
  // 4.
  EXPECT_EQ(Cell("ZZ", nullptr, 0, 4, 4, 5), "    5");
  EXPECT_EQ(Cell("ZZ", nullptr, 3, 4, 4, 0, 1), Cp(" ╬u   4╬r"));
}

TEST_F(OliCells, TextsCharactersAndBars) {
  // The second literal is split after the code byte because b and a are hex digits and would be
  // read into the escape.
  const char texts[2][6] = {"Rand",
                            "\xCE"
                            "bab"};
  EXPECT_EQ(Cell("TXT", texts, 0, 6, 6, 0), "  Rand ");
  // Two bytes of a bold code take no room: two blanks more.
  EXPECT_EQ(Cell("TXT", texts, 1, 6, 6, 0), Cp("  ╬bab ") + "  ");
  // Slots larger than the width (decimals 30): cut back to the width.
  char slots[2][30] = {"Eigengewicht", "Verkehr"};
  EXPECT_EQ(Cell("TXT", slots, 1, 10, 10, 30), "  Verkehr  ");
  // CHAR reads one byte per row. Of the three spare columns in width 4, two go before the letter,
  // while Verkehr above has one before and two after it.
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
  // No cell below uses this key, yet its three characters set the room for the marks: "1)" gets
  // one blank behind it and the empty mark three.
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
  // Six digits fill the field, so just the blank in front of it can go, and the cell grows from
  // seven to nine columns.
  EXPECT_EQ(Marked_Cell("-", wide, 0, 6, 0, 0, &known), Cp("123456╬/1)╬r") + " ");
  Oli_Clear_Keys();
  EXPECT_EQ(Oli_Find_Key(3), nullptr);
}

}  // namespace

namespace {

// A number cell as the C library's "%*.*f" gives it: a minus sign dropped
// where the value rounds to zero, blanks for a zero in cm², the wrapper.
std::string Number_Oracle(double raw, double factor, int width, int decimals, bool dash_zero,
                          int underline, int bold) {
  // Padding is added to the string afterwards, so a width of 900 does not touch this buffer. It
  // holds the digits alone, about 120 characters for 3e100 times 100 with 16 decimals.
  char text[512];
  std::snprintf(text, sizeof text, "%.*f", decimals, raw * factor);
  std::string s = text;
  // -0.005 with one decimal prints as -0.0: nothing but zeros and the point follows the sign, so
  // it goes. This precedes the padding, which then gives its column to a blank.
  if (s[0] == '-' && s.find_first_not_of("0.", 1) == std::string::npos) s.erase(0, 1);
  if (static_cast<int>(s.size()) < width) s.insert(0, width - s.size(), ' ');
  // The bounds apply to the raw value, before the factor. The length is kept: 0.00 in width 0
  // becomes four characters with the dash at index 2.
  if (dash_zero && raw > -1e-8 && raw < 1e-8) {
    s.assign(s.size(), ' ');
    s[s.size() / 2] = '-';
  }
  if (underline) return Cp(" ╬u") + s + Cp("╬r");
  if (bold) return Cp(" ╬b") + s + Cp("╬r");
  return " " + s;
}

TEST_F(OliCells, InPlaceNumberCellsAreTheCLibrarysDigitsOrLeftToTheFormatter) {
  std::vector<double> values = {0.0,    -0.0,   1e-9,    -1e-9,   0.004999, -0.005, 0.005,
                                0.125,  -0.125, 0.375,   2.5,     -2.5,     1.005,  2.675,
                                999.995, 1000.0, -150.0, 12345.678, 1e14,   9.99999e14,
                                1e15,   -1e15,  1e99,    1e100,   -2e100,   3e100,  NAN,
                                4503599627370495.0, 0.1,  0.7,     1.0 / 3.0};
  for (int k = 0; k < 2000; ++k) values.push_back((k - 1000) * 0.0125);  // ties at 2 and 3 decimals
  // Fixed before the loop, which appends to the same vector; the new neighbours get no neighbours
  // of their own.
  const std::size_t base = values.size();
  for (std::size_t i = 0; i < base; ++i) {
    values.push_back(std::nextafter(values[i], HUGE_VAL));
    values.push_back(std::nextafter(values[i], -HUGE_VAL));
  }
  int in_place = 0, left = 0;
  for (double raw : values)
    for (double factor : {1.0, 0.001, 100.0})
      for (int decimals : {0, 1, 2, 3, 4, 15, 16})
        for (int width : {0, 3, 8, 900}) {
          // Each pass raises one of the two counters, so their sum numbers the cells and the flags
          // repeat in cycles of 3, 5 and 7, the same in every run. Cell 0 has all three set.
          const int underline = (in_place + left) % 3 == 0, bold = (in_place + left) % 5 == 0;
          const bool dash = (in_place + left) % 7 == 0;
          char out[OLI_CELL_SIZE + 64];
          char* end = Oli_Put_Number_Cell(raw, factor, width, decimals, dash, underline, bold, out);
          if (!end) {
            ++left;
            continue;
          }
          ++in_place;
          ASSERT_EQ(std::string(out, end),
                    Number_Oracle(raw, factor, width, decimals, dash, underline, bold))
              << raw << " * " << factor << " width " << width << " decimals " << decimals;
        }
  // The marks, nan, the exponent form and digits beyond 2^52 go the general way.
  EXPECT_GT(in_place, 2 * left);
  char out[OLI_CELL_SIZE];
  for (double raw : {1e100, -3e100, double(NAN), 1e15, 4503599627370497.0})
    EXPECT_EQ(Oli_Put_Number_Cell(raw, 1.0, 8, 2, false, 0, 0, out), nullptr) << raw;
  // An exact tie goes to the even digit, as in the C library.
  char* end = Oli_Put_Number_Cell(0.125, 1.0, 8, 2, false, 0, 0, out);
  ASSERT_NE(end, nullptr);
  EXPECT_EQ(std::string(out, end), "     0.12");
}

TEST_F(OliCells, InPlaceRowNumbersAndTextsMatchTheFormatter) {
  char fast[OLI_CELL_SIZE + 64], general[OLI_CELL_SIZE];
  for (int row : {0, 8, 9, 99, 998, 123456})
    for (int width : {0, 1, 3, 4, 12})
      for (int first : {0, 1, 5})
        for (int mark = 0; mark < 3; ++mark) {
          char* end = Oli_Put_Row_Number_Cell(row, width, first, mark == 1, mark == 2, fast);
          ASSERT_NE(end, nullptr);
          Oli_Format_Cell_Marked("ZZ", nullptr, row, width, width, first, 1.0, mark == 1,
                                 mark == 2, general, nullptr);
          EXPECT_EQ(std::string(fast, end), general) << row << " " << width << " " << first;
        }
  // Slots of 6 bytes: empty, short, full without a zero byte, one with a code.
  const char slots[] = "\0\0\0\0\0\0LK1\0\0\0Bodenp\xCE" "bA\xCEr\0";
  for (int row = 0; row < 4; ++row)
    for (int width : {0, 1, 2, 4, 6, 9})
      for (int decimals : {0, 6, 8}) {
        char* end = Oli_Put_Text_Cell(slots, row, width, 6, decimals, fast);
        Oli_Format_Cell_Marked("TXT", slots, row, width, 6, decimals, 1.0, 0, 0, general,
                               nullptr);
        // A code in the shown text or a longer slot goes the general way.
        const bool general_way = (row == 3 && width >= 2) || decimals > 6;
        EXPECT_EQ(end == nullptr, general_way) << row << " " << width << " " << decimals;
        if (end) {
          EXPECT_EQ(std::string(fast, end), general) << row << " " << width << " " << decimals;
        }
      }
  // A slot longer than a cell's room: "?????" from the general way.
  const std::vector<char> long_slot(1200, 'x');
  EXPECT_EQ(Oli_Put_Text_Cell(long_slot.data(), 0, 8, 1200, 0, fast), nullptr);
  Oli_Format_Cell_Marked("TXT", long_slot.data(), 0, 8, 1200, 0, 1.0, 0, 0, general, nullptr);
  EXPECT_EQ(std::string(general), "?????");
}

}  // namespace
