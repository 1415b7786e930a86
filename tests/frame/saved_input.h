// The records of an input file a run saved, read as the program reads them:
// for tests that check which stored value a session changed.
#pragma once

#include <cstdio>
#include <string>

#include "frame/input_data.h"
#include "frame/input_file.h"

// The records of the input file at path as the program reads them (from
// its defaults); the reader's status, -1 where the file cannot be opened.
inline int Program_Read_Input(const std::string& path, Dst_Input_Record* input,
                              Dst_Load_List* loads) {
  Dst_Set_Default_Data(input, loads);
  FILE* file = std::fopen(path.c_str(), "r");
  if (!file) return -1;
  const int status = Dst_Read_Input_File(file, input, loads);
  std::fclose(file);
  return status;
}
