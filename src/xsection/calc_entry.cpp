// Calculation entry and modes: the conversion of the input, the five mode
// functions, the section points, the extreme points of mode 5, the direct
// reinforcement step and the reinforcement-factor solve (regula falsi of
// the Illinois kind with a refinement by an equation solve in the plane and
// ln f).
//
// Bounds of the solves:
// - the regula falsi ends after kMaxFalsiSteps points with the end of the
//   larger factor, as after its own stop test, so that a bracket that does
//   not close cannot hang the run;
// - a model with more section points than the result holds reports the
//   first Xmq_Result_Points of them;
// - a capacity search that fails at a factor inside the bracket does not end
//   the reinforcement-factor solve: points nearer either end are tried
//   (kCapacityRetries) before the solve reports the failure.
// In the refinement the column of ln f is exact: the forces are linear in
// the law factor f, so dF/d(ln f) = F(f) − F(0).
#include "xsection/calc_entry.h"

#include <algorithm>
#include <cmath>

#include "base/math_constants.h"
#include "hostx/ptrarr.h"
#include "xsection/forces.h"
#include "xsection/hybrid_solver.h"
#include "xsection/planes.h"

namespace {

// Radians per degree. Planes and axes are computed in radians, while the input angle of modes 1
// and 5 and the reported theta_deg and axis_deg are in degrees, so the factor is applied once on
// the way in and once on the way out.
constexpr double kDegree = 0.017453292519943295;
constexpr Xmq_Solver_Control kControl = {0.000001, 100};
constexpr int kMaxFalsiSteps = 100;
// Further factors tried when the capacity search misses at one (Xmq_Calc_Bewehrungsfaktor).
constexpr int kCapacityRetries = 6;

double Dot3(const double* a, const double* b) {
  return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

// Centroid of the concrete (order 1).
Xmq_Section_Values Concrete_Values(Xmq_Model* model) {
  Xmq_Section_Values v{};
  Xmq_Calc_Querschnittswerte(model, Xmq_Select_Concrete, 1, &v);
  return v;
}

// Load about the centroid back to the origin.
void To_Origin(const double* load, const Xmq_Section_Values& v, double* out) {
  out[0] = load[0];
  // Moving the reference point adds the moment of N and leaves N alone. With N = -100, zs = 0.2
  // and My = 10 the moment about the origin is 10 + 0.2 * -100 = -10. Store_Forces applies the
  // opposite signs and gets 10 back; the two must change together.
  out[1] = load[1] + v.zs * load[0];
  out[2] = load[2] - v.ys * load[0];
  out[3] = 0.0;
}

// Forces about the origin stored about the centroid, each divided by d
// (0 when d is 0).
void Store_Forces(const double* f, const Xmq_Section_Values& v, double d, Xmq_Result* r) {
  const double s = d != 0.0 ? 1.0 / d : 0.0;
  r->n = f[0] * s;
  r->my = (f[1] - v.zs * f[0]) * s;
  r->mz = (f[2] + v.ys * f[0]) * s;
}

// Strain of the plane at a point and the stress of a law there.
void Point_Value(Xmq_Model* model, const Xmq_Plane* plane, const Xmq_Stress_Strain_Law* law,
                 double y, double z, int* k, Xmq_Result* r) {
  // A full result only stops the storing. The walk over the groups goes on, so a malformed group
  // behind the last stored point still makes it fail.
  if (*k >= Xmq_Result_Points) return;
  double eps = 0.0, sigma = 0.0;
  Xmq_Calc_Dehnung(model, plane, y, z, &eps);
  // A group without a law keeps the stress 0; its strain is stored all the same.
  if (law) Xmq_Calc_Spannung(law, eps, &sigma);
  r->eps[*k] = eps;
  r->sigma[*k] = sigma;
  ++*k;
}

// Visits the section points of every group: the start node of each edge of
// an area, the nodes of a point group, 32 points of the equal-area polygon of
// a circle, start and end node of each edge of a line group.
template <typename Visit>
bool For_Each_Point(const Xmq_Model* model, Visit visit) {
  for (int g = 0, ng = Ptrarr_Count(model->groups); g < ng; ++g) {
    auto* group = static_cast<const Xmq_Group*>(Ptrarr_Get(model->groups, g));
    if (!group) return false;
    // A circle is described by centre and radius alone, so an empty member list is an error only
    // for the other kinds. A false return does not take back the points already visited.
    if (group->kind != Xmq_Group_Circle && Ptrarr_Count(group->members) < 1) return false;
    switch (group->kind) {
      case Xmq_Group_Area:
        for (int i = 0, n = Xmq_Get_Flaechenkantenanzahl(group); i < n; ++i) {
          const Xmq_Edge* e = Xmq_Get_Flaechenkante(group, i);
          if (!e || !e->start) return false;
          visit(group, e->start->y, e->start->z);
        }
        break;
      case Xmq_Group_Points:
        for (int i = 0, n = Xmq_Get_Punktanzahl(group); i < n; ++i) {
          const Xmq_Group_Entry* entry = Xmq_Get_Punkt(group, i);
          if (!entry || !entry->item) return false;
          const Xmq_Node* node = Xmq_Entry_Node(entry);
          visit(group, node->y, node->z);
        }
        break;
      case Xmq_Group_Circle: {
        if (!group->centre) return false;
        const double phi = 2.0 * kPi / 32.0;
        // A polygon of 32 corners at radius r' has the area 16 r'² sin(phi), the circle 16 r² phi;
        // equating them gives this root. The corners lie about 0.3 % outside the circle: a radius
        // of 0.5 gives 0.5016.
        const double r = std::fabs(group->radius) * std::sqrt(phi / std::sin(phi));
        // The sign of the radius sets only the sense in which the corners are visited; their
        // positions are the same, as fabs is taken above.
        const double turn = group->radius < 0.0 ? -1.0 : 1.0;
        for (int i = 0; i < 32; ++i)
          visit(group, group->centre->y + r * std::cos(turn * i * phi),
                group->centre->z + r * std::sin(turn * i * phi));
        break;
      }
      case Xmq_Group_Lines:
        for (int i = 0, n = Xmq_Get_Linienanzahl(group); i < n; ++i) {
          const Xmq_Group_Entry* entry = Xmq_Get_Linie(group, i);
          if (!entry || !entry->item) return false;
          const Xmq_Edge* e = Xmq_Entry_Edge(entry);
          if (!e->start || !e->end) return false;
          // Both ends are visited for each edge, so a node shared by two edges of the group comes
          // up twice and takes two places in the result.
          visit(group, e->start->y, e->start->z);
          visit(group, e->end->y, e->end->z);
        }
        break;
      default:
        return false;
    }
  }
  return true;
}

// Plane direction, origin strain, extreme strains, neutral axis and section
// points of a plane.
bool Store_Plane(Xmq_Model* model, const Xmq_Plane& plane, Xmq_Result* r) {
  r->eps0 = plane.eps0;
  r->theta_deg = plane.theta / kDegree;
  Xmq_Strain_Range range;
  // eps0 and theta are already written when this fails. Callers must not read a result after a
  // false return; Xmq_Calc_Querschnitt wipes it.
  if (!Xmq_Calc_Dehnungsbereich(model, &plane, &range)) return false;
  r->eps_s_min = range.s_min;
  r->eps_c_min = range.c_min;
  r->eps_c_max = range.c_max;
  r->eps_s_max = range.s_max;
  double axis[3];
  Xmq_Calc_Nulllinie(model, &plane, axis);
  r->axis_deg = axis[0] / kDegree;
  r->axis_y = axis[1];
  r->axis_z = axis[2];
  return Xmq_Calc_Punktwerte(model, &plane, r) != 0;
}

// The plane of a {θ, value 1, value 2, kind} input.
bool Convert_Plane(Xmq_Model* model, const double* in, Xmq_Plane* plane) {
  const double values[3] = {in[0], in[1], in[2]};
  // The kind travels as a double in the input array, so it is compared exactly: 16 selects the
  // first kind, every other value the second. The angle in[0] must already be in radians.
  const std::uint32_t kind = in[3] == 16.0 ? 0x10u : 0x20u;
  return Xmq_Calc_Ebene_Aus_Randdehnungen(model, values, kind, plane) != 0;
}

// Centroid of the concrete, stored with the result, and the load about the
// centroid moved back to the origin.
Xmq_Section_Values Centroid_And_Origin(Xmq_Model* model, const double* load, Xmq_Result* r,
                                       double* origin) {
  const Xmq_Section_Values v = Concrete_Values(model);
  r->centroid_y = v.ys;
  r->centroid_z = v.zs;
  To_Origin(load, v, origin);
  return v;
}

// The forces of a plane (divided by d) about the centroid and the values of
// the plane; 1 on success.
int Store_Result(Xmq_Model* model, const Xmq_Plane& plane, const double* f,
                 const Xmq_Section_Values& v, double d, Xmq_Result* r) {
  // d is 1 where f belongs to the load itself. The capacity modes pass their load factor, so that
  // forces found at the limit state are shown at the level of the given load.
  Store_Forces(f, v, d, r);
  return Store_Plane(model, plane, r) ? 1 : 0;
}

double Gamma_Of(Xmq_Model* model, const Xmq_Plane& plane, double gamma) {
  // A positive gamma comes back unchanged; otherwise the value follows from the largest steel
  // strain of the plane, and so differs from plane to plane.
  double g = gamma;
  Xmq_Calc_Sicherheitsbeiwert(model, &plane, gamma, &g, nullptr);
  return g;
}

// ---- Refinement of the reinforcement-factor solve ----

struct Refine_State {
  Xmq_Model* model = nullptr;
  double target[3] = {0, 0, 0};  // γ × scaled load about the centroid
  double scale[4] = {1, 1, 1, 1};
  double ys = 0.0, zs = 0.0;
  // Bounds of ln f. They are applied in Law_Factor and not to the unknown itself, which the solver
  // may carry beyond them.
  double ln_lo = 0.0, ln_hi = 0.0;
  // Square of the tolerance, compared with the sum of the four squared residuals, which saves the
  // root.
  double tol2 = 1e-8;
};
// The solver's callback has no argument for user data, so Refine_Solve hands its problem over
// here. Only one refinement may run at a time, and the callback is usable only between the filling
// and the reset of the model there.
Refine_State refine;

double Law_Factor(double x3) {
  return std::exp(std::clamp(x3, refine.ln_lo, refine.ln_hi));
}

// Takes forces about the origin, moves them to the centroid held in refine and scales them. The
// step is linear, so the Jacobian sends derivatives through it as well; a constant term added here
// would spoil those columns.
void Scaled(const double* f, double* out) {
  out[0] = f[0] * refine.scale[0];
  out[1] = (f[1] - refine.zs * f[0]) * refine.scale[1];
  out[2] = (f[2] + refine.ys * f[0]) * refine.scale[2];
}

// Returns the utilisation that reaches 1 at the limit state, the same entry that mode 2 tests. The
// value counts only when ok is true.
double Utilisation(const Xmq_Plane& plane, bool* ok) {
  double u[3] = {0, 0, 0};
  *ok = Xmq_Calc_Dehnungsausnutzung(refine.model, &plane, u) != 0;
  return u[1];
}

// Four equations in four unknowns: x[0] to x[2] describe the plane, x[3] is ln f. Three residuals
// balance the scaled forces against the target, the fourth asks for a utilisation of 1. Flag 1
// wants the residuals, flag 2 the Jacobian, stored column by column; other flags are left alone.
void Refine_Residual(const int* n, const double* x, double* fvec, double* fjac, const int* ldfjac,
                     int* flag) {
  if (*flag != 1 && *flag != 2) return;
  Xmq_Plane plane;
  Xmq_Unknowns_To_Plane(3, x, &plane);
  const double f = Law_Factor(x[3]);
  if (*flag == 1) {
    double forces[4], s[3];
    if (!Xmq_Integrate_Querschnitt(refine.model, &plane, forces, f)) {
      // The zeros do not pass for a solution: the flag stays 1 here, and Refine_Solve accepts only
      // an end by flag -1.
      for (int i = 0; i < *n; ++i) fvec[i] = 0.0;
      return;
    }
    Scaled(forces, s);
    for (int i = 0; i < 3; ++i) fvec[i] = s[i] - refine.target[i];
    bool ok;
    const double u = Utilisation(plane, &ok);
    fvec[3] = ok ? 1.0 - u : 0.0;
    double sum = 0.0;
    for (int i = 0; i < 4; ++i) sum += fvec[i] * fvec[i];
    // The negative flag ends the solve from inside the callback. This is the one end that counts
    // as converged, so the tolerance is judged on the residuals and not on the solver's step size.
    if (sum <= refine.tol2) *flag = -1;
    return;
  }
  const int ld = *ldfjac;
  Xmq_Force_Sums d;
  double f_zero[4];
  // The integration with law factor 0 gives the part of the forces that f does not scale; the last
  // column is built from the difference.
  if (!Xmq_Integrate_Querschnitt_Ableitungen(refine.model, &plane, f, &d) ||
      !Xmq_Integrate_Querschnitt(refine.model, &plane, f_zero, 0.0)) {
    for (int j = 0; j < 4; ++j)
      for (int i = 0; i < 4; ++i) fjac[i + j * ld] = 0.0;
    return;
  }
  for (int j = 0; j < 3; ++j) {
    double col[3];
    Scaled(d.d[j], col);
    const double sign = j == 0 ? -1.0 : 1.0;  // x0 = −eps0
    for (int i = 0; i < 3; ++i) fjac[i + j * ld] = sign * col[i];
    double xp[3] = {x[0], x[1], x[2]}, xm[3] = {x[0], x[1], x[2]};
    xp[j] += 0.001;
    xm[j] -= 0.001;
    Xmq_Plane pp, pm;
    Xmq_Unknowns_To_Plane(3, xp, &pp);
    Xmq_Unknowns_To_Plane(3, xm, &pm);
    bool okp, okm;
    const double up = Utilisation(pp, &okp), um = Utilisation(pm, &okm);
    // Central difference over 2 * 0.001, hence the factor 500; the minus sign comes from the
    // residual 1 - u. With up = 0.81 and um = 0.79 the entry is -500 * 0.02 = -10.
    fjac[3 + j * ld] = okp && okm ? -500.0 * (up - um) : 0.0;
  }
  // Linear in f: dF/d(ln f) = F(f) − F(0).
  const double dl[4] = {d.f[0] - f_zero[0], d.f[1] - f_zero[1], d.f[2] - f_zero[2], 0.0};
  double col[3];
  Scaled(dl, col);
  for (int i = 0; i < 3; ++i) fjac[i + 3 * ld] = col[i];
  // The utilisation is computed from the plane alone, so its residual does not change with f.
  fjac[3 + 3 * ld] = 0.0;
}

// Equation solve from a plane and a factor; true when converged.
bool Refine_Solve(Xmq_Model* model, const double* load, double gamma, double f,
                  const Xmq_Plane& start, double ln_lo, double ln_hi,
                  const Xmq_Solver_Control& control, Xmq_Reinforcement_Result* result) {
  // This centroid serves the equations only and need not be the concrete centroid the results
  // refer to. Residual and target are moved by the same values, so the choice does not shift the
  // solution.
  Xmq_Section_Values v{};
  Xmq_Calc_Querschnittswerte(model, Xmq_Select_All, 3, &v);
  refine.model = model;
  refine.ys = v.ys;
  refine.zs = v.zs;
  Xmq_Calc_Skalierung(&v, load, refine.scale);
  double scaled[3];
  // Needs ys, zs and scale in refine, so it must come after the scaling call. The load passed in
  // is about the origin, like the integrated forces.
  Scaled(load, scaled);
  for (int i = 0; i < 3; ++i) refine.target[i] = gamma * scaled[i];
  refine.ln_lo = ln_lo;
  refine.ln_hi = ln_hi;
  refine.tol2 = control.tolerance * control.tolerance;

  const int n = 4;
  // 34 is n (n + 13) / 2 for n = 4, the work length of MINPACK's hybrj1, whose argument order this
  // call resembles. Another number of unknowns needs other sizes for all four arrays and for
  // lwork.
  double x[4], fvec[4] = {0, 0, 0, 0}, fjac[16], work[34];
  Xmq_Plane_To_Unknowns(&start, 3, x);
  // The floor keeps the logarithm finite at f = 0; the caller uses the same floor for the bounds.
  x[3] = std::log(std::max(f, 1e-10));
  const double xtol = 0.001 * control.tolerance;
  int limit = control.max_iterations, code = 0, count = 0;
  const int lwork = 34;
  Hyb_Solve_With_Jacobian(Refine_Residual, &n, x, fvec, fjac, &n, &xtol, &limit, &code, work,
                          &lwork, &count);
  refine.model = nullptr;
  // Counted before the test for convergence, so that the iterations of a failed refinement enter
  // the caller's total too. The caller sets the count to 0 beforehand.
  result->iterations += count;
  // Up to here only the iteration count of the result has changed; after a failure the regula
  // falsi goes on as if the refinement had not been tried.
  if (code != -1) return false;

  Xmq_Plane plane;
  Xmq_Unknowns_To_Plane(3, x, &plane);
  // Read through the same clamp as in the residual, so the reported factor is the one the
  // equations were solved with and lies within the bounds.
  const double factor = Law_Factor(x[3]);
  static_cast<Xmq_Plane&>(*result) = plane;
  Xmq_Integrate_Querschnitt(model, &plane, result->forces, factor);
  const double ff = Dot3(load, load);
  // Projection of the forces on the load. Load (-100, 20, 0) and forces (-175, 35, 0) give 18200 /
  // 10400 = 1.75. A zero load has no direction and gives 0.
  result->factor = ff > 0.0 ? Dot3(load, result->forces) / ff : 0.0;
  double sum = 0.0;
  for (double r : fvec) sum += r * r;
  result->residual = std::sqrt(sum);
  result->utilisation = 1.0 - fvec[3];
  result->status = 0;
  result->reinforcement = factor;
  result->flags = 0;
  return true;
}

// One end of the regula falsi: a factor, its g and its capacity record.
struct Falsi_End {
  double f = 0.0;
  // Capacity factor divided by gamma, minus 1: negative where the reinforcement is too small, 0 at
  // the solution. The default -1 stands for no capacity at all, which is what the solve assumes at
  // f = 0 without a search.
  double g = -1.0;
  bool has_record = false;
  Xmq_Capacity_Result record{};
};

// The start plane at weight w between the two ends (w 1: the lo end).
Xmq_Plane Start_Between(const Falsi_End& lo, const Falsi_End& hi, double w) {
  Xmq_Plane_Components a{}, b{};
  if (lo.has_record) Xmq_Plane_To_Components(&lo.record, &a);
  // The hi end must hold a record; only lo may be without one, and then counts as the zero plane.
  // The mix is made in eps0, ky and kz because directions given as angles cannot be averaged
  // across the jump at a full turn.
  Xmq_Plane_To_Components(&hi.record, &b);
  const Xmq_Plane_Components mix = {w * a.eps0 + (1.0 - w) * b.eps0, w * a.ky + (1.0 - w) * b.ky,
                                    w * a.kz + (1.0 - w) * b.kz, 0.0};
  Xmq_Plane start;
  Xmq_Components_To_Plane(&mix, &start);
  return start;
}

// Capacity at f, first from a start plane (options 1), then without it.
bool Capacity_From(Xmq_Model* model, const double* load, double f, const Xmq_Plane* start,
                   const Xmq_Solver_Control* control, Xmq_Capacity_Result* out, int* iterations) {
  if (start) {
    // The search takes its start plane from the output record, so the plane is copied there first.
    // Only the plane part of the record is set.
    static_cast<Xmq_Plane&>(*out) = *start;
    const int found = Xmq_Calc_Grenztragfaehigkeit(model, load, f, control, out, 1, 1.0);
    *iterations += out->iterations;
    if (found) return true;
  }
  // Second try without a start plane, as a poor start can make the first one miss. The iterations
  // of both tries are counted.
  const int found = Xmq_Calc_Grenztragfaehigkeit(model, load, f, control, out, 0, 1.0);
  *iterations += out->iterations;
  return found != 0;
}

int Finish(Xmq_Reinforcement_Result* result, const Xmq_Capacity_Result& record, double f, int flags,
           int iterations) {
  // Copies the whole capacity record, its own iteration count included, so the total must be
  // written after it. Flags: 0 solved, 1 held at the lower bound, 2 the upper bound does not
  // suffice, 0x1000 no capacity found. The return value follows the status of the record and not
  // the flags, so 1 and 2 can come with success.
  static_cast<Xmq_Capacity_Result&>(*result) = record;
  result->iterations = iterations;
  result->reinforcement = f;
  result->flags = flags;
  return result->status == 0 ? 1 : 0;
}

}  // namespace

double Xmq_Din_Sicherheitsbeiwert(double eps_s) {
  if (eps_s < 0.0) return 2.1;
  // Falls in a straight line from 2.1 at strain 0 to 1.75 at strain 3: a strain of 1.5 gives 2.1 -
  // 0.175 = 1.925. Beyond 3 it stays at 1.75.
  const double reduction = 0.35 / 3.0 * eps_s;
  return reduction >= 0.35 ? 1.75 : 2.1 - reduction;
}

int Xmq_Calc_Sicherheitsbeiwert(Xmq_Model* model, const Xmq_Plane* plane, double gamma,
                                double* gamma_out, Xmq_Strain_Range* extremes) {
  // Written first, so that the output is set even when the strain range below cannot be found.
  if (gamma_out) *gamma_out = gamma;
  // The strain range costs a pass over the section and is skipped when gamma is given and nobody
  // asks for the extremes.
  if (gamma > 0.0 && !extremes) return 1;
  Xmq_Strain_Range range{};
  if (!Xmq_Calc_Dehnungsbereich(model, plane, &range)) return 0;
  if (extremes) *extremes = range;
  if (gamma_out && !(gamma > 0.0)) *gamma_out = Xmq_Din_Sicherheitsbeiwert(range.s_max);
  return 1;
}

int Xmq_Calc_Punktwerte(Xmq_Model* model, const Xmq_Plane* plane, Xmq_Result* result) {
  if (!model || !plane || !result) return 0;
  // Runs on across the groups, so the index of a stored point is its place in the order of
  // For_Each_Point.
  int k = 0;
  return For_Each_Point(model,
                        [&](const Xmq_Group* group, double y, double z) {
                          Point_Value(model, plane, group->law, y, z, &k, result);
                        })
             ? 1
             : 0;
}

int Xmq_Calc_Randpunkte(Xmq_Model* model, const Xmq_Plane* plane, Xmq_Result* result) {
  if (!model || !plane || !result) return 0;
  bool has_c = false, has_t = false;
  double e_c = 0.0, y_c = 0.0, z_c = 0.0, e_t = 0.0, y_t = 0.0, z_t = 0.0;
  For_Each_Point(model, [&](const Xmq_Group* group, double y, double z) {
    double eps = 0.0;
    Xmq_Calc_Dehnung(model, plane, y, z, &eps);
    const bool concrete_side = group->kind == Xmq_Group_Area || group->kind == Xmq_Group_Circle;
    // Strict comparisons: of several points with the same strain the first visited one is kept.
    // Areas and circles compete for the smallest strain, point and line groups for the largest.
    if (concrete_side && (!has_c || eps < e_c)) {
      has_c = true;
      e_c = eps;
      y_c = y;
      z_c = z;
    } else if (!concrete_side && (!has_t || eps > e_t)) {
      has_t = true;
      e_t = eps;
      y_t = y;
      z_t = z;
    }
  });
  // Both points count when the strain changes sign between them. If only one side of zero occurs,
  // the point of the other side is put at the origin: strains 0.5 and 2 drop the compression
  // point, -2 and -0.5 the tension point. The branch for strains that just touch 0 must stay ahead
  // of these two, or a concrete strain of exactly 0 would count as pure tension.
  bool known = false;
  if (has_c && has_t && e_c < 0.0 && e_t > 0.0) {
    known = true;
  } else if (has_c && has_t && e_t >= 0.0 && e_c <= 0.0) {
    known = false;
  } else if (has_t && e_t >= 0.0) {
    y_c = z_c = 0.0;
    known = true;
  } else if (has_c && (!has_t || e_t < 0.0)) {
    y_t = z_t = 0.0;
    known = true;
  }
  // The four coordinates are lent to fields that mean something else in the other modes.
  // Xmq_Calc_Mode_Resultierende reads them straight after the call and sets the fields back to 0.
  result->work = y_c;
  result->eps_s_min = z_c;
  result->eps_c_min = y_t;
  result->eps_c_max = z_t;
  return known ? 1 : 0;
}

int Xmq_Calc_Mode_Schnittgroessen(Xmq_Model* model, const double* in, Xmq_Result* r) {
  if (!model || !in || !r) return 0;
  Xmq_Plane plane;
  if (!Convert_Plane(model, in, &plane)) return 0;
  double f[4];
  if (!Calc_BTN_Querschnitt_Schnittgroessen(model, &plane, 1.0, f)) return 0;
  const Xmq_Section_Values v = Concrete_Values(model);
  return Store_Result(model, plane, f, v, 1.0, r);
}

int Xmq_Calc_Mode_Dehnungszustand(Xmq_Model* model, const double* load, Xmq_Result* r) {
  if (!model || !load || !r) return 0;
  double origin[4];
  const Xmq_Section_Values v = Centroid_And_Origin(model, load, r, origin);
  Xmq_Strain_Plane sp{};
  if (!Xmq_Calc_Dehnungsebene(model, origin, 1.0, &kControl, &sp, 0)) return 0;
  Xmq_Plane plane = sp;
  double u[3];
  if (!Xmq_Calc_Dehnungsausnutzung(model, &plane, u)) return 0;
  // A load just above the limit gets a second chance. Below a utilisation of 1.2 the capacity
  // search decides: a factor above 0.995 means the load misses the capacity by less than half a
  // percent, and the plane of the limit state is reported in its place.
  if (u[1] > 1.0) {
    if (u[1] >= 1.2) return 0;
    Xmq_Capacity_Result cap{};
    if (!Xmq_Calc_Traglast(model, origin, 1.0, &kControl, &cap, 0) || !(cap.factor > 0.995))
      return 0;
    plane = cap;
  }
  // Integrated again from the plane that is reported, so that forces and strains in the result
  // belong together even after the plane was replaced.
  double f[4];
  if (!Calc_BTN_Querschnitt_Schnittgroessen(model, &plane, 1.0, f)) return 0;
  return Store_Result(model, plane, f, v, 1.0, r);
}

int Xmq_Calc_Mode_Traglast(Xmq_Model* model, const double* load, Xmq_Result* r) {
  if (!model || !load || !r) return 0;
  double origin[4];
  const Xmq_Section_Values v = Centroid_And_Origin(model, load, r, origin);
  Xmq_Capacity_Result cap{};
  if (!Xmq_Calc_Traglast(model, origin, 1.0, &kControl, &cap, 0)) return 0;
  r->factor = cap.factor;
  return Store_Result(model, cap, cap.forces, v, cap.factor, r);
}

int Xmq_Calc_Bewehrung_Direkt(Xmq_Model* model, const double* load,
                              const Xmq_Reinforcement_Params* params,
                              const Xmq_Section_Values* values, Xmq_Result* r) {
  if (!model || !load || !params || !values || !r) return 0;
  const double f0 = params->f_min;
  // Written as a negated condition so that a NaN is turned away too. A return of 0 means only that
  // the direct step does not apply; mode 4 then runs the factor solve.
  if (!(f0 >= 0.0001 && params->a_s > 0.0 && values->area >= 0.0001)) return 0;
  double origin[4];
  // The load comes in about the centroid in values, unlike that of Xmq_Calc_Bewehrungsfaktor,
  // which is taken about the origin.
  To_Origin(load, *values, origin);
  Xmq_Capacity_Result cap{};
  if (!Xmq_Calc_Traglast(model, origin, f0, &kControl, &cap, 0)) return 0;
  const double gamma = Gamma_Of(model, cap, params->gamma);
  if (!(gamma > 0.0) || !(cap.factor / gamma > 1.0)) return 0;
  // One proportional step down from f_min: f0 = 0.5, gamma = 1.75 and a capacity factor of 3.5
  // give f = 0.25. The capacity is searched again at this f, and that second factor is the one
  // reported.
  const double f = f0 * gamma / cap.factor;
  if (!Xmq_Calc_Traglast(model, origin, f, &kControl, &cap, 0)) return 0;
  r->factor = cap.factor;
  r->reinforcement = f;
  return Store_Result(model, cap, cap.forces, *values, cap.factor, r);
}

int Xmq_Calc_Mode_Bewehrung(Xmq_Model* model, const double* load,
                            const Xmq_Reinforcement_Params* params, Xmq_Result* r) {
  if (!model || !load || !params || !r) return 0;
  double origin[4];
  const Xmq_Section_Values v = Centroid_And_Origin(model, load, r, origin);
  Xmq_Reinforcement_Params p = *params;
  if (p.gamma < 0.0001) p.gamma = 0.0;  // the DIN 1045 rule
  if (Xmq_Calc_Bewehrung_Direkt(model, load, &p, &v, r)) return 1;
  Xmq_Reinforcement_Result rf{};
  // Only a failed capacity search is turned away by its flag. Results held at a bound (flags 1 and
  // 2) are stored like a solved one.
  if (!Xmq_Calc_Bewehrungsfaktor(model, origin, &p, &kControl, &rf, 0) || (rf.flags & 0x1000))
    return 0;
  r->factor = rf.factor;
  r->reinforcement = rf.reinforcement;
  return Store_Result(model, rf, rf.forces, v, rf.factor, r);
}

int Xmq_Calc_Mode_Resultierende(Xmq_Model* model, const double* in, Xmq_Result* r) {
  if (!model || !in || !r) return 0;
  Xmq_Plane plane;
  if (!Convert_Plane(model, in, &plane)) return 0;
  double parts[6];
  if (!Xmq_Calc_Zug_Druck_Resultierende(model, &plane, 1.0, parts)) return 0;
  // Two resultants of three values each: a force and the y and z of its point. They fill fields
  // with other meanings in the other modes; theta_deg and axis_deg hold lengths here.
  r->n = parts[0];
  r->my = parts[1];
  r->mz = parts[2];
  r->factor = parts[3];
  r->aux = parts[4];
  r->theta_deg = parts[5];
  r->axis_deg = 0.0;
  if (parts[0] != 0.0 && parts[3] != 0.0)
    r->axis_deg = std::hypot(parts[1] - parts[4], parts[2] - parts[5]);
  else if (parts[0] == 0.0 && parts[3] == 0.0)
    return 1;
  double axis[3];
  Xmq_Calc_Nulllinie(model, &plane, axis);
  const int known = Xmq_Calc_Randpunkte(model, &plane, r);
  if (known) {
    const double a = axis[0], ya = axis[1], za = axis[2];
    const double yc = r->work, zc = r->eps_s_min, yt = r->eps_c_min, zt = r->eps_c_max;
    // Distances at right angles to the neutral axis, measured from the compression point: to the
    // axis, and to the tension point. With a = 90°, yc = -0.25, ya = -0.1 and yt = 0.2 they are
    // 0.15 and 0.45. The sign depends on the direction of the axis.
    r->axis_y = (ya - yc) * std::sin(a) - (za - zc) * std::cos(a);
    r->axis_z = (yt - yc) * std::sin(a) - (zt - zc) * std::cos(a);
  }
  r->work = r->eps_s_min = r->eps_c_min = r->eps_c_max = 0.0;
  return 1;
}

int Xmq_Calc_Bewehrungsfaktor(Xmq_Model* model, const double* load,
                              const Xmq_Reinforcement_Params* params,
                              const Xmq_Solver_Control* control, Xmq_Reinforcement_Result* result,
                              std::uint32_t) {
  if (!result) return 0;
  // Set before the arguments are checked, so that an early return leaves a result marked as
  // failed.
  result->status = 1;
  if (!model || !load || !params) return 0;
  const Xmq_Solver_Control c = control ? *control : Xmq_Default_Control;
  const double f_lo = std::max(0.0, params->f_min);
  const double f_hi = std::max(f_lo, params->f_max);
  const double ln_lo = std::log(std::max(f_lo, 1e-10)), ln_hi = std::log(std::max(f_hi, 1e-10));
  int iterations = 0;

  Falsi_End hi;
  hi.f = f_hi;
  // The upper bound is searched first, because it shows whether any solution can be reached: a
  // capacity of 1.70 against gamma 1.75 gives r = 0.971, and f_max is returned with flag 2.
  if (!Capacity_From(model, load, f_hi, nullptr, control, &hi.record, &iterations))
    return Finish(result, hi.record, f_hi, 0x1000, iterations);
  double gamma = Gamma_Of(model, hi.record, params->gamma);
  const double r = hi.record.factor / gamma;
  if (r < 0.999) return Finish(result, hi.record, f_hi, 2, iterations);
  if (r <= 1.001) return Finish(result, hi.record, f_hi, 0, iterations);
  hi.g = r - 1.0;
  hi.has_record = true;

  Falsi_End lo;  // f = 0, g = −1, zero plane
  // Keeps the true g of the point on the other side of the last sign change. lo.g cannot serve for
  // the spread test, since it is reduced on purpose further down.
  double g_sign = lo.g;
  double threshold = 3.0;
  for (int step = 0; step < kMaxFalsiSteps; ++step) {
    // lo and hi are not ordered by size: hi is the newest point, lo the end kept against it. Every
    // size test therefore sorts them first.
    const double smaller = std::min(lo.f, hi.f), larger = std::max(lo.f, hi.f);
    const double delta = 0.001 * (smaller + 1.0);
    if (larger - smaller < delta) {
      if (larger <= f_lo + delta) {
        const Falsi_End& end = lo.f >= hi.f ? lo : hi;
        // The lower end starts at 0 and not at f_min, so the bracket can close below the allowed
        // range. The capacity is then taken at f_min itself; if that search fails, the end found
        // stands in.
        if (larger < f_lo - delta) {
          Xmq_Capacity_Result at_lo{};
          if (Capacity_From(model, load, f_lo, end.has_record ? &end.record : nullptr, control,
                            &at_lo, &iterations))
            return Finish(result, at_lo, f_lo, 1, iterations);
        }
        return Finish(result, end.record, end.f, 1, iterations);
      }
      break;
    }
    // New point and its start plane by the same weights.
    double w = hi.g / (hi.g - lo.g);
    // The weights put the interpolated g at 0. With hi at f = 2, g = 0.5 and lo at f = 0, g = -1,
    // w is 0.5 / 1.5 = 1/3 and f = 4/3.
    double f = w * lo.f + (1.0 - w) * hi.f;
    Xmq_Plane start = Start_Between(lo, hi, w);

    if (std::fabs(hi.g - g_sign) < threshold) {
      result->iterations = 0;
      if (Refine_Solve(model, load, gamma, f, start, ln_lo, ln_hi, c, result)) {
        result->iterations += iterations;
        return 1;
      }
      iterations += result->iterations;
      // Each failed refinement halves the spread of g at which the next one is tried (3, 1.5,
      // 0.75), so that the search narrows the bracket first instead of repeating a costly failure.
      threshold *= 0.5;
    }

    Falsi_End next;
    bool found = Capacity_From(model, load, f, &start, control, &next.record, &iterations);
    // The capacity search can miss at a single factor although the factors
    // around it have one: try points nearer the two ends before giving up.
    for (int retry = 0; !found && retry < kCapacityRetries; ++retry) {
      const double towards = retry % 2 == 0 ? 0.0 : 1.0;  // hi end, then lo end
      // The shares are 1/2, 1/2, 3/4, 3/4, 7/8, 7/8 of the way to the end. From w = 1/3 the first
      // four tries are at 1/6, 2/3, 1/12 and 5/6.
      const double share = 1.0 - std::ldexp(1.0, -(retry / 2 + 1));
      w += (towards - w) * share;
      f = w * lo.f + (1.0 - w) * hi.f;
      start = Start_Between(lo, hi, w);
      found = Capacity_From(model, load, f, &start, control, &next.record, &iterations);
      // Each try starts from the regula falsi weight again; without this the shifts would add up
      // from one try to the next.
      if (!found) w = hi.g / (hi.g - lo.g);
    }
    next.f = f;
    if (!found) return Finish(result, next.record, f, 0x1000, iterations);
    next.has_record = true;
    // Without a given gamma the required value follows the steel strain of each new plane, so it
    // has to be renewed before g is formed.
    if (!(params->gamma > 0.0)) gamma = Gamma_Of(model, next.record, params->gamma);
    next.g = next.record.factor / gamma - 1.0;
    if (std::fabs(next.g) <= 0.001) return Finish(result, next.record, f, 0, iterations);
    if ((next.g < 0.0) != (hi.g < 0.0)) {
      g_sign = hi.g;
      lo = hi;
    } else {
      const double q = next.g / hi.g;
      // The same end is kept again, so its g is reduced to pull the next point towards it;
      // otherwise that end could stay put and the bracket close very slowly. hi.g = 0.4 and next.g
      // = 0.1 give the factor 0.75. The sign of lo.g is preserved, as q is positive here.
      lo.g *= q < 1.0 ? 1.0 - q : 0.5;
    }
    // Must come last: the sign test and q above need the previous hi.
    hi = next;
  }
  const Falsi_End& end = lo.f >= hi.f ? lo : hi;
  return Finish(result, end.record, end.f, 0, iterations);
}

int Xmq_Calc_Querschnitt(int mode, const double* input, Xmq_Result* result) {
  // The return value is 1 on every path. A failure shows only as a result with all fields at their
  // defaults.
  if (!result) return 1;
  *result = Xmq_Result{};
  Xmq_Model* model = Xmq_Current_Model();
  if (!model || !input) return 1;
  Xmq_Clear_Flags(model, Xmq_Flag_Clearable);
  bool ok = false;
  if (mode == 1 || mode == 5) {
    const double plane[4] = {input[0] * kDegree, input[1], input[2], input[3] == 1.0 ? 16.0 : 32.0};
    ok = mode == 1 ? Xmq_Calc_Mode_Schnittgroessen(model, plane, result) != 0
                   : Xmq_Calc_Mode_Resultierende(model, plane, result) != 0;
  } else if (mode >= 2 && mode <= 4) {
    double load[4] = {input[0], input[1], input[2], 0.0};
    if (!Xmq_Current_Model_Mode_One()) {
      const Xmq_Section_Values v = Concrete_Values(model);
      // Here the moments were given about the origin and are moved to the concrete centroid, since
      // the mode functions expect them there and move them back themselves. result->input holds
      // the moved values.
      load[1] = input[1] - v.zs * input[0];
      load[2] = input[2] + v.ys * input[0];
    }
    for (int i = 0; i < 3; ++i) result->input[i] = load[i];
    if (mode == 2) {
      ok = Xmq_Calc_Mode_Dehnungszustand(model, load, result) != 0;
    } else if (mode == 3) {
      ok = Xmq_Calc_Mode_Traglast(model, load, result) != 0;
    } else {
      Xmq_Section_Values steel{}, concrete{};
      Xmq_Calc_Querschnittswerte(model, Xmq_Select_Steel_Designed, 1, &steel);
      Xmq_Calc_Querschnittswerte(model, Xmq_Select_Concrete, 1, &concrete);
      const double a_s = steel.area, a_c = concrete.area;
      // input[4] is a minimum steel area in percent of the concrete area, turned into a factor on
      // the steel present: a_c = 0.2, a_s = 0.001 and 0.5 % give 200 * 0.005 = 1. Without steel
      // the factor is 0, which avoids the division and makes the direct step decline.
      const Xmq_Reinforcement_Params params = {a_s > 0.0 ? a_c / a_s * 0.01 * input[4] : 0.0,
                                               a_c * 100.0 * input[5], a_s, input[3]};
      ok = Xmq_Calc_Mode_Bewehrung(model, load, &params, result) != 0;
    }
  }
  // The modes write fields before they can fail; this keeps half-filled results from the caller.
  // An unknown mode ends here as well.
  if (!ok) *result = Xmq_Result{};
  return 1;
}
