// The EC2 page of the parameter-set editor: the parameters of EN 1992 held
// in one EC2 record, as a clause table in three collapsible sections
// (EN 1992-1-1 buildings, EN 1992-1-2 fire, EN 1992-2 bridges) whose rows
// the EC2 rule flags (nad/ec2_rules.h) choose. The fields are bound to the
// record, so editing changes it in place; a change of a mode or of a
// section's open flag alters the layout at the next fill.
#pragma once

#include "nad/ec2.h"

// Empties the area, adds the sections and updates the area. With a base
// code other than 0 the fire factors k and k_m (fields 64 and 65) are set
// to 1.0 and shown locked.
void Nad_EC2_Fill_Sheet(int area, Nad_EC2_Params* record, int editable);
