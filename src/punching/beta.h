// The action at the critical perimeter: the load-increase factor beta
// (Bild 6.21, the more exact method with W1 of the perimeter, or a given
// value), the reduced force of ground slabs and footings, the design shear
// stress v_Ed,crit and the share carried by the shear regions beside wall
// ends and corners. With a stream the report section "Einwirkung im
// kritischen Rundschnitt" is written; without one the same values are
// computed silently.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "frame/input_data.h"
#include "punching/rundschnitt.h"

struct Dst_Case_Check;
struct Dst_Workspace;

// v_Ed,crit (kN/m²) of every load case of the list; perimeters holds one
// contour per case (a negative distance: the case has none and is skipped,
// its values stay -2e100). search: the perimeters come from the perimeter
// search (index "crit", a table instead of the single values). governing:
// the case whose row alone the tables show when the list asks for it, or -1.
// The beta and share outs may be null.
std::vector<double> Dst_Calc_Beta_All_Cases(FILE* out, int level, int search,
                                            const Dst_Input_Record* input,
                                            const Rs_Contour* perimeters,
                                            const Dst_Load_List* loads, int governing,
                                            std::vector<double>* beta, std::vector<double>* share);
// The same with one pointer per case (null: the case has no perimeter).
// known (may be null): the checks the caller has of the cases; the soil
// deduction of a case whose check has its perimeter is taken from there.
std::vector<double> Dst_Calc_Beta_All_Cases(FILE* out, int level, int search,
                                            const Dst_Input_Record* input,
                                            const Rs_Contour* const* perimeters,
                                            const Dst_Load_List* loads, int governing,
                                            std::vector<double>* beta, std::vector<double>* share,
                                            const Dst_Case_Check* known = nullptr,
                                            Dst_Workspace* ws = nullptr);
// The report section of the same, without the values.
void Dst_Write_Beta_All_Cases(FILE* out, int level, int search, const Dst_Input_Record* input,
                              const Rs_Contour* const* perimeters, const Dst_Load_List* loads,
                              int governing, const Dst_Case_Check* known, Dst_Workspace* ws);

// v_Ed,crit of one load case (with its second row or null, the list's
// own-weight value and switch). Outs may be null. ws (may be null) is the
// run's workspace, which keeps the soil of footings (punching/workspace.h).
double Dst_Calc_Beta_One_Case(FILE* out, int level, const Dst_Input_Record* input,
                              const Rs_Contour* perimeter, const Dst_Load_Case* load_case,
                              const Dst_Load_Case* second_row, double list_value, int list_flag_1,
                              double* beta, double* share, Dst_Workspace* ws = nullptr);

// k of Table 6.1 for the extents of the point set: c1/c2 = c_y/c_x with swap
// 1 (moment about x), c_x/c_y with swap 0; 0.6 for no points. Writes its
// line with a stream.
double Dst_Calc_K_Factor(FILE* out, int n, const double* x, const double* y, int swap, char axis);

// The beta mode a check takes (DST_BETA_...): the input's, but a wall end
// or corner takes the constant factor for the more exact method.
inline int Dst_Beta_Mode_Of(const Dst_Input_Record* in) {
  const bool wall =
      in->column_kind == DST_COLUMN_WALL_END || in->column_kind == DST_COLUMN_WALL_CORNER;
  return wall && in->beta_mode == DST_BETA_EXACT ? DST_BETA_CONSTANT : in->beta_mode;
}

// beta of Bild 6.21 for the column kind and position, with its lines.
double Dst_Beta_Bild_6_21(FILE* out, int column_kind, int column_position);

// The steps of beta and v_Ed,crit that the report of all cases, the check of
// one case and the perimeter search share, so that each gives the same bits.

// A moment about the perimeter's centroid that beta takes: one that does not
// round to 0.00 kNm (Round_To_Decimals(|m|, 2) != 0, which is 0 exactly when
// |m| 100 + 0.5 < 1).
inline bool Dst_Moment_Counts(double m) {
  return !(std::fabs(m) * 100.0 + 0.5 < 1.0);
}

// beta of the more exact method (6.4.3(3), eq. 6.39 in both directions):
// 1 + sqrt((k_x M_x/V u/W_x)² + (k_y M_y/V u/W_y)²), not below beta_min of
// the annex. force is V_Ed (or V_Ed,red); without a positive force, an
// effective perimeter or a W1 the moment of that direction gives no increase.
inline double Dst_Beta_From_Moments(double k_x, double k_y, double m_x, double m_y, double force,
                                    double u, double w_x, double w_y, double beta_min) {
  double t_x = 0.0, t_y = 0.0;
  if (force > 0.0 && u > 0.0) {
    if (w_x > 0.0) t_x = k_x * m_x / force * u / w_x;
    if (w_y > 0.0) t_y = k_y * m_y / force * u / w_y;
  }
  return std::max(1.0 + std::sqrt(t_x * t_x + t_y * t_y), beta_min);
}

// beta of a critical perimeter cut at a notch of the slab's outline
// (Rs_Contour::notch_cut): the part left out in the notch moves its centroid
// off the loaded area, which the constant of Bild 6.21 does not know. Eq.
// 6.39 as above with the moments about that centroid (the load's offset
// from it and the load's own moments) and no beta_min: the constant factor
// (Dst_Beta_Notch_Floors) is kept at or raised to it, under DIN 1045-1 too
// (with the counted parts of its perimeter).
inline double Dst_Beta_Of_Notch_Cut(double k_x, double k_y, double m_x, double m_y, double force,
                                    double u, double w_x, double w_y) {
  return Dst_Beta_From_Moments(k_x, k_y, m_x, m_y, force, u, w_x, w_y, 1.0);
}
// Whether the beta mode in force is raised to that of a notch's cut: the
// constant factor is; the more exact method has the eccentricity already,
// and the user's value stays the user's (the report warns where it is
// lower).
inline bool Dst_Beta_Notch_Floors(int mode) {
  return mode == DST_BETA_CONSTANT;
}

// v_Ed,crit = beta V_Ed,red share / (u d) (eq. 6.38 and 6.48), before the
// callers' floor at 0: without u d nothing is left to carry a positive force.
inline double Dst_V_Ed_Crit(double beta, double v_red, double share, double ud) {
  if (ud > 0.0) return beta * v_red * share / ud;
  return v_red > 0.0 ? 1e100 : 0.0;
}
