// Fatigue stress ranges of a cracked rectangle under a cycle of two
// moments, against the textbook state II, and the concrete rules of
// EN 1992-1-1 6.8.7.
#include "verify/swing.h"

#include <gtest/gtest.h>

#include <cmath>

#include "verify/section_service.h"
#include "verify/service_fixture.h"

namespace {

using svc_test::Cracked_Rectangle;
using svc_test::Materials;

constexpr double kB = 30.0, kH = 50.0, kD1 = 5.0, kAs = 10.0;
// Ratio of steel to concrete stiffness, 200000 / 30000 = 6.67. It takes the modulus of the linear
// law set by Make_Linear, not ecm(), because the hand calculation must use the same concrete as
// the section.
constexpr double kN = 200000.0 / Materials::kLawModulus;

// Backing storage for the force arrays of a record. Rectangle hands over the arrays themselves, so
// a Cycle has to outlive each record built from it. Index i in N, M and V belongs to the same load
// case.
struct Cycle {
  double N[2] = {0.0, 0.0};
  double M[2] = {100.0, 50.0};
  double V[2] = {0.0, 0.0};
};

Swing_Record Rectangle(Materials& m, Cycle& c) {
  Swing_Record r;
  Stb_Init_Swing_Record(&r);
  r.case_count = 2;
  r.N_cases = c.N;
  r.M_cases = c.M;
  r.V_cases = c.V;
  r.form = 0;
  r.b = kB;
  r.h = kH;
  r.a_top = r.a_bottom = kD1;
  r.materials = &m.set;
  r.A_s_bottom = kAs;
  r.check_steel = 1;
  r.design_mode = 0;
  // Above the range of about 122 MN/m² that the default cycle causes at kAs; the design test
  // lowers it to 80 to force growth.
  r.d_sigma_s_limit = 175.0;
  r.f_cd_fat = 20.0;
  return r;
}

TEST(SwingTest, StressRangeOfTheLongitudinalReinforcement) {
  Materials m;
  Cycle c;
  Swing_Record r = Rectangle(m, c);
  EXPECT_EQ(Swing_Calc_Schwingbreiten(4, &r), 0);
  // State II is linear in M for N = 0: 244.1 and 122.0 MN/m², range 122.0.
  const double s100 = Cracked_Rectangle(kB, kH - kD1, kAs, 100.0, kN).sigma_s;
  const double s50 = Cracked_Rectangle(kB, kH - kD1, kAs, 50.0, kN).sigma_s;
  EXPECT_NEAR(r.sigma_s_max_bottom_0, s100, 0.002 * s100);
  EXPECT_NEAR(r.sigma_s_min_bottom_0, s50, 0.002 * s50);
  EXPECT_EQ(r.sigma_s_max_top_0, 0.0);  // no top area
  EXPECT_EQ(r.A_s_bottom, kAs);
}

TEST(SwingTest, DesignGrowsTheAreaUntilTheRangeIsAllowed) {
  Materials m;
  Cycle c;
  Swing_Record r = Rectangle(m, c);
  r.design_mode = 1;
  r.d_sigma_s_limit = 80.0;
  EXPECT_EQ(Swing_Calc_Schwingbreiten(4, &r), 0);
  EXPECT_GT(r.A_s_bottom, kAs);
  // The fields without the suffix _0 belong to the final area, so the hand range below is computed
  // with the grown A_s_bottom, not with kAs.
  const double range = r.sigma_s_max_bottom - r.sigma_s_min_bottom;
  EXPECT_LE(range, 80.0 * 1.0000001);
  const double hand = Cracked_Rectangle(kB, kH - kD1, r.A_s_bottom, 100.0, kN).sigma_s -
                      Cracked_Rectangle(kB, kH - kD1, r.A_s_bottom, 50.0, kN).sigma_s;
  EXPECT_NEAR(range, hand, 0.003 * hand);
  // The first pass keeps the stresses at the given area.
  EXPECT_GT(r.sigma_s_max_bottom_0 - r.sigma_s_min_bottom_0, 80.0);
}

TEST(SwingTest, ConcreteByTheDamageEquivalentRule) {
  Materials m;
  Cycle c;
  Swing_Record r = Rectangle(m, c);
  r.check_concrete = 1;
  EXPECT_EQ(Swing_Calc_Schwingbreiten(4, &r), 0);
  // The hand calculation gives compression as negative, while the record reports it as a positive
  // amount, hence the sign change. With lo/hi = 0.5 the sum is 0.673 + 0.303 = 0.976.
  const double hi = -Cracked_Rectangle(kB, kH - kD1, kAs, 100.0, kN).sigma_c;  // 13.46
  const double lo = -Cracked_Rectangle(kB, kH - kD1, kAs, 50.0, kN).sigma_c;
  const double u = hi / 20.0 + 3.0 / 7.0 * std::sqrt(1.0 - lo / hi);  // about 0.976
  EXPECT_NEAR(r.sigma_c_max, hi, 0.003 * hi);
  EXPECT_NEAR(r.sigma_c_min, lo, 0.003 * lo);
  EXPECT_NEAR(r.concrete_utilisation, u, 0.003);
  EXPECT_EQ(r.concrete_term_2, 1.0);
}

TEST(SwingTest, ConcreteRules) {
  // σmin = 0 leaves σmax/fcd,fat + 3/7.
  EXPECT_DOUBLE_EQ(Swing_Concrete_Damage_Equivalent(10.0, 0.0, 20.0), 0.5 + 3.0 / 7.0);
  EXPECT_DOUBLE_EQ(Swing_Concrete_Damage_Equivalent(10.0, 10.0, 20.0), 0.5);
  double t1, t2;
  // The bound is 0.5 + 0.45 · 4/20 = 0.59, below the cap, so the utilisation is (10/20) / 0.59 =
  // 0.847.
  EXPECT_DOUBLE_EQ(Swing_Concrete_Simplified(10.0, 4.0, 20.0, 30.0, &t1, &t2), 0.5 / 0.59);
  EXPECT_DOUBLE_EQ(t2, 0.5 + 0.45 * 0.2);
  // 0.5 + 0.45·0.9 = 0.905 passes the cap 0.9 of fck up to 50.
  EXPECT_EQ(Swing_Concrete_Simplified(19.0, 18.0, 20.0, 30.0, &t1, &t2), -1.0);
  // Above fck 50 the cap drops to 0.8, and 0.5 + 0.45 · 14/20 = 0.815 passes it. Under the cap 0.9
  // the same stresses would be accepted. The tolerance 0.0 makes this an exact comparison.
  EXPECT_NEAR(Swing_Concrete_Simplified(15.0, 14.0, 20.0, 60.0, &t1, &t2), -1.0, 0.0);
}

TEST(SwingTest, NoRangeWithoutChange) {
  Materials m;
  Cycle c;
  c.M[1] = 100.0;  // two identical cases
  Swing_Record r = Rectangle(m, c);
  r.design_mode = 1;
  // A limit this low would enlarge the area if the stress level of 244 MN/m² were mistaken for a
  // range.
  r.d_sigma_s_limit = 1.0;
  EXPECT_EQ(Swing_Calc_Schwingbreiten(4, &r), 0);
  EXPECT_EQ(r.A_s_bottom, kAs);
  EXPECT_EQ(r.sigma_s_max_bottom_0, 0.0);
  r.case_count = 1;
  EXPECT_EQ(Swing_Calc_Schwingbreiten(4, &r), 0);
  EXPECT_EQ(r.A_s_bottom, kAs);
}

TEST(SwingTest, RefusedSections) {
  Materials m;
  Cycle c;
  Swing_Record r = Rectangle(m, c);
  r.form = 4;
  EXPECT_EQ(Swing_Calc_Schwingbreiten(4, &r), 1);
  EXPECT_EQ(r.A_s_bottom, -1.0);
  EXPECT_EQ(r.A_s_top, -1.0);
  m.set.steel[0].grade = 5;
  // Built anew because the refused run has overwritten both areas with -1; form is valid again, so
  // only the steel grade can cause the refusal.
  r = Rectangle(m, c);
  EXPECT_EQ(Swing_Calc_Schwingbreiten(4, &r), 1);
}

TEST(SwingTest, RingBarsSplitByTheAreaRatio) {
  Materials m;
  Stb_Section s;
  ASSERT_TRUE(Svc_Build_Section(&s, 3, 40.0, 0.0, 20.0, 0.0, 0.0, 0.0, 5.0, 5.0, &m.set));
  double areas[64], depths[64];
  int inner = 0;
  // The inner ring gets 32 · 5/10 = 16 bars beside the 32 outer ones. Inner bars come first in the
  // arrays, and areas are converted from cm² to m².
  EXPECT_EQ(Svc_Ring_Bars(&s, true, 10.0, 5.0, areas, depths, &inner), 48);
  EXPECT_EQ(inner, 16);
  EXPECT_DOUBLE_EQ(areas[0], 5.0 / 16.0 * 1e-4);
  EXPECT_DOUBLE_EQ(areas[16], 10.0 / 32.0 * 1e-4);
  // 32 · 0.1/10 rounds to no bar: one bar keeps the inner area.
  EXPECT_EQ(Svc_Ring_Bars(&s, true, 10.0, 0.1, areas, depths, &inner), 33);
  EXPECT_EQ(inner, 1);
  EXPECT_DOUBLE_EQ(areas[0], 0.1e-4);
}

}  // namespace
