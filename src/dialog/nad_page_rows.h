// The elements shared by the pages of the parameter-set editor (EC0, EC2,
// EC3, EC5 and EC6): the clause-table row with its two framed columns, the
// collapsible section with its band and check box, the head row "Kapitel",
// "Parameter", "Erläuterung", and symbols with a subscript.
//
// A clause table has three columns: the clause (frame x 4 to 56, text at
// x 10), the parameter (text at x 67, fields at x 136) and the explanation
// (frame x 200 to 382, text at x 206). Coordinates are content pixels of a
// view area; y of a text is its baseline.
#pragma once

// Font codes of the pages.
inline constexpr int NAD_FONT_TITLE = 0x11000;  // section titles and column heads
inline constexpr int NAD_FONT_MAIN = 0x1000;    // clause numbers, paragraphs, main symbols
inline constexpr int NAD_FONT_SMALL = 0x1002;   // explanations and subscripts

// The members of the row routine differ in small points: where the frames
// start above the text line, whether a height of 1 counts as 2, and whether
// a negative height draws frames.
enum Nad_Row_Style {
  NAD_ROWS_EC3_1,  // frames from y - 8 with the small font, else y - 10
  NAD_ROWS_EC3_8,  // frames from y - 10 (also the default)
  NAD_ROWS_EC5,    // frames from y - 10, only for a height above 0
  NAD_ROWS_EC6,    // frames from y - 5; a height of 1 counts as 1
  NAD_ROWS_EC2     // frames from y - 5; the height counts as given
};

// Colours of the pages (colour indices, taken once).
int Nad_Page_Band_Colour();   // RGB 205, 254, 244
int Nad_Page_Frame_Colour();  // RGB 234, 255, 251
int Nad_Page_Grey_Colour();   // RGB 130, 130, 130

// One row of a clause table: with a height other than 0 the two frames of
// the clause and explanation columns from the row's top to y + height, and
// the texts (null or empty ones skipped) at x 10, 67 and 206 in the font.
// Returns the y of the next row: y + height (a height of 1 counting as 2
// except for the EC6 and EC2 members).
int Nad_Draw_Row_Header(int area, int y, int height, const char* clause, const char* parameter,
                        const char* explanation, int font, Nad_Row_Style style = NAD_ROWS_EC3_8);
// The row routine of the EC2 page: frames from y - 5 when height is not 0.
int Nad_EC2_Paint_Row(int area, int y, int height, const char* clause, const char* symbol,
                      const char* explanation, int font);

// A collapsible section whose check box stands at y: the band from x 4 to
// 382 and y - 13 to y + 6 in the band colour, and the check box at x 26 with
// the title, bound to the open flag and enabled by the enable flag.
void Nad_Page_Section_Band(int area, int y, const char* title, int* open, int* enable,
                           int band_colour);
// The head row of an open section at y (30 high) with the line under it at
// y + 6; returns the y of the first clause row (y + 30).
int Nad_Page_Head_Row(int area, int y, Nad_Row_Style style);
// A section whose check box stands at *y (Y), in the band colour. Closed:
// *y becomes Y + 30 and the answer is 0. Open: an empty frame row (at
// Y + 19, 11 high; with `first` at Y + 24, 6 high), the head row at Y + 30,
// *y becomes Y + 60 (the first clause row) and the answer is 1. A section
// that ends at E is followed by the next one at E + 30.
int Nad_Page_Open_Section(int area, int* y, const char* title, int* open, int* enable,
                          Nad_Row_Style style, int first);

// A symbol: the main text in the main font at (x, y) and the subscript in
// the small font 8 pixels to the right and 2 pixels lower.
void Nad_Page_Symbol(int area, int x, int y, const char* main, const char* subscript);
// Texts of the small font, one line every 11 pixels from y (null ends).
void Nad_Page_Lines(int area, int x, int y, const char* first, const char* second = nullptr,
                    const char* third = nullptr);
