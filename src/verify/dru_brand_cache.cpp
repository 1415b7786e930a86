// Cache of computed temperature profiles: up to 100 grids kept under the
// inputs of their computation, looked up before a field is computed and
// written to / read from a text form with entries "#TEMP_%d".
//
// Reading a damaged text form:
// - A node line whose neighbour index lies outside the grid is refused like
//   a short line, so that no later evaluation reads outside the node
//   array.
// - A header word longer than the reader's 9 characters is consumed whole
//   and skipped like any word that does not start with "#".
// - The nodes of an entry are read before its array is allocated: a damaged
//   node count makes the entry fail at the first missing line instead of
//   allocating for the count.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "base/utl.h"
#include "platform/cp850.h"
#include "platform/message_box.h"
#include "verify/dru_brand.h"

namespace {

// Static storage makes the cache start with count 0 and empty slots. A slot owns its node array,
// separate from the array of the record it was stored from.
Drb_Profile_Cache cache;

// The two sides are not interchangeable: q is the request, whose field_id may be a wildcard, and s
// is the stored slot, which must hold a grid.
bool Matches(const Brand_Scenario& q, const Brand_Scenario& s) {
  if (q.shape != s.shape || q.fire_sides != s.fire_sides || q.duration != s.duration ||
      q.divisions != s.divisions || q.concrete_kind != s.concrete_kind ||
      q.conductivity_limit != s.conductivity_limit || q.rule_set != s.rule_set ||
      q.refinement != s.refinement || q.option_120 != s.option_120 ||
      q.conductivity_kind != s.conductivity_kind || q.high_strength_class != s.high_strength_class)
    return false;
  // Real inputs match within a tolerance, so values that went through the six decimals of the text
  // form are still found. With 0.1 for dimensions, 30.0 matches 30.05 but not 30.2.
  auto near = [](double a, double b, double tol) { return std::fabs(a - b) < tol; };
  if (!near(q.dim_1, s.dim_1, 0.1) || !near(q.dim_2, s.dim_2, 0.1) || !near(q.dim_3, s.dim_3, 0.1) ||
      !near(q.dim_4, s.dim_4, 0.1))
    return false;
  if (!near(q.density, s.density, 0.001) || !near(q.alpha_c, s.alpha_c, 0.001) ||
      !near(q.emissivity, s.emissivity, 0.001) || !near(q.moisture, s.moisture, 0.001) ||
      !near(q.conductivity_param, s.conductivity_param, 0.001))
    return false;
  // A negative field_id in the request accepts a slot with any id; otherwise the ids must be
  // equal.
  if (q.field_id >= 0 && q.field_id != s.field_id) return false;
  // A slot whose node array could not be allocated has no nodes and is passed over here.
  return s.node_count >= 1 && s.nodes;
}

// Must cover the inputs that Matches compares; one compared but not copied would leave a slot that
// its own inputs cannot find. The field_id is the exception and travels with the grid values.
void Copy_Key(Brand_Scenario* d, const Brand_Scenario& s) {
  d->shape = s.shape;
  d->fire_sides = s.fire_sides;
  d->duration = s.duration;
  d->divisions = s.divisions;
  d->concrete_kind = s.concrete_kind;
  d->conductivity_limit = s.conductivity_limit;
  d->rule_set = s.rule_set;
  d->refinement = s.refinement;
  d->dim_1 = s.dim_1;
  d->dim_2 = s.dim_2;
  d->dim_3 = s.dim_3;
  d->dim_4 = s.dim_4;
  d->density = s.density;
  d->alpha_c = s.alpha_c;
  d->emissivity = s.emissivity;
  d->moisture = s.moisture;
  d->option_120 = s.option_120;
  d->conductivity_kind = s.conductivity_kind;
  d->high_strength_class = s.high_strength_class;
  d->conductivity_param = s.conductivity_param;
}

// Takes over what describes the grid apart from the nodes themselves. A request that was looked up
// with a negative field_id thereby receives the id of the slot.
void Copy_Grid_Values(Brand_Scenario* d, const Brand_Scenario& s) {
  d->node_count = s.node_count;
  d->dx = s.dx;
  d->dz = s.dz;
  d->last_step = s.last_step;
  d->rotation = s.rotation;
  d->field_id = s.field_id;
}

// Reads one whitespace-delimited word of at most 9 characters; a longer
// word is consumed whole and returned as "" (never a header). 0 at the end.
int Read_Word(FILE* stream, char word[10]) {
  // An int, so that EOF stays distinct from any character.
  int c;
  do c = std::fgetc(stream);
  while (c != EOF && std::isspace(c));
  if (c == EOF) return 0;
  int n = 0;
  bool too_long = false;
  while (c != EOF && !std::isspace(c)) {
    // Nine characters leave room for the terminator in word[10]. The longest header written here,
    // "#TEMP_99", has eight.
    if (n < 9) word[n++] = static_cast<char>(c);
    else too_long = true;
    c = std::fgetc(stream);
  }
  // The empty word has '\0' as its first character, so the caller's test for '#' rejects it.
  word[too_long ? 0 : n] = '\0';
  return 1;
}

}  // namespace

Drb_Profile_Cache& Drb_Get_Profile_Cache() { return cache; }
int Drb_Profile_Count() { return cache.count; }

int Drb_Copy_Field(Brand_Scenario* destination, const Brand_Scenario* source) {
  if (!destination || !source) return 0;
  // Refuses before anything is changed. A source without nodes needs no arrays and passes on its
  // grid values alone.
  if (source->node_count > 0 && (!source->nodes || !destination->nodes)) return 0;
  if (source->node_count > 0)
    std::memcpy(destination->nodes, source->nodes, sizeof(Heat_Node) * source->node_count);
  Copy_Grid_Values(destination, *source);
  return 1;
}

int Drb_Find_Profile(Brand_Scenario* request) {
  if (!request) return 0;
  for (int i = 0; i < cache.count; ++i) {
    const Brand_Scenario& slot = cache.slots[i];
    if (!Matches(*request, slot)) continue;
    // The request's array is resized to the slot's count first, because Drb_Copy_Field expects the
    // room to be there. The first matching slot wins.
    void* block = Mem_Realloc(__FILE__, __LINE__, "request->nodes", request->nodes,
                              sizeof(Heat_Node) * slot.node_count);
    if (!block) {
      // After a failed resize the request gives up its old grid as well. Its count of 0 then makes
      // Drb_Store_Profile refuse it when Drb_Find_Or_Store_Profile goes on to store.
      if (request->nodes) Mem_Free(__FILE__, __LINE__, "request->nodes", request->nodes);
      request->nodes = nullptr;
      request->node_count = 0;
      return 0;
    }
    request->nodes = static_cast<Heat_Node*>(block);
    Drb_Copy_Field(request, &slot);
    return 1;
  }
  return 0;
}

int Drb_Store_Profile(const Brand_Scenario* s) {
  // There is no test for duplicates here; callers look the record up with Drb_Find_Profile first.
  if (!s || s->node_count < 1 || !s->nodes) return 0;
  int slot_index;
  if (cache.count <= 99) {
    slot_index = cache.count;
    cache.count = cache.count + 1;
  } else {
    // When all 100 slots are in use, filling starts over at slot 0 with a count of 1. Slots 1 to
    // 99 are then no longer searched and are reused one by one as the count rises again.
    slot_index = 0;
    cache.count = 1;
  }
  Brand_Scenario* slot = &cache.slots[slot_index];
  // A reused slot may still own the nodes of an earlier profile, so it is released before its
  // pointer is overwritten below.
  Brand_Free_Scenario(slot);
  Copy_Key(slot, *s);
  Copy_Grid_Values(slot, *s);
  slot->nodes = static_cast<Heat_Node*>(
      Mem_Calloc(__FILE__, __LINE__, "slot->nodes", s->node_count, sizeof(Heat_Node)));
  // If the allocation failed, the slot stays counted but without nodes, and Matches skips it.
  if (slot->nodes) std::memcpy(slot->nodes, s->nodes, sizeof(Heat_Node) * s->node_count);
  return 1;
}

int Drb_Find_Or_Store_Profile(Brand_Scenario* s) {
  if (!s) return 1;
  if (Drb_Find_Profile(s)) return 0;
  Drb_Store_Profile(s);  // stores nothing when the record holds no grid (or lost it)
  return 1;
}

int Drb_Common_Field_Id() {
  int id = -1;
  for (int i = 0; i < cache.count; ++i) {
    // The first id found becomes the one the later slots are compared with; an empty cache leaves
    // -1.
    if (id == -1) id = cache.slots[i].field_id;
    else if (cache.slots[i].field_id != id) return -1;
  }
  return id;
}

void Drb_Clear_Profiles() {
  for (int i = 0; i < cache.count; ++i) Brand_Init_Scenario(&cache.slots[i]);
  cache.count = 0;
}

void Drb_Ask_Clear_Profiles() {
  if (cache.count < 1) return;
  char line[96];
  std::snprintf(line, sizeof line, "Es befinden sich %d Temperaturprofile im Programmspeicher.",
                cache.count);
  Init_Message();
  Fill_Message(line);
  Fill_Message("Sollen alle gespeicherten Temperaturprofile gelöscht werden?"_cp);
  if (Answer_is_Yes(0)) Drb_Clear_Profiles();
}

int Drb_Write_Field(FILE* stream, const Brand_Scenario* g) {
  if (!stream || !g) return 0;
  // Six values in the order Drb_Read_Field scans them; a change here needs the same change there.
  if (std::fprintf(stream, " %d %d %d %lf %lf %lf\n", g->field_id, g->node_count, g->rotation,
                   g->dx, g->dz, g->last_step) < 0)
    return 0;
  for (int k = 0; k < g->node_count && g->nodes; ++k) {
    const Heat_Node& n = g->nodes[k];
    // Neighbours are written as indices into the node array. They stay valid after reading because
    // the nodes keep their order.
    if (std::fprintf(stream, " %d %d %d %lf %lf %lf %d %d %d %d\n", n.number, n.boundary_flags,
                     n.state, n.x, n.z, n.temperature, n.left, n.right, n.upper, n.lower) < 0)
      return 0;
  }
  return 1;
}

int Drb_Write_Profile(FILE* stream, const Brand_Scenario* s) {
  if (!stream || !s) return 0;
  // The reader scans these groups of 15, 3 and 2 values in the same order, followed by the grid.
  if (std::fprintf(stream, " %d %lf %lf %d %d %lf %d %lf %lf %lf %d %d %d %d %d\n", s->shape,
                   s->dim_1, s->dim_2, s->divisions, s->fire_sides, s->moisture, s->duration,
                   s->density, s->alpha_c, s->emissivity, s->concrete_kind, s->conductivity_limit,
                   s->rule_set, s->refinement, s->high_strength_class) < 0)
    return 0;
  if (std::fprintf(stream, " %d %lf %d", s->conductivity_kind, s->conductivity_param,
                   s->option_120) < 0)
    return 0;
  if (std::fprintf(stream, " %lf %lf\n", s->dim_3, s->dim_4) < 0) return 0;
  return Drb_Write_Field(stream, s);
}

int Drb_Write_Profiles(FILE* stream) {
  if (!stream) return 1;
  // Asked before the count is written, so that a cache cleared by the user is written as 0
  // entries.
  if (cache.count > 5) Drb_Ask_Clear_Profiles();
  if (std::fprintf(stream, " %d\n", cache.count) < 0) return 0;
  if (cache.count == 0) return 0;
  int result = 0;
  for (int i = 0; i < cache.count; ++i) {
    char header[32];
    std::snprintf(header, sizeof header, "#TEMP_%d", i);
    if (std::fprintf(stream, "%s\n", header) < 0) break;
    result = Drb_Write_Profile(stream, &cache.slots[i]);
  }
  return result;
}

int Drb_Read_Field(FILE* stream, Brand_Scenario* g) {
  if (!stream || !g) return 0;
  int id, count, rotation;
  double dx, dz, last;
  if (std::fscanf(stream, " %d %d %d %lf %lf %lf", &id, &count, &rotation, &dx, &dz, &last) != 6)
    return 0;
  // The old array goes only after the header line was read, so a failing header leaves the grid as
  // it was. The array must be null or owned by the record.
  if (g->nodes) Mem_Free(__FILE__, __LINE__, "g->nodes", g->nodes);
  g->nodes = nullptr;
  g->field_id = id;
  g->rotation = rotation;
  g->dx = dx;
  g->dz = dz;
  g->last_step = last;
  // The count stays 0 until the whole grid is in place; a bad node line thus leaves an empty grid
  // rather than a count without nodes.
  g->node_count = 0;
  if (count < 1) return 1;
  // The nodes are read before the grid's array is made, so that a damaged
  // count (2^31) costs no more memory than the lines that are really there.
  std::vector<Heat_Node> read;
  // At most 4096 nodes are reserved in advance; a larger grid lets the vector grow as lines
  // arrive.
  read.reserve(static_cast<std::size_t>(std::min(count, 4096)));
  for (int k = 0; k < count; ++k) {
    Heat_Node n{};
    // A neighbour of -1 means none; others must lie in 0 .. count-1. With 100 nodes, 99 is
    // accepted and 100 refused.
    if (std::fscanf(stream, " %d %d %d %lf %lf %lf %d %d %d %d", &n.number, &n.boundary_flags,
                    &n.state, &n.x, &n.z, &n.temperature, &n.left, &n.right, &n.upper,
                    &n.lower) != 10 ||
        n.left < -1 || n.left >= count || n.right < -1 || n.right >= count || n.upper < -1 ||
        n.upper >= count || n.lower < -1 || n.lower >= count)
      return 0;
    read.push_back(n);
  }
  auto* nodes = static_cast<Heat_Node*>(Mem_Calloc(__FILE__, __LINE__, "nodes", count, sizeof(Heat_Node)));
  // If the allocation fails, the array and the count both stay empty, so they still agree.
  if (nodes) {
    std::copy(read.begin(), read.end(), nodes);
    g->nodes = nodes;
    g->node_count = count;
  }
  return 1;
}

int Drb_Read_Profile(FILE* stream, Brand_Scenario* s) {
  if (!stream || !s) return 0;
  // The values go straight into the record, so a short entry leaves it partly filled.
  // Drb_Read_Profiles resets its work record before each entry for this reason.
  if (std::fscanf(stream, " %d %lf %lf %d %d %lf %d %lf %lf %lf %d %d %d %d %d", &s->shape,
                  &s->dim_1, &s->dim_2, &s->divisions, &s->fire_sides, &s->moisture, &s->duration,
                  &s->density, &s->alpha_c, &s->emissivity, &s->concrete_kind,
                  &s->conductivity_limit, &s->rule_set, &s->refinement,
                  &s->high_strength_class) != 15)
    return 0;
  if (std::fscanf(stream, " %d %lf %d", &s->conductivity_kind, &s->conductivity_param,
                  &s->option_120) != 3)
    return 0;
  if (std::fscanf(stream, " %lf %lf", &s->dim_3, &s->dim_4) != 2) return 0;
  return Drb_Read_Field(stream, s);
}

int Drb_Read_Profiles(FILE* stream) {
  if (!stream) return 1;
  int count;
  if (std::fscanf(stream, "%d", &count) != 1) return 0;
  if (count == 0) return 1;
  if (count < 0) return 0;
  static Brand_Scenario work;  // owned pointers start empty
  Brand_Init_Scenario(&work);
  int result = 0;
  for (int i = 0; i < count; ++i) {
    char word[10];
    if (!Read_Word(stream, word)) break;
    if (word[0] != '#') continue;
    Brand_Init_Scenario(&work);
    result = Drb_Read_Profile(stream, &work);
    // A grid already cached is not stored twice. Entries with equal inputs but different
    // non-negative field_ids are kept side by side. A hit replaces the grid in work, which is
    // reset before its next use.
    if (result && !Drb_Find_Profile(&work)) Drb_Store_Profile(&work);
  }
  // The stored slots have their own copies of the nodes, so the work record can be reset.
  Brand_Init_Scenario(&work);
  return result;
}
