// Walls as loaded areas after DIN 1045-1, and a wall on a single footing
// after 10.5: the widths of the critical perimeter in the directions of the
// bottom reinforcement and the additional bottom reinforcement that raises
// the ratio rho_l = (a_su,x a_su,y)^0.5 / d to a required rho_l,erf.
//
// The critical perimeter of a wall end runs round the loaded part of the
// wall only (the wall continues in -x): across the wall it spans
// b_crit,y = (loaded side in y) + 2 a, along the wall b_crit,x = (loaded
// side in x) + a, with the sides after the rule for long loaded areas and a
// the governing distance (1.5 d or a_crit,red). The calculation and the
// report both read these widths from the result record (w_1 = b_crit,x,
// w_2 = b_crit,y).
//
// Units: m, m²/m for a_su, m² for the additional areas.
#pragma once

#include "frame/calc_records.h"
#include "punching/din_results.h"

// A wall end, a wall gap or a wall corner (no column).
bool Dst_DIN_Is_Wall(int column_kind);

// Slab kind 2 under a wall end (column kind 2, or the further wall form 4).
bool Dst_DIN_Is_Wall_Footing(const Dst_Geometry_Record* geometry);

// The smaller and the larger distance of the loaded area from the sides of
// the single footing's one outline (a_R, m; the record's footing, the
// file's own where it holds one), the nearest and the farthest, as the
// Eurocode path takes them (Dst_Edge_Distances of the one reading: the
// footing's own sides beyond the support, not a notch's): a column's from
// its box, a wall's loaded area (Dst_Decide_Loaded_Area: a wall end's
// loaded length at the end of its piece, a wall corner's square) from the
// sides in front of the wall. An overhang below d is taken as it is: the
// critical perimeter (at r_f >= d) then lies outside the footing.
void Dst_DIN_Footing_Distances(const Dst_Geometry_Record* geometry, double* a_min, double* a_max);

// Whether the longer effective side of the loaded area runs along x (as the
// perimeter formulas name the sides: a_1 along x, else b_1 along x).
bool Dst_DIN_Long_Side_Along_X(const Dst_DIN_Perimeter* perimeter, double c_x);

// b_crit,x and b_crit,y of the governing perimeter (its distance a) round a
// loaded area whose side along x is c_x.
void Dst_DIN_Wall_Footing_Widths(const Dst_DIN_Perimeter* governing, double c_x, double* b_crit_x,
                                 double* b_crit_y);

// The additional areas within b_crit,y (bars along x) and b_crit,x (bars
// along y) that reach rho_req with the existing a_su,x and a_su,y at depth
// d. A direction that already holds rho_req d keeps its bars, and the
// other is raised until the geometric mean reaches rho_req:
//   erf dA_s,x = ((rho_req d)² / a_su,y - a_su,x) b_crit,y  (likewise y);
// when both hold less, each is raised to rho_req d:
//   erf dA_s,x = (rho_req d - a_su,x) b_crit,y, erf dA_s,y = (rho_req d - a_su,y) b_crit,x.
// None is negative.
void Dst_DIN_Wall_Footing_Additional(double rho_req, double a_su_x, double a_su_y, double d,
                                     double b_crit_x, double b_crit_y, double* add_x,
                                     double* add_y);
