// Arrows, load symbols, marks, hatched strips and leader labels.
//
// An arrow is built in its own frame (tip at the origin, pointing along +x)
// and turned and moved into the drawing with Geo2d_To_Global_Coords.
#include "oli/plot_arrows.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "base/math_constants.h"
#include "base/utl.h"
#include "geometry/points.h"
#include "oli/plot_block.h"
#include "oli/plot_lines.h"
#include "oli/plot_view_file.h"
#include "platform/text_format.h"

namespace {

// Builds load symbols, marks, strips and labels out of plain lines, fills and texts of the drawing
// module. A typical function saves the state, sets pen, dash and fill, computes its points, draws
// them and restores the state, so its settings do not reach the caller. Arrow_Body and Load hold
// the shared geometry, and the public arrow and line load functions are thin layers over them. The
// axis directions in the shared drawing state decide the sign of several offsets, so that a symbol
// keeps its look when an axis runs the other way.
constexpr double kTwoPi = 2.0 * kPi;
constexpr double kDegrees = 57.29577951308232;
// Most hatch lines of one strip in the plot-view file.
constexpr int kMaxHatchLines = 10000;

Oliplot_Drawing_State& S() { return Oliplot_State(); }

// Tip T, base corners B1 and B2, tail E, base centre Q.
enum { T, B1, B2, E, Q };

void Arrow_Body(double x, double y, double angle, double length, double head_length,
                double head_width, int style) {
  // The first three points are the head in the order T, B1, B2, so the same arrays can be handed
  // on as a triangle. Q repeats the x of the base corners at y = 0 and is where the shaft of
  // styles 1 and 2 ends; reordering the points means changing the enum as well.
  double px[5] = {0.0, -head_length, -head_length, -length, -head_length};
  double py[5] = {0.0, -head_width / 2.0, head_width / 2.0, 0.0, 0.0};
  Geo2d_To_Global_Coords(px, py, 5, x, y, angle, 1.0);
  if (style == 0) {
    Oliplot_Line(px[T], py[T], px[E], py[E]);
    Oliplot_Line(px[T], py[T], px[B1], py[B1]);
    Oliplot_Line(px[T], py[T], px[B2], py[B2]);
  } else if (style == 1) {
    Oliplot_Line(px[Q], py[Q], px[E], py[E]);
    Oliplot_Polyline(3, px, py);
  } else if (style == 2) {
    Oliplot_Set_Fill(55);
    Oliplot_Line(px[Q], py[Q], px[E], py[E]);
    Oliplot_Fill_Triangle(px, py);
  }
}

// A formatted text (at most 255 characters) without trailing blanks.
std::string Format_Trimmed(const char* format, va_list ap) {
  // The buffer starts empty, so a null format gives an empty text instead of reading unset bytes.
  char text[256] = "";
  if (format) Plat_Vsnprintf(text, sizeof text, format, ap);
  Utl_Trim_Trailing_Blanks(text);
  return text;
}

// One arrow of a line load: tip on (x, y), tail at the height a above it.
void Load_Arrow(double x, double y, double a) {
  Oliplot_Save_State();
  // The head takes 15 percent of the arrow and is as wide as it is long: a = 2 gives a head of 0.3
  // by 0.3. At the angle 3 pi / 2 the arrow points towards -y, which puts the tail at y + a; a
  // negative a turns the whole arrow over.
  double px[5] = {0.0, -0.15 * a, -0.15 * a, -a, -0.15 * a};
  double py[5] = {0.0, -0.075 * a, 0.075 * a, 0.0, 0.0};
  Geo2d_To_Global_Coords(px, py, 5, x, y, 3.0 * kPi / 2.0, 1.0);
  Oliplot_Line(px[Q], py[Q], px[E], py[E]);
  Oliplot_Fill_Triangle(px, py);
  Oliplot_Text_Aligned(px[E], py[E], 0, 4, "%s", "");
  Oliplot_Restore_State();
}

void Load(double x1, double y1, double x2, double y2, double a1, double a2, double text_size,
          const char* text) {
  const Oliplot_Drawing_State& s = S();
  // The number of arrows comes from the x distance alone, so a load without horizontal extent
  // draws nothing.
  if (std::fabs(x2 - x1) < 1e-5) return;
  if (!text) text = "";
  // There are five intervals per output unit. The small addend keeps a product that falls just
  // below a whole number from losing an interval: scale 1 and a span of 3 give 15 intervals and 16
  // arrows. The lower limit of 2 also keeps the divisions by n in the loop valid.
  int n = static_cast<int>(5.0 * s.larger_scale * (x2 - x1) + 0.0001);
  n = std::max(n, 2);
  // Where y runs downwards the lengths change sign, which keeps the arrows on the same visible
  // side of the line.
  const double sign = s.y_direction == 2 ? -1.0 : 1.0;
  a1 *= sign;
  a2 *= sign;
  Oliplot_Save_State();
  Oliplot_Put_Pen(2);
  Oliplot_Set_Dash(0);
  Oliplot_Set_Fill(55);
  Oliplot_Set_Text_Size(text_size);
  Oliplot_Put_Text_Style(6);
  for (int i = 0; i <= n; ++i) {
    // Position and length are interpolated with the same i / n, so the tails end on the straight
    // line drawn below from y1 + a1 to y2 + a2.
    Load_Arrow(x1 + i * (x2 - x1) / n, y1 + i * (y2 - y1) / n, a1 + i * (a2 - a1) / n);
  }
  Oliplot_Line(x1, y1, x2, y2);
  Oliplot_Line(x1, y1 + a1, x2, y2 + a2);
  Oliplot_Set_Fill(0);
  const double a = (a1 + a2) / 2.0;
  // The width is estimated from the byte count, not measured: 10 characters of size 0.2 at scale 1
  // give a box 1.5 wide and 0.26 high.
  const double w = static_cast<double>(std::strlen(text)) * text_size / s.larger_scale * 0.75;
  const double h = 1.3 * text_size / s.larger_scale;
  // The box sits halfway between the base line and the line through the tails, at the middle of
  // the span.
  const double cx = (x1 + x2) / 2.0, cy = (y1 + y2 + a) / 2.0;
  Oliplot_Fill_Rectangle_Centred(cx, cy, w, h);
  // The rotation may change only after the last Load_Arrow. The state has a single slot for the
  // saved rotation, and a nested save after this line would replace the caller's value with 0.
  Oliplot_Set_Rotation(0.0);
  Oliplot_Text(cx, cy, text);
  Oliplot_Restore_State();
}

// Record-18 area of a mark, with its fill pattern and plot-view filling.
void Mark_Polygon(int n, const double* x, const double* y, int pattern, int plot_filling) {
  // The drawing's fill pattern and the plot-view filling are separate codes, so callers pass both.
  // Line type and pen are set here too, so a caller that wants others for later lines must set
  // them after the last polygon.
  if (Duvirudo_Is_Open()) {
    Duvirudo_Set_Linetype(0);
    Duvirudo_Set_Pen(1);
    Duvirudo_Set_Filling(plot_filling);
  }
  Oliplot_Set_Fill(pattern);
  Oliplot_Fill_Polygon(n, x, y);
}

void Mark_Rectangle(double xa, double xb, double ya, double yb, int pattern, int plot_filling) {
  double x[4] = {xa, xb, xb, xa};
  double y[4] = {ya, ya, yb, yb};
  Mark_Polygon(4, x, y, pattern, plot_filling);
}

// Hexagon of half width w and quarter height h about (x, y).
void Mark_Hexagon(double x, double y, double w, double h, int pattern, int plot_filling) {
  double px[6] = {x + w, x, x - w, x - w, x, x + w};
  double py[6] = {y - h, y - 2 * h, y - h, y + h, y + 2 * h, y + h};
  Mark_Polygon(6, px, py, pattern, plot_filling);
}

// A bar end (kind 0 left of x, kind 1 right of it) and its axis.
void Bar_End(int kind, double s, double x, double y, bool mirrored) {
  // The end plate is 4 units thick and the bar stub reaches s / 2 beyond it. For kind 0 with s =
  // 20 and x = 100 the plate covers 96..100 and the stub 86..96.
  const double bar_from = kind == 0 ? x - 4 - s / 2 : x + 4;
  const double bar_to = kind == 0 ? x - 4 : x + 4 + s / 2;
  Mark_Rectangle(x, kind == 0 ? x - 4 : x + 4, y - s / 2 - 4, y + s / 2 + 4, 1, 4);
  // Three bands of height s / 4, s / 2 and s / 4 fill the stub. The outer two exchange their
  // patterns when y runs downwards, so the picture stays the same way up.
  Mark_Rectangle(bar_from, bar_to, y - s / 2, y - s / 4, mirrored ? 1 : 19, mirrored ? 4 : 1);
  Mark_Rectangle(bar_from, bar_to, y - s / 4, y + s / 4, 11, 3);
  Mark_Rectangle(bar_from, bar_to, y + s / 4, y + s / 2, mirrored ? 19 : 1, mirrored ? 1 : 4);
  if (kind == 1) Mark_Rectangle(x + 4 + s / 2, x + 9 + s / 2, y - 0.34 * s, y + 0.34 * s, 20, 3);
  Oliplot_Put_Value(0.015);
  Oliplot_Set_Dash(3);
  // This has to follow the rectangles, since Mark_Polygon sets the line type back to 0 while the
  // plot-view file is open.
  Duvirudo_Set_Linetype(2);
  if (kind == 0)
    Oliplot_Line(x - 4 - 1.5 * s, y, x - 4 + s, y);
  else
    Oliplot_Line(x + 4 - s, y, x + 4 + 1.5 * s, y);
}

}  // namespace

// The save and restore pair matters for style 2, which changes the fill pattern.
void Oliplot_Arrow(double x, double y, double angle, double length, double head_length,
                   double head_width, int style) {
  Oliplot_Save_State();
  Arrow_Body(x, y, angle, length, head_length, head_width, style);
  Oliplot_Restore_State();
}

void Oliplot_Arrow_Text(double x, double y, double angle, double length, double head_length,
                        double head_width, int style, double text_size, const char* text) {
  if (angle < -1e6 * kTwoPi) angle = std::fmod(angle, kTwoPi);  // the loop must end
  while (angle < 0.0) angle += kTwoPi;
  Oliplot_Save_State();
  Arrow_Body(x, y, angle, length, head_length, head_width, style);
  Oliplot_Set_Text_Size(text_size);
  Oliplot_Put_Text_Style(6);
  Oliplot_Set_Rotation(0.0);
  // The text point lies on the shaft's line, one head width behind the tail, and goes through the
  // same turn as the arrow. Length 2 and head width 0.3 at angle 0 with the tip at x = 5 put it at
  // x = 2.7.
  double tx = -length - head_width, ty = 0.0;
  Geo2d_To_Global_Coords(&tx, &ty, 1, x, y, angle, 1.0);
  // The alignment follows the quarter the arrow points into, so that the text lies beyond the
  // tail. The starting pair serves arrows around 3 pi / 2: an angle of -pi / 2 has become 3 pi / 2
  // by now, matches none of the branches and keeps v 0, h 4.
  int v = 0, h = 4;
  if (angle < kPi / 4 || angle >= 7 * kPi / 4) {
    v = 4;
    h = 1;
  } else if (angle < 3 * kPi / 4) {
    v = 2;
    h = 4;
  } else if (angle < 5 * kPi / 4) {
    v = 4;
    h = 3;
  }
  Oliplot_Text_Aligned(tx, ty, v, h, "%s", text ? text : "");
  Oliplot_Restore_State();
}

void Oliplot_Arrow_Between(double x1, double y1, double x2, double y2, double head_length,
                           double head_width, int style) {
  // atan2 gives the direction from the first point to the second; the added pi turns it round,
  // since Oliplot_Arrow places its tip at the first point. (0, 0) and (3, 4) give an arrow of
  // length 5 that ends at the origin.
  const double angle = std::atan2(y2 - y1, x2 - x1) + kPi;
  Oliplot_Arrow(x1, y1, angle, std::hypot(x2 - x1, y2 - y1), head_length, head_width, style);
}

void Oliplot_Moment_Arrow(double cx, double cy, double radius, double start_angle,
                          double end_angle, double head_length, double head_width, int style,
                          double text_size, const char* text) {
  Oliplot_Save_State();
  // The arc call takes twice the radius, a start angle and a sweep, both in degrees, while this
  // function's own angles are radians.
  Oliplot_Arc(cx, cy, 2.0 * std::fabs(radius), start_angle * kDegrees,
              (end_angle - start_angle) * kDegrees);
  const double px = cx + radius * std::cos(end_angle), py = cy + radius * std::sin(end_angle);
  const double t = end_angle + kPi / 2.0;
  // Total length and head length are equal, so the arrow is a head alone with its base on the end
  // of the arc. Radius 2 about the origin, end angle 0 and head length 0.3 put the base at (2, 0)
  // and the tip at (2, 0.3).
  Oliplot_Arrow_Text(px + head_length * std::cos(t), py + head_length * std::sin(t), t,
                     head_length, head_length, head_width, style, text_size, text);
  Oliplot_Restore_State();
}

void Oliplot_Force_Arrow_Vertical(double x, double y, double length, const char* text) {
  if (S().y_direction == 2) length = -length;
  // The head size is taken after the sign change, so shaft, head and text move to the other side
  // together. Length 2 gives a head of 0.3, a shaft from y + 0.3 to y + 2 and the text at y +
  // 2.45.
  const double h = 0.15 * length;
  Oliplot_Save_State();
  Oliplot_Put_Pen(2);
  Oliplot_Set_Dash(0);
  Oliplot_Set_Fill(55);
  Oliplot_Line(x, y + h, x, y + length);
  double tx[3] = {x, x + h / 2, x - h / 2};
  double ty[3] = {y, y + h, y + h};
  Oliplot_Fill_Triangle(tx, ty);
  Oliplot_Set_Text_Size(0.22);
  Oliplot_Put_Text_Style(6);
  Oliplot_Text_Aligned(x, y + length + 1.5 * h, 4, 4, "%s", text ? text : "");
  Oliplot_Restore_State();
}

void Oliplot_Force_Arrow_Horizontal(double x, double y, double length, const char* text) {
  // The horizontal counterpart turns on x_direction, where 3 stands for an x axis that runs
  // backwards; all offsets again follow the sign of length.
  if (S().x_direction == 3) length = -length;
  const double h = 0.15 * length;
  Oliplot_Save_State();
  Oliplot_Put_Pen(2);
  Oliplot_Set_Dash(0);
  Oliplot_Set_Fill(55);
  Oliplot_Line(x + h, y, x + length, y);
  double tx[3] = {x, x + h, x + h};
  double ty[3] = {y, y + h / 2, y - h / 2};
  Oliplot_Fill_Triangle(tx, ty);
  Oliplot_Set_Text_Size(0.22);
  Oliplot_Put_Text_Style(6);
  Oliplot_Text_Aligned(x + length + 1.5 * h, y, 2, 4, "%s", text ? text : "");
  Oliplot_Restore_State();
}

void Oliplot_Line_Load(double x1, double y1, double x2, double y2, double arrow_length,
                       double text_size, const char* text) {
  Load(x1, y1, x2, y2, arrow_length, arrow_length, text_size, text);
}

void Oliplot_Line_Load_Varying(double x1, double y1, double x2, double y2, double arrow_length_1,
                               double arrow_length_2, double text_size, const char* text) {
  Load(x1, y1, x2, y2, arrow_length_1, arrow_length_2, text_size, text);
}

void Oliplot_Leader_Label(double x1, double y1, double x2, double y2, double text_size,
                          const char* format, ...) {
  va_list ap;
  va_start(ap, format);
  const std::string text = Format_Trimmed(format, ap);
  va_end(ap);
  const double len = static_cast<double>(text.size());
  // The line under the text is one text size per character long plus one more: 5 characters of
  // size 0.2 at scale 1 make 1.2.
  const double xe = x2 + (text_size + len * text_size) / S().y_scale;
  Oliplot_Save_State();
  Oliplot_Put_Pen(1);
  Oliplot_Set_Dash(0);
  if (Duvirudo_Is_Open()) {
    Duvirudo_Set_Linetype(0);
    Duvirudo_Set_Pen(0);
    Duvirudo_Set_Filling(5);
    Duvirudo_Set_Font(4);
  }
  const double near_d = std::hypot(x2 - x1, y2 - y1), far_d = std::hypot(xe - x1, y2 - y1);
  const bool far_end = far_d < near_d;
  Oliplot_Line(x1, y1, far_end ? xe : x2, y2);
  Oliplot_Line(x2, y2, xe, y2);
  if (far_end)
    Oliplot_Text_Aligned(xe, y2, 2, 1, "%s", text.c_str());
  else
    Oliplot_Text_Aligned(x2, y2, 2, 3, "%s", text.c_str());
  Oliplot_Restore_State();
}

void Oliplot_Line_Load_Along(double x1, double y1, double x2, double y2, double a1, double a2) {
  const double length = std::hypot(x2 - x1, y2 - y1);
  if (length <= 0.0) return;
  // One interval per 200 units; a segment shorter than that gets one arrow at P1.
  const int n = static_cast<int>(0.005 * length);
  // The interval is stretched so that a whole number of them fills the segment: length 900 gives n
  // = 4, a step of 225 and 5 arrows.
  const double step = n > 0 ? length / n : length;
  const double phi = std::atan2(-(y2 - y1), x2 - x1);
  const double sp = std::sin(phi), cp = std::cos(phi);
  Oliplot_Save_State();
  Oliplot_Line(x1, -y1, x2, -y2);
  // The second line joins the tails. Each end is moved by the load length at right angles to the
  // segment; for a level segment sp is 0 and cp is 1, so a1 = 50 is written as -y1 + 50.
  Oliplot_Line(x1 - a1 * sp, -(y1 - a1 * cp), x2 - a2 * sp, -(y2 - a2 * cp));
  for (int i = 0; i <= n; ++i) {
    const double bx = n > 0 ? x1 + i * (x2 - x1) / n : x1;
    const double by = n > 0 ? y1 + i * (y2 - y1) / n : y1;
    const double a = n > 0 ? a1 - i * (a1 - a2) / n : a1;
    const double tx = bx - a * sp, ty = by - a * cp;
    const double d = std::hypot(tx - bx, ty - by);
    // The head length follows the arrow, the head width follows the spacing.
    double px[4] = {0.0, -d, -0.35 * a, -0.35 * a};
    double py[4] = {0.0, 0.0, -0.1 * step, 0.1 * step};
    // The first call only turns the arrow about its tip, with y already pointing upwards; the
    // second only moves it to the base point. Merging them would have to keep the negated by.
    Geo2d_To_Global_Coords(px, py, 4, 0.0, 0.0, std::atan2(by - ty, tx - bx) + kPi, 1.0);
    Geo2d_To_Global_Coords(px, py, 4, bx, -by, 0.0, 1.0);
    Oliplot_Save_State();
    Oliplot_Line(px[0], py[0], px[1], py[1]);
    Oliplot_Line(px[0], py[0], px[2], py[2]);
    Oliplot_Line(px[0], py[0], px[3], py[3]);
    Oliplot_Restore_State();
  }
  Oliplot_Restore_State();
}

void Oliplot_Mark(unsigned, int kind, double s, double x, double y, double length) {
  const bool mirrored = S().y_direction == 2;
  const double m = mirrored ? -1.0 : 1.0;
  Oliplot_Save_State();
  Oliplot_Put_Value(0.02);
  switch (kind) {
    case 0:
    case 1: Bar_End(kind, s, x, y, mirrored); break;
    case 2:
    case 3:
      // The factors make a regular hexagon whose corners lie s / 2 from the centre, as 0.433 and
      // 0.25 are half of cos 30 and sin 30 degrees. The inner one of kind 3 is half as large.
      Mark_Hexagon(x, y, 0.433 * s, 0.25 * s, 43, 3);
      if (kind == 3) Mark_Hexagon(x, y, 0.216 * s, 0.125 * s, 1, 4);
      Oliplot_Put_Value(0.015);
      Oliplot_Set_Dash(0);
      Oliplot_Line(x - 0.8 * s, y, x + 0.8 * s, y);
      Oliplot_Line(x, y - 0.8 * s, x, y + 0.8 * s);
      break;
    case 4:
    case 5: {
      Oliplot_Put_Value(0.035);
      Oliplot_Set_Dash(0);
      Duvirudo_Set_Pen(3);
      Duvirudo_Set_Linetype(0);
      const double xe = x + length;
      // The axis runs s / 2 past both ends and the ticks stand s / 4 outside them: x = 0, length
      // 100 and s = 8 give an axis from -4 to 104 with ticks at -2 and 102.
      Oliplot_Line(x - s / 2, y, xe + s / 2, y);
      Oliplot_Line(x - s / 4, y - s / 4, x - s / 4, y + s / 4);
      Oliplot_Line(xe + s / 4, y - s / 4, xe + s / 4, y + s / 4);
      if (kind == 4) {
        // Kind 4 adds a hook at the far end; m keeps it on the same visible side for both y
        // directions.
        Oliplot_Line(xe + s / 4, y + m * s / 4, xe + s / 2, y + m * s / 2);
        Oliplot_Line(xe + s / 2, y + m * s / 2, xe + 0.62 * s, y + m * 0.38 * s);
      }
      break;
    }
    case 6:
    case 7:
      Oliplot_Put_Value(0.035);
      Oliplot_Set_Dash(0);
      Duvirudo_Set_Pen(3);
      Duvirudo_Set_Linetype(0);
      Oliplot_Line(x, y - 0.6 * s, x, y + 0.6 * s);
      Oliplot_Line(x - 0.6 * s, y, x + 0.6 * s, y);
      Oliplot_Set_Fill(64);
      Duvirudo_Set_Filling(0);
      Oliplot_Fill_Circle(x, y, 0.2 * s);
      if (kind == 6) {
        Oliplot_Line(x, y, x + 0.426 * s, y + m * 0.426 * s);
        Oliplot_Line(x + 0.426 * s, y + m * 0.426 * s, x + 0.546 * s, y + m * 0.246 * s);
      }
      break;
    default: break;
  }
  // Unknown kinds also arrive here, so the save record above always gets its partner.
  Oliplot_Restore_State();
}

void Oliplot_Hatched_Strip(double x1, double y1, double x2, double y2, double w, int mode) {
  Oliplot_Drawing_State& s = S();
  const double theta = Geo2d_Calc_Line_Angle(x1, y1, x2, y2);
  const double st = std::sin(theta), ct = std::cos(theta);
  // The factor 1.41 is close to the square root of 2, so a hatch line at 45 degrees spans the full
  // width of the strip. The mode selects the offset (ox, oy) of the far edge and the hatch
  // direction (hx, hy); for theta 0, mode 1 gives the offset (0, w) and hatch lines of about (-w,
  // w).
  const double k = 1.41 * w;
  double ox = 0, oy = 0, hx = 0, hy = 0;
  switch (mode) {
    case 0:
      ox = -w * st, oy = -w * ct;
      hx = k * std::sin(theta - kPi / 4), hy = -k * std::cos(theta - kPi / 4);
      break;
    case 1:
      ox = w * st, oy = w * ct;
      hx = k * std::sin(theta - kPi / 4), hy = k * std::cos(theta - kPi / 4);
      break;
    case 2:
      ox = w * st, oy = -w * ct;
      hx = k * std::sin(theta + kPi / 4), hy = k * std::cos(theta + kPi / 4);
      break;
    case 3:
      ox = -w * st, oy = w * ct;
      hx = k * std::sin(theta - kPi / 4), hy = k * std::cos(theta - kPi / 4);
      break;
    default: break;
  }
  Oliplot_Save_State();
  Oliplot_Put_Value(0.0);
  // A dash record in the form Oliplot_Set_Dash writes, with a pair of values that function does
  // not offer.
  Oliplot_Printf(s.stream, " 38 %d %s %d\n", 2, "0.01 0.55", 0);
  Oliplot_Set_Fill(45);

  const double xs = std::min(x1, x2), xl = std::max(x1, x2);
  double ya = std::min(y1, y2), yb = std::max(y1, y2);
  if (s.y_direction == 2) std::swap(ya, yb);
  double px[4] = {xs, xl, xl + ox, xs + ox};
  double py[4] = {ya, yb, yb + oy, ya + oy};

  if (Duvirudo_Is_Open()) {
    Duvirudo_Set_Linetype(0);
    Duvirudo_Set_Pen(0);
    double pa = ya, pb = yb, pbo = yb + oy;
    if (s.y_direction == 2) {
      // The plot-view lines use y reflected within the drawing's range: with a range of 0 to 10, y
      // = 3 becomes 7.
      pa = s.y_sum - pa;
      pb = s.y_sum - pb;
      pbo = s.y_sum - pbo;
    }
    const double xlo = std::min(xs, xl + ox), xhi = std::max(xs, xl + ox);
    const double ylo = std::min(pa, pbo), yhi = std::max(pa, pbo);
    // The steps exchange the offset's components, which moves the start points along the segment
    // by the strip's width. A level strip of width w has the steps (w, 0).
    const double step_x = std::fabs(oy), step_y = std::fabs(ox);
    // A strip of no width has no hatch: its start points would never
    // advance. The same holds for a step too small to move them at their
    // size, and a step that would give more lines than any paper holds ends
    // at kMaxHatchLines.
    if (!(xl < xlo || pb < ylo) && (step_x > 0.0 || step_y > 0.0)) {
      double hx0 = xlo, hy0 = ylo;
      for (int k = 0; hx0 <= xl && hy0 <= pb && k < kMaxHatchLines; ++k) {
        // A hatch line whose end would pass the upper bounds of the strip is left out, not
        // shortened.
        if (hx0 + hx < xhi && hy0 + hy < yhi) Duvirudo_Line_Direct(hx0, hy0, hx0 + hx, hy0 + hy);
        const double next_x = hx0 + step_x, next_y = hy0 + step_y;
        if (next_x == hx0 && next_y == hy0) break;
        hx0 = next_x;
        hy0 = next_y;
      }
    }
  }
  if (s.fill_switch) {
    // The plot stream is set aside for the polygon call alone. It must be back before
    // Oliplot_Restore_State, which returns pen, filling, line type and font only while a plot
    // stream is set.
    FILE* plot = s.plot_stream;
    s.plot_stream = nullptr;
    Oliplot_Write_Polygon(4, px, py);
    s.plot_stream = plot;
  }
  Oliplot_Restore_State();
}

void Oliplot_Leader_Label_Tagged(double x1, double y1, double x2, double y2, int tag, double h,
                                 const char* format, ...) {
  va_list ap;
  va_start(ap, format);
  const std::string text = Format_Trimmed(format, ap);
  va_end(ap);
  const Oliplot_Drawing_State& s = S();
  const double len = static_cast<double>(text.size());
  const double ys = s.y_scale;
  // Upward offsets change sign with the mirrored y axis, so text and tag stay above the line.
  const double hm = s.mirror ? -h : h;
  Oliplot_Save_State();
  Oliplot_Put_Pen(1);
  Oliplot_Set_Dash(0);
  Oliplot_Set_Text_Size(h);
  const double xe = x2 + 0.82 * h * (len + 2.0) / ys;
  // Squared distances are enough here, since they are only compared.
  const double d_far = (xe - x1) * (xe - x1) + (y2 - y1) * (y2 - y1);
  const double d_near = (x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1);
  Oliplot_Line(x1, y1, d_far < d_near ? xe : x2, y2);
  Oliplot_Line(x2, y2, xe, y2);
  Oliplot_Text_Aligned(x2 + 0.1 * h / ys, y2 + 0.2 * hm / ys, 2, 3, "%s", text.c_str());
  Oliplot_Set_Fill(1);
  if (tag == 0) {
    // The tag's place comes from the same kind of width estimate: 5 characters of height 0.2 at
    // scale 1 put its left edge 0.96 beyond x2.
    const double xt = x2 + 0.96 * h * len / ys, yt = y2 + 0.2 * hm / ys;
    double tx[3] = {xt, xt + h / ys, xt};
    double ty[3] = {yt, yt, yt + hm / ys};
    if (Duvirudo_Is_Open()) Duvirudo_Set_Filling(0);
    Oliplot_Fill_Triangle(tx, ty);
    // The outline follows the fill so that it is drawn with pen 2, not with the pen of the leader.
    Oliplot_Put_Pen(2);
    Oliplot_Line(tx[0], ty[0], tx[1], ty[1]);
    Oliplot_Line(tx[1], ty[1], tx[2], ty[2]);
    Oliplot_Line(tx[0], ty[0], tx[2], ty[2]);
  }
  Oliplot_Restore_State();
}
