// Host calls: environment, settings record, file copy, sleep, clipboard.
#include "platform/host.h"

#include "platform/window_backend.h"
#include "platform/winrt.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {

// Host questions are answered from one settings record, filled from the environment at first use
// and then changed in place by the setters and by tests. An unset variable and an empty one both
// become an empty text here, which the CurOb_* getters hand out as null. JOVGetEnv bypasses the
// record and asks the environment directly. The stream function table is kept apart from the
// record, so Plat_Reset_Host does not touch it.
std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

// A text that does not begin with a number gives 0, as does an unset variable.
int Env_Int(const char* name) { return std::atoi(Env(name).c_str()); }

Plat_Host_Settings From_Environment() {
  Plat_Host_Settings s;
  s.programname = Env("TORVA_PROGRAMNAME");
  s.privat_datapath = Env("TORVA_PRIVAT_DATAPATH");
  s.filername = Env("TORVA_FILERNAME");
  s.basicname = Env("TORVA_BASICNAME");
  s.suffixname = Env("TORVA_SUFFIXNAME");
  s.programstring = Env("TORVA_PROGRAMSTRING");
  s.versionstring = Env("TORVA_VERSIONSTRING");
  s.object_id = Env_Int("TORVA_OBJECT_ID");
  s.application_number = Env_Int("TORVA_APPLICATION_NUMBER");
  return s;
}

Plat_Host_Settings& Settings() {
  // Built once, at the first call; a later change of the environment shows only after
  // Plat_Reset_Host.
  static Plat_Host_Settings s = From_Environment();
  return s;
}

// The pointer leads into the record's own string, so it holds only until that string is changed or
// the record is reset.
const char* Text_Or_Null(const std::string& s) { return s.empty() ? nullptr : s.c_str(); }

int Copy_Text(const std::string& text, char* buffer, int size) {
  // Without this test a size of 0 would turn size - 1 into a huge unsigned length.
  if (!buffer || size < 1) return 0;
  // A longer text is cut and still counts as success: 10 bytes into a buffer of 4 copy 3 and the
  // terminator.
  std::size_t n = std::min(text.size(), static_cast<std::size_t>(size - 1));
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
  return 1;
}

// The entries are matched by position, so they must follow the member order of JOV_STDIO_FCT; 18
// is the number of functions after the count.
const JOV_STDIO_FCT kStandardStdio = {
    18,     std::fopen, std::fclose, std::fread,  std::fwrite, std::ferror, std::fscanf,
    std::fprintf, std::fseek, std::ftell,  std::fsetpos, std::fgetpos, std::fgets,
    std::fgetc, std::fputs, std::fputc, std::ungetc, std::sscanf, std::sprintf};

JOV_STDIO_FCT stdio_table = kStandardStdio;

}  // namespace

const char* JOVGetEnv(const char* name) { return name ? std::getenv(name) : nullptr; }

int JOVGetUserString(const char* key, char* buffer, int size) {
  if (!key) return 0;
  // Looked up with find, because indexing the map would create an empty setting for an unknown
  // key.
  auto it = Settings().user_strings.find(key);
  if (it == Settings().user_strings.end()) return 0;
  return Copy_Text(it->second, buffer, size);
}

void JOVSleep(int milliseconds) {
  if (milliseconds > 0) std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

// The copy goes into a fresh file beside the target, which replaces the
// target only when the copy is whole: a failed copy keeps the old target,
// and copying a file onto itself leaves it as it is. The copy keeps the
// source's mode and extended attributes.
int JOVCopyFile(const char* source, const char* target, int flag) {
  if (!source || !target || !*target) return 0;
  if (flag && Plat_File_Exists(target)) {
    errno = EEXIST;
    return 0;
  }
  // Opened before the writer is called, so a source that cannot be read never touches the target.
  FILE* in = Plat_Fopen(source, "rb");
  if (!in) return 0;
  // Not to overwrite: the copy is made under the name, never put over a
  // file that appeared there meanwhile (errno EEXIST).
  const int result = Plat_Write_Whole_File(target, flag ? "wbx" : "wb", [in, source](FILE* out) {
    Plat_Take_File_Attributes(out, source);
    char block[8192];
    std::size_t n;
    // A read of 0 ends the loop at the end of the file and on an error alike; ferror below tells
    // them apart. A file of 20000 bytes takes reads of 8192, 8192 and 3616.
    while ((n = std::fread(block, 1, sizeof block, in)) > 0)
      if (std::fwrite(block, 1, n, out) != n) return 1;
    return std::ferror(in) ? 1 : 0;
  });
  // Closing the source may change errno, and the caller needs the value the copy left, such as
  // EEXIST.
  const int copy_errno = errno;
  std::fclose(in);
  errno = copy_errno;
  return result == 0 ? 1 : 0;
}

void JOVSetCloseFct(int (*callback)(void)) { Settings().close_fct = callback; }

void JOVSetFrameTitle(const char* title) {
  Settings().frame_title = title ? title : "";
  if (const Plat_Window_Backend* w = Plat_Window()) w->title(Settings().frame_title.c_str());
}

int JOVGetClipboardText(char* buffer, int size) {
  // The flag tells a stored empty text from no text at all: after JOVSetClipboardText(null) this
  // returns 1 with an empty buffer.
  if (!Settings().has_clipboard) return 0;
  return Copy_Text(Settings().clipboard, buffer, size);
}

int JOVSetClipboardText(const char* text) {
  Settings().clipboard = text ? text : "";
  Settings().has_clipboard = true;
  return 1;
}

const char* CurOb_Programname() { return Text_Or_Null(Settings().programname); }
const char* CurOb_Privat_Datapath() { return Text_Or_Null(Settings().privat_datapath); }
const char* CurOb_Filername() { return Text_Or_Null(Settings().filername); }
const char* CurOb_Basicname() { return Text_Or_Null(Settings().basicname); }
const char* CurOb_Suffixname() { return Text_Or_Null(Settings().suffixname); }
const char* CurOb_Programstring() { return Text_Or_Null(Settings().programstring); }
const char* CurOb_Versionstring() { return Text_Or_Null(Settings().versionstring); }
int CurOb_Object_Id() { return Settings().object_id; }
int CurOb_Application_Number() { return Settings().application_number; }

// Copied into the one static table, so the caller's table may go away, and a pointer from
// JOVGetStdioFctPtr sees later registrations.
void JOVSetStdioFctPtr(const JOV_STDIO_FCT* table) { stdio_table = table ? *table : kStandardStdio; }

const JOV_STDIO_FCT* JOVGetStdioFctPtr() { return &stdio_table; }

Plat_Host_Settings& Plat_Host() { return Settings(); }

// Also drops the user strings, the clipboard, the frame title and the close callback.
void Plat_Reset_Host() { Settings() = From_Environment(); }
