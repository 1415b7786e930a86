// What the perimeter of a pass is built around and where the slab ends: the
// loaded area (column, haunch outline outside a haunch, the load square of a
// wall corner), the free slab edges (the slab polygon, or the near sides of
// a footing), the openings within 6 d, the effective depth inside a haunch,
// and whether a perimeter lies inside a footing.
//
// All operations read the input record and the pass state.
#pragma once

#include <cstdio>
#include <memory>
#include <vector>

#include "frame/input_data.h"
#include "frame/loaded_area.h"
#include "frame/slab_outline.h"
#include "punching/rundschnitt.h"

struct Dst_Workspace;

// Variants of the perimeter build.
inline constexpr int DST_WITHOUT_EDGES = 0;
inline constexpr int DST_WITH_EDGES = 1;

// Effective depth at distance x from the column face: d + h_H (stepped) or
// d + h_H (1 - x/l_H) (sloped) within l_H in the inner pass of a haunch, else d.
double Dst_Depth_At_Distance(const Dst_Input_Record* input, double x);

// The depth in whose multiples the distance of a perimeter is given: in the
// inner pass of a haunch d_H = d + h_H (a = 1.5 d_H or 2 d_H), else d.
double Dst_Distance_Depth(const Dst_Input_Record* input, double d);

// The section of the check inside a haunch (inner pass): at 1.5 d_H when the
// pass state marks a haunch with k_H h_H <= l_H < 2 h_H (NCI zu 6.4.2 (8),
// depth d_H), else at 2 d_H with the depth the slab has there: that of the
// haunch at the section (Dst_Depth_At_Distance), never more than d_H, and d
// where the section lies beyond the haunch.
struct Dst_Inner_Section {
  double distance = 0.0;  // m from the column face
  double depth = 0.0;     // effective depth at the section, m
};
Dst_Inner_Section Dst_Inner_Check_Section(const Dst_Input_Record* input);
// The lines that show the depth of the inner section and where the section
// lies against the haunch (symbol: the index of a, e.g. "1,int").
void Dst_Write_Inner_Section_Depth(FILE* out, const Dst_Input_Record* input, const char* symbol);

// The haunch outline about the column centre (counter-clockwise) in haunch
// mode; 0 and the vectors unchanged otherwise.
int Dst_Haunch_Outline(const Dst_Input_Record* input, std::vector<double>* x,
                       std::vector<double>* y);

// A wall end's or wall corner's loaded area (not a column's).
bool Dst_Is_Wall_Area(const Dst_Loaded_Area& area);

// The reading of the input's slab outline (frame/slab_outline.h), kept in
// the run's workspace ws for the next ask under the same input; without a
// workspace read anew into *own. Everything below that asks which side of
// the outline is what asks it.
const Dst_Outline_Reading& Dst_Outline_Of(const Dst_Input_Record* input, Dst_Workspace* ws,
                                          Dst_Outline_Reading* own);

// Smallest and largest distance between the points of the loaded area and
// the lines of the slab's free edges (Dst_Edge_Distances; a footing's own
// sides, not a notch's; 1e100 and 0 without points). A wall on a footing
// takes the loaded area its perimeters are built round and the sides in
// front of its walls; a wall on another slab max(10 d, 100). Outs may be
// null.
void Dst_Calc_Edge_Distances(const Dst_Input_Record* input, double* smallest, double* largest,
                             Dst_Workspace* ws = nullptr);

// The edges that a perimeter is cut at (with_edges), with the reading's
// role of each side (roles may be null): the slab the reading cuts
// perimeters at (its wall faces moved onto the walls, cut behind a wall
// end; on a footing its notches alone, its own sides moved far out), or
// none; at a wall end the wall is never slab: its back face alone stands
// where no outline does.
void Dst_Slab_Edges(const Dst_Input_Record* input, bool with_edges, std::vector<double>* x,
                    std::vector<double>* y, Dst_Workspace* ws = nullptr,
                    std::vector<Dst_Side_Role>* roles = nullptr);

// The opening polygons of the input within 6 d_o of the column (d_o the
// mean effective depth, d + h_H in the inner pass of a haunch). index, when
// given, receives the place of each in the input's list of openings.
std::vector<Rs_Polygon> Dst_Openings_Within_Reach(const Dst_Input_Record* input,
                                                  std::vector<int>* index = nullptr);

// The perimeter at distance a with depth d; variant 1 with free edges,
// variant 0 without (for a footing also without openings). Null when the
// loaded area has no shape. Remembered in the run's workspace ws (may be
// null: built anew; see Rs_Build_Critical_Perimeter_Into).
std::unique_ptr<Rs_Contour> Dst_Build_Perimeter(const Dst_Input_Record* input, int variant,
                                                double a, double d, Dst_Workspace* ws = nullptr);
// The same into *out (Rs_Build_Critical_Perimeter_Into); false for none.
bool Dst_Build_Perimeter_Into(Rs_Contour* out, const Dst_Input_Record* input, int variant,
                              double a, double d, Dst_Workspace* ws = nullptr,
                              bool remember = false);

// 0 inside the footing, 1 partly outside, 2 wholly outside (or no perimeter).
// A loaded area that reaches past the footing (a negative smallest edge
// distance) has every perimeter partly outside. A perimeter's pieces (those
// of a cut at a notch of the footing left aside) are tested against the
// footing's outline (Rs_Runs_Outside).
int Dst_Perimeter_In_Footing(const Dst_Input_Record* input, const Rs_Contour* perimeter,
                             Dst_Workspace* ws = nullptr);
// The same with the edge distances of Dst_Calc_Edge_Distances at hand (a
// caller that asks for many perimeters of one input works them out once).
int Dst_Perimeter_In_Footing(const Dst_Input_Record* input, const Rs_Contour* perimeter,
                             double smallest, double largest, Dst_Workspace* ws = nullptr);

// Whether the footing's perimeters up to the distance reach (those within
// its free sides) run into two or more notches of its outline: a cut
// follows one notch, so no such perimeter can be checked (both norms count
// the reading's notch corners, Dst_Notch_Corners_Within).
bool Dst_Footing_Perimeters_Into_Notches(const Dst_Input_Record* input, double reach,
                                         Dst_Workspace* ws = nullptr);

// The code above for the perimeter at a (variant 1), reported; with a stream
// the perimeter enters the perimeter list of the pass in the given layer.
int Dst_Check_Perimeter_In_Footing(FILE* out, int layer, const Dst_Input_Record* input, double a,
                                   double d, Dst_Workspace* ws = nullptr);

// Whether a flat or ground slab is smaller than the perimeter at the
// distance and depth of perimeter: the perimeter at that distance cut at
// the free edges (variant 1) still runs outside the slab the reading cuts
// perimeters at somewhere (Rs_Runs_Outside, Geo2d_On_Outline), where no cut
// at an edge closes it. False for a footing (Dst_Perimeter_In_Footing) and a slab
// without an outline.
bool Dst_Perimeter_Beyond_Slab(const Dst_Input_Record* input, const Rs_Contour* perimeter,
                               Dst_Workspace* ws = nullptr);
// The same for a perimeter built with the free edges (DST_WITH_EDGES), as
// the rows' perimeters and the outer perimeter are: that perimeter itself is
// tested.
bool Dst_Edged_Perimeter_Beyond_Slab(const Dst_Input_Record* input, const Rs_Contour* perimeter,
                                     Dst_Workspace* ws = nullptr);

// Whether a perimeter built with the free edges of a flat or ground slab
// runs along a free edge of the reading (Dst_Side_Is_Edge) other than the
// ones its position names: the Eurocode's cut takes any side where that is
// shorter, however far it lies, and beta by the position would not be the
// cut perimeter's. A notch's side and a wall's face are no free edges.
bool Dst_Perimeter_Cut_At_Unnamed_Edge(const Dst_Input_Record* input, const Rs_Contour* perimeter,
                                       Dst_Workspace* ws = nullptr);

// u_2.0d of the check inside a haunch shorter than 2 h_H, whose v_Rd,c is
// raised by u_2.0d / u_1.5d: the perimeter at 2 d (d the depth of the
// check) with the free edges.
std::unique_ptr<Rs_Contour> Dst_Build_Raise_Perimeter(const Dst_Input_Record* input, double d,
                                                      Dst_Workspace* ws = nullptr);

// The message (list 2) of a pass whose perimeters a flat or ground slab
// does not hold: the critical one (Dst_Perimeter_Beyond_Slab; or cut at an
// edge the position does not name, Dst_Perimeter_Cut_At_Unnamed_Edge) or, inside a
// haunch shorter than 2 h_H, u_2.0d at the depth of the critical one; null
// where the slab holds them.
const char* Dst_Pass_Perimeter_Beyond_Slab(const Dst_Input_Record* input,
                                           const Rs_Contour* perimeter,
                                           Dst_Workspace* ws = nullptr);

// 1 when a ground slab or footing under the German annex has a_lambda/d > 2.
int Dst_Is_Slender_Footing(const Dst_Input_Record* input);
