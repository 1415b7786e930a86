// Crack control of one reinforced-concrete member section: the record of
// one load combination, the check or design of the two reinforcement layers
// against the crack criterion (permissible steel strain, limiting diameter by
// tables, or the crack width by one of three formulas), and the minimum
// reinforcement against a restraint force.
//
// Units: forces kN, moments kNm (positive: the edge of layer 1 in tension),
// section dimensions and edge distances cm, areas cm², stresses MN/m², bar
// diameters, crack widths and crack spacings mm. Layer 1 is the layer at the
// edge that a positive moment stretches (the bottom), layer 2 the other.
//
// A failure is a status code in As1: -1.0 not computable, -2.0 no solution
// within the step limit or the reinforcement reaching the concrete area,
// -6.0 the tables give no value.
#pragma once

#include <cstdint>

struct Stbmat_Set;

struct Riss_Record {
  double N_Min;  // restraint normal force of the minimum reinforcement, tension positive
  double N;      // normal force, tension positive
  double M;      // moment, positive: layer 1 in tension
  int32_t Section_Type;  // 0 rectangle, 1 T, 2 I, 3 circle or ring, 5-7 as rectangle
  int32_t Symmetric;     // both layers take the larger area
  double b;              // web width
  double h;              // total depth (ring: outer radius)
  double b_Top;          // flange width at layer 2
  double h_Top;          // flange depth at layer 2; ring: inner radius (0 solid circle)
  double b_Bottom;       // flange width at layer 1 (I)
  double h_Bottom;       // flange depth at layer 1 (I)
  double d1;             // distance of layer 1 from its edge
  double d2;             // distance of layer 2 from its edge
  double c1, c2;         // concrete cover of the layers (maximum-spacing formula, EN rules)
  Stbmat_Set* Material_Set;
  int32_t Method;             // 0 strain, 1 tables, 2 mean spacing, 3 bond law, 4 maximum spacing
  int32_t Min_Method;         // criterion of the minimum reinforcement
  int32_t Min_Flag_A;         // depth factor k = 1.0
  int32_t Min_Mode;           // 0 bending restraint, 1 centric restraint, 2 none
  int32_t Requirement_Class;  // row selector of the DIN 1045 (7.88) tables
  int32_t Bond_Index;         // 0 or 1
  int32_t Duration_Index;     // 0 or 1
  int32_t Zone_Flag;          // tension zone from the uncracked stresses
  int32_t Design_Mode;        // 0 check, 1 design, 2 one design step
  int32_t Min_Flag_B;         // lower bound of the tensile strength
  int32_t Min_Flag_C;         // ratios × 0.85
  double Min_Factor;          // factor on the tensile strength of the minimum reinforcement
  double fct_Factor;          // factor on the tensile strength of the crack criteria
  double wk1, wk2;            // permissible crack widths
  double As1, As2;            // in: provided; out: required, or a status code in As1
  double ds1, ds2;            // in: bar diameters (method 0: permissible strain ‰); out: limits
  double s_lim1, s_lim2;      // out: limiting bar spacing (DIN 1045 (7.88) tables)
  double sigma_s1, sigma_s2;  // out: steel stresses
  double sigma_sr1, sigma_sr2;  // out: steel stress of the crack-width formula
  double wk_calc1, wk_calc2;    // out: crack width of the given diameter
  double eps_diff1, eps_diff2;  // out: mean strain difference εsm − εcm in ‰
  double sr1, sr2;              // out: crack spacing
  double As_min[2];             // out: minimum reinforcement; -1.0 not determinable
  double Min_Act[2];            // out: concrete tension area of the minimum reinforcement
  double Min_Aeff[2];           // out: effective zone of the minimum reinforcement
  double Min_kc[2];             // out: factor kc of the minimum reinforcement
  double Min_k;                 // out: depth factor k
  double Min_fct;               // out: tensile strength of the minimum reinforcement
  double fct_eff;               // out: tensile strength of the crack criterion
  double Ac_eff1, Ac_eff2;      // out: effective tension areas
};

// Minimum reinforcement record, filled by the crack control from its record
// and the gross section.
struct Riss_Mindestbewehrung_Record {
  int32_t Section_Type;  // 0 for a ring
  int32_t Layer_Count;   // 2 (room for 4)
  int32_t Method;
  int32_t Requirement_Class;
  int32_t Flag_A;
  int32_t Min_Mode;  // 0 bending, 1 centric tension, above 1 nothing
  int32_t Bond_Index, Duration_Index;
  int32_t Flag_Width;   // 0: the smaller of h and b enters the depth factor
  int32_t Flag_fct;     // lower bound of the tensile strength
  int32_t Flag_Reduce;  // ratios × 0.85
  const double* N_Min;  // restraint force per layer
  const double* ds;     // bar diameter per layer
  double wk[2];
  double Min_Factor;
  double d[2];
  double d_copy[2];
  double b;
  double h;
  double A, I, zs;
  double h_Total;
  double h_Half;
  Stbmat_Set* Material_Set;
  double fct_Out;
  double k_Out;
  double* Act_Out;     // per layer
  double* As_Min_Out;  // per layer
  double* kc_Out;      // per layer
  double* Aeff_Out;    // per layer
};

// Every field 0 and Design_Mode 1.
void Stb_Init_Riss_Record(Riss_Record* rec);

// 0 when As1 ends at -0.1 or above, else 1 (then the limits, stresses and
// crack widths of both layers are 0). The integer is not read.
int Riss_Calc_Rissnachweis(int unused, Riss_Record* rec);

void Riss_Init_Mindestbewehrung_Record(Riss_Mindestbewehrung_Record* rec);
// 0 when the minimum reinforcement may not be determined (glass-fibre bars
// with the tables; As_Min_Out[0] is then -1.0), else 1.
int Riss_Calc_Mindestbewehrung(Riss_Mindestbewehrung_Record* rec);
