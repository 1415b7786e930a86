// Loaded area, free edges, openings and depth of a pass, and the footing
// checks of a perimeter.
#include "punching/perimeter_placement.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

#include "base/polygon_values.h"
#include "base/rounding.h"
#include "frame/loaded_area.h"
#include "frame/na_params.h"
#include "frame/slab_outline.h"
#include "geometry/points.h"
#include "geometry/polygon_ops.h"
#include "oli/text_writer.h"
#include "platform/cp850.h"
#include "platform/oli_words.h"
#include "punching/pass_state.h"
#include "punching/report_lines.h"
#include "punching/workspace.h"

namespace {

// Coordinate beyond any slab: a side moved there is no free edge.
constexpr double kFar = 999.0;

bool Outer_Haunch_Pass() {
  const Dst_EC_Pass_State& ps = Dst_Get_EC_Pass_State();
  return ps.haunch_mode && ps.outer_pass;
}

// Depth that decides which openings count.
double Opening_Depth(const Dst_Input_Record* in) {
  return Dst_Distance_Depth(in, in->depth);
}

// Distance of a point from the segment p1-p2.
double Point_Segment_Distance(double px, double py, double x1, double y1, double x2, double y2) {
  const double dx = x2 - x1, dy = y2 - y1;
  const double ll = dx * dx + dy * dy;
  double t = ll > 0.0 ? ((px - x1) * dx + (py - y1) * dy) / ll : 0.0;
  t = std::clamp(t, 0.0, 1.0);
  const double qx = x1 + t * dx - px, qy = y1 + t * dy - py;
  return std::sqrt(qx * qx + qy * qy);
}

// Smallest distance from the vertices of polygon a to the sides of polygon b.
double Vertices_To_Sides(int na, const double* xa, const double* ya, int nb, const double* xb,
                         const double* yb) {
  double best = 1e100;
  for (int i = 0; i < na; ++i)
    for (int k = 0; k < nb; ++k) {
      const int l = (k + 1) % nb;
      best = std::min(best, Point_Segment_Distance(xa[i], ya[i], xb[k], yb[k], xb[l], yb[l]));
    }
  return best;
}

// The polygon of an opening of the input about its reference point.
Rs_Polygon Opening_Polygon(const Dst_Opening& o) {
  Rs_Polygon p;
  if (o.form == 2) {
    p.x.assign(DST_CIRCLE_POINTS, 0.0);
    p.y.assign(DST_CIRCLE_POINTS, 0.0);
    Geo2d_Build_Area_Equal_Polygon(o.dim_1 / 2.0, o.x, o.y, DST_CIRCLE_POINTS, p.x.data(),
                                   p.y.data());
  } else {
    p.x.assign(4, 0.0);
    p.y.assign(4, 0.0);
    Geo2d_Build_Rectangle(o.dim_1, o.dim_2, o.x, o.y, p.x.data(), p.y.data());
  }
  return p;
}

// The sides a footing's perimeters are cut at and their roles: the
// reading's slab with its sides nearer the support kept, else its slab (the
// footing's own sides moved far out, its notch's sides kept), or where it
// has neither far sides alone.
void Footing_Edges(const Dst_Outline_Reading& reading, std::vector<double>* x,
                   std::vector<double>* y, std::vector<Dst_Side_Role>* roles) {
  for (const auto& [slab, slab_roles] :
       {std::tie(reading.near_slab, reading.near_slab_roles),
        std::tie(reading.slab, reading.slab_roles)}) {
    if (slab.count() < 3) continue;
    *x = slab.x;
    *y = slab.y;
    *roles = slab_roles;
    return;
  }
  *x = {-kFar, kFar, kFar, -kFar};
  *y = {-kFar, -kFar, kFar, kFar};
  roles->assign(4, Dst_Side_Role::Footing);
}

// The edge polygon a perimeter of the variant is built with (Dst_Slab_Edges;
// a wall corner's square, in the quadrant that the walls leave free, but in
// the outer pass of a haunch) and the reading's role of each side.
void Build_Edges(const Dst_Input_Record* in, const Dst_Loaded_Area& area, int variant,
                 Dst_Workspace* ws, std::vector<double>* x, std::vector<double>* y,
                 std::vector<Dst_Side_Role>* roles) {
  if (area.kind == DST_COLUMN_WALL_CORNER && !Outer_Haunch_Pass()) {
    *x = {area.free_x, kFar, kFar, area.free_x};
    *y = {area.free_y, area.free_y, kFar, kFar};
    *roles = {Dst_Side_Role::Wall_Face, Dst_Side_Role::Free, Dst_Side_Role::Free,
              Dst_Side_Role::Wall_Face};
    return;
  }
  Dst_Slab_Edges(in, variant == DST_WITH_EDGES, x, y, ws, roles);
}

// The key of the reading of an input's outline: every value it is read
// from (the loaded area decided for the norm in force among them).
void Outline_Key(const Dst_Outline_Terms& t, const Dst_Polygon& outline, std::vector<double>* key) {
  const Dst_Loaded_Area& a = t.area;
  key->assign({static_cast<double>(a.kind), a.c_x, a.c_y, a.x, a.y, a.back_face, a.end_face,
               a.piece_middle, a.free_x, a.free_y, static_cast<double>(t.slab_kind),
               static_cast<double>(t.position), t.edge_distance_x, t.edge_distance_y, t.reach,
               t.piece_x, t.piece_y, t.piece_b, t.piece_h,
               static_cast<double>(a.outline.count()), static_cast<double>(outline.count())});
  key->insert(key->end(), a.outline.x.begin(), a.outline.x.end());
  key->insert(key->end(), a.outline.y.begin(), a.outline.y.end());
  key->insert(key->end(), outline.x.begin(), outline.x.end());
  key->insert(key->end(), outline.y.begin(), outline.y.end());
}

}  // namespace

const Dst_Outline_Reading& Dst_Outline_Of(const Dst_Input_Record* in, Dst_Workspace* ws,
                                          Dst_Outline_Reading* own) {
  const Dst_Outline_Terms terms = Dst_Outline_Terms_Of(*in);
  if (!ws) return *own = Dst_Read_Outline(terms, in->slab);
  std::vector<double>& key = ws->outline_key;
  Outline_Key(terms, in->slab, &key);
  if (const Dst_Outline_Reading* kept = ws->outline.Find(key)) return *kept;
  return ws->outline.Keep(key, Dst_Read_Outline(terms, in->slab));
}

void Dst_Slab_Edges(const Dst_Input_Record* in, bool with_edges, std::vector<double>* x,
                    std::vector<double>* y, Dst_Workspace* ws,
                    std::vector<Dst_Side_Role>* roles) {
  std::vector<Dst_Side_Role> own_roles;
  std::vector<Dst_Side_Role>& r = roles ? *roles : own_roles;
  x->clear();
  y->clear();
  r.clear();
  Dst_Outline_Reading own;
  const Dst_Outline_Reading& reading = Dst_Outline_Of(in, ws, &own);
  const double x0 = reading.named.area.back_face;
  if (with_edges && in->slab_kind == DST_SLAB_FOOTING) {
    Footing_Edges(reading, x, y, &r);
    // The wall is never slab: the footing's edges cut at its back face.
    if (in->column_kind == DST_COLUMN_WALL_END) Dst_Cut_Behind(x0, x, y, &r);
  } else if (with_edges) {
    *x = reading.slab.x;
    *y = reading.slab.y;
    r = reading.slab_roles;
  }
  if (in->column_kind != DST_COLUMN_WALL_END || x->size() >= 3) return;
  // Its back face alone where no outline stands in front of it.
  *x = {x0, kFar, kFar, x0};
  *y = {-kFar, -kFar, kFar, kFar};
  r = {Dst_Side_Role::Free, Dst_Side_Role::Free, Dst_Side_Role::Free, Dst_Side_Role::Wall_Face};
}

double Dst_Depth_At_Distance(const Dst_Input_Record* in, double x) {
  const double d = in->depth;
  const double l = in->haunch_length, h = in->haunch_value;
  if (!Dst_Is_Inner_Pass() || !Dst_Haunch_Taken(*in)) return d;
  if (!Dst_Section_Within_Haunch(x, l)) return d;
  return in->haunch_shape == DST_HAUNCH_SLOPED ? d + h * (1.0 - x / l) : d + h;
}

double Dst_Distance_Depth(const Dst_Input_Record* in, double d) {
  if (Dst_Is_Inner_Pass() && Dst_Haunch_Taken(*in)) return in->depth + in->haunch_value;
  return d;
}

Dst_Inner_Section Dst_Inner_Check_Section(const Dst_Input_Record* in) {
  Dst_Inner_Section s;
  const double d_h = in->depth + in->haunch_value;
  if (Dst_Get_EC_Pass_State().long_haunch) {
    s.distance = 1.5 * d_h;
    s.depth = d_h;
    return s;
  }
  s.distance = 2.0 * d_h;
  s.depth = std::min(Dst_Depth_At_Distance(in, s.distance), d_h);
  return s;
}

void Dst_Write_Inner_Section_Depth(FILE* out, const Dst_Input_Record* in, const char* symbol) {
  if (!out || !Dst_Is_Inner_Pass() || Dst_Get_EC_Pass_State().long_haunch) return;
  const Dst_Inner_Section s = Dst_Inner_Check_Section(in);
  const double a = s.distance, l = in->haunch_length;
  const char sign = Oli_Compare_Sign(a * 100.0, l * 100.0, 1);
  Oli_Write_Line(out, "╬bStatische Nutzhöhe im kritischen Rundschnitt"_cp);
  if (!Dst_Section_Within_Haunch(a, l)) {
    // Beyond the haunch (or at its end): the slab's own depth.
    Dst_Write_Conclusion(
        out,
        "a╬\\r,%s╬r = %.1f cm %c l╬\\H╬r = %.1f cm: Rundschnitt %.1f cm außerhalb der "
        "Verstärkung → d = %.1f cm"_oli,
        symbol, a * 100.0, sign, l * 100.0, (a - l) * 100.0, s.depth * 100.0);
  } else if (in->haunch_shape == DST_HAUNCH_SLOPED) {
    Oli_Write_Line(out,
                   "a╬\\r,%s╬r = %.1f cm %c l╬\\H╬r = %.1f cm: Rundschnitt in der geneigten "
                   "Verstärkung"_oli,
                   symbol, a * 100.0, sign, l * 100.0);
    Oli_Write_Line(out, "d = %.1f + %.1f╬/.╬r(1 - %.1f/%.1f) = %.1f cm"_cp, in->depth * 100.0,
                   in->haunch_value * 100.0, a * 100.0, l * 100.0, s.depth * 100.0);
  } else {
    Dst_Write_Conclusion(
        out,
        "a╬\\r,%s╬r = %.1f cm %c l╬\\H╬r = %.1f cm: Rundschnitt in der Verstärkung → "
        "d = d╬\\H╬r = %.1f cm"_oli,
        symbol, a * 100.0, sign, l * 100.0, s.depth * 100.0);
  }
  Oli_Advance_Lines(out, 0.3);
}

int Dst_Haunch_Outline(const Dst_Input_Record* in, std::vector<double>* x,
                       std::vector<double>* y) {
  if (!Dst_Get_EC_Pass_State().haunch_mode) return 0;
  const double l = in->haunch_length;
  const Dst_Loaded_Area area = Dst_Decide_Loaded_Area(*in);
  const double b = area.c_x, h = area.c_y;
  if (in->haunch_kind == DST_HAUNCH_RECT) {
    x->assign(4, 0.0);
    y->assign(4, 0.0);
    Geo2d_Build_Rectangle(b + 2.0 * l, h + 2.0 * l, area.x, area.y, x->data(), y->data());
  } else if (in->haunch_kind == DST_HAUNCH_CIRCLE) {
    const double diameter = (b + h) / 2.0 + 2.0 * l;
    x->assign(DST_CIRCLE_POINTS, 0.0);
    y->assign(DST_CIRCLE_POINTS, 0.0);
    Geo2d_Build_Area_Equal_Polygon(diameter / 2.0, area.x, area.y, DST_CIRCLE_POINTS, x->data(),
                                   y->data());
  } else {
    *x = area.outline.x;
    *y = area.outline.y;
    Geo2d_Widen_Polygon(area.outline.count(), x->data(), y->data(), l, l);
  }
  return static_cast<int>(x->size());
}

bool Dst_Is_Wall_Area(const Dst_Loaded_Area& area) {
  return area.kind == DST_COLUMN_WALL_END || area.kind == DST_COLUMN_WALL_CORNER;
}

void Dst_Calc_Edge_Distances(const Dst_Input_Record* in, double* smallest, double* largest,
                             Dst_Workspace* ws) {
  Dst_Side_Distances r;
  const bool wall =
      in->column_kind == DST_COLUMN_WALL_END || in->column_kind == DST_COLUMN_WALL_CORNER;
  if (wall && in->slab_kind != DST_SLAB_FOOTING) {
    r.smallest = r.largest = std::max(10.0 * in->depth, 100.0);
  } else {
    // The loaded area the perimeters are built round, from the free edges
    // of the reading (a footing's own sides: not those behind a wall, whose
    // perimeters end at its faces, nor a notch's).
    Dst_Outline_Reading own;
    const Dst_Outline_Reading& reading = Dst_Outline_Of(in, ws, &own);
    const Dst_Loaded_Area& area = reading.named.area;
    std::vector<double> px = area.outline.x, py = area.outline.y;
    if (!Dst_Is_Wall_Area(area) && Outer_Haunch_Pass()) Dst_Haunch_Outline(in, &px, &py);
    r = Dst_Edge_Distances(reading, static_cast<int>(px.size()), px.data(), py.data());
  }
  if (smallest) *smallest = r.smallest;
  if (largest) *largest = r.largest;
}

std::vector<Rs_Polygon> Dst_Openings_Within_Reach(const Dst_Input_Record* in,
                                                  std::vector<int>* index) {
  std::vector<Rs_Polygon> kept;
  if (index) index->clear();
  if (in->openings.empty()) return kept;
  const double reach = 6.0 * Opening_Depth(in);
  const Dst_Loaded_Area area = Dst_Decide_Loaded_Area(*in);
  const Dst_Polygon& c = area.outline;
  for (std::size_t i = 0; i < in->openings.size(); ++i) {
    Rs_Polygon p = Opening_Polygon(in->openings[i]);
    // The distance between the outlines: from the opening's vertices to the
    // column's sides and from the column's vertices to the opening's sides.
    double dist = Vertices_To_Sides(p.count(), p.x.data(), p.y.data(), c.count(), c.x.data(),
                                    c.y.data());
    dist = std::min(dist, Vertices_To_Sides(c.count(), c.x.data(), c.y.data(), p.count(),
                                            p.x.data(), p.y.data()));
    if (Round_To_Decimals(dist - reach, 5) <= 0) {
      kept.push_back(std::move(p));
      if (index) index->push_back(static_cast<int>(i));
    }
  }
  return kept;
}

std::unique_ptr<Rs_Contour> Dst_Build_Perimeter(const Dst_Input_Record* in, int variant, double a,
                                                double d, Dst_Workspace* ws) {
  auto c = std::make_unique<Rs_Contour>();
  if (!Dst_Build_Perimeter_Into(c.get(), in, variant, a, d, ws, true)) return nullptr;
  return c;
}

bool Dst_Build_Perimeter_Into(Rs_Contour* out, const Dst_Input_Record* in, int variant, double a,
                              double d, Dst_Workspace* ws, bool remember) {
  const bool footing = in->slab_kind == DST_SLAB_FOOTING;
  std::vector<Rs_Polygon> openings;
  if (variant != DST_WITHOUT_EDGES || !footing) openings = Dst_Openings_Within_Reach(in);

  const Dst_Loaded_Area area = Dst_Decide_Loaded_Area(*in);
  std::vector<double> ex, ey;
  std::vector<Dst_Side_Role> roles;
  Build_Edges(in, area, variant, ws, &ex, &ey, &roles);
  // The reading's notch sides: cut only where a perimeter runs into them.
  std::vector<unsigned char> notch(roles.size());
  for (std::size_t k = 0; k < roles.size(); ++k)
    notch[k] = roles[k] == Dst_Side_Role::Notch || roles[k] == Dst_Side_Role::None;

  std::vector<double> lx = area.outline.x, ly = area.outline.y;
  double depth = d;
  if (Outer_Haunch_Pass()) {
    Dst_Haunch_Outline(in, &lx, &ly);
    depth = in->depth;
  }

  const Dst_NA_Params& na = Dst_Get_NA_Params();
  return Rs_Build_Critical_Perimeter_Into(
      out, a, depth, na.elongated_u0_limit, na.elongated_side_limit, static_cast<int>(lx.size()),
      lx.data(), ly.data(), static_cast<int>(ex.size()), ex.data(), ey.data(), notch.data(),
      static_cast<int>(openings.size()), openings.data(), ws ? &ws->perimeters : nullptr, remember);
}

int Dst_Perimeter_In_Footing(const Dst_Input_Record* in, const Rs_Contour* perimeter,
                             Dst_Workspace* ws) {
  if (!perimeter) return 2;
  double smallest, largest;
  Dst_Calc_Edge_Distances(in, &smallest, &largest, ws);
  return Dst_Perimeter_In_Footing(in, perimeter, smallest, largest, ws);
}

int Dst_Perimeter_In_Footing(const Dst_Input_Record* in, const Rs_Contour* perimeter,
                             double smallest, double largest, Dst_Workspace* ws) {
  if (!perimeter) return 2;
  const double a = perimeter->distance;
  // A loaded area that reaches past the footing: every perimeter round it
  // leaves the footing there.
  if (Round_To_Decimals(smallest, 5) < 0) return 1;
  // Within the footing's own sides a perimeter stays on it, but where it
  // runs into a notch of the footing (cut there, or not where it runs into
  // two).
  Dst_Outline_Reading own;
  const Dst_Outline_Reading& reading = Dst_Outline_Of(in, ws, &own);
  const bool notched = reading.notch_sides > 0;
  if (!notched && Round_To_Decimals(a - smallest, 5) <= 0) return 0;
  if (Round_To_Decimals(a - largest, 5) > 0) return 2;
  const Dst_Polygon& f = reading.outline;
  return Rs_Runs_Outside(perimeter, f.count(), f.x.data(), f.y.data(), Geo2d_On_Outline) ? 1 : 0;
}

bool Dst_Footing_Perimeters_Into_Notches(const Dst_Input_Record* in, double reach,
                                         Dst_Workspace* ws) {
  if (in->slab_kind != DST_SLAB_FOOTING) return false;
  Dst_Outline_Reading own;
  const Dst_Outline_Reading& reading = Dst_Outline_Of(in, ws, &own);
  if (reading.notch_sides == 0) return false;
  // Beyond its free sides a perimeter has left the footing anyway.
  double smallest, largest;
  Dst_Calc_Edge_Distances(in, &smallest, &largest, ws);
  reach = std::min(reach, smallest);
  const Dst_Polygon& area = reading.named.area.outline;
  return Dst_Notch_Corners_Within(reading, area.count(), area.x.data(), area.y.data(), 0.0,
                                  reach) > 1;
}

int Dst_Check_Perimeter_In_Footing(FILE* out, int layer, const Dst_Input_Record* in, double a,
                                   double d, Dst_Workspace* ws) {
  std::unique_ptr<Rs_Contour> perimeter = Dst_Build_Perimeter(in, DST_WITH_EDGES, a, d, ws);
  const int code = Dst_Perimeter_In_Footing(in, perimeter.get(), ws);
  const char* name = layer == 1 ? "kritische" : layer == 4 ? "äußere"_cp : "???";
  if (code == 2) {
    Oli_Advance_Lines(out, 0.3);
    Dst_Write_Conclusion(
        out, "Der %s Rundschnitt liegt außerhalb der Fundamentfläche → Nachweis entfällt."_oli,
        name);
  } else if (code == 1) {
    Oli_Advance_Lines(out, 0.3);
    Dst_Write_Conclusion(
        out,
        "╬bDer %s Rundschnitt liegt teilweise außerhalb der Fundamentfläche → Nachweis entfällt."_oli,
        name);
    Oli_Advance_Lines(out, 0.3);
    Dst_Write_Conclusion(
        out, "%s",
        "╬bHinweis: Da dieser nicht vollständig außerhalb liegt, wird empfohlen die Querkrafttragfähigkeit"_cp);
    Dst_Write_Conclusion(out, "%s", "╬b         in diesen Bereichen gesondert nachzuweisen."_cp);
  }
  if (out && perimeter) Dst_Add_To_Perimeter_List(perimeter.get(), layer);
  return code;
}

namespace {

// A flat or ground slab with an outline: the slab its perimeters may leave.
bool Slab_With_Outline(const Dst_Input_Record* in) {
  return in->slab_kind != DST_SLAB_FOOTING && in->slab.count() >= 3;
}

}  // namespace

bool Dst_Perimeter_Beyond_Slab(const Dst_Input_Record* in, const Rs_Contour* perimeter,
                               Dst_Workspace* ws) {
  if (!perimeter || !Slab_With_Outline(in)) return false;
  // A flat slab's perimeter, and one that runs along a free edge, is the one
  // built with the edges; a ground slab's other one may be that without
  // them (its check at an edge): the one with them is built (or found among
  // the remembered ones).
  const bool with_edges = in->slab_kind == DST_SLAB_FLAT ||
                          std::any_of(perimeter->elements.begin(), perimeter->elements.end(),
                                      [](const Rs_Element& e) { return e.flag == RS_FREE_EDGE; });
  std::unique_ptr<Rs_Contour> built;
  if (!with_edges)
    built = Dst_Build_Perimeter(in, DST_WITH_EDGES, perimeter->distance, perimeter->depth, ws);
  return Dst_Edged_Perimeter_Beyond_Slab(in, with_edges ? perimeter : built.get(), ws);
}

bool Dst_Edged_Perimeter_Beyond_Slab(const Dst_Input_Record* in, const Rs_Contour* perimeter,
                                     Dst_Workspace* ws) {
  if (!perimeter || !Slab_With_Outline(in)) return false;
  Dst_Outline_Reading own;
  const Dst_Polygon& s = Dst_Outline_Of(in, ws, &own).slab;
  return Rs_Runs_Outside(perimeter, s.count(), s.x.data(), s.y.data(), Geo2d_On_Outline);
}

bool Dst_Perimeter_Cut_At_Unnamed_Edge(const Dst_Input_Record* in, const Rs_Contour* perimeter,
                                       Dst_Workspace* ws) {
  if (!perimeter || !Slab_With_Outline(in)) return false;
  // The sides the cut runs along: a named edge, a wall's face or a notch's
  // side (where the perimeter runs into the notch) end it as the position
  // has it; another free edge does not.
  std::vector<double> ex, ey;
  std::vector<Dst_Side_Role> roles;
  Build_Edges(in, Dst_Decide_Loaded_Area(*in), DST_WITH_EDGES, ws, &ex, &ey, &roles);
  for (const Rs_Element& e : perimeter->elements) {
    if (e.flag != RS_FREE_EDGE || e.type != RS_LINE) continue;
    if (e.side < 0 || e.side >= static_cast<std::int64_t>(roles.size())) return true;
    const Dst_Side_Role role = roles[static_cast<std::size_t>(e.side)];
    if (Dst_Side_Is_Edge(role) && role != Dst_Side_Role::Named_X &&
        role != Dst_Side_Role::Named_Y)
      return true;
  }
  return false;
}

std::unique_ptr<Rs_Contour> Dst_Build_Raise_Perimeter(const Dst_Input_Record* in, double d,
                                                      Dst_Workspace* ws) {
  return Dst_Build_Perimeter(in, DST_WITH_EDGES, 2.0 * d, d, ws);
}

const char* Dst_Pass_Perimeter_Beyond_Slab(const Dst_Input_Record* in, const Rs_Contour* perimeter,
                                           Dst_Workspace* ws) {
  if (!perimeter || !Slab_With_Outline(in)) return nullptr;
  if (Dst_Perimeter_Beyond_Slab(in, perimeter, ws)) {
    // The notches of the outline the uncut perimeter runs into (the
    // reading's notch corners within its distance of the loaded area, whose
    // points it holds): the cut follows one.
    Dst_Outline_Reading own;
    const bool circle = perimeter->point_count() == 2;
    return Dst_Perimeter_Off_Slab_Message(Dst_Notch_Corners_Within(
        Dst_Outline_Of(in, ws, &own), circle ? 1 : perimeter->point_count(), perimeter->x.data(),
        perimeter->y.data(), circle ? perimeter->x[1] - perimeter->x[0] : 0.0,
        perimeter->distance));
  }
  if (Dst_Perimeter_Cut_At_Unnamed_Edge(in, perimeter, ws)) return Dst_Unnamed_Edge_Cut_Message();
  if (!Dst_Get_EC_Pass_State().long_haunch) return nullptr;
  // The raise of v_Rd,c would count u_2.0d whole.
  const std::unique_ptr<Rs_Contour> u_20 = Dst_Build_Raise_Perimeter(in, perimeter->depth, ws);
  return Dst_Edged_Perimeter_Beyond_Slab(in, u_20.get(), ws)
             ? Dst_Raise_Perimeter_Beyond_Slab_Message()
             : nullptr;
}

int Dst_Is_Slender_Footing(const Dst_Input_Record* in) {
  if (in->slab_kind == DST_SLAB_FLAT || !Dst_Get_NA_Params().slender_footing_rule) return 0;
  double smallest;
  Dst_Calc_Edge_Distances(in, &smallest, nullptr);
  return Round_To_Decimals(smallest / Opening_Depth(in) - 2.0, 2) > 0 ? 1 : 0;
}
