// Internal forces of a strain plane: the walk over the groups, the effective
// plane of each group, the rotations in and out of the kernels' system, the
// chain rule for the groups' additional values, linked laws, the result
// scaling and the tension/compression split.
#include "xsection/forces.h"

#include <cmath>

#include "hostx/ptrarr.h"
#include "xsection/section_values.h"

namespace {

std::uint32_t global_options = 0;
double prestrain_scale = 1.0;
double result_scale_storage[4] = {1.0, 1.0, 1.0, 1.0};
// Null means no scaling. Otherwise it points to result_scale_storage, so the caller's array need
// not outlive the call that set it.
const double* result_scale = nullptr;

// Planes whose direction differs from the current axis by no more than this
// are integrated without a further rotation.
constexpr double kAngleTolerance = 1e-10;

// Adds a group's derived F4 and λ entries from its 3 × 3 block (chain rule
// through g = a + b·y' + c·z', ε depending on λ as −λ·g).
void Apply_Chain_Rule(Xmq_Force_Sums& s, const Xmq_Zusatzwerte& e, unsigned options) {
  // A strain y' feeds −Mz and a strain z' feeds My, hence the minus sign at b. With a = 1, b = 2,
  // c = 3 and N = 10, My = 4, Mz = 5, F4 is 10 + 12 − 10 = 12.
  if (options & Xmq_Kernel_Forces) s.f[3] = e.a * s.f[0] + e.c * s.f[1] - e.b * s.f[2];
  if (options & Xmq_Kernel_Derivatives) {
    for (int u = 0; u < 3; ++u) s.d[u][3] = e.a * s.d[u][0] + e.c * s.d[u][1] - e.b * s.d[u][2];
    // Must follow the loop above: for i = 3 it reads the F4 entries d[u][3] that have just been
    // filled in.
    for (int i = 0; i < 4; ++i) s.d[3][i] = -(e.a * s.d[0][i] + e.b * s.d[1][i] + e.c * s.d[2][i]);
  }
}

void Add_Into(Xmq_Force_Sums& target, const Xmq_Force_Sums& s) {
  Xmq_Add_Force_Sums(&target, &s, &target);
}

// Steps of one group in the current working system: effective plane,
// rotation, kernel, chain rule, rotation back.
int Integrate_Group(Xmq_Model* model, Xmq_Stress_Strain_Law* law, double eps0, double kappa,
                    double lambda, double turned_by, const Xmq_Group* group, double weight,
                    unsigned options, Xmq_Force_Sums* sums) {
  if (weight == 0.0) return 1;
  Xmq_Compiled_Law* compiled = &law->compiled;
  const bool extra_on = Xmq_Zusatzwerte_In_Integration(model, group);
  const Xmq_Plane& own = compiled->own_plane;
  const bool prestrain = own.eps0 != 0.0 || own.kappa != 0.0;

  // The group sees exactly the given plane, which already runs along y', so the kernel may add
  // straight into the shared sums without rotation or chain rule.
  if (!prestrain && !extra_on) {
    compiled->plane = {0.0, eps0, kappa, 0.0};
    return Xmq_Integrate_Group_Kernel(compiled, group, nullptr, sums, weight, options);
  }

  const Xmq_System current = model->work;
  Xmq_Zusatzwerte extra = extra_on ? Xmq_Transform_Zusatzwerte(group->extra, current)
                                   : Xmq_Zusatzwerte{};
  const Xmq_Plane effective =
      Xmq_Group_Effective_Plane(model, group, law, eps0, kappa, lambda, turned_by, true);

  // A separate accumulator is needed because the chain rule and the back rotation below may touch
  // only this group's share, not what earlier groups left in sums.
  Xmq_Force_Sums part{};
  int ok;
  double turned = 0.0;
  // With zero curvature the strain is uniform and has no direction, so the current axes serve as
  // well as any others.
  if (effective.kappa == 0.0 || std::fabs(effective.theta) <= kAngleTolerance) {
    compiled->plane = {0.0, effective.eps0, effective.kappa, 0.0};
    ok = Xmq_Integrate_Group_Kernel(compiled, group, nullptr, &part, weight, options);
  } else {
    turned = effective.theta;
    // The order matters: turn the working system, refresh the section for it, then refer the
    // additional values to it. The kernel's moments and extra must share the same axes for the
    // chain rule.
    model->work.angle = current.angle + turned;
    Xmq_Update_Querschnitt(model, 0);
    if (extra_on) extra = Xmq_Transform_Zusatzwerte(group->extra, model->work);
    compiled->plane = {0.0, effective.eps0, effective.kappa, 0.0};
    ok = Xmq_Integrate_Group_Kernel(compiled, group, nullptr, &part, weight, options);
    // Put back even when the kernel failed, since the next group and its linked law expect the
    // system that Integrate_Model set up.
    model->work = current;
    Xmq_Update_Querschnitt(model, 0);
  }
  // Applied before the rotation, while part and extra are still in the same turned axes. The
  // rotation then carries the mixed λ and F4 entries along.
  if (extra_on) Apply_Chain_Rule(part, extra, options);
  if (turned != 0.0) Xmq_Rotate_Force_Sums(&part, turned);
  Add_Into(*sums, part);
  return ok;
}

// The walk over all groups; options 0x1 for forces, 0xff with derivatives.
int Integrate_Model(Xmq_Model* model, const Xmq_Plane* plane, double law_factor,
                    unsigned options, Xmq_Force_Sums* out) {
  *out = {};
  if (!model || !plane) return 0;
  int status = 1;
  const Xmq_System saved = model->work;
  if (plane->theta != 0.0) model->work.angle = saved.angle + plane->theta;
  // Also runs for theta = 0, because a previous walk with a turned plane puts the working system
  // back without a refresh.
  Xmq_Update_Querschnitt(model, 0);

  Xmq_Force_Sums sums{};
  for (int k = 0, n = Ptrarr_Count(model->groups); k < n; ++k) {
    auto* group = static_cast<const Xmq_Group*>(Ptrarr_Get(model->groups, k));
    if (!group || !group->law) continue;
    Xmq_Stress_Strain_Law* law = group->law;
    // law_factor acts only on groups with a law of type 2 and a nonzero bar mode. There a bar
    // value of 3 with a law_factor of 0.5 gives the weight 1.5; elsewhere the weight stays 3.
    const double f = (Xmq_Law_Typ(law) == 2 && group->bar.mode != 0 ? law_factor : 1.0) *
                     group->bar.value;
    if (f == 0.0) continue;
    if (!Integrate_Group(model, law, plane->eps0, plane->kappa, plane->group_factor,
                         plane->theta, group, f, options, &sums)) {
      // A failed group marks the whole result as failed and skips its linked law, but the walk
      // goes on, so the sums still hold the other groups.
      status = 0;
      continue;
    }
    Xmq_Stress_Strain_Law* linked = law->linked;
    // The linked law is integrated over the same group as an addition to the first. Only one link
    // is followed, and a law linked to itself is not counted twice.
    if (linked && law->link_factor != 0.0 && linked != law) {
      Xmq_Force_Sums part{};
      if (!Integrate_Group(model, linked, plane->eps0, plane->kappa, plane->group_factor,
                           plane->theta, group, f * law->link_factor, options, &part))
        status = 0;
      Add_Into(sums, part);
    }
  }

  if (plane->theta != 0.0) {
    Xmq_Rotate_Force_Sums(&sums, plane->theta);
    model->work = saved;
  }
  if (result_scale) {
    const double* s = result_scale;
    // Each unknown is paired with its conjugate force: eps0-N, ky-Mz, kz-My, λ-F4.
    const int conjugate[4] = {0, 2, 1, 3};
    for (int i = 0; i < 4; ++i) sums.f[i] *= s[i];
    // Rows are scaled by the factor of the conjugate force and columns by that of the force
    // itself. A factor of 0.5 for My alone multiplies the kz-My entry by 0.25 and the other
    // entries of that row and column by 0.5.
    for (int u = 0; u < 4; ++u) {
      const double su = s[conjugate[u]];
      for (int i = 0; i < 4; ++i) sums.d[u][i] *= s[i] * su;
      // A zero factor wipes out the unknown's row and its conjugate column. The small entry where
      // they cross keeps the matrix from becoming singular through that, and it has to be set
      // after the row is scaled.
      if (su == 0.0) sums.d[u][conjugate[u]] = 1e-6;
    }
  }
  *out = sums;
  return status;
}

}  // namespace

std::uint32_t Xmq_Get_Globaloptionen() { return global_options; }

std::uint32_t Xmq_Set_Globaloptionen(std::uint32_t options) {
  std::uint32_t previous = global_options;
  global_options = options;
  return previous;
}

double Xmq_Set_Prestrain_Scale(double scale) {
  double previous = prestrain_scale;
  prestrain_scale = scale;
  return previous;
}

double Xmq_Get_Prestrain_Scale() { return prestrain_scale; }

int Xmq_Set_Ergebnisskalierung(const double* factors) {
  for (int i = 0; i < 4; ++i) result_scale_storage[i] = factors ? factors[i] : 1.0;
  result_scale = factors ? result_scale_storage : nullptr;
  return 1;
}

// With a null out the live module storage is returned, whose contents change with the next
// setting. Otherwise the factors are copied, all 1.0 when scaling is off, and a null return
// signals that state.
const double* Xmq_Get_Ergebnisskalierung(double* out) {
  if (!out) return result_scale;
  for (int i = 0; i < 4; ++i) out[i] = result_scale_storage[i];
  return result_scale ? out : nullptr;
}

int Xmq_Scale_Vector4(double* vector, const double* factors) {
  if (!vector || !factors) return 0;
  for (int i = 0; i < 4; ++i) vector[i] *= factors[i];
  return 1;
}

int Xmq_Apply_Ergebnisskalierung(double* vector) {
  if (!vector) return 0;
  if (result_scale) Xmq_Scale_Vector4(vector, result_scale);
  return 1;
}

// Needs both the module-wide option and the model's own flag; either one alone gives 0.
int Xmq_Has_Gruppenfaktor(const Xmq_Model* model) {
  if (!model) return 0;
  return (global_options & Xmq_Option_Group_Strain) && (model->flags & Xmq_Flag_Zusatz) ? 1 : 0;
}

// Rewrites g = a + b·y + c·z for axes moved to (y0, z0) and turned by the angle; the new a is the
// value at the new origin. With a = 1, b = 3, c = 0, y0 = 2 and a quarter turn, the result is a =
// 7, b = 0, c = −3.
Xmq_Zusatzwerte Xmq_Transform_Zusatzwerte(const Xmq_Zusatzwerte& v, const Xmq_System& s) {
  const double c = std::cos(s.angle), si = std::sin(s.angle);
  Xmq_Zusatzwerte out = v;
  out.a = v.a + v.b * s.y0 + v.c * s.z0;
  out.b = v.b * c + v.c * si;
  out.c = v.c * c - v.b * si;
  return out;
}

// Adds the contributions as components, since planes of different directions cannot be summed by
// their curvatures. model->work must already be the system in which eps0 and kappa are given.
Xmq_Plane Xmq_Group_Effective_Plane(const Xmq_Model* model, const Xmq_Group* group,
                                    const Xmq_Stress_Strain_Law* law, double eps0, double kappa,
                                    double lambda, double turned_by, bool with_prestrain) {
  Xmq_Plane_Components c = {eps0, kappa, 0.0, 0.0};
  const Xmq_Plane& own = law->compiled.own_plane;
  if (with_prestrain && (own.eps0 != 0.0 || own.kappa != 0.0)) {
    Xmq_Plane scaled = own;
    // The prestrain direction is fixed in the unturned system, so the turn already made is taken
    // off. This works on a copy; the law's own plane stays unchanged.
    scaled.theta -= turned_by;
    scaled.eps0 *= prestrain_scale;
    scaled.kappa *= prestrain_scale;
    Xmq_Plane_Components p;
    Xmq_Plane_To_Components(&scaled, &p);
    c.eps0 += p.eps0;
    c.ky += p.ky;
    c.kz += p.kz;
  }
  if (lambda != 0.0 && Xmq_Zusatzwerte_In_Integration(model, group)) {
    const Xmq_Zusatzwerte e = Xmq_Transform_Zusatzwerte(group->extra, model->work);
    c.eps0 -= lambda * e.a;
    c.ky -= lambda * e.b;
    c.kz -= lambda * e.c;
  }
  // The curvature comes out non-negative and the sign moves into the direction: ky = 3, kz = 4
  // gives 5 at about 0.927, while ky = −2, kz = 0 gives 2 at π.
  Xmq_Plane effective = {0.0, c.eps0, std::sqrt(c.ky * c.ky + c.kz * c.kz), 0.0};
  if (effective.kappa != 0.0) effective.theta = std::atan2(c.kz, c.ky);
  return effective;
}

bool Xmq_Zusatzwerte_In_Integration(const Xmq_Model* model, const Xmq_Group* group) {
  // Reads the bits stored in the model, not global_options, unlike Xmq_Has_Gruppenfaktor.
  return (model->compile.bits & 0x2000) && Xmq_Has_Zusatzwerte(&group->extra);
}

// Both the force pair My, Mz and the unknown pair ky, kz turn like vectors, so the derivative
// block is turned from both sides. N, F4 and their own derivatives by eps0 and λ stay as they are.
void Xmq_Rotate_Force_Sums(Xmq_Force_Sums* s, double angle) {
  const double c = std::cos(angle), si = std::sin(angle);
  auto turn = [c, si](double& y, double& z) {
    // Copies are needed because y is overwritten before z is computed from it.
    const double a = y, b = z;
    y = a * c - b * si;
    z = b * c + a * si;
  };
  turn(s->f[1], s->f[2]);
  for (int u = 0; u < 4; ++u) turn(s->d[u][1], s->d[u][2]);
  for (int i = 0; i < 4; ++i) turn(s->d[1][i], s->d[2][i]);
}

int Calc_BTN_Querschnitt_Schnittgroessen(Xmq_Model* model, const Xmq_Plane* plane,
                                         double law_factor, double* out) {
  if (!out) return 0;
  return Xmq_Integrate_Querschnitt(model, plane, out, law_factor);
}

int Xmq_Integrate_Querschnitt(Xmq_Model* model, const Xmq_Plane* plane, double* out,
                              double law_factor) {
  if (!out) return 0;
  Xmq_Force_Sums sums;
  int status = Integrate_Model(model, plane, law_factor, Xmq_Kernel_Forces, &sums);
  // Copied whatever the status: zeros for a null model or plane, and the sums as far as they were
  // formed when a group failed.
  for (int i = 0; i < 4; ++i) out[i] = sums.f[i];
  return status;
}

int Xmq_Integrate_Querschnitt_Ableitungen(Xmq_Model* model, const Xmq_Plane* plane,
                                          double law_factor, Xmq_Force_Sums* out) {
  if (!out) return 0;
  return Integrate_Model(model, plane, law_factor, Xmq_Kernel_All, out);
}

int Xmq_Integrate_Gruppe_Mit_Linie(Xmq_Model* model, Xmq_Stress_Strain_Law* law,
                                   const Xmq_Plane* plane, const Xmq_Group* group, double weight,
                                   Xmq_Force_Sums* sums, unsigned options) {
  // Comes before the null checks, so a zero weight counts as success whatever the other arguments
  // are.
  if (weight == 0.0) return 1;
  if (!model || !law || !plane || !group || !sums) return 0;
  // plane->theta is ignored. The bar value, law factor, linked law and result scaling are not
  // applied here either, so a caller who wants the first two must put them into weight.
  return Integrate_Group(model, law, plane->eps0, plane->kappa, plane->group_factor, 0.0, group,
                         weight, options, sums);
}

int Xmq_Calc_Zug_Druck_Resultierende(Xmq_Model* model, const Xmq_Plane* plane,
                                     double law_factor, double* out) {
  if (!model || !plane || !out) return 0;
  for (int side = 1; side <= 2; ++side) {
    // Compiles the lines for one side only, so the ordinary integration then yields just that
    // part.
    Xmq_Compile_Linien_Seite(model, side);
    double f[4];
    Xmq_Integrate_Querschnitt(model, plane, f, law_factor);
    double* part = out + 3 * (side - 1);
    part[0] = f[0];
    // The point follows from N·y = −Mz and N·z = My: N = 200, My = 50, Mz = −20 gives y = 0.1 and
    // z = 0.25. A side without force gets the point (0, 0).
    part[1] = f[0] != 0.0 ? -f[2] / f[0] : 0.0;
    part[2] = f[0] != 0.0 ? f[1] / f[0] : 0.0;
  }
  // Restores the lines for both sides; without it later integrations of this model would still see
  // only side 2.
  Xmq_Compile_Linien_Seite(model, 0);
  return 1;
}
