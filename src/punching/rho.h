// Ratio of the anchored tension reinforcement near the loaded area, per
// direction, over a band of half-width w on both sides of the column and for
// a given effective depth: the basic reinforcement, or a strip of other
// reinforcement centred on the column weighted by its width; and the bars
// of the additional tension reinforcement that raises it.
#pragma once

#include <cstdio>

#include "frame/input_data.h"

// rho_x of the bars in x (band across the column h + 2w, depth value 1),
// rho_y of the bars in y (b + 2w, depth value 2); d_p the depth of the pass.
double Dst_Calc_Rho_X(FILE* out, const Dst_Input_Record* input, double d_p, double w);
double Dst_Calc_Rho_Y(FILE* out, const Dst_Input_Record* input, double d_p, double w);

// The additional longitudinal bars of one direction for area (m²/m) in a
// slab of thickness h: the input's diameter (an index into
// Bew_Diameter_Table) where its spacing is at least DST_MIN_BAR_SPACING,
// else the smallest larger diameter of the table that reaches it; a spacing
// above s_max of NA 9.3.1.1(3) is laid at s_max (capped). fits is false when
// not even the largest bar reaches the least spacing: the area cannot be
// placed in one layer. DST_MIN_BAR_SPACING: the least spacing of added
// bars, m, that leaves room beside the existing bars of the layer.
inline constexpr double DST_MIN_BAR_SPACING = 0.10;
struct Dst_Additional_Bars {
  int index = -1;        // into Bew_Diameter_Table; -1 when nothing is chosen
  double spacing = 0.0;  // m, rounded down to 0.5 cm
  bool capped = false;   // spacing limited to s_max
  bool fits = false;     // false: no bar of the list gives the least spacing
};
double Dst_Max_Bar_Spacing(double h);
Dst_Additional_Bars Dst_Choose_Additional_Bars(double area, int input_index, double h);

// The additional tension reinforcement within the band w round the loaded
// area (the haunch in the outer pass), under a heading one below level: 3d,
// the band of the ratio (6.4.4 (1)), without punching reinforcement; with
// it, out to the outer perimeter. Each direction below the required ratio
// rho (at the pass's depth d_p) gets its increase and the bars chosen for
// it; nothing where the band's ratio reaches rho.
void Dst_Write_Additional_Tension(FILE* out, int level, const Dst_Input_Record* input, double d_p,
                                  double rho, double w, bool to_outer_perimeter);
