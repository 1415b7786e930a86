// Strain planes, reference systems and force vectors of the cross-section
// model, and their arithmetic.
//
// A strain plane in polar form gives ε(y, z) = eps0 + kappa·(cos theta·y +
// sin theta·z) (mm/m, y and z in m, kappa ≥ 0), with a fourth value, the
// factor on the groups' additional values. In component form it is
// ε = eps0 + ky·y + kz·z. A reference system is an origin and a rotation.
// A force vector is {N, My, Mz, F4} with My = ∫σ·z dA and Mz = −∫σ·y dA.
#pragma once

struct Xmq_Plane {
  double theta;         // direction of the curvature vector, rad
  double eps0;          // strain at the origin, mm/m
  double kappa;         // magnitude of the curvature, mm/m per m
  double group_factor;  // factor λ on the groups' additional values
};

struct Xmq_Plane_Components {
  double eps0, ky, kz, fourth;
};

struct Xmq_System {
  double y0, z0, angle;  // origin (m) and rotation (rad)
};

int Xmq_Plane_To_Components(const Xmq_Plane* plane, Xmq_Plane_Components* out);
// theta in [0, 2π); 0 when kappa is 0.
int Xmq_Components_To_Plane(const Xmq_Plane_Components* components, Xmq_Plane* out);
// Polar form of −factor × (eps0, ky, kz); fourth 0.
int Xmq_Components_To_Plane_Scaled(const Xmq_Plane_Components* components, double factor,
                                   Xmq_Plane* out);
// Component-wise sum; theta in (−π, π], 0 when kappa is 0. Null counts as zero.
int Xmq_Add_Planes(const Xmq_Plane* a, const Xmq_Plane* b, Xmq_Plane* out);
// The same plane seen from the system {y0, z0, a}; mode bit 1: inverse system.
int Xmq_Transform_Plane(const Xmq_Plane* plane, double y0, double z0, double a, Xmq_Plane* out,
                        int mode);
int Xmq_Transform_Plane_System(const Xmq_Plane* plane, const Xmq_System* system, Xmq_Plane* out,
                               int mode);

// Copies a system; mode bit 1 inverts the destination afterwards.
int Xmq_Copy_System(const Xmq_System* source, Xmq_System* destination, int mode);
// Inverse of a system in place.
void Xmq_Invert_System(Xmq_System* system);

// out = a + b over four values; null counts as zero.
int Xmq_Add_Force_Vectors(const double* a, const double* b, double* out);
// Forces referred to the system {y0, z0, a} (moments shifted, then rotated).
int Xmq_Transform_Forces(const double* forces, double y0, double z0, double a, double* out,
                         int mode);
int Xmq_Transform_Forces_System(const double* forces, const Xmq_System* system, double* out,
                                int mode);
// The inverse: rotate back, then shift.
int Xmq_Untransform_Forces(const double* forces, double y0, double z0, double a, double* out,
                           int mode);
int Xmq_Untransform_Forces_System(const double* forces, const Xmq_System* system, double* out,
                                  int mode);

// Strain at (y, z); the model argument is not used.
struct Xmq_Model;
int Xmq_Calc_Dehnung(const Xmq_Model* model, const Xmq_Plane* plane, double y, double z,
                     double* strain);
// Neutral axis: {direction, y, z of the point nearest to the origin}.
int Xmq_Calc_Nulllinie(const Xmq_Model* model, const Xmq_Plane* plane, double* out);

// Angle moved into [0, 2π).
double Xmq_Normalize_Angle(double angle);
