// The example inputs of examples/: each is built in code the way the input
// sheets build it (geometry and parameter records converted into the input
// record, load cases added) and written by the program's own writer.
#pragma once

#include <string>
#include <vector>

#include "frame/input_data.h"

struct Example_Input {
  const char* file;         // name of the input file in examples/
  const char* description;  // its line in examples/README.md
  void (*build)(Dst_Input_Record* input, Dst_Load_List* loads);
};

const std::vector<Example_Input>& Example_Inputs();

// Builds the example into the program's records (the norm selector and the
// national-annex values are set as by the defaults).
void Example_Build(const Example_Input& example, Dst_Input_Record* input, Dst_Load_List* loads);

// The bytes of the example's input file; empty when the writer fails.
std::string Example_File_Bytes(const Example_Input& example);
// The bytes of a written input file for given records; empty on failure.
std::string Example_Write_Bytes(const Dst_Input_Record& input, const Dst_Load_List& loads);

// examples/README.md.
std::string Example_Readme();
