// Elastic values of the standard member shapes that the shear designs use:
// section values, the normal stress at a point, the run of the shear and
// principal stresses over the depth, and the uncracked check on them.
//
// Shapes: 0 rectangle (h, b), 1 T (flange t1 x b1 at the top), 2 I (lower
// flange t2 x b2 as well), 3 circle or ring (outer radius h, inner radius t1),
// 4 none. Dimensions in cm, N in kN, M in kNm, V in kN; stresses in MN/m².
// Depths run downward from the upper edge.
#pragma once

#include "rcsection/shear_record.h"

int Stb_Calc_Querschnittswerte(int shape, double h, double b, double t1, double b1, double t2,
                               double b2, double* A, double* I_y, double* z_s, double* I_z,
                               double* I_yz);
int Stb_Calc_Normalspannung(int shape, double h, double b, double t1, double b1, double t2,
                            double b2, double N, double M, double M2, double c, double z,
                            double* sigma);
int Stb_Calc_Schubspannungsverlauf(int shape, double h, double b, double t1, double b1, double t2,
                                   double b2, double N, double M, double V, double* sigma1_max,
                                   double* sigma2_min, double* tau_max, double* sum_max);
int Stb_Calc_Schubspannung_Max(int shape, double h, double b, double t1, double b1, double w1,
                               double w2, double w3, double w4, double w5, double w6, double w7,
                               double w8, double N, double M, double V, double* sigma1_max,
                               double* sum_max, double* tau_max, double* sigma2_min);
// 0, or 9 when the largest principal compressive stress exceeds the limit.
int Stb_Check_Ungerissen(Stb_Shear_Record* record);
