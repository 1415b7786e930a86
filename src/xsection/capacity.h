// Ultimate capacity of a cross-section model: the factor λ by which a load
// vector can be multiplied until the utilisation of the strain limits
// reaches a target (normally 1.0), with the ultimate strain plane and the
// resisting forces.
//
// Three methods in a fixed order: a direct solve in the plane unknowns
// (resistance parallel to the load, utilisation = target), a solve in the
// two limit-state parameters (direction and domain parameter t), and a
// bracketing search on λ over the strain state for λ·F. Moments are taken
// about a pole, the resultant point of the uniform limit state.
#pragma once

#include <cstdint>

#include "xsection/model.h"
#include "xsection/planes.h"
#include "xsection/strain_limits.h"
#include "xsection/strain_state.h"

struct Xmq_Capacity_Result : Xmq_Plane {
  double forces[4];  // resisting N, My, Mz, F4 about the origin
  double residual;
  int iterations;     // over all methods
  double factor;      // λ; −1.0 until one is found
  double utilisation;
  int status;  // 0 found by an equation solve or a converged bracketing;
               // Xmq_Status_Pass_Limit: the lower bracket after the pass limit;
               // Xmq_Status_No_Capacity: the search failed after a solve that
               // converged to no capacity; else the solver's code + 1
};

// The bracketing search ran out of passes; the result is its lower bracket.
inline constexpr int Xmq_Status_Pass_Limit = 10;
// The search found no capacity, although its last solve converged (to a
// resistance opposite to the load): a failed search never says 0. Also the
// status of a two-parameter capacity whose factor came out negative.
inline constexpr int Xmq_Status_No_Capacity = 11;

struct Xmq_Limit_State : Xmq_Limit_Input {
  double forces[4];
  double residual;
  int iterations;
  double factor;
  int status;
};

// Options: bit 1 (2) no bracketing search; bits 1 and 2 clear: the
// two-parameter solve may be tried; bit 0 (1) of the direct and the
// two-parameter solve: start from the plane or state passed in.
int Xmq_Calc_Grenztragfaehigkeit(Xmq_Model* model, const double* load, double law_factor,
                                 const Xmq_Solver_Control* control, Xmq_Capacity_Result* result,
                                 std::uint32_t options, double target);
int Xmq_Calc_Traglast(Xmq_Model* model, const double* load, double law_factor,
                      const Xmq_Solver_Control* control, Xmq_Capacity_Result* result,
                      std::uint32_t options);
// norm: magnitudes {n_N, n_My, n_Mz, n_4} for the start estimate.
int Xmq_Solve_Grenzebene(Xmq_Model* model, const double* norm, const double* load,
                         const Xmq_Solver_Control* control, double law_factor, double pole_y,
                         double pole_z, Xmq_Capacity_Result* result, std::uint32_t options,
                         double target);
int Xmq_Solve_Grenzparameter(Xmq_Model* model, const double* norm, const double* load,
                             const Xmq_Solver_Control* control, double law_factor, double pole_y,
                             double pole_z, Xmq_Limit_State* state, std::uint32_t options);
int Xmq_Calc_Grenzparameter_Traglast(Xmq_Model* model, const double* load, double law_factor,
                                     const Xmq_Solver_Control* control, Xmq_Limit_State* state,
                                     std::uint32_t options);

void Xmq_Residuum_Grenze_3(const int* n, const double* x, double* fvec, double* fjac,
                           const int* ldfjac, int* flag);
void Xmq_Residuum_Grenze_4(const int* n, const double* x, double* fvec, double* fjac,
                           const int* ldfjac, int* flag);
void Xmq_Residuum_Parameter_1(const int* n, const double* x, double* fvec, double* fjac,
                              const int* ldfjac, int* flag);
