// Bitmap and text buttons, the import buttons and the notices tab.
#include "dialog/notices_sheet.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "base/utl.h"
#include "dialog/field_widgets.h"
#include "dialog/view_areas.h"
#include "dialog/view_elements.h"
#include "hostx/beamcut_import.h"
#include "platform/cp850.h"
#include "platform/pixel.h"

namespace {

// Turns an anchor point and a size into a pixel rectangle, draws a button there and, when the
// button is enabled, ties the rectangle to an int that receives its value on a click. The import
// buttons return the pixels they take, so captions, pictures and buttons are chained from left to
// right by adding up widths. The notices tab works across two fills: a click stores 1 in
// reactivate, and the next fill sets the flags and clears it again. That int is static because the
// click arrives after the fill has returned.
int reactivate = 0;
// Image buttons get the address of one of these two ints as their enable flag, so the address
// stays valid after the building function returns. Several buttons share them; writing to one
// would affect them together.
int always_on = 1;
int always_off = 0;

int R(double v) { return static_cast<int>(std::lround(v)); }

// The codes 2 and 1 mean the far edge on their own axis, 4 means centred on both. With x = 100, w
// = 51 and horizontal 4 the left end is 74.5, which lround takes away from zero to 75.
void Align(double x, double y, double w, double h, int vertical, int horizontal, int* left,
           int* top) {
  *left = R(horizontal == 1 ? x - w : horizontal == 4 ? x - w / 2 : x);
  *top = R(vertical == 2 ? y - h : vertical == 4 ? y - h / 2 : y);
}

// The cursor call names no region, only the area, so it stays directly behind the call that adds
// the region.
void Click(int area, int x1, int y1, int x2, int y2, int* target, int value) {
  Sva_Add_Click_Region(area, x1, y1, x2, y2, value, target);
  Sva_Set_Click_Cursor(area, IVA_CLICK_CURSOR);
}

// A null source gives an empty string, and a text longer than the buffer is cut but still
// terminated. The size must be that of the destination array.
void Copy(char* to, std::size_t size, const char* from) {
  std::snprintf(to, size, "%s", from ? from : "");
}

// An image button of the import family; returns 54 (the width it counts).
int Import_Button(int x, int y, int width, int height, const char* bitmap, int row,
                  int background, const char* hover, int* target, int value, bool enabled) {
  // Value and target go in here in the opposite order to this function's own parameters.
  Sva_Add_Image_Button(Iva_Get_Current_Area(), x, y, width, height, bitmap, row, background, 0,
                       hover, value, target, enabled ? &always_on : &always_off);
  Iva_Set_Last_Field_Rect(x, x + width, y, y + height, enabled ? 1 : 0);
  // The result does not depend on the width passed in: a picture of 51 pixels leaves a gap of 3,
  // the explorer picture of 38 a gap of 16.
  return 54;
}

// The import buttons draw into the current area and ask here first. Without an area they return 0,
// so a caller adding up widths does not move on.
bool Has_Area() { return Sva_Get_Area(Iva_Get_Current_Area()) != nullptr; }

}  // namespace

// A disabled button shows its other bitmap and gets no click region, so its target stays
// untouched. The rectangle is recorded in both cases, and the hover variant reads it back.
void Iva_Add_Bitmap_Button(int area, double x, double y, double width, double height,
                           int vertical, int horizontal, const char* bitmap,
                           const char* disabled_bitmap, int background, int* target, int value,
                           int enabled) {
  if (!Sva_Get_Area(area)) return;
  int left = 0, top = 0;
  Align(x, y, width, height, vertical, horizontal, &left, &top);
  // Position and size are rounded separately, so the drawn width does not vary with the position:
  // left 10.5 and width 20.5 give 11 and 32, not the 31 that rounding the sum would give.
  const int right = left + R(width), bottom = top + R(height);
  Sva_Add_Bitmap(area, enabled ? bitmap : disabled_bitmap, left, top, right, bottom, background);
  if (enabled) Click(area, left, top, right, bottom, target, value);
  Iva_Set_Last_Field_Rect(left, right, top, bottom, enabled ? 1 : 0);
}

void Iva_Add_Hover_Bitmap_Button(int area, double x, double y, double width, double height,
                                 int vertical, int horizontal, const char* bitmap,
                                 const char* disabled_bitmap, const char* hover_bitmap,
                                 const char* disabled_hover_bitmap, int background, int* target,
                                 int value, int enabled) {
  // With hovering switched off or no hover area present the function returns before the plain
  // bitmap is drawn as well.
  if (!Sva_Get_Area(area) || !Iva_Hover_Enabled() || Iva_Get_Hover_Area_Count() == 0) return;
  Iva_Add_Bitmap_Button(area, x, y, width, height, vertical, horizontal, bitmap, disabled_bitmap,
                        background, target, value, enabled);
  // Read back right after the plain button was added, before another field replaces the rectangle,
  // so that the hover picture covers exactly the same pixels.
  const Iva_Field_Rect& r = Iva_Get_Last_Field_Rect();
  Iva_Hover_Button b;
  // A disabled button gets a hover entry too, with its own pair of pictures.
  Copy(b.normal, sizeof b.normal, enabled ? bitmap : disabled_bitmap);
  Copy(b.hover, sizeof b.hover, enabled ? hover_bitmap : disabled_hover_bitmap);
  b.left = r.left;
  b.right = r.right;
  b.top = r.top;
  b.bottom = r.bottom;
  b.background = background;
  Iva_Add_Hover_Button(b);
}

namespace {
// Frame and centred text; enabled: click region and a hover entry showing
// the text bold.
void Text_Button(int area, double x, double y, double width, int vertical, int horizontal,
                 int text_colour, int frame_colour, const char* text, int* target, int value,
                 int enabled, const char* background, const char* hover_normal,
                 const char* hover_bitmap) {
  if (!Sva_Get_Area(area)) return;
  const int height = 20;
  int left = 0, top = 0;
  Align(x, y, width, height, vertical, horizontal, &left, &top);
  const int right = left + R(width), bottom = top + height;
  // The picture is added before frame and text, which would otherwise be covered by it.
  if (background) Sva_Add_Bitmap(area, background, left, top, right, bottom, WHITE_CI);
  const int frame = enabled ? frame_colour : Nearest_RGB_Color(196, 196, 196);
  Sva_Add_Line(area, left, top, right, top, frame);
  Sva_Add_Line(area, right, top, right, bottom, frame);
  Sva_Add_Line(area, right, bottom, left, bottom, frame);
  Sva_Add_Line(area, left, bottom, left, top, frame);
  const int colour = enabled ? text_colour : Nearest_RGB_Color(198, 195, 198);
  // Measured in the font it is drawn with, or the centring would be off. With left 100, right 200
  // and w 60 the text starts at 120; a text of 130 starts at 85, left of the frame.
  const int w = Sva_Element_Text_Width(text ? text : "", 0x1000);
  const int tx = left + (right - left - w) / 2, ty = bottom - 6;
  Sva_Add_Text(area, tx, ty, text ? text : "", 0x1000, colour, 0);
  Iva_Set_Last_Field_Rect(left, right, top, bottom, enabled ? 1 : 0);
  // A disabled button ends here: it is drawn and its rectangle recorded, but it has neither click
  // region nor hover entry.
  if (!enabled) return;
  Click(area, left, top, right, bottom, target, value);
  Iva_Hover_Button b;
  Copy(b.normal, sizeof b.normal, hover_normal);
  Copy(b.hover, sizeof b.hover, hover_bitmap);
  b.left = left;
  b.right = right;
  b.top = top;
  b.bottom = bottom;
  b.background = WHITE_CI;
  // Text, font, position and colour are those of the drawing above, so the text shown on hovering
  // starts at the same spot.
  Copy(b.text, sizeof b.text, text);
  b.font = 0x1000;
  b.text_x = tx;
  b.text_y = ty;
  b.text_colour = colour;
  Iva_Add_Hover_Button(b);
}
}  // namespace

void Iva_Add_Text_Button(int area, double x, double y, double width, int vertical,
                         int horizontal, const int colours[2], const char* text, int* target,
                         int value, int enabled) {
  // Without colours both are black; a given array must hold two entries.
  const int text_colour = colours ? colours[0] : BLACK_CI;
  const int frame_colour = colours ? colours[1] : BLACK_CI;
  Text_Button(area, x, y, width, vertical, horizontal, text_colour, frame_colour, text, target,
              value, enabled, nullptr, "", "");
}

void Iva_Add_Bitmap_Text_Button(int area, double x, double y, double width, int vertical,
                                int horizontal, const char* text, int* target, int value,
                                int enabled) {
  // The two colours passed in the disabled case have no effect, because Text_Button puts its own
  // greys in their place.
  if (enabled)
    Text_Button(area, x, y, width, vertical, horizontal, BLACK_CI, Nearest_RGB_Color(144, 144, 144),
                text, target, value, 1, "textbuttonbg.bmp", "TextButtonBg.bmp",
                "TextButtonBg_ro.bmp");
  else
    Text_Button(area, x, y, width, vertical, horizontal, BLACK_CI, BLACK_CI, text, target, value,
                0, "TextButtonBgInaktive.bmp", "TextButtonBgInaktive.bmp",
                "TextButtonBgInaktive_ro.bmp");
}

int Iva_Add_Delete_Loads_Button(int x, int y, int* target, int value, int, int* state) {
  if (!Has_Area()) return 0;
  // A null state counts as enabled, here and in the other import buttons.
  const bool on = !state || *state != 0;
  const int w = Import_Button(x, y, 51, 36, "SniGrImportButton.bmp", 36,
                              Nearest_RGB_Color(198, 222, 228), nullptr, target, value, on);
  // The label starts right behind the 51 pixel picture while w counts 54, so a label of 150 ends
  // at x + 201 and the result is 204.
  return w + Iva_Add_Label(x + 51, y + 12, ".... alle Lastkollektive löschen"_cp, state);
}

int Iva_Add_Component_Import_Button(int x, int y, const char* caption, int* target, int value,
                                    int* state) {
  if (!Has_Area()) return 0;
  // Both conditions must hold. The combined result goes into the local s, so the captions turn
  // grey together with the button even when the caller's state is 1.
  const bool on = Jov_Check_ZezAdide() && (!state || *state != 0);
  int s = on ? 1 : 0;
  int w = Iva_Add_Label(x, y, caption ? caption : "Lagergrößen importieren aus "_cp, &s);
  // The enabled form shows a picture within the line of text, from 12 above to 2 below the
  // baseline; the disabled form writes a text in its place. Either way w grows by what was drawn,
  // so the rest follows without a gap.
  if (on) {
    Sva_Add_Bitmap(Iva_Get_Current_Area(), "Sni9K.bmp", x + w, y - 12, x + w + 55, y + 2, WHITE_CI);
    w += 55;
  } else {
    w += Iva_Add_Label(x + w, y, "9K-", &s);
  }
  w += Iva_Add_Label(x + w, y, "Programmen ...", &s);
  return w + Import_Button(x + w, y - 20, 51, 33, "SniGrImportButton.bmp", 0, WHITE_CI,
                           "Werte aus JOV-Bauteil\nimportieren", target, value, on);
}

int Iva_Add_Ascii_Import_Button(int x, int y, const char* caption, int* target, int value,
                                int* state) {
  if (!Has_Area()) return 0;
  char text[256];
  std::snprintf(text, sizeof text, "%s Datei ...", caption ? caption : "Lastkollektive importieren aus");
  const bool on = !state || *state != 0;
  // A label of 180 pixels puts the button at x + 180 and makes the result 234.
  const int w = Iva_Add_Label(x, y, text, state);
  return w + Import_Button(x + w, y - 20, 51, 36, "SniGrImportButton.bmp", 76, WHITE_CI,
                           "Werte aus ASCII-Datei\nimportieren", target, value, on);
}

int Iva_Add_Explorer_Button(int x, int y, int* target, int value, int* state) {
  if (!Has_Area()) return 0;
  const bool on = !state || *state != 0;
  return Import_Button(x, y, 38, 38, "deskbuts.bmp", 250, Nearest_RGB_Color(255, 251, 240),
                       "Aufruf Eplorer um Datei zu finden", target, value, on);
}

void Iva_Fill_Notices_Tab(int area, int* flags, int width) {
  Iva_Select_Area(area);
  if (!flags) return;
  // Handled before the counting below, so the sentence and the button already show the new state.
  // With null flags the function has returned earlier and the request stays pending.
  if (reactivate) {
    for (int i = 0; i < 4; ++i) flags[i] = 1;
    reactivate = 0;
  }
  Iva_Set_Font(0x1000);
  int off = 0;
  for (int i = 0; i < 4; ++i)
    if (flags[i] == 0) ++off;
  int on = 1;
  const std::string head = std::string("Von insgesamt ") + Utl_Get_Number_Word(4) +
                           " möglichen Programmhinweisen "_cp + (off < 2 ? "ist " : "sind ");
  const std::string count = Utl_Get_Number_Word(off);
  const char* tail = "deaktiviert.";
  // The three parts are measured in the fonts they are drawn in, the count being bold. With width
  // 600 and parts of 300, 40 and 60 the line starts at 100.
  const int total = Iva_Get_Label_Width(head.c_str(), 0x1000) +
                    Iva_Get_Label_Width(count.c_str(), 0x1000 | IVA_FONT_STRONG_SHADOW) +
                    Iva_Get_Label_Width(tail, 0x1000);
  int x = (width - total) / 2;
  Iva_Set_Text_Colour(BLACK_CI);
  x += Iva_Add_Label(x, 75, head.c_str(), &on);
  Iva_Set_Text_Colour(Nearest_RGB_Color(0, 95, 0));
  Iva_Set_Font(0x1000 | IVA_FONT_STRONG_SHADOW);
  x += Iva_Add_Label(x, 75, count.c_str(), &on);
  Iva_Set_Font(0x1000);
  Iva_Set_Text_Colour(BLACK_CI);
  Iva_Add_Label(x, 75, tail, &on);
  // The button that switches them on again.
  char button_text[64];
  // With nothing switched off the text reads "0 Hinweis wieder aktivieren" and both button and
  // label are disabled.
  std::snprintf(button_text, sizeof button_text, "%d %s wieder aktivieren", off,
                off <= 1 ? "Hinweis" : "Hinweise");
  const int bx = (width - 212) / 2;
  Sva_Add_Image_Button(area, bx, 130, 212, 21, "but_hinweise_reaktivieren.bmp", 0,
                       Nearest_RGB_Color(255, 251, 240), 0, nullptr, 1, &reactivate,
                       off ? &always_on : &always_off);
  int button_state = off ? 1 : 0;
  Iva_Add_Label_Aligned(width / 2, 146, button_text, 1, 4, &button_state);
  // Framed explanation.
  const int fx = (width - 365) / 2;
  const int green = Nearest_RGB_Color(0, 95, 0);
  Sva_Add_Rectangle(area, fx, 202, fx + 365, 262, Nearest_RGB_Color(240, 240, 240));
  Sva_Add_Line(area, fx, 202, fx + 365, 202, green);
  Sva_Add_Line(area, fx + 365, 202, fx + 365, 262, green);
  Sva_Add_Line(area, fx + 365, 262, fx, 262, green);
  Sva_Add_Line(area, fx, 262, fx, 202, green);
  const int title_w = Iva_Get_Label_Width("Programmhinweise", 0x1000 | IVA_FONT_STRONG_SHADOW);
  // Laid over the top frame line at 202 so that the title interrupts it; it has to come after the
  // lines. It leaves 4 pixels on either side of the title.
  Sva_Add_Rectangle(area, fx + 10, 193, fx + 10 + title_w + 8, 210, Nearest_RGB_Color(255, 251, 240));
  Iva_Set_Text_Colour(green);
  Iva_Set_Font(0x1000 | IVA_FONT_STRONG_SHADOW);
  Iva_Add_Label(fx + 14, 206, "Programmhinweise", &on);
  Iva_Set_Font(0x1000 + 2);
  Iva_Set_Text_Colour(BLACK_CI);
  const char* lines[4] = {
      "Programmhinweise machen den Anwender darauf aufmerksam, dass die",
      "aktuellen Einstellungen entweder den Anwendungsvoraussetzungen nicht",
      "entsprechen oder zu ungültigen bzw. außergewöhnlichen Ergebnissen"_cp, "führen."_cp};
  // The baselines are 221, 231, 241 and 251, inside the frame that ends at 262.
  for (int i = 0; i < 4; ++i) Iva_Add_Label(fx + 8, 221 + 10 * i, lines[i], &on);
  Iva_Set_Font(0x1000);
}
