// Plate forces into two skew reinforcement directions: the coefficient
// matrix, the base values and the three methods.
//
// Guard:
// - the primed state of method 1 with the variant sets both directions to 0
//   when the one-direction formula would divide by a zero base value, as the
//   unprimed state does.
#include "rcsection/skew_plate.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr double kDegree = 0.017453292519943295;

struct Base {
  double a1, a2, m, t;  // base values, T = |M|
  double sum;           // nx + ny
  double s1, c1, s2, c2;
};

Base Base_Values(double nx, double ny, double nxy, double psi1, double beta) {
  const double pa = psi1 * kDegree, pb = (psi1 + beta) * kDegree;
  double m[9];
  Stb_Calc_Transformationsmatrix(pa, pb, m);
  Base b;
  b.a1 = m[0] * nx + m[3] * ny + m[6] * nxy;
  b.a2 = m[1] * nx + m[4] * ny + m[7] * nxy;
  b.m = m[2] * nx + m[5] * ny + m[8] * nxy;
  b.t = std::fabs(b.m);
  b.sum = nx + ny;
  b.s1 = std::sin(pa);
  b.c1 = std::cos(pa);
  b.s2 = std::sin(pb);
  b.c2 = std::cos(pb);
  return b;
}

void Put(double* p, double v) {
  if (p) *p = v;
}

// The six results of methods 0 and 1: two states of both directions and of
// the concrete.
struct Six_Outputs {
  double *r1, *r2, *r1p, *r2p, *rc, *rcp;
  void Put_States(double f1, double f2, double fc, double g1, double g2, double gc) const {
    Put(r1, f1);
    Put(r2, f2);
    Put(rc, fc);
    Put(r1p, g1);
    Put(r2p, g2);
    Put(rcp, gc);
  }
};

// Normal force of the rest (nx, ny, nxy) in the direction (s, c).
double Normal_In(double s, double c, double nx, double ny, double nxy) {
  return c * c * nx + 2.0 * s * c * nxy + s * s * ny;
}

// Method 0 without the variant: one state.
void Method0_Plain(double nx, double ny, double nxy, const Base& b, double* r1, double* r2,
                   double* rc) {
  double f1 = b.a1 + b.t, f2 = b.a2 + b.t;
  if (f1 >= 0.0 && f2 >= 0.0) {
    *r1 = f1;
    *r2 = f2;
    *rc = b.sum - f1 - f2;
    return;
  }
  // One direction carries nothing; the other takes its share and the rest
  // goes to the concrete.
  double rx, ry, rxy;
  if (f1 < 0.0) {
    f1 = 0.0;
    f2 = std::max(b.a2 + b.m * b.m / std::fabs(b.a1), 0.0);
    rx = nx - b.c2 * b.c2 * f2;
    ry = ny - b.s2 * b.s2 * f2;
    rxy = nxy - b.s2 * b.c2 * f2;
  } else {
    f2 = 0.0;
    f1 = std::max(b.a1 + b.m * b.m / std::fabs(b.a2), 0.0);
    rx = nx - b.c1 * b.c1 * f1;
    ry = ny - b.s1 * b.s1 * f1;
    rxy = nxy - b.s1 * b.c1 * f1;
  }
  const double half = (rx - ry) / 2.0;
  const double sigma_min = (rx + ry) / 2.0 - std::sqrt(rxy * rxy + half * half);
  if (f1 < 0.001) f1 = std::min(sigma_min, Normal_In(b.s1, b.c1, rx, ry, rxy));
  if (f2 < 0.001) f2 = std::min(sigma_min, Normal_In(b.s2, b.c2, rx, ry, rxy));
  *r1 = f1;
  *r2 = f2;
  *rc = sigma_min;
}

// Method 1 with the variant, one state for the base values given (already
// negated for the second state). A negative one-direction value becomes 0;
// the other direction is 0 in that case anyway.
void Method1_Variant_State(double a1, double a2, double m, double t, double sum, double* r1,
                           double* r2, double* rc) {
  auto one_direction = [&](double own, double other, double* own_out, double* other_out) {
    *other_out = 0.0;
    if (other == 0.0) {
      *own_out = 0.0;
      return;
    }
    const double v = own - m * m / other;
    *own_out = v < 0.0 ? 0.0 : v;
  };
  if (a1 + t < 0.0) {
    one_direction(a2, a1, r2, r1);
    *rc = sum - *r2;
  } else if (a2 + t < 0.0) {
    one_direction(a1, a2, r1, r2);
    *rc = sum - *r1;
  } else {
    *r1 = a1 + t;
    *r2 = a2 + t;
    *rc = sum - *r1 - *r2;
  }
}

}  // namespace

void Stb_Calc_Transformationsmatrix(double psi_a, double psi_b, double* m) {
  if (!m) return;
  const double s1 = std::sin(psi_a), c1 = std::cos(psi_a);
  const double s2 = std::sin(psi_b), c2 = std::cos(psi_b);
  const double sb = std::sin(psi_b - psi_a);
  const double k = sb == 0.0 ? 0.0 : 1.0 / (sb * sb);
  m[0] = k * s2 * s2;
  m[1] = k * s1 * s1;
  m[2] = -k * s1 * s2;
  m[3] = k * c2 * c2;
  m[4] = k * c1 * c1;
  m[5] = -k * c1 * c2;
  m[6] = -k * std::sin(2.0 * psi_b);
  m[7] = -k * std::sin(2.0 * psi_a);
  m[8] = k * std::sin(psi_a + psi_b);
}

void Stb_Apply_Transformationsmatrix(const double* m, double nx, double ny, double nxy, double* a1,
                                     double* a2, double* t) {
  if (!m) return;
  Put(a1, m[0] * nx + m[3] * ny + m[6] * nxy);
  Put(a2, m[1] * nx + m[4] * ny + m[7] * nxy);
  Put(t, std::fabs(m[2] * nx + m[5] * ny + m[8] * nxy));
}

void Stb_Transform_Schnittgroessen_Verfahren0(double nx, double ny, double nxy, double psi1,
                                              double beta, double* r1, double* r2, double* r1p,
                                              double* r2p, double* rc, double* rcp, int variant) {
  const Six_Outputs out = {r1, r2, r1p, r2p, rc, rcp};
  const Base b = Base_Values(nx, ny, nxy, psi1, beta);
  if (!variant) {
    double f1, f2, fc;
    Method0_Plain(nx, ny, nxy, b, &f1, &f2, &fc);
    out.Put_States(f1, f2, fc, f1, f2, fc);
    return;
  }
  // a is the base value of smaller magnitude, b the larger (a = A1 on ties).
  const bool first_is_a = std::fabs(b.a2) >= std::fabs(b.a1);
  double va = first_is_a ? b.a1 : b.a2, vb = first_is_a ? b.a2 : b.a1;
  const bool flipped = vb < 0.0;
  if (flipped) {
    va = -va;
    vb = -vb;
  }
  const double t = b.t, m2 = b.m * b.m;
  double pa, pb, qa, qb;
  if (va < -t) {
    pa = 0.0;
    pb = vb - m2 / va;
  } else {
    pa = va + t;
    pb = vb + t;
  }
  if (vb > t) {
    qa = std::max(m2 / vb - va, 0.0);
    qb = 0.0;
  } else {
    qa = t - va;
    qb = t - vb;
  }
  // Back to directions 1 and 2.
  double p1 = first_is_a ? pa : pb, p2 = first_is_a ? pb : pa;
  double q1 = first_is_a ? qa : qb, q2 = first_is_a ? qb : qa;
  if (flipped) {
    std::swap(p1, q1);
    std::swap(p2, q2);
  }
  out.Put_States(p1, p2, b.sum - p1 - p2, q1, q2, b.sum - q1 - q2);
}

void Stb_Transform_Schnittgroessen_Verfahren1(double nx, double ny, double nxy, double psi1,
                                              double beta, double* r1, double* r2, double* r1p,
                                              double* r2p, double* rc, double* rcp, int variant) {
  const Six_Outputs out = {r1, r2, r1p, r2p, rc, rcp};
  const Base b = Base_Values(nx, ny, nxy, psi1, beta);
  const double t = b.t;
  if (!variant) {
    double f1, f2;
    if (b.a1 + t < 0.0) {
      f1 = b.a1 - t;
      f2 = b.a2 + t < 0.0 ? b.a2 - t : b.a2 + t;
    } else if (b.a2 + t < 0.0) {
      f1 = b.a1 + t;
      f2 = b.a2 - t;
    } else {
      f1 = b.a1 + t;
      f2 = b.a2 + t;
    }
    const double fc = b.sum - (b.a1 + t) - (b.a2 + t);
    out.Put_States(f1, f2, fc, f1, f2, fc);
    return;
  }
  double f1, f2, fc, g1, g2, gc;
  Method1_Variant_State(b.a1, b.a2, b.m, t, b.sum, &f1, &f2, &fc);
  Method1_Variant_State(-b.a1, -b.a2, -b.m, t, -b.sum, &g1, &g2, &gc);
  out.Put_States(f1, f2, fc, g1, g2, -b.sum - g1 - g2);
}

void Stb_Transform_Schnittgroessen_Verfahren2(double nx_a, double ny_a, double nxy_a, double nx_b,
                                              double ny_b, double nxy_b, double psi1, double beta,
                                              double* out) {
  if (!out) return;
  const Base a = Base_Values(nx_a, ny_a, nxy_a, psi1, beta);
  const Base b = Base_Values(nx_b, ny_b, nxy_b, psi1, beta);
  const double values[16] = {
      a.a1 + a.t,
      a.a1 - a.t,
      b.a1 + b.t,
      a.a2 + a.t,
      a.a2 - a.t,
      b.a2 + b.t,
      a.a1 + a.t,
      a.a1 - a.t,
      -(b.a1 - b.t),
      a.a2 + a.t,
      a.a2 - a.t,
      -(b.a2 - b.t),
      a.sum - (a.a1 + a.t) - (a.a2 + a.t),
      b.sum - (b.a1 + b.t) - (b.a2 + b.t),
      a.sum - (a.a1 - a.t) - (a.a2 - a.t),
      -(b.sum - (b.a1 - b.t) - (b.a2 - b.t)),
  };
  for (int i = 0; i < 16; ++i) out[i] = values[i];
}

void Stb_Calc_Summen_Differenzen(double a1, double a2, double a3, double b1, double b2, double b3,
                                 double* out) {
  if (!out) return;
  out[0] = a1 + a3;
  out[1] = a1 - a3;
  out[2] = b1 + b3;
  out[3] = b1 - b3;
  out[4] = a2 + a3;
  out[5] = a2 - a3;
  out[6] = b2 + b3;
  out[7] = b2 - b3;
}
