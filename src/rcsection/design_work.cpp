// The bending design's module-level work area.
#include "rcsection/design_work.h"

namespace {

Stb_Design_Work Work;

}  // namespace

Stb_Design_Work& Stb_Get_Design_Work() {
  return Work;
}

void Stb_Work_Set_Two_Layers(const Stb_Section* section, bool common_law) {
  Work.section = *section;
  // The object outlives each design, so the flags and areas of the previous one are cleared here;
  // the stored ring layout behind ring_valid and ring_key is left untouched.
  Work.mirror_valid = false;
  Work.ring_design = false;
  Work.n_layers = 2;
  Work.depth[0] = section->z_rf_upper;
  Work.depth[1] = section->z_rf_lower;
  Work.law[0] = section->steel[common_law ? 2 : 0];
  Work.law[1] = section->steel[common_law ? 2 : 1];
  Work.area[0] = Work.area[1] = 0.0;
}
