// The list of parameter sets, the active set and its accessors.
//
// Deliberate choices:
// - When the file of the "Deutschland" set is missing or unreadable, or its
//   EC2 block cannot be read whole, the set holds the German defaults under
//   that name, and the sink says so once per process (on stderr while the
//   sink is switched off); it never holds the recommended values as
//   "Deutschland".
// - An accessor that finds the active set never loaded (the list was built,
//   which names "Deutschland", but nothing was loaded) loads the active set
//   instead of handing out the recommended values under that name.
// - A set name longer than the name field is cut to it.
// - A reset clears the EC1 table values of the set loaded before, so that
//   no table of one set shows under another.
#include "nad/param_set.h"

#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

#include "base/messages.h"
#include "base/text.h"
#include "hostx/param_ids.h"
#include "nad/block_io.h"
#include "nad/program_descriptions.h"
#include "nad/set_file.h"
#include "nad/set_selection.h"
#include "platform/cp850.h"
#include "platform/host.h"
#include "platform/winrt.h"

namespace {

const char* const kDeutschland = "Deutschland";
const char* const kStandard = "EC-Standardparameter";
const char* const kLocal = "lokale Definitionen";

Nad_Param_Set Nad_Active_Set;
bool active_loaded = false;
std::vector<Nad_Set_Slot> Nad_Set_List;
std::optional<std::string> active_name;
int active_code = 0;
std::string display_name;

// The sets loaded in this process, by the slot they were loaded for (name
// and file number): each is read from its files once and copied from here
// at every later load, and the list of sets is scanned once. Forgotten when
// the files may have changed (Nad_Forget_Loaded_Sets).
struct Loaded_Set {
  std::string name;
  int32_t file_number = 0;
  int result = 0;
  Nad_Param_Set set;
};
std::vector<Loaded_Set> loaded_sets;
bool set_list_current = false;
// The host folders the sets above were read from (DATA and DRAM, none
// where unset; not known before the first check): other folders, other sets.
bool folders_known = false;
std::optional<std::string> loaded_data, loaded_dram;

// Whether a host variable's value now is the one kept.
bool Same_Folder(const std::optional<std::string>& kept, const char* now) {
  return now ? kept && *kept == now : !kept;
}

void Check_Host_Folders() {
  // Compared where they stand: most calls find them as they were.
  const char* data = JOVGetEnv("DATA");
  const char* dram = JOVGetEnv("DRAM");
  if (folders_known && Same_Folder(loaded_data, data) && Same_Folder(loaded_dram, dram)) return;
  folders_known = true;
  loaded_data = data ? std::optional<std::string>(data) : std::nullopt;
  loaded_dram = dram ? std::optional<std::string>(dram) : std::nullopt;
  loaded_sets.clear();
  set_list_current = false;
}

// The EC1 table definitions, read at the first reset of a set.
bool Nad_WUSL_Def_Pending = true;
Nad_EC1_Params wusl_definitions;
bool german_fallback_reported = false;

void Take_Deutschland() {
  active_name = kDeutschland;
  Nad_Verbose_Print("\nSET: Preparing %s ...\n", active_name->c_str());
}

// Names the active set when there is none yet; loads it when it was never
// loaded.
void Prepare_Active_Set() {
  Nad_Scan_Program_Descriptions();
  if (!active_name) {
    Nad_Build_Set_List();
    Take_Deutschland();
    Nad_Load_Active_Set();
  }
  if (!active_loaded) Nad_Load_Active_Set();
}

// Every table of the definitions that the part does not define yet.
void Add_Definitions(Nad_EC1_Params* part) {
  for (int k = 0; k < 10; ++k) {
    if (part->tables[k] || !wusl_definitions.tables[k]) continue;
    part->tables[k] = wusl_definitions.tables[k];
  }
}

void Set_Header(Nad_Param_Set* set, int code, int base_code, const char* name) {
  set->code = code;
  set->user_set = 0;
  set->base_code = base_code;
  Nad_Copy_Bounded(set->name, Nad_Name_Size, name);
}

void Set_Part_Base_Codes(Nad_Param_Set* set) {
  Nad_Set_EC2_Base_Code(&set->ec2, set->base_code);
  Nad_Set_EC3_Base_Code(&set->ec3, set->base_code);
  Nad_Set_EC5_Base_Code(&set->ec5, set->base_code);
  set->ec6.base_code = set->base_code;
  set->ec9.base_code = set->base_code;
}

}  // namespace

void Nad_Reset_Set(Nad_Param_Set* set) {
  if (!set) return;
  if (Nad_WUSL_Def_Pending) {
    Nad_Read_WUSL_Definitions(&wusl_definitions);
    Nad_WUSL_Def_Pending = false;
  }
  // The EC1 part starts from the bare definitions, so that no table values
  // of the set loaded before stay in it.
  set->ec1 = Nad_EC1_Params{};
  Add_Definitions(&set->ec1);
  Set_Header(set, Nad_Code_Standard, 0, "EC-Standard");
  Nad_Init_EC0_Defaults(&set->ec0);
  Nad_Init_EC1_Defaults(&set->ec1);
  Nad_Init_EC2_Standard(&set->ec2);
  Nad_Init_EC3_Defaults(&set->ec3);
  Nad_Init_EC5_Defaults(&set->ec5);
  Nad_Init_EC6_Defaults(&set->ec6);
  Nad_Init_EC9_Defaults(&set->ec9);
}

void Nad_Init_Standard_Set(Nad_Param_Set* set) {
  if (!set) return;
  Nad_Reset_Set(set);
  Set_Header(set, Nad_Code_Standard, 0, kStandard);
}

void Nad_Init_Deutschland_Set(Nad_Param_Set* set) {
  if (!set) return;
  Nad_Reset_Set(set);
  Nad_Init_Deutschland_Parts(set);
  Nad_Load_EC1_Tables(0, kDeutschland, &set->ec1);
  Nad_Apply_EC1_Base_Code(&set->ec1, set->base_code);
}

void Nad_Init_Deutschland_Parts(Nad_Param_Set* set) {
  if (!set) return;
  Set_Header(set, Nad_Code_Deutschland, Nad_Base_Code_Deutschland, kDeutschland);
  Nad_Init_EC2_German_Defaults(&set->ec2);
  Nad_Init_EC3_Base_Values(&set->ec3);
  Nad_Init_EC5_German_Defaults(&set->ec5);
  Nad_Init_EC6_Base_Values(&set->ec6);
  Nad_Init_EC9_Base_Values(&set->ec9);
  Set_Part_Base_Codes(set);
}

void Nad_Set_German_Fallback(Nad_Param_Set* set) {
  Nad_Init_Deutschland_Set(set);
  if (german_fallback_reported) return;
  german_fallback_reported = true;
  const char* const text =
      "Die Parameterdatei NAD\\Deutschland.NAD ist nicht lesbar, es gelten die eingebauten "
      "Werte des deutschen Nationalen Anhangs";
  // A run without windows has its sink switched off; the design values still
  // deserve the line.
  if (Msg_Is_Switched_On())
    Msg_Warning("%s", text);
  else
    std::fprintf(stderr, "WARNUNG: %s!\n", cp850::To_Utf8(text).c_str());
}

int Nad_Load_Deutschland_Set(Nad_Param_Set* set) {
  if (!set) return 0;
  set->ec2.version = 0;  // stays 0 unless an EC2 block is read whole
  if (Nad_Load_Set_File(0, kDeutschland, set) && set->ec2.version >= 1) return 1;
  Nad_Set_German_Fallback(set);
  return 0;
}

void Nad_Build_Set_List() {
  Check_Host_Folders();
  if (set_list_current && !Nad_Set_List.empty()) {
    if (!active_name) active_name = kDeutschland;
    return;
  }
  Safeguard_Proper_Version();
  if (Nad_Set_List.empty()) {
    Nad_Set_List.push_back({kStandard, Nad_Code_Standard, 0});
    Nad_Set_List.push_back({kDeutschland, Nad_Code_Deutschland, 0});
  } else {
    Nad_Set_List.resize(2);
  }
  set_list_current = true;
  if (!JOVGetEnv("DRAM")) return;
  for (int number = 1; static_cast<int>(Nad_Set_List.size()) < Nad_Max_Sets; ++number) {
    // The first number without a file ends the list: its absence lists no folder.
    std::string path;
    Nad_Host_Path("DRAM", "\\NADS\\" + std::to_string(number) + ".NAD", &path);
    FILE* f = Plat_Fopen_Optional(path.c_str(), "r");
    if (!f) break;
    char line[202];
    int32_t code = 0;
    char name[JOV_QUOTED_SIZE];
    if (Nad_Read_Line(f, line, sizeof line) && Nad_Scan_Int(f, &code)) {
      Jov_Read_Quoted_String(f, name);
      Nad_Set_List.push_back({name, code, number});
    }
    std::fclose(f);
  }
  if (!active_name) active_name = kDeutschland;
}

void Nad_Replace_Active_Name(const char* name) {
  if (name) active_name = name;
}

int Nad_Get_Set_Count() {
  return static_cast<int>(Nad_Set_List.size());
}

const Nad_Set_Slot* Nad_Get_Set_Slot(int index) {
  if (index < 0 || index >= Nad_Get_Set_Count()) return nullptr;
  return &Nad_Set_List[static_cast<std::size_t>(index)];
}

int Nad_Load_Active_Set() {
  if (Nad_Set_List.empty()) Nad_Build_Set_List();
  if (!active_name) active_name = kDeutschland;
  std::size_t slot = 1;
  bool found = false;
  for (std::size_t i = 0; i < Nad_Set_List.size(); ++i) {
    if (Nad_Set_List[i].name == *active_name) {
      slot = i;
      found = true;
      break;
    }
  }
  if (!found) {
    Nad_Verbose_Print("Can't find %s, taking Deutschland instead\n", active_name->c_str());
    active_name = kDeutschland;
  }
  const Nad_Set_Slot& s = Nad_Set_List[slot];
  active_code = s.code;
  active_loaded = true;
  Check_Host_Folders();
  for (const Loaded_Set& known : loaded_sets) {
    if (known.file_number == s.file_number && known.name == s.name) {
      Nad_Active_Set = known.set;
      return known.result;
    }
  }
  Nad_Reset_Set(&Nad_Active_Set);
  // A user set is found by its number, "EC-Standardparameter" by its file name.
  const int result = slot == 1 ? Nad_Load_Deutschland_Set(&Nad_Active_Set)
                               : Nad_Load_Set_File(s.file_number, "Standard", &Nad_Active_Set);
  // Kept in place: a whole set built on the stack first would be pages of it.
  Loaded_Set& kept = loaded_sets.emplace_back();
  kept.name = s.name;
  kept.file_number = s.file_number;
  kept.result = result;
  kept.set = Nad_Active_Set;
  return result;
}

void Nad_Set_Active_Name(const char* name) {
  Nad_Build_Set_List();
  if (!name) {
    active_name = kDeutschland;
    Nad_Load_Active_Set();
    return;
  }
  const bool local = std::strcmp(name, kLocal) == 0;
  active_name = local ? kDeutschland : name;
  Nad_Verbose_Print("\nSET: Preparing %s ...\n", active_name->c_str());
  Nad_Load_Active_Set();
  if (!local && *active_name != name) Nad_Show_Missing_Set_Warning(name, active_name->c_str());
}

const char* Nad_Get_Active_Name() {
  Nad_Scan_Program_Descriptions();
  if (!active_name) {
    Nad_Build_Set_List();
    Take_Deutschland();
    Nad_Load_Active_Set();
  }
  return active_name->c_str();
}

const char* Nad_Get_Active_Display_Name() {
  display_name = Nad_Get_Active_Name();
  if (display_name != kDeutschland && display_name != kStandard)
    display_name += " (benutzerdefiniert)";
  return display_name.c_str();
}

int Nad_Get_Active_Code() {
  Prepare_Active_Set();  // the code is the loaded slot's
  return active_code;
}

const Nad_Param_Set* Nad_Get_Active_Set() {
  Prepare_Active_Set();
  return &Nad_Active_Set;
}

Nad_EC0_Params* Nad_Get_EC0_Params() {
  Prepare_Active_Set();
  return &Nad_Active_Set.ec0;
}
Nad_EC1_Params* Nad_Get_EC1_Params() {
  Prepare_Active_Set();
  return &Nad_Active_Set.ec1;
}
Nad_EC2_Params* Nad_Get_EC2_Params() {
  Prepare_Active_Set();
  return &Nad_Active_Set.ec2;
}
Nad_EC3_Params* Nad_Get_EC3_Params() {
  Prepare_Active_Set();
  return &Nad_Active_Set.ec3;
}
Nad_EC5_Params* Nad_Get_EC5_Params() {
  Prepare_Active_Set();
  return &Nad_Active_Set.ec5;
}
Nad_EC6_Params* Nad_Get_EC6_Params() {
  Prepare_Active_Set();
  return &Nad_Active_Set.ec6;
}
Nad_EC9_Params* Nad_Get_EC9_Params() {
  Prepare_Active_Set();
  return &Nad_Active_Set.ec9;
}
int Nad_Get_Base_Code() {
  Prepare_Active_Set();
  return Nad_Active_Set.base_code;
}

void Nad_Read_Active_Name(FILE* stream) {
  char name[JOV_QUOTED_SIZE];
  if (stream && Find_Keyword_Line("ACTIV_NADNAME", stream, nullptr) &&
      Jov_Read_Quoted_String(stream, name) > 0) {
    Nad_Set_Active_Name(name);
    return;
  }
  Nad_Build_Set_List();
  Take_Deutschland();
  Nad_Load_Active_Set();
}

void Nad_Write_Active_Name(FILE* stream) {
  const char* name = Nad_Get_Active_Name();
  if (!stream) return;
  std::fprintf(stream, "\n\nACTIV_NADNAME\n");
  std::fprintf(stream, "«%s»\n"_cp, name);
}

void Nad_Export_Active_Set(const char* prefix) {
  Prepare_Active_Set();
  if (!prefix) return;
  const std::string path = std::string(prefix) + "_EC2.NAD";
  Plat_Write_Whole_File(path.c_str(), "w", [](FILE* f) {
    Nad_Write_Set(f, &Nad_Active_Set);
    return std::ferror(f) ? 1 : 0;
  });
}

void Nad_Forget_Loaded_Sets() {
  loaded_sets.clear();
  Nad_Forget_EC1_Value_Files();
  set_list_current = false;
  Nad_Reset_Deutschland_Cache();
}

void Nad_Reset_Active_State() {
  Nad_Forget_Loaded_Sets();
  Nad_Set_List.clear();
  active_name.reset();
  active_loaded = false;
  active_code = 0;
  Nad_Active_Set = Nad_Param_Set{};
  Nad_WUSL_Def_Pending = true;
  wusl_definitions = Nad_EC1_Params{};
  german_fallback_reported = false;
  Nad_Forget_Said_Read_Notes();
  Nad_Reset_Deutschland_Cache();
}
