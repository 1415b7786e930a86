// The control perimeter of the Eurocode path: the closed contour at a
// distance a around a loaded area (column, wall end or wall corner), built
// from offset lines parallel to the sides and circular arcs round the
// corners, with flags that say which pieces count: the middle parts of the
// sides of an elongated rectangle, the pieces along free slab edges and
// along the sides of a notch of the slab (the contour is cut where that
// gives the shortest effective length; a contour cut at a notch says so in
// notch_cut) and the pieces in the shadow of openings.
//
// Lengths in m, angles in radians; directions are measured counter-clockwise
// from +x and lie in [0, 2pi). Contours run counter-clockwise. The loaded
// area and the slab-edge polygon are expected counter-clockwise (the slab
// interior on the left of each edge side).
//
// A contour carries the openings its build was given and what the builder
// found for each (Rs_Opening_Cuts), so that its drawing and the test of a
// perimeter cut away by openings read the build they show. What the builder
// keeps for later builds (the loaded area, the last perimeters) lives in a
// Rs_Build_Memory that the caller owns and hands in.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "punching/recent_results.h"

// Piece types and flags.
inline constexpr int RS_LINE = 0;
inline constexpr int RS_ARC = 1;
inline constexpr int RS_EFFECTIVE = 0;    // counts
inline constexpr int RS_SIDE_MIDDLE = 1;  // middle of a side of an elongated rectangle
inline constexpr int RS_SHADOW = 2;       // in the shadow of an opening
inline constexpr int RS_FREE_EDGE = 3;    // along a free slab edge, not part of the perimeter

// Indices of the side flags: cut by a free edge in +x, +y, -x, -y.
inline constexpr int RS_SIDE_PLUS_X = 0;
inline constexpr int RS_SIDE_PLUS_Y = 1;
inline constexpr int RS_SIDE_MINUS_X = 2;
inline constexpr int RS_SIDE_MINUS_Y = 3;

// One piece. Arcs run counter-clockwise from start to end about (cx, cy);
// an arc whose start direction is larger than its end direction passes
// through direction 0.
struct Rs_Element {
  int type;  // RS_LINE or RS_ARC
  int flag;
  double x1, y1;  // start
  double x2, y2;  // end
  double cx, cy;  // centre of an arc, 0 for lines
  double r;       // radius of an arc; the distance a for offset lines; 0 for cut lines
  // A piece along the edge polygon: the index of the side it lies on, as the
  // polygon was given to the builder; -1 for the others. 64 bits, so that a
  // piece holds no padding (pieces are compared bytewise).
  std::int64_t side = -1;
};

// A polygon handed to the builder (an opening), closed implicitly.
struct Rs_Polygon {
  std::vector<double> x;
  std::vector<double> y;
  int count() const { return static_cast<int>(x.size()); }
};

struct Rs_Contour_Props;  // perimeter_props.cpp
struct Rs_Opening_Cuts;   // below

// One perimeter. Owned by whoever receives it.
struct Rs_Contour {
  // The loaded area as stored: concave vertices removed; two points
  // (centre and a point on the rim) for a circle.
  std::vector<double> x;
  std::vector<double> y;
  double load_perimeter = -1.0;  // perimeter of the loaded area; 2 pi (r + a) for a circle
  double distance = -1.0;        // a
  std::vector<Rs_Element> elements;
  // Results.
  double depth = 0.0;               // the effective depth d given to the builder
  double area = 0.0;                // enclosed area
  double length = 0.0;              // pieces with flag != 3
  double effective_length = 0.0;    // pieces with flag 0 (any flag but 1, 2, 3)
  double shadow_length = 0.0;       // pieces with flag 2
  double ineffective_length = 0.0;  // pieces with flag 1
  int side_flags[4] = {0, 0, 0, 0};
  // 1: the cut kept runs along a notch's side (a side of the edge polygon
  // that does not run past the loaded area): the part in the notch is left
  // out, and the centroid of the effective line lies off the loaded area's
  // centre by more than its position accounts for.
  int notch_cut = 0;
  // With notch_cut: the offset of the centroid of the effective line from
  // the loaded area's centre that the same perimeter has without the
  // notch's cut (the perimeter of its position), 0 otherwise.
  double plain_dx = 0.0, plain_dy = 0.0;
  // The openings of the build and their shadow records; null when the build
  // was given none. Shared by the copies of the contour.
  std::shared_ptr<const Rs_Opening_Cuts> opening_cuts;
  // What perimeter_props works out from the pieces (centroid, W1, polygon),
  // shared by the copies of a contour and checked against the pieces before
  // it is used.
  mutable std::shared_ptr<const Rs_Contour_Props> props;

  int point_count() const { return static_cast<int>(x.size()); }
  int element_count() const { return static_cast<int>(elements.size()); }
};

// Contour records.
void Rs_Init_Contour(Rs_Contour* contour, int n, int capacity);
void Rs_Copy_Contour(Rs_Contour* target, const Rs_Contour* source);  // nothing for a null source
void Rs_Copy_Contour_Data(Rs_Contour* target, const Rs_Contour* source);
void Rs_Free_Contour(Rs_Contour* contour);  // nothing for a null contour
void Rs_Init_Element(Rs_Element* element);
void Rs_Copy_Element(Rs_Element* target, const Rs_Element* source);

// Centre of the loaded area: the centroid of its polygon, the first point of
// a circle (0, 0 without points).
void Rs_Load_Centre(const Rs_Contour* contour, double* cx, double* cy);

void Rs_Init_Polygon(Rs_Polygon* polygon);
void Rs_Copy_Polygon(Rs_Polygon* target, const Rs_Polygon* source);
void Rs_Free_Polygon(Rs_Polygon* polygon);

struct Rs_Build_Memory;

// Builds the perimeter at distance a around the n points (x, y): two points
// are a circle (centre, then a point whose x gives the radius), three or more
// a polygon. k_u and k_ab are the annex limits of elongated supports (u0/d
// and side ratio; 1000 or more switches the rule off). The edge polygon (may
// be empty) bounds the slab; edge_notch (one per side, may be null: none)
// marks the sides of a notch, where the contour is cut only where it runs
// into the notch; every other side is a free edge, where the contour is cut
// by perpendiculars to it. The openings cast shadows. Null when n < 2. memory (may be null: everything is worked out anew) keeps the
// build for the next ones.
std::unique_ptr<Rs_Contour> Rs_Build_Critical_Perimeter(double a, double d, double k_u, double k_ab,
                                                        int n, const double* x, const double* y,
                                                        int edge_count, const double* edge_x,
                                                        const double* edge_y,
                                                        const unsigned char* edge_notch,
                                                        int opening_count,
                                                        const Rs_Polygon* openings,
                                                        Rs_Build_Memory* memory = nullptr);
// The same into *out, whose vectors keep their storage for the builds of a
// search; false (out as a new contour) where the above gives null. With a
// memory, the loaded area is prepared once for the builds that share it, and
// the last few perimeters built with `remember` (and by the above) are kept
// with their arguments: a build with the same arguments, bit for bit, is a
// copy of the kept one.
bool Rs_Build_Critical_Perimeter_Into(Rs_Contour* out, double a, double d, double k_u,
                                      double k_ab, int n, const double* x, const double* y,
                                      int edge_count, const double* edge_x, const double* edge_y,
                                      const unsigned char* edge_notch, int opening_count,
                                      const Rs_Polygon* openings,
                                      Rs_Build_Memory* memory = nullptr, bool remember = false);

// What the builder found for one opening of a build: the two vertices of
// the outline that bound its shadow as seen from the centre of the loaded
// area and their directions. An opening without such a pair (the centre
// lies within it, or it spans half a turn or more) casts no shadow:
// has_pair is 0.
struct Rs_Opening_Record {
  double xi, yi;
  double xj, yj;
  double theta_i, theta_j;
  int replaced;  // 1: a rectangle was replaced by its equivalent rectangle
  int has_pair;
};
// The openings a build was given, in their order, and one record each.
struct Rs_Opening_Cuts {
  std::vector<Rs_Polygon> openings;
  std::vector<Rs_Opening_Record> records;
};
// What the builder keeps from build to build, under every argument it
// comes from (the caller owns it; see punching/workspace.h). A loaded area of
// three or more points as the builder takes it: without repeated points,
// counter-clockwise and convex, with its perimeter and whether it is a
// rectangle (Rs_Rectangle_Sides). A remembered build: the contour, which
// carries the openings and records of its build.
struct Rs_Loaded_Area {
  std::vector<double> x, y;
  double perimeter = 0.0;
  int rectangle = 0;
  double longer = -1.0, shorter = -1.0;
};
struct Rs_Kept_Build {
  Rs_Contour contour;
};
inline constexpr std::size_t RS_KEPT_BUILDS = 4;
struct Rs_Build_Scratch;  // rundschnitt.cpp
struct Rs_Build_Scratch_Deleter {
  void operator()(Rs_Build_Scratch* scratch) const;
};
struct Rs_Build_Memory {
  // The trial perimeters of a search share one loaded area.
  Recent_Results<Rs_Loaded_Area> loaded_area{1};
  // The outer perimeter of a row of reinforcement is the perimeter of a row
  // further out; the last outer perimeter of the row design is the one
  // reported; u at 2.0d and 1.5d of a long haunch serves every load case.
  Recent_Results<Rs_Kept_Build> builds{RS_KEPT_BUILDS};
  // The keys of the asks under way, and the working storage of a build
  // (the edges, their tangents, the cuts), their storage kept for the next
  // build; nothing in them outlives a build.
  std::vector<double> area_key, build_key;
  std::unique_ptr<Rs_Build_Scratch, Rs_Build_Scratch_Deleter> scratch;
};

// The openings of the build of a contour (0 and null for none or a null contour).
int Rs_Get_Opening_Count(const Rs_Contour* contour);
const Rs_Polygon* Rs_Get_Opening(const Rs_Contour* contour, int k);  // null outside the range
const Rs_Opening_Record* Rs_Get_Opening_Record(const Rs_Contour* contour,
                                               int k);  // null outside the range

// Basic tests and measures of the builder, also used by the properties and
// the drawings.
// b lies counter-clockwise between a and c, the span from a less than pi (3
// decimals); the ends count as between.
bool Rs_Angle_Between(double a, double b, double c);
// 1 with the longer and shorter side when the 4 points form a rectangle
// (right angles to 4 decimals), else 0 and both -1.
int Rs_Rectangle_Sides(int n, const double* x, const double* y, double* longer, double* shorter);
// The point's direction from the arc's centre lies within the arc (5
// decimals). Never for a line.
bool Rs_Arc_Contains_Point(const Rs_Element* element, double x, double y);
// Swept angle of an arc in [0, 2pi); an arc whose ends coincide sweeps 0.
double Rs_Arc_Sweep(const Rs_Element* element);
// The first point where the ray from (sx, sy) through (px, py) meets the
// piece: a line by the ray-segment crossing, an arc by the first crossing of
// its circle that lies on the arc.
bool Rs_Intersect_Ray_Element(const Rs_Element* element, double sx, double sy, double px, double py,
                              double* x, double* y);
// Chord of a line, swept angle times radius of an arc, 0 for other types.
double Rs_Element_Length(const Rs_Element* element);
// Shoelace area of the pieces' start points plus the circular segments of the arcs.
double Rs_Contour_Area(int count, const Rs_Element* elements);
// Sum of the lengths of the pieces whose flag is not 1, 2 or 3.
double Rs_Effective_Length(int count, const Rs_Element* elements);
// Sum of the lengths of the pieces with the given flag.
double Rs_Flag_Length(int count, const Rs_Element* elements, int flag);
// Area, length, effective, shadow and ineffective side length of the contour.
void Rs_Update_Results(Rs_Contour* contour);
// Whether a piece of the contour other than those along a free edge runs
// outside the polygon (n points, either orientation) by more than
// tolerance: each piece is split where the polygon's sides cross it, and
// its ends and the middle of each part are tested (Geo2d_Point_Within_Polygon),
// so that a piece that leaves the polygon between its ends is found too.
bool Rs_Runs_Outside(const Rs_Contour* contour, int n, const double* x, const double* y,
                     double tolerance);
