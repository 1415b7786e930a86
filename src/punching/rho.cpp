// Tension reinforcement ratio near the support, and the bars that raise it.
#include "punching/rho.h"

#include <algorithm>

#include "base/rounding.h"
#include "frame/loaded_area.h"
#include "material/bars.h"
#include "oli/text_writer.h"
#include "platform/cp850.h"
#include "platform/oli_words.h"

namespace {

// One direction: its strip width, strip and basic reinforcement, the column
// size across the bars and the depth of the bars.
double Rho(FILE* out, char axis, double strip_width, double as_strip, double as_basic,
           double column_size, double bar_depth, double w) {
  const double band = column_size + 2.0 * w;
  const double overhang = (strip_width - column_size) / 2.0;
  if (overhang > 0 && overhang > w) return as_strip / bar_depth;
  if (Round_To_Decimals(strip_width, 3) > 0) {
    const double rho = (as_basic * (band - strip_width) + strip_width * as_strip) /
                       (bar_depth * band);
    if (out)  // the silent checks format nothing
      Oli_Write_Line(
          out, "ρ╬\\l%c,zug╬r = (%.2f╬/.╬r%.2f+%.2f╬/.╬r%.2f)/(%.2f╬/.╬r%.2f)╬/.╬r10╬/-2╬r = %.5f"_oli,
          axis, as_basic * 10000.0, band - strip_width, strip_width, as_strip * 10000.0,
          bar_depth * 100.0, band, rho);
    return rho;
  }
  const double rho = as_basic / bar_depth;
  if (out)
    Oli_Write_Line(out, "ρ╬\\l%c,zug╬r = %.2f/%.1f╬/.╬r10╬/-2╬r = %.5f"_oli, axis,
                   as_basic * 10000.0, bar_depth * 100.0, rho);
  return rho;
}

}  // namespace

double Dst_Calc_Rho_X(FILE* out, const Dst_Input_Record* in, double d_p, double w) {
  const double h = Dst_Decide_Loaded_Area(*in).c_y;
  return Rho(out, 'x', in->strip_width_x, in->as_strip_x, in->as_x, h,
             d_p + (in->depth_1 - in->depth), w);
}

double Dst_Calc_Rho_Y(FILE* out, const Dst_Input_Record* in, double d_p, double w) {
  const double b = Dst_Decide_Loaded_Area(*in).c_x;
  return Rho(out, 'y', in->strip_width_y, in->as_strip_y, in->as_y, b,
             d_p + (in->depth_2 - in->depth), w);
}

double Dst_Max_Bar_Spacing(double h) {
  // NA 9.3.1.1(3): 150 mm up to h = 150 mm, 250 mm from h = 250 mm, linear
  // between (so s_max = h there).
  return std::clamp(h, 0.15, 0.25);
}

Dst_Additional_Bars Dst_Choose_Additional_Bars(double area, int input_index, double h) {
  Dst_Additional_Bars bars;
  if (input_index < 0 || input_index >= BEW_DIAMETER_COUNT || !(area > 0.0)) return bars;
  const double s_max = Dst_Max_Bar_Spacing(h);
  constexpr double kSlack = 1e-9;
  const auto spacing = [&](int i) { return Bew_Calc_Bar_Spacing(area, Bew_Diameter_Table[i]); };
  // The input's bar where it leaves room beside the existing bars of the
  // layer, else the smallest larger bar that does; a spacing beyond s_max is
  // laid at s_max (more area than required).
  for (int i = input_index; i < BEW_DIAMETER_COUNT; ++i) {
    const double s = spacing(i);
    if (s < DST_MIN_BAR_SPACING - kSlack) continue;
    bars.fits = true;
    bars.index = i;
    bars.capped = s > s_max + kSlack;
    bars.spacing = std::min(s, s_max);
    return bars;
  }
  // Not even the largest bar leaves that room: not in one layer.
  bars.index = BEW_DIAMETER_COUNT - 1;
  return bars;
}
