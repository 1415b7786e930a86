// Dimension lines and their labels.
//
// Texts that do not fit between the ends of a centred dimension go to one
// side of the line at 2.8 or 4.0 text heights, alternating through the text
// toggle of the drawing state, so that neighbouring labels do not overlap.
#include "oli/plot_dimensions.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "base/math_constants.h"
#include "base/rounding.h"
#include "base/utl.h"
#include "geometry/points.h"
#include "oli/plot_block.h"
#include "oli/plot_lines.h"
#include "oli/plot_view_file.h"
#include "platform/text_format.h"

namespace {

constexpr double kUnitTolerance = 1e-5;
// Width of a raised digit and reach of an end mark into the gap beside the
// label, in text heights h.
constexpr double kRaisedWidth = 1.1;
constexpr double kEndMarkReach = 0.6;

// The raised characters that show (the plain label's blank shows none).
std::size_t Raised_Count(const char* raised_text) {
  std::size_t n = 0;
  for (const char* p = raised_text; p && *p; ++p) n += *p != ' ';
  return n;
}

Oliplot_Drawing_State& S() { return Oliplot_State(); }

double Distance(double x1, double y1, double x2, double y2) {
  return std::hypot(x2 - x1, y2 - y1);
}

// Extension line and end mark at one end of the dimension line.
void Dimension_End(double x, double y, double c, double s, double h) {
  const Oliplot_Drawing_State& st = S();
  const double ex = h / st.x_scale, ey = h / st.y_scale;
  Oliplot_Line(x - 4.0 * s * ex, y + 4.0 * c * ey, x + 2.0 * s * ex, y - 2.0 * c * ey);
}

void End_Mark(double x, double y, double a, double h) {
  const Oliplot_Drawing_State& st = S();
  if (st.dimension_style & 8u) {
    Oliplot_Set_Fill(0);
    Oliplot_Fill_Circle(x, y, 0.075 / st.x_scale);
    Oliplot_Arc(x, y, 0.075 / st.x_scale, 0.0, 360.0);
    return;
  }
  const double k = 1.5 * 0.4 * std::sqrt(2.0) * h;
  const double hx = k * std::cos(a + kPi / 4.0) / st.x_scale;
  double hy = k * std::sin(a + kPi / 4.0) / st.y_scale;
  if (st.mirror) hy = -hy;
  Oliplot_Line(x - hx, y - hy, x + hx, y + hy);
}

// Room and side by the placement mode m; need is the text's length as the
// front end measures it, per unit of the labelled value.
void Place(int m, double need, double value, double unit, double* room, int* side) {
  const bool fits = need <= value;
  switch (m) {
    case -2:
      *room = 0.0;
      *side = fits ? 0 : -1;
      break;
    case 2:
      *room = 0.0;
      *side = fits ? 0 : 1;
      break;
    case -1:
    case 1:
      *room = need * unit;
      *side = m;
      break;
    default:
      *room = need * unit;
      *side = 0;
      break;
  }
}

// How far (in h) the middle of a text of len characters stands beyond the
// first end (side -1) or the second (1). Its near edge stands 0.3 h off the
// extension line: before the first end its raised text, set after the
// text, is the near edge; after the second end the text is, and the end
// mark leans out there towards it, so that it stays clear of the mark's
// reach too.
double Beyond_End(int side, double len, double raised_width) {
  const double half = 0.84 * len;  // half the text's 1.68 h a character
  return side < 0 ? half + raised_width + 0.3 : half + kEndMarkReach + 0.3;
}

// How far across the line the text goes (in 2h) and the core's result: on
// the line where it fits or has a side, else beside it, alternately nearer
// and farther through the toggle.
double Text_Across(bool placed, int* toggle, double* across) {
  if (placed) {
    *toggle = 0;
    *across = 0.8;
    return 0.0;
  }
  if (*toggle == 0) {
    *toggle = 1;
    *across = 2.8;
    return 2.0;
  }
  *toggle = 0;
  *across = 4.0;
  return 3.2;
}

// The metric label of a distance and the room it needs between the ends
// (drawing units); false where the distance has no label.
bool Label_And_Room(double distance, bool metres, double h, double scale, char* text,
                    char* raised, double* room) {
  if (!Oliplot_Dimension_Text_In(distance, metres, text, raised)) return false;
  // The label centred between the extension lines: its digits (1.68 h
  // each), the raised digit after them and, on each side, the end mark's
  // reach into the gap, which the label's lower corner passes.
  *room = h *
          (1.68 * static_cast<double>(std::strlen(text)) +
           kRaisedWidth * static_cast<double>(Raised_Count(raised)) + 2.0 * kEndMarkReach) /
          scale;
  return true;
}

// The gaps of a chain in order along its line, each handed to gap(x1, y1,
// x2, y2, metres, outside) with the chain's one unit and the side a text
// that does not fit takes (beyond the outer end for the first and the last
// gap, else 0).
template <typename Gap>
void Walk_Chain(int n, const double* x, const double* y, double lx1, double ly1, double lx2,
                double ly2, Gap gap) {
  if (n < 2 || !x || !y) return;
  // The chains of a sketch have a few points: those in local storage.
  constexpr int kLocal = 32;
  double local_x[kLocal], local_y[kLocal];
  int local_order[kLocal];
  double* px = local_x;
  double* py = local_y;
  int* order = local_order;
  const bool local = n <= kLocal;
  if (local) {
    std::copy(x, x + n, px);
    std::copy(y, y + n, py);
  } else {
    px = py = nullptr;
    Utl_Copy_Doubles(n, &px, x);
    Utl_Copy_Doubles(n, &py, y);
    order = static_cast<int*>(
        Utl_Check_Alloc(Mem_Calloc(__FILE__, __LINE__, "dimension chain order", n, sizeof(int))));
  }
  Geo2d_Project_Points_On_Line(n, px, py, lx1, ly1, lx2, ly2);
  if (Round_To_Decimals(lx2 - lx1, 5) == 0.0)
    Isort_Index_Sort_Dir(n, py, order, ly2 > ly1);
  else
    Isort_Index_Sort_Dir(n, px, order, lx2 > lx1);
  // One unit for the whole chain: metres where one of its gaps is labelled
  // in metres. A text that does not fit its gap goes beyond the chain's
  // outer end where the gap is the first or the last, clear of the
  // neighbouring chains.
  bool metres = false;
  for (int k = 1; k < n; ++k) {
    const int a = order[k - 1], b = order[k];
    metres = metres || Oliplot_Label_In_Metres(Distance(px[a], py[a], px[b], py[b]));
  }
  for (int k = 1; k < n; ++k) {
    const int a = order[k - 1], b = order[k];
    gap(px[a], py[a], px[b], py[b], metres, k == 1 ? -1 : (k == n - 1 ? 1 : 0));
  }
  if (!local) {
    Utl_Free(&px);
    Utl_Free(&py);
    Mem_Free(__FILE__, __LINE__, "dimension chain order", order);
  }
}

}  // namespace

void Oliplot_Set_Dimension_Style(unsigned bits) { S().dimension_style = bits; }

double Oliplot_Dimension_Line(double x1, double y1, double x2, double y2, double h,
                              const char* text, const char* raised_text, double room, int side) {
  Oliplot_Drawing_State& st = S();
  const double length = Round_To_Decimals(Distance(x1, y1, x2, y2), 2);
  if (length < 0.01) return 0.0;
  if (!text) text = "";

  Oliplot_Save_State();
  Oliplot_Turn_Point(x1, y1, &x1, &y1);
  Oliplot_Turn_Point(x2, y2, &x2, &y2);
  st.view_angle = 0.0;

  Oliplot_Put_Pen(1);
  Oliplot_Set_Dash(0);
  if (Duvirudo_Is_Open()) {
    Duvirudo_Set_Pen(1);
    Duvirudo_Set_Linetype(0);
  }

  const double a = Geo2d_Calc_Line_Angle(x1, y1, x2, y2);
  const double c = std::cos(a), s = std::sin(a);
  const double ex = h / st.x_scale, ey = h / st.y_scale;
  Oliplot_Line(x1 - c * ex, y1 - s * ey, x2 + c * ex, y2 + s * ey);
  const bool first_end = !(st.dimension_style & 1u), second_end = !(st.dimension_style & 2u);
  if (first_end) Dimension_End(x1, y1, c, s, h);
  if (second_end) Dimension_End(x2, y2, c, s, h);
  if (first_end) End_Mark(x1, y1, a, h);
  if (second_end) End_Mark(x2, y2, a, h);

  Oliplot_Set_Rotation(st.mirror ? a + kPi : a);
  if (Duvirudo_Is_Open()) Duvirudo_Set_Font(2);
  Oliplot_Set_Text_Size(2.1 * h);
  Oliplot_Put_Text_Style(6);

  const double len = static_cast<double>(std::strlen(text));
  double across;
  const double result = Text_Across(room <= length || side != 0, &st.text_toggle, &across);
  const double d = 2.0 * h * across / st.y_scale;
  const double raised_width = kRaisedWidth * static_cast<double>(Raised_Count(raised_text));
  double tx, ty;
  if (side == -1) {
    const double beyond = Beyond_End(-1, len, raised_width);
    tx = x1 - s * d - c * beyond * h / st.x_scale;
    ty = y1 + c * d - s * beyond * h / st.y_scale;
  } else if (side == 1) {
    const double beyond = Beyond_End(1, len, raised_width);
    tx = x2 - s * d + c * beyond * h / st.x_scale;
    ty = y2 + c * d + s * beyond * h / st.y_scale;
  } else {
    // The label centred as a whole: the text back by half the raised
    // text's width (about 0.75 * 2.1 h * 0.7 = 1.1 h a digit).
    const double back = 0.5 * raised_width * h;
    tx = (x1 + x2) / 2.0 - s * d - c * back / st.x_scale;
    ty = (y1 + y2) / 2.0 + c * d - s * back / st.y_scale;
  }
  Oliplot_Text(tx, ty, text);

  if (raised_text && raised_text[0]) {
    const double size = 2.1 * h;
    Oliplot_Set_Text_Size(0.75 * size);
    const double along = 0.4 * size * len * st.orientation / st.x_scale;
    const double across = (size - 0.75 * size) / st.y_scale;
    Oliplot_Rotated_Label(tx + c * along - s * across, ty + s * along + c * across, raised_text);
  }
  Oliplot_Restore_State();
  return result;
}

bool Oliplot_Dimension_Text(double distance, char* text, char* raised) {
  return Oliplot_Dimension_Text_In(distance, Oliplot_Label_In_Metres(distance), text, raised);
}

bool Oliplot_Label_In_Metres(double distance) {
  return Round_To_Decimals(distance, 3) >= 1.0;
}

bool Oliplot_Dimension_Text_In(double distance, bool metres, char* text, char* raised) {
  text[0] = raised[0] = '\0';
  const double length = Round_To_Decimals(distance, 3);
  if (length < 0.01) return false;
  const double cm = 100.0 * length;
  int whole = static_cast<int>(cm + 0.0001);
  const double fraction = cm - whole;
  const double f2 = Round_To_Decimals(fraction, 2);
  const bool half = f2 >= 0.25 && f2 < 0.74999;
  if (!metres) {
    if (half) {
      Plat_Snprintf(text, 32, "%d", whole);
      Plat_Snprintf(raised, 32, "5");
    } else {
      Plat_Snprintf(text, 32, "%.0f", cm);
    }
  } else {
    if (Round_To_Decimals(fraction - 0.75, 2) >= 0.0) ++whole;
    Plat_Snprintf(text, 32, "%.2f", whole * 0.01);
    if (half) Plat_Snprintf(raised, 32, "5");
  }
  return true;
}

double Oliplot_Dimension(double x1, double y1, double x2, double y2, double h) {
  const double distance = Distance(x1, y1, x2, y2);
  return Oliplot_Dimension_In(x1, y1, x2, y2, h, Oliplot_Label_In_Metres(distance), 0);
}

double Oliplot_Dimension_In(double x1, double y1, double x2, double y2, double h, bool metres,
                            int outside) {
  char text[32], raised[32];
  const double distance = Distance(x1, y1, x2, y2);
  double room;
  if (!Label_And_Room(distance, metres, h, S().x_scale, text, raised, &room)) return 0.0;
  const int side = room > Round_To_Decimals(distance, 2) ? outside : 0;
  return Oliplot_Dimension_Line(x1, y1, x2, y2, h, text, raised, room, side);
}

double Oliplot_Dimension_Units(int m, double x1, double y1, double x2, double y2, double h,
                               double unit) {
  // A unit of (nearly) 0 has no label; a negative unit measures in its size.
  if (std::fabs(unit) < kUnitTolerance) return 0.0;
  const bool tenths = unit <= 0.0;
  unit = std::fabs(unit);
  double value = Round_To_Decimals(Distance(x1, y1, x2, y2) / unit, 1);
  const int whole = static_cast<int>(value + 0.0001);
  double fraction = value - whole;
  char text[64], raised[64] = "";
  if (!tenths) {
    if (fraction >= 0.74999) {
      value = Round_To_Decimals(value, 0);
      fraction = 0.0;
    } else if (fraction >= 0.25) {
      Plat_Snprintf(raised, sizeof raised, "5");
    }
  } else {
    Plat_Snprintf(raised, sizeof raised, "%.0lf", 10.0 * fraction);
  }
  const double v = value - fraction;
  if (v < 100.0)
    Plat_Snprintf(text, sizeof text, "%.0f", v);
  else
    Plat_Snprintf(text, sizeof text, "%.2f", v * 0.01);
  const double need =
      static_cast<double>(std::strlen(text)) * 2.0 * h / (unit * S().larger_scale);
  double room;
  int side;
  Place(m, need, v, unit, &room, &side);
  return Oliplot_Dimension_Line(x1, y1, x2, y2, h, text, raised, room, side);
}

double Oliplot_Dimension_Units_Checked(double x1, double y1, double x2, double y2, double h,
                                       double unit, int m) {
  if (std::fabs(unit) < kUnitTolerance) return 0.0;
  return Oliplot_Dimension_Units(m, x1, y1, x2, y2, h, unit);
}

double Oliplot_Dimension_Plain(double x1, double y1, double x2, double y2, double h, int m) {
  const double value = Round_To_Decimals(Distance(x1, y1, x2, y2), 1);
  const int whole = static_cast<int>(value + 0.0001);
  char text[64], raised[64];
  Plat_Snprintf(text, sizeof text, "%.0f", static_cast<double>(whole));
  const double tenth = value - whole;
  if (tenth >= 0.05)
    Plat_Snprintf(raised, sizeof raised, "%.0lf", 10.0 * tenth);
  else
    Plat_Snprintf(raised, sizeof raised, " ");
  const double need = static_cast<double>(std::strlen(text)) * 2.0 * h / S().larger_scale;
  double room;
  int side;
  Place(m, need, value, 1.0, &room, &side);
  return Oliplot_Dimension_Line(x1, y1, x2, y2, h, text, raised, room, side);
}

double Oliplot_Dimension_Offset(double x1, double y1, double x2, double y2, double offset,
                                double h, int m) {
  const double a = std::atan2(y2 - y1, x2 - x1);
  const double dx = -std::sin(a) * offset, dy = std::cos(a) * offset;
  return Oliplot_Dimension_Plain(x1 + dx, y1 + dy, x2 + dx, y2 + dy, h, m);
}

double Oliplot_Dimension_Chain(int n, const double* x, const double* y, double lx1, double ly1,
                               double lx2, double ly2, double h) {
  double result = 0.0;
  Walk_Chain(n, x, y, lx1, ly1, lx2, ly2,
             [&](double x1, double y1, double x2, double y2, bool metres, int outside) {
               result = std::max(result, Oliplot_Dimension_In(x1, y1, x2, y2, h, metres, outside));
             });
  return result;
}

Oliplot_Chain_Reach Oliplot_Dimension_Chain_Reach(int n, const double* x, const double* y,
                                                  double lx1, double ly1, double lx2, double ly2,
                                                  double h, double scale) {
  Oliplot_Chain_Reach reach;
  int toggle = 0;
  Walk_Chain(n, x, y, lx1, ly1, lx2, ly2,
             [&](double x1, double y1, double x2, double y2, bool metres, int outside) {
               char text[32], raised[32];
               const double distance = Distance(x1, y1, x2, y2);
               double room;
               if (!Label_And_Room(distance, metres, h, scale, text, raised, &room) ||
                   Round_To_Decimals(distance, 2) < 0.01)
                 return;
               const bool fits = room <= Round_To_Decimals(distance, 2);
               double across;
               Text_Across(fits || outside != 0, &toggle, &across);
               // The label's far edge: its centre and half of 2.1 h.
               reach.across = std::max(reach.across, (2.0 * across + 1.05) * h);
               if (fits || outside == 0) return;
               // Beyond an end: the middle and the far half, the raised
               // text with it after the second end.
               const double len = static_cast<double>(std::strlen(text));
               const double raised_width = kRaisedWidth * static_cast<double>(Raised_Count(raised));
               const double far =
                   (Beyond_End(outside, len, raised_width) + 0.84 * len +
                    (outside > 0 ? raised_width : 0.0)) * h;
               (outside < 0 ? reach.before : reach.after) = far;
             });
  return reach;
}
