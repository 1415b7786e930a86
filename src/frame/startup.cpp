// Start-up, loading, the main loop and the exit codes of the program.
//
// The order of the steps is fixed: command line, file names, host check,
// stream registration, fonts and signals, (interactive) GUI, position
// header, input, calculation records, then the refresh run or the menu loop.
//
// Where the run would lose the user's data or report a failure as success,
// it does not: a refresh run with a missing or broken input keeps the old
// output list and ends with 0, a refresh run whose output list was not
// written ends with 0, the input file and the backup are written through a
// temporary file that replaces the old one only when complete, and an input
// file that could not be read is kept beside it before saving replaces it.
// The backup of an earlier run is offered only when it is newer than the
// input file (or, where the input's time lies in the future, when it holds
// something else than the input) and taken only when a person (or a
// script's answer) says so; the input it replaces is kept beside it as
// well. A backup no one decided about, or one that could not be read, is
// put aside under a name of its own; where that fails, the run ends before
// it changes anything. A scripted run ends without saving where its script
// slips (platform/script.h).
#include "frame/startup.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <initializer_list>
#include <string>
#include <vector>

#include "base/filenames.h"
#include "base/messages.h"
#include "base/signals.h"
#include "base/utl.h"
#include "dialog/toolkit_hooks.h"
#include "frame/calc_records.h"
#include "frame/dispatch.h"
#include "frame/error_boxes.h"
#include "frame/input_data.h"
#include "frame/input_file.h"
#include "frame/main_menu.h"
#include "frame/position_header.h"
#include "frame/position_list.h"
#include "hostx/param_ids.h"
#include "nad/norm_names.h"
#include "oli/svg_render.h"
#include "oli/text_writer.h"
#include "platform/cp850.h"
#include "platform/gui_setup.h"
#include "platform/host.h"
#include "platform/message_box.h"
#include "platform/pixel.h"
#include "platform/prop_sheet.h"
#include "platform/script.h"
#include "platform/text_format.h"
#include "platform/winrt.h"

namespace {

constexpr int kCloseAllowed = 32768;
// An input file that saving replaces is first kept under its name with one
// of these endings: it could not be read, or a backup took its place.
constexpr const char* kBrokenInputEnding = ".defekt";
constexpr const char* kReplacedInputEnding = ".ersetzt";
// A newer backup that no one decided about (or that could not be read) is
// put aside with this ending.
constexpr const char* kUnansweredBackupEnding = ".ungeladen";
// Of those, the newest few are kept (each crashed session that an
// unattended start meets would leave one more).
constexpr int kUnansweredBackupsKept = 5;
// Dst_Load_Input: the run ends here, nothing changed.
constexpr int kLoadEndsRun = 2;

int refresh_mode = 0;
// The input file exists but could not be read; the reason, when known.
bool input_broken = false;
// ... because reading it failed (the system's read error, not its content).
bool input_unreadable = false;
std::string input_error;
// Where the input file is kept before saving replaces it; empty: it need
// not be kept (it was read, or there is none). The ending of that name.
std::string input_keep_name;
const char* input_keep_ending = "";

// The input file of this run, locked (flock) while the process lives: a
// second run on the component says so at once. The lock ends with the
// process, whatever ends it; no file is left behind.
int input_lock_fd = -1;
// Whether this process has said that no lock can be had (said once).
bool lock_absence_told = false;
// The input file as it was read: saving replaces only that file. The
// change time is the one no user can set: a rewrite in place that keeps the
// size and puts the modification time back still moves it. What a
// descriptor opened anew says, and the bytes read through it: where a file
// system keeps what a name says for a while (NFS, sshfs: another host's
// save), an open asks again, and the bytes are read anew.
struct Input_Identity {
  bool present = false;
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  struct timespec time {};
  struct timespec change_time {};
  bool read = false;  // bytes holds the whole file
  std::string bytes;
} input_identity;

char filename_inp[DST_SUFFIX_SIZE] = "";
char filename_oli[DST_SUFFIX_SIZE] = "";
char filename_err[DST_SUFFIX_SIZE] = "";
char filename_erg[DST_SUFFIX_SIZE] = "";
char filename_txt[DST_SUFFIX_SIZE] = "";
char filename_lst[DST_SUFFIX_SIZE] = "";
char filename_tmp[DST_SUFFIX_SIZE] = "";
char filename_ein[DST_PATH_SIZE] = "";
char filename_aus[DST_PATH_SIZE] = "";
char filename_spf[DST_PATH_SIZE] = "";
char filename_bak[DST_SUFFIX_SIZE] = "";

char private_data_path[DST_PATH_SIZE] = "";
char data_path[DST_PATH_SIZE] = "";
char exec_path[DST_PATH_SIZE] = "";
char temp_path[DST_PATH_SIZE] = "";

// Joins texts into a fixed buffer; a text that does not fit leaves it empty.
template <int N>
void Join_Bounded(char (&buffer)[N], std::initializer_list<const char*> parts) {
  std::size_t n = 0;
  for (const char* part : parts) {
    const std::size_t length = std::strlen(part);
    if (n + length >= static_cast<std::size_t>(N)) {
      buffer[0] = '\0';
      return;
    }
    std::memcpy(buffer + n, part, length);
    n += length;
  }
  buffer[n] = '\0';
}

// Copies a value into a path buffer; false (buffer empty) when the value is
// missing, empty or too long.
bool Copy_Path(char (&buffer)[DST_PATH_SIZE], const char* value) {
  buffer[0] = '\0';
  if (!value || !*value || std::strlen(value) >= DST_PATH_SIZE) return false;
  std::memcpy(buffer, value, std::strlen(value) + 1);
  return true;
}

// Three integers "%d%d%d" from an environment variable.
bool Env_Rgb(const char* name, int rgb[3]) {
  const char* value = JOVGetEnv(name);
  return value && std::sscanf(value, "%d%d%d", &rgb[0], &rgb[1], &rgb[2]) == 3;
}

int Env_Int(const char* name, int fallback) {
  const char* value = JOVGetEnv(name);
  int n = 0;
  return value && std::sscanf(value, "%d", &n) == 1 ? n : fallback;
}

void Close_Gui() {
  Exit_Prop_Sheets();
  Exit_Grafik_Mode();
}

// The full name of a component file as a string; empty when too long.
std::string Full_Name(const char* suffix) {
  const char* name = Get_Bauteil_Filename(suffix);
  return name ? std::string(name) : std::string();
}

// Reads an input file or the backup from its open stream (null: it could
// not be opened) into the records; 0 on success, else 1 with the reason in
// error.
int Read_Component_Stream(FILE* stream, std::string* error) {
  // Only a file is read: a folder, a device or a pipe (which may never
  // start or never end) under the name is refused unopened and named as such.
  if (!stream && Plat_Is_Not_A_File(errno)) {
    *error = "Lesefehler: unter dem Namen steht keine Datei, sondern ein "_cp;
    *error += errno == EISDIR ? "Ordner." : "Gerät oder Datenstrom."_cp;
    return 2;
  }
  // No file is read further than any file the program reads whole: one
  // larger is refused unopened, one that says less (a file of /proc) is
  // stopped at the bound.
  const auto too_large = [error]() {
    *error = std::string("Lesefehler: die Datei ist größer als "_cp) +
             std::to_string(kPlatMaxReadBytes / (1024 * 1024)) + " MB.";
    return 2;
  };
  if (!stream && errno == EFBIG) return too_large();
  if (!stream) {
    *error = "Die Datei kann nicht geöffnet werden"_cp;
    if (errno) *error += std::string(" (").append(Plat_Reason_In_German(errno)).append(")");
    *error += ".";
    return 2;
  }
  // A buffer of its own: the stream would ask the file system for one. A
  // long list of load cases is read in pieces of 32 KB (in the stack's pages
  // that the start-up has touched already).
  char buffer[32768];
  std::setvbuf(stream, buffer, _IOFBF, sizeof buffer);
  errno = 0;
  int result = Dst_Read_Input_File(stream, &Dst_Get_Input(), &Dst_Get_Loads());
  const int read_errno = errno;
  // A failed read of the system is named as such, not as the content that
  // the reader did not get to see.
  const bool read_failed = std::ferror(stream) != 0;
  std::fclose(stream);
  if (read_failed && read_errno == EFBIG) return too_large();
  if (read_failed) {
    *error = "Lesefehler: die Datei kann nicht gelesen werden"_cp;
    if (read_errno)
      *error += std::string(" (").append(Plat_Reason_In_German(read_errno)).append(")");
    *error += ".";
    return 2;
  }
  *error = result ? Dst_Get_Input_File_Error() : "";
  return result;
}

int Read_Component_File(const char* suffix, std::string* error) {
  return Read_Component_Stream(Open_Bauteil_File(suffix, "r"), error);
}

// The name with the ending, or, where a file of that name is kept from an
// earlier run already, the first of name+ending+".2", ".3", ... that is free.
std::string Free_Name(const std::string& name, const char* ending) {
  const std::string first = name + ending;
  if (!Plat_File_Exists(first.c_str())) return first;
  for (int n = 2;; ++n) {
    const std::string next = first + "." + std::to_string(n);
    if (!Plat_File_Exists(next.c_str())) return next;
  }
}

// Names the place where the input file will be kept before saving.
void Announce_Kept_Input(const char* what, const std::string& name) {
  PrintMessage("%s wird vor dem Speichern als\n%s\naufbewahrt.", what, name.c_str());
}

// Keeps the input file beside it before saving replaces it, where it was
// broken or a backup took its place; false when it could not be kept (then
// it must not be replaced). The copy is made under a free name, never over
// a file that took the name since it was chosen: then under the next one.
bool Keep_Replaced_Input(const std::string& input) {
  if (input_keep_name.empty() || !Plat_File_Exists(input.c_str())) return true;
  const std::string base = input_keep_name.substr(
      0, input_keep_name.rfind(input_keep_ending));
  bool renamed = false;
  for (;;) {
    errno = 0;
    if (JOVCopyFile(input.c_str(), input_keep_name.c_str(), 1)) break;
    if (errno != EEXIST) return false;
    input_keep_name = Free_Name(base, input_keep_ending);
    renamed = true;
  }
  if (renamed) Announce_Kept_Input("Die Eingabedatei", input_keep_name);
  input_keep_name.clear();
  return true;
}

// The modification time of a component file; false when there is none
// (or something else than a file stands under its name). Looked up as a
// file that may well be absent (a backup mostly is): its absence lists no
// folder.
bool File_Time(const char* suffix, struct timespec* time) {
  const std::string name = Full_Name(suffix);
  const std::string found = name.empty() ? name : Plat_Find_Optional(name.c_str());
  struct stat st {};
  if (found.empty() || ::stat(found.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  *time = st.st_mtim;
  return true;
}

bool Later(const struct timespec& a, const struct timespec& b) {
  return a.tv_sec > b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec > b.tv_nsec);
}

// Whether two component files hold different bytes (or one cannot be read).
bool Files_Differ(const char* suffix_a, const char* suffix_b) {
  std::string a, b;
  const std::string name_a = Full_Name(suffix_a), name_b = Full_Name(suffix_b);
  if (name_a.empty() || name_b.empty()) return true;
  return Plat_Read_File(name_a.c_str(), &a) != 1 || Plat_Read_File(name_b.c_str(), &b) != 1 ||
         a != b;
}

// A backup is worth offering only when it holds work done after the input
// file was written: a backup older than the input (or as old) is stale. An
// input whose time lies in the future (a clock set wrong) says nothing
// about which is newer: there any backup that differs from it is offered.
bool Backup_Is_Newer() {
  struct timespec backup {}, input {}, now {};
  if (!File_Time(Dst_Filename_Bak(), &backup)) return false;
  if (!File_Time(Dst_Filename_Inp(), &input)) return true;
  if (::clock_gettime(CLOCK_REALTIME, &now) == 0 && Later(input, now))
    return Files_Differ(Dst_Filename_Bak(), Dst_Filename_Inp());
  return Later(backup, input);
}

// Keeps the newest kUnansweredBackupsKept of the backups put aside under
// name+ending, name+ending+".2", ... (newest by the time of the work they
// hold; the one just put aside, placed, is kept whatever its time); the
// number that stands afterwards.
int Bound_Backups_Put_Aside(const std::string& backup, const std::string& placed) {
  const std::string first = backup + kUnansweredBackupEnding;
  const std::size_t slash = first.find_last_of("/\\");
  const std::string folder = slash == std::string::npos ? "" : first.substr(0, slash + 1);
  const std::string stem = first.substr(folder.size());
  struct Aside {
    std::string path;
    struct timespec time;
    long number;
  };
  std::vector<Aside> others;
  int count = 1;
  DOSFindData found {};
  const int handle = DOSFindFirstFile((first + "*").c_str(), &found);
  for (int more = handle; more; more = DOSFindNext(handle, &found)) {
    // Only the names this program gives: the stem as it gave it, then
    // nothing or "." and a number.
    const std::string name = found.name;
    if (found.is_directory || name.compare(0, stem.size(), stem) != 0) continue;
    const std::string tail = name.substr(stem.size());
    const bool numbered = tail.size() >= 2 && tail.size() <= 7 && tail[0] == '.' &&
                          tail[1] != '0' &&
                          tail.find_first_not_of("0123456789", 1) == std::string::npos;
    if (!tail.empty() && !numbered) continue;
    const long number = numbered ? std::atol(tail.c_str() + 1) : 1;
    const std::string path = folder + name;
    struct stat st {};
    if (path == placed || ::lstat(Plat_Native_Path(path.c_str()).c_str(), &st) != 0 ||
        !S_ISREG(st.st_mode))
      continue;
    others.push_back({path, st.st_mtim, number});
  }
  if (handle) DOSFindClose(handle);
  std::sort(others.begin(), others.end(), [](const Aside& a, const Aside& b) {
    return Later(a.time, b.time) || (!Later(b.time, a.time) && a.number > b.number);
  });
  for (std::size_t i = 0; i < others.size(); ++i) {
    const bool beyond = static_cast<int>(i) + 1 >= kUnansweredBackupsKept;
    if (!beyond || Plat_Remove(others[i].path.c_str()) != 0) ++count;
  }
  return count;
}

// Puts the backup aside, where no one decided about it or it could not be
// read, so that this run neither writes over it nor removes it; false, with
// the reason shown, when that fails (the run must then end untouched).
bool Put_Backup_Aside() {
  const std::string backup = Full_Name(Dst_Filename_Bak());
  std::string aside;
  errno = 0;
  // Under a free name, never over a file that took it meanwhile.
  bool placed = false;
  while (!backup.empty()) {
    aside = Free_Name(backup, kUnansweredBackupEnding);
    if (Plat_Rename_To_New(backup.c_str(), aside.c_str()) == 0) {
      placed = true;
      break;
    }
    if (errno != EEXIST) break;
  }
  if (placed) {
    const int standing = Bound_Backups_Put_Aside(backup, aside);
    char count[128];
    Plat_Snprintf(count, sizeof count,
                  "(%d beiseitegelegte %s des Bauteils; die %d neuesten bleiben erhalten.)",
                  standing, standing == 1 ? "Sicherung" : "Sicherungen", kUnansweredBackupsKept);
    PrintMessage("%s\n%s\n%s\n%s", "Die temporäre Sicherung wird nicht geladen; sie bleibt als"_cp,
                 aside.c_str(), "erhalten.", count);
    return true;
  }
  const std::string reason =
      errno ? std::string(" (").append(Plat_Reason_In_German(errno)).append(")") : "";
  PrintMessage("%s%s\n%s\n%s", "Die temporäre Sicherung kann nicht beiseitegelegt werden"_cp,
               reason.c_str(), backup.empty() ? Get_Bauteilkennung() : backup.c_str(),
               "bleibt, wie sie ist; der Lauf endet, ohne etwas zu ändern."_cp);
  return false;
}

// A backup that is not offered (as old as the input or older) and holds
// something else than the input is still the one copy of what it holds: it
// is put aside before this run writes its own backup over it. False when
// that fails (the run must then end untouched).
bool Keep_Unoffered_Backup() {
  struct timespec backup {};
  if (!File_Time(Dst_Filename_Bak(), &backup) || !Files_Differ(Dst_Filename_Bak(), Dst_Filename_Inp()))
    return true;
  return Put_Backup_Aside();
}

// The input file as it stands on disk now: what a descriptor opened anew
// says of it and its bytes (where it cannot be read, what its name says).
Input_Identity Identity_On_Disk(const std::string& input) {
  Input_Identity id;
  if (input.empty()) return id;
  const std::string native = Plat_Native_Path(input.c_str());
  struct stat st {};
  int error = 0;
  const Plat_Read_Status status =
      Plat_Read_Regular_File(native.c_str(), kPlatMaxReadBytes, &id.bytes, &error, &st);
  id.read = status == Plat_Read_Status::Read;
  if (!id.read && status != Plat_Read_Status::Too_Large && ::stat(native.c_str(), &st) != 0)
    return id;
  id.present = true;
  id.device = st.st_dev;
  id.inode = st.st_ino;
  id.size = st.st_size;
  id.time = st.st_mtim;
  id.change_time = st.st_ctim;
  return id;
}

bool Same_Time(const struct timespec& a, const struct timespec& b) {
  return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

bool Same_File(const Input_Identity& a, const Input_Identity& b) {
  if (a.present != b.present) return false;
  return !a.present || (a.device == b.device && a.inode == b.inode && a.size == b.size &&
                        Same_Time(a.time, b.time) && Same_Time(a.change_time, b.change_time) &&
                        a.read == b.read && a.bytes == b.bytes);
}

// Locks the input file for this run and notes it as it is; false, said at
// once, where another run holds it. A component without an input file has
// nothing to lock yet: saving then finds a file made meanwhile. The file is
// opened for writing only where the file system locks nothing else (NFS);
// nothing is written through it. Where no lock can be had, the person is
// told once that the check at the save is the only guard against a second
// session.
bool Lock_Input() {
  if (input_lock_fd >= 0) ::close(input_lock_fd);  // an earlier load of this process
  input_lock_fd = -1;
  const std::string input = Full_Name(Dst_Filename_Inp());
  input_identity = Identity_On_Disk(input);
  if (input.empty()) return true;
  const std::string native = Plat_Native_Path(input.c_str());
  int lock_errno = 0;
  switch (Plat_Lock_File(native.c_str(), true, &input_lock_fd, &lock_errno)) {
    case Plat_Lock_Status::Locked:
    case Plat_Lock_Status::Not_Opened:  // none, or not to be read: said where it is read
      return true;
    case Plat_Lock_Status::Held:
      PrintMessage("%s\n%s\n%s", "Das Bauteil ist bereits in einer anderen Sitzung geöffnet:"_cp,
                   input.c_str(), "Der Lauf endet, ohne etwas zu ändern."_cp);
      return false;
    case Plat_Lock_Status::No_Lock:
      break;
  }
  if (!lock_absence_told) {
    lock_absence_told = true;
    const std::string reason =
        std::string("(").append(Plat_Reason_In_German(lock_errno)).append(")");
    PrintMessage("%s\n%s\n%s\n%s",
                 "Das Bauteil kann nicht gegen eine zweite Sitzung gesperrt werden:"_cp,
                 input.c_str(), reason.c_str(),
                 "Nur die Prüfung beim Speichern, ob die Eingabedatei seit dem Einlesen geändert "
                 "wurde, schützt sie vor einer zweiten Sitzung."_cp);
  }
  return true;
}

// Whether saving may replace the input file: it is still the file this run
// read, or a person says it is to be replaced. A run without a person ends
// without saving, and says why. The file a person let be replaced is the
// one this run may replace from then on: a later change is asked again.
bool Input_Unchanged_Or_Replace() {
  const std::string input = Full_Name(Dst_Filename_Inp());
  if (input.empty()) return true;
  for (;;) {
    const Input_Identity on_disk = Identity_On_Disk(input);
    if (Same_File(input_identity, on_disk)) return true;
    const char* changed = "Die Eingabedatei wurde seit dem Einlesen geändert (ein anderes "
                          "Fenster oder Programm hat sie gespeichert):"_cp;
    if (!Plat_User_At_Screen()) {
      PrintMessage("%s\n%s\n%s", changed, input.c_str(),
                   "Der Lauf endet, ohne zu speichern; die Datei bleibt, wie sie ist."_cp);
      return false;
    }
    Init_Message();
    Fill_Message(changed);
    Fill_Message(input.c_str());
    Fill_Message("");
    Fill_Message("Soll sie durch diese Bearbeitung ersetzt werden?");
    Fill_Message("(Nein: die Bearbeitung endet, ohne zu speichern.)");
    Set_Message_Symbol(3, 1, 0, 0);
    if (Answer_is_Yes(0) == 0) return false;
    input_identity = on_disk;
  }
}

// Asks whether the backup is to be loaded: 1 yes, 0 no, -1 no one answered
// (a run without a person whose script does not answer the question).
int Offer_Backup() {
  Init_Message();
  Fill_Message("Es existiert noch eine temporäre Sicherung, die während"_cp);
  Fill_Message("der letzten Bearbeitung angelegt wurde.");
  Fill_Message("");
  Fill_Message("Dies läßt auf einen irregulären Abbruch der letzten "_cp);
  Fill_Message("Bearbeitung schließen."_cp);
  Fill_Message("");
  Fill_Message("Soll die temporäre Sicherung anstelle der"_cp);
  Fill_Message("älteren regulären Sicherung geladen werden?"_cp);
  Set_Message_Symbol(3, 1, 0, 0);
  // Without a person at the screen only an explicit answer takes it.
  const Plat_Script_Event* next = Plat_Script_Peek();
  const bool answered = Plat_User_At_Screen() || (next && next->kind == "answer");
  const int yes = Answer_is_Yes(Plat_User_At_Screen() ? 1 : 0);
  return answered ? (yes ? 1 : 0) : -1;
}

void Print_Usage(const char* program) {
  std::printf("usage: %s Bauteilkennung Nachweistyp ProcNr Plotfilename\n",
              program ? program : "torva");
}

// The interactive start of the screen, sheets and help; false when the
// screen cannot be started.
bool Start_Gui() {
  Set_MouseWheel_Activity(0);
  if (Init_Grafik_Mode() != 0) return false;
  Init_Mouse_Move_Restriction(0, 0, NPIXEL_X - 1, NPIXEL_Y - 1);
  Init_Mouse_Position(NPIXEL_X / 2, NPIXEL_Y / 2);
  Init_Prop_Sheets();
  Dst_Set_Gui_Appearance();
  Init_Helpview(private_data_path, "torva.hlp");
  Activate_Screen_Care_Function(1);
  Set_Helpview_Call_Allways_Flag(0);
  return true;
}

void Set_Frame_Title() {
  char title[DST_PATH_SIZE];
  std::snprintf(title, sizeof title, " Position %s:%s", Dst_Get_Position_Number(),
                Dst_Get_Position_Name());
  JOVSetFrameTitle(title);
}

// The refresh run: the calculation writes a new output list, which replaces
// the old one only when complete. 1 when this run's list stands, else 0 with
// a line on stderr (the old list, if any, unchanged).
int Refresh_Run() {
  const std::string list = Full_Name(Dst_Filename_Oli());
  const char* shown = list.empty() ? Get_Bauteilkennung() : list.c_str();
  const int written_before = Dst_Output_Lists_Written();
  Dst_Run_Calculation();
  if (Dst_Output_Lists_Written() == written_before) {
    Dst_Console_Line(shown, "Die Ergebnisliste konnte nicht geschrieben werden.");
    if (!Dst_Output_List_Failure().empty())
      Dst_Console_Line(nullptr, Dst_Output_List_Failure().c_str());
    return 0;
  }
  return 1;
}

// Names a value of the input that the calculation cannot take (read whole
// from the file, every value kept) to a person at the start.
void Name_Refused_Value(const std::string& reason) {
  if (refresh_mode) return;  // the refresh run names it as it ends
  PrintMessage("%s\n%s\n%s", DST_VALUE_REFUSED_NOTE,
               reason.c_str(),
               "Alle Werte bleiben erhalten; vor dem Berechnen und Speichern ist er zu ändern."_cp);
}

// Before saving: an input with a value the calculation cannot take is
// neither calculated nor saved. A script's save is a slip (the run ends
// here); false: the run goes back to the menu.
bool Values_Can_Be_Saved() {
  const std::string refused = Dst_First_Refused_Value();
  if (refused.empty()) return true;
  const std::string why = "the input holds a value the calculation cannot take (" +
                          cp850::To_Utf8(refused) + "); it is not saved";
  if (Plat_Script_Strict()) Plat_Script_Value_Slip(Plat_Script_Last_Taken(), why.c_str());
  PrintMessage("%s\n%s\n%s", DST_VALUE_REFUSED_NOTE,
               refused.c_str(), " -> Speichern nicht möglich!"_cp);
  return false;
}

// Keeps the input file where saving would lose it (see Keep_Replaced_Input);
// false, with the reason shown, when it cannot be kept.
bool Keep_Input_Before_Saving() {
  const std::string input = Full_Name(Dst_Filename_Inp());
  const std::string keep = input_keep_name;
  if (input.empty() || (!input_unreadable && Keep_Replaced_Input(input))) return true;
  if (input_unreadable) {
    // A read error stays a read error: the file is neither replaced nor
    // copied, and no report is computed from the default values.
    PrintMessage("%s\n%s\n%s", input.c_str(), input_error.c_str(),
                 "Die Eingabedatei wird nicht überschrieben; es wird nichts gespeichert."_cp);
  } else {
    const std::string why = Plat_Whole_File_Failure(keep.c_str(), errno);
    Show_Write_Error_Why(why.c_str(),
                         "Die Eingabedatei bleibt, wie sie ist; es wird nichts "
                         "gespeichert."_cp);
  }
  return false;
}

// Removes the backup where it stands; looked up as a file that may well be
// absent (Plat_Find_Optional), so that its absence lists no folder.
void Remove_Backup() {
  const std::string backup = Full_Name(Dst_Filename_Bak());
  const std::string found = backup.empty() ? backup : Plat_Find_Optional(backup.c_str());
  if (!found.empty()) Plat_Remove(found.c_str());
}

// The menu loop until the user ends; the exit code. When the calculation
// before saving fails, a person at the screen goes back to the menu; a
// headless run whose script holds no further answer (none left, or none
// taken since the last failure) would only come back here for ever, so it
// ends without saving.
int Interactive_Run() {
  int pending_at_failure = -1;
  for (;;) {
    if (Dst_Main_Menu() == 0) {
      Remove_Backup();
      Close_Gui();
      return 0;
    }
    // A script that still holds events did not mean this save.
    if (Plat_Script_Strict() && Plat_Script_Pending() > 0)
      Plat_Script_Slip(Plat_Script_Peek(), "the saving after sheet \"BEARBEITUNG BEENDEN\"");
    if (!Values_Can_Be_Saved()) {
      // Without a person no one can change the value: the run ends unsaved.
      if (Plat_User_At_Screen()) continue;
      Close_Gui();  // the backup stays for the next start
      return 0;
    }
    // Another run replaced the input since it was read: not over its work
    // unasked, and no report of this run beside it. The backup of this run
    // stays for the next start. Asked again as the last step of the save.
    if (!Input_Unchanged_Or_Replace()) {
      Close_Gui();
      return 0;
    }
    // The input file that saving replaces is kept first; where it cannot
    // be, nothing is written, neither the input nor a report of this run.
    if (!Keep_Input_Before_Saving()) return 0;  // the backup stays for the next start
    const int written_before = Dst_Output_Lists_Written();
    if (Dst_Run_Calculation() != 0) {
      PrintMessage("%s", "Fehler im Berechnungsprozess!\n -> Speichern nicht möglich!"_cp);
      const int pending = Plat_Script_Pending();
      if (!Plat_User_At_Screen() && (pending == 0 || pending == pending_at_failure)) {
        const std::string list = Full_Name(Dst_Filename_Oli());
        const bool written = Dst_Output_Lists_Written() != written_before;
        Dst_Console_Line(list.empty() ? Get_Bauteilkennung() : list.c_str(),
                         written ? "Die Berechnung ist fehlgeschlagen."
                                 : "Die Ergebnisliste konnte nicht geschrieben werden.");
        if (!written && !Dst_Output_List_Failure().empty())
          Dst_Console_Line(nullptr, Dst_Output_List_Failure().c_str());
        Dst_Console_Line(nullptr, "Ohne weitere Eingabe endet der Lauf, ohne zu speichern; die "
                                  "Eingabedatei bleibt unverändert."_cp);
        Close_Gui();  // the backup stays for the next start
        return 0;
      }
      pending_at_failure = pending;
      continue;
    }
    // The input may have changed while the report was computed and
    // written: the check is made once more when the new file stands whole
    // and only its rename is left.
    const std::string input = Full_Name(Dst_Filename_Inp());
    bool declined = false;
    const auto unchanged_or_replace = [&declined]() {
      declined = !Input_Unchanged_Or_Replace();
      return !declined;
    };
    if (input.empty() || Dst_Save_Input_File(input.c_str(), &Dst_Get_Input(), &Dst_Get_Loads(),
                                             unchanged_or_replace)) {
      // The backup stays for the next start.
      if (declined) {
        Close_Gui();
      } else {
        const std::string why =
            Plat_Whole_File_Failure(input.empty() ? Get_Bauteilkennung() : input.c_str(), errno);
        Show_Write_Error_Why(why.c_str(),
                             "Die Eingabe ist nicht gespeichert; die temporäre "
                             "Sicherung bleibt für den nächsten Start."_cp);
      }
      return 0;
    }
    Remove_Backup();
    Close_Gui();
    return 1;
  }
}

}  // namespace

bool Dst_Input_Unreadable() {
  return input_unreadable;
}

int Dst_Get_Refresh_Mode() {
  return refresh_mode;
}
void Dst_Set_Refresh_Mode(int on) {
  refresh_mode = on ? 1 : 0;
}

void Dst_Build_File_Names(int proc_nr, int plot_nr) {
  const char* identifier = Get_Bauteilkennung();
  // The numbers formatted once ("%02d", "%04d"), the names joined from them.
  char proc[16], plot[16];
  std::snprintf(proc, sizeof proc, "%02d", proc_nr);
  std::snprintf(plot, sizeof plot, "%04d", plot_nr);
  Join_Bounded(filename_inp, {"_", proc, ".INP"});
  Join_Bounded(filename_oli, {"_", proc, ".OLI"});
  Join_Bounded(filename_err, {"_", proc, ".ERR"});
  Join_Bounded(filename_erg, {"_", proc, ".ERG"});
  Join_Bounded(filename_txt, {"_", proc, ".TXT"});
  Join_Bounded(filename_lst, {"~", proc, ".LST"});
  Join_Bounded(filename_tmp, {"~", proc, ".TMP"});
  Join_Bounded(filename_ein, {identifier, "~", proc, ".EIN"});
  Join_Bounded(filename_aus, {identifier, "~", proc, ".AUS"});
  Join_Bounded(filename_spf, {identifier, plot, ".SPF"});
  Join_Bounded(filename_bak, {"_", proc, ".BAK"});
}

const char* Dst_Filename_Inp() {
  return filename_inp;
}
const char* Dst_Filename_Oli() {
  return filename_oli;
}
const char* Dst_Filename_Err() {
  return filename_err;
}
const char* Dst_Filename_Erg() {
  return filename_erg;
}
const char* Dst_Filename_Txt() {
  return filename_txt;
}
const char* Dst_Filename_Lst() {
  return filename_lst;
}
const char* Dst_Filename_Tmp() {
  return filename_tmp;
}
const char* Dst_Filename_Ein() {
  return filename_ein;
}
const char* Dst_Filename_Aus() {
  return filename_aus;
}
const char* Dst_Filename_Spf() {
  return filename_spf;
}
const char* Dst_Filename_Bak() {
  return filename_bak;
}

int Dst_Get_Host_Paths() {
  data_path[0] = exec_path[0] = temp_path[0] = '\0';
  // In the order of the check; the first that fails is named below the
  // fixed lines, which speak of the three host variables only.
  const struct {
    char (&buffer)[DST_PATH_SIZE];
    const char* name;
    const char* value;
  } paths[] = {{private_data_path, "TORVA_PRIVAT_DATAPATH", CurOb_Privat_Datapath()},
               {data_path, "DATA", JOVGetEnv("DATA")},
               {exec_path, "EXEC", JOVGetEnv("EXEC")},
               {temp_path, "TEMP", JOVGetEnv("TEMP")}};
  for (const auto& p : paths) {
    if (Copy_Path(p.buffer, p.value)) continue;
    char reason[DST_PATH_SIZE + 80];
    if (!p.value || !*p.value)
      std::snprintf(reason, sizeof reason, "%s ist nicht gesetzt.", p.name);
    else
      std::snprintf(reason, sizeof reason, "%s ist länger als %d Zeichen: %.*s..."_cp, p.name,
                    DST_PATH_SIZE - 1, 60, p.value);
    const char* lines[] = {"ABBRUCH", "JOV ist nicht korrekt installiert",
                           "(DATA, EXEC oder/und TEMP unbekannt)", reason};
    Dst_Notice(lines, 4);
    return 1;
  }
  return 0;
}

const char* Dst_Private_Data_Path() {
  return private_data_path;
}
const char* Dst_Data_Path() {
  return data_path;
}
const char* Dst_Exec_Path() {
  return exec_path;
}
const char* Dst_Temp_Path() {
  return temp_path;
}

bool Dst_Parse_Int(const char* text, int* value) {
  if (!text) return false;
  const char* p = text;
  while (*p == ' ' || (*p >= '\t' && *p <= '\r')) ++p;
  const char* digits = p + ((*p == '+' || *p == '-') ? 1 : 0);
  if (*digits < '0' || *digits > '9') return false;
  errno = 0;
  long n = std::strtol(p, nullptr, 10);
  if (errno == ERANGE || n < INT_MIN || n > INT_MAX) return false;
  if (value) *value = static_cast<int>(n);
  return true;
}

void Dst_Set_Gui_Appearance() {
  pxSCR(0, 0, 0, 0);
  BLACK_CI = 0;
  pxBgc(BLACK_CI);
  pxCls();
  pxSCR(1, 255, 255, 255);
  WHITE_CI = 1;
  pxSCR(2, 129, 129, 129);
  DGREY_CI = 2;
  MGREY_CI = DGREY_CI;
  pxSCR(3, 129, 0, 0);
  pxSCR(4, 0, 139, 0);
  GREEN_CI = 4;
  pxSCR(5, 129, 129, 0);
  pxSCR(7, 0, 0, 129);
  BLUE_CI = 7;
  pxSCR(8, 240, 175, 0);
  pxSCR(9, 194, 194, 194);
  LGREY_CI = 9;
  EDIT_BG_CI = 9;
  pxSCR(10, 255, 0, 0);
  RED_CI = 10;
  pxSCR(12, 255, 255, 0);
  YELLOW_CI = 12;

  struct Appearance_Colour {
    const char* variable;
    int reg;
    int* colour;
    int rgb[3];
  };
  Appearance_Colour colours[] = {{"BUTTON.CI", 14, &BUTTON_CI, {177, 139, 95}},
                                 {"MENUE.CI", 13, &MENUE_CI, {148, 116, 79}},
                                 {"SHADOW.CI", 11, &MENUE_SHAD_CI, {97, 76, 52}},
                                 {"SUNNY.CI", 15, &MENUE_SUN_CI, {229, 175, 113}},
                                 {"DARK.CI", 6, &MENUE_LIN_CI, {46, 36, 24}}};
  for (Appearance_Colour& c : colours) {
    int rgb[3];
    if (!Env_Rgb(c.variable, rgb)) std::memcpy(rgb, c.rgb, sizeof rgb);
    pxSCR(c.reg, rgb[0], rgb[1], rgb[2]);
    *c.colour = c.reg;
  }

  Set_Menue_Colours(MENUE_CI, MENUE_SHAD_CI, MENUE_SUN_CI, MENUE_LIN_CI, WHITE_CI, BUTTON_CI);
  Set_Menue_Shadow(7, 7, MENUE_LIN_CI, 28);
  Set_Prop_Sheet_Screen_Base(5, 5, NPIXEL_X - 12, NPIXEL_Y - 12);
  Set_Prop_Sheet_Colours(MENUE_CI, MENUE_SUN_CI, MENUE_LIN_CI, BUTTON_CI, 0, MENUE_SUN_CI,
                         MENUE_SHAD_CI, 1, 0, 1);
  Set_Prop_Sheet_Shadow(7, 7, MENUE_LIN_CI, 28);
  Set_Calculator_Colours(MENUE_CI, MENUE_LIN_CI, MENUE_SUN_CI, MENUE_LIN_CI, 1, BUTTON_CI,
                         MENUE_SHAD_CI, MENUE_LIN_CI);
  Set_Calculator_Shadow(7, 7, MENUE_LIN_CI, 28);
  Set_Calculator_Position(50, 50);
  Set_Calc_Sheet_Screen_Base(5, 5, NPIXEL_X - 12, NPIXEL_Y - 12);
  Set_Busy_Button_Colours(MENUE_CI, MENUE_SUN_CI, MENUE_LIN_CI, BUTTON_CI, MENUE_SHAD_CI, 0, 5);
  Activate_Call_Allways_Function(0);

  Set_Menue_Spaces(7, 5, 9, 7, Env_Int("MENUE.SPACE", 9));
  Set_Menue_Font(Env_Int("MENUE.FONT", 0));
  const int screen_care = Env_Int("SCREENSAVE.FUNC", 1);
  const int delay = Env_Int("SCREENSAVE.DELAY", 120);
  if (screen_care)
    Define_Screen_Care_Function(Play_Balls, delay);
  else
    Define_Screen_Care_Function(nullptr, 0);
  Activate_Screen_Care_Function(1);
  const int dcdt = Env_Int("MOUSE.DCDT", 3);
  const int ckey = Env_Int("MOUSE.CKEY", 0);
  Config_Mouse_Event(dcdt * 0.1, ckey);
  Set_Menue_Click_Time(Env_Int("MENUE.CLKT", 2) * 0.1);

  // The host's colours from here on; the settings above keep theirs.
  BUTTON_CI = GetJOVColor(-4);
  MENUE_CI = GetJOVColor(-1);
  MENUE_SHAD_CI = GetJOVColor(-15);
  MENUE_LIN_CI = GetJOVColor(-3);
  MENUE_SUN_CI = GetJOVColor(-2);
}

int Dst_Confirm_Close() {
  Init_Message();
  Fill_Message("Aktuelle Bearbeitung abbrechen?");
  if (!Answer_is_Yes(1)) return 0;
  Close_Gui();
  return kCloseAllowed;
}

void Dst_Abort_Program() {
  Undefine_Prop_Sheet();
  Close_Gui();
  std::exit(0);
}

int Dst_Float_Signal_Hook() {
  return 0;
}

void Dst_Notice(const char* const* lines, int count) {
  if (refresh_mode) {
    for (int i = 0; i < count; ++i) Dst_Console_Line(nullptr, lines[i]);
    return;
  }
  Init_Message();
  for (int i = 0; i < count; ++i) Fill_Message(lines[i]);
  Draw_Message();
}

void Dst_Notice_Line(const char* line) {
  Dst_Notice(&line, 1);
}

void Dst_Console_Line(const char* path, const char* line) {
  const std::string text = cp850::To_Utf8(line ? line : "");
  if (path)
    std::fprintf(stderr, "%s: %s\n", path, text.c_str());
  else
    std::fprintf(stderr, "%s\n", text.c_str());
}

// A run or a view killed while it placed a file of the component leaves
// the fresh file under its fresh name ("~torva1~..."): those whose writer is
// gone are removed, for every file the program writes whole for the
// component (the input, the backup, the report, its printed form and the
// drawings a view writes beside it, which share four fresh names: the
// report is not read for them).
void Dst_Remove_Dead_Temporaries() {
  std::vector<std::string> targets;
  const std::string list = Full_Name(Dst_Filename_Oli());
  for (const char* suffix : {Dst_Filename_Inp(), Dst_Filename_Oli(), Dst_Filename_Bak()}) {
    const std::string name = Full_Name(suffix);
    if (!name.empty()) targets.push_back(name);
  }
  if (!list.empty()) {
    // The printed report: the list's name with the ending ".pdf".
    const std::string base = Oli_Svg_Base_Of(list);
    targets.push_back(base + ".pdf");
    targets.push_back(Oli_Svg_Drawings_Name(base));
  }
  Plat_Remove_Dead_Temporaries(targets);
}

int Dst_Load_Input() {
  Dst_Input_Record* input = &Dst_Get_Input();
  Dst_Load_List* loads = &Dst_Get_Loads();
  std::string error;
  input_broken = input_unreadable = false;
  input_error.clear();
  input_keep_name.clear();
  Dst_Set_Default_Data(input, loads);
  if (!refresh_mode && !Lock_Input()) return kLoadEndsRun;
  Dst_Remove_Dead_Temporaries();
  const bool backup_newer = !refresh_mode && Backup_Is_Newer();
  const int backup_answer = backup_newer ? Offer_Backup() : 0;
  // No one decided: the run would write over or remove the backup, so it is
  // put aside under a name of its own for the next person to look at.
  if (backup_answer < 0 && !Put_Backup_Aside()) return kLoadEndsRun;
  if (!refresh_mode && !backup_newer && !Keep_Unoffered_Backup()) return kLoadEndsRun;
  if (backup_answer > 0) {
    const int backup_read = Read_Component_File(Dst_Filename_Bak(), &error);
    if (backup_read == 0 || backup_read == DST_INPUT_VALUE_REFUSED) {
      if (backup_read != 0) Name_Refused_Value(error);
      // Saving will put the backup's data in place of the input file.
      if (Bauteil_File_Exists(Dst_Filename_Inp())) {
        input_keep_ending = kReplacedInputEnding;
        input_keep_name = Free_Name(Full_Name(Dst_Filename_Inp()), input_keep_ending);
        Announce_Kept_Input("Die Eingabedatei", input_keep_name);
      }
      return 0;
    }
    if (backup_read == 2) {
      // A read error says nothing about the backup's content: it is kept.
      PrintMessage("%s\n%s", "Die temporäre Sicherung kann nicht gelesen werden!"_cp, error.c_str());
      if (!Put_Backup_Aside()) return kLoadEndsRun;
    } else {
      // Refused by the reader, yet the one copy of the last session: kept.
      PrintMessage("%s", "Die Temporäre Sicherung ist fehlerhaft!\n"_cp);
      if (!Put_Backup_Aside()) return kLoadEndsRun;
    }
    PrintMessage("%s", "Es wird die reguläre Sicherung geladen."_cp);
    // The reader expects defaults; a failed read leaves the records half-filled.
    Dst_Set_Default_Data(input, loads);
  }
  // The input is opened as it is named; only a file that cannot be opened
  // is asked whether it is there at all.
  errno = 0;
  FILE* input_stream = Open_Bauteil_File(Dst_Filename_Inp(), "r");
  const int open_errno = errno;
  if (input_stream || Bauteil_File_Exists(Dst_Filename_Inp())) {
    errno = open_errno;
    const int result = Read_Component_Stream(input_stream, &error);
    if (result == DST_INPUT_VALUE_REFUSED) Name_Refused_Value(error);
    if (result == 0 || result == DST_INPUT_VALUE_REFUSED) return 0;
    input_broken = true;
    input_unreadable = result == 2;
    input_error = error;
  }
  if (!refresh_mode && !input_broken) {
    // No input file yet: a new component, not a fault.
    PrintMessage("%s\n%s", "Es gibt noch keine Eingabedatei: eine neue Eingabe wird begonnen.",
                 "Alle Daten stehen auf ihren Vorgabewerten.");
  } else if (!refresh_mode) {
    // The reason first, then what the run does about it.
    if (input_error.empty())
      PrintMessage("%s", "Die Eingabedatei ist fehlerhaft oder nicht vorhanden !");
    else
      PrintMessage("%s\n%s", "Die Eingabedatei ist fehlerhaft oder nicht vorhanden !",
                   input_error.c_str());
    PrintMessage("%s", "Alle Daten werden auf Default Werte gesetzt!");
    // Saving would replace the user's file: say where it will be kept, or
    // that a file that could not be read is not replaced at all.
    if (input_unreadable) {
      PrintMessage("%s", "Die Eingabedatei wird beim Speichern nicht überschrieben."_cp);
    } else if (input_broken) {
      input_keep_ending = kBrokenInputEnding;
      input_keep_name = Free_Name(Full_Name(Dst_Filename_Inp()), input_keep_ending);
      Announce_Kept_Input("Die fehlerhafte Datei", input_keep_name);
    }
  }
  Dst_Set_Default_Data(input, loads);
  return 1;
}

int Dst_Main(int argc, char** argv) {
  refresh_mode = 0;
  // A script is checked whole before anything happens: a wrong line would
  // leave every later sheet to its default and save against its intent.
  if (Plat_Script_Load_Env() != 0) return 0;
  if (argc < 5 || !argv[1] || std::strlen(argv[1]) >= DST_PATH_SIZE) {
    Print_Usage(argc > 0 ? argv[0] : nullptr);
    return 0;
  }
  Set_Bauteilkennung(argv[1]);
  int verification_type = 0, proc_nr = 0, plot_nr = 0;
  if (!Dst_Parse_Int(argv[2], &verification_type)) {
    std::printf("Nachweistyp nicht lesbar\n");
    return 0;
  }
  if (!Dst_Parse_Int(argv[3], &proc_nr)) {
    std::printf("ProzessNr nicht lesbar\n");
    return 0;
  }
  if (!Dst_Parse_Int(argv[4], &plot_nr)) {
    std::printf("Plotfilenummer nicht lesbar\n");
    return 0;
  }
  if (argc > 5 && argv[5] && std::strcmp(argv[5], "-refresh") == 0) {
    refresh_mode = 1;
    Utl_Set_Debug_Print(0);
    Msg_Switch_Off();
    Msg_Progress_Redraw_Off();
  }
  Dst_Build_File_Names(proc_nr, plot_nr);
  if (Dst_Get_Host_Paths() != 0) {
    Undefine_Prop_Sheet();
    Close_Gui();
    return 0;
  }

  Set_Stdio_Registration(Jov_Register_Stdio);
  Init_Stdio_And_Mouse_Wheel();
  Init_RFont();
  Set_Float_Signal_Hook(Dst_Float_Signal_Hook);
  Install_Signal_Handlers(Dst_Abort_Program);
  // The lower libraries reach the dialog toolkit and the version text
  // through hooks; the quick view shows the drawings as SVG files beside
  // the report.
  Iva_Register_Toolkit_Hooks();
  Oli_Set_Version_Text_Source(Read_Program_Version_Text);
  // A script's slip says whether a report of this run stands.
  Plat_Script_Set_Report_Count(Dst_Output_Lists_Written);
  const std::string list = Full_Name(Dst_Filename_Oli());
  if (!list.empty()) Oli_Svg_Install_For_List(list.c_str());
  if (!refresh_mode && !Start_Gui()) return 0;
  // A refresh run reads the header too, so that its report names the position.
  Read_Position_Header(Get_Bauteilkennung());
  if (!refresh_mode) {
    JOVSetCloseFct(Dst_Confirm_Close);
    Set_Frame_Title();
  }

  const int loaded = Dst_Load_Input();
  if (loaded == kLoadEndsRun) {
    Close_Gui();
    return 0;
  }
  if (loaded != 0 && refresh_mode) {
    const std::string input = Full_Name(Dst_Filename_Inp());
    const char* shown = input.empty() ? Get_Bauteilkennung() : input.c_str();
    Dst_Console_Line(shown,
                     "Die Eingabedatei ist fehlerhaft oder nicht vorhanden; die Ergebnisliste "
                     "bleibt unverändert."_cp);
    if (!input_error.empty()) Dst_Console_Line(shown, input_error.c_str());
    return 0;
  }
  if (refresh_mode) {
    // Read whole, with a value the calculation cannot take: named, and no report.
    const std::string refused = Dst_First_Refused_Value();
    if (!refused.empty()) {
      const std::string input = Full_Name(Dst_Filename_Inp());
      const char* shown = input.empty() ? Get_Bauteilkennung() : input.c_str();
      Dst_Console_Line(shown, "Die Eingabedatei enthält einen Wert, den die Berechnung nicht "
                              "annimmt; die Ergebnisliste bleibt unverändert."_cp);
      Dst_Console_Line(shown, refused.c_str());
      return 0;
    }
  }
  Dst_Convert_Input_To_Calc(&Dst_Get_Geometry(), &Dst_Get_Params(), &Dst_Get_Input(),
                            &Dst_Get_Loads());
  Dst_Set_Design_Forces(&Dst_Get_Forces(), &Dst_Get_Geometry(), &Dst_Get_Loads());
  return refresh_mode ? Refresh_Run() : Interactive_Run();
}
