// Soil deduction of ground slabs and footings. What all load cases share
// (the loaded area, the column's centroid, the footing about it, its area
// and centroid) is worked out once per workspace and kept with every input
// it depends on, and the plane of the last load case asked about is kept for
// the next ask with the row's forces.
#include "punching/soil_deduction.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "base/polygon_values.h"
#include "frame/loaded_area.h"
#include "oli/text_writer.h"
#include "platform/cp850.h"
#include "platform/oli_words.h"
#include "punching/perimeter_props.h"
#include "punching/report_lines.h"
#include "punching/soil_pressure.h"
#include "punching/workspace.h"

namespace {

const Dst_Load_Case* Case_Row(const Dst_Load_List* loads, int k) {
  if (!loads || k < 0 || k >= loads->count()) return nullptr;
  // The list's second rows are used when it has them; otherwise the case's
  // own forces load the footing.
  if (static_cast<int>(loads->second_rows.size()) > k) return &loads->second_rows[k];
  return &loads->rows[k];
}

Dst_Footing_Geometry Work_Out_Geometry(const Dst_Input_Record* in) {
  Dst_Footing_Geometry g;
  // The load acts at the loaded area's centre; a wall end's at the middle
  // of its piece.
  Dst_Loaded_Area area = Dst_Decide_Loaded_Area(*in);
  g.xc = area.load_x;
  g.yc = area.load_y;
  g.loaded = std::move(area.outline);
  g.loaded_area = Calc_Polygon_Area(g.loaded.count(), g.loaded.x.data(), g.loaded.y.data());
  const Dst_Polygon& f = in->slab;
  const int m = f.count();
  g.fx.resize(m);
  g.fy.resize(m);
  for (int i = 0; i < m; ++i) {
    g.fx[i] = f.x[i] - g.xc;
    g.fy[i] = f.y[i] - g.yc;
  }
  g.area = Calc_Polygon_Area(m, g.fx.data(), g.fy.data());
  Calc_Polygon_Centroid(m, g.fx.data(), g.fy.data(), &g.xf, &g.yf);
  g.moments = Boden_Calc_Area_Moments(m, g.fx.data(), g.fy.data());
  return g;
}

// The plane of a footing under one row (memory: the open joints' planes, may
// be null).
Dst_Footing_Plane Solve_Footing_Plane(const Dst_Footing_Geometry& f, const Dst_Load_Case* row,
                                      double g, Boden_Plane_Memory* memory) {
  Dst_Footing_Plane plane;
  plane.xc = f.xc;
  plane.yc = f.yc;
  const double weight = g * f.area;
  const double N = row->v_ed + weight;
  const double M1 = weight * f.yf - row->m_ed_x;
  const double M2 = -(weight * f.xf + row->m_ed_y);
  plane.status = Boden_Calc_Strain_Plane(static_cast<int>(f.fx.size()), f.fx.data(), f.fy.data(), N,
                                         M1, M2, &plane.eps0, &plane.k1, &plane.k2, &plane.modulus,
                                         memory, &f.moments);
  return plane;
}

// The geometry's key: the footing's points and what decides the loaded area
// (Dst_Decide_Loaded_Area: the support's kind, reference point, sizes, the
// slab's kind, d and the norm), the head first.
constexpr std::size_t kGeometryHead = 9;
void Geometry_Head(const Dst_Input_Record* in, double (&head)[kGeometryHead]) {
  head[0] = in->slab.count();
  head[1] = in->column_kind;
  head[2] = in->slab_kind;
  head[3] = in->column_cx;
  head[4] = in->column_cy;
  head[5] = in->column_b;
  head[6] = in->column_h;
  head[7] = in->depth;
  head[8] = Dst_Get_Norm_Choice();
}

void Geometry_Key(const Dst_Input_Record* in, std::vector<double>* key) {
  double head[kGeometryHead];
  Geometry_Head(in, head);
  key->assign(head, head + kGeometryHead);
  key->insert(key->end(), in->slab.x.begin(), in->slab.x.end());
  key->insert(key->end(), in->slab.y.begin(), in->slab.y.end());
}

// Whether the key is the input's, bit for bit (Same_Bits), compared where
// the values stand.
bool Is_Geometry_Key(const Dst_Input_Record* in, const std::vector<double>& key) {
  const std::vector<double>& x = in->slab.x;
  const std::vector<double>& y = in->slab.y;
  if (key.size() != kGeometryHead + x.size() + y.size()) return false;
  double head[kGeometryHead];
  Geometry_Head(in, head);
  const auto same = [](const double* a, const double* b, std::size_t n) {
    return n == 0 || std::memcmp(a, b, n * sizeof(double)) == 0;
  };
  return same(key.data(), head, kGeometryHead) &&
         same(key.data() + kGeometryHead, x.data(), x.size()) &&
         same(key.data() + kGeometryHead + x.size(), y.data(), y.size());
}

// The geometry, kept in the workspace with its key (the plane kept on
// another geometry let go); without one worked out into *own.
const Dst_Footing_Geometry& Geometry_Of(const Dst_Input_Record* in, Dst_Workspace* ws,
                                        Dst_Footing_Geometry* own) {
  if (!ws) return *own = Work_Out_Geometry(in);
  Dst_Soil_Memory& soil = ws->soil;
  if (!Is_Geometry_Key(in, soil.geometry_key)) {
    Geometry_Key(in, &soil.geometry_key);
    soil.geometry = Work_Out_Geometry(in);
    soil.plane_kept = false;
  }
  return soil.geometry;
}

// The plane of a row on the geometry f (Geometry_Of with the same
// workspace), kept in the workspace with the row's forces and g until
// another is asked for; without one solved into *own.
const Dst_Footing_Plane& Plane_Of(const Dst_Footing_Geometry& f, const Dst_Load_Case* row, double g,
                                  Dst_Workspace* ws, Dst_Footing_Plane* own) {
  if (!ws) return *own = Solve_Footing_Plane(f, row, g, nullptr);
  Dst_Soil_Memory& soil = ws->soil;
  const double forces[4] = {row->v_ed, row->m_ed_x, row->m_ed_y, g};
  // The same bits (Same_Bits): 0.0 and -0.0 are other forces.
  if (!soil.plane_kept || std::memcmp(forces, soil.plane_forces, sizeof forces) != 0) {
    soil.plane = Solve_Footing_Plane(f, row, g, &soil.open_joints);
    std::memcpy(soil.plane_forces, forces, sizeof forces);
    soil.plane_kept = true;
  }
  return soil.plane;
}

// The plane's eps0 in the footing's own coordinates.
double Eps0_In_Footing(const Dst_Footing_Plane& plane) {
  return plane.eps0 - plane.k1 * plane.xc - plane.k2 * plane.yc;
}

// dV_Ed under the solved plane (k1, k2, eps0 in the polygon's coordinates)
// inside the polygon (x, y). Its area and first moments (may be null) give
// the resultant at once while the whole polygon is pressed; else the
// pressure is integrated over the polygon cut to the pressed side.
// polygon_signed_area (may be null): the polygon's Calc_Polygon_Area where
// the caller has it.
double Plane_Deduction(double eps0, double k1, double k2, double modulus, int n, const double* x,
                       const double* y, const Rs_Polygon_Moments* moments, double area, double g,
                       int* status, const double* polygon_signed_area) {
  double R = 0.0, polygon_area = 0.0;
  if (moments && dst_soil::Pressed_Resultant(eps0, k1, k2, modulus, n, x, y, *moments, &R)) {
    polygon_area = moments->area;
  } else {
    if (Boden_Calc_Resultant_Force(n, x, y, eps0, k1, k2, modulus, &R) != 0) {
      if (status) *status = DST_SOIL_NOT_INTEGRATED;
      return 0.0;
    }
    polygon_area = moments               ? moments->area
                   : polygon_signed_area ? std::fabs(*polygon_signed_area)
                                         : std::fabs(Calc_Polygon_Area(n, x, y));
  }
  if (status) *status = DST_SOIL_SOLVED;
  return dst_soil::Deduction_Of(R, polygon_area, area, g);
}

// The same of a plane given about the column's centroid, for a polygon given
// about it (about_column) or in the footing's own coordinates.
double Footing_Deduction(const Dst_Footing_Plane& plane, int n, const double* x, const double* y,
                         const Rs_Polygon_Moments* moments, bool about_column, double area,
                         double g, int* status, const double* polygon_signed_area = nullptr) {
  if (plane.status != 0) return 0.0;
  return Plane_Deduction(about_column ? plane.eps0 : Eps0_In_Footing(plane), plane.k1, plane.k2,
                         plane.modulus, n, x, y, moments, area, g, status, polygon_signed_area);
}

}  // namespace

double Dst_Calc_Footing_Soil_Deduction(const Dst_Input_Record* in, int n, double* x, double* y,
                                       double area, int case_index, const Dst_Load_List* loads,
                                       int* status, Dst_Workspace* ws) {
  if (status) *status = DST_SOIL_NO_PLANE;
  const Dst_Load_Case* row = Case_Row(loads, case_index);
  if (!row || in->slab.count() < 3 || n < 3) return 0.0;
  Dst_Footing_Geometry own_geometry;
  Dst_Footing_Plane own;
  const Dst_Footing_Plane& plane =
      Plane_Of(Geometry_Of(in, ws, &own_geometry), row, loads->slab_weight, ws, &own);
  for (int i = 0; i < n; ++i) {
    x[i] -= plane.xc;
    y[i] -= plane.yc;
  }
  return Footing_Deduction(plane, n, x, y, nullptr, true, area, loads->slab_weight, status);
}

double Dst_Calc_Soil_Deduction_Area(FILE* out, const Dst_Input_Record* in,
                                    const Rs_Contour* perimeter, const char* label,
                                    int case_index, const Dst_Load_List* loads,
                                    double* mean_pressure, Dst_Workspace* ws) {
  if (mean_pressure) *mean_pressure = 0.0;
  if (in->slab_kind == DST_SLAB_FLAT || !loads || case_index < 0 || case_index >= loads->count())
    return 0.0;
  const bool under_load = label && std::strcmp(label, "Load") == 0;
  if (!under_load && !perimeter) return 0.0;

  // Every line is written under a test of the stream: the silent checks of
  // the perimeter search format nothing, and take the perimeter's polygon
  // and its moments as they are kept with it.
  const double* x = nullptr;
  const double* y = nullptr;
  int n = 0;
  Rs_Polygon_Moments moments;
  const Rs_Polygon_Moments* known = nullptr;
  // The loaded area and the footing's geometry, where asked for.
  Dst_Footing_Geometry own_geometry;
  const Dst_Footing_Geometry* geometry = under_load || in->slab_kind == DST_SLAB_FOOTING
                                             ? &Geometry_Of(in, ws, &own_geometry)
                                             : nullptr;
  double area;
  if (under_load) {
    if (out) {
      if (loads->count() < 2)
        Oli_Write_Line(out, "╬bAbzugswert aus Sohldruck unter Lasteinleitung"_cp);
      else
        Oli_Write_Line(out,
                       "╬bAbzugswert aus Sohldruck unter Lasteinleitung für Lastkollektiv %d "_cp,
                       case_index + 1);
    }
    x = geometry->loaded.x.data();
    y = geometry->loaded.y.data();
    n = geometry->loaded.count();
    area = geometry->loaded_area;
  } else {
    if (out) Oli_Write_Line(out, "╬bAbzugswert aus Sohldruck im Rundschnitt"_cp);
    n = Rs_Contour_Polygon(perimeter, &x, &y, &moments);
    known = &moments;
    area = perimeter->area;
  }

  double deduction = 0.0;
  if (in->slab_kind == DST_SLAB_FOOTING) {
    int status = DST_SOIL_NO_PLANE;
    const Dst_Load_Case* row = Case_Row(loads, case_index);
    Dst_Footing_Plane own;
    if (row && in->slab.count() >= 3 && n >= 3)
      // Under the load the area is the polygon's own.
      deduction =
          Footing_Deduction(Plane_Of(*geometry, row, loads->slab_weight, ws, &own), n, x, y, known,
                            false, area, loads->slab_weight, &status, under_load ? &area : nullptr);
    if (out && status != DST_SOIL_SOLVED) {
      Dst_Write_Conclusion(
          out, "Keine Sohldruckverteilung ohne Zug in der Sohlfuge gefunden → kein Abzug"_oli);
    }
    if (out) Oli_Write_Line(out, "ΔV╬\\Ed╬r = %.2f kN"_oli, deduction);
  } else {
    const double sigma = loads->rows[case_index].soil_pressure;
    const double g = loads->slab_weight;
    const char* subscript = under_load ? "Last" : (label ? label : "");
    if (out) Oli_Write_Line(out, "A╬\\%s╬r = %.3f m²"_cp, subscript, area);
    deduction = dst_soil::Ground_Deduction(sigma, g, loads->own_weight_switch, area);
    if (loads->own_weight_switch) {
      if (out)
        Oli_Write_Line(out, "ΔV╬\\Ed╬r = %.3f╬/.╬r(%.2f - 1.35╬/.╬r%.2f) = %.2f kN"_oli, area, sigma,
                       g, deduction);
    } else {
      if (out)
        Oli_Write_Line(out, "ΔV╬\\Ed╬r = %.3f╬/.╬r%.2f = %.2f kN"_oli, area, sigma, deduction);
    }
  }
  Oli_Advance_Lines(out, 0.3);
  if (mean_pressure) *mean_pressure = Dst_Mean_Soil_Pressure(in, deduction, area);
  return deduction;
}

double Dst_Mean_Soil_Pressure(const Dst_Input_Record* in, double deduction, double area) {
  return in->slab_kind != DST_SLAB_FLAT && area > 0.0 ? deduction / area : 0.0;
}

double Dst_Calc_Soil_Deduction(FILE* out, const Dst_Input_Record* in, const Rs_Contour* perimeter,
                               int case_index, const Dst_Load_List* loads, Dst_Workspace* ws) {
  return Dst_Calc_Soil_Deduction_Area(out, in, perimeter, nullptr, case_index, loads, nullptr, ws);
}

Dst_Case_Soil Dst_Prepare_Case_Soil(const Dst_Input_Record* in, int case_index,
                                    const Dst_Load_List* loads, Dst_Workspace* ws) {
  Dst_Case_Soil soil;
  if (!in || in->slab_kind == DST_SLAB_FLAT || !loads || case_index < 0 ||
      case_index >= loads->count())
    return soil;
  soil.g = loads->slab_weight;
  if (in->slab_kind != DST_SLAB_FOOTING) {
    soil.kind = DST_SLAB_GROUND;
    soil.sigma = loads->rows[case_index].soil_pressure;
    soil.own_weight = loads->own_weight_switch;
    return soil;
  }
  const Dst_Load_Case* row = Case_Row(loads, case_index);
  if (!row || in->slab.count() < 3) return soil;
  // Solved here once for all the perimeters the caller asks about.
  Dst_Footing_Geometry own;
  const Dst_Footing_Plane plane = Solve_Footing_Plane(Geometry_Of(in, ws, &own), row, soil.g,
                                                      ws ? &ws->soil.open_joints : nullptr);
  soil.kind = DST_SLAB_FOOTING;
  soil.plane_status = plane.status;
  soil.eps0 = plane.eps0;
  soil.eps0_footing = Eps0_In_Footing(plane);
  soil.k1 = plane.k1;
  soil.k2 = plane.k2;
  soil.modulus = plane.modulus;
  soil.xc = plane.xc;
  soil.yc = plane.yc;
  return soil;
}

double Dst_Case_Soil_Deduction_General(const Dst_Case_Soil& soil, int n, const double* x,
                                       const double* y, const Rs_Polygon_Moments* moments,
                                       double area, int* status) {
  if (status) *status = DST_SOIL_NO_PLANE;
  if (soil.kind == DST_SLAB_GROUND)
    return dst_soil::Ground_Deduction(soil.sigma, soil.g, soil.own_weight, area);
  if (soil.kind != DST_SLAB_FOOTING || n < 3 || soil.plane_status != 0) return 0.0;
  return Plane_Deduction(soil.eps0_footing, soil.k1, soil.k2, soil.modulus, n, x, y, moments, area,
                         soil.g, status, nullptr);
}
