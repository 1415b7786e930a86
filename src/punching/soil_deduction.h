// The soil pressure deducted inside a perimeter (or under the loaded area)
// of ground slabs and single footings: V_Ed,red = V_Ed - dV_Ed. A ground
// slab takes the mean soil pressure given with the load case (less 1.35
// times the slab's own weight when the list says so); a footing takes the
// pressure of the footing without tension in the joint under the load case's
// forces and its own weight, less its own weight. Flat slabs deduct nothing.
#pragma once

#include <cstdio>

#include "frame/input_data.h"
#include "punching/rundschnitt.h"

// Status of a footing's deduction.
inline constexpr int DST_SOIL_SOLVED = 0;
inline constexpr int DST_SOIL_NO_PLANE = 1;        // no pressure without tension carries the forces
inline constexpr int DST_SOIL_NOT_INTEGRATED = 2;  // the pressure could not be integrated

// dV_Ed of one load case inside the perimeter, reported when a stream is given.
double Dst_Calc_Soil_Deduction(FILE* out, const Dst_Input_Record* input,
                               const Rs_Contour* perimeter, int case_index,
                               const Dst_Load_List* loads);

// The same with a label: "Load" takes the loaded area (the column polygon)
// instead of the perimeter; another label is the subscript of the area.
// The mean pressure out (may be null) is dV_Ed divided by the area.
double Dst_Calc_Soil_Deduction_Area(FILE* out, const Dst_Input_Record* input,
                                    const Rs_Contour* perimeter, const char* label, int case_index,
                                    const Dst_Load_List* loads, double* mean_pressure);

// dV_Ed of a footing inside the polygon (x, y) of area A: the forces are the
// load case's second row when the list has second rows, else its own row,
// plus the footing's weight g A_f. The polygon is shifted in place to the
// column's centroid. When no pressure is found the result is 0 and the
// status (may be null) says why.
double Dst_Calc_Footing_Soil_Deduction(const Dst_Input_Record* input, int n, double* x, double* y,
                                       double area, int case_index, const Dst_Load_List* loads,
                                       int* status);
