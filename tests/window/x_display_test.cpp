// The real program on a real X display (Xvfb, 1366 x 768), driven by the
// robot style of program_window_test.cpp: what the display holds, read back
// from the X server. A broken input file's first box is drawn on the screen
// (not left black), and under a window manager (openbox, with a title bar as
// tall as a desktop's) the whole frame, title bar included, stands inside
// the screen's free room. Each test skips itself when a tool it needs is
// not installed (tools/install_packages.sh installs them).
#include <gtest/gtest.h>

#include <QImage>
#include <QRect>
#include <QString>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "frame/main_menu.h"
#include "platform/test_temp_dir.h"
#include "robot_run.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The tool's path on PATH, or empty.
std::string Tool(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  for (std::size_t at = 0; at <= dirs.size();) {
    const std::size_t end = std::min(dirs.find(':', at), dirs.size());
    const fs::path candidate = fs::path(dirs.substr(at, end - at)) / name;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
    at = end + 1;
  }
  return "";
}

// What a command prints on standard output.
std::string Output_Of(const std::string& command) {
  std::string out;
  if (FILE* p = ::popen((command + " 2>/dev/null").c_str(), "r")) {
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, p)) > 0;) out.append(buffer, n);
    ::pclose(p);
  }
  return out;
}

// The numbers of a property xprop prints ("NAME(CARDINAL) = 1, 2, 3").
std::vector<int> Numbers(const std::string& text) {
  std::vector<int> numbers;
  const std::size_t at = text.find('=');
  if (at == std::string::npos) return numbers;
  const std::regex number("-?[0-9]+");
  for (std::sregex_iterator it(text.begin() + static_cast<long>(at), text.end(), number), end;
       it != end; ++it)
    numbers.push_back(std::stoi(it->str()));
  return numbers;
}

class X_Display : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* t : {"Xvfb", "xwininfo", "xprop"})
      if (Tool(t).empty()) GTEST_SKIP() << t << " is not installed (tools/install_packages.sh)";
    for (const char* sub : {"work", "capture", "private"}) fs::create_directories(dir_ / sub);
    // Xvfb picks a free display number and writes it to the pipe.
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const std::string fd = std::to_string(fds[1]);
    server_ = Spawn({Tool("Xvfb"), "-displayfd", fd, "-screen", "0", "1366x768x24", "-nolisten",
                     "tcp"});
    ::close(fds[1]);
    std::string number;
    char c;
    while (::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    ::close(fds[0]);
    ASSERT_FALSE(number.empty()) << "Xvfb did not start";
    display_ = ":" + number;
  }
  void TearDown() override {
    if (window_.joinable()) {
      dir_.Write("work/go", "");  // a window still waiting ends
      window_.join();
    }
    for (pid_t pid : {manager_, server_})
      if (pid > 0) {
        ::kill(pid, SIGTERM);
        ::kill(pid, SIGCONT);
        ::waitpid(pid, nullptr, 0);
      }
  }
  pid_t Spawn(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> env;
    for (char** e = environ; e && *e; ++e)
      if (std::string(*e).rfind("DISPLAY=", 0) != 0) env.push_back(*e);
    if (!display_.empty()) env.push_back("DISPLAY=" + display_);
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    if (::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
  }
  std::string X(const std::string& command) {
    return Output_Of("DISPLAY=" + display_ + " " + command);
  }
  // Starts the program on the display; the robot works through the steps.
  void Start_Window(const std::string& steps) {
    const Program_Run run = Robot_Program_Run(dir_.path(), steps, display_);
    window_ = std::thread([this, run] { result_ = Run_Program(run, dir_ / "capture"); });
  }
  // Waits for a file in the working folder, within the bound.
  bool Wait_For(const std::string& name, int seconds) {
    const auto end = Clock::now() + std::chrono::seconds(seconds);
    while (!fs::exists(dir_ / ("work/" + name))) {
      if (Clock::now() > end) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
  }
  Program_Result Window_Ended() {
    window_.join();
    return result_;
  }

  Test_Temp_Dir dir_;
  std::string display_;
  pid_t server_ = -1, manager_ = -1;
  std::thread window_;
  Program_Result result_;
};

const std::string kEnd = "button:" + std::to_string(DST_MENU_END);

// The first of a broken file's boxes, up before the menu is drawn: the
// display holds it drawn (light ground, dark text), not a black rectangle.
TEST_F(X_Display, FirstBoxOfABrokenFileIsDrawnOnTheScreen) {
  dir_.Write("work/comp_01.INP", " 2.53  # Datenversionsnummer\n# Norm\n 7\n");
  Start_Window("shot:first.png box box box " + kEnd + " button:1 box");
  const Program_Result r = Window_Ended();
  EXPECT_EQ(r.exit_code, 1) << r.err;
  QImage shot(QString::fromStdString(dir_ / "work/first.png"));
  ASSERT_FALSE(shot.isNull()) << r.err;
  ASSERT_GT(shot.width() * shot.height(), 100 * 40);
  int black = 0, light = 0;
  for (int y = 0; y < shot.height(); ++y)
    for (int x = 0; x < shot.width(); ++x) {
      const QColor c = shot.pixelColor(x, y);
      black += c.lightness() < 16;
      light += c.lightness() > 200;
    }
  const int all = shot.width() * shot.height();
  EXPECT_LT(black, all / 10) << black << " black of " << all;  // the text's strokes at most
  EXPECT_GT(light, all / 2) << light << " light of " << all;
}

// Under openbox with a tall title bar (40 px, as a desktop's) the window's
// frame, title bar included, stands inside the screen's free room once the
// main menu is up, however late the window manager framed it.
TEST_F(X_Display, WindowFrameStandsInsideTheScreenUnderAWindowManager) {
  if (Tool("openbox").empty()) GTEST_SKIP() << "openbox is not installed (tools/install_packages.sh)";
  dir_.Write("openbox.xml",
             "<?xml version=\"1.0\"?>\n"
             "<openbox_config xmlns=\"http://openbox.org/3.4/rc\"><theme>\n"
             "<font place=\"ActiveWindow\"><size>20</size></font>\n"
             "<font place=\"InactiveWindow\"><size>20</size></font>\n"
             "</theme></openbox_config>\n");
  manager_ = Spawn({Tool("openbox"), "--sm-disable", "--config-file", dir_ / "openbox.xml"});
  std::vector<int> room;
  for (const auto end = Clock::now() + std::chrono::seconds(30);
       room.size() < 4 && Clock::now() < end;
       std::this_thread::sleep_for(std::chrono::milliseconds(50)))
    room = Numbers(X("xprop -root _NET_WORKAREA"));
  ASSERT_GE(room.size(), 4u) << "openbox did not start";
  fs::copy_file(std::string(TORVA_SOURCE_ROOT) + "/examples/interior_column_01.INP",
                dir_ / "work/comp_01.INP");
  // The window manager frames the window late, after the program has drawn
  // its menu and its own timers have run: it is held meanwhile.
  ::kill(manager_, SIGSTOP);
  Start_Window("mark:menu wait:go " + kEnd + " button:1");
  const bool menu = Wait_For("menu", 180);
  std::this_thread::sleep_for(std::chrono::seconds(1));
  ::kill(manager_, SIGCONT);
  ASSERT_TRUE(menu);
  // The program's window: its class names it, its size tells it from the
  // boxes; where it stands and how wide the frame's edges are.
  const std::regex line("(0x[0-9a-f]+) \"torva[^\"]*\": \\(\"torva\" \"torva\"\\)\\s+([0-9]+)x([0-9]+)");
  QRect frame;
  const QRect free_room(room[0], room[1], room[2], room[3]);
  for (const auto end = Clock::now() + std::chrono::seconds(20); Clock::now() < end;
       std::this_thread::sleep_for(std::chrono::milliseconds(100))) {
    const std::string tree = X("xwininfo -root -tree");
    std::string id;
    for (std::sregex_iterator it(tree.begin(), tree.end(), line), stop; it != stop; ++it)
      if (std::stoi((*it)[2]) >= 800) id = (*it)[1];
    if (id.empty()) continue;
    const std::vector<int> edges = Numbers(X("xprop -id " + id + " _NET_FRAME_EXTENTS"));
    const std::string info = X("xwininfo -id " + id);
    std::smatch m;
    const std::regex geometry(
        "Absolute upper-left X: +(-?[0-9]+)\\s+Absolute upper-left Y: +(-?[0-9]+)[\\s\\S]*"
        "Width: ([0-9]+)\\s+Height: ([0-9]+)");
    if (edges.size() < 4 || !std::regex_search(info, m, geometry)) continue;
    const QRect client(std::stoi(m[1]), std::stoi(m[2]), std::stoi(m[3]), std::stoi(m[4]));
    frame = client.adjusted(-edges[0], -edges[2], edges[1], edges[3]);
    if (free_room.contains(frame)) break;
  }
  EXPECT_FALSE(frame.isNull()) << "the window was not framed";
  EXPECT_TRUE(free_room.contains(frame))
      << "frame " << frame.x() << "," << frame.y() << " " << frame.width() << "x"
      << frame.height() << " past the room " << room[2] << "x" << room[3];
  dir_.Write("work/go", "");
  const Program_Result r = Window_Ended();
  EXPECT_EQ(r.exit_code, 1) << r.err;
}

}  // namespace
