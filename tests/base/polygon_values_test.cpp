/*
 * Checks the polygon integrals, centroid, perimeter and principal rectangle against values worked
 * out by hand. Expect_Values runs the whole set of integral functions over one point list, so a
 * shape test needs just its corners and one Expected row. The closing edge from the last corner to
 * the first is implied, and the corner order decides the sign of the moments but not of the area.
 * One rectangle test also checks that the caller's coordinates are rewritten.
 */
#include "base/polygon_values.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

struct Expected {
  double area, xs, ys, perimeter, sx, sy, ix, iy, ixy;
};

void Expect_Values(const std::vector<double>& x, const std::vector<double>& y, const Expected& e) {
  int n = static_cast<int>(x.size());
  EXPECT_DOUBLE_EQ(Calc_Polygon_Area(n, x.data(), y.data()), e.area);
  double xs, ys;
  EXPECT_EQ(Calc_Polygon_Centroid(n, x.data(), y.data(), &xs, &ys), 0);
  EXPECT_DOUBLE_EQ(xs, e.xs);
  EXPECT_DOUBLE_EQ(ys, e.ys);
  // The struct variant must agree exactly with the pointer variant, hence EXPECT_EQ without a
  // tolerance.
  Polygon_Point p = Calc_Polygon_Centroid_Point(n, x.data(), y.data());
  EXPECT_EQ(p.x, xs);
  EXPECT_EQ(p.y, ys);
  EXPECT_DOUBLE_EQ(Calc_Polygon_Perimeter(n, x.data(), y.data()), e.perimeter);
  EXPECT_DOUBLE_EQ(Calc_Polygon_Static_Moment_X(n, x.data(), y.data()), e.sx);
  EXPECT_DOUBLE_EQ(Calc_Polygon_Static_Moment_Y(n, x.data(), y.data()), e.sy);
  EXPECT_DOUBLE_EQ(Calc_Polygon_Inertia_X(n, x.data(), y.data()), e.ix);
  EXPECT_DOUBLE_EQ(Calc_Polygon_Inertia_Y(n, x.data(), y.data()), e.iy);
  EXPECT_DOUBLE_EQ(Calc_Polygon_Inertia_XY(n, x.data(), y.data()), e.ixy);
}

TEST(PolygonValues, UnitSquare) {
  // Integrals over [0,1]²: ∫y = 1/2, ∫y² = 1/3, ∫xy = 1/4.
  Expect_Values({0, 1, 1, 0}, {0, 0, 1, 1},
                {1.0, 0.5, 0.5, 4.0, 0.5, 0.5, 1.0 / 3.0, 1.0 / 3.0, 0.25});
}

TEST(PolygonValues, LShape) {
  // [0,2]x[0,1] plus [0,1]x[1,2]: area 2 + 1, centroids (1, 0.5) and (0.5, 1.5).
  // ∫y² = 2/3 + 7/3, ∫x² = 8/3 + 1/3, ∫xy = 2·0.5 + 0.5·1.5.
  Expect_Values({0, 2, 2, 1, 1, 0}, {0, 0, 1, 1, 2, 2},
                {3.0, 5.0 / 6.0, 5.0 / 6.0, 8.0, 2.5, 2.5, 3.0, 3.0, 1.75});
}

TEST(PolygonValues, ClockwiseSquareGivesPositiveAreaAndNegativeMoments) {
  // The side is 2, so ∫y = 4 and ∫y² = 16/3, negated by the clockwise order. The centroid stays at
  // (1, 1): dividing the moment -4 by the positive area 4 would give -1.
  Expect_Values({0, 0, 2, 2}, {0, 2, 2, 0},
                {4.0, 1.0, 1.0, 8.0, -4.0, -4.0, -16.0 / 3.0, -16.0 / 3.0, -4.0});
}

TEST(PolygonValues, EmptyPolygon) {
  // Starting from 0 shows that the call itself writes the NaN, although it returns 0.
  double xs = 0, ys = 0;
  EXPECT_EQ(Calc_Polygon_Centroid(0, nullptr, nullptr, &xs, &ys), 0);
  EXPECT_TRUE(std::isnan(xs));
  EXPECT_TRUE(std::isnan(ys));
  EXPECT_EQ(Calc_Polygon_Area(0, nullptr, nullptr), 0.0);
  EXPECT_EQ(Calc_Polygon_Inertia_X(0, nullptr, nullptr), 0.0);
}

TEST(PolygonPrincipalRectangle, RectangleIsMovedToItsCentroid) {
  std::vector<double> x = {0, 4, 4, 0}, y = {0, 0, 1, 1};
  double b, h, angle;
  Calc_Polygon_Principal_Rectangle(4, x.data(), y.data(), &b, &h, &angle);
  EXPECT_DOUBLE_EQ(angle, 0.0);
  EXPECT_DOUBLE_EQ(b, 4.0);
  EXPECT_DOUBLE_EQ(h, 1.0);
  // The centroid (2, 0.5) is subtracted in place, so the corner (4, 1) becomes (2, 0.5).
  EXPECT_EQ(x, (std::vector<double>{-2, 2, 2, -2}));
  EXPECT_EQ(y, (std::vector<double>{-0.5, -0.5, 0.5, 0.5}));
}

TEST(PolygonPrincipalRectangle, TurnedRectangleAndSquare) {
  // The 4 x 1 rectangle turned by 30 degrees about a far point.
  const double t = M_PI / 6.0, c = std::cos(t), s = std::sin(t);
  std::vector<double> x, y;
  const double u[] = {0, 4, 4, 0}, v[] = {0, 0, 1, 1};
  for (int i = 0; i < 4; ++i) {
    x.push_back(10.0 + c * u[i] - s * v[i]);
    y.push_back(5.0 + s * u[i] + c * v[i]);
  }
  double b, h, angle;
  Calc_Polygon_Principal_Rectangle(4, x.data(), y.data(), &b, &h, &angle);
  // The sign of the angle is left open; its size must match within the rounding error of sine and
  // cosine.
  EXPECT_NEAR(std::fabs(angle), t, 1e-12);
  EXPECT_NEAR(b, 4.0, 1e-12);
  EXPECT_NEAR(h, 1.0, 1e-12);

  // A square has every direction principal: angle 0, not NaN.
  std::vector<double> sx = {0, 2, 2, 0}, sy = {0, 0, 2, 2};
  Calc_Polygon_Principal_Rectangle(4, sx.data(), sy.data(), &b, &h, &angle);
  EXPECT_EQ(angle, 0.0);
  EXPECT_DOUBLE_EQ(b, 2.0);
  EXPECT_DOUBLE_EQ(h, 2.0);
}

}  // namespace
