// The dialog runner: every tabbed input sheet is described by one
// Iva_Dialog_Record and an array of Iva_Tab_Record and run by
// Iva_Run_Dialog, which builds a property sheet (title bar, tab strip, one
// scrollable view area per tab with an optional editable table, footer
// buttons), lets the caller's callbacks fill the current tab, runs the edit
// loop until the user confirms or cancels, converts the number fields back
// into the caller's variables and removes everything again.
//
// Runners nest: a callback may run another dialog. The accessors below work
// on the innermost running dialog.
//
// Calling order: Iva_Init_Dialog_Record, Iva_Init_Tab_Records, fill titles,
// sizes, kinds and callbacks, build column sets where tables are wanted,
// Iva_Run_Dialog, keep the edited working copy when it returns 1 (or restore
// the saved values on 0), free the column sets.
#pragma once

#include "dialog/table_editor.h"

// Event codes of the footer buttons and the tab strip.
inline constexpr int IVA_EVENT_BREAK = 100;
inline constexpr int IVA_EVENT_OK = 200;
inline constexpr int IVA_EVENT_TAB = 1000;   // + tab index
inline constexpr int IVA_EVENT_AREA = 2000;  // + tab index

// Kinds: 0 title, break (left), help, OK (right); 1 one "Weiter" that
// cancels; 2 title, no footer; 3 one "Weiter" that confirms; 4 whole screen
// without buttons; 5 as 0 with OK as default; 6 only OK; 7 as 0 without OK;
// 8 whole screen with one "Weiter" that confirms.
struct Iva_Dialog_Record {
  int kind = 0;
  int element_reserve = 40;
  char title[100] = {};
  int maximum_height = 150;
  int maximum_width = 200;
  int top_margin = 8;
  int bottom_margin = 8;
  int left_margin = 8;
  int right_margin = 8;
  int strip_height = 0;  // below 1: 30
  int tab_width = 0;     // below 1: the strip shared evenly
  char strip_bitmap[100] = {};
  char help_topic[52] = {};
  void (*status_callback)(char* buffer) = nullptr;  // buffer of 200
  void (*frame_callback)(int x1, int y1, int x2, int y2) = nullptr;
  int (*event_callback)(int event) = nullptr;  // nonzero: handled
  int (*confirm_check)() = nullptr;            // nonzero keeps the sheet open
  int (*cancel_check)() = nullptr;             // nonzero keeps the sheet open
  int (*tab_change_callback)(int previous, int next) = nullptr;  // nonzero undoes the switch
  void (*pass_callback)(int tab) = nullptr;
  void (*close_callback)() = nullptr;
  int start_tab = -1;       // on return: the last shown tab
  int requested_event = -1;  // taken by the next pass instead of the sheet's event
};

struct Iva_Tab_Record {
  int state = 1;  // 1 selectable, 0 shown greyed, -2 hidden
  char label[50] = {};
  char title[50] = {};
  int text_colour = -9;      // symbolic (host) colour
  int inactive_colour = -6;  // symbolic colour of a tab whose state is 0
  int area_x = -1, area_y = -1;
  int area_width = -1, area_height = -1;
  int vertical_slider = 0, horizontal_slider = 0;
  int scroll_x = -1, scroll_y = -1;
  int row_size = 0;
  int table_width = -1;
  int table_x = 30, table_y = 10;
  Tbe_Row_Func row_callback = nullptr;
  void (*setup_callback)(int table_slot) = nullptr;
  void (*content_callback)(int area, int table_slot) = nullptr;
  int (*check_callback)(int table_slot) = nullptr;  // nonzero keeps the sheet open
};

void Iva_Init_Dialog_Record(Iva_Dialog_Record* record);
void Iva_Init_Tab_Records(int count, Iva_Tab_Record* tabs);
// 1 when confirmed, 0 when cancelled (also at once for a count below 1).
int Iva_Run_Dialog(Iva_Dialog_Record* record, int count, Iva_Tab_Record* tabs);
int Iva_Run_One_Tab_Dialog(Iva_Dialog_Record* record, Iva_Tab_Record* tab);
int Iva_Run_Simple_Dialog(int maximum_height, int maximum_width, const char* title, int count,
                          Iva_Tab_Record* tabs, void (*status_callback)(char* buffer),
                          const char* help_topic);

// The innermost running dialog.
int Iva_Get_Dialog_Level();  // 0 when none runs
int Iva_Get_Current_Tab();
void Iva_Select_Tab(int tab);
void Iva_Set_Tab_State(int tab, int state);
int Iva_Get_Tab_State(int tab);
void Iva_Set_Tab_Table_Flag(int tab, int flag);
void Iva_Get_Sheet_Origin(int* x, int* y);
int Iva_Get_Tab_Area(int tab);         // -1 when none
int Iva_Get_Tab_Table_Slot(int tab);   // -1 when none

void Iva_Request_Confirm();
void Iva_Request_Cancel();
void Iva_Request_Redraw();

void Iva_Set_Cursor_To_Default(int flag);
void Iva_Cursor_To_Default_On();
void Iva_Cursor_To_Default_Off();

// Converts the fields of the level (from 1) back and asks every tab's check
// callback; the first nonzero answer, else 0.
int Iva_Check_Tabs(int level);
int Iva_Check_All_Dialogs();
