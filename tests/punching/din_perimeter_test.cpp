// Perimeters of the DIN 1045-1 path: lengths by hand from the geometry of
// straight pieces and quarter arcs, the rule for long loaded areas
// (DIN 1045-1, 10.5.2 (5)), free edges, the shadows of openings (Bild 40)
// and a file's own slab outline.
#include "punching/din_perimeter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "din_fixture.h"
#include "punching/din_driver.h"

namespace {

class DinPerimeter : public DinTest {
 protected:
  double Build(double d, double a, int shorten = 1) {
    return Dst_Build_DIN_Perimeter(area, &g, shorten, d, a, &per);
  }
  void Add_Opening(int form, double x, double y, double dim_1, double dim_2) {
    const int i = g.opening_count++;
    g.opening_form[i] = form;
    g.opening_x[i] = x;
    g.opening_y[i] = y;
    g.opening_dim_1[i] = dim_1;
    g.opening_dim_2[i] = dim_2;
  }
  void Set_Slab(std::vector<double> x, std::vector<double> y) {
    g.slab.x = std::move(x);
    g.slab.y = std::move(y);
  }
  Dst_DIN_Perimeter per{};
};

TEST_F(DinPerimeter, InteriorRectangleAndCircle) {
  // Square 0.4 x 0.4, a = 0.3: u = 4 * 0.4 + 2 pi 0.3.
  Set_Load_Area(DST_DIN_RECTANGLE, 0.4, 0.4, 0.2);
  EXPECT_NEAR(Build(0.2, 0.3), 1.6 + 2.0 * kDinPi * 0.3, 1e-9);
  EXPECT_NEAR(per.u_0, per.u, 1e-12);
  EXPECT_EQ(per.edge_class, 0);
  EXPECT_EQ(per.n, 12);
  EXPECT_EQ(per.x_shortened + per.y_shortened, 0);
  EXPECT_DOUBLE_EQ(per.a, 0.3);

  // u_crit of a rectangle at 1.5 d: 2 (c1 + c2) + 3 pi d.
  Set_Load_Area(DST_DIN_RECTANGLE, 0.45, 0.3, 0.22);
  EXPECT_NEAR(Build(0.22, 1.5 * 0.22), 2.0 * 0.75 + 3.0 * kDinPi * 0.22, 1e-9);

  // Circle of 0.5 m at a = 0.3: 2 pi (0.25 + 0.3).
  Set_Load_Area(DST_DIN_CIRCLE, 0.5, 0.5, 0.2);
  EXPECT_NEAR(Build(0.2, 0.3), 2.0 * kDinPi * 0.55, 1e-9);
  EXPECT_EQ(per.n, 4);
}

TEST_F(DinPerimeter, LongLoadedAreaLosesTheMiddleOfItsLongSides) {
  // 0.3 x 0.9 (ratio 3), d = 0.2: b1 = 0.3, b2 = min(0.9, 0.6, 0.82) = 0.6;
  // each long side (along y) loses 0.3 m in its middle.
  Set_Load_Area(DST_DIN_RECTANGLE, 0.3, 0.9, 0.2);
  const double full = 2.0 * (0.3 + 0.9) + 2.0 * kDinPi * 0.3;
  EXPECT_NEAR(Build(0.2, 0.3), full - 2.0 * 0.3, 1e-9);
  EXPECT_NEAR(per.b_1, 0.3, 1e-12);
  EXPECT_NEAR(per.b_2, 0.6, 1e-12);
  EXPECT_EQ(per.y_shortened, 1);
  EXPECT_EQ(per.x_shortened, 0);
  // Without the rule the whole chain counts.
  EXPECT_NEAR(Build(0.2, 0.3, 0), full, 1e-9);
  EXPECT_EQ(per.y_shortened, 0);

  // A large square (2 (c_x + c_y) > 11 d): both sides shortened to b1 = 2.8 d.
  Set_Load_Area(DST_DIN_RECTANGLE, 1.0, 1.0, 0.15);
  const double b1 = 2.8 * 0.15, b2 = std::min({1.0, 2.0, 5.6 * 0.15 - b1});
  EXPECT_NEAR(Build(0.15, 0.225), 2.0 * (b1 + b2) + 2.0 * kDinPi * 0.225, 1e-9);
  EXPECT_EQ(per.x_shortened, 1);
  EXPECT_EQ(per.y_shortened, 1);
}

TEST_F(DinPerimeter, FreeEdgesCutWhereTheCutIsShorter) {
  // Edge column: edge in y at e_y = 0.2, a = 0.3: c_x + 2 (c_y + e_y) + pi a.
  Set_Load_Area(DST_DIN_RECTANGLE, 0.4, 0.4, 0.2, DST_DIN_NONE, 0.2);
  EXPECT_NEAR(Build(0.2, 0.3), 0.4 + 2.0 * 0.6 + kDinPi * 0.3, 1e-9);
  EXPECT_EQ(per.edge_class, 1);
  // Corner: c_x + c_y + e_x + e_y + pi a / 2.
  Set_Load_Area(DST_DIN_RECTANGLE, 0.4, 0.4, 0.2, 0.1, 0.15);
  EXPECT_NEAR(Build(0.2, 0.3), 0.8 + 0.25 + kDinPi * 0.15, 1e-9);
  EXPECT_EQ(per.edge_class, 3);
  // A circle at a corner: pi R / 2 + (c/2 + e_x) + (c/2 + e_y).
  Set_Load_Area(DST_DIN_CIRCLE, 0.4, 0.4, 0.2, 0.1, 0.1);
  EXPECT_NEAR(Build(0.2, 0.3), kDinPi * 0.5 / 2.0 + 0.3 + 0.3, 1e-9);
  EXPECT_EQ(per.edge_class, 3);

  // An edge at exactly 2a counts; above it does not.
  struct {
    double e_x;
    int edge_class;
  } cases[] = {{0.6, 2}, {0.6 + 1e-6, 0}};
  for (const auto& c : cases) {
    Set_Load_Area(DST_DIN_RECTANGLE, 0.4, 1.2, 0.2, c.e_x);
    Build(0.2, 0.3);
    EXPECT_EQ(per.edge_class, c.edge_class) << c.e_x;
  }
  // Cutting a slender area at an edge 2a away would lengthen the perimeter:
  // the uncut one stays, with edge class 0 (2 e_x = 1.2 > pi a + c_y).
  Set_Load_Area(DST_DIN_RECTANGLE, 0.4, 0.1, 0.2, 0.6);
  EXPECT_NEAR(Build(0.2, 0.3, 0), 2.0 * 0.5 + 2.0 * kDinPi * 0.3, 1e-9);
  EXPECT_EQ(per.edge_class, 0);
}

TEST_F(DinPerimeter, WallEndAndWallCorner) {
  // Wall end 0.25 x 0.25, free edge at its face: c_y + 2 c_x + pi a.
  Set_Load_Area(DST_DIN_WALL_END, 0.25, 0.25, 0.2, 0.0);
  EXPECT_NEAR(Build(0.2, 0.3), 0.25 + 0.5 + kDinPi * 0.3, 1e-9);
  EXPECT_EQ(per.edge_class, 2);
  // Wall corner 0.28 x 0.28: c_x + c_y + pi a / 2.
  Set_Load_Area(DST_DIN_WALL_CORNER, 0.28, 0.28, 0.2, 0.0, 0.0);
  EXPECT_NEAR(Build(0.2, 0.3), 0.56 + kDinPi * 0.15, 1e-9);
  EXPECT_EQ(per.edge_class, 3);
  // A long wall end 0.9 x 0.3 (b_2 = 0.6): of each long side only the
  // b_2 / 2 = 0.3 next to the end face counts; the part beside the wall
  // goes with the cut-out middle.
  Set_Load_Area(DST_DIN_WALL_END, 0.9, 0.3, 0.2, 0.0);
  EXPECT_NEAR(Build(0.2, 0.3), 2.0 * 0.3 + 0.3 + kDinPi * 0.3, 1e-9);
  EXPECT_EQ(per.x_shortened, 1);
  EXPECT_EQ(per.edge_class, 2);
}

TEST_F(DinPerimeter, CircleAtAnEdge) {
  // Circle 0.4, a = 0.3 (R = 0.5), edge 0.1 from the face: a half circle and
  // two straight legs of c/2 + e to the edge.
  struct {
    double e_x, e_y;
    int edge_class;
  } cases[] = {{DST_DIN_NONE, 0.1, 1}, {0.1, DST_DIN_NONE, 2}};
  for (const auto& c : cases) {
    Set_Load_Area(DST_DIN_CIRCLE, 0.4, 0.4, 0.2, c.e_x, c.e_y);
    EXPECT_NEAR(Build(0.2, 0.3), kDinPi * 0.5 + 2.0 * 0.3, 1e-9) << c.edge_class;
    EXPECT_EQ(per.edge_class, c.edge_class);
    // The area inside agrees: half disc and the strip 2R (c/2 + e).
    EXPECT_NEAR(Dst_Calc_Critical_Area(&g, area, 0.3), kDinPi * 0.25 / 2.0 + 1.0 * 0.3, 1e-12);
  }
}

TEST_F(DinPerimeter, ShadowsOfOpenings) {
  // A circular opening of 0.2 m at 0.6 m from the centre of a 0.4 m circular
  // column: the tangents from the centre make the shadow span 2 asin(0.1 / 0.6)
  // of the perimeter of radius 0.5.
  Set_Load_Area(DST_DIN_CIRCLE, 0.4, 0.4, 0.2);
  Add_Opening(2, 0.6, 0.0, 0.2, 0.0);
  const double full = 2.0 * kDinPi * 0.5;
  const double lost = 0.5 * 2.0 * std::asin(0.1 / 0.6);
  EXPECT_NEAR(Build(0.2, 0.3), full - lost, 1e-9);
  EXPECT_NEAR(per.u_0, full, 1e-9);
  EXPECT_NEAR(per.shadow_end[0] - (per.shadow_start[0] - 2.0 * kDinPi), 2.0 * std::asin(0.1 / 0.6),
              1e-12);  // the range passes through 0

  // The same opening at a clear distance just above 6 d casts no shadow.
  g.opening_x[0] = 0.2 + 0.1 + 6.0 * 0.2 + 0.00002;
  EXPECT_NEAR(Build(0.2, 0.3), full, 1e-9);
  EXPECT_EQ(per.shadow_start[0], 0.0);
  EXPECT_EQ(per.shadow_end[0], 0.0);

  // A rectangular opening 0.6 long (along x) and 0.2 wide beside a column
  // within its y band counts as sqrt(0.12) long (Bild 40).
  g.opening_count = 0;
  Set_Load_Area(DST_DIN_RECTANGLE, 0.4, 0.4, 0.2);
  Add_Opening(1, 1.0, 0.0, 0.6, 0.2);
  Build(0.2, 0.3);
  EXPECT_EQ(per.replaced[0], 1);
  const double near_face = 1.0 - std::sqrt(0.12) / 2.0;
  EXPECT_NEAR(per.shadow_start[0], 2.0 * kDinPi - std::atan(0.1 / near_face), 1e-12);
  EXPECT_NEAR(per.shadow_end[0], std::atan(0.1 / near_face), 1e-12);

  // Two openings beside a square column (0.4, d = 0.23, a = 0.345): the
  // straight sides at 0.545 lose 2 * 0.545 * tan of the half shadow angles,
  // atan(0.125 / (0.75 - sqrt(0.1) / 2)) and asin(0.1 / 0.65).
  g.opening_count = 0;
  Add_Opening(1, 0.75, 0.0, 0.4, 0.25);
  Add_Opening(2, 0.0, -0.65, 0.2, 0.0);
  const double lost_1 = 2.0 * 0.545 * 0.125 / (0.75 - std::sqrt(0.1) / 2.0);
  const double lost_2 = 2.0 * 0.545 * std::tan(std::asin(0.1 / 0.65));
  EXPECT_NEAR(Build(0.23, 0.345), 1.6 + 2.0 * kDinPi * 0.345 - lost_1 - lost_2, 1e-9);
  EXPECT_NEAR(per.u_0, 1.6 + 2.0 * kDinPi * 0.345, 1e-9);

  // A wall corner's openings stand about its square, measured from its
  // centre (the support's reference point, as the Eurocode and the sketch
  // take them), whatever the walls' b: a round opening 0.6 m out on the x
  // axis shades the directions within asin(0.1 / 0.6) of 0.
  g.opening_count = 0;
  Set_Load_Area(DST_DIN_WALL_CORNER, 0.28, 0.28, 0.2, 0.0, 0.0);
  g.b = 1.0;
  Add_Opening(2, 0.6, 0.0, 0.2, 0.0);
  Build(0.2, 0.3);
  EXPECT_NEAR(per.shadow_start[0], 2.0 * kDinPi - std::asin(0.1 / 0.6), 1e-12);
  EXPECT_NEAR(per.shadow_end[0], std::asin(0.1 / 0.6), 1e-12);
}

// The length in the shadows, exact: where the shadow's rays meet a straight
// side at distance s from the centre, s tan; where they meet an arc about
// the column's corner C, the arc between the meeting points, found from
// |t (cos phi, sin phi) - C| = r. The cases the independent check ran.
TEST_F(DinPerimeter, TheLengthInTheShadowsIsExact) {
  struct Opening {
    int form;
    double x, y, dim_1, dim_2;
  };
  // A ray in the direction phi meets the arc of radius r about (c, c) at
  // the angle (about the centre) it returns.
  auto Arc_Angle = [](double c, double r, double phi) {
    const double b = c * (std::cos(phi) + std::sin(phi));
    const double t = b + std::sqrt(b * b + r * r - 2.0 * c * c);
    return std::atan2(t * std::sin(phi) - c, t * std::cos(phi) - c);
  };
  // A round opening of diameter D at (x, y): its rays' directions.
  auto Lo = [](double x, double y, double D) {
    return std::atan2(y, x) - std::asin(D / 2.0 / std::hypot(x, y));
  };
  auto Hi = [](double x, double y, double D) {
    return std::atan2(y, x) + std::asin(D / 2.0 / std::hypot(x, y));
  };
  const double q = 0.05933784, slot = 0.03110702;  // the check's sizes
  const double rows_edge = 0.45 + 2.0 * (0.2 + 0.45);
  const struct {
    const char* name;
    int kind;
    double c, d, e_x, e_y, a;
    std::vector<Opening> openings;
    double u_0, lost;
  } cases[] = {
      // Interior 0.45, d = 0.23, 1.5 d: the side at 0.57 loses what the
      // square's near corners at 1.2 - q / 2 cast (u_crit 3.9388 m, not
      // 3.95 m).
      {"square opening", DST_DIN_RECTANGLE, 0.45, 0.23, DST_DIN_NONE, DST_DIN_NONE, 0.345,
       {{1, 1.2, 0.0, q, q}},
       1.8 + 2.0 * kDinPi * 0.345,
       q * 0.57 / (1.2 - q / 2.0)},
      // Three slots 2 cm deep, their near faces at 1.19: 3 * 0.0149 m.
      {"three slots", DST_DIN_RECTANGLE, 0.45, 0.23, DST_DIN_NONE, DST_DIN_NONE, 0.345,
       {{1, 1.2, 0.0, 0.02, slot}, {1, -1.2, 0.0, 0.02, slot}, {1, 0.0, 1.2, slot, 0.02}},
       1.8 + 2.0 * kDinPi * 0.345,
       3.0 * slot * 0.57 / 1.19},
      // An edge column at its edge, a round opening of 0.16 at (0.6, -0.1),
      // and the same mirrored about x = y: 0.1555 m either way.
      {"edge in y", DST_DIN_RECTANGLE, 0.45, 0.23, DST_DIN_NONE, 0.0, 0.345,
       {{2, 0.6, -0.1, 0.16, 0.0}},
       0.45 + 0.9 + kDinPi * 0.345,
       0.57 * (std::tan(Hi(0.6, -0.1, 0.16)) - std::tan(Lo(0.6, -0.1, 0.16)))},
      {"edge in x", DST_DIN_RECTANGLE, 0.45, 0.23, 0.0, DST_DIN_NONE, 0.345,
       {{2, -0.1, 0.6, 0.16, 0.0}},
       0.45 + 0.9 + kDinPi * 0.345,
       0.57 * (std::tan(Hi(0.6, -0.1, 0.16)) - std::tan(Lo(0.6, -0.1, 0.16)))},
      // The first row (0.5 d) of an edge column 0.2 m off its edge: the
      // side at 0.34 loses 2 * 0.34 * 0.15 / 0.65 of 2.1113 m (1.954 m,
      // not 1.96 m).
      {"first row", DST_DIN_RECTANGLE, 0.45, 0.23, DST_DIN_NONE, 0.2, 0.115,
       {{1, 0.8, 0.0, 0.3, 0.3}},
       rows_edge + kDinPi * 0.115,
       2.0 * 0.34 * 0.15 / 0.65},
      // A wall end 1.0 x 0.3 on a footing (d = 0.4, loaded length 0.3), its
      // opening 1.3 m from the wall's middle, 0.95 m from the loaded
      // piece's: at a = 0.4 the side at 0.55 loses 2 * 0.55 * 0.1 / 0.85.
      {"wall end", DST_DIN_WALL_END, 0.3, 0.4, 0.0, DST_DIN_NONE, 0.4,
       {{1, 1.3, 0.0, 0.2, 0.2}},
       0.3 + 0.6 + kDinPi * 0.4,
       2.0 * 0.55 * 0.1 / 0.85},
      // Square 0.4, a = 0.3: a shadow about 45 deg falls on the corner's arc
      // alone; one about 19 deg on the side from 0.5 tan(lo) to its end at
      // 0.2 and on the arc from its start to the ray hi.
      {"on an arc", DST_DIN_RECTANGLE, 0.4, 0.2, DST_DIN_NONE, DST_DIN_NONE, 0.3,
       {{2, 0.5, 0.5, 0.2, 0.0}},
       1.6 + 2.0 * kDinPi * 0.3,
       0.3 * (Arc_Angle(0.2, 0.3, Hi(0.5, 0.5, 0.2)) - Arc_Angle(0.2, 0.3, Lo(0.5, 0.5, 0.2)))},
      {"on a side and an arc", DST_DIN_RECTANGLE, 0.4, 0.2, DST_DIN_NONE, DST_DIN_NONE, 0.3,
       {{2, 1.0, 0.35, 0.2, 0.0}},
       1.6 + 2.0 * kDinPi * 0.3,
       0.2 - 0.5 * std::tan(Lo(1.0, 0.35, 0.2)) + 0.3 * Arc_Angle(0.2, 0.3, Hi(1.0, 0.35, 0.2))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Set_Load_Area(c.kind, c.c, c.c, c.d, c.e_x, c.e_y);
    g.b = 1.0;
    g.slab_kind = c.kind == DST_DIN_WALL_END ? DST_SLAB_FOOTING : DST_SLAB_FLAT;
    g.opening_count = 0;
    for (const Opening& o : c.openings) Add_Opening(o.form, o.x, o.y, o.dim_1, o.dim_2);
    EXPECT_NEAR(Build(c.d, c.a), c.u_0 - c.lost, 1e-9);
    EXPECT_NEAR(per.u_0, c.u_0, 1e-9);
  }

  // The slab's outline at y = -0.25 takes the side below a square 0.4 (a =
  // 0.3) and its arcs' lower parts: of the arc at (0.2, -0.2) asin(0.05 /
  // 0.3) is left, its points from -26.8 deg. A shadow from -40 to -10 deg
  // (a round opening at 1 m, -25 deg) covers what is left of that arc and
  // the side x = 0.5 from y = -0.2 to 0.5 tan(-10 deg).
  Set_Load_Area(DST_DIN_RECTANGLE, 0.4, 0.4, 0.2);
  g.slab_kind = DST_SLAB_FLAT;
  g.opening_count = 0;
  const double centre = -25.0 * kDinPi / 180.0, half = 15.0 * kDinPi / 180.0;
  Add_Opening(2, std::cos(centre), std::sin(centre), 2.0 * std::sin(half), 0.0);
  Set_Slab({-999, 999, 999, -999}, {-0.25, -0.25, 999, 999});
  const double left = 0.3 * std::asin(0.05 / 0.3);
  const double u_0 = 3.0 * 0.4 + kDinPi * 0.3 + 2.0 * left;
  EXPECT_NEAR(Build(0.2, 0.3), u_0 - left - (0.2 - 0.5 * std::tan(10.0 * kDinPi / 180.0)), 1e-9);
  EXPECT_NEAR(per.u_0, u_0, 1e-9);
}

TEST_F(DinPerimeter, PointInShadowAndOpeningDistance) {
  const double starts[2] = {1.0, 6.0}, ends[2] = {1.2, 0.2};
  EXPECT_EQ(Dst_Point_In_Shadow(std::cos(1.1), std::sin(1.1), 2, starts, ends), 1);
  EXPECT_EQ(Dst_Point_In_Shadow(std::cos(1.0), std::sin(1.0), 2, starts, ends), 0);  // bound
  EXPECT_EQ(Dst_Point_In_Shadow(1.0, 0.05, 2, starts, ends), 1);  // wraps through 0
  EXPECT_EQ(Dst_Point_In_Shadow(1.0, -0.05, 2, starts, ends), 1);
  EXPECT_EQ(Dst_Point_In_Shadow(-1.0, 0.05, 2, starts, ends), 0);
  const double empty[1] = {0.0};
  EXPECT_EQ(Dst_Point_In_Shadow(1.0, 0.0, 1, empty, empty), 0);

  // Rectangle to rectangle: nearest points; circle to rectangle and circles.
  Set_Load_Area(DST_DIN_RECTANGLE, 0.4, 0.4, 0.2);
  Add_Opening(1, 1.0, 1.0, 0.2, 0.2);
  Add_Opening(2, 0.0, 1.0, 0.4, 0.0);
  EXPECT_NEAR(Dst_Calc_Opening_Distance(area, &g, 0), std::hypot(0.7, 0.7), 1e-12);
  EXPECT_NEAR(Dst_Calc_Opening_Distance(area, &g, 1), 0.6, 1e-12);
  Set_Load_Area(DST_DIN_CIRCLE, 0.4, 0.4, 0.2);
  EXPECT_NEAR(Dst_Calc_Opening_Distance(area, &g, 0), std::hypot(0.9, 0.9) - 0.2, 1e-12);
  EXPECT_NEAR(Dst_Calc_Opening_Distance(area, &g, 1), 1.0 - 0.2 - 0.2, 1e-12);
}

}  // namespace

// A file's own slab outline: of the column 0.3 x 0.3 at a = 0.285 (d = 0.19)
// on an L-shaped slab whose re-entrant corner lies 5 cm off two faces, at
// (0.2, 0.2), the arc about the column's corner (0.15, 0.15) lies in the
// notch between asin(0.05 / 0.285) off either axis and counts neither in u
// nor in u_0. An opening in the notch (0.2 at (0.5, 0.5), shadow within
// asin(0.1 / 0.707) = 8.1 deg of 45 deg) falls on that arc only: it takes
// nothing more.
TEST_F(DinPerimeter, TheSlabOutlineLeavesOutWhatLiesBeyondIt) {
  Set_Load_Area(DST_DIN_RECTANGLE, 0.3, 0.3, 0.19);
  const double a = 0.285, full = 1.2 + 2.0 * kDinPi * a;
  const double notch = a * (kDinPi / 2.0 - 2.0 * std::asin(0.05 / a));
  Set_Slab({-999, 999, 999, 0.2, 0.2, -999}, {-999, -999, 0.2, 0.2, 999, 999});
  for (int openings : {0, 1}) {
    SCOPED_TRACE(openings);
    if (openings) Add_Opening(2, 0.5, 0.5, 0.2, 0.0);
    EXPECT_NEAR(Build(0.19, a), full - notch, 1e-9);
    EXPECT_NEAR(per.u_0, full - notch, 1e-9);
    EXPECT_NEAR(per.u_beyond, notch, 1e-9);
    EXPECT_EQ(per.leaves_slab, 0);
    EXPECT_EQ(per.edge_class, 0);
  }
}

// Which outlines close the perimeter round the column (0.3 x 0.3 or a
// circle of 0.3, a = 0.285: sides at 0.435, arcs' middles at 0.352 from the
// centre): one gap where the chain leaves the slab is an edge or a corner;
// nothing inside, or gaps on two sides, is no perimeter round the column.
TEST_F(DinPerimeter, ASlabThatDoesNotHoldThePerimeterRoundTheColumn) {
  const double a = 0.285, far = 999.0;
  // The outline's corner 0.1 off two faces leaves the sides and the arc
  // away from it, and of each arc beside it a acos(-0.1 / a) - a pi / 2.
  const double corner = 0.6 + kDinPi * a / 2.0 + 2.0 * a * (std::acos(-0.1 / a) - kDinPi / 2.0);
  const struct {
    const char* name;
    int kind;
    double e_x;     // the position's edge
    double box[4];  // the slab: x_lo, y_lo, x_hi, y_hi
    int leaves;
    double u;  // < 0: not checked
  } cases[] = {
      {"square 0.3", DST_DIN_RECTANGLE, DST_DIN_NONE, {-0.3, -0.3, 0.3, 0.3}, 1, 0.0},
      {"square 0.4", DST_DIN_RECTANGLE, DST_DIN_NONE, {-0.4, -0.4, 0.4, 0.4}, 1, -1.0},
      {"strip 0.8", DST_DIN_RECTANGLE, DST_DIN_NONE, {-far, -0.4, far, 0.4}, 1, -1.0},
      {"outline's corner", DST_DIN_RECTANGLE, DST_DIN_NONE, {-0.25, -0.25, far, far}, 0, corner},
      {"edge and opposite edge", DST_DIN_RECTANGLE, 0.1, {-far, -far, 0.3, far}, 1, -1.0},
      {"circle, edge and opposite edge", DST_DIN_CIRCLE, 0.1, {-far, -far, 0.3, far}, 1, -1.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Set_Load_Area(c.kind, 0.3, 0.3, 0.19, c.e_x);
    const double* b = c.box;
    Set_Slab({b[0], b[2], b[2], b[0]}, {b[1], b[1], b[3], b[3]});
    const double u = Build(0.19, a);
    EXPECT_EQ(per.leaves_slab, c.leaves);
    if (c.u >= 0.0) {
      EXPECT_NEAR(u, c.u, 1e-9);
    }
  }

  // The outline the sheets build for an edge column, its edge at the
  // position's: the perimeter as without an outline, to the bit.
  Set_Load_Area(DST_DIN_RECTANGLE, 0.3, 0.3, 0.19, 0.1);
  Set_Slab({}, {});
  const double u = Build(0.19, a);
  const Dst_DIN_Perimeter without = per;
  Set_Slab({-0.25, far, far, -0.25}, {-far, -far, far, far});
  EXPECT_EQ(Build(0.19, a), u);
  EXPECT_EQ(per.u_0, without.u_0);
  EXPECT_EQ(per.u_beyond, 0.0);
  EXPECT_EQ(per.leaves_slab, 0);
  EXPECT_EQ(per.edge_class, 2);
}
