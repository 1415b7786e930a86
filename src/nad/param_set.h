// The national-annex parameter sets: the list of available sets, the active
// set with its parts for EC0, EC1, EC2, EC3, EC5, EC6 and EC9, the accessors
// through which all other code reads the parts, the keyword ACTIV_NADNAME
// of an input file, and the selection sheet.
//
// Two sets are built in: "EC-Standardparameter" (the recommended values,
// code 19, file %DATA%\NAD\Standard.NAD) and "Deutschland" (the German
// national annex, code 18, file %DATA%\NAD\Deutschland.NAD). User sets are
// the files %DRAM%\NADS\1.NAD, 2.NAD, ...
//
// The active set loads itself on the first call of an accessor. The part
// pointers stay valid for the life of the process; each load overwrites the
// record in place.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "nad/ec0.h"
#include "nad/ec1.h"
#include "nad/ec2.h"
#include "nad/ec3.h"
#include "nad/ec5.h"
#include "nad/ec69.h"

inline constexpr int Nad_Code_Standard = 19;
inline constexpr int Nad_Code_Deutschland = 18;
inline constexpr int Nad_Base_Code_Deutschland = 18;
inline constexpr int Nad_Name_Size = 28;  // 27 characters and the terminator
inline constexpr int Nad_Max_Sets = 300;

struct Nad_Param_Set {
  int32_t code = -1;       // negative: never loaded
  int32_t user_set = -1;   // 1 when loaded from a numbered user file
  int32_t base_code = -1;  // 0: the set rests on the recommended values
  char name[Nad_Name_Size] = "";
  Nad_EC0_Params ec0{};
  Nad_EC1_Params ec1;
  Nad_EC2_Params ec2{};
  Nad_EC3_Params ec3{};
  Nad_EC5_Params ec5{};
  Nad_EC6_Params ec6{};
  Nad_EC9_Params ec9{};
};

struct Nad_Set_Slot {
  std::string name;
  int32_t code = 0;
  int32_t file_number = 0;  // 0 for the built-in sets
};

// The list of sets.
void Nad_Build_Set_List();
int Nad_Get_Set_Count();
const Nad_Set_Slot* Nad_Get_Set_Slot(int index);

// The active set.
int Nad_Load_Active_Set();
void Nad_Set_Active_Name(const char* name);
const char* Nad_Get_Active_Name();
const char* Nad_Get_Active_Display_Name();
int Nad_Get_Active_Code();
// The whole active record (after the same preparation as the accessors).
const Nad_Param_Set* Nad_Get_Active_Set();

// The Eurocode parameters of the active set, one record per Eurocode.
Nad_EC0_Params* Nad_Get_EC0_Params();
Nad_EC1_Params* Nad_Get_EC1_Params();
Nad_EC2_Params* Nad_Get_EC2_Params();
Nad_EC3_Params* Nad_Get_EC3_Params();
Nad_EC5_Params* Nad_Get_EC5_Params();
Nad_EC6_Params* Nad_Get_EC6_Params();
Nad_EC9_Params* Nad_Get_EC9_Params();
int Nad_Get_Base_Code();

// The keyword ACTIV_NADNAME of an input file.
void Nad_Read_Active_Name(FILE* stream);
void Nad_Write_Active_Name(FILE* stream);
// Writes the active set to prefix + "_EC2.NAD".
void Nad_Export_Active_Set(const char* prefix);

// A record reset as the active set is before a load: the pending EC1 table
// definitions, header 19 / 0 / 0 / "EC-Standard", every part's defaults.
void Nad_Reset_Set(Nad_Param_Set* set);
// The complete built-in sets, as their files hold them.
void Nad_Init_Standard_Set(Nad_Param_Set* set);
void Nad_Init_Deutschland_Set(Nad_Param_Set* set);
// The header and the parts EC0, EC2, EC3, EC5, EC6 and EC9 of the built-in
// "Deutschland" set over a reset record, the EC1 part left as it is: what
// reading its shipped file gives.
void Nad_Init_Deutschland_Parts(Nad_Param_Set* set);
// The "Deutschland" set when its file cannot be read: the German defaults
// with the EC1 tables, and a message through the sink (once per process).
void Nad_Set_German_Fallback(Nad_Param_Set* set);
// Loads the "Deutschland" set file into a reset record; 1 when read. A file
// that is missing, unreadable, or whose EC2 block cannot be read whole gives
// the German fallback above, and 0.
int Nad_Load_Deutschland_Set(Nad_Param_Set* set);

// Forgets the sets loaded so far and the scanned list of sets, so that the
// next load reads the files again: for whoever changes the set files (a
// set written or removed, the editor of the sets run). Every other load
// copies the set read before: a set's files are read once per process.
void Nad_Forget_Loaded_Sets();

// Forgets the list, the active name and set, the cached "Deutschland" set
// and the warnings said once per process, and reads the EC1 definitions
// again at the next reset (tests, a changed host tree).
void Nad_Reset_Active_State();
