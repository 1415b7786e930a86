// Perimeter drawings of the DIN 1045-1 report.
//
// The frame is the sketch window (5 cm on paper at the sketch scale) placed
// about the loaded area as the sketch places the column: against the free
// edges, or centred; it grows where a perimeter would leave it. Each
// perimeter is drawn once, as built (a copy turned over in y would put
// pieces beyond a free edge), and only where it counts: not in the shadow
// of an opening, nor beyond the file's slab outline, whose edges are drawn
// where they cut a perimeter.
#include "punching/din_drawings.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/math_constants.h"
#include "base/polygon_values.h"
#include "base/utl.h"
#include "frame/load_lengths.h"
#include "frame/sketch.h"
#include "geometry/polygon_ops.h"
#include "oli/legend.h"
#include "oli/plot_block.h"
#include "oli/plot_diagrams.h"
#include "oli/plot_lines.h"
#include "platform/cp850.h"
#include "punching/din_outline.h"
#include "punching/din_perimeter.h"

namespace {

// A quarter circle comes out as exactly 16 chords; between its ends a chord of this angle leaves
// the true arc by about 0.12 % of the radius.
constexpr double kChord = kPi / 32.0;  // largest angle of one chord of an arc
// Paper lengths such as this one are divided by the sketch scale before they are added to frame
// coordinates, which are in metres.
constexpr double kLine = 0.2;                       // title offset on paper (cm)
constexpr double kLegendLine = 0.4;                 // legend lines of the perimeter drawing (cm)

constexpr int kFillConcrete = 59;
constexpr int kFillHaunch = 11;
constexpr int kFillWall = 47;

// The visible rectangle in drawing coordinates, whose origin is the centre of the loaded area.
// Grow can widen it but not shrink it, so the order in which points are added does not matter.
struct Frame {
  double x_lo, y_lo, x_hi, y_hi;
  void Grow(double x, double y) {
    x_lo = std::min(x_lo, x);
    x_hi = std::max(x_hi, x);
    y_lo = std::min(y_lo, y);
    y_hi = std::max(y_hi, y);
  }
};

// True when the slab ends at the left side of the frame. Footings, wall ends and wall corners give
// false, so their frame is not set against an edge.
bool Free_X(const Dst_Geometry_Record* g) {
  return g->slab_kind != DST_SLAB_FOOTING &&
         (g->column_kind == DST_COLUMN_RECT || g->column_kind == DST_COLUMN_CIRCLE) &&
         Dst_Has_Free_Edge(g->position, Dst_Axis::X);
}
bool Free_Y(const Dst_Geometry_Record* g) {
  return g->slab_kind != DST_SLAB_FOOTING &&
         (g->column_kind == DST_COLUMN_RECT || g->column_kind == DST_COLUMN_CIRCLE) &&
         Dst_Has_Free_Edge(g->position, Dst_Axis::Y);
}

// The footing carries a wall piece b long centred on it; the check is at
// its end in +x, so about the loaded part the footing lies shifted in -x.
double Wall_Footing_Shift(const Dst_Geometry_Record* g, const Dst_DIN_Result& r) {
  // Zero for every other combination, so callers add the shift without asking for the kind first.
  return g->slab_kind == DST_SLAB_FOOTING && g->column_kind == DST_COLUMN_WALL_END
             ? -Dst_Wall_End_Shift(g->b, r.c_x)
             : 0.0;
}

// Takes in the ends of the pieces and the middle of arcs. An arc of radius 1 from -45° to 45° has
// both ends at x = 0.71 but reaches x = 1, which only its middle shows. The middle is found by
// pushing the chord's midpoint out to the radius; for a half circle that midpoint is the centre
// and gives no direction, so it is skipped.
void Grow_By_Perimeter(const Dst_DIN_Perimeter& p, Frame* f) {
  for (int k = 0; k < p.n; ++k) {
    if (p.type[k] == DST_DIN_LEFT_OUT) continue;
    f->Grow(p.x0[k], p.y0[k]);
    f->Grow(p.x1[k], p.y1[k]);
    if (p.type[k] == DST_DIN_ARC) {
      const double r = std::hypot(p.x0[k] - p.xc[k], p.y0[k] - p.yc[k]);
      const double mid_x = (p.x0[k] + p.x1[k]) / 2.0 - p.xc[k];
      const double mid_y = (p.y0[k] + p.y1[k]) / 2.0 - p.yc[k];
      const double len = std::hypot(mid_x, mid_y);
      if (len > 0.0) f->Grow(p.xc[k] + r * mid_x / len, p.yc[k] + r * mid_y / len);
    }
  }
}

// The perimeters a drawing shows.
std::vector<const Dst_DIN_Perimeter*> Perimeters(const Dst_DIN_Result& r, bool all, int bent_up) {
  // The pointers lead into r, and Draw_Perimeter_Set tells the perimeters apart by their
  // addresses. The list must therefore be used with the same result object and not outlive it.
  std::vector<const Dst_DIN_Perimeter*> list;
  list.push_back(&r.crit);
  if (r.reduced_footing && !r.outside_footing) list.push_back(&r.crit_red);
  if (!all || r.state != DST_DIN_PUNCHING_REINFORCEMENT) return list;
  if (bent_up) {
    list.push_back(&r.bent);
    list.push_back(&r.bent_outer);
  }
  // One row is shown with two row perimeters; other counts are held to the size of the array. A
  // count of 0 gives neither row perimeters nor the outer one.
  const int rows = r.row_count == 1 ? 2 : std::clamp(r.row_count, 0, DST_DIN_ROWS);
  for (int k = 0; k < rows; ++k) list.push_back(&r.rows[k]);
  if (r.row_count > 0) list.push_back(&r.outer);
  return list;
}

Frame Make_Frame(const Dst_Geometry_Record* g, const Dst_DIN_Result& r,
                 const std::vector<const Dst_DIN_Perimeter*>& perimeters) {
  // The window is a paper size, so the scale turns it into metres: 5 cm at 2 cm per metre show 2.5
  // m, from -1.25 to 1.25 about the loaded area.
  const double s = Dst_Get_Sketch_Scale();
  const double w = DST_SKETCH_WINDOW_CM / s;
  Frame f{-w / 2.0, -w / 2.0, w / 2.0, w / 2.0};
  if (g->slab_kind == DST_SLAB_FOOTING) {
    // The footing's own extent replaces the centred window, and both x sides then move with the
    // footing, so that the frame agrees with the outline Draw_Slab shifts in the same way.
    Geo2d_Calc_Bounding_Box(g->footing.count(), g->footing.x.data(), g->footing.y.data(), &f.x_lo,
                            &f.y_lo, &f.x_hi, &f.y_hi);
    f.x_lo += Wall_Footing_Shift(g, r);
    f.x_hi += Wall_Footing_Shift(g, r);
  } else {
    if (Free_X(g)) {
      // The edge lies e_x beyond the face of the loaded area. With c_x = 0.4 and e_x = 0.1 the
      // frame starts at -0.3, and a window 2.5 m wide ends at 2.2.
      f.x_lo = -(r.c_x / 2.0 + r.e_x);
      f.x_hi = f.x_lo + w;
    }
    if (Free_Y(g)) {
      f.y_lo = -(r.c_y / 2.0 + r.e_y);
      f.y_hi = f.y_lo + w;
    }
  }
  // The frame grows before the margin is added below, so that the margin lies outside the
  // outermost perimeter.
  for (const Dst_DIN_Perimeter* p : perimeters) Grow_By_Perimeter(*p, &f);
  // Openings that cast a shadow are shown whole.
  const double shift = Dst_DIN_Opening_Shift_X(r.area, g);
  for (int i = 0; i < std::min(r.crit.opening_count, DST_DIN_OPENINGS); ++i) {
    // Two zero angles mark an opening without a shadow; it does not enlarge the frame and may be
    // left out of the drawing.
    if (r.crit.shadow_start[i] == 0.0 && r.crit.shadow_end[i] == 0.0) continue;
    const double x = g->opening_x[i] + shift, y = g->opening_y[i];
    const double w = g->opening_dim_1[i] / 2.0;
    // Form 2 is a circle with its diameter in the first dimension, so the second one is not read
    // for it.
    const double t = (g->opening_form[i] == 2 ? g->opening_dim_1[i] : g->opening_dim_2[i]) / 2.0;
    f.Grow(x - w, y - t);
    f.Grow(x + w, y + t);
  }
  // A margin of 0.3 cm on paper. A free edge gets none, because Draw_Slab draws that edge on the
  // side of the frame itself and a margin would move it away from the column.
  const double room = 0.3 / s;
  if (!Free_X(g) || g->slab_kind == DST_SLAB_FOOTING) f.x_lo -= room;
  if (!Free_Y(g) || g->slab_kind == DST_SLAB_FOOTING) f.y_lo -= room;
  f.x_hi += room;
  f.y_hi += room;
  return f;
}

// The dash pattern stays in force for the lines that follow, so functions here that set another
// one come back to this before they end.
void Solid() {
  Oliplot_Set_Dash(0);
}

void Draw_Slab(const Dst_Geometry_Record* g, const Dst_DIN_Result& r, const Frame& f) {
  Oliplot_Set_Color_RGB(0, 0, 0);
  if (g->slab_kind == DST_SLAB_FOOTING) {
    Oliplot_Put_Pen(1);
    Solid();
    // The geometry record is constant, so the shift is applied to a copy of the x values.
    std::vector<double> x = g->footing.x;
    for (double& v : x) v += Wall_Footing_Shift(g, r);
    Oliplot_Polyline(g->footing.count(), x.data(), g->footing.y.data());
    return;
  }
  // A free edge is drawn solid; a side where the slab merely leaves the picture is dashed.
  auto Side = [](double x1, double y1, double x2, double y2, bool free_edge) {
    Oliplot_Put_Pen(1);
    Oliplot_Set_Dash(free_edge ? 0 : 1);
    Oliplot_Line(x1, y1, x2, y2);
  };
  // Just the left and the lower side can be free edges, which matches Make_Frame: it places the
  // free edges at x_lo and y_lo.
  Side(f.x_lo, f.y_lo, f.x_lo, f.y_hi, Free_X(g));
  Side(f.x_lo, f.y_lo, f.x_hi, f.y_lo, Free_Y(g));
  Side(f.x_hi, f.y_lo, f.x_hi, f.y_hi, false);
  Side(f.x_lo, f.y_hi, f.x_hi, f.y_hi, false);
  Solid();
}

// The loaded area is centred on the origin, where the perimeters are drawn too. The footing's
// column, the wall end and the wall corner each return early; what remains is a column on a slab,
// with its haunch if one is taken.
void Draw_Loaded_Area(const Dst_Geometry_Record* g, const Dst_DIN_Result& r, const Frame& f) {
  Oliplot_Set_Color_RGB(0, 0, 0);
  Oliplot_Put_Pen(4);
  Solid();
  // A wall end or corner on a footing is drawn as a wall, not from the
  // footing's column outline.
  if (g->slab_kind == DST_SLAB_FOOTING && g->column_kind != DST_COLUMN_WALL_END &&
      g->column_kind != DST_COLUMN_WALL_CORNER) {
    Oliplot_Set_Fill(kFillConcrete);
    Oliplot_Fill_Polygon(g->column.count(), g->column.x.data(), g->column.y.data());
    Oliplot_Polyline(g->column.count(), g->column.x.data(), g->column.y.data());
    return;
  }
  const double hx = r.c_x / 2.0, hy = r.c_y / 2.0;
  if (g->column_kind == DST_COLUMN_WALL_END) {
    // The wall runs on in -x; on a footing it ends with its piece b long.
    const bool footing = g->slab_kind == DST_SLAB_FOOTING;
    // The wall piece is b long, measured from the end face at hx. With c_x = 0.4 and b = 1.5 it
    // starts at 0.2 - 1.5 = -1.3. A piece shorter than the loaded area is held at -hx, so the wall
    // rectangle has no width instead of running backwards.
    const double x_0 = footing ? std::min(hx - g->b, -hx) : f.x_lo;
    Oliplot_Set_Fill(kFillWall);
    Oliplot_Fill_Rectangle(x_0, -hy, -hx, hy);
    Oliplot_Line(x_0, hy, -hx, hy);
    Oliplot_Line(x_0, -hy, -hx, -hy);
    // On a footing the wall piece has a far end to close; on a slab it is left open because the
    // wall runs on beyond the frame.
    if (footing) Oliplot_Line(x_0, -hy, x_0, hy);
    Oliplot_Set_Fill(kFillConcrete);
    Oliplot_Fill_Rectangle_Centred(0.0, 0.0, r.c_x, r.c_y);
    Oliplot_Rectangle_Centred(0.0, 0.0, r.c_x, r.c_y);
    return;
  }
  if (g->column_kind == DST_COLUMN_WALL_CORNER) {
    // The walls from the outer corner of the loaded square, h thick along
    // x and b thick along y, to the frame's sides or a footing's.
    double x0 = f.x_lo, y0 = f.y_lo;
    // The frame includes a margin around the footing, so the walls take their ends from the
    // footing's own box instead.
    if (g->slab_kind == DST_SLAB_FOOTING && g->footing.count() > 0) {
      double x1, y1;
      Geo2d_Calc_Bounding_Box(g->footing.count(), g->footing.x.data(), g->footing.y.data(), &x0,
                              &y0, &x1, &y1);
    }
    // The outer corner is at (hx, hy) and the walls run towards -x and -y. With hx = hy = 0.4, h =
    // 0.3 and b = 0.25 the inner corner is at (0.15, 0.1). The inner lines stop there, so no line
    // crosses the joint of the two walls.
    const double tx = g->h, ty = g->b;
    Oliplot_Set_Fill(kFillWall);
    Oliplot_Fill_Rectangle(x0, hy - tx, hx, hy);
    Oliplot_Fill_Rectangle(hx - ty, y0, hx, hy);
    Oliplot_Line(x0, hy, hx, hy);
    Oliplot_Line(hx, hy, hx, y0);
    Oliplot_Line(x0, hy - tx, hx - ty, hy - tx);
    Oliplot_Line(hx - ty, hy - tx, hx - ty, y0);
    // The loaded square is a part of the walls and not an edge of them, hence the dashed outline.
    Oliplot_Set_Dash(1);
    Oliplot_Rectangle_Centred(0.0, 0.0, r.c_x, r.c_y);
    Solid();
    return;
  }
  // Column with its haunch.
  const double b = g->b, h = g->column_kind == DST_COLUMN_CIRCLE ? g->b : g->h;
  // The haunch comes before the column, whose fill then covers its middle. A column 0.4 wide with
  // a haunch length of 0.3 gives an outline 1.0 wide. The pen goes back to 4 for the column.
  if (Dst_Haunch_Taken(*g)) {
    Oliplot_Put_Pen(2);
    Oliplot_Set_Fill(kFillHaunch);
    const double lx = g->haunch_length_x;
    // A separate length in y counts for the rectangular haunch; other kinds use the x length in
    // both directions.
    const double ly = g->haunch_kind == DST_HAUNCH_RECT ? g->haunch_length_y : lx;
    if (g->haunch_kind == DST_HAUNCH_CIRCLE) {
      Oliplot_Fill_Circle(0.0, 0.0, b + 2.0 * lx);
      Oliplot_Arc(0.0, 0.0, b + 2.0 * lx, 0.0, 360.0);
    } else {
      Oliplot_Fill_Rectangle_Centred(0.0, 0.0, b + 2.0 * lx, h + 2.0 * ly);
      Oliplot_Rectangle_Centred(0.0, 0.0, b + 2.0 * lx, h + 2.0 * ly);
    }
    Oliplot_Put_Pen(4);
  }
  Oliplot_Set_Fill(kFillConcrete);
  if (g->column_kind == DST_COLUMN_CIRCLE) {
    Oliplot_Fill_Circle(0.0, 0.0, b);
    Oliplot_Arc(0.0, 0.0, b, 0.0, 360.0);
  } else {
    Oliplot_Fill_Rectangle_Centred(0.0, 0.0, b, h);
    Oliplot_Rectangle_Centred(0.0, 0.0, b, h);
  }
}

// The openings; true when one was taken with a replaced side.
bool Draw_Openings(const Dst_Geometry_Record* g, const Dst_DIN_Result& r, const Frame& f) {
  const Dst_DIN_Perimeter& crit = r.crit;
  bool replaced = false;
  // More openings may be drawn than the perimeter record has entries for, which is why its
  // replaced flags are read below only after a check of the index.
  const int n = std::clamp(g->opening_count, 0, DST_CALC_OPENINGS);
  const double shift = Dst_DIN_Opening_Shift_X(r.area, g);
  const double s = Dst_Get_Sketch_Scale();
  Oliplot_Set_Color_RGB(0, 0, 0);
  Oliplot_Put_Pen(2);
  for (int i = 0; i < n; ++i) {
    const double x = g->opening_x[i] + shift, y = g->opening_y[i];
    const double w = g->opening_dim_1[i];
    const double t = g->opening_form[i] == 2 ? w : g->opening_dim_2[i];
    // Openings outside the frame are not shown.
    if (x + w / 2.0 < f.x_lo || x - w / 2.0 > f.x_hi || y + t / 2.0 < f.y_lo ||
        y - t / 2.0 > f.y_hi)
      continue;
    Solid();
    Oliplot_Set_Fill(kFillConcrete);
    if (g->opening_form[i] == 2) {
      Oliplot_Fill_Circle(x, y, w);
      Oliplot_Arc(x, y, w, 0.0, 360.0);
      continue;
    }
    Oliplot_Fill_Rectangle_Centred(x, y, w, t);
    Oliplot_Rectangle_Centred(x, y, w, t);
    if (i < DST_DIN_OPENINGS && crit.replaced[i]) {
      replaced = true;
      // The longer side is replaced by the root of the area while the shorter one and the centre
      // stay. An opening of 0.9 by 0.4 gives sqrt(0.36) = 0.6, so a dashed rectangle of 0.6 by 0.4
      // is drawn inside the real one.
      const double side = std::sqrt(w * t);
      Oliplot_Set_Dash(2);
      if (w > t)
        Oliplot_Rectangle_Centred(x, y, side, t);
      else
        Oliplot_Rectangle_Centred(x, y, w, side);
      Solid();
      // The star refers to the note that Finish writes when this function returns true.
      Oliplot_Text(x + w / 2.0 + 0.1 / s, y + t / 2.0, "*");
    }
  }
  return replaced;
}

// Draws a straight run from s0 to s1 (metres along the piece).
void Straight_Run(const Dst_DIN_Perimeter& p, int k, double len, double s0, double s1, double x0,
                  double y0, double sign) {
  // Interpolates by length between the ends of the piece. It divides by len, so the caller must
  // have skipped pieces without length.
  auto At = [&](double s, double* x, double* y) {
    *x = p.x0[k] + (p.x1[k] - p.x0[k]) * s / len;
    *y = p.y0[k] + (p.y1[k] - p.y0[k]) * s / len;
  };
  double ax, ay, bx, by;
  At(s0, &ax, &ay);
  At(s1, &bx, &by);
  Oliplot_Line(x0 + ax, y0 + sign * ay, x0 + bx, y0 + sign * by);
}

void Arc_Run(double xc, double yc, double r, double phi0, double phi1, double x0, double y0,
             double sign) {
  // Rounding up keeps the chords within kChord: 20° needs 3.6 and gets 4 chords of 5°. The maximum
  // gives a very short run at least one line. phi1 must not be below phi0.
  const int n = std::max(1, static_cast<int>(std::ceil((phi1 - phi0) / kChord)));
  double px = xc + r * std::cos(phi0), py = yc + r * std::sin(phi0);
  for (int i = 1; i <= n; ++i) {
    // The angle is worked out anew from the index, so rounding errors do not add up along the arc.
    const double phi = phi0 + (phi1 - phi0) * i / n;
    const double qx = xc + r * std::cos(phi), qy = yc + r * std::sin(phi);
    Oliplot_Line(x0 + px, y0 + sign * py, x0 + qx, y0 + sign * qy);
    px = qx;
    py = qy;
  }
}

// Opens the drawing over the frame with room for the title above it and,
// when openings were replaced, for the note below it. Returns its height on
// the page (cm).
double Open_Frame(FILE* stream, const Frame& f, double top, bool note) {
  // top is already in metres, while the room for the note is worked out here. At 2 cm per metre, a
  // frame 2.5 m high with top = 0.4 and the 0.3 m for a note gives 3.2 m, or 6.4 cm on the page.
  const double s = Dst_Get_Sketch_Scale();
  const double y_lo = f.y_lo - (note ? 3.0 * kLine / s : 0.0);
  Oliplot_Set_Extended_Records(1);
  Oliplot_Open_Drawing(stream, f.x_lo, y_lo, f.x_hi, f.y_hi + top, s, 0.0, nullptr);
  return s > 0.0 ? (f.y_hi + top - y_lo) * s : 0.0;
}

// Asked before any opening is drawn, since the room for the note must be known when the drawing is
// opened. It does not test whether the opening lies in the frame, so room can be left without a
// note being written.
bool Any_Replaced(const Dst_DIN_Perimeter& crit) {
  for (int i = 0; i < std::min(crit.opening_count, DST_DIN_OPENINGS); ++i)
    if (crit.replaced[i]) return true;
  return false;
}

// The edges of the slab's outline within the frame, where it cuts one of
// the perimeters (elsewhere the frame's sides show the free edges).
void Draw_Outline(const std::vector<const Dst_DIN_Perimeter*>& list, const Dst_Polygon& outline,
                  const Frame& f) {
  // u_beyond is the sign that a perimeter passes the outline; without one the edges are not drawn
  // at all.
  if (std::none_of(list.begin(), list.end(),
                   [](const Dst_DIN_Perimeter* p) { return p->u_beyond > 0.0; }))
    return;
  Oliplot_Set_Color_RGB(0, 0, 0);
  Oliplot_Put_Pen(1);
  Solid();
  const int n = outline.count();
  for (int i = 0; i < n; ++i) {
    // The index wraps round, so the last corner is joined to the first.
    const int j = (i + 1) % n;
    // The side cut to the frame (Liang-Barsky).
    const double x0 = outline.x[i], y0 = outline.y[i];
    const double dx = outline.x[j] - x0, dy = outline.y[j] - y0;
    double t0 = 0.0, t1 = 1.0;
    // A point at t is inside side k when p[k] t <= q[k]. For a frame from x = -1 to 2 and an edge
    // from x = -3 to 5, the left side gives t = -2 / -8 = 0.25 and the right side 5 / 8 = 0.625,
    // which are the points x = -1 and x = 2.
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x0 - f.x_lo, f.x_hi - x0, y0 - f.y_lo, f.y_hi - y0};
    for (int k = 0; k < 4 && t0 <= t1; ++k) {
      // An edge parallel to this side has no crossing with it. If it lies outside, t0 = 2 exceeds
      // t1, which ends the loop and keeps the edge from being drawn.
      if (p[k] == 0.0) {
        if (q[k] < 0.0) t0 = 2.0;
        continue;
      }
      const double t = q[k] / p[k];
      if (p[k] < 0.0)
        t0 = std::max(t0, t);
      else
        t1 = std::min(t1, t);
    }
    if (t0 < t1) Oliplot_Line(x0 + t0 * dx, y0 + t0 * dy, x0 + t1 * dx, y0 + t1 * dy);
  }
}

void Draw_Perimeter_Set(const std::vector<const Dst_DIN_Perimeter*>& list, const Dst_DIN_Result& r,
                        const Dst_Polygon& outline) {
  // Colour tells the critical perimeters, the outer ones and the remaining ones apart, and the
  // dash marks those that are neither critical nor the bent-up bars' own. The legend in
  // Dst_Draw_DIN_Perimeters repeats these values, so both must be changed together.
  for (const Dst_DIN_Perimeter* p : list) {
    const bool crit = p == &r.crit || p == &r.crit_red || p == &r.bent;
    if (p == &r.crit || p == &r.crit_red)
      Oliplot_Set_Color_RGB(128, 0, 0);
    else if (p == &r.outer || p == &r.bent_outer)
      Oliplot_Set_Color_RGB(128, 48, 207);
    else
      Oliplot_Set_Color_RGB(0, 64, 128);
    Oliplot_Put_Pen(2);
    Oliplot_Set_Dash(crit ? 0 : 2);
    Dst_Draw_DIN_Perimeter_Pieces(p, 0.0, 0.0, 0,
                                  Dst_DIN_Slab_Holds_Perimeter(outline, *p) ? nullptr : &outline);
  }
  Solid();
}

// The perimeters, and the outline where it cuts them.
void Draw_Perimeters_And_Outline(const Dst_Geometry_Record* g, const Dst_DIN_Result& r,
                                 const std::vector<const Dst_DIN_Perimeter*>& list,
                                 const Frame& f) {
  // A footing's outline still cuts its perimeters, but its edges are not drawn here because
  // Draw_Slab has already drawn the whole footing.
  Dst_Polygon outline;
  Dst_DIN_Slab_Outline(r.area, g, &outline);
  if (g->slab_kind != DST_SLAB_FOOTING) Draw_Outline(list, outline, f);
  Draw_Perimeter_Set(list, r, outline);
}

// The note on replaced openings and the shadow rays; closes the drawing.
void Finish(FILE* stream, const Dst_DIN_Result& r, const Frame& f, bool replaced) {
  const double s = Dst_Get_Sketch_Scale();
  if (replaced) {
    Utl_Fprintf(stream, " 7 %d\n", 10);
    char note[160];
    std::snprintf(note, sizeof note, "* Lochfläche mit l1 > l2 entsprechend [%d] Bild 40"_cp,
                  Oli_Add_Literature(Dst_DIN1045_Reference()));
    Oliplot_Set_Color_RGB(0, 0, 0);
    // The note sits two title offsets below the frame, within the three that Open_Frame reserved.
    Oliplot_Label(f.x_lo, f.y_lo - 2.0 * kLine / s, note);
  }
  // The same condition as in Perimeters, so the rays belong to a perimeter that is shown.
  const Dst_DIN_Perimeter& c = r.reduced_footing && !r.outside_footing ? r.crit_red : r.crit;
  Oliplot_Set_Color_RGB(0, 0, 0);
  Oliplot_Put_Pen(1);
  Solid();
  // The diagonal is at least as long as any ray within the frame, so it is the clipping at the
  // frame's sides that sets the visible length.
  const double length = std::hypot(f.x_hi - f.x_lo, f.y_hi - f.y_lo);
  Dst_Draw_Shadow_Rays(c.opening_count, c.shadow_start, c.shadow_end, 0.0, 0.0, length, f.x_lo,
                       f.y_lo, f.x_hi, f.y_hi);
  Utl_Fprintf(stream, " -1\n");
}

}  // namespace

// Each piece is first cut into runs inside or outside the slab, then the inside runs into shadowed
// and visible parts. All this happens in the perimeter's own coordinates; the offset and the
// mirroring in y enter when lines are put out, so shadow angles need no turning.
void Dst_Draw_DIN_Perimeter_Pieces(const Dst_DIN_Perimeter* p, double x0, double y0, int mirror,
                                   const Dst_Polygon* outline) {
  if (!p) return;
  const double sign = mirror ? -1.0 : 1.0;
  const int openings = std::clamp(p->opening_count, 0, DST_DIN_OPENINGS);
  const Dst_Polygon none;
  std::vector<Dst_DIN_Run> runs;
  std::vector<Dst_DIN_Part> parts;
  for (int k = 0; k < p->n && k < DST_DIN_PIECES; ++k) {
    if (p->type[k] != DST_DIN_STRAIGHT && p->type[k] != DST_DIN_ARC) continue;
    const bool arc = p->type[k] == DST_DIN_ARC;
    const double r = arc ? std::hypot(p->x0[k] - p->xc[k], p->y0[k] - p->yc[k]) : 0.0;
    const double chord = std::hypot(p->x1[k] - p->x0[k], p->y1[k] - p->y0[k]);
    double len = chord, phi0 = 0.0;
    if (arc) {
      if (r <= 0.0) continue;
      // Arc length from the chord: for r = 1 and a chord of 1.414 it is 2 asin(0.707) = 1.571, a
      // quarter circle. The formula holds up to a half circle, and the clamp keeps a rounding
      // excess there from giving NaN. Arcs run counterclockwise from their first point, since
      // lengths are added to phi0 as angles.
      len = 2.0 * r * std::asin(std::clamp(chord / (2.0 * r), -1.0, 1.0));
      phi0 = std::atan2(p->y0[k] - p->yc[k], p->x0[k] - p->xc[k]);
    }
    if (len <= 0.0) continue;
    Dst_DIN_Piece_Runs(p->type[k], p->x0[k], p->y0[k], p->x1[k], p->y1[k], p->xc[k], p->yc[k], len,
                       outline ? *outline : none, &runs);
    // The parts inside the slab and outside every shadow, those that meet
    // drawn as one line.
    double from = -1.0, to = 0.0;
    // A negative from means that nothing is waiting to be drawn. On a piece 4 m long that leaves
    // the slab at 3 and is shadowed from 1 to 1.5, the shadow releases the line from 0 to 1 and
    // the outside run the one from 1.5 to 3.
    auto Draw = [&] {
      if (from < 0.0) return;
      if (arc)
        Arc_Run(p->xc[k], p->yc[k], r, phi0 + from / r, phi0 + to / r, x0, y0, sign);
      else
        Straight_Run(*p, k, len, from, to, x0, y0, sign);
      from = -1.0;
    };
    for (const Dst_DIN_Run& run : runs) {
      if (!run.inside) {
        Draw();
        continue;
      }
      Dst_DIN_Shadow_Parts(p->type[k], p->x0[k], p->y0[k], p->x1[k], p->y1[k], p->xc[k], p->yc[k],
                           len, run.from, run.to, openings, p->shadow_start, p->shadow_end, &parts);
      for (const Dst_DIN_Part& part : parts) {
        if (part.shadowed) {
          Draw();
          continue;
        }
        if (from < 0.0) from = part.from;
        to = part.to;
      }
    }
    // Puts out the line that reaches the end of the piece, which no later shadow or outside run
    // would release.
    Draw();
  }
}

// Draws both border rays of each shadow from (x0, y0) to the nearest side of the box. In a box up
// to x = 2 and y = 1 a ray at 45° from the origin gets min(2.83, 1.41) and ends at (1, 1).
void Dst_Draw_Shadow_Rays(int count, const double* starts, const double* ends, double x0, double y0,
                          double length, double x_lo, double y_lo, double x_hi, double y_hi) {
  for (int i = 0; i < std::min(count, DST_DIN_OPENINGS); ++i) {
    if (starts[i] == 0.0 && ends[i] == 0.0) continue;
    for (double phi : {starts[i], ends[i]}) {
      const double dx = std::cos(phi), dy = std::sin(phi);
      double t = length;
      // The small limits keep a ray nearly parallel to a side from being divided by almost zero;
      // the other direction or length then ends it.
      if (dx > 1e-12) t = std::min(t, (x_hi - x0) / dx);
      if (dx < -1e-12) t = std::min(t, (x_lo - x0) / dx);
      if (dy > 1e-12) t = std::min(t, (y_hi - y0) / dy);
      if (dy < -1e-12) t = std::min(t, (y_lo - y0) / dy);
      if (t > 0.0) Oliplot_Line(x0, y0, x0 + t * dx, y0 + t * dy);
    }
  }
}

// The perimeters must be gathered first because the frame depends on them, and the frame is needed
// to open the drawing. Slab, loaded area and openings come before the perimeters, so that their
// fills do not cover the perimeter lines. A missing argument gives height 0 and writes nothing.
double Dst_Draw_DIN_Critical_Perimeter(FILE* stream, const Dst_Geometry_Record* g,
                                       const Dst_DIN_Result* r) {
  if (!stream || !g || !r) return 0.0;
  const double s = Dst_Get_Sketch_Scale();
  const auto list = Perimeters(*r, false, 0);
  const Frame f = Make_Frame(g, *r, list);
  const double height = Open_Frame(stream, f, 4.0 * kLine / s, Any_Replaced(r->crit));
  Utl_Fprintf(stream, " 7 %d\n", 7);
  Oliplot_Set_Color_RGB(0, 0, 0);
  Oliplot_Label_Bold(f.x_lo, f.y_hi + kLine / s, "Nachweisschnitt");
  Draw_Slab(g, *r, f);
  Draw_Loaded_Area(g, *r, f);
  const bool replaced = Draw_Openings(g, *r, f);
  Draw_Perimeters_And_Outline(g, *r, list, f);
  Finish(stream, *r, f, replaced);
  return height;
}

double Dst_Draw_DIN_Perimeters(FILE* stream, const Dst_Geometry_Record* g,
                               const Dst_Param_Record* params, const Dst_DIN_Result* r) {
  if (!stream || !g || !r) return 0.0;
  const double s = Dst_Get_Sketch_Scale();
  // Without parameters the drawing is made as if there were no bent-up bars.
  const int bent_up = params ? params->bent_up_bars : 0;
  const auto list = Perimeters(*r, true, bent_up);
  const Frame f = Make_Frame(g, *r, list);
  // The room above the frame is 0.8 + 1.4 = 2.2 cm on paper. The title stands at 1.6 cm and the
  // legend lines at 1.0, 0.6 and 0.2 cm.
  const double height =
      Open_Frame(stream, f, (4.0 * kLine + 3.5 * kLegendLine) / s, Any_Replaced(r->crit));
  Utl_Fprintf(stream, " 7 %d\n", 7);
  Oliplot_Set_Color_RGB(0, 0, 0);
  Oliplot_Label_Bold(f.x_lo, f.y_hi + (kLine + 3.5 * kLegendLine) / s, "Nachweisschnitte");
  Utl_Fprintf(stream, " 7 %d\n", 9);
  // The legend: a sample of each line kind and its name.
  struct Entry {
    // Height above the frame, counted in legend lines.
    double at;
    int rgb[3];
    int dash;
    const char* text;
  } entries[3] = {
      {2.5, {128, 0, 0}, 0, "Kritischer Rundschnitt"},
      {1.5,
       {0, 64, 128},
       bent_up == 1 ? 0 : 2,
       bent_up == 1 ? "Nachweisschn. für Schrägstäbe"_cp : "Nachweisschn. der Bew.Reihen"},
      {0.5, {128, 48, 207}, 2, "Äußerer Rundschnitt"_cp},
  };
  for (const Entry& e : entries) {
    const double y = f.y_hi + e.at * kLegendLine / s;
    Oliplot_Set_Color_RGB(e.rgb[0], e.rgb[1], e.rgb[2]);
    Oliplot_Put_Pen(2);
    Oliplot_Set_Dash(e.dash);
    // The sample is 0.6 cm long and raised by 0.05 cm from the text's own height; the text begins
    // 0.2 cm after it.
    Oliplot_Line(f.x_lo, y + 0.05 / s, f.x_lo + 0.6 / s, y + 0.05 / s);
    Solid();
    Oliplot_Set_Color_RGB(0, 0, 0);
    Oliplot_Label(f.x_lo + 0.8 / s, y, e.text);
  }
  Draw_Slab(g, *r, f);
  Draw_Loaded_Area(g, *r, f);
  const bool replaced = Draw_Openings(g, *r, f);
  Draw_Perimeters_And_Outline(g, *r, list, f);
  Finish(stream, *r, f, replaced);
  return height;
}
