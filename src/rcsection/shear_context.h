// Internal to the shear design: the material values of a record's material
// set as the current-code formulas read them, and the working state of one
// current-code design (internal units N, mm, N/mm²) that the shear, torsion,
// interface and flange steps share. The side computations call the same
// helpers, so that each formula is written once.
#pragma once

#include "material/stbmat.h"
#include "nad/ec2.h"
#include "rcsection/shear_record.h"

struct Stb_Shear_Material {
  const Stbmat_Set* set = nullptr;
  const Nad_EC2_Params* p = nullptr;
  int grade = 0;  // concrete grade index
  double fck = 0, fctm = 0, fcd = 0, eta1 = 1, gamma_c = 1, gamma_s = 1;
  int steel_mode = 0;
  bool old_code = false;  // norm code 0
  bool din = false;       // DIN 1045-1: a norm code, no Ö flag, no EC2 flag
  bool oe = false;        // ÖNORM B 4700
  bool ec2 = false;       // an EC2 flag
  bool ec2_second = false;
  bool lightweight = false;
  bool annex = false;         // EC2 with a national annex
  bool edition_2001 = false;  // DIN 1045-1 edition 7.01
  bool glass_fibre = false;   // first steel record of grade 5
  // Annex values of the block that applies (main, second EC2 flag, lightweight).
  double C_Rd_annex = 0.15, vmin_coef = 0, k1 = 0.12, nu = 0.75, nu_t = 0.75, nu1 = 0.75;
  double cot_min = 0.5773503, cot_max = 3.0, alpha_cw = 1.0, rho_w_factor = 0.16;
  int mode_vmin = 2, mode_nu = 2, mode_nu1 = 2;
  // Derived.
  double C_Rd = 0.1;       // concrete coefficient C_Rd,c (divided by gamma_c)
  double f_ctd = 0;        // design tensile strength
  double f_ctd_limit = 0;  // limit of the uncracked resistance
  double tau_Rd = 0;       // ÖNORM concrete shear stress
  double hs = 1.0;         // high-strength factor 1.1 - fck/500 of a national annex
};

// False when the set has no concrete record.
bool Stb_Shear_Material_Of(const Stbmat_Set* set, Stb_Shear_Material* m);

// The strength of the shear reinforcement by the grade index: 0, or 41 refused.
int Stb_Shear_Fywk(const Stbmat_Set* set, int index, double gamma_s, double* fywk);

struct Stb_Shear_Alpha {
  double deg, cot, sin, cos;
};
// Normalises the inclination of the shear reinforcement.
Stb_Shear_Alpha Stb_Shear_Alpha_Of(double alpha);

// Concrete shear stress v of the resistance without shear reinforcement
// (N/mm², without eta1 and the axial term), with v_min when the switch is
// set; *vmin_governs when v_min was taken.
double Stb_Shear_vRdc(const Stb_Shear_Material& m, double rho_l, double d, int vmin_switch,
                      bool* vmin_governs);
// k = 1 + sqrt(200/d) <= 2, and rho_l = a_sl/(b d) within [0, 0.02] (mm, mm²).
double Stb_Shear_k(double d);
double Stb_Shear_Rho_l(double a_sl, double b, double d);
// V_Rd,c of a section uncracked in bending: b z sqrt((f - sigma) f) with the
// EC2 limitation of sigma (N, mm, N/mm²).
double Stb_Shear_Uncracked(const Stb_Shear_Material& m, double b, double z, double sigma_cd);

// Working state of one current-code design.
struct Stb_Shear_Context {
  Stb_Shear_Record* r = nullptr;
  Stb_Shear_Material m;
  int bits = 0;
  int steel_index = 0;
  double fywk = 0, fywd = 0;
  double f1 = 0.3, f2 = 0.6, cap = 10000.0;
  int nsub = 0;
  double cot_user = 0;
  bool free_angle = true;
  Stb_Shear_Alpha a{};
  double cot_lo = 0, cot_hi = 0;
  // Section (mm).
  double b = 0, h = 0, d = 0, A = 0, ro = 0, ri = 0;
  bool ring = false;
  // Depth and ring radii the lever-arm rules use: the section's, or those of
  // the part above the compression-zone depth when the elastic check cuts it.
  double depth = 0, ro_lever = 0, ri_lever = 0;
  double kz = 1.0, kb = 1.0;  // biaxial factors on the lever arm and on V
  double sigma_cd = 0;
  bool uncracked = false;
  bool has_zone = true, tension_no_zone = false, compression_no_zone = false;
  double z = 0;
  bool z_by_cover = false;
  // Forces (N, N mm).
  double V_Ed = 0, V_max = 0, T_Ed = 0;
  // Strut.
  double cot = 1, strut = 0.5, V_Rd_max = 0, V_Rd_c = 0, nu1 = 0;
  double V_Rd_max_unit = 0;  // V_Rd,max per unit of the strut term (N)
  bool strut_failed = false;
  // Torsion.
  bool torsion = false, no_core = false;
  double t_eff = 0, A_k = 0, u_k = 0, lever = 0, V_T = 0, V_tw = 0;
};

// Steps of the current-code design shared with the torsion step.
double Stb_Shear_Angle(Stb_Shear_Context& c, double V, double width);
void Stb_Shear_Strut(Stb_Shear_Context& c);
void Stb_Shear_Reinforcement(Stb_Shear_Context& c);

// Torsion: the equivalent section before the angle, the design after the shear.
void Stb_Torsion_Section(Stb_Shear_Context& c);
void Stb_Torsion_Design(Stb_Shear_Context& c);
// Interface shear and flange connections, last.
void Stb_Interface_Shear(Stb_Shear_Context& c);
void Stb_Flange_Connections(Stb_Shear_Context& c);
