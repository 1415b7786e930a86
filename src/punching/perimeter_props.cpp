// Centroid, W1, equal-area polygon, parallel lengths and side code of a
// perimeter.
#include "punching/perimeter_props.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/rounding.h"
#include "punching/recent_results.h"

namespace {

// Steps per metre of the midpoint rule, and the most steps one piece takes:
// a piece longer than 100 m (no slab has one; a mistyped coordinate does)
// is sampled more coarsely instead of taking the memory and time of
// billions of steps.
constexpr double kStepsPerMetre = 1000.0;
constexpr double kMaxStepsPerPiece = 100000.0;

long Step_Count(double length) {
  double steps = kStepsPerMetre * length;
  if (!(steps <= kMaxStepsPerPiece)) steps = kMaxStepsPerPiece;  // NaN too
  return static_cast<long>(std::max(steps, 0.0)) + 1;
}

// Half the swept angle of an arc from its chord c and radius r (at most a
// half turn, which is all a contour holds).
double Half_Angle(double c, double r) {
  if (r <= 0.0) return 0.0;
  const double q = std::min(c / (2.0 * r), 1.0);
  return std::atan2(q, std::sqrt(1.0 - q * q));
}

struct Sample {
  double x, y, step;
};

// The step middles of every piece with flag 0 in contour order, appended to
// samples; returns the total length of those pieces.
double Sample_Effective(const Rs_Contour& c, std::vector<Sample>* samples) {
  double total = 0.0;
  for (const Rs_Element& e : c.elements) {
    if (e.flag != RS_EFFECTIVE) continue;
    if (e.type == RS_LINE) {
      const double dx = e.x2 - e.x1, dy = e.y2 - e.y1;
      const double length = std::sqrt(dx * dx + dy * dy);
      if (length <= 0.0) continue;
      const long m = Step_Count(length);
      const double step = length / m;
      for (long k = 0; k < m; ++k) {
        const double t = (step / 2.0 + k * step) / length;
        samples->push_back({e.x1 + dx * t, e.y1 + dy * t, step});
      }
      total += length;
    } else if (e.type == RS_ARC) {
      const double rx = e.x1 - e.cx, ry = e.y1 - e.cy;
      const double r = std::sqrt(rx * rx + ry * ry);
      const double chord = std::sqrt((e.x2 - e.x1) * (e.x2 - e.x1) + (e.y2 - e.y1) * (e.y2 - e.y1));
      const double s = 2.0 * r * Half_Angle(chord, r);
      const long m = Step_Count(s);
      const double step = s / m;
      for (long k = 0; k < m && r > 0.0; ++k) {
        const double phi = (step / 2.0 + k * step) / r;
        const double c = std::cos(phi), sn = std::sin(phi);
        samples->push_back({e.cx + rx * c - ry * sn, e.cy + rx * sn + ry * c, step});
      }
      total += s;
    }
  }
  return total;
}

// What the midpoint rule gives for the effective line of one contour.
struct Line_Moments {
  double x_c = 0.0, y_c = 0.0;  // centroid (the raw sums for a line of no length)
  double w_x = 0.0, w_y = 0.0;  // sum |x - x_c| dl, sum |y - y_c| dl
};

// One sampling serves the centroid and the moments about it.
Line_Moments Calc_Line_Moments(const Rs_Contour& c) {
  static std::vector<Sample> samples;
  samples.clear();
  const double total = Sample_Effective(c, &samples);
  Line_Moments m;
  double sx = 0.0, sy = 0.0;
  for (const Sample& p : samples) {
    sx += p.x * p.step;
    sy += p.y * p.step;
  }
  if (Round_To_Decimals(total, 4) > 0) {
    sx /= total;
    sy /= total;
  }
  m.x_c = sx;
  m.y_c = sy;
  for (const Sample& p : samples) {
    m.w_y += std::fabs(p.y - m.y_c) * p.step;
    m.w_x += std::fabs(p.x - m.x_c) * p.step;
  }
  return m;
}

// The polygon of Rs_Contour_To_Polyline.
void Calc_Polyline(const Rs_Contour& c, std::vector<double>* x, std::vector<double>* y) {
  x->clear();
  y->clear();
  for (const Rs_Element& e : c.elements) {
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
}

// What is derived from the pieces of one contour, each part computed when
// first asked for.
struct Contour_Data {
  bool has_moments = false;
  Line_Moments moments;
  bool has_polyline = false;
  std::vector<double> x, y;
};

// The perimeter search meets the same perimeters again for every load case:
// the data of the last few hundred contours are kept, keyed by the bits of
// their pieces.
Recent_Results<Contour_Data> recent_contours(256);

Contour_Data& Data_Of(const Rs_Contour& c) {
  static std::vector<double> key;
  key.clear();
  for (const Rs_Element& e : c.elements)
    key.insert(key.end(), {static_cast<double>(e.type), static_cast<double>(e.flag), e.x1, e.y1,
                           e.x2, e.y2, e.cx, e.cy, e.r});
  if (Contour_Data* known = recent_contours.Find(key)) return *known;
  return recent_contours.Keep(key, Contour_Data{});
}

const Line_Moments& Line_Moments_Of(const Rs_Contour& c) {
  Contour_Data& d = Data_Of(c);
  if (!d.has_moments) {
    d.moments = Calc_Line_Moments(c);
    d.has_moments = true;
  }
  return d.moments;
}

}  // namespace

void Rs_Contour_Centroid(const Rs_Contour* contour, double* x_c, double* y_c) {
  Line_Moments m;
  if (contour) m = Line_Moments_Of(*contour);
  if (x_c) *x_c = m.x_c;
  if (y_c) *y_c = m.y_c;
}

void Rs_Calc_W1(const Rs_Contour* contour, double* w_y, double* w_x, double* e_x, double* e_y) {
  double xl = 0.0, yl = 0.0;
  Line_Moments m;
  if (contour) {
    Rs_Load_Centre(contour, &xl, &yl);
    m = Line_Moments_Of(*contour);
  }
  if (w_y) *w_y = m.w_y;
  if (w_x) *w_x = m.w_x;
  if (e_x) *e_x = m.x_c - xl;
  if (e_y) *e_y = m.y_c - yl;
}

int Rs_Contour_To_Polyline(const Rs_Contour* contour, std::vector<double>* x,
                           std::vector<double>* y) {
  if (!contour) {
    x->clear();
    y->clear();
    return 0;
  }
  Contour_Data& d = Data_Of(*contour);
  if (!d.has_polyline) {
    Calc_Polyline(*contour, &d.x, &d.y);
    d.has_polyline = true;
  }
  *x = d.x;
  *y = d.y;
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
