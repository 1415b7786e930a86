// Message boxes, the short editors of the drawn fields, pop-up menus, the
// help window and the viewer of the output list.
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <QValidator>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "base/filenames.h"
#include "platform/input_events.h"
#include "platform/message_box.h"
#include "platform/numio.h"
#include "platform/oli_layout.h"
#include "platform/oli_reader.h"
#include "platform/pixel.h"
#include "platform/prop_sheet.h"
#include "window/list_view.h"
#include "window/window.h"
#include "platform/winrt.h"

namespace torva_window {

namespace {

QString Lines(const Plat_Message_Box& box) {
  QStringList lines;
  for (const std::string& line : box.lines) lines << Text(line);
  return lines.join('\n');
}

QMessageBox* shown_box = nullptr;

// Before the menu is drawn the canvas holds the start's black clear alone:
// a box then (a broken input file's) stands on the menu's ground instead.
void Ground_Before_First_Sheet() {
  if (!W().screen || Plat_Open_Sheet_Count() > 0) return;
  QImage& image = W().screen->image;
  const QRgb first = image.pixel(0, 0);
  for (int y = 0; y < image.height(); ++y) {
    const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x)
      if (line[x] != first) return;  // something is drawn: it stays
  }
  image.fill(Colour(Nearest_Color_Index(235, 245, 225)));
  W().screen->update();
}

// A short editor: a line over the screen at a point, taken by Enter or Tab
// or when it loses the focus, dropped by Escape.
class Short_Editor : public QLineEdit {
 public:
  explicit Short_Editor(QWidget* parent) : QLineEdit(parent) {
    setObjectName(QStringLiteral("short_edit"));
    setFont(Screen_Font());
  }
  QEventLoop loop;
  int key = 0;  // 13 Enter, 9 Tab, 27 Escape, 0 focus lost
  bool ended = false;
  QString start;  // the text it opened with
  // Ends the editor's loop with the key; what comes after it is held for
  // the wait that follows.
  void End(int with) {
    if (ended) return;
    key = with;
    ended = true;
    W().editor_waits = false;
    loop.quit();
  }

 protected:
  bool event(QEvent* e) override {
    if (e->type() == QEvent::KeyPress) {
      auto* k = static_cast<QKeyEvent*>(e);
      if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab || k->key() == Qt::Key_Return ||
          k->key() == Qt::Key_Enter || k->key() == Qt::Key_Escape) {
        // Only the start of a number ("-", "1e") is refused where it stands.
        if (k->key() != Qt::Key_Escape && !hasAcceptableInput() && text() != start) {
          Say_Not_A_Number(this, QPoint(0, height()), text());
          return true;
        }
        End(k->key() == Qt::Key_Escape                                    ? 27
            : (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) ? 13
                                                                          : 9);
        return true;
      }
    }
    if (e->type() == QEvent::FocusOut) End(0);
    return QLineEdit::event(e);
  }
};

Short_Editor* open_editor = nullptr;  // the short editor whose loop runs

// What a text field's editor takes: characters the file can hold, as many
// bytes as the field keeps. A character without a form in code page 850
// (it would be stored as '?') is refused at the key and named at the
// editor; an edit past the length is refused as the length refuses a key.
class File_Text : public QValidator {
 public:
  File_Text(std::size_t bytes, QLineEdit* editor) : QValidator(editor), bytes_(bytes) {}
  State validate(QString& input, int&) const override {
    const QString unfit = Unfit_Characters(input);
    if (!unfit.isEmpty()) {
      auto* editor = static_cast<QLineEdit*>(parent());
      Say_Not_Taken(editor, QPoint(0, editor->height()), unfit);
      return Invalid;
    }
    return Bytes(input).size() <= bytes_ ? Acceptable : Invalid;
  }

 private:
  std::size_t bytes_;
};

// Runs an editor at a screen point; returns the key that ended it.
int Run_Editor(Short_Editor* e, int x, int y, int chars) {
  const int width = std::max(8 * chars + 12, 40);
  e->setGeometry(x, y, width, 20);
  e->show();
  e->raise();
  e->activateWindow();
  e->setFocus();
  // Keys typed into the framed field replace its value; else it is selected
  // whole. A text field refuses there what its editor refuses at the key.
  if (!W().typed_start.isEmpty()) {
    QString typed = std::exchange(W().typed_start, QString());
    if (e->validator()) {
      const QString unfit = Unfit_Characters(typed);
      for (const char32_t c : unfit.toUcs4()) typed.remove(QString::fromUcs4(&c, 1));
      Say_Not_Taken(e, QPoint(0, e->height()), unfit);
      // The rest as the keys would have gone in, each refused one named.
      QString kept;
      for (const QChar c : typed) {
        QString next = kept + c;
        int at = static_cast<int>(next.size());
        if (e->validator()->validate(next, at) != QValidator::Invalid) kept = next;
      }
      typed = kept;
    }
    e->setText(typed);
    e->end(false);
  } else {
    e->selectAll();
  }
  W().held_press = false;
  W().short_editing = true;
  Short_Editor* outer = std::exchange(open_editor, e);
  W().editor_waits = true;
  Take_Held_Input();
  if (!e->ended) e->loop.exec();
  open_editor = outer;
  W().editor_waits = outer && !outer->ended;
  W().short_editing = false;
  W().tabbed = e->key == 9;
  LAST_SHEET_EDIT_KEY = e->key;
  return e->key;
}

}  // namespace

int Message(const Plat_Message_Box& box, int default_answer) {
  Ground_Before_First_Sheet();
  QMessageBox m(W().window);
  m.setObjectName(QStringLiteral("message"));
  m.setWindowTitle(box.title.empty() ? QStringLiteral("torva") : Text(box.title));
  m.setText(Lines(box));
  if (box.kind == "answer") {
    m.setIcon(QMessageBox::Question);
    m.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    m.button(QMessageBox::Yes)->setText(QStringLiteral("Ja"));
    m.button(QMessageBox::No)->setText(QStringLiteral("Nein"));
    m.setDefaultButton(default_answer ? QMessageBox::Yes : QMessageBox::No);
    m.setEscapeButton(QMessageBox::No);
    return m.exec() == QMessageBox::Yes ? 1 : 0;
  }
  m.setIcon(QMessageBox::Information);
  m.setStandardButtons(QMessageBox::Ok);
  m.exec();
  return 1;
}

void Show_Message(const Plat_Message_Box* box) {
  if (shown_box) {
    shown_box->deleteLater();
    shown_box = nullptr;
  }
  if (!box) return;
  Ground_Before_First_Sheet();
  shown_box = new QMessageBox(W().window);
  shown_box->setObjectName(QStringLiteral("notice"));
  shown_box->setWindowTitle(box->title.empty() ? QStringLiteral("torva") : Text(box->title));
  shown_box->setText(Lines(*box));
  shown_box->setStandardButtons(QMessageBox::NoButton);
  shown_box->setModal(false);
  shown_box->show();
  QCoreApplication::processEvents();
}

void End_Short_Edit() {
  if (!open_editor) return;
  open_editor->End(0);  // taken, as when the editor loses the focus
}

int Edit_Float(int x, int y, const char* format, double* value) {
  if (!W().screen || !value) return 0;
  char text[64];
  std::snprintf(text, sizeof text, format && *format ? format : "%g", *value);
  Short_Editor e(W().screen);
  e.setAlignment(Qt::AlignRight);
  const QString shown = QString::fromLatin1(text).trimmed();
  e.setText(shown);
  e.start = shown;
  e.setValidator(Number_Text(&e));
  const int key = Run_Editor(&e, x, y, static_cast<int>(std::strlen(text)));
  if (key == 27) return 0;
  // A start of a number left unfinished when the editor lost the keyboard
  // is named where it stood.
  if (!Read_Number(e.text(), value) && e.text() != shown)
    Say_Not_A_Number(W().screen, QPoint(x, y + e.height()), e.text());
  return key == 9 ? 1 : 0;
}

int Edit_Text(int x, int y, char* text, int length, int shown) {
  if (!W().screen || !text || length <= 0) return 0;
  // A field's buffer may be padded with blanks up to its length: the editor
  // shows the text without them, so that typing at its end has room. What
  // the person typed keeps the buffer's padding; untouched, it stays as is.
  const std::size_t limit = static_cast<std::size_t>(length);
  const std::string before(text, strnlen(text, limit));
  std::string kept = before;
  kept.erase(kept.find_last_not_of(' ') + 1);
  Short_Editor e(W().screen);
  e.setMaxLength(length);
  e.setValidator(new File_Text(limit, &e));
  e.setText(Text(kept));
  // As wide as the field: a longer text scrolls, as in any line editor.
  const int key = Run_Editor(&e, x, y, std::min(shown, 50));
  if (key == 27) return 0;
  std::string bytes = Bytes(e.text()).substr(0, limit);
  if (bytes != kept) {
    if (kept.size() < before.size() && bytes.size() < before.size())
      bytes.append(before.size() - bytes.size(), ' ');
    std::memcpy(text, bytes.data(), bytes.size());
    text[bytes.size()] = '\0';
  }
  return key == 9 ? 1 : 0;
}

namespace {
void Fill_Menu(QMenu* menu, const MENUE_ENTRY* entries, int count) {
  for (int i = 0; entries && i < count; ++i) {
    const MENUE_ENTRY& e = entries[i];
    if (e.sub && e.sub_count > 0) {
      Fill_Menu(menu->addMenu(Text(e.text)), e.sub, e.sub_count);
      continue;
    }
    QAction* a = menu->addAction(Text(e.text));
    a->setData(e.code);
    a->setEnabled(e.active != 0);
  }
}
}  // namespace

int Menu(int x, int y, const MENUE_ENTRY* entries, int count) {
  if (!W().screen) return 0;
  QMenu menu(W().screen);
  menu.setObjectName(QStringLiteral("menu"));
  Fill_Menu(&menu, entries, count);
  QAction* chosen = menu.exec(W().screen->mapToGlobal(QPoint(x, y)));
  W().left_held = false;
  return chosen ? chosen->data().toInt() : 0;
}

// The help window closes by Escape, which its text and button pass on. A
// tool window of the program's: a window manager keeps it in front of the
// program's window, which a click on the menu or a sheet raises.
class Help_Window : public QWidget {
 public:
  explicit Help_Window(QWidget* parent) : QWidget(parent, Qt::Tool) {}

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    if (e->key() == Qt::Key_Escape)
      close();
    else
      QWidget::keyPressEvent(e);
  }
};

// A help file is a few hundred KB at most.
constexpr long long kMaxHelpBytes = 16LL * 1024 * 1024;

// The help window's widths (frame pixels): as wide as it reads well, and
// the least it is made beside a sheet. The menu's buttons end 44 pixels
// down the canvas.
constexpr int kHelpWidth = 660, kHelpLeast = 320, kHelpGap = 4, kMenuStrip = 44;

// The edges a window manager adds round a window: the help window's own
// once it is framed, else the program window's (the same manager frames
// both alike); none without a window manager.
QMargins Frame_Margins(const QWidget* help) {
  const QWidget* w = help->isVisible() && help->frameGeometry() != help->geometry() ? help
                                                                                    : W().window;
  const QRect g = w->geometry(), f = w->frameGeometry();
  return {g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom()};
}

QRect On_Screen(const QWidget* w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); }

// Where the help window stands, its frame included: below the menu's
// buttons, down to the foot of the screen's free room, beside the innermost
// sheet on the side with more room; with no sheet open, at the right, under
// the menu's "Hilfe". Where neither side of the sheet has the least width,
// it lies over that side of the sheet but ends above the sheet's buttons.
void Place_Help(QWidget* help) {
  const QRect room = W().window->screen()->availableGeometry();
  const QMargins m = Frame_Margins(help);
  const int top = std::clamp(W().screen->mapToGlobal(QPoint(0, kMenuStrip)).y(), room.top(),
                             room.bottom() - 200);
  QWidget* sheet = Top_Sheet_Over_Menu();
  int left = 0, width = std::min(kHelpWidth, room.width());
  if (!sheet) {
    left = room.right() + 1 - width;
  } else {
    const QRect s = On_Screen(sheet);
    const int on_left = s.left() - kHelpGap - room.left();
    const int on_right = room.right() - kHelpGap - s.right();
    const bool right = on_right >= on_left;
    width = std::clamp(right ? on_right : on_left, std::min(kHelpLeast, room.width()), width);
    left = right ? s.right() + 1 + kHelpGap : s.left() - kHelpGap - width;
  }
  left = std::clamp(left, room.left(), room.right() + 1 - width);
  QRect frame(left, top, width, room.bottom() + 1 - top);
  if (sheet)
    for (const QWidget* b : sheet->findChildren<QAbstractButton*>())
      if ((b->objectName().startsWith(QLatin1String("button:")) ||
           b->objectName() == QLatin1String("help")) &&
          b->isVisible() && frame.intersects(On_Screen(b)))
        frame.setBottom(std::max(top + 150, On_Screen(b).top() - kHelpGap - 1));
  help->setGeometry(frame.marginsRemoved(m));
}

void Help(const char* directory, const char* file, const char* topic) {
  const std::string path = Plat_Native_Path((std::string(directory ? directory : "") + "\\" +
                                             (file ? file : ""))
                                                .c_str());
  if (!file || !*file || !Plat_File_Exists(path.c_str())) {
    QMessageBox m(W().window);
    m.setObjectName(QStringLiteral("message"));
    m.setWindowTitle(QStringLiteral("Hilfe"));
    m.setIcon(QMessageBox::Information);
    m.setText(QStringLiteral("Zu diesem Programm ist keine Hilfedatei installiert.\n"
                             "Gesucht: %1\nThema: %2")
                  .arg(Text(path), Text(topic)));
    m.exec();
    return;
  }
  QPointer<QWidget>& help = W().help;
  QPointer<QTextBrowser>& browser = W().help_text;
  if (!help || !browser) {
    // A window of its own over the program's, with a close button and
    // Escape: without a window manager it has no frame to be closed by.
    help = new Help_Window(W().window);
    help->setObjectName(QStringLiteral("help"));
    browser = new QTextBrowser(help);
    browser->setObjectName(QStringLiteral("help_text"));
    // Lines break between words (and at the help file's soft hyphens),
    // never inside one, however narrow the room beside a sheet.
    browser->setWordWrapMode(QTextOption::WordWrap);
    auto* close = new QPushButton(QStringLiteral("Schließen"), help);
    close->setObjectName(QStringLiteral("close"));
    QObject::connect(close, &QPushButton::clicked, help, &QWidget::close);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(close);
    auto* column = new QVBoxLayout(help);
    column->addWidget(browser);
    column->addLayout(row);
  }
  if (!help->isVisible()) Place_Help(help);
  help->setWindowTitle(QStringLiteral("Hilfe: ") + Text(topic));
  const QString t = Text(topic);
  bool anchor = false;  // the topic is an anchor of an HTML help file
  // Only a regular file of a help file's size (a pipe is not waited for).
  std::string bytes;
  int error = 0;
  const Plat_Read_Status read = Plat_Read_Regular_File(path.c_str(), kMaxHelpBytes, &bytes, &error);
  if (read == Plat_Read_Status::Folder || read == Plat_Read_Status::Not_A_File)
    Plat_Name_Not_A_File(path.c_str(), error);
  if (read == Plat_Read_Status::Read) {
    const QString content = Text(bytes);
    if (content.contains(QStringLiteral("<html"), Qt::CaseInsensitive)) {
      browser->setHtml(content);
      anchor = content.contains(QStringLiteral("name=\"%1\"").arg(t));
    } else {
      browser->setPlainText(content);
    }
  }
  help->show();
  help->raise();
  help->activateWindow();
  if (anchor)
    browser->scrollToAnchor(t);
  else if (!browser->find(t))
    browser->scrollToAnchor(t);
}

void Keep_Help_Beside_Top_Sheet() {
  QWidget* help = W().help;
  if (!help || !help->isVisible()) return;
  const QWidget* sheet = Top_Sheet_Over_Menu();
  if (sheet && help->frameGeometry().intersects(On_Screen(sheet))) Place_Help(help);
}

int View_List(const char* file_name) {
  List_View view(file_name ? file_name : "", W().window);
  view.exec();
  return 1;
}

}  // namespace torva_window
