// The menu's entries into the input sheets.
#include "frame/input_sheets.h"

#include "frame/calc_records.h"
#include "frame/geometry_sheet.h"
#include "frame/load_sheet.h"
#include "frame/param_sheet.h"

namespace {

int Geometry(Dst_Geometry_Record* geometry) { return Dst_Geometry_Sheet(0, geometry); }

int Parameters(Dst_Geometry_Record* geometry, Dst_Param_Record* params) {
  // Without a geometry record there is no position, slab kind or depth to pass on, so no sheet
  // opens.
  if (!geometry) return 0;
  return Dst_Edit_Parameters(geometry->position, geometry->slab_kind, geometry, params,
                             geometry->depth);
}

// Reads the mode at each call, since the load sheet greys the moments unless it is
// DST_PARAM_BETA_EXACT.
int Loads() { return Dst_Edit_Loads(Dst_Get_Params().beta_mode); }

}  // namespace

Dst_Sheet_Functions Dst_Input_Sheet_Functions() { return {Geometry, Parameters, Loads}; }
