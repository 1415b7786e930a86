#include "oli/table_writer.h"

#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "oli/bar_position.h"
#include "oli/table_cells.h"
#include "oli_fixture.h"

namespace {

class OliTable : public OliTest {
 protected:
  void TearDown() override {
    Oli_Free_Columns(&cols);
    OliTest::TearDown();
  }
  Oli_Table_Column* cols = nullptr;
};

void Set(Oli_Table_Column* c, const char* header, const char* kind, int width, int decimals,
         const void* data) {
  std::strcpy(c->header, header);
  std::strcpy(c->kind, kind);
  c->width = width;
  c->decimals = decimals;
  c->data = data;
}

std::string B(int n) {
  return std::string(n, ' ');
}

// "╬" written as UTF-8 becomes the code byte 0xCE; other bytes stay.
std::string Codes(const std::string& s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s.compare(i, 3, "╬") == 0) {
      out += '\xCE';
      i += 2;
    } else {
      out += s[i];
    }
  }
  return out;
}

// The body lines of the first table block of the list.
std::vector<std::string> Table_Rows(const std::string& bytes) {
  Oli_View_Document doc;
  Oli_View_Read(bytes, &doc);
  for (const auto& b : doc.blocks)
    if (b.kind == Oli_View_Kind::Table && b.has_body) return b.lines;
  return {};
}

// First number of each row (the row-number column).
std::vector<int> Row_Numbers(const std::string& bytes) {
  std::vector<int> numbers;
  for (const auto& line : Table_Rows(bytes))
    if (std::atoi(line.c_str()) > 0) numbers.push_back(std::atoi(line.c_str()));
  return numbers;
}

// The texts between a code and the next ╬r, blanks trimmed.
std::vector<std::string> Marked(const std::string& bytes, char code) {
  std::vector<std::string> out;
  const std::string open = std::string("\xCE") + code;
  for (std::size_t at = bytes.find(open); at != std::string::npos; at = bytes.find(open, at + 1)) {
    std::size_t end = bytes.find("\xCEr", at);
    std::string t = bytes.substr(at + 2, end - at - 2);
    while (!t.empty() && (t[0] == ' ' || static_cast<unsigned char>(t[0]) == 0xCE))
      t.erase(0, t[0] == ' ' ? 1 : 2);
    while (!t.empty() && t.back() == ' ') t.pop_back();
    out.push_back(t);
  }
  return out;
}

TEST_F(OliTable, AllColumnKindsSpecialValuesSumMaskFootnotesAndOption1) {
  const double v[5] = {12.5, 3.0, -2e100, 7.25, 100.0};
  const std::uint32_t ids[5] = {7, 0, 7, 7, 99};
  const double eta[5] = {1e100, 2e100, -3e100, 0.5, 0.125};
  const char names[5][8] = {"Ecke", "Rand", "Mitte", "Innen", "Wand"};
  Bew_Position bars[5] = {};
  bars[0].bar_count = 4, bars[0].bundle_size = 1, bars[0].diameter_index = 3;
  bars[2].bar_count = -1;
  bars[3].bar_count = 2, bars[3].bundle_size = 2, bars[3].diameter_index = 9;
  bars[4].bar_count = 3, bars[4].bundle_size = 1, bars[4].diameter_index = 0;
  Oli_Alloc_Columns(6, &cols);
  Set(&cols[1], "V", "kN", 8, 2, v);
  cols[1].sum = 1;
  cols[1].footnote_ids = ids;
  Set(&cols[2], "\xC1", "-", 6, 3, eta);
  Set(&cols[3], "-Name", "TXT", 8, 0, names);
  Set(&cols[4], "K", "CHAR", 3, 0, "xyzuv");
  Set(&cols[5], "Bew.", "GEW", 16, 0, bars);
  Oli_Register_Key(7, "a", "Grenzwert überschritten"_cp);
  const std::int32_t mask[5] = {1, 1, 1, 0, 1};
  const char* notes[1] = {"Hinweis"};
  OliTabelle(f, 6, 5, cols, mask, nullptr, 0, 0x1, nullptr, nullptr, 1, notes);

  // Widths 4, 8 + 1 for the key, 6, 8, 3, 16; boundaries after each column
  // but the last. Each cell below is one column of one line.
  const std::string expected = Codes(
      "@OLI setYPositionCM 1 0.1\n"
      "#SHOWTABLE\n 0 0 0\n 1 0 -1 -1 5\n"
      " 5.000000 15.000000 22.000000 31.000000 35.000000\n"
      " " +
      std::string(" ╬rNr  ") + "       ╬rV  " + "   ╬r\xC1   " + " ╬rName    " + " ╬rK  " +
      "      ╬rBew.       " + "\n" +
      // Row 0; the key "a" replaces the first blank of the widened number cell.
      "    1" + "    12.50╬/a╬r" + "    \xEC  " + "  Ecke   " + "  x " + B(10) +
      " ╬b╬u4 \x8C 12╬r" + "\n" +
      // Row 1: an unregistered identifier gives an empty mark.
      "    2" + "     3.00╬/╬r " + "  n.e. " + "  Rand   " + "  y " + B(17) + "\n" + "    3" +
      "      ---╬/a╬r" + B(7) + "  Mitte  " + "  z " + B(12) + "---  " + "\n" +
      // Row 3 is masked; the row numbers keep counting the data rows.
      "    5" + "   100.00╬/╬r " + "  0.125" + "  Wand   " + "  v " + B(11) + " ╬b╬u3 \x8C 6╬r" +
      "\n" +
      // Sum row: 12.5 + 3 + 7.25 + 100 over all rows, -2e100 skipped.
      "    \xB2" + "    122.75" + B(7) + B(9) + B(4) + B(17) +
      " ╬{╬L 0 -1 -1 0.000000 0.000000 }\n"
      "#END_OF_TEXT\n"
      "@OLI setYPositionCM 1 -0.4\n"
      "@OLI reserveSpaceCM 0.286\n@OLI setYPositionCM 1 -0.114\n"
      "\n#SHOWPARA\n0x0\n3\n-1\n ╬/a╬r Grenzwert \x81"
      "berschritten\n#END_OF_TEXT\n0x0\n-1\n"
      "@OLI setYPositionCM 1 0.228\n@OLI setMarginsCM 0x1 0 0\n"
      "@OLI reserveSpaceCM 0.286\n@OLI setYPositionCM 1 -0.19\n"
      "\n#SHOWPARA\n0x0\n3\n-1\n Hinweis\n#END_OF_TEXT\n0x0\n-1\n"
      "@OLI setYPositionCM 1 0.19\n");
  EXPECT_EQ(Bytes(), expected);
  EXPECT_EQ(Oli_Find_Key(7)->flags, 2);

  // The decimal points of the number column line up in the text rendering.
  const std::string text = Text();
  std::vector<int> points;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    for (const char* number : {"12.50", "3.00", "100.00"}) {
      std::size_t at = line.find(number);
      if (at != std::string::npos)
        points.push_back(static_cast<int>(at + std::strchr(number, '.') - number));
    }
  }
  ASSERT_EQ(points.size(), 3u) << text;
  EXPECT_EQ(points[0], points[1]);
  EXPECT_EQ(points[0], points[2]);
  EXPECT_NE(text.find("Ø 12"), std::string::npos);
  EXPECT_NE(text.find("∞"), std::string::npos);
}

TEST(OliTableDeath, TooManyColumnsStopWithTheWritersMessage) {
  Reset_Oli_Writer();
  Oli_Table_Column* cols = nullptr;
  Oli_Alloc_Columns(2, &cols);
  Oli_Table_Column three[3];
  for (auto& c : three) Oli_Preset_Column(&c);
  FILE* f = std::tmpfile();
  EXPECT_EXIT(OliTabelle(f, 3, 1, three, nullptr, nullptr, 0, 0, nullptr, nullptr, 0, nullptr),
              testing::ExitedWithCode(0), "zu wenig Spalten allociert! -> Programmabbruch");
  std::fclose(f);
  Oli_Free_Columns(&cols);
}

TEST_F(OliTable, NothingForAMissingStreamOrNoRows) {
  Oli_Alloc_Columns(1, &cols);
  OliTabelle(nullptr, 1, 3, cols, nullptr, nullptr, 0, 0x40, nullptr, nullptr, 0, nullptr);
  OliTabelle(f, 1, 0, cols, nullptr, nullptr, 0, 0x40, nullptr, nullptr, 0, nullptr);
  OliTabelle(f, 0, 3, cols, nullptr, nullptr, 0, 0, nullptr, nullptr, 0, nullptr);
  EXPECT_EQ(Bytes(), "@OLI setFlags 0x380\n");
}

TEST_F(OliTable, HeadersUpperHeaderGroupsAndUnits) {
  const double a[1] = {1.5}, b[1] = {2.25};
  Oli_Alloc_Columns(3, &cols);
  Set(&cols[1], "+Rechts", "m", 8, 2, a);
  Set(&cols[2], "-Links", "m", 8, 2, b);
  std::strcpy(cols[1].upper_header, "Gruppe");
  std::strcpy(cols[2].upper_header, "=");
  const std::int32_t groups[3] = {1, 0, 1};
  const char* texts[2] = {"Titel", "Fuss"};
  OliTabelle(f, 3, 1, cols, nullptr, nullptr, 0, 0, groups, texts, 0, nullptr);
  // "Gruppe" centred over both its columns, after the 4 + 1 characters of
  // "Nr": span 8 + 1 + 8, pad 6 (5.5 rounded away from zero); "+": 8 - 5
  // blanks; "-": one blank; units shifted to end two decimals before the
  // cell's edge.
  EXPECT_EQ(Bytes(), Cp("@OLI setYPositionCM 1 0.1\n"
                        "#SHOWTABLE\n 1 0 1\n Titel\n Fuss\n"
                        " 2 1 -1 -1 2\n 5.000000 14.000000\n"
                        "            ╬rGruppe      \n"
                        "  ╬rNr     ╬rRechts ╬rLinks   \n"
                        "            ╬rm        ╬rm  \n"
                        "    1     1.50     2.25\n"
                        "#END_OF_TEXT\n@OLI setYPositionCM 1 -0.4\n"));
}

TEST_F(OliTable, UnitWidthNarrowedFromTheSixthSubscriptCharacter) {
  const double v[1] = {1.0};
  Oli_Alloc_Columns(2, &cols);
  for (const char* unit : {"╬\\abcde╬r", "╬\\abcdef╬r"}) {
    Set(&cols[0], "", cp850::From_Utf8(unit).c_str(), 1, 0, v);
    OliTabelle(f, 2, 1, cols, nullptr, nullptr, 0, 0x4, nullptr, nullptr, 0, nullptr);
  }
  const std::string bytes = Bytes();
  const std::string line = " 1 1 -1 -1 1\n 7.000000\n";  // width 6 both times
  ASSERT_NE(bytes.find(line), std::string::npos);
  EXPECT_NE(bytes.find(line, bytes.find(line) + 1), std::string::npos);
}

// The header lines grow with the table: many wide columns do not overflow.
TEST_F(OliTable, ManyWideColumns) {
  const int n = 20;
  std::vector<double> v(n, 1.0);
  Oli_Alloc_Columns(n, &cols);
  const std::string wide(70, 'H');
  for (int k = 0; k < n; ++k) {
    Set(&cols[k], wide.c_str(), "kN", 71, 1, &v[k]);
    std::strcpy(cols[k].upper_header, k % 2 ? "=" : std::string(90, 'U').c_str());
  }
  OliTabelle(f, n, 1, cols, nullptr, nullptr, 0, 0, nullptr, nullptr, 0, nullptr);
  Oli_View_Document doc;
  ASSERT_TRUE(Oli_View_Read(Bytes(), &doc));
  const Oli_View_Block& t = doc.blocks[1];
  ASSERT_EQ(t.head_lines.size(), 3u);
  // Upper line: 10 spans of 72 + 72; header and unit line: 20 columns of 72.
  for (const auto& head : t.head_lines) EXPECT_EQ(MT_String_Length(head.c_str()), 1 + n * 72);
  EXPECT_EQ(t.boundaries.size(), static_cast<std::size_t>(n - 1));
  EXPECT_EQ(t.boundaries[2], 216.0);
  EXPECT_EQ(t.boundaries.back(), 256.0);  // positions stop at 256
}

TEST_F(OliTable, CharacteristicRows) {
  const double v[7] = {1, 3, 2, 2, 5, -1, 0};
  Oli_Alloc_Columns(2, &cols);
  Set(&cols[1], "v", "-", 6, 2, v);
  OliTabelle(f, 2, 7, cols, nullptr, nullptr, 0, 0x10, nullptr, nullptr, 0, nullptr);
  // First, last, turning points 1, 4, 5, sign change 4-5, largest 4, smallest 5.
  EXPECT_EQ(Row_Numbers(Bytes()), (std::vector<int>{1, 2, 5, 6, 7}));
}

TEST_F(OliTable, ExtremeRowsOnlyAndOneRow) {
  const double v[4] = {2, 5, 1, 3};
  Oli_Alloc_Columns(2, &cols);
  Set(&cols[1], "v", "-", 6, 2, v);
  OliTabelle(f, 2, 4, cols, nullptr, nullptr, 0, 0x100, nullptr, nullptr, 0, nullptr);
  EXPECT_EQ(Row_Numbers(Bytes()), (std::vector<int>{2, 3}));
  FILE* g = std::tmpfile();
  OliTabelle(g, 2, 1, cols, nullptr, nullptr, 0, 0x10, nullptr, nullptr, 0, nullptr);
  EXPECT_EQ(Row_Numbers(Test_Stream_All(g)), (std::vector<int>{1}));
  std::fclose(g);
}

TEST_F(OliTable, JumpsAgainstAReferenceColumn) {
  const double x[5] = {0, 0, 1, 1, 1};  // position
  const double v[5] = {1, 2, 3, 4, 5};  // rises steadily
  Oli_Alloc_Columns(3, &cols);
  Set(&cols[1], "x", "m", 6, 2, x);
  Set(&cols[2], "v", "-", 6, 2, v);
  Oli_Table_Options options;
  Oli_Init_Table_Options(&options, 5);
  options.option_bits = 0x10;
  Oli_Write_Table_With_Options(f, 5, 3, cols, &options);
  EXPECT_EQ(Row_Numbers(Bytes()), (std::vector<int>{1, 3, 5}));
  // The value changes where the position does not: rows 0-1 and 2-3 show it.
  options.reference_column = 1;
  FILE* g = std::tmpfile();
  Oli_Write_Table_With_Options(g, 5, 3, cols, &options);
  EXPECT_EQ(Row_Numbers(Test_Stream_All(g)), (std::vector<int>{1, 2, 3, 4, 5}));
  std::fclose(g);
  Oli_Free_Table_Options(&options);
  EXPECT_EQ(options.row_mask, nullptr);
}

TEST_F(OliTable, MarkingModesAndSelectors) {
  const double a[4] = {2, -7, 5, 2e100};
  const double b[4] = {2e100, 2e100, 2e100, 2e100};
  Oli_Alloc_Columns(3, &cols);
  Set(&cols[1], "a", "-", 6, 0, a);
  Set(&cols[2], "b", "-", 6, 0, b);
  cols[1].bold_mode = 1;        // largest: 5
  cols[1].underline_mode = -2;  // smallest absolute: 2
  cols[2].bold_mode = 1;        // only n.e.: no mark
  cols[2].sum = 1;              // sum n.e.
  OliTabelle(f, 3, 4, cols, nullptr, nullptr, 0, 0, nullptr, nullptr, 0, nullptr);
  std::string bytes = Bytes();
  EXPECT_EQ(Marked(bytes, 'b'), (std::vector<std::string>{"5"}));
  EXPECT_EQ(Marked(bytes, 'u'), (std::vector<std::string>{"2"}));
  EXPECT_NE(bytes.find("  n.e.  \xCE{"), std::string::npos);  // the sum row

  cols[1].bold_mode = 3;  // smallest and largest absolute: 2 and -7
  cols[1].underline_mode = 0;
  cols[2].bold_mode = 0;
  cols[2].sum = 0;
  FILE* g = std::tmpfile();
  OliTabelle(g, 3, 4, cols, nullptr, nullptr, 0, 0, nullptr, nullptr, 0, nullptr);
  EXPECT_EQ(Marked(Test_Stream_All(g), 'b'), (std::vector<std::string>{"2", "-7"}));
  std::fclose(g);

  cols[1].bold_mode = 0;
  for (int selector : {999, 9999, -999, 999999}) {
    FILE* h = std::tmpfile();
    OliTabelle(h, 3, 4, cols, nullptr, nullptr, selector, 0, nullptr, nullptr, 0, nullptr);
    const std::string s = Test_Stream_All(h);
    std::fclose(h);
    using V = std::vector<std::string>;
    const V bold = selector == 9999   ? V{}
                   : selector == 999  ? V{"5"}
                   : selector == -999 ? V{"-7"}
                                      : V{"-7", "5"};
    const V underline = selector == 9999 ? V{"-7", "5"} : V{};
    EXPECT_EQ(Marked(s, 'b'), bold) << selector;
    EXPECT_EQ(Marked(s, 'u'), underline) << selector;
  }
}

TEST_F(OliTable, OptionsRulesStridesAndRowLimit) {
  struct Record {
    double value;
    char name[12];
  } records[4] = {{1.0, "eins"}, {0.0, "null"}, {3.0, "drei"}, {4.0, "vier"}};
  Oli_Alloc_Columns(3, &cols);
  Set(&cols[1], "Wert", "-", 5, 1, &records[0].value);
  cols[1].stride = sizeof(Record);
  Set(&cols[2], "Name", "TXT", 6, 12, records[0].name);
  cols[2].stride = sizeof(Record);
  const std::int32_t rules[4] = {1, 0, 1, 1};  // none after the last printed row
  const std::int32_t half[3] = {0, 1, 0};      // by printed position
  Oli_Set_Table_Row_Limit(4);
  Oli_Table_Options options;
  Oli_Init_Table_Options(&options, 4);
  options.option_bits = 0x2 | 0x8 | 0x40 | 0x200;  // zero rows out, extra numbers, flags, reversed
  options.rule_flags = const_cast<std::int32_t*>(rules);
  options.half_rule_flags = const_cast<std::int32_t*>(half);
  Oli_Write_Table_With_Options(f, 4, 3, cols, &options);
  Oli_Free_Table_Options(&options);
  const std::string bytes = Bytes();
  EXPECT_EQ(bytes.substr(0, 69),
            "@OLI setFlags 0x280\n@OLI setFlags 0x280\n@OLI setYPositionCM 1 0.1\n#SH");
  EXPECT_NE(bytes.find(" 1 1 -1 -1 2 0 0 0 0 0 0 0 2\n"), std::string::npos);
  EXPECT_EQ(Row_Numbers(bytes), (std::vector<int>{4, 3, 1}));
  const std::vector<std::string> rows = Table_Rows(bytes);
  ASSERT_EQ(rows.size(), 4u);  // three rows and the half rule on its own line
  EXPECT_NE(rows[0].find("vier"), std::string::npos);
  EXPECT_NE(rows[0].find(Cp("╬{╬L 0 -1 -1 1.000000 1.000000 }")), std::string::npos);
  EXPECT_EQ(rows[2], Cp(" ╬{╬L 0 -1 -1 0.500000 0.500000 } ╬{╬L 0 -1 -1 1.000000 1.000000 }"));
  EXPECT_EQ(rows[3].find("\xCE{"), std::string::npos);
  EXPECT_EQ(bytes.substr(bytes.size() - 20), "@OLI setFlags 0x380\n");
  const std::string text = Text();
  EXPECT_NE(text.find("vier\n─"), std::string::npos) << text;
}

// A long table (its rows go out in pieces of some kilobytes) with a row
// number, a text from caller records, a packed and a strided number column
// and a footnoted column every row: each row as "%*d", "%-*s" and "%*.*f"
// put it together, the footnote marks as the cell formatter gives them.
TEST_F(OliTable, LongTableRowsAreTheCLibrarysFields) {
  constexpr int kRows = 3000;
  struct Record {
    char name[8];
    double force;
  };
  std::vector<Record> records(kRows);
  std::vector<double> moments(kRows);
  std::vector<std::uint32_t> ids(kRows, 0);
  for (int r = 0; r < kRows; ++r) {
    std::snprintf(records[r].name, sizeof records[r].name, "LK%d", r + 1);
    records[r].force = (r - 1500) * 0.125 + (r % 7) * 1e-9;  // ties at 2 decimals and beside them
    moments[r] = r % 11 == 0 ? -0.0004 : (r * 37 % 1000) * 0.0105;  // -0.0004: no sign
  }
  Oli_Alloc_Columns(5, &cols);
  Set(&cols[0], "LK", "ZZ", 4, 0, nullptr);
  Set(&cols[1], "-Name", "TXT", 8, 0, records[0].name);
  cols[1].stride = sizeof(Record);
  Set(&cols[2], "V", "kN", 9, 2, &records[0].force);
  cols[2].stride = sizeof(Record);
  Set(&cols[3], "M", "kNm", 8, 3, moments.data());
  Set(&cols[4], "F", "kNm", 8, 1, moments.data());
  cols[4].footnote_ids = ids.data();  // no key registered: the formatter's way
  OliTabelle(f, 5, kRows, cols, nullptr, nullptr, 0, 0, nullptr, nullptr, 0, nullptr);
  const std::vector<std::string> rows = Table_Rows(Bytes());
  ASSERT_EQ(rows.size(), static_cast<std::size_t>(kRows));
  // "%*.*f", a value that rounds to zero without its minus sign.
  auto fixed = [](double v, int width, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%*.*f", width, decimals, v);
    std::string field = text;
    const std::size_t minus = field.find('-');
    if (minus != std::string::npos && field.find_first_not_of("0.", minus + 1) == std::string::npos)
      field[minus] = ' ';
    return field;
  };
  for (int r = 0; r < kRows; ++r) {
    char head[40];
    std::snprintf(head, sizeof head, " %4d  %-7s", r + 1, records[r].name);
    std::string row = head;
    row += ' ';
    row += fixed(records[r].force, 9, 2);
    row += ' ';
    row += fixed(moments[r], 8, 3);
    char marked[OLI_CELL_SIZE];
    Oli_Format_Cell_Marked("kNm", moments.data(), r, 8, 8, 1, 1.0, 0, 0, marked, &ids[r]);
    ASSERT_EQ(rows[r], row + marked) << "row " << r;
  }
}

TEST_F(OliTable, SetColumnFillsTheDescriptorAndCutsItsTexts) {
  Oli_Alloc_Columns(1, &cols);
  Oli_Table_Column& c = cols[0];
  c.bold_mode = -1;  // members the filler leaves as they are
  c.sum = 1;
  const double values[2] = {1.5, 2.5};
  Oli_Set_Column(&c, "Querkraft", "V", "kN", 8, 2, values, 0, 0.001);
  EXPECT_STREQ(c.upper_header, "Querkraft");
  EXPECT_STREQ(c.header, "V");
  EXPECT_STREQ(c.kind, "kN");
  EXPECT_EQ(c.width, 8);
  EXPECT_EQ(c.decimals, 2);
  EXPECT_EQ(c.data, values);
  EXPECT_EQ(c.stride, 0);
  EXPECT_EQ(c.factor, 0.001);
  EXPECT_EQ(c.bold_mode, -1);
  EXPECT_EQ(c.sum, 1);

  const std::string long_text(300, 'x');
  Oli_Set_Column(&c, long_text.c_str(), long_text.c_str(), long_text.c_str(), 3, 0, nullptr, 16,
                 1.0);
  EXPECT_EQ(std::strlen(c.upper_header), sizeof c.upper_header - 1);
  EXPECT_EQ(std::strlen(c.header), sizeof c.header - 1);
  EXPECT_EQ(std::strlen(c.kind), sizeof c.kind - 1);
  EXPECT_EQ(c.stride, 16);
  Oli_Set_Column(&c, nullptr, nullptr, nullptr, 3, 0, nullptr, 0, 1.0);
  EXPECT_STREQ(c.upper_header, "");
  EXPECT_STREQ(c.header, "");
  EXPECT_STREQ(c.kind, "");
}

TEST_F(OliTable, AllocationPresetsAndKinds) {
  Oli_Alloc_Columns(2, &cols);
  EXPECT_EQ(Oli_Get_Allocated_Columns(), 2);
  EXPECT_STREQ(cols[1].header, "Nr");
  EXPECT_STREQ(cols[1].kind, "ZZ");
  EXPECT_EQ(cols[1].width, 4);
  EXPECT_EQ(cols[1].stride, -1);
  EXPECT_EQ(cols[1].factor, 1.0);
  EXPECT_EQ(cols[1].upper_header[0], '\0');
  Oli_Alloc_Columns(5, &cols);
  EXPECT_EQ(Oli_Get_Allocated_Columns(), 5);
  struct Case {
    const char* kind;
    int numeric;
  } cases[] = {{"TXT", 0}, {"TXT [m]", 0}, {"GEW", 0}, {"CHAR", 0}, {"ZZ", 0},
               {"ZZZ", 1}, {"CHARS", 1},   {"kN", 1},  {"", 1}};
  for (const Case& c : cases) {
    std::strcpy(cols[0].kind, c.kind);
    EXPECT_EQ(Oli_Column_Is_Numeric(&cols[0]), c.numeric) << c.kind;
  }
}

// Every row of a table is what the cell formatter makes of its cells, also
// for columns whose widths and decimals lie outside the usual (the writer
// settles those once per column) and for marked cells.
TEST_F(OliTable, RowsAreTheFormattersCells) {
  std::vector<double> v = {0.0,   -0.0,    0.125, -0.125,  2.675,   999.995,  -0.005,
                           1e-9,  12345.5, 1e14,  1e15,    -1e15,   2e100,    -3e100,
                           1e100, 0.1,     -150.0, 1.0 / 3.0, 9.99999e14, 4503599627370497.0};
  const int rows = static_cast<int>(v.size());
  std::vector<std::int32_t> bold(rows, 0);
  bold[2] = bold[5] = 1;
  struct Shape {
    const char* kind;
    int width, decimals;
    double factor;
    bool bold_rows;
  };
  const Shape shapes[] = {{"ZZ", 3, 0, 1.0, false},   {"kN", 0, -1, 1.0, false},
                          {"kN", 950, 2, 1.0, true},  {"m", 8, 16, 1.0, false},
                          {"cm╬/2", 9, 3, 100.0, true}, {"-", 12, 15, 0.001, true},
                          {"-", 6, 1, 1.0, false}};
  const int n = static_cast<int>(std::size(shapes));
  Oli_Alloc_Columns(n, &cols);
  std::vector<std::string> kinds;
  for (int k = 0; k < n; ++k) {
    kinds.push_back(Codes(shapes[k].kind));
    Set(&cols[k], "", kinds.back().c_str(), shapes[k].width, shapes[k].decimals, v.data());
    cols[k].factor = shapes[k].factor;
    if (shapes[k].bold_rows) cols[k].bold_rows = bold.data();
  }
  cols[6].underline_mode = 3;  // smallest and largest absolute value underlined
  OliTabelle(f, n, rows, cols, nullptr, nullptr, 0, OLI_TABLE_NARROW_HEADERS, nullptr, nullptr,
             0, nullptr);
  const std::vector<std::string> lines = Table_Rows(Bytes());
  ASSERT_EQ(static_cast<int>(lines.size()), rows);
  // Underlined in the last column: the first zero (smallest |v|) and the
  // unbounded 1e100 (largest; the marks 2e100 and -3e100 are skipped).
  for (int r = 0; r < rows; ++r) {
    std::string expected;
    for (int k = 0; k < n; ++k) {
      const int width = std::min(std::max(shapes[k].width, 0), 1000);
      const int underline = k == 6 && (r == 0 || r == 14);
      char cell[OLI_CELL_SIZE];
      Oli_Format_Cell_Marked(kinds[k].c_str(), v.data(), r, width, width, shapes[k].decimals,
                             shapes[k].factor, underline, shapes[k].bold_rows && bold[r], cell,
                             nullptr);
      expected += cell;
    }
    EXPECT_EQ(lines[r], expected) << "row " << r;
  }
}


}  // namespace
