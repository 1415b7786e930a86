// Small pieces that the serviceability routines share: the norm family of a
// material set, the layered section built for a service check, the bar
// layout of a ring, the uncracked edge stresses and the growth factor of an
// area that is too small.
//
// Units as in the routines: dimensions cm, areas cm², forces kN and kNm,
// stresses MN/m².
#pragma once

#include "material/stbmat.h"
#include "rcsection/layered_section.h"

// Norm families of the crack and fatigue rules.
inline constexpr int SVC_DIN1045_88 = 0;
inline constexpr int SVC_DIN1045_1 = 1;
inline constexpr int SVC_OENORM = 3;
inline constexpr int SVC_EN1992 = 4;

// 0 DIN 1045 (7.88) (norm code 0), 4 EN 1992-1-1 (either Eurocode flag),
// 3 ÖNORM B 4700, else 1 DIN 1045-1. A null set counts as DIN 1045-1.
int Svc_Norm_Family(const Stbmat_Set* set);
// EN 1992-1-1 with the recommended values (base code 0, or no EC2 part).
bool Svc_En_Recommended(const Stbmat_Set* set);
// The set's EC2 part, or the built-in EN values when the set has none.
const Nad_EC2_Params* Svc_EC2(const Stbmat_Set* set);
// A steel record of the set has grade index 5 (glass-fibre bars).
bool Svc_Has_Glass_Fibre(const Stbmat_Set* set);
// The concrete record's values; false when the set has no concrete record.
bool Svc_Concrete(const Stbmat_Set* set, double* fck, double* ecm, double* fctm);
// The steel record of layer 1 (bottom) or 2 (top): the first record, the
// second one for layer 2 of the plate types 5 to 7 when the set has it.
// Null when the set has no steel record.
const Stbmat_Steel_Record* Svc_Layer_Steel(const Stbmat_Set* set, int layer, int section_type);

// Builds the section of a standard shape (types 5 to 7 as a rectangle) with
// the set's switch that makes the steel laws deduct the concrete stress
// cleared during the build. False for a null set or a refused shape.
bool Svc_Build_Section(Stb_Section* section, int type, double h, double b, double hf_top,
                       double bf_top, double hf_bottom, double bf_bottom, double d_top,
                       double d_bottom, Stbmat_Set* set);

// Bars of a ring (areas in cm², converted to m²; depths in m): an inner
// circle of n bars carrying as_inner when the section is a ring (inner
// radius above 0), as_inner exceeds 1e-5 and as_outer is not below
// as_inner - 0.001, n = 32 as_inner/as_outer rounded (1 to 32), placed
// first; then 32 bars on the outer circle carrying as_outer. Returns the
// bar count; *inner_count the number of inner bars.
int Svc_Ring_Bars(const Stb_Section* section, bool is_ring, double as_outer, double as_inner,
                  double* areas, double* depths, int* inner_count);

// Edge stresses of the uncracked gross section (A cm², I cm⁴, zs cm from the
// top, H the depth in cm).
void Svc_Uncracked_Stresses(double N, double M, double A, double I, double zs, double H,
                            double* sigma_top, double* sigma_bottom);

// Factor by which an area grows when its utilisation u exceeds 1: the step
// factor 1 + step/area (1.001 when step/area is below tol), or, when
// that is not above √u, 1.1 on the first pass with u above 1.21, 1.5 with u
// above 2.25 and the area above big_area, else √u.
double Svc_Growth_Factor(double u, double area, double step, bool first_pass, double big_area,
                         double tol);

// Linear interpolation through (x1, y1) and (x2, y2), extrapolating; y1 when
// the two abscissae coincide.
double Svc_Lerp(double x1, double y1, double x2, double y2, double x);
