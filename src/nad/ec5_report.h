// The EC5 section of the parameter report: the parameters of EN 1995-1-1 of
// the active set, as the nine EC5 show flags (nad/ec5.h) choose: the partial
// factors, kmod, kdef, the deflection limits, the crack factor, torsion, the
// net final deflection, the slenderness factor and the clause table.
#pragma once

#include <cstdio>

// Nothing when the active set has no EC5 part.
void Nad_Print_EC5_Report(FILE* stream);
