// The layered reinforced-concrete section: a stack of trapezoid concrete
// layers over the depth, one concrete law, four steel-law slots and a list of
// bar layers; the stress functions of the laws, the builders of T and ring
// stacks, the integration of the concrete stresses and the resultants of a
// strain plane.
//
// Units: kN, m, kN/m², plain strains (compression negative). Depth z runs
// downward from the top edge; a plane is given by its top and bottom strain.
// N is positive in tension; M is taken about z_ref and positive when the
// bottom is in tension: M = sum F z - N z_ref.
#pragma once

#include <cstdint>

inline constexpr int STB_MAX_LAYERS = 64;  // concrete layers and extra layers
inline constexpr int STB_MAX_BARS = 50;    // bar layers of the section itself
inline constexpr double STB_UNBOUNDED = 1e100;

struct Stb_Concrete_Law {
  double fcd = 17500.0;     // design strength, positive
  double eps_cu = -0.0035;  // ultimate strain
  double eps_c2 = -0.002;   // strain where the curve reaches fcd (kind 1: the peak)
  double n = 2.0;           // parabola exponent (kind 1: plasticity number k)
  double fct = 0.0;         // tensile strength, positive
  double eps_ct_lim = 0.0;  // beyond it no tension; <= 0: no tension at all
  double eps_ct = 0.0;      // strain where fct is reached
  int32_t kind = 0;         // 1 rational curve, else parabola-rectangle
};

struct Stb_Steel_Law {
  double fy = 500000.0;    // yield strength in tension
  double k = 1.0;          // tensile strength / yield strength
  double eps_u = 0.005;    // limit strain in tension
  double eps_min = 0.003;  // tension strain the bending design requires of the tension layer
  double Es = 2.1e8;
  double fy_c = 500000.0;  // compression branch, magnitudes
  double k_c = 1.0;
  double eps_u_c = 0.005;
  double Es_c = 2.1e8;
  int32_t deduct_concrete = 0;  // bar stress net of the concrete stress
  int32_t reserved = 0;
};

struct Stb_Section {
  int32_t n_layers;
  double h;
  double z_top[STB_MAX_LAYERS];
  double z_bot[STB_MAX_LAYERS];
  double z_ref;
  double b_top[STB_MAX_LAYERS];
  double b_bot[STB_MAX_LAYERS];
  double b_slope[STB_MAX_LAYERS];
  double b_zero[STB_MAX_LAYERS];
  double z_rf_upper;
  double z_rf_lower;
  double r_bars_outer;
  double r_bars_inner;
  Stb_Concrete_Law concrete;
  Stb_Steel_Law steel[4];
  double rho_design;
  double design_limit;
  double ring_outer_limit;
  double ring_inner_share;
  int32_t n_bars;
  double bar_area[STB_MAX_BARS];
  double bar_z[STB_MAX_BARS];
  int32_t flags;
  int32_t id;
};

// Bit of Stb_Section::flags: the bending design's ring layout is current.
inline constexpr int32_t STB_FLAG_RING_LAID_OUT = 4;

// Counts as the arrays can hold them (a count out of range is clamped).
int Stb_Layer_Count(const Stb_Section* section);
int Stb_Bar_Count(const Stb_Section* section);

int Stb_Init_Querschnitt(Stb_Section* section);
double Stb_Calc_Schwerpunkt(const Stb_Section* section);
Stb_Section* Stb_Init_Plattenbalken(Stb_Section* section, double h, double hf, double bf,
                                    double bw);
int Stb_Init_Kreisring(Stb_Section* section, double R, double ri);
// Enlargement of the last ring stack over its given radius.
double Stb_Get_Kreis_Aufweitung();

double Stb_Kurve_Nichtlinear(double f, double k, double eta);
double Stb_Kurve_Parabel(double f, double n, double eta);
double Stb_Calc_Betonspannung(const Stb_Concrete_Law* law, double eps);
double Stb_Calc_Stahlspannung(const Stb_Steel_Law* law, const Stb_Concrete_Law* concrete,
                              double eps);

// Strains in per mille: eps0 at depth 0, g per m; f and eps_ref of the curve.
void Stb_Integriere_Schicht(int kind, double* force, double* moment, double b_zero, double b_slope,
                            double z1, double z2, double eps0, double g, double f, double eps_ref,
                            double n);
void Stb_Calc_Betonkraefte(const Stb_Concrete_Law* law, int n_layers, const double* z_top,
                           const double* z_bot, const double* b_slope, const double* b_zero,
                           double eps_a, double eps_b, double z_a, double z_b, double* N,
                           double* M);
void Stb_Integriere_Beton(const Stb_Concrete_Law* law, int n_layers, const double* z_top,
                          const double* z_bot, const double* b_slope, const double* b_zero,
                          double eps_a, double eps_b, double z_a, double z_b, double* N, double* M);

int Stb_Calc_Schnittgroessen(const Stb_Section* section, const double* areas, const double* depths,
                             int count, double eps_top, double eps_bot, int mode, double* N,
                             double* M);
int Stb_Calc_Schnittgroessen_Zweilagig(const Stb_Section* section, double area_upper,
                                       double area_lower, double eps_top, double eps_bot, int mode,
                                       double* N, double* M);
double Stb_Calc_Zusatzlagen_Faktor(const Stb_Section* section, const Stb_Steel_Law* laws,
                                   const double* depths, int count, double N_target, double eps_top,
                                   double eps_bot, double* sum_sigma, double* sum_sigma_z,
                                   double* sum_abs, double* Nc, double* Mc, double* M,
                                   double* factor);
// Depth of the resultant of the tensile forces of the bending design's layer
// table (first n layers); in a ring design less the ring enlargement; -1.0
// without tension.
double Stb_Calc_Zugkraftschwerpunkt(int n, Stb_Concrete_Law concrete, double eps_top,
                                    double eps_bot, double h);

// b_slope and b_zero of layer i from its faces; a layer of zero thickness
// takes its width when both widths agree and 1e100 when they differ.
void Stb_Set_Width_Line(Stb_Section* section, int i);

// Strain at depth z of the plane through (z_a, eps_a) and (z_b, eps_b);
// +-1e100 by the sign of z when the two depths coincide and the strains differ.
double Stb_Strain_At(double eps_a, double z_a, double eps_b, double z_b, double z);
