// The program run as a process with its files in trouble: a full file
// system, a folder that cannot be written, a read-only input file, a long
// folder name, two runs of one component at once, and scripts that would
// act against their intent. What the user finds afterwards is checked: the
// old report and input unchanged (or the new ones whole), the reason on
// stderr, no temporary file left.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/oli_reader.h"
#include "platform/test_faults.h"
#include "platform/test_temp_dir.h"
#include "program_runner.h"

namespace {

namespace fs = std::filesystem;

const std::string kExamples = std::string(TORVA_SOURCE_ROOT) + "/examples/";
const std::string kExample = kExamples + "interior_column_01.INP";
// A run that has not ended by then loops: it is stopped and fails.
constexpr int kTimeout = 60;
constexpr const char* kNotWritten = "comp_01.OLI: Die Ergebnisliste konnte nicht geschrieben werden.\n";

class ProgramFaults : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(dir_ / "work");
    fs::create_directories(dir_ / "capture");
    fs::create_directories(dir_ / "private");
  }

  Program_Result Run(std::vector<std::string> args, const std::string& script = "",
                     const std::string& capture = "capture") {
    Program_Run run;
    run.args = std::move(args);
    run.folder = dir_ / "work";
    run.unset_env = {"TORVA_SCRIPT"};
    // A run without a script is headless only where it is asked for.
    run.set_env = {{"TORVA_PRIVAT_DATAPATH", dir_ / "private"}, {"TORVA_BACKEND", "headless"}};
    if (!script.empty()) {
      dir_.Write(capture + ".script", script);
      run.set_env.push_back({"TORVA_SCRIPT", dir_ / (capture + ".script")});
    }
    run.timeout_seconds = kTimeout;
    fs::create_directories(dir_ / capture);
    return Run_Program(run, dir_ / capture);
  }
  Program_Result Refresh(const std::string& capture = "capture") {
    return Run({"comp", "0", "1", "0", "-refresh"}, "", capture);
  }
  // Interactive; without a script (headless as asked for) the menu ends at
  // once and the finish sheet saves.
  Program_Result Interactive(const std::string& script = "") {
    return Run({"comp", "0", "1", "0"}, script);
  }

  void Put_Example() { fs::copy_file(kExample, dir_ / "work/comp_01.INP"); }
  std::string Work(const std::string& name) const { return dir_.Read("work/" + name); }
  std::vector<std::string> Names(const std::string& folder = "work") const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_ / folder))
      names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  Test_Temp_Dir dir_;
};

using Names_List = std::vector<std::string>;

// A whole report: it parses and ends with the closing of its bookmarks.
bool Whole_Report(const std::string& path) {
  Oli_View_Document doc;
  const std::string text = Program_Read_File(path);
  return Oli_View_Read_File(path.c_str(), &doc) && !doc.blocks.empty() &&
         text.find("#CONTENTS") != std::string::npos &&
         text.find("Literatur") != std::string::npos;
}

TEST_F(ProgramFaults, RefreshThatCannotWriteKeepsTheOldReportAndSaysSo) {
  Put_Example();
  ASSERT_EQ(Refresh().exit_code, 1);
  const std::string report = Work("comp_01.OLI");
  ASSERT_GT(report.size(), 8u * 1024u) << "the report must not fit the small disk below";
  // A disk with room for the input and the old report only.
  fs::create_directories(dir_ / "disk");
  Test_Small_File_System disk(dir_ / "disk", "12k");
  if (!disk.ok()) GTEST_SKIP() << Test_Small_File_System::Why_Not();
  fs::copy_file(kExample, dir_ / "disk/comp_01.INP");
  dir_.Write("disk/comp_01.OLI", "old report\n");
  Program_Run run = Program_Refresh_Of_Comp(dir_ / "disk", dir_ / "private");
  run.timeout_seconds = kTimeout;
  Program_Result r = Run_Program(run, dir_ / "capture");
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_NE(r.err.find(kNotWritten), std::string::npos) << r.err;
  EXPECT_EQ(dir_.Read("disk/comp_01.OLI"), "old report\n");
  EXPECT_EQ(Names("disk"), (Names_List{"comp_01.INP", "comp_01.OLI"}));

  // A folder that cannot be written: the same.
  {
    Test_Read_Only_Folder read_only(dir_ / "work");
    if (!read_only.ok()) GTEST_SKIP() << Test_Read_Only_Folder::Why_Not();
    r = Refresh("capture2");
  }
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_NE(r.err.find(kNotWritten), std::string::npos) << r.err;
  // The folder is named, and what is wrong with it, in German.
  const std::string folder_named =
      "der Ordner " + (dir_ / "work/") + " kann nicht beschrieben werden";
  EXPECT_NE(r.err.find(folder_named), std::string::npos) << r.err.substr(0, 3000);
  EXPECT_EQ(r.err.find("Permission denied"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("Read-only file system"), std::string::npos) << r.err;
  EXPECT_EQ(Work("comp_01.OLI"), report);
  EXPECT_EQ(Names(), (Names_List{"comp_01.INP", "comp_01.OLI"}));
}

TEST_F(ProgramFaults, HeadlessRunThatCannotSaveEndsWithTheInputUnchanged) {
  Put_Example();
  const std::string input = Work("comp_01.INP");
  struct Case {
    const char* script;  // empty: none
    bool long_name;      // the component's files have names no folder takes
    const char* said;
  };
  // Without a script the run ends after the failed calculation; a script
  // ends it where the calculation's list of errors waits for an event the
  // script does not hold.
  const Case cases[] = {
      {"", false, "Ohne weitere Eingabe endet der Lauf, ohne zu speichern"},
      {"sheet 5\nsheet 100\nsheet 8\nsheet 1\n", false,
       "no event left after line 4, where sheet \"Fehler und Warnungen\" waits"},
      {"", true, "Ohne weitere Eingabe endet der Lauf, ohne zu speichern"}};
  for (const Case& c : cases) {
    Program_Result r;
    if (c.long_name) {
      r = Run({std::string(255, 'c'), "0", "1", "0"}, c.script);
    } else {
      Test_Read_Only_Folder read_only(dir_ / "work");
      if (!read_only.ok()) GTEST_SKIP() << Test_Read_Only_Folder::Why_Not();
      r = Interactive(c.script);
    }
    EXPECT_EQ(r.exit_code, 0) << c.script << r.err.substr(0, 2000);
    if (!*c.script) {
      EXPECT_NE(r.err.find("Fehler im Berechnungsprozess"), std::string::npos);
    }
    EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err.substr(0, 2000);
    EXPECT_LT(r.err.size(), 20000u) << "the calculation was tried again and again";
    EXPECT_EQ(Work("comp_01.INP"), input);
  }
  EXPECT_EQ(Names(), (Names_List{"comp_01.INP"}));
}

TEST_F(ProgramFaults, ReadOnlyInputIsNotReplacedAndAWritableOneKeepsItsMode) {
  Put_Example();
  const std::string input = Work("comp_01.INP");
  const std::string path = dir_ / "work/comp_01.INP";
  ::chmod(path.c_str(), 0444);
  Program_Result r = Interactive();
  EXPECT_EQ(r.exit_code, 0);
  // Said what is wrong, and with which file.
  EXPECT_NE(r.err.find("[draw]\n  Schreibfehler !!!\n  comp_01.INP ist schreibgeschützt\n"),
            std::string::npos)
      << r.err;
  EXPECT_EQ(Work("comp_01.INP"), input);
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0444u);
  // Writable for its owner and group only: saved, and so it stays.
  ::chmod(path.c_str(), 0640);
  r = Interactive();
  EXPECT_EQ(r.exit_code, 1) << r.err;
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(Names(), (Names_List{"comp_01.INP", "comp_01.OLI"}));
}

TEST_F(ProgramFaults, SavingAndRefreshWorkInAFolderOf250Characters) {
  std::string folder = dir_ / "work/";
  folder += std::string(250 - folder.size(), 'f');
  ASSERT_EQ(folder.size(), 250u);
  fs::create_directories(folder);
  fs::copy_file(kExample, folder + "/c_01.INP");  // 259 characters
  Program_Result r = Run({folder + "/c", "0", "1", "0"});
  EXPECT_EQ(r.exit_code, 1) << r.err;
  r = Run({folder + "/c", "0", "1", "0", "-refresh"});
  EXPECT_EQ(r.exit_code, 1) << r.err;
  EXPECT_TRUE(Whole_Report(folder + "/c_01.OLI"));
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (Names_List{"c_01.INP", "c_01.OLI"}));
}

TEST_F(ProgramFaults, ScriptWithAWrongLineStopsBeforeAnythingChanges) {
  Put_Example();
  dir_.Write("work/comp_01.OLI", "old report\n");
  const std::string input = Work("comp_01.INP");
  struct Case {
    const char* script;
    const char* named;  // what stderr names
  };
  const Case cases[] = {
      {"swich 0\n", "line 1: \"swich 0\": unknown kind"},
      {"sheet 8\n# Ende\nswich 0\nsheet 1\n", "line 3: \"swich 0\""},
      {"sheet acht\n", "line 1: \"sheet acht\": expected \"sheet <code>\""},
      {"sheet 5\nanswer vielleicht\n", "line 2: \"answer vielleicht\""},
      {"sheet 5\nfield 1.5 3\n", "line 2: \"field 1.5 3\""},
  };
  for (const Case& c : cases) {
    Program_Result r = Interactive(c.script);
    EXPECT_EQ(r.exit_code, 0) << c.script;
    EXPECT_NE(r.err.find(c.named), std::string::npos) << c.script << r.err;
    EXPECT_EQ(r.err.find("[draw]"), std::string::npos) << "nothing was shown: " << r.err;
    EXPECT_EQ(Work("comp_01.INP"), input);
    EXPECT_EQ(Work("comp_01.OLI"), "old report\n");
    EXPECT_EQ(Names(), (Names_List{"comp_01.INP", "comp_01.OLI"}));
  }
}

TEST_F(ProgramFaults, ScriptEventsLeftUnusedAreListedAtTheEnd) {
  Put_Example();
  // Calculate, end without saving; two events that nothing takes remain.
  Program_Result r = Interactive("sheet 5\nsheet 8\nswitch 0\nsheet 1\nsheet 3\nmenu Öffnen\n");
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.err.find("2 event(s) not used:\n  line 5: sheet 3\n  line 6: menu Öffnen\n"),
            std::string::npos)
      << r.err;
  r = Interactive("sheet 5\nsheet 8\nswitch 0\nsheet 1\n");
  EXPECT_EQ(r.err.find("not used"), std::string::npos) << r.err;
}

TEST_F(ProgramFaults, TwoRefreshRunsAtOnceSayTruthfullyWhetherTheyWrote) {
  Put_Example();
  for (int round = 0; round < 20; ++round) {
    Program_Result a, b;
    std::thread first([&] { a = Refresh("capture_a"); });
    std::thread second([&] { b = Refresh("capture_b"); });
    first.join();
    second.join();
    for (const Program_Result* r : {&a, &b}) {
      ASSERT_TRUE(r->exit_code == 0 || r->exit_code == 1) << round;
      // Exit 1 exactly when the run's report was put in place, and then no
      // message says otherwise.
      EXPECT_EQ(r->exit_code == 1, r->err.find("konnte nicht geschrieben") == std::string::npos)
          << round << r->err;
    }
    EXPECT_TRUE(Whole_Report(dir_ / "work/comp_01.OLI")) << round;
    EXPECT_EQ(Names(), (Names_List{"comp_01.INP", "comp_01.OLI"})) << round;
  }
}

}  // namespace
