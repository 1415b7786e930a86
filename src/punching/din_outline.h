// The file's slab outline in the DIN 1045-1 path: what of a perimeter and
// of the area A_crit lies beyond it.
//
// A file may hold a slab outline of its own, whose edges are free slab
// edges under both norms. The DIN 1045-1 construction cuts a perimeter only
// at the free edges of the column's position (x = -c_x/2 - e_x, y = -c_y/2
// - e_y, within 2a); beyond the outline nothing counts: a perimeter's
// pieces are split where they cross the outline and the parts beyond it are
// left out of its lengths, and A_crit loses its part beyond it. The sheets
// build the outline from the position's edges, so that it takes nothing
// from their perimeters.
//
// On the edge: a point within Geo2d_On_Outline (1e-6 m) of the outline
// counts as inside it; a piece is split at the outline by the one test of
// both norms (Geo2d_Segment_Runs, Geo2d_Arc_Runs).
#pragma once

#include <vector>

#include "frame/calc_records.h"
#include "frame/slab_outline.h"
#include "punching/din_results.h"

// The slab the perimeters are cut at (the one reading of the record's
// outline, Dst_Read_Outline of frame/calc_records.h: a wall's faces moved
// onto the wall, a single footing's notches alone) in the coordinates of
// the loaded area (origin at its centre, the shift of the openings of a
// wall end or wall corner applied), counter-clockwise; empty where there is
// none. roles (may be null) receives the reading's role of each of its
// sides (side k from point k to k + 1), empty with it.
void Dst_DIN_Slab_Outline(const Dst_DIN_Load_Area& area, const Dst_Geometry_Record* geometry,
                          Dst_Polygon* outline, std::vector<Dst_Side_Role>* roles = nullptr);

// The notch corners of the one reading of the record's outline
// (Dst_Outline_Reading::notch_corners) that lie nearer than reach to the
// loaded area (its rectangle c_x by c_y, or its circle of diameter c_x):
// the notches a perimeter at that distance runs into.
int Dst_DIN_Notch_Corners_Within(const Dst_DIN_Load_Area& area, const Dst_Geometry_Record* geometry,
                                 double reach);

// A stretch of a piece, in metres along it from its start.
struct Dst_DIN_Run {
  double from, to;
  bool inside;  // inside the outline (or on it)
};

// The piece (DST_DIN_STRAIGHT or DST_DIN_ARC, from its start to its end, an
// arc about its centre counter-clockwise) split at its crossings with the
// outline into runs inside and beyond it, in order from its start; the
// whole piece one run inside where the outline is empty. length is the
// piece's length as the perimeter counts it. Nothing for a piece of no
// length.
void Dst_DIN_Piece_Runs(int type, double x0, double y0, double x1, double y1, double xc, double yc,
                        double length, const Dst_Polygon& outline, std::vector<Dst_DIN_Run>* runs);

// Whether the point lies inside the outline (or on it); every point when
// the outline is empty.
bool Dst_DIN_Inside_Slab(const Dst_Polygon& outline, double x, double y);

// Whether the outline holds the box x_lo..x_hi, y_lo..y_hi whole, none of
// its sides reaching into the box (a side along the box's edge, within
// 1e-9 m, does not), also when the outline is empty: nothing in the box is
// beyond it, and the box's pieces need no cut.
bool Dst_DIN_Slab_Holds_Box(const Dst_Polygon& outline, double x_lo, double y_lo, double x_hi,
                            double y_hi);

// The part beyond the outline of the box x_lo..x_hi, y_lo..y_hi (m²).
double Dst_DIN_Box_Beyond_Slab(const Dst_Polygon& outline, double x_lo, double y_lo, double x_hi,
                               double y_hi);
// The part beyond the outline of the quarter of the disc of radius r about
// (x_c, y_c) that lies towards (sx, sy) (each +1 or -1) (m²).
double Dst_DIN_Quarter_Disc_Beyond_Slab(const Dst_Polygon& outline, double x_c, double y_c,
                                        double r, int sx, int sy);
