// Strain ranges of a plane over the concrete and steel groups, the
// utilisation of the strain limits, the limit strain planes of the capacity
// search, the plane through two fibre strains and the sensitivities of the
// limit plane.
#include "xsection/strain_limits.h"

#include <cmath>

#include "base/math_constants.h"
#include "hostx/ptrarr.h"
#include "xsection/forces.h"
#include "xsection/strain_hull.h"

namespace {

constexpr double M = Xmq_Unbounded;

// Visits the concrete and steel groups with the strains of their effective
// plane at the ends of their extent: visit(typ, lower strain, upper strain,
// y' at the lower, y' at the upper). The plane is turned by its theta first.
template <typename Visit>
void Visit_Groups(Xmq_Model* model, const Xmq_Plane& plane, Visit&& visit) {
  // The callback runs while the model is turned, so every exit must reach the line that puts this
  // copy back. Only the record is put back at the end, without another Xmq_Update_Querschnitt.
  const Xmq_System saved = model->work;
  model->work.angle = saved.angle + plane.theta;
  Xmq_Update_Querschnitt(model, 0);
  const Xmq_System turned = model->work;
  const bool prestrain = model->flags & Xmq_Flag_Use_Prestrain;
  for (int k = 0, n = Ptrarr_Count(model->groups); k < n; ++k) {
    auto* group = static_cast<const Xmq_Group*>(Ptrarr_Get(model->groups, k));
    if (!group || !group->law) continue;
    const int typ = Xmq_Law_Typ(group->law);
    if (typ != 1 && typ != 2) continue;
    const Xmq_Plane p = Xmq_Group_Effective_Plane(model, group, group->law, plane.eps0,
                                                  plane.kappa, plane.group_factor, plane.theta,
                                                  prestrain);
    // The effective plane may have a direction of its own, in which case the group's extent has to
    // be measured along that direction. Without curvature the strain is the same at each position,
    // so no second turn is needed.
    const bool turn = p.kappa != 0.0 && std::fabs(p.theta) > 1e-10;
    if (turn) {
      model->work.angle = turned.angle + p.theta;
      Xmq_Update_Querschnitt(model, 0);
    }
    double y1 = 0.0, y2 = 0.0;
    const int has_extent = Xmq_Get_Gruppen_Ausdehnung(group, &y1, &y2);
    // Back to the common direction before the next group, whose own turn is again counted from
    // turned.angle.
    if (turn) {
      model->work = turned;
      Xmq_Update_Querschnitt(model, 0);
    }
    // y1 is never above y2, so the first strain is the smaller one as long as the curvature is not
    // negative. Take_Into_Range relies on this order.
    if (has_extent) visit(typ, p.eps0 + p.kappa * y1, p.eps0 + p.kappa * y2, y1, y2);
  }
  model->work = saved;
}

double Limit(const Xmq_Model* model, int i) { return model->limits[i]; }

void Start_Range(Xmq_Strain_Range& r, double theta) {
  // Each minimum starts at M and each maximum at -M, so the first group visited replaces both. A
  // class that no group touched keeps min above max, which is how Finish_Range recognises it.
  r = {theta, M, -M, M, -M, 0.0, 0.0, 0.0, 0.0};
}

void Take_Into_Range(Xmq_Strain_Range& r, int typ, double e1, double e2, double y1, double y2) {
  double& lo = typ == 1 ? r.c_min : r.s_min;
  double& hi = typ == 1 ? r.c_max : r.s_max;
  // The strict comparison keeps the position of the first group on a tie. After (-3, 1) and then
  // (-3, 2), the minimum still has the first group's y1, while the maximum is 2 with the second
  // group's y2.
  if (e1 < lo) {
    lo = e1;
    (typ == 1 ? r.y_c_min : r.y_s_min) = y1;
  }
  if (e2 > hi) {
    hi = e2;
    (typ == 1 ? r.y_c_max : r.y_s_max) = y2;
  }
}

// A missing class takes the other class's values; none at all gives zeros.
void Finish_Range(Xmq_Strain_Range& r) {
  const bool concrete = r.c_min <= r.c_max, steel = r.s_min <= r.s_max;
  if (!concrete) {
    if (steel) {
      r.c_min = r.s_min;
      r.c_max = r.s_max;
      r.y_c_min = r.y_s_min;
      r.y_c_max = r.y_s_max;
    } else {
      r.c_min = r.c_max = r.s_min = r.s_max = 0.0;
    }
  } else if (!steel) {
    r.s_min = r.c_min;
    r.s_max = r.c_max;
    r.y_s_min = r.y_c_min;
    r.y_s_max = r.y_c_max;
  }
}

// Strains of one group at the ends of its extent, kept for the utilisation.
struct Group_Strains {
  int typ;
  double lo, hi;
};
// Bounds the array on the stack in Xmq_Calc_Dehnungsausnutzung. With 32 visited groups one walk is
// enough, with 33 the groups are walked again.
constexpr int kKeptGroups = 32;

}  // namespace

// Reads the nodes' current yw, so the working system must already be updated for the wanted
// direction. The outputs are written only on success.
int Xmq_Get_Gruppen_Ausdehnung(const Xmq_Group* group, double* min_y, double* max_y) {
  if (!group || !min_y || !max_y) return 0;
  double lo = M, hi = -M;
  auto take = [&](const Xmq_Node* node) {
    if (!node) return;
    if (node->yw < lo) lo = node->yw;
    if (node->yw > hi) hi = node->yw;
  };
  switch (group->kind) {
    case Xmq_Group_Points:
      for (int k = 0, n = group->members->count; k < n; ++k) {
        auto* entry = static_cast<const Xmq_Group_Entry*>(group->members->items[k]);
        if (entry) take(Xmq_Entry_Node(entry));
      }
      break;
    case Xmq_Group_Area:
      for (int k = 0, n = group->members->count; k < n; ++k) {
        auto* edge = static_cast<const Xmq_Edge*>(group->members->items[k]);
        if (edge) {
          take(edge->start);
          take(edge->end);
        }
      }
      break;
    case Xmq_Group_Circle:
      // A radius of 0 is accepted and gives an extent of zero length at the centre.
      if (!group->centre || group->radius < 0.0) return 0;
      lo = group->centre->yw - group->radius;
      hi = group->centre->yw + group->radius;
      break;
    case Xmq_Group_Lines:
      for (int k = 0, n = group->members->count; k < n; ++k) {
        auto* entry = static_cast<const Xmq_Group_Entry*>(group->members->items[k]);
        const Xmq_Edge* edge = entry ? Xmq_Entry_Edge(entry) : nullptr;
        if (edge) {
          take(edge->start);
          take(edge->end);
        }
      }
      break;
    default:
      return 0;
  }
  // True only when no node was taken. A single node gives lo == hi, which counts as an extent.
  if (lo > hi) return 0;
  *min_y = lo;
  *max_y = hi;
  return 1;
}

int Xmq_Calc_Dehnungsbereich(Xmq_Model* model, const Xmq_Plane* plane, Xmq_Strain_Range* out) {
  if (!model || !plane || !out) return 0;
  Xmq_Strain_Range r;
  Start_Range(r, plane->theta);
  Visit_Groups(model, *plane, [&](int typ, double e1, double e2, double y1, double y2) {
    Take_Into_Range(r, typ, e1, e2, y1, y2);
  });
  Finish_Range(r);
  *out = r;
  return 1;
}

int Xmq_Calc_Dehnungsausnutzung(Xmq_Model* model, const Xmq_Plane* plane, double* out) {
  if (!model || !plane || !out) return 0;
  out[0] = out[1] = out[2] = 0.0;
  // One walk gives the range and the strains of up to kKeptGroups groups;
  // a larger model is walked a second time for the ratios.
  Xmq_Strain_Range range;
  Start_Range(range, plane->theta);
  Group_Strains kept[kKeptGroups];
  int count = 0;
  // The ratios cannot be formed during this walk: the case of fully compressed concrete needs
  // range.c_max over all concrete groups, which is known only at its end.
  Visit_Groups(model, *plane, [&](int typ, double e1, double e2, double y1, double y2) {
    Take_Into_Range(range, typ, e1, e2, y1, y2);
    if (count < kKeptGroups) kept[count] = {typ, e1, e2};
    // Counts on past the array's end, so that the test below can tell whether a group was left
    // out.
    ++count;
  });
  Finish_Range(range);
  const double l0 = Limit(model, 0), l1 = Limit(model, 1);
  const double l2 = Limit(model, 2), l3 = Limit(model, 3);
  auto record = [&](double r) {
    if (r > 0.0 && r > out[1]) out[1] = r;
    if (r < 0.0 && r < out[0]) out[0] = r;
  };
  // Dividing by a signed limit makes the ratio positive on that limit's side. Against -3.5, a
  // strain of -1.75 gives 0.5 and goes to out[1], while a strain of 0.7 gives -0.2 and goes to
  // out[0]. The flag also keeps a limit of 0 out of the division.
  auto record_against = [&](bool applies, double limit, double elo, double ehi) {
    if (!applies) return;
    record(elo / limit);
    record(ehi / limit);
  };
  auto ratios = [&](int typ, double elo, double ehi) {
    if (typ == 1) {
      if (l1 < 0.0 && ehi <= 0.0 && range.c_max <= 0.0) {
        // All concrete compressed: the limit runs from L0 at the edge to L1
        // at the pivot fibre.
        const double q = (l0 - l1) * range.c_max / l1;
        double ratio;
        if (q < 0.0) {
          // r1 is a root of q*r*r - l0*r + elo = 0. With L0 = -3.5, L1 = -2, c_max = -1 and elo =
          // -2.75, q is -0.75, d is 4 and r1 is (2 - 3.5) / -1.5 = 1. This matches the limit plane
          // at t = 2.5, which has just these two edge strains.
          const double d = l0 * l0 - 4.0 * q * elo;
          const double r1 = d < 0.0 ? 0.0 : (std::sqrt(d) + l0) / (2.0 * q);
          if (d < 0.0 || l1 * r1 < elo)
            ratio = elo / l1;
          else
            ratio = elo >= r1 * l0 ? r1 : elo / l0;
        } else {
          // With c_max = 0 the quadratic loses its square term and cannot be divided by 2q. What
          // remains, l0*r = elo, gives this ratio.
          ratio = elo / l0;
        }
        if (ratio > out[1]) out[1] = ratio;
      } else {
        record_against(l1 > 0.0, l1, elo, ehi);
        record_against(l0 < 0.0, l0, elo, ehi);
      }
    } else {
      // Both ends are held against both limits. With limits of -25 and 25, a strain of -5 gives
      // 0.2 against L2 and -0.2 against L3, so one strain can fill both out[0] and out[1].
      record_against(l3 > 0.0, l3, elo, ehi);
      record_against(l2 < 0.0, l2, elo, ehi);
    }
    out[2] = out[1];
  };
  if (count <= kKeptGroups) {
    for (int k = 0; k < count; ++k) ratios(kept[k].typ, kept[k].lo, kept[k].hi);
  } else {
    Visit_Groups(model, *plane, [&](int typ, double elo, double ehi, double, double) {
      ratios(typ, elo, ehi);
    });
  }
  return 1;
}

int Xmq_Calc_Grenzdehnungsebene(Xmq_Model* model, const Xmq_Limit_Input* limit, Xmq_Plane* out) {
  if (!model || !limit || !out) return 0;
  const double theta = limit->theta;
  *out = {theta, 0.0, 0.0, 0.0};
  Xmq_Update_Querschnitt(model, 0);
  if (model->flags & Xmq_Flag_Hull_Mode) {
    const double in[2] = {theta, limit->domain};
    // Preset because Xmq_Get_Grenzdehnungsebene leaves its output untouched when no hull can be
    // built. The result is then a plane of zero strain in direction theta, still with return value
    // 1.
    double plane[4] = {theta, 0.0, 0.0, 0.0};
    Xmq_Get_Grenzdehnungsebene(model, in, plane);
    *out = {theta, plane[1], plane[2], 0.0};
    return 1;
  }
  // With curvature 1 the strain grows with y', so the range delivers the positions of the
  // outermost fibres. The positions are used and not the strains, since the effective plane may
  // add a prestrain.
  const Xmq_Plane unit = {theta, 0.0, 1.0, 0.0};
  Xmq_Strain_Range range;
  Xmq_Calc_Dehnungsbereich(model, &unit, &range);
  const double ya = range.y_c_min, yc = range.y_c_max, ys = range.y_s_max;
  const double l0 = Limit(model, 0), l1 = Limit(model, 1), l3 = Limit(model, 3);

  // The plane is fixed by strain ea at ya and strain eb at yb. Neighbouring branches agree where
  // they meet: t = 5 gives L0 and 0 at yc, t = 6 gives 0 at ys, and t = 16 gives L0 and L3. The
  // plane therefore changes without a jump.
  double t = limit->domain, ea, yb, eb;
  if (t <= 5.0) {
    if (t < 0.0) t = 0.0;
    ea = l1 + (l0 - l1) * t / 5.0;
    yb = yc;
    eb = l1 * (5.0 - t) / 5.0;
  } else if (t <= 6.0) {
    ea = l0;
    // The fibre of zero strain moves from the concrete edge to the outermost steel. At t = 5.5 it
    // lies halfway between them.
    yb = (6.0 - t) * yc + (t - 5.0) * ys;
    eb = 0.0;
  } else if (t <= 16.0) {
    ea = l0;
    yb = ys;
    eb = l3 * (t - 6.0) / 10.0;
  } else {
    if (t > 33.0) t = 33.0;
    // With L0 = -3.5 and L3 = 25, t = 24.5 is half of this stretch and gives ea = 10.75.
    ea = l0 + (l3 - l0) * (t - 16.0) / 17.0;
    yb = ys;
    eb = l3;
  }
  // Example: ya = -0.2, yb = 0.2, ea = -3.5 and eb = 0 give kappa = 8.75 and eps0 = -1.75. If the
  // two fibres coincide or are reversed, the plane keeps zero strain and curvature.
  if (yb > ya) {
    out->kappa = (eb - ea) / (yb - ya);
    out->eps0 = ea - out->kappa * ya;
  }
  return 1;
}

int Xmq_Calc_Grenzschnittgroessen(Xmq_Model* model, const Xmq_Limit_Input* limit,
                                  double law_factor, double* out) {
  if (!model || !limit || !out) return 0;
  Xmq_Plane plane;
  // The return value can be ignored, because this call gives 0 only for null arguments and those
  // are already excluded.
  Xmq_Calc_Grenzdehnungsebene(model, limit, &plane);
  return Xmq_Integrate_Querschnitt(model, &plane, out, law_factor);
}

int Xmq_Calc_Grenzdehnungsbereich(Xmq_Model* model, const Xmq_Limit_Input* limit,
                                  Xmq_Strain_Range* out) {
  if (!model || !limit || !out) return 0;
  Xmq_Plane plane;
  Xmq_Calc_Grenzdehnungsebene(model, limit, &plane);
  return Xmq_Calc_Dehnungsbereich(model, &plane, out);
}

int Xmq_Calc_Ebene_Aus_Randdehnungen(Xmq_Model* model, const double* in, std::uint32_t options,
                                     Xmq_Plane* out) {
  if (!model || !in || !out) return 0;
  const double theta = in[0], e1 = in[1], e2 = in[2];
  *out = {theta, 0.0, 0.0, 0.0};
  // Strains are linear in eps0 and kappa, so two unit planes supply the coefficients of a*eps0 +
  // b*kappa = e1 and c*eps0 + d*kappa = e2, which are solved by Cramer's rule. For a = c = 1, b =
  // -0.2, d = 0.3, e1 = -3.5 and e2 = 1.5, det is 0.5, eps0 is -1.5 and kappa is 10.
  const Xmq_Plane unit_strain = {theta, 1.0, 0.0, 0.0};
  const Xmq_Plane unit_curvature = {theta, 0.0, 1.0, 0.0};
  Xmq_Strain_Range strain, position;
  Xmq_Calc_Dehnungsbereich(model, &unit_strain, &strain);
  Xmq_Calc_Dehnungsbereich(model, &unit_curvature, &position);
  const bool steel_lower = options & 0x2, steel_upper = options & 0x10;
  const double a = steel_lower ? strain.s_min : strain.c_min;
  const double b = steel_lower ? position.y_s_min : position.y_c_min;
  const double c = steel_upper ? strain.s_max : strain.c_max;
  const double d = steel_upper ? position.y_s_max : position.y_c_max;
  const double det = a * d - b * c;
  // Happens for example when both fibres lie at the same position. The output then holds theta
  // with zero strain and curvature.
  if (det == 0.0) return 0;
  out->eps0 = (d * e1 - b * e2) / det;
  out->kappa = (a * e2 - c * e1) / det;
  return 1;
}

int Xmq_Calc_Grenzebene_Ableitungen(Xmq_Model* model, const Xmq_Limit_Input* limit, double h,
                                    double* out) {
  if (!model || !limit || !out) return 0;
  if (h <= 0.0) h = 1e-4;
  // The relative step h is scaled to the full range of each variable, a whole turn for theta and
  // 33 for t. The default of 1e-4 gives a step of 0.0033 in t.
  const double dtheta = 2.0 * kPi * h, dt = 33.0 * h;
  auto plane_at = [&](double theta, double t, Xmq_Plane* p) {
    const Xmq_Limit_Input in = {theta, t};
    return Xmq_Calc_Grenzdehnungsebene(model, &in, p);
  };
  Xmq_Plane tp, tm, dp, dm;
  if (!plane_at(limit->theta + dtheta, limit->domain, &tp) ||
      !plane_at(limit->theta - dtheta, limit->domain, &tm) ||
      !plane_at(limit->theta, limit->domain + dt, &dp) ||
      !plane_at(limit->theta, limit->domain - dt, &dm))
    return 0;
  const double e_theta = (tp.eps0 - tm.eps0) / (2.0 * dtheta);
  const double k_theta = (tp.kappa - tm.kappa) / (2.0 * dtheta);
  const double e_t = (dp.eps0 - dm.eps0) / (2.0 * dt);
  const double k_t = (dp.kappa - dm.kappa) / (2.0 * dt);
  out[0] = out[1] = out[2] = out[3] = 0.0;
  // The four differences form the Jacobian of (eps0, kappa) over (theta, t), and out[1] and out[2]
  // are the row for t of its inverse. With e_theta = 1, k_theta = 2, e_t = 3 and k_t = 4, det is 2
  // and the row is (1, -0.5): a step in t gives 3 - 2 = 1, a step in theta 1 - 1 = 0.
  const double det = k_theta * e_t - e_theta * k_t;
  if (det != 0.0) {
    out[1] = k_theta / det;
    out[2] = -e_theta / det;
  } else {
    // The matrix has no inverse, for instance when turning the direction changes neither value.
    // Each value that theta leaves unchanged then gets the plain reciprocal of its slope in t, and
    // the others stay 0.
    if (e_theta == 0.0 && e_t != 0.0) out[1] = 1.0 / e_t;
    if (k_theta == 0.0 && k_t != 0.0) out[2] = 1.0 / k_t;
  }
  return 1;
}
