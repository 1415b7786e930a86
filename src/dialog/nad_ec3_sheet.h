// The EC3 page of the parameter-set editor: the partial factors of EN 1993
// of one EC3 part in collapsible clause tables (EN 1993-1-1, -1-2, -1-8,
// -1-5, -1-9 and -6), as the ten EC3 show flags choose. The fields are bound
// to the part, so editing changes it in place.
#pragma once

#include "nad/ec3.h"

// Empties the area, adds both sheets one below the other and updates it.
void Nad_EC3_Fill_Pages(int area, Nad_EC3_Params* part, int editable);
// The sections of one record from *y on; on return *y is where a following
// section's check box stands. Neither clears nor updates the area.
void Nad_EC3_1_Fill_Sheet(int area, int* y, Nad_EC3_1_Params* record, int editable);
void Nad_EC3_8_Fill_Sheet(int area, int* y, Nad_EC3_8_Params* record, int editable);
