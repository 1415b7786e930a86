// A style that drives the program it is loaded into, for the test of the
// program's windowed run (tests/window/program_window_test.cpp): the test
// starts the real program with Qt's plugin path naming this plugin's folder
// and QT_STYLE_OVERRIDE naming the style, so the window module loads it as
// it makes its application. The style draws as Fusion does. From a timer in
// whatever event loop the program waits in, it works through the steps of
// TORVA_ROBOT_STEPS (separated by blanks), each once it can be done:
//
//   box        the OK button of the message box that is up
//   no         the "Nein" button of the question that is up
//   wait:<f>   nothing, once a file f stands in the working folder (the
//              test's go-ahead)
//   shot:<f>   the screen's pixels where the message box that is up stands
//              (as the display holds them, not as the box paints itself),
//              saved as the PNG picture f in the working folder
//   screen:<f> the whole screen's pixels as the display holds them, saved
//              as the PNG picture f in the working folder
//   helpshot:<f> the help window as it paints itself (its inside, without
//              a window manager's frame), saved as the PNG picture f
//   mark:<f>   nothing but an empty file f in the working folder, once a
//              sheet waits for input with no box up (the menu is drawn)
//   places:<f> where the program's window, the innermost sheet and each of
//              its buttons (its "?" named "help") stand on the screen,
//              written to the file f in the working folder as lines
//              "<name> <x> <y> <width> <height>" (the window's name
//              "window", the sheet's "sheet"), once a sheet waits with no
//              box up and the help window, when one is up, is shown
//   cell:<r>:<c>:<f>  where cell c of row r of the sheet's table is seen
//              (the point a click edits it at), written to the file f in
//              the working folder as "<x> <y>" in the screen's pixels, once
//              the sheet shows that cell and no box is up
//   at:<what>:<n>:<m>:<f>  the same for any element the script names
//              ("row_add:1:0", "field:3:0")
//   focus:<k>:<f>  once the program has taken k presses of Tab and waits
//              again (its sheet for input, or an editor that it opened),
//              what has the keyboard: a line "<name> <class> <visible>
//              <x> <y> <width> <height>" of the focus widget (screen pixels,
//              "none" when no widget has it), and for an area's keyboard
//              frame a second line "element <x> <y> <width> <height>" of
//              the frame it draws; with it the whole screen as the
//              display holds it, once it shows the focus widget as the
//              window paints it, saved as the PNG picture f.png
//   <name>     the widget of that name in the innermost sheet (no box up)
//
// Each step done is written to standard error as "robot: <step>"; a step
// that waits in vain for 60 s ends the process with exit code 70.
#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QProxyStyle>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStyleFactory>
#include <QStylePlugin>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/sheet_controls.h"  // bound to the program's own at load

namespace {

// The innermost sheet: the one frame of the screen that takes input.
QWidget* Innermost_Sheet() {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (top->objectName() != QLatin1String("torva")) continue;
    QWidget* found = nullptr;
    const QRegularExpression sheet(QStringLiteral("^sheet:[0-9]+$"));
    for (QWidget* s : top->findChildren<QWidget*>(sheet))
      if (s->isVisible() && s->isEnabled()) found = s;
    return found;
  }
  return nullptr;
}

// The presses of Tab the program has taken so far (counted as the
// application receives them, whichever widget they go to).
int& Tabs() {
  static int tabs = 0;
  return tabs;
}
int Tabs_Taken() {
  return Tabs();
}

class Tab_Counter : public QObject {
 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() == QEvent::KeyPress && object->isWidgetType() &&
        static_cast<QWidget*>(object) == QApplication::focusWidget() &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Tab)
      ++Tabs();
    return false;
  }
};

bool Do(const QString& step) {
  if (step.startsWith(QLatin1String("wait:")))
    return std::filesystem::exists(step.mid(5).toStdString());
  QWidget* modal = QApplication::activeModalWidget();
  if (step.startsWith(QLatin1String("shot:"))) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    if (!box || !box->windowHandle() || !box->windowHandle()->isExposed()) return false;
    const QRect r = box->frameGeometry();
    return box->screen()->grabWindow(0, r.x(), r.y(), r.width(), r.height()).save(step.mid(5));
  }
  if (step.startsWith(QLatin1String("screen:")))
    return QGuiApplication::primaryScreen()->grabWindow(0).save(step.mid(7));
  if (step.startsWith(QLatin1String("helpshot:"))) {
    for (QWidget* top : QApplication::topLevelWidgets())
      if (top->objectName() == QLatin1String("help") && top->isVisible())
        return top->grab().save(step.mid(9));
    return false;
  }
  if (step == QLatin1String("no")) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    if (!box || !box->button(QMessageBox::No)) return false;
    QTest::mouseClick(box->button(QMessageBox::No), Qt::LeftButton);
    return true;
  }
  if (step == QLatin1String("box")) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    if (!box || !box->button(QMessageBox::Ok)) return false;
    QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    return true;
  }
  if (modal) return false;
  QWidget* sheet = Innermost_Sheet();
  if (step.startsWith(QLatin1String("mark:"))) {
    if (!sheet) return false;
    std::ofstream(step.mid(5).toStdString());
    return true;
  }
  if (step.startsWith(QLatin1String("places:"))) {
    if (!sheet) return false;
    for (QWidget* top : QApplication::topLevelWidgets())
      if (top->objectName() == QLatin1String("help") && top->isVisible() &&
          !(top->windowHandle() && top->windowHandle()->isExposed()))
        return false;
    const std::string name = step.mid(7).toStdString();
    {
      std::ofstream out(name + ".part");
      const auto put = [&out](const char* what, const QWidget* w) {
        const QPoint at = w->mapToGlobal(QPoint(0, 0));
        out << what << ' ' << at.x() << ' ' << at.y() << ' ' << w->width() << ' ' << w->height()
            << '\n';
      };
      put("window", sheet->window());
      put("sheet", sheet);
      const QRegularExpression buttons(QStringLiteral("^(button:[0-9]+|help)$"));
      for (QWidget* b : sheet->findChildren<QWidget*>(buttons))
        if (b->isVisible()) put(b->objectName().toLatin1().constData(), b);
    }
    std::filesystem::rename(name + ".part", name);
    return true;
  }
  if (step.startsWith(QLatin1String("focus:"))) {
    const QStringList parts = step.split(QLatin1Char(':'));
    if (parts.size() != 3 || Tabs_Taken() < parts[1].toInt()) return false;
    // Waits again: the sheet's round runs with no editor up, or an editor
    // that the program opened has the keyboard.
    QWidget* focus = QApplication::focusWidget();
    const bool editing = focus && focus->objectName() == QLatin1String("short_edit");
    if (!editing && !(sheet && sheet->property("waiting").toBool())) return false;
    QApplication::processEvents();
    // The display holds what the window paints where the keyboard is (the
    // server may not have shown the last painting yet: the next tick looks
    // again).
    const QImage shown = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    if (focus) {
      QWidget* window = focus->window();
      const QImage painted = window->grab().toImage();
      const QRect in_window(focus->mapTo(window, QPoint(0, 0)), focus->size());
      const QPoint on_screen = window->mapToGlobal(QPoint(0, 0));
      int same = 0, all = 0;
      for (int y = in_window.top(); y <= in_window.bottom(); ++y)
        for (int x = in_window.left(); x <= in_window.right(); ++x) {
          if (!painted.rect().contains(x, y) || !shown.rect().contains(on_screen + QPoint(x, y)))
            continue;
          ++all;
          same += painted.pixel(x, y) == shown.pixel(on_screen + QPoint(x, y));
        }
      if (same < all * 95 / 100) return false;
    }
    const std::string name = parts[2].toStdString();
    {
      std::ofstream out(name + ".part");
      const auto put = [&out](const char* what, QPoint at, QSize size) {
        out << what << ' ' << at.x() << ' ' << at.y() << ' ' << size.width() << ' ' << size.height()
            << '\n';
      };
      if (!focus) {
        out << "none\n";
      } else {
        const std::string what =
            (focus->objectName().isEmpty() ? QStringLiteral("-") : focus->objectName())
                .toStdString() +
            ' ' + focus->metaObject()->className() + ' ' + (focus->isVisible() ? "1" : "0");
        put(what.c_str(), focus->mapToGlobal(QPoint(0, 0)), focus->size());
        const QRect frame = focus->property("frame").toRect();
        if (focus->objectName().startsWith(QLatin1String("area:")) && !frame.isNull())
          put("element", focus->mapToGlobal(frame.topLeft()), frame.size());
      }
    }
    // The picture first: the file's name tells the test that both are there.
    if (!shown.save(parts[2] + QStringLiteral(".png"))) return false;
    std::filesystem::rename(name + ".part", name);
    return true;
  }
  if (step.startsWith(QLatin1String("cell:")) || step.startsWith(QLatin1String("at:"))) {
    QStringList parts = step.split(QLatin1Char(':'));
    if (parts[0] == QLatin1String("cell"))
      parts[0] = QStringLiteral("cell:cell");
    else
      parts.removeFirst();
    Plat_Located_Element at;
    if (!sheet || parts.size() != 4 ||
        !Plat_Locate_Element(parts[0].section(QLatin1Char(':'), -1).toLatin1().constData(),
                             parts[1].toInt(), parts[2].toInt(), &at))
      return false;
    // The located point is in the program's screen; the sheet stands there
    // at its own place.
    const QPoint seen = sheet->mapToGlobal(QPoint(at.x, at.y) - sheet->pos());
    const std::string name = parts[3].toStdString();
    std::ofstream(name + ".part") << seen.x() << ' ' << seen.y() << '\n';
    std::filesystem::rename(name + ".part", name);
    return true;
  }
  QWidget* w = sheet ? sheet->findChild<QWidget*>(step) : nullptr;
  if (!w || !w->isVisible() || !w->isEnabled()) return false;
  QTest::mouseClick(w, Qt::LeftButton);
  return true;
}

// The steps still to do and when the last one was done; made once, for the
// rest of the process.
struct Robot_State {
  std::deque<QString> steps;
  std::chrono::steady_clock::time_point since = std::chrono::steady_clock::now();
  bool busy = false;
};

void Tick(Robot_State* r) {
  if (r->busy || r->steps.empty()) return;
  r->busy = true;
  const QString step = r->steps.front();
  if (Do(step)) {
    std::fprintf(stderr, "robot: %s\n", step.toLocal8Bit().constData());
    r->steps.pop_front();
    r->since = std::chrono::steady_clock::now();
  } else if (std::chrono::steady_clock::now() - r->since > std::chrono::seconds(60)) {
    std::fprintf(stderr, "robot: step %s waited in vain\n", step.toLocal8Bit().constData());
    std::_Exit(70);
  }
  r->busy = false;
}

Robot_State* Start_Robot() {
  auto* r = new Robot_State;
  const char* env = std::getenv("TORVA_ROBOT_STEPS");
  for (const QString& s :
       QString::fromLocal8Bit(env ? env : "").split(QLatin1Char(' '), Qt::SkipEmptyParts))
    r->steps.push_back(s);
  QApplication::instance()->installEventFilter(new Tab_Counter);
  auto* timer = new QTimer(QApplication::instance());
  timer->setInterval(20);
  QObject::connect(timer, &QTimer::timeout, [r] { Tick(r); });
  timer->start();
  return r;
}

}  // namespace

class Robot_Style_Plugin : public QStylePlugin {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID QStyleFactoryInterface_iid FILE "robot_style_plugin.json")

 public:
  QStyle* create(const QString& key) override {
    if (key.compare(QLatin1String("torvarobot"), Qt::CaseInsensitive) != 0) return nullptr;
    if (!robot_) robot_ = Start_Robot();
    return new QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  }

 private:
  Robot_State* robot_ = nullptr;  // the process's one, once the style is asked for
};

#include "robot_style_plugin.moc"
