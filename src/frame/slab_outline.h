// The one reading of a slab's outline about its support: which side of the
// outline is a free edge the position names, a notch's side, a wall's face,
// a single footing's own side or a far side, decided once from the loaded
// area (frame/loaded_area.h) for both norms. The input's bounds (the slab
// holds its column; its free edges are the position's), both norms'
// perimeters and their tests against the slab, and the footing's distances
// read it; nothing else classifies a side.
//
// The slab the norms cut their perimeters at follows from the roles:
// - a flat or ground slab: its outline, where a side across a wall end's
//   back half (or across a wall corner's square, behind its middle) is the
//   wall's face, moved onto that face; behind a wall end's back face the
//   wall is never slab, the outline is cut there;
// - a single footing: its own sides beyond the support (a_R, DIN 1045-1)
//   decide whether a perimeter is checked; the sides of a notch of the
//   footing cut the perimeters that run into it (each own side moved far
//   out); none where the footing has no notch. On a footing along the axes
//   an own side nearer the support than the footing reaches beyond the
//   support on the other side (a support off the footing's middle; a wall
//   end's sides across its axis never) is Footing_Near: the Eurocode's
//   search cuts its perimeters there as at a free edge (near_slab), DIN
//   1045-1 measures a_R to it and cuts nothing. A footing's own side is an outer one
//   (the whole footing on its inner side) that runs past the support; a
//   side within the footing's hull (a slot's bottom facing the support too)
//   is a notch's.
//
// On the edge: a point within Geo2d_On_Outline of a side is on it; a side
// lies along an axis, and on the line of a position's edge, within
// DST_EDGE_TOLERANCE.
#pragma once

#include <vector>

#include "frame/input_data.h"
#include "frame/loaded_area.h"

enum class Dst_Side_Role {
  None,       // a side without length
  Behind,     // behind a wall's face: the wall is never slab, the side is never met
  Wall_Face,  // across a wall end's back half (a wall corner's square behind its middle), at
              // one x or one y: the wall's face, moved onto it
  Named_X,    // the free edge in x the position names, at its edge distance
  Named_Y,    // the free edge in y the position names
  Notch,      // runs past no part of the loaded area (a notch's side, a far corner's): no
              // free edge; a perimeter that runs into the notch is cut at it
  Footing,    // a single footing's own side beyond the support
  Footing_Near,  // a footing's own side (of one along the axes) nearer the support than the
                 // footing reaches beyond it on the other side: it cuts the perimeters as a
                 // free edge
  Free,       // a free edge of a flat or ground slab beyond the reach
  Unnamed,    // a free edge within the reach that the position does not name
  Misplaced,  // on the side of the position's edge within the reach, at another distance
};

// Whether a side of the role is a free edge of the slab (the footing's own
// sides included): the sides its distances are measured to.
bool Dst_Side_Is_Edge(Dst_Side_Role role);

// What the reading is made of: the loaded area, the kinds and the
// position's edges, the reach, and on a single footing the wall's piece b by
// h that stands on it (about the support's reference point).
struct Dst_Outline_Terms {
  Dst_Loaded_Area area;
  int slab_kind = DST_SLAB_FLAT;
  int position = DST_POSITION_INTERIOR;
  double edge_distance_x = -1.0, edge_distance_y = -1.0;
  double reach = 0.0;  // Dst_Edge_Reach
  double piece_x = 0.0, piece_y = 0.0, piece_b = 0.0, piece_h = 0.0;
};

struct Dst_Outline_Reading {
  Dst_Named_Edges named;  // the loaded area and the edges its position names
  bool footing = false;
  // The outline plain (Dst_Plain_Outline), the role of each side (side k from point k to
  // k + 1) and, for a free edge within the reach of a flat or ground slab,
  // its distance from the loaded area (m; the least distance between the
  // two; 0 for the others).
  Dst_Polygon outline;
  std::vector<Dst_Side_Role> roles;
  std::vector<double> distances;
  bool holds_column = true;   // the slab holds its loaded area (Dst_Column_In_Slab)
  Dst_Edge_Mismatch mismatch;  // the first side that refuses the file, or the edge it misses
  // The slab the perimeters are cut at, counter-clockwise, and the roles of
  // its sides (a cut behind a wall end is its Wall_Face); empty for none.
  Dst_Polygon slab;
  std::vector<Dst_Side_Role> slab_roles;
  // A single footing's slab with its sides nearer the support kept
  // (Footing_Near: the Eurocode cuts its perimeters there, as at free
  // edges) and its roles; empty where it has no such side.
  Dst_Polygon near_slab;
  std::vector<Dst_Side_Role> near_slab_roles;
  int notch_sides = 0;  // sides of the role Notch
  // The notch corners of the outline: re-entrant points both of whose
  // sides are a notch's (indices into outline).
  std::vector<int> notch_corners;
};

// The outline without the points it holds twice in a row (within
// Geo2d_On_Outline of the one before) and without the points on a straight
// line between their neighbours: the same outline, each corner once. The
// point where an outline turns back on itself along a line stays (the
// input refuses it, Dst_Outline_Turns_Back).
Dst_Polygon Dst_Plain_Outline(const Dst_Polygon& outline);
// The first point (index into outline) where the outline, its repeated
// points left out, turns back on itself along a straight line; -1 for none.
int Dst_Outline_Turns_Back(const Dst_Polygon& outline);

// The reading's notch corners that lie nearer than reach to a convex figure
// (its n points, each widened by radius; Geo2d_Convex_Figure_Distance).
int Dst_Notch_Corners_Within(const Dst_Outline_Reading& reading, int n, const double* x,
                             const double* y, double radius, double reach);

Dst_Outline_Reading Dst_Read_Outline(const Dst_Outline_Terms& terms, const Dst_Polygon& outline);

// What the terms are made of, as the input and the sheets' records hold it:
// the support of its kind, b by h, its reference point at (x, y); the slab's
// kind, the depth and the length of a haunch taken (0 for none: the reach
// is Dst_Edge_Reach of both); the position and its edge distances.
struct Dst_Support_Terms {
  int column_kind = DST_COLUMN_RECT, slab_kind = DST_SLAB_FLAT;
  double x = 0.0, y = 0.0, b = 0.0, h = 0.0;
  double depth = 0.0, haunch_length = 0.0;
  int position = DST_POSITION_INTERIOR;
  double edge_x = -1.0, edge_y = -1.0;
};
// The terms of the reading (the loaded area decided for the norm in force).
Dst_Outline_Terms Dst_Outline_Terms_For(const Dst_Support_Terms& support);
// The reading of the input's slab outline about its support, for the norm in
// force (the loaded area is the norm's).
Dst_Outline_Terms Dst_Outline_Terms_Of(const Dst_Input_Record& input);
Dst_Outline_Reading Dst_Read_Outline(const Dst_Input_Record& input);

// The distances between the points of a loaded area and the lines of the
// outline's free edges (Dst_Side_Is_Edge; a single footing's own sides). A
// point outside the outline (beyond Geo2d_On_Outline) lies a negative
// distance from each side whose line it lies beyond: a loaded area that
// reaches past the slab has a negative smallest distance.
struct Dst_Side_Distances {
  double smallest = 1e100;  // the least of all (1e100 without points or sides)
  double largest = 0.0;     // the greatest of all
  double far_side = 0.0;    // the distance of the side farthest from the loaded area
};
Dst_Side_Distances Dst_Edge_Distances(const Dst_Outline_Reading& reading, int n, const double* x,
                                      const double* y);

// The polygon cut to x >= x0 (the part behind a wall end's back face taken
// away) with the roles of its sides (the cut a Wall_Face); as it is where
// no point lies behind x0.
void Dst_Cut_Behind(double x0, std::vector<double>* x, std::vector<double>* y,
                    std::vector<Dst_Side_Role>* roles);
