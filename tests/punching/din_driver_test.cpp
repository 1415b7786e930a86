// The DIN 1045-1 calculation: loaded areas of columns, walls and haunches,
// beta, footings, the area inside the critical perimeter, the minimum
// moments of Tab. 14 and the failures the run reports.
#include "punching/din_driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "base/filenames.h"
#include "din_fixture.h"
#include "frame/startup.h"
#include "oli/message_lists.h"
#include "platform/message_box.h"
#include "platform/oli_reader.h"
#include "platform/test_temp_dir.h"
#include "base/rounding.h"
#include "punching/din_resistance.h"
#include "punching/din_wall_footing.h"

namespace {

class DinDriver : public DinTest {
 protected:
  void SetUp() override {
    DinTest::SetUp();
    Use_C30();
    g.b = g.h = 0.4;
    g.depth = 0.2;
    g.thickness = 0.25;
    g.span_x = 6.0;
    g.span_y = 5.0;
    p.as_x = p.as_y = 0.002;
    p.beta_mode = 0;
    forces.v_ed = 300.0;
  }
  int Calc() { return Dst_Calc_DIN1045_Punching(&g, &forces, &p, results, DST_DIN_MESSAGES); }
  void Footing(double overhang, double d) {
    g.slab_kind = 2;
    g.depth = d;
    g.thickness = d + 0.05;
    g.edge_x = g.edge_y = overhang;
    Dst_Build_Footing_Polygons(&g);
  }
  // The slab of the haunch checks: d = 19 cm, h = 24 cm, a_s = 20.11 cm²/m
  // each way, V_Ed = 640 kN.
  void Haunch_Slab() {
    g.depth = 0.19;
    g.thickness = 0.24;
    p.as_x = p.as_y = 0.002011;
    forces.v_ed = 640.0;
  }
  Dst_DIN_Result& r = results[0];
};

TEST_F(DinDriver, LoadedAreasOfWallsAndHaunches) {
  // Wall corner, d = 0.25: legs of 1.4 d = 0.35 m.
  g.column_kind = 3;
  g.depth = 0.25;
  ASSERT_EQ(Calc(), 0);
  EXPECT_NEAR(r.c_x, 0.35, 1e-12);
  EXPECT_NEAR(r.c_y, 0.35, 1e-12);
  EXPECT_EQ(r.kind, DST_DIN_WALL_CORNER);
  EXPECT_EQ(r.crit.edge_class, 3);

  // Rectangular haunch h_H = 0.2: l_H = 0.3 is short (1.5 h_H = 0.3), one
  // check on the enlarged area; l_H = 0.31 gives a second check through the
  // haunch with d + h_H.
  g.column_kind = 0;
  g.depth = 0.2;
  g.haunch_kind = 1;
  g.haunch_value = 0.2;
  g.haunch_length_x = g.haunch_length_y = 0.3;
  ASSERT_EQ(Calc(), 0);
  EXPECT_EQ(r.further, 0);
  EXPECT_NEAR(r.c_x, 1.0, 1e-12);
  EXPECT_NEAR(r.d_m, 0.2, 1e-12);
  g.haunch_length_x = g.haunch_length_y = 0.31;
  ASSERT_EQ(Calc(), 0);
  ASSERT_EQ(r.further, 1);
  EXPECT_NEAR(r.c_x, 1.02, 1e-12);
  EXPECT_NEAR(results[1].c_x, 0.4, 1e-12);
  EXPECT_NEAR(results[1].d_m, 0.4, 1e-12);
  EXPECT_NEAR(results[1].crit.a, 0.6, 1e-12);
  // The critical perimeter of the inner check (at 0.6 m) lies outside the
  // haunch (0.31 m).
  EXPECT_EQ(results[1].crit.haunch_inside, 1);

  // A sloped long haunch (l_H = 0.8, h_H = 0.25): the inner check takes
  // d_m + h_H = 0.45 for v_Rd,ct; the depth falls linearly to d_m at l_H, so
  // the rows lie at 0.5 * 0.45, then 0.75 d(r_crit) apart, with
  // d(r) = 0.2 + 0.25 (1 - r / 0.8).
  g.haunch_value = 0.25;
  g.haunch_length_x = g.haunch_length_y = 0.8;
  g.haunch_shape = 1;
  p.avoid_punching_reinforcement = 0;
  forces.v_ed = 1800.0;
  ASSERT_EQ(Calc(), DST_DIN_VRDMAX_NOT_REACHED);
  ASSERT_EQ(r.further, 1);
  const Dst_DIN_Result& inner = results[1];
  EXPECT_NEAR(inner.d_m, 0.45, 1e-12);
  EXPECT_NEAR(inner.crit.a, 0.675, 1e-12);
  auto depth = [](double a) { return 0.2 + 0.25 * (1.0 - a / 0.8); };
  EXPECT_NEAR(Dst_DIN_Depth_At(inner.area, 0.675), depth(0.675), 1e-12);
  EXPECT_NEAR(Dst_DIN_Depth_At(inner.area, 0.81), 0.2, 1e-12);
  ASSERT_EQ(inner.state, DST_DIN_PUNCHING_REINFORCEMENT);
  ASSERT_GE(inner.row_count, 2);
  EXPECT_NEAR(inner.rows[0].a, 0.225, 1e-12);
  EXPECT_NEAR(inner.rows[0].d, depth(0.225), 1e-12);
  EXPECT_NEAR(inner.rows[1].a, 0.225 + 0.75 * depth(0.675), 1e-12);
  // kappa_s from the depth at the row: 0.7 + 0.3 (0.38 - 0.4) / 0.4 = 0.685, raised to 0.7.
  EXPECT_NEAR(inner.rows[0].kappa, 0.7, 1e-12);
}

// v_Rd,ct of DIN 1045-1 (2008), 10.5.4, by hand: C30/37, gamma_c = 1.5,
// a_s = 20.11 cm²/m each way, no normal stress; kN/m at the depth d.
double Hand_VRdct(double d) {
  const double rho = std::min(0.002011 / d, 0.02);
  const double kappa = std::min(1.0 + std::sqrt(0.2 / d), 2.0);
  return 0.21 / 1.5 * kappa * std::cbrt(100.0 * rho * 30.0) * d * 1000.0;
}

// A long haunch (1.5 h_H < l_H) under DIN 1045-1: FALL A is checked round
// the column at 1.5 (d + h_H) with the depth at that section, the haunch's
// within it, the slab's beyond it; FALL B round the haunch at 1.5 d. Where
// FALL A's section lies beyond the haunch (l_H < 1.5 (d + h_H)) it is nearer
// the column than FALL B's at the same depth and governs. d = 19 cm,
// h_H = 8 cm (1.5 (d + h_H) = 40.5 cm), V_Ed = 640 kN, beta = 1.
TEST_F(DinDriver, FallAOfALongHaunchAtItsOwnSectionWithTheDepthThere) {
  Haunch_Slab();
  g.haunch_value = 0.08;
  const struct {
    int column, haunch, shape;
    double c, l_h;
    double d_a;  // depth at FALL A's section
  } cases[] = {
      // circular column 30 cm, sloped and stepped haunch l_H = 18 cm: in the slab
      {DST_COLUMN_CIRCLE, DST_HAUNCH_CIRCLE, DST_HAUNCH_SLOPED, 0.30, 0.18, 0.19},
      {DST_COLUMN_CIRCLE, DST_HAUNCH_CIRCLE, DST_HAUNCH_STEPPED, 0.30, 0.18, 0.19},
      // rectangular column 25 cm
      {DST_COLUMN_RECT, DST_HAUNCH_RECT, DST_HAUNCH_SLOPED, 0.25, 0.18, 0.19},
      {DST_COLUMN_RECT, DST_HAUNCH_RECT, DST_HAUNCH_STEPPED, 0.25, 0.18, 0.19},
      // just long (l_H = 12.1 cm > 1.5 h_H = 12 cm)
      {DST_COLUMN_CIRCLE, DST_HAUNCH_CIRCLE, DST_HAUNCH_STEPPED, 0.30, 0.121, 0.19},
      // the section at the haunch's end: the slab's depth
      {DST_COLUMN_RECT, DST_HAUNCH_RECT, DST_HAUNCH_STEPPED, 0.25, 0.405, 0.19},
      {DST_COLUMN_RECT, DST_HAUNCH_RECT, DST_HAUNCH_SLOPED, 0.25, 0.405, 0.19},
      // 1 cm longer: within it, d + h_H stepped, d + h_H (1 - a/l_H) sloped
      {DST_COLUMN_RECT, DST_HAUNCH_RECT, DST_HAUNCH_STEPPED, 0.25, 0.415, 0.27},
      {DST_COLUMN_CIRCLE, DST_HAUNCH_CIRCLE, DST_HAUNCH_SLOPED, 0.30, 0.415,
       0.19 + 0.08 * (1.0 - 0.405 / 0.415)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "column " << c.column << " shape " << c.shape << " l_H "
                                    << c.l_h);
    g.column_kind = c.column;
    g.b = g.h = c.c;
    g.haunch_kind = c.haunch;
    g.haunch_shape = c.shape;
    g.haunch_length_x = g.haunch_length_y = c.l_h;
    ASSERT_LE(Calc(), 0);  // a circle's FALL B is too wide
    ASSERT_EQ(r.further, 1);
    const Dst_DIN_Result& a = results[1];
    const bool circle = c.column == DST_COLUMN_CIRCLE;
    // FALL A round the column at 1.5 (d + h_H) = 0.405 m.
    const double u_a = circle ? kDinPi * (c.c + 2.0 * 0.405) : 4.0 * c.c + 2.0 * kDinPi * 0.405;
    EXPECT_NEAR(a.crit.a, 0.405, 1e-12);
    EXPECT_NEAR(a.crit.u, u_a, 1e-9);
    EXPECT_NEAR(a.crit.v_ed, 640.0 / u_a, 1e-6);
    EXPECT_NEAR(a.d_crit, c.d_a, 1e-12);
    EXPECT_NEAR(a.v_rd_ct, Hand_VRdct(c.d_a), 1e-6);
    // FALL B round the haunch at 1.5 d = 0.285 m; a side of the square is
    // at most 2.8 d = 0.532 m (DIN 1045-1, 10.5.2 (4)).
    const double c_b = c.c + 2.0 * c.l_h;
    const double u_b = circle ? kDinPi * (c_b + 2.0 * 0.285)
                              : 4.0 * std::min(c_b, 0.532) + 2.0 * kDinPi * 0.285;
    EXPECT_NEAR(r.crit.u, u_b, 1e-9);
    EXPECT_NEAR(r.crit.v_ed, 640.0 / u_b, 1e-6);
    EXPECT_NEAR(r.v_rd_ct, Hand_VRdct(0.19), 1e-6);
    if (c.d_a == 0.19) {
      // In the slab FALL A carries more per metre than FALL B.
      EXPECT_GT(a.crit.v_ed, r.crit.v_ed);
    }
  }
}

// The circular example by hand: FALL B holds (v_Ed / v_Rd,ct = 0.983),
// FALL A needs more (1.089); with the switch for more longitudinal
// reinforcement that is its verdict, without it punching reinforcement.
TEST_F(DinDriver, FallAGovernsTheCircularSlopedHaunchOfEighteenCentimetres) {
  Haunch_Slab();
  g.column_kind = DST_COLUMN_CIRCLE;
  g.b = g.h = 0.30;
  g.haunch_kind = DST_HAUNCH_CIRCLE;
  g.haunch_shape = DST_HAUNCH_SLOPED;
  g.haunch_value = 0.08;
  g.haunch_length_x = g.haunch_length_y = 0.18;
  p.avoid_punching_reinforcement = 0;
  ASSERT_EQ(Calc(), 0);
  ASSERT_EQ(r.further, 1);
  EXPECT_NEAR(r.crit.v_ed / r.v_rd_ct, 0.983, 5e-4);
  EXPECT_EQ(r.state, DST_DIN_NO_REINFORCEMENT);
  EXPECT_NEAR(results[1].crit.v_ed / results[1].v_rd_ct, 1.089, 5e-4);
  EXPECT_EQ(results[1].state, DST_DIN_PUNCHING_REINFORCEMENT);
  // Its section lies in the slab, and so do its rows' outer perimeters:
  // they are checked there, and the last holds.
  const Dst_DIN_Result& a = results[1];
  ASSERT_GE(a.row_count, 1);
  EXPECT_EQ(a.outer_check.skip, 0);
  EXPECT_GE(Round_To_Decimals(a.outer_check.v_rd_ct_a - a.outer_check.v_ed_a, 2), 0.0);
}

// A haunch the calculation does not take (height or length not above 1 cm,
// the test of both norms) leaves the column's check as without a haunch;
// 2 cm is a haunch.
TEST_F(DinDriver, AHaunchOfACentimetreOrLessIsNotTaken) {
  ASSERT_EQ(Calc(), 0);
  const double plain = r.crit.v_ed;
  const struct {
    double h, l;
    bool taken;
  } cases[] = {{0.0, 0.2, false},    {0.005, 0.2, false}, {0.01, 0.2, false},
               {0.0101, 0.2, false}, {0.08, 0.005, false}, {0.08, 0.0101, false},
               {0.02, 0.2, true}};
  for (const int kind : {DST_HAUNCH_RECT, DST_HAUNCH_CIRCLE}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << "kind " << kind << " h " << c.h << " l " << c.l);
      g.haunch_kind = kind;
      g.haunch_value = c.h;
      g.haunch_length_x = g.haunch_length_y = c.l;
      EXPECT_EQ(Dst_Haunch_Taken(g), c.taken);
      ASSERT_LE(Calc(), 0);
      if (c.taken) {
        EXPECT_LT(r.crit.v_ed, plain);
      } else {
        EXPECT_EQ(r.further, 0);
        EXPECT_NEAR(r.c_x, 0.4, 1e-12);
        EXPECT_NEAR(r.d_m, 0.2, 1e-12);
        EXPECT_DOUBLE_EQ(r.crit.v_ed, plain);
      }
    }
  }
}

TEST_F(DinDriver, BetaByPositionAndFromTheEccentricity) {
  p.beta_mode = DST_PARAM_BETA_CONSTANT;
  struct {
    int kind, position;
    double beta;
  } cases[] = {{DST_COLUMN_RECT, DST_POSITION_INTERIOR, 1.05},
               {DST_COLUMN_RECT, DST_POSITION_EDGE_Y, 1.4},
               {DST_COLUMN_RECT, DST_POSITION_EDGE_X, 1.4},
               {DST_COLUMN_RECT, DST_POSITION_CORNER, 1.5},
               {DST_COLUMN_WALL_END, DST_POSITION_EDGE_X, 1.35},
               {DST_COLUMN_WALL_CORNER, DST_POSITION_CORNER, 1.2}};
  for (const auto& c : cases) {
    g.column_kind = c.kind;
    g.position = c.position;
    g.edge_x = g.edge_y = 0.1;
    ASSERT_LE(Calc(), 0);
    EXPECT_DOUBLE_EQ(r.beta, c.beta) << c.kind << " " << c.position;
  }
  g.column_kind = DST_COLUMN_RECT;
  g.position = DST_POSITION_INTERIOR;
  p.beta_mode = DST_PARAM_BETA_SYMMETRIC;
  Calc();
  EXPECT_EQ(r.beta, 1.0);
  p.beta_mode = DST_PARAM_BETA_USER;
  p.beta_value = 1.3;
  Calc();
  EXPECT_EQ(r.beta, 1.3);
  // More exact: without moments 1.0; with M_x, 1 + e / (2 sqrt(c_x c_y / pi)).
  p.beta_mode = DST_PARAM_BETA_EXACT;
  Calc();
  EXPECT_EQ(r.beta, 1.0);
  forces.m_ed_x = 30.0;
  Calc();
  const double beta = 1.0 + 0.1 / (2.0 * std::sqrt(0.16 / kDinPi));
  EXPECT_NEAR(r.beta, beta, 1e-12);
  EXPECT_NEAR(r.v_ed_beta, 300.0 * beta, 1e-9);
}

// beta for unbraced systems (1 + e/l_c) at every support: the value of
// Bild 44 for a wall, at least that value at an edge or a corner, 1 + e/l_c
// alone inside; with no moment, a moment below and a moment above the value
// of Bild 44, and both moments.
TEST_F(DinDriver, BetaForUnbracedSystemsKeepsBild44AtEdgesCornersAndWalls) {
  p.beta_mode = DST_PARAM_BETA_EXACT;
  g.edge_x = g.edge_y = 0.1;
  // 0.4 x 0.4: l_c = 2 sqrt(0.16 / pi) = 0.45135 m; a circle of 0.4: l_c = 0.4.
  // V = 300: e = 0, 0.1, 0.3 and sqrt(30² + 40²) / 300 = 1/6; 1 + e/l_c is
  // 1, 1.2216, 1.6647, 1.3693 for the square and 1, 1.25, 1.75, 1.4167 for
  // the circle.
  struct Moment {
    double m_x, m_y;
  };
  const Moment moments[] = {{0.0, 0.0}, {30.0, 0.0}, {90.0, 0.0}, {30.0, 40.0}};
  struct {
    int kind, position;
    double floor;       // the value of Bild 44 beta keeps (0: none)
    double beta[4];     // by hand, per moment
  } supports[] = {
      {DST_COLUMN_RECT, DST_POSITION_INTERIOR, 0.0, {1.0, 1.2216, 1.6647, 1.3693}},
      {DST_COLUMN_RECT, DST_POSITION_EDGE_Y, 1.4, {1.4, 1.4, 1.6647, 1.4}},
      {DST_COLUMN_RECT, DST_POSITION_EDGE_X, 1.4, {1.4, 1.4, 1.6647, 1.4}},
      {DST_COLUMN_RECT, DST_POSITION_CORNER, 1.5, {1.5, 1.5, 1.6647, 1.5}},
      {DST_COLUMN_CIRCLE, DST_POSITION_INTERIOR, 0.0, {1.0, 1.25, 1.75, 1.4167}},
      {DST_COLUMN_CIRCLE, DST_POSITION_EDGE_Y, 1.4, {1.4, 1.4, 1.75, 1.4167}},
      {DST_COLUMN_CIRCLE, DST_POSITION_CORNER, 1.5, {1.5, 1.5, 1.75, 1.5}},
      // A wall takes its value whatever the moment (a wall end stands at
      // an edge in x, a wall corner at a corner).
      {DST_COLUMN_WALL_END, DST_POSITION_EDGE_X, 1.35, {1.35, 1.35, 1.35, 1.35}},
      {DST_COLUMN_WALL_CORNER, DST_POSITION_CORNER, 1.2, {1.2, 1.2, 1.2, 1.2}}};
  for (const auto& s : supports) {
    for (int i = 0; i < 4; ++i) {
      const Moment& m = moments[i];
      SCOPED_TRACE(::testing::Message() << "kind " << s.kind << ", position " << s.position
                                        << ", M " << m.m_x << "/" << m.m_y);
      g.column_kind = s.kind;
      g.position = s.position;
      forces.m_ed_x = m.m_x;
      forces.m_ed_y = m.m_y;
      ASSERT_LE(Calc(), 0);
      EXPECT_NEAR(r.beta, s.beta[i], 5e-5);
      EXPECT_EQ(r.beta_floor, s.floor);
      EXPECT_NEAR(r.v_ed_beta, 300.0 * s.beta[i], 300.0 * 5e-5);
    }
  }
  // The hand values of the edge column: 1.40 up to e = 0.4 l_c, then 1 + e/l_c.
  g.column_kind = 0;
  g.position = 1;
  forces.m_ed_x = 0.0;
  forces.m_ed_y = 0.0;
  Calc();
  EXPECT_DOUBLE_EQ(r.beta, 1.4);
  forces.m_ed_x = 90.0;
  Calc();
  EXPECT_NEAR(r.beta, 1.6647, 1e-4);

  // A footing has no slab edge beside its column: 1 + e/l_c alone.
  Footing(1.0, 0.3);
  g.position = 1;
  forces.m_ed_x = 0.0;
  ASSERT_EQ(Calc(), 0);
  EXPECT_DOUBLE_EQ(r.beta, 1.0);
  EXPECT_EQ(r.beta_floor, 0.0);
}

TEST_F(DinDriver, CriticalAreaByPosition) {
  const double a = 0.3;
  // Rectangle 0.4 x 0.4: full, edge in y at 0.1, corner at 0.1 / 0.2.
  Set_Load_Area(DST_DIN_RECTANGLE, 0.4, 0.4, 0.2);
  const double full = 0.16 + 4.0 * 0.4 * a + kDinPi * a * a;
  EXPECT_NEAR(Dst_Calc_Critical_Area(&g, area, a), full, 1e-12);
  Set_Load_Area(DST_DIN_RECTANGLE, 0.4, 0.4, 0.2, DST_DIN_NONE, 0.1);
  EXPECT_NEAR(Dst_Calc_Critical_Area(&g, area, a),
              (0.4 + 2 * a) * 0.5 + 0.4 * a + kDinPi * a * a / 2, 1e-12);
  Set_Load_Area(DST_DIN_RECTANGLE, 0.4, 0.4, 0.2, 0.1);
  EXPECT_EQ(Dst_Classify_Perimeter_Position(area, 0, 2.0 * a), 2);
  EXPECT_NEAR(Dst_Calc_Critical_Area(&g, area, a),
              (0.4 + 2 * a) * 0.5 + 0.4 * a + kDinPi * a * a / 2, 1e-12);
  // An edge farther than 2a does not count.
  Set_Load_Area(DST_DIN_RECTANGLE, 0.4, 0.4, 0.2, 0.7, 0.1);
  EXPECT_EQ(Dst_Classify_Perimeter_Position(area, 0, 2.0 * a), 1);
  EXPECT_EQ(Dst_Classify_Perimeter_Position(area, 2, 2.0 * a), 0);
  Set_Load_Area(DST_DIN_RECTANGLE, 0.4, 0.4, 0.2, 0.1, 0.2);
  EXPECT_EQ(Dst_Classify_Perimeter_Position(area, 0, 2.0 * a), 3);
  EXPECT_NEAR(Dst_Calc_Critical_Area(&g, area, a), (0.5 + a) * (0.6 + a) - a * a * (1 - kDinPi / 4),
              1e-12);
  // Circle 0.4 at an edge in y 0.1 away: half disc of R = 0.5 and the strip
  // between the centre and the edge.
  Set_Load_Area(DST_DIN_CIRCLE, 0.4, 0.4, 0.2, DST_DIN_NONE, 0.1);
  EXPECT_NEAR(Dst_Calc_Critical_Area(&g, area, a), kDinPi * 0.25 / 2 + 1.0 * 0.3, 1e-12);
  Set_Load_Area(DST_DIN_CIRCLE, 0.4, 0.4, 0.2, 0.1, 0.1);
  EXPECT_NEAR(Dst_Calc_Critical_Area(&g, area, a), 0.8 * 0.8 - 0.25 * (1 - kDinPi / 4), 1e-12);

  // An opening inside the perimeter is taken out; one outside is not.
  Set_Load_Area(DST_DIN_RECTANGLE, 0.4, 0.4, 0.2);
  g.opening_count = 2;
  g.opening_form[0] = 1;
  g.opening_x[0] = 0.35;
  g.opening_y[0] = 0.0;
  g.opening_dim_1[0] = 0.1;
  g.opening_dim_2[0] = 0.1;
  g.opening_form[1] = 2;
  g.opening_x[1] = 3.0;
  g.opening_y[1] = 0.0;
  g.opening_dim_1[1] = 0.3;
  EXPECT_NEAR(Dst_Calc_Critical_Area(&g, area, a), full - 0.01, 1e-9);

  // An opening counts only inside the area taken. Beyond the free edge in y
  // (y < -0.3), though within a of the column, it takes nothing.
  g.opening_count = 1;
  g.opening_x[0] = 0.0;
  g.opening_y[0] = -0.4;
  Set_Load_Area(DST_DIN_RECTANGLE, 0.4, 0.4, 0.2, DST_DIN_NONE, 0.1);
  EXPECT_NEAR(Dst_Calc_Critical_Area(&g, area, a),
              (0.4 + 2 * a) * 0.5 + 0.4 * a + kDinPi * a * a / 2, 1e-12);
  // A circle's is the disc of R = 0.2 + a: an opening 0.37 ... 0.47 on the
  // diagonal lies 0.523 from the centre, outside it (though within a of the
  // column's bounding square).
  g.opening_x[0] = g.opening_y[0] = 0.42;
  Set_Load_Area(DST_DIN_CIRCLE, 0.4, 0.4, 0.2);
  EXPECT_NEAR(Dst_Calc_Critical_Area(&g, area, a), kDinPi * 0.25, 1e-12);
}

// Beside a circular column A_crit is the disc of R = c/2 + a, and an
// opening's share is what of it lies in that disc (points of a 3 x 3 Gauss
// rule, quarters of a circle). Column 0.4, a = 0.3, R = 0.5; the openings
// 0.2 wide centred at (0.45, 0): a square's Gauss points at x = 0.3725 and
// 0.45 lie within R (at most 0.457 from the centre), at 0.5275 beyond:
// (5 + 8) / 18 of 0.04 m²; a circle's quarter points at x = 0.4 (0.403 from
// the centre) within, at x = 0.5 (0.502) beyond: half of pi 0.01 m².
TEST_F(DinDriver, OpeningShareBesideACircularColumn) {
  const double a = 0.3, disc = kDinPi * 0.25;
  const struct {
    int form;
    double share;
  } cases[] = {{1, 13.0 / 18.0 * 0.04}, {2, kDinPi * 0.01 / 2.0}};
  Set_Load_Area(DST_DIN_CIRCLE, 0.4, 0.4, 0.2);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.form);
    g.opening_count = 1;
    g.opening_form[0] = c.form;
    g.opening_x[0] = 0.45;
    g.opening_y[0] = 0.0;
    g.opening_dim_1[0] = g.opening_dim_2[0] = 0.2;
    EXPECT_NEAR(Dst_Calc_Critical_Area(&g, area, a), disc - c.share, 1e-5);
  }
}

// A file's own slab outline takes its part out of A_crit. Column 0.3 x 0.3,
// a = 0.285, on an L-shaped slab whose re-entrant corner lies at (0.2, 0.2):
// the notch holds the part of the disc of radius a about the column's
// corner (0.15, 0.15) beyond 0.05 in both directions, r²/2 (pi/2 - 2
// asin(0.05/r)) - 0.05 (sqrt(r² - 0.05²) - 0.05) = 0.037941 m². An opening
// in the notch is no share of it besides.
TEST_F(DinDriver, CriticalAreaInsideTheSlabOutline) {
  const double r = 0.285;
  const double full = 4.0 * 0.3 * r + 0.09 + kDinPi * r * r;
  const double notch = r * r / 2.0 * (kDinPi / 2.0 - 2.0 * std::asin(0.05 / r)) -
                       0.05 * (std::sqrt(r * r - 0.05 * 0.05) - 0.05);
  Set_Load_Area(DST_DIN_RECTANGLE, 0.3, 0.3, 0.19);
  g.slab.x = {-999, 999, 999, 0.2, 0.2, -999};
  g.slab.y = {-999, -999, 0.2, 0.2, 999, 999};
  EXPECT_NEAR(Dst_Calc_Critical_Area(&g, area, r), full - notch, 1e-9);
  g.opening_count = 1;
  g.opening_form[0] = 1;
  g.opening_x[0] = g.opening_y[0] = 0.35;
  g.opening_dim_1[0] = g.opening_dim_2[0] = 0.1;
  EXPECT_NEAR(Dst_Calc_Critical_Area(&g, area, r), full - notch, 1e-9);
  // Where the outline runs along the free edge of the position (as the
  // sheets build it) it takes nothing.
  g.opening_count = 0;
  Set_Load_Area(DST_DIN_RECTANGLE, 0.3, 0.3, 0.19, 0.1, 0.2);
  g.slab.x = {-0.25, 999, 999, -0.25};
  g.slab.y = {-0.35, -0.35, 999, 999};
  const double corner = Dst_Calc_Critical_Area(&g, area, r);
  g.slab.clear();
  EXPECT_EQ(Dst_Calc_Critical_Area(&g, area, r), corner);

  // A column 0.45 at an edge 0.40 off, a = 0.435: the whole area (1.57997
  // m²) is smaller than the one drawn out to the edge (1.61498 m²) and is
  // taken, but reaches 0.035 m past the edge: the band 0.035 x 0.45 and the
  // two quarters of the segment of the disc beyond a chord 0.40 from its
  // centre, r² acos(0.4/r) - 0.4 sqrt(r² - 0.4²), are no part of it.
  const double a = 0.435, e = 0.4;
  Set_Load_Area(DST_DIN_RECTANGLE, 0.45, 0.45, 0.29, e);
  g.slab.x = {-0.225 - e, 999, 999, -0.225 - e};
  g.slab.y = {-999, -999, 999, 999};
  const double whole = 4.0 * 0.45 * a + 0.45 * 0.45 + kDinPi * a * a;
  const double segment = a * a * std::acos(e / a) - e * std::sqrt(a * a - e * e);
  EXPECT_NEAR(Dst_Calc_Critical_Area(&g, area, a), whole - (a - e) * 0.45 - segment, 1e-9);
}

TEST_F(DinDriver, SingleFootings) {
  // Smaller overhang 1.5 d with the reduced distance off: outside the footing.
  p.reduced_distance = 0;
  Footing(0.3, 0.2);
  ASSERT_EQ(Calc(), 0);
  EXPECT_EQ(r.outside_footing, 1);
  EXPECT_NEAR(r.crit.a, 0.3, 1e-12);
  EXPECT_EQ(r.crit.haunch_inside, 1);  // both ways
  EXPECT_EQ(r.state, DST_DIN_NO_REINFORCEMENT);
  EXPECT_EQ(r.min.computed, 0);

  // A compact footing (overhang below 3 d) with a_red = min(d, a/2), chosen
  // so that A_crit,red / A_footing = 0.6: kappa = 1 - 1.25 (0.6 - 0.4) = 0.75.
  p.reduced_distance = 1;
  p.half_overhang = 1;
  // 0.8 o + 0.16 + pi o²/4 = 0.6 (0.4 + 2 o)², solved for the overhang o.
  const double qa = 2.4 - kDinPi / 4.0, qb = 0.96 - 0.8, qc = 0.096 - 0.16;
  const double overhang = (-qb + std::sqrt(qb * qb - 4 * qa * qc)) / (2 * qa);
  Footing(overhang, 0.12);
  ASSERT_EQ(Calc(), 0);
  ASSERT_EQ(r.reduced_footing, 1);
  EXPECT_NEAR(r.crit_red.a, overhang / 2.0, 1e-9);  // a_R is taken to the nanometre
  EXPECT_NEAR(r.kappa_footing, 0.75, 1e-9);
  // The mean soil pressure V / A_footing, deducted with kappa inside a_red.
  const double a_f = std::pow(0.4 + 2 * overhang, 2);
  EXPECT_NEAR(r.sigma_m, 300.0 / a_f, 1e-9);
  EXPECT_NEAR(r.v_ed_beta, 300.0 - 0.75 * 0.6 * a_f * 300.0 / a_f, 1e-9);
  EXPECT_GE(r.phi, 1.2);
}

TEST_F(DinDriver, CompactFootingAtTheReducedDistance) {
  // Column 0.4 x 0.4 on a footing 1.4 x 1.4 (overhang 0.5 < 3 d), d = 0.3,
  // a_red = min(d, 0.5 * 0.5) = 0.25. A_crit,red = 0.16 + 1.6 * 0.25 +
  // pi 0.25² = 0.75635, A_crit,red / A_F = 0.386 <= 0.4: kappa = 1.0.
  p.reduced_distance = 1;
  p.half_overhang = 1;
  p.as_x = p.as_y = 0.003;
  p.avoid_punching_reinforcement = 0;
  forces.v_ed = 2000.0;
  Footing(0.5, 0.3);
  ASSERT_EQ(Calc(), 0);
  ASSERT_EQ(r.reduced_footing, 1);
  EXPECT_NEAR(r.crit_red.a, 0.25, 1e-12);
  const double a_crit = 0.16 + 1.6 * 0.25 + kDinPi * 0.0625;
  EXPECT_NEAR(r.a_crit, a_crit, 1e-9);
  EXPECT_NEAR(r.footing_area_ratio, a_crit / 1.96, 1e-12);  // the report prints this one
  EXPECT_EQ(r.kappa_footing, 1.0);
  const double v_red = 2000.0 - a_crit * 2000.0 / 1.96;
  EXPECT_NEAR(r.v_ed_beta, v_red, 1e-9);

  // u_crit at 1.5 d and u_crit,red at a_red; v_Rd,ct raised by u_crit/u_crit,red.
  const double u_1 = 1.6 + 2.0 * kDinPi * 0.45, u_3 = 1.6 + 2.0 * kDinPi * 0.25;
  EXPECT_NEAR(r.crit.u, u_1, 1e-9);
  EXPECT_NEAR(r.crit_red.u, u_3, 1e-9);
  EXPECT_NEAR(r.crit_red.v_ed, v_red / u_3, 1e-9);
  EXPECT_NEAR(r.phi, u_1 / u_3, 1e-12);
  // rho_l = 0.003 / 0.3 over the widths 0.4 + 2 min(0.5, a_red).
  EXPECT_NEAR(r.w_1, 0.9, 1e-12);
  EXPECT_NEAR(r.w_2, 0.9, 1e-12);
  EXPECT_NEAR(r.rho_l, 0.01, 1e-12);
  const double v_rd_ct = 0.14 * (1.0 + std::sqrt(2.0 / 3.0)) * std::cbrt(30.0) * 0.3 * 1000.0;
  EXPECT_NEAR(r.v_rd_ct, v_rd_ct, 1e-6);
  EXPECT_NEAR(r.phi_v_rd_ct, u_1 / u_3 * v_rd_ct, 1e-6);
  EXPECT_NEAR(r.v_rd_max, 1.5 * u_1 / u_3 * v_rd_ct, 1e-6);

  // Rows from 0.3 d; the outer perimeter of the first (0.09 + 0.45) leaves
  // the footing, so a second row lies half way to the footing edge.
  ASSERT_EQ(r.state, DST_DIN_PUNCHING_REINFORCEMENT);
  ASSERT_EQ(r.row_count, 1);
  EXPECT_NEAR(r.rows[0].a, 0.09, 1e-12);
  EXPECT_EQ(r.footing_outer, 1);
  EXPECT_EQ(r.outer_check.skip, 1);  // a perimeter beyond the footing is no check
  const double u_r = 1.6 + 2.0 * kDinPi * 0.09;
  EXPECT_NEAR(r.rows[0].a_sw, (v_red / u_r - u_1 / u_3 * v_rd_ct) * u_r / (0.7 * 500000.0 / 1.15),
              1e-9);
  EXPECT_NEAR(r.rows[1].a, 0.09 + (0.5 - 0.09) / 2.0, 1e-12);
}

// A wall on a footing stands at the distances of its loaded area from the
// footing's sides in front of it (a_R): a wall end's loaded length ends
// with its piece, so a_R is the smaller overhang; a wall corner's square
// 1.4 d stands about the centre of b x h (1.00 x 0.30 m, d = 0.52 m:
// 0.728 m), 0.5 + 1.05 - 0.364 = 1.186 m from the footing's side in x and
// 0.15 + o_y - 0.364 m from that in y. Its perimeter at the reduced
// distance d leaves the footing where a_R <= d.
TEST_F(DinDriver, WallOnAFootingStandsAtItsLoadedAreasDistances) {
  const struct {
    int kind;
    double b, h, o_x, o_y, d;
    double a_min, a_max;
    int outside;
  } cases[] = {
      {DST_COLUMN_WALL_CORNER, 1.00, 0.30, 1.05, 1.05, 0.52, 0.836, 1.186, 0},
      {DST_COLUMN_WALL_CORNER, 1.00, 0.30, 1.05, 0.70, 0.52, 0.486, 1.186, 1},
      // t = 0.25, d = 0.45: the overhang 0.15 taken as it is (below d: outside).
      {DST_COLUMN_WALL_END, 1.20, 0.25, 0.15, 1.00, 0.45, 0.15, 1.00, 1},
      {DST_COLUMN_WALL_END, 1.00, 0.30, 1.05, 0.80, 0.52, 0.80, 1.05, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << ", o_y " << c.o_y);
    g.column_kind = c.kind;
    g.b = c.b;
    g.h = c.h;
    Footing(0.0, c.d);
    g.edge_x = c.o_x;
    g.edge_y = c.o_y;
    Dst_Build_Footing_Polygons(&g);
    forces.v_ed = 450.0;
    ASSERT_EQ(Calc(), 0);
    double a_min, a_max;
    Dst_DIN_Footing_Distances(&g, &a_min, &a_max);
    EXPECT_NEAR(a_min, c.a_min, 1e-9);
    EXPECT_NEAR(a_max, c.a_max, 1e-9);
    EXPECT_EQ(r.outside_footing, c.outside);
  }
}

// DIN 1045-1, 13.3.1: a slab with punching reinforcement is at least 20 cm
// thick (compared at whole millimetres); one that needs none may be
// thinner. d = 0.16, C30/37, rho_l = 1.25 %: v_Rd,ct = 0.14 * 2 *
// 37.5^(1/3) * 0.16 = 149.9 kN/m, u = 1.6 + 2 pi 0.24 = 3.108 m; V = 550 kN
// gives 177.0 kN/m (punching reinforcement), 400 kN 128.7 kN/m (none).
TEST_F(DinDriver, ThinSlabRuleOfPunchingReinforcement) {
  g.depth = 0.16;
  p.avoid_punching_reinforcement = 0;
  const struct {
    double h, v;
    int verdict;
  } cases[] = {{0.18, 550.0, DST_DIN_BELOW_MIN_THICKNESS},
               {0.1994, 550.0, DST_DIN_BELOW_MIN_THICKNESS},
               {0.1996, 550.0, 0},
               {0.20, 550.0, 0},
               {0.25, 550.0, 0},
               {0.18, 400.0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "h " << c.h << " V " << c.v);
    g.thickness = c.h;
    forces.v_ed = c.v;
    EXPECT_EQ(Calc(), c.verdict);
    EXPECT_EQ(r.state, c.v > 500.0 ? DST_DIN_PUNCHING_REINFORCEMENT : DST_DIN_NO_REINFORCEMENT);
    EXPECT_NEAR(r.v_rd_ct, 140.0 * 2.0 * std::cbrt(37.5) * 0.16, 0.01);
    EXPECT_EQ(r.thin_slab, c.verdict != 0);
    EXPECT_EQ(r.verified, c.verdict == 0);
  }
}

// DIN 1045-1, 10.5.2 (2): a circular loaded area up to 3.5 d_m = 70 cm. A
// column of 40 cm with a short haunch (h_H = 15 cm): l_H = 15 cm gives
// 70 cm, l_H = 15.1 cm 70.2 cm. With h_H = 5 cm the haunch is long: FALL B
// takes the whole haunch and is judged, FALL A the column and is not.
TEST_F(DinDriver, CircularLoadedAreaUpToThreeAndAHalfDepths) {
  g.column_kind = DST_COLUMN_CIRCLE;
  g.b = g.h = 0.4;
  g.haunch_kind = DST_HAUNCH_CIRCLE;
  g.haunch_shape = DST_HAUNCH_STEPPED;
  const struct {
    double h_h, l_h;
    int verdict;
  } cases[] = {{0.15, 0.15, 0},
               {0.15, 0.151, DST_DIN_LOADED_AREA_TOO_WIDE},
               {0.05, 0.15, 0},
               {0.05, 0.151, DST_DIN_LOADED_AREA_TOO_WIDE}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "h_H " << c.h_h << " l_H " << c.l_h);
    g.haunch_value = c.h_h;
    g.haunch_length_x = g.haunch_length_y = c.l_h;
    EXPECT_EQ(Calc(), c.verdict);
    EXPECT_NEAR(r.c_x, 0.4 + 2.0 * c.l_h, 1e-12);
    EXPECT_EQ(r.too_wide, c.verdict != 0);
    EXPECT_EQ(r.verified, c.verdict == 0);
    const bool long_haunch = c.h_h < 0.1;
    EXPECT_EQ(r.further, long_haunch ? 1 : 0);
    if (long_haunch) {
      EXPECT_EQ(results[1].too_wide, 0);
      EXPECT_EQ(results[1].verified, 1);
    }
  }
}

// The verdict of a run is that of the first check the report shows that
// does not hold (FALL A before FALL B), and of a check the first reason
// its report meets.
TEST_F(DinDriver, VerdictFollowsTheOrderOfTheReport) {
  Dst_DIN_Result& inner = results[1];
  r.further = 1;
  r.verified = inner.verified = 0;
  r.too_wide = 1;
  inner.state = DST_DIN_VRDMAX_EXCEEDED;
  EXPECT_EQ(Dst_DIN_Verdict(results), DST_DIN_VRDMAX_NOT_REACHED);
  inner.verified = 1;
  EXPECT_EQ(Dst_DIN_Verdict(results), DST_DIN_LOADED_AREA_TOO_WIDE);
  r.too_wide = 0;
  r.state = DST_DIN_PUNCHING_REINFORCEMENT;
  r.thin_slab = r.outer_fails = 1;
  EXPECT_EQ(Dst_DIN_Verdict(results), DST_DIN_OUTER_PERIMETER_FAILS);
  r.outer_fails = 0;
  EXPECT_EQ(Dst_DIN_Verdict(results), DST_DIN_BELOW_MIN_THICKNESS);
  r.verified = 1;
  EXPECT_EQ(Dst_DIN_Verdict(results), 0);
}

TEST_F(DinDriver, DeductionsAndNegativeLoad) {
  // Ground slab: half the soil pressure inside the critical perimeter.
  g.slab_kind = 1;
  forces.soil_pressure = 50.0;
  ASSERT_EQ(Calc(), 0);
  const double a_crit = 0.16 + 4 * 0.4 * 0.3 + kDinPi * 0.09;
  EXPECT_NEAR(r.a_crit, a_crit, 1e-12);
  EXPECT_NEAR(r.v_ed_beta, 300.0 - 0.5 * 50.0 * a_crit, 1e-9);
  // A soil pressure above the load: message and status 1.
  forces.soil_pressure = 5000.0;
  Oli_Clear_Message_List(DST_DIN_MESSAGES);
  EXPECT_EQ(Calc(), 1);
  EXPECT_STREQ(Oli_Get_Message(DST_DIN_MESSAGES, 0),
               "nach Abzug der mittl. Bodenpressung wird Bemessungslast kleiner Null");
  // A flat slab deducts nothing: the soil pressure left in the load case
  // from a ground slab is no load of it (ΔV = 0, V_Ed,cal = 1.0·300 kN).
  g.slab_kind = 0;
  Oli_Clear_Message_List(DST_DIN_MESSAGES);
  ASSERT_EQ(Calc(), 0);
  EXPECT_EQ(Oli_Count_Messages(DST_DIN_MESSAGES), 0);
  EXPECT_DOUBLE_EQ(r.v_ed_beta, 300.0);
  EXPECT_EQ(r.uplift, 0);
  // A column that lifts the slab: its |V_Ed| is no downward load, nothing is
  // verified or designed, and no minimum moments follow from it.
  p.beta_mode = 1;
  forces.v_ed = -900.0;
  ASSERT_EQ(Calc(), DST_DIN_UPLIFT);
  EXPECT_EQ(r.uplift, 1);
  EXPECT_EQ(r.v_ed_beta, 0.0);
  EXPECT_EQ(r.state, DST_DIN_NO_REINFORCEMENT);
  EXPECT_EQ(r.min.computed, 0);
  EXPECT_NEAR(r.crit.a, 0.3, 1e-12);
}

TEST_F(DinDriver, MinimumMomentsOfTable14) {
  // Interior: 0.125 V at the top over 0.3 l_y and 0.3 l_x.
  ASSERT_EQ(Calc(), 0);
  const Dst_DIN_Min_Moments& mm = r.min;
  ASSERT_EQ(mm.computed, 1);
  EXPECT_EQ(mm.m[DST_DIN_X_TOP], 37.5);
  EXPECT_EQ(mm.m[DST_DIN_Y_BOTTOM], 0.0);
  EXPECT_STREQ(mm.width_text[0], "    1.50");
  EXPECT_STREQ(mm.width_text[1], "    1.80");
  // Tension at the top: the upper layer only, m / (zeta d sigma_s) with zeta
  // = 0.967 of the design table for mu = 37.5 / (0.2² 17000) = 0.055 and the
  // steel at its limit strain on the rising branch, f_tk / gamma_s = 525 / 1.15.
  EXPECT_EQ(mm.area[2 * DST_DIN_X_TOP], 0.0);
  EXPECT_NEAR(mm.area[2 * DST_DIN_X_TOP + 1], 37.5 / (0.967 * 0.2 * 525000.0 / 1.15), 0.05e-4);
  // Edge columns: 0.25 V at the top across the edge over 0.15 l, 0.125 V
  // top and bottom along it per metre (slab edge parallel to x for position 1).
  struct {
    int position;
    double x_top, x_bottom, y_top, y_bottom;
    const char* text_x;
    const char* text_y;
  } edges[] = {{1, 75.0, 0.0, 37.5, 37.5, "    0.75", "(je m Plattenbreite)"},
               {2, 37.5, 37.5, 75.0, 0.0, "(je m Plattenbreite)", "    0.90"}};
  for (const auto& c : edges) {
    g.position = c.position;
    g.edge_x = g.edge_y = 0.5;
    ASSERT_EQ(Calc(), 0);
    EXPECT_DOUBLE_EQ(r.min.m[DST_DIN_X_TOP], c.x_top) << c.position;
    EXPECT_DOUBLE_EQ(r.min.m[DST_DIN_X_BOTTOM], c.x_bottom) << c.position;
    EXPECT_DOUBLE_EQ(r.min.m[DST_DIN_Y_TOP], c.y_top) << c.position;
    EXPECT_DOUBLE_EQ(r.min.m[DST_DIN_Y_BOTTOM], c.y_bottom) << c.position;
    EXPECT_STREQ(r.min.width_text[0], c.text_x);
    EXPECT_STREQ(r.min.width_text[1], c.text_y);
  }
  // Corner: 0.5 V at both sides, per metre.
  g.position = 3;
  g.edge_x = g.edge_y = 0.1;
  ASSERT_EQ(Calc(), 0);
  EXPECT_EQ(r.min.m[DST_DIN_Y_BOTTOM], 150.0);
  EXPECT_STREQ(r.min.width_text[0], "(je m Plattenbreite)");
  EXPECT_STREQ(r.min.width_text[1], "(je m Plattenbreite)");
  // 150 kNm/m at the bottom: mu = 0.15 / (0.2² 17) = 0.221, x / d = 0.31,
  // eps_s = 7.7 per mille on the rising branch: 19.60 cm²/m in the lower layer
  // (parabola-rectangle diagram integrated by hand).
  EXPECT_NEAR(r.min.area[2 * DST_DIN_Y_BOTTOM], 19.60e-4, 0.05e-4);
  EXPECT_EQ(r.min.area[2 * DST_DIN_Y_BOTTOM + 1], 0.0);
}

TEST_F(DinDriver, ColumnCount) {
  Plat_Set_Message_Echo(0);
  g.case_count = 2;
  EXPECT_EQ(Calc(), 100);
  ASSERT_FALSE(Plat_Message_Boxes().empty());
  EXPECT_EQ(Plat_Message_Boxes().back().lines[0], "Noch nicht implementiert!");
  g.case_count = 0;
  EXPECT_EQ(Calc(), 0);
  EXPECT_EQ(Dst_Get_Norm_Choice(), DST_NORM_DIN1045);
}

class DinRunFailures : public DinDriver {
 protected:
  void SetUp() override {
    DinDriver::SetUp();
    Set_Bauteilkennung((dir / "POS").c_str());
    Dst_Build_File_Names(1, 0);
    Dst_Set_Refresh_Mode(0);
  }
  Test_Temp_Dir dir;
};

TEST_F(DinRunFailures, ACalculationErrorClosesTheListWithItsMessage) {
  g.slab_kind = 1;
  forces.soil_pressure = 5000.0;
  EXPECT_EQ(Dst_Run_DIN1045_Verification(&g, &forces, &p, results), 1);
  Oli_View_Document doc;
  ASSERT_TRUE(Oli_View_Read(dir.Read("POS_01.OLI"), &doc));
  EXPECT_TRUE(doc.errors.empty());
  const std::string text = Oli_View_Render_Text(doc, nullptr);
  const std::size_t abort =
      text.find("Abbruch der Berechnung nach folgendem Fehler im Bemessungsprozeß:");
  ASSERT_NE(abort, std::string::npos) << text;
  EXPECT_NE(text.find("Bemessungslast kleiner Null", abort), std::string::npos) << text;
  EXPECT_EQ(text.find("Durchstanznachweis Bodenplatte"), std::string::npos);
}

TEST_F(DinRunFailures, AnOutputListThatCannotBeOpened) {
  Set_Bauteilkennung((dir.path() + "/missing/POS").c_str());
  Plat_Set_Message_Echo(0);
  EXPECT_EQ(Dst_Run_DIN1045_Verification(&g, &forces, &p, results), 1);
  ASSERT_FALSE(Plat_Message_Boxes().empty());
  EXPECT_EQ(Plat_Message_Boxes().back().lines[0], "Fehler beim öffnen des Ergebnisfiles!"_cp);
}

}  // namespace
