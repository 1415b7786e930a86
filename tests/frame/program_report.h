// The report of a refresh run of an input file, as text, for the process
// tests that read a report's lines.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/oli_reader.h"
#include "platform/test_temp_dir.h"
#include "program_runner.h"

// The report, as text, of a refresh run of input in the fresh folder
// dir/work (with the folders capture and private beside it). The run leaves
// the input as it was; it must write the report (exit code 1) unless the
// caller takes the exit code.
inline std::string Program_Report_Text(const Test_Temp_Dir& dir, const std::string& input,
                                       int* exit_code = nullptr) {
  namespace fs = std::filesystem;
  fs::remove_all(dir / "work");
  fs::create_directories(dir / "work");
  fs::create_directories(dir / "capture");
  fs::create_directories(dir / "private");
  dir.Write("work/comp_01.INP", input);
  const Program_Result r =
      Run_Program(Program_Refresh_Of_Comp(dir / "work", dir / "private"), dir / "capture");
  if (exit_code)
    *exit_code = r.exit_code;
  else
    EXPECT_EQ(r.exit_code, 1) << r.err;
  EXPECT_EQ(Program_Read_File(dir / "work/comp_01.INP"), input);
  Oli_View_Document doc;
  EXPECT_TRUE(Oli_View_Read_File((dir / "work/comp_01.OLI").c_str(), &doc));
  EXPECT_TRUE(doc.errors.empty()) << (doc.errors.empty() ? "" : doc.errors[0]);
  return Oli_View_Render_Text(doc, nullptr);
}
