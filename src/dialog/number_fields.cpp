// Number fields and their three registries (unit factors, integer copies,
// limits), kept per dialog nesting level.
#include "dialog/number_fields.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "base/messages.h"
#include "base/rounding.h"
#include "dialog/dialog_runner.h"
#include "dialog/draw_helpers.h"
#include "dialog/field_widgets.h"
#include "dialog/view_areas.h"
#include "dialog/view_elements.h"
#include "platform/cp850.h"
#include "platform/pixel.h"

namespace {

// Lets number elements edit the caller's doubles and integers in place and remembers what has to
// be undone afterwards. The first fill of a field registers its variable at the current dialog
// level and scales or copies it; later fills find the entry and do not scale again.
// Iva_Convert_Fields_Back undoes and removes the entries of a level, and must run while the
// variables still exist. The row functions at the end pick entries by address range across the
// levels, for records that are moved, copied or freed while they are shown.
constexpr int kSlots = 100;

// The entries lie packed and ordered by level, and count equals the sum of level_counts. With
// level counts 2, 3, 0, 0, 0 level 2 owns the indices 2 to 4. Code that adds or removes entries
// must change both together.
template <typename Entry>
struct Registry {
  std::array<Entry, kSlots> entries{};
  int count = 0;
  std::array<int, IVA_FIELD_LEVELS> level_counts{};

  // First index of a level's entries (they are the last ones of the
  // levels up to it).
  int First(int level) const {
    int first = 0;
    for (int l = 0; l < level - 1; ++l) first += level_counts[static_cast<std::size_t>(l)];
    return first;
  }
  // Searches one level, so a variable may have an entry at two levels. The pointer refers to a
  // slot of the array and holds until entries are taken out and later ones move down.
  template <typename V>
  Entry* Find(int level, V* variable) {
    if (level < 1 || level > IVA_FIELD_LEVELS) return nullptr;
    const int first = First(level);
    for (int i = first; i < first + level_counts[static_cast<std::size_t>(level - 1)]; ++i)
      if (entries[static_cast<std::size_t>(i)].variable == variable) return &entries[static_cast<std::size_t>(i)];
    return nullptr;
  }
  // A new entry for the level, null when the level is outside the five or
  // the registry counts 99 entries. Entries of deeper levels are never
  // present while a level adds (the deeper dialogs have ended).
  Entry* Add(int level) {
    if (level < 1 || level > IVA_FIELD_LEVELS || count >= IVA_FIELD_REGISTRY_SIZE) return nullptr;
    // The slot may still hold the contents of an entry removed earlier, so the caller has to fill
    // in its fields.
    ++level_counts[static_cast<std::size_t>(level - 1)];
    return &entries[static_cast<std::size_t>(count++)];
  }
  template <typename F>
  void Take_Out(int level, F undo) {
    if (level < 1 || level > IVA_FIELD_LEVELS) return;
    const int first = First(level);
    const int n = level_counts[static_cast<std::size_t>(level - 1)];
    // The undo runs before anything moves. With level counts 2, 3, 1 taking out level 2 undoes the
    // indices 2 to 4, then moves index 5 to 2 and leaves a count of 3.
    for (int i = first; i < first + n; ++i) undo(entries[static_cast<std::size_t>(i)]);
    // Entries of deeper levels (if a deeper dialog is still running) move down.
    for (int i = first + n; i < count; ++i) entries[static_cast<std::size_t>(i - n)] = entries[static_cast<std::size_t>(i)];
    count -= n;
    // A second call for the same level finds no entries, so a value is not divided back twice.
    level_counts[static_cast<std::size_t>(level - 1)] = 0;
  }
};

Registry<Iva_Factor_Field> factors;
Registry<Iva_Integer_Field> integers;
Registry<Iva_Limit_Entry> limits;

// Elements are given the address of one of these flags instead of the caller's state, which may be
// null or hold -1.
int enabled_flag = 1;
int disabled_flag = 0;

std::string Format(int width, int decimals) {
  char f[32];
  // Width 8 and 2 decimals give "%8.2f".
  std::snprintf(f, sizeof f, "%%%d.%df", width, decimals);
  return f;
}

int Field_Width(int width) { return 8 * width + 15; }

// Colour, frame and enable flag by the state: 1 editable, -1 read-only and
// lighter with a light grey frame, other grey.
int* Prepare_State(int x, int y, int width, const int* state, int* colour) {
  const int s = state ? *state : 1;
  if (s == 1) {
    *colour = Iva_Get_Text_Colour();
  } else if (s == -1) {
    *colour = Ips_Scale_Colour_Lightness(Iva_Get_Text_Colour(), 40.0);
    const int light = Nearest_Color_Index(220, 220, 220);
    Iva_Set_Line_Colour(light);
    Sva_Add_Rectangle(Iva_Get_Current_Area(), x + 1, y - 14, x + Field_Width(width) - 1, y + 6,
                      light);
  } else {
    *colour = Nearest_Color_Index(198, 195, 198);
  }
  // Editable means exactly 1; a state of 2, for example, is grey and read-only like 0.
  return s == 1 ? &enabled_flag : &disabled_flag;
}

// A read-only text in place of a field whose variable could not be registered.
void Read_Only_Value(int x, int y, const std::string& format, double value) {
  char text[128];
  std::snprintf(text, sizeof text, format.c_str(), value);
  Sva_Add_Text(Iva_Get_Current_Area(), x + 7, y, text, Iva_Get_Font() & ~IVA_FONT_EFFECTS,
               Iva_Get_Text_Colour(), 0);
}

// Asked before anything is drawn, so that no label appears without its field.
bool Can_Add(int width) { return Sva_Get_Area(Iva_Get_Current_Area()) && width >= 1; }

// "%" in a name would be read as a conversion by the note's format.
std::string Escape_Percent(const char* text) {
  std::string out;
  for (const char* p = text; p && *p; ++p) {
    out += *p;
    if (*p == '%') out += '%';
  }
  return out;
}

}  // namespace

int Iva_Round_Half_Away(double value) {
  // A value typed beyond the int range (or not a number) would make the
  // conversion undefined: it stands at the nearest end of the range.
  if (!(value == value)) return 0;
  // The ends are tested before the cast. The lower one is written as a subtraction because
  // 2147483648 does not fit into an int.
  if (value >= 2147483647.0) return 2147483647;
  if (value <= -2147483648.0) return -2147483647 - 1;
  // The cast cuts towards zero, so 2.5 becomes 3 and -2.5 becomes -3.
  return value < 0 ? static_cast<int>(value - 0.5) : static_cast<int>(value + 0.5);
}

int Iva_Add_Number_Field_Factor(int x, int y, double* value, double factor, int width,
                                int decimals, int* state) {
  if (!Can_Add(width)) return 0;
  const int area = Iva_Get_Current_Area();
  const std::string format = Format(width, decimals);
  const int s = state ? *state : 1;
  Iva_Set_Last_Field_Rect(x, x + Field_Width(width), y - 13, y + 5, s);
  // A factor of 0 would wipe the value for good: it shows the value as it is.
  if (factor != 1.0 && factor != 0.0 && value) {
    const int level = Iva_Get_Dialog_Level();
    // Scaling happens only with a new entry: 0.02 with factor 1000 becomes 20, and the next fill
    // leaves it at 20 instead of making it 20000. An existing entry keeps its first factor, even
    // when a later fill passes another one.
    if (!factors.Find(level, value)) {
      Iva_Factor_Field* e = factors.Add(level);
      if (!e) {
        // Without an entry nothing could divide the value back, so the product is only printed and
        // the variable keeps its own unit.
        Read_Only_Value(x, y, format, *value * factor);
        return Field_Width(width);
      }
      e->variable = value;
      e->factor = factor;
      *value *= factor;
    }
  }
  int colour = 0;
  int* enable = Prepare_State(x, y, width, state, &colour);
  // The element works on the caller's double itself, so while the field is registered the variable
  // holds display units. Code computing with it divides by Iva_Get_Field_Factor.
  Sva_Add_Number_Field(area, x + 7, y, value, format.c_str(), Iva_Get_Font() & IVA_FONT_EFFECTS,
                       colour, enable);
  return Field_Width(width);
}

int Iva_Get_Number_Field_Width(int width) {
  return Field_Width(width);
}

int Iva_Add_Number_Field(int x, int y, double* value, int width, int decimals, int* state) {
  // Factor 1 needs no entry, so such a field stays editable even with a full registry.
  return Iva_Add_Number_Field_Factor(x, y, value, 1.0, width, decimals, state);
}

int Iva_Add_Number_Field_Coloured(int x, int y, double* value, int width, int decimals,
                                  int colour, int* state) {
  // The text colour is a setting shared by the fields that follow, so the old one is put back.
  const int saved = Iva_Get_Text_Colour();
  Iva_Set_Text_Colour(colour);
  const int w = Iva_Add_Number_Field(x, y, value, width, decimals, state);
  Iva_Set_Text_Colour(saved);
  return w;
}

int Iva_Add_Number_Field_Labelled(int x, int y, const char* label, double* value, int width,
                                  int decimals, const char* unit, int* state) {
  if (!Can_Add(width)) return 0;
  int w = 0;
  // Label 40, field width 8 and unit 20 take 40 + 3 + 79 + 3 + 20 = 145 pixels. A missing label or
  // unit drops its gap too.
  if (label && *label) w += Iva_Add_Label(x, y, label, state) + 3;
  w += Iva_Add_Number_Field(x + w, y, value, width, decimals, state);
  if (unit && *unit) w += 3 + Iva_Add_Label(x + w + 3, y, unit, state);
  return w;
}

int Iva_Add_Number_Field_Symbol(int x, int y, const char* symbol, const char* subscript,
                                double* value, double factor, int width, int decimals,
                                const char* unit, int* state) {
  if (!Can_Add(width)) return 0;
  int w = 0;
  if (symbol && *symbol) w += Iva_Add_Symbol(x, y, symbol, subscript, state) + 3;
  w += Iva_Add_Number_Field_Factor(x + w, y, value, factor, width, decimals, state);
  if (unit && *unit) w += 3 + Iva_Add_Label(x + w + 3, y, unit, state);
  return w;
}

int Iva_Add_Number_Field_Checked(int x, int y, double* value, double factor, int width,
                                 int decimals, double minimum, double maximum, const char* name,
                                 int* state) {
  // The field comes first because it scales the value. With 0.02, factor 1000 and maximum 15 the
  // 20 is compared with 15, set to 15, and becomes 0.015 on leaving.
  const int w = Iva_Add_Number_Field_Factor(x, y, value, factor, width, decimals, state);
  if (!w || !value) return w;
  // The limits are in display units: a value that could not be registered
  // under its factor is still in its own unit and is left alone.
  if (factor != 1.0 && factor != 0.0 && !factors.Find(Iva_Get_Dialog_Level(), value)) return w;
  if (name) {
    // The text is built in two steps: the name is inserted now, while a conversion such as "%.2f"
    // stays in it for the note to fill with the limit. That is why the name has its percent signs
    // doubled.
    char limit_format[16];
    std::snprintf(limit_format, sizeof limit_format, "%%.%df", decimals);
    const std::string safe_name = Escape_Percent(name);
    char text[512];
    // The note depends on the rounded difference: with 2 decimals and maximum 10 a value of 10.001
    // raises none, yet it is still set to 10 below.
    if (Round_To_Decimals(*value - maximum, decimals) > 0) {
      std::snprintf(text, sizeof text, "%s darf den Wert %s nicht überschreiten"_cp,
                    safe_name.c_str(), limit_format);
      Msg_Note_In_Mode(0, text, maximum);
    } else if (Round_To_Decimals(*value - minimum, decimals) < 0) {
      std::snprintf(text, sizeof text, "%s darf den Wert %s nicht unterschreiten",
                    safe_name.c_str(), limit_format);
      Msg_Note_In_Mode(0, text, minimum);
    }
  }
  *value = std::max(minimum, std::min(*value, maximum));
  return w;
}

namespace {
// Casts without a check, so it may be attached only to elements that edit a double.
void Clamp_Change(void* value) { Iva_Clamp_To_Limits(static_cast<double*>(value)); }
}  // namespace

int Iva_Add_Density_Field(int x, int y, double* value, int* state) {
  if (!Can_Add(1)) return 0;
  const int s = state ? *state : 1;
  const int level = Iva_Get_Dialog_Level();
  // The limits are registered once per level. If no entry can be had, the field is still shown,
  // and Iva_Clamp_To_Limits finds nothing and leaves the value alone.
  if (value && !limits.Find(level, value))
    if (Iva_Limit_Entry* e = limits.Add(level)) *e = {value, 0, 500.0, 2200.0};
  const int colour = s == 0 ? Nearest_Color_Index(198, 195, 198) : Iva_Get_Text_Colour();
  Sva_Add_Number_Field(Iva_Get_Current_Area(), x + 7, y, value, "%8.1f",
                       Iva_Get_Font() & IVA_FONT_EFFECTS, colour,
                       s != 0 ? &enabled_flag : &disabled_flag);
  // The call names the area but no field, so it stays directly behind the field it belongs to.
  Sva_Set_Change_Callback(Iva_Get_Current_Area(), Clamp_Change);
  Iva_Set_Last_Field_Rect(x, x + 79, y - 13, y + 5, s);
  return 79;
}

void Iva_Clamp_To_Limits(double* value) {
  if (!value) return;
  if (const Iva_Limit_Entry* e = limits.Find(Iva_Get_Dialog_Level(), value)) {
    // An entry of the innermost level is applied: for a density 300 becomes 500 and 2500 becomes
    // 2200.
    if (*value < e->minimum) *value = e->minimum;
    if (*value > e->maximum) *value = e->maximum;
  }
}

int Iva_Add_Integer_Field(int x, int y, int* value, int width, int* state) {
  if (!Can_Add(width)) return 0;
  char format[32];
  std::snprintf(format, sizeof format, "%%%d.0f", width);
  const int s = state ? *state : 1;
  Iva_Set_Last_Field_Rect(x, x + Field_Width(width), y - 13, y + 5, s);
  if (!value) return Field_Width(width);
  const int level = Iva_Get_Dialog_Level();
  // Once registered, the copy rules: a copy of 7.6 writes 8 into the integer at the next fill.
  // Code that changes the integer directly must update the copy as well, through
  // Iva_Set_Integer_Field_Value or Iva_Reload_Fields_In, or the change is lost.
  Iva_Integer_Field* e = integers.Find(level, value);
  if (!e) {
    e = integers.Add(level);
    if (!e) {
      Read_Only_Value(x, y, format, *value);
      return Field_Width(width);
    }
    e->variable = value;
    e->copy = *value;
  }
  *value = Iva_Round_Half_Away(e->copy);
  int colour = 0;
  int* enable = Prepare_State(x, y, width, state, &colour);
  // The element edits the copy inside the registry slot. Taking out entries moves later ones to
  // other slots, so fields shown from those must be built anew.
  Sva_Add_Number_Field(Iva_Get_Current_Area(), x + 7, y, &e->copy, format,
                       Iva_Get_Font() & IVA_FONT_EFFECTS, colour, enable);
  return Field_Width(width);
}

int Iva_Add_Integer_Field_Limited(int x, int y, int* value, int width, int minimum, int maximum,
                                  int* state) {
  const int w = Iva_Add_Integer_Field(x, y, value, width, state);
  // Holds the copy, not the integer, inside the limits; the integer follows at the next fill or on
  // leaving. The explicit double type is needed because copy and limits differ in type.
  if (Iva_Integer_Field* e = integers.Find(Iva_Get_Dialog_Level(), value))
    e->copy = std::max<double>(minimum, std::min<double>(e->copy, maximum));
  return w;
}

void Iva_Set_Integer_Field_Value(int* value, int new_value) {
  if (!value) return;
  *value = new_value;
  // Searched from the end, so the entry of the deepest level is updated and the search stops
  // there. An unregistered variable still gets its new value above.
  for (int i = integers.count - 1; i >= 0; --i)
    if (integers.entries[static_cast<std::size_t>(i)].variable == value) {
      integers.entries[static_cast<std::size_t>(i)].copy = new_value;
      return;
    }
}

int Iva_Get_Integer_Field_Value(int* value) {
  // The registry only tells whether the variable is known; the number returned is the integer
  // itself, not the rounded copy.
  for (int i = integers.count - 1; i >= 0; --i)
    if (value && integers.entries[static_cast<std::size_t>(i)].variable == value) return *value;
  return IVA_UNREGISTERED_INTEGER;
}

void Iva_Convert_Fields_Back(int level) {
  // Writes through the stored pointers, so records freed earlier must have been dropped with
  // Iva_Drop_Fields_In. A shown 20 with factor 1000 goes back to 0.02.
  factors.Take_Out(level, [](Iva_Factor_Field& e) {
    if (e.variable && e.factor != 0.0) *e.variable /= e.factor;
  });
  integers.Take_Out(level, [](Iva_Integer_Field& e) {
    if (e.variable) *e.variable = Iva_Round_Half_Away(e.copy);
  });
  limits.Take_Out(level, [](Iva_Limit_Entry&) {});
}

namespace {

// Whether a registered variable (of bytes bytes) lies inside a row record.
bool Inside(const void* variable, const void* data, int size, std::size_t bytes = 1) {
  // Compared as integers, since pointers into unrelated objects have no defined order. In a record
  // at 1000 of size 24 a double at 1016 just fits, while an int at 1022 would reach past the end.
  const auto v = reinterpret_cast<std::uintptr_t>(variable);
  const auto d = reinterpret_cast<std::uintptr_t>(data);
  return variable && data && size > 0 && v >= d &&
         v + bytes <= d + static_cast<std::uintptr_t>(size);
}

template <typename Entry, typename F>
void Remove_If(Registry<Entry>& r, F remove) {
  int out = 0;
  int level = 0, seen = 0;  // level (from 0) of entry i
  std::array<int, IVA_FIELD_LEVELS> kept{};
  for (int i = 0; i < r.count; ++i) {
    // Finds the level that owns entry i, skipping levels without entries: with counts 2, 0, 3
    // entry 2 belongs to level 3.
    while (level < IVA_FIELD_LEVELS - 1 && seen >= r.level_counts[static_cast<std::size_t>(level)]) {
      ++level;
      seen = 0;
    }
    ++seen;
    const Entry e = r.entries[static_cast<std::size_t>(i)];
    if (remove(e)) continue;
    // Kept entries close up in place and in order. out does not pass i, so no entry is overwritten
    // before it has been read.
    r.entries[static_cast<std::size_t>(out++)] = e;
    ++kept[static_cast<std::size_t>(level)];
  }
  r.count = out;
  r.level_counts = kept;
}

}  // namespace

void Iva_Settle_Fields_In(void* data, int size) {
  // Runs over the entries of all levels, because the row may be shown by an outer dialog. Factored
  // doubles are not touched and stay in display units.
  for (int i = 0; i < integers.count; ++i) {
    Iva_Integer_Field& e = integers.entries[static_cast<std::size_t>(i)];
    if (Inside(e.variable, data, size, sizeof(int))) *e.variable = Iva_Round_Half_Away(e.copy);
  }
}

void Iva_Reload_Fields_In(void* data, int size) {
  for (int i = 0; i < integers.count; ++i) {
    Iva_Integer_Field& e = integers.entries[static_cast<std::size_t>(i)];
    if (Inside(e.variable, data, size, sizeof(int))) e.copy = *e.variable;
  }
}

void Iva_Unscale_Row_Copy(const void* source, void* copy, int size) {
  if (!copy) return;
  for (int i = 0; i < integers.count; ++i) {
    const Iva_Integer_Field& e = integers.entries[static_cast<std::size_t>(i)];
    if (!Inside(e.variable, source, size, sizeof(int))) continue;
    const std::ptrdiff_t offset = reinterpret_cast<const char*>(e.variable) -
                                  static_cast<const char*>(source);
    // Taken from the registry copy, since a number just typed may not have reached the integer
    // that was copied with the row.
    const int value = Iva_Round_Half_Away(e.copy);
    std::memcpy(static_cast<char*>(copy) + offset, &value, sizeof value);
  }
  for (int i = 0; i < factors.count; ++i) {
    const Iva_Factor_Field& e = factors.entries[static_cast<std::size_t>(i)];
    if (!Inside(e.variable, source, size, sizeof(double)) || e.factor == 0.0) continue;
    const std::ptrdiff_t offset = reinterpret_cast<const char*>(e.variable) -
                                  static_cast<const char*>(source);
    double value = 0.0;
    std::memcpy(&value, static_cast<char*>(copy) + offset, sizeof value);
    // The division acts on the byte copy: a shown 20 with factor 1000 becomes 0.02 there, while
    // the source row keeps 20. memcpy is used because the copy need not be aligned for a double.
    value /= e.factor;
    std::memcpy(static_cast<char*>(copy) + offset, &value, sizeof value);
  }
}

void Iva_Drop_Fields_In(const void* data, int size) {
  // Entries go without an undo, so a scaled double keeps its display value. It is enough that a
  // variable starts inside the row.
  Remove_If(factors, [&](const Iva_Factor_Field& e) { return Inside(e.variable, data, size); });
  Remove_If(integers, [&](const Iva_Integer_Field& e) { return Inside(e.variable, data, size); });
  Remove_If(limits, [&](const Iva_Limit_Entry& e) { return Inside(e.variable, data, size); });
}

double Iva_Get_Field_Factor(const double* value) {
  if (!value) return 1.0;
  // The const is cast away for the comparison in Find; nothing is written through the pointer.
  const Iva_Factor_Field* e = factors.Find(Iva_Get_Dialog_Level(), const_cast<double*>(value));
  return e && e->factor != 0.0 ? e->factor : 1.0;
}

int Iva_Get_Field_Entry_Count(int registry, int level) {
  if (level < 1 || level > IVA_FIELD_LEVELS) return 0;
  const std::size_t l = static_cast<std::size_t>(level - 1);
  // A registry number other than 0 and 1 reads the limits.
  return registry == 0 ? factors.level_counts[l]
         : registry == 1 ? integers.level_counts[l]
                         : limits.level_counts[l];
}
