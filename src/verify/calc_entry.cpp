// The entry of the section verification suite: the task checks in their
// fixed order, the material preparation, the load-case set-up of the plate
// strips, the conversion of the reinforcement input, the section and the one
// call of the verification core.
//
// Several checks set the status to failure and go on, so that one run
// reports all of them; a stop goes to the failure exit at once.
//
// Guards on the task:
// - a task without a concrete record, with a negative case count, or with a
//   count of design cases but no case array stops with " Allgemeiner
//   Fehler !"; a missing result array is allocated for the cases;
// - a bar index outside 0-11 gives a bar area of 0;
// - a zero area makes the conversion of a maximum area into a ratio give
//   100 % (no limit) instead of a division by zero;
// - the linear distribution of calc_mode 3 takes the mean of the two
//   directions' axis distances only for the plate strips (the other shapes
//   have no second direction; the mean would halve their distances);
// - the slenderness of a confined column with a zero radius counts as
//   above the limit.
#include "verify/calc_entry.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/math_constants.h"
#include "base/utl.h"
#include "material/creep.h"
#include "material/stbmat_values.h"
#include "nad/norm_names.h"
#include "platform/cp850.h"
#include "platform/oli_words.h"
#include "platform/message_box.h"
#include "rcsection/layered_section.h"
#include "rcsection/shape_section.h"
#include "verify/core.h"
#include "verify/core_state.h"
#include "verify/load_cases.h"

namespace {

// Areas in m² below this count as zero. It equals about 0.0012 cm², far under the 1 cm² per layer
// with which a design starts, so a starting value is not mistaken for an empty layer.
constexpr double kFloatEps = 1.1920929e-07;
// The texts write the report font's signs ≥ and ≤ as themselves in _oli
// literals (the font's bytes 0xF2 and 0xF3).

// Module state shared with the core.
int Plain_Concrete = 0;
// Order: bottom, top, bottom of the second direction, top of the second direction, in cm².
// Reinforcement_Input refills all four; a run that stops earlier leaves the values of the run
// before.
double Given_Layer_Areas[4] = {0.0, 0.0, 0.0, 0.0};

// Cross-section of one bar in mm², by bar index. Index 4 holds 78.5398, the area of a 10 mm bar.
constexpr double kBarArea[12] = {28.2743,  38.4845,  50.2655,  63.6173,  78.5398,  113.0973,
                                 153.938,  201.0619, 314.1593, 490.8739, 615.7522, 804.2477};

// A null stream silences the messages; the checks and their effects stay the same.
void Line(FILE* err, const char* text) {
  if (err) std::fputs(text, err);
}

const char* kAbort = " !!! Programmabbruch !!!\n"_cp;

// State of one run, handed through all steps. The entry function derives the layer count, the
// expansion and the code flags from the task before the first step reads them, so the defaults
// given here do not reach a step.
struct Run {
  Stb_Verification_Record* t;
  FILE* err;
  bool failed = false;
  int layers = 2;
  int expansion = 1;
  bool en = false;
  int material_id = 1;
  bool newer = false;
  bool oenorm = false;

  Stbmat_Set& m() { return t->materials; }
  // Reads the pointer afresh on each call, since the records can be replaced during the run. It
  // does not test for null: Task_Arrays_Usable has to pass first.
  Stbmat_Concrete_Record& concrete() { return t->materials.concrete[0]; }
  // Notes the failure without leaving the step. The flag takes effect after Reinforcement_Input,
  // when the entry function goes to the failure exit.
  void Fail(const char* text) {
    Line(err, text);
    failed = true;
  }
};

// Step 1: the result side back to its preset.
void Reset_Results(Stb_Verification_Record* t) {
  t->n_from_strain = t->m_from_strain = 0.0;
  for (int i = 0; i < 4; ++i) {
    t->as_design[i] = t->as_required[i] = t->as_min_crack[i] = t->as_crack[i] = 0.0;
    t->as_add_crack[i] = t->as_add_fatigue[i] = t->as_add_stress[i] = 0.0;
    t->as_add_tightness[i] = t->as_add_fire[i] = t->as_total[i] = 0.0;
    t->tightness_state[i] = t->tightness_x[i] = t->tightness_x_given[i] = 0.0;
    t->governing_case_a[i] = -1;
    t->stress_case[i] = -1;
    t->crack_kc[i] = t->crack_act[i] = t->crack_aeff[i] = 0.0;
    t->crack_sigma_sr[i] = t->crack_sigma_s[i] = t->crack_ds_lim[i] = 0.0;
    t->crack_eps_diff[i] = t->crack_sr[i] = 0.0;
    t->fatigue_steel_max[i] = t->fatigue_steel_min[i] = 0.0;
    t->fatigue_steel_max_given[i] = t->fatigue_steel_min_given[i] = 0.0;
    t->stress_steel_max[i] = t->stress_steel_max_given[i] = 0.0;
    t->stress_steel_min[i] = t->stress_steel_min_given[i] = 0.0;
    t->fire_fy[i] = t->fire_fy2[i] = t->fire_es[i] = t->fire_eps_th_s[i] = 0.0;
  }
  t->as_sum = t->fire_utilisation = t->x_min = t->x_max = 0.0;
  for (int i = 0; i < 3; ++i) {
    t->shear_max_asw[i] = t->shear_max_combined[i] = t->confined_results[i] = 0.0;
  }
  t->shear_max_asw_fatigue = t->shear_max_torsion = t->shear_max_joint = 0.0;
  t->crack_k = t->crack_fct = t->crack_fct_eff = 0.0;
  t->fatigue_fcd = 0.0;
  std::memset(t->fatigue_concrete_results, 0, sizeof t->fatigue_concrete_results);
  std::memset(t->fatigue_shear_results, 0, sizeof t->fatigue_shear_results);
  std::memset(t->fatigue_strut_results, 0, sizeof t->fatigue_strut_results);
  t->stress_concrete_min[0] = t->stress_concrete_min[1] = 0.0;
  t->stress_concrete_given[0] = t->stress_concrete_given[1] = 0.0;
  // Counts and arrays of an earlier fire design on the same record are cleared together, so that
  // no count outlives the array it describes.
  t->fire_node_count = t->fire_rotation = t->fire_point_count = t->fire_strip_count = 0;
  Stb_Free_Work_Array(&t->fire_nodes);
  Stb_Free_Work_Array(&t->fire_points);
  Stb_Free_Work_Array(reinterpret_cast<void**>(&t->fire_strip_temperatures));
  Stb_Free_Work_Array(reinterpret_cast<void**>(&t->fire_strip_factors));
  t->fire_a1 = t->fire_a2 = t->fire_a_max = t->fire_k_m = t->fire_theta_m = 0.0;
  t->fire_w = t->fire_z_M = t->fire_theta_M = t->fire_k_M = t->fire_theta_c = t->fire_kc = 0.0;
  t->fire_fc = t->fire_ec = t->fire_eps_c1 = t->fire_eps_cu = t->fire_law_value = 0.0;
  t->fire_eps_th = t->fire_curvature = t->fire_curvature_direction = 0.0;
  t->fire_b_red = t->fire_h_red = 0.0;
  t->fire_dx = t->fire_dz = t->fire_last_step = 0.0;
  t->fire_theta_s1 = t->fire_theta_s2 = 0.0;
  t->fire_spare[0] = t->fire_spare[1] = 0.0;
  t->result_flag_end = 0;
  // A task without design cases may have no result array. With cases the array exists by now,
  // because Task_Arrays_Usable has allocated it.
  if (t->case_results) {
    for (int i = 0; i < t->uls_cases.count; ++i) Stb_Reset_Case_Result(&t->case_results[i]);
  }
}

// Step 2.
void Code_Restrictions(Run& r) {
  Stb_Verification_Record* t = r.t;
  // Just the design (0) and the serviceability run (4) are restricted. Checks that the code does
  // not offer are switched off with a message but without failure, so the rest of the task still
  // runs.
  if (t->calc_mode != 0 && t->calc_mode != 4) return;
  if (r.newer && r.oenorm) {
    if (t->fatigue_check) {
      Line(r.err, " Önorm B 4700: Ermüdungsnachweis nicht implentiert !\n"_cp);
      t->fatigue_check = 0;
    }
    if (t->stress_check) {
      Line(r.err, " Önorm B 4700: Spannungsnachweis nicht erforderlich !\n"_cp);
      t->stress_check = 0;
    }
    // Tightness is dropped without a message, here and for the older codes below.
    t->tightness_check = 0;
  } else if (!r.newer) {
    if (t->stress_check) {
      Line(r.err, " DIN 1045: Spannungsnachweis nicht erforderlich !\n"_cp);
      t->stress_check = 0;
    }
    t->tightness_check = 0;
  }
}

// Perimeter of the section exposed to drying (cm).
double Drying_Perimeter(const Stb_Verification_Record* t) {
  switch (t->section_type) {
    case 3:
      return (t->h + 0.5 * t->hf_top) * kPi;
    case 5:
    case 6:
    case 7:
      // A plate strip dries through its two faces; the cut sides do not count.
      return 2.0 * t->b;
    case 1:
      // The step between web and flange adds no length: the outline is as long as that of the
      // enclosing rectangle.
      return 2.0 * (t->h + t->bf_top);
    case 2:
      return 2.0 * (t->h + t->hf_top + t->hf_bottom + t->bf_top + t->bf_bottom - 2.0 * t->b);
    default:
      return 2.0 * (t->h + t->b);
  }
}

// Step 4.
void Prepare_Materials(Run& r) {
  Stb_Verification_Record* t = r.t;
  Stbmat_Set& m = r.m();
  Stbmat_Concrete_Record& c = r.concrete();
  // The safety factors and the limit of x/d go into the set first, and the set values are
  // calculated from it afterwards.
  Stbmat_Get_Safety_Factors(r.material_id, c.fck, m.situation, &m.gamma_c, &m.gamma_s, m.ec2);
  // A plate without an entered limit gets the one of the code. In all other cases the input is
  // taken over as it stands, even when it is 0.
  if (t->section_type >= 5 && t->section_type <= 7 && t->xd_limit_input < 0.001)
    m.xd_limit = Stbmat_Limit_Xd_Ratio(&m, m.xd_limit);
  else
    m.xd_limit = t->xd_limit_input;
  Stbmat_Calc_Set_Values(&m, 0);
  Stbmat_Concrete_Record& cc = r.concrete();  // the records may have been recomputed
  if (!cc.creep_switch && !cc.shrinkage_switch) return;
  double h0;
  // The sign of h0 selects the source. A positive value is used directly. Zero takes area and
  // perimeter from the section and overwrites the stored area. A negative value keeps the entered
  // area and perimeter and fills just the empty ones: h0 = -1 with an area of 1200 and no
  // perimeter keeps the 1200 and computes the perimeter.
  if (cc.h0 >= 0.001) {
    h0 = cc.h0;
  } else {
    double u;
    if (cc.h0 > -0.001) {
      cc.area = t->area * 10000.0;
      u = Drying_Perimeter(t);
    } else {
      if (cc.area < 0.001) cc.area = t->area * 10000.0;
      if (cc.perimeter < 0.001) cc.perimeter = Drying_Perimeter(t);
      u = cc.perimeter;
    }
    h0 = u > 0.0 ? 2.0 * cc.area / u : 0.0;
  }
  // The limited humidity is written back to the record, so the task afterwards shows the value
  // that was used.
  cc.humidity = std::clamp(cc.humidity, 40.0, 100.0);
  // The creep and shrinkage calls below do not receive the code as an argument, so it has to be
  // chosen before them.
  Mat_Set_Creep_Norm(r.material_id);
  if (cc.creep_switch) {
    // The age at loading is capped at the end age of the calculation, so loading cannot fall after
    // the end. The user's factor then scales the coefficient.
    cc.creep = Mat_Calc_Creep_Coefficient(cc.humidity, cc.cement_class, 10.0 * h0,
                                          std::min(cc.t0, 25550.0), 25550.0, cc.fcm) *
               cc.creep_factor;
  }
  if (cc.shrinkage_switch) {
    cc.shrinkage =
        Mat_Calc_Shrinkage_Strain(cc.humidity, cc.cement_class, 10.0 * h0, 0.0, 25550.0, cc.fcm,
                                  cc.fck);
  }
}

// Step 5.
void Plain_And_Circle(Run& r) {
  Stb_Verification_Record* t = r.t;
  if (t->calc_mode == 0) {
    // In a design, plain concrete is a chosen mode. In mode 1 it follows from the input: all four
    // layers are empty. The other calculation modes keep the 0 set at the start of the run.
    Plain_Concrete = t->design_mode == 4;
    if (t->section_type == 3) {
      // A circle has no distinct top and bottom, so the unsymmetric mode falls back to 0. The
      // two-layer modes 2 and 3 need a ring, recognised by hf_top, with at least one axis
      // distance. A solid circle falls back to 0, while a ring without both distances is a
      // failure.
      if (t->design_mode == 1) {
        Line(r.err, " Kreis(ring)-Querschnitt: unsymmetrischer Bemessungsmodus !\n"_cp);
        t->design_mode = 0;
      } else if (t->design_mode == 2 || t->design_mode == 3) {
        if (t->hf_top >= 0.001) {
          if (t->d_top < 0.001 && t->d_bottom < 0.001)
            r.Fail(" Kreisring-Querschnitt: Achsabstände für zweilagigen\n Berechnungsmodus "
                   "überprüfen !\n"_cp);
        } else {
          Line(r.err, " Kreis-Querschnitt: Bemessungsmodus überprüfen !\n"_cp);
          t->design_mode = 0;
        }
      }
    }
  } else if (t->calc_mode == 1) {
    Plain_Concrete = t->as_top_input < 0.001 && t->as_bottom_input < 0.001 &&
                     t->as_top_2_input < 0.001 && t->as_bottom_2_input < 0.001;
  }
}

// Step 6.
void Confined_Column(Run& r) {
  Stb_Verification_Record* t = r.t;
  if (t->section_type != 3 || !t->confined_column_check) return;
  // Newer codes end the check here. The two conditions below have no return between them, so one
  // run can report both.
  if (r.newer) {
    Line(r.err, " Umschnürte Druckglieder: z.Z. nur nach DIN 1045 (7.88) !\n"_cp);
    t->confined_column_check = 0;
    return;
  }
  if (r.concrete().grade < 1) {
    Line(r.err, " Umschnürte Druckglieder: Betonfestigkeitsklasse ≥ B25 !\n"_oli);
    t->confined_column_check = 0;
  }
  // The test for a positive h comes first and keeps the division from running with zero. With h =
  // 20 and hf_bottom = 6 the value is 200 * 6 / 20 = 60, which is above the limit.
  const bool slender = !(t->h > 0.0) || 200.0 * t->hf_bottom / t->h > 50.0;
  if (slender) {
    Line(r.err, " Umschnürte Druckglieder: Schlankheit ≤ 50 !\n"_oli);
    t->confined_column_check = 0;
  }
}

// Sets up one verification list and turns its switch into 2, 1 or 0.
void Setup_Switch(Run& r, Stb_Load_Case_List* list, int mode, int32_t* sw) {
  // Input is any nonzero switch. Afterwards 2 means that the list was set up and 1 that the check
  // is wanted but no list came about, which Without_Combinations later evaluates. Any other return
  // code drops the check, and the run goes on.
  if (!*sw) return;
  const int rc = Stb_Setup_Load_Cases(r.t, list, r.expansion, mode);
  *sw = rc == 1 ? 2 : rc == 0 ? 1 : 0;
}

// Step 7; false: stop.
bool Plate_Setup(Run& r) {
  Stb_Verification_Record* t = r.t;
  // Other shapes leave at once, so their check switches keep the values the caller has given.
  if (t->section_type < 5 || t->section_type > 7) return true;
  if (t->calc_mode == 3)
    r.Fail(" Mehrere Bewehrungsrichtungen: Spannungsresultierende nicht ermittelbar !\n"_cp);
  bool skip_angle = false;
  // Type 7 is forced to method 2. Method 1 needs an orthogonal mesh: direction_mode 2 and above
  // stops the run, while mode 0 is corrected to 90 degrees and goes on.
  if (t->section_type == 7 && t->transformation_method < 2) {
    Line(r.err, " Transformation der Schnittgrößen nur nach 'Thürlimann' möglich !\n"_cp);
    t->transformation_method = 2;
  } else if (t->transformation_method == 1) {
    const char* text = " Transformationsverfahren gilt nur für ein orthogonales Bewehrungsnetz !\n"_cp;
    if (t->direction_mode >= 2) {
      Line(r.err, text);
      return false;
    }
    if (t->direction_mode == 0) {
      if (t->angle_2 != 90.0) {
        Line(r.err, text);
        t->angle_2 = 90.0;
      }
      skip_angle = true;
    }
  }
  // An angle of 0 would let both directions coincide, so it is moved slightly away from zero.
  if (!skip_angle && std::fabs(t->angle_2) < 0.001) t->angle_2 = 0.001;
  // Without usable design cases there is nothing to run, so a negative code stops here. The lists
  // of the checks below merely lose their check in that event.
  if (Stb_Setup_Load_Cases(t, &t->uls_cases, r.expansion, 0) < 0) return false;
  Setup_Switch(r, &t->crack_cases, 1, &t->crack_check);
  Setup_Switch(r, &t->fatigue_cases, 2, &t->fatigue_check);
  Setup_Switch(r, &t->stress_cases, 1, &t->stress_check);
  if (t->tightness_method == 1) Setup_Switch(r, &t->tightness_cases, 1, &t->tightness_check);
  Setup_Switch(r, &t->fire_cases, 1, &t->fire_design);
  return true;
}

// The unreinforced-concrete factors of step 8 and step 16.
void Plain_Concrete_Factors(Run& r) {
  // With the EN codes plain concrete lowers the strength through alpha, unless the record carries
  // the mark for reinforced; the other codes change gamma_c. A run comes here at most once: mode 0
  // from step 8, mode 1 from step 16.
  Stbmat_Set& m = r.m();
  if (r.en && m.ec2) {
    if (r.concrete().reinforced_mark < 0.001) r.concrete().alpha = m.ec2->alpha_cc_pl;
  } else {
    m.gamma_c = Stbmat_Get_Plain_Concrete_Factor(m.situation, r.concrete().fck, m.gamma_c);
  }
  // alpha and gamma_c are inputs of the set values, which would otherwise still belong to
  // reinforced concrete.
  Stbmat_Calc_Set_Values(&m, 0);
}

// Adds the unit cases of the robustness reinforcement (step 8).
void Add_Unit_Cases(Run& r) {
  // Builds larger arrays, copies the old cases and results and then swaps them in. The count grows
  // by the number of layers, but the space is reserved for the larger of layers and expansion:
  // type 7 gets 8 more places and counts 4 of them.
  Stb_Verification_Record* t = r.t;
  Stb_Load_Case_List& l = t->uls_cases;
  const int old = std::max(l.count, 0);
  const int n = old + std::max(r.layers, r.expansion);
  Stb_Design_Load_Case* cases = nullptr;
  Stb_Load_Case_Result* results = nullptr;
  // Both allocators report success with -1. If the first fails, the second is not called and its
  // pointer stays null; the old arrays are untouched up to here.
  const bool ok = Stb_Alloc_Case_Array(&cases, n) == -1 && Stb_Alloc_Case_Results(&results, n) == -1;
  if (!ok) {
    Stb_Free_Case_Array(&cases);
    Stb_Free_Work_Array(reinterpret_cast<void**>(&results));
    Line(r.err, " Speicherfehler\n"_cp);
    t->as_min_input = 0.0;
    return;
  }
  for (int i = 0; i < old && l.cases; ++i) cases[i] = l.cases[i];
  for (int i = 0; i < old && t->case_results; ++i) results[i] = t->case_results[i];
  // One case per layer follows the user's cases, so their indices do not change.
  for (int i = old; i < old + r.layers; ++i) cases[i].gamma = 1.0;
  // The old arrays are released after the copy; from here the task owns the new ones.
  Stb_Free_Case_Array(&l.cases);
  Stb_Free_Work_Array(reinterpret_cast<void**>(&t->case_results));
  l.cases = cases;
  t->case_results = results;
  l.count = old + r.layers;
}

// Step 8.
void Reinforcement_Limits(Run& r) {
  Stb_Verification_Record* t = r.t;
  t->rho_min = 0.0;
  if (t->calc_mode == 0 && !Plain_Concrete) {
    // rho_min has two meanings. For the older codes it is the entered minimum ratio; for the newer
    // ones it is a mark of 1 that the robustness reinforcement is wanted, and as_min_input selects
    // its rule.
    if (!r.newer) {
      if (t->as_min_mode == 1) t->rho_min = t->as_min_input;
    } else if (t->as_min_input >= 0.001) {
      bool reached = true, add = true;
      if (t->section_type == 6) {
        t->as_min_input = 3.1;
        add = false;
      } else if (t->section_type == 5) {
        t->as_min_input = 2.1;
      } else {
        // The rule is rounded to a whole number: 1.4 counts as rule 1, whereas 2.6 becomes 3 and
        // is ignored.
        const long rule = std::lround(t->as_min_input);
        reached = rule == 1 || rule == 2;
        add = reached;
      }
      if (reached) {
        // These codes need no unit cases, yet rho_min is still marked below.
        if ((r.en && r.m().ec2 && r.m().ec2->base_code == 0) || r.oenorm) add = false;
        if (add) Add_Unit_Cases(r);
        t->rho_min = 1.0;
      }
    }
  } else if (t->calc_mode == 0) {
    if (!r.newer || r.oenorm) {
      r.Fail(" alte Norm: unbewehrter Beton nicht möglich !\n"_cp);
    } else {
      Plain_Concrete_Factors(r);
    }
  }
  if (t->as_max_in_percent)
    t->rho_max = t->as_max_input;
  else
    t->rho_max = t->area > 0.0 ? t->as_max_input * 0.0001 / t->area * 100.0 : 100.0;
  t->rho_max = std::min(t->rho_max, 100.0);
  // The upper limit wins, so the range handed on cannot be reversed.
  if (t->rho_min > t->rho_max) t->rho_min = t->rho_max;
}

// Step 9.
void Crack_Checks(Run& r) {
  Stb_Verification_Record* t = r.t;
  // The older codes have no fire or tightness checks. This comes before the crack switch is
  // tested, so it also applies when no crack check is wanted.
  if (!r.newer) {
    t->fire_design = 0;
    t->tightness_check = 0;
    t->fire_table_check = 0;
  }
  if (!t->crack_check) return;
  if (r.oenorm && t->crack_method == 4) {
    t->crack_method = 1;
    t->crack_class = -1;
  }
  if (t->crack_method < 0) return;
  // Method 0 works with an entered strain instead of a crack width, so it needs the first crack
  // value and leaves before the width is handled.
  if (t->crack_method == 0) {
    if (t->crack_values[0] < 0.001) r.Fail(" Rissnachweis: zul. Dehnung ?\n"_cp);
    return;
  }
  if (r.newer) {
    // Newer codes do not use the class of the older ones. A width already present in crack_wk is
    // kept, otherwise the input is copied.
    t->crack_class = -1;
    if (t->crack_wk < 0.001) t->crack_wk = t->crack_wk_input;
    if (t->crack_wk_input < 0.001) r.Fail(" Rissnachweis: Rissbreite ?\n"_cp);
    return;
  }
  double width = t->crack_wk_input;
  if (t->crack_method == 1 || t->crack_method == 4) {
    const int c = t->crack_class;
    if (c < 0) {
      r.failed = true;
    } else {
      // The class fixes the width and replaces the entered one: 0 gives 0.4, 1 to 3 give 0.25, 4
      // gives 0.2 and higher classes 0.15. Methods other than 1 and 4 keep the entered width.
      width = c == 0 ? 0.4 : c <= 3 ? 0.25 : c == 4 ? 0.2 : 0.15;
      t->crack_wk_input = width;
    }
  }
  t->crack_wk = width;
  if (width < 0.001) r.Fail(" Rissnachweis: Rissbreite ?\n"_cp);
}

// Step 10.
void Fatigue_Checks(Run& r) {
  Stb_Verification_Record* t = r.t;
  if (!t->fatigue_check) return;
  // A stress range needs two states. The test applies to switch value 1; a value of 2 means that a
  // fatigue list of its own was set up.
  if (t->fatigue_check == 1 && t->uls_cases.count < 2)
    r.Fail(" Schwingnachweis: Anzahl Lastfälle ≥ 2 !\n"_oli);
  Stbmat_Set& m = r.m();
  if (r.newer) {
    // The variant chooses between two entered ranges, here and for shear. They are tested after
    // the choice, so an empty value of the other variant does no harm.
    t->stress_range = t->fatigue_variant ? t->stress_range_b : t->stress_range_a;
    if (t->stress_range_required && t->stress_range < 0.001)
      r.Fail(" Schwingnachweis: Schwingbreite ?\n"_cp);
    if (t->fatigue_shear_check) {
      t->stress_range_shear = t->fatigue_variant ? t->stress_range_shear_b : t->stress_range_shear_a;
      if (t->stress_range_required && t->stress_range_shear < 0.001)
        r.Fail(" Ermüdungsnachweis: Schwingbreite für Querkraft ?\n"_cp);
    }
    // Variant 1 fixes the steel factor at 1 whatever was entered. Otherwise an empty factor is
    // taken from the material set, which Prepare_Materials has filled before.
    if (t->fatigue_variant == 1)
      t->fatigue_gamma_s = 1.0;
    else if (t->fatigue_gamma_s < 0.001)
      t->fatigue_gamma_s = m.gamma_s;
    if (t->fatigue_gamma_c < 0.001) t->fatigue_gamma_c = m.gamma_c;
  } else {
    // The older codes have a range field of their own, take 1 as default for the steel factor and
    // know no fatigue check for shear.
    t->stress_range = t->stress_range_din;
    if (t->stress_range < 0.001) r.Fail(" Schwingnachweis: Schwingbreite ?\n"_cp);
    if (t->fatigue_gamma_s < 0.001) t->fatigue_gamma_s = 1.0;
    t->fatigue_shear_check = 0;
  }
}

// Step 11.
void Stress_Checks(Run& r) {
  Stb_Verification_Record* t = r.t;
  if (!t->stress_check) return;
  Stbmat_Set& m = r.m();
  if ((r.newer && !m.edition) || !r.newer) {
    t->stress_linear = 0;
    t->stress_bar_mode = 0;
  }
  const double fck = r.concrete().fck;
  // Limit and factor are two views of one value: the mode tells which was entered, and the other
  // is derived. A limit of 18 at fck = 30 gives 0.6; a factor of 0.6 gives 18. Without a strength
  // the factor becomes 0 instead of a division by zero.
  if (t->stress_limit_c_mode == 1)
    t->stress_factor_c = fck > 0.0 ? t->stress_limit_c / fck : 0.0;
  else
    t->stress_limit_c = fck * t->stress_factor_c;
  // The characteristic strength is recovered from the design value of the first steel record, so
  // gamma_s must be the factor with which fyd was formed: 434.8 * 1.15 gives about 500.
  const double fyk = (m.steel && m.steel_count > 0) ? m.steel[0].fyd * m.gamma_s : 0.0;
  if (t->stress_limit_s_mode == 1)
    t->stress_factor_s = fyk > 0.0 ? t->stress_limit_s / fyk : 0.0;
  else
    t->stress_limit_s = fyk * t->stress_factor_s;
}

// Step 12; true: step 16 follows at once.
bool Tightness_Fire_Tables(Run& r) {
  Stb_Verification_Record* t = r.t;
  const int type = t->section_type;
  Stbmat_Set& m = r.m();
  if (t->tightness_check) {
    // For these shapes and codes the method is reset to 0, while the switch itself stays on.
    if (type == 1 || type == 2 || type == 3 || type == 6 || !r.newer || r.oenorm) {
      t->tightness_method = 0;
    } else if (t->tightness_method == 1) {
      // Defaults replace just the empty inputs. The minimum depth of the compression zone is 20
      // for variant 1 and 30 for the others.
      if (t->tightness_variant == 1) {
        if (t->tightness_factor_crack < 0.001) t->tightness_factor_crack = 1.25;
        if (t->tightness_factor_x < 0.001) t->tightness_factor_x = 1.5;
        if (t->tightness_x_min < 0.001) t->tightness_x_min = 20.0;
      } else if (t->tightness_x_min < 0.001) {
        t->tightness_x_min = 30.0;
      }
    }
  }
  if (t->fire_table_check) {
    if (!r.newer || r.oenorm || m.ec2_flag_2 || m.edition) t->fire_table_method = 0;
    // Method 3 is the column table, which has no meaning for a plate, so plates go on with method
    // 1.
    if (t->fire_table_method == 3 && type >= 5 && type <= 7) t->fire_table_method = 1;
    if (t->fire_table_method == 1 || t->fire_table_method == 3) {
      if (t->fire_table_force_factor < 0.001) t->fire_table_force_factor = 0.7;
      const bool column = t->fire_table_method == 3;
      // An entered table code is kept. Code 0 picks one by shape and design code; the column
      // variant is told apart just under ec2_flag.
      if (t->fire_table_code == 0) {
        if (!m.ec2_flag)
          t->fire_table_code = type == 5 ? 912 : (type == 6 || type == 7) ? 35 : 31;
        else
          t->fire_table_code = type == 5 ? 58 : (type == 6 || type == 7) ? 541 : column ? 57 : 521;
      }
      if ((type == 6 || type == 7) && t->fire_table_load_factor < 0.001)
        t->fire_table_load_factor = m.ec2_flag ? 0.7 : 1.0;
      // A negative option keeps an entered ratio and fills an empty one. Otherwise the ratio is
      // overwritten: 0.7 for code 57, else 1 when a load factor is present and 0.7 when it is not.
      if (t->fire_table_option < 0) {
        if (t->fire_table_ratio < 0.001) t->fire_table_ratio = t->fire_table_load_factor < 0.001 ? 0.7 : 1.0;
      } else if (t->fire_table_code == 57) {
        t->fire_table_ratio = 0.7;
      } else {
        t->fire_table_ratio = t->fire_table_load_factor >= 0.001 ? 1.0 : 0.7;
      }
    }
  }
  // A serviceability run works with given reinforcement, so it leaves before the starting areas
  // below would overwrite it.
  if (t->calc_mode == 4) {
    if (!r.newer) t->din1045_flag = 1;
    return true;
  }
  // The design starts with 1 cm² in each layer. Reinforcement_Input later clears the layers that
  // have no axis distance and so finds out whether a layer is left to design.
  t->as_top = t->as_bottom = 0.0001;
  if (r.layers == 4) t->as_top_2 = t->as_bottom_2 = 0.0001;
  if (type >= 5 && type <= 7)
    t->plate_factor = std::clamp(t->plate_factor, 0.0, 1.0);
  else
    t->plate_factor = 0.0;
  // Older codes skip steps 13 to 15, so the shear input is put in order here: a stirrup steel
  // outside the four listed values becomes 2.
  if (!r.newer) {
    if (t->shear_check) {
      t->shear_detail = 0;
      const int s = t->stirrup_steel;
      if (s != 0 && s != 1 && s != 2 && s != 13) t->stirrup_steel = 2;
    }
    t->din1045_flag = 1;
    return true;
  }
  return false;
}

// Step 13.
void Glass_Fibre_Bars(Run& r) {
  Stb_Verification_Record* t = r.t;
  Stbmat_Set& m = r.m();
  if (r.oenorm) t->fire_design = 0;
  bool combar = false;
  // One glass fibre record among the steels is enough to apply the restrictions to the whole
  // section.
  for (int i = 0; m.steel && i < m.steel_count; ++i) combar = combar || m.steel[i].grade == 5;
  if (!combar) return;
  if (t->crack_check) {
    const int n = r.layers == 4 ? 4 : 2;
    // The crack values are limited to the range 8 to 32, for as many layers as the section has.
    for (int i = 0; i < n; ++i) t->crack_values[i] = std::clamp(t->crack_values[i], 8.0, 32.0);
    // Scope 2 leaves out the minimum reinforcement. Without_Combinations runs afterwards and then
    // drops the crack check if it has no load cases.
    if (t->crack_scope < 2 && (t->crack_method == 1 || t->crack_method == 4)) {
      Line(r.err, " Rissnachweis - ComBAR GFK: Bestimmung der Mindestbewehrung nach 7.3.2 nicht "
                  "zulässig  →  deaktiviert !\n"_oli);
      PrintMessage("%s", "Rissnachweis - ComBAR GFK: Bestimmung der Mindestbewehrung nach 7.3.2 "
                         "nicht zulässig.\nWird deaktiviert !"_cp);
      t->crack_scope = 2;
    }
    // Method 1 may have been chosen together with the limit of the width. It is replaced by method
    // 4, so the crack check itself goes on.
    if (t->crack_limit_width && t->crack_method == 1) {
      Line(r.err, " Rissnachweis - ComBAR GFK: Begrenzung der Rissbreite nach 7.3.3 nicht "
                  "zulässig  →  Wird geändert !\n"_oli);
      PrintMessage("%s", "Rissnachweis - ComBAR GFK: Begrenzung der Rissbreite nach 7.3.3 nicht "
                         "zulässig.\nWird geändert !"_cp);
      t->crack_method = 4;
    }
  }
  if (t->fatigue_check) {
    Line(r.err, " Ermüdungsnachweis - ComBAR GFK nicht zulässig  →  deaktiviert !\n"_oli);
    PrintMessage("%s", "Ermüdungsnachweis - ComBAR GFK nicht zulässig.\nWird deaktiviert !"_cp);
    t->fatigue_check = 0;
  }
  if (t->tightness_check) {
    Line(r.err, " Dichtigkeitsnachweis - ComBAR GFK nicht zulässig  →  deaktiviert !\n"_oli);
    PrintMessage("%s", "Dichtigkeitsnachweis - ComBAR GFK nicht zulässig.\nWird deaktiviert !"_cp);
    t->tightness_check = 0;
  }
  if (t->fire_design) {
    Line(r.err, " Brandschutzsnachweis - ComBAR GFK nicht implementiert  →  deaktiviert !\n"_oli);
    PrintMessage("%s", "Brandschutzsnachweis - ComBAR GFK nicht zulässig.\nWird deaktiviert !"_cp);
    t->fire_design = 0;
  }
}

// Step 14.
void Without_Combinations(Run& r) {
  Stb_Verification_Record* t = r.t;
  // A switch still at 1 has no load cases of its own, and a check that depends on them is turned
  // off instead of failing the run. The crack check needs them just in scope 2, the tightness
  // check in method 1.
  if (t->crack_check == 1 && t->crack_scope == 2) {
    Line(r.err, " Rissnachweis - Lastkombination ?\n Wird deaktiviert !\n"_cp);
    t->crack_check = 0;
  }
  if (t->fatigue_check == 1) {
    Line(r.err, " Ermüdungsnachweis - Lastkombinationen ?\n Wird deaktiviert !\n"_cp);
    t->fatigue_check = 0;
  }
  if (t->stress_check == 1) {
    Line(r.err, " Spannungsnachweis - Lastkombinationen ?\n Wird deaktiviert !\n"_cp);
    t->stress_check = 0;
  }
  if (t->tightness_check == 1 && t->tightness_method == 1) {
    Line(r.err, " Dichtigkeitsnachweis - Lastkombinationen ?\n Wird deaktiviert !\n"_cp);
    t->tightness_check = 0;
  }
}

// Step 15, fire design.
void Fire_Design_Checks(Run& r) {
  Stb_Verification_Record* t = r.t;
  if (!t->fire_design) return;
  r.m().fire_mark = 0;
  const int type = t->section_type;
  if (type != 0 && type != 1 && type != 3) {
    Line(r.err, " Brandschutzbemessung - Querschnittstyp ?\n Bemessung wird nicht durchgeführt !\n"_cp);
    t->fire_design = 0;
    return;
  }
  t->fire_density = std::max(t->fire_density, r.concrete().density);
  // Negative methods take entered temperatures. These are raised to at least 20, the lower end of
  // the material tables, and the inputs for computing a temperature field are left alone.
  if (t->fire_method < 0) {
    t->fire_temp_1 = std::max(t->fire_temp_1, 20.0);
    t->fire_temp_3 = std::max(t->fire_temp_3, 20.0);
    t->fire_temp_4 = std::max(t->fire_temp_4, 20.0);
    t->fire_temp_5 = std::max(t->fire_temp_5, 20.0);
    t->fire_temp_6 = std::max(t->fire_temp_6, 20.0);
    t->fire_temp_2a = std::max(t->fire_temp_2a, 0.0);
    t->fire_temp_2b = std::max(t->fire_temp_2b, 0.0);
    return;
  }
  t->fire_alpha_c = std::max(t->fire_alpha_c, 0.0);
  t->fire_emissivity = std::clamp(t->fire_emissivity, 0.0, 1.0);
  t->fire_reduction = std::max(t->fire_reduction, 0.0);
  // Method 1 works with a limiting isotherm and takes 500 when none is given. The other methods
  // divide the section into zones and need at least 3.
  if (t->fire_method == 1) {
    if (t->fire_isotherm < 0.001) t->fire_isotherm = 500.0;
  } else {
    t->fire_zones = std::max(t->fire_zones, 3);
    if (t->fire_method == 2) t->fire_zone_flag = 1;
  }
  // fire_sides is a bit mask of heated sides. A circle has no separate sides, so any entry becomes
  // all four bits, 15. For type 1 bit 8 brings in bits 1 and 2: 8 becomes 11.
  if (type == 3 && t->fire_sides != 0) t->fire_sides = 15;
  if (type == 1 && (t->fire_sides & 8)) t->fire_sides |= 1 | 2;
  // Without a heated side no temperature can be computed. This counts as a failure, unlike the
  // unsuitable shape above, which merely switches the fire design off.
  if (t->fire_sides == 0) {
    r.Fail(" Brandschutzbemessung - Brandseite ?\n Temperaturprofil kann nicht ermittelt werden !\n"_cp);
    t->fire_design = 0;
  }
}

// Step 15, shear.
void Shear_Checks(Run& r) {
  Stb_Verification_Record* t = r.t;
  if (!t->shear_check) return;
  Stbmat_Set& m = r.m();
  if (r.oenorm) {
    t->flange_share_top = t->flange_share_bottom = t->dm_flange = t->dx_flange = 0.0;
    // The shear check under this code needs room for stress cases even when the task brings none.
    // If the allocation fails, the check is dropped and the run continues.
    if (t->stress_cases.count < 1 && !t->stress_cases.cases) {
      if (Stb_Alloc_Case_Array(&t->stress_cases.cases, r.expansion) != -1) {
        Line(r.err, " Schubnachweis - Speicherfehler\n Wird deaktiviert !\n"_cp);
        t->shear_check = 0;
        return;
      }
    }
    // This code fixes alpha_ct and overrides an entry; the others use 1 just when nothing was
    // entered.
    t->alpha_ct = 1.1;
  } else if (t->alpha_ct < 0.001) {
    t->alpha_ct = 1.0;
  }
  if (t->stirrup_steel == 14)
    t->stirrup_steel = 6;
  else if (t->stirrup_steel > 13)
    t->stirrup_steel = 13;
  const int type = t->section_type;
  // Stirrup steel 6 stays available for types 5 and 7 and for a rectangle with a member kind of 1
  // or more. Elsewhere it is replaced by 3.
  const bool keep = type == 0 && t->member_kind >= 1;
  if (type != 5 && type != 7 && !keep) {
    if (t->stirrup_steel == 6) {
      t->stirrup_steel = 3;
    } else if (t->stirrup_steel == 13 && m.steel && m.steel_count > 0 && m.steel[0].grade == 6) {
      t->stirrup_steel = 3;
    }
  }
  if (!r.oenorm && (t->stirrup_steel == 11 || t->stirrup_steel == 12)) t->stirrup_steel = 13;
  if ((m.edition && Nad_Get_Norm_Edition() == 1) || type == 3) {
    t->with_joint = 0;
  } else if (t->with_joint) {
    // In web mode the joint input is not the user's: width and angle come from the section and the
    // strut angle, the rest is fixed. With b = 0.3 and bf_top = 0.2 the narrower 0.2 governs and
    // shear_flange becomes 2.
    if (t->shear_web_mode) {
      t->joint_b_i = t->b;
      t->shear_flange = 1;
      if (type == 1 && t->b > t->bf_top + 0.01) {
        t->joint_b_i = t->bf_top;
        t->shear_flange = 2;
      }
      t->joint_roughness = 2;
      t->joint_dynamic = 0;
      t->joint_beta = 1.0;
      t->joint_sigma_n = 0.0;
      t->joint_alpha = t->theta_user;
    } else {
      if (r.oenorm && t->joint_roughness >= 3) t->joint_roughness = 2;
      if (t->stirrup_steel == 6) {
        t->joint_dynamic = 0;
        t->joint_beta = 1.0;
        t->joint_sigma_n = 0.0;
      }
    }
  }
  if (t->shear_alpha < 0.001) t->shear_alpha = 90.0;
  // An entered angle counts just for a circle and between 10 and 100; everything else is set to
  // 100. Mode 3 uses the same field for its own result of 90 or -90.
  if (!(type == 3 && t->dist_angle >= 10.0 && t->dist_angle <= 100.0)) t->dist_angle = 100.0;
  if (Plain_Concrete) t->shear_detail = 0;
}

// Brings the three input forms to cm². Mode 1 is percent of the section: 1 % of 0.15 m² gives 15.
// Mode 2 is a number of bars: 4 bars of index 4 give 4 * 0.01 * 78.5398 = 3.14. Other modes hold
// cm² already.
double Layer_Area_cm2(const Stb_Verification_Record* t, double input, int bar) {
  switch (t->as_input_mode) {
    case 1:
      return input * t->area * 100.0;
    case 2:
      return input * 0.01 * Stb_Bar_Area_mm2(bar);
    default:
      return input;
  }
}

// Step 16; false: stop.
bool Reinforcement_Input(Run& r) {
  Stb_Verification_Record* t = r.t;
  if (t->calc_mode >= 1 && t->calc_mode <= 3) {
    t->result_flag_end = 0;
    // Mode 1 did not pass step 8, so the factors for plain concrete are applied here.
    if (t->calc_mode == 1 && Plain_Concrete) {
      if (!r.newer || r.oenorm)
        r.Fail(" alte Norm: unbewehrter Beton nicht möglich !\n"_cp);
      else
        Plain_Concrete_Factors(r);
    }
  }
  // The order starts with the bottom layer and must match the block below, which reads the same
  // four places.
  double* g = Given_Layer_Areas;
  g[0] = Layer_Area_cm2(t, t->as_bottom_input, t->bar_bottom);
  g[1] = Layer_Area_cm2(t, t->as_top_input, t->bar_top);
  g[2] = Layer_Area_cm2(t, t->as_bottom_2_input, t->bar_bottom_2);
  g[3] = Layer_Area_cm2(t, t->as_top_2_input, t->bar_top_2);
  if (t->asw_input_mode == 0) {
    t->asw_given = t->asw_input;
  } else if (t->asw_input_mode == 1) {
    // Two legs per stirrup, with the spacing as input: index 2 at 10 gives 2 * 50.2655 / 10 =
    // 10.05. A spacing near zero means no stirrups and is not used as divisor.
    t->asw_given = t->asw_input < 0.001 ? 0.0 : 2.0 * Stb_Bar_Area_mm2(t->bar_stirrup) / t->asw_input;
  }
  // A design keeps its starting areas; the other modes replace them with the given ones, converted
  // from cm² to m².
  if (t->calc_mode != 0) {
    t->as_bottom = g[0] * 0.0001;
    t->as_top = g[1] * 0.0001;
    t->as_bottom_2 = g[2] * 0.0001;
    t->as_top_2 = g[3] * 0.0001;
    if (t->section_type >= 5 && t->section_type <= 7) {
      // In a plate an empty layer of the first direction takes the area of the second. The reverse
      // is not done.
      if (t->as_bottom < kFloatEps) t->as_bottom = t->as_bottom_2;
      if (t->as_top < kFloatEps) t->as_top = t->as_top_2;
    }
  }
  // A layer without an axis distance has no position in the section, so its area is removed,
  // whether it was entered or is a starting value.
  if (t->d_top < 0.001) t->as_top = 0.0;
  if (t->d_bottom < 0.001) t->as_bottom = 0.0;
  if (t->d_top_2 < 0.001) t->as_top_2 = 0.0;
  if (t->d_bottom_2 < 0.001) t->as_bottom_2 = 0.0;
  // Both main layers were cleared above, so the design has nothing to vary and the run stops.
  if (t->calc_mode == 0 && t->as_bottom < kFloatEps && t->as_top < kFloatEps) {
    Line(r.err, " Bemessung: Eingabeparameter überprüfen !\n"_cp);
    return false;
  }
  if (t->calc_mode == 3) {
    double H = t->h;
    // The two directions of a plate strip share the distribution.
    const bool plate = t->section_type >= 5 && t->section_type <= 7;
    double top = plate ? (t->d_top + t->d_top_2) / 2.0 : t->d_top;
    double bottom = plate ? (t->d_bottom + t->d_bottom_2) / 2.0 : t->d_bottom;
    // For a circle h is the radius, so the depth is twice h, and one axis distance serves both
    // sides.
    if (t->section_type == 3) {
      H = 2.0 * t->h;
      top = bottom = t->d_bottom;
    }
    // The two entered values refer either to the edge or to the layer. z runs downwards from the
    // top edge.
    const double z1 = t->dist_ref_1 == 1 ? 0.0 : top;
    const double z2 = t->dist_ref_2 == 1 ? H : H - bottom;
    // Line through both values, also used beyond them. With H = 50, distances of 5 and values 10
    // and 2 at the layers, the edges get 11 and 1. If both reference points coincide, the first
    // value holds over the whole depth.
    auto at = [&](double z) {
      if (z2 == z1) return t->dist_value_1;
      return t->dist_value_1 + (t->dist_value_2 - t->dist_value_1) * (z - z1) / (z2 - z1);
    };
    t->dist_top_edge = at(0.0);
    t->dist_top_layer = at(top);
    t->dist_bottom_layer = at(H - bottom);
    t->dist_bottom_edge = at(H);
    // The smaller edge value sets the direction, and the layer on the far side is kept with it.
    // For edges of 11 and 1 that is the bottom edge with -90 and the top layer. Equal edges go to
    // the top.
    if (t->dist_top_edge <= t->dist_bottom_edge) {
      t->dist_min = t->dist_top_edge;
      t->dist_angle = 90.0;
      t->dist_opposite = t->dist_bottom_layer;
    } else {
      t->dist_min = t->dist_bottom_edge;
      t->dist_angle = -90.0;
      t->dist_opposite = t->dist_top_layer;
    }
  }
  return true;
}

// Step 17: the failure exit drops trailing empty design cases.
int Failure_Exit(Stb_Verification_Record* t) {
  // Shortens the count from the end and stops at the first case with a force or moment, so empty
  // cases between others keep their place. gamma is not looked at. The array itself is not
  // resized.
  Stb_Load_Case_List& l = t->uls_cases;
  if (!l.cases) {
    l.count = 0;
    return 1;
  }
  while (l.count > 0) {
    const Stb_Design_Load_Case& c = l.cases[l.count - 1];
    if (c.n_1 != 0.0 || c.m_1 != 0.0 || c.n_2 != 0.0 || c.m_2 != 0.0 || c.v != 0.0 || c.t != 0.0)
      break;
    --l.count;
  }
  return 1;
}

// Step 18.
int Section_And_Run(Run& r) {
  Stb_Verification_Record* t = r.t;
  // The section is created for this call alone and released on each way out after the allocation.
  auto* section = static_cast<Stb_Section*>(
      Mem_Calloc(__FILE__, __LINE__, "section", 1, sizeof(Stb_Section)));
  if (!section) {
    Line(r.err, " Fehler beim Querschnitterstellen !\n"_cp);
    Line(r.err, kAbort);
    return 1;
  }
  Stb_Init_Querschnitt(section);
  // A plate strip is built as a rectangle, type 0; its special treatment lies in the layers and
  // the expansion passed to the core.
  const int type = (t->section_type >= 5 && t->section_type <= 7) ? 0 : t->section_type;
  // Success is bit 0 of the return value, so the result is masked instead of compared.
  if (!(Stb_Build_Querschnitt(section, type, t->h, t->b, t->hf_top, t->bf_top, t->hf_bottom,
                              t->bf_bottom, t->d_top, t->d_bottom, -1.0, &t->materials) &
        1)) {
    Mem_Free(__FILE__, __LINE__, "section", section);
    Line(r.err, " Fehler beim Querschnitterstellen !\n"_cp);
    Line(r.err, kAbort);
    return 1;
  }
  // The status is kept before the section is released and then turned into a message. Codes 1 to 6
  // return 1, a stop by the user returns -1 without the abort line, and any other value counts as
  // success.
  const int status = Stb_Verify_Section(t, 0, &section, r.expansion, r.layers);
  Mem_Free(__FILE__, __LINE__, "section", section);
  const char* text = nullptr;
  switch (status) {
    case 1:
      text = " Allgemeiner Fehler !\n"_cp;
      break;
    case 2:
      text = " Fehler beim Querschnitterstellen !\n"_cp;
      break;
    case 3:
      text = " Fehler beim Sicherheitsnachweis !\n"_cp;
      break;
    case 4:
      text = " Fehler beim Dehnungszustand !\n"_cp;
      break;
    case 5:
      text = " Fehler bei der Berechnung der Spannungsresultierenden !\n"_cp;
      break;
    case 6:
      text = " Fehler bei der Bemessung !\n"_cp;
      break;
    case 10:
      Line(r.err, " Programmabbruch durch den Anwender !\n"_cp);
      return -1;
    default:
      return 0;
  }
  Line(r.err, text);
  Line(r.err, kAbort);
  return 1;
}

// Guards of the arrays that the task hands in; false: the task cannot run.
bool Task_Arrays_Usable(Stb_Verification_Record* t) {
  // Runs before every other step, since those use the first concrete record without a test. A task
  // without steel passes as long as its steel count is 0.
  const Stbmat_Set& m = t->materials;
  if (!m.concrete || m.concrete_count < 1) return false;
  if (m.steel_count < 0 || (m.steel_count > 0 && !m.steel)) return false;
  Stb_Load_Case_List& l = t->uls_cases;
  if (l.count < 0 || (l.count > 0 && !l.cases)) return false;
  // A count of input cases without an array is corrected to 0 and does not stop the run.
  if (l.input_count > 0 && !l.input_cases) l.input_count = 0;
  // The array allocated here belongs to the task and stays with it after the run.
  if (l.count > 0 && !t->case_results)
    return Stb_Alloc_Case_Results(&t->case_results, l.count) == -1;
  return true;
}

}  // namespace

// Gives access to the module's own variable, so the caller can also write to it. It is one value
// per process and is reset at the start of each run; two verifications must therefore not run at
// the same time.
int& Stb_Plain_Concrete() {
  return Plain_Concrete;
}

// Points to four values in cm², in the order in which Reinforcement_Input fills them. They are
// shared by all runs and change with the next one.
double* Stb_Given_Layer_Areas() {
  return Given_Layer_Areas;
}

double Stb_Bar_Area_mm2(int index) {
  return index >= 0 && index < 12 ? kBarArea[index] : 0.0;
}

// Returns 0 on success, 1 on failure and -1 when the user has stopped the run. The task is changed
// on the way: inputs are corrected, checks switched off and arrays replaced, so a second run
// starts from the adjusted values.
int Stb_Calc_Verification(Stb_Verification_Record* task, FILE* err) {
  if (!task) return 1;
  Run r{task, err};
  Stb_Verification_Record* t = task;
  const int type = t->section_type;
  const bool plate = type >= 5 && type <= 7;
  // A plate has top and bottom layers in two directions, the other shapes in one.
  r.layers = plate ? 4 : 2;
  r.expansion = type == 5 ? 4 : type == 6 ? 2 : type == 7 ? 8 : 1;
  const Stbmat_Set& m = t->materials;
  r.en = m.ec2_flag || m.ec2_flag_2;
  // If both flags are set, ec2_flag decides the id.
  r.material_id = m.ec2_flag ? 4 : m.ec2_flag_2 ? 21 : 1;
  r.newer = m.norm_code != 0;
  r.oenorm = m.oe_flag != 0;
  Plain_Concrete = 0;

  if (!Task_Arrays_Usable(t)) {
    Line(err, " Allgemeiner Fehler !\n"_cp);
    Line(err, kAbort);
    return Failure_Exit(t);
  }
  // Mode 3 keeps the results already in the record and works out a distribution from its input;
  // the other modes start from cleared results.
  if (t->calc_mode != 3) Reset_Results(t);
  t->rho_min = 0.0;
  if (t->calc_mode != 3) Code_Restrictions(r);
  // A serviceability run without any check has nothing to compute. Tightness counts just with
  // method 1, the one that has load cases.
  if (t->calc_mode == 4 && !t->crack_check) {
    const bool any = t->fatigue_check || t->stress_check ||
                     (t->tightness_check && t->tightness_method == 1);
    if (!any) r.Fail(" Kein Nachweis im Gebrauchszustand definiert !\n"_cp);
  }
  // For the older codes the material set is used as the caller has prepared it.
  if (r.newer) Prepare_Materials(r);
  // Has to precede Reinforcement_Limits, which reads the plain concrete mark set here.
  if (t->calc_mode == 0 || t->calc_mode == 1) Plain_And_Circle(r);
  Confined_Column(r);
  if (!Plate_Setup(r)) return Failure_Exit(t);

  // Modes 1 to 3 go straight to the reinforcement input; the steps between concern the design and
  // the serviceability run.
  bool to_input = t->calc_mode != 0 && t->calc_mode != 4;
  if (!to_input) {
    Reinforcement_Limits(r);
    Crack_Checks(r);
    Fatigue_Checks(r);
    Stress_Checks(r);
    // Comes last of the five, because its result decides whether the steps for the newer codes
    // follow.
    to_input = Tightness_Fire_Tables(r);
  }
  if (!to_input && t->calc_mode == 0 && r.newer) {
    // Goes first in this group: it can set the crack scope to 2, and the next step has to see that
    // when it looks for load cases.
    Glass_Fibre_Bars(r);
    Without_Combinations(r);
    Fire_Design_Checks(r);
    Shear_Checks(r);
  }
  // Runs even after a noted failure, so its messages appear in the same run. The flag is tested
  // just after it, and the core is not called with a failed task.
  if (!Reinforcement_Input(r)) return Failure_Exit(t);
  if (r.failed) return Failure_Exit(t);
  return Section_And_Run(r);
}
