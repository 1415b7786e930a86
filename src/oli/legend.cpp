// Symbol legend and literature list (process-wide).
#include "oli/legend.h"

#include <cmath>
#include <cstdarg>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/utl.h"
#include "oli/oli_format.h"
#include "oli/table_options.h"
#include "oli/text_writer.h"
#include "platform/cp850.h"
#include "platform/oli_layout.h"
#include "platform/text_format.h"

namespace {

struct Legend_Entry {
  std::string symbol;       // at most 25 characters
  std::string explanation;  // as handed in, at most 200
  std::string line;         // "%s╬r - %s╬r", at most 235
};

std::vector<Legend_Entry> Oli_Legend;  // grows as needed
std::size_t legend_mark = 0;
std::vector<std::string> Oli_Literature_List;  // grows; at most 200 characters each

// A format of one integer into text (room for limit + 1 bytes), cut to
// limit bytes and at its first zero byte.
std::string_view Format_Int(char* text, std::size_t limit, const char* fmt, int value) {
  const int n = Plat_Snprintf(text, limit + 1, fmt ? fmt : "", value);
  return n < 0 ? std::string_view() : std::string_view(text);
}

// Stores an entry: the explanation as handed in and the display line built
// from the finished text (never used as a format again), each field put
// together in its place.
void Store(std::string_view symbol_text, std::string_view stored, std::string_view text) {
  const std::string_view symbol = symbol_text.substr(0, 25);
  for (const Legend_Entry& e : Oli_Legend)
    if (e.symbol == symbol) return;
  // Put together before the list grows: the texts may lie in its entries.
  Legend_Entry entry;
  entry.symbol.assign(symbol);
  entry.explanation.assign(stored.substr(0, 200));
  const std::string_view body = text.substr(0, 200);
  entry.line.reserve(symbol.size() + body.size() + 7);
  entry.line.append(symbol).append("╬r - "_cp).append(body).append("╬r"_cp);
  if (entry.line.size() > 235) entry.line.resize(235);
  if (Oli_Legend.capacity() == 0) Oli_Legend.reserve(16);  // a report's usual legend at once
  Oli_Legend.push_back(std::move(entry));
}

}  // namespace

void Oli_Clear_Legend() {
  Oli_Legend.clear();
}

void Oli_Add_Legend(const char* symbol, const char* fmt, ...) {
  char text[201];  // 200 characters and the end
  va_list args;
  va_start(args, fmt);
  const int n = Plat_Vsnprintf(text, sizeof text, fmt ? fmt : "", args);
  va_end(args);
  Store(symbol ? symbol : "", fmt ? fmt : "", n < 0 ? std::string_view() : std::string_view(text));
}

void Oli_Add_Legend_Indexed(const char* symbol_fmt, const char* text, int i) {
  char symbol[26];
  Store(Format_Int(symbol, 25, symbol_fmt, i), text ? text : "", text ? text : "");
}

void Oli_Add_Legend_Cited(const char* symbol, const char* text_fmt, const char* reference) {
  char text[201];
  const std::string_view cited = Format_Int(text, 200, text_fmt, Oli_Add_Literature(reference));
  Store(symbol ? symbol : "", cited, cited);
}

void Oli_Add_Legend_Cited_Indexed(const char* symbol_fmt, const char* text_fmt, int i,
                                  const char* reference) {
  char text[201], symbol[26];
  const std::string_view cited = Format_Int(text, 200, text_fmt, Oli_Add_Literature(reference));
  Store(Format_Int(symbol, 25, symbol_fmt, i), cited, cited);
}

int Oli_Count_Legend() {
  return static_cast<int>(Oli_Legend.size());
}
void Oli_Mark_Legend() {
  legend_mark = Oli_Legend.size();
}

void Oli_Return_To_Legend_Mark() {
  if (legend_mark < Oli_Legend.size()) Oli_Legend.resize(legend_mark);
}

void Oli_Drop_Legend(int k) {
  const long count = static_cast<long>(Oli_Legend.size()) - k;
  Oli_Legend.resize(count > 0 ? static_cast<std::size_t>(count) : 0);
}

const char* Oli_Get_Legend_Symbol(int i) {
  return (i >= 0 && i < Oli_Count_Legend()) ? Oli_Legend[i].symbol.c_str() : nullptr;
}
const char* Oli_Get_Legend_Explanation(int i) {
  return (i >= 0 && i < Oli_Count_Legend()) ? Oli_Legend[i].explanation.c_str() : nullptr;
}
const char* Oli_Get_Legend_Line(int i) {
  return (i >= 0 && i < Oli_Count_Legend()) ? Oli_Legend[i].line.c_str() : nullptr;
}

void Oli_Write_Legend(FILE* file) {
  if (!file) return;
  if (!Oli_Get_Legend_Switch()) {
    Oli_Shift_Position(file, 0.19);
    return;
  }
  if (Oli_Legend.empty()) return;
  // The display lines packed into rows of at most `limit` columns, each row
  // put together in one string and written when the next begins.
  const double width = Oli_Get_Line_Width();
  const long limit = std::lround((width - Oli_Get_Left_Margin()) * 160.0 / width);
  // The first row carries the conclusion mark: the legend follows the lines
  // it explains, and the pages never open a page with it.
  std::string row;
  bool first = true;
  auto write_row = [file, &row, &first]() {
    row.resize(row.size() - 3);
    if (first)
      Oli_Write_Block_Conclusion(file, "%s", row.c_str());
    else
      Oli_Write_Block_Line(file, "%s", row.c_str());
    first = false;
    row.clear();
  };
  Oli_Shift_Position(file, 0.1);
  long running = 0;
  for (const Legend_Entry& e : Oli_Legend) {
    const long w = static_cast<long>(e.line.size()) + 4;
    if (!row.empty() && running + w > limit) {
      write_row();
      running = 0;
    }
    row += e.line;
    row += "     ";
    running += w;
  }
  write_row();
  Oli_Shift_Position(file, 0.4);
}

void Oli_Write_Legend_Table(FILE* file) {
  if (!file || Oli_Legend.empty()) return;
  Oli_Shift_Position(file, 0.1);
  const int saved_style = Oli_Get_Row_Style();
  Oli_Set_Row_Style(3);
  int tab = 0;
  for (const Legend_Entry& e : Oli_Legend) {
    const int w = MT_String_Length(e.symbol.c_str()) + 1;
    if (w > tab) tab = w;
  }
  Oli_Begin_Tab_Row2(0.0, tab);
  for (const Legend_Entry& e : Oli_Legend) {
    Oli_Write_Cell(file, "%s", e.symbol.c_str());
    Oli_Write_Cell(file, "%s", e.explanation.c_str());
  }
  Oli_End_Tab_Rows(file);
  Oli_Set_Row_Style(saved_style);
}

void Oli_Clear_Literature() {
  Oli_Literature_List.clear();
}

int Oli_Add_Literature(const char* text) {
  const std::string_view entry = std::string_view(text ? text : "").substr(0, 200);
  for (std::size_t i = 0; i < Oli_Literature_List.size(); ++i)
    if (Oli_Literature_List[i] == entry) return static_cast<int>(i) + 1;
  Oli_Literature_List.emplace_back(entry);
  return static_cast<int>(Oli_Literature_List.size());
}

int Oli_Count_Literature() {
  return static_cast<int>(Oli_Literature_List.size());
}

void Oli_Write_Literature(FILE* file) {
  if (!file || !Oli_Get_Literature_Switch() || Oli_Literature_List.empty()) return;
  Oli_Put_Table_Head(file, 0, 1, static_cast<int>(Oli_Literature_List.size()), Oli_Lead::kBlank);
  Utl_Fprintf(file, " Literatur und Normen:\n");
  for (std::size_t i = 0; i < Oli_Literature_List.size(); ++i)
    Utl_Fprintf(file, "  [%d] %s\n", static_cast<int>(i) + 1, Oli_Literature_List[i].c_str());
  Oli_Put_Free_Lines(file, Oli_Lead::kNone);
  Oli_Put_End_Of_Text(file);
}
