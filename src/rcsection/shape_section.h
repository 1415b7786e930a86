// A layered section from a standard shape and a material set, and the
// stress-strain plot of a section law in the output list.
//
// Shape types: 0 rectangle (h, b), 1 T section (flange a3 thick and a4 wide
// at the top, web b), 2 I section (top flange a3 × a4, web b, bottom flange
// a5 × a6), 3 circle or ring (outer radius h, inner radius a3). Dimensions in
// cm, stored in m; the material set's MN/m² and per-mille values become kN/m²
// and plain strains.
#pragma once

#include <cstdio>

#include "material/stbmat.h"
#include "rcsection/layered_section.h"

// 1 when built; 0 for an unknown shape type (the section then unchanged).
// The caller has set the section to its defaults before. Steel slot 0 takes
// the second steel record (the first when the set has only one), slots 1 to
// 3 the first; a set without records leaves the laws as they are.
int Stb_Build_Querschnitt(Stb_Section* section, int shape, double h, double b, double a3, double a4,
                          double a5, double a6, double c_top, double c_bot, double z_ref,
                          const Stbmat_Set* set);

// Writes the "#SHOWXYPLOT" block of the concrete law (or, without one, of
// the steel law) between the strains eps_min and eps_max (plain numbers);
// a and b are layout values of the block's header. Nothing for a null file.
void Stb_Write_Spannungsdehnungslinie_Plot(FILE* file, double a, double b,
                                           const Stb_Concrete_Law* concrete,
                                           const Stb_Steel_Law* steel, const char* title,
                                           double eps_min, double eps_max);
