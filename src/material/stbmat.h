// Material sets of the section library: a header with the code selection
// and the partial factors, arrays of concrete and reinforcing-steel records
// and the set's own copy of the EC2 national-annex parameters. This file
// holds the records, the life cycle of a set (create, reset, clear, free,
// copy), the entry of a user-defined law and the normalisation of a set's
// selections; the design values are in material/stbmat_values.h.
//
// Units: strengths and moduli in MN/m², strains in per mille (negative in
// compression), densities in kg/m³, areas in cm², creep lengths in cm,
// times in days.
//
// A set owns its three arrays. The life-cycle operations accept a null set
// or null records and then do nothing (creation and copy report 1).
#pragma once

#include "nad/ec2.h"

inline constexpr int STBMAT_NAME_SIZE = 24;

struct Stbmat_Concrete_Record {
  int grade;        // 0-4 DIN 1045 (7.88), 5-19 C12/15..C100/115, 20-29 Ö grades, 30 user law
  int lightweight;  // 1: lightweight concrete
  double fck;
  double reinforced_mark;  // copied and cleared, not interpreted here
  double eps_c2;           // strain at the peak of the design law
  double eps_cu;           // ultimate strain
  double n;                // exponent of the parabola
  double ecm;
  double density;
  double fctm;
  double fcm;
  double reserved_2[3];
  double creep;                 // creep coefficient φ
  double shrinkage;             // shrinkage strain εcs (negative)
  int creep_switch;             // 1: compute the creep coefficient
  int shrinkage_switch;         // 1: compute the shrinkage strain
  int cement_class;             // 0-5: 32.5 N, 32.5 R, 42.5 N, 42.5 R, 52.5 N, 52.5 R
  double humidity;              // relative humidity in % (40-100)
  double area;                  // cm², for the notional size
  double perimeter;             // cm, exposed to drying
  double h0;                    // notional size in cm; negative: from area and perimeter
  double t0;                    // age at loading in days
  double creep_factor;          // multiplies the computed creep coefficient
  char name[STBMAT_NAME_SIZE];  // with a leading blank: " C30/37", " frei"
  double fcd;                   // α·fck/γc
  double eta1;                  // lightweight factor (1.0 for normal concrete)
  double fctk005;               // 0.7·fctm
  double reserved_3[2];
  double alpha;     // long-term factor αcc
  int transformed;  // 1: replaced by the design-factor transformation
};

struct Stbmat_Steel_Record {
  int grade;  // 0-2 old steels, 3-12 current grades, 13 and above user law
  double fyk;
  double fy;  // yield strength of the design value (fyk unless scaled)
  double ftk;
  double reserved_1;
  double eps_uk;  // characteristic strain at maximum force (‰)
  double eps_su;  // strain limit of the design (‰)
  double es;
  double reserved_2;
  char name[STBMAT_NAME_SIZE];
  double fyd;  // fy/γs
  double ftd;  // ftk/γs
};

struct Stbmat_Set {
  int norm_code;   // 0: only the DIN 1045 (7.88) grades; other values become 1
  int edition;     // edition flag: DIN 1045-1 edition 8.08, concrete normal-weight
  int oe_flag;     // the Ö grades (code 3)
  int ec2_flag;    // EN 1992-1-1 (code 4)
  int ec2_flag_2;  // EN 1992-1-1 with the second α_cc
  int steel_mode;  // 0, 1 or 2
  int situation;   // copied and cleared, not interpreted here
  int fire_mark;   // copied and cleared, not interpreted here
  double gamma_c;
  double gamma_s;
  int law_kind;          // concrete law kind of the design-factor transformation: 1-4
  double modular_ratio;  // Es/Ec of that transformation; ≤ 0.001: not given
  int concrete_count;
  int steel_count;
  Stbmat_Concrete_Record* concrete;
  Stbmat_Steel_Record* steel;
  Nad_EC2_Params* ec2;
  int unified_factor;  // one common factor replaces γc and γs
  double xd_limit;     // limiting x/d; < 0.001: derive it
};

// Code number of the set's header: 0 DIN 1045 (7.88), 4 EN 1992-1-1, 3 the
// Ö grades, 1 DIN 1045-1.
int Stbmat_Get_Code(const Stbmat_Set* set);

int Stbmat_Create_Set(Stbmat_Set* set, int concrete_count, int steel_count);
void Stbmat_Reset_Set(Stbmat_Set* set);
void Stbmat_Clear_Set(Stbmat_Set* set);
void Stbmat_Free_Set(Stbmat_Set* set);
// 0, or 1 when a set is null or the destination could not be allocated.
int Stbmat_Copy_Set(const Stbmat_Set* source, Stbmat_Set* destination);
void Stbmat_Copy_Steel_Record(const Stbmat_Steel_Record* source, Stbmat_Steel_Record* destination);
void Stbmat_Set_User_Law(Stbmat_Set* set, int kind, int index, double a, double b, double c,
                         double d, double e, double f, double g);
int Stbmat_Check_Set(Stbmat_Set* set);
