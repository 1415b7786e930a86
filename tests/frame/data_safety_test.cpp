// What the program does with the user's files when a run has no person to
// ask: a backup is taken only when someone says so and never when it is
// older than the input, and removed only when it was taken or refused; a
// script that slips (a value its field cannot take among them) ends the run
// before anything is saved; an input that cannot be read is neither
// replaced nor reported on from defaults; kept copies are numbered and as
// private as their originals; and a run with neither a window nor a script
// ends at once, touching nothing. Each case runs the program as a process on
// real files.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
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
  // A run without a script is headless only where the test asks for it
  // (TORVA_BACKEND=headless, unless env names the backend itself).
  Program_Result Run(const std::string& script,
                     std::vector<std::pair<std::string, std::string>> env = {},
                     const std::string& identifier = "comp") {
    Program_Run run;
    run.args = {identifier, "0", "1", "0"};
    run.folder = dir_ / "work";
    run.unset_env = {"TORVA_SCRIPT", "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM",
                     "TORVA_BACKEND"};
    const bool backend_named = std::any_of(env.begin(), env.end(), [](const auto& e) {
      return e.first == "TORVA_BACKEND";
    });
    run.set_env = std::move(env);
    if (!backend_named) run.set_env.push_back({"TORVA_BACKEND", "headless"});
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
  // Sets a file's time this many seconds into the past (negative: the
  // future), counted from one moment per test, so that equal ages are equal
  // times.
  void Age(const std::string& name, int seconds) {
    const fs::path path = dir_ / ("work/" + name);
    fs::last_write_time(path, now_ - std::chrono::seconds(seconds));
  }
  std::string Work(const std::string& name) const { return dir_.Read("work/" + name); }
  bool Has(const std::string& name) const { return fs::exists(dir_ / ("work/" + name)); }
  std::vector<std::string> Names() const { return Program_Folder_Names(dir_ / "work"); }
  void Clear() { Program_Clear_Folder(dir_ / "work"); }

  Test_Temp_Dir dir_;
  const fs::file_time_type now_ = fs::file_time_type::clock::now();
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
      {"backup as old as the input", 60, 60, "sheet 8\nsheet 1\n", false, false},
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
    // No one decided, or the backup was not offered (as old as the input or
    // older) yet holds something else: it is kept for the next person, and
    // named, never deleted.
    const bool put_aside = !c.asked || std::string(c.script).find("answer") == std::string::npos;
    if (put_aside) {
      EXPECT_EQ(Work("comp_01.BAK.ungeladen"), Program_Read_File(kExamples + "edge_column_01.INP"));
      EXPECT_NE(r.err.find("comp_01.BAK.ungeladen"), std::string::npos) << r.err;
    }
    EXPECT_FALSE(Has("comp_01.BAK"));
    EXPECT_EQ(Has("comp_01.INP.ersetzt"), c.taken);
    EXPECT_EQ(Has("comp_01.BAK.ungeladen"), put_aside);
  }

  // Copies kept by earlier runs stay; the new ones take the next free names.
  Put("edge_column_01.INP", "comp_01.BAK");
  dir_.Write("work/comp_01.INP.ersetzt", "earlier copy\n");
  dir_.Write("work/comp_01.BAK.ungeladen", "earlier backup\n");
  Age("comp_01.INP", 3600);
  Program_Result r = Run("");
  EXPECT_EQ(Work("comp_01.BAK.ungeladen"), "earlier backup\n");
  EXPECT_EQ(Work("comp_01.BAK.ungeladen.2"), Program_Read_File(kExamples + "edge_column_01.INP"));
  Put("corner_column_01.INP", "comp_01.BAK");
  Age("comp_01.INP", 3600);
  r = Run("answer yes\nsheet 8\nsheet 1\n");
  EXPECT_EQ(r.exit_code, 1) << r.err;
  EXPECT_EQ(Work("comp_01.INP.ersetzt"), "earlier copy\n");
  EXPECT_EQ(Work("comp_01.INP.ersetzt.2"), edge);
  EXPECT_NE(r.err.find("comp_01.INP.ersetzt.2"), std::string::npos) << r.err;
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
  // What stands under the input's name: a folder (it opens, but a read
  // fails), a device that reads for ever.
  for (const bool folder : {true, false}) {
    for (const char* script : {"", "sheet 8\nsheet 1\n"}) {
      SCOPED_TRACE(std::string(folder ? "folder" : "device") + ", script: " + script);
      Clear();
      if (folder) {
        fs::create_directories(dir_ / "work/comp_01.INP");
        dir_.Write("work/comp_01.INP/inside", "x\n");
      } else {
        fs::create_symlink("/dev/zero", dir_ / "work/comp_01.INP");
      }
      dir_.Write("work/comp_01.OLI", kOldReport);
      const Program_Result r = Run(script);
      EXPECT_EQ(r.exit_code, 0) << r.err;
      // The reason first, then what becomes of the data.
      const std::size_t reason = r.err.find("Lesefehler");
      const std::size_t defaults = r.err.find("Alle Daten werden auf Default Werte gesetzt!");
      ASSERT_NE(reason, std::string::npos) << r.err;
      EXPECT_LT(reason, defaults);
      EXPECT_NE(r.err.find(folder ? "Ordner" : "Gerät oder Datenstrom"), std::string::npos);
      EXPECT_EQ(r.err.find("Datenversion"), std::string::npos) << r.err;
      EXPECT_NE(r.err.find("wird nicht überschrieben"), std::string::npos) << r.err;
      EXPECT_EQ(Work("comp_01.OLI"), kOldReport);
      EXPECT_TRUE(folder ? Work("comp_01.INP/inside") == "x\n"
                         : fs::is_symlink(dir_ / "work/comp_01.INP"));
      EXPECT_EQ(Names(), (std::vector<std::string>{"comp_01.INP", "comp_01.OLI"}));
    }
  }
}

// A listening TCP socket on the loopback that is no X server: it never
// answers (silent), or it takes each connection and closes it at once.
class Fake_Display {
 public:
  explicit Fake_Display(bool silent) {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof a;
    if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
        ::listen(fd_, 16) != 0 ||
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &length) != 0)
      return;
    port_ = ntohs(a.sin_port);
    if (!silent)
      closer_ = std::thread([this] {
        while (!done_) {
          const int c = ::accept(fd_, nullptr, nullptr);
          if (c >= 0) ::close(c);
        }
      });
  }
  ~Fake_Display() {
    done_ = true;
    ::shutdown(fd_, SHUT_RDWR);
    if (closer_.joinable()) closer_.join();
    ::close(fd_);
  }
  // DISPLAY for it: X display n listens on TCP port 6000 + n.
  std::string Display() const {
    return port_ > 6000 ? "127.0.0.1:" + std::to_string(port_ - 6000) : "";
  }

 private:
  int fd_ = -1;
  int port_ = 0;
  std::atomic<bool> done_{false};
  std::thread closer_;
};

TEST_F(DataSafety, RunWithoutAPersonEndsAtOnceAndTouchesNothing) {
  const Fake_Display silent(true), closing(false);
  ASSERT_FALSE(silent.Display().empty());
  ASSERT_FALSE(closing.Display().empty());
  // A display number no server uses.
  const std::string display = ":9917";
  struct Case {
    std::vector<std::pair<std::string, std::string>> env;
    const char* said;
  };
  const Case cases[] = {
      {{{"TORVA_BACKEND", ""}}, "no display"},
      {{{"TORVA_BACKEND", ""}, {"DISPLAY", display}}, "no X server answers at DISPLAY="},
      {{{"TORVA_BACKEND", ""}, {"DISPLAY", "localhost" + display}},
       "no X server answers at DISPLAY="},
      {{{"TORVA_BACKEND", ""}, {"WAYLAND_DISPLAY", "no-such-wayland"}},
       "no Wayland server answers"},
      {{{"TORVA_BACKEND", ""}, {"DISPLAY", display}, {"QT_QPA_PLATFORM", "no-such-platform"}},
       "QT_QPA_PLATFORM names \"no-such-platform\""},
      {{{"TORVA_BACKEND", "window"}, {"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", display}},
       "no X server answers"},
      // Past the probe of the display: Qt itself cannot start.
      {{{"TORVA_BACKEND", "window"}, {"QT_QPA_PLATFORM", "linuxfb:fb=/dev/no-such-fb"}}, "Qt"},
      {{{"TORVA_BACKEND", ""}, {"DISPLAY", closing.Display()}, {"QT_QPA_PLATFORM", "xcb"}}, "Qt"},
      {{{"TORVA_BACKEND", ""}, {"DISPLAY", silent.Display()}, {"QT_QPA_PLATFORM", "xcb"}},
       "Qt did not start on the display within"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.said);
    Clear();
    Put("edge_column_01.INP", "comp_01.BAK");
    dir_.Write("work/comp_01.INP", " 2.53  # Datenversionsnummer\n# Norm\n 7\n");  // broken
    dir_.Write("work/comp_01.OLI", kOldReport);
    Age("comp_01.INP", 3600);
    const std::string input = Work("comp_01.INP"), backup = Work("comp_01.BAK");
    const Program_Result r = Run("", c.env);
    EXPECT_EQ(r.exit_code, 0) << r.err;
    // One line: why there is no window, and what a run needs.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_EQ(r.err.rfind("torva: no window (", 0), 0u) << r.err;
    EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("needs a display, a script (TORVA_SCRIPT) or -refresh"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(Work("comp_01.INP"), input);
    EXPECT_EQ(Work("comp_01.BAK"), backup);
    EXPECT_EQ(Work("comp_01.OLI"), kOldReport);
    EXPECT_EQ(Names(), (std::vector<std::string>{"comp_01.BAK", "comp_01.INP", "comp_01.OLI"}));
  }
  // With a script the same display leaves a headless run that says why.
  Clear();
  Put("interior_column_01.INP", "comp_01.INP");
  const Program_Result r =
      Run("sheet 8\nsheet 1\n", {{"TORVA_BACKEND", "window"}, {"DISPLAY", display}});
  EXPECT_EQ(r.exit_code, 1) << r.err;
  EXPECT_NE(r.err.find("torva: no window (no X server answers"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("running headless"), std::string::npos) << r.err;
}

// A backup is removed only when it was loaded and saved or refused: one
// whose time cannot be trusted, one that cannot be put aside, and one that
// cannot be read are all still there after the run.
TEST_F(DataSafety, BackupNoOneDecidedAboutIsNeverLost) {
  const std::string edge = Program_Read_File(kExamples + "edge_column_01.INP");
  // The input's time lies in the future (a clock set wrong): a backup that
  // differs is offered, one that holds the same bytes is not.
  for (const bool same : {false, true}) {
    SCOPED_TRACE(same ? "backup as the input" : "backup differs");
    Clear();
    Put("interior_column_01.INP", "comp_01.INP");
    Put(same ? "interior_column_01.INP" : "edge_column_01.INP", "comp_01.BAK");
    Age("comp_01.BAK", 60);
    Age("comp_01.INP", -86400);
    const Program_Result r = Run("sheet 8\nsheet 1\n");
    EXPECT_EQ(r.exit_code, 1) << r.err;
    EXPECT_EQ(r.err.find("temporäre Sicherung anstelle") != std::string::npos, !same) << r.err;
    EXPECT_EQ(Has("comp_01.BAK.ungeladen"), !same);
    if (!same) {
      EXPECT_EQ(Work("comp_01.BAK.ungeladen"), edge);
    }
  }
  {
    SCOPED_TRACE("future input, the script says yes");
    Clear();
    Put("interior_column_01.INP", "comp_01.INP");
    Put("edge_column_01.INP", "comp_01.BAK");
    Age("comp_01.INP", -86400);
    const Program_Result r = Run("answer yes\nsheet 8\nsheet 1\n");
    EXPECT_EQ(r.exit_code, 1) << r.err;
    EXPECT_EQ(Work("comp_01.INP.ersetzt"),
              Program_Read_File(kExamples + "interior_column_01.INP"));
  }
  {
    // An identifier within the 260 characters of a path whose backup cannot
    // take the ending ".ungeladen" (the name would pass 255 bytes).
    SCOPED_TRACE("long identifier");
    Clear();
    const std::string id(245, 'k');
    Put("interior_column_01.INP", id + "_01.INP");
    Put("edge_column_01.INP", id + "_01.BAK");
    Age(id + "_01.INP", 3600);
    const std::string input = Work(id + "_01.INP");
    const Program_Result r = Run("sheet 8\nsheet 1\n", {}, id);
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_NE(r.err.find("kann nicht beiseitegelegt werden"), std::string::npos) << r.err;
    EXPECT_EQ(Work(id + "_01.BAK"), edge);
    EXPECT_EQ(Work(id + "_01.INP"), input);
    EXPECT_EQ(Names(), (std::vector<std::string>{id + "_01.BAK", id + "_01.INP"}));
  }
  {
    // A backup the reader refuses (a damaged value, a newer data version)
    // after a yes is the one copy of the last session: put aside, not
    // deleted; the input is loaded and saved.
    for (const auto& [from, to] : {std::pair<std::string, std::string>{" 2.530000", " 9.990000"},
                                   {" 8.500000e-001", " 8.5O0000e-001"}}) {
      SCOPED_TRACE("refused backup: " + to);
      Clear();
      Put("interior_column_01.INP", "comp_01.INP");
      const std::string refused = Program_Replaced(edge, from, to);
      dir_.Write("work/comp_01.BAK", refused);
      Age("comp_01.INP", 3600);
      const Program_Result r = Run("answer yes\nsheet 8\nsheet 1\n");
      EXPECT_EQ(r.exit_code, 1) << r.err;
      EXPECT_NE(r.err.find("fehlerhaft!"), std::string::npos) << r.err;
      EXPECT_EQ(Work("comp_01.BAK.ungeladen"), refused);
      EXPECT_NE(r.err.find("comp_01.BAK.ungeladen"), std::string::npos) << r.err;
      EXPECT_FALSE(Has("comp_01.BAK"));
    }
  }
  {
    // A backup that fails to read (EIO: the process's own memory at address
    // 0) after a yes is put aside, not deleted; the input is loaded.
    SCOPED_TRACE("read error on the backup");
    Clear();
    Put("interior_column_01.INP", "comp_01.INP");
    fs::create_symlink("/proc/self/mem", dir_ / "work/comp_01.BAK");
    Age("comp_01.INP", 3600);
    const Program_Result r = Run("answer yes\nsheet 8\nsheet 1\n");
    EXPECT_EQ(r.exit_code, 1) << r.err;
    EXPECT_NE(r.err.find("kann nicht gelesen werden"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("fehlerhaft!"), std::string::npos) << r.err;
    EXPECT_TRUE(fs::is_symlink(dir_ / "work/comp_01.BAK.ungeladen"));
    EXPECT_FALSE(fs::is_symlink(dir_ / "work/comp_01.BAK"));
  }
}

// Every broken input is kept: a second does not overwrite the first. The
// kept copy and the newly saved input keep the input's mode and extended
// attributes.
TEST_F(DataSafety, KeptCopiesAreNumberedAndAsPrivateAsTheInput) {
  const std::string broken = " 2.53  # Datenversionsnummer\n# Norm\n 7\n";
  dir_.Write("work/comp_01.INP.defekt", "first broken input\n");
  dir_.Write("work/comp_01.INP", broken);
  const std::string input = (dir_ / "work/comp_01.INP");
  ASSERT_EQ(::chmod(input.c_str(), 0600), 0);
  const char kValue[] = "kept";
  ASSERT_EQ(::setxattr(input.c_str(), "user.torva_test", kValue, sizeof kValue - 1, 0), 0)
      << "the file system keeps no user attributes";
  const Program_Result r = Run("sheet 8\nsheet 1\n");
  EXPECT_EQ(r.exit_code, 1) << r.err;
  EXPECT_EQ(Work("comp_01.INP.defekt"), "first broken input\n");
  EXPECT_EQ(Work("comp_01.INP.defekt.2"), broken);
  EXPECT_NE(r.err.find("comp_01.INP.defekt.2"), std::string::npos) << r.err;
  EXPECT_NE(Work("comp_01.INP"), broken);
  for (const char* name : {"comp_01.INP.defekt.2", "comp_01.INP"}) {
    SCOPED_TRACE(name);
    const std::string path = dir_ / ("work/" + std::string(name));
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    char value[16] = {};
    EXPECT_EQ(::getxattr(path.c_str(), "user.torva_test", value, sizeof value),
              static_cast<ssize_t>(sizeof kValue - 1));
    EXPECT_STREQ(value, kValue);
  }
  // Where the copy cannot be made (its name would pass 255 bytes), the
  // broken input is not replaced.
  const std::string id(245, 'k');
  dir_.Write("work/" + id + "_01.INP", broken);
  const Program_Result r2 = Run("sheet 8\nsheet 1\n", {}, id);
  EXPECT_EQ(r2.exit_code, 0) << r2.err;
  EXPECT_NE(r2.err.find("Schreibfehler"), std::string::npos) << r2.err;
  EXPECT_EQ(Work(id + "_01.INP"), broken);
}

// After a read error on the input no calculation of the run writes the
// report, a view neither; and where a view of a readable input wrote it
// before a slip, the slip's line does not call the report unchanged.
TEST_F(DataSafety, ViewAfterAReadErrorWritesNoReportAndASlipSaysTheTruth) {
  for (const char* script : {"sheet 5\nsheet 8\nsheet 1\n", "sheet 5\nsheet 6\nsheet 9\n"}) {
    SCOPED_TRACE(script);
    Clear();
    // Reading the process's own memory at address 0 fails (EIO).
    fs::create_symlink("/proc/self/mem", dir_ / "work/comp_01.INP");
    dir_.Write("work/comp_01.OLI", kOldReport);
    const Program_Result r = Run(script);
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_NE(r.err.find("Lesefehler"), std::string::npos) << r.err;
    EXPECT_EQ(Work("comp_01.OLI"), kOldReport);
    EXPECT_TRUE(fs::is_symlink(dir_ / "work/comp_01.INP"));
  }
  Clear();
  Put("interior_column_01.INP", "comp_01.INP");
  dir_.Write("work/comp_01.OLI", kOldReport);
  const Program_Result r = Run("sheet 5\nsheet 9\n");
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(Work("comp_01.OLI"), kOldReport);
  EXPECT_NE(r.err.find("line 2: \"sheet 9\" reaches nothing"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("the report stay as they were"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("the report was written anew"), std::string::npos) << r.err;
}

// A script value its field cannot take whole ends the run unsaved, naming
// the line: nothing of it is cut, clamped or dropped into a save.
TEST_F(DataSafety, ScriptValueItsFieldCannotTakeWholeIsASlip) {
  struct Case {
    std::string script;
    const char* named;
  };
  const std::string thickness = "sheet 1\nsheet 24\ntype ";  // the slab thickness, line 3
  const std::string rest = "\nsheet 60\nsheet 8\nsheet 1\n";
  std::vector<Case> cases;
  // Only decimal numbers are values: "0x10" would be 16 cm, "0x2d" 45 cm.
  for (const char* typed : {"4O", "0,45", "-45", "O45", "nan", "abc", "4 5", "0x10", "0x2d"})
    cases.push_back({thickness + typed + rest, "line 3: \"type "});
  // The concrete grade's list has no entry 99.
  cases.push_back({"sheet 3\nfield 1 99\nsheet 200\nsheet 8\nsheet 1\n", "line 2: \"field 1 99\""});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    Clear();
    Put("interior_column_01.INP", "comp_01.INP");
    dir_.Write("work/comp_01.OLI", kOldReport);
    const std::string input = Work("comp_01.INP");
    const Program_Result r = Run(c.script);
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_NE(r.err.find(c.named), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("the run ends without saving"), std::string::npos) << r.err;
    EXPECT_EQ(Work("comp_01.INP"), input);
    EXPECT_EQ(Work("comp_01.OLI"), kOldReport);
    EXPECT_EQ(Names(), (std::vector<std::string>{"comp_01.INP", "comp_01.OLI"}));
  }
  // Values the fields take whole are saved.
  Clear();
  Put("interior_column_01.INP", "comp_01.INP");
  const Program_Result r = Run(thickness + " 45 " + rest);
  EXPECT_EQ(r.exit_code, 1) << r.err;
  EXPECT_NE(Work("comp_01.INP").find(" 4.500000e-001 "), std::string::npos);
}

}  // namespace
