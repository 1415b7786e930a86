// Minimum longitudinal reinforcement after DIN EN 1992-1-1 with the German
// annex: the minimum moments m_Ed,min = η V_Ed of table NA.6.1.1 by column
// position, their design on a 1 m strip (checked against the
// parabola-rectangle block: α_R = 17/21, k_a = 99/238) and the
// reinforcement against progressive collapse, A_s = V_Ed,1.0 / f_yk with
// V_Ed,1.0 = V_Ed / 1.4.
#include "punching/min_reinforcement.h"

#include <cmath>

#include "design_fixture.h"
#include "oli/legend.h"
#include "punching/literature.h"

namespace {

class MinReinforcement : public DesignTest {
 protected:
  const Dst_Min_Moment_Set& S() { return Dst_Get_Min_Moment_Set(); }
  void Run(FILE* stream = nullptr) {
    Dst_Print_Min_Moment_Reinforcement(stream, 2, &input, nullptr, &loads);
  }
};

// A_s of a rectangle 1 m wide for M with the stress block at ε_cu = 3.5 ‰
// and a yielding steel without hardening: α_R ξ (1 - k_a ξ) = M/(b d² f_cd).
double Block_Area(double m, double d, double f_cd, double f_yd) {
  const double aR = 17.0 / 21.0, ka = 99.0 / 238.0;
  const double mu = m / (d * d * f_cd);
  const double xi = (aR - std::sqrt(aR * aR - 4.0 * aR * ka * mu)) / (2.0 * aR * ka);
  return aR * xi * d * f_cd / f_yd;
}

TEST_F(MinReinforcement, MomentCoefficientsByColumnPosition) {
  struct Case {
    int position;
    double eta[4];  // x top, y top, x bottom, y bottom
    double width_x, width_y;
  } cases[] = {
      {0, {0.125, 0.125, 0.0, 0.0}, 0.3 * 5.0, 0.3 * 4.0},
      {1, {0.25, 0.125, 0.0, 0.125}, 0.15 * 5.0, DST_PER_METRE},
      {2, {0.125, 0.25, 0.125, 0.0}, DST_PER_METRE, 0.15 * 4.0},
      {3, {0.5, 0.5, 0.5, 0.5}, DST_PER_METRE, DST_PER_METRE},
  };
  input.span_x = 4.0;
  input.span_y = 5.0;
  for (const Case& c : cases) {
    input.column_position = c.position;
    Dst_Min_Moment_Set s{};
    Dst_Calc_Min_Moments(&input, 400.0, &s);
    for (int i = 0; i < DST_MIN_DESIGNS; ++i) {
      EXPECT_EQ(s.eta[i], c.eta[i]) << c.position << " " << i;
      EXPECT_DOUBLE_EQ(s.m_ed_min[i], c.eta[i] * 400.0) << c.position << " " << i;
    }
    EXPECT_DOUBLE_EQ(s.width_x, c.width_x) << c.position;
    EXPECT_DOUBLE_EQ(s.width_y, c.width_y) << c.position;
  }
}

// The strip: h = 25 cm, d = 20 cm, C25/30 (f_cd = 14.17 N/mm²), B500 without
// hardening (f_yd = 434.8 N/mm²). m = 100 kNm/m: μ = 0.1765, ξ = 0.2424,
// ε_s = 10.9 ‰, A_s = 12.79 cm²/m, on the tension side only.
TEST_F(MinReinforcement, StripDesignAgainstTheStressBlock) {
  input.bending_steel.ftk = input.bending_steel.fyk;
  const double f_cd = 0.85 * 25000.0 / 1.5, f_yd = 500000.0 / 1.15;
  const double expected = Block_Area(100.0, 0.20, f_cd, f_yd);
  EXPECT_NEAR(expected, 12.79e-4, 0.01e-4);
  double upper = -9, lower = -9;
  EXPECT_LE(
      Dst_Calc_Min_Moment_Reinforcement(0, 0.25, 0.20, &input.concrete, 0.85, &input.bending_steel,
                                        1.5, 1.15, -100.0, &upper, &lower),
      0);
  EXPECT_NEAR(upper, expected, 1e-7);
  EXPECT_NEAR(lower, 0.0, 1e-9);
  EXPECT_LE(
      Dst_Calc_Min_Moment_Reinforcement(1, 0.25, 0.20, &input.concrete, 0.85, &input.bending_steel,
                                        1.5, 1.15, 100.0, &upper, &lower),
      0);
  EXPECT_NEAR(upper, 0.0, 1e-9);
  EXPECT_NEAR(lower, expected, 1e-7);
}

// An interior column under 800 kN: m = 0.125 · 800 = 100 kNm/m in x and y at
// the top; the bottom needs nothing.
TEST_F(MinReinforcement, InteriorColumnTable) {
  input.bending_steel.ftk = input.bending_steel.fyk;
  Add_Case(600.0);
  Add_Case(800.0);
  Add_Case(800.0);
  Run(f);
  const double expected = Block_Area(100.0, 0.20, 0.85 * 25000.0 / 1.5, 500000.0 / 1.15);
  EXPECT_EQ(S().governing, 1);  // the first of the two equal ones
  EXPECT_EQ(S().v_ed, 800.0);
  for (int i : {DST_MIN_X_TOP, DST_MIN_Y_TOP}) {
    EXPECT_DOUBLE_EQ(S().m_ed_min[i], 100.0);
    EXPECT_NEAR(S().area_upper[i], expected, 1e-7);
    EXPECT_NEAR(S().area_lower[i], 0.0, 1e-9);
  }
  for (int i : {DST_MIN_X_BOTTOM, DST_MIN_Y_BOTTOM}) {
    EXPECT_EQ(S().area_upper[i], 0.0);
    EXPECT_EQ(S().area_lower[i], 0.0);
  }
  EXPECT_TRUE(Holds("Mindestlängsbewehrung zur Sicherstellung der Querkrafttragfähigkeit"));
  EXPECT_TRUE(Holds("entsprechend [1] Tabelle NA.6.1.1"));
  // Table NA.6.1.1 is in the National Annex: [1] is the annex.
  EXPECT_EQ(Oli_Count_Literature(), 1);
  EXPECT_EQ(Oli_Add_Literature(Dst_Literature_EC2_NA()), 1);
  const std::string text = Text();
  EXPECT_NE(text.find("oben"), std::string::npos);
  EXPECT_EQ(text.find("unten"), std::string::npos);  // two rows only
  EXPECT_NE(text.find("12.79"), std::string::npos);
  EXPECT_NE(text.find("1.20"), std::string::npos);  // 0.3 l_y
  EXPECT_NE(text.find("Verteilungsbreite"), std::string::npos);
  ASSERT_EQ(Oli_Count_Legend(), 2);
  EXPECT_EQ(std::string(Oli_Get_Legend_Symbol(0)), Cp("┴"));
  EXPECT_EQ(std::string(Oli_Get_Legend_Explanation(0)), "Momentenbeiwert");
  EXPECT_EQ(std::string(Oli_Get_Legend_Explanation(1)), "Mindestbemessungsmoment");
}

// A corner column under 300 kN: η = 0.5 everywhere, m = 150 kNm/m, ξ = 0.390
// and A_s = 20.59 cm²/m on each tension side, four rows per metre of slab.
TEST_F(MinReinforcement, CornerColumnFourRows) {
  input.bending_steel.ftk = input.bending_steel.fyk;
  input.column_position = 3;
  Add_Case(300.0);
  Run(f);
  const double expected = Block_Area(150.0, 0.20, 0.85 * 25000.0 / 1.5, 500000.0 / 1.15);
  EXPECT_NEAR(expected, 20.59e-4, 0.01e-4);
  EXPECT_NEAR(S().area_upper[DST_MIN_X_TOP], expected, 1e-7);
  EXPECT_NEAR(S().area_upper[DST_MIN_Y_TOP], expected, 1e-7);
  EXPECT_NEAR(S().area_lower[DST_MIN_X_BOTTOM], expected, 1e-7);
  EXPECT_NEAR(S().area_lower[DST_MIN_Y_BOTTOM], expected, 1e-7);
  const std::string text = Text();
  EXPECT_NE(text.find("unten"), std::string::npos);
  EXPECT_NE(text.find("0.500"), std::string::npos);
  EXPECT_NE(text.find("150.00"), std::string::npos);
  EXPECT_NE(text.find("20.59"), std::string::npos);
  EXPECT_NE(text.find("(je m Plattenbreite)"), std::string::npos);
}

// Ground slab: V_Ed less the soil under the column (0.6 · 0.4 m); a case
// whose soil exceeds V_Ed counts 0. The first rows are the bottom side, the
// area headers trade places, and the chosen case's deduction is reported.
TEST_F(MinReinforcement, GroundSlabDeductsTheSoilUnderTheColumn) {
  input.slab_kind = 1;
  Add_Case(50.0, 0.0, 0.0, 500.0);   // 120 kN of soil: contributes 0
  Add_Case(100.0, 0.0, 0.0, 100.0);  // 100 - 24 = 76 kN
  Run(f);
  EXPECT_EQ(S().governing, 1);
  EXPECT_NEAR(S().v_ed, 76.0, 1e-5);
  EXPECT_NEAR(S().m_ed_min[DST_MIN_X_TOP], 0.125 * 76.0, 1e-5);
  EXPECT_TRUE(Holds("╬bAbzugswert aus Sohldruck unter Lasteinleitung für Lastkollektiv 2 "));
  EXPECT_FALSE(Holds("für Lastkollektiv 1 "));
  const std::string bytes = Bytes();
  EXPECT_LT(bytes.find(Cp("a╬\\su,min")), bytes.find(Cp("a╬\\so,min")));
  const std::string text = Text();
  EXPECT_NE(text.find("unten"), std::string::npos);
  EXPECT_EQ(text.find("oben"), std::string::npos);
}

TEST_F(MinReinforcement, FootingHasNoWidthColumn) {
  input.slab_kind = 2;
  input.column_position = 1;
  Add_Case(500.0);
  Run(f);
  const std::string text = Text();
  EXPECT_EQ(text.find("Verteilungsbreite"), std::string::npos);
  EXPECT_EQ(text.find("Plattenbreite"), std::string::npos);
  EXPECT_LT(text.find("unten"), text.find("oben"));
  // The bottom of x needs nothing (η = 0): no design, no area.
  EXPECT_EQ(S().m_ed_min[DST_MIN_X_BOTTOM], 0.0);
  EXPECT_EQ(S().area_lower[DST_MIN_X_BOTTOM], 0.0);
  EXPECT_EQ(S().status[DST_MIN_X_BOTTOM], 0);
}

TEST_F(MinReinforcement, SilentRunFillsTheSet) {
  Add_Case(800.0);
  Run(nullptr);
  EXPECT_DOUBLE_EQ(S().m_ed_min[DST_MIN_X_TOP], 100.0);
  EXPECT_GT(S().area_upper[DST_MIN_X_TOP], 0.0);
  EXPECT_EQ(Bytes(), "");
}

// 140 kN: V_Ed,1.0 = 100 kN, min A_s = 0.100 MN / 500 N/mm² = 2.00 cm².
TEST_F(MinReinforcement, ProgressiveCollapse) {
  EXPECT_NEAR(Dst_Print_Progressive_Collapse_Reinforcement(nullptr, 2, 0, 140.0, 500000.0), 2e-4,
              1e-12);
  EXPECT_EQ(Bytes(), "");
  const double area = Dst_Print_Progressive_Collapse_Reinforcement(f, 2, 0, 140.0, 500000.0);
  EXPECT_NEAR(area, 2e-4, 1e-12);
  EXPECT_TRUE(Holds("Mindestbewehrung zur Vermeidung eines fortschreitenden Versagens"));
  EXPECT_TRUE(Holds("entsprechend [1] Abschn. 9.4.1 (3),NCI"));
  EXPECT_TRUE(Holds("min A╬\\s╬r = V╬\\Ed,1.0╬r / f╬\\y,k╬r"));
  EXPECT_TRUE(Holds("V╬\\Ed,1.0╬r ¸ 140.00/1.4 = 100.00 kN"));
  EXPECT_TRUE(Holds("╬bmin A╬\\s╬r = 0.100╬/.╬r10╬/4╬r/500.00 ╬b= 2.00 cm"));
  EXPECT_TRUE(Holds("der im Bereich der Lasteinleitung durchzuführen ist:"));
}

TEST_F(MinReinforcement, ProgressiveCollapseTextByPosition) {
  Dst_Print_Progressive_Collapse_Reinforcement(f, 2, 3, 140.0, 500000.0);
  EXPECT_TRUE(Holds("der im Bereich der Lasteinleitung zu verankern ist:"));
  EXPECT_FALSE(Holds("durchzuführen"));
  Dst_Print_Progressive_Collapse_Reinforcement(f, 2, 1, 140.0, 500000.0);
  EXPECT_TRUE(Holds("der im Bereich der Lasteinleitung durchzuführen"));
  EXPECT_TRUE(Holds("bzw. zu verankern ist:"));
}

// Both reinforcement positions at mid-depth (d = h/2): the bending design
// fails and leaves -1 areas. The table shows no areas for those rows and the
// report names the failed designs.
TEST_F(MinReinforcement, FailedBendingDesignIsReported) {
  input.depth = 0.125;
  Add_Case(800.0);
  Run(f);
  EXPECT_GT(S().status[DST_MIN_X_TOP], 0);
  EXPECT_GT(S().status[DST_MIN_Y_TOP], 0);
  const std::string text = Text();
  EXPECT_EQ(text.find("-1.00"), std::string::npos);
  EXPECT_EQ(text.find("-10000"), std::string::npos);
  EXPECT_NE(text.find("---"), std::string::npos);
  EXPECT_TRUE(Holds("╬bBiegebemessung nicht möglich: Zugseite oben, Richtung x!"));
  EXPECT_TRUE(Holds("╬bBiegebemessung nicht möglich: Zugseite oben, Richtung y!"));
}

}  // namespace
