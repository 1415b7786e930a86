// Crack control: crack width of a worked example after EN 1992-1-1 7.3.4,
// the limiting diameters of Table 7.2N, the minimum reinforcement for
// restraint (7.3.2) and the other tables, with the values worked out by hand
// from the published formulas.
#include "verify/riss.h"

#include <gtest/gtest.h>

#include <cmath>

#include "verify/riss_tables.h"
#include "verify/service_fixture.h"

namespace {

using svc_test::Code;
using svc_test::Cracked_Rectangle;
using svc_test::Materials;

constexpr double kB = 30.0, kH = 50.0, kD1 = 5.0, kAs = 10.0, kM = 100.0;
constexpr double kN = 200000.0 / Materials::kLawModulus;

Riss_Record Beam(Materials& m, int method) {
  Riss_Record r;
  Stb_Init_Riss_Record(&r);
  r.Section_Type = 0;
  r.b = kB;
  r.h = kH;
  r.d1 = r.d2 = kD1;
  r.c1 = 4.2;  // cover: 5.0 cm axis distance less half of 16 mm
  r.Material_Set = &m.set;
  r.Method = method;
  r.Min_Method = method == 4 ? 1 : method;
  r.Min_Mode = 2;
  r.fct_Factor = 1.0;
  r.Min_Factor = 1.0;
  r.wk1 = r.wk2 = 0.3;
  r.ds1 = 16.0;
  r.As1 = kAs;
  r.M = kM;
  r.Design_Mode = 0;
  return r;
}

// A 1 m wide strip of depth h under restraint only (no forces), the
// limiting-diameter rules, wk = 0.3, the bottom bar diameter ds.
Riss_Record Restraint(Materials& m, double h, int mode, double ds) {
  Riss_Record r;
  Stb_Init_Riss_Record(&r);
  r.Section_Type = 0;
  r.b = 100.0;
  r.h = h;
  r.d1 = r.d2 = 5.0;
  r.Material_Set = &m.set;
  r.Method = r.Min_Method = 1;
  r.Min_Mode = mode;
  r.Min_Factor = 1.0;
  r.fct_Factor = 1.0;
  r.wk1 = r.wk2 = 0.3;
  r.ds1 = ds;
  return r;
}

// EN 1992-1-1 (7.8), (7.9), (7.11) for the beam, long-term loading
// (kt = 0.4), good bond (k1 = 0.8), bending (k2 = 0.5), k3 = 3.4, k4 = 0.425.
TEST(RissTest, CrackWidthOfTheWorkedExample) {
  Materials m;
  Riss_Record r = Beam(m, 4);
  ASSERT_EQ(Riss_Calc_Rissnachweis(0, &r), 0);

  const double sigma_s = Cracked_Rectangle(kB, kH - kD1, kAs, kM, kN).sigma_s;  // 244.1
  const double fct = m.fctm();                                                  // 2.9
  const double hc_ef = std::min({2.5 * kD1, (kH - 12.09) / 3.0, kH / 2.0});     // 12.5 cm
  const double rho = kAs / (kB * hc_ef);                                        // 0.02667
  const double alpha_e = 200000.0 / m.ecm();
  const double eps = std::max((sigma_s - 0.4 * fct / rho * (1.0 + alpha_e * rho)) / 200000.0,
                              0.6 * sigma_s / 200000.0);
  const double sr_max = 3.4 * 42.0 + 0.8 * 0.5 * 0.425 * 16.0 / rho;  // 244.8 mm
  const double wk = sr_max * eps;                                     // about 0.237 mm

  EXPECT_NEAR(r.sigma_s1, sigma_s, 0.002 * sigma_s);
  EXPECT_NEAR(r.Ac_eff1, kB * hc_ef, 1e-9);
  EXPECT_NEAR(r.sr1, sr_max, 0.001 * sr_max);
  EXPECT_NEAR(r.eps_diff1, eps * 1000.0, 0.005 * eps * 1000.0);
  EXPECT_NEAR(r.wk_calc1, wk, 0.005 * wk);
  EXPECT_DOUBLE_EQ(r.fct_eff, fct);
  // Largest diameter for wk = 0.3: (7.11) solved for φ.
  const double ds_lim = (0.3 * 200000.0 / (eps * 200000.0) - 3.4 * 42.0) * rho / (0.425 * 0.8 * 0.5);
  EXPECT_NEAR(r.ds1, ds_lim, 0.01 * ds_lim);
  EXPECT_EQ(r.As1, kAs);  // a check changes no area
}

// Mean crack spacing (ENV 1992-1-1 4.4.2.4) for the beam: wk = 1.7 srm εsm,
// srm = 50 + 0.25 k1 k2 φ/ρr, εsm = σs/Es (1 − β1 β2 (σsr/σs)²), with
// ρr = As/Ac,eff, Ac,eff = b·min(2.5 d1, h_t/3) = 30·25/3 = 250 cm², the
// cracking stress σsr = 0.2 fct/ρ, fct = 0.24 fck^(2/3), ρ = As/A.
TEST(RissTest, CrackWidthByTheMeanSpacing) {
  Materials m;
  Riss_Record r = Beam(m, 2);
  ASSERT_EQ(Riss_Calc_Rissnachweis(0, &r), 0);
  const double sigma_s = Cracked_Rectangle(kB, kH - kD1, kAs, kM, kN).sigma_s;
  ASSERT_NEAR(r.sigma_s1, sigma_s, 0.002 * sigma_s);
  const double fct = 0.24 * std::pow(30.0, 2.0 / 3.0);  // 2.317
  const double sigma_sr = 0.2 * fct / (kAs / (kB * kH));  // 69.5
  const double rho_r = kAs / 250.0;
  const double srm = 50.0 + 0.25 * 0.8 * 0.5 * 16.0 / rho_r;  // 90 mm
  const double eps_sm = r.sigma_s1 / 200000.0 * (1.0 - 1.0 * 0.5 * std::pow(sigma_sr / r.sigma_s1, 2));
  EXPECT_NEAR(r.fct_eff, fct, 1e-12);
  EXPECT_NEAR(r.sigma_sr1, sigma_sr, 1e-9);
  EXPECT_DOUBLE_EQ(r.Ac_eff1, 250.0);
  EXPECT_NEAR(r.wk_calc1, 1.7 * srm * eps_sm, 1e-9);
  // The limiting diameter is the φ at which wk reaches 0.3 mm.
  const double ds = (0.3 / (1.7 * eps_sm) - 50.0) * rho_r / (0.25 * 0.8 * 0.5);
  EXPECT_NEAR(r.ds1, ds, 1e-9);
}

// Bond-law crack width in bending without normal force: e/h is infinite,
// so fct = (0.24 h + 2.6)/(0.4 h + 1)·(fck + 5)^(2/3)·0.46·k_h with
// k_h = 0.85 − 0.002 h = 0.75, and the cracking factor is 0.22.
TEST(RissTest, BondLawInPureBending) {
  Materials m;
  Riss_Record r = Beam(m, 3);
  ASSERT_EQ(Riss_Calc_Rissnachweis(0, &r), 0);
  const double F = std::pow(35.0, 2.0 / 3.0);
  const double fct = (0.24 * kH + 2.6) / (0.4 * kH + 1.0) * F * 0.46 * 0.75;  // 2.567
  // The reported strength is the smaller of the two layers': the top layer
  // (e/h = 0) takes 0.6·F·0.46·k_h.
  EXPECT_NEAR(r.fct_eff, 0.6 * F * 0.46 * 0.75, 1e-9);
  const double sigma_sr = 0.22 * fct / (kAs / (kB * kH));
  EXPECT_NEAR(r.sigma_sr1, sigma_sr, 1e-9);
  ASSERT_LT(sigma_sr, r.sigma_s1);
  const double delta = r.sigma_s1 - 0.56 * 0.75 * sigma_sr;
  const double E1 = 200000.0 / 3.4875;
  EXPECT_NEAR(r.wk_calc1, delta / E1 * std::pow(std::pow(sigma_sr, 0.88) / F * 16.0, 1.0 / 1.12), 1e-9);
  // The limit inverts the crack width at wk = 0.3 mm.
  EXPECT_NEAR(r.ds1, std::pow(0.3 * E1 / delta, 1.12) * std::pow(sigma_sr, -0.88) * F, 1e-9);
}

TEST(RissTest, DesignRaisesTheAreaUntilTheDiameterIsAllowed) {
  Materials m;
  Riss_Record r = Beam(m, 4);
  r.Design_Mode = 1;
  r.wk1 = 0.15;
  r.ds1 = 25.0;
  ASSERT_EQ(Riss_Calc_Rissnachweis(0, &r), 0);
  EXPECT_GT(r.As1, kAs);
  EXPECT_GE(r.ds1 * 1.0000002, 25.0);
  EXPECT_LE(r.wk_calc1, 0.15 * 1.0001);
}

// Table 7.2N: 0.3 mm at 240 MN/m² is 16 mm, at 280 12 mm; between them
// linear; wk = 0.25 halfway between the rows 0.2 and 0.3.
TEST(RissTest, ReferenceDiametersOfTable72) {
  struct Case {
    double x, sigma, expected;
  } cases[] = {
      {30, 240, 16}, {30, 260, 14}, {40, 160, 40}, {10, 200, 10},
      {25, 240, 14}, {45, 320, 12}, {5, 120, 16},  {30, 20, 40},
  };
  for (const Case& c : cases) {
    double raise;
    EXPECT_NEAR(Riss_En_Diameter(c.x, c.sigma, &raise), c.expected, 1e-9) << c.x << " " << c.sigma;
    EXPECT_EQ(raise, 0.0);
  }
  double raise;
  EXPECT_EQ(Riss_En_Diameter(20, 430, &raise), 0.0);  // the 450 cell of row 0.2 is empty
  EXPECT_DOUBLE_EQ(raise, 430.0 / 400.0);
  EXPECT_EQ(Riss_En_Diameter(30, 500, &raise), 0.0);
  EXPECT_DOUBLE_EQ(raise, 500.0 / 450.0);
  // Inverse: 12 mm at 0.3 mm is 280 MN/m², 20 mm at 0.4 mm 240.
  EXPECT_NEAR(Riss_En_Stress(30, 12), 280.0, 1e-9);
  EXPECT_NEAR(Riss_En_Stress(40, 20), 240.0, 1e-9);
  EXPECT_EQ(Riss_En_Stress(30, 40), -6.0);
}

// Limiting diameter by the table with its modification
// φs = φs* · max(fct,eff, ρ (1 − kt) σs) / 2.9.
TEST(RissTest, LimitingDiameterByTableWithModification) {
  Materials m;
  Riss_Record r = Beam(m, 1);
  ASSERT_EQ(Riss_Calc_Rissnachweis(0, &r), 0);
  const double sigma_s = r.sigma_s1;
  const double table = 16.0 + (12.0 - 16.0) * (sigma_s - 240.0) / 40.0;
  const double rho = kAs / (kB * 2.5 * kD1);
  const double expected = table * std::max(m.fctm(), rho * 0.6 * sigma_s) / 2.9;
  EXPECT_NEAR(r.ds1, expected, 1e-9);
  EXPECT_DOUBLE_EQ(r.Ac_eff1, kB * 2.5 * kD1);

  // With the national base: φs* = 3.48 · 10⁶ wk / σs² (Table 7.2DE).
  Materials n(Code::EnNational);
  Riss_Record q = Beam(n, 1);
  ASSERT_EQ(Riss_Calc_Rissnachweis(0, &q), 0);
  const double star = 3.48e6 * 0.3 / (q.sigma_s1 * q.sigma_s1);
  EXPECT_NEAR(q.ds1, star * std::max(n.fctm(), rho * 0.6 * q.sigma_s1) / 2.9, 1e-9);
}

TEST(RissTest, LimitsAreReportedBetweenOneAndSixtyMillimetres) {
  Materials m;
  Riss_Record r = Beam(m, 1);
  r.wk1 = 0.4;
  r.As1 = 30.0;  // ρ = 0.08: the modification lifts the table's 40 mm above 60
  r.M = 150.0;
  ASSERT_EQ(Riss_Calc_Rissnachweis(0, &r), 0);
  EXPECT_GT(40.0 * 0.08 * 0.6 * r.sigma_s1 / 2.9, 60.0);
  EXPECT_EQ(r.ds1, 60.0);
}

// EN 1992-1-1 (7.1) for a wall under centric restraint, b = 100, h = 30:
// kc = 1.0, k = 1.0, Act = b h / 2 per face, φ 12 at wk 0.3 gives about
// σs = 280 (Table 7.2N), As,min = kc k fct,eff Act / σs.
TEST(RissTest, MinimumReinforcementForCentricRestraint) {
  Materials m;
  Riss_Record r = Restraint(m, 30.0, 1, 12.0);
  r.ds2 = 12.0;
  r.N_Min = 1000.0 * 0.30 * m.fctm();  // the cracking force of the gross section
  ASSERT_EQ(Riss_Calc_Rissnachweis(0, &r), 0);
  // φs* = φs · 2.9/fct,eff, read back in the 0.3 row between 12 (280) and 16 (240).
  const double ds_star = 12.0 * 2.9 / m.fctm();
  const double sigma_s = 280.0 - 40.0 * (ds_star - 12.0) / 4.0;
  const double expected = 1.0 * 1.0 * m.fctm() * 1500.0 / sigma_s;  // 15.52 cm²
  EXPECT_NEAR(r.As_min[0], expected, 1e-9);
  EXPECT_NEAR(r.As_min[1], expected, 1e-9);
  EXPECT_DOUBLE_EQ(r.Min_Act[0], 1500.0);
  EXPECT_DOUBLE_EQ(r.Min_kc[0], 1.0);
  EXPECT_DOUBLE_EQ(r.Min_k, 1.0);
  EXPECT_DOUBLE_EQ(r.Min_fct, m.fctm());
}

// Bending restraint of a 60 cm deep rectangle: k = 1 − 0.35 (60 − 30)/50 =
// 0.79, kc = 0.4 for pure bending, Act = b h / 2, φ 16 at wk 0.3 gives
// σs = 240.
TEST(RissTest, MinimumReinforcementForBendingRestraint) {
  Materials m;
  Riss_Record r = Restraint(m, 60.0, 0, 16.0);
  ASSERT_EQ(Riss_Calc_Rissnachweis(0, &r), 0);
  EXPECT_NEAR(r.Min_k, 0.79, 1e-12);
  EXPECT_NEAR(r.Min_kc[0], 0.4, 1e-12);
  EXPECT_NEAR(r.Min_Act[0], 3000.0, 1e-9);
  const double ds_star = 16.0 * 2.9 / m.fctm();                 // row 0.3: 16 at 240, 25 at 200
  const double sigma_s = 240.0 - 40.0 * (ds_star - 16.0) / 9.0;  // about 240
  EXPECT_NEAR(r.As_min[0], 0.4 * 0.79 * m.fctm() * 3000.0 / sigma_s, 1e-9);
  EXPECT_EQ(r.As_min[1], 0.0);  // no diameter given for the top layer
  // The lower bound of the tensile strength (Min_Flag_B) raises fct,eff to 3.0.
  r.Min_Flag_B = 1;
  r.ds1 = 16.0;
  ASSERT_EQ(Riss_Calc_Rissnachweis(0, &r), 0);
  EXPECT_DOUBLE_EQ(r.Min_fct, 3.0);
}

TEST(RissTest, GlassFibreBarsWithTablesAreNotDeterminable) {
  Materials m;
  m.set.steel[0].grade = 5;
  Riss_Record r = Beam(m, 1);
  EXPECT_EQ(Riss_Calc_Rissnachweis(0, &r), 1);
  EXPECT_EQ(r.As1, -1.0);
  r = Beam(m, 1);
  r.M = 0.0;
  r.Min_Mode = 1;
  r.N_Min = 100.0;
  EXPECT_EQ(Riss_Calc_Rissnachweis(0, &r), 0);
  EXPECT_EQ(r.As_min[0], -1.0);
  EXPECT_EQ(r.Min_k, 0.0);
}

TEST(RissTest, UncrackedSectionNeedsNothing) {
  Materials m;
  Riss_Record r = Beam(m, 4);
  r.As1 = 0.0;
  r.M = 20.0;
  r.N = -500.0;  // fully compressed: -3.33 ± 1.60 MN/m²
  r.Design_Mode = 1;
  ASSERT_EQ(Riss_Calc_Rissnachweis(0, &r), 0);
  EXPECT_EQ(r.As1, 0.0);
  EXPECT_EQ(r.As2, 0.0);
  EXPECT_NEAR(r.sigma_s1, -5000.0 / 1500.0 + 1000.0 * 20.0 * 25.0 / 312500.0, 1e-9);
  EXPECT_EQ(r.sigma_s2, 0.0);  // no diameter given for the top layer
}

TEST(RissTest, RefusedTypeAndMissingMaterial) {
  Materials m;
  Riss_Record r = Beam(m, 4);
  r.Section_Type = 4;
  EXPECT_EQ(Riss_Calc_Rissnachweis(0, &r), 1);
  EXPECT_EQ(r.As1, -1.0);
  r = Beam(m, 4);
  r.Material_Set = nullptr;
  EXPECT_EQ(Riss_Calc_Rissnachweis(0, &r), 1);
}

// DIN 1045 (7.88) table D at 480 MN/m² in row 0: 6 + (8 − 6)·20/50 = 6.8;
// ÖNORM B 4700 at wk = 0.2 lies a third of the way from table ÖA to ÖB.
TEST(RissTest, OlderTables) {
  EXPECT_NEAR(Riss_Din88_Diameter(0, 480.0), 6.8, 1e-12);
  EXPECT_EQ(Riss_Din88_Diameter(2, 100.0), 25.0);
  EXPECT_EQ(Riss_Din88_Row(-1), -1);
  EXPECT_EQ(Riss_Din88_Row(3), 1);
  EXPECT_EQ(Riss_Din88_Row(7), 3);
  EXPECT_NEAR(Riss_Din88_Spacing(1, 10.0), 8.5, 1e-12);  // between 8 (7) and 12 (10)
  EXPECT_NEAR(Riss_Din88_Stress(0, 9.0), 425.0, 1e-12);
  EXPECT_EQ(Riss_Din88_Stress(0, 36.01), -1.0);
  const double a = Riss_Oenorm_Diameter(15.0, 260.0, 1.0);  // ÖA 5
  const double b = Riss_Oenorm_Diameter(30.0, 260.0, 1.0);  // ÖB 20
  EXPECT_EQ(a, 5.0);
  EXPECT_EQ(b, 20.0);
  EXPECT_NEAR(Riss_Oenorm_Diameter(20.0, 260.0, 1.0), a + (b - a) / 3.0, 1e-12);
  EXPECT_EQ(Riss_Oenorm_Min_Ratio(30.0, 32.0), -6.0);
  EXPECT_NEAR(Riss_Oenorm_Min_Ratio(15.0, 11.0), 0.46, 1e-12);
}

}  // namespace
