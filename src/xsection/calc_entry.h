// The calculation entry on the current model (Xmq_Set_Aktuellen_Querschnitt)
// and its five modes, each filling one Xmq_Result:
//   1 section forces of a given strain plane,
//   2 strain state for given forces,
//   3 ultimate capacity factor in the direction of the given forces,
//   4 reinforcement factor that gives the required safety for the forces,
//   5 tension and compression resultants of a plane with their points, the
//     lever arm, the compression depth and the effective depth.
//
// Input array by mode: modes 1 and 5 {θ in degrees, value 1, value 2, kind}
// (kind 1.0: value 1 at the concrete fibre of least y' and value 2 at the
// steel fibre of largest y' in the direction θ; any other kind: both at the
// concrete fibres); modes 2 and 3 {N, My, Mz}; mode 4 {N, My, Mz, required
// safety γ (below 0.0001: the DIN 1045 rule by steel strain), start
// reinforcement ratio in % of the concrete area, upper bound}. Moments are
// about the centroid of the concrete when the model was selected with mode
// 1, otherwise about the origin. Units of the model: m, kN, kNm, mm/m.
#pragma once

#include <cstdint>

#include "xsection/capacity.h"
#include "xsection/model.h"
#include "xsection/section_values.h"
#include "xsection/strain_limits.h"
#include "xsection/strain_state.h"

inline constexpr int Xmq_Result_Points = 256;

// Fields by mode as noted; mode 5 reuses the fields named in brackets.
struct Xmq_Result {
  double input[3];       // modes 2-4: N, My, Mz about the centroid as used
  double n;              // N of the final plane [F_t]
  double my;             // My about the centroid [y of F_t]
  double mz;             // Mz about the centroid [z of F_t]
  double factor;         // capacity factor λ, modes 3 and 4 [F_c]
  double aux;            // [y of F_c]
  double theta_deg;      // direction of the plane, degrees [z of F_c]
  double axis_deg;       // angle of the neutral axis, degrees [lever arm]
  double axis_y;         // point of the neutral axis [compression depth x]
  double axis_z;         //                           [effective depth d]
  double eps0;           // strain at the origin of the plane
  double work;           // [work slot, 0 on return]
  double eps_s_min;      // smallest steel strain [work slot]
  double eps_c_min;      // smallest concrete strain [work slot]
  double eps_c_max;      // largest concrete strain [work slot]
  double eps_s_max;      // largest steel strain
  double reinforcement;  // mode 4: reinforcement factor found
  double centroid_y;     // modes 2-4: centroid used
  double centroid_z;
  double sigma[Xmq_Result_Points];  // stress at each section point
  double eps[Xmq_Result_Points];    // strain at each section point
};

// Parameters of the reinforcement-factor solve.
struct Xmq_Reinforcement_Params {
  double f_min, f_max;  // bounds of the law factor
  double a_s;           // designable steel area
  double gamma;         // required safety; not positive: DIN 1045 rule
};

// Result of the reinforcement-factor solve: the capacity fields, the factor
// found and flags (0 found; 1 the lower bound governs; 2 even the upper
// bound is not enough; 0x1000 a capacity could not be computed).
struct Xmq_Reinforcement_Result : Xmq_Capacity_Result {
  double reinforcement;
  int flags;
};

// Always 1; the result is all zero after a failure or for an unknown mode.
int Xmq_Calc_Querschnitt(int mode, const double* input, Xmq_Result* result);

// Mode functions, 1 on success. plane: {θ rad, value 1, value 2, kind 16 or
// 32}; load: {N, My, Mz, 0} about the centroid.
int Xmq_Calc_Mode_Schnittgroessen(Xmq_Model* model, const double* plane, Xmq_Result* result);
int Xmq_Calc_Mode_Dehnungszustand(Xmq_Model* model, const double* load, Xmq_Result* result);
int Xmq_Calc_Mode_Traglast(Xmq_Model* model, const double* load, Xmq_Result* result);
int Xmq_Calc_Mode_Bewehrung(Xmq_Model* model, const double* load,
                            const Xmq_Reinforcement_Params* params, Xmq_Result* result);
int Xmq_Calc_Mode_Resultierende(Xmq_Model* model, const double* plane, Xmq_Result* result);
// The direct step of mode 4 (values: area and centroid of the concrete);
// 1 when it settled the factor, 0 when the solve has to follow.
int Xmq_Calc_Bewehrung_Direkt(Xmq_Model* model, const double* load,
                              const Xmq_Reinforcement_Params* params,
                              const Xmq_Section_Values* values, Xmq_Result* result);

// Strain and stress at the section points (at most Xmq_Result_Points).
int Xmq_Calc_Punktwerte(Xmq_Model* model, const Xmq_Plane* plane, Xmq_Result* result);
// The most compressed and the most stretched point of mode 5, into the
// work slots (y, z of the compressed point in work and eps_s_min, of the
// stretched point in eps_c_min and eps_c_max); 1 when both are known.
int Xmq_Calc_Randpunkte(Xmq_Model* model, const Xmq_Plane* plane, Xmq_Result* result);
// Law factor f at which the capacity factor equals the required safety;
// load about the origin. 1 when the result's capacity status is 0.
int Xmq_Calc_Bewehrungsfaktor(Xmq_Model* model, const double* load,
                              const Xmq_Reinforcement_Params* params,
                              const Xmq_Solver_Control* control, Xmq_Reinforcement_Result* result,
                              std::uint32_t options);
// DIN 1045 rule of the required safety by the largest steel strain ε_s
// (mm/m): 2.1 − (0.35/3)·ε_s within [1.75, 2.1].
double Xmq_Din_Sicherheitsbeiwert(double eps_s);
// γ unchanged when positive, else the DIN 1045 rule from the largest steel
// strain ε_s of the plane: 2.1 − (0.35/3)·ε_s within [1.75, 2.1]. The
// strain range goes to extremes when given; 0 only when it could not be
// computed.
int Xmq_Calc_Sicherheitsbeiwert(Xmq_Model* model, const Xmq_Plane* plane, double gamma,
                                double* gamma_out, Xmq_Strain_Range* extremes);
