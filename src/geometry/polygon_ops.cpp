// Operations on whole polygons. The centroid comes from the polygon section
// values; crossings from geometry/intersections.
#include "geometry/polygon_ops.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "base/math_constants.h"
#include "base/polygon_values.h"
#include "base/rounding.h"
#include "geometry/internal.h"
#include "geometry/intersections.h"
#include "geometry/points.h"

namespace {

constexpr double kTwoPi = 2 * kPi;

// Grid of the overlap area: 100 cells across the shorter side, at most 200
// along the longer one.
constexpr double kGridCells = 100.0;
constexpr double kGridMaxCells = 200.0;

// Largest polygon Geo2d_Offset_Polyline works on.
constexpr int kOffsetMaxVertices = 99;

// Value written where nothing was measured.
constexpr double kNotComputed = -2e100;

// P lies on the segment a-b within the tolerance: its distance from the
// nearest point of the segment (its ends included) counts as zero.
bool Near_Segment(double px, double py, double ax, double ay, double bx, double by) {
  const double dx = bx - ax, dy = by - ay;
  const double len2 = dx * dx + dy * dy;
  double t = len2 > 0 ? ((px - ax) * dx + (py - ay) * dy) / len2 : 0.0;
  t = std::clamp(t, 0.0, 1.0);
  return Geo2d_Counts_As_Zero(std::hypot(px - (ax + t * dx), py - (ay + t * dy)));
}

// Keeps the vertices for which keep(i) holds, judged on the polygon as
// given, and writes them back from index 0; when none is kept the arrays
// stay as they were. Returns the number kept.
template <typename Keep>
int Keep_Vertices(int n, double* x, double* y, Keep keep) {
  if (n < 1) return 0;
  Geo2d_Work_Array kx(n), ky(n);
  int k = 0;
  for (int i = 0; i < n; i++) {
    if (!keep(i)) continue;
    kx[k] = x[i];
    ky[k] = y[i];
    k++;
  }
  if (k > 0) {
    std::copy(kx.data(), kx.data() + k, x);
    std::copy(ky.data(), ky.data() + k, y);
  }
  return k;
}

}  // namespace

// On the edge: a point within the tolerance of an edge or a vertex gives 2.
// Elsewhere the even-odd count of the edges crossed by the ray from the
// point in +x, each edge taken with one end above the point and the other
// not, so that a vertex on the ray counts once whatever the rounding of a
// crossing computed there (a ray through a vertex of a regular polygon
// counted it twice or not at all and put points of the inside outside).
int Geo2d_Point_In_Polygon(int n, const double* x, const double* y, double px, double py) {
  if (n < 1) return 0;
  for (int i = 0; i < n; i++) {
    const int j = (i + 1) % n;
    if (Near_Segment(px, py, x[i], y[i], x[j], y[j])) return 2;
  }
  return Geo2d_Point_Within_Polygon(n, x, y, px, py, 0.0) ? 1 : 0;
}

// On the edge: within tolerance of a side (its ends included) is inside;
// elsewhere the even-odd count of the sides crossed by the ray in +x (each
// side taken with one end below the point and the other not, so that a
// vertex on the ray is counted once).
bool Geo2d_Point_Within_Polygon(int n, const double* x, const double* y, double px, double py,
                                double tolerance) {
  if (n < 3) return false;
  const double reach = tolerance * tolerance;
  bool inside = false;
  for (int i = 0, j = n - 1; i < n; j = i++) {
    const double dx = x[i] - x[j], dy = y[i] - y[j];
    const double len2 = dx * dx + dy * dy;
    double t = len2 > 0.0 ? ((px - x[j]) * dx + (py - y[j]) * dy) / len2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    const double ex = px - (x[j] + t * dx), ey = py - (y[j] + t * dy);
    if (ex * ex + ey * ey <= reach) return true;
    if ((y[i] > py) != (y[j] > py) && px < x[j] + (py - y[j]) * dx / dy) inside = !inside;
  }
  return inside;
}

namespace {

// The parameters (0 to 1 along the piece) where the side p-q crosses the
// segment a-b, or the arc about c of radius r from direction start through
// sweep: the segments by their crossing, the arc by the crossings of the
// side with its circle that lie within the sweep. A side parallel to the
// segment crosses nowhere: the middles of the runs beside it tell.
void Piece_Crossings(bool arc, double ax, double ay, double bx, double by, double cx, double cy,
                     double r, double start, double sweep, double px, double py, double qx,
                     double qy, std::vector<double>* at) {
  const double sx = qx - px, sy = qy - py;
  if (!arc) {
    const double dx = bx - ax, dy = by - ay;
    const double den = dx * sy - dy * sx;
    if (den == 0.0) return;
    const double wx = px - ax, wy = py - ay;
    const double t = (wx * sy - wy * sx) / den, u = (wx * dy - wy * dx) / den;
    if (t > 0.0 && t < 1.0 && u >= 0.0 && u <= 1.0) at->push_back(t);
    return;
  }
  if (!(sweep > 0.0)) return;
  const double wx = px - cx, wy = py - cy;
  const double a = sx * sx + sy * sy, b = 2.0 * (wx * sx + wy * sy);
  const double c = wx * wx + wy * wy - r * r;
  const double disc = b * b - 4.0 * a * c;
  if (!(a > 0.0) || disc < 0.0) return;
  const double root = std::sqrt(disc);
  for (const double u : {(-b - root) / (2.0 * a), (-b + root) / (2.0 * a)}) {
    if (u < 0.0 || u > 1.0) continue;
    double turn = std::atan2(wy + u * sy, wx + u * sx) - start;
    turn -= kTwoPi * std::floor(turn / kTwoPi);
    if (turn > 0.0 && turn < sweep) at->push_back(turn / sweep);
  }
}

void Piece_Splits(bool arc, double ax, double ay, double bx, double by, double cx, double cy,
                  double r, double start, double sweep, int n, const double* x, const double* y,
                  std::vector<double>* at) {
  at->assign({0.0, 1.0});
  for (int k = 0; k < n; ++k) {
    const int l = (k + 1) % n;
    Piece_Crossings(arc, ax, ay, bx, by, cx, cy, r, start, sweep, x[k], y[k], x[l], y[l], at);
  }
  std::sort(at->begin(), at->end());
}

void Piece_Runs(bool arc, double ax, double ay, double bx, double by, double cx, double cy,
                double r, double start, double sweep, int n, const double* x, const double* y,
                double tolerance, std::vector<Geo2d_Run>* runs, std::vector<double>* at) {
  runs->clear();
  if (n < 3) {
    runs->push_back({0.0, 1.0, true});
    return;
  }
  Piece_Splits(arc, ax, ay, bx, by, cx, cy, r, start, sweep, n, x, y, at);
  for (std::size_t i = 1; i < at->size(); ++i) {
    const double from = (*at)[i - 1], to = (*at)[i];
    if (!(to > from)) continue;
    const double t = (from + to) / 2.0;
    double px, py;
    if (arc) {
      px = cx + r * std::cos(start + t * sweep);
      py = cy + r * std::sin(start + t * sweep);
    } else {
      px = ax + t * (bx - ax);
      py = ay + t * (by - ay);
    }
    const bool inside = Geo2d_Point_Within_Polygon(n, x, y, px, py, tolerance);
    if (!runs->empty() && runs->back().inside == inside)
      runs->back().to = to;
    else
      runs->push_back({runs->empty() ? 0.0 : runs->back().to, to, inside});
  }
  if (runs->empty()) runs->push_back({0.0, 1.0, true});
  runs->front().from = 0.0;
  runs->back().to = 1.0;
}

}  // namespace

void Geo2d_Segment_Runs(double x1, double y1, double x2, double y2, int n, const double* x,
                        const double* y, double tolerance, std::vector<Geo2d_Run>* runs,
                        std::vector<double>* scratch) {
  std::vector<double> own;
  Piece_Runs(false, x1, y1, x2, y2, 0.0, 0.0, 0.0, 0.0, 0.0, n, x, y, tolerance, runs,
             scratch ? scratch : &own);
}

void Geo2d_Segment_Splits(double x1, double y1, double x2, double y2, int n, const double* x,
                          const double* y, std::vector<double>* at) {
  Piece_Splits(false, x1, y1, x2, y2, 0.0, 0.0, 0.0, 0.0, 0.0, n, x, y, at);
}

void Geo2d_Arc_Splits(double cx, double cy, double r, double start, double sweep, int n,
                      const double* x, const double* y, std::vector<double>* at) {
  Piece_Splits(true, 0.0, 0.0, 0.0, 0.0, cx, cy, r, start, sweep, n, x, y, at);
}

void Geo2d_Arc_Runs(double cx, double cy, double r, double start, double sweep, int n,
                    const double* x, const double* y, double tolerance,
                    std::vector<Geo2d_Run>* runs, std::vector<double>* scratch) {
  std::vector<double> own;
  Piece_Runs(true, 0.0, 0.0, 0.0, 0.0, cx, cy, r, start, sweep, n, x, y, tolerance, runs,
             scratch ? scratch : &own);
}

// Cyrus-Beck: the segment's parameters where it lies strictly inside every
// side's half plane, the side moved inwards by inset.
bool Geo2d_Clip_Segment_To_Convex(int n, const double* x, const double* y, double inset, double x1,
                                  double y1, double x2, double y2, double* t0, double* t1) {
  if (n < 3) return false;
  const double turn = Calc_Polygon_Signed_Area(n, x, y) >= 0.0 ? 1.0 : -1.0;
  double lo = 0.0, hi = 1.0;
  for (int i = 0; i < n; ++i) {
    const int j = (i + 1) % n;
    const double ex = x[j] - x[i], ey = y[j] - y[i];
    const double len = std::hypot(ex, ey);
    if (!(len > 0.0)) continue;
    // The inward normal: left of a counter-clockwise side.
    const double nx = -turn * ey / len, ny = turn * ex / len;
    const double f0 = nx * (x1 - x[i]) + ny * (y1 - y[i]) - inset;
    const double df = nx * (x2 - x1) + ny * (y2 - y1);
    if (df == 0.0) {
      if (f0 <= 0.0) return false;
    } else if (df > 0.0) {
      lo = std::max(lo, -f0 / df);
    } else {
      hi = std::min(hi, -f0 / df);
    }
    if (!(lo < hi)) return false;
  }
  if (t0) *t0 = lo;
  if (t1) *t1 = hi;
  return true;
}

bool Geo2d_Side_Runs_Past(double xa, double ya, double xb, double yb, int n, const double* x,
                          const double* y, double radius, double tolerance) {
  const double length = std::hypot(xb - xa, yb - ya);
  if (!(length > 0.0) || n < 1) return false;
  const double tx = (xb - xa) / length, ty = (yb - ya) / length;
  double lo = 1e100, hi = -1e100;
  for (int i = 0; i < n; ++i) {
    const double t = (x[i] - xa) * tx + (y[i] - ya) * ty;
    lo = std::min(lo, t - radius);
    hi = std::max(hi, t + radius);
  }
  return std::min(hi, length) - std::max(lo, 0.0) > tolerance;
}

double Geo2d_Point_Segment_Distance(double qx, double qy, double ax, double ay, double bx,
                                    double by) {
  const double dx = bx - ax, dy = by - ay;
  const double l2 = dx * dx + dy * dy;
  const double t = l2 > 0.0 ? std::clamp(((qx - ax) * dx + (qy - ay) * dy) / l2, 0.0, 1.0) : 0.0;
  return std::hypot(qx - ax - t * dx, qy - ay - t * dy);
}

double Geo2d_Convex_Figure_Distance(double qx, double qy, int n, const double* x, const double* y,
                                    double radius) {
  double nearest = 1e300;
  int left = 0, right = 0;
  for (int a = 0; a < n; ++a) {
    const int b = (a + 1) % n;
    const double cross = (x[b] - x[a]) * (qy - y[a]) - (y[b] - y[a]) * (qx - x[a]);
    (cross >= 0.0 ? left : right) += 1;
    nearest = std::min(nearest, Geo2d_Point_Segment_Distance(qx, qy, x[a], y[a], x[b], y[b]));
  }
  if (n >= 3 && (left == n || right == n)) nearest = 0.0;
  return nearest - radius;
}

bool Geo2d_Axis_Rectangle(int n, const double* x, const double* y, double box[4]) {
  if (n != 4) return false;
  for (int k = 0; k < 4; ++k)
    if (x[k] != x[(k + 1) % 4] && y[k] != y[(k + 1) % 4]) return false;
  box[0] = *std::min_element(x, x + 4), box[1] = *std::min_element(y, y + 4);
  box[2] = *std::max_element(x, x + 4), box[3] = *std::max_element(y, y + 4);
  return box[0] < box[2] && box[1] < box[3];
}

bool Geo2d_Convex_Within_Polygon(int na, const double* xa, const double* ya, int nb,
                                 const double* xb, const double* yb, double tolerance) {
  if (na < 3 || nb < 3) return false;
  // Within a rectangle along the axes a stands whose extents do.
  double box[4];
  if (Geo2d_Axis_Rectangle(nb, xb, yb, box) && *std::min_element(xa, xa + na) >= box[0] &&
      *std::min_element(ya, ya + na) >= box[1] && *std::max_element(xa, xa + na) <= box[2] &&
      *std::max_element(ya, ya + na) <= box[3])
    return true;
  for (int i = 0; i < na; ++i)
    if (!Geo2d_Point_Within_Polygon(nb, xb, yb, xa[i], ya[i], tolerance)) return false;
  for (int k = 0; k < nb; ++k) {
    const int l = (k + 1) % nb;
    if (Geo2d_Clip_Segment_To_Convex(na, xa, ya, tolerance, xb[k], yb[k], xb[l], yb[l], nullptr,
                                     nullptr))
      return false;
  }
  // No side of b enters a: a lies wholly inside or wholly outside of b (an
  // outline wrapped round a from outside touches its vertices), which its
  // centroid tells.
  double cx, cy;
  Calc_Polygon_Centroid(na, xa, ya, &cx, &cy);
  return Geo2d_Point_Within_Polygon(nb, xb, yb, cx, cy, 0.0);
}

// On the edge: boundary pieces of the first polygon that run on the boundary
// of the second count as inside. Each edge is cut at its crossings with the
// second polygon's edges (on both edges at 5 decimals), taken in their order
// along the edge, and each piece counts when its midpoint is inside or on
// the second polygon. (Ordering along the edge keeps crossings that are found
// twice at a vertex, or out of order on a concave polygon, from spoiling the
// count.)
double Geo2d_Calc_Length_Inside(int na, const double* xa, const double* ya, int nb,
                                const double* xb, const double* yb) {
  if (na < 1 || nb < 1) return 0.0;
  Geo2d_Work_Array t(nb + 2);
  double total = 0.0;
  for (int i = 0; i < na; i++) {
    const int p = (i + na - 1) % na;
    const double qx = xa[p], qy = ya[p], rx = xa[i], ry = ya[i];
    const double ex = rx - qx, ey = ry - qy;
    const double len2 = ex * ex + ey * ey;
    if (len2 == 0) continue;
    int k = 0;
    t[k++] = 0.0;
    for (int j = 0; j < nb; j++) {
      const int j2 = (j + 1) % nb;
      double cx, cy;
      if (Geo2d_Intersect_Segments(qx, qy, rx, ry, xb[j], yb[j], xb[j2], yb[j2], &cx, &cy) != 1)
        continue;
      t[k++] = std::clamp(((cx - qx) * ex + (cy - qy) * ey) / len2, 0.0, 1.0);
    }
    t[k++] = 1.0;
    std::sort(t.data(), t.data() + k);
    for (int s = 1; s < k; s++) {
      if (t[s] <= t[s - 1]) continue;
      const double tm = (t[s - 1] + t[s]) / 2;
      if (Geo2d_Point_In_Polygon(nb, xb, yb, qx + tm * ex, qy + tm * ey) != 0)
        total += (t[s] - t[s - 1]) * std::sqrt(len2);
    }
  }
  return total;
}

// On the edge: a sample counts when it is inside or on both polygons
// (Geo2d_Point_In_Polygon nonzero); samples sit at cell centres, so polygons
// that only share a side overlap by nothing.
int Geo2d_Calc_Overlap_Area_Grid(int na, const double* xa, const double* ya, int nb,
                                 const double* xb, const double* yb, double* area, double* width,
                                 double* height) {
  *area = 0.0;
  *width = kNotComputed;
  *height = kNotComputed;
  if (na < 1 || nb < 1) return 0;
  double axmin, aymin, axmax, aymax, bxmin, bymin, bxmax, bymax;
  Geo2d_Calc_Bounding_Box(na, xa, ya, &axmin, &aymin, &axmax, &aymax);
  Geo2d_Calc_Bounding_Box(nb, xb, yb, &bxmin, &bymin, &bxmax, &bymax);
  const double xmin = std::min(axmin, bxmin), xmax = std::max(axmax, bxmax);
  const double ymin = std::min(aymin, bymin), ymax = std::max(aymax, bymax);
  const double w = xmax - xmin, h = ymax - ymin;
  double rows, columns;
  if (w > h) {
    rows = kGridCells;
    columns = std::min(kGridCells * w / h, kGridMaxCells);
  } else {
    columns = kGridCells;
    rows = std::min(kGridCells * h / w, kGridMaxCells);  // NaN for a single point
  }
  if (!(rows >= 1)) return 0;
  const int nrows = int(rows), ncolumns = int(columns);
  const double dx = w / ncolumns, dy = h / nrows;
  const double cell = dx * dy;
  double sxmin = 0, sxmax = 0, symin = 0, symax = 0;
  bool any = false;
  for (int j = 0; j < nrows; j++) {
    const double sy = ymin + dy / 2 + j * dy;
    for (int i = 0; i < ncolumns; i++) {
      const double sx = xmin + dx / 2 + i * dx;
      if (Geo2d_Point_In_Polygon(na, xa, ya, sx, sy) == 0) continue;
      if (Geo2d_Point_In_Polygon(nb, xb, yb, sx, sy) == 0) continue;
      *area += cell;
      if (!any) {
        sxmin = sxmax = sx;
        symin = symax = sy;
        any = true;
      }
      sxmin = std::min(sxmin, sx);
      sxmax = std::max(sxmax, sx);
      symin = std::min(symin, sy);
      symax = std::max(symax, sy);
    }
  }
  if (any) {
    *width = sxmax - sxmin;
    *height = symax - symin;
  }
  return *area > 0 ? 1 : 0;
}

double Geo2d_Calc_Overlap_Area(int na, const double* xa, const double* ya, int nb,
                               const double* xb, const double* yb) {
  double area, width, height;
  return Geo2d_Calc_Overlap_Area_Grid(na, xa, ya, nb, xb, yb, &area, &width, &height) ? area
                                                                                        : 0.0;
}

int Geo2d_Build_Area_Equal_Polygon(double r, double cx, double cy, int n, double* x, double* y) {
  if (n < 1) return 0;
  const double phi = kTwoPi / n;
  const double radius = r * std::sqrt(phi / std::sin(phi));
  for (int k = 0; k < n; k++) {
    x[k] = cx + radius * std::cos(k * phi);
    y[k] = cy + radius * std::sin(k * phi);
  }
  return 0;
}

void Geo2d_Build_Rectangle(double b, double h, double cx, double cy, double x[4], double y[4]) {
  x[0] = cx - b / 2;
  y[0] = cy - h / 2;
  x[1] = cx + b / 2;
  y[1] = cy - h / 2;
  x[2] = cx + b / 2;
  y[2] = cy + h / 2;
  x[3] = cx - b / 2;
  y[3] = cy + h / 2;
}

int Geo2d_Calc_Bounding_Box(int n, const double* x, const double* y, double* xmin, double* ymin,
                            double* xmax, double* ymax) {
  *xmin = *ymin = Geo2d_Infinite;
  *xmax = *ymax = -Geo2d_Infinite;
  for (int i = 0; i < n; i++) {
    *xmin = std::min(*xmin, x[i]);
    *xmax = std::max(*xmax, x[i]);
    *ymin = std::min(*ymin, y[i]);
    *ymax = std::max(*ymax, y[i]);
  }
  return 0;
}

// On the edge: a vertex is kept only when its distance to the left of the
// line, rounded to 4 decimals, is positive; a vertex on the line is dropped,
// and the crossings of the edges with the line (on the edge at 8 decimals,
// ends included) are added, so such a vertex returns as a crossing. Edges
// parallel to the line add nothing.
int Geo2d_Clip_Polygon_Half_Plane(int n, const double* x, const double* y, const double lx[2],
                                  const double ly[2], int* count, double** xs, double** ys) {
  const char* label = "Geo2d_Clip_Polygon_Half_Plane";
  *count = 0;
  // Every vertex kept and every edge cut is the most a concave polygon can
  // give: 2n points.
  const int worst = n >= 1 ? 2 * n : 0;
  Geo2d_Resize_Result(xs, ys, worst, label);
  if (worst == 0) return 0;
  const Geo2d_Frame f = Geo2d_Segment_Frame(lx[0], ly[0], lx[1], ly[1]);
  Geo2d_Point_Sink out{*xs, *ys, worst};
  int cut = 0;
  for (int i = 0; i < n; i++) {
    const int j = (i + 1) % n;
    const double side = (y[i] - ly[0]) * f.c - (x[i] - lx[0]) * f.s;
    if (Round_To_Decimals(side, Geo2d_Side_Decimals) > 0) out.push(x[i], y[i]);
    const double ex[2] = {x[i], x[j]};
    const double ey[2] = {y[i], y[j]};
    double px, py;
    if (Geo2d_Intersect_Line_Segment(&px, &py, lx, ly, ex, ey) == 1) {
      out.push(px, py);
      cut = 1;
    }
  }
  *count = out.count;
  return cut;
}

int Geo2d_Scale_Polygon(int n, double* x, double* y, double s) {
  if (n < 1) return 0;
  double xs, ys;
  Calc_Polygon_Centroid(n, x, y, &xs, &ys);
  for (int i = 0; i < n; i++) {
    x[i] = (x[i] - xs) * s + xs;
    y[i] = (y[i] - ys) * s + ys;
  }
  return 0;
}

int Geo2d_Widen_Polygon(int n, double* x, double* y, double dx, double dy) {
  if (n < 1) return 0;
  double xs, ys;
  Calc_Polygon_Centroid(n, x, y, &xs, &ys);
  // A centred coordinate that rounds to 0 at 4 decimals is not moved.
  auto widen = [](double c, double by) {
    if (Round_To_Decimals(c, Geo2d_Side_Decimals) < 0) c -= by;
    if (Round_To_Decimals(c, Geo2d_Side_Decimals) > 0) c += by;
    return c;
  };
  for (int i = 0; i < n; i++) {
    x[i] = widen(x[i] - xs, dx) + xs;
    y[i] = widen(y[i] - ys, dy) + ys;
  }
  return 0;
}

// On the edge: a candidate position inside or on the polygon is rejected and
// the vertex moves the same distance the other way.
int Geo2d_Offset_Vertices(int n, double* x, double* y, double d) {
  if (n < 1) return 0;
  double xs, ys;
  Calc_Polygon_Centroid(n, x, y, &xs, &ys);
  Geo2d_Work_Array cx(n), cy(n);  // the centred polygon as given
  for (int i = 0; i < n; i++) {
    cx[i] = x[i] - xs;
    cy[i] = y[i] - ys;
  }
  for (int k = 0; k < n; k++) {
    const int p = (k + n - 1) % n, q = (k + 1) % n;
    const double a1 = Geo2d_Calc_Line_Angle(cx[p], cy[p], cx[k], cy[k]);
    const double a2 = Geo2d_Calc_Line_Angle(cx[q], cy[q], cx[k], cy[k]);
    const double m = (a1 + a2) / 2;
    // Sine for x and cosine for y, as the direction is built.
    double nx = cx[k] + d * std::sin(m);
    double ny = cy[k] + d * std::cos(m);
    if (Geo2d_Point_In_Polygon(n, cx.data(), cy.data(), nx, ny) != 0) {
      nx = cx[k] - d * std::sin(m);
      ny = cy[k] - d * std::cos(m);
    }
    x[k] = nx + xs;
    y[k] = ny + ys;
  }
  return 0;
}

// A polyline (n < 0) or polygon (n > 0) of |n| vertices, 2 to 99; smaller or
// larger counts, and shifts that count as zero, leave it as it is.
void Geo2d_Offset_Polyline(double* x, double* y, int n, double d) {
  const int m = std::abs(n);
  if (m < 2 || m > kOffsetMaxVertices) return;
  if (Geo2d_Counts_As_Zero(d)) return;
  const bool closed = n > 0 && m > 2;
  const int edges = closed ? m : m - 1;
  // Shifted edges: edge e runs from (ax[e], ay[e]) to (bx[e], by[e]).
  std::array<double, kOffsetMaxVertices> ax, ay, bx, by;
  for (int e = 0; e < edges; e++) {
    const int p = e, q = (e + 1) % m;
    const double len = std::sqrt((x[q] - x[p]) * (x[q] - x[p]) + (y[q] - y[p]) * (y[q] - y[p]));
    double ox = d, oy = 0.0;
    if (len != 0) {
      ox = -(y[q] - y[p]) * d / len;
      oy = (x[q] - x[p]) * d / len;
    }
    ax[e] = x[p] + ox;
    ay[e] = y[p] + oy;
    bx[e] = x[q] + ox;
    by[e] = y[q] + oy;
  }
  // The vertex where edge e1 ends and edge e2 starts: the crossing of the
  // two shifted edges, or for parallel edges the midpoint of their ends.
  auto joint = [&](int e1, int e2, double* vx, double* vy) {
    if (Geo2d_Intersect_Lines(ax[e1], ay[e1], bx[e1], by[e1], ax[e2], ay[e2], bx[e2], by[e2], vx,
                              vy) == 1) {
      *vx = (bx[e1] + ax[e2]) / 2;
      *vy = (by[e1] + ay[e2]) / 2;
    }
  };
  if (closed) {
    joint(m - 1, 0, &x[0], &y[0]);
  } else {
    x[0] = ax[0];
    y[0] = ay[0];
    x[m - 1] = bx[m - 2];
    y[m - 1] = by[m - 2];
  }
  const int last_inner = closed ? m - 1 : m - 2;
  for (int v = 1; v <= last_inner; v++) joint(v - 1, v, &x[v], &y[v]);
}

void Geo2d_Make_Counterclockwise(int n, double* x, double* y) { Geo2d_Set_Orientation(n, x, y, 1); }

void Geo2d_Make_Clockwise(int n, double* x, double* y) { Geo2d_Set_Orientation(n, x, y, 0); }

// On the edge: a vertex where the boundary runs straight on (cross product
// exactly 0) is kept.
int Geo2d_Remove_Concave_Vertices(int n, double* x, double* y) {
  return Keep_Vertices(n, x, y, [&](int i) {
    const int p = (i + n - 1) % n, q = (i + 1) % n;
    return (x[i] - x[p]) * (y[q] - y[i]) - (y[i] - y[p]) * (x[q] - x[i]) >= 0;
  });
}

// On the edge: two vertices are equal when both coordinate differences round
// to 0 at 5 decimals.
int Geo2d_Remove_Duplicate_Vertices(int n, double* x, double* y) {
  return Keep_Vertices(n, x, y, [&](int i) {
    const int q = (i + 1) % n;
    return !Geo2d_Same_Point(x[i], y[i], x[q], y[q]);
  });
}

// On the edge: a crossing counts when it lies on both edges (5 decimals,
// ends included) but not at an end of the earlier edge, which leaves out the
// vertex shared by neighbouring edges.
int Geo2d_Count_Self_Intersections(const double* x, const double* y, int n, int closed) {
  const int edges = Geo2d_Edge_Count(n, closed);
  int count = 0;
  for (int i = 0; i < edges; i++) {
    const int i2 = (i + 1) % n;
    for (int j = i + 1; j < edges; j++) {
      const int j2 = (j + 1) % n;
      double px, py;
      if (Geo2d_Intersect_Segments(x[i], y[i], x[i2], y[i2], x[j], y[j], x[j2], y[j2], &px, &py) !=
          1)
        continue;
      if (Geo2d_Same_Point(px, py, x[i], y[i]) || Geo2d_Same_Point(px, py, x[i2], y[i2])) continue;
      count++;
    }
  }
  return count;
}
