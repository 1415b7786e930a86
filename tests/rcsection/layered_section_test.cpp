#include "rcsection/layered_section.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

Stb_Section Default_Section() {
  Stb_Section s{};
  Stb_Init_Querschnitt(&s);
  return s;
}

TEST(LayeredSection, DefaultsOfTheInitialiser) {
  Stb_Section s{};
  s.id = 77;
  s.n_bars = 9;
  Stb_Init_Querschnitt(&s);
  EXPECT_EQ(s.n_layers, 1);
  EXPECT_EQ(s.h, 0.2);
  EXPECT_EQ(s.z_bot[0], 0.2);
  EXPECT_EQ(s.z_ref, 0.1);
  EXPECT_EQ(s.b_zero[0], 1.0);
  EXPECT_EQ(s.z_rf_upper, 0.03);
  EXPECT_EQ(s.z_rf_lower, 0.16);
  EXPECT_EQ(s.concrete.fcd, 17500.0);
  EXPECT_EQ(s.concrete.eps_cu, -0.0035);
  EXPECT_EQ(s.steel[3].fy, 500000.0);
  EXPECT_EQ(s.steel[2].eps_min, 0.003);
  EXPECT_EQ(s.design_limit, 100.0);
  EXPECT_EQ(s.n_bars, 0);
  EXPECT_EQ(s.flags, 0);
  EXPECT_EQ(s.id, 77);  // left as it was
}

TEST(LayeredSection, ConcreteStressOfTheParabolaRectangleLaw) {
  Stb_Concrete_Law c{};
  EXPECT_EQ(Stb_Calc_Betonspannung(&c, -0.002), -17500.0);
  EXPECT_EQ(Stb_Calc_Betonspannung(&c, -0.005), -17500.0);  // beyond eps_cu still -fcd
  EXPECT_EQ(Stb_Calc_Betonspannung(&c, 0.001), 0.0);        // no tension
  // Half the peak strain: (1 - 0.5^2) fcd.
  EXPECT_NEAR(Stb_Calc_Betonspannung(&c, -0.001), -0.75 * 17500.0, 1e-9);
  // With a tension branch: linear parabola side up to fct, constant to the limit.
  c.fct = 2000.0;
  c.eps_ct = 0.0001;
  c.eps_ct_lim = 0.0002;
  EXPECT_EQ(Stb_Calc_Betonspannung(&c, 0.00015), 2000.0);
  EXPECT_EQ(Stb_Calc_Betonspannung(&c, 0.00025), 0.0);
  EXPECT_NEAR(Stb_Calc_Betonspannung(&c, 0.00005), 0.75 * 2000.0, 1e-9);
  // The rational curve of kind 1 at the peak strain gives the strength.
  Stb_Concrete_Law k1{};
  k1.kind = 1;
  k1.n = 2.5;
  EXPECT_NEAR(Stb_Calc_Betonspannung(&k1, -0.0019999999), -17500.0, 1e-3);
  EXPECT_NEAR(Stb_Kurve_Nichtlinear(1.0, 2.5, 0.5), 0.5 * 2.0 / (0.5 * 0.5 + 1.0), 1e-15);
}

TEST(LayeredSection, SteelStress) {
  Stb_Steel_Law s{};
  s.fy = 434782.6;
  s.Es = 2e8;
  s.k = 1.08;
  s.eps_u = 0.025;
  // Exactly at the yield strain the rounding keeps the bar elastic.
  double eps_y = s.fy / s.Es;
  EXPECT_NEAR(Stb_Calc_Stahlspannung(&s, nullptr, eps_y), s.fy, 1e-6);
  // Hardening line from fy at the yield strain to k fy at eps_u.
  EXPECT_NEAR(Stb_Calc_Stahlspannung(&s, nullptr, 0.025), 1.08 * s.fy, 1e-6);
  double mid = (eps_y + 0.025) / 2.0;
  EXPECT_NEAR(Stb_Calc_Stahlspannung(&s, nullptr, mid), 1.04 * s.fy, 1e-6);
  // Compression branch with its own values, the sign of the strain.
  s.fy_c = 400000.0;
  s.Es_c = 2e8;
  s.k_c = 1.0;
  EXPECT_EQ(Stb_Calc_Stahlspannung(&s, nullptr, -0.01), -400000.0);
  EXPECT_EQ(Stb_Calc_Stahlspannung(&s, nullptr, -0.001), -200000.0);
  // Degenerate law: eps_u at the yield strain and k != 1 is unbounded.
  Stb_Steel_Law d{};
  d.eps_u = d.fy / d.Es;
  d.k = 1.1;
  EXPECT_EQ(Stb_Calc_Stahlspannung(&d, nullptr, 0.01), 1e100);
  // Concrete deduction: the bar displaces concrete at -fcd.
  Stb_Concrete_Law c{};
  Stb_Steel_Law ded{};
  ded.deduct_concrete = 1;
  EXPECT_NEAR(Stb_Calc_Stahlspannung(&ded, &c, -0.003), -500000.0 + 17500.0, 1e-9);
  EXPECT_NEAR(Stb_Calc_Stahlspannung(&ded, &c, -0.001), -210000.0 + 0.75 * 17500.0, 1e-9);
  EXPECT_EQ(Stb_Calc_Stahlspannung(&ded, &c, 0.001), 210000.0);
}

TEST(LayeredSection, ResultantsOfTheDefaultSection) {
  Stb_Section s = Default_Section();
  double N, M;
  Stb_Calc_Schnittgroessen(&s, nullptr, nullptr, 0, -0.002, -0.002, 0, &N, &M);
  EXPECT_NEAR(N, -3500.0, 1e-9);
  EXPECT_NEAR(M, 0.0, 1e-9);
  // Parabola-rectangle block over the whole depth: N = -17/21 b x fcd,
  // resultant at ka x = 0.416 x from the top.
  Stb_Calc_Schnittgroessen(&s, nullptr, nullptr, 0, -0.0035, 0.0, 0, &N, &M);
  const double alpha_r = 17.0 / 21.0, ka = 99.0 / 238.0;
  EXPECT_NEAR(N, -alpha_r * 0.2 * 17500.0, 1e-9);
  EXPECT_NEAR(N, -2833.333333, 1e-6);
  EXPECT_NEAR(M, N * (ka * 0.2 - 0.1), 1e-9);
  EXPECT_NEAR(M, 47.619048, 1e-6);
  EXPECT_NEAR(ka, 0.416, 0.0005);
}

// A second method: Simpson's rule over the stress function.
void Numeric_Resultants(const Stb_Section& s, double et, double eb, double* N, double* M) {
  const int steps = 20000;
  double n = 0.0, m = 0.0;
  for (int i = 0; i < s.n_layers; ++i) {
    double z1 = s.z_top[i], z2 = s.z_bot[i];
    double dz = (z2 - z1) / steps;
    for (int k = 0; k <= steps; ++k) {
      double z = z1 + k * dz;
      double w = (k == 0 || k == steps) ? 1.0 : (k % 2 ? 4.0 : 2.0);
      double b = s.b_zero[i] + s.b_slope[i] * z;
      double sigma = Stb_Calc_Betonspannung(&s.concrete, et + (eb - et) * z / s.h);
      n += w * sigma * b * dz / 3.0;
      m += w * sigma * b * z * dz / 3.0;
    }
  }
  *N = n;
  *M = m;
}

TEST(LayeredSection, ConcreteForcesAgreeWithNumericIntegration) {
  Stb_Section s = Default_Section();
  // A trapezoid over a rectangle, with a tension branch and the rational curve.
  s.n_layers = 2;
  s.h = 0.6;
  s.z_top[0] = 0.0, s.z_bot[0] = 0.2, s.b_top[0] = 1.2, s.b_bot[0] = 0.4;
  s.z_top[1] = 0.2, s.z_bot[1] = 0.6, s.b_top[1] = 0.4, s.b_bot[1] = 0.4;
  for (int i = 0; i < 2; ++i) {
    s.b_slope[i] = (s.b_bot[i] - s.b_top[i]) / (s.z_bot[i] - s.z_top[i]);
    s.b_zero[i] = s.b_top[i] - s.z_top[i] * s.b_slope[i];
  }
  const double planes[][2] = {{-0.0035, 0.002},
                              {-0.001, 0.0001},
                              {0.0003, -0.0025},
                              {-0.0025, -0.0005},
                              {-0.0015, -0.0015}};
  for (int kind : {0, 1}) {
    s.concrete.kind = kind;
    s.concrete.n = kind == 1 ? 2.3 : 2.0;
    s.concrete.fct = 2900.0;
    s.concrete.eps_ct = 0.0001;
    s.concrete.eps_ct_lim = 0.00015;
    for (const auto& p : planes) {
      double N, M, Nn, Mn;
      Stb_Calc_Betonkraefte(&s.concrete, s.n_layers, s.z_top, s.z_bot, s.b_slope, s.b_zero, p[0],
                            p[1], 0.0, s.h, &N, &M);
      Numeric_Resultants(s, p[0], p[1], &Nn, &Mn);
      EXPECT_NEAR(N, Nn, 1e-3 * std::fabs(Nn) + 1e-3) << kind << " " << p[0] << " " << p[1];
      EXPECT_NEAR(M, Mn, 1e-3 * std::fabs(Mn) + 1e-3) << kind << " " << p[0] << " " << p[1];
    }
  }
}

TEST(LayeredSection, ExtraLayersTakeTheirSlots) {
  Stb_Section s = Default_Section();
  s.steel[0].fy = 100000.0;  // upper
  s.steel[1].fy = 200000.0;  // lower
  s.steel[2].fy = 300000.0;  // every layer otherwise
  const double eps = 0.004;  // yields all three laws
  double N, M;
  // Listed lower first: the first (deeper) layer gets slot 1, the second slot 0.
  double areas[2] = {1e-3, 2e-3};
  double depths[2] = {0.16, 0.03};
  Stb_Calc_Schnittgroessen(&s, areas, depths, 2, eps, eps, 0, &N, &M);
  EXPECT_NEAR(N, 1e-3 * 200000.0 + 2e-3 * 100000.0, 1e-9);
  // Mode 1: slot 2 for both.
  Stb_Calc_Schnittgroessen(&s, areas, depths, 2, eps, eps, 1, &N, &M);
  EXPECT_NEAR(N, 3e-3 * 300000.0, 1e-9);
  EXPECT_NEAR(M, 300000.0 * (1e-3 * 0.16 + 2e-3 * 0.03) - N * 0.1, 1e-9);
  // Equal depths: the first layer gets slot 1.
  double same[2] = {0.1, 0.1};
  Stb_Calc_Schnittgroessen(&s, areas, same, 2, eps, eps, 0, &N, &M);
  EXPECT_NEAR(N, 1e-3 * 200000.0 + 2e-3 * 100000.0, 1e-9);
  // The two-layer form places the areas at z_rf_upper and z_rf_lower.
  Stb_Calc_Schnittgroessen_Zweilagig(&s, 1e-3, 2e-3, eps, eps, 0, &N, &M);
  EXPECT_NEAR(N, 1e-3 * 100000.0 + 2e-3 * 200000.0, 1e-9);
  // More extra layers than the old law table held are all counted.
  double many_a[80], many_z[80];
  for (int i = 0; i < 80; ++i) many_a[i] = 1e-4, many_z[i] = 0.1;
  Stb_Calc_Schnittgroessen(&s, many_a, many_z, 80, eps, eps, 0, &N, &M);
  EXPECT_NEAR(N, 80 * 1e-4 * 300000.0, 1e-6);
}

TEST(LayeredSection, OwnBarsAndGuardedCounts) {
  Stb_Section s = Default_Section();
  s.n_bars = 2;
  s.bar_area[0] = 1e-3, s.bar_z[0] = 0.05;
  s.bar_area[1] = 1e-3, s.bar_z[1] = 0.15;
  double N, M;
  Stb_Calc_Schnittgroessen(&s, nullptr, nullptr, 0, 0.001, 0.001, 0, &N, &M);
  EXPECT_NEAR(N, 2e-3 * 210000.0, 1e-9);
  EXPECT_NEAR(M, 0.0, 1e-9);
  // Counts out of range stay inside the tables.
  s.n_bars = 1000;
  s.n_layers = 1000;
  EXPECT_EQ(Stb_Bar_Count(&s), STB_MAX_BARS);
  EXPECT_EQ(Stb_Layer_Count(&s), STB_MAX_LAYERS);
  s.n_bars = -3;
  EXPECT_EQ(Stb_Bar_Count(&s), 0);
  s.n_layers = 1;
  s.n_bars = 1000;  // all 50 entries hold zero areas apart from the first two
  Stb_Calc_Schnittgroessen(&s, nullptr, nullptr, 0, 0.001, 0.001, 0, &N, &M);
  EXPECT_NEAR(N, 2e-3 * 210000.0, 1e-9);
}

TEST(LayeredSection, CentroidAndTSection) {
  Stb_Section s = Default_Section();
  Stb_Init_Plattenbalken(&s, 0.6, 0.15, 1.2, 0.3);
  const double a1 = 1.2 * 0.15, a2 = 0.3 * 0.45;
  const double zs = (a1 * 0.075 + a2 * (0.15 + 0.225)) / (a1 + a2);
  EXPECT_NEAR(s.z_ref, zs, 1e-12);
  EXPECT_NEAR(Stb_Calc_Schwerpunkt(&s), zs, 1e-12);
  EXPECT_EQ(s.n_layers, 2);
  // A trapezoid layer: centroid of a triangle at a third of its height.
  Stb_Section t = Default_Section();
  t.b_top[0] = 0.0;
  t.b_bot[0] = 1.0;
  EXPECT_NEAR(Stb_Calc_Schwerpunkt(&t), 0.2 * 2.0 / 3.0, 1e-12);
  t.b_bot[0] = 0.0;
  EXPECT_EQ(Stb_Calc_Schwerpunkt(&t), 0.0);
}

TEST(LayeredSection, RingStackHasTheCircleArea) {
  Stb_Section s = Default_Section();
  const double R = 0.4;
  EXPECT_EQ(Stb_Init_Kreisring(&s, R, 0.0), 1);
  EXPECT_EQ(s.n_layers, 64);
  const double c = std::sqrt((M_PI / 64.0) / std::sin(M_PI / 64.0));
  EXPECT_NEAR(s.h, 2.0 * c * R, 1e-12);
  EXPECT_NEAR(Stb_Get_Kreis_Aufweitung(), c * R - R, 1e-12);
  double area = 0.0;
  for (int i = 0; i < 64; ++i) area += (s.z_bot[i] - s.z_top[i]) * (s.b_top[i] + s.b_bot[i]) / 2;
  EXPECT_NEAR(area, M_PI * R * R, 1e-12);
  // The resultant of a uniform strain is the area times the stress.
  double N, M;
  Stb_Calc_Schnittgroessen(&s, nullptr, nullptr, 0, -0.003, -0.003, 0, &N, &M);
  EXPECT_NEAR(N, -17500.0 * M_PI * R * R, 1e-6);
  EXPECT_NEAR(M, 0.0, 1e-6);
  // A ring loses about the hole.
  Stb_Init_Kreisring(&s, R, 0.2);
  area = 0.0;
  for (int i = 0; i < 64; ++i) area += (s.z_bot[i] - s.z_top[i]) * (s.b_top[i] + s.b_bot[i]) / 2;
  EXPECT_NEAR(area, M_PI * (R * R - 0.04), 0.01 * M_PI * (R * R - 0.04));
  for (int i = 0; i < 64; ++i)
    EXPECT_NEAR(s.b_zero[i] + s.b_slope[i] * s.z_top[i], s.b_top[i], 1e-12);
}

TEST(LayeredSection, AreaFactorOfExtraLayers) {
  Stb_Section s = Default_Section();
  Stb_Steel_Law laws[2];
  double depths[2] = {0.03, 0.16};
  // A uniform tension of 0.004: no concrete, both layers yield at 500000.
  double S, Sz, Sa, Nc, Mc, M, factor;
  double r = Stb_Calc_Zusatzlagen_Faktor(&s, laws, depths, 2, 1000.0, 0.004, 0.004, &S, &Sz, &Sa,
                                         &Nc, &Mc, &M, &factor);
  EXPECT_NEAR(S, 1e6, 1e-6);
  EXPECT_NEAR(factor, 1e-3, 1e-15);
  EXPECT_NEAR(r, 0.0, 1e-9);
  EXPECT_NEAR(Sz, 500000.0 * (-0.07 + 0.06), 1e-6);
  EXPECT_NEAR(Sa, 500000.0 * 0.13, 1e-6);
  EXPECT_NEAR(M, factor * Sz, 1e-9);
  // Compression the concrete alone over-carries: factor 0 and a residual.
  r = Stb_Calc_Zusatzlagen_Faktor(&s, laws, depths, 2, -1000.0, -0.002, -0.002, &S, &Sz, &Sa, &Nc,
                                  &Mc, &M, &factor);
  EXPECT_EQ(factor, 0.0);
  EXPECT_NEAR(Nc, -3500.0, 1e-9);
  EXPECT_NEAR(r, -1000.0 + 3500.0, 1e-9);
}

}  // namespace
