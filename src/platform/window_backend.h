// The window backend: a table of functions that a windowed run loads on
// demand (the shared module torva_window, built from src/window/) and
// that the stand-ins of this folder call at their entries. Without it every
// stand-in stays headless, as refresh runs, scripted runs and tests need.
//
// One sheet model, two backends: the sheet functions record what they always
// record (Plat_Sheets, Plat_Sheet_Controls_Of, the drawing log); the window
// backend reads that model and shows it, and answers what would wait for the
// user (an edit round, a box, a message wait, a short editor, a menu).
#pragma once

#include <string>

struct Plat_Draw_Op;
struct Plat_Message_Box;
struct JOV_MESSAGE;
struct MENUE_ENTRY;

struct Plat_Window_Backend {
  // A sheet was defined (its handle; the model holds its frame and title).
  void (*sheet_defined)(int sheet);
  // Edit_Prop_Sheet of the innermost open sheet: runs the event loop until
  // an element ends the round; returns its event code.
  int (*edit_sheet)(int sheet);
  // Undefine_Prop_Sheet: the sheet closes and the one below is shown.
  void (*sheet_closed)(int sheet);
  // Quick_Edit_Prop_Sheet: edits the number fields of the sheet; 1 when a
  // value was typed.
  int (*quick_edit)(int sheet);
  // A box (kind "draw", "answer", "print"): shown modally; the answer of a
  // yes/no box (else 1).
  int (*message)(const Plat_Message_Box& box, int default_answer);
  // Show_Message (box) and Quit_Message (null).
  void (*show_message)(const Plat_Message_Box* box);
  // Every drawing call as the log records it.
  void (*draw)(const Plat_Draw_Op& op);
  // GetJOVMessage, the short editors, hitkey/getkey, Get_Mouse_Event.
  int (*get_message)(int mask, JOV_MESSAGE* message);
  int (*edit_float)(int x, int y, const char* format, double* value);
  // A text of at most length characters in an editor as wide as the field
  // shows (shown characters), scrolling a longer text.
  int (*edit_text)(int x, int y, char* text, int length, int shown);
  int (*key)(bool take);
  void (*mouse)();
  int (*menu)(int x, int y, const MENUE_ENTRY* entries, int count);
  // Helpview: the help file (folder and name as Init_Helpview got them) at a topic.
  void (*help)(const char* directory, const char* file, const char* topic);
  // Quick_OLI_View: the output list in a viewer window; returns 1.
  int (*view_list)(const char* file_name);
  // The program window's title (code page 850).
  void (*title)(const char* text);
  // pxQTxX: the width in pixels of a text (code page 850) in a font code as
  // the window draws it.
  int (*text_width)(const char* text, int font);
};

// The loaded backend, null in a headless run.
const Plat_Window_Backend* Plat_Window();

// Decides the backend of an interactive run and loads the window module when
// the run gets one: TORVA_BACKEND=window or =headless forces either;
// otherwise a display (DISPLAY or WAYLAND_DISPLAY) and no TORVA_SCRIPT give
// the window. Qt is tried in a child process first (bounded in time), so
// that a display Qt cannot use never aborts or holds the run. A window that
// cannot start leaves the run headless where someone answers it (a script
// file, queued events, or TORVA_BACKEND=headless): 0, with a line on stderr
// when the window was wanted. Where no one would answer, the run must end
// at once without touching a file: -1, with one line on stderr saying what
// an interactive run needs. 1 when the window backend is active.
int Plat_Start_Window_Backend();

// Loads the module at path (tests name the built module); false with the
// reason in *error.
bool Plat_Load_Window_Module(const char* path, std::string* error);
// Whether the display takes the window module at path, tried before it is
// loaded (a child process, a bounded time): false with the reason in *why.
bool Plat_Window_Probe(const char* path, std::string* why);
