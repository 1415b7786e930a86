#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "material/bars.h"
#include "material_test_env.h"
#include "platform/cp850.h"
#include "platform/pixel.h"
#include "platform/sheet_controls.h"

namespace {

class BarAreaDialogTest : public MaterialTest {
 protected:
  void SetUp() override {
    MaterialTest::SetUp();
    for (int i = 0; i < 9; ++i) Bew_Get_Bar_Area_Counts()[i] = 0.0;
    Plat_Clear_Sheet_Controls();
    Plat_Clear_Draw_Log();
  }
  static bool Drawn(const std::string& text) {
    for (const Plat_Draw_Op& op : Plat_Draw_Log())
      if (op.op == "Text" && op.text == text) return true;
    return false;
  }
  // The texts the sheet was given as decoration (labels).
  static std::vector<std::string> Labels(const Plat_Sheet& sheet) {
    std::vector<std::string> out;
    if (const Plat_Sheet_Controls* c = Plat_Sheet_Controls_Of(sheet.handle))
      for (const Plat_Control& control : c->controls)
        if (control.kind == Plat_Control_Kind::Text) out.push_back(control.text);
    return out;
  }
};

TEST_F(BarAreaDialogTest, CountsTypedIntoTheFieldsGiveTheTotalOfTheRoundedCounts) {
  Plat_Script_Push("float", "4 4");    // 4 bars of 12 mm: 4.52 cm²
  Plat_Script_Push("float", "1 2.4");  // 2 bars of 6 mm: 0.57 cm²
  Plat_Script_Push("sheet", "2");      // OK
  EXPECT_DOUBLE_EQ(Bew_Edit_Bar_Area(), 4.52e-4 + 5.7e-5);
  EXPECT_EQ(Plat_Script_Pending(), 0);
  const std::vector<Plat_Sheet>& sheets = Plat_Sheets();
  ASSERT_EQ(sheets.size(), 1u);  // one sheet, edited round after round
  const Plat_Sheet& s = sheets.back();
  EXPECT_EQ(s.title, "Bew.fläche Stabstahl"_cpv);
  const std::vector<std::string> labels = Labels(s);
  ASSERT_EQ(labels.size(), 10u);
  EXPECT_EQ(labels[0], "\x8C  6 =");
  EXPECT_EQ(labels[8], "\x8C 28 =");
  EXPECT_EQ(labels[9], "\xB2 =");
  // Nine two-digit count fields stepping by one bar.
  const Plat_Sheet_Controls* c = Plat_Sheet_Controls_Of(s.handle);
  ASSERT_NE(c, nullptr);
  int fields = 0;
  for (const Plat_Control& control : c->controls)
    if (control.kind == Plat_Control_Kind::Float) {
      ++fields;
      EXPECT_EQ(control.format, "%2.0f");
      EXPECT_DOUBLE_EQ(control.step, 1.0);
    }
  EXPECT_EQ(fields, 9);
  // The areas as shown before the last round.
  EXPECT_TRUE(Drawn("  4.52 cm²"_cp));
  EXPECT_TRUE(Drawn("  0.57 cm²"_cp));
  EXPECT_TRUE(Drawn("  5.09 cm²"_cp));
  EXPECT_EQ(Plat_Open_Sheet_Count(), 0);
}

TEST_F(BarAreaDialogTest, BreakGivesMinusOneAndKeepsTheCounts) {
  Bew_Get_Bar_Area_Counts()[8] = 1.0;
  Plat_Script_Push("float", "8 3");
  Plat_Script_Push("sheet", "1");
  EXPECT_DOUBLE_EQ(Bew_Edit_Bar_Area(), -1.0);
  // Headless without a script the first button answers: break.
  EXPECT_DOUBLE_EQ(Bew_Edit_Bar_Area(), -1.0);
  EXPECT_DOUBLE_EQ(Bew_Get_Bar_Area_Counts()[8], 1.0);
  EXPECT_DOUBLE_EQ(Bew_Get_Bar_Area_Counts()[7], 3.0);  // kept for the next call
  Bew_Get_Bar_Area_Counts()[7] = 0.0;
  Plat_Script_Push("sheet", "2");
  EXPECT_DOUBLE_EQ(Bew_Edit_Bar_Area(), 6.16e-4);  // one bar of 28 mm
  // The dialog opens where it was left.
  const std::vector<Plat_Sheet>& sheets = Plat_Sheets();
  ASSERT_EQ(sheets.size(), 3u);
  EXPECT_EQ(sheets[0].x1, sheets[2].x1);
  EXPECT_EQ(sheets[0].y1, sheets[2].y1);
}

TEST_F(BarAreaDialogTest, NegativeCountIsTakenAsNoBars) {
  Plat_Script_Push("float", "3 -4");
  Plat_Script_Push("float", "2 1");
  Plat_Script_Push("sheet", "2");
  EXPECT_DOUBLE_EQ(Bew_Edit_Bar_Area(), 5.0e-5);  // one bar of 8 mm
  EXPECT_DOUBLE_EQ(Bew_Get_Bar_Area_Counts()[2], 0.0);
}

}  // namespace
