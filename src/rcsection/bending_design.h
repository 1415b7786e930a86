// Bending design of a layered section: the required reinforcement for N and
// M with a safety factor, as two layers (mode 0), two layers of one law with
// equal areas (mode 1) or bars on a ring (modes 2 and 3), with the two-layer
// design, the layer-set search, the minimum reinforcement and the layer areas
// of a strain plane.
//
// Units: kN, m, m², kN/m², plain strains; M > 0 compresses the top edge.
// Return codes: 0 or negative designed, positive failed. The design works on
// a module-level work area and is not re-entrant.
#pragma once

#include <cstdint>

#include "rcsection/layered_section.h"

struct Stb_Bending_Design_Result {
  double eps_top;                 // strain at the top edge
  double eps_bot;                 // strain at the bottom edge
  double eps_layer1;              // at z_rf_upper
  double eps_layer2;              // at z_rf_lower
  double z_concrete;              // depth of the concrete resultant
  double z_tension;               // depth of the steel tension resultant, -1 without tension
  double area_layer1;             // required area of layer 1 (m²)
  double area_layer2;             // required area of layer 2
  double area_total;              // total required area (ring modes: all bars)
  double safety;                  // safety factor reached
  double ring_share;              // inner-ring bars / 32
  int32_t n_bars;                 // copy of the section's bar count
  double bar_area[STB_MAX_BARS];  // given bars: area, or 0 when designed without them
  double bar_z[STB_MAX_BARS];
  uint32_t flags;  // STB_RESULT_MINIMUM, STB_RESULT_SECOND_METHOD
};

inline constexpr uint32_t STB_RESULT_MINIMUM = 1;        // the minimum reinforcement governs
inline constexpr uint32_t STB_RESULT_SECOND_METHOD = 2;  // mode 1: the two-layer method was used

int Stb_Calc_Biegebemessung(Stb_Section* section, double N, double M, double gamma, int mode,
                            Stb_Bending_Design_Result* result);

// Two-layer design on the work area (layer 1 at z_rf_upper, layer 2 at z_rf_lower).
int Stb_Calc_Bewehrung_Zweilagig(Stb_Bending_Design_Result* result, double N, double M,
                                 double gamma);
int Stb_Calc_Bewehrung_Druckbereich(const Stb_Section* section, double N, double M, double gamma,
                                    Stb_Bending_Design_Result* result);
int Stb_Calc_Biegebemessung_Zweilagig(const Stb_Section* section, Stb_Bending_Design_Result* result,
                                      double N, double M, double gamma);

// One reinforcement group of the layer iteration: layers in order, each with
// its depth and maximum area; the areas are results.
struct Stb_Reinforcement_Group {
  int count;
  Stb_Steel_Law law;
  double depth[STB_MAX_LAYERS];
  double max_area[STB_MAX_LAYERS];
  double area[STB_MAX_LAYERS];
};

// Output of the layer iteration: strains in per mille.
struct Stb_Layer_Iteration_Out {
  double eps_edge;     // compression edge
  double eps_tension;  // tension layer
  double lever_ratio;  // |moment / force| of the concrete
  double gamma;        // safety factor of the final plane
  int top;             // 1: compression edge at the top
};

int Stb_Iterate_Bewehrungslagen(const Stb_Section* model, Stb_Reinforcement_Group* group1,
                                Stb_Reinforcement_Group* group2, bool tension_far_side, double N,
                                double M, double gamma, Stb_Layer_Iteration_Out* out);
// Puts the force F into the group's layers (given bars of the model first) for the
// plane through (z1, eps1) and (z2, eps2); returns the moment of the layer and bar
// forces about depth 0 and their sum in *carried.
double Stb_Calc_Lagenkraefte_Zweipunkt(const Stb_Section* model, double eps1, double z1,
                                       double eps2, double z2, double F,
                                       Stb_Reinforcement_Group* group, double* carried);
// The same with the plane as the strain at depth 0 and the strain at depth z.
double Stb_Calc_Lagenkraefte_Rand(const Stb_Section* model, double eps0, double eps_z, double z,
                                  double F, Stb_Reinforcement_Group* group, double* carried);

// Layer-set search and minimum reinforcement.
int Stb_Calc_Bemessung_Lagensatz(int n, Stb_Bending_Design_Result* result, double N, double M,
                                 double gamma);
int Stb_Apply_Mindestbewehrung(const Stb_Section* section, double* areas, const double* depths,
                               int index1, int index2, int n, double N, double M, int mode,
                               double gamma, Stb_Bending_Design_Result* result);

// Layer areas of a plane and the minimum-area search.
double Stb_Calc_Lagenflaechen(const Stb_Section* section, double M, double N, double eps1,
                              double eps2, double* Fc, double* Mc, double* A1, double* A2);
typedef double (*Brent_Function)(double x, void* context);
int Brent_Minimum(Brent_Function f, void* context, double a, double b, double tolerance,
                  int max_iterations, double* x_out, double* f_out, double* width_out,
                  int* iterations_out, int* status_out);

struct Stb_Gesamtflaeche_Context {
  double eps_a, eps_b;  // the pivot plane (compression edge, tension edge)
  const Stb_Section* section;
  double gamma;  // 0: by the layer strain
  double M, N;
  int side;  // 0: the pivot family starts at the top edge, else the bottom
};
double Stb_Eval_Gesamtflaeche(double x, void* context);
int Stb_Calc_Bewehrung_Minimierung(Stb_Bending_Design_Result* result, double N, double M,
                                   double gamma);

// Variable global factor of DIN 1045 (7.88) from the tension-steel strain:
// 1.75 at 0.003 or more, 2.1 below 0, linear between.
double Stb_Gamma_By_Strain(double eps_s);

// Module switches (off and on by default; nothing in the system changes them).
void Stb_Set_Minimierung_Switch(int on);
void Stb_Set_Gamma_Switch(int on);
