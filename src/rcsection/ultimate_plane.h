// Ultimate strain plane of the layered section in the direction of a load:
// the plane on the boundary of the admissible strain domain (steel limit at
// the tension layer, eps_cu at the compression edge, eps_c2 at its pivot)
// whose resultant points the way (N, M) points, and the capacity factor by
// which the load may be scaled until it reaches that boundary. With it the
// walker along the boundary, the design with a global safety factor and two
// Brent root finders.
//
// Conventions of the layered section. Not re-entrant: the candidate table of
// the walk is module-level.
#pragma once

#include "rcsection/bending_design.h"
#include "rcsection/layered_section.h"

int Stb_Calc_Grenzdehnungsebene(const Stb_Section* section, const double* areas,
                                const double* depths, int count, double N, double M, int mode,
                                double* factor, double* eps_top, double* eps_bot);
int Stb_Calc_Grenzdehnungsebene_Zweilagig(const Stb_Section* section, double N, double M, int mode,
                                          double* factor, double* eps_top, double* eps_bot);
int Stb_Calc_Grenzdehnungsebene_Achse(const Stb_Section* section, const double* areas,
                                      const double* depths, int count, double N, double M, int mode,
                                      double* factor, double* eps_top, double* eps_bot);

// One step along the boundary: 0 moved, 1 on no limiting plane, -1 pure
// tension reached, -2 pure compression reached.
int Stb_Next_Grenzdehnung(double* eps_a, double* eps_b, double z_a, double z_s, double z_b,
                          double z_c2, double eps_su, double eps_c2, double eps_cu, double step);

double Stb_Eval_Grenzebene(const Stb_Section* section, const double* areas, const double* depths,
                           int count, double N, double M, double eps_a, double eps_b, double t,
                           int mode);

// A load on a section with its extra layers (areas, depths, count; their
// steel laws by slot and mode).
struct Stb_Plane_Load {
  const Stb_Section* section;
  const double* areas;
  const double* depths;
  int count;
  int mode;
  double N, M;
};

// Context of the refinement along the walk: the load, a start plane and the
// pivot data.
struct Stb_Grenzebene_Context : Stb_Plane_Load {
  double eps_a, eps_b;  // start plane (compression edge, tension edge)
  double z_a, z_s, z_b, z_c2;
  double eps_su, eps_c2, eps_cu;
  // Stb_Restmoment_Gamma: the layer table's laws and count and the given factor.
  int n;
  double gamma;
};
double Stb_Winkel_Grenzebene(double t, void* context);

int Stb_Bemessung_Gamma(int n, Stb_Bending_Design_Result* result, double N, double M, double gamma);
double Stb_Restmoment_Gamma(double t, void* context);

typedef double (*Stb_Root_Function)(double x, void* context);
double Stb_Brent_Nullstelle(double a, double b, Stb_Root_Function f, int max_iterations,
                            double x_tolerance, double f_tolerance, void* context, int* status);
double Stb_Brent_Nullstelle_Fab(double a, double fa, double b, double fb, Stb_Root_Function f,
                                int max_iterations, double x_tolerance, double f_tolerance,
                                void* context, int* status);
