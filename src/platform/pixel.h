// Screen, colours, fonts and pixel drawing of the GUI library, headless.
//
// The screen is a fixed NPIXEL_X x NPIXEL_Y; the palette is a fixed table of
// 256 colour registers (16 named colours, a 6x6x6 colour cube, 24 greys) that
// pxSCR may change. Drawing calls draw nothing: each is recorded in a log
// that tests can read. Texts are measured with a fixed 8-pixel font.
#pragma once

#include <string>
#include <vector>

extern int NPIXEL_X;
extern int NPIXEL_Y;

// Colour variables (palette indices); the program may reassign some of them.
extern int BLACK_CI, WHITE_CI, RED_CI, GREEN_CI, BLUE_CI, YELLOW_CI;
extern int LGREY_CI, MGREY_CI, DGREY_CI;
extern int BUTTON_CI, MENUE_CI, MENUE_SHAD_CI, MENUE_LIN_CI, MENUE_SUN_CI, EDIT_BG_CI;

// The register nearest to a colour (least squared distance, the lowest index on ties).
int Nearest_RGB_Color(int red, int green, int blue);
// The colour of the fixed start-up palette nearest to (red, green, blue):
// what the output list records does not depend on colours set at run time.
void Plat_Nearest_Default_Colour(int* red, int* green, int* blue);
int Nearest_Color_Index(int red, int green, int blue);
// The host's colour for a symbolic number (-1 dialog background, -2 light
// edge, -3 line, -4 button, -15 shadow); other numbers give BLACK_CI.
int GetJOVColor(int symbolic);
void pxSCR(int index, int red, int green, int blue);
void pxQCR(int index, int* red, int* green, int* blue);
// Counts the changes of the palette (pxSCR, Plat_Reset_Screen): a register
// looked up for a colour names that colour while the count stands.
int Plat_Palette_Generation();

// The register nearest to a colour, kept while the palette stands and
// looked up anew after it changed.
class Px_Kept_Colour {
 public:
  constexpr Px_Kept_Colour(int red, int green, int blue) : red_(red), green_(green), blue_(blue) {}
  int Index() {
    const int generation = Plat_Palette_Generation();
    if (generation != generation_) {
      index_ = Nearest_Color_Index(red_, green_, blue_);
      generation_ = generation;
    }
    return index_;
  }

 private:
  int red_, green_, blue_;
  int index_ = 0, generation_ = -1;
};

// Drawing state and drawing.
int pxBuff(int buffer);  // selects a drawing buffer; returns the previous one
void pxFlsh();
void pxFgc(int colour_index);
int pxQFgc();
void pxBgc(int colour_index);
void pxCls();
void pxSBop(int mode);
void pxSFnt(int font);
void pxView(int x1, int y1, int x2, int y2);
void pxQVwp(int* x1, int* y1, int* x2, int* y2);
void pxRect(int x1, int y1, int x2, int y2);  // filled
void pxLine(int x1, int y1, int x2, int y2);
void pxText(int x, int y, const char* text);
void pxBTxt(int x, int y, int align, const char* text);  // text aligned by code at a point
// Extent box of a text in the current font.
void pxQTxX(const char* text, int* x1, int* y1, int* x2, int* y2);
// Pop_RFont selects a font and remembers the one before; Push_RFont goes back.
void Pop_RFont(int font);
void Push_RFont();

// Pictures from files, recorded in the log with the file name as text:
// a device-independent bitmap fitted into a rectangle (mode, flag and the
// transparent colour belong to its look; op "DrawTransparentDIB"), and a
// host drawing file at a point (op "DrawRPC"; returns 0).
void pxDrawTransparentDIB(const char* file, int x1, int y1, int x2, int y2, int mode, int flag,
                          int red = -1, int green = -1, int blue = -1);
int Draw_RPC_File(const char* file, int x, int y);

// Test interface: the drawing log.
struct Plat_Draw_Op {
  std::string op;  // the call's name without "px": "Rect", "Line", "Text", "BTxt", "Flsh" ...
  int a = 0, b = 0, c = 0, d = 0;
  std::string text;
  int colour = 0;  // foreground colour at the call
  int font = 0;    // font at the call
  int key = -1;    // a picture's transparent colour 0xRRGGBB; -1: none
};
const std::vector<Plat_Draw_Op>& Plat_Draw_Log();
void Plat_Clear_Draw_Log();
// Restores the palette, the colour variables and the drawing state.
void Plat_Reset_Screen();

// Appends a call to the drawing log (for the drawing calls of other files
// of the stand-in); the colour and font at the call are taken as for the
// calls of this file.
void Plat_Log_Draw(const char* op, int a, int b, int c, int d, const char* text);
