// Program descriptions and rule visibility.
//
// Every program of the host's installation describes in a file APP<nnnn>.DEF
// in its directory below %EXEC% which parameters it uses:
//   #NADS <mask>      a positive group mask, or a negative value followed by
//                     ten rule strings on the next lines (0 or missing: the
//                     file describes nothing);
//   #NAME             the program's name, quoted on the next line (default:
//                     the directory name), kept in upper case;
//   #SERVICE          a quoted text on the next line (default "Bauteil");
//   #GROUP            the quoted text on the next line replaces it.
// The descriptions are read once per process; the running program's own one
// is found by its program number and decides which rules the parameter pages
// and reports show.
#pragma once

#include <cstdint>
#include <string>

struct Nad_Program_Description {
  std::string name;   // upper case
  std::string group;  // the service or group text
  std::string rules[10];
  bool has_rule[10] = {};
  int32_t group_mask = 0;
  int32_t program_number = 0;
  int32_t rules_flag = 0;  // 1 when the rule strings were given
};

inline constexpr int Nad_Default_Group_Mask = 623;  // bits 0, 1, 2, 3, 5, 6 and 9

void Nad_Scan_Program_Descriptions();
int Nad_Get_Own_Program_Number();
// 1 when rule `position` of rule string `index` is shown to the running program.
int Nad_Rule_Visible(int index, int position);
int Nad_Own_Rules_Flag();
int Nad_Get_Group_Mask();
// 1 when no own description was found: every rule is shown.
int Nad_All_Rules_Shown();

int Nad_Get_Description_Count();
const Nad_Program_Description* Nad_Get_Description(int index);

// The sheet "Darstellungsoptionen": lets the user choose all rules or the
// rules of one described program.
void Nad_Edit_Display_Options();

// Forgets the descriptions and the own program (tests, a changed host tree).
void Nad_Reset_Program_Descriptions();
