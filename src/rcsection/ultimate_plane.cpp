// Ultimate strain plane: the walk along the boundary of the strain domain,
// its candidate table, the refinement by Brent's method, the axis case of a
// pure moment or a pure normal force, and the design with a global safety
// factor along the same boundary.
//
// The boundary is one-parameter: from pure tension (both edges at eps_su)
// the plane turns about the tension layer (pivot 1) until the compression
// edge reaches eps_cu, then about that edge (pivot 2) until the tension edge
// reaches 0, then about the eps_c2 point (pivot 3) until the whole section
// has eps_c2. The walking parameter is the step handed to the walker.
//
// Choices that keep the walk on the boundary and the result sound:
// - A step that carries a plane from pivot 2 back onto pivot 1 turns the rest
//   of the step about the tension layer, so that the plane stays on the
//   boundary and the walk can go on to pure tension.
// - The axis case (a pure moment or a pure normal force) walks the boundary
//   and refines the sign changes of the cross component of the resultant by
//   Brent's method (2000 steps, then 20000 on the other side and again).
// - The design with a global factor first asks whether the concrete alone
//   carries a compression whose line of action lies inside the section; it
//   then returns no reinforcement. It uses the laws of the layer table.
#include "rcsection/ultimate_plane.h"

#include <algorithm>
#include <cmath>

#include "base/rounding.h"
#include "rcsection/design_work.h"

namespace {

// Finds the strain plane on the strength boundary whose resultant points the same way as the load
// (N, M); the factor is how many times the load that resultant is. Search walks the boundary
// through Walk_Side, Stb_Eval_Grenzebene notes in the shared Walk table where the angle to the
// load changes sign, and Choose_Candidate refines those places with Stb_Brent_Nullstelle. Walk
// must be reset before each walk and serves one walk at a time. Axis loads and the design with a
// global factor run their own walks over the same stepping function without that table. The
// constant marks an undefined angle, which the code tests against 5e99.
constexpr double Infinite_Angle = 1e100;

// Strains come back from interpolation with rounding noise, so pivots are recognised to 8 decimals
// instead of exactly.
bool Equal8(double a, double b) {
  return Round_To_Decimals(std::fabs(a - b), 8) == 0.0;
}

// Pivot data of one side of the section.
struct Side {
  bool top;  // compression edge at the top
  // Depths from the top: a is the compression edge, b the tension edge, s the tension layer and c2
  // the third pivot. The gamma design fills this struct by position, so the field order matters.
  double z_a, z_b, z_s, z_c2, eps_su;
};

Side Make_Side(const Stb_Section* s, const double* depths, int count, int mode, bool top,
               bool extra_layers) {
  Side side;
  side.top = top;
  const double cu = s->concrete.eps_cu, c2 = s->concrete.eps_c2;
  // The third pivot lies where the line from eps_cu at the compression edge to 0 at the tension
  // edge passes eps_c2. With -2 and -3.5 that is 3/7 of the height from the compression edge,
  // whichever side that is.
  const double ratio = cu != 0.0 ? c2 / cu : 0.0;
  if (top) {
    side.z_a = 0.0;
    side.z_b = s->h;
    side.z_c2 = (1.0 - ratio) * s->h;
  } else {
    side.z_a = s->h;
    side.z_b = 0.0;
    side.z_c2 = ratio * s->h;
  }
  if (extra_layers && count > 0 && depths)
    side.z_s = depths[Isort_Find_Extreme(count, depths, top ? 1 : 0)];
  else
    side.z_s = top ? s->z_rf_lower : s->z_rf_upper;
  // Mode 0 takes the steel of the tension side, index 1 when compression is at the top; other
  // modes share steel 2.
  if (mode == 0)
    side.eps_su = std::fabs(s->steel[top ? 1 : 0].eps_u);
  else
    side.eps_su = std::fabs(s->steel[2].eps_u);
  return side;
}

void To_Edges(const Side& side, double eps_a, double eps_b, double* eps_top, double* eps_bot) {
  if (side.top) {
    *eps_top = eps_a;
    *eps_bot = eps_b;
  } else {
    *eps_top = eps_b;
    *eps_bot = eps_a;
  }
}

// Length of the whole boundary in units of the walking parameter.
double Walk_Length(const Side& side, const Stb_Concrete_Law& c) {
  double L = std::fabs(side.z_a - side.z_b);
  // A section without height has only uniform strains, so the walk is the plain strain range.
  if (L <= 0.0) return side.eps_su - c.eps_cu;
  double as = std::max(std::fabs(side.z_a - side.z_s), 1e-9);
  double bc2 = std::max(std::fabs(side.z_b - side.z_c2), 1e-9);
  // Each part divides the strain to be covered by the lever share that Stb_Next_Grenzdehnung
  // applies to a step. From 25 to -3.5 with L = 500 and 450 to the tension layer, the first part
  // is 28.5 * 500 / 450 = 31.67.
  double l1 = (side.eps_su - c.eps_cu) * L / as;
  // Once the compression edge reaches eps_cu, the tension edge still has this strain to lose
  // before it is 0.
  double l2 = std::max(0.0, c.eps_cu + (side.eps_su - c.eps_cu) * L / as);
  double l3 = std::fabs(c.eps_c2) * L / bc2;
  return l1 + l2 + l3;
}

// Returns 0 while on the way, -1 at pure tension, -2 at uniform eps_c2 and 1 if the plane isn't on
// the boundary.
int Step(const Side& side, const Stb_Concrete_Law& c, double* eps_a, double* eps_b, double step) {
  return Stb_Next_Grenzdehnung(eps_a, eps_b, side.z_a, side.z_s, side.z_b, side.z_c2, side.eps_su,
                               c.eps_c2, c.eps_cu, step);
}

// ---- Candidate table of one walk ----

struct Candidate {
  double angle;  // 1e100 = empty
  // First the plane before the sign change, with t as the step that crosses it; Choose_Candidate
  // overwrites the plane with the refined one.
  double eps_a, eps_b;
  double q;
  double t;
};

struct Walk_State {
  Candidate cand[5];
  // -1 until the first reset; Stb_Eval_Grenzebene records no candidates in that state.
  int n_cand = -1;
  bool first = true;
  double prev_angle = 0.0, prev_eps_a = 0.0, prev_eps_b = 0.0, prev_q = 0.0;
  bool top = true;  // side of the walk under way
};

Walk_State Walk;

void Reset_Walk(bool top) {
  for (Candidate& c : Walk.cand) c = Candidate{Infinite_Angle, 0.0, 0.0, 0.0, 0.0};
  Walk.n_cand = 0;
  Walk.first = true;
  Walk.top = top;
}

// Resultant angle and capacity factor of a plane given by its edges.
double Angle_Of(const Stb_Section* s, const double* areas, const double* depths, int count,
                double N, double M, double eps_top, double eps_bot, int mode, double* q) {
  double NR, MR;
  Stb_Calc_Schnittgroessen(s, areas, depths, count, eps_top, eps_bot, mode, &NR, &MR);
  *q = (N * NR + M * MR) / (N * N + M * M);
  // Without a finite, nonzero resultant there is no direction. This happens, for instance, when a
  // plane strains no material that can respond.
  if (!std::isfinite(NR) || !std::isfinite(MR) || std::fabs(NR) > 1e99 || std::fabs(MR) > 1e99 ||
      (NR == 0.0 && MR == 0.0))
    return Infinite_Angle;
  // Signed angle from load to resultant, zero when they are parallel. Load (3, 4) and resultant
  // (6, 8) give angle 0 and q = 50 / 25 = 2; a resultant pointing the opposite way has a negative
  // q.
  return std::atan2(N * MR - M * NR, N * NR + M * MR);
}

struct Search_Data : Stb_Plane_Load {
  double angle_tol;
};

Stb_Grenzebene_Context Make_Context(const Search_Data& d, const Side& side, double eps_a,
                                    double eps_b) {
  Stb_Grenzebene_Context ctx{};
  static_cast<Stb_Plane_Load&>(ctx) = d;
  ctx.eps_a = eps_a;
  ctx.eps_b = eps_b;
  ctx.z_a = side.z_a;
  ctx.z_s = side.z_s;
  ctx.z_b = side.z_b;
  ctx.z_c2 = side.z_c2;
  ctx.eps_su = side.eps_su;
  ctx.eps_c2 = d.section->concrete.eps_c2;
  ctx.eps_cu = d.section->concrete.eps_cu;
  return ctx;
}

// Refines the candidates and picks the one with the smallest capacity factor
// among those whose angle is within the tolerance.
bool Choose_Candidate(const Search_Data& d, const Side& side, double* factor, double* eps_top,
                      double* eps_bot) {
  int n = std::max(0, Walk.n_cand);
  for (int i = 0; i < n; ++i) {
    Candidate& c = Walk.cand[i];
    // Skips empty entries and planes that already meet the tolerance; the latter keep the q from
    // the walk.
    if (!(std::fabs(c.angle) < 5e99) || std::fabs(c.angle) <= d.angle_tol) continue;
    Stb_Grenzebene_Context ctx = Make_Context(d, side, c.eps_a, c.eps_b);
    int status = 0;
    // The root lies between no step and the full step that crossed it, so both ends are planes the
    // walk has seen.
    double t = Stb_Brent_Nullstelle(0.0, c.t, Stb_Winkel_Grenzebene, 1000, 1e-15, d.angle_tol, &ctx,
                                    &status);
    // No convergence or no sign change leaves nothing usable. Status -1, a closed interval, is let
    // through because the angle test further down decides on the plane itself.
    if (status == -2 || status == -3) {
      c.angle = Infinite_Angle;
      continue;
    }
    double ea = c.eps_a, eb = c.eps_b;
    Step(side, d.section->concrete, &ea, &eb, t);
    double et, ebt, q;
    To_Edges(side, ea, eb, &et, &ebt);
    c.angle = Angle_Of(d.section, d.areas, d.depths, d.count, d.N, d.M, et, ebt, d.mode, &q);
    c.eps_a = ea;
    c.eps_b = eb;
    c.q = q;
    // A resultant close to zero has a direction but no capacity worth reporting.
    if (std::fabs(q) <= 1e-5) c.angle = Infinite_Angle;
  }
  int best = -1;
  for (int i = 0; i < n; ++i) {
    const Candidate& c = Walk.cand[i];
    if (!(std::fabs(c.angle) <= d.angle_tol)) continue;
    // The load ray can meet the walked boundary more than once; the smallest factor is the
    // governing one.
    if (best < 0 || c.q < Walk.cand[best].q) best = i;
  }
  if (best < 0) return false;
  To_Edges(side, Walk.cand[best].eps_a, Walk.cand[best].eps_b, eps_top, eps_bot);
  *factor = Walk.cand[best].q;
  return true;
}

// One walk along one side. Returns 0 found, 1 no start plane, 2 nothing found.
int Walk_Side(const Search_Data& d, bool top, double step, bool from_tension, double* factor,
              double* eps_top, double* eps_bot) {
  const Stb_Concrete_Law& c = d.section->concrete;
  Side side = Make_Side(d.section, d.depths, d.count, d.mode, top, d.count > 0);
  double ea, eb;
  // With layers, pure tension has a resultant to start from. Without them it may have none, so a
  // start plane must be searched first.
  if (from_tension) {
    ea = eb = side.eps_su;
  } else {
    // Start plane on pivot 1: the compression-edge strain moves until the
    // resultant is defined and its direction settles.
    double sign = step < 0.0 ? -1.0 : 1.0;
    // Starts with a hundredth of the walking step and never below 1e-7, so that the search keeps
    // moving.
    double inc = sign * std::max(std::fabs(step) / 100.0, 1e-7);
    double t = inc;
    double prev = Infinite_Angle;
    int evaluations = 0;
    Reset_Walk(top);
    for (;;) {
      ea = t;
      // Keeps the tension layer at eps_su while the compression edge takes t, so every trial plane
      // lies on pivot 1.
      eb = Stb_Strain_At(t, side.z_a, side.eps_su, side.z_s, side.z_b);
      double et, ebt, q;
      To_Edges(side, ea, eb, &et, &ebt);
      double phi = Angle_Of(d.section, d.areas, d.depths, d.count, d.N, d.M, et, ebt, d.mode, &q);
      if (++evaluations > 1001) return 1;
      if (std::fabs(phi) > 5e99) {
        if (prev < 5e99) {  // lost the resultant again: go back in smaller steps
          inc /= 2.0;
          t -= inc;
        } else {
          t += inc;
        }
        continue;
      }
      // Two defined angles within 5 percent of each other end the search. Until then each defined
      // angle halves the increment and steps back towards the place where the resultant first
      // appears.
      if (prev < 5e99 && (phi == prev || std::fabs(phi - prev) <= 0.05 * std::fabs(prev))) break;
      prev = phi;
      inc /= 2.0;
      t -= inc;
      // Stepping back must not cross zero strain, which would reverse the direction of the search.
      if (t * sign <= 0.0) t = sign * 1e-7;
    }
  }
  Reset_Walk(top);
  // Registers the start plane so that the first step already has a predecessor to compare signs
  // with.
  Stb_Eval_Grenzebene(d.section, d.areas, d.depths, d.count, d.N, d.M, ea, eb, 0.0, d.mode);
  for (int guard = 0; guard < 2000000; ++guard) {
    int r = Step(side, c, &ea, &eb, step);
    if (r == 1) break;
    Stb_Eval_Grenzebene(d.section, d.areas, d.depths, d.count, d.N, d.M, ea, eb, step, d.mode);
    // Tested after the evaluation, so the final plane of uniform eps_c2 still takes part in the
    // sign test.
    if (r == -2) break;
  }
  if (Walk.n_cand > 0 && Choose_Candidate(d, side, factor, eps_top, eps_bot)) return 0;
  return 2;
}

int Search(const Stb_Section* s, const double* areas, const double* depths, int count, double N,
           double M, int mode, bool twin, double* factor, double* eps_top, double* eps_bot) {
  *factor = 0.0;
  *eps_top = *eps_bot = 0.0;
  // No load has no direction; any multiple of it can be carried.
  if (std::fabs(N) < 1e-5 && std::fabs(M) < 1e-5) {
    *factor = STB_UNBOUNDED;
    return 0;
  }
  double sum = 0.0;
  for (int i = 0; i < count && areas; ++i) sum += areas[i];
  bool nonzero_areas = !twin && Round_To_Decimals(std::fabs(sum), 7) != 0.0;
  // Without reinforcement areas the angle tolerance is wider, but the step may shrink ten times
  // further before the search gives up.
  double angle_tol = nonzero_areas ? 0.0001 : 0.0004;
  double step_floor = nonzero_areas ? 1e-6 : 1e-7;
  // With one component missing the search turns to the cross component, which is a plain force or
  // moment, instead of an angle.
  if (std::fabs(N) < 1e-5 || std::fabs(M) < 1e-5)
    return Stb_Calc_Grenzdehnungsebene_Achse(s, twin ? nullptr : areas, twin ? nullptr : depths,
                                             twin ? 0 : count, N, M, mode, factor, eps_top,
                                             eps_bot);
  Search_Data d{{s, twin ? nullptr : areas, twin ? nullptr : depths, twin ? 0 : count, mode, N, M},
                angle_tol};
  double eps_min = mode == 0 ? std::min(std::fabs(s->steel[0].eps_u), std::fabs(s->steel[1].eps_u))
                             : std::fabs(s->steel[2].eps_u);
  // Half the strain range and negative, which leads from tension to compression: 25 and -3.5 give
  // -14.25.
  double step = -(eps_min - s->concrete.eps_cu) / 2.0;
  bool top = M >= 0.0;
  bool second_same_step = false;
  const bool from_tension = d.count > 0;
  for (;;) {
    if (std::fabs(step) < step_floor) return 2;
    int r = Walk_Side(d, top, step, from_tension, factor, eps_top, eps_bot);
    if (r == 0) return 0;
    if (r == 1) {
      *factor = 0.0;
      *eps_top = *eps_bot = 0.0;
      return 1;
    }
    top = !top;
    // With areas both sides are tried at one step width before it is divided by 10. Without them
    // side and width change together: first side at s, other side at s / 10, first side again at s
    // / 100.
    if (nonzero_areas && !second_same_step) {
      second_same_step = true;
      continue;
    }
    second_same_step = false;
    step /= 10.0;
  }
}

}  // namespace

int Stb_Next_Grenzdehnung(double* eps_a, double* eps_b, double z_a, double z_s, double z_b,
                          double z_c2, double eps_su, double eps_c2, double eps_cu, double step) {
  const double L = std::fabs(z_a - z_b);
  double& ea = *eps_a;
  double& eb = *eps_b;
  auto to_pivot3 = [&]() {
    // The tension edge has passed 0 by an amount counted at the rate of pivot 2. About pivot 3 it
    // moves slower, so the overshoot shrinks by its distance to that pivot over L: -1 becomes
    // -0.571 when the share is 4/7.
    if (L > 0.0) eb *= std::fabs(z_b - z_c2) / L;
    ea = Stb_Strain_At(eps_c2, z_c2, eb, z_b, z_a);
  };
  double eps_s = Stb_Strain_At(ea, z_a, eb, z_b, z_s);
  // The strain at the tension layer tells which pivot is active. It is asked before pivot 2 so
  // that the corner plane, which fits both, counts as pivot 1.
  if (Equal8(eps_s, eps_su)) {
    // Both edges move by their lever to the tension layer. A step of -10 with L = 500 and the
    // layer at 450 changes the compression edge by -9 and the tension edge by +1, leaving the
    // layer strain as it was.
    double inc_b = L > 0.0 ? -step * std::fabs(z_b - z_s) / L : 0.0;
    if (L > 0.0) ea += step * std::fabs(z_a - z_s) / L;
    eb += inc_b;
    if (ea > eps_su) {
      ea = eb = eps_su;
      return -1;
    }
    if (ea >= eps_cu) return 0;
    // What the compression edge went beyond eps_cu is carried over to the tension edge, so that a
    // large step turns the corner instead of stopping there.
    double e = ea - eps_cu;
    if (Equal8(e, inc_b)) e *= 1.01;
    eb += e;
    ea = eps_cu;
    if (eb >= 0.0) return 0;
    to_pivot3();
    return 0;
  }
  if (Equal8(ea, eps_cu) && eb >= 0.0) {
    eb += step;
    if (Stb_Strain_At(ea, z_a, eb, z_b, z_s) > eps_su) {
      // Back on pivot 1: the plane is set through the corner and the rest
      // of the step turns it about the tension layer, so that it stays on
      // the boundary.
      double before = eb;
      eb = Stb_Strain_At(ea, z_a, eps_su, z_s, z_b);
      // Only a positive step gets here; the rest is the tension edge strain beyond the corner
      // plane.
      double rest = before - eb;
      if (L > 0.0) {
        ea += rest * std::fabs(z_a - z_s) / L;
        eb -= rest * std::fabs(z_b - z_s) / L;
      }
      if (ea > eps_su) {
        ea = eb = eps_su;
        return -1;
      }
      return 0;
    }
    if (eb >= 0.0) return 0;
    to_pivot3();
    return 0;
  }
  // On none of the three pivots: the caller passed a plane off the boundary, and both strains stay
  // untouched.
  if (!Equal8(Stb_Strain_At(ea, z_a, eb, z_b, z_c2), eps_c2)) return 1;
  if (L > 0.0) eb += step * std::fabs(z_b - z_c2) / L;
  ea = Stb_Strain_At(eps_c2, z_c2, eb, z_b, z_a);
  // A positive step has left pivot 3 backwards, so the plane goes on about the compression edge.
  if (eb > 0.0) {
    ea = eps_cu;
    return 0;
  }
  if (eb < eps_c2) {
    ea = eb = eps_c2;
    return -2;
  }
  return 0;
}

double Stb_Eval_Grenzebene(const Stb_Section* s, const double* areas, const double* depths,
                           int count, double N, double M, double eps_a, double eps_b, double t,
                           int mode) {
  double eps_top = Walk.top ? eps_a : eps_b;
  double eps_bot = Walk.top ? eps_b : eps_a;
  double q;
  double phi = Angle_Of(s, areas, depths, count, N, M, eps_top, eps_bot, mode, &q);
  // A plane without a direction doesn't become the predecessor, so the last defined one stays in
  // Walk.
  if (std::fabs(phi) > 5e99) return phi;
  if (!Walk.first && Walk.n_cand >= 0) {
    // Touching zero counts as a change, two zeros in a row don't. Both factors must be
    // non-negative, because the angle also jumps between +pi and -pi when the resultant points
    // away from the load, and that is no crossing.
    bool change = (phi <= 0.0 && Walk.prev_angle >= 0.0) || (phi >= 0.0 && Walk.prev_angle <= 0.0);
    if (change && !(phi == 0.0 && Walk.prev_angle == 0.0) && q >= 0.0 && Walk.prev_q >= 0.0) {
      // The previous plane joins the table; the five smallest angles stay.
      Candidate all[6];
      for (int i = 0; i < 5; ++i) all[i] = Walk.cand[i];
      all[5] = Candidate{Walk.prev_angle, Walk.prev_eps_a, Walk.prev_eps_b, Walk.prev_q, t};
      double keys[6];
      int index[6];
      // Empty entries carry 1e100 and sort to the end, so they are the first to be pushed out.
      for (int i = 0; i < 6; ++i) keys[i] = std::fabs(all[i].angle);
      Isort_Index_Sort(keys, index, 6);
      for (int i = 0; i < 5; ++i) Walk.cand[i] = all[index[i]];
      Walk.n_cand = std::min(Walk.n_cand + 1, 5);
    }
  }
  Walk.first = false;
  Walk.prev_angle = phi;
  Walk.prev_eps_a = eps_a;
  Walk.prev_eps_b = eps_b;
  Walk.prev_q = q;
  return phi;
}

// Root function for Brent. It starts from the context's plane at each call and works on copies, so
// trial steps neither add up nor disturb the Walk table.
double Stb_Winkel_Grenzebene(double t, void* context) {
  const Stb_Grenzebene_Context& c = *static_cast<const Stb_Grenzebene_Context*>(context);
  double ea = c.eps_a, eb = c.eps_b;
  Stb_Next_Grenzdehnung(&ea, &eb, c.z_a, c.z_s, c.z_b, c.z_c2, c.eps_su, c.eps_c2, c.eps_cu, t);
  // The side isn't stored in the context; the order of the edge depths gives it.
  bool top = c.z_a < c.z_b;
  double q;
  return Angle_Of(c.section, c.areas, c.depths, c.count, c.N, c.M, top ? ea : eb, top ? eb : ea,
                  c.mode, &q);
}

int Stb_Calc_Grenzdehnungsebene(const Stb_Section* section, const double* areas,
                                const double* depths, int count, double N, double M, int mode,
                                double* factor, double* eps_top, double* eps_bot) {
  count = std::clamp(count, 0, STB_MAX_LAYERS);
  return Search(section, areas, depths, count, N, M, mode, false, factor, eps_top, eps_bot);
}

int Stb_Calc_Grenzdehnungsebene_Zweilagig(const Stb_Section* section, double N, double M, int mode,
                                          double* factor, double* eps_top, double* eps_bot) {
  // The twin flag drops the layers altogether and selects the wider angle tolerance.
  return Search(section, nullptr, nullptr, 0, N, M, mode, true, factor, eps_top, eps_bot);
}

// ---- Axis case ----

namespace {

struct Axis_Data : Stb_Plane_Load {
  bool pure_moment;  // |N| < 1e-5, else |M| < 1e-5
  Side side;
  // Changed by Axis_Walk before each refinement; Axis_Cross restarts from here for each trial
  // step.
  double eps_a, eps_b;  // start plane of a refinement
};

// Resultant of the plane reached from the start plane by t; the cross
// component (the part of the resultant not along the load) is returned.
double Axis_Eval(const Axis_Data& a, double ea, double eb, double* along) {
  double et, ebt, NR, MR;
  To_Edges(a.side, ea, eb, &et, &ebt);
  Stb_Calc_Schnittgroessen(a.section, a.areas, a.depths, a.count, et, ebt, a.mode, &NR, &MR);
  // The loaded component is the divisor. It can't be near zero, since the caller has already
  // returned when both are below 1e-5.
  if (a.pure_moment) {
    *along = MR / a.M;
    return NR;
  }
  *along = NR / a.N;
  return MR;
}

double Axis_Cross(double t, void* context) {
  const Axis_Data& a = *static_cast<const Axis_Data*>(context);
  double ea = a.eps_a, eb = a.eps_b, along;
  Step(a.side, a.section->concrete, &ea, &eb, t);
  return Axis_Eval(a, ea, eb, &along);
}

// Walks one side in `steps` steps; keeps the plane with the smallest
// capacity factor whose cross component vanishes.
bool Axis_Walk(Axis_Data& a, bool top, int steps, double* best_q, double* best_top,
               double* best_bot) {
  const Stb_Concrete_Law& c = a.section->concrete;
  a.side = Make_Side(a.section, a.depths, a.count, a.mode, top, a.count > 0);
  // One percent longer than the boundary, so that rounding can't leave the walk short of its end.
  double step = -1.01 * Walk_Length(a.side, c) / steps;
  if (!(step < 0.0)) return false;
  bool found = false;
  auto accept = [&](double ea, double eb) {
    double along;
    double cross = Axis_Eval(a, ea, eb, &along);
    // The plane must balance across the load and push along it. Planes hit directly by a step pass
    // through the same test as refined ones, so an exact zero isn't lost.
    if (std::fabs(cross) > 1e-4 || !(along > 1e-5)) return;
    double q = along;
    if (!found || q < *best_q) {
      found = true;
      *best_q = q;
      To_Edges(a.side, ea, eb, best_top, best_bot);
    }
  };
  double ea = a.side.eps_su, eb = a.side.eps_su, along_prev;
  double cross_prev = Axis_Eval(a, ea, eb, &along_prev);
  accept(ea, eb);
  for (int i = 0; i < 2 * steps + 10; ++i) {
    double pa = ea, pb = eb;
    int r = Step(a.side, c, &ea, &eb, step);
    if (r == 1) break;
    double along;
    double cross = Axis_Eval(a, ea, eb, &along);
    accept(ea, eb);
    // Both planes must act in the load direction; a change of sign on the opposite side of the
    // boundary is no solution.
    if (cross != 0.0 && cross_prev != 0.0 && (cross > 0.0) != (cross_prev > 0.0) && along > 0.0 &&
        along_prev > 0.0) {
      a.eps_a = pa;
      a.eps_b = pb;
      int status = 0;
      // The root is sought to 1e-6, well inside the 1e-4 that accept demands.
      double t = Stb_Brent_Nullstelle(0.0, step, Axis_Cross, 1000, 1e-15, 1e-6, &a, &status);
      if (status != -2 && status != -3) {
        double ra = pa, rb = pb;
        Step(a.side, c, &ra, &rb, t);
        accept(ra, rb);
      }
    }
    cross_prev = cross;
    along_prev = along;
    if (r == -2) break;
  }
  return found;
}

}  // namespace

int Stb_Calc_Grenzdehnungsebene_Achse(const Stb_Section* section, const double* areas,
                                      const double* depths, int count, double N, double M, int mode,
                                      double* factor, double* eps_top, double* eps_bot) {
  *factor = 0.0;
  *eps_top = *eps_bot = 0.0;
  if (std::fabs(N) < 1e-5 && std::fabs(M) < 1e-5) {
    *factor = STB_UNBOUNDED;
    return 0;
  }
  Axis_Data a{};
  a.section = section;
  a.areas = areas;
  a.depths = depths;
  // Layers count only if both arrays are there, which spares the later code from testing them.
  a.count = areas && depths ? std::clamp(count, 0, STB_MAX_LAYERS) : 0;
  a.mode = mode;
  a.N = N;
  a.M = M;
  a.pure_moment = std::fabs(N) < 1e-5;
  bool first = M >= 0.0;
  const struct {
    bool top;
    // The first attempt that finds a plane ends the search, so the finer walks only cost time when
    // the coarse one fails.
    int steps;
  } attempts[3] = {{first, 2000}, {!first, 20000}, {first, 20000}};
  for (const auto& attempt : attempts) {
    double q = 0.0, et = 0.0, eb = 0.0;
    if (Axis_Walk(a, attempt.top, attempt.steps, &q, &et, &eb)) {
      *eps_top = Round_To_Decimals(et, 10);
      *eps_bot = Round_To_Decimals(eb, 10);
      *factor = Round_To_Decimals(q, 5);
      return 0;
    }
  }
  return 1;
}

// ---- Design with a global safety factor ----

namespace {

double Gamma_Of_Plane(const Stb_Grenzebene_Context& c, double ea, double eb) {
  // A given factor is used as it stands; about zero means it follows from the strain of the
  // tension reinforcement and so differs from plane to plane.
  if (std::fabs(c.gamma) > 1e-5) return c.gamma;
  const Stb_Section* s = c.section;
  bool top = c.z_a < c.z_b;
  double z = top ? s->z_rf_lower : s->z_rf_upper;
  return Stb_Gamma_By_Strain(Stb_Strain_At(ea, c.z_a, eb, c.z_b, z));
}

struct Gamma_Eval {
  // rN and rM are what remains unbalanced of the factored load, factor the layer area belonging to
  // the plane.
  double gamma, rN, rM, factor;
};

Gamma_Eval Eval_Gamma_Plane(const Stb_Grenzebene_Context& c, double ea, double eb) {
  const Stb_Design_Work& w = Stb_Get_Design_Work();
  bool top = c.z_a < c.z_b;
  double et = top ? ea : eb, ebt = top ? eb : ea;
  Gamma_Eval g;
  g.gamma = Gamma_Of_Plane(c, ea, eb);
  double S, Sz, Sa, Nc, Mc, MR;
  g.rN = Stb_Calc_Zusatzlagen_Faktor(c.section, w.law, w.depth, c.n, g.gamma * c.N, et, ebt, &S,
                                     &Sz, &Sa, &Nc, &Mc, &MR, &g.factor);
  // The moment is the quantity the root search drives to zero; rN is only tested against its
  // tolerance afterwards.
  g.rM = MR - g.gamma * c.M;
  return g;
}

void Write_Gamma_Result(const Stb_Grenzebene_Context& c, double ea, double eb, const Gamma_Eval& g,
                        Stb_Bending_Design_Result* r) {
  const Stb_Section* s = c.section;
  bool top = c.z_a < c.z_b;
  r->eps_top = top ? ea : eb;
  r->eps_bot = top ? eb : ea;
  r->eps_layer1 = Stb_Strain_At(r->eps_top, 0.0, r->eps_bot, s->h, s->z_rf_upper);
  r->eps_layer2 = Stb_Strain_At(r->eps_top, 0.0, r->eps_bot, s->h, s->z_rf_lower);
  r->z_tension = -1.0;
  r->area_layer1 = r->area_layer2 = g.factor;
  // Each of the n layers gets the same area: a factor of 2.5 with 4 layers makes 10 in total.
  r->area_total = g.factor * c.n;
  r->safety = g.gamma;
}

// One walk of the design: 0 found, 1 walk ended without result.
int Gamma_Walk(Stb_Grenzebene_Context& c, int steps, double tolN, double tolM, int* evaluations,
               Stb_Bending_Design_Result* r) {
  const Stb_Concrete_Law& law = c.section->concrete;
  Side side{c.z_a < c.z_b, c.z_a, c.z_b, c.z_s, c.z_c2, c.eps_su};
  // Ten percent longer than the boundary, so the pure compression end is reached within the loop.
  double step = -1.1 * Walk_Length(side, law) / steps;
  double ea = c.eps_su, eb = c.eps_su;
  Gamma_Eval prev = Eval_Gamma_Plane(c, ea, eb);
  ++*evaluations;
  if (std::fabs(prev.rN) <= tolN && std::fabs(prev.rM) <= tolM) {
    Write_Gamma_Result(c, ea, eb, prev, r);
    return 0;
  }
  for (int i = 0; i < steps + 2; ++i) {
    double pa = ea, pb = eb;
    int rc = Stb_Next_Grenzdehnung(&ea, &eb, c.z_a, c.z_s, c.z_b, c.z_c2, c.eps_su, c.eps_c2,
                                   c.eps_cu, step);
    if (rc == 1) break;
    Gamma_Eval g = Eval_Gamma_Plane(c, ea, eb);
    ++*evaluations;
    if (std::fabs(g.rN) <= tolN && std::fabs(g.rM) <= tolM) {
      Write_Gamma_Result(c, ea, eb, g, r);
      return 0;
    }
    if (std::fabs(g.rM) > 1e-5 && std::fabs(prev.rM) > 1e-5 && (g.rM > 0.0) != (prev.rM > 0.0)) {
      Stb_Grenzebene_Context start = c;
      start.eps_a = pa;
      start.eps_b = pb;
      int status = 0;
      // Solved to a tenth of tolM, which leaves room for the test after the plane is rebuilt.
      double t = Stb_Brent_Nullstelle(0.0, step, Stb_Restmoment_Gamma, 1000, 1e-20, tolM / 10.0,
                                      &start, &status);
      if (status != -2 && status != -3) {
        double ra = pa, rb = pb;
        Stb_Next_Grenzdehnung(&ra, &rb, c.z_a, c.z_s, c.z_b, c.z_c2, c.eps_su, c.eps_c2, c.eps_cu,
                              t);
        Gamma_Eval gr = Eval_Gamma_Plane(c, ra, rb);
        ++*evaluations;
        // A vanishing moment alone isn't enough, so the normal force is tested again; if it fails,
        // the walk goes on to the next change of sign.
        if (std::fabs(gr.rN) <= tolN && std::fabs(gr.rM) <= tolM) {
          Write_Gamma_Result(c, ra, rb, gr, r);
          return 0;
        }
      }
    }
    prev = g;
    if (rc == -2) break;
  }
  return 1;
}

}  // namespace

double Stb_Restmoment_Gamma(double t, void* context) {
  const Stb_Grenzebene_Context& c = *static_cast<const Stb_Grenzebene_Context*>(context);
  double ea = c.eps_a, eb = c.eps_b;
  Stb_Next_Grenzdehnung(&ea, &eb, c.z_a, c.z_s, c.z_b, c.z_c2, c.eps_su, c.eps_c2, c.eps_cu, t);
  return Eval_Gamma_Plane(c, ea, eb).rM;
}

int Stb_Bemessung_Gamma(int n, Stb_Bending_Design_Result* result, double N, double M,
                        double gamma) {
  Stb_Design_Work& w = Stb_Get_Design_Work();
  n = std::clamp(n, 0, STB_MAX_LAYERS);
  const Stb_Section* s = &w.section;
  double h = s->h;
  // The tolerance grows with the load, is capped by the section height and never drops below
  // 0.003. As N enters with its sign, a compression force always gets 0.003; the same holds for a
  // negative M below.
  double tolN = std::max(0.003, std::min(0.005 * h, 0.001 * N));
  double tolM = std::max(0.003, std::min(0.024999999999999998 * h * h, 0.001 * M));
  bool top = M >= 0.0;
  auto make = [&](bool side_top) {
    Stb_Grenzebene_Context c{};
    const double cu = s->concrete.eps_cu, c2 = s->concrete.eps_c2;
    double ratio = cu != 0.0 ? c2 / cu : 0.0;
    c.z_a = side_top ? 0.0 : h;
    c.z_b = side_top ? h : 0.0;
    c.z_s = side_top ? s->z_rf_lower : s->z_rf_upper;
    c.z_c2 = side_top ? (1.0 - ratio) * h : ratio * h;
    // The design uses steel 2 for either side, as a mode other than 0 would.
    c.eps_su = std::fabs(s->steel[2].eps_u);
    c.eps_c2 = c2;
    c.eps_cu = cu;
    c.section = s;
    c.N = N;
    c.M = M;
    c.n = n;
    c.gamma = gamma;
    return c;
  };
  // A compression whose line of action lies inside the section may need no
  // reinforcement at all: the concrete alone reaches the factor.
  int nl = Stb_Layer_Count(s);
  if (N < 0.0 && nl > 0) {
    // Depth of the line of action. With z_ref = 250, N = -100 and M = 10000 it is 250 - 100 = 150,
    // nearer to the top, where a positive moment compresses.
    double e = s->z_ref + M / N;
    if (e >= s->z_top[0] && e <= s->z_bot[nl - 1]) {
      double q, et, eb;
      if (Stb_Calc_Grenzdehnungsebene_Zweilagig(s, N, M, 0, &q, &et, &eb) == 0 && q < 1e99) {
        double z = M >= 0.0 ? s->z_rf_lower : s->z_rf_upper;
        double g =
            std::fabs(gamma) > 1e-5 ? gamma : Stb_Gamma_By_Strain(Stb_Strain_At(et, 0.0, eb, h, z));
        // The concrete already carries at least the required multiple, so all areas are 0.
        if (q >= g) {
          result->eps_top = et;
          result->eps_bot = eb;
          result->eps_layer1 = Stb_Strain_At(et, 0.0, eb, h, s->z_rf_upper);
          result->eps_layer2 = Stb_Strain_At(et, 0.0, eb, h, s->z_rf_lower);
          result->z_tension = -1.0;
          result->area_layer1 = result->area_layer2 = result->area_total = 0.0;
          result->safety = g;
          return 0;
        }
      }
    }
  }
  Stb_Grenzebene_Context c = make(top);
  int evaluations = 0;
  // Walks with 5, 50, 500 steps and so on. The limit is tested only between walks, so one that has
  // begun runs to its end.
  for (int steps = 5; evaluations <= 5000; steps *= 10) {
    if (Gamma_Walk(c, steps, tolN, tolM, &evaluations, result) == 0) {
      result->z_tension = -1.0;
      return 0;
    }
  }
  if (Stb_Layer_Count(s) >= 2) {
    // Last resort with compression on the opposite side, in one walk of 100 steps.
    Stb_Grenzebene_Context other = make(!top);
    if (Gamma_Walk(other, 100, tolN, tolM, &evaluations, result) == 0) return 0;
  }
  return 1;
}

// ---- Root finders ----

double Stb_Brent_Nullstelle(double a, double b, Stb_Root_Function f, int max_iterations,
                            double x_tolerance, double f_tolerance, void* context, int* status) {
  double fa = f(a, context);
  double fb = f(b, context);
  return Stb_Brent_Nullstelle_Fab(a, fa, b, fb, f, max_iterations, x_tolerance, f_tolerance,
                                  context, status);
}

double Stb_Brent_Nullstelle_Fab(double a, double fa, double b, double fb, Stb_Root_Function f,
                                int max_iterations, double x_tolerance, double f_tolerance,
                                void* context, int* status) {
  // Both ends strictly on one side of zero give -3. An end that is exactly zero passes and is
  // returned as the root.
  if ((fa > 0.0 && fb > 0.0) || (fa < 0.0 && fb < 0.0)) {
    *status = -3;
    return 0.0;
  }
  // b is the best estimate, a the one before it, and c the point that brackets the root together
  // with b. d is the current step, e the one before.
  double c = a, fc = fa, d = b - a, e = d;
  for (int iter = 1; iter <= max_iterations; ++iter) {
    // c has lost its opposite sign; the previous estimate a still has it and takes its place.
    if ((fb > 0.0 && fc > 0.0) || (fb < 0.0 && fc < 0.0)) {
      c = a;
      fc = fa;
      d = e = b - a;
    }
    if (std::fabs(fc) < std::fabs(fb)) {
      a = b;
      b = c;
      c = a;
      fa = fb;
      fb = fc;
      fc = fa;
    }
    double tol1 = 2e-12 * std::fabs(b) + x_tolerance / 2.0;
    double m = (c - b) / 2.0;
    // A positive status is the iteration count and means the function value met its tolerance. It
    // is tested before the interval width, so a root that satisfies both isn't reported as -1.
    if (std::fabs(fb) <= f_tolerance) {
      *status = iter;
      return b;
    }
    if (std::fabs(m) <= tol1) {
      *status = -1;
      return b;
    }
    // Interpolation is worth trying only if the last steps were large enough and the value has
    // improved; otherwise the interval is halved.
    if (std::fabs(e) >= tol1 && std::fabs(fa) > std::fabs(fb)) {
      double p, q, r;
      double s = fb / fa;
      // With only two distinct points a secant step is possible, with three an inverse quadratic
      // one.
      if (a == c) {
        p = 2.0 * m * s;
        q = 1.0 - s;
      } else {
        q = fa / fc;
        r = fb / fc;
        p = s * (2.0 * m * q * (q - r) - (b - a) * (r - 1.0));
        q = (q - 1.0) * (r - 1.0) * (s - 1.0);
      }
      // Makes p non-negative and leaves the direction to q, so the test below can compare without
      // further cases.
      if (p > 0.0)
        q = -q;
      else
        p = -p;
      // The step p / q is taken only if it stays within three quarters of the way to c and is less
      // than half the step before last. Otherwise halving guarantees progress.
      if (2.0 * p < std::min(3.0 * m * q - std::fabs(tol1 * q), std::fabs(e * q))) {
        e = d;
        d = p / q;
      } else {
        d = m;
        e = m;
      }
    } else {
      d = m;
      e = m;
    }
    a = b;
    fa = fb;
    // Moves by at least tol1 towards c, since a smaller step could leave b practically unchanged.
    b += std::fabs(d) > tol1 ? d : (m > 0.0 ? tol1 : -tol1);
    fb = f(b, context);
  }
  *status = -2;
  // The value means nothing here; callers have to look at status -2 first.
  return 0.0;
}
