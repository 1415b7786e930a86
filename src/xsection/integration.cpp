// The four integration kernels.
//
// Area, circle and lines are walked band by band: the geometry is cut where
// the strain reaches the upper bound of each segment in turn, so that inside
// a band the stress is one smooth shape function. An area is the signed sum
// of the trapezoids between its boundary edges and the line z' = 0 (each
// edge integrated as its chord), so the strain, which varies along y' only,
// is integrated exactly across z'. Inside a band: closed forms for constant
// stress, 3-point Gauss-Legendre along edges and strips (exact for linear and
// parabolic stress), 5-point Gauss-Legendre in the angle of a circle.
#include "xsection/integration.h"

#include <cmath>
#include <initializer_list>
#include <utility>

#include "hostx/ptrarr.h"
#include "xsection/section_values.h"

namespace {

// 3-point rule on [0, 1], the abscissae to 14 digits.
constexpr double kGauss3X[3] = {0.11270166537926, 0.5, 0.88729833462074};
constexpr double kGauss3W[3] = {5.0 / 18.0, 8.0 / 18.0, 5.0 / 18.0};
// 5-point rule on [0, 1].
constexpr double kGauss5X[5] = {0.04691007703066802, 0.2307653449471585, 0.5,
                                0.7692346550528415, 0.9530899229693319};
constexpr double kGauss5W[5] = {0.1184634425280945, 0.239314335249683, 0.2844444444444445,
                                0.239314335249683, 0.1184634425280945};

// Walks the bands of a y' range [y1, y2] (y1 <= y2): band(ya, yb, segment)
// for each piece in ascending y'. Negative kinds are skipped by the callers.
template <typename Band>
void Walk_Bands(const Xmq_Compiled_Law* law, double y1, double y2, Band&& band) {
  const double eps0 = law->plane.eps0, kappa = law->plane.kappa;
  const double e1 = eps0 + kappa * y1;
  if (kappa == 0.0 || y1 == y2) {
    if (const Xmq_Law_Segment* s = Xmq_Find_Segment(law, e1)) band(y1, y2, *s);
    return;
  }
  const double e2 = eps0 + kappa * y2;
  double ys = y1, es = e1;
  for (int i = 0; i < law->count; ++i) {
    const Xmq_Law_Segment& s = law->segments[i];
    if (s.upper <= es) continue;
    if (e2 <= s.upper) {
      band(ys, y2, s);
      return;
    }
    const double ye = (s.upper - eps0) / kappa;
    band(ys, ye, s);
    ys = ye;
    es = s.upper;
  }
}

// Stress and tangent at one integration point: the linear and parabolic
// shapes, the common ones, without the call.
inline void Point_Stress(const Xmq_Law_Segment& s, double strain, double* sigma,
                         double* tangent) {
  if (s.kind == Xmq_Seg_Linear) {
    const double rise = s.amplitude * s.scale;
    *sigma = s.offset + rise * (strain - s.lower);
    *tangent = rise;
  } else if (s.kind == Xmq_Seg_Parabola) {
    const double x = (strain - s.lower) * s.scale;
    *sigma = s.offset + s.amplitude * x * (2.0 - x);
    *tangent = s.amplitude * s.scale * 2.0 * (1.0 - x);
  } else {
    Xmq_Segment_Stress_Tangent(&s, strain, sigma, tangent);
  }
}

// Additional values g = a + b·y' + c·z' in force for a kernel call.
struct Extra {
  bool on = false;
  double a = 0.0, b = 0.0, c = 0.0;
};

Extra Extra_Of(const Xmq_Zusatzwerte* values) {
  Extra e;
  if (values && Xmq_Has_Zusatzwerte(values)) {
    e.on = true;
    e.a = values->a;
    e.b = values->b;
    e.c = values->c;
  }
  return e;
}

// Derivatives of one point of weight w with tangent D: the unknowns act
// through [1, y, z, -g], the forces are [1, z, -y, g].
void Add_Point_Derivatives(Xmq_Force_Sums* sums, double dw, double y, double z, const Extra& x) {
  const double g = x.on ? x.a + x.b * y + x.c * z : 0.0;
  const double unknown[4] = {1.0, y, z, -g};
  const double force[4] = {1.0, z, -y, g};
  const int n = x.on ? 4 : 3;
  for (int u = 0; u < n; ++u)
    for (int i = 0; i < n; ++i) sums->d[u][i] += dw * unknown[u] * force[i];
}

}  // namespace

int Xmq_Integrate_Punktgruppe(const Xmq_Compiled_Law* law, const Xmq_Group* group,
                              const Xmq_Zusatzwerte* extra, Xmq_Force_Sums* sums, double factor,
                              unsigned options) {
  if (!law || !group || !sums || !group->members) return 1;
  const Extra x = Extra_Of(extra);
  const double eps0 = law->plane.eps0, kappa = law->plane.kappa;
  for (int k = 0, n = group->members->count; k < n; ++k) {
    auto* entry = static_cast<const Xmq_Group_Entry*>(group->members->items[k]);
    if (!entry || !entry->item) continue;
    const Xmq_Node* node = Xmq_Entry_Node(entry);
    const double y = node->yw, z = node->zw;
    const double strain = eps0 + kappa * y;
    const Xmq_Law_Segment* s = Xmq_Find_Segment(law, strain);
    if (!s || s->kind < 0) continue;
    const double w = factor * entry->value;
    double sigma, tangent;
    Xmq_Segment_Stress_Tangent(s, strain, &sigma, &tangent);
    if (options & Xmq_Kernel_Forces) {
      sums->f[0] += sigma * w;
      sums->f[1] += sigma * w * z;
      sums->f[2] -= sigma * w * y;
      if (x.on) sums->f[3] += sigma * w * (x.a + x.b * y + x.c * z);
    }
    if ((options & Xmq_Kernel_Derivatives) && s->kind != Xmq_Seg_Constant)
      Add_Point_Derivatives(sums, tangent * w, y, z, x);
  }
  return 1;
}

int Xmq_Integrate_Flaechengruppe(const Xmq_Compiled_Law* law, const Xmq_Group* group,
                                 const Xmq_Zusatzwerte* extra, Xmq_Force_Sums* sums,
                                 double factor, unsigned options) {
  if (!law || !group || !sums || !group->members) return 1;
  const Extra x = Extra_Of(extra);
  const double eps0 = law->plane.eps0, kappa = law->plane.kappa;
  const bool forces = options & Xmq_Kernel_Forces;
  const bool derivatives = options & Xmq_Kernel_Derivatives;
  // Summed locally and added once: the sums stay in registers.
  Xmq_Force_Sums local{};
  Xmq_Force_Sums* const out = sums;
  sums = &local;

  for (int k = 0, n = group->members->count; k < n; ++k) {
    auto* edge = static_cast<const Xmq_Edge*>(group->members->items[k]);
    if (!edge || !edge->start || !edge->end) continue;
    double y1 = edge->start->yw, z1 = edge->start->zw;
    double y2 = edge->end->yw, z2 = edge->end->zw;
    if (y1 == y2) continue;
    // Each piece counts with −Δy: a counter-clockwise boundary is positive.
    double w = -factor;
    if (y2 < y1) {
      std::swap(y1, y2);
      std::swap(z1, z2);
      w = factor;
    }
    const double dzdy = (z2 - z1) / (y2 - y1);

    Walk_Bands(law, y1, y2, [&](double ya, double yb, const Xmq_Law_Segment& s) {
      if (s.kind < 0 || yb <= ya) return;
      const double za = z1 + (ya - y1) * dzdy, zb = z1 + (yb - y1) * dzdy;
      const double dy = yb - ya;
      if (s.kind == Xmq_Seg_Constant) {
        if (!forces) return;
        const double area = dy * (za + zb) / 2.0;
        const double sz = dy * (za * za + za * zb + zb * zb) / 6.0;  // ∫z'dA
        const double sy = dy * ((ya + yb) * (za + zb) + ya * za + yb * zb) / 6.0;  // ∫y'dA
        const double ws = w * s.offset;
        sums->f[0] += ws * area;
        sums->f[1] += ws * sz;
        sums->f[2] -= ws * sy;
        if (x.on) sums->f[3] += ws * (x.a * area + x.b * sy + x.c * sz);
        return;
      }
      for (int g = 0; g < 3; ++g) {
        const double y = ya + kGauss3X[g] * dy;
        const double z = za + kGauss3X[g] * (zb - za);
        double sigma, tangent;
        Point_Stress(s, eps0 + kappa * y, &sigma, &tangent);
        const double wg = w * dy * kGauss3W[g];
        const double gy = x.a + x.b * y;  // the part of g constant across the column
        if (forces) {
          // Column integrals over 0 <= ζ <= z of σ·[1, ζ, −y, g].
          sums->f[0] += wg * sigma * z;
          sums->f[1] += wg * sigma * z * z / 2.0;
          sums->f[2] -= wg * sigma * y * z;
          if (x.on) sums->f[3] += wg * sigma * (gy * z + x.c * z * z / 2.0);
        }
        if (derivatives) {
          const double z2h = z * z / 2.0, z3t = z * z * z / 3.0;
          const double dw = wg * tangent;
          if (!x.on) {
            // Column integrals of [1, y, ζ] (unknowns) times [1, ζ, −y] (forces).
            double(*d)[4] = sums->d;
            d[0][0] += dw * z;
            d[0][1] += dw * z2h;
            d[0][2] -= dw * y * z;
            d[1][0] += dw * y * z;
            d[1][1] += dw * y * z2h;
            d[1][2] -= dw * y * y * z;
            d[2][0] += dw * z2h;
            d[2][1] += dw * z3t;
            d[2][2] -= dw * y * z2h;
          } else {
            // Unknown and force weights are linear in ζ: p0 + p1·ζ.
            const double u0[4] = {1.0, y, 0.0, -gy}, u1[4] = {0.0, 0.0, 1.0, -x.c};
            const double f0[4] = {1.0, 0.0, -y, gy}, f1[4] = {0.0, 1.0, 0.0, x.c};
            for (int u = 0; u < 4; ++u)
              for (int i = 0; i < 4; ++i)
                sums->d[u][i] += dw * (u0[u] * f0[i] * z +
                                       (u0[u] * f1[i] + u1[u] * f0[i]) * z2h +
                                       u1[u] * f1[i] * z3t);
          }
        }
      }
    });
  }
  Xmq_Add_Force_Sums(out, &local, out);
  return 1;
}

int Xmq_Integrate_Kreisgruppe(const Xmq_Compiled_Law* law, const Xmq_Group* group,
                              Xmq_Force_Sums* sums, double factor, unsigned options) {
  if (!law || !group || !sums || !group->centre || group->radius == 0.0) return 1;
  const double yc = group->centre->yw, zc = group->centre->zw;
  const double r = std::fabs(group->radius);
  const double f = group->radius < 0.0 ? -factor : factor;
  const double eps0 = law->plane.eps0, kappa = law->plane.kappa;
  const bool forces = options & Xmq_Kernel_Forces;
  const bool derivatives = options & Xmq_Kernel_Derivatives;

  auto band = [&](double pa, double pb, const Xmq_Law_Segment& s) {
    if (s.kind < 0 || pb <= pa) return;
    const double dp = pb - pa;
    if (s.kind == Xmq_Seg_Constant) {
      if (!forces) return;
      const double area = r * r * (dp - std::cos(pa + pb) * std::sin(dp));
      const double sa = std::sin(pa), sb = std::sin(pb);
      const double sy = yc * area + 2.0 / 3.0 * r * r * r * (sa * sa * sa - sb * sb * sb);
      sums->f[0] += f * s.offset * area;
      sums->f[1] += f * s.offset * zc * area;
      sums->f[2] -= f * s.offset * sy;
      return;
    }
    double n = 0, ny = 0, d = 0, dy = 0, dyy = 0, dzz = 0;
    for (int g = 0; g < 5; ++g) {
      const double phi = pa + kGauss5X[g] * dp;
      const double y = yc - r * std::cos(phi);
      const double sn = r * std::sin(phi);
      const double sq = sn * sn;  // half chord times r·sin φ
      double sigma, tangent;
      Point_Stress(s, eps0 + kappa * y, &sigma, &tangent);
      const double wa = kGauss5W[g] * 2.0 * dp * sq;  // dA weight
      n += wa * sigma;
      ny += wa * sigma * y;
      d += wa * tangent;
      dy += wa * tangent * y;
      dyy += wa * tangent * y * y;
      dzz += kGauss5W[g] * dp * tangent * (2.0 * sq * zc * zc + 2.0 / 3.0 * sq * sq);
    }
    if (forces) {
      sums->f[0] += f * n;
      sums->f[1] += f * zc * n;
      sums->f[2] -= f * ny;
    }
    if (derivatives) {
      sums->d[0][0] += f * d;
      sums->d[0][1] += f * zc * d;
      sums->d[0][2] -= f * dy;
      sums->d[1][0] += f * dy;
      sums->d[1][1] += f * zc * dy;
      sums->d[1][2] -= f * dyy;
      sums->d[2][0] += f * zc * d;
      sums->d[2][1] += f * dzz;
      sums->d[2][2] -= f * zc * dy;
    }
  };

  // The bands across y' are turned into the angle φ of y' = yc − r·cos φ.
  auto angle = [&](double y) {
    const double u = yc - y, root = r * r - u * u;
    return std::atan2(root > 0.0 ? std::sqrt(root) : 0.0, u);
  };
  Walk_Bands(law, yc - r, yc + r, [&](double ya, double yb, const Xmq_Law_Segment& s) {
    band(angle(ya), angle(yb), s);
  });
  return 1;
}

int Xmq_Integrate_Liniengruppe(const Xmq_Compiled_Law* law, const Xmq_Group* group,
                               Xmq_Force_Sums* sums, double factor, unsigned options) {
  if (!law || !group || !sums || !group->members) return 1;
  const double eps0 = law->plane.eps0, kappa = law->plane.kappa;
  const bool forces = options & Xmq_Kernel_Forces;
  const bool derivatives = options & Xmq_Kernel_Derivatives;
  const Extra none;

  for (int k = 0, n = group->members->count; k < n; ++k) {
    auto* entry = static_cast<const Xmq_Group_Entry*>(group->members->items[k]);
    if (!entry || !entry->item) continue;
    const Xmq_Edge* edge = Xmq_Entry_Edge(entry);
    if (!edge->start || !edge->end) continue;
    const double w = factor * entry->value;
    double y1 = edge->start->yw, z1 = edge->start->zw;
    double y2 = edge->end->yw, z2 = edge->end->zw;
    if (y2 < y1) {
      std::swap(y1, y2);
      std::swap(z1, z2);
    }
    const double span = y2 - y1;
    auto z_at = [&](double y) { return span > 0.0 ? z1 + (y - y1) / span * (z2 - z1) : z1; };

    Walk_Bands(law, y1, y2, [&](double ya, double yb, const Xmq_Law_Segment& s) {
      if (s.kind < 0) return;
      // A piece of no extent across y' (an edge parallel to z') is the whole edge.
      const double za = span > 0.0 ? z_at(ya) : z1, zb = span > 0.0 ? z_at(yb) : z2;
      const double length = std::hypot(yb - ya, zb - za);
      if (s.kind == Xmq_Seg_Constant) {
        if (!forces) return;
        const double ws = w * length * s.offset;
        sums->f[0] += ws;
        sums->f[1] += ws * (za + zb) / 2.0;
        sums->f[2] -= ws * (ya + yb) / 2.0;
        return;
      }
      for (int g = 0; g < 3; ++g) {
        const double y = ya + kGauss3X[g] * (yb - ya);
        const double z = za + kGauss3X[g] * (zb - za);
        double sigma, tangent;
        Point_Stress(s, eps0 + kappa * y, &sigma, &tangent);
        const double wg = w * length * kGauss3W[g];
        if (forces) {
          sums->f[0] += wg * sigma;
          sums->f[1] += wg * sigma * z;
          sums->f[2] -= wg * sigma * y;
        }
        if (derivatives) Add_Point_Derivatives(sums, wg * tangent, y, z, none);
      }
    });
  }
  return 1;
}

int Xmq_Add_Force_Sums(const Xmq_Force_Sums* a, const Xmq_Force_Sums* b, Xmq_Force_Sums* target) {
  if (!target) return 0;
  Xmq_Force_Sums sum{};
  for (const Xmq_Force_Sums* s : {a, b}) {
    if (!s) continue;
    for (int i = 0; i < 4; ++i) sum.f[i] += s->f[i];
    for (int u = 0; u < 4; ++u)
      for (int i = 0; i < 4; ++i) sum.d[u][i] += s->d[u][i];
  }
  *target = sum;
  return 1;
}

int Xmq_Integrate_Group_Kernel(const Xmq_Compiled_Law* law, const Xmq_Group* group,
                               const Xmq_Zusatzwerte* extra, Xmq_Force_Sums* sums, double factor,
                               unsigned options) {
  if (!group) return 0;
  switch (group->kind) {
    case Xmq_Group_Points:
      return Xmq_Integrate_Punktgruppe(law, group, extra, sums, factor, options);
    case Xmq_Group_Area:
      return Xmq_Integrate_Flaechengruppe(law, group, extra, sums, factor, options);
    case Xmq_Group_Circle:
      return Xmq_Integrate_Kreisgruppe(law, group, sums, factor, options);
    case Xmq_Group_Lines:
      return Xmq_Integrate_Liniengruppe(law, group, sums, factor, options);
    default:
      return 0;
  }
}
