// The general cross-section model: it owns its nodes, edges, laws and groups
// (four pointer arrays), numbers them with one counter, keeps a working
// coordinate system in which the kernels see the nodes, and derived data
// (strain limits, compiled laws, group scan, convex hull) with flag bits that
// say which of them are current. Xmq_Update_Querschnitt brings them up to
// date; every calculation calls it first.
#pragma once

#include <cstdint>

#include "xsection/items.h"
#include "xsection/laws.h"
#include "xsection/nodes.h"
#include "xsection/planes.h"

struct Ptrarr;
struct Xmq_Hull;

// Flag bits of a model.
inline constexpr std::uint32_t Xmq_Flag_Nodes = 0x1;          // working coordinates current
inline constexpr std::uint32_t Xmq_Flag_Limits = 0x2;         // strain limits current
inline constexpr std::uint32_t Xmq_Flag_Compiled = 0x4;       // all laws compiled
inline constexpr std::uint32_t Xmq_Flag_Hull = 0x800;         // convex hull current
inline constexpr std::uint32_t Xmq_Flag_Keep = 0x1000;        // free leaves the model alone
inline constexpr std::uint32_t Xmq_Flag_Prestrained = 0x2000; // a compiled law has a prestrain
inline constexpr std::uint32_t Xmq_Flag_Use_Prestrain = 0x4000;
inline constexpr std::uint32_t Xmq_Flag_Hull_Mode = 0x8000;   // limit planes from the hull
inline constexpr std::uint32_t Xmq_Flag_Scanned = 0x10000;    // group scan current
inline constexpr std::uint32_t Xmq_Flag_Zusatz = 0x20000;     // some additional values in force
inline constexpr std::uint32_t Xmq_Flag_Clearable = 0x10007;

struct Xmq_Model {
  Xmq_Item_Header header;
  int largest;  // largest element number used
  Ptrarr* nodes;
  Ptrarr* edges;
  Ptrarr* laws;
  Ptrarr* groups;
  Xmq_System work;         // working system
  Xmq_System transformed;  // working system at the last node transform
  double cleared1;
  // Strain limits, mm/m: compression-limited laws lower/upper, two-sided
  // laws lower/upper.
  double limits[4];
  double cleared4[4];
  Xmq_Compile_Options compile;
  std::uint32_t flags;
  int extra_size;
  Xmq_Hull* hull;  // owned work buffer, may be null
};

Xmq_Model* Xmq_Create_Querschnitt(int id, int extra_size);
void Xmq_Free_Querschnitt(Xmq_Model* model);
void* Xmq_Get_Zusatzbereich(Xmq_Model* model);
int Xmq_Set_Hull_Modus(Xmq_Model* model, int on);
int Xmq_Clear_Flags(Xmq_Model* model, std::uint32_t bits);
int Xmq_Update_Querschnitt(Xmq_Model* model, std::uint32_t bits);
int Xmq_Transform_Knoten(Xmq_Model* model);
int Xmq_Calc_Dehnungsgrenzen(Xmq_Model* model);
int Xmq_Set_Arbeitssystem(Xmq_Model* model, const Xmq_System* system, int mode);
int Xmq_Set_Arbeitssystem_Werte(Xmq_Model* model, double y0, double z0, double angle, int mode);
int Xmq_Set_Compile_Optionen(Xmq_Model* model, const Xmq_Compile_Options* options);
int Xmq_Get_Compile_Optionen(const Xmq_Model* model, Xmq_Compile_Options* out);
int Xmq_Compile_Linien(Xmq_Model* model);
int Xmq_Compile_Linien_Seite(Xmq_Model* model, int side);
int Xmq_Scan_Gruppen(Xmq_Model* model);

// Plane record of the transform: {e0, k1, k2, two further words}.
struct Xmq_Transform_Plane_Record {
  double e0, k1, k2, further1, further2;
};
int Xmq_Transform_Ebene(const Xmq_Transform_Plane_Record* plane, double y, double z,
                        double angle, Xmq_Transform_Plane_Record* out);

// Selection of the current model of the calculation entry.
int Xmq_Clear_Aktuellen_Querschnitt();
int Xmq_Set_Aktuellen_Querschnitt(const char* text1, const char* text2, double value,
                                  Xmq_Model* model, int mode, int reset);
Xmq_Model* Xmq_Current_Model();
// 1 when the current model was selected with mode 1 (moments about the centroid).
int Xmq_Current_Model_Mode_One();

// The four list families.
int Xmq_Add_Knoten(Xmq_Model* model, Xmq_Node* node);
Xmq_Node* Xmq_Remove_Knoten(Xmq_Model* model, int index);
int Xmq_Get_Knotenanzahl(const Xmq_Model* model);
int Xmq_Find_Knoten(const Xmq_Model* model, const Xmq_Node* node);
Xmq_Node* Xmq_Get_Knoten(const Xmq_Model* model, int index);
Xmq_Node* Xmq_Find_Knoten_Id(const Xmq_Model* model, int id);
Xmq_Node* Xmq_Find_Knoten_Nummer(const Xmq_Model* model, int number);

int Xmq_Add_Kante(Xmq_Model* model, Xmq_Edge* edge);
Xmq_Edge* Xmq_Remove_Kante(Xmq_Model* model, int index);
int Xmq_Get_Kantenanzahl(const Xmq_Model* model);
int Xmq_Find_Kante(const Xmq_Model* model, const Xmq_Edge* edge);
Xmq_Edge* Xmq_Get_Kante(const Xmq_Model* model, int index);
Xmq_Edge* Xmq_Find_Kante_Id(const Xmq_Model* model, int id);
Xmq_Edge* Xmq_Find_Kante_Nummer(const Xmq_Model* model, int number);

int Xmq_Add_Spannungsdehnungslinie(Xmq_Model* model, Xmq_Stress_Strain_Law* law);
Xmq_Stress_Strain_Law* Xmq_Remove_Spannungsdehnungslinie(Xmq_Model* model, int index);
int Xmq_Get_Spannungsdehnungslinienanzahl(const Xmq_Model* model);
int Xmq_Find_Spannungsdehnungslinie(const Xmq_Model* model, const Xmq_Stress_Strain_Law* law);
Xmq_Stress_Strain_Law* Xmq_Get_Spannungsdehnungslinie(const Xmq_Model* model, int index);
Xmq_Stress_Strain_Law* Xmq_Find_Spannungsdehnungslinie_Id(const Xmq_Model* model, int id);
Xmq_Stress_Strain_Law* Xmq_Find_Spannungsdehnungslinie_Nummer(const Xmq_Model* model,
                                                              int number);

int Xmq_Add_Gruppe(Xmq_Model* model, Xmq_Group* group);
Xmq_Group* Xmq_Remove_Gruppe(Xmq_Model* model, int index);
int Xmq_Get_Gruppenanzahl(const Xmq_Model* model);
int Xmq_Find_Gruppe(const Xmq_Model* model, const Xmq_Group* group);
Xmq_Group* Xmq_Get_Gruppe(const Xmq_Model* model, int index);
Xmq_Group* Xmq_Find_Gruppe_Id(const Xmq_Model* model, int id);
Xmq_Group* Xmq_Find_Gruppe_Nummer(const Xmq_Model* model, int number);
