// The EC0 part of a parameter set: the partial factors of the actions and the
// combination factors psi of EN 1990, and the "#EC0" block of a set file.
#pragma once

#include <cstdint>
#include <cstdio>

inline constexpr int Nad_EC0_Block_Version = 5;

// Design situations of the factor tables: persistent and transient,
// accidental, seismic, serviceability and fatigue.
struct Nad_EC0_Params {
  int32_t version;              // block version the values came from (0 after the initialiser)
  double building[4][7][2];     // tables 1-4: per situation, 7 rows of (gamma_F,sup, gamma_F,inf)
  double building_psi[12][4];   // table 5: psi0, psi1, psi2, psi2E
  double bridge[4][15][2];      // tables 6-9: per situation, 15 rows of (gamma_F,sup, gamma_F,inf)
  double road_psi[14][3];       // table 10: road bridges, psi0, psi1, psi2
  double footbridge_psi[7][3];  // table 11
  double railway_psi[31][3];    // table 12: psi1 -0.1 and -0.2 are codes for the factor a
  double railway_a[3];          // table 13: one, two, three or more tracks loaded
};

// Row of the bridge tables that old blocks (version 3 and below) lack, and
// the row it is copied from.
inline constexpr int Nad_EC0_Row_Footbridge = 7;
inline constexpr int Nad_EC0_Row_Road = 6;

int Nad_Init_EC0_Defaults(Nad_EC0_Params* part);
void Nad_Write_EC0_Block(FILE* stream, const Nad_EC0_Params* part);
// new_format 0 reads a section of the old set file.
void Nad_Read_EC0_Block(FILE* stream, Nad_EC0_Params* part, int new_format);
int Nad_Compare_EC0_Params(const Nad_EC0_Params* a, const Nad_EC0_Params* b);
void Nad_Copy_EC0_Params(Nad_EC0_Params* destination, const Nad_EC0_Params* source);
