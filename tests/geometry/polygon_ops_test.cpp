// Operations on whole polygons: point in polygon on edges and through
// vertices, lengths and areas shared by two polygons, building, widening,
// offsetting and clipping against hand values.
#include "geometry/polygon_ops.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "base/polygon_values.h"
#include "base/utl.h"
#include "geometry/expect_points.h"

namespace {

constexpr double kPi = std::numbers::pi;

const double kUnitX[] = {0, 1, 1, 0}, kUnitY[] = {0, 0, 1, 1};
// L-shape, counter-clockwise, with its re-entrant corner at (1, 1).
const double kLX[] = {0, 2, 2, 1, 1, 0}, kLY[] = {0, 0, 1, 1, 2, 2};

TEST(Geo2dPointInPolygon, UnitSquareOnEdgesAndThroughVertices) {
  struct Case {
    double px, py;
    int expected;
  };
  const Case cases[] = {
      {0.5, 0.5, 1},        // its line to the far point (2, 2) runs through (1, 1)
      {1, 0.5, 2},          // on the right edge
      {2, 0.5, 0},          //
      {0.5, 0, 2},          // on the bottom edge
      {1, 1, 2},            // a vertex
      {0, 0, 2},            // another vertex
      {-1, -1, 0},          // its line runs through (0, 0) and (1, 1)
      {0.25, 0.75, 1},      //
      {0.5, 0.000005, 2},   // within the tolerance of an edge, inside
      {0.5, -0.000005, 2},  // and outside
      {0.5, 0.00002, 1},    //
      {0.5, -0.00002, 0},   //
      {1.000009, 0.3, 2},   //
      {1.00002, 0.3, 0},    //
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.px << ", " << c.py);
    EXPECT_EQ(Geo2d_Point_In_Polygon(4, kUnitX, kUnitY, c.px, c.py), c.expected);
  }
  EXPECT_EQ(Geo2d_Point_In_Polygon(0, kUnitX, kUnitY, 0.5, 0.5), 0);
}

TEST(Geo2dPointInPolygon, VerticesOfSlantedPolygonsAreOnTheBoundary) {
  // Quadrilaterals without axis-parallel edges: the crossings computed at a
  // vertex round to either side of it; each vertex is still on the boundary.
  // (The count alone put (2.8, 1.35) outside the first one and (0.45, 0.3)
  // inside the last.)
  const double polygons[][8] = {
      {0.75, 0.55, 2.8, 1.35, 2.1, 3.85, 1.35, 3.4},
      {0.4, 1.9, 2.7, 0.5, 2.9, 2.05, 1.9, 3.5},
      {1.2, 0.45, 2.5, 0.35, 3.9, 3.1, 1.7, 3.6},
      {0.45, 0.3, 1.75, 0.55, 1.9, 1.65, 0.35, 1.2},
  };
  for (const auto& p : polygons) {
    const double x[] = {p[0], p[2], p[4], p[6]}, y[] = {p[1], p[3], p[5], p[7]};
    for (int k = 0; k < 4; k++) {
      SCOPED_TRACE(testing::Message() << x[k] << ", " << y[k]);
      EXPECT_EQ(Geo2d_Point_In_Polygon(4, x, y, x[k], y[k]), 2);
      // Within the tolerance outside the corner, and clearly outside it.
      const double ox = x[k] - (x[(k + 1) % 4] + x[(k + 3) % 4]) / 2;
      const double oy = y[k] - (y[(k + 1) % 4] + y[(k + 3) % 4]) / 2;
      const double len = std::hypot(ox, oy);
      EXPECT_EQ(Geo2d_Point_In_Polygon(4, x, y, x[k] + 5e-6 * ox / len, y[k] + 5e-6 * oy / len), 2);
      EXPECT_EQ(Geo2d_Point_In_Polygon(4, x, y, x[k] + 1e-3 * ox / len, y[k] + 1e-3 * oy / len), 0);
    }
  }
}

TEST(Geo2dPointInPolygon, LShape) {
  // (0.5, 0.5) and (1.5, 1.5) both see the vertex (0, 0) on their line to the
  // far point (4, 4), the second one behind itself; both restart.
  EXPECT_EQ(Geo2d_Point_In_Polygon(6, kLX, kLY, 0.5, 0.5), 1);
  EXPECT_EQ(Geo2d_Point_In_Polygon(6, kLX, kLY, 1.5, 1.5), 0);  // in the notch
  EXPECT_EQ(Geo2d_Point_In_Polygon(6, kLX, kLY, 1.5, 0.5), 1);
  EXPECT_EQ(Geo2d_Point_In_Polygon(6, kLX, kLY, 0.5, 1.5), 1);
  EXPECT_EQ(Geo2d_Point_In_Polygon(6, kLX, kLY, 1, 1), 2);    // re-entrant corner
  EXPECT_EQ(Geo2d_Point_In_Polygon(6, kLX, kLY, 1.5, 1), 2);  // on the inner edge
  EXPECT_EQ(Geo2d_Point_In_Polygon(6, kLX, kLY, 1, 1.7), 2);
}

// Regular polygons with a vertex on the x axis: every point within the
// inscribed circle is inside, every point beyond the circumscribed one
// outside, wherever a ray from it meets a vertex. (A ray to a far point up
// and to the right ran through the vertex at 45 degrees from (0.469, 0.469)
// in the 16-gon of radius 5, counted it twice and put the point outside.)
TEST(Geo2dPointInPolygon, RaysThroughVerticesOfRegularPolygons) {
  for (const int n : {8, 16, 32, 1000}) {
    for (const double radius : {3.0, 5.0}) {
      std::vector<double> x(n), y(n);
      for (int k = 0; k < n; ++k) {
        x[k] = radius * std::cos(2.0 * kPi * k / n);
        y[k] = radius * std::sin(2.0 * kPi * k / n);
      }
      const double inner = radius * std::cos(kPi / n);
      for (int i = 0; i < 72; ++i) {
        const double phi = 2.0 * kPi * i / 72;
        for (const double f : {0.0, 0.094, 0.5, 0.99}) {
          SCOPED_TRACE(testing::Message() << n << "-gon r " << radius << " at " << i * 5
                                          << " degrees, " << f);
          const double px = f * inner * std::cos(phi), py = f * inner * std::sin(phi);
          EXPECT_EQ(Geo2d_Point_In_Polygon(n, x.data(), y.data(), px, py), 1);
          EXPECT_EQ(Geo2d_Point_In_Polygon(n, x.data(), y.data(), 1.01 * radius * std::cos(phi),
                                           1.01 * radius * std::sin(phi)),
                    0);
        }
      }
      EXPECT_EQ(Geo2d_Point_In_Polygon(n, x.data(), y.data(), 0.469, 0.469), 1);
    }
  }
}

// The runs of a piece against the L (re-entrant corner at (1, 1)): a line
// through the notch leaves it at x = 1 and comes back; one along the inner
// edge lies on the outline, inside; an arc about the corner of radius 0.5
// runs its quarter from 0 to 90 degrees in the notch, the rest inside.
TEST(Geo2dPieceRuns, SegmentsAndArcsAgainstTheLShape) {
  std::vector<Geo2d_Run> runs;
  Geo2d_Segment_Runs(0.5, 1.5, 1.5, 1.5, 6, kLX, kLY, 1e-6, &runs);
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_TRUE(runs[0].inside);
  EXPECT_NEAR(runs[0].to, 0.5, 1e-12);
  EXPECT_FALSE(runs[1].inside);
  EXPECT_DOUBLE_EQ(runs[1].to, 1.0);

  Geo2d_Segment_Runs(1.0, 1.2, 1.0, 1.8, 6, kLX, kLY, 1e-6, &runs);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_TRUE(runs[0].inside);

  // From 0 degrees through 270: out for the first third of the sweep.
  Geo2d_Arc_Runs(1.0, 1.0, 0.5, 0.0, 1.5 * kPi, 6, kLX, kLY, 1e-6, &runs);
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_FALSE(runs[0].inside);
  EXPECT_NEAR(runs[0].to, 1.0 / 3.0, 1e-12);
  EXPECT_TRUE(runs[1].inside);

  // No polygon: the whole piece inside.
  Geo2d_Arc_Runs(1.0, 1.0, 0.5, 0.0, kPi, 0, kLX, kLY, 1e-6, &runs);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_TRUE(runs[0].inside);
}

// A side runs past a figure where their extents along it overlap; a circle
// is its centre widened by its radius. An L-shaped slab's notch with its
// corner at (c, c) beside a circular column of radius 0.25 m about the
// origin: for c = 0.15 its sides run 0.10 m past the circle (free edges),
// for c = 0.26 past nothing (a notch's sides); the centre alone would take
// both for a notch's.
TEST(Geo2dSideRunsPast, ACircleRunsAsFarAsItsRadius) {
  for (const double c : {0.15, 0.26}) {
    SCOPED_TRACE(c);
    const double cx[] = {0.0}, cy[] = {0.0};
    const bool past = c < 0.25;
    EXPECT_EQ(Geo2d_Side_Runs_Past(3, c, c, c, 1, cx, cy, 0.25, 1e-6), past);
    EXPECT_EQ(Geo2d_Side_Runs_Past(c, c, c, 3, 1, cx, cy, 0.25, 1e-6), past);
    EXPECT_FALSE(Geo2d_Side_Runs_Past(3, c, c, c, 1, cx, cy, 0.0, 1e-6));
    EXPECT_FALSE(Geo2d_Side_Runs_Past(c, c, c, 3, 1, cx, cy, 0.0, 1e-6));
    // The corner lies c sqrt 2 from the centre, c sqrt 2 - 0.25 from the circle.
    EXPECT_NEAR(Geo2d_Convex_Figure_Distance(c, c, 1, cx, cy, 0.25), c * std::sqrt(2.0) - 0.25,
                1e-12);
  }
}

// Whether a convex figure stands inside the L (re-entrant corner at (1, 1)):
// a point within Geo2d_On_Outline (1e-6) of an edge counts as on it; a
// triangle whose vertices all lie in the L holds the re-entrant corner.
TEST(Geo2dConvexWithin, SquaresAndATriangleInTheLShape) {
  struct Case {
    std::vector<double> x, y;
    bool within;
  };
  const auto square = [](double lo, double hi, bool within) {
    return Case{{lo, hi, hi, lo}, {lo, lo, hi, hi}, within};
  };
  const Case cases[] = {
      square(0.2, 0.8, true),
      square(0.5, 1.0, true),          // its corner on the re-entrant corner
      square(0.5, 1.0 + 5e-7, true),   // into the notch by less than the tolerance
      square(0.5, 1.0 + 2e-6, false),  // and by more
      square(2.5, 3.0, false),         // beside the L
      {{0.5, 1.6, 0.5}, {0.5, 0.5, 1.6}, false},
      {{0.5, 0.5, 1.6}, {0.5, 1.6, 0.5}, false},  // clockwise
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.x[0] << ".." << c.x[1]);
    EXPECT_EQ(Geo2d_Convex_Within_Polygon(static_cast<int>(c.x.size()), c.x.data(), c.y.data(), 6,
                                          kLX, kLY, Geo2d_On_Outline),
              c.within);
  }
}

TEST(Geo2dOverlap, LengthInside) {
  const double ax[] = {0, 2, 2, 0}, ay[] = {0, 0, 2, 2};
  const double bx[] = {1, 3, 3, 1}, by[] = {1, 1, 3, 3};
  EXPECT_NEAR(Geo2d_Calc_Length_Inside(4, ax, ay, 4, bx, by), 2, 1e-12);
  EXPECT_NEAR(Geo2d_Calc_Length_Inside(4, kUnitX, kUnitY, 4, ax, ay), 4, 1e-12);  // inside
  EXPECT_NEAR(Geo2d_Calc_Length_Inside(4, ax, ay, 4, kUnitX, kUnitY), 2, 1e-12);  // on two sides
  // Sharing one side: the side lies on the other polygon and counts.
  const double cx[] = {1, 2, 2, 1}, cy[] = {0, 0, 1, 1};
  EXPECT_NEAR(Geo2d_Calc_Length_Inside(4, kUnitX, kUnitY, 4, cx, cy), 1, 1e-12);

  // A concave polygon touched at its vertex (1, 0): the edge from (5, 0) to
  // (-1, 0) starts inside, touches (1, 0) and is inside only from 4 to 5.
  const double gx[] = {0, 1, 2, 4, 4, 6, 6, 0}, gy[] = {2, 0, 2, 2, -1, -1, 3, 3};
  const double px[] = {5, -1, -1, 5}, py[] = {0, 0, -5, -5};
  EXPECT_NEAR(Geo2d_Calc_Length_Inside(4, px, py, 8, gx, gy), 2, 1e-12);
  // The same walked the other way round.
  const double rx[] = {5, 5, -1, -1}, ry[] = {0, -5, -5, 0};
  EXPECT_NEAR(Geo2d_Calc_Length_Inside(4, rx, ry, 8, gx, gy), 2, 1e-12);
}

TEST(Geo2dOverlap, AreaBySampling) {
  double area, width, height;
  EXPECT_EQ(Geo2d_Calc_Overlap_Area_Grid(4, kUnitX, kUnitY, 4, kUnitX, kUnitY, &area, &width,
                                         &height),
            1);
  EXPECT_NEAR(area, 1, 1e-9);
  EXPECT_NEAR(width, 0.99, 1e-9);  // between the outer sample points
  EXPECT_NEAR(height, 0.99, 1e-9);

  const double hx[] = {0.5, 1.5, 1.5, 0.5};
  EXPECT_EQ(Geo2d_Calc_Overlap_Area_Grid(4, kUnitX, kUnitY, 4, hx, kUnitY, &area, &width,
                                         &height),
            1);
  EXPECT_NEAR(area, 0.5, 1e-9);  // 150 x 100 cells of 0.01, 50 columns shared
  EXPECT_NEAR(width, 0.49, 1e-9);

  const double sx[] = {1, 2, 2, 1};  // sharing a side only
  EXPECT_EQ(Geo2d_Calc_Overlap_Area_Grid(4, kUnitX, kUnitY, 4, sx, kUnitY, &area, &width,
                                         &height),
            0);
  EXPECT_EQ(area, 0);
  EXPECT_EQ(width, -2e100);
  EXPECT_EQ(Geo2d_Calc_Overlap_Area(4, kUnitX, kUnitY, 4, sx, kUnitY), 0);

  const double dot[] = {3};  // a single point: no grid at all
  EXPECT_EQ(Geo2d_Calc_Overlap_Area_Grid(1, dot, dot, 1, dot, dot, &area, &width, &height), 0);
}

TEST(Geo2dBuild, AreaEqualPolygonRectangleAndBox) {
  double x[32], y[32];
  EXPECT_EQ(Geo2d_Build_Area_Equal_Polygon(1, 3, 4, 4, x, y), 0);
  EXPECT_DOUBLE_EQ(x[0], 3 + std::sqrt(kPi / 2));
  EXPECT_EQ(y[0], 4);
  EXPECT_NEAR(Calc_Polygon_Area(4, x, y), kPi, 1e-12);
  EXPECT_EQ(Geo2d_Build_Area_Equal_Polygon(0.4, 0, 0, 32, x, y), 0);
  EXPECT_NEAR(Calc_Polygon_Area(32, x, y), kPi * 0.16, 1e-12);
  x[0] = 99;
  EXPECT_EQ(Geo2d_Build_Area_Equal_Polygon(1, 0, 0, 0, x, y), 0);
  EXPECT_EQ(x[0], 99);

  double rx[4], ry[4];
  Geo2d_Build_Rectangle(4, 2, 10, 20, rx, ry);
  Expect_Points(rx, ry, {8, 12, 12, 8}, {19, 19, 21, 21});

  double xmin, ymin, xmax, ymax;
  EXPECT_EQ(Geo2d_Calc_Bounding_Box(6, kLX, kLY, &xmin, &ymin, &xmax, &ymax), 0);
  EXPECT_EQ(xmin, 0);
  EXPECT_EQ(ymin, 0);
  EXPECT_EQ(xmax, 2);
  EXPECT_EQ(ymax, 2);
  Geo2d_Calc_Bounding_Box(0, kLX, kLY, &xmin, &ymin, &xmax, &ymax);
  EXPECT_EQ(xmin, 1e100);
  EXPECT_EQ(ymin, 1e100);
  EXPECT_EQ(xmax, -1e100);
  EXPECT_EQ(ymax, -1e100);
}

TEST(Geo2dClip, HalfPlane) {
  Result_Arrays r;
  const double lx[] = {0.5, 0.5}, ly[] = {0, 1};  // x = 0.5 upwards: keep the left
  EXPECT_EQ(Geo2d_Clip_Polygon_Half_Plane(4, kUnitX, kUnitY, lx, ly, &r.count, &r.x, &r.y), 1);
  ASSERT_EQ(r.count, 4);
  Expect_Points(r.x, r.y, {0, 0.5, 0.5, 0}, {0, 0, 1, 1});

  const double dx[] = {0.5, 0.5}, dy[] = {1, 0};  // downwards: keep the right
  EXPECT_EQ(Geo2d_Clip_Polygon_Half_Plane(4, kUnitX, kUnitY, dx, dy, &r.count, &r.x, &r.y), 1);
  ASSERT_EQ(r.count, 4);
  Expect_Points(r.x, r.y, {0.5, 1, 1, 0.5}, {0, 0, 1, 1});

  const double fx[] = {5, 5}, fy[] = {1, 0};  // keeps x > 5: none of the square
  EXPECT_EQ(Geo2d_Clip_Polygon_Half_Plane(4, kUnitX, kUnitY, fx, fy, &r.count, &r.x, &r.y), 0);
  EXPECT_EQ(r.count, 0);
}

TEST(Geo2dClip, ConcavePolygonGivesMoreThanNPlusTwoPoints) {
  // A crown of three teeth cut below them at y = 1.5 (line directed
  // leftwards, so the left side is below): 4 kept vertices and 6 crossings,
  // 10 points from 7.
  const double x[] = {0, 6, 5, 4, 3, 2, 1}, y[] = {0, 0, 2, 1, 2, 1, 2};
  const double lx[] = {10, 0}, ly[] = {1.5, 1.5};
  Result_Arrays r;
  EXPECT_EQ(Geo2d_Clip_Polygon_Half_Plane(7, x, y, lx, ly, &r.count, &r.x, &r.y), 1);
  ASSERT_EQ(r.count, 10);
  Expect_Points(r.x, r.y, {0, 6, 5.25, 4.5, 4, 3.5, 2.5, 2, 1.5, 0.75},
                 {0, 0, 1.5, 1.5, 1, 1.5, 1.5, 1, 1.5, 1.5});
  // Trapezoid of heights 0 .. 1.5 (6 below, 4.5 above) less two dips of 0.25.
  EXPECT_NEAR(Calc_Polygon_Area(r.count, r.x, r.y), 7.375, 1e-12);
}

TEST(Geo2dWiden, ScaleAndWiden) {
  double x[] = {0, 2, 2, 0}, y[] = {0, 0, 2, 2};
  EXPECT_EQ(Geo2d_Scale_Polygon(4, x, y, 2), 0);
  Expect_Points(x, y, {-1, 3, 3, -1}, {-1, -1, 3, 3});

  double rx[4], ry[4];
  Geo2d_Build_Rectangle(2, 1, 10, 20, rx, ry);
  EXPECT_EQ(Geo2d_Widen_Polygon(4, rx, ry, 0.1, 0.1), 0);
  Expect_Points(rx, ry, {8.9, 11.1, 11.1, 8.9}, {19.4, 19.4, 20.6, 20.6});

  // L-shape about its centroid (5/6, 5/6): every corner moves away from it,
  // the re-entrant one included.
  double lx[6], ly[6];
  std::copy(kLX, kLX + 6, lx);
  std::copy(kLY, kLY + 6, ly);
  EXPECT_EQ(Geo2d_Widen_Polygon(6, lx, ly, 0.1, 0.1), 0);
  Expect_Points(lx, ly, {-0.1, 2.1, 2.1, 1.1, 1.1, -0.1}, {-0.1, -0.1, 1.1, 1.1, 2.1, 2.1});

  // A vertex straight above or beside the centroid keeps that coordinate.
  double qx[] = {0, 1, 0, -1}, qy[] = {-1, 0, 1, 0};
  Geo2d_Widen_Polygon(4, qx, qy, 0.1, 0.2);
  Expect_Points(qx, qy, {0, 1.1, 0, -1.1}, {-1.2, 0, 1.2, 0});
}

TEST(Geo2dOffset, VerticesOfSquareAndLShape) {
  const double h = 0.1 * std::sqrt(0.5);  // a corner moves 0.1 along its bisector
  double x[] = {0, 1, 1, 0}, y[] = {0, 0, 1, 1};
  EXPECT_EQ(Geo2d_Offset_Vertices(4, x, y, 0.1), 0);
  Expect_Points(x, y, {-h, 1 + h, 1 + h, -h}, {-h, -h, 1 + h, 1 + h});

  double lx[6], ly[6];
  std::copy(kLX, kLX + 6, lx);
  std::copy(kLY, kLY + 6, ly);
  const int before = Utl_Get_Alloc_Count();
  EXPECT_EQ(Geo2d_Offset_Vertices(6, lx, ly, 0.1), 0);
  EXPECT_EQ(Utl_Get_Alloc_Count(), before);
  Expect_Points(lx, ly, {-h, 2 + h, 2 + h, 1 + h, 1 + h, -h},
                 {-h, -h, 1 + h, 1 + h, 2 + h, 2 + h});
}

TEST(Geo2dOffset, PolylinesAndPolygons) {
  double x[] = {0, 1, 1, 0}, y[] = {0, 0, 1, 1};
  Geo2d_Offset_Polyline(x, y, 4, 0.1);  // left of each edge is inside
  Expect_Points(x, y, {0.1, 0.9, 0.9, 0.1}, {0.1, 0.1, 0.9, 0.9});
  double gx[] = {0, 1, 1, 0}, gy[] = {0, 0, 1, 1};
  Geo2d_Offset_Polyline(gx, gy, 4, -0.1);
  Expect_Points(gx, gy, {-0.1, 1.1, 1.1, -0.1}, {-0.1, -0.1, 1.1, 1.1});

  double lx[6], ly[6];
  std::copy(kLX, kLX + 6, lx);
  std::copy(kLY, kLY + 6, ly);
  Geo2d_Offset_Polyline(lx, ly, 6, 0.1);
  Expect_Points(lx, ly, {0.1, 1.9, 1.9, 0.9, 0.9, 0.1}, {0.1, 0.1, 0.9, 0.9, 1.9, 1.9});
  std::copy(kLX, kLX + 6, lx);
  std::copy(kLY, kLY + 6, ly);
  Geo2d_Offset_Polyline(lx, ly, 6, -0.1);
  Expect_Points(lx, ly, {-0.1, 2.1, 2.1, 1.1, 1.1, -0.1}, {-0.1, -0.1, 1.1, 1.1, 2.1, 2.1});

  // Open polylines: the ends stay the shifted end points.
  double px[] = {0, 1, 1}, py[] = {0, 0, 1};
  Geo2d_Offset_Polyline(px, py, -3, 0.1);
  Expect_Points(px, py, {0, 0.9, 0.9}, {0.1, 0.1, 1});
  double sx[] = {0, 2}, sy[] = {0, 0};
  Geo2d_Offset_Polyline(sx, sy, -2, 0.5);
  Expect_Points(sx, sy, {0, 2}, {0.5, 0.5});
  double tx[] = {0, 2}, ty[] = {0, 0};
  Geo2d_Offset_Polyline(tx, ty, 2, 0.5);
  Expect_Points(tx, ty, {0, 2}, {0.5, 0.5});
  // Straight on at the middle vertex: the midpoint of the shifted ends.
  double cx[] = {0, 1, 2}, cy[] = {0, 0, 0};
  Geo2d_Offset_Polyline(cx, cy, -3, 0.1);
  Expect_Points(cx, cy, {0, 1, 2}, {0.1, 0.1, 0.1});

  // Left alone: one vertex, a shift that counts as zero.
  double ox[] = {0, 1, 1}, oy[] = {0, 0, 1};
  Geo2d_Offset_Polyline(ox, oy, 1, 0.1);
  Geo2d_Offset_Polyline(ox, oy, -1, 0.1);
  Geo2d_Offset_Polyline(ox, oy, 3, 0.000009);
  Expect_Points(ox, oy, {0, 1, 1}, {0, 0, 1});
}

TEST(Geo2dVertices, OrientationHelpers) {
  double x[] = {0, 0, 1, 1}, y[] = {0, 1, 1, 0};
  Geo2d_Make_Counterclockwise(4, x, y);
  EXPECT_GT(Calc_Polygon_Area(4, x, y), 0);
  Expect_Points(x, y, {1, 1, 0, 0}, {0, 1, 1, 0});
  Geo2d_Make_Clockwise(4, x, y);
  Expect_Points(x, y, {0, 0, 1, 1}, {0, 1, 1, 0});
}

TEST(Geo2dVertices, RemoveConcaveAndDuplicateVertices) {
  double lx[6], ly[6];
  std::copy(kLX, kLX + 6, lx);
  std::copy(kLY, kLY + 6, ly);
  const int before = Utl_Get_Alloc_Count();
  EXPECT_EQ(Geo2d_Remove_Concave_Vertices(6, lx, ly), 5);
  EXPECT_EQ(Utl_Get_Alloc_Count(), before);
  Expect_Points(lx, ly, {0, 2, 2, 1, 0}, {0, 0, 1, 2, 2});

  double cw[] = {0, 0, 1, 1}, cwy[] = {0, 1, 1, 0};  // clockwise: every corner turns right
  EXPECT_EQ(Geo2d_Remove_Concave_Vertices(4, cw, cwy), 0);
  Expect_Points(cw, cwy, {0, 0, 1, 1}, {0, 1, 1, 0});

  double sx[] = {0, 1, 2, 2, 0}, sy[] = {0, 0, 0, 1, 1};  // straight on at (1, 0): kept
  EXPECT_EQ(Geo2d_Remove_Concave_Vertices(5, sx, sy), 5);

  double dx[] = {0, 0.000004, 1, 1, 0}, dy[] = {0, 0, 0, 1, 1};
  EXPECT_EQ(Geo2d_Remove_Duplicate_Vertices(5, dx, dy), 4);
  Expect_Points(dx, dy, {0.000004, 1, 1, 0}, {0, 0, 1, 1});
  double ex[] = {0, 1, 1, 0, 0.000006}, ey[] = {0, 0, 1, 1, 0};  // 6e-6 apart: kept
  EXPECT_EQ(Geo2d_Remove_Duplicate_Vertices(5, ex, ey), 5);
  double rx[] = {0, 1, 1, 0, 0}, ry[] = {0, 0, 1, 1, 0};  // the first repeated at the end
  EXPECT_EQ(Geo2d_Remove_Duplicate_Vertices(5, rx, ry), 4);
  Expect_Points(rx, ry, {0, 1, 1, 0}, {0, 0, 1, 1});
}

TEST(Geo2dVertices, SelfIntersections) {
  const double fx[] = {0, 1, 1, 0}, fy[] = {0, 1, 0, 1};  // figure eight
  EXPECT_EQ(Geo2d_Count_Self_Intersections(fx, fy, 4, 1), 1);
  EXPECT_EQ(Geo2d_Count_Self_Intersections(fx, fy, 4, 0), 1);
  EXPECT_EQ(Geo2d_Count_Self_Intersections(kUnitX, kUnitY, 4, 1), 0);
  EXPECT_EQ(Geo2d_Count_Self_Intersections(kLX, kLY, 6, 1), 0);
  double px[5], py[5];  // pentagram: every second vertex of a regular pentagon
  for (int k = 0; k < 5; k++) {
    const double a = kPi / 2 + 2 * kPi * ((2 * k) % 5) / 5;
    px[k] = std::cos(a);
    py[k] = std::sin(a);
  }
  EXPECT_EQ(Geo2d_Count_Self_Intersections(px, py, 5, 1), 5);
  // Open, the closing edge does not take part: two crossings are lost.
  EXPECT_EQ(Geo2d_Count_Self_Intersections(px, py, 5, 0), 3);
}

}  // namespace
