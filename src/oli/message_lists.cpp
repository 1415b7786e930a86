// Message lists of the output-list writer and the framed message box.
#include "oli/message_lists.h"

#include <cstdarg>
#include <string>
#include <vector>

#include "base/messages.h"
#include "base/utl.h"
#include "oli/oli_format.h"
#include "oli/plot_block.h"
#include "oli/plot_lines.h"
#include "platform/cp850.h"
#include "platform/oli_layout.h"
#include "platform/text_format.h"

namespace {

// Nine process-wide lists keep formatted lines until they are cleared; writing a list does not
// empty it. Callers clear a list, append lines, and print it as a text block or inside a frame.
// The box writers draw the frame first, go back to the stored position and let the ordinary block
// writer print over it. The message collector's lines pass through list 4, which replaces whatever
// that list held. List numbers outside the range are ignored or answered with a neutral value.
constexpr int kLists = 9;
constexpr int kMaxLines = 100;
constexpr std::size_t kMaxLength = 299;

struct Message_List {
  std::vector<std::string> lines;
  // Largest MT_String_Length of the lines since the last clear; a running maximum is enough
  // because lines are never removed singly.
  int widest = 0;
};

Message_List Oli_Message_Lists[kLists];

bool Valid(int k) {
  return k >= 0 && k < kLists;
}

// An empty text counts as blank as well, because the loop then has nothing to reject.
bool All_Blank(const std::string& text) {
  const std::size_t n = text.size() < 99 ? text.size() : 99;
  for (std::size_t i = 0; i < n; ++i)
    if (text[i] != ' ') return false;
  return true;
}

// The box frame: a drawing of (0, 0) to (width, height) at scale 1 holding
// the rectangle outline.
void Write_Frame(FILE* file, double width, double height) {
  Oliplot_Open_Drawing(file, 0.0, 0.0, width, height, 1.0, 0.0, nullptr);
  Oliplot_Rectangle(0.0, 0.0, width, height);
  Utl_Fprintf(file, " -1\n");
}

void Message_Box(FILE* file, int k, double width, double line_height, int style) {
  const int lines = Valid(k) ? static_cast<int>(Oli_Message_Lists[k].lines.size()) : 0;
  // The extra 0.8 line leaves room inside the frame: five lines at 0.38 give 5.8 * 0.38 = 2.204.
  const double height = (lines + 0.8) * line_height;
  // A negative width allows 0.18 per printed character, so a widest line of 40 gives 7.2.
  if (width < 0) width = (Valid(k) ? Oli_Message_Lists[k].widest : 0) * 0.18;
  // Space for the whole box is requested before the position is stored, so that the frame and its
  // text are placed from the same spot.
  OLI_reserveSpaceCM(file, static_cast<float>(height + 0.5));
  if (!file) return;
  // The frame and the text share one area: the position is kept here and restored after the
  // drawing. A negative slot means that nothing was stored, and the restore is skipped.
  const int slot = Oli_Store_Position(file);
  Write_Frame(file, width, height);
  if (slot >= 0) Oli_Restore_Position(file, slot);
  Oli_Shift_Position(file, 0.19);
  // The text is indented by 0.3 from the frame only for this block; the old margin is put back
  // afterwards.
  const double left = Oli_Get_Left_Margin();
  Oli_Set_Left_Margin(file, left + 0.3);
  if (Valid(k)) Oli_Write_List_Block(k, style, file);
  Oli_Set_Left_Margin(file, left);
}

}  // namespace

void Oli_Clear_Message_List(int k) {
  if (!Valid(k)) return;
  Oli_Message_Lists[k].lines.clear();
  Oli_Message_Lists[k].widest = 0;
}

void Oli_Add_Message(int k, const char* fmt, ...) {
  // A full list drops further messages silently; the first 100 stay.
  if (!Valid(k) || static_cast<int>(Oli_Message_Lists[k].lines.size()) >= kMaxLines) return;
  char text[kMaxLength + 1] = "";
  va_list args;
  va_start(args, fmt);
  int n = fmt ? Plat_Vsnprintf(text, sizeof text, fmt, args) : 0;
  va_end(args);
  if (n < 0) text[0] = '\0';
  Oli_Message_Lists[k].lines.emplace_back(text);
  const int w = MT_String_Length(text);
  if (w > Oli_Message_Lists[k].widest) Oli_Message_Lists[k].widest = w;
}

// The pointer belongs to the list: clearing the list or adding to it can invalidate it, so use or
// copy the text before that.
const char* Oli_Get_Message(int k, int i) {
  if (!Valid(k) || i < 0 || i >= static_cast<int>(Oli_Message_Lists[k].lines.size())) return "?????";
  return Oli_Message_Lists[k].lines[i].c_str();
}

int Oli_Count_Messages(int k) {
  return Valid(k) ? static_cast<int>(Oli_Message_Lists[k].lines.size()) : 0;
}

int Oli_Widest_Message(int k) {
  return Valid(k) ? Oli_Message_Lists[k].widest : 0;
}

void Oli_Write_Message_List(int k, int style, FILE* file) {
  if (Valid(k) && file) Oli_Write_List_Block(k, style, file);
}

void Oli_Write_List_Block(int k, int style, FILE* file) {
  if (!Valid(k) || !file) return;
  const std::vector<std::string>& lines = Oli_Message_Lists[k].lines;
  // Style 4 writes each line as a block of its own and has no common head or end, so an empty list
  // leaves no trace. The other styles still write an empty block.
  if (style == 4 && lines.empty()) return;
  if (style != 4) {
    Oli_Put_Text_Block_Head(file, Oli_Lead::kBlank);
    if (lines.empty()) {
      Oli_Put_End_Of_Text(file);
      return;
    }
  }
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // A leading '+' marks the continuation of the previous message. It is removed before printing,
    // and the wider indent takes the place of the bullet, number or arrow.
    const bool continuation = !lines[i].empty() && lines[i][0] == '+';
    const std::string text = continuation ? lines[i].substr(1) : lines[i];
    if (All_Blank(text)) {
      // A one-line block keeps the gap in style 4; a bare line would stand
      // outside any block.
      if (style == 4)
        Oli_Write_Block_Line(file, " ");
      else
        Utl_Fprintf(file, " \n");
      continue;
    }
    const char* t = text.c_str();
    switch (style) {
      case 1:
        if (continuation)
          Utl_Fprintf(file, "   %s\n", t);
        else
          Utl_Fprintf(file, " ╬/o╬r %s\n"_cp, t);
        break;
      // The number is the index in the list, and continuation lines use up an index too: "A",
      // "+b", "C" print 0 before A and 2 before C.
      case 2:
        if (continuation)
          Utl_Fprintf(file, "    %s\n", t);
        else
          Utl_Fprintf(file, " %2d %s\n", static_cast<int>(i), t);
        break;
      case 3:
        if (continuation)
          Utl_Fprintf(file, "     %s !\n", t);
        else
          Utl_Fprintf(file, " >>> %s !\n", t);
        break;
      case 4:
        if (!continuation) Oli_Write_Block_Line(file, "%s", t);
        break;
      default:
        Utl_Fprintf(file, " %s\n", t);
        break;
    }
  }
  if (style != 4) Oli_Put_End_Of_Text(file);
}

void Oli_Write_Message_Box(FILE* file, int k, double width) {
  Message_Box(file, k, width, 0.38, 0);
}

void Oli_Write_Message_Box_Small(FILE* file, int k, double width) {
  // The block-line switch is shared with other writers, so it is 1 only while this box is written.
  const int saved = Oli_Get_Block_Line_Switch();
  Oli_Set_Block_Line_Switch(1);
  Message_Box(file, k, width, 0.286, 4);
  Oli_Set_Block_Line_Switch(saved);
}

void Msg_Write_List_To_Output(FILE* output) {
  Oli_Clear_Message_List(4);
  const int list = Msg_Get_Current_List();
  const int count = Msg_Get_List_Count(list);
  for (int i = 0; i < count; ++i) {
    const char* stored = Msg_Get_List_Line(list, i);
    if (!stored) continue;
    std::string line(stored);
    // The block writer ends each line itself; a line feed kept here would split the message.
    if (!line.empty() && line.back() == '\n') line.pop_back();
    Oli_Add_Message(4, "╬b%s"_cp, line.c_str());
  }
  Oli_Write_Message_Box(output, 4, -1.0);
}
