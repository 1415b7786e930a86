// The main menu's road into the three input sheets through the scripted
// event queue: what each sheet confirms reaches the input record the way
// the menu converts it back.
#include "frame/input_sheets.h"

#include <algorithm>

#include "frame/main_menu.h"
#include "frame/input_data.h"
#include "platform/cp850.h"
#include "sheet_test_env.h"

namespace {

class MenuRoad : public SheetTest {
 protected:
  void SetUp() override {
    SheetTest::SetUp();
    Dst_Set_Sheet_Functions(Dst_Input_Sheet_Functions());
  }
  void TearDown() override {
    Dst_Set_Sheet_Functions({nullptr, nullptr, nullptr});
    SheetTest::TearDown();
  }
  static double Width(const Dst_Polygon& p) {
    const auto [lo, hi] = std::minmax_element(p.x.begin(), p.x.end());
    return *hi - *lo;
  }
};

TEST_F(MenuRoad, EachSheetIsReachedAndItsConfirmationLandsInTheInput) {
  Script({// Geometry: c_x = 45 cm, confirmed.
          "sheet 1", "sheet 12", "type 45", "sheet 60",
          // Parameters: ground slab, confirmed.
          "sheet 3", "check 2", "sheet 200",
          // Loads: a new case with V_Ed = 300 kN and 0.1 N/mm² soil pressure.
          "sheet 4", "tab 0", "row_add", "cell 1 3 300", "cell 1 6 0.1", "sheet 200",
          // End without saving.
          "sheet 8", "switch 0", "sheet 1"});
  EXPECT_EQ(Dst_Main_Menu(), 0);
  EXPECT_EQ(Plat_Script_Pending(), 0);
  const Dst_Input_Record& in = Dst_Get_Input();
  EXPECT_DOUBLE_EQ(in.column_b, 0.45);
  EXPECT_NEAR(Width(in.column), 0.45, 1e-12);
  EXPECT_EQ(in.slab_kind, 1);
  ASSERT_EQ(Dst_Get_Loads().count(), 1);
  EXPECT_DOUBLE_EQ(Dst_Get_Loads().rows[0].soil_pressure, 100.0);
  // The menu takes the design forces of the first case after the load sheet.
  EXPECT_DOUBLE_EQ(Dst_Get_Forces().v_ed, 300.0);
  EXPECT_NE(Last_Sheet_Titled("GEOMETRIE"), nullptr);
  EXPECT_NE(Last_Sheet_Titled("Nachweisparameter"), nullptr);
  EXPECT_NE(Last_Sheet_Titled("Belastung"), nullptr);
}

TEST_F(MenuRoad, CancelledSheetsChangeNothing) {
  const Dst_Input_Record before = Dst_Get_Input();
  Script({"sheet 1", "sheet 12", "type 45", "sheet 58",
          "sheet 3", "check 2", "check 5", "sheet 100",
          "sheet 4", "tab 0", "row_add", "cell 1 3 300", "sheet 100",
          "sheet 8", "switch 0", "sheet 1"});
  EXPECT_EQ(Dst_Main_Menu(), 0);
  EXPECT_EQ(Plat_Script_Pending(), 0);
  const Dst_Input_Record& in = Dst_Get_Input();
  EXPECT_DOUBLE_EQ(in.column_b, before.column_b);
  EXPECT_EQ(in.slab_kind, before.slab_kind);
  EXPECT_EQ(Dst_Get_Norm_Choice(), DST_NORM_EC2);
  EXPECT_EQ(Dst_Get_Loads().count(), 0);
}

}  // namespace
