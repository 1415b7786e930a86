// The files of the built-in parameter sets.
//
// The set files come from the built-in values (Nad_Init_Standard_Set,
// Nad_Init_Deutschland_Set) through the set writer. The EC1 tables hold a
// few published values of EN 1991 and its German annex:
//   table 1  snow load zones of the German annex, minimum s_k in kN/m²
//            (zones 1, 1a, 2, 2a, 3);
//   table 2  snow load shape coefficients mu1 and mu2 of monopitch and
//            duopitch roofs at 0°, 30° and 60° (EN 1991-1-3, table 5.2);
//   table 8  wind zones of the German annex: v_b,0 in m/s and q_b,0 in
//            kN/m² (zones 1 to 4); used by sets on a national base;
//   table 9  direction and season factors c_dir, c_season (EN 1991-1-4,
//            recommended values); used by sets on the recommended values.
// DIN 1055-4 and -5 give the same zone values as the German annex.
#include "nad/builtin_files.h"

#include <string>

#include "nad/ec1.h"
#include "nad/param_set.h"
#include "nad/set_file.h"
#include "platform/cp850.h"
#include "platform/winrt.h"

namespace {

struct Table_Data {
  int number;
  const char* title;
  const char* text;
  int columns;
  int rows;
  const char* word;
};

const Table_Data kTables[] = {
    {1, "Schneelastzonen", "Mindestwerte der charakteristischen Schneelast s_k"_cp, 5, 1, "kN/m2"},
    {2, "Formbeiwerte für Schneelasten"_cp, "mue1 und mue2 bei 0, 30 und 60 Grad Dachneigung", 3, 2,
     "-"},
    {8, "Windzonen", "Basiswindgeschwindigkeit v_b,0 und Geschwindigkeitsdruck q_b,0", 2, 4,
     "m/s,kN/m2"},
    {9, "Richtungs- und Jahreszeitenfaktor", "c_dir und c_season", 2, 1, "-"},
};

constexpr double kSnowZones[] = {0.65, 0.81, 0.85, 1.06, 1.10};
constexpr double kShape[] = {0.8, 0.8, 0.0, 0.8, 1.6, 1.6};
constexpr double kWindZones[] = {22.5, 0.32, 25.0, 0.39, 27.5, 0.47, 30.0, 0.56};
constexpr double kFactors[] = {1.0, 1.0};

constexpr Nad_Builtin_EC1_Section kSections[] = {
    {"EC-Standardparameter", 1, {2, 2}, {}, 2,
     {{2, "EN 1991-1-3, Tabelle 5.2", kShape, 6},
      {9, "EN 1991-1-4, empfohlene Werte", kFactors, 2}}},
    {"Deutschland", 2, {2, 2}, {}, 3,
     {{1, "DIN EN 1991-1-3/NA", kSnowZones, 5},
      {2, "DIN EN 1991-1-3, Tabelle 5.2", kShape, 6},
      {8, "DIN EN 1991-1-4/NA, Tabelle NA.A.1", kWindZones, 8}}},
    {"DIN 1055-(4+5)", 2, {2, 2}, {}, 3,
     {{1, "DIN 1055-5", kSnowZones, 5},
      {2, "DIN 1055-5", kShape, 6},
      {8, "DIN 1055-4", kWindZones, 8}}},
};

Nad_EC1_Table Definition(const Table_Data& d) {
  Nad_EC1_Table t;
  t.title = d.title;
  t.text = d.text;
  t.word = d.word;
  t.columns = d.columns;
  t.rows = d.rows;
  t.a[0] = 10;
  t.a[1] = 10;
  t.b[0] = 60 * d.columns;  // extents, as a reader holds them
  t.b[1] = 20 * d.rows;
  t.values.assign(static_cast<std::size_t>(d.columns * d.rows), 0.0);
  return t;
}

void Put(Nad_EC1_Params* part, const Nad_Builtin_EC1_Values& v) {
  for (const Table_Data& d : kTables) {
    if (d.number != v.number) continue;
    Nad_EC1_Table t = Definition(d);
    t.values.assign(v.values, v.values + v.count);
    t.value_title = v.title;
    t.has_values = 1;
    part->tables[v.number - 1] = std::move(t);
  }
}

bool Write_File(const std::string& path, void (*write)(FILE*)) {
  return Plat_Write_Whole_File(path.c_str(), "w", [write](FILE* f) {
           write(f);
           return std::ferror(f) ? 1 : 0;
         }) == 0;
}

void Write_Standard(FILE* f) {
  Nad_Param_Set set;
  Nad_Init_Standard_Set(&set);
  Nad_Write_Set(f, &set);
}

void Write_Deutschland(FILE* f) {
  Nad_Param_Set set;
  Nad_Init_Deutschland_Set(&set);
  Nad_Write_Set(f, &set);
}

void Write_Definitions(FILE* f) {
  for (const Table_Data& d : kTables) {
    const Nad_EC1_Table t = Definition(d);
    Nad_Write_EC1_Definition(f, d.number, &t);
  }
}

void Write_Values(FILE* f) {
  for (const Nad_Builtin_EC1_Section& section : kSections) {
    Nad_EC1_Params part;
    part.table_choice = section.table_choice;
    part.data[0] = section.data[0];
    part.data[1] = section.data[1];
    for (int k = 0; k < 10; ++k) part.list[k] = section.list[k];
    for (int i = 0; i < section.table_count; ++i) Put(&part, section.tables[i]);
    Nad_Write_EC1_Section(f, section.name, &part);
  }
}

}  // namespace

int Nad_Builtin_EC1_Definitions(Nad_EC1_Params* part) {
  if (!part) return 0;
  for (const Table_Data& d : kTables) part->tables[d.number - 1] = Definition(d);
  return static_cast<int>(sizeof kTables / sizeof kTables[0]);
}

const Nad_Builtin_EC1_Section* Nad_Builtin_EC1_Sections(int* count) {
  *count = static_cast<int>(sizeof kSections / sizeof kSections[0]);
  return kSections;
}

int Nad_Write_Builtin_Files(const char* directory) {
  if (!directory) return 0;
  void (*writers[4])(FILE*) = {Write_Standard, Write_Deutschland, Write_Definitions, Write_Values};
  bool ok = true;
  for (int k = 0; k < 4; ++k)
    ok = Write_File(std::string(directory) + "/" + Nad_Builtin_File_Names[k], writers[k]) && ok;
  return ok ? 1 : 0;
}
