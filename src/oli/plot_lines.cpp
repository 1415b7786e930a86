// Lines, areas, circles, arcs and framed labels of a drawing.
//
// Output-list points are turned by the view angle and scaled per axis;
// plot-view points are turned, not scaled, and mirrored when the y direction
// is 2 (oli/plot_view_file.h).
#include "oli/plot_lines.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "base/math_constants.h"
#include "base/rounding.h"
#include "base/utl.h"
#include "geometry/points.h"
#include "oli/plot_block.h"
#include "oli/plot_view_file.h"
#include "platform/text_format.h"

namespace {

// Turns shapes given in drawing coordinates into numbered text records for the drawing stream and,
// while the plot-view file is open, into entities there. Coordinates pass through the view angle
// and axis scales of the shared drawing state before they are formatted, while extents and plot
// view get them as given. Chains of chords format each point once and reuse its text for the next
// chord. Areas have a fixed order in the plot view: the head with hole count and pattern, then for
// each contour its edge count and its edges. Framed labels combine the area, line and text
// writers.
constexpr double kTwoPi = 2.0 * kPi;
constexpr double kRadians = kPi / 180.0;
// 32 steps of pi / 16 close one full turn. The step is written out separately in Circle_Record and
// Ring_Points, so a new count needs a new step there too, or the circle stays open or overlaps
// itself.
constexpr int kCirclePoints = 32;

Oliplot_Drawing_State& S() { return Oliplot_State(); }

// A point's two numbers as " %lf %lf" writes them; length -1 where one
// needs the formatter.
struct Point_Text {  // Make_Point_Text sets both
  // The formatter wants 64 bytes from where it starts. With a first number of up to 30 characters
  // the second still has them: 1 + 30 + 1 + 64 = 96.
  char text[96];
  int length;
};

void Make_Point_Text(double x, double y, Point_Text* t) {
  char* p = t->text;
  int a = 0, b = 0;
  *p++ = ' ';
  if (!Plat_Fixed_Text_Fast(x, 6, p, &a)) {  // 64 bytes of room from p on
    t->length = -1;
    return;
  }
  p += a;
  *p++ = ' ';
  if (!Plat_Fixed_Text_Fast(y, 6, p, &b)) {
    t->length = -1;
    return;
  }
  t->length = static_cast<int>(p + b - t->text);
}

// The record " 1 " of a chord from the texts of its ends (a chord's end is
// the next one's start: each point is formatted once); v holds the numbers
// for the general road.
void Put_Chord(const Point_Text& p, const Point_Text& q, const double v[4]) {
  FILE* f = S().stream;
  if (!f) return;
  // One end without a text is enough to send the whole record through the general formatter, so v
  // must hold the same four numbers the texts were made from.
  if (p.length < 0 || q.length < 0) {
    Oliplot_Put_Numbers(f, " 1 ", v, 4, "\n");
    return;
  }
  // Room for the three characters of the record head, two full point texts and the newline. The
  // record is written by its length, so no terminator is added.
  char t[3 + 2 * sizeof p.text + 1];
  const std::size_t need = 3 + static_cast<std::size_t>(p.length + q.length) + 1;
  std::memcpy(t, " 1 ", 3);
  std::memcpy(t + 3, p.text, static_cast<std::size_t>(p.length));
  std::memcpy(t + 3 + p.length, q.text, static_cast<std::size_t>(q.length));
  t[need - 1] = '\n';
  Oliplot_Write(f, t, need);
}

// Record 18 of points already in output units.
void Write_Output_Polygon(int n, const double* ox, const double* oy, const char* end) {
  // A count of 0 or less gives an empty vector instead of a huge size from the cast; the record
  // head is still written.
  std::vector<double> v(2 * static_cast<std::size_t>(n > 0 ? n : 0));
  for (int i = 0; i < n; ++i) {
    v[2 * i] = ox[i];
    v[2 * i + 1] = oy[i];
  }
  char head[32];
  Plat_Snprintf(head, sizeof head, " 18 %d", n);
  // The head counts points but the number writer counts numbers, two per point: a triangle gives "
  // 18 3" followed by 6 numbers.
  Oliplot_Put_Numbers(S().stream, head, v.data(), n > 0 ? 2 * n : 0, end);
}

// Record 18 of drawing points (turned and scaled), without plot-view output.
void Write_Polygon_Record(int n, const double* x, const double* y) {
  // n sizes the vectors directly, so it must not be negative. Oliplot_Write_Polygon and the hole
  // loop check their counts before they come here.
  std::vector<double> ox(n), oy(n);
  for (int i = 0; i < n; ++i) Oliplot_Output_Point(x[i], y[i], &ox[i], &oy[i]);
  Write_Output_Polygon(n, ox.data(), oy.data(), " \n");
}

// Grows by two opposite corners of the bounding box instead of by every point. The x and y of a
// corner may come from different points: (0,0), (4,1), (2,3) grow the extents by (0,0) and (4,3).
// Without points there is no index to read, hence the early return.
void Grow_By_Points(int n, const double* x, const double* y) {
  if (n < 1) return;
  Oliplot_Grow_Extents(x[Isort_Find_Extreme(n, x, 0)], y[Isort_Find_Extreme(n, y, 0)]);
  Oliplot_Grow_Extents(x[Isort_Find_Extreme(n, x, 1)], y[Isort_Find_Extreme(n, y, 1)]);
}

// The 32 points of a circle about a turned centre, in output units; the
// radius is scaled per axis, or by the x scale in both (round).
void Circle_Record(double x, double y, double r, bool round) {
  const Oliplot_Drawing_State& s = S();
  double tx, ty;
  Oliplot_Turn_Point(x, y, &tx, &ty);
  // Only the centre is turned by the view angle, so with unequal scales the ellipse keeps its axes
  // parallel to the output axes. With r = 2 and scales 10 and 5 it measures 20 by 10 from the
  // centre, or 20 by 20 when round.
  const double rx = r * s.x_scale, ry = r * (round ? s.x_scale : s.y_scale);
  double ox[kCirclePoints], oy[kCirclePoints];
  for (int k = 0; k < kCirclePoints; ++k) {
    const double a = k * kPi / 16.0;
    ox[k] = tx * s.x_scale + rx * std::cos(a);
    oy[k] = ty * s.y_scale + ry * std::sin(a);
  }
  Write_Output_Polygon(kCirclePoints, ox, oy, "\n");
}

// 33 points of a circle (the last equal to the first) in output units.
void Ring_Points(double tx, double ty, double r, std::vector<double>* ox, std::vector<double>* oy) {
  const Oliplot_Drawing_State& s = S();
  for (int k = 0; k <= kCirclePoints; ++k) {
    // The modulus brings the last angle back to exactly 0, so that point 33 equals point 1 to the
    // last bit; the sine of a computed 2 pi would leave a small remainder.
    const double a = (k % kCirclePoints) * kPi / 16.0;
    ox->push_back((tx + r * std::cos(a)) * s.x_scale);
    oy->push_back((ty + r * std::sin(a)) * s.y_scale);
  }
}

// Record 24 of two turned corners ordered by the axis directions; the
// plot-view area through the same corners.
void Rectangle_Record(double x1, double y1, double x2, double y2, bool plot_area) {
  const Oliplot_Drawing_State& s = S();
  Oliplot_Turn_Point(x1, y1, &x1, &y1);
  Oliplot_Turn_Point(x2, y2, &x2, &y2);
  // Puts the corners in the order of the axes: x ascends when its direction is 1, y when its
  // direction is 0, otherwise they descend. Corners at x = 5 and 2 become 2, 5 in x direction 1
  // and stay 5, 2 in the other.
  if ((s.x_direction == 1) == (x1 > x2)) std::swap(x1, x2);
  if ((s.y_direction == 0) == (y1 > y2)) std::swap(y1, y2);
  const double v[4] = {x1 * s.x_scale, y1 * s.y_scale, x2 * s.x_scale, y2 * s.y_scale};
  Oliplot_Put_Numbers(s.stream, " 24 ", v, 4, "\n");
  // The stream record is written in any case, the edges only on request. The caller must have
  // printed the area head with its edge count before, since only the edges follow here.
  if (!plot_area || !Duvirudo_Is_Open()) return;
  double px[4] = {x1, x1, x2, x2};
  double py[4] = {y1, y2, y2, y1};
  // The mirroring comes after the record is written and works on copies, so it reaches the plot
  // view alone.
  if (s.y_direction == 2)
    for (double& v : py) v = s.y_sum - v;
  Duvirudo_Rectangle_Edges(px, py);
}

// The chain from a0 to a1 (degrees in, radians out) with inner points at the
// multiples of step after 0; last_k bounds the walk at 4 pi.
int Chain_Angles(double start_deg, double sweep_deg, double step, int last_k, double* angles,
                 int capacity) {
  // Two places are the minimum because both ends are stored. An end angle below the start is
  // lifted by whole turns further down, so a negative sweep becomes its complement: start 90 and
  // sweep -30 end at 60, lifted to 420, which is an arc of 330 degrees.
  if (!angles || capacity < 2) return 0;
  double a0 = start_deg * kRadians;
  double a1 = a0 + sweep_deg * kRadians;
  // Angles more than a million turns away are first reduced by fmod, so that
  // the loops end.
  if (a0 < -1e6 * kTwoPi) a0 = std::fmod(a0, kTwoPi);
  if (a1 - a0 < -1e6 * kTwoPi) a1 = a0 + std::fmod(a1 - a0, kTwoPi);
  while (a0 < 0.0) a0 += kTwoPi;
  while (a1 < a0) a1 += kTwoPi;
  int n = 0;
  angles[n++] = a0;
  // The bound capacity - 1 keeps one place free for the exact end angle that is stored after the
  // loop.
  for (int k = 0; k < last_k && n < capacity - 1; ++k) {
    const double t = k * step;
    // The rounding drops an inner point that coincides with the end up to five decimals, which
    // would give a chord of almost no length. Start 0 and sweep 90 with a step of pi / 32 give 15
    // inner angles and two ends, 17 in all.
    if (Round_To_Decimals(t - a1, 5) >= 0.0) break;
    if (t > a0) angles[n++] = t;
  }
  angles[n++] = a1;
  return n;
}

// The drawn extents grown point by point as Oliplot_Grow_Extents grows
// them, held locally over a chain and stored when it ends. (Growing by a
// point twice is growing by it once: std::min and std::max keep their
// first argument on ties and NaNs.)
class Chain_Extents {
 public:
  Chain_Extents() {
    const Oliplot_Drawing_State& s = S();
    xmin_ = s.xmin;
    xmax_ = s.xmax;
    ymin_ = s.ymin;
    ymax_ = s.ymax;
  }
  // Overwrites the extents in the state on leaving the scope. Whatever grew them there in the
  // meantime would be lost, so a loop under this object must use Grow and not Oliplot_Grow_Extents
  // or a writer that calls it.
  ~Chain_Extents() {
    Oliplot_Drawing_State& s = S();
    s.xmin = xmin_;
    s.xmax = xmax_;
    s.ymin = ymin_;
    s.ymax = ymax_;
  }
  // A copy would store its own, possibly older, extents when it is destroyed.
  Chain_Extents(const Chain_Extents&) = delete;
  Chain_Extents& operator=(const Chain_Extents&) = delete;
  void Grow(double x, double y) {
    xmin_ = std::min(xmin_, x);
    xmax_ = std::max(xmax_, x);
    ymin_ = std::min(ymin_, y);
    ymax_ = std::max(ymax_, y);
  }

 private:
  double xmin_, xmax_, ymin_, ymax_;
};

// Without round the chain is computed in drawing units and each point is scaled per axis, so
// unequal scales flatten the arc. With round only the centre is converted and the radius takes the
// x scale, so the arc stays circular in the output.
void Arc_Chain(double x, double y, double d, double start_deg, double sweep_deg, bool round) {
  double angles[160];
  // 160 places are enough: the walk gives at most 127 inner angles, and the two ends make 129.
  const int n = Oliplot_Arc_Angles(start_deg, sweep_deg, angles, 160);
  const double r = d / 2.0;
  if (!round) {
    if (n < 2) return;
    // Each point of the chain worked out and turned once: a chord's end
    // starts the next. Every chord is what Oliplot_Line writes.
    const Oliplot_Output_Turn turn = Oliplot_Get_Output_Turn();
    const bool plot_view = Duvirudo_Is_Open();
    Chain_Extents extents;
    double px = x + r * std::cos(angles[0]), py = y + r * std::sin(angles[0]);
    double opx, opy;
    Oliplot_Output_Point_By(turn, px, py, &opx, &opy);
    Point_Text texts[2];
    Make_Point_Text(opx, opy, &texts[0]);
    extents.Grow(px, py);
    for (int k = 1; k < n; ++k) {
      const double qx = x + r * std::cos(angles[k]), qy = y + r * std::sin(angles[k]);
      double oqx, oqy;
      Oliplot_Output_Point_By(turn, qx, qy, &oqx, &oqy);
      // The two texts take turns: the chord to point k writes slot k & 1 and reads the start from
      // the other one, which the chord before it filled as its end.
      Make_Point_Text(oqx, oqy, &texts[k & 1]);
      extents.Grow(qx, qy);
      const double v[4] = {opx, opy, oqx, oqy};
      Put_Chord(texts[(k - 1) & 1], texts[k & 1], v);
      if (plot_view) Duvirudo_Line(px, py, qx, qy);
      px = qx;
      py = qy;
      opx = oqx;
      opy = oqy;
    }
    return;
  }
  const Oliplot_Drawing_State& s = S();
  double cx, cy;
  Oliplot_Output_Point(x, y, &cx, &cy);
  // The round arc grows the extents by the box of the full circle, whatever its sweep, and does so
  // even if no chord follows.
  Oliplot_Grow_Extents(x - r, y - r);
  Oliplot_Grow_Extents(x + r, y + r);
  const double ro = r * s.x_scale;
  if (n < 2) return;
  // Each point once, as in the chain above.
  double pt[2][2];
  Point_Text texts[2];
  // The centre is already in output coordinates, so the view angle has to be taken off each angle
  // instead of being applied to the point.
  const double a0 = angles[0] - s.view_angle;
  pt[0][0] = cx + ro * std::cos(a0);
  pt[0][1] = cy + ro * std::sin(a0);
  Make_Point_Text(pt[0][0], pt[0][1], &texts[0]);
  for (int k = 1; k < n; ++k) {
    const double b = angles[k] - s.view_angle;
    double* q = pt[k & 1];
    const double* p = pt[(k - 1) & 1];
    q[0] = cx + ro * std::cos(b);
    q[1] = cy + ro * std::sin(b);
    Make_Point_Text(q[0], q[1], &texts[k & 1]);
    const double v[4] = {p[0], p[1], q[0], q[1]};
    Put_Chord(texts[(k - 1) & 1], texts[k & 1], v);
  }
}

// The 32 outline points of a slot: a half circle of 16 steps at each end.
void Slot_Points(double x, double y, double w, double h, double* px, double* py) {
  // w is the overall length and h the width; e is how far the centres of the half circles lie from
  // the middle. For w = 10 and h = 4, r is 2 and e is 3, so the ends reach 5 to each side. Each
  // half stops one step before its last point, which Oliplot_Slot adds itself.
  const double r = h / 2.0, e = (w - h) / 2.0;
  for (int k = 0; k < 16; ++k) {
    const double a = -kPi / 2.0 + k * kPi / 16.0;
    px[k] = x + e + r * std::cos(a);
    py[k] = y + r * std::sin(a);
    const double b = kPi / 2.0 + k * kPi / 16.0;
    px[16 + k] = x - e + r * std::cos(b);
    py[16 + k] = y + r * std::sin(b);
  }
}

// s is half the frame height. One character gives a square frame, longer texts 0.8 s per character
// to each side, so four characters give a half width of 3.2 s. The order matters: the blank ground
// first, then the frame and the text over it.
void Boxed_Core(double x, double y, double s, const char* text) {
  Oliplot_Save_State();
  const double len = static_cast<double>(std::strlen(text));
  const double half_width = s * (len > 1.1 ? len * 0.8 : len);
  Oliplot_Set_Fill(0);
  Oliplot_Fill_Rectangle(x - half_width, y - s, x + half_width, y + s);
  Oliplot_Rectangle(x - half_width, y - s, x + half_width, y + s);
  Oliplot_Text(x, y, text);
  Oliplot_Restore_State();
}

}  // namespace

// ---------------------------------------------------------------- lines

void Oliplot_Line(double x1, double y1, double x2, double y2) {
  // The stream record gets turned and scaled coordinates; the extents and the plot view get the
  // ones passed in.
  const Oliplot_Drawing_State& s = S();
  Oliplot_Grow_Extents(x1, y1);
  Oliplot_Grow_Extents(x2, y2);
  double ox1, oy1, ox2, oy2;
  const Oliplot_Output_Turn turn = Oliplot_Get_Output_Turn();
  Oliplot_Output_Point_By(turn, x1, y1, &ox1, &oy1);
  Oliplot_Output_Point_By(turn, x2, y2, &ox2, &oy2);
  const double v[4] = {ox1, oy1, ox2, oy2};
  Oliplot_Put_Numbers(s.stream, " 1 ", v, 4, "\n");
  Duvirudo_Line(x1, y1, x2, y2);
}

// The lines from each point to the next and, closed (n >= 2), from the first
// to the last, each as Oliplot_Line writes it; an open one (n <= -2) has
// -n points. Each point is turned and formatted once.
void Oliplot_Polyline(int n, const double* x, const double* y) {
  if (!x || !y) return;
  // n = 4 gives three chords and a closing one, n = -4 only the three. n = 2 writes the same line
  // twice, as the closing chord joins the same two points.
  const int m = n >= 2 ? n : n <= -2 ? -n : 0;
  if (m == 0) return;
  const Oliplot_Output_Turn turn = Oliplot_Get_Output_Turn();
  const bool plot_view = Duvirudo_Is_Open();
  Chain_Extents extents;
  Point_Text texts[3];  // the first point, then the two latest by turns
  double o[3][2];
  Oliplot_Output_Point_By(turn, x[0], y[0], &o[0][0], &o[0][1]);
  Make_Point_Text(o[0][0], o[0][1], &texts[0]);
  extents.Grow(x[0], y[0]);
  int prev = 0;
  for (int i = 1; i < m; ++i) {
    // Slot 0 keeps the first point for the closing chord, so the running points alternate between
    // slots 2 and 1.
    const int cur = 1 + (i & 1);
    Oliplot_Output_Point_By(turn, x[i], y[i], &o[cur][0], &o[cur][1]);
    Make_Point_Text(o[cur][0], o[cur][1], &texts[cur]);
    extents.Grow(x[i], y[i]);
    const double v[4] = {o[prev][0], o[prev][1], o[cur][0], o[cur][1]};
    Put_Chord(texts[prev], texts[cur], v);
    if (plot_view) Duvirudo_Line(x[i - 1], y[i - 1], x[i], y[i]);
    prev = cur;
  }
  if (n < 2) return;
  const double v[4] = {o[0][0], o[0][1], o[prev][0], o[prev][1]};
  Put_Chord(texts[0], texts[prev], v);
  if (plot_view) Duvirudo_Line(x[0], y[0], x[m - 1], y[m - 1]);
}

// Each corner goes through Oliplot_Line and is turned by itself, whereas Rectangle_Record turns
// just two opposite corners and stays parallel to the output axes.
void Oliplot_Rectangle(double x1, double y1, double x2, double y2) {
  Oliplot_Line(x1, y1, x1, y2);
  Oliplot_Line(x1, y2, x2, y2);
  Oliplot_Line(x2, y2, x2, y1);
  Oliplot_Line(x2, y1, x1, y1);
}

void Oliplot_Rectangle_Centred(double x, double y, double w, double h) {
  Oliplot_Rectangle(x - w / 2.0, y - h / 2.0, x + w / 2.0, y + h / 2.0);
}

// ---------------------------------------------------------------- areas

void Oliplot_Fill_Rectangle(double x1, double y1, double x2, double y2) {
  Oliplot_Grow_Extents(x1, y1);
  Oliplot_Grow_Extents(x2, y2);
  // The head must come before Rectangle_Record, which appends the four edges announced here. A
  // negative filling drops the plot-view area but not the stream record.
  if (Duvirudo_Is_Open() && S().filling >= 0) Duvirudo_Printf("-area / 0 %d\n %d", S().filling, 4);
  Rectangle_Record(x1, y1, x2, y2, S().filling >= 0);
}

void Oliplot_Fill_Rectangle_Centred(double x, double y, double w, double h) {
  Oliplot_Fill_Rectangle(x - w / 2.0, y - h / 2.0, x + w / 2.0, y + h / 2.0);
}

void Oliplot_Fill_Rectangle_With_Hole(double ox1, double oy1, double ox2, double oy2, double ix1,
                                      double iy1, double ix2, double iy2) {
  Oliplot_Grow_Extents(ox1, oy1);
  Oliplot_Grow_Extents(ox2, oy2);
  if (ix1 > ix2) std::swap(ix1, ix2);
  if (iy1 > iy2) std::swap(iy1, iy2);
  auto strictly_inside = [](double v, double a, double b) {
    return std::min(a, b) < v && v < std::max(a, b);
  };
  // The hole counts only when it lies strictly inside on both axes. In an outer range of 0 to 10 a
  // hole from 2 to 4 qualifies, one from 0 to 4 touches the edge and is left out.
  const bool hole = strictly_inside(ix1, ox1, ox2) && strictly_inside(ix2, ox1, ox2) &&
                    strictly_inside(iy1, oy1, oy2) && strictly_inside(iy2, oy1, oy2);
  const bool area = Duvirudo_Is_Open() && S().filling >= 0;
  if (area) Duvirudo_Printf("-area / %d %d\n %d", hole ? 1 : 0, S().filling, 4);
  Rectangle_Record(ox1, oy1, ox2, oy2, area);
  // Set before the early return, so the fill is 0 afterwards with or without a hole and a caller
  // needing a pattern must set it again. In the stream the hole is a second rectangle in fill 0
  // laid over the first.
  Oliplot_Set_Fill(0);
  if (!hole) return;
  if (area) Duvirudo_Printf(" %d", 4);
  Rectangle_Record(ix1, iy1, ix2, iy2, area);
}

// Writes the polygon whatever the fill switch says; Oliplot_Fill_Polygon is the entry that obeys
// the switch.
void Oliplot_Write_Polygon(int n, const double* x, const double* y) {
  if (n < 1 || !x || !y) return;
  Grow_By_Points(n, x, y);
  Write_Polygon_Record(n, x, y);
  Duvirudo_Polygon_Area(n, x, y);
}

void Oliplot_Fill_Polygon(int n, const double* x, const double* y) {
  if (S().fill_switch) Oliplot_Write_Polygon(n, x, y);
}

void Oliplot_Fill_Triangle(const double x[3], const double y[3]) { Oliplot_Fill_Polygon(3, x, y); }

void Oliplot_Fill_Area_With_Holes(int n, const double* x, const double* y, int hole_count,
                                  const int* hole_point_counts, const double* hole_x,
                                  const double* hole_y, int circle_count, const double* circle_x,
                                  const double* circle_y, const double* circle_areas) {
  if (n < 1 || !x || !y) return;
  if (!hole_point_counts || !hole_x || !hole_y) hole_count = 0;
  if (!circle_x || !circle_y || !circle_areas) circle_count = 0;
  hole_count = std::max(hole_count, 0);
  circle_count = std::max(circle_count, 0);
  // Decided once, before the fill is set to 0, so that the head and all its contours agree on
  // whether the plot view gets the area.
  const bool area = Duvirudo_Is_Open() && S().filling >= 0;

  Grow_By_Points(n, x, y);
  Write_Polygon_Record(n, x, y);
  if (area) {
    // The head announces all holes and circles together, so the loops below must print one count
    // for each, even for a hole with no points.
    Duvirudo_Printf("-area / %d %d\n %d", hole_count + circle_count, S().filling, n);
    Duvirudo_Polygon_Edges(n, x, y);
  }
  Oliplot_Set_Fill(0);
  int first = 0;
  for (int h = 0; h < hole_count; ++h) {
    const int m = std::max(hole_point_counts[h], 0);
    if (m > 0) Write_Polygon_Record(m, hole_x + first, hole_y + first);
    if (area) {
      Duvirudo_Printf(" %d", m);
      Duvirudo_Polygon_Edges(m, hole_x + first, hole_y + first);
    }
    // The points of all holes lie one after another in the arrays. With counts of 4 and 3 the
    // second hole starts at index 4.
    first += m;
  }
  for (int c = 0; c < circle_count; ++c) {
    // Circles come by area, not diameter: an area of 12.566 gives a radius of 2. A negative area
    // is taken as 0 to keep the root valid.
    const double r = std::sqrt(std::max(circle_areas[c], 0.0) / kPi);
    Circle_Record(circle_x[c], circle_y[c], r, false);
    if (area) {
      Duvirudo_Printf(" %d", 2);
      Duvirudo_Circle_Edges(circle_x[c], circle_y[c], r);
    }
  }
}

// ---------------------------------------------------------------- circles and arcs

namespace {

// round changes only the stream record; the plot view gets a circle of radius d / 2 either way.
void Filled_Circle(double x, double y, double d, bool round) {
  Oliplot_Grow_Extents(x - d, y - d);
  Oliplot_Grow_Extents(x + d, y + d);
  Circle_Record(x, y, d / 2.0, round);
  if (Duvirudo_Is_Open() && S().filling >= 0) {
    Duvirudo_Open_Group();
    Duvirudo_Printf("-area / 0 %d\n %d", S().filling, 2);
    Duvirudo_Circle_Edges(x, y, d / 2.0);
    Duvirudo_Close_Group();
  }
}

}  // namespace

void Oliplot_Fill_Circle(double x, double y, double d) { Filled_Circle(x, y, d, false); }

void Oliplot_Fill_Circle_Round(double x, double y, double d) { Filled_Circle(x, y, d, true); }

void Oliplot_Fill_Ring(double x, double y, double outer_d, double inner_d) {
  Oliplot_Grow_Extents(x - outer_d, y - outer_d);
  Oliplot_Grow_Extents(x + outer_d, y + outer_d);
  double tx, ty;
  Oliplot_Turn_Point(x, y, &tx, &ty);
  std::vector<double> ox, oy;
  // Both circles go into one polygon of 66 points. Each ends where it began, so the seam from the
  // outer start to the inner start is run through there and back and encloses nothing.
  Ring_Points(tx, ty, outer_d / 2.0, &ox, &oy);
  Ring_Points(tx, ty, inner_d / 2.0, &ox, &oy);
  Write_Output_Polygon(static_cast<int>(ox.size()), ox.data(), oy.data(), " \n");
  if (Duvirudo_Is_Open() && S().filling >= 0) {
    Duvirudo_Open_Group();
    Duvirudo_Printf("-area / 1 %d\n", S().filling);
    Duvirudo_Printf(" %d", 2);
    Duvirudo_Circle_Edges(x, y, outer_d / 2.0);
    Duvirudo_Printf(" %d", 2);
    Duvirudo_Circle_Edges(x, y, inner_d / 2.0);
    Duvirudo_Close_Group();
  }
}


// Sweeps above 180 degrees take steps of 11.25 degrees, others 5.625, so a half and a full circle
// from 0 both give 33 angles. Step and bound belong together: 64 and 128 steps both reach 4 pi.
int Oliplot_Arc_Angles(double start_deg, double sweep_deg, double* angles, int capacity) {
  if (sweep_deg > 180.0)
    return Chain_Angles(start_deg, sweep_deg, kPi / 16.0, 64, angles, capacity);
  return Chain_Angles(start_deg, sweep_deg, kPi / 32.0, 128, angles, capacity);
}

// The group holds the chords together as one entity group in the plot view.
void Oliplot_Arc(double x, double y, double d, double start_deg, double sweep_deg) {
  Duvirudo_Open_Group();
  Arc_Chain(x, y, d, start_deg, sweep_deg, false);
  Duvirudo_Close_Group();
}

void Oliplot_Arc_Round(double x, double y, double d, double start_deg, double sweep_deg) {
  Duvirudo_Open_Group();
  Arc_Chain(x, y, d, start_deg, sweep_deg, true);
  Duvirudo_Close_Group();
}

void Oliplot_Fill_Sector(double x, double y, double d, double start_deg, double sweep_deg) {
  double angles[160];
  const int n = Chain_Angles(start_deg, sweep_deg, kPi / 16.0, 64, angles, 160);
  const double r = d / 2.0;
  // The centre is the first point and the arc follows, so closing the polygon gives both straight
  // sides. The coarse step is used for every sweep: 90 degrees from 0 give 9 arc points and 10 in
  // all.
  std::vector<double> px{x}, py{y};
  for (int k = 0; k < n; ++k) {
    px.push_back(x + r * std::cos(angles[k]));
    py.push_back(y + r * std::sin(angles[k]));
  }
  Duvirudo_Open_Group();
  Grow_By_Points(static_cast<int>(px.size()), px.data(), py.data());
  Write_Polygon_Record(static_cast<int>(px.size()), px.data(), py.data());
  Duvirudo_Close_Group();
}

void Oliplot_Slot(double x, double y, double w, double h) {
  double px[32], py[32];
  Slot_Points(x, y, w, h, px, py);
  // The straight edges join the ends of the half circles.
  const double r = h / 2.0, e = (w - h) / 2.0;
  for (int k = 1; k < 16; ++k) Oliplot_Line(px[k - 1], py[k - 1], px[k], py[k]);
  // The last step of the half circle, up to the point Slot_Points leaves out; the straight edge
  // starts from there.
  Oliplot_Line(px[15], py[15], x + e, y + r);
  Oliplot_Line(x + e, y + r, x - e, y + r);
  for (int k = 17; k < 32; ++k) Oliplot_Line(px[k - 1], py[k - 1], px[k], py[k]);
  Oliplot_Line(px[31], py[31], x - e, y - r);
  Oliplot_Line(x - e, y - r, x + e, y - r);
}

void Oliplot_Fill_Slot(double x, double y, double w, double h) {
  double px[32], py[32];
  Slot_Points(x, y, w, h, px, py);
  Grow_By_Points(32, px, py);
  Write_Polygon_Record(32, px, py);
}

void Oliplot_Band(double x1, double y1, double x2, double y2, double w, int outline) {
  const double angle = Geo2d_Calc_Direction_Angle(x1, y1, x2, y2);
  double bx[4] = {x1, x2, x2, x1};
  double by[4] = {y1, y2, y2, y1};
  // In the frame of the line the width is a plain shift in y. A line from (0,0) to (4,0) with w =
  // 2 gives (0,-1), (4,-1), (4,1), (0,1).
  Geo2d_To_Local_Coords(bx, by, 4, x1, y1, angle, 1.0);
  by[0] -= w / 2.0;
  by[1] -= w / 2.0;
  by[2] += w / 2.0;
  by[3] += w / 2.0;
  Geo2d_To_Global_Coords(bx, by, 4, x1, y1, angle, 1.0);
  Oliplot_Fill_Polygon(4, bx, by);
  // The outline is drawn even when the fill switch suppresses the area.
  if (outline) Oliplot_Polyline(4, bx, by);
}

// ---------------------------------------------------------------- framed labels

void Oliplot_Boxed_Text(double x, double y, double h, const char* text) {
  // Set before Boxed_Core saves the state, so the text size stays in force for the caller.
  Oliplot_Set_Text_Size(h);
  Boxed_Core(x, y, 0.8 * h / S().y_scale, text ? text : "");
}

void Oliplot_Boxed_Number(double x, double y, double h, int n) {
  char text[16];
  Plat_Snprintf(text, sizeof text, "%d", n);
  Oliplot_Boxed_Text(x, y, h, text);
}

// f stands in for the y scale, and the text keeps the size set before. The pen is set ahead of the
// save and remains set.
void Oliplot_Boxed_Text_Scaled(double x, double y, double h, double f, const char* text) {
  Oliplot_Put_Pen(2);
  Boxed_Core(x, y, 0.8 * h / f, text ? text : "");
}

void Oliplot_Circled_Text(double x, double y, double h, double f, const char* text) {
  if (!text) text = "";
  Oliplot_Save_State();
  Oliplot_Set_Dash(0);
  Oliplot_Set_Fill(0);
  Oliplot_Put_Pen(2);
  const double len = static_cast<double>(std::strlen(text));
  // The diameter grows with the text: one character gives 1.9 h / f, three give 2.4 times that. An
  // empty text gives 0.
  const double d = (len > 1.1 ? len * 0.8 : len) * (h / f * 1.9);
  Oliplot_Fill_Circle(x, y, d);
  Oliplot_Arc(x, y, d, 0.0, 360.0);
  Oliplot_Text(x, y, text);
  Oliplot_Restore_State();
}

void Oliplot_Circled_Number(double x, double y, double h, double f, int n) {
  char text[16];
  Plat_Snprintf(text, sizeof text, "%d", n);
  Oliplot_Circled_Text(x, y, h, f, text);
}
