// Strain state of the layered section for given forces: the hybrid solve
// with its restarts, the check against the ultimate strain domain, the three
// comparison variants and the residual grid.
//
// Bounds and choices of the searches:
// - GetEps1A_V4 ends with 1 once both steps have fallen below 1e-14 or after
//   200000 rounds, so that a force pair without a strain state cannot hang
//   the run;
// - GetEps1A_V3 starts its first mean-strain step from a tenth of the
//   strain range when there is no previous residual to take a secant from,
//   takes the secant's second residual at the current curvature (the
//   curvature changes between rounds), and reverses and halves a step only
//   when the two residuals are equal;
// - the residual grid holds at most 100000 top strains per bottom strain.
#include "rcsection/service_state.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/rounding.h"
#include "rcsection/ultimate_plane.h"
#include "xsection/hybrid_solver.h"

namespace {

constexpr double kResidualBound = 6.25e-6;  // 0.0025²
// Bound in kN for the force and kNm for the moment. GetEps1A_V2 and GetEps1A_V3 hold each residual
// to it separately, while GetEps1A_V4 holds the root of the summed squares to it; kResidualBound
// is its square and must change with it.
constexpr double kForceTolerance = 0.0025;
constexpr int kModeFlag = 0x10000;

// The solve context and the target of the current solve.
Stb_Plane_Load context = {};
// Variant that the next GetEps1A call runs; it cycles through 2 to 5 and persists between calls.
int version = 2;

// Keeps the pointers and copies nothing, so section, areas and depths must stay valid until the
// solve ends. There is one context for all solvers, so two solves must not overlap. The layer
// count becomes 0 when either array is missing or the count is negative, and the kModeFlag bit is
// removed before the mode is stored.
void Set_Context(const Stb_Section* section, const double* areas, const double* depths, int count,
                 double N, double M, int mode) {
  context = {section,           areas, depths, areas && depths ? std::max(count, 0) : 0,
             mode & ~kModeFlag, N,     M};
}

void Resultants(double eps_top, double eps_bot, double* N, double* M) {
  Stb_Calc_Schnittgroessen(context.section, context.areas, context.depths, context.count, eps_top,
                           eps_bot, context.mode, N, M);
}

// Squared residual of a plane.
double Residual2(double eps_top, double eps_bot) {
  // Force and moment errors are added without weights, so 1 kN counts as much as 1 kNm.
  double n, m;
  Resultants(eps_top, eps_bot, &n, &m);
  return (n - context.N) * (n - context.N) + (m - context.M) * (m - context.M);
}

// Steel limit strain of the strain range: the larger of slots 0 and 1 in
// mode 0, slot 2 otherwise.
double Steel_Limit(const Stb_Section* s, int mode) {
  return mode == 0 ? std::max(s->steel[0].eps_u, s->steel[1].eps_u) : s->steel[2].eps_u;
}

// Depth of the lower (deepest) and upper (shallowest) tension layer.
double Lower_Layer() {
  if (context.count > 0)
    return context.depths[Isort_Find_Extreme(context.count, context.depths, 1)];
  return context.section->z_rf_lower;
}
double Upper_Layer() {
  if (context.count > 0)
    return context.depths[Isort_Find_Extreme(context.count, context.depths, 0)];
  return context.section->z_rf_upper;
}

// Status 2 when the plane lies beyond the ultimate strain domain (each limit
// widened by 0.1 %).
bool Beyond_Ultimate(double eps_top, double eps_bot) {
  const Stb_Section* s = context.section;
  const double h = s->h;
  const double eps_cu = s->concrete.eps_cu, eps_c2 = s->concrete.eps_c2;
  // Equal edge strains count as top compressed. The choice also decides which layer is checked for
  // tension below: the one towards the opposite edge.
  const bool top_compressed = eps_top <= eps_bot;
  const double eps_c = top_compressed ? eps_top : eps_bot;
  const double eps_t = top_compressed ? eps_bot : eps_top;
  if (eps_t > eps_c2) {
    if (eps_c < 1.001 * eps_cu) return true;
  } else if (eps_cu != 0.0) {
    const double z_c2 = (1.0 - eps_c2 / eps_cu) * h;  // from the compressed edge
    if (h - z_c2 != 0.0) {
      const double limit = eps_c2 - (eps_t - eps_c2) * z_c2 / (h - z_c2);
      if (eps_c < 1.001 * limit) return true;
    }
  }
  const double z_layer = top_compressed ? Lower_Layer() : Upper_Layer();
  const double eps_layer = Stb_Strain_At(eps_top, 0.0, eps_bot, h, z_layer);
  return eps_layer > 1.001 * s->steel[0].eps_u;
}

// One run of the difference solver from x; the termination code.
int Run_Driver(double* x, double scale) {
  // The work array and lwork must keep the same size. The difference parameter starts at 1e-4 and
  // follows scale, which GetEps1A_V5 raises tenfold in its late restarts.
  const int n = 2;
  double fvec[2] = {0.0, 0.0}, work[19];
  const double tol = 2.5e-6;
  int limit = 1000, info = 0, count = 0;
  double epsfcn = scale * 1e-4;
  const int lwork = 19;
  Hyb_Solve_With_Differences(Stb_Residuum_Dehnungsebene, &n, x, fvec, &tol, &limit, &epsfcn, &info,
                             work, &lwork, &count);
  return info;
}

// x scaled by force / resultant; a zero resultant gives 0 for a zero start
// value, else ±1e100 by the sign of the force.
double Scale_Start(double x, double force, double resultant) {
  // Assumes the resultant grows in proportion to the strain: a start of -3.5e-5 that yields -500
  // kN for a wanted -1000 kN becomes -7e-5.
  if (resultant != 0.0) return x * force / resultant;
  if (x == 0.0) return 0.0;
  return force < 0.0 ? -1e100 : 1e100;
}

void Write(double* eps_top, double* eps_bot, double top, double bot) {
  if (eps_top) *eps_top = top;
  if (eps_bot) *eps_bot = bot;
}

// Sets the solve context; without a section both strains become 0 and the
// solve fails.
bool Begin_Solve(const Stb_Section* section, const double* areas, const double* depths, int count,
                 double N, double M, int mode, double* eps_top, double* eps_bot) {
  if (!section) {
    Write(eps_top, eps_bot, 0.0, 0.0);
    return false;
  }
  Set_Context(section, areas, depths, count, N, M, mode);
  return true;
}

// ---- GetEps1A_V2: nested scan with bisection ----

struct Scan {
  // Counts the strain planes evaluated by the outer and inner searches together. Without the
  // shared budget, the nested bisections would multiply their rounds for a load that has no
  // solution.
  int planes = 0;
  static constexpr int kLimit = 50000;
  bool Exhausted() const { return planes >= kLimit; }
};

// The bottom strain in [lo, hi] that balances N for a given top strain;
// false when none (or the plane budget ran out).
bool Balance_N(Scan& scan, double top, double lo, double hi, double* bot, double* m_residual) {
  // Every evaluation passes through here so that the budget counts it. The moment residual comes
  // from the same plane and costs nothing extra.
  auto rn = [&](double b, double* rm) {
    double n, m;
    Resultants(top, b, &n, &m);
    ++scan.planes;
    if (rm) *rm = m - context.M;
    return n - context.N;
  };
  // Walks ten equal intervals upward from lo and bisects the first one over which the force
  // residual changes sign or touches zero. If several bottom strains balance N, the lowest
  // bracketed one is therefore pursued.
  constexpr int kDivisions = 10;
  double a = lo, fa = rn(a, nullptr);
  for (int i = 1; i <= kDivisions && !scan.Exhausted(); ++i) {
    const double grid = lo + (hi - lo) * i / kDivisions;
    const double fb = rn(grid, nullptr);
    if ((fa <= 0.0 && fb >= 0.0) || (fa >= 0.0 && fb <= 0.0)) {
      // Bisection inside [a, b].
      double b = grid;
      for (int k = 0; k < 200 && !scan.Exhausted(); ++k) {
        const double c = 0.5 * (a + b);
        double rm;
        const double fc = rn(c, &rm);
        // An interval narrower than 1e-15 with the residual still too large means the force jumps
        // across zero there; the plane is handed out, but the result is false.
        if (std::fabs(fc) < kForceTolerance || b - a < 1e-15) {
          *bot = c;
          *m_residual = rm;
          return std::fabs(fc) < kForceTolerance;
        }
        // Replaces the end whose residual has the same sign as the midpoint's. Only fa has to be
        // stored, because the sign at b is implied by the bracket.
        if ((fa <= 0.0) == (fc <= 0.0)) {
          a = c;
          fa = fc;
        } else {
          b = c;
        }
      }
      return false;
    }
    a = grid;
    fa = fb;
  }
  return false;
}

// Outer search over the top strain. Balance_N first finds the bottom strain that satisfies N,
// which leaves the moment residual as a function of the top strain alone. Returns 0 when both
// residuals are met and 1 otherwise; on 1 the outputs hold the last plane they were given, which
// need not be the closest one.
int V2_Search(double lo, double hi, double* top_out, double* bot_out) {
  Scan scan;
  constexpr int kDivisions = 10;
  struct Point {
    bool ok;
    double top, bot, rm;
  };
  auto balanced = [&](double top) {
    Point p{false, top, 0.0, 0.0};
    p.ok = Balance_N(scan, top, lo, hi, &p.bot, &p.rm);
    return p;
  };
  Point previous = balanced(lo);
  *top_out = previous.top;
  *bot_out = previous.bot;
  if (previous.ok && std::fabs(previous.rm) < kForceTolerance) return 0;
  for (int i = 1; i <= kDivisions && !scan.Exhausted(); ++i) {
    Point next = balanced(lo + (hi - lo) * i / kDivisions);
    if (next.ok) {
      *top_out = next.top;
      *bot_out = next.bot;
      if (std::fabs(next.rm) < kForceTolerance) return 0;
    }
    // A moment bracket needs two neighbouring top strains that both balance N, since without a
    // balanced plane the moment residual has no meaning.
    if (previous.ok && next.ok && (previous.rm < 0.0) != (next.rm < 0.0)) {
      Point a = previous, b = next;
      for (int k = 0; k < 200 && !scan.Exhausted(); ++k) {
        Point c = balanced(0.5 * (a.top + b.top));
        // A midpoint without a force balance gives no sign to continue with, so this bracket is
        // dropped and the outer scan moves to the next interval.
        if (!c.ok) break;
        *top_out = c.top;
        *bot_out = c.bot;
        if (std::fabs(c.rm) < kForceTolerance) return 0;
        if (b.top - a.top < 1e-15) break;
        if ((c.rm < 0.0) == (a.rm < 0.0))
          a = c;
        else
          b = c;
      }
    }
    previous = next;
  }
  return 1;
}

// ---- GetEps1A_V3 helpers ----

// Next value of a variable by a secant from the last two residuals, or a
// reversed half step when both residuals are equal.
double Secant_Step(double x, double x_prev, double r, double r_prev, bool have_prev,
                   double first_step) {
  // Without a previous point the direction comes from the sign alone: a negative residual raises
  // x, on the assumption that the resultant grows with x.
  if (!have_prev) return x + (r < 0.0 ? first_step : -first_step);
  // Equal residuals would make the secant divide by zero.
  if (r == r_prev) return x - 0.5 * (x - x_prev);
  // Example: x went from 0.001 to 0.002 while the residual fell from 30 to 10. The step is -10 *
  // 0.001 / (10 - 30) = +0.0005, giving 0.0025.
  return x - r * (x - x_prev) / (r - r_prev);
}

}  // namespace

void Stb_Residuum_Dehnungsebene(const int*, const double* x, double* fvec, int* iflag) {
  double n = 0.0, m = 0.0;
  Resultants(x[0] - x[1], x[0] + x[1], &n, &m);
  fvec[0] = n - context.N;
  fvec[1] = m - context.M;
  // Setting -1 ends the solve as soon as the plane is good enough. GetEps1A_V5 recognises success
  // by this code and by no other.
  if (fvec[0] * fvec[0] + fvec[1] * fvec[1] <= kResidualBound) *iflag = -1;
}

// Returns 0 for a plane found, 1 for none and 2 for a plane that balances the forces but lies
// beyond the ultimate strain domain. The strains are written in each case.
int GetEps1A_V5(const Stb_Section* section, const double* areas, const double* depths, int count,
                double N, double M, int mode, double* eps_top, double* eps_bot) {
  if (!Begin_Solve(section, areas, depths, count, N, M, mode, eps_top, eps_bot)) return 1;
  const double eps_cu = section->concrete.eps_cu;
  double start[2];
  if (N > 0.0 && M == 0.0) {
    start[0] = 0.01 * Steel_Limit(section, context.mode);
    start[1] = 0.0;
  } else {
    // The sign of x[1] follows M, as a positive moment puts the bottom in tension. With eps_cu =
    // -0.0035 and M > 0 the start is -3.5e-5 and 7e-5, so -1.05e-4 at the top and 3.5e-5 at the
    // bottom.
    start[0] = 0.01 * eps_cu;
    start[1] = M > 0.0 ? -0.02 * eps_cu : M < 0.0 ? 0.02 * eps_cu : 0.0;
  }

  double top = 0.0, bot = 0.0;
  int status = 0;
  double scale = 1.0;
  // At most six solver runs. After code 4 the first restart rescales the start to the load, the
  // second may take it from the ultimate plane, and the last three keep the start and widen the
  // difference step to 10, 100 and 1000 times.
  for (int restart = 0;; ++restart) {
    double x[2] = {start[0], start[1]};
    const int code = Run_Driver(x, scale);
    if (code == -1) {
      top = x[0] - x[1];
      bot = x[0] + x[1];
      break;
    }
    // A code other than -1 or 4 goes straight to the scan, without further restarts.
    if (code != 4 || restart > 4) {
      const int fallback = GetEps1A_V2(section, areas, depths, count, N, M, mode, &top, &bot);
      Set_Context(section, areas, depths, count, N, M, mode);
      // The scan's -1 also means a plane was found, so only its positive codes count as failure.
      status = fallback > 0 ? 1 : 0;
      break;
    }
    if (restart == 0) {
      double n, m;
      Resultants(start[0] - start[1], start[0] + start[1], &n, &m);
      start[0] = Scale_Start(start[0], N, n);
      start[1] = Scale_Start(start[1], M, m);
    } else if (restart == 1) {
      double q = 0.0, et = 0.0, eb = 0.0;
      Stb_Calc_Grenzdehnungsebene(section, context.areas, context.depths, context.count, N, M,
                                  context.mode, &q, &et, &eb);
      // The check guards the divisions; otherwise the previous start values are used again.
      if (q > 0.0) {
        start[1] = (eb - et) / q;
        start[0] = (et + eb) / 2.0 / q;
      }
    } else {
      scale *= 10.0;
    }
  }
  Write(eps_top, eps_bot, top, bot);
  if (status == 0 && Beyond_Ultimate(top, bot)) status = 2;
  return status;
}

// Returns 0 for a plane found, -1 for one found with q within 0.5 % of 1, 1 for none, and 3 for
// none with N outside the forces of two uniform limit planes. The strains are rounded to ten
// decimals, also on failure.
int GetEps1A_V2(const Stb_Section* section, const double* areas, const double* depths, int count,
                double N, double M, int mode, double* eps_top, double* eps_bot) {
  if (!Begin_Solve(section, areas, depths, count, N, M, mode, eps_top, eps_bot)) return 1;
  const double eps_cu = section->concrete.eps_cu;
  const double eps_su = Steel_Limit(section, context.mode);
  const double h = section->h;
  const double z_t = Lower_Layer();
  // Bottom edge strain of the line from eps_cu at the top through the steel limit at the lowest
  // layer. For h = 0.5, z_t = 0.45 and strains -0.0035 and 0.005 it is -0.0035 + 0.0085 * 0.5 /
  // 0.45 = 0.00594. Both edges are then searched over ten times this range, -0.035 to 0.0594.
  const double end = z_t > 0.0 ? eps_cu + (eps_su - eps_cu) * h / z_t : eps_su;
  const double lo = 10.0 * eps_cu, hi = 10.0 * end;

  double top = 0.0, bot = 0.0;
  int result = lo < hi ? V2_Search(lo, hi, &top, &bot) : 1;
  if (result != 0) {
    // Beyond the steel limit of slot 2 or beyond eps_c2 over the whole section?
    double n_t, m_t, n_c, m_c;
    const double su2 = section->steel[2].eps_u, c2 = section->concrete.eps_c2;
    Resultants(su2, su2, &n_t, &m_t);
    Resultants(c2, c2, &n_c, &m_c);
    if (N > n_t || N < n_c) result = 3;
  } else {
    double q = 0.0, et = 0.0, eb = 0.0;
    if (Stb_Calc_Grenzdehnungsebene(section, context.areas, context.depths, context.count, N, M,
                                    context.mode, &q, &et, &eb) == 0 &&
        q >= 0.995 && q <= 1.005)
      result = -1;
  }
  Write(eps_top, eps_bot, Round_To_Decimals(top, 10), Round_To_Decimals(bot, 10));
  return result;
}

// Alternates two one-variable corrections: the mean strain is moved towards N at fixed curvature,
// then the curvature towards M at the new mean strain. Returns 0 when both residuals are within
// tolerance; after the last round it returns 1 and writes the last plane.
int GetEps1A_V3(const Stb_Section* section, const double* areas, const double* depths, int count,
                double N, double M, int mode, double* eps_top, double* eps_bot) {
  if (!Begin_Solve(section, areas, depths, count, N, M, mode, eps_top, eps_bot)) return 1;
  const double eps_cu = section->concrete.eps_cu;
  const double eps_su = Steel_Limit(section, context.mode);
  const double delta = eps_su - eps_cu;
  // Rounded to float; the trial planes and the written strains all use this same value, so they
  // agree with each other.
  const double half = static_cast<float>(section->h / 2.0);

  // Start: the uniform plane scaled to N.
  double em;
  if (std::fabs(N) < 1e-5) {
    em = -0.001 * delta;
  } else {
    const double e = N < 0.0 ? eps_cu : eps_su;
    double nu, mu;
    Resultants(e, e, &nu, &mu);
    // A zero force, or one with the opposite sign to N, cannot be scaled; the start is then a
    // small positive strain.
    const double ratio = nu != 0.0 ? N / nu : 0.0;
    em = ratio > 0.0 ? e * ratio : 0.001 * delta;
  }
  // Must not start at zero for a section with height, because the update kappa * M / m could never
  // leave it. With delta = 0.0085 and h = 0.5 it is -3.4e-5 per m, or 8.5e-6 at each edge.
  double kappa = section->h > 0.0 ? -2.0 * 0.001 * delta / section->h : 0.0;

  // Returns the moment itself besides the residuals, since the curvature update needs the ratio M
  // / m.
  auto eval = [&](double m_strain, double k, double* rn, double* rm) {
    double n, m;
    Resultants(m_strain - k * half, m_strain + k * half, &n, &m);
    *rn = n - N;
    *rm = m - M;
    return m;
  };
  double em_prev = 0.0, k_prev = 0.0, rm_prev = 0.0;
  bool have_n = false, have_m = false;
  for (int round = 0; round < 10002; ++round) {
    double rn, rm;
    eval(em, kappa, &rn, &rm);
    if (std::fabs(rn) < kForceTolerance && std::fabs(rm) < kForceTolerance) {
      Write(eps_top, eps_bot, em - kappa * half, em + kappa * half);
      return 0;
    }
    if (std::fabs(rn) > kForceTolerance) {
      // Secant through the previous mean strain taken at this curvature.
      double rn_prev = 0.0, unused;
      if (have_n) eval(em_prev, kappa, &rn_prev, &unused);
      const double next = Secant_Step(em, em_prev, rn, rn_prev, have_n, 0.1 * delta);
      em_prev = em;
      have_n = true;
      em = next;
    }
    // The mean strain may just have moved, so the moment is taken again before the curvature is
    // corrected.
    const double m = eval(em, kappa, &rn, &rm);
    if (std::fabs(rm) > kForceTolerance) {
      double next;
      // Scales the curvature as if the moment were proportional to it: 0.001 with m = 80 and M =
      // 100 becomes 0.00125. For M = 0 the ratio would force the curvature to zero whatever the
      // residual, so the secant takes over.
      if (M != 0.0 && m != 0.0)
        next = kappa * M / m;
      else
        next = Secant_Step(kappa, k_prev, rm, rm_prev, have_m, 0.1 * delta);
      // Stored after ratio steps too, so that a later secant step has a previous point.
      k_prev = kappa;
      rm_prev = rm;
      have_m = true;
      kappa = next;
    }
  }
  Write(eps_top, eps_bot, em - kappa * half, em + kappa * half);
  return 1;
}

// Direct search without slopes: from the unstrained plane it tries one step up and down in the
// mean strain and in half the edge difference, moves to the best of the four, and halves both
// steps when none improves. The residual therefore never rises between rounds.
int GetEps1A_V4(const Stb_Section* section, const double* areas, const double* depths, int count,
                double N, double M, int mode, double* eps_top, double* eps_bot) {
  if (!Begin_Solve(section, areas, depths, count, N, M, mode, eps_top, eps_bot)) return 1;
  const double delta = Steel_Limit(section, context.mode) - section->concrete.eps_cu;
  double s0 = 0.01 * delta, s1 = 0.02 * delta;
  double x0 = 0.0, x1 = 0.0;
  double f = std::sqrt(Residual2(x0 - x1, x0 + x1));
  for (int round = 0; round < 200000; ++round) {
    if (f <= kForceTolerance) {
      Write(eps_top, eps_bot, x0 - x1, x0 + x1);
      return 0;
    }
    const double trials[4][2] = {{x0 + s0, x1}, {x0 - s0, x1}, {x0, x1 + s1}, {x0, x1 - s1}};
    int best = -1;
    // Starting from the current residual admits only strict improvements, so the search cannot
    // wander between planes of equal residual.
    double best_f = f;
    for (int k = 0; k < 4; ++k) {
      const double t =
          std::sqrt(Residual2(trials[k][0] - trials[k][1], trials[k][0] + trials[k][1]));
      if (t < best_f) {
        best_f = t;
        best = k;
      }
    }
    if (best >= 0) {
      x0 = trials[best][0];
      x1 = trials[best][1];
      f = best_f;
    } else {
      // With delta = 0.0085 the steps start at 8.5e-5 and 1.7e-4, and about 34 halvings bring both
      // below 1e-14.
      s0 = static_cast<float>(s0 / 2.0);
      s1 = static_cast<float>(s1 / 2.0);
      if (std::fabs(s0) < 1e-14 && std::fabs(s1) < 1e-14) break;
    }
  }
  Write(eps_top, eps_bot, x0 - x1, x0 + x1);
  return f <= kForceTolerance ? 0 : 1;
}

// Runs a different variant on each call, in the order 2, 3, 4, 5 and again 2, and prints which
// one. The status is discarded, so the caller cannot tell a failed solve from the strains alone.
void GetEps1A(const Stb_Section* section, const double* areas, const double* depths, int count,
              double N, double M, int mode, double* eps_top, double* eps_bot) {
  std::printf("GetEps1A, v = %d\n", version);
  std::fflush(stdout);
  switch (version) {
    case 2:
      GetEps1A_V2(section, areas, depths, count, N, M, mode, eps_top, eps_bot);
      break;
    case 3:
      GetEps1A_V3(section, areas, depths, count, N, M, mode, eps_top, eps_bot);
      break;
    case 4:
      GetEps1A_V4(section, areas, depths, count, N, M, mode, eps_top, eps_bot);
      break;
    default:
      GetEps1A_V5(section, areas, depths, count, N, M, mode, eps_top, eps_bot);
      break;
  }
  if (++version > 5) version = 2;
}

void Stb_Plot_Residuum(const Stb_Section* section, const double* areas, const double* depths,
                       int count, double N, double M, int mode) {
  if (!section) return;
  FILE* f1 = std::fopen("T:\\f2.dat", "w");
  FILE* f2 = std::fopen("T:\\f2b.dat", "w");
  // Both files are needed; if one cannot be opened, the other is closed and nothing is computed.
  if (!f1 || !f2) {
    if (f1) std::fclose(f1);
    if (f2) std::fclose(f2);
    return;
  }
  // Has to come before the layer depths and residuals below, which read the context.
  Set_Context(section, areas, depths, count, N, M, mode);
  const double h = section->h;
  const double eps_cu = section->concrete.eps_cu;
  const double eps_su = Steel_Limit(section, context.mode);
  const double z_lower = Lower_Layer(), z_upper = Upper_Layer();
  const double bottom_end = z_lower > 0.0 ? eps_cu + (eps_su - eps_cu) * h / z_lower : eps_cu;
  // Mirror image of the bottom range: eps_cu at the bottom edge and the steel limit at the upper
  // layer, whose distance is measured from the bottom.
  const double top_end =
      h - z_upper > 0.0 ? eps_cu + (eps_su - eps_cu) * h / (h - z_upper) : eps_cu;
  const double step = 0.01 * (bottom_end - eps_cu);

  double lo[3] = {0, 0, 0}, hi[3] = {0, 0, 0};
  bool any = false;
  if (step > 0.0 && std::isfinite(step) && std::isfinite(top_end)) {
    // The step is a hundredth of the range, which gives 101 bottom strains. The added 1e-9 keeps a
    // quotient of 99.999... from losing the last one.
    const int n_bottom = static_cast<int>(std::floor((bottom_end - eps_cu) / step + 1e-9)) + 1;
    const double top_span = (top_end - eps_cu) / step;
    // The top strains share the bottom's step, so their number depends on the ratio of the two
    // ranges. The cap is applied before the conversion, as a huge quotient would not fit an int.
    const int n_top =
        top_span < 0.0 ? 0 : static_cast<int>(std::min(std::floor(top_span + 1e-9) + 1.0, 1e5));
    for (int i = 0; i < n_bottom; ++i) {
      const double bot = eps_cu + i * step;
      for (int j = 0; j < n_top; ++j) {
        const double top = eps_cu + j * step;
        const double r = std::sqrt(Residual2(top, bot));
        // The first file gets mean strain, curvature and residual; the second gets the edge
        // strains in per mille with the same residual.
        const double values[3] = {(top + bot) / 2.0, h > 0.0 ? (bot - top) / h : 0.0, r};
        std::fprintf(f1, "%f %f %f\n", values[0], values[1], values[2]);
        std::fprintf(f2, "%f %f %f\n", 1000.0 * top, 1000.0 * bot, r);
        for (int k = 0; k < 3; ++k) {
          // The first point seeds the minima and maxima, so the initial zeros do not enter them;
          // they are printed only when the grid is empty.
          lo[k] = any ? std::min(lo[k], values[k]) : values[k];
          hi[k] = any ? std::max(hi[k], values[k]) : values[k];
        }
        any = true;
      }
    }
  }
  std::fclose(f1);
  std::fclose(f2);
  std::printf("epsm (min/max)    %f   %f\n", lo[0], hi[0]);
  std::printf("kappa (min/max)   %f   %f\n", lo[1], hi[1]);
  std::printf("f2 (min/max)      %f   %f\n", lo[2], hi[2]);
  std::fflush(stdout);
}
