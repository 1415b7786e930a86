// Polygon section builder: a complete cross-section model from one polygonal
// area of a concrete law and single bars of a steel law. Code outside the
// cross-section library gets a model this way (the soil pressure under a
// footing is a polygon of a linear law without tension).
#pragma once

#include "xsection/model.h"

// Coordinates in m, bar areas in m². The model holds copies of the laws
// (defaults "B25" when n <= 2, "BSt 500 SA" when nBars <= 0); the caller
// frees it with Xmq_Free_Querschnitt. Null on a missing argument or memory
// shortage.
Xmq_Model* Xmq_Build_Polygonquerschnitt(int model_id, int n, const double* y, const double* z,
                                        int bar_count, const double* bar_y, const double* bar_z,
                                        const double* bar_area,
                                        const Xmq_Stress_Strain_Law* concrete_law,
                                        const Xmq_Stress_Strain_Law* steel_law);
const Xmq_Stress_Strain_Law* Xmq_Find_Standardlinie(const char* name);
