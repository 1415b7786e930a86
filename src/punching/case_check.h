// The check of one load case at one perimeter: what the Eurocode driver
// keeps of each load case (and of each distance of the perimeter search) and
// hands, for the governing case, to the design of the reinforcement rows and
// the outer perimeter.
#pragma once

#include <algorithm>
#include <memory>

#include "frame/na_params.h"
#include "punching/resistance.h"
#include "punching/rundschnitt.h"

struct Dst_Case_Check {
  int case_index = -1;  // index in the load list
  // The critical perimeter of this case (none when it has none), shared with
  // the other cases and distances that have the same one.
  std::shared_ptr<const Rs_Contour> perimeter;
  double soil_deduction = 0.0;  // dV_Ed inside the perimeter (0 for flat slabs), kN
  double beta = 0.0;            // load-increase factor
  double v_ed_crit = 0.0;       // design shear stress at the perimeter, kN/m²
  Dst_Punching_Result resistance = Dst_Preset_Punching_Result();
  double v_rd_c_force = 0.0;       // V_Rd,c = d v_Rd,c u_eff, kN
  double carrying_capacity = 0.0;  // the column load this perimeter can carry, kN
};

// Back to the presets (the perimeter is released).
inline void Dst_Init_Case_Check(Dst_Case_Check* check) {
  if (check) *check = Dst_Case_Check{};
}

// A ground slab or a single footing: the soil pressure acts against the load.
inline bool Dst_Rests_On_Soil(const Dst_Input_Record* in) {
  return in->slab_kind == DST_SLAB_GROUND || in->slab_kind == DST_SLAB_FOOTING;
}

// sigma_cp of a load case: the mean of its two concrete normal stresses.
inline double Dst_Sigma_Cp(const Dst_Load_Case& c) {
  return 0.5 * (c.sigma_x + c.sigma_y);
}

// The design situation of a load case; an unknown one counts as persistent (0).
inline int Dst_Situation_Of(const Dst_Load_Case& c) {
  return c.situation >= 0 && c.situation < DST_NA_SITUATIONS ? c.situation : 0;
}

// The second row of load case i, null when the list has none for it.
inline const Dst_Load_Case* Dst_Second_Row(const Dst_Load_List* loads, int i) {
  if (i < 0 || i >= static_cast<int>(loads->second_rows.size())) return nullptr;
  return &loads->second_rows[i];
}

// V_Rd,c = d v_Rd,c u_eff (kN), the force the concrete carries at the perimeter.
inline double Dst_V_Rd_C_Force(double d, double v_rd_c, double u) {
  return d * v_rd_c * u;
}

// The column load a perimeter at distance a carries: V_Ed V_Rd,c / V_Ed,red
// with V_Ed,red = V_Ed - factor dV_Ed (the soil inside the perimeter), not
// below 0.1 V_Ed d/a; 1e100 when nothing is left to carry.
inline double Dst_Carrying_Capacity(double v_ed, double v_rd_c_force, double soil_factor,
                                    double deduction, double a, double d) {
  const double relieved =
      std::max(v_ed - soil_factor * deduction, a > 0.0 ? 0.1 * v_ed * d / a : 0.0);
  return relieved > 0.0 ? v_ed * v_rd_c_force / relieved : 1e100;
}
