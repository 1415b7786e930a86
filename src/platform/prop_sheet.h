// Property sheets, keyboard, mouse and the event loop of the GUI library,
// headless.
//
// A sheet is defined, filled with elements, activated, edited and undefined;
// sheets nest. Nothing is drawn: each sheet is recorded with its frame,
// title and elements. Edit_Prop_Sheet returns the event code of a scripted
// "sheet N" event, else the sheet's preset code: the one given with
// Set_Prop_Sheet_Preset, else the code of its first button, else 0.
// Every call that would wait for the user first runs the event loop once,
// which answers a pending signal (Put_Signal_Response_to_Event_Loop).
#pragma once

#include <csignal>
#include <string>
#include <vector>

// Event code that Edit_Prop_Sheet returns when the user presses Escape.
inline constexpr int PS_ESCAPE_CODE = -27;

// Defines a sheet over the rectangle (screen pixels); returns its handle.
// The integer options belong to the sheet's look and are recorded only.
int Define_Prop_Sheet(int x1, int y1, int x2, int y2, int style, int option, const char* title,
                      int title_height, int mode);
void Activate_Prop_Sheet();
int Edit_Prop_Sheet();
void Undefine_Prop_Sheet();
// A text element; returns its handle.
int Add_Text_to_PS(int x, int y, const char* text);
// A button that ends the editing with its event code; returns its handle.
int Add_Single_Button_to_PS(int x1, int y1, int x2, int y2, const char* text, int event_code);
// A yes/no switch bound to *flag (1 yes, 0 no); returns its handle. A
// scripted "switch" event sets it before the next Edit_Prop_Sheet ends:
// "switch 0" sets the sheet's first switch, "switch 2 1" its second.
int Add_Logical_Button_to_PS(int x, int y, int* flag, const char* yes_face, const char* no_face);
// The help button of a sheet with its help key; returns its handle.
int Add_Help_to_PS(int x, int y, const char* help_key);
// Moves a sheet frame onto the screen when it sticks out.
void Check_Prop_Sheet_Frames(int* x1, int* y1, int* x2, int* y2);
// How far the user dragged the current sheet (0, 0 here); null pointers are allowed.
void Prop_Sheet_Displacement(int* dx, int* dy);
// The function that open sheets call now and then (null: none).
void Set_CallSometimesFunc_to_PS(void (*function)(void));
// Registers a flag and the response that the event loop calls when the flag is set.
void Put_Signal_Response_to_Event_Loop(volatile std::sig_atomic_t* flag, void (*response)(void));
void Set_MouseWheel_Activity(int on);

// Keyboard: a scripted "key N" event is a pending key press.
int hitkey();
int getkey();

// Mouse state, updated by Get_Mouse_Event (no button is ever held here).
extern int M_LEFT, M_RIGHT, M_XPOS, M_YPOS;
// 1 while the left press taken last is the second press of a double click
// (the window's; never here).
extern int M_DOUBLE;
void Get_Mouse_Event();

// Headless extension: the code Edit_Prop_Sheet returns for the current sheet.
void Set_Prop_Sheet_Preset(int event_code);

// Where an element of prop_sheet.h sits (as the caller gave it) and what
// it carries, beside its line in Plat_Sheet::items.
struct Plat_Sheet_Place {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  int code = 0;              // button: event code
  int* flag = nullptr;       // switch: its flag
  std::string yes, no;       // switch: faces
  std::string comment;       // hover comment (Set_Comment_to_Button_PS)
  int active = 1;            // Change_Activity_PS: 1, 0 hidden, -1 greyed
};

// Test interface.
struct Plat_Sheet {
  int handle = 0;
  std::string title;
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  bool activated = false;
  bool defined = true;
  std::vector<std::string> items;  // "text <text>", "button <code> <text>", "switch", "help <key>"
  int preset = 0;
  bool has_preset = false;
  int edits = 0;
  std::vector<int> results;  // what each Edit_Prop_Sheet returned
  std::vector<int*> switches;  // flags of the yes/no switches while the sheet is defined
  std::vector<Plat_Sheet_Place> places;  // one per item
};
// The element of the current sheet with the handle an Add_..._to_PS call
// returned (null when none): comments and activity reach it.
Plat_Sheet_Place* Plat_Current_Sheet_Place(int handle);
// Every sheet defined so far (the latest ones when there were very many).
const std::vector<Plat_Sheet>& Plat_Sheets();
void Plat_Clear_Sheets();
int Plat_Open_Sheet_Count();
void (*Plat_CallSometimes_Func())(void);
// Runs the event loop once: answers a pending signal.
void Plat_Poll_Event_Loop();
