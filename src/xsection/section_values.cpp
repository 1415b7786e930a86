// Section values through the kernels: a unit-stress pseudo-law gives area
// and first moments, a linear one (σ = y') the second moments, once in the
// working system and once turned by 90° for ∫z'²; a third, set per group from
// its additional values, gives ∫g². Also the mean prestrain, the node
// bounding box, point strain and stress, and the stress of a single law.
#include "xsection/section_values.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "base/math_constants.h"
#include "hostx/ptrarr.h"
#include "xsection/forces.h"

namespace {

// A one-segment compiled law whose segment reaches the unbounded end.
Xmq_Compiled_Law Pseudo_Law(int kind, double offset, double eps0, double kappa) {
  // The plane has direction 0, so the linear kind yields the stress eps0 + kappa·y' in working
  // coordinates, while the constant kind yields offset everywhere.
  Xmq_Compiled_Law law{};
  law.plane = {0.0, eps0, kappa, 0.0};
  law.count = 1;
  Xmq_Law_Segment& s = law.segments[0];
  s.upper = Xmq_Unbounded;
  s.kind = kind;
  s.offset = offset;
  s.amplitude = kind == Xmq_Seg_Linear ? 1.0 : 0.0;
  s.scale = 1.0;
  s.shape = 1.0;
  return law;
}

const Xmq_Group* Group_At(const Xmq_Model* model, int k) {
  return static_cast<const Xmq_Group*>(Ptrarr_Get(model->groups, k));
}

// Integrates every selected group with a pseudo-law; f receives the
// kernel's forces per group. False when a kernel failed.
template <typename Take>
bool Each_Group(Xmq_Model* model, std::uint32_t options, const Xmq_Compiled_Law& law,
                Take&& take) {
  // A failed kernel does not end the loop: its sums are still handed to take and the remaining
  // groups follow, so the caller gets totals together with a false result.
  bool ok = true;
  for (int k = 0, n = Ptrarr_Count(model->groups); k < n; ++k) {
    const Xmq_Group* group = Group_At(model, k);
    if (!Xmq_Group_Selected(group, options)) continue;
    Xmq_Force_Sums s{};
    if (!Xmq_Integrate_Group_Kernel(&law, group, nullptr, &s, group->bar.value,
                                    Xmq_Kernel_Forces))
      ok = false;
    take(group, s);
  }
  return ok;
}

// Changes the model itself, so every caller saves model->work beforehand, then puts it back and
// updates again.
void Turn_Working_System(Xmq_Model* model, double angle) {
  model->work.angle += angle;
  Xmq_Update_Querschnitt(model, 0);
}

// Expects ys and zs already divided by the area, since the parallel-axis terms need the centroid.
// If the area is 0 these terms vanish.
void Principal_Axes(Xmq_Section_Values& v) {
  const double iy = v.zz - v.area * v.zs * v.zs;
  const double iz = v.yy - v.area * v.ys * v.ys;
  const double iyz = v.yz - v.area * v.ys * v.zs;
  // A product moment this small counts as zero, and the axes stay on y and z even when iy is the
  // smaller value. This also covers a section whose moments are all zero.
  if (std::fabs(iyz) <= (std::fabs(iy) + std::fabs(iz)) * 1e-10) {
    v.i1 = iy;
    v.i2 = iz;
    v.alpha = 0.0;
    return;
  }
  const double pi = kPi;
  double phi = 0.5 * std::atan2(-2.0 * iyz, iy - iz);
  const double r = std::sqrt((iy - iz) * (iy - iz) + 4.0 * iyz * iyz);
  const double imax = (iy + iz + r) / 2.0, imin = (iy + iz - r) / 2.0;
  double i1 = imax, i2 = imin;
  if (phi >= pi / 2) {
    phi -= pi;
    i1 = imin;
    i2 = imax;
  } else if (phi <= -pi / 2) {
    phi += pi;
    i1 = imin;
    i2 = imax;
  }
  // The axis nearer to y is reported first, not the larger moment. For iy = 1, iz = 3, iyz = 1 phi
  // starts at -3π/8; the swap makes i1 about 0.59, i2 about 3.41 and alpha π/8.
  if (std::fabs(phi) > pi / 4) {
    std::swap(i1, i2);
    phi += phi > 0.0 ? -pi / 2 : pi / 2;
  }
  v.i1 = i1;
  v.i2 = i2;
  v.alpha = phi;
}

}  // namespace

// A weight of 0 excludes a group, but a negative one does not. The options are tested as bits, so
// several classes can be combined in one call.
bool Xmq_Group_Selected(const Xmq_Group* group, std::uint32_t options) {
  if (!group || !group->law || group->bar.value == 0.0) return false;
  switch (Xmq_Law_Typ(group->law)) {
    case 1:
      return options & Xmq_Select_Concrete;
    case 2:
      return options & (group->bar.mode != 0 ? Xmq_Select_Steel_Designed : Xmq_Select_Steel_Fixed);
    default:
      return options & Xmq_Select_Other;
  }
}

// The results are cleared first, so a null model leaves zeros. After a kernel failure the values
// summed so far remain in out and the return value is 0.
int Xmq_Calc_Querschnittswerte(Xmq_Model* model, std::uint32_t options, int order,
                               Xmq_Section_Values* out) {
  if (!out) return 0;
  *out = {};
  if (!model) return 0;
  if (order <= 0) order = 1000;
  Xmq_Update_Querschnitt(model, 0);
  Xmq_Section_Values& v = *out;
  bool ok = true;

  const Xmq_Compiled_Law unit = Pseudo_Law(Xmq_Seg_Constant, 1.0, 1.0, 0.0);
  const Xmq_Compiled_Law linear = Pseudo_Law(Xmq_Seg_Linear, 0.0, 0.0, 1.0);
  ok &= Each_Group(model, options, unit, [&](const Xmq_Group*, const Xmq_Force_Sums& s) {
    v.area += s.f[0];
    // Under unit stress Mz is −∫y dA, so the sign is turned to get the first moment; My is ∫z dA
    // as it stands.
    v.ys += -s.f[2];
    v.zs += s.f[1];
  });
  if (order != 1) {
    ok &= Each_Group(model, options, linear, [&](const Xmq_Group*, const Xmq_Force_Sums& s) {
      // With σ = y' the moments become Mz = −∫y'² dA and My = ∫y'z' dA, so one pass yields two of
      // the three second moments.
      v.yy += -s.f[2];
      v.yz += s.f[1];
    });
    // Turned by 90° the linear law is σ = z of the unturned system.
    const Xmq_System saved = model->work;
    Turn_Working_System(model, kPi / 2);
    ok &= Each_Group(model, options, linear,
                     [&](const Xmq_Group*, const Xmq_Force_Sums& s) { v.zz += -s.f[2]; });
    // The saved system is put back instead of turning by -90°, so the angle returns exactly. The
    // update then brings the node coordinates back in line with it.
    model->work = saved;
    Xmq_Update_Querschnitt(model, 0);
  }
  if (order >= 3) {
    const Xmq_System saved = model->work;
    for (int k = 0, n = Ptrarr_Count(model->groups); k < n; ++k) {
      const Xmq_Group* group = Group_At(model, k);
      if (!Xmq_Group_Selected(group, options) || !Xmq_Has_Zusatzwerte(&group->extra)) continue;
      // Circle and line groups add nothing to g, even with additional values in force.
      if (group->kind != Xmq_Group_Points && group->kind != Xmq_Group_Area) continue;
      Xmq_Zusatzwerte e = Xmq_Transform_Zusatzwerte(group->extra, model->work);
      // The additional values vary only along (b, c). Turning y' into that direction lets the
      // linear pseudo-law represent them: b = 3, c = 4 gives a slope of 5 at an angle of about
      // 0.927.
      const double theta = std::atan2(e.c, e.b);
      const double kappa = std::hypot(e.b, e.c);
      if (std::fabs(theta) > 1e-10) {
        Turn_Working_System(model, theta);
        // The coefficients must be taken again in the turned system, because the kernel evaluates
        // them on the turned coordinates.
        e = Xmq_Transform_Zusatzwerte(group->extra, model->work);
      }
      // σ = g in the turned system: a + kappa·y'.
      const Xmq_Compiled_Law g = Pseudo_Law(Xmq_Seg_Linear, 0.0, e.a, kappa);
      Xmq_Force_Sums s{};
      ok &= Xmq_Integrate_Group_Kernel(&g, group, &e, &s, group->bar.value, Xmq_Kernel_Forces) != 0;
      // The fourth force is the stress weighted with the additional values; as the stress equals g
      // here, it is ∫g² dA.
      v.g += s.f[3];
      // The next group is turned from the original system, so the angles of successive groups must
      // not add up.
      model->work = saved;
      Xmq_Update_Querschnitt(model, 0);
    }
  }
  // This has to precede Principal_Axes, which takes ys and zs as the centroid. With zero area the
  // first moments stay as they are.
  if (v.area != 0.0) {
    v.ys /= v.area;
    v.zs /= v.area;
  }
  if (order != 1) Principal_Axes(v);
  return ok ? 1 : 0;
}

int Xmq_Calc_Mittlere_Vordehnung(Xmq_Model* model, std::uint32_t options, double* out) {
  if (!out) return 0;
  for (int i = 0; i < 4; ++i) out[i] = 0.0;
  if (!model) return 0;
  Xmq_Update_Querschnitt(model, 0);
  const Xmq_Compiled_Law unit = Pseudo_Law(Xmq_Seg_Constant, 1.0, 1.0, 0.0);
  double area = 0.0, sn = 0.0, smy = 0.0, smz = 0.0;
  // For each selected group the unit law supplies the weighted area, and a second integration
  // inside the callback supplies the prestrain sums.
  bool ok = Each_Group(model, options, unit, [&](const Xmq_Group* group, const Xmq_Force_Sums& s) {
    area += s.f[0];
    const Xmq_Plane& own = group->law->compiled.own_plane;
    const Xmq_Compiled_Law pre = Pseudo_Law(Xmq_Seg_Linear, 0.0, own.eps0, own.kappa);
    Xmq_Force_Sums p{};
    Xmq_Integrate_Group_Kernel(&pre, group, nullptr, &p, group->bar.value, Xmq_Kernel_Forces);
    sn += p.f[0];
    smy += p.f[1];
    smz += p.f[2];
  });
  // A total that is zero or negative leaves the zeros set at the start, and the division is
  // skipped.
  if (area > 0.0) {
    const double f = 1.0 / area;
    const double ky = -smz * f, kz = smy * f;
    out[1] = sn * f;
    out[2] = std::hypot(ky, kz);
    out[0] = out[2] > 0.0 ? Xmq_Normalize_Angle(std::atan2(kz, ky)) : 0.0;
  }
  out[3] = 0.0;
  return ok ? 1 : 0;
}

int Xmq_Get_Knoten_Ausdehnung(const Xmq_Model* model, double* out, int working) {
  if (!model || !out) return 0;
  bool first = true;
  for (int k = 0, n = Ptrarr_Count(model->nodes); k < n; ++k) {
    auto* node = static_cast<const Xmq_Node*>(Ptrarr_Get(model->nodes, k));
    if (!node) continue;
    const double y = working ? node->yw : node->y, z = working ? node->zw : node->z;
    // The first node present sets all four limits, so no artificial start value can enter the box.
    // Without any node out stays untouched and the result is still 1, so a caller should preset
    // it.
    if (first) {
      out[0] = out[1] = y;
      out[2] = out[3] = z;
      first = false;
      continue;
    }
    out[0] = std::min(out[0], y);
    out[1] = std::max(out[1], y);
    out[2] = std::min(out[2], z);
    out[3] = std::max(out[3], z);
  }
  return 1;
}

int Xmq_Calc_Punkt_Dehnung_Spannung(const Xmq_Model*, const Xmq_Group* group,
                                    const Xmq_Plane* plane, double y, double z, double* strain,
                                    double* stress) {
  if (!strain && !stress) return 1;
  const Xmq_Plane p = plane ? *plane : Xmq_Plane{0.0, 0.0, 0.0, 0.0};
  double e = p.eps0 + p.kappa * (std::cos(p.theta) * y + std::sin(p.theta) * z);
  const Xmq_Stress_Strain_Law* law = group ? group->law : nullptr;
  // The prestrain and the segments come from the compiled form stored in the law, so the law must
  // have been compiled before this call.
  if (law) {
    const Xmq_Plane& own = law->compiled.own_plane;
    if (own.eps0 != 0.0 || own.kappa != 0.0)
      e += (own.eps0 + own.kappa * (std::cos(own.theta) * y + std::sin(own.theta) * z)) *
           Xmq_Get_Prestrain_Scale();
  }
  // The additional values are subtracted without testing their flag; Xmq_Set_Gruppen_Zusatzwerte
  // clears those not in force. A strain of 1 with factor 2 and a = 0.25 becomes 0.5.
  if (group) {
    const Xmq_Zusatzwerte& x = group->extra;
    e -= p.group_factor * (x.a + x.b * y + x.c * z);
  }
  if (strain) *strain = e;
  if (stress) {
    // No law, no stress.
    *stress = 0.0;
    if (law) {
      // The segment is looked up with the total strain, after prestrain and additional values. If
      // none is found the stress remains 0.
      const Xmq_Law_Segment* s = Xmq_Find_Segment(&law->compiled, e);
      if (s) *stress = Xmq_Segment_Stress(s, e);
    }
  }
  return 1;
}

// The global option is read on each call, so switching it off disables values that a group still
// holds.
int Xmq_Has_Zusatzwerte(const Xmq_Zusatzwerte* v) {
  if (!v) return 0;
  return (Xmq_Get_Globaloptionen() & Xmq_Option_Group_Strain) && (v->flags & Xmq_Zusatz_Active) &&
                 (v->a != 0.0 || v->b != 0.0 || v->c != 0.0)
             ? 1
             : 0;
}

double Xmq_Calc_Zusatzwert(const Xmq_Zusatzwerte* v, double y, double z) {
  return Xmq_Has_Zusatzwerte(v) ? v->a + v->b * y + v->c * z : 0.0;
}

int Xmq_Calc_Spannung(const Xmq_Stress_Strain_Law* law, double strain, double* stress) {
  if (!law) {
    if (stress) *stress = 0.0;
    return 0;
  }
  // Compiling happens on a local copy, so the caller's const law keeps its compiled state. The
  // copy is shallow and shares any linked law with the original.
  Xmq_Stress_Strain_Law copy = *law;
  if (!Xmq_Compile_Linie(&copy, nullptr)) {
    if (stress) *stress = 0.0;
    return 0;
  }
  const Xmq_Law_Segment* s = Xmq_Find_Segment(&copy.compiled, strain);
  if (stress) *stress = s ? Xmq_Segment_Stress(s, strain) : 0.0;
  return 1;
}

// With no law or no matching segment the outputs are not written and the result is still 1, so
// callers must preset them. Either output may be null.
int Xmq_Calc_Spannung_Tangente(const Xmq_Compiled_Law* law, double weight, double strain,
                               double* stress, double* tangent) {
  if (!law) return 1;
  const Xmq_Law_Segment* s = Xmq_Find_Segment(law, strain);
  if (!s) return 1;
  double sigma, d;
  Xmq_Segment_Stress_Tangent(s, strain, &sigma, &d);
  if (stress) *stress = weight * sigma;
  if (tangent) *tangent = weight * d;
  return 1;
}
