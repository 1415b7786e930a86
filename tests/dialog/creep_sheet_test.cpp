// The creep and shrinkage sheet run headless with scripted footer buttons.
#include "dialog/creep_sheet.h"

#include <gtest/gtest.h>

#include <string>

#include "dialog/dialog_runner.h"
#include "material/creep.h"
#include "platform/cp850.h"
#include "platform/message_box.h"
#include "platform/prop_sheet.h"
#include "platform/script.h"

namespace {

class CreepSheetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Plat_Set_Message_Echo(0);
    Plat_Clear_Message_Boxes();
    Plat_Clear_Sheets();
    Plat_Script_Clear();
    Mat_Set_Creep_Norm(4);
  }
  void TearDown() override {
    Plat_Script_Clear();
    Mat_Set_Creep_Norm(0);
  }
  int Run(int mode) {
    return Mat_Edit_Creep_Shrinkage(mode, &phi, &eps, &creep, &shrink, &cement, &rh, &area,
                                    &perimeter, &h0, &t0, &factor, 38.0, 30.0);
  }
  double phi = 9.0, eps = 9.0;
  int creep = 7, shrink = 7, cement = 1;
  double rh = 30.0, area = 1000.0, perimeter = 100.0, h0 = -1.0, t0 = 28.0, factor = 1.5;
};

TEST_F(CreepSheetTest, ConfirmWritesInputsAndResults) {
  Plat_Script_Push("sheet", "200");
  ASSERT_EQ(Run(0), 1);
  EXPECT_EQ(creep, 1);
  EXPECT_EQ(shrink, 1);
  EXPECT_EQ(rh, 40.0);  // 30 % is shown and used as 40 %
  EXPECT_EQ(h0, -1.0);  // derived from A and u: 2·1000/100 = 20 cm
  EXPECT_NEAR(phi, 1.5 * Mat_Calc_Creep_Coefficient(40.0, 1, 200.0, 28.0, 25550.0, 38.0), 1e-12);
  EXPECT_NEAR(eps, Mat_Calc_Shrinkage_Strain(40.0, 1, 200.0, 0.0, 25550.0, 38.0, 30.0), 1e-12);
  ASSERT_FALSE(Plat_Sheets().empty());
  EXPECT_EQ(Plat_Sheets().back().title, "Kriechzahl und Schwindmaß"_cpv);
}

TEST_F(CreepSheetTest, ModesAndGivenNotionalSize) {
  h0 = 25.0;
  Plat_Script_Push("sheet", "200");
  ASSERT_EQ(Run(1), 1);
  EXPECT_EQ(creep, 1);
  EXPECT_EQ(shrink, 0);  // mode 1 never switches shrinkage on
  EXPECT_EQ(eps, 9.0);   // shown as given
  EXPECT_EQ(h0, 25.0);
  EXPECT_NEAR(phi, 1.5 * Mat_Calc_Creep_Coefficient(40.0, 1, 250.0, 28.0, 25550.0, 38.0), 1e-12);
  EXPECT_EQ(Plat_Sheets().back().title, "Endkriechzahl");

  Plat_Script_Push("sheet", "200");
  t0 = 99.0;
  ASSERT_EQ(Run(2), 1);
  EXPECT_EQ(creep, 0);
  EXPECT_EQ(shrink, 1);
  EXPECT_EQ(t0, 99.0);  // written only with the creep computation
  EXPECT_EQ(Plat_Sheets().back().title, "Endschwindmaß"_cpv);
}

TEST_F(CreepSheetTest, MissingCrossSectionKeepsTheSheetOpen) {
  perimeter = 0.0;
  Plat_Script_Push("sheet", "200");
  Plat_Script_Push("sheet", "100");
  EXPECT_EQ(Run(0), 0);
  bool shown = false;
  for (const Plat_Message_Box& box : Plat_Message_Boxes())
    for (const std::string& line : box.lines)
      if (line == "Querschnittsangaben überprüfen !"_cpv) shown = true;
  EXPECT_TRUE(shown);
  EXPECT_EQ(phi, 9.0);  // nothing written
  EXPECT_EQ(creep, 7);
  EXPECT_EQ(rh, 30.0);
}

TEST_F(CreepSheetTest, BothSwitchesOffWriteOnlyTheSwitches) {
  Plat_Script_Push("check", "1");  // "Kriechzahl berechnen"
  Plat_Script_Push("check", "2");  // "Schwindmaß berechnen"
  Plat_Script_Push("sheet", "200");
  ASSERT_EQ(Run(0), 1);
  EXPECT_EQ(creep, 0);
  EXPECT_EQ(shrink, 0);
  // φ and εcs as last shown (computed while the switches were on).
  EXPECT_NEAR(phi, 1.5 * Mat_Calc_Creep_Coefficient(40.0, 1, 200.0, 28.0, 25550.0, 38.0), 1e-12);
  EXPECT_NEAR(eps, Mat_Calc_Shrinkage_Strain(40.0, 1, 200.0, 0.0, 25550.0, 38.0, 30.0), 1e-12);
  EXPECT_EQ(rh, 30.0);  // the inputs stay the caller's
  EXPECT_EQ(t0, 28.0);
  EXPECT_EQ(factor, 1.5);

  // Without computations missing cross-section data is no reason to refuse.
  perimeter = 0.0;
  Plat_Script_Push("check", "1");
  Plat_Script_Push("check", "2");
  Plat_Script_Push("sheet", "200");
  ASSERT_EQ(Run(0), 1);
  EXPECT_EQ(creep, 0);
  EXPECT_TRUE(Plat_Message_Boxes().empty());
}

}  // namespace
