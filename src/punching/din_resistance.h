// Resistance and punching reinforcement after DIN 1045-1, 10.5: the
// critical perimeter at 1.5 d, the longitudinal reinforcement ratio, the
// resistance without punching reinforcement v_Rd,ct (10.5.4) and its upper
// limit v_Rd,max = 1.5 v_Rd,ct, the additional longitudinal reinforcement
// that would make punching reinforcement unnecessary, and the punching
// reinforcement (10.5.5): stirrup rows (the first at 0.5 d, then s_w apart,
// at most 15) up to an outer perimeter that holds, or bent-up bars; the
// minimum ratio and the admissible bar diameter (13.3.3); where the rule for
// long loaded areas cut the perimeter, the shear check of the slab beside it.
//
// Both editions are served (Dst_Get_DIN1045_Edition): 2008 with 0.21/gamma_c
// and rho_l <= 0.5 f_cd/f_yd, 2001 with 0.14 and rho_l <= 0.4 f_cd/(alpha
// f_yd); rho_l <= 0.02 in both.
//
// The loaded area of a check is that of the result it fills.
// Units: kN, m, kN/m, kN/m²; sigma compression negative.
#pragma once

#include "frame/calc_records.h"
#include "punching/din_results.h"

// Parameters of the path in the parameter record.
struct Dst_DIN_Params {
  int reduced_distance;  // footing: reduced perimeter distance allowed
  int half_overhang;     // footing: the reduced distance at most half the overhang
  double k_b;            // outer perimeter of bent-up bars at 1.5 d + k_b d_m
  int first_row_mode;    // 2: the first row at first_row_factor d
  double first_row_factor;
  double row_spacing;       // s_w / d
  double a_s_x, a_s_y;      // m²/m
  int more_longitudinal;    // additional longitudinal reinforcement instead of rows
  int bent_up;              // 1 bent-up bars, 2 bent-up bars with rows, 0 stirrups
  int multiple;             // bars per position in multiples of this
  double bar_diameter_max;  // m
  double bar_angle;         // degrees
  double f_y2;              // strength of a second bar kind (0: none)
  double k_q;               // share of the load carried beside a long loaded area
};
Dst_DIN_Params Dst_Get_DIN_Params(const Dst_Param_Record* params);

// The least slab thickness (m) for punching reinforcement, stirrups or
// bent-up bars alike: DIN 1045-1, 13.3.1 (20 cm).
double Dst_DIN_Min_Slab_Thickness();

// The depth of the check on the loaded area, and the depth at the distance r
// from it with a sloped haunch.
double Dst_DIN_Check_Depth(const Dst_DIN_Load_Area& area);
double Dst_DIN_Depth_At(const Dst_DIN_Load_Area& area, double r);
// Whether the section at r lies beyond the haunch of the check in both
// directions (in the slab, at the slab's depth); false without one.
bool Dst_DIN_Section_Beyond_Haunch(const Dst_DIN_Load_Area& area, double r);

// The check at an outer perimeter l_w from the loaded area for the load
// v_Ed,a = beta V/u_a (kN/m): beta reduced to max{beta/(1 + 0.1 l_w/d_beta),
// 1.1} above 1.1 (v_Ed,a with it), kappa_a = max{1 - 0.29 l_w/(3.5 d_kappa),
// 0.71}, v_Rd,ct,a = kappa_a v_Rd,ct, and whether it fails (at two decimals).
void Dst_Calc_DIN_Outer_Check(Dst_DIN_Outer_Check* check, double v_ed_a, double beta, double l_w,
                              double d_beta, double d_kappa, double v_rd_ct);

// The design of one check for the load V = (|V_Ed| - deduction) beta. F is
// a second load (0 here) whose quantities are kept beside the main ones.
// sigma_x, sigma_y: concrete normal stresses, compression negative. The
// result's loaded area, its reduced_footing flag and crit_red.a (a_red) are
// set by the caller. Returns 0 when done; 1 when openings leave almost nothing of the
// critical perimeter (punching/opening_cut.h), no bar diameter can be chosen
// or the 15 rows are not enough (the message went to the path's message list).
int Dst_Calc_DIN1045_Resistance(const Dst_Geometry_Record* geometry, double v, double f,
                                double sigma_x, double sigma_y, const Dst_Param_Record* params,
                                Dst_DIN_Result* result);

// The stirrup rows from the first row to the outer perimeter that holds.
// Returns 0 when the outer perimeter holds (or the rows reach the footing
// edge), 1 when 15 rows are not enough.
int Dst_Design_DIN1045_Rows(const Dst_Geometry_Record* geometry, const Dst_Param_Record* params,
                            double v_1, double f_1, double share, double v_rd_ct,
                            int first_row_mode, double first_row_factor, double s_w, double d_s,
                            int m, double f_y2, Dst_DIN_Result* result);

// Bent-up bars at the perimeter at 0.5 d and their outer perimeter.
int Dst_Design_DIN1045_Bent_Up_Bars(const Dst_Geometry_Record* geometry, double v_1, double f_1,
                                    double v_rd_ct, Dst_DIN_Perimeter* perimeter,
                                    const Dst_Param_Record* params, Dst_DIN_Result* result);

// 1.3 f_yk A sin(alpha) / (u gamma_s): the resistance per unit length of
// bent-up bars of area A (alpha in degrees).
double Dst_Calc_Bent_Up_Area(const Dst_Geometry_Record* geometry, double area, double alpha,
                             double u);

// The material bound of rho_l besides 0.02 (DIN 1045-1, 10.5.4(1)): 2008
// 0.5 f_cd/f_yd, 2001 0.4 f_cd/(alpha f_yd). The calculation limits rho_l to
// the smaller of 0.02 and this; the report prints this.
double Dst_DIN_Rho_Material_Limit(const Dst_Geometry_Record* geometry);

// v_Rd,ct (kN/m) for a reinforcement ratio, with the values of the result
// (kappa, eta_1, k_f, sigma_cd) and the depth d.
double Dst_DIN_VRdct(const Dst_Geometry_Record* geometry, const Dst_DIN_Result* result, double rho,
                     double d);
// The ratio rho_l needed for a resistance v (kN/m) at the depth d.
double Dst_DIN_Rho_Required(const Dst_Geometry_Record* geometry, const Dst_DIN_Result* result,
                            double v, double d);
