// The head of the DIN 1045-1 report: the title block with the kind of
// support, the version and the scale, the system sketch (frame/sketch.h) and
// beside it a legend of the input and design values in columns, with the
// materials below it.
#pragma once

#include <cstdio>

#include "frame/calc_records.h"
#include "punching/din_results.h"

// Writes the head; node below 1 writes no node prefix. results: the result
// records of the calculation just run (for the values the legend shows).
// Returns 0.
int Dst_Print_DIN1045_Header(FILE* stream, int node, const Dst_Geometry_Record* geometry,
                             const Dst_Design_Forces* forces, const Dst_Param_Record* params,
                             const Dst_DIN_Result* results);

// Fills the sketch's legend list (frame/sketch.h) with the groups of the DIN
// report and writes it beside the sketch, then the material block. Returns
// the height the legend took (cm).
double Dst_Write_Sketch_Legend(FILE* stream, const Dst_Geometry_Record* geometry,
                               const Dst_Design_Forces* forces, const Dst_Param_Record* params,
                               const Dst_DIN_Result* results, double sketch_height);
