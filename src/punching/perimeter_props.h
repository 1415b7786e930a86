// Quantities of a finished perimeter besides its stored lengths and area:
// the centroid of its effective line and its first moments W1 about that
// centroid (for the load-increase factor), a polygon of the same enclosed
// area (for the soil inside a perimeter), the lengths of pieces parallel to
// the axes and a code for how free edges cut it.
//
// Centroid and W1 integrate over the pieces with flag 0 only, by the
// midpoint rule with at least 1000 steps per metre. One sampling serves
// both. Centroid, W1 and the polygon of the last few hundred contours are
// kept in module storage, keyed by the exact bits of their pieces, so that a
// perimeter met again costs a comparison; not re-entrant.
#pragma once

#include <vector>

#include "punching/rundschnitt.h"

// Centroid of the effective perimeter line; the raw sums when its length
// rounds to 0 at 4 decimals (0, 0 for no effective piece). Outs may be null.
void Rs_Contour_Centroid(const Rs_Contour* contour, double* x_c, double* y_c);

// First moments of the effective perimeter line about its centroid:
// w_y = sum |y - y_c| dl (for a moment about the x axis), w_x = sum |x - x_c| dl
// (for a moment about the y axis), and the centroid's offset from the centre
// of the loaded area. Outs may be null.
void Rs_Calc_W1(const Rs_Contour* contour, double* w_y, double* w_x, double* e_x, double* e_y);

// A closed polygon along the contour (all pieces, whatever their flag) that
// encloses the same area: a line gives its start, an arc a fan of points on
// a radius that keeps each triangle as large as its sector. The vectors are
// replaced; returns the number of points.
int Rs_Contour_To_Polyline(const Rs_Contour* contour, std::vector<double>* x,
                           std::vector<double>* y);

// Total length of the pieces with the given flag whose ends have the same y
// (parallel to x), resp. the same x, at 2 decimals.
double Rs_Sum_Length_Parallel_X(const Rs_Contour* contour, int flag);
double Rs_Sum_Length_Parallel_Y(const Rs_Contour* contour, int flag);

// 0 no free edge, 1 one edge in +y or -y, 2 one edge in +x or -x, 3 a corner
// (one of +-x with one of +-y), -1 opposite edges or three and more.
int Rs_Classify_Side_Flags(const Rs_Contour* contour);
