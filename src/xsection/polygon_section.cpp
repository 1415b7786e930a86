// The polygon section builder and the public lookup of the built-in laws.
#include "xsection/polygon_section.h"

Xmq_Model* Xmq_Build_Polygonquerschnitt(int model_id, int n, const double* y, const double* z,
                                        int bar_count, const double* bar_y, const double* bar_z,
                                        const double* bar_area,
                                        const Xmq_Stress_Strain_Law* concrete_law,
                                        const Xmq_Stress_Strain_Law* steel_law) {
  if (n > 2 && (!y || !z || !concrete_law)) return nullptr;
  if (bar_count > 0 && (!bar_y || !bar_z || !bar_area || !steel_law)) return nullptr;
  Xmq_Model* model = Xmq_Create_Querschnitt(model_id, 0);
  if (!model) return nullptr;
  auto fail = [model] {
    Xmq_Free_Querschnitt(model);
    return nullptr;
  };

  // Both laws go into the model, concrete first, used or not.
  const Xmq_Stress_Strain_Law* laws[2] = {
      concrete_law ? concrete_law : Xmq_Find_Standardlinie("B25"),
      steel_law ? steel_law : Xmq_Find_Standardlinie("BSt 500 SA")};
  Xmq_Stress_Strain_Law* copies[2] = {nullptr, nullptr};
  for (int i = 0; i < 2; ++i) {
    copies[i] = Xmq_Copy_Spannungsdehnungslinie(laws[i]);
    if (!copies[i]) return fail();
    if (!Xmq_Add_Spannungsdehnungslinie(model, copies[i])) {
      Xmq_Free_Spannungsdehnungslinie(copies[i]);
      return fail();
    }
  }
  // A link between the caller's two laws (the steel law deducting the
  // concrete) is carried over to the copies: the caller may free its laws
  // at once, and a copy must not keep pointing at them.
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 2; ++j)
      if (laws[i]->linked && laws[i]->linked == laws[j]) {
        Xmq_Link_Spannungsdehnungslinie(copies[i], copies[j], laws[i]->link_factor);
        break;
      }

  if (n > 2) {
    Xmq_Group* area = Xmq_Create_Flaechengruppe(1, copies[0]);
    if (!area) return fail();
    if (!Xmq_Add_Gruppe(model, area)) {
      Xmq_Free_Gruppe(area);
      return fail();
    }
    // Adds a node or edge to the model, freeing it when refused.
    auto add_node = [&](Xmq_Node* node) {
      if (node && Xmq_Add_Knoten(model, node)) return node;
      Xmq_Free_Knoten(node);
      return static_cast<Xmq_Node*>(nullptr);
    };
    auto add_edge = [&](int id, Xmq_Node* from, Xmq_Node* to) {
      Xmq_Edge* edge = Xmq_Create_Kante(id, from, to, 0.0);
      if (!edge) return false;
      if (!Xmq_Add_Kante(model, edge)) {
        Xmq_Free_Kante(edge);
        return false;
      }
      return Xmq_Add_Flaechenkante(area, edge) != 0;
    };
    Xmq_Node* first = add_node(Xmq_Create_Knoten(1, y[0], z[0]));
    if (!first) return fail();
    Xmq_Node* previous = first;
    for (int i = 1; i < n; ++i) {
      Xmq_Node* node = add_node(Xmq_Create_Knoten(i + 1, y[i], z[i]));
      if (!node || !add_edge(i, previous, node)) return fail();
      previous = node;
    }
    if (!add_edge(n, previous, first)) return fail();
  }

  for (int k = 0; k < bar_count; ++k) {
    Xmq_Node* node = Xmq_Create_Knoten(k + 1, bar_y[k], bar_z[k]);
    if (!node) return fail();
    if (!Xmq_Add_Knoten(model, node)) {
      Xmq_Free_Knoten(node);
      return fail();
    }
    Xmq_Group* group = Xmq_Create_Punktgruppe(k + 2, copies[1]);
    if (!group) return fail();
    if (!Xmq_Add_Gruppe(model, group)) {
      Xmq_Free_Gruppe(group);
      return fail();
    }
    if (!Xmq_Add_Punkt(group, node, bar_area[k])) return fail();
  }
  return model;
}

const Xmq_Stress_Strain_Law* Xmq_Find_Standardlinie(const char* name) {
  return Xmq_Lookup_Standardlinie(name);
}
