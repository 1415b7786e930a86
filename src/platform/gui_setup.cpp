// Headless screen start, help viewer and appearance settings: recorded only.
#include "platform/gui_setup.h"

#include <cstdio>

#include "platform/cp850.h"
#include "platform/prop_sheet.h"
#include "platform/window_backend.h"

namespace {

// The program's start, mouse, help and appearance calls write into one record, and Plat_Gui hands
// out that same record by reference, so a test can read it and also steer it. Plain settings are
// overwritten by each call, while the counters and the help topics grow until Plat_Reset_Gui. Some
// setters have empty bodies and leave no trace. Starting the screen, and opening help while there
// is a window, also involve the window backend.
Plat_Gui_State gui;

}  // namespace

int Init_Grafik_Mode() {
  // Tested before the backend, so a test that clears the flag gets 1 without a window being
  // started. Neither failure changes graphics_on or the count.
  if (!gui.screen_available) return 1;
  if (Plat_Start_Window_Backend() < 0) return 1;
  gui.graphics_on = true;
  ++gui.graphics_starts;
  return 0;
}

void Exit_Grafik_Mode() {
  gui.graphics_on = false;
  ++gui.graphics_ends;
}

void Init_Prop_Sheets() {
  gui.sheets_on = true;
}

void Exit_Prop_Sheets() {
  gui.sheets_on = false;
  ++gui.sheet_ends;
}

void Init_RFont() {}

void Init_Mouse_Move_Restriction(int x1, int y1, int x2, int y2) {
  gui.mouse_limits[0] = x1;
  gui.mouse_limits[1] = y1;
  gui.mouse_limits[2] = x2;
  gui.mouse_limits[3] = y2;
}

void Init_Mouse_Position(int x, int y) {
  msStCu(x, y);
}

void msStCu(int x, int y) {
  // The headless GetJOVMessage reports this position with every result other than a click.
  M_XPOS = x;
  M_YPOS = y;
}

void Config_Mouse_Event(double double_click_time, int click_key) {
  gui.double_click_time = double_click_time;
  gui.click_key = click_key;
}

void Init_Helpview(const char* directory, const char* file) {
  gui.help_directory = directory ? directory : "";
  gui.help_file = file ? file : "";
}

void Helpview(const char* topic) {
  // Stored before it is shown, so the topic is on record whichever way the help opens.
  gui.help_topics.emplace_back(topic ? topic : "");
  if (const Plat_Window_Backend* w = Plat_Window())
    return w->help(gui.help_directory.c_str(), gui.help_file.c_str(), gui.help_topics.back().c_str());
  std::fprintf(stderr, "[help] %s: %s\n", cp850::To_Utf8(gui.help_file).c_str(),
               cp850::To_Utf8(gui.help_topics.back()).c_str());
}

void Set_Helpview_Call_Allways_Flag(int) {}

void Define_Screen_Care_Function(void (*function)(void), int delay) {
  // Only whether a function was given is kept, not the pointer.
  gui.screen_care_function = function != nullptr;
  gui.screen_care_delay = delay;
}

void Activate_Screen_Care_Function(int on) {
  gui.screen_care_active = on != 0;
}

void Play_Balls() {}

void Activate_Call_Allways_Function(int) {}

void Set_Menue_Colours(int menu, int shadow, int sun, int line, int text, int button) {
  const int values[6] = {menu, shadow, sun, line, text, button};
  for (int i = 0; i < 6; ++i) gui.menu_colours[i] = values[i];
}

void Set_Menue_Shadow(int, int, int, int) {}

void Set_Menue_Spaces(int a, int b, int c, int d, int e) {
  const int values[5] = {a, b, c, d, e};
  for (int i = 0; i < 5; ++i) gui.menu_spaces[i] = values[i];
}

void Set_Menue_Font(int font) {
  gui.menu_font = font;
}

void Set_Menue_Click_Time(double seconds) {
  gui.click_time = seconds;
}

void Set_Prop_Sheet_Screen_Base(int, int, int, int) {}
void Set_Prop_Sheet_Colours(int, int, int, int, int, int, int, int, int, int) {}
void Set_Prop_Sheet_Shadow(int, int, int, int) {}
void Set_Calculator_Colours(int, int, int, int, int, int, int, int) {}
void Set_Calculator_Shadow(int, int, int, int) {}
void Set_Calculator_Position(int, int) {}
void Set_Calc_Sheet_Screen_Base(int, int, int, int) {}
void Set_Busy_Button_Colours(int, int, int, int, int, int, int) {}

Plat_Gui_State& Plat_Gui() {
  return gui;
}

void Plat_Reset_Gui() {
  // Assigned in place, so references from Plat_Gui stay valid. M_XPOS and M_YPOS lie outside the
  // record and keep their values.
  gui = Plat_Gui_State{};
}
