// Time-dependent concrete properties: strength development with age, the
// creep coefficient φ(t, t0) and the total shrinkage strain εcs(t, ts),
// after EN 1992-1-1 (Annex B and 3.1.4) or after DIN 1045-1, chosen by one
// program-wide norm id (4 or 21: EN 1992-1-1, any other: DIN 1045-1).
//
// Units: relative humidity in %, notional size h0 in mm, ages in days,
// fcm and fck in MN/m²; φ is a pure number, εcs is in per mille and
// negative.
//
// Cement classes 0-5 ("32.5 N", "32.5 R", "42.5 N", "42.5 R", "52.5 N",
// "52.5 R") fall into the rows S (class 0), N (1-2) and R (3-5); a class
// outside 0-5 counts as the nearest one.
#pragma once

// Norm id of the formulas; initial value 0 (DIN 1045-1).
void Mat_Set_Creep_Norm(int norm_id);
int Mat_Get_Creep_Norm();

// βcc(t) = exp(s·(1 − √(28/t))); 0 for t ≤ 0.
double Mat_Calc_Strength_Development(int cement_class, double t);

// φ(t, t0); 0 when h0 ≤ 0.001 or t ≤ t0.
double Mat_Calc_Creep_Coefficient(double rh, int cement_class, double h0, double t0, double t,
                                  double fcm);

// εcs(t, ts) in per mille (≤ 0); 0 when h0 ≤ 0.001.
double Mat_Calc_Shrinkage_Strain(double rh, int cement_class, double h0, double ts, double t,
                                 double fcm, double fck);
