// Stand-in of the output-list layout library: page space, vertical position,
// margins, bookmarks, flags and layout of an open output list, the printed
// width of a text, the number formatter of the tables, and the table display.
//
// The real library keeps its settings inside the output list; this stand-in
// writes each call as one layout record at the current end of the stream:
//
//     @OLI <call> <arguments>\n
//
// A record starts with "@OLI " in column 1, so it can be taken neither for a
// text line (they start with a blank), nor for an attribute, column or drawing
// line (numbers), nor for a block keyword ("#..."). The reader of the output
// list (platform/oli_reader.h) reads them back; its header lists every form.
// Every call accepts any flag, mode or layout value and writes nothing for a
// null stream. Results: 0 when the record was written, -1 for a null stream
// or a failed write.
#pragma once

#include <cstdio>

// Flag words of OLI_setFlags and page layouts of OLI_setLayout. The list's
// viewer gives them their meaning; the writers pass these words and no other.
inline constexpr int OLI_FLAGS_TEXT = 0x380;    // running text: set when a list is opened,
                                                // after a report section and after a table
inline constexpr int OLI_FLAGS_TABLE = 0x280;   // while a long table is written (the text
                                                // word without 0x100)
inline constexpr int OLI_FLAGS_COMMENT_1 = 0x1000000;  // before a user's comment, set in
inline constexpr int OLI_FLAGS_COMMENT_2 = 0x8000000;  // the order 1, 2, 3
inline constexpr int OLI_FLAGS_COMMENT_3 = 0x200;
inline constexpr int OLI_FLAGS_COMMENT_END = 0x2000000;  // after a user's comment
inline constexpr int OLI_LAYOUT_REPORT = 0x1013;  // the reports and position lists (4115)
inline constexpr int OLI_LAYOUT_TABLE = 0x1012;   // with OLI_FLAGS_TABLE, for a table block
inline constexpr int OLI_LAYOUT_TEXT = 0x1011;    // with OLI_FLAGS_TEXT, after it

// Layout calls on the open output list (lengths in cm, single precision).
// Each writes the record named in platform/oli_words.h.
int OLI_setFlags(FILE* stream, int flags);
int OLI_setLayout(FILE* stream, int layout);
int OLI_reserveSpaceCM(FILE* stream, float height);
int OLI_setYPositionCM(FILE* stream, int mode, float value);  // mode 1 relative, 4 absolute
int OLI_setMarginsCM(FILE* stream, int mode, float left, float right);
int OLI_setMarginsChar(FILE* stream, int mode, float left, int left_style, float right,
                       int right_style);
int OLI_pushMargins(FILE* stream);
int OLI_popMargins(FILE* stream);
int OLI_resetMaxMargin(FILE* stream);
int OLI_storeYPosition(FILE* stream, int slot);
int OLI_restoreYPosition(FILE* stream, int slot);
int OLI_setBookmark(FILE* stream, int code, const char* text);  // null text: no text field

// Printed width of a text in whole characters: its bytes, without the two
// bytes of each formatting code (0xCE and the code character). Null gives 0.
int MT_String_Length(const char* text);

// Right-aligned fixed-decimal number text of at least `width` characters.
// `max_decimals` above `decimals` allows that many decimals and drops trailing
// zeros down to `decimals`. Flag FORMAT_NUMBER_COMPACT drops the padding (the
// combination formulas); no other flag is read. A number that
// does not fit keeps all its digits (the text is then wider than `width`);
// magnitudes of 1e15 and above are written in exponent form. Widths above 900
// count as 900. `out` needs room for width + 32 bytes and at least 64.
// Returns `out`.
inline constexpr int FORMAT_NUMBER_COMPACT = 0x200;
char* formatNumber(double value, int flags, int width, int max_decimals, int decimals, char* out);

// Display of an output-list table read from a stream. Headless: the sheet
// prints the text rendering of the table to standard error.
struct OLI_Table;
OLI_Table* readOLITableFromFILE(FILE* stream);  // null when nothing could be read
int OLITablePropSheet(const char* title, int flags, OLI_Table* table, const int* placement);
void deleteOLITable(OLI_Table* table);

// Colours of the table display (colour indices).
struct OLI_Table_Colours {
  int text;
  int background;
  int header_text;
  int header_background;
  int grid;
};
int getOLITableColours(OLI_Table_Colours* colours);  // nonzero when filled
int setOLITableColours(const OLI_Table_Colours* colours);

// Quick view and print of a list file (calls of the window library). Headless:
// the text rendering of the list goes to the quick-view stream (standard
// output unless set; null keeps it silent) and each call is counted. 0 when
// the list was read and well formed, 1 when it could not be read, 2 when it
// was shown with errors.
int Quick_OLI_View(const char* component, const char* file_name);
int Quick_OLI_Print(const char* component, const char* file_name);
void Oli_Set_Quick_View_Stream(FILE* stream);
int Oli_Count_Quick_Views();  // views and prints so far

// One of the library's small images centred at a screen position; headless:
// counted and logged (op "TreeViewImage", image number in c).
int Draw_TreeViewImage(int image, int x, int y, int colour);
int Oli_Layout_Count_Images_Drawn();
