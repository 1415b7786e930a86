// Section values of a cross-section model (area, centroid, second moments,
// principal axes, the stiffness term of the groups' additional values),
// computed with the integration kernels and three fixed pseudo-laws; the
// mean prestrain; the bounding box of the nodes; the strain and stress at a
// point; the stress of a single law.
#pragma once

#include <cstdint>

#include "xsection/integration.h"
#include "xsection/model.h"

struct Xmq_Section_Values {
  double area;   // Σ w·∫dA
  double ys;     // centroid (first moment when the area is 0)
  double zs;
  double zz;     // Σ w·∫z'² dA about the working origin
  double yy;     // Σ w·∫y'² dA
  double yz;     // Σ w·∫y'z' dA
  double i1;     // principal second moments, the first nearer to the y axis
  double i2;
  double alpha;  // angle of the first principal axis from y, in [−π/4, π/4]
  double g;      // Σ w·∫g² dA over groups with additional values in force
};

// Group selection: 0x1 concrete, 0x2 steel with bar-area mode != 0, 0x4 steel
// with mode 0, 0x10000 any other law.
inline constexpr std::uint32_t Xmq_Select_Concrete = 0x1;
inline constexpr std::uint32_t Xmq_Select_Steel_Designed = 0x2;
inline constexpr std::uint32_t Xmq_Select_Steel_Fixed = 0x4;
inline constexpr std::uint32_t Xmq_Select_Other = 0x10000;
inline constexpr std::uint32_t Xmq_Select_All = 0xFFFFFFF;

// Order <= 0 means all; 1: area and centroid; 2: up to the principal axes.
int Xmq_Calc_Querschnittswerte(Xmq_Model* model, std::uint32_t options, int order,
                               Xmq_Section_Values* out);
// {theta, eps0, kappa, 0}: area-weighted mean of the selected laws' prestrain.
int Xmq_Calc_Mittlere_Vordehnung(Xmq_Model* model, std::uint32_t options, double* out);
// {ymin, ymax, zmin, zmax} of the working (working != 0) or input coordinates.
int Xmq_Get_Knoten_Ausdehnung(const Xmq_Model* model, double* out, int working);

int Xmq_Calc_Punkt_Dehnung_Spannung(const Xmq_Model* model, const Xmq_Group* group,
                                    const Xmq_Plane* plane, double y, double z, double* strain,
                                    double* stress);
double Xmq_Calc_Zusatzwert(const Xmq_Zusatzwerte* values, double y, double z);
int Xmq_Has_Zusatzwerte(const Xmq_Zusatzwerte* values);
int Xmq_Calc_Spannung(const Xmq_Stress_Strain_Law* law, double strain, double* stress);
int Xmq_Calc_Spannung_Tangente(const Xmq_Compiled_Law* law, double weight, double strain,
                               double* stress, double* tangent);

// Whether a group takes part in a selection (law present, weight not 0).
bool Xmq_Group_Selected(const Xmq_Group* group, std::uint32_t options);
