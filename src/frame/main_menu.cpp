// The main menu, its system picture and the finish sheet.
//
// Every calculation from the menu first writes the current input as the
// temporary backup, then runs the selected norm's verification and shows or
// prints whatever output list it wrote, its drawings as SVG pictures beside it.
#include "frame/main_menu.h"

#include <string>

#include "base/filenames.h"
#include "frame/calc_records.h"
#include "frame/dispatch.h"
#include "frame/geometry_sheet.h"
#include "frame/input_data.h"
#include "frame/input_file.h"
#include "frame/startup.h"
#include "oli/svg_render.h"
#include "platform/cp850.h"
#include "platform/gui_setup.h"
#include "platform/message_box.h"
#include "platform/oli_layout.h"
#include "platform/pixel.h"
#include "platform/prop_sheet.h"
#include "platform/winrt.h"

namespace {

Dst_Sheet_Functions sheets = {nullptr, nullptr, nullptr};

constexpr int kFinishOk = 1;
constexpr int kFinishBreak = 3;

void Sheet_Not_Available() {
  PrintMessage("%s", "Dieses Eingabeblatt ist in diesem Programmstand noch nicht verfügbar."_cp);
}

void Define_Menu_Sheet() {
  pxBgc(MENUE_CI);
  pxCls();
  Define_Prop_Sheet(0, 0, NPIXEL_X - 1, NPIXEL_Y - 1, 0, 0, nullptr, 20, -2);
  pxDrawTransparentDIB("mainbuts_009.bmp", 7, 3, 425, 43, 201, -1, 192, 192, 192);
  pxFgc(MENUE_CI);
  pxRect(265, 3, NPIXEL_X - 7, 40);
  struct Button {
    int event;
    int x;
    const char* comment;
  };
  const Button buttons[] = {
      {DST_MENU_PARAMETERS, 8, "Nachweisparameter"},
      {DST_MENU_GEOMETRY, 53, "Geometriedaten festlegen"},
      {DST_MENU_LOADS, 98, "Lastangaben"},
      {DST_MENU_VIEW, 175, "Berechnung durchführen\nErgebnisse einsehen"_cp},
      {DST_MENU_PRINT, NPIXEL_X - 138, "Ergebnisse drucken"},
      {DST_MENU_HELP, NPIXEL_X - 93, "Hilfe"},
      {DST_MENU_END, NPIXEL_X - 48, "Ende"},
  };
  for (const Button& b : buttons) Add_Single_Button_to_PS(b.x, 4, b.x + 40, 40, b.comment, b.event);
  // Headless, a menu without a scripted event ends at once.
  Set_Prop_Sheet_Preset(DST_MENU_END);
  msStCu(35, 25);
  Activate_Prop_Sheet();
}

// Writes the backup, calculates by norm and shows or prints the list. After
// a read error on the input file the values are the defaults, not the
// user's: nothing is calculated, and the report stays as it was.
void Calculate_And_Show(bool print) {
  if (Dst_Input_Unreadable()) {
    PrintMessage("%s\n%s", "Die Eingabedatei konnte nicht gelesen werden: es wird nichts berechnet;"_cp,
                 "die Ergebnisliste bleibt, wie sie war.");
    return;
  }
  // A value the calculation cannot take: named, nothing calculated.
  const std::string refused = Dst_First_Refused_Value();
  if (!refused.empty()) {
    PrintMessage("%s\n%s\n%s", DST_VALUE_REFUSED_NOTE,
                 refused.c_str(), "es wird nichts berechnet; die Ergebnisliste bleibt, wie sie war.");
    return;
  }
  const char* backup = Get_Bauteil_Filename(Dst_Filename_Bak());
  if (backup) {
    const std::string path = backup;
    Dst_Save_Input_File(path.c_str(), &Dst_Get_Input(), &Dst_Get_Loads());
  }
  Dst_Calculate_By_Norm();
  char list[DST_PATH_SIZE];
  if (!Build_Bauteil_Filename(list, Dst_Filename_Oli(), sizeof list)) return;
  Oli_Svg_Install_For_List(Plat_Native_Path(list).c_str());
  Dst_Remove_Dead_Temporaries();  // what a view killed meanwhile left
  if (print)
    Quick_OLI_Print(Get_Bauteilkennung(), list);
  else
    Quick_OLI_View(Get_Bauteilkennung(), list);
}

// After a confirmed sheet (one cancelled leaves the records as they were
// held): its values held as the input file holds them, and the
// calculation records made from them as from the file read back, so that
// the report written now is the report of the file saved.
void Hold_Sheet_Values() {
  Dst_Hold_As_Filed(&Dst_Get_Input(), &Dst_Get_Loads());
  Dst_Convert_Input_To_Calc(&Dst_Get_Geometry(), &Dst_Get_Params(), &Dst_Get_Input(),
                            &Dst_Get_Loads());
  Dst_Set_Design_Forces(&Dst_Get_Forces(), &Dst_Get_Geometry(), &Dst_Get_Loads());
}

}  // namespace

void Dst_Set_Sheet_Functions(const Dst_Sheet_Functions& functions) {
  sheets = functions;
}

int Dst_Main_Menu() {
  Define_Menu_Sheet();
  for (;;) {
    Draw_Menu_Bitmap(Dst_Get_Geometry().slab_kind == DST_SLAB_FLAT ? "durst_dpl" : "durst_bpl", 160,
                     148);
    switch (Edit_Prop_Sheet()) {
      case DST_MENU_GEOMETRY: {
        if (!sheets.geometry) {
          Sheet_Not_Available();
          break;
        }
        // A cancelled sheet leaves the record as it was.
        if (sheets.geometry(&Dst_Get_Geometry())) {
          Dst_Store_Geometry_To_Input(&Dst_Get_Input(), &Dst_Get_Geometry(), &Dst_Get_Params());
          Hold_Sheet_Values();
        }
        break;
      }
      case DST_MENU_PARAMETERS:
        if (!sheets.parameters) {
          Sheet_Not_Available();
          break;
        }
        if (sheets.parameters(&Dst_Get_Geometry(), &Dst_Get_Params())) Hold_Sheet_Values();
        break;
      case DST_MENU_LOADS:
        if (!sheets.loads) {
          Sheet_Not_Available();
          break;
        }
        if (sheets.loads())
          Hold_Sheet_Values();
        else
          Dst_Set_Design_Forces(&Dst_Get_Forces(), &Dst_Get_Geometry(), &Dst_Get_Loads());
        break;
      case DST_MENU_VIEW:
        Calculate_And_Show(false);
        break;
      case DST_MENU_PRINT:
        Calculate_And_Show(true);
        break;
      case DST_MENU_HELP:
        Helpview("Index");
        break;
      case DST_MENU_END: {
        const int answer = Ask_Finish_Editing();
        if (answer < 0) break;
        Undefine_Prop_Sheet();
        return answer;
      }
      default:
        break;
    }
  }
}

void Draw_Menu_Bitmap(const char* name, int x, int y) {
  const std::string base = name ? name : "";
  const std::string bitmap = std::string(Dst_Private_Data_Path()) + "\\" + base + ".BMP";
  pxFgc(Nearest_Color_Index(235, 245, 225));
  pxRect(7, 42, NPIXEL_X - 8, NPIXEL_Y - 8);
  const std::string drawing = std::string(Dst_Private_Data_Path()) + "\\" + base + ".RPC";
  if (bitmap.size() < DST_PATH_SIZE && Plat_File_Exists(bitmap.c_str()))
    pxDrawTransparentDIB(bitmap.c_str(), 5, 40, NPIXEL_X - 6, NPIXEL_Y - 6, 210, -1, -1, -1, -1);
  else if (drawing.size() < DST_PATH_SIZE && Plat_File_Exists(drawing.c_str()))
    Draw_RPC_File((base + ".RPC").c_str(), x, y);
  else
    return;  // the host tree ships no picture: its name alone is no picture
  pxFgc(Nearest_Color_Index(170, 170, 170));
  pxText(NPIXEL_X - 71, NPIXEL_Y - 10, base.c_str());
}

int Ask_Finish_Editing() {
  const int cx = NPIXEL_X / 2, cy = NPIXEL_Y / 2;
  int save = 1;
  Define_Prop_Sheet(cx - 115, cy - 57, cx + 114, cy + 57, 1, 1, "BEARBEITUNG BEENDEN", 4, 1);
  Add_Text_to_PS(cx - 25, cy + 9, "speichern");
  Add_Text_to_PS(cx - 82, cy - 7, "Bearbeitungszustand");
  Add_Single_Button_to_PS(cx + 70, cy + 29, cx + 110, cy + 53, "OK", kFinishOk);
  Add_Help_to_PS(cx - 11, cy + 30, "FINISH_BTN_000");
  Add_Single_Button_to_PS(cx - 94, cy + 29, cx - 54, cy + 53, "Abbruch", kFinishBreak);
  Add_Logical_Button_to_PS(cx + 53, cy, &save, "ja", "nein");
  msStCu(cx + 78, cy + 37);
  Activate_Prop_Sheet();
  int event;
  do {
    event = Edit_Prop_Sheet();
  } while (event != kFinishOk && event != kFinishBreak);
  Undefine_Prop_Sheet();
  return event == kFinishOk ? save : -1;
}
