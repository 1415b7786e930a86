// The EC1 part of a parameter set: up to ten numeric tables of EN 1991 (snow
// and wind loads) and a few switches. The part is not stored in the set file
// but in text files of their own:
//   %DATA%\NAD\WUSL-Tabs.def  the table definitions, read once per process;
//   %DATA%\NAD\WUSL-Tabs.val  the values of the built-in sets, one section each;
//   %DRAM%\WUSL-NADs.def      the values of the user sets, one section each.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

struct Nad_EC1_Table {
  std::string title;                       // first text line of the definition
  std::string text;                        // second text line
  std::optional<std::string> value_title;  // title of the values last read
  std::string word;                        // the word that ends the definition
  int32_t columns = 0;
  int32_t rows = 0;
  int32_t has_values = 0;
  int32_t a[4] = {};
  int32_t b[4] = {};           // b[0], b[1] hold the extents b - a after reading
  std::vector<double> values;  // row after row: value (r, c) at r * columns + c
};

struct Nad_EC1_Params {
  int32_t table_choice = 0;                 // 1 or 2
  int32_t data[2] = {};                     // the two kept integers of the "~DATA" line
  int32_t list[10] = {};                    // the "~TAB99" integers
  std::optional<Nad_EC1_Table> tables[10];  // slot n - 1 holds table n
};

// Limits of a table definition that a reader accepts.
inline constexpr int Nad_EC1_Max_Extent = 1000;
inline constexpr int Nad_EC1_Max_Values = 100000;

int Nad_Read_WUSL_Definitions(Nad_EC1_Params* part);
void Nad_Free_EC1_Tables(Nad_EC1_Params* part);
void Nad_Init_EC1_Defaults(Nad_EC1_Params* part);
void Nad_Load_EC1_Tables(int set_number, const char* set_name, Nad_EC1_Params* part);
void Nad_Load_EC1_DIN1055();
void Nad_Apply_EC1_Base_Code(Nad_EC1_Params* part, int base_code);
void Nad_Read_EC1_Section(FILE* stream, Nad_EC1_Params* part);
// Reads the section of set_name from a value file; each file is read from
// disk once per process, until Nad_Forget_EC1_Value_Files.
int Nad_Load_EC1_Values(const char* path, const char* set_name, Nad_EC1_Params* part);
void Nad_Forget_EC1_Value_Files();
int Nad_Write_EC1_User_Set(int append, const char* set_name, const Nad_EC1_Params* part);
int Nad_Compare_EC1_Params(const Nad_EC1_Params* a, const Nad_EC1_Params* b);
void Nad_Copy_EC1_For_Editing(Nad_EC1_Params* destination, const Nad_EC1_Params* source);

// Writers of the two file forms, for the tools that make the installation's
// files: one value section, and one table definition (number n, 1 to 10).
void Nad_Write_EC1_Section(FILE* stream, const char* set_name, const Nad_EC1_Params* part);
void Nad_Write_EC1_Definition(FILE* stream, int n, const Nad_EC1_Table* table);
