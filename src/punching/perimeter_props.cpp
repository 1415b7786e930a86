// Centroid, W1, equal-area polygon, parallel lengths and side code of a
// perimeter.
#include "punching/perimeter_props.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/rounding.h"

namespace {

// Steps per metre of the midpoint rule.
constexpr double kStepsPerMetre = 1000.0;

// Half the swept angle of an arc from its chord c and radius r (at most a
// half turn, which is all a contour holds).
double Half_Angle(double c, double r) {
  if (r <= 0.0) return 0.0;
  const double q = std::min(c / (2.0 * r), 1.0);
  return std::atan2(q, std::sqrt(1.0 - q * q));
}

// Calls visit(x, y, step) at the step middles of every piece with flag 0 and
// returns the total length of those pieces.
template <typename Visit>
double Sample_Effective(const Rs_Contour& c, Visit visit) {
  double total = 0.0;
  for (const Rs_Element& e : c.elements) {
    if (e.flag != RS_EFFECTIVE) continue;
    if (e.type == RS_LINE) {
      const double dx = e.x2 - e.x1, dy = e.y2 - e.y1;
      const double length = std::sqrt(dx * dx + dy * dy);
      if (length <= 0.0) continue;
      const long m = static_cast<long>(kStepsPerMetre * length) + 1;
      const double step = length / m;
      for (long k = 0; k < m; ++k) {
        const double t = (step / 2.0 + k * step) / length;
        visit(e.x1 + dx * t, e.y1 + dy * t, step);
      }
      total += length;
    } else if (e.type == RS_ARC) {
      const double rx = e.x1 - e.cx, ry = e.y1 - e.cy;
      const double r = std::sqrt(rx * rx + ry * ry);
      const double chord = std::sqrt((e.x2 - e.x1) * (e.x2 - e.x1) + (e.y2 - e.y1) * (e.y2 - e.y1));
      const double s = 2.0 * r * Half_Angle(chord, r);
      const long m = static_cast<long>(kStepsPerMetre * s) + 1;
      const double step = s / m;
      for (long k = 0; k < m && r > 0.0; ++k) {
        const double phi = (step / 2.0 + k * step) / r;
        const double c = std::cos(phi), sn = std::sin(phi);
        visit(e.cx + rx * c - ry * sn, e.cy + rx * sn + ry * c, step);
      }
      total += s;
    }
  }
  return total;
}

}  // namespace

void Rs_Contour_Centroid(const Rs_Contour* contour, double* x_c, double* y_c) {
  double sx = 0.0, sy = 0.0, total = 0.0;
  if (contour) {
    total = Sample_Effective(*contour, [&](double x, double y, double step) {
      sx += x * step;
      sy += y * step;
    });
  }
  if (Round_To_Decimals(total, 4) > 0) {
    sx /= total;
    sy /= total;
  }
  if (x_c) *x_c = sx;
  if (y_c) *y_c = sy;
}

void Rs_Calc_W1(const Rs_Contour* contour, double* w_y, double* w_x, double* e_x, double* e_y) {
  double xl = 0.0, yl = 0.0, xc = 0.0, yc = 0.0, wy = 0.0, wx = 0.0;
  if (contour) {
    Rs_Load_Centre(contour, &xl, &yl);
    Rs_Contour_Centroid(contour, &xc, &yc);
    Sample_Effective(*contour, [&](double x, double y, double step) {
      wy += std::fabs(y - yc) * step;
      wx += std::fabs(x - xc) * step;
    });
  }
  if (w_y) *w_y = wy;
  if (w_x) *w_x = wx;
  if (e_x) *e_x = xc - xl;
  if (e_y) *e_y = yc - yl;
}

int Rs_Contour_To_Polyline(const Rs_Contour* contour, std::vector<double>* x,
                           std::vector<double>* y) {
  x->clear();
  y->clear();
  if (!contour) return 0;
  for (const Rs_Element& e : contour->elements) {
    if (e.type == RS_LINE) {
      x->push_back(e.x1);
      y->push_back(e.y1);
      continue;
    }
    if (e.type != RS_ARC) continue;
    const double rx = e.x1 - e.cx, ry = e.y1 - e.cy;
    const double r = std::sqrt(rx * rx + ry * ry);
    const double chord = std::sqrt((e.x2 - e.x1) * (e.x2 - e.x1) + (e.y2 - e.y1) * (e.y2 - e.y1));
    const double phi = 2.0 * Half_Angle(chord, r);
    // At most 32 points per half turn; the count of a quarter arc is 8 even
    // when its angle comes out a rounding step above pi/2.
    const int n = static_cast<int>(std::ceil(phi * 16.0 / std::numbers::pi - 1e-9));
    if (n < 1) continue;
    const double gamma = phi / n;
    const double phi0 = std::atan2(ry, rx);
    const double radius = r * std::sqrt(gamma / std::sin(gamma));
    for (int k = 0; k < n; ++k) {
      x->push_back(e.cx + radius * std::cos(phi0 + k * gamma));
      y->push_back(e.cy + radius * std::sin(phi0 + k * gamma));
    }
  }
  return static_cast<int>(x->size());
}

namespace {

double Sum_Parallel(const Rs_Contour* contour, int flag, bool along_x) {
  double sum = 0.0;
  if (!contour) return sum;
  for (const Rs_Element& e : contour->elements) {
    if (e.flag != flag) continue;
    const double across = along_x ? e.y1 - e.y2 : e.x1 - e.x2;
    if (Round_To_Decimals(std::fabs(across), 2) == 0) sum += Rs_Element_Length(&e);
  }
  return sum;
}

}  // namespace

double Rs_Sum_Length_Parallel_X(const Rs_Contour* contour, int flag) {
  return Sum_Parallel(contour, flag, true);
}

double Rs_Sum_Length_Parallel_Y(const Rs_Contour* contour, int flag) {
  return Sum_Parallel(contour, flag, false);
}

int Rs_Classify_Side_Flags(const Rs_Contour* contour) {
  if (!contour) return 0;
  const int* f = contour->side_flags;
  const int x = (f[RS_SIDE_PLUS_X] ? 1 : 0) + (f[RS_SIDE_MINUS_X] ? 1 : 0);
  const int y = (f[RS_SIDE_PLUS_Y] ? 1 : 0) + (f[RS_SIDE_MINUS_Y] ? 1 : 0);
  if (x + y == 0) return 0;
  if (x + y == 1) return y == 1 ? 1 : 2;
  if (x == 1 && y == 1) return 3;
  return -1;
}
