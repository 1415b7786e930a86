// Rows, sections and symbols of the parameter-set pages.
#include "dialog/nad_page_rows.h"

#include "dialog/view_elements.h"
#include "platform/cp850.h"
#include "platform/pixel.h"

namespace {

Px_Kept_Colour band_colour(205, 254, 244), frame_colour(234, 255, 251), grey_colour(130, 130, 130);

// Null and the empty string both count as no text; the pointer is tested first so that null is not
// read.
bool Has_Text(const char* text) {
  return text && text[0];
}

}  // namespace

int Nad_Page_Band_Colour() {
  return band_colour.Index();
}

int Nad_Page_Frame_Colour() {
  return frame_colour.Index();
}

int Nad_Page_Grey_Colour() {
  return grey_colour.Index();
}

int Nad_Draw_Row_Header(int area, int y, int height, const char* clause, const char* parameter,
                        const char* explanation, int font, Nad_Row_Style style) {
  // For y = 100 the frames start at 90, at 92 for small-font EC3_1 rows, and at 95 for EC6 and
  // EC2.
  int top = y - 10;
  if (style == NAD_ROWS_EC3_1 && font == NAD_FONT_SMALL) top = y - 8;
  if (style == NAD_ROWS_EC6 || style == NAD_ROWS_EC2) top = y - 5;
  const int counted = height == 1 && style != NAD_ROWS_EC6 && style != NAD_ROWS_EC2 ? 2 : height;
  // A negative height draws no frames in the EC5 style but still moves the returned y up; the
  // other styles draw frames for it.
  const bool frames = style == NAD_ROWS_EC5 ? height > 0 : height != 0;
  if (frames) {
    const int colour = Nad_Page_Frame_Colour();
    Sva_Add_Rectangle(area, 4, top, 56, y + counted, colour);
    Sva_Add_Rectangle(area, 200, top, 382, y + counted, colour);
  }
  if (Has_Text(clause)) Sva_Add_Text(area, 10, y, clause, font, BLACK_CI, 0);
  if (Has_Text(parameter)) Sva_Add_Text(area, 67, y, parameter, font, BLACK_CI, 0);
  if (Has_Text(explanation)) Sva_Add_Text(area, 206, y, explanation, font, BLACK_CI, 0);
  // Height 0 returns y unchanged, so a caller can add texts in another font to a row whose frames
  // already exist.
  return height != 0 ? y + counted : y;
}

int Nad_EC2_Paint_Row(int area, int y, int height, const char* clause, const char* symbol,
                      const char* explanation, int font) {
  return Nad_Draw_Row_Header(area, y, height, clause, symbol, explanation, font, NAD_ROWS_EC2);
}

void Nad_Page_Section_Band(int area, int y, const char* title, int* open, int* enable, int band) {
  Sva_Add_Rectangle(area, 4, y - 13, 382, y + 6, band);
  Sva_Add_Check_Box(area, 26, y, title, NAD_FONT_TITLE, BLACK_CI, open, enable);
}

int Nad_Page_Head_Row(int area, int y, Nad_Row_Style style) {
  const int next = Nad_Draw_Row_Header(area, y, 30, "Kapitel", "Parameter", "Erläuterung"_cp,
                                       NAD_FONT_TITLE, style);
  Sva_Add_Line(area, 4, y + 6, 382, y + 6, BLACK_CI);
  return next;
}

int Nad_Page_Open_Section(int area, int* y, const char* title, int* open, int* enable,
                          Nad_Row_Style style, int first) {
  const int top = *y;
  Nad_Page_Section_Band(area, top, title, open, enable, Nad_Page_Band_Colour());
  // The band is drawn before this test, so a closed section can be opened again. A null flag takes
  // the closed path.
  if (!open || !*open) {
    *y = top + 30;
    return 0;
  }
  // This textless row fills the gap between the band, which ends at top + 6, and the head row.
  // Both variants end at top + 30; with first the frames just start 5 pixels lower.
  if (first)
    Nad_Draw_Row_Header(area, top + 24, 6, "", "", "", NAD_FONT_MAIN, style);
  else
    Nad_Draw_Row_Header(area, top + 19, 11, "", "", "", NAD_FONT_MAIN, style);
  *y = Nad_Page_Head_Row(area, top + 30, style);
  return 1;
}

void Nad_Page_Symbol(int area, int x, int y, const char* main, const char* subscript) {
  if (Has_Text(main)) Sva_Add_Text(area, x, y, main, NAD_FONT_MAIN, BLACK_CI, 0);
  if (!Has_Text(subscript)) return;
  // The subscript follows the measured width of the main text, so longer symbols do not overlap
  // it. Without a main text it starts at x.
  const int shift = Has_Text(main) ? Sva_Element_Text_Width(main, NAD_FONT_MAIN) : 0;
  Sva_Add_Text(area, x + shift, y + 2, subscript, NAD_FONT_SMALL, BLACK_CI, 0);
}

void Nad_Page_Lines(int area, int x, int y, const char* first, const char* second,
                    const char* third) {
  const char* lines[3] = {first, second, third};
  for (const char* line : lines) {
    // Null ends the list, while an empty string only leaves its line blank: with an empty second
    // text the third still stands at y + 22.
    if (!line) break;
    if (line[0]) Sva_Add_Text(area, x, y, line, NAD_FONT_SMALL, BLACK_CI, 0);
    y += 11;
  }
}
