// The 33 rule flags of the EC2 page and report: which rows of the EC2 sheet
// and which lines of the EC2 report tables are shown to the running program.
//
//  0 2.4.2.4 partial factors, persistent and serviceability (bridges: 5.10.9)
//  1 the fatigue, seismic and accidental situations of 2.4.2.4
//  2 3.1.6(1)P alpha_cc (bridges: 3.1.6(101)P and 7.2)
//  3 3.1.6(2)P alpha_ct      4 11.3.5 lightweight     5 12.3.1 plain concrete
//  6 concrete cover          7 5.5 redistribution     8 5.8.3.1 lambda_lim
//  9 5.8.6 gamma_cE         10 6.2.2 shear            11 6.3.2(4) nu torsion
// 12 11.6.1(2) nu_l torsion 13 12.6.3 k_p             14 11.6.1, 11.6.2
// 15 6.2.4                  16 6.2.5 joints           17 fatigue 6.8.4, 6.8.7
// 18 7.3.4                  19 7.4.2                  20 8.2
// 21 9.2.1.1                22 9.2.1.2                23 9.2.1.4
// 24 9.2.2                  25 9.5.2                  26 9.6.2
// 27 the EN 1992-1-2 section                          28 1-2 6.4.2.1(3) k
// 29 1-2 6.4.2.2(2) k_m
// 30 EN 1992-1-1 rows that also exist for bridges, and in the report the
//    building partial factors
// 31 the EN 1992-2 section  32 5.2 theta_0
#pragma once

inline constexpr int Nad_EC2_Rule_Count = 33;

// Recomputes the flags: from the rule string of EN 1992 (string 2) of the
// running program when it has rule strings (or no description at all),
// else from a table by its program number.
void Nad_EC2_Init_Rule_Flags();
// The 33 flags (0 or 1) as last computed.
const int* Nad_EC2_Rule_Flags();
