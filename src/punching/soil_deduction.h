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

struct Rs_Polygon_Moments;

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

// The soil of one load case, ready for the deduction inside many perimeters
// (the perimeter search asks for it at every trial perimeter): the footing's
// plane about the column's centroid, solved once, or the ground slab's mean
// pressure. kind: 0 nothing to deduct (flat slab, no row, no footing
// polygon), 1 footing, 2 ground slab.
struct Dst_Case_Soil {
  int kind = 0;
  int plane_status = DST_SOIL_NO_PLANE;  // footing: 0 when a plane carries the forces
  double eps0 = 0.0, k1 = 0.0, k2 = 0.0, modulus = 0.0;
  double xc = 0.0, yc = 0.0;  // the column's centroid, the plane's origin
  double eps0_footing = 0.0;  // eps0 of the same plane in the footing's coordinates
  double g = 0.0;             // the slab's or footing's weight per area, kN/m²
  double sigma = 0.0;         // ground slab: the case's mean soil pressure, kN/m²
  int own_weight = 0;         // ground slab: less 1.35 g
};
Dst_Case_Soil Dst_Prepare_Case_Soil(const Dst_Input_Record* input, int case_index,
                                    const Dst_Load_List* loads);
// dV_Ed inside a perimeter given by its polygon (x, y; n points, in the
// footing's coordinates), the polygon's area and first moments, and the
// perimeter's own area. The same value as Dst_Calc_Soil_Deduction of the
// perimeter whose polygon it is. status (may be null) as there.
double Dst_Case_Soil_Deduction(const Dst_Case_Soil& soil, int n, const double* x, const double* y,
                               const Rs_Polygon_Moments* moments, double area, int* status);
