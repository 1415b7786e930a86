// The parameter sheet on the dialog runner. The content callback lays the
// groups out from top to bottom; since the runner rebuilds the content after
// every change, the groups that hang on a switch (β value, stirrups or
// bent-up bars, the shear-region fields) come and go at once. A choice in
// a grade chooser rebuilds that grade record on the next pass.
#include "frame/param_sheet.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "base/rounding.h"
#include "dialog/dialog_runner.h"
#include "dialog/field_widgets.h"
#include "dialog/grade_choosers.h"
#include "dialog/number_fields.h"
#include "dialog/view_areas.h"
#include "dialog/view_elements.h"
#include "frame/input_data.h"
#include "frame/input_file.h"
#include "material/bars.h"
#include "platform/cp850.h"
#include "platform/message_box.h"
#include "platform/oli_words.h"
#include "platform/pixel.h"
#include "platform/script.h"

namespace {

constexpr int kX = 20;
constexpr int kLine = 22;      // from one line to the next
constexpr int kGroupGap = 14;  // between groups
constexpr int kDiameterSlot = 5;
constexpr double kMaxBeta = 1e9;  // no upper limit of its own; the input file's largest number
// Inclination of bent-up bars (degrees); 90 marks stirrups in the records.
constexpr double kBentUpMin = 45.0, kBentUpMax = 60.0;
constexpr double kStirrupAngle = 90.0;

struct Param_Sheet {
  bool ready = false;
  Iva_Dialog_Record record;
  Iva_Tab_Record tab;
  Dst_Geometry_Record* geometry = nullptr;
  Dst_Param_Record* params = nullptr;
  double d = 0.0;
  Iva_Grade_List* concrete_list = nullptr;
  Iva_Grade_List* steel_list = nullptr;
  int concrete_index = 0, steel_index = 0;
  int applied_concrete = 0, applied_steel = 0;  // entries the records were built from
  char diameters[BEW_DIAMETER_COUNT * kDiameterSlot] = {};
  int norm = DST_NORM_EC2;
  int applied_norm = DST_NORM_EC2;  // the norm the listed steel is named for
  int load_assignment = 0;
  // Copies of input fields that the sheet edits or hands back.
  int perimeter_iteration = 1;
  double fixed_distance = 1.0;
  double fixed_factor = 0.5;
  int iteration_switch_2 = 0;
  int beta_switch_2 = 0;
  int progressive_collapse = 1;
};
Param_Sheet sheet;

int on = 1, read_only = -1;

// The input as a confirmation of the sheet's values would store it. While
// the sheet runs, a field may show its value in another unit (a_s in
// cm²/m): the records take it back in their own.
Dst_Input_Record Stored_Input() {
  const auto own = [](const double& shown) { return shown / Iva_Get_Field_Factor(&shown); };
  Dst_Geometry_Record g = *sheet.geometry;
  Dst_Param_Record p = *sheet.params;
  g.concrete.density = own(sheet.geometry->concrete.density);
  g.concrete.alpha = own(sheet.geometry->concrete.alpha);
  for (double Dst_Param_Record::*v :
       {&Dst_Param_Record::beta_value, &Dst_Param_Record::as_x, &Dst_Param_Record::as_y,
        &Dst_Param_Record::bar_angle, &Dst_Param_Record::row_spacing_factor,
        &Dst_Param_Record::zone_factor, &Dst_Param_Record::shear_region_share,
        &Dst_Param_Record::strut_angle})
    p.*v = own(sheet.params->*v);
  Dst_Input_Record stored = Dst_Get_Input();
  Dst_Convert_Geometry_To_Input(&stored, &g, &p);
  return stored;
}

// On confirmation: a value outside the bounds the input is read and saved
// with is refused in their words (DIN 1045-1 chosen for a circular column
// wider than its rule takes among them, as the geometry sheet refuses it);
// nonzero keeps the sheet open.
int Confirm_Check() {
  Dst_Set_Norm_Choice(sheet.norm);  // the bounds of the norm chosen
  const std::string refused =
      Dst_Sheet_Refusal(Stored_Input(), Dst_Get_Loads(), DST_SHEET_PARAMETERS);
  if (refused.empty()) return 0;
  PrintMessage("%s", refused.c_str());
  Dst_Sheet_Refusal_Slip(refused);
  return 1;
}

void Setup(int) {
  const Dst_Input_Record& in = Dst_Get_Input();
  sheet.perimeter_iteration = in.perimeter_iteration;
  sheet.fixed_distance = in.fixed_distance;
  sheet.fixed_factor = in.fixed_factor;
  sheet.iteration_switch_2 = in.iteration_switch_2;
  sheet.beta_switch_2 = in.beta_switch_2;
  sheet.progressive_collapse = in.progressive_collapse;
  Dst_Geometry_Record& g = *sheet.geometry;
  sheet.concrete_list = Iva_Build_Concrete_Grade_List(2, 15);
  sheet.concrete_index = Iva_Find_Grade_List_Index(
      sheet.concrete_list, g.concrete_choice, g.concrete.lightweight ? IVA_GRADE_LIGHTWEIGHT : 0);
  sheet.steel_list = Iva_Build_Steel_Grade_List(2);
  sheet.steel_index = Iva_Find_Grade_List_Index(sheet.steel_list, g.steel_choice, 0);
  sheet.applied_concrete = sheet.concrete_index;
  sheet.applied_steel = sheet.steel_index;
  sheet.applied_norm = sheet.norm;
  for (int i = 0; i < BEW_DIAMETER_COUNT; ++i)
    std::snprintf(sheet.diameters + i * kDiameterSlot, kDiameterSlot, "%2.0f",
                  1000.0 * Bew_Diameter_Table[i]);
  sheet.load_assignment = Round_To_Decimals(std::fabs(sheet.params->shear_region_share), 2) != 0.0;
}

// Rebuilds the grade records after a choice in a chooser. A listed steel
// is named after the norm (BSt 500 (A) under DIN 1045-1, B500A otherwise),
// so a change of the norm renames it as the input file would on reading.
void Material_Change() {
  Dst_Geometry_Record& g = *sheet.geometry;
  if (sheet.norm != sheet.applied_norm) {
    sheet.applied_norm = sheet.norm;
    if (g.steel_choice == 3 || g.steel_choice == 4)
      Dst_Init_Listed_Steel(&g.steel, g.steel_choice - 3);
    // The report verifies the first load case only: said when it is chosen.
    const int cases = static_cast<int>(Dst_Get_Loads().rows.size());
    if (sheet.norm == DST_NORM_DIN1045 && cases > 1)
      PrintMessage("Dieses Programm weist nach DIN 1045-1 nur das erste Lastkollektiv nach:\n"
                   "%s nicht nachgewiesen!"_cp,
                   Dst_DIN_Unverified_Cases(cases).c_str());
  }
  if (sheet.concrete_index == sheet.applied_concrete && sheet.steel_index == sheet.applied_steel)
    return;
  if (sheet.concrete_index != sheet.applied_concrete) {
    sheet.applied_concrete = sheet.concrete_index;
    int code = 0, flags = 0;
    Iva_Get_Grade_List_Entry(sheet.concrete_list, sheet.concrete_index, &code, &flags);
    if (code >= 0) {
      g.concrete_choice = code;
      const int lightweight = (flags & IVA_GRADE_LIGHTWEIGHT) ? 1 : 0;
      if (code < 5)
        Mat_Convert_Old_Concrete_Grade(&g.concrete, code);
      else if (code < DST_CONCRETE_FREE)
        Mat_Init_Concrete_Grade(&g.concrete, code - 5, lightweight, g.concrete.density);
      else
        std::snprintf(g.concrete.name, sizeof g.concrete.name, "%s", "Frei");
    }
  }
  if (sheet.steel_index != sheet.applied_steel) {
    sheet.applied_steel = sheet.steel_index;
    int code = 0;
    Iva_Get_Grade_List_Entry(sheet.steel_list, sheet.steel_index, &code, nullptr);
    if (code >= 0) {
      g.steel_choice = code;
      if (code < 3)
        Mat_Convert_Old_Steel_Grade(&g.steel, code);
      else if (code > 4)
        std::snprintf(g.steel.name, sizeof g.steel.name, "%s", "Frei");
      else
        Dst_Init_Listed_Steel(&g.steel, code - 3);
    }
  }
  // The footing stays as the record holds it; a wall end's outline on it
  // follows d.
  if (g.slab_kind == DST_SLAB_FOOTING) Dst_Build_Footing_Column(&g);
}

int Title(int y, const char* text) {
  Iva_Add_Label_Shadowed(kX, y, text, &on);
  return y + kLine + 2;
}

// "name = [field] * d = ... cm": a factor of d and the length it gives.
int Factor_Line(int x, int y, double* factor, double minimum, double maximum, const char* name) {
  x += Iva_Add_Number_Field_Checked(x, y, factor, 1.0, 4, 2, minimum, maximum, name, &on) + 4;
  x += Iva_Add_Label(x, y, "* d", &on) + 8;
  Iva_Add_Label_Format(x, y, "= %.2f cm", *factor * sheet.d * 100.0);
  return y + kLine;
}

// What the slab kind chosen cannot have, as the sheet says it before it is
// confirmed away (two lines; none when nothing goes): the one text of the
// sheet and of the line a scripted confirmation says.
std::vector<std::string> Dropped_Lines() {
  const Dst_Geometry_Record& g = *sheet.geometry;
  const std::vector<std::string> dropped = Dst_Dropped_By_Kind(g, Stored_Input(), true);
  if (dropped.empty()) return {};
  // Why: the slab kind, or under a flat slab a wall (a file written by
  // hand may name a haunch there), which has no edge distances either.
  const bool wall = g.slab_kind == DST_SLAB_FLAT;
  const char* why =
      wall ? "Wandende und Wandecke haben keine Verstärkung: mit dem Bestätigen"_cp
      : g.slab_kind == DST_SLAB_GROUND
          ? "Eine Bodenplatte wird ohne Verstärkung nachgewiesen: mit dem Bestätigen"_cp
          : "Ein Einzelfundament wird ohne Verstärkung nachgewiesen: mit dem Bestätigen"_cp;
  return {why, std::string("entfällt die "_cp) + Dst_Join_Names(dropped) +
                   (wall ? "." : "; die Randabstände bleiben."_cp)};
}

int Slab_Group(int y) {
  Dst_Geometry_Record& g = *sheet.geometry;
  y = Title(y, "Plattentyp");
  Iva_Add_Radio_Button(kX, y, "Deckenplatte", DST_SLAB_FLAT, &g.slab_kind, &on);
  Iva_Add_Radio_Button(kX + 200, y, "Bodenplatte", DST_SLAB_GROUND, &g.slab_kind, &on);
  y += kLine;
  const std::vector<std::string> dropped = Dropped_Lines();
  if (!dropped.empty()) {
    Iva_Add_Label(40, y, dropped[0].c_str(), &on);
    y += 16;
    Iva_Add_Label(40, y, dropped[1].c_str(), &on);
    y += kLine;
  }
  if (g.slab_kind == DST_SLAB_FLAT && sheet.norm == DST_NORM_EC2) {
    Iva_Add_Check_Box(40, y, "Iteration des krit. Rundschnitts", &sheet.perimeter_iteration, &on);
    y += 20;
  }
  return y + kGroupGap;
}

int Norm_Group(int y) {
  y = Title(y, "Bemessungsnorm");
  Iva_Add_Radio_Button(kX, y, "DIN EN 1992-1-1:2011-01", DST_NORM_EC2, &sheet.norm, &on);
  Iva_Add_Radio_Button(kX + 250, y, "DIN 1045-1:2008-08", DST_NORM_DIN1045, &sheet.norm, &on);
  return y + kLine + kGroupGap;
}

int Material_Group(int area, int y) {
  Dst_Geometry_Record& g = *sheet.geometry;
  y = Title(y, "Material");
  y += Iva_Add_Concrete_Grade_Chooser(area, kX, y, &g.concrete, sheet.concrete_list,
                                      &sheet.concrete_index) + kLine + 4;
  y += Iva_Add_Steel_Grade_Chooser(area, kX, y, &g.steel, sheet.steel_list, &sheet.steel_index) +
       kLine;
  return y + kGroupGap;
}

int Beta_Group(int y) {
  Dst_Param_Record& p = *sheet.params;
  y = Title(y, "Lasterhöhungsfaktor zur Berücksichtigung der nichtrotationssym. Querkraftverteilung"_cp);
  // The note on a chosen method stands at x 290, or after its button's text
  // where that text reaches further.
  const auto note = [&](int width) { return std::max(290, kX + width + 4); };
  int w = Iva_Add_Radio_Button(kX, y, "konst. Faktor für ausgesteifte Systeme"_cp, DST_PARAM_BETA_CONSTANT, &p.beta_mode, &on);
  if (p.beta_mode == DST_PARAM_BETA_CONSTANT) Iva_Add_Label(note(w), y, " (entsprechend Bild 6.21)", &on);
  y += kLine;
  if (sheet.norm == DST_NORM_DIN1045) {
    w = Iva_Add_Radio_Button(kX, y, "für verschiebliche Systeme"_cp, DST_PARAM_BETA_EXACT, &p.beta_mode, &on);
    if (p.beta_mode == DST_PARAM_BETA_EXACT) Iva_Add_Label(note(w), y, "(nach DAfStb-Heft 525)", &on);
  } else {
    w = Iva_Add_Radio_Button(kX, y, "genaueres Verfahren", DST_PARAM_BETA_EXACT, &p.beta_mode, &on);
    if (p.beta_mode == DST_PARAM_BETA_EXACT) Iva_Add_Label(note(w), y, "(aus plastischer Spannungsverteilung)", &on);
  }
  y += kLine;
  Iva_Add_Radio_Button(kX, y, "benutzerdefiniert", DST_PARAM_BETA_USER, &p.beta_mode, &on);
  if (p.beta_mode == DST_PARAM_BETA_USER) {
    const int w = Iva_Add_Label(290, y, "β ="_oli, &on);
    // β < 1 would verify less than the load: held at 1 with a note.
    Iva_Add_Number_Field_Checked(290 + w + 4, y, &p.beta_value, 1.0, 4, 2, 1.0, kMaxBeta,
                                 "Lasterhöhungsfaktor"_cp, &on);
  }
  return y + kLine + kGroupGap;
}

int Tension_Line(int y, const char* subscript, double* value) {
  int x = kX + Iva_Add_Symbol(kX, y, "a", subscript, &on) + 4;
  x += Iva_Add_Label(x, y, "=", &on) + 4;
  x += Iva_Add_Number_Field_Factor(x, y, value, 10000.0, 6, 2, &on) + 4;
  Iva_Add_Label(x, y, "cm²/m"_cp, &on);
  return y + kLine;
}

int Tension_Group(int y) {
  Dst_Param_Record& p = *sheet.params;
  y = Title(y, "verankerte Zugbewehrung");
  y = Tension_Line(y, "s,zug,x", &p.as_x);
  y = Tension_Line(y, "s,zug,y", &p.as_y);
  // The fields show cm²/m; the ratio takes m²/m.
  const double ax = p.as_x / Iva_Get_Field_Factor(&p.as_x);
  const double ay = p.as_y / Iva_Get_Field_Factor(&p.as_y);
  const double rho = sheet.d > 0.0 && ax * ay > 0.0 ? 100.0 * std::sqrt(ax * ay) / sheet.d : 0.0;
  Iva_Add_Label_Format(kX, y, "mittlerer Zuglängsbew.grad ρ = %.3f %%"_oli, rho);
  return y + kLine + kGroupGap;
}

int Design_Group(int y) {
  Dst_Param_Record& p = *sheet.params;
  y = Title(y, "Bemessung");
  Iva_Add_Check_Box(kX, y, "Durchstanzbewehrung möglichst vermeiden"_cp,
                    &p.avoid_punching_reinforcement, &on);
  y += kLine;
  int x = kX + Iva_Add_Label(kX, y, "Maximaler Stabdurchmesser  d", &on);
  x += Iva_Add_Symbol(x, y, "", "s", &on) + 6;
  x += Iva_Add_Choice_List(x, y, sheet.diameters, nullptr, kDiameterSlot, BEW_DIAMETER_COUNT,
                           &p.bar_index, &on) + 4;
  Iva_Add_Label(x, y, "mm", &on);
  y += kLine;
  Iva_Add_Label(kX, y, "Ausbildung der Bewehrung", &on);
  Iva_Add_Radio_Button(kX + 200, y, "als Bügel"_cp, 0, &p.bent_up_bars, &on);
  Iva_Add_Radio_Button(kX + 310, y, "aufgebogene Längsbewehrung"_cp, 1, &p.bent_up_bars, &on);
  y += kLine;
  if (p.bent_up_bars == 0) {
    x = kX + Iva_Add_Label(kX, y, "Abstand zwischen den Bügelreihen  s"_cp, &on);
    x += Iva_Add_Symbol(x, y, "", "w", &on) + 4;
    x += Iva_Add_Label(x, y, "=", &on) + 4;
    return Factor_Line(x, y, &p.row_spacing_factor, 0.5, 0.75,
                       "Faktor für Abstand der Bügelreihen"_cp) + kGroupGap;
  }
  // Bent-up bars just chosen still carry the stirrups' 90 degrees: their
  // field starts at the smallest angle allowed (the smaller resistance),
  // not at a value the field itself refuses.
  if (std::fabs(p.bar_angle - kStirrupAngle) < 1e-9) p.bar_angle = kBentUpMin;
  x = kX + Iva_Add_Label(kX, y, "Neigungswinkel α ="_oli, &on) + 4;
  x += Iva_Add_Number_Field_Checked(x, y, &p.bar_angle, 1.0, 4, 1, kBentUpMin, kBentUpMax,
                                    "Neigungswinkel", &on) + 4;
  Iva_Add_Label(x, y, "°"_cp, &on);
  y += kLine;
  x = kX + Iva_Add_Label(kX, y, "Bewehrungsbereich  l", &on);
  x += Iva_Add_Symbol(x, y, "", "w,α"_oli, &on) + 4;
  x += Iva_Add_Label(x, y, "=", &on) + 4;
  return Factor_Line(x, y, &p.zone_factor, 0.5, 1.5, "Bewehrungsbereich") + kGroupGap;
}

int Shear_Region_Group(int y) {
  Dst_Param_Record& p = *sheet.params;
  y = Title(y, "Querkraftnachweis bei großen Lasteinleitungsflächen"_cp);
  Iva_Add_Label(kX, y,
                sheet.norm == DST_NORM_DIN1045
                    ? "In den 'nicht maßgebenden Abschnitten' nach Bild 38 der DIN 1045-1 stellt sich ein ebener "_cp
                    : "In den 'nicht maßgebenden Abschnitten' nach Bild NA.6.12.1 stellt sich ein ebener "_cp,
                &on);
  y += 16;
  Iva_Add_Label(kX, y, "Querkraftabtrag ein. Hierfür kann ein Querkraftnachweis geführt werden."_cp,
                &on);
  y += kLine;
  Iva_Add_Label(kX, y, "Lastzuweisung", &on);
  y += kLine;
  Iva_Add_Radio_Button(kX, y, "Lastabtrag nur über Durchstanzbereiche (kein Querkraftnachweis)"_cp,
                       0, &sheet.load_assignment, &on);
  y += kLine;
  Iva_Add_Radio_Button(kX, y, "Lastabtrag anteilig auch über Querkraftbereiche"_cp, 1,
                       &sheet.load_assignment, &on);
  y += kLine;
  int* share_state = &on;
  if (sheet.load_assignment == 1) {
    p.shear_region_share = std::fmin(std::fmax(p.shear_region_share, 0.0), 1.0);
  } else {
    p.shear_region_share = 0.0;
    share_state = &read_only;
  }
  int x = kX + Iva_Add_Symbol(kX, y, "v", "Ed,Quer", &on) + 4;
  x += Iva_Add_Label(x, y, "=", &on) + 4;
  x += Iva_Add_Number_Field(x, y, &p.shear_region_share, 4, 2, share_state) + 4;
  x += Iva_Add_Label(x, y, "* v", &on);
  Iva_Add_Symbol(x, y, "", "Ed,crit", &on);
  y += kLine;
  if (sheet.load_assignment != 1) return y + kGroupGap;
  Iva_Add_Check_Box(kX, y, "Schubbewehrung möglichst vermeiden"_cp, &p.avoid_shear_reinforcement,
                    &on);
  y += kLine;
  Iva_Add_Label(kX, y, "Druckstrebenneigungswinkel", &on);
  // The options in the columns of those above, each clear of the one
  // before; the angle under the option that asks for it.
  x = kX + 200;
  x += Iva_Add_Radio_Button(x, y, "automatisch wählen"_cp, 1, &p.strut_angle_auto, &on) + 8;
  const int given_x = std::max(x, kX + 310);
  Iva_Add_Radio_Button(given_x, y, "vorgegeben", 0, &p.strut_angle_auto, &on);
  if (p.strut_angle_auto == 0) {
    y += kLine;
    x = given_x + Iva_Add_Label(given_x, y, "θ ="_oli, &on) + 4;
    x += Iva_Add_Number_Field(x, y, &p.strut_angle, 2, 0, &on) + 4;
    Iva_Add_Label(x, y, "°"_cp, &on);
  }
  return y + kLine + kGroupGap;
}

int Minimum_Group(int y) {
  y = Title(y, "Mindestbewehrung");
  Iva_Add_Check_Box(kX, y, "Mindestlängsbewehrung für Querkrafttragfähigkeit ermitteln"_cp,
                    &sheet.params->min_reinforcement, &on);
  y += kLine;
  Iva_Add_Check_Box(kX, y,
                    "Mindestlängsbewehrung zur Vermeidung eines fortschreitenden Versagens"_cp,
                    &sheet.progressive_collapse, &on);
  return y + kLine;
}

// The fields of the sheet whose values the input's bounds refuse
// (Dst_Check_Input_Values), as a confirmation would find them.
std::vector<Dst_Input_Field> Refused_Fields() {
  std::vector<Dst_Input_Field> fields;
  for (const Dst_Refused_Value& r : Dst_Check_Input_Values(Stored_Input(), Dst_Get_Loads()))
    if (r.sheets & DST_SHEET_PARAMETERS) fields.push_back(r.field);
  return fields;
}

// Where a field stands: its number field, else (hidden) the options that
// show it, the first one shown taken.
struct Field_Place {
  Dst_Input_Field field;
  const double* value;
  const int* options[2];
  int own[2];
};

// Frames each refused field in red, as the geometry sheet frames its values.
void Frame_Refused(int area, const std::vector<Dst_Input_Field>& refused) {
  const Sva_Area* a = Sva_Get_Area(area);
  if (!a || refused.empty()) return;
  Dst_Geometry_Record& g = *sheet.geometry;
  Dst_Param_Record& p = *sheet.params;
  using F = Dst_Input_Field;
  const Field_Place places[] = {
      {F::Concrete_Density, &g.concrete.density, {}, {}},
      {F::Concrete_Alpha, &g.concrete.alpha, {}, {}},
      {F::Beta, &p.beta_value, {&p.beta_mode}, {DST_PARAM_BETA_USER}},
      {F::Tension_X, &p.as_x, {}, {}},
      {F::Tension_Y, &p.as_y, {}, {}},
      {F::Bar_Angle, &p.bar_angle, {&p.bent_up_bars}, {1}},
      {F::Row_Spacing, &p.row_spacing_factor, {&p.bent_up_bars}, {0}},
      {F::Zone, &p.zone_factor, {&p.bent_up_bars}, {1}},
      {F::Shear_Share, &p.shear_region_share, {&sheet.load_assignment}, {1}},
      {F::Strut_Angle, &p.strut_angle, {&p.strut_angle_auto, &sheet.load_assignment}, {0, 1}},
      // A circle too wide for DIN 1045-1: the norm chosen here.
      {F::Column_Width, nullptr, {&sheet.norm}, {DST_NORM_DIN1045}},
  };
  for (const Field_Place& place : places) {
    if (std::find(refused.begin(), refused.end(), place.field) == refused.end()) continue;
    const Sva_Element* found = nullptr;
    for (const Sva_Element* e = a->first_element; e && !found; e = e->next)
      if (e->type == SVA_NUMBER_FIELD && place.value && e->number == place.value) found = e;
    if (found) {
      Dst_Frame_Refused_Field(*found);
      continue;
    }
    for (int k = 0; k < 2 && !found; ++k)
      for (const Sva_Element* e = a->first_element; e && !found; e = e->next)
        if (e->type == SVA_RADIO_BUTTON && place.options[k] && e->value == place.options[k] &&
            e->own_value == place.own[k])
          found = e;
    // The option's mark stands 20 pixels left of its text (one more for bold text).
    if (found)
      Dst_Frame_Refused_Field(found->x1 - 22, found->y1 - 12,
                              found->x1 + Sva_Element_Text_Width(found->text.c_str(), found->font) + 4,
                              found->y1 + 4);
  }
}

void Content(int area, int) {
  Dst_Set_Norm_Choice(sheet.norm);
  Material_Change();
  // As the pass begins: the groups below hold some values in their ranges.
  const std::vector<Dst_Input_Field> refused = Refused_Fields();
  int y = 20;
  y = Slab_Group(y);
  y = Norm_Group(y);
  y = Material_Group(area, y);
  y = Beta_Group(y);
  y = Tension_Group(y);
  y = Design_Group(y);
  y = Shear_Region_Group(y);
  Minimum_Group(y);
  Frame_Refused(area, refused);
}

}  // namespace

int Dst_Edit_Parameters(int, int, Dst_Geometry_Record* geometry, Dst_Param_Record* params,
                        double d) {
  if (!geometry || !params) return 0;
  if (!sheet.ready) {
    sheet.ready = true;
    Iva_Init_Dialog_Record(&sheet.record);
    Iva_Init_Tab_Records(1, &sheet.tab);
  }
  const Dst_Geometry_Record saved_geometry = *geometry;
  const Dst_Param_Record saved_params = *params;
  const int saved_norm = Dst_Get_Norm_Choice();
  sheet.geometry = geometry;
  sheet.params = params;
  sheet.d = d;
  sheet.norm = saved_norm;

  Iva_Dialog_Record& r = sheet.record;
  std::snprintf(r.title, sizeof r.title, "%s", "Nachweisparameter");
  std::snprintf(r.help_topic, sizeof r.help_topic, "%s", "Parameter");
  r.maximum_height = 550;
  r.maximum_width = 550;
  std::snprintf(sheet.tab.title, sizeof sheet.tab.title, "%s", "Allgemein");
  sheet.tab.vertical_slider = 1;
  // Where a face wider than the screen's draws the long lines, they are
  // scrolled to; the bar is shown only then.
  sheet.tab.horizontal_slider = 1;
  sheet.tab.setup_callback = Setup;
  sheet.tab.content_callback = Content;
  r.confirm_check = Confirm_Check;
  const int result = Iva_Run_Dialog(&r, 1, &sheet.tab);

  Iva_Free_Grade_List(sheet.concrete_list);
  Iva_Free_Grade_List(sheet.steel_list);
  sheet.concrete_list = sheet.steel_list = nullptr;
  if (!result) {
    *params = saved_params;
    *geometry = saved_geometry;
    Dst_Set_Norm_Choice(saved_norm);
    return 0;
  }
  Dst_Set_Norm_Choice(sheet.norm);
  // A person read what confirming drops on the sheet; a run without one
  // says it where headless messages go, in the same words.
  if (!Plat_User_At_Screen())
    if (const std::vector<std::string> dropped = Dropped_Lines(); !dropped.empty())
      PrintMessage("%s\n%s", dropped[0].c_str(), dropped[1].c_str());
  // A diameter chosen gives the largest bar; one the person left stays as the file has it.
  if (params->bar_index != saved_params.bar_index && params->bar_index >= 0 &&
      params->bar_index < BEW_DIAMETER_COUNT)
    params->bar_diameter_max = Bew_Diameter_Table[params->bar_index];
  // What the slab kind cannot have goes, as the sheet said (a ground slab's haunch).
  Dst_Hold_Kind_Rules(geometry);
  Dst_Input_Record& in = Dst_Get_Input();
  Dst_Convert_Geometry_To_Input(&in, geometry, params);
  // A wall end's outlines the program wrote follow the norm's loaded length.
  if (sheet.norm != saved_norm) Dst_Outlines_For_Norm(&in);
  in.perimeter_iteration = sheet.perimeter_iteration;
  in.fixed_distance = sheet.fixed_distance;
  in.fixed_factor = sheet.fixed_factor;
  in.iteration_switch_2 = sheet.iteration_switch_2;
  in.beta_switch_2 = sheet.beta_switch_2;
  in.progressive_collapse = sheet.progressive_collapse;
  return result;
}
