// Rows of stirrups, A_sw,1+2, the minimum reinforcement of a row and the
// outer perimeter, after DIN EN 1992-1-1, 6.4.5 and 9.4.3, with the German
// annex. Expected values are worked out by hand; the loaded area is a square
// column b x b, so a perimeter at distance a has u = 4b + 2 pi a and encloses
// b² + 4ab + pi a².
#include "punching/reinforcement_rows.h"

#include "material/bars.h"
#include "punching_fixture.h"

namespace {

using RowsTest = PunchingTest;

double U(double b, double a) {
  return 4.0 * b + 2.0 * kPi * a;
}

// Flat slab: column 0.3, d = 0.25, V_Ed = 700 kN, beta = 1.1.
//   v_Ed = 1.1 * 700 / (4.341593 * 0.25) = 0.709417 N/mm²; v_Rd,c = 0.560647;
//   A_sw,crit = (0.709417 - 0.75 * 0.560647) * 0.1875 * 4.341593 / (1.5 * 312.5)
//             = 5.017696 cm².
//   Rows: first at min(max(0.3d, 0.75d), 0.75d, 0.5d) = 0.125 m, then 0.1875 apart.
//   Outer perimeter: a_out = l + 1.5 d; v_Rd,c,out = 0.10 * 1.894427 * 15^(1/3) =
//   0.467206 (> v_min 0.456305). Two rows: u_out(0.6875) = 5.519690, v = 0.558002
//   > 0.467206; three rows: u_out(0.875) = 6.697787, v = 0.459853: passes.
TEST_F(RowsTest, FlatSlabRows) {
  const int c = Add_Load(700.0);
  Dst_Case_Check gov = Governing(c, 0.5, 1.1);
  const Dst_Punching_Result res =
      Dst_Calc_Punching_Resistance(nullptr, &in, 0.25, gov.perimeter.get(), gov.v_ed_crit, 0, 0.0);
  ASSERT_EQ(res.needs_reinforcement, 1);
  ASSERT_NEAR(res.a_sw_crit * 1e4, 5.017696, 1e-5);
  gov.resistance = res;

  const double last = Dst_Design_Reinforcement_Rows(f, &in, &res, &gov, &loads, 1);
  EXPECT_NEAR(last, 0.5, 1e-12);
  const Dst_Row_Design& rd = Dst_Get_Row_Design();
  ASSERT_EQ(rd.count, 3);
  EXPECT_EQ(rd.designed, 1);
  EXPECT_EQ(rd.diameter_index, 3);  // 12 mm <= 0.05 d = 12.5 mm

  struct Row {
    double l, s, kappa, a_erf, a_min;
    int min_legs, legs;
  };
  // A_sw,min = 0.08/1.5 * 5/500 * s_r,max * u = 1e-4 m * u (s_r,max = 0.1875).
  // Legs: within a_crit = 0.5 at most 1.5 d = 0.375 apart: u/0.375 rounded up;
  // bars of 12 mm (1.130973 cm²) for max(A_erf, A_min), made even.
  const Row want[3] = {
      {0.125, 0.125, 2.5, 12.544240, U(0.3, 0.125), 6, 12},    // 12.54/1.131 -> 12
      {0.3125, 0.1875, 1.4, 7.024774, U(0.3, 0.3125), 9, 10},  // 7 bars, 9 legs -> 10
      {0.5, 0.1875, 1.0, 5.017696, U(0.3, 0.5), 12, 12},       // 5 bars, 12 legs
  };
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i + 1);
    const Dst_Reinforcement_Row& r = rd.rows[i];
    EXPECT_NEAR(r.distance, want[i].l, 1e-12);
    EXPECT_NEAR(r.spacing, want[i].s, 1e-12);
    EXPECT_NEAR(r.length, U(0.3, want[i].l), 1e-9);
    EXPECT_NEAR(r.kappa, want[i].kappa, 1e-12);
    EXPECT_NEAR(r.a_sw_erf * 1e4, want[i].a_erf, 1e-5);
    EXPECT_NEAR(r.a_sw_min * 1e4, want[i].a_min, 1e-9);
    EXPECT_NEAR(r.leg_limit, 0.375, 1e-12);
    EXPECT_EQ(r.min_legs, want[i].min_legs);
    EXPECT_EQ(r.bars.bar_count, want[i].legs);
    EXPECT_NEAR(r.s_t, r.length / want[i].legs, 1e-12);
    EXPECT_NEAR(r.a_sw_provided, want[i].legs * 0.012 * 0.012 * kPi / 4.0, 1e-6);
  }

  EXPECT_TRUE(Has("Bügelbewehrungsreihen"));
  EXPECT_TRUE(Has("Asw,erf = κsw·Asw,crit"));
  EXPECT_TRUE(Has("Anpassungsfaktor nach [1], NCI zu 6.4.5 (1)"));
  EXPECT_TRUE(Has("≤ 37.5 cm  in der 1., 2. und 3. Reihe"));
  EXPECT_TRUE(Has("zwischen 0.3d und 0.5d liegt."));
  // The three rows joined the perimeter list for the drawing.
  EXPECT_EQ(Dst_Get_Perimeter_List().count, 3);

  // The outer perimeter in the report: passes after the third row.
  std::fclose(f);
  f = std::tmpfile();
  EXPECT_EQ(Dst_Check_Outer_Perimeter(f, 0, &in, last, &gov, &loads), 1);
  EXPECT_TRUE(Has("Nachweis im äußeren Rundschnitt"));
  EXPECT_TRUE(Has("= 87.5 cm → uout = 6.70 m"));
  EXPECT_TRUE(Has("= 0.460 N/mm²"));
  EXPECT_TRUE(Has("Nachweis erbracht"));
}

TEST_F(RowsTest, LegSpacingJustOutsideTheCriticalPerimeter) {
  // The same rows against a critical perimeter at 0.49 m: the third row at
  // 0.50 m lies outside it and may have its legs 2.0 d = 0.5 m apart:
  // u = 4.341593 / 0.5 -> 9 legs (1.5 d would need 12).
  const int c = Add_Load(700.0);
  Dst_Case_Check gov = Governing(c, 0.49, 1.1);
  const Dst_Punching_Result res = Needing(5.0e-4);
  Dst_Design_Reinforcement_Rows(nullptr, &in, &res, &gov, &loads, 0);
  const Dst_Row_Design& rd = Dst_Get_Row_Design();
  ASSERT_EQ(rd.count, 3);
  EXPECT_NEAR(rd.rows[1].leg_limit, 0.375, 1e-12);
  EXPECT_NEAR(rd.rows[2].leg_limit, 0.5, 1e-12);
  EXPECT_EQ(rd.rows[2].min_legs, 9);
}

TEST_F(RowsTest, AtLeastTwoRows) {
  // A light load passes the outer perimeter after the first row already;
  // the German annex asks for two rows all the same.
  const int c = Add_Load(300.0);
  Dst_Case_Check gov = Governing(c, 0.5, 1.1);
  const Dst_Punching_Result res = Needing(1.0e-4);
  EXPECT_EQ(Dst_Check_Outer_Perimeter(nullptr, 0, &in, 0.125, &gov, &loads), 1);
  EXPECT_NEAR(Dst_Design_Reinforcement_Rows(nullptr, &in, &res, &gov, &loads, 0), 0.3125, 1e-12);
  EXPECT_EQ(Dst_Get_Row_Design().count, 2);
}

TEST_F(RowsTest, RowsThatCannotBeDesigned) {
  // 5000 kN: even after 20 rows (last at 0.125 + 19 * 0.1875 = 3.6875 m) the
  // outer perimeter carries 1.1 * 5000 / (26.725 * 0.25) = 0.82 > 0.467 N/mm².
  const int c = Add_Load(5000.0);
  Dst_Case_Check gov = Governing(c, 0.5, 1.1);
  const Dst_Punching_Result res = Needing(1.0e-3);
  EXPECT_EQ(Dst_Design_Reinforcement_Rows(f, &in, &res, &gov, &loads, 1), DST_ROWS_NOT_DESIGNED);
  EXPECT_EQ(Dst_Get_Row_Design().count, DST_MAX_ROWS);
  EXPECT_EQ(Dst_Get_Row_Design().designed, 0);
  EXPECT_TRUE(Has("Bemessung von Durchstanzbewehrung nicht möglich."));
  EXPECT_TRUE(
      Has("Auch mit 20 Bügelreihen ist der Nachweis im äußeren Rundschnitt nicht erbracht."));
  EXPECT_TRUE(Has("*!!*"));
  EXPECT_EQ(Dst_Get_Perimeter_List().count, 0);  // nothing drawn for a failed design
}

// Ground slab (slender: no slab edge near), column 0.3, d = 0.25, V = 600 kN,
// beta 1.1, no soil pressure:
//   rows at 0.3 d = 0.075 exactly, then min(0.75 d, 0.5 d) = 0.125 for row 2,
//   0.1875 beyond: 0.075, 0.200, 0.3875;
//   A_sw,1+2 = 1.1 * 600 / 31.25 kN/cm² = 21.12 cm² (f_ywd,ef = 312.5 N/mm²);
//   rows 1 and 2: 10.56 cm², row 3: 0.33 * 21.12 = 6.9696 cm²;
//   outer: two rows a_out = 0.575, v = 660/(4.812832 * 0.25) = 0.548525 > 0.467206;
//   three rows a_out = 0.7625, v = 0.440667: passes.
TEST_F(RowsTest, GroundSlabRowsTakeSharesOfAsw12) {
  in.slab_kind = 1;
  const int c = Add_Load(600.0);
  Dst_Case_Check gov = Governing(c, 0.25, 1.1);
  const Dst_Punching_Result res = Needing(0.0);
  EXPECT_NEAR(Dst_Design_Reinforcement_Rows(f, &in, &res, &gov, &loads, 0), 0.3875, 1e-12);
  const Dst_Row_Design& rd = Dst_Get_Row_Design();
  ASSERT_EQ(rd.count, 3);
  EXPECT_EQ(rd.by_share, 1);
  EXPECT_NEAR(rd.a_sw_12 * 1e4, 21.12, 1e-9);
  const double l[3] = {0.075, 0.2, 0.3875};
  const double a[3] = {10.56, 10.56, 6.9696};
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(rd.rows[i].distance, l[i], 1e-12);
    EXPECT_NEAR(rd.rows[i].a_sw_erf * 1e4, a[i], 1e-9);
  }
  EXPECT_TRUE(Has("Asw,erf = 0.50·Asw,1+2  für 1. und 2. Reihe"));
  EXPECT_TRUE(Has("Asw,erf = 0.33·Asw,1+2  ab der 3. Reihe"));
  EXPECT_TRUE(Has("Asw,1+2 = 1.10·(600.00-0.00)/31.25 = 21.12 cm²"));
  EXPECT_TRUE(Has("immer exakt bei 0.3d liegen."));
  EXPECT_FALSE(Has("κsw"));
}

TEST_F(RowsTest, CompactFootingEndsWhereTheOuterPerimeterLeavesIt) {
  // Footing 2.0 x 2.0 about a column 0.4, d = 0.45: a_lambda / d = 0.8/0.45 <= 2
  // (compact): rows at 0.3 d = 0.135 and then min(0.75 d, 0.5 d) = 0.225 later,
  // 0.360. The outer perimeter at 0.36 + 0.675 = 1.035 m reaches beyond the
  // footing's sides at 0.8 m: no check, the design ends after two rows.
  // A_sw,1+2 = 1.1 (1500 - 300) / 36.25 = 36.413793 cm²
  // (f_ywd,ef = 250 + 0.25 * 450 = 362.5 N/mm²); each row half of it.
  in.slab_kind = 2;
  Set_Square_Column(0.4);
  Set_Depth(0.45);
  in.slab.x = {-1.0, 1.0, 1.0, -1.0};
  in.slab.y = {-1.0, -1.0, 1.0, 1.0};
  const int c = Add_Load(1500.0);
  Dst_Case_Check gov = Governing(c, 0.45, 1.1);
  gov.soil_deduction = 300.0;
  const Dst_Punching_Result res = Needing(0.0);
  EXPECT_NEAR(Dst_Design_Reinforcement_Rows(nullptr, &in, &res, &gov, &loads, 0), 0.36, 1e-12);
  const Dst_Row_Design& rd = Dst_Get_Row_Design();
  ASSERT_EQ(rd.count, 2);
  EXPECT_NEAR(rd.rows[0].distance, 0.135, 1e-12);
  EXPECT_NEAR(rd.a_sw_12 * 1e4, 36.413793, 1e-6);
  EXPECT_NEAR(rd.rows[0].a_sw_erf * 1e4, 18.206897, 1e-6);
  EXPECT_NEAR(rd.rows[1].a_sw_erf * 1e4, 18.206897, 1e-6);

  EXPECT_EQ(Dst_Check_Outer_Perimeter(f, 0, &in, 0.36, &gov, &loads), 1);
  EXPECT_TRUE(Has("außerhalb der Fundamentfläche"));
}

TEST_F(RowsTest, OuterPerimeterChecks) {
  const int c = Add_Load(700.0);
  Dst_Case_Check gov = Governing(c, 0.5, 1.1);
  // Last row at 0.3125: v = 0.558002 > 0.467206 fails...
  EXPECT_EQ(Dst_Check_Outer_Perimeter(f, 0, &in, 0.3125, &gov, &loads), 0);
  EXPECT_TRUE(Has("Nachweis nicht erbracht!"));
  EXPECT_TRUE(Has("Hinweis: Vergrößern Sie den Bewehrungsbereich oder verwenden Sie Bügel."));
  EXPECT_TRUE(Has("vRd,c,out = 0.100·1.89·(100·0.00600·25.00)^(1/3) = 0.467 N/mm²"));
  // ... unless an overrun of 20 % is accepted: 0.558002 / 0.467206 - 0.2 = 0.994 < 1.
  in.scaled_value = 0.2;
  EXPECT_EQ(Dst_Check_Outer_Perimeter(nullptr, 0, &in, 0.3125, &gov, &loads), 1);
  in.scaled_value = 0.0;

  // Ground slab with 50 kN/m² soil pressure: last row 0.3875, a_out = 0.7625,
  // A_out = 0.09 + 4 * 0.3 * 0.7625 + pi 0.7625² = 2.831542 m², dV = 141.577 kN,
  // v = 1.1 (600 - 141.577) / (5.990928 * 0.25) = 0.336686 N/mm².
  in.slab_kind = 1;
  loads.rows[c].v_ed = 600.0;
  loads.rows[c].soil_pressure = 50.0;
  std::fclose(f);
  f = std::tmpfile();
  EXPECT_EQ(Dst_Check_Outer_Perimeter(f, 0, &in, 0.3875, &gov, &loads), 1);
  EXPECT_TRUE(Has("vEd,out = 1.10·(0.6000-0.1416)/(5.99·0.25) = 0.337 N/mm²")) << Text();
}

TEST_F(RowsTest, OuterPerimeterBeyondTheHaunch) {
  // Inside a stepped haunch 0.8 m long and 0.10 m high the depth at the last
  // row (0.5 m) is d + h_H = 0.35; a_out = 0.5 + 1.5 * 0.35 = 1.025 > 0.8.
  in.haunch_kind = 1;
  in.haunch_shape = 0;
  in.haunch_value = 0.10;
  in.haunch_length = 0.8;
  Dst_Get_EC_Pass_State().haunch_mode = 1;
  const int c = Add_Load(700.0);
  Dst_Case_Check gov = Governing(c, 0.5, 1.1);
  EXPECT_EQ(Dst_Check_Outer_Perimeter(f, 0, &in, 0.5, &gov, &loads), 1);
  EXPECT_TRUE(
      Has("Ein äußerer Rundschnitt würde außerhalb der Verstärkung liegen → Nachweis entfällt."));
}

TEST_F(RowsTest, Asw12) {
  // Stirrups: 1.1 (600 - 100) / 31.25 = 17.6 cm².
  EXPECT_NEAR(Dst_Calc_Asw_Rows_1_2(f, &in, 0, 0.25, 600.0, 100.0, 1.1) * 1e4, 17.6, 1e-9);
  EXPECT_TRUE(Has("Erforderliche Bewehrung der ersten beiden Bewehrungsreihen"));
  EXPECT_TRUE(Has("fywd = 500.0/1.15 = 434.8 N/mm² > 312.5 N/mm²"));
  // Inclined at 45° with the full f_ywd of the German annex:
  // 1.1 * 500 / (1.3 * 43.478 * sin 45°) = 13.761386 cm².
  in.bar_angle = 45.0;
  EXPECT_NEAR(Dst_Calc_Asw_Rows_1_2(nullptr, &in, 0, 0.25, 600.0, 100.0, 1.1) * 1e4, 13.761386,
              1e-5);
  // A deduction above V_Ed needs nothing.
  EXPECT_EQ(Dst_Calc_Asw_Rows_1_2(nullptr, &in, 0, 0.25, 100.0, 200.0, 1.1), 0.0);
}

TEST_F(RowsTest, MinimumReinforcementOfARow) {
  // rho_w,min = 0.08 * sqrt(25) / 500 = 0.0008; s_r = 0.1875, s_t = 1.0:
  // German annex 0.0008 * 0.1875 / 1.5 = 1.0 cm²;
  // recommended at 45°: 0.0008 * 0.1875 / (cos 45° + 1.5 sin 45°) = 0.848528 cm².
  EXPECT_NEAR(Dst_Calc_Min_Shear_Reinforcement(25000.0, 500000.0, 0.1875, 1.0, 90.0) * 1e4, 1.0,
              1e-12);
  Dst_Set_NA_Recommended();
  EXPECT_NEAR(Dst_Calc_Min_Shear_Reinforcement(25000.0, 500000.0, 0.1875, 1.0, 90.0) * 1e4, 1.0,
              1e-12);
  EXPECT_NEAR(Dst_Calc_Min_Shear_Reinforcement(25000.0, 500000.0, 0.1875, 1.0, 45.0) * 1e4,
              0.848528, 1e-6);
}

}  // namespace
