// Start and end of the screen and the property sheets, fonts, mouse
// placement, the help viewer, the screen-care function and the appearance
// settings of menus and sheets, headless.
//
// Nothing is shown: the calls record what the program set in one state
// record that tests read (Plat_Gui); the help viewer prints the topic it
// would open on stderr.
#pragma once

#include <string>
#include <vector>

// 0 when the screen is ready: a window, or headless where a script answers
// (see Plat_Start_Window_Backend); 1 when no one could use it, or a test
// made it unavailable.
int Init_Grafik_Mode();
void Exit_Grafik_Mode();
void Init_Prop_Sheets();
void Exit_Prop_Sheets();
void Init_RFont();

// The mouse stays inside the rectangle; the cursor goes to a point.
void Init_Mouse_Move_Restriction(int x1, int y1, int x2, int y2);
void Init_Mouse_Position(int x, int y);
void msStCu(int x, int y);
// Double-click time in seconds and the click key.
void Config_Mouse_Event(double double_click_time, int click_key);

// Help viewer: the folder and file once, then a topic per call.
void Init_Helpview(const char* directory, const char* file);
void Helpview(const char* topic);
void Set_Helpview_Call_Allways_Flag(int on);

// Screen care: the function drawn after delay seconds without input (null: none).
void Define_Screen_Care_Function(void (*function)(void), int delay);
void Activate_Screen_Care_Function(int on);
void Play_Balls();
void Activate_Call_Allways_Function(int on);

// Appearance of menus, sheets, the calculator and busy buttons. The values
// belong to the look; only the ones named in Plat_Gui_State are kept.
void Set_Menue_Colours(int menu, int shadow, int sun, int line, int text, int button);
void Set_Menue_Shadow(int dx, int dy, int colour, int pattern);
void Set_Menue_Spaces(int a, int b, int c, int d, int e);
void Set_Menue_Font(int font);
void Set_Menue_Click_Time(double seconds);
void Set_Prop_Sheet_Screen_Base(int x1, int y1, int x2, int y2);
void Set_Prop_Sheet_Colours(int a, int b, int c, int d, int e, int f, int g, int h, int i, int j);
void Set_Prop_Sheet_Shadow(int dx, int dy, int colour, int pattern);
void Set_Calculator_Colours(int a, int b, int c, int d, int e, int f, int g, int h);
void Set_Calculator_Shadow(int dx, int dy, int colour, int pattern);
void Set_Calculator_Position(int x, int y);
void Set_Calc_Sheet_Screen_Base(int x1, int y1, int x2, int y2);
void Set_Busy_Button_Colours(int a, int b, int c, int d, int e, int f, int g);

// Test interface.
struct Plat_Gui_State {
  bool screen_available = true;  // false: Init_Grafik_Mode fails
  bool graphics_on = false;
  bool sheets_on = false;
  int graphics_starts = 0;
  int graphics_ends = 0;
  int sheet_ends = 0;
  std::string help_directory, help_file;
  std::vector<std::string> help_topics;
  int menu_colours[6] = {0, 0, 0, 0, 0, 0};
  int menu_spaces[5] = {0, 0, 0, 0, 0};
  int menu_font = 0;
  double click_time = 0.0;
  double double_click_time = 0.0;
  int click_key = 0;
  bool screen_care_function = false;
  int screen_care_delay = 0;
  bool screen_care_active = false;
  int mouse_limits[4] = {0, 0, 0, 0};
};
Plat_Gui_State& Plat_Gui();
void Plat_Reset_Gui();
