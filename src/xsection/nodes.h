// Nodes, edges and groups of the general cross-section model.
//
// Nodes are points of the section plane (m) with a working copy of their
// coordinates in the model's working system; edges join two nodes (the
// sagitta of an arc is kept but every edge is integrated as its chord); a
// group gives part of the section one law and one shape: bars at nodes
// (kind 0), an area bounded by edges (1, counter-clockwise positive), a full
// circle (2, negative radius = hole) or thin strips along edges (3).
#pragma once

#include <cstdint>
#include <cstdio>

#include "xsection/items.h"
#include "xsection/laws.h"

struct Ptrarr;
struct Xmq_Model;

struct Xmq_Node {
  Xmq_Item_Header header;
  double y, z;    // input coordinates
  double yw, zw;  // working coordinates (rewritten by the node transform)
};

struct Xmq_Edge {
  Xmq_Item_Header header;
  int type;  // 1 for an arc (sagitta != 0), else 0
  Xmq_Node* start;
  Xmq_Node* end;
  double stich;  // sagitta, m
};

// A bar or strip of a point or line group: {node, bar area m²} or
// {edge, thickness m}. Owned by its group.
struct Xmq_Group_Entry {
  Xmq_Item_Header* item;
  double value;
};

enum : int {
  Xmq_Group_Points = 0,
  Xmq_Group_Area = 1,
  Xmq_Group_Circle = 2,
  Xmq_Group_Lines = 3,
};

// The integration multiplies a group by value (0 switches it off) and, for a
// steel law with mode != 0, by the calculation's law factor.
struct Xmq_Stabflaeche {
  int mode;
  double value;
};

// Additional values a + b·y + c·z of a group; in force with flag 0x10000.
struct Xmq_Zusatzwerte {
  double a, b, c;
  std::uint32_t flags;
  int reserved;
};
inline constexpr std::uint32_t Xmq_Zusatz_Active = 0x10000u;

struct Xmq_Group {
  Xmq_Item_Header header;
  int kind;
  Xmq_Stress_Strain_Law* law;
  Ptrarr* members;   // kinds 0, 3: Xmq_Group_Entry*; kind 1: Xmq_Edge*
  Xmq_Node* centre;  // kind 2
  double radius;     // kind 2
  Xmq_Stabflaeche bar;
  Xmq_Zusatzwerte extra;
};

Xmq_Node* Xmq_Create_Knoten(int id, double y, double z);
void Xmq_Free_Knoten(Xmq_Node* node);
int Xmq_Set_Knoten(Xmq_Node* node, double y, double z);

Xmq_Edge* Xmq_Create_Kante(int id, Xmq_Node* start, Xmq_Node* end, double stich);
void Xmq_Free_Kante(Xmq_Edge* edge);
int Xmq_Set_Kantenstich(Xmq_Edge* edge, double stich);

Xmq_Group* Xmq_Create_Punktgruppe(int id, Xmq_Stress_Strain_Law* law);
Xmq_Group* Xmq_Create_Flaechengruppe(int id, Xmq_Stress_Strain_Law* law);
Xmq_Group* Xmq_Create_Kreisgruppe(int id, Xmq_Stress_Strain_Law* law, Xmq_Node* centre,
                                  double radius);
Xmq_Group* Xmq_Create_Liniengruppe(int id, Xmq_Stress_Strain_Law* law);
void Xmq_Free_Gruppe(Xmq_Group* group);
int Xmq_Set_Gruppen_Linie(Xmq_Group* group, Xmq_Stress_Strain_Law* law);

Xmq_Group_Entry* Xmq_Add_Punkt(Xmq_Group* group, Xmq_Node* node, double area);
int Xmq_Get_Punktanzahl(const Xmq_Group* group);
Xmq_Group_Entry* Xmq_Get_Punkt(const Xmq_Group* group, int index);
int Xmq_Set_Eintragswert(Xmq_Group_Entry* entry, double value);
int Xmq_Add_Flaechenkante(Xmq_Group* group, Xmq_Edge* edge);
int Xmq_Get_Flaechenkantenanzahl(const Xmq_Group* group);
Xmq_Edge* Xmq_Get_Flaechenkante(const Xmq_Group* group, int index);
int Xmq_Set_Kreisradius(Xmq_Group* group, double radius);
Xmq_Group_Entry* Xmq_Add_Linie(Xmq_Group* group, Xmq_Edge* edge, double thickness);
int Xmq_Get_Linienanzahl(const Xmq_Group* group);
Xmq_Group_Entry* Xmq_Get_Linie(const Xmq_Group* group, int index);

inline constexpr Xmq_Stabflaeche Xmq_Default_Stabflaeche = {0, 1.0};
Xmq_Stabflaeche Xmq_Set_Gruppen_Stabflaeche(Xmq_Group* group, const Xmq_Stabflaeche* setting);
Xmq_Stabflaeche Xmq_Get_Gruppen_Stabflaeche(const Xmq_Group* group);
int Xmq_Get_Linienparameter(const Xmq_Group* group, Xmq_Law_Params* out);
int Xmq_Swap_Linienparameter(Xmq_Group* group, Xmq_Law_Params* out,
                             const Xmq_Law_Params* new_params);
// Keeps the values when they are in force (flag 0x10000, a coefficient not
// 0, the group-strain option on), else clears the group's values.
int Xmq_Set_Gruppen_Zusatzwerte(Xmq_Group* group, const Xmq_Zusatzwerte* values);

// Entry views of the member lists.
inline Xmq_Node* Xmq_Entry_Node(const Xmq_Group_Entry* entry) {
  return reinterpret_cast<Xmq_Node*>(entry->item);
}
inline Xmq_Edge* Xmq_Entry_Edge(const Xmq_Group_Entry* entry) {
  return reinterpret_cast<Xmq_Edge*>(entry->item);
}

// Text form and dump of the three kinds. The readers resolve references by
// element number in the model and append the item to it.
Xmq_Node* Xmq_Read_Knoten(FILE* stream, Xmq_Model* model);
Xmq_Edge* Xmq_Read_Kante(FILE* stream, Xmq_Model* model);
Xmq_Group* Xmq_Read_Gruppe(FILE* stream, Xmq_Model* model);
int Xmq_Write_Knoten(FILE* stream, const Xmq_Node* node);
int Xmq_Write_Kante(FILE* stream, const Xmq_Edge* edge);
int Xmq_Write_Gruppe(FILE* stream, const Xmq_Group* group);
void Xmq_Print_Knoten(FILE* stream, const Xmq_Node* node);
void Xmq_Print_Kante(FILE* stream, const Xmq_Edge* edge);
void Xmq_Print_Gruppe(FILE* stream, const Xmq_Group* group);
