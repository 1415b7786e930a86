// Presets of the auxiliary work records of fixed layout: each clears its
// record and returns it.
#pragma once

#include <cstdint>

struct Stb_Aux_Record_1 {
  int32_t i1[3];
  double d1[11];
  int32_t i2;
  double d2[26];
};
struct Stb_Aux_Record_2 {
  int32_t i1;
  double d1[17];
  int32_t i2[4];
  double d2[16];
  int32_t i3[5];
  double d3[12];
};
struct Stb_Aux_Record_3 {
  int32_t i1[3];
  double d1[12];
  double kept[2];  // left as they are by the preset
  double d2[30];
  int32_t i2;
};
struct Stb_Aux_Record_4 {
  int32_t i1[3];
  double d1[12];
  int32_t i2;
  double d2[23];
  int32_t i3[2];
};
struct Stb_Aux_Record_5 {
  double d1[2];
  int32_t i1;
  double d2[5];
};

Stb_Aux_Record_1* Stb_Init_Aux_Record_1(Stb_Aux_Record_1* record);
Stb_Aux_Record_2* Stb_Init_Aux_Record_2(Stb_Aux_Record_2* record);
Stb_Aux_Record_3* Stb_Init_Aux_Record_3(Stb_Aux_Record_3* record);
Stb_Aux_Record_4* Stb_Init_Aux_Record_4(Stb_Aux_Record_4* record);
Stb_Aux_Record_5* Stb_Init_Aux_Record_5(Stb_Aux_Record_5* record);
