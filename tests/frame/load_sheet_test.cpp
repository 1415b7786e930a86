// The load sheet driven through scripted user actions: the table editor's
// rows and cells, the two tabs, the store into Dst_Loads on confirmation
// and its restoration on cancel.
#include "frame/load_sheet.h"

#include <cstdio>
#include <cstring>
#include <set>
#include <string>

#include "frame/input_data.h"
#include "frame/input_file.h"
#include "platform/cp850.h"
#include "sheet_test_env.h"

namespace {

class LoadSheet : public SheetTest {
 protected:
  void SetUp() override {
    SheetTest::SetUp();
    // The sheet reopens on the tab it was left on; every test starts on the first.
    Script({"tab 0"});
  }
  static void Add_Case(const char* name, double v, double mx = 0.0, double my = 0.0) {
    Dst_Load_Case c;
    Dst_Init_Load_Case(&c);
    Dst_Set_Load_Case_Name(&c, name);
    c.id = Dst_Get_Loads().count();
    c.v_ed = v;
    c.m_ed_x = mx;
    c.m_ed_y = my;
    Dst_Get_Loads().rows.push_back(c);
  }
  static const Dst_Load_Case& Case(int i) { return Dst_Get_Loads().rows.at(static_cast<std::size_t>(i)); }
};

// Row fields of the first tab: 1 name, 2 situation, 3 V_Ed, 4 M_Ed,x,
// 5 M_Ed,y, 6 soil pressure (ground slab); of the second: 1 name,
// 2 situation, 3 σ_x, 4 σ_y.

TEST_F(LoadSheet, NewRowEditedAndConfirmedLandsInTheLoadList) {
  ASSERT_EQ(Dst_Get_Loads().count(), 0);
  Script({"row_add", "cell 1 3 250", "cell 1 4 12.5", "cell 1 2 1", "sheet 200"});
  EXPECT_EQ(Dst_Edit_Loads(2), 1);
  EXPECT_EQ(Plat_Script_Pending(), 0);
  ASSERT_EQ(Dst_Get_Loads().count(), 1);
  EXPECT_EQ(Case(0).id, 0);
  EXPECT_STREQ(Case(0).name, "neue Lastkomb.");  // the template's name, without the padding
  EXPECT_DOUBLE_EQ(Case(0).v_ed, 250.0);
  EXPECT_DOUBLE_EQ(Case(0).m_ed_x, 12.5);
  EXPECT_EQ(Case(0).situation, 1);
  const Plat_Sheet* s = Last_Sheet_Titled("Belastung");
  ASSERT_NE(s, nullptr);
}

// A case with uplift (V_Ed < 0) is the person's as any other: confirming
// keeps every row as it stands, each with the number the file gave it; a
// deleted row takes its number along, a new one takes the next free one.
TEST_F(LoadSheet, EveryRowIsKeptWithItsOwnNumber) {
  Add_Case("A", 100.0);
  Add_Case("B", -760.0);
  Add_Case("C", 0.0);
  Add_Case("D", -0.006);
  for (int i = 0; i < 4; ++i) Dst_Get_Loads().rows[i].id = i + 1;  // numbered from 1
  const Dst_Load_List before = Dst_Get_Loads();
  Script({"sheet 200"});
  EXPECT_EQ(Dst_Edit_Loads(1), 1);
  ASSERT_EQ(Dst_Get_Loads().count(), 4);
  for (int i = 0; i < 4; ++i) {
    EXPECT_STREQ(Case(i).name, before.rows[i].name);
    EXPECT_EQ(Case(i).id, i + 1);
    EXPECT_EQ(Case(i).v_ed, before.rows[i].v_ed);
  }
  Script({"tab 0", "row_delete 1", "row_duplicate 1", "row_add", "cell 5 3 50", "sheet 200"});
  EXPECT_EQ(Dst_Edit_Loads(1), 1);
  EXPECT_EQ(Plat_Script_Pending(), 0);
  ASSERT_EQ(Dst_Get_Loads().count(), 5);
  const char* names[] = {"B", "B", "C", "D", "neue Lastkomb."};
  const int ids[] = {2, 5, 3, 4, 6};
  for (int i = 0; i < 5; ++i) {
    EXPECT_STREQ(Case(i).name, names[i]) << i;
    EXPECT_EQ(Case(i).id, ids[i]) << i;
  }
  EXPECT_EQ(Case(1).v_ed, -760.0);
}

TEST_F(LoadSheet, WithoutAPositiveShearForceTheSheetStaysOpen) {
  Add_Case("A", 0.0);
  Add_Case("B", 0.004);  // 0.00 after rounding to two decimals
  Script({"sheet 200", "sheet 100"});
  EXPECT_EQ(Dst_Edit_Loads(1), 0);
  EXPECT_EQ(Plat_Script_Pending(), 0);
  EXPECT_TRUE(Shown("Es muß mindestens ein Lastkollektiv mit"_cp));
  int shown = 0;
  for (const Plat_Message_Box& b : Plat_Message_Boxes())
    for (const std::string& line : b.lines) shown += line.find("Ved > 0.0") != std::string::npos;
  EXPECT_EQ(shown, 1);  // only for the confirmation, not on every redraw
  EXPECT_EQ(Dst_Get_Loads().count(), 2);
  EXPECT_DOUBLE_EQ(Case(1).v_ed, 0.004);
}

TEST_F(LoadSheet, DeleteAndDuplicateRows) {
  Add_Case("A", 100.0, 1.0);
  Add_Case("B", 200.0, 2.0);
  Script({"row_delete 1", "row_duplicate 1", "cell 2 3 300", "sheet 200"});
  EXPECT_EQ(Dst_Edit_Loads(2), 1);
  EXPECT_EQ(Plat_Script_Pending(), 0);
  ASSERT_EQ(Dst_Get_Loads().count(), 2);
  EXPECT_STREQ(Case(0).name, "B");
  EXPECT_STREQ(Case(1).name, "B");
  EXPECT_DOUBLE_EQ(Case(0).v_ed, 200.0);
  EXPECT_DOUBLE_EQ(Case(1).v_ed, 300.0);
  EXPECT_DOUBLE_EQ(Case(1).m_ed_x, 2.0);
}

TEST_F(LoadSheet, UnderDIN1045TheTableTakesOneRow) {
  Dst_Set_Norm_Choice(DST_NORM_DIN1045);
  Add_Case("A", 100.0);
  Script({"row_duplicate 1", "row_add", "sheet 200"});
  EXPECT_EQ(Dst_Edit_Loads(1), 1);
  EXPECT_EQ(Plat_Script_Pending(), 0);  // both clicks found nothing and were dropped
  EXPECT_EQ(Dst_Get_Loads().count(), 1);
}

TEST_F(LoadSheet, StressesOfTheSecondTabAndTheSoilPressureInNPerSquareMillimetre) {
  Dst_Get_Input().slab_kind = 1;
  Add_Case("A", 100.0);
  Add_Case("B", 50.0);
  // The soil pressure of a ground slab; then the stresses of row 2 in the
  // second tab, confirmed from there.
  Script({"cell 1 6 0.15", "tab 1", "cell 2 3 -0.2", "cell 2 4 1.25", "sheet 200"});
  EXPECT_EQ(Dst_Edit_Loads(1), 1);
  EXPECT_EQ(Plat_Script_Pending(), 0);
  ASSERT_EQ(Dst_Get_Loads().count(), 2);
  EXPECT_DOUBLE_EQ(Case(0).soil_pressure, 150.0);
  EXPECT_DOUBLE_EQ(Case(0).sigma_x, 0.0);
  EXPECT_DOUBLE_EQ(Case(1).sigma_x, -200.0);
  EXPECT_DOUBLE_EQ(Case(1).sigma_y, 1250.0);
  EXPECT_DOUBLE_EQ(Case(1).v_ed, 50.0);
}

TEST_F(LoadSheet, UntouchedValuesComeBackBitForBitTypedOnesTimesAThousand) {
  // 1001 × 0.001 / 0.001 is not 1001 in doubles, nor is 0.043 / 0.001
  // 43: a confirmation must neither move a value the user did not touch
  // nor a typed one off its decimal value.
  Dst_Get_Input().slab_kind = 1;
  Add_Case("A", 100.0);
  Dst_Get_Loads().rows[0].sigma_x = 1001.0;
  Dst_Get_Loads().rows[0].sigma_y = -1003.0;
  Dst_Get_Loads().rows[0].soil_pressure = 1005.0;
  Add_Case("B", 50.0);
  Script({"cell 2 6 0.043", "tab 1", "cell 2 3 0.051", "cell 2 4 -0.059", "sheet 200"});
  EXPECT_EQ(Dst_Edit_Loads(1), 1);
  EXPECT_EQ(Plat_Script_Pending(), 0);
  ASSERT_EQ(Dst_Get_Loads().count(), 2);
  EXPECT_EQ(Case(0).sigma_x, 1001.0);
  EXPECT_EQ(Case(0).sigma_y, -1003.0);
  EXPECT_EQ(Case(0).soil_pressure, 1005.0);
  EXPECT_EQ(Case(1).soil_pressure, 43.0);
  EXPECT_EQ(Case(1).sigma_x, 51.0);
  EXPECT_EQ(Case(1).sigma_y, -59.0);
}

TEST_F(LoadSheet, TableHoldsNoMoreCasesThanTheInputFileReads) {
  // The input file refuses more than DST_MAX_LOAD_CASES cases: the last
  // row that fits can be added, then neither adding nor duplicating works.
  for (int i = 0; i < DST_MAX_LOAD_CASES - 1; ++i) Add_Case("L", 10.0 + i);
  Script({"row_add", "cell 1000 3 5", "row_add", "row_duplicate 1", "sheet 200"});
  EXPECT_EQ(Dst_Edit_Loads(1), 1);
  EXPECT_EQ(Plat_Script_Pending(), 0);  // the last two clicks found nothing
  ASSERT_EQ(Dst_Get_Loads().count(), DST_MAX_LOAD_CASES);
  EXPECT_DOUBLE_EQ(Case(DST_MAX_LOAD_CASES - 1).v_ed, 5.0);
  EXPECT_DOUBLE_EQ(Case(DST_MAX_LOAD_CASES - 2).v_ed, 10.0 + DST_MAX_LOAD_CASES - 2);
  // What the sheet stored, the input file keeps and reads back.
  FILE* f = std::tmpfile();
  ASSERT_NE(f, nullptr);
  ASSERT_EQ(Dst_Write_Input_File(f, &Dst_Get_Input(), &Dst_Get_Loads()), 0);
  std::rewind(f);
  Dst_Input_Record input;
  Dst_Load_List loads;
  Dst_Set_Default_Data(&input, &loads);
  EXPECT_EQ(Dst_Read_Input_File(f, &input, &loads), 0);
  std::fclose(f);
  EXPECT_EQ(loads.count(), DST_MAX_LOAD_CASES);
}

TEST_F(LoadSheet, StressesSurviveAReturnToTheFirstTab) {
  Add_Case("A", 100.0);
  Script({"tab 1", "cell 1 4 0.5", "tab 0", "row_duplicate 1", "sheet 200"});
  EXPECT_EQ(Dst_Edit_Loads(1), 1);
  ASSERT_EQ(Dst_Get_Loads().count(), 2);
  EXPECT_DOUBLE_EQ(Case(0).sigma_y, 500.0);
  EXPECT_DOUBLE_EQ(Case(1).sigma_y, 500.0);
}

TEST_F(LoadSheet, CancelRestoresTheListAndTheOwnWeightSwitch) {
  Dst_Get_Input().slab_kind = 1;
  Add_Case("A", 100.0);
  Dst_Get_Loads().own_weight_switch = 1;
  Dst_Get_Loads().slab_weight = 6.5;
  const Dst_Load_List before = Dst_Get_Loads();
  Script({"check 1", "row_add", "cell 1 3 999", "row_delete 2", "sheet 100"});
  EXPECT_EQ(Dst_Edit_Loads(1), 0);
  EXPECT_EQ(Plat_Script_Pending(), 0);
  const Dst_Load_List& after = Dst_Get_Loads();
  EXPECT_EQ(after.own_weight_switch, 1);
  EXPECT_DOUBLE_EQ(after.slab_weight, 6.5);
  ASSERT_EQ(after.count(), before.count());
  EXPECT_DOUBLE_EQ(after.rows[0].v_ed, 100.0);
  EXPECT_STREQ(after.rows[0].name, "A");
}

TEST_F(LoadSheet, OwnWeightSwitchIsBoundDirectlyAndChangesTheFormula) {
  Dst_Get_Input().slab_kind = 1;
  Add_Case("A", 100.0);
  Script({"check 1", "sheet 200"});
  EXPECT_EQ(Dst_Edit_Loads(1), 1);
  EXPECT_EQ(Dst_Get_Loads().own_weight_switch, 0);
  EXPECT_TRUE(Drawn("Ed,Platte"));  // the reduced formula before the click
  EXPECT_TRUE(Drawn("um Eigengewicht der Platte reduzieren"));
}

TEST_F(LoadSheet, MomentsAreGreyUnlessTheMoreExactMethodIsChosen) {
  Add_Case("A", 100.0, 12.34, -5.67);
  auto colour_of = [](const char* text) {
    int colour = -1;
    for (const Plat_Draw_Op& op : Plat_Draw_Log())
      if (op.op == "Text" && op.text == text) colour = op.colour;
    return colour;
  };
  Script({"sheet 200"});
  Dst_Edit_Loads(1);
  EXPECT_EQ(colour_of("   12.34"), LGREY_CI);
  EXPECT_EQ(colour_of("   -5.67"), LGREY_CI);
  Plat_Clear_Draw_Log();
  Script({"sheet 200"});
  Dst_Edit_Loads(2);
  EXPECT_EQ(colour_of("   12.34"), BLACK_CI);
}

TEST_F(LoadSheet, LongNamesSurviveUnlessEdited) {
  const std::string long_name = "Lastfallkombination mit Schnee und Wind 1";  // 41 characters
  Add_Case(long_name.c_str(), 100.0);
  Add_Case("kurz", 100.0);
  Script({"cell 2 1 neu", "sheet 200"});
  EXPECT_EQ(Dst_Edit_Loads(1), 1);
  EXPECT_EQ(std::string(Case(0).name), long_name);
  EXPECT_STREQ(Case(1).name, "neu");
  // The field shows 15 characters and takes as many as a load case keeps
  // (99): a longer typed name is kept whole, none beyond the 99.
  Script({"tab 0", "cell 2 1 Wind_und_Schnee_maximal", "sheet 200"});
  EXPECT_EQ(Dst_Edit_Loads(1), 1);
  EXPECT_EQ(Plat_Script_Pending(), 0);
  EXPECT_STREQ(Case(1).name, "Wind_und_Schnee_maximal");
  const std::string very_long(120, 'x');
  Script({"tab 0", ("cell 2 1 " + very_long).c_str(), "sheet 200"});
  EXPECT_EQ(Dst_Edit_Loads(1), 1);
  EXPECT_EQ(std::string(Case(1).name), very_long.substr(0, DST_NAME_SIZE - 1));
  EXPECT_EQ(std::string(Case(0).name), long_name);
}

TEST_F(LoadSheet, SituationsTheSheetCannotShowSurviveUnlessEdited) {
  // Fatigue (3) and fire (4) from an input file show as the persistent
  // situation; confirming keeps them (fire keeps its γc of 1.0) unless the
  // user chose another.
  Add_Case("Ermuedung", 100.0);
  Add_Case("Brand", 100.0);
  Add_Case("Brand 2", 100.0);
  Dst_Get_Loads().rows[0].situation = 3;
  Dst_Get_Loads().rows[1].situation = 4;
  Dst_Get_Loads().rows[2].situation = 4;
  Script({"cell 3 2 1", "sheet 200"});
  EXPECT_EQ(Dst_Edit_Loads(1), 1);
  EXPECT_EQ(Plat_Script_Pending(), 0);
  EXPECT_EQ(Case(0).situation, 3);
  EXPECT_EQ(Case(1).situation, 4);
  EXPECT_EQ(Case(2).situation, 1);
}

}  // namespace

namespace {

// The pictures of both tabs and the icons of the table rows, for a slab on
// a column and a ground slab, are shipped in the host tree's private data
// folder.
TEST_F(LoadSheet, EveryPictureAndRowIconItDrawsIsShipped) {
  const std::string folder = std::string(TORVA_SOURCE_ROOT) + "/hostenv/EXEC/9K-TORVA/";
  Add_Case("LK 1", 100.0);
  std::set<std::string> seen;
  for (int slab : {DST_SLAB_FLAT, DST_SLAB_GROUND}) {
    Dst_Get_Input().slab_kind = slab;
    Plat_Clear_Draw_Log();
    Script({"tab 1", "tab 0", "sheet 100"});
    Dst_Edit_Loads(2);
    for (const Plat_Draw_Op& op : Plat_Draw_Log()) {
      if (op.op == "DrawTransparentDIB") seen.insert(op.text);
      if (op.op == "TreeViewImage") seen.insert("treeview_" + std::to_string(op.c) + ".bmp");
    }
  }
  for (const std::string& name : seen) {
    FILE* f = std::fopen((folder + name).c_str(), "rb");
    EXPECT_NE(f, nullptr) << name;
    if (f) std::fclose(f);
  }
  // Four pictures; the add, delete and copy icons at least.
  EXPECT_GE(seen.size(), 7u);
  EXPECT_TRUE(seen.count("last_bodenplatte.bmp") && seen.count("last_laengs.bmp"));
}

}  // namespace
