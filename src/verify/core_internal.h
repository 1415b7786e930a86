// The run state of the verification core and its phases, shared by the
// files of the core (core, section_setup, uls_cases, min_reinforcement,
// shear_cases, plate_strips, sls_dispatch). Not for other callers.
#pragma once

#include "base/math_constants.h"
#include "rcsection/bending_design.h"
#include "rcsection/layered_section.h"
#include "verify/task_record.h"

inline constexpr double kStbFloatEps = 1.1920928955078125e-07;

struct Stb_Core {
  Stb_Verification_Record* t = nullptr;
  Stb_Section* s = nullptr;
  int expansion = 1;  // design cases per input case
  int layers = 2;     // 2 or 4
  int mode = 0;       // calc_mode
  int norm = 0;       // norm code of the material set
  int type = 0;       // section_type
  bool plate = false;     // types 5-7
  bool partial = false;   // a partial-factor norm (norm code not 0)
  bool oenorm = false;
  bool eurocode = false;  // either Eurocode flag
  bool ec_zero = false;   // a Eurocode set whose EC2 record starts with 0
  double h = 0.0;         // depth in cm (ring: twice the radius)
  double zs = 0.0;        // centroid from the top edge, cm
  double I = 0.0;         // second moment as stored in the task
  int n = 0;              // design cases
  Stb_Design_Load_Case* cases = nullptr;
  Stb_Load_Case_Result* res = nullptr;
  Stb_Bending_Design_Result* work = nullptr;
  int ductility_first = -1;  // first ductility case, -1 without
  int ductility_count = 0;
  double start_eps_c2 = -0.002;  // the section's eps_c2 when the core started
  // Confined ring column (DIN 1045 (7.88)).
  bool confined = false;
  double kappa = 0.0, Ak = 0.0, dk = 0.0, spiral = 0.0;
  // Largest required areas of the ductility cases per layer (shear).
  double ductility_areas[4] = {0.0, 0.0, 0.0, 0.0};
  int status = 0;
};

// Direction of case i (0 or 1).
int Stb_Core_Direction(const Stb_Core& c, int i);
bool Stb_Core_Is_Ductility(const Stb_Core& c, int i);
// Axis distances of the direction: top, bottom.
void Stb_Core_Axis_Distances(const Stb_Core& c, int direction, double* d_top, double* d_bottom);
// Layer index of the bottom layer of the direction (0 or 2); top is +1.
inline int Stb_Core_Layer(int direction) {
  return 2 * direction;
}

// Section set-up (section values, bar layers, ductility cases, confinement).
void Stb_Core_Section_Setup(Stb_Core& c);
// Bar layers and section positions of case i.
void Stb_Core_Select_Layers(Stb_Core& c, int i);
// Ultimate limit state of every design case; mode 1 returns the status of
// the safety check, the other modes 0.
int Stb_Core_Uls_Loop(Stb_Core& c);
// The governing areas per layer after the loop (modes 0 and 2).
void Stb_Core_Governing_Areas(Stb_Core& c);
// Minimum reinforcement and section results of a designed case; returns
// true when the design of the case is to be repeated without the minimum.
bool Stb_Core_Min_Reinforcement(Stb_Core& c, int i, double N, double M, int variant);
// Shear and torsion of the design cases.
void Stb_Core_Shear_Cases(Stb_Core& c);
// Plate strips: reinforcement limit, governing shear case, minimum shear.
void Stb_Core_Plate_Strips(Stb_Core& c);
// Serviceability dispatch and totals: -1 go on with the last phase, else
// the status to return.
int Stb_Core_Sls_Dispatch(Stb_Core& c);

// Concrete resultant position (cm, from the top edge) of a strain plane.
double Stb_Core_Concrete_Resultant(const Stb_Core& c, double eps_top, double eps_bot);
