// Stress limitation of one force pair against the cracked-section stresses
// of a rectangle worked out by hand.
#include "verify/spann.h"

#include <gtest/gtest.h>

#include "verify/service_fixture.h"

namespace {

using svc_test::Cracked_Rectangle;
using svc_test::Materials;

constexpr double kB = 30.0, kH = 50.0, kD1 = 5.0, kAs = 10.0, kM = 100.0;
constexpr double kN = 200000.0 / Materials::kLawModulus;  // modular ratio

Spann_Record Rectangle(Materials& m) {
  Spann_Record r;
  Stb_Init_Spann_Record(&r);
  r.section_type = 0;
  r.b = kB;
  r.h = kH;
  r.d_top = kD1;
  r.d_bottom = kD1;
  r.material_set = &m.set;
  r.n_steel = r.n_concrete = 0.0;
  r.m_steel = r.m_concrete = kM;
  r.as_bottom = kAs;
  return r;
}

TEST(SpannTest, CheckGivesTheCrackedSectionStresses) {
  Materials m;
  Spann_Record r = Rectangle(m);
  r.design_mode = 0;
  r.steel_limit = 400.0;
  r.concrete_limit = 18.0;
  ASSERT_EQ(Spann_Calc_Spannungen(0, &r), 0);
  const auto hand = Cracked_Rectangle(kB, kH - kD1, kAs, kM, kN);  // σs 244.1, σc -13.46
  EXPECT_NEAR(r.sigma_s_bottom, hand.sigma_s, 0.002 * hand.sigma_s);
  EXPECT_NEAR(r.sigma_c, hand.sigma_c, 0.002 * -hand.sigma_c);
  EXPECT_EQ(r.sigma_s_top, 0.0);
  EXPECT_EQ(r.as_bottom, kAs);  // a check leaves the area alone
}

TEST(SpannTest, DesignGrowsTheTensionLayerUntilTheSteelLimitHolds) {
  Materials m;
  Spann_Record r = Rectangle(m);
  r.steel_limit = 200.0;
  ASSERT_EQ(Spann_Calc_Spannungen(0, &r), 0);
  EXPECT_GT(r.as_bottom, kAs);
  EXPECT_LE(r.sigma_s_bottom, 200.0 * 1.0000001);
  // The area found keeps the hand stress within the limit, and is not more
  // than one growth step (at most 1.5) above what the hand calculation needs.
  EXPECT_LE(Cracked_Rectangle(kB, kH - kD1, r.as_bottom, kM, kN).sigma_s, 200.0 * 1.001);
  EXPECT_GT(Cracked_Rectangle(kB, kH - kD1, r.as_bottom / 1.5, kM, kN).sigma_s, 200.0);
}

TEST(SpannTest, ConcreteLimitGrowsBothLayersByTheClampedFactor) {
  Materials m;
  Spann_Record r = Rectangle(m);
  r.design_mode = 2;  // one step
  r.concrete_limit = 13.0;
  r.as_top = 2.0;
  ASSERT_EQ(Spann_Calc_Spannungen(0, &r), 0);
  // Utilisation 13.46/13 = 1.035 is raised to the factor 1.1.
  EXPECT_NEAR(r.as_bottom, kAs * 1.1, 1e-9);
}

TEST(SpannTest, ElasticModeCannotDesign) {
  Materials m;
  Spann_Record r = Rectangle(m);
  r.elastic = 1;
  r.bar_mode = 2;
  r.steel_limit = 1.0;
  EXPECT_EQ(Spann_Calc_Spannungen(0, &r), 1);
  EXPECT_EQ(r.as_bottom, -6.0);
  EXPECT_EQ(r.as_top, -1.0);
  EXPECT_EQ(r.sigma_s_bottom, 0.0);
}

TEST(SpannTest, ElasticModeGivesTheUncrackedStresses) {
  Materials m;
  Spann_Record r = Rectangle(m);
  r.elastic = 1;
  r.bar_mode = 0;  // no bars: the gross rectangle
  r.design_mode = 0;
  r.m_steel = r.m_concrete = 20.0;
  r.concrete_limit = 50.0;
  r.steel_limit = 0.0;
  ASSERT_EQ(Spann_Calc_Spannungen(0, &r), 0);
  const double W = kB * kH * kH / 6.0;  // cm³
  EXPECT_NEAR(r.sigma_c, -20.0 * 1000.0 / W, 0.002 * 20.0 * 1000.0 / W);
}

TEST(SpannTest, NothingToDo) {
  Materials m;
  Spann_Record r = Rectangle(m);
  EXPECT_EQ(Spann_Calc_Spannungen(0, &r), 0);  // both limits 0
  EXPECT_EQ(r.as_bottom, kAs);
  r.steel_limit = 100.0;
  r.m_steel = 0.0;
  EXPECT_EQ(Spann_Calc_Spannungen(0, &r), 0);
  EXPECT_EQ(r.sigma_s_bottom, 0.0);
}

TEST(SpannTest, FirstStepPutsTheStepAreaOnTheStretchedFace) {
  Materials m;
  Spann_Record r = Rectangle(m);
  r.as_bottom = 0.0;
  r.m_steel = r.m_concrete = -0.5;  // top face in tension
  r.steel_limit = 1000.0;
  r.design_mode = 0;
  ASSERT_EQ(Spann_Calc_Spannungen(0, &r), 0);
  EXPECT_DOUBLE_EQ(r.as_top, 0.1);
  EXPECT_EQ(r.as_bottom, 0.0);
}

TEST(SpannTest, RefusedSections) {
  Materials m;
  Spann_Record r = Rectangle(m);
  r.steel_limit = 100.0;
  r.section_type = 4;
  EXPECT_EQ(Spann_Calc_Spannungen(0, &r), 1);
  EXPECT_EQ(r.as_bottom, -1.0);
  r = Rectangle(m);
  r.steel_limit = 100.0;
  r.as_bottom = kB * kH;  // reinforcement reaching the gross area
  EXPECT_EQ(Spann_Calc_Spannungen(0, &r), 1);
  EXPECT_EQ(r.as_bottom, -2.0);
}

}  // namespace
