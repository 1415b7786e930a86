// Host-tool launchers and small dialogs.
//
// Guards against a missing tool, a stale or broken file and unsafe names:
// - a tool that is not in the program directory is reported with the
//   viewer's notice "... ist nicht installiert!" and not started; a tool
//   that cannot be started is not waited for, and the launcher reports
//   failure (Edit_Plan 0, Select_Component null);
// - the selection file of an earlier run is removed before the tool starts,
//   the record is cleared before it is read, and a file without its two
//   leading numbers gives null, so that a stale or broken file never passes
//   for the user's choice;
// - the archive command is built only from names that cannot break out of
//   it: the parts in double quotes (archive, folder, TEMP) hold no '"', '%',
//   '!', '$', '`' or control byte and do not end in a backslash; the unquoted
//   parts hold only letters, digits, bytes above 0x7F and, for the names,
//   blanks and ". _ - * ? + ~ # @ ,", for EXEC "\ / : . _ - ~ + #". Any other
//   name gives 6 and runs nothing.
#include "hostx/host_tools.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "hostx/param_ids.h"
#include "platform/cp850.h"
#include "platform/gui_setup.h"
#include "platform/host.h"
#include "platform/host_process.h"
#include "platform/host_programs.h"
#include "platform/message_box.h"
#include "platform/pixel.h"
#include "platform/pixel_extras.h"
#include "platform/prop_sheet.h"
#include "platform/screen_tools.h"
#include "platform/sheet_controls.h"
#include "platform/winrt.h"

namespace {

constexpr int kQuoteOpen = 0xAE;
constexpr int kQuoteClose = 0xAF;
constexpr int kBusyCursor = 6;
constexpr const char* kPictureViewer = "JOVPicture.exe";

Jov_Component_Selection selection;
int viewer_process = -1;

void Show_Box(const char* title, std::initializer_list<const char*> lines) {
  Init_Message();
  if (title) Set_Message_Title(title);
  for (const char* line : lines) Fill_Message(line);
  Draw_Message();
}

std::string Tool_Path(const char* directory, const char* tool) {
  return std::string(directory) + "\\" + tool;
}

// One square of the wait strip.
void Square(int index, int fill, int outline) {
  const int x = NPIXEL_X / 2 - 110 + 23 * index, y = NPIXEL_Y / 2 + 5;
  pxFgc(fill);
  pxRect(x, y, x + 14, y + 14);
  pxFgc(outline);
  pxLine(x, y, x + 14, y);
  pxLine(x + 14, y, x + 14, y + 14);
  pxLine(x + 14, y + 14, x, y + 14);
  pxLine(x, y + 14, x, y);
}

bool Is_Control(unsigned char c) {
  return c < 0x20 || c == 0x7F;
}

// A part of the command that stands between double quotes.
bool Safe_Quoted(const char* text) {
  std::size_t n = std::strlen(text);
  if (n > 0 && text[n - 1] == '\\') return false;
  for (const char* p = text; *p; ++p) {
    unsigned char c = static_cast<unsigned char>(*p);
    if (Is_Control(c) || std::strchr("\"%!$`", c)) return false;
  }
  return true;
}

// A part of the command that stands unquoted.
bool Safe_Plain(const char* text, const char* allowed) {
  for (const char* p = text; *p; ++p) {
    unsigned char c = static_cast<unsigned char>(*p);
    bool ok = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
              c >= 0x80 || std::strchr(allowed, c);
    if (!ok) return false;
  }
  return true;
}

void Copy_Field(char* field, int size, const char* text) {
  std::snprintf(field, static_cast<std::size_t>(size), "%s", text);
}

}  // namespace

// ---- Shared pieces ----

int Jov_Tool_Is_Active(const char* title, int length, const char* line1, const char* line2) {
  if (!FindJOVWindow(title, length)) return 0;
  Show_Box(nullptr, {line1, line2, "das Fenster und versuchen es erneut."});
  return 1;
}

void Jov_Wait_For_Tool(const char* title, int length, const char* text, int text_left) {
  const int cx = NPIXEL_X / 2, cy = NPIXEL_Y / 2;
  const int x1 = cx - 130, y1 = cy - 30, x2 = cx + 129, y2 = cy + 29;
  const int blue = Nearest_RGB_Color(0, 128, 255);
  const int foreground = pxQFgc();
  int saved = Save_Screen_Rectangle(x1, y1, x2, y2);
  pxFgc(WHITE_CI);
  pxRect(x1, y1, x2, y2);
  pxFgc(BLACK_CI);
  pxLine(x1, y1, x2, y1);
  pxLine(x2, y1, x2, y2);
  pxLine(x2, y2, x1, y2);
  pxLine(x1, y2, x1, y1);
  Pop_RFont(0x1000);
  pxText(cx - text_left, cy - 10, text ? text : "");
  pxText(cx - text_left + 1, cy - 10, text ? text : "");
  Push_RFont();
  for (int i = 0; i < 10; ++i) Square(i, WHITE_CI, blue);
  pxFlsh();
  int cursor = setMouseCursor(kBusyCursor);
  for (int i = 0; i < 30 && !FindJOVWindow(title, length); ++i) JOVSleep(100);
  int lit = -1;
  while (FindJOVWindow(title, length)) {
    if (lit >= 0) Square(lit, WHITE_CI, blue);
    lit = (lit + 1) % 10;
    Square(lit, blue, BLACK_CI);
    pxFlsh();
    JOVSleep(120);
  }
  setMouseCursor(cursor);
  Restore_Screen_Rectangle(saved);
  pxFgc(foreground);
  pxFlsh();
}

int Jov_Tool_Is_Installed(const char* exec, const char* tool) {
  if (!exec || !tool) return 0;
  if (Plat_Access(Tool_Path(exec, tool).c_str(), 0) == 0) return 1;
  std::string name = std::string("-") + tool + "-";
  Show_Box("Installationsproblem", {"Das JOV-Werkzeug", name.c_str(), "ist nicht installiert!"});
  return 0;
}

int Jov_Read_Quoted_Field(FILE* stream, char* buffer, int size) {
  if (!stream || !buffer || size < 1) return -1;
  int n = Jov_Read_Delimited_Checked(stream, buffer, size, kQuoteOpen, kQuoteClose);
  return n < 0 ? -1 : n;
}

// ---- Launchers ----

void Show_Picture_In_Viewer(const char* file) {
  if (viewer_process >= 0 && CheckJOVProcess(viewer_process) != 1) {
    ShowJOVProcessWindow(viewer_process, 4);
    return;
  }
  const char* exec = JOVGetEnv("EXEC");
  if (!exec) {
    Show_Box("Installationsfehler", {"Das EXEC-Verzeichnis", "ist nicht ermittelbar!"});
    return;
  }
  if (!Jov_Tool_Is_Installed(exec, kPictureViewer)) return;
  std::string path = Tool_Path(exec, kPictureViewer);
  const char* argv[] = {path.c_str(), file ? file : "", nullptr};
  viewer_process = JOVSpawnv(2, path.c_str(), argv);
}

Jov_Component_Selection* Select_Component(int kind) {
  static const char kTitle[] = "JOV - Bauteilauswahl";
  if (Jov_Tool_Is_Active(kTitle, 20, "Das JOV-Werkzeug zur Auswahl von Bauteilen",
                         "ist bereits aktiv. Bitte schließen Sie"_cp))
    return nullptr;
  const char* exec = JOVGetEnv("EXEC");
  if (!exec || !Jov_Tool_Is_Installed(exec, "JOVOSelct.exe")) return nullptr;
  const char* temp = JOVGetEnv("TEMP");
  std::string result = temp ? Tool_Path(temp, "JOVOSelct.tmp") : "";
  if (temp) Plat_Remove(result.c_str());
  Plat_Flush_All();
  std::string path = Tool_Path(exec, "JOVOSelct.exe");
  std::string kind_text = std::to_string(kind);
  const char* argv[] = {path.c_str(), kind_text.c_str(), nullptr};
  if (JOVSpawnv(1, path.c_str(), argv) < 0) return nullptr;
  Jov_Wait_For_Tool(kTitle, 20, "Bitte wählen Sie ein Bauteil aus"_cp, 110);
  if (!temp) return nullptr;
  FILE* f = Plat_Fopen(result.c_str(), "r");
  if (!f) return nullptr;
  selection = Jov_Component_Selection{};
  bool ok = std::fscanf(f, "%d%d", &selection.numbers[0], &selection.numbers[1]) == 2;
  if (ok) {
    char* fields[6] = {selection.text1, selection.text2, selection.text3,
                       selection.text4, selection.text5, selection.text6};
    const int sizes[6] = {40, 40, 40, 260, 40, 40};
    char text[256];
    for (int i = 0; i < 6; ++i)
      if (Jov_Read_Quoted_Field(f, text, sizeof text) >= 0) Copy_Field(fields[i], sizes[i], text);
    if (std::fscanf(f, "%d", &selection.count) != 1) selection.count = 0;
    if (selection.count != 0 && Jov_Read_Quoted_Field(f, text, sizeof text) >= 0)
      Copy_Field(selection.text7, sizeof selection.text7, text);
  }
  std::fclose(f);
  Plat_Remove(result.c_str());
  return ok ? &selection : nullptr;
}

int Edit_Plan(const char* file, const char* option) {
  static const char kTitle[] = "JOV - Planbearbeitung";
  if (Jov_Tool_Is_Active(kTitle, 21, "Das JOV-Werkzeug zur Planbearbeitung",
                         "ist bereits aktiv. Bitte schließen Sie"_cp))
    return 0;
  const char* exec = JOVGetEnv("EXEC");
  if (!exec || !Jov_Tool_Is_Installed(exec, "Duvirudo.exe")) return 0;
  Plat_Flush_All();
  std::string path = Tool_Path(exec, "Duvirudo.exe");
  const char* argv[] = {path.c_str(), file ? file : "", option, nullptr};
  if (JOVSpawnv(1, path.c_str(), argv) < 0) return 0;
  Jov_Wait_For_Tool(kTitle, 21, "Warte auf Ende des Planerstellungsmoduls", 130);
  return 1;
}

int Edit_Plan_File(const char* file) {
  return Edit_Plan(file, nullptr);
}

int Extract_From_Archive(const char* archive, const char* names, const char* target) {
  if (!archive || Plat_Access(archive, 4) != 0) return 1;
  if (!target || Plat_Access(target, 2) != 0) return 2;
  const char* exec = std::getenv("EXEC");
  if (!exec) return 3;
  const char* temp = std::getenv("TEMP");
  if (!temp) return 4;
  if (!names) names = "";
  if (!Safe_Quoted(archive) || !Safe_Quoted(target) || !Safe_Quoted(temp) ||
      !Safe_Plain(names, " ._-*?+~#@,") || !Safe_Plain(exec, "\\/:._-~+#"))
    return 6;
  int cursor = setMouseCursor(kBusyCursor);
  std::string command = std::string(exec) + "\\7za e \"" + archive + "\" " + names + " -o\"" +
                        target + "\" -y > \"" + temp + "\\7zprot.txt\"";
  int status = Plat_System(command.c_str());
  setMouseCursor(cursor);
  return status != 0 ? 5 : 0;
}

// ---- Small dialogs ----

void Show_Picture_Box(const char* title, const char* bitmap, int width, int height) {
  const int w = width + 4, h = height + 66;
  const int x1 = NPIXEL_X / 2 - w / 2, y1 = NPIXEL_Y / 2 - h / 2;
  Define_Prop_Sheet(x1, y1, x1 + w - 1, y1 + h - 1, 1, 1, title ? title : "", 1, 1);
  const int bx = w / 2 - 18, by = h - 29;
  int button = Add_Single_Button_to_PS(bx, by, bx + 35, by + 23, " ", 1);
  Change_Action_State_PS(button, 0);
  Reset_Button_Frame(button);
  msStCu(x1 + bx + 10, y1 + by + 5);
  Activate_Prop_Sheet();
  pxDrawDIB(bitmap ? bitmap : "", x1 + 2, y1 + 32);
  Edit_Prop_Sheet();
  Undefine_Prop_Sheet();
}

void Out_Of_Memory_Exit() {
  Show_Box(nullptr, {"Die Aktion erfordert eine Speicherkapazität, die"_cp,
                     "vom Rechner zur Zeit nicht zur Verfügung gestellt"_cp,
                     "wird. Die Sitzung muß leider abgebrochen werden."_cp});
  std::exit(0);
}

void Init_Menu_Button(int button, int coloured, const char* comment) {
  Reset_Button_Frame(button);
  Change_Action_State_PS(button, 0);
  if (coloured) Snap_Colored_Layout_of_Single_Button(button);
  if (comment) Set_Comment_to_Button_PS(button, comment);
}
