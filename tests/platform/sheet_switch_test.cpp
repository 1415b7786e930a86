// Yes/no switches of a sheet set by scripted "switch" events, and the
// help button's record.
#include <gtest/gtest.h>

#include "platform/prop_sheet.h"
#include "platform/script.h"

namespace {

TEST(SheetSwitch, ScriptedEventsSetTheSwitchesBeforeTheSheetEnds) {
  Plat_Script_Clear();
  Plat_Clear_Sheets();
  int first = 1, second = 0;
  Define_Prop_Sheet(0, 0, 100, 100, 1, 1, "T", 4, 1);
  Add_Single_Button_to_PS(0, 0, 10, 10, "OK", 1);
  Add_Logical_Button_to_PS(20, 20, &first, "ja", "nein");
  Add_Logical_Button_to_PS(20, 40, &second, "ja", "nein");
  Add_Help_to_PS(50, 50, "KEY_1");
  Plat_Script_Push("switch", "0");
  Plat_Script_Push("switch", "2 1");
  Plat_Script_Push("switch", "3 1");  // no third switch: reported, ignored
  Plat_Script_Push("sheet", "1");
  testing::internal::CaptureStderr();
  EXPECT_EQ(Edit_Prop_Sheet(), 1);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("switch 3 1"), std::string::npos);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(Plat_Script_Pending(), 0);
  EXPECT_EQ(Plat_Sheets().back().items,
            (std::vector<std::string>{"button 1 OK", "switch", "switch", "help KEY_1"}));
  // Once the sheet is gone its flags are no longer reachable.
  Undefine_Prop_Sheet();
  Plat_Script_Push("switch", "1");
  testing::internal::CaptureStderr();
  EXPECT_EQ(Edit_Prop_Sheet(), 0);
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(first, 0);
}

}  // namespace
