// The action at the critical perimeter: the load-increase factor beta
// (Bild 6.21, the more exact method with W1 of the perimeter, or a given
// value), the reduced force of ground slabs and footings, the design shear
// stress v_Ed,crit and the share carried by the shear regions beside wall
// ends and corners. With a stream the report section "Einwirkung im
// kritischen Rundschnitt" is written; without one the same values are
// computed silently.
#pragma once

#include <cstdio>
#include <vector>

#include "frame/input_data.h"
#include "punching/rundschnitt.h"

struct Dst_Case_Check;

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
                                            const Dst_Case_Check* known = nullptr);
// The report section of the same, without the values.
void Dst_Write_Beta_All_Cases(FILE* out, int level, int search, const Dst_Input_Record* input,
                              const Rs_Contour* const* perimeters, const Dst_Load_List* loads,
                              int governing, const Dst_Case_Check* known);

// v_Ed,crit of one load case (with its second row or null, the list's
// own-weight value and switch). Outs may be null.
double Dst_Calc_Beta_One_Case(FILE* out, int level, const Dst_Input_Record* input,
                              const Rs_Contour* perimeter, const Dst_Load_Case* load_case,
                              const Dst_Load_Case* second_row, double list_value, int list_flag_1,
                              double* beta, double* share);

// k of Table 6.1 for the extents of the point set: c1/c2 = c_y/c_x with swap
// 1 (moment about x), c_x/c_y with swap 0; 0.6 for no points. Writes its
// line with a stream.
double Dst_Calc_K_Factor(FILE* out, int n, const double* x, const double* y, int swap, char axis);

// beta of Bild 6.21 for the column kind and position, with its lines.
double Dst_Beta_Bild_6_21(FILE* out, int column_kind, int column_position);
