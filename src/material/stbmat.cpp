// Life cycle and normalisation of the material sets.
//
// Guards of the set operations:
// - Stbmat_Copy_Set reports a failed allocation of the destination (1) and
//   leaves a copy onto itself alone.
// - Stbmat_Set_User_Law ignores a steel index outside the set and gives α 0
//   (the default then) for a user fck of 0.
#include "material/stbmat.h"

#include <cstdio>
#include <cstring>

#include "base/utl.h"
#include "nad/norm_names.h"

namespace {

// Allocates, resets, copies and frees the arrays of a material set and brings its code, factor and
// grade selections into a consistent state before design values are computed. Copying runs through
// creation, which first frees whatever the destination holds and then resets it, so a set needs
// null or owned pointers before its first creation. Reset and header copy carry the counts and
// pointers around a whole-struct assignment, which keeps each set the sole owner of its arrays.
const char* const kSource = "material/stbmat";

// Zeroes the header fields except the counts and the three array pointers.
void Reset_Header(Stbmat_Set* set) {
  // The assignment below wipes the whole struct; without these saved values the arrays would leak
  // and the record loops would lose their bounds.
  const int concrete_count = set->concrete_count;
  const int steel_count = set->steel_count;
  Stbmat_Concrete_Record* concrete = set->concrete;
  Stbmat_Steel_Record* steel = set->steel;
  Nad_EC2_Params* ec2 = set->ec2;
  *set = Stbmat_Set{};
  set->concrete_count = concrete_count;
  set->steel_count = steel_count;
  set->concrete = concrete;
  set->steel = steel;
  set->ec2 = ec2;
}

// Copies the header fields except the counts and the array pointers.
void Copy_Header(const Stbmat_Set* source, Stbmat_Set* destination) {
  // The source's pointers must not survive in the copy, or both sets would later free the same
  // arrays.
  Stbmat_Set header = *source;
  header.concrete_count = destination->concrete_count;
  header.steel_count = destination->steel_count;
  header.concrete = destination->concrete;
  header.steel = destination->steel;
  header.ec2 = destination->ec2;
  *destination = header;
}

}  // namespace

// The order of the tests ranks the flags: norm code 0 wins over all of them, and an EC2 flag wins
// over oe_flag when both are set.
int Stbmat_Get_Code(const Stbmat_Set* set) {
  if (!set || set->norm_code == 0) return 0;
  if (set->ec2_flag || set->ec2_flag_2) return 4;
  return set->oe_flag ? 3 : 1;
}

int Stbmat_Create_Set(Stbmat_Set* set, int concrete_count, int steel_count) {
  if (!set) return 1;
  Stbmat_Free_Set(set);
  // The counts go in before the reset, which loops over them. A failed creation leaves them in
  // place beside null arrays, so loops over the records test the pointer too.
  set->concrete_count = concrete_count;
  set->steel_count = steel_count;
  int result = 0;
  if (concrete_count < 0 || steel_count < 0) {
    result = 1;
  } else {
    // A count of 0 leaves the array null and is not a failure.
    if (concrete_count > 0) {
      set->concrete = static_cast<Stbmat_Concrete_Record*>(
          Mem_Calloc(kSource, __LINE__, "concrete", static_cast<std::size_t>(concrete_count),
                     sizeof(Stbmat_Concrete_Record)));
      if (!set->concrete) result = 1;
    }
    if (steel_count > 0) {
      set->steel = static_cast<Stbmat_Steel_Record*>(
          Mem_Calloc(kSource, __LINE__, "steel", static_cast<std::size_t>(steel_count),
                     sizeof(Stbmat_Steel_Record)));
      if (!set->steel) result = 1;
    }
  }
  set->ec2 =
      static_cast<Nad_EC2_Params*>(Mem_Calloc(kSource, __LINE__, "ec2", 1, sizeof(Nad_EC2_Params)));
  if (!set->ec2) result = 1;
  if (set->ec2) Nad_Init_EC2_Defaults(1, set->ec2);
  Stbmat_Reset_Set(set);
  return result;
}

// Keeps the allocation, the counts and the contents of the EC2 parameters; the rest of the header
// and the records return to zero.
void Stbmat_Reset_Set(Stbmat_Set* set) {
  if (!set) return;
  Reset_Header(set);
  if (set->concrete)
    for (int i = 0; i < set->concrete_count; ++i) set->concrete[i] = Stbmat_Concrete_Record{};
  if (set->steel)
    for (int i = 0; i < set->steel_count; ++i) set->steel[i] = Stbmat_Steel_Record{};
}

// Drops the pointers without freeing them, which suits raw storage before its first creation. A
// set that still owns arrays needs Stbmat_Free_Set instead.
void Stbmat_Clear_Set(Stbmat_Set* set) {
  if (!set) return;
  set->concrete_count = 0;
  set->steel_count = 0;
  set->concrete = nullptr;
  set->steel = nullptr;
  set->ec2 = nullptr;
  Stbmat_Reset_Set(set);
}

void Stbmat_Free_Set(Stbmat_Set* set) {
  if (!set) return;
  if (set->concrete) Mem_Free(kSource, __LINE__, "concrete", set->concrete);
  if (set->steel) Mem_Free(kSource, __LINE__, "steel", set->steel);
  if (set->ec2) Mem_Free(kSource, __LINE__, "ec2", set->ec2);
  set->concrete = nullptr;
  set->steel = nullptr;
  set->ec2 = nullptr;
}

int Stbmat_Copy_Set(const Stbmat_Set* source, Stbmat_Set* destination) {
  if (!source || !destination) return 1;
  // Creation frees the destination's arrays first, so a self-copy would destroy the source before
  // it is read.
  if (source == destination) return 0;
  int result = Stbmat_Create_Set(destination, source->concrete_count, source->steel_count);
  // Has to follow creation, whose reset would zero the copied header again. After a partial
  // failure the arrays that do exist are still filled and 1 is returned.
  Copy_Header(source, destination);
  if (destination->concrete && source->concrete)
    for (int i = 0; i < source->concrete_count; ++i) destination->concrete[i] = source->concrete[i];
  if (destination->steel && source->steel)
    for (int i = 0; i < source->steel_count; ++i)
      Stbmat_Copy_Steel_Record(&source->steel[i], &destination->steel[i]);
  if (destination->ec2 && source->ec2) Nad_Copy_EC2_Params(destination->ec2, source->ec2);
  return result;
}

void Stbmat_Copy_Steel_Record(const Stbmat_Steel_Record* source, Stbmat_Steel_Record* destination) {
  if (!source || !destination || source == destination) return;
  *destination = *source;
}

// The meaning of a to g depends on kind: 0 writes the first concrete record and ignores index, 1
// writes the steel record at index from a to d, other kinds do nothing. The grade is left alone;
// the law survives the value calculation only with concrete grade 30 or steel grade 13.
void Stbmat_Set_User_Law(Stbmat_Set* set, int kind, int index, double a, double b, double c,
                         double d, double e, double f, double g) {
  if (!set) return;
  if (kind == 0) {
    if (!set->concrete || set->concrete_count < 1) return;
    Stbmat_Concrete_Record& r = set->concrete[0];
    r.fck = a;
    r.alpha = a != 0.0 ? b / a : 0.0;
    r.eps_c2 = c;
    r.eps_cu = d;
    r.n = e;
    r.ecm = f;
    r.fctm = g;
    // Zero marks fcd and fcm as not given, so the value calculation derives them afresh.
    r.fcd = 0.0;
    r.fcm = 0.0;
  } else if (kind == 1) {
    if (!set->steel || index < 0 || index >= set->steel_count) return;
    Stbmat_Steel_Record& r = set->steel[index];
    r.fyk = r.fy = a;
    r.ftk = b;
    r.eps_uk = c;
    r.es = d;
    r.reserved_1 = 0.0;
    r.fyd = 0.0;
    r.ftd = 0.0;
  }
}

int Stbmat_Check_Set(Stbmat_Set* set) {
  if (!set) return 0;
  if (set->edition) Nad_Set_Norm_Edition(0);
  if (set->norm_code < 0) set->norm_code = 0;
  if (set->norm_code >= 2) set->norm_code = 1;
  const bool old_norm = set->norm_code == 0;
  const bool any_ec2 = set->ec2_flag || set->ec2_flag_2;
  if (old_norm) {
    set->edition = set->oe_flag = set->ec2_flag = set->ec2_flag_2 = 0;
    set->gamma_c = set->gamma_s = 1.0;
  } else {
    // Factors this small count as missing; replacing them keeps the later divisions by γ away from
    // zero.
    if (set->gamma_c <= 0.001) set->gamma_c = any_ec2 && set->ec2 ? set->ec2->gamma_c_sls : 1.0;
    if (set->gamma_s <= 0.001) set->gamma_s = any_ec2 && set->ec2 ? set->ec2->gamma_s_sls : 1.0;
  }

  for (int i = 0; set->concrete && i < set->concrete_count; ++i) {
    Stbmat_Concrete_Record& r = set->concrete[i];
    if (r.grade < 0) r.grade = 0;
    // Both old and Ö sets are normal-weight with α 1.0 and skip the defaults below. An old-norm
    // grade 7 becomes 1 (B25); an Ö set turns grade 15 into 29 and keeps 30 as the user law.
    if (old_norm || set->oe_flag) {
      r.lightweight = 0;
      r.density = 2200.0;
      r.alpha = 1.0;
      if (old_norm && r.grade > 4) r.grade = 1;
      if (!old_norm && r.grade >= 14 && r.grade <= 19) r.grade = 29;
      if (!old_norm && r.grade > 30) r.grade = 22;
      continue;
    }
    if (r.grade > 30) {
      r.grade = 7;
      r.density = 2200.0;
      r.lightweight = 0;
    }
    if (r.density > 2200.0) {
      r.density = 2200.0;
      r.lightweight = 0;
    } else if (!set->edition && !set->ec2_flag_2) {
      // Mark and density are made to agree: marked with 2100 becomes 2000, unmarked with 1800 gets
      // the mark, unmarked with 2050 becomes 2200. A density left at 0 ends as lightweight with
      // 800.
      if (r.density < 800.0) {
        r.density = 800.0;
        r.lightweight = 1;
      } else if (r.lightweight) {
        if (r.density > 2000.0) r.density = 2000.0;
      } else if (r.density >= 2001.0) {
        r.density = 2200.0;
      } else {
        r.lightweight = 1;
      }
    } else {
      r.lightweight = 0;
      r.density = 2200.0;
    }
    if (r.alpha < 0.001) {
      if (set->ec2_flag)
        r.alpha = !set->ec2 ? 0.85 : r.lightweight ? set->ec2->alpha_lcc : set->ec2->alpha_cc;
      else if (set->ec2_flag_2)
        r.alpha = set->ec2 ? set->ec2->bridge_alpha_cc : 0.85;
      else
        r.alpha = 0.85;
    }
    if (r.n < 1.0) r.n = 1.0;
  }

  for (int i = 0; set->steel && i < set->steel_count; ++i) {
    Stbmat_Steel_Record& r = set->steel[i];
    if (old_norm) {
      if (r.grade < 0) r.grade = 0;
      if (r.grade > 2) r.grade = 2;
      continue;
    }
    if (r.grade < 0) r.grade = 0;
    if (!set->oe_flag) {
      // Grade 13 passes as the user law; higher numbers fall back to B500A here and to grade 12 in
      // an Ö set.
      if (r.grade > 13) r.grade = 3;
    } else {
      if (r.grade > 13) r.grade = 12;
      if (r.grade == 6) r.grade = 11;
    }
    // One such record changes mode and γs for the whole set. With mode 2 already chosen the
    // caller's γs stays, so a repeated check does not overwrite it.
    if (r.grade == 5 && set->steel_mode <= 1) {
      set->steel_mode = 2;
      set->gamma_s = 2.0;
    }
  }
  return 0;
}
