// Bitmaps, sheet boxes, the mouse pointer and button calls, headless:
// recorded, nothing drawn.
#include "platform/screen_tools.h"

#include "platform/pixel.h"

namespace {

int cursor = 0;
int visible = 1;
std::vector<std::string> button_calls;

// An empty value adds no trailing blank: handle 4 with value "1" ends in " 4 1", with an empty
// value just in " 4".
void Record_Call(const char* call, int handle, const std::string& value) {
  button_calls.push_back(std::string(call) + " " + std::to_string(handle) +
                         (value.empty() ? "" : " " + value));
}

}  // namespace

void pxDrawDIB(const char* file, int x, int y) {
  Plat_Log_Draw("DrawDIB", x, y, 0, 0, file ? file : "");
}

void Draw_Prop_Sheet_Box(int x1, int y1, int x2, int y2) {
  Plat_Log_Draw("SheetBox", x1, y1, x2, y2, nullptr);
}

int setMouseCursor(int c) {
  int previous = cursor;
  cursor = c;
  return previous;
}

// Zero changes nothing, so msVisi(0) reads the state. Other arguments fold to 0 or 1: msVisi(-5)
// while visible returns 1 and stores 0.
int msVisi(int v) {
  int previous = visible;
  if (v < 0) visible = 0;
  if (v > 0) visible = 1;
  return previous;
}

void Reset_Button_Frame(int button) {
  Record_Call("Reset_Button_Frame", button, "");
}

void Change_Action_State_PS(int button, int state) {
  Record_Call("Change_Action_State_PS", button, std::to_string(state));
}

void Snap_Colored_Layout_of_Single_Button(int button) {
  Record_Call("Snap_Colored_Layout_of_Single_Button", button, "");
}

// The mode is recorded in the handle's place, so mode 2 gives "Set_Windows_Break_Button 2".
void Set_Windows_Break_Button(int mode) {
  Record_Call("Set_Windows_Break_Button", mode, "");
}

// The reference is to the live list: later calls grow it and Plat_Reset_Screen_Tools empties it.
const std::vector<std::string>& Plat_Button_Calls() {
  return button_calls;
}
int Plat_Mouse_Cursor() {
  return cursor;
}
int Plat_Mouse_Visible() {
  return visible;
}

// The drawing log is kept elsewhere and is not cleared here.
void Plat_Reset_Screen_Tools() {
  cursor = 0;
  visible = 1;
  button_calls.clear();
}
