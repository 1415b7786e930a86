// What one run of the punching verification works out once and asks for
// again: the loaded area and the last perimeters built, the reading of the
// slab's outline, the footing's geometry and the soil planes of its load
// cases. The driver owns one per
// run (Dst_Calc_EC2_Punching, the footing search of Dst_Search_Load_Cases)
// and passes it down, through the trial perimeters of a pass where the
// search takes them; a function given none works everything out anew, with
// the same result bit for bit. Each kept result is found under every input
// it comes from (Recent_Results), so nothing of one run is taken for another
// that differs in any of them.
#pragma once

#include <vector>

#include "frame/slab_outline.h"
#include "punching/recent_results.h"
#include "punching/rundschnitt.h"
#include "punching/soil_deduction.h"

struct Dst_Workspace {
  Rs_Build_Memory perimeters;
  Dst_Soil_Memory soil;
  // The reading of the slab's outline (Dst_Outline_Of), under the key of
  // every value it is read from; the key's storage kept for the next ask.
  Recent_Results<Dst_Outline_Reading> outline{1};
  std::vector<double> outline_key;
};
