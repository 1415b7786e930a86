// The fire phases of the verification core. The fire path turns the task
// into one fire scenario, computes (or reuses) the temperature field,
// reduces it to the concrete and bar temperatures and the damaged depths,
// derives the material values at temperature and designs the reduced
// section for the fire load cases. The final checks compare the utilisation
// of every design case with the load ratio the fire tables admit (raising
// the reinforcement where asked) and find the depth of the compression zone.
//
// What the fire phases guard and choose:
// - A section exposed on its sides gets the damaged side depth from the
//   scenario (or the given reduction) even when neither top nor bottom is
//   exposed, so that its width is reduced; the larger of the top and bottom
//   depths would be 0 there.
// - The temperature points are sized for the bars the section model holds
//   (ten per bar), not for two bars.
// - Fire load cases beyond the design cases (fire_design 2) are designed
//   without a result record to write into, so that nothing is written past
//   the end of the result array.
// - The column method receives the bar area in cm², its own unit; the
//   tables receive it in cm² like the concrete area, so that their limit
//   As <= 0.04 Ac compares like with like.
// - A table that admits no load ratio makes the case and the utilisation
//   read -1.0, so that the report does not show the plain utilisation as if
//   the table had admitted it.
// - The tables without a load ratio (slabs, flat slabs, key 912: 0.0) raise
//   no reinforcement, where a raise would only add a step in each of the
//   100 passes.
// - The hot design's section holds both corner bars in each layer also
//   without reductions (STB_MODEL_BOTH_CORNERS); with one corner bar per
//   layer the bending of a section under given temperatures would be skew.
// - When both single-layer trials of the hot design succeed and the
//   two-layer trial fails, the smaller single-layer trial is taken.
// Data of the task: the EC2 block supplies the high-strength class
// (hsc_class_fire), the two integers mode_lambda_lim (the field's spare int)
// and mode_lambda_c (conductivity mode), the two doubles lambda_c_fire
// (conductivity weight) and k_fire_reduction (isotherm scale) and the
// strength factor k_m_fire; the flag "reinforcement raised" of a case is
// bit 1 of its second flag word.
#include "verify/fire_core.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/utl.h"
#include "platform/cp850.h"
#include "platform/oli_layout.h"
#include "rcsection/layered_section.h"
#include "rcsection/service_state.h"
#include "rcsection/ultimate_plane.h"
#include "rcsection/xsection_design.h"
#include "verify/core_state.h"
#include "verify/dru_brand.h"
#include "verify/fire_tables.h"
#include "verify/task_record.h"
#include "verify/verify_model.h"
#include "xsection/model.h"
#include "xsection/nodes.h"

namespace {

constexpr int kFireBars = 128;
constexpr uint32_t kRaised = 0x1;       // flags_b: reinforcement raised by the table check
constexpr uint32_t kRaisedOther = 0x2;  // flags_b: a second raising mark

Brand_Scenario Fire_Scenario;
double Fire_Bar_Areas[kFireBars];
double Bar_Temperatures[kFireBars];
Stbmat_Set Fire_Material_Set;
double Fire_Table_Areas[4], Fire_Table_Max[4], Fire_Table_Sum;
double Tightness_Areas[4];

// Values handed from the temperature half to the material half of the path.
struct Hot {
  double kc = 1.0, kct = 1.0, eps_c1 = 0.0, eps_cu1 = 0.0, eps_th = 0.0;
  double curvature = 0.0, direction = 0.0;
  int saved_no_thermal_strain = 0;
  int bar_count = 0;
  int concrete_kind = 0, high_strength_class = 0, rule_set = 0;
};

const Nad_EC2_Params* Ec2(const Stb_Verification_Record* t) { return t->materials.ec2; }

int Steel_Groups(const Xmq_Model* model, Xmq_Group** out, int capacity) {
  int n = 0;
  for (int g = 0, count = Xmq_Get_Gruppenanzahl(model); g < count; ++g) {
    Xmq_Group* group = Xmq_Get_Gruppe(model, g);
    if (!group || !group->law || Xmq_Law_Typ(group->law) != 2) continue;
    if (group->kind != Xmq_Group_Points) continue;
    if (out && n < capacity) out[n] = group;
    ++n;
  }
  return n;
}

// Marks of a failed fire path in the task.
int Fail_Path(Stb_Verification_Record* t, int status) {
  const double marker = status == 10 ? -10.0 : -1.0;
  for (int i = 0; i < t->uls_cases.count && t->case_results; ++i) {
    t->case_results[i].as_fire_1 = marker;
    t->case_results[i].as_fire_2 = marker;
  }
  t->as_add_fire[0] = t->as_add_fire[1] = marker;
  t->as_total[0] = t->as_total[1] = -1.0;
  t->as_sum = -1.0;
  return status;
}

// Fills the scenario from the task (steps 3 and 4 of the path).
void Fill_Scenario(const Stb_Verification_Record* t, const Hot& hot, Brand_Scenario* s) {
  Brand_Init_Scenario(s);
  s->duration = t->fire_duration;
  s->divisions = t->fire_zones;
  s->fire_sides = t->fire_sides;
  s->dim_2 = t->h;
  if (t->section_type == 3) {
    s->shape = 1;
    s->dim_1 = t->hf_top;
  } else if (t->section_type == 0) {
    s->shape = 0;
    s->dim_1 = t->b;
  } else {
    const bool top = t->fire_sides & 4, bottom = t->fire_sides & 8;
    if (t->b > t->bf_top) {  // runs as a rectangle of the flange width
      s->shape = 0;
      s->dim_1 = t->bf_top;
      s->fire_sides = top && bottom ? 15 : top ? 7 : bottom ? 8 : 0;
    } else {
      s->shape = 2;
      s->dim_1 = t->b;
      s->dim_3 = t->bf_top;
      s->dim_4 = t->hf_top;
      s->fire_sides = top && bottom ? 15 : top ? 4 : bottom ? 11 : 0;
      const double lo = std::min(t->b, t->bf_top), hi = std::max(t->b, t->bf_top);
      s->divisions = lo > 0.0 ? static_cast<int>(t->fire_zones * 0.5 * hi / lo) : t->fire_zones;
    }
  }
  s->az_power = t->fire_zone_flag;
  s->concrete_kind = hot.concrete_kind;
  s->passed_option = t->fire_option_b;
  s->conductivity_limit = t->fire_option_c;
  s->rule_set = hot.rule_set;
  s->refinement = t->fire_refinement;
  s->evaluation_mode = t->fire_method_lock == 0 ? t->fire_method : 0;
  s->temperature_choice = t->fire_option_d;
  s->density = t->fire_density;
  s->alpha_c = t->fire_alpha_c;
  s->emissivity = t->fire_emissivity;
  s->moisture = t->fire_moisture;
  s->limit_temperature = t->fire_isotherm;
  const Nad_EC2_Params* ec2 = Ec2(t);
  s->option_120 = ec2 ? ec2->mode_lambda_lim : 0;
  s->conductivity_kind = ec2 ? ec2->mode_lambda_c : 0;
  s->high_strength_class = hot.high_strength_class;
  s->conductivity_param = ec2 ? ec2->lambda_c_fire : 0.0;
  s->scale = t->fire_method == 1 && t->fire_zone_flag && ec2 ? ec2->k_fire_reduction : 1.0;
  s->field_id = -1;
  if (s->az_power == 0 && s->evaluation_mode == 0) Brand_Set_Skip_Damaged(1);
  else Brand_Clear_Skip_Damaged();
}

// Temperature points and bar temperatures from the section model (steps 8 and 9).
void Points_And_Bars(Stb_Verification_Record* t, const Brand_Scenario& s, Hot* hot) {
  Xmq_Model* model = Stb_Build_Xmq_Querschnitt(t, &t->materials, 0.0, 0.0, 0.0, 0, nullptr, 0);
  if (!model) return;
  Xmq_Group* groups[kFireBars];
  const int n_groups = std::min(Steel_Groups(model, groups, kFireBars), kFireBars);
  struct Bar {
    double y, z;
  };
  Bar bars[kFireBars];
  int n_bars = 0;
  for (int g = 0; g < n_groups; ++g) {
    for (int i = 0, n = Xmq_Get_Punktanzahl(groups[g]); i < n && n_bars < kFireBars; ++i) {
      const Xmq_Group_Entry* e = Xmq_Get_Punkt(groups[g], i);
      if (e && e->item) bars[n_bars++] = {Xmq_Entry_Node(e)->y, Xmq_Entry_Node(e)->z};
    }
  }
  const bool ring = t->section_type == 3;
  const bool as_T = s.shape == 2;
  const int flag = as_T ? 0 : 1;
  const double wide = t->section_type == 1 ? std::max(t->b, t->bf_top) : t->b;
  const double B = ring ? 2.0 * t->h : wide, H = ring ? 2.0 * t->h : t->h;
  const int count = ring ? n_bars : 10 * n_bars;
  auto* marks = static_cast<Drb_Point_Mark*>(
      Mem_Realloc(__FILE__, __LINE__, "t->fire_points", t->fire_points, sizeof(Drb_Point_Mark) * std::max(count, 1)));
  if (marks) {
    t->fire_points = marks;
    Drb_Init_Marks(count, marks);
    const double W = t->section_type == 1 ? std::min(t->b, t->bf_top) : t->b;
    const double c = t->fire_axis_distance;
    int m = 0;
    for (int j = 0; j < n_bars; ++j) {
      for (int k = 0; k < (ring ? 1 : 10); ++k) {
        double x = ring ? bars[j].y * 100.0 : (W / 2.0 - c) - k * (W - 2.0 * c) / 9.0;
        double z = bars[j].z * 100.0;
        Brand_Rotate_Point(&x, &z, s.rotation, flag, B, H);
        marks[m] = {101 + m, x, z, 0.0};
        ++m;
      }
    }
    t->fire_point_count = count;
  }
  Brand_Get_Bar_Temperatures(B, H, model, s.rotation, flag, s.node_count, s.nodes, kFireBars, Bar_Temperatures);
  if (ring) {
    for (int j = 0; j < n_bars && j < kFireBars; ++j) {
      double& target = j < 32 ? t->fire_theta_s1 : t->fire_theta_s2;
      target = std::max(target, Bar_Temperatures[j]);
    }
  } else {
    t->fire_theta_s1 = Bar_Temperatures[0];
    t->fire_theta_s2 = Bar_Temperatures[1];
  }
  hot->bar_count = n_bars;
  Xmq_Free_Querschnitt(model);
}

// The temperatures of the fire case: the concrete temperature and the bar
// temperatures of the section, from the fire scenario's field or, without
// one, from the temperatures given.
int Section_Temperatures(Stb_Verification_Record* t, Hot* hot) {
  const bool with_field = t->fire_method >= 0;
  Brand_Scenario& s = Fire_Scenario;
  if (!with_field) {
    t->fire_theta_c = t->fire_temp_1;
    double kc = 1.0;
    Brand_Get_Concrete_Factors(t->fire_theta_c, hot->concrete_kind, hot->high_strength_class,
                               hot->rule_set, &kc, &hot->kct, &hot->eps_c1, &hot->eps_cu1, &hot->eps_th);
    t->fire_kc = hot->kc = kc;
    if (t->fire_no_thermal_strain) hot->eps_th = 0.0;
    t->fire_theta_s1 = Bar_Temperatures[0] = t->fire_temp_3;
    t->fire_theta_s2 = Bar_Temperatures[1] = t->fire_temp_4;
    t->fire_a1 = t->fire_temp_2a;
    t->fire_a2 = t->fire_temp_2b;
    t->fire_a_max = std::max(t->fire_a1, t->fire_a2);
    hot->bar_count = t->section_type == 3 ? (t->hf_top > 0.001 ? 64 : 32) : t->materials.steel_count;
  } else {
    Fill_Scenario(t, *hot, &s);
    const int r = Brand_Calc_Fire_Section(&s);
    if (r <= 0) return Fail_Path(t, r == -1 ? 10 : 1);

    t->fire_theta_m = s.theta_m;
    t->fire_k_m = s.k_m;
    t->fire_theta_c = s.member_temperature;
    t->fire_kc = s.member_factor;
    if (t->fire_method == 2) {
      t->fire_no_thermal_strain = 1;
      t->fire_concrete_law = 0;
    } else if (t->fire_method == 3) {
      t->fire_no_thermal_strain = 0;
      t->fire_concrete_law = 0;
    } else if (t->fire_concrete_law == 2) {
      t->fire_no_thermal_strain = 1;
      t->fire_theta_c = s.theta_M;
      t->fire_kc = s.k_M;
    }
    const bool given = t->fire_temp_override > 0.001;
    if (given) t->fire_theta_c = t->fire_temp_override;
    double kc = 1.0;
    Brand_Get_Concrete_Factors(t->fire_theta_c, hot->concrete_kind, hot->high_strength_class,
                               hot->rule_set, &kc, &hot->kct, &hot->eps_c1, &hot->eps_cu1, &hot->eps_th);
    if (given) t->fire_kc = kc;
    hot->kc = t->fire_kc;

    const bool field = s.node_count >= 1 && s.nodes;
    if (field) {
      double mean;
      Brand_Calc_Thermal_Curvature(s.node_count, s.nodes, s.rotation, hot->concrete_kind, &mean,
                                   &hot->curvature, &hot->direction);
      hot->eps_th = Brand_Calc_Mean_Strain(s.node_count, s.nodes, s.rotation, hot->concrete_kind, 1);
    }
    if (t->fire_no_thermal_strain) hot->eps_th = hot->curvature = hot->direction = 0.0;
    if (t->fire_method == 3 && field)
      hot->eps_th = Brand_Calc_Mean_Strain(s.node_count, s.nodes, s.rotation, hot->concrete_kind, 1);

    Points_And_Bars(t, s, hot);

    const double depth = t->hot_design && t->fire_reduction > 0.001 ? t->fire_reduction : s.a_z;
    if (t->fire_sides & 4) t->fire_a1 = depth;
    if (t->fire_sides & 8) t->fire_a2 = depth;
    if (t->fire_sides & 3) t->fire_a_max = std::max({t->fire_a1, t->fire_a2, depth});
    if (t->fire_method == 0 || t->fire_method == 2) {
      t->fire_theta_M = s.theta_M;
      t->fire_k_M = s.k_M;
    }
    if (field) {
      auto* copy = static_cast<Heat_Node*>(
          Mem_Realloc(__FILE__, __LINE__, "t->fire_nodes", t->fire_nodes, sizeof(Heat_Node) * s.node_count));
      if (copy) {
        std::memcpy(copy, s.nodes, sizeof(Heat_Node) * s.node_count);
        t->fire_nodes = copy;
        t->fire_node_count = s.node_count;
        t->fire_rotation = s.rotation;
        t->fire_dx = s.dx;
        t->fire_dz = s.dz;
        t->fire_last_step = s.last_step;
      }
    }
    if (s.strip_temperatures && s.strip_factors && s.divisions > 0) {
      const std::size_t size = sizeof(double) * s.divisions;
      auto* temps = static_cast<double*>(Mem_Realloc(__FILE__, __LINE__, "strips", t->fire_strip_temperatures, size));
      if (temps) t->fire_strip_temperatures = temps;
      auto* factors = static_cast<double*>(Mem_Realloc(__FILE__, __LINE__, "strips", t->fire_strip_factors, size));
      if (factors) t->fire_strip_factors = factors;
      if (temps && factors) {
        std::memcpy(temps, s.strip_temperatures, size);
        std::memcpy(factors, s.strip_factors, size);
        t->fire_strip_count = s.divisions;
      }
    }
    t->fire_w = s.w;
    t->fire_z_M = s.z_M;
  }
  // Reduced section.
  if (t->section_type == 3) {
    t->fire_h_red = t->fire_b_red = t->h - t->fire_a2;
  } else {
    t->fire_h_red = t->h - t->fire_a1 - t->fire_a2;
    t->fire_b_red = t->b - 2.0 * t->fire_a_max;
  }
  return 0;
}

// Material values at temperature (steps 1 and 2 of the hot half).
void Material_Values(Stb_Verification_Record* t, const Hot& hot) {
  const Stbmat_Concrete_Record& c = t->materials.concrete[0];
  const Nad_EC2_Params* ec2 = Ec2(t);
  const double k = t->fire_method == 1 && !t->fire_zone_flag && ec2 ? ec2->k_m_fire : 1.0;
  t->fire_fc = k * c.fck * hot.kc;
  t->fire_ec = hot.kc * hot.kc * c.ecm;
  t->fire_law_value = c.fctm * hot.kct;
  t->fire_eps_c1 = hot.eps_c1;
  t->fire_eps_cu = hot.eps_cu1;
  t->fire_eps_th = t->fire_no_thermal_strain ? 0.0 : -hot.eps_th;
  t->fire_curvature = hot.curvature;
  t->fire_curvature_direction = hot.direction;
  const int class_x = ec2 ? ec2->base_code : 0;
  for (int i = 0; i < t->materials.steel_count && i < 4; ++i) {
    const Stbmat_Steel_Record& r = t->materials.steel[i];
    const double theta = i == 0 ? t->fire_theta_s1 : t->fire_theta_s2;
    double ks, kp, kE, eth;
    Brand_Get_Steel_Factors(theta, t->fire_option_b, hot.rule_set, t->fire_concrete_law == 1, class_x,
                            &ks, &kp, &kE, &eth);
    t->fire_fy[i] = ks * r.fyk;
    t->fire_fy2[i] = r.fyk * kp;
    t->fire_es[i] = r.es * kE;
    t->fire_eps_th_s[i] = t->fire_no_thermal_strain ? 0.0 : -eth;
  }
}

// The fire material set with user laws (steps 4 and 5); the law kind and mode.
bool Fire_Set(Stb_Verification_Record* t, const Hot& hot, int* law_kind, int* law_mode) {
  Stbmat_Set& f = Fire_Material_Set;
  if (Stbmat_Copy_Set(&t->materials, &f) != 0 || !f.concrete || f.concrete_count < 1) return false;
  const bool ring = t->section_type == 3;
  if (ring && hot.bar_count > 0 && f.steel_count != hot.bar_count && t->materials.steel_count > 0) {
    auto* steel = static_cast<Stbmat_Steel_Record*>(
        Mem_Calloc(__FILE__, __LINE__, "steel", hot.bar_count, sizeof(Stbmat_Steel_Record)));
    if (!steel) return false;
    const int second = t->materials.steel_count > 1 ? 1 : 0;
    for (int j = 0; j < hot.bar_count; ++j)
      Stbmat_Copy_Steel_Record(&t->materials.steel[j < 32 ? 0 : second], &steel[j]);
    Mem_Free(__FILE__, __LINE__, "f.steel", f.steel);
    f.steel = steel;
    f.steel_count = hot.bar_count;
  }
  f.gamma_c = f.gamma_s = 1.0;
  f.law_kind = 4;
  Stbmat_Concrete_Record& c = f.concrete[0];
  c.grade = 30;
  c.fck = t->fire_fc;
  c.eps_c2 = c.eps_cu = -t->fire_eps_c1;
  c.ecm = t->fire_ec;
  c.fctm = t->fire_law_value;
  c.reserved_2[0] = t->fire_eps_th;
  c.reserved_2[1] = t->fire_curvature;
  c.reserved_2[2] = t->fire_curvature_direction;
  c.fcd = c.fck;
  c.alpha = 0.0;
  if (t->fire_concrete_law == 2) {
    const double fck = t->materials.concrete[0].fck;
    double lambda = 0.8;
    if (fck > 50.1) {
      lambda = 0.8 + (50.0 - fck) * 0.0025;
      c.fck *= 1.0 + (50.0 - fck) * 0.005;
      c.fcd = c.fck;
    }
    c.eps_c2 *= lambda;
    c.eps_cu = c.eps_c2;
    c.n = 10000.0;
    t->fire_fc = c.fck;
    t->fire_eps_c1 = -c.eps_c2;
    *law_kind = 0;
    *law_mode = 0;
  } else if (t->fire_concrete_law == 1) {
    *law_kind = 1;
    *law_mode = 0;
  } else {
    *law_kind = 2;
    *law_mode = 5;
  }
  for (int k = 0; k < f.steel_count; ++k) {
    Stbmat_Steel_Record& r = f.steel[k];
    const int i = std::min(ring ? (k < 32 ? 0 : 1) : k, 3);
    if (t->direction_mode != 2) {
      r.fyk = t->fire_fy2[i];
      r.fy = r.ftk = t->fire_fy[i];
      r.es = t->fire_es[i];
      r.reserved_2 = t->fire_eps_th_s[i];
      r.reserved_1 = t->fire_method == 2 ? Brand_Scale_Compression_Strain(t->fire_es[i]) : 0.0;
    }
    const double limit = r.grade == 4 ? 150.0 : 50.0;
    r.grade = 13;
    r.eps_uk = r.eps_su = limit;
    r.fyd = r.fy;
    r.ftd = r.ftk;
  }
  return true;
}

// Design status of one call: 0 designed, else the failure 1 or 4.
int Design_Status(int result) { return result == 3 || result == 6 ? 1 : result == 7 ? 4 : 0; }

// Hot design of the reduced section over the fire load cases (steps 6 to 8).
int Hot_Design(Stb_Verification_Record* t, const Stb_Fire_Core_Context* ctx, const Hot& hot) {
  int law_kind = 2, law_mode = 5;
  if (!Fire_Set(t, hot, &law_kind, &law_mode)) {
    Stbmat_Free_Set(&Fire_Material_Set);
    return 1;
  }
  int n_groups = 0;
  Xmq_Model* model =
      Stb_Build_Xmq_Querschnitt(t, &Fire_Material_Set, t->fire_a1, t->fire_a2, t->fire_a_max,
                                law_mode, &n_groups, STB_MODEL_DRAW | STB_MODEL_BOTH_CORNERS);
  if (!model || !Xmq_Set_Aktuellen_Querschnitt(" ", " ", 0, model, 3, 1)) {
    if (model) Xmq_Free_Querschnitt(model);
    Stbmat_Free_Set(&Fire_Material_Set);
    return 1;
  }
  Stb_Set_Querschnitt_Linien(&Fire_Material_Set, model, law_kind, law_mode);
  const int bars = std::min(Steel_Groups(model, nullptr, 0), kFireBars);
  const bool ring = t->section_type == 3;
  const Stb_Load_Case_List& list = t->fire_design == 2 ? t->fire_cases : t->uls_cases;
  double* forces = ctx && ctx->design_forces ? ctx->design_forces : Stb_Core_Design_Forces();
  forces[4] = 0.0;
  forces[5] = 100.0;
  int status = 0;
  for (int i = 0; i < list.count && list.cases; ++i) {
    const Stb_Design_Load_Case& lc = list.cases[i];
    const double N = lc.n_1 * lc.gamma, M = lc.gamma * lc.m_1;
    if (std::fabs(N) < 0.001 && std::fabs(M) < 0.001) continue;
    forces[0] = N;
    forces[1] = M;
    forces[2] = 0.0;
    forces[3] = lc.gamma;
    Stb_Load_Case_Result* res = i < t->uls_cases.count && t->case_results ? &t->case_results[i] : nullptr;
    // The bars of the section model carry 1 cm² each, so the designed
    // group areas come out in cm².
    double a1 = 0.0, a2 = 0.0;
    int failure = 0;
    double areas[kFireBars];
    auto design = [&](double* a) {
      return Design_Status(Stb_Calc_Querschnitt_Bemessung(a, model, forces, Stb_Core_Section_Result()));
    };
    if (t->design_mode == 3 || ring) {
      std::memcpy(areas, Fire_Bar_Areas, sizeof areas);
      if (ring && (t->design_mode != 3 || t->hf_top < 0.1))
        for (int j = 32; j < bars; ++j) areas[j] = 0.0;
      failure = design(areas);
      if (!failure) {
        for (int j = 0; j < bars; ++j) (ring && j >= 32 ? a2 : a1) += areas[j];
        if (!ring) {  // two bar groups: bottom and top
          a1 = areas[0];
          a2 = bars > 1 ? areas[1] : 0.0;
        }
      }
    } else {
      double trial[3][kFireBars];
      int r[3];
      for (int k = 0; k < 3; ++k) {
        std::memcpy(trial[k], Fire_Bar_Areas, sizeof trial[k]);
        if (k == 0) trial[k][0] = 0.0;
        if (k == 1) trial[k][1] = 0.0;
        r[k] = design(trial[k]);
      }
      const double t1 = trial[0][1], t2 = trial[1][0], t3 = trial[2][0] + trial[2][1];
      int chosen = -1;
      if (!r[0] && !r[1] && !r[2]) {
        if (t3 > t2 && t1 > t2) chosen = 1;
        else if (t1 < t2 && t1 < t3) chosen = 0;
        else chosen = 2;
      } else if (!r[0] != !r[1]) {
        chosen = r[0] ? 1 : 0;
      } else if (!r[0] && !r[1]) {  // both single-layer trials, the two-layer one failed
        chosen = t1 <= t2 ? 0 : 1;
      } else if (!r[2]) {
        chosen = 2;
      } else {
        failure = r[2];
      }
      if (chosen >= 0) {
        a1 = trial[chosen][0];
        a2 = trial[chosen][1];
      }
    }
    if (failure) {
      if (res) {
        res->as_fire_1 = res->as_fire_2 = -failure;
        res->flags_a |= STB_A_FAILED;
      }
      t->as_add_fire[0] = -failure;
      t->as_total[0] = -1.0;
      status = failure;
      continue;
    }
    if (res) {
      res->as_fire_1 = a1;
      res->as_fire_2 = a2;
    }
    if (t->as_add_fire[0] <= -0.1) {
      status = 1;
      t->as_total[0] = -1.0;
      continue;
    }
    t->as_add_fire[0] = std::max(t->as_add_fire[0], a1);
    t->as_total[0] = std::max(t->as_total[0], t->as_add_fire[0]);
    t->as_add_fire[1] = std::max(t->as_add_fire[1], a2);
    t->as_total[1] = std::max(t->as_total[1], t->as_add_fire[1]);
    status = 0;
  }

  // Plots of the hot laws.
  FILE*& plot = Stb_Plot_File();
  if (plot) {
    const Xmq_Group* first = Xmq_Get_Gruppe(model, 0);
    if (first && first->law)
      Drb_Plot_Stress_Strain(plot, 16.0, 3.0, 0.5, first->law, "Beton", -50.0, 50.0);
    OLI_setYPositionCM(plot, 1, -0.5f);
    int hottest = -1;
    double t_max = 0.0;
    for (int j = 0; j < kFireBars; ++j)
      if (Bar_Temperatures[j] > t_max) t_max = Bar_Temperatures[j], hottest = j;
    Xmq_Group* groups[kFireBars];
    const int n = std::min(Steel_Groups(model, groups, kFireBars), kFireBars);
    if (hottest >= 0 && n > 0) {
      const int g = n == 2 && !ring ? std::min(hottest, 1) : std::min(hottest, n - 1);
      Drb_Plot_Stress_Strain(plot, 16.0, 3.0, 0.5, groups[g]->law, "Stahl", -50.0, 50.0);
    }
    std::fclose(plot);
    plot = nullptr;
  }
  Stbmat_Free_Set(&Fire_Material_Set);
  Xmq_Free_Querschnitt(model);
  return status;
}

// ---- Final checks ----

// Areas (cm², per layer) and depths of case k into the bar layers; the count.
int Set_Layers(const Stb_Verification_Record* t, const Stb_Fire_Core_Context* ctx, int k,
               const double* layer_areas) {
  double* a = ctx->bar_areas;
  double* d = ctx->bar_depths;
  const int type = t->section_type;
  if (type >= 5 && type <= 7) {
    const int g = std::max(ctx->cases_per_input, 1);
    const bool second = (k % g) >= g / 2 && g > 1;
    const double dt = second ? t->d_top_2 : t->d_top, db = second ? t->d_bottom_2 : t->d_bottom;
    d[1] = dt * 0.01;
    d[0] = (t->h - db) * 0.01;
    if (ctx->section) {
      ctx->section->z_rf_upper = d[1];
      ctx->section->z_rf_lower = d[0];
    }
    a[0] = layer_areas[second ? 2 : 0] * 0.0001;
    a[1] = layer_areas[second ? 3 : 1] * 0.0001;
    return 2;
  }
  if (type == 3) {
    const int inner = ctx->first_outer_layer;
    for (int j = 0; j < ctx->bar_count; ++j)
      a[j] = j < inner ? layer_areas[1] / inner * 0.0001 : layer_areas[0] * ctx->ring_scale * 0.0001;
    return ctx->bar_count;
  }
  a[0] = layer_areas[0] * 0.0001;
  a[1] = layer_areas[1] * 0.0001;
  return 2;
}

// Direction (0 or 1) of case k of a plate strip.
int Direction(const Stb_Verification_Record* t, const Stb_Fire_Core_Context* ctx, int k) {
  if (t->section_type < 5 || t->section_type > 7) return 0;
  const int g = std::max(ctx->cases_per_input, 1);
  return g > 1 && (k % g) >= g / 2 ? 1 : 0;
}

// The concrete-strain limit of case k: restored, and raised for centric compression.
void Set_Strain_Limit(const Stb_Verification_Record* t, const Stb_Fire_Core_Context* ctx,
                      const Stb_Design_Load_Case& lc) {
  if (!ctx->section || t->materials.norm_code == 0) return;
  double& eps = ctx->section->concrete.eps_c2;
  eps = ctx->eps_cu_start;
  const Stbmat_Set& m = t->materials;
  const bool eurocode = m.ec2_flag || m.ec2_flag_2;
  const bool national = !eurocode || (m.ec2 && m.ec2->base_code != 0);
  const bool lightweight = m.concrete && m.concrete_count > 0 && m.concrete[0].lightweight;
  const double h = t->section_type == 3 ? 2.0 * t->h : t->h;
  if (national && !m.oe_flag && !lightweight && lc.n_1 < -0.001 &&
      std::fabs(lc.m_1 / lc.n_1) / h < 0.001 && eps == -0.002)
    eps = -0.0022;
}

int Case_Limit(const Stb_Verification_Record* t, const Stb_Fire_Core_Context* ctx) {
  const int n = t->case_results ? t->uls_cases.count : 0;
  if (t->materials.norm_code != 0 && ctx->case_limit >= 0) return std::min(n, ctx->case_limit);
  return n;
}

// One sweep of the load-level check; false when the run failed.
bool Table_Sweep(Stb_Verification_Record* t, const Stb_Fire_Core_Context* ctx, bool checking) {
  const int method = t->fire_table_method;
  const int layers = std::min(ctx->layer_count, 4);
  const double load_factor = t->fire_table_load_factor < 0.001 ? 1.0 : t->fire_table_load_factor;
  const int type = t->section_type;
  const bool ring = type == 3, plate = type >= 5 && type <= 7;
  const int shape_kind = ring ? 1 : plate ? 2 : 0;
  double dim;
  if (ring) dim = 2.0 * t->h;
  else if (type == 1) dim = std::min({t->b, t->bf_top, t->h});
  else if (plate) dim = t->h;
  else dim = std::min(t->b, t->h);
  double axis = ring ? t->d_bottom : std::min(t->d_top, t->d_bottom);
  if (plate) axis = std::min({axis, t->d_top_2, t->d_bottom_2});
  const Stbmat_Set& m = t->materials;
  const double fyd = m.steel && m.steel_count > 0 ? m.steel[0].fyd : 0.0;
  const double fcd = m.concrete && m.concrete_count > 0 ? m.concrete[0].fcd : 0.0;
  const double acc = m.concrete && m.concrete_count > 0 && m.concrete[0].alpha > 0.0 ? m.concrete[0].alpha : 1.0;

  bool failed = false;
  t->fire_utilisation = 0.0;
  for (int k = 0; k < Case_Limit(t, ctx); ++k) {
    const Stb_Design_Load_Case& lc = t->uls_cases.cases[k];
    Stb_Load_Case_Result& res = t->case_results[k];
    double areas[4];
    std::memcpy(areas, Fire_Table_Areas, sizeof areas);
    const int dir = Direction(t, ctx, k);
    for (int pass = 0; pass < 100; ++pass) {
      double g = lc.gamma, r = 0.0;
      if (method == 1 || method == 3) {
        g = lc.gamma * t->fire_table_force_factor;
        double total = 0.0;
        for (int j = 0; j < layers; ++j) total += areas[j];
        double ratio;
        if (t->fire_table_code == 57) {
          ratio = Brtab_Max_Load_Ratio_Method_A(shape_kind, ring ? 2.0 * t->h : std::min(t->b, t->h),
                                                ring ? 2.0 * t->h : std::max(t->b, t->h), axis,
                                                t->fire_table_value, ring || plate ? 12 : 4, total, fyd,
                                                fcd, acc, t->fire_table_option);
        } else {
          ratio = Brtab_Max_Load_Ratio(t->fire_table_load_factor > 0.001 ? 1 : 0, t->fire_table_code,
                                       shape_kind, t->fire_table_value, total, t->area * 10000.0,
                                       ring || plate ? 12 : 4, dim * 10.0, axis * 10.0, t->fire_table_option);
        }
        if (ratio < 0.0) {  // the tables admit no load ratio: the case fails
          res.fire_case_utilisation = -1.0;
          t->fire_utilisation = -1.0;
          failed = true;
          break;
        }
        r = ratio * 0.7;
      }
      const double f2 = m.norm_code == 0 ? lc.factor_2 : 0.0;
      const double N = lc.n_2 * f2 + lc.n_1 * g, M = lc.m_2 * f2 + lc.m_1 * g;
      if (std::fabs(N) < 0.001 && std::fabs(M) < 0.001) {
        res.fire_case_utilisation = 0.0;
        break;
      }
      Set_Strain_Limit(t, ctx, lc);
      const int count = Set_Layers(t, ctx, k, areas);
      double lf = 0.0, e1 = 0.0, e2 = 0.0;
      const int rc = Stb_Calc_Grenzdehnungsebene(ctx->section, ctx->bar_areas, ctx->bar_depths, count, N,
                                                 M, 0, &lf, &e1, &e2);
      if (rc > 0 || lf < -0.001) {
        res.fire_case_utilisation = -1.0;
        t->fire_utilisation = -1.0;
        failed = true;
        break;
      }
      double u = lf < 0.001 ? 99.0 : 1.0 / lf;
      if ((method == 1 || method == 3) && u > 0.001) u *= load_factor;
      if (checking || method == 0 || failed || u <= 0.001) {
        res.fire_case_utilisation = u;
        if ((u > t->fire_utilisation && !(t->fire_utilisation <= -0.1)) || u < -0.001)
          t->fire_utilisation = u;
        break;
      }
      // A table without load ratio (0.0) cannot be met by more reinforcement.
      if (u <= r + 0.001 || !(r > 0.0)) break;
      const double step = u <= 1.1 * r ? 0.1 : 1.0;
      const int first = 2 * dir;
      if (t->design_mode == 3) {
        areas[first] += step;
        if (!(ring && t->hf_top <= 0.1)) areas[first + 1] += step;
      } else if (ring) {
        areas[0] += step;
        if (t->hf_top > 0.1) areas[1] += step;
      } else if (std::fabs(e1 - e2) < 0.001) {
        areas[first] += step;
        areas[first + 1] += step;
      } else {
        areas[e1 <= e2 ? first : first + 1] += step;
      }
      res.flags_b |= kRaised;
    }
    if (res.flags_b & (kRaised | kRaisedOther))
      for (int j = 0; j < layers; ++j) Fire_Table_Max[j] = std::max(Fire_Table_Max[j], areas[j]);
  }
  return !failed;
}

}  // namespace

Brand_Scenario* Stb_Get_Fire_Scenario() { return &Fire_Scenario; }
double* Stb_Get_Fire_Bar_Areas() { return Fire_Bar_Areas; }
double* Stb_Get_Bar_Temperatures() { return Bar_Temperatures; }

int Stb_Fire_Section_Path(Stb_Verification_Record* t, const Stb_Fire_Core_Context* ctx) {
  if (!t || !t->materials.concrete || t->materials.concrete_count < 1) return 1;
  Hot hot;
  hot.saved_no_thermal_strain = t->fire_no_thermal_strain;
  const Stbmat_Concrete_Record& c = t->materials.concrete[0];
  hot.concrete_kind = c.lightweight ? 2 : t->fire_aggregate;
  hot.high_strength_class = c.fck > 54.9 && Ec2(t) ? Ec2(t)->hsc_class_fire : 0;
  hot.rule_set = t->fire_density_flag ? 1 : 0;
  std::memset(Fire_Bar_Areas, 0, sizeof Fire_Bar_Areas);
  std::memset(Bar_Temperatures, 0, sizeof Bar_Temperatures);

  const int temperatures = Section_Temperatures(t, &hot);
  if (temperatures != 0) return temperatures;
  Material_Values(t, hot);
  if (!t->hot_design) {
    t->fire_no_thermal_strain = hot.saved_no_thermal_strain;
    return 0;
  }
  const int status = Hot_Design(t, ctx, hot);
  if (status != 0) {
    t->as_sum = -1.0;
    return status;
  }
  const int layers = ctx ? std::min(ctx->layer_count, 4) : 2;
  t->as_sum = 0.0;
  for (int j = 0; j < layers; ++j) t->as_sum += t->as_total[j];
  t->fire_no_thermal_strain = hot.saved_no_thermal_strain;
  return 0;
}

int Stb_Fire_Table_Check(Stb_Verification_Record* t, const Stb_Fire_Core_Context* ctx) {
  if (!t || !ctx || !ctx->section || !t->fire_table_check || t->fire_table_method == 2) return 0;
  const int layers = std::min(ctx->layer_count, 4);
  Fire_Table_Sum = t->as_sum;
  for (int j = 0; j < 4; ++j) Fire_Table_Areas[j] = Fire_Table_Max[j] = j < layers ? t->as_total[j] : 0.0;
  const int method = t->fire_table_method;
  if (!Table_Sweep(t, ctx, method == 0)) return 0;
  if (method == 0) {
    for (int j = 0; j < layers; ++j) t->as_total[j] = Fire_Table_Areas[j];
    t->as_sum = Fire_Table_Sum;
    return 0;
  }
  for (int j = 0; j < layers; ++j) {
    if (Fire_Table_Max[j] > Fire_Table_Areas[j]) {
      Fire_Table_Sum += Fire_Table_Max[j] - Fire_Table_Areas[j];
      Fire_Table_Areas[j] = Fire_Table_Max[j];
    }
  }
  if (!Table_Sweep(t, ctx, true)) return 0;
  for (int j = 0; j < layers; ++j) t->as_total[j] = Fire_Table_Areas[j];
  t->as_sum = Fire_Table_Sum;
  return 0;
}

int Stb_Compression_Zone_Check(Stb_Verification_Record* t, const Stb_Fire_Core_Context* ctx) {
  if (!t || !ctx || !ctx->section || !t->tightness_check || t->tightness_method != 0) return 0;
  std::memcpy(Tightness_Areas, t->as_total, sizeof Tightness_Areas);
  t->x_max = 0.0;
  t->x_min = 3.4028234663852886e38;
  constexpr double kEps = 1.1920929e-7;
  const double depth = ctx->section->h;
  for (int k = 0; k < Case_Limit(t, ctx); ++k) {
    const Stb_Design_Load_Case& lc = t->uls_cases.cases[k];
    const double N = lc.n_1 * lc.gamma, M = lc.m_1 * lc.gamma;
    if (std::fabs(N) < 0.001 && std::fabs(M) < 0.001) continue;
    Set_Strain_Limit(t, ctx, lc);
    const int count = Set_Layers(t, ctx, k, Tightness_Areas);
    double top = 0.0, bottom = 0.0;
    if (GetEps1A_V5(ctx->section, ctx->bar_areas, ctx->bar_depths, count, N, M, 0, &top, &bottom) >= 1) {
      t->x_min = t->x_max = -1.0;
      continue;
    }
    if (std::fabs(top - bottom) < 2.384185791015625e-7) top = bottom = (top + bottom) / 2.0;
    double x;
    if ((std::fabs(top) < kEps && std::fabs(bottom) < kEps) || (top < -kEps && bottom < -kEps)) {
      x = depth * 1000.0;
    } else if (top > kEps && bottom > kEps) {
      x = 0.0;
    } else {
      const double sc = std::min(top, bottom), so = std::max(top, bottom);
      x = depth * 1000.0 * sc / (sc - so);
    }
    if (!(t->x_max <= -0.1) && x > t->x_max) t->x_max = x;
    if (!(t->x_min <= -0.1) && x < t->x_min) t->x_min = x;
  }
  return 0;
}

int Stb_Fire_Final_Checks(Stb_Verification_Record* t, const Stb_Fire_Core_Context* ctx) {
  Stb_Fire_Table_Check(t, ctx);
  return Stb_Compression_Zone_Check(t, ctx);
}
