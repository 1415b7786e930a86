// The input record, the load list and their defaults. The records and the
// norm selector live here for the whole run; the input file, the sheets and
// the verification all work on them.
#include "frame/input_data.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "base/polygon_values.h"
#include "base/rounding.h"
#include "frame/input_file.h"
#include "frame/load_lengths.h"
#include "frame/loaded_area.h"
#include "frame/na_params.h"
#include "frame/slab_outline.h"
#include "geometry/polygon_ops.h"
#include "nad/norm_names.h"

namespace {

// Fills the input record and load list with defaults, copies and clears them, and answers the
// questions that the bounds and the verification ask about haunch, free edges and bar angles.
// Dst_Set_Default_Data is the full reset: it sets the norm and the national annex first, because
// the record's steels and load-increase factor are derived from them. Questions about the slab's
// edges go through Dst_Read_Outline, and every haunch question ends in one test on kind, length
// and height. The norm is shared state read at the moment of each call, so changing it does not
// refresh steel records already filled.
Dst_Input_Record g_input{};
Dst_Load_List g_loads{};
int g_norm_choice = DST_NORM_EC2;
// Starts at 0, but Dst_Set_Default_Data makes it 1, so the edition differs before and after the
// first reset.
int g_din1045_edition = 0;

constexpr const char* kNewLoadCaseName = "neues Lastkoll.";

}  // namespace

// The norm must be set before the call: the input file reader does so ahead of its material
// section. A norm value other than DIN 1045-1 falls to the B500 steels.
void Dst_Init_Listed_Steel(Mat_Steel_Grade* steel, int index) {
  if (g_norm_choice == DST_NORM_DIN1045)
    Mat_Init_Steel_Grade(steel, index);
  else
    Mat_Init_Steel_B500(steel, index);
}

// With a depth of 0.2 m the limit is 3.5 · 0.2 = 0.7 m: a diameter of 0.70 passes, 0.71 is too
// wide. The slack keeps a diameter typed exactly at the limit from failing through floating-point
// rounding.
bool Dst_Circle_Too_Wide_For_DIN(int column_kind, double diameter, double depth) {
  return column_kind == DST_COLUMN_CIRCLE && diameter > 3.5 * depth + 1e-5;
}

Dst_Input_Record& Dst_Get_Input() {
  return g_input;
}

Dst_Load_List& Dst_Get_Loads() {
  return g_loads;
}

int Dst_Get_Norm_Choice() {
  return g_norm_choice;
}

void Dst_Set_Norm_Choice(int norm) {
  g_norm_choice = norm;
}

int Dst_Get_DIN1045_Edition() {
  return g_din1045_edition;
}

void Dst_Set_DIN1045_Edition(int edition) {
  g_din1045_edition = edition;
}

// Either pointer may be null to skip that record, but the norm, edition, annex and notice switches
// are reset regardless.
int Dst_Set_Default_Data(Dst_Input_Record* input, Dst_Load_List* loads) {
  if (input) *input = Dst_Input_Record{};
  if (loads) *loads = Dst_Load_List{};
  g_norm_choice = DST_NORM_EC2;
  Nad_Set_Norm_Edition(0);
  g_din1045_edition = 1;
  Dst_Set_NA_Germany();
  if (input) Dst_Init_Input_Record(input);
  if (loads) Dst_Init_Load_List(loads);
  Dst_Reset_Notice_Switches();
  return 0;
}

int Dst_Init_Input_Record(Dst_Input_Record* input) {
  if (!input) return 0;
  Dst_Input_Record& in = *input;

  in.concrete_choice = 8;  // C25/30
  in.bending_steel_choice = 3;
  in.punching_steel_choice = 3;
  in.concrete = Mat_Concrete_Grade{};
  // Current grades are coded from 5 upwards, so choice 8 gives index 3.
  Mat_Init_Concrete_Grade(&in.concrete, in.concrete_choice - 5, 0, MAT_NORMAL_DENSITY);
  Dst_Init_Listed_Steel(&in.bending_steel, in.bending_steel_choice - 3);
  Dst_Init_Listed_Steel(&in.punching_steel, in.punching_steel_choice - 3);

  in.slab_thickness = 0.25;
  in.depth_1 = 0.2;
  in.depth_2 = 0.2;
  in.depth = 0.2;
  Dst_Set_Column_Shape(0, 0.0, 0.0, 0.6, 0.4, &in);
  in.column_position = DST_POSITION_INTERIOR;
  // Negative means that no edge is named. Zero could not say this, since the bounds accept it as a
  // real distance.
  in.edge_distance_x = -1.0;
  in.edge_distance_y = -1.0;

  in.haunch_kind = DST_HAUNCH_NONE;
  in.haunch_shape = DST_HAUNCH_STEPPED;
  in.haunch_value = 0.0;
  in.haunch_length = 0.0;

  in.slab_kind = DST_SLAB_FLAT;
  in.slab.clear();
  in.slab_extent_x = -1.0;
  in.slab_extent_y = -1.0;

  in.beta_mode = DST_BETA_EXACT;
  // Taken from the annex in force, which therefore has to be set before this runs.
  in.beta_value = Dst_Get_NA_Params().beta_interior;
  // The moment term of β divides by V_Ed,red (EN 1992-1-1 eq. (6.51)): a
  // new input takes the reduced force; the switch turns it off.
  in.beta_switch_2 = 1;

  in.perimeter_iteration = 1;
  in.annex_rule_switch = 1;
  in.iteration_switch_2 = 0;
  in.fixed_distance = 1.0;
  in.fixed_factor = 0.5;

  in.strip_width_y = 0.0;
  in.strip_width_x = 0.0;
  // 0.001 m²/m is 10 cm²/m, well below the 4 % bound, which for the default slab is 0.04 · 0.25 =
  // 0.01 m²/m.
  in.as_strip_x = 0.001;
  in.as_strip_y = 0.001;
  in.as_x = 0.001;
  in.as_y = 0.001;
  in.reserved = 0;
  in.reinforcement_switch = 2;

  in.avoid_punching_reinforcement = 1;
  in.bar_angle = 90.0;
  in.zone_factor = 1.0;
  // The upper end of the 0.5 to 0.75 that the bounds accept.
  in.row_spacing_factor = 0.75;
  in.bar_index = 3;  // 12 mm
  in.bar_diameter_max = 0.012;

  in.avoid_shear_reinforcement = 1;
  in.shear_region_share = 0.0;
  in.strut_angle_auto = 1;
  in.strut_angle = 45.0;

  in.openings.clear();

  in.min_reinforcement = 1;
  in.span_x = 4.0;
  in.span_y = 4.0;
  in.progressive_collapse = 1;
  in.scaled_value = 0.0;
  return 0;
}

int Dst_Copy_Input_Record(Dst_Input_Record* dst, const Dst_Input_Record* src) {
  if (dst && src && dst != src) *dst = *src;
  return 0;
}

// Empties the arrays only: sizes, kinds and the stored column area keep their values, so the
// record then describes a column without points.
int Dst_Free_Input_Arrays(Dst_Input_Record* input) {
  if (!input) return 0;
  input->column.clear();
  input->slab.clear();
  input->openings.clear();
  return 0;
}

// The outline must not be null; both branches write through it unchecked.
void Dst_Build_Column_Outline(int kind, int slab_kind, double x, double y, double b, double h,
                              double depth, Dst_Polygon* outline) {
  if (kind == DST_COLUMN_WALL_CORNER) {
    // The corner's b x h; its loaded square is no outline of the file.
    outline->resize(4);
    // The rectangle is written through raw pointers, so the four points must already exist.
    Geo2d_Build_Rectangle(b, h, x, y, outline->x.data(), outline->y.data());
    return;
  }
  *outline = Dst_Decide_Loaded_Area(kind, slab_kind, x, y, b, h, depth).outline;
}

// Outline and area are a snapshot for the slab kind and depth at the time of the call. Changing
// either later does not rebuild them; call this again.
void Dst_Set_Column_Shape(int kind, double x, double y, double b, double h,
                          Dst_Input_Record* input) {
  if (!input) return;
  Dst_Polygon& p = input->column;
  Dst_Build_Column_Outline(kind, input->slab_kind, x, y, b, h, input->depth, &p);
  input->column_kind = kind;
  input->column_cx = x;
  input->column_cy = y;
  input->column_b = b;
  input->column_h = h;
  // Measured on the outline's points, not computed from the typed b and h.
  input->column_area = Calc_Polygon_Area(p.count(), p.x.data(), p.y.data());
}

bool Dst_Column_In_Slab(const Dst_Input_Record& in) {
  return Dst_Read_Outline(in).holds_column;
}

// With d = 0.2 m and a taken haunch of 0.3 m the reach is 0.6 + 0.3 = 0.9 m; a haunch that is
// given but not taken leaves it at 0.6 m.
double Dst_Edge_Reach(const Dst_Input_Record& in) {
  return Dst_Edge_Reach(in.depth, Dst_Haunch_Taken(in) ? in.haunch_length : 0.0);
}

double Dst_Edge_Reach(double depth, double haunch_taken) {
  return 3.0 * depth + haunch_taken;
}

// Each call reads the outline anew. A caller that also needs Dst_Column_In_Slab can take both
// answers from one reading, as Check_Slab does.
Dst_Edge_Mismatch Dst_Slab_Edges_Mismatch(const Dst_Input_Record& in) {
  if (in.slab_kind == DST_SLAB_FOOTING) return {};
  return Dst_Read_Outline(in).mismatch;
}

int Dst_Init_Opening(Dst_Opening* opening) {
  if (opening) *opening = Dst_Opening{0, 0.0, 0.0, 0.0, 0.0};
  return 0;
}

int Dst_Copy_Opening(Dst_Opening* dst, const Dst_Opening* src) {
  if (dst && src) *dst = *src;
  return 0;
}

void Dst_Init_Load_Case(Dst_Load_Case* load_case) {
  if (!load_case) return;
  *load_case = Dst_Load_Case{};
  load_case->id = -1;
  Dst_Set_Load_Case_Name(load_case, kNewLoadCaseName);
  load_case->situation = 0;
}

// A negative count gives an empty list.
std::vector<Dst_Load_Case> Dst_Alloc_Load_Cases(int n) {
  std::vector<Dst_Load_Case> cases(n > 0 ? n : 0);
  for (Dst_Load_Case& c : cases) Dst_Init_Load_Case(&c);
  return cases;
}

// Copies field by field, so a field added to the load case must be added here too.
void Dst_Copy_Load_Case(Dst_Load_Case* dst, const Dst_Load_Case* src) {
  if (!dst || !src || dst == src) return;
  dst->id = src->id;
  Dst_Set_Load_Case_Name(dst, src->name);
  dst->v_ed = src->v_ed;
  dst->m_ed_x = src->m_ed_x;
  dst->m_ed_y = src->m_ed_y;
  dst->sigma_x = src->sigma_x;
  dst->sigma_y = src->sigma_y;
  dst->soil_pressure = src->soil_pressure;
  dst->situation = src->situation;
}

// A null name becomes empty. A name of 120 characters keeps its first 99, with the terminator at
// index 99. memmove allows the text to overlap the field itself.
void Dst_Set_Load_Case_Name(Dst_Load_Case* load_case, const char* name) {
  if (!load_case) return;
  const char* text = name ? name : "";
  std::size_t n = strnlen(text, DST_NAME_SIZE - 1);
  std::memmove(load_case->name, text, n);
  load_case->name[n] = '\0';
}

// Leaves the name as it is and reads forces up to index 12; the slab weight at 13 belongs to the
// list, not to a case.
Dst_Load_Case* Dst_Load_Case_From_Forces(Dst_Load_Case* load_case, const double* forces,
                                         int situation) {
  if (!load_case || !forces) return load_case;
  load_case->id = 0;
  load_case->v_ed = forces[0];
  load_case->m_ed_x = forces[2];
  load_case->m_ed_y = forces[4];
  load_case->sigma_x = forces[8];
  load_case->sigma_y = forces[10];
  load_case->soil_pressure = forces[12];
  load_case->situation = situation;
  return load_case;
}

void Dst_Init_Load_List(Dst_Load_List* list) {
  if (!list) return;
  list->rows.clear();
  list->second_rows.clear();
  list->slab_weight = 0.0;
  list->own_weight_switch = 1;
  list->show_all_rows = 1;
  list->all_rows_limit = 1000;
}

// The display settings show_all_rows and all_rows_limit stay those of the destination.
void Dst_Copy_Load_List(Dst_Load_List* dst, const Dst_Load_List* src) {
  if (!dst || !src || dst == src) return;
  // The second rows run parallel to the rows: they never outlive a copy.
  dst->rows = src->rows;
  dst->second_rows = src->second_rows;
  dst->slab_weight = src->slab_weight;
  dst->own_weight_switch = src->own_weight_switch;
}

bool Dst_Haunch_Given(int kind, double length, double height) {
  // Above 1 cm as the sheets and the report show a size: in cm to a tenth.
  const auto above_1_cm = [](double x) { return Round_To_Decimals(100.0 * x, 1) > 1.0; };
  // A kind alone is not enough: a haunch 0.30 m long with height 0 counts as none.
  return kind != DST_HAUNCH_NONE && above_1_cm(length) && above_1_cm(height);
}

bool Dst_Haunch_Given(const Dst_Input_Record& input) {
  return Dst_Haunch_Given(input.haunch_kind, input.haunch_length, input.haunch_value);
}

bool Dst_Haunch_Taken(int slab_kind, int column_kind, int kind, double length, double height) {
  return Dst_Takes_Haunch(slab_kind, column_kind) && Dst_Haunch_Given(kind, length, height);
}

bool Dst_Haunch_Taken(const Dst_Input_Record& input) {
  return Dst_Haunch_Taken(input.slab_kind, input.column_kind, input.haunch_kind,
                          input.haunch_length, input.haunch_value);
}

std::string Dst_DIN_Unverified_Cases(int count) {
  if (count < 2) return {};
  if (count == 2) return "LK 2";
  if (count == 3) return "LK 2 und 3";
  return "LK 2 bis " + std::to_string(count);
}

// For l = 0.300, a = 0.299 gives -0.001 and lies within; a = 0.2996 gives -0.0004, which rounds to
// zero and counts as the haunch's end.
bool Dst_Section_Within_Haunch(double a, double l) {
  return Round_To_Decimals(a - l, 3) < 0.0;
}

bool Dst_Takes_Haunch(int slab_kind, int column_kind) {
  return slab_kind == DST_SLAB_FLAT && column_kind != DST_COLUMN_WALL_END &&
         column_kind != DST_COLUMN_WALL_CORNER;
}

// 90.04 rounds to a deviation of 0.0 and means stirrups; 89.9 gives 0.1 and means bent-up bars.
bool Dst_Bent_Up_Bars(double bar_angle) {
  return Round_To_Decimals(std::fabs(bar_angle - 90.0), 1) != 0.0;
}

Dst_Angle_Range Dst_Bent_Up_Angles(int norm) {
  if (norm == DST_NORM_DIN1045) return {45.0, 60.0, "DIN 1045-1 13.3.3"};
  return {45.0, 90.0, "DIN EN 1992-1-1 6.2.3 (1)"};
}

void Dst_Free_Load_List(Dst_Load_List* list) {
  if (!list) return;
  list->rows.clear();
  list->second_rows.clear();
}

// Replaces all rows by one, which keeps the name given to new cases but gets id 0. forces must
// reach index 13. The own-weight switch is left alone.
void Dst_Set_Single_Load_Case(Dst_Load_List* list, const double* forces, int situation) {
  if (!list || !forces) return;
  list->rows = Dst_Alloc_Load_Cases(1);
  list->second_rows.clear();
  Dst_Load_Case_From_Forces(&list->rows[0], forces, situation);
  list->slab_weight = forces[13];
  list->show_all_rows = 1;
  list->all_rows_limit = 1000;
}

double Dst_Edge_Free_Depth(const Dst_Input_Record& in, double distance) {
  // Taking 3 d off the reach leaves just the haunch length, so the decision whether a haunch is
  // taken stays in one place.
  const double haunch = Dst_Edge_Reach(in) - 3.0 * in.depth;
  // Solves distance = 3 d + haunch for d. A side 0.5 m away without a haunch gives a little under
  // 0.167 m; at 0.2 m with a 0.3 m haunch the result is negative. The tolerance is subtracted
  // because a side that close to the reach still counts as within it.
  return (distance - haunch - Geo2d_On_Outline) / 3.0;
}
