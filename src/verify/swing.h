// Fatigue of one reinforced-concrete section under a cycle of load cases:
// the largest and smallest stresses of the longitudinal reinforcement, the
// concrete, the shear reinforcement and the struts over the cycle, their
// ranges against the fatigue limits, and in design mode the increase of the
// reinforcement until the ranges are allowed.
//
// Units: lengths cm, areas cm², forces kN, moments kNm (positive: bottom in
// tension), stresses in the units of the material set (MN/m²).
#pragma once

#include <cstdint>

struct Stbmat_Set;

struct Swing_Record {
  int32_t case_count;
  double* N_cases;  // axial force per case, tension positive
  double* M_cases;  // moment per case
  double* V_cases;  // shear force per case
  int32_t form;       // 0 rectangle, 1 T, 2 I, 3 circle or ring, 4 refused, 5-7 as rectangle
  int32_t symmetric;  // both layers take the larger area (not form 3)
  double b;
  double h;  // form 3: outer radius
  double b_f_top;
  double h_f_top;  // form 3: inner radius
  double b_f_bottom;
  double h_f_bottom;
  double a_top;
  double a_bottom;
  Stbmat_Set* materials;
  double d_sigma_s_limit;   // allowed range of the longitudinal reinforcement
  double f_cd_fat;          // fatigue strength of the concrete
  double d_sigma_sw_limit;  // allowed range of the shear reinforcement
  double alpha;             // inclination of the shear reinforcement, degrees
  double c_nom_l;
  int32_t simplified;  // ranges without the annex factor, simplified concrete rule
  int32_t check_steel;
  int32_t check_concrete;
  int32_t design_mode;  // 0 check, 1 design, 2 one step
  int32_t check_shear;
  int32_t member_kind;
  int32_t stirrup_steel;
  int32_t theta_fixed;
  int32_t fixed_cot_switch;
  double A_s_bottom;  // in/out; -1.0 failed
  double A_s_top;     // in/out
  double a_sw;        // in/out (cm²/m); -1.0 failed
  double sigma_s_max_bottom, sigma_s_max_top, sigma_s_min_bottom, sigma_s_min_top;
  double sigma_s_max_bottom_0, sigma_s_max_top_0, sigma_s_min_bottom_0, sigma_s_min_top_0;
  double sigma_c_min, sigma_c_max;
  double sigma_c_low_any, sigma_c_high_any;
  double concrete_utilisation, concrete_term_1, concrete_term_2;
  double sigma_sw_max, sigma_sw_min;
  double strut_min, strut_max, strut_ref_min, strut_ref_max;
  double strut_utilisation, strut_term_1, strut_term_2;
};

// Every field 0, alpha 90.0 and design_mode 1.
void Stb_Init_Swing_Record(Swing_Record* rec);

// Mode 0: the longitudinal reinforcement only; other modes run the parts
// whose switches are set. Returns 1 when A_s_bottom or a_sw ends below -0.1.
int Swing_Calc_Schwingbreiten(int mode, Swing_Record* rec);

// Damage-equivalent concrete rule: σmax/fcd,fat + 3/7 √(1 − σmin/σmax)
// (compressive stresses as magnitudes).
double Swing_Concrete_Damage_Equivalent(double sigma_max, double sigma_min, double f_cd_fat);
// Simplified rule: term 1 = σmax/fcd,fat, term 2 = 0.5 + 0.45 σmin/fcd,fat,
// utilisation their quotient, -1.0 when term 2 exceeds 0.901 (fck below
// 54.9) or 0.801.
double Swing_Concrete_Simplified(double sigma_max, double sigma_min, double f_cd_fat, double fck,
                                 double* term_1, double* term_2);
