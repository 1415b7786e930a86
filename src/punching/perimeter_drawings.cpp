// Perimeter drawings: picture records, the layer table and the legend.
#include "punching/perimeter_drawings.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "base/math_constants.h"
#include "base/rounding.h"
#include "base/utl.h"
#include "frame/sketch.h"
#include "geometry/points.h"
#include "oli/plot_block.h"
#include "oli/plot_lines.h"
#include "oli/svg_render.h"
#include "platform/cp850.h"

namespace {

// Turns a picture of perimeters, and the legend that goes with it, into drawing records written
// through the Oliplot calls. Rs_Draw_Perimeter_Picture first measures the extents, then picks the
// scale and opens the drawing, and only then hands over to the helper that draws the outlines,
// contours and openings in their order. The drawing functions share one static layer table:
// drawing a contour marks the layers it uses, and the legend lists the marked ones. The legend
// therefore belongs after its picture and before the next picture, which clears the marks.
constexpr double kDegrees = 57.29577951308232;

// The layers as each picture starts them: names, pen colours and dashes,
// none used yet.
std::array<Rs_Layer_Entry, RS_LAYER_COUNT> Default_Layers() {
  static const char* const names[RS_LAYER_COUNT] = {
      "", "kritischer Rundschnitt"_cp, "Bügelbewehrung"_cp, "Bemessungsschnitt"_cp,
      "äußerer Rundschnitt"_cp, "Querkraftbereich"_cp};
  const int colours[RS_LAYER_COUNT] = {
      Oliplot_Pack_RGB(0, 0, 0),      Oliplot_Pack_RGB(128, 0, 0),
      Oliplot_Pack_RGB(0, 64, 128),   Oliplot_Pack_RGB(0, 64, 128),
      Oliplot_Pack_RGB(128, 48, 207), Oliplot_Pack_RGB(128, 0, 128)};
  const unsigned dashes[RS_LAYER_COUNT] = {0, 0, 1, 1, 0, 2};
  std::array<Rs_Layer_Entry, RS_LAYER_COUNT> table{};
  for (int k = 0; k < RS_LAYER_COUNT; ++k) {
    Rs_Layer_Entry& e = table[k];
    e.used = 0;
    e.colour = static_cast<unsigned>(colours[k]);
    e.dash = dashes[k];
    std::snprintf(e.name, sizeof e.name, "%s", names[k]);
  }
  return table;
}

// The table of the design (Rs_Layer_Table): the used marks of the drawings
// since the last picture started.
std::array<Rs_Layer_Entry, RS_LAYER_COUNT> layer_table = Default_Layers();

// The index is not checked, so k must lie within 0 to 5. The mark is set together with the pen, so
// a layer reaches the legend only when a piece is about to be drawn in it.
void Use_Layer(int k) {
  Rs_Layer_Entry& e = layer_table[k];
  Oliplot_Set_Color(static_cast<int>(e.colour));
  Oliplot_Set_Dash(static_cast<int>(e.dash));
  e.used = 1;
}

// Taking the shorter vector keeps unequal pairs from being read past their end: 5 x values with 4
// y values give 4 points.
int Count(const std::vector<double>& x, const std::vector<double>& y) {
  return static_cast<int>(std::min(x.size(), y.size()));
}

}  // namespace

// The pointer leads to the live table, which each picture overwrites in place: it stays valid, but
// the marks behind it change.
Rs_Layer_Entry* Rs_Layer_Table() { return layer_table.data(); }

// Both paths return 0, so the result does not tell a null picture from a prepared one. The record
// is reset first, which puts the scale index back to -1 and the limits to 5.0; a caller sets its
// own values afterwards. Negative counts give empty vectors.
int Rs_Init_Picture(Rs_Picture* p, int load_count, int slab_count, int dashed_count,
                    int line_count, int contour_count) {
  if (!p) return 0;
  *p = Rs_Picture{};
  auto size = [](int n) { return static_cast<std::size_t>(n > 0 ? n : 0); };
  p->load_x.assign(size(load_count), 0.0);
  p->load_y.assign(size(load_count), 0.0);
  p->slab_x.assign(size(slab_count), 0.0);
  p->slab_y.assign(size(slab_count), 0.0);
  p->dashed_x.assign(size(dashed_count), 0.0);
  p->dashed_y.assign(size(dashed_count), 0.0);
  p->line_x1.assign(size(line_count), 0.0);
  p->line_y1.assign(size(line_count), 0.0);
  p->line_x2.assign(size(line_count), 0.0);
  p->line_y2.assign(size(line_count), 0.0);
  p->contours.assign(size(contour_count), Rs_Contour{});
  p->layers.assign(size(contour_count), 0);
  return 0;
}

int Rs_Free_Picture(Rs_Picture* p) {
  if (!p) return 0;
  // The scale settings must be read before the record is overwritten; they are the only values
  // that outlive the call.
  const int scale_index = p->scale_index;
  const double wl = p->width_limit, hl = p->height_limit;
  *p = Rs_Picture{};
  p->scale_index = scale_index;
  p->width_limit = wl;
  p->height_limit = hl;
  return 0;
}

void Rs_Draw_Contour(const Rs_Contour* contour, int layer) {
  if (!contour) return;
  // Layer 5 falls back to 0 here like an unknown number, because the shear region is not a
  // contour's own layer: it is reached only through the side middles of a critical perimeter.
  const int own = (layer >= 1 && layer <= 4) ? layer : 0;
  Oliplot_Save_State();
  for (const Rs_Element& e : contour->elements) {
    // Side middles appear only on the critical perimeter. A critical contour with corner arcs and
    // side middles thus marks layers 1 and 5, while an outer one marks layer 4 alone.
    if (e.flag == RS_SIDE_MIDDLE) {
      if (layer != RS_LAYER_CRITICAL) continue;
      Use_Layer(RS_LAYER_SHEAR_REGION);
    } else if (e.flag == RS_SHADOW || e.flag == RS_FREE_EDGE) {
      continue;
    } else {
      // The pen is chosen again for each piece, since a side middle before it may have left the
      // shear region's colour and dash.
      Use_Layer(own);
    }
    Oliplot_Put_Pen(2);
    if (e.type == RS_ARC) {
      const double start = Geo2d_Calc_Direction_Angle(e.cx, e.cy, e.x1, e.y1);
      // The arc takes the diameter and angles in degrees, while the element holds a radius and the
      // geometry helpers give radians.
      Oliplot_Arc(e.cx, e.cy, 2.0 * e.r, start * kDegrees, Rs_Arc_Sweep(&e) * kDegrees);
    } else {
      Oliplot_Line(e.x1, e.y1, e.x2, e.y2);
    }
  }
  Oliplot_Restore_State();
}

int Rs_Intersect_Ray_Contour(const Rs_Contour* contour, double sx, double sy, double px,
                             double py, double* x, double* y) {
  if (!contour) return 0;
  for (const Rs_Element& e : contour->elements)
    if (Rs_Intersect_Ray_Element(&e, sx, sy, px, py, x, y)) return 1;
  return 0;
}

void Rs_Draw_Opening_Shadows(const Rs_Contour* contour) {
  double cx = 0.0, cy = 0.0;
  Rs_Load_Centre(contour, &cx, &cy);
  Oliplot_Put_Pen(2);
  for (int k = 0; k < Rs_Get_Opening_Count(contour); ++k) {
    const Rs_Polygon* o = Rs_Get_Opening(contour, k);
    const int n = o->count();
    if (n < 1) continue;
    Oliplot_Put_Pen(2);
    Oliplot_Set_Color(Oliplot_Pack_RGB(0, 0, 0));
    Oliplot_Polyline(n, o->x.data(), o->y.data());
    Oliplot_Put_Pen(2);
    // A cross through the opening: the vertices farthest apart across the
    // two diagonal directions.
    std::vector<double> tx = o->x, ty = o->y;
    // Only the copies are turned; the indices found in them pick the original vertices. The first
    // pass sorts along one diagonal, and the turn back by 90 degrees leaves the second at 45
    // degrees the other way. For the unit square, the passes join (0,0) with (1,1) and (1,0) with
    // (0,1).
    Geo2d_To_Local_Coords(tx.data(), ty.data(), n, 0.0, 0.0, kPi / 4.0, 1.0);
    for (int pass = 0; pass < 2; ++pass) {
      const int lo = Isort_Find_Extreme(n, tx.data(), 0);
      const int hi = Isort_Find_Extreme(n, tx.data(), 1);
      Oliplot_Line(o->x[lo], o->y[lo], o->x[hi], o->y[hi]);
      Geo2d_To_Local_Coords(tx.data(), ty.data(), n, 0.0, 0.0, -kPi / 2.0, 1.0);
    }
    Oliplot_Put_Pen(1);
    const Rs_Opening_Record* rec = Rs_Get_Opening_Record(contour, k);
    // An opening without a pair keeps its outline and cross but gets no shadow lines.
    if (!rec || !rec->has_pair) continue;
    const double vx[2] = {rec->xi, rec->xj}, vy[2] = {rec->yi, rec->yj};
    for (int v = 0; v < 2; ++v) {
      double x, y;
      // The line from the load centre ends where its ray meets the contour; a ray that meets no
      // piece draws nothing.
      if (Rs_Intersect_Ray_Contour(contour, cx, cy, vx[v], vy[v], &x, &y))
        Oliplot_Line(cx, cy, x, y);
    }
  }
}

namespace {

// The records of a perimeter picture within its frame.
void Draw_Picture_Records(const Rs_Picture* p, double xmin, double ymin, double xmax,
                          double ymax, int lines) {
  const int black = Oliplot_Pack_RGB(0, 0, 0);

  // The loaded area of the first contour, dashed.
  const Rs_Contour& first = p->contours.front();
  Oliplot_Set_Color(black);
  Oliplot_Put_Pen(2);
  Oliplot_Set_Dash(1);
  Oliplot_Polyline(first.point_count(), first.x.data(), first.y.data());

  // The slab, pale, kept within the drawing: the green (30, 255, 30) darkened
  // by 30 % is (0, 215, 0) in the fixed palette that Oliplot_Shade_Color
  // takes, whatever the screen's palette.
  Oliplot_Set_Color(Oliplot_Pack_RGB(0, 215, 0));
  Oliplot_Set_Fill(58);
  const int slab_n = Count(p->slab_x, p->slab_y);
  std::vector<double> sx(slab_n), sy(slab_n);
  for (int k = 0; k < slab_n; ++k) {
    // The slab takes no part in the extents and may be far larger than the frame, so each vertex
    // is clamped by itself: with a frame from -2 to 2, a corner at x = 10 is drawn at 2.
    sx[k] = std::clamp(p->slab_x[k], xmin, xmax);
    sy[k] = std::clamp(p->slab_y[k], ymin, ymax);
  }
  if (slab_n > 0) Oliplot_Fill_Polygon(slab_n, sx.data(), sy.data());
  Oliplot_Set_Color(black);
  Oliplot_Put_Pen(2);
  Oliplot_Set_Dash(0);
  if (slab_n > 1) Oliplot_Polyline(slab_n, sx.data(), sy.data());

  // The loaded area of the picture.
  const int load_n = Count(p->load_x, p->load_y);
  Oliplot_Set_Fill(11);
  Oliplot_Set_Color_RGB(30, 255, 30);
  if (load_n > 0) Oliplot_Fill_Polygon(load_n, p->load_x.data(), p->load_y.data());
  Oliplot_Put_Pen(2);
  Oliplot_Set_Dash(0);
  Oliplot_Set_Color(black);
  if (load_n > 1) Oliplot_Polyline(load_n, p->load_x.data(), p->load_y.data());

  // The reset must come before the contours, whose drawing sets the marks again.
  layer_table = Default_Layers();
  // A contour without a layer entry is not drawn.
  const std::size_t contour_n = std::min(p->contours.size(), p->layers.size());
  for (std::size_t k = 0; k < contour_n; ++k) Rs_Draw_Contour(&p->contours[k], p->layers[k]);

  Oliplot_Set_Color(black);
  Rs_Draw_Opening_Shadows(&p->contours.back());

  const int dashed_n = Count(p->dashed_x, p->dashed_y);
  if (dashed_n > 0) {
    Oliplot_Put_Pen(2);
    Oliplot_Set_Dash(1);
    Oliplot_Polyline(dashed_n, p->dashed_x.data(), p->dashed_y.data());
  }
  Oliplot_Put_Pen(2);
  Oliplot_Set_Dash(0);
  for (int k = 0; k < lines; ++k)
    Oliplot_Line(p->line_x1[k], p->line_y1[k], p->line_x2[k], p->line_y2[k]);
}

}  // namespace

double Rs_Draw_Perimeter_Picture(FILE* out, const Rs_Picture* p) {
  Oliplot_Set_Extended_Records(1);
  if (!out || !p || p->contours.empty()) return 2e100;

  // The limits start reversed, so the first point replaces them; if they are still reversed after
  // the loops, there was no point at all.
  double xmin = 1e100, ymin = 1e100, xmax = -1e100, ymax = -1e100;
  auto grow = [&](double x, double y) {
    xmin = std::min(xmin, x);
    xmax = std::max(xmax, x);
    ymin = std::min(ymin, y);
    ymax = std::max(ymax, y);
  };
  for (const Rs_Contour& c : p->contours)
    for (const Rs_Element& e : c.elements) {
      grow(e.x1, e.y1);
      grow(e.x2, e.y2);
    }
  // The openings are those of the last contour's build, whose shadows are drawn.
  const Rs_Contour* shadowed = &p->contours.back();
  for (int k = 0; k < Rs_Get_Opening_Count(shadowed); ++k) {
    const Rs_Polygon* o = Rs_Get_Opening(shadowed, k);
    for (int v = 0; v < o->count(); ++v) grow(o->x[v], o->y[v]);
  }
  const int lines = std::min({p->line_x1.size(), p->line_y1.size(), p->line_x2.size(),
                              p->line_y2.size()});
  for (int k = 0; k < lines; ++k) {
    grow(p->line_x1[k], p->line_y1[k]);
    grow(p->line_x2[k], p->line_y2[k]);
  }
  if (xmin > xmax) {  // contours without pieces
    xmin = ymin = 0.0;
    xmax = ymax = 1.0;
  }
  // The margin follows the longer side and goes on all four: extents of 4 by 2 m get 0.2 m each
  // way and become 4.4 by 2.4 m.
  double margin = 0.05 * std::max(xmax - xmin, ymax - ymin);
  // Extents shrunk to a single point would give a width of zero, by which the fitted scale
  // divides.
  if (!(margin > 0.0)) margin = 0.05;
  xmin -= margin;
  ymin -= margin;
  xmax += margin;
  ymax += margin;
  const double width = xmax - xmin, height = ymax - ymin;

  // A scale index outside the sketch's table fits the drawing into its limits.
  const double denominator = Dst_Sketch_Scale_Denominator(p->scale_index);
  // The scale is in cm per m: a denominator of 50 gives 2. Fitting 4.4 by 2.4 m into 5 by 5 cm
  // takes the smaller of 1.136 and 2.083, so the width decides.
  const double scale = denominator > 0.0
                           ? 100.0 / denominator
                           : std::min(p->width_limit / width, p->height_limit / height);

  Oliplot_Open_Drawing(out, xmin, ymin, xmax, ymax, scale, 0.0, nullptr);
  Draw_Picture_Records(p, xmin, ymin, xmax, ymax, lines);
  Oliplot_Printf(out, " -1\n");
  return scale * width;
}

void Rs_Draw_Perimeter_Legend(FILE* out) {
  if (!out) return;
  int used = 0;
  for (const Rs_Layer_Entry& e : layer_table) used += e.used ? 1 : 0;
  if (used == 0) return;  // a legend of nothing would be a drawing of no height
  // Sample lines from 0.2 to 1.7 cm, the names from 1.9 cm; the frame keeps
  // the longest name clear of its right side.
  constexpr int kStyle = 3;
  constexpr double kName = 1.9, kClear = 0.3;
  double width = 4.5;
  for (const Rs_Layer_Entry& e : layer_table)
    if (e.used) width = std::max(width, kName + Oli_Svg_Text_Length(e.name, kStyle) + kClear);
  // Each used layer takes a row of 0.4 cm: three give a height of 1.2, with names at 0.3, 0.7 and
  // 1.1.
  const double height = 0.4 * used;
  // The vertical limits are passed with the height first, so y counts downwards from the top; at
  // scale 1.0 the coordinates are cm on paper.
  Oliplot_Open_Drawing(out, 0.0, height, width, 0.0, 1.0, 0.0, nullptr);
  Oliplot_Put_Style(kStyle);
  double y = 0.3;
  for (const Rs_Layer_Entry& e : layer_table) {
    if (!e.used) continue;
    Oliplot_Set_Color(static_cast<int>(e.colour));
    Oliplot_Set_Dash(static_cast<int>(e.dash));
    Oliplot_Line(0.2, y - 0.08, 1.7, y - 0.08);
    Oliplot_Label(kName, y, e.name);
    y += 0.4;
  }
  // The frame must not take over the dash and colour of the last layer listed.
  Oliplot_Set_Dash(0);
  Oliplot_Set_Color_RGB(200, 200, 200);
  Oliplot_Rectangle(0.0, height, width, 0.0);
  Oliplot_Printf(out, " -1\n");
}
