// The load input sheet on the dialog runner: two tabs, each one table of
// the table editor over the same load cases. The first tab's content
// callback merges the stresses edited in the second tab into its rows,
// stores the rows into Dst_Loads and refills both tables from it, so the
// tabs never drift apart; the second tab only edits the two stresses.
//
// Choices of this sheet:
// - the store run while the first tab is drawn is silent; the notice that
//   at least one case needs V_Ed > 0 comes only when the user confirms
//   (shown on every redraw it would greet an empty list at once);
// - a name field takes as many characters as a load case keeps (99) and
//   shows 15 of them at a time, so a longer name is neither cut on typing
//   nor on storing; an edited name is stored without the blanks that pad
//   the field;
// - a row also keeps its case, so a stress the user left alone goes back
//   exactly as it was, not through × 0.001 × 1000;
// - the tables take no more rows than the input file reads back
//   (DST_MAX_LOAD_CASES), one under DIN 1045-1;
// - V_Ed and the moments stand in cells wide enough for a sign and four
//   digits with all their decimals, and on soil the sheet is as wide as the
//   deduction's switch and formula, so that each is seen whole.
#include "frame/load_sheet.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "base/messages.h"
#include "base/rounding.h"
#include "dialog/column_sets.h"
#include "dialog/dialog_runner.h"
#include "dialog/field_widgets.h"
#include "dialog/number_fields.h"
#include "dialog/table_editor.h"
#include "dialog/view_areas.h"
#include "dialog/view_elements.h"
#include "frame/calc_records.h"
#include "frame/input_data.h"
#include "frame/input_file.h"
#include "material/material_record.h"
#include "oli/oli_format.h"
#include "platform/cp850.h"
#include "platform/message_box.h"
#include "platform/pixel.h"

namespace {

constexpr int kNameChars = 15;                   // shown in the table
constexpr int kNameLength = DST_NAME_SIZE - 1;   // kept by a load case
constexpr int kSituationChars = 9;
constexpr int kSituationSlot = kSituationChars + 1;
constexpr int kSituations = 3;
// Number fields in characters: V_Ed with a sign and four digits before its
// three decimals ("-1350.000"), a moment with two ("-1234.50"), so that such
// values show whole; each column as wide as its field.
constexpr int kVChars = 9;
constexpr int kMomentChars = 8;
constexpr int kTableX = 30;
constexpr int kTableY = 240;

// One row of the editor (copied bytewise by the table editor).
struct Load_Row {
  int id;  // index of the case it came from; -1 for a new row
  char name[kNameLength + 1];  // edited: left-aligned, blank-padded
  int situation;              // index into the three situation names
  double v_ed;
  double m_ed_x;
  double m_ed_y;
  double sigma_x;  // N/mm²
  double sigma_y;
  double soil;     // N/mm²
  Dst_Load_Case source;  // the case the row was filled from (zeros for a new row)
};

enum Column { kName, kSituation, kV, kMx, kMy, kSigmaX, kSigmaY, kSoil, kColumnCount };

// The values of a row and of its load case, with the sheet's unit factors
// (stresses in N/mm² on the sheet, kN/m² in the case), by column.
struct Row_Value {
  int column;
  double Load_Row::*row;
  double Dst_Load_Case::*load;
  double to_sheet;
  double to_case;
  Dst_Input_Field field;  // as the input's bounds name it
};
constexpr Row_Value kRowValues[] = {
    {kV, &Load_Row::v_ed, &Dst_Load_Case::v_ed, 1.0, 1.0, Dst_Input_Field::Load_V},
    {kMx, &Load_Row::m_ed_x, &Dst_Load_Case::m_ed_x, 1.0, 1.0, Dst_Input_Field::Load_M_X},
    {kMy, &Load_Row::m_ed_y, &Dst_Load_Case::m_ed_y, 1.0, 1.0, Dst_Input_Field::Load_M_Y},
    {kSigmaX, &Load_Row::sigma_x, &Dst_Load_Case::sigma_x, 0.001, 1000.0,
     Dst_Input_Field::Load_Sigma_X},
    {kSigmaY, &Load_Row::sigma_y, &Dst_Load_Case::sigma_y, 0.001, 1000.0,
     Dst_Input_Field::Load_Sigma_Y},
    {kSoil, &Load_Row::soil, &Dst_Load_Case::soil_pressure, 0.001, 1000.0,
     Dst_Input_Field::Load_Soil},
};
// The second tab shows the stresses of the concrete.
bool On_Second_Tab(Dst_Input_Field field) {
  return field == Dst_Input_Field::Load_Sigma_X || field == Dst_Input_Field::Load_Sigma_Y;
}

// The case's value of a row: a value the user left as it was shown is
// taken back unchanged (× 0.001 × 1000 would not always give it back to
// the last bit), an edited one is converted.
double Case_Value(const Load_Row& row, const Row_Value& m) {
  const double shown = row.*m.row;
  const double source = row.source.*m.load;
  return shown == source * m.to_sheet ? source : shown * m.to_case;
}

struct Load_Sheet {
  bool ready = false;
  Iva_Dialog_Record record;
  Iva_Tab_Record tabs[2];
  Iva_Column_Set columns[2] = {};
  int states[2][kColumnCount] = {};
  int mode = 0;
  char situation_names[kSituations * kSituationSlot] = {};
  bool names_built = false;
};
Load_Sheet sheet;

int Sheet_Situation(int situation) { return situation == 1 || situation == 2 ? situation : 0; }

void Pad_Name(char* out, const char* name) {
  std::snprintf(out, kNameLength + 1, "%-*.*s", kNameLength, kNameLength, name ? name : "");
}

void Build_Situation_Names() {
  if (sheet.names_built) return;
  sheet.names_built = true;
  for (int s = 0; s < kSituations; ++s)
    std::snprintf(sheet.situation_names + s * kSituationSlot, kSituationSlot, "%.*s",
                  kSituationChars, Mat_Get_Situation_Short_Name(s));
}

// Field states of a table: 1 editable, 0 not shown as editable, -1 read-only.
void Set_States(int mode) {
  int* s = sheet.states[mode];
  if (mode == 0) {
    for (int c : {kName, kSituation, kV, kMx, kMy, kSoil}) s[c] = 1;
    s[kSigmaX] = s[kSigmaY] = 0;
  } else {
    s[kName] = s[kSituation] = -1;
    s[kSigmaX] = s[kSigmaY] = 1;
    for (int c : {kV, kMx, kMy, kSoil}) s[c] = 0;
  }
}

// Fills a table from Dst_Loads: mode 0 the first tab, 1 the second.
void Fill_Table(int slot, int mode) {
  if (slot < 0) return;
  Set_States(mode);
  Load_Row blank{};
  blank.id = -1;
  Pad_Name(blank.name, "neue Lastkomb.");
  Tbe_Set_Template_Row(slot, &blank);
  if (mode == 0) {
    Tbe_Set_Row_Control(slot, TBE_DELETE_BUTTON, 2, -2);
    Tbe_Set_Row_Control(slot, TBE_DUPLICATE_BUTTON, 21, -2);
    Tbe_Set_Row_Control(slot, TBE_ADD_ROW, 5, -2);
  }
  Tbe_Set_Row_Control(slot, TBE_ROW_NUMBERS, -6, 12);
  // DIN 1045-1 verifies one case; otherwise no more than the input file takes.
  Tbe_Set_Max_Rows(slot, Dst_Get_Norm_Choice() < DST_NORM_EC2 ? 1 : DST_MAX_LOAD_CASES);
  Tbe_Clear_Rows(slot);
  const Dst_Load_List& loads = Dst_Get_Loads();
  for (int k = 0; k < loads.count(); ++k) {
    const Dst_Load_Case& c = loads.rows[static_cast<std::size_t>(k)];
    Load_Row row{};
    row.id = k;
    Pad_Name(row.name, c.name);
    Dst_Copy_Load_Case(&row.source, &c);
    row.situation = Sheet_Situation(c.situation);
    for (const Row_Value& m : kRowValues) row.*m.row = c.*m.load * m.to_sheet;
    Tbe_Append_Row(slot, &row);
  }
}

int Column_X(int mode, int column_index) {
  const Iva_Column_Set& set = sheet.columns[mode];
  return column_index < set.count ? set.columns[column_index].x : 0;
}

void Draw_Row(int mode, int left, int y, Load_Row* row) {
  int* s = sheet.states[mode];
  const int base = y + 15;
  Iva_Add_Text_Field_Limited(left + Column_X(mode, 0), base, row->name, kNameLength, kNameChars,
                             &s[kName]);
  Iva_Add_Choice_List(left + Column_X(mode, 1), base, sheet.situation_names, nullptr,
                      kSituationSlot, kSituations, &row->situation, &s[kSituation]);
  // The row's values the input's bounds refuse, as storing the row would find them.
  Dst_Load_Case stored{};
  for (const Row_Value& m : kRowValues) stored.*m.load = Case_Value(*row, m);
  const std::vector<Dst_Refused_Value> refused = Dst_Check_Load_Case(stored, 0);
  // Frames the field just added when its value is refused.
  const auto frame = [&refused](int column) {
    for (const Row_Value& m : kRowValues)
      if (m.column == column)
        for (const Dst_Refused_Value& r : refused)
          if (r.field == m.field) {
            const Sva_Area* a = Sva_Get_Area(Iva_Get_Current_Area());
            if (a && a->last_element && a->last_element->type == SVA_NUMBER_FIELD)
              Dst_Frame_Refused_Field(*a->last_element);
            return;
          }
  };
  if (mode == 0) {
    Iva_Add_Number_Field(left + Column_X(0, 2), base, &row->v_ed, kVChars, 3, &s[kV]);
    frame(kV);
    // The moments give β only by the exact method; otherwise they are
    // greyed, edited by a click (the soil pressure and the eccentricity
    // notice of a constant β still take them), and Tab passes over them.
    const bool moments_for_beta = sheet.mode == DST_PARAM_BETA_EXACT;
    const int colour = moments_for_beta ? BLACK_CI : LGREY_CI;
    const auto moment = [&](int column, double* value) {
      Iva_Add_Number_Field_Coloured(left + Column_X(0, column == kMx ? 3 : 4), base, value,
                                    kMomentChars, 2, colour, &s[column]);
      Sva_Area* a = Sva_Get_Area(Iva_Get_Current_Area());
      if (a && a->last_element && a->last_element->type == SVA_NUMBER_FIELD)
        a->last_element->tab_stop = moments_for_beta;
      frame(column);
    };
    moment(kMx, &row->m_ed_x);
    moment(kMy, &row->m_ed_y);
    if (Dst_Get_Input().slab_kind == DST_SLAB_GROUND) {
      Iva_Add_Number_Field(left + Column_X(0, 5), base, &row->soil, 7, 3, &s[kSoil]);
      frame(kSoil);
    }
  } else {
    Iva_Add_Number_Field(left + Column_X(1, 2), base, &row->sigma_x, 7, 3, &s[kSigmaX]);
    frame(kSigmaX);
    Iva_Add_Number_Field(left + Column_X(1, 3), base, &row->sigma_y, 7, 3, &s[kSigmaY]);
    frame(kSigmaY);
  }
}

void Draw_Row_1(int mode, int, int left, int y, void* data) {
  if (mode == 1 && data) Draw_Row(0, left, y, static_cast<Load_Row*>(data));
}

void Draw_Row_2(int mode, int, int left, int y, void* data) {
  if (mode == 1 && data) Draw_Row(1, left, y, static_cast<Load_Row*>(data));
}

// Copies into the rows of the first table what the second edits, matched by id.
void Merge_Tabs(int first, int second) {
  if (first < 0 || second < 0) return;
  for (void* a = Tbe_First_Row(first); a; a = Tbe_Next_Row(first)) {
    Load_Row* row = static_cast<Load_Row*>(a);
    const Tbe_Table* t = Tbe_Get_Table(second);
    for (const Tbe_Row_Node* n = t ? t->first_row : nullptr; n; n = n->next) {
      Load_Row* other = static_cast<Load_Row*>(n->data);
      if (other->id != row->id) continue;
      for (int c = 0; c < kColumnCount; ++c) {
        if (sheet.states[1][c] <= 0) continue;
        if (c == kName) {
          std::memcpy(row->name, other->name, sizeof row->name);
          std::memcpy(row->source.name, other->source.name, sizeof row->source.name);
        } else if (c == kSituation) {
          row->situation = other->situation;
        } else {
          for (const Row_Value& m : kRowValues)
            if (m.column == c) row->*m.row = other->*m.row;
        }
      }
      break;
    }
  }
}

// The name a row stores: the case's whole name while the field still shows it.
std::string Row_Name(const Load_Row& row) {
  char padded[kNameLength + 1];
  Pad_Name(padded, row.source.name);
  if (std::strcmp(padded, row.name) == 0) return row.source.name;
  std::string name(row.name, strnlen(row.name, kNameLength));
  name.erase(name.find_last_not_of(' ') + 1);
  return name;
}

// The design situation a row stores: the case's own (fatigue and fire
// too, which the sheet cannot show) while the field still shows it.
int Row_Situation(const Load_Row& row) {
  if (row.id >= 0 && row.situation == Sheet_Situation(row.source.situation))
    return row.source.situation;
  return Sheet_Situation(row.situation);
}

// The number a row stores: its case's own while it is the first row of that
// case; a new or duplicated row the next one after the largest of the list.
std::vector<int> Row_Ids(int table) {
  std::vector<int> ids;
  int next = 0, cases = 0;
  for (void* r = Tbe_First_Row(table); r; r = Tbe_Next_Row(table)) {
    const Load_Row& row = *static_cast<const Load_Row*>(r);
    if (row.id < 0) continue;
    next = std::max(next, row.source.id + 1);
    cases = std::max(cases, row.id + 1);
  }
  std::vector<char> seen(static_cast<std::size_t>(cases), 0);  // by the case a row came from
  for (void* r = Tbe_First_Row(table); r; r = Tbe_Next_Row(table)) {
    const Load_Row& row = *static_cast<const Load_Row*>(r);
    const bool first_of_case = row.id >= 0 && !seen[static_cast<std::size_t>(row.id)];
    if (row.id >= 0) seen[static_cast<std::size_t>(row.id)] = 1;
    ids.push_back(first_of_case ? row.source.id : next++);
  }
  return ids;
}

// Merges the tabs and stores the first table into Dst_Loads, every row as
// it stands: a case with a negative V_Ed (uplift) is kept, and the
// calculation names it as not verified. 1 when no case has V_Ed > 0, with
// the notice when asked to report.
int Check_And_Store(bool report) {
  const int first = Iva_Get_Tab_Table_Slot(0);
  if (first < 0) return 0;
  if (Tbe_Get_Row_Count(first) > 0) Merge_Tabs(first, Iva_Get_Tab_Table_Slot(1));
  std::vector<Dst_Load_Case> rows;
  rows.reserve(static_cast<std::size_t>(Tbe_Get_Row_Count(first)));
  const std::vector<int> ids = Row_Ids(first);
  bool loaded = false;
  for (void* r = Tbe_First_Row(first); r; r = Tbe_Next_Row(first)) {
    const Load_Row& row = *static_cast<const Load_Row*>(r);
    Dst_Load_Case c{};
    c.id = ids[rows.size()];
    Dst_Set_Load_Case_Name(&c, Row_Name(row).c_str());
    for (const Row_Value& m : kRowValues) c.*m.load = Case_Value(row, m);
    c.situation = Row_Situation(row);
    loaded = loaded || Round_To_Decimals(c.v_ed, 2) > 0.0;
    rows.push_back(c);
  }
  Dst_Get_Loads().rows = std::move(rows);
  if (!loaded) {
    if (report)
      Msg_Error_In_Mode(0, "%s", "Es muß mindestens ein Lastkollektiv mit\nVed > 0.0\neingegeben werden"_cp);
    return 1;
  }
  // The bounds the load list is read and saved with.
  const std::string refused = Dst_Sheet_Refusal(Dst_Get_Input(), Dst_Get_Loads(), DST_SHEET_LOADS);
  if (refused.empty()) return 0;
  if (report) {
    // The refusal is worded whole ("FEHLER: ... !"), as the parameter sheet shows it.
    PrintMessage("%s", refused.c_str());
    Dst_Sheet_Refusal_Slip(refused);
  }
  return 1;
}

int Check_Callback(int) { return Check_And_Store(true); }

void Setup_1(int slot) { Fill_Table(slot, 0); }
void Setup_2(int slot) { Fill_Table(slot, 1); }

// The soil-pressure deduction of ground slabs and footings, right of the
// load picture: its heading, the switch and the formula V_Ed = A_crit
// (σ_Ed,Boden - σ_Ed,Platte), or A_crit * σ_Ed,Boden without the deduction.
constexpr int kDeductionX = 390;
constexpr int kFormulaX = 410;
constexpr char kOwnWeight[] = "um Eigengewicht der Platte reduzieren";
struct Formula_Part {
  const char* symbol;
  const char* subscript;
};
constexpr Formula_Part kReduced[] = {{"V", "Ed"},
                                     {"=", nullptr},
                                     {"A", "crit"},
                                     {"(", nullptr},
                                     {kOliSignSigma, "Ed,Boden"},
                                     {"-", nullptr},
                                     {kOliSignSigma, "Ed,Platte"},
                                     {")", nullptr}};
constexpr Formula_Part kPlain[] = {
    {"V", "Ed"}, {"=", nullptr}, {"A", "crit"}, {"*", nullptr}, {kOliSignSigma, "Ed,Boden"}};

// The formula from kFormulaX, drawn or only measured: its right end.
int Formula(bool reduced, bool draw) {
  int on = 1, x = kFormulaX;
  const auto part = [&](const Formula_Part& p) {
    if (!draw)
      return p.subscript ? Iva_Get_Symbol_Width(p.symbol, p.subscript, IVA_FONT_DEFAULT)
                         : Iva_Get_Label_Width(p.symbol, IVA_FONT_DEFAULT);
    return p.subscript ? Iva_Add_Symbol(x, 63, p.symbol, p.subscript, &on)
                       : Iva_Add_Label(x, 63, p.symbol, &on);
  };
  if (reduced)
    for (const Formula_Part& p : kReduced) x += part(p) + 2;
  else
    for (const Formula_Part& p : kPlain) x += part(p) + 2;
  return x;
}

// The right end of the deduction, switch on or off: the sheet is as wide.
int Deduction_Right() {
  const int check_box = kDeductionX + 20 + Iva_Get_Label_Width(kOwnWeight, IVA_FONT_DEFAULT);
  return std::max({check_box, Formula(true, false), Formula(false, false)});
}

void Draw_Deduction(int area) {
  (void)area;
  int on = 1;
  const int colour = Iva_Get_Text_Colour();
  Iva_Set_Text_Colour(Nearest_RGB_Color(70, 70, 70));
  Iva_Add_Label(kDeductionX, 23, "Abzugswert des Sohldruckes", &on);
  Iva_Set_Text_Colour(colour);
  Dst_Load_List& loads = Dst_Get_Loads();
  Iva_Add_Check_Box(kDeductionX, 43, kOwnWeight, &loads.own_weight_switch, &on);
  Formula(loads.own_weight_switch != 0, true);
}

void Draw_Legend_And_Headers(int mode) {
  const Iva_Column_Set& set = sheet.columns[mode];
  const int font = Iva_Get_Font(), colour = Iva_Get_Text_Colour();
  Iva_Draw_Column_Legend(kTableX, 20, set.count, set.columns);
  Iva_Set_Font(font);
  Iva_Set_Text_Colour(colour);
  Iva_Draw_Column_Headers(kTableX, kTableY, &set);
}

// One load case under DIN 1045-1: the row icons' legend would offer rows
// that cannot be added; the place says why instead.
void Draw_One_Case_Note() {
  int on = 1;
  const int colour = Iva_Get_Text_Colour();
  Iva_Set_Text_Colour(Nearest_RGB_Color(100, 100, 100));
  static const char* const kLines[] = {"Nach DIN 1045-1 wird", "nur ein Lastkollektiv",
                                       "nachgewiesen: keine", "weiteren Zeilen."};
  for (int k = 0; k < 4; ++k) Iva_Add_Label(30, 118 + 14 * k, kLines[k], &on);
  Iva_Set_Text_Colour(colour);
}

void Content_1(int area, int) {
  if (Dst_Get_Norm_Choice() == DST_NORM_DIN1045)
    Draw_One_Case_Note();
  else
    Sva_Add_Bitmap(area, "tabfkt_legende.bmp", 30, 110, 195, 170, WHITE_CI);
  if (Dst_Get_Input().slab_kind == DST_SLAB_FLAT)
    Sva_Add_Bitmap(area, "last_deckenplatte.bmp", 180, 10, 380, 187, WHITE_CI);
  else
    Sva_Add_Bitmap(area, "last_bodenplatte.bmp", 205, 20, 405, 197, WHITE_CI);
  if (Dst_Get_Input().slab_kind != DST_SLAB_FLAT) Draw_Deduction(area);
  Draw_Legend_And_Headers(0);
  Check_And_Store(false);
  Fill_Table(Iva_Get_Tab_Table_Slot(0), 0);
  Fill_Table(Iva_Get_Tab_Table_Slot(1), 1);
}

void Content_2(int area, int) {
  Sva_Add_Bitmap(area, "last_laengs.bmp", 80, 100, 259, 160, WHITE_CI);
  int on = 1;
  const int colour = Iva_Get_Text_Colour();
  Iva_Set_Text_Colour(Nearest_RGB_Color(100, 100, 100));
  Iva_Add_Label(50, 80, "Druckspannungen sind positiv einzugeben!", &on);
  Iva_Set_Text_Colour(colour);
  Draw_Legend_And_Headers(1);
}

void Build_Column_Sets() {
  for (int mode = 0; mode < 2; ++mode) {
    Iva_Column_Set& set = sheet.columns[mode];
    Iva_Init_Column_Set(&set, 8);
    set.top_value = 50;
    set.left_margin = 50;
    if (mode == 1) set.first_flag = 0;
    Iva_Add_Column(&set, "", "Lastkollektiv", "", "", 15, 136, 7);
    Iva_Add_Column(&set, "", "Bemessungssit.", "", "", 10, 90, 7);
  }
  Iva_Column_Set& first = sheet.columns[0];
  const int v = Iva_Get_Number_Field_Width(kVChars), m = Iva_Get_Number_Field_Width(kMomentChars);
  Iva_Add_Column(&first, "Querkraft", "V", "Ed", "kN", kVChars, v, 5);
  Iva_Add_Column(&first, "Moment um X-Achse", "M", "Ed,x", "kNm", kMomentChars, m, 5);
  Iva_Add_Column(&first, "Moment um Y-Achse", "M", "Ed,y", "kNm", kMomentChars, m, 7);
  if (Dst_Get_Input().slab_kind == DST_SLAB_GROUND)
    Iva_Add_Column(&first, "Bodenpressung", kOliSignSigma, "Ed,Boden", "N/mm²"_cp, 7, 71, 5);
  Iva_Column_Set& second = sheet.columns[1];
  Iva_Add_Column(&second, "Betonnormalspannung in X-Richtung", kOliSignSigma, "Ed,x",
                 "N/mm²"_cp, 7, 71, 5);
  Iva_Add_Column(&second, "Betonnormalspannung in Y-Richtung", kOliSignSigma, "Ed,y",
                 "N/mm²"_cp, 7, 71, 5);
}

void Set_Up_Tab(Iva_Tab_Record* tab, const char* title, Tbe_Row_Func row,
                void (*setup)(int), void (*content)(int, int)) {
  std::snprintf(tab->title, sizeof tab->title, "%s", title);
  tab->table_x = kTableX;
  tab->table_y = kTableY;
  tab->row_size = static_cast<int>(sizeof(Load_Row));
  tab->vertical_slider = 1;
  tab->row_callback = row;
  tab->setup_callback = setup;
  tab->content_callback = content;
}

}  // namespace

int Dst_Edit_Loads(int mode) {
  if (!sheet.ready) {
    sheet.ready = true;
    Iva_Init_Dialog_Record(&sheet.record);
    Iva_Init_Tab_Records(2, sheet.tabs);
  }
  sheet.mode = mode;
  Build_Situation_Names();
  const Dst_Load_List saved = Dst_Get_Loads();
  // A refused value of the list opens the tab that shows it (the first
  // tab's before the second's).
  int refused_tab = -1;
  for (const Dst_Refused_Value& r : Dst_Check_Input_Values(Dst_Get_Input(), saved))
    if ((r.sheets & DST_SHEET_LOADS) && r.field != Dst_Input_Field::None) {
      const int tab = On_Second_Tab(r.field) ? 1 : 0;
      refused_tab = refused_tab < 0 ? tab : std::min(refused_tab, tab);
    }
  if (refused_tab >= 0) sheet.record.start_tab = refused_tab;

  Build_Column_Sets();
  Set_Up_Tab(&sheet.tabs[0], "Durchstanzlast", Draw_Row_1, Setup_1, Content_1);
  sheet.tabs[0].check_callback = Check_Callback;
  Set_Up_Tab(&sheet.tabs[1], "Längsspannungen"_cp, Draw_Row_2, Setup_2, Content_2);
  for (int mode = 0; mode < 2; ++mode)
    sheet.tabs[mode].table_width = Iva_Get_Column_Set_Width(&sheet.columns[mode]);

  Iva_Dialog_Record& r = sheet.record;
  std::snprintf(r.title, sizeof r.title, "%s", "Belastung");
  std::snprintf(r.help_topic, sizeof r.help_topic, "%s", "Belastung");
  // As wide as the table and, on soil, as the deduction: the page shows
  // 18 pixels less than the sheet's width, and its slider takes 17 more.
  r.maximum_width = Iva_Get_Column_Set_Width(&sheet.columns[0]) + 60;
  if (Dst_Get_Input().slab_kind != DST_SLAB_FLAT)
    r.maximum_width = std::max(r.maximum_width, Deduction_Right() + 18 + 17 + 10);
  const int n = saved.count();
  const int h = (5 * n + 5) * 4 + 240;
  r.maximum_height = h > 285 ? std::min(h, 485) + 15 : 300;

  const int result = Iva_Run_Dialog(&r, 2, sheet.tabs);
  if (!result) Dst_Get_Loads() = saved;
  Iva_Free_Column_Set(&sheet.columns[0]);
  Iva_Free_Column_Set(&sheet.columns[1]);
  return result;
}
