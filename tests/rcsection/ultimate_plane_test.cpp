#include "rcsection/ultimate_plane.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "rc_test_sections.h"

namespace {

using namespace rc_test;

TEST(UltimatePlane, WalkerPassesThePivotsInOrder) {
  const double h = 0.5, zs = 0.45;
  const double cu = -0.0035, c2 = -0.002, su = 0.025;
  const double zc2 = (1.0 - c2 / cu) * h;
  double ea = su, eb = su;
  std::vector<int> pivots;
  int r = 0;
  for (int i = 0; i < 100000 && r == 0; ++i) {
    // Which pivot holds before the step.
    double eps_s = ea + (eb - ea) * zs / h;
    int pivot = std::fabs(eps_s - su) < 1e-8 ? 1 : (std::fabs(ea - cu) < 1e-8 && eb >= 0.0 ? 2 : 3);
    if (pivots.empty() || pivots.back() != pivot) pivots.push_back(pivot);
    r = Stb_Next_Grenzdehnung(&ea, &eb, 0.0, zs, h, zc2, su, c2, cu, -0.0001);
  }
  EXPECT_EQ(r, -2);
  EXPECT_EQ(ea, c2);
  EXPECT_EQ(eb, c2);
  EXPECT_EQ(pivots, (std::vector<int>{1, 2, 3}));
  // Back from pure compression to pure tension.
  r = 0;
  for (int i = 0; i < 100000 && r == 0; ++i)
    r = Stb_Next_Grenzdehnung(&ea, &eb, 0.0, zs, h, zc2, su, c2, cu, 0.0001);
  EXPECT_EQ(r, -1);
  EXPECT_EQ(ea, su);
  EXPECT_EQ(eb, su);
  // A plane on no limiting plane.
  ea = -0.001;
  eb = 0.001;
  EXPECT_EQ(Stb_Next_Grenzdehnung(&ea, &eb, 0.0, zs, h, zc2, su, c2, cu, -0.0001), 1);
}

TEST(UltimatePlane, BrentRootFinder) {
  auto f = [](double x, void*) { return x * x - 2.0; };
  int status = 0;
  double x = Stb_Brent_Nullstelle(0.0, 2.0, f, 100, 1e-14, 1e-10, nullptr, &status);
  EXPECT_GT(status, 0);
  EXPECT_NEAR(x, std::sqrt(2.0), 1e-12);
  EXPECT_EQ(Stb_Brent_Nullstelle(2.0, 3.0, f, 100, 1e-14, 1e-14, nullptr, &status), 0.0);
  EXPECT_EQ(status, -3);
  EXPECT_EQ(Stb_Brent_Nullstelle(0.0, 2.0, f, 2, 1e-14, 1e-14, nullptr, &status), 0.0);
  EXPECT_EQ(status, -2);
  Stb_Brent_Nullstelle_Fab(0.0, -2.0, 2.0, 2.0, f, 100, 1e-3, 0.0, nullptr, &status);
  EXPECT_EQ(status, -1);
}

TEST(UltimatePlane, ZeroLoadIsUnbounded) {
  Stb_Section s = Rectangle();
  double q, et, eb;
  EXPECT_EQ(Stb_Calc_Grenzdehnungsebene(&s, nullptr, nullptr, 0, 0.0, 0.0, 0, &q, &et, &eb), 0);
  EXPECT_EQ(q, 1e100);
  EXPECT_EQ(et, 0.0);
  EXPECT_EQ(eb, 0.0);
}

// Moment capacity of a singly reinforced rectangle by the published block
// relations: the steel at eps_su or the concrete at eps_cu, whichever comes first.
double Moment_Capacity(double As) {
  auto force = [&](double ec, double es) {
    double xi = ec / (ec + es);
    return Alpha_R(ec) * xi * b * d * fcd - As * std::min(es * 1e-3 * Es, fyd);
  };
  double ec, es;
  if (force(3.5, 25.0) >= 0.0) {  // the steel limits: find the concrete strain
    double lo = 0.0, hi = 3.5;
    for (int i = 0; i < 200; ++i) {
      double mid = (lo + hi) / 2.0;
      (force(mid, 25.0) < 0.0 ? lo : hi) = mid;
    }
    ec = lo, es = 25.0;
  } else {
    double lo = 0.0, hi = 25.0;
    for (int i = 0; i < 200; ++i) {
      double mid = (lo + hi) / 2.0;
      (force(3.5, mid) > 0.0 ? lo : hi) = mid;
    }
    ec = 3.5, es = lo;
  }
  double x = ec / (ec + es) * d;
  return As * std::min(es * 1e-3 * Es, fyd) * (d - K_A(ec) * x);
}

TEST(UltimatePlane, PureMomentOnASinglyReinforcedRectangle) {
  for (double As : {0.001, 0.004, 0.012}) {
    Stb_Section s = Rectangle();
    double areas[1] = {As}, depths[1] = {d};
    double q, et, eb;
    ASSERT_EQ(Stb_Calc_Grenzdehnungsebene(&s, areas, depths, 1, 0.0, 100.0, 1, &q, &et, &eb), 0)
        << As;
    EXPECT_NEAR(q, Moment_Capacity(As) / 100.0, 2e-4 * q) << As;
    // On the boundary: the concrete at eps_cu or the steel at eps_su.
    double es = et + (eb - et) * d / h;
    EXPECT_TRUE(std::fabs(et + 0.0035) < 1e-7 || std::fabs(es - 0.025) < 1e-7) << As;
  }
}

TEST(UltimatePlane, EccentricLoadScalesToTheBoundary) {
  Stb_Section s = Rectangle();
  double areas[2] = {0.002, 0.002}, depths[2] = {d1, d};
  const double N = -2000.0, M = 500.0;
  double q, et, eb;
  ASSERT_EQ(Stb_Calc_Grenzdehnungsebene(&s, areas, depths, 2, N, M, 0, &q, &et, &eb), 0);
  double NR, MR;
  Stb_Calc_Schnittgroessen(&s, areas, depths, 2, et, eb, 0, &NR, &MR);
  EXPECT_NEAR(NR, q * N, 0.002 * std::fabs(q * N));
  EXPECT_NEAR(MR, q * M, 0.002 * std::fabs(q * M));
  EXPECT_GT(q, 1.0);
  // The twin of the section alone (no layers) has a smaller capacity.
  double q0, t0, b0;
  // Line of action 0.15 m from the top, inside the section.
  ASSERT_EQ(Stb_Calc_Grenzdehnungsebene_Zweilagig(&s, N, 200.0, 0, &q0, &t0, &b0), 0);
  Stb_Calc_Schnittgroessen(&s, nullptr, nullptr, 0, t0, b0, 0, &NR, &MR);
  EXPECT_NEAR(NR / MR, N / 200.0, 0.002 * std::fabs(N / 200.0));
  EXPECT_NEAR(NR, q0 * N, 0.002 * std::fabs(q0 * N));
  double q1, t1, b1;
  ASSERT_EQ(Stb_Calc_Grenzdehnungsebene(&s, areas, depths, 2, N, 200.0, 0, &q1, &t1, &b1), 0);
  EXPECT_LT(q0, q1);
}

TEST(UltimatePlane, CentricCompressionAndTension) {
  Stb_Section s = Rectangle();
  double areas[2] = {0.002, 0.002}, depths[2] = {d1, d};
  double q, et, eb;
  // Pure compression: both edges at eps_c2, N_R = -(8500 + 0.004 * 400000).
  ASSERT_EQ(Stb_Calc_Grenzdehnungsebene(&s, areas, depths, 2, -1000.0, 0.0, 0, &q, &et, &eb), 0);
  EXPECT_NEAR(et, -0.002, 1e-8);
  EXPECT_NEAR(eb, -0.002, 1e-8);
  EXPECT_NEAR(q, (8500.0 + 0.004 * 0.002 * Es) / 1000.0, 1e-5);
  // Pure tension: both layers at eps_su with fyd.
  ASSERT_EQ(Stb_Calc_Grenzdehnungsebene(&s, areas, depths, 2, 1000.0, 0.0, 0, &q, &et, &eb), 0);
  EXPECT_NEAR(q, 0.004 * fyd / 1000.0, 1e-5);
}

}  // namespace
