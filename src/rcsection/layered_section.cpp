// Layered section: defaults, builders, laws, concrete integration and the
// resultants of a strain plane. Nothing here allocates: the resultants are
// evaluated thousands of times by the strain-plane searches.
//
// Counts are held within the tables (64 layers, 50 bars). The law of an
// extra layer is picked by slot for each layer, so any number of extra
// layers is taken. The ring enlargement is deducted from the tension
// resultant of a ring design only.
#include "rcsection/layered_section.h"

#include <algorithm>
#include <cmath>

#include "base/math_constants.h"
#include "base/rounding.h"
#include "rcsection/design_work.h"

namespace {

// Enlargement of the last ring stack (R' - R).
double Stb_Kreis_Aufweitung = 0.0;

// Gauss-Legendre points and weights mapped to [0, 1].
constexpr double Gauss3_T[3] = {0.5 - 0.3872983346207417, 0.5, 0.5 + 0.3872983346207417};
// The weights of each rule sum to 1, so a caller has to multiply by the interval length.
constexpr double Gauss3_W[3] = {5.0 / 18.0, 8.0 / 18.0, 5.0 / 18.0};
constexpr double Gauss5_T[5] = {0.5 - 0.4530899229693320, 0.5 - 0.2692346550528415, 0.5,
                                0.5 + 0.2692346550528415, 0.5 + 0.4530899229693320};
constexpr double Gauss5_W[5] = {0.1184634425280945, 0.2393143352496832, 0.2844444444444444,
                                0.2393143352496832, 0.1184634425280945};

// f carries the sign of the result; eta is a strain ratio without sign.
double Curve(int kind, double f, double n, double eta) {
  return kind == 1 ? Stb_Kurve_Nichtlinear(f, n, eta) : Stb_Kurve_Parabel(f, n, eta);
}

// Constant stress over [z1, z2] of the width line b0 + bs z.
void Add_Constant(double sigma, double b0, double bs, double z1, double z2, double* N, double* M) {
  // Area and first moment of the trapezoid, both taken with depth 0 as the origin; the shift to
  // z_ref is left to the callers.
  double a = b0 * (z2 - z1) + bs * (z2 * z2 - z1 * z1) / 2.0;
  double m = b0 * (z2 * z2 - z1 * z1) / 2.0 + bs * (z2 * z2 * z2 - z1 * z1 * z1) / 3.0;
  *N += sigma * a;
  *M += sigma * m;
}

// Plane strain at depth z of the section's own top/bottom line.
double Plane_Strain(double eps_top, double eps_bot, double h, double z) {
  return Stb_Strain_At(eps_top, 0.0, eps_bot, h, z);
}

}  // namespace

double Stb_Get_Kreis_Aufweitung() {
  return Stb_Kreis_Aufweitung;
}

int Stb_Layer_Count(const Stb_Section* section) {
  return std::clamp<int>(section->n_layers, 0, STB_MAX_LAYERS);
}

int Stb_Bar_Count(const Stb_Section* section) {
  return std::clamp<int>(section->n_bars, 0, STB_MAX_BARS);
}

double Stb_Strain_At(double eps_a, double z_a, double eps_b, double z_b, double z) {
  // Two points at one depth define no line: equal strains are returned as they are, otherwise the
  // result is an unbounded strain signed by z. In the regular case, -3.5 at 0 and 2.5 at 0.6 give
  // 1.9 at 0.54.
  if (z_b == z_a) {
    if (eps_a == eps_b) return eps_a;
    return z >= 0.0 ? STB_UNBOUNDED : -STB_UNBOUNDED;
  }
  return eps_a + (eps_b - eps_a) * (z - z_a) / (z_b - z_a);
}

int Stb_Init_Querschnitt(Stb_Section* s) {
  int32_t id = s->id;
  for (int i = 0; i < STB_MAX_LAYERS; ++i) {
    s->z_top[i] = s->z_bot[i] = s->b_top[i] = s->b_bot[i] = s->b_slope[i] = s->b_zero[i] = 0.0;
  }
  s->n_layers = 1;
  s->h = 0.2;
  s->z_top[0] = 0.0;
  s->z_bot[0] = 0.2;
  s->z_ref = 0.1;
  s->b_top[0] = s->b_bot[0] = 1.0;
  s->b_slope[0] = 0.0;
  s->b_zero[0] = 1.0;
  s->z_rf_upper = 0.03;
  s->z_rf_lower = 0.16;
  s->r_bars_outer = s->r_bars_inner = 0.0;
  s->concrete = Stb_Concrete_Law{};
  for (Stb_Steel_Law& law : s->steel) law = Stb_Steel_Law{};
  s->rho_design = 0.0;
  s->design_limit = 100.0;
  s->ring_outer_limit = 0.0;
  s->ring_inner_share = 0.0;
  s->n_bars = 0;
  for (int i = 0; i < STB_MAX_BARS; ++i) s->bar_area[i] = s->bar_z[i] = 0.0;
  s->flags = 0;
  s->id = id;
  return 0;
}

double Stb_Calc_Schwerpunkt(const Stb_Section* s) {
  double sum_a = 0.0, sum_az = 0.0;
  int n = Stb_Layer_Count(s);
  for (int i = 0; i < n; ++i) {
    double t = s->z_bot[i] - s->z_top[i];
    double b1 = s->b_top[i], b2 = s->b_bot[i];
    double a = (b1 + b2) * t / 2.0;
    // Skipped before the division by the sum of the widths. A layer from 0.2 to 0.4 wide and 0.3
    // thick has its centroid 0.1 · 1.0 / 0.6 = 0.167 below its top.
    if (b1 + b2 == 0.0) continue;
    double z = s->z_top[i] + t / 3.0 * (b1 + 2.0 * b2) / (b1 + b2);
    sum_a += a;
    sum_az += a * z;
  }
  return sum_a > 0.0 ? sum_az / sum_a : 0.0;
}

// Sets only the outline and z_ref; laws, bars and reinforcement depths stay as they are in s. With
// h = 0.6, hf = 0.15, bf = 1.0 and bw = 0.3, z_ref is 0.061875 / 0.285 = 0.217.
Stb_Section* Stb_Init_Plattenbalken(Stb_Section* s, double h, double hf, double bf, double bw) {
  s->n_layers = 2;
  s->h = h;
  s->z_top[0] = 0.0;
  s->z_bot[0] = hf;
  s->b_top[0] = s->b_bot[0] = s->b_zero[0] = bf;
  s->b_slope[0] = 0.0;
  s->z_top[1] = hf;
  s->z_bot[1] = h;
  s->b_top[1] = s->b_bot[1] = s->b_zero[1] = bw;
  s->b_slope[1] = 0.0;
  double a1 = bf * hf, a2 = bw * (h - hf);
  s->z_ref = a1 + a2 > 0.0 ? (a1 * hf / 2.0 + a2 * (hf + (h - hf) / 2.0)) / (a1 + a2) : 0.0;
  return s;
}

int Stb_Init_Kreisring(Stb_Section* s, double R, double ri) {
  const double alpha = kPi / 64.0;
  // The layers form a polygon with 128 corners, which inscribed in the circle would have too
  // little area. Scaling the radius by sqrt(alpha / sin alpha) restores it: 64 · Rp² · sin(alpha)
  // = 64 · R² · alpha = pi · R². For R = 0.5 the radius grows by about 0.0001.
  const double c = std::sqrt(alpha / std::sin(alpha));
  const double Rp = c * R, rp = c * ri;
  // Module state: the latest ring built determines the enlargement for later callers, so building
  // another ring in between changes their result.
  Stb_Kreis_Aufweitung = Rp - R;
  s->h = 2.0 * Rp;
  s->z_ref = Rp;
  s->n_layers = 64;
  double z[65], w[65];
  for (int j = 0; j <= 64; ++j) {
    double theta = j * alpha;
    // Equal angles, not equal depths, make the layers thin near the edges, where the width changes
    // fastest.
    z[j] = Rp * (1.0 - std::cos(theta));
    w[j] = 2.0 * Rp * std::sin(theta);
    // Only depths that cross the hole lose its chord; the guarded root keeps rounding from
    // producing an invalid value at its rim.
    if (rp > 0.0 && Rp - rp < z[j] && z[j] < Rp + rp) {
      double u = std::fabs(Rp - z[j]) / rp;
      w[j] -= 2.0 * rp * std::sqrt(std::max(0.0, 1.0 - u * u));
    }
  }
  // Rounding of the sine at the end points must not leave a negative width.
  w[0] = std::max(0.0, w[0]);
  w[64] = std::max(0.0, w[64]);
  for (int i = 0; i < 64; ++i) {
    s->z_top[i] = z[i];
    s->z_bot[i] = z[i + 1];
    s->b_top[i] = w[i];
    s->b_bot[i] = w[i + 1];
  }
  // The integration reads only b_slope and b_zero, so these have to follow each change of the edge
  // widths or depths.
  for (int i = 0; i < 64; ++i) Stb_Set_Width_Line(s, i);
  return 1;
}

// Stores the width as b_zero + b_slope · z with z measured from the section top, not the layer
// top. A layer from 1.0 wide at 0.2 to 0.4 at 0.5 gets slope -2 and b_zero 1.4. With no thickness
// there is no slope, and a jump in width is marked unbounded.
void Stb_Set_Width_Line(Stb_Section* s, int i) {
  double t = s->z_bot[i] - s->z_top[i];
  if (t == 0.0) {
    s->b_slope[i] = 0.0;
    s->b_zero[i] = s->b_top[i] == s->b_bot[i] ? s->b_bot[i] : STB_UNBOUNDED;
  } else {
    s->b_slope[i] = (s->b_bot[i] - s->b_top[i]) / t;
    s->b_zero[i] = s->b_top[i] - s->z_top[i] * s->b_slope[i];
  }
}

// Gives 0 at eta = 0 and f at eta = 1, which is the peak strain; k must not be 1, since the
// quotient is then 0 / 0 at the peak. For k = 2 it is the plain parabola, 0.75 f at eta = 0.5.
double Stb_Kurve_Nichtlinear(double f, double k, double eta) {
  return f * eta * (k - eta) / (eta * (k - 2.0) + 1.0);
}

// Valid up to eta = 1; callers switch to the constant stress beyond it.
double Stb_Kurve_Parabel(double f, double n, double eta) {
  return (1.0 - Calc_Power(1.0 - eta, n)) * f;
}

// Compression is negative in strain and stress. The order of the tests matters: strains past
// eps_ct_lim leave first, so with eps_ct_lim = 0 cracked concrete carries nothing. eps_c2 must be
// negative, because it is the divisor of the last branch.
double Stb_Calc_Betonspannung(const Stb_Concrete_Law* c, double eps) {
  if (eps > c->eps_ct_lim) return 0.0;
  if (eps > 0.0 && c->eps_ct_lim > 0.0) {
    if (eps >= c->eps_ct) return c->fct;
    return Curve(c->kind, c->fct, c->n, std::fabs(eps / c->eps_ct));
  }
  if (eps <= c->eps_c2) return -c->fcd;
  return Curve(c->kind, -c->fcd, c->n, std::fabs(eps / c->eps_c2));
}

double Stb_Calc_Stahlspannung(const Stb_Steel_Law* s, const Stb_Concrete_Law* c, double eps) {
  double sigma;
  bool tension = eps > 0.0;
  double fy = tension ? s->fy : s->fy_c;
  double k = tension ? s->k : s->k_c;
  double eps_u = tension ? s->eps_u : s->eps_u_c;
  double Es = tension ? s->Es : s->Es_c;
  sigma = eps * Es;
  // An excess over fy that rounds to zero at two decimals stays on the elastic line, so noise at
  // the yield point does not change the branch.
  if (Round_To_Decimals(std::fabs(sigma) - fy, 2) > 0.0) {
    double eps_y = fy / Es;
    double magnitude;
    // The hardening line runs from fy at eps_y to k · fy at eps_u. With fy = 435, Es = 200000, k =
    // 1.05 and eps_u = 0.025, eps_y is 0.002175 and the strain halfway, 0.0135875, gives 435 +
    // 21.75 / 2 = 445.9. If both strains coincide the line would be vertical, so it is either flat
    // at fy or unbounded.
    if (std::fabs(eps_u) != eps_y)
      magnitude = fy + (std::fabs(eps) - eps_y) * (k - 1.0) * fy / (std::fabs(eps_u) - eps_y);
    else
      magnitude = k * fy == fy ? fy : STB_UNBOUNDED;
    sigma = tension ? magnitude : -magnitude;
  }
  // The concrete integral runs over the full width, including the area taken by the steel, so the
  // concrete stress at that strain is subtracted here. The branches must match
  // Stb_Calc_Betonspannung; in full compression subtracting -fcd becomes an addition.
  if (c && s->deduct_concrete) {
    if (eps > c->eps_ct_lim) return sigma;
    if (eps > 0.0 && c->eps_ct_lim > 0.0) {
      if (eps >= c->eps_ct) return sigma - c->fct;
      return sigma - Curve(c->kind, c->fct, c->n, std::fabs(eps / c->eps_ct));
    }
    if (eps <= c->eps_c2) return sigma + c->fcd;
    return sigma - Curve(c->kind, -c->fcd, c->n, std::fabs(eps / c->eps_c2));
  }
  return sigma;
}

// Integrates one curved stretch and adds to force and moment. eps0, g and eps_ref only have to
// share a unit, as just their ratio enters. A positive f yields compression, a negative one
// tension. The stretch must lie within a single branch of the law.
void Stb_Integriere_Schicht(int kind, double* force, double* moment, double b_zero, double b_slope,
                            double z1, double z2, double eps0, double g, double f, double eps_ref,
                            double n) {
  // Three points integrate polynomials exactly up to degree 5, enough for a parabola times a
  // linear width times z, which is degree 4. The rational curve, higher exponents and strongly
  // tapering widths take five.
  bool five = kind == 1 || n > 2.5 || std::fabs(b_slope) > 0.1 * b_zero;
  const double* t = five ? Gauss5_T : Gauss3_T;
  const double* w = five ? Gauss5_W : Gauss3_W;
  int points = five ? 5 : 3;
  double F = 0.0, Fz = 0.0;
  for (int k = 0; k < points; ++k) {
    double z = z1 + (z2 - z1) * t[k];
    double eps = eps0 + g * z;
    double sigma = Curve(kind, -f, n, std::fabs(eps / eps_ref));
    double fk = sigma * (z2 - z1) * (b_zero + b_slope * z) * w[k];
    F += fk;
    Fz += fk * z;
  }
  *force += F;
  *moment += Fz;
}

void Stb_Calc_Betonkraefte(const Stb_Concrete_Law* law, int n_layers, const double* z_top,
                           const double* z_bot, const double* b_slope, const double* b_zero,
                           double eps_a, double eps_b, double z_a, double z_b, double* N,
                           double* M) {
  *N = 0.0;
  *M = 0.0;
  // A section without depth yields zero forces.
  if (z_b > 0.0)
    Stb_Integriere_Beton(law, n_layers, z_top, z_bot, b_slope, b_zero, eps_a, eps_b, z_a, z_b, N,
                         M);
}

// Adds to N and M instead of setting them, so the caller must start from zero. Moments are about
// depth 0.
void Stb_Integriere_Beton(const Stb_Concrete_Law* law, int n_layers, const double* z_top,
                          const double* z_bot, const double* b_slope, const double* b_zero,
                          double eps_a, double eps_b, double z_a, double z_b, double* N,
                          double* M) {
  n_layers = std::clamp(n_layers, 0, STB_MAX_LAYERS);
  double g = z_b != z_a ? (eps_b - eps_a) / (z_b - z_a) : 0.0;
  // Uniform strain has no break depths to divide by, so one stress serves all layers.
  if (g == 0.0) {
    double sigma = Stb_Calc_Betonspannung(law, eps_a);
    if (sigma == 0.0) return;
    for (int i = 0; i < n_layers; ++i)
      if (z_bot[i] > z_top[i]) Add_Constant(sigma, b_zero[i], b_slope[i], z_top[i], z_bot[i], N, M);
    return;
  }
  // Per mille from here on.
  g *= 1000.0;
  // Strain at depth 0, so that the strain anywhere is e0 + g · z.
  const double e0 = eps_a * 1000.0 - g * z_a;
  const double c2 = law->eps_c2 * 1000.0;
  const double ct = law->eps_ct * 1000.0;
  const double ct_lim = law->eps_ct_lim * 1000.0;
  const bool tension = ct_lim > 1e-5;
  double breaks[4];
  int n_breaks = 0;
  // Depths at which the law changes branch. Splitting each layer there keeps every integrated
  // stretch smooth. With -3.5 per mille at the top, 2.5 at depth 0.6 and c2 = -2, g is 10 and the
  // breaks lie at 0.35 and 0.15.
  breaks[n_breaks++] = (0.0 - e0) / g;
  breaks[n_breaks++] = (c2 - e0) / g;
  if (tension) {
    breaks[n_breaks++] = (ct - e0) / g;
    breaks[n_breaks++] = (ct_lim - e0) / g;
  }
  for (int i = 0; i < n_layers; ++i) {
    double z1 = z_top[i], z2 = z_bot[i];
    if (!(z2 > z1)) continue;
    double points[6];
    int n_points = 0;
    points[n_points++] = z1;
    for (int k = 0; k < n_breaks; ++k)
      if (breaks[k] > z1 && breaks[k] < z2) points[n_points++] = breaks[k];
    points[n_points++] = z2;
    // At most six points: a plain insertion sort.
    for (int a = 1; a < n_points; ++a)
      for (int b = a; b > 0 && points[b] < points[b - 1]; --b) std::swap(points[b], points[b - 1]);
    for (int k = 0; k + 1 < n_points; ++k) {
      double p = points[k], q = points[k + 1];
      if (!(q > p)) continue;
      // The strain at mid-interval picks the branch, since the ends sit on the breaks and could
      // round to either side.
      double em = e0 + g * (p + q) / 2.0;
      if (em <= c2) {
        Add_Constant(-law->fcd, b_zero[i], b_slope[i], p, q, N, M);
      } else if (em <= 0.0) {
        Stb_Integriere_Schicht(law->kind, N, M, b_zero[i], b_slope[i], p, q, e0, g, law->fcd, c2,
                               law->n);
      } else if (tension) {
        // The tension strength goes in negated because the integration turns the sign of f.
        if (em < ct && ct > 0.0)
          Stb_Integriere_Schicht(law->kind, N, M, b_zero[i], b_slope[i], p, q, e0, g, -law->fct, ct,
                                 law->n);
        else if (em <= ct_lim)
          Add_Constant(law->fct, b_zero[i], b_slope[i], p, q, N, M);
      }
    }
  }
}

namespace {

// Own bars of the section (slot 3): force and moment about depth 0.
void Bar_Forces(const Stb_Section* s, double eps_top, double eps_bot, double* F, double* Fz) {
  *F = 0.0;
  *Fz = 0.0;
  int n = Stb_Bar_Count(s);
  for (int i = 0; i < n; ++i) {
    // eps_top belongs to depth 0 and eps_bot to depth h, whatever the depth of the outermost bars.
    double eps = Plane_Strain(eps_top, eps_bot, s->h, s->bar_z[i]);
    double f = Stb_Calc_Stahlspannung(&s->steel[3], &s->concrete, eps) * s->bar_area[i];
    *F += f;
    *Fz += f * s->bar_z[i];
  }
}

// Slot of extra layer j: mode 0 with exactly two layers takes slot 0 for the
// shallower and slot 1 for the deeper one (equal depths: the first gets 1).
int Extra_Slot(const double* depths, int count, int mode, int j) {
  if (mode != 0 || count != 2) return 2;
  int other = 1 - j;
  if (depths[j] < depths[other]) return 0;
  if (depths[j] > depths[other]) return 1;
  return j == 0 ? 1 : 0;
}

}  // namespace

// Adds the section's own bars, the concrete and the extra layers for one strain plane. All three
// give moments about depth 0, and a single shift by N · z_ref at the end moves the sum to the
// reference axis. Adding a part already related to z_ref would shift it twice.
int Stb_Calc_Schnittgroessen(const Stb_Section* s, const double* areas, const double* depths,
                             int count, double eps_top, double eps_bot, int mode, double* N,
                             double* M) {
  double F_bars, Fz_bars;
  Bar_Forces(s, eps_top, eps_bot, &F_bars, &Fz_bars);
  double Nc = 0.0, Mc = 0.0;
  if (s->h > 0.0)
    Stb_Calc_Betonkraefte(&s->concrete, Stb_Layer_Count(s), s->z_top, s->z_bot, s->b_slope,
                          s->b_zero, eps_top, eps_bot, 0.0, s->h, &Nc, &Mc);
  double F_extra = 0.0, Fz_extra = 0.0;
  // Either pointer may be null to leave out the extra layers.
  if (areas && depths) {
    // Every extra layer is taken; its law is chosen by slot, so no table
    // of laws bounds the count.
    for (int j = 0; j < count; ++j) {
      const Stb_Steel_Law* law = &s->steel[Extra_Slot(depths, count, mode, j)];
      double eps = Plane_Strain(eps_top, eps_bot, s->h, depths[j]);
      double f = Stb_Calc_Stahlspannung(law, &s->concrete, eps) * areas[j];
      F_extra += f;
      Fz_extra += f * depths[j];
    }
  }
  *N = F_bars + Nc + F_extra;
  *M = Fz_bars + Mc + Fz_extra - *N * s->z_ref;
  return 1;
}

// The depths come from the section, and in mode 0 they also decide the laws: the shallower layer
// uses slot 0 even if it is passed as the lower one.
int Stb_Calc_Schnittgroessen_Zweilagig(const Stb_Section* s, double area_upper, double area_lower,
                                       double eps_top, double eps_bot, int mode, double* N,
                                       double* M) {
  double areas[2] = {area_upper, area_lower};
  double depths[2] = {s->z_rf_upper, s->z_rf_lower};
  return Stb_Calc_Schnittgroessen(s, areas, depths, 2, eps_top, eps_bot, mode, N, M);
}

// Finds the common area factor by which the extra layers, each counted with unit area, balance
// N_target together with the bars and concrete. The return value is the axial force left
// unbalanced, which a strain search can drive to zero. laws and depths need count entries each.
double Stb_Calc_Zusatzlagen_Faktor(const Stb_Section* s, const Stb_Steel_Law* laws,
                                   const double* depths, int count, double N_target, double eps_top,
                                   double eps_bot, double* sum_sigma, double* sum_sigma_z,
                                   double* sum_abs, double* Nc, double* Mc, double* M,
                                   double* factor) {
  double F_bars, Fz_bars;
  Bar_Forces(s, eps_top, eps_bot, &F_bars, &Fz_bars);
  double M_bars = Fz_bars - F_bars * s->z_ref;
  double N_rest = N_target - F_bars;
  double S = 0.0, Sz = 0.0, Sa = 0.0;
  for (int j = 0; j < count; ++j) {
    double eps = Plane_Strain(eps_top, eps_bot, s->h, depths[j]);
    double sigma = Stb_Calc_Stahlspannung(&laws[j], &s->concrete, eps);
    S += sigma;
    Sz += sigma * (depths[j] - s->z_ref);
    // Sums magnitudes, so layers on opposite sides of z_ref do not cancel as they can in Sz.
    Sa += std::fabs(depths[j] - s->z_ref) * std::fabs(sigma);
  }
  double nc = 0.0, mc = 0.0;
  Stb_Calc_Betonkraefte(&s->concrete, Stb_Layer_Count(s), s->z_top, s->z_bot, s->b_slope, s->b_zero,
                        eps_top, eps_bot, 0.0, s->h, &nc, &mc);
  mc -= s->z_ref * nc;
  // A negative area makes no sense, so the factor stops at 0 and the remainder shows up in the
  // return value. With N_rest = 0, nc = -800 and S = 870 the factor is 0.92 and nothing remains;
  // with N_rest = -1000 it is 0 and -200 remains.
  double f = S != 0.0 ? std::max(0.0, (N_rest - nc) / S) : 0.0;
  *sum_sigma = S;
  *sum_sigma_z = Sz;
  *sum_abs = Sa;
  *Nc = nc;
  *Mc = mc;
  *M = mc + f * Sz + M_bars;
  *factor = f;
  return N_rest - (f * S + nc);
}

// Reads law, depth and area from the shared work area, so the layer table must belong to the
// current design before the call.
double Stb_Calc_Zugkraftschwerpunkt(int n, Stb_Concrete_Law concrete, double eps_top,
                                    double eps_bot, double h) {
  const Stb_Design_Work& work = Stb_Get_Design_Work();
  n = std::clamp(n, 0, STB_MAX_LAYERS);
  double F = 0.0, Fz = 0.0;
  for (int i = 0; i < n; ++i) {
    double eps = Plane_Strain(eps_top, eps_bot, h, work.depth[i]);
    double f = Stb_Calc_Stahlspannung(&work.law[i], &concrete, eps) * work.area[i];
    // Only layers in tension count; compressed ones would pull the centroid away from the tension
    // force. Forces of 300 at 0.54 and 100 at 0.06 give 168 / 400 = 0.42.
    if (f > 0.0) {
      F += f;
      Fz += f * work.depth[i];
    }
  }
  // -1 reports that no layer is in tension, and also avoids the division by zero; callers must
  // test for it before using the depth.
  if (std::fabs(F) < 1e-10) return -1.0;
  // The enlargement of the last ring stack belongs to a ring design only.
  return Fz / F - (work.ring_design ? Stb_Kreis_Aufweitung : 0.0);
}
