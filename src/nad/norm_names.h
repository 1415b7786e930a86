// Norm names, the DIN 1045-1 edition switch, the program version text and
// the sums that tell the report writers which Eurocode parts the running
// program uses.
#pragma once

#include <cstdint>

// DIN 1045-1 edition: 0 = 8.08, 1 = 7.01 (the initial value).
void Nad_Set_Norm_Edition(int edition);
int Nad_Get_Norm_Edition();

// A second setting that nothing reads (initially 0).
void Nad_Set_Aux_Setting(int value);
int Nad_Get_Aux_Setting();

// Name of norm id 0 to 32 in a static buffer that the next call overwrites.
// With the edition flag the edition follows the name; with the short-form
// flag the short form is built. Unknown ids give an empty text.
const char* Nad_Get_Norm_Name(int norm_id, int with_edition, int short_form);

// The citation of a norm for a literature list: name, edition as year and
// month, title where the norm is one of the concrete norms, and the
// publisher; the German national annex follows a Eurocode while the active
// set is "Deutschland". Empty for unknown ids. Static buffer of its own that
// the next call overwrites.
const char* Nad_Get_Literature_Text(int norm_id);

// The first line of %EXEC%\<directory>\VERSION, without its line end, with
// the two-character patches of the later lines applied; null when EXEC is
// unset or the file cannot be read. Static buffer of 256 bytes.
const char* Read_Program_Version_Text(const char* directory);

// Whether the running program serves a program number (every number here).
int32_t Program_Uses_Number(int program_number);
int32_t Nad_Uses_EC2();
int32_t Nad_Uses_EC3();
int32_t Nad_Uses_EC5();
int32_t Nad_Uses_EC6();
int32_t Nad_Uses_Group_988();
