// Column sets: widths, cut texts, header rows and legends.
#include <cstdio>
#include <string>

#include "dialog/column_sets.h"
#include "platform/cp850.h"
#include "dialog_test_env.h"

namespace {

// Holds one column set that each test initialises itself, with the capacity it needs. TearDown
// frees it before the base class cleans up the dialog.
class ColumnSets : public DialogTest {
 protected:
  void TearDown() override {
    Iva_Free_Column_Set(&set);
    DialogTest::TearDown();
  }
  // Keeps the drawing order. The pointers refer to the elements themselves, so the list has to be
  // fetched again after the area is cleared.
  std::vector<const Sva_Element*> Of_Type(int area, int type) {
    std::vector<const Sva_Element*> out;
    for (const Sva_Element* e : Elements(area))
      if (e->type == type) out.push_back(e);
    return out;
  }
  Iva_Column_Set set;
};

TEST_F(ColumnSets, ColumnWidthsAndPositions) {
  Iva_Init_Column_Set(&set, 4);
  set.left_margin = 50;
  EXPECT_EQ(Iva_Get_Column_Set_Width(&set), 50);
  // A symbol character takes 8 pixels and a subscript character 6: "V" with "Ed" needs 20, so the
  // given width of 71 stands.
  Iva_Add_Column(&set, "Querkraft", "V", "Ed", "kN", 7, 71, 5);      // 8 + 12 < 71
  // Ten symbol characters need 80 pixels, so the column is widened beyond the given 63.
  Iva_Add_Column(&set, "", "abcdefghij", "", "", 6, 63, 7);          // 80 > 63
  EXPECT_EQ(set.columns[0].pixels, 71);
  EXPECT_EQ(set.columns[1].pixels, 80);
  EXPECT_EQ(set.columns[0].x, 50);
  EXPECT_EQ(set.columns[1].x, 50 + 71 + 5);
  // The gap after the last column counts as well: 50 + 71 + 5 + 80 + 7 = 213.
  EXPECT_EQ(Iva_Get_Column_Set_Width(&set), 50 + 71 + 5 + 80 + 7);
  EXPECT_EQ(set.columns[2].x, 68 * 2);  // the presets of the columns not yet added
  EXPECT_STREQ(set.columns[2].title, "Welcher Faktor ?");
  Iva_Add_Column(&set, "", "", "", "", 1, 1, 1);
  Iva_Add_Column(&set, "", "", "", "", 1, 1, 1);
  Iva_Add_Column(&set, "", "", "", "", 1, 1, 1);  // beyond the capacity: refused
  EXPECT_EQ(set.count, 4);
}

TEST_F(ColumnSets, LongTitleIsCutToAHundredCharacters) {
  Iva_Init_Column_Set(&set, 1);
  const std::string title(120, 't');
  Iva_Add_Column(&set, title.c_str(), "sym", "", "", 6, 63, 5);
  EXPECT_EQ(std::string(set.columns[0].title), std::string(100, 't'));
}

TEST_F(ColumnSets, HeaderWithoutColumnsIsTheUnderlineOverTheMargin) {
  const int area = Open_Area();
  Iva_Init_Column_Set(&set, 2);
  set.left_margin = 40;
  Iva_Draw_Column_Headers(20, 60, &set);
  const std::vector<const Sva_Element*> e = Elements(area);
  ASSERT_EQ(e.size(), 1u);
  EXPECT_EQ(e[0]->type, SVA_LINE);
  // The line starts at the given x of 20 and covers the margin of 40, so it ends at 60; it lies 9
  // above the given y of 60.
  EXPECT_EQ(e[0]->x1, 20);
  EXPECT_EQ(e[0]->x2, 60);
  EXPECT_EQ(e[0]->y1, 51);
  EXPECT_EQ(Iva_Get_Font(), 4096);  // restored
  Close_Sheet();
}

TEST_F(ColumnSets, HeaderCentresSymbolsAndShowsUnitsOnlyWhenAnyIsGiven) {
  const int area = Open_Area();
  Iva_Init_Column_Set(&set, 2);
  Iva_Add_Column(&set, "", "Nr", "", "", 4, 64, 6);
  Iva_Add_Column(&set, "", "abc", "", "", 4, 64, 6);
  // The two columns with their gaps take only 2 * (64 + 6) = 140 pixels, so an underline reaching
  // 500 must come from this field.
  set.header_line_end = 500;
  Iva_Draw_Column_Headers(0, 60, &set);
  std::vector<const Sva_Element*> texts = Of_Type(area, SVA_TEXT);
  ASSERT_EQ(texts.size(), 2u);
  // "Nr": 16 px, centre 32 - round((16 + 3 + 2) / 2) = 21; underlined, at y - 31.
  EXPECT_EQ(texts[0]->x1, 21);
  EXPECT_EQ(texts[0]->y1, 29);
  EXPECT_EQ(texts[0]->style, SVA_BOLD);
  // The symbols are underlined too, so the line across the header is taken as the last one drawn.
  EXPECT_EQ(Of_Type(area, SVA_LINE).back()->x2, 500);
  // Without clearing, the two symbols of the first drawing would be counted again.
  Sva_Clear_Area(area);
  // One unit is enough to bring up the unit row, but only that column gets a text there: two
  // symbols and one unit make 3.
  std::snprintf(set.columns[1].unit, sizeof set.columns[1].unit, "m");
  Iva_Draw_Column_Headers(0, 60, &set);
  texts = Of_Type(area, SVA_TEXT);
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[2]->text, "m");
  EXPECT_EQ(texts[2]->y1, 45);
  Close_Sheet();
}

TEST_F(ColumnSets, LegendListsTitledColumnsOnly) {
  const int area = Open_Area();
  Iva_Init_Column_Set(&set, 3);
  // Has no title, so its symbol must not appear in the legend.
  Iva_Add_Column(&set, "", "Nr", "", "", 4, 64, 6);
  Iva_Add_Column(&set, "Querkraft", "V", "Ed", "kN", 7, 71, 5);
  Iva_Add_Column(&set, "größtes Moment"_cp, "Mmax", "Ed,x", "kNm", 7, 71, 5);
  Iva_Draw_Column_Legend(10, 100, set.count, set.columns);
  std::vector<const Sva_Element*> texts = Of_Type(area, SVA_TEXT);
  ASSERT_EQ(texts.size(), 6u);  // symbol, subscript and title per titled column
  EXPECT_EQ(texts[2]->text, "Querkraft");
  // The widest symbol and subscript set the indent for all titles: 10 + 32 + 24 + 5 = 71, even
  // beside the narrower "V" with "Ed".
  EXPECT_EQ(texts[2]->x1, 10 + 8 * 4 + 6 * 4 + 5);  // indent from "Mmax" with "Ed,x"
  // The second entry stands 18 below the first row's y of 100.
  EXPECT_EQ(texts[5]->y1, 118);
  // All titles empty: nothing, but font and colour are left as the legend sets them.
  Sva_Clear_Area(area);
  // A count of 1 passes only the untitled "Nr" column.
  Iva_Draw_Column_Legend(10, 100, 1, set.columns);
  EXPECT_TRUE(Elements(area).empty());
  EXPECT_EQ(Iva_Get_Font(), 0x1000);
  EXPECT_EQ(Iva_Get_Text_Colour(), Nearest_RGB_Color(128, 128, 128));
  Close_Sheet();
}

}  // namespace
