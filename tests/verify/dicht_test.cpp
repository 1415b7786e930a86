// Compression zone of a cracked slab strip against the textbook state II.
#include "verify/dicht.h"

#include <gtest/gtest.h>

#include "verify/service_fixture.h"

namespace {

using svc_test::Cracked_Rectangle;
using svc_test::Materials;

constexpr double kB = 100.0, kH = 30.0, kD = 5.0, kAs = 10.0, kM = 50.0;
constexpr double kN = 200000.0 / Materials::kLawModulus;

Dicht_Record Strip(Materials& m) {
  Dicht_Record r;
  Stb_Init_Dicht_Record(&r);
  r.b = kB;
  r.h = kH;
  r.d_top = r.d_bottom = kD;
  r.material_set = &m.set;
  r.m = kM;
  r.as_bottom = kAs;
  r.x_min = 30.0;
  return r;
}

TEST(DichtTest, DepthOfTheCrackedSection) {
  Materials m;
  Dicht_Record r = Strip(m);
  EXPECT_EQ(Dicht_Calc_Druckzone(0, &r), 0);
  const double x = Cracked_Rectangle(kB, kH - kD, kAs, kM, kN).x * 10.0;  // about 64 mm
  EXPECT_NEAR(r.x, x, 0.003 * x);
  EXPECT_EQ(r.x_given, r.x);
  EXPECT_EQ(r.state, 2.0);  // no cracking check
}

TEST(DichtTest, CheckFailsWhenTheZoneIsTooSmall) {
  Materials m;
  Dicht_Record r = Strip(m);
  r.x_min = 100.0;
  EXPECT_EQ(Dicht_Calc_Druckzone(0, &r), 1);
  EXPECT_EQ(r.as_bottom, -1.0);
}

TEST(DichtTest, DesignGrowsTheTensionLayer) {
  Materials m;
  Dicht_Record r = Strip(m);
  r.mode = 1;
  r.x_min = 80.0;
  EXPECT_EQ(Dicht_Calc_Druckzone(0, &r), 0);
  EXPECT_GE(r.x, 80.0);
  EXPECT_GT(r.as_bottom, kAs);
  EXPECT_NEAR(r.x, Cracked_Rectangle(kB, kH - kD, r.as_bottom, kM, kN).x * 10.0, 0.5);
  EXPECT_LT(r.x_given, 80.0);
}

TEST(DichtTest, SpecialStates) {
  Materials m;
  Dicht_Record r = Strip(m);
  r.m = 0.0;
  EXPECT_EQ(Dicht_Calc_Druckzone(0, &r), 0);  // no load
  EXPECT_EQ(r.x, -1.0);
  EXPECT_EQ(r.as_bottom, kAs);

  r = Strip(m);
  r.m = 0.0;
  r.n = -300.0;  // whole section compressed: the full depth
  r.x_min = 500.0;  // more than the section: reduced to 10 h
  EXPECT_EQ(Dicht_Calc_Druckzone(0, &r), 0);
  EXPECT_EQ(r.x, 300.0);

  r = Strip(m);
  r.m = 0.0;
  r.n = 50.0;  // whole section in tension: no compression zone
  r.as_top = kAs;
  EXPECT_EQ(Dicht_Calc_Druckzone(0, &r), 1);
  r = Strip(m);
  r.m = 0.0;
  r.n = 50.0;
  r.as_top = kAs;
  r.allow_no_compression = 1;
  EXPECT_EQ(Dicht_Calc_Druckzone(0, &r), 0);
  EXPECT_EQ(r.x, 0.0);
}

TEST(DichtTest, UncrackedByTheCrackingCheck) {
  Materials m;
  Dicht_Record r = Strip(m);
  r.mode = 1;
  r.crack_variant = 1;
  r.crack_check = 1;
  r.crack_factor = 1.0;
  r.m = 10.0;  // 10 kNm on a 100 x 30 strip: 0.67 MN/m², below the flexural strength
  EXPECT_EQ(Dicht_Calc_Druckzone(0, &r), 0);
  const double ft = 0.7 * m.fctm() * 1000.0;
  const double ffl = (1.0 + 0.13 * std::sqrt(100.0 / kH)) * ft;
  EXPECT_NEAR(r.state, 10.0 * 0.15 / (kB * kH * kH * kH / 12.0 * 1e-8) / ffl, 1e-9);
  EXPECT_EQ(r.x, 300.0);
}

}  // namespace
