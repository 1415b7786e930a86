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

// The whole run on the given records and result array: 0 done; 1 the output
// list could not be opened; 2 the calculation collected error messages;
// otherwise the nonzero status of the calculation.
int Dst_Run_DIN1045_Verification(Dst_Geometry_Record* geometry, Dst_Design_Forces* forces,
                                 Dst_Param_Record* params, Dst_DIN_Result* results);

// The same on the program's result records, in the form the dispatcher of
// the frame registers (frame/dispatch.h).
int Dst_Run_DIN1045(Dst_Geometry_Record* geometry, Dst_Design_Forces* forces,
                    Dst_Param_Record* params);

// The calculation: 0 done (also without a column), 100 more than one column,
// 1 the reduced design load is negative, or the positive status of the
// resistance and row design. Messages go to the output-list message list
// given.
int Dst_Calc_DIN1045_Punching(Dst_Geometry_Record* geometry, Dst_Design_Forces* forces,
                              Dst_Param_Record* params, Dst_DIN_Result* results, int message_list);

// The area inside the critical perimeter at the distance a round the loaded
// area of the running check, cut at free edges, less the openings inside it.
double Dst_Calc_Critical_Area(const Dst_Geometry_Record* geometry, double a);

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
int Dst_Classify_Perimeter_Position(int slab_kind, double t);

// beta of DIN 1045-1 Bild 44 for the support: wall end (and gap) 1.35,
// wall corner 1.2, edge column 1.4, corner column 1.5, interior column 1.05.
double Dst_DIN_Bild_44_Beta(const Dst_Geometry_Record* geometry);

// Whether the calculation takes the haunch of the record: the one test of
// both norms (Dst_Haunch_Taken) on its smaller length and its height.
bool Dst_DIN_Haunch_Taken(const Dst_Geometry_Record* geometry);
// The smaller haunch length of the record (a circular haunch has one).
double Dst_DIN_Haunch_Length(const Dst_Geometry_Record* geometry);

// Whether a haunch of length l and height h counts as long (l > 1.5 h).
bool Dst_DIN_Haunch_Is_Long(double l, double h);
