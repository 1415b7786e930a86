// Resistance and punching reinforcement after DIN 1045-1, 10.5.4 and 10.5.5,
// against hand calculations: v_Rd,ct = [c kappa (100 rho f_ck)^(1/3) -
// 0.12 sigma_cd] d with c = 0.21/gamma_c (2008) or 0.14 (2001), kappa = 1 +
// sqrt(200/d[mm]) <= 2, rho_l <= 0.02 and <= 0.5 f_cd/f_yd (2008) or 0.4
// f_cd/(alpha f_yd) (2001); v_Rd,max = 1.5 v_Rd,ct; rows from 0.5 d at s_w =
// 0.75 d with A_sw = (v_Ed - v_Rd,ct) u / (kappa_s f_yd); the outer
// perimeter 1.5 d beyond the last row with kappa_a = 1 - 0.29 l_w/(3.5 d).
#include "punching/din_resistance.h"

#include <gtest/gtest.h>

#include <cmath>

#include "base/rounding.h"
#include "din_fixture.h"
#include "oli/message_lists.h"
#include "punching/din_perimeter.h"

namespace {

constexpr double kFyd = 500000.0 / 1.15;

class DinResistance : public DinTest {
 protected:
  void SetUp() override {
    DinTest::SetUp();
    Use_C30();
    Set_Load_Area(DST_DIN_RECTANGLE, 0.4, 0.4, 0.2);
    p.as_x = p.as_y = 0.002;  // rho = 0.01 at d = 0.2
    p.avoid_punching_reinforcement = 0;
    p.bar_diameter_max = 0.012;
  }
  // A fresh result record for each check, as the driver gives it.
  int Calc(double v, double sigma = 0.0) {
    Dst_Reset_DIN_Result(&r);
    r.area = area;
    r.beta = 1.0;
    return Dst_Calc_DIN1045_Resistance(&g, v, 0.0, sigma, sigma, &p, &r);
  }
  Dst_DIN_Result& r = results[0];
  const double u_crit = 1.6 + 3.0 * kDinPi * 0.2;
};

TEST_F(DinResistance, VRdctByEditionAndPartialFactor) {
  // C30/37, d = 0.2, rho_l = 0.01: kappa = 2, (100 rho f_ck)^(1/3) = 30^(1/3).
  const double root = std::cbrt(30.0);
  struct {
    int edition;
    double gamma_c;
    double v_rd_ct;  // kN/m
  } cases[] = {
      {1, 1.5, 0.21 / 1.5 * 2.0 * root * 0.2 * 1000.0},  // 174.0
      {0, 1.5, 0.14 * 2.0 * root * 0.2 * 1000.0},        // the same
      {1, 1.3, 0.21 / 1.3 * 2.0 * root * 0.2 * 1000.0},
      {0, 1.3, 0.14 * 2.0 * root * 0.2 * 1000.0},
  };
  for (const auto& c : cases) {
    Dst_Set_DIN1045_Edition(c.edition);
    g.gamma_c = c.gamma_c;
    ASSERT_EQ(Calc(100.0), 0);
    EXPECT_NEAR(r.v_rd_ct, c.v_rd_ct, 1e-6) << c.edition << " " << c.gamma_c;
    EXPECT_NEAR(r.v_rd_max, 1.5 * c.v_rd_ct, 1e-6);
    EXPECT_EQ(r.crit.kappa, 2.0);
    EXPECT_NEAR(r.crit.v_ed, 100.0 / u_crit, 1e-9);
    EXPECT_EQ(r.state, DST_DIN_NO_REINFORCEMENT);
  }
  EXPECT_NEAR(174.0, 0.14 * 2.0 * root * 0.2 * 1000.0, 0.01);

  // Compression (sigma_cd negative) raises v_Rd,ct by 0.12 |sigma_cd| d.
  Dst_Set_DIN1045_Edition(1);
  g.gamma_c = 1.5;
  Calc(100.0);
  const double plain = r.v_rd_ct;
  Calc(100.0, -2000.0);
  EXPECT_NEAR(r.v_rd_ct - plain, 0.12 * 2000.0 * 0.2, 1e-9);
  EXPECT_DOUBLE_EQ(r.sigma_cd, -2000.0);
}

TEST_F(DinResistance, KappaAndReinforcementRatioLimits) {
  // d = 0.16: kappa = 1 + sqrt(1.25) = 2.118, limited to 2.0.
  Set_Load_Area(DST_DIN_RECTANGLE, 0.4, 0.4, 0.16);
  Calc(100.0);
  EXPECT_NEAR(r.crit.kappa_unlimited, 1.0 + std::sqrt(1.25), 1e-12);
  EXPECT_EQ(r.crit.kappa, 2.0);

  // rho_l = 0.025 is limited: 2008 0.5 f_cd / f_yd, 2001 0.4 f_cd/(alpha f_yd),
  // f_cd = 0.85 * 30 / 1.5 = 17 MN/m².
  Set_Load_Area(DST_DIN_RECTANGLE, 0.4, 0.4, 0.2);
  p.as_x = p.as_y = 0.005;
  struct {
    int edition;
    double limit;
  } cases[] = {{1, 0.5 * 17000.0 / kFyd}, {0, 0.4 * 17000.0 / (0.85 * kFyd)}};
  for (const auto& c : cases) {
    Dst_Set_DIN1045_Edition(c.edition);
    Calc(100.0);
    EXPECT_NEAR(r.rho_l, 0.025, 1e-12);
    EXPECT_NEAR(r.rho_l_max, c.limit, 1e-12) << c.edition;
    EXPECT_NEAR(r.rho_l_used, c.limit, 1e-12);
  }
  // A strong concrete reaches the absolute limit 0.02.
  Mat_Init_Concrete_Grade(&g.concrete, 8, 0, 2200.0);  // C50/60
  Calc(100.0);
  EXPECT_EQ(r.rho_l_max, 0.02);
}

TEST_F(DinResistance, StirrupRowsUpToAnOuterPerimeterThatHolds) {
  const double v = 800.0;
  ASSERT_EQ(Calc(v), 0);
  EXPECT_EQ(r.state, DST_DIN_PUNCHING_REINFORCEMENT);
  EXPECT_EQ(r.delta_as, -1.0);
  const double v_rd = r.v_rd_ct;

  // Rows at 0.5 d, then 0.75 d apart; kappa_s = 0.7 for d = 0.2.
  ASSERT_GE(r.row_count, 2);
  for (int k = 0; k < r.row_count; ++k) {
    const Dst_DIN_Perimeter& row = r.rows[k];
    const double a = 0.1 + 0.15 * k;
    const double u = 1.6 + 2.0 * kDinPi * a;
    EXPECT_NEAR(row.a, a, 1e-12) << k;
    EXPECT_NEAR(row.u, u, 1e-9) << k;
    EXPECT_EQ(row.kappa, 0.7);
    EXPECT_NEAR(row.a_sw, std::max(0.0, (v - v_rd * u) / (0.7 * kFyd)), 1e-12) << k;
  }
  // The first row whose outer perimeter holds ends the rows.
  int expected = 0;
  for (int k = 0; k < 15 && !expected; ++k) {
    const double a = 0.1 + 0.15 * k;
    const double kappa_a = std::max(0.71, 1.0 - 0.29 * a / 0.7);
    const double v_a = v / (1.6 + 2.0 * kDinPi * (a + 0.3));
    if (Round_To_Decimals(kappa_a * v_rd - v_a, 2) > 0.0) expected = k + 1;
  }
  EXPECT_EQ(r.row_count, expected);
  const double a_last = 0.1 + 0.15 * (expected - 1);
  EXPECT_NEAR(r.outer.a, a_last + 0.3, 1e-12);
  EXPECT_NEAR(r.outer_check.kappa_a, 1.0 - 0.29 * a_last / 0.7, 1e-12);
  EXPECT_NEAR(r.outer_check.v_rd_ct_a, r.outer_check.kappa_a * v_rd, 1e-9);
}

TEST_F(DinResistance, ASingleRowGetsAConstructiveSecondRow) {
  Calc(100.0);
  const double v = 1.05 * r.v_rd_ct * u_crit;
  ASSERT_EQ(Calc(v), 0);
  ASSERT_EQ(r.row_count, 1);
  const Dst_DIN_Perimeter& second = r.rows[1];
  EXPECT_NEAR(second.a, 0.1 + 0.75 * 0.2, 1e-12);
  EXPECT_NEAR(second.a_sw_min, r.rho_w_min * second.u * 0.15, 1e-12);
  // rho_w,min = 0.6 * 0.16 f_ctm / f_yk with f_ctm = 2.9 MN/m² for C30/37.
  EXPECT_NEAR(r.rho_w_min, 0.6 * 0.16 * 2.9 / 500.0, 1e-12);
  EXPECT_GE(second.bar_count, second.n_spacing);
}

TEST_F(DinResistance, KappaSByDepthAndRowLimit) {
  struct {
    double d;
    double unlimited, kappa_s;
  } cases[] = {{0.8, 1.0, 1.0}, {0.3, 0.625, 0.7}, {0.5, 0.775, 0.775}};
  for (const auto& c : cases) {
    Set_Load_Area(DST_DIN_RECTANGLE, 0.4, 0.4, c.d);
    r.rho_w_min = 0.0;
    Dst_Design_DIN1045_Rows(&g, &p, 100.0, 0.0, 0.0, 1.0, 1, 0.5, 0.75 * c.d, 0.01, 1, 0.0, &r);
    EXPECT_NEAR(r.rows[0].kappa_unlimited, c.unlimited, 1e-12) << c.d;
    EXPECT_NEAR(r.rows[0].kappa, c.kappa_s, 1e-12) << c.d;
  }
  // A load that no outer perimeter within 15 rows carries.
  Set_Load_Area(DST_DIN_RECTANGLE, 0.4, 0.4, 0.2);
  EXPECT_EQ(
      Dst_Design_DIN1045_Rows(&g, &p, 50000.0, 0.0, 0.0, 174.0, 1, 0.5, 0.15, 0.01, 1, 0.0, &r), 1);
  EXPECT_EQ(r.row_count, 15);
}

// The rows of the check through a long sloped haunch (FALL A) whose section
// lies in the slab: column 0.4 x 0.4, d = 0.19, h_H = 0.25, l_H = 0.6, so
// d_chk = 0.44 at the face and d(a) = 0.19 + 0.25 (1 - a/0.6) within. Rows
// at 0.22 + 0.19 k: within the haunch (0.22, 0.41), at its end (0.60) and in
// the slab (0.79). DIN 1045-1 (107) with the depth the row's section has,
// A_sw = (V - v_Rd,ct u) d_w / (kappa_s f_yd d_k) and A_sw,min = rho_w,min
// d_w u: within the haunch d_w = d_chk, at its end and beyond it the slab's
// d_w = d_k = 0.19 (before, every row took d_chk: 0.44/0.19 = 2.32 times).
TEST_F(DinResistance, ARowInTheSlabTakesTheSlabsDepthInItsAreas) {
  Set_Load_Area(DST_DIN_RECTANGLE, 0.4, 0.4, 0.19);
  area.h_h = 0.25;
  area.l_hx = area.l_hy = 0.6;
  area.s_x = area.s_y = 0.25 / 0.6;
  r.area = area;
  r.crit.a = 1.5 * 0.44;  // FALL A's section, beyond the haunch
  r.beta = 1.0;
  r.rho_w_min = 0.6 * 0.16 * 2.9 / 500.0;
  const double v = 1000.0, v_rd_ct = 150.0;
  // First row at 0.5 d_chk = 0.22 (mode 2, factor 0.5), then 0.19 apart.
  ASSERT_EQ(Dst_Design_DIN1045_Rows(&g, &p, v, 0.0, 0.0, v_rd_ct, 2, 0.5, 0.19, 0.008, 1, 0.0, &r),
            0);
  ASSERT_GE(r.row_count, 4);
  const struct {
    double a, d_k, d_w;
  } rows[] = {
      {0.22, 0.19 + 0.25 * (1.0 - 0.22 / 0.6), 0.44},  // within: d_chk
      {0.41, 0.19 + 0.25 * (1.0 - 0.41 / 0.6), 0.44},
      {0.60, 0.19, 0.19},  // at the haunch's end: the slab
      {0.79, 0.19, 0.19},  // beyond it
  };
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    const Dst_DIN_Perimeter& row = r.rows[k];
    const double u = 1.6 + 2.0 * kDinPi * rows[k].a;
    ASSERT_NEAR(row.a, rows[k].a, 1e-12);
    EXPECT_NEAR(row.d, rows[k].d_k, 1e-12);
    EXPECT_EQ(row.kappa, 0.7);  // d_k < 0.4 m
    EXPECT_NEAR(row.a_sw, (v - v_rd_ct * u) * rows[k].d_w / (0.7 * kFyd * rows[k].d_k), 1e-12);
    EXPECT_NEAR(row.a_sw_min, r.rho_w_min * rows[k].d_w * u, 1e-12);
  }
  // Row 3 by hand: (1000 - 150 * 5.3699) / (0.7 * 434783) = 6.39 cm².
  EXPECT_NEAR(1e4 * r.rows[2].a_sw, 6.39, 0.005);
}

TEST_F(DinResistance, MoreLongitudinalReinforcementInsteadOfRows) {
  p.avoid_punching_reinforcement = 1;
  const double v = 700.0;
  ASSERT_EQ(Calc(v), 0);
  // rho_req = ((v_Ed / d) / (0.21/1.5 kappa))^3 / (100 f_ck), MN and m.
  const double v_ed = 0.001 * v / u_crit;
  const double rho = std::pow((v_ed / 0.2) / (0.14 * 2.0), 3.0) / (100.0 * 30.0);
  EXPECT_NEAR(r.rho_req, rho, 1e-12);
  EXPECT_NEAR(r.delta_as, (rho - 0.01) * 0.2, 1e-12);
  EXPECT_EQ(r.state, DST_DIN_MORE_LONGITUDINAL);

  // A ratio between 0.999 and 0.99999 counts as satisfied: more longitudinal
  // reinforcement with the switch (state 1), nothing without it.
  Calc(100.0);
  const double v_tight = (Round_To_Decimals(r.v_rd_ct, 1) + 0.1) * u_crit;
  Calc(v_tight);
  EXPECT_GT(r.ratio, 0.999);
  EXPECT_LT(r.ratio, 0.99999);
  EXPECT_EQ(r.state, DST_DIN_MORE_LONGITUDINAL);
  EXPECT_GT(r.rho_req, 0.01);
  p.avoid_punching_reinforcement = 0;
  Calc(v_tight);
  EXPECT_EQ(r.state, DST_DIN_NO_REINFORCEMENT);
  EXPECT_EQ(r.row_count, 0);
}

TEST_F(DinResistance, VRdmaxExceeded) {
  // Against v_Rd,max: rho_req,max from v_Ed / 1.5; reachable below rho_l,max.
  const double v = 1.15 * 1.5 * 174.0 * u_crit;
  ASSERT_EQ(Calc(v), 0);
  EXPECT_LT(r.ratio_max, 0.999);
  const double v_ed = 0.001 * v / u_crit;
  const double rho = std::pow((v_ed / 1.5 / 0.2) / (0.14 * 2.0), 3.0) / (100.0 * 30.0);
  EXPECT_NEAR(r.rho_req_max, rho, 1e-12);
  EXPECT_NEAR(r.delta_as_max, (rho - 0.01) * 0.2, 1e-12);
  EXPECT_EQ(r.state, DST_DIN_PUNCHING_REINFORCEMENT);
  EXPECT_NEAR(r.v_rd_ct_rows, 0.14 * 2.0 * std::cbrt(100.0 * rho * 30.0) * 0.2 * 1000.0, 1e-6);
  // Beyond what rho_l,max gives: state 3, and no rows are designed.
  ASSERT_EQ(Calc(3.0 * v), 0);
  EXPECT_EQ(r.delta_as_max, -1.0);
  EXPECT_EQ(r.state, DST_DIN_VRDMAX_EXCEEDED);
  EXPECT_EQ(r.row_count, 0);
  EXPECT_EQ(Oli_Count_Messages(DST_DIN_MESSAGES), 0);
}

// v_Rd,max falling short of v_Ed is decided once, at v_Rd,max / v_Ed <=
// 0.999 (both rounded to 0.1 kN/m), for the raise of the longitudinal
// reinforcement and for the state alike. Compression sets v_Rd,ct to 333.0
// kN/m (v_Rd,ct + 0.12 |sigma_cd| d): v_Rd,max = 499.5 against v_Ed = 500.0,
// exactly 0.999. With rho_l = 0.01 the raise to rho_req,max reaches v_Rd,max
// (rows with v_Rd,ct(rho_req,max) = v_Ed/1.5); with rho_l at its limit
// 0.5 f_cd/f_yd = 0.01955 it cannot: v_Rd,max stays exceeded, no rows.
TEST_F(DinResistance, VRdmaxAtTheLimitIsOneDecision) {
  const double rho_limit = 0.5 * 17000.0 / kFyd;
  const struct {
    double a_s, rho;
    int state;
  } cases[] = {{0.002, 0.01, DST_DIN_PUNCHING_REINFORCEMENT},
               {0.005, rho_limit, DST_DIN_VRDMAX_EXCEEDED}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.a_s);
    p.as_x = p.as_y = c.a_s;
    const double plain = 0.14 * 2.0 * std::cbrt(100.0 * c.rho * 30.0) * 0.2 * 1000.0;
    const double sigma = -(333.0 - plain) / (0.12 * 0.2);
    ASSERT_EQ(Calc(500.0 * u_crit, sigma), 0);
    ASSERT_NEAR(r.v_rd_ct, 333.0, 1e-9);
    EXPECT_EQ(r.ratio_max, 0.999);
    EXPECT_EQ(r.v_rd_max_short, 1);
    EXPECT_EQ(r.state, c.state);
    if (c.state == DST_DIN_PUNCHING_REINFORCEMENT) {
      EXPECT_GT(r.delta_as_max, 0.0);
      EXPECT_NEAR(r.v_rd_ct_rows, 500.0 / 1.5, 1e-6);
      EXPECT_GE(r.row_count, 1);
    } else {
      EXPECT_EQ(r.delta_as_max, -1.0);
      EXPECT_EQ(r.row_count, 0);
    }
  }
}

TEST_F(DinResistance, BarDiameter) {
  // d_s <= 0.05 d: 12 mm at d = 0.24 (equality admitted), 10 mm at d = 0.23.
  p.bar_diameter_max = 0.016;
  struct {
    double d;
    double d_s;
  } cases[] = {{0.24, 0.012}, {0.23, 0.010}};
  for (const auto& c : cases) {
    Set_Load_Area(DST_DIN_RECTANGLE, 0.4, 0.4, c.d);
    p.as_x = p.as_y = 0.01 * c.d;
    ASSERT_EQ(Calc(900.0), 0);
    EXPECT_EQ(r.d_s, c.d_s) << c.d;
  }
  // No standard diameter below 0.05 d: message and status 1.
  Oli_Clear_Message_List(DST_DIN_MESSAGES);
  Dst_Set_DIN_Message_List(DST_DIN_MESSAGES);
  Set_Load_Area(DST_DIN_RECTANGLE, 0.4, 0.4, 0.1);
  p.as_x = p.as_y = 0.001;
  EXPECT_EQ(Calc(900.0), 1);
  ASSERT_EQ(Oli_Count_Messages(DST_DIN_MESSAGES), 1);
  EXPECT_STREQ(Oli_Get_Message(DST_DIN_MESSAGES, 0),
               "zul. Stabdurchmesser nicht ermittelbar, da statische Nutzhöhe zu klein"_cp);
}

TEST_F(DinResistance, BentUpBars) {
  p.bent_up_bars = 1;
  p.bar_angle = 45.0;
  p.zone_factor = 1.0;
  const double v = 800.0;
  ASSERT_EQ(Calc(v), 0);
  EXPECT_EQ(r.row_count, 0);
  // Perimeter at 0.5 d, A_s = (v_Ed - v_Rd,ct) u gamma_s / (1.3 f_yk sin 45).
  const double u_b = 1.6 + 2.0 * kDinPi * 0.1;
  EXPECT_NEAR(r.bent.u, u_b, 1e-9);
  EXPECT_NEAR(r.bent.a_sw, (v - r.v_rd_ct * u_b) * 1.15 / (1.3 * 500000.0 * std::sqrt(0.5)), 1e-12);
  // d_s <= 0.08 d = 16 mm, limited by the largest diameter 12 mm.
  EXPECT_EQ(r.d_s, 0.012);
  // Outer perimeter at 1.5 d + k_b d with kappa_a = 1 - 0.29 * 0.2 / 0.7.
  EXPECT_NEAR(r.bent_outer.a, 0.3 + 0.2, 1e-12);
  EXPECT_NEAR(r.bent_check.kappa_a, 1.0 - 0.29 * 0.2 / 0.7, 1e-12);
  EXPECT_NEAR(r.bent_check.v_ed_a, v / (1.6 + 2.0 * kDinPi * 0.5), 1e-9);
  EXPECT_NEAR(Dst_Calc_Bent_Up_Area(&g, r.bent.a_sw, 45.0, u_b), r.bent.v_ed - r.v_rd_ct, 1e-9);
}

// The outer perimeter's check by hand. beta = 1.4, l_w = 0.3, d = 0.2:
// beta_a = max{1.4/(1 + 0.1 * 0.3/0.2), 1.1} = 1.21739, v_Ed,a = 200 *
// 1.21739/1.4 = 173.91; kappa_a = 1 - 0.29 * 0.3/0.7 = 0.87571, v_Rd,ct,a =
// 0.87571 * 180 = 157.63 < 173.91: fails. With beta 1.05 nothing is reduced,
// and at l_w = 0.8 kappa_a stays at 0.71; the comparison is at two decimals.
TEST_F(DinResistance, OuterPerimeterCheck) {
  Dst_DIN_Outer_Check c{};
  Dst_Calc_DIN_Outer_Check(&c, 200.0, 1.4, 0.3, 0.2, 0.2, 180.0);
  EXPECT_NEAR(c.beta_a, 1.4 / 1.15, 1e-12);
  EXPECT_NEAR(c.v_ed_a, 200.0 / 1.15, 1e-9);
  EXPECT_NEAR(c.kappa_a, 1.0 - 0.29 * 0.3 / 0.7, 1e-12);
  EXPECT_NEAR(c.v_rd_ct_a, 180.0 * (1.0 - 0.29 * 0.3 / 0.7), 1e-9);
  EXPECT_EQ(c.fails, 1);
  EXPECT_EQ(c.skip, 0);
  const double v_rd_ct = 100.004 / 0.71;
  const struct {
    double v_ed_a;
    int fails;
  } cases[] = {{99.996, 0}, {100.004, 0}, {100.006, 1}, {120.0, 1}};
  for (const auto& k : cases) {
    Dst_Calc_DIN_Outer_Check(&c, k.v_ed_a, 1.05, 0.8, 0.2, 0.2, v_rd_ct);
    EXPECT_EQ(c.beta_a, 1.05);
    EXPECT_EQ(c.v_ed_a, k.v_ed_a);
    EXPECT_NEAR(c.kappa_a_unlimited, 1.0 - 0.29 * 0.8 / 0.7, 1e-12);
    EXPECT_EQ(c.kappa_a, 0.71);
    EXPECT_EQ(c.fails, k.fails) << k.v_ed_a;
  }
}

TEST_F(DinResistance, ShareOfALongLoadedAreaGoesToTheShearRegions) {
  // 0.3 x 0.9: the long sides (along y) are shortened; with k_q = 0.5 the
  // cut-out parts carry V u_Q / (u_Q + u_g / k_q).
  Set_Load_Area(DST_DIN_RECTANGLE, 0.3, 0.9, 0.2);
  p.shear_region_share = 0.5;
  ASSERT_EQ(Calc(500.0), 0);
  ASSERT_EQ(r.crit.y_shortened, 1);
  const double u_g = r.crit.u, u_q = r.crit_full.u - r.crit.u;
  EXPECT_NEAR(u_q, 0.6, 1e-9);
  EXPECT_NEAR(r.delta_v, 500.0 * u_q / (u_q + u_g / 0.5), 1e-9);
  EXPECT_NEAR(r.crit.v_ed, (500.0 - r.delta_v) / u_g, 1e-9);
  EXPECT_EQ(r.shear_region_y, 1);
  EXPECT_EQ(r.shear_region_x, 0);
}

}  // namespace
