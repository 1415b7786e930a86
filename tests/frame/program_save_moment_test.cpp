// The save at the moment it happens, as processes on real files: another
// program's save that comes while the report is computed and written is
// not replaced unasked (the check is the last step before the input's
// rename), nor is a rewrite in place that keeps the size and puts the time
// back, nor another host's save behind a mount that keeps attributes;
// where the input cannot be locked the person is told once, and a lock
// that needs a descriptor open for writing is held; a start removes only
// the fresh files of its own whose writer is gone, never a person's file,
// never one whose writer is stopped, and lists no folder for it; a start
// and a view remove what a killed view left under a drawing's fresh name;
// a writer that finds every fresh name held says that other runs write the
// file; backups put aside stay bounded. The moments are made real by a
// preloaded library (fs_shim/fs_shim.cpp) that holds the program where it
// makes or places a file and makes flock fail as a file system without
// locks does; a FUSE file system (fs_shim/caching_fs.cpp) stands for a
// network mount.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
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
    run.unset_env = {"TORVA_SCRIPT",         "DISPLAY",
                     "WAYLAND_DISPLAY",      "QT_QPA_PLATFORM",
                     "TORVA_TEST_FLOCK",     "TORVA_TEST_HOLD_AT",
                     "TORVA_TEST_HOLD_MADE", "TORVA_TEST_NO_TMPFILE",
                     "TORVA_TEST_LISTINGS"};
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
  // Starts a run that waits where it places a file ending in ending (or,
  // with hold_kind TORVA_TEST_HOLD_MADE, where it has made a file whose
  // path holds ending); true once it waits there (the process id in
  // held_pid_), false at the bound.
  bool Start_Held(Program_Run run, const std::string& ending,
                  const char* hold_kind = "TORVA_TEST_HOLD_AT") {
    fs::remove(dir_ / "hold/held");
    fs::remove(dir_ / "hold/go");
    run.set_env.push_back({hold_kind, ending});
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
  static void Write_At(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
  }
  // Dates the file at path by its modification time, shift from now (as a
  // copy from a machine whose clock runs ahead or behind does); its change
  // time becomes now.
  static void Date_By(const std::string& path, std::chrono::hours shift) {
    fs::last_write_time(path, fs::file_time_type::clock::now() + shift);
  }
  static int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (std::size_t at = 0; (at = text.find(what, at)) != std::string::npos; at += what.size())
      ++n;
    return n;
  }

  // The FUSE file system of fs_shim/caching_fs.cpp mounted at dir_/mount
  // over dir_/backing (a file system that passes calls through, as sshfs
  // does, with no unnamed files); unmounted when it goes. Null, with why,
  // where it cannot be mounted here.
  struct Caching_Mount {
    std::string at;
    pid_t pid = 0;
    ~Caching_Mount() {
      ::umount2(at.c_str(), MNT_DETACH);
      ::kill(pid, SIGTERM);
      ::waitpid(pid, nullptr, 0);
    }
  };
  std::unique_ptr<Caching_Mount> Mount_Caching_Fs(std::string* why) {
#ifndef TORVA_TEST_CACHING_FS
    *why = "no FUSE file system built (libfuse3 missing)";
    return nullptr;
#else
    if (::access("/dev/fuse", R_OK | W_OK) != 0) {
      *why = "no /dev/fuse to mount through";
      return nullptr;
    }
    fs::create_directories(dir_ / "backing");
    fs::create_directories(dir_ / "mount");
    struct stat before {};
    if (::stat((dir_ / "mount").c_str(), &before) != 0) return nullptr;
    const pid_t fuse = ::fork();
    if (fuse == 0) {
      const int null = ::open("/dev/null", O_WRONLY);
      ::dup2(null, 1);
      ::dup2(null, 2);
      ::execl(TORVA_TEST_CACHING_FS, TORVA_TEST_CACHING_FS, (dir_ / "backing").c_str(),
              (dir_ / "mount").c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    if (fuse <= 0) {
      *why = "no process for the FUSE file system";
      return nullptr;
    }
    auto mount = std::make_unique<Caching_Mount>();
    mount->at = dir_ / "mount";
    mount->pid = fuse;
    bool mounted = false;
    for (int i = 0; i < 500 && !mounted; ++i) {
      struct stat now {};
      mounted = ::stat((dir_ / "mount").c_str(), &now) == 0 && now.st_dev != before.st_dev;
      if (!mounted) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (mounted) return mount;
    *why = "the FUSE file system cannot be mounted here";
    return nullptr;
#endif
  }

  // The folders a test of fresh names runs in: the local one, and the FUSE
  // mount (held in *mount) where one can be made, else a line says why not.
  std::vector<std::string> Places(std::unique_ptr<Caching_Mount>* mount) {
    std::string why;
    *mount = Mount_Caching_Fs(&why);
    if (!*mount) std::printf("the FUSE mount is left out: %s\n", why.c_str());
    std::vector<std::string> places = {dir_ / "work"};
    if (*mount) places.push_back(dir_ / "mount");
    return places;
  }
  // A refresh run of "comp" in folder, with unnamed files or (no_tmpfile
  // "1") without them.
  Program_Run Refresh_In(const std::string& folder, const char* no_tmpfile) {
    Program_Run run = Make_Run("", {{"TORVA_TEST_NO_TMPFILE", no_tmpfile}}, true);
    run.folder = folder;
    return run;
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
    // The reason in German.
    EXPECT_EQ(Count(r.err, "(das Dateisystem kennt keine Sperren)"), *c.flock_mode ? 1 : 0)
        << r.err;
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

// A refresh run killed (SIGKILL) after its new report took its fresh name
// and before that name moved over the old report leaves the whole new
// report under the fresh name, with unnamed files (named only for that
// moment) and without them (named from its making on). The next start of
// the component removes it.
TEST_F(ProgramSaveMoment, ReportLeftUnderItsFreshNameIsRemovedByTheNextStart) {
  for (const char* unnamed : {"0", "1"}) {
    SCOPED_TRACE(std::string("no unnamed files: ") + unnamed);
    Clear();
    Put("interior_column_01.INP", "comp_01.INP");
    dir_.Write("work/comp_01.OLI", "old report\n");
    ASSERT_TRUE(Start_Held(Make_Run("", {{"TORVA_TEST_NO_TMPFILE", unnamed}}, true), ".OLI"));
    ::kill(held_pid_, SIGKILL);
    const Program_Result killed = Ended();
    EXPECT_EQ(killed.exit_code, -1);
    EXPECT_EQ(Names(),
              (std::vector<std::string>{"comp_01.INP", "comp_01.OLI", "~torva1~comp_01.oli"}));
    EXPECT_EQ(Work("comp_01.OLI"), "old report\n");
    const std::string left = Work("~torva1~comp_01.oli");
    EXPECT_NE(left.find("Durchstanznachweis"), std::string::npos) << "not the whole new report";
    // Named more than two seconds before the next start.
    std::this_thread::sleep_for(std::chrono::milliseconds(3100));
    const Program_Result next = Run_Program(Make_Run("", {}, true), dir_ / "capture");
    EXPECT_EQ(next.exit_code, 1) << next.err;
    EXPECT_EQ(Names(), (std::vector<std::string>{"comp_01.INP", "comp_01.OLI"}));
    EXPECT_EQ(Work("comp_01.OLI"), left);
  }
}

// A view killed (SIGKILL) while it placed a drawing of the report beside
// it leaves the whole drawing under a fresh name that all the list's
// drawings share, with unnamed files and without them, in a local folder
// and behind a FUSE mount. The report of the long haunch numbers its
// drawings 1, 2, 4, 6, 7, 8 (a formula set as a picture takes a number and
// writes no file): a view killed at drawing 4 leaves it under the first
// fresh name, one killed at drawing 8 while the test holds that name (a
// writer at work) under the second. A view of an earlier version left
// drawing 8 under a fresh name of its own number. The next start of the
// component removes the first two, the next view of the list (oli_view)
// and the program's own view all three.
TEST_F(ProgramSaveMoment, DrawingLeftUnderItsFreshNameIsRemovedByTheNextStartOrView) {
  std::unique_ptr<Caching_Mount> mount;
  const std::vector<std::string> places = Places(&mount);
  const auto start = [this](const std::string& folder, const char* unnamed) {
    return Refresh_In(folder, unnamed);
  };
  const auto view = [this](const std::string& folder, const char* unnamed) {
    Program_Run run = Refresh_In(folder, unnamed);
    run.program = TORVA_OLI_VIEW;
    run.args = {"comp_01.OLI"};
    return run;
  };
  // The program's own view, then the end without saving.
  const auto own_view = [this](const std::string& folder) {
    Program_Run run = Make_Run("sheet 5\nsheet 8\nswitch 0\nsheet 1\n", {});
    run.folder = folder;
    return run;
  };
  std::vector<std::string> whole = {"comp_01.INP", "comp_01.OLI"};
  for (const char* number : {"001", "002", "004", "006", "007", "008"})
    whole.push_back(std::string("comp_01_zeichnung_") + number + ".svg");
  // Where each view is killed, and the fresh name it leaves there.
  const struct {
    const char* unnamed;
    const char* drawing;
    const char* fresh;
  } killed[] = {{"1", "_004.svg", "~torva1~comp_01_zeichnung.svg"},
                {"0", "_008.svg", "~torva2~comp_01_zeichnung.svg"}};
  const std::string earlier = "~torva3~comp_01_zeichnung_008.svg";
  for (const char* next : {"start", "view", "own view"}) {
    for (const std::string& folder : places) {
      SCOPED_TRACE(folder + ", removed by the next " + next);
      Program_Clear_Folder(folder);
      fs::copy_file(kExamples + "long_haunch_01.INP", folder + "/comp_01.INP");
      ASSERT_EQ(Run_Program(start(folder, "0"), dir_ / "capture").exit_code, 1);
      ASSERT_EQ(Run_Program(view(folder, "0"), dir_ / "capture").exit_code, 0);
      ASSERT_EQ(Program_Folder_Names(folder), whole);
      std::vector<std::string> left = whole;
      int held = -1;
      for (const auto& k : killed) {
        ASSERT_TRUE(Start_Held(view(folder, k.unnamed), k.drawing));
        ::kill(held_pid_, SIGKILL);
        EXPECT_EQ(Ended().exit_code, -1);
        left.push_back(k.fresh);
        std::sort(left.begin(), left.end());
        EXPECT_EQ(Program_Folder_Names(folder), left) << "no unnamed files: " << k.unnamed;
        EXPECT_EQ(Program_Read_File(folder + "/" + k.fresh),
                  Program_Read_File(folder + "/comp_01_zeichnung" + k.drawing));
        // The first leftover held as a writer at work holds its name.
        if (held < 0) {
          held = ::open((folder + "/" + k.fresh).c_str(), O_RDONLY);
          ASSERT_GE(held, 0);
          ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
        }
      }
      ::close(held);
      fs::copy_file(folder + "/comp_01_zeichnung_008.svg", folder + "/" + earlier);
    }
    // Named more than two seconds before the next start or view.
    std::this_thread::sleep_for(std::chrono::milliseconds(3100));
    for (const std::string& folder : places) {
      SCOPED_TRACE(folder + ", removed by the next " + next);
      const Program_Result r = Run_Program(*next == 's'   ? start(folder, "1")
                                           : *next == 'v' ? view(folder, "1")
                                                          : own_view(folder),
                                           dir_ / "capture");
      EXPECT_EQ(r.exit_code, *next == 's' ? 1 : 0) << r.err;
      std::vector<std::string> kept = whole;
      if (*next == 's') kept.push_back(earlier);
      std::sort(kept.begin(), kept.end());
      EXPECT_EQ(Program_Folder_Names(folder), kept);
    }
  }
}

// A start looks for a killed view's drawings without reading the report
// that stands beside it, whatever that holds or includes, and a view
// (oli_view) reads the list and what it includes once. The report includes
// the host's list of all load cases; a watch of the folder counts the
// opens of both by name.
TEST_F(ProgramSaveMoment, StartReadsNothingOfTheReportAndAViewReadsItOnce) {
  Put("long_haunch_01.INP", "comp_01.INP");
  ASSERT_EQ(Run_Program(Make_Run("", {}, true), dir_ / "capture").exit_code, 1);
  const std::string report = Work("comp_01.OLI") + "#INCLUDE\n%PROJ%_drstlkm.OLI\n";
  dir_.Write("work/_drstlkm.OLI", "#CONTENTS\n Alle Lastkollektive\n");
  // The opens of each name of the folder while run runs beside the report.
  const auto opens = [&](const Program_Run& run, int exit_code) {
    dir_.Write("work/comp_01.OLI", report);
    std::map<std::string, int> opened;
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    EXPECT_GE(watch, 0);
    EXPECT_GE(::inotify_add_watch(watch, (dir_ / "work").c_str(), IN_OPEN), 0);
    const Program_Result r = Run_Program(run, dir_ / "capture");
    EXPECT_EQ(r.exit_code, exit_code) << r.err;
    alignas(inotify_event) char events[4096];
    for (ssize_t n; (n = ::read(watch, events, sizeof events)) > 0;)
      for (ssize_t at = 0; at < n;) {
        const auto* e = reinterpret_cast<const inotify_event*>(events + at);
        if (e->len > 0) ++opened[e->name];
        at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
      }
    ::close(watch);
    return opened;
  };
  std::map<std::string, int> opened = opens(Make_Run("", {}, true), 1);
  EXPECT_GT(opened["comp_01.INP"], 0) << "the watch saw nothing of the start";
  EXPECT_EQ(opened["comp_01.OLI"], 0);
  EXPECT_EQ(opened["_drstlkm.OLI"], 0);
  Program_Run view = Make_Run("", {}, true);
  view.program = TORVA_OLI_VIEW;
  view.args = {"comp_01.OLI"};
  opened = opens(view, 0);
  EXPECT_EQ(opened["comp_01.OLI"], 1);
  EXPECT_EQ(opened["_drstlkm.OLI"], 1);
}

// A PDF writer (oli_view --pdf) killed while it placed the PDF leaves it
// under its fresh name, named by a file system without unnamed files. The
// next PDF writer removes it and writes the PDF: where it stands alone
// (the writer would take the next fresh name and leave it), and where three
// copies of it stand under the PDF's other fresh names, dated an hour ahead
// (copied with their times from a machine whose clock runs ahead); in a
// local folder and behind a FUSE mount.
TEST_F(ProgramSaveMoment, PdfLeftUnderItsFreshNamesIsRemovedByTheNextPdfWriter) {
  std::unique_ptr<Caching_Mount> mount;
  const std::vector<std::string> places = Places(&mount);
  const auto pdf = [this](const std::string& folder, const std::string& name) {
    Program_Run run = Refresh_In(folder, "1");
    run.program = TORVA_OLI_VIEW;
    run.args = {"--pdf", name, "comp_01.OLI"};
    return run;
  };
  const struct {
    const char* pdf;
    int copies;
  } cases[] = {{"alone.pdf", 0}, {"copied.pdf", 3}};
  for (const std::string& folder : places) {
    Program_Clear_Folder(folder);
    fs::copy_file(kExamples + "interior_column_01.INP", folder + "/comp_01.INP");
    ASSERT_EQ(Run_Program(Refresh_In(folder, "0"), dir_ / "capture").exit_code, 1);
    for (const auto& c : cases) {
      SCOPED_TRACE(folder + ", " + c.pdf);
      ASSERT_TRUE(Start_Held(pdf(folder, c.pdf), ".pdf"));
      ::kill(held_pid_, SIGKILL);
      EXPECT_EQ(Ended().exit_code, -1);
      const std::string left = folder + "/~torva1~" + c.pdf;
      ASSERT_EQ(Program_Read_File(left).rfind("%PDF-", 0), 0u);
      for (int slot = 2; slot <= 1 + c.copies; ++slot) {
        const std::string copy = folder + "/~torva" + std::to_string(slot) + "~" + c.pdf;
        Write_At(copy, Program_Read_File(left));
        Date_By(copy, std::chrono::hours(1));
      }
    }
    ASSERT_EQ(Program_Folder_Names(folder).size(), 7u);
  }
  // Named more than two seconds before the next writer.
  std::this_thread::sleep_for(std::chrono::milliseconds(3100));
  for (const std::string& folder : places) {
    for (const auto& c : cases) {
      SCOPED_TRACE(folder + ", " + c.pdf);
      const Program_Result r = Run_Program(pdf(folder, c.pdf), dir_ / "capture");
      EXPECT_EQ(r.exit_code, 0) << r.err;
      EXPECT_EQ(Program_Read_File(folder + "/" + c.pdf).rfind("%PDF-", 0), 0u);
    }
    EXPECT_EQ(Program_Folder_Names(folder),
              (std::vector<std::string>{"alone.pdf", "comp_01.INP", "comp_01.OLI", "copied.pdf"}));
  }
}

// What a start removes beside components "ic", "a" and "interior_column":
// only what stands under a fresh name of one of its files, is a regular
// file, is held by nobody and whose change time lies more than two seconds
// back (FreshNamesAreJudgedByTheirWriterAndTheirChangeTime holds the ages).
// Everything else stays: a person's files of every shape near those names
// (among them those an earlier version took for its own), another
// component's fresh files, a link or a folder under a fresh name.
TEST_F(ProgramSaveMoment, StartRemovesOnlyFreshFilesOfItsOwnWhoseWriterIsGone) {
  struct Name {
    const char* name;
    bool removed;
  };
  const Name old_ones[] = {
      // The program's own, writer gone.
      {"~torva1~ic_01.oli", true},
      {"~torva3~ic_01.inp", true},
      {"~torva2~ic_01.bak", true},
      {"~torva4~ic_01.pdf", true},
      {"~torva1~a_01.inp", true},
      {"~torva2~interior_column_01.oli", true},
      {"~torva3~ic_01_zeichnung.svg", true},
      {"~torva1~interior_column_01_zeichnung.svg", true},
      // A person's, of the shapes an earlier version removed.
      {"~c_notes1", false},
      {"~_backup", false},
      {"~_notes1", false},
      {"~_2024ab", false},
      {"~nterior_column_alt001", false},
      {"~NTERIOR_COLUMN_alt001", false},
      {"~c_01abcdef", false},
      {"~c_01.OLI", false},
      // Near the program's own names, but not one of them.
      {"~TORVA1~IC_01.OLI", false},
      {"~torva1~ic_01.oli.alt", false},
      {"~torva1~ic_01.ol", false},
      {"~torva5~ic_01.oli", false},
      {"~torva0~ic_01.oli", false},
      {"~torva1-ic_01.oli", false},
      {"torva1~ic_01.oli", false},
      {"~torva1~ic_02.oli", false},
      {"~torva1~ic_01.err", false},
      // Near the drawings' fresh names, but not one of them.
      {"~torva1~ic_01_zeichnung_001.svg", false},
      {"~torva1~ic_01_zeichnung.svg.alt", false},
      {"~torva5~ic_01_zeichnung.svg", false},
      {"~TORVA1~IC_01_ZEICHNUNG.SVG", false},
      {"~torva1~ic_01_zeichnung.pdf", false},
      {"~torva1~ic_02_zeichnung.svg", false},
      {"~torva1~i_01_zeichnung.svg", false},
      {"torva1~ic_01_zeichnung.svg", false},
      // Another component's, whose name begins this one's or ends it.
      {"~torva1~i_01.oli", false},
      {"~torva1~interior_01.oli", false},
      {"~torva1~column_01.inp", false},
  };
  Clear();
  for (const Name& n : old_ones) dir_.Write(std::string("work/") + n.name, "kept?\n");
  // Held by a live writer (this process), and old.
  dir_.Write("work/~torva2~ic_01.oli", "being written\n");
  const int held_fd = ::open((dir_ / "work/~torva2~ic_01.oli").c_str(), O_RDONLY);
  ASSERT_GE(held_fd, 0);
  ASSERT_EQ(::flock(held_fd, LOCK_EX | LOCK_NB), 0);
  // A link and a folder under fresh names.
  dir_.Write("work/notes.txt", "the person's\n");
  fs::create_symlink("notes.txt", dir_ / "work/~torva3~ic_01.oli");
  fs::create_directories(dir_ / "work/~torva4~ic_01.oli");
  std::this_thread::sleep_for(std::chrono::milliseconds(3100));
  std::vector<std::string> kept = {"notes.txt", "~torva2~ic_01.oli", "~torva3~ic_01.oli",
                                   "~torva4~ic_01.oli"};
  for (const Name& n : old_ones)
    if (!n.removed) kept.push_back(n.name);
  // Refresh runs: "ic" without an input (it ends without a report, after the start).
  for (const char* component : {"ic", "a", "interior_column"}) {
    Program_Run run = Make_Run("", {}, true);
    run.args[0] = component;
    const Program_Result r = Run_Program(run, dir_ / "capture");
    EXPECT_EQ(r.exit_code, 0) << component << r.err;
  }
  ::close(held_fd);
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(Names(), kept);
  EXPECT_EQ(Work("notes.txt"), "the person's\n");
  EXPECT_TRUE(fs::is_symlink(dir_ / "work/~torva3~ic_01.oli"));
}

// A fresh name is judged by its writer and its change time, which the file
// system alone sets; its modification time is not asked. Each half on its
// own, in a local folder and behind a FUSE mount, by a refresh run:
// - a live writer's fresh name stays however old (both times far back);
// - a dead writer's fresh name whose change time is young stays, though
//   its modification time lies ten years back;
// - four dead writers' fresh names of the report whose modification time
//   lies an hour ahead (copied with their times from a machine whose clock
//   runs ahead) and whose change time more than two seconds back are
//   removed, and the report is written.
// The test holds the young name young: while the run lasts it renews the
// name's change time every 50 ms (a chmod, which leaves its modification
// time ten years back), however long a busy machine takes to start.
TEST_F(ProgramSaveMoment, FreshNamesAreJudgedByTheirWriterAndTheirChangeTime) {
  std::unique_ptr<Caching_Mount> mount;
  const std::vector<std::string> places = Places(&mount);
  const std::string input = Program_Read_File(kExamples + "interior_column_01.INP");
  constexpr auto kTenYears = std::chrono::hours(-24 * 3652);
  std::vector<int> writers(places.size(), -1);
  for (std::size_t p = 0; p < places.size(); ++p) {
    const std::string& folder = places[p];
    Program_Clear_Folder(folder);
    Write_At(folder + "/comp_01.INP", input);
    Write_At(folder + "/comp_01.OLI", "old report\n");
    for (const char* slot : {"1", "2", "3", "4"}) {
      const std::string left = folder + "/~torva" + slot + "~comp_01.oli";
      Write_At(left, "left\n");
      Date_By(left, std::chrono::hours(1));
    }
    const std::string live = folder + "/~torva1~comp_01.inp";
    Write_At(live, "being written\n");
    Date_By(live, kTenYears);
    writers[p] = ::open(live.c_str(), O_RDONLY);
    ASSERT_GE(writers[p], 0);
    ASSERT_EQ(::flock(writers[p], LOCK_EX | LOCK_NB), 0);
  }
  // Every name made so far changed more than two seconds before the start
  // (a busier machine only makes them older).
  std::this_thread::sleep_for(std::chrono::milliseconds(3100));
  for (std::size_t p = 0; p < places.size(); ++p) {
    const std::string& folder = places[p];
    SCOPED_TRACE(folder);
    const std::string young = folder + "/~torva2~comp_01.inp";
    Write_At(young, "just made\n");
    Date_By(young, kTenYears);
    std::atomic<bool> done{false};
    std::atomic<int> renewed{0};
    std::thread keep_young([&] {
      while (!done) {
        if (::chmod(young.c_str(), 0644) == 0) ++renewed;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
      }
    });
    const Program_Result r = Run_Program(Refresh_In(folder, "0"), dir_ / "capture");
    done = true;
    keep_young.join();
    ::close(writers[p]);
    EXPECT_GT(renewed, 0);
    EXPECT_EQ(r.exit_code, 1) << r.err;
    EXPECT_EQ(r.err.find("kann nicht geschrieben werden"), std::string::npos) << r.err;
    EXPECT_NE(Program_Read_File(folder + "/comp_01.OLI").find("Durchstanznachweis"),
              std::string::npos);
    EXPECT_EQ(Program_Folder_Names(folder),
              (std::vector<std::string>{"comp_01.INP", "comp_01.OLI", "~torva1~comp_01.inp",
                                        "~torva2~comp_01.inp"}));
    struct stat kept {};
    ASSERT_EQ(::stat(young.c_str(), &kept), 0);
    EXPECT_LT(kept.st_mtim.tv_sec, ::time(nullptr) - 3600);  // its modification time not asked
  }
}

// A fifth and a sixth writer of the report while four are at work (each
// holds one of the report's fresh names, waiting where it places the
// report): both keep the old report and say why, naming the file, in a
// refresh run and to a person at the sheets (a scripted save); the four
// then place theirs.
TEST_F(ProgramSaveMoment, WritersBeyondTheFreshNamesSayOthersWriteTheFile) {
  const std::string why =
      "comp_01.OLI kann nicht geschrieben werden (andere Läufe des Programms schreiben die "
      "Datei gerade)";
  for (const char* unnamed : {"0", "1"}) {
    SCOPED_TRACE(std::string("no unnamed files: ") + unnamed);
    Clear();
    Put("interior_column_01.INP", "comp_01.INP");
    dir_.Write("work/comp_01.OLI", "old report\n");
    std::vector<std::thread> writers;
    for (int i = 0; i < 4; ++i) {
      const std::string hold = dir_ / ("hold" + std::to_string(i));
      fs::remove_all(hold);
      fs::create_directories(hold);
      fs::create_directories(hold + "/capture");
      Program_Run run = Make_Run("", {{"TORVA_TEST_NO_TMPFILE", unnamed}}, true);
      for (auto& [name, value] : run.set_env)
        if (name == "TORVA_TEST_HOLD_DIR") value = hold;
      run.set_env.push_back({"TORVA_TEST_HOLD_AT", ".OLI"});
      writers.emplace_back([run, hold] { Run_Program(run, hold + "/capture"); });
      bool held = false;
      for (const auto end = Clock::now() + std::chrono::seconds(kTimeout);
           !held && Clock::now() < end;) {
        held = fs::exists(hold + "/held");
        if (!held) std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
      EXPECT_TRUE(held) << "writer " << i << " did not reach the report's placing";
    }
    const Program_Result fifth =
        Run_Program(Make_Run("", {{"TORVA_TEST_NO_TMPFILE", unnamed}}, true), dir_ / "capture");
    EXPECT_NE(fifth.err.find("comp_01.OLI: Die Ergebnisliste konnte nicht geschrieben werden.\n" +
                             why + "\n"),
              std::string::npos)
        << fifth.err;
    const Program_Result sixth =
        Run_Program(Make_Run(kSave, {{"TORVA_TEST_NO_TMPFILE", unnamed}}), dir_ / "capture");
    EXPECT_NE(sixth.err.find(std::string(*unnamed == '1' ? "öffnen" : "Schreiben") +
                             " des Ergebnisfiles!\n  " + why + "\n"),
              std::string::npos)
        << sixth.err;
    EXPECT_EQ(Work("comp_01.OLI"), "old report\n");
    for (int i = 0; i < 4; ++i) dir_.Write("hold" + std::to_string(i) + "/go", "");
    for (std::thread& writer : writers) writer.join();
    EXPECT_NE(Work("comp_01.OLI").find("Durchstanznachweis"), std::string::npos);
    for (const std::string& name : Names())
      EXPECT_EQ(name.find("~torva"), std::string::npos) << name;
  }
}

// A writer stopped between making its fresh file and locking it (on a file
// system without unnamed files, where the fresh file is named from its
// making on) keeps it: a start meanwhile, when the file is old enough for
// its writer to seem gone, leaves it, and the stopped run, let go, puts its
// report in place.
TEST_F(ProgramSaveMoment, FreshFileOfAWriterStoppedBeforeItsLockStays) {
  Put("interior_column_01.INP", "comp_01.INP");
  dir_.Write("work/comp_01.OLI", "old report\n");
  // Held where it made the report's fresh file (the only file a refresh run
  // makes new, whatever the form of its name).
  ASSERT_TRUE(Start_Held(Make_Run("", {{"TORVA_TEST_NO_TMPFILE", "1"}}, true), "omp_",
                         "TORVA_TEST_HOLD_MADE"));
  ::kill(held_pid_, SIGSTOP);
  std::this_thread::sleep_for(std::chrono::milliseconds(3100));
  // Another start of the component: a refresh run (with unnamed files).
  fs::create_directories(dir_ / "capture2");
  const Program_Result other = Run_Program(Make_Run("", {}, true), dir_ / "capture2");
  EXPECT_EQ(other.exit_code, 1) << other.err;
  EXPECT_TRUE(fs::exists(dir_ / "work/~torva1~comp_01.oli"));
  const std::string others = Work("comp_01.OLI");
  EXPECT_NE(others, "old report\n");
  ::kill(held_pid_, SIGCONT);
  Go();
  const Program_Result held = Ended();
  EXPECT_EQ(held.exit_code, 1) << held.err;
  EXPECT_EQ(held.err.find("Fehler beim Schreiben"), std::string::npos) << held.err;
  EXPECT_EQ(Names(), (std::vector<std::string>{"comp_01.INP", "comp_01.OLI"}));
  EXPECT_EQ(Work("comp_01.OLI"), others);  // the same input, the same report
}

// A run beside many files reads none of their names: no folder of the
// component is listed, whatever fresh files stand beside it, neither by a
// refresh run nor by a scripted run that saves.
TEST_F(ProgramSaveMoment, RunListsNoFolderOfTheComponent) {
  Put("interior_column_01.INP", "comp_01.INP");
  for (int i = 0; i < 300; ++i) dir_.Write("work/c" + std::to_string(i) + "_01.INP", "");
  // Held by a live writer (this process): it stands through both runs.
  dir_.Write("work/~torva1~comp_01.oli", "being written\n");
  const int held_fd = ::open((dir_ / "work/~torva1~comp_01.oli").c_str(), O_RDONLY);
  ASSERT_GE(held_fd, 0);
  ASSERT_EQ(::flock(held_fd, LOCK_EX | LOCK_NB), 0);
  const std::string listings = dir_ / "listings";
  for (const char* script : {"", kSave}) {
    SCOPED_TRACE(std::string("script: ") + script);
    fs::remove(listings);
    const Program_Result r = Run_Program(
        Make_Run(script, {{"TORVA_TEST_LISTINGS", listings}}, !*script), dir_ / "capture");
    EXPECT_EQ(r.exit_code, 1) << r.err;
    const std::string listed = fs::exists(listings) ? dir_.Read("listings") : "";
    EXPECT_EQ(listed.find(dir_ / "work"), std::string::npos) << listed;
  }
  ::close(held_fd);
  EXPECT_TRUE(fs::exists(dir_ / "work/~torva1~comp_01.oli"));
}

// A start opens the input for reading only: a file watcher sees no write
// of an input that a run read and did not save. (Where locks are taken only
// through descriptors open for writing, a session's lock needs one: that
// road is held by LockNeedingADescriptorForWritingHoldsTheComponent.)
TEST_F(ProgramSaveMoment, StartOpensTheInputForReadingOnly) {
  Put("interior_column_01.INP", "comp_01.INP");
  const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  ASSERT_GE(watch, 0);
  ASSERT_GE(::inotify_add_watch(watch, (dir_ / "work/comp_01.INP").c_str(),
                                IN_CLOSE_WRITE | IN_MODIFY | IN_OPEN),
            0);
  // A run that reads the input and ends without saving.
  const Program_Result r =
      Run_Program(Make_Run("sheet 8\nswitch 0\nsheet 1\n", {}), dir_ / "capture");
  EXPECT_EQ(r.exit_code, 0) << r.err;
  int opened = 0, written = 0;
  alignas(inotify_event) char events[4096];
  for (ssize_t n; (n = ::read(watch, events, sizeof events)) > 0;)
    for (ssize_t at = 0; at < n;) {
      const auto* e = reinterpret_cast<const inotify_event*>(events + at);
      opened += (e->mask & IN_OPEN) ? 1 : 0;
      written += (e->mask & (IN_CLOSE_WRITE | IN_MODIFY)) ? 1 : 0;
      at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
    }
  ::close(watch);
  EXPECT_GT(opened, 0) << "the watch saw nothing of the run";
  EXPECT_EQ(written, 0);
}

// Another host saves the input while a run works on it behind a mount that
// keeps what it was told of names and attributes for a minute (sshfs, NFS):
// a stat() through the mount does not see the save, but the check at the
// rename opens the file and reads it anew, sees it and keeps it.
TEST_F(ProgramSaveMoment, AnotherHostsSaveBehindACachingMountIsSeen) {
  std::string why;
  const auto mount = Mount_Caching_Fs(&why);
  if (!mount) GTEST_SKIP() << why;
  const std::string ours = Program_Read_File(kExamples + "interior_column_01.INP");
  const std::string theirs = Program_Read_File(kExamples + "edge_column_01.INP");
  for (const bool renamed_over : {true, false}) {
    SCOPED_TRACE(renamed_over ? "a new file renamed over it" : "rewritten in place");
    dir_.Write("backing/comp_01.INP", ours);
    fs::remove(dir_ / "backing/comp_01.OLI");
    Program_Run run = Make_Run(kSave, {});
    run.folder = dir_ / "mount";
    ASSERT_TRUE(Start_Held(run, ".OLI"));
    // The mount says what it was told before.
    struct stat seen {};
    ASSERT_EQ(::stat((dir_ / "mount/comp_01.INP").c_str(), &seen), 0);
    // The other host's save, made in the folder itself.
    if (renamed_over) {
      dir_.Write("backing/other.tmp", theirs);
      fs::rename(dir_ / "backing/other.tmp", dir_ / "backing/comp_01.INP");
    } else {
      std::ofstream(dir_ / "backing/comp_01.INP", std::ios::binary | std::ios::trunc) << theirs;
    }
    struct stat still {};
    ASSERT_EQ(::stat((dir_ / "mount/comp_01.INP").c_str(), &still), 0);
    EXPECT_EQ(still.st_size, seen.st_size) << "the mount keeps no attributes: nothing is shown";
    Go();
    const Program_Result r = Ended();
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_NE(r.err.find(kChangedNote), std::string::npos) << r.err;
    EXPECT_EQ(dir_.Read("backing/comp_01.INP"), theirs);
  }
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
