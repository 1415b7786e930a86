// Load-increase factor and design shear stress: Bild 6.21 of the German
// annex, the more exact method against EN 1992-1-1 eq. (6.39) with W1 of
// eq. (6.41), the lower limit, the reduced force of ground slabs.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>

#include "perimeter_fixture.h"
#include "punching/beta.h"
#include "punching/perimeter_placement.h"
#include "punching/perimeter_props.h"

namespace {

double W1_Rectangle(double c1, double c2, double d) {
  return c1 * c1 / 2 + c1 * c2 + 4 * c2 * d + 16 * d * d + 2 * kPi * d * c1;
}

// k of Table 6.1 by linear interpolation between its columns.
double K_Table(double ratio) {
  const double r[4] = {0.5, 1.0, 2.0, 3.0}, k[4] = {0.45, 0.60, 0.70, 0.80};
  if (ratio <= r[0]) return k[0];
  for (int i = 1; i < 4; ++i)
    if (ratio <= r[i]) return k[i - 1] + (ratio - r[i - 1]) / (r[i] - r[i - 1]) * (k[i] - k[i - 1]);
  return k[3];
}

class BetaTest : public PerimeterTest {
 protected:
  // beta and v_Ed,crit of the single case at 2d.
  double One(const Dst_Load_Case& c, double* beta, double* share = nullptr) {
    perimeter = Dst_Build_Perimeter(&input, DST_WITH_EDGES, 2 * input.depth, input.depth);
    return Dst_Calc_Beta_One_Case(nullptr, 1, &input, perimeter.get(), &c, nullptr,
                                  loads.slab_weight, loads.own_weight_switch, beta, share);
  }
  std::unique_ptr<Rs_Contour> perimeter;
};

TEST_F(BetaTest, Bild621OfTheGermanAnnex) {
  struct Row {
    int kind, position;
    double beta;
  };
  const Row rows[] = {{0, 0, 1.10}, {0, 1, 1.40}, {0, 2, 1.40}, {0, 3, 1.50},
                      {1, 0, 1.10}, {2, 0, 1.35}, {4, 0, 1.35}, {3, 0, 1.20}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.kind * 10 + r.position);
    EXPECT_DOUBLE_EQ(Dst_Beta_Bild_6_21(nullptr, r.kind, r.position), r.beta);
  }
  // The constant factor of the input's mode 0 for every case.
  Column(0.4, 0.4);
  input.beta_mode = 0;
  input.column_position = 3;
  double beta;
  const double v = One(Load_Case(500.0, 30.0, 0.0), &beta);
  EXPECT_DOUBLE_EQ(beta, 1.5);
  EXPECT_NEAR(v, 1.5 * 500.0 / ((1.6 + 0.8 * kPi) * 0.2), 1e-9);
}

TEST_F(BetaTest, ExactBetaOfAnInteriorColumnAgainstEquation639) {
  // c_x x c_y = 0.40 x 0.60, d = 0.20, V = 500 kN, M = 50 kNm about one
  // axis: beta = 1 + k M/V u1/W1, u1 = 2 (c_x + c_y) + 4 pi d.
  const double cx = 0.4, cy = 0.6, d = 0.2, V = 500.0, M = 50.0;
  Column(cx, cy, d);
  input.beta_mode = 1;
  const double u1 = 2 * (cx + cy) + 4 * kPi * d;
  double beta;
  // About y: eccentricity along x, c1 = c_x.
  double v = One(Load_Case(V, 0.0, M), &beta);
  const double beta_y = 1 + K_Table(cx / cy) * M / V * u1 / W1_Rectangle(cx, cy, d);
  EXPECT_NEAR(beta, beta_y, 1e-6);
  EXPECT_NEAR(v, beta_y * V / (u1 * d), 1e-3);
  // About x: c1 = c_y.
  One(Load_Case(V, M, 0.0), &beta);
  EXPECT_NEAR(beta, 1 + K_Table(cy / cx) * M / V * u1 / W1_Rectangle(cy, cx, d), 1e-6);
  // Both: the root of the squares.
  One(Load_Case(V, M, M), &beta);
  const double tx = K_Table(cy / cx) * M / V * u1 / W1_Rectangle(cy, cx, d);
  const double ty = K_Table(cx / cy) * M / V * u1 / W1_Rectangle(cx, cy, d);
  EXPECT_NEAR(beta, 1 + std::hypot(tx, ty), 1e-6);
}

TEST_F(BetaTest, CircularColumnAgainstEquation642) {
  // D = 0.50, d = 0.20, V = 600 kN, M = 60 kNm (e = 0.10): beta = 1 + 0.6 pi
  // e / (D + 4d). The input holds the circle as the 32-gon of its area, so
  // the perimeter is a little larger than the circle's: 0.5 % of the increase.
  const double D = 0.5, d = 0.2, V = 600.0, M = 60.0;
  input.depth = input.depth_1 = input.depth_2 = d;
  Dst_Set_Column_Shape(1, 0.0, 0.0, D, D, &input);
  input.beta_mode = 1;
  const double increase = 0.6 * kPi * (M / V) / (D + 4 * d);
  double beta;
  for (const Dst_Load_Case& c : {Load_Case(V, M, 0.0), Load_Case(V, 0.0, M)}) {
    One(c, &beta);
    EXPECT_NEAR(beta - 1.0, increase, 0.005 * increase);
  }
}

TEST_F(BetaTest, LowerLimitOfBeta) {
  Column(0.4, 0.4);
  input.beta_mode = 1;
  double beta;
  One(Load_Case(500.0, 0.0, 0.0), &beta);
  EXPECT_DOUBLE_EQ(beta, 1.1);
  One(Load_Case(500.0, 0.0, 2.0), &beta);  // 1 + small increase below the limit
  EXPECT_DOUBLE_EQ(beta, 1.1);
  Dst_Set_NA_Recommended();  // no lower limit
  One(Load_Case(500.0, 0.0, 0.0), &beta);
  EXPECT_DOUBLE_EQ(beta, 1.0);
}

TEST_F(BetaTest, GivenValueAndWallEnd) {
  Column(0.4, 0.4);
  input.beta_mode = 2;
  input.beta_value = 1.27;
  double beta;
  One(Load_Case(500.0, 0.0, 80.0), &beta);
  EXPECT_DOUBLE_EQ(beta, 1.27);
  // The more exact method does not apply at a wall end: Bild 6.21.
  input.beta_mode = 1;
  Dst_Set_Column_Shape(2, 0.0, 0.0, 0.25, 0.25, &input);
  One(Load_Case(500.0, 0.0, 80.0), &beta);
  EXPECT_DOUBLE_EQ(beta, 1.35);
}

TEST_F(BetaTest, EdgeColumnTakesTheMomentAboutThePerimeterCentroid) {
  // Edge 0.2 below a 0.4 x 0.4 column, no moment: the centroid of the cut
  // perimeter lies y_c = 0.69133 / 2.85664 above the column's centre (hand
  // sums of the two perpendiculars, the sides, the top and two quarter arcs).
  Column(0.4, 0.4);
  input.slab.x = {-5.0, 5.0, 5.0, -5.0};
  input.slab.y = {-0.4, -0.4, 5.0, 5.0};
  input.beta_mode = 1;
  Add_Case(500.0);
  perimeter = Dst_Build_Perimeter(&input, DST_WITH_EDGES, 0.4, 0.2);
  const double arcs = 2 * (0.2 * kPi / 2 * 0.4 + 0.16);
  const double yc = (-0.12 + 0.24 + arcs) / (0.4 + 0.8 + 0.4 + kPi * 0.4);
  double w_y, dy;
  Rs_Calc_W1(perimeter.get(), &w_y, nullptr, nullptr, &dy);
  EXPECT_NEAR(dy, yc, 1e-6);
  std::vector<double> beta;
  Dst_Calc_Beta_All_Cases(nullptr, 1, 0, &input, perimeter.get(), &loads, -1, &beta, nullptr);
  const double u = perimeter->effective_length;
  EXPECT_NEAR(beta[0], 1 + 0.6 * (dy * 500.0) / 500.0 * u / w_y, 1e-9);
}

// A perimeter cut at a notch (Rs_Contour::notch_cut) of known centroid:
// the square 2 x 2 m about the 0.4 x 0.4 m column with its side x = 1 left
// out (as along a notch's side). By hand: u = 6 m, x_c = (-1 2) / 6 =
// -1/3 m, y_c = 0; W1 about y = int |x - x_c| = 2 (2/3) + 2 ((2/3)²/2 +
// (4/3)²/2) = 4/3 + 20/9 = 32/9 m², about x = int |y| = 1 + 2 + 2 = 5 m²;
// k = 0.6 (c1 = c2). V = 100 kN: M_y = 100/3 kNm about the centroid, beta
// = 1 + 0.6 (1/3) 6 / (32/9) = 1.3375, above the interior column's 1.10.
// The load's own moments count with the offset: M_y = -20 + 100/3 gives
// 1 + 0.6 0.13333 1.6875 = 1.135; M_x = 30 kNm beside the offset gives
// 1 + sqrt((0.6 0.3 6/5)² + 0.3375²) = 1.400702. An edge column keeps its
// 1.40 above 1.3375; without the cut, and with the user's beta, nothing
// changes.
TEST_F(BetaTest, APerimeterCutAtANotchTakesTheBetaOfItsEccentricity) {
  Column(0.4, 0.4);
  Rs_Contour c;
  c.x = {-0.2, 0.2, 0.2, -0.2};
  c.y = {-0.2, -0.2, 0.2, 0.2};
  const auto line = [](double x1, double y1, double x2, double y2, int flag) {
    return Rs_Element{RS_LINE, flag, x1, y1, x2, y2, 0, 0, 0};
  };
  c.elements = {line(-1, -1, 1, -1, RS_EFFECTIVE), line(1, -1, 1, 1, RS_FREE_EDGE),
                line(1, 1, -1, 1, RS_EFFECTIVE), line(-1, 1, -1, -1, RS_EFFECTIVE)};
  c.distance = 0.8;
  c.depth = 0.2;
  Rs_Update_Results(&c);
  ASSERT_DOUBLE_EQ(c.effective_length, 6.0);
  double w_x, w_y, e_x, e_y;
  Rs_Calc_W1(&c, &w_x, &w_y, &e_x, &e_y);
  EXPECT_NEAR(e_x, -1.0 / 3.0, 1e-12);
  EXPECT_NEAR(e_y, 0.0, 1e-12);
  EXPECT_NEAR(w_y, 32.0 / 9.0, 1e-12);
  EXPECT_NEAR(w_x, 5.0, 1e-12);

  const struct {
    const char* what;
    int notch_cut, mode, position;
    double m_x, m_y, beta;
  } rows[] = {
      {"interior column", 1, DST_BETA_CONSTANT, DST_POSITION_INTERIOR, 0, 0, 1.3375},
      {"own moment about y", 1, DST_BETA_CONSTANT, DST_POSITION_INTERIOR, 0, -20, 1.135},
      {"own moment about x", 1, DST_BETA_CONSTANT, DST_POSITION_INTERIOR, 30, 0, 1.400702},
      {"edge column", 1, DST_BETA_CONSTANT, DST_POSITION_EDGE_X, 0, 0, 1.40},
      {"no notch", 0, DST_BETA_CONSTANT, DST_POSITION_INTERIOR, 0, 0, 1.10},
      {"user's beta", 1, DST_BETA_USER, DST_POSITION_INTERIOR, 0, 0, 1.2},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    c.notch_cut = r.notch_cut;
    input.beta_mode = r.mode;
    input.beta_value = 1.2;
    input.column_position = r.position;
    const Dst_Load_Case lc = Load_Case(100.0, r.m_x, r.m_y);
    double beta;
    const double v = Dst_Calc_Beta_One_Case(nullptr, 1, &input, &c, &lc, nullptr, loads.slab_weight,
                                            loads.own_weight_switch, &beta, nullptr);
    EXPECT_NEAR(beta, r.beta, 1e-6);
    EXPECT_NEAR(v, beta * 100.0 / (6.0 * 0.2), 1e-9);
  }
}

TEST_F(BetaTest, ReducedForceOfAGroundSlabDoesNotDivideByZero) {
  // The soil inside the perimeter carries more than V_Ed: V_Ed,red < 0 with
  // beta switch 2. No increase, v_Ed,crit = 0.
  Column(0.4, 0.4, 0.3);
  input.slab_kind = 1;
  input.beta_mode = 1;
  input.beta_switch_2 = 1;
  loads.own_weight_switch = 0;
  double beta;
  const double v = One(Load_Case(100.0, 0.0, 40.0, 1000.0), &beta);
  EXPECT_TRUE(std::isfinite(beta));
  EXPECT_DOUBLE_EQ(beta, 1.1);
  EXPECT_EQ(v, 0.0);
  // Without the switch beta takes V_Ed, the stress still ends at 0.
  input.beta_switch_2 = 0;
  EXPECT_EQ(One(Load_Case(100.0, 0.0, 40.0, 1000.0), &beta), 0.0);
  EXPECT_GT(beta, 1.1);
}

TEST_F(BetaTest, ReducedForceOfAGroundSlab) {
  // V_Ed,red = V_Ed - f A sigma; f = 0.5 from the pass state.
  Column(0.4, 0.4, 0.3);
  input.slab_kind = 1;
  input.beta_mode = 0;
  loads.own_weight_switch = 0;
  Dst_Get_EC_Pass_State().soil_factor = 0.5;
  double beta;
  const double v = One(Load_Case(800.0, 0.0, 0.0, 100.0), &beta);
  const double A = perimeter->area, u = perimeter->effective_length;
  EXPECT_NEAR(v, 1.1 * (800.0 - 0.5 * 100.0 * A) / (u * 0.3), 1e-9);
}

TEST_F(BetaTest, ShareOfTheShearRegions) {
  // Elongated support 0.3 x 2.0 at d = 0.2: du = 2.8, u = 4.3133. With the
  // share s = 0.5: r = u / (u + s du), v_Ed,Quer = s v_Ed,crit.
  Column(0.3, 2.0, 0.2);
  input.beta_mode = 0;
  input.shear_region_share = 0.5;
  Add_Case(1000.0);
  perimeter = Dst_Build_Perimeter(&input, DST_WITH_EDGES, 0.4, 0.2);
  const double u = perimeter->effective_length, du = perimeter->ineffective_length;
  ASSERT_NEAR(du, 2.8, 1e-12);
  std::vector<double> share;
  const std::vector<double> v =
      Dst_Calc_Beta_All_Cases(f, 1, 0, &input, perimeter.get(), &loads, -1, nullptr, &share);
  const double r = u / (u + 0.5 * du);
  EXPECT_NEAR(share[0], r, 1e-12);
  EXPECT_NEAR(v[0], 1.1 * 1000.0 * r / (u * 0.2), 1e-9);
  const std::string b = Bytes();
  EXPECT_NE(b.find(Cp("(unwirksamer Bereich entspr.[1], Bild NA.6.12.1 du╬\\Quer╬r = 2.80 m)")),
            std::string::npos);
  EXPECT_NE(b.find(Cp("Annahme über den Lastabtrag in den Querkraftbereichen: v╬\\Ed,quer╬r = "
                      "0.50╬/.╬rv╬\\Ed,crit╬r")),
            std::string::npos);
  EXPECT_NE(b.find(Cp("Innenstütze ê ╗ = 1.10")), std::string::npos);
  EXPECT_NE(b.find(Cp("v╬\\Ed,Quer╬r")), std::string::npos);
}

// Cases that share one perimeter take its values from the first of them:
// with shear regions and for every way to get beta, the values and the
// report are those of cases each with a copy of its own.
TEST_F(BetaTest, SharedPerimetersGiveTheSameValuesInEveryBetaMode) {
  Column(0.3, 2.0, 0.2);
  input.shear_region_share = 0.5;
  input.beta_value = 1.35;
  Add_Case(1000.0, 120.0, -40.0);
  Add_Case(800.0, -60.0, 90.0);
  Add_Case(1100.0, 0.0, 0.0);
  Add_Case(700.0, 30.0, 30.0);
  auto near = Dst_Build_Perimeter(&input, DST_WITH_EDGES, 0.4, 0.2);
  auto far = Dst_Build_Perimeter(&input, DST_WITH_EDGES, 0.3, 0.2);
  ASSERT_GT(near->ineffective_length, 0.01);
  const std::vector<Rs_Contour> copies = {*near, *far, *near, *far};
  const Rs_Contour* shared[4] = {near.get(), far.get(), near.get(), far.get()};
  const Rs_Contour* separate[4] = {&copies[0], &copies[1], &copies[2], &copies[3]};
  for (int mode : {0, 1, 2}) {
    input.beta_mode = mode;
    const auto run = [&](const Rs_Contour* const* p) {
      Reset_Oli_Writer();
      const std::size_t from = Bytes().size();
      std::vector<double> beta, share;
      const std::vector<double> v =
          Dst_Calc_Beta_All_Cases(f, 1, 1, &input, p, &loads, -1, &beta, &share);
      return std::make_tuple(Bytes().substr(from), v, beta, share);
    };
    const auto one = run(shared);
    EXPECT_EQ(one, run(separate)) << "beta mode " << mode;
    const std::vector<double>& share = std::get<3>(one);
    EXPECT_EQ(share[0], share[2]);
    EXPECT_NEAR(share[0], near->effective_length /
                              (near->effective_length + 0.5 * near->ineffective_length), 1e-15);
    if (mode != 1) {
      EXPECT_EQ(std::get<2>(one)[0], mode == 2 ? 1.35 : 1.1) << mode;
    }
  }
}

TEST_F(BetaTest, CasesWithoutPerimeterAreSkipped) {
  Column(0.4, 0.4);
  Add_Case(500.0);
  Add_Case(0.0);
  std::vector<Rs_Contour> p(2);
  p[0] = *Dst_Build_Perimeter(&input, DST_WITH_EDGES, 0.4, 0.2);
  std::vector<double> beta;
  const std::vector<double> v =
      Dst_Calc_Beta_All_Cases(nullptr, 1, 0, &input, p.data(), &loads, -1, &beta, nullptr);
  EXPECT_GT(v[0], 0.0);
  EXPECT_EQ(v[1], -2e100);
  EXPECT_EQ(beta[1], -2e100);
}

TEST(KFactor, Table61) {
  const double x[4] = {0, 0.4, 0.4, 0}, y[4] = {0, 0, 0.8, 0.8};
  EXPECT_NEAR(Dst_Calc_K_Factor(nullptr, 4, x, y, 1, 'x'), 0.70, 1e-12);  // c1/c2 = 2
  EXPECT_NEAR(Dst_Calc_K_Factor(nullptr, 4, x, y, 0, 'y'), 0.45, 1e-12);  // 0.5
  const double y2[4] = {0, 0, 0.3, 0.3};
  EXPECT_NEAR(Dst_Calc_K_Factor(nullptr, 4, x, y2, 0, 'y'), 0.60 + (4.0 / 3 - 1) * 0.1, 1e-12);
  const double y3[4] = {0, 0, 1.6, 1.6};
  EXPECT_NEAR(Dst_Calc_K_Factor(nullptr, 4, x, y3, 1, 'x'), 0.80, 1e-12);
  EXPECT_EQ(Dst_Calc_K_Factor(nullptr, 0, nullptr, nullptr, 1, 'x'), 0.6);
}

class BetaReportTest : public PerimeterTest {
 protected:
  void SetUp() override {
    PerimeterTest::SetUp();
    Column(0.4, 0.4, 0.5);
    Slab(-1.25, -1.25, 1.25, 1.25, 2);
    input.beta_mode = 1;
    loads.slab_weight = 15.0;
    loads.show_all_rows = 0;
    Add_Case(1200.0);
    Add_Case(1200.0, 300.0, 150.0);
    auto p = Dst_Build_Perimeter(&input, DST_WITH_EDGES, 0.5, 0.5);
    perimeters.assign(2, *p);
  }
  std::vector<Rs_Contour> perimeters;
};

TEST_F(BetaReportTest, FootingWithMomentsAboutBothAxes) {
  const std::vector<double> v =
      Dst_Calc_Beta_All_Cases(f, 1, 0, &input, perimeters.data(), &loads, -1, nullptr, nullptr);
  EXPECT_GT(v[1], v[0]);
  const std::string b = Bytes();
  for (const char* text :
       {"Einwirkung im kritischen Rundschnitt",
        "v╬\\Ed,crit╬r = ╗╬/.╬rV╬\\Ed,red╬r / (u╬\\1╬r╬/.╬rd)",
        "V╬\\Ed,red╬r = V╬\\Ed╬r - úV╬\\Ed╬r",
        "úV╬\\Ed╬r = A╬\\crit╬r╬/.╬r(╠╬\\Ed,gd,m╬r - g╬\\Ed,Platte╬r)",
        // A new input divides the moments by V_Ed,red (eq. (6.51)).
        "╗ = 1 + sqrt( (k╬\\x╬r╬/.╬rM╬\\Ed,x╬r / V╬\\Ed,red╬r ╬/.╬r u╬\\1╬r / W╬\\1,x╬r)",
        "╬bBeiwert zur Ermittlung der Schubspannungen aus Momentenbeanspruchung",
        "c╬\\1╬r = c╬\\2╬r = 0.40 ê k╬\\x╬r = k╬\\y╬r = 0.60",
        "a╬\\r,1╬r = 1.000╬/.╬rd = 50.0 cm ê u╬\\1╬r = ",
        "╬bFläche unter dem kritischen Rundschnitt",
        "- bei Momentenbelastung um die x-Achse  W╬\\1,x╬r = ",
        "╬bMaßgebende Schubspannung im kritischen Rundschnitt",
        "Resultierende aus Sohldruck"}) {
    EXPECT_NE(b.find(Cp(text)), std::string::npos) << text;
  }
  // One k line only: k_x = k_y.
  EXPECT_EQ(b.find(Cp("k╬\\y╬r = 0.60")), b.rfind(Cp("k╬\\y╬r = 0.60")));
  // With the switch off the moments are divided by V_Ed, which gives the
  // smaller factor of the second case.
  ASSERT_EQ(input.beta_switch_2, 1);
  input.beta_switch_2 = 0;
  const std::vector<double> plain =
      Dst_Calc_Beta_All_Cases(f, 1, 0, &input, perimeters.data(), &loads, -1, nullptr, nullptr);
  EXPECT_LT(plain[1], v[1]);
  EXPECT_NE(Bytes().find(Cp("M╬\\Ed,x╬r / V╬\\Ed╬r ╬/.╬r u╬\\1╬r / W╬\\1,x╬r")),
            std::string::npos);
}

TEST_F(BetaReportTest, SearchTableAndGoverningRow) {
  Dst_Get_EC_Pass_State().soil_factor = 0.5;
  Dst_Calc_Beta_All_Cases(f, 1, 1, &input, perimeters.data(), &loads, 1, nullptr, nullptr);
  const std::string b = Bytes();
  EXPECT_NE(b.find(Cp("╬bRechenwerte des kritischen Rundschnittes")), std::string::npos);
  EXPECT_EQ(b.find(Cp("╬bAbstand und Umfang")), std::string::npos);
  EXPECT_NE(b.find(Cp("V╬\\Ed,red╬r = V╬\\Ed╬r - 0.50╬/.╬rúV╬\\Ed╬r")), std::string::npos);
  EXPECT_NE(b.find(Cp("u╬\\crit╬r")), std::string::npos);
  EXPECT_NE(b.find("formel_wcrit.ocm"), std::string::npos);
}

// Cases that share one perimeter (as the driver hands them over) give the
// report and values of cases with a copy each.
TEST_F(BetaReportTest, SharedPerimetersGiveTheSameReport) {
  Add_Case(900.0, -200.0, 80.0);
  auto other = Dst_Build_Perimeter(&input, DST_WITH_EDGES, 0.3, 0.5);
  const Rs_Contour& a = perimeters[0];
  const std::vector<Rs_Contour> copies = {a, *other, a};
  const Rs_Contour* shared[3] = {&a, other.get(), &a};
  const Rs_Contour* separate[3] = {&copies[0], &copies[1], &copies[2]};
  const auto report = [&](const Rs_Contour* const* p) {
    Reset_Oli_Writer();
    const std::size_t from = Bytes().size();
    std::vector<double> beta;
    const std::vector<double> v =
        Dst_Calc_Beta_All_Cases(f, 1, 1, &input, p, &loads, -1, &beta, nullptr);
    return std::make_tuple(Bytes().substr(from), v, beta);
  };
  const auto one = report(shared);
  EXPECT_EQ(one, report(separate));
  EXPECT_NE(std::get<2>(one)[0], std::get<2>(one)[1]);
}

}  // namespace
