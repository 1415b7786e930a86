// Import of internal-force sets from the host's selection tool.
//
// Guards against a missing tool, stale results and damaged result files:
// - more than ten sets (or a negative count) are refused after the printed
//   line instead of overrunning the ten set slots;
// - a selection tool that is not installed is reported (the launchers'
//   notice) before the user is asked for a component; an archive that
//   cannot be unpacked, or a tool that cannot be started, ends the import
//   at once;
// - the result file of an earlier run is removed before the tool starts, so
//   that a cancelled selection never imports old rows;
// - every count read from the result file is bounded (rows, values per
//   row), and a quoted text longer than 255 bytes is cut with its rest
//   passed over, so that it cannot shift the following fields;
// - the earlier sets' export objects are released with the earlier rows.
#include "hostx/beamcut_import.h"

#include <climits>
#include <cstdio>
#include <new>

#include "hostx/param_ids.h"
#include "platform/cp850.h"
#include "platform/host.h"
#include "platform/host_process.h"
#include "platform/host_programs.h"
#include "platform/message_box.h"
#include "platform/winrt.h"

namespace {

constexpr int kSelectKind = 0;  // the component selection the import asks for
constexpr int kQuotedSize = 256;
// The tool's window title, in the Windows code page as the window has it.
constexpr char kToolTitle[] =
    "JOV - Schnittgr\xF6\xDF"
    "enauswahl";
constexpr int kToolTitleLength = 26;

struct Import_State {
  std::vector<BeamCut_Row> rows;
  int values_per_row = 0;
  bool valid = false;
  int set_count = 0;
  Jov_Export_Object* set_objects[BEAMCUT_MAX_SETS] = {};
  int set_rows[BEAMCUT_MAX_SETS] = {};
};
Import_State state;

Jov_Component_Selection last_component;
bool have_last_component = false;

const BeamCut_Row* Row(int row) {
  if (!state.valid || row < 0 || row >= static_cast<int>(state.rows.size())) return nullptr;
  return &state.rows[static_cast<std::size_t>(row)];
}

bool Read_Count(FILE* f, int* value, int low, int high) {
  return std::fscanf(f, " %d", value) == 1 && *value >= low && *value <= high;
}

bool Read_Text(FILE* f, std::string* text) {
  char buffer[kQuotedSize];
  if (Jov_Read_Quoted_Field(f, buffer, sizeof buffer) < 0) return false;
  *text = buffer;
  return true;
}

// One row: its values, number and location, label and second text.
bool Read_Row(FILE* f, int values, BeamCut_Row* row) {
  row->values.assign(static_cast<std::size_t>(values), 0.0f);
  for (float& v : row->values)
    if (std::fscanf(f, "%f", &v) != 1) return false;
  if (std::fscanf(f, "%d%f", &row->number, &row->location) != 2) return false;
  return Read_Text(f, &row->label) && Read_Text(f, &row->second);
}

bool Read_Rows(FILE* f, int count, int values) {
  // Rows are only made as the file holds them: a broken count costs nothing.
  state.rows.reserve(static_cast<std::size_t>(count < 1024 ? count : 1024));
  for (int i = 0; i < count; ++i) {
    BeamCut_Row row;
    if (!Read_Row(f, values, &row)) return false;
    state.rows.push_back(std::move(row));
  }
  return true;
}

bool Read_Multi(FILE* f, int n) {
  int count = 0;
  if (!Jov_Skip_To_Keyword(f, "MULTICUT", 0) || std::fscanf(f, " %d", &count) != 1 || count != n)
    return false;
  for (int i = 0; i < n; ++i) {
    state.set_objects[i] = Jov_Read_Export_Object(f);
    if (!state.set_objects[i]) return false;
    state.set_count = i + 1;
  }
  if (!Jov_Skip_To_Keyword(f, "RESULTS", 0)) return false;
  int total = 0;
  for (int i = 0; i < n; ++i) {
    if (!Read_Count(f, &state.set_rows[i], 0, BEAMCUT_MAX_ROWS - total)) return false;
    total += state.set_rows[i];
  }
  state.values_per_row = 6 * n;
  return Read_Rows(f, total, state.values_per_row);
}

bool Read_Single(FILE* f) {
  int version = 0, count = 0;
  if (std::fscanf(f, " V:%d", &version) != 1) return false;
  if (!Read_Count(f, &count, 0, BEAMCUT_MAX_ROWS) ||
      !Read_Count(f, &state.values_per_row, 0, BEAMCUT_MAX_VALUES))
    return false;
  if (!Read_Rows(f, count, state.values_per_row)) return false;
  state.valid = true;
  // The information texts are optional; a broken one ends them.
  int info = -1;
  if (std::fscanf(f, " %d Info", &info) != 1 || info != count) return true;
  for (BeamCut_Row& row : state.rows)
    for (std::string& text : row.info)
      if (!Read_Text(f, &text)) return true;
  return true;
}

// Runs a reader on the state with the results cleared first; a reader that
// fails (or runs out of memory) leaves no results.
template <typename Reader>
int Run_Reader(Reader reader) {
  Free_BeamCut_Results();
  bool ok = false;
  try {
    ok = reader();
  } catch (const std::bad_alloc&) {
    ok = false;
  }
  if (!ok) {
    Free_BeamCut_Results();
    return 0;
  }
  state.valid = true;
  return static_cast<int>(state.rows.size());
}

// The component of this import: the one given, the one chosen before (when
// the user wants it again) or a new selection; null when there is none.
const Jov_Component_Selection* Choose_Component(const Jov_Component_Selection* component) {
  if (!component) {
    if (have_last_component) {
      char name[sizeof last_component.text4 + 3];
      std::snprintf(name, sizeof name, "(%s)", last_component.text4);
      Init_Message();
      Fill_Message("Gleiches Bauteil");
      Fill_Message(name);
      Fill_Message("wie zuvor?");
      if (Answer_is_Yes(1)) component = &last_component;
    }
    if (!component) component = Select_Component(kSelectKind);
    if (!component) return nullptr;
  }
  if (component != &last_component) last_component = *component;
  have_last_component = true;
  return &last_component;
}

// Steps shared by both variants: the component's exchange file, the tool
// started on it with the further arguments, the wait while it runs. The
// result file's path on success; an unpacked exchange file goes to
// *extracted for the caller to remove.
bool Run_Tool(const Jov_Component_Selection* component, const std::vector<std::string>& arguments,
              std::string* result, std::string* extracted) {
  const char* temp = JOVGetEnv("TEMP");
  if (!temp) return false;
  const char* exec = JOVGetEnv("EXEC");
  if (!exec || !Jov_Tool_Is_Installed(exec, "ZezAdide.exe")) return false;
  const std::string path = std::string(exec) + "\\ZezAdide.exe";
  component = Choose_Component(component);
  if (!component) return false;
  std::string exchange;
  if (component->count == 0) {
    exchange = std::string(component->text4) + ".EX2";
  } else {
    if (Extract_From_Archive(component->text7, "AAAA.EX2", temp) != 0) return false;
    exchange = std::string(temp) + "\\AAAA.EX2";
    *extracted = exchange;
  }
  if (Jov_Tool_Is_Active(kToolTitle, kToolTitleLength,
                         "Das JOV-Werkzeug zur Auswahl von Schnittgrößen-"_cp,
                         "sätzen ist bereits aktiv. Bitte schließen Sie"_cp))
    return false;
  *result = std::string(temp) + "\\ZezAdide.res";
  Plat_Remove(result->c_str());
  std::vector<const char*> argv = {path.c_str(), exchange.c_str()};
  for (const std::string& argument : arguments) argv.push_back(argument.c_str());
  argv.push_back(nullptr);
  Plat_Flush_All();
  if (JOVSpawnv(1, path.c_str(), argv.data()) < 0) return false;
  Jov_Wait_For_Tool(kToolTitle, kToolTitleLength, "Bitte wählen Sie Schnittgrößen aus"_cp, 110);
  return true;
}

template <typename Reader>
int Import(const Jov_Component_Selection* component, const std::vector<std::string>& arguments,
           Reader reader) {
  std::string result, extracted;
  int rows = 0;
  if (Run_Tool(component, arguments, &result, &extracted)) {
    if (FILE* f = Plat_Fopen(result.c_str(), "r")) {
      rows = reader(f);
      std::fclose(f);
    }
  }
  if (!extracted.empty()) Plat_Remove(extracted.c_str());
  return rows;
}

}  // namespace

int Jov_Read_BeamCut_Multi(FILE* stream, int n) {
  if (!stream || n < 0 || n > BEAMCUT_MAX_SETS) {
    Free_BeamCut_Results();
    return 0;
  }
  return Run_Reader([&] { return Read_Multi(stream, n); });
}

int Jov_Read_BeamCut_Single(FILE* stream) {
  if (!stream) {
    Free_BeamCut_Results();
    return 0;
  }
  return Run_Reader([&] { return Read_Single(stream); });
}

int Import_BeamCutMultiResults0(const Jov_Component_Selection* component, int a, int b, int c,
                                int d, int n, const char* const* list) {
  Free_BeamCut_Results();
  if (n > BEAMCUT_MAX_SETS) std::printf("Import_BeamCutMultiResults0: n=%d ? to much :-(\n", n);
  if (n < 0 || n > BEAMCUT_MAX_SETS) return 0;
  std::vector<std::string> arguments = {std::to_string(b), std::to_string(a), std::to_string(c),
                                        std::to_string(d)};
  if (n > 0) {
    arguments.push_back(std::to_string(n));
    for (int i = 0; i < n; ++i) arguments.emplace_back(list && list[i] ? list[i] : "");
  }
  return Import(component, arguments, [n](FILE* f) { return Jov_Read_BeamCut_Multi(f, n); });
}

int Import_BeamCutMultiResults(int a, int b, int c, int d, int n, const char* const* list) {
  return Import_BeamCutMultiResults0(nullptr, a, b, c, d, n, list);
}

int Import_BeamCutResults0(const Jov_Component_Selection* component, int a, int b, int c, int d) {
  Free_BeamCut_Results();
  std::vector<std::string> arguments = {std::to_string(b), std::to_string(a), std::to_string(c),
                                        std::to_string(d)};
  return Import(component, arguments, [](FILE* f) { return Jov_Read_BeamCut_Single(f); });
}

int Import_BeamCutResults(int a, int b, int c, int d) {
  return Import_BeamCutResults0(nullptr, a, b, c, d);
}

int Jov_Check_ZezAdide() {
  const char* exec = JOVGetEnv("EXEC");
  if (!exec) return 0;
  std::string path = std::string(exec) + "\\ZezAdide.exe";
  return Plat_Is_Executable(path.c_str());
}

int Get_BeamCut_Row_Count() {
  return state.valid ? static_cast<int>(state.rows.size()) : 0;
}

int Get_BeamCut_Value_Count() {
  return state.valid ? state.values_per_row : 0;
}

int Get_BeamCut_Values(int row, float* out, int capacity) {
  const BeamCut_Row* r = Row(row);
  if (!r) return 0;
  int count = static_cast<int>(r->values.size());
  for (int i = 0; out && i < count && i < capacity; ++i)
    out[i] = r->values[static_cast<std::size_t>(i)];
  return count;
}

int Get_BeamCut_Number(int row) {
  const BeamCut_Row* r = Row(row);
  return r ? r->number : 0;
}

float Get_BeamCut_Location(int row) {
  const BeamCut_Row* r = Row(row);
  return r ? r->location : 0.0f;
}

const char* Get_BeamCut_Text(int row, int field) {
  const BeamCut_Row* r = Row(row);
  if (!r || field < 0 || field > 6) return nullptr;
  const std::string& text = field == 0 ? r->label : field == 1 ? r->second : r->info[field - 2];
  return text.empty() ? nullptr : text.c_str();
}

const char* Get_BeamCut_Text_Label(int row) {
  return Get_BeamCut_Text(row, 0);
}
const char* Get_BeamCut_Text_Second(int row) {
  return Get_BeamCut_Text(row, 1);
}
const char* Get_BeamCut_Text_Info1(int row) {
  return Get_BeamCut_Text(row, 2);
}
const char* Get_BeamCut_Text_Info2(int row) {
  return Get_BeamCut_Text(row, 3);
}
const char* Get_BeamCut_Text_Info3(int row) {
  return Get_BeamCut_Text(row, 4);
}
const char* Get_BeamCut_Text_Info4(int row) {
  return Get_BeamCut_Text(row, 5);
}
const char* Get_BeamCut_Text_Info5(int row) {
  return Get_BeamCut_Text(row, 6);
}

int Get_BeamCut_Set_Count() {
  return state.set_count;
}

const Jov_Export_Object* Get_BeamCut_Set_Object(int set) {
  return set >= 0 && set < state.set_count ? state.set_objects[set] : nullptr;
}

int Get_BeamCut_Set_Rows(int set) {
  return set >= 0 && set < state.set_count ? state.set_rows[set] : 0;
}

void Free_BeamCut_Rows() {
  state.rows.clear();
  state.rows.shrink_to_fit();
  state.valid = false;
}

void Free_BeamCut_Results() {
  Free_BeamCut_Rows();
  for (Jov_Export_Object*& object : state.set_objects) {
    Jov_Free_Export_Object(object);
    object = nullptr;
  }
  for (int& rows : state.set_rows) rows = 0;
  state.set_count = 0;
  state.values_per_row = 0;
}
