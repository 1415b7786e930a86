// The file's slab outline in the DIN 1045-1 path.
//
// The crossings of a piece with the outline split it; each stretch between
// two crossings is inside or beyond as its middle is. The areas are exact:
// the outline clipped to a box (Sutherland-Hodgman, exact for the convex
// box whatever the outline's shape), and its common part with a disc as the
// sum over its sides of the triangle from the centre cut by the circle.
#include "punching/din_outline.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/math_constants.h"
#include "base/polygon_values.h"
#include "frame/slab_outline.h"
#include "geometry/polygon_ops.h"
#include "punching/din_perimeter.h"

namespace {

// Stretches shorter than this (m) are no stretch: crossings found twice at a
// vertex of the outline.
constexpr double kSamePlace = 1e-12;
// A side of the outline this close to a box (m) runs along it, not into it.
constexpr double kAlong = 1e-9;

double Cross(double ax, double ay, double bx, double by) {
  return ax * by - ay * bx;
}

// The parameters u in [0, 1] where the segment a-b meets the circle.
int Circle_Segment(double cx, double cy, double r, double ax, double ay, double bx, double by,
                   double u[2]) {
  const double dx = bx - ax, dy = by - ay, fx = ax - cx, fy = ay - cy;
  const double a = dx * dx + dy * dy;
  if (a <= 0.0) return 0;
  const double b = 2.0 * (fx * dx + fy * dy), c = fx * fx + fy * fy - r * r;
  const double disc = b * b - 4.0 * a * c;
  if (disc < 0.0) return 0;
  const double root = std::sqrt(disc);
  int n = 0;
  for (const double v : {(-b - root) / (2.0 * a), (-b + root) / (2.0 * a)})
    if (v >= 0.0 && v <= 1.0) u[n++] = v;
  return n;
}

// The outline clipped to the side of x (axis 0) or y (axis 1) = bound that
// sign points to.
void Clip(int axis, double bound, double sign, std::vector<double>* x, std::vector<double>* y) {
  const std::size_t n = x->size();
  std::vector<double> cx, cy;
  auto Side = [&](std::size_t i) { return sign * ((axis == 0 ? (*x)[i] : (*y)[i]) - bound); };
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t j = (i + 1) % n;
    const double si = Side(i), sj = Side(j);
    if (si >= 0.0) {
      cx.push_back((*x)[i]);
      cy.push_back((*y)[i]);
    }
    if ((si >= 0.0) != (sj >= 0.0)) {
      const double t = si / (si - sj);
      cx.push_back((*x)[i] + t * ((*x)[j] - (*x)[i]));
      cy.push_back((*y)[i] + t * ((*y)[j] - (*y)[i]));
    }
  }
  *x = std::move(cx);
  *y = std::move(cy);
}

void Clip_To_Box(const Dst_Polygon& outline, double x_lo, double y_lo, double x_hi, double y_hi,
                 std::vector<double>* x, std::vector<double>* y) {
  *x = outline.x;
  *y = outline.y;
  Clip(0, x_lo, 1.0, x, y);
  Clip(0, x_hi, -1.0, x, y);
  Clip(1, y_lo, 1.0, x, y);
  Clip(1, y_hi, -1.0, x, y);
}

// The signed area of the triangle (0, a, b) within the disc of radius r
// about 0.
double Triangle_In_Disc(double ax, double ay, double bx, double by, double r) {
  double u[4] = {0.0, 0.0, 0.0, 1.0};
  const int n = 2 + Circle_Segment(0.0, 0.0, r, ax, ay, bx, by, u + 1);
  u[n - 1] = 1.0;
  double area = 0.0;
  for (int k = 0; k + 1 < n; ++k) {
    const double px = ax + u[k] * (bx - ax), py = ay + u[k] * (by - ay);
    const double qx = ax + u[k + 1] * (bx - ax), qy = ay + u[k + 1] * (by - ay);
    const double mx = (px + qx) / 2.0, my = (py + qy) / 2.0;
    const double cross = Cross(px, py, qx, qy);
    if (mx * mx + my * my <= r * r)
      area += cross / 2.0;
    else
      area += r * r / 2.0 * std::atan2(cross, px * qx + py * qy);
  }
  return area;
}

}  // namespace

void Dst_DIN_Slab_Outline(const Dst_DIN_Load_Area& s, const Dst_Geometry_Record* g,
                          Dst_Polygon* outline, std::vector<Dst_Side_Role>* roles) {
  outline->clear();
  if (roles) roles->clear();
  if (!g) return;
  // The slab the one reading cuts perimeters at, counter-clockwise: a
  // wall's faces moved onto the wall, a footing's notches alone.
  Dst_Outline_Reading reading = Dst_Read_Outline(*g);
  if (reading.slab.count() < 3) return;
  *outline = std::move(reading.slab);
  if (roles) *roles = std::move(reading.slab_roles);
  const double shift = Dst_DIN_Opening_Shift_X(s, g);
  for (double& x : outline->x) x += shift;
}

int Dst_DIN_Notch_Corners_Within(const Dst_DIN_Load_Area& s, const Dst_Geometry_Record* g,
                                 double reach) {
  if (!g) return 0;
  // The loaded area in the record's coordinates, where the reading stands:
  // a rectangle's corners, or a circle's centre widened by its radius.
  const double shift = Dst_DIN_Opening_Shift_X(s, g);
  const double hx = s.c_x / 2.0, hy = s.c_y / 2.0;
  if (s.kind == DST_DIN_CIRCLE) {
    const double x = -shift, y = 0.0;
    return Dst_Notch_Corners_Within(Dst_Read_Outline(*g), 1, &x, &y, hx, reach);
  }
  const double x[4] = {hx - shift, -hx - shift, -hx - shift, hx - shift};
  const double y[4] = {hy, hy, -hy, -hy};
  return Dst_Notch_Corners_Within(Dst_Read_Outline(*g), 4, x, y, 0.0, reach);
}

bool Dst_DIN_Inside_Slab(const Dst_Polygon& outline, double x, double y) {
  return outline.count() < 3 || Geo2d_Point_Within_Polygon(outline.count(), outline.x.data(),
                                                           outline.y.data(), x, y, Geo2d_On_Outline);
}

bool Dst_DIN_Slab_Holds_Box(const Dst_Polygon& outline, double x_lo, double y_lo, double x_hi,
                            double y_hi) {
  const int n = outline.count();
  if (n < 3) return true;
  x_lo += kAlong;
  y_lo += kAlong;
  x_hi = std::max(x_hi - kAlong, x_lo);
  y_hi = std::max(y_hi - kAlong, y_lo);
  for (int i = 0; i < n; ++i) {
    const int j = (i + 1) % n;
    // The side against the box drawn in by kAlong (Liang-Barsky).
    const double x0 = outline.x[i], y0 = outline.y[i];
    const double dx = outline.x[j] - x0, dy = outline.y[j] - y0;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x0 - x_lo, x_hi - x0, y0 - y_lo, y_hi - y0};
    double t0 = 0.0, t1 = 1.0;
    bool apart = false;
    for (int k = 0; k < 4 && !apart; ++k) {
      if (p[k] == 0.0) {
        apart = q[k] < 0.0;
      } else if (p[k] < 0.0) {
        t0 = std::max(t0, q[k] / p[k]);
      } else {
        t1 = std::min(t1, q[k] / p[k]);
      }
    }
    if (!apart && t0 <= t1) return false;
  }
  return Dst_DIN_Inside_Slab(outline, (x_lo + x_hi) / 2.0, (y_lo + y_hi) / 2.0);
}

void Dst_DIN_Piece_Runs(int type, double x0, double y0, double x1, double y1, double xc, double yc,
                        double length, const Dst_Polygon& outline, std::vector<Dst_DIN_Run>* runs) {
  runs->clear();
  if (!(length > 0.0) || (type != DST_DIN_STRAIGHT && type != DST_DIN_ARC)) return;
  const int n = outline.count();
  std::vector<Geo2d_Run> parts;
  if (type == DST_DIN_ARC) {
    const double r = std::hypot(x0 - xc, y0 - yc);
    Geo2d_Arc_Runs(xc, yc, r, std::atan2(y0 - yc, x0 - xc), r > 0.0 ? length / r : 0.0, n,
                   outline.x.data(), outline.y.data(), Geo2d_On_Outline, &parts);
  } else {
    Geo2d_Segment_Runs(x0, y0, x1, y1, n, outline.x.data(), outline.y.data(), Geo2d_On_Outline,
                       &parts);
  }
  for (const Geo2d_Run& part : parts) {
    // Stretches shorter than this are no stretch: crossings found twice at
    // a vertex of the outline.
    if ((part.to - part.from) * length < kSamePlace && parts.size() > 1) continue;
    if (!runs->empty() && runs->back().inside == part.inside)
      runs->back().to = part.to * length;
    else
      runs->push_back({runs->empty() ? 0.0 : runs->back().to, part.to * length, part.inside});
  }
  if (!runs->empty()) runs->back().to = length;
}

double Dst_DIN_Box_Beyond_Slab(const Dst_Polygon& outline, double x_lo, double y_lo, double x_hi,
                               double y_hi) {
  if (outline.count() < 3 || !(x_hi > x_lo) || !(y_hi > y_lo)) return 0.0;
  std::vector<double> x, y;
  Clip_To_Box(outline, x_lo, y_lo, x_hi, y_hi, &x, &y);
  const double inside = Calc_Polygon_Area(static_cast<int>(x.size()), x.data(), y.data());
  return (x_hi - x_lo) * (y_hi - y_lo) - inside;
}

double Dst_DIN_Quarter_Disc_Beyond_Slab(const Dst_Polygon& outline, double x_c, double y_c,
                                        double r, int sx, int sy) {
  if (outline.count() < 3 || !(r > 0.0)) return 0.0;
  std::vector<double> x, y;
  Clip_To_Box(outline, std::min(x_c, x_c + sx * r), std::min(y_c, y_c + sy * r),
              std::max(x_c, x_c + sx * r), std::max(y_c, y_c + sy * r), &x, &y);
  double inside = 0.0;
  const std::size_t n = x.size();
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t j = (i + 1) % n;
    inside += Triangle_In_Disc(x[i] - x_c, y[i] - y_c, x[j] - x_c, y[j] - y_c, r);
  }
  return kPi / 4.0 * r * r - std::fabs(inside);
}
