// Strain state for given forces: the equation solve with its residual
// scales, start plane and residual callbacks, and the fallback through the
// ultimate capacity.
#include "xsection/strain_state.h"

#include <cmath>
#include <initializer_list>

#include "hostx/ptrarr.h"
#include "xsection/capacity.h"
#include "xsection/forces.h"
#include "xsection/hybrid_solver.h"
#include "xsection/section_values.h"

namespace {

// State of one equation solve, shared with the residual callbacks.
struct Solve_State {
  Xmq_Model* model = nullptr;
  double law_factor = 1.0;
  const double* load = nullptr;  // caller's load vector while a solve runs
  double target[4] = {0, 0, 0, 0};  // scaled target about the reference point
  double ys = 0.0, zs = 0.0;        // reference point
  double scale[4] = {1, 1, 1, 1};   // residual scales s_N, s_My, s_Mz, s_4
  double tol2 = 1e-8;
};
Solve_State state;

bool statistics_on = false;
int residual_count = 0;
int jacobian_count = 0;

constexpr double kStartStrain = -0.0001;

void Residual(int n, const double* x, double* fvec, double* fjac, int ld, int* flag,
              bool count_jacobian) {
  if (*flag != 1 && *flag != 2) return;
  Xmq_Plane plane;
  Xmq_Unknowns_To_Plane(n, x, &plane);
  const double ys = state.ys, zs = state.zs;
  const double* s = state.scale;
  if (*flag == 1) {
    if (statistics_on) ++residual_count;
    double f[4];
    if (!Calc_BTN_Querschnitt_Schnittgroessen(state.model, &plane, state.law_factor, f)) {
      for (int i = 0; i < n; ++i) fvec[i] = 0.0;
      return;
    }
    fvec[0] = f[0] * s[0] - state.target[0];
    fvec[1] = (f[1] - zs * f[0]) * s[1] - state.target[1];
    fvec[2] = (f[2] + ys * f[0]) * s[2] - state.target[2];
    if (n == 4) fvec[3] = f[3] * s[3] - state.target[3];
    double sum = 0.0;
    for (int i = 0; i < n; ++i) sum += fvec[i] * fvec[i];
    if (sum <= state.tol2) *flag = -1;
    return;
  }
  if (statistics_on && count_jacobian) ++jacobian_count;
  Xmq_Force_Sums d;
  if (!Xmq_Integrate_Querschnitt_Ableitungen(state.model, &plane, state.law_factor, &d)) {
    for (int j = 0; j < n; ++j)
      for (int i = 0; i < n; ++i) fjac[i + j * ld] = 0.0;
    return;
  }
  for (int j = 0; j < n; ++j) {
    const double* dj = d.d[j];
    // x0 = −eps0: the first column changes sign.
    const double sign = j == 0 ? -1.0 : 1.0;
    fjac[0 + j * ld] = sign * dj[0] * s[0];
    fjac[1 + j * ld] = sign * (dj[1] - zs * dj[0]) * s[1];
    fjac[2 + j * ld] = sign * (dj[2] + ys * dj[0]) * s[2];
    if (n == 4) fjac[3 + j * ld] = sign * dj[3] * s[3];
  }
}

// Residual scales from the section values (order 3): the scaled target has
// unit length, so the stop tolerance is relative.
void Residual_Scales(const Xmq_Section_Values& v, const double* load) {
  Xmq_Calc_Skalierung(&v, load, state.scale);
}

// Start estimate from the section values (order 2 or more): strain -0.0001
// less the mean prestrain at the centroid, and a curvature of fixed size in
// the direction that the load moment gives an elastic section.
void Start_Plane(const Xmq_Section_Values& v, const double* load, Xmq_Plane* plane) {
  Xmq_Model* model = state.model;
  *plane = {0.0, kStartStrain, 0.0, 0.0};
  Xmq_Update_Querschnitt(model, 0);

  // Mean of the smallest and largest prestrain of the concrete and steel laws.
  double lo = 0.0, hi = 0.0, m = 0.0;
  bool seen = false;
  for (int k = 0, n = Ptrarr_Count(model->groups); k < n; ++k) {
    auto* group = static_cast<const Xmq_Group*>(Ptrarr_Get(model->groups, k));
    if (!group || !group->law) continue;
    const int typ = Xmq_Law_Typ(group->law);
    if (typ != 1 && typ != 2) continue;
    const double e = group->law->compiled.own_plane.eps0;
    lo = seen ? std::fmin(lo, e) : e;
    hi = seen ? std::fmax(hi, e) : e;
    seen = true;
  }
  if (seen) m = (lo + hi) / 2.0;

  // a = moment about the first principal axis / I1, b = moment about the
  // second / I2; an elastic section curves by (−b, a) in the principal axes.
  double my = load[1] - v.zs * load[0], mz = load[2] + v.ys * load[0];
  const double r = std::sqrt(v.i1 * v.i1 + v.i2 * v.i2) * (v.area > 0.0 ? 1.0 / v.area : 1.0);
  // A centric load keeps a moment of the round-off of the centroid (a
  // symmetric polygon's centroid comes out near 1e-17, not 0): an
  // eccentricity below 1e-10 of the section's size counts as none, or the
  // start would carry a full curvature in a random direction.
  if (std::hypot(my, mz) <= 1e-10 * std::fabs(load[0]) * std::sqrt(r)) my = mz = 0.0;
  const double ca = std::cos(v.alpha), sa = std::sin(v.alpha);
  const double a = (mz * sa + my * ca) * (v.i1 > 0.0 ? 1.0 / v.i1 : 1.0);
  const double b = (mz * ca - my * sa) * (v.i2 > 0.0 ? 1.0 / v.i2 : 1.0);
  if (a != 0.0 || b != 0.0) {
    plane->theta = Xmq_Normalize_Angle(std::atan2(a, -b) + v.alpha);
    plane->kappa = r >= 0.0001 ? 0.01 / std::sqrt(r) : 1.0;
  }
  plane->eps0 = (kStartStrain - m) -
                (v.ys * std::cos(plane->theta) + v.zs * std::sin(plane->theta)) * plane->kappa;
}

}  // namespace

int Xmq_Unknown_Count(const Xmq_Model* model) { return Xmq_Has_Gruppenfaktor(model) ? 4 : 3; }

void Xmq_Plane_To_Unknowns(const Xmq_Plane* plane, int n, double* x) {
  x[0] = -plane->eps0;
  x[1] = plane->kappa * std::cos(plane->theta);
  x[2] = plane->kappa * std::sin(plane->theta);
  if (n == 4) x[3] = plane->group_factor;
}

void Xmq_Unknowns_To_Plane(int n, const double* x, Xmq_Plane* plane) {
  const double k2 = x[1] * x[1] + x[2] * x[2];
  plane->eps0 = -x[0];
  plane->kappa = std::sqrt(k2);
  plane->theta = k2 <= 0.0 ? 0.0 : Xmq_Normalize_Angle(std::atan2(x[2], x[1]));
  plane->group_factor = n == 4 ? x[3] : 0.0;
}

void Xmq_Get_Bezugspunkt(double* y, double* z) {
  if (y) *y = state.ys;
  if (z) *z = state.zs;
}

void Xmq_Set_Bezugspunkt(double y, double z) {
  state.ys = y;
  state.zs = z;
}

void Xmq_Calc_Skalierung(const Xmq_Section_Values* values, const double* load, double* scale) {
  if (!scale) return;
  for (int i = 0; i < 4; ++i) scale[i] = 1.0;
  if (!values || !load) return;
  const Xmq_Section_Values& v = *values;
  const double n = load[0], f4 = load[3];
  const double my = load[1] - v.zs * n, mz = load[2] + v.ys * n;
  const double i2 = v.i1 * v.i1 + v.i2 * v.i2;
  const double wn = v.area > 0.0 ? 1.0 / v.area : 1.0;
  const double wm = i2 > 0.0 ? 1.0 / std::sqrt(i2) : 1.0;
  const double w4 = v.g > 0.0 ? 1.0 / v.g : 1.0;
  const double d = n * n * wn + (my * my + mz * mz) * wm + f4 * f4 * w4;
  if (d <= 0.0) return;
  scale[0] = std::sqrt(wn / d);
  scale[1] = scale[2] = std::sqrt(wm / d);
  scale[3] = std::sqrt(w4 / d);
}

void Xmq_Calc_Residual_Scales(const double* load) {
  for (double& s : state.scale) s = 1.0;
  if (!load || !state.model) return;
  Xmq_Section_Values v;
  Xmq_Calc_Querschnittswerte(state.model, Xmq_Select_All, 3, &v);
  Residual_Scales(v, load);
}

void Xmq_Calc_Start_Plane(const double* load, Xmq_Plane* plane) {
  if (!plane) return;
  *plane = {0.0, kStartStrain, 0.0, 0.0};
  if (!load || !state.model) return;
  Xmq_Section_Values v;
  Xmq_Calc_Querschnittswerte(state.model, Xmq_Select_All, 2, &v);
  Start_Plane(v, load, plane);
}

void Xmq_Residuum_3(const int* n, const double* x, double* fvec, double* fjac, const int* ldfjac,
                    int* flag) {
  Residual(*n, x, fvec, fjac, *ldfjac, flag, true);
}

void Xmq_Residuum_4(const int* n, const double* x, double* fvec, double* fjac, const int* ldfjac,
                    int* flag) {
  Residual(*n, x, fvec, fjac, *ldfjac, flag, false);
}

int Xmq_Solve_Dehnungsebene(Xmq_Model* model, const double* load,
                            const Xmq_Solver_Control* control, double law_factor,
                            Xmq_Strain_Plane* plane, std::uint32_t options) {
  if (!model || !load || !plane) return 0;
  const int n = Xmq_Unknown_Count(model);
  const Xmq_Solver_Control c = control ? *control : Xmq_Default_Control;
  state.tol2 = c.tolerance * c.tolerance;
  state.model = model;
  state.law_factor = law_factor;
  state.load = load;

  // One computation of the section values serves the reference point, the
  // residual scales and the start plane.
  Xmq_Section_Values v;
  Xmq_Calc_Querschnittswerte(model, Xmq_Select_All, 3, &v);
  state.ys = v.ys;
  state.zs = v.zs;
  Residual_Scales(v, load);
  state.target[0] = load[0] * state.scale[0];
  state.target[1] = (load[1] - state.zs * load[0]) * state.scale[1];
  state.target[2] = (load[2] + state.ys * load[0]) * state.scale[2];
  state.target[3] = load[3] * state.scale[3];
  if (!(options & Xmq_Solve_Use_Start)) Start_Plane(v, load, plane);

  double x[4], fvec[4] = {0, 0, 0, 0}, fjac[16], work[34];
  Xmq_Plane_To_Unknowns(plane, n, x);
  const double xtol = 0.001 * c.tolerance;
  int limit = c.max_iterations, code = 0, count = 0;
  const int lwork = n * (n + 13) / 2;
  Hyb_Solve_With_Jacobian(n == 4 ? Xmq_Residuum_4 : Xmq_Residuum_3, &n, x, fvec, fjac, &n, &xtol,
                          &limit, &code, work, &lwork, &count);

  Xmq_Unknowns_To_Plane(n, x, plane);
  double sum = 0.0;
  for (int i = 0; i < n; ++i) sum += fvec[i] * fvec[i];
  plane->residual = std::sqrt(sum);
  plane->iterations = count;
  plane->status = code + 1;
  state.model = nullptr;
  state.load = nullptr;
  return code == -1 ? 1 : 0;
}

int Xmq_Calc_Dehnungsebene(Xmq_Model* model, const double* load, double law_factor,
                           const Xmq_Solver_Control* control, Xmq_Strain_Plane* plane,
                           std::uint32_t options) {
  if (!plane) return 0;
  plane->status = 1;
  if (!model || !load) return 0;
  if (Xmq_Solve_Dehnungsebene(model, load, control, law_factor, plane, options)) return 1;
  if (options & Xmq_Solve_No_Fallback) return 0;

  int iterations = plane->iterations;
  Xmq_Capacity_Result capacity;
  const int found =
      Xmq_Calc_Grenztragfaehigkeit(model, load, law_factor, control, &capacity, 0, 1.0);
  iterations += capacity.iterations;
  // A capacity factor of 0 gives no plane to restart from: the strain state
  // fails, and the plane keeps the failed first attempt with its status.
  if (!found || capacity.factor == 0.0) {
    plane->iterations = iterations;
    return 0;
  }
  int result = 0;
  for (double t : {8.0, 4.0, 2.0, 1.0}) {
    const double s = 1.0 / (capacity.factor * t);
    plane->theta = capacity.theta;
    plane->eps0 = capacity.eps0 * s;
    plane->kappa = capacity.kappa * s;
    plane->group_factor = capacity.group_factor * s;
    const double saved = Xmq_Set_Prestrain_Scale(s);
    result = Xmq_Solve_Dehnungsebene(model, load, control, law_factor, plane, Xmq_Solve_Use_Start);
    Xmq_Set_Prestrain_Scale(saved);
    iterations += plane->iterations;
    if (result) break;
  }
  plane->iterations = iterations;
  return result;
}

int Xmq_Calc_Dehnungsebene_Default(Xmq_Model* model, const double* load, double* out) {
  if (!out) return 0;
  const Xmq_Solver_Control control = {0.000001, 100};
  Xmq_Strain_Plane plane{};
  if (!Xmq_Calc_Dehnungsebene(model, load, 1.0, &control, &plane, 0)) return 0;
  out[0] = plane.theta;
  out[1] = plane.eps0;
  out[2] = plane.kappa;
  out[3] = plane.group_factor;
  return 1;
}

int Xmq_Set_Solver_Statistik(int on) {
  int previous = statistics_on ? 1 : 0;
  statistics_on = on != 0;
  return previous;
}

void Xmq_Reset_Solver_Statistik() { residual_count = jacobian_count = 0; }

void Xmq_Get_Solver_Statistik(int* residual_evaluations, int* jacobian_evaluations) {
  if (residual_evaluations) *residual_evaluations = residual_count;
  if (jacobian_evaluations) *jacobian_evaluations = jacobian_count;
}
