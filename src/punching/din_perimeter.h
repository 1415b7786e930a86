// The perimeters of the DIN 1045-1 path: a chain of straight pieces and
// quarter arcs at the distance a round the loaded area of a check
// (punching/din_results.h), shortened in the middle of the sides of a long
// loaded area, cut at free slab edges when that gives the shorter perimeter,
// and counted without the parts in the shadow of openings closer than 6 d.
//
// Coordinates: origin at the centre of the loaded area, x along c_x. Free
// edges lie on the negative sides (x = -c_x/2 - e_x, y = -c_y/2 - e_y).
// Directions are measured from +x, counter-clockwise, in [0, 2pi). Arcs run
// counter-clockwise.
#pragma once

#include <vector>

#include "frame/calc_records.h"
#include "punching/din_results.h"

// Builds the perimeter at distance a for the depth d (d decides the rule for
// long loaded areas and which openings cast a shadow) into the record and
// returns its effective length u. shorten: 1 applies the rule for long
// loaded areas. Its parts beyond the geometry's slab outline count in
// neither u nor u_0 (punching/din_outline.h).
double Dst_Build_DIN_Perimeter(const Dst_DIN_Load_Area& area, const Dst_Geometry_Record* geometry,
                               int shorten, double d, double a, Dst_DIN_Perimeter* perimeter);

// The centroid of the parts of a built perimeter that its length u counts
// (inside the geometry's slab outline, outside the shadows of openings) and
// their first moments about it, integrated as the Eurocode's effective line
// (punching/perimeter_props.h): the offset from the centre of the loaded
// area (the origin), w_x = integral of |y - y_c| (a moment about x) and
// w_y = integral of |x - x_c| (about y).
struct Dst_DIN_Counted_Moments {
  double e_x = 0.0, e_y = 0.0;
  double w_x = 0.0, w_y = 0.0;
};
// at_outline false: every part the position's perimeter has counts, those
// beyond the slab's outline too (the perimeter a notch of it changes).
Dst_DIN_Counted_Moments Dst_Calc_DIN_Counted_Moments(const Dst_DIN_Load_Area& area,
                                                     const Dst_Geometry_Record* geometry,
                                                     const Dst_DIN_Perimeter& perimeter,
                                                     bool at_outline = true);

// Whether the slab's outline (in the perimeter's coordinates) holds the
// perimeter's pieces whole, so that none of them needs a cut.
bool Dst_DIN_Slab_Holds_Perimeter(const Dst_Polygon& outline, const Dst_DIN_Perimeter& perimeter);

// The exact length of the pieces of type straight and arc.
double Dst_Calc_Contour_Length(int n, const int* type, const double* x0, const double* y0,
                               const double* x1, const double* y1, const double* xc,
                               const double* yc);

// The length of the pieces inside the slab's outline (in the perimeter's
// coordinates; null or empty: none) and outside the shadow ranges of the
// openings: the exact length less the stretches beyond the outline, less
// the exact length of the parts inside it that lie in a shadow
// (Dst_DIN_Shadow_Parts).
double Dst_Calc_Effective_Length(int n, const int* type, const double* x0, const double* y0,
                                 const double* x1, const double* y1, const double* xc,
                                 const double* yc, int opening_count, const double* starts,
                                 const double* ends, const Dst_Polygon* outline);

// 1 when the direction of the point from the origin lies inside one of the
// ranges (a range whose end is below its start passes through direction 0;
// a range 0 to 0 holds nothing). The bounds themselves are outside.
int Dst_Point_In_Shadow(double x, double y, int count, const double* starts, const double* ends);

// A part of a piece, in metres along it from its start.
struct Dst_DIN_Part {
  double from, to;
  bool shadowed;  // its middle lies in a shadow (Dst_Point_In_Shadow)
};

// The stretch from..to of a piece (DST_DIN_STRAIGHT or DST_DIN_ARC, length
// as the perimeter counts it, an arc about its centre counter-clockwise)
// split where its direction from the origin reaches a bound of one of the
// ranges, in order from its start. Within a part the direction passes no
// bound, so its middle tells for all of it whether it lies in a shadow.
void Dst_DIN_Shadow_Parts(int type, double x0, double y0, double x1, double y1, double xc,
                          double yc, double length, double from, double to, int count,
                          const double* starts, const double* ends,
                          std::vector<Dst_DIN_Part>* parts);

// Clear distance between the loaded area (c_x by c_y, or a circle of
// diameter c_x) and opening i of the geometry record.
double Dst_Calc_Opening_Distance(const Dst_DIN_Load_Area& area, const Dst_Geometry_Record* geometry,
                                 int opening);

// The range of directions from the origin that an opening covers: form 2 a
// circle of diameter l1 at (x, y); form 1 a rectangle l1 (along x) by l2
// (along y) centred at (x, y), turned by angle (radians) about its centre.
// A long rectangular opening beside the loaded area is taken with its long
// side replaced by sqrt(l1 l2) (flag 1).
void Dst_Calc_Opening_Shadow(const Dst_DIN_Load_Area& area, int form, double x, double y, double l1,
                             double l2, double angle, double* start, double* end, int* flag);

// Direction of a point from the origin in [0, 2pi) (pi/2 or 3pi/2 on the y
// axis).
double Dst_DIN_Direction(double x, double y);

// The shift of the openings into the coordinates of the loaded area: the
// records measure them from a wall end's piece middle, b/2 before its end,
// where its loaded length ends there; from the centre of any other loaded
// area (a wall corner's square included, frame/loaded_area.h).
double Dst_DIN_Opening_Shift_X(const Dst_DIN_Load_Area& area, const Dst_Geometry_Record* geometry);
