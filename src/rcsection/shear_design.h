// Shear and torsion design of a member section on the shear record: the one
// entry, the designs for the current codes (DIN 1045-1 editions 2001 and
// 2008, EN 1992-1-1 with the recommended values or a national annex) and for
// DIN 1045 (7.88), and the side computations a verification driver asks for
// separately.
//
// Results are bit words: 0 designed; 0x1 set whenever the shear (0x8), the
// torsion (0x20) or their interaction (0x40) could not be designed; 41 a
// refused shear-reinforcement grade or web width; 1, 9, 33, 105 an unusable
// section without forces, with V, with T, with both.
#pragma once

#include "rcsection/shear_record.h"

struct Nad_EC2_Params;
struct Stbmat_Set;

// Result bits.
inline constexpr int STB_SHEAR_FAILED = 0x1;
inline constexpr int STB_SHEAR_MINIMUM = 0x2;
inline constexpr int STB_SHEAR_TENSION_NO_ZONE = 0x4;
inline constexpr int STB_SHEAR_STRUT = 0x8;
inline constexpr int STB_SHEAR_TORSION_MINIMUM = 0x10;
inline constexpr int STB_SHEAR_TORSION = 0x20;
inline constexpr int STB_SHEAR_INTERACTION = 0x40;
inline constexpr int STB_SHEAR_FLANGE = 0x80;
inline constexpr int STB_SHEAR_RHO_L = 0x100;
inline constexpr int STB_SHEAR_ANGLE_SOLVED = 0x200;
inline constexpr int STB_SHEAR_SLAB_NARROW = 0x400;
inline constexpr int STB_SHEAR_NO_REINFORCEMENT = 0x800;
inline constexpr int STB_SHEAR_JOINT_REDUCED = 0x1000;
inline constexpr int STB_SHEAR_UNCRACKED_CUT = 0x2000;
inline constexpr int STB_SHEAR_TORSION_UNCRACKED = 0x4000;
inline constexpr int STB_SHEAR_UNCRACKED = 0x8000;
inline constexpr int STB_SHEAR_VMIN = 0x10000;
inline constexpr int STB_SHEAR_ANGLE_PROVIDED = 0x20000;
inline constexpr int STB_SHEAR_JOINT_LIMITED = 0x40000;
inline constexpr int STB_SHEAR_JOINT_TENSION = 0x80000;
inline constexpr int STB_SHEAR_REFUSED = 41;

// code 0: DIN 1045 (7.88); any other value: the current codes (the norm is
// read from the material set).
int Stb_Calc_Querkraft_Torsion_Bemessung(int code, Stb_Shear_Record* record);
int Stb_Calc_Querkraft_Bemessung_Aktuell(Stb_Shear_Record* record);
int Stb_Calc_Querkraft_Bemessung_DIN88(Stb_Shear_Record* record);

// Saint-Venant values of a rectangle (b the smaller side).
void Stb_Calc_Torsionswerte(double b, double h, double* I_T, double* W_T);

// Side computations.
double Stb_Calc_Stuetzenbuegel(double d_s, int bundle, double b, double h, int shape, double L);
double Stb_Calc_Mindestbewehrungsgrad_Querkraft(int norm_code, double fck, double x, double fyk,
                                                const Nad_EC2_Params* params);
double Stb_Calc_VRdc_Spannung(const Stbmat_Set* set, int vmin_switch, double d, double b,
                              double a_sl, int* flag);
int Stb_Calc_Querkraft_Ungerissen(Stb_Shear_Record* record);
double Stb_Calc_Querkrafttragfaehigkeit_Bewehrung(const Stb_Shear_Record* record, double a,
                                                  int interface_flag);
