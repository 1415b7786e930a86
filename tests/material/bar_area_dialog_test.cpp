#include <gtest/gtest.h>

#include <string>

#include "material/bars.h"
#include "material_test_env.h"
#include "platform/cp850.h"

namespace {

class BarAreaDialogTest : public MaterialTest {
 protected:
  void SetUp() override {
    MaterialTest::SetUp();
    for (int i = 0; i < 9; ++i) Bew_Get_Bar_Area_Counts()[i] = 0.0;
  }
  static bool Has_Item(const Plat_Sheet& sheet, const std::string& item) {
    for (const std::string& s : sheet.items)
      if (s == item) return true;
    return false;
  }
};

TEST_F(BarAreaDialogTest, OkGivesTheTotalOfTheRoundedCounts) {
  double* counts = Bew_Get_Bar_Area_Counts();
  counts[3] = 4.0;                 // 4 bars of 12 mm: 4.52 cm²
  counts[0] = 2.4;                 // 2 bars of 6 mm: 0.57 cm²
  Plat_Script_Push("sheet", "7");  // any other event: the next round
  Plat_Script_Push("sheet", "2");  // OK
  EXPECT_DOUBLE_EQ(Bew_Edit_Bar_Area(), 4.52e-4 + 5.7e-5);
  EXPECT_EQ(Plat_Script_Pending(), 0);
  const std::vector<Plat_Sheet>& sheets = Plat_Sheets();
  ASSERT_EQ(sheets.size(), 2u);
  const Plat_Sheet& s = sheets.back();
  EXPECT_EQ(s.title, "Bew.fläche Stabstahl"_cpv);
  EXPECT_TRUE(Has_Item(s, "text \x8C  6 ="));
  EXPECT_TRUE(Has_Item(s, "text \x8C 28 ="));
  EXPECT_TRUE(Has_Item(s, "text   4.52 cm²"_cp));
  EXPECT_TRUE(Has_Item(s, "text   0.57 cm²"_cp));
  EXPECT_TRUE(Has_Item(s, "text \xB2 ="));
  EXPECT_TRUE(Has_Item(s, "text   5.09 cm²"_cp));
  // The second round opens where the first was left.
  EXPECT_EQ(sheets[0].x1, sheets[1].x1);
  EXPECT_EQ(sheets[0].y1, sheets[1].y1);
  EXPECT_EQ(Plat_Open_Sheet_Count(), 0);
}

TEST_F(BarAreaDialogTest, BreakGivesMinusOneAndKeepsTheCounts) {
  Bew_Get_Bar_Area_Counts()[8] = 1.0;
  Plat_Script_Push("sheet", "1");
  EXPECT_DOUBLE_EQ(Bew_Edit_Bar_Area(), -1.0);
  // Headless without a script the first button answers: break.
  EXPECT_DOUBLE_EQ(Bew_Edit_Bar_Area(), -1.0);
  EXPECT_DOUBLE_EQ(Bew_Get_Bar_Area_Counts()[8], 1.0);
  Plat_Script_Push("sheet", "2");
  EXPECT_DOUBLE_EQ(Bew_Edit_Bar_Area(), 6.16e-4);  // one bar of 28 mm
}

}  // namespace
