// The message sink and its ten message lists, the list window, the progress
// window and the wait box. Every user-facing message goes through Msg_Print.
//
// The windows are drawn with the dialog toolkit, which lives in a library
// above this one: it registers its drawing functions through
// Msg_Set_Window_Toolkit. Without a toolkit the list window and mode-4
// messages are printed on stderr and the progress window is only recorded
// as a property sheet.
#pragma once

#include <cstdio>

#define MSG_PRINTF(f, a) __attribute__((format(printf, f, a)))

// Sink and printers.
void Msg_Print(const char* fmt, ...) MSG_PRINTF(1, 2);
void Msg_Print_In_Mode(int mode, const char* fmt, ...) MSG_PRINTF(2, 3);
void Msg_Add_To_List(const char* fmt, ...) MSG_PRINTF(1, 2);
void Msg_Error_In_Mode(int mode, const char* fmt, ...) MSG_PRINTF(2, 3);
void Msg_Warning_In_Mode(int mode, const char* fmt, ...) MSG_PRINTF(2, 3);
void Msg_Note_In_Mode(int mode, const char* fmt, ...) MSG_PRINTF(2, 3);
void Msg_Error(const char* fmt, ...) MSG_PRINTF(1, 2);
void Msg_Warning(const char* fmt, ...) MSG_PRINTF(1, 2);
void Msg_Note(const char* fmt, ...) MSG_PRINTF(1, 2);

// State.
void Msg_Switch_Off();
void Msg_Switch_On();
int Msg_Is_Switched_On();
void Msg_Set_Console(int value);
void Msg_Set_Mode(int mode);
int Msg_Get_Mode();
void Msg_Set_Window_Colour(int colour_index);
int Msg_Set_List_Symbol(int list, int symbol);

// Message lists 0..9.
int Msg_Open_List();
int Msg_Select_List(int list);
int Msg_Set_List_Title(int list, const char* title);
int Msg_Get_List_Count(int list);
int Msg_Get_Current_Count();
int Msg_Get_Current_List();
// Line i of an open list as stored (with its line feed); null when there is none.
const char* Msg_Get_List_Line(int list, int i);
void Msg_Show_List(int list, int mode);
void Msg_Show_Current_List(int mode);
void Msg_Show_List_In_Mode(int list, int mode);
int Msg_Show_List_Ask_Again();
int Msg_Ask_List(const char* question);
void Msg_Close_List(int list);
// The paint callback of the list window.
void Msg_Paint_List_Window();

// Progress window with up to five counting bars.
struct Msg_Progress_Bar {
  char text[200];
  int total;  // the initial total of the bar
  int kind;   // 1: the total is a maximum
};
struct Msg_Progress_Record {
  char title[100];
  char subtitle[100];
  int width;  // pixels; -1 when not set
  int bar_count;
  Msg_Progress_Bar bars[5];
};
void Msg_Init_Progress_Record(Msg_Progress_Record* record, int bar_count);
void Msg_Open_Progress(Msg_Progress_Record* record);
void Msg_Draw_Progress();
void Msg_Progress_Set_Text(int bar, const char* text);
void Msg_Progress_Set_Total(int bar, int total);
void Msg_Progress_Step(int bar);
void Msg_Progress_Step_Text(int bar, const char* text);
void Msg_Progress_Set_Count(int bar, int count);
void Msg_Progress_Reset_Bar(int bar);
void Msg_Progress_Redraw_On();
void Msg_Progress_Redraw_Off();
int Msg_Progress_Is_Shown();
void Msg_Close_Progress();
// Count and total of a bar slot (0 and -1 outside the five slots).
int Msg_Progress_Get_Count(int bar);
int Msg_Progress_Get_Total(int bar);

// Wait box "Bitte etwas Geduld".
void Msg_Show_Wait_Box(const char* text);
void Msg_Wait_Box_Printf(const char* fmt, ...) MSG_PRINTF(1, 2);
void Msg_Wait_Box_Update(const char* fmt, ...) MSG_PRINTF(1, 2);
void Msg_Close_Wait_Box();

// The drawing functions of the dialog toolkit that the windows use.
// Coordinates are pixels of the current view area.
struct Msg_Window_Toolkit {
  // Runs the list window: a sheet with one view area of the given content
  // size, whose content is drawn by paint; returns when it is closed.
  void (*run_list_window)(const char* title, int width, int height, int horizontal_scroll,
                          void (*paint)(void));
  void (*fill_background)(int colour_index);  // of the list window's area
  int (*get_label_width)(const char* text, int font);
  void (*select_area)(int area);
  void (*set_font)(int font);
  void (*set_text_colour)(int colour_index);
  int (*get_text_colour)(void);
  void (*set_line_colour)(int colour_index);
  int (*add_label)(int x, int y, const char* text, int* state);
  int (*add_label_aligned)(int x, int y, const char* text, int vertical, int horizontal, int* state);
  int (*add_label_shadowed)(int x, int y, const char* text, int* state);
  int (*add_check_box)(int x, int y, const char* label, int* value, int* state);
  void (*draw_world_rectangle)(double x1, double y1, double x2, double y2);
  void (*draw_world_box)(double x1, double y1, double x2, double y2);
  int (*scale_colour_lightness)(int colour_index, double percentage);
  int (*create_area)(int x1, int y1, int x2, int y2, int vertical_slider, int horizontal_slider);
  void (*set_area_background)(int area, int colour_index);
  void (*clear_area)(int area);
  void (*delete_area)(int area);
  void (*set_area_activity)(int area, int activity);
  void (*update_area)(int area);
};
// Registers the toolkit (copied); null goes back to the headless windows.
void Msg_Set_Window_Toolkit(const Msg_Window_Toolkit* toolkit);

// The wait thread that animates beside the wait box: Wait_Thread_Start and
// Wait_Thread_Stop (base/animations.h) by default; null pointers: none.
void Msg_Set_Wait_Thread(int (*start)(int x, int y), void (*stop)(void));
