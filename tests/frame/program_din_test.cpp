// The program run as a process under DIN 1045-1: a refresh run of every
// example input with its norm switched to DIN 1045-1 ends with 1 and writes
// a DIN 1045-1 report that parses.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/oli_reader.h"
#include "platform/test_temp_dir.h"
#include "program_runner.h"

namespace {

namespace fs = std::filesystem;

const std::string kExamples = std::string(TORVA_SOURCE_ROOT) + "/examples/";

TEST(ProgramDin, RefreshRunOfEveryExampleUnderDin1045) {
  Test_Temp_Dir dir;
  fs::create_directories(dir / "capture");
  fs::create_directories(dir / "private");
  int examples = 0;
  for (const auto& entry : fs::directory_iterator(kExamples)) {
    if (entry.path().extension() != ".INP") continue;
    const std::string file = entry.path().filename().string();
    ++examples;
    fs::remove_all(dir / "work");
    fs::create_directories(dir / "work");
    // The norm selector is the first field after the data version.
    std::string input = Program_Read_File(entry.path().string());
    const std::string norm = "# Norm\n 2 ";
    ASSERT_NE(input.find(norm), std::string::npos) << file;
    input.replace(input.find(norm), norm.size(), "# Norm\n 1 ");
    dir.Write("work/comp_01.INP", input);

    Program_Run run = Program_Refresh_Of_Comp(dir / "work", dir / "private");
    const Program_Result r = Run_Program(run, dir / "capture");
    EXPECT_EQ(r.exit_code, 1) << file << "\n" << r.err;
    for (const char* box : {"[draw]", "[print]", "[answer]"})
      EXPECT_EQ(r.err.find(box), std::string::npos) << file << ": no box in a refresh run";

    Oli_View_Document doc;
    EXPECT_TRUE(Oli_View_Read_File((dir / "work/comp_01.OLI").c_str(), &doc)) << file;
    EXPECT_TRUE(doc.errors.empty()) << file << ": " << (doc.errors.empty() ? "" : doc.errors[0]);
    const std::string text = Oli_View_Render_Text(doc, nullptr);
    EXPECT_NE(text.find("Durchstanznachweis"), std::string::npos) << file << "\n" << text;
    EXPECT_NE(text.find("DIN 1045-1:2008-08"), std::string::npos) << file;
    EXPECT_EQ(text.find("nicht verfügbar"), std::string::npos) << file;
    EXPECT_EQ(text.find("Abbruch der Berechnung"), std::string::npos) << file;
  }
  EXPECT_GE(examples, 12);
}

}  // namespace
