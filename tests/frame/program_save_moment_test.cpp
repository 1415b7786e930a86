// The save at the moment it happens, as processes on real files: another
// program's save that comes while the report is computed and written is
// not replaced unasked (the check is the last step before the input's
// rename), nor is a rewrite in place that keeps the size and puts the time
// back; where the input cannot be locked the person is told once, and a
// lock that needs a descriptor open for writing is held; a report left
// under its fresh name by a kill is removed by the next start; backups put
// aside stay bounded. The moments are made real by a preloaded library
// (fs_shim/fs_shim.cpp) that holds the program where it places the report
// and makes flock fail as a file system without locks does.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/test_temp_dir.h"
#include "program_runner.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const std::string kExamples = std::string(TORVA_SOURCE_ROOT) + "/examples/";
constexpr int kTimeout = 120;
// A scripted run that ends with saving.
constexpr const char* kSave = "sheet 8\nsheet 1\n";
constexpr const char* kChangedNote = "wurde seit dem Einlesen geändert (ein anderes";
constexpr const char* kNoLockNote = "kann nicht gegen eine zweite Sitzung gesperrt werden";

class ProgramSaveMoment : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* sub : {"work", "capture", "private", "hold"})
      fs::create_directories(dir_ / sub);
  }
  void TearDown() override {
    Go();
    if (program_.joinable()) program_.join();
  }
  // A scripted (or, with refresh, a refresh) run of "comp" with the library
  // preloaded and env added.
  Program_Run Make_Run(const std::string& script,
                       std::vector<std::pair<std::string, std::string>> env, bool refresh = false) {
    Program_Run run;
    run.args = {"comp", "0", "1", "0"};
    if (refresh) run.args.push_back("-refresh");
    run.folder = dir_ / "work";
    run.unset_env = {"TORVA_SCRIPT",    "DISPLAY",          "WAYLAND_DISPLAY",
                     "QT_QPA_PLATFORM", "TORVA_TEST_FLOCK", "TORVA_TEST_HOLD_AT"};
    run.set_env = std::move(env);
    run.set_env.push_back({"TORVA_BACKEND", "headless"});
    run.set_env.push_back({"TORVA_PRIVAT_DATAPATH", dir_ / "private"});
    run.set_env.push_back({"TORVA_TEST_HOLD_DIR", dir_ / "hold"});
    run.set_env.push_back({"LD_PRELOAD", TORVA_TEST_FS_SHIM});
    // The sanitizers' runtime need not come first in the list of libraries.
    const char* asan = std::getenv("ASAN_OPTIONS");
    run.set_env.push_back({"ASAN_OPTIONS", std::string(asan && *asan ? asan : "detect_leaks=0") +
                                               ":verify_asan_link_order=0"});
    if (!script.empty()) {
      dir_.Write("run.script", script);
      run.set_env.push_back({"TORVA_SCRIPT", dir_ / "run.script"});
    }
    run.timeout_seconds = kTimeout;
    return run;
  }
  // Starts a run that waits where it places a file ending in ending; true
  // once it waits there (the process id in held_pid_), false at the bound.
  bool Start_Held(Program_Run run, const std::string& ending) {
    fs::remove(dir_ / "hold/held");
    fs::remove(dir_ / "hold/go");
    run.set_env.push_back({"TORVA_TEST_HOLD_AT", ending});
    program_ = std::thread([this, run] { result_ = Run_Program(run, dir_ / "capture"); });
    for (const auto end = Clock::now() + std::chrono::seconds(kTimeout); Clock::now() < end;) {
      if (fs::exists(dir_ / "hold/held")) {
        held_pid_ = std::atoi(dir_.Read("hold/held").c_str());
        return held_pid_ > 0;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  }
  void Go() { dir_.Write("hold/go", ""); }
  Program_Result Ended() {
    program_.join();
    return result_;
  }
  void Put(const std::string& example, const std::string& name) {
    fs::remove_all(dir_ / ("work/" + name));
    fs::copy_file(kExamples + example, dir_ / ("work/" + name));
  }
  std::string Work(const std::string& name) const { return dir_.Read("work/" + name); }
  std::vector<std::string> Names() const { return Program_Folder_Names(dir_ / "work"); }
  void Clear() { Program_Clear_Folder(dir_ / "work"); }
  static int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (std::size_t at = 0; (at = text.find(what, at)) != std::string::npos; at += what.size())
      ++n;
    return n;
  }

  Test_Temp_Dir dir_;
  std::thread program_;
  Program_Result result_;
  pid_t held_pid_ = 0;
};

// The same bytes with one digit changed: a file of the same size.
std::string One_Digit_Changed(std::string text) {
  const std::size_t at = text.find_first_of("123456789", text.find('\n') + 1);
  EXPECT_NE(at, std::string::npos);
  if (at != std::string::npos) text[at] = text[at] == '9' ? '8' : static_cast<char>(text[at] + 1);
  return text;
}

// Another program saves while the run computes and writes its report (the
// run waits where the report takes its name): its save stays, whichever way
// it was made, and the run ends without saving over it. Where the file
// system has no locks the run says so once and the check still guards.
TEST_F(ProgramSaveMoment, InputChangedWhileTheReportIsWrittenIsNotReplaced) {
  const std::string ours = Program_Read_File(kExamples + "interior_column_01.INP");
  const std::string theirs = Program_Read_File(kExamples + "edge_column_01.INP");
  const std::string in_place = One_Digit_Changed(ours);
  ASSERT_EQ(in_place.size(), ours.size());
  enum class Change { None, Renamed_Over, In_Place_Time_Put_Back };
  struct Case {
    const char* what;
    Change change;
    const char* flock_mode;  // empty: the file system's own
  };
  const Case cases[] = {
      {"nothing changes", Change::None, ""},
      {"a new file renamed over it", Change::Renamed_Over, ""},
      {"rewritten in place, size and time as before", Change::In_Place_Time_Put_Back, ""},
      {"no locks, a new file renamed over it", Change::Renamed_Over, "enolck"},
      {"no locks, nothing changes", Change::None, "enolck"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Clear();
    Put("interior_column_01.INP", "comp_01.INP");
    dir_.Write("work/comp_01.OLI", "old report\n");
    std::vector<std::pair<std::string, std::string>> env;
    if (*c.flock_mode) env.push_back({"TORVA_TEST_FLOCK", c.flock_mode});
    ASSERT_TRUE(Start_Held(Make_Run(kSave, env), ".OLI"));
    const std::string input = dir_ / "work/comp_01.INP";
    std::string expected = ours;
    if (c.change == Change::Renamed_Over) {
      dir_.Write("work/other.tmp", theirs);
      fs::rename(dir_ / "work/other.tmp", input);
      expected = theirs;
    } else if (c.change == Change::In_Place_Time_Put_Back) {
      struct stat before {};
      ASSERT_EQ(::stat(input.c_str(), &before), 0);
      const int fd = ::open(input.c_str(), O_WRONLY);
      ASSERT_GE(fd, 0);
      ASSERT_EQ(::pwrite(fd, in_place.data(), in_place.size(), 0),
                static_cast<ssize_t>(in_place.size()));
      ::close(fd);
      const struct timespec times[2] = {before.st_atim, before.st_mtim};
      ASSERT_EQ(::utimensat(AT_FDCWD, input.c_str(), times, 0), 0);
      struct stat after {};
      ASSERT_EQ(::stat(input.c_str(), &after), 0);
      ASSERT_EQ(after.st_size, before.st_size);
      ASSERT_EQ(after.st_ino, before.st_ino);
      ASSERT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
      ASSERT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
      expected = in_place;
    }
    Go();
    const Program_Result r = Ended();
    const bool changed = c.change != Change::None;
    EXPECT_EQ(r.exit_code, changed ? 0 : 1) << r.err;
    EXPECT_EQ(r.err.find(kChangedNote) != std::string::npos, changed) << r.err;
    EXPECT_EQ(Count(r.err, kNoLockNote), *c.flock_mode ? 1 : 0) << r.err;
    if (changed) {
      EXPECT_EQ(Work("comp_01.INP"), expected);
    }
    EXPECT_NE(Work("comp_01.OLI"), "old report\n");  // held where the report was placed
    for (const std::string& name : Names()) EXPECT_NE(name[0], '~') << name;
  }
}

// Where a lock is taken through the file system's server (NFS), only a
// descriptor open for writing holds one: a second start beside a session
// that holds the component is told and changes nothing. A read-only input
// is still read and its run goes on, told that it cannot be held.
TEST_F(ProgramSaveMoment, LockNeedingADescriptorForWritingHoldsTheComponent) {
  Put("interior_column_01.INP", "comp_01.INP");
  const std::string original = Work("comp_01.INP");
  const std::string input = dir_ / "work/comp_01.INP";
  {
    // Another session holds the component.
    const int fd = ::open(input.c_str(), O_RDWR);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    struct stat before {};
    ASSERT_EQ(::stat(input.c_str(), &before), 0);
    const Program_Result r =
        Run_Program(Make_Run(kSave, {{"TORVA_TEST_FLOCK", "needs-write"}}), dir_ / "capture");
    ::close(fd);
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_NE(r.err.find("bereits in einer anderen Sitzung geöffnet"), std::string::npos) << r.err;
    struct stat after {};
    ASSERT_EQ(::stat(input.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(Work("comp_01.INP"), original);
  }
  // Held by nobody: the run saves, and says nothing of locks.
  const Program_Result free_run =
      Run_Program(Make_Run(kSave, {{"TORVA_TEST_FLOCK", "needs-write"}}), dir_ / "capture");
  EXPECT_EQ(free_run.exit_code, 1) << free_run.err;
  EXPECT_EQ(free_run.err.find(kNoLockNote), std::string::npos) << free_run.err;
  // A file the user may not write is opened for reading: no lock on that
  // file system, said once; the run reads it and ends without replacing it.
  if (::geteuid() != 0) {
    ::chmod(input.c_str(), 0444);
    const std::string kept = Work("comp_01.INP");
    const Program_Result r =
        Run_Program(Make_Run(kSave, {{"TORVA_TEST_FLOCK", "needs-write"}}), dir_ / "capture");
    EXPECT_EQ(Count(r.err, kNoLockNote), 1) << r.err;
    EXPECT_EQ(Work("comp_01.INP"), kept);
    ::chmod(input.c_str(), 0644);
  }
}

// A refresh run killed (SIGKILL) after its new report took a fresh name
// and before that name moved over the old report leaves the whole new
// report under the fresh name. The next start of the component removes it,
// and only files of that shape whose writer is gone.
TEST_F(ProgramSaveMoment, ReportLeftUnderItsFreshNameIsRemovedByTheNextStart) {
  Put("interior_column_01.INP", "comp_01.INP");
  dir_.Write("work/comp_01.OLI", "old report\n");
  ASSERT_TRUE(Start_Held(Make_Run("", {}, true), ".OLI"));
  ::kill(held_pid_, SIGKILL);
  const Program_Result killed = Ended();
  EXPECT_EQ(killed.exit_code, -1);
  std::vector<std::string> left;
  for (const std::string& name : Names())
    if (name[0] == '~') left.push_back(name);
  ASSERT_EQ(left.size(), 1u) << "no fresh name left: the kill came elsewhere";
  EXPECT_EQ(left[0].size(), std::string("comp_01.OLI").size());
  EXPECT_EQ(Work("comp_01.OLI"), "old report\n");
  // Beside it: a fresh file of the same shape that a live writer holds, a
  // file of the user's of another shape, another component's fresh file.
  const std::string live = "~omp_01abcd";
  dir_.Write("work/" + live, "being written\n");
  const int live_fd = ::open((dir_ / ("work/" + live)).c_str(), O_RDONLY);
  ASSERT_GE(live_fd, 0);
  ASSERT_EQ(::flock(live_fd, LOCK_EX | LOCK_NB), 0);
  dir_.Write("work/~comp notes.txt", "the user's\n");
  dir_.Write("work/~ther_zz9abc", "another component's\n");  // of other_01.OLI
  // Named more than two seconds before the next start.
  std::this_thread::sleep_for(std::chrono::milliseconds(3100));
  const Program_Result next = Run_Program(Make_Run("", {}, true), dir_ / "capture");
  ::close(live_fd);
  EXPECT_EQ(next.exit_code, 1) << next.err;
  EXPECT_FALSE(fs::exists(dir_ / ("work/" + left[0])));
  EXPECT_TRUE(fs::exists(dir_ / ("work/" + live)));
  EXPECT_TRUE(fs::exists(dir_ / "work/~comp notes.txt"));
  EXPECT_TRUE(fs::exists(dir_ / "work/~ther_zz9abc"));
  EXPECT_NE(Work("comp_01.OLI"), "old report\n");
}

// Each start that meets a newer backup no one decides about puts it aside;
// of those, the five newest stay, and the start names how many stand.
TEST_F(ProgramSaveMoment, BackupsPutAsideStayBoundedToTheNewest) {
  const fs::file_time_type now = fs::file_time_type::clock::now();
  constexpr int kStarts = 8, kKept = 5;
  const std::string ours = Program_Read_File(kExamples + "interior_column_01.INP");
  dir_.Write("work/comp_01.INP", ours);
  for (int start = 1; start <= kStarts; ++start) {
    SCOPED_TRACE(start);
    // The session before crashed: its backup, newer than the input, one
    // second newer than the backup of the round before.
    const std::string backup = ours + "# Sitzung " + std::to_string(start) + "\n";
    dir_.Write("work/comp_01.BAK", backup);
    fs::last_write_time(dir_ / "work/comp_01.BAK", now - std::chrono::seconds(100 - start));
    fs::last_write_time(dir_ / "work/comp_01.INP", now - std::chrono::seconds(3600));
    const Program_Result r = Run_Program(Make_Run(kSave, {}), dir_ / "capture");
    EXPECT_EQ(r.exit_code, 1) << r.err;
    const int standing = std::min(start, kKept);
    // Appended, not "(" + string: GCC 12 warns of that form (-Wrestrict).
    const std::string said = std::string("(").append(std::to_string(standing));
    EXPECT_NE(r.err.find(said + " beiseitegelegte Sicherung"), std::string::npos)
        << r.err;
    std::vector<std::string> aside;
    for (const std::string& name : Names())
      if (name.find(".ungeladen") != std::string::npos) aside.push_back(Work(name));
    EXPECT_EQ(static_cast<int>(aside.size()), standing);
    // The newest: this start's and those of the rounds just before.
    std::sort(aside.begin(), aside.end());
    std::vector<std::string> newest;
    for (int k = start - standing + 1; k <= start; ++k)
      newest.push_back(ours + "# Sitzung " + std::to_string(k) + "\n");
    std::sort(newest.begin(), newest.end());
    EXPECT_EQ(aside, newest);
  }
}

}  // namespace
