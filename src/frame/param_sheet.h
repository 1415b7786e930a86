// The parameter sheet "Nachweisparameter" with its one tab "Allgemein":
// slab type, design code, materials, load-increase factor, anchored tension
// reinforcement, the design of the punching reinforcement, the shear check
// of the shear regions beside large loaded areas and the minimum
// reinforcement.
//
// It edits the geometry and parameter records (and the norm selector and a
// few input fields through sheet variables); confirmed, everything is
// converted back into Dst_Input; cancelled, the records and the norm
// selector are put back as they were.
//
// A value the input's bounds refuse (Dst_Check_Input_Values) is framed in
// red on every pass that begins with it: its field, or where the field is
// hidden the option that shows it (DIN 1045-1 for a circle too wide for it).
#pragma once

#include "frame/calc_records.h"

// column_position and slab_kind: the geometry record's, as the menu hands
// them in; d: its mean effective depth (m), for the lines that show
// lengths. Nonzero when confirmed, 0 when cancelled.
int Dst_Edit_Parameters(int column_position, int slab_kind, Dst_Geometry_Record* geometry,
                        Dst_Param_Record* params, double d);
