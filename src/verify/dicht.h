// Water-tightness of a rectangular slab section for one force pair: the
// depth of the compression zone of the cracked section (or the whole depth
// when a cracking check finds the section uncracked) against a required
// depth, and in design mode the growth of the reinforcement until the depth
// is reached.
//
// Units: forces kN, moments kNm (positive: bottom in tension), dimensions
// cm, areas cm², depths of the compression zone mm.
#pragma once

#include <cstdint>

struct Stbmat_Set;

struct Dicht_Record {
  double n;
  double m;
  double b;
  double h;
  double d_top, d_bottom;
  Stbmat_Set* material_set;
  int32_t mode;                  // 0 check, 1 design
  int32_t crack_variant;         // 1: the cracking check may run
  int32_t symmetric;
  int32_t iterate;               // 0 no growth, 1 grow, 2 one step
  int32_t allow_no_compression;  // no compression zone is no failure
  int32_t crack_check;           // run the cracking check (mode 1, variant 1)
  double x_min;                  // required depth, mm
  double state;                  // out: cracking utilisation, 2.0 not run
  double crack_factor;           // factor k of the cracking check
  double as_bottom, as_top;      // in/out; negative code in as_bottom
  double x;                      // out: depth, mm (-1.0 no load)
  double x_given;                // out: depth at the given reinforcement
};

// Every field 0 and iterate 1.
void Stb_Init_Dicht_Record(Dicht_Record* rec);

// 1 when as_bottom ends below -0.1, else 0. Codes: -1.0 not computable or
// the zone too small, -2.0 area limit or step limit. The integer is not read.
int Dicht_Calc_Druckzone(int unused, Dicht_Record* rec);
