// The calculation records and their conversions to and from the input.
#include "frame/calc_records.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "base/polygon_values.h"
#include "frame/input_file.h"
#include "frame/load_lengths.h"
#include "frame/loaded_area.h"
#include "frame/slab_outline.h"
#include "geometry/polygon_ops.h"
#include "platform/cp850.h"

namespace {

Dst_Geometry_Record g_geometry{};
Dst_Param_Record g_params{};
Dst_Design_Forces g_forces{};

// The far corners of a slab without free edges.
constexpr double kSlabFar = 999.0;

void Set_Gammas(Dst_Geometry_Record* g) {
  g->gamma_c = Mat_Get_Gamma_C(g->concrete.fck, g->situation);
  g->gamma_s = Mat_Get_Gamma_S(g->situation);
}

// The centre of the column: its reference point, about which its loaded
// area is built (frame/loaded_area.h), whatever outline the input holds.
void Column_Centre(const Dst_Input_Record& in, double* x, double* y) {
  *x = in.column_cx;
  *y = in.column_cy;
}

// The point the records measure the openings and the slab's outline from
// (Dst_Opening_Origin).
void Column_Reference(const Dst_Input_Record& in, double* x, double* y) {
  Dst_Opening_Origin(in.column_kind, in.slab_kind, in.column_cx, in.column_cy, in.column_b,
                     in.column_h, in.depth, x, y);
}

// The fixed members of the parameter record.
void Set_Fixed_Params(Dst_Param_Record* p) {
  p->reduced_distance = 1;
  p->half_overhang = 1;
  p->first_row_mode = 1;
  p->first_row_factor = 0.5;
  p->fixed_4 = 0;
  p->fixed_5 = 0.0;
  p->bar_multiple = 1;
  p->second_bar_strength = 0.0;
}

void Input_To_Params(Dst_Param_Record* p, const Dst_Input_Record& in) {
  Set_Fixed_Params(p);
  p->zone_factor = in.zone_factor;
  p->row_spacing_factor = in.row_spacing_factor;
  p->beta_value = in.beta_value;
  p->min_reinforcement = in.min_reinforcement;
  p->avoid_punching_reinforcement = in.avoid_punching_reinforcement;
  p->bar_index = in.bar_index;
  p->bar_diameter_max = in.bar_diameter_max;
  p->bar_angle = in.bar_angle;
  p->avoid_shear_reinforcement = in.avoid_shear_reinforcement;
  p->shear_region_share = in.shear_region_share;
  p->strut_angle_auto = in.strut_angle_auto;
  p->strut_angle = in.strut_angle;
  p->as_x = in.as_x;
  p->as_y = in.as_y;
  p->beta_mode = Dst_Param_Beta_Of_Input(in.beta_mode);
  p->bent_up_bars = Dst_Bent_Up_Bars(in.bar_angle) ? 1 : 0;
  p->scaled_value = 100.0 * in.scaled_value;
}

// The parameters that differ from those the input gives (was) into the input.
void Params_To_Input(Dst_Input_Record* in, const Dst_Param_Record& p, const Dst_Param_Record& was) {
  if (p.beta_mode != was.beta_mode) in->beta_mode = Dst_Input_Beta_Of_Param(p.beta_mode);
  if (p.beta_value != was.beta_value) in->beta_value = p.beta_value;
  // The sheet's a_s,zug stands for the whole slab: no strips of their own.
  if (p.as_x != was.as_x || p.as_y != was.as_y) {
    in->strip_width_y = 0.0;
    in->strip_width_x = 0.0;
    in->as_strip_x = p.as_x;
    in->as_strip_y = p.as_y;
    in->as_x = p.as_x;
    in->as_y = p.as_y;
  }
  if (p.bent_up_bars != was.bent_up_bars || p.bar_angle != was.bar_angle)
    in->bar_angle = p.bent_up_bars ? p.bar_angle : 90.0;
  const auto take = [&](auto Dst_Param_Record::*from, auto Dst_Input_Record::*to) {
    if (p.*from != was.*from) in->*to = p.*from;
  };
  take(&Dst_Param_Record::avoid_punching_reinforcement,
       &Dst_Input_Record::avoid_punching_reinforcement);
  take(&Dst_Param_Record::zone_factor, &Dst_Input_Record::zone_factor);
  take(&Dst_Param_Record::row_spacing_factor, &Dst_Input_Record::row_spacing_factor);
  take(&Dst_Param_Record::bar_index, &Dst_Input_Record::bar_index);
  take(&Dst_Param_Record::bar_diameter_max, &Dst_Input_Record::bar_diameter_max);
  take(&Dst_Param_Record::avoid_shear_reinforcement, &Dst_Input_Record::avoid_shear_reinforcement);
  take(&Dst_Param_Record::shear_region_share, &Dst_Input_Record::shear_region_share);
  take(&Dst_Param_Record::strut_angle_auto, &Dst_Input_Record::strut_angle_auto);
  take(&Dst_Param_Record::strut_angle, &Dst_Input_Record::strut_angle);
  take(&Dst_Param_Record::min_reinforcement, &Dst_Input_Record::min_reinforcement);
  if (p.scaled_value != was.scaled_value) in->scaled_value = 0.01 * p.scaled_value;
}

bool Same_Concrete(const Mat_Concrete_Grade& a, const Mat_Concrete_Grade& b) {
  return std::strncmp(a.name, b.name, sizeof a.name) == 0 && a.fck == b.fck && a.alpha == b.alpha &&
         a.eps_c1 == b.eps_c1 && a.eps_c1u == b.eps_c1u && a.eps_c2 == b.eps_c2 &&
         a.eps_c2u == b.eps_c2u && a.n == b.n && a.lightweight == b.lightweight &&
         a.density == b.density && a.ecm_auto == b.ecm_auto && a.ecm == b.ecm;
}

bool Same_Steel(const Mat_Steel_Grade& a, const Mat_Steel_Grade& b) {
  return std::strncmp(a.name, b.name, sizeof a.name) == 0 && a.fyk == b.fyk && a.ftk == b.ftk &&
         a.eps_uk == b.eps_uk && a.es == b.es;
}

bool Same_Polygon(const Dst_Polygon& a, const Dst_Polygon& b) {
  return a.x == b.x && a.y == b.y;
}

bool Same_Opening(const Dst_Geometry_Record& a, const Dst_Geometry_Record& b, int i) {
  return a.opening_form[i] == b.opening_form[i] && a.opening_x[i] == b.opening_x[i] &&
         a.opening_y[i] == b.opening_y[i] && a.opening_dim_1[i] == b.opening_dim_1[i] &&
         a.opening_dim_2[i] == b.opening_dim_2[i];
}

// The slab of a column in a large slab: a far square whose sides move to the
// free edges that the column position names.
void Build_Slab_Polygon(Dst_Input_Record* in) {
  Dst_Polygon& s = in->slab;
  s.x = {-kSlabFar, kSlabFar, kSlabFar, -kSlabFar};
  s.y = {-kSlabFar, -kSlabFar, kSlabFar, kSlabFar};
  const Dst_Polygon& c = Dst_Decide_Loaded_Area(*in).outline;
  double xmin, ymin, xmax, ymax;
  Geo2d_Calc_Bounding_Box(c.count(), c.x.data(), c.y.data(), &xmin, &ymin, &xmax, &ymax);
  const int kind = in->column_kind;
  const int pos = in->column_position;
  if (kind == DST_COLUMN_RECT || kind == DST_COLUMN_CIRCLE) {
    if (Dst_Has_Free_Edge(pos, Dst_Axis::X))
      s.x[0] = s.x[3] = xmin - in->edge_distance_x;
    if (Dst_Has_Free_Edge(pos, Dst_Axis::Y))
      s.y[0] = s.y[1] = ymin - in->edge_distance_y;
  } else if (kind == DST_COLUMN_WALL_END) {
    s.x[0] = s.x[3] = xmin;
  }
  Geo2d_Make_Counterclockwise(s.count(), s.x.data(), s.y.data());
}

// A column (rectangle or circle) with no free edge: its kind and sizes move
// no slab edge.
bool Interior_Column(const Dst_Geometry_Record& g) {
  return g.position == DST_POSITION_INTERIOR &&
         (g.column_kind == DST_COLUMN_RECT || g.column_kind == DST_COLUMN_CIRCLE);
}

}  // namespace

void Dst_Opening_Origin(int kind, int slab_kind, double x, double y, double b, double h,
                        double depth, double* origin_x, double* origin_y) {
  *origin_x = x;
  *origin_y = y;
  if (kind != DST_COLUMN_WALL_END) return;
  // The piece by DIN 1045-1's loaded length, whatever norm is in force.
  const Dst_Norm_Scope din(DST_NORM_DIN1045);
  *origin_x = Dst_Decide_Loaded_Area(kind, slab_kind, x, y, b, h, depth).piece_middle;
}

Dst_Geometry_Record& Dst_Get_Geometry() {
  return g_geometry;
}

Dst_Param_Record& Dst_Get_Params() {
  return g_params;
}

Dst_Design_Forces& Dst_Get_Forces() {
  return g_forces;
}

int Dst_Init_Geometry_Record(Dst_Geometry_Record* geometry) {
  if (!geometry) return 0;
  Dst_Geometry_Record& g = *geometry;
  g = Dst_Geometry_Record{};
  g.slab_kind = DST_SLAB_FLAT;
  g.thickness = 0.26;
  g.case_count = 1;
  g.column_kind = DST_COLUMN_RECT;
  g.outline_taken = 1;
  g.b = g.b_2 = g.h = g.h_2 = 0.45;
  g.position = g.position_2 = DST_POSITION_INTERIOR;
  g.span_x = g.span_x_2 = g.span_y = g.span_y_2 = 5.0;
  g.haunch_shape = DST_HAUNCH_STEPPED;
  g.opening_count = 0;
  std::fill(std::begin(g.opening_form), std::end(g.opening_form), 1);
  g.depth = 0.22;
  g.concrete_choice = 1;
  g.steel_choice = 2;
  Mat_Init_Concrete_DIN1045_88(&g.old_concrete, 1);
  Mat_Init_Steel_DIN1045_88(&g.old_steel, g.steel_choice);
  Mat_Init_Concrete_Grade(&g.concrete, 3, 0, MAT_NORMAL_DENSITY);  // C25/30
  Mat_Init_Steel_Grade(&g.steel, 0);                                // BSt 500 (A)
  g.situation = 0;
  Set_Gammas(&g);
  return 0;
}

void Dst_Init_Param_Record(Dst_Param_Record* params) {
  if (!params) return;
  Dst_Param_Record& p = *params;
  p = Dst_Param_Record{};
  Set_Fixed_Params(&p);
  p.zone_factor = 1.5;
  p.row_spacing_factor = 0.75;
  p.beta_mode = DST_PARAM_BETA_CONSTANT;
  p.beta_value = 2.0;
  p.min_reinforcement = 0;
  p.as_x = 0.22;
  p.as_y = 0.22;
  p.avoid_punching_reinforcement = 1;
  p.bent_up_bars = 0;
  p.bar_index = 3;
  p.bar_diameter_max = 0.012;
  p.bar_angle = 90.0;
  p.avoid_shear_reinforcement = 1;
  p.shear_region_share = 0.0;
  p.strut_angle_auto = 1;
  p.strut_angle = 45.0;
  p.scaled_value = 0.5;
}

void Dst_Convert_Input_To_Calc(Dst_Geometry_Record* geometry, Dst_Param_Record* params,
                               const Dst_Input_Record* input, const Dst_Load_List* loads) {
  if (!geometry || !input) return;
  Dst_Geometry_Record& g = *geometry;
  const Dst_Input_Record& in = *input;

  g.case_count = 1;
  g.thickness = in.slab_thickness;
  g.slab_kind = in.slab_kind;
  g.column_kind = in.column_kind == DST_COLUMN_RECT_OLD ? DST_COLUMN_RECT : in.column_kind;
  g.b = in.column_b;
  g.h = in.column_h;
  g.position = in.column_position;
  g.edge_x = in.edge_distance_x;
  g.edge_y = in.edge_distance_y;
  g.span_x = in.span_x;
  g.span_y = in.span_y;
  // The file's haunch as it stands, a ground slab's too (the sheets show it
  // and keep it): the calculation takes it only where Dst_Haunch_Taken says.
  g.haunch_kind = in.haunch_kind;
  g.haunch_value = in.haunch_value;
  g.haunch_length_x = in.haunch_length;
  g.haunch_length_y = in.haunch_length;
  g.haunch_shape = in.haunch_shape == DST_HAUNCH_SLOPED ? DST_HAUNCH_SLOPED : DST_HAUNCH_STEPPED;
  g.footing.clear();
  g.column.clear();
  g.outline_taken = Dst_Column_Outline_Taken(in) ? 1 : 0;
  g.footing_small = g.footing_large = g.footing_third = -1.0;

  double xs, ys;
  Column_Reference(in, &xs, &ys);
  g.opening_count = std::min(static_cast<int>(in.openings.size()), DST_CALC_OPENINGS);
  for (int i = 0; i < g.opening_count; ++i) {
    const Dst_Opening& o = in.openings[i];
    g.opening_form[i] = o.form;
    g.opening_x[i] = o.x - xs;
    g.opening_y[i] = o.y - ys;
    g.opening_third[i] = 0.0;
    g.opening_dim_1[i] = o.dim_1;
    g.opening_dim_2[i] = o.dim_2;
  }
  g.slab = in.slab;
  for (double& x : g.slab.x) x -= xs;
  for (double& y : g.slab.y) y -= ys;

  g.depth = in.depth;
  g.concrete_choice = in.concrete_choice;
  g.steel_choice = in.punching_steel_choice;
  g.concrete = in.concrete;
  g.steel = in.punching_steel;

  g.situation = loads && loads->count() > 0 ? loads->rows[0].situation : 0;
  Set_Gammas(&g);

  if (g.slab_kind == DST_SLAB_FOOTING) {
    Dst_Build_Footing_Polygons(&g);
    // A footing's own outline in the input is the footing, for both norms,
    // the sketch and the soil: the overhangs are shown from it.
    if (g.slab.count() >= 3) Dst_Take_Footing_Outline(&g, g.slab);
  }
  if (params) Input_To_Params(params, in);
}

namespace {

// The footing's overhangs beyond the support's piece b x h' (h' = b for a
// circle) about (0, 0): the smaller on the two sides in x and in y of the
// outline's box.
void Footing_Overhangs(const Dst_Geometry_Record& g, const Dst_Polygon& footing, double* e_x,
                       double* e_y) {
  double x0, y0, x1, y1;
  Geo2d_Calc_Bounding_Box(footing.count(), footing.x.data(), footing.y.data(), &x0, &y0, &x1, &y1);
  const double h = g.column_kind == DST_COLUMN_CIRCLE ? g.b : g.h;
  *e_x = std::min(x1, -x0) - g.b / 2.0;
  *e_y = std::min(y1, -y0) - h / 2.0;
}

void Set_Footing_Distances(Dst_Geometry_Record* g) {
  g->footing_small = std::min(g->edge_x, g->edge_y);
  g->footing_large = std::max(g->edge_x, g->edge_y);
}

}  // namespace

void Dst_Build_Footing_Polygons(Dst_Geometry_Record* geometry) {
  if (!geometry) return;
  Dst_Geometry_Record& g = *geometry;
  // The footing as typed: no overhang raised (the norms' rules on an
  // overhang below d are their own, applied to this one footing).
  Set_Footing_Distances(&g);
  const double h = g.column_kind == DST_COLUMN_CIRCLE ? g.b : g.h;
  // A negative overhang is the placeholder of no edge (-1): no footing is
  // built from it, and the bounds name the overhang.
  if (g.edge_x < 0.0 || g.edge_y < 0.0) {
    g.footing.clear();
  } else {
    g.footing.resize(4);
    Geo2d_Build_Rectangle(2.0 * g.edge_x + g.b, 2.0 * g.edge_y + h, 0.0, 0.0, g.footing.x.data(),
                          g.footing.y.data());
  }
  Dst_Build_Footing_Column(&g);

  g.haunch_kind = DST_HAUNCH_NONE;
  g.haunch_shape = DST_HAUNCH_SLOPED;
  g.footing_third = 0.0;
  g.span_x = g.span_y = 0.0;
  g.haunch_length_x = g.haunch_length_y = 0.0;
  g.haunch_value = 0.0;
}

void Dst_Build_Footing_Column(Dst_Geometry_Record* geometry) {
  if (!geometry) return;
  Dst_Geometry_Record& g = *geometry;
  Dst_Build_Column_Outline(g.column_kind, DST_SLAB_FOOTING, 0.0, 0.0, g.b, g.h, g.depth, &g.column);
}

void Dst_Take_Footing_Outline(Dst_Geometry_Record* geometry, const Dst_Polygon& outline) {
  if (!geometry || outline.count() < 3) return;
  Dst_Geometry_Record& g = *geometry;
  g.footing = outline;
  Footing_Overhangs(g, outline, &g.edge_x, &g.edge_y);
  Set_Footing_Distances(&g);
}

void Dst_Hold_Kind_Rules(Dst_Geometry_Record* geometry) {
  if (!geometry) return;
  Dst_Geometry_Record& g = *geometry;
  if (!Dst_Takes_Haunch(g.slab_kind, g.column_kind)) g.haunch_kind = DST_HAUNCH_NONE;
  if (g.column_kind == DST_COLUMN_WALL_END)
    g.position = DST_POSITION_EDGE_X;
  else if (g.column_kind == DST_COLUMN_WALL_CORNER)
    g.position = DST_POSITION_CORNER;
}

namespace {

// The haunch length that counts: the smaller of a rectangular haunch's two,
// a circular one's in x.
double Haunch_Length(const Dst_Geometry_Record& g) {
  const double l_y = g.haunch_kind == DST_HAUNCH_RECT ? g.haunch_length_y : g.haunch_length_x;
  return std::min(g.haunch_length_x, l_y);
}

}  // namespace

bool Dst_Haunch_Taken(const Dst_Geometry_Record& g) {
  return Dst_Haunch_Taken(g.slab_kind, g.column_kind, g.haunch_kind, Haunch_Length(g),
                          g.haunch_value);
}

double Dst_Haunch_Length_Taken(const Dst_Geometry_Record& g) {
  return Dst_Haunch_Taken(g) ? Haunch_Length(g) : 0.0;
}

std::vector<std::string> Dst_Dropped_By_Kind(const Dst_Geometry_Record& geometry,
                                             const Dst_Input_Record& stored, bool sizes,
                                             const Dst_Input_Record* before) {
  const Dst_Geometry_Record& g = geometry;
  std::vector<std::string> names;
  const bool named = g.haunch_kind != DST_HAUNCH_NONE;
  if ((named || (before && before->haunch_kind != DST_HAUNCH_NONE)) &&
      stored.haunch_kind == DST_HAUNCH_NONE) {
    char text[96];
    if (sizes)
      std::snprintf(
          text, sizeof text, "Verstärkung (Länge %.1f cm, Höhe %.1f cm)"_cp,
          100.0 * (named ? std::min(g.haunch_length_x, g.haunch_length_y) : before->haunch_length),
          100.0 * (named ? g.haunch_value : before->haunch_value));
    else
      std::snprintf(text, sizeof text, "%s", "Verstärkung"_cp);
    names.push_back(text);
  }
  if (stored.column_position != g.position) names.push_back("Stellung");
  return names;
}

void Dst_Build_Slab_Outline(Dst_Input_Record* input) {
  if (!input) return;
  Dst_Input_Record& in = *input;
  if (in.slab_kind == DST_SLAB_FOOTING) {
    // Built anew from the overhangs as the input holds them, about the
    // column's reference point, whatever outline the input held.
    Dst_Geometry_Record g;
    Dst_Init_Geometry_Record(&g);
    Dst_Input_Record bare = in;
    bare.slab.clear();
    Dst_Convert_Input_To_Calc(&g, nullptr, &bare, nullptr);
    double xs, ys;
    Column_Reference(in, &xs, &ys);
    in.slab = g.footing;
    for (double& x : in.slab.x) x += xs;
    for (double& y : in.slab.y) y += ys;
  } else {
    Build_Slab_Polygon(&in);
  }
  const Dst_Polygon& s = in.slab;
  double xmin = 0.0, ymin = 0.0, xmax = 0.0, ymax = 0.0;
  if (s.count() > 0)
    Geo2d_Calc_Bounding_Box(s.count(), s.x.data(), s.y.data(), &xmin, &ymin, &xmax, &ymax);
  in.slab_extent_x = xmax - xmin;
  in.slab_extent_y = ymax - ymin;
}

bool Dst_Sheets_Slab_Outline(const Dst_Input_Record& input) {
  if (input.slab.count() < 3) return false;
  // Seven significant digits move no point by more than 5e-7 of it: an
  // outline further off is another without writing it.
  const auto near = [](const Dst_Polygon& a, const Dst_Polygon& b) {
    if (a.count() != b.count()) return false;
    const auto close = [](double u, double v) {
      return std::fabs(u - v) <= 1e-6 * std::max({1.0, std::fabs(u), std::fabs(v)});
    };
    for (int i = 0; i < a.count(); ++i)
      if (!close(a.x[i], b.x[i]) || !close(a.y[i], b.y[i])) return false;
    return true;
  };
  const int norm = Dst_Get_Norm_Choice();
  bool same = false;
  for (const int rule : {norm, norm == DST_NORM_EC2 ? DST_NORM_DIN1045 : DST_NORM_EC2}) {
    const Dst_Norm_Scope scope(rule);
    Dst_Input_Record built = input;
    Dst_Build_Slab_Outline(&built);
    same = Same_Polygon(built.slab, input.slab);
    if (!same && near(built.slab, input.slab)) {
      // As the file holds it: seven digits, read back.
      Dst_Load_List none;
      Dst_Init_Load_List(&none);
      Dst_Hold_As_Filed(&built, &none);
      same = Same_Polygon(built.slab, input.slab);
    }
    if (same || input.column_kind != DST_COLUMN_WALL_END) break;
  }
  return same;
}

void Dst_Outlines_For_Norm(Dst_Input_Record* input) {
  if (!input || input->column_kind != DST_COLUMN_WALL_END) return;
  Dst_Input_Record& in = *input;
  const bool slab = Dst_Sheets_Slab_Outline(in);
  if (Dst_Column_Outline_Taken(in))
    Dst_Set_Column_Shape(in.column_kind, in.column_cx, in.column_cy, in.column_b, in.column_h,
                         &in);
  if (slab) Dst_Build_Slab_Outline(&in);
}

std::string Dst_Join_Names(const std::vector<std::string>& names) {
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) text += i + 1 == names.size() ? " und " : ", ";
    text += names[i];
  }
  return text;
}

void Dst_Convert_Geometry_To_Input(Dst_Input_Record* input, const Dst_Geometry_Record* geometry,
                                   const Dst_Param_Record* params) {
  if (!input || !geometry) return;
  Dst_Input_Record& in = *input;
  // What the input gives the records (was), and the records: both held to
  // their kinds, so that a kind changed by a sheet takes out what the new
  // kind cannot have, and a value of the file that no sheet changed stays
  // (a file may hold what the records cannot: depths in x and y of their
  // own, strips of tension reinforcement, a column off the origin, a
  // footing's own outline, an old column kind).
  Dst_Geometry_Record was;
  Dst_Param_Record was_params;
  Dst_Init_Geometry_Record(&was);
  Dst_Convert_Input_To_Calc(&was, &was_params, &in, nullptr);
  Dst_Hold_Kind_Rules(&was);
  Dst_Geometry_Record g = *geometry;
  Dst_Hold_Kind_Rules(&g);

  if (g.concrete_choice != was.concrete_choice || !Same_Concrete(g.concrete, was.concrete)) {
    in.concrete_choice = g.concrete_choice;
    in.concrete = g.concrete;
  }
  // One steel for bending and punching.
  if (g.steel_choice != was.steel_choice || !Same_Steel(g.steel, was.steel)) {
    in.bending_steel_choice = in.punching_steel_choice = g.steel_choice;
    in.bending_steel = in.punching_steel = g.steel;
  }

  // The depth first: the loaded length of a wall end depends on it.
  const bool depth = g.depth != was.depth;
  if (depth) in.depth_1 = in.depth_2 = in.depth = g.depth;
  if (g.thickness != was.thickness) in.slab_thickness = g.thickness;

  // A support changed is built anew at the origin; the slab's outline and
  // the openings round it follow it there.
  const bool footing = g.slab_kind == DST_SLAB_FOOTING;
  const bool support = g.column_kind != was.column_kind || g.b != was.b || g.h != was.h ||
                       (g.column_kind == DST_COLUMN_WALL_END &&
                        (depth || footing != (was.slab_kind == DST_SLAB_FOOTING))) ||
                       (footing && !Same_Polygon(g.column, was.column));
  double cx_was, cy_was, xs_was, ys_was;
  Column_Centre(in, &cx_was, &cy_was);
  Column_Reference(in, &xs_was, &ys_was);
  if (support) {
    // The outline of a wall end depends on the slab kind (on a footing it
    // lies at the end of the wall piece).
    const int slab_kind = in.slab_kind;
    in.slab_kind = g.slab_kind;
    Dst_Set_Column_Shape(g.column_kind, 0.0, 0.0, g.b, g.h, &in);
    in.slab_kind = slab_kind;
  }
  const bool edges = g.position != was.position || g.edge_x != was.edge_x || g.edge_y != was.edge_y;
  if (g.position != was.position) in.column_position = g.position;
  if (g.edge_x != was.edge_x) in.edge_distance_x = g.edge_x;
  if (g.edge_y != was.edge_y) in.edge_distance_y = g.edge_y;
  // A footing's overhangs are shown from its outline: one changed builds
  // the outline anew from both as shown.
  if (footing && edges) {
    in.edge_distance_x = g.edge_x;
    in.edge_distance_y = g.edge_y;
  }
  // A wall end or wall corner has no haunch: choosing one drops the input's
  // haunch kind on every slab kind, a ground slab's or footing's included.
  const bool wall = g.column_kind == DST_COLUMN_WALL_END || g.column_kind == DST_COLUMN_WALL_CORNER;
  if (g.haunch_kind != was.haunch_kind || wall) in.haunch_kind = g.haunch_kind;
  if (g.haunch_shape != was.haunch_shape)
    in.haunch_shape = g.haunch_shape != DST_HAUNCH_STEPPED ? DST_HAUNCH_SLOPED : DST_HAUNCH_STEPPED;
  if (g.haunch_value != was.haunch_value) in.haunch_value = g.haunch_value;
  const double length = std::min(g.haunch_length_x, g.haunch_length_y);
  if (length != std::min(was.haunch_length_x, was.haunch_length_y)) in.haunch_length = length;
  if (g.slab_kind != was.slab_kind) in.slab_kind = g.slab_kind;

  double cx, cy, xs, ys;
  Column_Centre(in, &cx, &cy);
  Column_Reference(in, &xs, &ys);
  const bool moved = cx != cx_was || cy != cy_was;

  // A footing is its own outline; a flat slab and a ground slab share theirs.
  // The kind, sizes and edge distances of an interior column move no slab
  // edge: the input's outline stays as it is, moved with the column's centre
  // (as the openings are). Any other change of the support, its position,
  // its edges or the slab kind builds the outline anew, as does a change
  // where the input has none.
  const bool outline = footing != (was.slab_kind == DST_SLAB_FOOTING) ||
                       (footing && !Same_Polygon(g.footing, was.footing));
  const bool kept =
      !footing && !outline && in.slab.count() >= 3 && Interior_Column(was) && Interior_Column(g);
  if (support && kept && moved) {
    for (double& x : in.slab.x) x += cx - cx_was;
    for (double& y : in.slab.y) y += cy - cy_was;
  } else if (!kept && (support || edges || outline)) {
    Dst_Build_Slab_Outline(&in);
  }
  // A column typed wider than the input's outline holds (it would reach
  // past an edge or into a notch, or a side of a notch would run past it
  // as a free edge its position does not name) takes the outline the sheets
  // build: the geometry sheet names the outline that goes before the
  // confirmation.
  if (support && kept) {
    const Dst_Outline_Reading reading = Dst_Read_Outline(in);
    if (!reading.holds_column ||
        (in.slab_kind != DST_SLAB_FOOTING && reading.mismatch.kind != Dst_Edge_Mismatch::None))
      Dst_Build_Slab_Outline(&in);
  }

  if (params) Params_To_Input(&in, *params, was_params);

  // The openings stand about the column: a support built anew at the
  // origin takes them along, by as much as its centre moves (on a footing,
  // which is built about the column's reference, a wall piece's middle, by
  // as much as that moves); one whose centre stays leaves the openings the
  // person did not change as they were read. An opening changed is placed
  // from the records' reference. The records hold nine: openings of the
  // input beyond them (which the bounds refuse) are not stored again.
  const double shift_x = footing ? xs - xs_was : cx - cx_was;
  const double shift_y = footing ? ys - ys_was : cy - cy_was;
  const bool follow = shift_x != 0.0 || shift_y != 0.0;
  const int n = std::clamp(g.opening_count, 0, DST_CALC_OPENINGS);
  bool openings = follow || n != was.opening_count ||
                  in.openings.size() > static_cast<std::size_t>(DST_CALC_OPENINGS);
  for (int i = 0; i < n && !openings; ++i) openings = !Same_Opening(g, was, i);
  if (openings) {
    std::vector<Dst_Opening> placed(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
      if (i < was.opening_count && Same_Opening(g, was, i)) {
        placed[i] = in.openings[i];
        if (follow) {
          placed[i].x += shift_x;
          placed[i].y += shift_y;
        }
      } else {
        placed[i] = Dst_Opening{g.opening_form[i], xs + g.opening_x[i], ys + g.opening_y[i],
                                g.opening_dim_1[i], g.opening_dim_2[i]};
      }
    }
    in.openings = std::move(placed);
  }

  if (g.span_x != was.span_x) in.span_x = g.span_x;
  if (g.span_y != was.span_y) in.span_y = g.span_y;
}

void Dst_Set_Design_Forces(Dst_Design_Forces* forces, const Dst_Geometry_Record*,
                           const Dst_Load_List* loads) {
  if (!forces || !loads || loads->count() < 1) return;
  const Dst_Load_Case& c = loads->rows[0];
  forces->v_ed = c.v_ed;
  forces->m_ed_x = c.m_ed_x;
  forces->m_ed_y = c.m_ed_y;
  forces->force_4 = 0.0;
  forces->sigma_x = c.sigma_x;
  forces->sigma_y = c.sigma_y;
  forces->soil_pressure = c.soil_pressure;
  forces->slab_weight = loads->slab_weight;
}

Dst_Outline_Reading Dst_Read_Outline(const Dst_Geometry_Record& g) {
  const bool footing = g.slab_kind == DST_SLAB_FOOTING;
  // About the support's reference point: a wall end's on another slab than
  // a footing is its piece middle, b/2 before the wall's end (a footing's
  // loaded area is placed so by its kind).
  const double x = g.column_kind == DST_COLUMN_WALL_END && !footing
                       ? Dst_Wall_End_Shift(g.b, Dst_Calc_Wall_End_Length(g.h, g.depth))
                       : 0.0;
  const Dst_Outline_Terms t = Dst_Outline_Terms_For(
      {g.column_kind, g.slab_kind, x, 0.0, g.b, g.h, g.depth, Dst_Haunch_Length_Taken(g),
       g.position, g.edge_x, g.edge_y});
  return Dst_Read_Outline(t, footing ? g.footing : g.slab);
}
