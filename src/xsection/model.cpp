// The cross-section model: creation and free, the numbering rule and the four
// list families, the working system and the node transform, the strain
// limits, law compilation of a whole model, the group scan, the update by
// flag bits and the selection of the current model.
#include "xsection/model.h"

#include <climits>
#include <cmath>
#include <cstring>

#include "base/utl.h"
#include "hostx/ptrarr.h"
#include "xsection/forces.h"
#include "xsection/section_values.h"
#include "xsection/strain_hull.h"

namespace {

// Owns the nodes, edges, laws and groups of a cross-section and keeps the data derived from them
// up to date. Each derived stage has a flag bit: transformed nodes, strain limits, compiled laws
// and scanned groups. Setters clear bits or change the working system, and Xmq_Update_Querschnitt
// then redoes the stages whose result is stale. The list functions for the four item kinds are
// thin typed wrappers over shared helpers that append, number, find and remove. One model can be
// selected as current through file-wide variables, which freeing that model resets.
constexpr const char* kFile = "xsection/model";

// Selection of the calculation entry.
Xmq_Model* current_model = nullptr;
// Kept beside the pointer: Xmq_Current_Model hands the model out only while this is set.
bool current_selected = false;
bool current_mode_one = false;

// Numbering rule: an unnumbered item takes the next number; a numbered one
// raises the counter when it is larger. The item goes to the end of its list.
// An unnumbered item is refused when the counter has no next number (a model
// read from text may carry the largest int).
int Add_Item(Xmq_Model* model, Ptrarr* list, void* item) {
  if (!model || !item) return 0;
  auto* header = static_cast<Xmq_Item_Header*>(item);
  if (header->number < 1 && model->largest == INT_MAX) return 0;
  if (header->number < 1)
    header->number = ++model->largest;
  else if (header->number > model->largest)
    model->largest = header->number;
  int index = Ptrarr_Count(list);
  Ptrarr_Set(list, index, item);
  // Reading the slot back shows whether the list really took the item. On 0 the caller still owns
  // it, as Xmq_Read_Spannungsdehnungslinie relies on; the number given to it stays used up.
  return Ptrarr_Get(list, index) == item ? 1 : 0;
}

void* Find_Item(const Ptrarr* list, const void* key, Ptrarr_Match_Func match, int* index) {
  return Ptrarr_Find(list, key, match, index);
}

// Gives -1 for an item that is null or not in the list. A null model gives 0, so the result is an
// index only when there is a model.
int Index_Of(const Xmq_Model* model, const Ptrarr* list, const void* item) {
  if (!model) return 0;
  if (!item) return -1;
  int index = -1;
  return Find_Item(list, item, Xmq_Match_Item, &index) ? index : -1;
}

// Hands over the address of the int key, so the match function must read its key as an int, unlike
// Xmq_Match_Item, which gets the item itself.
void* Find_By(const Xmq_Model* model, const Ptrarr* list, int key, Ptrarr_Match_Func match) {
  if (!model) return nullptr;
  int index = 0;
  return Find_Item(list, &key, match, &index);
}

// The cast is unchecked. It holds because each list receives a single item type through its typed
// add function.
template <typename T>
T* Item_At(const Xmq_Model* model, const Ptrarr* list, int index) {
  return model ? static_cast<T*>(Ptrarr_Get(list, index)) : nullptr;
}

// The item is handed to the caller and not freed. The number counter is not lowered, so automatic
// numbering does not give its number out again.
template <typename T>
T* Remove_At(Xmq_Model* model, Ptrarr* list, int index) {
  return model ? static_cast<T*>(Ptrarr_Remove(list, index)) : nullptr;
}

int Count_Of(const Xmq_Model* model, const Ptrarr* list) {
  return model ? Ptrarr_Count(list) : 0;
}

Xmq_Stress_Strain_Law* Law_At(const Xmq_Model* model, int i) {
  return static_cast<Xmq_Stress_Strain_Law*>(Ptrarr_Get(model->laws, i));
}

}  // namespace

// The model and extra_size bytes for the caller share one allocation; a negative size counts as 0.
// The four lists start empty and belong to the model.
Xmq_Model* Xmq_Create_Querschnitt(int id, int extra_size) {
  if (extra_size < 0) extra_size = 0;
  auto* model = static_cast<Xmq_Model*>(
      Mem_Calloc(kFile, __LINE__, "model", 1, sizeof(Xmq_Model) + extra_size));
  if (!model) return nullptr;
  Xmq_Init_Item_Header(&model->header, &Xmq_Type_Querschnitt, id, 0);
  model->extra_size = extra_size;
  model->nodes = Ptrarr_Create(0);
  model->edges = Ptrarr_Create(0);
  model->laws = Ptrarr_Create(0);
  model->groups = Ptrarr_Create(0);
  if (!model->nodes || !model->edges || !model->laws || !model->groups) {
    // The free routine tests each list for null before using it, so it can also take apart a model
    // that is only partly built.
    Xmq_Free_Querschnitt(model);
    return nullptr;
  }
  return model;
}

// Does nothing while Xmq_Flag_Keep is set. Otherwise it frees the items in the lists as well, so
// an item that should survive has to be removed from its list first.
void Xmq_Free_Querschnitt(Xmq_Model* model) {
  if (!model || (model->flags & Xmq_Flag_Keep)) return;
  // Drops the selection, so that Xmq_Current_Model cannot return a pointer to freed memory.
  if (model == current_model) {
    current_model = nullptr;
    current_selected = false;
  }
  if (model->groups)
    for (int i = 0, n = Ptrarr_Count(model->groups); i < n; ++i)
      Xmq_Free_Gruppe(static_cast<Xmq_Group*>(Ptrarr_Get(model->groups, i)));
  if (model->laws) {
    // A link to a law of this model is dropped without a release: the target
    // may be freed first (laws follow the laws they link to).
    for (int i = 0, n = Ptrarr_Count(model->laws); i < n; ++i) {
      // All links inside the model are cut in a pass of their own, before the first law is freed,
      // because the test reads the linked laws' places in the list. A link to a law outside this
      // model stays and is released when its owner is freed.
      Xmq_Stress_Strain_Law* law = Law_At(model, i);
      if (law && law->linked && Xmq_Find_Spannungsdehnungslinie(model, law->linked) >= 0)
        law->linked = nullptr;
    }
    for (int i = 0, n = Ptrarr_Count(model->laws); i < n; ++i)
      Xmq_Free_Spannungsdehnungslinie(Law_At(model, i));
  }
  if (model->edges)
    for (int i = 0, n = Ptrarr_Count(model->edges); i < n; ++i)
      Xmq_Free_Kante(static_cast<Xmq_Edge*>(Ptrarr_Get(model->edges, i)));
  if (model->nodes)
    for (int i = 0, n = Ptrarr_Count(model->nodes); i < n; ++i)
      Xmq_Free_Knoten(static_cast<Xmq_Node*>(Ptrarr_Get(model->nodes, i)));
  // The lists are destroyed only after their items, since the loops above still read the items
  // from them.
  if (model->groups) Ptrarr_Destroy(model->groups);
  if (model->laws) Ptrarr_Destroy(model->laws);
  if (model->edges) Ptrarr_Destroy(model->edges);
  if (model->nodes) Ptrarr_Destroy(model->nodes);
  Xmq_Free_Hull(model->hull);
  Mem_Free(kFile, __LINE__, "model", model);
}

// Returns the bytes directly behind the model structure. They are part of the same block, so they
// must not be freed separately and end with the model. Null when no extra size was asked for.
void* Xmq_Get_Zusatzbereich(Xmq_Model* model) {
  if (!model || model->extra_size == 0) return nullptr;
  return reinterpret_cast<char*>(model) + sizeof(Xmq_Model);
}

int Xmq_Set_Hull_Modus(Xmq_Model* model, int on) {
  if (!model) return 0;
  int previous = (model->flags & Xmq_Flag_Hull_Mode) ? 1 : 0;
  if (on)
    model->flags |= Xmq_Flag_Hull_Mode;
  else
    model->flags &= ~Xmq_Flag_Hull_Mode;
  // Cleared even if the mode stays the same, so each call marks the hull as out of date.
  model->flags &= ~Xmq_Flag_Hull;
  return previous;
}

int Xmq_Clear_Flags(Xmq_Model* model, std::uint32_t bits) {
  if (!model) return 0;
  // The mask limits callers to the clearable bits; other bits in the argument are ignored without
  // an error.
  model->flags &= ~(bits & Xmq_Flag_Clearable);
  return 1;
}

// Shifts each node to the origin of the working system and rotates it by the system's angle. With
// origin (1, 0) and a quarter turn, the node (1, 2) has dy 0 and dz 2 and becomes yw 2, zw 0. The
// original y and z stay untouched, so repeated calls do not accumulate.
int Xmq_Transform_Knoten(Xmq_Model* model) {
  if (!model) return 0;
  const Xmq_System& w = model->work;
  const double c = std::cos(w.angle), s = std::sin(w.angle);
  for (int i = 0, n = Ptrarr_Count(model->nodes); i < n; ++i) {
    auto* node = static_cast<Xmq_Node*>(Ptrarr_Get(model->nodes, i));
    if (!node) continue;
    double dy = node->y - w.y0, dz = node->z - w.z0;
    node->yw = dy * c + dz * s;
    node->zw = dz * c - dy * s;
  }
  // Remembers which system the nodes were computed for. Xmq_Update_Querschnitt compares it with
  // the working system to notice a change.
  model->transformed = model->work;
  model->flags |= Xmq_Flag_Nodes;
  return 1;
}

// Collects two ranges over the laws: limits 0 and 1 for compression-limited laws, 2 and 3 for
// two-sided ones. C20/25 together with BSt 500 S gives -3.5, -2 and -5, 5.
int Xmq_Calc_Dehnungsgrenzen(Xmq_Model* model) {
  if (!model) return 0;
  model->cleared1 = 0.0;
  for (double& v : model->cleared4) v = 0.0;
  double* l = model->limits;
  // Both ranges start inverted, so a range that no law touched still has its lower value above its
  // upper one, which the tests after the loop use.
  l[0] = l[2] = Xmq_Unbounded;
  l[1] = l[3] = -Xmq_Unbounded;
  for (int i = 0, n = Ptrarr_Count(model->laws); i < n; ++i) {
    const Xmq_Stress_Strain_Law* law = Law_At(model, i);
    if (!law) continue;
    double limit = std::fabs(law->params.epsu);
    if (Xmq_Law_Is_Two_Sided(law)) {
      if (-limit < l[2]) l[2] = -limit;
      if (limit > l[3]) l[3] = limit;
    } else {
      if (-limit < l[0]) l[0] = -limit;
      // The upper end of this range is the largest epsD, the strain at the compressive strength,
      // and not the unbounded end that Xmq_Get_Dehnungsgrenzen reports.
      if (law->params.epsD > l[1]) l[1] = law->params.epsD;
    }
  }
  // A range without laws takes over the other one: with C20/25 alone both are -3.5 to -2, with BSt
  // 500 S alone both are -5 to 5. Without any law all four values become 0, so the inverted start
  // values do not get out.
  if (l[0] <= l[1]) {
    if (l[3] < l[2]) {
      l[2] = l[0];
      l[3] = l[1];
    }
  } else if (l[2] <= l[3]) {
    l[0] = l[2];
    l[1] = l[3];
  } else {
    l[0] = l[1] = l[2] = l[3] = 0.0;
  }
  model->flags |= Xmq_Flag_Limits;
  return 1;
}

// Changes only the working system and clears no flag. The next update finds the difference by
// comparing it with the system the nodes were transformed for.
int Xmq_Set_Arbeitssystem(Xmq_Model* model, const Xmq_System* system, int mode) {
  if (!model || !system) return 0;
  return Xmq_Copy_System(system, &model->work, mode);
}

int Xmq_Set_Arbeitssystem_Werte(Xmq_Model* model, double y0, double z0, double angle, int mode) {
  Xmq_System system = {y0, z0, angle};
  return Xmq_Set_Arbeitssystem(model, &system, mode);
}

// Expresses a strain plane in a system moved to (y, z) and turned by the angle. The plane e0 1, k1
// 2, k2 0 moved to y 3 with a quarter turn gives e0 1 + 3·2 = 7, k1 0 and k2 -2. A null plane
// zeroes the output and returns 0.
int Xmq_Transform_Ebene(const Xmq_Transform_Plane_Record* plane, double y, double z,
                        double angle, Xmq_Transform_Plane_Record* out) {
  if (!out) return 0;
  if (!plane) {
    *out = {};
    return 0;
  }
  // Works on a copy, so out may be the same record as plane; otherwise k1 would be overwritten
  // before k2 is computed from it.
  Xmq_Transform_Plane_Record p = *plane;
  const double c = std::cos(angle), s = std::sin(angle);
  out->e0 = p.e0 + y * p.k1 + z * p.k2;
  out->k1 = p.k1 * c + p.k2 * s;
  out->k2 = p.k2 * c - p.k1 * s;
  out->further1 = p.further1;
  out->further2 = p.further2;
  return 1;
}

int Xmq_Set_Compile_Optionen(Xmq_Model* model, const Xmq_Compile_Options* options) {
  if (!model) return 0;
  // Null options stand for no bits and the value 0.
  Xmq_Compile_Options o = options ? *options : Xmq_Compile_Options{0u, 0.0};
  // Only a real change makes the compiled laws stale, so setting the same options again costs no
  // recompilation.
  if (o.bits != model->compile.bits || o.value != model->compile.value)
    model->flags &= ~Xmq_Flag_Compiled;
  model->compile = o;
  return 1;
}

int Xmq_Get_Compile_Optionen(const Xmq_Model* model, Xmq_Compile_Options* out) {
  if (!model || !out) return 0;
  *out = model->compile;
  return 1;
}

// A law that fails does not stop the others; the result is then 0. The compiled flag is set in
// either case, so an update does not try again until the flag is cleared.
int Xmq_Compile_Linien(Xmq_Model* model) {
  if (!model) return 0;
  int result = 1;
  model->flags &= ~Xmq_Flag_Prestrained;
  for (int i = 0, n = Ptrarr_Count(model->laws); i < n; ++i) {
    Xmq_Stress_Strain_Law* law = Law_At(model, i);
    if (!law || !Xmq_Compile_Linie(law, &model->compile)) {
      result = 0;
      continue;
    }
    // One law with a prestrain plane other than zero is enough to mark the whole model. The bit
    // was cleared before the loop, so it reflects this run alone.
    if (law->compiled.own_plane.eps0 != 0.0 || law->compiled.own_plane.kappa != 0.0)
      model->flags |= Xmq_Flag_Prestrained;
  }
  model->flags |= Xmq_Flag_Compiled;
  return result;
}

// Compiles all laws afresh, then switches off one side of zero strain: side 1 removes the stresses
// at negative strains, side 2 those at positive strains, and any other value leaves the laws
// whole. The compiled flag stays set, so these one-sided tables remain in use until the laws are
// compiled again.
int Xmq_Compile_Linien_Seite(Xmq_Model* model, int side) {
  if (!model) return 0;
  Xmq_Compile_Linien(model);
  if (side != 1 && side != 2) return 1;
  // The upper bound 0 matters: Xmq_Find_Segment takes the first segment whose upper bound is not
  // below the strain, so this one catches all negative strains and zero.
  const Xmq_Law_Segment empty = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0, Xmq_Seg_Empty};
  for (int i = 0, n = Ptrarr_Count(model->laws); i < n; ++i) {
    Xmq_Stress_Strain_Law* law = Law_At(model, i);
    if (!law) continue;
    Xmq_Compiled_Law& c = law->compiled;
    // A segment that spans the zero strain keeps its part on the side that
    // stays on: it ends at 0 (side 2), or an empty segment ending at 0 goes
    // before it (side 1).
    if (side == 1) {
      int k = 0;
      // With upper bounds -2, 0 and Xmq_Unbounded the first two segments become empty. A strain of
      // -1 then finds the first one and gives no stress, while a strain of 1 still finds the
      // third.
      for (; k < c.count && c.segments[k].upper <= 0.0; ++k) c.segments[k] = empty;
      if (k == 0 && c.count > 0 && c.count < Xmq_Max_Segments) {
        // Moves from the top down, so that no segment is overwritten before it has been moved.
        for (int i = c.count; i > 0; --i) c.segments[i] = c.segments[i - 1];
        c.segments[0] = empty;
        ++c.count;
      }
    } else {
      // With upper bounds -2, 3 and Xmq_Unbounded the third segment becomes empty and the second
      // then ends at 0. Positive strains find no segment afterwards.
      for (int k = c.count - 1; k >= 0 && c.segments[k].upper > 0.0; --k) {
        // True when the segment begins below zero. If the previous one ends exactly at 0, this
        // segment lies wholly on the positive side and is emptied instead.
        if (k == 0 || c.segments[k - 1].upper < 0.0) {
          // Only the end moves. The lower bound is the origin of the local variable, so the curve
          // below zero keeps its shape.
          c.segments[k].upper = 0.0;
          break;
        }
        c.segments[k] = empty;
      }
    }
  }
  return 1;
}

int Xmq_Scan_Gruppen(Xmq_Model* model) {
  if (!model) return 0;
  model->flags &= ~Xmq_Flag_Zusatz;
  // The global options are switched for the scan and put back after the loop. An early return in
  // between would leave the changed options active for the rest of the program.
  std::uint32_t saved = Xmq_Set_Globaloptionen(Xmq_Zusatz_Active);
  for (int i = 0, n = Ptrarr_Count(model->groups); i < n; ++i) {
    auto* group = static_cast<const Xmq_Group*>(Ptrarr_Get(model->groups, i));
    if (group && Xmq_Has_Zusatzwerte(&group->extra)) model->flags |= Xmq_Flag_Zusatz;
  }
  Xmq_Set_Globaloptionen(saved);
  model->flags |= Xmq_Flag_Scanned;
  return 1;
}

// Redoes the stages whose flag is missing. The bits name stages the caller wants to force, limited
// to the clearable ones. Later stages run even if an earlier one failed, and the result is 1 only
// if each stage that ran succeeded.
int Xmq_Update_Querschnitt(Xmq_Model* model, std::uint32_t bits) {
  if (!model) return 0;
  int result = 1;
  if (bits) model->flags &= ~(bits & Xmq_Flag_Clearable);
  // The flag alone is not enough, because setting the working system does not clear it. The
  // comparison is bytewise, so 0.0 against -0.0 merely causes an extra transform.
  if (!(model->flags & Xmq_Flag_Nodes) ||
      std::memcmp(&model->work, &model->transformed, sizeof(Xmq_System)) != 0) {
    result &= Xmq_Transform_Knoten(model);
  }
  if (!(model->flags & Xmq_Flag_Limits)) result &= Xmq_Calc_Dehnungsgrenzen(model);
  if (!(model->flags & Xmq_Flag_Compiled)) {
    // The hull flag goes too, so that a hull from the old compiled laws does not count as current
    // once the laws are compiled again.
    model->flags &= ~(Xmq_Flag_Prestrained | Xmq_Flag_Hull);
    result &= Xmq_Compile_Linien(model);
  }
  if (!(model->flags & Xmq_Flag_Scanned)) result &= Xmq_Scan_Gruppen(model);
  return result;
}

// Returns 1 only if there was a selection to drop. The model itself is neither changed nor freed.
int Xmq_Clear_Aktuellen_Querschnitt() {
  if (!current_selected) return 0;
  current_model = nullptr;
  current_selected = false;
  current_mode_one = false;
  return 1;
}

// The two strings and the number are accepted but ignored. The model is only pointed to and stays
// with its owner.
int Xmq_Set_Aktuellen_Querschnitt(const char*, const char*, double, Xmq_Model* model, int mode,
                                  int reset) {
  // Runs before the null test, so a call with reset and a null model just drops the selection and
  // returns 0. Without reset, a null model leaves the earlier selection in place.
  if (reset) Xmq_Clear_Aktuellen_Querschnitt();
  if (!model) return 0;
  current_model = model;
  current_selected = true;
  current_mode_one = mode == 1;
  return 1;
}

Xmq_Model* Xmq_Current_Model() { return current_selected ? current_model : nullptr; }
// Gives 1 only if the current model was selected with mode 1; both another mode and no selection
// give 0.
int Xmq_Current_Model_Mode_One() { return current_selected && current_mode_one ? 1 : 0; }

// ---------------------------------------------------------------------------
// List families.

int Xmq_Add_Knoten(Xmq_Model* model, Xmq_Node* node) {
  // The test for null stands here although Add_Item has one too: the argument model->nodes is
  // evaluated before the call and would already read through a null model. The other list
  // functions below do the same.
  return model ? Add_Item(model, model->nodes, node) : 0;
}
Xmq_Node* Xmq_Remove_Knoten(Xmq_Model* model, int index) {
  return model ? Remove_At<Xmq_Node>(model, model->nodes, index) : nullptr;
}
int Xmq_Get_Knotenanzahl(const Xmq_Model* model) {
  return model ? Count_Of(model, model->nodes) : 0;
}
int Xmq_Find_Knoten(const Xmq_Model* model, const Xmq_Node* node) {
  return model ? Index_Of(model, model->nodes, node) : 0;
}
Xmq_Node* Xmq_Get_Knoten(const Xmq_Model* model, int index) {
  return model ? Item_At<Xmq_Node>(model, model->nodes, index) : nullptr;
}
// Ids are neither assigned nor checked when an item is added, so several nodes may share one.
// Numbers are what Add_Item hands out.
Xmq_Node* Xmq_Find_Knoten_Id(const Xmq_Model* model, int id) {
  return model ? static_cast<Xmq_Node*>(Find_By(model, model->nodes, id, Xmq_Match_Item_Id))
               : nullptr;
}
Xmq_Node* Xmq_Find_Knoten_Nummer(const Xmq_Model* model, int number) {
  return model ? static_cast<Xmq_Node*>(
                     Find_By(model, model->nodes, number, Xmq_Match_Item_Nummer))
               : nullptr;
}

int Xmq_Add_Kante(Xmq_Model* model, Xmq_Edge* edge) {
  return model ? Add_Item(model, model->edges, edge) : 0;
}
Xmq_Edge* Xmq_Remove_Kante(Xmq_Model* model, int index) {
  return model ? Remove_At<Xmq_Edge>(model, model->edges, index) : nullptr;
}
int Xmq_Get_Kantenanzahl(const Xmq_Model* model) {
  return model ? Count_Of(model, model->edges) : 0;
}
int Xmq_Find_Kante(const Xmq_Model* model, const Xmq_Edge* edge) {
  return model ? Index_Of(model, model->edges, edge) : 0;
}
Xmq_Edge* Xmq_Get_Kante(const Xmq_Model* model, int index) {
  return model ? Item_At<Xmq_Edge>(model, model->edges, index) : nullptr;
}
Xmq_Edge* Xmq_Find_Kante_Id(const Xmq_Model* model, int id) {
  return model ? static_cast<Xmq_Edge*>(Find_By(model, model->edges, id, Xmq_Match_Item_Id))
               : nullptr;
}
Xmq_Edge* Xmq_Find_Kante_Nummer(const Xmq_Model* model, int number) {
  return model ? static_cast<Xmq_Edge*>(
                     Find_By(model, model->edges, number, Xmq_Match_Item_Nummer))
               : nullptr;
}

// On success the model takes the law over and frees it with the rest. On 0 it still belongs to the
// caller.
int Xmq_Add_Spannungsdehnungslinie(Xmq_Model* model, Xmq_Stress_Strain_Law* law) {
  return model ? Add_Item(model, model->laws, law) : 0;
}
// Laws that link to the removed one keep their pointer and their reference. As the target is then
// no longer in the list, freeing the model releases that reference in the normal way.
Xmq_Stress_Strain_Law* Xmq_Remove_Spannungsdehnungslinie(Xmq_Model* model, int index) {
  return model ? Remove_At<Xmq_Stress_Strain_Law>(model, model->laws, index) : nullptr;
}
int Xmq_Get_Spannungsdehnungslinienanzahl(const Xmq_Model* model) {
  return model ? Count_Of(model, model->laws) : 0;
}
// Compare the result with 0 or more to test whether a law belongs to the model;
// Xmq_Free_Querschnitt does so to recognise internal links.
int Xmq_Find_Spannungsdehnungslinie(const Xmq_Model* model, const Xmq_Stress_Strain_Law* law) {
  return model ? Index_Of(model, model->laws, law) : 0;
}
Xmq_Stress_Strain_Law* Xmq_Get_Spannungsdehnungslinie(const Xmq_Model* model, int index) {
  return model ? Item_At<Xmq_Stress_Strain_Law>(model, model->laws, index) : nullptr;
}
Xmq_Stress_Strain_Law* Xmq_Find_Spannungsdehnungslinie_Id(const Xmq_Model* model, int id) {
  return model ? static_cast<Xmq_Stress_Strain_Law*>(
                     Find_By(model, model->laws, id, Xmq_Match_Item_Id))
               : nullptr;
}
// Resolves the number on a link line while laws are being read, so it finds only laws added up to
// then.
Xmq_Stress_Strain_Law* Xmq_Find_Spannungsdehnungslinie_Nummer(const Xmq_Model* model,
                                                              int number) {
  return model ? static_cast<Xmq_Stress_Strain_Law*>(
                     Find_By(model, model->laws, number, Xmq_Match_Item_Nummer))
               : nullptr;
}

int Xmq_Add_Gruppe(Xmq_Model* model, Xmq_Group* group) {
  return model ? Add_Item(model, model->groups, group) : 0;
}
// The caller has to free the group. The additional-values flag keeps its state until the groups
// are scanned again.
Xmq_Group* Xmq_Remove_Gruppe(Xmq_Model* model, int index) {
  return model ? Remove_At<Xmq_Group>(model, model->groups, index) : nullptr;
}
int Xmq_Get_Gruppenanzahl(const Xmq_Model* model) {
  return model ? Count_Of(model, model->groups) : 0;
}
int Xmq_Find_Gruppe(const Xmq_Model* model, const Xmq_Group* group) {
  return model ? Index_Of(model, model->groups, group) : 0;
}
Xmq_Group* Xmq_Get_Gruppe(const Xmq_Model* model, int index) {
  return model ? Item_At<Xmq_Group>(model, model->groups, index) : nullptr;
}
Xmq_Group* Xmq_Find_Gruppe_Id(const Xmq_Model* model, int id) {
  return model ? static_cast<Xmq_Group*>(Find_By(model, model->groups, id, Xmq_Match_Item_Id))
               : nullptr;
}
Xmq_Group* Xmq_Find_Gruppe_Nummer(const Xmq_Model* model, int number) {
  return model ? static_cast<Xmq_Group*>(
                     Find_By(model, model->groups, number, Xmq_Match_Item_Nummer))
               : nullptr;
}
