// Combination table: one formula per combination built from the factors of
// its actions, actions with equal factors grouped in parentheses.
#include "oli/combination_table.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "base/utl.h"
#include "oli/table_writer.h"
#include "platform/cp850.h"
#include "platform/oli_layout.h"

namespace {

// Turns each combination of a set into a formula text and prints the set as a table. The formulas
// lie end to end in one process-wide buffer of equal slots, which both the table column and
// Oli_Get_Combination_Formula read. Each further table refills that buffer, so a formula pointer
// obtained earlier must not be kept across it. A set is initialised first, then named and given
// its factors, written, and finally freed.
std::vector<char> formulas;  // m texts of formula_width bytes
int formula_count = 0;
int formula_width = 0;

std::string Factor_Text(double value) {
  char text[128];
  formatNumber(value, FORMAT_NUMBER_COMPACT, 20, 5, 2, text);
  return std::string(text) + "╬/.╬r"_cp;
}

std::string Formula(const Oli_Combination_Set& set, const Oli_Combination& c) {
  std::string formula;
  std::vector<char> taken(set.n, 0);
  for (int i = 0; i < set.n; ++i) {
    const double a = c.factors_a[i], b = c.factors_b[i];
    // A zero in either factor makes the product zero, so the action drops out just like one
    // numbered -1.
    if (taken[i] || a == 0.0 || b == 0.0 || set.numbers[i] == -1) continue;
    taken[i] = 1;
    std::vector<int> group{i};
    for (int k = i + 1; k < set.n; ++k) {
      // The factors are compared exactly; values that differ only by rounding form separate groups
      // even if they print alike.
      if (!taken[k] && set.numbers[k] != -1 && c.factors_a[k] == a && c.factors_b[k] == b) {
        taken[k] = 1;
        group.push_back(k);
      }
    }
    bool factor = false;
    if (a != 1.0) {
      formula += Factor_Text(a);
      factor = true;
    }
    if (b != 1.0) {
      formula += Factor_Text(b);
      factor = true;
    }
    // A single action, or a group whose factors are both 1, needs no parentheses.
    const bool open = group.size() > 1 && factor;
    if (open) formula += "(";
    for (int g : group) {
      if (set.action_name) {
        // The callback gets the action's index from 0, whereas the fallback text prints its
        // number.
        const char* name = set.action_name(g);
        formula += std::string(name ? name : "") + "+";
      } else {
        formula += "Lf" + std::to_string(set.numbers[g]) + "+";
      }
    }
    // The group holds at least action i, so there is a trailing plus to remove here.
    formula.pop_back();
    if (open) formula += ")";
    formula += "+";
  }
  if (!formula.empty() && formula.back() == '+') formula.pop_back();
  return formula;
}

// Texts of 30 bytes each; returns the widest printed width + 1.
int Fill_Texts(std::vector<char>* texts, const std::vector<std::string>& source) {
  // The zero fill supplies the end of each text, since at most 29 of the 30 bytes are copied.
  texts->assign(source.size() * 30, '\0');
  int widest = 0;
  for (std::size_t j = 0; j < source.size(); ++j) {
    std::strncpy(&(*texts)[j * 30], source[j].c_str(), 29);
    widest = std::max(widest, MT_String_Length(&(*texts)[j * 30]));
  }
  return widest + 1;
}

template <typename T>
T* Alloc_Array(int n) {
  return n > 0 ? static_cast<T*>(Utl_Alloc(nullptr, static_cast<std::size_t>(n) * sizeof(T)))
               : nullptr;
}

}  // namespace

// Overwrites the fields without freeing them, so a filled set must go through
// Oli_Free_Combinations first. Negative counts become 0. As all factors start at 1, three actions
// give Lf1+Lf2+Lf3.
void Oli_Init_Combinations(int n, int m, Oli_Combination_Set* set) {
  if (!set) return;
  set->option = 0;
  set->names_off = 1;
  set->situations_off = 0;
  set->n = n > 0 ? n : 0;
  set->numbers = Alloc_Array<int>(set->n);
  for (int i = 0; i < set->n; ++i) set->numbers[i] = i + 1;
  set->m = m > 0 ? m : 0;
  set->combinations = Alloc_Array<Oli_Combination>(set->m);
  for (int j = 0; j < set->m; ++j) {
    Oli_Combination& c = set->combinations[j];
    c.name = nullptr;
    c.situation = 0;
    c.factors_a = Alloc_Array<double>(set->n);
    c.factors_b = Alloc_Array<double>(set->n);
    for (int i = 0; i < set->n; ++i) c.factors_a[i] = c.factors_b[i] = 1.0;
  }
  set->situation_name = nullptr;
  set->action_name = nullptr;
}

void Oli_Free_Combinations(Oli_Combination_Set* set) {
  if (!set) return;
  Utl_Free(&set->numbers);
  // The members go before the array, because their pointers are stored in it.
  for (int j = 0; j < set->m && set->combinations; ++j) {
    Utl_Free(&set->combinations[j].name);
    Utl_Free(&set->combinations[j].factors_a);
    Utl_Free(&set->combinations[j].factors_b);
  }
  Utl_Free(&set->combinations);
  set->n = set->m = 0;
  set->situation_name = nullptr;
  set->action_name = nullptr;
}

void Oli_Set_Combination_Name(Oli_Combination_Set* set, int j, const char* text) {
  if (!set || j < 0 || j >= set->m) return;
  Oli_Combination& c = set->combinations[j];
  // The old name is released before the text is read, so text must not point to that same name.
  Utl_Free(&c.name);
  if (!text) return;
  const std::size_t n = std::strlen(text) + 1;
  c.name = static_cast<char*>(Utl_Alloc(nullptr, n));
  std::memcpy(c.name, text, n);
}

const char* Oli_Get_Combination_Formula(int j) {
  if (j < 0 || j >= formula_count) return "???";
  return &formulas[static_cast<std::size_t>(j) * formula_width];
}

void Oli_Write_Combination_Table(FILE* file, Oli_Combination_Set* set) {
  if (!set) return;
  const int m = set->m;
  std::vector<std::string> built(m);
  int longest = 0, widest = 0;
  for (int j = 0; j < m; ++j) {
    built[j] = Formula(*set, set->combinations[j]);
    longest = std::max(longest, static_cast<int>(built[j].size()));
    widest = std::max(widest, MT_String_Length(built[j].c_str()));
  }
  // w counts bytes including the end, c the printed width; both stay within 10 to 75. A longest
  // formula of 40 bytes gives w = 41, one of 90 bytes gives 75 and is cut to 74.
  const int w = std::min(std::max(10, longest + 1), 75);
  const int c = std::min(std::max(10, widest + 1), 75);
  formulas.assign(static_cast<std::size_t>(m) * w, '\0');
  for (int j = 0; j < m; ++j)
    std::strncpy(&formulas[static_cast<std::size_t>(j) * w], built[j].c_str(), w - 1);
  formula_count = m;
  formula_width = w;

  // Declared outside the branches because the columns keep pointers into these buffers until the
  // table is written.
  std::vector<char> names, situations;
  int names_width = 0, situations_width = 0;
  if (!set->names_off) {
    std::vector<std::string> source(m);
    for (int j = 0; j < m; ++j)
      source[j] = set->combinations[j].name ? set->combinations[j].name : "???";
    names_width = Fill_Texts(&names, source);
  }
  if (!set->situations_off) {
    std::vector<std::string> source(m);
    for (int j = 0; j < m; ++j) {
      const char* text =
          set->situation_name ? set->situation_name(set->combinations[j].situation) : nullptr;
      source[j] = set->situation_name ? (text ? text : "") : "???";
    }
    situations_width = Fill_Texts(&situations, source);
  }

  if (file && m > 0) {
    if (m > 10) OLI_setFlags(file, OLI_FLAGS_TABLE);
    Oli_Table_Column columns[7];
    for (Oli_Table_Column& col : columns) Oli_Preset_Column(&col);
    int used = 0;
    std::strcpy(columns[used].header, "LK");
    columns[used++].width = 3;
    auto text_column = [&](const char* header, int width, int size, const char* data) {
      Oli_Table_Column& col = columns[used++];
      std::strcpy(col.header, header);
      std::strcpy(col.kind, "TXT");
      col.width = width;
      // For these text columns decimals takes the bytes per text, 30 or w, matching the slots in
      // data.
      col.decimals = size;
      col.data = data;
    };
    if (!set->names_off) text_column("Bezeichnung", names_width, 30, names.data());
    if (!set->situations_off)
      text_column("Bemessungssit.", situations_width, 30, situations.data());
    text_column("Faktorisierung", c, w, formulas.data());
    Oli_Write_Table(
        file, 7, used, m, columns, nullptr, nullptr, OLI_SELECT_NONE,
        set->option == 0 ? OLI_TABLE_NO_UNITS : OLI_TABLE_NO_UNITS | OLI_TABLE_LINE_TAIL, nullptr,
        nullptr, 0, nullptr);
  }
  OLI_setFlags(file, OLI_FLAGS_TEXT);
}
