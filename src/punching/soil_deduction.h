// The soil pressure deducted inside a perimeter (or under the loaded area)
// of ground slabs and single footings: V_Ed,red = V_Ed - dV_Ed. A ground
// slab takes the mean soil pressure given with the load case (less 1.35
// times the slab's own weight when the list says so); a footing takes the
// pressure of the footing without tension in the joint under the load case's
// forces and its own weight, less its own weight. Flat slabs deduct nothing.
//
// What the load cases share (the loaded area, the column's centroid, the
// footing about it, its area, centroid and moments) and the plane of the last
// load case asked about are kept in the run's workspace (punching/workspace.h),
// each with every input it depends on; without a workspace they are worked
// out anew.
#pragma once

#include <algorithm>
#include <cstdio>
#include <vector>

#include "frame/input_data.h"
#include "punching/perimeter_props.h"
#include "punching/rundschnitt.h"
#include "punching/soil_pressure.h"

struct Dst_Workspace;

// Status of a footing's deduction.
inline constexpr int DST_SOIL_SOLVED = 0;
inline constexpr int DST_SOIL_NO_PLANE = 1;        // no pressure without tension carries the forces
inline constexpr int DST_SOIL_NOT_INTEGRATED = 2;  // the pressure could not be integrated

// The soil plane of a footing under one row, solved about the column's
// centroid (xc, yc) for the row's forces and the footing's weight g A_f; and
// what the planes of all load cases share: the column's centroid, the
// footing about it, its area, centroid and moments; with them the loaded
// area that every case's deduction under the load takes.
struct Dst_Footing_Plane {
  int status = 1;  // 0 solved
  double eps0 = 0.0, k1 = 0.0, k2 = 0.0, modulus = 0.0;
  double xc = 0.0, yc = 0.0;
};
struct Dst_Footing_Geometry {
  double xc = 0.0, yc = 0.0;
  std::vector<double> fx, fy;  // the footing about (xc, yc)
  double area = 0.0, xf = 0.0, yf = 0.0;
  Boden_Area_Moments moments;  // of the footing about (xc, yc), for its planes
  Dst_Polygon loaded;          // the loaded area's outline (Dst_Decide_Loaded_Area)
  double loaded_area = 0.0;    // its Calc_Polygon_Area
};
// The soil kept for a run: the geometry with the inputs it comes from (the
// footing's points, the support's kind, reference point and sizes, the
// slab's kind, d and the norm); the last plane asked about on it with the
// row's V_Ed, M_x, M_y and g (the report asks for one case's plane in turn
// for each of its sections), let go with the geometry; the open joints'
// planes.
struct Dst_Soil_Memory {
  std::vector<double> geometry_key;  // empty: no geometry kept
  Dst_Footing_Geometry geometry;
  bool plane_kept = false;
  double plane_forces[4] = {};  // V_Ed, M_x, M_y, g
  Dst_Footing_Plane plane;
  Boden_Plane_Memory open_joints;
};

// dV_Ed of one load case inside the perimeter, reported when a stream is
// given. ws (may be null) keeps the footing's geometry and planes for the
// next ask; so below.
double Dst_Calc_Soil_Deduction(FILE* out, const Dst_Input_Record* input,
                               const Rs_Contour* perimeter, int case_index,
                               const Dst_Load_List* loads, Dst_Workspace* ws = nullptr);

// The same with a label: "Load" takes the loaded area (the column polygon)
// instead of the perimeter; another label is the subscript of the area.
// The mean pressure out (may be null) is dV_Ed divided by the area.
double Dst_Calc_Soil_Deduction_Area(FILE* out, const Dst_Input_Record* input,
                                    const Rs_Contour* perimeter, const char* label, int case_index,
                                    const Dst_Load_List* loads, double* mean_pressure,
                                    Dst_Workspace* ws = nullptr);

// The mean soil pressure dV_Ed / A that the deduction of an area A reports
// (0 for flat slabs and for no area).
double Dst_Mean_Soil_Pressure(const Dst_Input_Record* input, double deduction, double area);

// dV_Ed of a footing inside the polygon (x, y) of area A: the forces are the
// load case's second row when the list has second rows, else its own row,
// plus the footing's weight g A_f. The polygon is shifted in place to the
// column's centroid. When no pressure is found the result is 0 and the
// status (may be null) says why.
double Dst_Calc_Footing_Soil_Deduction(const Dst_Input_Record* input, int n, double* x, double* y,
                                       double area, int case_index, const Dst_Load_List* loads,
                                       int* status, Dst_Workspace* ws = nullptr);

// The soil of one load case, ready for the deduction inside many perimeters
// (the perimeter search asks for it at every trial perimeter): the footing's
// plane about the column's centroid, solved once, or the ground slab's mean
// pressure. kind: the slab kind (DST_SLAB_GROUND, DST_SLAB_FOOTING), or
// DST_SLAB_FLAT where nothing is deducted (a flat slab, no row, no footing
// polygon).
struct Dst_Case_Soil {
  int kind = DST_SLAB_FLAT;
  int plane_status = DST_SOIL_NO_PLANE;  // footing: 0 when a plane carries the forces
  double eps0 = 0.0, k1 = 0.0, k2 = 0.0, modulus = 0.0;
  double xc = 0.0, yc = 0.0;  // the column's centroid, the plane's origin
  double eps0_footing = 0.0;  // eps0 of the same plane in the footing's coordinates
  double g = 0.0;             // the slab's or footing's weight per area, kN/m²
  double sigma = 0.0;         // ground slab: the case's mean soil pressure, kN/m²
  int own_weight = 0;         // ground slab: less 1.35 g
};
Dst_Case_Soil Dst_Prepare_Case_Soil(const Dst_Input_Record* input, int case_index,
                                    const Dst_Load_List* loads, Dst_Workspace* ws = nullptr);
// dV_Ed inside a perimeter given by its polygon (x, y; n points, in the
// footing's coordinates), the polygon's area and first moments, and the
// perimeter's own area. The same value as Dst_Calc_Soil_Deduction of the
// perimeter whose polygon it is. status (may be null) as there.
// The steps of a footing's deduction that the search takes at every trial
// perimeter, here so that they are compiled into it.
namespace dst_soil {
// The resultant of the pressure -modulus (k1 x + k2 y + eps0) over a polygon
// it presses everywhere, from the polygon's area and first moments; false
// when a vertex is not pressed. Pressed at once when pressed at the corner of
// the polygon's box where the strain is largest.
// The strain at the corner of the polygon's box where it is largest is
// tension (the vertices must be looked at).
// The strain at the box's corner (x, y) is tension: (x, y) is the corner
// of the larger x where k1 > 0, of the smaller where not, and so in y.
inline bool Tension_At(double eps0, double k1, double k2, double x, double y) {
  return k1 * x + k2 * y + eps0 > 0.0;
}
inline bool Box_Reaches_Tension(double eps0, double k1, double k2, const Rs_Polygon_Moments& m) {
  return Tension_At(eps0, k1, k2, k1 > 0.0 ? m.x_max : m.x_min, k2 > 0.0 ? m.y_max : m.y_min);
}
// The resultant over a pressed polygon of area a and first moments s_x, s_y.
inline double Pressed_Resultant_Of(double eps0, double k1, double k2, double modulus, double s_x,
                                   double s_y, double a) {
  return -modulus * (k1 * s_x + k2 * s_y + eps0 * a);
}
inline bool Pressed_Resultant(double eps0, double k1, double k2, double modulus, int n,
                              const double* x, const double* y, const Rs_Polygon_Moments& m,
                              double* R) {
  if (Box_Reaches_Tension(eps0, k1, k2, m))
    for (int i = 0; i < n; ++i)
      if (!(k1 * x[i] + k2 * y[i] + eps0 <= 0.0)) return false;
  *R = Pressed_Resultant_Of(eps0, k1, k2, modulus, m.s_x, m.s_y, m.area);
  return true;
}
// dV_Ed of the resultant R over a polygon of polygon_area. The polygon of an
// arc-bounded perimeter encloses a little more than the perimeter (its
// vertices lie outside the arcs): the resultant is taken for the
// perimeter's own area, so a uniform pressure deducts exactly pressure
// times area; the own weight g comes off.
inline double Deduction_Of(double R, double polygon_area, double area, double g) {
  if (polygon_area > 0.0 && area > 0.0) R *= area / polygon_area;
  return std::max(R - area * g, 0.0);
}
// A ground slab's deduction: the mean pressure over the area, less 1.35 g
// when the list says so.
inline double Ground_Deduction(double sigma, double g, int own_weight, double area) {
  return own_weight ? std::max(sigma * area - 1.35 * g * area, 0.0) : sigma * area;
}
}  // namespace dst_soil

double Dst_Case_Soil_Deduction_General(const Dst_Case_Soil& soil, int n, const double* x,
                                       const double* y, const Rs_Polygon_Moments* moments,
                                       double area, int* status);

inline double Dst_Case_Soil_Deduction(const Dst_Case_Soil& soil, int n, const double* x,
                                      const double* y, const Rs_Polygon_Moments* moments,
                                      double area, int* status) {
  double R;
  if (soil.kind == DST_SLAB_FOOTING && n >= 3 && soil.plane_status == 0 && moments &&
      dst_soil::Pressed_Resultant(soil.eps0_footing, soil.k1, soil.k2, soil.modulus, n, x, y,
                                  *moments, &R)) {
    if (status) *status = DST_SOIL_SOLVED;
    return dst_soil::Deduction_Of(R, moments->area, area, soil.g);
  }
  return Dst_Case_Soil_Deduction_General(soil, n, x, y, moments, area, status);
}

// Whether Dst_Case_Soil_Deduction reads the polygon's points (else they may
// be null): a footing's solved plane whose tension the polygon's box reaches.
inline bool Dst_Case_Soil_Reads_Points(const Dst_Case_Soil& soil, int n,
                                       const Rs_Polygon_Moments& moments) {
  return soil.kind == DST_SLAB_FOOTING && n >= 3 && soil.plane_status == 0 &&
         dst_soil::Box_Reaches_Tension(soil.eps0_footing, soil.k1, soil.k2, moments);
}
