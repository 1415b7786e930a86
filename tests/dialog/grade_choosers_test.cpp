// Grade lists, the choosers and the sheets of the free grades.
#include <cmath>
#include <string>

#include "dialog/grade_choosers.h"
#include "dialog_test_env.h"
#include "platform/cp850.h"

namespace {

class GradeChoosers : public DialogTest {
 protected:
  void TearDown() override {
    // Frees the list a test left behind. Some tests build none, so the free routine must accept
    // null.
    Iva_Free_Grade_List(list);
    Iva_Set_Grade_Parameter_Mode(0);
    DialogTest::TearDown();
  }
  Iva_Grade_List* list = nullptr;
};

TEST_F(GradeChoosers, ConcreteListOfTheParameterSheet) {
  list = Iva_Build_Concrete_Grade_List(2, 1 | 2 | 4 | 8);
  // 5 old grades, 15 normal and 11 lightweight ones and the free entry make 32; a separator
  // between each two groups adds 3.
  ASSERT_EQ(list->count, 35);
  EXPECT_EQ(list->option, 1);
  struct Entry {
    int index;
    const char* name;
    int code, flags;
  } entries[] = {{0, "B15", 0, IVA_GRADE_OLD_CONCRETE},
                 {5, "-------", -1, IVA_GRADE_SEPARATOR},
                 {6, "C12/15", 5, 0},
                 {20, "C100/115", 19, 0},
                 {22, "LC12/13", 5, IVA_GRADE_LIGHTWEIGHT},
                 {33, "-------", -1, IVA_GRADE_SEPARATOR},
                 {34, "frei", IVA_FREE_CONCRETE_CODE, IVA_GRADE_FREE_CONCRETE}};
  for (const Entry& e : entries) {
    EXPECT_STREQ(Iva_Get_Grade_List_Name(list, e.index), e.name);
    EXPECT_EQ(list->codes[e.index], e.code) << e.name;
    EXPECT_EQ(list->flags[e.index], e.flags) << e.name;
  }
  EXPECT_EQ(list->colours[0], Nearest_RGB_Color(0, 164, 0));
  EXPECT_EQ(list->colours[34], Nearest_RGB_Color(0, 0, 255));
  // Normal and lightweight grades share their codes, so only the flags tell them apart: code 8 is
  // index 25 with the lightweight flag and index 9 without it. An unknown code falls back to 0.
  EXPECT_EQ(Iva_Find_Grade_List_Index(list, 8, IVA_GRADE_LIGHTWEIGHT), 25);  // LC30/33
  EXPECT_EQ(Iva_Find_Grade_List_Index(list, 8, 0), 9);                      // C30/37
  EXPECT_EQ(Iva_Find_Grade_List_Index(list, 99, 0), 0);
  // Each build hands over a new list, so the old one is freed before the pointer is overwritten.
  // TearDown frees the last one.
  Iva_Free_Grade_List(list);
  list = Iva_Build_Concrete_Grade_List(0, 2);
  EXPECT_EQ(list->count, 0);
  Iva_Free_Grade_List(list);
  list = Iva_Build_Concrete_Grade_List(0, 1 | 4);
  EXPECT_EQ(list->count, 5);
}

TEST_F(GradeChoosers, SteelListsByKind) {
  struct Case {
    int kind, count;
    // Name at index 4, counted from 0. The list of kind 0 has three entries, so the index lies
    // past its end and the name must be empty.
    const char* fourth;
  } cases[] = {{0, 3, ""}, {1, 8, "BSt 500 (A)"}, {2, 8, "B500A"}};
  for (const Case& c : cases) {
    list = Iva_Build_Steel_Grade_List(c.kind);
    EXPECT_EQ(list->count, c.count);
    EXPECT_STREQ(Iva_Get_Grade_List_Name(list, 4), c.fourth);
    Iva_Free_Grade_List(list);
    // Leaves no freed pointer behind for TearDown.
    list = nullptr;
  }
  list = Iva_Build_Steel_Grade_List(2);
  EXPECT_EQ(list->codes[7], IVA_FREE_STEEL_CODE);
  EXPECT_EQ(list->flags[7], IVA_GRADE_FREE_STEEL);
}

TEST_F(GradeChoosers, SeparatorsResolveToTheEntryAbove) {
  list = Iva_Build_Concrete_Grade_List(2, 1 | 2 | 4);
  int code = 0, flags = 0;
  Iva_Get_Grade_List_Entry(list, 5, &code, &flags);  // separator after B55
  EXPECT_EQ(code, 4);
  EXPECT_EQ(flags, IVA_GRADE_OLD_CONCRETE);
  // An index equal to the count is past the end and gives code -1 and flags 0.
  Iva_Get_Grade_List_Entry(list, list->count, &code, &flags);
  EXPECT_EQ(code, -1);
  EXPECT_EQ(flags, 0);
  // A list that starts with a separator: index 0 stays 0.
  int codes[2] = {-1, 7}, entry_flags[2] = {IVA_GRADE_SEPARATOR, 0}, colours[2] = {0, 0};
  char names[2][9] = {"-------", "C20/25"};
  // Built on the stack from local arrays, so it must never be passed to Iva_Free_Grade_List.
  // name_width has to match the row length of names.
  Iva_Grade_List hand;
  hand.count = 2;
  hand.name_width = 9;
  hand.names = names[0];
  hand.codes = codes;
  hand.flags = entry_flags;
  hand.colours = colours;
  Open_Area();
  int index = 0, on = 1;
  Iva_Add_Grade_Choice(10, 30, &hand, &index, &on);
  EXPECT_EQ(index, 0);
  Iva_Get_Grade_List_Entry(&hand, 0, &code, nullptr);
  EXPECT_EQ(code, -1);
  index = 5;
  Iva_Add_Grade_Choice(10, 30, list, &index, &on);
  // The choice corrects the caller's index in place: 5 is the separator, so 4, the entry above it,
  // is stored.
  EXPECT_EQ(index, 4);
  Close_Sheet();
}

// A sheet holding the concrete chooser.
Mat_Concrete_Grade grade;
// Shared with the content callback below, which cannot capture and so reaches the list, the index
// and the result through these globals.
Iva_Grade_List* shown = nullptr;
int chosen = 0;
int extra = -1;

TEST_F(GradeChoosers, FreeConcreteInLinkModeOpensTheSheetOnTheNextFill) {
  list = Iva_Build_Concrete_Grade_List(2, 1 | 2 | 4);
  shown = list;
  chosen = list->count - 1;  // "frei"
  // Starts with a grade other than C25/30, so the final check shows that opening the sub-sheet
  // replaced it.
  Mat_Init_Concrete_Grade(&grade, 7, 0, 2200.0);  // C45/55
  Iva_Set_Grade_Parameter_Mode(1);
  Iva_Dialog_Record record;
  Iva_Init_Dialog_Record(&record);
  Iva_Tab_Record tab;
  Iva_Init_Tab_Records(1, &tab);
  tab.content_callback = [](int area, int) {
    extra = Iva_Add_Concrete_Grade_Chooser(area, 10, 40, &grade, shown, &chosen);
  };
  // The press only requests the sub-sheet. It opens during the next fill and takes the 100, which
  // leaves the 200 for the outer sheet.
  Plat_Script_Push("press", "1");    // the link
  Plat_Script_Push("sheet", "100");  // the sub-sheet opened on the next fill: cancelled
  Plat_Script_Push("sheet", "200");
  EXPECT_EQ(Iva_Run_Dialog(&record, 1, &tab), 1);
  EXPECT_EQ(extra, 23);
  bool sub_sheet = false;
  for (const Plat_Sheet& s : Plat_Sheets()) sub_sheet = sub_sheet || s.title == "Freie Definition des Betons";
  EXPECT_TRUE(sub_sheet);
  // Cancelled, the sub-sheet leaves the record at C25/30, its starting values.
  EXPECT_STREQ(grade.name, "C25/30");
  EXPECT_DOUBLE_EQ(grade.fck, 25000.0);
}

TEST_F(GradeChoosers, LightweightEntryAddsDensityAndAlpha) {
  list = Iva_Build_Concrete_Grade_List(2, 2 | 8);
  const int area = Open_Area();
  int index = Iva_Find_Grade_List_Index(list, 8, IVA_GRADE_LIGHTWEIGHT);
  Mat_Init_Concrete_Grade(&grade, 4, 1, 1800.0);
  // The lightweight entry needs a second row of 23 for its two fields, giving 46. Index 0 is no
  // lightweight grade and stays at 23.
  EXPECT_EQ(Iva_Add_Concrete_Grade_Chooser(area, 10, 40, &grade, list, &index), 46);
  index = 0;
  EXPECT_EQ(Iva_Add_Concrete_Grade_Chooser(area, 10, 40, &grade, list, &index), 23);
  Close_Sheet();
}

TEST_F(GradeChoosers, AutomaticEcmFollowsTheTypedStrength) {
  Mat_Init_Concrete_Grade(&grade, 0, 0, 2200.0);
  // Fields: density, alpha, fck, eps c2, eps c2u, n, Ecm; the check box is ticked.
  Plat_Script_Push("field", "3 40");
  Plat_Script_Push("sheet", "200");
  EXPECT_EQ(Iva_Edit_Free_Concrete_Grade(&grade), 1);
  // The field is in MN/m² and the record in kN/m², so the typed 40 is stored as 40000.
  EXPECT_DOUBLE_EQ(grade.fck, 40000.0);
  // Ecm = alpha_i x 9500 (fck + 8)^(1/3) MN/m², alpha_i = 0.8 + 0.2 (fck + 8) / 88.
  const double expected = (0.8 + 0.2 * 48.0 / 88.0) * 9.5e6 * std::cbrt(48.0);
  EXPECT_NEAR(grade.ecm, expected, 1e-3);
}

TEST_F(GradeChoosers, AutomaticEcmStaysInItsUnitWhereTheFieldsCannotTakeTheirFactors) {
  // Outside a running dialog the fields show the record as it is (kN/m²):
  // Ecm follows fck = 30 MN/m² in kN/m² too.
  Mat_Init_Concrete_Grade(&grade, 4, 0, 2200.0);  // C30/37
  grade.ecm_auto = 1;
  // Zeroed so that the value checked below can only come from the automatic calculation.
  grade.ecm = 0.0;
  const int area = Open_Area();
  EXPECT_EQ(Iva_Add_Concrete_Parameter_Fields(area, 20, 0, &grade), 183);
  // The strength must stay 30000. Had it been taken for MN/m², Ecm would be far from the expected
  // 28.3 million or so.
  EXPECT_DOUBLE_EQ(grade.fck, 30000.0);
  const double expected = (0.8 + 0.2 * 38.0 / 88.0) * 9.5e6 * std::cbrt(38.0);
  EXPECT_NEAR(grade.ecm, expected, 1e-3);
  Close_Sheet();
}

TEST_F(GradeChoosers, CancelledSheetLeavesTheResetValues) {
  Mat_Init_Concrete_Grade(&grade, 9, 0, 2200.0);  // C55/67
  Plat_Script_Push("field", "3 40");
  Plat_Script_Push("sheet", "100");
  EXPECT_EQ(Iva_Edit_Free_Concrete_Grade(&grade), 0);
  Mat_Concrete_Grade reset;
  // Code 3 is the grade a cancelled sheet leaves. The record must match it, with neither the
  // C55/67 it came with nor the typed 40.
  Mat_Init_Concrete_Grade(&reset, 3, 0, 2200.0);
  EXPECT_STREQ(grade.name, reset.name);
  EXPECT_DOUBLE_EQ(grade.fck, reset.fck);
  EXPECT_DOUBLE_EQ(grade.ecm, reset.ecm);
  Mat_Steel_Grade steel;
  Mat_Init_Steel_Grade(&steel, 1);
  Plat_Script_Push("field", "1 600");
  Plat_Script_Push("sheet", "200");
  EXPECT_EQ(Iva_Edit_Free_Steel_Grade(&steel), 1);
  // The confirmed 600 is stored as 600000, by the same factor of 1000 as for concrete.
  EXPECT_DOUBLE_EQ(steel.fyk, 600000.0);
}

}  // namespace
