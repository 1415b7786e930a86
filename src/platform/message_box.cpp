// Headless message boxes: printed to stderr in UTF-8 and recorded.
#include "platform/message_box.h"

#include "platform/cp850.h"
#include "platform/prop_sheet.h"
#include "platform/script.h"
#include "platform/window_backend.h"

#include <cstdarg>
#include <cstdio>

namespace {

// The box being built. Showing it copies it and leaves it as it is, so title, symbol and lines
// stay for the next box until Init_Message resets them.
Plat_Message_Box pending;
std::vector<Plat_Message_Box> shown;
bool box_up = false;
bool echo = true;
constexpr std::size_t kMaxRecorded = 10000;  // a long run keeps the latest boxes

// At 10000 boxes the oldest 5000 go before the new one is added, leaving 5001, so the costly shift
// of the vector happens only once in 5000 boxes.
void Keep(const Plat_Message_Box& box) {
  if (shown.size() >= kMaxRecorded) shown.erase(shown.begin(), shown.begin() + kMaxRecorded / 2);
  shown.push_back(box);
}

void Echo(const Plat_Message_Box& box) {
  if (!echo) return;
  std::string out = "[";
  out += box.kind;
  out += "]";
  if (!box.title.empty()) {
    out += " ";
    out += cp850::To_Utf8(box.title);
  }
  out += "\n";
  for (const std::string& line : box.lines) {
    out += "  ";
    out += cp850::To_Utf8(line);
    out += "\n";
  }
  // An answer of -1 marks a box that asked nothing, so no answer line is printed.
  if (box.answer >= 0) out += box.answer ? "  -> yes\n" : "  -> no\n";
  std::fputs(out.c_str(), stderr);
}

// On return shown.back() is the box just recorded; Draw_Message and Show_Message pass that entry
// to the window.
void Record(const char* kind, int answer) {
  Plat_Message_Box box = pending;
  box.kind = kind;
  box.answer = answer;
  Echo(box);
  Keep(box);
}

}  // namespace

void Init_Message() {
  pending = Plat_Message_Box{};
}

void Set_Message_Title(const char* title) { pending.title = title ? title : ""; }

void Set_Message_Symbol(int symbol, int, int, int) { pending.symbol = symbol; }

void Set_Message_Position(int, int) {}

void Set_Message_Font(int) {}

void Fill_Message(const char* line) { pending.lines.emplace_back(line ? line : ""); }

int Draw_Message() {
  Plat_Poll_Event_Loop();
  Record("draw", -1);
  if (const Plat_Window_Backend* w = Plat_Window()) w->message(shown.back(), 1);
  return 1;
}

void Show_Message() {
  Record("show", -1);
  box_up = true;
  if (const Plat_Window_Backend* w = Plat_Window()) w->show_message(&shown.back());
}

void Quit_Message() {
  box_up = false;
  if (const Plat_Window_Backend* w = Plat_Window()) w->show_message(nullptr);
}

// The window is asked before Record, so the recorded box carries the answer given, with any
// nonzero result stored as 1. Without a window the script decides.
int Answer_is_Yes(int default_answer) {
  Plat_Poll_Event_Loop();
  if (const Plat_Window_Backend* w = Plat_Window()) {
    Plat_Message_Box box = pending;
    box.kind = "answer";
    const int answer = w->message(box, default_answer ? 1 : 0) ? 1 : 0;
    Record("answer", answer);
    return answer;
  }
  int answer = Plat_Script_Take_Answer(default_answer ? 1 : 0);
  Record("answer", answer);
  return answer;
}

// Builds its own box, so a pending one keeps its contents. Text beyond 2047 bytes is cut, and a
// null format gives one empty line.
void PrintMessage(const char* format, ...) {
  char text[2048] = "";
  va_list ap;
  va_start(ap, format);
  if (format) std::vsnprintf(text, sizeof text, format, ap);
  va_end(ap);
  Plat_Poll_Event_Loop();
  Plat_Message_Box box;
  box.kind = "print";
  // A notice may hold several lines.
  std::string t = text;
  std::size_t start = 0;
  while (true) {
    std::size_t nl = t.find('\n', start);
    box.lines.push_back(t.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  // "a\nb\n" splits into "a", "b" and "", and the last is dropped; an empty text keeps its single
  // empty line.
  if (box.lines.size() > 1 && box.lines.back().empty()) box.lines.pop_back();
  Echo(box);
  Keep(box);
  if (const Plat_Window_Backend* w = Plat_Window()) w->message(box, 1);
}

const std::vector<Plat_Message_Box>& Plat_Message_Boxes() { return shown; }

// Forgets the records only; pending and box_up keep their state.
void Plat_Clear_Message_Boxes() { shown.clear(); }

int Plat_Message_Is_Shown() { return box_up ? 1 : 0; }

// Affects stderr alone: boxes are still recorded and passed to the window.
void Plat_Set_Message_Echo(int on) { echo = on != 0; }
