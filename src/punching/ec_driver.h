// The punching verification after DIN EN 1992-1-1 with the German National
// Annex: checks every load case with a positive V_Ed at its critical
// perimeter, writes the action side and one table of the resistances of all
// load cases, chooses the governing case and designs for it the longitudinal
// reinforcement, the stirrup rows or bent-up bars, the outer perimeter, the
// shear regions beside wall ends and corners and the minimum reinforcement.
// A slab with a haunch is verified inside and outside the haunch.
//
// The report frame (punching/report_frame.h) calls it once per calculation,
// after the head, the input echo and the load table are written; the search
// for a remedy runs it again without a stream.
#pragma once

#include <cstdio>

#include "frame/input_data.h"

// stream: the open output list, or null for a silent run. level: heading
// level of its sections. progress: progress-bar index (-1 none). governing
// and utilisation, when given, receive the index of the governing load case
// and its utilisation (-1 and -1.0 when none was chosen).
//
// Returns 0 when done; -1 when the maximum resistance cannot be reached by
// any design; -2 when the outer perimeter check failed; -3 when no load case
// has a perimeter (all perimeters outside the footing); 1 or more for a
// failure that the report names.
int Dst_Calc_EC2_Punching(FILE* stream, int level, int progress, const Dst_Input_Record* input,
                          const Dst_Load_List* loads, int* governing, double* utilisation);
