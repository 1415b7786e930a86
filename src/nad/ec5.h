// The EC5 part of a parameter set: the nationally determined parameters of
// EN 1995-1-1 (timber), the "#EC5" block and the show flags of its page.
// Switches: 0 = the recommended rule, other = the German national rule.
#pragma once

#include <cstdint>
#include <cstdio>

inline constexpr int Nad_EC5_Block_Version = 16;

struct Nad_EC5_Params {
  int32_t base_code;
  int32_t version;
  // Group 3.
  int32_t na1_load_duration;  // 2.3.1.2(2)P "Tabelle NA.1 anwenden"
  int32_t na11_penetration;   // 8.3.1.2 "NA.11 anwenden"
  // Group 4: gamma_M of "LVL, Sperrholz, OSB", "Spanplatten", "Harte
  // Faserplatten", "Mittelharte Faserplatten", "MDF-Faserplatten", "Weiche
  // Faserplatten", "Verbindungen", "Nagelplatten", "Stahl in Verbindungen",
  // "Gipskarton, etc.".
  double gamma_M_material[10];
  // Group 5.
  int32_t na4_modification;  // 3.1.3 "Tabelle NA.4 anwenden"
  int32_t na15_nails;        // 8.3.2 "Tabelle NA.15 anwenden"
  int32_t threaded_rods;     // 8.5.3(2) "Gewindestangen zulassen"
  int32_t ltb_german;        // 6.3.3(7)
  int32_t fasteners_german;  // 8.2.4(1)
  int32_t na1_index_b;       // "Tab. NA.1 Index (b)"
  int32_t group6;            // written and read, shown nowhere
  // Group 7: solid timber, glued laminated timber (persistent and
  // transient), accidental (all kinds), fire (all kinds).
  double gamma_M_timber[4];
  double kmod[5][3];  // group 8: duration class x service class
  double kdef[3];     // group 9
  // Group 10: span divisors (span, cantilever) of w_inst, w_fin, w_net,fin.
  double limit_inst[2];
  double limit_fin[2];
  double limit_net_fin[2];
  // Group 11.
  int32_t kcr_mode;             // 6.1.7: 1 = the values below, 2 = the German rule
  int32_t net_fin_combination;  // 7.2: 1 characteristic, 2 quasi-permanent
  double kcr[2];                // group 12: solid and glulam, other materials
  // Group 13.
  int32_t na20_reduction;  // 9.2.4.2
  int32_t na21_increase;   // 9.2.4.2
  int32_t na816_tension;   // 6.1 tension joints
  int32_t na86_steel;      // 8.6 steel parts
  // Group 14.
  double kshape_a;  // kshape = 1 + a h/b
  double kshape_max;
  double ltb_factor;  // NCI to 6.3.3(2), glued laminated timber
};

void Nad_Init_EC5_Defaults(Nad_EC5_Params* part);
// The German defaults: the recommended values with what the block reader
// gives a set on a national base (the four switches of group 13 on, group 14
// 0.05 and 1.3), base code 18.
void Nad_Init_EC5_German_Defaults(Nad_EC5_Params* part);
void Nad_Write_EC5_Block(FILE* stream, const Nad_EC5_Params* part);
void Nad_Read_EC5_Block(FILE* stream, Nad_EC5_Params* part, int new_format);
void Nad_Set_EC5_Base_Code(Nad_EC5_Params* part, int code);
int Nad_Compare_EC5_Params(const Nad_EC5_Params* a, const Nad_EC5_Params* b);
void Nad_Copy_EC5_Params(Nad_EC5_Params* destination, const Nad_EC5_Params* source);

// The part that the EC5 page edits, for its callbacks.
void Nad_Set_EC5_Edited_Part(Nad_EC5_Params* part);
// Callback of the kcr check box: the kcr mode of the edited part becomes 2
// when on, else 1; returns it (0 without an edited part).
int Nad_Set_EC5_Crack_Switch(int on);

void Nad_Get_EC5_Visibility();
int Nad_Get_EC5_Show_Flag(int flag);
