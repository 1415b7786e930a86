// Intersections of lines, segments, rays, circles and polygons. Every line
// crossing goes through Cross_Lines (slope and ordinate, parallel test
// first); every circle crossing through the line's frame.
#include "geometry/intersections.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "base/math_constants.h"
#include "geometry/internal.h"
#include "geometry/points.h"

namespace {


// Distance of a ray's far point: 1000 times the largest of 1000 and the
// given coordinates.
constexpr double kFarFactor = 1000.0;

// For a vertical line b is still worked out from the Geo2d_Infinite slope but has no geometric
// meaning. Cross_Lines therefore reads b of a line only after finding it not vertical, and takes
// the x of a defining point otherwise.
struct Line {
  double m;  // slope, Geo2d_Infinite when vertical
  double b;  // ordinate at x = 0
  bool vertical;
};

// The line through (1, 2) and (3, 6) gives m = 4 / 2 = 2 and b = 2 - 2 * 1 = 0. The vertical test
// comes before the division, so nearly equal x values never become a divisor. Two coinciding
// points also pass as vertical, so a segment of no length acts as a vertical line through its
// point.
Line Make_Line(double xa, double ya, double xb, double yb) {
  Line l;
  l.vertical = Geo2d_Counts_As_Zero(xa - xb);
  l.m = l.vertical ? Geo2d_Infinite : (yb - ya) / (xb - xa);
  l.b = ya - l.m * xa;
  return l;
}

// Crossing of the line p1p2 with the line p3p4; false (point untouched) when
// they are parallel.
bool Cross_Lines(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                 double y4, double* x, double* y) {
  const Line l1 = Make_Line(x1, y1, x2, y2);
  const Line l2 = Make_Line(x3, y3, x4, y4);
  // The branches below depend on this test. It keeps the divisor l1.m - l2.m away from zero, and
  // it has to stop two vertical lines, which share the slope Geo2d_Infinite, because the first
  // branch uses l2.m as a real slope.
  if (Geo2d_Counts_As_Zero(l1.m - l2.m)) return false;
  // With a vertical line the crossing's x is known and the other line's equation gives y.
  // Otherwise both equations are set equal: y = x and y = -x + 4 give x = (4 - 0) / (1 + 1) = 2
  // and then y = 2.
  if (l1.vertical) {
    *x = x1;
    *y = l2.m * x1 + l2.b;
  } else if (l2.vertical) {
    *x = x3;
    *y = l1.m * x3 + l1.b;
  } else {
    *x = (l2.b - l1.b) / (l1.m - l2.m);
    *y = l1.m * *x + l1.b;
  }
  return true;
}

// The result is at least 1000 * 1000 = 1,000,000, even when the coordinates are all small; a
// largest coordinate of 2500 gives 2,500,000.
double Far_Distance(std::initializer_list<double> coordinates) {
  return kFarFactor * std::max(kFarFactor, std::max(coordinates));
}

// Crossings of the circle with the segment (x[0], y[0])-(x[1], y[1]), in the
// order along it; a touching line gives none. Without ends, a crossing that
// itself coincides with either end of the segment is dropped.
int Circle_Segment(double cx, double cy, double r, const double x[2], const double y[2],
                   bool with_ends, double xs[2], double ys[2]) {
  double px[2], py[2];
  // Both the miss (0) and the touching line (1) end here, so px and py hold two distinct crossings
  // of the unbounded line from here on.
  if (Geo2d_Intersect_Circle_Line(cx, cy, r, x, y, px, py) != 2) return 0;
  int k = 0;
  // Hits are packed from slot 0, and slots beyond the returned count are not written. For a circle
  // of radius 5 about the origin and the segment (0, 0)-(10, 0), the line crosses at (-5, 0) and
  // (5, 0); the first is out of range, so (5, 0) lands in slot 0 and the result is 1.
  for (int i = 0; i < 2; i++) {
    // The points already lie on the segment's line, so checking each coordinate against the ends
    // is enough. Both are needed: on a vertical segment the x range has no width and y alone
    // decides, on a horizontal one the reverse.
    if (!Geo2d_In_Range(px[i], x[0], x[1], Geo2d_Range_Decimals) ||
        !Geo2d_In_Range(py[i], y[0], y[1], Geo2d_Range_Decimals))
      continue;
    if (!with_ends && (Geo2d_Same_Point(px[i], py[i], x[0], y[0]) ||
                       Geo2d_Same_Point(px[i], py[i], x[1], y[1])))
      continue;
    xs[k] = px[i];
    ys[k] = py[i];
    k++;
  }
  return k;
}

// Per-edge collectors behind the allocating and the _Fixed variants.

// Circle: edges 0 .. n-2 only; no further edge once stop_at points are held.
void Collect_Polygon_Circle(int n, const double* x, const double* y, double cx, double cy,
                            double r, int stop_at, Geo2d_Point_Sink& sink) {
  // stop_at is checked between edges, not between points: with a limit of 10 and 9 points held, an
  // edge with two crossings still brings the count to 11. The hard bound is the sink's capacity,
  // beyond which push drops points.
  for (int i = 0; i + 1 < n && sink.count < stop_at && !sink.full(); i++) {
    const double ex[2] = {x[i], x[i + 1]};
    const double ey[2] = {y[i], y[i + 1]};
    double px[2], py[2];
    // Segment ends count as hits, so a crossing at a vertex between two edges can be recorded once
    // for each of them; nothing here removes the repeat.
    const int k = Geo2d_Intersect_Circle_Segment(cx, cy, r, ex, ey, px, py);
    for (int j = 0; j < k; j++) sink.push(px[j], py[j]);
  }
}

// With skip_repeat a point is dropped when it equals the last stored one exactly, without
// tolerance. Repeats that are not neighbours in the list stay, such as a crossing at vertex 0 of a
// closed polygon found on the first and the closing edge with another crossing in between.
void Collect_Polygon_Line(int n, const double* x, const double* y, int closed,
                          const double lx[2], const double ly[2], bool skip_repeat,
                          Geo2d_Point_Sink& sink) {
  const int edges = Geo2d_Edge_Count(n, closed);
  for (int i = 0; i < edges && !sink.full(); i++) {
    // The modulo takes effect on the closing edge, from vertex n-1 back to vertex 0; on an open
    // polyline i + 1 stays below n.
    const int j = (i + 1) % n;
    const double ex[2] = {x[i], x[j]};
    const double ey[2] = {y[i], y[j]};
    double px, py;
    // An edge lying in the line itself returns 2 and adds no point, since px and py hold no
    // crossing then. Its end points can still enter through the neighbouring edges.
    if (Geo2d_Intersect_Line_Segment(&px, &py, lx, ly, ex, ey) != 1) continue;
    if (skip_repeat && sink.last_equals(px, py)) continue;
    sink.push(px, py);
  }
}

// On a closed polygon a crossing at vertex 0 is found on the first and on the
// closing edge; the last one is dropped.
void Collect_Polygon_Segment(int n, const double* x, const double* y, int closed, double x1,
                             double y1, double x2, double y2, Geo2d_Point_Sink& sink) {
  const int edges = Geo2d_Edge_Count(n, closed);
  for (int i = 0; i < edges && !sink.full(); i++) {
    const int j = (i + 1) % n;
    double px, py;
    if (Geo2d_Intersect_Segments(x[i], y[i], x[j], y[j], x1, y1, x2, y2, &px, &py) == 1)
      sink.push(px, py);
  }
  // At least two points are required because a lone crossing would equal itself and be removed.
  // The comparison is exact.
  if (closed && sink.count >= 2 && sink.xs[sink.count - 1] == sink.xs[0] &&
      sink.ys[sink.count - 1] == sink.ys[0])
    sink.count--;
}

// The allocating variants: the result arrays sized for the worst case,
// filled by collect and shrunk to the count found.
template <typename Collect>
int Collect_Into_Result(int worst, const char* label, double** xs, double** ys, Collect collect) {
  // The arrays passed in must be null or an earlier result, as they are resized or released here.
  // A worst case of 0 releases them and leaves null pointers, so the early return below hands back
  // a proper empty list.
  Geo2d_Resize_Result(xs, ys, worst, label);
  if (worst == 0) return 0;
  Geo2d_Point_Sink sink{*xs, *ys, worst};
  collect(sink);
  // This must follow collect, because the sink writes through the old array pointers, which the
  // resize may invalidate; afterwards only its count is read. A count of 0 releases both arrays.
  Geo2d_Resize_Result(xs, ys, sink.count, label);
  return sink.count;
}

}  // namespace

// The return value runs opposite to the segment functions: 1 means parallel, with the point set to
// (0, 0), and 0 means that a crossing was found.
int Geo2d_Intersect_Lines(double x1, double y1, double x2, double y2, double x3, double y3,
                          double x4, double y4, double* x, double* y) {
  if (!Cross_Lines(x1, y1, x2, y2, x3, y3, x4, y4, x, y)) {
    *x = 0.0;
    *y = 0.0;
    return 1;
  }
  return 0;
}

// The crossing of the unbounded lines must lie within both segments. (0, 0)-(2, 2) and (0, 2)-(2,
// 0) meet at (1, 1) and give 1. Against (3, 0)-(3, 9) the lines meet at (3, 3), x = 3 is outside
// 0..2 and the result is 0. The point is written even then, so the caller must go by the return
// value. Parallel segments give 0 even where they overlap.
int Geo2d_Intersect_Segments(double x1, double y1, double x2, double y2, double x3, double y3,
                             double x4, double y4, double* x, double* y) {
  if (Geo2d_Intersect_Lines(x1, y1, x2, y2, x3, y3, x4, y4, x, y) == 1) return 0;
  const int k = Geo2d_Range_Decimals;
  if (!Geo2d_In_Range(*x, x1, x2, k)) return 0;
  if (!Geo2d_In_Range(*y, y1, y2, k)) return 0;
  if (!Geo2d_In_Range(*x, x3, x4, k)) return 0;
  if (!Geo2d_In_Range(*y, y3, y4, k)) return 0;
  return 1;
}

// The ray is replaced by a long segment from its first point, and the second point only sets the
// direction. A frame passed in must be the one of this ray, as its u axis is taken as the ray's
// direction; passing it spares working the direction out again for each segment.
int Geo2d_Intersect_Ray_Segment(double x1, double y1, double x2, double y2, double x3, double y3,
                                double x4, double y4, double* x, double* y,
                                const Geo2d_Frame* ray) {
  // The target segment's coordinates are included so that the far point moves out with them.
  const double d = Far_Distance({x1, y1, x2, y2, x3, y3, x4, y4});
  double fx, fy;
  if (ray)  // the far point as Geo2d_Calc_Point_On_Line puts it
    ray->to_global(ray->u(x1, y1) + d, ray->v(x1, y1), &fx, &fy);
  else
    Geo2d_Calc_Point_On_Line(x1, y1, x2, y2, d, 0, &fx, &fy);
  return Geo2d_Intersect_Segments(x1, y1, fx, fy, x3, y3, x4, y4, x, y);
}

// Returns 1 for a crossing within the segment, 0 for none and 2 when the segment lies in the line.
// With 2 the point is (0, 0) and not a crossing.
int Geo2d_Intersect_Line_Segment(double* x, double* y, const double lx[2], const double ly[2],
                                 const double sx[2], const double sy[2]) {
  if (Geo2d_Intersect_Lines(lx[0], ly[0], lx[1], ly[1], sx[0], sy[0], sx[1], sy[1], x, y) == 1) {
    // The two are parallel here, so the distance of one segment end stands for the whole segment.
    const double dist = Geo2d_Calc_Point_Line_Distance(sx[0], sy[0], lx[0], ly[0], lx[1], ly[1]);
    return Round_To_Decimals(dist, Geo2d_Fine_Decimals) == 0 ? 2 : 0;
  }
  const int k = Geo2d_Fine_Decimals;
  return Geo2d_In_Range(*x, sx[0], sx[1], k) && Geo2d_In_Range(*y, sy[0], sy[1], k) ? 1 : 0;
}

// The outputs are written only when the result is 1. They are the lower and upper limits of the
// common x and y ranges, not points in the direction of either segment.
int Geo2d_Overlap_Parallel_Segments(double x1, double y1, double x2, double y2, double x3,
                                    double y3, double x4, double y4, double* xlo, double* ylo,
                                    double* xhi, double* yhi) {
  // Each pair is sorted on its own, so the slopes compared are those of the
  // sorted pairs.
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  if (x3 > x4) std::swap(x3, x4);
  if (y3 > y4) std::swap(y3, y4);
  const Line l1 = Make_Line(x1, y1, x2, y2);
  const Line l2 = Make_Line(x3, y3, x4, y4);
  if (!Geo2d_Counts_As_Zero(l1.m - l2.m)) return 0;
  // The overlap runs from the larger lower end to the smaller upper end: 0..5 and 3..9 share 3..5.
  // Ranges that merely touch have xl equal to xh and count as an overlap of no length.
  const double xl = std::max(x1, x3), xh = std::min(x2, x4);
  if (xl > xh) return 0;
  double yl, yh;
  // Horizontal segments have no y range to intersect, so their heights must match exactly.
  if (Geo2d_Counts_As_Zero(l1.m)) {
    if (y1 != y3) return 0;
    yl = yh = y3;
  } else {
    yl = std::max(y1, y3);
    yh = std::min(y2, y4);
    if (yl > yh) return 0;
  }
  *xlo = xl;
  *ylo = yl;
  *xhi = xh;
  *yhi = yh;
  return 1;
}

// In the line's frame u runs along the line and v across it, so the crossings lie half a chord
// before and after the centre's u. For r = 5 and a centre 3 away from the line, w = sqrt(25 - 9) =
// 4. The point at uc - w comes first, which gives Circle_Segment its order. Without a crossing the
// outputs stay untouched.
int Geo2d_Intersect_Circle_Line(double cx, double cy, double r, const double x[2],
                                const double y[2], double xs[2], double ys[2]) {
  const Geo2d_Frame f = Geo2d_Segment_Frame(x[0], y[0], x[1], y[1]);
  const double uc = f.u(cx, cy);
  const double vl = f.v(x[0], y[0]);
  const double v = f.v(cx, cy) - vl;  // signed distance of the centre
  const double gap = std::fabs(v) - r;
  if (Round_To_Decimals(gap, Geo2d_Range_Decimals) > 0) return 0;
  // A gap that rounds to 0 from either side is a touch; the foot of the perpendicular from the
  // centre is then stored in both slots.
  if (Round_To_Decimals(std::fabs(gap), Geo2d_Range_Decimals) == 0) {
    f.to_global(uc, vl, &xs[0], &ys[0]);
    xs[1] = xs[0];
    ys[1] = ys[0];
    return 1;
  }
  // Only a gap that rounds below 0 gets here, so |v| is smaller than r and the root is real.
  const double w = std::sqrt(r * r - v * v);
  f.to_global(uc - w, vl, &xs[0], &ys[0]);
  f.to_global(uc + w, vl, &xs[1], &ys[1]);
  return 2;
}

int Geo2d_Intersect_Circle_Segment(double cx, double cy, double r, const double x[2],
                                   const double y[2], double xs[2], double ys[2]) {
  return Circle_Segment(cx, cy, r, x, y, true, xs, ys);
}

int Geo2d_Intersect_Circle_Segment_Ends(double cx, double cy, double r, const double x[2],
                                        const double y[2], int with_ends, double xs[2],
                                        double ys[2]) {
  return Circle_Segment(cx, cy, r, x, y, with_ends != 0, xs, ys);
}

int Geo2d_Intersect_Circle_Ray(double cx, double cy, double r, const double x[2],
                               const double y[2], double xs[2], double ys[2]) {
  const double d = Far_Distance({x[0], x[1], y[0], y[1]});
  double sx[2] = {x[0], 0.0}, sy[2] = {y[0], 0.0};
  Geo2d_Calc_Point_On_Line(x[0], y[0], x[1], y[1], d, 0, &sx[1], &sy[1]);
  // The ray's start counts as an end of the segment, so a start on the circle is a hit; a ray that
  // only touches the circle gives none.
  return Circle_Segment(cx, cy, r, sx, sy, true, xs, ys);
}

// Returns 2 on the circle, 1 inside and 0 outside, judged on the rounded distance. For r = 5 about
// the origin, (3, 4) has distance 5 and gives 2.
int Geo2d_Point_In_Circle(double cx, double cy, double r, double px, double py) {
  const double dist = std::sqrt((px - cx) * (px - cx) + (py - cy) * (py - cy));
  const double gap = Round_To_Decimals(dist - r, Geo2d_Range_Decimals);
  if (gap == 0) return 2;
  return gap < 0 ? 1 : 0;
}

// Returns 0 with zero results for circles apart, else 1. The lens is the sum of two circular
// segments on the common chord.
int Geo2d_Calc_Circle_Overlap(double r1, double r2, double d, double* area, double* width,
                              double* chord) {
  // Circles touching from outside pass this test and reach the general formula, where the chord
  // comes out as 0.
  if (r1 + r2 - d < 0) {
    *area = *width = *chord = 0.0;
    return 0;
  }
  // One circle inside the other: r_outer >= r_inner + d, wherever the inner
  // centre lies (also beyond the inner radius from the outer centre).
  if (r2 >= r1 + d) {
    *area = kPi * r1 * r1;
    *width = *chord = 2 * r1;
    return 1;
  }
  // The two containment tests together also catch d = 0, whichever radius is larger, so the
  // division by d below never sees concentric circles.
  if (r1 >= r2 + d) {
    *area = kPi * r2 * r2;
    *width = *chord = 2 * r2;
    return 1;
  }
  // s is half the perimeter of the triangle with sides r1, r2 and d, and the chord is twice its
  // height over d. For r1 = r2 = 5 and d = 6, s = 8, the root of 8 * 2 * 3 * 3 is 12 and c = 4 / 6
  // * 12 = 8.
  const double s = (r1 + r2 + d) / 2;
  // Heron's product is 0 for touching circles; rounding must not make it
  // negative, nor the sines of the half angles exceed 1.
  const double c = (4 / d) * std::sqrt(std::max(0.0, s * (s - d) * (s - r1) * (s - r2)));
  // This is the arcsine of t; the cap keeps 1 - t * t from going negative. The result never
  // exceeds a right angle, so it describes the smaller segment on the chord.
  auto half_angle = [](double t) {
    t = std::min(t, 1.0);
    return std::atan2(t, std::sqrt(1 - t * t));
  };
  const double a1 = half_angle(c / (2 * r1));
  const double a2 = half_angle(c / (2 * r2));
  // Sector less triangle. In the example above the sine is 8 / 10, the half angle about 0.927 and
  // each segment about 11.18, so the lens measures about 22.36.
  double seg1 = (2 * a1 - std::sin(2 * a1)) * r1 * r1 / 2;
  double seg2 = (2 * a2 - std::sin(2 * a2)) * r2 * r2 / 2;
  double w = r1 + r2 - d;
  const double reach = std::sqrt(c * c / 4 + d * d);
  if (r1 > r2 && r1 > reach) {
    const double h = std::sin(a1 / 2);
    w = 2 * r1 * h * h + r2;
    // Here r1 exceeds the distance from the second centre's far corner, so both centres lie on the
    // same side of the chord. The lens then holds the larger part of circle 2, the complement of
    // the segment found above.
    seg2 = kPi * r2 * r2 - seg2;
  }
  if (r2 > r1 && r2 > reach) {
    const double h = std::sin(a2 / 2);
    w = r1 + 2 * r2 * h * h;
    seg1 = kPi * r1 * r1 - seg1;
  }
  *area = seg1 + seg2;
  *width = w;
  *chord = c;
  return 1;
}

double Geo2d_Calc_Circle_Overlap_Area(double r1, double r2, double d) {
  double area, width, chord;
  return Geo2d_Calc_Circle_Overlap(r1, r2, d, &area, &width, &chord) ? area : 0.0;
}

int Geo2d_Intersect_Polygon_Circle(int n, const double* x, const double* y, int /*closed*/,
                                   double cx, double cy, double r, double** xs, double** ys) {
  const int worst = n >= 2 ? 2 * (n - 1) : 0;  // two per edge
  return Collect_Into_Result(worst, "Geo2d_Intersect_Polygon_Circle", xs, ys,
                             [&](Geo2d_Point_Sink& sink) {
                               // INT_MAX switches the point limit off; the arrays sized for two
                               // points per edge are the bound.
                               Collect_Polygon_Circle(n, x, y, cx, cy, r, INT_MAX, sink);
                             });
}

int Geo2d_Intersect_Polygon_Circle_Fixed(int n, const double* x, const double* y, int /*closed*/,
                                         double cx, double cy, double r, double* xs, double* ys,
                                         int capacity) {
  if (n < 2 || capacity < 1) return 0;
  Geo2d_Point_Sink sink{xs, ys, capacity};
  Collect_Polygon_Circle(n, x, y, cx, cy, r, 10, sink);
  return sink.count;
}

int Geo2d_Intersect_Polygon_Line(int n, const double* x, const double* y, int closed,
                                 const double lx[2], const double ly[2], double** xs,
                                 double** ys) {
  const int worst = Geo2d_Edge_Count(n, closed);  // one per edge
  return Collect_Into_Result(worst, "Geo2d_Intersect_Polygon_Line", xs, ys,
                             [&](Geo2d_Point_Sink& sink) {
                               // Repeats at vertices are kept here, while the _Fixed variant skips
                               // consecutive equal points, so the two can return different counts
                               // for the same figure.
                               Collect_Polygon_Line(n, x, y, closed, lx, ly, false, sink);
                             });
}

int Geo2d_Intersect_Polygon_Line_Fixed(int n, const double* x, const double* y, int closed,
                                       const double lx[2], const double ly[2], double* xs,
                                       double* ys, int capacity) {
  // The collector stops once the sink is full, so a result equal to capacity can mean that later
  // edges were not examined.
  if (capacity < 1) return 0;
  Geo2d_Point_Sink sink{xs, ys, capacity};
  Collect_Polygon_Line(n, x, y, closed, lx, ly, true, sink);
  return sink.count;
}

int Geo2d_Intersect_Polygon_Segment(int n, const double* x, const double* y, int closed,
                                    double x1, double y1, double x2, double y2, double** xs,
                                    double** ys) {
  const int worst = Geo2d_Edge_Count(n, closed);  // one per edge
  return Collect_Into_Result(worst, "Geo2d_Intersect_Polygon_Segment", xs, ys,
                             [&](Geo2d_Point_Sink& sink) {
                               Collect_Polygon_Segment(n, x, y, closed, x1, y1, x2, y2, sink);
                             });
}

int Geo2d_Intersect_Polygon_Segment_Fixed(int n, const double* x, const double* y, int closed,
                                          double x1, double y1, double x2, double y2, double* xs,
                                          double* ys, int capacity) {
  if (capacity < 1) return 0;
  Geo2d_Point_Sink sink{xs, ys, capacity};
  Collect_Polygon_Segment(n, x, y, closed, x1, y1, x2, y2, sink);
  return sink.count;
}

int Geo2d_Intersect_Polygons(int na, const double* xa, const double* ya, int closed_a, int nb,
                             const double* xb, const double* yb, int closed_b, double** xs,
                             double** ys) {
  const int edges_a = Geo2d_Edge_Count(na, closed_a);
  const int edges_b = Geo2d_Edge_Count(nb, closed_b);
  // Every edge of the first figure may cross every edge of the second.
  const int worst = edges_a * edges_b;
  // Crossings are ordered by the edges of the first figure and, within one edge, by the edges of
  // the second. If either figure has no edge, the worst case is 0 and the collector is not run.
  return Collect_Into_Result(worst, "Geo2d_Intersect_Polygons", xs, ys, [&](Geo2d_Point_Sink& all) {
    // Each edge of the second figure yields at most one point, so edges_b entries suffice. The
    // separate list per edge lets Collect_Polygon_Segment drop its repeat at vertex 0 without
    // touching points of earlier edges.
    Geo2d_Work_Array ex(edges_b), ey(edges_b);
    for (int i = 0; i < edges_a; i++) {
      const int j = (i + 1) % na;
      Geo2d_Point_Sink edge{ex.data(), ey.data(), edges_b};
      Collect_Polygon_Segment(nb, xb, yb, closed_b, xa[i], ya[i], xa[j], ya[j], edge);
      for (int k = 0; k < edge.count; k++) {
        // A crossing at a vertex shared with the previous edge is kept once.
        if (k == 0 && all.last_equals(ex[0], ey[0])) continue;
        all.push(ex[k], ey[k]);
      }
    }
  });
}
