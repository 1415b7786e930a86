// Diagram frames, quick curve plots and value profiles.
//
// Guards, each for a sound drawing:
// the value profiles work on a copy of the caller's values (an equal-valued
// profile sets its first and last values to 0 in the copy only); a profile
// whose value step comes out as 0 draws no ticks; a quick curve over a range
// of zero width writes nothing (its scale would be infinite); a frame draws at
// most 10000 ticks on each side of 0 (a step far too small must not hang).
#include "oli/plot_diagrams.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string>

#include "base/math_constants.h"
#include "base/rounding.h"
#include "base/utl.h"
#include "oli/oli_format.h"
#include "oli/plot_block.h"
#include "oli/plot_lines.h"
#include "oli/plot_view_file.h"
#include "platform/text_format.h"

namespace {

// Sizes the fixed local arrays of the profiles. Profile_Box_Ok refuses more stations before any of
// them is filled, and Profile adds two outline points of its own on top.
constexpr int kMaxStations = 100;
constexpr double kValueTolerance = 1e-5;
constexpr int kMaxTicks = 10000;

Oliplot_Drawing_State& S() { return Oliplot_State(); }

// Decimals for the tick values, by the size of the step: 0.1 gives 2, 0.5 gives 1, and 1 or more
// gives 0. The differences are rounded first, so a step of 0.1 or 1.0 carrying a tiny binary error
// still falls on the intended side.
int Tick_Decimals(double step) {
  if (Round_To_Decimals(step - 0.1, 2) <= 0.0) return 2;
  if (Round_To_Decimals(step - 1.0, 1) < 0.0) return 1;
  return 0;
}

// The multiples of step inside (lo, hi), none at 0: negative ones first; at
// most kMaxTicks on each side, so that a step far too small for the range
// still ends.
template <typename Visit>
void For_Ticks(double lo, double hi, double step, Visit visit) {
  // Each position is k * step instead of a running sum, so rounding errors do not add up. The
  // strict comparisons leave out a tick at the range end itself, where the arrowhead sits: -10 to
  // 10 by 5 visits -5, then 5.
  for (int k = 1; -k * step > lo && k <= kMaxTicks; ++k) visit(-k * step, true);
  for (int k = 1; k * step < hi && k <= kMaxTicks; ++k) visit(k * step, false);
}

// Leaves the pen and dash changed, so whoever draws the next solid line has to set both again.
void Grid_Records() {
  Oliplot_Put_Pen(1);
  Oliplot_Set_Dash(2);
}

// The common part of the two profiles; height[i] is the drawing height of
// station i.
int Profile(double left, double bottom, double right, const double* height,
            const double* caller_values, int n, const char* unit_text, const char* title,
            double text_height) {
  // Profile_Box_Ok tests the width with this same expression; the two must change together, or kx
  // could be computed from a width that was never checked.
  const double x0 = left + text_height - 0.04;
  std::array<double, kMaxStations> value{};
  // Relies on n being at most kMaxStations, which both callers establish through Profile_Box_Ok.
  std::copy(caller_values, caller_values + n, value.begin());

  // Paired with the restore at the end. There is no return in between, and one added there would
  // leave pen, text and rotation settings changed for the caller.
  Oliplot_Save_State();
  double v_min = *std::min_element(value.begin(), value.begin() + n);
  double v_max = *std::max_element(value.begin(), value.begin() + n);
  double range = v_max - v_min;
  // Equal values have no range to scale by, so the range is taken from 0 instead and the ends are
  // pulled to 0 to give the area a shape. Four values of 5 become 0, 5, 5, 0 with range 5. If all
  // are 0 the range stays 0.
  if (std::fabs(range) < kValueTolerance) {
    value[0] = 0.0;
    value[n - 1] = 0.0;
    if (v_max > 0.0) {
      range = v_max;
      v_min = 0.0;
    } else if (v_min < 0.0) {
      range = -v_min;
      v_max = 0.0;
    } else {
      range = 0.0;
    }
  }
  // Tested again because the range may have been replaced above. When it is still too small, kx =
  // 1.0 avoids the division and the area is left out, while the zero line and texts are still
  // drawn.
  const bool drawn = range > kValueTolerance;
  const double kx = drawn ? (right - x0) / range : 1.0;
  const bool all_positive = v_min >= 0.0, all_negative = v_max <= 0.0;
  // The line the area is closed against. With x0 = 1, right = 6 and values from -2 to 3, kx is 1
  // and the line stands at x = 3. For values of one sign it is the box edge, which then stands for
  // the value nearest 0, not necessarily for 0 itself.
  const double x_zero = all_positive ? x0 : (all_negative ? right : x0 - kx * v_min);

  std::array<double, kMaxStations + 2> px, py;
  // The outline starts and ends on the zero line, at the heights of the first and last station,
  // hence n + 2 points.
  px[0] = x_zero;
  py[0] = height[0];
  for (int i = 0; i < n; ++i) {
    px[i + 1] = (value[i] - v_min) * kx + x0;
    py[i + 1] = height[i];
  }
  px[n + 1] = x_zero;
  py[n + 1] = height[n - 1];
  Oliplot_Set_Fill(11);
  Oliplot_Put_Value(0.015);
  if (drawn) {
    Oliplot_Fill_Polygon(n + 2, px.data(), py.data());
    Oliplot_Polyline(n + 2, px.data(), py.data());
  }

  // Taken over all stations, since the caller's positions need not be sorted.
  const double y_low = *std::min_element(height, height + n);
  const double y_high = *std::max_element(height, height + n);
  Oliplot_Put_Value(0.04);
  Oliplot_Line(x_zero, y_low, x_zero, y_high);
  Oliplot_Line(x0, y_high, x0 + range * kx, y_high);
  Oliplot_Put_Value(0.01);

  // Value scale: a step of one or a few units of the right power of ten.
  double h = range / 2.0, factor = 1.0;
  char format[16] = "%.0lf";
  // Brings half the range to between 1 and 10 and keeps the power of ten in factor. A range of 50
  // gives 25, then 2.5 with factor 10, so step 20. A range of 0.3 gives 0.15, then 1.5 with factor
  // 0.1, so step 0.1 and a format with one decimal.
  if (h > 10.0) {
    for (int k = 0; h > 10.0 && k < 9999; ++k) {
      h /= 10.0;
      factor *= 10.0;
    }
  } else if (h > 1e-7 && h < 1.0) {
    int count = 0;
    for (; h < 1.0 && count < 999; ++count) h *= 10.0;
    factor = std::pow(10.0, -count);
    Plat_Snprintf(format, sizeof format, "%%.%dlf", count);
  }
  // The small addition keeps a quotient such as 2.9999999 from being cut to 2. A half range of
  // 1e-7 or less was not scaled up, so it truncates to 0 and draws no ticks.
  const double step = std::trunc(h + 0.0001) * factor;
  Oliplot_Put_Text_Style(6);
  Oliplot_Set_Rotation(0.0);
  Oliplot_Set_Text_Size(0.8 * text_height);
  if (step > 0.0) {
    auto tick = [&](double v) {
      const double x = (v - v_min) * kx + x0;
      Oliplot_Line(x, y_high, x, y_high + 0.06);
      char text[64];
      Plat_Snprintf(text, sizeof text, format, v);
      Oliplot_Text(x, y_high + 0.06 + 0.4 * text_height + 0.02, text);
    };
    // Ticks are multiples of step counted from 0, so they carry round values even when the scale
    // starts elsewhere: 100 to 130 gives step 10 and ticks at 100, 110, 120 and 130. The
    // tolerance, a fraction of the step, keeps a tick that rounding moves just past an end.
    for (int k = 1; k * step <= v_max + kValueTolerance * step && k < kMaxTicks; ++k) {
      if (k * step >= v_min - kValueTolerance * step) tick(k * step);
    }
    for (int k = 1; -k * step >= v_min - kValueTolerance * step && k < kMaxTicks; ++k) {
      if (-k * step <= v_max + kValueTolerance * step) tick(-k * step);
    }
  }
  // Both loops start at k = 1, so 0 is labelled here, and only when it lies strictly inside the
  // scale.
  if (!all_positive && !all_negative) {
    Oliplot_Text(x_zero, y_high + 0.06 + 0.4 * text_height + 0.02, "0");
  }

  Oliplot_Put_Style(7);
  Oliplot_Set_Fill(0);
  Oliplot_Put_Pair(1, 0);
  Oliplot_Set_Text_Size(text_height);
  Oliplot_Set_Rotation(kPi / 2.0);
  const double y_mid = (y_low + y_high) / 2.0;
  const double beside = 0.8 * text_height + 0.04;
  // The unit stands left of the zero line, but right of it for an all-negative profile, whose area
  // lies to the left.
  Oliplot_Text(all_negative ? right + beside : x_zero - beside, y_mid, unit_text ? unit_text : "");
  Oliplot_Set_Rotation(0.0);
  if (title && title[0]) Oliplot_Text((x0 + right) / 2.0, bottom - 0.95 * text_height, title);
  Oliplot_Restore_State();
  return 1;
}

// Refusals shared by both profiles; bottom is raised for a title first.
bool Profile_Box_Ok(double left, double* bottom, double right, double top, double span, int n,
                    const char* title, double text_height) {
  // Raised through the pointer before the height test, so the test and the caller's station
  // heights both use the box without the title strip.
  if (title && title[0]) *bottom += 1.3 * text_height;
  const double x0 = left + text_height - 0.04;
  // The span and n >= 2 tests also protect the callers, which divide by span and by n - 1.
  if (n < 1 || span < 0.1 || right - x0 < 0.1 || top - *bottom < 0.1) return false;
  return n >= 2 && n <= kMaxStations;
}

}  // namespace

void Oliplot_Label_Bold(double x, double y, const char* text) {
  const Oliplot_Drawing_State& s = S();
  // Dividing by the scales turns 0.01 output units into drawing coordinates, so the offset looks
  // the same at any scale.
  const double dx = 0.01 / s.x_scale, dy = 0.01 / s.y_scale;
  Duvirudo_Open_Group();
  Oliplot_Label(x, y, text);
  Oliplot_Label(x + dx, y, text);
  Oliplot_Label(x, y + dy, text);
  Oliplot_Label(x + dx, y + dy, text);
  Duvirudo_Close_Group();
}

// Null is passed back unchanged. The negative steps mean no ticks until the caller sets them.
Oliplot_Diagram_Frame* Oliplot_Init_Diagram_Frame(Oliplot_Diagram_Frame* f) {
  if (!f) return f;
  f->width = f->height = 5.0;
  f->margin_top = f->margin_right = f->margin_bottom = f->margin_left = 0.5;
  f->x_min = 0.0;
  f->x_max = 100.0;
  f->y_min = 0.0;
  f->y_max = 100.0;
  f->x_direction = 1;
  f->y_direction = 0;
  f->x_step = f->y_step = -1.0;
  f->grid = 0;
  f->x_label[0] = '\0';
  f->y_label[0] = '\0';
  return f;
}

// The flag lives in the shared drawing state. A refused frame clears it, which also silences
// Oliplot_End_Diagram and Oliplot_Quick_Curve until a later frame is accepted.
int Oliplot_Diagram_Valid() { return S().diagram_valid; }

int Oliplot_Draw_Diagram_Frame(FILE* stream, const Oliplot_Diagram_Frame* f) {
  S().diagram_valid = 1;
  // Ranges are rounded to 3 decimals, so one of 0.0004 counts as empty; a reversed range is
  // refused too. This comes before the divisions and before any output.
  if (!f || Round_To_Decimals(f->x_max - f->x_min, 3) <= 0.0 ||
      Round_To_Decimals(f->y_max - f->y_min, 3) <= 0.0) {
    S().diagram_valid = 0;
    return 1;
  }
  // Output units per value unit; dividing a margin by it gives the margin in value units. The
  // default frame has 4 units for 100 values, so sx = 0.04 and the window runs from -12.5 to
  // 112.5.
  const double sx = (f->width - f->margin_left - f->margin_right) / (f->x_max - f->x_min);
  const double sy = (f->height - f->margin_top - f->margin_bottom) / (f->y_max - f->y_min);
  double left, right, bottom, top;
  // Mirroring is done by the window alone: left becomes the larger limit, and everything below
  // keeps using plain value coordinates.
  if (f->x_direction == 1) {
    left = f->x_min - f->margin_left / sx;
    right = f->x_max + f->margin_right / sx;
  } else {
    left = f->x_max + f->margin_left / sx;
    right = f->x_min - f->margin_right / sx;
  }
  if (f->y_direction == 0) {
    bottom = f->y_min - f->margin_bottom / sy;
    top = f->y_max + f->margin_top / sy;
  } else {
    bottom = f->y_max + f->margin_bottom / sy;
    top = f->y_min - f->margin_top / sy;
  }
  Oliplot_Begin_Plain_Drawing(stream, left, bottom, right, top, sx, sy);

  // 0.1 output units in the value units of each axis, so that arrowheads and tick marks keep their
  // size whatever the ranges.
  const double a = 0.1 / sx, b = 0.1 / sy;
  Oliplot_Set_Text_Size(0.25);
  Oliplot_Put_Value16(2.0);
  Oliplot_Set_Dash(0);
  Oliplot_Line(f->x_min, 0.0, f->x_max, 0.0);
  {
    double tx[3] = {f->x_max + 2 * a, f->x_max, f->x_max};
    double ty[3] = {0.0, -b, b};
    Oliplot_Fill_Triangle(tx, ty);
  }
  if (f->x_direction == 3)
    Oliplot_Text_Aligned(f->x_max + 3 * a, 0.0, 4, 1, "%s", f->x_label);
  else
    Oliplot_Text_Aligned(f->x_max + 3 * a, 0.0, 4, 3, "%s", f->x_label);

  if (f->x_step > 0.0) {
    char format[16];
    Plat_Snprintf(format, sizeof format, "%%.%df", Tick_Decimals(f->x_step));
    Oliplot_Set_Text_Size(0.2);
    For_Ticks(f->x_min, f->x_max, f->x_step, [&](double t, bool negative) {
      char text[64];
      Plat_Snprintf(text, sizeof text, format, t);
      // With y mirrored, positive offsets lie below the axis on paper, so the signs here decide
      // which side of the axis a value stands on.
      const bool mirrored = f->y_direction != 0;
      if (negative) {
        if (mirrored)
          Oliplot_Text_Aligned(t, 1.5 * b, 0, 4, "%s", text);
        else
          Oliplot_Text_Aligned(t, -2 * b, 2, 4, "%s", text);
      } else {
        if (mirrored)
          Oliplot_Text_Aligned(t, -1.5 * b, 2, 4, "%s", text);
        else
          Oliplot_Text_Aligned(t, -2 * b, 0, 4, "%s", text);
      }
      // Set for every tick because the grid line of the tick before leaves its own pen and dash
      // behind.
      Oliplot_Put_Pen(2);
      Oliplot_Set_Dash(0);
      Oliplot_Line(t, -b, t, b);
      if (f->grid) {
        Grid_Records();
        Oliplot_Line(t, f->y_min, t, f->y_max);
      }
    });
  }

  Oliplot_Put_Pen(2);
  Oliplot_Set_Text_Size(0.25);
  Oliplot_Set_Dash(0);
  Oliplot_Line(0.0, f->y_min, 0.0, f->y_max);
  {
    double tx[3] = {0.0, -a, a};
    double ty[3] = {f->y_max + 2 * b, f->y_max, f->y_max};
    Oliplot_Fill_Triangle(tx, ty);
  }
  if (f->y_direction == 2)
    Oliplot_Text_Aligned(0.0, f->y_max + 2.5 * b, 0, 4, "%s", f->y_label);
  else
    Oliplot_Text_Aligned(0.0, f->y_max + 2.5 * b, 2, 4, "%s", f->y_label);

  if (f->y_step > 0.0) {
    char format[16];
    Plat_Snprintf(format, sizeof format, "%%.%df", Tick_Decimals(f->y_step));
    Oliplot_Set_Text_Size(0.2);
    For_Ticks(f->y_min, f->y_max, f->y_step, [&](double t, bool) {
      char text[64];
      Plat_Snprintf(text, sizeof text, format, t);
      // The sign follows the direction of x, so the values stand to the left of the y axis on
      // paper either way.
      if (f->x_direction != 1)
        Oliplot_Text_Aligned(1.5 * a, t, 4, 3, "%s", text);
      else
        Oliplot_Text_Aligned(-1.5 * a, t, 4, 1, "%s", text);
      Oliplot_Put_Pen(2);
      Oliplot_Set_Dash(0);
      Oliplot_Line(-a, t, a, t);
      if (f->grid) {
        Grid_Records();
        Oliplot_Line(f->x_min, t, f->x_max, t);
      }
    });
  }
  return 0;
}

void Oliplot_End_Diagram() {
  // A refused frame opened no block, so there is none to close.
  if (S().diagram_valid) Oliplot_Printf(S().stream, " -1\n");
}

void Oliplot_Quick_Curve(FILE* stream, int n, const double* x, const double* y, int x_direction,
                         int y_direction, double width, double height) {
  if (!S().diagram_valid || n < 1 || !x || !y) return;
  // The ranges are widened to take in 0, so both axes lie inside the plot: y values from 3 to 8
  // are scaled over 0 to 8.
  const double x_lo = std::min(*std::min_element(x, x + n), 0.0);
  const double x_hi = std::max(*std::max_element(x, x + n), 0.0);
  const double y_lo = std::min(*std::min_element(y, y + n), 0.0);
  const double y_hi = std::max(*std::max_element(y, y + n), 0.0);
  if (x_hi - x_lo <= 0.0 || y_hi - y_lo <= 0.0) return;

  // These fields are set directly, with no save and restore around them, so the scales and angles
  // of this curve remain in the shared state after the call.
  Oliplot_Drawing_State& s = S();
  s.stream = stream;
  s.x_scale = width / (x_hi - x_lo);
  s.y_scale = height / (y_hi - y_lo);
  s.smaller_scale = std::min(s.x_scale, s.y_scale);
  s.larger_scale = std::max(s.x_scale, s.y_scale);
  s.text_factor = 0.3 / s.larger_scale;
  s.view_angle = 0.0;
  s.rotation = 0.0;
  s.orientation = 1.0;

  const double xs = s.x_scale, ys = s.y_scale;
  Oli_Put_Untitled_Grafic_Head(stream);
  Oliplot_Printf(stream, "%d\n", -1);
  // Window limits are in output units with a border of 1 on each side: x from 0 to 10 at width 5
  // gives -1 to 6. Mirroring swaps the limits.
  const double fx1 = x_direction == 1 ? x_lo * xs - 1.0 : x_hi * xs + 1.0;
  const double fx2 = x_direction == 1 ? x_hi * xs + 1.0 : x_lo * xs - 1.0;
  const double fy1 = y_direction == 0 ? y_lo * ys - 1.0 : y_hi * ys + 1.0;
  const double fy2 = y_direction == 0 ? y_hi * ys + 1.0 : y_lo * ys - 1.0;
  Oliplot_Printf(stream, "%lf %lf %lf %lf\n", fx1, fx2, fy1, fy2);
  Oliplot_Line(x_lo, 0.0, x_hi, 0.0);
  Oliplot_Line(0.0, y_lo, 0.0, y_hi);
  for (int i = 1; i < n; ++i) Oliplot_Line(x[i - 1], y[i - 1], x[i], y[i]);
  Oliplot_Printf(stream, " -1\n");
}

int Oliplot_Value_Profile(double left, double bottom, double right, double top,
                          const double* position, const double* value, int n,
                          const char* unit_text, const char* title, double text_height) {
  // Checked first because the minimum and maximum below are dereferenced, which an empty list
  // would not allow.
  if (!position || !value || n < 1) return 0;
  const double span =
      *std::max_element(position, position + n) - *std::min_element(position, position + n);
  if (!Profile_Box_Ok(left, &bottom, right, top, span, n, title, text_height)) return 0;
  const double ky = (top - bottom) / span;
  std::array<double, kMaxStations> height;
  for (int i = 0; i < n; ++i) height[i] = position[i] * ky + bottom;
  return Profile(left, bottom, right, height.data(), value, n, unit_text, title,
                 text_height);
}

int Oliplot_Value_Profile_Even(double left, double bottom, double right, double top,
                               double first_position, double last_position, const double* value,
                               int n, const char* unit_text, const char* title,
                               double text_height) {
  // The two positions serve only for the span check; the stations are spread evenly over the box
  // whatever their values.
  if (!value || n < 1) return 0;
  if (!Profile_Box_Ok(left, &bottom, right, top, last_position - first_position, n, title,
                      text_height))
    return 0;
  std::array<double, kMaxStations> height;
  // First station at bottom, last at top: five stations between 1 and 3 stand at 1, 1.5, 2, 2.5
  // and 3.
  for (int i = 0; i < n; ++i) height[i] = bottom + i * (top - bottom) / (n - 1);
  return Profile(left, bottom, right, height.data(), value, n, unit_text, title,
                 text_height);
}
