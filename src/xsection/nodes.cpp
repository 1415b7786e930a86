// Nodes, edges and groups: creation, change, free, the member accessors of
// the four group kinds, and their lines in the text form and the dump.
#include "xsection/nodes.h"

#include "base/utl.h"
#include "hostx/ptrarr.h"
#include "xsection/model.h"
#include "xsection/section_values.h"

namespace {

// Passed with __LINE__ to the Mem_Calloc and Mem_Free calls below, so each block is tagged with
// its place. The label given on free matches the one given on allocation.
constexpr const char* kFile = "xsection/nodes";

// The lookup runs once, on the first call, and its params are copied into the static. Later calls
// return the same object, so callers copy from it and must not expect a fresh lookup.
const Xmq_Law_Params& Default_Params() {
  // The "B35" block stands in for a missing group.
  static const Xmq_Law_Params params = Xmq_Lookup_Standardlinie("B35")->params;
  return params;
}

// Common base of the four group creators. The new group holds one reference on its law, which
// Xmq_Free_Gruppe gives back; a null law is refused, so a group made here starts with one.
Xmq_Group* Create_Group(int id, Xmq_Stress_Strain_Law* law, int kind) {
  if (!law) return nullptr;
  auto* group =
      static_cast<Xmq_Group*>(Mem_Calloc(kFile, __LINE__, "group", 1, sizeof(Xmq_Group)));
  if (!group) return nullptr;
  Xmq_Init_Item_Header(&group->header, &Xmq_Type_Gruppe, id, 0);
  group->kind = kind;
  // A circle is described by centre and radius and gets no member list. The other kinds need the
  // list from the start, because Append writes to it without a check.
  if (kind != Xmq_Group_Circle) {
    group->members = Ptrarr_Create(0);
    if (!group->members) {
      Mem_Free(kFile, __LINE__, "group", group);
      return nullptr;
    }
  }
  group->law = law;
  // The reference is taken only after the last step that can fail, so the error paths above free
  // the group without having to release the law.
  Xmq_Addref_Item(law);
  group->bar = Xmq_Default_Stabflaeche;
  return group;
}

// Appends an item to a member list; false when memory is short.
bool Append(Ptrarr* list, void* item) {
  // The old count is the index just past the end, so the item lands there: with 3 items it goes to
  // index 3. Reading the slot back is how a failed growth is noticed.
  int index = Ptrarr_Count(list);
  Ptrarr_Set(list, index, item);
  return Ptrarr_Get(list, index) == item;
}

// Shared by point and line groups, whose members are allocated entries pairing an item with a
// value (area or thickness). The kind test stops an entry from entering an area list, which holds
// bare edges. Duplicates are not looked for: adding a node twice gives two entries and two
// references. The returned entry stays owned by the group.
Xmq_Group_Entry* Add_Entry(Xmq_Group* group, int kind, Xmq_Item_Header* item, double value) {
  if (!group || !item || group->kind != kind) return nullptr;
  auto* entry = static_cast<Xmq_Group_Entry*>(
      Mem_Calloc(kFile, __LINE__, "group entry", 1, sizeof(Xmq_Group_Entry)));
  if (!entry) return nullptr;
  entry->item = item;
  entry->value = value;
  if (!Append(group->members, entry)) {
    Mem_Free(kFile, __LINE__, "group entry", entry);
    return nullptr;
  }
  // Counted only once the entry is in the list. The failure path above can then drop the entry
  // alone, and Xmq_Free_Gruppe releases exactly one reference per stored entry.
  Xmq_Addref_Item(item);
  return entry;
}

// A null group or one of another kind counts as empty, so a loop over the count does nothing. It
// only counts slots, which is why it also serves area groups with their bare edges.
int Entry_Count(const Xmq_Group* group, int kind) {
  return group && group->kind == kind ? Ptrarr_Count(group->members) : 0;
}

// The cast holds only for point and line groups. Area members are edges, so Xmq_Get_Flaechenkante
// reads the list itself instead of calling this.
Xmq_Group_Entry* Entry_At(const Xmq_Group* group, int kind, int index) {
  if (!group || group->kind != kind) return nullptr;
  return static_cast<Xmq_Group_Entry*>(Ptrarr_Get(group->members, index));
}

}  // namespace

Xmq_Node* Xmq_Create_Knoten(int id, double y, double z) {
  auto* node = static_cast<Xmq_Node*>(Mem_Calloc(kFile, __LINE__, "node", 1, sizeof(Xmq_Node)));
  if (!node) return nullptr;
  Xmq_Init_Item_Header(&node->header, &Xmq_Type_Knoten, id, 0);
  // Both coordinate pairs start equal, so yw and zw have usable values before any transform has
  // run.
  node->y = node->yw = y;
  node->z = node->zw = z;
  return node;
}

void Xmq_Free_Knoten(Xmq_Node* node) {
  if (node) Mem_Free(kFile, __LINE__, "node", node);
}

// Changes y and z only; yw and zw keep their earlier values until something else recomputes them.
int Xmq_Set_Knoten(Xmq_Node* node, double y, double z) {
  if (!node) return 0;
  node->y = y;
  node->z = z;
  return 1;
}

// Both end nodes are required and each gets a reference, which Xmq_Free_Kante returns. If start
// and end are the same node, it is counted twice and released twice.
Xmq_Edge* Xmq_Create_Kante(int id, Xmq_Node* start, Xmq_Node* end, double stich) {
  if (!start || !end) return nullptr;
  auto* edge = static_cast<Xmq_Edge*>(Mem_Calloc(kFile, __LINE__, "edge", 1, sizeof(Xmq_Edge)));
  if (!edge) return nullptr;
  Xmq_Init_Item_Header(&edge->header, &Xmq_Type_Kante, id, 0);
  edge->start = start;
  edge->end = end;
  Xmq_Addref_Item(start);
  Xmq_Addref_Item(end);
  Xmq_Set_Kantenstich(edge, stich);
  return edge;
}

void Xmq_Free_Kante(Xmq_Edge* edge) {
  if (!edge) return;
  Xmq_Release_Item(edge->start);
  Xmq_Release_Item(edge->end);
  Mem_Free(kFile, __LINE__, "edge", edge);
}

int Xmq_Set_Kantenstich(Xmq_Edge* edge, double stich) {
  if (!edge) return 0;
  edge->stich = stich;
  // The type is derived from the value and is not set on its own: 0 gives type 0, while 0.05 and
  // -0.05 both give type 1. The comparison is exact, so a tiny non-zero value still counts as type
  // 1.
  edge->type = stich != 0.0 ? 1 : 0;
  return 1;
}

Xmq_Group* Xmq_Create_Punktgruppe(int id, Xmq_Stress_Strain_Law* law) {
  return Create_Group(id, law, Xmq_Group_Points);
}

Xmq_Group* Xmq_Create_Flaechengruppe(int id, Xmq_Stress_Strain_Law* law) {
  return Create_Group(id, law, Xmq_Group_Area);
}

Xmq_Group* Xmq_Create_Kreisgruppe(int id, Xmq_Stress_Strain_Law* law, Xmq_Node* centre,
                                  double radius) {
  // Tested before the group is created, so a missing centre leaves nothing to undo.
  if (!centre) return nullptr;
  Xmq_Group* group = Create_Group(id, law, Xmq_Group_Circle);
  if (!group) return nullptr;
  group->centre = centre;
  group->radius = radius;
  Xmq_Addref_Item(centre);
  return group;
}

Xmq_Group* Xmq_Create_Liniengruppe(int id, Xmq_Stress_Strain_Law* law) {
  return Create_Group(id, law, Xmq_Group_Lines);
}

// Gives back what the group holds according to its kind: the centre of a circle, the edge
// references of an area, or entry plus item reference for points and lines. Releasing must come
// before the list is destroyed, since the list is the only way to reach the members.
void Xmq_Free_Gruppe(Xmq_Group* group) {
  if (!group) return;
  if (group->kind == Xmq_Group_Circle) {
    Xmq_Release_Item(group->centre);
  } else if (group->members) {
    int count = Ptrarr_Count(group->members);
    for (int i = 0; i < count; ++i) {
      void* member = Ptrarr_Get(group->members, i);
      if (group->kind == Xmq_Group_Area) {
        Xmq_Release_Item(member);
      } else if (member) {
        auto* entry = static_cast<Xmq_Group_Entry*>(member);
        Xmq_Release_Item(entry->item);
        Mem_Free(kFile, __LINE__, "group entry", entry);
      }
    }
    Ptrarr_Destroy(group->members);
  }
  Xmq_Release_Item(group->law);
  Mem_Free(kFile, __LINE__, "group", group);
}

int Xmq_Set_Gruppen_Linie(Xmq_Group* group, Xmq_Stress_Strain_Law* law) {
  if (!group || !law) return 0;
  // Setting the same law again must stop here. Otherwise the release below could drop its last
  // reference before the new one is taken.
  if (group->law == law) return 1;
  Xmq_Release_Item(group->law);
  group->law = law;
  Xmq_Addref_Item(law);
  return 1;
}

Xmq_Group_Entry* Xmq_Add_Punkt(Xmq_Group* group, Xmq_Node* node, double area) {
  // The null test avoids forming a header address from a null node; Add_Entry then refuses the
  // null item.
  return Add_Entry(group, Xmq_Group_Points, node ? &node->header : nullptr, area);
}

int Xmq_Get_Punktanzahl(const Xmq_Group* group) { return Entry_Count(group, Xmq_Group_Points); }

Xmq_Group_Entry* Xmq_Get_Punkt(const Xmq_Group* group, int index) {
  return Entry_At(group, Xmq_Group_Points, index);
}

int Xmq_Set_Eintragswert(Xmq_Group_Entry* entry, double value) {
  if (!entry) return 0;
  entry->value = value;
  return 1;
}

// Edges go into the list directly, without an entry, in the order of the calls. The reference
// follows a successful append, as in Add_Entry.
int Xmq_Add_Flaechenkante(Xmq_Group* group, Xmq_Edge* edge) {
  if (!group || !edge || group->kind != Xmq_Group_Area) return 0;
  if (!Append(group->members, edge)) return 0;
  Xmq_Addref_Item(edge);
  return 1;
}

int Xmq_Get_Flaechenkantenanzahl(const Xmq_Group* group) {
  return Entry_Count(group, Xmq_Group_Area);
}

Xmq_Edge* Xmq_Get_Flaechenkante(const Xmq_Group* group, int index) {
  if (!group || group->kind != Xmq_Group_Area) return nullptr;
  return static_cast<Xmq_Edge*>(Ptrarr_Get(group->members, index));
}

int Xmq_Set_Kreisradius(Xmq_Group* group, double radius) {
  if (!group || group->kind != Xmq_Group_Circle) return 0;
  group->radius = radius;
  return 1;
}

Xmq_Group_Entry* Xmq_Add_Linie(Xmq_Group* group, Xmq_Edge* edge, double thickness) {
  return Add_Entry(group, Xmq_Group_Lines, edge ? &edge->header : nullptr, thickness);
}

int Xmq_Get_Linienanzahl(const Xmq_Group* group) { return Entry_Count(group, Xmq_Group_Lines); }

Xmq_Group_Entry* Xmq_Get_Linie(const Xmq_Group* group, int index) {
  return Entry_At(group, Xmq_Group_Lines, index);
}

// Hands back the setting that was in force, so a caller can change it for a while and restore it
// with a second call. With a null argument nothing changes and the default is returned.
Xmq_Stabflaeche Xmq_Set_Gruppen_Stabflaeche(Xmq_Group* group, const Xmq_Stabflaeche* setting) {
  if (!group || !setting) return Xmq_Default_Stabflaeche;
  Xmq_Stabflaeche previous = group->bar;
  group->bar = *setting;
  return previous;
}

Xmq_Stabflaeche Xmq_Get_Gruppen_Stabflaeche(const Xmq_Group* group) {
  return group ? group->bar : Xmq_Default_Stabflaeche;
}

// No group yields the default parameters and success, whereas a group without a law yields 0 and
// leaves out untouched.
int Xmq_Get_Linienparameter(const Xmq_Group* group, Xmq_Law_Params* out) {
  if (!out) return 0;
  if (!group) {
    *out = Default_Params();
    return 1;
  }
  if (!group->law) return 0;
  *out = group->law->params;
  return 1;
}

// Returns the current parameters in out and, if new_params is given, installs those. The write
// goes into the law itself, so every group sharing that law sees it; passing the old values back
// in a second call restores them. Without a group, new_params is ignored.
int Xmq_Swap_Linienparameter(Xmq_Group* group, Xmq_Law_Params* out,
                             const Xmq_Law_Params* new_params) {
  if (!out) return 0;
  if (!group) {
    *out = Default_Params();
    return 1;
  }
  if (!group->law) {
    *out = {};
    return 1;
  }
  *out = group->law->params;
  // The old values have already been written to out, so out and new_params must be different
  // objects. If they were the same, the law would get its own old values back.
  if (new_params) group->law->params = *new_params;
  return 1;
}

int Xmq_Set_Gruppen_Zusatzwerte(Xmq_Group* group, const Xmq_Zusatzwerte* values) {
  if (!group) return 0;
  // A null pointer, or values that Xmq_Has_Zusatzwerte does not accept, clear the group's extra
  // values, so null is the way to reset them.
  if (values && Xmq_Has_Zusatzwerte(values))
    group->extra = *values;
  else
    group->extra = {};
  return 1;
}

// ---------------------------------------------------------------------------
// Text form.

Xmq_Node* Xmq_Read_Knoten(FILE* stream, Xmq_Model* model) {
  if (!stream) return nullptr;
  Xmq_Item_Header header;
  if (!Xmq_Read_Item_Header(stream, &Xmq_Type_Knoten, &header)) return nullptr;
  double y = 0.0, z = 0.0;
  if (!Xmq_Scan_Real(stream, &y) || !Xmq_Scan_Real(stream, &z)) return nullptr;
  Xmq_Node* node = Xmq_Create_Knoten(header.id, y, z);
  if (!node) return nullptr;
  node->header.number = header.number;
  // The model is optional: without one the caller gets a node that is in no list. If adding fails,
  // the node is still ours and is freed here.
  if (model && !Xmq_Add_Knoten(model, node)) {
    Xmq_Free_Knoten(node);
    return nullptr;
  }
  return node;
}

// End nodes are resolved by number while reading, so the nodes must already be in the model. For
// the same reason a group needs its law, nodes and edges read before it.
Xmq_Edge* Xmq_Read_Kante(FILE* stream, Xmq_Model* model) {
  if (!stream || !model) return nullptr;
  Xmq_Item_Header header;
  if (!Xmq_Read_Item_Header(stream, &Xmq_Type_Kante, &header)) return nullptr;
  int type = 0, start = 0, end = 0;
  double stich = 0.0;
  // The type is read to get past its field, but the edge takes its type from stich. A line "1 3 4
  // 0" therefore gives an edge of type 0 between nodes 3 and 4.
  if (!Xmq_Scan_Int(stream, &type) || !Xmq_Scan_Int(stream, &start) ||
      !Xmq_Scan_Int(stream, &end) || !Xmq_Scan_Real(stream, &stich))
    return nullptr;
  // A number that finds no node arrives as null, and Xmq_Create_Kante refuses it, so the read
  // fails.
  Xmq_Edge* edge = Xmq_Create_Kante(header.id, Xmq_Find_Knoten_Nummer(model, start),
                                    Xmq_Find_Knoten_Nummer(model, end), stich);
  if (!edge) return nullptr;
  edge->header.number = header.number;
  if (!Xmq_Add_Kante(model, edge)) {
    Xmq_Free_Kante(edge);
    return nullptr;
  }
  return edge;
}

Xmq_Group* Xmq_Read_Gruppe(FILE* stream, Xmq_Model* model) {
  if (!stream || !model) return nullptr;
  Xmq_Item_Header header;
  if (!Xmq_Read_Item_Header(stream, &Xmq_Type_Gruppe, &header)) return nullptr;
  int kind = 0, law_number = 0;
  if (!Xmq_Scan_Int(stream, &kind) || !Xmq_Scan_Int(stream, &law_number)) return nullptr;
  Xmq_Stress_Strain_Law* law = Xmq_Find_Spannungsdehnungslinie_Nummer(model, law_number);
  if (!law) return nullptr;

  Xmq_Group* group = nullptr;
  // Turns false at the first member that cannot be read or added. The group exists by then, so the
  // failure is handled once, at the end, instead of by an early return.
  bool ok = true;
  if (kind == Xmq_Group_Circle) {
    int centre = 0;
    double radius = 0.0;
    if (!Xmq_Scan_Int(stream, &centre) || !Xmq_Scan_Real(stream, &radius)) return nullptr;
    group = Xmq_Create_Kreisgruppe(header.id, law, Xmq_Find_Knoten_Nummer(model, centre), radius);
    if (!group) return nullptr;
  } else if (kind >= 0 && kind <= 3) {
    group = Create_Group(header.id, law, kind);
    if (!group) return nullptr;
    int count = 0;
    ok = Xmq_Scan_Int(stream, &count) != 0;
    // A count of zero or less gives an empty group. With count 3 and an unknown second number, the
    // first member is stored, the second add fails and sets ok to false, and the third is not
    // read.
    for (int i = 0; ok && i < count; ++i) {
      int number = 0;
      double value = 0.0;
      if (kind == Xmq_Group_Area) {
        ok = Xmq_Scan_Int(stream, &number) &&
             Xmq_Add_Flaechenkante(group, Xmq_Find_Kante_Nummer(model, number));
      } else if (kind == Xmq_Group_Points) {
        ok = Xmq_Scan_Int(stream, &number) && Xmq_Scan_Real(stream, &value) &&
             Xmq_Add_Punkt(group, Xmq_Find_Knoten_Nummer(model, number), value);
      } else {
        ok = Xmq_Scan_Int(stream, &number) && Xmq_Scan_Real(stream, &value) &&
             Xmq_Add_Linie(group, Xmq_Find_Kante_Nummer(model, number), value);
      }
    }
  } else {
    return nullptr;
  }
  group->header.number = header.number;
  // Xmq_Free_Gruppe also undoes a partly filled group, returning the references of the members
  // added so far and that of the law.
  if (!ok || !Xmq_Add_Gruppe(model, group)) {
    Xmq_Free_Gruppe(group);
    return nullptr;
  }
  return group;
}

int Xmq_Write_Knoten(FILE* stream, const Xmq_Node* node) {
  if (!stream || !node || !Xmq_Write_Item_Header(stream, node)) return 0;
  // Six significant digits are written, so 1234.5678 becomes 1234.57 and reading the text back
  // does not restore the exact value.
  std::fprintf(stream, "%.6g %.6g\n", node->y, node->z);
  return std::ferror(stream) ? 0 : 1;
}

int Xmq_Write_Kante(FILE* stream, const Xmq_Edge* edge) {
  if (!stream || !edge || !Xmq_Write_Item_Header(stream, edge)) return 0;
  // Nodes are written by number, not by id, because Xmq_Read_Kante looks them up by number. The
  // field order must match the scans there.
  std::fprintf(stream, "%d %d %d %.6g\n", edge->type, Xmq_Get_Item_Nummer(edge->start),
               Xmq_Get_Item_Nummer(edge->end), edge->stich);
  return std::ferror(stream) ? 0 : 1;
}

int Xmq_Write_Gruppe(FILE* stream, const Xmq_Group* group) {
  if (!stream || !group || !Xmq_Write_Item_Header(stream, group)) return 0;
  std::fprintf(stream, "%d %d\n", group->kind, Xmq_Get_Item_Nummer(group->law));
  if (group->kind == Xmq_Group_Circle) {
    std::fprintf(stream, "%d %.6g\n", Xmq_Get_Item_Nummer(group->centre), group->radius);
  } else {
    int count = Ptrarr_Count(group->members);
    std::fprintf(stream, "%d\n", count);
    for (int i = 0; i < count; ++i) {
      void* member = Ptrarr_Get(group->members, i);
      // An empty slot stops the writing with 0, although the header and count are already in the
      // stream. Output from a failed call is therefore incomplete.
      if (!member) return 0;
      if (group->kind == Xmq_Group_Area) {
        std::fprintf(stream, "%d\n", Xmq_Get_Item_Nummer(member));
      } else {
        auto* entry = static_cast<const Xmq_Group_Entry*>(member);
        std::fprintf(stream, "%d %.6g\n", Xmq_Get_Item_Nummer(entry->item), entry->value);
      }
    }
  }
  // The stream's error flag is sticky, so this one test also covers the earlier prints of the
  // group.
  return std::ferror(stream) ? 0 : 1;
}

void Xmq_Print_Knoten(FILE* stream, const Xmq_Node* node) {
  if (!stream || !node) return;
  Xmq_Print_Item_Header(stream, node);
  std::fprintf(stream, "     y = %.6g, z = %.6g\n", node->y, node->z);
}

void Xmq_Print_Kante(FILE* stream, const Xmq_Edge* edge) {
  if (!stream || !edge) return;
  Xmq_Print_Item_Header(stream, edge);
  // The dump names the nodes by id, unlike the text form, which uses numbers; it is not meant to
  // be read back.
  std::fprintf(stream, "     type = %d, anf = %d, end = %d, stich = %.6g\n", edge->type,
               Xmq_Get_Item_Id(edge->start), Xmq_Get_Item_Id(edge->end), edge->stich);
}

void Xmq_Print_Gruppe(FILE* stream, const Xmq_Group* group) {
  if (!stream || !group) return;
  Xmq_Print_Item_Header(stream, group);
  Xmq_Print_Item_Header(stream, group->law);
  // A circle has no list, so the count is taken only when one exists.
  int count = group->members ? Ptrarr_Count(group->members) : 0;
  switch (group->kind) {
    case Xmq_Group_Area:
      std::fprintf(stream, " Querschnittsflaeche mit %d Kanten:\n", count);
      for (int i = 0; i < count; ++i) Xmq_Print_Item_Header(stream, Ptrarr_Get(group->members, i));
      break;
    case Xmq_Group_Points:
      std::fprintf(stream, " Querschnittspunktgruppe mit %d Punkten:\n", count);
      for (int i = 0; i < count; ++i) {
        auto* entry = static_cast<const Xmq_Group_Entry*>(Ptrarr_Get(group->members, i));
        // Empty slots are skipped here, whereas Xmq_Write_Gruppe fails on them. The heading's
        // count still includes them.
        if (!entry) continue;
        std::fprintf(stream, " Flaeche %.6g bei ", entry->value);
        Xmq_Print_Item_Header(stream, entry->item);
      }
      break;
    case Xmq_Group_Circle:
      std::fprintf(stream, " Querschnittskreis mit Radius %.6g und ", group->radius);
      Xmq_Print_Item_Header(stream, group->centre);
      break;
    case Xmq_Group_Lines:
      std::fprintf(stream, " Querschnittsliniengruppe mit %d Linien:\n", count);
      for (int i = 0; i < count; ++i) {
        auto* entry = static_cast<const Xmq_Group_Entry*>(Ptrarr_Get(group->members, i));
        if (!entry) continue;
        std::fprintf(stream, " Dicke %.6g bei ", entry->value);
        Xmq_Print_Item_Header(stream, entry->item);
      }
      break;
    default:
      break;
  }
}
