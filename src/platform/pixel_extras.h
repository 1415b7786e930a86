// Further pixel calls of the GUI library, headless: masks, filled polygons,
// line styles and thick lines, fill patterns, parts of bitmaps, the built-in
// tree-view images, saving and restoring screen rectangles and the metrics
// of the report font. Every call is recorded in the drawing log of pixel.h
// (op = the call's name without "px").
#pragma once

// Metrics of the default report font (the fixed 8-pixel font of pixel.h).
extern int RFONT_WIDTH;   // pixels of a character
extern int RFONT_SPACE;   // pixels between two characters
extern int RFONT_HEIGHT;  // pixels from one line to the next

// A mask record: width and height, then one byte per pixel row and column
// (nonzero = drawn); drawn in the current colour with its top-left corner at
// (x1, y1), scaled into the rectangle. Logged as op "Mask" with the text
// "<width>x<height>:" and one '1' or '0' per pixel, row by row.
struct Px_Mask {
  int width;
  int height;
  const unsigned char* bits;
};
void pxMask(int x1, int y1, int x2, int y2, const Px_Mask* mask);

// A filled polygon of n points given as x0, y0, x1, y1, ... (op "Fill", a = n).
void pxFill(int n, const int* xy);
void pxDot(int x, int y);
// A line of the given thickness in pixels (op "TkLn", text = thickness).
void pxTkLn(int x1, int y1, int x2, int y2, int thickness);
// Line style: 0 solid; pxSULn sets a user pattern of 32 bits and selects it.
void pxSLn(int style);
void pxSULn(unsigned int pattern);
int pxQLn();
// Fill mode (0 solid) and a user fill pattern of 16 rows.
void pxSFA(int mode);
void pxSUFA(const unsigned short* rows);

// The part (sx, sy, sw, sh) of a bitmap file scaled into (x1, y1)-(x2, y2);
// pixels of the colour (red, green, blue) stay transparent.
void pxDrawPartialTransparentDIB(const char* file, int sx, int sy, int sw, int sh, int x1, int y1,
                                 int x2, int y2, int mode, int flag, int red, int green, int blue);
// The built-in images (Draw_TreeViewImage) are in oli_layout.h.

// Saving and restoring the screen under a pop-up: the size of the save
// buffer, saving into it and putting it back.
int pxQSvR(int x1, int y1, int x2, int y2);
void pxSvRc(int x1, int y1, int x2, int y2, void* buffer);
void pxStRc(int x1, int y1, void* buffer);
// The same with a handle kept by the library; restoring takes it back.
int Save_Screen_Rectangle(int x1, int y1, int x2, int y2);
void Restore_Screen_Rectangle(int handle);
