// Loaded lengths at wall ends and wall corners: only a part of the wall
// counts as the loaded area of the punching check. The norm selector picks
// the rule (2 DIN EN 1992-1-1, otherwise DIN 1045-1).
//
// These live with the input data, below the verification, because building
// the polygon of a wall end needs them.
#pragma once

// Half the effective length of the loaded area at the end of a wall of
// thickness a for the effective depth d (m): min(2a, k1 d - min(k2 d, a)) / 2.
double Dst_Calc_Wall_End_Length(double a, double d);

// How far the middle of a wall end's loaded length c_x lies beyond the
// middle of the wall piece b long that it ends (m): (b - c_x) / 2.
inline double Dst_Wall_End_Shift(double b, double c_x) {
  return (b - c_x) / 2.0;
}

// The leg of the loaded area at a wall corner: 1.5 d (EN) or 1.4 d.
double Dst_Calc_Wall_Corner_Length(double d);
