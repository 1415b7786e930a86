// Stress-strain laws: the built-in table, creation, copy, linking, the strain
// range, the bilinear steel block, and the law's lines in the text form and
// the dump.
#include "xsection/laws.h"

#include <cctype>
#include <cmath>
#include <cstring>

#include "base/utl.h"
#include "platform/cp850.h"
#include "xsection/model.h"

namespace {

// Builds, duplicates, links, reads and writes stress-strain laws as heap records, and serves the
// shared constant table of built-in ones. Creation allocates the record and its own name. Reading
// goes through the same creation step, then resolves the link and hands the law to the model as
// its last step. A link is a counted reference, taken when laws are linked, copied or assigned and
// given back on free. Reader and writer share one parameter order through Param_Slot, and laws
// with the extern bit travel by name only, their parameters coming from the table. Except for
// assigning, copying and freeing, nothing here touches the compiled segments.
constexpr const char* kFile = "xsection/laws";

// Longest law name the reader holds.
constexpr int kMaxNameLength = 111;

// One source row of the built-in table. It holds the first eight parameters; the two
// prestrain-plane values are filled with zero when the row is expanded.
struct Standard_Row {
  const char* name;
  int id;
  int typ;
  double betaD, betaZ, epsD, epsZ, epsu, epsV, exponent, steigung;
};

// Strengths are in kN/m² and strains in mm/m. Rows of typ 1 carry a negative epsu, rows of typ 2 a
// positive one. The number of rows must match Xmq_Standard_Law_Count: a row left out would leave a
// null name, which std::strncpy must not be given. A name may have at most 15 characters to fit
// the buffers below.
constexpr Standard_Row kStandardRows[Xmq_Standard_Law_Count] = {
    {"B15", -15, 1, 10500, 10500, -2, 0, -3.5, 0, 2, 0},
    {"B25", -25, 1, 17500, 17500, -2, 0, -3.5, 0, 2, 0},
    {"B35", -35, 1, 23000, 23000, -2, 0, -3.5, 0, 2, 0},
    {"B45", -45, 1, 27000, 27000, -2, 0, -3.5, 0, 2, 0},
    {"B55", -55, 1, 30000, 30000, -2, 0, -3.5, 0, 2, 0},
    {"BSt 220/340", -220, 2, 220000, 220000, -1.048, 1.048, 5, 0, 1, 0},
    {"BSt 420 S", -420, 2, 420000, 420000, -2, 2, 5, 0, 1, 0},
    {"BSt 500 S", -500, 2, 500000, 500000, -2.381, 2.381, 5, 0, 1, 0},
    {"C12/15", -1215, 1, 10500, 10500, -2, 0, -3.5, 0, 2, 0},
    {"C16/20", -1620, 1, 10500, 10500, -2, 0, -3.5, 0, 2, 0},
    {"C20/25", -2025, 1, 17500, 17500, -2, 0, -3.5, 0, 2, 0},
    {"C25/30", -2530, 1, 17500, 17500, -2, 0, -3.5, 0, 2, 0},
    {"C30/37", -3037, 1, 17500, 17500, -2, 0, -3.5, 0, 2, 0},
    {"C35/45", -3545, 1, 23000, 23000, -2, 0, -3.5, 0, 2, 0},
    {"C40/50", -4050, 1, 23000, 23000, -2, 0, -3.5, 0, 2, 0},
    {"C45/55", -4555, 1, 23000, 23000, -2, 0, -3.5, 0, 2, 0},
    {"C50/60", -5060, 1, 27000, 27000, -2, 0, -3.5, 0, 2, 0},
    {"C55/67", -5567, 1, 27000, 27000, -2.03, 0, -3.1, 0, 2, 0},
    {"C60/75", -6075, 1, 30000, 30000, -2.06, 0, -2.7, 0, 1.9, 0},
    {"C70/85", -7085, 1, 30000, 30000, -2.1, 0, -2.5, 0, 1.8, 0},
    {"C80/95", -8095, 1, 30000, 30000, -2.14, 0, -2.4, 0, 1.7, 0},
    {"C90/105", -90105, 1, 30000, 30000, -2.17, 0, -2.3, 0, 1.6, 0},
    {"C100/115", -100115, 1, 30000, 30000, -2.2, 0, -2.2, 0, 1.55, 0},
    {"BSt 500 SA", -5001, 2, 500000, 500000, -2.5, 2.5, 25, 0, 1, 0},
    {"BSt 500 SB", -5002, 2, 500000, 500000, -2.5, 2.5, 25, 0, 1, 0},
};

// Keeps the names beside the records, because each record's name points into this same object. A
// copied table would still point at the names of the original.
struct Standard_Table {
  char names[Xmq_Standard_Law_Count][16];
  Xmq_Stress_Strain_Law laws[Xmq_Standard_Law_Count];
};

void Fill_Standard_Table(Standard_Table& table) {
  for (int i = 0; i < Xmq_Standard_Law_Count; ++i) {
    const Standard_Row& row = kStandardRows[i];
    Xmq_Stress_Strain_Law& law = table.laws[i];
    Xmq_Init_Item_Header(&law.header, &Xmq_Type_Linie, row.id, 1);
    law.type = Xmq_Law_Extern | static_cast<std::uint32_t>(row.typ);
    // Copies at most 15 bytes, so the last byte keeps the zero it got when the table was
    // initialised and the name is always terminated.
    std::strncpy(table.names[i], row.name, sizeof table.names[i] - 1);
    law.name = table.names[i];
    law.params = {row.betaD, row.betaZ, row.epsD, row.epsZ, row.epsu,
                  row.epsV,  row.exponent, row.steigung, 0.0, 0.0};
    law.link_factor = -1.0;
  }
}

// Filled in place once: the records point at their own name buffers.
const Standard_Table& Standard() {
  static Standard_Table table{};
  // The initialiser of a function-local static runs exactly once, even when several threads arrive
  // together, so the comma expression fills the table a single time before the first caller sees
  // it.
  static const bool filled = (Fill_Standard_Table(table), true);
  (void)filled;
  return table;
}

// A null result means either no name or no memory. Callers tell the two apart by testing the
// source name as well.
char* Copy_Name(const char* name) {
  return name ? Mem_Strdup(kFile, __LINE__, "law name", name) : nullptr;
}

void Free_Name(char* name) {
  if (name) Mem_Free(kFile, __LINE__, "law name", name);
}

// Fixes the order of the ten values in the text form, for reading as well as writing. Reordering
// the slots would make existing text load into the wrong parameters. The index must be 0 to 9 and
// is not checked; the pointer leads into p itself.
double* Param_Slot(Xmq_Law_Params& p, int i) {
  double* slots[10] = {&p.betaD,    &p.betaZ,    &p.epsD,   &p.epsZ,   &p.epsu,
                       &p.epsV,     &p.exponent, &p.steigung, &p.kappaV, &p.thetaV};
  return slots[i];
}

// Reads «name» (code-page-850 guillemets) of 1 .. kMaxNameLength bytes.
bool Read_Law_Name(FILE* stream, char* name) {
  int c;
  do c = std::fgetc(stream);
  while (c != EOF && std::isspace(c));
  if (c != 0xAE) return false;
  int length = 0;
  while ((c = std::fgetc(stream)) != EOF && c != 0xAF) {
    // Reached when 111 bytes are stored and one more arrives that is not the closing mark, so a
    // name of exactly 111 bytes still passes.
    if (length == kMaxNameLength) {
      // Too long: consume the rest of the name and reject it.
      while ((c = std::fgetc(stream)) != EOF && c != 0xAF && c != '\n') {
      }
      return false;
    }
    name[length++] = static_cast<char>(c);
  }
  name[length] = '\0';
  // The loop also ends at the end of the stream, so the closing mark is tested here; an empty name
  // is refused too.
  return c == 0xAF && length > 0;
}

}  // namespace

// The typ decides first: typ 2 counts as two-sided even with a negative epsu, and typ 1 never
// does, whatever its sign. Only other typs are judged by epsu, where 0 counts as two-sided.
bool Xmq_Law_Is_Two_Sided(const Xmq_Stress_Strain_Law* law) {
  int typ = Xmq_Law_Typ(law);
  if (typ == 2) return true;
  if (typ == 1) return false;
  return law->params.epsu >= 0.0;
}

const Xmq_Stress_Strain_Law* Xmq_Standard_Laws() { return Standard().laws; }

// Copies both the name and the parameters, so the caller keeps its own. A null name is allowed,
// null parameters are not. The law starts without a link and is not yet in any model.
Xmq_Stress_Strain_Law* Xmq_Create_Spannungsdehnungslinie(int id, std::uint32_t type,
                                                         const char* name,
                                                         const Xmq_Law_Params* params) {
  if (!params) return nullptr;
  auto* law = static_cast<Xmq_Stress_Strain_Law*>(
      Mem_Calloc(kFile, __LINE__, "law", 1, sizeof(Xmq_Stress_Strain_Law)));
  if (!law) return nullptr;
  Xmq_Init_Item_Header(&law->header, &Xmq_Type_Linie, id, 0);
  law->type = type;
  if (name) {
    law->name = Copy_Name(name);
    if (!law->name) {
      // Only the bare block exists at this point, with neither name nor link, so it is freed
      // directly.
      Mem_Free(kFile, __LINE__, "law", law);
      return nullptr;
    }
  }
  law->params = *params;
  law->link_factor = -1.0;
  return law;
}

// Gives back the name, the reference on the linked law and the block. The law is not taken out of
// a model's list, so a law that is still listed would be freed again by Xmq_Free_Querschnitt.
void Xmq_Free_Spannungsdehnungslinie(Xmq_Stress_Strain_Law* law) {
  if (!law) return;
  Free_Name(law->name);
  Xmq_Release_Item(law->linked);
  Mem_Free(kFile, __LINE__, "law", law);
}

int Xmq_Set_Linienparameter(Xmq_Model* model, Xmq_Stress_Strain_Law* law,
                            const Xmq_Law_Params* params) {
  if (!law || !params) return 0;
  law->params = *params;
  // The segments were built from the old parameters. Clearing the flag makes the next
  // Xmq_Update_Querschnitt compile the laws again; without a model the caller has to see to that.
  if (model) model->flags &= ~Xmq_Flag_Compiled;
  return 1;
}

// Takes over name, type, parameters and link, but leaves the destination's header and compiled
// segments as they are. The linked law is shared, not duplicated.
int Xmq_Assign_Spannungsdehnungslinie(Xmq_Stress_Strain_Law* destination,
                                      const Xmq_Stress_Strain_Law* source) {
  if (!destination || !source) return 0;
  if (destination == source) return 1;
  // The name is duplicated before anything in the destination changes, so running out of memory
  // leaves the destination as it was.
  char* name = Copy_Name(source->name);
  if (source->name && !name) return 0;
  Free_Name(destination->name);
  destination->name = name;
  destination->type = source->type;
  destination->params = source->params;
  Xmq_Release_Item(destination->linked);
  destination->linked = source->linked;
  destination->link_factor = source->link_factor;
  destination->linked_number = source->linked_number;
  Xmq_Addref_Item(destination->linked);
  return 1;
}

// Replaces a link or, with a null second law, removes it. The factor is stored in both cases.
int Xmq_Link_Spannungsdehnungslinie(Xmq_Stress_Strain_Law* law, Xmq_Stress_Strain_Law* second,
                                    double factor) {
  if (!law) return 0;
  Xmq_Release_Item(law->linked);
  law->linked = nullptr;
  law->linked_number = 0;
  law->reserved = 0;
  law->link_factor = factor;
  if (second) {
    law->linked = second;
    // A snapshot of the number at linking time. The writer uses the live number of the linked law
    // instead, so later renumbering does not spoil the text.
    law->linked_number = second->header.number;
    Xmq_Addref_Item(second);
  }
  return 1;
}

// Starts from a plain member-wise copy, then gives the copy its own name and its own reference on
// the linked law. Item number and compiled segments come along; since Add_Item leaves positive
// numbers alone, adding the copy to the same model repeats the number.
Xmq_Stress_Strain_Law* Xmq_Copy_Spannungsdehnungslinie(const Xmq_Stress_Strain_Law* law) {
  if (!law) return nullptr;
  auto* copy = static_cast<Xmq_Stress_Strain_Law*>(
      Mem_Calloc(kFile, __LINE__, "law", 1, sizeof(Xmq_Stress_Strain_Law)));
  if (!copy) return nullptr;
  *copy = *law;
  copy->name = Copy_Name(law->name);
  if (law->name && !copy->name) {
    // The block is freed directly because copy->linked has no reference of its own yet.
    // Xmq_Free_Spannungsdehnungslinie would release the one held by the source.
    Mem_Free(kFile, __LINE__, "law", copy);
    return nullptr;
  }
  Xmq_Addref_Item(copy->linked);
  return copy;
}

// Needs an exact match, including case and blanks. The result is a shared constant record that
// must be neither changed nor freed.
const Xmq_Stress_Strain_Law* Xmq_Lookup_Standardlinie(const char* name) {
  if (!name) return nullptr;
  const Standard_Table& table = Standard();
  for (const Xmq_Stress_Strain_Law& law : table.laws)
    if (std::strcmp(law.name, name) == 0) return &law;
  return nullptr;
}

int Xmq_Get_Dehnungsgrenzen(const Xmq_Stress_Strain_Law* law, double* lower, double* upper) {
  if (!law || !lower || !upper) return 0;
  // The sign of epsu differs between the typs, so only its size is used. C20/25 with -3.5 gives
  // -3.5 up to Xmq_Unbounded and returns 1; BSt 500 S with 5 gives -5 to 5 and returns 2.
  double limit = std::fabs(law->params.epsu);
  *lower = -limit;
  if (Xmq_Law_Is_Two_Sided(law)) {
    *upper = limit;
    return 2;
  }
  *upper = Xmq_Unbounded;
  return 1;
}

// Derives a bilinear curve that reaches the tensile strength exactly at the limit strain. For
// 200000, 500, 25 and no hardening, fu is 500000, epsy 2.5 and both strengths 500000. With
// hardening 1000, epsy is 475000 / 199000 = 2.387 and the strengths are about 477387; the
// remaining 22.613 mm/m add 22613, which gives 500000 again.
int Xmq_Make_Stahlparameter(double e_modulus, double tensile_strength, double limit_strain,
                            double hardening, Xmq_Law_Params* out) {
  if (!out) return 0;
  *out = {};
  double epsu = limit_strain <= 0.0 ? 150.0 : limit_strain;
  double fu = 1000.0 * tensile_strength;
  double e = e_modulus;
  // If the elastic line cannot reach fu within the limit strain, the modulus is raised until it
  // does; yield then falls on the limit strain.
  if (fu > e * epsu) e = fu / epsu;
  double eh = hardening < 0.0 ? 0.0 : hardening;
  // Keeps the hardening slope below the modulus, so that the divisor e - eh in the next step does
  // not vanish for a positive modulus.
  if (eh > 0.9999 * e) eh = 0.9999 * e;
  double epsy = (fu - eh * epsu) / (e - eh);
  out->betaD = out->betaZ = e * epsy;
  out->epsD = -epsy;
  out->epsZ = epsy;
  out->epsu = epsu;
  out->exponent = 1.0;
  out->steigung = eh;
  return 1;
}

// Expects header, type word, name, then ten values unless the extern bit is set, and a link line
// if its bit is set. Any failure returns null and frees what was built; the stream stays where
// reading stopped.
Xmq_Stress_Strain_Law* Xmq_Read_Spannungsdehnungslinie(FILE* stream, Xmq_Model* model) {
  if (!stream) return nullptr;
  Xmq_Item_Header header;
  if (!Xmq_Read_Item_Header(stream, &Xmq_Type_Linie, &header)) return nullptr;
  unsigned word = 0;
  if (!Xmq_Scan_Word(stream, &word)) return nullptr;
  char name[kMaxNameLength + 1];
  if (!Read_Law_Name(stream, name)) return nullptr;
  const std::uint32_t type = word;

  Xmq_Law_Params params{};
  if (!(type & Xmq_Law_Extern)) {
    for (int i = 0; i < 10; ++i)
      if (!Xmq_Scan_Real(stream, Param_Slot(params, i))) return nullptr;
  } else {
    // An extern law carries no values in the text, so a name missing from the built-in table makes
    // the whole law unreadable.
    const Xmq_Stress_Strain_Law* builtin = Xmq_Lookup_Standardlinie(name);
    if (!builtin) return nullptr;
    params = builtin->params;
  }

  // The link bit belongs to the text form only. It is dropped here because the writer derives it
  // again from the linked pointer.
  Xmq_Stress_Strain_Law* law =
      Xmq_Create_Spannungsdehnungslinie(header.id, type & ~Xmq_Law_Link_Line, name, &params);
  if (!law) return nullptr;
  // Must come before the law is added: Add_Item keeps a positive number, which later link lines
  // refer to, and would otherwise assign a new one.
  law->header.number = header.number;

  if (type & Xmq_Law_Link_Line) {
    double factor = 0.0;
    int number = 0;
    if (!Xmq_Scan_Real(stream, &factor) || !Xmq_Scan_Int(stream, &number)) {
      Xmq_Free_Spannungsdehnungslinie(law);
      return nullptr;
    }
    law->link_factor = factor;
    if (number > 0) {
      // The target is looked up among the laws already in the model, so a linked law has to stand
      // before the law that refers to it.
      Xmq_Stress_Strain_Law* target =
          model ? Xmq_Find_Spannungsdehnungslinie_Nummer(model, number) : nullptr;
      if (!target) {
        Xmq_Free_Spannungsdehnungslinie(law);
        return nullptr;
      }
      Xmq_Link_Spannungsdehnungslinie(law, target, factor);
    }
  }

  // Adding comes last, so each earlier failure can free the law without first removing it from the
  // list.
  if (model && !Xmq_Add_Spannungsdehnungslinie(model, law)) {
    Xmq_Free_Spannungsdehnungslinie(law);
    return nullptr;
  }
  return law;
}

int Xmq_Write_Spannungsdehnungslinie(FILE* stream, const Xmq_Stress_Strain_Law* law) {
  if (!stream || !law) return 0;
  if (!Xmq_Write_Item_Header(stream, law)) return 0;
  // The link bit is added just for the output. A linked extern law of typ 1 gives 0x808001,
  // written as 8421377.
  std::uint32_t word = law->type | (law->linked ? Xmq_Law_Link_Line : 0u);
  std::fprintf(stream, "%d %s%s%s\n", static_cast<int>(word), "«"_cp,
               law->name ? law->name : "???", "»"_cp);
  // For extern laws the name stands for the values. Parameters changed on a copy of a built-in law
  // are lost in the text unless the extern bit is cleared first.
  if (!(law->type & Xmq_Law_Extern)) {
    Xmq_Law_Params p = law->params;
    for (int i = 0; i < 10; ++i) std::fprintf(stream, " %.6g", *Param_Slot(p, i));
    std::fprintf(stream, "\n");
  }
  if (law->linked)
    std::fprintf(stream, " %lf %d\n", law->link_factor, law->linked->header.number);
  // The error indicator of a stream stays set until it is cleared, so this one test also covers
  // the fprintf calls above.
  return std::ferror(stream) ? 0 : 1;
}

// Meant for people, not for reading back: the labels are German and the prestrain-plane values
// kappaV and thetaV are left out.
void Xmq_Print_Spannungsdehnungslinie(FILE* stream, const Xmq_Stress_Strain_Law* law) {
  if (!stream || !law) return;
  Xmq_Print_Item_Header(stream, law);
  const Xmq_Law_Params& p = law->params;
  std::fprintf(stream, "     typ = %d, fkt = %d (%s)\n", Xmq_Law_Typ(law), Xmq_Law_Fkt(law),
               (law->type & Xmq_Law_Extern) ? "extern" : "intern");
  std::fprintf(stream, "     name = %s\n", law->name ? law->name : "???");
  std::fprintf(stream, "     betaD = %.6g (Druckfestigkeit in kN/m2)\n", p.betaD);
  std::fprintf(stream, "     betaZ = %.6g (Zugfestigkeit in kN/m2)\n", p.betaZ);
  std::fprintf(stream, "     epsD = %.6g (Dehnung bei Erreichen der Druckfestigkeit in mm/m)\n",
               p.epsD);
  std::fprintf(stream, "     epsZ = %.6g (Dehnung bei Erreichen der Zugfestigkeit in mm/m)\n",
               p.epsZ);
  std::fprintf(stream, "     epsu = %.6g (Grenzdehnung in mm/m)\n", p.epsu);
  std::fprintf(stream, "     epsV = %.6g (Vordehnung in mm/m)\n", p.epsV);
  std::fprintf(stream, "     exponent = %.6g (Exponent bis zum Erreichen der Rechenfestigkeit)\n",
               p.exponent);
  std::fprintf(stream, "     steigung = %.6g (Steigung ftd/fyk)\n", p.steigung);
}
