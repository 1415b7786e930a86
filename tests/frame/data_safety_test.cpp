// What the program does with the user's files when a run has no person to
// ask: a backup is taken only when someone says so and never when it is
// older than the input, a script that slips ends the run before anything is
// saved, an input that cannot be read is neither replaced nor reported on
// from defaults, and a display that cannot be reached gives a headless run.
// Each case runs the program as a process on real files.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/test_temp_dir.h"
#include "program_runner.h"

namespace {

namespace fs = std::filesystem;

const std::string kExamples = std::string(TORVA_SOURCE_ROOT) + "/examples/";
constexpr int kTimeout = 60;
constexpr const char* kOldReport = "old report\n";

class DataSafety : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* sub : {"work", "capture", "private"}) fs::create_directories(dir_ / sub);
  }
  Program_Result Run(const std::string& script,
                     std::vector<std::pair<std::string, std::string>> env = {}) {
    Program_Run run;
    run.args = {"comp", "0", "1", "0"};
    run.folder = dir_ / "work";
    run.unset_env = {"TORVA_SCRIPT", "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM",
                     "TORVA_BACKEND"};
    run.set_env = std::move(env);
    run.set_env.push_back({"TORVA_PRIVAT_DATAPATH", dir_ / "private"});
    if (!script.empty()) {
      dir_.Write("run.script", script);
      run.set_env.push_back({"TORVA_SCRIPT", dir_ / "run.script"});
    }
    run.timeout_seconds = kTimeout;
    return Run_Program(run, dir_ / "capture");
  }
  void Put(const std::string& example, const std::string& name) {
    fs::remove_all(dir_ / ("work/" + name));
    fs::copy_file(kExamples + example, dir_ / ("work/" + name));
  }
  // Sets a file's time this many seconds into the past.
  void Age(const std::string& name, int seconds) {
    const fs::path path = dir_ / ("work/" + name);
    fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::seconds(seconds));
  }
  std::string Work(const std::string& name) const { return dir_.Read("work/" + name); }
  bool Has(const std::string& name) const { return fs::exists(dir_ / ("work/" + name)); }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_ / "work"))
      names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  void Clear() {
    for (const auto& e : fs::directory_iterator(dir_ / "work")) fs::remove_all(e.path());
  }

  Test_Temp_Dir dir_;
};

TEST_F(DataSafety, BackupIsTakenOnlyWhenNewerAndSomeoneSaysSo) {
  // What a save of the interior column writes, and of the edge column.
  Put("interior_column_01.INP", "comp_01.INP");
  ASSERT_EQ(Run("").exit_code, 1);
  const std::string interior = Work("comp_01.INP");
  Put("edge_column_01.INP", "comp_01.INP");
  ASSERT_EQ(Run("").exit_code, 1);
  const std::string edge = Work("comp_01.INP");
  ASSERT_NE(interior, edge);

  struct Case {
    const char* what;
    int backup_age, input_age;  // seconds in the past
    const char* script;         // empty: none
    bool asked, taken;
  };
  const Case cases[] = {
      {"stale backup, headless", 3600, 60, "", false, false},
      {"stale backup, scripted", 3600, 60, "sheet 8\nsheet 1\n", false, false},
      {"newer backup, headless", 60, 3600, "", true, false},
      {"newer backup, script does not answer", 60, 3600, "sheet 8\nsheet 1\n", true, false},
      {"newer backup, script says no", 60, 3600, "answer no\nsheet 8\nsheet 1\n", true, false},
      {"newer backup, script says yes", 60, 3600, "answer yes\nsheet 8\nsheet 1\n", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Clear();
    Put("interior_column_01.INP", "comp_01.INP");
    Put("edge_column_01.INP", "comp_01.BAK");
    const std::string original = Work("comp_01.INP");
    Age("comp_01.BAK", c.backup_age);
    Age("comp_01.INP", c.input_age);
    const Program_Result r = Run(c.script);
    EXPECT_EQ(r.exit_code, 1) << r.err;
    EXPECT_EQ(r.err.find("temporäre Sicherung anstelle") != std::string::npos, c.asked) << r.err;
    EXPECT_EQ(Work("comp_01.INP"), c.taken ? edge : interior);
    if (c.taken) {
      // The input the backup replaced is kept, under the name the run printed.
      EXPECT_EQ(Work("comp_01.INP.ersetzt"), original);
      EXPECT_NE(r.err.find("comp_01.INP.ersetzt"), std::string::npos) << r.err;
    }
    const bool put_aside = c.asked && std::string(c.script).find("answer") == std::string::npos;
    if (put_aside) {
      // No one decided: the backup is kept for the next person, and named.
      EXPECT_EQ(Work("comp_01.BAK.ungeladen"), Program_Read_File(kExamples + "edge_column_01.INP"));
      EXPECT_NE(r.err.find("comp_01.BAK.ungeladen"), std::string::npos) << r.err;
    }
    EXPECT_FALSE(Has("comp_01.BAK"));
    EXPECT_EQ(Has("comp_01.INP.ersetzt"), c.taken);
    EXPECT_EQ(Has("comp_01.BAK.ungeladen"), put_aside);
  }
}

TEST_F(DataSafety, ScriptThatSlipsEndsWithoutSavingAndNamesTheLine) {
  // Each script first sets the slab thickness to 40 cm, an edit meant to be
  // thrown away by what follows.
  const std::string edit = "sheet 1\nsheet 24\ntype 40\nsheet 60\n";  // lines 1-4
  struct Case {
    const char* rest;
    const char* named;
  };
  const Case cases[] = {
      {"sheet 8\nswitch 2 0\nsheet 1\n", "line 6: \"switch 2 0\" reaches nothing"},
      {"sheet 9\nsheet 8\nsheet 1\n", "line 5: \"sheet 9\" reaches nothing"},
      {"sheet 8\nsheet 1\nswitch 0\n", "line 7: \"switch 0\" reaches nothing"},
      {"sheet 8\n", "no event left after line 5"},
      {"", "no event left after line 4"},
      {"sheet 8\nanswer no\nsheet 1\n", "line 6: \"answer no\" reaches nothing"},
      {"sheet 8\nswitch 0 0\nsheet 1\n", "line 6: \"switch 0 0\": expected"},
      {"sheet 8\nswitch -1 0\nsheet 1\n", "line 6: \"switch -1 0\": expected"},
      {"sheet 8\nswitch 2\nsheet 1\n", "line 6: \"switch 2\": expected"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rest);
    Clear();
    Put("interior_column_01.INP", "comp_01.INP");
    dir_.Write("work/comp_01.OLI", kOldReport);
    const std::string input = Work("comp_01.INP");
    const Program_Result r = Run(edit + c.rest);
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_NE(r.err.find(c.named), std::string::npos) << r.err;
    EXPECT_EQ(Work("comp_01.INP"), input);
    EXPECT_EQ(Work("comp_01.OLI"), kOldReport);
    EXPECT_EQ(Names(), (std::vector<std::string>{"comp_01.INP", "comp_01.OLI"}));
  }
  // The same edit with a script that ends as meant is saved.
  const std::string input = Work("comp_01.INP");
  const Program_Result r = Run(edit + "sheet 8\nsheet 1\n");
  EXPECT_EQ(r.exit_code, 1) << r.err;
  EXPECT_NE(Work("comp_01.INP"), input);
  EXPECT_NE(Work("comp_01.INP").find(" 4.000000e-001 "), std::string::npos);
}

TEST_F(DataSafety, InputThatCannotBeReadIsNeitherReplacedNorReportedFromDefaults) {
  // A read error: the input's name holds a folder, which opens but does not read.
  fs::create_directories(dir_ / "work/comp_01.INP");
  dir_.Write("work/comp_01.INP/inside", "x\n");
  dir_.Write("work/comp_01.OLI", kOldReport);
  for (const char* script : {"", "sheet 8\nsheet 1\n"}) {
    SCOPED_TRACE(script);
    const Program_Result r = Run(script);
    EXPECT_EQ(r.exit_code, 0) << r.err;
    // The reason first, then what becomes of the data.
    const std::size_t reason = r.err.find("Lesefehler");
    const std::size_t defaults = r.err.find("Alle Daten werden auf Default Werte gesetzt!");
    ASSERT_NE(reason, std::string::npos) << r.err;
    EXPECT_LT(reason, defaults);
    EXPECT_EQ(r.err.find("Datenversion"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("wird nicht überschrieben"), std::string::npos) << r.err;
    EXPECT_EQ(Work("comp_01.OLI"), kOldReport);
    EXPECT_EQ(Work("comp_01.INP/inside"), "x\n");
    EXPECT_EQ(Names(), (std::vector<std::string>{"comp_01.INP", "comp_01.OLI"}));
  }
}

TEST_F(DataSafety, DisplayThatCannotBeReachedGivesAHeadlessRun) {
  // A display number with no server behind it.
  int free_display = 900;
  while (fs::exists("/tmp/.X11-unix/X" + std::to_string(free_display))) ++free_display;
  const std::string display = ":" + std::to_string(free_display);
  struct Case {
    std::vector<std::pair<std::string, std::string>> env;
    const char* said;
  };
  const Case cases[] = {
      {{{"DISPLAY", display}}, "no X server answers at DISPLAY="},
      {{{"DISPLAY", "localhost" + display}}, "no X server answers at DISPLAY="},
      {{{"WAYLAND_DISPLAY", "no-such-wayland"}}, "no Wayland server answers"},
      {{{"DISPLAY", display}, {"QT_QPA_PLATFORM", "no-such-platform"}},
       "QT_QPA_PLATFORM names \"no-such-platform\""},
      {{{"TORVA_BACKEND", "window"}, {"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", display}},
       "no X server answers"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.said);
    Clear();
    Put("interior_column_01.INP", "comp_01.INP");
    const Program_Result r = Run("", c.env);
    // Headless without a script the menu ends at once and the finish sheet saves.
    EXPECT_EQ(r.exit_code, 1) << r.err;
    EXPECT_NE(r.err.find("torva: no window ("), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
  }
}

}  // namespace
