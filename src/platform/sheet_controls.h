// Further controls of the property sheets, headless: number fields with
// their single steps, option buttons, registers (tab strips), escape areas,
// scrollable areas with sliders, a table of numbers, decoration drawn into
// a sheet, and the scripted user actions that reach them.
//
// Every control belongs to the sheet that is open when it is added and is
// recorded with it (Plat_Sheet_Controls_Of). Handles are unique over the
// run and start at 100001, apart from those of prop_sheet.h. Escape areas,
// scrollable areas and registers take screen pixels; number fields, option
// buttons, tables and decoration take pixels from the sheet's top-left corner.
//
// Scripted events (README.md): "tab N" picks a register member, "float N V"
// types into a number field, "radio N" presses an option button, "click X Y"
// presses the left button at a screen point, "tabel R C V" types into a
// table cell; "field", "check", "press", "cell", "row_delete",
// "row_duplicate", "row_add" and "column" act on the elements of the view
// areas that the dialog toolkit names through its element locator. Each of
// them ends the Edit_Prop_Sheet round with the event code of the control it
// reached, as the click of a user does.
#pragma once

#include <string>
#include <vector>

// Number field over *value, shown with the printf format; editing it ends
// the edit round with event_code. Returns the handle.
int Add_Float_to_PS(int x, int y, int width, const char* format, double* value, int event_code);
// Arrow buttons beside the field that add or take the step.
void Add_SingleStep_to_Float(int handle, double step);
// Whether number fields are edited at once when the mouse enters them.
void Set_Prop_Sheet_Edit_Float_Auto_Mode(int on);
// Hover comment of a control (also of the buttons of prop_sheet.h).
void Set_Comment_to_Button_PS(int handle, const char* comment);
// Option button: pressing it stores own_value in *variable and ends the
// edit round with event_code.
int Add_Alternativ_Button_to_PS(int x, int y, const char* text, int* variable, int own_value,
                                int event_code);

// Register (tab strip) over the rectangle, and its members in order; a
// member with flag -1 cannot be picked. Member numbers count from 1.
int Add_Register_to_PS(int x1, int y1, int x2, int y2);
int Add_Member_to_Register(int register_handle, int x1, int x2, int event_code, int flag);
void Set_Selected_Register_Member(int register_handle, int member);
int Get_Selected_Register_Member(int register_handle);

// Escape area: the edit round ends with event_code when the user clicks in
// it (and, once switched on, when the mouse moves in it).
int Add_Escape_Area_to_PS(int x1, int y1, int x2, int y2, int event_code);
void Set_Escape_Area_to_MouseMoveEvent(int handle);
// The code with which a click outside every control ends the edit round.
void Set_ClickOutsideEvent_to_PS(int event_code);

// Activity of any control of this file: 1 active, 0 inactive, -1 shown
// greyed; an active scrollable area is drawn again through its callback.
void Change_Activity_PS(int handle, int activity);
// 1 when the control is active.
int ActivState_of_Button_PS(int handle);
void Move_Mouse_Cursor_to_Button_of_PS(int handle);
// The next sheet is defined without frame.
void Set_NoFrameFlag_to_Next_PropSheet();
// How far the user dragged the current sheet (0, 0 here).
void Inquire_Prop_Sheet_Displacement(int* dx, int* dy);
// The smallest and largest size of the program window.
void JOVSetMinMaxSize(int min_width, int min_height, int max_width, int max_height);

// Decoration of the current sheet, recorded with it.
void Draw_Funny_Text_to_PS(int x, int y, const char* text, int font, int kind);
void Draw_Funny_Line_to_PS(int x1, int y1, int x2, int y2, int kind);
void Draw_Funny_Area_to_PS(int kind, int x1, int y1, int x2, int y2, int flag);

// Edits the number fields of the current sheet once, in place; returns 1
// when a value was typed ("float N V" or "type V" for the last field).
int Quick_Edit_Prop_Sheet();

// Scrollable area: its drawing callback gets the screen rectangle, the
// scroll position and user. Clicks in it end the edit round with
// event_code. Sliders belong to an area.
typedef void (*Plat_Scroll_Draw_Func)(int x1, int y1, int x2, int y2, int scroll_x, int scroll_y,
                                      void* user);
int Add_Scrollable_Area_to_PS(int x1, int y1, int x2, int y2, int a, int b, int c, int d,
                              Plat_Scroll_Draw_Func draw, void* user, int event_code);
int Add_VSlider_to_Scrollable_Area(int area, int a, int b, int c, int d);
int Add_HSlider_to_Scrollable_Area(int area, int a, int b, int c, int d);
void Set_VSlider_Speed(int slider, double speed);
void Set_HSlider_Speed(int slider, double speed);
// The size of the content; the scroll position is kept within it.
void Resize_Origin_of_Scrollable_Area_PS(int area, int width, int height);
// Scrolls (kept within 0 .. content - visible size); an active area that
// moved is drawn again.
void Set_Scrollable_Area_PS(int area, int x, int y);
void Inquire_Scrollable_Area_PS(int area, int* x, int* y);
void Reshape_Scrollable_Area_PS(int area, int x1, int y1, int x2, int y2, int a, int b, int c,
                                int d);
void Set_Scrollable_Area_PS_Frameflag(int area, int flag);

// A table of numbers: a count column and number columns, rows fixed by
// Set_Tabel_to_Constant_Size. The column functions act on the table added
// last to the current sheet; columns and rows count from 1.
int Add_Tabel_to_PS(int x1, int y1, int x2, int y2, int event_code);
void Add_Count_Column_to_Tabel(const char* title, int width);
void Add_Doub_Column_to_Tabel(const char* title, int width, const char* format);
void Set_Tabel_to_Constant_Size(int rows);
void Destroy_Tabel_Contents();
void Fill_Doub_Column_of_Tabel(int column, int row, double value);
double Get_Doub_Column_of_Tabel(int column, int row);
void Set_Activity_of_Tabel(int activity);
void Re_Check_Tabel();

// Test interface.
enum class Plat_Control_Kind {
  Float, Option, Register, Member, Escape, Scroll_Area, Slider, Text, Line, Area, Tabel
};
struct Plat_Control {
  int handle = 0;
  Plat_Control_Kind kind = Plat_Control_Kind::Text;
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  int event = 0;
  int active = 1;
  int flag = 0;         // member: -1 not selectable; slider: 1 vertical, 2 horizontal
  int owner = 0;        // member: register; slider: area
  int selected = 0;     // register: selected member number
  double* value = nullptr;
  int* variable = nullptr;
  int own_value = 0;
  double step = 0.0;
  int font = 0;
  int mouse_move = 0;
  std::string text, format, comment;
  // Scrollable area.
  int content_width = 0, content_height = 0, scroll_x = 0, scroll_y = 0, frame_flag = 0;
  int draws = 0;
  Plat_Scroll_Draw_Func draw = nullptr;
  void* user = nullptr;
  // Table.
  std::vector<std::string> column_formats;  // "" for the count column
  std::vector<int> column_widths;           // in characters
  std::vector<std::vector<double>> cells;   // [row][column]
};
struct Plat_Sheet_Controls {
  int sheet = 0;  // handle of the sheet (Plat_Sheets)
  std::vector<Plat_Control> controls;
  int click_outside_event = 0;
  bool has_click_outside = false;
  bool no_frame = false;
  int cursor_button = 0;
  int float_auto_mode = 0;
};
// The controls of a sheet (null when it has none).
const Plat_Sheet_Controls* Plat_Sheet_Controls_Of(int sheet);
// The handle of the innermost open sheet, 0 when none is open.
int Plat_Current_Sheet();
// A control by its handle, null when unknown.
Plat_Control* Plat_Find_Control(int handle);
void Plat_Clear_Sheet_Controls();

// The element locator of the view areas: for a scripted event naming an
// element ("field", "check", "press", "cell", "row_delete", "row_duplicate",
// "row_add", "column" with its numbers n and m) it gives the screen point to
// click and what follows the click: 0 nothing, 1 a typed value ("type"),
// 2 a drop-down list (current entry and entry count: the value is an entry
// number reached with the arrow keys and Enter), 3 a text box (the value's
// characters typed as keys). Returns 1 when found.
struct Plat_Located_Element {
  int x = 0, y = 0;
  int follow = 0;
  int current = 0, count = 0;
};
typedef int (*Plat_Element_Locator)(const char* what, int n, int m, Plat_Located_Element* out);
void Plat_Set_Element_Locator(Plat_Element_Locator locator);
// The registered locator (0 without one); the window backend reaches the
// elements from the keyboard through it.
int Plat_Locate_Element(const char* what, int n, int m, Plat_Located_Element* out);

// The elements a user can reach in the view areas of the current sheet, for
// the keyboard (a click region kept to the mouse is not among them): each
// with the name the locator takes ("field", "check" or "press" and its
// number n), the scrollable area it lies in, the rectangle that shows it, in
// the area's content pixels, and whether Tab stops there (not at a field
// greyed as out of use, as Tab from its editor does not, nor at a table's
// row buttons).
struct Plat_Listed_Element {
  const char* what = "";
  int n = 0;
  int area = 0;  // handle of the scrollable area
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  bool tab_stop = true;
};
typedef void (*Plat_Element_Lister)(std::vector<Plat_Listed_Element>* out);
void Plat_Set_Element_Lister(Plat_Element_Lister lister);
// The elements in the lister's order; none without a lister.
std::vector<Plat_Listed_Element> Plat_List_Elements();
