// The EC5 part of a parameter set: defaults, the "#EC5" block (version 16)
// and the show flags of the EC5 page and report.
//
// The reader resets the part, then reads what the block's version carries
// and gives the later switches the value that suits the set's base code.
#include "nad/ec5.h"

#include <string>

#include "nad/block_io.h"
#include "nad/param_set.h"
#include "nad/program_descriptions.h"
#include "nad/set_file.h"

namespace {

// Sets up, stores, reads and compares the timber values of a set and decides which of its report
// groups are shown. The block is a bare sequence of numbers, so Nad_Write_EC5_Block and
// Read_EC5_Values must agree on order, and the version in front tells the reader where to stop.
// Some values appear twice in the block; the later place counts. Two pieces of state are shared:
// the show flags, valid after Nad_Get_EC5_Visibility, and the part that Nad_Set_EC5_Crack_Switch
// changes.
int ec5_show_flags[9];
// Borrowed from the caller, not owned: the part must outlive its use here or be replaced, and null
// means that none is being edited.
Nad_EC5_Params* edited_part = nullptr;

// Group 14 for blocks that did not carry it.
void Set_Shape_Values(Nad_EC5_Params* p) {
  // Depends on the base code, which must be set before the call. Base code 0 gives 0.15 and 2.0,
  // the same as the defaults; any other gives 0.05 and 1.3.
  const bool national = p->base_code != 0;
  p->kshape_a = national ? 0.05 : 0.15;
  p->kshape_max = national ? 1.3 : 2.0;
}

// Reads in block order and returns false at the first value that cannot be read. What was stored
// up to then stays, and fields not reached keep what the caller put there. A new field belongs at
// the end, behind a higher version.
bool Read_EC5_Values(FILE* f, Nad_EC5_Params* p) {
  auto i = [f](int32_t& v) { return Nad_Scan_Int(f, &v); };
  auto d = [f](double& v) { return Nad_Scan_Real(f, &v); };
  auto skip = [f](int n) {
    for (int k = 0; k < n; ++k)
      if (!Nad_Skip_Real(f)) return false;
    return true;
  };
  // Copies of later fields that the block repeats in its early lines: read
  // and dropped, and noted when they differ from the field that counts.
  struct Copy {
    int number = 0;  // place in the block, 0 when not read
    double value = 0;
  };
  Copy kcr_switch, kcr_copy[3], timber_copy[3];
  // Remembers the position next to the value, so that a later note can name the number within the
  // block.
  auto copy = [f](Copy& c) {
    if (!Nad_Scan_Real(f, &c.value)) return false;
    c.number = Nad_Block_Value_Number();
    return true;
  };
  int32_t v = 0;
  if (!i(v) || !i(p->base_code)) return false;
  p->version = v;
  // Blocks from before the national switches existed get them on for any base code other than 0
  // and off for 0.
  const int32_t national = p->base_code != 0 ? 1 : 0;
  // A version 0 block holds one more number here, which is passed over to keep the reading
  // position right.
  if (v == 0 && !skip(1)) return false;
  if (v >= 1) {
    int32_t dropped;
    if (!i(p->na1_load_duration) || !i(dropped)) return false;
    // This switch is read as an integer but kept as a copy like the others, so that it too can be
    // checked at the end.
    kcr_switch = {Nad_Block_Value_Number(), static_cast<double>(dropped)};
    if (!copy(kcr_copy[0]) || !copy(kcr_copy[1]) || !copy(kcr_copy[2])) return false;
  }
  if (v >= 2 && !i(p->na11_penetration)) return false;
  if (v >= 3) {
    double* m = p->gamma_M_material;
    // Copies and counting values are interleaved: two timber factors, material factors 0 to 3 and
    // 4 to 7, the third timber factor, then material factors 8 and 9. Reading them in another
    // order would shift all that follows.
    if (!copy(timber_copy[0]) || !copy(timber_copy[1]) || !Nad_Scan_Reals(f, m, 4)) return false;
    if (!Nad_Scan_Reals(f, m + 4, 4) || !copy(timber_copy[2])) return false;
    if (!Nad_Scan_Reals(f, m + 8, 2) || !i(p->na4_modification)) return false;
  }
  // Reports a repeated value that disagrees with the field that counts. Number 0 means the copy
  // was not in the block, and equality is exact. A copy of 1.2 beside a counting 1.3 is noted with
  // its position, and 1.3 stays in force.
  auto note_copy = [](const Copy& c, double counts, const char* field) {
    if (c.number == 0 || c.value == counts) return;
    Nad_Note_Block_Value(
        field, c.value,
        "(Wert Nr. " + std::to_string(c.number) + ") wiederholt nur ein spaeteres Feld des " +
            "Blocks und wird nicht gelesen; es gilt dort " + Nad_Real_Word(counts));
  };

  if (v >= 4 && !i(p->na15_nails)) return false;
  if (v >= 5 && !i(p->threaded_rods)) return false;
  if (v >= 6 && !(i(p->ltb_german) && i(p->fasteners_german))) return false;
  if (v >= 7) {
    if (!i(p->na1_index_b) || !Nad_Scan_Reals(f, p->gamma_M_timber, 3)) return false;
    // The file holds one line per service class, while the array has the load duration as its
    // first index. With the defaults, the first line reads 0.6, 0.7, 0.8, 0.9, 1.1, which is
    // column 0 of kmod.
    for (int service = 0; service < 3; ++service)
      for (auto& duration : p->kmod)
        if (!d(duration[service])) return false;
    if (!Nad_Scan_Reals(f, p->kdef, 3)) return false;
    // The limits alternate between the three arrays: all of index 0 first, then all of index 1.
    // The defaults stand in the block as 300, 200, 300, 150, 100, 150.
    if (!(d(p->limit_inst[0]) && d(p->limit_fin[0]) && d(p->limit_net_fin[0]) &&
          d(p->limit_inst[1]) && d(p->limit_fin[1]) && d(p->limit_net_fin[1])))
      return false;
  }
  if (v >= 8 && !(i(p->kcr_mode) && Nad_Scan_Reals(f, p->kcr, 2))) return false;
  if (v >= 9 && !i(p->net_fin_combination)) return false;
  if (v >= 10 && !(i(p->group6) && d(p->gamma_M_timber[3]))) return false;
  if (v >= 11) {
    if (!i(p->na21_increase)) return false;
  } else {
    p->na21_increase = national;
  }
  // The array order is the order in which the fields joined the block, at versions 12, 13 and 14.
  // A version 13 block thus supplies the first two, and na86_steel follows the base code.
  int32_t* later[3] = {&p->na20_reduction, &p->na816_tension, &p->na86_steel};
  for (int k = 0; k < 3; ++k) {
    if (v >= 12 + k) {
      if (!i(*later[k])) return false;
    } else {
      *later[k] = national;
    }
  }
  if (v >= 15) {
    if (!(d(p->kshape_a) && d(p->kshape_max))) return false;
  } else {
    Set_Shape_Values(p);
  }
  // Older blocks keep the factor 1.0 from the defaults.
  if (v >= 16 && !d(p->ltb_factor)) return false;
  // The copies can be checked only now, and only from version 7 on, because the timber factors
  // that count come later in the block than their copies.
  if (v >= 7)
    for (int k = 0; k < 3; ++k) note_copy(timber_copy[k], p->gamma_M_timber[k], "gamma_M Holz");
  if (v >= 8) {
    // The early switch has the opposite sense: it is 0 when kcr_mode is set and 1 when kcr_mode is
    // 0.
    note_copy(kcr_switch, p->kcr_mode != 0 ? 0.0 : 1.0, "k_cr-Schalter");
    // The early line holds three values for two fields, the first of them twice.
    const double kcr[3] = {p->kcr[0], p->kcr[0], p->kcr[1]};
    for (int k = 0; k < 3; ++k) note_copy(kcr_copy[k], kcr[k], "k_cr");
  }
  return true;
}

}  // namespace

// Clears the whole struct first, so the switches not named below, among them the national ones,
// are 0. The rows of kmod are load durations and the columns service classes.
void Nad_Init_EC5_Defaults(Nad_EC5_Params* p) {
  if (!p) return;
  const double materials[10] = {1.2, 1.3, 1.3, 1.3, 1.3, 1.3, 1.3, 1.25, 1.3, 1.3};
  const double kmod[5][3] = {
      {0.6, 0.6, 0.5}, {0.7, 0.7, 0.55}, {0.8, 0.8, 0.65}, {0.9, 0.9, 0.7}, {1.1, 1.1, 0.9}};
  *p = Nad_EC5_Params{};
  p->base_code = 0;
  p->version = Nad_EC5_Block_Version;
  for (int k = 0; k < 10; ++k) p->gamma_M_material[k] = materials[k];
  p->group6 = 1;
  p->gamma_M_timber[0] = 1.3;
  p->gamma_M_timber[1] = 1.25;
  p->gamma_M_timber[2] = 1.0;
  p->gamma_M_timber[3] = 1.0;
  for (int dc = 0; dc < 5; ++dc)
    for (int sc = 0; sc < 3; ++sc) p->kmod[dc][sc] = kmod[dc][sc];
  p->kdef[0] = 0.6;
  p->kdef[1] = 0.8;
  p->kdef[2] = 2.0;
  p->limit_inst[0] = 300;
  p->limit_inst[1] = 150;
  p->limit_fin[0] = 200;
  p->limit_fin[1] = 100;
  p->limit_net_fin[0] = 300;
  p->limit_net_fin[1] = 150;
  p->kcr_mode = 1;
  p->net_fin_combination = 1;
  p->kcr[0] = 0.67;
  p->kcr[1] = 1.0;
  p->kshape_a = 0.15;
  p->kshape_max = 2.0;
  p->ltb_factor = 1.0;
}

void Nad_Init_EC5_German_Defaults(Nad_EC5_Params* p) {
  if (!p) return;
  Nad_Init_EC5_Defaults(p);
  p->na20_reduction = 1;
  p->na21_increase = 1;
  p->na816_tension = 1;
  p->na86_steel = 1;
  // Has to precede Set_Shape_Values, which chooses its values by the base code.
  p->base_code = Nad_Base_Code_Deutschland;
  Set_Shape_Values(p);
}

// Writes the current version whatever p->version says, because the fields of all versions are
// written. The order must match Read_EC5_Values value by value; line breaks only group the
// numbers.
void Nad_Write_EC5_Block(FILE* f, const Nad_EC5_Params* p) {
  if (!f || !p) return;
  const double* m = p->gamma_M_material;
  const double* t = p->gamma_M_timber;
  Nad_Block_Printf(f, " %d\n", Nad_EC5_Block_Version);
  Nad_Block_Printf(f, " %d\n", p->base_code);
  Nad_Block_Printf(f, " %d\n", p->na1_load_duration);
  // Early copies of the k_cr fields, with the switch inverted, in the form the reader checks
  // against the later fields.
  Nad_Block_Printf(f, " %d %lf %lf %lf\n", p->kcr_mode != 0 ? 0 : 1, p->kcr[0], p->kcr[0],
                   p->kcr[1]);
  Nad_Block_Printf(f, " %d\n", p->na11_penetration);
  // t[0] and t[1] here and t[2] on the next line are repeats; the timber factors that count are
  // written after na1_index_b.
  Nad_Block_Printf(f, " %lf %lf %lf %lf %lf %lf\n", t[0], t[1], m[0], m[1], m[2], m[3]);
  Nad_Block_Printf(f, " %lf %lf %lf %lf %lf\n", m[4], m[5], m[6], m[7], t[2]);
  Nad_Block_Printf(f, " %lf %lf\n", m[8], m[9]);
  Nad_Block_Printf(f, " %d\n", p->na4_modification);
  Nad_Block_Printf(f, " %d\n", p->na15_nails);
  Nad_Block_Printf(f, " %d\n", p->threaded_rods);
  Nad_Block_Printf(f, " %d %d\n", p->ltb_german, p->fasteners_german);
  Nad_Block_Printf(f, " %d %.2f %.2f %.2f\n", p->na1_index_b, t[0], t[1], t[2]);
  for (int sc = 0; sc < 3; ++sc)
    Nad_Block_Printf(f, " %.2f %.2f %.2f %.2f %.2f\n", p->kmod[0][sc], p->kmod[1][sc],
                     p->kmod[2][sc], p->kmod[3][sc], p->kmod[4][sc]);
  Nad_Block_Printf(f, " %.2f %.2f %.2f\n", p->kdef[0], p->kdef[1], p->kdef[2]);
  // From here to group6 the formats carry no line end, so the limits, the k_cr fields and the
  // combination share one line. The limits are written as whole numbers.
  Nad_Block_Printf(f, " %.0f %.0f %.0f", p->limit_inst[0], p->limit_fin[0], p->limit_net_fin[0]);
  Nad_Block_Printf(f, " %.0f %.0f %.0f", p->limit_inst[1], p->limit_fin[1], p->limit_net_fin[1]);
  Nad_Block_Printf(f, " %d %.2f %.2f", p->kcr_mode, p->kcr[0], p->kcr[1]);
  Nad_Block_Printf(f, " %d", p->net_fin_combination);
  Nad_Block_Printf(f, " %d %.2f\n", p->group6, t[3]);
  Nad_Block_Printf(f, " %d  \n", p->na21_increase);
  Nad_Block_Printf(f, " %d  \n", p->na20_reduction);
  Nad_Block_Printf(f, " %d  \n", p->na816_tension);
  Nad_Block_Printf(f, " %d  \n", p->na86_steel);
  Nad_Block_Printf(f, " %f %f %f\n", p->kshape_a, p->kshape_max, p->ltb_factor);
}

// An old section is first searched for its marker, while the new format is read from the current
// position. The version is set to 0 beforehand, so a block that fails before its version is read
// remains marked as not read.
void Nad_Read_EC5_Block(FILE* f, Nad_EC5_Params* p, int new_format) {
  if (!f || !p) return;
  Nad_Init_EC5_Defaults(p);
  p->version = 0;
  if ((!new_format && Nad_Find_In_Section(f, " EC5 Parameter", "#NAD", nullptr) != 1) ||
      !Read_EC5_Values(f, p)) {
    Nad_Verbose_Print(" EC5:              (failed)");
    return;
  }
  Nad_Verbose_Print(" EC5: version=%2d  (ok)\n", p->version);
}

void Nad_Set_EC5_Base_Code(Nad_EC5_Params* part, int code) {
  if (part) part->base_code = code;
}

// Returns 1 for a difference or a null argument. If either part has version 9 or lower, it returns
// 0 without looking at the values, as such a block lacks group6 and later fields.
int Nad_Compare_EC5_Params(const Nad_EC5_Params* a, const Nad_EC5_Params* b) {
  if (!a || !b) return 1;
  if (a->version <= 9 || b->version <= 9) return 0;
  // The two lists are compared by position, so a new integer field has to be added to both at the
  // same place.
  const int32_t ia[] = {a->base_code,        a->na1_load_duration, a->na11_penetration,
                        a->na4_modification, a->na15_nails,        a->threaded_rods,
                        a->ltb_german,       a->fasteners_german,  a->na1_index_b,
                        a->group6,           a->kcr_mode,          a->net_fin_combination,
                        a->na20_reduction,   a->na21_increase,     a->na816_tension,
                        a->na86_steel};
  const int32_t ib[] = {b->base_code,        b->na1_load_duration, b->na11_penetration,
                        b->na4_modification, b->na15_nails,        b->threaded_rods,
                        b->ltb_german,       b->fasteners_german,  b->na1_index_b,
                        b->group6,           b->kcr_mode,          b->net_fin_combination,
                        b->na20_reduction,   b->na21_increase,     b->na816_tension,
                        b->na86_steel};
  for (std::size_t k = 0; k < sizeof ia / sizeof ia[0]; ++k)
    if (ia[k] != ib[k]) return 1;
  // Reals are compared exactly.
  auto same = [](const double* x, const double* y, int n) {
    for (int k = 0; k < n; ++k)
      if (x[k] != y[k]) return false;
    return true;
  };
  const bool equal = same(a->gamma_M_material, b->gamma_M_material, 10) &&
                     same(a->gamma_M_timber, b->gamma_M_timber, 4) &&
                     same(a->kmod[0], b->kmod[0], 3) && same(a->kmod[1], b->kmod[1], 3) &&
                     same(a->kmod[2], b->kmod[2], 3) && same(a->kmod[3], b->kmod[3], 3) &&
                     same(a->kmod[4], b->kmod[4], 3) && same(a->kdef, b->kdef, 3) &&
                     same(a->limit_inst, b->limit_inst, 2) && same(a->limit_fin, b->limit_fin, 2) &&
                     same(a->limit_net_fin, b->limit_net_fin, 2) && same(a->kcr, b->kcr, 2) &&
                     a->kshape_a == b->kshape_a && a->kshape_max == b->kshape_max &&
                     a->ltb_factor == b->ltb_factor;
  return equal ? 0 : 1;
}

// Copies the whole struct, version and base code included, unlike the EC3 copy, which keeps those
// of the destination.
void Nad_Copy_EC5_Params(Nad_EC5_Params* destination, const Nad_EC5_Params* source) {
  if (destination && source) *destination = *source;
}

void Nad_Set_EC5_Edited_Part(Nad_EC5_Params* part) {
  edited_part = part;
}

// Sets kcr_mode to 2 for on and 1 for off and returns it. The result 0 is left to mean that no
// part is being edited.
int Nad_Set_EC5_Crack_Switch(int on) {
  if (!edited_part) return 0;
  edited_part->kcr_mode = on ? 2 : 1;
  return edited_part->kcr_mode;
}

// Works the other way round from the EC3 flags: without own rules all flags start at 1 and certain
// programs lose some. Program 220 loses 7 and 8, program 242 only 7, and programs 73 to 76 keep
// nothing but 7.
void Nad_Get_EC5_Visibility() {
  if (Nad_Own_Rules_Flag() == 1) {
    for (int k = 0; k < 9; ++k) ec5_show_flags[k] = Nad_Rule_Visible(5, k);
    return;
  }
  const int program = Nad_Get_Own_Program_Number();
  for (int& flag : ec5_show_flags) flag = 1;
  // Leaves before the exceptions for single programs, so that all flags stay on.
  if (Nad_All_Rules_Shown()) return;
  if (program == 220 || program == 242) {
    ec5_show_flags[7] = 0;
    ec5_show_flags[8] = program == 242 ? 1 : 0;
  } else if (program >= 73 && program <= 76) {
    for (int k = 0; k <= 6; ++k) ec5_show_flags[k] = 0;
    ec5_show_flags[8] = 0;
  }
}

// A number outside 0 to 8 counts as hidden.
int Nad_Get_EC5_Show_Flag(int flag) {
  return flag >= 0 && flag < 9 ? ec5_show_flags[flag] : 0;
}
