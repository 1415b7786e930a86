// Stress limitation of one reinforced-concrete section for one force pair:
// the steel stresses of the two layers and the most compressive concrete
// stress in the cracked (or, in the elastic mode, uncracked) section, and in
// design mode the growth of the reinforcement until both limits hold.
//
// Units: forces kN, moments kNm (positive: bottom in tension), dimensions
// cm, areas cm², stresses and limits MN/m².
#pragma once

#include <cstdint>

struct Stbmat_Set;

struct Spann_Record {
  double n_steel;  // forces of the steel stresses
  double m_steel;
  double n_concrete;  // forces of the concrete stress
  double m_concrete;
  int32_t section_type;  // 0 rectangle, 1 T, 2 I, 3 circle or ring, 5-7 as rectangle
  int32_t symmetric;
  int32_t elastic;      // 1: linear-elastic concrete in tension and compression
  int32_t bar_mode;     // elastic mode: 2 bars × (1 − Ec/Es), 1 × (−Ec/Es), else no bars
  int32_t design_mode;  // 0 check, 1 grow until the limits hold, 2 one step
  double b, h, bf_top, hf_top, bf_bottom, hf_bottom;  // ring: h outer, hf_top inner radius
  double d_top, d_bottom;
  Stbmat_Set* material_set;
  double steel_limit;     // below 0.001: no steel check
  double concrete_limit;  // positive; below 0.001: no concrete check
  double as_bottom;       // in/out, or a negative code
  double as_top;
  double sigma_s_bottom, sigma_s_top;  // out, tension positive
  double sigma_c;                      // out, the most compressive (negative)
};

// Every field 0 and design_mode 1.
void Stb_Init_Spann_Record(Spann_Record* rec);

// 0 when as_bottom ends at -0.1 or above; else 1 with both areas -1.0 and
// the stresses 0. Codes: -1.0 not computable, -2.0 area limit or step limit,
// -6.0 a limit exceeded in the elastic mode. The integer is not read.
int Spann_Calc_Spannungen(int unused, Spann_Record* rec);
