// The files of the built-in parameter sets that an installation ships in
// %DATA%\NAD: Standard.NAD and Deutschland.NAD, written by the set writer from
// the built-in values, and the EC1 table definitions and values
// (WUSL-Tabs.def, WUSL-Tabs.val). The repository's host tree is made with
// them (tools/nad_gen).
#pragma once

#include "nad/ec1.h"

// Names of the files, in the order Nad_Write_Builtin_Files writes them.
inline constexpr const char* Nad_Builtin_File_Names[4] = {"Standard.NAD", "Deutschland.NAD",
                                                          "WUSL-Tabs.def", "WUSL-Tabs.val"};

// Writes the four files into a directory (a path of this machine); 1 when all
// were written, else 0.
int Nad_Write_Builtin_Files(const char* directory);

// The EC1 table definitions of WUSL-Tabs.def put into part (each table
// without values); the number of tables.
int Nad_Builtin_EC1_Definitions(Nad_EC1_Params* part);

// The value sections of WUSL-Tabs.val in the file's order: the set name,
// the table choice, the "~DATA" integers, the "~TAB99" list and the tables
// with values (number, title of the values, the values row after row).
struct Nad_Builtin_EC1_Values {
  int number;
  const char* title;
  const double* values;
  int count;
};
struct Nad_Builtin_EC1_Section {
  const char* name;
  int table_choice;
  int data[2];
  int list[10];
  int table_count;
  Nad_Builtin_EC1_Values tables[3];
};
const Nad_Builtin_EC1_Section* Nad_Builtin_EC1_Sections(int* count);
