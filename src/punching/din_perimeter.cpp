// Perimeters of the DIN 1045-1 path.
//
// A rectangle (also the loaded part of a wall end or wall corner) gives
// twelve pieces: two straight halves on each side and a quarter arc at each
// corner, starting at the upper right and running counter-clockwise. A
// circle gives four quarter arcs. The rule for long loaded areas
// (DIN 1045-1, 10.5.2 (5)) takes out the middle of the long sides (and of
// the short sides where b_1 < c_min); free edges cut the chain on the
// negative sides; the effective length leaves out what lies in the shadow of
// openings within 6 d (Bild 40) and what lies beyond the file's slab
// outline (punching/din_outline.h).
#include "punching/din_perimeter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/math_constants.h"
#include "base/rounding.h"
#include "frame/load_lengths.h"
#include "geometry/polygon_ops.h"
#include "punching/din_outline.h"
#include "punching/perimeter_props.h"

namespace {

constexpr double kTwoPi = 2.0 * kPi;
constexpr double kOnAxis = 1e-5;      // a point this close to the y axis
constexpr double kShortened = 0.005;  // a cut below this does not count
constexpr double kSamePoint = 1e-9;   // lengths and points this close are the same (m)

struct Pieces {
  int n = 0;
  int type[DST_DIN_PIECES] = {};
  double x0[DST_DIN_PIECES] = {}, y0[DST_DIN_PIECES] = {};
  double x1[DST_DIN_PIECES] = {}, y1[DST_DIN_PIECES] = {};
  double xc[DST_DIN_PIECES] = {}, yc[DST_DIN_PIECES] = {};

  void Set(int k, int t, double ax, double ay, double bx, double by, double cx = 0.0,
           double cy = 0.0) {
    type[k] = t;
    x0[k] = ax;
    y0[k] = ay;
    x1[k] = bx;
    y1[k] = by;
    xc[k] = t == DST_DIN_ARC ? cx : 0.0;
    yc[k] = t == DST_DIN_ARC ? cy : 0.0;
  }
  void Leave_Out(int first, int last) {
    for (int k = first; k <= last; ++k) type[k] = DST_DIN_LEFT_OUT;
  }
  double Contour() const { return Dst_Calc_Contour_Length(n, type, x0, y0, x1, y1, xc, yc); }
};

double Arc_Sweep(double r, double chord) {
  if (r <= 0.0) return 0.0;
  return 2.0 * std::asin(std::clamp(chord / (2.0 * r), -1.0, 1.0));
}

double Piece_Length(int type, double x0, double y0, double x1, double y1, double xc, double yc) {
  const double chord = std::hypot(x1 - x0, y1 - y0);
  if (type == DST_DIN_STRAIGHT) return chord;
  if (type != DST_DIN_ARC) return 0.0;
  const double r = std::hypot(x0 - xc, y0 - yc);
  return r * Arc_Sweep(r, chord);
}

// The point s metres along a piece.
void Piece_Point(int type, double x0, double y0, double x1, double y1, double xc, double yc,
                 double length, double s, double* x, double* y) {
  if (type == DST_DIN_ARC) {
    const double r = std::hypot(x0 - xc, y0 - yc);
    const double phi = std::atan2(y0 - yc, x0 - xc) + s / r;
    *x = xc + r * std::cos(phi);
    *y = yc + r * std::sin(phi);
  } else {
    *x = x0 + (x1 - x0) * s / length;
    *y = y0 + (y1 - y0) * s / length;
  }
}

// Where (metres along it) a piece meets the ray from the origin in the
// direction phi: at most one point of a straight piece, two of an arc's
// circle. A straight piece along the ray keeps one direction and has none.
int Ray_Crossings(int type, double x0, double y0, double x1, double y1, double xc, double yc,
                  double length, double phi, double at[2]) {
  const double ux = std::cos(phi), uy = std::sin(phi);
  auto On_Ray = [&](double x, double y) { return ux * x + uy * y > 0.0; };
  int count = 0;
  if (type == DST_DIN_STRAIGHT) {
    // The point P0 + t (P1 - P0) / length lies on the ray's line where
    // u x P = 0.
    const double across = ux * (y1 - y0) - uy * (x1 - x0);
    if (across == 0.0) return 0;
    const double t = -(ux * y0 - uy * x0) * length / across;
    double x, y;
    Piece_Point(type, x0, y0, x1, y1, xc, yc, length, t, &x, &y);
    if (On_Ray(x, y)) at[count++] = t;
    return count;
  }
  // The point C + r (cos t, sin t) lies on the ray's line where
  // r sin(t - phi) = -(u x C).
  const double r = std::hypot(x0 - xc, y0 - yc);
  if (!(r > 0.0)) return 0;
  const double k = -(ux * yc - uy * xc) / r;
  if (std::fabs(k) > 1.0) return 0;
  const double turn = std::asin(k), start = std::atan2(y0 - yc, x0 - xc);
  for (double t : {phi + turn, phi + kPi - turn}) {
    if (!On_Ray(xc + r * std::cos(t), yc + r * std::sin(t))) continue;
    double sweep = t - start;
    sweep -= kTwoPi * std::floor(sweep / kTwoPi);
    at[count++] = r * sweep;
  }
  return count;
}

// The twelve pieces round a rectangle 2 hx by 2 hy.
void Build_Rectangle(double hx, double hy, double a, Pieces* p) {
  p->n = 12;
  p->Set(0, DST_DIN_STRAIGHT, hx, hy + a, 0.0, hy + a);
  p->Set(1, DST_DIN_STRAIGHT, 0.0, hy + a, -hx, hy + a);
  p->Set(2, DST_DIN_ARC, -hx, hy + a, -hx - a, hy, -hx, hy);
  p->Set(3, DST_DIN_STRAIGHT, -hx - a, hy, -hx - a, 0.0);
  p->Set(4, DST_DIN_STRAIGHT, -hx - a, 0.0, -hx - a, -hy);
  p->Set(5, DST_DIN_ARC, -hx - a, -hy, -hx, -hy - a, -hx, -hy);
  p->Set(6, DST_DIN_STRAIGHT, -hx, -hy - a, 0.0, -hy - a);
  p->Set(7, DST_DIN_STRAIGHT, 0.0, -hy - a, hx, -hy - a);
  p->Set(8, DST_DIN_ARC, hx, -hy - a, hx + a, -hy, hx, -hy);
  p->Set(9, DST_DIN_STRAIGHT, hx + a, -hy, hx + a, 0.0);
  p->Set(10, DST_DIN_STRAIGHT, hx + a, 0.0, hx + a, hy);
  p->Set(11, DST_DIN_ARC, hx + a, hy, hx, hy + a, hx, hy);
}

// The middle 2 delta of the sides parallel to x (x_side) or to y taken out.
void Cut_Middle(bool x_side, double delta, Pieces* p) {
  if (x_side) {
    p->x1[0] = delta;
    p->x0[1] = -delta;
    p->x1[6] = -delta;
    p->x0[7] = delta;
  } else {
    p->y1[3] = delta;
    p->y0[4] = -delta;
    p->y1[9] = -delta;
    p->y0[10] = delta;
  }
}

void Build_Circle(double r, Pieces* p) {
  p->n = 4;
  p->Set(0, DST_DIN_ARC, 0.0, r, -r, 0.0, 0.0, 0.0);
  p->Set(1, DST_DIN_ARC, -r, 0.0, 0.0, -r, 0.0, 0.0);
  p->Set(2, DST_DIN_ARC, 0.0, -r, r, 0.0, 0.0, 0.0);
  p->Set(3, DST_DIN_ARC, r, 0.0, 0.0, r, 0.0, 0.0);
}

// Cuts the chain at the free edges x = xe and y = ye of the edge class.
void Cut_At_Edges(int kind, int edge_class, double xe, double ye, int x_shortened, int y_shortened,
                  Pieces* p) {
  if (kind == DST_DIN_CIRCLE) {
    const double r = p->y0[0];
    if (edge_class == DST_POSITION_EDGE_X) {
      p->Set(0, DST_DIN_STRAIGHT, 0.0, r, xe, r);
      p->Set(1, DST_DIN_STRAIGHT, xe, -r, 0.0, -r);
    } else if (edge_class == DST_POSITION_CORNER) {
      p->Set(0, DST_DIN_STRAIGHT, 0.0, r, xe, r);
      p->Leave_Out(1, 1);
      p->Set(2, DST_DIN_STRAIGHT, r, ye, r, 0.0);
    } else if (edge_class == DST_POSITION_EDGE_Y) {
      p->Set(1, DST_DIN_STRAIGHT, -r, 0.0, -r, ye);
      p->Set(2, DST_DIN_STRAIGHT, r, ye, r, 0.0);
    }
    return;
  }
  if (edge_class == DST_POSITION_EDGE_X) {
    p->Leave_Out(2, 5);
    p->x1[1] = xe;
    p->x0[6] = xe;
    if (kind == DST_DIN_WALL_END && x_shortened) {
      p->Leave_Out(1, 1);
      p->Leave_Out(6, 6);
    }
  } else if (edge_class == DST_POSITION_CORNER) {
    p->Leave_Out(2, 8);
    p->x1[1] = xe;
    p->y0[9] = ye;
    if (kind == DST_DIN_WALL_CORNER && y_shortened) p->Leave_Out(9, 9);
    if (kind == DST_DIN_WALL_CORNER && x_shortened) p->Leave_Out(1, 1);
  } else if (edge_class == DST_POSITION_EDGE_Y) {
    p->Leave_Out(5, 8);
    p->y1[4] = ye;
    p->y0[9] = ye;
  }
}

int Opening_Count(const Dst_Geometry_Record* g) {
  if (!g) return 0;
  return std::clamp(g->opening_count, 0, DST_DIN_OPENINGS);
}

// Whether the outline holds the chain whole (its arcs are quarters between
// axis directions: their ends bound them).
bool Holds_Chain(const Dst_Polygon& outline, int n, const int* type, const double* x0,
                 const double* y0, const double* x1, const double* y1) {
  if (outline.count() < 3) return true;
  double x_lo = DST_DIN_NONE, y_lo = DST_DIN_NONE, x_hi = -DST_DIN_NONE, y_hi = -DST_DIN_NONE;
  for (int k = 0; k < n; ++k) {
    if (type[k] != DST_DIN_STRAIGHT && type[k] != DST_DIN_ARC) continue;
    x_lo = std::min({x_lo, x0[k], x1[k]});
    x_hi = std::max({x_hi, x0[k], x1[k]});
    y_lo = std::min({y_lo, y0[k], y1[k]});
    y_hi = std::max({y_hi, y0[k], y1[k]});
  }
  return x_lo > x_hi || Dst_DIN_Slab_Holds_Box(outline, x_lo, y_lo, x_hi, y_hi);
}

// The outline where it may cut the chain, none where it holds it whole.
const Dst_Polygon& Cutting(const Pieces& q, const Dst_Polygon& outline, const Dst_Polygon& none) {
  return Holds_Chain(outline, q.n, q.type, q.x0, q.y0, q.x1, q.y1) ? none : outline;
}

// The point s metres along a piece from its start.
void Point_Along(int type, double x0, double y0, double x1, double y1, double xc, double yc,
                 double length, double s, double* x, double* y) {
  if (type == DST_DIN_STRAIGHT) {
    *x = x0 + (x1 - x0) * s / length;
    *y = y0 + (y1 - y0) * s / length;
    return;
  }
  const double r = std::hypot(x0 - xc, y0 - yc);
  const double phi = std::atan2(y0 - yc, x0 - xc) + s / r;
  *x = xc + r * std::cos(phi);
  *y = yc + r * std::sin(phi);
}

// Whether the chain's gap from (ax, ay), where it leaves the slab, to
// (bx, by), where it comes back, is a notch's: it leaves across side i and
// comes back across side k (a point at a corner lies on both its sides) and
// every side from i to k, one way round the slab or the other, is a notch's
// in the reading of the outline (roles parallel to the slab's sides).
bool Notch_Gap(const Dst_Polygon& slab, const std::vector<Dst_Side_Role>& roles, double ax,
               double ay, double bx, double by) {
  const int n = slab.count();
  if (n < 3 || roles.size() != static_cast<std::size_t>(n)) return false;
  const double* x = slab.x.data();
  const double* y = slab.y.data();
  const auto on_side = [&](int i, double px, double py) {
    const int j = (i + 1) % n;
    return Geo2d_Point_Segment_Distance(px, py, x[i], y[i], x[j], y[j]) <= Geo2d_On_Outline;
  };
  // Sides from..to, counter-clockwise, all a notch's.
  const auto notch_run = [&](int from, int to) {
    for (int k = from;; k = (k + 1) % n) {
      if (roles[k] != Dst_Side_Role::Notch) return false;
      if (k == to) return true;
    }
  };
  for (int i = 0; i < n; ++i) {
    if (!on_side(i, ax, ay)) continue;
    for (int k = 0; k < n; ++k)
      if (on_side(k, bx, by) && (notch_run(i, k) || notch_run(k, i))) return true;
  }
  return false;
}

// The lengths of a chain against the slab's outline (empty: none; roles:
// the reading's role of each of its sides, none without) and the shadows
// of openings, and whether the outline holds it round the loaded area. The
// chain's gaps are where it leaves the slab: its stretches beyond the
// outline and where it is cut at a free edge (left-out pieces, and a
// circle's jump along the edge); the middle that the rule for long loaded
// areas takes out of a side is no gap (the slab goes on there). A gap that
// a notch's sides close (Notch_Gap: it leaves the slab and comes back
// across sides of the notch, the sides between them the notch's too, as a
// slot's bottom) is the part in that notch; more
// than one other gap, the slab's edges on two sides, leaves runs that close
// on no edge round the loaded area, and the check follows one notch.
struct Chain_Lengths {
  double u = 0.0;       // effective length
  double beyond = 0.0;  // geometric length beyond the outline
  bool leaves = false;  // the outline leaves nothing of the chain, or runs apart
  int notch_gaps = 0;   // gaps that a notch's sides close
};

Chain_Lengths Measure_Chain(int kind, int n, const int* type, const double* x0, const double* y0,
                            const double* x1, const double* y1, const double* xc, const double* yc,
                            int opening_count, const double* starts, const double* ends,
                            const Dst_Polygon& slab, const std::vector<Dst_Side_Role>& roles) {
  Chain_Lengths m;
  const double exact = Dst_Calc_Contour_Length(n, type, x0, y0, x1, y1, xc, yc);
  m.u = exact;
  const bool cut = slab.count() >= 3;
  if (opening_count <= 0 && !cut) return m;
  double shadowed = 0.0;
  // The chain's stretches in order: inside, beyond the outline (from where
  // it leaves to where it comes back), or cut.
  struct Stretch {
    int state;  // 0 cut, 1 inside, 2 beyond
    double ax = 0.0, ay = 0.0, bx = 0.0, by = 0.0;
  };
  std::vector<Stretch> inside;
  std::vector<Dst_DIN_Run> runs;
  std::vector<Dst_DIN_Part> parts;
  int first = -1, last = -1;
  auto Jump = [&](int from, int to) {
    return kind == DST_DIN_CIRCLE && std::hypot(x0[to] - x1[from], y0[to] - y1[from]) > kSamePoint;
  };
  for (int k = 0; k < n; ++k) {
    if (type[k] != DST_DIN_STRAIGHT && type[k] != DST_DIN_ARC) {
      inside.push_back({0});
      continue;
    }
    if (last >= 0 && Jump(last, k)) inside.push_back({0});
    if (first < 0) first = k;
    last = k;
    const double length = Piece_Length(type[k], x0[k], y0[k], x1[k], y1[k], xc[k], yc[k]);
    Dst_DIN_Piece_Runs(type[k], x0[k], y0[k], x1[k], y1[k], xc[k], yc[k], length, slab, &runs);
    for (const Dst_DIN_Run& run : runs) {
      Stretch stretch{run.inside ? 1 : 2};
      if (!run.inside) {
        m.beyond += run.to - run.from;
        Point_Along(type[k], x0[k], y0[k], x1[k], y1[k], xc[k], yc[k], length, run.from,
                    &stretch.ax, &stretch.ay);
        Point_Along(type[k], x0[k], y0[k], x1[k], y1[k], xc[k], yc[k], length, run.to, &stretch.bx,
                    &stretch.by);
      }
      inside.push_back(stretch);
    }
    if (opening_count <= 0) continue;
    // A stretch beyond the outline is left out already.
    for (const Dst_DIN_Run& run : runs) {
      if (!run.inside) continue;
      Dst_DIN_Shadow_Parts(type[k], x0[k], y0[k], x1[k], y1[k], xc[k], yc[k], length, run.from,
                           run.to, opening_count, starts, ends, &parts);
      for (const Dst_DIN_Part& part : parts)
        if (part.shadowed) shadowed += part.to - part.from;
    }
  }
  if (last >= 0 && Jump(last, first)) inside.push_back({0});
  // Each gap from a stretch inside on to the next: a notch's, or another.
  int gaps = 0, notches = 0;
  const std::size_t count = inside.size();
  bool any_inside = false;
  for (std::size_t i = 0; i < count; ++i) {
    if (inside[i].state != 1 || inside[(i + 1) % count].state == 1) {
      any_inside = any_inside || inside[i].state == 1;
      continue;
    }
    any_inside = true;
    std::size_t j = (i + 1) % count, end = j;
    bool beyond_only = true;
    for (; inside[j].state != 1; j = (j + 1) % count) {
      beyond_only = beyond_only && inside[j].state == 2;
      end = j;
    }
    const Stretch& from = inside[(i + 1) % count];
    const Stretch& to = inside[end];
    if (beyond_only && Notch_Gap(slab, roles, from.ax, from.ay, to.bx, to.by))
      ++notches;
    else
      ++gaps;
  }
  m.leaves = cut && (!any_inside || gaps > 1 || notches > 1);
  m.notch_gaps = notches;
  m.u = std::max(exact - m.beyond - shadowed, 0.0);
  return m;
}

}  // namespace

double Dst_DIN_Direction(double x, double y) {
  if (std::fabs(x) < kOnAxis) return y >= 0.0 ? 0.5 * kPi : 1.5 * kPi;
  double phi = std::atan2(y, x);
  if (phi < 0.0) phi += kTwoPi;
  return phi;
}

double Dst_DIN_Opening_Shift_X(const Dst_DIN_Load_Area& s, const Dst_Geometry_Record* g) {
  if (!g || s.kind != DST_DIN_WALL_END) return 0.0;
  return -Dst_Wall_End_Shift(g->b, s.c_x);
}

bool Dst_DIN_Slab_Holds_Perimeter(const Dst_Polygon& outline, const Dst_DIN_Perimeter& p) {
  return Holds_Chain(outline, std::min(p.n, DST_DIN_PIECES), p.type, p.x0, p.y0, p.x1, p.y1);
}

double Dst_Calc_Contour_Length(int n, const int* type, const double* x0, const double* y0,
                               const double* x1, const double* y1, const double* xc,
                               const double* yc) {
  double u = 0.0;
  for (int k = 0; k < n; ++k) u += Piece_Length(type[k], x0[k], y0[k], x1[k], y1[k], xc[k], yc[k]);
  return u;
}

double Dst_Calc_Effective_Length(int n, const int* type, const double* x0, const double* y0,
                                 const double* x1, const double* y1, const double* xc,
                                 const double* yc, int opening_count, const double* starts,
                                 const double* ends, const Dst_Polygon* outline) {
  const Dst_Polygon none;
  return Measure_Chain(DST_DIN_RECTANGLE, n, type, x0, y0, x1, y1, xc, yc, opening_count, starts,
                       ends, outline ? *outline : none, {})
      .u;
}

int Dst_Point_In_Shadow(double x, double y, int count, const double* starts, const double* ends) {
  const double phi = Dst_DIN_Direction(x, y);
  for (int i = 0; i < count; ++i) {
    const double s = starts[i], e = ends[i];
    if (e > s) {
      if (phi > s && phi < e) return 1;
    } else if (e < s) {
      if ((phi < e && phi < kPi) || (phi > s && phi > kPi)) return 1;
    }
  }
  return 0;
}

void Dst_DIN_Shadow_Parts(int type, double x0, double y0, double x1, double y1, double xc,
                          double yc, double length, double from, double to, int count,
                          const double* starts, const double* ends,
                          std::vector<Dst_DIN_Part>* parts) {
  parts->clear();
  if (!(to > from) || (type != DST_DIN_STRAIGHT && type != DST_DIN_ARC)) return;
  const int ranges = std::clamp(count, 0, DST_DIN_OPENINGS);
  double cuts[4 * DST_DIN_OPENINGS + 2];
  int n = 0;
  cuts[n++] = from;
  for (int i = 0; i < ranges; ++i) {
    if (starts[i] == ends[i]) continue;  // a range that holds nothing
    for (double bound : {starts[i], ends[i]}) {
      double at[2];
      const int m = Ray_Crossings(type, x0, y0, x1, y1, xc, yc, length, bound, at);
      for (int j = 0; j < m; ++j)
        if (at[j] > from && at[j] < to) cuts[n++] = at[j];
    }
  }
  cuts[n++] = to;
  std::sort(cuts, cuts + n);
  for (int i = 0; i + 1 < n; ++i) {
    if (!(cuts[i + 1] > cuts[i])) continue;
    double x, y;
    Piece_Point(type, x0, y0, x1, y1, xc, yc, length, 0.5 * (cuts[i] + cuts[i + 1]), &x, &y);
    parts->push_back({cuts[i], cuts[i + 1], Dst_Point_In_Shadow(x, y, ranges, starts, ends) == 1});
  }
}

double Dst_Calc_Opening_Distance(const Dst_DIN_Load_Area& s, const Dst_Geometry_Record* g, int i) {
  if (!g || i < 0 || i >= DST_CALC_OPENINGS) return DST_DIN_NONE;
  const bool round_area = s.kind == DST_DIN_CIRCLE;
  const double c_x = s.c_x, c_y = s.c_y;
  const double ox = g->opening_x[i] + Dst_DIN_Opening_Shift_X(s, g), oy = g->opening_y[i];
  if (g->opening_form[i] == 2) {
    const double r = g->opening_dim_1[i] / 2.0;
    if (round_area) return std::hypot(ox, oy) - c_x / 2.0 - r;
    const double dx = std::max(std::fabs(ox) - c_x / 2.0, 0.0);
    const double dy = std::max(std::fabs(oy) - c_y / 2.0, 0.0);
    return std::hypot(dx, dy) - r;
  }
  const double hw = g->opening_dim_1[i] / 2.0, ht = g->opening_dim_2[i] / 2.0;
  if (round_area) {
    const double dx = std::max(std::fabs(ox) - hw, 0.0);
    const double dy = std::max(std::fabs(oy) - ht, 0.0);
    return std::hypot(dx, dy) - c_x / 2.0;
  }
  const double dx = std::max(std::fabs(ox) - hw - c_x / 2.0, 0.0);
  const double dy = std::max(std::fabs(oy) - ht - c_y / 2.0, 0.0);
  return std::hypot(dx, dy);
}

void Dst_Calc_Opening_Shadow(const Dst_DIN_Load_Area& s, int form, double x, double y, double l1,
                             double l2, double angle, double* start, double* end, int* flag) {
  int replaced = 0;
  double lo, hi;
  if (form == 2) {
    const double rho = std::hypot(x, y);
    const double centre = Dst_DIN_Direction(x, y);
    // The tangents from the origin to the circle: half-angle asin((D/2)/ρ)
    // (arctan would make the shadow narrower than the opening casts it).
    const double w = rho > l1 / 2.0 ? std::asin((l1 / 2.0) / rho) : kPi;
    lo = centre - w;
    hi = centre + w;
    if (lo < 0.0) lo += kTwoPi;
    if (hi > kTwoPi) hi -= kTwoPi;
  } else {
    double wx = l1, wy = l2;
    const double band_y = s.kind == DST_DIN_CIRCLE ? s.c_x / 2.0 : s.c_y / 2.0;
    const double band_x = s.c_x / 2.0;
    if (y - l2 / 2.0 >= -band_y && y + l2 / 2.0 <= band_y && l1 > l2) {
      wx = std::sqrt(l1 * l2);
      replaced = 1;
    } else if (x - l1 / 2.0 >= -band_x && x + l1 / 2.0 <= band_x && l2 > l1) {
      wy = std::sqrt(l1 * l2);
      replaced = 1;
    }
    const double cx[4] = {-wx / 2.0, wx / 2.0, wx / 2.0, -wx / 2.0};
    const double cy[4] = {-wy / 2.0, -wy / 2.0, wy / 2.0, wy / 2.0};
    double dir[4];
    const double c = std::cos(angle), sn = std::sin(angle);
    for (int k = 0; k < 4; ++k)
      dir[k] = Dst_DIN_Direction(x + c * cx[k] - sn * cy[k], y + sn * cx[k] + c * cy[k]);
    lo = *std::min_element(dir, dir + 4);
    hi = *std::max_element(dir, dir + 4);
    if (hi - lo > kPi) {
      for (double& d : dir)
        if (d < kPi) d += kTwoPi;
      lo = *std::min_element(dir, dir + 4);
      hi = *std::max_element(dir, dir + 4) - kTwoPi;
    }
  }
  if (start) *start = lo;
  if (end) *end = hi;
  if (flag) *flag = replaced;
}

double Dst_Build_DIN_Perimeter(const Dst_DIN_Load_Area& s, const Dst_Geometry_Record* g,
                               int shorten, double d, double a, Dst_DIN_Perimeter* out) {
  if (!out) return 0.0;
  const bool footing = g && g->slab_kind == DST_SLAB_FOOTING;
  const double hx = s.c_x / 2.0, hy = s.c_y / 2.0;

  out->haunch_inside = s.l_hx > 0.0 && s.l_hx < a && s.l_hy > 0.0 && s.l_hy < a ? 1 : 0;
  out->d = d;
  out->a = a;
  out->x_shortened = out->y_shortened = 0;

  Pieces p;
  if (s.kind == DST_DIN_CIRCLE) {
    Build_Circle(hx + a, &p);
    out->c_max = out->c_min = out->b_1 = out->b_2 = 0.0;
  } else {
    Build_Rectangle(hx, hy, a, &p);
    const double c_max = std::max(s.c_x, s.c_y), c_min = std::min(s.c_x, s.c_y);
    double b_1 = c_min, b_2 = c_max;
    const bool long_area = 2.0 * (s.c_x + s.c_y) > 11.0 * d ||
                           (c_min > 0.0 && Round_To_Decimals(c_max / c_min - 2.0, 3) > 0.0);
    if (shorten && long_area) {
      b_1 = std::min(c_min, 2.8 * d);
      b_2 = std::min({c_max, 2.0 * c_min, 5.6 * d - b_1});
      if (b_2 < c_max) {
        const double delta = (c_max - b_2) / 2.0;
        const bool x_side = std::fabs(c_max - s.c_x) < 1e-5;
        Cut_Middle(x_side, delta, &p);
        if (delta > kShortened) (x_side ? out->x_shortened : out->y_shortened) = 1;
      }
      if (b_1 < c_min) {
        const double delta = (c_min - b_1) / 2.0;
        const bool y_side = std::fabs(c_min - s.c_x) >= 1e-5 || std::fabs(s.c_x - s.c_y) < 1e-5;
        Cut_Middle(!y_side, delta, &p);
        if (delta > kShortened) (y_side ? out->y_shortened : out->x_shortened) = 1;
      }
    }
    out->c_max = c_max;
    out->c_min = c_min;
    out->b_2 = b_2;
    out->b_1 = b_1;
  }

  // Shadows of the openings within 6 d.
  const int openings = Opening_Count(g);
  out->opening_count = openings;
  const double shift = Dst_DIN_Opening_Shift_X(s, g);
  for (int i = 0; i < DST_DIN_OPENINGS; ++i) {
    out->shadow_start[i] = out->shadow_end[i] = 0.0;
    out->replaced[i] = 0;
    if (i >= openings) continue;
    if (Dst_Calc_Opening_Distance(s, g, i) > 6.0 * d + 1e-5) continue;
    Dst_Calc_Opening_Shadow(s, g->opening_form[i], g->opening_x[i] + shift, g->opening_y[i],
                            g->opening_dim_1[i], g->opening_dim_2[i], 0.0, &out->shadow_start[i],
                            &out->shadow_end[i], &out->replaced[i]);
  }

  // The slab's outline: nothing beyond it counts.
  Dst_Polygon outline;
  std::vector<Dst_Side_Role> roles;
  Dst_DIN_Slab_Outline(s, g, &outline, &roles);
  const Dst_Polygon none;
  auto Measure = [&](const Pieces& q) {
    return Measure_Chain(s.kind, q.n, q.type, q.x0, q.y0, q.x1, q.y1, q.xc, q.yc, openings,
                         out->shadow_start, out->shadow_end, Cutting(q, outline, none), roles);
  };
  const Pieces uncut = p;
  const Chain_Lengths m_uncut = Measure(uncut);

  // Free edges.
  int edge_class = DST_POSITION_INTERIOR;
  if (s.kind == DST_DIN_WALL_END) {
    edge_class = DST_POSITION_EDGE_X;
  } else if (s.kind == DST_DIN_WALL_CORNER) {
    edge_class = DST_POSITION_CORNER;
  } else if (!footing) {
    const bool in_x = s.e_x <= 2.0 * a, in_y = s.e_y <= 2.0 * a;
    edge_class = in_x && in_y ? DST_POSITION_CORNER
                 : in_x       ? DST_POSITION_EDGE_X
                 : in_y       ? DST_POSITION_EDGE_Y
                              : DST_POSITION_INTERIOR;
  }
  const double xe = -hx - std::min(s.e_x, DST_DIN_NONE);
  const double ye = -(s.kind == DST_DIN_CIRCLE ? hx : hy) - std::min(s.e_y, DST_DIN_NONE);
  Cut_At_Edges(s.kind, edge_class, xe, ye, out->x_shortened, out->y_shortened, &p);
  Chain_Lengths m = Measure(p);
  // The uncut perimeter only where it is shorter: cut by an outline that
  // runs along the free edge it is the same.
  if (edge_class != DST_POSITION_INTERIOR && m_uncut.u < m.u - kSamePoint) {
    p = uncut;
    m = m_uncut;
    edge_class = DST_POSITION_INTERIOR;
  }

  out->edge_class = edge_class;
  out->n = p.n;
  for (int k = 0; k < DST_DIN_PIECES; ++k) {
    out->type[k] = k < p.n ? p.type[k] : DST_DIN_LEFT_OUT;
    out->x0[k] = p.x0[k];
    out->y0[k] = p.y0[k];
    out->x1[k] = p.x1[k];
    out->y1[k] = p.y1[k];
    out->xc[k] = p.xc[k];
    out->yc[k] = p.yc[k];
  }
  out->u_0 = p.Contour() - m.beyond;
  out->u_beyond = m.beyond;
  out->leaves_slab = m.leaves ? 1 : 0;
  out->notch_gap = !m.leaves && m.notch_gaps == 1 ? 1 : 0;
  out->notches = outline.count() >= 3 ? Dst_DIN_Notch_Corners_Within(s, g, a) : 0;
  out->u = m.u;
  return m.u;
}

Dst_DIN_Counted_Moments Dst_Calc_DIN_Counted_Moments(const Dst_DIN_Load_Area& s,
                                                     const Dst_Geometry_Record* g,
                                                     const Dst_DIN_Perimeter& p,
                                                     bool at_outline) {
  // The counted parts as the Eurocode's pieces: the same runs and shadow
  // parts that u counts (Measure_Chain), about the centre of the loaded
  // area (a contour without points of a loaded area has it at the origin).
  Dst_Polygon outline;
  Dst_DIN_Slab_Outline(s, g, &outline);
  const Dst_Polygon none;
  const int n = std::min(p.n, DST_DIN_PIECES);
  const Dst_Polygon& cutting =
      !at_outline || Holds_Chain(outline, n, p.type, p.x0, p.y0, p.x1, p.y1) ? none : outline;
  Rs_Contour counted;
  std::vector<Dst_DIN_Run> runs;
  std::vector<Dst_DIN_Part> parts;
  for (int k = 0; k < n; ++k) {
    const int type = p.type[k];
    if (type != DST_DIN_STRAIGHT && type != DST_DIN_ARC) continue;
    const double length = Piece_Length(type, p.x0[k], p.y0[k], p.x1[k], p.y1[k], p.xc[k], p.yc[k]);
    Dst_DIN_Piece_Runs(type, p.x0[k], p.y0[k], p.x1[k], p.y1[k], p.xc[k], p.yc[k], length, cutting,
                       &runs);
    for (const Dst_DIN_Run& run : runs) {
      if (!run.inside) continue;
      Dst_DIN_Shadow_Parts(type, p.x0[k], p.y0[k], p.x1[k], p.y1[k], p.xc[k], p.yc[k], length,
                           run.from, run.to, p.opening_count, p.shadow_start, p.shadow_end, &parts);
      for (const Dst_DIN_Part& part : parts) {
        if (part.shadowed) continue;
        Rs_Element e{type == DST_DIN_ARC ? RS_ARC : RS_LINE, RS_EFFECTIVE, 0, 0, 0, 0, 0, 0, 0};
        Point_Along(type, p.x0[k], p.y0[k], p.x1[k], p.y1[k], p.xc[k], p.yc[k], length, part.from,
                    &e.x1, &e.y1);
        Point_Along(type, p.x0[k], p.y0[k], p.x1[k], p.y1[k], p.xc[k], p.yc[k], length, part.to,
                    &e.x2, &e.y2);
        if (type == DST_DIN_ARC) {
          e.cx = p.xc[k];
          e.cy = p.yc[k];
          e.r = std::hypot(p.x0[k] - p.xc[k], p.y0[k] - p.yc[k]);
        }
        counted.elements.push_back(e);
      }
    }
  }
  Dst_DIN_Counted_Moments m;
  Rs_Calc_W1(&counted, &m.w_x, &m.w_y, &m.e_x, &m.e_y);
  return m;
}
