// Punching reinforcement of the governing load case: the rows of stirrups
// (where they lie, what each needs, the bars chosen, the spacing of the
// legs) out to where the outer perimeter u_out needs no reinforcement; the
// reinforcement of the first two rows of ground slabs and footings; the
// minimum reinforcement of a row; and the check at the outer perimeter.
//
// Lengths in m (printed in cm), areas in m² (printed in cm²), stresses in
// kN/m² (printed in N/mm²). Every operation that takes a stream writes only
// when it is given one and computes the same without it.
#pragma once

#include <cstdio>

#include "frame/input_data.h"
#include "oli/bar_position.h"
#include "punching/case_check.h"
#include "punching/resistance.h"

inline constexpr int DST_MAX_ROWS = 20;
// What the row design returns when even DST_MAX_ROWS rows do not make the
// outer perimeter pass (or the governing case gives nothing to design).
inline constexpr double DST_ROWS_NOT_DESIGNED = -1.0;
// What the outer perimeter check returns when that perimeter runs beyond
// the outline of a flat or ground slab (Dst_Edged_Perimeter_Beyond_Slab):
// it does not exist as built, and no figure of it is given.
inline constexpr int DST_OUTER_BEYOND_SLAB = -1;

// One row of punching reinforcement.
struct Dst_Reinforcement_Row {
  double distance;    // l_w from the edge of the loaded area
  double spacing;     // s_r to the previous row (the first: its distance)
  double depth;       // effective depth at the row
  double length;      // u of the perimeter through the row (effective length)
  double kappa;       // adjustment factor (1.0 where none applies)
  double a_sw_erf;    // required area of the row
  double a_sw_min;    // minimum area of the whole row
  double leg_limit;   // permitted tangential spacing of the legs
  int min_legs;       // legs needed for that spacing
  Bew_Position bars;  // the chosen legs
  double s_t;         // mean tangential spacing u / n
  double a_sw_provided;
};

// The last row design.
struct Dst_Row_Design {
  int count;       // rows laid out
  int designed;    // 1 when the outer perimeter passed after the last row
  int by_share;    // 1: rows 1 and 2 take 0.5, further rows 0.33 of A_sw,1+2
  double a_sw_12;  // A_sw,1+2 (ground slabs and footings under the German annex)
  double s_r_max;  // largest radial spacing
  int diameter_index;
  // 0, or the layer (RS_LAYER_STIRRUPS, RS_LAYER_OUTER) of the perimeter
  // that ran beyond the slab's outline and ended the design there.
  int beyond_slab;
  // 1: that perimeter is a row's that leaves the footing's area
  // (Dst_Perimeter_In_Footing).
  int beyond_footing;
  Dst_Reinforcement_Row rows[DST_MAX_ROWS];
};
const Dst_Row_Design& Dst_Get_Row_Design();
// The message (list 2) of the last row design that returned
// DST_ROWS_NOT_DESIGNED: the perimeter that left the slab, if one did.
const char* Dst_Rows_Not_Designed_Message();

// A_sw,1+2 = beta (V_Ed - dV_Ed) / f_ywd,ef for stirrups, with 1.3 f_ywd,ef
// sin(alpha) for inclined bars (m²; never negative). dv_ed is the deduction
// already multiplied by the soil deduction factor.
double Dst_Calc_Asw_Rows_1_2(FILE* stream, const Dst_Input_Record* input, int situation, double d,
                             double v_ed, double dv_ed, double beta);

// The rows of stirrups for the governing case: returns the distance of the
// last row from the loaded area, or DST_ROWS_NOT_DESIGNED when 20 rows do not
// suffice or the perimeter through a row or the outer perimeter runs beyond
// the slab's outline (through a row: or leaves a single footing), in which
// case the report says so. With drawing set, the
// perimeters through the rows join the perimeter list of the pass. ws (may
// be null) is the run's workspace (punching/workspace.h); so below.
double Dst_Design_Reinforcement_Rows(FILE* stream, const Dst_Input_Record* input,
                                     const Dst_Punching_Result* governing_result,
                                     const Dst_Case_Check* governing, const Dst_Load_List* loads,
                                     int drawing, Dst_Workspace* ws = nullptr);

// The check at u_out, k d outside the last row at last_row: 1 when it needs
// no reinforcement (or does not exist: outside the footing, outside the
// haunch), 0 otherwise, DST_OUTER_BEYOND_SLAB where it runs beyond a flat or
// ground slab's outline (the report says so, without u_out). With drawing
// set, u_out joins the perimeter list and the perimeter picture with its
// legend follows.
int Dst_Check_Outer_Perimeter(FILE* stream, int drawing, const Dst_Input_Record* input,
                              double last_row, const Dst_Case_Check* governing,
                              const Dst_Load_List* loads, Dst_Workspace* ws = nullptr);

// A_sw,min of one row (m²): rho_w,min = 0.08 sqrt(f_ck) / f_yk (N/mm²) times
// s_r s_t, divided by 1.5 under the German annex, else by cos a + 1.5 sin a.
// f_ck and f_yk in kN/m², alpha in degrees.
double Dst_Calc_Min_Shear_Reinforcement(double f_ck, double f_yk, double s_r, double s_t,
                                        double alpha);

// The perimeter picture of the pass with the legend of its layers beside it,
// and the position moved below the picture.
void Dst_Draw_Perimeters_With_Legend(FILE* stream, const Dst_Input_Record* input);
