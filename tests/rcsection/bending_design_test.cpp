#include "rcsection/bending_design.h"

#include <gtest/gtest.h>

#include <cmath>

#include "rc_test_sections.h"
#include "rcsection/ultimate_plane.h"

namespace {

using namespace rc_test;

struct Omega_Case {
  double eps_c, eps_s;  // per mille, positive
};

// For a strain state of the published omega-mu table the design must give
// the omega of that state back.
TEST(BendingDesign, OmegaMuRelationOfTheParabolaRectangleLaw) {
  const Omega_Case cases[] = {{1.0, 25.0}, {2.0, 25.0}, {3.0, 25.0}, {3.5, 25.0},
                              {3.5, 15.0}, {3.5, 8.0},  {3.5, 5.0}};
  for (const Omega_Case& c : cases) {
    double xi = c.eps_c / (c.eps_c + c.eps_s);
    double omega = Alpha_R(c.eps_c) * xi;
    double mu = omega * (1.0 - K_A(c.eps_c) * xi);
    Stb_Section s = Rectangle();
    Stb_Bending_Design_Result r{};
    int code = Stb_Calc_Biegebemessung(&s, 0.0, mu * b * d * d * fcd, 1.0, 0, &r);
    EXPECT_EQ(code, 0) << c.eps_c << "/" << c.eps_s;
    double As = omega * b * d * fcd / fyd;
    EXPECT_NEAR(r.area_layer2, As, 2e-4 * As) << c.eps_c << "/" << c.eps_s;
    EXPECT_NEAR(r.area_layer1, 0.0, 1e-9);
    EXPECT_NEAR(r.area_total, r.area_layer2, 1e-12);
    EXPECT_NEAR(-r.eps_top * 1000.0, c.eps_c, 2e-3) << c.eps_c << "/" << c.eps_s;
    EXPECT_NEAR(r.eps_layer2 * 1000.0, c.eps_s, 2e-2) << c.eps_c << "/" << c.eps_s;
    EXPECT_EQ(r.safety, 1.0);
    // Resultant depth of the block: k_a x.
    EXPECT_NEAR(r.z_concrete, K_A(c.eps_c) * xi * d, 2e-4);
    EXPECT_NEAR(r.z_tension, d, 1e-9);
  }
}

TEST(BendingDesign, MuOfATenthGivesTheTabulatedXiAndOmega) {
  Stb_Section s = Rectangle();
  Stb_Bending_Design_Result r{};
  ASSERT_EQ(Stb_Calc_Biegebemessung(&s, 0.0, 0.10 * b * d * d * fcd, 1.0, 0, &r), 0);
  double xi = -r.eps_top / (r.eps_layer2 - r.eps_top);
  EXPECT_NEAR(xi, 0.1306, 0.0005);
  EXPECT_NEAR(r.area_layer2 * fyd / (b * d * fcd), 0.1058, 0.0005);
  EXPECT_NEAR(r.eps_top, -0.0035, 1e-6);
}

TEST(BendingDesign, CompressionReinforcementAboveMuLim) {
  const double alpha_r = 17.0 / 21.0, ka = 99.0 / 238.0;
  const double omega_lim = alpha_r * xi_lim;
  const double mu_lim = omega_lim * (1.0 - ka * xi_lim);
  EXPECT_NEAR(mu_lim, 0.296, 0.0005);
  for (double mu : {0.30, 0.35, 0.45}) {
    Stb_Section s = Rectangle();
    Stb_Bending_Design_Result r{};
    const double Md = mu * b * d * d * fcd;
    ASSERT_EQ(Stb_Calc_Biegebemessung(&s, 0.0, Md, 1.0, 0, &r), 0) << mu;
    const double dM = (mu - mu_lim) * b * d * d * fcd;
    const double x = xi_lim * d;
    const double eps_s1 = 0.0035 * (1.0 - d1 / x);
    const double sigma_s1 = std::min(eps_s1 * Es, fyd);
    const double A1 = dM / ((d - d1) * sigma_s1);
    const double A2 = (omega_lim * b * d * fcd + dM / (d - d1)) / fyd;
    EXPECT_NEAR(r.area_layer1, A1, 1e-3 * A2) << mu;
    EXPECT_NEAR(r.area_layer2, A2, 1e-3 * A2) << mu;
    EXPECT_NEAR(r.eps_top, -0.0035, 1e-9);
    EXPECT_NEAR(r.eps_layer2, eps_lim, 1e-6);
    // The plane and the areas are in equilibrium with the load.
    double N, M;
    Stb_Calc_Schnittgroessen_Zweilagig(&s, r.area_layer1, r.area_layer2, r.eps_top, r.eps_bot, 0,
                                       &N, &M);
    EXPECT_NEAR(N, 0.0, 0.5);
    EXPECT_NEAR(M, Md, 0.5);
  }
}

TEST(BendingDesign, TensionResultantIsNotShiftedByAnEarlierRing) {
  Stb_Section ring{};
  Stb_Init_Querschnitt(&ring);
  Stb_Init_Kreisring(&ring, 0.5, 0.0);
  ASSERT_GT(Stb_Get_Kreis_Aufweitung(), 0.0);
  Stb_Section s = Rectangle();
  Stb_Bending_Design_Result r{};
  ASSERT_EQ(Stb_Calc_Biegebemessung(&s, 0.0, 0.1 * b * d * d * fcd, 1.0, 0, &r), 0);
  EXPECT_NEAR(r.z_tension, d, 1e-12);
}

TEST(BendingDesign, WrapperIsModeZeroInOneOperation) {
  Stb_Section s = Rectangle();
  Stb_Bending_Design_Result r0{}, rw{};
  ASSERT_EQ(Stb_Calc_Biegebemessung(&s, -300.0, 280.0, 1.0, 0, &r0), 0);
  ASSERT_EQ(Stb_Calc_Biegebemessung_Zweilagig(&s, &rw, -300.0, 280.0, 1.0), 0);
  EXPECT_EQ(rw.area_layer1, r0.area_layer1);
  EXPECT_EQ(rw.area_layer2, r0.area_layer2);
  EXPECT_EQ(rw.eps_top, r0.eps_top);
  EXPECT_EQ(rw.z_tension, r0.z_tension);
}

TEST(BendingDesign, FailedRingDesignWritesTheFailureValues) {
  // Bars without strength cannot carry a moment.
  Stb_Section s{};
  Stb_Init_Querschnitt(&s);
  Stb_Init_Kreisring(&s, 0.3, 0.0);
  s.concrete.fcd = fcd;
  for (Stb_Steel_Law& law : s.steel) {
    law = Steel();
    law.fy = law.fy_c = 0.0;
  }
  s.r_bars_outer = 0.25;
  Stb_Bending_Design_Result r{};
  EXPECT_EQ(Stb_Calc_Biegebemessung(&s, 0.0, 100.0, 1.0, 2, &r), 1);
  EXPECT_EQ(r.area_total, -1.0);
  EXPECT_EQ(r.area_layer2, -1.0);
  EXPECT_EQ(r.z_tension, -1.0);
  EXPECT_EQ(r.eps_bot, 0.0);
  EXPECT_EQ(r.safety, 0.0);
}

TEST(BendingDesign, NegativeMomentMirrorsTheLayers) {
  Stb_Section s = Rectangle();
  Stb_Bending_Design_Result pos{}, neg{};
  const double Md = 0.12 * b * d * d * fcd;
  ASSERT_EQ(Stb_Calc_Biegebemessung(&s, 0.0, Md, 1.0, 0, &pos), 0);
  ASSERT_EQ(Stb_Calc_Biegebemessung(&s, 0.0, -Md, 1.0, 0, &neg), 0);
  EXPECT_NEAR(neg.area_layer1, pos.area_layer2, 1e-9);
  EXPECT_NEAR(neg.area_layer2, 0.0, 1e-9);
  EXPECT_NEAR(neg.eps_bot, pos.eps_top, 1e-9);
  EXPECT_NEAR(neg.eps_layer1, pos.eps_layer2, 1e-9);
}

TEST(BendingDesign, NoLoadNoArea) {
  Stb_Section s = Rectangle();
  Stb_Bending_Design_Result r{};
  EXPECT_EQ(Stb_Calc_Biegebemessung(&s, 0.0, 0.0, 1.0, 0, &r), 0);
  EXPECT_EQ(r.area_layer1, 0.0);
  EXPECT_EQ(r.area_layer2, 0.0);
  EXPECT_EQ(r.area_total, 0.0);
}

TEST(BendingDesign, TensionBetweenTheLayersByTheLeverRule) {
  Stb_Section s = Rectangle();
  Stb_Bending_Design_Result r{};
  // Centric tension: e = z_ref lies halfway between the layers.
  ASSERT_EQ(Stb_Calc_Biegebemessung(&s, 1000.0, 0.0, 1.0, 0, &r), 0);
  EXPECT_NEAR(r.area_layer1, 500.0 / fyd, 1e-12);
  EXPECT_NEAR(r.area_layer2, 500.0 / fyd, 1e-12);
  EXPECT_EQ(r.safety, 1.0);
  ASSERT_EQ(Stb_Calc_Biegebemessung(&s, 1000.0, 0.0, 0.0, 0, &r), 0);  // DIN 1045 (7.88)
  EXPECT_NEAR(r.area_layer1, 1.75 * 500.0 / fyd, 1e-12);
  EXPECT_EQ(r.safety, 1.75);
  // Eccentric: e = 0.25 + 0.1 = 0.35 m, lever arms to the layers 0.1 and 0.3 m.
  ASSERT_EQ(Stb_Calc_Biegebemessung(&s, 1000.0, 100.0, 1.0, 0, &r), 0);
  EXPECT_NEAR(r.area_layer1, 1000.0 * 0.1 / 0.4 / fyd, 1e-12);
  EXPECT_NEAR(r.area_layer2, 1000.0 * 0.3 / 0.4 / fyd, 1e-12);
  // Given bars that carry the whole force: nothing more.
  s.n_bars = 2;
  s.bar_area[0] = s.bar_area[1] = 1000.0 / fyd / 2.0;
  s.bar_z[0] = d1;
  s.bar_z[1] = d;
  ASSERT_LE(Stb_Calc_Biegebemessung(&s, 1000.0, 0.0, 1.0, 0, &r), 0);
  EXPECT_NEAR(r.area_total, 0.0, 1e-12);
}

TEST(BendingDesign, CompressionBetweenTheLayers) {
  Stb_Section s = Rectangle();
  Stb_Bending_Design_Result r{};
  // The concrete alone carries 8500 kN at eps_c2: factor 8500/5000.
  ASSERT_EQ(Stb_Calc_Biegebemessung(&s, -5000.0, 0.0, 1.0, 0, &r), 0);
  EXPECT_EQ(r.area_total, 0.0);
  EXPECT_NEAR(r.safety, 1.7, 1e-9);
  // 1500 kN beyond the concrete go into both layers at 2 per mille.
  ASSERT_EQ(Stb_Calc_Biegebemessung(&s, -10000.0, 0.0, 1.0, 0, &r), 0);
  EXPECT_NEAR(r.area_layer1, 750.0 / (0.002 * Es), 1e-9);
  EXPECT_NEAR(r.area_layer2, 750.0 / (0.002 * Es), 1e-9);
  EXPECT_NEAR(r.eps_top, -0.002, 1e-12);
  // With a moment: the plane and the areas carry the load.
  ASSERT_EQ(Stb_Calc_Biegebemessung(&s, -10000.0, 300.0, 1.0, 0, &r), 0);
  double N, M;
  Stb_Calc_Schnittgroessen_Zweilagig(&s, r.area_layer1, r.area_layer2, r.eps_top, r.eps_bot, 0, &N,
                                     &M);
  EXPECT_NEAR(N, -10000.0, 1.0);
  EXPECT_NEAR(M, 300.0, 1.0);
  EXPECT_GT(r.area_layer1, r.area_layer2);
  // The mirrored case gives the mirrored areas.
  Stb_Bending_Design_Result m{};
  ASSERT_EQ(Stb_Calc_Biegebemessung(&s, -10000.0, -300.0, 1.0, 0, &m), 0);
  EXPECT_NEAR(m.area_layer1, r.area_layer2, 1e-7);
  EXPECT_NEAR(m.area_layer2, r.area_layer1, 1e-7);
}

// A large compression with a small moment is carried on the eps_c2 pivot
// (3/7 h) by the upper layer alone. Worked out apart by integrating the
// parabola-rectangle block numerically and solving for the bottom strain
// where the lower layer needs nothing: eb = -0.72269, et = -2.95798 per
// mille, A1 = 3.68868 cm². The plane must not leave the strain domain.
TEST(BendingDesign, CompressionWithASmallMomentOnTheEpsC2Pivot) {
  Stb_Section s = Rectangle();
  Stb_Bending_Design_Result r{};
  ASSERT_EQ(Stb_Calc_Biegebemessung(&s, -8000.0, 150.0, 1.0, 0, &r), 0);
  EXPECT_NEAR(r.eps_bot, -0.00072269, 2e-7);
  EXPECT_NEAR(r.eps_top, -0.00295798, 2e-7);
  EXPECT_NEAR(r.area_layer1, 3.68868e-4, 2e-7);
  EXPECT_NEAR(r.area_layer2, 0.0, 1e-6);
  const double z_c2 = 3.0 / 7.0 * h;
  EXPECT_GE(r.eps_top + (r.eps_bot - r.eps_top) * z_c2 / h, -0.002 - 1e-9);
  // The areas found carry the load: capacity factor 1.
  double areas[2] = {r.area_layer1, r.area_layer2}, depths[2] = {d1, d};
  double q, et, eb;
  ASSERT_EQ(Stb_Calc_Grenzdehnungsebene(&s, areas, depths, 2, -8000.0, 150.0, 0, &q, &et, &eb), 0);
  EXPECT_NEAR(q, 1.0, 1e-3);
}

// Compression with a moment whose line of action lies between the layers,
// where the plain concrete falls short: the design must carry the load (the
// plane and the areas give the load back) and a negative moment must give
// the mirrored areas, never "no reinforcement" with a factor below 1.
TEST(BendingDesign, CompressionBetweenTheLayersWhereThePlainConcreteFallsShort) {
  const double loads[][2] = {{-6500.0, 400.0}, {-2500.0, 500.0}, {-4000.0, 600.0}};
  for (const auto& l : loads) {
    const double N = l[0], M = l[1];
    Stb_Section s = Rectangle();
    double q, et, eb;
    ASSERT_EQ(Stb_Calc_Grenzdehnungsebene_Zweilagig(&s, N, M, 0, &q, &et, &eb), 0);
    ASSERT_LT(q, 0.99) << N << " " << M;  // the concrete alone does not suffice
    Stb_Bending_Design_Result pos{}, neg{};
    ASSERT_EQ(Stb_Calc_Biegebemessung(&s, N, M, 1.0, 0, &pos), 0) << N << " " << M;
    ASSERT_EQ(Stb_Calc_Biegebemessung(&s, N, -M, 1.0, 0, &neg), 0) << N << " " << M;
    EXPECT_GT(pos.area_total, 0.0);
    EXPECT_GE(pos.area_layer1, -1e-6);
    EXPECT_GE(pos.area_layer2, -1e-6);
    EXPECT_GE(pos.eps_top, -0.0035 - 1e-9);
    double NR, MR;
    Stb_Calc_Schnittgroessen_Zweilagig(&s, pos.area_layer1, pos.area_layer2, pos.eps_top,
                                       pos.eps_bot, 0, &NR, &MR);
    EXPECT_NEAR(NR, N, 0.002 * std::fabs(N)) << N << " " << M;
    EXPECT_NEAR(MR, M, 0.002 * std::fabs(N)) << N << " " << M;
    EXPECT_NEAR(neg.area_layer1, pos.area_layer2, 2e-5 * pos.area_total + 1e-9);
    EXPECT_NEAR(neg.area_layer2, pos.area_layer1, 2e-5 * pos.area_total + 1e-9);
    EXPECT_NEAR(neg.eps_bot, pos.eps_top, 1e-8);
  }
  // Centric compression on given bars off the axis: the uniform plane gives
  // areas of opposite sign, which do not show that the section suffices.
  Stb_Section s = Rectangle();
  s.n_bars = 2;
  s.bar_area[0] = 0.001, s.bar_z[0] = 0.06;
  s.bar_area[1] = 0.0015, s.bar_z[1] = 0.44;
  double q, et, eb;
  ASSERT_EQ(Stb_Calc_Grenzdehnungsebene_Zweilagig(&s, -9500.0, 0.0, 0, &q, &et, &eb), 0);
  ASSERT_LT(q, 0.99);
  Stb_Bending_Design_Result r{};
  ASSERT_EQ(Stb_Calc_Biegebemessung(&s, -9500.0, 0.0, 1.0, 0, &r), 0);
  EXPECT_GT(r.area_total, 0.0);
  EXPECT_EQ(r.bar_area[1], 0.0015);
  double NR, MR;
  Stb_Calc_Schnittgroessen_Zweilagig(&s, r.area_layer1, r.area_layer2, r.eps_top, r.eps_bot, 0, &NR,
                                     &MR);
  EXPECT_NEAR(NR, -9500.0, 0.002 * 9500.0);
  EXPECT_NEAR(MR, 0.0, 0.002 * 9500.0);
}

TEST(BendingDesign, ModeOutsideTheRangeIsTwoLayers) {
  Stb_Section s = Rectangle();
  Stb_Bending_Design_Result r0{}, r7{};
  Stb_Calc_Biegebemessung(&s, -200.0, 250.0, 1.0, 0, &r0);
  Stb_Calc_Biegebemessung(&s, -200.0, 250.0, 1.0, 7, &r7);
  EXPECT_EQ(r0.area_layer2, r7.area_layer2);
  EXPECT_EQ(r0.eps_top, r7.eps_top);
}

TEST(BendingDesign, VariableSafetyFactorOfTheOldCode) {
  EXPECT_EQ(Stb_Gamma_By_Strain(0.003), 1.75);
  EXPECT_EQ(Stb_Gamma_By_Strain(0.02), 1.75);
  EXPECT_EQ(Stb_Gamma_By_Strain(-0.0001), 2.1);
  EXPECT_NEAR(Stb_Gamma_By_Strain(0.0015), 1.925, 1e-12);
  EXPECT_NEAR(Stb_Gamma_By_Strain(0.0), 2.1, 1e-12);
  // In bending with a steel strain of 25 per mille the factor is 1.75.
  Stb_Section s = Rectangle();
  Stb_Bending_Design_Result r{}, r1{};
  ASSERT_EQ(Stb_Calc_Biegebemessung(&s, 0.0, 100.0, 0.0, 0, &r), 0);
  ASSERT_EQ(Stb_Calc_Biegebemessung(&s, 0.0, 175.0, 1.0, 0, &r1), 0);
  EXPECT_NEAR(r.safety, 1.75, 1e-12);
  EXPECT_NEAR(r.area_layer2, r1.area_layer2, 1e-9);
}

TEST(BendingDesign, SymmetricReinforcementOfModeOne) {
  Stb_Section s = Rectangle();
  Stb_Bending_Design_Result r{};
  const double N = -1500.0, M = 400.0;
  ASSERT_LE(Stb_Calc_Biegebemessung(&s, N, M, 1.0, 1, &r), 0);
  EXPECT_NEAR(r.area_layer1, r.area_layer2, 1e-12);
  EXPECT_NEAR(r.area_total, 2.0 * r.area_layer1, 1e-12);
  EXPECT_GT(r.area_layer1, 0.0);
  double NR, MR;
  Stb_Calc_Schnittgroessen_Zweilagig(&s, r.area_layer1, r.area_layer2, r.eps_top, r.eps_bot, 1, &NR,
                                     &MR);
  EXPECT_NEAR(NR, N, 0.01);
  EXPECT_NEAR(MR, M, 0.01);
  // The plane lies on the boundary: the top at eps_cu or the steel at eps_su.
  EXPECT_TRUE(std::fabs(r.eps_top + 0.0035) < 1e-6 || std::fabs(r.eps_layer2 - 0.025) < 1e-6);
}

// Both symmetric layers yield: the net steel force vanishes and the common
// area cannot follow from the normal force. The design must still carry the
// load instead of keeping an unconverged plane with no reinforcement.
TEST(BendingDesign, ModeOneCarriesTheLoadWhenBothLayersYield) {
  const double loads[][2] = {{-3250.0, 1000.0}, {-3250.0, 650.0}, {-1000.0, -500.0}};
  for (const auto& l : loads) {
    const double N = l[0], M = l[1];
    Stb_Section s = Rectangle();
    Stb_Bending_Design_Result r{};
    ASSERT_LE(Stb_Calc_Biegebemessung(&s, N, M, 1.0, 1, &r), 0) << N << " " << M;
    EXPECT_GT(r.area_total, 0.0);
    EXPECT_NEAR(r.area_total, r.area_layer1 + r.area_layer2, 1e-12);
    double NR, MR;
    Stb_Calc_Schnittgroessen_Zweilagig(&s, r.area_layer1, r.area_layer2, r.eps_top, r.eps_bot, 1,
                                       &NR, &MR);
    EXPECT_NEAR(NR, N, 0.002 * std::hypot(N, M)) << N << " " << M;
    EXPECT_NEAR(MR, M, 0.002 * std::hypot(N, M)) << N << " " << M;
  }
}

TEST(BendingDesign, LayerSetSearchGivesEqualAreasInEquilibrium) {
  Stb_Section s = Rectangle();
  Stb_Bending_Design_Result r{};
  // Through the work area of mode 1; the layer set is designed directly.
  Stb_Calc_Biegebemessung(&s, -1500.0, 400.0, 1.0, 1, &r);
  Stb_Bending_Design_Result set{};
  int code = Stb_Calc_Bemessung_Lagensatz(2, &set, -1500.0, 400.0, 1.0);
  ASSERT_LE(code, 0);
  EXPECT_NEAR(set.area_layer1, set.area_layer2, 1e-15);
  double NR, MR;
  Stb_Calc_Schnittgroessen_Zweilagig(&s, set.area_layer1, set.area_layer2, set.eps_top, set.eps_bot,
                                     1, &NR, &MR);
  EXPECT_NEAR(NR, -1500.0, 5.0);
  EXPECT_NEAR(MR, 400.0, 1.0);
  EXPECT_NEAR(set.area_layer1, r.area_layer1, 0.01 * r.area_layer1);
}

TEST(BendingDesign, GivenBarsArePresentReinforcement) {
  Stb_Section s = Rectangle();
  Stb_Bending_Design_Result plain{}, with{};
  const double Md = 0.10 * b * d * d * fcd;
  ASSERT_EQ(Stb_Calc_Biegebemessung(&s, 0.0, Md, 1.0, 0, &plain), 0);
  s.n_bars = 1;
  s.bar_z[0] = d;
  s.bar_area[0] = 0.5 * plain.area_layer2;
  ASSERT_LE(Stb_Calc_Biegebemessung(&s, 0.0, Md, 1.0, 0, &with), 0);
  EXPECT_NEAR(with.area_layer2 + with.bar_area[0], plain.area_layer2, 1e-3 * plain.area_layer2);
  EXPECT_EQ(with.n_bars, 1);
  EXPECT_EQ(with.bar_z[0], d);
  // A bar count beyond the table reports the 50 entries the table holds.
  s.n_bars = 1000;
  Stb_Bending_Design_Result many{};
  ASSERT_LE(Stb_Calc_Biegebemessung(&s, 0.0, Md, 1.0, 0, &many), 0);
  EXPECT_EQ(many.n_bars, STB_MAX_BARS);
  EXPECT_EQ(many.area_layer2, with.area_layer2);
}

TEST(BendingDesign, MinimumReinforcement) {
  Stb_Section s = Rectangle();
  Stb_Bending_Design_Result r{};
  const double Md = 0.01 * b * d * d * fcd;
  ASSERT_EQ(Stb_Calc_Biegebemessung(&s, 0.0, Md, 1.0, 0, &r), 0);
  const double designed = r.area_layer2;
  // A minimum below the designed area changes nothing.
  s.rho_design = 100.0 * designed / (b * h) * 0.5;
  ASSERT_EQ(Stb_Calc_Biegebemessung(&s, 0.0, Md, 1.0, 0, &r), 0);
  EXPECT_NEAR(r.area_layer2, designed, 1e-12);
  EXPECT_EQ(r.flags & STB_RESULT_MINIMUM, 0u);
  // A larger minimum: reduced by the load it can carry, set as flag 1.
  s.rho_design = 0.2;
  ASSERT_LE(Stb_Calc_Biegebemessung(&s, 0.0, Md, 1.0, 0, &r), 0);
  EXPECT_EQ(r.flags & STB_RESULT_MINIMUM, STB_RESULT_MINIMUM);
  EXPECT_GT(r.area_layer2, designed);
  EXPECT_LT(r.area_layer2, 0.002 * b * h);
  // The reduced minimum is a proportion: it reaches the factor about.
  EXPECT_GE(r.safety, 1.0);
  EXPECT_LT(r.safety, 1.05);
  EXPECT_NEAR(r.area_total, r.area_layer1 + r.area_layer2, 1e-15);
}

TEST(BendingDesign, MinimumStepPutsAZeroDesignIntoTheTensionLayer) {
  Stb_Section s = Rectangle();
  s.rho_design = 0.1;
  double areas[2] = {0.0, 0.0};
  double depths[2] = {d1, d};
  Stb_Bending_Design_Result r{};
  // The minimum carries q times the load; the ratio applied is rho / q.
  int rc = Stb_Apply_Mindestbewehrung(&s, areas, depths, 0, 1, 2, 0.0, 50.0, 0, 1.0, &r);
  EXPECT_EQ(rc, 0);
  EXPECT_EQ(areas[0], 0.0);
  double trial[2] = {0.0, 0.001 * b * h};
  double q, et, eb;
  ASSERT_EQ(Stb_Calc_Grenzdehnungsebene(&s, trial, depths, 2, 0.0, 50.0, 0, &q, &et, &eb), 0);
  EXPECT_NEAR(areas[1], 0.001 * b * h / q, 1e-9);
  // Nothing to do when the designed areas reach the minimum.
  double enough[2] = {0.0, 0.001 * b * h};
  EXPECT_EQ(Stb_Apply_Mindestbewehrung(&s, enough, depths, 0, 1, 2, 0.0, 50.0, 0, 1.0, &r), 0);
  EXPECT_EQ(enough[1], 0.001 * b * h);
}

Stb_Section Circle(double R, double r_bars) {
  Stb_Section s{};
  Stb_Init_Querschnitt(&s);
  Stb_Init_Kreisring(&s, R, 0.0);
  s.concrete.fcd = fcd;
  for (Stb_Steel_Law& law : s.steel) law = Steel();
  s.r_bars_outer = r_bars;
  s.r_bars_inner = 0.0;
  return s;
}

TEST(BendingDesign, RingBarsCarryTheLoad) {
  Stb_Section s = Circle(0.3, 0.25);
  Stb_Bending_Design_Result r{};
  const double N = -800.0, M = 400.0;
  ASSERT_EQ(Stb_Calc_Biegebemessung(&s, N, M, 1.0, 2, &r), 0);
  EXPECT_EQ(r.area_layer1, 0.0);
  EXPECT_EQ(r.area_layer2, 0.0);
  EXPECT_GT(r.area_total, 0.0);
  EXPECT_EQ(s.flags & STB_FLAG_RING_LAID_OUT, STB_FLAG_RING_LAID_OUT);
  EXPECT_NEAR(s.z_rf_lower, s.z_ref + 0.25, 1e-12);
  // 32 bars of a 32nd of the total each: the resultant is the load.
  double areas[32], depths[32];
  for (int i = 0; i < 32; ++i) {
    areas[i] = r.area_total / 32.0;
    depths[i] = s.z_ref + 0.25 * std::sin(i * M_PI / 16.0);
  }
  double NR, MR;
  Stb_Calc_Schnittgroessen(&s, areas, depths, 32, r.eps_top, r.eps_bot, 1, &NR, &MR);
  EXPECT_NEAR(NR, N, 0.01);
  EXPECT_NEAR(MR, M, 0.01);
  // A load that the concrete alone carries needs no bars.
  ASSERT_EQ(Stb_Calc_Biegebemessung(&s, N, 150.0, 1.0, 2, &r), 0);
  EXPECT_EQ(r.area_total, 0.0);
  Stb_Calc_Schnittgroessen(&s, nullptr, nullptr, 0, r.eps_top, r.eps_bot, 1, &NR, &MR);
  EXPECT_NEAR(MR / NR, 150.0 / N, 1e-3);
  EXPECT_LT(NR, N);
}

TEST(BendingDesign, RingLayoutOfAnotherSectionIsNotReused) {
  Stb_Section a = Circle(0.3, 0.25);
  Stb_Bending_Design_Result ra{}, rb{}, fresh{};
  ASSERT_EQ(Stb_Calc_Biegebemessung(&a, -500.0, 300.0, 1.0, 2, &ra), 0);
  // Another section that carries the laid-out bit over from the first.
  Stb_Section b = Circle(0.5, 0.44);
  b.flags = a.flags;
  b.z_rf_upper = a.z_rf_upper;
  b.z_rf_lower = a.z_rf_lower;
  ASSERT_EQ(Stb_Calc_Biegebemessung(&b, -500.0, 800.0, 1.0, 2, &rb), 0);
  Stb_Section c = Circle(0.5, 0.44);
  ASSERT_EQ(Stb_Calc_Biegebemessung(&c, -500.0, 800.0, 1.0, 2, &fresh), 0);
  EXPECT_EQ(rb.area_total, fresh.area_total);
  EXPECT_EQ(rb.eps_top, fresh.eps_top);
  EXPECT_NEAR(b.z_rf_lower, b.z_ref + 0.44, 1e-12);
  // The same section again reuses its layout and gives the same result.
  Stb_Bending_Design_Result again{};
  ASSERT_EQ(Stb_Calc_Biegebemessung(&c, -500.0, 800.0, 1.0, 2, &again), 0);
  EXPECT_EQ(again.area_total, fresh.area_total);
  // A layout with an inner ring (mode 3) does not serve the outer ring alone.
  Stb_Section inner = Circle(0.5, 0.44);
  inner.r_bars_inner = 0.3;
  inner.ring_inner_share = 0.5;
  Stb_Bending_Design_Result r3{}, r2{}, plain{};
  ASSERT_EQ(Stb_Calc_Biegebemessung(&inner, -500.0, 800.0, 1.0, 3, &r3), 0);
  EXPECT_EQ(r3.ring_share, 0.5);
  ASSERT_EQ(Stb_Calc_Biegebemessung(&inner, -500.0, 800.0, 1.0, 2, &r2), 0);
  Stb_Section outer = Circle(0.5, 0.44);
  outer.r_bars_inner = 0.3;
  outer.ring_inner_share = 0.5;
  ASSERT_EQ(Stb_Calc_Biegebemessung(&outer, -500.0, 800.0, 1.0, 2, &plain), 0);
  EXPECT_EQ(r2.ring_share, 0.0);
  EXPECT_EQ(r2.area_total, plain.area_total);
}

TEST(BendingDesign, RingWithALimitedOuterRingFailsAboveAFullInnerRing) {
  Stb_Section s = Circle(0.3, 0.25);
  s.r_bars_inner = 0.15;
  s.ring_outer_limit = 1e-7;  // the 32 outer bars always exceed it
  Stb_Bending_Design_Result r{};
  EXPECT_EQ(Stb_Calc_Biegebemessung(&s, -500.0, 200.0, 1.0, 3, &r), 2);
  EXPECT_GT(s.ring_inner_share, 1.0);
  EXPECT_EQ(r.area_total, -1.0);
  EXPECT_EQ(r.area_layer1, -1.0);
  EXPECT_EQ(r.z_concrete, -1.0);
  EXPECT_EQ(r.safety, 0.0);
  EXPECT_EQ(r.eps_top, 0.0);
  // A reachable limit: the inner ring takes the rest.
  Stb_Section t = Circle(0.3, 0.25);
  t.r_bars_inner = 0.15;
  Stb_Bending_Design_Result plain{};
  ASSERT_EQ(Stb_Calc_Biegebemessung(&t, -500.0, 200.0, 1.0, 2, &plain), 0);
  t.flags = 0;
  t.ring_outer_limit = 0.8 * plain.area_total;
  ASSERT_EQ(Stb_Calc_Biegebemessung(&t, -500.0, 200.0, 1.0, 3, &r), 0);
  EXPECT_GT(r.ring_share, 0.0);
  EXPECT_LE(r.area_total - r.area_total / (1.0 / r.ring_share + 1.0), t.ring_outer_limit);
}

TEST(BrentMinimum, FindsTheMinimumOfAParabola) {
  auto f = [](double x, void*) { return (x - 1.0) * (x - 1.0); };
  double x, fx, width;
  int iterations, status;
  EXPECT_EQ(Brent_Minimum(f, nullptr, 0.0, 3.0, 0.0, 100, &x, &fx, &width, &iterations, &status),
            1);
  EXPECT_EQ(status, 0);
  EXPECT_NEAR(x, 1.0, 1e-6);
  EXPECT_EQ(
      Brent_Minimum(nullptr, nullptr, 0.0, 3.0, 0.0, 100, &x, nullptr, nullptr, nullptr, &status),
      0);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(x, 1.5);
  EXPECT_EQ(Brent_Minimum(f, nullptr, 3.0, 0.0, 0.0, 0, &x, nullptr, nullptr, nullptr, &status), 0);
  EXPECT_EQ(status, 2);
  EXPECT_EQ(x, 1.5);
}

TEST(BendingDesign, LayerAreasOfAUniformPlane) {
  Stb_Section s = Rectangle();
  double Fc, Mc, A1, A2;
  // Uniform 2 per mille: the concrete carries 8500 at mid depth; the rest of
  // N and M goes into the two layers by the lever rule.
  Stb_Calc_Lagenflaechen(&s, 100.0, -10000.0, -0.002, -0.002, &Fc, &Mc, &A1, &A2);
  EXPECT_NEAR(Fc, -8500.0, 1e-9);
  EXPECT_NEAR(Mc, 0.0, 1e-9);
  const double sigma = -0.002 * Es;
  EXPECT_NEAR(A1 * sigma + A2 * sigma, -1500.0, 1e-6);
  EXPECT_NEAR(A2 * sigma * 0.2 - A1 * sigma * 0.2, 100.0, 1e-6);
}

// The minimisation switch holds for the whole process; its default is off.
class BendingMinimisation : public ::testing::Test {
 protected:
  void TearDown() override { Stb_Set_Minimierung_Switch(0); }
};

TEST_F(BendingMinimisation, MinimumAreaSearchAgreesWithTheLayerIteration) {
  Stb_Section s = Rectangle();
  Stb_Bending_Design_Result r{}, m{};
  const double Md = 0.12 * b * d * d * fcd;
  ASSERT_EQ(Stb_Calc_Biegebemessung(&s, 0.0, Md, 1.0, 0, &r), 0);
  Stb_Set_Minimierung_Switch(1);
  int code = Stb_Calc_Biegebemessung(&s, 0.0, Md, 1.0, 0, &m);
  ASSERT_EQ(code, 0);
  EXPECT_NEAR(m.area_total, r.area_total, 2e-3 * r.area_total);
}

// Compression between the layers where one layer needs nothing: the
// limiting-plane search accepts areas down to -1e-6 m² and once reported
// them (-6.2e-7 m² in layer 1 for N = -11512 kN, M = -627 kNm); such a layer
// has the area 0.
TEST(BendingDesign, LayerThatNeedsNothingHasTheAreaZero) {
  struct {
    double N, M;
    int empty;  // the layer that needs no reinforcement
  } cases[] = {{-11512.0, -627.0, 1}, {-10597.0, 444.0, 2}, {-8584.0, 17.0, 2},
               {-8401.0, 17.0, 1},    {-6937.0, -277.0, 2}, {-6266.0, 766.0, 2}};
  for (const auto& c : cases) {
    Stb_Section s = Rectangle();
    Stb_Bending_Design_Result r{};
    ASSERT_EQ(Stb_Calc_Biegebemessung(&s, c.N, c.M, 1.0, 0, &r), 0) << c.N << " " << c.M;
    const double empty = c.empty == 1 ? r.area_layer1 : r.area_layer2;
    const double other = c.empty == 1 ? r.area_layer2 : r.area_layer1;
    EXPECT_EQ(empty, 0.0) << c.N << " " << c.M;
    EXPECT_GT(other, 0.0) << c.N << " " << c.M;
    EXPECT_EQ(r.area_total, other) << c.N << " " << c.M;
  }
}

}  // namespace
