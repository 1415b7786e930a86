// The input file and the temporary backup: the norm selector, the input
// record, the load list and the two notice switches in the versioned data
// file (data version 2.53 written; 2.0 and later read, each field that is
// newer than the file taking its default).
//
// The reader is strict where the file would otherwise be read out of step:
// any field that cannot be read, a count outside its range and a choice
// outside its coding fail the read (result 1), and so do values that no
// calculation can use (see input_file.cpp). The writer reports any
// failed write. Saving goes through a temporary file in the same folder
// that replaces the old file only once it is complete.
#pragma once

#include <cstdio>

#include "frame/input_data.h"

inline constexpr double DST_DATA_VERSION = 2.53;
inline constexpr double DST_OLDEST_VERSION = 2.0;
inline constexpr double DST_NOTICE_VERSION = 1.1;

// 1: the notice is shown. Switch 1: the German annex's notice on edge
// columns; switch 2: soil pressures must hold up to the outer perimeter.
struct Dst_Notice_Switches {
  int switch_1;
  int switch_2;
};
Dst_Notice_Switches& Dst_Get_Notice_Switches();
int Dst_Get_Notice_Colour();
// Both switches 1 and the notice colour nearest to RGB 255, 255, 120.
int Dst_Reset_Notice_Switches();

// The stream is open; the caller closes it. The reader expects the records
// to hold their defaults. 0 on success, 1 on failure.
int Dst_Read_Input_File(FILE* stream, Dst_Input_Record* input, Dst_Load_List* loads);
// Why the last read failed (code page 850, naming the section and the
// reason); empty after a successful read.
const char* Dst_Get_Input_File_Error();
int Dst_Write_Input_File(FILE* stream, const Dst_Input_Record* input, const Dst_Load_List* loads);
int Dst_Read_Notice_Block();
int Dst_Write_Notice_Block();

// Writes the file at path through a temporary file in the same folder and
// renames it over the old one; a failed save leaves the old file as it was.
// 0 on success, 1 on failure.
int Dst_Save_Input_File(const char* path, const Dst_Input_Record* input,
                        const Dst_Load_List* loads);
