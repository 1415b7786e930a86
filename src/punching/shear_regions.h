// Shear regions beside wall ends and wall corners: where the critical
// perimeter keeps only the parts round the end or corner, the slab between
// them carries its share of the load in one-way shear. Each region (at most
// six per calculation) is checked as a slab strip 100 cm wide with the shear
// design of the section analysis; the results stay in module storage until
// the next reset and are printed from there.
//
// Both norms share the check: the Eurocode path through
// Dst_Calc_Shear_Region_EC2 and Dst_Print_Shear_Regions_EC2, the DIN 1045-1
// path through the _DIN1045 pair.
//
// Units: the strip is described to the shear design in cm, kN and cm²;
// forces per unit width in kN/m, stresses in kN/m², results stored in m and
// m²/m. Normal stresses: the Eurocode entry takes the load case's stress
// (compression positive, as the punching resistance reads it); the stored
// sigma_cd and the DIN entry use the sign of the shear design and of the
// DIN 1045-1 formula (compression negative).
#pragma once

#include <cstdio>

#include "frame/calc_records.h"
#include "frame/input_data.h"

struct Stbmat_Set;

inline constexpr int DST_SHEAR_REGIONS = 6;

// Design codes handed to the shear design.
inline constexpr int DST_SHEAR_MODE_DIN1045 = 1;
inline constexpr int DST_SHEAR_MODE_EC2 = 4;

// Norm modes of the report body.
inline constexpr int DST_SHEAR_PRINT_DIN1045 = 1;
inline constexpr int DST_SHEAR_PRINT_EC2 = 2;

struct Dst_Shear_Region_Results {
  double d[DST_SHEAR_REGIONS];                 // effective depth of the strip (m)
  double a_sw_erf[DST_SHEAR_REGIONS];          // required shear reinforcement (m²/m)
  double theta_computed[DST_SHEAR_REGIONS];    // strut angle of the design (degrees)
  double a_s_erf[DST_SHEAR_REGIONS];           // longitudinal reinforcement for v_Rd,c (m²/m)
  int computed[DST_SHEAR_REGIONS];             // 1 when the region was checked
  double a_s_additional[DST_SHEAR_REGIONS];    // a_s,erf minus the reinforcement present
  double v_rd_c[DST_SHEAR_REGIONS];            // kN/m
  double eta1[DST_SHEAR_REGIONS];              // lightweight-concrete factor
  double v_rd_max[DST_SHEAR_REGIONS];          // kN/m
  double rho_l[DST_SHEAR_REGIONS];             // a_s / (b d)
  double reduction_factor[DST_SHEAR_REGIONS];  // factor before v_Ed,crit in the report
  double z[DST_SHEAR_REGIONS];                 // lever arm (m)
  double sigma_cd[DST_SHEAR_REGIONS];          // normal stress used, compression negative
  double theta_chosen[DST_SHEAR_REGIONS];      // strut angle handed to the design (degrees)
  double v_ed_quer[DST_SHEAR_REGIONS];         // design shear force (kN/m)
  double c_nom[DST_SHEAR_REGIONS];             // cover used for z (m)
  unsigned status[DST_SHEAR_REGIONS];          // return of the shear design (0 designed)
  int report_switch;  // the next printed region writes the heading and the full derivation
  int note_switch;    // the strut-angle note is still to be given
};

const Dst_Shear_Region_Results& Dst_Get_Shear_Region_Results();

// Every region back to "not computed", both switches on. Returns 0.
int Dst_Reset_Shear_Regions();

// 1 when the region's shear design could not produce the values its verdict
// needs (a refused section or material: v_Rd,c or v_Rd,max missing). A
// design whose struts fail still has both and gets its verdict.
int Dst_Shear_Region_Failed(int region);

// The strut angle that the region check hands to the design when it is to
// find one: the first of 1°, 2°, ... 60° with 0.3 V_R / (tan θ + cot θ) > V,
// V_R = η1 · z · 75 · f_cd / 10000 (the 75 is 100 cm · 0.75), z in cm, f_cd
// in kN/m², V in kN/m; 0 (the design chooses) when none of them does.
double Dst_Find_Strut_Angle(double v, double eta1, double f_cd, double z);

// One concrete and two steels of the given grades for the shear design.
// Code 0 DIN 1045 (7.88) with the old grades; 1 DIN 1045-1; 2 DIN EN
// 1992-1-1 with the German parameter set. The flag is the design situation,
// kept in the set. The set is created here; the caller frees it.
int Dst_Setup_Shear_Materials(int code, int concrete_index, int steel_index,
                              const Mat_Concrete_Old_Grade* old_concrete,
                              const Mat_Steel_Old_Grade* old_steel,
                              const Mat_Concrete_Grade* concrete, const Mat_Steel_Grade* steel,
                              double gamma_c, double gamma_s, int flag, Stbmat_Set* set);

// The check of one region: the strip of the geometry record's slab, the
// design shear force v · factor (kN/m), sigma_cd (kN/m², compression
// negative) and the longitudinal reinforcement present a_s (m²/m). mode is
// DST_SHEAR_MODE_EC2 or DST_SHEAR_MODE_DIN1045. Returns 0 when checked, 1
// for a region index outside 0 to 5 (nothing stored).
int Dst_Calc_Shear_Region(int mode, int region, const Dst_Geometry_Record* geometry,
                          const Dst_Param_Record* params, double v, double factor, double sigma_cd,
                          double a_s);

// The Eurocode entry: the records come from the input and the load list.
// The driver hands v = share · v_Ed,crit (kN/m²) and factor = d (m), so that
// v_Ed,Quer = share · v_Ed,crit · d; sigma is the load case's normal stress
// across the region (compression positive).
int Dst_Calc_Shear_Region_EC2(int region, const Dst_Input_Record* input, const Dst_Load_List* loads,
                              double v_ed_crit, double factor, double sigma, double a_s);

// The DIN 1045-1 entry: V in kN/m, sigma_cd compression negative.
int Dst_Calc_Shear_Region_DIN1045(int region, const Dst_Geometry_Record* geometry,
                                  const Dst_Param_Record* params, double v, double sigma_cd,
                                  double a_s);

// The report body of one region (norm mode DST_SHEAR_PRINT_DIN1045 or _EC2).
void Dst_Print_Shear_Regions(FILE* stream, int norm, int region);

// One region with the section heading before the first: nothing for a
// region that was not computed.
void Dst_Print_Shear_Regions_EC2(FILE* stream, int level, int region);
void Dst_Print_Shear_Regions_DIN1045(FILE* stream, int region);
