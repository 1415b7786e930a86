// Strain state of the layered section for given forces N and M (with
// optional extra reinforcement layers): the strain plane whose resultants
// equal the forces, as the service checks evaluate it.
//
// The main solver GetEps1A_V5 solves the two equilibrium equations with the
// forward-difference hybrid solver in the unknowns x0 = (ε_top + ε_bot)/2 and
// x1 = (ε_bot − ε_top)/2, restarting from scaled starts, the ultimate plane
// and larger difference steps, and falls back on the scanning search
// GetEps1A_V2. GetEps1A runs the four variants in turn for comparison.
//
// Conventions of rcsection/layered_section.h (kN, m, plain strains, depth
// downward, N positive in tension, M about z_ref positive with the bottom in
// tension). The mode may carry the flag 0x10000 on top of the mode proper.
// Not re-entrant: the solve context is module-level.
#pragma once

#include "rcsection/layered_section.h"

// 0 solved inside the ultimate strain domain; 1 the fallback search ended
// without success (its strains are returned); 2 the plane found lies beyond
// the ultimate strain domain. Both strains are always written.
int GetEps1A_V5(const Stb_Section* section, const double* areas, const double* depths, int count,
                double N, double M, int mode, double* eps_top, double* eps_bot);

// Scanning search over the edge strains: 0 found, -1 found on the ultimate
// limit, 1 not found, 3 the balance needs strains beyond the steel limit or
// beyond eps_c2 over the whole section. Strains rounded to 10 decimals.
int GetEps1A_V2(const Stb_Section* section, const double* areas, const double* depths, int count,
                double N, double M, int mode, double* eps_top, double* eps_bot);
// Alternating secant iteration on mean strain and curvature: 0 found, 1 not.
int GetEps1A_V3(const Stb_Section* section, const double* areas, const double* depths, int count,
                double N, double M, int mode, double* eps_top, double* eps_bot);
// Compass search over (x0, x1): 0 found, 1 when the steps became too small.
int GetEps1A_V4(const Stb_Section* section, const double* areas, const double* depths, int count,
                double N, double M, int mode, double* eps_top, double* eps_bot);

// Prints "GetEps1A, v = %d\n", runs variant 2, 3, 4 or 5 by the version
// counter (initially 2) and advances it (5 is followed by 2).
void GetEps1A(const Stb_Section* section, const double* areas, const double* depths, int count,
              double N, double M, int mode, double* eps_top, double* eps_bot);

// Residual callback of the solver: fvec = (N_R − N, M_R − M) for the plane x
// of the current solve; iflag −1 once the squared residual is at most the
// bound 6.25e-6.
void Stb_Residuum_Dehnungsebene(const int* n, const double* x, double* fvec, int* iflag);

// Writes the residual over a grid of planes into "T:\f2.dat" (mean strain,
// curvature, residual) and "T:\f2b.dat" (top and bottom strain in per mille,
// residual), and three summary lines to standard output.
void Stb_Plot_Residuum(const Stb_Section* section, const double* areas, const double* depths,
                       int count, double N, double M, int mode);
