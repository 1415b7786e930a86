// The calculation records derived from the input: the geometry record and
// the parameter record that the sheets edit and the DIN 1045-1 calculation
// reads, and the design forces of the first load case. Conversions run both
// ways: input to calculation records, and the sheet-edited records back into
// the input.
//
// The paired fields (b and b_2, ...) keep a second value that only the DIN
// 1045-1 calculation reads; the conversions leave the second values alone.
#pragma once

#include <string>
#include <vector>

#include "frame/input_data.h"
#include "frame/slab_outline.h"
#include "material/grades.h"

// beta of the parameter record (`beta_mode`), the choice of the parameter
// sheet's buttons: the input record's code (DST_BETA_...) plus one, and 0
// for beta = 1 (a rotationally symmetric shear distribution), which the DIN
// 1045-1 calculation knows and no input gives.
inline constexpr int DST_PARAM_BETA_SYMMETRIC = 0;
inline constexpr int DST_PARAM_BETA_CONSTANT = 1;
inline constexpr int DST_PARAM_BETA_EXACT = 2;  // DIN 1045-1: for unbraced systems
inline constexpr int DST_PARAM_BETA_USER = 3;
inline constexpr int Dst_Param_Beta_Of_Input(int input_mode) {
  return input_mode + 1;
}
inline constexpr int Dst_Input_Beta_Of_Param(int param_mode) {
  return param_mode > DST_PARAM_BETA_SYMMETRIC ? param_mode - 1 : DST_BETA_CONSTANT;
}
static_assert(Dst_Param_Beta_Of_Input(DST_BETA_CONSTANT) == DST_PARAM_BETA_CONSTANT &&
              Dst_Param_Beta_Of_Input(DST_BETA_EXACT) == DST_PARAM_BETA_EXACT &&
              Dst_Param_Beta_Of_Input(DST_BETA_USER) == DST_PARAM_BETA_USER);
static_assert(Dst_Input_Beta_Of_Param(DST_PARAM_BETA_CONSTANT) == DST_BETA_CONSTANT &&
              Dst_Input_Beta_Of_Param(DST_PARAM_BETA_EXACT) == DST_BETA_EXACT &&
              Dst_Input_Beta_Of_Param(DST_PARAM_BETA_USER) == DST_BETA_USER);

struct Dst_Geometry_Record {
  int slab_kind;  // DST_SLAB_... (frame/input_data.h)
  double thickness;
  int case_count;  // the DIN 1045-1 calculation refuses more than 1
  int column_kind;  // DST_COLUMN_... (frame/input_data.h)
  double b, b_2;
  double h, h_2;
  int position, position_2;  // DST_POSITION_... (frame/input_data.h)
  double edge_x, edge_x_2;  // single footing: the overhang
  double edge_y, edge_y_2;
  double span_x, span_x_2;
  double span_y, span_y_2;
  int haunch_kind, haunch_kind_2;  // DST_HAUNCH_NONE, _RECT, _CIRCLE (frame/input_data.h)
  double haunch_length_x, haunch_length_x_2;
  double haunch_length_y, haunch_length_y_2;
  double haunch_value, haunch_value_2;
  int haunch_shape;     // DST_HAUNCH_STEPPED, _SLOPED
  Dst_Polygon footing;  // outline of a single footing about (0, 0)
  Dst_Polygon column;   // column outline about (0, 0) for a single footing
  int outline_taken;    // 1: the input's column outline is the one written for its kind
                        // and sizes (Dst_Column_Outline_Taken); else the report says that
                        // it is not taken
  // The input's slab outline (its edges are the free slab edges, a
  // footing's its own) about the point the openings are measured from;
  // empty where the input has none. No sheet edits it but for the geometry
  // sheet's choice of the position's outline, which empties it
  // (Dst_Store_Geometry_To_Input then builds the position's).
  Dst_Polygon slab;
  double footing_small;  // smaller and larger overhang
  double footing_large;
  double footing_third;
  int opening_count;  // at most DST_CALC_OPENINGS
  int opening_form[DST_CALC_OPENINGS];
  double opening_x[DST_CALC_OPENINGS];  // relative to the column centroid
  double opening_y[DST_CALC_OPENINGS];
  double opening_third[DST_CALC_OPENINGS];
  double opening_dim_1[DST_CALC_OPENINGS];
  double opening_dim_2[DST_CALC_OPENINGS];
  double depth;  // mean effective depth d
  int concrete_choice;
  int steel_choice;
  Mat_Concrete_Old_Grade old_concrete;
  Mat_Steel_Old_Grade old_steel;
  Mat_Concrete_Grade concrete;
  Mat_Steel_Grade steel;
  int situation;  // of the first load case
  double gamma_c;
  double gamma_s;
};

// The members that no sheet shows are set to the same values for every
// calculation (Set_Fixed_Params); the DIN 1045-1 calculation reads them.
struct Dst_Param_Record {
  int reduced_distance;  // footing: a reduced perimeter distance is allowed (fixed 1)
  int half_overhang;     // footing: that distance at most half the overhang (fixed 1)
  double zone_factor;
  int first_row_mode;        // 2: the first row at first_row_factor d (fixed 1: not)
  double first_row_factor;   // fixed 0.5
  double row_spacing_factor;
  int beta_mode;  // DST_PARAM_BETA_...
  double beta_value;
  int min_reinforcement;
  double as_x;
  double as_y;
  int fixed_4;     // read by no calculation (fixed 0)
  double fixed_5;  // read by no calculation (fixed 0)
  int avoid_punching_reinforcement;
  int bent_up_bars;  // 0 stirrups, 1 bent-up bars
  int bar_multiple;  // bars per position in multiples of this (fixed 1)
  int bar_index;
  double bar_diameter_max;
  double bar_angle;
  double second_bar_strength;  // f_y of a second bar kind (fixed 0: none)
  int avoid_shear_reinforcement;
  double shear_region_share;
  int strut_angle_auto;
  double strut_angle;
  double scaled_value;
};

struct Dst_Design_Forces {
  double v_ed, v_ed_2;
  double m_ed_x, m_ed_x_2;
  double m_ed_y, m_ed_y_2;
  double force_4, force_4_2;  // V_Ed,dyn, the non-static share of V_Ed (kN)
  double sigma_x, sigma_x_2;
  double sigma_y, sigma_y_2;
  double soil_pressure;
  double slab_weight;
};

// Where the records, the geometry sheet and the sketch measure the openings
// (opening_x, opening_y) and the slab's outline from, for a support of the
// kind with reference point (x, y) and the sizes of Dst_Decide_Loaded_Area:
// the reference point; a wall end's the middle of its wall piece b long,
// b/2 before the end of its loaded length by DIN 1045-1's rule, from which
// that norm's check reads them. No norm in force enters: the input file
// keeps an opening's centre in the slab's coordinates, and the sheet shows
// it less this point under either norm, so that a switch of the norm
// changes neither (on a flat or ground slab the Eurocode's loaded length is
// centred at the same reference point, its end up to 0.1 d further on).
void Dst_Opening_Origin(int kind, int slab_kind, double x, double y, double b, double h,
                        double depth, double* origin_x, double* origin_y);

// The program's records (static storage, for the whole run).
Dst_Geometry_Record& Dst_Get_Geometry();
Dst_Param_Record& Dst_Get_Params();
Dst_Design_Forces& Dst_Get_Forces();

int Dst_Init_Geometry_Record(Dst_Geometry_Record* geometry);
void Dst_Init_Param_Record(Dst_Param_Record* params);
// params and loads may be null.
void Dst_Convert_Input_To_Calc(Dst_Geometry_Record* geometry, Dst_Param_Record* params,
                               const Dst_Input_Record* input, const Dst_Load_List* loads);
// A single footing as its overhangs give it, as typed (none raised to d):
// the rectangle 2 e_x + b by 2 e_y + h' about (0, 0) (h' = b for a circle),
// the column's outline (Dst_Build_Footing_Column) and the smaller and
// larger overhang.
void Dst_Build_Footing_Polygons(Dst_Geometry_Record* geometry);
// The column's outline about (0, 0) on a single footing (a wall end's
// loaded length depends on d).
void Dst_Build_Footing_Column(Dst_Geometry_Record* geometry);
// A footing's own outline (about the column's reference point) taken as
// the footing: the overhangs shown from it, the smaller on either side in
// x and in y of its box beyond the support's piece. The input's outline
// governs where it holds one; its overhangs are not read then.
void Dst_Take_Footing_Outline(Dst_Geometry_Record* geometry, const Dst_Polygon& outline);
// The records back into the input, the one way every sheet stores: the
// records are first held to what their slab and support kinds can have
// (Dst_Hold_Kind_Rules), and a value of the input is written only where the
// records differ from what the input gives them (Dst_Convert_Input_To_Calc),
// so that what no sheet changed stays as the file holds it. params may be
// null: the parameter fields of the input stay as they are.
void Dst_Convert_Geometry_To_Input(Dst_Input_Record* input, const Dst_Geometry_Record* geometry,
                                   const Dst_Param_Record* params);
// What a slab and support of the record's kinds cannot have, taken out: no
// haunch kind where none is taken (Dst_Takes_Haunch), and a wall end or
// wall corner at its wall's position (2, 3). The edge distances (which no
// calculation of a wall reads: its end or corner is the edge), the haunch's
// sizes and shape stay, for a column chosen again: a change of kind never
// moves a free edge.
void Dst_Hold_Kind_Rules(Dst_Geometry_Record* geometry);
// Whether the verification takes the record's haunch (Dst_Haunch_Taken of
// frame/input_data.h): the record keeps the haunch its input names, a
// ground slab's too; the smaller of a rectangular haunch's two lengths
// counts (a circular haunch has the one in x).
bool Dst_Haunch_Taken(const Dst_Geometry_Record& geometry);
// The length of the haunch the verification takes (the smaller of a
// rectangular haunch's two lengths), 0 where it takes none.
double Dst_Haunch_Length_Taken(const Dst_Geometry_Record& geometry);

// The one reading of the record's slab outline (frame/slab_outline.h) in the
// record's coordinates, about the support's reference point (a wall end's
// piece middle): a single footing's outline (the record's footing), else
// the file's slab outline, for the norm in force.
Dst_Outline_Reading Dst_Read_Outline(const Dst_Geometry_Record& geometry);
// What storing the record takes out of it (stored: the input that
// Dst_Convert_Geometry_To_Input made of it), named for the sheets
// ("Verstärkung", "Stellung"; the haunch with its sizes where sizes is
// set); empty when nothing. before, where given, is the input it was stored
// over: a haunch kind it names goes too, where the record holds none (a
// footing's record keeps no haunch).
std::vector<std::string> Dst_Dropped_By_Kind(const Dst_Geometry_Record& geometry,
                                             const Dst_Input_Record& stored, bool sizes,
                                             const Dst_Input_Record* before = nullptr);
// The slab outline the sheets build for the input's column, position, edge
// distances and slab kind, with its extents: the far square whose sides
// move to the free edges (a wall end's cut at its end), or a footing's own
// outline from its overhangs.
void Dst_Build_Slab_Outline(Dst_Input_Record* input);
// Whether the input's slab outline is the one the sheets build for its
// values (Dst_Build_Slab_Outline), as the file holds it: for a wall end,
// whose cut at the back face follows its loaded length, under either
// norm's rule. False for an input without an outline.
bool Dst_Sheets_Slab_Outline(const Dst_Input_Record& input);
// A wall end's outlines that the program wrote (its column outline, a slab
// outline the sheets built), written anew for the norm in force, whose
// loaded length they follow; outlines of the file's own stay. For a switch
// of the norm: the input then holds what the sheets write under it.
void Dst_Outlines_For_Norm(Dst_Input_Record* input);
// The names joined as a sentence says them ("a, b und c").
std::string Dst_Join_Names(const std::vector<std::string>& names);
void Dst_Set_Design_Forces(Dst_Design_Forces* forces, const Dst_Geometry_Record* geometry,
                           const Dst_Load_List* loads);
