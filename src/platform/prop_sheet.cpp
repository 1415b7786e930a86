// Headless property sheets: recorded, answered from the script or the preset.
#include "platform/prop_sheet.h"

#include "platform/cp850.h"
#include "platform/pixel.h"
#include "platform/script.h"
#include "platform/sheet_controls.h"
#include "platform/window_backend.h"

#include <cstdio>
#include <cstdlib>

// Records property sheets and decides how each edit of a sheet ends. Define_Prop_Sheet opens a
// sheet on a stack, the Add functions fill the innermost open one, and Undefine_Prop_Sheet closes
// it while its record stays readable through Plat_Sheets. An edit is answered by the window if
// there is one, else by the next scripted event, else by the sheet's preset code. Key and mouse
// queries likewise ask the window first.
int M_LEFT = 0, M_RIGHT = 0, M_XPOS = 0, M_YPOS = 0;
int M_DOUBLE = 0;

namespace {

std::vector<Plat_Sheet> sheets;  // every sheet defined, in order
// Indices, not pointers, because sheets may move its elements when a nested sheet is added.
std::vector<std::size_t> open_stack;  // indices into sheets
int next_handle = 1;
void (*call_sometimes)(void) = nullptr;
volatile std::sig_atomic_t* signal_flag = nullptr;
void (*signal_response)(void) = nullptr;
constexpr std::size_t kMaxRecorded = 10000;
// A sheet edited this often without a scripted event would loop for ever headless.
constexpr int kMaxUnscriptedEdits = 100000;

Plat_Sheet_Place Place(int x1, int y1, int x2, int y2, int code = 0) {
  Plat_Sheet_Place p;
  p.x1 = x1;
  p.y1 = y1;
  p.x2 = x2;
  p.y2 = y2;
  p.code = code;
  return p;
}

// The pointer holds only until the next Define_Prop_Sheet, which may move the records.
Plat_Sheet* Current() { return open_stack.empty() ? nullptr : &sheets[open_stack.back()]; }

// The sheet's title for messages.
std::string Sheet_Named(const Plat_Sheet* s) {
  if (!s) return "a sheet";
  return s->title.empty() ? "an untitled sheet" : "sheet \"" + s->title + "\"";
}

// Applies the scripted "switch" events at the front of the queue to the sheet.
void Take_Switch_Events(Plat_Sheet* s) {
  std::string value;
  while (Plat_Script_Take("switch", &value)) {
    int index = 1, state = 0;
    int n = std::sscanf(value.c_str(), "%d %d", &index, &state);
    // A single number is the state of switch 1: "0" turns switch 1 off, while "3 1" turns switch 3
    // on.
    if (n == 1) {
      state = index;
      index = 1;
    }
    // Switches are numbered from 1 among those added with a flag, not by item handle. An event
    // that fits none is reported and dropped, and the loop goes on with the next.
    if (n < 1 || !s || index < 1 || index > static_cast<int>(s->switches.size())) {
      std::fprintf(stderr, "headless sheet: no switch for the event \"switch %s\"\n",
                   value.c_str());
      Plat_Script_Slip(&Plat_Script_Last_Taken(), Sheet_Named(s).c_str());
      continue;
    }
    *s->switches[index - 1] = state ? 1 : 0;
  }
}

// Whether a click or key can end the sheet's round with the code: a
// button's, a control's or the click-outside code, or Escape.
bool Sheet_Answers(const Plat_Sheet& s, int code) {
  if (code == PS_ESCAPE_CODE) return true;
  // Relies on the "button " prefix that Add_Single_Button_to_PS writes, and on items and places
  // having the same index.
  for (std::size_t i = 0; i < s.items.size() && i < s.places.size(); ++i)
    if (s.items[i].rfind("button ", 0) == 0 && s.places[i].code == code) return true;
  const Plat_Sheet_Controls* r = Plat_Sheet_Controls_Of(s.handle);
  if (!r) return false;
  if (r->has_click_outside && r->click_outside_event == code) return true;
  // A control of one of the kinds listed here does not count as an answer, even if its event
  // equals the code.
  for (const Plat_Control& c : r->controls)
    if (c.event == code && c.kind != Plat_Control_Kind::Text && c.kind != Plat_Control_Kind::Line &&
        c.kind != Plat_Control_Kind::Area && c.kind != Plat_Control_Kind::Register &&
        c.kind != Plat_Control_Kind::Slider)
      return true;
  return false;
}

}  // namespace

int Define_Prop_Sheet(int x1, int y1, int x2, int y2, int, int, const char* title, int, int) {
  // Old records are dropped only while no sheet is open, since open_stack holds indices into them;
  // nested sheets may therefore take the list past the limit.
  if (sheets.size() >= kMaxRecorded && open_stack.empty()) sheets.clear();
  Plat_Sheet s;
  s.handle = next_handle++;
  s.title = title ? title : "";
  s.x1 = x1;
  s.y1 = y1;
  s.x2 = x2;
  s.y2 = y2;
  sheets.push_back(s);
  open_stack.push_back(sheets.size() - 1);
  if (const Plat_Window_Backend* w = Plat_Window()) w->sheet_defined(s.handle);
  return s.handle;
}

void Activate_Prop_Sheet() {
  if (Plat_Sheet* s = Current()) s->activated = true;
}

int Edit_Prop_Sheet() {
  // Polled before the current sheet is looked up, because the response may itself open or close
  // sheets.
  Plat_Poll_Event_Loop();
  Plat_Sheet* s = Current();
  int code = 0;
  // With a window and an open sheet the script is not consulted at all.
  if (const Plat_Window_Backend* w = Plat_Window(); w && s) {
    code = w->edit_sheet(s->handle);
    s->results.push_back(code);
    return code;
  }
  // Switches are set before the ending code is taken, so the caller finds its flags updated when
  // the edit returns. With "switch 2 1" and then "sheet 5" queued, flag 2 becomes 1 and the edit
  // returns 5.
  Take_Switch_Events(s);
  if (Plat_Script_Take_Int("sheet", &code)) {
    // A scripted answer is progress, so the count towards the abort starts again.
    if (s) s->edits = 0;
    if (s && Plat_Script_Strict() && !Sheet_Answers(*s, code))
      Plat_Script_Slip(&Plat_Script_Last_Taken(), Sheet_Named(s).c_str());
  } else if (s) {
    // In a scripted run a preset is never taken for want of an event.
    if (Plat_Script_Strict()) Plat_Script_Slip(Plat_Script_Peek(), Sheet_Named(s).c_str());
    code = s->preset;
    // The count covers edits since the last scripted answer; number 100001 stops the program
    // instead of letting a caller's loop spin on the same preset.
    if (++s->edits > kMaxUnscriptedEdits) {
      std::fprintf(stderr, "headless sheet \"%s\" edited %d times without an ending event\n",
                   cp850::To_Utf8(s->title).c_str(), kMaxUnscriptedEdits);
      std::abort();
    }
  }
  if (s) s->results.push_back(code);
  return code;
}

void Undefine_Prop_Sheet() {
  if (open_stack.empty()) return;
  if (const Plat_Window_Backend* w = Plat_Window()) w->sheet_closed(sheets[open_stack.back()].handle);
  sheets[open_stack.back()].defined = false;
  // The switches point to the caller's variables, which need not outlive the sheet, so the kept
  // record must not hold on to them.
  sheets[open_stack.back()].switches.clear();
  open_stack.pop_back();
}

int Add_Text_to_PS(int x, int y, const char* text) {
  Plat_Sheet* s = Current();
  if (!s) return 0;
  // Each Add function appends one item and one place, which keeps the two lists parallel. The new
  // length is the handle, counted from 1; 0 means that no sheet is open.
  s->items.push_back(std::string("text ") + (text ? text : ""));
  s->places.push_back(Place(x, y, x, y));
  return static_cast<int>(s->items.size());
}

int Add_Single_Button_to_PS(int x1, int y1, int x2, int y2, const char* text, int event_code) {
  Plat_Sheet* s = Current();
  if (!s) return 0;
  s->items.push_back("button " + std::to_string(event_code) + " " + (text ? text : ""));
  s->places.push_back(Place(x1, y1, x2, y2, event_code));
  // The first button becomes the preset unless one was set before; later buttons leave it alone.
  if (!s->has_preset) {
    s->preset = event_code;
    s->has_preset = true;
  }
  return static_cast<int>(s->items.size());
}

int Add_Logical_Button_to_PS(int x, int y, int* flag, const char* yes_face, const char* no_face) {
  Plat_Sheet* s = Current();
  if (!s) return 0;
  s->items.push_back("switch");
  Plat_Sheet_Place p = Place(x, y, x, y);
  p.flag = flag;
  p.yes = yes_face ? yes_face : "";
  p.no = no_face ? no_face : "";
  s->places.push_back(p);
  // A switch without a flag is still listed as an item but gets no number for scripted "switch"
  // events.
  if (flag) s->switches.push_back(flag);
  return static_cast<int>(s->items.size());
}

int Add_Help_to_PS(int x, int y, const char* help_key) {
  Plat_Sheet* s = Current();
  if (!s) return 0;
  s->items.push_back(std::string("help ") + (help_key ? help_key : ""));
  s->places.push_back(Place(x, y, x, y));
  return static_cast<int>(s->items.size());
}

void Check_Prop_Sheet_Frames(int* x1, int* y1, int* x2, int* y2) {
  // Shift right/down first, then left/up, so that a frame larger than the
  // screen keeps its top-left corner on it.
  auto fit = [](int* lo, int* hi, int extent) {
    // With a width of 1280, a frame from 1200 to 1399 moves by 120 to 1080 to 1279. One from 0 to
    // 1499 first moves to -220 and is then brought back to 0.
    if (*hi > extent - 1) {
      int d = *hi - (extent - 1);
      *lo -= d;
      *hi -= d;
    }
    if (*lo < 0) {
      int d = -*lo;
      *lo += d;
      *hi += d;
    }
  };
  if (x1 && x2) fit(x1, x2, NPIXEL_X);
  if (y1 && y2) fit(y1, y2, NPIXEL_Y);
}

void Prop_Sheet_Displacement(int* dx, int* dy) {
  if (dx) *dx = 0;
  if (dy) *dy = 0;
}

void Set_CallSometimesFunc_to_PS(void (*function)(void)) { call_sometimes = function; }

// There is one slot only: a second call replaces the flag and response of the first.
void Put_Signal_Response_to_Event_Loop(volatile std::sig_atomic_t* flag, void (*response)(void)) {
  signal_flag = flag;
  signal_response = response;
}

void Set_MouseWheel_Activity(int) {}

int hitkey() {
  if (const Plat_Window_Backend* w = Plat_Window()) return w->key(false);
  const Plat_Script_Event* e = Plat_Script_Peek();
  // Only looks at the front event and leaves it for getkey; a key queued behind another kind of
  // event is not reported yet.
  return e && e->kind == "key" ? 1 : 0;
}

int getkey() {
  if (const Plat_Window_Backend* w = Plat_Window()) return w->key(true);
  int key = 0;
  return Plat_Script_Take_Int("key", &key) ? key : 0;
}

void Get_Mouse_Event() {
  if (const Plat_Window_Backend* w = Plat_Window()) return w->mouse();
  M_LEFT = M_RIGHT = 0;
}

void Set_Prop_Sheet_Preset(int event_code) {
  if (Plat_Sheet* s = Current()) {
    // Setting has_preset as well keeps a button added later from replacing this code.
    s->preset = event_code;
    s->has_preset = true;
  }
}

const std::vector<Plat_Sheet>& Plat_Sheets() { return sheets; }

Plat_Sheet_Place* Plat_Current_Sheet_Place(int handle) {
  Plat_Sheet* s = Current();
  if (!s || handle < 1 || handle > static_cast<int>(s->places.size())) return nullptr;
  // Undoes the counting from 1 of the Add functions. The pointer holds until another item is
  // added, which may move the places.
  return &s->places[static_cast<std::size_t>(handle - 1)];
}

void Plat_Clear_Sheets() {
  // Both lists go together, since the stack's indices would otherwise point past the end.
  // next_handle runs on, so handles are not reused.
  sheets.clear();
  open_stack.clear();
}

int Plat_Open_Sheet_Count() { return static_cast<int>(open_stack.size()); }

void (*Plat_CallSometimes_Func())(void) { return call_sometimes; }

void Plat_Poll_Event_Loop() {
  // The flag is not cleared here: the response runs again at each poll until something else, such
  // as the response itself, sets it to 0.
  if (signal_flag && *signal_flag && signal_response) signal_response();
}
