// The program as a process on odd files under the names it reads: a pipe
// (which no one writes), a device that reads for ever, a folder. Each is
// named and treated as missing or unreadable; no run waits for it. And the
// position header found whatever the case of its stem and its extension.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/test_temp_dir.h"
#include "program_runner.h"

namespace {

namespace fs = std::filesystem;

const std::string kExamples = std::string(TORVA_SOURCE_ROOT) + "/examples/";
// A run that waits for a pipe is ended by this and fails the test.
constexpr int kTimeout = 60;

class OddFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* sub : {"work", "capture", "private"}) fs::create_directories(dir_ / sub);
  }
  Program_Result Run(const std::string& identifier, std::vector<std::string> extra,
                     std::vector<std::pair<std::string, std::string>> env = {}) {
    Program_Run run;
    run.args = {identifier, "0", "1", "0"};
    for (std::string& a : extra) run.args.push_back(std::move(a));
    run.folder = dir_ / "work";
    run.unset_env = {"TORVA_SCRIPT", "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM",
                     "TORVA_BACKEND"};
    run.set_env = std::move(env);
    run.set_env.push_back({"TORVA_PRIVAT_DATAPATH", dir_ / "private"});
    run.timeout_seconds = kTimeout;
    return Run_Program(run, dir_ / "capture");
  }
  void Put(const std::string& example, const std::string& name) {
    fs::remove_all(dir_ / ("work/" + name));
    fs::copy_file(kExamples + example, dir_ / ("work/" + name));
  }
  void Fifo(const std::string& name) {
    fs::remove_all(dir_ / name);
    ASSERT_EQ(::mkfifo((dir_ / name).c_str(), 0644), 0);
  }
  std::string Work(const std::string& name) const { return dir_.Read("work/" + name); }

  Test_Temp_Dir dir_;
};

TEST_F(OddFiles, PipeAsInputIsNamedAndNotWaitedFor) {
  Fifo("work/comp_01.INP");
  dir_.Write("work/comp_01.OLI", "old report\n");
  // A refresh run, and an interactive run that a script answers.
  for (const char* script : {"", "sheet 8\nsheet 1\n"}) {
    SCOPED_TRACE(std::string("script: ") + script);
    std::vector<std::pair<std::string, std::string>> env;
    std::vector<std::string> extra;
    if (*script) {
      dir_.Write("run.script", script);
      env.push_back({"TORVA_SCRIPT", dir_ / "run.script"});
    } else {
      extra.push_back("-refresh");
    }
    const Program_Result r = Run("comp", extra, env);
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_NE(r.err.find("Lesefehler"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("Gerät oder Datenstrom"), std::string::npos) << r.err;
    EXPECT_EQ(Work("comp_01.OLI"), "old report\n");
    EXPECT_TRUE(fs::is_fifo(dir_ / "work/comp_01.INP"));
  }
}

// An input larger than any file the program reads whole (a sparse file: it
// takes no room) is refused unread, and the old report kept; a file of /proc
// behind a link, which says it is empty and never ends, is read no further
// than that bound, as the input or as the position header.
TEST_F(OddFiles, InputLargerThanTheReadBoundIsRefusedUnread) {
  for (const bool proc : {false, true}) {
    SCOPED_TRACE(proc ? "/proc/self/pagemap" : "sparse file");
    fs::remove(dir_ / "work/comp_01.INP");
    if (proc) {
      fs::create_symlink("/proc/self/pagemap", dir_ / "work/comp_01.INP");
    } else {
      Put("interior_column_01.INP", "comp_01.INP");
      fs::resize_file(dir_ / "work/comp_01.INP", 257ull * 1024 * 1024);
    }
    dir_.Write("work/comp_01.OLI", "old report\n");
    const Program_Result r = Run("comp", {"-refresh"});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    // /proc/self/pagemap fails reads not in its steps of 8 bytes, or at the
    // bound at the latest.
    const std::string said =
        proc ? "Lesefehler: die Datei " : "Lesefehler: die Datei ist größer als 256 MB.";
    EXPECT_NE(r.err.find(said), std::string::npos)
        << r.err;
    EXPECT_EQ(Work("comp_01.OLI"), "old report\n");
    if (!proc) {
      EXPECT_EQ(fs::file_size(dir_ / "work/comp_01.INP"), 257ull * 1024 * 1024);
    }
  }

  fs::remove(dir_ / "work/comp_01.INP");
  Put("interior_column_01.INP", "comp_01.INP");
  fs::create_symlink("/proc/self/pagemap", dir_ / "work/comp_01.TXT");
  const Program_Result h = Run("comp", {"-refresh"});
  EXPECT_EQ(h.exit_code, 1) << h.err;
  EXPECT_NE(Work("comp_01.OLI").find(" POS. : "), std::string::npos);
}

TEST_F(OddFiles, PipeAsScriptIsRefusedAndNotWaitedFor) {
  Put("interior_column_01.INP", "comp_01.INP");
  const std::string input = Work("comp_01.INP");
  Fifo("run.script");
  const Program_Result r = Run("comp", {}, {{"TORVA_SCRIPT", dir_ / "run.script"}});
  EXPECT_NE(r.exit_code, -1) << r.err;  // ended by itself
  EXPECT_NE(r.err.find("run.script"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("not a file"), std::string::npos) << r.err;
  EXPECT_EQ(Work("comp_01.INP"), input);
}

TEST_F(OddFiles, PositionHeaderThatIsNoFileCountsAsMissing) {
  // A pipe, a device that reads for ever, a folder under the header's name:
  // the report is written with an empty position, and the header named.
  struct Case {
    const char* what;
    const char* said;
  };
  const Case cases[] = {{"pipe", "a device or a pipe"},
                        {"device", "a device or a pipe"},
                        {"folder", "a folder"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Program_Clear_Folder(dir_ / "work");
    Put("interior_column_01.INP", "comp_01.INP");
    const std::string what = c.what;
    if (what == "pipe") Fifo("work/comp_01.TXT");
    if (what == "device") fs::create_symlink("/dev/zero", dir_ / "work/comp_01.TXT");
    if (what == "folder") fs::create_directories(dir_ / "work/comp_01.TXT");
    const Program_Result r = Run("comp", {"-refresh"});
    EXPECT_EQ(r.exit_code, 1) << r.err;
    EXPECT_NE(r.err.find("comp_01.TXT: " + std::string(c.said)), std::string::npos) << r.err;
    EXPECT_NE(Work("comp_01.OLI").find(" POS. : "), std::string::npos);
  }
}

TEST_F(OddFiles, PositionHeaderIsFoundInAnyUsualCase) {
  // "Pos1" looks for "Pos1_01.TXT": the stem and the extension are each
  // found as written, in lower and in upper case.
  for (const char* name : {"Pos1_01.TXT", "Pos1_01.txt", "pos1_01.TXT", "POS1_01.txt",
                           "pos1_01.txt", "POS1_01.TXT"}) {
    SCOPED_TRACE(name);
    Program_Clear_Folder(dir_ / "work");
    Put("interior_column_01.INP", "Pos1_01.INP");
    dir_.Write(std::string("work/") + name, "12A:Innenst\x81tze Achse B\n");
    const Program_Result r = Run("Pos1", {"-refresh"});
    ASSERT_EQ(r.exit_code, 1) << r.err;
    EXPECT_NE(Work("Pos1_01.OLI").find(" POS. 12A: Innenst\x81tze Achse B"), std::string::npos);
  }
}

TEST_F(OddFiles, PositionHeaderNameTakesWholeCharactersOfTheIdentifier) {
  // "Stütze" (UTF-8, as a file name of today) looks for "Stüt_01.TXT".
  Put("interior_column_01.INP", "St\u00FCtze_01.INP");
  dir_.Write("work/St\u00FCt_01.TXT", "12A:Innenst\x81tze Achse B\n");
  const Program_Result r = Run("St\u00FCtze", {"-refresh"});
  ASSERT_EQ(r.exit_code, 1) << r.err;
  EXPECT_NE(Work("St\u00FCtze_01.OLI").find(" POS. 12A: Innenst\x81tze Achse B"),
            std::string::npos);
}

}  // namespace
