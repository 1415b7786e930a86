// Curve and polygon tools.
//
// What the tools guarantee:
// - Ctools_Offset_Polygon takes polygons of any number of vertices: a large
//   outline is offset, never returned unchanged under a success code.
// - Ctools_Intersect_Segments takes each segment's parameter along its
//   longer axis; a segment without extent is parallel to everything (1).
// - Ctools_Simpson gives 0 for n = 0 as for a negative n.
// - Ctools_Intersect_Polygons also finds the common part of two polygons
//   whose boundaries cross without a vertex of either lying inside the
//   other (two crossing strips): its walk then starts where a boundary
//   enters the other polygon, instead of giving an empty result. A point
//   that repeats an earlier one (within the 0.01 of the walk) is left out
//   and the walk goes on, so that a vertex lying that close to a crossing
//   does not cut off the rest of the polygon.
// Scratch arrays are vectors; a failed allocation gives zero results: area
// and moments 0, code 1 from the offset, an empty intersection.
#include "material/ctools.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

namespace {

constexpr double kInsideTol = -1e-4;  // relative tolerance of "within the segment"

struct Eval {
  double value = 0.0;
  bool defined = true;  // false: vertical segment that the abscissa misses
  bool inside = true;
};

// Value at u of the segment from (u1, v1) to (u2, v2), with the degenerate
// rules of the segment interpolation.
Eval Evaluate(double u1, double v1, double u2, double v2, double u) {
  Eval e;
  const double du = u2 - u1;
  const double dv = v2 - v1;
  if (std::fabs(du) >= CTOOLS_EPS) {
    e.value = v1 + (u - u1) / du * dv;
  } else if (std::fabs(u - u1) < CTOOLS_EPS) {
    e.value = (v1 + v2) / 2.0;
  } else if (std::fabs(dv) < CTOOLS_EPS) {
    e.value = v1 + (u - u1);
  } else {
    e.value = 0.0;
    e.defined = false;
    e.inside = false;
    return e;
  }
  e.inside = (u - u1) * (u2 - u) >= kInsideTol * std::fabs(e.value);
  return e;
}

// The value between va (at pa) and vb (at pb) at the parameter p; false
// (value 0) when the parameters coincide and the values differ.
bool Interpolate_By_Parameter(double pa, double va, double pb, double vb, double p, double* value) {
  if (std::fabs(pb - pa) >= CTOOLS_EPS) {
    *value = va + (p - pa) / (pb - pa) * (vb - va);
  } else if (std::fabs(p - pa) < CTOOLS_EPS) {
    *value = (va + vb) / 2.0;
  } else if (std::fabs(vb - va) < CTOOLS_EPS) {
    *value = va + (p - pa);
  } else {
    *value = 0.0;
    return false;
  }
  return true;
}

double Signed_Area(const std::vector<double>& x, const std::vector<double>& y) {
  const std::size_t n = x.size();
  double a = 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t k = (i + 1) % n;
    a += x[i] * y[k] - x[k] * y[i];
  }
  return a / 2.0;
}

// Copies a polygon, reversed when it runs counter-clockwise.
void Copy_Clockwise(int n, const double* x, const double* y, std::vector<double>& cx,
                    std::vector<double>& cy) {
  cx.assign(x, x + n);
  cy.assign(y, y + n);
  if (Signed_Area(cx, cy) > 0.0) {
    for (int i = 0, j = n - 1; i < j; ++i, --j) {
      std::swap(cx[i], cx[j]);
      std::swap(cy[i], cy[j]);
    }
  }
}

bool Same_Point(double x1, double y1, double x2, double y2, double tol) {
  return std::fabs(x1 - x2) < tol && std::fabs(y1 - y2) < tol;
}

// The ratios of d2 to d1 on the axes where d1 has extent lie within
// (-1e-6, 1.000001).
bool Ratios_Within(double dx1, double dy1, double dx2, double dy2, double tol) {
  if (std::fabs(dx1) >= tol) {
    const double r = dx2 / dx1;
    if (!(r > -1e-6 && r < 1.000001)) return false;
  }
  if (std::fabs(dy1) >= tol) {
    const double r = dy2 / dy1;
    if (!(r > -1e-6 && r < 1.000001)) return false;
  }
  return true;
}

}  // namespace

int Ctools_Interpolate_Segment(double x1, double y1, double x2, double y2, double x, double* y) {
  const Eval e = Evaluate(x1, y1, x2, y2, x);
  if (y) *y = e.value;
  return e.defined && e.inside ? 1 : 0;
}

int Ctools_Interpolate_Line(double x1, double y1, double x2, double y2, double x, double* y) {
  return Ctools_Interpolate_Segment(x1, y1, x2, y2, x, y);
}

int Ctools_Interpolate_Between_Segments(double pa, double ax1, double ax2, double ay1, double ay2,
                                        double pb, double bx1, double bx2, double by1, double by2,
                                        double p, double* c1, double* c2, int mode) {
  if (!c1 || !c2) return 0;
  Eval a, b;
  if (mode == 1) {
    a = Evaluate(ax1, ay1, ax2, ay2, *c2);
    b = Evaluate(bx1, by1, bx2, by2, *c2);
  } else {
    a = Evaluate(ay1, ax1, ay2, ax2, *c1);
    b = Evaluate(by1, bx1, by2, bx2, *c1);
  }
  if (!b.defined || !b.inside || !a.inside) return 0;
  double* result = mode == 1 ? c1 : c2;
  if (!Interpolate_By_Parameter(pa, a.value, pb, b.value, p, result)) return 0;
  return (p - pa) * (pb - p) >= kInsideTol * std::fabs(*result) ? 1 : 0;
}

double Ctools_Sign(double x) {
  if (x < -CTOOLS_EPS) return -1.0;
  if (x > CTOOLS_EPS) return 1.0;
  return 0.0;
}

double Ctools_Round_To_Step(double x, double step) {
  const double s = step == 0.0 ? 1.0 : 1.0 / step;
  const double sign = x < 0.0 ? -1.0 : 1.0;
  return sign * std::trunc(std::fabs(x) * s + 0.5555555555555556) / s;
}

double Ctools_Square(double x) {
  return x * x;
}

double Ctools_Cube(double x) {
  return x * x * x;
}

double Ctools_Distance(double x1, double y1, double x2, double y2) {
  const double s = (x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1);
  return s > 0.0 ? std::sqrt(s) : 0.0;
}

double* Ctools_Swap(double* a, double* b) {
  if (a && b) {
    const double t = *a;
    *a = *b;
    *b = t;
  }
  return a;
}

double Ctools_Get_Scale_Step(double a, double b, double c, double d, int flag) {
  double r = 0.0;
  bool any = false;
  if (c > 0.999) {
    r = a / c * 100.0;
    any = true;
  }
  if (d > 0.999) {
    const double rd = b / d * 100.0;
    r = any ? std::fmax(r, rd) : rd;
  }
  double k = std::trunc(r + 0.999);
  if (!flag) {
    static const double kSeries[] = {1, 2, 3, 4, 5, 10, 15, 20, 25, 30};
    double raised = -1.0;
    for (double v : kSeries) {
      if (v >= k) {
        raised = v;
        break;
      }
    }
    k = raised > 0.0 ? raised : std::ceil(k / 5.0) * 5.0;
  }
  return 100.0 / k;
}

int Ctools_Solve_Quadratic(double p, double q, double* x1, double* x2) {
  const double disc = p * p / 4.0 - q;
  if (disc < 0.0) {
    if (x1) *x1 = 0.0;
    if (x2) *x2 = 0.0;
    return 1;
  }
  const double root = std::sqrt(disc);
  if (x1) *x1 = -p / 2.0 + root;
  if (x2) *x2 = -p / 2.0 - root;
  return 0;
}

double Ctools_Simpson(double a, double b, int n, const double* values) {
  if (a == b || n < 1 || !values) return 0.0;
  if (n == 1) return values[0];
  if (n == 2) return (values[0] + values[1]) / 2.0;
  const int m = (n - 1) / 2 * 2;
  const double h = (b - a) / m;
  double sum = values[0] + values[m];
  for (int i = 1; i < m; ++i) sum += (i % 2 ? 4.0 : 2.0) * values[i];
  return h / 3.0 * sum;
}

int Ctools_Point_In_Polygon(int n, const double* x, const double* y, double px, double py,
                            double tol) {
  if (n < 1 || !x || !y) return 0;
  int s = -1;
  for (int k = 0; k < n; ++k) {
    const int j = k == 0 ? n - 1 : k - 1;
    const double ppx = x[j], ppy = y[j], qx = x[k], qy = y[k];
    if (std::fabs(py - ppy) < tol) {
      if (std::fabs(py - qy) < tol && std::fabs(ppy - qy) < tol) {
        if ((px + tol > ppx && qx + tol > px) || (px + tol > qx && ppx + tol > px)) return 1;
        continue;
      }
      if (std::fabs(px - ppx) < tol) return 1;
    }
    const bool p_low = ppy <= qy;
    const double lx = p_low ? ppx : qx, ly = p_low ? ppy : qy;
    const double hx = p_low ? qx : ppx, hy = p_low ? qy : ppy;
    if (ly + tol <= py && py <= hy + tol) {
      const double c = (lx - px) * (hy - py) - (ly - py) * (hx - px);
      if (c >= -1e-6 && c <= 1e-6) return 1;
      if (c < -1e-6) s = -s;
    }
  }
  return s == 1 ? 1 : 0;
}

int Ctools_Is_Collinear(double x0, double y0, double x1, double y1, double x2, double y2,
                        double tol) {
  const double dx1 = x1 - x0, dy1 = y1 - y0, dx2 = x2 - x0, dy2 = y2 - y0;
  const bool flat1 = std::fabs(dx1) < tol;
  if (flat1 && std::fabs(dx2) < tol) return std::fabs(dy1) < tol ? 0 : 1;
  if (flat1) return 0;
  if (std::fabs(dy1) < tol) return std::fabs(dy2) < tol ? 1 : 0;
  return std::fabs(dx2 / dx1 - dy2 / dy1) < 0.01 * tol ? 1 : 0;
}

int Ctools_Is_Between(double x0, double y0, double x1, double y1, double x2, double y2,
                      double tol) {
  const double l1 = Ctools_Distance(x0, y0, x1, y1);
  const double l2 = Ctools_Distance(x0, y0, x2, y2);
  if (!(l2 > tol) || !(l1 - tol > l2)) return 0;
  if (!Ctools_Is_Collinear(x0, y0, x1, y1, x2, y2, tol)) return 0;
  return Ratios_Within(x1 - x0, y1 - y0, x2 - x0, y2 - y0, tol) ? 1 : 0;
}

void Ctools_Polygon_Area_Centroid(int n, const double* x, const double* y, double* area, double* xs,
                                  double* ys) {
  double a = 0.0, sx = 0.0, sy = 0.0;
  if (n >= 1 && x && y) {
    try {
      std::vector<double> cx, cy;
      Copy_Clockwise(n, x, y, cx, cy);
      cx.push_back(cx[0]);
      cy.push_back(cy[0]);
      double signed_area = 0.0;
      for (int i = 0; i < n; ++i) {
        const double cross = cx[i] * cy[i + 1] - cx[i + 1] * cy[i];
        signed_area += cross;
        sx += (cx[i] + cx[i + 1]) * cross;
        sy += (cy[i] + cy[i + 1]) * cross;
      }
      signed_area /= 2.0;
      a = std::fabs(signed_area);
      if (a > CTOOLS_EPS) {
        sx /= 6.0 * signed_area;
        sy /= 6.0 * signed_area;
      } else {
        sx = sy = 0.0;
      }
    } catch (const std::bad_alloc&) {
      a = sx = sy = 0.0;
    }
  }
  if (area) *area = a;
  if (xs) *xs = sx;
  if (ys) *ys = sy;
}

int Ctools_Offset_Polygon(int n, double* x, double* y, double d) {
  if (n < 1 || !x || !y) return 1;
  try {
    std::vector<double> px(x, x + n), py(y, y + n);
    const double signed_area = Signed_Area(px, py);
    if (std::fabs(signed_area) <= CTOOLS_EPS) return 1;
    // Outward normal of a direction (dx, dy) along the polygon: to the right
    // for a counter-clockwise polygon, to the left for a clockwise one.
    const double side = signed_area > 0.0 ? 1.0 : -1.0;

    // The distinct corners, consecutive coincident vertices merged (also
    // across the closing edge); group[i] is the corner of vertex i.
    std::vector<int> corner;  // first vertex of each corner
    std::vector<int> group(n);
    int start = 0;
    while (start < n - 1 && Same_Point(x[start], y[start], x[n - 1], y[n - 1], CTOOLS_EPS)) ++start;
    for (int k = 0; k < n; ++k) {
      const int i = (start + k) % n;
      if (corner.empty() || !Same_Point(x[i], y[i], x[corner.back()], y[corner.back()], CTOOLS_EPS))
        corner.push_back(i);
      group[i] = static_cast<int>(corner.size()) - 1;
    }
    const int m = static_cast<int>(corner.size());
    if (m < 2) return 1;

    std::vector<double> mx(m), my(m);
    for (int c = 0; c < m; ++c) {
      const int iv = corner[c];
      const int ip = corner[(c + m - 1) % m];
      const int in = corner[(c + 1) % m];
      const double vx = x[iv], vy = y[iv];
      if (std::fabs(x[in] - x[ip]) < CTOOLS_EPS) {
        const double dy = y[in] - y[ip];
        mx[c] = vx + d * side * (dy > 0.0 ? 1.0 : -1.0);
        my[c] = vy;
        continue;
      }
      if (std::fabs(y[in] - y[ip]) < CTOOLS_EPS) {
        const double dx = x[in] - x[ip];
        mx[c] = vx;
        my[c] = vy - d * side * (dx > 0.0 ? 1.0 : -1.0);
        continue;
      }
      // Both edges cut to the shorter length, measured from the corner.
      const double lp = Ctools_Distance(vx, vy, x[ip], y[ip]);
      const double ln = Ctools_Distance(vx, vy, x[in], y[in]);
      const double l = std::fmin(lp, ln);
      const double ax = vx + (x[ip] - vx) * l / lp, ay = vy + (y[ip] - vy) * l / lp;
      const double bx = vx + (x[in] - vx) * l / ln, by = vy + (y[in] - vy) * l / ln;
      const double chord = Ctools_Distance(ax, ay, bx, by);
      if (chord < CTOOLS_EPS) return 1;
      const double ux = (bx - ax) / chord, uy = (by - ay) / chord;
      mx[c] = vx + d * side * uy;
      my[c] = vy - d * side * ux;
    }
    for (int i = 0; i < n; ++i) {
      x[i] = mx[group[i]];
      y[i] = my[group[i]];
    }
    return 0;
  } catch (const std::bad_alloc&) {
    return 1;
  }
}

int Ctools_Intersect_Lines(double x1, double y1, double x2, double y2, double x3, double y3,
                           double x4, double y4, double* x, double* y) {
  const double det = (y2 - y1) * (x3 - x4) + (y4 - y3) * (x2 - x1);
  if (std::fabs(det) < CTOOLS_EPS) {
    if (x) *x = 0.0;
    if (y) *y = 0.0;
    return 1;
  }
  if (x) *x = ((x4 - x3) * (x2 * y1 - x1 * y2) + (x2 - x1) * (y4 * x3 - y3 * x4)) / det;
  if (y) *y = ((y3 * x4 - y4 * x3) * (y1 - y2) + (y3 - y4) * (x1 * y2 - x2 * y1)) / det;
  return 0;
}

namespace {
// Parameter of the point (px, py) of the line along the segment, taken on
// the segment's longer axis.
double Parameter_Along(double x1, double y1, double x2, double y2, double px, double py) {
  return std::fabs(x2 - x1) >= std::fabs(y2 - y1) ? (px - x1) / (x2 - x1) : (py - y1) / (y2 - y1);
}
bool In_Unit_Range(double t) {
  return t >= -1e-6 && t <= 1.000001;
}
}  // namespace

int Ctools_Intersect_Segments(double x1, double y1, double x2, double y2, double x3, double y3,
                              double x4, double y4, double* x, double* y) {
  if (x) *x = 0.0;
  if (y) *y = 0.0;
  double ix, iy;
  if (Ctools_Intersect_Lines(x1, y1, x2, y2, x3, y3, x4, y4, &ix, &iy)) return 1;
  const double t1 = Parameter_Along(x1, y1, x2, y2, ix, iy);
  const double t2 = Parameter_Along(x3, y3, x4, y4, ix, iy);
  if (!In_Unit_Range(t1) || !In_Unit_Range(t2)) return -1;
  if (x) *x = ix;
  if (y) *y = iy;
  return 0;
}

double Ctools_Point_Segment_Distance(double x1, double y1, double x2, double y2, double px,
                                     double py) {
  const double dx = x2 - x1, dy = y2 - y1;
  const double l = Ctools_Distance(x1, y1, x2, y2);
  if (l > 0.0) {
    const double t = ((px - x1) * dx + (py - y1) * dy) / (l * l);
    if (Ctools_Is_Between(x1, y1, x2, y2, x1 + dx * t, y1 + dy * t, 0.001))
      return std::fabs(dy * (px - x1) - dx * (py - y1)) / l;
  }
  return std::fmin(Ctools_Distance(x1, y1, px, py), Ctools_Distance(x2, y2, px, py));
}

int Ctools_Intersect_Circles(double x1, double y1, double r1, double x2, double y2, double r2,
                             int side, double* x, double* y) {
  const double dx = x2 - x1, dy = y2 - y1;
  if (x) *x = dx / 2.0;
  if (y) *y = dy / 2.0;
  const double dd = dx * dx + dy * dy;
  if (dd < 1e-12) return 1;
  const double dist = std::sqrt(dd);
  const double a = (dd + r1 * r1 - r2 * r2) / (2.0 * dist);
  const double h2 = r1 * r1 - a * a;
  if (h2 < 0.0) return 1;
  const double h = std::sqrt(h2);
  const double ux = dx / dist, uy = dy / dist;
  const double bx = x1 + a * ux, by = y1 + a * uy;
  double rx = bx, ry = by;
  if (std::fabs(h) >= CTOOLS_EPS) {
    rx = side ? bx - h * uy : bx + h * uy;
    ry = side ? by + h * ux : by - h * ux;
  }
  if (x) *x = rx;
  if (y) *y = ry;
  return 0;
}

namespace {

struct Walk_Polygon {
  std::vector<double> x, y;
  std::vector<char> inside;  // vertex lies inside the other polygon
  int n = 0;
  int count_inside = 0;
};

constexpr double kPolygonTol = 0.01;

void Mark_Inside(Walk_Polygon& p, const Walk_Polygon& other) {
  p.inside.assign(p.n, 0);
  p.count_inside = 0;
  for (int i = 0; i < p.n; ++i) {
    if (Ctools_Point_In_Polygon(other.n, other.x.data(), other.y.data(), p.x[i], p.y[i],
                                kPolygonTol)) {
      p.inside[i] = 1;
      ++p.count_inside;
    }
  }
}

// Where the boundary of a enters b when no vertex of either polygon lies
// inside the other: the first crossing of an edge of a with b after which
// the edge runs on inside b (tested at the middle of the piece up to the
// next crossing). false when the boundaries do not cross.
bool Find_Entry(const Walk_Polygon& a, const Walk_Polygon& b, int* edge, double* x, double* y) {
  std::vector<double> t;
  for (int i = 0; i < a.n; ++i) {
    const int i2 = (i + 1) % a.n;
    const double dx = a.x[i2] - a.x[i], dy = a.y[i2] - a.y[i];
    const double length2 = dx * dx + dy * dy;
    if (length2 < CTOOLS_EPS * CTOOLS_EPS) continue;
    t.clear();
    for (int k = 0; k < b.n; ++k) {
      const int k2 = (k + 1) % b.n;
      double ix, iy;
      if (Ctools_Intersect_Segments(a.x[i], a.y[i], a.x[i2], a.y[i2], b.x[k], b.y[k], b.x[k2],
                                    b.y[k2], &ix, &iy) == 0)
        t.push_back(((ix - a.x[i]) * dx + (iy - a.y[i]) * dy) / length2);
    }
    std::sort(t.begin(), t.end());
    for (std::size_t j = 0; j + 1 < t.size(); ++j) {
      const double mid = (t[j] + t[j + 1]) / 2.0;
      if ((t[j + 1] - t[j]) * std::sqrt(length2) < CTOOLS_EPS ||
          !Ctools_Point_In_Polygon(b.n, b.x.data(), b.y.data(), a.x[i] + mid * dx,
                                   a.y[i] + mid * dy, CTOOLS_EPS))
        continue;
      *edge = i;
      *x = a.x[i] + t[j] * dx;
      *y = a.y[i] + t[j] * dy;
      return true;
    }
  }
  return false;
}

}  // namespace

void Ctools_Intersect_Polygons(const double* xa, const double* ya, int na, const double* xb,
                               const double* yb, int nb, double* x, double* y, int* n,
                               int capacity) {
  if (n) *n = 0;
  if (x && y)
    for (int i = 0; i < capacity; ++i) x[i] = y[i] = 0.0;
  if (!xa || !ya || !xb || !yb || !x || !y || !n || na < 1 || nb < 1 || capacity < 1) return;
  try {
    Walk_Polygon poly[2];
    Copy_Clockwise(na, xa, ya, poly[0].x, poly[0].y);
    Copy_Clockwise(nb, xb, yb, poly[1].x, poly[1].y);
    poly[0].n = na;
    poly[1].n = nb;
    Mark_Inside(poly[0], poly[1]);
    Mark_Inside(poly[1], poly[0]);

    std::vector<double> ox, oy;
    auto take_whole = [&](const Walk_Polygon& p) {
      for (int i = 0; i < p.n && i < capacity; ++i) {
        ox.push_back(p.x[i]);
        oy.push_back(p.y[i]);
      }
    };
    if (poly[1].count_inside == nb) {
      take_whole(poly[1]);
    } else if (poly[0].count_inside == na) {
      take_whole(poly[0]);
    } else {
      // Walk along the boundary inside the other polygon; where it leaves,
      // continue on the other polygon after the edge that it crosses. The
      // walk starts at a vertex inside the other polygon or, when there is
      // none, where a boundary enters the other polygon.
      int cur = 0, start = -1, next = 0;
      double px = 0.0, py = 0.0;
      if (poly[0].count_inside + poly[1].count_inside > 0) {
        cur = poly[0].count_inside > 0 ? 0 : 1;
        start = 0;
        while (!poly[cur].inside[start]) ++start;
        px = poly[cur].x[start];
        py = poly[cur].y[start];
        next = (start + 1) % poly[cur].n;
      } else {
        int edge = -1;
        if (!Find_Entry(poly[0], poly[1], &edge, &px, &py)) {
          *n = 0;
          return;
        }
        next = (edge + 1) % na;
      }
      const int start_polygon = cur;
      int position[2] = {0, 0};  // where the search in each polygon goes on
      ox.push_back(px);
      oy.push_back(py);
      const int limit = 4 * (na + nb) + capacity;
      for (int step = 0; step < limit && static_cast<int>(ox.size()) < capacity; ++step) {
        const Walk_Polygon& c = poly[cur];
        if (c.inside[next]) {
          if (cur == start_polygon && next == start) break;
          px = c.x[next];
          py = c.y[next];
          ox.push_back(px);
          oy.push_back(py);
          next = (next + 1) % c.n;
          continue;
        }
        const int o = 1 - cur;
        const Walk_Polygon& other = poly[o];
        int hit = -1;
        double hx = 0.0, hy = 0.0;
        for (int k = 0; k < other.n && hit < 0; ++k) {
          const int e = (position[o] + k) % other.n;
          const int e2 = (e + 1) % other.n;
          double ix, iy;
          if (Ctools_Intersect_Segments(px, py, c.x[next], c.y[next], other.x[e], other.y[e],
                                        other.x[e2], other.y[e2], &ix, &iy) == 0 &&
              Ctools_Distance(px, py, ix, iy) > CTOOLS_EPS) {
            hit = e;
            hx = ix;
            hy = iy;
          }
        }
        if (hit < 0) {  // no way across: skip the outside vertex
          next = (next + 1) % c.n;
          continue;
        }
        px = hx;
        py = hy;
        if (start < 0 && Same_Point(px, py, ox[0], oy[0], CTOOLS_EPS)) break;  // round
        ox.push_back(px);
        oy.push_back(py);
        position[cur] = (next + c.n - 1) % c.n;
        cur = o;
        next = (hit + 1) % other.n;
      }
    }
    // Points that repeat an earlier one are left out.
    int count = 0;
    for (std::size_t i = 0; i < ox.size() && count < capacity; ++i) {
      bool repeat = false;
      for (std::size_t j = 0; j < i && !repeat; ++j)
        repeat = Same_Point(ox[i], oy[i], ox[j], oy[j], kPolygonTol);
      if (repeat) continue;
      x[count] = ox[i];
      y[count] = oy[i];
      ++count;
    }
    *n = count;
  } catch (const std::bad_alloc&) {
    *n = 0;
  }
}
