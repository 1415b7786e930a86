// Tests of the hybrid-method equation solver: the drivers' edge cases as one
// table, the classic small test problems with both drivers (known roots and
// an independent implementation of the published routines as oracle), and
// the kernels by their defining properties.
#include "xsection/hybrid_solver.h"

#include <cminpack.h>
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace {

using Vec = std::vector<double>;

const double kEps = 2.22044604926e-16;
const double kSqrtEps = std::sqrt(kEps);

// ---------------------------------------------------------------------------
// Test problems: f and its Jacobian (column j = derivatives by x_j).

struct Problem {
  const char* name;
  Vec x0;
  void (*f)(int n, const double* x, double* fvec);
  void (*jac)(int n, const double* x, double* fjac, int ld);
  Vec root;  // empty: no closed-form root to compare with
  int ml;    // band of the Jacobian (n - 1: dense)
  int mu;
  int code = 1;  // of the easy drivers (4: the iteration stalls)
  int n() const { return static_cast<int>(x0.size()); }
};

void Zero_Jacobian(int n, double* fjac, int ld) {
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) fjac[i + j * ld] = 0.0;
}

void Rosenbrock(int, const double* x, double* f) {
  f[0] = 1.0 - x[0];
  f[1] = 10.0 * (x[1] - x[0] * x[0]);
}
void Rosenbrock_Jac(int, const double* x, double* J, int ld) {
  J[0] = -1.0;
  J[1] = -20.0 * x[0];
  J[ld] = 0.0;
  J[1 + ld] = 10.0;
}

void Powell_Singular(int, const double* x, double* f) {
  f[0] = x[0] + 10.0 * x[1];
  f[1] = std::sqrt(5.0) * (x[2] - x[3]);
  f[2] = (x[1] - 2.0 * x[2]) * (x[1] - 2.0 * x[2]);
  f[3] = std::sqrt(10.0) * (x[0] - x[3]) * (x[0] - x[3]);
}
void Powell_Singular_Jac(int n, const double* x, double* J, int ld) {
  Zero_Jacobian(n, J, ld);
  const double a = x[1] - 2.0 * x[2], b = x[0] - x[3];
  J[0 + 0 * ld] = 1.0;
  J[0 + 1 * ld] = 10.0;
  J[1 + 2 * ld] = std::sqrt(5.0);
  J[1 + 3 * ld] = -std::sqrt(5.0);
  J[2 + 1 * ld] = 2.0 * a;
  J[2 + 2 * ld] = -4.0 * a;
  J[3 + 0 * ld] = 2.0 * std::sqrt(10.0) * b;
  J[3 + 3 * ld] = -2.0 * std::sqrt(10.0) * b;
}

void Powell_Badly_Scaled(int, const double* x, double* f) {
  f[0] = 1e4 * x[0] * x[1] - 1.0;
  f[1] = std::exp(-x[0]) + std::exp(-x[1]) - 1.0001;
}
void Powell_Badly_Scaled_Jac(int, const double* x, double* J, int ld) {
  J[0] = 1e4 * x[1];
  J[1] = -std::exp(-x[0]);
  J[ld] = 1e4 * x[0];
  J[1 + ld] = -std::exp(-x[1]);
}

void Wood(int, const double* x, double* f) {
  f[0] = -200.0 * x[0] * (x[1] - x[0] * x[0]) - (1.0 - x[0]);
  f[1] = 200.0 * (x[1] - x[0] * x[0]) + 20.2 * (x[1] - 1.0) + 19.8 * (x[3] - 1.0);
  f[2] = -180.0 * x[2] * (x[3] - x[2] * x[2]) - (1.0 - x[2]);
  f[3] = 180.0 * (x[3] - x[2] * x[2]) + 20.2 * (x[3] - 1.0) + 19.8 * (x[1] - 1.0);
}
void Wood_Jac(int n, const double* x, double* J, int ld) {
  Zero_Jacobian(n, J, ld);
  J[0 + 0 * ld] = -200.0 * x[1] + 600.0 * x[0] * x[0] + 1.0;
  J[0 + 1 * ld] = -200.0 * x[0];
  J[1 + 0 * ld] = -400.0 * x[0];
  J[1 + 1 * ld] = 220.2;
  J[1 + 3 * ld] = 19.8;
  J[2 + 2 * ld] = -180.0 * x[3] + 540.0 * x[2] * x[2] + 1.0;
  J[2 + 3 * ld] = -180.0 * x[2];
  J[3 + 1 * ld] = 19.8;
  J[3 + 2 * ld] = -360.0 * x[2];
  J[3 + 3 * ld] = 200.2;
}

const double kTwoPi = 8.0 * std::atan(1.0);

void Helical_Valley(int, const double* x, double* f) {
  double theta = std::copysign(0.25, x[1]);
  if (x[0] > 0.0) theta = std::atan(x[1] / x[0]) / kTwoPi;
  if (x[0] < 0.0) theta = std::atan(x[1] / x[0]) / kTwoPi + 0.5;
  f[0] = 10.0 * (x[2] - 10.0 * theta);
  f[1] = 10.0 * (std::sqrt(x[0] * x[0] + x[1] * x[1]) - 1.0);
  f[2] = x[2];
}
void Helical_Valley_Jac(int n, const double* x, double* J, int ld) {
  Zero_Jacobian(n, J, ld);
  const double r2 = x[0] * x[0] + x[1] * x[1], r = std::sqrt(r2);
  J[0 + 0 * ld] = 100.0 * x[1] / (kTwoPi * r2);
  J[0 + 1 * ld] = -100.0 * x[0] / (kTwoPi * r2);
  J[0 + 2 * ld] = 10.0;
  J[1 + 0 * ld] = 10.0 * x[0] / r;
  J[1 + 1 * ld] = 10.0 * x[1] / r;
  J[2 + 2 * ld] = 1.0;
}

void Brown_Almost_Linear(int n, const double* x, double* f) {
  const double sum = std::accumulate(x, x + n, 0.0);
  double prod = 1.0;
  for (int i = 0; i < n; ++i) prod *= x[i];
  for (int i = 0; i < n - 1; ++i) f[i] = x[i] + sum - (n + 1);
  f[n - 1] = prod - 1.0;
}
void Brown_Almost_Linear_Jac(int n, const double* x, double* J, int ld) {
  for (int j = 0; j < n; ++j) {
    for (int i = 0; i < n - 1; ++i) J[i + j * ld] = (i == j) ? 2.0 : 1.0;
    double prod = 1.0;
    for (int k = 0; k < n; ++k)
      if (k != j) prod *= x[k];
    J[n - 1 + j * ld] = prod;
  }
}

void Boundary_Value(int n, const double* x, double* f) {
  const double h = 1.0 / (n + 1);
  for (int i = 0; i < n; ++i) {
    const double t = (i + 1) * h, c = x[i] + t + 1.0;
    const double left = i > 0 ? x[i - 1] : 0.0, right = i < n - 1 ? x[i + 1] : 0.0;
    f[i] = 2.0 * x[i] - left - right + h * h * c * c * c / 2.0;
  }
}
void Boundary_Value_Jac(int n, const double* x, double* J, int ld) {
  Zero_Jacobian(n, J, ld);
  const double h = 1.0 / (n + 1);
  for (int i = 0; i < n; ++i) {
    const double t = (i + 1) * h, c = x[i] + t + 1.0;
    J[i + i * ld] = 2.0 + 1.5 * h * h * c * c;
    if (i > 0) J[i + (i - 1) * ld] = -1.0;
    if (i < n - 1) J[i + (i + 1) * ld] = -1.0;
  }
}

void Trigonometric(int n, const double* x, double* f) {
  double sum = 0.0;
  for (int j = 0; j < n; ++j) sum += std::cos(x[j]);
  for (int i = 0; i < n; ++i)
    f[i] = n - sum + (i + 1) * (1.0 - std::cos(x[i])) - std::sin(x[i]);
}
void Trigonometric_Jac(int n, const double* x, double* J, int ld) {
  for (int j = 0; j < n; ++j) {
    for (int i = 0; i < n; ++i) J[i + j * ld] = std::sin(x[j]);
    J[j + j * ld] += (j + 1) * std::sin(x[j]) - std::cos(x[j]);
  }
}

void Broyden_Tridiagonal(int n, const double* x, double* f) {
  for (int i = 0; i < n; ++i) {
    const double left = i > 0 ? x[i - 1] : 0.0, right = i < n - 1 ? x[i + 1] : 0.0;
    f[i] = (3.0 - 2.0 * x[i]) * x[i] - left - 2.0 * right + 1.0;
  }
}
void Broyden_Tridiagonal_Jac(int n, const double* x, double* J, int ld) {
  Zero_Jacobian(n, J, ld);
  for (int i = 0; i < n; ++i) {
    J[i + i * ld] = 3.0 - 4.0 * x[i];
    if (i > 0) J[i + (i - 1) * ld] = -1.0;
    if (i < n - 1) J[i + (i + 1) * ld] = -2.0;
  }
}

// Band of Broyden's banded function: 5 below, 1 above the diagonal.
bool In_Broyden_Band(int i, int j) { return j != i && j >= i - 5 && j <= i + 1; }

void Broyden_Banded(int n, const double* x, double* f) {
  for (int i = 0; i < n; ++i) {
    double sum = 0.0;
    for (int j = 0; j < n; ++j)
      if (In_Broyden_Band(i, j)) sum += x[j] * (1.0 + x[j]);
    f[i] = x[i] * (2.0 + 5.0 * x[i] * x[i]) + 1.0 - sum;
  }
}
void Broyden_Banded_Jac(int n, const double* x, double* J, int ld) {
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j)
      J[i + j * ld] = (i == j)                ? 2.0 + 15.0 * x[i] * x[i]
                      : In_Broyden_Band(i, j) ? -(1.0 + 2.0 * x[j])
                                              : 0.0;
}

// One-dimensional problems for the driver edges.
// 1/(1+x) has its root at infinity: from x = 0 the first (Newton) step leads
// to 1 + x = 2, and every later (secant) step adds the previous value of
// 1 + x, so 1 + x runs through the Fibonacci numbers and every step is taken.
void Reciprocal(int, const double* x, double* f) { f[0] = 1.0 / (1.0 + x[0]); }
void Reciprocal_Jac(int, const double* x, double* J, int) {
  J[0] = -1.0 / ((1.0 + x[0]) * (1.0 + x[0]));
}
// atan from x = 2: the Newton step overshoots to |atan| > atan(2), so the
// first step is rejected.
void Arctangent(int, const double* x, double* f) { f[0] = std::atan(x[0]); }
void Arctangent_Jac(int, const double* x, double* J, int) { J[0] = 1.0 / (1.0 + x[0] * x[0]); }
// x^2 + 1 has no root: the iteration stalls (no good progress).
void No_Root(int, const double* x, double* f) { f[0] = x[0] * x[0] + 1.0; }
void No_Root_Jac(int, const double* x, double* J, int) { J[0] = 2.0 * x[0]; }

Vec Filled(int n, double value) { return Vec(n, value); }

Vec Boundary_Start(int n) {
  Vec x(n);
  for (int i = 0; i < n; ++i) {
    const double t = (i + 1.0) / (n + 1);
    x[i] = t * (t - 1.0);
  }
  return x;
}

const Problem kRosenbrock{"Rosenbrock", {-1.2, 1.0}, Rosenbrock, Rosenbrock_Jac, {1.0, 1.0}, 1, 1};
const Problem kHelicalValley{"helical valley", {-1.0, 0.0, 0.0}, Helical_Valley,
                             Helical_Valley_Jac, {1.0, 0.0, 0.0}, 2, 2};
const Problem kReciprocal{"1/(1+x)", {0.0}, Reciprocal, Reciprocal_Jac, {}, 0, 0};
const Problem kArctangent{"atan", {2.0}, Arctangent, Arctangent_Jac, {0.0}, 0, 0};
const Problem kNoRoot{"x^2+1", {3.0}, No_Root, No_Root_Jac, {}, 0, 0};

const std::vector<Problem>& Classic_Problems() {
  static const std::vector<Problem> problems = {
      kRosenbrock,
      // Singular at its root: the iteration creeps towards it and stalls.
      {"Powell singular", {3.0, -1.0, 0.0, 1.0}, Powell_Singular, Powell_Singular_Jac,
       {0.0, 0.0, 0.0, 0.0}, 3, 3, 4},
      {"Powell badly scaled", {0.0, 1.0}, Powell_Badly_Scaled, Powell_Badly_Scaled_Jac,
       {1.098159e-5, 9.106146}, 1, 1},
      // From this start the iteration finds a root other than (1, 1, 1, 1).
      {"Wood", {-3.0, -1.0, -3.0, -1.0}, Wood, Wood_Jac, {}, 3, 3},
      kHelicalValley,
      {"Brown almost-linear", Filled(5, 0.5), Brown_Almost_Linear, Brown_Almost_Linear_Jac, {},
       4, 4},
      {"discrete boundary value", Boundary_Start(10), Boundary_Value, Boundary_Value_Jac, {}, 1,
       1},
      // Ends at a local minimum of |f| (|f| = 5.3e-3).
      {"trigonometric", Filled(10, 0.1), Trigonometric, Trigonometric_Jac, {}, 9, 9, 4},
      {"Broyden tridiagonal", Filled(10, -1.0), Broyden_Tridiagonal, Broyden_Tridiagonal_Jac, {},
       1, 1},
      {"Broyden banded", Filled(10, -1.0), Broyden_Banded, Broyden_Banded_Jac, {}, 5, 1},
  };
  return problems;
}

Vec Residuals(const Problem& p, const Vec& x) {
  Vec f(x.size());
  p.f(p.n(), x.data(), f.data());
  return f;
}

double Norm(const Vec& v) {
  double s = 0.0;
  for (double e : v) s += e * e;
  return std::sqrt(s);
}

// ---------------------------------------------------------------------------
// Scripted callbacks: they compute the problem's residuals and Jacobian,
// record what the driver asked, and stop or change the step on request.

enum class Hook { none, halve, stop, zero_second };

struct Script {
  const Problem* problem = nullptr;
  int stop_at_point = 0;      // stop at the k-th flag-1 call (1 = start point)
  int jacobian_stop = 0;      // flag set at the first difference-Jacobian call
  Hook hook = Hook::none;
  // Records.
  std::vector<Vec> points;    // flag-1 points
  std::vector<Vec> steps;     // v as offered with flag 3
  std::vector<Vec> perturbed; // points of the difference-Jacobian calls
  std::vector<Vec> evaluations;  // every point at which residuals were asked
  std::vector<int> jacobian_flags;  // flag seen by each difference-Jacobian call
  int jacobians = 0;          // flag-2 calls of the Jacobian drivers
  int reports = 0;            // flag-0 calls
};

Script g_script;

void Record_Point(const int* n, const double* x, double* fvec, int* iflag) {
  g_script.points.emplace_back(x, x + *n);
  g_script.evaluations.emplace_back(x, x + *n);
  g_script.problem->f(*n, x, fvec);
  if (static_cast<int>(g_script.points.size()) == g_script.stop_at_point) *iflag = -1;
}

void Scripted_Jacobian(const int* n, const double* x, double* fvec, double* fjac,
                       const int* ldfjac, int* iflag) {
  Script& s = g_script;
  switch (*iflag) {
    case 0: ++s.reports; break;
    case 1: Record_Point(n, x, fvec, iflag); break;
    case 2:
      ++s.jacobians;
      s.problem->jac(*n, x, fjac, *ldfjac);
      break;
    case 3:
      s.steps.emplace_back(fvec, fvec + *n);
      if (s.hook == Hook::halve)
        for (int j = 0; j < *n; ++j) fvec[j] *= 0.5;
      if (s.hook == Hook::stop) *iflag = -2;
      if (s.hook == Hook::zero_second && s.steps.size() == 2)
        for (int j = 0; j < *n; ++j) fvec[j] = 0.0;
      break;
    default: ADD_FAILURE() << "unexpected flag " << *iflag;
  }
}

void Scripted_Residuals(const int* n, const double* x, double* fvec, int* iflag) {
  Script& s = g_script;
  if (*iflag == 0) {
    ++s.reports;
  } else if (*iflag == 1) {
    Record_Point(n, x, fvec, iflag);
  } else {
    const bool first = s.perturbed.empty();
    s.jacobian_flags.push_back(*iflag);
    s.perturbed.emplace_back(x, x + *n);
    s.evaluations.emplace_back(x, x + *n);
    s.problem->f(*n, x, fvec);
    if (first && s.jacobian_stop != 0) *iflag = s.jacobian_stop;
  }
}

void Start_Script(const Problem& p) {
  g_script = Script{};
  g_script.problem = &p;
}

// ---------------------------------------------------------------------------
// Running a driver with every argument in reach of a test.

enum class Driver { jacobian, differences, full_jacobian, full_differences };

const char* Driver_Name(Driver d) {
  switch (d) {
    case Driver::jacobian: return "Hyb_Solve_With_Jacobian";
    case Driver::differences: return "Hyb_Solve_With_Differences";
    case Driver::full_jacobian: return "Hyb_Iterate_With_Jacobian";
    case Driver::full_differences: return "Hyb_Iterate_With_Differences";
  }
  return "";
}

struct Run_Setup {
  int n = -1;  // -1: the problem's n
  int ld_short = 0;
  int work_short = 0;
  double tol = 1e-10;
  int limit = 1000;
  double epsfcn = 0.0;
  // Full drivers only.
  double factor = 100.0;
  int mode = 2;
  double diag = 1.0;
  int nprint = 0;
  int ml = -2;  // -2: the problem's band
  int mu = -2;
};

struct Outcome {
  int code = 99;
  int count = 99;
  int nfev = -1;
  int njev = -1;
  int limit = 0;
  double epsfcn = 0.0;
  Vec x;
  Vec fvec;
};

constexpr double kSentinel = 12345.0;

Outcome Run_Driver(Driver d, const Problem& p, const Run_Setup& s) {
  const int n = s.n >= 0 ? s.n : p.n();
  const int np = p.n();
  Outcome out;
  out.x = p.x0;
  out.fvec = Vec(np, kSentinel);
  out.limit = s.limit;
  out.epsfcn = s.epsfcn;
  int ld = n - s.ld_short;
  Vec fjac(static_cast<size_t>(np) * np + 1, 0.0);
  if (d == Driver::jacobian || d == Driver::differences) {
    const int needed = d == Driver::jacobian ? n * (n + 13) / 2 : n * (3 * n + 13) / 2;
    const int lwa = needed - s.work_short;
    Vec wa(std::max(lwa, 1), 0.0);
    if (d == Driver::jacobian)
      Hyb_Solve_With_Jacobian(Scripted_Jacobian, &n, out.x.data(), out.fvec.data(), fjac.data(),
                              &ld, &s.tol, &out.limit, &out.code, wa.data(), &lwa, &out.count);
    else
      Hyb_Solve_With_Differences(Scripted_Residuals, &n, out.x.data(), out.fvec.data(), &s.tol,
                                 &out.limit, &out.epsfcn, &out.code, wa.data(), &lwa, &out.count);
    return out;
  }
  const int lr = std::max(n * (n + 1) / 2 - s.work_short, 0);
  Vec diag(np, s.diag), r(lr + 1), qtf(np), wa1(np), wa2(np), wa3(np), wa4(np);
  if (d == Driver::full_jacobian) {
    Hyb_Iterate_With_Jacobian(Scripted_Jacobian, &n, out.x.data(), out.fvec.data(), fjac.data(),
                              &ld, &s.tol, &s.limit, diag.data(), &s.mode, &s.factor, &s.nprint,
                              &out.code, &out.nfev, &out.njev, r.data(), &lr, qtf.data(),
                              wa1.data(), wa2.data(), wa3.data(), wa4.data(), &out.count);
  } else {
    const int ml = s.ml == -2 ? p.ml : s.ml;
    const int mu = s.mu == -2 ? p.mu : s.mu;
    Hyb_Iterate_With_Differences(Scripted_Residuals, &n, out.x.data(), out.fvec.data(), &s.tol,
                                 &s.limit, &ml, &mu, &s.epsfcn, diag.data(), &s.mode, &s.factor,
                                 &s.nprint, &out.code, &out.nfev, fjac.data(), &ld, r.data(), &lr,
                                 qtf.data(), wa1.data(), wa2.data(), wa3.data(), wa4.data(),
                                 &out.count);
  }
  return out;
}

void Expect_Vec_Near(const Vec& actual, const Vec& expected, double rel, const char* what) {
  ASSERT_EQ(actual.size(), expected.size()) << what;
  for (size_t i = 0; i < actual.size(); ++i)
    EXPECT_NEAR(actual[i], expected[i], rel * std::max(1.0, std::fabs(expected[i])))
        << what << "[" << i << "]";
}

// x after k accepted steps on 1/(1+x) from 0: 1 + x runs 1, 2, 3, 5, 8, ...
double Reciprocal_After(int k) {
  double previous = 1.0, current = 2.0;
  if (k == 0) return 0.0;
  for (int i = 1; i < k; ++i) {
    const double next = current + previous;
    previous = current;
    current = next;
  }
  return current - 1.0;
}

// ---------------------------------------------------------------------------
// The drivers' edges, one table. Expected points are worked by hand:
// Rosenbrock from (-1.2, 1): f = (2.2, -4.4), J = [[-1, 0], [24, 10]], the
// Newton step d = (2.2, -4.84) lies well inside the first bound
// 100·|x0| = 156.2, so the first trial point is (1, -3.84) with
// f = (0, -48.4); with the step halved it is (-0.1, -1.42).

enum class Expect_X { start, given, unchanged_sentinel };

struct Edge_Case {
  const char* name;
  Driver driver;
  const Problem* problem;
  Run_Setup setup;
  // Script.
  int stop_at_point;
  int jacobian_stop;
  Hook hook;
  // Expectations.
  int code;
  int count;
  int limit_after;  // -999: not checked
  Expect_X x_kind;
  Vec x;            // for Expect_X::given
  double x_tol;
  int points;       // flag-1 calls expected, -1: not checked
};

Run_Setup With(void (*change)(Run_Setup&)) {
  Run_Setup s;
  change(s);
  return s;
}

TEST(HybridSolver, DriverEdgeCases) {
  const double rel_exact = 1e-12;
  const double rel_diff = 1e-6;  // difference Jacobian: trial points agree to the difference step
  const Vec first_trial{1.0, -3.84};
  const Vec halved_trial{-0.1, -1.42};
  const Vec reciprocal_200{Reciprocal_After(199)};
  const Run_Setup plain;
  const Run_Setup limit_0 = With([](Run_Setup& s) { s.limit = 0; });
  const Run_Setup limit_neg = With([](Run_Setup& s) { s.limit = -7; });
  const Run_Setup limit_1 = With([](Run_Setup& s) { s.limit = 1; });
  const Run_Setup n_0 = With([](Run_Setup& s) { s.n = 0; });
  const Run_Setup tol_neg = With([](Run_Setup& s) { s.tol = -1e-9; s.limit = 0; s.epsfcn = -1.0; });
  const Run_Setup ld_short = With([](Run_Setup& s) { s.ld_short = 1; s.limit = 0; });
  const Run_Setup work_short = With([](Run_Setup& s) { s.work_short = 1; s.limit = 0; s.epsfcn = -1.0; });
  const Run_Setup factor_0 = With([](Run_Setup& s) { s.factor = 0.0; s.nprint = 1; });
  const Run_Setup diag_0 = With([](Run_Setup& s) { s.diag = 0.0; s.nprint = 1; });
  const Run_Setup full_limit_0 = With([](Run_Setup& s) { s.limit = 0; s.nprint = 1; });
  const Run_Setup ml_neg = With([](Run_Setup& s) { s.ml = -1; s.nprint = 1; });
  const Run_Setup lr_short = With([](Run_Setup& s) { s.work_short = 1; s.nprint = 1; });

  const auto J = Driver::jacobian;
  const auto D = Driver::differences;
  const auto FJ = Driver::full_jacobian;
  const auto FD = Driver::full_differences;
  const auto start = Expect_X::start;
  const auto given = Expect_X::given;
  const auto none = Hook::none;

  const std::vector<Edge_Case> cases = {
      {"stop at the start point", J, &kRosenbrock, plain, 1, 0, none, -1, 0, 1000, start, {}, 0, 1},
      {"stop at the start point", D, &kRosenbrock, plain, 1, 0, none, -1, 0, 1000, start, {}, 0, 1},
      {"stop at the first trial point", J, &kRosenbrock, plain, 2, 0, none, -1, 1, 1000, given,
       first_trial, rel_exact, 2},
      {"stop at the first trial point", D, &kRosenbrock, plain, 2, 0, none, -1, 1, 1000, given,
       first_trial, rel_diff, 2},
      {"limit 0 runs with 200", J, &kReciprocal, limit_0, 0, 0, none, 2, 200, 200, given,
       reciprocal_200, rel_exact, -1},
      {"limit 0 runs with 200", D, &kReciprocal, limit_0, 0, 0, none, 2, 200, 200, given,
       reciprocal_200, rel_diff, -1},
      {"negative limit runs with 200", J, &kReciprocal, limit_neg, 0, 0, none, 2, 200, 200, given,
       reciprocal_200, rel_exact, -1},
      {"negative limit runs with 200", D, &kReciprocal, limit_neg, 0, 0, none, 2, 200, 200, given,
       reciprocal_200, rel_diff, -1},
      {"limit 1, accepted step", J, &kReciprocal, limit_1, 0, 0, none, 2, 2, 1, given, {1.0},
       rel_exact, 2},
      {"limit 1, accepted step", D, &kReciprocal, limit_1, 0, 0, none, 2, 2, 1, given, {1.0},
       rel_diff, 2},
      {"limit 1, rejected step", J, &kArctangent, limit_1, 0, 0, none, 2, 1, 1, start, {}, 0, 2},
      {"limit 1, rejected step", D, &kArctangent, limit_1, 0, 0, none, 2, 1, 1, start, {}, 0, 2},
      {"flag-3 hook halves the step", J, &kRosenbrock, plain, 2, 0, Hook::halve, -1, 1, 1000,
       given, halved_trial, rel_exact, 2},
      {"flag-3 hook stops with -2", J, &kRosenbrock, plain, 0, 0, Hook::stop, -2, 1, 1000, start,
       {}, 0, 1},
      {"difference Jacobian stops on -2", D, &kRosenbrock, plain, 0, -2, none, -2, 1, 1000, start,
       {}, 0, 1},
      {"no good progress: 5 reported as 4", J, &kNoRoot, plain, 0, 0, none, 4, -1, 1000,
       Expect_X::given, {}, 0, -1},
      {"no good progress: 5 reported as 4", D, &kNoRoot, plain, 0, 0, none, 4, -1, 1000,
       Expect_X::given, {}, 0, -1},
      {"no good progress: full driver says 5", FJ, &kNoRoot, plain, 0, 0, none, 5, -1, -999,
       Expect_X::given, {}, 0, -1},
      {"no good progress: full driver says 5", FD, &kNoRoot, plain, 0, 0, none, 5, -1, -999,
       Expect_X::given, {}, 0, -1},
      // Improper input: nothing evaluated, nothing written but code and count.
      {"n = 0", J, &kRosenbrock, n_0, 0, 0, none, 0, 0, 1000, Expect_X::unchanged_sentinel, {}, 0, 0},
      {"n = 0", D, &kRosenbrock, n_0, 0, 0, none, 0, 0, 1000, Expect_X::unchanged_sentinel, {}, 0, 0},
      {"tol < 0", J, &kRosenbrock, tol_neg, 0, 0, none, 0, 0, 0, Expect_X::unchanged_sentinel, {}, 0, 0},
      {"tol < 0", D, &kRosenbrock, tol_neg, 0, 0, none, 0, 0, 0, Expect_X::unchanged_sentinel, {}, 0, 0},
      {"ld < n", J, &kRosenbrock, ld_short, 0, 0, none, 0, 0, 0, Expect_X::unchanged_sentinel, {}, 0, 0},
      {"work area one short", J, &kRosenbrock, work_short, 0, 0, none, 0, 0, 0,
       Expect_X::unchanged_sentinel, {}, 0, 0},
      {"work area one short", D, &kRosenbrock, work_short, 0, 0, none, 0, 0, 0,
       Expect_X::unchanged_sentinel, {}, 0, 0},
      {"factor 0", FJ, &kRosenbrock, factor_0, 0, 0, none, 0, 0, -999, Expect_X::unchanged_sentinel,
       {}, 0, 0},
      {"diag 0 in mode 2", FD, &kRosenbrock, diag_0, 0, 0, none, 0, 0, -999,
       Expect_X::unchanged_sentinel, {}, 0, 0},
      {"limit 0", FJ, &kRosenbrock, full_limit_0, 0, 0, none, 0, 0, -999,
       Expect_X::unchanged_sentinel, {}, 0, 0},
      {"limit 0", FD, &kRosenbrock, full_limit_0, 0, 0, none, 0, 0, -999,
       Expect_X::unchanged_sentinel, {}, 0, 0},
      {"ml < 0", FD, &kRosenbrock, ml_neg, 0, 0, none, 0, 0, -999, Expect_X::unchanged_sentinel,
       {}, 0, 0},
      {"packed triangle one short", FJ, &kRosenbrock, lr_short, 0, 0, none, 0, 0, -999,
       Expect_X::unchanged_sentinel, {}, 0, 0},
  };

  for (const Edge_Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " / " + Driver_Name(c.driver));
    Start_Script(*c.problem);
    g_script.stop_at_point = c.stop_at_point;
    g_script.jacobian_stop = c.jacobian_stop;
    g_script.hook = c.hook;
    const Outcome out = Run_Driver(c.driver, *c.problem, c.setup);

    EXPECT_EQ(out.code, c.code);
    if (c.count >= 0) {
      EXPECT_EQ(out.count, c.count);
    }
    if (c.limit_after != -999) {
      EXPECT_EQ(out.limit, c.limit_after);
    }
    if (c.points >= 0) {
      EXPECT_EQ(static_cast<int>(g_script.points.size()), c.points);
    }
    switch (c.x_kind) {
      case Expect_X::start:
        EXPECT_EQ(out.x, c.problem->x0);
        break;
      case Expect_X::given:
        if (!c.x.empty()) Expect_Vec_Near(out.x, c.x, c.x_tol, "x");
        break;
      case Expect_X::unchanged_sentinel:
        EXPECT_EQ(out.x, c.problem->x0);
        EXPECT_EQ(out.fvec, Vec(c.problem->n(), kSentinel));
        EXPECT_TRUE(g_script.points.empty() && g_script.perturbed.empty() &&
                    g_script.jacobians == 0 && g_script.reports == 0 && g_script.steps.empty());
        EXPECT_EQ(out.epsfcn, c.setup.epsfcn);  // not written back
        break;
    }
    // Whatever the stop, fvec holds the residuals at the returned x.
    if (c.code != 0) {
      EXPECT_EQ(out.fvec, Residuals(*c.problem, out.x));
    }
    // A stop at a trial point returns exactly the point the callback saw.
    if (c.stop_at_point > 1) {
      EXPECT_EQ(out.x, g_script.points.back());
    }
  }
}

// The bound of the first iteration follows the step that the flag-3 hook
// leaves: the halved Rosenbrock step (length |d|/2) is rejected, the bound
// becomes half of it, and the next offered step (after the rank-one update,
// its Gauss-Newton part is far longer) is cut to |d|/4.
TEST(HybridSolver, HookStepSetsTheFirstBound) {
  Start_Script(kRosenbrock);
  g_script.hook = Hook::halve;
  g_script.stop_at_point = 3;  // the second trial point
  const Outcome out = Run_Driver(Driver::jacobian, kRosenbrock, Run_Setup{});
  ASSERT_EQ(g_script.steps.size(), 2u);
  ASSERT_EQ(g_script.points.size(), 3u);
  const double d = std::hypot(2.2, 4.84);
  EXPECT_NEAR(Norm(g_script.steps[0]), d, 1e-12 * d);
  EXPECT_NEAR(Norm(g_script.steps[1]), d / 4.0, 1e-12 * d);
  // The second trial point is the start minus half the second offer.
  for (int j = 0; j < 2; ++j)
    EXPECT_NEAR(out.x[j], kRosenbrock.x0[j] - 0.5 * g_script.steps[1][j], 1e-14);
  EXPECT_EQ(out.x, g_script.points[2]);
  EXPECT_EQ(out.code, -1);
  EXPECT_EQ(out.count, 1);
}

// A zero step from the hook after an accepted step teaches the rank-one
// update nothing (it would divide by the step length and hand the callback
// a point of NaNs): the iteration goes on and finds the root. (On helical valley the first step is accepted.)
TEST(HybridSolver, ZeroStepFromTheHook) {
  Start_Script(kHelicalValley);
  g_script.hook = Hook::zero_second;
  const Outcome out = Run_Driver(Driver::jacobian, kHelicalValley, Run_Setup{});
  ASSERT_GE(g_script.points.size(), 3u);
  EXPECT_LT(Norm(Residuals(kHelicalValley, g_script.points[1])),
            Norm(Residuals(kHelicalValley, g_script.points[0])));
  EXPECT_EQ(g_script.points[2], g_script.points[1]);  // the zero step's trial point
  for (const Vec& point : g_script.points)
    for (double e : point) ASSERT_TRUE(std::isfinite(e));
  EXPECT_EQ(out.code, 1);
  Expect_Vec_Near(out.x, kHelicalValley.root, 1e-8, "x");
}

// A -1 from a difference-Jacobian call is no stop: the next column is called
// with the flag as left, and the iteration runs as without it.
TEST(HybridSolver, DifferenceJacobianIgnoresMinusOne) {
  Start_Script(kHelicalValley);
  const Outcome plain = Run_Driver(Driver::differences, kHelicalValley, Run_Setup{});
  const std::vector<int> plain_flags = g_script.jacobian_flags;

  Start_Script(kHelicalValley);
  g_script.jacobian_stop = -1;
  const Outcome marked = Run_Driver(Driver::differences, kHelicalValley, Run_Setup{});
  EXPECT_EQ(marked.code, 1);
  EXPECT_EQ(marked.code, plain.code);
  EXPECT_EQ(marked.count, plain.count);
  EXPECT_EQ(marked.x, plain.x);
  ASSERT_GE(g_script.jacobian_flags.size(), 3u);
  EXPECT_EQ(g_script.jacobian_flags[0], 2);
  EXPECT_EQ(g_script.jacobian_flags[1], -1);
  EXPECT_EQ(g_script.jacobian_flags[2], -1);
  EXPECT_EQ(plain_flags[1], 2);
}

// The difference step: sqrt(max(epsfcn, eps)) times |x_j|, or the root alone
// for x_j = 0; a negative epsfcn is used and written back as 0.
TEST(HybridSolver, DifferenceStep) {
  struct Case {
    double epsfcn;
    double epsfcn_after;
    double root;
  };
  for (const Case& c : {Case{-1.0, 0.0, kSqrtEps}, Case{1e-6, 1e-6, std::sqrt(1e-6)}}) {
    SCOPED_TRACE(c.epsfcn);
    Start_Script(kHelicalValley);  // x0 = (-1, 0, 0)
    Run_Setup s;
    s.epsfcn = c.epsfcn;
    s.limit = 1;
    const Outcome out = Run_Driver(Driver::differences, kHelicalValley, s);
    EXPECT_EQ(out.epsfcn, c.epsfcn_after);
    ASSERT_GE(g_script.perturbed.size(), 3u);
    EXPECT_EQ(g_script.perturbed[0], (Vec{-1.0 + c.root, 0.0, 0.0}));
    EXPECT_EQ(g_script.perturbed[1], (Vec{-1.0, c.root, 0.0}));
    EXPECT_EQ(g_script.perturbed[2], (Vec{-1.0, 0.0, c.root}));
  }
}

// ---------------------------------------------------------------------------
// Classic problems.

struct Oracle {
  const Problem* problem;
  int reports = 0;
  std::vector<Vec> evaluations;  // every point at which residuals were asked
};

int Oracle_Jacobian(void* p, int n, const double* x, double* fvec, double* fjac, int ld,
                    int iflag) {
  auto* o = static_cast<Oracle*>(p);
  if (iflag == 0) ++o->reports;
  if (iflag == 1) {
    o->evaluations.emplace_back(x, x + n);
    o->problem->f(n, x, fvec);
  }
  if (iflag == 2) o->problem->jac(n, x, fjac, ld);
  return 0;
}

int Oracle_Residuals(void* p, int n, const double* x, double* fvec, int iflag) {
  auto* o = static_cast<Oracle*>(p);
  if (iflag == 0) {
    ++o->reports;
  } else {
    o->evaluations.emplace_back(x, x + n);
    o->problem->f(n, x, fvec);
  }
  return 0;
}

// Both easy drivers find the root (or a zero residual) of each problem, and
// agree with the published easy drivers where their evaluation limit does not
// act; the analytic Jacobians agree with the difference Jacobian. The
// difference driver agrees to the difference step only: machine precision is
// fixed at 2.22044604926e-16, a little above the value the oracle uses, so
// its difference steps differ in the twelfth digit.
TEST(HybridSolver, ClassicProblemsWithBothEasyDrivers) {
  const double tol = std::sqrt(kEps);
  for (const Problem& p : Classic_Problems()) {
    SCOPED_TRACE(p.name);
    const int n = p.n();

    // The analytic Jacobian against forward differences at the start point.
    {
      Start_Script(p);
      Vec x = p.x0, f = Residuals(p, x), fd(n * n), an(n * n), wa1(n), wa2(n);
      int iflag = 2;
      Hyb_Forward_Jacobian(Scripted_Residuals, n, x.data(), f.data(), fd.data(), n, &iflag, n - 1,
                           n - 1, 0.0, wa1.data(), wa2.data());
      p.jac(n, x.data(), an.data(), n);
      for (int k = 0; k < n * n; ++k)
        EXPECT_NEAR(fd[k], an[k], 1e-5 * std::max(1.0, std::fabs(an[k]))) << "entry " << k;
    }

    for (Driver d : {Driver::jacobian, Driver::differences}) {
      SCOPED_TRACE(Driver_Name(d));
      Start_Script(p);
      Run_Setup s;
      s.tol = tol;
      const Outcome ours = Run_Driver(d, p, s);
      EXPECT_EQ(ours.code, p.code);
      EXPECT_EQ(ours.fvec, Residuals(p, ours.x));
      if (p.code == 1) {
        EXPECT_LT(Norm(ours.fvec), 1e-7);
      }
      if (!p.root.empty()) Expect_Vec_Near(ours.x, p.root, 1e-5, "root");

      // The published easy driver.
      Oracle o{&p, 0, {}};
      Vec x = p.x0, fvec(n), fjac(n * n);
      int info;
      if (d == Driver::jacobian) {
        Vec wa(n * (n + 13) / 2);
        info = hybrj1(Oracle_Jacobian, &o, n, x.data(), fvec.data(), fjac.data(), n, tol,
                      wa.data(), static_cast<int>(wa.size()));
      } else {
        Vec wa(n * (3 * n + 13) / 2);
        info = hybrd1(Oracle_Residuals, &o, n, x.data(), fvec.data(), tol, wa.data(),
                      static_cast<int>(wa.size()));
      }
      ASSERT_NE(info, 2) << "the published evaluation limit acts";
      EXPECT_EQ(ours.code, info);
      Expect_Vec_Near(ours.x, x, d == Driver::jacobian ? 1e-12 : 1e-5,
                      "x against the published driver");
    }
  }
}

// The full drivers follow the published iteration step for step: the same
// trial points, code, numbers of evaluations and Jacobians, reports and
// result, with scaling by diag or by the Jacobian's column norms, a print
// period, and dense or banded difference Jacobians (epsfcn is set to this
// system's machine precision so that both take the same difference steps).
// The oracle's norm treats components below 3.834e-20 otherwise than the
// published one; once residuals that small occur (the singular root of
// Powell's function), the two may part, and only the result is compared.
TEST(HybridSolver, FullDriversFollowThePublishedIteration) {
  struct Variant {
    int mode;
    double factor;
    int nprint;
    bool banded;
  };
  const Variant variants[] = {{2, 100.0, 0, false}, {1, 1.0, 3, false}, {2, 100.0, 1, true}};
  const double xtol = std::sqrt(kEps);
  const int maxfev = 5000;
  for (const Problem& p : Classic_Problems()) {
    for (const Variant& v : variants) {
      const int n = p.n();
      if (v.banded && p.ml + p.mu + 1 >= n) continue;
      SCOPED_TRACE(std::string(p.name) + " mode " + std::to_string(v.mode) + " nprint " +
                   std::to_string(v.nprint) + (v.banded ? " banded" : ""));
      for (Driver d : {Driver::full_jacobian, Driver::full_differences}) {
        if (v.banded && d == Driver::full_jacobian) continue;
        SCOPED_TRACE(Driver_Name(d));
        Start_Script(p);
        Run_Setup s;
        s.tol = xtol;
        s.limit = maxfev;
        s.mode = v.mode;
        s.factor = v.factor;
        s.nprint = v.nprint;
        s.ml = v.banded ? p.ml : n - 1;
        s.mu = v.banded ? p.mu : n - 1;
        s.epsfcn = kEps;
        const Outcome ours = Run_Driver(d, p, s);

        Oracle o{&p, 0, {}};
        Vec x = p.x0, fvec(n), fjac(n * n), diag(n, 1.0), r(n * (n + 1) / 2), qtf(n), wa1(n),
            wa2(n), wa3(n), wa4(n);
        int nfev = 0, njev = 0, info;
        if (d == Driver::full_jacobian)
          info = hybrj(Oracle_Jacobian, &o, n, x.data(), fvec.data(), fjac.data(), n, xtol,
                       maxfev, diag.data(), v.mode, v.factor, v.nprint, &nfev, &njev, r.data(),
                       static_cast<int>(r.size()), qtf.data(), wa1.data(), wa2.data(),
                       wa3.data(), wa4.data());
        else
          info = hybrd(Oracle_Residuals, &o, n, x.data(), fvec.data(), xtol, maxfev, s.ml, s.mu,
                       s.epsfcn, diag.data(), v.mode, v.factor, v.nprint, &nfev, fjac.data(), n,
                       r.data(), static_cast<int>(r.size()), qtf.data(), wa1.data(), wa2.data(),
                       wa3.data(), wa4.data());
        ASSERT_NE(info, 2) << "the published evaluation limit acts";
        Expect_Vec_Near(ours.x, x, 1e-12, "x");
        Expect_Vec_Near(ours.fvec, fvec, 1e-12, "fvec");
        // The count is one more than the accepted steps.
        EXPECT_GE(ours.count, 1);
        EXPECT_LE(ours.count, static_cast<int>(g_script.points.size()));

        const std::vector<Vec>& mine = g_script.evaluations;
        const size_t common = std::min(mine.size(), o.evaluations.size());
        size_t same = 0;
        while (same < common && mine[same] == o.evaluations[same]) ++same;
        if (same < mine.size() || same < o.evaluations.size()) {
          bool tiny = false;
          for (size_t k = 0; k < same; ++k)
            for (double e : Residuals(p, mine[k]))
              if (e != 0.0 && std::fabs(e) < 3.834e-20) tiny = true;
          EXPECT_TRUE(tiny) << "the iterations part at evaluation " << same;
          continue;
        }
        EXPECT_EQ(ours.code, info);
        EXPECT_EQ(ours.nfev, nfev);
        if (d == Driver::full_jacobian) {
          EXPECT_EQ(ours.njev, njev);
        }
        EXPECT_EQ(g_script.reports, o.reports);
      }
    }
  }
}

// ---------------------------------------------------------------------------
// Kernels.

TEST(HybridSolverKernels, MachineConstantsAndNorm) {
  EXPECT_EQ(Hyb_Machine_Constant(1), 2.22044604926e-16);
  EXPECT_EQ(Hyb_Machine_Constant(2), 2.22507385852e-308);
  EXPECT_EQ(Hyb_Machine_Constant(3), 1.79769313485e+308);

  struct Case {
    Vec x;
    double norm;
  };
  const Case cases[] = {
      {{3.0, 4.0}, 5.0},
      {{3e-25, -4e-25}, 5e-25},         // all below the small threshold
      {{3e200, 4e200}, 5e200},          // all above the large threshold
      {{1e-30, 3.0, -4.0}, 5.0},        // small beside intermediate
      {{1e25, 1.0, 1e-30}, 1e25},       // large beside the rest
      {{2e-21, 1e-10}, std::sqrt(4e-42 + 1e-20)},
      {{0.0, 0.0}, 0.0},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(Hyb_Euclid_Norm(static_cast<int>(c.x.size()), c.x.data()), c.norm,
                1e-15 * c.norm);
  EXPECT_EQ(Hyb_Euclid_Norm(0, nullptr), 0.0);
}

// Q from Hyb_Form_Q is orthogonal and Q·R reproduces A (with pivoting A·P),
// the diagonal of R coming separately; with pivoting |R_jj| does not grow.
TEST(HybridSolverKernels, QrFactorAndFormQ) {
  const int m = 5, n = 3, lda = 5;
  const Vec a0 = {2.0, -1.0, 0.5, 3.0, 1.0,   // column 0
                  0.1, 0.2, -0.3, 0.4, 0.5,   // column 1
                  4.0, 1.0, 2.0, -2.0, 7.0};  // column 2
  for (bool pivot : {false, true}) {
    SCOPED_TRACE(pivot);
    Vec a = a0, rdiag(n), acnorm(n), wa(n), q(m * m), wq(m);
    int ipvt[3] = {0, 1, 2};
    Hyb_QR_Factor(m, n, a.data(), lda, pivot, ipvt, n, rdiag.data(), acnorm.data(), wa.data());
    // R: strict upper part in a, diagonal in rdiag.
    double R[3][3] = {};
    for (int j = 0; j < n; ++j) {
      for (int i = 0; i < j; ++i) R[i][j] = a[i + j * lda];
      R[j][j] = rdiag[j];
    }
    for (int i = 0; i < m * n; ++i) q[i] = a[i];
    Hyb_Form_Q(m, n, q.data(), m, wq.data());
    for (int i = 0; i < m; ++i)
      for (int k = 0; k < m; ++k) {
        double s = 0.0;
        for (int l = 0; l < m; ++l) s += q[l + i * m] * q[l + k * m];
        EXPECT_NEAR(s, i == k ? 1.0 : 0.0, 1e-14);
      }
    for (int j = 0; j < n; ++j)
      for (int i = 0; i < m; ++i) {
        double s = 0.0;
        for (int l = 0; l <= j; ++l) s += q[i + l * m] * R[l][j];
        EXPECT_NEAR(s, a0[i + ipvt[j] * lda], 1e-13);
      }
    if (pivot) {
      EXPECT_EQ(ipvt[0], 2);  // the column of largest norm comes first
      EXPECT_GE(std::fabs(R[0][0]), std::fabs(R[1][1]));
      EXPECT_GE(std::fabs(R[1][1]), std::fabs(R[2][2]));
    }
  }
}

// (S + u vᵀ)·Q is lower trapezoidal again and equals the updated S, where Q
// is the product of the rotations that Hyb_Rank1_Update leaves in v and w and
// Hyb_Apply_Rotations applies.
TEST(HybridSolverKernels, RankOneUpdateAndRotations) {
  struct Shape {
    int m, n;
  };
  for (const Shape sh : {Shape{4, 4}, Shape{5, 3}}) {
    const int m = sh.m, n = sh.n;
    SCOPED_TRACE(m * 10 + n);
    // Lower trapezoidal S stored by columns (packed).
    Vec s;
    Vec dense(m * n, 0.0);
    for (int j = 0; j < n; ++j)
      for (int i = j; i < m; ++i) {
        const double value = (i == j) ? 3.0 + j : 0.3 * (i + 1) - 0.7 * (j + 1);
        s.push_back(value);
        dense[i + j * m] = value;
      }
    Vec u(m), v(n), w(m);
    for (int i = 0; i < m; ++i) u[i] = 0.5 - 0.25 * i;
    for (int j = 0; j < n; ++j) v[j] = 1.0 + 0.6 * j * (j % 2 ? -1.0 : 1.0);
    for (int j = 0; j < n; ++j)
      for (int i = 0; i < m; ++i) dense[i + j * m] += u[i] * v[j];
    bool sing = true;
    Hyb_Rank1_Update(m, n, s.data(), static_cast<int>(s.size()), u.data(), v.data(), w.data(),
                     &sing);
    EXPECT_FALSE(sing);
    Hyb_Apply_Rotations(m, n, dense.data(), m, v.data(), w.data());
    int l = 0;
    for (int j = 0; j < n; ++j)
      for (int i = 0; i < m; ++i) {
        const double expected = i >= j ? s[l++] : 0.0;
        EXPECT_NEAR(dense[i + j * m], expected, 1e-13) << i << "," << j;
      }
  }
}

// The dogleg step: the Gauss-Newton step when it fits the bound, else a step
// of scaled length delta, along the scaled gradient when the bound is short
// of the Cauchy point, and on the segment from there to the Gauss-Newton step
// otherwise.
TEST(HybridSolverKernels, DoglegStep) {
  const int n = 3;
  // R upper triangular, packed by rows.
  const double R[3][3] = {{4.0, 1.0, -2.0}, {0.0, 3.0, 0.5}, {0.0, 0.0, 2.0}};
  const Vec r = {4.0, 1.0, -2.0, 3.0, 0.5, 2.0};
  const Vec diag = {1.0, 2.0, 0.5};
  const Vec qtb = {1.0, -2.0, 3.0};
  // Gauss-Newton point by back substitution.
  Vec gn(n);
  for (int i = n - 1; i >= 0; --i) {
    double s = qtb[i];
    for (int j = i + 1; j < n; ++j) s -= R[i][j] * gn[j];
    gn[i] = s / R[i][i];
  }
  auto scaled = [&](const Vec& x) {
    Vec d(n);
    for (int j = 0; j < n; ++j) d[j] = diag[j] * x[j];
    return Norm(d);
  };
  // Cauchy point: along D^-2 Rᵀ qtb, minimising |R x - qtb|.
  Vec g(n, 0.0), Rg(n, 0.0);
  for (int j = 0; j < n; ++j) {
    for (int i = 0; i <= j; ++i) g[j] += R[i][j] * qtb[i];
    g[j] /= diag[j] * diag[j];
  }
  for (int i = 0; i < n; ++i)
    for (int j = i; j < n; ++j) Rg[i] += R[i][j] * g[j];
  const double t = std::inner_product(Rg.begin(), Rg.end(), qtb.begin(), 0.0) /
                   std::inner_product(Rg.begin(), Rg.end(), Rg.begin(), 0.0);
  Vec cauchy(n);
  for (int j = 0; j < n; ++j) cauchy[j] = t * g[j];
  const double qnorm = scaled(gn), sgnorm = scaled(cauchy);
  ASSERT_LT(sgnorm, qnorm);

  auto step = [&](double delta) {
    Vec x(n), wa1(n), wa2(n);
    Hyb_Dogleg(n, r.data(), static_cast<int>(r.size()), diag.data(), qtb.data(), delta, x.data(),
               wa1.data(), wa2.data());
    return x;
  };
  Expect_Vec_Near(step(2.0 * qnorm), gn, 1e-14, "Gauss-Newton");

  const Vec short_step = step(0.5 * sgnorm);
  EXPECT_NEAR(scaled(short_step), 0.5 * sgnorm, 1e-14);
  Expect_Vec_Near(short_step, Vec{0.5 * cauchy[0], 0.5 * cauchy[1], 0.5 * cauchy[2]}, 1e-14,
                  "gradient");

  const double delta = 0.5 * (sgnorm + qnorm);
  const Vec mid = step(delta);
  EXPECT_NEAR(scaled(mid), delta, 1e-14);
  // mid = cauchy + lambda (gn - cauchy) with one lambda in [0, 1].
  const double lambda = (mid[0] - cauchy[0]) / (gn[0] - cauchy[0]);
  EXPECT_GT(lambda, 0.0);
  EXPECT_LT(lambda, 1.0);
  for (int j = 0; j < n; ++j)
    EXPECT_NEAR(mid[j], cauchy[j] + lambda * (gn[j] - cauchy[j]), 1e-13);
}

// A zero diagonal element of R is replaced by machine precision times the
// largest element of its column: R = [[1, 3], [0, 0]], qtb = (1, 1e-16)
// gives x1 = 1e-16 / (3 eps) and x0 = 1 - 3 x1 when the bound is wide.
TEST(HybridSolverKernels, DoglegWithAZeroDiagonal) {
  const Vec r = {1.0, 3.0, 0.0}, diag = {1.0, 1.0}, qtb = {1.0, 1e-16};
  Vec x(2), wa1(2), wa2(2);
  Hyb_Dogleg(2, r.data(), 3, diag.data(), qtb.data(), 10.0, x.data(), wa1.data(), wa2.data());
  const double x1 = 1e-16 / (3.0 * kEps);
  EXPECT_DOUBLE_EQ(x[1], x1);
  EXPECT_DOUBLE_EQ(x[0], 1.0 - 3.0 * x1);
}

// On inputs of ordinary magnitude the kernels give the published kernels'
// results bit for bit. (The oracle differs in two constants of its own: its
// machine precision, which acts on a zero diagonal of R and in the difference
// step, and its norm's thresholds, which act below 3.834e-20 and above
// 1.304e19 / n; both are kept out of reach here.)
TEST(HybridSolverKernels, AgreeWithThePublishedKernels) {
  std::mt19937_64 random(20240607);
  std::uniform_real_distribution<double> uniform(-1.0, 1.0);
  auto fill = [&](Vec& v, double scale) {
    for (double& e : v) e = scale * uniform(random);
  };
  for (int trial = 0; trial < 300; ++trial) {
    SCOPED_TRACE(trial);
    const int n = 1 + trial % 6, m = n + trial % 3, lr = n * (n + 1) / 2;
    const double scale = std::pow(10.0, 8.0 * uniform(random));

    Vec v(m);
    fill(v, scale);
    EXPECT_EQ(Hyb_Euclid_Norm(m, v.data()), enorm(m, v.data()));

    for (bool pivot : {false, true}) {
      Vec a(m * n), rdiag(n), acnorm(n), wa(n), q(m * m), wq(m);
      fill(a, scale);
      Vec b = a, rdiag2 = rdiag, acnorm2 = acnorm, wa2 = wa;
      std::vector<int> ipvt(n), ipvt2(n);
      Hyb_QR_Factor(m, n, a.data(), m, pivot, ipvt.data(), n, rdiag.data(), acnorm.data(),
                    wa.data());
      qrfac(m, n, b.data(), m, pivot, ipvt2.data(), n, rdiag2.data(), acnorm2.data(),
            wa2.data());
      EXPECT_EQ(a, b);
      EXPECT_EQ(rdiag, rdiag2);
      EXPECT_EQ(acnorm, acnorm2);
      if (pivot) {
        for (int j = 0; j < n; ++j) EXPECT_EQ(ipvt[j] + 1, ipvt2[j]);  // the oracle counts from 1
      }
      std::copy(a.begin(), a.end(), q.begin());
      Vec q2 = q;
      Hyb_Form_Q(m, n, q.data(), m, wq.data());
      qform(m, n, q2.data(), m, wq.data());
      EXPECT_EQ(q, q2);
    }

    Vec r(lr), diag(n), qtb(n);
    fill(r, scale);
    for (int j = 0, jj = 0; j < n; jj += n - j, ++j) r[jj] += 2.0 * scale;  // nonzero diagonal
    for (double& d : diag) d = 0.1 + 10.0 * std::fabs(uniform(random));
    fill(qtb, scale);
    const double delta = scale * std::pow(10.0, 2.0 * uniform(random));
    Vec x(n), x2(n), w1(n), w2(n);
    Hyb_Dogleg(n, r.data(), lr, diag.data(), qtb.data(), delta, x.data(), w1.data(), w2.data());
    dogleg(n, r.data(), lr, diag.data(), qtb.data(), delta, x2.data(), w1.data(), w2.data());
    EXPECT_EQ(x, x2);

    Vec s(m * n - n * (n - 1) / 2), u(m), vv(n), w(m);
    fill(s, scale);
    fill(u, scale);
    fill(vv, 1.0);
    Vec s2 = s, vv2 = vv, w2m = w;
    bool sing = false;
    int sing2 = 0;
    Hyb_Rank1_Update(m, n, s.data(), static_cast<int>(s.size()), u.data(), vv.data(), w.data(),
                     &sing);
    r1updt(m, n, s2.data(), static_cast<int>(s2.size()), u.data(), vv2.data(), w2m.data(),
           &sing2);
    EXPECT_EQ(s, s2);
    EXPECT_EQ(vv, vv2);
    EXPECT_EQ(w, w2m);
    EXPECT_EQ(sing, sing2 != 0);

    Vec a(m * n);
    fill(a, scale);
    Vec a2 = a;
    Hyb_Apply_Rotations(m, n, a.data(), m, vv.data(), w.data());
    r1mpyq(m, n, a2.data(), m, vv.data(), w.data());
    EXPECT_EQ(a, a2);
  }
}

// Dense and banded difference Jacobians against the analytic one; a banded
// Jacobian needs one call per group of ml + mu + 1 columns and leaves zeros
// outside the band.
TEST(HybridSolverKernels, ForwardJacobianDenseAndBanded) {
  const Problem& p = Classic_Problems()[8];  // Broyden tridiagonal
  ASSERT_STREQ(p.name, "Broyden tridiagonal");
  const int n = p.n();
  Vec x = p.x0;
  x[3] = 0.0;  // a zero component takes the plain root as its step
  const Vec f = Residuals(p, x);
  Vec an(n * n);
  p.jac(n, x.data(), an.data(), n);
  struct Case {
    int ml, mu, calls;
  };
  for (const Case c : {Case{n - 1, n - 1, n}, Case{1, 1, 3}, Case{2, 1, 4}}) {
    SCOPED_TRACE(c.ml * 10 + c.mu);
    Start_Script(p);
    Vec fd(n * n, -99.0), wa1(n), wa2(n), xw = x;
    int iflag = 2;
    Hyb_Forward_Jacobian(Scripted_Residuals, n, xw.data(), f.data(), fd.data(), n, &iflag, c.ml,
                         c.mu, 0.0, wa1.data(), wa2.data());
    EXPECT_EQ(static_cast<int>(g_script.perturbed.size()), c.calls);
    EXPECT_EQ(xw, x);
    EXPECT_EQ(iflag, 2);
    for (int j = 0; j < n; ++j)
      for (int i = 0; i < n; ++i) {
        if (i < j - c.mu || i > j + c.ml) {
          EXPECT_EQ(fd[i + j * n], 0.0);
        } else {
          EXPECT_NEAR(fd[i + j * n], an[i + j * n],
                      1e-6 * std::max(1.0, std::fabs(an[i + j * n])));
        }
      }
  }
}

// A flag below -1 ends the difference Jacobian at once, with x restored.
TEST(HybridSolverKernels, ForwardJacobianStopsBelowMinusOne) {
  for (int ml : {1, 9}) {
    SCOPED_TRACE(ml);
    const Problem& p = Classic_Problems()[8];
    const int n = p.n();
    Start_Script(p);
    g_script.jacobian_stop = -3;
    Vec x = p.x0, f = Residuals(p, x), fd(n * n), wa1(n), wa2(n);
    int iflag = 2;
    Hyb_Forward_Jacobian(Scripted_Residuals, n, x.data(), f.data(), fd.data(), n, &iflag, ml, ml,
                         0.0, wa1.data(), wa2.data());
    EXPECT_EQ(iflag, -3);
    EXPECT_EQ(g_script.perturbed.size(), 1u);
    EXPECT_EQ(x, p.x0);
  }
}

}  // namespace
