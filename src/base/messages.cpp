// The message sink: one process-wide mode decides whether a message goes to
// the host's message box (0), the console (1), the current message list (2),
// nowhere (3) or into the open list window (4). Beside it: ten message lists,
// the list window, the progress window and the wait box.
//
// Only the caller's format is interpreted; every later stage passes the
// text it got as plain text, so a "%" that an argument brings in is shown
// as it is.
#include "base/messages.h"

#include "base/animations.h"
#include "base/utl.h"
#include "platform/cp850.h"
#include "platform/message_box.h"
#include "platform/pixel.h"
#include "platform/prop_sheet.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdarg>
#include <cstring>
#include <string>

namespace {

constexpr int kListCount = 10;
constexpr int kSlot = 500;     // bytes per stored line, with its line feed and terminator
constexpr int kMessage = 501;  // a formatted message: at most 500 characters

// Line i starts at buffer + i * kSlot in one single block. A list with free set takes no messages;
// Msg_Open_List claims it and Msg_Close_List gives it back.
struct Msg_List {
  int free = 1;
  int count = 0;
  int capacity = 0;
  char* buffer = nullptr;  // capacity x kSlot bytes
  char title[200] = "";
  int symbol = -1;
};

int enabled = 1;
int console = 0;
int mode = 0;
int cursor_x = 15;
int cursor_y = 20;
int current_list = 0;
Msg_List Msg_Lists[kListCount];
// A negative value makes Msg_Paint_List_Window choose its own background.
int window_colour = -1;
// The paint function takes no arguments, so it learns from here which list to draw; -1 means that
// no list window is being shown.
int shown_list = -1;
int check_box_shown = 0;
int check_box_value = 0;
int window_width = 40;  // of the list window being shown

// Progress window.
struct Progress_Slot {
  // A total below 1 marks an idle bar: it is drawn grey without a counter, and steps on it are
  // ignored.
  int total = 0;
  int count = 0;
  char text[100] = "";
};
// This is the caller's own record, not a copy. Title, width and bar texts are read through it, so
// it must live until Msg_Close_Progress.
Msg_Progress_Record* open_record = nullptr;
int progress_flag = 1;
int progress_area = -1;
int bar_colour = 0;
int progress_background = 0;
Progress_Slot slots[5];
int centre_x = 0, centre_y = 0, centre_set = 0;

// Wait box.
int wait_shown = 0;
int (*wait_thread_start)(int, int) = Wait_Thread_Start;
void (*wait_thread_stop)(void) = Wait_Thread_Stop;

// The dialog toolkit, or none (headless).
Msg_Window_Toolkit toolkit{};
bool have_toolkit = false;
std::string headless_line;  // what a headless window line shows

bool Valid_List(int list) { return list >= 0 && list < kListCount; }

void Reset_Cursor() {
  cursor_x = 15;
  cursor_y = 20;
}

// Entering mode 4 puts the cursor back to the first line, even if mode 4 was already set.
void Set_Mode_Value(int m) {
  mode = m;
  if (m == 4) Reset_Cursor();
}

// Codes count only at the start of a text, as pairs of "^" and one character: "^b^pText" gives
// "Text". A "^" that ends the text is kept, which also stops the loop from running past the
// terminator.
const char* Skip_Codes(const char* text) {
  while (text[0] == '^' && text[1] != '\0') text += 2;
  return text;
}

int Round_Half_Away(double v) { return static_cast<int>(std::lround(v)); }

// Toolkit calls with their headless forms.

int Label(int x, int y, const char* text, int* state) {
  // The returned width is what Draw_Inline adds to x for the next piece. Without a toolkit the
  // text is gathered in headless_line and each character counts as 8 pixels.
  if (have_toolkit) return toolkit.add_label ? toolkit.add_label(x, y, text, state) : 0;
  headless_line += text;
  return 8 * static_cast<int>(std::strlen(text));
}

int Label_Shadowed(int x, int y, const char* text, int* state) {
  if (have_toolkit)
    return toolkit.add_label_shadowed ? toolkit.add_label_shadowed(x, y, text, state) : 0;
  headless_line += text;
  return 8 * static_cast<int>(std::strlen(text)) + 5;
}

void Set_Font(int font) {
  if (have_toolkit && toolkit.set_font) toolkit.set_font(font);
}

void Set_Text_Colour(int colour) {
  if (have_toolkit && toolkit.set_text_colour) toolkit.set_text_colour(colour);
}

int Get_Text_Colour() {
  return have_toolkit && toolkit.get_text_colour ? toolkit.get_text_colour() : BLACK_CI;
}

void Set_Line_Colour(int colour) {
  if (have_toolkit && toolkit.set_line_colour) toolkit.set_line_colour(colour);
}

int Label_Width(const char* text, int font) {
  if (have_toolkit && toolkit.get_label_width) return toolkit.get_label_width(text, font);
  return 8 * static_cast<int>(std::strlen(text));
}

void Flush_Headless_Line() {
  if (!have_toolkit) std::fprintf(stderr, "  %s\n", cp850::To_Utf8(headless_line).c_str());
  headless_line.clear();
}

// Draws a list-window line from x on: plain text as labels, inline codes
// opened and closed by byte 0xCE.
void Draw_Inline(int x, int y, const char* text) {
  const char kCode = static_cast<char>(0xCE);
  int state = 1;
  std::string rest = text;
  while (true) {
    std::size_t open = rest.find(kCode);
    std::string before = rest.substr(0, open);
    if (!before.empty()) x += Label(x, y, before.c_str(), &state);
    if (open == std::string::npos) return;
    std::size_t close = rest.find(kCode, open + 1);
    std::string segment =
        rest.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1);
    char letter = segment.empty() ? '\0' : segment[0];
    if (letter == 'C' || letter == 'c') {
      int saved = Get_Text_Colour();
      Set_Text_Colour(std::atoi(segment.c_str() + 1));
      std::size_t blank = segment.find(' ');
      std::string shown = blank == std::string::npos ? "" : segment.substr(blank + 1);
      x += Label(x, y, shown.c_str(), &state);
      // The colour from before the segment is put back, so the rest of the line is drawn as it
      // began.
      Set_Text_Colour(saved);
    } else if (letter == 'B' || letter == 'b') {
      x += Label_Shadowed(x, y, segment.c_str() + 1, &state);
    }
    // After the closing code one character is skipped; with fewer than two
    // characters behind it the rest of the line is dropped.
    if (close == std::string::npos || rest.size() - close - 1 < 2) return;
    rest = rest.substr(close + 2);
  }
}

// Mode 4: one line into the list window at the cursor.
void Draw_Window_Line(const char* message) {
  std::string line = message;
  if (!line.empty() && line.back() == '\n') line.pop_back();
  // Codes add up from left to right: "b" sets a bit, while "p" toggles one, so a second "^p"
  // cancels the first. "^b^p" turns 0x1000 into 0x11000 and then 0x10000. "^2" moves the next line
  // only 8 pixels down instead of 16.
  int font = 0x1000;
  int advance = 16;
  const char* p = line.c_str();
  while (p[0] == '^' && p[1] != '\0') {
    switch (p[1]) {
      case 'b': font |= 0x10000; break;
      case 'p': font ^= 0x1000; break;
      case '2': advance = 8; break;
      default: break;
    }
    p += 2;
  }
  Set_Font(font);
  Draw_Inline(cursor_x, cursor_y, p);
  Flush_Headless_Line();
  cursor_y += advance;
}

// Mode 2: appends to the current list unless a stored line begins with it.
void Store_In_List(const char* message) {
  Msg_List& list = Msg_Lists[current_list];
  // Closing the current list does not select another one, so messages for it are dropped here
  // until a list is opened or selected.
  if (list.free) return;
  // A slot holds the message, its line feed and the terminator.
  char text[kSlot - 1];
  std::snprintf(text, sizeof text, "%s", message);
  std::size_t n = std::strlen(text);
  // With "Load too high" stored, a later "Load" is dropped, but the other way round both are kept.
  // Texts of one or two characters skip the test, so short separator lines can repeat.
  if (n > 2)
    for (int i = 0; i < list.count; ++i)
      if (std::strncmp(list.buffer + i * kSlot, text, n) == 0) return;
  // Growth goes in steps of 10 lines, or 5000 bytes. The block may move, which makes pointers from
  // Msg_Get_List_Line stale.
  if (list.count >= list.capacity) {
    list.capacity += 10;
    list.buffer = static_cast<char*>(Utl_Check_Alloc(Mem_Realloc(
        __FILE__, __LINE__, "list.buffer", list.buffer, static_cast<std::size_t>(list.capacity) * kSlot)));
  }
  // The text was cut to 498 characters above, so line feed and terminator exactly fill the 500
  // bytes and the line feed is never lost.
  std::snprintf(list.buffer + list.count * kSlot, kSlot, "%s\n", text);
  ++list.count;
}

// The sink: the text is shown as it is.
void Sink(const char* text) {
  if (!enabled || !text || !*text) return;
  // The console setting turns only the box and window modes into mode 1; list and silent mode keep
  // working. The change is made to the mode itself, so it lasts beyond this message unless a
  // caller puts the old mode back.
  if (console && (mode == 0 || mode == 4)) mode = 1;
  switch (mode) {
    case 1: {
      std::string out = cp850::To_Utf8(Skip_Codes(text));
      std::fprintf(stdout, "%s\n", out.c_str());
      std::fflush(stdout);
      break;
    }
    case 2: Store_In_List(text); break;
    case 3: break;
    case 4: Draw_Window_Line(text); break;
    // Mode 0 and each value without a case of its own end up in the message box. The fixed "%s"
    // keeps a percent sign in the text from being read as a format.
    default: PrintMessage("%s", Skip_Codes(text)); break;
  }
}

// Text beyond size - 1 characters is cut, so a kMessage buffer takes 500. The argument list is
// used up afterwards and cannot be formatted a second time.
void Format(char* buffer, std::size_t size, const char* fmt, va_list ap) {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
  std::vsnprintf(buffer, size, fmt, ap);
#pragma GCC diagnostic pop
}

// The mode is switched for one message and then put back. Both switches go through Set_Mode_Value,
// so a message printed in mode 4 starts at the first line.
void Print_In_Mode_Text(int m, const char* text) {
  int previous = mode;
  Set_Mode_Value(m);
  Sink(text);
  Set_Mode_Value(previous);
}

// Wraps a formatted message into its prefix; mode < 0 uses the current mode.
void Wrapped(int m, const char* wrap, const char* fmt, va_list ap) {
  if (!enabled || !fmt) return;
  char message[kMessage];
  Format(message, sizeof message, fmt, ap);
  static char shared[500];
  // The shared buffer takes 499 characters. "^bFEHLER: " and "!" need 11 of them, so a message of
  // up to 488 characters keeps its closing mark, and a longer one loses its end.
  std::snprintf(shared, sizeof shared, wrap, message);
  if (m < 0)
    Sink(shared);
  else
    Print_In_Mode_Text(m, shared);
}

// The wrappers begin with "^b", which only the list window turns into a font; box and console
// strip it. In mode 2 it is stored with the line and takes effect when the list is shown.
constexpr const char* kError = "^bFEHLER: %s!";
constexpr const char* kWarning = "^bWARNUNG: %s!";
constexpr const char* kNote = "^bHINWEIS: %s.";

// Progress window.

bool Valid_Bar(int bar) { return bar >= 0 && bar < 5; }

void Redraw_Progress() {
  if (open_record && progress_flag) Msg_Draw_Progress();
}

void Copy_Bar_Text(int bar, const char* text) {
  std::snprintf(slots[bar].text, sizeof slots[bar].text, "%s", text);
}

}  // namespace

// Sink and printers.

void Msg_Print(const char* fmt, ...) {
  if (!enabled || !fmt || !*fmt) return;
  char message[kMessage];
  va_list ap;
  va_start(ap, fmt);
  Format(message, sizeof message, fmt, ap);
  va_end(ap);
  Sink(message);
}

void Msg_Print_In_Mode(int m, const char* fmt, ...) {
  if (!enabled || !fmt || !*fmt) return;
  char message[kMessage];
  va_list ap;
  va_start(ap, fmt);
  Format(message, sizeof message, fmt, ap);
  va_end(ap);
  Print_In_Mode_Text(m, message);
}

// The message goes to the current list whatever the mode is, and the mode is unchanged afterwards.
// While messages are switched off nothing is stored.
void Msg_Add_To_List(const char* fmt, ...) {
  if (!enabled || !fmt || !*fmt) return;
  char message[kMessage];
  va_list ap;
  va_start(ap, fmt);
  Format(message, sizeof message, fmt, ap);
  va_end(ap);
  Print_In_Mode_Text(2, message);
}

void Msg_Error_In_Mode(int m, const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  Wrapped(m, kError, fmt, ap);
  va_end(ap);
}

void Msg_Warning_In_Mode(int m, const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  Wrapped(m, kWarning, fmt, ap);
  va_end(ap);
}

void Msg_Note_In_Mode(int m, const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  Wrapped(m, kNote, fmt, ap);
  va_end(ap);
}

void Msg_Error(const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  // The negative mode stands for the current one, so the text goes wherever Msg_Print would send
  // it.
  Wrapped(-1, kError, fmt, ap);
  va_end(ap);
}

void Msg_Warning(const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  Wrapped(-1, kWarning, fmt, ap);
  va_end(ap);
}

void Msg_Note(const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  Wrapped(-1, kNote, fmt, ap);
  va_end(ap);
}

// State.

void Msg_Switch_Off() { enabled = 0; }
void Msg_Switch_On() { enabled = 1; }
int Msg_Is_Switched_On() { return enabled; }
// Nothing changes until the next message, when Sink may switch the mode to 1. Clearing the setting
// later does not bring the earlier mode back.
void Msg_Set_Console(int value) { console = value; }
void Msg_Set_Mode(int m) { Set_Mode_Value(m); }
int Msg_Get_Mode() { return mode; }
void Msg_Set_Window_Colour(int colour_index) { window_colour = colour_index; }

int Msg_Set_List_Symbol(int list, int symbol) {
  if (Valid_List(list)) Msg_Lists[list].symbol = symbol;
  return list;
}

// Message lists.

int Msg_Open_List() {
  for (int i = 0; i < kListCount; ++i) {
    Msg_List& list = Msg_Lists[i];
    if (!list.free) continue;
    list.free = 0;
    list.count = 0;
    list.capacity = 0;  // the buffer is kept and grown again from 10 lines
    list.symbol = -1;
    current_list = i;
    return i;
  }
  return -1;
}

int Msg_Select_List(int list) {
  if (!Valid_List(list)) return 2;
  if (Msg_Lists[list].free) return 1;
  current_list = list;
  return 0;
}

int Msg_Set_List_Title(int list, const char* title) {
  if (!Valid_List(list)) return 2;
  if (Msg_Lists[list].free) return 1;
  std::snprintf(Msg_Lists[list].title, sizeof Msg_Lists[list].title, "%s", title ? title : "");
  return 0;
}

int Msg_Get_List_Count(int list) {
  if (!Valid_List(list) || Msg_Lists[list].free) return 0;
  return Msg_Lists[list].count;
}

// No test for a closed list is needed, since closing sets the count to 0.
int Msg_Get_Current_Count() { return Msg_Lists[current_list].count; }

int Msg_Get_Current_List() { return current_list; }

const char* Msg_Get_List_Line(int list, int i) {
  if (!Valid_List(list) || Msg_Lists[list].free || i < 0 || i >= Msg_Lists[list].count)
    return nullptr;
  // The line comes as stored, with its leading codes and its line feed. The pointer refers to the
  // list's own block and holds only until the list grows or is closed.
  return Msg_Lists[list].buffer + i * kSlot;
}

void Msg_Show_List(int list, int m) {
  if (enabled && Valid_List(list) && !Msg_Lists[list].free) Msg_Show_List_In_Mode(list, m);
}

void Msg_Show_Current_List(int m) { Msg_Show_List(current_list, m); }

void Msg_Show_List_In_Mode(int list, int m) {
  if (!enabled || !Valid_List(list)) return;
  // The lines of modes 1 and 4 are shown through Sink, which goes by this mode. It is not put back
  // at the end, so later messages use it too.
  Set_Mode_Value(m);
  Msg_List& l = Msg_Lists[list];
  if (m == 4) {
    Reset_Cursor();
    shown_list = list;
    char title[100];
    std::snprintf(title, sizeof title, "%.99s", l.title);
    int widest = 0;
    for (int i = 0; i < l.count; ++i) {
      std::string line = l.buffer + i * kSlot;
      if (!line.empty() && line.back() == '\n') line.pop_back();
      // The width is measured with the codes still in the line, so a line such as "^bText" counts
      // as slightly wider than it appears.
      widest = std::max(widest, Label_Width(line.c_str(), 0x1000));
    }
    // Without a toolkit, 95 characters give 760 + 40 = 800 and just fit; 96 give 808, so the
    // window stays at 800 and scrolls sideways.
    int width = l.count > 0 ? widest + 40 : 40;
    int horizontal_scroll = 0;
    if (width > 800) {
      width = 800;
      horizontal_scroll = 1;
    }
    // Three lines need 3 * 16 + 50 = 98 pixels, or 118 with the check box below them.
    int height = l.count * 16 + (check_box_shown ? 70 : 50);
    window_width = width;
    // Events are read until M_LEFT is clear, so a button still held from the click that led here
    // does not act on the new window.
    do Get_Mouse_Event();
    while (M_LEFT);
    if (have_toolkit && toolkit.run_list_window) {
      toolkit.run_list_window(title, width, height, horizontal_scroll, Msg_Paint_List_Window);
    } else {
      std::fprintf(stderr, "[list] %s\n", cp850::To_Utf8(title).c_str());
      Msg_Paint_List_Window();
    }
    // From here on the paint function draws nothing, so the toolkit has to do its painting before
    // run_list_window returns.
    shown_list = -1;
  } else if (m == 1) {
    for (int i = 0; i < l.count; ++i) Sink(l.buffer + i * kSlot);
  } else {
    Init_Message();
    for (int i = 0; i < l.count; ++i) {
      std::string line = Skip_Codes(l.buffer + i * kSlot);
      if (!line.empty() && line.back() == '\n') line.pop_back();
      Fill_Message(line.c_str());
    }
    // Both the -1 of a fresh list and 0 leave the symbol of the box alone.
    if (l.symbol > 0) Set_Message_Symbol(l.symbol);
    Draw_Message();
  }
}

void Msg_Paint_List_Window() {
  if (!Valid_List(shown_list)) return;
  const Msg_List& l = Msg_Lists[shown_list];
  int background = window_colour >= 0 ? window_colour : Nearest_RGB_Color(255, 245, 220);
  if (have_toolkit && toolkit.fill_background) toolkit.fill_background(background);
  // Each painting starts again from the same cursor and colour, so repainting gives the same
  // picture instead of adding lines below.
  Reset_Cursor();
  Set_Text_Colour(BLACK_CI);
  for (int i = 0; i < l.count; ++i) Sink(l.buffer + i * kSlot);
  if (check_box_shown && have_toolkit && toolkit.add_check_box) {
    int state = 1;
    Set_Text_Colour(Nearest_RGB_Color(130, 130, 130));
    // The cursor already stands one line below the text, so 16 is taken back before the gap of 25.
    // Three lines start at 20, 36 and 52, the cursor ends at 68, and the box goes to 77. In a
    // window 400 wide it starts at x = 77.5, rounded to 78.
    toolkit.add_check_box(Round_Half_Away((window_width - 245) / 2.0), cursor_y - 16 + 25,
                          "Diesen Hinweis nicht nochmal anzeigen", &check_box_value, &state);
    Set_Text_Colour(BLACK_CI);
  }
}

// The result is 1 to show the hint again and 0 once the user has ticked the box. When nothing can
// be shown, or no toolkit offers a check box, it is 1, so the hint is not suppressed.
int Msg_Show_List_Ask_Again() {
  if (!enabled || Msg_Lists[current_list].free) return 1;
  check_box_shown = 1;
  check_box_value = 0;
  Msg_Show_List_In_Mode(current_list, 4);
  check_box_shown = 0;
  return check_box_value ? 0 : 1;
}

int Msg_Ask_List(const char* question) {
  // In console mode no question is put and the answer is 0, the same as for a closed list or
  // messages switched off.
  if (!enabled || Msg_Lists[current_list].free || mode == 1) return 0;
  const Msg_List& l = Msg_Lists[current_list];
  Init_Message();
  for (int i = 0; i < l.count; ++i) {
    std::string line = Skip_Codes(l.buffer + i * kSlot);
    std::erase(line, '\n');
    Fill_Message(line.c_str());
  }
  Set_Message_Symbol(0);
  Fill_Message(question ? question : "");
  return Answer_is_Yes(1);
}

// The list stays the current one though it is closed. A caller that had another list open before
// must choose it again with Msg_Select_List, or further lines are dropped.
void Msg_Close_List(int list) {
  if (!Valid_List(list) || Msg_Lists[list].free) return;
  Msg_List& l = Msg_Lists[list];
  l.title[0] = '\0';
  Mem_Free(__FILE__, __LINE__, "l.buffer", l.buffer);
  l.buffer = nullptr;
  l.count = 0;
  l.capacity = 0;
  l.free = 1;
}

// Progress window.

void Msg_Init_Progress_Record(Msg_Progress_Record* record, int bar_count) {
  if (!record) return;
  // The count is held between 0 and 5, the size of the slots: 7 becomes 5 and -2 becomes 0. The
  // caller fills in texts and totals after this call, since it clears them.
  int n = bar_count < 0 ? 0 : (bar_count > 5 ? 5 : bar_count);
  record->title[0] = '\0';
  record->subtitle[0] = '\0';
  record->width = -1;
  record->bar_count = n;
  for (int i = 0; i < n; ++i) {
    record->bars[i].text[0] = '\0';
    record->bars[i].total = 0;
    record->bars[i].kind = 0;
  }
}

// Counts, totals and status texts live in the slots, which start afresh here, so the later setters
// leave the record unchanged. Nothing is drawn into the bars yet; that comes with the first setter
// or Msg_Draw_Progress.
void Msg_Open_Progress(Msg_Progress_Record* record) {
  if (!progress_flag || !record) return;
  open_record = record;
  bar_colour = Nearest_RGB_Color(0, 88, 176);
  progress_background = Nearest_RGB_Color(233, 240, 245);
  for (int i = 0; i < 5; ++i) {
    slots[i].count = 0;
    slots[i].text[0] = '\0';
    slots[i].total = record->bars[i].total;
  }
  // Only the first opening takes the middle of the screen; later ones reuse the centre of the last
  // window.
  if (!centre_set) {
    centre_x = NPIXEL_X / 2;
    centre_y = NPIXEL_Y / 2;
    centre_set = 1;
  }
  int previous_buffer = pxBuff(-1);
  int bars = record->bar_count < 0 ? 0 : (record->bar_count > 5 ? 5 : record->bar_count);
  // Two bars give 2 * 48 + 31 + 42 = 169 pixels on a screen that is tall enough. A width below 200
  // is raised to 200 and becomes 214 with the margins.
  int height = std::min(bars * 48 + 31, NPIXEL_Y - 87) + 42;
  int width = std::min(std::max(record->width, 200), NPIXEL_X - 44) + 14;
  int left = centre_x - width / 2;
  int top = centre_y - height / 2;
  int right = left + width - 1;
  int bottom = top + height - 1;
  // The frame may be changed by this call, so the centre is worked out again from the result.
  Check_Prop_Sheet_Frames(&left, &top, &right, &bottom);
  centre_x = left + width / 2;
  centre_y = top + height / 2;
  Define_Prop_Sheet(left, top, right, bottom, 1, 0, record->title, 40, 1);
  progress_area = have_toolkit && toolkit.create_area
                      ? toolkit.create_area(left + 14, top + 42, right - 14, bottom - 14, 0, 0)
                      : -1;
  Activate_Prop_Sheet();
  pxBuff(previous_buffer);
  Prop_Sheet_Displacement(nullptr, nullptr);
}

void Msg_Draw_Progress() {
  if (!open_record || !have_toolkit) return;
  const Msg_Window_Toolkit& t = toolkit;
  int area = progress_area;
  if (t.clear_area) t.clear_area(area);
  if (t.select_area) t.select_area(area);
  if (t.set_area_background) t.set_area_background(area, progress_background);
  int w = open_record->width;
  int bars = std::min(std::max(open_record->bar_count, 0), 5);
  int state = 1;
  for (int i = 0; i < bars; ++i) {
    int y = 30 + 47 * i;
    const Progress_Slot& s = slots[i];
    Set_Font(4096);
    // The slot's total decides the look, not the record's, so a bar can turn idle or active while
    // the window is open.
    Set_Text_Colour(s.total < 1 ? Nearest_RGB_Color(120, 120, 120) : BLACK_CI);
    Label(20, y, open_record->bars[i].text, &state);
    if (s.total < 1) {
      Set_Text_Colour(Nearest_RGB_Color(80, 80, 80));
      if (t.draw_world_rectangle) t.draw_world_rectangle(20, y + 7, w - 40, y + 22);
      Set_Line_Colour(Nearest_RGB_Color(225, 225, 225));
      if (t.draw_world_box) t.draw_world_box(22, y + 9, w - 42, y + 20);
      // Leaving idle bars here also keeps a total of 0 out of the division below.
      continue;
    }
    Set_Font(4098);
    if (s.text[0] && t.add_label_aligned)
      t.add_label_aligned((w - 60) / 2 + 20, y, s.text, 2, 4, &state);
    Set_Font(0);
    char counter[64];
    // Kind 1 marks a total that is only an upper limit, and the counter says so.
    if (open_record->bars[i].kind == 1)
      std::snprintf(counter, sizeof counter, "%d von maximal %d", s.count, s.total);
    else
      std::snprintf(counter, sizeof counter, "%d von %d", s.count, s.total);
    if (t.add_label_aligned) t.add_label_aligned(w - 40, y, counter, 2, 1, &state);
    Set_Line_Colour(Nearest_RGB_Color(255, 255, 225));
    if (t.draw_world_box) t.draw_world_box(20, y + 7, w - 40, y + 22);
    Set_Text_Colour(BLACK_CI);
    if (t.draw_world_rectangle) t.draw_world_rectangle(20, y + 7, w - 40, y + 22);
    // A full bar is w - 64 long and ends at w - 42, just inside the frame. With w = 300, 5 of 20
    // gives 0.25 * 236 = 59, drawn from 22 to 81. The count has to stay within the total for the
    // bar to stay in its frame.
    int length = Round_Half_Away(static_cast<double>(s.count) / s.total * (w - 64));
    // Seven boxes are laid over each other, each starting and ending one unit further inside. The
    // first has the plain bar colour and the others are scaled by 10 to 60, which shades the bar
    // towards its middle.
    for (int k = 0; k <= 6; ++k) {
      int colour = k == 0 || !t.scale_colour_lightness ? bar_colour
                                                       : t.scale_colour_lightness(bar_colour, 10.0 * k);
      Set_Line_Colour(colour);
      if (t.draw_world_box) t.draw_world_box(22, y + 9 + k, length + 22, y + 20 - k);
    }
  }
  if (t.set_area_activity) t.set_area_activity(area, 1);
  if (t.update_area) t.update_area(area);
}

void Msg_Progress_Set_Text(int bar, const char* text) {
  // Null leaves the text as it is, while an empty text removes it from the bar.
  if (!Valid_Bar(bar) || !text) return;
  Copy_Bar_Text(bar, text);
  Redraw_Progress();
}

// The count starts again at 0, so the total has to be set before any steps. A total below 1 makes
// the bar idle.
void Msg_Progress_Set_Total(int bar, int total) {
  if (!Valid_Bar(bar)) return;
  slots[bar].total = total;
  slots[bar].count = 0;
  Redraw_Progress();
}

void Msg_Progress_Step(int bar) {
  if (!Valid_Bar(bar) || slots[bar].total < 1) return;
  ++slots[bar].count;
  Redraw_Progress();
}

void Msg_Progress_Step_Text(int bar, const char* text) {
  if (!Valid_Bar(bar)) return;
  if (text) Copy_Bar_Text(bar, text);
  // An idle bar keeps the new text but is neither counted nor redrawn; the text shows once the bar
  // has a total.
  if (slots[bar].total < 1) return;
  ++slots[bar].count;
  Redraw_Progress();
}

void Msg_Progress_Set_Count(int bar, int count) {
  if (!Valid_Bar(bar) || slots[bar].total < 1) return;
  slots[bar].count = count;
  Redraw_Progress();
}

void Msg_Progress_Reset_Bar(int bar) {
  if (!Valid_Bar(bar)) return;
  slots[bar].count = 0;
  slots[bar].total = -1;
  Redraw_Progress();
}

void Msg_Progress_Redraw_On() { progress_flag = 1; }
// While this is off, Msg_Open_Progress opens nothing either. It has to be on again before
// Msg_Close_Progress, which takes the window down only while it is on.
void Msg_Progress_Redraw_Off() { progress_flag = 0; }

int Msg_Progress_Is_Shown() { return open_record && progress_flag ? 1 : 0; }

void Msg_Close_Progress() {
  if (open_record && progress_flag) {
    if (have_toolkit && toolkit.delete_area) toolkit.delete_area(progress_area);
    Undefine_Prop_Sheet();
  }
  // From here on the setters change only the slots, and the caller may let go of the record.
  open_record = nullptr;
}

int Msg_Progress_Get_Count(int bar) { return Valid_Bar(bar) ? slots[bar].count : 0; }
int Msg_Progress_Get_Total(int bar) { return Valid_Bar(bar) ? slots[bar].total : -1; }

// Wait box.

void Msg_Show_Wait_Box(const char* text) {
  int cx = NPIXEL_X / 2, cy = NPIXEL_Y / 2;
  // Only the first call builds the box and starts the animation; later calls just replace the text
  // line. The six empty lines keep room above the fixed text.
  if (!wait_shown) {
    Init_Message();
    for (int i = 0; i < 6; ++i) Fill_Message("");
    Fill_Message("................... Bitte etwas Geduld ...................");
    Fill_Message("");
    Show_Message();
    if (wait_thread_start) wait_thread_start(cx - 48, cy - 62);
  }
  pxFgc(GetJOVColor(-1));
  // The old text is painted over first, as a shorter new one would leave its ends visible.
  pxRect(cx - 131, cy + 47, cx + 123, cy + 59);
  pxFgc(BLACK_CI);
  pxSFnt(4098);
  pxBTxt(cx, cy + 53, 210, text ? text : "");
  pxFlsh();
  wait_shown = 1;
}

void Msg_Wait_Box_Printf(const char* fmt, ...) {
  if (!enabled || !fmt) return;
  char text[256];
  va_list ap;
  va_start(ap, fmt);
  Format(text, sizeof text, fmt, ap);
  va_end(ap);
  Msg_Show_Wait_Box(text);
}

// Unlike Msg_Wait_Box_Printf, this never opens the box; without an open one the text is dropped.
void Msg_Wait_Box_Update(const char* fmt, ...) {
  if (!enabled || !wait_shown || !fmt) return;
  char text[256];
  va_list ap;
  va_start(ap, fmt);
  Format(text, sizeof text, fmt, ap);
  va_end(ap);
  Msg_Show_Wait_Box(text);
}

void Msg_Close_Wait_Box() {
  // While messages are switched off the box stays open, so they have to be on again before it is
  // closed.
  if (!enabled || !wait_shown) return;
  // The animation is stopped before the box goes, so that it does not draw where the box no longer
  // is.
  if (wait_thread_stop) wait_thread_stop();
  Quit_Message();
  wait_shown = 0;
}

// Registrations.

void Msg_Set_Window_Toolkit(const Msg_Window_Toolkit* t) {
  have_toolkit = t != nullptr;
  toolkit = t ? *t : Msg_Window_Toolkit{};
}

// Null for either one leaves that step out. Change the pair only while no wait box is open,
// because closing calls the stop function registered at that time.
void Msg_Set_Wait_Thread(int (*start)(int x, int y), void (*stop)(void)) {
  wait_thread_start = start;
  wait_thread_stop = stop;
}
