// Plate forces into two skew reinforcement directions: the orthogonal net
// against the Wood-Armer / Baumann hand formulas (n_x + |n_xy|, n_y + |n_xy|,
// strut −2|n_xy|), and skew nets against equilibrium: the directions'
// forces and the concrete strut give back the plate forces.
#include "rcsection/skew_plate.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double kDegree = 0.017453292519943295;

struct Six {
  double r1, r2, r1p, r2p, rc, rcp;
};

Six Method(int method, double nx, double ny, double nxy, double psi1, double beta, int variant) {
  Six s{};
  if (method == 0)
    Stb_Transform_Schnittgroessen_Verfahren0(nx, ny, nxy, psi1, beta, &s.r1, &s.r2, &s.r1p, &s.r2p,
                                             &s.rc, &s.rcp, variant);
  else
    Stb_Transform_Schnittgroessen_Verfahren1(nx, ny, nxy, psi1, beta, &s.r1, &s.r2, &s.r1p, &s.r2p,
                                             &s.rc, &s.rcp, variant);
  return s;
}

TEST(SkewPlate, OrthogonalNetAgainstWoodArmer) {
  struct Case {
    double nx, ny, nxy;
  };
  for (const Case& c : {Case{100, 50, 20}, Case{0, 0, 30}, Case{40, 80, -25}}) {
    for (int method : {0, 1}) {
      const Six s = Method(method, c.nx, c.ny, c.nxy, 0.0, 90.0, 0);
      EXPECT_NEAR(s.r1, c.nx + std::fabs(c.nxy), 1e-9);
      EXPECT_NEAR(s.r2, c.ny + std::fabs(c.nxy), 1e-9);
      EXPECT_NEAR(s.rc, -2.0 * std::fabs(c.nxy), 1e-9);
      EXPECT_EQ(s.r1p, s.r1);
      EXPECT_EQ(s.rcp, s.rc);
    }
  }
  double a1, a2, t, m[9];
  Stb_Calc_Transformationsmatrix(0.0, 90.0 * kDegree, m);
  Stb_Apply_Transformationsmatrix(m, 100, 50, 20, &a1, &a2, &t);
  EXPECT_NEAR(a1, 100.0, 1e-12);
  EXPECT_NEAR(a2, 50.0, 1e-12);
  EXPECT_NEAR(t, 20.0, 1e-12);
}

// With R1 = A1 + T and R2 = A2 + T the rest n − R1·e1⊗e1 − R2·e2⊗e2 is a
// uniaxial compression whose magnitude is Rc (trace Rc, determinant 0).
TEST(SkewPlate, SkewNetEquilibrium) {
  struct Case {
    double nx, ny, nxy, psi1, beta;
  };
  for (const Case& c :
       {Case{100, 50, 20, 0, 60}, Case{80, 120, -35, 15, 70}, Case{60, 40, 10, -20, 110}}) {
    SCOPED_TRACE(c.beta);
    const Six s = Method(0, c.nx, c.ny, c.nxy, c.psi1, c.beta, 0);
    ASSERT_GE(s.r1, 0.0);
    ASSERT_GE(s.r2, 0.0);
    const double p1 = c.psi1 * kDegree, p2 = (c.psi1 + c.beta) * kDegree;
    const double rx =
        c.nx - s.r1 * std::cos(p1) * std::cos(p1) - s.r2 * std::cos(p2) * std::cos(p2);
    const double ry =
        c.ny - s.r1 * std::sin(p1) * std::sin(p1) - s.r2 * std::sin(p2) * std::sin(p2);
    const double rxy =
        c.nxy - s.r1 * std::sin(p1) * std::cos(p1) - s.r2 * std::sin(p2) * std::cos(p2);
    EXPECT_NEAR(rx + ry, s.rc, 1e-9);
    EXPECT_NEAR(rx * ry - rxy * rxy, 0.0, 1e-7 * (c.nx * c.nx + c.ny * c.ny));
    EXPECT_LE(s.rc, 0.0);
  }
}

TEST(SkewPlate, OneDirectionWithoutReinforcement) {
  // R1 = −100 + 20 < 0: direction 1 gets none, r2 = 50 + 400/100 = 54, the
  // rest (−100, −4, 20) has σ_min = −104.
  const Six s = Method(0, -100, 50, 20, 0, 90, 0);
  EXPECT_NEAR(s.r1, -104.0, 1e-9);
  EXPECT_NEAR(s.r2, 54.0, 1e-9);
  EXPECT_NEAR(s.rc, -104.0, 1e-9);
  // Parallel directions: k = 0, so A1 = A2 = T = 0; R = 0 and Rc = nx + ny.
  const Six p = Method(0, 30, 20, 10, 0, 0, 0);
  EXPECT_EQ(p.r1, 0.0);
  EXPECT_EQ(p.r2, 0.0);
  EXPECT_EQ(p.rc, 50.0);
}

TEST(SkewPlate, VariantsGiveTwoStates) {
  // Method 0 variant, orthogonal, (100, 50, 20): a = 50, b = 100 > 0;
  // P = (a + T, b + T) = (70, 120); b > T: Q = (max(400/100 − 50, 0), 0).
  const Six v = Method(0, 100, 50, 20, 0, 90, 1);
  EXPECT_NEAR(v.r1, 120.0, 1e-9);
  EXPECT_NEAR(v.r2, 70.0, 1e-9);
  EXPECT_NEAR(v.r1p, 0.0, 1e-9);
  EXPECT_NEAR(v.r2p, 0.0, 1e-9);
  EXPECT_NEAR(v.rc, 150.0 - 190.0, 1e-9);
  EXPECT_NEAR(v.rcp, 150.0, 1e-9);
  // All negative: b = −100 flips, the states exchange.
  const Six n = Method(0, -100, -50, 20, 0, 90, 1);
  EXPECT_NEAR(n.r1, 0.0, 1e-9);
  EXPECT_NEAR(n.r1p, 120.0, 1e-9);
  EXPECT_NEAR(n.r2p, 70.0, 1e-9);

  // Method 1 variant: the second state is the first of the negated forces.
  const Six m = Method(1, -100, 50, 20, 0, 90, 1);
  EXPECT_NEAR(m.r1, 0.0, 1e-9);
  EXPECT_NEAR(m.r2, 50.0 + 400.0 / 100.0, 1e-9);
  EXPECT_NEAR(m.rc, -50.0 - 54.0, 1e-9);
  // Negated: A1 = 100, A2 = −50, M = −20; A2 + T < 0: R1' = 100 − 400/(−50).
  EXPECT_NEAR(m.r1p, 108.0, 1e-9);
  EXPECT_NEAR(m.r2p, 0.0, 1e-9);
  EXPECT_NEAR(m.rcp, 50.0 - 108.0, 1e-9);
  // Method 1 without the variant: R1 = A1 − T when A1 + T is negative.
  const Six plain = Method(1, -100, 50, 20, 0, 90, 0);
  EXPECT_NEAR(plain.r1, -120.0, 1e-9);
  EXPECT_NEAR(plain.r2, 70.0, 1e-9);
  EXPECT_NEAR(plain.rc, -50.0 + 80.0 - 70.0, 1e-9);
}

TEST(SkewPlate, TwoForceSetsAndSums) {
  double out[16];
  Stb_Transform_Schnittgroessen_Verfahren2(100, 50, 20, 30, 40, -10, 0, 90, out);
  const double expected[16] = {120, 80, 40, 70,  30,  50,  120, 80,
                               -20, 70, 30, -30, -40, -20, 40,  -20};
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(out[i], expected[i], 1e-9) << i;
  double sums[8];
  Stb_Calc_Summen_Differenzen(1, 2, 3, 4, 5, 6, sums);
  const double expected_sums[8] = {4, -2, 10, -2, 5, -1, 11, -1};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(sums[i], expected_sums[i]) << i;
}

}  // namespace
