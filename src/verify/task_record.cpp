// Presets of the task record. The input side is cleared field by field in
// one sweep (the record is plain data) with the embedded material set, the
// design load-case list and, for the whole record, the result arrays that the
// run owns kept apart.
#include "verify/task_record.h"

#include <cstddef>
#include <cstring>
#include <type_traits>

static_assert(std::is_trivially_copyable_v<Stb_Verification_Record>);
static_assert(sizeof(Stb_Design_Load_Case) == 9 * sizeof(double));
static_assert(sizeof(Stb_Input_Load_Case) == 20 * sizeof(double));
static_assert(sizeof(Stb_Verification_Record::fatigue_concrete_results) +
                  sizeof(Stb_Verification_Record::fatigue_shear_results) +
                  sizeof(Stb_Verification_Record::fatigue_strut_results) ==
              68 * 4);

namespace {

// Clears the input side but the section type, the material set and the
// design load cases; the four preset switches become 1.
void Clear_Input(Stb_Verification_Record* r) {
  const int32_t type = r->section_type;
  const Stbmat_Set materials = r->materials;
  const Stb_Load_Case_List uls = r->uls_cases;
  std::memset(static_cast<void*>(r), 0, offsetof(Stb_Verification_Record, rho_min));
  r->section_type = type;
  r->materials = materials;
  r->uls_cases = uls;
  r->crack_design_mode = 1;
  r->fatigue_design_mode = 1;
  r->stress_iteration = 1;
  r->tightness_iterate = 1;
  // stress_check and the four switches after it start off: the record is
  // fresh and must not switch a verification on by itself.
  r->stress_check = r->stress_steel = r->stress_concrete = 0;
  r->stress_linear = r->stress_bar_mode = 0;
}

}  // namespace

Stb_Verification_Record* Stb_Init_Verification_Record(Stb_Verification_Record* record) {
  if (!record) return record;
  Clear_Input(record);
  Stb_Load_Case_Result* results = record->case_results;
  const std::size_t start = offsetof(Stb_Verification_Record, rho_min);
  std::memset(reinterpret_cast<char*>(record) + start, 0, sizeof(Stb_Verification_Record) - start);
  record->case_results = results;
  return record;
}

Stb_Verification_Record* Stb_Init_Verification_Input(Stb_Verification_Record* record) {
  if (!record) return record;
  // The load-case lists belong to the caller here: keep all five.
  const Stb_Load_Case_List lists[5] = {record->crack_cases, record->fatigue_cases,
                                       record->stress_cases, record->tightness_cases,
                                       record->fire_cases};
  Clear_Input(record);
  record->crack_cases = lists[0];
  record->fatigue_cases = lists[1];
  record->stress_cases = lists[2];
  record->tightness_cases = lists[3];
  record->fire_cases = lists[4];
  return record;
}
