// Punching resistance of the Eurocode path (DIN EN 1992-1-1, 6.4.4 and
// 6.4.5, with the national-annex values of frame/na_params.h): v_Rd,c
// without punching reinforcement, v_Rd,max, the longitudinal ratio that
// would make punching reinforcement unnecessary and the basic value
// A_sw,crit of the punching reinforcement of flat slabs; the check of all
// load cases with its table and the derivation of the governing case; the
// bar diameter of stirrups and bent-up bars.
//
// Stresses in kN/m² (printed in N/mm²), lengths in m, areas in m²; f_ck,
// f_yk and f_ywk come from the input record in kN/m². Every operation that
// takes a stream writes its derivation only when it is given one, and
// computes the same with or without it.
#pragma once

#include <cstdio>

#include "frame/input_data.h"
#include "punching/rundschnitt.h"

// The resistance of one load case. Presets: v_Rd, v_Rd,c and utilisation
// -1.0, the other doubles -2e100 (not computed), the flags 0.
struct Dst_Case_Check;
struct Dst_Workspace;

struct Dst_Punching_Result {
  double v_rd;          // what the design goes on with: v_Rd,c, v_Rd,c at the raised ratio, or v_Ed
  double v_rd_c;        // without punching reinforcement
  double utilisation;   // v_Ed / v_Rd,c
  double v_rd_max;      // -2e100 when not computed
  int exceeds_v_rd_c;   // 1 when v_Ed > v_Rd,c
  int ratio_raised;     // 1 when the required ratio below is the remedy
  double required_rho;  // -2e100 when none
  double rho_max;       // the limit of ρl the check used; -2e100 when not computed
  int needs_reinforcement;  // 1 when rows of punching reinforcement must be designed
  double a_sw_crit;         // m² (flat slabs); 0.0 for ground slabs and footings; -2e100 none
  int verifiable;           // 0 when v_Ed exceeds the maximum resistance
};

void Dst_Init_Punching_Result(Dst_Punching_Result* result);

// Whether a later load case's utilisation displaces the best so far: only
// when it is larger by more than a relative 1e-6, so that of cases equal
// but for rounding (mirror images) the first governs.
inline constexpr double DST_EQUAL_UTILISATION = 1e-6;
bool Dst_Utilisation_Governs(double candidate, double best);

// The limit of ρl (6.4.4(1)): 0.02, and under an annex with a factor (NA:
// 0.5) also factor·f_cd/f_yd; f_cd and f_yd in kN/m². The one place the
// limit is computed: the check and every report line take it from here.
double Dst_Rho_Limit(double f_cd, double f_yd);
Dst_Punching_Result Dst_Preset_Punching_Result();

// The resistance of one load case at its perimeter: d the effective depth
// (in the check inside a haunch d + h_H), v_ed the design shear stress at
// the perimeter, situation 0-4 (selects gamma_c and gamma_s), sigma_cp the
// mean of the case's two concrete normal stresses (compression positive).
// ws (may be null) is the run's workspace (punching/workspace.h), which
// keeps the perimeters at 2.0d and 1.5d of a long haunch; so below.
Dst_Punching_Result Dst_Calc_Punching_Resistance(FILE* stream, const Dst_Input_Record* input,
                                                 double d, const Rs_Contour* perimeter, double v_ed,
                                                 int situation, double sigma_cp,
                                                 Dst_Workspace* ws = nullptr);

// The result of Dst_Calc_Punching_Resistance at v_ed from its result other
// of the same perimeter, depth, design situation and sigma_cp at another
// v_Ed (v_Rd,c and the limit of ρl do not depend on v_Ed), when v_Rd,c
// alone carries v_ed; false when it does not (the full check is needed).
// The distance factor is the caller's to set.
bool Dst_Resistance_Carried(const Dst_Punching_Result& other, double v_ed,
                            Dst_Punching_Result* res);

// All load cases: perimeters[i] and v_ed[i] belong to load case i (a
// perimeter with a negative distance marks a case without perimeter, which
// keeps its presets). Writes the heading, the formulas, the table of all
// cases where it applies and the derivation of the governing case(s);
// returns the governing case's result (the presets when no case has a
// perimeter) and, when asked, its index (-1 when none).
Dst_Punching_Result Dst_Check_Punching_All_Cases(FILE* stream, int level,
                                                 const Dst_Input_Record* input,
                                                 const Rs_Contour* perimeters, int n,
                                                 const Dst_Load_List* loads, const double* v_ed,
                                                 int* governing = nullptr,
                                                 Dst_Workspace* ws = nullptr);
// The same with one pointer per case (null: the case has no perimeter), so
// that cases which share a perimeter need no copies of it. known (may be
// null): the checks the caller already has of every case, whose resistance
// (of each case with a perimeter) was computed silently at the depth
// known_d; taken instead of computing it again when a stream is given and
// known_d is the depth of this check.
Dst_Punching_Result Dst_Check_Punching_All_Cases(FILE* stream, int level,
                                                 const Dst_Input_Record* input,
                                                 const Rs_Contour* const* perimeters, int n,
                                                 const Dst_Load_List* loads, const double* v_ed,
                                                 int* governing = nullptr,
                                                 const Dst_Case_Check* known = nullptr,
                                                 double known_d = 0.0, Dst_Workspace* ws = nullptr);

// Index into Bew_Diameter_Table of the largest bar not above the wanted
// diameter and the annex limit (phi <= factor * d, stirrups at alpha = 90°,
// bent-up bars otherwise; the limit is never rounded up). When not even the
// smallest bar fits, index 0 with a warning in the report.
int Dst_Choose_Bar_Diameter(FILE* stream, double alpha, double wanted, double d);

// f_ywd,ef of the punching reinforcement in kN/m²: min(f_ywk/gamma_s,
// 250 + 0.25 d[mm] N/mm²), or f_ywd itself for inclined bars when the annex
// allows it. With a stream its lines; with formula also the rule first.
double Dst_Calc_Fywd_Ef(FILE* stream, const Dst_Input_Record* input, int situation, double d,
                        int formula);

// 1 when the bar angle is 90° after rounding to 0.1° (stirrups).
int Dst_Is_Stirrup(const Dst_Input_Record* input);

// The least slab thickness (m) for punching reinforcement of stirrups (0.20)
// or of bent-up bars alone (0.16): DIN EN 1992-1-1/NA, NCI zu 9.3.2 (1).
double Dst_Min_Slab_Thickness(bool stirrups);
// That thickness for the punching reinforcement of the input.
double Dst_Min_Thickness_For_Reinforcement(const Dst_Input_Record* input);
// Whether the slab is thinner than that (compared at 1 mm).
bool Dst_Below_Min_Thickness(const Dst_Input_Record* input);

// v_Rd,c at the outer perimeter (kN/m²): C_Rd,c of members without shear
// reinforcement, the shear k1 for sigma_cp, no distance factor (which is
// set back to 1.0); writes "Querkrafttragfähigkeit" and its lines.
double Dst_Calc_Outer_Resistance(FILE* stream, const Dst_Input_Record* input, double d,
                                 int situation, double sigma_cp);
