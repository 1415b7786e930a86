// Drawing helpers: the sketch transformation, primitives, texts, dimension
// labels, pop-up choice sheets and the lightness conversion.
#include "dialog/draw_helpers.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "base/math_constants.h"
#include "base/rounding.h"
#include "base/text.h"
#include "base/utl.h"
#include "geometry/points.h"
#include "geometry/polygon_ops.h"
#include "platform/gui_setup.h"
#include "platform/host.h"
#include "platform/input_events.h"
#include "platform/pixel.h"
#include "platform/pixel_extras.h"
#include "platform/prop_sheet.h"
#include "platform/sheet_controls.h"

namespace {

// Maps world to screen: subtract the origin x0, y0, turn by -angle (radians), then scale each axis
// into pixels. A negative scale mirrors its axis.
struct Transform {
  double x0 = 0.0, y0 = 0.0, angle = 0.0, sx = 1.0, sy = 1.0;
};
// Shared by all drawing functions that take world coordinates; it holds until the next
// Ips_Set_Transform.
Transform transform;
// In Ips_Draw_Line 0 draws nothing, 1 a thin line, and other values are a thickness, except that 2
// and 3 become parallel strokes while multi_line_flag is set.
int line_style = 1;
int multi_line_flag = 0;
int popup_event = 1;

// Rounds halves away from zero: 2.5 gives 3 and -2.5 gives -3.
int R(double v) { return static_cast<int>(std::lround(v)); }

void Screen(double x, double y, int* px, int* py) {
  Ips_World_To_Screen(&x, &y);
  *px = R(x);
  *py = R(y);
}

// Returns the points interleaved as x0, y0, x1, y1 and so on, the form pxFill takes; point i is at
// 2·i and 2·i + 1.
std::vector<int> Screen_Points(int n, const double* x, const double* y) {
  std::vector<int> xy;
  for (int i = 0; i < n; ++i) {
    int px = 0, py = 0;
    Screen(x[i], y[i], &px, &py);
    xy.push_back(px);
    xy.push_back(py);
  }
  return xy;
}

// Pop_RFont comes before the drawing and Push_RFont after it, in spite of their names. Every text
// function here keeps the two paired.
void Text_In_Font(int x, int y, const char* text, int font) {
  Pop_RFont(font);
  pxText(x, y, text ? text : "");
  Push_RFont();
}

// Hue, saturation, lightness of r, g, b in 0..1 and back.
void To_Hsl(double r, double g, double b, double* h, double* s, double* l) {
  const double mx = std::max({r, g, b}), mn = std::min({r, g, b});
  *l = (mx + mn) / 2.0;
  // A grey has no hue, and d would be 0 as a divisor below.
  if (mx == mn) {
    *h = *s = 0.0;
    return;
  }
  // For (1, 0.5, 0) the lightness is 0.5, d is 1, the saturation 1 and the hue 0.5 / 6 = 0.083.
  // Between red and blue, where g < b, 6 is added so that the hue does not become negative.
  const double d = mx - mn;
  *s = *l > 0.5 ? d / (2.0 - mx - mn) : d / (mx + mn);
  if (mx == r)
    *h = (g - b) / d + (g < b ? 6.0 : 0.0);
  else if (mx == g)
    *h = (b - r) / d + 2.0;
  else
    *h = (r - g) / d + 4.0;
  *h /= 6.0;
}

// Callers pass a hue shifted by up to a third, so t lies between -1/3 and 4/3 and one correction
// by 1 is enough to bring it into 0 to 1.
double Hue_To_Channel(double p, double q, double t) {
  if (t < 0.0) t += 1.0;
  if (t > 1.0) t -= 1.0;
  if (t < 1.0 / 6.0) return p + (q - p) * 6.0 * t;
  if (t < 0.5) return q;
  if (t < 2.0 / 3.0) return p + (q - p) * (2.0 / 3.0 - t) * 6.0;
  return p;
}

void From_Hsl(double h, double s, double l, double* r, double* g, double* b) {
  if (s == 0.0) {
    *r = *g = *b = l;
    return;
  }
  // p and q are the smallest and largest channel. For hue 0.083, saturation 1 and lightness 0.5
  // they are 0 and 1, and the channels come back as (1, 0.5, 0).
  const double q = l < 0.5 ? l * (1.0 + s) : l + s - l * s;
  const double p = 2.0 * l - q;
  *r = Hue_To_Channel(p, q, h + 1.0 / 3.0);
  *g = Hue_To_Channel(p, q, h);
  *b = Hue_To_Channel(p, q, h - 1.0 / 3.0);
}

}  // namespace

void Ips_Set_Transform(double x0, double y0, double angle, double sx, double sy) {
  transform = {x0, y0, angle, sx, sy};
}

double Ips_Get_Scale_X() { return transform.sx; }
double Ips_Get_Scale_Y() { return transform.sy; }

void Ips_World_To_Screen(double* x, double* y) {
  // With both pointers a point is converted. With only one, the value is a length along that axis
  // and is scaled without shift or rotation. At 90 degrees, origin 0 and scale 50, the point (0,
  // 2) becomes (100, 0).
  if (x && y) {
    const double c = std::cos(transform.angle), s = std::sin(transform.angle);
    const double dx = *x - transform.x0, dy = *y - transform.y0;
    *x = (c * dx + s * dy) * transform.sx;
    *y = (c * dy - s * dx) * transform.sy;
  } else if (x) {
    *x *= transform.sx;
  } else if (y) {
    *y *= transform.sy;
  }
}

// Undoes the steps in reverse: scale, rotation, shift. Both scales must be nonzero, and unlike the
// forward direction it does nothing when one pointer is null.
void Ips_Screen_To_World(double* x, double* y) {
  if (!x || !y) return;
  const double c = std::cos(transform.angle), s = std::sin(transform.angle);
  const double u = *x / transform.sx, v = *y / transform.sy;
  *x = c * u + transform.x0 - s * v;
  *y = s * u + c * v + transform.y0;
}

// Length in pixels. The points are converted before measuring, because the two axes may have
// different scales.
double Ips_Screen_Distance(double x1, double y1, double x2, double y2) {
  Ips_World_To_Screen(&x1, &y1);
  Ips_World_To_Screen(&x2, &y2);
  return std::hypot(x2 - x1, y2 - y1);
}

void Ips_Draw_Grow_Box(const int start[4], const int end[4]) {
  if (!start || !end) return;
  const int colour = pxQFgc();
  pxSBop(3);
  pxFgc(1);
  // Six frames growing from start to end. Multiplying before dividing makes the last frame meet
  // end exactly: from 100 to 160 the edge goes 110, 120 and so on to 160. Each frame stands for
  // about 10 ms.
  for (int k = 1; k <= 6; ++k) {
    int r[4];
    for (int i = 0; i < 4; ++i) r[i] = start[i] + (end[i] - start[i]) * k / 6;
    for (int pass = 0; pass < 2; ++pass) {  // drawn and taken back in XOR mode
      pxLine(r[0], r[1], r[2], r[1]);
      pxLine(r[2], r[1], r[2], r[3]);
      pxLine(r[2], r[3], r[0], r[3]);
      pxLine(r[0], r[3], r[0], r[1]);
      if (pass == 0) JOVSleep(10);
    }
  }
  pxSBop(0);
  pxFgc(colour);
}

void Ips_Draw_Line(double x1, double y1, double x2, double y2) {
  int a = 0, b = 0, c = 0, d = 0;
  Screen(x1, y1, &a, &b);
  Screen(x2, y2, &c, &d);
  if (line_style == 0) return;
  if (line_style == 1) {
    pxLine(a, b, c, d);
  } else if ((line_style == 2 || line_style == 3) && multi_line_flag) {
    // Parallel strokes beside the line, one pixel apart.
    const double len = std::hypot(c - a, d - b);
    // A line of zero length has no direction; a zero normal avoids the division and puts all
    // strokes on the same spot.
    const double nx = len > 0 ? -(d - b) / len : 0.0, ny = len > 0 ? (c - a) / len : 0.0;
    for (int k = 0; k < line_style; ++k) {
      // Offsets centred on the line: -0.5 and 0.5 for two strokes, -1, 0 and 1 for three. A
      // horizontal line at y = 100 with two strokes lands on 100 and 101 after rounding.
      const double o = k - (line_style - 1) / 2.0;
      pxSLn(line_style);
      pxLine(R(a + o * nx), R(b + o * ny), R(c + o * nx), R(d + o * ny));
      pxSLn(0);
    }
  } else {
    pxTkLn(a, b, c, d, line_style);
  }
}

// gap is the distance in pixels between the two lines, half of it on each side, whatever the
// scale. The line itself is not drawn.
void Ips_Draw_Double_Line(double x1, double y1, double x2, double y2, int gap) {
  int a = 0, b = 0, c = 0, d = 0;
  Screen(x1, y1, &a, &b);
  Screen(x2, y2, &c, &d);
  const double len = std::hypot(c - a, d - b);
  const double nx = len > 0 ? -(d - b) / len : 0.0, ny = len > 0 ? (c - a) / len : 0.0;
  for (int s : {-1, 1}) pxLine(R(a + s * gap * nx / 2), R(b + s * gap * ny / 2), R(c + s * gap * nx / 2), R(d + s * gap * ny / 2));
}

void Ips_Draw_Line_Pair(double x1, double y1, double x2, double y2, int gap) {
  Ips_Draw_Line(x1, y1, x2, y2);
  // Twice the gap, so that each outer line lies gap pixels from the middle one: with 4 they are at
  // -4 and 4.
  Ips_Draw_Double_Line(x1, y1, x2, y2, 2 * gap);
}

void Ips_Draw_Rect(double x1, double y1, double x2, double y2) {
  int a = 0, b = 0, c = 0, d = 0;
  Screen(x1, y1, &a, &b);
  Screen(x2, y2, &c, &d);
  // A negative scale or a rotation can swap the corners, so they are sorted. Under a rotation the
  // result is still a rectangle parallel to the screen axes.
  pxRect(std::min(a, c), std::min(b, d), std::max(a, c), std::max(b, d));
}

void Ips_Draw_Rect_2(double x1, double y1, double x2, double y2) { Ips_Draw_Rect(x1, y1, x2, y2); }

void Ips_Draw_Frame_Rect(double x1, double y1, double x2, double y2) {
  const int colour = pxQFgc();
  pxFgc(GetJOVColor(-1));
  Ips_Draw_Rect(x1, y1, x2, y2);
  pxFgc(colour);
}

void Ips_Draw_Circle(double x, double y, double r) {
  std::vector<double> px, py;
  // A filled polygon of 72 corners, one every 5 degrees. It is built in world coordinates, so
  // unequal scales turn it into an ellipse.
  for (int k = 0; k < 72; ++k) {
    const double a = k * kPi / 36.0;
    px.push_back(x + r * std::cos(a));
    py.push_back(y + r * std::sin(a));
  }
  Ips_Draw_Polygon(72, px.data(), py.data());
}

void Ips_Draw_Polygon(int n, const double* x, const double* y) {
  if (n < 1 || !x || !y) return;
  const std::vector<int> xy = Screen_Points(n, x, y);
  pxFill(n, xy.data());
}

// Fills the polygon, then sets dots on a pixel grid over its bounding box wherever the point test
// answers 1. The test runs on the rounded screen points, so the dots match the filled shape.
void Ips_Draw_Dotted_Fill(int n, const double* x, const double* y, int spacing) {
  if (n < 3 || !x || !y) return;
  const std::vector<int> xy = Screen_Points(n, x, y);
  pxFill(n, xy.data());
  int xmin = xy[0], xmax = xy[0], ymin = xy[1], ymax = xy[1];
  for (int i = 0; i < n; ++i) {
    xmin = std::min(xmin, xy[2 * i]);
    xmax = std::max(xmax, xy[2 * i]);
    ymin = std::min(ymin, xy[2 * i + 1]);
    ymax = std::max(ymax, xy[2 * i + 1]);
  }
  std::vector<double> fx(xy.size() / 2), fy(xy.size() / 2);
  for (int i = 0; i < n; ++i) {
    fx[static_cast<std::size_t>(i)] = xy[2 * i];
    fy[static_cast<std::size_t>(i)] = xy[2 * i + 1];
  }
  // At least 2 px; a spacing of 0 would keep the loops below from advancing.
  const int step = std::max(spacing, 2);
  for (int py = ymin; py <= ymax; py += step)
    for (int px = xmin; px <= xmax; px += step)
      if (Geo2d_Point_In_Polygon(n, fx.data(), fy.data(), px, py) == 1) pxDot(px, py);
}

void Ips_Draw_Pattern_Fill(int n, const double* x, const double* y) {
  pxSFA(1);
  Ips_Draw_Polygon(n, x, y);
  pxSFA(0);
}

// The local points lx, ly are in pixels, starting at the first point with the direction of the
// line, so figures such as arrow heads keep their size at every scale. The caller's arrays are
// copied because the conversion works in place.
void Ips_Draw_Oriented_Figure(double x1, double y1, double x2, double y2, int n,
                              const double* lx, const double* ly) {
  if (n < 1 || !lx || !ly) return;
  int a = 0, b = 0, c = 0, d = 0;
  Screen(x1, y1, &a, &b);
  Screen(x2, y2, &c, &d);
  const double angle = Geo2d_Calc_Line_Angle(a, b, c, d);
  std::vector<double> gx(lx, lx + n), gy(ly, ly + n);
  Geo2d_To_Global_Coords(gx.data(), gy.data(), n, a, b, angle, 1.0);
  std::vector<int> xy;
  for (int i = 0; i < n; ++i) {
    xy.push_back(R(gx[static_cast<std::size_t>(i)]));
    xy.push_back(R(gy[static_cast<std::size_t>(i)]));
  }
  pxFill(n, xy.data());
}

void Ips_Draw_Labelled_Figure(double x1, double y1, double x2, double y2, int n,
                              const double* lx, const double* ly, double tx, double ty,
                              const char* text) {
  Ips_Draw_Oriented_Figure(x1, y1, x2, y2, n, lx, ly);
  int a = 0, b = 0, c = 0, d = 0;
  Screen(x1, y1, &a, &b);
  Screen(x2, y2, &c, &d);
  // The text position is given in the same local pixels as the figure and moves with it.
  double px = tx, py = ty;
  Geo2d_To_Global_Coords(&px, &py, 1, a, b, Geo2d_Calc_Line_Angle(a, b, c, d), 1.0);
  pxText(R(px), R(py), text ? text : "");
}

void Ips_Draw_Thick_Segments_1(int n, const double* x, const double* y, int thickness) {
  if (n < 2 || !x || !y) return;
  const std::vector<int> xy = Screen_Points(n, x, y);
  // An open chain: n points give n - 1 segments, and the last point is not joined to the first.
  for (int i = 0; i + 1 < n; ++i) pxTkLn(xy[2 * i], xy[2 * i + 1], xy[2 * i + 2], xy[2 * i + 3], thickness);
}

void Ips_Draw_Thick_Segments_2(int n, const double* x, const double* y, int thickness) {
  if (n < 2 || !x || !y) return;
  const std::vector<int> xy = Screen_Points(n, x, y);
  for (int i = 0; i + 1 < n; ++i) {
    pxTkLn(xy[2 * i], xy[2 * i + 1], xy[2 * i + 2], xy[2 * i + 3], thickness);
    pxLine(xy[2 * i], xy[2 * i + 1], xy[2 * i + 2], xy[2 * i + 3]);
  }
}

void Ips_Set_Fill_Pattern_1() {
  static const unsigned short rows[16] = {0x5555, 0, 0x5555, 0, 0x5555, 0, 0x5555, 0,
                                          0x5555, 0, 0x5555, 0, 0x5555, 0, 0x5555, 0};
  pxSUFA(rows);
}

void Ips_Set_Fill_Pattern_2() {
  static const unsigned short rows[16] = {0x8888, 0x4444, 0x2222, 0x1111, 0x8888, 0x4444,
                                          0x2222, 0x1111, 0x8888, 0x4444, 0x2222, 0x1111,
                                          0x8888, 0x4444, 0x2222, 0x1111};
  pxSUFA(rows);
}

void Ips_Set_Fill_Pattern_3() {
  static const unsigned short rows[16] = {0xFFFF, 0x8080, 0x8080, 0x8080, 0xFFFF, 0x0808,
                                          0x0808, 0x0808, 0xFFFF, 0x8080, 0x8080, 0x8080,
                                          0xFFFF, 0x0808, 0x0808, 0x0808};
  pxSUFA(rows);
}

void Ips_Set_Line_Style(int style) {
  line_style = style;
  pxSLn(style);
}

int Ips_Get_Line_Style() { return line_style; }
void Ips_Set_Flag(int value) { multi_line_flag = value; }

// Sets up room for n flags, one bit each, rounded up to whole bytes: 10 flags take 2. A negative n
// counts as 0 and still gets one byte. An array the set already holds is not released, so
// Ips_Free_Bit_Set has to come first on reuse.
void Ips_Init_Bit_Set(Ips_Bit_Set* set, int n, int value) {
  if (!set) return;
  set->count = std::max(n, 0);
  set->first = value;
  set->second = 0;
  const std::size_t bytes = static_cast<std::size_t>((set->count + 7) / 8);
  set->bits = static_cast<unsigned char*>(
      Utl_Check_Alloc(Mem_Calloc(__FILE__, __LINE__, "set->bits", std::max<std::size_t>(bytes, 1), 1)));
}

void Ips_Free_Bit_Set(Ips_Bit_Set* set) {
  if (!set || !set->bits) return;
  Mem_Free(__FILE__, __LINE__, "set->bits", set->bits);
  // With the pointer cleared, a second call returns at once.
  set->bits = nullptr;
  set->count = 0;
}

int Ips_Text_Width(const char* text, int font) {
  // The bits of 0x70000 are stripped before measuring, since they are not passed on as part of the
  // font. A text of 40 px counts as 43, or 45 with 0x10000 set.
  return Get_Text_Pixel_Width_Font(text, font & ~0x70000) + 3 + ((font & 0x10000) ? 2 : 0);
}

// width is in characters of 8 px. The frame goes from 14 px above y to 4 px below it, so a text
// drawn at the same x and y sits inside; 6 characters put the right edge at x + 52.
void Ips_Draw_Field_Frame(int x, int y, int width) {
  const int colour = pxQFgc();
  pxFgc(GetJOVColor(-1));
  const int x2 = x + 8 * width + 4;
  pxLine(x - 2, y - 14, x2, y - 14);
  pxLine(x2, y - 14, x2, y + 4);
  pxLine(x2, y + 4, x - 2, y + 4);
  pxLine(x - 2, y + 4, x - 2, y - 14);
  pxFgc(colour);
}

void Ips_Draw_Text_Coloured(int x, int y, const char* text, int font, int colour) {
  const int saved = pxQFgc();
  pxFgc(colour);
  Text_In_Font(x, y, text, font);
  pxFgc(saved);
}

void Ips_Draw_Text_By_State(int x, int y, const char* text, int font, int state) {
  // Three looks: -1 and 0 have symbolic colours of their own, and any other state gets the normal
  // -9.
  const int symbolic = state == -1 ? -6 : state == 0 ? -1 : -9;
  Ips_Draw_Text_Coloured(x, y, text, font, GetJOVColor(symbolic));
}

void Ips_Draw_Text_1(int x, int y, const char* text, int font) { Text_In_Font(x, y, text, font); }

// Takes world coordinates, as Ips_Draw_Text_4 does; the variants 1 and 3 take pixels.
void Ips_Draw_Text_2(double x, double y, const char* text, int font) {
  int px = 0, py = 0;
  Screen(x, y, &px, &py);
  Text_In_Font(px, py, text, font);
}

void Ips_Draw_Text_3(int x, int y, const char* text, int font, int align) {
  Pop_RFont(font);
  pxBTxt(x, y, align, text ? text : "");
  Push_RFont();
}

void Ips_Draw_Text_4(double x, double y, const char* text, int font, int align) {
  int px = 0, py = 0;
  Screen(x, y, &px, &py);
  Ips_Draw_Text_3(px, py, text, font, align);
}

void Ips_Draw_Text_On_Background(int x, int y, const char* text, int font, int align,
                                 int background) {
  const int colour = pxQFgc();
  // The font must be chosen before measuring, or the background would have the size of another
  // font. The box is painted before the text, with the caller's colour put back in between.
  Pop_RFont(font);
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  pxQTxX(text ? text : "", &x1, &y1, &x2, &y2);
  pxFgc(background);
  pxRect(x - 2, y - (y2 - y1), x + (x2 - x1) + 2, y + 2);
  pxFgc(colour);
  pxBTxt(x, y, align, text ? text : "");
  Push_RFont();
}

void Ips_Draw_Colour_Box(int x, int y, int colour) {
  const int saved = pxQFgc();
  pxFgc(colour);
  pxRect(x, y - 10, x + 10, y);
  pxFgc(BLACK_CI);
  pxLine(x, y - 10, x + 10, y - 10);
  pxLine(x + 10, y - 10, x + 10, y);
  pxLine(x + 10, y, x, y);
  pxLine(x, y, x, y - 10);
  pxFgc(saved);
}

// Draws the line as well as a text at its middle, turned to the nearest of four directions.
void Ips_Draw_Rotated_Text(double x1, double y1, double x2, double y2, const char* text,
                           int font) {
  int a = 0, b = 0, c = 0, d = 0;
  Screen(x1, y1, &a, &b);
  Screen(x2, y2, &c, &d);
  pxLine(a, b, c, d);
  // Screen y grows downwards, hence the minus sign: a line going up the screen from (0, 100) to
  // (0, 0) has 90 degrees and gets code 0x100.
  const double angle = std::atan2(-(d - b), c - a) * 180.0 / kPi;
  const int code = std::abs(angle - 90.0) < 45.0    ? 0x100
                   : std::abs(angle + 90.0) < 45.0  ? 0x400
                   : std::abs(angle) > 135.0        ? 0x200
                                                    : 0;
  Pop_RFont(font);
  pxBTxt((a + c) / 2, (b + d) / 2 - 3, code, text ? text : "");
  Push_RFont();
}

// Turns a length in metres into a label: whole centimetres below 1 m, metres with two decimals
// from there on. half tells the caller to add a raised 5 for a half centimetre. Returns false with
// an empty text for lengths under 0.01.
bool Ips_Dimension_Label(double length, char* text, int size, bool* half) {
  if (!text || size < 1) return false;
  text[0] = '\0';
  if (half) *half = false;
  const double l = Round_To_Decimals(length, 3);
  if (l < 0.01) return false;
  const double c = 100.0 * l;
  // Whole centimetres cut off (the small addition guards 12.99999...), so
  // that the fraction f in 0 .. 1 picks the half centimetre or the next one.
  int n = static_cast<int>(std::floor(c + 0.0001));
  const double f = c - n;
  const double f2 = Round_To_Decimals(f, 2);
  // The length was rounded to millimetres: 0.115 gives n = 11 and f = 0.5, so the label is "11"
  // with half set, while 0.118 has f = 0.8 and is rounded to "12" without it.
  const bool has_half = f2 >= 0.25 && f2 <= 0.74999;
  if (l < 1.0) {
    if (has_half)
      std::snprintf(text, static_cast<std::size_t>(size), "%d", n);
    else
      std::snprintf(text, static_cast<std::size_t>(size), "%.0f", c);
  } else {
    // From three quarters on the next centimetre is taken: 1.248 becomes "1.25", whereas 2.385
    // stays "2.38" with half set.
    if (Round_To_Decimals(f - 0.75, 2) >= 0.0) ++n;
    std::snprintf(text, static_cast<std::size_t>(size), "%.2f", n * 0.01);
  }
  if (half) *half = has_half;
  return true;
}

void Ips_Draw_Dimension(double x1, double y1, double x2, double y2, int font) {
  char label[40];
  bool half = false;
  // Measured in world units, so the label does not depend on the scale of the sketch. Too short a
  // length draws nothing, not even the line.
  if (!Ips_Dimension_Label(std::hypot(x2 - x1, y2 - y1), label, sizeof label, &half)) return;
  std::string text = label;
  Ips_Draw_Rotated_Text(x1, y1, x2, y2, text.c_str(), font);
  // The 5 is drawn by itself in another font, 8 px above the middle of the line and just behind
  // half the label's width.
  if (half) {
    int a = 0, b = 0, c = 0, d = 0;
    Screen(x1, y1, &a, &b);
    Screen(x2, y2, &c, &d);
    Pop_RFont(0x1002);
    pxText((a + c) / 2 + Get_Text_Pixel_Width_Font(label, font) / 2 + 1, (b + d) / 2 - 8, "5");
    Push_RFont();
  }
}

void Ips_Add_Control_Button(int x, int y, int event_code) {
  const int button = Add_Single_Button_to_PS(x, y, x + 36, y + 36, "", event_code);
  Set_Comment_to_Button_PS(button, "optische Kontrolle");
}

namespace {
// Runs a small sheet with one button per choice and returns the number of the choice from 1, 98
// for a click inside beside the buttons, or 99 for a click outside. 99 also comes back at once
// when there are no choices.
int Popup(int x, int y, const char* title, int count, const char* const* choices,
          const char* const* images, int current) {
  if (count < 1) return 99;
  const int width = 200, row = 24;
  // Title, rows and a border below: three choices give 30 + 72 + 6 = 108.
  const int height = 30 + count * row + 6;
  int x1 = x - width / 2, y1 = y - 15, x2 = x1 + width - 1, y2 = y1 + height - 1;
  Check_Prop_Sheet_Frames(&x1, &y1, &x2, &y2);
  const int start[4] = {x, y, x, y}, end[4] = {x1, y1, x2, y2};
  Ips_Draw_Grow_Box(start, end);
  Set_NoFrameFlag_to_Next_PropSheet();
  Define_Prop_Sheet(x1, y1, x2, y2, 0, 0, "", 0, 1);
  Draw_Funny_Text_to_PS(8, 20, title ? title : "", 0x1000, 2);
  for (int i = 0; i < count; ++i) {
    const int top = 30 + i * row;
    const int button = Add_Single_Button_to_PS(6, top, width - 7, top + row - 2,
                                               choices && choices[i] ? choices[i] : "", i + 1);
    if (images && images[i]) Set_Comment_to_Button_PS(button, images[i]);
  }
  Add_Escape_Area_to_PS(x1, y1, x2, y2, 98);
  Set_ClickOutsideEvent_to_PS(99);
  // The cursor is placed on the row of the current choice, counted from 0 and cut to the list.
  // Index 1 puts it at 30 + 24 + 12 = 66 px below the top.
  const int c = std::min(std::max(current, 0), count - 1);
  msStCu(x1 + width / 2, y1 + 30 + c * row + row / 2);
  Activate_Prop_Sheet();
  popup_event = Edit_Prop_Sheet();
  JOV_MESSAGE m;
  GetJOVMessage(1, &m);
  Get_Mouse_Event();
  Undefine_Prop_Sheet();
  return popup_event;
}
}  // namespace

// current counts from 0 but the result from 1, so a caller storing an index has to subtract 1 and
// treat 98 and 99 as no choice.
int Ips_Popup_Choice(int x, int y, const char* title, int count, const char* const* choices,
                     int current) {
  return Popup(x, y, title, count, choices, nullptr, current);
}

int Ips_Popup_Choice_2(int x, int y, const char* title, int count, const char* const* choices,
                       const char* const* images, int current) {
  return Popup(x, y, title, count, choices, images, current);
}

void Ips_Scale_RGB_Lightness(int* r, int* g, int* b, double percentage) {
  if (!r || !g || !b) return;
  double h = 0, s = 0, l = 0;
  To_Hsl(*r / 255.0, *g / 255.0, *b / 255.0, &h, &s, &l);
  // The percentage is relative to the present lightness: 20 turns (200, 100, 100) into (216, 144,
  // 144), and -100 gives black. Black itself stays black at any percentage. The limits keep the
  // channels within 0 to 255.
  l = std::min(1.0, std::max(0.0, l * (1.0 + percentage / 100.0)));
  double rr = 0, gg = 0, bb = 0;
  From_Hsl(h, s, l, &rr, &gg, &bb);
  *r = R(rr * 255.0);
  *g = R(gg * 255.0);
  *b = R(bb * 255.0);
}

int Ips_Scale_Colour_Lightness(int colour, double percentage) {
  int r = 0, g = 0, b = 0;
  pxQCR(colour, &r, &g, &b);
  Ips_Scale_RGB_Lightness(&r, &g, &b, percentage);
  // The result is the nearest available colour, so a small percentage may return the colour it
  // started from.
  return Nearest_RGB_Color(r, g, b);
}
