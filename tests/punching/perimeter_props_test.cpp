// Perimeter properties against closed forms: W1 of EN 1992-1-1 eq. (6.41)
// for a rectangle, 4R² for a circle, hand values of a line and an arc and a
// fine sampling of cut perimeters, the sector-preserving polygon of an arc.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/polygon_values.h"
#include "perimeter_fixture.h"
#include "punching/perimeter_props.h"

namespace {

// W1 of a rectangular column c1 x c2 (c1 parallel to the eccentricity) for
// the perimeter at 2d: eq. (6.41).
double W1_Rectangle(double c1, double c2, double d) {
  return c1 * c1 / 2 + c1 * c2 + 4 * c2 * d + 16 * d * d + 2 * kPi * d * c1;
}

TEST(PerimeterProps, W1OfARectangleMatchesEquation641) {
  const double cx = 0.4, cy = 0.6, d = 0.2;
  auto c = Build(2 * d, d, Rect(1.0 - cx / 2, 2.0 - cy / 2, 1.0 + cx / 2, 2.0 + cy / 2));
  double w_y, w_x, e_x, e_y, xc, yc;
  Rs_Calc_W1(c.get(), &w_y, &w_x, &e_x, &e_y);
  // Moment about the y axis: eccentricity along x, c1 = c_x.
  EXPECT_NEAR(w_x, W1_Rectangle(cx, cy, d), 1e-12);
  EXPECT_NEAR(w_y, W1_Rectangle(cy, cx, d), 1e-12);
  EXPECT_NEAR(e_x, 0.0, 1e-9);
  EXPECT_NEAR(e_y, 0.0, 1e-9);
  Rs_Contour_Centroid(c.get(), &xc, &yc);
  EXPECT_NEAR(xc, 1.0, 1e-9);
  EXPECT_NEAR(yc, 2.0, 1e-9);
  Rs_Calc_W1(c.get(), nullptr, nullptr, nullptr, nullptr);  // absent outs are skipped
}

TEST(PerimeterProps, CircleOfFourQuarterArcs) {
  // The integral of |x| over a circle of radius R is 4R².
  Rs_Polygon two;
  two.x = {0.0, 0.3};
  two.y = {0.0, 0.0};
  auto c = Build(0.4, 0.2, two);
  const double R = 0.7;
  double w_y, w_x, xc, yc;
  Rs_Calc_W1(c.get(), &w_y, &w_x, nullptr, nullptr);
  Rs_Contour_Centroid(c.get(), &xc, &yc);
  EXPECT_NEAR(xc, 0.0, 1e-9);
  EXPECT_NEAR(yc, 0.0, 1e-9);
  EXPECT_NEAR(w_x, 4 * R * R, 1e-12);
  EXPECT_NEAR(w_y, 4 * R * R, 1e-12);
}

// The integral of |e| along the effective line by a second method: the
// midpoint rule with 20000 steps a piece, an arc stepped by its angle from
// the start direction through the angle whose chord joins its ends.
struct Sampled {
  double x_c, y_c, w_x, w_y;
};
Sampled Sample(const Rs_Contour& c) {
  struct Point {
    double x, y, dl;
  };
  std::vector<Point> points;
  const int m = 20000;
  for (const Rs_Element& e : c.elements) {
    if (e.flag != RS_EFFECTIVE) continue;
    if (e.type == RS_LINE) {
      const double l = std::hypot(e.x2 - e.x1, e.y2 - e.y1);
      for (int k = 0; k < m; ++k) {
        const double t = (k + 0.5) / m;
        points.push_back({e.x1 + t * (e.x2 - e.x1), e.y1 + t * (e.y2 - e.y1), l / m});
      }
    } else {
      const double r = std::hypot(e.x1 - e.cx, e.y1 - e.cy);
      const double phi = 2.0 * std::asin(std::hypot(e.x2 - e.x1, e.y2 - e.y1) / (2.0 * r));
      const double phi0 = std::atan2(e.y1 - e.cy, e.x1 - e.cx);
      for (int k = 0; k < m; ++k) {
        const double a = phi0 + (k + 0.5) / m * phi;
        points.push_back({e.cx + r * std::cos(a), e.cy + r * std::sin(a), r * phi / m});
      }
    }
  }
  Sampled s = {0, 0, 0, 0};
  double l = 0.0;
  for (const Point& p : points) {
    s.x_c += p.x * p.dl;
    s.y_c += p.y * p.dl;
    l += p.dl;
  }
  s.x_c /= l;
  s.y_c /= l;
  for (const Point& p : points) {
    s.w_x += std::fabs(p.x - s.x_c) * p.dl;
    s.w_y += std::fabs(p.y - s.y_c) * p.dl;
  }
  return s;
}

// Lines that cross the centroid's axes obliquely, arcs that cross them
// inside (once or twice) and perimeters cut by free edges and shadows: the
// closed form against the fine sampling, within the sampling's error.
TEST(PerimeterProps, ClosedFormAgreesWithFineSampling) {
  std::vector<Rs_Contour> contours;
  // A line of 1 m across its own centroid: 1/4 by hand, whatever the slope.
  Rs_Contour line;
  line.elements = {Rs_Element{RS_LINE, RS_EFFECTIVE, 0.0, 0.0, 0.6, 0.8, 0, 0, 0}};
  contours.push_back(line);
  // Three quarters of a circle of radius 1 about the origin, from 45°.
  Rs_Contour arcs;
  const double h = std::sqrt(0.5);
  arcs.elements = {Rs_Element{RS_ARC, RS_EFFECTIVE, h, h, -h, h, 0, 0, 1},
                   Rs_Element{RS_ARC, RS_EFFECTIVE, -h, h, -h, -h, 0, 0, 1},
                   Rs_Element{RS_ARC, RS_EFFECTIVE, -h, -h, h, -h, 0, 0, 1}};
  contours.push_back(arcs);
  // An edge column (free edge 0.15 beyond the column in +x), an elongated
  // wall-like column, a column beside an opening.
  contours.push_back(*Build(0.5, 0.25, Rect(-0.2, -0.2, 0.2, 0.2), Rect(-3, -3, 0.35, 3)));
  contours.push_back(*Build(0.6, 0.3, Rect(-0.9, -0.15, 0.9, 0.15)));
  contours.push_back(
      *Build(0.4, 0.2, Rect(-0.2, -0.2, 0.2, 0.2), Rs_Polygon{}, {Rect(0.5, -0.1, 0.8, 0.3)}));
  for (std::size_t k = 0; k < contours.size(); ++k) {
    SCOPED_TRACE(k);
    const Rs_Contour& c = contours[k];
    const Sampled s = Sample(c);
    double w_y, w_x, x_c, y_c;
    Rs_Calc_W1(&c, &w_y, &w_x, nullptr, nullptr);
    Rs_Contour_Centroid(&c, &x_c, &y_c);
    EXPECT_NEAR(x_c, s.x_c, 1e-8);
    EXPECT_NEAR(y_c, s.y_c, 1e-8);
    EXPECT_NEAR(w_x, s.w_x, 1e-7);
    EXPECT_NEAR(w_y, s.w_y, 1e-7);
    if (k == 0) {
      EXPECT_NEAR(w_x, 0.6 * 0.25, 1e-15);
      EXPECT_NEAR(w_y, 0.8 * 0.25, 1e-15);
    }
    if (k == 1) {
      // By hand: the missing quarter lies about +x, so y_c = 0 and
      // x_c = -(2 sin 45°) / (3 pi / 2); |y| over the whole circle is 4, over
      // the missing quarter 2 (1 - cos 45°).
      EXPECT_NEAR(x_c, -2.0 * h / (1.5 * kPi), 1e-12);
      EXPECT_NEAR(y_c, 0.0, 1e-12);
      EXPECT_NEAR(w_y, 2.0 + std::sqrt(2.0), 1e-12);
    }
  }
}

TEST(PerimeterProps, APieceOfHundredsOfKilometres) {
  // A mistyped coordinate makes a column 200 km long: W1 still follows eq.
  // (6.41) for the moment about the long axis, at no cost of its length.
  const double c1 = 0.4, c2 = 200000.0, d = 0.2;
  auto c = Build(2 * d, d, Rect(-c1 / 2, -c2 / 2, c1 / 2, c2 / 2));
  double w_x = 0.0;
  Rs_Calc_W1(c.get(), nullptr, &w_x, nullptr, nullptr);
  EXPECT_NEAR(w_x / W1_Rectangle(c1, c2, d), 1.0, 1e-12);
}

TEST(PerimeterProps, OnlyEffectivePiecesCount) {
  // A square contour whose right side is in a shadow and whose left side
  // runs along an edge: the centroid moves to the top and bottom lines.
  Rs_Contour c;
  c.elements = {Rs_Element{RS_LINE, RS_EFFECTIVE, 0, 0, 1, 0, 0, 0, 0},
                Rs_Element{RS_LINE, RS_SHADOW, 1, 0, 1, 1, 0, 0, 0},
                Rs_Element{RS_LINE, RS_EFFECTIVE, 1, 1, 0, 1, 0, 0, 0},
                Rs_Element{RS_LINE, RS_FREE_EDGE, 0, 1, 0, 0, 0, 0, 0}};
  double xc, yc;
  Rs_Contour_Centroid(&c, &xc, &yc);
  EXPECT_NEAR(xc, 0.5, 1e-12);
  EXPECT_NEAR(yc, 0.5, 1e-12);
  double w_y;
  Rs_Calc_W1(&c, &w_y, nullptr, nullptr, nullptr);
  EXPECT_NEAR(w_y, 1.0, 1e-12);  // two lines of 1 m at 0.5 from the centroid
  // The polygon takes every piece.
  std::vector<double> x, y;
  EXPECT_EQ(Rs_Contour_To_Polyline(&c, &x, &y), 4);
  // No effective piece: the sums themselves, 0 and 0.
  for (Rs_Element& e : c.elements) e.flag = RS_SHADOW;
  Rs_Contour_Centroid(&c, &xc, &yc);
  EXPECT_EQ(xc, 0.0);
  EXPECT_EQ(yc, 0.0);
}

// What is worked out for a perimeter is kept: asked again, after a change
// of its pieces and after more perimeters than are kept, a perimeter gets
// what it got the first time, bit for bit.
TEST(PerimeterProps, ResultsDoNotDependOnWhatWasAskedBefore) {
  struct Props {
    double w_y, w_x, e_x, e_y, x_c, y_c;
    std::vector<double> x, y;
  };
  const auto props = [](const Rs_Contour& c) {
    Props p;
    Rs_Calc_W1(&c, &p.w_y, &p.w_x, &p.e_x, &p.e_y);
    Rs_Contour_Centroid(&c, &p.x_c, &p.y_c);
    Rs_Contour_To_Polyline(&c, &p.x, &p.y);
    return p;
  };
  const auto expect_same = [](const Props& a, const Props& b) {
    EXPECT_EQ(a.w_y, b.w_y);
    EXPECT_EQ(a.w_x, b.w_x);
    EXPECT_EQ(a.e_x, b.e_x);
    EXPECT_EQ(a.e_y, b.e_y);
    EXPECT_EQ(a.x_c, b.x_c);
    EXPECT_EQ(a.y_c, b.y_c);
    EXPECT_EQ(a.x, b.x);
    EXPECT_EQ(a.y, b.y);
  };
  auto c = Build(0.3, 0.2, Rect(-0.2, -0.3, 0.2, 0.3));
  const Props first = props(*c);
  EXPECT_NEAR(first.x_c, 0.0, 1e-12);

  // A copy whose first piece (the offset of the lower side) no longer
  // counts: the centroid moves up, the polygon stays.
  Rs_Contour changed = *c;
  ASSERT_EQ(changed.elements[0].type, RS_LINE);
  ASSERT_LT(changed.elements[0].y1, 0.0);
  changed.elements[0].flag = RS_SHADOW;
  const Props other = props(changed);
  EXPECT_GT(other.y_c, first.y_c);
  EXPECT_EQ(other.x, first.x);

  // A copy moved by 1 m: moved centroid and polygon, the same offset from
  // the moved column, and the same moments about the centroid to within the
  // midpoint rule (rounded lengths may give a side one step more).
  Rs_Contour moved = *c;
  for (Rs_Element& e : moved.elements) {
    e.x1 += 1.0;
    e.x2 += 1.0;
    if (e.type == RS_ARC) e.cx += 1.0;
  }
  for (double& x : moved.x) x += 1.0;
  const Props shifted = props(moved);
  EXPECT_NEAR(shifted.x_c, first.x_c + 1.0, 1e-12);
  EXPECT_NEAR(shifted.w_x, first.w_x, 1e-5);
  EXPECT_NEAR(shifted.e_x, first.e_x, 1e-12);
  EXPECT_NEAR(shifted.x[0], first.x[0] + 1.0, 1e-12);

  for (int k = 1; k <= 300; ++k) props(*Build(0.3 + 0.001 * k, 0.2, Rect(-0.2, -0.3, 0.2, 0.3)));
  expect_same(props(*c), first);
  expect_same(props(changed), other);
}

TEST(PerimeterProps, PolylineKeepsTheArea) {
  // A quarter arc gives 8 points at r sqrt(gamma / sin gamma), gamma = pi/16.
  Rs_Polygon two;
  two.x = {0.0, 0.3};
  two.y = {0.0, 0.0};
  auto c = Build(0.4, 0.2, two);
  std::vector<double> x, y;
  ASSERT_EQ(Rs_Contour_To_Polyline(c.get(), &x, &y), 32);
  const double g = kPi / 16, radius = 0.7 * std::sqrt(g / std::sin(g));
  for (int k = 0; k < 32; ++k) EXPECT_NEAR(std::hypot(x[k], y[k]), radius, 1e-12);
  EXPECT_NEAR(Calc_Polygon_Area(32, x.data(), y.data()), kPi * 0.49, 1e-12);
  EXPECT_NEAR(Calc_Polygon_Area(32, x.data(), y.data()), c->area, 1e-12);

  // Lines and arcs: close to the contour's area.
  auto r = Build(0.4, 0.2, Rect(-0.2, -0.3, 0.2, 0.3));
  const int n = Rs_Contour_To_Polyline(r.get(), &x, &y);
  EXPECT_EQ(n, 4 + 4 * 8);
  EXPECT_NEAR(Calc_Polygon_Area(n, x.data(), y.data()), r->area, 1e-3 * r->area);
}

// The fans of arcs met before are kept: the polygon of each arc is, bit for
// bit, the fan worked out with std::sin and std::cos, whatever arcs were
// asked for before (the same arc at other radii, other arcs in between,
// arcs of more points than are kept).
TEST(PerimeterProps, ArcFansAreThoseOfPlainSinAndCos) {
  struct Arc {
    double start, sweep, r, cx, cy;
  };
  const double q = kPi / 2;
  const Arc arcs[] = {
      {0.0, q, 0.4, 0.2, 0.3},       {q, q, 0.4, -0.2, 0.3},       {2 * q, q, 0.4, -0.2, -0.3},
      {3 * q, q, 0.4, 0.2, -0.3},    {0.0, q, 0.41, 0.2, 0.3},     {q, q, 0.41, -0.2, 0.3},
      {0.0, q, 0.7, 0.0, 0.0},       {0.3, 0.05, 0.5, 1.0, 2.0},   {0.3, 2 * q, 0.5, 1.0, 2.0},
      {0.3, 3 * q, 0.5, 1.0, 2.0},   {5.9, 0.8, 0.25, -1.0, 0.5},  {0.0, q, 0.4, 0.2, 0.3},
      {3 * q, q, 0.45, 0.2, -0.3},   {0.3, 2 * q, 0.6, 1.0, 2.0},  {0.3, 0.05, 0.5, 1.0, 2.0}};
  for (int round = 0; round < 2; ++round) {
    for (const Arc& a : arcs) {
      Rs_Contour c;
      const double end = a.start + a.sweep;
      c.elements = {Rs_Element{RS_ARC, RS_EFFECTIVE, a.cx + a.r * std::cos(a.start),
                               a.cy + a.r * std::sin(a.start), a.cx + a.r * std::cos(end),
                               a.cy + a.r * std::sin(end), a.cx, a.cy, a.r}};
      // The arc as the polygon reads it from its ends.
      const Rs_Element& e = c.elements[0];
      const double rx = e.x1 - e.cx, ry = e.y1 - e.cy;
      const double r = std::sqrt(rx * rx + ry * ry);
      const double chord = std::sqrt((e.x2 - e.x1) * (e.x2 - e.x1) + (e.y2 - e.y1) * (e.y2 - e.y1));
      const double h = std::min(chord / (2.0 * r), 1.0);
      const double phi0 = std::atan2(ry, rx), phi = 2.0 * std::atan2(h, std::sqrt(1.0 - h * h));
      const int n = static_cast<int>(std::ceil(phi * 16.0 / kPi - 1e-9));
      const double gamma = phi / n;
      const double radius = r * std::sqrt(gamma / std::sin(gamma));
      std::vector<double> x, y;
      ASSERT_EQ(Rs_Contour_To_Polyline(&c, &x, &y), n);
      for (int k = 0; k < n; ++k) {
        EXPECT_EQ(x[k], e.cx + radius * std::cos(phi0 + k * gamma)) << a.start << " " << k;
        EXPECT_EQ(y[k], e.cy + radius * std::sin(phi0 + k * gamma)) << a.start << " " << k;
      }
    }
  }
}

TEST(PerimeterProps, ParallelLengthsAndSideCodes) {
  auto c = Build(0.4, 0.2, Rect(-0.2, -0.3, 0.2, 0.3));
  EXPECT_NEAR(Rs_Sum_Length_Parallel_X(c.get(), RS_EFFECTIVE), 0.8, 1e-12);
  EXPECT_NEAR(Rs_Sum_Length_Parallel_Y(c.get(), RS_EFFECTIVE), 1.2, 1e-12);
  EXPECT_EQ(Rs_Sum_Length_Parallel_X(c.get(), RS_SHADOW), 0.0);

  Rs_Contour s;
  struct Case {
    int flags[4];
    int code;
  };
  const Case cases[] = {{{0, 0, 0, 0}, 0},  {{0, 0, 0, 1}, 1}, {{0, 1, 0, 0}, 1},
                        {{1, 0, 0, 0}, 2},  {{0, 0, 1, 0}, 2}, {{1, 1, 0, 0}, 3},
                        {{0, 0, 1, 1}, 3},  {{0, 1, 0, 1}, -1}, {{1, 0, 1, 0}, -1},
                        {{1, 1, 1, 0}, -1}, {{1, 1, 1, 1}, -1}};
  for (const Case& k : cases) {
    std::copy(k.flags, k.flags + 4, s.side_flags);
    EXPECT_EQ(Rs_Classify_Side_Flags(&s), k.code);
  }
}

}  // namespace
