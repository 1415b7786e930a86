// Strain state of a cross-section model for given section forces.
//
// The equilibrium equations N(plane) = N, My(plane) = My, Mz(plane) = Mz
// (and the fourth force when the model has a group-strain unknown) are solved
// with the hybrid-method solver, the Jacobian coming from the derivative
// integration. Residuals are taken about the centroid and scaled so that the
// scaled target has unit length: the stop tolerance is relative. When the
// direct solve fails, the ultimate capacity in the direction of the load
// gives a plane from which the solve restarts, scaled down in four steps.
// Not re-entrant: the solve state is module-level.
#pragma once

#include <cstdint>

#include "xsection/model.h"
#include "xsection/planes.h"

struct Xmq_Strain_Plane : Xmq_Plane {
  double residual;  // norm of the scaled residual vector at the end
  int iterations;   // solver iterations over all attempts
  int status;       // 0 converged, else the solver's code + 1
};

struct Xmq_Solver_Control {
  double tolerance;  // relative residual tolerance
  int max_iterations;
};

inline constexpr Xmq_Solver_Control Xmq_Default_Control = {0.0001, 100};

// Options: bit 0 start from the plane passed in, bit 1 no capacity fallback.
inline constexpr std::uint32_t Xmq_Solve_Use_Start = 0x1;
inline constexpr std::uint32_t Xmq_Solve_No_Fallback = 0x2;

// load: {N, My, Mz, F4} about the working origin. Nonzero when found.
int Xmq_Calc_Dehnungsebene(Xmq_Model* model, const double* load, double law_factor,
                           const Xmq_Solver_Control* control, Xmq_Strain_Plane* plane,
                           std::uint32_t options);
int Xmq_Solve_Dehnungsebene(Xmq_Model* model, const double* load,
                            const Xmq_Solver_Control* control, double law_factor,
                            Xmq_Strain_Plane* plane, std::uint32_t options);
// Both work on the model of the running solve.
void Xmq_Calc_Residual_Scales(const double* load);
// The four residual scales {s_N, s_My, s_Mz, s_4} of a load for given
// section values (order 3): the scaled load about the centroid has unit
// length; all 1.0 for a zero load.
struct Xmq_Section_Values;
void Xmq_Calc_Skalierung(const Xmq_Section_Values* values, const double* load, double* scale);
void Xmq_Calc_Start_Plane(const double* load, Xmq_Plane* plane);
void Xmq_Residuum_3(const int* n, const double* x, double* fvec, double* fjac, const int* ldfjac,
                    int* flag);
void Xmq_Residuum_4(const int* n, const double* x, double* fvec, double* fjac, const int* ldfjac,
                    int* flag);
// Control {1e-6, 100}, law factor 1, options 0; out {theta, eps0, kappa, λ}.
int Xmq_Calc_Dehnungsebene_Default(Xmq_Model* model, const double* load, double* out);

int Xmq_Set_Solver_Statistik(int on);
void Xmq_Reset_Solver_Statistik();
void Xmq_Get_Solver_Statistik(int* residual_evaluations, int* jacobian_evaluations);

// Reference point of the solve (the centroid); the capacity search saves
// and restores it around its preparation.
void Xmq_Get_Bezugspunkt(double* y, double* z);
void Xmq_Set_Bezugspunkt(double y, double z);

// Unknowns x = (−eps0, kappa·cos theta, kappa·sin theta[, λ]) and back.
void Xmq_Plane_To_Unknowns(const Xmq_Plane* plane, int n, double* x);
void Xmq_Unknowns_To_Plane(int n, const double* x, Xmq_Plane* plane);
// Number of unknowns of a model: 4 with a group-strain unknown, else 3.
int Xmq_Unknown_Count(const Xmq_Model* model);
