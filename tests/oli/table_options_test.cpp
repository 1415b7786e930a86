/*
 * Holds the bytes of transposed tables and of tables with an options record, a comparison sign and
 * the line width against fixed values. The tables go to the fixture's stream f, and Bytes()
 * returns all that was written to it so far.
 */
#include "oli/table_options.h"

#include "base/utl.h"
#include "oli/bar_position.h"
#include "oli_fixture.h"

namespace {

using OliTableOptions = OliTest;

TEST_F(OliTableOptions, ToleranceSign) {
  EXPECT_EQ(Oli_Compare_Sign_Tolerant(1.0, 1.0004, 3, 0.001), '=');
  // This pair and the one above both lie within one part in a thousand, 0.05 of 100 and 0.0004 of
  // 1, but only the other agrees to three decimals. -9 is that byte as a signed char, 247 - 256.
  EXPECT_EQ(Oli_Compare_Sign_Tolerant(100.0, 100.05, 3, 0.001), -9);  // 0xF7
  EXPECT_EQ(Oli_Compare_Sign_Tolerant(0.0, 0.5, 3, 0.001), '<');
  EXPECT_EQ(Oli_Compare_Sign_Tolerant(0.6, 0.5, 3, 0.001), '>');
}

TEST_F(OliTableOptions, TransposedTable) {
  const double length[2] = {1.5, 2.25};
  const double count[2] = {3.0, 12.0};
  Oli_Transposed_Column columns[2] = {{"L", "m", 6, 2, length, 1.0}, {"n", "-", 4, 0, count, 1.0}};
  Oli_Write_Table_Transposed(f, 2, 2, columns);
  // Header width 1, unit width 1, cell width 7 (" " + "  1.50" and the widest
  // of all cells); boundaries at 2, 5 and 5 + 8.
  EXPECT_EQ(Bytes(), Cp("@OLI setYPositionCM 1 0.1\n"
                        "#SHOWTABLE\n 0 0 0\n 0 0 -1 -1 3\n 2.000000 5.000000 13.000000\n"
                        " ╬bL╬r  m╬r    1.50    2.25 ╬{╬L 0 -1 -1 1.000000 1.000000 }\n"
                        " ╬bn╬r  -╬r       3      12\n"
                        "#END_OF_TEXT\n@OLI setYPositionCM 1 -0.4\n"));
  const std::string text = Text();
  EXPECT_NE(text.find("*L* m    1.50    2.25\n─"), std::string::npos) << text;
}

TEST_F(OliTableOptions, TransposedTableOfOneRowHasTwoBoundaries) {
  const double v[1] = {1.0};
  Oli_Transposed_Column c = {"Kopf", "GEW", 4, 0, nullptr, 1.0};
  Oli_Transposed_Column columns[2] = {{"a", "kN", 6, 1, v, 1.0}, c};
  Bew_Position bars[1] = {};
  // The array holds a copy of c, so the data pointer must be set there.
  columns[1].data = bars;
  Oli_Write_Table_Transposed(f, 2, 1, columns);
  const std::string bytes = Bytes();
  EXPECT_NE(bytes.find(" 0 0 -1 -1 2\n 5.000000 10.000000\n"), std::string::npos) << bytes;
  // GEW is a kind and no unit, so two blanks stand in the unit's place, as wide as kN in the line
  // above.
  EXPECT_NE(bytes.find(Cp(" ╬u╬bKopf╬r╬u  ╬r  ")), std::string::npos) << bytes;
  Oli_Write_Table_Transposed(nullptr, 2, 1, columns);
  Oli_Write_Table_Transposed(f, 0, 1, columns);
  EXPECT_EQ(Bytes(), bytes);
}

TEST_F(OliTableOptions, OptionsRecordAndDefaultCall) {
  const int before = Utl_Get_Alloc_Count();
  Oli_Table_Options options;
  Oli_Init_Table_Options(&options, 3);
  EXPECT_EQ(options.option_bits, 0);
  EXPECT_EQ(options.row_mask[2], 1);
  EXPECT_EQ(options.rule_flags, nullptr);
  EXPECT_EQ(options.half_rule_flags, nullptr);
  EXPECT_EQ(options.reference_column, -1);
  Oli_Free_Table_Options(&options);
  EXPECT_EQ(options.row_mask, nullptr);
  // Without a record: a temporary one, released again.
  Oli_Table_Column* cols = nullptr;
  Oli_Alloc_Columns(1, &cols);
  // Rows come before columns here, the reverse of Oli_Write_Table_Transposed. The preset column
  // prints row numbers and needs no data.
  Oli_Write_Table_With_Options(f, 2, 1, cols, nullptr);
  Oli_Free_Columns(&cols);
  EXPECT_EQ(Utl_Get_Alloc_Count(), before);
  EXPECT_NE(Bytes().find("#SHOWTABLE\n 0 0 0\n 1 1 -1 -1 0\n"), std::string::npos);
}

TEST_F(OliTableOptions, LineWidthSetting) {
  // Read before the setter runs, since the width is kept by the library and not passed to the
  // writing call.
  EXPECT_EQ(Oli_Get_Line_Width(), 17.0);
  Oli_Set_Line_Width(16.0);
  Oli_Write_Line_Marked(f, "x", 0);
  EXPECT_NE(Bytes().find("@OLI setMarginsCM 0x1 16 0\n"), std::string::npos);
}

}  // namespace
