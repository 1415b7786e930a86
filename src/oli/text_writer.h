// Text writer of the output list: formatted text lines, one-line blocks,
// numbered headings with bookmarks, vertical shifts, kept-together space,
// remembered positions, margins, value comparisons and tabbed rows.
//
// Every line of the report goes through here. Writers take the caller's open
// output-list stream first and write nothing for a null stream. Texts are
// printf formats, cut at 255 characters once formatted; they are code-page-850
// bytes with the formatting codes of the list (byte 0xCE and a character).
// Layout settings go through the layout library (platform/oli_layout.h).
// All state is process-wide: one output list is open at a time.
#pragma once

#include <cstdio>
#include <string>

#define OLI_PRINTF(f, a) __attribute__((format(printf, f, a)))

// Output-list format version (338): above 334 text is written as styled
// paragraphs, up to 334 as the classic "#SHOWTABLE" blocks.
void Oli_Set_Format_Version(int version);
int Oli_Get_Format_Version();

// Output switches (all 1 at start): text lines, one-line blocks, legend and
// literature list.
void Oli_Set_Line_Switch(int on);
int Oli_Get_Line_Switch();
void Oli_Set_Block_Line_Switch(int on);
int Oli_Get_Block_Line_Switch();
void Oli_Set_Legend_Switch(int on);
int Oli_Get_Legend_Switch();
void Oli_Set_Literature_Switch(int on);
int Oli_Get_Literature_Switch();

// Program version text of a program directory, supplied by the parameter-set
// library (which lives above this one) through this hook. The text it returns
// must stay valid until the next call; null when there is none.
typedef const char* (*Oli_Version_Text_Func)(const char* directory);
void Oli_Set_Version_Text_Source(Oli_Version_Text_Func source);

// Lines and blocks.
void Oli_Write_Line(FILE* file, const char* fmt, ...) OLI_PRINTF(2, 3);
// A line that concludes the lines before it (a result, a verdict, a
// choice), qualifies the verdict before it (a hint that it holds only in
// part) or goes on the sentence of the line before: as Oli_Write_Line,
// with the conclusion mark (Oli_Put_Conclusion_Mark) before its last line.
// The page layout keeps such a line with the lines before it and looks for
// no other sign of a verdict.
void Oli_Write_Conclusion(FILE* file, const char* fmt, ...) OLI_PRINTF(2, 3);
// The text as a line; unless no_mark, a bold "!!" at the right edge beside it.
void Oli_Write_Line_Marked(FILE* file, const char* text, int no_mark);
// A concluding line with the "!!" beside it (a verdict not to be missed).
void Oli_Write_Conclusion_Marked(FILE* file, const char* text);
void Oli_Write_Block_Line(FILE* file, const char* fmt, ...) OLI_PRINTF(2, 3);
// A block line with the conclusion mark before it: the first row of the
// symbol legend, which the pages keep with the lines it explains (the
// classic block form of format versions up to 334 holds no mark).
void Oli_Write_Block_Conclusion(FILE* file, const char* fmt, ...) OLI_PRINTF(2, 3);
void Oli_Write_Block_Line_Forced(FILE* file, const char* fmt, ...) OLI_PRINTF(2, 3);
void Oli_Write_Heading_Line(FILE* file, const char* fmt, ...) OLI_PRINTF(2, 3);
void Oli_Write_Tabbed_Line(FILE* file, double position, const char* text);
void Oli_Write_Tabbed_Line_Format(FILE* file, double position, const char* fmt, ...)
    OLI_PRINTF(3, 4);
void Oli_Write_Version_Line(FILE* file, const char* name);

// The text of the last Oli_Write_Line after zero stripping and conversion.
const std::string& Oli_Get_Line_Buffer();
// Steps of Oli_Write_Line: trailing zeros of decimals dropped (with the
// trailing-zero switch on: in the numbers of the format's floating
// conversions and in the decimal numbers of its %s texts outside lowered
// text and not right after a letter or comma; never in the format's own
// text, nor in a floating conversion with the flag #, which keeps its
// decimals: "%#.2f m" prints a length as 2.00 m); 0xFD and 0xFA replaced by
// a superscript 2 and 3 with the open codes re-opened after them.
std::string Oli_Strip_Trailing_Zeros(const std::string& text);
std::string Oli_Expand_Superscripts(const std::string& text);
// snprintf into out (size bytes with the end) that strips numbers as
// Oli_Write_Line does while the trailing-zero switch is on. Returns the
// length written.
int Oli_Format_Text(char* out, std::size_t size, const char* fmt, ...) OLI_PRINTF(3, 4);

// Headings.
void Oli_Write_Heading(FILE* file, int level, const char* fmt, ...) OLI_PRINTF(3, 4);
void Oli_Write_Heading_Plain(FILE* file, int level, const char* fmt, ...) OLI_PRINTF(3, 4);
void Oli_Write_Heading_Bookmarked(FILE* file, int level, int code, const char* fmt, ...)
    OLI_PRINTF(4, 5);
void Oli_Close_Bookmarks(FILE* file);
void Oli_Init_Headings(int depth, int kind, int options);

// The state a list begins with, as at the start of a process: switches,
// margins, stored positions, headings and open bookmark levels, tabbed rows,
// paragraph attributes, table settings, legend, literature and the drawing
// state. A list opened after it depends only on what is written into it,
// not on the lists of earlier calculations of the run.
void Oli_Reset_Writer();
void Oli_Set_Heading_Kinds(const int* kinds);
int Oli_Get_Heading_Counter(int level);
void Oli_Set_Heading_Counter(int level, int n);
void Oli_Count_Heading(int level);
void Oli_Set_Bookmark_Depth(int n);
void Oli_Set_Bookmark_Limit(int n);
void Oli_Heading_Text_Only_On();
void Oli_Heading_Text_Only_Off();
const char* Oli_Get_Heading_Number_Text();

// Vertical position, kept-together space and remembered positions (slots 0..9).
// A line of the text style is kOliLineCM high: Oli_Advance_Lines and
// Oli_Reserve_Lines count in it.
inline constexpr double kOliLineCM = 0.38;
void Oli_Advance_Lines(FILE* file, double n);
void Oli_Shift_Position(FILE* file, double cm);
void Oli_Reset_Position(FILE* file);
void Oli_Reserve_Lines(FILE* file, double n);
void Oli_Reserve_Small_Lines(FILE* file, double n);
int Oli_Store_Position(FILE* file);
void Oli_Restore_Position(FILE* file, int slot);
void Oli_Peek_Position(FILE* file, int slot);
void Oli_Free_Position(int slot);
void Oli_Clear_Positions();

// Margins (cm) and line capacity.
void Oli_Set_Left_Margin(FILE* file, double cm);
void Oli_Set_Right_Margin(FILE* file, double cm);
double Oli_Get_Left_Margin();
double Oli_Get_Right_Margin();
int Oli_Chars_Per_Line(int style);
int Oli_Chars_Per_Line_Current();
void Oli_Set_Text_Style(int style);
int Oli_Get_Text_Style();
void Oli_Set_Strip_Zeros(int on);
int Oli_Get_Strip_Zeros();
int Oli_Text_Width(const char* text);
int Oli_Trimmed_Length(const char* text);

// Comparisons.
char Oli_Compare_Sign(double a, double b, int n);
// The decimals to print a compared pair "a sign b" with: n, or up to three
// more where the sign says they differ but both would print as the same
// text at n decimals.
int Oli_Pair_Decimals(double a, char sign, double b, int n);
const char* Oli_Format_Comparison(double a, double b, int n, double tolerance, int mode,
                                  const char* symbol, const char* unit);
// out needs room for 256 bytes.
char* Oli_Format_Check(const char* symbol, double a, const char* relation, double b, int n,
                       char* out);
int Oli_Write_Comparison_Line(FILE* file, const char* left, double a, const char* relation,
                              double b, int n, const char* right, const char* unit,
                              const char* fail_text);

// Tabbed rows (styled paragraphs).
void Oli_Set_Row_Style(int style);
int Oli_Get_Row_Style();
void Oli_Begin_Tab_Row(int n, const double* positions);
void Oli_Begin_Tab_Row2(double p1, double p2);
void Oli_Begin_Tab_Row3(double p1, double p2, double p3);
void Oli_Write_Cell(FILE* file, const char* fmt, ...) OLI_PRINTF(2, 3);
void Oli_End_Tab_Rows(FILE* file);
