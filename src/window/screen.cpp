// The program window: the screen canvas that the drawing calls paint into,
// the raw input that GetJOVMessage, getkey and the mouse state read, and the
// module's entry that starts Qt and hands the backend's table to the loader.
#include <QApplication>
#include <clocale>
#include <QEventLoop>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPolygon>
#include <QScreen>
#include <QScrollArea>
#include <QThread>
#include <QTimer>
#include <QToolTip>
#include <QWheelEvent>
#include <QWindow>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "platform/cp850.h"
#include "platform/gui_setup.h"
#include "platform/host.h"
#include "platform/input_events.h"
#include "platform/numio.h"
#include "platform/oli_reader.h"
#include "platform/pixel.h"
#include "platform/pixel_extras.h"
#include "platform/prop_sheet.h"
#include "window/window.h"
#include "platform/window_backend.h"
#include "platform/winrt.h"

namespace torva_window {

namespace {

QRect clip;                          // pxView; empty: the whole screen
std::map<int, QImage> saved;         // Save_Screen_Rectangle by handle
std::map<int, QRect> saved_where;
std::map<std::string, QImage> pictures;  // pictures from files, by path
std::map<int, QFontMetrics> metrics_of_faces;  // by font code without effect bits

QRect Box(int x1, int y1, int x2, int y2) {
  return QRect(QPoint(std::min(x1, x2), std::min(y1, y2)),
               QPoint(std::max(x1, x2), std::max(y1, y2)));
}

// A picture named by the program: as written, else in the private data
// folder; with a transparent colour (0xRRGGBB), its pixels of that colour
// let the screen show through. Pictures are kept by the file they come from,
// so that a file that is not there is looked for again.
const QImage* Picture(const std::string& name, int key = -1) {
  std::string path = Plat_Native_Path(name.c_str());
  if (!Plat_File_Exists(path.c_str()))
    if (const char* data = std::getenv("TORVA_PRIVAT_DATAPATH"))
      path = Plat_Native_Path((std::string(data) + "/" + name).c_str());
  if (!Plat_File_Exists(path.c_str())) return nullptr;
  const std::string slot_name = key < 0 ? path : path + "#" + std::to_string(key);
  auto it = pictures.find(slot_name);
  if (it != pictures.end()) return it->second.isNull() ? nullptr : &it->second;
  QImage image;
  image.load(QString::fromLocal8Bit(path.c_str()));
  if (key >= 0 && !image.isNull()) {
    image = image.convertToFormat(QImage::Format_ARGB32);
    const QRgb transparent = qRgb((key >> 16) & 255, (key >> 8) & 255, key & 255) & 0xffffff;
    for (int y = 0; y < image.height(); ++y) {
      QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
      for (int x = 0; x < image.width(); ++x)
        if ((line[x] & 0xffffff) == transparent) line[x] = 0;
    }
  }
  auto& slot = pictures[slot_name];
  slot = image;
  return slot.isNull() ? nullptr : &slot;
}

void Deliver(const Input& in) {
  W().inputs.push_back(in);
}

// Input that came while nothing waited for it, in the order it came. A key
// is kept as its event. A mouse or wheel event is kept as its values and
// made anew when it is handed on: Qt's event of a pointer shares its point
// with the device's current one, which each later event of the device
// overwrites (where it stands in the window and on the screen), so a copy
// held would be handed on where the pointer went later.
struct Held {
  std::unique_ptr<QEvent> key;
  QEvent::Type type = QEvent::None;
  QPointF at, global;
  Qt::MouseButton button = Qt::NoButton;
  Qt::MouseButtons buttons;
  Qt::KeyboardModifiers modifiers;
  quint64 timestamp = 0;
  const QPointingDevice* device = nullptr;
  QPoint pixels, angle;  // a wheel's turn
  Qt::ScrollPhase phase = Qt::NoScrollPhase;
  bool inverted = false;
};
std::deque<Held> held;
const QEvent* handing = nullptr;  // the held input being handed on now

Held Hold(const QEvent* event) {
  Held h;
  h.type = event->type();
  if (h.type == QEvent::KeyPress || h.type == QEvent::KeyRelease) {
    h.key.reset(event->clone());
    return h;
  }
  const auto* p = static_cast<const QSinglePointEvent*>(event);
  h.at = p->position();
  h.global = p->globalPosition();
  h.button = p->button();
  h.buttons = p->buttons();
  h.modifiers = p->modifiers();
  h.timestamp = p->timestamp();
  h.device = p->pointingDevice();
  if (h.type == QEvent::Wheel) {
    const auto* w = static_cast<const QWheelEvent*>(event);
    h.pixels = w->pixelDelta();
    h.angle = w->angleDelta();
    h.phase = w->phase();
    h.inverted = w->inverted();
  }
  return h;
}

// The held input as an event of its own, made right before it is handed on.
std::unique_ptr<QEvent> Event_Of(Held& h) {
  if (h.key) return std::move(h.key);
  std::unique_ptr<QEvent> event;
  if (h.type == QEvent::Wheel)
    event = std::make_unique<QWheelEvent>(h.at, h.global, h.pixels, h.angle, h.buttons,
                                          h.modifiers, h.phase, h.inverted,
                                          Qt::MouseEventNotSynthesized, h.device);
  else
    event = std::make_unique<QMouseEvent>(h.type, h.at, h.at, h.global, h.button, h.buttons,
                                          h.modifiers, h.device);
  static_cast<QInputEvent*>(event.get())->setTimestamp(h.timestamp);
  return event;
}

bool Is_Input(QEvent::Type type) {
  switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
      return true;
    default:
      return false;
  }
}

// Watches what the window system hands the program's window, before any
// widget of it sees it.
class Input_Queue : public QObject {
 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event == handing || !Is_Input(event->type()) || !W().window ||
        object != W().window->windowHandle())
      return QObject::eventFilter(object, event);
    // The button as the person holds it now, whenever its press is taken.
    if (event->type() != QEvent::MouseMove && event->type() != QEvent::Wheel &&
        event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
      W().left_held = event->type() != QEvent::MouseButtonRelease;
    if (held.empty() && Input_Waits()) return QObject::eventFilter(object, event);
    // A move after a move held: only where the pointer went counts.
    if (event->type() == QEvent::MouseMove && !held.empty() &&
        held.back().type == QEvent::MouseMove)
      held.pop_back();
    // The second press of a double click comes as the press and at once the
    // double click: the widgets see the double click alone.
    if (event->type() == QEvent::MouseButtonDblClick && !held.empty() &&
        held.back().type == QEvent::MouseButtonPress &&
        held.back().button == static_cast<QMouseEvent*>(event)->button())
      held.pop_back();
    held.push_back(Hold(event));
    return true;
  }
};

// The filter, installed once on the application for the process's life.
Input_Queue* queue = nullptr;

}  // namespace

void Hold_Input_While_Busy() {
  if (!queue) {
    queue = new Input_Queue;
    qApp->installEventFilter(queue);
  }
}

bool Input_Waits() { return W().waiting_input || W().editor_waits || Round_Waits(); }

void Take_Held_Input() {
  while (!held.empty() && Input_Waits() && W().window) {
    QWindow* window = W().window->windowHandle();
    if (!window) return;
    std::unique_ptr<QEvent> event = Event_Of(held.front());
    held.pop_front();
    const QEvent* outer = std::exchange(handing, event.get());
    QCoreApplication::sendEvent(window, event.get());
    handing = outer;
  }
}

int Held_Key(bool take) {
  for (auto it = held.begin(); it != held.end(); ++it) {
    if (it->type != QEvent::KeyPress) continue;
    const int key = Key_Code(static_cast<const QKeyEvent*>(it->key.get()));
    if (key == 0) continue;
    if (take) held.erase(it);
    return key;
  }
  return 0;
}

State& W() {
  static State state;
  return state;
}

QString Text(const std::string& bytes) { return QString::fromStdString(cp850::To_Utf8(bytes)); }
QString Text(const char* bytes) { return Text(std::string(bytes ? bytes : "")); }
std::string Bytes(const QString& text) { return cp850::From_Utf8(text.toStdString()); }

QString Unfit_Characters(const QString& typed) {
  return QString::fromStdString(cp850::Unfit_Characters(typed.toStdString()));
}

void Say_Not_Taken(QWidget* where, QPoint at, const QString& characters) {
  if (!where || characters.isEmpty()) return;
  // The script's words for the same characters (cp850::Not_Taken_Text).
  QToolTip::showText(where->mapToGlobal(at),
                     QString::fromStdString(cp850::Not_Taken_Text(characters.toStdString())),
                     where);
}

bool Read_Number(const QString& text, double* value) {
  std::string s = text.trimmed().toStdString();
  for (char& c : s)
    if (c == ',') c = '.';
  char* end = nullptr;
  const double v = Plat_Strtod_Field(s.c_str(), &end);
  if (end == s.c_str() || *end != '\0') return false;
  *value = v;
  return true;
}

namespace {

// Whether a text is the start of a number Read_Number reads: a sign, digits
// with one decimal comma or point, an exponent with its sign and digits.
bool Starts_A_Number(const QString& text) {
  const QString t = text.trimmed();
  int i = 0;
  const auto digits = [&] {
    while (i < t.size() && t[i].isDigit() && t[i].unicode() < 128) ++i;
  };
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  const int start = i;
  digits();
  if (i < t.size() && (t[i] == '.' || t[i] == ',')) {
    ++i;
    digits();
  }
  const bool mantissa = i > start && !(i == start + 1 && (t[start] == '.' || t[start] == ','));
  if (mantissa && i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    digits();
  }
  return i == t.size();
}

class Number_Validator : public QValidator {
 public:
  explicit Number_Validator(QLineEdit* editor) : QValidator(editor) {}
  State validate(QString& input, int&) const override {
    double v = 0.0;
    if (Read_Number(input, &v) || Starts_A_Number(input)) {
      taken_ = input;
      return Read_Number(input, &v) ? Acceptable : Intermediate;
    }
    // Named: what came into the text last taken.
    auto* editor = static_cast<QLineEdit*>(parent());
    int from = 0;
    while (from < taken_.size() && from < input.size() && taken_[from] == input[from]) ++from;
    QString refused = input.mid(from, input.size() - taken_.size());
    if (refused.isEmpty()) refused = input;
    QToolTip::showText(editor->mapToGlobal(QPoint(0, editor->height())),
                       QStringLiteral("\u201E%1\u201C gehört zu keiner Zahl und wird nicht übernommen.")
                           .arg(refused),
                       editor);
    return Invalid;
  }

 private:
  mutable QString taken_;  // the text last taken
};

}  // namespace

QValidator* Number_Text(QLineEdit* editor) { return new Number_Validator(editor); }

void Say_Not_A_Number(QWidget* where, QPoint at, const QString& entry) {
  if (!where) return;
  QToolTip::showText(where->mapToGlobal(at),
                     QStringLiteral("\u201E%1\u201C ist keine Zahl und wird nicht übernommen; "
                                    "der Wert bleibt.")
                         .arg(entry.trimmed()),
                     where);
}

QFont Fixed_Font(int pixels) {
  QFont font(QStringLiteral("DejaVu Sans Mono"));
  font.setStyleHint(QFont::Monospace);
  font.setPixelSize(pixels);
  return font;
}

// The sheets were laid out for a narrow proportional font: DejaVu Sans
// Condensed (DejaVu Sans where it is missing) at 12 pixels holds their
// longest lines within the 550 pixels of the widest sheets. Full hinting
// gives whole-pixel advances, so that a text measured in pieces is as wide
// as the whole and what follows a text starts where its drawing ends.
QFont Screen_Font(int code) {
  const int face = code & 0xffff;  // without the effect bits
  if (face == 0) {
    // Fixed pitch: 8 pixels a character, as the text boxes count.
    QFont font = Fixed_Font(13);
    font.setHintingPreference(QFont::PreferFullHinting);
    font.setKerning(false);
    font.setLetterSpacing(QFont::AbsoluteSpacing,
                          8.0 - QFontMetricsF(font).horizontalAdvance(QLatin1Char('0')));
    return font;
  }
  QFont font;
  font.setFamilies({QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("DejaVu Sans")});
  font.setStyleHint(QFont::SansSerif);
  font.setKerning(false);
  font.setHintingPreference(QFont::PreferFullHinting);
  // Low bits: 2 the smaller font of subscripts and tab labels, 4 the
  // larger one of headings.
  const int kind = face & 0xf;
  font.setPixelSize(kind == 2 ? 10 : kind == 4 ? 13 : 12);
  return font;
}

QString Screen_Text(const std::string& bytes) {
  // The screen texts are in the report font, whose Greek letters and signs
  // sit where code page 850 has its frame pieces.
  std::string utf8;
  for (unsigned char byte : bytes) utf8 += Oli_View_Glyph(byte);
  return QString::fromStdString(utf8);
}

int Screen_Text_Width(const std::string& bytes, int code) {
  const QImage* device = W().screen ? &W().screen->image : nullptr;
  const auto measure = [device](int face) {
    const QFont font = Screen_Font(face);
    return device ? QFontMetrics(font, device) : QFontMetrics(font);
  };
  const QString text = Screen_Text(bytes);
  // Lines are measured often (wrapping a text measures each prefix): the
  // metrics of a face are kept, on the thread that draws.
  if (QThread::currentThread() != qApp->thread()) return measure(code).horizontalAdvance(text);
  const int face = code & 0xffff;
  auto it = metrics_of_faces.find(face);
  if (it == metrics_of_faces.end()) it = metrics_of_faces.emplace(face, measure(face)).first;
  return it->second.horizontalAdvance(text);
}

QColor Colour(int index) {
  int r = 0, g = 0, b = 0;
  pxQCR(index, &r, &g, &b);
  return QColor(r, g, b);
}

int Key_Code(const QKeyEvent* e) {
  switch (e->key()) {
    case Qt::Key_Escape: return 27;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Tab: return 9;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Up: return 0x148;
    case Qt::Key_Down: return 0x150;
    case Qt::Key_Left: return 0x14B;
    case Qt::Key_Right: return 0x14D;
    case Qt::Key_Home: return 0x147;
    case Qt::Key_End: return 0x14F;
    case Qt::Key_PageUp: return 0x149;
    case Qt::Key_PageDown: return 0x151;
    case Qt::Key_Delete: return 0x153;
    case Qt::Key_F1: return 0x13B;
    default: break;
  }
  // A character the files cannot hold is no key of the program's (it would
  // arrive as '?').
  if (!Unfit_Characters(e->text()).isEmpty()) return 0;
  const std::string bytes = Bytes(e->text());
  return bytes.size() == 1 ? static_cast<unsigned char>(bytes[0]) : 0;
}

Screen::Screen(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("screen"));
  setFixedSize(NPIXEL_X, NPIXEL_Y);
  setMouseTracking(true);
  // Keys reach it where no sheet's widget has the focus; it shows no focus
  // of its own, so Tab passes over it.
  setFocusPolicy(Qt::ClickFocus);
  image = QImage(NPIXEL_X, NPIXEL_Y, QImage::Format_RGB32);
  image.fill(Colour(MENUE_CI));
}

void Screen::paintEvent(QPaintEvent* e) {
  QPainter p(this);
  p.drawImage(e->rect(), image, e->rect());
}

void Screen::Mouse_Press(QPoint at, Qt::MouseButton button, bool second_of_double) {
  M_XPOS = at.x();
  M_YPOS = at.y();
  const int type = button == Qt::RightButton ? JOV_MSG_RIGHT_DOWN : JOV_MSG_LEFT_DOWN;
  // A press handed on from the queue may be long released.
  if (button == Qt::LeftButton && !handing) W().left_held = true;
  if (W().waiting_input) {
    if (button == Qt::LeftButton) M_LEFT = 1;
    Deliver({type, 0, at.x(), at.y(), 0, second_of_double});
    return;
  }
  if (button == Qt::LeftButton) M_DOUBLE = second_of_double ? 1 : 0;
  if (button != Qt::LeftButton || Sheet_Mouse(at, type)) return;
  if (Round_Just_Ended()) {
    Deliver({type, 0, at.x(), at.y(), 0, second_of_double});
  } else if (W().short_editing) {
    // It ends the editor (the focus leaves it) and acts in the next round.
    W().held_press = true;
    W().held_at = at;
  }
}

void Screen::Mouse_Release(QPoint at, Qt::MouseButton button) {
  if (button == Qt::LeftButton) W().left_held = false;
  if (W().waiting_input && (W().waiting_mask & JOV_MSG_LEFT_UP))
    Deliver({JOV_MSG_LEFT_UP, 0, at.x(), at.y(), 0});
}

void Screen::Mouse_Move(QPoint at) {
  M_XPOS = at.x();
  M_YPOS = at.y();
  if (W().waiting_input) {
    if (W().waiting_mask & JOV_MSG_MOVE) Deliver({JOV_MSG_MOVE, 0, at.x(), at.y(), 0});
    return;
  }
  Sheet_Mouse(at, JOV_MSG_MOVE);
}

void Screen::Wheel(QPoint at, int steps) {
  if (W().waiting_input && (W().waiting_mask & JOV_MSG_WHEEL))
    Deliver({JOV_MSG_WHEEL, 0, at.x(), at.y(), steps});
}

void Screen::mousePressEvent(QMouseEvent* e) { Mouse_Press(e->position().toPoint(), e->button()); }
// The second press of a double click comes as the double click alone.
void Screen::mouseDoubleClickEvent(QMouseEvent* e) {
  Mouse_Press(e->position().toPoint(), e->button(), true);
}
void Screen::mouseReleaseEvent(QMouseEvent* e) {
  Mouse_Release(e->position().toPoint(), e->button());
}
void Screen::mouseMoveEvent(QMouseEvent* e) { Mouse_Move(e->position().toPoint()); }
void Screen::wheelEvent(QWheelEvent* e) {
  const int steps = e->angleDelta().y() > 0 ? -1 : 1;
  Wheel(e->position().toPoint(), steps);
}

void Screen::keyPressEvent(QKeyEvent* e) {
  const int key = Key_Code(e);
  // Typed where the program waits for keys (a text box): refused, and said.
  if (const QString unfit = Unfit_Characters(e->text());
      !unfit.isEmpty() && W().waiting_input && (W().waiting_mask & JOV_MSG_KEY))
    Say_Not_Taken(this, QPoint(M_XPOS, M_YPOS), unfit);
  if (!key) return QWidget::keyPressEvent(e);
  if (!W().waiting_input && Sheet_Key(key)) return;
  // The key that a field took to end the round is used up.
  if (!W().waiting_input && Round_Just_Ended()) return;
  Deliver({JOV_MSG_KEY, key, M_XPOS, M_YPOS, 0});
}

void Draw(const Plat_Draw_Op& op) {
  State& w = W();
  if (!w.screen || QThread::currentThread() != qApp->thread()) return;
  QImage& image = w.screen->image;
  QRect changed;
  if (op.op == "View") {
    clip = op.c > op.a && op.d > op.b ? Box(op.a, op.b, op.c, op.d) : QRect();
    return;
  }
  if (op.op == "SaveScreen") {
    const int handle = std::atoi(op.text.c_str());
    const QRect r = Box(op.a, op.b, op.c, op.d).intersected(image.rect());
    saved[handle] = image.copy(r);
    saved_where[handle] = r;
    return;
  }
  QPainter p(&image);
  if (op.op == "RestoreScreen") {
    auto it = saved.find(op.a);
    if (it == saved.end()) return;
    p.drawImage(saved_where[op.a].topLeft(), it->second);
    changed = saved_where[op.a];
    saved.erase(it);
    saved_where.erase(op.a);
    w.screen->update(changed);
    return;
  }
  const QRect area = clip.isEmpty() ? image.rect() : clip.intersected(image.rect());
  p.setClipRect(area);
  const QColor fg = Colour(op.colour);
  QPen pen(fg);
  pen.setWidth(1);
  if (pxQLn() != 0) pen.setStyle(Qt::DashLine);
  p.setPen(pen);
  p.setFont(Screen_Font());
  if (op.op == "Cls") {
    int r = 0, g = 0, b = 0;
    pxQCR(op.a, &r, &g, &b);
    p.fillRect(area, QColor(r, g, b));
    std::erase_if(w.missing_pictures, [&](const QRect& m) { return area.contains(m); });
    std::erase_if(w.shown_pictures, [&](const QRect& m) { return area.contains(m); });
    changed = area;
  } else if (op.op == "Rect") {
    const QRect r = Box(op.a, op.b, op.c, op.d);
    p.fillRect(r, fg);
    changed = r;
  } else if (op.op == "Line" || op.op == "TkLn") {
    if (op.op == "TkLn") pen.setWidth(std::max(1, std::atoi(op.text.c_str())));
    p.setPen(pen);
    p.drawLine(op.a, op.b, op.c, op.d);
    changed = Box(op.a, op.b, op.c, op.d).adjusted(-pen.width(), -pen.width(), pen.width(),
                                                   pen.width());
  } else if (op.op == "Dot") {
    p.drawPoint(op.a, op.b);
    changed = QRect(op.a, op.b, 1, 1);
  } else if (op.op == "Text" || op.op == "BTxt") {
    p.setFont(Screen_Font(op.font));
    const QString text = Screen_Text(op.text);
    const int width = p.fontMetrics().horizontalAdvance(text);
    const int code = op.op == "BTxt" ? op.c : 0;
    p.save();
    p.translate(op.a, op.b);
    if (code & 0x100) p.rotate(-90);
    if (code & 0x200) p.rotate(180);
    if (code & 0x400) p.rotate(90);
    const int dx = (code & 0xff) ? -width / 2 : 0;
    p.drawText(dx, 0, text);
    p.restore();
    const int reach = width + 16;
    changed = QRect(op.a - reach, op.b - reach, 2 * reach, 2 * reach);
  } else if (op.op == "Fill") {
    QPolygon polygon;
    const char* s = op.text.c_str();
    int x = 0, y = 0, used = 0;
    while (std::sscanf(s, "%d,%d%n", &x, &y, &used) == 2) {
      polygon << QPoint(x, y);
      s += used;
    }
    p.setBrush(fg);
    p.drawPolygon(polygon);
    changed = polygon.boundingRect().adjusted(-1, -1, 1, 1);
  } else if (op.op == "Mask") {
    // Whole multiples of the mask's size, from the top-left corner, so that
    // the small marks of the dialogs keep their one-pixel lines.
    int width = 0, height = 0, used = 0;
    if (std::sscanf(op.text.c_str(), "%dx%d:%n", &width, &height, &used) != 2 || width <= 0 ||
        height <= 0 || op.text.size() - used < static_cast<std::size_t>(width) * height)
      return;
    const QRect r = Box(op.a, op.b, op.c, op.d);
    const int sx = std::max(1, r.width() / width), sy = std::max(1, r.height() / height);
    const char* bits = op.text.c_str() + used;
    for (int row = 0; row < height; ++row)
      for (int col = 0; col < width; ++col)
        if (bits[row * width + col] == '1')
          p.fillRect(r.left() + col * sx, r.top() + row * sy, sx, sy, fg);
    changed = QRect(r.topLeft(), QSize(width * sx, height * sy));
  } else if (op.op == "SheetBox") {
    const QRect r = Box(op.a, op.b, op.c, op.d);
    p.setPen(Colour(GetJOVColor(-15)));
    p.drawRect(r.adjusted(0, 0, -1, -1));
    changed = r;
  } else if (op.op == "DrawTransparentDIB" || op.op == "DrawPartialTransparentDIB" ||
             op.op == "DrawDIB" || op.op == "DrawRPC") {
    const QImage* picture = Picture(op.text, op.key);
    if (!picture) {
      if (op.op != "DrawDIB" && op.op != "DrawRPC") {
        const QRect r = Box(op.a, op.b, op.c, op.d);
        if (std::find(w.missing_pictures.begin(), w.missing_pictures.end(), r) ==
            w.missing_pictures.end())
          w.missing_pictures.push_back(r);
      }
      return;
    }
    QRect r = op.op == "DrawDIB" || op.op == "DrawRPC" ? QRect(QPoint(op.a, op.b), picture->size())
                                                      : Box(op.a, op.b, op.c, op.d);
    p.drawImage(r, *picture);
    changed = r;
    if (std::find(w.shown_pictures.begin(), w.shown_pictures.end(), r) == w.shown_pictures.end())
      w.shown_pictures.push_back(r);
  } else if (op.op == "TreeViewImage") {
    // The library's small images are pictures of the private data folder.
    const QImage* picture = Picture("treeview_" + std::to_string(op.c) + ".bmp", 0xffffff);
    if (!picture) return;
    changed = QRect(QPoint(op.a - picture->width() / 2, op.b - picture->height() / 2),
                    picture->size());
    p.drawImage(changed.topLeft(), *picture);
  } else {
    return;
  }
  w.screen->update(changed.intersected(area));
}

}  // namespace torva_window

namespace {

using namespace torva_window;

// While the program holds the mouse inside a pop-up of its own (a choice
// list drawn on the canvas), the sheets' widgets over it (scroll bars,
// buttons, fields) give way, so that the whole list is seen; they come back,
// and the keyboard to the one that had it, when it closes.
class Popup_Room {
 public:
  Popup_Room() {
    const int* l = Plat_Gui().mouse_limits;
    const QRect popup(QPoint(l[0], l[1]), QPoint(l[2], l[3]));
    QWidget* screen = W().screen;
    // No limits set (all 0) or the whole screen: no pop-up.
    if (!screen || l[2] <= l[0] || l[3] <= l[1] ||
        (popup.width() >= NPIXEL_X && popup.height() >= NPIXEL_Y))
      return;
    focus_ = QApplication::focusWidget();
    for (QWidget* sheet : screen->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (!sheet->objectName().startsWith(QStringLiteral("sheet:")) || !sheet->isVisible())
        continue;
      for (QWidget* w : sheet->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w->isVisible() && QRect(w->mapTo(screen, QPoint(0, 0)), w->size()).intersects(popup)) {
          w->hide();
          hidden_.emplace_back(w);
        }
    }
  }
  ~Popup_Room() {
    for (const QPointer<QWidget>& w : hidden_)
      if (w) w->show();
    if (focus_ && focus_->isVisible()) focus_->setFocus();
  }
  Popup_Room(const Popup_Room&) = delete;
  Popup_Room& operator=(const Popup_Room&) = delete;

 private:
  std::vector<QPointer<QWidget>> hidden_;
  QPointer<QWidget> focus_;
};

int Get_Message(int mask, JOV_MESSAGE* message) {
  State& w = W();
  JOV_MESSAGE m;
  m.x = M_XPOS;
  m.y = M_YPOS;
  for (;;) {
    while (!w.inputs.empty()) {
      Input in = w.inputs.front();
      if (in.type & mask) {
        w.inputs.pop_front();
        m.type = in.type;
        m.key = in.key;
        m.x = in.x;
        m.y = in.y;
        m.wheel = in.wheel;
        if (in.type == JOV_MSG_LEFT_DOWN) {
          M_LEFT = 1;
          M_DOUBLE = in.second_of_double ? 1 : 0;
          M_XPOS = in.x;
          M_YPOS = in.y;
        }
        if (message) *message = m;
        return m.type;
      }
      // A key that this wait does not take ends it and stays for the sheet.
      if (in.type == JOV_MSG_KEY) {
        if (message) *message = m;
        return JOV_MSG_NONE;
      }
      w.inputs.pop_front();
    }
    // A button or field of the sheet was used meanwhile: no input for this
    // wait will come, the next round takes what was used.
    if (Sheet_Code_Pending()) {
      if (message) *message = m;
      return JOV_MSG_NONE;
    }
    if (mask & JOV_MSG_POLL) {
      // The program looks for input while it works: what comes now, and
      // what was held before, is its input.
      w.waiting_input = true;
      w.waiting_mask = mask;
      Take_Held_Input();
      QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
      w.waiting_input = false;
      if (!w.inputs.empty() || Sheet_Code_Pending()) continue;
      m.type = JOV_MSG_POLL;
      if (message) *message = m;
      return m.type;
    }
    if (!w.window || !w.window->isVisible()) {
      if (message) *message = m;
      return JOV_MSG_NONE;
    }
    w.waiting_input = true;
    w.waiting_mask = mask;
    const Popup_Room room;
    Take_Held_Input();
    QEventLoop loop;
    while (w.inputs.empty() && w.window->isVisible() && !Sheet_Code_Pending())
      loop.processEvents(QEventLoop::WaitForMoreEvents);
    w.waiting_input = false;
  }
}

// The program asks for a key of its own (a break key while it works): one
// that waits as raw input, else the first one held.
int Key(bool take) {
  QCoreApplication::processEvents();
  State& w = W();
  for (auto it = w.inputs.begin(); it != w.inputs.end(); ++it)
    if (it->type == JOV_MSG_KEY) {
      const int key = it->key;
      if (take) w.inputs.erase(it);
      return take ? key : 1;
    }
  const int key = Held_Key(take);
  return take || key == 0 ? key : 1;
}

void Mouse() {
  QCoreApplication::processEvents();
  M_LEFT = W().left_held ? 1 : 0;
  M_RIGHT = 0;
}

void Title(const char* text) {
  if (W().window) W().window->setWindowTitle(QStringLiteral("torva") + Text(text));
}

// The window's close button asks the program's close function (the host's
// callback): allowed, the process ends as the host would end it; without a
// close function the window stays.
class Close_Guard : public QObject {
 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() != QEvent::Close) return QObject::eventFilter(object, event);
    event->ignore();
    int (*close)(void) = Plat_Host().close_fct;
    if (close && close()) std::exit(0);
    return true;
  }
};

// A resize of the window keeps the open sheet in view: once the scroll
// area has set its bars for the new size, the view is scrolled to it.
class Resize_Guard : public QObject {
 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() == QEvent::Resize && W().window)
      QMetaObject::invokeMethod(W().window, [] { Keep_Top_Sheet_In_View(); },
                                Qt::QueuedConnection);
    return QObject::eventFilter(object, event);
  }
};

// A window manager places and frames the window as it likes: where the
// frame stands past the screen's free room, the window moves into it and,
// still too large, shrinks (its scroll bars show the rest of the canvas).
// True once the window stands framed inside the room.
bool Keep_Window_On_Screen() {
  QWidget* window = W().window;
  if (!window || !window->isVisible() || (window->windowState() & Qt::WindowMaximized)) return false;
  const QRect room = window->screen()->availableGeometry();
  const QRect frame = window->frameGeometry();
  if (room.contains(frame)) return frame != window->geometry();
  const QSize over(std::max(0, frame.width() - room.width()),
                   std::max(0, frame.height() - room.height()));
  if (over.width() > 0 || over.height() > 0)
    window->resize(window->size() - over);
  const int width = frame.width() - over.width(), height = frame.height() - over.height();
  window->move(std::clamp(frame.left(), room.left(), room.right() + 1 - width),
               std::clamp(frame.top(), room.top(), room.bottom() + 1 - height));
  return false;
}

// The window manager frames the window some time after it is shown, on a
// busy machine later than any timer: each move or resize of the window
// puts it into the room until it stands there framed. Later moves are the
// person's own.
class Place_Guard : public QObject {
 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize)
      QMetaObject::invokeMethod(
          this, [this, object] {
            if (Keep_Window_On_Screen()) object->removeEventFilter(this);
          },
          Qt::QueuedConnection);
    return QObject::eventFilter(object, event);
  }
};

// The canvas is as large as the program's screen (1280 x 1024) where the
// display has the room, else as large as the display leaves for the window
// (its frame, and on a desktop the title bar), never below 800 x 600: the
// menu and the sheets are placed on it and stay in view without scrolling.
void Fit_Screen_Canvas() {
  QScreen* s = QGuiApplication::primaryScreen();
  if (!s) return;
  const QString platform = QGuiApplication::platformName();
  const bool decorated = platform != QStringLiteral("offscreen") &&
                         platform != QStringLiteral("minimal");
  const QSize room = s->availableSize() - QSize(4, 4 + (decorated ? 30 : 0));
  NPIXEL_X = std::clamp(room.width(), 800, 1280);
  NPIXEL_Y = std::clamp(room.height(), 600, 1024);
}

const Plat_Window_Backend kBackend = {
    Sheet_Defined, Edit_Sheet, Sheet_Closed, Quick_Edit, Message,   Show_Message,
    Draw,          Get_Message, Edit_Float,  Edit_Text,  Key,       Mouse,
    Menu,          Help,        View_List,   Title,
    [](const char* text, int font) { return Screen_Text_Width(text ? text : "", font); },
};

}  // namespace

extern "C" __attribute__((visibility("default"))) const Plat_Window_Backend* Torva_Window_Open(
    std::string* error) {
  static int argc = 1;
  static char name[] = "torva";
  static char* argv[] = {name, nullptr};
  if (!QApplication::instance()) {
    if (QGuiApplication::platformName().isEmpty() && !std::getenv("QT_QPA_PLATFORM") &&
        !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
      if (error) *error = "no display (DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM)";
      return nullptr;
    }
    new QApplication(argc, argv);
    // Qt takes the user's locale for the C library too; input files, parameter
    // sets and reports keep their decimal point under a German desktop.
    std::setlocale(LC_NUMERIC, "C");
  }
  Fit_Screen_Canvas();
  State& w = W();
  w.window = new QScrollArea;
  w.window->setObjectName(QStringLiteral("torva"));
  w.window->setWindowTitle(QStringLiteral("torva"));
  w.screen = new Screen(w.window);
  w.window->setWidget(w.screen);
  w.window->setFocusPolicy(Qt::NoFocus);  // its bars scroll by the mouse; Tab passes over it
  w.window->installEventFilter(new Close_Guard);
  w.window->viewport()->installEventFilter(new Resize_Guard);
  w.window->installEventFilter(new Place_Guard);
  w.window->setAlignment(Qt::AlignCenter);
  QSize size(NPIXEL_X + 4, NPIXEL_Y + 4);
  if (QScreen* s = QGuiApplication::primaryScreen()) size = size.boundedTo(s->availableSize());
  w.window->resize(size);
  w.window->show();
  Hold_Input_While_Busy();
  // Once the window manager has framed and placed it, and again a little later.
  QTimer::singleShot(0, w.window, Keep_Window_On_Screen);
  QTimer::singleShot(500, w.window, Keep_Window_On_Screen);
  w.screen->setFocus();
  return &kBackend;
}
