// The real program on a real X display (Xvfb, 1366 x 768), driven by the
// robot style of program_window_test.cpp: what the display holds, read back
// from the X server. A broken input file's first box is drawn on the screen
// (not left black), and under a window manager (openbox, with a title bar as
// tall as a desktop's) the whole frame, title bar included, stands inside
// the screen's free room. Keys typed through the X server on the load sheet
// keep every load case, Tab round a sheet stops only where it shows where
// the keyboard is, and a case added by a click leaves the rows in place but
// for what shows the new case. Each test has an X server of its own
// (x_server.h) and skips itself when a tool it needs is not installed
// (tools/install_packages.sh installs them).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QImage>
#include <QRect>
#include <QString>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "frame/geometry_sheet.h"
#include "frame/input_data.h"
#include "frame/input_file.h"
#include "frame/main_menu.h"
#include "platform/test_temp_dir.h"
#include "robot_run.h"
#include "saved_input.h"
#include "x_server.h"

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
 public:
  void SetUp() override {
    for (const char* t : {"Xvfb", "xwininfo", "xprop"})
      if (Tool(t).empty()) GTEST_SKIP() << t << " is not installed (tools/install_packages.sh)";
    for (const char* sub : {"work", "capture", "private"}) fs::create_directories(dir_ / sub);
    // The test's own server on the display it chose.
    std::string why;
    ASSERT_TRUE(server_.Start(Tool("Xvfb"), dir_ / "xvfb.log", "1366x768x24", 60, &why)) << why;
    display_ = server_.Display();
  }
  void TearDown() override {
    if (window_.joinable()) {
      dir_.Write("work/go", "");  // a window still waiting ends
      window_.join();
    }
    if (manager_ > 0) {
      ::kill(manager_, SIGTERM);
      ::kill(manager_, SIGCONT);
      ::waitpid(manager_, nullptr, 0);
    }
    server_.Stop();
  }
  // Starts a tool on the display; what it says on its standard error goes
  // to log (a file of the test's folder), where given.
  pid_t Spawn(const std::vector<std::string>& args, const std::string& log = "/dev/null") {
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
    posix_spawn_file_actions_addopen(&actions, 2, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    pid_t pid = -1;
    if (::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
  }
  std::string X(const std::string& command) {
    return Output_Of("DISPLAY=" + display_ + " " + command);
  }
  // What a failure names of the display: its server, whether openbox runs,
  // the windows a client finds on it, and what the program (with the
  // robot's steps done) said so far.
  std::string Display_State() {
    return "\n" + server_.State() +
           (manager_ > 0 ? std::string("openbox ") +
                               (X_Server::Process_Runs(manager_) ? "runs" : "is gone") + "\n"
                         : "") +
           manager_ends_ + "the display's windows:\n" + X("xwininfo -root -tree") +
           "the program's stderr so far:\n" + Program_Read_File(dir_ / "capture/stderr");
  }
  // Starts the program on the display; the robot works through the steps.
  void Start_Window(const std::string& steps) {
    const Program_Run run = Robot_Program_Run(dir_.path(), steps, display_);
    window_ = std::thread([this, run] { result_ = Run_Program(run, dir_ / "capture"); });
  }
  // Waits for a file the robot writes in the working folder, within the
  // bound; a failure says what it waited for and what was seen then.
  testing::AssertionResult Wait_For(const std::string& name, int seconds) {
    const auto end = Clock::now() + std::chrono::seconds(seconds);
    while (!fs::exists(dir_ / ("work/" + name))) {
      if (Clock::now() > end)
        return testing::AssertionFailure()
               << "waited " << seconds << " s for the robot to write work/" << name
               << "; saw:" << Display_State();
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return testing::AssertionSuccess();
  }
  Program_Result Window_Ended() {
    window_.join();
    return result_;
  }
  // Starts openbox with a title bar as tall as a desktop's (40 px); the
  // screen's free room it leaves, or empty when it did not start.
  QRect Start_Window_Manager() {
    dir_.Write("openbox.xml",
               "<?xml version=\"1.0\"?>\n"
               "<openbox_config xmlns=\"http://openbox.org/3.4/rc\"><theme>\n"
               "<font place=\"ActiveWindow\"><size>20</size></font>\n"
               "<font place=\"InactiveWindow\"><size>20</size></font>\n"
               "</theme></openbox_config>\n");
    // An openbox that ends before it has taken the screen is started once
    // more, twice at the most; how each ended is kept for a failure.
    std::vector<int> room;
    for (int start = 0; start < 3 && room.size() < 4; ++start) {
      manager_ = Spawn({Tool("openbox"), "--sm-disable", "--config-file", dir_ / "openbox.xml"},
                       dir_ / "openbox.log");
      for (const auto end = Clock::now() + std::chrono::seconds(30);
           manager_ > 0 && room.size() < 4 && Clock::now() < end;
           std::this_thread::sleep_for(std::chrono::milliseconds(50))) {
        room = Numbers(X("xprop -root _NET_WORKAREA"));
        int status = 0;
        if (room.size() < 4 && ::waitpid(manager_, &status, WNOHANG) == manager_) {
          manager_ends_ += "openbox ended " +
                           (WIFSIGNALED(status) ? "by signal " + std::to_string(WTERMSIG(status))
                                                : "with " + std::to_string(WEXITSTATUS(status))) +
                           "\n";
          manager_ = -1;
        }
      }
      if (manager_ > 0) break;  // it runs: the screen's room or the bound
    }
    return room.size() < 4 ? QRect() : QRect(room[0], room[1], room[2], room[3]);
  }
  // A top-level window of the program as the X server holds it: its id,
  // where its inside stands and its frame (the window manager's edges
  // added where one framed it).
  struct Shown {
    std::string id;
    QRect inside, frame;
  };
  // The top-level window whose title starts with `title` and that is at
  // least `least_width` wide; no id while there is none.
  Shown Window_Of(const std::string& title, int least_width = 0) {
    const std::regex line("(0x[0-9a-f]+) \"" + title +
                          "[^\"]*\": \\(\"torva\" \"torva\"\\)\\s+([0-9]+)x([0-9]+)");
    const std::string tree = X("xwininfo -root -tree");
    std::string id;
    for (std::sregex_iterator it(tree.begin(), tree.end(), line), stop; it != stop; ++it)
      if (std::stoi((*it)[2]) >= least_width) id = (*it)[1];
    if (id.empty()) return {};
    std::vector<int> edges = Numbers(X("xprop -id " + id + " _NET_FRAME_EXTENTS"));
    if (manager_ <= 0) edges = {0, 0, 0, 0};
    const std::string info = X("xwininfo -id " + id);
    std::smatch m;
    const std::regex geometry(
        "Absolute upper-left X: +(-?[0-9]+)\\s+Absolute upper-left Y: +(-?[0-9]+)[\\s\\S]*"
        "Width: ([0-9]+)\\s+Height: ([0-9]+)");
    if (edges.size() < 4 || !std::regex_search(info, m, geometry)) return {};
    const QRect inside(std::stoi(m[1]), std::stoi(m[2]), std::stoi(m[3]), std::stoi(m[4]));
    return {id, inside, inside.adjusted(-edges[0], -edges[2], edges[1], edges[3])};
  }
  QRect Frame_Of(const std::string& title, int least_width = 0) {
    return Window_Of(title, least_width).frame;
  }
  // Whether the window `upper` stands above the window `lower`: xwininfo
  // lists the windows from the top of the stack down, each inside its
  // window manager's frame.
  bool Stands_Above(const std::string& upper, const std::string& lower) {
    const std::string tree = X("xwininfo -root -tree");
    const std::size_t a = tree.find(upper + " "), b = tree.find(lower + " ");
    return a != std::string::npos && b != std::string::npos && a < b;
  }
  // A person's click (the left button) through the X server at a point of
  // the program's window (its inside's pixels), where a window manager sees
  // it as well.
  void Click(const std::string& window, QPoint at) {
    X("xdotool mousemove --sync --window " + window + " " + std::to_string(at.x()) + " " +
      std::to_string(at.y()) + " click 1");
  }

  // A point the robot wrote ("<x> <y>", screen pixels) to a file of the
  // working folder.
  QPoint Point(const std::string& name) {
    int x = 0, y = 0;
    std::ifstream(dir_ / ("work/" + name)) >> x >> y;
    return QPoint(x, y);
  }
  // What a person does through xdotool, given its time as a person's: the
  // program takes each key in turn.
  void Person(const std::string& what) {
    X("xdotool " + what);
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
  }
  void Click_Screen(QPoint at) {
    Person("mousemove --sync " + std::to_string(at.x()) + " " + std::to_string(at.y()) +
           " click 1");
  }
  // The load cases of the file saved, once the person's typing is done and
  // the run has ended as the steps end it.
  Dst_Load_List Saved_Loads() {
    dir_.Write("work/typed", "");
    const Program_Result r = Window_Ended();
    EXPECT_EQ(r.exit_code, 1) << r.err;
    Dst_Input_Record input;
    Dst_Load_List loads;
    EXPECT_EQ(Program_Read_Input(dir_ / "work/comp_01.INP", &input, &loads), 0) << r.err;
    return loads;
  }

  Test_Temp_Dir dir_;
  std::string display_;
  X_Server server_;
  pid_t manager_ = -1;
  std::string manager_ends_;  // how each openbox that ended early ended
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
  EXPECT_EQ(r.exit_code, 1) << r.err << Display_State();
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
  const QRect free_room = Start_Window_Manager();
  ASSERT_FALSE(free_room.isEmpty()) << "openbox did not start; it said:\n"
                                    << Program_Read_File(dir_ / "openbox.log") << Display_State();
  fs::copy_file(std::string(TORVA_SOURCE_ROOT) + "/examples/interior_column_01.INP",
                dir_ / "work/comp_01.INP");
  // The window manager frames the window late, after the program has drawn
  // its menu and its own timers have run: it is held meanwhile.
  ::kill(manager_, SIGSTOP);
  Start_Window("mark:menu wait:go " + kEnd + " button:1");
  const testing::AssertionResult menu = Wait_For("menu", 180);
  std::this_thread::sleep_for(std::chrono::seconds(1));
  ::kill(manager_, SIGCONT);
  ASSERT_TRUE(menu);
  // The program's window: its class names it, its size tells it from the
  // boxes; where it stands and how wide the frame's edges are.
  QRect frame;
  for (const auto end = Clock::now() + std::chrono::seconds(60); Clock::now() < end;
       std::this_thread::sleep_for(std::chrono::milliseconds(100))) {
    frame = Frame_Of("torva", 800);
    if (!frame.isNull() && free_room.contains(frame)) break;
  }
  EXPECT_FALSE(frame.isNull()) << "waited 60 s for openbox to frame the window; saw:"
                               << Display_State();
  EXPECT_TRUE(free_room.contains(frame))
      << "frame " << frame.x() << "," << frame.y() << " " << frame.width() << "x"
      << frame.height() << " past the room " << free_room.width() << "x" << free_room.height();
  dir_.Write("work/go", "");
  const Program_Result r = Window_Ended();
  EXPECT_EQ(r.exit_code, 1) << r.err;
}

// Reads the places the robot wrote ("<name> x y width height" a line).
std::map<std::string, QRect> Places(const fs::path& file) {
  std::map<std::string, QRect> places;
  std::ifstream in(file);
  std::string name;
  int x, y, w, h;
  while (in >> name >> x >> y >> w >> h) places[name] = QRect(x, y, w, h);
  return places;
}

// The help window, opened from the menu's "Hilfe" before a sheet, once a
// person's click on the menu has opened the geometry sheet: its whole frame
// (a window manager's title bar included) stands beside the sheet, over
// none of the sheet's buttons and none of the menu's, inside the screen's
// free room, wide enough to be read, and in front of the program's window,
// whose raising by the click leaves it seen whole. Without a window
// manager and under openbox.
void Help_Stands_Beside_The_Sheet(X_Display& t, bool manager) {
  if (Tool("xdotool").empty())
    GTEST_SKIP() << "xdotool is not installed (tools/install_packages.sh)";
  QRect room(0, 0, 1366, 768);
  if (manager) {
    room = t.Start_Window_Manager();
    ASSERT_FALSE(room.isEmpty()) << "openbox did not start; it said:\n"
                                 << Program_Read_File(t.dir_ / "openbox.log") << t.Display_State();
  }
  fs::copy_file(std::string(TORVA_SOURCE_ROOT) + "/examples/interior_column_01.INP",
                t.dir_ / "work/comp_01.INP");
  fs::copy_file(std::string(TORVA_SOURCE_ROOT) + "/hostenv/EXEC/9K-TORVA/torva.hlp",
                t.dir_ / "private/torva.hlp");
  const auto button = [](int code) { return "button:" + std::to_string(code); };
  t.Start_Window(
      "wait:framed places:menu wait:opened places:sheet wait:beside screen:screen.png "
      "helpshot:help.png wait:seen " +
      button(DST_GEO_CANCEL) + " " + kEnd + " button:1");
  // The program's window once it stands where it stays.
  X_Display::Shown window;
  for (const auto end = Clock::now() + std::chrono::seconds(180); Clock::now() < end;
       std::this_thread::sleep_for(std::chrono::milliseconds(100))) {
    window = t.Window_Of("torva", 800);
    if (!window.id.empty() && room.contains(window.frame)) break;
  }
  ASSERT_FALSE(window.id.empty())
      << "waited 180 s for the program's window to stand inside the room; saw:"
      << t.Display_State();
  t.dir_.Write("work/framed", "");
  ASSERT_TRUE(t.Wait_For("menu", 180));
  const std::map<std::string, QRect> menu = Places(t.dir_ / "work/menu");
  ASSERT_TRUE(menu.count(button(DST_MENU_HELP)) && menu.count(button(DST_MENU_GEOMETRY)));
  // Where a button is seen, in the pixels of the window's inside.
  const auto centre = [&](const std::string& name) {
    return menu.at(name).center() - menu.at("window").topLeft();
  };
  t.Click(window.id, centre(button(DST_MENU_HELP)));
  X_Display::Shown help;
  for (const auto end = Clock::now() + std::chrono::seconds(120);
       help.id.empty() && Clock::now() < end;
       std::this_thread::sleep_for(std::chrono::milliseconds(100)))
    help = t.Window_Of("Hilfe: ");
  ASSERT_FALSE(help.id.empty()) << "waited 120 s for a window \"Hilfe: ...\" after the click on "
                                << button(DST_MENU_HELP) << "; saw:" << t.Display_State();
  t.Click(window.id, centre(button(DST_MENU_GEOMETRY)));
  t.dir_.Write("work/opened", "");
  ASSERT_TRUE(t.Wait_For("sheet", 180));
  const std::map<std::string, QRect> sheet = Places(t.dir_ / "work/sheet");
  ASSERT_TRUE(sheet.count("sheet") && sheet.count(button(DST_GEO_CONFIRM)));
  const QRect on_screen = sheet.at("sheet");
  // The help window as the X server shows it, framed and placed; the
  // window manager frames it some time after it is shown.
  const auto clear = [&](const QRect& frame) {
    std::string over;
    for (const auto* places : {&menu, &sheet})
      for (const auto& [name, r] : *places)
        if (name != "sheet" && name != "window" && frame.intersects(r)) over += " " + name;
    if (frame.intersects(on_screen)) over += " the sheet";
    return over;
  };
  for (const auto end = Clock::now() + std::chrono::seconds(60); Clock::now() < end;
       std::this_thread::sleep_for(std::chrono::milliseconds(100))) {
    help = t.Window_Of("Hilfe: ");
    if (!help.id.empty() && clear(help.frame).empty() && room.contains(help.frame)) break;
  }
  ASSERT_FALSE(help.id.empty()) << "waited 60 s for the window \"Hilfe: ...\" beside the sheet;"
                                << " it is gone; saw:" << t.Display_State();
  const auto where = [](const QRect& r) {
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) +
           "x" + std::to_string(r.height());
  };
  EXPECT_EQ(clear(help.frame), "")
      << "waited 60 s for the help beside the sheet: help " << where(help.frame) << ", sheet "
      << where(on_screen) << "; saw:" << t.Display_State();
  EXPECT_TRUE(room.contains(help.frame)) << where(help.frame);
  EXPECT_TRUE(help.frame.left() > on_screen.right() || help.frame.right() < on_screen.left())
      << where(help.frame);
  EXPECT_GE(help.frame.width(), 300) << where(help.frame);
  EXPECT_GE(help.frame.height(), 400) << where(help.frame);
  // In front: above the program's window in the stack, and the screen shows
  // the help where it stands as the help paints itself.
  EXPECT_TRUE(t.Stands_Above(help.id, window.id)) << t.X("xwininfo -root -tree");
  t.dir_.Write("work/beside", "");
  ASSERT_TRUE(t.Wait_For("help.png", 60));
  const QImage screen(QString::fromStdString(t.dir_ / "work/screen.png"));
  const QImage painted(QString::fromStdString(t.dir_ / "work/help.png"));
  ASSERT_EQ(painted.size(), help.inside.size())
      << "the help paints itself " << painted.width() << "x" << painted.height()
      << ", the display shows it " << where(help.inside) << "; saw:" << t.Display_State();
  const QImage seen = screen.copy(help.inside);
  int same = 0;
  for (int y = 0; y < seen.height(); ++y)
    for (int x = 0; x < seen.width(); ++x) same += seen.pixel(x, y) == painted.pixel(x, y);
  EXPECT_GT(same, seen.width() * seen.height() * 95 / 100)
      << same << " of " << seen.width() * seen.height() << " pixels as the help paints them";
  t.dir_.Write("work/seen", "");
  const Program_Result r = t.Window_Ended();
  EXPECT_EQ(r.exit_code, 1) << r.err;
  // The screen as the robot saw it then, for a look.
  if (const char* folder = std::getenv("TORVA_WINDOW_PICTURES")) {
    std::error_code ignored;
    fs::copy_file(t.dir_ / "work/screen.png",
                  fs::path(folder) / (manager ? "help_beside_sheet_wm.png" : "help_beside_sheet.png"),
                  fs::copy_options::overwrite_existing, ignored);
  }
}

TEST_F(X_Display, HelpOpenedBeforeASheetStandsBesideItWithoutAWindowManager) {
  Help_Stands_Beside_The_Sheet(*this, false);
}

TEST_F(X_Display, HelpOpenedBeforeASheetStandsBesideItUnderAWindowManager) {
  if (Tool("openbox").empty()) GTEST_SKIP() << "openbox is not installed (tools/install_packages.sh)";
  Help_Stands_Beside_The_Sheet(*this, true);
}

// The example of several cases with its first two kept and the constant β
// (code 0), which greys the moments.
std::string Two_Cases_Constant_Beta() {
  std::string file =
      Program_Read_File(std::string(TORVA_SOURCE_ROOT) + "/examples/load_cases_01.INP");
  const std::string beta = "# beta\n 1 ", cases = "# Belastung\n 4 \n";
  const std::size_t beta_at = file.find(beta), cases_at = file.find(cases);
  if (beta_at == std::string::npos || cases_at == std::string::npos) return "";
  file.replace(beta_at, beta.size(), "# beta\n 0 ");
  const std::size_t first = file.find(cases) + cases.size();
  const std::size_t third = file.find('\n', file.find('\n', first) + 1) + 1;
  const std::size_t rest = file.find('\n', file.find('\n', third) + 1) + 1;
  return file.substr(0, file.find(cases)) + "# Belastung\n 2 \n" +
         file.substr(first, third - first) + file.substr(rest);
}

// The example's first two cases with the constant β as the component's file.
void Write_Two_Cases(X_Display& t) {
  const std::string file = Two_Cases_Constant_Beta();
  ASSERT_FALSE(file.empty());
  t.dir_.Write("work/comp_01.INP", file);
}

// The load sheet worked with the keys through the X server, as a person
// types a list: two cases with the moments greyed (a constant β), a click
// on the first case's name, "Eins", Tab (the situation), Tab (V_Ed), Tab,
// "Zwei", Enter. The third Tab reaches the second case's name, not its
// delete button: the file saved holds both cases, named "Eins" and "Zwei".
// Before, "Zwei" was lost on the delete button and Enter deleted the case.
TEST_F(X_Display, TypingTabAndEnterOnTheLoadSheetKeepEveryCase) {
  if (Tool("xdotool").empty())
    GTEST_SKIP() << "xdotool is not installed (tools/install_packages.sh)";
  ASSERT_NO_FATAL_FAILURE(Write_Two_Cases(*this));
  Start_Window("button:" + std::to_string(DST_MENU_LOADS) +
               " cell:1:1:cell wait:typed button:200 " + kEnd + " button:1");
  ASSERT_TRUE(Wait_For("cell", 180));
  const QPoint cell = Point("cell");
  ASSERT_GT(cell.x(), 0);
  Click_Screen(cell);
  Person("type --delay 80 Eins");
  for (int k = 0; k < 3; ++k) Person("key Tab");
  Person("type --delay 80 Zwei");
  Person("key Return");
  const Dst_Load_List loads = Saved_Loads();
  ASSERT_EQ(loads.count(), 2);
  EXPECT_STREQ(loads.rows[0].name, "Eins");
  EXPECT_STREQ(loads.rows[1].name, "Zwei");
  EXPECT_DOUBLE_EQ(loads.rows[1].v_ed, 760.0);
}

// What had the keyboard at a stop (robot step focus:), in screen pixels:
// the widget and, for an area's keyboard frame, the frame it draws.
struct Stop {
  std::string name, kind;
  bool visible = false;
  QRect widget, frame;
  QImage screen;
  // Where the stop shows itself: the frame an area draws, else the widget.
  QRect Shown() const { return frame.isNull() ? widget : frame; }
  std::string Said() const {
    return name + " (" + kind + ") at " + std::to_string(Shown().x()) + "," +
           std::to_string(Shown().y()) + " " + std::to_string(Shown().width()) + "x" +
           std::to_string(Shown().height());
  }
};

Stop Read_Stop(const fs::path& file) {
  Stop s;
  std::ifstream in(file);
  std::string visible;
  int x, y, w, h;
  if (in >> s.name >> s.kind >> visible >> x >> y >> w >> h) {
    s.visible = visible == "1";
    s.widget = QRect(x, y, w, h);
    std::string element;
    if (in >> element >> x >> y >> w >> h) s.frame = QRect(x, y, w, h);
  }
  s.screen = QImage(QString::fromStdString(file.string() + ".png"));
  return s;
}

// The pixels that differ between two pictures inside a rectangle.
int Changed(const QImage& a, const QImage& b, const QRect& inside) {
  int changed = 0;
  const QRect r = inside.intersected(a.rect()).intersected(b.rect());
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x) changed += a.pixel(x, y) != b.pixel(x, y);
  return changed;
}

// Tab pressed `tabs` times through the X server on the sheet the steps
// open, after a click at the point the robot wrote to the file `click` (none
// where empty): at every stop a visible widget on the screen has the
// keyboard and shows it where it stands: its pixels (or those of the frame
// an area draws) differ from those of the nearest stop whose keyboard stood
// clear of them. Before, the main window, its canvas and the sheet's own
// frame took Tab with nothing shown.
void Tab_Shows_Every_Stop(X_Display& t, const std::string& open, const std::string& click, int tabs,
                          const std::string& close) {
  std::string steps = open + " wait:k0 focus:0:s0";
  for (int k = 1; k <= tabs; ++k)
    steps +=
        " wait:k" + std::to_string(k) + " focus:" + std::to_string(k) + ":s" + std::to_string(k);
  t.Start_Window(steps + " " + close + " " + kEnd + " button:1");
  if (!click.empty()) {
    ASSERT_TRUE(t.Wait_For(click, 180));
    ASSERT_GT(t.Point(click).x(), 0);
    t.Click_Screen(t.Point(click));
  }
  std::vector<Stop> stops;
  for (int k = 0; k <= tabs; ++k) {
    if (k > 0) t.X("xdotool key Tab");
    t.dir_.Write("work/k" + std::to_string(k), "");
    ASSERT_TRUE(t.Wait_For("s" + std::to_string(k), 180)) << "stop " << k;
    stops.push_back(Read_Stop(t.dir_ / ("work/s" + std::to_string(k))));
    ASSERT_FALSE(stops.back().screen.isNull()) << "stop " << k;
  }
  const Program_Result r = t.Window_Ended();
  EXPECT_EQ(r.exit_code, 1) << r.err;
  const auto around = [](const Stop& s) { return s.Shown().adjusted(-3, -3, 3, 3); };
  for (int k = 1; k <= tabs; ++k) {
    const Stop& s = stops[static_cast<std::size_t>(k)];
    SCOPED_TRACE("Tab " + std::to_string(k) + ": " + s.Said());
    EXPECT_TRUE(s.visible);
    EXPECT_TRUE(s.screen.rect().contains(s.Shown()));
    const Stop* clear = nullptr;
    for (int d = 1; !clear && d <= tabs; ++d)
      for (const int j : {k - d, k + d})
        if (!clear && j >= 0 && j <= tabs &&
            !around(stops[static_cast<std::size_t>(j)]).intersects(around(s)))
          clear = &stops[static_cast<std::size_t>(j)];
    ASSERT_NE(clear, nullptr) << "every other stop stands over this one";
    EXPECT_GE(Changed(s.screen, clear->screen, around(s)), 12)
        << "nothing shows where the keyboard went; compared with the keyboard at " << clear->Said();
  }
}

// The load sheet from a click on the last case's V_Ed, the parameter sheet
// from its opening: Tab round the whole sheet and on.
TEST_F(X_Display, EveryTabStopOfTheLoadSheetShowsItsFrame) {
  if (Tool("xdotool").empty())
    GTEST_SKIP() << "xdotool is not installed (tools/install_packages.sh)";
  ASSERT_NO_FATAL_FAILURE(Write_Two_Cases(*this));
  Tab_Shows_Every_Stop(*this, "button:" + std::to_string(DST_MENU_LOADS) + " cell:2:3:cell", "cell",
                       14, "button:100");
}

TEST_F(X_Display, EveryTabStopOfTheParameterSheetShowsItsFrame) {
  if (Tool("xdotool").empty())
    GTEST_SKIP() << "xdotool is not installed (tools/install_packages.sh)";
  fs::copy_file(std::string(TORVA_SOURCE_ROOT) + "/examples/interior_column_01.INP",
                dir_ / "work/comp_01.INP");
  Tab_Shows_Every_Stop(*this, "button:" + std::to_string(DST_MENU_PARAMETERS), "", 28,
                       "button:100");
}

// The geometry sheet on its openings register, no opening given: the empty
// table is passed over (it took Tab with no cell to frame).
TEST_F(X_Display, EveryTabStopOfTheGeometrySheetShowsItsFrame) {
  if (Tool("xdotool").empty())
    GTEST_SKIP() << "xdotool is not installed (tools/install_packages.sh)";
  fs::copy_file(std::string(TORVA_SOURCE_ROOT) + "/examples/interior_column_01.INP",
                dir_ / "work/comp_01.INP");
  Tab_Shows_Every_Stop(*this, "button:" + std::to_string(DST_MENU_GEOMETRY) + " tab:3", "", 24,
                       "button:" + std::to_string(DST_GEO_CANCEL));
}

// A case added on the load sheet by a person's click on the add line: the
// rows stay where they stand but for the least scrolling that shows the new
// case whole with the add line below it (the first case's name at most a
// row's height higher on the screen, never lower), and a click on the new
// case's name opens its editor, which takes "Drei".
TEST_F(X_Display, ACaseAddedLeavesTheRowsWhereTheyStand) {
  if (Tool("xdotool").empty())
    GTEST_SKIP() << "xdotool is not installed (tools/install_packages.sh)";
  ASSERT_NO_FATAL_FAILURE(Write_Two_Cases(*this));
  Start_Window("button:" + std::to_string(DST_MENU_LOADS) +
               " at:cell:1:1:first at:row_add:1:0:add wait:added at:cell:1:1:first_after"
               " at:cell:3:1:new wait:typed button:200 " +
               kEnd + " button:1");
  ASSERT_TRUE(Wait_For("add", 180));
  const QPoint first = Point("first");
  Click_Screen(Point("add"));
  dir_.Write("work/added", "");
  ASSERT_TRUE(Wait_For("new", 180));
  const QPoint first_after = Point("first_after");
  EXPECT_EQ(first_after.x(), first.x());
  EXPECT_GE(first.y() - first_after.y(), 0) << first_after.y() << " for " << first.y();
  EXPECT_LE(first.y() - first_after.y(), 20) << first_after.y() << " for " << first.y();
  Click_Screen(Point("new"));
  Person("type --delay 80 Drei");
  Person("key Return");
  const Dst_Load_List loads = Saved_Loads();
  ASSERT_EQ(loads.count(), 3);
  EXPECT_STREQ(loads.rows[2].name, "Drei");
}

// An example (the one of several cases where none is named), its cases
// replaced by `cases` of its own ("Fall<k>", V_Ed 500 + k, M_Ed,x k,
// M_Ed,y -k) where given.
std::string Load_Cases(int cases = 0, const std::string& example = "load_cases_01.INP") {
  std::string file =
      Program_Read_File(std::string(TORVA_SOURCE_ROOT) + "/examples/" + example);
  if (cases == 0) return file;
  const std::size_t at = file.find("# Belastung\n");
  if (at == std::string::npos) return "";
  std::size_t end = file.find('\n', at) + 1;
  const int count = std::atoi(file.c_str() + end);
  end = file.find('\n', end) + 1;
  for (int k = 0; k < count; ++k) end = file.find('\n', end) + 1;
  std::string rows = "# Belastung\n " + std::to_string(cases) + " \n";
  for (int k = 1; k <= cases; ++k) {
    char line[160];
    std::snprintf(line, sizeof line, " %d  Fall%d  %d  %d  %d  0  0  0  0 \n", k, k, 500 + k, k,
                  -k);
    rows += line;
  }
  return file.substr(0, at) + rows + file.substr(end);
}

// The keys of a fast typist, a paste or key repeat on the load sheet, sent
// through the X server with no delay: a click on the first case's name,
// then for each of the first `typed` cases its name "n", Tab (the
// situation), Tab, V_Ed 777, Tab, M_Ed,x 1, Tab, M_Ed,y 2, Tab (the next
// case's name), and at once a click on ✓. The file saved holds each typed
// value where it was typed and every other case as it was; the first click
// on ✓ closes the sheet (the robot ends the run from the menu only then).
// Before, every Tab sent at once was lost (the first case's name became
// "n777"), and a ✓ clicked after quick typing took a second click.
void Type_Cases_At_Once(X_Display& t, int cases, int typed) {
  if (Tool("xdotool").empty())
    GTEST_SKIP() << "xdotool is not installed (tools/install_packages.sh)";
  const std::string file = Load_Cases(cases);
  ASSERT_FALSE(file.empty());
  t.dir_.Write("work/comp_01.INP", file);
  Dst_Input_Record input;
  Dst_Load_List before;
  ASSERT_EQ(Program_Read_Input(t.dir_ / "work/comp_01.INP", &input, &before), 0);
  t.Start_Window("button:" + std::to_string(DST_MENU_LOADS) + " cell:1:1:cell places:places " +
                 kEnd + " button:1");
  ASSERT_TRUE(t.Wait_For("places", 180));
  const QPoint cell = t.Point("cell");
  const QRect confirm = Places(t.dir_ / "work/places")["button:200"];
  ASSERT_GT(cell.x(), 0);
  ASSERT_FALSE(confirm.isNull());
  std::string keys;
  for (int k = 0; k < typed; ++k) keys += " ctrl+a n Tab Tab 7 7 7 Tab 1 Tab 2 Tab";
  t.X("xdotool mousemove --sync " + std::to_string(cell.x()) + " " + std::to_string(cell.y()) +
      " click 1 key --delay 0" + keys + " mousemove --sync " +
      std::to_string(confirm.center().x()) + " " + std::to_string(confirm.center().y()) +
      " click 1");
  const Dst_Load_List loads = t.Saved_Loads();
  ASSERT_EQ(loads.count(), before.count());
  for (int k = 0; k < loads.count(); ++k) {
    SCOPED_TRACE("case " + std::to_string(k + 1));
    const Dst_Load_Case& now = loads.rows[static_cast<std::size_t>(k)];
    const Dst_Load_Case& was = before.rows[static_cast<std::size_t>(k)];
    if (k < typed) {
      EXPECT_STREQ(now.name, "n");
      EXPECT_DOUBLE_EQ(now.v_ed, 777.0);
      EXPECT_DOUBLE_EQ(now.m_ed_x, 1.0);
      EXPECT_DOUBLE_EQ(now.m_ed_y, 2.0);
    } else {
      EXPECT_STREQ(now.name, was.name);
      EXPECT_DOUBLE_EQ(now.v_ed, was.v_ed);
      EXPECT_DOUBLE_EQ(now.m_ed_x, was.m_ed_x);
      EXPECT_DOUBLE_EQ(now.m_ed_y, was.m_ed_y);
    }
    EXPECT_EQ(now.situation, was.situation);
  }
}

TEST_F(X_Display, KeysSentAtOnceOnTheLoadSheetLandWhereTyped) {
  Type_Cases_At_Once(*this, 0, 3);
}

TEST_F(X_Display, KeysSentAtOnceDownALongTableLandWhereTyped) {
  Type_Cases_At_Once(*this, 200, 5);
}

// A double click on the first case's delete button and at once a click on
// ✓, sent through the X server: one click, one row. The file saved holds
// the example's cases but the first, in order. With `busy` the program is
// held (stopped) while the X server takes the clicks, so that they all come
// to it at once: the first move over the table ends the sheet's round and
// the rest wait in its queue till the next wait takes them. Before, the
// second press of the double click deleted the case that had moved under
// the pointer, and a click held in the queue was handed on where the
// pointer went later (the ✓ was never clicked).
void Double_Click_On_Delete(X_Display& t, bool busy) {
  if (Tool("xdotool").empty())
    GTEST_SKIP() << "xdotool is not installed (tools/install_packages.sh)";
  t.dir_.Write("work/comp_01.INP", Load_Cases());
  Dst_Input_Record input;
  Dst_Load_List before;
  ASSERT_EQ(Program_Read_Input(t.dir_ / "work/comp_01.INP", &input, &before), 0);
  ASSERT_EQ(before.count(), 4);
  t.Start_Window("button:" + std::to_string(DST_MENU_LOADS) +
                 " at:row_delete:1:0:delete places:places " + kEnd + " button:1");
  ASSERT_TRUE(t.Wait_For("places", 180));
  const QPoint at = t.Point("delete");
  const QRect confirm = Places(t.dir_ / "work/places")["button:200"];
  ASSERT_GT(at.x(), 0);
  ASSERT_FALSE(confirm.isNull());
  pid_t program = -1;
  if (busy) {
    const std::vector<int> pid =
        Numbers(t.X("xprop -id " + t.Window_Of("torva", 800).id + " _NET_WM_PID"));
    ASSERT_EQ(pid.size(), 1u) << t.Display_State();
    program = pid[0];
    ASSERT_EQ(::kill(program, SIGSTOP), 0);
  }
  t.X("xdotool mousemove --sync " + std::to_string(at.x()) + " " + std::to_string(at.y()) +
      " click --repeat 2 --delay 0 1 mousemove --sync " + std::to_string(confirm.center().x()) +
      " " + std::to_string(confirm.center().y()) + " click 1");
  if (program > 0) ::kill(program, SIGCONT);
  const Dst_Load_List loads = t.Saved_Loads();
  ASSERT_EQ(loads.count(), 3);
  for (int k = 0; k < 3; ++k) {
    const Dst_Load_Case& now = loads.rows[static_cast<std::size_t>(k)];
    const Dst_Load_Case& was = before.rows[static_cast<std::size_t>(k + 1)];
    EXPECT_STREQ(now.name, was.name);
    EXPECT_DOUBLE_EQ(now.v_ed, was.v_ed);
  }
}

TEST_F(X_Display, ADoubleClickOnADeleteButtonDeletesOneCase) {
  Double_Click_On_Delete(*this, false);
}

TEST_F(X_Display, ADoubleClickOnADeleteButtonDeletesOneCaseWhenAllComesAtOnce) {
  Double_Click_On_Delete(*this, true);
}

// The table of a footing's load sheet scrolled down (the robot brings the
// add line into view, as a case added does), a click on the third case's
// name, "x" and Tab, sent through the X server at once: the keyboard frame
// goes on to the case's situation and the table stands still (its name
// where it was on the screen). Before, the keyboard given back to the table
// first went to its top element and scrolled the table back by 18 px.
TEST_F(X_Display, TabOutOfANameLeavesTheTableWhereItStands) {
  if (Tool("xdotool").empty())
    GTEST_SKIP() << "xdotool is not installed (tools/install_packages.sh)";
  const std::string file = Load_Cases(4, "single_footing_01.INP");
  ASSERT_FALSE(file.empty());
  dir_.Write("work/comp_01.INP", file);
  Start_Window("button:" + std::to_string(DST_MENU_LOADS) +
               " at:row_add:1:0:add at:cell:3:1:before focus:1:tabbed at:cell:3:1:after"
               " button:100 " + kEnd + " button:1");
  ASSERT_TRUE(Wait_For("before", 180));
  const QPoint before = Point("before");
  ASSERT_GT(before.x(), 0);
  X("xdotool mousemove --sync " + std::to_string(before.x()) + " " +
    std::to_string(before.y()) + " click 1 key --delay 0 x Tab");
  ASSERT_TRUE(Wait_For("after", 180));
  EXPECT_EQ(Point("after"), before);
  const Stop tabbed = Read_Stop(dir_ / "work/tabbed");
  EXPECT_NE(tabbed.frame, QRect()) << tabbed.Said();
  EXPECT_NEAR(tabbed.frame.center().y(), before.y(), 10) << tabbed.Said();
  const Program_Result r = Window_Ended();
  EXPECT_EQ(r.exit_code, 1) << r.err;
}

}  // namespace
