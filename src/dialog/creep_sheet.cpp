// The creep and shrinkage sheet, built on the dialog runner: one tab whose
// content callback recomputes the results from the current inputs before it
// places the widgets, so every change is shown at once; the confirm check
// refuses missing cross-section data.
//
// The sheet's place on the screen is the runner's; the footer buttons
// (cancel, help, confirm) are the runner's as well.
#include "dialog/creep_sheet.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>

#include "dialog/dialog_runner.h"
#include "dialog/field_widgets.h"
#include "dialog/number_fields.h"
#include "material/creep.h"
#include "platform/cp850.h"
#include "platform/oli_words.h"
#include "platform/message_box.h"

namespace {

constexpr double kFinalAge = 25550.0;  // 70 years

// The working copy the sheet edits.
struct Creep_Sheet {
  int mode = 0;
  int creep_on = 1, shrinkage_on = 1;
  double phi = 0.0, eps_cs = 0.0;
  int cement_class = 0;
  double humidity = 70.0;
  double area = 0.0, perimeter = 0.0, h0 = 0.0, t0 = 28.0, factor = 1.0;
  int derive_h0 = 1;  // 1: h0 = 2A/u, 2: h0 given
  double fcm = 0.0, fck = 0.0;
};
Creep_Sheet sheet;

// Results from the inputs, with the inputs held in their ranges.
void Recompute() {
  Creep_Sheet& s = sheet;
  s.humidity = std::clamp(s.humidity, 40.0, 100.0);
  if (s.t0 < -0.001) s.t0 = 0.0;
  if (s.factor < -0.001) s.factor = 0.0;
  if (s.derive_h0 == 1) s.h0 = s.perimeter > 0.001 ? 2.0 * s.area / s.perimeter : 0.0;
  const double h0_mm = 10.0 * s.h0;
  if (s.creep_on)
    s.phi = h0_mm > 0.001
                ? Mat_Calc_Creep_Coefficient(s.humidity, s.cement_class, h0_mm,
                                             std::min(s.t0, kFinalAge), kFinalAge, s.fcm) *
                      s.factor
                : 0.0;
  if (s.shrinkage_on)
    s.eps_cs = h0_mm > 0.001 ? Mat_Calc_Shrinkage_Strain(s.humidity, s.cement_class, h0_mm, 0.0,
                                                         kFinalAge, s.fcm, s.fck)
                             : 0.0;
}

// A line written around a number field, whose place its run of blanks
// holds: the text before the run at x, the field at field_x (or just after
// that text where it reaches further), the rest of the text after the field.
void Around_Field(int x, int y, const char* text, int field_x, int* state,
                  const std::function<int(int)>& field) {
  const std::string line = text;
  const std::size_t gap = line.find("   ");
  const std::size_t rest = gap == std::string::npos ? gap : line.find_first_not_of(' ', gap);
  if (gap > 0)
    field_x = std::max(field_x, x + Iva_Add_Label(x, y, line.substr(0, gap).c_str(), state) + 4);
  const int width = field(field_x);
  if (rest != std::string::npos) Iva_Add_Label(field_x + width + 4, y, text + rest, state);
}

const char kCementNames[] =
    "32.5 N         32.5 R         42.5 N         42.5 R         52.5 N         52.5 R         ";

void Content(int, int) {
  Recompute();
  Creep_Sheet& s = sheet;
  static int on = 1, off = 0, read_only = -1;
  int* creep_state = s.creep_on ? &on : &off;
  int* shrink_state = s.shrinkage_on ? &on : &off;
  int* any_state = s.creep_on || s.shrinkage_on ? &on : &off;

  if (s.mode == 0) {
    Iva_Add_Check_Box(9, 45, "Kriechzahl berechnen", &s.creep_on, &on);
    Iva_Add_Check_Box(9, 71, "Schwindmaß berechnen"_cp, &s.shrinkage_on, &on);
  } else {
    Iva_Add_Label(9, 45, "Endkriechzahl berechnen", s.mode == 2 ? &off : &on);
    Iva_Add_Label(9, 71, "Endschwindmaß berechnen"_cp, s.mode == 1 ? &off : &on);
  }
  Iva_Add_Number_Field(218, 43, &s.phi, 5, 3, s.mode == 2 ? &read_only : creep_state);
  Iva_Add_Number_Field(218, 69, &s.eps_cs, 5, 3, shrink_state);
  Iva_Add_Choice_List(167, 104, kCementNames, nullptr, 15, 6, &s.cement_class, any_state);
  Around_Field(15, 129, "relative Luftfeuchte 40% ≤             %  ≤ 100%"_oli, 183, any_state,
               [&](int x) { return Iva_Add_Number_Field(x, 129, &s.humidity, 3, 0, any_state); });

  Iva_Add_Label(15, 160, "der Trocknung ausgesetzer", any_state);
  int* from_area = s.derive_h0 == 1 ? any_state : &off;
  int* given = s.derive_h0 == 2 ? any_state : &off;
  Iva_Add_Radio_Button(15, 189, "", 1, &s.derive_h0, any_state);
  // The symbols at x 140, or clear of the names where these reach further.
  int x = std::max(140, 40 + Iva_Add_Label(40, 170, "Querschnittsumfang"_cp, from_area) + 4);
  Around_Field(x, 170, "u =                       cm", 183, from_area,
               [&](int at) { return Iva_Add_Number_Field(at, 170, &s.perimeter, 8, 1, from_area); });
  x = std::max(140, 40 + Iva_Add_Label(40, 201, "Querschnittsfläche"_cp, from_area) + 4);
  Around_Field(x, 201, "A  =                       cm²"_cp, 183, from_area,
               [&](int at) { return Iva_Add_Number_Field(at, 201, &s.area, 8, 1, from_area); });
  Iva_Add_Radio_Button(15, 235, "", 2, &s.derive_h0, any_state);
  // h_0 = 2 A_c / u: each symbol with its subscript, then the field.
  x = std::max(60, 40 + Iva_Add_Symbol(40, 233, "h", "0", given) + 2);
  x += Iva_Add_Label(x, 233, "= 2", given) + 2;
  x += Iva_Add_Symbol(x, 233, "A", "c", given) + 2;
  Around_Field(x, 233, "/ u =                       cm", 183, given,
               [&](int at) { return Iva_Add_Number_Field(at, 233, &s.h0, 8, 1, given); });

  Iva_Add_Label(15, 264, "Belastungsbeginn", creep_state);
  Iva_Add_Symbol(140, 264, "t", "0k", creep_state);
  Around_Field(160, 264, "=              d", 183, creep_state,
               [&](int x) { return Iva_Add_Number_Field(x, 264, &s.t0, 3, 0, creep_state); });
  Iva_Add_Label(15, 295, "effektive Kriechzahl", creep_state);
  Iva_Add_Number_Field(183, 295, &s.factor, 4, 2, creep_state);
}

// Keeps the sheet open when the notional size cannot be derived.
int Confirm_Check() {
  Recompute();
  const Creep_Sheet& s = sheet;
  if (!s.creep_on && !s.shrinkage_on) return 0;
  if (s.derive_h0 == 1 && (s.perimeter < 0.001 || s.area < 0.001)) {
    PrintMessage("%s", "Querschnittsangaben überprüfen !"_cp);
    return 1;
  }
  return 0;
}

}  // namespace

int Mat_Edit_Creep_Shrinkage(int mode, double* phi, double* eps_cs, int* creep_switch,
                             int* shrinkage_switch, int* cement_class, double* humidity,
                             double* area, double* perimeter, double* h0, double* t0,
                             double* creep_factor, double fcm, double fck) {
  if (!phi || !eps_cs || !creep_switch || !shrinkage_switch || !cement_class || !humidity ||
      !area || !perimeter || !h0 || !t0 || !creep_factor)
    return 0;
  Creep_Sheet& s = sheet;
  s = Creep_Sheet{};
  s.mode = mode == 1 || mode == 2 ? mode : 0;
  s.creep_on = s.mode != 2;
  s.shrinkage_on = s.mode != 1;
  s.phi = *phi;
  s.eps_cs = *eps_cs;
  s.cement_class = std::clamp(*cement_class, 0, 5);
  s.humidity = *humidity;
  s.perimeter = *perimeter < -0.1 ? 0.0 : *perimeter;
  s.area = *area < -0.1 ? 0.0 : *area;
  s.derive_h0 = *h0 < -0.1 ? 1 : 2;
  s.h0 = *h0 < -0.1 ? 0.0 : *h0;
  s.t0 = *t0;
  s.factor = *creep_factor;
  s.fcm = fcm;
  s.fck = fck;

  Iva_Dialog_Record record;
  Iva_Init_Dialog_Record(&record);
  const char* title = s.mode == 1   ? "Endkriechzahl"
                      : s.mode == 2 ? "Endschwindmaß"_cp
                                    : "Kriechzahl und Schwindmaß"_cp;
  std::snprintf(record.title, sizeof record.title, "%s", title);
  std::snprintf(record.help_topic, sizeof record.help_topic, "%s", "CALC_MATERIAL");
  record.confirm_check = Confirm_Check;
  // The page holds every line down to the creep factor and the φ field.
  record.maximum_width = 300;
  record.maximum_height = 310;
  Iva_Tab_Record tab;
  Iva_Init_Tab_Records(1, &tab);
  tab.content_callback = Content;
  if (!Iva_Run_One_Tab_Dialog(&record, &tab)) return 0;

  Recompute();
  if (s.creep_on || s.shrinkage_on) {
    *cement_class = s.cement_class;
    *humidity = s.humidity;
    *perimeter = s.perimeter;
    *area = s.area;
    *h0 = s.derive_h0 == 2 ? s.h0 : -1.0;
    if (s.creep_on) {
      *t0 = s.t0;
      *creep_factor = s.factor;
    }
  }
  *creep_switch = s.creep_on ? 1 : 0;
  *shrinkage_switch = s.shrinkage_on ? 1 : 0;
  *phi = s.phi;
  *eps_cs = s.eps_cs;
  return 1;
}
