// Membrane forces of a plate element (nx, ny, nxy in kN/m, tension
// positive) carried by two reinforcement directions that need not be
// orthogonal: direction 1 at ψ1 from the x axis, direction 2 at ψ2 = ψ1 + β
// (angles in degrees), and the force left to the concrete.
//
// The base values A1, A2 and M are the coordinates of the force tensor in
// the skew net: n = A1·e1⊗e1 + A2·e2⊗e2 + M·(e1⊗e2 + e2⊗e1) with the unit
// vectors e1, e2 of the two directions; T = |M|. Adding T to both directions
// leaves the concrete a uniaxial compression of t − R1 − R2 (t = nx + ny).
#pragma once

// Coefficients m[9] of the transformation for ψa, ψb in radians; k =
// 1/sin²(ψb − ψa), 0 for parallel directions.
void Stb_Calc_Transformationsmatrix(double psi_a, double psi_b, double* m);
// A1, A2 and T = |M| of the plate forces.
void Stb_Apply_Transformationsmatrix(const double* m, double nx, double ny, double nxy, double* a1,
                                     double* a2, double* t);

// Forces of directions 1 and 2 and of the concrete for two states
// (unprimed and primed); the variant is a setting of the calling suite.
void Stb_Transform_Schnittgroessen_Verfahren0(double nx, double ny, double nxy, double psi1,
                                              double beta, double* r1, double* r2, double* r1p,
                                              double* r2p, double* rc, double* rcp, int variant);
void Stb_Transform_Schnittgroessen_Verfahren1(double nx, double ny, double nxy, double psi1,
                                              double beta, double* r1, double* r2, double* r1p,
                                              double* r2p, double* rc, double* rcp, int variant);
// Two force sets a and b at once; out[16] in the order the definition lists.
void Stb_Transform_Schnittgroessen_Verfahren2(double nx_a, double ny_a, double nxy_a, double nx_b,
                                              double ny_b, double nxy_b, double psi1, double beta,
                                              double* out);

// out[8] = a1 + a3, a1 − a3, b1 + b3, b1 − b3, a2 + a3, a2 − a3, b2 + b3, b2 − b3.
void Stb_Calc_Summen_Differenzen(double a1, double a2, double a3, double b1, double b2, double b3,
                                 double* out);
