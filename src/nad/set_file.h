// The set file of one parameter set ("NAD/Version 1"), its reader, writer
// and loader, the user files %DRAM%\NADS\<n>.NAD, and the one-time
// migration of the old set file %DRAM%\NADs-EC2.DEF into numbered set files.
//
// A set file: "NAD/Version 1", an empty line, the header " %d «%s» %d"
// (code, name, base code), then for each part an empty line, its keyword
// ("#EC0", "#EC2", "#EC3", "#EC5", "#EC6", "#EC9") and its block. Blocks are
// found by keyword, so their order does not matter and a missing block
// leaves its part as it was. The EC1 part lives in files of its own (ec1.h).
#pragma once

#include <cstdio>

struct Nad_Param_Set;

void Nad_Write_Set(FILE* stream, const Nad_Param_Set* set);
// 1 when the stream begins with a readable "NAD/Version %d" line, else 0
// (the set is then untouched).
int Nad_Read_Set(FILE* stream, Nad_Param_Set* set);
// Loads %DRAM%\NADS\<number>.NAD (number > 0) or %DATA%\NAD\<name>.NAD
// (number 0) into the set, with its EC1 tables; 1 on success, else 0. The
// set is not reset first.
int Nad_Load_Set_File(int number, const char* name, Nad_Param_Set* set);
// The loader says each note on what of a set file it did not take as it
// stands once per process (a warning); this forgets what was said.
void Nad_Forget_Said_Read_Notes();
// Writes %DRAM%\NADS\<number>.NAD; a null set deletes it. 0 when DRAM is
// unset or the file cannot be opened (or deleted), else 1.
int Nad_Write_Set_File(int number, const Nad_Param_Set* set);
// Makes %DRAM%\NADS where it is missing: from the old set file, when there
// is one, one numbered set file per section. One start at a time migrates
// (a lock on the DRAM folder that ends with its process); it builds the
// folder in a scratch folder of its own inside %DRAM%\NADS.neu and renames
// it into place when whole; what runs ended on their way left there is
// removed. A read error of the old file, or a file standing under NADS or
// NADS.neu, is said, nothing is committed, and the next start tries again.
void Safeguard_Proper_Version();
// From the current position, finds a line that begins with the keyword:
// 1 (with a value pointer, a "%d" right behind the keyword is read into it);
// a line that begins with the stop keyword: 2; the end of the stream: 0.
// For 2 and 0 the stream goes back to where the search started.
int Nad_Find_In_Section(FILE* stream, const char* keyword, const char* stop_keyword, int* value);
