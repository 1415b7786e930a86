// The EC3 part of a parameter set: the partial factors of EN 1993-1-1 and
// EN 1993-1-2 (Nad_EC3_1_Params) and of EN 1993-1-8, -1-5, -1-9 and -6
// (Nad_EC3_8_Params), the "#EC3" block and the show flags of its page.
#pragma once

#include <cstdint>
#include <cstdio>

struct Nad_EC3_1_Params {
  int32_t version;
  double gamma_M[3];             // gamma_M0, M1, M2, persistent and transient (6.1(1))
  double gamma_M_accidental[3];  // gamma_M0, M1, M2, accidental
  int32_t factor_f;              // 6.3.2.2(2): 1 = the factor f modifies chi_LT
  double gamma_M_fi;             // EN 1993-1-2, 2.3(1)
};

struct Nad_EC3_8_Params {
  int32_t version;
  // EN 1993-1-8, 2.2(2): gamma_M3 (slip, cat. C, ULS), gamma_M4 (injection
  // bolts), gamma_M5 (hollow sections in trusses), gamma_M6,ser (pins, SLS),
  // gamma_M7 (preload of high-strength bolts), gamma_M3,ser (slip, cat. B, SLS).
  double joints[6];
  int32_t shear_lag_note;  // EN 1993-1-5, 3.1(1): the note to apply
  double eta;              // EN 1993-1-5, 5.1(2)
  // EN 1993-1-9, 3(7): damage tolerant / safe life, low consequences, then
  // damage tolerant / safe life, high consequences.
  double gamma_Mf[4];
  double gamma_M_ser_crane;  // EN 1993-6, 7.5(1)
};

struct Nad_EC3_Params {
  int32_t base_code;
  Nad_EC3_1_Params ec3_1;
  Nad_EC3_8_Params ec3_8;
};

void Nad_Init_EC3_Defaults(Nad_EC3_Params* part);
// The values of a set on a national base (base code 1).
Nad_EC3_Params* Nad_Init_EC3_Base_Values(Nad_EC3_Params* part);
void Nad_Write_EC3_Block(FILE* stream, const Nad_EC3_Params* part);
void Nad_Read_EC3_Block(FILE* stream, Nad_EC3_Params* part, int new_format);
int Nad_Compare_EC3_Params(const Nad_EC3_Params* a, const Nad_EC3_Params* b);
int Nad_Compare_EC3_8_Params(const Nad_EC3_8_Params* a, const Nad_EC3_8_Params* b);
void Nad_Copy_EC3_Params(Nad_EC3_Params* destination, const Nad_EC3_Params* source);
void Nad_Set_EC3_Base_Code(Nad_EC3_Params* part, int code);

// The ten show flags of the EC3 page and report, recomputed from the rule
// strings of the running program or its program number.
void Nad_Get_EC3_Visibility();
int Nad_Get_EC3_Show_Flag(int flag);
