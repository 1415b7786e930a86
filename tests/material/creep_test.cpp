// Creep coefficient and shrinkage strain against hand calculations with the
// formulas of EN 1992-1-1 Annex B and 3.1.4 and of DIN 1045-1, and against
// the published table of the unrestrained drying shrinkage.
#include "material/creep.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class CreepTest : public ::testing::Test {
 protected:
  void SetUp() override { Mat_Set_Creep_Norm(4); }
  void TearDown() override { Mat_Set_Creep_Norm(0); }
};

constexpr int kClassS = 0;  // "32.5 N"
constexpr int kClassN = 1;  // "32.5 R"
constexpr int kClassR = 5;  // "52.5 R"

TEST_F(CreepTest, StrengthDevelopment) {
  for (int norm : {0, 4, 21})
    for (int c = 0; c < 6; ++c) {
      Mat_Set_Creep_Norm(norm);
      EXPECT_NEAR(Mat_Calc_Strength_Development(c, 28.0), 1.0, 1e-15) << norm << " " << c;
    }
  Mat_Set_Creep_Norm(4);
  // exp(s (1 − √(28/7))) = exp(−s): s = 0.38 (S), 0.25 (N), 0.20 (R).
  EXPECT_NEAR(Mat_Calc_Strength_Development(kClassS, 7.0), 0.6839, 5e-5);
  EXPECT_NEAR(Mat_Calc_Strength_Development(kClassN, 7.0), 0.7788, 5e-5);
  EXPECT_NEAR(Mat_Calc_Strength_Development(kClassR, 7.0), 0.8187, 5e-5);
  Mat_Set_Creep_Norm(0);  // DIN 1045-1: s = 0.2 for every class
  EXPECT_NEAR(Mat_Calc_Strength_Development(kClassS, 7.0), 0.8187, 5e-5);
  EXPECT_EQ(Mat_Calc_Strength_Development(kClassS, 0.0), 0.0);
  EXPECT_EQ(Mat_Calc_Strength_Development(kClassS, -3.0), 0.0);
}

// C30/37 (fcm = 38), RH 50 %, h0 = 200 mm, class N, loaded at 28 days, at
// 70 years (25550 days). By hand, EN 1992-1-1 Annex B:
//   α1 = (35/38)^0.7 = 0.944059, α2 = (35/38)^0.2 = 0.983687,
//   α3 = (35/38)^0.5 = 0.959715
//   φRH = (1 + 0.5/(0.1·200^(1/3))·α1)·α2 = 1.777679
//   β(fcm) = 16.76/√38 = 2.718831 (EN prints 16.8, the unrounded 5.3/√0.1)
//   β(t0) = 1/(0.1 + 28^0.2) = 0.488450
//   βH = 1.5·(1 + 0.6^18)·200 + 250·α3 = 539.959
//   βc = (25522/(539.959 + 25522))^0.3 = 0.993739
//   φ = 1.777679 · 2.718831 · 0.488450 · 0.993739 = 2.345997
TEST_F(CreepTest, CreepCoefficientWorkedCase) {
  EXPECT_NEAR(Mat_Calc_Creep_Coefficient(50.0, kClassN, 200.0, 28.0, 25550.0, 38.0), 2.345997,
              2e-6);
  // The same formula under either norm id.
  Mat_Set_Creep_Norm(0);
  EXPECT_NEAR(Mat_Calc_Creep_Coefficient(50.0, kClassN, 200.0, 28.0, 25550.0, 38.0), 2.345997,
              2e-6);
}

TEST_F(CreepTest, CreepAgeAdjustmentAndLimits) {
  // Class S loaded at 7 days: t0,adj = 7·(9/(2 + 7^1.2) + 1)^−1 = 4.046471,
  // β(t0) = 0.702958 instead of 1/(0.1 + 7^0.2) for class N.
  const double phi_s = Mat_Calc_Creep_Coefficient(50.0, kClassS, 200.0, 7.0, 25550.0, 38.0);
  const double phi_n = Mat_Calc_Creep_Coefficient(50.0, kClassN, 200.0, 7.0, 25550.0, 38.0);
  EXPECT_NEAR(phi_s / phi_n, 0.702958 * (0.1 + std::pow(7.0, 0.2)), 1e-6);

  // βH never exceeds 1500·α3: at fcm 35 and RH 100 it is 1500 for h0 = 500,
  // φRH = 1, so φ(100, 28) = 16.76/√35 · 0.488450 · (72/1572)^0.3.
  EXPECT_NEAR(Mat_Calc_Creep_Coefficient(100.0, kClassN, 500.0, 28.0, 100.0, 35.0),
              16.76 / std::sqrt(35.0) * 0.488450 * std::pow(72.0 / 1572.0, 0.3), 2e-6);

  EXPECT_EQ(Mat_Calc_Creep_Coefficient(50.0, kClassN, 0.0, 28.0, 25550.0, 38.0), 0.0);
  EXPECT_EQ(Mat_Calc_Creep_Coefficient(50.0, kClassN, 200.0, 28.0, 28.0, 38.0), 0.0);
  EXPECT_EQ(Mat_Calc_Creep_Coefficient(50.0, kClassN, 200.0, 28.0, 10.0, 38.0), 0.0);
  // A negative age at loading counts as 0 (loaded at once, t0,adj = 0.5).
  const double at_zero = Mat_Calc_Creep_Coefficient(50.0, kClassN, 200.0, 0.0, 25550.0, 38.0);
  EXPECT_TRUE(std::isfinite(at_zero));
  EXPECT_EQ(Mat_Calc_Creep_Coefficient(50.0, kClassN, 200.0, -5.0, 25550.0, 38.0), at_zero);
}

// EN 1992-1-1: C30/37, RH 40 %, class N, h0 = 100 mm (kh = 1), 70 years:
//   εcd,0 = 0.85·(220 + 110·4)·exp(−0.12·3.8)·1e-6·1.55·(1 − 0.4³)
//         = 0.515859 ‰ (Table 3.2: 0.58 at C20/25, 0.46 at C40/50 → 0.52)
//   βds = 25550/(25550 + 0.04·100^1.5) = 0.998437, εcd = 0.515054 ‰
//   εca = 2.5·(30 − 10)·1e-6·(1 − exp(−0.2·√25550)) = 0.050 ‰
TEST_F(CreepTest, ShrinkageAfterEn) {
  EXPECT_NEAR(Mat_Calc_Shrinkage_Strain(40.0, kClassN, 100.0, 0.0, 25550.0, 38.0, 30.0), -0.565054,
              2e-6);
  // Drying part alone (fck 10: no autogenous part) at a very late age
  // against the published table, within its two decimals.
  const double late = 1e12;
  EXPECT_NEAR(-Mat_Calc_Shrinkage_Strain(40.0, kClassN, 100.0, 0.0, late, 38.0, 10.0), 0.52, 0.01);
  // kh: 0.80 at h0 = 250, 0.70 beyond 500.
  const double base = Mat_Calc_Shrinkage_Strain(60.0, kClassN, 80.0, 0.0, late, 38.0, 10.0);
  EXPECT_NEAR(Mat_Calc_Shrinkage_Strain(60.0, kClassN, 250.0, 0.0, late, 38.0, 10.0) / base, 0.80,
              1e-6);
  EXPECT_NEAR(Mat_Calc_Shrinkage_Strain(60.0, kClassN, 600.0, 0.0, late, 38.0, 10.0) / base, 0.70,
              1e-6);
  // fck 10 and RH 100: neither part.
  EXPECT_EQ(Mat_Calc_Shrinkage_Strain(100.0, kClassN, 200.0, 0.0, 25550.0, 18.0, 10.0), 0.0);
  EXPECT_EQ(Mat_Calc_Shrinkage_Strain(50.0, kClassN, 0.0, 0.0, 25550.0, 38.0, 30.0), 0.0);
  // Before drying starts only the autogenous part counts.
  EXPECT_NEAR(Mat_Calc_Shrinkage_Strain(50.0, kClassN, 200.0, 40.0, 28.0, 38.0, 30.0),
              -0.05 * (1.0 - std::exp(-0.2 * std::sqrt(28.0))), 1e-12);
}

// DIN 1045-1: C30/37, RH 50 %, class N, h0 = 200 mm, 70 years:
//   εcas = 700·(38/98)^2.5·1e-6·(1 − exp(−0.2·√25550)) = 0.065538 ‰
//   βRH = 1.55·(1 − 0.5³) = 1.35625 (RH below 99·(35/38)^0.1)
//   εcd = (220 + 440)·exp(−0.12·3.8)·1e-6·βRH·√(25550/(350·4 + 25550))
//       = 0.552410 ‰
TEST_F(CreepTest, ShrinkageAfterDin) {
  Mat_Set_Creep_Norm(1);
  EXPECT_NEAR(Mat_Calc_Shrinkage_Strain(50.0, kClassN, 200.0, 0.0, 25550.0, 38.0, 30.0), -0.617948,
              2e-6);
  // Above 99·βs1 % the drying factor is 0.25.
  const double wet = Mat_Calc_Shrinkage_Strain(99.5, kClassN, 200.0, 0.0, 25550.0, 30.0, 22.0);
  const double autogenous =
      0.001 * 700.0 * std::pow(30.0 / 90.0, 2.5) * (1.0 - std::exp(-0.2 * std::sqrt(25550.0)));
  const double drying =
      0.001 * 660.0 * std::exp(-0.12 * 3.0) * 0.25 * std::sqrt(25550.0 / (350.0 * 4.0 + 25550.0));
  EXPECT_NEAR(wet, -autogenous - drying, 1e-9);
  // A cement class outside 0-5 counts as the nearest one.
  EXPECT_EQ(Mat_Calc_Shrinkage_Strain(50.0, 9, 200.0, 0.0, 100.0, 38.0, 30.0),
            Mat_Calc_Shrinkage_Strain(50.0, kClassR, 200.0, 0.0, 100.0, 38.0, 30.0));
  EXPECT_EQ(Mat_Calc_Shrinkage_Strain(50.0, -2, 200.0, 0.0, 100.0, 38.0, 30.0),
            Mat_Calc_Shrinkage_Strain(50.0, kClassS, 200.0, 0.0, 100.0, 38.0, 30.0));
}

}  // namespace
