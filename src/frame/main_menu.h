// The main menu: a full-screen sheet with a row of buttons and the picture
// of the system, from which the user opens the input sheets, calculates and
// views or prints the output list, opens the help and ends; and the finish
// sheet that asks whether to save.
//
// The input sheets are registered by the program (Dst_Set_Sheet_Functions);
// a sheet that is not registered is answered with a notice.
#pragma once

#include "frame/calc_records.h"

// Menu event codes.
inline constexpr int DST_MENU_GEOMETRY = 1;
inline constexpr int DST_MENU_PARAMETERS = 3;
inline constexpr int DST_MENU_LOADS = 4;
inline constexpr int DST_MENU_VIEW = 5;
inline constexpr int DST_MENU_PRINT = 6;
inline constexpr int DST_MENU_HELP = 7;
inline constexpr int DST_MENU_END = 8;

// The input sheets: nonzero when the user confirmed.
struct Dst_Sheet_Functions {
  int (*geometry)(Dst_Geometry_Record* geometry);
  int (*parameters)(Dst_Geometry_Record* geometry, Dst_Param_Record* params);
  int (*loads)(void);
};
void Dst_Set_Sheet_Functions(const Dst_Sheet_Functions& functions);

// 1 when the user ends and saves, 0 when the user ends without saving.
int Dst_Main_Menu();
// The picture of the system: name.BMP from the private data path when it
// exists, else the host drawing name.RPC at (x, y).
void Draw_Menu_Bitmap(const char* name, int x, int y);
// The finish sheet: 1 save, 0 do not save, -1 back to the menu.
int Ask_Finish_Editing();
