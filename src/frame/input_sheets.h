// The three input sheets in the form the main menu takes them
// (Dst_Set_Sheet_Functions): the geometry sheet on the geometry record, the
// parameter sheet with the record's column position, slab kind and mean
// effective depth, the load sheet in the β mode of the parameter record.
#pragma once

#include "frame/main_menu.h"

Dst_Sheet_Functions Dst_Input_Sheet_Functions();
