// Ratio of the anchored tension reinforcement near the loaded area, per
// direction, over a band of half-width w on both sides of the column and for
// a given effective depth: the basic reinforcement, or a strip of other
// reinforcement centred on the column weighted by its width.
#pragma once

#include <cstdio>

#include "frame/input_data.h"

// rho_x of the bars in x (band across the column h + 2w, depth value 1),
// rho_y of the bars in y (b + 2w, depth value 2); d_p the depth of the pass.
double Dst_Calc_Rho_X(FILE* out, const Dst_Input_Record* input, double d_p, double w);
double Dst_Calc_Rho_Y(FILE* out, const Dst_Input_Record* input, double d_p, double w);
