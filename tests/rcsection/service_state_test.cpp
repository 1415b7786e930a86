// Strain state of the layered section for given forces: the cracked
// rectangle under a moment against the closed form of the elastic cracked
// section, pure tension, a load beyond the ultimate domain, and the
// comparison entry with its version counter and the residual grid.
#include "rcsection/service_state.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "rcsection/ultimate_plane.h"

namespace {

constexpr double kB = 1.0, kH = 0.5, kD = 0.45, kAs = 0.001;
constexpr double kEc = 1e7, kEs = 2e8;  // kN/m²

// A 1 m × 0.5 m rectangle whose concrete is linear up to −0.003 (exponent
// 1: E_c = 30000/0.003), no tension; steel slot 2 elastic up to 500000.
Stb_Section Section(double k = 1.0) {
  Stb_Section s{};
  Stb_Init_Querschnitt(&s);
  s.h = kH;
  s.z_bot[0] = kH;
  s.z_ref = kH / 2.0;
  s.concrete.fcd = 30000.0;
  s.concrete.eps_c2 = -0.003;
  s.concrete.eps_cu = -0.0035;
  s.concrete.n = 1.0;
  for (Stb_Steel_Law& law : s.steel) {
    law.fy = law.fy_c = 500000.0;
    law.Es = law.Es_c = kEs;
    law.k = law.k_c = k;
    law.eps_u = law.eps_u_c = 0.025;
  }
  return s;
}

// Elastic cracked section: x = k d with k = −nρ + √((nρ)² + 2nρ),
// z = d − x/3, σ_s = M/(A_s z); the edge strains of that plane.
void Cracked(double M, double* top, double* bottom) {
  const double n = kEs / kEc, rho = kAs / (kB * kD);
  const double k = -n * rho + std::sqrt(n * rho * n * rho + 2.0 * n * rho);
  const double x = k * kD;
  const double eps_s = M / (kAs * (kD - x / 3.0)) / kEs;
  *top = -eps_s * x / (kD - x);
  *bottom = eps_s * (kH - x) / (kD - x);
}

using Solver = int (*)(const Stb_Section*, const double*, const double*, int, double, double, int,
                       double*, double*);

TEST(ServiceState, CrackedRectangleUnderAMoment) {
  const Stb_Section s = Section();
  const double areas[1] = {kAs}, depths[1] = {kD};
  double top, bottom;
  Cracked(100.0, &top, &bottom);
  ASSERT_GT(-top * kEc, 0.0);
  ASSERT_LT(-top * kEc, 30000.0);  // the concrete stays linear
  struct Variant {
    const char* name;
    Solver solve;
    double tolerance;
  };
  for (const Variant& v : {Variant{"V5", GetEps1A_V5, 1e-8}, Variant{"V2", GetEps1A_V2, 1e-7},
                           Variant{"V3", GetEps1A_V3, 1e-7}, Variant{"V4", GetEps1A_V4, 1e-7}}) {
    SCOPED_TRACE(v.name);
    double et = 1.0, eb = 1.0;
    EXPECT_LE(v.solve(&s, areas, depths, 1, 0.0, 100.0, 1, &et, &eb), 0);
    EXPECT_NEAR(et, top, v.tolerance);
    EXPECT_NEAR(eb, bottom, v.tolerance);
  }
  // The residual of the solution found is below the bound at once.
  double et, eb;
  ASSERT_EQ(GetEps1A_V5(&s, areas, depths, 1, 0.0, 100.0, 1, &et, &eb), 0);
  const int n = 2;
  const double x[2] = {(et + eb) / 2.0, (eb - et) / 2.0};
  double fvec[2];
  int flag = 1;
  Stb_Residuum_Dehnungsebene(&n, x, fvec, &flag);
  EXPECT_EQ(flag, -1);
  EXPECT_LE(fvec[0] * fvec[0] + fvec[1] * fvec[1], 6.25e-6);
}

// Cracked rectangle under a compression N and a moment M about mid-depth:
// for a neutral-axis depth x the elastic stresses (curvature κ) give
//   N(x) = κ·(−Ec·b·x²/2 + Es·As·(d − x)),
//   M(x) = κ·(−Ec·b·x²/2·(x/3 − h/2) + Es·As·(d − x)·(d − h/2)),
// so x solves M(x)/N(x) = M/N (by bisection here) and κ = N/N(x)|κ=1.
TEST(ServiceState, CrackedRectangleUnderNormalForceAndMoment) {
  const Stb_Section s = Section();
  const double areas[1] = {kAs}, depths[1] = {kD};
  const double N = -200.0, M = 150.0;
  auto n_of = [](double x) { return -kEc * kB * x * x / 2.0 + kEs * kAs * (kD - x); };
  auto m_of = [](double x) {
    return -kEc * kB * x * x / 2.0 * (x / 3.0 - kH / 2.0) + kEs * kAs * (kD - x) * (kD - kH / 2.0);
  };
  auto f = [&](double x) { return m_of(x) * N - M * n_of(x); };
  double lo = 0.01, hi = kD - 1e-9;
  ASSERT_LT(f(lo) * f(hi), 0.0);
  for (int i = 0; i < 200; ++i) {
    const double mid = 0.5 * (lo + hi);
    (f(lo) * f(mid) <= 0.0 ? hi : lo) = mid;
  }
  const double x = lo, kappa = N / n_of(x);
  const double top = -kappa * x, bottom = kappa * (kH - x);
  ASSERT_GT(kappa, 0.0);
  ASSERT_GT(top, -0.003);  // the concrete stays linear
  double et = 1.0, eb = 1.0;
  EXPECT_EQ(GetEps1A_V5(&s, areas, depths, 1, N, M, 1, &et, &eb), 0);
  EXPECT_NEAR(et, top, 1e-8);
  EXPECT_NEAR(eb, bottom, 1e-8);
}

TEST(ServiceState, PureTensionOfASymmetricSection) {
  const Stb_Section s = Section();
  const double areas[2] = {kAs, kAs}, depths[2] = {0.05, 0.45};
  double et, eb;
  ASSERT_EQ(GetEps1A_V5(&s, areas, depths, 2, 200.0, 0.0, 1, &et, &eb), 0);
  EXPECT_NEAR(et, 200.0 / (kEs * 2.0 * kAs), 1e-9);
  EXPECT_NEAR(eb, 200.0 / (kEs * 2.0 * kAs), 1e-9);
}

TEST(ServiceState, LoadBeyondTheUltimateDomain) {
  const Stb_Section s = Section(1.2);  // hardening goes on beyond eps_u
  const double areas[1] = {kAs}, depths[1] = {kD};
  double q = 0.0, ut, ub;
  ASSERT_EQ(Stb_Calc_Grenzdehnungsebene(&s, areas, depths, 1, 0.0, 100.0, 1, &q, &ut, &ub), 0);
  const double M = 1.05 * 100.0 * q;
  double et, eb;
  EXPECT_EQ(GetEps1A_V5(&s, areas, depths, 1, 0.0, M, 1, &et, &eb), 2);
  double n, m;
  Stb_Calc_Schnittgroessen(&s, areas, depths, 1, et, eb, 1, &n, &m);
  EXPECT_NEAR(n, 0.0, 0.01);
  EXPECT_NEAR(m, M, 0.01);
  EXPECT_GT(eb, 0.025);
}

TEST(ServiceState, ComparisonEntryCyclesTheVariants) {
  const Stb_Section s = Section();
  const double areas[2] = {kAs, kAs}, depths[2] = {0.05, 0.45};
  double et, eb;
  testing::internal::CaptureStdout();
  for (int i = 0; i < 5; ++i) GetEps1A(&s, areas, depths, 2, 200.0, 0.0, 1, &et, &eb);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "GetEps1A, v = 2\nGetEps1A, v = 3\nGetEps1A, v = 4\nGetEps1A, v = 5\n"
            "GetEps1A, v = 2\n");
  EXPECT_NEAR(eb, 0.0005, 1e-7);  // the last run was variant 2, within 0.0025 kN
}

TEST(ServiceState, ResidualGrid) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("service_state_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(dir);
  const Stb_Section s = Section();
  const double areas[2] = {kAs, kAs}, depths[2] = {0.05, 0.45};
  testing::internal::CaptureStdout();
  Stb_Plot_Residuum(&s, areas, depths, 2, 0.0, 100.0, 1);
  const std::string summary = testing::internal::GetCapturedStdout();
  std::filesystem::current_path(previous);

  // 101 bottom strains times 101 top strains, both from −0.0035 to the
  // strain of the plane through −0.0035 at one edge and 0.025 at the layer.
  int lines = 0;
  std::ifstream first(dir / "T:\\f2.dat"), second(dir / "T:\\f2b.dat");
  std::string line, last;
  while (std::getline(first, line)) ++lines;
  EXPECT_EQ(lines, 101 * 101);
  std::getline(second, line);
  EXPECT_EQ(line.rfind("-3.500000 -3.500000 ", 0), 0u) << line;
  EXPECT_EQ(summary.rfind("epsm (min/max)    -0.003500   ", 0), 0u) << summary;
  EXPECT_NE(summary.find("\nkappa (min/max)   "), std::string::npos);
  EXPECT_NE(summary.find("\nf2 (min/max)      "), std::string::npos);
  std::filesystem::remove_all(dir);
}

}  // namespace
