// The parameter-set editor: one tabbed sheet with the pages of the EC0,
// EC2, EC3, EC5 and EC6 parts of a parameter set. The pages edit a working
// copy; confirming copies it into the set, cancelling leaves the set as it
// was.
#pragma once

#include "nad/param_set.h"

// 1 when confirmed (the parts written into the set), 0 when cancelled or
// without a set. With `editable` 0 the pages only show the values and the
// set stays as it is.
int Nad_Edit_Set_Parts(Nad_Param_Set* set, int editable);
