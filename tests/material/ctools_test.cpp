#include "material/ctools.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

TEST(Ctools, InterpolateSegment) {
  double y = 0.0;
  EXPECT_EQ(Ctools_Interpolate_Segment(0, 0, 2, 4, 1, &y), 1);
  EXPECT_DOUBLE_EQ(y, 2.0);
  EXPECT_EQ(Ctools_Interpolate_Segment(0, 0, 2, 4, 3, &y), 0);
  EXPECT_DOUBLE_EQ(y, 6.0);
  EXPECT_EQ(Ctools_Interpolate_Line(0, 0, 2, 4, 2, &y), 1);
  EXPECT_DOUBLE_EQ(y, 4.0);
  // The tolerance grows with the value: 1e-4·|y|.
  EXPECT_EQ(Ctools_Interpolate_Segment(0, 1000, 1, 1000, 1.05, &y), 1);
  EXPECT_EQ(Ctools_Interpolate_Segment(0, 1, 1, 1, 1.05, &y), 0);
  // A vertical segment: the mean at its abscissa, nothing elsewhere.
  EXPECT_EQ(Ctools_Interpolate_Segment(1, 2, 1, 4, 1, &y), 1);
  EXPECT_DOUBLE_EQ(y, 3.0);
  EXPECT_EQ(Ctools_Interpolate_Segment(1, 2, 1, 4, 2, &y), 0);
  EXPECT_DOUBLE_EQ(y, 0.0);
  // A point: y1 + (x - x1), outside.
  EXPECT_EQ(Ctools_Interpolate_Segment(1, 2, 1, 2, 3, &y), 0);
  EXPECT_DOUBLE_EQ(y, 4.0);
}

TEST(Ctools, InterpolateBetweenSegments) {
  // Curve A at p = 100: y = x on 0..10; curve B at p = 200: y = 2x on 0..10.
  double c1 = 0.0, c2 = 5.0;
  EXPECT_EQ(
      Ctools_Interpolate_Between_Segments(100, 0, 10, 0, 10, 200, 0, 10, 0, 20, 150, &c1, &c2, 1),
      1);
  EXPECT_DOUBLE_EQ(c1, 7.5);
  // Outside the parameter range: extrapolated, reported 0.
  c2 = 5.0;
  EXPECT_EQ(
      Ctools_Interpolate_Between_Segments(100, 0, 10, 0, 10, 200, 0, 10, 0, 20, 250, &c1, &c2, 1),
      0);
  EXPECT_DOUBLE_EQ(c1, 12.5);
  // Abscissa outside a segment: 0.
  c2 = 12.0;
  EXPECT_EQ(
      Ctools_Interpolate_Between_Segments(100, 0, 10, 0, 10, 200, 0, 20, 0, 40, 150, &c1, &c2, 1),
      0);
  // Inverse: the ordinate 8 lies at x 8 on A and 4 on B; halfway 6.
  c1 = 8.0;
  EXPECT_EQ(
      Ctools_Interpolate_Between_Segments(100, 0, 10, 0, 10, 200, 0, 10, 0, 20, 150, &c1, &c2, 0),
      1);
  EXPECT_DOUBLE_EQ(c2, 6.0);
  // Equal parameters: the mean.
  c2 = 5.0;
  EXPECT_EQ(
      Ctools_Interpolate_Between_Segments(100, 0, 10, 0, 10, 100, 0, 10, 0, 20, 100, &c1, &c2, 1),
      1);
  EXPECT_DOUBLE_EQ(c1, 7.5);
}

TEST(Ctools, SmallNumerics) {
  EXPECT_DOUBLE_EQ(Ctools_Sign(-2e-6), -1.0);
  EXPECT_DOUBLE_EQ(Ctools_Sign(5e-7), 0.0);
  EXPECT_DOUBLE_EQ(Ctools_Sign(3.0), 1.0);
  EXPECT_DOUBLE_EQ(Ctools_Round_To_Step(1.45, 1), 2.0);
  EXPECT_DOUBLE_EQ(Ctools_Round_To_Step(1.44, 1), 1.0);
  EXPECT_DOUBLE_EQ(Ctools_Round_To_Step(-1.45, 1), -2.0);
  EXPECT_DOUBLE_EQ(Ctools_Round_To_Step(1.45, 0), 2.0);
  EXPECT_DOUBLE_EQ(Ctools_Round_To_Step(7.3, 2.5), 7.5);
  EXPECT_DOUBLE_EQ(Ctools_Square(-3.0), 9.0);
  EXPECT_DOUBLE_EQ(Ctools_Cube(-2.0), -8.0);
  EXPECT_DOUBLE_EQ(Ctools_Distance(0, 0, 3, 4), 5.0);
  EXPECT_DOUBLE_EQ(Ctools_Distance(1, 1, 1, 1), 0.0);
  double a = 1.0, b = 2.0;
  EXPECT_EQ(Ctools_Swap(&a, &b), &a);
  EXPECT_DOUBLE_EQ(a, 2.0);
  EXPECT_DOUBLE_EQ(b, 1.0);
  double x1 = 0.0, x2 = 0.0;
  EXPECT_EQ(Ctools_Solve_Quadratic(-3, 2, &x1, &x2), 0);
  EXPECT_DOUBLE_EQ(x1, 2.0);
  EXPECT_DOUBLE_EQ(x2, 1.0);
  EXPECT_EQ(Ctools_Solve_Quadratic(0, 1, &x1, &x2), 1);
  EXPECT_DOUBLE_EQ(x1 + x2, 0.0);
}

TEST(Ctools, ScaleStep) {
  EXPECT_DOUBLE_EQ(Ctools_Get_Scale_Step(36, 0, 100, 0, 0), 2.5);  // 36 % raised to 40
  EXPECT_DOUBLE_EQ(Ctools_Get_Scale_Step(36, 0, 100, 0, 1), 100.0 / 36.0);
  EXPECT_DOUBLE_EQ(Ctools_Get_Scale_Step(7, 30, 100, 100, 0), 100.0 / 30.0);
  EXPECT_DOUBLE_EQ(Ctools_Get_Scale_Step(6.5, 0, 100, 0, 0), 10.0);  // 7 % raised to 10
  EXPECT_DOUBLE_EQ(Ctools_Get_Scale_Step(0, 0, 0, 0, 0), 100.0);
  EXPECT_DOUBLE_EQ(Ctools_Get_Scale_Step(220, 0, 100, 0, 0), 100.0 / 220.0);
}

TEST(Ctools, Simpson) {
  const double v[4] = {0, 1, 4, 9};
  EXPECT_DOUBLE_EQ(Ctools_Simpson(0, 2, 3, v), 8.0 / 3.0);
  EXPECT_DOUBLE_EQ(Ctools_Simpson(0, 2, 4, v), 8.0 / 3.0);  // the fourth value unused
  EXPECT_DOUBLE_EQ(Ctools_Simpson(0, 2, 1, v), 0.0);
  EXPECT_DOUBLE_EQ(Ctools_Simpson(0, 2, 2, v), 0.5);
  EXPECT_DOUBLE_EQ(Ctools_Simpson(1, 1, 3, v), 0.0);
  EXPECT_DOUBLE_EQ(Ctools_Simpson(0, 2, -1, v), 0.0);
  // x³ on 0..2 with five points is exact: 4.
  const double cube[5] = {0, 0.125, 1, 3.375, 8};
  EXPECT_DOUBLE_EQ(Ctools_Simpson(0, 2, 5, cube), 4.0);
}

TEST(Ctools, PointInPolygon) {
  const double x[4] = {0, 1, 1, 0}, y[4] = {0, 0, 1, 1};
  const double rx[4] = {0, 0, 1, 1}, ry[4] = {0, 1, 1, 0};  // the other orientation
  EXPECT_EQ(Ctools_Point_In_Polygon(4, x, y, 0.5, 0.5, 1e-6), 1);
  EXPECT_EQ(Ctools_Point_In_Polygon(4, rx, ry, 0.5, 0.5, 1e-6), 1);
  EXPECT_EQ(Ctools_Point_In_Polygon(4, x, y, 1.5, 0.5, 1e-6), 0);
  EXPECT_EQ(Ctools_Point_In_Polygon(4, x, y, 0.5, 1.5, 1e-6), 0);
  EXPECT_EQ(Ctools_Point_In_Polygon(4, x, y, 0.5, 0.0, 1e-6), 1);  // on the lower edge
  EXPECT_EQ(Ctools_Point_In_Polygon(4, x, y, 1.0, 0.3, 1e-6), 1);  // on the right edge
  EXPECT_EQ(Ctools_Point_In_Polygon(4, x, y, 1.0, 1.0, 1e-6), 1);  // a corner
  EXPECT_EQ(Ctools_Point_In_Polygon(0, x, y, 0.5, 0.5, 1e-6), 0);
  // A concave L: the notch is outside.
  const double lx[6] = {0, 2, 2, 1, 1, 0}, ly[6] = {0, 0, 1, 1, 2, 2};
  EXPECT_EQ(Ctools_Point_In_Polygon(6, lx, ly, 1.5, 1.5, 1e-6), 0);
  EXPECT_EQ(Ctools_Point_In_Polygon(6, lx, ly, 0.5, 1.5, 1e-6), 1);
  EXPECT_EQ(Ctools_Point_In_Polygon(6, lx, ly, 1.5, 0.5, 1e-6), 1);
}

TEST(Ctools, CollinearAndBetween) {
  EXPECT_EQ(Ctools_Is_Collinear(0, 0, 2, 2, 1, 1, 1e-6), 1);
  EXPECT_EQ(Ctools_Is_Collinear(0, 0, 2, 2, 1, 1.1, 1e-6), 0);
  EXPECT_EQ(Ctools_Is_Collinear(0, 0, 0, 2, 0, 5, 1e-6), 1);  // vertical
  EXPECT_EQ(Ctools_Is_Collinear(0, 0, 0, 0, 0, 5, 1e-6), 0);  // no direction
  EXPECT_EQ(Ctools_Is_Collinear(0, 0, 0, 2, 1, 5, 1e-6), 0);
  EXPECT_EQ(Ctools_Is_Collinear(0, 0, 2, 0, 7, 0, 1e-6), 1);  // horizontal
  EXPECT_EQ(Ctools_Is_Collinear(0, 0, 2, 0, 7, 1, 1e-6), 0);
  EXPECT_EQ(Ctools_Is_Between(0, 0, 2, 2, 1, 1, 1e-6), 1);
  EXPECT_EQ(Ctools_Is_Between(0, 0, 2, 2, 3, 3, 1e-6), 0);    // beyond the end
  EXPECT_EQ(Ctools_Is_Between(0, 0, 2, 2, -1, -1, 1e-6), 0);  // before the start
  EXPECT_EQ(Ctools_Is_Between(0, 0, 2, 2, 0, 0, 1e-6), 0);    // at an end
  EXPECT_EQ(Ctools_Is_Between(0, 0, 0, 2, 0, 1, 1e-6), 1);
}

TEST(Ctools, AreaAndCentroid) {
  const double x[4] = {0, 1, 1, 0}, y[4] = {0, 0, 1, 1};
  const double rx[4] = {0, 0, 1, 1}, ry[4] = {0, 1, 1, 0};
  double a, xs, ys;
  Ctools_Polygon_Area_Centroid(4, x, y, &a, &xs, &ys);
  EXPECT_DOUBLE_EQ(a, 1.0);
  EXPECT_DOUBLE_EQ(xs, 0.5);
  EXPECT_DOUBLE_EQ(ys, 0.5);
  Ctools_Polygon_Area_Centroid(4, rx, ry, &a, &xs, &ys);
  EXPECT_DOUBLE_EQ(a, 1.0);
  EXPECT_DOUBLE_EQ(xs, 0.5);
  EXPECT_DOUBLE_EQ(ys, 0.5);
  // A right triangle: area 6, centroid at a third of the legs.
  const double tx[3] = {0, 4, 0}, ty[3] = {0, 0, 3};
  Ctools_Polygon_Area_Centroid(3, tx, ty, &a, &xs, nullptr);
  EXPECT_DOUBLE_EQ(a, 6.0);
  EXPECT_NEAR(xs, 4.0 / 3.0, 1e-15);
  const double line_x[2] = {0, 1}, line_y[2] = {0, 1};
  Ctools_Polygon_Area_Centroid(2, line_x, line_y, &a, &xs, &ys);
  EXPECT_DOUBLE_EQ(a + xs + ys, 0.0);
}

TEST(Ctools, OffsetPolygon) {
  // A square moves each corner by d along the bisector, outward in either
  // orientation.
  const double d = 0.1;
  const double h = d / std::sqrt(2.0);
  for (int reversed = 0; reversed < 2; ++reversed) {
    std::vector<double> x = {0, 1, 1, 0}, y = {0, 0, 1, 1};
    if (reversed) {
      std::swap(x[1], x[3]);
      std::swap(y[1], y[3]);
    }
    ASSERT_EQ(Ctools_Offset_Polygon(4, x.data(), y.data(), d), 0);
    for (int i = 0; i < 4; ++i) {
      const double cx = x[i] < 0.5 ? -h : 1 + h;
      const double cy = y[i] < 0.5 ? -h : 1 + h;
      EXPECT_NEAR(x[i], cx, 1e-12) << reversed << " " << i;
      EXPECT_NEAR(y[i], cy, 1e-12) << reversed << " " << i;
    }
  }
  // A chord that is vertical: the vertex moves in x only.
  std::vector<double> tx = {0, 2, 0}, ty = {0, 1, 2};
  ASSERT_EQ(Ctools_Offset_Polygon(3, tx.data(), ty.data(), 0.5), 0);
  EXPECT_DOUBLE_EQ(tx[1], 2.5);
  EXPECT_DOUBLE_EQ(ty[1], 1.0);
  // A repeated vertex moves with its twin.
  std::vector<double> px = {0, 1, 1, 1, 0}, py = {0, 0, 0, 1, 1};
  ASSERT_EQ(Ctools_Offset_Polygon(5, px.data(), py.data(), d), 0);
  EXPECT_DOUBLE_EQ(px[1], px[2]);
  EXPECT_DOUBLE_EQ(py[1], py[2]);
  EXPECT_NEAR(px[1], 1 + h, 1e-12);
  // Degenerate polygons stay as they are.
  std::vector<double> lx = {0, 1, 2}, ly = {0, 1, 2};
  EXPECT_EQ(Ctools_Offset_Polygon(3, lx.data(), ly.data(), d), 1);
  EXPECT_DOUBLE_EQ(lx[1], 1.0);
  EXPECT_EQ(Ctools_Offset_Polygon(0, lx.data(), ly.data(), d), 1);
  // Many vertices: a 60-gon grows by d at every vertex.
  std::vector<double> cx(60), cy(60);
  for (int i = 0; i < 60; ++i) {
    cx[i] = std::cos(i * 2 * std::numbers::pi / 60);
    cy[i] = std::sin(i * 2 * std::numbers::pi / 60);
  }
  ASSERT_EQ(Ctools_Offset_Polygon(60, cx.data(), cy.data(), d), 0);
  for (int i = 0; i < 60; ++i) EXPECT_NEAR(std::hypot(cx[i], cy[i]), 1 + d, 1e-12);
}

TEST(Ctools, LineAndSegmentIntersections) {
  double x = 9, y = 9;
  EXPECT_EQ(Ctools_Intersect_Lines(0, 0, 1, 1, 0, 1, 1, 0, &x, &y), 0);
  EXPECT_DOUBLE_EQ(x, 0.5);
  EXPECT_DOUBLE_EQ(y, 0.5);
  EXPECT_EQ(Ctools_Intersect_Lines(0, 0, 1, 1, 0, 1, 1, 2, &x, &y), 1);
  EXPECT_DOUBLE_EQ(x + y, 0.0);
  EXPECT_EQ(Ctools_Intersect_Lines(0, 0, 1, 1, 5, 0, 4, 1, &x, &y), 0);  // beyond both
  EXPECT_DOUBLE_EQ(x, 2.5);
  EXPECT_EQ(Ctools_Intersect_Segments(0, 0, 1, 1, 5, 0, 4, 1, &x, &y), -1);
  EXPECT_DOUBLE_EQ(x + y, 0.0);
  EXPECT_EQ(Ctools_Intersect_Segments(0, 0, 2, 2, 0, 2, 2, 0, &x, &y), 0);
  EXPECT_DOUBLE_EQ(x, 1.0);
  EXPECT_DOUBLE_EQ(y, 1.0);
  EXPECT_EQ(Ctools_Intersect_Segments(0, 0, 0, 2, -1, 1, 1, 1, &x, &y), 0);  // a vertical one
  EXPECT_DOUBLE_EQ(x, 0.0);
  EXPECT_DOUBLE_EQ(y, 1.0);
  EXPECT_EQ(Ctools_Intersect_Segments(0, 0, 1, 0, 1, -1, 1, 1, &x, &y), 0);  // at an end
  EXPECT_DOUBLE_EQ(x, 1.0);
  EXPECT_EQ(Ctools_Intersect_Segments(0, 0, 1, 0, 0, 1, 1, 1, &x, &y), 1);
  EXPECT_EQ(Ctools_Intersect_Segments(0, 0, 0, 0, 0, 1, 1, 1, &x, &y), 1);  // a point
}

TEST(Ctools, PointSegmentDistance) {
  EXPECT_DOUBLE_EQ(Ctools_Point_Segment_Distance(0, 0, 4, 0, 2, 3), 3.0);
  EXPECT_DOUBLE_EQ(Ctools_Point_Segment_Distance(0, 0, 4, 0, 7, 4), 5.0);   // past the end
  EXPECT_DOUBLE_EQ(Ctools_Point_Segment_Distance(0, 0, 4, 0, -3, 4), 5.0);  // before it
  EXPECT_DOUBLE_EQ(Ctools_Point_Segment_Distance(0, 0, 0, 4, 1, 2), 1.0);
  EXPECT_DOUBLE_EQ(Ctools_Point_Segment_Distance(1, 1, 1, 1, 4, 5), 5.0);
}

TEST(Ctools, CircleIntersection) {
  double x = 0, y = 0;
  // Circles of radius 5 around (0, 0) and (8, 0) meet at (4, ±3).
  EXPECT_EQ(Ctools_Intersect_Circles(0, 0, 5, 8, 0, 5, 1, &x, &y), 0);
  EXPECT_DOUBLE_EQ(x, 4.0);
  EXPECT_DOUBLE_EQ(y, 3.0);
  EXPECT_EQ(Ctools_Intersect_Circles(0, 0, 5, 8, 0, 5, 0, &x, &y), 0);
  EXPECT_DOUBLE_EQ(y, -3.0);
  EXPECT_EQ(Ctools_Intersect_Circles(0, 0, 4, 8, 0, 4, 0, &x, &y), 0);  // touching
  EXPECT_DOUBLE_EQ(x, 4.0);
  EXPECT_DOUBLE_EQ(y, 0.0);
  EXPECT_EQ(Ctools_Intersect_Circles(0, 0, 1, 8, 0, 1, 0, &x, &y), 1);  // apart
  EXPECT_DOUBLE_EQ(x, 4.0);  // half the centre difference
  EXPECT_EQ(Ctools_Intersect_Circles(2, 2, 1, 2, 2, 3, 0, &x, &y), 1);  // concentric
  EXPECT_DOUBLE_EQ(x, 0.0);
  EXPECT_EQ(Ctools_Intersect_Circles(0, 0, 5, 8, 0, 5, 1, nullptr, nullptr), 0);
}

// Area of a polygon given as output of the intersection.
double Area(int n, const double* x, const double* y) {
  double a = 0.0;
  Ctools_Polygon_Area_Centroid(n, x, y, &a, nullptr, nullptr);
  return a;
}

TEST(Ctools, IntersectPolygons) {
  const double ax[4] = {0, 2, 2, 0}, ay[4] = {0, 0, 2, 2};
  double x[16], y[16];
  int n = -1;
  // Overlapping squares: the common square 1 x 1.
  const double bx[4] = {1, 3, 3, 1}, by[4] = {1, 1, 3, 3};
  Ctools_Intersect_Polygons(ax, ay, 4, bx, by, 4, x, y, &n, 16);
  EXPECT_EQ(n, 4);
  EXPECT_NEAR(Area(n, x, y), 1.0, 1e-12);
  for (int i = 0; i < n; ++i) {
    EXPECT_GE(x[i], 1.0 - 1e-12);
    EXPECT_LE(x[i], 2.0 + 1e-12);
  }
  // One inside the other: the inner one.
  const double ix[4] = {0.5, 1, 1, 0.5}, iy[4] = {0.5, 0.5, 1, 1};
  Ctools_Intersect_Polygons(ax, ay, 4, ix, iy, 4, x, y, &n, 16);
  EXPECT_EQ(n, 4);
  EXPECT_NEAR(Area(n, x, y), 0.25, 1e-12);
  Ctools_Intersect_Polygons(ix, iy, 4, ax, ay, 4, x, y, &n, 16);
  EXPECT_NEAR(Area(n, x, y), 0.25, 1e-12);
  // Apart: nothing.
  const double fx[4] = {5, 6, 6, 5}, fy[4] = {5, 5, 6, 6};
  Ctools_Intersect_Polygons(ax, ay, 4, fx, fy, 4, x, y, &n, 16);
  EXPECT_EQ(n, 0);
  // A strip reaching out of the square: two of its vertices inside.
  const double sx[4] = {1, 3, 3, 1}, sy[4] = {0.5, 0.5, 1.5, 1.5};
  Ctools_Intersect_Polygons(ax, ay, 4, sx, sy, 4, x, y, &n, 16);
  EXPECT_EQ(n, 4);
  EXPECT_NEAR(Area(n, x, y), 1.0, 1e-12);
  // A triangle reaching out on one side: 1 - 0.25 beyond x = 2.
  const double tx[3] = {1, 3, 1}, ty[3] = {0.5, 1, 1.5};
  Ctools_Intersect_Polygons(ax, ay, 4, tx, ty, 3, x, y, &n, 16);
  EXPECT_EQ(n, 4);
  EXPECT_NEAR(Area(n, x, y), 0.75, 1e-12);
  // Crossings without a vertex of either polygon inside the other: a strip
  // through the square (2 x 1) and a cross of two strips (1 x 1), in either
  // order and orientation.
  const double cx[4] = {-1, 3, 3, -1}, cy[4] = {0.5, 0.5, 1.5, 1.5};
  const double ux[4] = {0, 3, 3, 0}, uy[4] = {1, 1, 2, 2};
  const double vx[4] = {1, 1, 2, 2}, vy[4] = {0, 3, 3, 0};
  struct Crossing {
    const double *xa, *ya, *xb, *yb;
    double area;
  };
  const Crossing crossings[] = {
      {ax, ay, cx, cy, 2.0}, {cx, cy, ax, ay, 2.0}, {ux, uy, vx, vy, 1.0}, {vx, vy, ux, uy, 1.0}};
  for (const Crossing& c : crossings) {
    Ctools_Intersect_Polygons(c.xa, c.ya, 4, c.xb, c.yb, 4, x, y, &n, 16);
    EXPECT_EQ(n, 4);
    EXPECT_NEAR(Area(n, x, y), c.area, 1e-12);
    for (int i = 0; i < n; ++i) {  // every corner lies in both polygons
      EXPECT_EQ(Ctools_Point_In_Polygon(4, c.xa, c.ya, x[i], y[i], 1e-9), 1);
      EXPECT_EQ(Ctools_Point_In_Polygon(4, c.xb, c.yb, x[i], y[i], 1e-9), 1);
    }
  }
  // A vertex 5 mm inside the square's edge, followed by the crossing of that
  // edge: the near repeat is left out, not the rest of the common part
  // [1, 2] x [0.5, 1.5] (its area 1 to within the 1 cm of the walk).
  const double nx[5] = {1, 3, 3, 1.995, 1}, ny[5] = {0.5, 0.5, 1.5, 1.5, 1.5};
  Ctools_Intersect_Polygons(ax, ay, 4, nx, ny, 5, x, y, &n, 16);
  EXPECT_EQ(n, 4);
  EXPECT_NEAR(Area(n, x, y), 1.0, 0.005);
  Ctools_Intersect_Polygons(nx, ny, 5, ax, ay, 4, x, y, &n, 16);
  EXPECT_NEAR(Area(n, x, y), 1.0, 0.005);
  // The capacity bounds the output.
  Ctools_Intersect_Polygons(ax, ay, 4, bx, by, 4, x, y, &n, 2);
  EXPECT_EQ(n, 2);
}

}  // namespace
