// Soil pressure under a single footing: the footing is a section of a
// linear material that carries no tension, and the strain plane that holds
// the column forces and the footing's weight gives the pressure everywhere.
//
// While the whole footing is pressed (no corner lifts) the pressure is the
// linear p = N/A + b (x - x_s) + c (y - y_s) of the footing's area, centroid
// and second moments about it: a 2x2 solve for the slopes. Only when that
// plane would pull at a vertex (an open joint) does the strain plane of the
// section without tension come from the hybrid solver of the general
// cross-section model. The resultant of a plane over a polygon is the
// integral of the linear pressure over the polygon cut to the pressed side
// of the zero line, from the cut polygon's area, first and second moments.
//
// The solver's planes are kept in the caller's memory, keyed by the exact
// bits of the arguments (a plane found again is the one computed before, bit
// for bit): the report asks again for the plane of each load case the search
// solved.
#include "punching/soil_pressure.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

#include "geometry/polygon_ops.h"
#include "punching/recent_results.h"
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

// The area and first moments, and the second moments when kSecond (each
// the same sum either way).
template <bool kSecond = true>
Boden_Area_Moments Moments_Of(int n, const double* x, const double* y) {
  Boden_Area_Moments m;
  for (int i = 0, j = n - 1; i < n; j = i++) {
    const double cross = x[j] * y[i] - x[i] * y[j];
    m.a += cross;
    m.sx += (x[j] + x[i]) * cross;
    m.sy += (y[j] + y[i]) * cross;
    if constexpr (kSecond) {
      m.ixx += (x[j] * x[j] + x[j] * x[i] + x[i] * x[i]) * cross;
      m.iyy += (y[j] * y[j] + y[j] * y[i] + y[i] * y[i]) * cross;
      m.ixy += (x[j] * y[i] + 2.0 * x[j] * y[j] + 2.0 * x[i] * y[i] + x[i] * y[j]) * cross;
    }
  }
  m.a /= 2.0;
  m.sx /= 6.0;
  m.sy /= 6.0;
  if constexpr (kSecond) {
    m.ixx /= 12.0;
    m.iyy /= 12.0;
    m.ixy /= 24.0;
  }
  return m;
}


// The plane of a fully pressed polygon: p = N/A + b (x - x_s) + c (y - y_s)
// with int p x dA = -M_y and int p y dA = M_x. false when the polygon has no
// area or the plane pulls at a vertex.
bool Full_Contact_Plane(int n, const double* x, const double* y, const Boden_Area_Moments* moments,
                        double N, double M_x, double M_y, double* eps0, double* k1, double* k2) {
  if (n < 3 || !(N > 0.0)) return false;
  Boden_Area_Moments m = moments ? *moments : Moments_Of(n, x, y);
  if (m.a < 0.0) {
    m.a = -m.a, m.sx = -m.sx, m.sy = -m.sy;
    m.ixx = -m.ixx, m.iyy = -m.iyy, m.ixy = -m.ixy;
  }
  if (!(m.a > 0.0)) return false;
  const double xs = m.sx / m.a, ys = m.sy / m.a;
  // Second moments about the centroid.
  const double jxx = m.ixx - xs * m.sx, jyy = m.iyy - ys * m.sy, jxy = m.ixy - xs * m.sy;
  const double det = jxx * jyy - jxy * jxy;
  if (!(det > 1e-12 * m.a * m.a * m.a * m.a)) return false;
  const double p0 = N / m.a;
  // Moments of the pressure about the centroid.
  const double tx = -M_y - N * xs;  // int p (x - x_s) dA
  const double ty = M_x - N * ys;   // int p (y - y_s) dA
  const double b = (tx * jyy - ty * jxy) / det;
  const double c = (ty * jxx - tx * jxy) / det;
  for (int i = 0; i < n; ++i)
    if (p0 + b * (x[i] - xs) + c * (y[i] - ys) < 0.0) return false;
  // p = -(k1 x + k2 y + eps0) modulus.
  *k1 = -b / BODEN_MODULUS;
  *k2 = -c / BODEN_MODULUS;
  *eps0 = -(p0 - b * xs - c * ys) / BODEN_MODULUS;
  return true;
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

// The plane of an open joint: a kept one or the solver's.
Boden_Plane Open_Joint_Plane(int n, const double* x, const double* y, double N, double M_x,
                             double M_y, Boden_Plane_Memory* memory) {
  if (memory) {
    Make_Key(&memory->key, n < 0 || !x || !y ? 0 : n, x, y, {N, M_x, M_y});
    if (const Boden_Plane* known = memory->planes.Find(memory->key)) return *known;
  }
  Boden_Plane r;
  r.status = Solve_Strain_Plane(n, x, y, N, M_x, M_y, &r.eps0, &r.k1, &r.k2, &r.modulus);
  if (memory) memory->planes.Keep(memory->key, r);
  return r;
}

}  // namespace

Boden_Area_Moments Boden_Calc_Area_Moments(int n, const double* x, const double* y) {
  return Moments_Of(n, x, y);
}

int Boden_Calc_Strain_Plane(int n, const double* x, const double* y, double N, double M_x,
                            double M_y, double* eps0, double* k1, double* k2, double* modulus,
                            Boden_Plane_Memory* memory, const Boden_Area_Moments* moments) {
  if (x && y && Full_Contact_Plane(n, x, y, moments, N, M_x, M_y, eps0, k1, k2)) {
    *modulus = BODEN_MODULUS;
    return 0;
  }
  const Boden_Plane r = Open_Joint_Plane(n, x, y, N, M_x, M_y, memory);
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

namespace {

// The moments of the polygon cut to the pressed side of the plane, and the
// sign of the whole polygon's orientation; false when nothing is left.
template <bool kSecond>
bool Pressed_Moments(int n, const double* x, const double* y, double eps0, double k1, double k2,
                     Boden_Area_Moments* moments, double* sign) {
  // The polygon cut to the pressed side, where s = k1 x + k2 y + eps0 <= 0
  // (a polygon cut by a line keeps its orientation; a cut through a
  // re-entrant corner leaves edges that run out and back, which add no
  // area). A cut polygon has at most 2n vertices; the perimeters' polygons
  // fit on the stack.
  constexpr int kOnStack = 256;
  double stack_x[kOnStack], stack_y[kOnStack];
  std::vector<double> heap_x, heap_y;
  double* cx = stack_x;
  double* cy = stack_y;
  if (2 * n > kOnStack) {
    heap_x.resize(2 * static_cast<std::size_t>(n));
    heap_y.resize(heap_x.size());
    cx = heap_x.data();
    cy = heap_y.data();
  }
  const auto strain = [&](double px, double py) { return k1 * px + k2 * py + eps0; };
  int m = 0;
  for (int i = 0, j = n - 1; i < n; j = i++) {
    const double sj = strain(x[j], y[j]), si = strain(x[i], y[i]);
    if ((sj <= 0.0) != (si <= 0.0)) {
      const double t = sj / (sj - si);
      cx[m] = x[j] + t * (x[i] - x[j]);
      cy[m++] = y[j] + t * (y[i] - y[j]);
    }
    if (si <= 0.0) {
      cx[m] = x[i];
      cy[m++] = y[i];
    }
  }
  // The orientation of the whole polygon gives the sign of the cut one's
  // integrals.
  double twice = 0.0;
  for (int i = 0, j = n - 1; i < n; j = i++) twice += x[j] * y[i] - x[i] * y[j];
  if (m < 3 || twice == 0.0) return false;
  *sign = twice < 0.0 ? -1.0 : 1.0;
  *moments = Moments_Of<kSecond>(m, cx, cy);
  return true;
}

// The resultant of p = -modulus (k1 x + k2 y + eps0) over the moments' area.
double Force_Of(const Boden_Area_Moments& a, double eps0, double k1, double k2, double modulus) {
  return -modulus * (k1 * a.sx + k2 * a.sy + eps0 * a.a);
}

}  // namespace

int Boden_Calc_Resultant(int n, const double* x, const double* y, double eps0, double k1,
                         double k2, double modulus, double* R, double* M1, double* M2) {
  *R = *M1 = *M2 = 0.0;
  if (n < 3 || !x || !y) return 1;
  Boden_Area_Moments a;
  double sign;
  if (!Pressed_Moments<true>(n, x, y, eps0, k1, k2, &a, &sign)) return 0;
  const double r = Force_Of(a, eps0, k1, k2, modulus);
  const double rx = -modulus * (k1 * a.ixx + k2 * a.ixy + eps0 * a.sx);  // int p x dA
  const double ry = -modulus * (k1 * a.ixy + k2 * a.iyy + eps0 * a.sy);  // int p y dA
  *R = sign * r;
  *M1 = sign * ry;
  *M2 = -sign * rx;
  return 0;
}

int Boden_Calc_Resultant_Force(int n, const double* x, const double* y, double eps0, double k1,
                               double k2, double modulus, double* R) {
  *R = 0.0;
  if (n < 3 || !x || !y) return 1;
  Boden_Area_Moments a;
  double sign;
  if (!Pressed_Moments<false>(n, x, y, eps0, k1, k2, &a, &sign)) return 0;
  *R = sign * Force_Of(a, eps0, k1, k2, modulus);
  return 0;
}
