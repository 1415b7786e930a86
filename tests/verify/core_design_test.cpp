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
  // At capacity 1 the plane is the design's: ξ = 0.4103 (see the ω-μ test),
  // the block's resultant at ka · x = 0.41597 · 0.4103 · 55 cm from the top.
  EXPECT_EQ(task.Result(0).compressed_side, 0);
  EXPECT_NEAR(task.Result(0).eps_edge_small, -3.5, 0.05);
  EXPECT_NEAR(task.Result(0).resultant_pos, 0.41597 * 0.4103 * 55.0, 0.1);
  EXPECT_NEAR(task.Result(0).d_eff, 55.0, 1e-9);
  EXPECT_NEAR(task.Result(0).xd, 0.4103, 0.005);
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
  EXPECT_NEAR(r.shear.a_sw[0], rec.a_sw[0], 1e-9);
  EXPECT_NEAR(r.shear.V_Rd_max, rec.V_Rd_max, 1e-9);
  EXPECT_NEAR(r.shear.theta, rec.theta, 1e-9);
  EXPECT_NEAR(r.shear.z, rec.z, 1e-9);
  // The offset of the tensile-force line a_l = dF_td · z / V.
  EXPECT_NEAR(r.shear.a_l, rec.dF_td * rec.z / 250.0, 1e-9);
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
  EXPECT_DOUBLE_EQ(task.Result(0).shear.a_sw[0], 0.0);
  EXPECT_DOUBLE_EQ(task.Result(0).shear.interaction[0], -1.0);  // the preset stays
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


// The ω-μ relation of the parabola-rectangle block in closed form, for the
// domain where the concrete reaches εcu = 3.5 ‰ (εc2 = 2 ‰): αR = 1 − εc2/(3 εcu)
// = 0.8095, ka = 0.41597; μ = αR ξ (1 − ka ξ), ω = αR ξ, εs = εcu (1 − ξ)/ξ, the
// steel B500 with fyd = 434.8 and the hardening line to ftd = 456.5 at 25 ‰.
double Omega_Mu_Area(double N, double M, double b, double h, double d, double fcd) {
  const double aR = 1.0 - 2.0 / (3.0 * 3.5), ka = 0.41596638655;
  const double mu = (M - N * (d - h / 2.0)) / (b * d * d * fcd);
  const double xi = (1.0 - std::sqrt(1.0 - 4.0 * ka * mu / aR)) / (2.0 * ka);
  const double eps_s = 3.5 * (1.0 - xi) / xi;
  const double fyd = 500.0 / 1.15, ftd = 525.0 / 1.15, eps_y = fyd / 200.0;
  const double sigma = eps_s > eps_y ? fyd + (ftd - fyd) * (eps_s - eps_y) / (25.0 - eps_y)
                                     : eps_s * 200.0;
  return (aR * xi * b * d * fcd + N) / sigma * 1e4;
}

TEST(VerifyDesign, BendingAreaFollowsTheOmegaMuRelation) {
  Task task;
  task.Set_Cases({{1.0, 0.0, 200.0}, {1.0, -500.0, 300.0}});
  ASSERT_EQ(task.Run(), 0);
  // μ = 0.1296: ξ = 0.1725, εs = 16.79 ‰, σs = 448.7, As = 8.731 cm².
  const double as1 = Omega_Mu_Area(0.0, 0.2, 0.3, 0.6, 0.55, 17.0);
  EXPECT_NEAR(as1, 8.731, 0.001);
  EXPECT_NEAR(task.Result(0).as_bottom, as1, 0.005 * as1);
  EXPECT_NEAR(task.Result(0).xd, 0.1725, 0.002);
  EXPECT_NEAR(task.Result(0).eps_steel_max, 16.79, 0.1);
  // With N = −500 kN: μ = 0.2755, ξ = 0.4103, As = 9.869 cm².
  const double as2 = Omega_Mu_Area(-0.5, 0.3, 0.3, 0.6, 0.55, 17.0);
  EXPECT_NEAR(as2, 9.869, 0.001);
  EXPECT_NEAR(task.Result(1).as_bottom, as2, 0.005 * as2);
  EXPECT_NEAR(task.Result(1).xd, 0.4103, 0.002);
}


// The stirrups of a vertical-stirrup design carry V by the truss:
// V = a_sw · fyd · z · cot θ, so a_sw (cm²/m) = 10 · V (kN) / (fyd · z (m) · cot θ).
TEST(VerifyDesign, StirrupAreaFollowsTheTruss) {
  Task task;
  task.t.shear_check = 1;
  task.t.stirrup_steel = 2;
  task.Set_Cases({{1.0, 0.0, 200.0, 400.0}});
  ASSERT_EQ(task.Run(), 0);
  const Stb_Load_Case_Result& r = task.Result(0);
  const double fyd = 500.0 / 1.15;
  const double cot = 1.0 / std::tan(r.shear.theta * 3.141592653589793 / 180.0);
  ASSERT_GT(r.shear.z, 40.0);
  ASSERT_LT(r.shear.z, 55.0);
  EXPECT_NEAR(r.shear.a_sw[0], 10.0 * 400.0 / (fyd * r.shear.z / 100.0 * cot),
              0.005 * r.shear.a_sw[0]);
  // DIN 1045-1 without shear reinforcement: V_Rd,ct = 0.10 κ (100 ρl fck)^⅓ bw d
  // with κ = 1 + √(200/550) and ρl = As / (bw d) of the designed area.
  const double rho = r.as_bottom / (30.0 * 55.0);
  const double kappa = 1.0 + std::sqrt(200.0 / 550.0);
  EXPECT_NEAR(r.shear.V_Rd_ct[0],
              0.10 * kappa * std::cbrt(100.0 * rho * 30.0) * 0.30 * 0.55 * 1000.0, 0.1);
}

// A given longitudinal area for shear stands on the tension side of the
// moment; without moment and tension force it stands on no side.
TEST(VerifyDesign, GivenLongitudinalAreaForShearNeedsATensionSide) {
  struct Row {
    double n, m, rho_l;  // rho_l in %: 10 cm² over 30 x 55 cm
  };
  const Row rows[] = {{0.0, 150.0, 10.0 / (30.0 * 55.0) * 100.0},
                      {-200.0, 0.0, 0.0},
                      // pure tension: half per side, d = h minus both axis distances
                      {200.0, 0.0, 5.0 / (30.0 * 50.0) * 100.0}};
  for (const Row& row : rows) {
    Task task;
    task.t.shear_check = 1;
    task.t.stirrup_steel = 2;
    task.t.as_l_override = 10.0;
    task.Set_Cases({{1.0, row.n, row.m, 150.0}});
    ASSERT_EQ(task.Run(), 0);
    const Stb_Load_Case_Result& r = task.Result(0);
    EXPECT_NEAR(r.shear.rho_l[0], row.rho_l, 1e-3) << row.n << " " << row.m;
  }
}

// The compression-member rule of DIN 1045-1: 0.15 % of Ac in all below
// |N| = 0.3 Ac fcd, above it max(0.15 % Ac, 0.15 |N| / fyd); half per side.
TEST(VerifyDesign, CompressionMemberMinimumAroundItsForceLimit) {
  const double limit = 300.0 * 0.18 * 17.0;  // 918 kN
  const double fyd = 500.0 / 1.15;
  struct Row {
    double n, total;
  };
  const Row rows[] = {{-0.99 * limit, 15.0 * 0.18},
                      {-1.5 * limit, 1.5 * 1.5 * limit / fyd}};
  for (const Row& row : rows) {
    Task task;
    task.t.as_min_input = 1.0;
    task.t.min_member_kind = 3;
    task.t.design_mode = 1;
    task.Set_Cases({{1.0, row.n, 0.0}});
    ASSERT_EQ(task.Run(), 0);
    const Stb_Load_Case_Result& r = task.Result(0);
    EXPECT_NEAR(r.as_min_bottom, row.total / 2.0, 1e-9) << row.n;
    EXPECT_NEAR(r.as_min_top, row.total / 2.0, 1e-9) << row.n;
    EXPECT_GE(r.as_bottom, row.total / 2.0 - 1e-9);
    EXPECT_GE(r.as_top, row.total / 2.0 - 1e-9);
  }
}


// Section values of the shapes by the parallel-axis rule worked out by hand
// (centroid from the top edge in cm; the task's second moment is cm⁴ · 1e-4),
// and the ring's bar layers: an inner ring of 32 bars placed first, then 32
// outer bars.
TEST(VerifyDesign, SectionValuesAndRingBarLayers) {
  {
    Task task;  // T: web 30, flange 100 x 15, depth 60
    task.t.section_type = 1;
    task.t.hf_top = 15.0;
    task.t.bf_top = 100.0;
    task.t.area = 0.285;
    task.Set_Cases({{1.0, 0.0, 100.0}});
    ASSERT_EQ(task.Run(), 0);
    EXPECT_NEAR(task.t.centroid, 21.7105263, 1e-6);
    EXPECT_NEAR(task.t.inertia, 89.5411184, 1e-6);
  }
  {
    Task task;  // I: web 25, top flange 80 x 12, bottom flange 50 x 10
    task.t.section_type = 2;
    task.t.b = 25.0;
    task.t.hf_top = 12.0;
    task.t.bf_top = 80.0;
    task.t.hf_bottom = 10.0;
    task.t.bf_bottom = 50.0;
    task.t.area = 0.2405;
    task.Set_Cases({{1.0, 0.0, 100.0}});
    ASSERT_EQ(task.Run(), 0);
    EXPECT_NEAR(task.t.centroid, 26.0207469, 1e-6);
    EXPECT_NEAR(task.t.inertia, 95.8252296, 1e-6);
  }
  {
    Task task;  // ring: outer radius 30, inner 20; bars on radii 25 and 23
    task.t.section_type = 3;
    task.t.design_mode = 0;
    task.t.h = 30.0;
    task.t.hf_top = 20.0;
    task.t.d_bottom = 5.0;
    task.t.d_top = 3.0;
    task.t.area = 3.141592653589793 * (900.0 - 400.0) * 1e-4;
    task.Set_Cases({{1.0, -1000.0, 100.0}});
    ASSERT_EQ(task.Run(), 0);
    EXPECT_NEAR(task.t.centroid, 30.0, 1e-12);
    EXPECT_NEAR(task.t.inertia, 3.141592653589793 / 64.0 * (std::pow(60.0, 4) - std::pow(40.0, 4)) * 1e-4,
                1e-9);
    ASSERT_EQ(Stb_Extra_Bar_Count(), 64);
    ASSERT_EQ(Stb_Outer_Ring_First(), 32);
    const double* z = Stb_Extra_Bar_Depths();
    // Bar 8 of each ring lies at π/2, bar 24 at 3π/2: the spans are the diameters.
    EXPECT_NEAR(z[8] - z[24], 0.46, 1e-9);
    EXPECT_NEAR(z[32 + 8] - z[32 + 24], 0.50, 1e-9);
    EXPECT_NEAR(z[0], z[32], 1e-12);  // both rings start at angle 0 on the axis
    EXPECT_DOUBLE_EQ(Stb_Extra_Bar_Scale(), 0.03125);
  }
}

// A tension force between the layers gets no flexural minimum.
TEST(VerifyDesign, TensionBetweenTheLayersGetsNoFlexuralMinimum) {
  Task task(Code::EN_Recommended);
  task.t.as_min_input = 1.0;
  task.Set_Cases({{1.0, 200.0, 5.0}});
  ASSERT_EQ(task.Run(), 0);
  const Stb_Load_Case_Result& r = task.Result(0);
  EXPECT_NE(r.flags_a & STB_A_SMALL_ECC_TENSION, 0u);
  EXPECT_EQ(r.flags_a & STB_A_MINIMUM, 0u);
  EXPECT_DOUBLE_EQ(r.as_min_bottom, 0.0);
  // Both layers at the steel's limit strain carry ftd = 525 / 1.15; the force
  // acts 2.5 cm below the middle, so the bottom layer takes 27.5 / 50 of it.
  const double total = 200.0 / (525.0 / 1.15) * 10.0;
  EXPECT_NEAR(r.as_bottom, 0.55 * total, 0.001 * total);
  EXPECT_NEAR(r.as_top, 0.45 * total, 0.001 * total);
}


// A ring designed all round (design mode 3) gets an inner ring of as many
// bars and the same area as the outer one; design mode 0 only the outer ring.
TEST(VerifyDesign, RingAllRoundPutsEqualAreasOnBothRings) {
  double outer_only = 0.0;
  for (int mode : {0, 3}) {
    Task task;
    task.t.section_type = 3;
    task.t.design_mode = mode;
    task.t.h = 30.0;
    task.t.hf_top = 15.0;
    task.t.d_bottom = 5.0;
    task.t.d_top = 5.0;
    task.t.area = 3.141592653589793 * (900.0 - 225.0) * 1e-4;
    task.Set_Cases({{1.0, -500.0, 250.0}});
    ASSERT_EQ(task.Run(), 0) << mode;
    const Stb_Load_Case_Result& r = task.Result(0);
    ASSERT_EQ(r.flags_a & STB_A_FAILED, 0u);
    ASSERT_GT(r.as_bottom, 1.0);
    if (mode == 0) {
      EXPECT_DOUBLE_EQ(r.as_top, 0.0);
      outer_only = r.as_bottom;
    } else {
      EXPECT_NEAR(r.as_top, r.as_bottom, 1e-9);
      // The inner ring has the smaller lever: the total exceeds the outer ring alone.
      EXPECT_GT(r.as_top + r.as_bottom, outer_only);
    }
  }
}


// Strain state: a case that no retry can solve fails and leaves the given
// areas as they were; the next case works on the given areas.
TEST(VerifyDesign, FailedStrainStateKeepsTheGivenAreas) {
  Task alone;
  alone.t.calc_mode = 2;
  alone.t.as_bottom_input = 5.0;
  alone.t.as_top_input = 2.0;
  alone.Set_Cases({{1.0, 0.0, 50.0}});
  ASSERT_EQ(alone.Run(), 0);

  Task task;
  task.t.calc_mode = 2;
  task.t.as_bottom_input = 5.0;
  task.t.as_top_input = 2.0;
  task.Set_Cases({{1.0, 0.0, 2000.0}, {1.0, 0.0, 50.0}});
  task.Run();
  EXPECT_NE(task.Result(0).flags_a & STB_A_FAILED, 0u);
  EXPECT_DOUBLE_EQ(task.t.as_bottom, 5.0e-4);
  EXPECT_DOUBLE_EQ(task.t.as_top, 2.0e-4);
  EXPECT_DOUBLE_EQ(task.t.as_bottom_input, 5.0);
  EXPECT_DOUBLE_EQ(task.t.as_top_input, 2.0);
  EXPECT_EQ(task.Result(1).flags_a & STB_A_FAILED, 0u);
  EXPECT_NEAR(task.Result(1).eps_edge_large, alone.Result(0).eps_edge_large, 1e-9);
  EXPECT_NEAR(task.Result(1).eps_edge_small, alone.Result(0).eps_edge_small, 1e-9);
}

}  // namespace
