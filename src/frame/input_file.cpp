// The input file and the temporary backup in the versioned data file.
//
// Sections in file order, each behind its comment line: Norm, Material,
// Stuetze, Stellung, Verstaerkung, Platte, beta, Spez. Parameter,
// Laengsbewehrung, Durchstanzbewehrung, Querkraftnachweis, Lochflaechen,
// Mindestlaengsbew, Belastung, then the notice block (from data version 2.2
// on). Fields newer than the file take their defaults:
//   2.1  the 100-scaled value          2.5  the four shear-region fields
//   2.2  the notice block              2.51 the progressive-collapse switch
//   2.3  beta switch 2                 2.52 the fixed-perimeter factor
//   2.4  the annex rule switch         2.53 the own-weight switch
//
// The reader refuses what it cannot place: a field that does not read, a
// number with other characters stuck to it or that is not finite, a count
// outside its range (checked before the array is sized), a column outline
// of fewer than three points, a slab outline of one or two, a lightweight
// concrete of no lightweight grade and a choice outside its coding all
// fail the whole read, so no field is ever read out of step.
//
// A file it can place is kept whole, values the calculation cannot take
// among them; those are named (the first one) by the result
// DST_INPUT_VALUE_REFUSED. They are the bounds of Dst_Check_Input_Values,
// the one set the sheets, the saving and the calculation use as well: a
// number above 1e9 in size, an outline without area or with crossing edges,
// a column size below 1 cm or a column outline narrower than half of it,
// a slab thickness or effective depth below 1 cm, an effective depth above
// the slab thickness, a lightweight
// concrete denser than 2000 kg/m³, a negative strip width or reinforcement,
// a reinforcement area above 4 % of the slab's section, a bar angle outside
// 45 to 90 degrees (under DIN 1045-1 bent-up bars up to 60 only), a
// row-spacing or zone factor the sheet does not take, a user-defined
// load-increase factor below 1, an opening without positive dimensions or
// over the column's centre, a column whose loaded area does not stand
// inside the slab's outline, an outline whose free edges beside the column
// are not those its position names (or that lacks one it names), a single
// footing without its outline, and a
// support the geometry sheet cannot enter:
// a haunch at a wall end or wall corner (the sheet offers none there, and
// the calculation would put a column's perimeter round the haunch instead
// of the wall's), a wall end off its edge position or a wall corner off its
// corner position, an edge or corner column without the distance to its
// edge or with a haunch that runs past that edge, a haunch of negative
// size, more openings than the sheet holds (the DIN 1045-1 path takes only
// those) and, under DIN 1045-1, a circular column wider than 3.5 d, which
// that norm's perimeter does not cover.
// The reason of a refusal is kept for the message (Dst_Get_Input_File_Error).
#include "frame/input_file.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/datfile.h"
#include "dialog/field_widgets.h"
#include "dialog/view_elements.h"
#include "frame/load_lengths.h"
#include "frame/slab_outline.h"
#include "geometry/points.h"
#include "platform/cp850.h"
#include "platform/numio.h"
#include "platform/pixel.h"
#include "platform/script.h"
#include "platform/winrt.h"

namespace {

Dst_Notice_Switches g_notices{1, 1};
int g_notice_colour = 0;

constexpr double kAll = 0.0;              // a field every readable file holds
constexpr double kDepthTolerance = 1e-5;  // d may equal h
constexpr double kMaxMagnitude = 1e9;     // no field holds more; catches inf and NaN too
constexpr double kMinDepth = 0.01 - 1e-9;  // 1 cm, the least a sheet takes for h and d
constexpr double kMinColumnSize = DST_MIN_COLUMN_SIZE - 1e-9;
constexpr double kMinOutlineArea = 1e-8;  // m², a point or a line encloses none
constexpr double kMaxLightDensity = 2000.0;  // kg/m³, the last density class of DIN 1045-2
constexpr double kMaxSteelRatio = 0.04;  // of the slab's section, DIN EN 1992-1-1 9.2.1.1 (3)
constexpr double kAreaTolerance = 1e-9;  // m²/m, far below the 0.01 cm²/m a sheet shows
constexpr double kMinBeta = 1.0 - 1e-9;   // β < 1 would lower V_Ed below the load
constexpr const char* kOutOfRange = "Zahl außerhalb des Zahlenbereichs"_cp;

// Why the last read failed, or the value it refused; empty after a read
// without either.
char g_error[400] = "";
const char* g_section = "";      // the section being read
const char* g_reason = nullptr;  // set by the check that refused a value

// ---- Reading ----

void Section(const char* name) {
  g_section = name;
}

// Notes the reason of a refused value (the first one counts); false.
bool Refuse(const char* reason) {
  if (!g_reason) g_reason = reason;
  return false;
}

// The message of a failed read; 1.
int Failed() {
  std::snprintf(g_error, sizeof g_error, "Abschnitt \"%s\": %s", g_section,
                g_reason ? g_reason : "Wert fehlt oder ist nicht lesbar");
  return 1;
}

// A number read from the file must end where its field ends: "1.5" in an
// int field would leave ".5" to be taken as the next value. ended is what
// the datfile reader tells of the byte behind the number.
bool Ends_Field(int ended) {
  if (ended == 1) return false;
  return ended == 0 || Refuse("Zahl mit unerwarteten Zeichen");
}

bool Read_Int(int* value, double since = kAll, double fallback = 0.0) {
  if (since > Datfile_Get_Version()) return Datfile_Read_Field(value, 'i', since, fallback) == 0;
  return Ends_Field(Datfile_Read_Int_Ended(value));
}

bool Read_Double(double* value, double since = kAll, double fallback = 0.0) {
  if (since > Datfile_Get_Version()) {
    return Datfile_Read_Field(value, 'd', since, fallback) == 0;
  }
  // A number beyond a double's range reads as none; a finite one too large
  // is kept and named by the bounds.
  return Ends_Field(Datfile_Read_Double_Ended(value));
}

// A coded value: anything outside [low, high] is a data error.
bool Read_Choice(int* value, int low, int high) {
  int v;
  if (!Read_Int(&v)) return false;
  if (v < low || v > high)
    return Refuse("Auswahl oder Anzahl außerhalb des zulässigen Bereichs"_cp);
  *value = v;
  return true;
}

// Sign of the turn a -> b -> c (0 when collinear).
int Turn(const Dst_Polygon& p, int a, int b, int c) {
  const double t = (p.x[b] - p.x[a]) * (p.y[c] - p.y[a]) - (p.y[b] - p.y[a]) * (p.x[c] - p.x[a]);
  return (t > 0.0) - (t < 0.0);
}

// An outline that encloses an area and whose edges do not cross.
bool Is_Plain_Outline(const Dst_Polygon& p) {
  const int n = p.count();
  // The area about the first point (not the origin): an outline far from
  // the origin keeps the precision that tells a line from a thin area.
  double twice_area = 0.0;
  for (int i = 0, j = n - 1; i < n; j = i++)
    twice_area += (p.x[j] - p.x[0]) * (p.y[i] - p.y[0]) - (p.x[i] - p.x[0]) * (p.y[j] - p.y[0]);
  if (!(std::fabs(twice_area) > 2.0 * kMinOutlineArea)) return false;
  for (int i = 0; i < n; ++i) {
    const int i2 = (i + 1) % n;
    for (int j = i + 2; j < n; ++j) {
      const int j2 = (j + 1) % n;
      if (j2 == i) continue;  // neighbours share a point
      if (Turn(p, i, i2, j) * Turn(p, i, i2, j2) < 0 && Turn(p, j, j2, i) * Turn(p, j, j2, i2) < 0)
        return false;
    }
  }
  return true;
}

// The least width of an outline: over its sides, the distance of the point
// farthest from the side's line. For a convex outline that is the least
// distance of two parallel lines holding it; a concave one may give less,
// never below half of that distance.
double Outline_Width(const Dst_Polygon& p) {
  const int n = p.count();
  double width = 1e100;
  for (int i = 0; i < n; ++i) {
    const int j = (i + 1) % n;
    if (p.x[i] == p.x[j] && p.y[i] == p.y[j]) continue;
    double farthest = 0.0;
    for (int k = 0; k < n; ++k)
      farthest = std::max(
          farthest, Geo2d_Calc_Point_Line_Distance(p.x[k], p.y[k], p.x[i], p.y[i], p.x[j], p.y[j]));
    width = std::min(width, farthest);
  }
  return n >= 3 ? width : 0.0;
}

// An outline of at least three points; a slab may have none.
bool Read_Polygon(Dst_Polygon* polygon, bool may_be_empty) {
  int n;
  if (!Read_Choice(&n, 0, DST_MAX_POINTS)) return false;
  if (n < 3 && !(n == 0 && may_be_empty)) return Refuse("Umriss mit weniger als 3 Punkten");
  polygon->resize(n);
  for (int i = 0; i < n; ++i)
    if (!Read_Double(&polygon->x[i]) || !Read_Double(&polygon->y[i])) return false;
  return true;
}

bool Read_Concrete(Dst_Input_Record* in) {
  if (!Read_Choice(&in->concrete_choice, 0, DST_CONCRETE_FREE)) return false;
  if (in->concrete_choice == DST_CONCRETE_FREE) return Mat_Read_Concrete_Grade(&in->concrete) == 0;
  int lightweight;
  double density;
  if (!Read_Choice(&lightweight, 0, 1) || !Read_Double(&density)) return false;
  if (in->concrete_choice > 4) {
    const int index = in->concrete_choice - 5;
    // A lightweight concrete needs a lightweight grade of that strength and a density.
    if (lightweight && (index >= MAT_LIGHT_CONCRETE_COUNT || !(density > 0.0)))
      return Refuse("kein Leichtbeton dieser Festigkeitsklasse oder Rohdichte");
    Mat_Init_Concrete_Grade(&in->concrete, index, lightweight, density);
  } else {
    Mat_Convert_Old_Concrete_Grade(&in->concrete, in->concrete_choice);
  }
  return Read_Double(&in->concrete.alpha);
}

bool Read_Steel(int* choice, Mat_Steel_Grade* steel) {
  if (!Read_Choice(choice, 0, DST_STEEL_FREE)) return false;
  if (*choice == DST_STEEL_FREE) return Mat_Read_Steel_Grade(steel) == 0;
  if (*choice >= 3) {
    Dst_Init_Listed_Steel(steel, *choice - 3);
  } else {
    Mat_Convert_Old_Steel_Grade(steel, *choice);
  }
  return true;
}

bool Read_Materials(Dst_Input_Record* in) {
  Section("Material");
  return Read_Concrete(in) && Read_Steel(&in->bending_steel_choice, &in->bending_steel) &&
         Read_Steel(&in->punching_steel_choice, &in->punching_steel);
}

bool Read_Column(Dst_Input_Record* in) {
  Section("Stuetze");
  int kind;
  if (!Read_Int(&kind)) return false;
  if (!((kind >= DST_COLUMN_RECT && kind <= DST_COLUMN_WALL_CORNER) || kind == DST_COLUMN_RECT_OLD))
    return Refuse("Auswahl oder Anzahl außerhalb des zulässigen Bereichs"_cp);
  in->column_kind = kind;
  if (!(Read_Polygon(&in->column, false) && Read_Double(&in->column_cx) &&
        Read_Double(&in->column_cy) && Read_Double(&in->column_b) &&
        Read_Double(&in->column_h) && Read_Double(&in->column_area)))
    return false;
  Section("Stellung");
  if (!(Read_Choice(&in->column_position, 0, 3) && Read_Double(&in->edge_distance_x) &&
        Read_Double(&in->edge_distance_y)))
    return false;
  Section("Verstaerkung");
  return Read_Choice(&in->haunch_kind, 0, 2) && Read_Choice(&in->haunch_shape, 0, 1) &&
         Read_Double(&in->haunch_value) && Read_Double(&in->haunch_length);
}

bool Read_Slab(Dst_Input_Record* in) {
  Section("Platte");
  return Read_Choice(&in->slab_kind, DST_SLAB_FLAT, DST_SLAB_FOOTING) &&
         Read_Polygon(&in->slab, true) && Read_Double(&in->slab_extent_x) &&
         Read_Double(&in->slab_extent_y) && Read_Double(&in->slab_thickness) &&
         Read_Double(&in->depth_1) && Read_Double(&in->depth_2) && Read_Double(&in->depth);
}

bool Read_Parameters(Dst_Input_Record* in) {
  Section("beta");
  if (!(Read_Choice(&in->beta_mode, DST_BETA_CONSTANT, DST_BETA_USER) &&
        Read_Double(&in->beta_value) && Read_Int(&in->beta_switch_2, 2.3, 0.0)))
    return false;
  Section("Spez. Parameter");
  if (!(Read_Int(&in->perimeter_iteration) && Read_Int(&in->annex_rule_switch, 2.4, 1.0) &&
        Read_Int(&in->iteration_switch_2) && Read_Double(&in->fixed_distance) &&
        Read_Double(&in->fixed_factor, 2.52, 0.5)))
    return false;
  // The perimeter search always starts without this switch.
  in->iteration_switch_2 = 0;
  Section("Laengsbewehrung");
  if (!(Read_Double(&in->strip_width_y) && Read_Double(&in->strip_width_x) &&
        Read_Double(&in->as_strip_x) && Read_Double(&in->as_strip_y) &&
        Read_Double(&in->as_x) && Read_Double(&in->as_y) && Read_Int(&in->reinforcement_switch)))
    return false;
  Section("Durchstanzbewehrung");
  if (!(Read_Int(&in->avoid_punching_reinforcement) && Read_Double(&in->bar_angle) &&
        Read_Double(&in->zone_factor) && Read_Double(&in->row_spacing_factor) &&
        Read_Choice(&in->bar_index, 0, 9) && Read_Double(&in->bar_diameter_max)))
    return false;
  Section("Querkraftnachweis");
  return Read_Int(&in->avoid_shear_reinforcement, 2.5, 1.0) &&
         Read_Double(&in->shear_region_share, 2.5, 0.0) &&
         Read_Int(&in->strut_angle_auto, 2.5, 1.0) && Read_Double(&in->strut_angle, 2.5, 45.0);
}

bool Read_Openings(Dst_Input_Record* in) {
  Section("Lochflaechen");
  int n;
  if (!Read_Choice(&n, 0, DST_MAX_OPENINGS)) return false;
  in->openings.assign(n, Dst_Opening{});
  for (Dst_Opening& o : in->openings)
    if (!(Read_Choice(&o.form, 0, 2) && Read_Double(&o.x) && Read_Double(&o.y) &&
          Read_Double(&o.dim_1) && Read_Double(&o.dim_2)))
      return false;
  return true;
}

bool Read_Minimum_Reinforcement(Dst_Input_Record* in) {
  Section("Mindestlaengsbew");
  return Read_Int(&in->min_reinforcement) && Read_Double(&in->span_x) &&
         Read_Double(&in->span_y) && Read_Int(&in->progressive_collapse, 2.51, 0.0) &&
         Read_Double(&in->scaled_value, 2.1, 0.0);
}

bool Read_Load_Case(Dst_Load_Case* c) {
  char name[DATFILE_TEXT_SIZE];
  if (!Read_Int(&c->id) || Datfile_Read_Field(name, 't', kAll, 0.0) != 0) return false;
  Dst_Set_Load_Case_Name(c, name);
  return Read_Double(&c->v_ed) && Read_Double(&c->m_ed_x) && Read_Double(&c->m_ed_y) &&
         Read_Double(&c->sigma_x) && Read_Double(&c->sigma_y) &&
         Read_Double(&c->soil_pressure) && Read_Choice(&c->situation, 0, 4);
}

bool Read_Loads(Dst_Load_List* loads) {
  Section("Belastung");
  int n;
  if (!Read_Choice(&n, 0, DST_MAX_LOAD_CASES)) return false;
  loads->rows = Dst_Alloc_Load_Cases(n);
  for (Dst_Load_Case& c : loads->rows)
    if (!Read_Load_Case(&c)) return false;
  return Read_Double(&loads->slab_weight) && Read_Int(&loads->own_weight_switch, 2.53, 0.0);
}

// ---- The bounds ----

using Field = Dst_Input_Field;

// Collects the refused values of the records, section by section.
class Bounds {
 public:
  explicit Bounds(std::vector<Dst_Refused_Value>* out) : out_(out) {}
  void Section(const char* name) { section_ = name; }
  // The load case (from 0) the values that follow belong to; -1: none.
  void Load_Case(int number) { load_case_ = number; }
  // Whether a value of the section was refused so far.
  bool Refused_In(const char* section) const {
    return std::any_of(out_->begin(), out_->end(), [section](const Dst_Refused_Value& r) {
      return std::strcmp(r.section, section) == 0;
    });
  }
  void Refuse(const std::string& reason, int sheets, Field field = Field::None) {
    out_->push_back({section_, reason, sheets, field, load_case_});
  }
  // A number of at most 1e9 in size, named as its sheet or the file names it.
  static bool Sized(double value) { return std::fabs(value) <= kMaxMagnitude; }
  void Size(double value, const char* name, int sheets, Field field = Field::None) {
    if (!Sized(value)) Refuse(std::string(kOutOfRange) + ": " + name, sheets, field);
  }
  // The sheet builds the outlines from its values: it answers for them.
  void Outline(const Dst_Polygon& p, const char* name, int sheets, Field field = Field::None) {
    for (int i = 0; i < p.count(); ++i)
      if (!(std::fabs(p.x[i]) <= kMaxMagnitude && std::fabs(p.y[i]) <= kMaxMagnitude)) {
        Refuse(std::string(kOutOfRange) + ": " + name, sheets, field);
        break;
      }
    if (p.count() < 3) return;
    if (!Is_Plain_Outline(p)) {
      Refuse(kCrossingOutline, sheets, field);
      return;
    }
    // A point the outline runs out to and back from along one line: no
    // corner that could be read away.
    if (const int k = Dst_Outline_Turns_Back(p); k >= 0) {
      char text[160];
      std::snprintf(text, sizeof text, "Umriss läuft im Punkt %d (%g / %g m) auf sich zurück"_cp,
                    k + 1, p.x[k], p.y[k]);
      Refuse(text, sheets, field);
    }
  }

 private:
  static constexpr const char* kCrossingOutline =
      "Umriss ohne Fläche oder mit sich kreuzenden Kanten"_cp;
  std::vector<Dst_Refused_Value>* out_;
  const char* section_ = "";
  int load_case_ = -1;
};

// A value with its name and the field of its sheet.
struct Named_Value {
  double value;
  const char* name;
  Field field;
};

constexpr int kGeometry = DST_SHEET_GEOMETRY;
// The names of the fields as their sheets show them.
constexpr const char* kDensity = "Rohdichte";
constexpr const char* kWidthX = "Stützenbreite (x-Richtung)"_cp;
constexpr const char* kWidthY = "Stützenbreite (y-Richtung)"_cp;
constexpr const char* kHaunchHeight = "Höhe der Verstärkung"_cp;
constexpr const char* kHaunchLength = "Länge der Verstärkung"_cp;
constexpr const char* kDepth = "mittl. Nutzhöhe"_cp;
constexpr const char* kSpanX = "Stützweite L_x"_cp;
constexpr const char* kSpanY = "Stützweite L_y"_cp;
constexpr const char* kBeta = "Lasterhöhungsfaktor"_cp;
constexpr const char* kOpening = "Lochfläche "_cp;
constexpr int kParameters = DST_SHEET_PARAMETERS;

void Check_Column(Bounds& b, const Dst_Input_Record& in) {
  b.Section("Material");
  if (in.concrete_choice != DST_CONCRETE_FREE) {
    b.Size(in.concrete.density, kDensity, kParameters, Field::Concrete_Density);
    b.Size(in.concrete.alpha, "concrete.alpha", kParameters, Field::Concrete_Alpha);
  }
  // Lightweight concrete ends with density class D2.0; above it eta_1 of
  // the lightweight formulas would pass 1 and lift the resistance over that
  // of normal concrete.
  if (in.concrete.lightweight && in.concrete.density > kMaxLightDensity) {
    char reason[120];
    std::snprintf(reason, sizeof reason, "%s des Leichtbetons über max. %.0f kg/m³"_cp, kDensity,
                  kMaxLightDensity);
    b.Refuse(reason, kParameters, Field::Concrete_Density);
  }
  b.Section("Stuetze");
  b.Outline(in.column, "column.x/y", kGeometry, Field::Column_Width);
  b.Size(in.column_cx, "column_cx", 0);
  b.Size(in.column_cy, "column_cy", 0);
  b.Size(in.column_b, kWidthX, kGeometry, Field::Column_Width);
  b.Size(in.column_h, kWidthY, kGeometry, Field::Column_Width);
  b.Size(in.column_area, "column_area", 0);
  // The sizes the sheet takes; below them the critical perimeter loses the
  // loaded area's corners (its points merge within 1e-5 m).
  for (const Named_Value& v : {Named_Value{in.column_b, kWidthX, Field::Column_Width},
                               Named_Value{in.column_h, kWidthY, Field::Column_Width}})
    if (!(v.value >= kMinColumnSize)) {
      char reason[120];
      std::snprintf(reason, sizeof reason, "%s %g cm kleiner als %g cm"_cp, v.name, 100.0 * v.value,
                    100.0 * DST_MIN_COLUMN_SIZE);
      b.Refuse(reason, kGeometry, v.field);
    }
  if (in.column.count() >= 3 && !(Outline_Width(in.column) >= kMinColumnSize / 2.0)) {
    char reason[120];
    std::snprintf(reason, sizeof reason, "Stützenumriss schmaler als %g cm"_cp,
                  50.0 * DST_MIN_COLUMN_SIZE);
    b.Refuse(reason, kGeometry, Field::Column_Width);
  }

  b.Section("Stellung");
  b.Size(in.edge_distance_x, "Randabstand (x-Richtung)", kGeometry, Field::Edge_Distance_X);
  b.Size(in.edge_distance_y, "Randabstand (y-Richtung)", kGeometry, Field::Edge_Distance_Y);
  // The sheet sets a wall end at an edge in x and a wall corner at a corner;
  // the refusals name the positions as the sheet's buttons do.
  const int kind = in.column_kind, position = in.column_position;
  if (kind == DST_COLUMN_WALL_END && position != DST_POSITION_EDGE_X)
    b.Refuse("Wandende nur mit Stellung 2 (Y-Randstütze)"_cp, kGeometry);
  if (kind == DST_COLUMN_WALL_CORNER && position != DST_POSITION_CORNER)
    b.Refuse("Wandecke nur mit Stellung 3 (Eckstütze)"_cp, kGeometry);
  // An edge or corner column needs the distance to each of its edges,
  // measured as the geometry sheet shows it: from the haunch's end where
  // there is a haunch (under a flat slab), which must end inside the slab.
  // A negative distance is the placeholder of "no edge" that an interior
  // column keeps, which would put the edge behind the column. A wall's end
  // or corner is the edge itself: its distances are not read.
  const bool wall = kind == DST_COLUMN_WALL_END || kind == DST_COLUMN_WALL_CORNER;
  const double haunch = Dst_Haunch_Taken(in) ? in.haunch_length : 0.0;
  if (!wall && Dst_Has_Free_Edge(position, Dst_Axis::X) && in.edge_distance_x - haunch < 0.0)
    b.Refuse("Randabstand (x-Richtung) fehlt für die gewählte Stellung"_cp, kGeometry,
             Field::Edge_Distance_X);
  if (!wall && Dst_Has_Free_Edge(position, Dst_Axis::Y) && in.edge_distance_y - haunch < 0.0)
    b.Refuse("Randabstand (y-Richtung) fehlt für die gewählte Stellung"_cp, kGeometry,
             Field::Edge_Distance_Y);

  b.Section("Verstaerkung");
  b.Size(in.haunch_value, kHaunchHeight, kGeometry, Field::Haunch);
  b.Size(in.haunch_length, kHaunchLength, kGeometry, Field::Haunch);
  if (in.haunch_value < 0.0 || in.haunch_length < 0.0)
    b.Refuse("negative Höhe oder Länge der Verstärkung"_cp, kGeometry, Field::Haunch);
  // Wall ends and corners have no haunch on the sheet; a haunch kind there
  // would make the check outside it a column's closed perimeter.
  if (in.haunch_kind != DST_HAUNCH_NONE && wall)
    b.Refuse("Verstärkung an einem Wandende oder einer Wandecke nicht möglich"_cp, kGeometry);
}

// A single footing is its outline: both norms, the sketch and the soil
// take it (its overhangs are shown from it). A file that names none would
// leave the overhangs to one road and no footing to the other; none is
// built from an overhang that is missing (negative).
void Check_Footing_Outline(Bounds& b, const Dst_Input_Record& in) {
  if (in.slab_kind != DST_SLAB_FOOTING || in.slab.count() >= 3) return;
  if (in.edge_distance_x < 0.0)
    b.Refuse("Überstand (x-Richtung) fehlt für das Einzelfundament"_cp, kGeometry,
             Field::Edge_Distance_X);
  else if (in.edge_distance_y < 0.0)
    b.Refuse("Überstand (y-Richtung) fehlt für das Einzelfundament"_cp, kGeometry,
             Field::Edge_Distance_Y);
  else
    b.Refuse("Einzelfundament ohne Fundamentumriss"_cp, kGeometry);
}

// Why the slab does not hold its loaded area: a wall corner's is the norm's
// square about the corner, not the walls typed (their outer faces may be
// the slab's edge, the square reaching past them behind its middle).
std::string Not_In_Slab_Reason(const Dst_Input_Record& in) {
  if (in.column_kind != DST_COLUMN_WALL_CORNER || in.slab_kind == DST_SLAB_FOOTING)
    return "Lasteinleitungsfläche nicht ganz innerhalb des Plattenumrisses"_cp;
  const bool en = Dst_Get_Norm_Choice() == DST_NORM_EC2;
  char reason[200];
  std::snprintf(reason, sizeof reason,
                "Lasteinleitungsfläche der Wandecke (Quadrat mit l = %s·d = %.1f cm) nicht ganz "
                "innerhalb des Plattenumrisses"_cp,
                en ? "1.5" : "1.4", 100.0 * Dst_Calc_Wall_Corner_Length(in.depth));
  return reason;
}

// The outline's free edges beside the column are the position's
// (Dst_Slab_Edges_Mismatch): an edge the position does not name is the
// outline's fault (record Platte), an edge distance without its edge there
// the position's (record Stellung).
void Check_Slab_Edges(Bounds& b, const Dst_Input_Record& in, const Dst_Edge_Mismatch& m) {
  if (m.kind == Dst_Edge_Mismatch::None) return;
  const bool x = m.axis == Dst_Axis::X;
  const char* distance_name = x ? "Randabstand (x-Richtung)" : "Randabstand (y-Richtung)";
  const double named = x ? in.edge_distance_x : in.edge_distance_y;
  const Field field = x ? Field::Edge_Distance_X : Field::Edge_Distance_Y;
  char reason[400];
  if (m.kind == Dst_Edge_Mismatch::Unnamed) {
    const char* positions[] = {"Innenstütze"_cp, "X-Randstütze"_cp, "Y-Randstütze"_cp,
                               "Eckstütze"_cp};
    const int p = in.column_position;
    const char* position = in.column_kind == DST_COLUMN_WALL_END      ? "Wandende"
                           : in.column_kind == DST_COLUMN_WALL_CORNER ? "Wandecke"
                           : p >= 0 && p <= 3                          ? positions[p]
                                                                       : "?";
    // The depth sets the reach: the bound names it and the depth at which
    // no side the position leaves unnamed lies within reach, in the sheet's
    // tenths of a centimetre, each side found in turn at the depth the one
    // before asks for (a wall's loaded area follows d). None where a depth
    // alone does not pass, and none under the Eurocode: DIN 1045-1 cuts its
    // perimeters at a free edge within the reach only, the Eurocode at any
    // side where the cut perimeter is the shorter, however far the side
    // lies, so that only the position's outline is sure to pass there.
    Dst_Input_Record at = in;
    double passes = -1.0;
    const bool depth_passes = Dst_Get_Norm_Choice() == DST_NORM_DIN1045;
    for (Dst_Edge_Mismatch n = m; depth_passes && n.kind == Dst_Edge_Mismatch::Unnamed;) {
      const double depth = std::floor(1000.0 * Dst_Edge_Free_Depth(at, n.distance) - 1e-6) / 1000.0;
      if (!(depth >= kMinDepth && depth < at.depth)) {
        passes = -1.0;
        break;
      }
      at.depth = passes = depth;
      n = Dst_Slab_Edges_Mismatch(at);
      if (n.kind != Dst_Edge_Mismatch::None && n.kind != Dst_Edge_Mismatch::Unnamed) passes = -1.0;
    }
    const bool haunch = Dst_Edge_Reach(in) > 3.0 * in.depth;
    char depth[64] = "";
    if (passes > 0.0) std::snprintf(depth, sizeof depth, "d_m max. %.1f cm oder ", 100.0 * passes);
    std::snprintf(reason, sizeof reason,
                  "%s %.1f cm: %s = %.1f cm reicht an den freien Rand des Plattenumrisses %.1f cm "
                  "neben der Lasteinleitungsfläche%s%s%s, den die Stellung (%s) nicht nennt; "
                  "es %s %sder Plattenumriss der Stellung"_cp,
                  kDepth, 100.0 * in.depth, haunch ? "3 d_m + l_H" : "3 d_m",
                  100.0 * Dst_Edge_Reach(in), 100.0 * m.distance, *m.side ? " (Seite " : "",
                  m.side, *m.side ? ")" : "", position, passes > 0.0 ? "passen" : "passt nur",
                  depth);
    b.Section("Platte");
    b.Refuse(reason, kGeometry, Field::Mean_Depth);
    return;
  }
  b.Section("Stellung");
  if (m.kind == Dst_Edge_Mismatch::Distance)
    std::snprintf(reason, sizeof reason,
                  "%s %.1f cm, der Rand des Plattenumrisses liegt %.1f cm vor der "
                  "Lasteinleitungsfläche"_cp,
                  distance_name, 100.0 * named, 100.0 * m.distance);
  else
    std::snprintf(reason, sizeof reason, "%s %.1f cm: kein Rand des Plattenumrisses dort"_cp,
                  distance_name, 100.0 * named);
  b.Refuse(reason, kGeometry, field);
}

void Check_Slab(Bounds& b, const Dst_Input_Record& in) {
  b.Section("Platte");
  b.Outline(in.slab, "slab.x/y", kGeometry);
  Check_Footing_Outline(b, in);
  b.Size(in.slab_extent_x, "slab_extent_x", 0);
  b.Size(in.slab_extent_y, "slab_extent_y", 0);
  // The sheet's d_m stands for the depths in x and y as well.
  b.Size(in.slab_thickness, "Plattendicke", kGeometry, Field::Slab_Depth);
  b.Size(in.depth_1, "depth_1", kGeometry, Field::Slab_Depth);
  b.Size(in.depth_2, "depth_2", kGeometry, Field::Slab_Depth);
  b.Size(in.depth, kDepth, kGeometry, Field::Slab_Depth);
  if (!(in.slab_thickness >= kMinDepth && in.depth >= kMinDepth))
    b.Refuse("Plattendicke oder mittlere Nutzhöhe kleiner als 1 cm"_cp, kGeometry,
             Field::Slab_Depth);
  else if (in.depth > in.slab_thickness + kDepthTolerance)
    b.Refuse("mittlere Nutzhöhe größer als die Plattendicke"_cp, kGeometry, Field::Slab_Depth);
  // The depths in x and y set the reinforcement ratios.
  for (const double d : {in.depth_1, in.depth_2})
    if (!(d >= kMinDepth && d <= in.slab_thickness + kDepthTolerance)) {
      b.Refuse("Nutzhöhe in x oder y kleiner als 1 cm oder größer als die Plattendicke"_cp,
               kGeometry, Field::Slab_Depth);
      break;
    }
  // The slab holds its column: asked only of a column, position, outline
  // and depth the bounds take (a wall end's loaded length follows from d),
  // so that a value refused above is not named a second time through the
  // outline it builds.
  if (!b.Refused_In("Stuetze") && !b.Refused_In("Stellung") && !b.Refused_In("Platte")) {
    // One reading of the outline for both (Dst_Column_In_Slab and
    // Dst_Slab_Edges_Mismatch); a footing's outline names no edges.
    const Dst_Outline_Reading reading = Dst_Read_Outline(in);
    if (!reading.holds_column)
      b.Refuse(Not_In_Slab_Reason(in), kGeometry, Field::Column_Width);
    else if (in.slab_kind != DST_SLAB_FOOTING)
      Check_Slab_Edges(b, in, reading.mismatch);
  }
  // What needs the column and the slab together: under DIN 1045-1 a
  // circular column of at most 3.5 d, as the geometry sheet demands (and
  // the parameter sheet, where the norm is chosen).
  if (Dst_Get_Norm_Choice() == DST_NORM_DIN1045 &&
      Dst_Circle_Too_Wide_For_DIN(in.column_kind, in.column_b, in.depth)) {
    b.Section("Stuetze");
    b.Refuse("Kreisstütze nach DIN 1045-1 nur bis zum Durchmesser 3.5*mittl. Nutzhöhe"_cp,
             kGeometry | kParameters, Field::Column_Width);
  }
}

void Check_Parameters(Bounds& b, const Dst_Input_Record& in) {
  b.Section("beta");
  b.Size(in.beta_value, kBeta, kParameters, Field::Beta);
  // Only a user-defined factor is read from the field; the other modes
  // compute it, so an old value there is left as it stands.
  if (in.beta_mode == DST_BETA_USER && !(in.beta_value >= kMinBeta))
    b.Refuse("benutzerdefinierter Lasterhöhungsfaktor kleiner als 1"_cp, kParameters,
             Field::Beta);
  b.Section("Spez. Parameter");
  b.Size(in.fixed_distance, "fixed_distance", 0);
  b.Size(in.fixed_factor, "fixed_factor", 0);
  b.Section("Laengsbewehrung");
  // The sheet's a_s,zug, which it copies into the strips' fields: named first.
  struct Steel_Value {
    Named_Value v;
    bool area;  // a reinforcement area, not a strip width
  };
  const Steel_Value steel[] = {{{in.as_x, "a_s,zug,x", Field::Tension_X}, true},
                               {{in.as_y, "a_s,zug,y", Field::Tension_Y}, true},
                               {{in.strip_width_y, "strip_width_y", Field::None}, false},
                               {{in.strip_width_x, "strip_width_x", Field::None}, false},
                               {{in.as_strip_x, "as_strip_x", Field::None}, true},
                               {{in.as_strip_y, "as_strip_y", Field::None}, true}};
  // No slab holds more than 4 % of its section (h times 1 m) in one
  // direction; the sheet shows a_s in cm²/m.
  const double as_max = kMaxSteelRatio * in.slab_thickness;
  for (const auto& [v, area] : steel) {
    b.Size(v.value, v.name, kParameters, v.field);
    if (v.value < 0.0) {
      b.Refuse(std::string("negative Streifenbreite oder Bewehrung: ") + v.name, kParameters,
               v.field);
    } else if (area && v.value > as_max + kAreaTolerance) {
      char reason[160];
      std::snprintf(reason, sizeof reason,
                    "%s größer als 4 %% des Plattenquerschnitts: max. %.2f cm²/m"_cp, v.name,
                    as_max * 1e4);
      b.Refuse(reason, kParameters, v.field);
    }
  }
  b.Section("Durchstanzbewehrung");
  b.Size(in.bar_diameter_max, "bar_diameter_max", 0);
  // Stirrups (90) or bent-up bars as steep as the norm takes them.
  const Dst_Angle_Range angles = Dst_Bent_Up_Angles(Dst_Get_Norm_Choice());
  if (!(in.bar_angle >= angles.min && in.bar_angle <= 90.0)) {
    b.Refuse("Neigungswinkel der Durchstanzbewehrung außerhalb 45° bis 90°"_cp, kParameters,
             Field::Bar_Angle);
  } else if (Dst_Bent_Up_Bars(in.bar_angle) && in.bar_angle > angles.max) {
    // In the parameter sheet's words, with the norm's range.
    char reason[160];
    std::snprintf(reason, sizeof reason,
                  "Neigungswinkel darf den Wert %.1f nicht überschreiten (aufgebogene Stäbe "
                  "nach %s: %.0f° bis %.0f°)"_cp,
                  angles.max, angles.rule, angles.min, angles.max);
    b.Refuse(reason, kParameters, Field::Bar_Angle);
  }
  // The factors of d the sheet offers: row spacing 0.5 to 0.75, zone 0.5 to 1.5.
  const auto within = [](double v, double low, double high) {
    return v >= low - kDepthTolerance && v <= high + kDepthTolerance;
  };
  constexpr const char* kFactor =
      "Faktor für Reihenabstand oder Bewehrungsbereich außerhalb des Bereichs"_cp;
  if (!within(in.row_spacing_factor, 0.5, 0.75))
    b.Refuse(kFactor, kParameters, Field::Row_Spacing);
  if (!within(in.zone_factor, 0.5, 1.5)) b.Refuse(kFactor, kParameters, Field::Zone);
  b.Section("Querkraftnachweis");
  b.Size(in.shear_region_share, "v_Ed,Quer", kParameters, Field::Shear_Share);
  b.Size(in.strut_angle, "Druckstrebenneigungswinkel", kParameters, Field::Strut_Angle);
}

void Check_Openings(Bounds& b, const Dst_Input_Record& in) {
  b.Section("Lochflaechen");
  if (in.openings.size() > static_cast<std::size_t>(DST_CALC_OPENINGS))
    b.Refuse("mehr als 9 Lochflächen"_cp, kGeometry, Field::Opening);
  int number = 0;
  for (const Dst_Opening& o : in.openings) {
    const std::string which = std::string(kOpening) + std::to_string(++number);
    for (const double v : {o.x, o.y, o.dim_1, o.dim_2})
      b.Size(v, which.c_str(), kGeometry, Field::Opening);
    // A circle needs its diameter only. The opening is named by its row of
    // the geometry sheet's table.
    if (!(o.dim_1 > kDepthTolerance && (o.form == 2 || o.dim_2 > kDepthTolerance)))
      b.Refuse(which + " ohne positive Abmessungen", kGeometry, Field::Opening);
    // The column stands at the origin; an opening over it leaves no perimeter.
    const bool over_column =
        o.form == 2 ? std::hypot(o.x, o.y) < o.dim_1 / 2.0
                    : std::fabs(o.x) < o.dim_1 / 2.0 && std::fabs(o.y) < o.dim_2 / 2.0;
    if (over_column) b.Refuse(which + " über dem Stützenmittelpunkt"_cp, kGeometry, Field::Opening);
  }
  b.Section("Mindestlaengsbew");
  b.Size(in.span_x, kSpanX, kGeometry, Field::Span_X);
  b.Size(in.span_y, kSpanY, kGeometry, Field::Span_Y);
  b.Size(in.scaled_value, "scaled_value", 0);
}

// The values of a load case, each with its name and its cell of the load
// sheet: a table of the program, so that a list of thousands of cases is
// checked without building one a case.
struct Load_Value {
  double Dst_Load_Case::*value;
  const char* name;
  Field field;
};
constexpr Load_Value kLoadValues[] = {
    {&Dst_Load_Case::v_ed, "V_Ed", Field::Load_V},
    {&Dst_Load_Case::m_ed_x, "M_Ed,x", Field::Load_M_X},
    {&Dst_Load_Case::m_ed_y, "M_Ed,y", Field::Load_M_Y},
    {&Dst_Load_Case::sigma_x, "sigma_Ed,x", Field::Load_Sigma_X},
    {&Dst_Load_Case::sigma_y, "sigma_Ed,y", Field::Load_Sigma_Y},
    {&Dst_Load_Case::soil_pressure, "sigma_Ed,Boden", Field::Load_Soil}};

void Check_Load_Case(Bounds& b, const Dst_Load_Case& c, int number) {
  b.Section("Belastung");
  b.Load_Case(number);
  // A name with its case is made for a refused value only.
  for (const Load_Value& v : kLoadValues)
    if (!Bounds::Sized(c.*v.value))
      b.Size(c.*v.value, (v.name + (" in Lastfall " + std::to_string(number + 1))).c_str(),
             DST_SHEET_LOADS, v.field);
  b.Load_Case(-1);
}

void Check_Loads(Bounds& b, const Dst_Load_List& loads) {
  b.Section("Belastung");
  int number = 0;
  for (const Dst_Load_Case& c : loads.rows) Check_Load_Case(b, c, number++);
  b.Size(loads.slab_weight, "slab_weight", 0);
}

// ---- Writing ----

// Writes fields while every write so far succeeded; ok() tells the outcome.
class Writer {
 public:
  Writer& Comment(const char* text) { return Step(Datfile_Write_Comment(text)); }
  Writer& Int(int value) { return Step(Datfile_Write_Field(&value, 'i')); }
  Writer& Double(double value) { return Step(Datfile_Write_Field(&value, 'd')); }
  Writer& Text(const char* text) { return Step(Datfile_Write_Field(text, 't')); }
  Writer& Newline() { return Step(Datfile_Write_Newline()); }
  Writer& Step(int result) {
    if (result != 0) ok_ = false;
    return *this;
  }
  Writer& Polygon(const Dst_Polygon& p) {
    Int(p.count());
    for (int i = 0; ok_ && i < p.count(); ++i) Double(p.x[i]).Double(p.y[i]);
    return *this;
  }
  bool ok() const { return ok_; }

 private:
  bool ok_ = true;
};

void Write_Steel(Writer& w, int choice, const Mat_Steel_Grade& steel) {
  w.Int(choice);
  if (choice == DST_STEEL_FREE)
    w.Step(Mat_Write_Steel_Grade(&steel));  // ends its line itself
  else
    w.Newline();
}

// One line of text: a load-case name with a line end or tab in it would
// split the field when read back.
std::string One_Line(const char* name) {
  std::string text(name, strnlen(name, DST_NAME_SIZE - 1));
  for (char& c : text)
    if (static_cast<unsigned char>(c) < 32) c = ' ';
  return text;
}

void Write_Sections(Writer& w, const Dst_Input_Record& in, const Dst_Load_List& loads) {
  w.Comment("Norm").Int(Dst_Get_Norm_Choice()).Newline();

  w.Comment("Material").Int(in.concrete_choice);
  if (in.concrete_choice == DST_CONCRETE_FREE)
    w.Step(Mat_Write_Concrete_Grade(&in.concrete));  // ends its line itself
  else
    w.Int(in.concrete.lightweight).Double(in.concrete.density).Double(in.concrete.alpha).Newline();
  Write_Steel(w, in.bending_steel_choice, in.bending_steel);
  Write_Steel(w, in.punching_steel_choice, in.punching_steel);

  w.Comment("Stuetze").Int(in.column_kind).Polygon(in.column);
  w.Double(in.column_cx).Double(in.column_cy).Double(in.column_b).Double(in.column_h);
  w.Double(in.column_area).Newline();
  w.Comment("Stellung").Int(in.column_position).Double(in.edge_distance_x);
  w.Double(in.edge_distance_y).Newline();
  w.Comment("Verstaerkung").Int(in.haunch_kind).Int(in.haunch_shape).Double(in.haunch_value);
  w.Double(in.haunch_length).Newline();

  w.Comment("Platte").Int(in.slab_kind).Int(in.slab.count()).Newline();
  for (int i = 0; w.ok() && i < in.slab.count(); ++i) w.Double(in.slab.x[i]).Double(in.slab.y[i]);
  w.Newline();
  w.Double(in.slab_extent_x).Double(in.slab_extent_y).Double(in.slab_thickness);
  w.Double(in.depth_1).Double(in.depth_2).Double(in.depth).Newline();

  w.Comment("beta").Int(in.beta_mode).Double(in.beta_value).Int(in.beta_switch_2).Newline();
  w.Comment("Spez. Parameter").Int(in.perimeter_iteration).Int(in.annex_rule_switch);
  w.Int(in.iteration_switch_2).Double(in.fixed_distance).Double(in.fixed_factor).Newline();
  w.Comment("Laengsbewehrung").Double(in.strip_width_y).Double(in.strip_width_x);
  w.Double(in.as_strip_x).Double(in.as_strip_y).Double(in.as_x).Double(in.as_y);
  w.Int(in.reinforcement_switch).Newline();
  w.Comment("Durchstanzbewehrung").Int(in.avoid_punching_reinforcement).Double(in.bar_angle);
  w.Double(in.zone_factor).Double(in.row_spacing_factor).Int(in.bar_index);
  w.Double(in.bar_diameter_max).Newline();
  w.Comment("Querkraftnachweis").Int(in.avoid_shear_reinforcement);
  w.Double(in.shear_region_share).Int(in.strut_angle_auto).Double(in.strut_angle).Newline();

  w.Comment("Lochflaechen").Int(static_cast<int>(in.openings.size()));
  for (const Dst_Opening& o : in.openings) {
    if (!w.ok()) break;
    w.Int(o.form).Double(o.x).Double(o.y).Double(o.dim_1).Double(o.dim_2).Newline();
  }
  w.Newline();

  w.Comment("Mindestlaengsbew").Int(in.min_reinforcement).Double(in.span_x);
  w.Double(in.span_y).Newline();
  w.Int(in.progressive_collapse).Newline();
  w.Double(in.scaled_value).Newline();

  w.Comment("Belastung").Int(loads.count()).Newline();
  for (const Dst_Load_Case& c : loads.rows) {
    if (!w.ok()) break;
    w.Int(c.id).Text(One_Line(c.name).c_str()).Double(c.v_ed).Double(c.m_ed_x);
    w.Double(c.m_ed_y).Double(c.sigma_x).Double(c.sigma_y).Double(c.soil_pressure);
    w.Int(c.situation).Newline();
  }
  w.Double(loads.slab_weight).Int(loads.own_weight_switch).Newline();
}

// The folder of a path, with its separator; empty for the current folder.
}  // namespace

Dst_Notice_Switches& Dst_Get_Notice_Switches() {
  return g_notices;
}

int Dst_Get_Notice_Colour() {
  return g_notice_colour;
}

int Dst_Reset_Notice_Switches() {
  g_notices = {1, 1};
  g_notice_colour = Nearest_RGB_Color(255, 255, 120);
  return 0;
}

int Dst_Read_Notice_Block() {
  if (Datfile_Begin_Struct(DST_NOTICE_VERSION) != 0) return 1;
  int switch_1, switch_2;
  if (!Read_Int(&switch_1, Datfile_Get_Version(), 0.0) ||
      !Read_Int(&switch_2, DST_NOTICE_VERSION, 1.0))
    return 1;
  Datfile_End_Struct();
  g_notices = {switch_1, switch_2};
  return 0;
}

int Dst_Write_Notice_Block() {
  Writer w;
  w.Step(Datfile_Write_Struct_Version(DST_NOTICE_VERSION));
  w.Int(g_notices.switch_1).Int(g_notices.switch_2);
  return w.ok() ? 0 : 1;
}

int Dst_Read_Input_File(FILE* stream, Dst_Input_Record* input, Dst_Load_List* loads) {
  g_error[0] = '\0';
  g_reason = nullptr;
  if (!stream || !input || !loads) return 1;
  const int opened = Datfile_Read_Data_Version(stream, DST_DATA_VERSION);
  const double version = Datfile_Get_Version();
  if (opened == 2) {
    std::snprintf(g_error, sizeof g_error,
                  "Datenversion %.2f ist neuer als die des Programms (%.2f)", version,
                  DST_DATA_VERSION);
    return 1;
  }
  if (opened != 0 || version < DST_OLDEST_VERSION) {
    std::snprintf(g_error, sizeof g_error, "%s",
                  "keine lesbare Datenversion ab 2.0 in der ersten Zeile");
    return 1;
  }

  Section("Norm");
  int norm;
  if (!Read_Choice(&norm, DST_NORM_DIN1045, DST_NORM_EC2)) return Failed();
  Dst_Set_Norm_Choice(norm);  // the listed steels below are named by it

  if (!Read_Materials(input) || !Read_Column(input) || !Read_Slab(input) ||
      !Read_Parameters(input) || !Read_Openings(input) || !Read_Minimum_Reinforcement(input) ||
      !Read_Loads(loads))
    return Failed();
  if (version > 2.1) {
    Section("Hinweise");
    if (Dst_Read_Notice_Block() != 0) return Failed();
  }
  // Read whole: every value stays, the first the calculation cannot take is named.
  const std::vector<Dst_Refused_Value> refused = Dst_Check_Input_Values(*input, *loads);
  if (refused.empty()) return 0;
  std::snprintf(g_error, sizeof g_error, "Abschnitt \"%s\": %s", refused[0].section,
                refused[0].reason.c_str());
  return DST_INPUT_VALUE_REFUSED;
}

const char* Dst_Get_Input_File_Error() {
  return g_error;
}

std::vector<Dst_Refused_Value> Dst_Check_Input_Values(const Dst_Input_Record& input,
                                                      const Dst_Load_List& loads) {
  std::vector<Dst_Refused_Value> refused;
  Bounds b(&refused);
  Check_Column(b, input);
  Check_Slab(b, input);
  Check_Parameters(b, input);
  Check_Openings(b, input);
  Check_Loads(b, loads);
  return refused;
}

std::vector<Dst_Refused_Value> Dst_Check_Load_Case(const Dst_Load_Case& load_case, int number) {
  std::vector<Dst_Refused_Value> refused;
  Bounds b(&refused);
  Check_Load_Case(b, load_case, number);
  return refused;
}

void Dst_Frame_Refused_Field(int left, int top, int right, int bottom) {
  const int area = Iva_Get_Current_Area();
  for (int k = 0; k < 2; ++k) {
    const int x1 = left + k, y1 = top + k, x2 = right - k, y2 = bottom - k;
    Sva_Add_Line(area, x1, y1, x2, y1, RED_CI);
    Sva_Add_Line(area, x2, y1, x2, y2, RED_CI);
    Sva_Add_Line(area, x2, y2, x1, y2, RED_CI);
    Sva_Add_Line(area, x1, y2, x1, y1, RED_CI);
  }
}

void Dst_Frame_Refused_Field(const Sva_Element& number_field) {
  // The box the view draws, in red over its dotted line: 7 pixels round the
  // text shown, which is cut to the characters of the format and drawn an
  // even number of pixels wide. Rows of a table 20 pixels apart paint the
  // next one from just below it.
  const Sva_Element& e = number_field;
  char shown[256];
  std::snprintf(shown, sizeof shown, e.text.c_str(), e.number ? *e.number : 0.0);
  std::string text = shown;
  if (static_cast<int>(text.size()) > e.length) text.resize(static_cast<std::size_t>(e.length));
  int width = Sva_Element_Text_Width(text.c_str(), e.font);
  width += width % 2;
  Dst_Frame_Refused_Field(e.x1 - 7, e.y1 - 13, e.x1 + width + 7, e.y1 + 5);
}

std::string Dst_First_Refused_Value() {
  const std::vector<Dst_Refused_Value> refused =
      Dst_Check_Input_Values(Dst_Get_Input(), Dst_Get_Loads());
  if (refused.empty()) return {};
  return std::string("Abschnitt \"") + refused[0].section + "\": " + refused[0].reason;
}

std::string Dst_Sheet_Refusal(const Dst_Input_Record& input, const Dst_Load_List& loads,
                              int sheet) {
  const auto first = [sheet](const Dst_Input_Record& in, const Dst_Load_List& l) {
    for (const Dst_Refused_Value& r : Dst_Check_Input_Values(in, l))
      if (r.sheets & sheet) return "FEHLER: " + r.reason + " !";
    return std::string();
  };
  // The values as confirming and saving will hold them. Holding rounds each
  // value to its nearest of seven digits, never across a bound of seven
  // digits (nor one value across another): values the bounds take stay
  // taken, and only a refused input is held (the writing costs) to ask again.
  if (first(input, loads).empty()) return {};
  Dst_Input_Record held_input = input;
  Dst_Load_List held_loads = loads;
  Dst_Hold_As_Filed(&held_input, &held_loads);
  return first(held_input, held_loads);
}

void Dst_Sheet_Refusal_Slip(const std::string& refusal) {
  if (!Plat_Script_Strict()) return;
  const std::string why = "the sheet refuses a value: " + cp850::To_Utf8(refusal);
  Plat_Script_Value_Slip(Plat_Script_Last_Taken(), why.c_str());
}

int Dst_Write_Input_File(FILE* stream, const Dst_Input_Record* input,
                         const Dst_Load_List* loads) {
  if (!stream || !input || !loads) return 1;
  Writer w;
  w.Step(Datfile_Write_Data_Version(stream, DST_DATA_VERSION));
  if (w.ok()) Write_Sections(w, *input, *loads);
  if (w.ok()) w.Step(Dst_Write_Notice_Block());
  // Buffered bytes that cannot be written show only here.
  if (std::fflush(stream) != 0 || std::ferror(stream)) return 1;
  return w.ok() ? 0 : 1;
}

void Dst_Hold_As_Filed(Dst_Input_Record* input, Dst_Load_List* loads) {
  if (!input || !loads) return;
  // The file in memory, written and read back by the writer and the reader
  // themselves; the reader's state is put back afterwards.
  char* text = nullptr;
  std::size_t size = 0;
  FILE* out = open_memstream(&text, &size);
  if (!out) return;
  const Datfile_State datfile = *Datfile_Get_State();
  const Dst_Notice_Switches notices = g_notices;
  const int norm = Dst_Get_Norm_Choice();
  char error[sizeof g_error];
  std::memcpy(error, g_error, sizeof error);
  const int written = Dst_Write_Input_File(out, input, loads);
  std::fclose(out);
  FILE* in = written == 0 && text ? fmemopen(text, size, "r") : nullptr;
  if (in) {
    Dst_Input_Record held;
    Dst_Init_Input_Record(&held);
    Dst_Load_List held_loads;
    Dst_Init_Load_List(&held_loads);
    const int read = Dst_Read_Input_File(in, &held, &held_loads);
    std::fclose(in);
    // A value the reader cannot place (not finite) stays, for the bounds to name.
    if (read == 0 || read == DST_INPUT_VALUE_REFUSED) {
      held.reserved = input->reserved;
      held_loads.second_rows = std::move(loads->second_rows);
      held_loads.show_all_rows = loads->show_all_rows;
      held_loads.all_rows_limit = loads->all_rows_limit;
      *input = std::move(held);
      *loads = std::move(held_loads);
    }
  }
  std::free(text);
  *Datfile_Get_State() = datfile;
  g_notices = notices;
  Dst_Set_Norm_Choice(norm);
  std::memcpy(g_error, error, sizeof error);
}

int Dst_Save_Input_File(const char* path, const Dst_Input_Record* input, const Dst_Load_List* loads,
                        const std::function<bool()>& may_place) {
  return Plat_Write_Whole_File(
      path, "w", [&](FILE* stream) { return Dst_Write_Input_File(stream, input, loads); },
      may_place);
}
