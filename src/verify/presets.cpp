// Presets of the auxiliary work records.
#include "verify/presets.h"

#include <cstddef>
#include <cstring>

namespace {

template <typename T>
T* Clear(T* record) {
  // Writing zero bytes is valid as long as the record types stay trivially copyable. A null
  // pointer is passed through untouched.
  if (record) std::memset(static_cast<void*>(record), 0, sizeof *record);
  return record;
}

}  // namespace

Stb_Aux_Record_1* Stb_Init_Aux_Record_1(Stb_Aux_Record_1* record) {
  return Clear(record);
}

Stb_Aux_Record_2* Stb_Init_Aux_Record_2(Stb_Aux_Record_2* record) {
  return Clear(record);
}

Stb_Aux_Record_3* Stb_Init_Aux_Record_3(Stb_Aux_Record_3* record) {
  if (!record) return record;
  // The clear wipes the whole record, so both values wait in locals and are put back afterwards.
  double kept[2] = {record->kept[0], record->kept[1]};
  Clear(record);
  record->kept[0] = kept[0];
  record->kept[1] = kept[1];
  return record;
}

Stb_Aux_Record_4* Stb_Init_Aux_Record_4(Stb_Aux_Record_4* record) {
  return Clear(record);
}

Stb_Aux_Record_5* Stb_Init_Aux_Record_5(Stb_Aux_Record_5* record) {
  return Clear(record);
}
