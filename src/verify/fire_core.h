// The fire phases of the verification core: the fire path by temperature
// field (scenario, section temperatures, material values at temperature and
// the hot cross-section design) and, at the end of a design run, the fire
// load-level check by tabulated data and the compression-zone check.
//
// The core hands in what it has set up for the run: the layered section,
// its bar layers and design forces, and the shape of the load-case list.
#pragma once

#include "verify/brand.h"

struct Stb_Verification_Record;
struct Stb_Section;

// What the core knows of the run, for the fire phases.
struct Stb_Fire_Core_Context {
  Stb_Section* section;    // the layered section of the run
  int cases_per_input;     // 1 for the member shapes, 4, 2 or 8 for the plate strips
  int layer_count;         // 2 or 4
  double* bar_depths;      // the core's bar layers (m from the top edge), 64 entries
  double* bar_areas;       // m², 64 entries
  int bar_count;           // layers in use (ring: up to 64)
  int first_outer_layer;   // ring: index of the first layer of the outer ring
  double ring_scale;       // 1.0, or 1/32 for the ring
  int case_limit;          // design load cases before the ductility cases (all when none)
  double eps_cu_start;     // the section's concrete-strain limit when the core started
  double* design_forces;   // the core's design forces (10 doubles)
};

// The static scenario of the fire path and its arrays.
Brand_Scenario* Stb_Get_Fire_Scenario();
// 128 doubles each: start areas of the bars and one temperature per bar.
double* Stb_Get_Fire_Bar_Areas();
double* Stb_Get_Bar_Temperatures();

// Fire path by temperature field (calc_mode 0, fire_design set, shapes 0, 1
// and 3): scenario, temperature field, section temperatures, material
// values at temperature and, with hot_design, the design of the reduced
// section. Returns 0, 1 (failure), 4 (a case that could not be designed
// for another reason) or 10 (the user broke the field off). With status 0
// and calc_mode 0 the core goes on with Stb_Fire_Final_Checks.
int Stb_Fire_Section_Path(Stb_Verification_Record* task, const Stb_Fire_Core_Context* context);

// Fire load-level check (fire_table_check) and compression-zone check
// (tightness_check with tightness_method 0); returns 0.
int Stb_Fire_Table_Check(Stb_Verification_Record* task, const Stb_Fire_Core_Context* context);
int Stb_Compression_Zone_Check(Stb_Verification_Record* task,
                               const Stb_Fire_Core_Context* context);
// Both in order, as the last phase of a design run.
int Stb_Fire_Final_Checks(Stb_Verification_Record* task, const Stb_Fire_Core_Context* context);
