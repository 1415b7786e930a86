// Small builders for cross-section models in the tests.
#pragma once

#include <cmath>
#include <memory>
#include <vector>

#include "xsection/forces.h"
#include "xsection/model.h"
#include "xsection/nodes.h"

namespace xsection_test {

// Builds cross-sections through the Xmq_ calls: a law first, then a group that uses it, with nodes
// and edges giving the geometry. The builders register what they create with the model and free
// nothing themselves; the release happens in Xmq_Free_Querschnitt when the Model_Ptr dies. The
// pointers they return are plain handles for further calls, as when Add_Boundary takes the group
// from Add_Area. Plane_Of and Forces then load the finished model with a strain plane.
struct Model_Deleter {
  // unique_ptr skips its deleter for a null pointer, so a null model never reaches the free call.
  void operator()(Xmq_Model* m) const { Xmq_Free_Querschnitt(m); }
};
using Model_Ptr = std::unique_ptr<Xmq_Model, Model_Deleter>;

inline Model_Ptr New_Model() { return Model_Ptr(Xmq_Create_Querschnitt(0, 0)); }

// A law added to the model.
inline Xmq_Stress_Strain_Law* Add_Law(Xmq_Model* m, std::uint32_t type, Xmq_Law_Params p) {
  Xmq_Stress_Strain_Law* law = Xmq_Create_Spannungsdehnungslinie(0, type, nullptr, &p);
  Xmq_Add_Spannungsdehnungslinie(m, law);
  return law;
}

inline Xmq_Stress_Strain_Law* Add_Builtin(Xmq_Model* m, const char* name) {
  // The model is given the copy, not the looked-up standard entry itself.
  Xmq_Stress_Strain_Law* law = Xmq_Copy_Spannungsdehnungslinie(Xmq_Lookup_Standardlinie(name));
  Xmq_Add_Spannungsdehnungslinie(m, law);
  return law;
}

// Linear elastic, two-sided: σ = E·ε up to ±1000 mm/m.
inline Xmq_Stress_Strain_Law* Add_Elastic(Xmq_Model* m, double e) {
  // Stresses come first, then their strains, so e is stress per mm/m: e = 200 gives 200000 at
  // strain 1000.
  return Add_Law(m, 2, {1000 * e, 1000 * e, -1000, 1000, 10000, 0, 1, 0, 0, 0});
}

// The soil law of the footings: linear in compression (1e9 kN/m² per mm/m),
// no tension.
inline Xmq_Law_Params Soil_Params() { return {1e12, 1e12, -1000, 0, -1000, 0, 1, 0, 0, 0}; }

inline Xmq_Group* Add_Area(Xmq_Model* m, Xmq_Stress_Strain_Law* law) {
  Xmq_Group* g = Xmq_Create_Flaechengruppe(0, law);
  Xmq_Add_Gruppe(m, g);
  return g;
}

// A closed boundary of the area group through the points in order.
inline void Add_Boundary(Xmq_Model* m, Xmq_Group* area, const std::vector<double>& yz) {
  // Integer division drops an unpaired last value: 7 numbers make 3 points.
  const int n = static_cast<int>(yz.size() / 2);
  std::vector<Xmq_Node*> nodes;
  for (int i = 0; i < n; ++i) {
    nodes.push_back(Xmq_Create_Knoten(0, yz[2 * i], yz[2 * i + 1]));
    Xmq_Add_Knoten(m, nodes.back());
  }
  for (int i = 0; i < n; ++i) {
    // The modulo closes the ring: with 4 points, the edge for i = 3 runs from nodes[3] back to
    // nodes[0].
    Xmq_Edge* e = Xmq_Create_Kante(0, nodes[i], nodes[(i + 1) % n], 0.0);
    Xmq_Add_Kante(m, e);
    Xmq_Add_Flaechenkante(area, e);
  }
}

inline std::vector<double> Rectangle(double y0, double z0, double y1, double z1) {
  // Neighbouring corners share a coordinate, so Add_Boundary draws the four sides and not the
  // diagonals.
  return {y0, z0, y1, z0, y1, z1, y0, z1};
}

inline Xmq_Group* Add_Bars(Xmq_Model* m, Xmq_Stress_Strain_Law* law,
                           const std::vector<double>& yza) {
  Xmq_Group* g = Xmq_Create_Punktgruppe(0, law);
  Xmq_Add_Gruppe(m, g);
  // Reads triples of y, z and area. Adding 3 to i, not subtracting it from the unsigned size,
  // keeps an empty list from wrapping around; an incomplete last triple is ignored.
  for (std::size_t i = 0; i + 3 <= yza.size(); i += 3) {
    Xmq_Node* node = Xmq_Create_Knoten(0, yza[i], yza[i + 1]);
    Xmq_Add_Knoten(m, node);
    Xmq_Add_Punkt(g, node, yza[i + 2]);
  }
  return g;
}

inline Xmq_Group* Add_Circle(Xmq_Model* m, Xmq_Stress_Strain_Law* law, double y, double z,
                             double r) {
  Xmq_Node* c = Xmq_Create_Knoten(0, y, z);
  Xmq_Add_Knoten(m, c);
  Xmq_Group* g = Xmq_Create_Kreisgruppe(0, law, c, r);
  Xmq_Add_Gruppe(m, g);
  return g;
}

inline Xmq_Group* Add_Strip(Xmq_Model* m, Xmq_Stress_Strain_Law* law, double y0, double z0,
                            double y1, double z1, double t) {
  Xmq_Node* a = Xmq_Create_Knoten(0, y0, z0);
  Xmq_Node* b = Xmq_Create_Knoten(0, y1, z1);
  Xmq_Add_Knoten(m, a);
  Xmq_Add_Knoten(m, b);
  Xmq_Edge* e = Xmq_Create_Kante(0, a, b, 0.0);
  Xmq_Add_Kante(m, e);
  Xmq_Group* g = Xmq_Create_Liniengruppe(0, law);
  Xmq_Add_Gruppe(m, g);
  Xmq_Add_Linie(g, e, t);
  return g;
}

inline Xmq_Plane Plane_Of(double eps0, double ky, double kz, double lambda = 0.0) {
  Xmq_Plane_Components c = {eps0, ky, kz, lambda};
  Xmq_Plane p;
  Xmq_Components_To_Plane(&c, &p);
  return p;
}

inline std::vector<double> Forces(Xmq_Model* m, const Xmq_Plane& p, double law_factor = 1.0) {
  double f[4] = {0, 0, 0, 0};
  Xmq_Integrate_Querschnitt(m, &p, f, law_factor);
  // Copied out of the local array, so the result outlives both this call and the model.
  return {f[0], f[1], f[2], f[3]};
}

}  // namespace xsection_test
