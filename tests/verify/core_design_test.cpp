// The verification core in design mode on a rectangle: the bending design
// with normal force against a hand calculation with the parabola-rectangle
// block, the safety check of the designed areas, the minimum reinforcement
// of the Eurocode rules and a shear case against the shear design itself.
#include <gtest/gtest.h>

#include <cmath>

#include "rcsection/shear_design.h"
#include "verify/core.h"
#include "verify/core_state.h"
#include "hand_design.h"
#include "verify_task.h"

using verify_test::Code;
using verify_test::Hand;
using verify_test::Task;

namespace {

TEST(VerifyDesign, RectangleWithNormalForceMatchesParabolaRectangleBlock) {
  Task task;
  // Bending with compression and pure bending.
  task.Set_Cases({{1.0, -500.0, 300.0}, {1.0, 0.0, 200.0}});
  ASSERT_EQ(task.Run(), 0);
  const Hand hand = Hand_Of(task, task.t.d_bottom);
  EXPECT_NEAR(hand.fcd, 17.0, 1e-9);  // 0.85 · 30 / 1.5
  double x = 0.0;
  const double as1 = hand.Area(-0.5, 0.3, &x);
  const Stb_Load_Case_Result& r1 = task.Result(0);
  EXPECT_EQ(r1.flags_a & STB_A_FAILED, 0u);
  EXPECT_NEAR(r1.as_bottom, as1, 0.01 * as1);
  EXPECT_NEAR(r1.as_top, 0.0, 0.01);
  EXPECT_NEAR(r1.eps_edge_small, -3.5, 0.01);
  EXPECT_EQ(r1.compressed_side, 0);
  EXPECT_NEAR(r1.xd, x / 0.55, 0.01);
  EXPECT_NEAR(r1.d_eff, 55.0, 0.01);
  double x2 = 0.0;
  const double as2 = hand.Area(0.0, 0.2, &x2);
  EXPECT_NEAR(task.Result(1).as_bottom, as2, 0.01 * as2);
  // The governing area per layer is the larger one; no serviceability
  // verification is on, so the totals are the required areas.
  EXPECT_NEAR(task.t.as_required[0], std::max(r1.as_bottom, task.Result(1).as_bottom), 1e-12);
  EXPECT_NEAR(task.t.as_total[0], task.t.as_required[0], 1e-9);
  EXPECT_NEAR(task.t.as_sum, task.t.as_required[0] + task.t.as_required[1], 1e-9);
  // The design areas stand in the task's layer areas as placeholders.
  EXPECT_DOUBLE_EQ(task.t.as_bottom, 0.0001);
  EXPECT_DOUBLE_EQ(task.t.as_top, 0.0001);
  // The section values of the shape.
  EXPECT_NEAR(task.t.centroid, 30.0, 1e-12);
  EXPECT_NEAR(task.t.inertia, 30.0 * 60.0 * 60.0 * 60.0 / 12.0 * 0.0001, 1e-9);
}

TEST(VerifyDesign, SafetyCheckOfTheDesignedAreasGivesCapacityOne) {
  double as = 0.0;
  {
    Task task;
    task.Set_Cases({{1.0, -500.0, 300.0}});
    ASSERT_EQ(task.Run(), 0);
    as = task.Result(0).as_bottom;
  }
  Task task;
  task.t.calc_mode = 1;
  task.t.as_bottom_input = as;
  task.t.as_top_input = 0.0;
  task.Set_Cases({{1.0, -500.0, 300.0}});
  EXPECT_EQ(task.Run(), 0);
  EXPECT_NEAR(task.Result(0).capacity, 1.0, 0.01);
  EXPECT_NEAR(task.t.fire_utilisation, 1.0, 0.01);  // smallest safety ratio
  // Half the area is not enough: the run fails with the ratio below 1.
  Task weak;
  weak.t.calc_mode = 1;
  weak.t.as_bottom_input = as / 2.0;
  weak.Set_Cases({{1.0, -500.0, 300.0}});
  std::string text;
  EXPECT_EQ(weak.Run(&text), 1);
  EXPECT_LT(weak.t.fire_utilisation, 0.999);
  EXPECT_EQ(text, " Allgemeiner Fehler !\n !!! Programmabbruch !!!\n");
}

TEST(VerifyDesign, SafetyCheckWithoutCasesStoresTheStartRatio) {
  Task task;
  task.t.calc_mode = 1;
  task.t.as_bottom_input = 10.0;
  EXPECT_EQ(task.Run(), 1);
  EXPECT_DOUBLE_EQ(task.t.fire_utilisation, 1000000.0);
}

TEST(VerifyDesign, FlexuralMinimumOfTheEurocodeRaisesASmallArea) {
  Task task(Code::EN_Recommended);
  task.t.as_min_input = 1.0;  // the robustness rule
  task.Set_Cases({{1.0, 0.0, 20.0}});
  ASSERT_EQ(task.Run(), 0);
  const Stb_Load_Case_Result& r = task.Result(0);
  const Stbmat_Set& m = task.t.materials;
  const double rho = std::max(m.ec2->min_beam * m.concrete[0].fctm / m.steel[0].fyd,
                              m.ec2->min_beam_lower);
  const double as_min = 30.0 * r.d_eff * rho;
  EXPECT_NEAR(r.d_eff, 55.0, 0.01);
  EXPECT_LT(r.as_bottom_design, as_min);
  EXPECT_NEAR(r.as_bottom, as_min, 1e-9);
  EXPECT_NEAR(r.as_min_bottom, as_min, 1e-9);
  EXPECT_NE(r.flags_a & STB_A_MINIMUM, 0u);
  // The compression side needs nothing and is not raised.
  EXPECT_NEAR(r.as_top, 0.0, 0.01);
  EXPECT_NEAR(task.t.as_required[0], as_min, 1e-9);
}

TEST(VerifyDesign, CompressedCaseTakesTheCompressionMinimumHalfPerSide) {
  Task task(Code::EN_Recommended);
  task.t.as_min_input = 1.0;
  task.t.design_mode = 1;
  // Centric compression well inside the concrete's capacity.
  task.Set_Cases({{1.0, -1500.0, 0.0}});
  ASSERT_EQ(task.Run(), 0);
  const Stb_Load_Case_Result& r = task.Result(0);
  const Stbmat_Set& m = task.t.materials;
  const double total = std::max(m.ec2->min_column_lower * 0.18 * 10000.0,
                                m.ec2->min_column * 10.0 * 1500.0 / m.steel[0].fyd);
  EXPECT_NE(r.flags_b & STB_B_COMPRESSION_MEMBER, 0u);
  EXPECT_NEAR(r.as_bottom, total / 2.0, 1e-9);
  EXPECT_NEAR(r.as_top, total / 2.0, 1e-9);
  EXPECT_NE(r.flags_a & STB_A_COLUMN_MINIMUM, 0u);
}

TEST(VerifyDesign, ShearCaseCarriesTheResultsOfTheShearDesign) {
  Task task;
  task.t.shear_check = 1;
  task.t.stirrup_steel = 2;
  task.t.shear_option_min = 1;
  task.t.asw_input = 2.0;  // provided cm²/m
  task.Set_Cases({{1.0, 0.0, 200.0, 250.0}});
  ASSERT_EQ(task.Run(), 0);
  const Stb_Load_Case_Result& r = task.Result(0);
  // The same design on a record filled by hand from the case.
  Stb_Shear_Record rec;
  Stb_Init_Shear_Record(&rec);
  rec.form = 0;
  rec.b_w = 30.0;
  rec.h = 60.0;
  rec.xi = r.xd;
  rec.z_ratio = r.z_ratio;
  rec.d = r.d_eff;
  rec.A_c = 1800.0;
  rec.I_c = task.t.inertia * 10000.0;
  rec.z_c = 30.0;
  rec.a_top = 5.0;
  rec.a_bottom = 5.0;
  rec.M = 200.0;
  rec.A_sl = r.as_bottom;
  rec.V = rec.V_0 = 250.0;
  rec.a_sw_provided = 2.0;
  rec.materials = &task.t.materials;
  rec.stirrup_steel = 2;
  rec.with_minimum = 1;
  rec.height_is_d = 1;
  rec.rule_switch = 0;
  rec.alpha_ct = 1.0;
  const int status = Stb_Calc_Querkraft_Torsion_Bemessung(1, &rec);
  EXPECT_EQ(status & STB_SHEAR_FAILED, 0);
  EXPECT_GT(rec.a_sw[0], 2.0);
  EXPECT_NEAR(r.a_sw[0], rec.a_sw[0], 1e-9);
  EXPECT_NEAR(r.V_Rd_max, rec.V_Rd_max, 1e-9);
  EXPECT_NEAR(r.theta, rec.theta, 1e-9);
  EXPECT_NEAR(r.z, rec.z, 1e-9);
  // The offset of the tensile-force line a_l = dF_td · z / V.
  EXPECT_NEAR(r.a_l, rec.dF_td * rec.z / 250.0, 1e-9);
  // The maximum over the cases: the larger of the provided and the required.
  EXPECT_NEAR(task.t.shear_max_asw[0], rec.a_sw[0], 1e-9);
  EXPECT_NEAR(task.t.shear_max_asw_fatigue, rec.a_sw[0], 1e-9);
}

TEST(VerifyDesign, CaseWithoutShearLeavesTheMaximaAlone) {
  Task task;
  task.t.shear_check = 1;
  task.t.stirrup_steel = 2;
  task.Set_Cases({{1.0, 0.0, 200.0, 0.0, 0.0}});
  ASSERT_EQ(task.Run(), 0);
  EXPECT_DOUBLE_EQ(task.t.shear_max_asw[0], 0.0);
  EXPECT_DOUBLE_EQ(task.Result(0).a_sw[0], 0.0);
  EXPECT_DOUBLE_EQ(task.Result(0).interaction[0], -1.0);  // the preset stays
}

TEST(VerifyDesign, StrainStateReturnsTheForcesItWasGiven) {
  Task task;
  task.t.calc_mode = 2;
  task.t.as_bottom_input = 15.0;
  task.t.as_top_input = 5.0;
  task.Set_Cases({{1.0, -200.0, 150.0}});
  ASSERT_EQ(task.Run(), 0);
  EXPECT_NEAR(task.t.n_from_strain, -200.0, 0.5);
  EXPECT_NEAR(task.t.m_from_strain, 150.0, 0.5);
  EXPECT_LT(task.t.dist_top_edge, 0.0);
  EXPECT_GT(task.t.dist_bottom_edge, 0.0);
}

}  // namespace
