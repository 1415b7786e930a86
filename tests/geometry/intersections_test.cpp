// Intersections of lines, segments, rays, circles and polygons, with the
// rounded range tests on the edge and the worst-case sizing of the result
// lists.
#include "geometry/intersections.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

#include "geometry/expect_points.h"

namespace {

constexpr double kPi = std::numbers::pi;

TEST(Geo2dLines, CrossingOfLines) {
  double x = 9, y = 9;
  EXPECT_EQ(Geo2d_Intersect_Lines(0, 0, 0, 1, 3, 0, 3, 5, &x, &y), 1);  // two verticals
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
  EXPECT_EQ(Geo2d_Intersect_Lines(1, 0, 1, 5, 0, 2, 4, 2, &x, &y), 0);  // x = 1 and y = 2
  EXPECT_EQ(x, 1);
  EXPECT_EQ(y, 2);
  EXPECT_EQ(Geo2d_Intersect_Lines(0, 2, 4, 2, 1, 0, 1, 5, &x, &y), 0);  // the other way round
  EXPECT_EQ(x, 1);
  EXPECT_EQ(y, 2);
  EXPECT_EQ(Geo2d_Intersect_Lines(0, 0, 2, 2, 0, 2, 2, 0, &x, &y), 0);
  EXPECT_NEAR(x, 1, 1e-12);
  EXPECT_NEAR(y, 1, 1e-12);
  // Slopes 1 and 1.000009 count as parallel.
  EXPECT_EQ(Geo2d_Intersect_Lines(0, 0, 1, 1, 0, 1, 1, 2.000009, &x, &y), 1);
}

TEST(Geo2dLines, SegmentsWithEndsIncluded) {
  double x, y;
  EXPECT_EQ(Geo2d_Intersect_Segments(0, 0, 1, 1, 1, 1, 2, 0, &x, &y), 1);
  EXPECT_NEAR(x, 1, 1e-12);
  EXPECT_NEAR(y, 1, 1e-12);
  EXPECT_EQ(Geo2d_Intersect_Segments(0, 0, 1, 0, 0, 1, 1, 1, &x, &y), 0);  // parallel
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
  EXPECT_EQ(Geo2d_Intersect_Segments(0, 0, 1, 0, 2, -1, 2, 1, &x, &y), 0);  // apart
  EXPECT_EQ(x, 2);  // the computed crossing is stored all the same
  EXPECT_EQ(y, 0);

  // On the edge: beyond an end by 4e-6 still rounds onto it at 5 decimals,
  // by 6e-6 no longer.
  EXPECT_EQ(Geo2d_Intersect_Segments(0, 0, 1, 0, 1.000004, -1, 1.000004, 1, &x, &y), 1);
  EXPECT_EQ(Geo2d_Intersect_Segments(0, 0, 1, 0, 1.000006, -1, 1.000006, 1, &x, &y), 0);
  EXPECT_EQ(Geo2d_Intersect_Segments(0, 0, 1, 0, -0.000004, -1, -0.000004, 1, &x, &y), 1);
}

TEST(Geo2dLines, RayAndSegmentInBothDirections) {
  double x, y;
  EXPECT_EQ(Geo2d_Intersect_Ray_Segment(0, 0, 1, 0, 5, -1, 5, 1, &x, &y), 1);
  EXPECT_NEAR(x, 5, 1e-9);
  EXPECT_NEAR(y, 0, 1e-9);
  EXPECT_EQ(Geo2d_Intersect_Ray_Segment(0, 0, 1, 0, 5, 1, 5, -1, &x, &y), 1);  // segment reversed
  EXPECT_NEAR(x, 5, 1e-9);
  EXPECT_EQ(Geo2d_Intersect_Ray_Segment(0, 0, -1, 0, 5, -1, 5, 1, &x, &y), 0);  // ray reversed
  EXPECT_EQ(Geo2d_Intersect_Ray_Segment(0, 0, -1, 0, -5, -1, -5, 1, &x, &y), 1);
  EXPECT_NEAR(x, -5, 1e-9);
  // Vertical rays, up and down, against a horizontal segment.
  EXPECT_EQ(Geo2d_Intersect_Ray_Segment(2, 0, 2, 1, 0, 30, 4, 30, &x, &y), 1);
  EXPECT_NEAR(x, 2, 1e-9);
  EXPECT_NEAR(y, 30, 1e-9);
  EXPECT_EQ(Geo2d_Intersect_Ray_Segment(2, 0, 2, -1, 0, 30, 4, 30, &x, &y), 0);
  // Far beyond the second point, well within the far point.
  EXPECT_EQ(Geo2d_Intersect_Ray_Segment(0, 0, 0.5, 0.5, 40000, 0, 40000, 80000, &x, &y), 1);
  EXPECT_NEAR(y, 40000, 1e-6);
  // Parallel ray.
  EXPECT_EQ(Geo2d_Intersect_Ray_Segment(0, 0, 1, 0, 2, 1, 3, 1, &x, &y), 0);
}

// A ray's frame given by the caller gives what the ray works out itself,
// bit for bit: the answer and the crossing, for rays in every direction
// (the axes, their opposites, slopes, a ray ending on the segment's end)
// against crossing, touching, missed and parallel segments.
TEST(Geo2dLines, RayWithItsFrameGivenIsTheSame) {
  struct Ray {
    double x1, y1, x2, y2;
  };
  const Ray rays[] = {{0.3, -0.2, 10.3, -0.2}, {0.3, -0.2, 0.3, 9.8},  {0.3, -0.2, -9.7, -0.2},
                      {0.3, -0.2, 0.3, -10.2}, {0, 0, 0.5, 0.5},       {1.25, 0.7, -0.4, 2.9},
                      {-3.1, 4.7, -3.1000001, -2}, {2, 1, 2.0000001, 1}};
  const double segments[][4] = {{5, -1, 5, 1},      {-5, -1, -5, 1},   {-1, 3, 4, 3},
                                {-1, -3, 4, -3},    {0.3, 5, 6, 5},    {2, 1, 3, 1},
                                {-0.4, 2.9, 1, 1},  {1.25, 0.7, 1, 1}, {-4, -4, 4, 4},
                                {0.3, -0.2, 2, -0.2}};
  for (const Ray& r : rays) {
    const Geo2d_Frame frame = Geo2d_Segment_Frame(r.x1, r.y1, r.x2, r.y2);
    for (const auto& s : segments) {
      double x = 0, y = 0, fx = 1, fy = 1;
      const int plain = Geo2d_Intersect_Ray_Segment(r.x1, r.y1, r.x2, r.y2, s[0], s[1], s[2], s[3],
                                                    &x, &y);
      const int framed = Geo2d_Intersect_Ray_Segment(r.x1, r.y1, r.x2, r.y2, s[0], s[1], s[2],
                                                     s[3], &fx, &fy, &frame);
      SCOPED_TRACE(testing::Message() << r.x1 << " " << r.y1 << " " << r.x2 << " " << r.y2
                                      << " against " << s[0] << " " << s[1] << " " << s[2]
                                      << " " << s[3]);
      EXPECT_EQ(framed, plain);
      EXPECT_EQ(std::memcmp(&fx, &x, sizeof x), 0);
      EXPECT_EQ(std::memcmp(&fy, &y, sizeof y), 0);
    }
  }
}

TEST(Geo2dLines, LineAgainstSegment) {
  const double lx[] = {0, 1}, ly[] = {0, 0};  // the x axis
  double x, y;
  const double sx1[] = {2, 2}, sy1[] = {-1, 1};
  EXPECT_EQ(Geo2d_Intersect_Line_Segment(&x, &y, lx, ly, sx1, sy1), 1);
  EXPECT_NEAR(x, 2, 1e-12);
  EXPECT_NEAR(y, 0, 1e-12);
  const double sy2[] = {1, 3};
  EXPECT_EQ(Geo2d_Intersect_Line_Segment(&x, &y, lx, ly, sx1, sy2), 0);
  const double sx3[] = {3, 4}, sy3[] = {0, 0};  // on the line
  EXPECT_EQ(Geo2d_Intersect_Line_Segment(&x, &y, lx, ly, sx3, sy3), 2);
  const double sy4[] = {0.5, 0.5};  // parallel beside it
  EXPECT_EQ(Geo2d_Intersect_Line_Segment(&x, &y, lx, ly, sx3, sy4), 0);
  // On the edge at 8 decimals: an end 4e-9 above the line still holds the
  // crossing, one 6e-9 above does not.
  const double sy5[] = {0.000000004, 1}, sy6[] = {0.000000006, 1};
  EXPECT_EQ(Geo2d_Intersect_Line_Segment(&x, &y, lx, ly, sx1, sy5), 1);
  EXPECT_EQ(Geo2d_Intersect_Line_Segment(&x, &y, lx, ly, sx1, sy6), 0);
}

TEST(Geo2dLines, OverlapOfParallelSegments) {
  double xlo, ylo, xhi, yhi;
  EXPECT_EQ(Geo2d_Overlap_Parallel_Segments(0, 0, 4, 0, 6, 0, 2, 0, &xlo, &ylo, &xhi, &yhi), 1);
  EXPECT_EQ(xlo, 2);
  EXPECT_EQ(xhi, 4);
  EXPECT_EQ(ylo, 0);
  EXPECT_EQ(yhi, 0);
  EXPECT_EQ(Geo2d_Overlap_Parallel_Segments(1, 0, 1, 4, 1, 8, 1, 3, &xlo, &ylo, &xhi, &yhi), 1);
  EXPECT_EQ(xlo, 1);
  EXPECT_EQ(ylo, 3);
  EXPECT_EQ(yhi, 4);
  EXPECT_EQ(Geo2d_Overlap_Parallel_Segments(0, 0, 2, 2, 1, 1, 3, 3, &xlo, &ylo, &xhi, &yhi), 1);
  EXPECT_EQ(xlo, 1);
  EXPECT_EQ(yhi, 2);
  // Horizontal at different heights, disjoint, one vertical and one not.
  EXPECT_EQ(Geo2d_Overlap_Parallel_Segments(0, 0, 4, 0, 1, 1, 3, 1, &xlo, &ylo, &xhi, &yhi), 0);
  EXPECT_EQ(Geo2d_Overlap_Parallel_Segments(0, 0, 1, 0, 2, 0, 3, 0, &xlo, &ylo, &xhi, &yhi), 0);
  EXPECT_EQ(Geo2d_Overlap_Parallel_Segments(0, 0, 0, 4, 0, 0, 4, 4, &xlo, &ylo, &xhi, &yhi), 0);
}

TEST(Geo2dCircles, LineSegmentAndTangent) {
  double xs[2], ys[2];
  const double tx[] = {-2, 2}, ty[] = {1, 1};  // tangent to the unit circle at (0, 1)
  EXPECT_EQ(Geo2d_Intersect_Circle_Line(0, 0, 1, tx, ty, xs, ys), 1);
  Expect_Points(xs, ys, {0, 0}, {1, 1});
  EXPECT_EQ(Geo2d_Intersect_Circle_Segment(0, 0, 1, tx, ty, xs, ys), 0);
  EXPECT_EQ(Geo2d_Intersect_Circle_Ray(0, 0, 1, tx, ty, xs, ys), 0);
  // Within 5e-6 of tangent still touches.
  const double ny[] = {1.000004, 1.000004};
  EXPECT_EQ(Geo2d_Intersect_Circle_Line(0, 0, 1, tx, ny, xs, ys), 1);
  const double fy[] = {1.2, 1.2};
  EXPECT_EQ(Geo2d_Intersect_Circle_Line(0, 0, 1, tx, fy, xs, ys), 0);

  // A secant, in the line's direction and against it.
  const double h = std::sqrt(0.75);
  const double sy[] = {0.5, 0.5};
  EXPECT_EQ(Geo2d_Intersect_Circle_Line(0, 0, 1, tx, sy, xs, ys), 2);
  Expect_Points(xs, ys, {-h, h}, {0.5, 0.5});
  const double rx[] = {2, -2};
  EXPECT_EQ(Geo2d_Intersect_Circle_Line(0, 0, 1, rx, sy, xs, ys), 2);
  Expect_Points(xs, ys, {h, -h}, {0.5, 0.5});
  // A vertical line x = 0.6 about the centre (1, 1), upwards.
  const double vx[] = {1.6, 1.6}, vy[] = {0, 5};
  EXPECT_EQ(Geo2d_Intersect_Circle_Line(1, 1, 1, vx, vy, xs, ys), 2);
  Expect_Points(xs, ys, {1.6, 1.6}, {0.2, 1.8});
}

TEST(Geo2dCircles, SegmentsAndRays) {
  double xs[2], ys[2];
  const double ox[] = {0, 3}, oy[] = {0, 0};  // from the centre outwards
  EXPECT_EQ(Geo2d_Intersect_Circle_Segment(0, 0, 2, ox, oy, xs, ys), 1);
  Expect_Points(xs, ys, {2}, {0});
  const double ix[] = {-1, 1}, iy[] = {0, 0};  // inside
  EXPECT_EQ(Geo2d_Intersect_Circle_Segment(0, 0, 2, ix, iy, xs, ys), 0);
  // Rays: from inside one crossing, from outside towards the circle two,
  // away from it none.
  EXPECT_EQ(Geo2d_Intersect_Circle_Ray(0, 0, 2, ix, iy, xs, ys), 1);
  Expect_Points(xs, ys, {2}, {0}, 1e-9);
  const double ax[] = {-5, -4}, ay[] = {0, 0};
  EXPECT_EQ(Geo2d_Intersect_Circle_Ray(0, 0, 2, ax, ay, xs, ys), 2);
  Expect_Points(xs, ys, {-2, 2}, {0, 0}, 1e-9);
  const double bx[] = {-5, -6}, by[] = {0, 0};
  EXPECT_EQ(Geo2d_Intersect_Circle_Ray(0, 0, 2, bx, by, xs, ys), 0);
}

TEST(Geo2dCircles, SegmentEndsLeftOut) {
  double xs[2], ys[2];
  struct Case {
    double x0, y0, x1, y1;
    int with_ends, without_ends;
  };
  const Case cases[] = {
      {-1, 0, 1, 0, 2, 0},     // a chord: both crossings are ends
      {-1, 0, 0, 0, 1, 0},     // starts on the circle
      {-2, 0, 0.5, 0, 1, 1},   // crosses away from its ends
      {-2, 0, -1, 0, 1, 0},    // ends on the circle (the first crossing)
      {-2, 0, 2, 0, 2, 2},     // through
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x0 << " .. " << c.x1);
    const double x[] = {c.x0, c.x1}, y[] = {c.y0, c.y1};
    EXPECT_EQ(Geo2d_Intersect_Circle_Segment_Ends(0, 0, 1, x, y, 1, xs, ys), c.with_ends);
    EXPECT_EQ(Geo2d_Intersect_Circle_Segment_Ends(0, 0, 1, x, y, 0, xs, ys), c.without_ends);
  }
}

TEST(Geo2dCircles, PointInCircle) {
  EXPECT_EQ(Geo2d_Point_In_Circle(1, 1, 2, 3.000001, 1), 2);  // on, within rounding
  EXPECT_EQ(Geo2d_Point_In_Circle(1, 1, 2, 1, 2.999996), 2);  // -4e-6 rounds to 0
  EXPECT_EQ(Geo2d_Point_In_Circle(1, 1, 2, 1, 2.999994), 1);
  EXPECT_EQ(Geo2d_Point_In_Circle(1, 1, 2, 1, 3.000006), 0);
  EXPECT_EQ(Geo2d_Point_In_Circle(1, 1, 2, 0, 0), 1);
  EXPECT_EQ(Geo2d_Point_In_Circle(1, 1, 2, 4, 4), 0);
}

// Area of the lens of two crossing circles by the textbook formula.
double Lens_Area(double r1, double r2, double d) {
  return r1 * r1 * std::acos((d * d + r1 * r1 - r2 * r2) / (2 * d * r1)) +
         r2 * r2 * std::acos((d * d + r2 * r2 - r1 * r1) / (2 * d * r2)) -
         0.5 * std::sqrt((-d + r1 + r2) * (d + r1 - r2) * (d - r1 + r2) * (d + r1 + r2));
}

TEST(Geo2dCircles, OverlapOfTwoCircles) {
  double area, width, chord;
  EXPECT_EQ(Geo2d_Calc_Circle_Overlap(1, 1, 1, &area, &width, &chord), 1);
  EXPECT_NEAR(chord, std::sqrt(3.0), 1e-12);
  EXPECT_NEAR(area, 2 * kPi / 3 - std::sqrt(3.0) / 2, 1e-12);
  EXPECT_NEAR(width, 1, 1e-12);

  EXPECT_EQ(Geo2d_Calc_Circle_Overlap(1, 1, 2.5, &area, &width, &chord), 0);
  EXPECT_EQ(area, 0);
  EXPECT_EQ(width, 0);
  EXPECT_EQ(chord, 0);
  EXPECT_EQ(Geo2d_Calc_Circle_Overlap_Area(1, 1, 2.5), 0);

  // Centre of the smaller circle between the chord and the larger centre.
  EXPECT_NEAR(Geo2d_Calc_Circle_Overlap_Area(2, 1, 1.5), Lens_Area(2, 1, 1.5), 1e-12);
  EXPECT_NEAR(Geo2d_Calc_Circle_Overlap_Area(1, 2, 1.5), Lens_Area(1, 2, 1.5), 1e-12);
  EXPECT_NEAR(Geo2d_Calc_Circle_Overlap_Area(2, 1.5, 2.5), Lens_Area(2, 1.5, 2.5), 1e-12);

  // Touching from outside: nothing in common, no NaN.
  EXPECT_EQ(Geo2d_Calc_Circle_Overlap(0.1, 0.2, 0.30000000000000004, &area, &width, &chord), 1);
  EXPECT_NEAR(area, 0, 1e-12);
  EXPECT_NEAR(chord, 0, 1e-7);

  // One circle inside the other: concentric, and off the centre by more than
  // the inner radius.
  EXPECT_EQ(Geo2d_Calc_Circle_Overlap(1, 3, 0, &area, &width, &chord), 1);
  EXPECT_NEAR(area, kPi, 1e-12);
  EXPECT_EQ(Geo2d_Calc_Circle_Overlap(5, 1, 2, &area, &width, &chord), 1);
  EXPECT_NEAR(area, kPi, 1e-12);
  EXPECT_EQ(width, 2);
  EXPECT_EQ(chord, 2);
  EXPECT_NEAR(Geo2d_Calc_Circle_Overlap_Area(1, 3, 2), kPi, 1e-12);  // touching inside
}

// The square -2 .. 2.
const double kSqX[] = {-2, 2, 2, -2}, kSqY[] = {-2, -2, 2, 2};

TEST(Geo2dPolygonCrossings, PolygonAndCircle) {
  // The closing edge never takes part: three edges, two crossings each.
  Result_Arrays r;
  EXPECT_EQ(Geo2d_Intersect_Polygon_Circle(4, kSqX, kSqY, 1, 0, 0, 2.5, &r.x, &r.y), 6);
  Expect_Points(r.x, r.y, {-1.5, 1.5, 2, 2, 1.5, -1.5}, {-2, -2, -1.5, 1.5, 2, 2});

  double xs[12], ys[12];
  EXPECT_EQ(Geo2d_Intersect_Polygon_Circle_Fixed(4, kSqX, kSqY, 1, 0, 0, 2.5, xs, ys, 12), 6);
  EXPECT_EQ(Geo2d_Intersect_Polygon_Circle_Fixed(1, kSqX, kSqY, 1, 0, 0, 2.5, xs, ys, 12), 0);
  // The capacity stops it.
  xs[3] = 99;
  EXPECT_EQ(Geo2d_Intersect_Polygon_Circle_Fixed(4, kSqX, kSqY, 1, 0, 0, 2.5, xs, ys, 3), 3);
  EXPECT_EQ(xs[3], 99);

  // A zigzag across the circle: seven edges of two crossings each, far more
  // than one per vertex. The allocating call holds all 14; the fixed one
  // takes no edge once it holds 10.
  const double zx[] = {-3, -2, -1, 0, 1, 2, 3, 4};
  const double zy[] = {-200, 200, -200, 200, -200, 200, -200, 200};
  Result_Arrays z;
  EXPECT_EQ(Geo2d_Intersect_Polygon_Circle(8, zx, zy, 0, 0.5, 0, 100, &z.x, &z.y), 14);
  EXPECT_EQ(Geo2d_Intersect_Polygon_Circle_Fixed(8, zx, zy, 0, 0.5, 0, 100, xs, ys, 12), 10);

  // No crossing: null arrays, earlier arrays released.
  EXPECT_EQ(Geo2d_Intersect_Polygon_Circle(4, kSqX, kSqY, 1, 0, 0, 1, &z.x, &z.y), 0);
  EXPECT_EQ(z.x, nullptr);
  EXPECT_EQ(z.y, nullptr);
}

TEST(Geo2dPolygonCrossings, PolygonAndLine) {
  const double hx[] = {-5, 5}, hy[] = {0, 0};
  Result_Arrays r;
  EXPECT_EQ(Geo2d_Intersect_Polygon_Line(4, kSqX, kSqY, 1, hx, hy, &r.x, &r.y), 2);
  Expect_Points(r.x, r.y, {2, -2}, {0, 0});
  EXPECT_EQ(Geo2d_Intersect_Polygon_Line(4, kSqX, kSqY, 0, hx, hy, &r.x, &r.y), 1);  // open

  // The diagonal runs through two vertices, each found on both its edges.
  const double dx[] = {0, 1}, dy[] = {0, 1};
  EXPECT_EQ(Geo2d_Intersect_Polygon_Line(4, kSqX, kSqY, 1, dx, dy, &r.x, &r.y), 4);
  Expect_Points(r.x, r.y, {-2, 2, 2, -2}, {-2, 2, 2, -2});
  // The fixed variant skips a point equal to the one before it.
  double xs[4] = {0, 0, 0, 99}, ys[4];
  EXPECT_EQ(Geo2d_Intersect_Polygon_Line_Fixed(4, kSqX, kSqY, 1, dx, dy, xs, ys, 4), 3);
  Expect_Points(xs, ys, {-2, 2, -2}, {-2, 2, -2});
  EXPECT_EQ(Geo2d_Intersect_Polygon_Line_Fixed(4, kSqX, kSqY, 1, dx, dy, xs, ys, 2), 2);
  EXPECT_EQ(xs[3], 99);
}

TEST(Geo2dPolygonCrossings, PolygonAndSegment) {
  Result_Arrays r;
  EXPECT_EQ(Geo2d_Intersect_Polygon_Segment(4, kSqX, kSqY, 1, -3, 0, 3, 0, &r.x, &r.y), 2);
  Expect_Points(r.x, r.y, {2, -2}, {0, 0});
  EXPECT_EQ(Geo2d_Intersect_Polygon_Segment(4, kSqX, kSqY, 1, -3, 0, 0, 0, &r.x, &r.y), 1);
  Expect_Points(r.x, r.y, {-2}, {0});
  // Through vertex 0: found on the first and on the closing edge, kept once.
  EXPECT_EQ(Geo2d_Intersect_Polygon_Segment(4, kSqX, kSqY, 1, -3, -3, 0, 0, &r.x, &r.y), 1);
  Expect_Points(r.x, r.y, {-2}, {-2});
  EXPECT_EQ(Geo2d_Intersect_Polygon_Segment(4, kSqX, kSqY, 1, 5, 5, 6, 6, &r.x, &r.y), 0);
  EXPECT_EQ(r.x, nullptr);

  double xs[2] = {0, 99}, ys[2];
  EXPECT_EQ(Geo2d_Intersect_Polygon_Segment_Fixed(4, kSqX, kSqY, 1, -3, 0, 3, 0, xs, ys, 2), 2);
  xs[1] = 99;
  EXPECT_EQ(Geo2d_Intersect_Polygon_Segment_Fixed(4, kSqX, kSqY, 1, -3, 0, 3, 0, xs, ys, 1), 1);
  EXPECT_EQ(xs[0], 2);
  EXPECT_EQ(xs[1], 99);
}

TEST(Geo2dPolygonCrossings, TwoFigures) {
  const double ax[] = {0, 2, 2, 0}, ay[] = {0, 0, 2, 2};
  const double bx[] = {1, 3, 3, 1}, by[] = {1, 1, 3, 3};
  Result_Arrays r;
  EXPECT_EQ(Geo2d_Intersect_Polygons(4, ax, ay, 1, 4, bx, by, 1, &r.x, &r.y), 2);
  Expect_Points(r.x, r.y, {2, 1}, {1, 2});

  // A zigzag of seven edges against a serpentine of three horizontal runs:
  // every edge crosses three times, 21 points against 14 vertices.
  const double zx[] = {0, 1, 2, 3, 4, 5, 6, 7}, zy[] = {-1, 1, -1, 1, -1, 1, -1, 1};
  const double sx[] = {-1, 10, 10, -1, -1, 10}, sy[] = {-0.5, -0.5, 0, 0, 0.5, 0.5};
  EXPECT_EQ(Geo2d_Intersect_Polygons(8, zx, zy, 0, 6, sx, sy, 0, &r.x, &r.y), 21);
  Expect_Points(r.x, r.y, {0.25, 0.5, 0.75, 1.75, 1.5, 1.25}, {-0.5, 0, 0.5, -0.5, 0, 0.5});
  EXPECT_NEAR(r.x[20], 6.75, 1e-12);

  // A crossing at the vertex shared by two edges of the first figure is kept
  // once.
  const double px[] = {0, 1, 2}, py[] = {0, 1, 0};
  const double vx[] = {1, 1}, vy[] = {-5, 5};
  EXPECT_EQ(Geo2d_Intersect_Polygons(3, px, py, 0, 2, vx, vy, 0, &r.x, &r.y), 1);
  Expect_Points(r.x, r.y, {1}, {1});
}

}  // namespace
