// The EC6 page of the parameter-set editor: the material partial factors of
// EN 1996-1-1 (masonry) of one EC6 part, as a collapsible clause table whose
// number fields are bound to the part.
#pragma once

#include "nad/ec69.h"

// Empties the view area, adds the section and updates the area. The fields
// are editable when `editable` is not 0.
void Nad_EC6_Fill_Page(int area, Nad_EC6_Params* part, int editable);
