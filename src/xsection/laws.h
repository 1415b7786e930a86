// Stress-strain laws of the general cross-section model.
//
// A law gives the stress (kN/m², compression negative) as a function of the
// strain (mm/m). Its parameter block describes the curve; before the section
// is integrated the law is compiled into at most ten segments, each a closed
// shape function of the strain (law_compile.cpp). A law may be linked to a
// second law whose stress is added with a factor (concrete deducted at bars).
// The 25 built-in laws are shared constant records; copy one before use.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "xsection/items.h"
#include "xsection/planes.h"

struct Xmq_Model;

struct Xmq_Law_Params {
  double betaD;     // compressive strength, kN/m²
  double betaZ;     // tensile strength, kN/m²
  double epsD;      // strain at the compressive strength, mm/m (negative)
  double epsZ;      // strain at the tensile strength, mm/m
  double epsu;      // limit strain, mm/m
  double epsV;      // prestrain, mm/m
  double exponent;  // 2 parabola, 1 linear, >= 10000 rigid-plastic
  double steigung;  // slope beyond the strength (E for the rounded-steel families)
  double kappaV;    // curvature of the law's own prestrain plane
  double thetaV;    // direction of that curvature, rad
};

// The largest single-precision value: the open upper end of segment tables
// and strain ranges.
inline constexpr double Xmq_Unbounded = 3.4028234663852886e38;

// Segment kinds.
enum : int {
  Xmq_Seg_Empty = -1,
  Xmq_Seg_Constant = 0,
  Xmq_Seg_Linear = 1,
  Xmq_Seg_Parabola = 2,
  Xmq_Seg_Power = 3,
  Xmq_Seg_Rational = 4,
  Xmq_Seg_Cubic_Rational = 5,
  Xmq_Seg_Circular = 6,
};

struct Xmq_Law_Segment {
  double lower;        // origin of the local variable t
  double upper;        // upper strain bound
  double stress_jump;  // stress jump at the upper bound
  double slope_jump;   // tangent jump at the upper bound
  double offset;
  double amplitude;
  double scale;  // t = (strain - lower)·scale
  double shape;  // exponent of kinds 3 and 4; 1 for linear segments
  int kind;
};

inline constexpr int Xmq_Max_Segments = 10;

struct Xmq_Compiled_Law {
  Xmq_Plane plane;      // the strain state handed to the kernels (eps0, kappa along y')
  Xmq_Plane own_plane;  // the law's prestrain plane
  int count;
  Xmq_Law_Segment segments[Xmq_Max_Segments];
};

// Type word: bits 0-14 typ (1 concrete, 2 steel), bit 15 extern (built-in),
// bit 23 link line follows (text form only), bits 24-31 curve family.
inline constexpr std::uint32_t Xmq_Law_Extern = 0x8000u;
inline constexpr std::uint32_t Xmq_Law_Link_Line = 0x800000u;

struct Xmq_Stress_Strain_Law {
  Xmq_Item_Header header;
  std::uint32_t type;
  char* name;  // owned, may be null
  Xmq_Law_Params params;
  Xmq_Stress_Strain_Law* linked;  // holds one reference
  double link_factor;
  int linked_number;
  int reserved;
  Xmq_Compiled_Law compiled;
};

inline int Xmq_Law_Typ(const Xmq_Stress_Strain_Law* law) {
  return static_cast<int>(law->type & 0x7fffu);
}
inline int Xmq_Law_Fkt(const Xmq_Stress_Strain_Law* law) {
  return static_cast<int>(law->type >> 24);
}
// Two-sided: steel, or another typ with epsu >= 0; otherwise limited in
// compression only.
bool Xmq_Law_Is_Two_Sided(const Xmq_Stress_Strain_Law* law);

inline constexpr int Xmq_Standard_Law_Count = 25;
// The built-in laws, in search order.
const Xmq_Stress_Strain_Law* Xmq_Standard_Laws();

Xmq_Stress_Strain_Law* Xmq_Create_Spannungsdehnungslinie(int id, std::uint32_t type,
                                                         const char* name,
                                                         const Xmq_Law_Params* params);
void Xmq_Free_Spannungsdehnungslinie(Xmq_Stress_Strain_Law* law);
int Xmq_Set_Linienparameter(Xmq_Model* model, Xmq_Stress_Strain_Law* law,
                            const Xmq_Law_Params* params);
int Xmq_Assign_Spannungsdehnungslinie(Xmq_Stress_Strain_Law* destination,
                                      const Xmq_Stress_Strain_Law* source);
int Xmq_Link_Spannungsdehnungslinie(Xmq_Stress_Strain_Law* law, Xmq_Stress_Strain_Law* second,
                                    double factor);
Xmq_Stress_Strain_Law* Xmq_Copy_Spannungsdehnungslinie(const Xmq_Stress_Strain_Law* law);
const Xmq_Stress_Strain_Law* Xmq_Lookup_Standardlinie(const char* name);
// Strain range: 1 compression-limited ([-|epsu|, unbounded]), 2 two-sided.
int Xmq_Get_Dehnungsgrenzen(const Xmq_Stress_Strain_Law* law, double* lower, double* upper);
int Xmq_Make_Stahlparameter(double e_modulus, double tensile_strength, double limit_strain,
                            double hardening, Xmq_Law_Params* out);

Xmq_Stress_Strain_Law* Xmq_Read_Spannungsdehnungslinie(FILE* stream, Xmq_Model* model);
int Xmq_Write_Spannungsdehnungslinie(FILE* stream, const Xmq_Stress_Strain_Law* law);
void Xmq_Print_Spannungsdehnungslinie(FILE* stream, const Xmq_Stress_Strain_Law* law);

// Law compilation (law_compile.cpp).
struct Xmq_Compile_Options {
  std::uint32_t bits;  // 0x1 residual slope, 0x2 not for compression-limited laws,
                       // 0x4 not for two-sided laws, 0x1000 ignore the prestrain plane,
                       // 0x2000 groups' additional values take part in the integration
  double value;
};
int Xmq_Compile_Linie(Xmq_Stress_Strain_Law* law, const Xmq_Compile_Options* options);

// Stress and tangent of one strain from a compiled segment table (the rule
// the kernels use): the first segment whose upper bound is >= the strain;
// null when none holds the strain. Inline: the kernels call them at every
// integration point.
inline const Xmq_Law_Segment* Xmq_Find_Segment(const Xmq_Compiled_Law* law, double strain) {
  for (int i = 0; i < law->count; ++i)
    if (law->segments[i].upper >= strain) return &law->segments[i];
  return nullptr;
}

// σ = offset + amplitude·f(t), dσ/dε = amplitude·scale·f'(t), t = (ε − lower)·scale.
// Kinds 1 and 2 hold for any t; kinds 3 to 6 are held at f = 1 from t = 1 on.
inline void Xmq_Segment_Stress_Tangent(const Xmq_Law_Segment* s, double strain, double* stress,
                                       double* tangent) {
  double f = 0.0, df = 0.0;
  const double x = (strain - s->lower) * s->scale;
  switch (s->kind) {
    case Xmq_Seg_Empty:
      *stress = 0.0;
      if (tangent) *tangent = 0.0;
      return;
    case Xmq_Seg_Constant:
      *stress = s->offset;
      if (tangent) *tangent = 0.0;
      return;
    case Xmq_Seg_Linear:
      f = x;
      df = 1.0;
      break;
    case Xmq_Seg_Parabola:
      f = x * (2.0 - x);
      df = 2.0 * (1.0 - x);
      break;
    case Xmq_Seg_Rational:
      if (x >= 1.0) {
        f = 1.0;
      } else {
        const double k = s->shape, d = 1.0 + (k - 2.0) * x;
        f = (k - x) * x / d;
        df = (k - x * (2.0 + (k - 2.0) * x)) / (d * d);
      }
      break;
    case Xmq_Seg_Cubic_Rational:
      if (x >= 1.0) {
        f = 1.0;
      } else {
        const double d = x * x * x + 2.0;
        f = 3.0 * x / d;
        df = 6.0 * (1.0 - x * x * x) / (d * d);
      }
      break;
    case Xmq_Seg_Circular:
      if (x >= 1.0) {
        f = 1.0;
      } else {
        const double root = std::sqrt(1.0 - x * x);
        f = 1.0 - root;
        df = x / root;
      }
      break;
    default:  // power, and any kind above 6
      if (x >= 1.0) {
        f = 1.0;
      } else {
        const double n = s->shape;
        f = 1.0 - std::pow(1.0 - x, n);
        df = n * std::pow(1.0 - x, n - 1.0);
      }
      break;
  }
  *stress = s->offset + s->amplitude * f;
  if (tangent) *tangent = s->amplitude * s->scale * df;
}

inline double Xmq_Segment_Stress(const Xmq_Law_Segment* segment, double strain) {
  double stress;
  Xmq_Segment_Stress_Tangent(segment, strain, &stress, nullptr);
  return stress;
}
