// Property sheets as widgets over the screen canvas.
//
// Each open sheet is a frame laid over the screen at its rectangle; what the
// program drew into it shows through, and each element of the model
// (Plat_Sheets, Plat_Sheet_Controls_Of) becomes its natural widget at the
// place the sheet gave it: buttons, yes/no switches, the help button, number
// fields with their step buttons, option buttons, register members as tabs,
// tables of numbers, texts, the sliders of scrollable areas as scroll bars;
// comments become tool tips. Only the innermost sheet takes input: the ones
// below are disabled while it is open.
//
// A scrollable area scrolls with its scroll bars, with the mouse wheel over
// it and, once it has the keyboard focus (Tab), with the page keys. Its
// drawn elements (fields, check boxes, options, click places) are reached
// from the keyboard in the order they are seen, top to bottom: Tab and the
// arrow keys move a frame from one to the next, scrolling it into view
// (Tab passes over a field greyed as out of use, as Tab from an open editor
// does, and over a table's row buttons; a row's delete is the mouse's
// alone), and Space or Enter clicks it as the mouse would; Tab past the last
// one goes on to the sheet's buttons. A character typed on a framed number
// or text field opens its editor with what was typed, as in a spreadsheet.
//
// An edit round runs the event loop until an element that ends it is used,
// as the headless route does with a scripted event: a button, an edited
// number field, an option, a tab, a table cell, a click in an escape area or
// a scrollable area (mouse state set as the callers read it), the mouse
// entering an escape area that asks for moves, or a click outside with the
// sheet's click-outside code. Escape ends with the code of the sheet's
// cancel button when it has one (the callers that know no escape code would
// otherwise keep the sheet open), else PS_ESCAPE_CODE; Enter with the code
// of its confirm button, unless a number field has the focus: there Enter
// takes the value and the sheet stays open. Codes that arrive while no round runs (a field
// left by clicking a button) are kept for the next round, in order; one
// that comes while the program waits for raw input of its own (the hover
// wait of a scrollable area, an open drop-down) ends that wait, so that the
// button acts on this click and not on the next one.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QEventLoop>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QPointer>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>
#include <map>
#include <memory>
#include <set>

#include "platform/gui_setup.h"
#include "platform/input_events.h"
#include "platform/numio.h"
#include "platform/pixel.h"
#include "platform/prop_sheet.h"
#include "window/window.h"
#include "platform/sheet_controls.h"

namespace torva_window {

namespace {

const Plat_Sheet* Model(int handle) {
  for (const Plat_Sheet& s : Plat_Sheets())
    if (s.handle == handle) return &s;
  return nullptr;
}

std::string Format(const std::string& format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format.empty() ? "%g" : format.c_str(), value);
  QString t = QString::fromLatin1(text).trimmed();
  return t.toStdString();
}

bool Is(const std::string& text, std::initializer_list<const char*> words) {
  const QString t = Text(text).trimmed().toLower();
  for (const char* w : words)
    if (t == QString::fromUtf8(w)) return true;
  return false;
}

// The face of a button that the program gives no text: its comment, short.
QString Face(const std::string& text, const std::string& comment) {
  if (!Text(text).trimmed().isEmpty()) return Text(text).trimmed();
  if (Is(comment, {"bestätigen", "ok"})) return QStringLiteral("✓");
  if (Is(comment, {"abbrechen", "abbruch"})) return QStringLiteral("✗");
  if (Is(comment, {"hilfe"})) return QStringLiteral("?");
  return Text(comment).section('\n', 0, 0);
}

class Sheet_Frame;

struct Round {
  QEventLoop* loop = nullptr;
  int code = 0;
  bool ended = false;
};

std::map<int, Sheet_Frame*> frames;           // open sheets by handle
std::map<int, std::pair<QRect, QImage>> under;  // the screen under each sheet
std::deque<int> pending;                      // codes that came between rounds
Round* round = nullptr;
QEventLoop* quick_loop = nullptr;
bool quick_waits = false;  // the one-field editor's loop runs and has not been ended

void End_Quick_Edit(bool typed) {
  if (!quick_loop) return;
  if (typed) quick_loop->setProperty("typed", true);
  quick_waits = false;
  quick_loop->quit();
}

void End_Round(int code, bool keep = true) {
  if (round && !round->ended) {
    round->code = code;
    round->ended = true;
    round->loop->quit();
  } else if (!quick_loop && keep) {
    pending.push_back(code);
  }
}

// A slider of a scrollable area: its scroll bar beside the area, set from
// the area's content size and scroll position.
void Sync_Slider(QScrollBar* bar, const Plat_Control& slider) {
  const Plat_Control* a = Plat_Find_Control(slider.owner);
  if (!a) return;
  const bool vertical = slider.flag == 1;
  const int visible = vertical ? a->y2 - a->y1 : a->x2 - a->x1;
  const int content = vertical ? a->content_height : a->content_width;
  const QSignalBlocker block(bar);
  bar->setRange(0, std::max(0, content - visible));
  bar->setPageStep(std::max(1, visible));
  bar->setSingleStep(std::max(10, static_cast<int>(slider.step * visible)));
  bar->setValue(vertical ? a->scroll_y : a->scroll_x);
}

// The keyboard's way into a scrollable area: a widget over the area that
// takes the focus, lets the mouse through and frames the element it has
// reached.
class Area_Keys : public QWidget {
 public:
  Area_Keys(int area, QWidget* parent) : QWidget(parent), area_(area) {
    setObjectName(QStringLiteral("area:%1").arg(area));
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }
 protected:
  bool event(QEvent* e) override {
    if (e->type() == QEvent::KeyPress) {
      auto* k = static_cast<QKeyEvent*>(e);
      if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) {
        const bool forward = k->key() == Qt::Key_Tab && !(k->modifiers() & Qt::ShiftModifier);
        if (!Move(forward ? 1 : -1, true)) {
          current_ = -1;
          setProperty("element", QString());
          update();
          focusNextPrevChild(forward);
        }
        return true;
      }
    }
    return QWidget::event(e);
  }
  void keyPressEvent(QKeyEvent* k) override {
    switch (k->key()) {
      case Qt::Key_Down:
      case Qt::Key_Right: Move(1); return;
      case Qt::Key_Up:
      case Qt::Key_Left: Move(-1); return;
      case Qt::Key_PageDown: Scroll(1); return;
      case Qt::Key_PageUp: Scroll(-1); return;
      case Qt::Key_Space:
      case Qt::Key_Return:
      case Qt::Key_Enter:
        if (current_ >= 0) {
          Press();
          return;
        }
        break;
      default:
        if (Type_Into_Field(k->text())) return;
        break;
    }
    k->ignore();  // Escape and the rest go on to the sheet
  }
  void focusInEvent(QFocusEvent* e) override {
    const bool back = e->reason() == Qt::BacktabFocusReason;
    const bool tab = back || e->reason() == Qt::TabFocusReason;
    // Tab comes in on the first element it stops at, Backtab on the last.
    // The keyboard given back, or put on an element by the program, moves
    // nothing: the area stands as the person left it.
    if (current_ < 0 && tab) {
      const std::vector<Plat_Listed_Element> list = Elements();
      const int n = static_cast<int>(list.size());
      int at = back ? n - 1 : 0;
      while (at >= 0 && at < n && !list[static_cast<std::size_t>(at)].tab_stop)
        at += back ? -1 : 1;
      if (at < 0 || at >= n) at = back ? n - 1 : 0;
      if (n > 0) Reach(at);
    }
    update();
  }
  void focusOutEvent(QFocusEvent*) override { update(); }

 public:
  // Takes the focus on the element seen at a screen point (the nearest one
  // on its line when none covers it); false when the area shows none there.
  bool Reach_At(QPoint at) {
    const Plat_Control* a = Plat_Find_Control(area_);
    if (!a || !isVisible() || !isEnabled()) return false;
    const std::vector<Plat_Listed_Element> list = Elements();
    int best = -1, distance = 0;
    for (int i = 0; i < static_cast<int>(list.size()); ++i) {
      const Plat_Listed_Element& l = list[static_cast<std::size_t>(i)];
      const QRect seen(QPoint(a->x1 + l.x1 - a->scroll_x, a->y1 + l.y1 - a->scroll_y),
                       QPoint(a->x1 + l.x2 - a->scroll_x, a->y1 + l.y2 - a->scroll_y));
      if (at.y() < seen.top() - 6 || at.y() > seen.bottom() + 6) continue;
      const int d = at.x() < seen.left() ? seen.left() - at.x()
                    : at.x() > seen.right() ? at.x() - seen.right()
                                            : 0;
      if (best < 0 || d < distance) {
        best = i;
        distance = d;
      }
    }
    if (best < 0) return false;
    setFocus(Qt::OtherFocusReason);
    Reach(best);
    return true;
  }

 protected:
  // The frame is named where it is drawn ("frame", in the area's pixels),
  // so that a test can look at it on the screen.
  void paintEvent(QPaintEvent*) override {
    if (!hasFocus()) return;
    QPainter p(this);
    QPen pen(QColor(48, 80, 128));
    pen.setWidth(2);
    p.setPen(pen);
    const std::vector<Plat_Listed_Element> list = Elements();
    const Plat_Control* a = Plat_Find_Control(area_);
    QRect frame = rect().adjusted(1, 1, -1, -1);  // the area itself has the focus
    if (current_ >= 0 && current_ < static_cast<int>(list.size()) && a) {
      const Plat_Listed_Element& l = list[static_cast<std::size_t>(current_)];
      frame = QRect(QPoint(l.x1 - a->scroll_x - 2, l.y1 - a->scroll_y - 2),
                    QPoint(l.x2 - a->scroll_x + 2, l.y2 - a->scroll_y + 2));
    }
    p.drawRect(frame);
    setProperty("frame", frame);
  }

 private:
  // The elements of this area in the order they are seen.
  std::vector<Plat_Listed_Element> Elements() const {
    std::vector<Plat_Listed_Element> list;
    for (const Plat_Listed_Element& l : Plat_List_Elements())
      if (l.area == area_) list.push_back(l);
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
      const int ya = (a.y1 + a.y2) / 2, yb = (b.y1 + b.y2) / 2;
      if (std::abs(ya - yb) > 6) return ya < yb;
      return a.x1 < b.x1;
    });
    return list;
  }
  // The next element a step away; Tab stops only where its rule stops.
  bool Move(int step, bool tab = false) {
    const std::vector<Plat_Listed_Element> list = Elements();
    const int n = static_cast<int>(list.size());
    int next = current_ < 0 ? (step > 0 ? 0 : n - 1) : current_ + step;
    while (tab && next >= 0 && next < n && !list[static_cast<std::size_t>(next)].tab_stop)
      next += step;
    if (next < 0 || next >= n) return false;
    Reach(next);
    return true;
  }
  // Characters typed on the framed number or text field: its editor opens
  // and starts with them; those that come before it is open follow on.
  bool Type_Into_Field(const QString& text) {
    if (text.isEmpty() || !text.at(0).isPrint() || current_ < 0) return false;
    if (!W().typed_start.isEmpty()) {
      W().typed_start += text;
      return true;
    }
    const std::vector<Plat_Listed_Element> list = Elements();
    if (current_ >= static_cast<int>(list.size())) return false;
    const Plat_Listed_Element& l = list[static_cast<std::size_t>(current_)];
    Plat_Located_Element at;
    if (!Plat_Locate_Element(l.what, l.n, 0, &at) || at.follow != 1) return false;
    W().typed_start = text;
    Press();
    return true;
  }
  // Scrolls the element into view (as the locator does for a script).
  // The element reached is named as the locator names it ("check 3").
  void Reach(int index) {
    current_ = index;
    const std::vector<Plat_Listed_Element> list = Elements();
    setProperty("element", QString());
    if (index >= 0 && index < static_cast<int>(list.size())) {
      Plat_Located_Element at;
      const Plat_Listed_Element& l = list[static_cast<std::size_t>(index)];
      Plat_Locate_Element(l.what, l.n, 0, &at);
      setProperty("element", QStringLiteral("%1 %2").arg(QString::fromLatin1(l.what)).arg(l.n));
    }
    parentWidget()->update();
    update();
  }
  void Scroll(int pages) {
    const Plat_Control* a = Plat_Find_Control(area_);
    if (!a) return;
    Set_Scrollable_Area_PS(area_, a->scroll_x, a->scroll_y + pages * (a->y2 - a->y1));
    current_ = -1;
    setProperty("element", QString());
    parentWidget()->update();
    update();
  }
  void Press() {
    const std::vector<Plat_Listed_Element> list = Elements();
    if (current_ >= static_cast<int>(list.size())) return;
    const Plat_Listed_Element& l = list[static_cast<std::size_t>(current_)];
    Plat_Located_Element at;
    if (!Plat_Locate_Element(l.what, l.n, 0, &at)) return;
    W().resume_keys = this;
    W().screen->Mouse_Press(QPoint(at.x, at.y), Qt::LeftButton);
    W().screen->Mouse_Release(QPoint(at.x, at.y), Qt::LeftButton);
  }
  int area_;
  int current_ = -1;
};

// A number field of a sheet: Enter takes its value, as the value editor
// does, and goes no further (the sheet's confirm is Enter elsewhere).
// A text that is only the start of a number ("-", "1e") is named and the
// field shows its value again.
class Number_Field : public QLineEdit {
 public:
  explicit Number_Field(QWidget* parent) : QLineEdit(parent) { setValidator(Number_Text(this)); }
  // The value's text as the field shows it when it is not edited.
  void Show_Value(const QString& text) {
    shown_ = text;
    setText(text);
  }

 protected:
  void keyPressEvent(QKeyEvent* k) override {
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    if (enter) Refuse_Unfinished();
    // A text that reads as no number as it stands (an empty placeholder)
    // ends the edit all the same: the validator would hold it back.
    if (enter && !hasAcceptableInput()) {
      emit editingFinished();
      k->accept();
      return;
    }
    QLineEdit::keyPressEvent(k);
    if (enter) k->accept();
  }
  void focusOutEvent(QFocusEvent* e) override {
    Refuse_Unfinished();
    const bool unread = !hasAcceptableInput();
    QLineEdit::focusOutEvent(e);
    if (unread) emit editingFinished();
  }

 private:
  void Refuse_Unfinished() {
    if (hasAcceptableInput() || text() == shown_) return;
    Say_Not_A_Number(parentWidget(), geometry().bottomLeft(), text());
    setText(shown_);
  }
  QString shown_;
};

class Sheet_Frame : public QWidget {
 public:
  Sheet_Frame(int handle, const Plat_Sheet& s) : QWidget(W().screen), handle_(handle) {
    setObjectName(QStringLiteral("sheet:%1").arg(handle));
    setProperty("title", Text(s.title));
    origin_ = QPoint(s.x1, s.y1);
    setGeometry(QRect(QPoint(s.x1, s.y1), QPoint(s.x2, s.y2)));
    setMouseTracking(true);
    setFont(Screen_Font());
    // Keys that no element of the sheet takes go on to the screen, which
    // hands Escape and Enter to the round. The frame shows no focus of its
    // own: Tab passes over it.
    setFocusPolicy(Qt::ClickFocus);
    show();
    raise();
  }

  int handle() const { return handle_; }
  QPoint origin() const { return origin_; }

  // Builds the widgets not yet built and sets every widget from the model.
  void Sync() {
    const Plat_Sheet* s = Model(handle_);
    if (!s) return;
    for (std::size_t i = 0; i < s->items.size() && i < s->places.size(); ++i)
      Sync_Item(static_cast<int>(i), s->items[i], s->places[i]);
    Lay_Out_Text_Buttons();
    if (const Plat_Sheet_Controls* r = Plat_Sheet_Controls_Of(handle_)) {
      int floats = 0, options = 0, tabs = 0;
      for (const Plat_Control& c : r->controls) {
        int ordinal = 0;
        if (c.kind == Plat_Control_Kind::Float) ordinal = ++floats;
        if (c.kind == Plat_Control_Kind::Option) ordinal = ++options;
        if (c.kind == Plat_Control_Kind::Member) ordinal = tabs++;
        Sync_Control(c, ordinal);
      }
    }
    update();
  }

  QLineEdit* First_Float() {
    for (auto& [handle, widget] : widgets_)
      if (auto* e = qobject_cast<QLineEdit*>(widget); e && e->isVisible()) return e;
    return nullptr;
  }

  // The codes of the buttons that Escape and Enter stand for (0: none).
  int cancel_code = 0, confirm_code = 0;
  bool has_cancel = false, has_confirm = false;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const Plat_Sheet_Controls* r = Plat_Sheet_Controls_Of(handle_);
    // An area drawn again (scrolled by the program) shows through here:
    // its scroll bars follow.
    if (r)
      for (const Plat_Control& c : r->controls)
        if (c.kind == Plat_Control_Kind::Slider)
          if (auto* bar = Bar_Of(c)) Sync_Slider(bar, c);
    if (r)
      for (const Plat_Control& c : r->controls) {
        if (c.active == 0) continue;
        if (c.kind == Plat_Control_Kind::Line) {
          p.setPen(Colour(MENUE_SHAD_CI));
          p.drawLine(c.x1, c.y1, c.x2, c.y2);
        } else if (c.kind == Plat_Control_Kind::Area) {
          // The frame of a view area, which takes screen pixels.
          p.setPen(Colour(MENUE_SHAD_CI));
          p.drawRect(QRect(QPoint(c.x1, c.y1), QPoint(c.x2, c.y2)).translated(-origin_));
        }
      }
    const bool full = width() >= NPIXEL_X && height() >= NPIXEL_Y;
    if (!full && !(r && r->no_frame)) {
      p.setPen(Colour(GetJOVColor(-15)));
      p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
  }
  void mousePressEvent(QMouseEvent* e) override {
    W().screen->Mouse_Press(e->position().toPoint() + origin_, e->button());
  }
  void mouseDoubleClickEvent(QMouseEvent* e) override {
    W().screen->Mouse_Press(e->position().toPoint() + origin_, e->button(), true);
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    W().screen->Mouse_Release(e->position().toPoint() + origin_, e->button());
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    W().screen->Mouse_Move(e->position().toPoint() + origin_);
  }
  // The wheel over a scrollable area with a slider scrolls it by three steps;
  // while the program waits for input of its own (an open choice list) the
  // wheel is that input and the page stays.
  void wheelEvent(QWheelEvent* e) override {
    const QPoint at = e->position().toPoint() + origin_;
    const int steps = e->angleDelta().y() > 0 ? -1 : 1;
    if (W().waiting_input) {
      W().screen->Wheel(at, steps);
      return;
    }
    if (const Plat_Sheet_Controls* r = Plat_Sheet_Controls_Of(handle_))
      for (const Plat_Control& c : r->controls) {
        if (c.kind != Plat_Control_Kind::Slider || c.active != 1) continue;
        const Plat_Control* a = Plat_Find_Control(c.owner);
        QScrollBar* bar = Bar_Of(c);
        if (!a || !bar || a->active != 1 || at.x() < a->x1 || at.x() > a->x2 || at.y() < a->y1 ||
            at.y() > a->y2)
          continue;
        if ((c.flag == 1) != !(e->modifiers() & Qt::ShiftModifier)) continue;
        // An editor open on a field would stay where the field was.
        End_Short_Edit();
        bar->setValue(bar->value() + 3 * steps * bar->singleStep());
        return;
      }
    W().screen->Wheel(at, steps);
  }

 private:
  // A place given in screen pixels by the caller (it lies on the sheet only
  // when read so) is taken as such; otherwise it counts from the corner.
  QRect Local(int x1, int y1, int x2, int y2) const {
    QRect r(QPoint(x1, y1), QPoint(std::max(x1, x2), std::max(y1, y2)));
    const QRect own(QPoint(0, 0), size());
    const QRect screen = r.translated(-origin_);
    if (!own.intersects(r.adjusted(0, 0, 1, 1)) && own.contains(screen.topLeft())) return screen;
    return r;
  }

  void Apply_Activity(QWidget* w, int active) {
    w->setVisible(active != 0);
    w->setEnabled(active == 1);
  }

  void Sync_Item(int index, const std::string& item, const Plat_Sheet_Place& place) {
    const int key = -(index + 1);
    QWidget*& w = widgets_[key];
    const std::string kind = item.substr(0, item.find(' '));
    if (!w) {
      if (kind == "text") {
        auto* label = new QLabel(Text(item.substr(5)), this);
        label->adjustSize();
        const QRect r = Local(place.x1, place.y1, place.x1, place.y1);
        label->move(r.x(), r.y() - 13);
        w = label;
      } else if (kind == "button") {
        const std::size_t second = item.find(' ', 7);
        const std::string text = second == std::string::npos ? "" : item.substr(second + 1);
        auto* b = new QPushButton(this);
        b->setObjectName(QStringLiteral("button:%1").arg(place.code));
        b->setProperty("label", Text(text).trimmed());
        const int code = place.code;
        connect(b, &QPushButton::clicked, b, [code] { End_Round(code); });
        b->setGeometry(Local(place.x1, place.y1, place.x2, place.y2));
        b->setAutoDefault(false);
        const std::string& c = place.comment;
        if (Is(text, {"abbrechen", "abbruch"}) || Is(c, {"abbrechen", "abbruch"})) {
          cancel_code = code;
          has_cancel = true;
        }
        if (Is(text, {"ok", "bestätigen", "weiter"}) || Is(c, {"bestätigen", "ok"})) {
          confirm_code = code;
          has_confirm = true;
        }
        w = b;
      } else if (kind == "switch") {
        auto* b = new QCheckBox(this);
        b->setObjectName(QStringLiteral("switch:%1").arg(++switches_));
        int* flag = place.flag;
        const QString yes = Text(place.yes), no = Text(place.no);
        connect(b, &QCheckBox::toggled, b, [b, flag, yes, no](bool on) {
          if (flag) *flag = on ? 1 : 0;
          b->setText(on ? yes : no);
        });
        // As wide as its longer text: a click anywhere on it turns it.
        int wide = 0;
        for (const QString& face : {yes, no}) {
          b->setText(face);
          wide = std::max(wide, b->sizeHint().width());
        }
        const QRect r = Local(place.x1, place.y1, place.x1, place.y1);
        b->setGeometry(r.x(), r.y(), wide, 20);
        w = b;
      } else if (kind == "help") {
        auto* b = new QToolButton(this);
        b->setObjectName(QStringLiteral("help"));
        b->setText(QStringLiteral("?"));
        const std::string topic = item.size() > 5 ? item.substr(5) : "";
        connect(b, &QToolButton::clicked, b, [topic] { Helpview(topic.c_str()); });
        const QRect r = Local(place.x1, place.y1, place.x1, place.y1);
        b->setGeometry(r.x(), r.y(), 26, 26);
        b->setToolTip(QStringLiteral("Hilfe"));
        w = b;
      } else {
        w = new QWidget(this);
        w->hide();
        return;
      }
      w->show();
    }
    if (auto* b = qobject_cast<QPushButton*>(w)) {
      const std::string text = b->property("label").toString().toStdString();
      // A button without text whose comment names no common action edits
      // the value the sheet shows beside it: a small field with a pen. A
      // button on a picture (the main menu's strip) lets the picture show.
      const bool region = text.empty() && !Is(place.comment, {"bestätigen", "ok", "abbrechen",
                                                               "abbruch", "hilfe"});
      const QRect own = Local(place.x1, place.y1, place.x2, place.y2);
      const bool pictured = !region && !text.empty() && Over_Shown_Picture(own);
      b->setFlat(region || pictured);
      if (region)
        b->setStyleSheet(QStringLiteral(
            "QPushButton { background: #ffffff; color: #305080; border: 1px solid #305080;"
            " border-radius: 2px; padding: 0px; }"
            "QPushButton:hover { background: #dce6f4; border: 2px solid #305080; }"
            "QPushButton:pressed { background: #b8cbe8; }"
            "QPushButton:disabled { background: #e6e6e6; color: #a0a0a0;"
            " border: 1px solid #b4b4b4; }"));
      else if (pictured)
        b->setStyleSheet(QStringLiteral(
            "QPushButton { background: transparent; border: 1px solid transparent; }"
            "QPushButton:hover { border: 1px solid #305080; }"
            "QPushButton:pressed { border: 2px solid #305080; }"));
      else
        b->setStyleSheet(QString());
      const QString face = Face(Bytes(QString::fromStdString(text)), place.comment);
      // Over a picture that is not there, or where its place would cut its
      // text short, the button says all it does.
      const bool spoken = !region && !pictured &&
                          (Over_Missing_Picture(own) ||
                           Fit(face, own.width()).contains(QChar(0x2026)));
      b->setProperty("spoken", spoken);
      b->setProperty("plain", !region && !pictured);
      b->setProperty("place", own);
      if (pictured) b->setGeometry(own);
      b->setText(region    ? QString(QChar(0x270E))
                 : pictured ? QString()
                 : spoken   ? face
                            : Fit(face, b->width()));
      const QString tip = Text(place.comment).isEmpty() ? QString::fromStdString(text)
                                                       : Text(place.comment);
      b->setToolTip(tip);
    }
    if (auto* b = qobject_cast<QCheckBox*>(w)) {
      const bool on = place.flag && *place.flag;
      const QSignalBlocker block(b);
      b->setChecked(on);
      b->setText(on ? Text(place.yes) : Text(place.no));
    }
    Apply_Activity(w, place.active);
  }

  // The scroll bar built for a slider (null before it is built).
  QScrollBar* Bar_Of(const Plat_Control& slider) const {
    const auto it = widgets_.find(slider.handle);
    return it == widgets_.end() ? nullptr : qobject_cast<QScrollBar*>(it->second);
  }

  bool Over_Missing_Picture(const QRect& local) const {
    const QRect on_screen = local.translated(origin_);
    for (const QRect& m : W().missing_pictures)
      if (m.intersects(on_screen)) return true;
    return false;
  }
  bool Over_Shown_Picture(const QRect& local) const {
    const QRect on_screen = local.translated(origin_);
    for (const QRect& m : W().shown_pictures)
      if (m.contains(on_screen.center())) return true;
    return false;
  }

  // Buttons that show their whole text, each as wide as its text: those in
  // the left half of a row run on from the first one's place, those in the
  // right half end where the last one ended; a row too narrow for both puts
  // the right ones on a second row below.
  void Lay_Out_Text_Buttons() {
    std::map<int, std::vector<QPushButton*>> rows;  // by the top of their places
    std::set<int> spoken;
    for (auto& [key, widget] : widgets_)
      if (auto* b = qobject_cast<QPushButton*>(widget); b && b->property("plain").toBool()) {
        const int top = b->property("place").toRect().top();
        rows[top].push_back(b);
        if (b->property("spoken").toBool()) spoken.insert(top);
      }
    for (auto& [top, buttons] : rows) {
      if (!spoken.count(top)) continue;
      std::sort(buttons.begin(), buttons.end(), [](QPushButton* a, QPushButton* b) {
        return a->property("place").toRect().left() < b->property("place").toRect().left();
      });
      std::vector<QPushButton*> left, right;
      for (QPushButton* b : buttons)
        (b->property("place").toRect().center().x() < width() / 2 ? left : right).push_back(b);
      const auto size = [](QPushButton* b) {
        const QRect place = b->property("place").toRect();
        const QSize text = b->fontMetrics().size(0, b->text());
        return QSize(std::max(place.width(), text.width() + 16),
                     std::max(place.height(), text.height() + 8));
      };
      constexpr int gap = 5;
      int height = 0;
      for (QPushButton* b : buttons) height = std::max(height, size(b).height());
      int x = left.empty() ? 0 : left.front()->property("place").toRect().left();
      int y = top;
      const int start = x;
      for (QPushButton* b : left) {
        const QSize z = size(b);
        if (x > start && x + z.width() > width() - 2) {
          x = start;
          y += height + gap;
        }
        b->setGeometry(x, y, z.width(), height);
        x += z.width() + gap;
      }
      if (right.empty()) continue;
      int total = -gap;
      for (QPushButton* b : right) total += size(b).width() + gap;
      const int end = right.back()->property("place").toRect().right() + 1;
      int r = std::max(0, end - total);
      if (!left.empty() && r < x + gap) {
        y += height + gap;
        r = std::max(start, end - total);
      }
      for (QPushButton* b : right) {
        const QSize z = size(b);
        b->setGeometry(r, y, z.width(), height);
        r += z.width() + gap;
      }
    }
  }

  // The text elided to the width (two lines where one does not hold it).
  QString Fit(const QString& text, int width) {
    QFontMetrics m(font());
    if (m.horizontalAdvance(text) <= width - 6 || width <= 0) return text;
    const int space = text.indexOf(' ');
    if (space > 0)
      return m.elidedText(text.left(space), Qt::ElideRight, width - 4) + '\n' +
             m.elidedText(text.mid(space + 1), Qt::ElideRight, width - 4);
    return m.elidedText(text, Qt::ElideRight, width - 4);
  }

  void Sync_Control(const Plat_Control& c, int ordinal) {
    QWidget*& w = widgets_[c.handle];
    if (!w) {
      w = Build(c, ordinal);
      if (!w) {
        w = new QWidget(this);
        w->hide();
        hidden_.insert(c.handle);
        return;
      }
      if (!c.comment.empty()) w->setToolTip(Text(c.comment));
      w->show();
    }
    if (hidden_.count(c.handle)) return;
    if (c.kind == Plat_Control_Kind::Text) {
      const Plat_Control* field = Labelled(c);
      Apply_Activity(w, field ? field->active : c.active);
      return;
    }
    Apply_Activity(w, c.active);
    for (QWidget* step : steps_[c.handle]) Apply_Activity(step, c.active);
    if (auto* e = dynamic_cast<Number_Field*>(w)) {
      if (!e->hasFocus() && c.value) e->Show_Value(QString::fromStdString(Format(c.format, *c.value)));
    } else if (auto* b = qobject_cast<QRadioButton*>(w)) {
      Place_Option(b, c);
      const QSignalBlocker block(b);
      b->setChecked(c.variable && *c.variable == c.own_value);
    } else if (auto* t = qobject_cast<QToolButton*>(w); t && c.kind == Plat_Control_Kind::Member) {
      const Plat_Control* reg = Plat_Find_Control(c.owner);
      int number = 0;
      if (reg)
        if (const Plat_Sheet_Controls* r = Plat_Sheet_Controls_Of(handle_))
          for (const Plat_Control& m : r->controls)
            if (m.kind == Plat_Control_Kind::Member && m.owner == c.owner) {
              ++number;
              if (m.handle == c.handle) break;
            }
      t->setChecked(reg && reg->selected == number);
      if (c.flag == -1) t->setEnabled(false);
    } else if (auto* table = qobject_cast<QTableWidget*>(w)) {
      Fill_Table(table, c);
    } else if (auto* bar = qobject_cast<QScrollBar*>(w)) {
      Sync_Slider(bar, c);
    }
  }

  QWidget* Build(const Plat_Control& c, int ordinal) {
    const int handle = c.handle, event = c.event;
    switch (c.kind) {
      case Plat_Control_Kind::Float: {
        auto* e = new Number_Field(this);
        e->setObjectName(QStringLiteral("float:%1").arg(ordinal));
        e->setAlignment(Qt::AlignRight);
        const int width = std::max(c.x2 - c.x1 + 10, 30);
        e->setGeometry(c.x1, c.y1, width, 20);
        connect(e, &QLineEdit::editingFinished, e, [e, handle, event] {
          Plat_Control* control = Plat_Find_Control(handle);
          if (!control || !control->value) return;
          double v = 0.0;
          const bool number = Read_Number(e->text(), &v);
          const std::string shown = Format(control->format, *control->value);
          if (!number || e->text().trimmed().toStdString() == shown) {
            e->Show_Value(QString::fromStdString(shown));
            End_Quick_Edit(false);
            return;
          }
          *control->value = v;
          if (quick_loop) {
            End_Quick_Edit(true);
            return;
          }
          End_Round(event);
        });
        if (c.step > 0.0) {
          for (int k = 0; k < 2; ++k) {
            auto* b = new QToolButton(this);
            b->setObjectName(QStringLiteral("step:%1:%2").arg(ordinal).arg(k ? "down" : "up"));
            b->setArrowType(k ? Qt::DownArrow : Qt::UpArrow);
            b->setGeometry(c.x1 + width + 1, c.y1 + 10 * k, 14, 10);
            const double step = k ? -c.step : c.step;
            connect(b, &QToolButton::clicked, b, [handle, event, step] {
              Plat_Control* control = Plat_Find_Control(handle);
              if (!control || !control->value) return;
              *control->value += step;
              End_Round(event);
            });
            b->show();
            steps_[handle].push_back(b);
          }
        }
        return e;
      }
      case Plat_Control_Kind::Option: {
        auto* b = new QRadioButton(this);
        b->setObjectName(QStringLiteral("option:%1").arg(ordinal));
        b->setAutoExclusive(false);
        Place_Option(b, c);
        b->setToolTip(Text(c.comment.empty() ? c.text : c.comment));
        connect(b, &QRadioButton::clicked, b, [b, handle, event] {
          Plat_Control* control = Plat_Find_Control(handle);
          if (control && control->variable) *control->variable = control->own_value;
          b->setChecked(true);
          End_Round(event);
        });
        return b;
      }
      case Plat_Control_Kind::Member: {
        const Plat_Control* reg = Plat_Find_Control(c.owner);
        if (!reg || c.x2 <= c.x1) return nullptr;
        auto* t = new QToolButton(this);
        t->setObjectName(QStringLiteral("tab:%1").arg(ordinal));
        t->setCheckable(true);
        t->setAutoRaise(true);
        // Reached by Tab, its border turns dashed: the style sheet draws no
        // focus frame of its own.
        t->setStyleSheet(QStringLiteral(
            "QToolButton { background: transparent; border: 1px solid #909090; border-bottom: "
            "none; } QToolButton:checked { border: 2px solid #305080; border-bottom: none; }"
            " QToolButton:focus { border: 2px dashed #305080; border-bottom: none; }"));
        // Registers take screen pixels.
        t->setGeometry(QRect(QPoint(c.x1, reg->y1), QPoint(c.x2, reg->y2)).translated(-origin_));
        connect(t, &QToolButton::clicked, t, [event] { End_Round(event); });
        return t;
      }
      case Plat_Control_Kind::Text: {
        // A label: shown and hidden with the field it stands before (on the
        // register page of that field), else always; its point is the baseline.
        auto* label = new QLabel(Text(c.text), this);
        label->setObjectName(QStringLiteral("text:%1").arg(handle));
        label->adjustSize();
        label->move(c.x1, c.y1 - label->fontMetrics().ascent());
        return label;
      }
      case Plat_Control_Kind::Slider: {
        const Plat_Control* a = Plat_Find_Control(c.owner);
        if (!a) return nullptr;
        const bool vertical = c.flag == 1;
        auto* bar = new QScrollBar(vertical ? Qt::Vertical : Qt::Horizontal, this);
        bar->setObjectName((vertical ? QStringLiteral("slider:%1") : QStringLiteral("hslider:%1"))
                               .arg(c.owner));
        // A bar shows no focus: Tab passes over it to the area's frame,
        // whose page keys scroll as the bar's keys do.
        bar->setFocusPolicy(Qt::ClickFocus);
        // Areas take screen pixels; the slider stands beside the visible part.
        const QRect area = QRect(QPoint(a->x1, a->y1), QPoint(a->x2, a->y2)).translated(-origin_);
        bar->setGeometry(vertical ? QRect(area.right() + 1, area.top(), 17, area.height())
                                  : QRect(area.left(), area.bottom() + 1, area.width(), 17));
        const int owner = c.owner;
        connect(bar, &QScrollBar::valueChanged, bar, [owner, vertical](int v) {
          const Plat_Control* area = Plat_Find_Control(owner);
          if (!area) return;
          Set_Scrollable_Area_PS(owner, vertical ? area->scroll_x : v, vertical ? v : area->scroll_y);
        });
        return bar;
      }
      case Plat_Control_Kind::Scroll_Area: {
        auto* keys = new Area_Keys(handle, this);
        keys->setGeometry(QRect(QPoint(c.x1, c.y1), QPoint(c.x2, c.y2)).translated(-origin_));
        return keys;
      }
      case Plat_Control_Kind::Tabel: {
        auto* t = new QTableWidget(this);
        t->setObjectName(QStringLiteral("table"));
        t->setGeometry(QRect(QPoint(c.x1, c.y1), QPoint(c.x2, c.y2)));
        t->verticalHeader()->hide();
        // Rows at the sheet's pitch of 22 pixels, so that what the sheet
        // places beside a row (its form buttons) stands on it.
        t->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        t->verticalHeader()->setDefaultSectionSize(22);
        t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        t->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
        connect(t, &QTableWidget::cellChanged, t, [t, handle, event](int row, int column) {
          Plat_Control* control = Plat_Find_Control(handle);
          if (!control || t->property("filling").toBool()) return;
          const std::size_t r = static_cast<std::size_t>(row), k = static_cast<std::size_t>(column);
          if (r >= control->cells.size() || k >= control->column_formats.size()) return;
          double v = 0.0;
          if (!Read_Number(t->item(row, column)->text(), &v)) {
            Say_Not_A_Number(t, t->visualItemRect(t->item(row, column)).bottomLeft(),
                             t->item(row, column)->text());
            t->item(row, column)->setText(
                QString::fromStdString(Format(control->column_formats[k], control->cells[r][k])));
            return;
          }
          control->cells[r][k] = v;
          End_Round(event);
        });
        return t;
      }
      default:
        return nullptr;
    }
  }

  void Fill_Table(QTableWidget* t, const Plat_Control& c) {
    t->setProperty("filling", true);
    const int columns = static_cast<int>(c.column_formats.size());
    const int rows = static_cast<int>(c.cells.size());
    t->setColumnCount(columns);
    t->setRowCount(rows);
    // Tab reaches a cell, framed as the current one; a table without rows
    // would take the keyboard with nothing to show, and Tab passes over it.
    t->setFocusPolicy(rows > 0 ? Qt::StrongFocus : Qt::NoFocus);
    const QStringList titles = Text(c.text).split('|');
    t->setHorizontalHeaderLabels(titles);
    t->horizontalHeader()->setVisible(!Text(c.text).remove('|').trimmed().isEmpty());
    // Columns as wide as their widths in characters give, shared out over
    // the table, so that the headings the sheet draws stand over them.
    int characters = 0;
    for (int w : c.column_widths) characters = w > 0 && characters >= 0 ? characters + w : -1;
    if (characters > 0 && static_cast<int>(c.column_widths.size()) == columns) {
      QHeaderView* h = t->horizontalHeader();
      h->setStretchLastSection(true);
      const int inner = t->width() - 2 * t->frameWidth();
      for (int k = 0; k + 1 < columns; ++k) {
        h->setSectionResizeMode(k, QHeaderView::Fixed);
        h->resizeSection(k, inner * c.column_widths[static_cast<std::size_t>(k)] / characters);
      }
    }
    for (int r = 0; r < rows; ++r)
      for (int k = 0; k < columns; ++k) {
        const std::string& f = c.column_formats[static_cast<std::size_t>(k)];
        const double v = c.cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(k)];
        auto* item = new QTableWidgetItem(QString::fromStdString(f.empty() ? Format("%.0f", v)
                                                                           : Format(f, v)));
        if (f.empty()) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        t->setItem(r, k, item);
      }
    t->setProperty("filling", false);
  }

  // The nearest field to the right of a label whose line holds the label's baseline.
  const Plat_Control* Labelled(const Plat_Control& text) const {
    const Plat_Sheet_Controls* r = Plat_Sheet_Controls_Of(handle_);
    const Plat_Control* best = nullptr;
    if (r)
      for (const Plat_Control& c : r->controls)
        if ((c.kind == Plat_Control_Kind::Float || c.kind == Plat_Control_Kind::Option) &&
            c.x1 > text.x1 && text.y1 >= c.y1 - 4 && text.y1 <= c.y1 + 22 &&
            (!best || c.x1 < best->x1))
          best = &c;
    return best;
  }

  // The options of a row that set one variable, in their order from the left.
  std::vector<const Plat_Control*> Row_Of(const Plat_Control& option) const {
    std::vector<const Plat_Control*> row;
    if (const Plat_Sheet_Controls* r = Plat_Sheet_Controls_Of(handle_))
      for (const Plat_Control& c : r->controls)
        if (c.kind == Plat_Control_Kind::Option && c.variable == option.variable &&
            std::abs(c.y1 - option.y1) < 4)
          row.push_back(&c);
    std::sort(row.begin(), row.end(), [](auto* a, auto* b) { return a->x1 < b->x1; });
    return row;
  }

  static QString Option_Face(const Plat_Control& o) {
    return Text(o.text.empty() ? o.comment : o.text).simplified();
  }

  // A row of three or more options whose places are too narrow for their
  // texts (drawn for pictures that are not there) is shown as a column.
  bool As_Column(const std::vector<const Plat_Control*>& row) {
    if (row.size() < 3) return false;
    const QFontMetrics m(font());
    for (const Plat_Control* o : row)
      if (m.horizontalAdvance(Option_Face(*o)) + 24 > Room(o->x1, o->y1)) return true;
    return false;
  }

  // An option with its text, else its comment, on one line. The columns
  // that start at one place on the page shown stand together at the right
  // edge, clear of the labels the page draws at their left.
  void Place_Option(QRadioButton* b, const Plat_Control& c) {
    const QFontMetrics m(font());
    const QString face = Option_Face(c);
    // On a picture, the picture names the option: its indicator alone.
    if (Over_Shown_Picture(QRect(c.x1, c.y1, 18, 18))) {
      b->setGeometry(c.x1, c.y1, 18, 18);
      b->setText(QString());
      return;
    }
    const std::vector<const Plat_Control*> row = Row_Of(c);
    if (As_Column(row)) {
      int widest = 0;
      if (const Plat_Sheet_Controls* r = Plat_Sheet_Controls_Of(handle_))
        for (const Plat_Control& o : r->controls)
          if (o.kind == Plat_Control_Kind::Option && o.active != 0 && o.x1 == row.front()->x1) {
            const std::vector<const Plat_Control*> other = Row_Of(o);
            if (other.front() == &o && As_Column(other))
              for (const Plat_Control* k : other)
                widest = std::max(widest, m.horizontalAdvance(Option_Face(*k)) + 24);
          }
      const int k = static_cast<int>(std::find(row.begin(), row.end(), &c) - row.begin());
      const int x = std::max(row.front()->x1, width() - 4 - widest);
      b->setGeometry(x, c.y1 + 16 * k, width() - 4 - x, 16);
      b->setText(m.elidedText(face, Qt::ElideRight, width() - 4 - x - 22));
      return;
    }
    // Where the next element leaves no room for the whole text the tip
    // names it (a text cut short would stand beside the sheet's own label).
    // The options of a row are faced alike: where one of them shows its
    // indicator alone, the page names them all (as its labels under a pair
    // do), and none adds its text beside the page's label.
    const int room = Room(c.x1, c.y1);
    bool fits = true;
    for (const Plat_Control* o : row)
      fits = fits && !Over_Shown_Picture(QRect(o->x1, o->y1, 18, 18)) &&
             m.horizontalAdvance(Option_Face(*o)) + 22 <= Room(o->x1, o->y1);
    b->setGeometry(c.x1, c.y1, fits ? room : 18, 18);
    b->setText(fits ? face : QString());
  }

  // Room to the right of a point up to the next control on its row or the edge.
  int Room(int x, int y) {
    int right = width() - 4;
    if (const Plat_Sheet_Controls* r = Plat_Sheet_Controls_Of(handle_))
      for (const Plat_Control& c : r->controls) {
        if ((c.kind == Plat_Control_Kind::Option || c.kind == Plat_Control_Kind::Float) &&
            c.x1 > x && std::abs(c.y1 - y) < 16 && c.active != 0)
          right = std::min(right, c.x1 - 4);
        else if (c.kind == Plat_Control_Kind::Tabel && x >= c.x1 && x < c.x2 && y >= c.y1 &&
                 y < c.y2)
          right = std::min(right, c.x2 - 4);  // an option in a column of a table
      }
    return right - x;
  }

  int handle_;
  QPoint origin_;
  int switches_ = 0;
  std::map<int, QWidget*> widgets_;
  std::set<int> hidden_;
  std::map<int, std::vector<QWidget*>> steps_;  // the arrows of a number field
};

Sheet_Frame* Top() { return frames.empty() ? nullptr : frames.rbegin()->second; }

void Enable_Top() {
  for (auto& [handle, frame] : frames) frame->setEnabled(frame == Top());
}

}  // namespace

QWidget* Top_Sheet_Over_Menu() {
  Sheet_Frame* top = Top();
  return !top || (top->width() >= NPIXEL_X && top->height() >= NPIXEL_Y) ? nullptr : top;
}

void Sheet_Defined(int sheet) {
  const Plat_Sheet* s = Model(sheet);
  if (!s || !W().screen) return;
  QImage& image = W().screen->image;
  const QRect r = QRect(QPoint(s->x1, s->y1), QPoint(s->x2, s->y2)).intersected(image.rect());
  under[sheet] = {r, image.copy(r)};
  {
    QPainter p(&image);
    p.fillRect(r, Colour(GetJOVColor(-1)));
    if (!s->title.empty()) {
      const QRect bar(r.x() + 1, r.y() + 1, r.width() - 2, 20);
      p.fillRect(bar, QColor(48, 80, 128));
      p.setPen(Qt::white);
      QFont f = Screen_Font();
      f.setBold(true);
      p.setFont(f);
      p.drawText(bar.adjusted(6, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, Text(s->title));
    }
  }
  W().screen->update(r);
  frames[sheet] = new Sheet_Frame(sheet, *s);
  Enable_Top();
  Keep_Top_Sheet_In_View();
  Keep_Help_Beside_Top_Sheet();
}

void Keep_Top_Sheet_In_View() {
  QScrollArea* window = W().window;
  Sheet_Frame* top = Top();
  if (!window || !top) return;
  // Per direction the least scrolling that shows the sheet whole, or, where
  // it is larger than the view, fills the view with the sheet.
  const auto place = [window](const QRect& sheet) {
    const QSize view = window->viewport()->size();
    const auto along = [](QScrollBar* bar, int from, int length, int room) {
      const int a = from, b = from + length - room;
      bar->setValue(std::clamp(bar->value(), std::min(a, b), std::max(a, b)));
    };
    along(window->horizontalScrollBar(), sheet.x(), sheet.width(), view.width());
    along(window->verticalScrollBar(), sheet.y(), sheet.height(), view.height());
  };
  // The sheets it stands over (a value editor over its sheet) as far as the
  // view holds them, the menu that fills the canvas left out; then the
  // innermost sheet itself.
  QRect stack;
  for (auto& [handle, frame] : frames)
    if (frame->width() < NPIXEL_X || frame->height() < NPIXEL_Y) stack |= frame->geometry();
  if (!stack.isNull()) place(stack);
  place(top->geometry());
}

void Sheet_Closed(int sheet) {
  auto it = frames.find(sheet);
  if (it != frames.end()) {
    // Closed from the program's code, never from a handler of the frame's
    // own widgets (a round has ended before): deleted at once, as nested
    // loops would not run a deferred deletion posted outside them.
    delete it->second;
    frames.erase(it);
  }
  auto u = under.find(sheet);
  if (u != under.end() && W().screen) {
    QPainter p(&W().screen->image);
    p.drawImage(u->second.first.topLeft(), u->second.second);
    W().screen->update(u->second.first);
    for (std::vector<QRect>* list : {&W().shown_pictures, &W().missing_pictures})
      std::erase_if(*list, [&](const QRect& m) { return u->second.first.contains(m); });
    under.erase(u);
  }
  pending.clear();
  W().held_press = false;
  Enable_Top();
}

int Edit_Sheet(int sheet) {
  auto it = frames.find(sheet);
  if (it == frames.end()) {
    Sheet_Defined(sheet);
    it = frames.find(sheet);
    if (it == frames.end()) return 0;
  }
  Sheet_Frame* frame = it->second;
  frame->Sync();
  Enable_Top();
  W().typed_start.clear();  // typed for an editor that did not open
  // A button pressed and not yet released (its press ended the editor that
  // had the keyboard) keeps the keyboard: its release, held till now,
  // clicks it.
  if (auto* pressed = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
      pressed && pressed->isDown() && frame->isAncestorOf(pressed)) {
    W().resume_keys = nullptr;
    W().tabbed = false;
  }
  if (QWidget* keys = W().resume_keys; keys && keys->isVisible() && keys->isEnabled()) {
    keys->setFocus(Qt::OtherFocusReason);
    W().resume_keys = nullptr;
  }
  // Tab left a drawn field: the keyboard frame goes where the program moved
  // on to (a list is not opened by it).
  if (W().tabbed) {
    W().tabbed = false;
    for (QWidget* w : frame->findChildren<QWidget*>())
      if (w->objectName().startsWith(QStringLiteral("area:")) &&
          static_cast<Area_Keys*>(w)->Reach_At(QPoint(M_XPOS, M_YPOS)))
        break;
  }
  // The keyboard belongs to the sheet that runs: a focus left on a sheet
  // below (now disabled) or on none would leave Escape without a taker.
  QWidget* focus = QApplication::focusWidget();
  if (!focus || !frame->isAncestorOf(focus)) frame->setFocus(Qt::OtherFocusReason);
  if (Plat_Poll_Event_Loop(), !pending.empty()) {
    const int code = pending.front();
    pending.pop_front();
    return code;
  }
  QEventLoop loop;
  Round r;
  r.loop = &loop;
  Round* outer = round;
  round = &r;
  if (!frame->isActiveWindow()) W().window->activateWindow();
  // The click that ended a short editor on a drawn place acts now.
  if (W().held_press) {
    W().held_press = false;
    Sheet_Mouse(W().held_at, JOV_MSG_LEFT_DOWN);
  }
  // Escape or Enter that ended a message wait of the program (the hover
  // wait takes no keys) is the sheet's: it acts now.
  auto& inputs = W().inputs;
  const auto key = std::find_if(inputs.begin(), inputs.end(),
                                [](const Input& in) { return in.type == JOV_MSG_KEY; });
  if (!r.ended && key != inputs.end() && (key->key == 27 || key->key == 13)) {
    const int code = key->key;
    inputs.erase(key);
    Sheet_Key(code);
  }
  // What came while no round ran is this round's, in order.
  Take_Held_Input();
  // Whether the sheet waits for the user now (for the tests' robot).
  frame->setProperty("waiting", true);
  if (!r.ended) loop.exec();
  if (frames.count(sheet)) frame->setProperty("waiting", false);
  round = outer;
  return r.code;
}

int Quick_Edit(int sheet) {
  auto it = frames.find(sheet);
  if (it == frames.end()) return 0;
  it->second->Sync();
  Enable_Top();
  QLineEdit* e = it->second->First_Float();
  if (!e) return 0;
  e->setFocus();
  e->selectAll();
  QEventLoop loop;
  quick_loop = &loop;
  quick_waits = true;
  Take_Held_Input();
  if (quick_waits) loop.exec();
  quick_waits = false;
  quick_loop = nullptr;
  return loop.property("typed").toBool() ? 1 : 0;
}

bool Sheet_Mouse(QPoint at, int type) {
  Sheet_Frame* top = Top();
  if (!top || !round || round->ended) return false;
  const Plat_Sheet_Controls* r = Plat_Sheet_Controls_Of(top->handle());
  if (r)
    for (Plat_Control_Kind kind : {Plat_Control_Kind::Escape, Plat_Control_Kind::Scroll_Area})
      for (auto c = r->controls.rbegin(); c != r->controls.rend(); ++c) {
        if (c->kind != kind || c->active != 1) continue;
        if (at.x() < c->x1 || at.x() > c->x2 || at.y() < c->y1 || at.y() > c->y2) continue;
        if (type == JOV_MSG_MOVE && !c->mouse_move) continue;
        M_XPOS = at.x();
        M_YPOS = at.y();
        M_LEFT = type == JOV_MSG_LEFT_DOWN ? 1 : 0;
        End_Round(c->event);
        return true;
      }
  if (type == JOV_MSG_LEFT_DOWN && r && r->has_click_outside && !top->geometry().contains(at)) {
    End_Round(r->click_outside_event);
    return true;
  }
  return false;
}

bool Round_Just_Ended() { return round && round->ended; }

bool Round_Waits() { return (round && !round->ended) || quick_waits; }

bool Sheet_Code_Pending() { return !pending.empty(); }

bool Sheet_Key(int key) {
  Sheet_Frame* top = Top();
  if (quick_loop && (key == 27 || key == 13)) {
    End_Quick_Edit(false);  // Enter was taken by the field already
    return true;
  }
  // A key that a field took already ended the round: it stands for nothing more.
  if (!top || !round || round->ended) return false;
  if (key == 27) {
    End_Round(top->has_cancel ? top->cancel_code : PS_ESCAPE_CODE, false);
    return true;
  }
  if (key == 13 && top->has_confirm) {
    End_Round(top->confirm_code, false);
    return true;
  }
  return false;
}

}  // namespace torva_window
