// Tension reinforcement ratio near the support.
#include "punching/rho.h"

#include "base/rounding.h"
#include "frame/loaded_area.h"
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
