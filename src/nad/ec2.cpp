// The EC2 part of a parameter set: built-in values, copy, comparison, switch
// check and the "#EC2" block.
//
// The block (version 18) is a run of numbers over 30 lines; the reader takes
// them with fscanf, so line breaks do not matter, and rebuilds what older
// block versions did not carry. Field numbers in the comments are those of
// the field comments in ec2.h.
//
// Deliberate choices:
// - The DIN values give gamma_s for bridges as 1.15, 1.15, 1.15, 1.0 (the
//   German annex to EN 1992-2), not a copy of the gamma_c row.
// - The initialisers set every field: the DIN values carry the German bridge
//   values of fields 77 to 87, and the EN values 0.9 for field 87.
// - The German defaults are the DIN 1045-1 values with the values of
//   DIN EN 1992-1-1/NA where the two differ in fields an EC2 design reads
//   (Set_German_Annex_Values); DIN 1045-1 sets keep the DIN 1045-1 values.
// - Nad_Init_EC2_Deutschland hands out the German defaults, with a message,
//   when the German set file or its EC2 block cannot be read, not the
//   recommended values.
#include "nad/ec2.h"

#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <utility>

#include "nad/block_io.h"
#include "nad/norm_names.h"
#include "nad/param_set.h"
#include "platform/cp850.h"

namespace {

// The German set, loaded once for Nad_Init_EC2_Deutschland.
Nad_Param_Set Nad_Deutschland_Cache{};
bool deutschland_cache_valid = false;

void Set_Name_Tables(Nad_EC2_Params* r) {
  static const char* const exposure[12] = {"---", "X0 ", "XC1", "XC2", "XC3", "XC4",
                                           "XD1", "XD2", "XD3", "XS1", "XS2", "XS3"};
  static const char* const joints[4] = {"verzahnt", "rau", "glatt", "sehr glatt"};
  static const char* const situations[4] = {"ständig/veränderlich"_cp, "Ermüdung"_cp, "Erdbeben",
                                            "außergewöhnlich"_cp};
  for (int i = 0; i < 12; ++i) Nad_Copy_Bounded(r->exposure_names[i], 5, exposure[i]);
  for (int i = 0; i < 4; ++i) Nad_Copy_Bounded(r->joint_names[i], 11, joints[i]);
  for (int i = 0; i < 4; ++i) Nad_Copy_Bounded(r->situation_names[i], 21, situations[i]);
}

template <int N>
void Set(double (&field)[N], const double (&values)[N]) {
  for (int i = 0; i < N; ++i) field[i] = values[i];
}

// Fields 84 to 87: the German values that old blocks of a set with a
// national base are given (German annex to EN 1992-2, 5.10.9).
void Set_German_Prestress_Factors(Nad_EC2_Params* r) {
  r->r_sup_pretensioned = 1.05;
  r->r_sup_posttensioned = 1.1;
  r->r_inf_pretensioned = 0.95;
  r->r_inf_posttensioned = 0.9;
}

// The built-in values of the single fields: the recommended values (EN) and
// the DIN 1045-1 values. In the DIN column, the bridge values of fields 67
// to 76, 82 and 83 are those of the building fields they stand for, and
// fields 77 to 87 the German values (German annex to EN 1992-2).
struct Real_Row {
  double Nad_EC2_Params::*field;
  double en;
  double din;
};

const Real_Row kReals[] = {
    {&Nad_EC2_Params::gamma_c_sls, 1.0, 1.0},
    {&Nad_EC2_Params::gamma_s_sls, 1.0, 1.0},
    {&Nad_EC2_Params::delta_c_dev, 1.0, 1.5},
    {&Nad_EC2_Params::delta_c_dur_st, 0, 0},
    {&Nad_EC2_Params::delta_c_dur_add, 0, 0},
    {&Nad_EC2_Params::alpha_cc, 1.0, 0.85},
    {&Nad_EC2_Params::alpha_ct, 1.0, 1.0},
    {&Nad_EC2_Params::alpha_cc_pl, 0.8, 0.85},
    {&Nad_EC2_Params::alpha_ct_pl, 0.8, 1.0},
    {&Nad_EC2_Params::alpha_lcc, 0.85, 0.75},
    {&Nad_EC2_Params::alpha_lct, 0.85, 1.0},
    {&Nad_EC2_Params::gamma_cE, 1.2, 1.5},
    {&Nad_EC2_Params::min_beam, 0.26, 1.0},
    {&Nad_EC2_Params::min_column, 0.1, 0.15},
    {&Nad_EC2_Params::min_wall, 0.002, 0.0015},
    {&Nad_EC2_Params::min_beam_lower, 0.0013, 0},
    {&Nad_EC2_Params::min_column_lower, 0.002, 0},
    {&Nad_EC2_Params::k1_redist, 0.44, 0.64},
    {&Nad_EC2_Params::k2_redist, 1.25, 0.8},
    {&Nad_EC2_Params::k3_redist, 0.54, 0.72},
    {&Nad_EC2_Params::k4_redist, 1.25, 0.8},
    {&Nad_EC2_Params::k5_redist, 0.7, 0.7},
    {&Nad_EC2_Params::k6_redist, 0.8, 0.85},
    {&Nad_EC2_Params::redist_limit, 0.7, 0.8},
    {&Nad_EC2_Params::C_Rdc, 0.18, 0.15},
    {&Nad_EC2_Params::v_min, 0.0525, 0},
    {&Nad_EC2_Params::k1_shear, 0.15, 0.12},
    {&Nad_EC2_Params::nu_shear, 0.6, 0.75},
    {&Nad_EC2_Params::nu_torsion, 0.6, 0.75},
    {&Nad_EC2_Params::C_lRdc, 0.15, 0.15},
    {&Nad_EC2_Params::vl_min, 0.042, 0},
    {&Nad_EC2_Params::kl1, 0.15, 0.12},
    {&Nad_EC2_Params::nul_shear, 0.5, 0.75},
    {&Nad_EC2_Params::nul_torsion, 0.5, 0.75},
    {&Nad_EC2_Params::cot_theta_min, 1.0, 0.5773503},
    {&Nad_EC2_Params::cot_theta_max, 2.5, 3.0},
    {&Nad_EC2_Params::nu1, 0.6, 0.75},
    {&Nad_EC2_Params::nu1l, 0.5, 0.75},
    {&Nad_EC2_Params::alpha_cw, 1.0, 1.0},
    {&Nad_EC2_Params::k_flange, 0.4, 0},
    {&Nad_EC2_Params::rho_w_min, 0.08, 0.16},
    {&Nad_EC2_Params::cot_theta_f_tension, 1.0, 1.0},
    {&Nad_EC2_Params::cot_theta_f_compression, 1.2, 1.2},
    {&Nad_EC2_Params::k_p_plain, 1.5, 1.0},
    {&Nad_EC2_Params::k3_crack, 3.4, 0},
    {&Nad_EC2_Params::k4_crack, 0.425, 1.0 / 3.6},
    {&Nad_EC2_Params::k1_fatigue, 0.85, 1.0},
    {&Nad_EC2_Params::gamma_F_fat, 1.0, 1.0},
    {&Nad_EC2_Params::k1_bar_distance, 1.0, 1.0},
    {&Nad_EC2_Params::beta1, 0.15, 0.25},
    {&Nad_EC2_Params::beta2, 0.25, 0.25},
    {&Nad_EC2_Params::theta0_denominator, 200, 200},
    {&Nad_EC2_Params::lambda_c_fire, 0.5, 0},
    {&Nad_EC2_Params::k_fire_reduction, 1.1, 1.0},
    {&Nad_EC2_Params::k_m_fire, 0.95, 1.0},
    {&Nad_EC2_Params::lambda_lim, 10.78, 16},
    {&Nad_EC2_Params::bridge_alpha_cc, 0.85, 0.85},
    {&Nad_EC2_Params::bridge_alpha_ct, 1.0, 1.0},
    {&Nad_EC2_Params::bridge_C_Rdc, 0.18, 0.15},
    {&Nad_EC2_Params::bridge_v_min, 0.0525, 0},
    {&Nad_EC2_Params::bridge_k1_shear, 0.15, 0.12},
    {&Nad_EC2_Params::bridge_cot_theta_min, 1.0, 0.5773503},
    {&Nad_EC2_Params::bridge_cot_theta_max, 2.5, 3.0},
    {&Nad_EC2_Params::bridge_alpha_cw, 1.0, 1.0},
    {&Nad_EC2_Params::bridge_nu1, 0.6, 0.75},
    {&Nad_EC2_Params::bridge_k1_fatigue, 0.85, 1.0},
    {&Nad_EC2_Params::bridge_min_column, 0.1, 0.15},
    {&Nad_EC2_Params::bridge_min_column_lower, 0.002, 0},
    {&Nad_EC2_Params::r_sup_pretensioned, 1.05, 1.05},
    {&Nad_EC2_Params::r_sup_posttensioned, 1.1, 1.1},
    {&Nad_EC2_Params::r_inf_pretensioned, 0.9, 0.95},
    {&Nad_EC2_Params::r_inf_posttensioned, 0.9, 0.9},
};

struct Switch_Row {
  int32_t Nad_EC2_Params::*field;
  int32_t en;
  int32_t din;
};

// In the German column ν1 (buildings and bridges) is a fixed value: the
// German annex has ν1 = 0.75·ν2 (ν2 from the high-strength factor), not
// x·(1 − f_ck/250); the migration of old sets with a national base makes
// the bridge ν1 fixed for the same reason.
const Switch_Row kSwitches[] = {
    {&Nad_EC2_Params::mode_min_beam, 2, 2},
    {&Nad_EC2_Params::mode_min_column, 2, 2},
    {&Nad_EC2_Params::mode_min_wall, 2, 2},
    {&Nad_EC2_Params::mode_k2, 2, 1},
    {&Nad_EC2_Params::mode_k4, 2, 1},
    {&Nad_EC2_Params::mode_v_min, 2, 2},
    {&Nad_EC2_Params::mode_nu, 2, 2},
    {&Nad_EC2_Params::mode_vl_min, 2, 2},
    {&Nad_EC2_Params::mode_nul, 2, 2},
    {&Nad_EC2_Params::mode_nu1, 2, 1},
    {&Nad_EC2_Params::mode_nu1l, 2, 2},
    {&Nad_EC2_Params::mode_rho_w_min, 2, 2},
    {&Nad_EC2_Params::mode_lambda_c, 1, 1},
    {&Nad_EC2_Params::steel_class_fire, 0, 0},
    {&Nad_EC2_Params::hsc_class_fire, 1, 1},
    {&Nad_EC2_Params::mode_lambda_lim, 2, 2},
    {&Nad_EC2_Params::mode_bridge_min_column, 2, 2},
    {&Nad_EC2_Params::mode_bridge_v_min, 2, 2},
    {&Nad_EC2_Params::mode_bridge_nu1, 2, 1},
};

// The EN values, or the DIN values of an edition (0 = 8.08, 1 = 7.01),
// which decides the joint-surface values.
void Set_Values(Nad_EC2_Params* r, bool en, int edition) {
  for (const Real_Row& row : kReals) r->*row.field = en ? row.en : row.din;
  for (const Switch_Row& row : kSwitches) r->*row.field = en ? row.en : row.din;
  Set(r->gamma_s, {1.15, 1.15, 1.15, 1.0});
  Set(r->gamma_s_bridge, {1.15, 1.15, 1.15, 1.0});
  Set(r->bridge_stress_k, {0.6, 0.45, 0.8, 1.0, 0.65});
  if (en) {
    Set(r->c_min_dur, {0, 1.0, 1.5, 2.5, 2.5, 3.0, 3.5, 4.0, 4.5, 3.5, 4.0, 4.5});
    Set(r->delta_c_dur_gamma, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    Set(r->gamma_c, {1.5, 1.5, 1.5, 1.2});
    Set(r->gamma_c_bridge, {1.5, 1.5, 1.5, 1.2});
    Set(r->K_system, {1.0, 1.3, 1.5, 1.2, 0.4});
    Set(r->joint_c, {0.5, 0.4, 0.2, 0.05});
    Set(r->joint_mu, {0.9, 0.7, 0.6, 0.5});
    for (double& nu : r->joint_nu) nu = r->nu_shear;
    return;
  }
  Set(r->c_min_dur, {0, 0, 1, 2, 2, 2.5, 4, 4, 4, 4, 4, 4});
  Set(r->delta_c_dur_gamma, {0, 0, 0, 0, 0, 0, 1.0, 0.5, 0, 1.0, 0.5, 0});
  Set(r->gamma_c, {1.5, 1.5, 1.5, 1.3});
  Set(r->gamma_c_bridge, {1.5, 1.5, 1.5, 1.3});
  Set(r->K_system, {1.0, 0.8, 0.6, 0.7, 2.4});
  if (edition == 1) {
    Set(r->joint_c, {2.4, 2.0, 1.4, 0});
    Set(r->joint_mu, {1.0, 0.7, 0.6, 0.5});
    for (double& nu : r->joint_nu) nu = r->nu_shear;
  } else {
    Set(r->joint_c, {0.5, 0.4, 0.2, 0});
    Set(r->joint_mu, {0.9, 0.7, 0.6, 0.5});
    Set(r->joint_nu, {0.7, 0.5, 0.2, 0});
  }
}

void Set_Header(Nad_EC2_Params* r) {
  r->base_code = 0;
  r->version = 1;
  r->kept_107 = 0;
  r->kept_108 = 0;
  r->switch_109 = 0;
  Set_Name_Tables(r);
}

// The fields as groups, in field order. The records are plain structs, so
// the groups are listed member by member rather than walked by pointer.
#define NAD_EC2_REALS(X)                                                                           \
  X(c_min_dur)                                                                                     \
  X(delta_c_dur_gamma) X(gamma_c) X(gamma_s) X(gamma_c_bridge) X(gamma_s_bridge) X(gamma_c_sls) X( \
      gamma_s_sls) X(delta_c_dev) X(delta_c_dur_st) X(delta_c_dur_add) X(alpha_cc) X(alpha_ct)     \
      X(alpha_cc_pl) X(alpha_ct_pl) X(alpha_lcc) X(alpha_lct) X(gamma_cE) X(min_beam) X(           \
          min_column) X(min_wall) X(min_beam_lower) X(min_column_lower) X(k1_redist) X(k2_redist)  \
          X(k3_redist) X(k4_redist) X(k5_redist) X(k6_redist) X(redist_limit) X(C_Rdc) X(v_min) X( \
              k1_shear) X(nu_shear) X(nu_torsion) X(C_lRdc) X(vl_min) X(kl1) X(nul_shear)          \
              X(nul_torsion) X(cot_theta_min) X(cot_theta_max) X(nu1) X(nu1l) X(alpha_cw) X(       \
                  k_flange) X(joint_c) X(joint_mu) X(joint_nu) X(rho_w_min) X(cot_theta_f_tension) \
                  X(cot_theta_f_compression) X(k_p_plain) X(k3_crack) X(k4_crack) X(k1_fatigue)    \
                      X(gamma_F_fat) X(K_system) X(k1_bar_distance) X(beta1) X(beta2)              \
                          X(theta0_denominator) X(lambda_c_fire) X(k_fire_reduction) X(k_m_fire)   \
                              X(lambda_lim) X(bridge_alpha_cc) X(bridge_alpha_ct) X(bridge_C_Rdc)  \
                                  X(bridge_v_min) X(bridge_k1_shear) X(bridge_cot_theta_min)       \
                                      X(bridge_cot_theta_max) X(bridge_alpha_cw) X(bridge_nu1)     \
                                          X(bridge_k1_fatigue) X(bridge_stress_k)                  \
                                              X(bridge_min_column) X(bridge_min_column_lower)      \
                                                  X(r_sup_pretensioned) X(r_sup_posttensioned)     \
                                                      X(r_inf_pretensioned) X(r_inf_posttensioned) \
                                                          X(kept_107) X(kept_108)

#define NAD_EC2_SWITCHES(X)                                                                  \
  X(mode_min_beam)                                                                           \
  X(mode_min_column) X(mode_min_wall) X(mode_k2) X(mode_k4) X(mode_v_min) X(mode_nu)         \
      X(mode_vl_min) X(mode_nul) X(mode_nu1) X(mode_nu1l) X(mode_rho_w_min) X(mode_lambda_c) \
          X(steel_class_fire) X(hsc_class_fire) X(mode_lambda_lim) X(mode_bridge_min_column) \
              X(mode_bridge_v_min) X(mode_bridge_nu1) X(switch_109)

// Fields 67 to 76, which the block carries as one run.
template <typename Record>
auto Bridge_Shear_Group(Record* r) {
  return std::array{&r->bridge_alpha_cc,      &r->bridge_alpha_ct, &r->bridge_C_Rdc,
                    &r->bridge_v_min,         &r->bridge_k1_shear, &r->bridge_cot_theta_min,
                    &r->bridge_cot_theta_max, &r->bridge_alpha_cw, &r->bridge_nu1,
                    &r->bridge_k1_fatigue};
}

}  // namespace

void Nad_Init_EC2_Defaults(int norm_id, Nad_EC2_Params* record) {
  if (!record) return;
  Set_Header(record);
  if (norm_id == 4 || norm_id == 21)
    Set_Values(record, true, 0);
  else
    Set_Values(record, false, Nad_Get_Norm_Edition());
}

void Nad_Init_EC2_Standard(Nad_EC2_Params* record) {
  Nad_Init_EC2_Defaults(4, record);
}

namespace {

// DIN EN 1992-1-1/NA:2013-04 where it differs from the DIN 1045-1 values of
// the German column, which DIN 1045-1 material sets keep.
void Set_German_Annex_Values(Nad_EC2_Params* r) {
  // NA 6.2.2(6): ν = 0.675 in V_Ed ≤ 0.5·b_w·d·ν·f_cd; NA 6.3.2(4): ν = 0.525
  // for torsion (0.75 only for box sections with reinforcement at both wall
  // faces, which the section record cannot tell: the smaller value is kept).
  // Both are fixed values; the shear design multiplies them by
  // ν2 = 1.1 − f_ck/500 from C55/67 on.
  r->nu_shear = 0.675;
  r->nu_torsion = 0.525;
  r->mode_nu = 1;
  r->cot_theta_min = 1.0;  // NA 6.2.3(2): 1.0 ≤ cot θ ≤ 3.0
  r->alpha_lct = 0.85;     // NA 11.3.5(2)P
  r->alpha_cc_pl = 0.70;   // NA 12.3.1(1)
  r->alpha_ct_pl = 0.70;
  // NA 7.4.2(2): K of Table 7.4N (simply supported, end span, interior span,
  // flat slab, cantilever).
  Set(r->K_system, {1.0, 1.3, 1.5, 1.2, 0.4});
}

}  // namespace

void Nad_Init_EC2_German_Defaults(Nad_EC2_Params* record) {
  if (!record) return;
  Set_Header(record);
  Set_Values(record, false, 0);
  Set_German_Annex_Values(record);
  record->base_code = Nad_Base_Code_Deutschland;
}

void Nad_Init_EC2_Deutschland(Nad_EC2_Params* record) {
  if (!record) return;
  if (!deutschland_cache_valid) {
    Nad_Init_EC2_Standard(record);
    Nad_Reset_Set(&Nad_Deutschland_Cache);
    Nad_Load_Deutschland_Set(&Nad_Deutschland_Cache);
    deutschland_cache_valid = true;
  }
  Nad_Copy_EC2_Params(record, &Nad_Deutschland_Cache.ec2);
}

void Nad_Reset_Deutschland_Cache() {
  deutschland_cache_valid = false;
}

void Nad_Copy_EC2_Params(Nad_EC2_Params* destination, const Nad_EC2_Params* source) {
  if (!destination || !source || destination == source) return;
  const int32_t version = destination->version;
  const double kept_107 = destination->kept_107;
  const double kept_108 = destination->kept_108;
  *destination = *source;
  destination->version = version;
  destination->kept_107 = kept_107;
  destination->kept_108 = kept_108;
}

int Nad_Compare_EC2_Params(const Nad_EC2_Params* a, const Nad_EC2_Params* b) {
  if (!a || !b) return 1;
  if (a->version < 1 || b->version < 1) return 0;
  if (a->base_code != b->base_code) return 1;
#define NAD_SWITCH_DIFFERS(name) \
  if (a->name != b->name) return 1;
  NAD_EC2_SWITCHES(NAD_SWITCH_DIFFERS)
#undef NAD_SWITCH_DIFFERS
#define NAD_REAL_DIFFERS(name) \
  if (Nad_Reals_Differ(a->name, b->name)) return 1;
  NAD_EC2_REALS(NAD_REAL_DIFFERS)
#undef NAD_REAL_DIFFERS
  return 0;
}

int Nad_Check_EC2_Switches(Nad_EC2_Params* record, int repair) {
  if (!record) return 0;
  Nad_EC2_Params* r = record;
  // Read from a set file, a value replaced here or out of range is noted
  // with its field (block_io.h); elsewhere the notes are dropped.
  if (r->base_code != 0) {
    for (auto [field, value] : {std::pair{"64 (EN 1992-1-2 6.4.2.1(3))", &r->k_fire_reduction},
                                std::pair{"65 (EN 1992-1-2 6.4.2.2(2))", &r->k_m_fire}}) {
      if (*value != 1.0)
        Nad_Note_Block_Value(field, *value,
                             "wird durch 1 ersetzt (ein Satz mit nationaler Basis rechnet mit 1)");
      *value = 1.0;
    }
  }
  int wrong = 0;
  auto check = [&](int field, int32_t& value, int low, int high, int repair_value) {
    if (value >= low && value <= high) return;
    ++wrong;
    const std::string range =
        " liegt nicht im Bereich " + std::to_string(low) + " bis " + std::to_string(high);
    Nad_Note_Block_Value(
        std::to_string(field).c_str(), value,
        repair ? range + " und wird durch " + std::to_string(repair_value) + " ersetzt" : range);
    if (repair) value = repair_value;
  };
  const std::pair<int, int32_t*> modes[] = {{88, &r->mode_min_beam},
                                            {89, &r->mode_min_column},
                                            {90, &r->mode_min_wall},
                                            {91, &r->mode_k2},
                                            {92, &r->mode_k4},
                                            {93, &r->mode_v_min},
                                            {94, &r->mode_nu},
                                            {95, &r->mode_vl_min},
                                            {96, &r->mode_nul},
                                            {97, &r->mode_nu1},
                                            {98, &r->mode_nu1l},
                                            {99, &r->mode_rho_w_min},
                                            {103, &r->mode_lambda_lim},
                                            {104, &r->mode_bridge_min_column},
                                            {105, &r->mode_bridge_v_min},
                                            {106, &r->mode_bridge_nu1}};
  for (const auto& [field, mode] : modes) check(field, *mode, 1, 2, 2);
  check(101, r->steel_class_fire, 0, 1, 0);
  check(109, r->switch_109, 0, 2, 1);
  check(102, r->hsc_class_fire, 1, 3, 1);
  return wrong;
}

void Nad_Set_EC2_Base_Code(Nad_EC2_Params* record, int code) {
  if (record) record->base_code = code;
}

void Nad_Write_EC2_Block(FILE* f, const Nad_EC2_Params* r) {
  if (!f || !r) return;
  auto reals = [f](const double* v, int n) {
    for (int i = 0; i < n; ++i) Nad_Block_Printf(f, " %lf", v[i]);
  };
  auto pairs = [f](const double* a, const double* b, int n) {
    for (int i = 0; i < n; ++i) Nad_Block_Printf(f, " %lf %lf", a[i], b[i]);
  };
  Nad_Block_Printf(f, " %d %d %d %d %d %d %d %d %d", r->mode_k2, r->mode_k4, r->mode_min_beam,
                   r->mode_v_min, r->mode_nu, r->mode_vl_min, r->mode_nul, r->mode_nu1,
                   r->mode_rho_w_min);
  Nad_Block_Printf(f, " %lf %lf %lf %lf %lf\n", r->delta_c_dev, r->delta_c_dur_st,
                   r->delta_c_dur_add, r->gamma_F_fat, r->alpha_ct);
  Nad_Block_Printf(f, " %lf %lf %lf %lf %lf %lf %lf %lf\n", r->min_beam, r->rho_w_min,
                   r->cot_theta_f_tension, r->cot_theta_f_compression, r->k1_redist, r->k2_redist,
                   r->k3_redist, r->k4_redist);
  Nad_Block_Printf(f, " %lf %lf %lf %lf %lf %lf %lf %lf %lf %lf\n", r->k5_redist, r->k6_redist,
                   r->nu_torsion, r->C_Rdc, r->v_min, r->k1_shear, r->nu_shear, r->C_lRdc,
                   r->vl_min, r->kl1);
  Nad_Block_Printf(f, " %lf %lf %lf %lf %lf %lf %lf %lf %lf %lf\n", r->nul_shear, r->cot_theta_min,
                   r->cot_theta_max, r->kept_108, r->nu1, r->alpha_cw, r->k_flange, r->k1_fatigue,
                   r->k3_crack, r->k4_crack);
  pairs(r->joint_c, r->joint_mu, 4);
  Nad_Block_Printf(f, "\n");
  reals(r->c_min_dur, 12);
  Nad_Block_Printf(f, "\n");
  reals(r->delta_c_dur_gamma, 12);
  Nad_Block_Printf(f, "\n");
  Nad_Block_Printf(f, " %d\n", Nad_EC2_Block_Version);
  Nad_Block_Printf(f, " %d %lf %lf\n", r->mode_nu1l, r->nu1l, r->kept_107);
  Nad_Block_Printf(f, " %d %lf %d %lf\n", r->mode_min_column, r->min_column, r->mode_min_wall,
                   r->min_wall);
  Nad_Block_Printf(f, " %d %lf %d\n", r->mode_lambda_c, r->lambda_c_fire, r->steel_class_fire);
  reals(r->K_system, 5);
  Nad_Block_Printf(f, "\n");
  Nad_Block_Printf(f, " %lf %lf %lf\n", r->alpha_cc, r->alpha_cc_pl, r->alpha_ct_pl);
  Nad_Block_Printf(f, " %lf\n", r->k_p_plain);
  Nad_Block_Printf(f, " %lf %lf %lf %lf %lf %lf %lf %lf\n", r->beta1, r->nul_torsion,
                   r->k1_bar_distance, r->beta2, r->gamma_c_sls, r->gamma_s_sls,
                   r->min_column_lower, r->min_beam_lower);
  pairs(r->gamma_c, r->gamma_s, 4);
  Nad_Block_Printf(f, "\n");
  Nad_Block_Printf(f, " %d %d\n", r->switch_109, r->base_code);
  reals(r->joint_nu, 4);
  Nad_Block_Printf(f, "\n");
  Nad_Block_Printf(f, " %lf %lf\n", r->alpha_lcc, r->alpha_lct);
  Nad_Block_Printf(f, " %d %lf\n", r->hsc_class_fire, r->k_fire_reduction);
  Nad_Block_Printf(f, " %lf\n", r->gamma_cE);
  Nad_Block_Printf(f, " %lf\n", r->k_m_fire);
  Nad_Block_Printf(f, " %d %lf\n", r->mode_lambda_lim, r->lambda_lim);
  Nad_Block_Printf(f, " %lf\n", r->redist_limit);
  for (const double* value : Bridge_Shear_Group(r)) Nad_Block_Printf(f, " %lf", *value);
  Nad_Block_Printf(f, " %lf %lf\n", r->bridge_min_column, r->bridge_min_column_lower);
  Nad_Block_Printf(f, " %d %d %d\n", r->mode_bridge_min_column, r->mode_bridge_v_min,
                   r->mode_bridge_nu1);
  const double* k = r->bridge_stress_k;
  Nad_Block_Printf(f, " %lf  %lf  %lf  %lf %lf\n", k[0], k[1], k[2], k[3], k[4]);
  pairs(r->gamma_c_bridge, r->gamma_s_bridge, 4);
  Nad_Block_Printf(f, "\n");
  Nad_Block_Printf(f, " %lf %lf %lf %lf\n", r->r_sup_pretensioned, r->r_inf_pretensioned,
                   r->r_sup_posttensioned, r->r_inf_posttensioned);
  Nad_Block_Printf(f, " %lf\n", r->theta0_denominator);
}

namespace {

// The reader proper; false as soon as a value cannot be read.
bool Read_EC2_Values(FILE* f, Nad_EC2_Params* r) {
  auto i = [f](int32_t& v) { return Nad_Scan_Int(f, &v); };
  auto d = [f](double& v) { return Nad_Scan_Real(f, &v); };
  auto ds = [f](double* v, int n) { return Nad_Scan_Reals(f, v, n); };
  auto pairs = [f](double* a, double* b, int n) {
    for (int k = 0; k < n; ++k)
      if (!Nad_Scan_Real(f, &a[k]) || !Nad_Scan_Real(f, &b[k])) return false;
    return true;
  };

  // Lines 1 to 7; field 108 is held as a word until the version is known.
  char word_108[64] = "";
  if (!(i(r->mode_k2) && i(r->mode_k4) && i(r->mode_min_beam) && i(r->mode_v_min) &&
        i(r->mode_nu) && i(r->mode_vl_min) && i(r->mode_nul) && i(r->mode_nu1) &&
        i(r->mode_rho_w_min) && d(r->delta_c_dev) && d(r->delta_c_dur_st) &&
        d(r->delta_c_dur_add) && d(r->gamma_F_fat) && d(r->alpha_ct)))
    return false;
  if (!(d(r->min_beam) && d(r->rho_w_min) && d(r->cot_theta_f_tension) &&
        d(r->cot_theta_f_compression) && d(r->k1_redist) && d(r->k2_redist) && d(r->k3_redist) &&
        d(r->k4_redist)))
    return false;
  if (!(d(r->k5_redist) && d(r->k6_redist) && d(r->nu_torsion) && d(r->C_Rdc) && d(r->v_min) &&
        d(r->k1_shear) && d(r->nu_shear) && d(r->C_lRdc) && d(r->vl_min) && d(r->kl1)))
    return false;
  if (!(d(r->nul_shear) && d(r->cot_theta_min) && d(r->cot_theta_max) &&
        Nad_Scan_Word(f, word_108, sizeof word_108) && d(r->nu1) && d(r->alpha_cw) &&
        d(r->k_flange) && d(r->k1_fatigue) && d(r->k3_crack) && d(r->k4_crack)))
    return false;
  if (!pairs(r->joint_c, r->joint_mu, 4)) return false;
  if (!ds(r->c_min_dur, 12) || !ds(r->delta_c_dur_gamma, 12)) return false;

  int32_t v = 0;
  if (!i(v)) return false;
  if (v > Nad_EC2_Block_Version) v = Nad_EC2_Block_Version;
  if (v != 12) {
    char* end = nullptr;
    const double value = std::strtod(word_108, &end);
    if (end == word_108 || *end != '\0') {
      Nad_Add_Read_Note({"#EC2", 0, "108", word_108,
                         "ist keine Zahl; die Werte des Blocks ab der Version (Zeile 8) sind die "
                         "eingebauten"});
      return false;
    }
    r->kept_108 = value;
  }
  if (v >= 1) {
    if (!(i(r->mode_nu1l) && d(r->nu1l))) return false;
    if (v == 12 ? !Nad_Skip_Word(f) : !d(r->kept_107)) return false;
  }
  if (v >= 2 &&
      !(i(r->mode_min_column) && d(r->min_column) && i(r->mode_min_wall) && d(r->min_wall)))
    return false;
  if (v >= 3 && !(i(r->mode_lambda_c) && d(r->lambda_c_fire) && i(r->steel_class_fire)))
    return false;
  if (v >= 4 && !ds(r->K_system, 5)) return false;
  if (v >= 5 && !(d(r->alpha_cc) && d(r->alpha_cc_pl) && d(r->alpha_ct_pl))) return false;
  if (v >= 6 && !d(r->k_p_plain)) return false;
  if (v >= 7) {
    if (!(d(r->beta1) && d(r->nul_torsion) && d(r->k1_bar_distance) && d(r->beta2))) return false;
    if (v == 12) {
      if (!Nad_Skip_Word(f) || !Nad_Skip_Word(f)) return false;
    } else if (!(d(r->gamma_c_sls) && d(r->gamma_s_sls))) {
      return false;
    }
    if (!(d(r->min_column_lower) && d(r->min_beam_lower))) return false;
    if (!pairs(r->gamma_c, r->gamma_s, 4)) return false;
    if (!(i(r->switch_109) && i(r->base_code))) return false;
    // A set with a national base computes with 1 for fields 64 and 65; that
    // is also the built-in value when the block ends before them.
    if (r->base_code != 0) r->k_fire_reduction = r->k_m_fire = 1.0;
    if (!ds(r->joint_nu, 4)) return false;
    if (!(d(r->alpha_lcc) && d(r->alpha_lct))) return false;
  } else {
    r->v_min *= 1.5;
    r->nu_torsion = r->nu_shear;
    r->nul_torsion = r->nul_shear;
  }
  if (v >= 8 && !(i(r->hsc_class_fire) && d(r->k_fire_reduction))) return false;
  if (v >= 9 && !d(r->gamma_cE)) return false;
  if (v >= 10 && !d(r->k_m_fire)) return false;
  if (v >= 11 && !(i(r->mode_lambda_lim) && d(r->lambda_lim))) return false;
  if (v >= 12 && !d(r->redist_limit)) return false;
  if (v <= 13) {
    r->gamma_c_sls = 1.0;
    r->gamma_s_sls = 1.0;
  }
  const bool national = r->base_code != 0;
  if (v >= 15) {
    for (double* value : Bridge_Shear_Group(r))
      if (!d(*value)) return false;
    if (!d(r->bridge_min_column) || !d(r->bridge_min_column_lower)) return false;
    if (!(i(r->mode_bridge_min_column) && i(r->mode_bridge_v_min) && i(r->mode_bridge_nu1)))
      return false;
  } else if (national) {
    r->mode_bridge_min_column = 2;
    r->mode_bridge_v_min = 2;
    r->mode_bridge_nu1 = 1;
    const double german[10] = {0.85, 1.0, 0.15, 0.0525, 0.12, 1.0, 1.75, 1.0, 0.75, 1.0};
    int k = 0;
    for (double* value : Bridge_Shear_Group(r)) *value = german[k++];
    r->bridge_min_column = 0.15;
    r->bridge_min_column_lower = 0.003;
  }
  if (v >= 16) {
    if (!ds(r->bridge_stress_k, 5)) return false;
  } else if (national) {
    Set(r->bridge_stress_k, {0.6, 0.45, 0.8, 1.0, 0.65});
  }
  if (v >= 17) {
    if (!pairs(r->gamma_c_bridge, r->gamma_s_bridge, 4)) return false;
    if (!(d(r->r_sup_pretensioned) && d(r->r_inf_pretensioned) && d(r->r_sup_posttensioned) &&
          d(r->r_inf_posttensioned)))
      return false;
  } else if (national) {
    Set(r->gamma_c_bridge, {1.5, 1.5, 1.5, 1.3});
    Set(r->gamma_s_bridge, {1.15, 1.15, 1.15, 1.0});
    Set_German_Prestress_Factors(r);
  } else {
    Set(r->gamma_c_bridge, {1.5, 1.5, 1.5, 1.2});
    Set(r->gamma_s_bridge, {1.15, 1.15, 1.15, 1.0});
    r->r_sup_pretensioned = 1.0;
    r->r_sup_posttensioned = 1.0;
    r->r_inf_pretensioned = 1.0;
  }
  if (v >= 18 && !d(r->theta0_denominator)) return false;
  if (v != 0) r->version = v;
  Nad_Verbose_Print(" EC2: version=%2d  (ok)\n", v);
  return true;
}

}  // namespace

void Nad_Read_EC2_Block(FILE* stream, Nad_EC2_Params* record) {
  if (!stream || !record) return;
  Nad_Init_EC2_Standard(record);
  record->version = 0;
  if (!Read_EC2_Values(stream, record)) Nad_Verbose_Print(" EC2:              (failed)");
  // Also after a block that ends early: the values kept are those the block
  // reads back as when written, so the rules for a national base apply to
  // them as well.
  Nad_Check_EC2_Switches(record, 0);
}
