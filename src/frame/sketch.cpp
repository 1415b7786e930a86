// System sketch: scale search, plan and elevation, legend list in columns.
//
// The scale search tries the denominators 1:5 .. 1:350 in turn and takes the
// first at which the column with its haunch, the free edges it stands at,
// three times its size and depth and the openings near it fit the 5 cm
// window. The plan then shows the window as slab (free edges solid, sides
// where the slab goes on dashed), or, where a side of a flat or ground
// slab's own outline comes into the window, the outline cut to the window
// (its sides solid, the window's sides where the slab goes on dashed), the
// haunch, the column or the walls with their loaded parts, the openings,
// dimension chains of the column and of every opening (rows above and
// columns right of the window) and the coordinate axes; the elevation below
// it the section in x through the column centre, turned upside down for
// ground slabs and footings, with the depths dimensioned on the right.
//
// An opening that reaches within 5 b and 5 h of the column centre is tested
// against all four window sides, so that it is seen whole whichever side of
// the column it lies on; openings farther away do not shrink the scale. A
// scale that is not found leaves the scale and its index at 1:350.
#include "frame/sketch.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstring>
#include <vector>

#include "base/utl.h"
#include "frame/loaded_area.h"
#include "frame/slab_outline.h"
#include "frame/startup.h"
#include "geometry/points.h"
#include "geometry/polygon_ops.h"
#include "oli/oli_format.h"
#include "oli/plot_block.h"
#include "oli/plot_dimensions.h"
#include "oli/plot_lines.h"
#include "oli/plot_symbols.h"
#include "oli/text_writer.h"
#include "platform/cp850.h"
#include "platform/oli_layout.h"

namespace {

static_assert(DST_SKETCH_SCALE_COUNT == OLIPLOT_SCALE_COUNT);  // the drawings' scale list

// Paper sizes of the layout (cm).
constexpr double kRowPitch = 1.2;                    // between dimension rows
constexpr double kFirstRow = 0.8;                    // first dimension row off the window
constexpr double kRowEnd = 0.5;                      // room beyond the last row's line
constexpr double kLabelClear = 0.15;                 // beyond a label the drawing holds
constexpr double kTextBeside = 0.6;                  // gap between the sketch and text beside it
constexpr double kDrawingGap = 0.3;                  // between plan and elevation
constexpr double kStubLength = 0.8;                  // column stub of the elevation
constexpr double kAxesOffset = 0.25;                 // coordinate axes off the window corner
constexpr double kAxesCorner = 1.5;                  // corner room that the axes need
constexpr double kTextHeight = 0.1;                  // dimension text parameter
constexpr double kCircleCross = 0.3535533905932738;  // cross of a circular opening, x diameter
constexpr double kSameExtent = 1e-5;

// Colours of the sketch (RGB).
constexpr int kConcrete[3] = {30, 255, 30};
constexpr int kColumn[3] = {30, 30, 150};
constexpr int kAxes[3] = {0, 98, 0};

// Fill patterns and pens.
constexpr int kFillConcrete = 59;
constexpr int kFillHaunch = 11;
constexpr int kFillWall = 47;
constexpr int kFillHole = 0;
constexpr int kPenThin = 1;
constexpr int kPenEdge = 2;
constexpr int kPenSection = 3;
constexpr int kPenColumn = 4;

double Dst_Sketch_Scale = 100.0 / Oliplot_Scale_Denominator(0);
int Dst_Sketch_Scale_Index = 0;
double Dst_Sketch_Margin = 0.0;
int after_slot = -1;
double sketch_width = 0.0;

struct Legend_List {
  char lines[DST_LEGEND_LINES][DST_LEGEND_LINE_SIZE];
  int count;
};
Legend_List Dst_Legend_Lines{};

// The situation as the sketch places it, in metres of the plan.
struct Situation {
  double s = 20.0;  // cm per m
  double W = 0.25;  // window
  double H = 0.25;
  int kind = 0;      // column kind
  int position = DST_POSITION_INTERIOR;  // the free edge is the lower or the left one
  bool footing = false;
  bool ground = false;      // slab below the column (ground slab or footing)
  double b = 0.0, h = 0.0;  // column sizes (a circle: h = b)
  double ex = 0.0, ey = 0.0;  // edge distances: 0 at a wall, whose end or corner is the edge
  double cx = 0.0, cy = 0.0;
  bool haunch = false;
  int haunch_kind = DST_HAUNCH_NONE;
  double hx = 0.0, hy = 0.0;  // haunch lengths
  double haunch_height = 0.0;
  bool sloped = false;
  // A wall (Dst_Decide_Loaded_Area): x of a wall end's end face or of a
  // wall corner's outer face along y, y of the corner's outer face along
  // x, where the drawn walls begin (the window's side, or on a footing a
  // wall end's piece and a wall corner's footing side), and the loaded
  // length of a wall end or leg of a wall corner's square.
  double wall_end = 0.0;
  double wall_top = 0.0;
  double wall_start = 0.0;
  double wall_y_start = 0.0;
  double wall_load = 0.0;
  double thickness = 0.0;
  double depth = 0.0;
  // Footing outline in plan coordinates.
  std::vector<double> fx, fy;
  double fx0 = 0.0, fx1 = 0.0, fy0 = 0.0, fy1 = 0.0;
};

bool Is_Wall(int kind) {
  return kind == DST_COLUMN_WALL_END || kind == DST_COLUMN_WALL_CORNER;
}

// Position by the column: a wall end stands at a continuing wall (left), a
// wall corner at two.
int Effective_Position(const Dst_Geometry_Record& g) {
  if (g.column_kind == DST_COLUMN_WALL_END) return DST_POSITION_EDGE_X;
  if (g.column_kind == DST_COLUMN_WALL_CORNER) return DST_POSITION_CORNER;
  return (g.position >= DST_POSITION_INTERIOR && g.position <= DST_POSITION_CORNER)
             ? g.position
             : DST_POSITION_INTERIOR;
}

bool Left_Is_Free(const Situation& st) {
  return Dst_Has_Free_Edge(st.position, Dst_Axis::X) &&
         !Is_Wall(st.kind) && !st.footing;
}
bool Lower_Is_Free(const Situation& st) {
  return Dst_Has_Free_Edge(st.position, Dst_Axis::Y) &&
         !Is_Wall(st.kind) && !st.footing;
}

// The footing outline about the column centre: the record's, or the one its
// sizes give when the record holds none.
Dst_Polygon Footing_Outline(const Dst_Geometry_Record& g) {
  if (g.footing.count() >= 3) return g.footing;
  Dst_Geometry_Record copy = g;
  Dst_Build_Footing_Polygons(&copy);
  return copy.footing;
}

// A wall's faces in the plan about the column centre (cx, cy), placed as
// the loaded area places them: a wall end's loaded length at its end, its
// piece b long on a footing; a wall corner's square centred there with the
// walls from its outer corner.
void Place_Walls(const Dst_Geometry_Record& g, Situation* st) {
  if (!Is_Wall(st->kind)) return;
  const Dst_Loaded_Area area =
      Dst_Decide_Loaded_Area(g.column_kind, g.slab_kind, st->cx, st->cy, g.b, g.h, g.depth);
  st->wall_load = area.c_x;
  if (st->kind == DST_COLUMN_WALL_END) {
    st->wall_end = area.end_face;
    st->wall_start = st->footing ? area.end_face - g.b : 0.0;
  } else {
    st->wall_end = area.x + area.c_x / 2.0;
    st->wall_top = area.y + area.c_y / 2.0;
    st->wall_start = st->footing ? st->fx0 : 0.0;
    st->wall_y_start = st->footing ? st->fy0 : 0.0;
  }
}

Situation Place(const Dst_Geometry_Record& g, double s) {
  Situation st;
  st.s = s;
  st.W = st.H = DST_SKETCH_WINDOW_CM / s;
  st.kind = g.column_kind == DST_COLUMN_RECT_OLD ? DST_COLUMN_RECT : g.column_kind;
  st.position = Effective_Position(g);
  st.footing = g.slab_kind == DST_SLAB_FOOTING;
  st.ground = g.slab_kind != DST_SLAB_FLAT;
  st.b = g.b;
  st.h = st.kind == DST_COLUMN_CIRCLE ? g.b : g.h;
  st.ex = Is_Wall(st.kind) ? 0.0 : g.edge_x;
  st.ey = Is_Wall(st.kind) ? 0.0 : g.edge_y;
  st.haunch_kind = g.haunch_kind;
  // Only a haunch the calculation takes is drawn and stands in the chains.
  st.haunch = Dst_Haunch_Taken(g);
  st.hx = st.haunch ? g.haunch_length_x : 0.0;
  st.hy = st.haunch ? (g.haunch_kind == DST_HAUNCH_CIRCLE ? g.haunch_length_x : g.haunch_length_y)
                    : 0.0;
  st.haunch_height = st.haunch ? g.haunch_value : 0.0;
  st.sloped = g.haunch_shape == DST_HAUNCH_SLOPED;
  st.thickness = g.thickness;
  st.depth = g.depth;

  if (st.footing) {
    const Dst_Polygon f = Footing_Outline(g);
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    if (f.count() > 0)
      Geo2d_Calc_Bounding_Box(f.count(), f.x.data(), f.y.data(), &x0, &y0, &x1, &y1);
    // The outline's box centred in the window; the column centre is its origin.
    st.cx = st.W / 2.0 - (x0 + x1) / 2.0;
    st.cy = st.H / 2.0 - (y0 + y1) / 2.0;
    st.fx = f.x;
    st.fy = f.y;
    for (double& x : st.fx) x += st.cx;
    for (double& y : st.fy) y += st.cy;
    st.fx0 = x0 + st.cx;
    st.fx1 = x1 + st.cx;
    st.fy0 = y0 + st.cy;
    st.fy1 = y1 + st.cy;
    Place_Walls(g, &st);
    return st;
  }

  st.cx = st.W / 2.0;
  st.cy = st.H / 2.0;
  if (Dst_Has_Free_Edge(st.position, Dst_Axis::Y)) st.cy = st.ey + st.h / 2.0;
  if (Dst_Has_Free_Edge(st.position, Dst_Axis::X)) st.cx = st.ex + st.b / 2.0;
  if (st.kind == DST_COLUMN_WALL_END) {
    st.cx = 2.5 * st.h;
  } else if (st.kind == DST_COLUMN_WALL_CORNER) {
    // The corner's square whole in the window.
    const double leg =
        Dst_Decide_Loaded_Area(g.column_kind, g.slab_kind, 0.0, 0.0, g.b, g.h, g.depth).c_x;
    st.cx = std::max(2.5 * st.h, leg);
    st.cy = std::max(2.5 * st.b, leg);
  }
  Place_Walls(g, &st);
  if (st.kind == DST_COLUMN_WALL_END) st.b = st.wall_load;  // the loaded part is the column drawn
  return st;
}

// Extents of opening i in plan coordinates.
struct Box {
  double x0, y0, x1, y1;
};

Box Opening_Box(const Dst_Geometry_Record& g, const Situation& st, int i) {
  const double w = g.opening_dim_1[i];
  const double t = g.opening_form[i] == 2 ? g.opening_dim_1[i] : g.opening_dim_2[i];
  // Measured from the point the records take (a wall end's piece middle).
  double x0, y0;
  Dst_Opening_Origin(st.kind, g.slab_kind, st.cx, st.cy, g.b, g.h, g.depth, &x0, &y0);
  const double ox = x0 + g.opening_x[i], oy = y0 + g.opening_y[i];
  return Box{ox - w / 2.0, oy - t / 2.0, ox + w / 2.0, oy + t / 2.0};
}

int Opening_Count(const Dst_Geometry_Record& g) {
  return std::clamp(g.opening_count, 0, DST_CALC_OPENINGS);
}

bool Fits(const Dst_Geometry_Record& g, double s, double m) {
  const Situation st = Place(g, s);
  const double W = st.W, H = st.H;
  if (st.footing) return st.fx1 - st.fx0 < W && st.fy1 - st.fy0 < H;

  const double b = st.b, h = st.h, d = st.depth;
  const double b1 = b + st.hx, h1 = h + st.hy;
  const double cx = st.cx, cy = st.cy;
  if (st.position == DST_POSITION_INTERIOR &&
      (W / 2.0 <= b / 2.0 + 0.1 + st.hx || H / 2.0 <= h / 2.0 + 0.1 + st.hy))
    return false;
  if (Dst_Has_Free_Edge(st.position, Dst_Axis::X) && W <= b1 + st.ex + 0.2) return false;
  if (Dst_Has_Free_Edge(st.position, Dst_Axis::Y) && !(h1 + st.ey + 0.2 < H)) return false;
  if (W <= 3.0 * b || H <= 3.0 * h || W <= 3.0 * d || H <= 3.0 * d) return false;
  for (int i = 0; i < Opening_Count(g); ++i) {
    const Box o = Opening_Box(g, st, i);
    // Only an opening that reaches within 5 b and 5 h of the centre counts.
    if (!(o.x1 > cx - 5.0 * b && o.x0 < cx + 5.0 * b && o.y1 > cy - 5.0 * h && o.y0 < cy + 5.0 * h))
      continue;
    const bool near_x0 = std::fabs(o.x0 - cx) < 5.0 * b, near_x1 = std::fabs(o.x1 - cx) < 5.0 * b;
    const bool near_y0 = std::fabs(o.y0 - cy) < 5.0 * h, near_y1 = std::fabs(o.y1 - cy) < 5.0 * h;
    if ((near_x1 && o.x1 > W) || (near_x0 && o.x0 < 0.0) || (near_y0 && o.y0 < 0.0) ||
        (near_y1 && o.y1 > H))
      return false;
  }
  if (cx > W - m - b / 2.0 || cy > H - m - h / 2.0) return false;
  if (!Dst_Has_Free_Edge(st.position, Dst_Axis::X) &&
      cx < m + b / 2.0)
    return false;
  if (!Dst_Has_Free_Edge(st.position, Dst_Axis::Y) &&
      cy < m + h / 2.0)
    return false;
  return true;
}

// ------------------------------------------------------------------ drawing

void Colour(const int rgb[3]) {
  Oliplot_Set_Color_RGB(rgb[0], rgb[1], rgb[2]);
}
void Black() {
  Oliplot_Set_Color_RGB(0, 0, 0);
}

// A side of the window or section: solid for a free edge, else dashed.
void Edge_Line(double x1, double y1, double x2, double y2, bool free_edge, int free_pen) {
  Oliplot_Put_Pen(free_edge ? free_pen : kPenThin);
  Oliplot_Set_Dash(free_edge ? 0 : 1);
  Oliplot_Line(x1, y1, x2, y2);
  Oliplot_Set_Dash(0);
}

// Points of a dimension chain; values closer than 1e-5 are kept once.
struct Chain {
  std::vector<double> at;
  void Add(double v) {
    for (double a : at)
      if (std::fabs(a - v) < kSameExtent) return;
    at.push_back(v);
  }
};

// Chain from the nearer column face across an extent [lo, hi]; an extent
// within the column's is measured from its lower face.
Chain Opening_Chain(double face_lo, double face_hi, double lo, double hi) {
  Chain c;
  c.Add(lo >= face_hi ? face_hi : face_lo);
  c.Add(lo);
  c.Add(hi);
  return c;
}

struct Plan_Chains {
  std::vector<Chain> x_rows;     // above the window
  std::vector<Chain> y_columns;  // right of the window
};

// The faces of the loaded column in x and y; of a wall corner those of
// its walls at the corner.
void Column_Faces(const Situation& st, double* x0, double* x1, double* y0, double* y1) {
  if (st.kind == DST_COLUMN_WALL_CORNER) {
    *x0 = st.wall_end - st.b;
    *x1 = st.wall_end;
    *y0 = st.wall_top - st.h;
    *y1 = st.wall_top;
    return;
  }
  if (st.kind == DST_COLUMN_WALL_END) {
    *x0 = st.wall_end - st.wall_load;
    *x1 = st.wall_end;
  } else {
    *x0 = st.cx - st.b / 2.0;
    *x1 = st.cx + st.b / 2.0;
  }
  *y0 = st.cy - st.h / 2.0;
  *y1 = st.cy + st.h / 2.0;
}

bool Opening_Shown(const Box& o, const Situation& st) {
  return o.x1 > 0.0 && o.x0 < st.W && o.y1 > 0.0 && o.y0 < st.H;
}

Plan_Chains Build_Chains(const Dst_Geometry_Record& g, const Situation& st) {
  Plan_Chains p;
  double x0, x1, y0, y1;
  Column_Faces(st, &x0, &x1, &y0, &y1);
  Chain cx, cy;
  if (st.footing) {
    cx.Add(st.fx0);
    cy.Add(st.fy0);
    cx.Add(st.fx1);
    cy.Add(st.fy1);
  }
  if (Left_Is_Free(st)) cx.Add(0.0);
  if (Lower_Is_Free(st)) cy.Add(0.0);
  // A wall end's piece on a footing, from where it begins.
  if (st.footing && st.kind == DST_COLUMN_WALL_END) cx.Add(st.wall_start);
  if (st.haunch && !Is_Wall(st.kind)) {
    cx.Add(st.cx - st.b / 2.0 - st.hx);
    cx.Add(st.cx + st.b / 2.0 + st.hx);
    cy.Add(st.cy - st.h / 2.0 - st.hy);
    cy.Add(st.cy + st.h / 2.0 + st.hy);
  }
  cx.Add(x0);
  cx.Add(x1);
  cy.Add(y0);
  cy.Add(y1);
  p.x_rows.push_back(cx);
  p.y_columns.push_back(cy);
  // The legs of a loaded wall corner, measured whole from its outer face in
  // a row of their own (not as the rest beyond the wall's thickness).
  if (st.kind == DST_COLUMN_WALL_CORNER) {
    Chain lx, ly;
    lx.Add(x1 - st.wall_load);
    lx.Add(x1);
    ly.Add(y1 - st.wall_load);
    ly.Add(y1);
    p.x_rows.push_back(lx);
    p.y_columns.push_back(ly);
  }

  std::vector<Box> seen;
  for (int i = 0; i < Opening_Count(g); ++i) {
    const Box o = Opening_Box(g, st, i);
    if (!Opening_Shown(o, st)) continue;
    bool new_x = true, new_y = true;
    for (const Box& e : seen) {
      if (std::fabs(e.x0 - o.x0) < kSameExtent && std::fabs(e.x1 - o.x1) < kSameExtent)
        new_x = false;
      if (std::fabs(e.y0 - o.y0) < kSameExtent && std::fabs(e.y1 - o.y1) < kSameExtent)
        new_y = false;
    }
    seen.push_back(o);
    if (new_x) p.x_rows.push_back(Opening_Chain(x0, x1, o.x0, o.x1));
    if (new_y) p.y_columns.push_back(Opening_Chain(y0, y1, o.y0, o.y1));
  }
  return p;
}

// Room (cm) that n dimension rows take beyond the window.
double Rows_Extent(int n) {
  return n > 0 ? kFirstRow + kRowPitch * (n - 1) + kRowEnd : 0.0;
}
double Row_Line(int k) {
  return kFirstRow + kRowPitch * k;
}

// Room (cm) above the outermost row's line: kRowEnd, or more where a label
// of that row goes beside its line (upwards, the side the labels stand
// on), so that the drawing holds it clear of the text above the sketch.
double Top_Room(const std::vector<Chain>& rows, double s) {
  if (rows.empty()) return kRowEnd;
  const Chain& c = rows.back();
  const std::vector<double> ys(c.at.size(), 0.0);
  const double reach =
      Oliplot_Dimension_Chain_Reach(static_cast<int>(c.at.size()), c.at.data(), ys.data(), 0.0,
                                    0.0, 1.0, 0.0, kTextHeight, s)
          .across;
  return std::max(kRowEnd, reach + kLabelClear);
}

// Widens low..high (m, along the chains) so that the drawing holds the
// labels of its vertical chains that go beyond their chains' ends.
void Hold_Column_Labels(const std::vector<const Chain*>& columns, double s, double* low,
                        double* high) {
  for (const Chain* c : columns) {
    if (c->at.empty()) continue;
    const std::vector<double> xs(c->at.size(), 0.0);
    const Oliplot_Chain_Reach reach =
        Oliplot_Dimension_Chain_Reach(static_cast<int>(c->at.size()), xs.data(), c->at.data(), 0.0,
                                      0.0, 0.0, 1.0, kTextHeight, s);
    const auto [lo, hi] = std::minmax_element(c->at.begin(), c->at.end());
    if (reach.before > 0.0) *low = std::min(*low, *lo - (reach.before + kLabelClear) / s);
    if (reach.after > 0.0) *high = std::max(*high, *hi + (reach.after + kLabelClear) / s);
  }
}

void Draw_Chain_Row(const Chain& c, double y) {
  std::vector<double> ys(c.at.size(), y);
  Oliplot_Dimension_Chain(static_cast<int>(c.at.size()), c.at.data(), ys.data(), 0.0, y, 1.0, y,
                          kTextHeight);
}

void Draw_Chain_Column(const Chain& c, double x) {
  std::vector<double> xs(c.at.size(), x);
  Oliplot_Dimension_Chain(static_cast<int>(c.at.size()), xs.data(), c.at.data(), x, 0.0, x, 1.0,
                          kTextHeight);
}

void Draw_Column(const Situation& st) {
  Oliplot_Put_Pen(kPenColumn);
  if (st.kind == DST_COLUMN_CIRCLE) {
    Colour(kColumn);
    Oliplot_Set_Fill(kFillConcrete);
    Oliplot_Fill_Circle(st.cx, st.cy, st.b);
    Black();
    Oliplot_Arc(st.cx, st.cy, st.b, 0.0, 360.0);
    return;
  }
  if (st.kind == DST_COLUMN_RECT) {
    Colour(kColumn);
    Oliplot_Set_Fill(kFillConcrete);
    Oliplot_Fill_Rectangle_Centred(st.cx, st.cy, st.b, st.h);
    Black();
    Oliplot_Rectangle_Centred(st.cx, st.cy, st.b, st.h);
    return;
  }
  const double xe = st.wall_end, x0 = st.wall_start;
  if (st.kind == DST_COLUMN_WALL_END) {
    // The wall with its loaded end; on a footing its piece ends there too.
    const double top = st.cy + st.h / 2.0, low = st.cy - st.h / 2.0;
    const double xl = xe - st.wall_load;
    Colour(kColumn);
    Oliplot_Set_Fill(kFillWall);
    Oliplot_Fill_Rectangle(x0, low, xl, top);
    Oliplot_Set_Fill(kFillConcrete);
    Oliplot_Fill_Rectangle(xl, low, xe, top);
    Black();
    Oliplot_Line(x0, top, xe, top);
    Oliplot_Line(x0, low, xe, low);
    Oliplot_Line(xe, low, xe, top);
    if (st.footing) Oliplot_Line(x0, low, x0, top);
    Edge_Line(xl, low, xl, top, false, kPenColumn);
    return;
  }
  // Wall corner: an arm h thick along x to the left side, one b thick
  // along y to the lower side, from the outer corner of the loaded square.
  const double top = st.wall_top, y0 = st.wall_y_start;
  const double low = top - st.h, left = xe - st.b;
  const double leg = st.wall_load;
  Colour(kColumn);
  Oliplot_Set_Fill(kFillWall);
  Oliplot_Fill_Rectangle(x0, low, xe, top);
  Oliplot_Fill_Rectangle(left, y0, xe, top);
  Oliplot_Set_Fill(kFillConcrete);
  Oliplot_Fill_Rectangle(xe - leg, top - leg, xe, top);
  Black();
  Oliplot_Put_Pen(kPenColumn);
  Oliplot_Line(x0, top, xe, top);
  Oliplot_Line(xe, top, xe, y0);
  Oliplot_Line(x0, low, left, low);
  Oliplot_Line(left, low, left, y0);
  Oliplot_Rectangle(xe - leg, top - leg, xe, top);
}

void Draw_Haunch(const Situation& st) {
  if (!st.haunch || Is_Wall(st.kind)) return;
  Oliplot_Put_Pen(kPenEdge);
  Colour(kConcrete);
  Oliplot_Set_Fill(kFillHaunch);
  if (st.haunch_kind == DST_HAUNCH_CIRCLE) {
    const double d = st.b + 2.0 * st.hx;
    Oliplot_Fill_Circle(st.cx, st.cy, d);
    Black();
    Oliplot_Arc(st.cx, st.cy, d, 0.0, 360.0);
    return;
  }
  const double w = st.b + 2.0 * st.hx, t = st.h + 2.0 * st.hy;
  Oliplot_Fill_Rectangle_Centred(st.cx, st.cy, w, t);
  Black();
  Oliplot_Rectangle_Centred(st.cx, st.cy, w, t);
}

void Draw_Openings(const Dst_Geometry_Record& g, const Situation& st) {
  Black();
  for (int i = 0; i < Opening_Count(g); ++i) {
    const Box o = Opening_Box(g, st, i);
    if (!Opening_Shown(o, st)) continue;
    Oliplot_Put_Pen(kPenEdge);
    Oliplot_Set_Fill(kFillHole);
    if (g.opening_form[i] == 2) {
      const double d = g.opening_dim_1[i];
      const double x = (o.x0 + o.x1) / 2.0, y = (o.y0 + o.y1) / 2.0, k = kCircleCross * d;
      Oliplot_Fill_Circle(x, y, d);
      Oliplot_Arc(x, y, d, 0.0, 360.0);
      Oliplot_Line(x - k, y - k, x + k, y + k);
      Oliplot_Line(x - k, y + k, x + k, y - k);
    } else {
      Oliplot_Fill_Rectangle(o.x0, o.y0, o.x1, o.y1);
      Oliplot_Rectangle(o.x0, o.y0, o.x1, o.y1);
      Oliplot_Line(o.x0, o.y0, o.x1, o.y1);
      Oliplot_Line(o.x0, o.y1, o.x1, o.y0);
    }
  }
}

// A line of the plan from (x1, y1) to (x2, y2).
struct Stroke {
  double x1, y1, x2, y2;
};

// A flat or ground slab's own outline as the window shows it: the slab is
// the outline cut to the window, drawn with the outline's sides
// there (free edges and a notch's sides, solid) and the window's sides
// where the slab goes on (dashed). A side behind a wall or across its
// back (where the wall runs on, and the slab beside it) is moved out of the
// window to the side the wall runs to. None (shown false) where no side of
// the outline comes into the window but the position's free edge along the
// window side that draws it: the window is then drawn as the position's
// slab.
struct Window_Slab {
  bool shown = false;
  std::vector<double> x, y;  // the outline cut to the window
  std::vector<Stroke> edges, going_on;
};

// A side that is no edge of the slab: without length, behind a wall or
// across its back.
bool Wall_Side(Dst_Side_Role role) {
  return role == Dst_Side_Role::None || role == Dst_Side_Role::Behind ||
         role == Dst_Side_Role::Wall_Face;
}

// The parts of the window side a-b that lie inside the outline (n points
// x, y) and not along its sides, those beside each other taken as one.
void Add_Inside_Parts(double ax, double ay, double bx, double by, const std::vector<double>& x,
                      const std::vector<double>& y, std::vector<Stroke>* parts) {
  const int n = static_cast<int>(x.size());
  std::vector<double> at;
  Geo2d_Segment_Splits(ax, ay, bx, by, n, x.data(), y.data(), &at);
  // Where a side of the outline runs along the window side, its ends.
  const double length = std::hypot(bx - ax, by - ay);
  for (int i = 0; i < n; ++i)
    if (Geo2d_Point_Segment_Distance(x[i], y[i], ax, ay, bx, by) <= Geo2d_On_Outline)
      at.push_back(((x[i] - ax) * (bx - ax) + (y[i] - ay) * (by - ay)) / (length * length));
  at.push_back(0.0);
  at.push_back(1.0);
  std::sort(at.begin(), at.end());
  bool open = false;
  for (std::size_t k = 1; k < at.size(); ++k) {
    const double t0 = std::clamp(at[k - 1], 0.0, 1.0), t1 = std::clamp(at[k], 0.0, 1.0);
    if ((t1 - t0) * length <= Geo2d_On_Outline) continue;
    const double t = (t0 + t1) / 2.0;
    const double mx = ax + t * (bx - ax), my = ay + t * (by - ay);
    bool inside = Geo2d_Point_Within_Polygon(n, x.data(), y.data(), mx, my, 0.0);
    for (int i = 0; i < n && inside; ++i) {
      const int j = (i + 1) % n;
      if (Geo2d_Point_Segment_Distance(mx, my, x[i], y[i], x[j], y[j]) <= Geo2d_On_Outline)
        inside = false;
    }
    if (!inside) {
      open = false;
      continue;
    }
    const double ex = ax + t1 * (bx - ax), ey = ay + t1 * (by - ay);
    if (open) {
      parts->back().x2 = ex;
      parts->back().y2 = ey;
    } else {
      parts->push_back(Stroke{ax + t0 * (bx - ax), ay + t0 * (by - ay), ex, ey});
    }
    open = true;
  }
}

Window_Slab Slab_In_Window(const Dst_Geometry_Record& g, const Situation& st) {
  Window_Slab w;
  if (st.footing || g.slab.count() < 3) return w;
  // The record measures the outline from the support's reference point.
  double ox, oy;
  Dst_Opening_Origin(st.kind, g.slab_kind, st.cx, st.cy, g.b, g.h, g.depth, &ox, &oy);
  const double wx[4] = {0.0, st.W, st.W, 0.0}, wy[4] = {0.0, 0.0, st.H, st.H};
  // Read only an outline that has a side in the window (not a far box).
  const auto in_window = [&](const Dst_Polygon& o, int k) {
    const int l = (k + 1) % o.count();
    double t0, t1;
    return Geo2d_Clip_Segment_To_Convex(4, wx, wy, -Geo2d_On_Outline, o.x[k] + ox, o.y[k] + oy,
                                        o.x[l] + ox, o.y[l] + oy, &t0, &t1);
  };
  bool any = false;
  for (int k = 0; k < g.slab.count() && !any; ++k) any = in_window(g.slab, k);
  if (!any) return w;
  const Dst_Outline_Reading r = Dst_Read_Outline(g);
  const int n = r.outline.count();
  if (n < 3 || static_cast<int>(r.roles.size()) != n) return w;
  std::vector<double> x(r.outline.x), y(r.outline.y);
  for (double& v : x) v += ox;
  for (double& v : y) v += oy;

  for (int k = 0; k < n; ++k) {
    if (Wall_Side(r.roles[k])) continue;
    const int l = (k + 1) % n;
    double t0, t1;
    if (!Geo2d_Clip_Segment_To_Convex(4, wx, wy, -Geo2d_On_Outline, x[k], y[k], x[l], y[l], &t0,
                                      &t1))
      continue;
    // Held to the window, which the clip widens by the tolerance.
    const auto X = [&](double t) { return std::clamp(x[k] + t * (x[l] - x[k]), 0.0, st.W); };
    const auto Y = [&](double t) { return std::clamp(y[k] + t * (y[l] - y[k]), 0.0, st.H); };
    const Stroke e{X(t0), Y(t0), X(t1), Y(t1)};
    if (std::hypot(e.x2 - e.x1, e.y2 - e.y1) <= Geo2d_On_Outline) continue;
    w.edges.push_back(e);
    // The position's free edge where the window draws it anyway.
    const bool on_left = std::fabs(e.x1) <= DST_EDGE_TOLERANCE &&
                         std::fabs(e.x2) <= DST_EDGE_TOLERANCE;
    const bool on_lower = std::fabs(e.y1) <= DST_EDGE_TOLERANCE &&
                          std::fabs(e.y2) <= DST_EDGE_TOLERANCE;
    if ((r.roles[k] == Dst_Side_Role::Named_X && on_left && Left_Is_Free(st)) ||
        (r.roles[k] == Dst_Side_Role::Named_Y && on_lower && Lower_Is_Free(st)))
      continue;
    w.shown = true;
  }
  if (!w.shown) return Window_Slab{};

  // The wall runs on out of the window (to -x, a wall corner's other one
  // to -y), the slab beside it too: a side along y behind the loaded
  // area's middle moves out to the left, one along x below it to below.
  const Dst_Loaded_Area& area = r.named.area;
  for (int k = 0; k < n; ++k) {
    if (!Wall_Side(r.roles[k])) continue;
    const int l = (k + 1) % n;
    const double xa = r.outline.x[k], xb = r.outline.x[l];
    const double ya = r.outline.y[k], yb = r.outline.y[l];
    if (std::fabs(xb - xa) <= DST_EDGE_TOLERANCE && std::max(xa, xb) <= area.x) {
      x[k] = x[l] = -st.W;
    } else if (st.kind == DST_COLUMN_WALL_CORNER && std::fabs(yb - ya) <= DST_EDGE_TOLERANCE &&
               std::max(ya, yb) <= area.y) {
      y[k] = y[l] = -st.H;
    }
  }

  // The outline cut to the window: left of each of its sides, in turn.
  std::vector<double> cx(x), cy(y);
  for (int k = 0; k < 4 && !cx.empty(); ++k) {
    const double lx[2] = {wx[k], wx[(k + 1) % 4]}, ly[2] = {wy[k], wy[(k + 1) % 4]};
    int count = 0;
    double *xs = nullptr, *ys = nullptr;
    Geo2d_Clip_Polygon_Half_Plane(static_cast<int>(cx.size()), cx.data(), cy.data(), lx, ly,
                                  &count, &xs, &ys);
    cx.assign(xs, xs + count);
    cy.assign(ys, ys + count);
    if (xs) Mem_Free(__FILE__, __LINE__, "Slab_In_Window", xs);
    if (ys) Mem_Free(__FILE__, __LINE__, "Slab_In_Window", ys);
  }
  w.x = std::move(cx);
  w.y = std::move(cy);
  for (int k = 0; k < 4; ++k)
    Add_Inside_Parts(wx[k], wy[k], wx[(k + 1) % 4], wy[(k + 1) % 4], x, y, &w.going_on);
  return w;
}

// Writes the plan; returns its size on paper (cm).
void Dst_Draw_Sketch_Plan(FILE* f, const Dst_Geometry_Record& g, const Situation& st,
                          const Plan_Chains& p, double* width, double* height) {
  const double s = st.s;
  const double right = st.W + Rows_Extent(static_cast<int>(p.y_columns.size())) / s;
  double top =
      st.H + (Rows_Extent(static_cast<int>(p.x_rows.size())) - kRowEnd + Top_Room(p.x_rows, s)) / s;
  // The labels set beyond the lower end of a chain on the right stand in
  // the plan's frame, not on the elevation under it.
  double bottom = 0.0;
  std::vector<const Chain*> columns;
  for (const Chain& c : p.y_columns) columns.push_back(&c);
  Hold_Column_Labels(columns, s, &bottom, &top);
  *width = right * s;
  *height = (top - bottom) * s;
  if (!f) return;
  Oliplot_Open_Drawing(f, 0.0, bottom, right, top, s, 0.0, nullptr);

  if (st.footing) {
    Colour(kConcrete);
    Oliplot_Set_Fill(kFillConcrete);
    const int n = static_cast<int>(st.fx.size());
    Oliplot_Fill_Polygon(n, st.fx.data(), st.fy.data());
    Black();
    Oliplot_Put_Pen(kPenEdge);
    Oliplot_Set_Dash(0);
    Oliplot_Polyline(n, st.fx.data(), st.fy.data());
  } else if (const Window_Slab slab = Slab_In_Window(g, st); slab.shown) {
    Colour(kConcrete);
    Oliplot_Set_Fill(kFillConcrete);
    if (slab.x.size() >= 3)
      Oliplot_Fill_Polygon(static_cast<int>(slab.x.size()), slab.x.data(), slab.y.data());
    Black();
    for (const Stroke& e : slab.going_on) Edge_Line(e.x1, e.y1, e.x2, e.y2, false, kPenEdge);
    for (const Stroke& e : slab.edges) Edge_Line(e.x1, e.y1, e.x2, e.y2, true, kPenEdge);
  } else {
    Colour(kConcrete);
    Oliplot_Set_Fill(kFillConcrete);
    Oliplot_Fill_Rectangle(0.0, 0.0, st.W, st.H);
    Black();
    Edge_Line(0.0, 0.0, st.W, 0.0, Lower_Is_Free(st), kPenEdge);
    Edge_Line(0.0, 0.0, 0.0, st.H, Left_Is_Free(st), kPenEdge);
    Edge_Line(st.W, 0.0, st.W, st.H, false, kPenEdge);
    Edge_Line(0.0, st.H, st.W, st.H, false, kPenEdge);
  }
  Draw_Haunch(st);
  Draw_Column(st);
  Draw_Openings(g, st);

  Black();
  for (std::size_t k = 0; k < p.x_rows.size(); ++k)
    Draw_Chain_Row(p.x_rows[k], st.H + Row_Line(static_cast<int>(k)) / s);
  for (std::size_t k = 0; k < p.y_columns.size(); ++k)
    Draw_Chain_Column(p.y_columns[k], st.W + Row_Line(static_cast<int>(k)) / s);

  Oliplot_Set_Fill(kFillConcrete);
  Colour(kAxes);
  double ax = kAxesOffset / s, ay = kAxesOffset / s;
  if (st.position == DST_POSITION_CORNER && !st.footing && st.ex < kAxesCorner / s &&
      st.ey < kAxesCorner / s) {
    ax = st.W - kAxesCorner / s;
    ay = st.H - kAxesCorner / s;
  }
  Oliplot_Coordinate_Axes(ax, ay, "x", "y", 1.0, 0.0);
  Oliplot_Printf(f, " -1\n");
}

// The elevation: section in x through the column centre. Heights are drawn
// upwards from the slab's lower face; ground slabs and footings are turned
// upside down about the slab's mid-plane.
void Draw_Elevation(FILE* f, const Situation& st, double plan_width_m, double* width,
                    double* height) {
  const double s = st.s, t = st.thickness;
  const double hh = (st.haunch && !Is_Wall(st.kind)) ? st.haunch_height : 0.0;
  const bool with_haunch = hh > 0.0;
  const double x_left = st.footing ? st.fx0 : 0.0;
  const double x_right = st.footing ? st.fx1 : st.W;
  const double stub = kStubLength / s;
  const double below = hh + stub + (with_haunch ? Rows_Extent(1) / s : 0.1 / s);
  const double above = t + 0.2 / s;
  const double right = std::max(x_right + Rows_Extent(2) / s, plan_width_m);
  const double mid = t / 2.0;
  auto Z = [&](double z) { return st.ground ? Geo2d_Mirror_Value(z, mid) : z; };

  // Depths on the right: haunch height and d, then the slab thickness.
  Chain inner, outer;
  if (with_haunch) inner.Add(Z(-hh));
  inner.Add(Z(0.0));
  inner.Add(Z(st.depth));
  outer.Add(Z(0.0));
  outer.Add(Z(t));
  // The drawing holds the depths' labels set beyond their chain's ends.
  double z_low = std::min(Z(-below), Z(above)), z_high = std::max(Z(-below), Z(above));
  Hold_Column_Labels({&inner, &outer}, s, &z_low, &z_high);
  *width = (right - std::min(x_left, 0.0)) * s;
  *height = (z_high - z_low) * s;
  if (!f) return;

  Oliplot_Open_Drawing(f, std::min(x_left, 0.0), z_low, right, z_high, s, 0.0, nullptr);

  // Column stub (the wall along x for a wall end or corner).
  double c0 = st.cx - st.b / 2.0, c1 = st.cx + st.b / 2.0;
  if (Is_Wall(st.kind)) {
    c0 = st.wall_start;
    c1 = st.wall_end;
  }
  const double zb = -hh - stub, zt = -hh;
  Colour(kColumn);
  Oliplot_Set_Fill(kFillWall);
  Oliplot_Fill_Rectangle(c0, Z(zb), c1, Z(zt));
  Black();
  Edge_Line(c0, Z(zb), c0, Z(zt),
            !Is_Wall(st.kind) || (st.footing && st.kind == DST_COLUMN_WALL_END), kPenSection);
  Edge_Line(c1, Z(zb), c1, Z(zt), true, kPenSection);
  Edge_Line(c0, Z(zb), c1, Z(zb), false, kPenSection);

  // Slab with the haunch.
  std::vector<double> px, pz;
  auto Point = [&](double x, double z) {
    px.push_back(x);
    pz.push_back(Z(z));
  };
  Point(x_left, t);
  Point(x_left, 0.0);
  if (with_haunch) {
    const double h0 = st.cx - st.b / 2.0 - st.hx, h1 = st.cx + st.b / 2.0 + st.hx;
    Point(h0, 0.0);
    Point(st.sloped ? st.cx - st.b / 2.0 : h0, -hh);
    Point(st.sloped ? st.cx + st.b / 2.0 : h1, -hh);
    Point(h1, 0.0);
  }
  Point(x_right, 0.0);
  Point(x_right, t);
  const int n = static_cast<int>(px.size());
  Colour(kConcrete);
  Oliplot_Set_Fill(kFillConcrete);
  Oliplot_Fill_Polygon(n, px.data(), pz.data());
  Black();
  Oliplot_Put_Pen(kPenSection);
  Oliplot_Set_Dash(0);
  for (int i = 1; i + 1 < n - 1; ++i) Oliplot_Line(px[i], pz[i], px[i + 1], pz[i + 1]);
  Oliplot_Line(px[n - 1], pz[n - 1], px[0], pz[0]);
  Edge_Line(px[0], pz[0], px[1], pz[1], st.footing || Left_Is_Free(st), kPenSection);
  Edge_Line(px[n - 2], pz[n - 2], px[n - 1], pz[n - 1], st.footing, kPenSection);

  Draw_Chain_Column(inner, x_right + Row_Line(0) / s);
  Draw_Chain_Column(outer, x_right + Row_Line(1) / s);
  if (with_haunch) {
    Chain lengths;
    lengths.Add(st.cx - st.b / 2.0 - st.hx);
    lengths.Add(st.cx - st.b / 2.0);
    lengths.Add(st.cx + st.b / 2.0);
    lengths.Add(st.cx + st.b / 2.0 + st.hx);
    Draw_Chain_Row(lengths, Z(-hh - stub - Row_Line(0) / s));
  }
  Oliplot_Printf(f, " -1\n");
}

void Append_Legend_Line(const char* text) {
  if (Dst_Legend_Lines.count >= DST_LEGEND_LINES) return;
  std::snprintf(Dst_Legend_Lines.lines[Dst_Legend_Lines.count], DST_LEGEND_LINE_SIZE, "%s",
                text ? text : "");
  ++Dst_Legend_Lines.count;
}

bool Is_Continuation(const char* line) {
  return line[0] == '~';
}

// At most one character before the line end.
bool Is_Nearly_Empty(const char* line) {
  std::size_t n = std::strlen(line);
  while (n > 0 && (line[n - 1] == '\n' || line[n - 1] == '\r')) --n;
  return n <= 1;
}

}  // namespace

double Dst_Get_Sketch_Scale() {
  return Dst_Sketch_Scale;
}
int Dst_Get_Sketch_Scale_Index() {
  return Dst_Sketch_Scale_Index;
}

double Dst_Sketch_Scale_Denominator(int index) {
  return Oliplot_Scale_Denominator(index);
}

double Dst_Get_Sketch_Margin() {
  return Dst_Sketch_Margin;
}
void Dst_Set_Sketch_Margin(double margin) {
  Dst_Sketch_Margin = margin;
}

bool Dst_Sketch_Scale_Fits(const Dst_Geometry_Record* geometry, double scale, double margin) {
  return geometry && scale > 0.0 && Fits(*geometry, scale, margin);
}

int Dst_Find_Sketch_Scale(const Dst_Geometry_Record* geometry, double margin) {
  for (int index = 0; index < DST_SKETCH_SEARCH_COUNT; ++index) {
    Dst_Sketch_Scale_Index = index;
    Dst_Sketch_Scale = 100.0 / Oliplot_Scale_Denominator(index);
    if (geometry && Fits(*geometry, Dst_Sketch_Scale, margin)) return 0;
  }
  Dst_Notice_Line(
      "Benötigter Maßstab für Systemdarstellung  zu klein!\n  -> Geometriedaten überprüfen und "
      "korrigieren."_cp);
  return 1;
}

double Dst_Draw_System_Sketch(FILE* stream, const Dst_Geometry_Record* geometry) {
  if (!geometry) return 0.0;
  const Dst_Geometry_Record& g = *geometry;
  const Situation st = Place(g, Dst_Sketch_Scale);
  const Plan_Chains chains = Build_Chains(g, st);

  Oliplot_Set_Extended_Records(1);
  const double left = Oli_Get_Left_Margin();
  const int before = Oli_Store_Position(stream);
  double plan_w, plan_h, elev_w, elev_h;
  Dst_Draw_Sketch_Plan(stream, g, st, chains, &plan_w, &plan_h);
  Oli_Shift_Position(stream, plan_h + kDrawingGap);
  Draw_Elevation(stream, st, plan_w / st.s, &elev_w, &elev_h);
  const double height = plan_h + kDrawingGap + elev_h;
  Oli_Shift_Position(stream, elev_h);

  sketch_width = std::max(plan_w, elev_w) + kTextBeside;
  after_slot = Oli_Store_Position(stream);
  Oli_Peek_Position(stream, before);
  Oli_Free_Position(before);
  Oli_Set_Left_Margin(stream, left + sketch_width);
  return height;
}

int Dst_Get_Sketch_After_Slot() {
  return after_slot;
}
double Dst_Get_Sketch_Width() {
  return sketch_width;
}

double Dst_Place_System_Sketch(FILE* stream, const Dst_Geometry_Record* geometry, int* slot,
                               double* height) {
  const double h = Dst_Draw_System_Sketch(stream, geometry);
  if (slot) *slot = after_slot;
  if (height) *height = h;
  return sketch_width;
}

void Dst_Legend_Clear() {
  Dst_Legend_Lines.count = 0;
}

void Dst_Legend_Add(const char* text) {
  Append_Legend_Line(text);
}

void Dst_Legend_Add_Format(const char* format, double value) {
  char line[DST_LEGEND_LINE_SIZE];
  std::snprintf(line, sizeof line, format ? format : "", value);
  Append_Legend_Line(line);
}

void Dst_Legend_Add_Format_Int(const char* format, int number, double value) {
  char line[DST_LEGEND_LINE_SIZE];
  std::snprintf(line, sizeof line, format ? format : "", number, value);
  Append_Legend_Line(line);
}

int Dst_Legend_Count() {
  return Dst_Legend_Lines.count;
}

const char* Dst_Legend_Line(int index) {
  return index >= 0 && index < Dst_Legend_Lines.count ? Dst_Legend_Lines.lines[index] : nullptr;
}

double Dst_Write_Legend_Columns(FILE* stream, int columns, double left_margin,
                                double column_width) {
  const int n = Dst_Legend_Lines.count;
  if (columns < 1) columns = 1;
  // Lines per column, grown where a break would split an entry.
  int per_column = std::max(n / columns, 1);
  for (int i = 0, count = 0; i < n; ++i) {
    if (count == per_column) {
      if (Is_Continuation(Dst_Legend_Lines.lines[i]))
        ++per_column;
      else
        count = 0;
    }
    ++count;
  }
  // Column starts: a column is full at per_column lines, but an entry goes on
  // with its continuation lines.
  std::vector<int> starts;
  int longest = 0;
  for (int i = 0, count = 0; i < n; ++i) {
    if (starts.empty() || (count >= per_column && !Is_Continuation(Dst_Legend_Lines.lines[i]))) {
      starts.push_back(i);
      count = 0;
    }
    longest = std::max(longest, ++count);
  }
  const double reserved = longest * 0.38;
  if (!stream) return reserved;

  OLI_reserveSpaceCM(stream, static_cast<float>(reserved));
  Oli_Set_Left_Margin(stream, left_margin);
  const int slot = Oli_Store_Position(stream);
  for (std::size_t k = 0; k < starts.size(); ++k) {
    const int end = k + 1 < starts.size() ? starts[k + 1] : n;
    if (k > 0) {
      Oli_Peek_Position(stream, slot);
      Oli_Set_Left_Margin(stream, left_margin + static_cast<double>(k) * column_width);
    }
    Oli_Put_Text_Block_Head(stream, Oli_Lead::kNone);
    bool top = k > 0;
    for (int i = starts[k]; i < end; ++i) {
      const char* line = Dst_Legend_Lines.lines[i];
      if (top && Is_Nearly_Empty(line)) continue;
      top = false;
      if (Is_Continuation(line)) ++line;
      const std::size_t len = std::strlen(line);
      Utl_Fprintf(stream, "%s%s", line, len > 0 && line[len - 1] == '\n' ? "" : "\n");
    }
    Oli_Put_End_Of_Text(stream);
  }
  Oli_Free_Position(slot);
  return reserved;
}
