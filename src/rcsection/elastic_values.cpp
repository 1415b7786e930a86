// Elastic section values, stresses and the uncracked check.
//
// A shape without positive area has no stresses: the stress routines give 0
// for it instead of dividing by the zero area.
#include "rcsection/elastic_values.h"

#include <algorithm>
#include <cmath>

#include "base/math_constants.h"
#include "material/stbmat.h"

namespace {

constexpr double Pi_4 = 0.7853981633974483;

struct Part {
  double area, z, thickness, width;
};

// The parts of shapes 0 to 2: upper flange, web, lower flange.
int Parts(int shape, double h, double b, double t1, double b1, double t2, double b2, Part* p) {
  // Dimensions the shape does not use are zeroed, so callers may pass leftovers: the flanges get
  // no area and the web takes the freed depth. A T with h = 60 and t1 = 15 gets a web 45 deep with
  // its centroid at 15 + 22.5 = 37.5.
  if (shape == 0) t1 = b1 = t2 = b2 = 0.0;
  if (shape == 1) t2 = b2 = 0.0;
  double tw = h - t1 - t2;
  p[0] = Part{t1 * b1, t1 / 2.0, t1, b1};
  p[1] = Part{b * tw, t1 + tw / 2.0, tw, b};
  p[2] = Part{t2 * b2, h - t2 / 2.0, t2, b2};
  return 3;
}

struct Values {
  double A, I_y, z_s, I_z;
};

// Returns false with all values left at zero when the shape is unknown or has no positive area, so
// callers must test the result before dividing by A or I_y. Shape 3 reads h as the outer and t1 as
// the inner radius.
bool Section_Values(int shape, double h, double b, double t1, double b1, double t2, double b2,
                    Values* v) {
  *v = Values{0.0, 0.0, 0.0, 0.0};
  if (shape == 3) {
    double R = h, r = t1;
    double A = kPi * (R * R - r * r);
    if (!(A > 0.0)) return false;
    v->A = A;
    v->I_y = v->I_z = Pi_4 * (R * R * R * R - r * r * r * r);
    v->z_s = R;
    return true;
  }
  if (shape < 0 || shape > 2) return false;
  Part p[3];
  Parts(shape, h, b, t1, b1, t2, b2, p);
  double A = 0.0, Az = 0.0;
  bool any = false;
  for (const Part& q : p)
    if (q.area > 0.0) {
      any = true;
      A += q.area;
      Az += q.area * q.z;
    }
  if (!any || !(A > 0.0)) return false;
  v->A = A;
  v->z_s = Az / A;
  for (const Part& q : p) {
    if (!(q.area > 0.0)) continue;
    // Each part adds its own inertia plus area times squared distance to the common centroid,
    // which is why z_s must be complete before this loop. I_z needs no distance term because the
    // parts share one vertical axis.
    v->I_y += q.area * q.thickness * q.thickness / 12.0 + q.area * (v->z_s - q.z) * (v->z_s - q.z);
    v->I_z += q.area * q.width * q.width / 12.0;
  }
  return true;
}

// Static moment about the centroid of the part above depth y, and the width at y.
void Static_Moment(int shape, double h, double b, double t1, double b1, double t2, double b2,
                   double z_s, double y, double* S, double* width) {
  if (shape == 0) {
    *S = b * y * (z_s - y / 2.0);
    *width = b;
    return;
  }
  if (shape == 1) t2 = b2 = 0.0;
  double s = 0.0;
  double yf = std::min(y, t1);
  s += b1 * yf * (z_s - yf / 2.0);
  // The flange share above is capped at t1 by yf, and the small margin keeps rounding at the joint
  // from adding a sliver of web.
  if (y > t1 + 0.0001) {
    double yw = std::min(y, h - t2);
    s += b * (yw - t1) * (z_s - (t1 + yw) / 2.0);
  }
  if (shape == 2 && y > h - t2 + 0.0001) {
    double yl = h - t2;
    s += b2 * (y - yl) * (z_s - (yl + y) / 2.0);
  }
  *S = s;
  // A depth exactly on a joint takes the flange width, not the web width.
  if (y <= t1)
    *width = b1;
  else if (shape == 2 && y >= h - t2)
    *width = b2;
  else
    *width = b;
}

}  // namespace

int Stb_Calc_Querschnittswerte(int shape, double h, double b, double t1, double b1, double t2,
                               double b2, double* A, double* I_y, double* z_s, double* I_z,
                               double* I_yz) {
  *A = *I_y = *z_s = *I_z = *I_yz = 0.0;
  if (shape == 4) return 0;
  Values v;
  if (Section_Values(shape, h, b, t1, b1, t2, b2, &v)) {
    *A = v.A;
    *I_y = v.I_y;
    *z_s = v.z_s;
    *I_z = v.I_z;
  }
  return 1;
}

int Stb_Calc_Normalspannung(int shape, double h, double b, double t1, double b1, double t2,
                            double b2, double N, double M, double M2, double c, double z,
                            double* sigma) {
  *sigma = 0.0;
  if (shape == 4) return 0;
  Values v;
  // The factors below convert units: kNm · cm / cm⁴ needs 1000 and kN / cm² needs 10 to give
  // MN/m². For b = 30, h = 50, I_y is 312500 cm⁴, so M = 100 gives 1000 · 100 · 25 / 312500 = 8
  // MN/m² at the lower edge.
  if (!Section_Values(shape, h, b, t1, b1, t2, b2, &v) || !(v.I_y > 0.0)) return 1;
  *sigma = 1000.0 * (M * (z - v.z_s) - M2 * c) / v.I_y + 10.0 * N / v.A;
  return 1;
}

int Stb_Calc_Schubspannungsverlauf(int shape, double h, double b, double t1, double b1, double t2,
                                   double b2, double N, double M, double V, double* sigma1_max,
                                   double* sigma2_min, double* tau_max, double* sum_max) {
  *sigma1_max = *sigma2_min = *tau_max = *sum_max = 0.0;
  if (shape == 4) return 0;
  Values v;
  if (!Section_Values(shape, h, b, t1, b1, t2, b2, &v) || !(v.I_y > 0.0)) return 1;
  const bool ring = shape == 3;
  const double R = h;
  const double step = ring ? R / 10.0 : h / 10.0;
  bool first = true;
  for (int i = 0; i <= 10; ++i) {
    double y = i * step;
    double u = y - v.z_s;
    double tau;
    if (ring) {
      if (b / 2.0 <= 0.0001) {
        double ratio = std::clamp(2.0 * u / R, -1.0, 1.0);
        tau = 15.0 * V / v.A * (1.0 - ratio * ratio);
      } else {
        double ratio = std::clamp(2.0 * u / (R / 2.0 + b / 2.0), -1.0, 1.0);
        tau = 20.0 * V / v.A * std::sqrt(1.0 - ratio * ratio);
      }
    } else {
      double S, width;
      Static_Moment(shape, h, b, t1, b1, t2, b2, v.z_s, y, &S, &width);
      tau = width > 0.0 ? 10.0 * V * S / (v.I_y * width) : 0.0;
    }
    double sigma = 1000.0 * M * u / v.I_y + 10.0 * N / v.A;
    // Principal stresses for a normal stress in one direction only. With sigma = -6 and tau = 4
    // the root is 10, giving s1 = 2 and s2 = -8; s1 is thus never negative and s2 never positive.
    double root = std::sqrt(sigma * sigma + 4.0 * tau * tau);
    double s1 = (sigma + root) / 2.0, s2 = (sigma - root) / 2.0;
    if (first || s1 > *sigma1_max) *sigma1_max = s1;
    if (first || s2 < *sigma2_min) *sigma2_min = s2;
    // The comparison is signed, so a caller that wants the largest magnitude has to pass V without
    // its sign.
    if (first || tau > *tau_max) *tau_max = tau;
    double sum = std::fabs(s1) + std::fabs(s2);
    if (first || sum > *sum_max) *sum_max = sum;
    first = false;
  }
  return 1;
}

int Stb_Calc_Schubspannung_Max(int shape, double h, double b, double t1, double b1, double, double,
                               double, double, double, double, double, double, double N, double M,
                               double V, double* sigma1_max, double* sum_max, double* tau_max,
                               double* sigma2_min) {
  *sigma1_max = *sum_max = *tau_max = *sigma2_min = 0.0;
  // The return code is turned round against the callee: 0 means computed, 1 means shape 4. The
  // lower flange goes in as zero.
  int r = Stb_Calc_Schubspannungsverlauf(shape, h, b, t1, b1, 0.0, 0.0, N, M, std::fabs(V),
                                         sigma1_max, sigma2_min, tau_max, sum_max);
  return r == 1 ? 0 : 1;
}

int Stb_Check_Ungerissen(Stb_Shear_Record* r) {
  double s1, s2, tau, sum;
  // The larger magnitude of the two shear forces governs.
  double V = std::max(std::fabs(r->V), std::fabs(r->V_0));
  Stb_Calc_Schubspannungsverlauf(r->form, r->h, r->b_w, r->h_f_top, r->b_top, 0.0, 0.0, r->N, r->M,
                                 V, &s1, &s2, &tau, &sum);
  const Stbmat_Set* m = r->materials;
  // Without a concrete record the limit stays 0, so a compressive stress of 0.01 or more returns
  // 9.
  double limit = 0.0;
  if (m && m->concrete && m->concrete_count > 0) {
    const Stbmat_Concrete_Record& c = m->concrete[0];
    if (m->norm_code != 0)
      limit = c.fcd * c.eta1 * r->alpha_ct;
    else
      limit = c.fcd * 0.47619047619047616;
  }
  r->V_Rd_max = limit;
  double stress = std::fabs(s2);
  r->dF_td = stress;
  if (stress <= limit) return 0;
  // Stresses less than 0.01 above the limit still pass and are reported as the limit itself: with
  // a limit of 5.00, 5.004 returns 0 and stores 5.00, while 5.02 returns 9 and stores 5.02.
  if (stress >= limit + 0.01) return 9;
  r->dF_td = limit;
  return 0;
}
