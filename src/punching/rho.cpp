// Tension reinforcement ratio near the support, and the bars that raise it.
#include "punching/rho.h"

#include <algorithm>
#include <cmath>

#include "base/rounding.h"
#include "frame/loaded_area.h"
#include "material/bars.h"
#include "oli/text_writer.h"
#include "platform/cp850.h"
#include "platform/oli_words.h"
#include "punching/pass_state.h"
#include "punching/report_lines.h"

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

namespace {

// One direction of the chosen additional bars: "Ø 12 mit s ≤ 5.0 cm" and
// what the choice had to change.
void Additional_Bars_Line(FILE* out, const char* direction, const char* symbol, double area,
                          int input_index, double h) {
  const Dst_Additional_Bars bars = Dst_Choose_Additional_Bars(area, input_index, h);
  const int input_mm = static_cast<int>(std::lround(Bew_Diameter_Table[input_index] * 1000.0));
  if (!bars.fits) {
    Dst_Write_Conclusion(out,
                         "╬u%s-Richtung:╬r Δa╬\\%s╬r = %.2f cm²/m ist nicht in einer Lage "
                         "unterzubringen (Ø %.0f ergäbe s < %.0f cm)"_oli,
                         direction, symbol, area * 1e4,
                         Bew_Diameter_Table[BEW_DIAMETER_COUNT - 1] * 1000.0,
                         DST_MIN_BAR_SPACING * 100.0);
    return;
  }
  Dst_Write_Conclusion(out, "╬u%s-Richtung: ╬bØ %d mit s ≤ %.1f cm╬r╬u "_oli, direction,
                       static_cast<int>(std::lround(Bew_Diameter_Table[bars.index] * 1000.0)),
                       bars.spacing * 100.0);
  if (bars.index != input_index) {
    Dst_Write_Conclusion(out, "   (Ø %d der Eingabe ergäbe s = %.1f cm)"_oli, input_mm,
                         Bew_Calc_Bar_Spacing(area, Bew_Diameter_Table[input_index]) * 100.0);
  }
  if (bars.capped) {
    Dst_Write_Conclusion(out, "   (s begrenzt auf s╬\\max╬r = %.1f cm nach NA 9.3.1.1(3))"_cp,
                         bars.spacing * 100.0);
  }
}

// Additional tension reinforcement within the band w around the loaded area
// (the haunch in the outer pass): 3d, the band of the ratio (6.4.4 (1)),
// without punching reinforcement; with it, out to the outer perimeter.
}  // namespace

void Dst_Write_Additional_Tension(FILE* out, int level, const Dst_Input_Record* in, double d_p,
                                  double rho, double w, bool to_outer_perimeter) {
  const double rho_x = Dst_Calc_Rho_X(nullptr, in, d_p, w);
  const double rho_y = Dst_Calc_Rho_Y(nullptr, in, d_p, w);
  // One test decides the section and each direction: a ratio below the
  // required one by what shows at 5 decimals. A direction below it always
  // gets its increase, so the section is never written without one.
  const auto below = [rho](double existing) { return Round_To_Decimals(rho - existing, 5) > 0.0; };
  if (!below(std::sqrt(std::max(rho_x * rho_y, 0.0)))) return;

  const double d_x = d_p + (in->depth_1 - in->depth);
  const double d_y = d_p + (in->depth_2 - in->depth);
  const bool x_low = below(rho_x);
  const bool y_low = below(rho_y);
  double add_x = 0.0, add_y = 0.0;
  if (x_low && y_low) {
    add_x = d_x * (rho - rho_x);
    add_y = d_y * (rho - rho_y);
  } else if (x_low && rho_y > 0.0) {
    add_x = d_x * (rho * rho / rho_y - rho_x);
  } else if (y_low && rho_x > 0.0) {
    add_y = d_y * (rho * rho / rho_x - rho_y);
  }
  const bool show_x = add_x > 0.0;
  const bool show_y = add_y > 0.0;
  if (!show_x && !show_y) return;

  Oli_Write_Heading(out, level + 1, "%s", "Zusätzliche Zuglängsbewehrung"_cp);
  Oli_Advance_Lines(out, 0.3);
  Dst_Write_Line(out,
                 "Um den erforderlichen mittleren Bewehrungsgrad ρ╬\\l,zug╬r = %.4f zu "
                 "gewährleisten, ist die"_oli,
                 rho);
  const Dst_EC_Pass_State& ps = Dst_Get_EC_Pass_State();
  const char* const from = ps.haunch_mode && ps.outer_pass ? "Verstärkung"_cp : "Lasteinleitung";
  if (to_outer_perimeter)
    Dst_Write_Line(out,
                   "Zugbewehrung bis zum äußeren Rundschnitt (l╬\\w,out%s╬r = ╬b%.1f cm╬r von der "
                   "%s) zu erhöhen:"_oli,
                   ps.index_suffix, w * 100.0, from);
  else
    Dst_Write_Line(
        out,
        "Zugbewehrung bis zum Abstand 3d = 3╬/.╬r%.1f = ╬b%.1f cm╬r von der %s zu erhöhen:"_oli,
        d_p * 100.0, w * 100.0, from);
  Oli_Advance_Lines(out, 0.3);
  // The added areas and the bars chosen for them stay with their derivation.
  if (show_x)
    Dst_Write_Conclusion(out, "x-Richtung: ╬bΔa╬\\sx,zug,erf╬r╬b = %.2f cm²/m"_oli, add_x * 1e4);
  if (show_y)
    Dst_Write_Conclusion(out, "y-Richtung: ╬bΔa╬\\sy,zug,erf╬r╬b = %.2f cm²/m"_oli, add_y * 1e4);
  Oli_Advance_Lines(out, 0.3);

  // The bar diameter of the longitudinal reinforcement: an index into the
  // bar table (the sheets store 2, 10 mm); a negative index chooses none.
  int valid = 0;
  if (in->reinforcement_switch >= 0) Bew_Get_Diameter(in->reinforcement_switch, &valid);
  if (valid) {
    Dst_Write_Conclusion(out, "%s", "╬bgewählt:"_cp);
    if (show_x)
      Additional_Bars_Line(out, "x", "sx,zug,erf", add_x, in->reinforcement_switch,
                           in->slab_thickness);
    if (show_y)
      Additional_Bars_Line(out, "y", "sy,zug,erf", add_y, in->reinforcement_switch,
                           in->slab_thickness);
    Oli_Advance_Lines(out, 0.3);
  }
}
