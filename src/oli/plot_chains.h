// Dimension chains from point lists: a caller collects points in any order
// and has the whole chain drawn in one call, along a direction or at a given
// coordinate. The points are sorted, set onto the dimension line and measured
// pair by pair. Drawing a chain releases every point and empties the list.
//
// Unit texts: "cm" (the unit writer with the unit factor as divisor), "mm"
// (whole units with a raised tenth), anything else the metric label; the
// comparison is exact.
#pragma once

#include "hostx/ptrarr.h"

// Appends a point (two doubles, x then y); 1, or 0 when it cannot be allocated.
int Oliplot_Chain_Add_Point(Ptrarr* list, double x, double y);
// The chain on the line through (x0, y0) in direction angle. Returns the
// largest result of the single dimensions, 0.0 when nothing was drawn; a
// list of fewer than 2 points is left as it is.
double Oliplot_Chain_Along(Ptrarr* list, const char* unit, double x0, double y0, double angle,
                           double text_height, double unit_factor, int mode);
// Sort modes: 0 descending x, 1 descending y, 2 ascending x, 3 ascending y;
// modes 0 and 2 give a horizontal chain at y = line_coordinate, 1 and 3 a
// vertical one at x = line_coordinate.
double Oliplot_Chain_Axis(Ptrarr* list, const char* unit, int sort_mode, double line_coordinate,
                          double text_height, double unit_factor, int mode);
