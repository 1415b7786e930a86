// Component file names and temporary files.
//
// The program works on one component of the host. Its files are named by
// appending a suffix to the component identifier from the command line
// ("_%02d.INP", ...). A built name must stay below 261 characters; every
// operation refuses a longer one without a word.
#pragma once

#include <cstdio>

// Stores the identifier (at most 260 characters; null gives an empty one)
// and derives its folder; returns the stored identifier.
const char* Set_Bauteilkennung(const char* identifier);
const char* Get_Bauteilkennung();
// The folder of the identifier: up to its last "\" or "/" (cut), else up to
// and including a drive colon, else the current folder (empty when that
// cannot be read).
const char* Get_Bauteil_Directory();

// identifier + suffix into buffer; null when it does not fit the buffer or
// reaches 261 characters (the buffer then holds the cut name).
char* Build_Bauteil_Filename(char* buffer, const char* suffix, int size);
// identifier + suffix in a shared buffer that the next call overwrites; null when too long.
const char* Get_Bauteil_Filename(const char* suffix);
FILE* Open_Bauteil_File(const char* suffix, const char* mode);
int Bauteil_File_Exists(const char* suffix);               // 1 exists, 0 not or too long
int Remove_Bauteil_File(const char* suffix);               // 0 removed, 1 failed or too long
int Copy_Bauteil_File(const char* source_suffix, const char* target_suffix, int flag);  // 1 ok
int Rename_Bauteil_File(const char* new_suffix, const char* old_suffix);                // 1 ok
// Removes every file matching identifier + pattern (wildcards); returns
// their count, -1 when the name is too long.
int Remove_Bauteil_Files(const char* pattern_suffix);

// A fresh file name in the host's TEMP folder (the file is not kept);
// buffer of at least 261 bytes. Returns buffer, null for a null buffer or
// when no name can be made.
char* Make_Temp_Filename(char* buffer);
// Opens a temporary file in one of five slots; null when all are in use.
FILE* Open_Temp_File(const char* mode);
// Closes the stream, frees its slot and removes its file; 1 when removed,
// 0 for a stream that is not a temporary file of the slots.
int Remove_Temp_File(FILE* stream);
