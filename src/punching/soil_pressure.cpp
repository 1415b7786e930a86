// Soil pressure under a footing through the strain plane of a section
// without tension.
//
// The section model measures its first axis the other way round, so every
// polygon goes in mirrored in x (and reversed, which keeps its orientation);
// the plane and the moments are turned back on the way out.
//
// Both operations are pure functions of their arguments, and the punching
// check asks for the same ones over and over: the plane of a footing under
// one load case for every trial perimeter of the search and again for the
// report, the resultant over one perimeter for beta and again for the
// deduction, and the planes of all load cases over the same few hundred
// trial perimeters. So the last planes, the last resultants and the models
// of the last polygons are kept, keyed by the exact bits of the arguments:
// a result found again is the one computed before, bit for bit. Module
// storage, not re-entrant.
#include "punching/soil_pressure.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>
#include <optional>
#include <vector>

#include "base/messages.h"
#include "geometry/polygon_ops.h"
#include "punching/recent_results.h"
#include "xsection/forces.h"
#include "xsection/polygon_section.h"
#include "xsection/strain_state.h"

namespace {

// The law of the soil: linear in compression, no tension; the stress is
// modulus times the strain.
Xmq_Stress_Strain_Law* Boden_Soil_Law(double modulus) {
  const Xmq_Law_Params p = {1000.0 * modulus, 1000.0 * modulus, -1000.0, 0.0, -1000.0,
                            0.0,               1.0,               0.0,     0.0, 0.0};
  return Xmq_Create_Spannungsdehnungslinie(1, 1, "", &p);
}

// A model of the mirrored polygon; null when it cannot be built.
Xmq_Model* Soil_Model(int n, const double* x, const double* y, double modulus) {
  if (n < 3 || !x || !y) return nullptr;
  std::vector<double> mx(n), my(n);
  for (int i = 0; i < n; ++i) {
    mx[i] = -x[n - 1 - i];
    my[i] = y[n - 1 - i];
  }
  // A perimeter whose cut runs along a face gives pieces of no length, and
  // with them repeated points that would be edges of no length.
  n = Geo2d_Remove_Duplicate_Vertices(n, mx.data(), my.data());
  if (n < 3) return nullptr;
  Geo2d_Make_Counterclockwise(n, mx.data(), my.data());
  Xmq_Stress_Strain_Law* law = Boden_Soil_Law(modulus);
  if (!law) return nullptr;
  Xmq_Model* model =
      Xmq_Build_Polygonquerschnitt(1, n, mx.data(), my.data(), 0, nullptr, nullptr, nullptr, law,
                                   nullptr);
  Xmq_Free_Spannungsdehnungslinie(law);  // the model keeps a copy
  return model;
}

// The point count, the points, then the other arguments.
void Make_Key(std::vector<double>* key, int n, const double* x, const double* y,
              std::initializer_list<double> rest) {
  key->clear();
  key->push_back(n);
  key->insert(key->end(), x, x + n);
  key->insert(key->end(), y, y + n);
  key->insert(key->end(), rest);
}

// Enough planes for the load cases of a large list: the report asks for
// each case's plane again after the search.
struct Plane_Result {
  int status;
  double eps0, k1, k2, modulus;
};
Recent_Results<Plane_Result> recent_planes(2048);

struct Resultant_Result {
  double R, M1, M2;
};
Recent_Results<Resultant_Result> recent_resultants(16);

// The models of the last polygons of the resultants: the search integrates
// the planes of every load case over the same trial perimeters. A model is
// only read by the integration (its working system is put back after each
// call), so a kept model gives the forces of a fresh one. Never destroyed,
// so that the models stay reachable to the end of the program.
Recent_Results<Xmq_Model*>& Kept_Models() {
  static auto* kept = new Recent_Results<Xmq_Model*>(64);
  return *kept;
}

// The model of the polygon for the modulus (the key holds both); null when
// none can be built.
Xmq_Model* Resultant_Model(const std::vector<double>& key, int n, const double* x, const double* y,
                           double modulus) {
  if (Xmq_Model** known = Kept_Models().Find(key)) return *known;
  Xmq_Model* model = Soil_Model(n, x, y, modulus);
  if (!model) return nullptr;
  std::optional<Xmq_Model*> evicted;
  Kept_Models().Keep(key, model, &evicted);
  if (evicted) Xmq_Free_Querschnitt(*evicted);
  return model;
}

int Solve_Strain_Plane(int n, const double* x, const double* y, double N, double M_x, double M_y,
                       double* eps0, double* k1, double* k2, double* modulus) {
  *eps0 = *k1 = *k2 = *modulus = 0.0;
  Xmq_Model* model = Soil_Model(n, x, y, BODEN_MODULUS);
  if (!model) return 1;
  const double load[4] = {-N, -M_x, M_y, 0.0};
  const Xmq_Solver_Control control = {1e-6, 100};
  Xmq_Strain_Plane plane{};
  const int found = Xmq_Calc_Dehnungsebene(model, load, 1.0, &control, &plane, 0);
  Xmq_Free_Querschnitt(model);
  if (!found) return 1;
  *eps0 = plane.eps0;
  *k1 = -std::cos(plane.theta) * plane.kappa;
  *k2 = std::sin(plane.theta) * plane.kappa;
  *modulus = BODEN_MODULUS;
  return 0;
}

}  // namespace

int Boden_Calc_Strain_Plane(int n, const double* x, const double* y, double N, double M_x,
                            double M_y, double* eps0, double* k1, double* k2, double* modulus) {
  static std::vector<double> key;
  Make_Key(&key, n < 0 || !x || !y ? 0 : n, x, y, {N, M_x, M_y});
  Plane_Result r;
  if (const Plane_Result* known = recent_planes.Find(key)) {
    r = *known;
  } else {
    r.status = Solve_Strain_Plane(n, x, y, N, M_x, M_y, &r.eps0, &r.k1, &r.k2, &r.modulus);
    recent_planes.Keep(key, r);
  }
  *eps0 = r.eps0;
  *k1 = r.k1;
  *k2 = r.k2;
  *modulus = r.modulus;
  return r.status;
}

double Boden_Pressure_Of_Plane(double eps0, double k1, double k2, double modulus, double px,
                               double py) {
  return std::fabs(std::min((k1 * px + k2 * py + eps0) * modulus, 0.0));
}

double Boden_Calc_Pressure_At(int n, const double* x, const double* y, double N, double M_x,
                              double M_y, double px, double py) {
  double eps0, k1, k2, modulus;
  if (Boden_Calc_Strain_Plane(n, x, y, N, M_x, M_y, &eps0, &k1, &k2, &modulus) != 0) return -1.0;
  return Boden_Pressure_Of_Plane(eps0, k1, k2, modulus, px, py);
}

int Boden_Calc_Corner_Pressures(int n, const double* x, const double* y, double N, double M_x,
                                double M_y, double* p) {
  double eps0, k1, k2, modulus;
  const int status = Boden_Calc_Strain_Plane(n, x, y, N, M_x, M_y, &eps0, &k1, &k2, &modulus);
  for (int i = 0; i < n; ++i)
    p[i] = status == 0 ? Boden_Pressure_Of_Plane(eps0, k1, k2, modulus, x[i], y[i]) : -1.0;
  return status;
}

double Boden_Calc_Max_Pressure(int n, const double* x, const double* y, double N, double M_x,
                               double M_y) {
  if (n < 1) return -1.0;
  std::vector<double> p(n);
  if (Boden_Calc_Corner_Pressures(n, x, y, N, M_x, M_y, p.data()) != 0) return -1.0;
  const double hi = *std::max_element(p.begin(), p.end());
  const double lo = *std::min_element(p.begin(), p.end());
  return std::fabs(hi) >= std::fabs(lo) ? hi : lo;
}

double Boden_Calc_Max_Pressure_Rect(double b_x, double b_y, double x_0, double y_0, double N,
                                    double M_x, double M_y) {
  double x[4], y[4];
  Geo2d_Build_Rectangle(b_x, b_y, x_0, y_0, x, y);
  return Boden_Calc_Max_Pressure(4, x, y, N, M_x, M_y);
}

double Boden_Calc_Max_Pressure_Circle(double r, double x_0, double y_0, double N, double M_x,
                                      double M_y) {
  double x[32], y[32];
  Geo2d_Build_Area_Equal_Polygon(r, x_0, y_0, 32, x, y);
  return Boden_Calc_Max_Pressure(32, x, y, N, M_x, M_y);
}

int Boden_Calc_Resultant(int n, const double* x, const double* y, double eps0, double k1,
                         double k2, double modulus, double* R, double* M1, double* M2) {
  *R = *M1 = *M2 = 0.0;
  static std::vector<double> key;
  Make_Key(&key, n < 0 || !x || !y ? 0 : n, x, y, {eps0, k1, k2, modulus});
  if (const Resultant_Result* known = recent_resultants.Find(key)) {
    *R = known->R;
    *M1 = known->M1;
    *M2 = known->M2;
    return 0;
  }
  static std::vector<double> model_key;
  Make_Key(&model_key, n < 0 || !x || !y ? 0 : n, x, y, {modulus});
  Xmq_Model* model = Resultant_Model(model_key, n, x, y, modulus);
  if (!model) return 1;
  const double kappa = std::sqrt(k1 * k1 + k2 * k2);
  double theta = kappa > 0.0 ? std::atan2(k2, -k1) : 0.0;
  if (theta < 0.0) theta += 2.0 * std::numbers::pi;
  const Xmq_Plane plane = {theta, eps0, kappa, 0.0};
  double forces[4] = {0.0, 0.0, 0.0, 0.0};
  const int ok = Calc_BTN_Querschnitt_Schnittgroessen(model, &plane, 1.0, forces);
  if (!ok) {
    // Not kept: a repeated failure gives its message again.
    Msg_Print("%s", "Fehler in Calc_BTN_Querschnitt_Schnittgroessen");
    return 1;
  }
  *R = -forces[0];
  *M1 = -forces[1];
  *M2 = forces[2];
  recent_resultants.Keep(key, {*R, *M1, *M2});
  return 0;
}
