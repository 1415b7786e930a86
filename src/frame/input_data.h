// The input of one punching verification: the input record with its
// polygons and openings, the load list, the norm selector and their
// defaults. The input file keeps exactly these records; the sheets edit them
// through the calculation records; the Eurocode verification reads them.
//
// Units: lengths in m, areas in m², reinforcement in m²/m, forces in kN,
// moments in kNm, stresses in kN/m², angles in degrees.
//
// The records own their arrays (std::vector), so a plain assignment is a
// deep copy; the copy and free operations remain for callers that name them.
#pragma once

#include <string>
#include <vector>

#include "material/grades.h"
#include "platform/cp850.h"

inline constexpr int DST_NAME_SIZE = 100;      // load-case name: 99 characters and the end
inline constexpr int DST_CALC_OPENINGS = 9;    // openings the calculation takes
inline constexpr int DST_CIRCLE_POINTS = 32;   // polygon of a circular column
inline constexpr int DST_MAX_POINTS = 1000;    // polygon points accepted from a file
inline constexpr int DST_MAX_OPENINGS = 1000;  // openings accepted from a file
inline constexpr int DST_MAX_LOAD_CASES = 1000;
inline constexpr int DST_FORCE_COUNT = 14;  // values of an imported force row

// Material choices.
inline constexpr int DST_CONCRETE_FREE = 20;  // user-defined concrete grade
inline constexpr int DST_STEEL_FREE = 5;      // user-defined steel grade

// Norm selector values.
inline constexpr int DST_NORM_DIN1045 = 1;
inline constexpr int DST_NORM_EC2 = 2;

// Load-increase factor beta (`beta_mode` of the input record, kept as this
// number in the input file; the parameter record mirrors it, frame/calc_records.h).
inline constexpr int DST_BETA_CONSTANT = 0;  // constant factor of Bild 6.21 for braced systems
inline constexpr int DST_BETA_EXACT = 1;     // the more exact method from the moments
inline constexpr int DST_BETA_USER = 2;      // the user's value beta_value

// Haunch (`haunch_kind` of the input and geometry records, kept as this
// number in the input file): its outline round the column.
inline constexpr int DST_HAUNCH_NONE = 0;
inline constexpr int DST_HAUNCH_RECT = 1;    // rectangle, lengths l_H in x and in y
inline constexpr int DST_HAUNCH_CIRCLE = 2;  // circle, one length l_H
// Its section (`haunch_shape`): stepped or sloped from the column to l_H.
inline constexpr int DST_HAUNCH_STEPPED = 0;
inline constexpr int DST_HAUNCH_SLOPED = 1;

// Column kinds (`column_kind` of the input and geometry records, kept as this
// number in the input file): the loaded area the slab rests on.
inline constexpr int DST_COLUMN_RECT = 0;         // rectangular column b x h
inline constexpr int DST_COLUMN_CIRCLE = 1;       // circular column of diameter b (h = b)
inline constexpr int DST_COLUMN_WALL_END = 2;     // end of a wall of thickness h: perimeter
                                                  // round the end only, shear regions beside it
inline constexpr int DST_COLUMN_WALL_CORNER = 3;  // corner of two walls, the same at the corner
inline constexpr int DST_COLUMN_WALL_GAP = 4;     // gap in a wall ("Wandlücke"): never read
                                                  // from a file, yet the DIN 1045-1 report and
                                                  // footing check treat it like a wall end
inline constexpr int DST_COLUMN_RECT_OLD = 5;     // accepted from older files, taken as rectangle

// Column positions (`column_position` of the input record, `position` of the
// geometry record): where the slab edges run past the column.
inline constexpr int DST_POSITION_INTERIOR = 0;  // no slab edge near the column
inline constexpr int DST_POSITION_EDGE_Y = 1;    // edge column, edge distance measured in y
                                                 // (the slab edge runs parallel to x)
inline constexpr int DST_POSITION_EDGE_X = 2;    // edge column, edge distance measured in x
inline constexpr int DST_POSITION_CORNER = 3;    // corner column: edges in x and in y

// Whether a position has a free slab edge in the direction: an edge column
// of that direction, or a corner column.
enum class Dst_Axis { X, Y };
inline bool Dst_Has_Free_Edge(int position, Dst_Axis axis) {
  return position == DST_POSITION_CORNER ||
         position == (axis == Dst_Axis::X ? DST_POSITION_EDGE_X : DST_POSITION_EDGE_Y);
}

// Whether the report names the span in the direction (the strip of the
// minimum reinforcement): where the slab has no free edge in the other
// direction. An interior column names both, an edge column one, a corner
// column none.
inline bool Dst_Shows_Span(int position, Dst_Axis axis) {
  return !Dst_Has_Free_Edge(position, axis == Dst_Axis::X ? Dst_Axis::Y : Dst_Axis::X);
}

// Slab kinds (`slab_kind` of the input and geometry records, kept as this
// number in the input file).
inline constexpr int DST_SLAB_FLAT = 0;     // flat slab on columns ("Deckenplatte")
inline constexpr int DST_SLAB_GROUND = 1;   // ground slab on soil ("Bodenplatte"); its soil
                                            // pressure inside the perimeter is deducted
inline constexpr int DST_SLAB_FOOTING = 2;  // single footing ("Einzelfundamentplatte") with its
                                            // own outline; the column is placed at the origin

// A polygon: x and y always of one length, closed implicitly.
struct Dst_Polygon {
  std::vector<double> x;
  std::vector<double> y;
  int count() const { return static_cast<int>(x.size()); }
  void resize(int n) {
    x.resize(n > 0 ? n : 0);
    y.resize(n > 0 ? n : 0);
  }
  void clear() {
    x.clear();
    y.clear();
  }
};

struct Dst_Opening {
  int form;  // 1 rectangle, 2 circle
  double x;  // reference point
  double y;
  double dim_1;  // rectangle: extent in x; circle: diameter
  double dim_2;  // rectangle: extent in y
};

struct Dst_Input_Record {
  // Materials: concrete 0-4 old grade B15..B55, 5-19 index choice - 5 of the
  // current grades, 20 user-defined; steels 0-2 old grade, 3-4 index
  // choice - 3, 5 user-defined.
  int concrete_choice;
  int bending_steel_choice;
  int punching_steel_choice;
  Mat_Concrete_Grade concrete;
  Mat_Steel_Grade bending_steel;
  Mat_Steel_Grade punching_steel;

  // Column.
  int column_kind;  // DST_COLUMN_...
  Dst_Polygon column;
  double column_cx;
  double column_cy;
  double column_b;  // circle: diameter
  double column_h;
  double column_area;
  int column_position;     // DST_POSITION_...
  double edge_distance_x;  // -1 none
  double edge_distance_y;

  // Haunch.
  int haunch_kind;   // DST_HAUNCH_NONE, _RECT, _CIRCLE
  int haunch_shape;  // DST_HAUNCH_STEPPED, _SLOPED
  double haunch_value;
  double haunch_length;

  // Slab.
  int slab_kind;  // DST_SLAB_...
  Dst_Polygon slab;
  double slab_extent_x;
  double slab_extent_y;
  double slab_thickness;
  double depth_1;
  double depth_2;
  double depth;  // mean effective depth d

  // Load-increase factor.
  int beta_mode;  // DST_BETA_...
  double beta_value;
  int beta_switch_2;  // 1: the more exact method takes V_Ed,red (soil deducted), 0 V_Ed

  // Special parameters.
  int perimeter_iteration;  // slabs on soil: 1 the perimeter searched, 0 at fixed_distance
  int annex_rule_switch;    // 1: the annex's rule for slender footings may be taken
  int iteration_switch_2;   // 1: the search's fine stage starts at the least carrying capacity
  double fixed_distance;    // without the search: the perimeter's distance, times d
  double fixed_factor;      // without the search: the share of the soil deducted inside it

  // Longitudinal reinforcement.
  double strip_width_y;
  double strip_width_x;
  double as_strip_x;
  double as_strip_y;
  double as_x;
  double as_y;
  int reserved;              // not kept in the file, read by nothing
  int reinforcement_switch;  // bar of added longitudinal reinforcement: index into the
                             // bar table, negative for none

  // Punching reinforcement.
  int avoid_punching_reinforcement;
  double bar_angle;  // 90 stirrups, else bent-up bars
  double zone_factor;
  double row_spacing_factor;
  int bar_index;  // into Bew_Diameter_Table
  double bar_diameter_max;

  // Shear regions.
  int avoid_shear_reinforcement;
  double shear_region_share;
  int strut_angle_auto;
  double strut_angle;

  std::vector<Dst_Opening> openings;

  // Minimum reinforcement.
  int min_reinforcement;
  double span_x;
  double span_y;
  int progressive_collapse;
  double scaled_value;  // the outer perimeter passes while v_Ed,out/v_Rd,c - 1 stays below
                        // it; the parameter record holds it in percent
};

struct Dst_Load_Case {
  int id;  // -1 for a new case
  char name[DST_NAME_SIZE];
  double v_ed;
  double m_ed_x;
  double m_ed_y;
  double sigma_x;  // concrete normal stresses
  double sigma_y;
  double soil_pressure;
  int situation;  // design situation 0-4
};

struct Dst_Load_List {
  std::vector<Dst_Load_Case> rows;
  std::vector<Dst_Load_Case> second_rows;  // empty: none
  double slab_weight;                      // kN/m², the slab's own weight
  int own_weight_switch;                   // 1: soil pressure reduced by the own weight
  int show_all_rows;   // 1: the action tables show every case while there are at most
  int all_rows_limit;  // this many; else (and with 0) the governing case's row only
  int count() const { return static_cast<int>(rows.size()); }
};

// The program's records (static storage, for the whole run).
Dst_Input_Record& Dst_Get_Input();
Dst_Load_List& Dst_Get_Loads();

// Norm selector (initially 2) and the DIN 1045-1 edition of the DIN path
// (nonzero: August 2008).
int Dst_Get_Norm_Choice();
void Dst_Set_Norm_Choice(int norm);
int Dst_Get_DIN1045_Edition();
void Dst_Set_DIN1045_Edition(int edition);
// The norm selector set to a norm for a scope (what the other norm's rule
// gives) and given back at its end, however the scope ends.
class Dst_Norm_Scope {
 public:
  explicit Dst_Norm_Scope(int norm) : saved_(Dst_Get_Norm_Choice()) { Dst_Set_Norm_Choice(norm); }
  ~Dst_Norm_Scope() { Dst_Set_Norm_Choice(saved_); }
  Dst_Norm_Scope(const Dst_Norm_Scope&) = delete;
  Dst_Norm_Scope& operator=(const Dst_Norm_Scope&) = delete;

 private:
  int saved_;
};

// Defaults.
int Dst_Set_Default_Data(Dst_Input_Record* input, Dst_Load_List* loads);
int Dst_Init_Input_Record(Dst_Input_Record* input);
int Dst_Copy_Input_Record(Dst_Input_Record* dst, const Dst_Input_Record* src);
int Dst_Free_Input_Arrays(Dst_Input_Record* input);
// The column outline the program writes for the kind and sizes about
// (x, y): the loaded area (Dst_Decide_Loaded_Area, frame/loaded_area.h), for
// a wall corner its b x h.
void Dst_Build_Column_Outline(int kind, int slab_kind, double x, double y, double b, double h,
                              double depth, Dst_Polygon* outline);
// The column's kind, centre and sizes as given (b and h as typed, also for a
// circle or a wall end), and its outline (Dst_Build_Column_Outline on the
// input's slab kind and depth).
void Dst_Set_Column_Shape(int kind, double x, double y, double b, double h,
                          Dst_Input_Record* input);
// Whether the slab holds its column: the loaded area (Dst_Decide_Loaded_Area
// of frame/loaded_area.h; on a single footing a wall's whole piece b by h,
// which stands on the footing) stands inside the slab's outline, a point
// within Geo2d_On_Outline of a side counting as on it. A wall end on a flat or
// ground slab may leave the outline behind, where its wall runs on: the
// outline may cross its loaded area across the wall (along one x) in its back
// half, the front half up to the wall's end standing inside; so may a wall
// corner's square, whose walls' outer faces are the slab's edge behind it,
// across each wall (along one x, along one y) behind its middle. True for a
// slab without an outline. The one reading of the outline decides it
// (Dst_Read_Outline, frame/slab_outline.h).
bool Dst_Column_In_Slab(const Dst_Input_Record& input);
// Whether the slab's outline and the column's position tell one story about
// the free edges, on a flat or ground slab (a footing's outline is its own).
// A side of the outline that runs past the loaded area (its extent along
// the side overlaps the loaded area's) within Dst_Edge_Reach of it is a
// free edge: both norms cut their perimeters there, and both take the
// load-increase factor, the interior-column rules and DIN 1045-1's straight
// cut from the position. Such a side must be an edge the position names, on
// its side (-x for the edge in x, -y for the edge in y) at the edge distance
// from the loaded area's face (within DST_EDGE_TOLERANCE); and an edge the
// position names must be a side of the outline that runs past the loaded
// area. A wall end's back face and a wall corner's two faces are their
// edges: sides behind them (and a side across a wall's back part, see
// Dst_Column_In_Slab) are never met; any other side within reach is an edge
// no position names. A side that runs past no part of the loaded area (a
// notch's) is no free edge. Nothing is asked of a slab without an outline
// at an interior column. The first side that breaks this, in the outline's
// order, is named (Dst_Read_Outline, frame/slab_outline.h).
inline constexpr double DST_EDGE_TOLERANCE = 0.001;  // m
// The reach: three effective depths beyond the loaded area, DIN 1045-1's 2a
// (a = 1.5 d) within which that norm cuts at a free edge, beyond the
// Eurocode's 2 d; a haunch the verification takes moves it out by l_H.
double Dst_Edge_Reach(const Dst_Input_Record& input);
// The same of a depth d and the haunch's length (0: none taken).
double Dst_Edge_Reach(double depth, double haunch_taken);
struct Dst_Edge_Mismatch {
  enum Kind {
    None,      // the outline and the position agree
    Unnamed,   // a free edge of the outline that the position does not name
    Distance,  // the position's edge at another distance than the outline's
    Missing,   // an edge the position names that the outline does not have
  } kind = None;
  Dst_Axis axis = Dst_Axis::X;  // Distance, Missing: the position's edge
  const char* side = "";        // Unnamed: "+x", "-x", "+y", "-y" or "" (oblique)
  double distance = 0.0;        // Unnamed, Distance: the outline's side from the loaded area (m)
};
Dst_Edge_Mismatch Dst_Slab_Edges_Mismatch(const Dst_Input_Record& input);
// Whether a haunch is given: a haunch kind with its length and height (m)
// each above 1 cm as the sheets and the report show them, in cm to one
// decimal (1.04 cm shows as 1.0 and is none, 1.1 cm is a haunch). The one
// test of "has a haunch", on the input or on the kind, length and height as
// the calculation records of both norms carry them (the smaller length of
// two). A haunch it refuses is not taken: the slab alone is verified, which
// is on the safe side.
bool Dst_Haunch_Given(const Dst_Input_Record& input);
bool Dst_Haunch_Given(int kind, double length, double height);
// Whether the verification takes the haunch, under both norms: a haunch
// given (Dst_Haunch_Given) at a support that takes one (Dst_Takes_Haunch, a
// column under a flat slab). A ground slab or footing names it but is
// verified without, and its report says so (punching/report_lines.h). The
// one test of both drivers, their reports and drawings; the calculation
// records' form is Dst_Haunch_Taken of frame/calc_records.h. A haunch taken
// also stands between the support and its free edges: the records keep the
// edge distances from the support, the geometry sheet and the plan show them
// from the haunch's end (the distance less l_H), and the bounds hold that
// the haunch ends inside the slab; a haunch not taken shows no length there.
bool Dst_Haunch_Taken(int slab_kind, int column_kind, int kind, double length, double height);
bool Dst_Haunch_Taken(const Dst_Input_Record& input);

// Whether a section at the distance a (m) from the column face lies within
// a haunch of length l and takes the haunch's depth. Compared at whole
// millimetres; a section at the haunch's end lies in the slab and takes the
// slab's depth, the smaller one. Both norms.
bool Dst_Section_Within_Haunch(double a, double l);

// Under DIN 1045-1 this program verifies the first load case only: the
// cases of a list of count that stay unverified, as the report's verdict and
// the sheets name them ("LK 2", "LK 2 und 3", "LK 2 bis 5"); empty below 2.
std::string Dst_DIN_Unverified_Cases(int count);

// Whether a support of the kind in a slab of the kind takes a haunch: a
// column under a flat slab. A ground slab or footing is verified without
// one, a wall end or wall corner has none: the sheets offer none there, and
// what they store for them holds no haunch kind.
bool Dst_Takes_Haunch(int slab_kind, int column_kind);

// Whether a bar angle (degrees) gives bent-up bars: off 90 by at least
// 0.05 (as one decimal shows it); else the bars are stirrups.
bool Dst_Bent_Up_Bars(double bar_angle);
// The inclinations the norm takes for bent-up punching bars (degrees):
// DIN 1045-1 13.3.3 (45° to 60°), DIN EN 1992-1-1 6.2.3 (1) (45° to 90°).
struct Dst_Angle_Range {
  double min;
  double max;
  const char* rule;  // the norm and its clause
};
Dst_Angle_Range Dst_Bent_Up_Angles(int norm);

// The steel record of a listed steel (index = choice - 3, 0 or 1) under the
// current norm: BSt 500 (A)/(B) for DIN 1045-1, B500A/B500B otherwise.
void Dst_Init_Listed_Steel(Mat_Steel_Grade* steel, int index);

// DIN 1045-1 takes a circular loaded area up to a diameter of 3.5 times the
// mean effective depth (1e-5 m of slack); the input's bounds refuse a wider
// circular column under that norm (the reader and both sheets that set it),
// the geometry sheet warns of a wider circular haunch.
bool Dst_Circle_Too_Wide_For_DIN(int column_kind, double diameter, double depth);

int Dst_Init_Opening(Dst_Opening* opening);
int Dst_Copy_Opening(Dst_Opening* dst, const Dst_Opening* src);

void Dst_Init_Load_Case(Dst_Load_Case* load_case);
std::vector<Dst_Load_Case> Dst_Alloc_Load_Cases(int n);
void Dst_Copy_Load_Case(Dst_Load_Case* dst, const Dst_Load_Case* src);
// Copies a name bounded to the field (at most 99 bytes).
void Dst_Set_Load_Case_Name(Dst_Load_Case* load_case, const char* name);
// forces: at least DST_FORCE_COUNT values (V at 0, Mx at 2, My at 4,
// sigma x at 8, sigma y at 10, soil pressure at 12, slab weight at 13).
Dst_Load_Case* Dst_Load_Case_From_Forces(Dst_Load_Case* load_case, const double* forces,
                                         int situation);
void Dst_Init_Load_List(Dst_Load_List* list);
void Dst_Copy_Load_List(Dst_Load_List* dst, const Dst_Load_List* src);
void Dst_Free_Load_List(Dst_Load_List* list);
void Dst_Set_Single_Load_Case(Dst_Load_List* list, const double* forces, int situation);

// The mean effective depth d (m) below which a side of the slab's outline
// at the distance (m) from the loaded area lies beyond Dst_Edge_Reach (3 d,
// and l_H of a haunch the verification takes; a side within
// Geo2d_On_Outline of the reach is in it): the depth the free-edge bound
// asks for, read alike by the sheet, the script and the reader. A wall's
// loaded area follows d too: the caller asks again at the depth it chooses.
// Not above 0 where no depth keeps the side out.
double Dst_Edge_Free_Depth(const Dst_Input_Record& input, double distance);
