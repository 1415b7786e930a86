// The check of one load case at one perimeter: what the Eurocode driver
// keeps of each load case (and of each distance of the perimeter search) and
// hands, for the governing case, to the design of the reinforcement rows and
// the outer perimeter.
#pragma once

#include <memory>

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
