// The bar-selection sheet: header, rows and the comment dialog.
//
// Choices of this sheet that keep the records sound:
// - a change of one row's multiplier choice sets the multiplier of that
//   row only (Bew_Apply_Multiplier_Choice still sets every registered row
//   on request): the registry may hold rows of earlier sheets, and a row
//   whose multiplier the two-entry list cannot show (3 or 4) would
//   otherwise lose it when another row is changed;
// - a multiplier of 0 (which counts as 1) starts with the choice "1";
// - a cleared required area (1e100) chooses bars for nothing, not for an
//   area beyond any count.
#include "dialog/bar_selection_sheet.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/rounding.h"
#include "base/text.h"
#include "dialog/field_widgets.h"
#include "dialog/number_fields.h"
#include "dialog/view_elements.h"
#include "material/bar_positions.h"
#include "material/bars.h"
#include "oli/oli_format.h"
#include "oli/text_writer.h"
#include "platform/cp850.h"
#include "platform/input_events.h"
#include "platform/pixel.h"
#include "platform/prop_sheet.h"
#include "platform/sheet_controls.h"

namespace {

// Column widths in pixels.
constexpr int kName = 300;
constexpr int kSwitch = 25;
constexpr int kCount = 59;
constexpr int kSpacing = 75;
constexpr int kDiameter = 55;
constexpr int kMultiplier = 47;
constexpr int kArea = 170;
// The limit lies below the 1e100 of a cleared area, so a test with >= finds it without relying on
// exact equality.
constexpr double kCleared = 9e99;
constexpr int kDiameterSlot = 4;
constexpr int kMultiplierSlot = 2;

// The click flag lives here because the click region is given its address and the click is acted
// on in a later draw, after the drawing function has returned.
struct Entry {
  Bew_Position* record = nullptr;
  int comment_clicked = 0;  // set by the comment's click region
};

struct Registry {
  Entry entries[BEW_SELECTION_REGISTRY];
  // Slot written next. Slots below count are filled; count stops at 100 while next wraps, so the
  // 101st new record replaces slot 0 together with a click still pending there.
  int next = 0;
  int count = 0;
};
Registry registry;
// A plain pointer, not owned: the record must stay alive as long as rows are drawn with
// BEW_OPTION_MASTER.
Bew_Position* master = nullptr;
bool texts_built = false;
// One slot of 4 bytes per diameter, three digits and the terminator: 0.012 m becomes "12". The
// choice list is given the slot size to step through the texts.
char diameter_texts[BEW_DIAMETER_COUNT * kDiameterSlot] = {};
const char multiplier_texts[2 * kMultiplierSlot] = {'1', '\0', '2', '\0'};
// States shared by the widgets of the rows, which receive their addresses: 1 editable, 0 grey, -1
// for fields filled by the automatic choice or the master.
int on = 1, grey = 0, read_only = -1;

// The comment dialog's place (centre), kept for the run.
bool comment_placed = false;
int comment_x = 0, comment_y = 0;

void Build_Texts() {
  if (texts_built) return;
  texts_built = true;
  for (int i = 0; i < BEW_DIAMETER_COUNT; ++i)
    std::snprintf(diameter_texts + i * kDiameterSlot, kDiameterSlot, "%.0f",
                  Bew_Diameter_Table[i] * 1000.0);
}

Entry* Find(const Bew_Position* record) {
  for (int i = 0; i < registry.count; ++i)
    if (registry.entries[i].record == record) return &registry.entries[i];
  return nullptr;
}

// Returns the record's entry, taking a new slot when it has none. The choice is derived from the
// multiplier at registration, not on later draws: -2 gives choice 1, and 0 gives choice 0. The
// returned pointer refers to a registry slot, which a later registration may reuse.
Entry* Register(Bew_Position* record) {
  if (Entry* e = Find(record)) return e;
  Entry& e = registry.entries[registry.next];
  e = Entry{record, 0};
  registry.next = (registry.next + 1) % BEW_SELECTION_REGISTRY;
  registry.count = std::min(registry.count + 1, BEW_SELECTION_REGISTRY);
  const int m = record->multiplier == 0 ? 1 : std::abs(record->multiplier);
  record->multiplier_choice = record->multiplier >= -4 && record->multiplier <= 4 ? m - 1 : 4;
  return &e;
}

// Inverse of the derivation in Register, keeping the sign that locks the row's list: multiplier -1
// with choice 1 becomes -2, and 0 with choice 0 becomes 1.
void Apply_Choice(Bew_Position* p) {
  const int sign = p->multiplier < 0 ? -1 : 1;
  p->multiplier = sign * (p->multiplier_choice + 1);
}

// Change callback of a row's multiplier choice.
void Multiplier_Changed(void* value) {
  for (int i = 0; i < registry.count; ++i) {
    Bew_Position* p = registry.entries[i].record;
    // The callback gets the address of the changed value, not the record, so the row is found by
    // comparing that address with the choice field of the registered records.
    if (p && &p->multiplier_choice == value) Apply_Choice(p);
  }
}

int Label(int x, int y, const char* text, int* state, int colour) {
  const int saved = Iva_Get_Text_Colour();
  Iva_Set_Text_Colour(colour);
  const int w = Iva_Add_Label(x, y, text, state);
  Iva_Set_Text_Colour(saved);
  return w;
}

// The provided area and its comparison with the required one (cm²).
int Area_Column(int x, int y, const Bew_Position& r, int* state) {
  char text[80];
  // Areas are stored in m²; the factor 1e4 gives the cm² shown, so 0.000785 m² appears as 7.85.
  const double provided = r.provided_area * 1e4, required = r.required_area * 1e4;
  const int colour = Iva_Get_Text_Colour();
  if (!r.column_switches[3]) {
    std::snprintf(text, sizeof text, "%7.2f", provided);
    return Label(x, y, text, state, colour);
  }
  if (!Bew_Has_Required_Area(&r)) {
    std::snprintf(text, sizeof text, "%7.2f       ---", provided);
    return Label(x, y, text, state, colour);
  }
  if (r.required_area >= kCleared) {
    std::snprintf(text, sizeof text, "%7.2f  < \xEC", provided);
    return Label(x, y, text, state, RED_CI);
  }
  // Six decimals of a m² are 0.01 cm². A required area of 0.0000004 m² (0.004 cm²) rounds to 0 and
  // is shown as constructive instead of being compared.
  if (Round_To_Decimals(r.required_area, 6) == 0.0) {
    std::snprintf(text, sizeof text, "%7.2f", provided);
    const int w = Label(x, y, text, state, colour);
    return w + Label(x + w + 6, y, "(konstruktiv)", state, colour) + 6;
  }
  const char sign = Oli_Compare_Sign(provided, required, 2);
  std::snprintf(text, sizeof text, "%7.2f  %c %7.2f", provided, sign, required);
  return Label(x, y, text, state, sign == '<' ? RED_CI : colour);
}

// Title of the comment dialog: the name, cut to fit the title.
std::string Comment_Title(const Bew_Position& r) {
  char title[100];
  std::snprintf(title, sizeof title, "Kommentar für: '%.49s'"_cp, r.name);
  return title;
}

}  // namespace

void Bew_Set_Master_Position(Bew_Position* record) { master = record; }

void Bew_Clear_Selection_Registry() { registry = Registry{}; }

int Bew_Get_Selection_Registry_Count() { return registry.count; }

void Bew_Apply_Multiplier_Choice() {
  for (int i = 0; i < registry.count; ++i)
    if (Bew_Position* p = registry.entries[i].record) Apply_Choice(p);
}

int Bew_Draw_Selection_Header(int x, int y, int options, int state) {
  if (Iva_Get_Current_Area() < 0) return 0;
  const bool spacing = options & BEW_OPTION_SPACING;
  const bool multiplier = !spacing && !(options & BEW_OPTION_NO_MULTIPLIER);
  int s = state;
  // Spacing mode is 16 pixels longer, the difference between the spacing and count columns (75 -
  // 59). Count mode without the multiplier column gives 731 - 47 = 684.
  const int length = (spacing ? 747 : 731) - ((options & BEW_OPTION_NO_MULTIPLIER) ? kMultiplier : 0);
  Iva_Set_Line_Drawing(1);
  Iva_Draw_World_Line(x, y, x + length, y);
  const int top = y - 6;
  // From here cx advances by the same column constants as in Bew_Draw_Selection_Row; change a
  // width there and here together, through the constant.
  int cx = x;
  Iva_Add_Label(cx, top, "Lage der Bewehrung", &s);
  cx += kName + kSwitch;
  Iva_Add_Label(cx, top, spacing ? "Abstand [cm]" : "Anzahl", &s);
  cx += spacing ? kSpacing : kCount;
  Iva_Add_Label(cx + 12, top, kOliSignDiameter, &s);
  cx += kDiameter;
  if (multiplier) {
    Iva_Add_Label(cx, top - 14, "Schnit-", &s);
    Iva_Add_Label(cx, top, "tigkeit", &s);
    cx += kMultiplier;
  }
  const char* symbol = spacing ? "a" : "A";
  const char* unit = spacing ? "[cm²/m]"_cp : "[cm²]"_cp;
  const int w = Iva_Add_Symbol(cx, top - 14, symbol, "s,vorh", &s);
  Iva_Add_Label(cx, top, unit, &s);
  (void)w;
  Iva_Add_Symbol(cx + 90, top - 14, symbol, "s,erf", &s);
  Iva_Add_Label(cx + 90, top, unit, &s);
  cx += kArea;
  Iva_Add_Label(cx, top, "       Kommentar", &s);
  return length;
}

int Bew_Draw_Selection_Row(int x, int y, Bew_Position* record, int options, int* enable) {
  const int area = Iva_Get_Current_Area();
  if (!record || area < 0) return 0;
  Build_Texts();
  Bew_Position& r = *record;
  Entry* entry = Register(record);
  // A click on the comment in the previous drawing is handled before anything is drawn, so this
  // draw already shows the edited text. The flag is cleared first, so one click opens the dialog
  // once.
  if (entry->comment_clicked) {
    entry->comment_clicked = 0;
    Bew_Edit_Position_Comment(record);
  }
  const bool spacing = options & BEW_OPTION_SPACING;
  const int state = enable ? *enable : 1;
  int* field_state = state != 0 ? &on : &grey;
  int* automatic_state = state != 0 ? &read_only : &grey;
  // The master's own row is excluded, so its diameter stays editable while the other rows follow
  // it.
  const bool from_master = (options & BEW_OPTION_MASTER) && master && master != record;
  if (from_master) {
    // The multiplier and its choice are copied together; otherwise the list would show a value
    // that differs from the one used for the count.
    r.diameter_index = master->diameter_index;
    r.multiplier = master->multiplier;
    r.multiplier_choice = master->multiplier_choice;
  }
  // A negative index is made positive in the record itself, since the choice list below works
  // directly on this field.
  r.diameter_index = std::abs(r.diameter_index);
  int valid = 0;
  const double d = Bew_Get_Diameter(r.diameter_index, &valid);
  const bool cleared = r.required_area >= kCleared;
  // The negated comparison also turns NaN into 0. With 0 the automatic branches give a count or
  // spacing of 0 and skip the calculation.
  const double wanted = cleared || !(r.required_area > 0.0) ? 0.0 : r.required_area;

  int cx = x;
  if (r.column_switches[0]) {
    Iva_Add_Label(cx, y, r.name, field_state);
    cx += kName;
  }
  Iva_Add_Picture_Check_Box(area, cx, y, &r.automatic, "switch_off.bmp", "switch_on.bmp",
                            "switch_off_inaktive.bmp", "switch_on_inaktive.bmp",
                            enable ? enable : &on);
  Iva_Set_Last_Field_Rect(cx, cx + 20, y - 13, y + 5, state);
  Iva_Add_Hover_Text(spacing ? "Automatik für Stabstand\nein-/ausschalten"_cp
                             : "Automatik für Stabanzahl\nein-/ausschalten"_cp,
                     0, 0);
  cx += kSwitch;
  if (spacing) {
    // The field shows cm while the dialog runs: compute in m.
    const double factor = Iva_Get_Field_Factor(&r.spacing);
    // The calculation gives metres, the field holds the displayed unit: with a factor of 100, 0.15
    // m is stored as 15, and the division further down turns it back into 0.15.
    if (r.automatic) r.spacing = (valid && wanted > 0.0 ? Bew_Calc_Bar_Spacing(wanted, d) : 0.0) * factor;
    Iva_Add_Number_Field_Factor(cx, y, &r.spacing, 100.0, 5, 1,
                                r.automatic ? automatic_state : field_state);
    cx += kSpacing;
  } else {
    if (r.automatic) {
      int n = valid && wanted > 0.0 ? Bew_Calc_Bar_Count_Multi(wanted, d, r.multiplier == 0 ? 1 : r.multiplier) : 0;
      // Raised after the multiplier has been taken into account: 5 becomes 6, while 0 stays 0.
      if ((options & BEW_OPTION_EVEN_COUNT) && n % 2) ++n;
      Iva_Set_Integer_Field_Value(&r.bar_count, n);
    }
    Iva_Add_Integer_Field(cx, y, &r.bar_count, 3, r.automatic ? automatic_state : field_state);
    cx += kCount;
  }
  Iva_Add_Choice_List(cx, y, diameter_texts, nullptr, kDiameterSlot, BEW_DIAMETER_COUNT,
                      &r.diameter_index, from_master ? automatic_state : field_state);
  cx += kDiameter;
  if (!spacing && !(options & BEW_OPTION_NO_MULTIPLIER) && r.column_switches[2]) {
    // A negative multiplier locks the list, so the user can see the choice but not change it.
    Iva_Add_Choice_List(cx, y, multiplier_texts, nullptr, kMultiplierSlot, 2, &r.multiplier_choice,
                        r.multiplier < 0 ? automatic_state : field_state);
    Sva_Set_Change_Callback(area, Multiplier_Changed);
    cx += kMultiplier;
  }
  // The provided area as the automatic choice computes it, with the
  // required area held at 0 and the spacing in m.
  Bew_Position choice = r;
  if (spacing) choice.spacing = r.spacing / Iva_Get_Field_Factor(&r.spacing);
  const double required = wanted;
  Bew_Choose_Bars(1, &choice, &required, spacing ? 1 : 0);
  // The bars are chosen on a copy, and just the area and the mode are taken back. Whatever else
  // the call changes in the copy, such as a count or the unscaled spacing, does not reach the
  // fields being edited.
  r.provided_area = choice.provided_area;
  r.mode = choice.mode;
  Area_Column(cx, y, r, field_state);
  cx += kArea;
  if (r.column_switches[1]) {
    const bool empty = Length_Without_Trailing_Blanks(r.comment) == 0;
    const int colour = empty ? Nearest_RGB_Color(150, 150, 150) : Nearest_RGB_Color(0, 0, 255);
    const int saved = Iva_Get_Text_Colour();
    Iva_Set_Text_Colour(colour);
    // The placeholder is clickable too, so a comment can be added where there is none; the click
    // sets the registry flag read by the next draw.
    cx += Iva_Add_Label_Click_Region(cx, y, empty ? "Kein Kommentar" : r.comment,
                                     &entry->comment_clicked, 1, field_state);
    Iva_Set_Text_Colour(saved);
  }
  return cx - x;
}

int Bew_Edit_Position_Comment(Bew_Position* record) {
  if (!record) return 0;
  constexpr int kWidth = 440, kHeight = 110;
  constexpr int kFieldEvent = 3, kBreak = 1, kOk = 2;
  if (!comment_placed) {
    comment_placed = true;
    comment_x = NPIXEL_X / 2;
    comment_y = NPIXEL_Y / 2;
  }
  // The stored place is the centre, so the corners are derived from it. The frame check may then
  // change them, and what follows uses the checked corners.
  int x1 = comment_x - kWidth / 2, y1 = comment_y - kHeight / 2;
  int x2 = x1 + kWidth, y2 = y1 + kHeight;
  Check_Prop_Sheet_Frames(&x1, &y1, &x2, &y2);
  char text[51];
  // Padded with blanks to exactly 50 characters, the length the editor is given below: "oben" gets
  // 46 blanks. They are trimmed again on OK.
  std::snprintf(text, sizeof text, "%-50.50s", record->comment);
  const int buffer = pxBuff(-1);
  Define_Prop_Sheet(x1, y1, x2, y2, 1, 1, Comment_Title(*record).c_str(), 10, 1);
  Add_Text_to_PS(15, 50, text);
  // The field: a click edits the text in place.
  Add_Escape_Area_to_PS(x1 + 12, y1 + 36, x1 + 12 + 8 * 50 + 6, y1 + 56, kFieldEvent);
  Add_Single_Button_to_PS(10, kHeight - 36, 36, kHeight - 10, "abbrechen", kBreak);
  const int ok = Add_Single_Button_to_PS(kWidth - 36, kHeight - 36, kWidth - 10, kHeight - 10,
                                         "OK", kOk);
  Set_Prop_Sheet_Edit_Float_Auto_Mode(1);
  Move_Mouse_Cursor_to_Button_of_PS(ok);
  Activate_Prop_Sheet();
  pxBuff(buffer);
  int event = 0;
  for (;;) {
    event = Edit_Prop_Sheet();
    // Just these two buttons leave the loop; other events keep the dialog open.
    if (event == kBreak || event == kOk) break;
    if (event == kFieldEvent) {
      Short_Edit_Text(x1 + 15, y1 + 38, text, 50, 0);
      // Draws the edited text again at the place where Add_Text_to_PS put it, offset 15, 50 from
      // the sheet's corner.
      pxFgc(BLACK_CI);
      pxText(x1 + 15, y1 + 50, text);
    }
  }
  // Read while the sheet is still defined, and before the button is tested, so a cancelled dialog
  // keeps its new place as well. With corners 100 and 540 and a shift of 30 the centre becomes
  // 350.
  int dx = 0, dy = 0;
  Prop_Sheet_Displacement(&dx, &dy);
  comment_x = (x1 + x2) / 2 + dx;
  comment_y = (y1 + y2) / 2 + dy;
  Undefine_Prop_Sheet();
  if (event != kOk) return 0;
  std::snprintf(record->comment, sizeof record->comment, "%.50s", Trim_Copy(text));
  return 1;
}
