// Powell's hybrid method for small square systems f(x) = 0: a trust-region
// iteration with a dogleg step, the Jacobian kept as a QR factorisation and
// updated by Broyden rank-one updates. Two families of drivers: with the
// Jacobian from the callback (Hyb_Solve_With_Jacobian over
// Hyb_Iterate_With_Jacobian) and with a forward-difference Jacobian
// (Hyb_Solve_With_Differences over Hyb_Iterate_With_Differences). The
// kernels below them keep the arguments of the published MINPACK routines.
//
// Every scalar argument of the drivers and the callbacks is passed by
// pointer; matrices are stored by columns, element (i, j) at i + j*ld. The
// drivers allocate nothing: all arrays come from the caller.
//
// Termination codes: negative = the callback's stop flag, 0 improper input,
// 1 converged (trust region within the x tolerance, or zero residual),
// 2 iteration count reached the limit, 3 x tolerance too small, 4 no good
// progress over five Jacobians, 5 no good progress over ten iterations (the
// easy drivers report 5 as 4).
#pragma once

// Callback of the Jacobian drivers. Flag 1: write f(x) into fvec. Flag 2:
// write the Jacobian at x into fjac (column j = derivatives by x_j). Flag 3:
// fvec holds the proposed step negated (trial point x - v); the callback may
// change it in place, x and fjac (then Q) stay untouched. Flag 0: report
// only. A negative flag stops the iteration and becomes the code.
using Hyb_Jacobian_Callback = void (*)(const int* n, const double* x, double* fvec,
                                       double* fjac, const int* ldfjac, int* iflag);

// Callback of the difference drivers. Flags 1 and 2 (a perturbed point of the
// difference Jacobian): write f(x) into fvec. Flag 0: report only. A negative
// flag stops the iteration, except -1 set during the difference Jacobian.
using Hyb_Residual_Callback = void (*)(const int* n, const double* x, double* fvec, int* iflag);

// Easy driver, Jacobian from the callback. Work area wa of at least
// n(n+13)/2. A limit below 1 becomes 200 and is written back.
void Hyb_Solve_With_Jacobian(Hyb_Jacobian_Callback fcn, const int* n, double* x, double* fvec,
                             double* fjac, const int* ldfjac, const double* tol, int* limit,
                             int* info, double* wa, const int* lwa, int* count);

// Full driver, Jacobian from the callback.
void Hyb_Iterate_With_Jacobian(Hyb_Jacobian_Callback fcn, const int* n, double* x, double* fvec,
                               double* fjac, const int* ldfjac, const double* xtol,
                               const int* limit, double* diag, const int* mode,
                               const double* factor, const int* nprint, int* info, int* nfev,
                               int* njev, double* r, const int* lr, double* qtf, double* wa1,
                               double* wa2, double* wa3, double* wa4, int* count);

// Easy driver, forward-difference Jacobian. Work area wa of at least
// n(3n+13)/2. A limit below 1 becomes 200, a negative epsfcn 0; both are
// written back.
void Hyb_Solve_With_Differences(Hyb_Residual_Callback fcn, const int* n, double* x, double* fvec,
                                const double* tol, int* limit, double* epsfcn, int* info,
                                double* wa, const int* lwa, int* count);

// Full driver, forward-difference Jacobian (banded when ml + mu + 1 < n).
void Hyb_Iterate_With_Differences(Hyb_Residual_Callback fcn, const int* n, double* x,
                                  double* fvec, const double* xtol, const int* limit,
                                  const int* ml, const int* mu, const double* epsfcn,
                                  double* diag, const int* mode, const double* factor,
                                  const int* nprint, int* info, int* nfev, double* fjac,
                                  const int* ldfjac, double* r, const int* lr, double* qtf,
                                  double* wa1, double* wa2, double* wa3, double* wa4,
                                  int* count);

// Kernels (published roles: dpmpar, enorm, dogleg, fdjac1, qrfac, qform,
// r1updt, r1mpyq). Packed triangles are upper triangles stored by rows.

// 1: machine precision, 2: smallest magnitude, 3: largest magnitude; else 0.
double Hyb_Machine_Constant(int i);
double Hyb_Euclid_Norm(int n, const double* x);
void Hyb_Dogleg(int n, const double* r, int lr, const double* diag, const double* qtb,
                double delta, double* x, double* wa1, double* wa2);
void Hyb_Forward_Jacobian(Hyb_Residual_Callback fcn, int n, double* x, const double* fvec,
                          double* fjac, int ldfjac, int* iflag, int ml, int mu, double epsfcn,
                          double* wa1, double* wa2);
// ipvt (when pivot) receives the column permutation counted from 0.
void Hyb_QR_Factor(int m, int n, double* a, int lda, bool pivot, int* ipvt, int lipvt,
                   double* rdiag, double* acnorm, double* wa);
void Hyb_Form_Q(int m, int n, double* q, int ldq, double* wa);
void Hyb_Rank1_Update(int m, int n, double* s, int ls, const double* u, double* v, double* w,
                      bool* sing);
void Hyb_Apply_Rotations(int m, int n, double* a, int lda, const double* v, const double* w);
