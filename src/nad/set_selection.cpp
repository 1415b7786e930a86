// The selection sheet of the parameter sets, the warning box of a missing
// set, the set flags and the registration of the sheet toolkit.
//
// The sheets are property sheets of the GUI library; their list and header
// areas are view areas of the dialog toolkit (sheet_toolkit.h). A sheet
// ends on OK (2), cancel (3), Escape or any answer it does not know; an
// event in a view area (1) is handled and the sheet goes on.
//
// Neither sheet opens a window while the message sink is switched off.
#include "nad/set_selection.h"

#include <optional>
#include <string>

#include "base/messages.h"
#include "nad/block_io.h"
#include "nad/param_set.h"
#include "nad/sheet_toolkit.h"
#include "platform/cp850.h"
#include "platform/host.h"
#include "platform/pixel.h"
#include "platform/prop_sheet.h"

namespace {

// Answers of Edit_Prop_Sheet. kMore is also the value the image buttons store in their choice
// variable, so a toolkit button and a plain sheet button lead to the same action.
constexpr int kAreaEvent = 1;
constexpr int kOk = 2;
constexpr int kCancel = 3;
constexpr int kMore = 4;
constexpr int kMaxRounds = 10000;  // a sheet that only ever reports area events ends

// A copy of the registered table, empty until one is registered. The sheets must also work without
// it.
std::optional<Nad_Sheet_Toolkit> toolkit;

// Remembered centres (0, 0: the screen centre).
int selection_x = 0, selection_y = 0;
int warning_x = 0, warning_y = 0;

// The click regions are given this variable's address and their row number. Nad_Paint_Set_List
// consumes the value and sets it back to -1.
int clicked_row = -1;  // set by a row's click region
int edit_choice = 0;   // set by the edit button of the header area

// Works out inclusive corners around the remembered centre. With the centre at 400, 300 and a size
// of 290 by 289, x runs from 255 to 544 and y from 156 to 444.
void Centre_Sheet(int* cx, int* cy, int width, int height, int* x1, int* y1, int* x2, int* y2) {
  if (*cx == 0 && *cy == 0) {
    *cx = NPIXEL_X / 2;
    *cy = NPIXEL_Y / 2;
  }
  *x1 = *cx - width / 2;
  *y1 = *cy - height / 2;
  *x2 = *x1 + width - 1;
  *y2 = *y1 + height - 1;
  Check_Prop_Sheet_Frames(x1, y1, x2, y2);
}

// Adds the distance the sheet was moved to its centre, so that it next opens where the user left
// it. Both callers ask before Undefine_Prop_Sheet, while the sheet still exists.
void Remember_Displacement(int* cx, int* cy) {
  int dx = 0, dy = 0;
  Prop_Sheet_Displacement(&dx, &dy);
  *cx += dx;
  *cy += dy;
}

// Finds the active set by name and takes the first match. With -1, the list is painted without a
// framed row and is not scrolled.
int Active_Row() {
  const std::string active = Nad_Get_Active_Name();
  for (int i = 0; i < Nad_Get_Set_Count(); ++i)
    if (Nad_Get_Set_Slot(i)->name == active) return i;
  return -1;
}

// The name cut one character at a time, ended with "...", until it fits.
std::string Fitted_Name(const Nad_Sheet_Toolkit& tk, const std::string& name, int font) {
  std::string text = name;
  std::string shown = text;
  // The width is measured with the dots included. If nothing fits, the loop still ends once the
  // text is empty, and "..." is returned.
  while (!text.empty() && tk.label_width(shown.c_str(), font) > 180) {
    text.pop_back();
    shown = text + "...";
  }
  return shown;
}

}  // namespace

// Copies the table, so the caller's own need not outlive the call. Null removes the registration,
// after which pointers obtained earlier from Nad_Get_Sheet_Toolkit must not be used.
void Nad_Set_Sheet_Toolkit(const Nad_Sheet_Toolkit* tk) {
  if (tk)
    toolkit = *tk;
  else
    toolkit.reset();
}

const Nad_Sheet_Toolkit* Nad_Get_Sheet_Toolkit() {
  return toolkit ? &*toolkit : nullptr;
}

bool Nad_Windows_Allowed() { return Msg_Is_Switched_On() != 0; }

// Has the signature that add_user_drawing expects, hence the untyped code pointer. The far corner
// is ignored because the flag has a fixed size. A null or negative code draws nothing.
void Nad_Draw_Set_Flag(int x1, int y1, int, int, const void* code) {
  const int* c = static_cast<const int*>(code);
  const Nad_Sheet_Toolkit* tk = Nad_Get_Sheet_Toolkit();
  if (!c || *c < 0 || !tk || !tk->draw_bitmap_part) return;
  std::string bitmap;
  if (!Nad_Host_Path("DATA", "\\NAD\\EuroFlags.bmp", &bitmap)) return;
  // The flags stand side by side in the bitmap, 19 pixels apart: code 3 starts at x = 57.
  tk->draw_bitmap_part(bitmap.c_str(), 19 * *c, 0, 19, 26, x1, y1, x1 + 24, y1 + 18, 255, 251, 240);
}

void Nad_Draw_Active_Flag(int x, int y) {
  const int code = Nad_Get_Active_Code();
  Nad_Draw_Set_Flag(x, y, x + 24, y + 18, &code);
}

void Nad_Paint_Set_List(int area) {
  // A pending click is applied before the toolkit check and before the active row is looked up, so
  // the repaint already frames the new row. Only the active name changes here; the set is loaded
  // when the sheet closes.
  if (clicked_row >= 0) {
    if (const Nad_Set_Slot* slot = Nad_Get_Set_Slot(clicked_row))
      Nad_Replace_Active_Name(slot->name.c_str());
    clicked_row = -1;
  }
  const Nad_Sheet_Toolkit* tk = Nad_Get_Sheet_Toolkit();
  if (!tk || area < 0) return;
  tk->clear_area(area);
  const int active = Active_Row();
  const int blue = Nearest_RGB_Color(0, 100, 150);
  for (int i = 0; i < Nad_Get_Set_Count(); ++i) {
    const Nad_Set_Slot* slot = Nad_Get_Set_Slot(i);
    // Rows repeat every 25 pixels: row 0 covers 4 to 28, row 2 covers 54 to 78. The drawing, click
    // region and scroll positions all depend on this spacing.
    const int top = 4 + 25 * i;
    const int bottom = 28 + 25 * i;
    if (i == active) {
      tk->add_rectangle(area, 2, top, 260, bottom, WHITE_CI);
      tk->add_line(area, 2, top, 260, top, BLACK_CI);
      tk->add_line(area, 260, top, 260, bottom, BLACK_CI);
      tk->add_line(area, 260, bottom, 2, bottom, BLACK_CI);
      tk->add_line(area, 2, bottom, 2, top, BLACK_CI);
    }
    tk->add_user_drawing(area, 6, top + 3, 30, top + 21, &slot->code, Nad_Draw_Set_Flag);
    const std::string text = Fitted_Name(*tk, slot->name, 0x1000);
    // The blue colour goes by position: the first two rows of the list get it, whatever sets stand
    // there.
    tk->add_text(area, 37, top + 16, text.c_str(), 0x1000, i < 2 ? blue : BLACK_CI, 0);
    tk->add_click_region(area, 0, top, 260, bottom, &clicked_row, i);
  }
  tk->update_area(area);
  // The margin of 35 pixels exceeds one row, so the neighbours come into view too: for row 4 the
  // range is 69 to 163, which takes in rows 3 and 5.
  if (active >= 0) tk->scroll_to_rect(area, 0, 4 + 25 * active - 35, 260, 28 + 25 * active + 35);
}

void Nad_Select_Set() {
  Nad_Build_Set_List();
  if (!Nad_Windows_Allowed()) {  // a run without windows keeps its set
    Nad_Load_Active_Set();
    return;
  }
  // A copy, since clicks in the list replace the active name at once; it is put back unless the
  // sheet ends on OK.
  const std::string remembered = Nad_Get_Active_Name();
  int x1, y1, x2, y2;
  Centre_Sheet(&selection_x, &selection_y, 290, 289, &x1, &y1, &x2, &y2);
  Define_Prop_Sheet(x1, y1, x2, y2, 1, 0, "Nationale Anwendungsdokumente", 40, 1);
  // Cancel first: a sheet left without an answer keeps the set.
  Add_Single_Button_to_PS(10, 250, 90, 278, "abbrechen", kCancel);
  Add_Single_Button_to_PS(100, 250, 180, 278, "bestätigen"_cp, kOk);
  Add_Single_Button_to_PS(190, 250, 280, 278, "bearbeiten", kMore);
  Add_Help_to_PS(262, 10, "NAD_SELECTION_SHEET");
  const Nad_Sheet_Toolkit* tk = Nad_Get_Sheet_Toolkit();
  int header = -1, list = -1;
  if (tk) {
    header = tk->create_area(8, 44, 282, 96, 0, 0);
    tk->add_text(header, 6, 20, "Auswahl:", 0x1000, BLACK_CI, 0);
    const int background = Nearest_RGB_Color(212, 208, 200);
    tk->add_image_button(header, 120, 2, 70, 46, "NAD\\Buttons.bmp", 0, background, "", 0,
                         &edit_choice);
    tk->add_image_button(header, 196, 2, 70, 46, "NAD\\Buttons.bmp", 70, background,
                         "Anwendungs-\ndokumente\nbearbeiten", kMore, &edit_choice);
    tk->update_area(header);
    list = tk->create_area(8, 100, 282, 244, 1, 0);
  }
  Activate_Prop_Sheet();
  Nad_Paint_Set_List(list);
  bool confirmed = false;
  for (int round = 0; round < kMaxRounds; ++round) {
    int event = Edit_Prop_Sheet();
    if (event == kAreaEvent) {
      if (tk && tk->handle_event(list)) Nad_Paint_Set_List(list);
      // Only the edit button goes on to the kMore branch below; other header events leave
      // edit_choice different and just continue the loop.
      if (!(tk && tk->handle_event(header) && edit_choice == kMore)) continue;
      event = kMore;
    }
    if (event == kMore) {
      if (tk && tk->spawn) {
        std::string exec;
        if (Nad_Host_Path("EXEC", "", &exec))
          tk->spawn(exec.c_str(), "DOZ-Iror", Nad_Get_Active_Name());
      }
      Nad_Forget_Loaded_Sets();  // the editor may have changed any set
      Nad_Build_Set_List();
      // Repainted right after the rebuild, because the painted rows were given the addresses of
      // the previous list's slot codes.
      Nad_Paint_Set_List(list);
      // Cleared so that a later header event does not start the editor again.
      edit_choice = 0;
      continue;
    }
    confirmed = event == kOk;
    break;
  }
  Remember_Displacement(&selection_x, &selection_y);
  if (tk) {
    tk->delete_area(list);
    tk->delete_area(header);
  }
  Undefine_Prop_Sheet();
  // Drops a click that was not painted yet, which would otherwise change the active set at the
  // next opening.
  clicked_row = -1;
  if (!confirmed) Nad_Replace_Active_Name(remembered.c_str());
  Nad_Verbose_Print("\nSELECT: Preparing %s ...\n", Nad_Get_Active_Name());
  // Needed after a cancel too, since the editing branch may have dropped the loaded sets.
  Nad_Load_Active_Set();
}

void Nad_Run_Selection() {
  Nad_Select_Set();
}

void Nad_Show_Missing_Set_Warning(const char* requested, const char* active) {
  if (!Nad_Windows_Allowed()) return;
  // Null names become empty strings because a null entry ends the loops over the lines. Entries 1
  // and 5 hold the set names and are highlighted by index, so inserting a line means adjusting
  // those indices.
  const char* lines[10] = {"Das mit dem Programm verknüpfte NAD"_cp,
                           requested ? requested : "",
                           "kann nicht gefunden werden.",
                           "Um die Stabilität des Programms zu"_cp,
                           "gewährleisten, wird auf das NAD"_cp,
                           active ? active : "",
                           "umgeschaltet. Wenn Sie dies",
                           "nicht wünschen, wählen Sie"_cp,
                           "bitte ein anderes NAD aus.",
                           nullptr};
  int x1, y1, x2, y2;
  Centre_Sheet(&warning_x, &warning_y, 260, 224, &x1, &y1, &x2, &y2);
  Define_Prop_Sheet(x1, y1, x2, y2, 1, 0, "Warnung", 40, 1);
  const Nad_Sheet_Toolkit* tk = Nad_Get_Sheet_Toolkit();
  int area = -1;
  int choice = 0;
  if (tk) {
    area = tk->create_area(8, 44, 252, 216, 0, 0);
    const int yellow = Nearest_RGB_Color(232, 232, 0);
    for (int i = 0; lines[i]; ++i) {
      // The ninth line lands at y = 134, just above the image button at 140; a further line would
      // run into it.
      const int y = 14 + 15 * i;
      if (i == 1 || i == 5) tk->add_rectangle(area, 4, y - 12, 240, y + 3, yellow);
      tk->add_text(area, 10, y, lines[i], 0x1000, BLACK_CI, 0);
    }
    tk->add_image_button(area, 80, 140, 90, 46, "NAD\\Buttons.bmp", 70,
                         Nearest_RGB_Color(212, 208, 200), "Anwendungs-\ndokument\nauswählen"_cp,
                         kMore, &choice);
    tk->update_area(area);
  } else {
    for (int i = 0; lines[i]; ++i) Add_Text_to_PS(10, 50 + 15 * i, lines[i]);
  }
  Add_Single_Button_to_PS(10, 190, 90, 216, "OK", kOk);
  Add_Single_Button_to_PS(100, 190, 250, 216, "Anwendungsdokument auswählen"_cp, kMore);
  Activate_Prop_Sheet();
  bool select = false;
  for (int round = 0; round < kMaxRounds; ++round) {
    const int event = Edit_Prop_Sheet();
    if (event == kAreaEvent) {
      if (tk && tk->handle_event(area) && choice == kMore) {
        select = true;
        break;
      }
      continue;
    }
    select = event == kMore;
    break;
  }
  Remember_Displacement(&warning_x, &warning_y);
  if (tk) tk->delete_area(area);
  Undefine_Prop_Sheet();
  // Opened only after the warning sheet and its area are gone, so the two sheets never stand open
  // together.
  if (select) Nad_Select_Set();
}
