// Structural symbols, bar labels and value diagrams.
//
// Symbols are built in a local frame (origin at the symbol's point, x along
// its direction), turned and moved into the drawing with
// Geo2d_To_Global_Coords, and written through the line, triangle and text
// writers. All but the bar label, the section cut and the value diagram wrap
// themselves in one save/restore pair.
#include "oli/plot_symbols.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "base/math_constants.h"
#include "base/rounding.h"
#include "base/utl.h"
#include "geometry/points.h"
#include "oli/plot_block.h"
#include "oli/plot_lines.h"
#include "platform/cp850.h"
#include "platform/text_format.h"

namespace {

// Draws marks, arrows, labels and diagrams from a few points each, sending them through the line,
// area and text writers, which take care of extents, scaling and plot view. Symbol sizes are
// mostly in output units and are divided by a scale of the shared drawing state to become drawing
// units. Settings such as pen, fill and text size are written before the shapes they apply to. The
// value diagram owns two arrays: they are allocated on initialising, resized or released on
// copying, read on drawing and released on freeing.
constexpr double kRadians = kPi / 180.0;

Oliplot_Drawing_State& S() { return Oliplot_State(); }

// Local points into the drawing: turned by angle and moved to (x, y).
void Place(int n, double* px, double* py, double x, double y, double angle) {
  Geo2d_To_Global_Coords(px, py, n, x, y, angle, 1.0);
}

void Line_Of(const double* px, const double* py, int a, int b) {
  Oliplot_Line(px[a], py[a], px[b], py[b]);
}

// Signed sizes that keep a symbol upright in a mirrored drawing.
double Sign_X(double size) { return S().x_direction == 1 ? size : -size; }
// The unmirrored y direction is 0 while the unmirrored x direction is 1, so the two tests differ
// on purpose.
double Sign_Y(double size) { return S().y_direction == 0 ? size : -size; }

// Records shared by the two arrow symbols.
void Arrow_Records(double text_size) {
  // These settings replace the caller's, so this is called between saving and restoring the state.
  Oliplot_Put_Pen(4);
  Oliplot_Set_Dash(0);
  Oliplot_Set_Fill(55);
  Oliplot_Set_Text_Size(text_size);
  Oliplot_Put_Text_Style(6);
}

// The tip is at (x, y), a is half the base and b the signed height: a negative b puts the base on
// the other side of the tip.
void Triangle(double x, double y, double a, double b) {
  double tx[3] = {x, x + a, x - a};
  double ty[3] = {y, y + b, y + b};
  Oliplot_Fill_Triangle(tx, ty);
}

void Triangle_Outline(double x, double y, double a, double b) {
  double tx[3] = {x, x + a, x - a};
  double ty[3] = {y, y + b, y + b};
  Oliplot_Polyline(3, tx, ty);
}

// A grade outside 0 to 2 gives an empty name, so the label is printed without one.
const char* Grade_Name(int grade) {
  static const char* const kNames[3] = {"BSt 220/340", "BSt 420S", "BSt 500S"};
  return grade >= 0 && grade < 3 ? kNames[grade] : "";
}

int Bar_Diameter(double index) {
  static const int kDiameters[10] = {6, 8, 12, 14, 16, 18, 20, 22, 25, 28};
  const long i = std::lround(index);
  return i >= 0 && i < 10 ? kDiameters[i] : 0;
}

// Zero counts as positive, so a rise that levels out is no turn in the value diagram, but a fall
// that levels out is one.
bool Positive(double v) { return v >= 0.0; }

}  // namespace

// ---------------------------------------------------------------- arrows and marks

void Oliplot_Coordinate_Axes(double x, double y, const char* label_x, const char* label_y,
                             double size, double angle) {
  Oliplot_Save_State();
  // The floor takes effect for sizes below 0.75, where a quarter of the size would drop under
  // 0.1875.
  Arrow_Records(std::max(0.25 * size, 0.1875));
  // One scale serves both axes, so they get equal lengths in drawing units. The shafts stop
  // halfway into the heads: with d = 10 the head runs from 8 to 10 and the shaft ends at 9.
  const double d = size / S().larger_scale, h = 0.2 * d;
  // Shafts 0-1, 2-3; heads 4-6, 7-9; labels 10, 11.
  double px[12] = {0, d - h / 2, 0, 0, d, d - h, d - h, 0, -h / 2, h / 2, d, -1.5 * h};
  double py[12] = {0, 0, 0, d - h / 2, 0, h / 2, -h / 2, d, d - h, d - h, -1.5 * h, d};
  Place(12, px, py, x, y, angle);
  Line_Of(px, py, 0, 1);
  // The pointers start at the head's first corner, so the triangle writer reads entries 4 to 6.
  Oliplot_Fill_Triangle(px + 4, py + 4);
  Oliplot_Label_Centred(px[10], py[10], label_x);
  Line_Of(px, py, 2, 3);
  Oliplot_Fill_Triangle(px + 7, py + 7);
  Oliplot_Label_Centred(px[11], py[11], label_y);
  Oliplot_Restore_State();
}

void Oliplot_Direction_Arrow(double x, double y, double size, double angle, const char* text) {
  const Oliplot_Drawing_State& s = S();
  Oliplot_Save_State();
  Arrow_Records(0.25 * size);
  double length;
  // Along an axis the length is divided by that axis's own scale, so the arrow comes out at the
  // given size; for slanting directions the larger scale is used. 0 and pi are compared exactly,
  // the two vertical directions to four decimals.
  if (angle == 0.0 || angle == kPi)
    length = size / s.x_scale;
  else if (Round_To_Decimals(std::fabs(angle - kPi / 2), 4) == 0.0 ||
           Round_To_Decimals(std::fabs(angle - 3 * kPi / 2), 4) == 0.0)
    length = size / s.y_scale;
  else
    length = size / s.larger_scale;
  const double hx = 0.2 * size / s.x_scale, hy = 0.1 * size / s.y_scale;
  double px[6] = {0, length - hx / 2, length, length - hx, length - hx, length + hx};
  double py[6] = {0, 0, 0, hy, -hy, 0};
  Place(6, px, py, x, y, angle);
  Line_Of(px, py, 0, 1);
  Oliplot_Fill_Triangle(px + 2, py + 2);
  Oliplot_Text(px[5], py[5], text ? text : "");
  // A short bar across the tail: laid out along the arrow's own x axis, then turned a quarter turn
  // further than the arrow.
  double fx[2] = {-hx / 2, hx / 2}, fy[2] = {0, 0};
  Place(2, fx, fy, x, y, angle + kPi / 2);
  Line_Of(fx, fy, 0, 1);
  Oliplot_Restore_State();
}

void Oliplot_Level_Mark(double x, double y, double length, const char* text1, const char* text2,
                        int fill_code, double size) {
  const Oliplot_Drawing_State& s = S();
  const double sx = Sign_X(size), sy = Sign_Y(size);
  // The signed sizes keep the triangle above its tip in a mirrored drawing as well.
  const double a = 0.16 * sx / s.x_scale, b = 0.22 * sy / s.y_scale;
  Oliplot_Save_State();
  Oliplot_Put_Value(0.035 * size);
  Oliplot_Set_Fill(fill_code);
  Triangle_Outline(x, y, a, b);
  Triangle(x, y, a, b);
  // length counts in symbol sizes, not drawing units: length 3 at size 1 and an x scale of 10 runs
  // 0.3 to the side.
  Oliplot_Line(x - 0.17 * sx / s.x_scale, y, x + length * sx / s.x_scale, y);
  Oliplot_Set_Text_Size(0.24 * size);
  // The labels lie level whatever rotation was set before.
  Oliplot_Set_Rotation(0.0);
  Oliplot_Rotated_Label(x - 0.14 * sx / s.x_scale, y + 0.33 * sy / s.y_scale, text1 ? text1 : "");
  // These settings apply to the second text only, so they must come after the first has been
  // written.
  Oliplot_Set_Text_Size(0.2 * size);
  Oliplot_Put_Text_Style(0);
  Oliplot_Put_Value(0.02 * size);
  Oliplot_Put_Value16(0.05 * size / s.x_scale);
  Oliplot_Rotated_Label(x + 0.25 * sx / s.x_scale, y + 0.1 * sy / s.y_scale, text2 ? text2 : "");
  Oliplot_Restore_State();
}

void Oliplot_Level_Triangle(double x, double y, const char* text, int solid, double size) {
  const Oliplot_Drawing_State& s = S();
  const double sx = Sign_X(size), sy = Sign_Y(size);
  const double a = 0.16 * sx / s.x_scale, b = 0.22 * sy / s.y_scale;
  Oliplot_Save_State();
  Oliplot_Set_Fill(solid ? 64 : 0);
  // Fill first, outline second, so the outline stays visible on top of a blank or solid triangle.
  Triangle(x, y, a, b);
  Triangle_Outline(x, y, a, b);
  Oliplot_Set_Text_Size(0.24 * size);
  Oliplot_Set_Rotation(0.0);
  Oliplot_Rotated_Label(x - 0.14 * sx / s.x_scale, y + 0.33 * sy / s.y_scale, text ? text : "");
  Oliplot_Restore_State();
}

void Oliplot_Level_Mark_Double_Bar(double x, double y, const char* text, double size) {
  const Oliplot_Drawing_State& s = S();
  const double sx = Sign_X(size), sy = Sign_Y(size);
  Oliplot_Save_State();
  // The triangle saves and restores within the pair opened here, so the bars below are drawn with
  // the settings the caller had.
  Oliplot_Level_Triangle(x, y, text, 1, size);
  // The bars lie on the side of the tip away from the triangle, hence the minus where the triangle
  // has a plus. At size 1 and a y scale of 10 they are 0.008 and 0.016 away, the farther one
  // shorter.
  const double y1 = y - 0.08 * sy / s.y_scale, y2 = y - 0.16 * sy / s.y_scale;
  Oliplot_Line(x - 0.16 * sx / s.x_scale, y1, x + 0.16 * sx / s.x_scale, y1);
  Oliplot_Line(x - 0.1 * sx / s.x_scale, y2, x + 0.1 * sx / s.x_scale, y2);
  Oliplot_Restore_State();
}

void Oliplot_Support_Symbol(double x, double y, double angle_deg, int fill_code, int hinge,
                            int base_bar, double size) {
  const Oliplot_Drawing_State& s = S();
  const double ux = s.x_direction == 1 ? 1.0 : -1.0, uy = s.y_direction == 0 ? 1.0 : -1.0;
  // The height is negative so that the body hangs below the supported point, opposite to the level
  // marks.
  const double cx = 0.08 * ux * size / s.x_scale, cy = -0.15 * uy * size / s.y_scale;
  const double bar = cy - 0.04 * uy * size / s.y_scale;
  // Tip 0, corners 1 and 2, bar ends 3 and 4.
  double px[5] = {0, cx, -cx, cx, -cx};
  double py[5] = {0, cy, cy, bar, bar};
  // The angle is negated, so a positive angle_deg turns the symbol against the sense Place uses
  // for its angle.
  Place(5, px, py, x, y, -angle_deg * kRadians);
  Oliplot_Save_State();
  Oliplot_Set_Fill(fill_code);
  // Only the first three of the five points are read here and by the outline; the last two belong
  // to the base bar.
  Oliplot_Fill_Triangle(px, py);
  Oliplot_Put_Value(0.015 * size);
  Oliplot_Polyline(3, px, py);
  if (base_bar) Line_Of(px, py, 3, 4);
  if (hinge) {
    const double d = 0.065 * size / s.x_scale;
    // The hinge comes last so that its blank circle covers the tip of the triangle.
    Oliplot_Set_Fill(0);
    Oliplot_Arc(x, y, d, 0.0, 360.0);
    Oliplot_Fill_Circle(x, y, d);
  }
  Oliplot_Restore_State();
}

void Oliplot_Fixed_End_Hatch(double x, double y, double angle_deg, double size) {
  const Oliplot_Drawing_State& s = S();
  const double a = 0.15 * size / s.x_scale, b = 0.1 * size / s.y_scale;
  double px[4] = {a, a, -a, -a};
  double py[4] = {0, b, b, 0};
  Place(4, px, py, x, y, -angle_deg * kRadians);
  Oliplot_Save_State();
  Oliplot_Put_Value(0.015 * size);
  Line_Of(px, py, 0, 3);
  Oliplot_Put_Pen(1);
  // From the (-a, 0) end: base points k steps along, upper points k - 1 steps.
  const double dx = (px[0] - px[3]) / 6.0, dy = (py[0] - py[3]) / 6.0;
  for (int k = 1; k <= 6; ++k) {
    Oliplot_Line(px[3] + k * dx, py[3] + k * dy, px[2] + (k - 1) * dx, py[2] + (k - 1) * dy);
  }
  Oliplot_Restore_State();
}

void Oliplot_Double_Arrow_Text(double x1, double y1, double x2, double y2,
                               const char* text_above, const char* text_below) {
  const Oliplot_Drawing_State& s = S();
  if (!text_above) text_above = "";
  if (!text_below) text_below = "";
  Oliplot_Save_State();
  Oliplot_Put_Value(0.017);
  const double theta = Geo2d_Calc_Line_Angle(x1, y1, x2, y2);
  const double c = std::cos(theta), sn = std::sin(theta);
  const double mx = (x1 + x2) / 2.0, my = (y1 + y2) / 2.0;
  // Without a text above, the lower one sits on the line itself and the line is broken for it. g
  // is half the gap: 8 characters at scale 1 give 8 * 0.25 / 4 = 0.5 to each side.
  if (!text_above[0]) {
    const double g = static_cast<double>(std::strlen(text_below)) * 0.25 / (4.0 * s.larger_scale);
    Oliplot_Line(x1, y1, mx - g * c, my - g * sn);
    Oliplot_Line(mx + g * c, my + g * sn, x2, y2);
  } else {
    Oliplot_Line(x1, y1, x2, y2);
  }
  const double r = 0.35 / s.larger_scale;
  // Each pass draws one barb at both ends, 18 degrees off the line, first on one side and then on
  // the other.
  for (double side : {1.0, -1.0}) {
    const double a = theta + side * kPi / 10.0;
    Oliplot_Line(x1 + r * std::cos(a), y1 + r * std::sin(a), x1, y1);
    Oliplot_Line(x2 - r * std::cos(a), y2 - r * std::sin(a), x2, y2);
  }
  Oliplot_Set_Rotation(theta);
  Oliplot_Set_Text_Size(0.25);
  // The unit normal of the line, 0.2 output units long; the upper text is shifted along it and the
  // lower one against it.
  const double nx = -sn * 0.2 / s.y_scale, ny = c * 0.2 / s.y_scale;
  if (text_above[0]) {
    Oliplot_Text(mx + nx, my + ny, text_above);
    Oliplot_Text(mx - nx, my - ny, text_below);
  } else {
    Oliplot_Text(mx, my, text_below);
  }
  Oliplot_Restore_State();
}

int Oliplot_Bar_Label(double x1, double y1, double x2, double y2, double size, int grade,
                      double diameter_index, double spacing, double area, double c_metres,
                      double v_value, int number) {
  const Oliplot_Drawing_State& s = S();
  const double dx = x2 - x1, dy = y2 - y1;
  // A line shorter than 5 drawing units gets no label and 0 is returned. This stands before the
  // save, so nothing has to be restored. Exactly 5, as with dx = 3 and dy = 4, is still labelled.
  if (dx * dx + dy * dy < 25.0) return 0;
  Oliplot_Save_State();
  Oliplot_Put_Pen(1);
  Oliplot_Set_Dash(0);
  const double theta = Geo2d_Calc_Line_Angle(x1, y1, x2, y2);
  const double c = std::cos(theta), sn = std::sin(theta), t = size;
  const double xs = s.x_scale, ys = s.y_scale;
  // The line runs one t past each end. t is in output units, so every offset is divided by the
  // scale of its axis.
  Oliplot_Line(x1 - c * t / xs, y1 - sn * t / ys, x2 + c * t / xs, y2 + sn * t / ys);
  // Half the length of the oblique end mark. At 45 degrees to the line it reaches 0.6 t along and
  // 0.6 t across, since 1.5 * 0.4 * sqrt(2) * cos(45) is 0.6.
  const double tick = 1.5 * 0.4 * std::sqrt(2.0) * t;
  const double tc = std::cos(theta + kPi / 4.0), ts = std::sin(theta + kPi / 4.0);
  for (int end = 0; end < 2; ++end) {
    const double px = end ? x2 : x1, py = end ? y2 : y1;
    Oliplot_Line(px - 6.0 * sn * t / xs, py + 6.0 * c * t / ys, px + 4.4 * sn * t / xs,
                 py - 4.4 * c * t / ys);
    Oliplot_Line(px - tick * tc / xs, py - tick * ts / ys, px + tick * tc / xs,
                 py + tick * ts / ys);
  }
  Oliplot_Set_Rotation(theta);
  Oliplot_Set_Text_Size(2.1 * t);
  Oliplot_Put_Text_Style(6);
  const double mx = (x1 + x2) / 2.0, my = (y1 + y2) / 2.0;
  // Gives the middle of a text row k times t off the line's midpoint, along its normal. Positive k
  // lies on the side of the longer end strokes; the four rows use 4.8, 1.6, -1.6 and -4.
  auto at = [&](double k, double* px, double* py) {
    *px = mx - sn * k * t / ys;
    *py = my + c * k * t / ys;
  };
  char text[256];
  double px, py;
  at(1.6, &px, &py);
  Plat_Snprintf(text, sizeof text, "%5.2f cm²"_cp, area);
  Oliplot_Text(px, py, text);
  at(4.8, &px, &py);
  double ox, oy;
  // The record below is printed straight into the stream, past the writers that convert
  // coordinates, so the point must be turned and scaled here. The doubled percent signs print as
  // single ones.
  Oliplot_Output_Point(px, py, &ox, &oy);
  Oliplot_Printf(s.stream, " 27 %.1f %.1f %%FONT%%\\%s\n", ox - 8.48 * t, oy + 1.3 * t,
              "DURCHM.OCM");
  Plat_Snprintf(text, sizeof text, "   %d/%4.1f", Bar_Diameter(diameter_index), spacing);
  Oliplot_Text(px, py, text);
  Oliplot_Set_Text_Size(1.8 * t);
  at(-1.6, &px, &py);
  // The cover comes in metres and is shown in whole centimetres: 0.03 prints as C=3cm.
  Plat_Snprintf(text, sizeof text, "C=%.0fcm V=%.0f", c_metres * 100.0, v_value);
  Oliplot_Text(px, py, text);
  at(-4.0, &px, &py);
  // A number below 1 means none, and the row then holds the grade alone.
  if (number >= 1)
    Plat_Snprintf(text, sizeof text, "%s Nr. %i", Grade_Name(grade), number);
  else
    Plat_Snprintf(text, sizeof text, "%s", Grade_Name(grade));
  Oliplot_Text(px, py, text);
  Oliplot_Restore_State();
  return 1;
}

void Oliplot_Section_Cut(double x1, double y1, double x2, double y2, double size,
                         const char* letter1, const char* letter2) {
  const Oliplot_Drawing_State& s = S();
  Oliplot_Save_State();
  Oliplot_Put_Value(0.025);
  Oliplot_Printf(s.stream, " 38 %d %s %d\n", 4, "0.2 0.07 0.008 0.07", 0);
  const double theta = Geo2d_Calc_Line_Angle(x1, y1, x2, y2);
  const double c = std::cos(theta), sn = std::sin(theta);
  // The sign of size chooses the side of the cut line on which both legs stand; their length is
  // twice its amount.
  const double nx = -sn / s.x_scale * 2.0 * size, ny = c / s.y_scale * 2.0 * size;
  const double ax1 = x1 + nx, ay1 = y1 + ny, ax2 = x2 + nx, ay2 = y2 + ny;
  // A null letter drops the leg, head and letter at that end. An empty string keeps leg and head
  // and only leaves out the text.
  if (letter1) Oliplot_Line(ax1, ay1, x1, y1);
  Oliplot_Line(x1, y1, x2, y2);
  if (letter2) Oliplot_Line(ax2, ay2, x2, y2);
  double r = 0.26 / s.larger_scale;
  // Turns the head round with the legs, so that its tip at the end of the leg points away from the
  // cut line on either side. Its two rear corners are 60 degrees apart as seen from the tip, which
  // makes it equilateral.
  if (size > 0.0) r = -r;
  Oliplot_Set_Fill(64);
  Oliplot_Set_Dash(0);
  if (letter1) {
    double tx[3] = {ax1, ax1 + r * std::cos(theta + 2 * kPi / 3),
                    ax1 + r * std::cos(theta + kPi / 3)};
    double ty[3] = {ay1, ay1 + r * std::sin(theta + 2 * kPi / 3),
                    ay1 + r * std::sin(theta + kPi / 3)};
    Oliplot_Fill_Triangle(tx, ty);
  }
  if (letter2) {
    // The minus signs and the shifted angles give the same head as at the first end, because a
    // half turn only changes the sign of sine and cosine.
    double tx[3] = {ax2, ax2 - r * std::cos(theta - kPi / 3),
                    ax2 - r * std::cos(theta - 2 * kPi / 3)};
    double ty[3] = {ay2, ay2 - r * std::sin(theta - kPi / 3),
                    ay2 - r * std::sin(theta - 2 * kPi / 3)};
    Oliplot_Fill_Triangle(tx, ty);
  }
  Oliplot_Set_Text_Size(0.25);
  Oliplot_Put_Text_Style(6);
  auto letter = [&](const char* l, double ax, double ay) {
    if (!l || !l[0]) return;
    // The letter stands beyond the tip by a distance that grows with its length: one character
    // gives 1.5 * 0.25 / 2.7, about 0.14 output units.
    double e = (static_cast<double>(std::strlen(l)) + 0.5) * 0.25 / (2.7 * s.x_scale);
    if (size < 0.0) e = -e;
    Oliplot_Text(ax - e * sn, ay + e * c, l);
  };
  letter(letter1, ax1, ay1);
  letter(letter2, ax2, ay2);
  Oliplot_Restore_State();
}

// ---------------------------------------------------------------- value diagram

void Oliplot_Init_Value_Diagram(Oliplot_Value_Diagram* d, int n) {
  // The array pointers are overwritten without being freed, so this is for a new structure; one
  // already in use goes through Oliplot_Free_Value_Diagram first.
  if (!d) return;
  d->title[0] = '\0';
  d->fill = 11;
  d->x1 = d->y1 = d->x2 = d->y2 = 0.0;
  d->offset_line = 1;
  d->reserved = 2;
  d->count = n;
  d->station = d->value = nullptr;
  // With n of 0 or less both arrays stay null and the drawing routine returns at once. Otherwise
  // stations and values start at zero.
  if (n > 0) {
    d->station = static_cast<double*>(Utl_Check_Alloc(
        Mem_Calloc(__FILE__, __LINE__, "value diagram stations", n, sizeof(double))));
    d->value = static_cast<double*>(Utl_Check_Alloc(
        Mem_Calloc(__FILE__, __LINE__, "value diagram values", n, sizeof(double))));
  }
  d->value_scale = 1.0;
  d->label_offset = 0.3;
  d->decimals = 2;
  d->flip = 1;
}

void Oliplot_Free_Value_Diagram(Oliplot_Value_Diagram* d) {
  if (!d) return;
  if (d->station) Mem_Free(__FILE__, __LINE__, "value diagram stations", d->station);
  if (d->value) Mem_Free(__FILE__, __LINE__, "value diagram values", d->value);
  // Clearing the pointers makes a second call harmless and keeps the drawing routine from reading
  // freed arrays, though count stays as it was.
  d->station = d->value = nullptr;
}

void Oliplot_Copy_Value_Diagram(Oliplot_Value_Diagram* to, const Oliplot_Value_Diagram* from) {
  if (!to || !from || to == from) return;
  // The target's own arrays are kept aside because the structure assignment below replaces its
  // pointers with the source's. The target must therefore have been initialised, as these pointers
  // are resized or freed.
  double* station = to->station;
  double* value = to->value;
  const int n = from->count;
  if (n > 0 && from->station && from->value) {
    const std::size_t bytes = static_cast<std::size_t>(n) * sizeof(double);
    station = static_cast<double*>(
        Utl_Check_Alloc(Mem_Realloc(__FILE__, __LINE__, "value diagram stations", station, bytes)));
    value = static_cast<double*>(
        Utl_Check_Alloc(Mem_Realloc(__FILE__, __LINE__, "value diagram values", value, bytes)));
    std::memcpy(station, from->station, bytes);
    std::memcpy(value, from->value, bytes);
  } else {
    if (station) Mem_Free(__FILE__, __LINE__, "value diagram stations", station);
    if (value) Mem_Free(__FILE__, __LINE__, "value diagram values", value);
    station = value = nullptr;
  }
  *to = *from;
  std::memcpy(to->title, from->title, sizeof to->title);
  // Puts the target's own arrays back; otherwise both structures would share the source's and free
  // them twice.
  to->station = station;
  to->value = value;
  if (!station && n > 0) to->count = 0;  // a source that claims stations it lacks
}

void Oliplot_Draw_Value_Diagram(const Oliplot_Value_Diagram* d) {
  const Oliplot_Drawing_State& s = S();
  if (!d || d->count < 1 || !d->station || !d->value) return;
  const double length = std::hypot(d->x2 - d->x1, d->y2 - d->y1);
  // A base line under 0.1 output units is too short to draw on.
  if (length * s.y_scale < 0.1) return;
  const int n = d->count;
  const double theta = Geo2d_Calc_Line_Angle(d->x1, d->y1, d->x2, d->y2);
  const double sign = d->flip ? -1.0 : 1.0;
  const double o = d->label_offset / s.y_scale;

  double u0 = d->x1, w0 = d->y1;
  // The frame is only turned, about the origin, so the start of the line is generally not at 0 and
  // its u0 and w0 go into every coordinate below.
  Geo2d_To_Local_Coords(&u0, &w0, 1, 0.0, 0.0, theta, 1.0);
  // Per station: foot, diagram point, label point (frame coordinates, then drawing).
  std::vector<double> fx(n), fy(n), px(n + 2), py(n + 2), lx(n), ly(n);
  for (int i = 0; i < n; ++i) {
    // A station past the end of the line is pulled back to the end.
    const double u = std::min(length, d->station[i]) + u0;
    const double w = w0 + d->value_scale * sign * d->value[i];
    fx[i] = u;
    fy[i] = w0;
    px[i] = u;
    py[i] = w;
    lx[i] = u;
    // Moves the label away from the base line on either side. With flip set, scale 0.1 and value
    // 5, the point lies 0.5 below w0 and the label a further o below; for -5 both lie above.
    ly[i] = d->value[i] > 0.0 ? w + sign * o : w - sign * o;
  }
  // The two extra points are the ends of the base line, last end first, so the polygon closes
  // along it.
  px[n] = u0 + length;
  py[n] = w0;
  px[n + 1] = u0;
  py[n + 1] = w0;
  Geo2d_To_Global_Coords(fx.data(), fy.data(), n, 0.0, 0.0, theta, 1.0);
  Geo2d_To_Global_Coords(px.data(), py.data(), n + 2, 0.0, 0.0, theta, 1.0);
  Geo2d_To_Global_Coords(lx.data(), ly.data(), n, 0.0, 0.0, theta, 1.0);

  // No state is saved here: pen, dash and fill stay as last set when the routine returns.
  Oliplot_Set_Dash(0);
  Oliplot_Put_Pen(1);
  // A negative fill keeps the pattern that is already set.
  if (d->fill >= 0) Oliplot_Set_Fill(d->fill);
  Oliplot_Fill_Polygon(n + 2, px.data(), py.data());
  Oliplot_Polyline(n + 2, px.data(), py.data());

  char format[16];
  // Builds the number format: 2 decimals give "%.2f". The limit of 15 keeps it well within its 16
  // bytes.
  Plat_Snprintf(format, sizeof format, "%%.%uf", std::min(d->decimals, 15u));
  double next = 0.0;
  for (int i = 0; i < n; ++i) {
    const double prev = i == 0 ? 0.0 : next;
    // The last station has no successor and keeps the old difference, so it can't be a turn. The
    // first starts from 0, which counts as rising, so a falling start is one. Values 0, 4, 6, 3
    // differ by 4, 2 and -3: the turn is at 6, and 0, 6 and 3 are labelled.
    if (i + 1 < n) next = d->value[i + 1] - d->value[i];
    Oliplot_Line(fx[i], fy[i], px[i], py[i]);
    const bool turn = Positive(prev) != Positive(next);
    if (i == 0 || i == n - 1 || turn) {
      char label[64];
      Plat_Snprintf(label, sizeof label, format, d->value[i]);
      Oliplot_Label_Aligned(lx[i], ly[i], 4, 4, "%s", label);
    }
    if (turn) {
      const double mx = (fx[i] + px[i]) / 2.0, my = (fy[i] + py[i]) / 2.0;
      const double diameter = 2.0 * 0.25 / s.y_scale;
      // The blank circle hides the middle of the ordinate drawn just before, so the sign inside it
      // stays readable.
      Oliplot_Set_Fill(0);
      Oliplot_Fill_Circle(mx, my, diameter);
      Oliplot_Put_Pen(1);
      Oliplot_Arc(mx, my, diameter, 0.0, 360.0);
      Oliplot_Label_Aligned(mx, my, 4, 4, "%c", d->value[i] < 0.0 ? '-' : '+');
    }
  }

  Oliplot_Set_Dash(0);
  // The base line comes after the area and the ordinates so that it lies on top of them.
  Oliplot_Put_Pen(3);
  Oliplot_Line(d->x1, d->y1, d->x2, d->y2);
  if (d->offset_line) {
    // Runs parallel to the base line at 0.1 output units, on the same side whether flip is set or
    // not.
    double bx[2] = {u0, u0 + length}, by[2] = {w0 - 0.1 / s.y_scale, w0 - 0.1 / s.y_scale};
    Geo2d_To_Global_Coords(bx, by, 2, 0.0, 0.0, theta, 1.0);
    Oliplot_Put_Pen(1);
    Oliplot_Set_Dash(1);
    Oliplot_Line(bx[0], by[0], bx[1], by[1]);
  }
}
