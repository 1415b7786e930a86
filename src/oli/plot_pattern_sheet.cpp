// The sample sheet of the fill patterns: one cell per pattern code 0..64,
// six cells a row, each with its number on a blank ground.
#include <cstdio>

#include "base/filenames.h"
#include "base/utl.h"
#include "oli/plot_block.h"
#include "oli/plot_lines.h"
#include "oli/text_writer.h"
#include "platform/cp850.h"
#include "platform/oli_layout.h"
#include "platform/text_format.h"
#include "platform/winrt.h"

// Fills a sheet with one sample cell per pattern and shows it in the viewer by way of a temporary
// file. The 65 cells take eleven rows of height 2, and each is filled, framed and then blanked in
// the middle for its number.
void Oliplot_Write_Fill_Pattern_Sheet(FILE* stream) {
  Oli_Write_Line(stream, "%s", "╬bAuswahl an Füllmustern zur Schichtdarstelllung im Ausdruck:"_cp);
  Oliplot_Begin_Plain_Drawing(stream, 0.0, 26.0, 15.0, 0.0, 1.0, 1.0);
  double x = 0.0, y = 0.0;
  for (int pattern = 0; pattern <= 64; ++pattern) {
    Oliplot_Set_Fill(pattern);
    Oliplot_Fill_Rectangle(x, y, x + 2.5, y + 2.0);
    Oliplot_Rectangle(x, y, x + 2.5, y + 2.0);
    Oliplot_Set_Fill(0);
    Oliplot_Fill_Rectangle(x + 1.0, y + 0.75, x + 1.5, y + 1.25);
    char number[16];
    Plat_Snprintf(number, sizeof number, "%d", pattern);
    Oliplot_Label_Centred(x + 1.25, y + 1.0, number);
    // Six cells start at x = 0 to 12.5; 2.5 adds up exactly in binary, so the comparison is
    // reliable.
    if (x < 12.5) {
      x += 2.5;
    } else {
      y += 2.0;
      x = 0.0;
    }
  }
  Oliplot_Printf(stream, " -1\n");
}

void Oliplot_Show_Fill_Patterns() {
  char name[261];
  if (!Build_Bauteil_Filename(name, ".TMP", sizeof name)) return;
  FILE* stream = Plat_Open_Whole_File(name, "w");
  if (!stream) return;
  Oliplot_Write_Fill_Pattern_Sheet(stream);
  // The viewer is started only after the file has closed with result 0.
  if (Plat_Close_Whole_File(stream, 1) == 0) Quick_OLI_View(Get_Bauteilkennung(), name);
}
