// Plot colour table and the screen text box.
#include "base/plot_colours.h"

#include "platform/pixel.h"

namespace {

// Fixed RGB defaults are copied into a working table, which then supplies drawing colours by
// index, while the text box paints with colour numbers passed in by its caller. Init_Plot_Colours
// has to run before Set_Plot_Colour has any effect. The box painter does not use the table and
// puts back the colour and view it found.
constexpr int kDefaultTable[30][3] = {
    {0, 0, 0},       {255, 255, 255}, {110, 110, 110}, {255, 100, 100}, {255, 50, 50},
    {125, 125, 255}, {30, 30, 255},   {30, 30, 150},   {100, 255, 100}, {0, 98, 0},
    {30, 150, 30},   {30, 80, 30},    {255, 255, 100}, {255, 255, 50},  {185, 80, 0},
    {80, 130, 80},   {100, 100, 255}, {50, 50, 255},   {128, 64, 0},    {128, 128, 0},
    {224, 224, 224}, {192, 192, 192}, {138, 138, 138}, {106, 106, 106}, {233, 233, 233},
    {109, 167, 231}, {55, 134, 221},  {28, 92, 164},   {160, 115, 0},   {252, 250, 236},
};

// Not filled until Init_Plot_Colours.
int Plot_Colour_Table[30][3] = {};
bool table_filled = false;

}  // namespace

void Init_Plot_Colours() {
  for (int i = 0; i < 30; ++i)
    for (int k = 0; k < 3; ++k) Plot_Colour_Table[i][k] = kDefaultTable[i][k];
  table_filled = true;
}

void Set_Plot_Colour(int index) {
  if (!table_filled || index < 0 || index > 29) return;
  const int* c = Plot_Colour_Table[index];
  if (c[0] < 0 || c[1] < 0 || c[2] < 0) return;
  pxFgc(Nearest_RGB_Color(c[0], c[1], c[2]));
}

// Null outputs are skipped, so a caller can ask for a single component. Before Init_Plot_Colours a
// valid index still returns 1, with zeros.
int Get_Plot_Colour(int index, int* r, int* g, int* b) {
  if (index < 0 || index > 29) return 0;
  if (r) *r = Plot_Colour_Table[index][0];
  if (g) *g = Plot_Colour_Table[index][1];
  if (b) *b = Plot_Colour_Table[index][2];
  return 1;
}

void Draw_Text_Box(int x1, int y1, int x2, int y2, const char* text, int alignment,
                   int frame_style, int font, int text_colour, int fill_colour) {
  int saved_colour = pxQFgc();
  int v1, v2, v3, v4;
  pxQVwp(&v1, &v2, &v3, &v4);
  pxView(x1, y1, x2, y2);
  int ix1 = x1, iy1 = y1, ix2 = x2, iy2 = y2;
  if (frame_style > 0) {
    pxFgc(GetJOVColor(-2));
    pxLine(x1, y1, x2, y1);
    pxLine(x1, y1, x1, y2);
    pxFgc(GetJOVColor(-15));
    pxLine(x1, y2, x2, y2);
    pxLine(x2, y1, x2, y2);
    // Keeps the fill off the frame lines: with x1 = 10, x2 = 50, style 1 fills 11..49 and style 3
    // fills 12..48, leaving a one-pixel gap.
    int inset = frame_style >= 3 ? 2 : 1;
    ix1 += inset;
    iy1 += inset;
    ix2 -= inset;
    iy2 -= inset;
  }
  if (fill_colour != DRAW_TEXT_BOX_NONE) {
    pxFgc(fill_colour);
    pxRect(ix1, iy1, ix2, iy2);
  }
  // Drawn after the fill, which would otherwise cover the text.
  if (text && text_colour != DRAW_TEXT_BOX_NONE) {
    pxFgc(text_colour);
    if (font >= 0) Pop_RFont(font);
    pxBTxt(ix1 + 3, (iy1 + iy2) / 2, alignment, text);
    // Same test as for Pop_RFont, so the two calls stay paired.
    if (font >= 0) Push_RFont();
  }
  pxFgc(saved_colour);
  pxView(v1, v2, v3, v4);
}
