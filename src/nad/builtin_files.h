// The files of the built-in parameter sets that an installation ships in
// %DATA%\NAD: Standard.NAD and Deutschland.NAD, written by the set writer from
// the built-in values, and the EC1 table definitions and values
// (WUSL-Tabs.def, WUSL-Tabs.val). The repository's host tree is made with
// them (tools/nad_gen).
#pragma once

// Names of the files, in the order Nad_Write_Builtin_Files writes them.
inline constexpr const char* Nad_Builtin_File_Names[4] = {"Standard.NAD", "Deutschland.NAD",
                                                          "WUSL-Tabs.def", "WUSL-Tabs.val"};

// Writes the four files into a directory (a path of this machine); 1 when all
// were written, else 0.
int Nad_Write_Builtin_Files(const char* directory);
