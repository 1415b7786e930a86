// Points and polygons in the plane. The segment functions share one frame:
// the direction of the segment (Geo2d_Segment_Frame) with u along and v
// across it; a result is built in that frame and turned back.
#include "geometry/points.h"

#include <algorithm>
#include <cmath>

#include "base/math_constants.h"
#include "base/rounding.h"
#include "geometry/internal.h"

namespace {

constexpr double kHalfPi = kPi / 2;        // direction straight up
constexpr double kThreeHalfPi = 1.5 * kPi;  // direction straight down
constexpr double kTwoPi = 2 * kPi;

// Adds the period while the value, rounded to the given decimals, is
// negative. A value more than a million periods below zero is first reduced
// by fmod, so that the loop ends soon (and at all where adding the period no
// longer changes the value).
double Add_Period_While_Negative(double a, double period, int decimals) {
  if (a < -1e6 * period) a = std::fmod(a, period);
  while (Round_To_Decimals(a, decimals) < 0) a += period;
  return a;
}

}  // namespace

Geo2d_Frame Geo2d_Segment_Frame(double x1, double y1, double x2, double y2) {
  if (Geo2d_Counts_As_Zero(x2 - x1)) {
    if (y2 > y1) return {Geo2d_Cos_Up, 1.0};
    return {Geo2d_Cos_Down, -1.0};
  }
  const double a = Geo2d_Calc_Line_Angle(x1, y1, x2, y2);
  return {std::cos(a), std::sin(a)};
}

void Geo2d_Set_Orientation(int n, double* x, double* y, int ccw) {
  if (n < 1) return;
  double area = 0.0;
  for (int i = 0; i < n; i++) {
    const int j = (i + 1) % n;
    area += 0.5 * (x[i] * y[j] - x[j] * y[i]);
  }
  if (!((area < 0 && ccw == 1) || (area > 0 && ccw == 0))) return;
  Geo2d_Work_Array rx(n), ry(n);
  for (int i = 0; i < n; i++) {
    rx[i] = x[n - 1 - i];
    ry[i] = y[n - 1 - i];
  }
  std::copy(rx.data(), rx.data() + n, x);
  std::copy(ry.data(), ry.data() + n, y);
}

void Geo2d_To_Local_Coords(double* x, double* y, int n, double x0, double y0, double angle,
                           double scale) {
  Geo2d_To_Local_Coords_Cs(x, y, n, x0, y0, std::cos(angle), std::sin(angle), scale);
}

void Geo2d_To_Global_Coords(double* x, double* y, int n, double x0, double y0, double angle,
                            double scale) {
  Geo2d_To_Global_Coords_Cs(x, y, n, x0, y0, std::cos(angle), std::sin(angle), scale);
}

void Geo2d_To_Local_Pixels(double* x, double* y, int n, double x0, double y0, double angle,
                           double scale, int* ix, int* iy) {
  Geo2d_To_Local_Coords(x, y, n, x0, y0, angle, scale);
  // Half away from zero.
  auto to_pixel = [](double v) { return v >= 0 ? int(v + 0.5) : int(v - 0.5); };
  for (int i = 0; i < n; i++) {
    ix[i] = to_pixel(x[i]);
    iy[i] = to_pixel(y[i]);
  }
}

void Geo2d_Flip_Y(int n, const double* x, const double* y, double h, double* xo, double* yo) {
  for (int i = 0; i < n; i++) {
    xo[i] = x[i];
    yo[i] = h - y[i];
  }
  Geo2d_Set_Orientation(n, xo, yo, 1);
}

double Geo2d_Calc_Line_Angle(double x1, double y1, double x2, double y2) {
  if (Geo2d_Counts_As_Zero(x2 - x1)) return y2 > y1 ? kHalfPi : kThreeHalfPi;
  double a = std::atan((y2 - y1) / (x2 - x1));
  if (x1 > x2) a += kPi;
  return a;
}

double Geo2d_Calc_Direction_Angle(double x1, double y1, double x2, double y2) {
  const double dx = x2 - x1;
  const double dy = y2 - y1;
  if (Geo2d_Counts_As_Zero(dx)) return dy > 0 ? kHalfPi : kThreeHalfPi;
  if (Geo2d_Counts_As_Zero(dy)) return dx > 0 ? 0.0 : kPi;
  double a = std::atan2(dy, dx);
  if (a < 0) a += kTwoPi;
  return a;
}

double Geo2d_Calc_Vector_Angle(double x1, double y1, double x2, double y2, double x3, double y3,
                               double x4, double y4) {
  const double dx1 = x2 - x1, dy1 = y2 - y1;
  const double dx2 = x4 - x3, dy2 = y4 - y3;
  double c = (dx1 * dx2 + dy1 * dy2) / std::sqrt((dx1 * dx1 + dy1 * dy1) * (dx2 * dx2 + dy2 * dy2));
  // Rounding can put the cosine of nearly parallel vectors just outside
  // [-1, 1], where the root below would be NaN.
  c = std::clamp(c, -1.0, 1.0);
  return std::atan2(std::sqrt(1.0 - c * c), c);
}

double Geo2d_Calc_Mean_Angle(double a, double b) {
  a = Add_Period_While_Negative(a, 360.0, 3);
  b = Add_Period_While_Negative(b, 360.0, 3);
  const double lo = std::min(a, b);
  const double hi = std::max(a, b);
  double m = lo + (hi - lo) / 2;
  if (Round_To_Decimals(hi - lo, 3) > 180) m -= 180;
  return Add_Period_While_Negative(m, 360.0, 3);
}

double Geo2d_Calc_Mean_Angle_Deg(double a, double b) {
  // In radians the degree steps of the mean angle never apply, so for inputs
  // of 0 and above the result is the plain average. Negative inputs are
  // lifted by whole turns first and lowered again afterwards, which keeps
  // that meaning for every input.
  const double lo = std::min(a, b);
  if (lo < 0) {
    const double lift = 360.0 * std::ceil(-lo / 360.0);
    return Geo2d_Calc_Mean_Angle_Deg(a + lift, b + lift) - lift;
  }
  return Geo2d_Calc_Mean_Angle(a * 0.017453292519943295, b * 0.017453292519943295) *
         57.29577951308232;
}

double Geo2d_Normalize_Angle(double a) { return Add_Period_While_Negative(a, kTwoPi, 4); }

void Geo2d_Calc_Point_On_Line(double x1, double y1, double x2, double y2, double d, int from_end,
                              double* x, double* y) {
  const Geo2d_Frame f = Geo2d_Segment_Frame(x1, y1, x2, y2);
  const double u = (from_end ? f.u(x2, y2) : f.u(x1, y1)) + d;
  f.to_global(u, f.v(x1, y1), x, y);
}

int Geo2d_Calc_Point_From_Segment_End(double x1, double y1, double x2, double y2, double d,
                                      double* x, double* y) {
  const Geo2d_Frame f = Geo2d_Segment_Frame(x1, y1, x2, y2);
  const double u = (d > 0 ? f.u(x1, y1) : f.u(x2, y2)) + d;
  f.to_global(u, f.v(x1, y1), x, y);
  const double length = std::sqrt((x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2));
  return std::fabs(d) > length ? 1 : 0;
}

void Geo2d_Offset_Segment(double* x1, double* y1, double* x2, double* y2, double d) {
  const Geo2d_Frame f = Geo2d_Segment_Frame(*x1, *y1, *x2, *y2);
  const double u1 = f.u(*x1, *y1), v1 = f.v(*x1, *y1);
  const double u2 = f.u(*x2, *y2), v2 = f.v(*x2, *y2);
  f.to_global(u1, v1 + d, x1, y1);
  f.to_global(u2, v2 + d, x2, y2);
}

double Geo2d_Calc_Width_In_Direction(int n, const double* x, const double* y, double angle) {
  if (n < 1) return Geo2d_No_Width;
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  double lo = x[0] * c + y[0] * s;
  double hi = lo;
  for (int i = 1; i < n; i++) {
    const double p = x[i] * c + y[i] * s;
    lo = std::min(lo, p);
    hi = std::max(hi, p);
  }
  return hi - lo;
}

void Geo2d_Project_Points_On_Line(int n, double* x, double* y, double x1, double y1, double x2,
                                  double y2) {
  const Geo2d_Frame f = Geo2d_Segment_Frame(x1, y1, x2, y2);
  const double v = f.v(x1, y1);
  for (int i = 0; i < n; i++) f.to_global(f.u(x[i], y[i]), v, &x[i], &y[i]);
}

double Geo2d_Calc_Point_Line_Distance(double px, double py, double x1, double y1, double x2,
                                      double y2) {
  const Geo2d_Frame f = Geo2d_Segment_Frame(x1, y1, x2, y2);
  return std::fabs(f.c * (py - y2) - f.s * (px - x2));
}

double Geo2d_Mirror_Value(double v, double m) { return 2 * m - v; }

void Geo2d_Sin_Cos(double a, double* s, double* c) {
  *s = std::sin(a);
  *c = std::cos(a);
}

double Geo2d_Turn_Remainder(double a) {
  constexpr double turn = 2.0 * kPi;
  const double m = std::fabs(a);
  if (m < turn) return a;
  if (m > turn && m < 2.0 * turn) return a > 0.0 ? a - turn : a + turn;
  return std::fmod(a, turn);
}
