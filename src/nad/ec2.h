// The EC2 part of a national-annex parameter set: the nationally determined
// parameters of EN 1992 (buildings, fire, bridges), their built-in values,
// copy, comparison, the switch check and the "#EC2" block of a set file.
//
// "Mode" fields are switches: 1 = the neighbouring value is a fixed value,
// 2 = it is the coefficient x of a function. Lengths are in cm.
// The comment behind each field gives the clause (1-1: EN 1992-1-1,
// 1-2: EN 1992-1-2, 2: EN 1992-2) and the field number the block layout
// in ec2.cpp refers to.
#pragma once

#include <cstdint>
#include <cstdio>

inline constexpr int Nad_EC2_Block_Version = 18;

struct Nad_EC2_Params {
  int32_t base_code;  // 0 = the set rests on the Eurocode recommended values
  int32_t version;    // block version the values came from
  char exposure_names[12][5];
  char joint_names[4][11];
  char situation_names[4][21];

  // Situations in the order persistent/transient, fatigue, seismic, accidental.
  double c_min_dur[12];            //  1  1-1 4.4.1.2(5), per exposure class
  double delta_c_dur_gamma[12];    //  2  1-1 4.4.1.2(6)
  double gamma_c[4];               //  3  1-1 2.4.2.4(1)
  double gamma_s[4];               //  4
  double gamma_c_bridge[4];        //  5  2 2.4.2.4(1)
  double gamma_s_bridge[4];        //  6
  double gamma_c_sls;              //  7  1-1 2.4.2.4(2)
  double gamma_s_sls;              //  8
  double delta_c_dev;              //  9  1-1 4.4.1.3(1)P
  double delta_c_dur_st;           // 10  1-1 4.4.1.2(7)
  double delta_c_dur_add;          // 11  1-1 4.4.1.2(8)
  double alpha_cc;                 // 12  1-1 3.1.6(1)P
  double alpha_ct;                 // 13  1-1 3.1.6(2)P
  double alpha_cc_pl;              // 14  1-1 12.3.1(1)
  double alpha_ct_pl;              // 15
  double alpha_lcc;                // 16  1-1 11.3.5(1)
  double alpha_lct;                // 17  1-1 11.3.5(2)
  double gamma_cE;                 // 18  1-1 5.8.6(3)
  double min_beam;                 // 19  1-1 9.2.1.1(1), value or x
  double min_column;               // 20  1-1 9.5.2(2), value or x
  double min_wall;                 // 21  1-1 9.6.2(1), value or x
  double min_beam_lower;           // 22  1-1 9.2.1.1(1)
  double min_column_lower;         // 23  1-1 9.5.2(2), factor of A_c
  double k1_redist;                // 24  1-1 5.5(4)
  double k2_redist;                // 25  value or x
  double k3_redist;                // 26
  double k4_redist;                // 27  value or x
  double k5_redist;                // 28
  double k6_redist;                // 29
  double redist_limit;             // 30
  double C_Rdc;                    // 31  1-1 6.2.2(1), times 1/gamma_c
  double v_min;                    // 32  value or x
  double k1_shear;                 // 33
  double nu_shear;                 // 34  1-1 6.2.2(6)
  double nu_torsion;               // 35  1-1 6.3.2(4)
  double C_lRdc;                   // 36  1-1 11.6.1(1), lightweight
  double vl_min;                   // 37  value or x
  double kl1;                      // 38
  double nul_shear;                // 39  1-1 11.6.1(2)
  double nul_torsion;              // 40
  double cot_theta_min;            // 41  1-1 6.2.3(2)
  double cot_theta_max;            // 42
  double nu1;                      // 43  1-1 6.2.3(3), value or x
  double nu1l;                     // 44  1-1 11.6.2(1), value or x
  double alpha_cw;                 // 45  1-1 6.2.3(3)
  double k_flange;                 // 46  1-1 6.2.4(6)
  double joint_c[4];               // 47  1-1 6.2.5(1), per joint surface
  double joint_mu[4];              // 48
  double joint_nu[4];              // 49
  double rho_w_min;                // 50  1-1 9.2.2(5), value or x
  double cot_theta_f_tension;      // 51  1-1 6.2.4(4)
  double cot_theta_f_compression;  // 52
  double k_p_plain;                // 53  1-1 12.6.3(2)
  double k3_crack;                 // 54  1-1 7.3.4(3)
  double k4_crack;                 // 55
  double k1_fatigue;               // 56  1-1 6.8.7(1)
  double gamma_F_fat;              // 57  1-1 6.8.4(1)
  double K_system[5];              // 58  1-1 7.4.2(2)
  double k1_bar_distance;          // 59  1-1 8.2(2)
  double beta1;                    // 60  1-1 9.2.1.2(1)
  double beta2;                    // 61  1-1 9.2.1.4(1)
  double theta0_denominator;       // 62  1-1 5.2(5), shown as 1/value
  double lambda_c_fire;            // 63  1-2 3.3.3(1), value or x
  double k_fire_reduction;         // 64  1-2 6.4.2.1(3)
  double k_m_fire;                 // 65  1-2 6.4.2.2(2)
  double lambda_lim;               // 66  1-1 5.8.3.1(1), value or x
  // Bridges (EN 1992-2).
  double bridge_alpha_cc;          // 67
  double bridge_alpha_ct;          // 68
  double bridge_C_Rdc;             // 69
  double bridge_v_min;             // 70
  double bridge_k1_shear;          // 71
  double bridge_cot_theta_min;     // 72
  double bridge_cot_theta_max;     // 73
  double bridge_alpha_cw;          // 74
  double bridge_nu1;               // 75
  double bridge_k1_fatigue;        // 76
  double bridge_stress_k[5];       // 77-81  2 7.2(102), 7.2(3), 7.2(5)
  double bridge_min_column;        // 82  value or x
  double bridge_min_column_lower;  // 83
  double r_sup_pretensioned;       // 84  2 5.10.9(1)P
  double r_sup_posttensioned;      // 85
  double r_inf_pretensioned;       // 86
  double r_inf_posttensioned;      // 87
  // Switches.
  int32_t mode_min_beam;           // 88
  int32_t mode_min_column;         // 89
  int32_t mode_min_wall;           // 90
  int32_t mode_k2;                 // 91
  int32_t mode_k4;                 // 92
  int32_t mode_v_min;              // 93
  int32_t mode_nu;                 // 94  fields 34 and 35
  int32_t mode_vl_min;             // 95
  int32_t mode_nul;                // 96  fields 39 and 40
  int32_t mode_nu1;                // 97
  int32_t mode_nu1l;               // 98
  int32_t mode_rho_w_min;          // 99
  int32_t mode_lambda_c;           // 100 1 = limit value, 2 = function
  int32_t steel_class_fire;        // 101 1-2 3.2.3(5): 0 = N, 1 = X
  int32_t hsc_class_fire;          // 102 1-2 6.1(5): 1, 2 or 3
  int32_t mode_lambda_lim;         // 103
  int32_t mode_bridge_min_column;  // 104
  int32_t mode_bridge_v_min;       // 105
  int32_t mode_bridge_nu1;         // 106
  double kept_107;                 // 107 stored, copied by no one
  double kept_108;                 // 108
  int32_t switch_109;              // 109 0, 1 or 2
};

// Built-in values. Norm ids 4 and 21 give the recommended EN values, every
// other id the DIN 1045-1 values of the current norm edition.
void Nad_Init_EC2_Defaults(int norm_id, Nad_EC2_Params* record);
void Nad_Init_EC2_Standard(Nad_EC2_Params* record);
// The values of the "Deutschland" set, from its set file (loaded once and
// kept); the German defaults below when that file cannot be read.
void Nad_Init_EC2_Deutschland(Nad_EC2_Params* record);
// The German defaults: the DIN 1045-1 values of edition 8.08 with base code
// 18 and the German bridge values of fields 77 to 87.
void Nad_Init_EC2_German_Defaults(Nad_EC2_Params* record);

void Nad_Copy_EC2_Params(Nad_EC2_Params* destination, const Nad_EC2_Params* source);
int Nad_Compare_EC2_Params(const Nad_EC2_Params* a, const Nad_EC2_Params* b);
int Nad_Check_EC2_Switches(Nad_EC2_Params* record, int repair);
void Nad_Set_EC2_Base_Code(Nad_EC2_Params* record, int code);

void Nad_Write_EC2_Block(FILE* stream, const Nad_EC2_Params* record);
void Nad_Read_EC2_Block(FILE* stream, Nad_EC2_Params* record);

// Forgets the cached "Deutschland" set, so that the next
// Nad_Init_EC2_Deutschland loads it again (tests, a changed data tree).
void Nad_Reset_Deutschland_Cache();
