// The window backend's shared state: the program window with its screen
// canvas, the input that waits for a caller, and the helpers of its files.
//
// The screen is one picture of NPIXEL_X x NPIXEL_Y pixels that every drawing
// call paints into, clipped to the current view (pxView), as the program
// draws on a screen of that size; sheets are widgets laid over it at their
// frames. Texts arrive as code-page-850 bytes and are shown as Unicode.
#pragma once

#include <QImage>
#include <QPointer>
#include <QRect>
#include <QScrollArea>
#include <QTextBrowser>
#include <QLineEdit>
#include <QValidator>
#include <QString>
#include <QWidget>

#include <deque>
#include <string>
#include <vector>

#include "platform/input_events.h"
#include "platform/message_box.h"
#include "platform/pixel.h"

namespace torva_window {

// A raw input as GetJOVMessage hands it out.
struct Input {
  int type = 0;
  int key = 0;
  int x = 0, y = 0;
  int wheel = 0;
  bool second_of_double = false;  // a left press: the second of a double click
};

class Screen : public QWidget {
 public:
  explicit Screen(QWidget* parent);
  QImage image;

  // Mouse input from the screen or from a sheet laid over it (screen pixels);
  // a press may be the second of a double click.
  void Mouse_Press(QPoint at, Qt::MouseButton button, bool second_of_double = false);
  void Mouse_Release(QPoint at, Qt::MouseButton button);
  void Mouse_Move(QPoint at);
  void Wheel(QPoint at, int steps);

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseDoubleClickEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;
  void wheelEvent(QWheelEvent*) override;
  void keyPressEvent(QKeyEvent*) override;
};

struct State {
  QScrollArea* window = nullptr;
  Screen* screen = nullptr;
  std::deque<Input> inputs;  // for GetJOVMessage and getkey
  bool waiting_input = false;
  int waiting_mask = 0;
  bool left_held = false;
  std::string help_directory;
  // The help window, made at its first use, and its text.
  QPointer<QWidget> help;
  QPointer<QTextBrowser> help_text;
  // Where the program drew a picture whose file is not there (screen pixels):
  // buttons and options over them show their texts instead.
  std::vector<QRect> missing_pictures;
  // Where a picture is shown: options and buttons on it show no text.
  std::vector<QRect> shown_pictures;
  // The keyboard frame of the scrollable area whose pressed element ended a
  // round: it takes the focus again when the next round starts.
  QPointer<QWidget> resume_keys;
  // A short editor of a drawn field is open (its own event loop runs).
  bool short_editing = false;
  // The press that ended a short editor on a drawn place of the sheet: the
  // next round takes it as its click (screen pixels).
  bool held_press = false;
  QPoint held_at;
  // The last short editor was left with Tab: the next round puts the
  // keyboard frame of its area on the element the program moved on to.
  bool tabbed = false;
  // What was typed into a field the keyboard frames: the editor its press
  // opens starts with it, as a spreadsheet's cell does.
  QString typed_start;
  // A short editor's own loop runs and has not been ended.
  bool editor_waits = false;
};
State& W();

QString Text(const std::string& cp850);
QString Text(const char* cp850);
std::string Bytes(const QString& text);
// The characters of a typed text that the program's files cannot hold (code
// page 850 has no form for them, not even a nearest sign); empty when it
// holds them all. Such characters are refused where they are typed, and
// Say_Not_Taken names them there (a tip at a point of the widget).
QString Unfit_Characters(const QString& typed);
void Say_Not_Taken(QWidget* where, QPoint at, const QString& characters);
// A number as a field reads it: blanks round it, a decimal comma or point,
// the whole text one number; false (the value untouched) otherwise.
bool Read_Number(const QString& text, double* value);
// What a number field's editor takes: a text that is a number or the start
// of one. A character that makes it neither is refused at the key and named
// at the editor, as a text field names a character its file cannot hold;
// Say_Not_A_Number names a whole entry that is no number.
QValidator* Number_Text(QLineEdit* editor);
void Say_Not_A_Number(QWidget* where, QPoint at, const QString& entry);
// The face of a font code of the program (effect bits left out; 0 the fixed
// pitch of 8 pixels a character), in which the screen draws and measures.
QFont Screen_Font(int code = 0x1000);
// DejaVu Sans Mono at a size: the text rendering of the output list.
QFont Fixed_Font(int pixels);
// A screen text (code page 850, report-font signs) as it is drawn, and its
// width in pixels in a font code.
QString Screen_Text(const std::string& bytes);
int Screen_Text_Width(const std::string& bytes, int code);
QColor Colour(int index);
// The program's key code of a Qt key event (0 when none).
int Key_Code(const QKeyEvent* event);

// Sheets (sheets.cpp).
void Sheet_Defined(int sheet);
int Edit_Sheet(int sheet);
void Sheet_Closed(int sheet);
// Scrolls the window so that the innermost open sheet is seen whole, or
// fills the view where the sheet is larger (after a resize, on opening),
// and with it as much of the sheets it stands over as the view holds.
void Keep_Top_Sheet_In_View();
// The innermost open sheet; null while only the main menu, which fills the
// canvas, is open.
QWidget* Top_Sheet_Over_Menu();
int Quick_Edit(int sheet);
// Input that a sheet's edit round answers; true when taken.
bool Sheet_Mouse(QPoint at, int type);
bool Sheet_Key(int key);
// A round ended and its caller has not yet taken over (the key or click
// that ended it is still being handed on).
bool Round_Just_Ended();
// A sheet's round or the one-field editor of a sheet runs and has not ended.
bool Round_Waits();
// A sheet's button or field was used while no round ran: its code waits for
// the next round, and a message wait of the program gives way to it.
bool Sheet_Code_Pending();

// Input held while nothing waits for it (screen.cpp). Keys, clicks, moves
// and the wheel that come to the program's window while no round, editor or
// message wait runs (one has just ended, or the program is at work) wait in
// a queue; each wait that starts hands them on, one after the other in the
// order they came, until one of them ends it. So every key and click is
// taken, in order, by whatever waits when its turn comes, however fast
// they come and however busy the machine is.
void Hold_Input_While_Busy();
void Take_Held_Input();
// Whether a wait of the program takes input now.
bool Input_Waits();
// Takes the first key held (its code, 0 when none); with take false it
// stays held.
int Held_Key(bool take);

// Drawing (screen.cpp).
void Draw(const ::Plat_Draw_Op& op);

// Boxes, editors, menus, help and the list viewer (dialogs.cpp).
int Message(const ::Plat_Message_Box& box, int default_answer);
void Show_Message(const ::Plat_Message_Box* box);
int Edit_Float(int x, int y, const char* format, double* value);
int Edit_Text(int x, int y, char* text, int length, int shown);
// Ends the short editor that is open, its text taken (the page under it is
// about to scroll).
void End_Short_Edit();
int Menu(int x, int y, const ::MENUE_ENTRY* entries, int count);
void Help(const char* directory, const char* file, const char* topic);
// A help window that is up and stands over the innermost sheet moves beside it.
void Keep_Help_Beside_Top_Sheet();
int View_List(const char* file_name);

}  // namespace torva_window
