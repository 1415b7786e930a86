// Powell's hybrid method after the published MINPACK routines hybrj1, hybrj,
// hybrd1, hybrd and their kernels dogleg, enorm, fdjac1, qform, qrfac,
// r1mpyq, r1updt and dpmpar. The kernels and the iteration keep the published
// structure, order of operations and variable names; indices count from 0.
//
// Differences from the published routines:
// - The drivers return the iteration counter iter as count (0 at entry, 1
//   after the start point, +1 per accepted step) and test their limit against
//   it (code 2 when count >= limit) instead of the evaluation count.
// - The Jacobian drivers offer every dogleg step to the callback (flag 3,
//   the negated step v); the iteration goes on with v as the callback left
//   it, or stops on a negative flag with x and fvec at the last iterate.
// - A stop by the callback at a trial point copies the trial point into x and
//   its residuals into fvec.
// - The difference Jacobian ignores a flag of -1 (the Jacobian is completed,
//   the next column's call sees the flag as left) and stops at once on a flag
//   below -1, with the perturbed components of x restored.
// - The easy drivers take the limit (and epsfcn) from the caller: a limit
//   below 1 becomes 200, a negative epsfcn 0, both written back.
// - Improper input (including a null argument) calls no callback at all,
//   also not the final report call of a full driver with nprint > 0.
// - A zero step left by the flag-3 callback skips the rank-one update
//   (which would divide by the step length).
// - hybrj and hybrd share one iteration body (Hyb_Iterate below); they
//   differ only in how the Jacobian is obtained and in the flag-3 call.
// - r1updt reports sing through a pointer; qrfac's ipvt counts from 0.
#include "xsection/hybrid_solver.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double one = 1.0;
constexpr double zero = 0.0;
constexpr double p1 = 1.0e-1;
constexpr double p5 = 5.0e-1;
constexpr double p001 = 1.0e-3;
constexpr double p0001 = 1.0e-4;
constexpr double default_factor = 100.0;
constexpr int default_limit = 200;

double Square(double v) { return v * v; }

long long Packed_Length(int n) { return static_cast<long long>(n) * (n + 1) / 2; }

template <class... P>
bool All_Given(const P*... p) {
  return ((p != nullptr) && ...);
}

// How the iteration reaches the equations: the callback of the Jacobian
// drivers, or the residual callback with the difference parameters.
struct Hyb_Source {
  Hyb_Jacobian_Callback fcnj;
  Hyb_Residual_Callback fcnd;
  int ml;
  int mu;
  double epsfcn;
};

void Call_Residuals(const Hyb_Source& src, int n, const double* x, double* fvec, double* fjac,
                    int ldfjac, int* iflag) {
  if (src.fcnj != nullptr)
    src.fcnj(&n, x, fvec, fjac, &ldfjac, iflag);
  else
    src.fcnd(&n, x, fvec, iflag);
}

// The iteration of hybrj and hybrd.
void Hyb_Iterate(const Hyb_Source& src, int n, double* x, double* fvec, double* fjac, int ldfjac,
                 double xtol, int maxfev, double* diag, int mode, double factor, int nprint,
                 int* info, int* nfev, int* njev, double* r, int lr, double* qtf, double* wa1,
                 double* wa2, double* wa3, double* wa4, int* count) {
  int i, j, l, iflag, iter, msum, ncfail, ncsuc, nslow1, nslow2;
  int iwa[1];
  bool jeval, sing;
  double actred, delta = zero, fnorm, fnorm1, pnorm, prered, ratio, sum, temp, xnorm = zero;

  // epsmch is the machine precision.
  const double epsmch = Hyb_Machine_Constant(1);

  *info = 0;
  iflag = 0;
  iter = 0;
  *nfev = 0;
  *njev = 0;

  // Check the input parameters for errors.
  if (n <= 0 || ldfjac < n || xtol < zero || maxfev <= 0 || factor <= zero ||
      lr < Packed_Length(n))
    goto done;
  if (src.fcnd != nullptr && (src.ml < 0 || src.mu < 0)) goto done;
  if (mode == 2) {
    for (j = 0; j < n; ++j)
      if (diag[j] <= zero) goto done;
  }

  // Evaluate the function at the starting point and calculate its norm.
  iflag = 1;
  Call_Residuals(src, n, x, fvec, fjac, ldfjac, &iflag);
  *nfev = 1;
  if (iflag < 0) goto terminate;
  fnorm = Hyb_Euclid_Norm(n, fvec);

  // Number of calls needed for a difference Jacobian.
  msum = std::min(src.ml + src.mu + 1, n);

  // Initialise iteration counter and monitors.
  iter = 1;
  ncsuc = 0;
  ncfail = 0;
  nslow1 = 0;
  nslow2 = 0;

  // Beginning of the outer loop.
  for (;;) {
    jeval = true;

    // Calculate the Jacobian matrix.
    iflag = 2;
    if (src.fcnj != nullptr) {
      src.fcnj(&n, x, fvec, fjac, &ldfjac, &iflag);
      ++*njev;
      if (iflag < 0) goto terminate;
    } else {
      Hyb_Forward_Jacobian(src.fcnd, n, x, fvec, fjac, ldfjac, &iflag, src.ml, src.mu,
                           src.epsfcn, wa1, wa2);
      *nfev += msum;
      if (iflag < -1) goto terminate;
    }

    // Compute the QR factorisation of the Jacobian.
    Hyb_QR_Factor(n, n, fjac, ldfjac, false, iwa, 1, wa1, wa2, wa3);

    // On the first iteration: with mode 1 scale by the column norms of the
    // initial Jacobian; calculate the norm of the scaled x and initialise
    // the step bound delta.
    if (iter == 1) {
      if (mode != 2) {
        for (j = 0; j < n; ++j) {
          diag[j] = wa2[j];
          if (wa2[j] == zero) diag[j] = one;
        }
      }
      for (j = 0; j < n; ++j) wa3[j] = diag[j] * x[j];
      xnorm = Hyb_Euclid_Norm(n, wa3);
      delta = factor * xnorm;
      if (delta == zero) delta = factor;
    }

    // Form (Q transpose)*fvec and store it in qtf.
    for (i = 0; i < n; ++i) qtf[i] = fvec[i];
    for (j = 0; j < n; ++j) {
      if (fjac[j + j * ldfjac] != zero) {
        sum = zero;
        for (i = j; i < n; ++i) sum += fjac[i + j * ldfjac] * qtf[i];
        temp = -sum / fjac[j + j * ldfjac];
        for (i = j; i < n; ++i) qtf[i] += fjac[i + j * ldfjac] * temp;
      }
    }

    // Copy the triangular factor of the QR factorisation into r.
    sing = false;
    for (j = 0; j < n; ++j) {
      l = j;
      for (i = 0; i < j; ++i) {
        r[l] = fjac[i + j * ldfjac];
        l += n - i - 1;
      }
      r[l] = wa1[j];
      if (wa1[j] == zero) sing = true;
    }

    // Accumulate the orthogonal factor in fjac.
    Hyb_Form_Q(n, n, fjac, ldfjac, wa1);

    // Rescale if necessary.
    if (mode != 2) {
      for (j = 0; j < n; ++j) diag[j] = std::max(diag[j], wa2[j]);
    }

    // Beginning of the inner loop.
    for (;;) {
      // If requested, call the callback to enable printing of iterates.
      if (nprint > 0) {
        iflag = 0;
        if ((iter - 1) % nprint == 0) Call_Residuals(src, n, x, fvec, fjac, ldfjac, &iflag);
        if (iflag < 0) goto terminate;
      }

      // Determine the direction p.
      Hyb_Dogleg(n, r, lr, diag, qtf, delta, wa1, wa2, wa3);

      // Offer the step to the callback.
      if (src.fcnj != nullptr) {
        iflag = 3;
        src.fcnj(&n, x, wa1, fjac, &ldfjac, &iflag);
        if (iflag < 0) goto terminate;
      }

      // Store the direction p and x + p. Calculate the norm of p.
      for (j = 0; j < n; ++j) {
        wa1[j] = -wa1[j];
        wa2[j] = x[j] + wa1[j];
        wa3[j] = diag[j] * wa1[j];
      }
      pnorm = Hyb_Euclid_Norm(n, wa3);

      // On the first iteration, adjust the initial step bound.
      if (iter == 1) delta = std::min(delta, pnorm);

      // Evaluate the function at x + p and calculate its norm.
      iflag = 1;
      Call_Residuals(src, n, wa2, wa4, fjac, ldfjac, &iflag);
      ++*nfev;
      if (iflag < 0) {
        for (j = 0; j < n; ++j) {
          x[j] = wa2[j];
          fvec[j] = wa4[j];
        }
        goto terminate;
      }
      fnorm1 = Hyb_Euclid_Norm(n, wa4);

      // Compute the scaled actual reduction.
      actred = -one;
      if (fnorm1 < fnorm) actred = one - Square(fnorm1 / fnorm);

      // Compute the scaled predicted reduction.
      l = 0;
      for (i = 0; i < n; ++i) {
        sum = zero;
        for (j = i; j < n; ++j) {
          sum += r[l] * wa1[j];
          ++l;
        }
        wa3[i] = qtf[i] + sum;
      }
      temp = Hyb_Euclid_Norm(n, wa3);
      prered = zero;
      if (temp < fnorm) prered = one - Square(temp / fnorm);

      // Compute the ratio of the actual to the predicted reduction.
      ratio = zero;
      if (prered > zero) ratio = actred / prered;

      // Update the step bound.
      if (ratio < p1) {
        ncsuc = 0;
        ++ncfail;
        delta = p5 * delta;
      } else {
        ncfail = 0;
        ++ncsuc;
        if (ratio >= p5 || ncsuc > 1) delta = std::max(delta, pnorm / p5);
        if (std::fabs(ratio - one) <= p1) delta = pnorm / p5;
      }

      // Test for successful iteration: update x, fvec and their norms.
      if (ratio >= p0001) {
        for (j = 0; j < n; ++j) {
          x[j] = wa2[j];
          wa2[j] = diag[j] * x[j];
          fvec[j] = wa4[j];
        }
        xnorm = Hyb_Euclid_Norm(n, wa2);
        fnorm = fnorm1;
        ++iter;
      }

      // Determine the progress of the iteration.
      ++nslow1;
      if (actred >= p001) nslow1 = 0;
      if (jeval) ++nslow2;
      if (actred >= p1) nslow2 = 0;

      // Test for convergence.
      if (delta <= xtol * xnorm || fnorm == zero) *info = 1;
      if (*info != 0) goto terminate;

      // Tests for termination and stringent tolerances.
      if (iter >= maxfev) *info = 2;
      if (p1 * std::max(p1 * delta, pnorm) <= epsmch * xnorm) *info = 3;
      if (nslow2 == 5) *info = 4;
      if (nslow1 == 10) *info = 5;
      if (*info != 0) goto terminate;

      // Criterion for recalculating the Jacobian.
      if (ncfail == 2) break;

      // Calculate the rank-one modification to the Jacobian and update qtf
      // if necessary; then update the QR factorisation.
      if (pnorm > zero) {
        for (j = 0; j < n; ++j) {
          sum = zero;
          for (i = 0; i < n; ++i) sum += fjac[i + j * ldfjac] * wa4[i];
          wa2[j] = (sum - wa3[j]) / pnorm;
          wa1[j] = diag[j] * ((diag[j] * wa1[j]) / pnorm);
          if (ratio >= p0001) qtf[j] = sum;
        }
        Hyb_Rank1_Update(n, n, r, lr, wa1, wa2, wa3, &sing);
        Hyb_Apply_Rotations(n, n, fjac, ldfjac, wa2, wa3);
        Hyb_Apply_Rotations(1, n, qtf, 1, wa2, wa3);
      }

      // End of the inner loop.
      jeval = false;
    }
    // End of the outer loop.
  }

terminate:
  // Termination, either normal or by the callback.
  if (iflag < 0) *info = iflag;
  iflag = 0;
  if (nprint > 0) Call_Residuals(src, n, x, fvec, fjac, ldfjac, &iflag);
done:
  *count = iter;
}

}  // namespace

double Hyb_Machine_Constant(int i) {
  switch (i) {
    case 1: return 2.22044604926e-16;
    case 2: return 2.22507385852e-308;
    case 3: return 1.79769313485e+308;
    default: return zero;
  }
}

double Hyb_Euclid_Norm(int n, const double* x) {
  constexpr double rdwarf = 3.834e-20;
  constexpr double rgiant = 1.304e19;
  if (n <= 0) return zero;

  double s1 = zero, s2 = zero, s3 = zero, x1max = zero, x3max = zero;
  const double floatn = n;
  const double agiant = rgiant / floatn;
  for (int i = 0; i < n; ++i) {
    const double xabs = std::fabs(x[i]);
    if (xabs > rdwarf && xabs < agiant) {
      // Sum for intermediate components.
      s2 += Square(xabs);
    } else if (xabs > rdwarf) {
      // Sum for large components.
      if (xabs > x1max) {
        s1 = one + s1 * Square(x1max / xabs);
        x1max = xabs;
      } else {
        s1 += Square(xabs / x1max);
      }
    } else {
      // Sum for small components.
      if (xabs > x3max) {
        s3 = one + s3 * Square(x3max / xabs);
        x3max = xabs;
      } else if (xabs != zero) {
        s3 += Square(xabs / x3max);
      }
    }
  }

  // Calculation of the norm.
  if (s1 != zero) return x1max * std::sqrt(s1 + (s2 / x1max) / x1max);
  if (s2 != zero) {
    if (s2 >= x3max) return std::sqrt(s2 * (one + (x3max / s2) * (x3max * s3)));
    return std::sqrt(x3max * ((s2 / x3max) + (x3max * s3)));
  }
  return x3max * std::sqrt(s3);
}

void Hyb_Dogleg(int n, const double* r, int lr, const double* diag, const double* qtb,
                double delta, double* x, double* wa1, double* wa2) {
  (void)lr;
  int i, j, jj, k, l;
  double alpha, bnorm, gnorm, qnorm, sgnorm, sum, temp;

  // epsmch is the machine precision.
  const double epsmch = Hyb_Machine_Constant(1);

  // First, calculate the Gauss-Newton direction.
  jj = n * (n + 1) / 2;
  for (k = 1; k <= n; ++k) {
    j = n - k;
    jj -= k;
    l = jj + 1;
    sum = zero;
    for (i = j + 1; i < n; ++i) {
      sum += r[l] * x[i];
      ++l;
    }
    temp = r[jj];
    if (temp == zero) {
      l = j;
      for (i = 0; i <= j; ++i) {
        temp = std::max(temp, std::fabs(r[l]));
        l += n - i - 1;
      }
      temp = epsmch * temp;
      if (temp == zero) temp = epsmch;
    }
    x[j] = (qtb[j] - sum) / temp;
  }

  // Test whether the Gauss-Newton direction is acceptable.
  for (j = 0; j < n; ++j) {
    wa1[j] = zero;
    wa2[j] = diag[j] * x[j];
  }
  qnorm = Hyb_Euclid_Norm(n, wa2);
  if (qnorm <= delta) return;

  // The Gauss-Newton direction is not acceptable. Next, calculate the
  // scaled gradient direction.
  l = 0;
  for (j = 0; j < n; ++j) {
    temp = qtb[j];
    for (i = j; i < n; ++i) {
      wa1[i] += r[l] * temp;
      ++l;
    }
    wa1[j] /= diag[j];
  }

  // Calculate the norm of the scaled gradient and test for the special case
  // in which the scaled gradient is zero.
  gnorm = Hyb_Euclid_Norm(n, wa1);
  sgnorm = zero;
  alpha = delta / qnorm;
  if (gnorm != zero) {
    // Calculate the point along the scaled gradient at which the quadratic
    // is minimised.
    for (j = 0; j < n; ++j) wa1[j] = (wa1[j] / gnorm) / diag[j];
    l = 0;
    for (j = 0; j < n; ++j) {
      sum = zero;
      for (i = j; i < n; ++i) {
        sum += r[l] * wa1[i];
        ++l;
      }
      wa2[j] = sum;
    }
    temp = Hyb_Euclid_Norm(n, wa2);
    sgnorm = (gnorm / temp) / temp;

    // Test whether the scaled gradient direction is acceptable.
    alpha = zero;
    if (sgnorm < delta) {
      // The scaled gradient direction is not acceptable. Finally, calculate
      // the point along the dogleg at which the quadratic is minimised.
      bnorm = Hyb_Euclid_Norm(n, qtb);
      temp = (bnorm / gnorm) * (bnorm / qnorm) * (sgnorm / delta);
      temp = temp - (delta / qnorm) * Square(sgnorm / delta) +
             std::sqrt(Square(temp - (delta / qnorm)) +
                       (one - Square(delta / qnorm)) * (one - Square(sgnorm / delta)));
      alpha = ((delta / qnorm) * (one - Square(sgnorm / delta))) / temp;
    }
  }

  // Form the appropriate convex combination of the Gauss-Newton direction
  // and the scaled gradient direction.
  temp = (one - alpha) * std::min(sgnorm, delta);
  for (j = 0; j < n; ++j) x[j] = temp * wa1[j] + alpha * x[j];
}

void Hyb_Forward_Jacobian(Hyb_Residual_Callback fcn, int n, double* x, const double* fvec,
                          double* fjac, int ldfjac, int* iflag, int ml, int mu, double epsfcn,
                          double* wa1, double* wa2) {
  int i, j, k, msum;
  double eps, h, temp;

  // epsmch is the machine precision.
  const double epsmch = Hyb_Machine_Constant(1);

  eps = std::sqrt(std::max(epsfcn, epsmch));
  msum = ml + mu + 1;
  if (msum >= n) {
    // Computation of the dense approximate Jacobian.
    for (j = 0; j < n; ++j) {
      temp = x[j];
      h = eps * std::fabs(temp);
      if (h == zero) h = eps;
      x[j] = temp + h;
      fcn(&n, x, wa1, iflag);
      x[j] = temp;
      if (*iflag < -1) return;
      for (i = 0; i < n; ++i) fjac[i + j * ldfjac] = (wa1[i] - fvec[i]) / h;
    }
    return;
  }

  // Computation of the banded approximate Jacobian.
  for (k = 0; k < msum; ++k) {
    for (j = k; j < n; j += msum) {
      wa2[j] = x[j];
      h = eps * std::fabs(wa2[j]);
      if (h == zero) h = eps;
      x[j] = wa2[j] + h;
    }
    fcn(&n, x, wa1, iflag);
    for (j = k; j < n; j += msum) x[j] = wa2[j];
    if (*iflag < -1) return;
    for (j = k; j < n; j += msum) {
      h = eps * std::fabs(wa2[j]);
      if (h == zero) h = eps;
      for (i = 0; i < n; ++i) {
        fjac[i + j * ldfjac] = zero;
        if (i >= j - mu && i <= j + ml) fjac[i + j * ldfjac] = (wa1[i] - fvec[i]) / h;
      }
    }
  }
}

void Hyb_QR_Factor(int m, int n, double* a, int lda, bool pivot, int* ipvt, int lipvt,
                   double* rdiag, double* acnorm, double* wa) {
  (void)lipvt;
  constexpr double p05 = 5.0e-2;
  int i, j, jp1, k, kmax, minmn;
  double ajnorm, sum, temp;

  // epsmch is the machine precision.
  const double epsmch = Hyb_Machine_Constant(1);

  // Compute the initial column norms and initialise several arrays.
  for (j = 0; j < n; ++j) {
    acnorm[j] = Hyb_Euclid_Norm(m, &a[j * lda]);
    rdiag[j] = acnorm[j];
    wa[j] = rdiag[j];
    if (pivot) ipvt[j] = j;
  }

  // Reduce a to r with Householder transformations.
  minmn = std::min(m, n);
  for (j = 0; j < minmn; ++j) {
    if (pivot) {
      // Bring the column of largest norm into the pivot position.
      kmax = j;
      for (k = j; k < n; ++k)
        if (rdiag[k] > rdiag[kmax]) kmax = k;
      if (kmax != j) {
        for (i = 0; i < m; ++i) {
          temp = a[i + j * lda];
          a[i + j * lda] = a[i + kmax * lda];
          a[i + kmax * lda] = temp;
        }
        rdiag[kmax] = rdiag[j];
        wa[kmax] = wa[j];
        k = ipvt[j];
        ipvt[j] = ipvt[kmax];
        ipvt[kmax] = k;
      }
    }

    // Compute the Householder transformation to reduce the j-th column of a
    // to a multiple of the j-th unit vector.
    ajnorm = Hyb_Euclid_Norm(m - j, &a[j + j * lda]);
    if (ajnorm != zero) {
      if (a[j + j * lda] < zero) ajnorm = -ajnorm;
      for (i = j; i < m; ++i) a[i + j * lda] /= ajnorm;
      a[j + j * lda] += one;

      // Apply the transformation to the remaining columns and update the
      // norms.
      jp1 = j + 1;
      for (k = jp1; k < n; ++k) {
        sum = zero;
        for (i = j; i < m; ++i) sum += a[i + j * lda] * a[i + k * lda];
        temp = sum / a[j + j * lda];
        for (i = j; i < m; ++i) a[i + k * lda] -= temp * a[i + j * lda];
        if (pivot && rdiag[k] != zero) {
          temp = a[j + k * lda] / rdiag[k];
          rdiag[k] *= std::sqrt(std::max(zero, one - Square(temp)));
          if (p05 * Square(rdiag[k] / wa[k]) <= epsmch) {
            rdiag[k] = Hyb_Euclid_Norm(m - jp1, &a[jp1 + k * lda]);
            wa[k] = rdiag[k];
          }
        }
      }
    }
    rdiag[j] = -ajnorm;
  }
}

void Hyb_Form_Q(int m, int n, double* q, int ldq, double* wa) {
  int i, j, k, l, minmn;
  double sum, temp;

  // Zero out the upper triangle of q in the first min(m,n) columns.
  minmn = std::min(m, n);
  for (j = 1; j < minmn; ++j)
    for (i = 0; i < j; ++i) q[i + j * ldq] = zero;

  // Initialise the remaining columns to those of the identity matrix.
  for (j = n; j < m; ++j) {
    for (i = 0; i < m; ++i) q[i + j * ldq] = zero;
    q[j + j * ldq] = one;
  }

  // Accumulate q from its factored form.
  for (l = 0; l < minmn; ++l) {
    k = minmn - l - 1;
    for (i = k; i < m; ++i) {
      wa[i] = q[i + k * ldq];
      q[i + k * ldq] = zero;
    }
    q[k + k * ldq] = one;
    if (wa[k] != zero) {
      for (j = k; j < m; ++j) {
        sum = zero;
        for (i = k; i < m; ++i) sum += q[i + j * ldq] * wa[i];
        temp = sum / wa[k];
        for (i = k; i < m; ++i) q[i + j * ldq] -= temp * wa[i];
      }
    }
  }
}

void Hyb_Rank1_Update(int m, int n, double* s, int ls, const double* u, double* v, double* w,
                      bool* sing) {
  (void)ls;
  constexpr double p25 = 2.5e-1;
  int i, j, jj, l, nmj, nm1;
  double cos = zero, cotan, sin = zero, tan, tau, temp;

  // giant is the largest magnitude.
  const double giant = Hyb_Machine_Constant(3);

  // Initialise the diagonal element pointer (start of the last column).
  jj = n * (2 * m - n + 1) / 2 - (m - n) - 1;

  // Move the nontrivial part of the last column of s into w.
  l = jj;
  for (i = n - 1; i < m; ++i) {
    w[i] = s[l];
    ++l;
  }

  // Rotate the vector v into a multiple of the n-th unit vector in such a
  // way that a spike is introduced into w.
  nm1 = n - 1;
  for (nmj = 1; nmj <= nm1; ++nmj) {
    j = n - nmj - 1;
    jj -= m - j;
    w[j] = zero;
    if (v[j] != zero) {
      // Determine a Givens rotation which eliminates the j-th element of v.
      if (std::fabs(v[n - 1]) < std::fabs(v[j])) {
        cotan = v[n - 1] / v[j];
        sin = p5 / std::sqrt(p25 + p25 * Square(cotan));
        cos = sin * cotan;
        tau = one;
        if (std::fabs(cos) * giant > one) tau = one / cos;
      } else {
        tan = v[j] / v[n - 1];
        cos = p5 / std::sqrt(p25 + p25 * Square(tan));
        sin = cos * tan;
        tau = sin;
      }

      // Apply the transformation to v and store the information necessary
      // to recover the Givens rotation.
      v[n - 1] = sin * v[j] + cos * v[n - 1];
      v[j] = tau;

      // Apply the transformation to s and extend the spike in w.
      l = jj;
      for (i = j; i < m; ++i) {
        temp = cos * s[l] - sin * w[i];
        w[i] = sin * s[l] + cos * w[i];
        s[l] = temp;
        ++l;
      }
    }
  }

  // Add the spike from the rank-one update to w.
  for (i = 0; i < m; ++i) w[i] += v[n - 1] * u[i];

  // Eliminate the spike.
  *sing = false;
  for (j = 0; j < nm1; ++j) {
    if (w[j] != zero) {
      // Determine a Givens rotation which eliminates the j-th element of
      // the spike.
      if (std::fabs(s[jj]) < std::fabs(w[j])) {
        cotan = s[jj] / w[j];
        sin = p5 / std::sqrt(p25 + p25 * Square(cotan));
        cos = sin * cotan;
        tau = one;
        if (std::fabs(cos) * giant > one) tau = one / cos;
      } else {
        tan = w[j] / s[jj];
        cos = p5 / std::sqrt(p25 + p25 * Square(tan));
        sin = cos * tan;
        tau = sin;
      }

      // Apply the transformation to s and reduce the spike in w.
      l = jj;
      for (i = j; i < m; ++i) {
        temp = cos * s[l] + sin * w[i];
        w[i] = -sin * s[l] + cos * w[i];
        s[l] = temp;
        ++l;
      }

      // Store the information necessary to recover the Givens rotation.
      w[j] = tau;
    }

    // Test for zero diagonal elements in the output s.
    if (s[jj] == zero) *sing = true;
    jj += m - j;
  }

  // Move w back into the last column of the output s.
  l = jj;
  for (i = n - 1; i < m; ++i) {
    s[l] = w[i];
    ++l;
  }
  if (s[jj] == zero) *sing = true;
}

void Hyb_Apply_Rotations(int m, int n, double* a, int lda, const double* v, const double* w) {
  int i, j, nmj, nm1;
  double cos = zero, sin = zero, temp;

  // Apply the first set of Givens rotations to a.
  nm1 = n - 1;
  if (nm1 < 1) return;
  for (nmj = 1; nmj <= nm1; ++nmj) {
    j = n - nmj - 1;
    if (std::fabs(v[j]) > one) {
      cos = one / v[j];
      sin = std::sqrt(one - Square(cos));
    } else {
      sin = v[j];
      cos = std::sqrt(one - Square(sin));
    }
    for (i = 0; i < m; ++i) {
      temp = cos * a[i + j * lda] - sin * a[i + (n - 1) * lda];
      a[i + (n - 1) * lda] = sin * a[i + j * lda] + cos * a[i + (n - 1) * lda];
      a[i + j * lda] = temp;
    }
  }

  // Apply the second set of Givens rotations to a.
  for (j = 0; j < nm1; ++j) {
    if (std::fabs(w[j]) > one) {
      cos = one / w[j];
      sin = std::sqrt(one - Square(cos));
    } else {
      sin = w[j];
      cos = std::sqrt(one - Square(sin));
    }
    for (i = 0; i < m; ++i) {
      temp = cos * a[i + j * lda] + sin * a[i + (n - 1) * lda];
      a[i + (n - 1) * lda] = -sin * a[i + j * lda] + cos * a[i + (n - 1) * lda];
      a[i + j * lda] = temp;
    }
  }
}

void Hyb_Iterate_With_Jacobian(Hyb_Jacobian_Callback fcn, const int* n, double* x, double* fvec,
                               double* fjac, const int* ldfjac, const double* xtol,
                               const int* limit, double* diag, const int* mode,
                               const double* factor, const int* nprint, int* info, int* nfev,
                               int* njev, double* r, const int* lr, double* qtf, double* wa1,
                               double* wa2, double* wa3, double* wa4, int* count) {
  if (!All_Given(info, nfev, njev, count)) return;
  if (fcn == nullptr || !All_Given(n, x, fvec, fjac, ldfjac, xtol, limit, diag, mode, factor,
                                   nprint, r, lr, qtf, wa1, wa2, wa3, wa4)) {
    *info = *nfev = *njev = *count = 0;
    return;
  }
  const Hyb_Source src{fcn, nullptr, 0, 0, zero};
  Hyb_Iterate(src, *n, x, fvec, fjac, *ldfjac, *xtol, *limit, diag, *mode, *factor, *nprint,
              info, nfev, njev, r, *lr, qtf, wa1, wa2, wa3, wa4, count);
}

void Hyb_Iterate_With_Differences(Hyb_Residual_Callback fcn, const int* n, double* x,
                                  double* fvec, const double* xtol, const int* limit,
                                  const int* ml, const int* mu, const double* epsfcn,
                                  double* diag, const int* mode, const double* factor,
                                  const int* nprint, int* info, int* nfev, double* fjac,
                                  const int* ldfjac, double* r, const int* lr, double* qtf,
                                  double* wa1, double* wa2, double* wa3, double* wa4,
                                  int* count) {
  if (!All_Given(info, nfev, count)) return;
  int njev = 0;
  if (fcn == nullptr || !All_Given(n, x, fvec, xtol, limit, ml, mu, epsfcn, diag, mode, factor,
                                   nprint, fjac, ldfjac, r, lr, qtf, wa1, wa2, wa3, wa4)) {
    *info = *nfev = *count = 0;
    return;
  }
  const Hyb_Source src{nullptr, fcn, *ml, *mu, *epsfcn};
  Hyb_Iterate(src, *n, x, fvec, fjac, *ldfjac, *xtol, *limit, diag, *mode, *factor, *nprint,
              info, nfev, &njev, r, *lr, qtf, wa1, wa2, wa3, wa4, count);
}

void Hyb_Solve_With_Jacobian(Hyb_Jacobian_Callback fcn, const int* n, double* x, double* fvec,
                             double* fjac, const int* ldfjac, const double* tol, int* limit,
                             int* info, double* wa, const int* lwa, int* count) {
  if (info != nullptr) *info = 0;
  if (count != nullptr) *count = 0;
  if (fcn == nullptr || !All_Given(n, x, fvec, fjac, ldfjac, tol, limit, info, wa, lwa, count))
    return;
  const int nn = *n;
  if (nn < 1 || *ldfjac < nn || *tol < zero ||
      *lwa < static_cast<long long>(nn) * (nn + 13) / 2)
    return;
  if (*limit < 1) *limit = default_limit;

  for (int j = 0; j < nn; ++j) wa[j] = one;
  const int mode = 2;
  const int nprint = 0;
  const double factor = default_factor;
  const int lr = nn * (nn + 1) / 2;
  int nfev = 0;
  int njev = 0;
  Hyb_Iterate_With_Jacobian(fcn, n, x, fvec, fjac, ldfjac, tol, limit, wa, &mode, &factor,
                            &nprint, info, &nfev, &njev, wa + 6 * nn, &lr, wa + nn, wa + 2 * nn,
                            wa + 3 * nn, wa + 4 * nn, wa + 5 * nn, count);
  if (*info == 5) *info = 4;
}

void Hyb_Solve_With_Differences(Hyb_Residual_Callback fcn, const int* n, double* x, double* fvec,
                                const double* tol, int* limit, double* epsfcn, int* info,
                                double* wa, const int* lwa, int* count) {
  if (info != nullptr) *info = 0;
  if (count != nullptr) *count = 0;
  if (fcn == nullptr || !All_Given(n, x, fvec, tol, limit, epsfcn, info, wa, lwa, count)) return;
  const int nn = *n;
  if (nn < 1 || *tol < zero || *lwa < static_cast<long long>(nn) * (3 * nn + 13) / 2) return;
  if (*limit < 1) *limit = default_limit;
  if (*epsfcn < zero) *epsfcn = zero;

  for (int j = 0; j < nn; ++j) wa[j] = one;
  const int ml = nn - 1;
  const int mu = nn - 1;
  const int mode = 2;
  const int nprint = 0;
  const double factor = default_factor;
  const int lr = nn * (nn + 1) / 2;
  const int index = 6 * nn + lr;
  int nfev = 0;
  Hyb_Iterate_With_Differences(fcn, n, x, fvec, tol, limit, &ml, &mu, epsfcn, wa, &mode, &factor,
                               &nprint, info, &nfev, wa + index, n, wa + 6 * nn, &lr, wa + nn,
                               wa + 2 * nn, wa + 3 * nn, wa + 4 * nn, wa + 5 * nn, count);
  if (*info == 5) *info = 4;
}
