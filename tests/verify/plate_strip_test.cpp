// Plate strips: the load-case set-up into two reinforcement directions, the
// design of a plate in bending against the hand calculation per direction,
// and the group phase (reinforcement limit, governing shear case, minimum
// shear reinforcement) on prepared case results.
#include <gtest/gtest.h>

#include <cmath>

#include "hand_design.h"
#include "material/stbmat_values.h"
#include "rcsection/shear_design.h"
#include "verify/core_internal.h"
#include "verify/core_state.h"
#include "verify_task.h"

using verify_test::Hand;
using verify_test::Task;

namespace {

TEST(VerifyPlate, BendingMomentsDesignEachDirectionAsARectangle) {
  Task task;
  task.Plate_Strip(5);
  // mx = 50, my = 20 kNm/m in the second face set.
  task.Set_Input_Cases({{1.0, 0.0, 0.0, 0.0, 50.0, 20.0, 0.0}});
  ASSERT_EQ(task.Run(), 0);
  ASSERT_EQ(task.t.uls_cases.count, 4);
  const Stb_Design_Load_Case* c = task.t.uls_cases.cases;
  EXPECT_NEAR(c[0].m_1, 50.0, 1e-9);
  EXPECT_NEAR(c[1].m_1, 0.0, 1e-9);
  EXPECT_NEAR(c[2].m_1, 20.0, 1e-9);
  EXPECT_NEAR(c[3].m_1, 0.0, 1e-9);
  double x = 0.0;
  const double as1 = Hand_Of(task, 3.0).Area(0.0, 0.05, &x);
  const double as2 = Hand_Of(task, 5.0).Area(0.0, 0.02, &x);
  EXPECT_NEAR(task.t.as_required[0], as1, 0.01 * as1);  // bottom, direction 1
  EXPECT_NEAR(task.t.as_required[2], as2, 0.01 * as2);  // bottom, direction 2
  EXPECT_NEAR(task.t.as_required[1], 0.0, 1e-9);
  EXPECT_NEAR(task.t.as_required[3], 0.0, 1e-9);
  EXPECT_NEAR(task.Result(0).d_eff, 22.0, 1e-9);
  EXPECT_NEAR(task.Result(2).d_eff, 20.0, 1e-9);
  // The written-back principal moments of the second face.
  const double* v = task.t.uls_cases.input_cases[0].value;
  EXPECT_NEAR(v[13], 50.0, 1e-12);
  EXPECT_NEAR(v[14], 20.0, 1e-12);
  EXPECT_NEAR(v[15], 0.0, 1e-12);
}

TEST(VerifyPlate, TwistingMomentLoadsBothFacesOfBothDirections) {
  Task task;
  task.Plate_Strip(5);
  // Pure twisting: m = mx ± |mxy| in both directions of an orthogonal net.
  task.Set_Input_Cases({{1.0, 0.0, 0.0, 0.0, 0.0, 0.0, 20.0}});
  ASSERT_EQ(task.Run(), 0);
  const Stb_Design_Load_Case* c = task.t.uls_cases.cases;
  EXPECT_NEAR(c[0].m_1, 20.0, 1e-9);
  EXPECT_NEAR(c[1].m_1, -20.0, 1e-9);
  EXPECT_NEAR(c[2].m_1, 20.0, 1e-9);
  EXPECT_NEAR(c[3].m_1, -20.0, 1e-9);
  for (int k = 0; k < 4; ++k) EXPECT_GT(task.t.as_required[k], 0.0) << k;
  EXPECT_NEAR(task.t.as_required[0], task.t.as_required[1], 1e-9);
}

TEST(VerifyPlate, CrossDirectionFactorTiesTheDirections) {
  Task task;
  task.Plate_Strip(5);
  task.t.plate_factor = 0.5;
  task.Set_Input_Cases({{1.0, 0.0, 0.0, 0.0, 50.0, 0.0, 0.0}});
  ASSERT_EQ(task.Run(), 0);
  EXPECT_GT(task.t.as_required[0], 0.0);
  EXPECT_NEAR(task.t.as_required[2], 0.5 * task.t.as_required[0], 1e-12);
}

// The group phase on prepared results: one input case of four design cases.
struct Group {
  Task task;
  Stb_Core c;
  Stb_Section section{};
  Group() {
    task.Plate_Strip(5);
    Stbmat_Calc_Set_Values(&task.t.materials, 0);
    task.Set_Cases({{1.0, 0.0, 0.0}, {1.0, 0.0, 0.0}, {1.0, 0.0, 0.0}, {1.0, 0.0, 0.0}});
    c.t = &task.t;
    c.s = &section;
    c.expansion = 4;
    c.layers = 4;
    c.type = 5;
    c.plate = true;
    c.partial = true;
    c.norm = 1;
    c.n = 4;
    c.cases = task.t.uls_cases.cases;
    c.res = task.t.case_results;
  }
};

TEST(VerifyPlate, GroupOverTheMaximumRatioIsMarked) {
  for (double area : {20.0, 19.9}) {
    Group g;
    g.task.t.area = 0.2;
    g.task.t.rho_max = 4.0;
    for (int i = 0; i < 4; ++i) {
      g.c.res[i].as_bottom = area;
      g.c.res[i].as_top = area;
    }
    Stb_Core_Plate_Strips(g.c);
    // 4 × 20 / (0.2 · 100) = 4.0 exceeds 3.999; 4 × 19.9 / 20 = 3.98 does not.
    const bool marked = (g.c.res[0].flags_a & STB_A_RHO_MAX) != 0;
    EXPECT_EQ(marked, area == 20.0);
    EXPECT_EQ((g.c.res[3].flags_a & STB_A_RHO_MAX) != 0, marked);
  }
}

TEST(VerifyPlate, GoverningShearCaseUnderPartialFactors) {
  struct Row {
    double a_sw[4], v_rd_max[4], v_rd_ct[4];
    int governing;
  };
  const Row rows[] = {
      // The larger stirrup area governs.
      {{1.0, 3.0, 2.0, 0.5}, {500, 500, 500, 500}, {10, 10, 10, 10}, 1},
      // Equal areas: the smaller strut resistance governs.
      {{2.0, 2.0005, 1.0, 1.0}, {500, 400, 500, 500}, {10, 10, 10, 10}, 1},
      // Equal everything: the earlier case stays.
      {{2.0, 2.0, 2.0, 2.0}, {500, 500, 500, 500}, {10, 10, 10, 10}, 0},
      // A case without resistance V_Rd,ct never replaces the governing one.
      {{1.0, 5.0, 1.0, 1.0}, {500, 500, 500, 500}, {10, 0.0, 10, 10}, 0},
  };
  for (const Row& row : rows) {
    Group g;
    g.task.t.shear_check = 1;
    for (int i = 0; i < 4; ++i) {
      g.c.res[i].shear.a_sw[0] = row.a_sw[i];
      g.c.res[i].shear.V_Rd_max = row.v_rd_max[i];
      g.c.res[i].shear.V_Rd_ct[0] = row.v_rd_ct[i];
      g.c.res[i].shear.theta = 30.0 + i;
    }
    Stb_Core_Plate_Strips(g.c);
    for (int i = 0; i < 4; ++i) {
      EXPECT_DOUBLE_EQ(g.c.res[i].shear.a_sw[0], row.a_sw[row.governing]);
      EXPECT_DOUBLE_EQ(g.c.res[i].shear.theta, 30.0 + row.governing);
    }
  }
}

// Every case of the group takes the governing case's whole shear result, and
// keeps its own torsion section, older-code flags and resultant position.
TEST(VerifyPlate, GroupTakesTheGoverningShearResultWhole) {
  Group g;
  g.task.t.shear_check = 1;
  for (int i = 0; i < 4; ++i) {
    Stb_Load_Case_Result& r = g.c.res[i];
    r.shear.a_sw[0] = i == 2 ? 3.0 : 1.0;
    r.shear.V_Rd_ct[0] = 10.0;
    r.shear.V_Rd_max = 500.0;
    r.shear.a_l = 10.0 + i;
    r.shear.as_add_none = 0.5 + i;
    r.shear.V_Rd_s = 100.0 + i;
    r.shear.interaction[2] = 0.1 * i;
    r.t_ef = 5.0 + i;
    r.core_size = 20.0 + i;
    r.older_flag_2 = i;
    r.resultant_pos = 7.0 + i;
  }
  Stb_Core_Plate_Strips(g.c);
  for (int i = 0; i < 4; ++i) {
    const Stb_Load_Case_Result& r = g.c.res[i];
    EXPECT_DOUBLE_EQ(r.shear.a_l, 12.0) << i;
    EXPECT_DOUBLE_EQ(r.shear.as_add_none, 2.5) << i;
    EXPECT_DOUBLE_EQ(r.shear.V_Rd_s, 102.0) << i;
    EXPECT_DOUBLE_EQ(r.shear.interaction[2], 0.2) << i;
    EXPECT_DOUBLE_EQ(r.t_ef, 5.0 + i) << i;
    EXPECT_DOUBLE_EQ(r.core_size, 20.0 + i) << i;
    EXPECT_EQ(r.older_flag_2, i) << i;
    EXPECT_DOUBLE_EQ(r.resultant_pos, 7.0 + i) << i;
  }
}

TEST(VerifyPlate, MinimumShearReinforcementOfTheGroupSums) {
  for (double alpha : {90.0, 30.0}) {
    Group g;
    Stb_Verification_Record& t = g.task.t;
    t.shear_check = 1;
    t.shear_detail = 1;
    t.shear_option_min = 1;
    t.stirrup_steel = 2;
    t.shear_alpha = alpha;
    for (int i = 0; i < 4; ++i) {
      g.c.res[i].shear.a_sw[0] = 0.5;
      g.c.res[i].shear.V_Rd_ct[0] = 10.0;
    }
    Stb_Core_Plate_Strips(g.c);
    const Stbmat_Set& m = t.materials;
    const double rho = Stb_Calc_Mindestbewehrungsgrad_Querkraft(1, m.concrete[0].fck,
                                                                m.concrete[0].fctm, 500.0, m.ec2);
    // DIN 1045-1: ρw,min = 0.16 fctm / fyk, C30/37 with fctm = 0.30 · 30^(2/3).
    EXPECT_NEAR(rho, 0.16 * 0.30 * std::cbrt(30.0 * 30.0) / 500.0, 1e-9);
    // An inclination below 45 degrees counts as 45 degrees.
    const double factor = alpha == 90.0 ? 1.0 : 0.7071067811865475;
    const double a_min = 60.0 * 100.0 * factor * rho;
    ASSERT_GT(a_min, 1.0);  // the sum of the halves, 0.5 + 0.5, is below it
    EXPECT_NEAR(g.c.res[0].shear.a_sw[0], 0.5 * a_min / 1.0, 1e-9);
    EXPECT_NE(g.c.res[0].flags_a & STB_A_SHEAR_MINIMUM, 0u);
    EXPECT_NEAR(t.shear_max_asw[0], a_min, 1e-9);
    EXPECT_NEAR(t.shear_max_asw_fatigue, a_min, 1e-9);
  }
}

}  // namespace
