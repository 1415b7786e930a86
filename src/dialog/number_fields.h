// Number fields: doubles and integers of the caller's records edited in
// place by number elements of the current view area. A value may be shown
// in another unit (a factor multiplies it for display; leaving the dialog
// divides it back), an integer is edited through a double copy (rounded back
// half away from zero on leaving), and a value may be held inside limits,
// with a note to the user or silently.
//
// The three registries hold 99 entries each, counted per dialog nesting
// level (five levels); a variable is registered at most once per level.
// Outside a running dialog, beyond the fifth level or with a full registry
// a field that would need an entry is shown read-only (a text), so that no
// variable is ever left multiplied by its factor.
#pragma once

inline constexpr int IVA_FIELD_REGISTRY_SIZE = 99;
inline constexpr int IVA_FIELD_LEVELS = 5;
inline constexpr int IVA_UNREGISTERED_INTEGER = -99999999;

struct Iva_Factor_Field {
  double* variable = nullptr;
  double factor = 1.0;
};
struct Iva_Integer_Field {
  int* variable = nullptr;
  double copy = 0.0;
};
struct Iva_Limit_Entry {
  double* variable = nullptr;
  int unused = 0;
  double minimum = 0.0;
  double maximum = 0.0;
};

// The pixels a number field of width characters takes, its frame included.
int Iva_Get_Number_Field_Width(int width);
// All return the pixels taken (0 without a current area or for a width
// below 1); x, y = left end and baseline; width in characters.
int Iva_Add_Number_Field_Factor(int x, int y, double* value, double factor, int width,
                                int decimals, int* state);
int Iva_Add_Number_Field(int x, int y, double* value, int width, int decimals, int* state);
int Iva_Add_Number_Field_Coloured(int x, int y, double* value, int width, int decimals,
                                  int colour, int* state);
int Iva_Add_Number_Field_Labelled(int x, int y, const char* label, double* value, int width,
                                  int decimals, const char* unit, int* state);
int Iva_Add_Number_Field_Symbol(int x, int y, const char* symbol, const char* subscript,
                                double* value, double factor, int width, int decimals,
                                const char* unit, int* state);
int Iva_Add_Number_Field_Checked(int x, int y, double* value, double factor, int width,
                                 int decimals, double minimum, double maximum, const char* name,
                                 int* state);
int Iva_Add_Density_Field(int x, int y, double* value, int* state);
// Change callback of limited fields: holds the variable in its limits.
void Iva_Clamp_To_Limits(double* value);
int Iva_Add_Integer_Field(int x, int y, int* value, int width, int* state);
int Iva_Add_Integer_Field_Limited(int x, int y, int* value, int width, int minimum, int maximum,
                                  int* state);
void Iva_Set_Integer_Field_Value(int* value, int new_value);
int Iva_Get_Integer_Field_Value(int* value);

// Leaving a level: divides its unit-factor fields back, rounds its integer
// fields into their integers and drops its limit entries; the entries are
// taken out, so a later fill of the same level registers them anew.
void Iva_Convert_Fields_Back(int level);
// The unit factor under which the value is shown in the innermost running
// dialog (1.0 when it is not registered there): a callback that computes
// with a displayed variable divides by it.
double Iva_Get_Field_Factor(const double* value);
// Rows of the table editor whose fields are registered (the variables lie
// inside the row record of size bytes):
// - Settle writes the integer copies into their integers and Reload takes
//   the integers back into the copies (around moving row records);
// - Unscale_Row_Copy turns a byte copy of a shown row back into the row's
//   own units (integers from their copies, factored doubles divided);
// - Drop takes the entries of a row out before the row is freed.
void Iva_Settle_Fields_In(void* data, int size);
void Iva_Reload_Fields_In(void* data, int size);
void Iva_Unscale_Row_Copy(const void* source, void* copy, int size);
void Iva_Drop_Fields_In(const void* data, int size);
// Entries of a level (test interface).
int Iva_Get_Field_Entry_Count(int registry, int level);  // 0 factor, 1 integer, 2 limit
// Rounds half away from zero as the integer fields do.
int Iva_Round_Half_Away(double value);
