// Sheet controls and the scripted user actions that reach them.
#include "platform/input_events.h"
#include "platform/prop_sheet.h"
#include "platform/script.h"
#include "platform/sheet_controls.h"

#include <gtest/gtest.h>

namespace {

// The script queue, the open sheets and their controls outlive a single test, so each test starts
// by clearing them.
class SheetControls : public ::testing::Test {
 protected:
  void SetUp() override {
    Plat_Script_Clear();
    Plat_Clear_Sheets();
    Plat_Clear_Sheet_Controls();
    M_LEFT = M_XPOS = M_YPOS = 0;
    // GoogleTest allows one stderr capture at a time, so a test body in this fixture must not
    // start another before TearDown ends this one.
    testing::internal::CaptureStderr();
  }
  void TearDown() override {
    stderr_text = testing::internal::GetCapturedStderr();
    while (Plat_Open_Sheet_Count() > 0) Undefine_Prop_Sheet();
    Plat_Script_Clear();
  }
  std::string stderr_text;
};

TEST_F(SheetControls, TabFloatAndRadioEventsEndTheRoundWithTheirCodes) {
  Define_Prop_Sheet(100, 100, 500, 400, 1, 0, "Blatt", 50, 1);
  Add_Single_Button_to_PS(10, 10, 40, 30, "abbrechen", 2);
  const int reg = Add_Register_to_PS(110, 130, 490, 160);
  Add_Member_to_Register(reg, 110, 200, 1000, 0);
  Add_Member_to_Register(reg, 201, 290, 1001, -1);  // cannot be picked
  double first = 1.0, second = 2.0;
  Add_Float_to_PS(20, 40, 5, "%5.1f", &first, 4);
  Add_Float_to_PS(20, 60, 5, "%5.1f", &second, 5);
  int mode = 1;
  Add_Alternativ_Button_to_PS(20, 80, "zwei", &mode, 2, 3);
  // A value that is not finite is no number a field takes: dropped.
  const char* script[][2] = {{"tab", "0"},       {"tab", "1"},  // dropped: the sheet goes on
                             {"float", "1 nan"},  {"float", "1 inf"},
                             {"float", "2 7.25"}, {"radio", "1"},
                             {"float", "9 1"},    {"sheet", "2"}};
  // The whole script is queued before the first round; each Edit_Prop_Sheet call then takes events
  // from the front until one of them gives it a code to return.
  for (auto& s : script) Plat_Script_Push(s[0], s[1]);
  EXPECT_EQ(Edit_Prop_Sheet(), 1000);
  // Passes over the tab that cannot be picked and both non-finite values, which would have shown
  // as 1001 or 4. Fields count from one, so "2 7.25" sets second and returns its code 5.
  EXPECT_EQ(Edit_Prop_Sheet(), 5);
  EXPECT_DOUBLE_EQ(second, 7.25);
  EXPECT_DOUBLE_EQ(first, 1.0);
  EXPECT_EQ(Edit_Prop_Sheet(), 3);
  EXPECT_EQ(mode, 2);
  EXPECT_EQ(Edit_Prop_Sheet(), 2);  // "float 9" names no field: dropped
  EXPECT_EQ(Plat_Script_Pending(), 0);
}

TEST_F(SheetControls, ClicksReachTheAreaUnderThemOrTheOutsideCode) {
  Define_Prop_Sheet(100, 100, 500, 400, 1, 0, "Blatt", 50, 1);
  // The point 200,200 lies in both areas, so the code that comes back shows which of the two gets
  // the click.
  const int escape = Add_Escape_Area_to_PS(150, 150, 300, 300, 2001);
  Add_Scrollable_Area_to_PS(150, 150, 450, 350, 1, 0, 10, 10, nullptr, nullptr, 1);
  Set_ClickOutsideEvent_to_PS(99);
  Plat_Script_Push("click", "200 200");
  EXPECT_EQ(Edit_Prop_Sheet(), 2001);
  EXPECT_EQ(M_LEFT, 1);
  EXPECT_EQ(M_XPOS, 200);
  Change_Activity_PS(escape, 0);
  Plat_Script_Push("click", "200 200");
  EXPECT_EQ(Edit_Prop_Sheet(), 1);  // the scrollable area below it
  Plat_Script_Push("click", "20 20");
  EXPECT_EQ(Edit_Prop_Sheet(), 99);
}

TEST_F(SheetControls, ValuesNoFieldTookAreDroppedBeforeTheSheetAnswers) {
  Define_Prop_Sheet(100, 100, 500, 400, 1, 0, "Blatt", 50, 1);
  Add_Single_Button_to_PS(10, 10, 40, 30, "abbrechen", 2);
  Plat_Script_Push("type", "12");
  // No control carries the code 7: a sheet event hands back its number as written. The typed value
  // in front must go first, or it would block this event.
  Plat_Script_Push("sheet", "7");
  EXPECT_EQ(Edit_Prop_Sheet(), 7);
}

TEST_F(SheetControls, ShortEditsTakeTypedValuesAndMoveOnWhileMoreFollow) {
  double v = 1.0;
  char text[8] = "alt";
  // Both values wait before the first edit, which therefore returns 1 for more to come; the second
  // empties the queue and returns 0.
  Plat_Script_Push("type", "2.5");
  Plat_Script_Push("type", "neuer Text");
  EXPECT_EQ(Short_Edit_Float(0, 0, "%5.1f", &v), 1);
  EXPECT_DOUBLE_EQ(v, 2.5);
  // The limit 7 plus the terminator fills text[8] exactly, so the ten characters are cut to seven.
  EXPECT_EQ(Short_Edit_Text(0, 0, text, 7, 0), 0);
  EXPECT_STREQ(text, "neuer T");
  EXPECT_EQ(Short_Edit_Float(0, 0, "%5.1f", &v), 0);  // nothing typed
  EXPECT_DOUBLE_EQ(v, 2.5);
  // Hexadecimal is no value: the field keeps its own (a slip of a script file).
  Plat_Script_Push("type", "0x10");
  Short_Edit_Float(0, 0, "%5.1f", &v);
  EXPECT_DOUBLE_EQ(v, 2.5);
}

TEST_F(SheetControls, MessagesFromKeysWheelAndClicks) {
  Plat_Script_Push("keys", "336 13");
  Plat_Script_Push("wheel", "-1");
  Plat_Script_Push("click", "30 40");
  JOV_MESSAGE m;
  // A message kind not asked for is neither skipped nor consumed: the next call still finds key
  // 336.
  EXPECT_EQ(GetJOVMessage(JOV_MSG_LEFT_DOWN, &m), JOV_MSG_NONE);  // a key is in front
  EXPECT_EQ(GetJOVMessage(0x14022, &m), JOV_MSG_KEY);
  EXPECT_EQ(m.key, 336);
  EXPECT_EQ(GetJOVMessage(0x14022, &m), JOV_MSG_KEY);
  EXPECT_EQ(m.key, 13);
  EXPECT_EQ(GetJOVMessage(0x14022, &m), JOV_MSG_WHEEL);
  EXPECT_EQ(m.wheel, -1);
  EXPECT_EQ(GetJOVMessage(0x14022, &m), JOV_MSG_LEFT_DOWN);
  EXPECT_EQ(M_LEFT, 1);
  EXPECT_EQ(M_YPOS, 40);
  EXPECT_EQ(GetJOVMessage(0x14022, &m), JOV_MSG_NONE);
}

TEST_F(SheetControls, MenuEntriesChosenByTextOrCode) {
  const MENUE_ENTRY sub[2] = {{"aufsteigend", 1, 1, nullptr, 0}, {"absteigend", 0, 2, nullptr, 0}};
  const MENUE_ENTRY menu[2] = {{"Spalte sortieren", 1, 0, sub, 2}, {"Spalte belegen", 1, 3, nullptr, 0}};
  // The text is looked for in submenus as well: the entry sits below "Spalte sortieren" and gives
  // its own code 1.
  Plat_Script_Push("menu", "aufsteigend");
  EXPECT_EQ(Menue_Manager(0, 0, menu, 2), 1);
  Plat_Script_Push("menu", "absteigend");  // greyed
  EXPECT_EQ(Menue_Manager(0, 0, menu, 2), 0);
  Plat_Script_Push("menu", "3");
  EXPECT_EQ(Menue_Manager(0, 0, menu, 2), 3);
  EXPECT_EQ(Menue_Manager(0, 0, menu, 2), 0);  // closed without a choice
}

TEST_F(SheetControls, ScrollableAreaKeepsItsScrollInsideTheContent) {
  Define_Prop_Sheet(100, 100, 500, 400, 1, 0, "Blatt", 50, 1);
  static int draws = 0;
  draws = 0;
  const int area = Add_Scrollable_Area_to_PS(100, 100, 300, 200, 1, 0, 10, 10,
                                             [](int, int, int, int, int, int, void*) { ++draws; },
                                             nullptr, 1);
  Resize_Origin_of_Scrollable_Area_PS(area, 500, 150);
  // The window shows 200 by 100 of a content of 500 by 150, so the scroll ends at 500 - 200 = 300
  // and 150 - 100 = 50; 900 and 80 are cut to that.
  Set_Scrollable_Area_PS(area, 900, 80);
  int x = 0, y = 0;
  Inquire_Scrollable_Area_PS(area, &x, &y);
  EXPECT_EQ(x, 300);
  EXPECT_EQ(y, 50);
  EXPECT_EQ(draws, 1);
  Set_Scrollable_Area_PS(area, 300, 50);  // not moved: not drawn again
  Change_Activity_PS(area, 1);
  EXPECT_EQ(draws, 2);
}

TEST_F(SheetControls, TableCellsAndQuickEdit) {
  Define_Prop_Sheet(100, 100, 500, 400, 1, 0, "Blatt", 50, 1);
  Add_Tabel_to_PS(10, 10, 300, 200, 50);
  Add_Count_Column_to_Tabel("Nr", 3);
  Add_Doub_Column_to_Tabel("x", 8, "%8.2f");
  Set_Tabel_to_Constant_Size(3);
  Fill_Doub_Column_of_Tabel(2, 1, 4.5);
  Fill_Doub_Column_of_Tabel(1, 1, 9.0);  // the count column stays the row number
  EXPECT_DOUBLE_EQ(Get_Doub_Column_of_Tabel(2, 1), 4.5);
  EXPECT_DOUBLE_EQ(Get_Doub_Column_of_Tabel(1, 3), 3.0);
  // Row 4 lies past the constant size of 3 and reads as zero.
  EXPECT_DOUBLE_EQ(Get_Doub_Column_of_Tabel(2, 4), 0.0);
  // The script names the row first and the column second, the reverse of the Fill and Get calls:
  // row 3, column 2 is read back below as (2, 3).
  Plat_Script_Push("tabel", "3 2 -1.5");
  EXPECT_EQ(Edit_Prop_Sheet(), 50);
  EXPECT_DOUBLE_EQ(Get_Doub_Column_of_Tabel(2, 3), -1.5);
  double v = 1.0;
  Add_Float_to_PS(20, 40, 5, "%5.1f", &v, 0);
  Plat_Script_Push("type", "7");
  EXPECT_EQ(Quick_Edit_Prop_Sheet(), 1);
  EXPECT_DOUBLE_EQ(v, 7.0);
  EXPECT_EQ(Quick_Edit_Prop_Sheet(), 0);
}

}  // namespace
