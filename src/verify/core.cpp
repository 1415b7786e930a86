// The verification core: the static work storage of a run and the order of
// its phases. The phases themselves sit in section_setup, uls_cases,
// min_reinforcement, shear_cases, plate_strips and sls_dispatch; the fire
// phases are the fire module's.
//
// Choices of the run:
// - a task whose design-case count is positive but whose case or result
//   array is missing runs as a task without cases;
// - the fire run sets up the section values and bar layers as well, so that
//   the final checks work on this run's layers;
// - the fire phases receive the section's eps_c2 at the start of the run as
//   the concrete-strain limit (the limit that centric compression raises).
#include "verify/core.h"

#include <cstring>

#include "base/utl.h"
#include "verify/core_internal.h"
#include "verify/core_state.h"
#include "verify/fire_core.h"

namespace {

bool Core_Initialised = false;
double Extra_Bar_Depths[STB_EXTRA_BARS];
double Extra_Bar_Areas[STB_EXTRA_BARS];
int Extra_Bar_Count = 0;
int Outer_Ring_First = 0;
double Extra_Bar_Scale = 1.0;
double Core_Design_Forces[10];
double Core_Steel_Params[10];
Xmq_Result Core_Section_Result;
double Crack_Areas[4][4];
double Fatigue_Areas[4];
double Small_Eccentricity_Limit = 0.3;
double Start_Eps_C2 = -0.002;
int Ductility_Count = 0;
FILE* Plot_File = nullptr;
FILE* Section_Report_File = nullptr;

void Initialise_Storage() {
  if (Core_Initialised) return;
  Core_Initialised = true;
  std::memset(Extra_Bar_Depths, 0, sizeof Extra_Bar_Depths);
  std::memset(Extra_Bar_Areas, 0, sizeof Extra_Bar_Areas);
  std::memset(Core_Design_Forces, 0, sizeof Core_Design_Forces);
  std::memset(Core_Steel_Params, 0, sizeof Core_Steel_Params);
  std::memset(static_cast<void*>(&Core_Section_Result), 0, sizeof Core_Section_Result);
}

Stb_Fire_Core_Context Fire_Context(const Stb_Core& c) {
  Stb_Fire_Core_Context f{};
  f.section = c.s;
  f.cases_per_input = c.expansion;
  f.layer_count = c.layers;
  f.bar_depths = Extra_Bar_Depths;
  f.bar_areas = Extra_Bar_Areas;
  f.bar_count = Extra_Bar_Count;
  f.first_outer_layer = Outer_Ring_First;
  f.ring_scale = Extra_Bar_Scale;
  f.case_limit = c.ductility_first >= 0 ? c.ductility_first : c.n;
  f.eps_cu_start = c.start_eps_c2;
  f.design_forces = Core_Design_Forces;
  return f;
}

}  // namespace

double* Stb_Extra_Bar_Depths() {
  return Extra_Bar_Depths;
}
double* Stb_Extra_Bar_Areas() {
  return Extra_Bar_Areas;
}
int& Stb_Extra_Bar_Count() {
  return Extra_Bar_Count;
}
int& Stb_Outer_Ring_First() {
  return Outer_Ring_First;
}
double& Stb_Extra_Bar_Scale() {
  return Extra_Bar_Scale;
}
double* Stb_Core_Design_Forces() {
  return Core_Design_Forces;
}
double* Stb_Core_Steel_Params() {
  return Core_Steel_Params;
}
Xmq_Result* Stb_Core_Section_Result() {
  return &Core_Section_Result;
}
double (*Stb_Crack_Areas())[4] {
  return Crack_Areas;
}
double* Stb_Fatigue_Areas() {
  return Fatigue_Areas;
}
double Stb_Small_Eccentricity_Limit() {
  return Small_Eccentricity_Limit;
}
double Stb_Core_Start_Eps_C2() {
  return Start_Eps_C2;
}
int Stb_Core_Ductility_Count() {
  return Ductility_Count;
}
FILE*& Stb_Plot_File() {
  return Plot_File;
}
FILE*& Stb_Section_Report_File() {
  return Section_Report_File;
}

int Stb_Verify_Section(Stb_Verification_Record* task, int /*reserved*/, Stb_Section** section,
                       int cases_per_input, int layer_count) {
  if (!task || !section || !*section) return 1;
  Initialise_Storage();
  Stb_Core c;
  c.t = task;
  c.s = *section;
  c.expansion = cases_per_input < 1 ? 1 : cases_per_input;
  c.layers = layer_count == 4 ? 4 : 2;
  c.mode = task->calc_mode;
  const Stbmat_Set& m = task->materials;
  c.norm = m.norm_code;
  c.type = task->section_type;
  c.plate = c.type >= 5 && c.type <= 7;
  c.partial = c.norm != 0;
  c.oenorm = m.oe_flag != 0;
  c.eurocode = m.ec2_flag || m.ec2_flag_2;
  c.ec_zero = c.eurocode && m.ec2 && m.ec2->base_code == 0;
  c.n = task->uls_cases.count;
  c.cases = task->uls_cases.cases;
  c.res = task->case_results;
  if (c.n < 0 || !c.cases || !c.res) c.n = 0;
  c.h = c.type == 3 ? 2.0 * task->h : task->h;
  c.start_eps_c2 = c.s->concrete.eps_c2;
  Start_Eps_C2 = c.start_eps_c2;
  Small_Eccentricity_Limit = c.eurocode ? 0.35 : 0.3;
  Ductility_Count = 0;

  // Fire run: temperature field and hot design replace the ultimate and
  // serviceability phases.
  if (c.mode == 0 && task->fire_design) {
    Stb_Core_Section_Setup(c);
    Ductility_Count = c.ductility_count;
    const Stb_Fire_Core_Context f = Fire_Context(c);
    int status = 0;
    if (c.type == 0 || c.type == 1 || c.type == 3) status = Stb_Fire_Section_Path(task, &f);
    if (status != 0) return status;
    return Stb_Fire_Final_Checks(task, &f);
  }

  c.work = static_cast<Stb_Bending_Design_Result*>(
      Mem_Calloc(__FILE__, __LINE__, "work", 1, sizeof(Stb_Bending_Design_Result)));
  if (!c.work) return 2;
  int status = 0;
  Stb_Core_Section_Setup(c);
  Ductility_Count = c.ductility_count;
  if (c.mode == 3) {
    Mem_Free(__FILE__, __LINE__, "work", c.work);
    return 0;
  }
  if (c.mode <= 2) {
    status = Stb_Core_Uls_Loop(c);
    if (c.mode == 1) {
      Mem_Free(__FILE__, __LINE__, "work", c.work);
      return status;
    }
    Stb_Core_Governing_Areas(c);
  }
  if (c.mode == 0 && task->shear_check) Stb_Core_Shear_Cases(c);
  if (c.plate && (c.mode == 0 || c.mode == 1)) Stb_Core_Plate_Strips(c);
  status = Stb_Core_Sls_Dispatch(c);
  if (status < 0) {
    const Stb_Fire_Core_Context f = Fire_Context(c);
    status = Stb_Fire_Final_Checks(task, &f);
  }
  Mem_Free(__FILE__, __LINE__, "work", c.work);
  return status;
}
