// Fixture of the input-sheet tests: the dialog tests' clean headless
// screen, sheet list, script queue and toolkit state, the program's records
// at their defaults (and the calculation records derived from them), and
// helpers to script the user's actions and read what the sheets showed.
#pragma once

#include <string>
#include <vector>

#include "dialog/dialog_test_env.h"
#include "frame/calc_records.h"
#include "frame/input_data.h"

class SheetTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    Plat_Clear_Draw_Log();
    Dst_Set_Default_Data(&Dst_Get_Input(), &Dst_Get_Loads());
    Dst_Convert_Input_To_Calc(&Dst_Get_Geometry(), &Dst_Get_Params(), &Dst_Get_Input(),
                              &Dst_Get_Loads());
  }
  void TearDown() override {
    EXPECT_EQ(Plat_Open_Sheet_Count(), 0);
    DialogTest::TearDown();
    Plat_Set_Message_Echo(1);
    Dst_Set_Norm_Choice(DST_NORM_EC2);
  }
  // Events as "kind value" texts, in the order the user acts.
  static void Script(std::initializer_list<const char*> events) {
    for (const char* e : events) {
      const std::string s = e;
      const std::size_t sp = s.find(' ');
      Plat_Script_Push(s.substr(0, sp).c_str(),
                       sp == std::string::npos ? "" : s.substr(sp + 1).c_str());
    }
  }
  // Whether a message box showed a line holding the text (code page 850).
  static bool Shown(const std::string& text) {
    for (const Plat_Message_Box& b : Plat_Message_Boxes())
      for (const std::string& line : b.lines)
        if (line.find(text) != std::string::npos) return true;
    return false;
  }
  // Whether a text drawn on the screen holds the text.
  static bool Drawn(const std::string& text) {
    for (const Plat_Draw_Op& op : Plat_Draw_Log())
      if (op.op == "Text" && op.text.find(text) != std::string::npos) return true;
    return false;
  }
  static const Plat_Sheet* Last_Sheet_Titled(const std::string& title) {
    const std::vector<Plat_Sheet>& sheets = Plat_Sheets();
    for (auto it = sheets.rbegin(); it != sheets.rend(); ++it)
      if (it->title == title) return &*it;
    return nullptr;
  }
};
