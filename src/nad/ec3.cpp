// The EC3 part of a parameter set: defaults, the "#EC3" block and the show
// flags of the EC3 page and report.
//
// Both records of the block follow a marker line (" EC3-1 Parameter",
// " EC3-8 Parameter"), found within the section; a section of the old set
// file may instead open with " EC3 Parameter" and the base code.
#include "nad/ec3.h"

#include <initializer_list>

#include "nad/block_io.h"
#include "nad/program_descriptions.h"
#include "nad/set_file.h"

namespace {

// Fills, writes, reads, compares and copies the EC3 part and works out which of its report lines
// are shown. The reader first sets defaults and then overwrites what the block carries, so a short
// or older block still leaves usable values. The two record versions say how much was read: 0
// marks a record that was not read, and the comparisons skip records whose version is too low. The
// show flags are one shared array that Nad_Get_EC3_Visibility must fill before
// Nad_Get_EC3_Show_Flag gives anything but 0.
int ec3_show_flags[10];

// Besides starting a new set, this supplies the values of fields that an older record lacks.
// Version 3 is the number the block writer puts in front of this record.
void Init_EC3_1(Nad_EC3_1_Params* r) {
  r->version = 3;
  r->gamma_M[0] = 1.0;
  r->gamma_M[1] = 1.0;
  r->gamma_M[2] = 1.25;
  r->gamma_M_accidental[0] = 1.0;
  r->gamma_M_accidental[1] = 1.0;
  r->gamma_M_accidental[2] = 1.25;
  r->factor_f = 0;
  r->gamma_M_fi = 1.0;
}

// Version 4 matches the number the writer puts in front of this record; the values also stand in
// for fields missing from older records.
void Init_EC3_8(Nad_EC3_8_Params* r) {
  const double joints[6] = {1.25, 1.0, 1.0, 1.0, 1.1, 1.1};
  const double fatigue[4] = {1.0, 1.15, 1.15, 1.35};
  r->version = 4;
  for (int i = 0; i < 6; ++i) r->joints[i] = joints[i];
  r->shear_lag_note = 3;
  r->eta = 1.2;
  for (int i = 0; i < 4; ++i) r->gamma_Mf[i] = fatigue[i];
  r->gamma_M_ser_crane = 1.0;
}

// 0 when read, 1 when a value could not be read.
int Read_EC3_1(FILE* f, Nad_EC3_1_Params* r) {
  Init_EC3_1(r);
  // Replaces the default 3, so that a default is not taken for a version found in the file.
  r->version = 0;
  // The chain stops at the first value that cannot be read, and the version has to be scanned
  // first because the later conditions test it. A version 1 record ends after the accidental
  // factors, so factor_f stays 0 and gamma_M_fi stays 1.0.
  const bool ok = Nad_Scan_Int(f, &r->version) && Nad_Scan_Reals(f, r->gamma_M, 3) &&
                  (r->version < 1 || Nad_Scan_Reals(f, r->gamma_M_accidental, 3)) &&
                  (r->version < 2 || Nad_Scan_Int(f, &r->factor_f)) &&
                  (r->version < 3 || Nad_Scan_Real(f, &r->gamma_M_fi));
  if (!ok) {
    Nad_Verbose_Print(" EC3_1:              (failed)");
    return 1;
  }
  Nad_Verbose_Print(" EC3_1: version=%2d  (ok)\n", r->version);
  return 0;
}

int Read_EC3_8(FILE* f, Nad_EC3_8_Params* r) {
  Init_EC3_8(r);
  r->version = 0;
  // Each version appends fields to the one before it. A version 2 record, for example, brings the
  // joints, the note and eta, while gamma_Mf keeps 1.0, 1.15, 1.15, 1.35 and the crane factor
  // keeps 1.0.
  const bool ok =
      Nad_Scan_Int(f, &r->version) && Nad_Scan_Reals(f, r->joints, 6) &&
      (r->version < 2 || (Nad_Scan_Int(f, &r->shear_lag_note) && Nad_Scan_Real(f, &r->eta))) &&
      (r->version < 3 || Nad_Scan_Reals(f, r->gamma_Mf, 4)) &&
      (r->version < 4 || Nad_Scan_Real(f, &r->gamma_M_ser_crane));
  if (!ok) {
    Nad_Verbose_Print(" EC3_8:              (failed)");
    return 1;
  }
  Nad_Verbose_Print(" EC3_8: version=%2d  (ok)\n", r->version);
  return 0;
}

// The marker and record pairs of the new format; false when one is missing.
bool Read_Marked_Records(FILE* f, Nad_EC3_Params* part) {
  // The order is fixed: the EC3-8 record is looked for only after EC3-1 was read. If the first
  // fails, the second keeps the defaults and version 0 set by Nad_Read_EC3_Block.
  if (Nad_Find_In_Section(f, " EC3-1 Parameter", "#NAD", nullptr) != 1) return false;
  if (Read_EC3_1(f, &part->ec3_1) != 0) return false;
  if (Nad_Find_In_Section(f, " EC3-8 Parameter", "#NAD", nullptr) != 1) return false;
  return Read_EC3_8(f, &part->ec3_8) == 0;
}

}  // namespace

void Nad_Init_EC3_Defaults(Nad_EC3_Params* part) {
  if (!part) return;
  part->base_code = 0;
  Init_EC3_1(&part->ec3_1);
  Init_EC3_8(&part->ec3_8);
}

// Starts from the defaults and changes three values besides the base code: gamma_M1 from 1.0 to
// 1.1, the accidental gamma_M2 from 1.25 to 1.15, and factor_f from 0 to 1. The argument is
// returned, null included.
Nad_EC3_Params* Nad_Init_EC3_Base_Values(Nad_EC3_Params* part) {
  if (!part) return part;
  Nad_Init_EC3_Defaults(part);
  part->base_code = 1;
  part->ec3_1.gamma_M[1] = 1.1;
  part->ec3_1.gamma_M_accidental[2] = 1.15;
  part->ec3_1.factor_f = 1;
  return part;
}

// The order of values must stay that of Read_EC3_1 and Read_EC3_8. The versions are the constants
// 3 and 4, whatever the part holds, because all fields of these versions are written. The base
// code is not part of these records.
void Nad_Write_EC3_Block(FILE* f, const Nad_EC3_Params* part) {
  if (!f || !part) return;
  const Nad_EC3_1_Params& a = part->ec3_1;
  const Nad_EC3_8_Params& b = part->ec3_8;
  Nad_Block_Printf(f, " EC3-1 Parameter\n");
  Nad_Block_Printf(f, " %d %lf %lf %lf %lf %lf %lf %d %lf\n", 3, a.gamma_M[0], a.gamma_M[1],
                   a.gamma_M[2], a.gamma_M_accidental[0], a.gamma_M_accidental[1],
                   a.gamma_M_accidental[2], a.factor_f, a.gamma_M_fi);
  Nad_Block_Printf(f, " EC3-8 Parameter\n");
  Nad_Block_Printf(f, " %d %lf %lf %lf %lf %lf %lf\n", 4, b.joints[0], b.joints[1], b.joints[2],
                   b.joints[3], b.joints[4], b.joints[5]);
  Nad_Block_Printf(f, " %d %lf\n", b.shear_lag_note, b.eta);
  Nad_Block_Printf(f, " %lf %lf %lf %lf\n", b.gamma_Mf[0], b.gamma_Mf[1], b.gamma_Mf[2],
                   b.gamma_Mf[3]);
  Nad_Block_Printf(f, " %lf\n", b.gamma_M_ser_crane);
}

// Handles three layouts. The new format has the two marked records and leaves the base code at 0.
// An old section may open with its own marker and the base code, followed by the same marked
// records. Otherwise the base code, an EC3-1 record and six bare joint factors follow the EC3-8
// marker.
void Nad_Read_EC3_Block(FILE* f, Nad_EC3_Params* part, int new_format) {
  if (!f || !part) return;
  Nad_Init_EC3_Defaults(part);
  // The defaults set versions 3 and 4; zero marks both records as not read until a scan succeeds.
  part->ec3_1.version = 0;
  part->ec3_8.version = 0;
  if (new_format) {
    Read_Marked_Records(f, part);
    return;
  }
  if (Nad_Find_In_Section(f, " EC3 Parameter", "#NAD", nullptr) == 1) {
    if (Nad_Scan_Int(f, &part->base_code)) Read_Marked_Records(f, part);
    return;
  }
  if (Nad_Find_In_Section(f, " EC3-8 Parameter", "#NAD", nullptr) != 1) return;
  if (!Nad_Scan_Int(f, &part->base_code) || Read_EC3_1(f, &part->ec3_1) != 0) return;
  // These six values have no version in front, so ec3_8.version stays 0 and the comparison passes
  // over this record. A failed scan ends the loop and leaves the remaining factors at their
  // defaults.
  for (double& value : part->ec3_8.joints)
    if (!Nad_Scan_Real(f, &value)) break;
}

// Returns 1 for a difference or a null argument and 0 otherwise. A record with version 0 on either
// side counts as no difference, since its values were not read as a versioned record.
int Nad_Compare_EC3_8_Params(const Nad_EC3_8_Params* a, const Nad_EC3_8_Params* b) {
  if (!a || !b) return 1;
  if (a->version < 1 || b->version < 1) return 0;
  if (a->shear_lag_note != b->shear_lag_note) return 1;
  const bool differ = Nad_Reals_Differ(a->joints, b->joints) || Nad_Reals_Differ(a->eta, b->eta) ||
                      Nad_Reals_Differ(a->gamma_Mf, b->gamma_Mf) ||
                      Nad_Reals_Differ(a->gamma_M_ser_crane, b->gamma_M_ser_crane);
  return differ ? 1 : 0;
}

int Nad_Compare_EC3_Params(const Nad_EC3_Params* a, const Nad_EC3_Params* b) {
  if (!a || !b) return 1;
  const Nad_EC3_1_Params& x = a->ec3_1;
  const Nad_EC3_1_Params& y = b->ec3_1;
  // Below version 2 on either side the EC3-1 values are passed over, because factor_f would only
  // be a default there. The base code and the EC3-8 record are still compared.
  if (x.version >= 2 && y.version >= 2) {
    if (Nad_Reals_Differ(x.gamma_M, y.gamma_M) ||
        Nad_Reals_Differ(x.gamma_M_accidental, y.gamma_M_accidental) ||
        Nad_Reals_Differ(x.gamma_M_fi, y.gamma_M_fi) || x.factor_f != y.factor_f)
      return 1;
  }
  if (a->base_code != b->base_code) return 1;
  return Nad_Compare_EC3_8_Params(&a->ec3_8, &b->ec3_8);
}

// Copies the values but leaves the destination its own base code and both record versions.
void Nad_Copy_EC3_Params(Nad_EC3_Params* destination, const Nad_EC3_Params* source) {
  if (!destination || !source) return;
  Nad_EC3_1_Params& d1 = destination->ec3_1;
  const Nad_EC3_1_Params& s1 = source->ec3_1;
  for (int i = 0; i < 3; ++i) {
    d1.gamma_M[i] = s1.gamma_M[i];
    d1.gamma_M_accidental[i] = s1.gamma_M_accidental[i];
  }
  d1.factor_f = s1.factor_f;
  d1.gamma_M_fi = s1.gamma_M_fi;
  // The struct assignment below would overwrite the version, so it is saved and put back.
  const int32_t version = destination->ec3_8.version;
  destination->ec3_8 = source->ec3_8;
  destination->ec3_8.version = version;
}

void Nad_Set_EC3_Base_Code(Nad_EC3_Params* part, int code) {
  if (part) part->base_code = code;
}

// Own rules decide alone and return early. Otherwise all flags are cleared and the program number
// switches some on; program 150, for instance, gets flags 0 to 3. Flags 7, 8 and 9 appear in no
// case, so on this path they are set only when all rules are shown.
void Nad_Get_EC3_Visibility() {
  if (Nad_Own_Rules_Flag() == 1) {
    for (int k = 0; k < 10; ++k) ec3_show_flags[k] = Nad_Rule_Visible(3, k);
    return;
  }
  for (int& flag : ec3_show_flags) flag = 0;
  auto on = [](std::initializer_list<int> flags) {
    for (int k : flags) ec3_show_flags[k] = 1;
  };
  switch (Nad_Get_Own_Program_Number()) {
    case 150:
      on({0, 1, 2, 3});
      break;
    case 151:
      on({0, 1, 4, 5});
      break;
    case 152:
    case 153:
      on({0, 1, 2});
      break;
    case 154:
      on({0, 1, 2, 6});
      break;
    case 34:
    case 242:
      on({0, 4});
      break;
    default:
      break;
  }
  if (Nad_All_Rules_Shown())
    for (int& flag : ec3_show_flags) flag = 1;
}

// A number outside 0 to 9 counts as hidden.
int Nad_Get_EC3_Show_Flag(int flag) {
  return flag >= 0 && flag < 10 ? ec3_show_flags[flag] : 0;
}
