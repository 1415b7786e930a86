// Block writers of the output list (see oli_format.h).
#include "oli/oli_format.h"

#include <cstdarg>

#include "platform/text_format.h"

namespace {

// fprintf through the report's formatter: the same bytes and result.
int Put(FILE* file, const char* format, ...) __attribute__((format(printf, 2, 3)));
// Each block writer sends its keyword and number lines through this one formatted print and hands
// its result back. The compound writers call the simple ones in the order the format needs, add up
// their byte counts and stop at the first negative result. Callers write their own lines between a
// head and its end.
int Put(FILE* file, const char* format, ...) {
  va_list args;
  va_start(args, format);
  const int n = Plat_Vfprintf(file, format, args);
  va_end(args);
  return n;
}

const char* Lead(Oli_Lead lead) {
  return lead == Oli_Lead::kBlank ? " " : "";
}

}  // namespace

int Oli_Put_Table_Head(FILE* file, int headings, int titles, int lines, Oli_Lead lead) {
  if (!file) return -1;
  return Put(file, "%s\n%s%d %d %d\n", kOliShowTable, Lead(lead), headings, titles,
                      lines);
}

int Oli_Put_Free_Lines(FILE* file, Oli_Lead lead) {
  if (!file) return -1;
  return Put(file, "%s0 0 -1 -1\n", Lead(lead));
}

int Oli_Put_Column_Line(FILE* file, int header_lines, int unit_lines, int boundaries,
                        Oli_Lead lead) {
  if (!file) return -1;
  return Put(file, "%s%d %d -1 -1 %d\n", Lead(lead), header_lines, unit_lines,
                      boundaries);
}

int Oli_Put_Group_Block_End(FILE* file, Oli_Lead lead) {
  // A null stream already fails here, so no separate test is needed. Without a lead the free line
  // "0 0 -1 -1" counts 10 bytes, to which the end line is added.
  const int columns = Oli_Put_Free_Lines(file, lead);
  if (columns < 0) return columns;
  const int end = Oli_Put_End_Of_Text(file);
  return end < 0 ? end : columns + end;
}

int Oli_Put_Text_Block_Head(FILE* file, Oli_Lead lead) {
  // The group counts must precede the column line. With a blank lead the lines " 0 0 0" and " 0 0
  // -1 -1" add 7 and 11 bytes to the keyword line.
  const int head = Oli_Put_Table_Head(file, 0, 0, 0, lead);
  if (head < 0) return head;
  const int columns = Oli_Put_Free_Lines(file, lead);
  return columns < 0 ? columns : head + columns;
}

int Oli_Put_End_Of_Text(FILE* file) {
  if (!file) return -1;
  return Put(file, "%s\n", kOliEndOfText);
}

int Oli_Put_Grafic_Head(FILE* file) {
  if (!file) return -1;
  return Put(file, "%s\n", kOliShowGrafic);
}

int Oli_Put_Untitled_Grafic_Head(FILE* file) {
  if (!file) return -1;
  // The blanks before both triples are fixed here and do not follow an Oli_Lead.
  return Put(file, "%s\n 0 0 0\n 0 0 0\n", kOliShowGrafic);
}

int Oli_Put_XY_Plot_Head(FILE* file, int a, int b, int c) {
  if (!file) return -1;
  return Put(file, "%s\n%d %d %d\n", kOliShowXYPlot, a, b, c);
}

int Oli_Put_New_Page(FILE* file) {
  if (!file) return -1;
  return Put(file, "%s\n", kOliNewPage);
}

int Oli_Put_Conclusion_Mark(FILE* file) {
  if (!file) return -1;
  return Put(file, "%s%s\n", Oli_Layout_Record_Prefix, kOliMarkConclusion);
}
