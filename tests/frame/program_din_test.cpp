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

// A design that DIN 1045-1 does not verify is still a calculation that
// succeeded: ending with "save" writes the input and the report that says
// why (v_Rd,max exceeded at the corner column, the outer perimeter of
// bent-up bars at 1.5 d + 0.5 d round the interior column, the load cases
// after the first). The input file starts with a comment line of our own,
// which the program's writer does not write: the file was saved.
TEST(ProgramDin, ADesignThatIsNotVerifiedIsSavedWithItsReport) {
  Test_Temp_Dir dir;
  fs::create_directories(dir / "capture");
  fs::create_directories(dir / "private");
  fs::create_directories(dir / "work");
  const struct {
    const char* example;
    std::string from, to;  // an edit of the example
    const char* verdict;
  } cases[] = {
      {"corner_column_01.INP", "", "", "maximale Querkrafttragfähigkeit überschritten!"},
      {"interior_column_01.INP", " 1  9.000000e+001  1.000000e+000",
       " 0  4.500000e+001  5.000000e-001", "äußerer Rundschnitt nicht nachgewiesen!"},
      {"load_cases_01.INP", "", "", "→ LK 2 bis 4 nicht nachgewiesen!"},
  };
  dir.Write("script.txt", "# end and save\nsheet 8\nsheet 1\n");
  Program_Run run = Program_Refresh_Of_Comp(dir / "work", dir / "private");
  run.args.pop_back();  // no refresh: the menu, driven by the script
  run.set_env.push_back({"TORVA_SCRIPT", dir / "script.txt"});
  run.timeout_seconds = 120;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.example);
    Program_Clear_Folder(dir / "work");
    std::string input = Program_Read_File(kExamples + c.example);
    input = Program_Replaced(input, "# Norm\n 2 ", "# Norm\n 1 ");
    if (!c.from.empty()) input = Program_Replaced(input, c.from, c.to);
    input.insert(input.find('\n') + 1, "# von Hand\n");
    dir.Write("work/comp_01.INP", input);

    const Program_Result r = Run_Program(run, dir / "capture");
    EXPECT_EQ(r.exit_code, 1) << r.err;
    EXPECT_EQ(r.err.find("Speichern nicht möglich"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("script:"), std::string::npos) << r.err;
    const std::string saved = Program_Read_File(dir / "work/comp_01.INP");
    EXPECT_EQ(saved.find("# von Hand"), std::string::npos) << saved;
    EXPECT_NE(saved.find("# Norm\n 1 "), std::string::npos) << saved;
    EXPECT_FALSE(fs::exists(dir / "work/comp_01.BAK"));

    Oli_View_Document doc;
    ASSERT_TRUE(Oli_View_Read_File((dir / "work/comp_01.OLI").c_str(), &doc));
    std::string text;
    for (char ch : Oli_View_Render_Text(doc, nullptr))
      if (ch != '*' && ch != '_') text += ch;
    EXPECT_NE(text.find("DIN 1045-1:2008-08"), std::string::npos) << text;
    EXPECT_NE(text.find(c.verdict), std::string::npos) << text;
  }
}

}  // namespace
