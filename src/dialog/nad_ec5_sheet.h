// The EC5 page of the parameter-set editor: the parameters of EN 1995-1-1
// of one EC5 part. Most sections are pictures of the norm's tables (parts of
// the bitmap NAD\EC5GrobiNads.bmp) with entry fields over them; the last is
// a clause table. The nine EC5 show flags (nad/ec5.h) choose the sections;
// the fields are bound to the part.
#pragma once

#include "nad/ec5.h"

// Empties the area, adds the sections and updates it. The part is kept as
// the one being edited, for the crack-factor check box.
void Nad_EC5_Fill_Sheet(int area, Nad_EC5_Params* part, int editable);
// Drawing callback of the picture elements: `picture` points to an int, the
// picture index 1 to 9, drawn unscaled from the element's top-left corner;
// anything else (or no DATA directory) draws nothing.
void Nad_EC5_Draw_Picture(int x1, int y1, int x2, int y2, const void* picture);
