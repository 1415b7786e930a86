// Headless pixel calls beyond pixel.cpp: they only go into the drawing log.
#include "platform/pixel_extras.h"

#include <atomic>
#include <string>

#include "platform/pixel.h"

// Turns masks, polygons, thick lines and screen saves into records of the drawing log, writing
// what does not fit the four numbers into the record's text. Plat_Log_Draw adds the current colour
// and font. Line styles are only remembered for pxQLn, and saving a rectangle keeps no pixels.
int RFONT_WIDTH = 8;
int RFONT_SPACE = 0;
int RFONT_HEIGHT = 16;

namespace {
int line_style = 0;
std::atomic<int> next_saved{1};  // the wait animation saves from its own thread
}  // namespace

void pxMask(int x1, int y1, int x2, int y2, const Px_Mask* mask) {
  std::string bits;
  // A 2 by 2 mask with the bytes 1, 0, 0, 1 is logged as "2x2:1001"; a missing or empty mask gives
  // an empty text.
  if (mask && mask->bits && mask->width > 0 && mask->height > 0) {
    bits = std::to_string(mask->width) + 'x' + std::to_string(mask->height) + ':';
    for (int i = 0; i < mask->width * mask->height; ++i) bits += mask->bits[i] ? '1' : '0';
  }
  Plat_Log_Draw("Mask", x1, y1, x2, y2, bits.c_str());
}

void pxFill(int n, const int* xy) {
  std::string points;
  // xy must hold 2 * n numbers. Three points read like "0,0 10,0 10,5"; a null xy logs n without
  // points.
  for (int i = 0; xy && i < n; ++i) {
    if (i) points += ' ';
    points += std::to_string(xy[2 * i]) + ',' + std::to_string(xy[2 * i + 1]);
  }
  Plat_Log_Draw("Fill", n, 0, 0, 0, points.c_str());
}

void pxDot(int x, int y) { Plat_Log_Draw("Dot", x, y, 0, 0, nullptr); }

void pxTkLn(int x1, int y1, int x2, int y2, int thickness) {
  Plat_Log_Draw("TkLn", x1, y1, x2, y2, std::to_string(thickness).c_str());
}

void pxSLn(int style) { line_style = style; }
// The pattern itself is dropped; -1 tells pxQLn's caller that a user pattern is selected.
void pxSULn(unsigned int) { line_style = -1; }
int pxQLn() { return line_style; }
void pxSFA(int) {}
void pxSUFA(const unsigned short*) {}

void pxDrawPartialTransparentDIB(const char* file, int, int, int, int, int x1, int y1, int x2,
                                 int y2, int, int, int, int, int) {
  Plat_Log_Draw("DrawPartialTransparentDIB", x1, y1, x2, y2, file ? file : "");
}

int pxQSvR(int x1, int y1, int x2, int y2) {
  int w = x2 - x1 + 1, h = y2 - y1 + 1;
  // Corners are inclusive, so equal corners still make one pixel. The result is a fixed 16 for any
  // non-empty rectangle, as pxSvRc writes nothing into the buffer.
  return w > 0 && h > 0 ? 16 : 0;
}

void pxSvRc(int x1, int y1, int x2, int y2, void*) { Plat_Log_Draw("SvRc", x1, y1, x2, y2, nullptr); }
void pxStRc(int x1, int y1, void*) { Plat_Log_Draw("StRc", x1, y1, 0, 0, nullptr); }

int Save_Screen_Rectangle(int x1, int y1, int x2, int y2) {
  // The atomic increment gives each save its own number, even from two threads. Restoring logs the
  // same number, which pairs the two records.
  const int handle = next_saved++;
  Plat_Log_Draw("SaveScreen", x1, y1, x2, y2, std::to_string(handle).c_str());
  return handle;
}

void Restore_Screen_Rectangle(int handle) { Plat_Log_Draw("RestoreScreen", handle, 0, 0, 0, nullptr); }
