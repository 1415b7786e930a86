// Serviceability drivers: crack control, fatigue, stress limitation and
// water-tightness over the load combinations of a task.
//
// Guards and choices of the drivers:
// - the stresses of one force pair run on a one-entry list of the driver's
//   own instead of overwriting the first entries of the task's
//   stress-limitation list (which may be empty, and then has no entry to
//   borrow); the task's list mode and limits are still borrowed and restored;
// - a failed minimum reinforcement (glass-fibre bars with the tables) is
//   passed to the slots although its tensile strength is 0, so that the
//   merge reports it instead of dropping it;
// - stresses at the given reinforcement that no cycle reached are 0 after
//   every fatigue run, not only after a failure;
// - a non-positive fatigue partial factor counts as 1.0 in the limits too.
//
// Units and layout of the results: the crack and fatigue steel
// stresses go into the task in kN/m² (× 1000), the strengths crack_k,
// crack_fct, crack_fct_eff and fatigue_fcd in MN/m²; the fatigue results per
// direction are laid out as
//   fatigue_concrete_results[d] = {utilisation, term 1, term 2, governing
//     largest and smallest compressive stress, largest magnitude of the
//     larger and of the smaller compressive stress of the first cycle}
//     (stresses × 1000),
//   fatigue_shear_results[d] = {a_sw, largest and smallest stirrup stress
//     × 1000},
//   fatigue_strut_results[d] = {utilisation, term 1, term 2, smallest and
//     largest strut value, their references};
// the material set has no switch of its own for the fatigue α, so f_cd,fat
// takes the α of the concrete record (which carries the annex value).
#include "verify/nwcalc.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "material/creep.h"
#include "material/stbmat.h"
#include "material/stbmat_values.h"
#include "nad/ec2.h"
#include "verify/dicht.h"
#include "verify/riss.h"
#include "verify/section_service.h"
#include "verify/spann.h"
#include "verify/swing.h"
#include "verify/task_record.h"

namespace {

// Largest single-precision value, used as the start of minimum and maximum searches. A field still
// holding it after a loop was reached by no entry and is turned into 0 or -1 before the caller
// sees it.
constexpr double kFltMax = 3.4028234663852886e+38;

bool Plate(const Stb_Verification_Record* t) {
  return t->section_type >= 5 && t->section_type <= 7;
}

// Direction (0 or 1) of list entry i.
int Direction(const Stb_Verification_Record* t, int k, int n, int i) {
  // The first half of a group of k entries belongs to direction 0, the second half to direction 1.
  // With k = 8 and n = 4 the half is 8 / 2 = 4, so entry 11 has position 3 and gives 0, while
  // entry 13 has position 5 and gives 1. Other sections, or fewer than four slots, stay in
  // direction 0.
  if (!Plate(t) || k < 1 || n < 4) return 0;
  return i % k >= k / (n / 2) ? 1 : 0;
}

void Axis_Distances(const Stb_Verification_Record* t, int dir, double* d_bottom, double* d_top) {
  *d_bottom = dir ? t->d_bottom_2 : t->d_bottom;
  *d_top = dir ? t->d_top_2 : t->d_top;
}

// The list of a list mode: 2 (and 3) the list handed in (the verification's
// own list when none is handed in), 1 the design load cases.
Stb_Load_Case_List* Select_List(Stb_Verification_Record* t, Stb_Load_Case_List* handed,
                                Stb_Load_Case_List* own, int mode) {
  // Any other mode gives a null list, which the drivers take as nothing to check. The returned
  // list still belongs to the task or to the caller.
  if (mode == 2 || mode == 3) return handed ? handed : own;
  if (mode == 1) return &t->uls_cases;
  return nullptr;
}

// N and M of an entry; design load cases add their second part in mode 4.
void Entry_Forces(const Stb_Verification_Record* t, const Stb_Load_Case_List* list, int i,
                  double* N, double* M) {
  const Stb_Design_Load_Case& c = list->cases[i];
  *N = c.n_1;
  *M = c.m_1;
  // The list is recognised by its address, so the second part is also added when the caller hands
  // in the task's own design list. factor_2 merely switches the addition on; n_2 and m_2 enter
  // unscaled.
  if (list == &t->uls_cases && t->calc_mode == 4 && c.factor_2 > 0.001) {
    *N += c.n_2;
    *M += c.m_2;
  }
}

// Result slots come in pairs per direction: 0 and 1 are bottom and top of the first, 2 and 3 of
// the second. The clamp keeps indices inside the local arrays of four.
int Slots(int n) {
  return std::clamp(n, 0, 4);
}

// Areas are never negative, so a negative value in slot 0 serves as the error code of a whole run.
// The margin of 0.1 keeps rounding noise around zero from counting as a failure.
int Fail_Code(double* as) {
  return as[0] < -0.1 ? 1 : 0;
}

// ---- Crack control ----

struct Crack_Slot {
  bool set = false;
  double as = 0.0, ds = 0.0, s_lim = 0.0, wk = 0.0, sigma_s = 0.0, sigma_sr = 0.0;
  double eps_diff = 0.0, sr = 0.0, ac_eff = 0.0;
  // Index of the list entry that set the slot, -1 while none has.
  int governing = -1;
};

// Gives the record the axis distances, bar diameters and covers of one direction. It has to run on
// a fresh copy of the base record before each calculation, since the base carries none of these
// values.
void Set_Direction(Riss_Record& r, const Stb_Verification_Record* t, int dir) {
  Axis_Distances(t, dir, &r.d1, &r.d2);
  r.ds1 = t->crack_values[2 * dir];
  r.ds2 = t->crack_values[2 * dir + 1];
  // Cover is the axis distance less half a bar; 0.05 turns a diameter in mm into a radius in cm.
  // With d1 = 3.5 and ds1 = 20 this is 3.5 - 1.0 = 2.5; with d1 = 5 it would be 4.0 and is capped
  // at 3.0.
  r.c1 = std::min(r.d1 - 0.05 * r.ds1, 3.0);
  r.c2 = std::min(r.d2 - 0.05 * r.ds2, 3.0);
}

// Copies the complete result of one layer, so that area, stress and crack width shown for a slot
// stem from the same entry and are not mixed from several.
void Take_Layer(Crack_Slot& s, const Riss_Record& r, int layer, int entry) {
  s.set = true;
  s.as = layer == 0 ? r.As1 : r.As2;
  s.ds = layer == 0 ? r.ds1 : r.ds2;
  s.s_lim = layer == 0 ? r.s_lim1 : r.s_lim2;
  s.wk = layer == 0 ? r.wk_calc1 : r.wk_calc2;
  s.sigma_s = layer == 0 ? r.sigma_s1 : r.sigma_s2;
  s.sigma_sr = layer == 0 ? r.sigma_sr1 : r.sigma_sr2;
  s.eps_diff = layer == 0 ? r.eps_diff1 : r.eps_diff2;
  s.sr = layer == 0 ? r.sr1 : r.sr2;
  s.ac_eff = layer == 0 ? r.Ac_eff1 : r.Ac_eff2;
  s.governing = entry;
}

// ---- Fatigue ----

struct Fatigue_Slot {
  bool set = false;
  double as = 0.0;
  double max = 0.0, min = 0.0;  // final, kN/m²
  // Envelope over the cycles at the given reinforcement. The reversed start values let the first
  // cycle replace them whatever the sign of its stresses; max and min above instead belong to the
  // one cycle that governs.
  double max_given = -kFltMax, min_given = kFltMax;
};

// ---- Stress limitation ----

struct Stress_Collect {
  double steel_max[4], steel_min[4], concrete[2];
  // The flags let the first value replace the zero instead of being compared with it. Without them
  // a layer that is compressed in every entry, say -40 and -25, would report a maximum of 0
  // instead of -25.
  bool steel_set[4], concrete_set[2];
  void Reset() {
    for (int s = 0; s < 4; ++s) {
      steel_max[s] = steel_min[s] = 0.0;
      steel_set[s] = false;
    }
    concrete[0] = concrete[1] = 0.0;
    concrete_set[0] = concrete_set[1] = false;
  }
  // j is the first slot of the direction, so j and j + 1 are its bottom and top layer. For
  // concrete the minimum is kept, because compression is negative and the most negative value is
  // the worst.
  void Add(int j, int dir, const double* ss, const double* sc) {
    for (int s = j; s < j + 2; ++s) {
      if (!steel_set[s]) {
        steel_max[s] = steel_min[s] = ss[s];
        steel_set[s] = true;
      } else {
        steel_max[s] = std::max(steel_max[s], ss[s]);
        steel_min[s] = std::min(steel_min[s], ss[s]);
      }
    }
    if (!concrete_set[dir]) {
      concrete[dir] = sc[dir];
      concrete_set[dir] = true;
    } else {
      concrete[dir] = std::min(concrete[dir], sc[dir]);
    }
  }
};

// Shared by the verification step and the limit tests of the stress driver. The driver calls
// itself through the single-pair function while this is being filled; that inner call leaves in
// its mode 3 branch before it reaches any use of this object.
Stress_Collect Stress_Work;  // collected maxima and minima of a run

// Fills what does not depend on the load entry. Forces, limits, areas and the design mode are left
// to the caller, and the axis distances are those of the first direction until they are replaced.
void Fill_Spann(Spann_Record& r, Stb_Verification_Record* t) {
  Stb_Init_Spann_Record(&r);
  r.section_type = t->section_type;
  r.symmetric = t->design_mode == 3;
  r.elastic = t->stress_linear;
  r.bar_mode = t->stress_bar_mode;
  r.b = t->b;
  r.h = t->h;
  r.bf_top = t->bf_top;
  r.hf_top = t->hf_top;
  r.bf_bottom = t->bf_bottom;
  r.hf_bottom = t->hf_bottom;
  r.d_top = t->d_top;
  r.d_bottom = t->d_bottom;
  r.material_set = &t->materials;
}

}  // namespace

// Works in three steps: the minimum area against restraint per direction, then the area each load
// entry needs, then the larger of the two per slot. as brings the given areas in and takes the
// required ones, or an error code in slot 0, out. The other output arrays may be null.
int Nwc_Calc_Rissnachweis(Stb_Verification_Record* t, Stb_Load_Case_List* list, int k, int n,
                          double* as, double* ds, double* as_min, double* as_crack,
                          double* forces) {
  if (!t || !as) return 1;
  const int slots = Slots(n);
  double local[3][4] = {};
  if (!ds) ds = local[0];
  if (!as_min) as_min = local[1];
  if (!as_crack) as_crack = local[2];
  for (int s = 0; s < slots; ++s) {
    ds[s] = as_min[s] = as_crack[s] = 0.0;
    t->crack_kc[s] = t->crack_act[s] = t->crack_aeff[s] = 0.0;
    t->crack_sigma_sr[s] = t->crack_s_lim[s] = t->crack_wk_calc[s] = t->crack_sigma_s[s] = 0.0;
    t->crack_ds_lim[s] = t->crack_eps_diff[s] = t->crack_sr[s] = t->crack_ac_eff[s] = 0.0;
    t->governing_case_a[s] = -1;
  }
  t->crack_k = t->crack_fct = t->crack_fct_eff = 0.0;
  // Every entry starts from these given areas rather than from the result of the entry before, so
  // the outcome does not build up with the order of the list. They also decide at the end whether
  // a load case governs at all.
  double given[4] = {};
  for (int s = 0; s < slots; ++s) given[s] = as[s];

  Riss_Record r;
  Stb_Init_Riss_Record(&r);
  r.Section_Type = t->section_type;
  r.Symmetric = t->design_mode == 3;
  r.b = t->b;
  r.h = t->h;
  r.b_Top = t->bf_top;
  r.h_Top = t->hf_top;
  r.b_Bottom = t->bf_bottom;
  r.h_Bottom = t->hf_bottom;
  r.Material_Set = &t->materials;
  r.Method = t->crack_method;
  // The restraint step runs crack method 4 as method 1; the load entries keep method 4.
  r.Min_Method = t->crack_method == 4 ? 1 : t->crack_method;
  r.Min_Flag_A = t->crack_min_flag_a;
  r.Min_Mode = t->crack_scope;
  r.Requirement_Class = t->crack_class;
  r.Bond_Index = t->crack_bond_index;
  r.Duration_Index = t->crack_duration_index;
  r.Design_Mode = t->crack_design_mode;
  r.Min_Flag_B = t->crack_min_flag_b;
  r.Min_Flag_C = t->crack_min_flag_c;
  r.Min_Factor = t->crack_min_factor;
  r.fct_Factor = t->crack_fct_factor;
  r.wk1 = t->crack_wk_input;
  // A second crack width below 0.001 counts as not entered and falls back to the first.
  r.wk2 = t->crack_wk >= 0.001 ? t->crack_wk : t->crack_wk_input;
  // Beams that are wide for their height are treated like plates: b = 100 with h = 20 gives 100 >
  // 80 and sets the flag, with h = 25 the two sides are equal and it stays 0.
  r.Zone_Flag = Plate(t) || (t->section_type == 0 && t->b > 4.0 * t->h) ? 1 : 0;
  const int method = r.Method, min_mode = r.Min_Mode;
  const int directions = slots >= 4 && Plate(t) ? 2 : 1;

  // Minimum reinforcement against restraint.
  if (min_mode < 2 && method >= 1) {
    double g = t->crack_restraint_force;
    if (min_mode == 1) {
      const Stbmat_Set& m = t->materials;
      const double mf = t->crack_min_factor < 0.001 ? 1.0 : t->crack_min_factor;
      double f = (m.concrete && m.concrete_count > 0 ? m.concrete[0].fctm : 0.0) * mf;
      // The norm's lower bound for the tensile strength applies only while the strength is not
      // reduced: a factor of 0.8 fails the test against 0.999 and the reduced value stands.
      if (m.norm_code != 0 && !m.oe_flag && t->crack_min_flag_b && mf > 0.999 && m.concrete)
        f = std::max(f, Stbmat_Get_Min_Factor(m.norm_code, m.concrete[0].lightweight));
      // Cracking force of the full section in kN, from m² times MN/m² times 1000. An area of 0.2
      // with a strength of 2.9 gives 580.
      g = 1000.0 * t->area * f;
    }
    for (int dir = 0; dir < directions; ++dir) {
      Riss_Record q = r;
      Set_Direction(q, t, dir);
      // The restraint force is the sole action here; load and given areas are zeroed so that this
      // step does not depend on the combinations.
      q.N_Min = g;
      q.N = q.M = 0.0;
      q.As1 = q.As2 = 0.0;
      Riss_Calc_Rissnachweis(0, &q);
      const int s = 2 * dir;
      if (q.Min_fct > 0.001 || q.As_min[0] < -0.1) {
        t->crack_fct = q.Min_fct;
        t->crack_k = q.Min_k;
        // The inner bound matters for callers with fewer than two slots, where the top layer has
        // no place to go. crack_fct and crack_k exist once per task, so the second direction
        // overwrites the first.
        for (int l = 0; l < 2 && s + l < slots; ++l) {
          t->crack_act[s + l] = q.Min_Act[l];
          t->crack_kc[s + l] = q.Min_kc[l];
          t->crack_aeff[s + l] = q.Min_Aeff[l];
          as_min[s + l] = q.As_min[l];
        }
      }
    }
  }

  // Combination pass.
  bool pass_ran = false;
  int failed_entry = -1;
  Crack_Slot res[4];
  const int mode = t->crack_check;
  Stb_Load_Case_List* cases = Select_List(t, list, &t->crack_cases, mode);
  if (t->crack_limit_width && cases && cases->cases) {
    pass_ran = true;
    const bool design_cases = cases == &t->uls_cases;
    for (int i = 0; i < cases->count && failed_entry < 0; ++i) {
      const int dir = Direction(t, k, slots, i);
      const int s = 2 * dir;
      if (s + 1 >= slots) continue;
      double N, M;
      Entry_Forces(t, cases, i, &N, &M);
      // Design load cases carry ultimate forces, which are brought to service level by the flat
      // factor 0.7: N = -500 enters as -350.
      if (design_cases) {
        N *= 0.7;
        M *= 0.7;
      }
      // A circular section has no top or bottom, so the sign of the moment carries no information
      // there.
      if (t->section_type == 3) M = std::fabs(M);
      Riss_Record q = r;
      Set_Direction(q, t, dir);
      // With no bar diameter in either layer there is nothing to check a crack width against, and
      // the entry is passed over.
      if (q.ds1 < 0.001 && q.ds2 < 0.001) continue;
      q.N_Min = q.N = N;
      q.M = M;
      if (forces) {
        forces[0] = N;
        forces[1] = M;
      }
      q.As1 = given[s];
      q.As2 = given[s + 1];
      Riss_Calc_Rissnachweis(0, &q);
      // Chooses the error code for slot 0. The entry's own code counts if the restraint step
      // succeeded; if both failed, codes down to -5.1 become -3.0 and lower ones are passed on. So
      // -2 from the restraint step yields -3.0, but -6 stays -6. The merge further down applies
      // the same rule.
      if (q.As1 < -0.1) {
        if (as_min[0] >= -0.1) {
          as[0] = as_crack[0] = q.As1;
        } else if (as_min[0] > -5.1) {
          as[0] = -3.0;
        } else {
          as[0] = as_min[0];
        }
        t->governing_case_a[0] = i;
        failed_entry = i;
        break;
      }
      if (q.fct_eff > 0.001) t->crack_fct_eff = q.fct_eff;
      for (int l = 0; l < 2; ++l) {
        Crack_Slot& cs = res[s + l];
        const double area = l == 0 ? q.As1 : q.As2;
        const double sigma = l == 0 ? q.sigma_s1 : q.sigma_s2;
        if (!cs.set) {
          Take_Layer(cs, q, l, i);
        } else if (area >= cs.as + 0.001 && sigma > 0.001) {
          Take_Layer(cs, q, l, i);
        } else if (std::fabs(area - cs.as) <= 0.001 && sigma > cs.sigma_s) {
          // At equal area the entry with the higher stress supplies the figures, but the stored
          // area stays. Otherwise differences below the tolerance could add up over many entries:
          // after 5.0000, an entry with 5.0008 leaves 5.0000.
          const double kept = cs.as;
          Take_Layer(cs, q, l, i);
          cs.as = kept;
        }
      }
    }
    // After a failure the areas are not written, so slot 0 keeps its error code and the other
    // slots keep the given areas.
    if (failed_entry < 0)
      for (int s = 0; s < slots; ++s)
        if (res[s].set) {
          as[s] = res[s].as;
          ds[s] = res[s].ds;
        }
  }

  // Merge with the minimum reinforcement.
  if (min_mode < 2 && method >= 1) {
    for (int s = 0; s < slots; ++s) {
      // The demand from loads is recorded before the minimum is merged in. If the load pass did
      // not run, it stays 0 rather than showing the given area.
      if (pass_ran) as_crack[s] = as[s];
      // An error in the minimum of any slot is moved to slot 0, where the return value looks for
      // it, and ends the merge.
      if (as_min[s] < -0.1) {
        as[0] = as_min[s] < -5.1 ? as_min[s] : -3.0;
        break;
      }
      // The first condition protects an error code in as from being overwritten by a valid
      // minimum. Otherwise the larger area wins: 4.2 from loads and 6.5 from restraint give 6.5,
      // with 0 recorded as the governing index.
      if (as[s] >= -0.1 && as_min[s] > as[s]) {
        as[s] = as_min[s];
        res[s].governing = 0;
      }
    }
  } else {
    for (int s = 0; s < slots; ++s) as_crack[s] = as[s];
  }

  for (int s = 0; s < slots; ++s) {
    const Crack_Slot& cs = res[s];
    t->crack_ds_lim[s] = std::min(ds[s], 99.0);
    t->crack_s_lim[s] = cs.s_lim;
    t->crack_wk_calc[s] = cs.wk;
    t->crack_sigma_s[s] = cs.sigma_s * 1000.0;
    t->crack_sigma_sr[s] = cs.sigma_sr * 1000.0;
    t->crack_eps_diff[s] = cs.eps_diff;
    t->crack_sr[s] = cs.sr;
    t->crack_ac_eff[s] = cs.ac_eff;
    t->as_min_crack[s] = as_min[s];
    t->as_crack[s] = as_crack[s];
    // On failure slot 0 already holds the index of the entry that failed and must not be replaced
    // by the value derived below.
    if (s == 0 && failed_entry >= 0) continue;
    int g = cs.governing;
    // List entries are counted back to input cases: with k = 4, entry 13 belongs to input case 3.
    // A slot whose area did not grow by at least 0.001 over the given one reports -1, as no case
    // governs it.
    if (g >= 0 && Plate(t) && k > 0) g /= k;
    if (as[s] < given[s] + 0.001) g = -1;
    t->governing_case_a[s] = g;
  }
  return Fail_Code(as);
}

// Runs in two passes. The first finds the steel area each cycle needs, starting from the given
// areas; the second checks concrete, stirrups and struts at the areas found. In between, the
// governing results are kept per slot, and afterwards per direction.
int Nwc_Calc_Ermuedung(Stb_Verification_Record* t, Stb_Load_Case_List* list, int k, int n,
                       double* as) {
  if (!t || !as) return 1;
  Stbmat_Set& m = t->materials;
  const int slots = Slots(n);
  const double gamma_s_fat = t->fatigue_gamma_s > 0.001 ? t->fatigue_gamma_s : 1.0;
  const double gamma_c_fat = t->fatigue_gamma_c > 0.001 ? t->fatigue_gamma_c : 1.0;
  // The fatigue partial factors replace those of the shared material set during the run. Each exit
  // below this point has to call restore, or later checks of the task would go on with fatigue
  // factors.
  const double saved_gc = m.gamma_c, saved_gs = m.gamma_s;
  m.gamma_c = gamma_c_fat;
  m.gamma_s = gamma_s_fat;

  // Fatigue strength of the concrete.
  double f_cd_fat = 1.0;
  if (m.norm_code != 0 && m.concrete && m.concrete_count > 0) {
    const Stbmat_Concrete_Record& c = m.concrete[0];
    const double t0 = t->fatigue_concrete_age > 0 ? t->fatigue_concrete_age : 28.0;
    const Nad_EC2_Params* ec2 = Svc_EC2(&m);
    const double k1 = m.ec2_flag_2 && !m.ec2_flag ? ec2->bridge_k1_fatigue : ec2->k1_fatigue;
    const double alpha = c.alpha > 0.001 ? c.alpha : 0.85;
    // Design fatigue strength after EN 1992-1-1: strength development, k1, the reduction 1 -
    // fck/250 and the design strength multiplied. For fck = 30, alpha = 0.85, gamma 1.5, k1 = 1
    // and full development this is 0.88 · 17 = 14.96.
    f_cd_fat = Mat_Calc_Strength_Development(0, t0) * k1 * (1.0 - c.fck * 0.004) *
               (alpha * c.fck / gamma_c_fat);
  }
  t->fatigue_fcd = f_cd_fat;
  // Cleared ahead of the early exits, so that a skipped run does not leave the stresses of an
  // earlier one in the task.
  for (int s = 0; s < 4; ++s)
    t->fatigue_steel_max[s] = t->fatigue_steel_min[s] = t->fatigue_steel_max_given[s] =
        t->fatigue_steel_min_given[s] = 0.0;
  for (int d = 0; d < 2; ++d) {
    std::fill(std::begin(t->fatigue_concrete_results[d]), std::end(t->fatigue_concrete_results[d]),
              0.0);
    std::fill(std::begin(t->fatigue_shear_results[d]), std::end(t->fatigue_shear_results[d]), 0.0);
    std::fill(std::begin(t->fatigue_strut_results[d]), std::end(t->fatigue_strut_results[d]), 0.0);
  }

  auto restore = [&]() {
    m.gamma_c = saved_gc;
    m.gamma_s = saved_gs;
  };
  if (!(m.norm_code == 0 || t->stress_range_required || t->fatigue_check_concrete)) {
    restore();
    return 0;
  }
  Stb_Load_Case_List* cases = Select_List(t, list, &t->fatigue_cases, t->fatigue_check);
  const int kk = std::max(k, 1);
  // A stress range needs two load states. In a plate the states of one cycle lie a whole group
  // apart, hence two full groups; with fewer entries -3.0 is stored in slot 0 and the return value
  // is 0.
  const int needed = Plate(t) ? 2 * kk : 2;
  if (!cases || !cases->cases || cases->count < needed) {
    as[0] = -3.0;
    restore();
    return 0;
  }
  const int count = cases->count;
  std::vector<double> N(count), M(count), V(count);
  double given[4] = {};
  for (int s = 0; s < slots; ++s) given[s] = as[s];
  Fatigue_Slot fs[4];

  Swing_Record base;
  Stb_Init_Swing_Record(&base);
  base.form = t->section_type;
  base.symmetric = t->design_mode == 3;
  base.b = t->b;
  base.h = t->h;
  base.b_f_top = t->bf_top;
  base.h_f_top = t->hf_top;
  base.b_f_bottom = t->bf_bottom;
  base.h_f_bottom = t->hf_bottom;
  base.materials = &m;
  base.d_sigma_s_limit = t->stress_range / gamma_s_fat;
  base.f_cd_fat = f_cd_fat;
  base.d_sigma_sw_limit = t->stress_range_shear / gamma_s_fat;
  base.simplified = t->fatigue_variant;
  base.check_steel = t->stress_range_required;
  base.check_concrete = t->fatigue_check_concrete;
  base.design_mode = t->fatigue_design_mode;
  const int cycles = Plate(t) ? kk : 1;
  // In a plate, entries at the same position of each group form a cycle: with k = 4 and 12
  // entries, cycle 1 takes 1, 5 and 9. Other sections put the whole list into a single cycle.
  const int stride = Plate(t) ? kk : 1;

  // Fills the arrays of cycle j; the number of its entries.
  auto fill_cycle = [&](int j, bool with_shear) {
    int c = 0;
    for (int i = j; i < count; i += stride) {
      Entry_Forces(t, cases, i, &N[c], &M[c]);
      V[c] = with_shear ? cases->cases[i].v : 0.0;
      ++c;
    }
    return c;
  };

  bool failed = false;
  for (int j = 0; j < cycles && !failed; ++j) {
    const int c = fill_cycle(j, false);
    if (c < 2) continue;
    const int dir = Direction(t, kk, slots, j);
    const int s = 2 * dir;
    if (s + 1 >= slots) continue;
    Swing_Record r = base;
    r.case_count = c;
    r.N_cases = N.data();
    r.M_cases = M.data();
    r.V_cases = V.data();
    Axis_Distances(t, dir, &r.a_bottom, &r.a_top);
    // Every cycle starts from the given areas; the largest demand is picked out afterwards.
    r.A_s_bottom = given[s];
    r.A_s_top = given[s + 1];
    r.check_shear = 0;
    Swing_Calc_Schwingbreiten(m.norm_code, &r);
    const double given_max[2] = {r.sigma_s_max_bottom_0 * 1000.0, r.sigma_s_max_top_0 * 1000.0};
    const double given_min[2] = {r.sigma_s_min_bottom_0 * 1000.0, r.sigma_s_min_top_0 * 1000.0};
    // Collected before the error test, so that the stresses at the given reinforcement are
    // reported even when the design of this cycle fails.
    for (int l = 0; l < 2; ++l) {
      fs[s + l].max_given = std::max(fs[s + l].max_given, given_max[l]);
      fs[s + l].min_given = std::min(fs[s + l].min_given, given_min[l]);
    }
    if (r.A_s_bottom < -0.1 || r.A_s_top < -0.1) {
      as[0] = std::min(r.A_s_bottom, r.A_s_top);
      failed = true;
      break;
    }
    const double area[2] = {r.A_s_bottom, r.A_s_top};
    const double hi[2] = {r.sigma_s_max_bottom * 1000.0, r.sigma_s_max_top * 1000.0};
    const double lo[2] = {r.sigma_s_min_bottom * 1000.0, r.sigma_s_min_top * 1000.0};
    for (int l = 0; l < 2; ++l) {
      Fatigue_Slot& f = fs[s + l];
      // The larger area governs; at equal area the larger stress range does. A cycle of 180 and
      // -20 with range 200 thus replaces one of 200 and 50 with range 150, though its peak is
      // lower.
      if (!f.set || area[l] >= f.as + 0.001) {
        f.set = true;
        f.as = area[l];
        f.max = hi[l];
        f.min = lo[l];
      } else if (std::fabs(area[l] - f.as) <= 0.001 && hi[l] - lo[l] > f.max - f.min) {
        f.max = hi[l];
        f.min = lo[l];
      }
    }
  }
  if (!failed)
    for (int s = 0; s < slots; ++s)
      if (fs[s].set) as[s] = fs[s].as;

  // Concrete, shear reinforcement and struts at the areas found.
  if (!failed && m.norm_code != 0) {
    // Marks that a direction has no stored result yet. Its first cycle is copied whole, since
    // comparing with the cleared zeros could drop a result with zero utilisation.
    bool first[2] = {true, true};
    for (int j = 0; j < cycles; ++j) {
      const int c = fill_cycle(j, true);
      if (c < 2) continue;
      const int dir = Direction(t, kk, slots, j);
      const int s = 2 * dir;
      if (s + 1 >= slots) continue;
      Swing_Record r = base;
      r.case_count = c;
      r.N_cases = N.data();
      r.M_cases = M.data();
      r.V_cases = V.data();
      Axis_Distances(t, dir, &r.a_bottom, &r.a_top);
      // Uses the areas from the first pass, which must have been written to as before this loop
      // starts.
      r.A_s_bottom = as[s];
      r.A_s_top = as[s + 1];
      r.alpha = t->shear_alpha;
      r.member_kind = t->member_kind > 0 ? 2 : t->member_kind;
      r.stirrup_steel = t->stirrup_steel;
      r.theta_fixed = static_cast<int>(std::lround(t->theta_user));
      r.fixed_cot_switch = t->fixed_cot_switch;
      r.c_nom_l = t->shear_cover_switch ? (t->shear_cover > 0.001 ? t->shear_cover : 3.0) : 0.0;
      const double left = t->shear_max_asw_fatigue;
      // A negative stirrup area from the shear design switches the shear part off for this run,
      // whatever the task asks for.
      r.check_shear = left > -0.001 ? t->fatigue_shear_check : 0;
      double a_sw = std::max(left, 0.0);
      // Walls start from a nominal stirrup area of 0.01; plates in bending and shells do so only
      // if the shear design found stirrups, and otherwise start from 0.
      if (t->section_type == 6 || ((t->section_type == 5 || t->section_type == 7) && a_sw >= 0.001))
        a_sw = 0.01;
      r.a_sw = a_sw;
      Swing_Calc_Schwingbreiten(m.norm_code, &r);
      double* cr = t->fatigue_concrete_results[dir];
      double* sr = t->fatigue_shear_results[dir];
      double* st = t->fatigue_strut_results[dir];
      const double c_new[7] = {r.concrete_utilisation, r.concrete_term_1, r.concrete_term_2,
                               r.sigma_c_max * 1000.0,  r.sigma_c_min * 1000.0,
                               r.sigma_c_high_any * 1000.0, r.sigma_c_low_any * 1000.0};
      const double s_new[7] = {r.strut_utilisation, r.strut_term_1, r.strut_term_2, r.strut_min,
                               r.strut_max,         r.strut_ref_min, r.strut_ref_max};
      if (first[dir]) {
        std::copy(c_new, c_new + 7, cr);
        sr[0] = r.a_sw;
        sr[1] = r.sigma_sw_max * 1000.0;
        sr[2] = r.sigma_sw_min * 1000.0;
        std::copy(s_new, s_new + 7, st);
        first[dir] = false;
        continue;
      }
      // Once a stored utilisation is an error code it is frozen, so that a later valid cycle
      // cannot hide the failure. The stirrup and strut results below follow the same rule.
      if (cr[0] >= -0.1) {
        if (c_new[0] > cr[0] + 0.001 || c_new[0] < -0.1) {
          // Only the first five values move with the governing cycle; the last two stay as the
          // first cycle of the direction left them.
          std::copy(c_new, c_new + 5, cr);
        } else if (std::fabs(c_new[0] - cr[0]) <= 0.001 && c_new[3] <= cr[3] && c_new[4] >= cr[4]) {
          std::copy(c_new, c_new + 5, cr);
        }
      }
      if (t->fatigue_shear_check) {
        if (sr[0] >= -0.1) {
          const double range_new = (r.sigma_sw_max - r.sigma_sw_min) * 1000.0;
          // A larger stirrup area or an error code replaces the stored result; at equal area the
          // wider stress range decides.
          if (r.a_sw > sr[0] + 0.001 || r.a_sw < -0.1 ||
              (std::fabs(r.a_sw - sr[0]) <= 0.001 && range_new > sr[1] - sr[2])) {
            sr[0] = r.a_sw;
            sr[1] = r.sigma_sw_max * 1000.0;
            sr[2] = r.sigma_sw_min * 1000.0;
          }
        }
        if (st[0] >= -0.1) {
          if (s_new[0] > st[0] + 0.001 || s_new[0] < -0.1) {
            std::copy(s_new, s_new + 7, st);
          } else if (std::fabs(s_new[0] - st[0]) <= 0.001 && s_new[3] > st[3] - 0.001 &&
                     s_new[4] < st[4] + 0.001) {
            std::copy(s_new, s_new + 7, st);
          }
        }
      }
      if (r.A_s_bottom < -0.1) {
        as[0] = r.A_s_bottom;
        break;
      }
    }
  }

  for (int s = 0; s < slots; ++s) {
    t->fatigue_steel_max[s] = fs[s].max;
    t->fatigue_steel_min[s] = fs[s].min;
    t->fatigue_steel_max_given[s] = fs[s].max_given <= -kFltMax ? 0.0 : fs[s].max_given;
    t->fatigue_steel_min_given[s] = fs[s].min_given >= kFltMax ? 0.0 : fs[s].min_given;
  }
  restore();
  return Fail_Code(as);
}

// Gets the stresses of one force pair by running the stress driver on a list of one entry in mode
// 3. j is the first slot of the direction, 0 or 2, not the direction itself. Results are in kN/m²
// and are written only on success; every task field borrowed is put back either way.
int Nwc_Calc_Spannungen_Kraftpaar(double N, double M, int j, const double* as,
                                  Stb_Verification_Record* t, int k, int n, double* forces,
                                  double* sigma_c, double* sigma_s) {
  if (!t || !as) return 1;
  const int slots = Slots(n);
  const int saved_mode = t->stress_check;
  const double saved_ls = t->stress_limit_s, saved_lc = t->stress_limit_c;
  const double saved_dt = t->d_top, saved_db = t->d_bottom;
  t->stress_check = 3;
  // A limit far beyond any real stress, so that the given areas are not raised and the plain
  // stresses come back.
  t->stress_limit_s = t->stress_limit_c = 3.4028234663852886e35;
  // Mode 3 reads the axis distances of the first direction from the task, so those of the second
  // are put in their place for the call.
  if (Plate(t) && j > 0) {
    t->d_top = t->d_top_2;
    t->d_bottom = t->d_bottom_2;
  }
  Stb_Design_Load_Case one{};
  one.n_1 = N;
  one.m_1 = M;
  // The list lives on the stack for this one call. As it is not the task's design list, no second
  // force part is added again to N and M, which the caller has already completed.
  Stb_Load_Case_List single{1, &one, 0, nullptr};
  // The two layers of the direction are moved to slots 0 and 1, where mode 3 expects them; the
  // results move back to j and j + 1 below.
  double pair[4] = {as[j], j + 1 < slots ? as[j + 1] : 0.0, 0.0, 0.0};
  const int rc = Nwc_Calc_Spannungsnachweis(t, &single, k, n, pair, forces);
  int result = 1;
  if (rc == 0 && pair[0] >= -0.1) {
    if (sigma_c) sigma_c[j == 0 ? 0 : 1] = t->stress_concrete_min[0];
    if (sigma_s) {
      sigma_s[j] = t->stress_steel_max[0];
      if (j + 1 < slots) sigma_s[j + 1] = t->stress_steel_max[1];
    }
    result = 0;
  }
  // The result fields of the task only carried the values out of the inner call and are cleared
  // again. A caller must store its own maxima after its last call of this function, or they are
  // lost here.
  for (int s = 0; s < slots; ++s) t->stress_steel_max[s] = t->stress_steel_min[s] = 0.0;
  for (int d = 0; d < std::max(slots / 2, 1) && d < 2; ++d) t->stress_concrete_min[d] = 0.0;
  t->stress_check = saved_mode;
  t->stress_limit_s = saved_ls;
  t->stress_limit_c = saved_lc;
  t->d_top = saved_dt;
  t->d_bottom = saved_db;
  return result;
}

// In mode 3 it returns the stresses of the first entry. In the other modes it computes all entries
// at the given areas and, if a limit is exceeded, raises the areas pass by pass until the stresses
// computed anew for the combined areas fit.
int Nwc_Calc_Spannungsnachweis(Stb_Verification_Record* t, Stb_Load_Case_List* list, int k,
                               int n, double* as, double* forces) {
  if (!t || !as) return 1;
  const int slots = Slots(n);
  const int dirs = std::max(1, std::min(slots / 2, 2));
  for (int s = 0; s < slots; ++s) t->stress_steel_max[s] = t->stress_steel_min[s] = 0.0;
  for (int d = 0; d < dirs; ++d) t->stress_concrete_min[d] = 0.0;
  const int mode = t->stress_check;
  Stb_Load_Case_List* cases = Select_List(t, list, &t->stress_cases, mode);
  if (!cases || !cases->cases || cases->count < 1) return 0;

  Spann_Record base;
  Fill_Spann(base, t);
  // This branch ends the recursion through the single-pair function and must return before the
  // verification step, which would call that function again.
  if (mode == 3) {
    Spann_Record r = base;
    Entry_Forces(t, cases, 0, &r.n_steel, &r.m_steel);
    r.n_concrete = r.n_steel;
    r.m_concrete = r.m_steel;
    r.design_mode = 0;
    r.steel_limit = t->stress_limit_s;
    r.concrete_limit = t->stress_limit_c;
    r.as_bottom = as[0];
    r.as_top = slots > 1 ? as[1] : 0.0;
    Spann_Calc_Spannungen(0, &r);
    as[0] = r.as_bottom;
    if (slots > 1) as[1] = r.as_top;
    t->stress_steel_max[0] = r.sigma_s_bottom * 1000.0;
    if (slots > 1) t->stress_steel_max[1] = r.sigma_s_top * 1000.0;
    t->stress_concrete_min[0] = r.sigma_c * 1000.0;
    return Fail_Code(as);
  }

  const double steel_limit = t->stress_steel ? t->stress_limit_s : 0.0;
  const double concrete_limit = t->stress_concrete ? t->stress_limit_c : 0.0;
  base.design_mode = t->stress_iteration;
  double start[4] = {};
  for (int s = 0; s < slots; ++s) start[s] = as[s];

  // Stresses of every entry at the reinforcement work[]; false on failure.
  auto verify = [&](const double* work) {
    Stress_Work.Reset();
    for (int i = 0; i < cases->count; ++i) {
      const int dir = Direction(t, k, slots, i);
      const int j = 2 * dir;
      if (j + 1 >= slots) continue;
      double N, M;
      Entry_Forces(t, cases, i, &N, &M);
      double sc[2] = {0.0, 0.0}, ss[4] = {0.0, 0.0, 0.0, 0.0};
      if (Nwc_Calc_Spannungen_Kraftpaar(N, M, j, work, t, k, n, nullptr, sc, ss) != 0) {
        t->stress_steel_max[j] = t->stress_steel_max[j + 1] = 0.0;
        t->stress_steel_min[j] = t->stress_steel_min[j + 1] = 0.0;
        t->stress_concrete_min[dir] = 0.0;
        as[0] = -1.0;
        return false;
      }
      Stress_Work.Add(j, dir, ss, sc);
    }
    return true;
  };
  if (!verify(start)) return 1;
  // The first run is made at the given reinforcement; its extremes are saved now because the next
  // verification resets the collection.
  for (int s = 0; s < slots; ++s) {
    t->stress_steel_max_given[s] = Stress_Work.steel_max[s];
    t->stress_steel_min_given[s] = Stress_Work.steel_min[s];
  }
  for (int d = 0; d < dirs; ++d) t->stress_concrete_given[d] = Stress_Work.concrete[d];

  bool needed = false;
  for (int s = 0; s < slots; ++s)
    if (steel_limit < 0.001 * Stress_Work.steel_max[s]) needed = true;
  for (int d = 0; d < dirs; ++d)
    if (0.001 * Stress_Work.concrete[d] < -concrete_limit) needed = true;
  int governing[4] = {-1, -1, -1, -1};
  double work[4] = {};
  for (int s = 0; s < slots; ++s) work[s] = start[s];
  if (needed) {
    // Each pass continues from the areas of the one before. There are at most eleven passes, 0 to
    // 10; after the last one the areas reached are kept.
    for (int pass = 0; pass <= 10; ++pass) {
      double found[4] = {};
      bool set[4] = {};
      for (int i = 0; i < cases->count; ++i) {
        const int dir = Direction(t, k, slots, i);
        const int j = 2 * dir;
        if (j + 1 >= slots) continue;
        Spann_Record r = base;
        Entry_Forces(t, cases, i, &r.n_steel, &r.m_steel);
        r.n_concrete = r.n_steel;
        r.m_concrete = r.m_steel;
        if (forces) {
          forces[0] = r.n_steel;
          forces[1] = r.m_steel;
        }
        r.steel_limit = steel_limit;
        r.concrete_limit = concrete_limit;
        r.as_bottom = work[j];
        r.as_top = work[j + 1];
        Axis_Distances(t, dir, &r.d_bottom, &r.d_top);
        Spann_Calc_Spannungen(0, &r);
        // The error leaves at once: slot 0 takes the code and the failing input case is noted,
        // while the other areas of the caller stay as given.
        if (r.as_bottom < -0.1) {
          as[0] = r.as_bottom;
          t->stress_case[0] = Plate(t) && k > 0 ? i / k : i;
          return 1;
        }
        const double area[2] = {r.as_bottom, r.as_top};
        for (int l = 0; l < 2; ++l) {
          const int s = j + l;
          if (!set[s] || area[l] > found[s] + 0.001) {
            found[s] = area[l];
            governing[s] = i;
            // On a tie within 0.001 the later entry becomes the governing one, unlike in crack
            // control, where the higher steel stress decides.
            set[s] = true;
          } else if (std::fabs(area[l] - found[s]) <= 0.001) {
            found[s] = std::max(found[s], area[l]);
            governing[s] = i;
          }
        }
      }
      for (int s = 0; s < slots; ++s)
        if (set[s]) work[s] = found[s];
      // Bottom and top area may come from different entries, so no single calculation has seen
      // this combination. The stresses are therefore computed again for all entries before the
      // limits are tested.
      if (!verify(work)) return 1;
      bool exceeded = false;
      for (int i = 0; i < cases->count && !exceeded; ++i) {
        const int dir = Direction(t, k, slots, i);
        const int j = 2 * dir;
        if (j + 1 >= slots) continue;
        // Both extremes are tested by magnitude, so steel in compression can exceed the limit as
        // well. A limit of 0 stands for a check that is switched off and is passed over here.
        for (int s = j; s < j + 2; ++s)
          if (steel_limit > 0.001 && std::max(std::fabs(Stress_Work.steel_max[s]),
                                              std::fabs(Stress_Work.steel_min[s])) *
                                             0.001 >
                                         steel_limit)
            exceeded = true;
        if (concrete_limit > 0.001 && -0.001 * Stress_Work.concrete[dir] > concrete_limit)
          exceeded = true;
      }
      if (!exceeded) break;
    }
  }
  // The task's maxima are written only here, after the last verification, since each single-pair
  // call clears them.
  for (int s = 0; s < slots; ++s) {
    as[s] = work[s];
    t->stress_steel_max[s] = Stress_Work.steel_max[s];
    t->stress_steel_min[s] = Stress_Work.steel_min[s];
    int g = governing[s];
    if (g >= 0 && Plate(t) && k > 0) g /= k;
    if (as[s] < start[s] + 0.001) g = -1;
    t->stress_case[s] = g;
  }
  for (int d = 0; d < dirs; ++d) t->stress_concrete_min[d] = Stress_Work.concrete[d];
  return Fail_Code(as);
}

// With method 1 a first pass raises the areas until each entry is satisfied; a second pass, run
// for every method, finds the smallest compression zone at the final areas. Sections of types 1 to
// 3 and norms without this check return 0 with the areas untouched.
int Nwc_Calc_Dichtigkeit(Stb_Verification_Record* t, Stb_Load_Case_List* list, int k, int n,
                         double* as) {
  if (!t || !as) return 1;
  const Stbmat_Set& m = t->materials;
  if (m.norm_code == 0 || m.oe_flag || t->section_type == 1 || t->section_type == 2 ||
      t->section_type == 3)
    return 0;
  const int slots = Slots(n);
  for (int s = 0; s < slots; ++s) t->tightness_x_given[s] = t->tightness_x[s] = t->tightness_state[s] = 0.0;
  t->x_min = kFltMax;
  t->x_max = 0.0;
  Stb_Load_Case_List* cases = Select_List(t, list, &t->tightness_cases, t->tightness_check);
  if (!cases) return 0;
  if (!cases->cases || cases->count < 1 || (Plate(t) && cases->count < k)) {
    as[0] = -3.0;
    t->x_min = -1.0;
    return 0;
  }
  Dicht_Record base;
  Stb_Init_Dicht_Record(&base);
  base.b = t->b;
  base.h = t->h;
  base.material_set = &t->materials;
  base.symmetric = t->design_mode == 3;
  base.mode = t->tightness_method;
  base.crack_variant = t->tightness_variant;
  base.iterate = t->tightness_iterate;
  base.allow_no_compression = t->tightness_option_1;
  base.crack_check = t->tightness_option_2;
  if (t->tightness_variant == 1) {
    // In variant 1 the required depth and the crack check carry factors of their own: a depth of 5
    // with factor 1.5 becomes 7.5.
    base.x_min = t->tightness_x_min * t->tightness_factor_x;
    base.crack_factor = t->tightness_factor_crack;
  } else {
    base.x_min = t->tightness_x_min;
    base.crack_factor = 1.0;
  }
  double given[4] = {};
  for (int s = 0; s < slots; ++s) given[s] = as[s];
  int governing[4] = {-1, -1, -1, -1};

  // Calculates one entry on a copy of the base record and returns the first slot of its direction.
  // Callers must test that slot + 1 exists before they store anything.
  auto run = [&](int i, const double* areas, Dicht_Record* out) {
    const int dir = Direction(t, k, slots, i);
    const int j = 2 * dir;
    Dicht_Record r = base;
    Entry_Forces(t, cases, i, &r.n, &r.m);
    Axis_Distances(t, dir, &r.d_bottom, &r.d_top);
    r.as_bottom = areas[j];
    r.as_top = j + 1 < slots ? areas[j + 1] : 0.0;
    Dicht_Calc_Druckzone(0, &r);
    *out = r;
    return j;
  };

  bool failed = false;
  if (t->tightness_method == 1) {
    double found[4] = {};
    bool set[4] = {};
    for (int i = 0; i < cases->count; ++i) {
      Dicht_Record r;
      const int j = run(i, given, &r);
      if (j + 1 >= slots) continue;
      if (r.as_bottom < -0.1) {
        as[0] = r.as_bottom;
        t->tightness_case[0] = k > 0 ? i / k : i;
        failed = true;
        break;
      }
      const double area[2] = {r.as_bottom, r.as_top};
      for (int l = 0; l < 2; ++l) {
        const int s = j + l;
        // The strict comparison keeps the first of several entries with equal area. Depth and
        // state are taken along, so they belong to the governing entry.
        if (!set[s] || area[l] > found[s]) {
          found[s] = area[l];
          governing[s] = k > 0 ? i / k : i;
          set[s] = true;
          t->tightness_x[s] = r.x;
          t->tightness_state[s] = r.state;
        }
      }
      // The sign of the moment decides the slot: positive goes to the bottom, negative to the top,
      // and a moment within 0.001 of zero to both. Later entries overwrite earlier ones.
      if (r.m > -0.001) t->tightness_x_given[j] = r.x_given;
      if (r.m < 0.001) t->tightness_x_given[j + 1] = r.x_given;
    }
    if (!failed)
      for (int s = 0; s < slots; ++s)
        if (set[s]) as[s] = found[s];
  }
  if (!failed) {
    for (int s = 0; s < slots; ++s) {
      // The second pass searches a minimum, so the depths of the first pass must be replaced by a
      // value above any real depth.
      t->tightness_x[s] = kFltMax;
      t->tightness_state[s] = 0.0;
    }
    for (int i = 0; i < cases->count; ++i) {
      Dicht_Record r;
      const int j = run(i, as, &r);
      if (j + 1 >= slots) continue;
      // Error codes below -0.1 do not take part in the minimum. If sections without a compression
      // zone are allowed, depths near zero are left out too, so the minimum describes entries that
      // have one.
      if (r.x >= -0.1 && (t->tightness_option_1 == 0 || r.x >= 0.001)) {
        if (r.m > -0.001 && r.x < t->tightness_x[j]) {
          t->tightness_x[j] = r.x;
          t->tightness_state[j] = r.state;
        }
        if (r.m < 0.001 && r.x < t->tightness_x[j + 1]) {
          t->tightness_x[j + 1] = r.x;
          t->tightness_state[j + 1] = r.state;
        }
      }
    }
  }
  for (int s = 0; s < slots; ++s) {
    // A slot no entry reached reports -1.0 and is kept out of the overall smallest and largest
    // depth, which it would otherwise distort.
    if (t->tightness_x[s] >= kFltMax) t->tightness_x[s] = -1.0;
    if (t->tightness_x[s] > -0.1) {
      t->x_min = std::min(t->x_min, t->tightness_x[s]);
      t->x_max = std::max(t->x_max, t->tightness_x[s]);
    }
    // After a failure slot 0 keeps the case noted when the error arose. Elsewhere -1 says that the
    // given area was sufficient.
    if (!(failed && s == 0)) t->tightness_case[s] = as[s] < given[s] + 0.001 ? -1 : governing[s];
  }
  if (t->x_min >= kFltMax) t->x_min = -1.0;
  return Fail_Code(as);
}
