// Quantities of a finished perimeter besides its stored lengths and area:
// the centroid of its effective line and its first moments W1 about that
// centroid (for the load-increase factor), a polygon of the same enclosed
// area (for the soil inside a perimeter), the lengths of pieces parallel to
// the axes and a code for how free edges cut it.
//
// Centroid and W1 (eq. 6.41) integrate over the pieces with flag 0 only, in
// closed form for straight pieces and circular arcs. Centroid, W1 and the
// polygon are worked out once per contour and kept with it (shared by its
// copies, see Rs_Contour::props), so a perimeter asked again costs a
// comparison of its pieces.
#pragma once

#include <vector>

#include "punching/rundschnitt.h"

// Centroid of the effective perimeter line; the raw sums when its length
// rounds to 0 at 4 decimals (0, 0 for no effective piece). Outs may be null.
void Rs_Contour_Centroid(const Rs_Contour* contour, double* x_c, double* y_c);
// The same worked out anew, nothing kept with the contour (for a contour
// built only to be measured).
void Rs_Line_Centroid(const Rs_Contour* contour, double* x_c, double* y_c);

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

// Area and first moments (integral of x dA, of y dA) of a polygon, whatever
// its orientation, and the box that holds it.
struct Rs_Polygon_Moments {
  double area = 0.0, s_x = 0.0, s_y = 0.0;
  double x_min = 0.0, x_max = 0.0, y_min = 0.0, y_max = 0.0;
};
Rs_Polygon_Moments Rs_Calc_Polygon_Moments(int n, const double* x, const double* y);

// The polygon of Rs_Contour_To_Polyline without a copy: the points stay
// valid while the contour and its pieces stay as they are. Its area and
// first moments to *moments (may be null). Returns the number of points.
int Rs_Contour_Polygon(const Rs_Contour* contour, const double** x, const double** y,
                       Rs_Polygon_Moments* moments);

// Rs_Calc_W1 and Rs_Contour_Polygon of one contour in one call, the polygon
// in the caller's storage (its n x, then its n y): what the perimeter search
// keeps of each trial perimeter, worked out without being kept with the
// contour (which the search's trials would then hold twice). W1 only when
// one of its outs is given, the polygon and its moments only with xy
// (else n is 0 and the moments are zero).
int Rs_Calc_W1_Polygon(const Rs_Contour* contour, double* w_y, double* w_x, double* e_x,
                       double* e_y, std::vector<double>* xy, Rs_Polygon_Moments* moments);

// Works out what the functions above give for the contour now, so that the
// copies made of it afterwards share it.
void Rs_Prepare_Props(const Rs_Contour* contour);

// Total length of the pieces with the given flag whose ends have the same y
// (parallel to x), resp. the same x, at 2 decimals.
double Rs_Sum_Length_Parallel_X(const Rs_Contour* contour, int flag);
double Rs_Sum_Length_Parallel_Y(const Rs_Contour* contour, int flag);

// The position code (DST_POSITION_..., frame/input_data.h) of the free edges:
// INTERIOR none, EDGE_Y one edge in +y or -y, EDGE_X one edge in +x or -x,
// CORNER one of +-x with one of +-y; -1 opposite edges or three and more.
int Rs_Classify_Side_Flags(const Rs_Contour* contour);
