// The EC0 page of the parameter-set editor: the partial factors of the
// actions and the combination factors psi of EN 1990 of one EC0 part, as
// number fields laid over pictures of the tables, in two collapsible
// sections for buildings (rule 0 of string 0) and bridges (rule 1).
#pragma once

#include "nad/ec0.h"

// Empties the area, adds the sections and updates it. The record must be
// valid.
void Nad_EC0_Fill_Sheet(int area, Nad_EC0_Params* record, int editable);
