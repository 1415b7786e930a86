// Minimum longitudinal reinforcement of the Eurocode path after the German
// National Annex: the reinforcement for the minimum design moments
// m_Ed,min = η · V_Ed of table NA.6.1.1, designed in bending on a slab strip
// 1 m wide, and the bottom reinforcement against progressive collapse after
// 9.4.1 (3), NCI.
//
// Units: forces kN, moments kNm per m, lengths m, strengths kN/m²; areas in
// m² or m²/m, printed in cm² or cm²/m.
#pragma once

#include <cstdio>

#include "frame/input_data.h"
#include "material/grades.h"

struct Rs_Contour;
struct Dst_Workspace;

// The four designs in the order of the set's arrays.
inline constexpr int DST_MIN_X_TOP = 0;
inline constexpr int DST_MIN_Y_TOP = 1;
inline constexpr int DST_MIN_X_BOTTOM = 2;
inline constexpr int DST_MIN_Y_BOTTOM = 3;
inline constexpr int DST_MIN_DESIGNS = 4;

// A distribution width of this value means "per metre of slab width".
inline constexpr double DST_PER_METRE = -1.0;

// The minimum-moment set of the last run (x top, y top, x bottom, y bottom).
struct Dst_Min_Moment_Set {
  double eta[DST_MIN_DESIGNS];       // moment coefficients
  double m_ed_min[DST_MIN_DESIGNS];  // kNm/m
  double width_x;                    // distribution widths (m) or DST_PER_METRE
  double width_y;
  double area_upper[DST_MIN_DESIGNS];  // required area at the upper position (m²/m)
  double area_lower[DST_MIN_DESIGNS];  // at the lower position
  int status[DST_MIN_DESIGNS];         // of the bending design: > 0 failed
  double v_ed;                         // the governing V_Ed - ΔV_Ed (kN)
  int governing;                       // its load case, -1 without load cases
};

const Dst_Min_Moment_Set& Dst_Get_Min_Moment_Set();

// The bending design of the 1 m strip of height h with the reinforcement at
// h - d and d for the moment m (negative: tension at the top). f_cd =
// alpha_cc · f_ck / gamma_c, f_yd = f_yk / gamma_s. Returns the status of
// the bending design (positive: failed) and the two required areas (m²/m).
int Dst_Calc_Min_Moment_Reinforcement(int section_id, double h, double d,
                                      const Mat_Concrete_Grade* concrete, double alpha_cc,
                                      const Mat_Steel_Grade* steel, double gamma_c, double gamma_s,
                                      double m, double* area_upper, double* area_lower);

// The coefficients and widths of table NA.6.1.1 for the input's column
// position and spans, and the moments for V (kN); fills the set's eta,
// m_ed_min and widths.
void Dst_Calc_Min_Moments(const Dst_Input_Record* input, double v, Dst_Min_Moment_Set* set);

// The section "Mindestlängsbewehrung zur Sicherstellung der
// Querkrafttragfähigkeit": the governing load (V_Ed less the soil under the
// loaded area for ground slabs and footings), the four designs and their
// table. The perimeter is that of the governing case. Without a stream the
// set is computed all the same. ws (may be null): the run's workspace
// (punching/workspace.h), which keeps the soil of footings.
void Dst_Print_Min_Moment_Reinforcement(FILE* stream, int level, const Dst_Input_Record* input,
                                        const Rs_Contour* perimeter, const Dst_Load_List* loads,
                                        Dst_Workspace* ws = nullptr);

// The section "Mindestbewehrung zur Vermeidung eines fortschreitenden
// Versagens": min A_s = (V_Ed / 1.4) / f_yk (f_yk in kN/m²). Position code 0
// interior support, 3 corner, anything else (1: wall end or corner) the
// combined text. Returns min A_s in m² (0 for f_yk <= 0).
double Dst_Print_Progressive_Collapse_Reinforcement(FILE* stream, int level, int position,
                                                    double v_ed, double f_yk);
