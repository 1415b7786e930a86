// Punching resistance after DIN EN 1992-1-1, 6.4.4 and 6.4.5, with the
// German annex. Every expected value is worked out by hand from the
// standard's formulas for the given column, depth and reinforcement:
//   k = 1 + sqrt(200/d) <= 2, C_Rd,c = 0.18/1.5 (times 0.1 u0/d + 0.6 >= 0.15/1.5
//   for interior columns with u0/d < 4), v = C k (100 rho f_ck)^(1/3),
//   v_min = c/1.5 k^1.5 f_ck^0.5, v_Rd,c = max(v, v_min) (+ 0.1 sigma_cp),
//   times 2d/a; v_Rd,max = 1.4 v_Rd,c.
#include "punching/resistance.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <tuple>
#include <vector>

#include "oli/bar_position.h"
#include "punching/case_check.h"
#include "punching_fixture.h"

namespace {

using ResistanceTest = PunchingTest;

constexpr double kTol = 1e-6;  // N/mm², the values below carry six decimals

// v_Rd,c in N/mm² of the column b x b at depth d, perimeter at a, silent.
struct Case {
  const char* what;
  double column, d, as, fck, a_over_d, sigma;  // sigma in kN/m² (both directions)
  double v_rd_c;                               // expected, N/mm²
};

TEST_F(ResistanceTest, ConcreteResistanceByHand) {
  const Case cases[] = {
      // u0/d = 0.8/0.25 = 3.2 < 4: C = 0.12 (0.32 + 0.6) = 0.1104; k = 1.894427;
      // v = 0.1104 * 1.894427 * 15^(1/3) = 0.515795 > v_min = 0.456305.
      {"interior, u0/d < 4", 0.2, 0.25, 0.0015, 25000, 2.0, 0.0, 0.515795},
      // u0/d = 0.2/0.25 = 0.8: 0.12 * 0.68 = 0.0816 < 0.10 = 0.15/1.5.
      {"lower bound 0.15/gamma_c", 0.05, 0.25, 0.0015, 25000, 2.0, 0.0, 0.467206},
      // u0/d = 4.8: C = 0.12; v = 0.12 * 1.894427 * 2.466212 = 0.560647.
      {"u0/d >= 4", 0.3, 0.25, 0.0015, 25000, 2.0, 0.0, 0.560647},
      // d = 0.18: k = 1 + sqrt(200/180) = 2.054 -> 2.0; rho = 0.008333;
      // v = 0.12 * 2 * (20.833)^(1/3) = 0.660385.
      {"k capped at 2.0", 0.3, 0.18, 0.0015, 25000, 2.0, 0.0, 0.660385},
      // rho = 0.032 > 0.5 f_cd/f_yd = 0.5 * 14.1667 / 434.783 = 0.016292:
      // v = 0.12 * 1.894427 * (40.729)^(1/3) = 0.782158.
      {"rho capped at 0.5 f_cd/f_yd", 0.3, 0.25, 0.008, 25000, 2.0, 0.0, 0.782158},
      // C50/60: 0.5 f_cd/f_yd = 0.032583 > 0.02: v = 0.12 * 1.894427 * 100^(1/3).
      {"rho capped at 0.02", 0.3, 0.25, 0.008, 50000, 2.0, 0.0, 1.055178},
      // d = 0.7: c = 0.0525 + 0.1 (0.0375 - 0.0525) 5 = 0.045; k = 1.534522;
      // v_min = 0.045/1.5 * 1.534522^1.5 * 5 = 0.285135 > v = 0.223.
      {"v_min between 600 and 800 mm", 0.8, 0.7, 0.0005, 25000, 2.0, 0.0, 0.285135},
      // a = 1.5 d: 2d/a = 4/3; 0.560647 * 4/3 = 0.747530.
      {"2d/a at a = 1.5 d", 0.3, 0.25, 0.0015, 25000, 1.5, 0.0, 0.747530},
      // sigma_cp = 2 N/mm²: 0.560647 + 0.1 * 2 = 0.760647.
      {"sigma_cp", 0.3, 0.25, 0.0015, 25000, 2.0, 2000.0, 0.760647},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Set_Square_Column(c.column);
    Set_Depth(c.d);
    in.as_x = in.as_y = c.as;
    in.concrete.fck = c.fck;
    auto p = Perimeter(c.a_over_d * c.d);
    ASSERT_TRUE(p);
    const Dst_Punching_Result r =
        Dst_Calc_Punching_Resistance(nullptr, &in, c.d, p.get(), 100.0, 0, c.sigma);
    EXPECT_NEAR(r.v_rd_c * 0.001, c.v_rd_c, kTol);
    EXPECT_NEAR(r.utilisation, 100.0 / r.v_rd_c, 1e-9);
    EXPECT_EQ(r.verifiable, 1);
    EXPECT_EQ(r.exceeds_v_rd_c, 0);
  }
}

// The limit of ρl that the derivation prints is the one the check used,
// under each annex: rho = 0.008/0.25 = 0.032 lies above both limits.
TEST_F(ResistanceTest, PrintedRhoLimitIsTheUsedOne) {
  struct Annex {
    const char* what;
    void (*set)();
    double rho_max;     // by hand
    const char* line;   // as printed
    double v_rd_c;      // N/mm², C_Rd,c k (100 rho_max f_ck)^(1/3)
  } annexes[] = {
      // 0.5 f_cd/f_yd = 0.5 (0.85 25/1.5)/(500/1.15) = 0.016292.
      {"German annex", Dst_Set_NA_Germany, 0.0162917,
       "ρl,zug,max = Minimum von (0.02, 0.5·14.17/434.78) = 0.01629", 0.782158},
      // No material bound: 0.02; v = 0.12 * 1.894427 * 50^(1/3) = 0.837496.
      {"recommended values", Dst_Set_NA_Recommended, 0.02, "ρl,zug,max = 0.02000\n", 0.837496},
      // Austria: 0.4 f_cd/f_yd = 0.4 (25/1.5)/434.783 = 0.015333;
      // v = 0.12 * 1.894427 * (38.333)^(1/3) = 0.766510.
      {"Austrian annex", Dst_Set_NA_Austria, 0.0153333,
       "ρl,zug,max = Minimum von (0.02, 0.4·16.67/434.78) = 0.01533", 0.766510},
  };
  Set_Square_Column(0.3);
  Set_Depth(0.25);
  in.as_x = in.as_y = 0.008;
  auto p = Perimeter(0.5);
  ASSERT_TRUE(p);
  for (const Annex& a : annexes) {
    SCOPED_TRACE(a.what);
    a.set();
    std::fclose(f);
    f = std::tmpfile();
    Reset_Oli_Writer();
    const Dst_Punching_Result r = Dst_Calc_Punching_Resistance(f, &in, 0.25, p.get(), 100.0, 0, 0.0);
    EXPECT_NEAR(r.rho_max, a.rho_max, 1e-7);
    EXPECT_TRUE(Has(a.line)) << Text();
    EXPECT_NEAR(r.v_rd_c * 0.001, a.v_rd_c, kTol);
  }
}

// The C_Rd,c line shows u0/d wherever a rule takes it, and every number
// with the digits it is taken with (German annex, d = 0.25 m, γc = 1.5):
// - a column 0.2 x 0.2: u0/d = 0.80/0.25 = 3.20 < 4:
//   0.12·(0.1·3.2 + 0.6) = 0.1104 > 0.15/1.5 = 0.100;
// - 0.3 x 0.3: u0/d = 1.20/0.25 = 4.80 > 4: 0.18/1.5 = 0.120;
// - a circular column of 1.2 m: u0 = 1.2·π = 3.7699 (the 32-gon of the
//   circle's area a little less), u0/d ≥ 12: max{0.18·12/(u0/d); 0.15}/1.5;
//   0.18·12/15.08 = 0.143 < 0.15, so 0.100.
TEST_F(ResistanceTest, CrdcLineShowsTheRuleItTakes) {
  struct Row {
    const char* what;
    int kind;
    double b;
    std::vector<const char*> lines;
    double c_rd_c;
  } rows[] = {
      {"u0/d < 4", 0, 0.2,
       {"u0/d = 0.80/0.25 = 3.20 < 4.00\n",
        "CRd,c = 0.18/1.50·(0.1·3.20 + 0.6) = 0.110 > 0.15/1.50\n"},
       0.1104},
      {"u0/d > 4", 0, 0.3, {"u0/d = 1.20/0.25 = 4.80 > 4.00 → CRd,c = 0.18/1.50 = 0.120\n"}, 0.12},
      {"elongated", DST_COLUMN_CIRCLE, 1.2,
       {"/0.25 = 15.", " ≥ 12 → CRd,c = max{0.18·12/15.", "; 0.15}/1.50 = 0.100\n"}, 0.1},
  };
  Set_Depth(0.25);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Dst_Set_Column_Shape(row.kind, 0.0, 0.0, row.b, row.b, &in);
    auto p = Perimeter(0.5);
    ASSERT_TRUE(p);
    std::fclose(f);
    f = std::tmpfile();
    Reset_Oli_Writer();
    const Dst_Punching_Result r = Dst_Calc_Punching_Resistance(f, &in, 0.25, p.get(), 100.0, 0, 0.0);
    for (const char* line : row.lines) EXPECT_TRUE(Has(line)) << line << "\n" << Text();
    EXPECT_FALSE(Has("/1.5 ")) << Text();
    const double k = 1.0 + std::sqrt(200.0 / 250.0);
    const double rho = std::min(0.0015 / 0.25, 0.5 * 0.85 * 25.0 / 1.5 / (500.0 / 1.15));
    const double v = std::max(row.c_rd_c * k * std::cbrt(100.0 * rho * 25.0),
                              0.0525 / 1.5 * std::pow(k, 1.5) * 5.0);
    EXPECT_NEAR(r.v_rd_c * 0.001, v, 1e-6);
  }
}

// v_min under the recommended values is eq. 6.3N, 0.035 k^1.5 f_ck^0.5,
// without gamma_c: rho = 0.0005/0.25 = 0.002, k = 1.894427, k^1.5 = 2.607417;
// v = 0.12·1.894427·(100·0.002·25)^(1/3) = 0.388745 < v_min = 0.456298.
TEST_F(ResistanceTest, RecommendedVminIsWithoutGammaC) {
  Dst_Set_NA_Recommended();
  Set_Square_Column(0.3);
  Set_Depth(0.25);
  in.as_x = in.as_y = 0.0005;
  auto p = Perimeter(0.5);
  ASSERT_TRUE(p);
  const Dst_Punching_Result r = Dst_Calc_Punching_Resistance(f, &in, 0.25, p.get(), 100.0, 0, 0.0);
  EXPECT_NEAR(r.v_rd_c * 0.001, 0.035 * std::pow(1.0 + std::sqrt(0.8), 1.5) * 5.0, kTol);
  EXPECT_TRUE(Has("vmin = 0.0350·1.89^(3/2)·25.00^(0.5) = 0.456 N/mm²")) << Text();
}

TEST_F(ResistanceTest, DerivationShowsTheSameValues) {
  Set_Square_Column(0.2);
  auto p = Perimeter(0.5);
  const Dst_Punching_Result silent =
      Dst_Calc_Punching_Resistance(nullptr, &in, 0.25, p.get(), 400.0, 0, 0.0);
  const Dst_Punching_Result shown =
      Dst_Calc_Punching_Resistance(f, &in, 0.25, p.get(), 400.0, 0, 0.0);
  EXPECT_EQ(silent.v_rd_c, shown.v_rd_c);
  EXPECT_TRUE(Has("k = 1 + sqrt(200/250) = 1.89 < 2.00"));
  EXPECT_TRUE(Has("0.18/1.50·(0.1·3.20 + 0.6) = 0.110 > 0.15/1.50"));
  EXPECT_TRUE(Has("= 0.516 N/mm² > 0.456 N/mm²"));
  EXPECT_TRUE(Has("keine zusätzliche Bewehrung erforderlich"));
  EXPECT_FALSE(Has("2·25.0/"));  // a = 2d: no 2d/a factor

  // At a = 1.5 d the factor shows with d and a in cm.
  auto near = Perimeter(0.375);
  Dst_Calc_Punching_Resistance(f, &in, 0.25, near.get(), 400.0, 0, 0.0);
  EXPECT_TRUE(Has("·2·25.0/37.5"));
}

// The writer's strip-zeros switch holds for the whole process: put back.
class StripZerosResistanceTest : public ResistanceTest {
 protected:
  void SetUp() override {
    ResistanceTest::SetUp();
    strip_ = Oli_Get_Strip_Zeros();
  }
  void TearDown() override {
    Oli_Set_Strip_Zeros(strip_);
    ResistanceTest::TearDown();
  }
  int strip_ = 0;
};

// With the trailing zeros of the numbers stripped, u0/d keeps its
// decimals: u0 = 4 · 0.3 = 1.2 m, u0/d = 1.20/0.25 = 4.80 > 4.00.
TEST_F(StripZerosResistanceTest, U0OverDLimitKeepsItsDecimals) {
  Set_Square_Column(0.3);
  auto p = Perimeter(0.5);
  Oli_Set_Strip_Zeros(1);
  Dst_Calc_Punching_Resistance(f, &in, 0.25, p.get(), 400.0, 0, 0.0);
  EXPECT_TRUE(Has("/d = 1.20/0.25 = 4.80 > 4.00 "));
}

// The size factor against its limit 2 (k = 1 + sqrt(200/d) <= 2.0): below,
// at and above it. At d = 200 mm the value is the limit and the relation
// stands once, "= 2 ≤ 2", never "= 2 = 2"; with the trailing zeros kept the
// numbers show two decimals.
TEST_F(StripZerosResistanceTest, SizeFactorShowsItsRelationToTheLimitOnce) {
  Set_Square_Column(0.3);
  const struct {
    double d;
    int strip;
    const char* line;
  } cases[] = {
      {0.25, 1, "k = 1 + sqrt(200/250) = 1.89 < 2\n"},
      {0.20, 1, "k = 1 + sqrt(200/200) = 2 ≤ 2\n"},
      {0.20, 0, "k = 1 + sqrt(200/200) = 2.00 ≤ 2.00\n"},
      {0.18, 1, "k = 1 + sqrt(200/180) = 2.05 > 2  → k = 2\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    std::fclose(f);
    f = std::tmpfile();
    Oli_Set_Strip_Zeros(c.strip);
    Set_Depth(c.d);
    auto p = Perimeter(2.0 * c.d);
    ASSERT_TRUE(p);
    Dst_Calc_Punching_Resistance(f, &in, c.d, p.get(), 400.0, 0, 0.0);
    EXPECT_TRUE(Has(c.line)) << Text();
    EXPECT_FALSE(Has("= 2 = 2")) << Text();
  }
}

TEST_F(ResistanceTest, MaximumResistanceAndBasicReinforcement) {
  // Column 0.2 x 0.2, d = 0.25: v_Rd,c = 0.515795, v_Rd,max = 1.4 v_Rd,c = 0.722113.
  // v_Ed = 0.6: A_sw,crit = (0.6 - 0.75 * 0.515795) * 0.1875 * 3.941593 / (1.5 * 312.5)
  // = 3.360657 cm² (f_ywd,ef = min(434.8, 250 + 0.25 * 250) = 312.5 N/mm²,
  // u1 = 0.8 + 2 pi 0.5).
  Set_Square_Column(0.2);
  auto p = Perimeter(0.5);
  ASSERT_NEAR(p->effective_length, 0.8 + kPi, 1e-9);
  const Dst_Punching_Result r = Dst_Calc_Punching_Resistance(f, &in, 0.25, p.get(), 600.0, 0, 0.0);
  EXPECT_NEAR(r.v_rd_max * 0.001, 0.722113, kTol);
  EXPECT_EQ(r.exceeds_v_rd_c, 1);
  EXPECT_EQ(r.needs_reinforcement, 1);
  EXPECT_EQ(r.ratio_raised, 0);
  EXPECT_EQ(r.verifiable, 1);
  EXPECT_NEAR(r.a_sw_crit * 1e4, 3.360657, 1e-5);
  EXPECT_TRUE(Has("Durchstanzbewehrung erforderlich"));
  EXPECT_TRUE(Has("vRd,max = 1.4·0.516 = 0.722 N/mm²"));
  EXPECT_TRUE(Has("kann mit Durchstanzbewehrung aufgenommen werden"));
  EXPECT_TRUE(Has("fywd,ef = 250+0.25·250 = 312.5 N/mm²"));
  EXPECT_TRUE(Has("= 3.36 cm²"));

  // Bent-up bars at 45°: full f_ywd = 434.78 under the German annex;
  // A = 0.213154 * 0.25 * 3.941593 / (1.5 * 0.53 * 434.78 * sin 45°) = 8.593695 cm².
  in.bar_angle = 45.0;
  const Dst_Punching_Result b =
      Dst_Calc_Punching_Resistance(nullptr, &in, 0.25, p.get(), 600.0, 0, 0.0);
  EXPECT_NEAR(b.a_sw_crit * 1e4, 8.593695, 1e-5);

  // Ground slabs and footings get no A_sw,crit here.
  in.bar_angle = 90.0;
  in.slab_kind = 1;
  const Dst_Punching_Result g =
      Dst_Calc_Punching_Resistance(nullptr, &in, 0.25, p.get(), 600.0, 0, 0.0);
  EXPECT_EQ(g.needs_reinforcement, 1);
  EXPECT_EQ(g.a_sw_crit, 0.0);
}

TEST_F(ResistanceTest, RaisedRatioInsteadOfReinforcement) {
  // Column 0.3, d 0.25: v_Rd,c = 0.560647; at rho_max = 0.016292 v = 0.782158.
  // v_Ed = 0.7 with the option set: rho = (0.7 / (0.12 * 1.894427))^3 / 2500 = 0.011678.
  in.avoid_punching_reinforcement = 1;
  auto p = Perimeter(0.5);
  const Dst_Punching_Result r = Dst_Calc_Punching_Resistance(f, &in, 0.25, p.get(), 700.0, 0, 0.0);
  EXPECT_EQ(r.ratio_raised, 1);
  EXPECT_EQ(r.needs_reinforcement, 0);
  EXPECT_EQ(r.verifiable, 1);
  EXPECT_NEAR(r.required_rho, 0.011678, 1e-6);
  EXPECT_EQ(r.v_rd, 700.0);
  EXPECT_EQ(r.v_rd_max, -2e100);
  EXPECT_TRUE(Has("Erhöhung der Zuglängsbewehrung auf"));
  EXPECT_TRUE(Has("= 0.0117"));

  // Without the option, v_Ed = 0.85 lies above v_Rd,max = 0.784906 but below
  // 1.4 v(rho_max) = 1.095021: the ratio is raised to reach 1.4 v_Rd,c = v_Ed,
  // rho = (0.85/1.4 / (0.12 * 1.894427))^3 / 2500 = 0.007620, and rows follow.
  in.avoid_punching_reinforcement = 0;
  const Dst_Punching_Result m =
      Dst_Calc_Punching_Resistance(nullptr, &in, 0.25, p.get(), 850.0, 0, 0.0);
  EXPECT_EQ(m.ratio_raised, 1);
  EXPECT_EQ(m.needs_reinforcement, 1);
  EXPECT_NEAR(m.required_rho, 0.007620, 1e-6);
  EXPECT_NEAR(m.v_rd_max, 850.0, 1e-6);
}

TEST_F(ResistanceTest, MaximumResistanceExceeded) {
  // v_Ed = 1.2 > 1.4 * 0.782158 = 1.095021 (at rho_max): not verifiable.
  auto p = Perimeter(0.5);
  const Dst_Punching_Result r = Dst_Calc_Punching_Resistance(f, &in, 0.25, p.get(), 1200.0, 0, 0.0);
  EXPECT_EQ(r.verifiable, 0);
  EXPECT_EQ(r.exceeds_v_rd_c, 1);
  EXPECT_EQ(r.needs_reinforcement, 0);
  EXPECT_EQ(r.a_sw_crit, 0.0);
  EXPECT_NEAR(r.v_rd_max * 0.001, 1.095021, kTol);
  EXPECT_TRUE(Says("1.200 N/mm² > 1.095 N/mm² → maximaler Durchstanzwiderstand überschritten"));
  EXPECT_TRUE(Has("*!!*"));  // marked as failed
  EXPECT_TRUE(Has("vRd,max (ρl,zug=0.0163) = 1.4·0.782 = 1.095 N/mm²"));
}

TEST_F(ResistanceTest, RecommendedMaximumFromNuFcd) {
  // Recommended values: v_Rd,max = 0.4 nu f_cd, nu = 0.6 (1 - 25/250) = 0.54,
  // f_cd = 25/1.5: 0.4 * 0.54 * 16.6667 = 3.6 N/mm².
  Dst_Set_NA_Recommended();
  Dst_NA_Params& na = Dst_Get_NA_Params();
  na.gamma_c[0] = 1.5;
  na.gamma_s[0] = 1.15;
  auto p = Perimeter(0.5);
  const Dst_Punching_Result r =
      Dst_Calc_Punching_Resistance(nullptr, &in, 0.25, p.get(), 1200.0, 0, 0.0);
  EXPECT_NEAR(r.v_rd_max * 0.001, 3.6, 1e-9);
  EXPECT_EQ(r.verifiable, 1);
}

TEST_F(ResistanceTest, ElongatedSupport) {
  // A support that is not a plain rectangular column: a circle of diameter
  // 1.2 m, its 32-gon of the circle's area (R = 0.6 sqrt(t/sin t), t =
  // 2 pi/32) u0 = 64 R sin(pi/32) = 3.776 >= 12 d = 3.0, f = 3.0/3.776 =
  // 0.7945: C_Rd,c = max(0.7945 * 0.18, 0.15)/1.5 = 0.10 and sigma_cp takes
  // the shear k1 = 0.12: v_Rd,c = 0.10 * 1.894427 * 15^(1/3) + 0.12 * 1.0 =
  // 0.587206.
  Dst_Set_Column_Shape(1, 0.0, 0.0, 1.2, 1.2, &in);
  auto p = Perimeter(0.5);
  const Dst_Punching_Result r =
      Dst_Calc_Punching_Resistance(nullptr, &in, 0.25, p.get(), 100.0, 0, 1000.0);
  EXPECT_NEAR(r.v_rd_c * 0.001, 0.587206, kTol);
}

TEST_F(ResistanceTest, LongHaunchRaise) {
  // v_Rd,c raised by u_2.0d / u_1.5d = 4.341593 / 3.556194 = 1.220854:
  // 0.560647 * 1.220854 = 0.684468.
  Dst_Get_EC_Pass_State().long_haunch = 1;
  auto p = Perimeter(0.5);
  const Dst_Punching_Result r = Dst_Calc_Punching_Resistance(f, &in, 0.25, p.get(), 100.0, 0, 0.0);
  EXPECT_NEAR(r.v_rd_c * 0.001, 0.684468, kTol);
  EXPECT_TRUE(Has("u2.0d/u1.5d = 4.34/3.56 = 1.221"));
}

// The silent check writes nothing, yet must come to the record the report
// derives, on every road through the steps.
TEST_F(ResistanceTest, SilentCheckGivesTheRecordOfTheReport) {
  struct Road {
    const char* what;
    double a, v_ed, sigma;
    int avoid, long_haunch, recommended;
    double bar_angle;
  };
  const Road roads[] = {
      {"no reinforcement", 0.5, 100.0, 0.0, 0, 0, 0, 90.0},
      {"stirrups", 0.5, 600.0, 0.0, 0, 0, 0, 90.0},
      {"bent-up bars", 0.5, 600.0, 0.0, 0, 0, 0, 45.0},
      {"ratio raised instead", 0.5, 700.0, 0.0, 1, 0, 0, 90.0},
      {"ratio raised and rows", 0.5, 850.0, 0.0, 0, 0, 0, 90.0},
      {"maximum exceeded", 0.5, 1200.0, 0.0, 0, 0, 0, 90.0},
      {"normal stress, a = 1.5 d", 0.375, 600.0, 1500.0, 0, 0, 0, 90.0},
      {"long haunch", 0.5, 600.0, 0.0, 0, 1, 0, 90.0},
      {"recommended values", 0.5, 1200.0, 0.0, 0, 0, 1, 90.0},
  };
  for (const Road& r : roads) {
    SCOPED_TRACE(r.what);
    if (r.recommended) {
      Dst_Set_NA_Recommended();
      Dst_NA_Params& na = Dst_Get_NA_Params();
      na.gamma_c[0] = 1.5;
      na.gamma_s[0] = 1.15;
    }
    Dst_Get_EC_Pass_State().long_haunch = r.long_haunch;
    in.avoid_punching_reinforcement = r.avoid;
    in.bar_angle = r.bar_angle;
    auto p = Perimeter(r.a);
    const Dst_Punching_Result silent =
        Dst_Calc_Punching_Resistance(nullptr, &in, 0.25, p.get(), r.v_ed, 0, r.sigma);
    const Dst_Punching_Result shown =
        Dst_Calc_Punching_Resistance(f, &in, 0.25, p.get(), r.v_ed, 0, r.sigma);
    EXPECT_EQ(silent.v_rd, shown.v_rd);
    EXPECT_EQ(silent.v_rd_c, shown.v_rd_c);
    EXPECT_EQ(silent.utilisation, shown.utilisation);
    EXPECT_EQ(silent.v_rd_max, shown.v_rd_max);
    EXPECT_EQ(silent.exceeds_v_rd_c, shown.exceeds_v_rd_c);
    EXPECT_EQ(silent.ratio_raised, shown.ratio_raised);
    EXPECT_EQ(silent.required_rho, shown.required_rho);
    EXPECT_EQ(silent.needs_reinforcement, shown.needs_reinforcement);
    EXPECT_EQ(silent.a_sw_crit, shown.a_sw_crit);
    EXPECT_EQ(silent.verifiable, shown.verifiable);
    if (r.recommended) Dst_Set_NA_Germany();
  }
  EXPECT_TRUE(Has("Durchstanzbewehrung erforderlich"));
}

// A result taken from the one at v_Ed = 0 where v_Rd,c carries v_Ed is
// the full check's, field by field and bit for bit; next to the threshold
// (3 decimals in N/mm²) and beyond it the full check is asked for.
TEST_F(ResistanceTest, CarriedResultIsTheFullChecksResult) {
  Add_Load(600.0);
  const double d = 0.25;
  for (double a : {0.5, 0.3}) {
    auto p = Perimeter(a);
    for (int situation : {0, 1}) {
      for (double sigma : {0.0, 1500.0}) {
        SCOPED_TRACE(testing::Message() << "a " << a << ", situation " << situation << ", sigma "
                                        << sigma);
        const Dst_Punching_Result rest =
            Dst_Calc_Punching_Resistance(nullptr, &in, d, p.get(), 0.0, situation, sigma);
        const double v = rest.v_rd_c;
        ASSERT_GT(v, 0.0);
        const double table[] = {0.0,   0.5 * v,   std::nextafter(v, 0.0), v,
                                std::nextafter(v, 1e9), v + 0.4999, v + 0.5, v + 0.5001,
                                v + 1.0, 2.0 * v,  -100.0};
        for (double v_ed : table) {
          SCOPED_TRACE(v_ed);
          const Dst_Punching_Result full =
              Dst_Calc_Punching_Resistance(nullptr, &in, d, p.get(), v_ed, situation, sigma);
          Dst_Punching_Result taken;
          const bool carried = Dst_Resistance_Carried(rest, v_ed, &taken);
          EXPECT_EQ(carried, full.exceeds_v_rd_c == 0);
          if (!carried) continue;
          const auto bits = [](double x) {
            std::uint64_t b;
            std::memcpy(&b, &x, sizeof b);
            return b;
          };
          EXPECT_EQ(bits(taken.v_rd), bits(full.v_rd));
          EXPECT_EQ(bits(taken.v_rd_c), bits(full.v_rd_c));
          EXPECT_EQ(bits(taken.utilisation), bits(full.utilisation));
          EXPECT_EQ(bits(taken.v_rd_max), bits(full.v_rd_max));
          EXPECT_EQ(taken.exceeds_v_rd_c, full.exceeds_v_rd_c);
          EXPECT_EQ(taken.ratio_raised, full.ratio_raised);
          EXPECT_EQ(bits(taken.required_rho), bits(full.required_rho));
          EXPECT_EQ(bits(taken.rho_max), bits(full.rho_max));
          EXPECT_EQ(taken.needs_reinforcement, full.needs_reinforcement);
          EXPECT_EQ(bits(taken.a_sw_crit), bits(full.a_sw_crit));
          EXPECT_EQ(taken.verifiable, full.verifiable);
        }
      }
    }
  }
  // A result without v_Rd,c gives nothing.
  Dst_Punching_Result taken;
  EXPECT_FALSE(Dst_Resistance_Carried(Dst_Preset_Punching_Result(), 0.0, &taken));
}

TEST_F(ResistanceTest, NoPerimeterKeepsThePresets) {
  Rs_Contour none;
  const Dst_Punching_Result r = Dst_Calc_Punching_Resistance(f, &in, 0.25, &none, 600.0, 0, 0.0);
  EXPECT_EQ(r.v_rd, -1.0);
  EXPECT_EQ(r.v_rd_c, -1.0);
  EXPECT_EQ(r.utilisation, -1.0);
  EXPECT_EQ(r.v_rd_max, -2e100);
  EXPECT_EQ(r.required_rho, -2e100);
  EXPECT_EQ(r.a_sw_crit, -2e100);
  EXPECT_EQ(r.verifiable, 0);
}

TEST_F(ResistanceTest, AllCasesTableAndGoverningCase) {
  // Three cases with sigma_cp: cases 1 and 2 equal (the first governs), case 3
  // without perimeter.
  Add_Load(600.0, 1000.0);
  Add_Load(600.0, 1000.0);
  Add_Load(900.0, 1000.0);
  auto p = Perimeter(0.5);
  std::vector<Rs_Contour> perimeters(3);
  Rs_Copy_Contour(&perimeters[0], p.get());
  Rs_Copy_Contour(&perimeters[1], p.get());
  const double u1 = p->effective_length, d = 0.25;
  const double v[3] = {1.1 * 600.0 / (u1 * d), 1.1 * 600.0 / (u1 * d), 1.1 * 900.0 / (u1 * d)};
  int governing = -2;
  const Dst_Punching_Result r =
      Dst_Check_Punching_All_Cases(f, 1, &in, perimeters.data(), 3, &loads, v, &governing);
  EXPECT_EQ(governing, 0);
  // v_Rd,c = 0.560647 + 0.1 * 1.0 = 0.660647.
  EXPECT_NEAR(r.v_rd_c * 0.001, 0.660647, kTol);
  EXPECT_TRUE(Has("Durchstanzwiderstand im kritischen Rundschnitt"));
  EXPECT_TRUE(Has("Durchstanzwiderstände und Ausnutzung für alle Lastkollektive"));
  EXPECT_TRUE(Has("Durchstanzwiderstand für maßgebendes Lastkollektiv 1"));
  EXPECT_TRUE(Has("σcp = (σcy+σcz)/2"));
}

// The driver hands over the silent results it has of each case (one
// perimeter shared by two cases, one case without): the report, the
// governing case and the distance factor left behind are those of results
// computed anew; results of another depth are not taken, of this one they are.
TEST_F(ResistanceTest, KnownResultsGiveTheSameReport) {
  Add_Load(600.0, 1000.0);
  Add_Load(900.0, 0.0);
  Add_Load(750.0, 500.0);
  Add_Load(700.0, 0.0);
  const double d = 0.25;
  auto p = Perimeter(0.5), q = Perimeter(0.3);
  const Rs_Contour* each[4] = {p.get(), nullptr, q.get(), p.get()};
  double v[4] = {0.0, 900.0, 0.0, 0.0};
  std::vector<Dst_Case_Check> known(4);
  for (int i : {0, 2, 3}) {
    v[i] = 1.1 * loads.rows[i].v_ed / (each[i]->effective_length * d);
    known[i].resistance = Dst_Calc_Punching_Resistance(nullptr, &in, d, each[i], v[i], 0,
                                                       loads.rows[i].sigma_x);
  }
  const auto report = [&](const Dst_Case_Check* k, double kd) {
    Reset_Oli_Writer();  // headings numbered from 1 again
    const std::size_t from = Bytes().size();
    int governing = -2;
    const double u = Dst_Check_Punching_All_Cases(f, 1, &in, each, 4, &loads, v, &governing, k, kd)
                         .utilisation;
    return std::make_tuple(Bytes().substr(from), governing, u);
  };
  const auto fresh = report(nullptr, 0.0);
  EXPECT_GE(std::get<1>(fresh), 0);
  EXPECT_EQ(report(known.data(), d), fresh);
  for (Dst_Case_Check& c : known) c.resistance.utilisation *= 2.0;
  EXPECT_EQ(report(known.data(), 0.3), fresh);
  EXPECT_NE(std::get<0>(report(known.data(), d)), std::get<0>(fresh));
}

// For 600 mm < d < 800 mm the formulas show the interpolated factor the
// check takes: d = 700 mm, 0.0525 - 0.5·(0.0525 - 0.0375) = 0.0450.
TEST_F(ResistanceTest, VminFactorBetween600And800mmIsShown) {
  Set_Square_Column(0.8);
  Set_Depth(0.7);
  Add_Load(2000.0);
  auto p = Perimeter(1.4);
  ASSERT_TRUE(p);
  std::vector<Rs_Contour> perimeters(1);
  Rs_Copy_Contour(&perimeters[0], p.get());
  const double v[1] = {1.1 * 2000.0 / (p->effective_length * 0.7)};
  Dst_Check_Punching_All_Cases(f, 1, &in, perimeters.data(), 1, &loads, v, nullptr);
  EXPECT_TRUE(Has("vmin = 0.0450/γc·k^(3/2)·fck^(1/2) für d = 700 mm (linear interpoliert)"))
      << Text();
}

TEST_F(ResistanceTest, AllCasesWithoutNormalStress) {
  // All in situation 0: only the governing case's derivation, no table; the
  // larger load governs.
  Add_Load(500.0);
  Add_Load(650.0);
  auto p = Perimeter(0.5);
  std::vector<Rs_Contour> perimeters(2);
  Rs_Copy_Contour(&perimeters[0], p.get());
  Rs_Copy_Contour(&perimeters[1], p.get());
  const double u1 = p->effective_length;
  const double v[2] = {1.1 * 500.0 / (u1 * 0.25), 1.1 * 650.0 / (u1 * 0.25)};
  int governing = -2;
  Dst_Check_Punching_All_Cases(f, 1, &in, perimeters.data(), 2, &loads, v, &governing);
  EXPECT_EQ(governing, 1);
  EXPECT_TRUE(Has("Durchstanzwiderstand ohne Durchstanzbewehrung"));
  EXPECT_FALSE(Has("für alle Lastkollektive"));

  // Two design situations: one derivation each, named by its load case.
  loads.rows[1].situation = 1;
  Dst_Check_Punching_All_Cases(f, 1, &in, perimeters.data(), 2, &loads, v, &governing);
  EXPECT_TRUE(Has("Bemessungssituation ständig und vorübergehend (LK 1)"));
  EXPECT_TRUE(Has("Bemessungssituation außergewöhnlich (LK 2)"));
}

TEST_F(ResistanceTest, AllCasesWithoutAnyPerimeter) {
  Add_Load(600.0);
  std::vector<Rs_Contour> perimeters(1);
  const double v[1] = {600.0};
  int governing = -2;
  const Dst_Punching_Result r =
      Dst_Check_Punching_All_Cases(nullptr, 1, &in, perimeters.data(), 1, &loads, v, &governing);
  EXPECT_EQ(governing, -1);
  EXPECT_EQ(r.utilisation, -1.0);
}

struct Diameter_Case {
  const char* what;
  double alpha, wanted, d;
  int index;
  const char* line;  // expected in the report, or null when nothing is written
  bool warning;      // the smallest bar exceeds the limit
};

TEST_F(ResistanceTest, BarDiameter) {
  // NA 9.4.3: phi_sw <= 0.05 d (stirrups), 0.08 d (bent-up bars); the bar
  // list is 6, 8, 10, 12, 14, 16, 20, 25, 28, 32 mm.
  const Diameter_Case cases[] = {
      // 0.05 * 230 = 11.5 mm: 12 mm exceeds it, 10 mm is the largest that keeps it.
      {"stirrup just below a bar", 90.0, 0.012, 0.23, 2,
       "max Øsw ≤ 0.05·230 = 11.5 mm → *gewählt Ø 10*", false},
      // 0.05 * 235 = 11.75 mm, shown with its second decimal: still 10 mm.
      {"stirrup limit of two decimals", 90.0, 0.012, 0.235, 2,
       "max Øsw ≤ 0.05·235 = 11.75 mm → *gewählt Ø 10*", false},
      // 0.05 * 239 = 11.95 mm, never shown as 12: 12 mm exceeds it.
      {"stirrup limit just below 12 mm", 90.0, 0.012, 0.239, 2,
       "max Øsw ≤ 0.05·239 = 11.95 mm → *gewählt Ø 10*", false},
      // 0.05 * 238.3 = 11.915 mm: shown rounded down.
      {"stirrup limit of three decimals", 90.0, 0.012, 0.2383, 2,
       "max Øsw ≤ 0.05·238.3 ≈ 11.91 mm → *gewählt Ø 10*", false},
      // 0.05 * 240 = 12 mm exactly: 12 mm may be taken.
      {"stirrup at the limit", 90.0, 0.012, 0.24, 3,
       "max Øsw ≤ 0.05·240 = 12.0 mm → *gewählt Ø 12*", false},
      // 0.05 * 250 = 12.5 mm: the wanted 12 mm.
      {"stirrup below the limit", 90.0, 0.012, 0.25, 3,
       "max Øsw ≤ 0.05·250 = 12.5 mm → *gewählt Ø 12*", false},
      // 0.05 * 160 = 8 mm limits a wanted 12 mm.
      {"stirrup limited", 90.0, 0.012, 0.16, 1, "max Øsw ≤ 0.05·160 = 8.0 mm → *gewählt Ø 8*",
       false},
      // 0.05 * 100 = 5 mm: no bar fits; the smallest is taken and the report says so.
      {"no bar fits", 90.0, 0.012, 0.10, 0, "max Øsw ≤ 0.05·100 = 5.0 mm → *gewählt Ø 6*", true},
      // Bent-up: 0.08 * 200 = 16 mm limits a wanted 25 mm.
      {"bent-up limited", 45.0, 0.025, 0.20, 5, "max Øsw ≤ 0.08·200 = 16.0 mm → *gewählt Ø 16*",
       false},
  };
  for (const Diameter_Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset_Oli_Writer();
    std::fclose(f);
    f = std::tmpfile();
    EXPECT_EQ(Dst_Choose_Bar_Diameter(f, c.alpha, c.wanted, c.d), c.index);
    EXPECT_TRUE(Has(c.line)) << Text();
    EXPECT_EQ(Has("Achtung:* der kleinste Stabdurchmesser Ø 6 überschreitet 0.05·d"), c.warning);
  }
  // Without an annex limit nothing is written.
  Dst_Set_NA_Recommended();
  std::fclose(f);
  f = std::tmpfile();
  EXPECT_EQ(Dst_Choose_Bar_Diameter(f, 90.0, 0.020, 0.25), 6);
  EXPECT_FALSE(Has("Stabdurchmesser"));
}

}  // namespace
