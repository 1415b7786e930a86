// Strain-plane and force-vector arithmetic: polar and component forms, sums,
// changes of reference system, the neutral axis and the strain at a point.
#include "xsection/planes.h"

#include "base/math_constants.h"

#include <cmath>

namespace {

constexpr double kTwoPi = 2.0 * kPi;

// The inverse of {y0, z0, a}: a point's coordinates in the inverse system are
// its coordinates in the given one transformed back.
Xmq_System Inverse_Of(double y0, double z0, double a) {
  // A turn about the origin is undone by the opposite turn alone, so no origin has to be worked
  // out.
  if (y0 == 0.0 && z0 == 0.0) return {0.0, 0.0, -a};
  double c = std::cos(a), s = std::sin(a);
  // The new origin is the old origin seen from the turned system, with its sign reversed. For {1,
  // 0, π/2} this gives {0, 1, -π/2}.
  return {-(y0 * c + z0 * s), y0 * s - z0 * c, -a};
}

// Bit 0 of mode selects the inverse system; the other bits are ignored.
Xmq_System System_Of(double y0, double z0, double a, int mode) {
  return (mode & 1) ? Inverse_Of(y0, z0, a) : Xmq_System{y0, z0, a};
}

}  // namespace

double Xmq_Normalize_Angle(double angle) {
  if (angle < 0.0 || angle >= kTwoPi) {
    // fmod keeps the sign of its argument, so -5π/2 becomes -π/2 and the next step lifts it to
    // 3π/2.
    angle = std::fmod(angle, kTwoPi);
    if (angle < 0.0) angle += kTwoPi;
    // A tiny negative remainder such as -1e-20 rounds to exactly 2π when 2π is added, which would
    // lie outside the half-open range.
    if (angle >= kTwoPi) angle = 0.0;
  }
  return angle;
}

int Xmq_Plane_To_Components(const Xmq_Plane* plane, Xmq_Plane_Components* out) {
  if (!plane || !out) return 0;
  out->eps0 = plane->eps0;
  out->ky = plane->kappa * std::cos(plane->theta);
  out->kz = plane->kappa * std::sin(plane->theta);
  out->fourth = plane->group_factor;
  return 1;
}

int Xmq_Components_To_Plane(const Xmq_Plane_Components* components, Xmq_Plane* out) {
  if (!components || !out) return 0;
  double ky = components->ky, kz = components->kz;
  out->eps0 = components->eps0;
  out->group_factor = components->fourth;
  out->kappa = std::sqrt(ky * ky + kz * kz);
  // The direction is undefined without curvature, so it is fixed at 0. atan2 yields -π to π, hence
  // the shift into [0, 2π).
  out->theta = out->kappa == 0.0 ? 0.0 : Xmq_Normalize_Angle(std::atan2(kz, ky));
  return 1;
}

int Xmq_Components_To_Plane_Scaled(const Xmq_Plane_Components* components, double factor,
                                   Xmq_Plane* out) {
  if (!components || !out) return 0;
  // The sign goes into the components, not into kappa, so kappa stays non-negative: ky = 2, kz = 0
  // with factor 0.5 gives kappa 1 and theta π.
  Xmq_Plane_Components scaled = {-factor * components->eps0, -factor * components->ky,
                                 -factor * components->kz, 0.0};
  return Xmq_Components_To_Plane(&scaled, out);
}

int Xmq_Add_Planes(const Xmq_Plane* a, const Xmq_Plane* b, Xmq_Plane* out) {
  if (!out) return 0;
  // Both planes are read into locals before out is written, so out may be the same object as a or
  // b.
  Xmq_Plane_Components ca = {0, 0, 0, 0}, cb = {0, 0, 0, 0};
  if (a) Xmq_Plane_To_Components(a, &ca);
  if (b) Xmq_Plane_To_Components(b, &cb);
  double ky = ca.ky + cb.ky, kz = ca.kz + cb.kz;
  out->eps0 = ca.eps0 + cb.eps0;
  out->group_factor = ca.fourth + cb.fourth;
  out->kappa = std::sqrt(ky * ky + kz * kz);
  // Unlike Xmq_Components_To_Plane, the angle is left as atan2 returns it and can be negative.
  out->theta = out->kappa == 0.0 ? 0.0 : std::atan2(kz, ky);
  return 1;
}

int Xmq_Transform_Plane(const Xmq_Plane* plane, double y0, double z0, double a, Xmq_Plane* out,
                        int mode) {
  if (!plane || !out) return 0;
  Xmq_System s = System_Of(y0, z0, a, mode);
  Xmq_Plane p = *plane;
  // The strain at the new origin replaces eps0, using theta before it is turned because y0 and z0
  // are given in the old axes. With eps0 = 1, kappa = 2, theta = 0 and y0 = 0.5 the new eps0 is 2.
  p.eps0 += p.kappa * (std::cos(p.theta) * s.y0 + std::sin(p.theta) * s.z0);
  // The result is not brought back into [0, 2π); a caller that needs that range has to normalize
  // it.
  p.theta -= s.angle;
  *out = p;
  return 1;
}

int Xmq_Transform_Plane_System(const Xmq_Plane* plane, const Xmq_System* system, Xmq_Plane* out,
                               int mode) {
  if (!system) return 0;
  return Xmq_Transform_Plane(plane, system->y0, system->z0, system->angle, out, mode);
}

void Xmq_Invert_System(Xmq_System* system) {
  if (system) *system = Inverse_Of(system->y0, system->z0, system->angle);
}

int Xmq_Copy_System(const Xmq_System* source, Xmq_System* destination, int mode) {
  if (!source || !destination) return 0;
  if (source != destination) *destination = *source;
  // The inversion works on the destination, so passing the same system twice with bit 0 set
  // inverts it in place.
  if (mode & 1) Xmq_Invert_System(destination);
  return 1;
}

int Xmq_Add_Force_Vectors(const double* a, const double* b, double* out) {
  if (!out) return 0;
  for (int i = 0; i < 4; ++i) out[i] = (a ? a[i] : 0.0) + (b ? b[i] : 0.0);
  return 1;
}

int Xmq_Transform_Forces(const double* forces, double y0, double z0, double a, double* out,
                         int mode) {
  if (!forces || !out) return 0;
  Xmq_System s = System_Of(y0, z0, a, mode);
  double n = forces[0];
  // The signs follow My = ∫σ·z dA and Mz = −∫σ·y dA: N = 10 moved to y0 = 0.5, z0 = 0.2 changes My
  // by -2 and Mz by +5.
  double my = forces[1] - s.z0 * n, mz = forces[2] + s.y0 * n;
  double c = std::cos(s.angle), si = std::sin(s.angle);
  out[0] = n;
  out[1] = my * c + mz * si;
  out[2] = mz * c - my * si;
  out[3] = forces[3];
  return 1;
}

int Xmq_Transform_Forces_System(const double* forces, const Xmq_System* system, double* out,
                                int mode) {
  if (!system) return 0;
  return Xmq_Transform_Forces(forces, system->y0, system->z0, system->angle, out, mode);
}

int Xmq_Untransform_Forces(const double* forces, double y0, double z0, double a, double* out,
                           int mode) {
  if (!forces || !out) return 0;
  Xmq_System s = System_Of(y0, z0, a, mode);
  double n = forces[0];
  double c = std::cos(s.angle), si = std::sin(s.angle);
  // Rotation comes first here because y0 and z0 are measured along the unturned axes. The turned
  // moments sit in locals, so out may be the input array.
  double myr = forces[1] * c - forces[2] * si;
  double mzr = forces[1] * si + forces[2] * c;
  out[0] = n;
  out[1] = myr + s.z0 * n;
  out[2] = mzr - s.y0 * n;
  out[3] = forces[3];
  return 1;
}

int Xmq_Untransform_Forces_System(const double* forces, const Xmq_System* system, double* out,
                                  int mode) {
  if (!system) return 0;
  return Xmq_Untransform_Forces(forces, system->y0, system->z0, system->angle, out, mode);
}

// This is the strain of the plane alone; a law's prestrain and a group's additional values enter
// in Xmq_Calc_Punkt_Dehnung_Spannung.
int Xmq_Calc_Dehnung(const Xmq_Model*, const Xmq_Plane* plane, double y, double z,
                     double* strain) {
  if (!plane || !strain) return 0;
  *strain = plane->eps0 + plane->kappa * (std::cos(plane->theta) * y + std::sin(plane->theta) * z);
  return 1;
}

int Xmq_Calc_Nulllinie(const Xmq_Model* model, const Xmq_Plane* plane, double* out) {
  if (!model || !plane || !out) return 0;
  double theta = plane->theta, eps0 = plane->eps0, kappa = plane->kappa;
  // The axis runs at right angles to the curvature direction. Below -π/2 a full turn is added as
  // well, so -3π/4 gives 7π/4 and not -π/4.
  out[0] = theta < -kPi / 2 ? theta + 2.5 * kPi
                                         : theta + kPi / 2;
  double d;
  // An axis farther out than 1e10 is placed at that distance, which also avoids dividing by a zero
  // kappa. The sign follows -eps0/kappa; with kappa exactly 0 it is positive.
  if (std::fabs(kappa) * 1e10 < std::fabs(eps0))
    d = eps0 * kappa > 0.0 ? -1e10 : 1e10;
  else if (kappa != 0.0)
    d = -eps0 / kappa;
  else
    d = 0.0;  // eps0 = kappa = 0: every point lies on the axis; take the origin
  // Going d along the curvature direction reaches the foot of the perpendicular from the origin.
  // With eps0 = -1, kappa = 2 and theta = 0 this is (0.5, 0), where the strain is -1 + 2·0.5 = 0.
  out[1] = d * std::cos(theta);
  out[2] = d * std::sin(theta);
  return 1;
}
