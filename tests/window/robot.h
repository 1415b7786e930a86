// The robot of the window tests: steps run from a timer inside whatever
// event loop the program waits in, and helpers that find the widgets of the
// innermost sheet and act on them through QTest. The fixture loads the
// window module as a windowed run does, under Qt's offscreen platform.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <chrono>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include <unistd.h>

#include "dialog/element_locator.h"
#include "frame/startup.h"
#include "platform/window_backend.h"
#include "sheet_test_env.h"


// Steps run one after the other from a timer inside whatever event loop is
// waiting; a step that returns false is tried again on the next tick.
class Robot {
 public:
  static Robot& Get() {
    static Robot robot;
    return robot;
  }
  void Then(std::function<bool()> step) {
    steps_.push_back(std::move(step));
    since_ = std::chrono::steady_clock::now();
  }
  bool Done() const { return steps_.empty(); }
  void Clear() { steps_.clear(); }

 private:
  Robot() {
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Tick(); });
    timer_.start();
  }
  void Tick() {
    if (busy_) return;
    if (steps_.empty()) {
      // The program waits for input that no step will give.
      if (std::chrono::steady_clock::now() - since_ > std::chrono::seconds(15)) {
        std::fprintf(stderr, "window test: the program waits with no step left\n");
        std::abort();
      }
      return;
    }
    busy_ = true;
    auto step = steps_.front();
    if (step()) {
      steps_.pop_front();
      since_ = std::chrono::steady_clock::now();
    } else if (std::chrono::steady_clock::now() - since_ > std::chrono::seconds(10)) {
      std::fprintf(stderr, "window test: a step waited 10 s in vain\n");
      std::abort();
    }
    busy_ = false;
  }
  std::deque<std::function<bool()>> steps_;
  QTimer timer_;
  bool busy_ = false;
  std::chrono::steady_clock::time_point since_ = std::chrono::steady_clock::now();
};

inline QWidget* Screen() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == "torva") return w->findChild<QWidget*>("screen");
  return nullptr;
}

// The frame of the innermost open sheet.
inline QWidget* Top_Sheet() {
  QWidget* screen = Screen();
  const int handle = Plat_Current_Sheet();
  return screen && handle ? screen->findChild<QWidget*>(QString("sheet:%1").arg(handle)) : nullptr;
}

template <typename T = QWidget>
inline T* In_Top(const QString& name) {
  QWidget* sheet = Top_Sheet();
  // A box that is up is modal: the sheet below takes nothing.
  if (!sheet || !sheet->isEnabled() || QApplication::activeModalWidget()) return nullptr;
  T* w = sheet->findChild<T*>(name);
  return w && w->isVisible() && w->isEnabled() ? w : nullptr;
}

// A step that clicks a widget of the top sheet once it is there.
inline std::function<bool()> Click(const QString& name) {
  return [name] {
    QWidget* w = In_Top(name);
    if (!w) return false;
    QTest::mouseClick(w, Qt::LeftButton);
    return true;
  };
}

// A left click at a point of the top sheet, delivered to the widget seen
// there (the sheet itself where it draws the element).
inline void Click_At(QPoint in_sheet) {
  QWidget* sheet = Top_Sheet();
  QWidget* w = sheet->childAt(in_sheet);
  if (!w) w = sheet;
  QTest::mouseClick(w, Qt::LeftButton, {}, w->mapFrom(sheet, in_sheet));
}

// A step that clicks a drawn element of the dialog toolkit (as the script
// names it) where it is seen, once a sheet with a ✓ (button 200) is up.
inline std::function<bool()> Click_Drawn(const char* what, int n, int m) {
  return [what, n, m] {
    Plat_Located_Element at;
    if (!In_Top("button:200") || !Sva_Locate_Element(what, n, m, &at)) return false;
    Click_At(QPoint(at.x, at.y) - Top_Sheet()->pos());
    return true;
  };
}

// A left click at a point of the top sheet (sheet pixels), delivered to the
// widget seen there, as the window system hands it on.
inline void Click_Where_Seen(QPoint in_sheet) {
  QWidget* sheet = Top_Sheet();
  QWidget* w = sheet->childAt(in_sheet);
  if (!w) w = sheet;
  QTest::mouseClick(w, Qt::LeftButton, {}, w->mapFrom(sheet, in_sheet));
}

inline std::function<bool()> Type_Into(const QString& name, const QString& text) {
  return [name, text] {
    auto* e = In_Top<QLineEdit>(name);
    if (!e) return false;
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, text);
    QTest::keyClick(e, Qt::Key_Return);
    return true;
  };
}

// The one-value editor that a value's pen opens over a picture (a sheet
// without title) takes the text and Enter.
inline std::function<bool()> Type_Into_Value_Editor(const QString& text) {
  return [text] {
    auto* e = In_Top<QLineEdit>("float:1");
    if (!e || Top_Sheet()->property("title").toString() != "") return false;
    e->selectAll();
    QTest::keyClicks(e, text);
    QTest::keyClick(e, Qt::Key_Return);
    return true;
  };
}

// Types a value into the editor that a drawn field opens where it was clicked.
inline std::function<bool()> Type_Short(const char* text) {
  return [text] {
    auto* e = Screen()->findChild<QLineEdit*>("short_edit");
    if (!e || !e->isVisible()) return false;
    e->selectAll();
    QTest::keyClicks(e, text);
    QTest::keyClick(e, Qt::Key_Return);
    return true;
  };
}

// Presses the button of the modal box that is up.
inline std::function<bool()> Answer_Box(QMessageBox::StandardButton which = QMessageBox::Ok) {
  return [which] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->button(which)) return false;
    QTest::mouseClick(box->button(which), Qt::LeftButton);
    return true;
  };
}

// The sheet as the screen shows it.
// The program started in `folder` on the component "comp", process number
// 1, as `torva comp 0 1 0`, with the steps queued before: its exit code.
inline int Run_Component_In(const std::filesystem::path& folder) {
  const std::filesystem::path cwd = std::filesystem::current_path();
  if (chdir(folder.c_str()) != 0) {
    ADD_FAILURE() << "cannot enter " << folder;
    return -1;
  }
  char a0[] = "torva", a1[] = "comp", a2[] = "0", a3[] = "1", a4[] = "0";
  char* argv[] = {a0, a1, a2, a3, a4, nullptr};
  const int code = Dst_Main(5, argv);
  if (chdir(cwd.c_str()) != 0) ADD_FAILURE() << "cannot go back to " << cwd;
  return code;
}

inline QImage Grab_Top() {
  QWidget* sheet = Top_Sheet();
  return sheet ? Screen()->grab(sheet->geometry()).toImage() : QImage();
}

inline int Colours(const QImage& image) {
  std::set<QRgb> seen;
  for (int y = 0; y < image.height(); y += 2)
    for (int x = 0; x < image.width(); x += 2) seen.insert(image.pixel(x, y));
  return static_cast<int>(seen.size());
}

// A step that lets time pass: keys typed while the program still clears the
// keyboard before an editor opens would be lost, as a real user's would.
inline std::function<bool()> Pause(int ms) {
  auto start = std::make_shared<std::chrono::steady_clock::time_point>();
  return [start, ms] {
    const auto now = std::chrono::steady_clock::now();
    if (*start == std::chrono::steady_clock::time_point{}) *start = now;
    return now - *start >= std::chrono::milliseconds(ms);
  };
}

inline void Keep_Picture(const QImage& image, const char* name) {
  // For a look at them (and the README): at most 640 pixels wide.
  if (const char* folder = std::getenv("TORVA_WINDOW_PICTURES"))
    (image.width() > 640 ? image.scaledToWidth(640, Qt::SmoothTransformation) : image)
        .save(QString("%1/%2.png").arg(folder, name));
}

class Window : public SheetTest {
 protected:
  static void SetUpTestSuite() {
    // A screen of 1366 x 768, the smallest the window is made for.
    static const std::string config = [] {
      const std::string path = (std::filesystem::temp_directory_path() /
                                ("torva_screen_" + std::to_string(::getpid()) + ".json"))
                                   .string();
      std::ofstream(path) << R"({"windowFrameMargins": false, "screens": [{"name": "screen",)"
                             R"( "x": 0, "y": 0, "width": 1366, "height": 768,)"
                             R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})";
      return path;
    }();
    setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).c_str(), 1);
    std::string error;
    const bool loaded = Plat_Load_Window_Module(TORVA_WINDOW_MODULE, &error);
    std::error_code ignored;
    std::filesystem::remove(config, ignored);  // read when Qt started
    ASSERT_TRUE(loaded) << error;
    ASSERT_NE(Plat_Window(), nullptr);
    Robot::Get();
  }
  void SetUp() override {
    SheetTest::SetUp();
    Plat_Set_Message_Echo(0);
    Robot::Get().Clear();
  }
  void TearDown() override {
    EXPECT_TRUE(Robot::Get().Done()) << "the robot had steps left";
    Robot::Get().Clear();
    SheetTest::TearDown();
  }
  static void Then(std::function<bool()> step) { Robot::Get().Then(std::move(step)); }
};

