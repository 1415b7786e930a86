// Tension reinforcement ratio near the support, by hand.
#include <gtest/gtest.h>

#include <string>

#include "perimeter_fixture.h"
#include "punching/rho.h"

namespace {

class RhoTest : public PerimeterTest {
 protected:
  void SetUp() override {
    PerimeterTest::SetUp();
    Column(0.6, 0.4, 0.2);  // b = 0.6 (x), h = 0.4 (y)
    input.as_x = 0.001;     // 10 cm²/m
    input.as_y = 0.0015;
    input.strip_width_x = input.strip_width_y = 0.0;
  }
};

TEST_F(RhoTest, BasicReinforcement) {
  EXPECT_NEAR(Dst_Calc_Rho_X(f, &input, 0.2, 0.6), 0.005, 1e-15);
  EXPECT_NE(Bytes().find(Cp("╦╬\\lx,zug╬r = 10.00/20.0╬/.╬r10╬/-2╬r = 0.00500")),
            std::string::npos);
  // The bars in y at their own depth: d_p + (depth 2 - d).
  input.depth_2 = 0.18;
  EXPECT_NEAR(Dst_Calc_Rho_Y(nullptr, &input, 0.3, 0.9), 0.0015 / 0.28, 1e-15);
}

TEST_F(RhoTest, StripWiderThanTheBand) {
  // Strip 2.0 m over a column 0.4 m across: it overhangs by 0.8 > w = 0.6.
  input.strip_width_x = 2.0;
  input.as_strip_x = 0.002;
  EXPECT_NEAR(Dst_Calc_Rho_X(f, &input, 0.2, 0.6), 0.01, 1e-15);
  EXPECT_EQ(Bytes(), "");
}

TEST_F(RhoTest, StripWithinTheBand) {
  // Band 0.4 + 2 x 0.6 = 1.6 m, strip 1.0 m of 20 cm²/m, the rest 10 cm²/m;
  // cm²/m over cm: the factor 10^-2 is printed, as for the plain ratio.
  input.strip_width_x = 1.0;
  input.as_strip_x = 0.002;
  const double rho = (0.001 * 0.6 + 1.0 * 0.002) / (0.2 * 1.6);
  EXPECT_NEAR(Dst_Calc_Rho_X(f, &input, 0.2, 0.6), rho, 1e-15);
  EXPECT_NE(Bytes().find(Cp("╦╬\\lx,zug╬r = (10.00╬/.╬r0.60+1.00╬/.╬r20.00)/(20.00╬/.╬r1.60)"
                            "╬/.╬r10╬/-2╬r = 0.00812")),
            std::string::npos);
  // In y the band is b + 2w = 1.8.
  input.strip_width_y = 1.0;
  input.as_strip_y = 0.003;
  EXPECT_NEAR(Dst_Calc_Rho_Y(nullptr, &input, 0.2, 0.6),
              (0.0015 * 0.8 + 1.0 * 0.003) / (0.2 * 1.8), 1e-15);
}

}  // namespace
