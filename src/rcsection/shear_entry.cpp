// The one entry of the shear and torsion design: it clears the results,
// turns a T section with the wide part below over, refuses unusable
// sections and hands the record to the uncracked check, the current-code
// design or the older-code design.
#include <cmath>
#include <utility>

#include "material/stbmat.h"
#include "rcsection/elastic_values.h"
#include "rcsection/shear_design.h"

namespace {

void Clear_Results(Stb_Shear_Record* r) {
  r->spacing_range = 0;
  r->older_flag_1 = r->older_flag_2 = 0;
  for (int i = 0; i < 3; ++i) {
    r->V_Rd_ct[i] = r->rho_l[i] = r->V_wall[i] = -1.0;
    r->a_sw[i] = r->a_sw_T[i] = r->A_sl_T[i] = r->interaction[i] = 0.0;
  }
  r->dF_td = r->V_Rd_max = r->theta = r->T_Rd_max = -1.0;
  r->v_Ed_joint = r->v_Rd_joint = r->joint_angle = r->joint_limit = r->joint_z = -1.0;
  r->joint_a_s = 0.0;
  r->joint_state = 0;
}

}  // namespace

int Stb_Calc_Querkraft_Torsion_Bemessung(int code, Stb_Shear_Record* r) {
  if (!r) return 1;
  Clear_Results(r);
  const Stbmat_Set* m = r->materials;
  bool grade_ok = m && m->concrete && m->concrete_count > 0;
  if (grade_ok && code == 0 && m->concrete[0].grade >= 5) grade_ok = false;
  if (r->form == 1 && r->b_w > r->b_top) {
    std::swap(r->b_w, r->b_top);
    r->h_f_top = r->h - r->h_f_top;
    r->z_c = r->h - r->z_c;
    std::swap(r->a_top, r->a_bottom);
    std::swap(r->t_wall_1, r->t_wall_2);
    std::swap(r->t_wall_3, r->t_wall_4);
  }
  bool usable = grade_ok && r->b_w >= 0.001 && r->h >= 0.001 &&
                (r->form == 3 || r->a_top >= 0.001) && r->a_bottom >= 0.001 && r->d >= 0.001 &&
                r->A_c >= 0.001 && r->I_c >= 0.001;
  if (!usable) {
    // The shear force present is the larger of the two the record carries.
    bool v = std::fmax(std::fabs(r->V), std::fabs(r->V_0)) > 0.001;
    bool t = std::fabs(r->T) > 0.001;
    if (v && t) return 105;
    if (v) return 9;
    if (t) return 33;
    return 1;
  }
  if (r->check_mode < 0) return Stb_Check_Ungerissen(r);
  if (code != 0) return Stb_Calc_Querkraft_Bemessung_Aktuell(r);
  return Stb_Calc_Querkraft_Bemessung_DIN88(r);
}
