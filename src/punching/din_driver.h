// The punching verification after DIN 1045-1: the run opens the output
// list, calculates on the calculation records (frame/calc_records.h) and
// writes either the report (head with sketch and legend, then the body) or
// the errors the calculation collected.
//
// The calculation decides the loaded area of each check (column, wall end,
// wall corner, or the column-head haunch: a short haunch is the loaded area,
// a long one gives two checks, through the haunch and through the slab), the
// edge distances, the load-increase factor beta, the critical perimeter at
// 1.5 d, the load inside it that may be deducted, and hands the rest to the
// resistance and row design (punching/din_resistance.h). Then it designs the
// minimum longitudinal reinforcement for the minimum moments of DIN 1045-1
// Tab. 14. One column per run.
#pragma once

#include "frame/calc_records.h"
#include "punching/din_results.h"

// Verdicts of a calculation that ran to its end (negative, as those of the
// Eurocode driver): the report is written and says why the design is not
// verified.
inline constexpr int DST_DIN_VRDMAX_NOT_REACHED = -1;     // v_Rd,max < v_Ed,crit
inline constexpr int DST_DIN_OUTER_PERIMETER_FAILS = -2;  // v_Rd,ct,a < v_Ed,a
inline constexpr int DST_DIN_BELOW_MIN_THICKNESS = -4;    // punching reinforcement, h < 13.3.1
inline constexpr int DST_DIN_LOADED_AREA_TOO_WIDE = -5;   // circular haunch wider than 3.5 d_m
inline constexpr int DST_DIN_UPLIFT = -6;                 // V_Ed < 0 lifts the slab
inline constexpr int DST_DIN_AREA_BEYOND_FOOTING = -8;   // loaded area past the footing (a_R < 0)
// The run only: the first load case holds, the others are not verified.
inline constexpr int DST_DIN_CASES_NOT_VERIFIED = -7;

// The whole run on the given records and result array: 0 done and verified,
// a negative verdict (above) with the report written; 1 the output list
// could not be opened or written; 2 the calculation collected error
// messages; otherwise the positive status of the calculation.
int Dst_Run_DIN1045_Verification(Dst_Geometry_Record* geometry, Dst_Design_Forces* forces,
                                 Dst_Param_Record* params, Dst_DIN_Result* results);

// The same on the program's result records, in the form the dispatcher of
// the frame registers (frame/dispatch.h).
int Dst_Run_DIN1045(Dst_Geometry_Record* geometry, Dst_Design_Forces* forces,
                    Dst_Param_Record* params);

// The calculation: every check's values, loaded area and verdicts into its
// result. Returns 0 when done and every check holds (also without a
// column); the negative verdict of Dst_DIN_Verdict when one does not; 100
// more than one column, 1 the reduced design load is negative, or the
// positive status of the resistance and row design. Messages go to the
// output-list message list given.
int Dst_Calc_DIN1045_Punching(Dst_Geometry_Record* geometry, Dst_Design_Forces* forces,
                              Dst_Param_Record* params, Dst_DIN_Result* results, int message_list);

// The verdict of the results of a calculation: 0 when every check holds,
// else the reason of the first that does not, in the order of the report
// (FALL A before FALL B): too wide, uplift, loaded area past the footing,
// v_Rd,max, outer perimeter, thin slab.
int Dst_DIN_Verdict(const Dst_DIN_Result* results);

// The area inside the critical perimeter at the distance a round the loaded
// area, cut at free edges, less the openings inside it.
double Dst_Calc_Critical_Area(const Dst_Geometry_Record* geometry, const Dst_DIN_Load_Area& area,
                              double a);

// The reinforcement of a slab strip 1 m wide and h high, d effective, for
// the moment m (kNm/m; negative: tension at the top): the required areas of
// the lower and of the upper bar layer (m²/m). Returns the status of the
// bending design (positive: failed).
int Dst_Calc_DIN_Min_Moment_Reinforcement(double h, double d, const Mat_Concrete_Grade* concrete,
                                          const Mat_Steel_Grade* steel, double gamma_c,
                                          double gamma_s, double m, double* lower, double* upper);

// The position class of the loaded area for the edge-distance limit t, a
// DST_POSITION_ code: free edges nearer than t (a wall end EDGE_X, a wall
// corner CORNER, a footing INTERIOR).
int Dst_Classify_Perimeter_Position(const Dst_DIN_Load_Area& area, int slab_kind, double t);

// beta of DIN 1045-1 Bild 44 for the support: wall end (and gap) 1.35,
// wall corner 1.2, edge column 1.4, corner column 1.5, interior column 1.05.
double Dst_DIN_Bild_44_Beta(const Dst_Geometry_Record* geometry);
