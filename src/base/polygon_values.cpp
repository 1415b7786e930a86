// Polygon section values by the shoelace sums. With corner i and its
// successor j the cross term is c_i = x_i y_j - x_j y_i; every value is a
// sum of c_i times a polynomial of the two corners.
#include "base/polygon_values.h"

#include <cmath>
#include <limits>

namespace {

// Sum over the sides of c_i * term(x_i, y_i, x_j, y_j).
template <typename Term>
double Side_Sum(int n, const double* x, const double* y, Term term) {
  double sum = 0.0;
  for (int i = 0; i < n; ++i) {
    int j = i + 1 < n ? i + 1 : 0;
    double c = x[i] * y[j] - x[j] * y[i];
    sum += c * term(x[i], y[i], x[j], y[j]);
  }
  return sum;
}

double Signed_Double_Area(int n, const double* x, const double* y) {
  return Side_Sum(n, x, y, [](double, double, double, double) { return 1.0; });
}

}  // namespace

double Calc_Polygon_Area(int n, const double* x, const double* y) {
  return std::fabs(Calc_Polygon_Signed_Area(n, x, y));
}

double Calc_Polygon_Signed_Area(int n, const double* x, const double* y) {
  if (n < 1) return 0.0;
  return Signed_Double_Area(n, x, y) / 2.0;
}

int Calc_Polygon_Centroid(int n, const double* x, const double* y, double* x_s, double* y_s) {
  if (n < 1) {
    *x_s = *y_s = std::numeric_limits<double>::quiet_NaN();
    return 0;
  }
  double a3 = 3.0 * Signed_Double_Area(n, x, y);
  *x_s = Side_Sum(n, x, y, [](double xi, double, double xj, double) { return xi + xj; }) / a3;
  *y_s = Side_Sum(n, x, y, [](double, double yi, double, double yj) { return yi + yj; }) / a3;
  return 0;
}

Polygon_Point Calc_Polygon_Centroid_Point(int n, const double* x, const double* y) {
  Polygon_Point p;
  Calc_Polygon_Centroid(n, x, y, &p.x, &p.y);
  return p;
}

double Calc_Polygon_Perimeter(int n, const double* x, const double* y) {
  double sum = 0.0;
  for (int i = 0; i < n; ++i) {
    int j = i + 1 < n ? i + 1 : 0;
    sum += std::hypot(x[j] - x[i], y[j] - y[i]);
  }
  return sum;
}

double Calc_Polygon_Static_Moment_X(int n, const double* x, const double* y) {
  return Side_Sum(n, x, y, [](double, double yi, double, double yj) { return yi + yj; }) / 6.0;
}

double Calc_Polygon_Static_Moment_Y(int n, const double* x, const double* y) {
  return Side_Sum(n, x, y, [](double xi, double, double xj, double) { return xi + xj; }) / 6.0;
}

double Calc_Polygon_Inertia_X(int n, const double* x, const double* y) {
  return Side_Sum(
             n, x, y,
             [](double, double yi, double, double yj) { return yi * yi + yi * yj + yj * yj; }) /
         12.0;
}

double Calc_Polygon_Inertia_Y(int n, const double* x, const double* y) {
  return Side_Sum(
             n, x, y,
             [](double xi, double, double xj, double) { return xi * xi + xi * xj + xj * xj; }) /
         12.0;
}

double Calc_Polygon_Inertia_XY(int n, const double* x, const double* y) {
  return Side_Sum(n, x, y,
                  [](double xi, double yi, double xj, double yj) {
                    return xi * yj + 2.0 * xi * yi + 2.0 * xj * yj + xj * yi;
                  }) /
         24.0;
}

void Calc_Polygon_Principal_Rectangle(int n, double* x, double* y, double* b, double* h,
                                      double* angle) {
  if (n < 1) {
    // All moments vanish: the angle's quotient 0 / 0 is NaN, and so is the rectangle.
    *angle = *b = *h = std::numeric_limits<double>::quiet_NaN();
    return;
  }
  double xs, ys;
  Calc_Polygon_Centroid(n, x, y, &xs, &ys);
  for (int i = 0; i < n; ++i) {
    x[i] -= xs;
    y[i] -= ys;
  }
  double area = Calc_Polygon_Area(n, x, y);
  double ix = Calc_Polygon_Inertia_X(n, x, y);
  double iy = Calc_Polygon_Inertia_Y(n, x, y);
  double ixy = Calc_Polygon_Inertia_XY(n, x, y);
  // A section with I_x = I_y and I_xy = 0 (a square, a circle) has every
  // direction principal; take 0 instead of the NaN of the quotient 0 / 0.
  double phi = (ix - iy == 0.0 && ixy == 0.0) ? 0.0 : 0.5 * std::atan(2.0 * ixy / (ix - iy));
  *angle = phi;
  double c2 = std::cos(2.0 * phi), s2 = std::sin(2.0 * phi);
  double i1 = ((ix - iy) * c2 + (ix + iy)) / 2.0 + ixy * s2;
  double i2 = ((ix + iy) + (iy - ix) * c2) / 2.0 - ixy * s2;
  *h = std::sqrt(std::sqrt(i1 / i2) * area);
  *b = area / *h;
}
