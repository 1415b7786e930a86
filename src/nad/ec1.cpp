// The EC1 part of a parameter set: snow and wind tables read from their own
// files (see ec1.h).
//
// Lines are at most 300 characters. A definition whose numbers cannot be
// read ends the definitions; its sizes are bounded (Nad_EC1_Max_Extent,
// Nad_EC1_Max_Values). Values of a table are taken only when all of them
// could be read.
//
// The "~TAB99" line is written with the count of its integers in the second
// place, where the reader takes it, so that the ten integers read back.
#include "nad/ec1.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "nad/block_io.h"
#include "nad/builtin_files.h"
#include "nad/param_set.h"
#include "nad/shipped_set.h"
#include "platform/numio.h"
#include "platform/winrt.h"

namespace {

constexpr int kLine = 302;  // 300 characters, line end and terminator
const char* const kEditableTitle = "benutzerdefiniert, editierbar";

bool Starts_With(const char* line, const char* keyword) {
  return std::strncmp(line, keyword, std::strlen(keyword)) == 0;
}

std::string Values_Path() {
  return "\\NAD\\WUSL-Tabs.val";
}

// Reads one definition after its "#TAB" line; false when its numbers
// cannot be read or are out of bounds.
bool Read_Definition(FILE* f, Nad_EC1_Table* t) {
  char line[kLine];
  if (!Nad_Read_Line(f, line, kLine)) return false;
  t->title = line;
  if (!Nad_Read_Line(f, line, kLine)) return false;
  t->text = line;
  for (int32_t& v : t->a)
    if (!Nad_Scan_Int(f, &v)) return false;
  for (int32_t& v : t->b)
    if (!Nad_Scan_Int(f, &v)) return false;
  char word[kLine];
  if (!Nad_Scan_Int(f, &t->columns) || !Nad_Scan_Int(f, &t->rows) || !Nad_Scan_Word(f, word, kLine))
    return false;
  if (t->columns < 1 || t->rows < 1 || t->columns > Nad_EC1_Max_Extent ||
      t->rows > Nad_EC1_Max_Extent || t->columns * t->rows > Nad_EC1_Max_Values)
    return false;
  t->word = word;
  t->b[0] -= t->a[0];
  t->b[1] -= t->a[1];
  t->values.assign(static_cast<std::size_t>(t->columns * t->rows), 0.0);
  return true;
}

// The values of one table after its "~TAB" line.
bool Read_Table_Values(FILE* f, Nad_EC1_Table* t) {
  char title[kLine];
  if (!Nad_Read_Line(f, title, kLine)) return false;
  std::vector<double> values(t->values.size());
  if (!Nad_Scan_Reals(f, values.data(), static_cast<int>(values.size()))) return false;
  t->values = std::move(values);
  t->value_title = title;
  t->has_values = 1;
  return true;
}

void Clear_Values(Nad_EC1_Params* part, int slot) {
  if (!part->tables[slot]) return;
  part->tables[slot]->value_title.reset();
  part->tables[slot]->has_values = 0;
}

}  // namespace

int Nad_Read_WUSL_Definitions(Nad_EC1_Params* part) {
  if (!part) return 0;
  Nad_Whole_File file;
  if (!Nad_Read_Host_File_Whole("DATA", "\\NAD\\WUSL-Tabs.def", &file)) return 0;
  // The shipped definitions are the built-in ones.
  if (Nad_Is_Shipped(file.bytes, Nad_Shipped_WUSL_Definitions, Nad_Shipped_WUSL_Definitions_Size)) {
    Nad_Free_EC1_Tables(part);
    return Nad_Builtin_EC1_Definitions(part);
  }
  FILE* f = Nad_Open_Whole_File_Stream(&file);
  if (!f) return 0;
  Nad_Free_EC1_Tables(part);
  int count = 0;
  char line[kLine];
  while (Nad_Read_Line(f, line, kLine)) {
    int n = 0;
    if (!Starts_With(line, "#TAB") || !Nad_Parse_Int(line + 4, &n) || n < 1 || n > 10)
      continue;
    Nad_EC1_Table table;
    if (!Read_Definition(f, &table)) break;
    part->tables[n - 1] = std::move(table);
    ++count;
  }
  std::fclose(f);
  return count;
}

void Nad_Free_EC1_Tables(Nad_EC1_Params* part) {
  if (!part) return;
  for (auto& table : part->tables) table.reset();
}

void Nad_Init_EC1_Defaults(Nad_EC1_Params* part) {
  if (!part) return;
  part->data[0] = 2;
  part->data[1] = 2;
  std::string path;
  if (Nad_Host_Path("DATA", Values_Path(), &path))
    Nad_Load_EC1_Values(path.c_str(), "EC-Standardparameter", part);
}

void Nad_Load_EC1_Tables(int set_number, const char* set_name, Nad_EC1_Params* part) {
  std::string path;
  const bool found = set_number != 0 ? Nad_Host_Path("DRAM", "\\WUSL-NADs.def", &path)
                                     : Nad_Host_Path("DATA", Values_Path(), &path);
  if (found) Nad_Load_EC1_Values(path.c_str(), set_name, part);
}

void Nad_Load_EC1_DIN1055() {
  Nad_EC1_Params* part = Nad_Get_EC1_Params();
  std::string path;
  if (part && Nad_Host_Path("DATA", Values_Path(), &path))
    Nad_Load_EC1_Values(path.c_str(), "DIN 1055-(4+5)", part);
}

void Nad_Apply_EC1_Base_Code(Nad_EC1_Params* part, int base_code) {
  if (!part) return;
  part->table_choice = base_code != 0 ? 2 : 1;
  Clear_Values(part, base_code != 0 ? 8 : 7);
}

void Nad_Read_EC1_Section(FILE* f, Nad_EC1_Params* part) {
  if (!f || !part) return;
  Nad_Verbose_Print(" EC1: reading ... ");
  if (Nad_Scan_Int(f, &part->table_choice)) {
    char line[kLine];
    for (;;) {
      // The next set's "#NAD" line ends the section and stays unread: seen
      // in the stream's buffer where it shows the line's first bytes, else
      // read and stepped back over.
      const char* ahead;
      if (Plat_Buffered(f, &ahead) >= 4) {
        if (std::memcmp(ahead, "#NAD", 4) == 0) break;
        if (!Nad_Read_Line(f, line, kLine)) break;
      } else {
        const long start = std::ftell(f);
        if (!Nad_Read_Line(f, line, kLine)) break;
        if (Starts_With(line, "#NAD")) {
          std::fseek(f, start, SEEK_SET);
          break;
        }
      }
      if (Starts_With(line, "~DATA")) {
        int32_t first;
        if (!Nad_Scan_Int(f, &first) || !Nad_Scan_Int(f, &part->data[0]) ||
            !Nad_Scan_Int(f, &part->data[1]))
          break;
        continue;
      }
      int n = 0;
      if (!Starts_With(line, "~TAB") || !Nad_Parse_Int(line + 4, &n)) continue;
      if (n == 99) {
        int32_t first, count;
        if (!Nad_Scan_Int(f, &first) || !Nad_Scan_Int(f, &count)) break;
        if (count > 10) count = 10;
        bool ok = true;
        for (int k = 0; k < count && ok; ++k) ok = Nad_Scan_Int(f, &part->list[k]);
        if (!ok) break;
        Nad_Verbose_Print("99");
      } else if (n >= 1 && n <= 10 && part->tables[n - 1]) {
        if (!Read_Table_Values(f, &*part->tables[n - 1])) break;
        Nad_Verbose_Print("%d.", n);
      }
    }
  }
  Nad_Verbose_Print("\n");
}

namespace {

// The value files as read once per process, by path: the built-in sets
// take their sections from the same file one after another.
std::vector<std::pair<std::string, std::string>> value_files;

// The bytes of a value file as first read; null when it cannot be read.
const std::string* Value_File_Bytes(const char* path) {
  for (const auto& [known, bytes] : value_files)
    if (known == path) return &bytes;
  std::string bytes;
  if (Plat_Read_File(path, &bytes) != 1) return nullptr;
  return &value_files.emplace_back(path, std::move(bytes)).second;
}

// The sections of the shipped value file whose names begin with set_name,
// put into part as reading them would: true when done, false (part
// untouched) where a table of part has a size other than the section's,
// so that reading would take other numbers.
bool Take_Shipped_Sections(const char* set_name, Nad_EC1_Params* part) {
  const std::size_t length = std::strlen(set_name);
  int count = 0;
  const Nad_Builtin_EC1_Section* sections = Nad_Builtin_EC1_Sections(&count);
  for (int i = 0; i < count; ++i) {
    const Nad_Builtin_EC1_Section& s = sections[i];
    if (std::strncmp(s.name, set_name, length) != 0) continue;
    for (int t = 0; t < s.table_count; ++t) {
      const auto& table = part->tables[s.tables[t].number - 1];
      if (table && table->values.size() != static_cast<std::size_t>(s.tables[t].count))
        return false;
    }
  }
  for (int i = 0; i < count; ++i) {
    const Nad_Builtin_EC1_Section& s = sections[i];
    if (std::strncmp(s.name, set_name, length) != 0) continue;
    part->table_choice = s.table_choice;
    part->data[0] = s.data[0];
    part->data[1] = s.data[1];
    for (int t = 0; t < s.table_count; ++t) {
      const Nad_Builtin_EC1_Values& v = s.tables[t];
      auto& table = part->tables[v.number - 1];
      if (!table) continue;
      table->values.assign(v.values, v.values + v.count);
      table->value_title = v.title;
      table->has_values = 1;
    }
    for (int k = 0; k < 10; ++k) part->list[k] = s.list[k];
  }
  return true;
}

// A stream over a value file's bytes (null: it could not be read).
FILE* Open_Value_File(const char* path, const std::string* bytes) {
  if (!bytes) return nullptr;
  if (bytes->empty()) return Plat_Fopen(path, "r");  // no stream over 0 bytes
  return ::fmemopen(const_cast<char*>(bytes->data()), bytes->size(), "r");
}

}  // namespace

void Nad_Forget_EC1_Value_Files() { value_files.clear(); }

int Nad_Load_EC1_Values(const char* path, const char* set_name, Nad_EC1_Params* part) {
  if (!path || !set_name || !part) return 0;
  // The shipped file holds the built-in sections (a verbose run reads it,
  // so that it tells what it reads).
  const std::string* bytes = Value_File_Bytes(path);
  if (bytes && !Nad_Get_Verbose() &&
      Nad_Is_Shipped(*bytes, Nad_Shipped_WUSL_Values, Nad_Shipped_WUSL_Values_Size) &&
      Take_Shipped_Sections(set_name, part))
    return 0;
  FILE* f = Open_Value_File(path, bytes);
  if (!f) return 0;
  Nad_Verbose_Print(" EC1: searching %s\n", path);
  const std::size_t length = std::strlen(set_name);
  char line[kLine];
  while (Nad_Read_Line(f, line, kLine)) {
    if (!Starts_With(line, "#NAD")) continue;
    if (!Nad_Read_Line(f, line, kLine)) break;
    if (std::strncmp(line, set_name, length) == 0) Nad_Read_EC1_Section(f, part);
  }
  return std::fclose(f);
}

void Nad_Write_EC1_Section(FILE* f, const char* set_name, const Nad_EC1_Params* part) {
  if (!f || !part) return;
  std::fprintf(f, "#NAD\n%s\n%d\n\n", set_name ? set_name : "", part->table_choice);
  std::fprintf(f, "~DATA\n%d %d %d\n\n", 1, part->data[0], part->data[1]);
  for (int n = 1; n <= 10; ++n) {
    const auto& t = part->tables[n - 1];
    if (!t || !t->has_values) continue;
    std::fprintf(f, "~TAB%d\n%s\n", n, t->value_title ? t->value_title->c_str() : "");
    for (int r = 0; r < t->rows; ++r) {
      for (int c = 0; c < t->columns; ++c)
        std::fprintf(f, " %6.3f", t->values[static_cast<std::size_t>(r * t->columns + c)]);
      std::fprintf(f, "\n");
    }
    std::fprintf(f, "\n");
  }
  std::fprintf(f, "~TAB99\n %d %d", 10, 10);
  for (int32_t v : part->list) std::fprintf(f, " %d", v);
  std::fprintf(f, "\n\n");
}

void Nad_Write_EC1_Definition(FILE* f, int n, const Nad_EC1_Table* t) {
  if (!f || !t) return;
  std::fprintf(f, "#TAB%d\n%s\n%s\n", n, t->title.c_str(), t->text.c_str());
  std::fprintf(f, " %d %d %d %d\n", t->a[0], t->a[1], t->a[2], t->a[3]);
  std::fprintf(f, " %d %d %d %d\n", t->b[0] + t->a[0], t->b[1] + t->a[1], t->b[2], t->b[3]);
  std::fprintf(f, " %d %d %s\n\n", t->columns, t->rows, t->word.c_str());
}

int Nad_Write_EC1_User_Set(int append, const char* set_name, const Nad_EC1_Params* part) {
  std::string path;
  if (!Nad_Host_Path("DRAM", "\\WUSL-NADs.def", &path)) return 0;
  // Appending rewrites the file whole too: its old content, then the section.
  std::string old;
  if (append)
    if (FILE* in = Plat_Fopen(path.c_str(), "rb")) {
      char block[4096];
      std::size_t n;
      while ((n = std::fread(block, 1, sizeof block, in)) > 0) old.append(block, n);
      const bool failed = std::ferror(in) != 0;
      std::fclose(in);
      if (failed) return 0;
    }
  Nad_Forget_Loaded_Sets();  // the user sets' tables change (and with them the file read)
  return Plat_Write_Whole_File(path.c_str(), "w", [&](FILE* f) {
           if (std::fwrite(old.data(), 1, old.size(), f) != old.size()) return 1;
           Nad_Write_EC1_Section(f, set_name, part);
           return std::ferror(f) ? 1 : 0;
         }) == 0
             ? 1
             : 0;
}

int Nad_Compare_EC1_Params(const Nad_EC1_Params* a, const Nad_EC1_Params* b) {
  if (!a || !b) return 1;
  for (int k = 0; k < 10; ++k) {
    const auto& x = a->tables[k];
    const auto& y = b->tables[k];
    const int hx = x ? x->has_values : 0;
    const int hy = y ? y->has_values : 0;
    if (hx != hy) return 1;
    if (!hx) continue;
    if (x->values.size() != y->values.size()) return 1;
    for (std::size_t i = 0; i < x->values.size(); ++i)
      if (Nad_Reals_Differ(x->values[i], y->values[i])) return 1;
  }
  for (int k = 0; k < 10; ++k)
    if (a->list[k] != b->list[k]) return 1;
  if (a->data[0] != b->data[0] || a->data[1] != b->data[1]) return 1;
  return 0;
}

void Nad_Copy_EC1_For_Editing(Nad_EC1_Params* destination, const Nad_EC1_Params* source) {
  if (!destination || !source) return;
  for (int k = 0; k < 10; ++k) {
    auto& d = destination->tables[k];
    const auto& s = source->tables[k];
    if (!d || !s) continue;
    if (s->has_values) {
      d->value_title = kEditableTitle;
      const std::size_t n = std::min(d->values.size(), s->values.size());
      std::copy(s->values.begin(), s->values.begin() + static_cast<long>(n), d->values.begin());
      d->has_values = 1;
    } else {
      d->has_values = 0;
    }
  }
  for (int k = 0; k < 10; ++k) destination->list[k] = source->list[k];
  destination->data[0] = source->data[0];
  destination->data[1] = source->data[1];
}
