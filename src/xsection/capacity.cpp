// Ultimate capacity: preparation (pole, normalising magnitudes, load
// scaling), the direct solve, the two-parameter solve, the bracketing search
// on the load factor, and the limit-state estimate that starts the solves.
//
// The direct and the two-parameter solve measure the resistance R about the
// pole against the load F: their residuals are the components of R/|R|
// along an orthonormal basis of the complement of F/|F|, which vanish when
// resistance and load are parallel; the direct solve adds target − U.
#include "xsection/capacity.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

#include "base/math_constants.h"
#include "xsection/forces.h"
#include "xsection/hybrid_solver.h"

namespace {


// State shared with the callbacks of one solve.
struct Capacity_State {
  // Set_Solve and Prepare fill this before any integration here reads it; both solve functions set
  // it back to null when they end.
  Xmq_Model* model = nullptr;
  double law_factor = 1.0;
  double pole_y = 0.0, pole_z = 0.0;
  // Set_Solve leaves this alone, so the solve functions' callers have to set it;
  // Xmq_Solve_Grenzebene saves and restores it around its own run.
  double target = 1.0;  // target utilisation
  double load[4] = {0, 0, 0, 0};  // about the pole
  // The number of unknowns in the direct solve, but fixed at 3 in the two-parameter solve.
  // Build_Basis makes dim − 1 vectors from it.
  int dim = 3;                    // force components compared
  double basis[3][4] = {};
  bool basis_built = false;
  // Square of the residual tolerance, compared with the squared residual length so that the
  // callbacks need no root.
  double tol2 = 1e-8;
};
// The solver callbacks have no argument for user data, so model, pole, load and basis reach them
// through this one object. Two solves must therefore not run at the same time.
Capacity_State cap;

// Forces about the pole.
void To_Pole(const double* f, double* out) {
  out[0] = f[0];
  // Moments shift with N times the pole's offset: with pole_z = 0.1, N = −1000 and My = 50, My
  // about the pole is 50 + 100 = 150. The map is linear in the forces, so Direct_Residual also
  // applies it to force derivatives.
  out[1] = f[1] - cap.pole_z * f[0];
  out[2] = f[2] + cap.pole_y * f[0];
  out[3] = f[3];
}

double Dot(const double* a, const double* b, int n) {
  double s = 0.0;
  for (int i = 0; i < n; ++i) s += a[i] * b[i];
  return s;
}

// Orthonormal basis of the complement of the load direction, by Gram-Schmidt
// from the coordinate axes least aligned with it.
void Build_Basis() {
  const int n = cap.dim;
  double unit[4] = {0, 0, 0, 0};
  const double norm = std::sqrt(Dot(cap.load, cap.load, n));
  // A zero load has no direction and is treated as pure N, which keeps the basis defined.
  for (int i = 0; i < n; ++i) unit[i] = norm > 0.0 ? cap.load[i] / norm : (i == 0 ? 1.0 : 0.0);
  // Axes by rising alignment (insertion sort of at most four).
  int order[4] = {0, 1, 2, 3};
  // The axis most aligned with the load ends up last and is left out below. Projecting that one
  // could leave almost nothing to normalise.
  for (int i = 1; i < n; ++i)
    for (int j = i; j > 0 && std::fabs(unit[order[j]]) < std::fabs(unit[order[j - 1]]); --j)
      std::swap(order[j], order[j - 1]);
  for (int k = 0; k < n - 1; ++k) {
    double v[4] = {0, 0, 0, 0};
    v[order[k]] = 1.0;
    // For the direction (0.6, 0.8, 0) the order is axis 2, 0, 1. Axis 2 is kept as it is; axis 0
    // becomes (0.64, −0.48, 0), length 0.8, and is stored as (0.8, −0.6, 0).
    const double p = Dot(v, unit, n);
    for (int i = 0; i < n; ++i) v[i] -= p * unit[i];
    for (int j = 0; j < k; ++j) {
      // The projection uses the already reduced v, not the original axis, which limits the
      // build-up of rounding error.
      const double q = Dot(v, cap.basis[j], n);
      for (int i = 0; i < n; ++i) v[i] -= q * cap.basis[j][i];
    }
    const double len = std::sqrt(Dot(v, v, n));
    for (int i = 0; i < n; ++i) cap.basis[k][i] = len > 0.0 ? v[i] / len : 0.0;
  }
  // Set_Solve clears this flag whenever the load or the pole changes; the callbacks build the
  // basis on their first call afterwards.
  cap.basis_built = true;
}

// Unit resisting direction; a zero vector points along ±N.
void Direction(const double* r, int n, double zero_sign, double* unit, double* length) {
  *length = std::sqrt(Dot(r, r, n));
  // With zero length the caller's sign picks +N or −N, so the residual still has a direction to
  // compare with the load.
  for (int i = 0; i < n; ++i)
    unit[i] = *length > 0.0 ? r[i] / *length : (i == 0 ? zero_sign : 0.0);
}

// Callers must test ok before they use the returned value.
double Utilisation(Xmq_Model* model, const Xmq_Plane& plane, bool* ok) {
  double u[3];
  *ok = Xmq_Calc_Dehnungsausnutzung(model, &plane, u) != 0;
  return u[1];
}

// Factor λ = (F·R)/|F|², limited to ±1e10.
double Factor_Of(const double* load, const double* resisting) {
  const double fr = Dot(load, resisting, 4), ff = Dot(load, load, 4);
  // Comparing before dividing covers a zero load as well: ff = 0 ends here with ±1e10 instead of a
  // division by zero. Both vectors must refer to the same point; for R = 2·F the result is 2.
  if (ff * 1e10 <= std::fabs(fr)) return fr < 0.0 ? -1e10 : 1e10;
  return fr / ff;
}

// Limit-state forces about the pole; false when the integration failed.
bool Limit_Forces(double theta, double t, double* out) {
  const Xmq_Limit_Input in = {theta, t};
  double f[4];
  // Reads model, law factor and pole from cap, so these must be set first. Prepare relies on this
  // when it calls here after fixing the pole.
  const bool ok = Xmq_Calc_Grenzschnittgroessen(cap.model, &in, cap.law_factor, f) != 0;
  To_Pole(f, out);
  return ok;
}

// Start estimate {theta, t} of a limit state for the load about the pole.
Xmq_Limit_Input Estimate_Limit_State(const double* norm) {
  // Reciprocal of a magnitude; zero gives 1, which leaves that component unscaled.
  auto inverse = [](double m) { return m > 0.0 ? 1.0 / m : 1.0; };
  const double sn = inverse(norm[0]);
  // Both moments share one scale, so the scaling does not turn the moment vector.
  const double sm = inverse(std::sqrt(norm[1] * norm[1] + norm[2] * norm[2]));
  const double n = cap.load[0], my = cap.load[1], mz = cap.load[2];
  const double m = std::sqrt(my * my + mz * mz);

  double t = 16.0;
  if (n != 0.0 || m != 0.0) {
    // As m is not negative, the angle lies within ±90° and term within ±15. Pure bending gives t =
    // 16; scaled values N = −0.5 and M = 0.5 give −45°, term −7.5 and t = 8.5. Beyond +4 the start
    // is held at 20.
    const double term = 30.0 / kPi * std::atan2(n * sn, m * sm);
    t = term > 4.0 ? 20.0 : term < -15.0 ? 1.0 : 16.0 + term;
  }

  // Direction: the combination of two resisting moment vectors that points
  // along the load moment.
  const double ta = mz < 0.0 ? 0.0 : kPi, tb = my < 0.0 ? -kPi / 2 : kPi / 2;
  double ra[4], rb[4];
  Limit_Forces(ta, t, ra);
  Limit_Forces(tb, t, rb);
  const double det = ra[1] * rb[2] - rb[1] * ra[2];
  double theta;
  if (det != 0.0 && m > 0.0) {
    // Cramer's rule for α·ra + β·rb = (my, mz). With moments ra = (0, 40), rb = (80, 0) and load
    // (80, 40), both weights are 1; the trial directions 180° and 90° then combine to θ = 135°.
    const double alpha = (my * rb[2] - rb[1] * mz) / det;
    const double beta = (ra[1] * mz - my * ra[2]) / det;
    const double cy = alpha * std::cos(ta) + beta * std::cos(tb);
    const double cz = alpha * std::sin(ta) + beta * std::sin(tb);
    theta = cy == 0.0 && cz == 0.0 ? std::atan2(mz, my) + kPi / 2 : std::atan2(cz, cy);
  } else {
    // With parallel trial moments or no load moment, θ is the angle of the load moment plus 90°.
    // On the axes this agrees with the trial directions: my > 0 alone gives 90°, mz > 0 alone
    // 180°.
    theta = std::atan2(mz, my) + kPi / 2;
  }

  // Alignment of the scaled resisting vector with the scaled load.
  const double load_s[3] = {n * sn, my * sm, mz * sm};
  auto alignment = [&](double tt) {
    double r[4];
    Limit_Forces(theta, tt, r);
    const double rs[3] = {r[0] * sn, r[1] * sm, r[2] * sm};
    const double d = std::sqrt(Dot(rs, rs, 3) * Dot(load_s, load_s, 3));
    // Cosine between the two scaled vectors. If either is zero, −1 is returned, so such a state
    // cannot beat another candidate in the search below.
    return d > 0.0 ? Dot(rs, load_s, 3) / d : -1.0;
  };
  double a = alignment(t);
  // A search is made only when the vectors are more than 60° apart. One step of 0.5 is tried each
  // way, first towards larger t for tension and smaller t for compression, and the better
  // improvement sets the direction.
  if (a < 0.5) {
    const double first = n > 0.0 ? 0.5 : -0.5;
    double best_step = 0.0, best = a;
    for (double step : {first, -first}) {
      const double tt = t + step;
      if (tt < 0.0 || tt > 33.0) continue;
      const double at = alignment(tt);
      if (at > best) {
        best = at;
        best_step = step;
      }
    }
    if (best_step != 0.0) {
      t += best_step;
      a = best;
      // Walks on while the alignment strictly improves. The limits 0 and 33 bound the walk, so it
      // ends.
      for (;;) {
        const double tt = t + best_step;
        if (tt < 0.0 || tt > 33.0) break;
        const double at = alignment(tt);
        if (at <= a) break;
        t = tt;
        a = at;
      }
    }
  }
  // The order here is {θ, t}; the two-parameter solve keeps its unknowns as {t, θ}.
  return {Xmq_Normalize_Angle(theta), t};
}

// Residuals of the direct solve; n unknowns, n - 1 direction components.
void Direct_Residual(int n, const double* x, double* fvec, double* fjac, int ld, int* flag) {
  // Other requests, such as the step check that Xmq_Residuum_Parameter_1 answers under flag 3,
  // leave the arrays untouched here.
  if (*flag != 1 && *flag != 2) return;
  if (!cap.basis_built) Build_Basis();
  Xmq_Plane plane;
  Xmq_Unknowns_To_Plane(n, x, &plane);
  // If the resistance vanishes, the sign of the strain at the origin decides whether it counts as
  // tension or compression.
  const double zero_sign = plane.eps0 < 0.0 ? -1.0 : 1.0;
  if (*flag == 1) {
    double f[4], r[4], unit[4], length;
    if (!Xmq_Integrate_Querschnitt(cap.model, &plane, f, cap.law_factor)) {
      for (int i = 0; i < n; ++i) fvec[i] = 0.0;
      return;
    }
    To_Pole(f, r);
    Direction(r, n, zero_sign, unit, &length);
    for (int k = 0; k < n - 1; ++k) fvec[k] = Dot(cap.basis[k], unit, n);
    bool ok;
    const double u = Utilisation(cap.model, plane, &ok);
    fvec[n - 1] = ok ? cap.target - u : 0.0;
    // The negative flag ends the solve. It matches the return code −1 that Xmq_Solve_Grenzebene
    // turns into status 0.
    if (Dot(fvec, fvec, n) <= cap.tol2) *flag = -1;
    return;
  }
  Xmq_Force_Sums d;
  if (!Xmq_Integrate_Querschnitt_Ableitungen(cap.model, &plane, cap.law_factor, &d)) {
    for (int j = 0; j < n; ++j)
      for (int i = 0; i < n; ++i) fjac[i + j * ld] = 0.0;
    return;
  }
  double r[4], unit[4], length;
  To_Pole(d.f, r);
  Direction(r, n, zero_sign, unit, &length);
  // Each pass fills one column of the column-major Jacobian: the direction rows analytically, the
  // last row numerically.
  for (int j = 0; j < n; ++j) {
    double dr[4];
    To_Pole(d.d[j], dr);
    if (j == 0)
      for (double& v : dr) v = -v;  // x0 = −eps0
    // Derivative of r/|r|: the part of dr along the unit vector only changes the length and is
    // removed. For r = (0, 5) and dr = (1, 1), du = (0.2, 0).
    const double along = Dot(unit, dr, n);
    double du[4] = {0, 0, 0, 0};
    if (length > 0.0)
      for (int i = 0; i < n; ++i) du[i] = (dr[i] - along * unit[i]) / length;
    for (int k = 0; k < n - 1; ++k) fjac[k + j * ld] = Dot(cap.basis[k], du, n);
    // Utilisation row by central differences.
    double xp[4], xm[4];
    for (int i = 0; i < n; ++i) xp[i] = xm[i] = x[i];
    xp[j] += 0.001;
    xm[j] -= 0.001;
    Xmq_Plane pp, pm;
    Xmq_Unknowns_To_Plane(n, xp, &pp);
    Xmq_Unknowns_To_Plane(n, xm, &pm);
    bool okp, okm;
    const double up = Utilisation(cap.model, pp, &okp), um = Utilisation(cap.model, pm, &okm);
    // The residual is target − U, hence the minus sign; 500 is 1/0.002 for steps of ±0.001. Values
    // 0.802 and 0.798 give −2.
    fjac[n - 1 + j * ld] = okp && okm ? -500.0 * (up - um) : 0.0;
  }
}

// Direction residuals of a limit state {t, theta}.
void Parameter_Residual(const double* x, double* fvec) {
  double r[4], unit[3], length;
  if (!Limit_Forces(x[1], x[0], r)) {
    fvec[0] = fvec[1] = 0.0;
    return;
  }
  // The zero-vector sign switches at t = 16, the value the estimate uses for pure bending.
  Direction(r, 3, x[0] < 16.0 ? -1.0 : 1.0, unit, &length);
  // Needs the two vectors of a basis built with dim = 3. These residuals also vanish when
  // resistance and load are opposed, so callers have to check the sign of the factor.
  fvec[0] = Dot(cap.basis[0], unit, 3);
  fvec[1] = Dot(cap.basis[1], unit, 3);
}

// The start plane of the direct solve from the limit-state estimate; with a
// group-strain unknown the group-factor plane is mixed in and fitted to the
// load direction.
void Direct_Start_Plane(const double* norm, int n, Xmq_Plane* plane) {
  const Xmq_Limit_Input estimate = Estimate_Limit_State(norm);
  Xmq_Calc_Grenzdehnungsebene(cap.model, &estimate, plane);
  // Without the group unknown, or with no fourth load component, the limit-state plane is the
  // start as it stands.
  if (n != 4 || cap.load[3] == 0.0) return;
  // The group factor takes the sign opposite to the fourth load component, as in Prepare.
  const double g = cap.load[3] < 0.0 ? 10.0 : -10.0;
  Xmq_Plane_Components base, mixed;
  Xmq_Plane_To_Components(plane, &base);
  double alpha = 1.0, beta = 1.0;
  auto scale_to_target = [&](Xmq_Plane_Components c) {
    Xmq_Plane p;
    Xmq_Components_To_Plane(&c, &p);
    bool ok;
    const double u = Utilisation(cap.model, p, &ok);
    if (ok && u > 0.0) {
      // Both weights grow by the same ratio, so the mix keeps its proportions: at target 1 and
      // utilisation 0.5 they double.
      const double s = cap.target / u;
      alpha *= s;
      beta *= s;
    }
    return ok;
  };
  auto combine = [&] {
    Xmq_Plane_Components c = {alpha * base.eps0, alpha * base.ky, alpha * base.kz, beta * g};
    return c;
  };
  // Scaling comes before the fit because the forces depend on the strain level at which they are
  // integrated. The loop leaves early when the utilisation fails or the fit is singular, keeping
  // the weights reached so far.
  for (int pass = 0; pass < 10; ++pass) {
    if (!scale_to_target(combine())) break;
    // Least-squares fit of α·R(plane) + β·R(group plane) to the load.
    Xmq_Plane pa, pb;
    const Xmq_Plane_Components ca = {alpha * base.eps0, alpha * base.ky, alpha * base.kz, 0.0};
    const Xmq_Plane_Components cb = {0.0, 0.0, 0.0, beta * g};
    Xmq_Components_To_Plane(&ca, &pa);
    Xmq_Components_To_Plane(&cb, &pb);
    double fa[4], fb[4], ra[4], rb[4];
    Xmq_Integrate_Querschnitt(cap.model, &pa, fa, cap.law_factor);
    Xmq_Integrate_Querschnitt(cap.model, &pb, fb, cap.law_factor);
    To_Pole(fa, ra);
    To_Pole(fb, rb);
    const double aa = Dot(ra, ra, 4), ab = Dot(ra, rb, 4), bb = Dot(rb, rb, 4);
    const double la = Dot(ra, cap.load, 4), lb = Dot(rb, cap.load, 4);
    // Normal equations of the two-term fit. The solution is a correction to the current weights,
    // so it multiplies them; with perpendicular resistances it is simply la/aa and lb/bb.
    const double det = aa * bb - ab * ab;
    if (det == 0.0) break;
    alpha *= (la * bb - lb * ab) / det;
    beta *= (aa * lb - ab * la) / det;
  }
  mixed = combine();
  Xmq_Components_To_Plane(&mixed, plane);
}

// The magnitudes in norm are taken about the pole, while load stays about the caller's point;
// Set_Solve moves it to the pole. A factor found for the scaled load must be multiplied by scale.
struct Prepared {
  double norm[4];
  double load[4];  // scaled load
  double scale;
  double pole_y, pole_z;
};

// Steps that every capacity entry shares: pole, magnitudes, load scaling.
void Prepare(Xmq_Model* model, const double* load, double law_factor, Prepared* p) {
  // The reference point is noted here and set again at the end, so the caller finds it unchanged.
  double ref_y, ref_z;
  Xmq_Get_Bezugspunkt(&ref_y, &ref_z);
  const int n = Xmq_Unknown_Count(model);
  cap.model = model;
  cap.law_factor = law_factor;
  // Limit_Forces and To_Pole read the pole from cap, so one left from an earlier solve must not
  // stay in force.
  cap.pole_y = cap.pole_z = 0.0;

  double r[4];
  const Xmq_Limit_Input uniform = {0.0, load[0] > 0.0 ? 33.0 : 0.0};
  Xmq_Calc_Grenzschnittgroessen(model, &uniform, law_factor, r);
  // The pole is where the moments of this end state vanish; a negligible N would push it far away,
  // so it then stays at the origin. Forces (−2000, 100, 40) give pole_y = 0.02 and pole_z = −0.05,
  // and My about it is 100 − 100 = 0.
  if (std::fabs(r[0]) > 0.000001 * std::sqrt(r[2] * r[2] + r[1] * r[1])) {
    cap.pole_y = -r[2] / r[0];
    cap.pole_z = r[1] / r[0];
  }
  double nn = std::max(std::fabs(load[0]), std::fabs(r[0]));
  double n4 = std::max(std::fabs(load[3]), std::fabs(r[3]));
  if (n == 4) {
    Xmq_Plane g = {0.0, 0.0, 0.0, load[3] < 0.0 ? 10.0 : -10.0};
    bool ok;
    const double u = Utilisation(model, g, &ok);
    // Brings the pure group strain to utilisation 1 before its fourth force is taken as a
    // magnitude.
    if (ok && u > 0.0) g.group_factor /= u;
    double fg[4];
    Xmq_Integrate_Querschnitt(model, &g, fg, law_factor);
    n4 = std::max(n4, std::fabs(fg[3]));
  }
  double about[4];
  To_Pole(load, about);
  double rm[4];
  // Has to follow the choice of the pole, since both the load and these resisting moments are
  // measured about it.
  Limit_Forces(about[1] < 0.0 ? -kPi / 2 : kPi / 2, 12.0, rm);
  const double nmy = std::max(std::fabs(about[1]), std::fabs(rm[1]));
  Limit_Forces(about[2] < 0.0 ? 0.0 : kPi, 12.0, rm);
  const double nmz = std::max(std::fabs(about[2]), std::fabs(rm[2]));

  // A load below a thousandth of the resisting magnitude is enlarged, at most a millionfold. With
  // limit 2 and size 0.5 the scale is 4. A zero load takes one of the first two branches, so size
  // is not a zero divisor in the last.
  const double limit = 0.001 * std::sqrt(n4 * n4 + nn * nn + nmz * nmz + nmy * nmy);
  const double size = std::sqrt(Dot(load, load, 4));
  if (limit <= size)
    p->scale = 1.0;
  else if (size * 1000000.0 <= limit)
    p->scale = 1000000.0;
  else
    p->scale = limit / size;
  for (int i = 0; i < 4; ++i) p->load[i] = load[i] * p->scale;
  p->norm[0] = nn;
  p->norm[1] = nmy;
  p->norm[2] = nmz;
  p->norm[3] = n4;
  p->pole_y = cap.pole_y;
  p->pole_z = cap.pole_z;
  Xmq_Set_Bezugspunkt(ref_y, ref_z);
}

void Set_Solve(Xmq_Model* model, const double* load, double law_factor, double pole_y,
               double pole_z, int dim, const Xmq_Solver_Control& c) {
  cap.model = model;
  cap.law_factor = law_factor;
  cap.pole_y = pole_y;
  cap.pole_z = pole_z;
  cap.dim = dim;
  // The pole must already be in place here, and the old basis becomes invalid with the new load.
  To_Pole(load, cap.load);
  cap.basis_built = false;
  cap.tol2 = c.tolerance * c.tolerance;
}

// One end of the search interval: a load factor, the utilisation reached there and the strain
// plane that carries that load, kept as a start for later solves.
struct Bracket {
  bool set = false;
  double lambda = 0.0, u = 0.0;
  Xmq_Plane plane = {};
};

}  // namespace

void Xmq_Residuum_Grenze_3(const int* n, const double* x, double* fvec, double* fjac,
                           const int* ldfjac, int* flag) {
  Direct_Residual(*n, x, fvec, fjac, *ldfjac, flag);
}

void Xmq_Residuum_Grenze_4(const int* n, const double* x, double* fvec, double* fjac,
                           const int* ldfjac, int* flag) {
  Direct_Residual(*n, x, fvec, fjac, *ldfjac, flag);
}

void Xmq_Residuum_Parameter_1(const int*, const double* x, double* fvec, double* fjac,
                              const int* ldfjac, int* flag) {
  // The first call after Set_Solve builds the basis, whichever request comes first.
  if (!cap.basis_built) Build_Basis();
  const int ld = *ldfjac;
  if (*flag == 1) {
    Parameter_Residual(x, fvec);
    if (Dot(fvec, fvec, 2) <= cap.tol2) *flag = -1;
  } else if (*flag == 2) {
    double f0[2], fm[2], fp[2];
    Parameter_Residual(x, f0);
    // The t derivative is a backward difference against f0 with divisor 0.001; θ uses a central
    // one with divisor 0.002. Column 0 belongs to t, column 1 to θ.
    const double xt[2] = {x[0] - 0.001, x[1]};
    Parameter_Residual(xt, fm);
    const double xa[2] = {x[0], x[1] + 0.001}, xb[2] = {x[0], x[1] - 0.001};
    Parameter_Residual(xa, fp);
    double fb[2];
    Parameter_Residual(xb, fb);
    for (int i = 0; i < 2; ++i) {
      fjac[i] = (f0[i] - fm[i]) / 0.001;
      fjac[i + ld] = (fp[i] - fb[i]) / 0.002;
    }
  } else if (*flag == 3) {
    // Shorten the step so that (Δt/s)² + (Δθ·20/7)² <= 1.
    const double t = x[0];
    // Under flag 3 fvec carries the proposed step {Δt, Δθ}. The allowed Δt is 2, less near the
    // ends: at t = 2 it is 1, and it does not fall below 0.5.
    double s = 2.0;
    if (t <= 3.0)
      s = std::clamp(std::fabs(t) / 2.0, 0.5, 2.0);
    else if (t >= 30.0)
      s = std::clamp((33.0 - t) / 2.0, 0.5, 2.0);
    const double a = fvec[0] / s, b = fvec[1] * 20.0 / 7.0;
    const double q = a * a + b * b;
    if (q > 1.0) {
      // Both parts shrink alike, so the step keeps its direction. In mid-range a step of 4 in t
      // gives q = 4 and is halved to 2; Δθ alone is held to 0.35 rad.
      const double shrink = 1.0 / std::sqrt(q);
      fvec[0] *= shrink;
      fvec[1] *= shrink;
    }
  }
}

int Xmq_Solve_Grenzebene(Xmq_Model* model, const double* norm, const double* load,
                         const Xmq_Solver_Control* control, double law_factor, double pole_y,
                         double pole_z, Xmq_Capacity_Result* result, std::uint32_t options,
                         double target) {
  if (!result) return 0;
  // Set before the argument checks, so an early return already carries a failure status.
  result->status = 1;
  if (!model || !load) return 0;
  const double saved_target = cap.target;
  cap.target = target;
  const Xmq_Solver_Control c = control ? *control : Xmq_Default_Control;
  const int n = Xmq_Unknown_Count(model);
  Set_Solve(model, load, law_factor, pole_y, pole_z, n, c);

  // With option 0x1 the plane passed in through result is the start; otherwise the estimate
  // replaces it.
  Xmq_Plane plane = *result;
  if (!(options & 0x1)) {
    const double unit[4] = {1.0, 1.0, 1.0, 1.0};
    Direct_Start_Plane(norm ? norm : unit, n, &plane);
  }
  double x[4], fvec[4] = {0, 0, 0, 0}, fjac[16], work[34];
  Xmq_Plane_To_Unknowns(&plane, n, x);
  // The step tolerance is a thousandth of the residual tolerance, so the residual test in the
  // callback can stop the solve first.
  const double xtol = 0.001 * c.tolerance;
  int limit = c.max_iterations, code = 0, count = 0;
  // Gives 34 for four unknowns, the full size of work, and 24 for three.
  const int lwork = n * (n + 13) / 2;
  Hyb_Solve_With_Jacobian(n == 4 ? Xmq_Residuum_Grenze_4 : Xmq_Residuum_Grenze_3, &n, x, fvec,
                          fjac, &n, &xtol, &limit, &code, work, &lwork, &count);

  Xmq_Unknowns_To_Plane(n, x, &plane);
  static_cast<Xmq_Plane&>(*result) = plane;
  // Only code −1 gives status 0. Plane, forces, factor and residual are filled in either way,
  // because Xmq_Calc_Grenztragfaehigkeit takes a start value from a near miss.
  result->status = code + 1;
  Xmq_Integrate_Querschnitt(model, &plane, result->forces, law_factor);
  result->factor = Factor_Of(load, result->forces);
  result->iterations = count;
  result->residual = std::sqrt(Dot(fvec, fvec, n));
  // Records the requested target; the utilisation is not evaluated again at the final plane.
  result->utilisation = target;
  cap.target = saved_target;
  cap.model = nullptr;
  return result->status == 0 ? 1 : 0;
}

int Xmq_Solve_Grenzparameter(Xmq_Model* model, const double* norm, const double* load,
                             const Xmq_Solver_Control* control, double law_factor, double pole_y,
                             double pole_z, Xmq_Limit_State* state, std::uint32_t options) {
  if (!state) return 0;
  state->status = 1;
  if (!model || !load) return 0;
  const Xmq_Solver_Control c = control ? *control : Xmq_Default_Control;
  // The dimension is 3 even for a model with a group unknown: two parameters can meet only the two
  // direction conditions of N, My and Mz.
  Set_Solve(model, load, law_factor, pole_y, pole_z, 3, c);
  Xmq_Limit_Input start = *state;
  if (!(options & 0x1)) {
    const double unit[4] = {1.0, 1.0, 1.0, 1.0};
    start = Estimate_Limit_State(norm ? norm : unit);
  }
  const int n = 2;
  double x[2] = {start.domain, start.theta}, fvec[2] = {0, 0}, fjac[4], work[15];
  const double xtol = 0.001 * c.tolerance;
  int limit = c.max_iterations, code = 0, count = 0;
  const int lwork = 15;
  Hyb_Solve_With_Jacobian(Xmq_Residuum_Parameter_1, &n, x, fvec, fjac, &n, &xtol, &limit, &code,
                          work, &lwork, &count);

  state->domain = x[0];
  // The solver may leave θ outside the normal range, so it is normalised before the forces are
  // computed from the state.
  state->theta = Xmq_Normalize_Angle(x[1]);
  Xmq_Calc_Grenzschnittgroessen(model, state, law_factor, state->forces);
  state->factor = Factor_Of(load, state->forces);
  state->residual = std::sqrt(Dot(fvec, fvec, 2));
  state->iterations = count;
  state->status = code + 1;
  cap.model = nullptr;
  return state->status == 0 ? 1 : 0;
}

int Xmq_Calc_Grenzparameter_Traglast(Xmq_Model* model, const double* load, double law_factor,
                                     const Xmq_Solver_Control* control, Xmq_Limit_State* state,
                                     std::uint32_t options) {
  if (!state) return 0;
  if (!model || !load) {
    state->status = 1;
    return 0;
  }
  Prepared p;
  Prepare(model, load, law_factor, &p);
  const int found = Xmq_Solve_Grenzparameter(model, p.norm, p.load, control, law_factor, p.pole_y,
                                             p.pole_z, state, options);
  // Undoes the load scaling: if λ belongs to 4·F, then 4·λ belongs to F.
  state->factor *= p.scale;
  // A limit state that resists the opposite of the load is no capacity.
  if (found && state->factor < 0.0) {
    state->status = Xmq_Status_No_Capacity;
    return 0;
  }
  return found;
}

int Xmq_Calc_Traglast(Xmq_Model* model, const double* load, double law_factor,
                      const Xmq_Solver_Control* control, Xmq_Capacity_Result* result,
                      std::uint32_t options) {
  return Xmq_Calc_Grenztragfaehigkeit(model, load, law_factor, control, result, options, 1.0);
}

int Xmq_Calc_Grenztragfaehigkeit(Xmq_Model* model, const double* load, double law_factor,
                                 const Xmq_Solver_Control* control, Xmq_Capacity_Result* result,
                                 std::uint32_t options, double target) {
  if (!result) return 0;
  // A negative factor marks the absence of a capacity and is in place before any early return.
  result->factor = -1.0;
  if (!model || !load) {
    result->status = 1;  // improper input, as the solver would say
    return 0;
  }
  Prepared p;
  Prepare(model, load, law_factor, &p);
  const double* f = p.load;
  int iterations = 0;
  // The exits after preparation pass through here: it stores the iteration total, undoes the load
  // scaling and keeps a failed search from reporting status 0, as a solve that converged on the
  // opposite direction would.
  auto finish = [&](int found) {
    result->iterations = iterations;
    result->factor *= p.scale;
    if (!found && result->status == 0) result->status = Xmq_Status_No_Capacity;
    return found;
  };

  // Direct solve.
  double lambda0 = 1.0, accept = 0.1;
  const int direct = Xmq_Solve_Grenzebene(model, p.norm, f, control, law_factor, p.pole_y,
                                          p.pole_z, result, options & 0x1, target);
  iterations += result->iterations;
  if (direct && result->factor >= 0.0) return finish(1);
  // A near miss still yields a cautious start for the bracketing: factor 3 with residual 0.04
  // starts it at 1.5, and the two-parameter solve then replaces it only with a residual below
  // 0.04.
  if (!direct && result->factor > 0.0 && result->residual < 0.1) {
    lambda0 = 0.5 * result->factor;
    accept = result->residual;
  }

  // Two-parameter solve.
  if (!(options & 0x6)) {
    Xmq_Limit_State state{};
    const double saved_target = cap.target;
    cap.target = target;
    // The start bit is removed because state is still zero, so the solve makes its own estimate.
    const int found = Xmq_Solve_Grenzparameter(model, p.norm, f, control, law_factor, p.pole_y,
                                               p.pole_z, &state, options & ~0x1u);
    cap.target = saved_target;
    iterations += state.iterations;
    if (found && state.factor >= 0.0) {
      Xmq_Plane plane;
      Xmq_Calc_Grenzdehnungsebene(model, &state, &plane);
      bool ok;
      const double u = Utilisation(model, plane, &ok);
      // The plane is rebuilt from the two parameters and its utilisation checked before it is
      // accepted; if the check fails, the search goes on below.
      if (ok && std::fabs(u - 1.0) <= 0.001) {
        static_cast<Xmq_Plane&>(*result) = plane;
        for (int i = 0; i < 4; ++i) result->forces[i] = state.forces[i];
        result->residual = state.residual;
        result->factor = state.factor;
        result->utilisation = u;
        result->status = state.status;
        return finish(1);
      }
    } else if (!found && state.factor > 0.0 && state.residual < accept) {
      lambda0 = 0.5 * state.factor;
    }
  }
  if (options & 0x2) return finish(0);

  // Bracketing search on the load factor.
  Bracket lo, hi;
  bool near = false, converged = false;
  double lambda = lambda0;
  // Each pass solves the strain plane for λ·F, files it as lower or upper end by its utilisation
  // and picks the next λ.
  for (int pass = 0; pass < 100 && !converged; ++pass) {
    const double fl[4] = {lambda * f[0], lambda * f[1], lambda * f[2], lambda * f[3]};
    Xmq_Strain_Plane sp{};
    std::uint32_t start = 0;
    if (lo.set && hi.set) {
      // Interpolating in components mixes the curvatures ky and kz, so θ cannot jump where its
      // range wraps around.
      const double w = (lambda - lo.lambda) / (hi.lambda - lo.lambda);
      Xmq_Plane_Components a, b, c;
      Xmq_Plane_To_Components(&lo.plane, &a);
      Xmq_Plane_To_Components(&hi.plane, &b);
      c = {a.eps0 + w * (b.eps0 - a.eps0), a.ky + w * (b.ky - a.ky), a.kz + w * (b.kz - a.kz),
           a.fourth + w * (b.fourth - a.fourth)};
      Xmq_Components_To_Plane(&c, &sp);
      start = Xmq_Solve_Use_Start;
    } else if (lo.set || hi.set) {
      const Bracket& b = lo.set ? lo : hi;
      // With one end known, its strains are scaled in proportion to the load and θ is kept: going
      // from λ = 1 to 1.5 multiplies them by 1.5.
      const double s = lambda / b.lambda;
      static_cast<Xmq_Plane&>(sp) = {b.plane.theta, b.plane.eps0 * s, b.plane.kappa * s,
                                     b.plane.group_factor * s};
      start = Xmq_Solve_Use_Start;
    }
    const int solved = Xmq_Solve_Dehnungsebene(model, fl, control, law_factor, &sp, start);
    iterations += sp.iterations;
    if (!solved) {
      // An unsolved load is taken as too large. With a lower end at 1, λ = 2 falls back to 1.25;
      // without one it drops to a quarter, 0.5.
      lambda = 0.25 * lambda + (lo.set ? 0.75 * lo.lambda : 0.0);
      continue;
    }
    bool ok;
    const double u = Utilisation(model, sp, &ok);
    // This keeps lo.u <= target < hi.u, so the divisor hi.u − lo.u in the interpolation below
    // stays positive.
    Bracket& b = u <= target ? lo : hi;
    b.set = true;
    b.lambda = lambda;
    b.u = u;
    b.plane = sp;
    // At target 1 a utilisation of 3.5 counts as near, 5 does not. Once set, near stays set, and
    // each later solved pass also tries the direct solve from its plane.
    if (std::fabs(target - u) <= 3.0 * target) near = true;
    if (near) {
      static_cast<Xmq_Plane&>(*result) = sp;
      const int found = Xmq_Solve_Grenzebene(model, p.norm, f, control, law_factor, p.pole_y,
                                             p.pole_z, result, 0x1, target);
      iterations += result->iterations;
      if (found && result->factor >= 0.0) return finish(1);
    }
    if (!hi.set) {
      // Assumes utilisation proportional to load: λ = 1 with u = 0.4 leads to 2.5. If that gives
      // no increase, a growth of 25 % keeps the search moving.
      double next = lo.set && lo.u > 0.0 ? lo.lambda * target / lo.u : 2.0 * lambda;
      if (lo.set && next <= lambda) next = 1.25 * lambda;
      lambda = next;
    } else if (!lo.set) {
      // The mirror case without a lower end: λ = 2 with u = 4 and target 1 leads to 0.5, and a
      // value that does not fall is replaced by 0.75·λ.
      double next = hi.lambda * target / hi.u;
      if (next >= lambda) next = 0.75 * lambda;
      lambda = next;
    } else if (hi.lambda - lo.lambda < 0.01 * lo.lambda || target - lo.u < 0.01 * target) {
      converged = true;
    } else {
      // Linear interpolation on utilisation: ends (1, 0.6) and (2, 1.6) with target 1 give w = 0.4
      // and λ = 1.4.
      const double w = (target - lo.u) / (hi.u - lo.u);
      lambda = w * hi.lambda + (1.0 - w) * lo.lambda;
    }
  }
  if (!lo.set) return finish(0);

  // The lower bracket; after the pass limit its status says so.
  static_cast<Xmq_Plane&>(*result) = lo.plane;
  // Trial direct solves may have overwritten result, so plane, forces and utilisation are all set
  // again from the lower end, whose utilisation does not exceed the target.
  Xmq_Integrate_Querschnitt(model, &lo.plane, result->forces, law_factor);
  const double ff = Dot(f, f, 4);
  if (ff > 0.0) result->factor = Dot(f, result->forces, 4) / ff;
  result->utilisation = lo.u;
  // The function returns 1 even at the pass limit, so a caller that needs a converged value must
  // read the status too.
  result->status = converged ? 0 : Xmq_Status_Pass_Limit;
  return finish(1);
}
