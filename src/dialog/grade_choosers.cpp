// Grade lists, the grade choosers and the sheets of the free grades.
#include "dialog/grade_choosers.h"

#include <cstdio>
#include <cstring>

#include "base/utl.h"
#include "dialog/dialog_runner.h"
#include "dialog/field_widgets.h"
#include "dialog/number_fields.h"
#include "dialog/view_areas.h"
#include "dialog/view_elements.h"
#include "oli/oli_format.h"
#include "platform/cp850.h"
#include "platform/pixel.h"

namespace {

constexpr const char* kSeparator = "-------";
// The position in this table is also the entry's code, so B15 to B55 carry codes 0 to 4.
constexpr const char* kOldConcrete[5] = {"B15", "B25", "B35", "B45", "B55"};
// The code is the position plus 5, right after the old grades: C12/15 has code 5, C25/30 code 8
// and C100/115 code 19. The free entry's code 20 follows directly, so a longer table would run
// into it.
constexpr const char* kConcrete[15] = {"C12/15", "C16/20", "C20/25", "C25/30",  "C30/37",
                                       "C35/45", "C40/50", "C45/55", "C50/60",  "C55/67",
                                       "C60/75", "C70/85", "C80/95", "C90/105", "C100/115"};
// These are coded from 5 as well, so LC12/13 shares code 5 with C12/15. A code alone does not
// identify a concrete; IVA_GRADE_LIGHTWEIGHT in the flags tells the two apart.
constexpr const char* kLightweight[11] = {"LC12/13", "LC16/18", "LC20/22", "LC25/28",
                                          "LC30/33", "LC35/38", "LC40/44", "LC45/50",
                                          "LC50/55", "LC55/60", "LC60/66"};
constexpr const char* kOldSteel[3] = {"BSt 220/340", "BSt 420 S", "BSt 500 S"};

enum Colour_Kind { kOld, kCurrent, kLight, kFree, kSep };

int Entry_Colour(Colour_Kind k) {
  switch (k) {
    case kOld: return Nearest_RGB_Color(0, 164, 0);
    case kLight: return Nearest_RGB_Color(155, 126, 66);
    case kFree: return Nearest_RGB_Color(0, 0, 255);
    case kSep: return Nearest_RGB_Color(234, 164, 0);
    default: return BLACK_CI;
  }
}

// Allocates the list and its four parallel arrays for a fixed number of entries, with count still
// 0. The arrays do not grow later, so capacity must cover each Add that the builder can make. The
// caller owns the result and releases it with Iva_Free_Grade_List.
Iva_Grade_List* New_List(int kind, int capacity, int name_width) {
  auto* list = static_cast<Iva_Grade_List*>(Utl_Alloc(nullptr, sizeof(Iva_Grade_List)));
  *list = Iva_Grade_List{};
  list->kind = kind;
  list->name_width = name_width;
  const std::size_t n = static_cast<std::size_t>(capacity);
  list->names = static_cast<char*>(Utl_Alloc(nullptr, n * static_cast<std::size_t>(name_width)));
  std::memset(list->names, 0, n * static_cast<std::size_t>(name_width));
  list->colours = static_cast<int*>(Utl_Alloc(nullptr, n * sizeof(int)));
  list->flags = static_cast<int*>(Utl_Alloc(nullptr, n * sizeof(int)));
  list->codes = static_cast<int*>(Utl_Alloc(nullptr, n * sizeof(int)));
  return list;
}

// Appends one entry at position count, without testing the capacity. Names lie in one block at a
// stride of name_width, so entry 6 of a concrete list starts at byte 54. A name needs to be
// shorter than the stride to keep its closing zero: "C100/115" has 8 characters in a field of 9.
void Add(Iva_Grade_List* list, const char* name, int code, int flags, Colour_Kind colour) {
  const int i = list->count++;
  std::strncpy(list->names + static_cast<std::ptrdiff_t>(i) * list->name_width, name,
               static_cast<std::size_t>(list->name_width));
  list->codes[i] = code;
  list->flags[i] = flags;
  list->colours[i] = Entry_Colour(colour);
}

void Add_Separator(Iva_Grade_List* list) { Add(list, kSeparator, -1, IVA_GRADE_SEPARATOR, kSep); }

// The index moved up from a separator to the nearest earlier real entry.
int Real_Index(const Iva_Grade_List* list, int index) {
  // A null list and a negative index both give 0. An index at or beyond count comes back
  // unchanged, so the caller must test the upper end. In a full concrete list the separators stand
  // at 5, 21 and 33; index 21 therefore becomes 20, which is C100/115.
  if (!list || index < 0) return 0;
  while (index > 0 && index < list->count && (list->flags[index] & IVA_GRADE_SEPARATOR)) --index;
  return index;
}

// Runs fn with the area made current for the widgets, handing the widget
// state back afterwards when another area was current.
template <typename F>
int In_Area(int area, F fn) {
  // Nested use costs nothing: when a chooser already runs in its area, the parameter fields it
  // calls find the same area current and neither save nor restore.
  if (area == Iva_Get_Current_Area()) return fn();
  // The state has to be saved before the area is selected, or the restore would bring back the new
  // area instead of the caller's.
  const Iva_Widget_State saved = Iva_Save_Widget_State();
  Iva_Select_Area(area);
  const int r = fn();
  Iva_Restore_Widget_State(saved);
  return r;
}

int Shadow_Label(int x, int y, const char* text) {
  int on = 1;
  // Font and colour are read first and put back after the label, so the widgets that follow keep
  // the caller's settings.
  const int font = Iva_Get_Font(), colour = Iva_Get_Text_Colour();
  Iva_Set_Text_Colour(BLACK_CI);
  const int w = Iva_Add_Label_Shadowed(x, y, text, &on);
  Iva_Set_Font(font);
  Iva_Set_Text_Colour(colour);
  return w;
}

// The blue link that records a click.
void Link(int x, int y, const char* text, int* pending) {
  int on = 1;
  const int colour = Iva_Get_Text_Colour();
  Iva_Set_Text_Colour(Nearest_RGB_Color(0, 0, 255));
  Iva_Add_Label_Click_Region(x, y, text, pending, 1, &on);
  Iva_Set_Text_Colour(colour);
}

// Adds symbol, number field and unit on one line, the field 75 pixels right of x and the unit 3
// pixels behind it. The factor leads from the record's unit to the shown one: 25000 kN/m² with
// factor 0.001 reads 25.00. A null or empty subscript gives a plain label. The field's width is
// returned so that a caller can place more on the same line.
int Field_Row(int x, int y, const char* symbol, const char* subscript, double* value,
              double factor, int width, int decimals, const char* unit, int* state) {
  int on = 1;
  if (subscript && *subscript)
    Iva_Add_Symbol(x, y, symbol, subscript, &on);
  else
    Iva_Add_Label(x, y, symbol, &on);
  const int w = Iva_Add_Number_Field_Factor(x + 75, y, value, factor, width, decimals, state);
  if (unit && *unit) Iva_Add_Label(x + 75 + w + 3, y, unit, &on);
  return w;
}

void Density_Row(int x, int y, double* density) {
  int on = 1;
  Iva_Add_Label(x, y, "Rohdichte", &on);
  const int w = Iva_Add_Density_Field(x + 75, y, density, &on);
  Iva_Add_Label(x + 75 + w + 3, y, "kg/m³"_cp, &on);
}

void Alpha_Row(int x, int y, double* alpha) {
  int on = 1;
  Field_Row(x, y, kOliSignAlpha, "c", alpha, 1.0, 8, 3, "", &on);
}

// Static state of the choosers and the sub-sheets.
int pending_concrete = 0;
int pending_steel = 0;
int parameter_mode = 0;
// The content callbacks receive just two integers, so the record being edited reaches them through
// these pointers. They are set by Edit_Free_Grade while its dialog runs.
Mat_Concrete_Grade* edited_concrete = nullptr;
Mat_Steel_Grade* edited_steel = nullptr;
// The dialog record and tab of a sub-sheet, set up on first use.
struct Sub_Sheet {
  bool ready = false;
  Iva_Dialog_Record record;
  Iva_Tab_Record tab;
};
Sub_Sheet concrete_sheet, steel_sheet;

// The y of 0 puts the first field at 57, because the parameter fields begin 57 pixels below the y
// they are given. The steel fields begin 23 below theirs, so a y of 15 puts the first at 38.
void Concrete_Content(int area, int) { Iva_Add_Concrete_Parameter_Fields(area, 20, 0, edited_concrete); }
void Steel_Content(int area, int) { Iva_Add_Steel_Parameter_Fields(area, 20, 15, edited_steel); }

// Runs the sub-sheet on a grade record that was just reset: confirmed, the
// record stays as edited; cancelled, it goes back to the reset values.
template <typename Grade>
int Edit_Free_Grade(Grade* grade, Grade** edited, Sub_Sheet* sheet, const char* tab_title,
                    const char* title, int height, int width, void (*content)(int, int)) {
  // The records are initialised once and kept for later openings, while titles, size and callback
  // are written again each time.
  if (!sheet->ready) {
    sheet->ready = true;
    Iva_Init_Dialog_Record(&sheet->record);
    Iva_Init_Tab_Records(1, &sheet->tab);
  }
  // The copy is taken after the caller has reset the grade, so cancelling brings back the reset
  // values and not those the record held before the link was clicked.
  const Grade reset = *grade;
  std::snprintf(sheet->tab.title, sizeof sheet->tab.title, "%s", tab_title);
  std::snprintf(sheet->record.title, sizeof sheet->record.title, "%s", title);
  sheet->record.maximum_height = height;
  sheet->record.maximum_width = width;
  sheet->tab.content_callback = content;
  // The previous pointer is put back after the dialog instead of null, so a sheet opened while
  // another is running leaves the outer one its record.
  Grade* outer = *edited;
  *edited = grade;
  const int r = Iva_Run_One_Tab_Dialog(&sheet->record, &sheet->tab);
  *edited = outer;
  if (r) return r;
  *grade = reset;
  return 0;
}

}  // namespace

Iva_Grade_List* Iva_Build_Concrete_Grade_List(int kind, int option_bits) {
  // 35 is exactly the full list: 5 old, 15 current, 11 lightweight and 1 free entry plus 3
  // separators. Kind 0 has room for the 5 old grades alone and returns before anything else is
  // added. A new entry needs a larger capacity here.
  Iva_Grade_List* list = New_List(kind, kind == 0 ? 5 : 35, 9);
  list->option = (option_bits & 8) ? 1 : 0;
  if (option_bits & 1)
    for (int i = 0; i < 5; ++i) Add(list, kOldConcrete[i], i, IVA_GRADE_OLD_CONCRETE, kOld);
  if (kind == 0) return list;
  // The separator is added together with the group it divides off, so a list never begins with
  // one. Real_Index relies on that when it steps back to an earlier entry.
  if (option_bits & 1) Add_Separator(list);
  for (int i = 0; i < 15; ++i) Add(list, kConcrete[i], 5 + i, 0, kCurrent);
  if (option_bits & 2) {
    Add_Separator(list);
    for (int i = 0; i < 11; ++i) Add(list, kLightweight[i], 5 + i, IVA_GRADE_LIGHTWEIGHT, kLight);
  }
  if (option_bits & 4) {
    Add_Separator(list);
    Add(list, "frei", IVA_FREE_CONCRETE_CODE, IVA_GRADE_FREE_CONCRETE, kFree);
  }
  return list;
}

Iva_Grade_List* Iva_Build_Steel_Grade_List(int kind) {
  // 8 covers 3 old grades, 2 current ones, the free entry and 2 separators. Kinds 1 and 2 differ
  // in the names alone; codes 3 and 4 mean the same entries in both, so a stored code fits either
  // list.
  Iva_Grade_List* list = New_List(kind, kind == 0 ? 3 : 8, 13);
  for (int i = 0; i < 3; ++i) Add(list, kOldSteel[i], i, IVA_GRADE_OLD_STEEL, kOld);
  if (kind == 1 || kind == 2) {
    Add_Separator(list);
    Add(list, kind == 2 ? "B500A" : "BSt 500 (A)", 3, 0, kCurrent);
    Add(list, kind == 2 ? "B500B" : "BSt 500 (B)", 4, 0, kCurrent);
    Add_Separator(list);
    Add(list, "frei", IVA_FREE_STEEL_CODE, IVA_GRADE_FREE_STEEL, kFree);
  }
  return list;
}

void Iva_Free_Grade_List(Iva_Grade_List* list) {
  if (!list) return;
  // The arrays go before the list because they are reached through it. The list pointer is a
  // by-value parameter, so the caller's own pointer keeps its old value and must not be used
  // again.
  Utl_Free(&list->names);
  Utl_Free(&list->colours);
  Utl_Free(&list->flags);
  Utl_Free(&list->codes);
  Utl_Free(&list);
}

// Returns the first entry with this code that has at least one of the mask's flags; mask 0 accepts
// any entry. In a full list code 8 gives index 9 (C25/30), with IVA_GRADE_LIGHTWEIGHT it gives 25
// (LC25/28). A null list or a code not found gives 0, which cannot be told from a hit on the first
// entry.
int Iva_Find_Grade_List_Index(const Iva_Grade_List* list, int code, int flag_mask) {
  for (int i = 0; list && i < list->count; ++i)
    if (list->codes[i] == code && (flag_mask == 0 || (list->flags[i] & flag_mask))) return i;
  return 0;
}

void Iva_Get_Grade_List_Entry(const Iva_Grade_List* list, int index, int* code, int* flags) {
  // Code -1 with flags 0 reports a missing list or an index past the end. A negative index reads
  // the first entry instead, and a separator reads the entry before it. Either output pointer may
  // be null.
  if (!list || index >= list->count) {
    if (code) *code = -1;
    if (flags) *flags = 0;
    return;
  }
  const int i = Real_Index(list, index);
  if (code) *code = list->codes[i];
  if (flags) *flags = list->flags[i];
}

const char* Iva_Get_Grade_List_Name(const Iva_Grade_List* list, int index) {
  // The buffer is shared by all calls, so the text is valid until the next one. Its 16 characters
  // hold the widest name field, 13, and a closing zero. Separators are not skipped here; their
  // dashes are returned.
  static char name[16];
  name[0] = '\0';
  if (list && index >= 0 && index < list->count)
    std::snprintf(name, sizeof name, "%.*s", list->name_width,
                  list->names + static_cast<std::ptrdiff_t>(index) * list->name_width);
  return name;
}

int Iva_Add_Grade_Choice(int x, int y, Iva_Grade_List* list, int* index, int* state) {
  if (!list || !index) return 0;
  *index = Real_Index(list, *index);
  return Iva_Add_Choice_List(x, y, list->names, list->colours, list->name_width, list->count,
                             index, state);
}

void Iva_Add_Concrete_Grade_Choice_Simple(int area, int x, int y, int, Iva_Grade_List* list,
                                          int* index) {
  In_Area(area, [&] {
    int on = 1;
    Shadow_Label(x, y, "Betongüte"_cp);
    return Iva_Add_Grade_Choice(x + 75, y, list, index, &on);
  });
}

void Iva_Add_Steel_Grade_Choice_Simple(int area, int x, int y, int, Iva_Grade_List* list,
                                       int* index) {
  In_Area(area, [&] {
    int on = 1;
    Shadow_Label(x, y, "Stahlgüte"_cp);
    return Iva_Add_Grade_Choice(x + 75, y, list, index, &on);
  });
}

// Adds the choice line and, below it, what the chosen entry needs. The chosen grade is not written
// into the record; the caller does that from *index, and here just the fields and the sheet change
// it. The result lets the caller move on: 183 for the inline fields, 23 for the link or one extra
// field, 46 for density with alpha, otherwise 0.
int Iva_Add_Concrete_Grade_Chooser(int area, int x, int y, Mat_Concrete_Grade* grade,
                                   Iva_Grade_List* list, int* index) {
  if (!list || !index || !grade) return 0;
  // The click recorded by the previous call is handled before any widget is added, so the fields
  // below show the record as the sheet left it. The flag is cleared first, so the sheet opens once
  // per click.
  if (pending_concrete) {
    pending_concrete = 0;
    Iva_Edit_Free_Concrete_Grade(grade);
  }
  return In_Area(area, [&] {
    int on = 1;
    Shadow_Label(x, y, "Betongüte"_cp);
    Iva_Add_Grade_Choice(x + 75, y, list, index, &on);
    int code = 0, flags = 0;
    Iva_Get_Grade_List_Entry(list, *index, &code, &flags);
    if (code == IVA_FREE_CONCRETE_CODE) {
      // The first parameter row lies 57 below the y passed in, and 57 - 34 = 23 puts it one row
      // under the choice.
      if (parameter_mode == 0) return Iva_Add_Concrete_Parameter_Fields(area, x, y - 34, grade);
      Link(x, y + 23, "-> Betonparameter definieren", &pending_concrete);
      return 23;
    }
    if (flags & IVA_GRADE_LIGHTWEIGHT) {
      Density_Row(x, y + 23, &grade->density);
      if (!list->option) return 23;
      Alpha_Row(x, y + 46, &grade->alpha);
      return 46;
    }
    if (list->option) {
      Alpha_Row(x, y + 23, &grade->alpha);
      return 23;
    }
    return 0;
  });
}

int Iva_Add_Steel_Grade_Chooser(int area, int x, int y, Mat_Steel_Grade* grade,
                                Iva_Grade_List* list, int* index) {
  if (!list || !index || !grade) return 0;
  if (pending_steel) {
    pending_steel = 0;
    Iva_Edit_Free_Steel_Grade(grade);
  }
  return In_Area(area, [&] {
    int on = 1;
    Shadow_Label(x, y, "Stahlgüte"_cp);
    Iva_Add_Grade_Choice(x + 75, y, list, index, &on);
    int code = 0;
    Iva_Get_Grade_List_Entry(list, *index, &code, nullptr);
    if (code != IVA_FREE_STEEL_CODE) return 0;
    if (parameter_mode == 0) return Iva_Add_Steel_Parameter_Fields(area, x, y, grade);
    Link(x, y + 23, "-> Stahlparameter definieren", &pending_steel);
    return 23;
  });
}

int Iva_Add_Concrete_Parameter_Fields(int area, int x, int y, Mat_Concrete_Grade* grade) {
  if (!grade) return 0;
  return In_Area(area, [&] {
    const int background = Nearest_RGB_Color(239, 253, 238);
    Sva_Add_Rectangle(area, x + 200, y, x + 420, y + 192, background);
    Sva_Add_Bitmap(area, "tools\\bemop_fcd.bmp", x + 200, y, x + 420, y + 192, background);
    int on = 1;
    Density_Row(x, y + 57, &grade->density);
    Field_Row(x, y + 80, kOliSignAlpha, "c", &grade->alpha, 1.0, 8, 3, "", &on);
    Field_Row(x, y + 103, "f", "ck", &grade->fck, 0.001, 8, 2, "MN/m²"_cp, &on);
    Field_Row(x, y + 126, "-\xBE", "c2", &grade->eps_c2, -1000.0, 8, 3, kOliSignPerMille, &on);
    Field_Row(x, y + 149, "-\xBE", "c2u", &grade->eps_c2u, -1000.0, 8, 3, kOliSignPerMille, &on);
    Field_Row(x, y + 172, "n", "c", &grade->n, 1.0, 8, 2, "", &on);
    // With the automatic modulus the field gets state -1 instead of 1, since its value is
    // recalculated below from fck on each call and typed input would be lost.
    int ecm_state = grade->ecm_auto ? -1 : 1;
    const int w = Field_Row(x, y + 207, "E", "cm", &grade->ecm, 0.001, 8, 1, "MN/m²"_cp, &ecm_state);
    Iva_Add_Check_Box(x + 75 + w + 60, y + 207, "E-Modul automatisch ermitteln", &grade->ecm_auto,
                      &on);
    // The fields show MN/m² (fck and Ecm stand there multiplied by their
    // factors 0.001); a field that could not take its factor shows kN/m².
    if (grade->ecm_auto)
      grade->ecm = Mat_Calc_Ecm(grade->fck / Iva_Get_Field_Factor(&grade->fck)) *
                   Iva_Get_Field_Factor(&grade->ecm);
    return 183;
  });
}

int Iva_Add_Steel_Parameter_Fields(int area, int x, int y, Mat_Steel_Grade* grade) {
  if (!grade) return 0;
  // The first row stands 23 below y, directly under a choice line at y, so the chooser passes its
  // own y unchanged. The last row is at 92 and the reported height is 107.
  return In_Area(area, [&] {
    const int background = Nearest_RGB_Color(239, 253, 238);
    Sva_Add_Rectangle(area, x + 220, y, x + 436, y + 141, background);
    Sva_Add_Bitmap(area, "tools\\bemop_fyk.bmp", x + 220, y, x + 436, y + 141, background);
    int on = 1;
    Field_Row(x, y + 23, "f", "yk", &grade->fyk, 0.001, 8, 2, "MN/m²"_cp, &on);
    Field_Row(x, y + 46, "f", "tk", &grade->ftk, 0.001, 8, 2, "MN/m²"_cp, &on);
    Field_Row(x, y + 69, kOliSignEpsilon, "su", &grade->eps_uk, 1000.0, 8, 3, kOliSignPerMille,
              &on);
    Field_Row(x, y + 92, "E", "s", &grade->es, 0.001, 8, 1, "MN/m²"_cp, &on);
    return 107;
  });
}

int Iva_Edit_Free_Concrete_Grade(Mat_Concrete_Grade* grade) {
  if (!grade) return 0;
  // The 3 is the position in kConcrete, not the list code, which would be 8. The reset happens
  // before the sheet opens, so each opening starts from this grade.
  Mat_Init_Concrete_Grade(grade, 3, 0, 2200.0);  // C25/30
  return Edit_Free_Grade(grade, &edited_concrete, &concrete_sheet, "Betonparameter",
                         "Freie Definition des Betons", 220, 440, Concrete_Content);
}

int Iva_Edit_Free_Steel_Grade(Mat_Steel_Grade* grade) {
  if (!grade) return 0;
  Mat_Init_Steel_Grade(grade, 0);
  return Edit_Free_Grade(grade, &edited_steel, &steel_sheet, "Stahlparameter",
                         "Freie Definition des Stahls", 170, 470, Steel_Content);
}

// The setting holds for concrete and steel choosers alike and takes effect the next time one of
// them is called.
void Iva_Set_Grade_Parameter_Mode(int flag) { parameter_mode = flag; }
