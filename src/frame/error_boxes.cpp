// File-error boxes, the error list, text blocks copied into the output list
// and the quoted fields of the exchange files.
#include "frame/error_boxes.h"

#include <cstring>

#include "base/filenames.h"
#include "oli/oli_format.h"
#include "platform/cp850.h"
#include "platform/message_box.h"
#include "platform/oli_layout.h"
#include "platform/pixel.h"

namespace {

// Reports file errors as message boxes with fixed codes, and collects error lines in a table file
// that is later shown as a sheet. An error list is opened, filled line by line and then shown
// through the same stream. The copy functions move such text into another list and close the
// block, and the quoted-field pair reads back what it writes.
constexpr unsigned char kOpenQuote = 0xAE;   // «
constexpr unsigned char kCloseQuote = 0xAF;  // »
constexpr int kCopyPiece = 200;              // lines copied in pieces of 199 bytes

bool g_colours_set = false;
bool g_placement_set = false;
// Placement of the error-list sheet: flags, left, top, right, bottom,
// centre x, centre y, four further values, set-up flag.
int g_placement[12] = {0};

void Set_Placement() {
  int* p = g_placement;
  p[0] = 512;
  p[1] = 5;
  p[2] = 5;
  p[3] = NPIXEL_X - 12;
  p[4] = NPIXEL_Y - 12;
  // Midpoint of left and right: with NPIXEL_X 1920 the sheet runs from 5 to 1908 and its centre is
  // 1913 / 2 = 956.
  p[5] = (NPIXEL_X - 7) / 2;
  p[6] = (NPIXEL_Y - 7) / 2;
  p[7] = p[8] = p[9] = p[10] = 0;
  p[11] = 1;
  g_placement_set = true;
}

int Put(FILE* stream, const char* text) {
  return std::fputs(text, stream) < 0 ? 1 : 0;
}

// Copies source from its start to target; 0, or 1 on a write error.
int Copy_Lines(FILE* target, FILE* source) {
  // Also lets a stream that was just written be read, which C requires a repositioning for.
  std::rewind(source);
  char piece[kCopyPiece];
  // A line over 199 bytes arrives in several pieces without a newline between them, so the copy
  // stays unbroken.
  while (std::fgets(piece, sizeof piece, source))
    if (Put(target, piece)) return 1;
  return 0;
}

}  // namespace

int Show_Text_Box(const char* text) {
  Init_Message();
  Fill_Message(text ? text : "");
  return Draw_Message();
}

int Show_Read_Error() {
  Show_Text_Box("Lesefehler !!!");
  return DST_READ_ERROR;
}

int Show_Write_Error() {
  Show_Text_Box("Schreibfehler !!!");
  return DST_WRITE_ERROR;
}

int Show_Write_Error_Why(const char* why, const char* what_follows) {
  Init_Message();
  Fill_Message("Schreibfehler !!!");
  if (why && *why) Fill_Message(why);
  if (what_follows && *what_follows) Fill_Message(what_follows);
  Draw_Message();
  return DST_WRITE_ERROR;
}

int Show_Data_Error() {
  Show_Text_Box("Datenfehler !!!");
  return DST_DATA_ERROR;
}

int Set_Table_Colours_Once() {
  if (g_colours_set) return 1;
  OLI_Table_Colours colours;
  // The current colours are fetched first so that the fields not assigned below keep their values.
  // On failure the flag stays false and a later call tries again.
  int result = getOLITableColours(&colours);
  if (!result) return result;
  const int light_grey = Nearest_RGB_Color(240, 240, 240);
  colours.text = light_grey;
  colours.background = light_grey;
  colours.header_background = BUTTON_CI;
  setOLITableColours(&colours);
  g_colours_set = true;
  return 1;
}

FILE* Open_Error_List(const char* suffix) {
  // "w+" empties an existing file and allows Show_Error_List to read the lines back.
  FILE* stream = Open_Bauteil_File(suffix, "w+");
  if (stream) Oli_Put_Text_Block_Head(stream, Oli_Lead::kNone);
  return stream;
}

int Add_Error_List_Line(FILE* stream, int code, const char* text) {
  if (stream) std::fprintf(stream, " %s\n", text ? text : "");
  return code;
}

void Show_Error_List(FILE* stream) {
  if (!stream) return;
  // The end mark must be written before the rewind, while the position is still behind the last
  // line.
  Oli_Put_End_Of_Text(stream);
  std::rewind(stream);
  if (!g_placement_set) {
    Set_Table_Colours_Once();
    Set_Placement();
  }
  OLI_Table* table = readOLITableFromFILE(stream);
  OLITablePropSheet("Fehlermeldungen", 0, table, g_placement);
  deleteOLITable(table);
}

int Append_Text_File(FILE* target, FILE* source) {
  if (!target || !source) return 1;
  if (Copy_Lines(target, source)) return 1;
  return Oli_Put_End_Of_Text(target) < 0 ? 1 : 0;
}

int Write_Not_Verifiable_Block(FILE* target, FILE* source) {
  if (!target) return 1;
  if (Put(target, " ╬bDer Nachweis kann nicht geführt werden ==>╬r\n"_cp) ||
      Oli_Put_End_Of_Text(target) < 0)
    return 1;
  // Without a source the block is already closed above, so the heading alone counts as success.
  return source ? Append_Text_File(target, source) : 0;
}

int Read_Quoted_Field(FILE* stream, char* buffer) {
  if (!stream || !buffer) return 1;
  // An int keeps EOF apart from the byte values and lets 0xAE compare as 174.
  int c;
  do {
    c = std::getc(stream);
  } while (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v');
  if (c != kOpenQuote) return 1;
  int n = 0;
  buffer[0] = '\0';
  while ((c = std::getc(stream)) != kCloseQuote) {
    // A text longer than the field has no closing byte where one is due.
    if (c == EOF || n == DST_QUOTED_FIELD_CHARS) return 1;
    buffer[n++] = static_cast<char>(c);
    buffer[n] = '\0';
  }
  return 0;
}

int Write_Quoted_Field(FILE* stream, const char* text) {
  if (!stream || !text) return 1;
  // The newline is skipped as white space when the next field is read.
  return std::fprintf(stream, "\xAE%s\xAF\n", text) < 0 ? 1 : 0;
}
