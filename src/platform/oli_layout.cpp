// Stand-in of the output-list layout library. Each layout call becomes one
// "@OLI" record in the list (forms in platform/oli_reader.h); the table display
// reads a list back with the reader and prints its text rendering.
#include "platform/oli_layout.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/message_box.h"
#include "platform/oli_reader.h"
#include "platform/oli_words.h"
#include "platform/pixel.h"
#include "platform/text_format.h"
#include "platform/window_backend.h"
#include "platform/winrt.h"

namespace {

int images_drawn = 0;
int quick_views = 0;
FILE* quick_view_stream = stdout;
bool quick_view_stream_set = false;

int Quick_View(const char* file_name, const char* what) {
  ++quick_views;
  FILE* out = quick_view_stream_set ? quick_view_stream : stdout;
  const std::string path = Plat_Native_Path(file_name ? file_name : "");
  if (out)
    std::fprintf(out, "== %s %s ==\n", what, cp850::To_Utf8(file_name ? file_name : "").c_str());
  return Oli_View_Print_File(path.c_str(), out, nullptr);
}
OLI_Table_Colours table_colours = {0, 15, 15, 1, 8};

}  // namespace

struct OLI_Table {
  Oli_View_Document document;
};

namespace {

// "%.7g" of a float's value into text (room for 16 bytes); its length.
std::size_t Seven_Digits(float value, char* text) {
  char line[64];
  int n = 0;
  if (!Plat_General_Text_Fast(static_cast<double>(value), 7, line, &n))
    n = Plat_Snprintf(line, sizeof line, "%.7g", static_cast<double>(value));
  // At most 15 bytes ("-1.234568e+38" is the longest of a float).
  const std::size_t length = n < 0 ? 0 : std::min<std::size_t>(static_cast<std::size_t>(n), 15);
  std::memcpy(text, line, length);
  return length;
}

// One layout record of numbers, put together without the formatter and
// written with its line end in one write: "%d", "0x%x" and "%.7g" fields.
class Number_Record {
 public:
  explicit Number_Record(const char* name) {
    Append(Oli_Layout_Record_Prefix, std::strlen(Oli_Layout_Record_Prefix));
    Append(name, std::strlen(name));
  }
  Number_Record& Int(int v) {
    char digits[16];
    const char* first = Plat_Int_Digits_Backward(v, digits + sizeof digits);
    line_[used_++] = ' ';
    Append(first, static_cast<std::size_t>(digits + sizeof digits - first));
    return *this;
  }
  Number_Record& Hex(unsigned v) {
    char digits[16];
    char* p = digits + sizeof digits;
    do {
      *--p = "0123456789abcdef"[v & 15u];
      v >>= 4;
    } while (v);
    Append(" 0x", 3);
    Append(p, static_cast<std::size_t>(digits + sizeof digits - p));
    return *this;
  }
  Number_Record& Seven(float v) {
    line_[used_++] = ' ';
    used_ += Seven_Digits(v, line_ + used_);
    return *this;
  }
  int Put(FILE* stream) {
    if (!stream) return -1;
    line_[used_++] = '\n';
    return Plat_Fwrite(line_, used_, stream) == used_ ? 0 : -1;
  }

 private:
  void Append(const char* text, std::size_t n) {
    std::memcpy(line_ + used_, text, n);
    used_ += n;
  }
  char line_[160];  // the longest record, setMarginsChar, takes under 100 bytes
  std::size_t used_ = 0;
};

}  // namespace

int OLI_setFlags(FILE* stream, int flags) {
  return Number_Record(kOliSetFlags).Hex(static_cast<unsigned>(flags)).Put(stream);
}

int OLI_setLayout(FILE* stream, int layout) {
  return Number_Record(kOliSetLayout).Int(layout).Put(stream);
}

int OLI_reserveSpaceCM(FILE* stream, float height) {
  return Number_Record(kOliReserveSpaceCM).Seven(height).Put(stream);
}

int OLI_setYPositionCM(FILE* stream, int mode, float value) {
  return Number_Record(kOliSetYPositionCM).Int(mode).Seven(value).Put(stream);
}

int OLI_setMarginsCM(FILE* stream, int mode, float left, float right) {
  return Number_Record(kOliSetMarginsCM).Hex(static_cast<unsigned>(mode)).Seven(left).Seven(right).Put(
      stream);
}

int OLI_setMarginsChar(FILE* stream, int mode, float left, int left_style, float right,
                       int right_style) {
  return Number_Record(kOliSetMarginsChar)
      .Hex(static_cast<unsigned>(mode))
      .Seven(left)
      .Int(left_style)
      .Seven(right)
      .Int(right_style)
      .Put(stream);
}

int OLI_pushMargins(FILE* stream) {
  return Number_Record(kOliPushMargins).Put(stream);
}

int OLI_popMargins(FILE* stream) {
  return Number_Record(kOliPopMargins).Put(stream);
}

int OLI_resetMaxMargin(FILE* stream) {
  return Number_Record(kOliResetMaxMargin).Put(stream);
}

int OLI_storeYPosition(FILE* stream, int slot) {
  return Number_Record(kOliStoreYPosition).Int(slot).Put(stream);
}

int OLI_restoreYPosition(FILE* stream, int slot) {
  return Number_Record(kOliRestoreYPosition).Int(slot).Put(stream);
}

int OLI_setBookmark(FILE* stream, int code, const char* text) {
  if (!text) return Number_Record(kOliSetBookmark).Int(code).Put(stream);
  if (!stream) return -1;
  // The text stands between the guillemets 0xAE and 0xAF on one line; the
  // record goes out in one write.
  std::string line(Oli_Layout_Record_Prefix);
  line += kOliSetBookmark;
  line += ' ';
  char digits[16];
  const char* first = Plat_Int_Digits_Backward(code, digits + sizeof digits);
  line.append(first, static_cast<std::size_t>(digits + sizeof digits - first));
  line += " \xAE";
  const std::size_t from = line.size();
  line += text;
  for (std::size_t i = from; i < line.size(); ++i)
    if (line[i] == '\n' || line[i] == '\r') line[i] = ' ';
  line += "\xAF\n";
  return Plat_Fwrite(line.data(), line.size(), stream) == line.size() ? 0 : -1;
}

int MT_String_Length(const char* text) {
  if (!text) return 0;
  int n = 0;
  for (const char* p = text; *p; ++p) {
    if (static_cast<unsigned char>(*p) == 0xCE) {
      if (p[1] == '\0') break;
      ++p;  // the code character takes no width either
      continue;
    }
    ++n;
  }
  return n;
}

namespace {

// "%.*f" of a value below 1e15: std::to_chars gives the same correctly rounded
// digits (ties to even) at a fraction of printf's cost; nan and inf as printf has them.
void Fixed_Text(double value, int decimals, char* text, std::size_t size) {
  if (std::isfinite(value)) {
    int length = 0;
    if (size >= 64 && Plat_Fixed_Text_Fast(value, decimals, text, &length)) return;
    const auto result = std::to_chars(text, text + size - 1, value, std::chars_format::fixed, decimals);
    if (result.ec == std::errc()) {
      *result.ptr = '\0';
      return;
    }
  }
  std::snprintf(text, size, "%.*f", decimals, value);
}

}  // namespace

char* formatNumber(double value, int flags, int width, int max_decimals, int decimals, char* out) {
  if (!out) return out;
  if (width < 0) width = 0;
  if (width > 900) width = 900;
  if (decimals < 0) decimals = 0;
  if (decimals > 20) decimals = 20;
  if (max_decimals > 20) max_decimals = 20;
  const int pad = (flags & FORMAT_NUMBER_COMPACT) ? 0 : width;
  char text[128];
  if (std::isfinite(value) && std::fabs(value) >= 1e15) {
    std::snprintf(text, sizeof text, "%.*e", decimals, value);
  } else if (max_decimals > decimals) {
    Fixed_Text(value, max_decimals, text, sizeof text);
    // Drop trailing zeros beyond the minimum number of decimals.
    std::size_t len = std::strlen(text);
    const char* point = std::strchr(text, '.');
    if (point) {
      std::size_t keep = static_cast<std::size_t>(point - text) + 1 + decimals;
      if (decimals == 0) keep -= 1;  // no point without decimals
      while (len > keep && (text[len - 1] == '0' || text[len - 1] == '.')) text[--len] = '\0';
    }
  } else {
    Fixed_Text(value, decimals, text, sizeof text);
  }
  // A value that rounds to zero prints without a minus sign.
  if (text[0] == '-' && std::strspn(text + 1, "0.") == std::strlen(text + 1))
    std::memmove(text, text + 1, std::strlen(text));
  // Right-aligned in pad columns, cut to the caller's room as "%*s" would be
  // (a table prints thousands of cells: no second formatting call).
  const std::size_t room = static_cast<std::size_t>(width < 32 ? 64 : width + 32) - 1;
  const std::size_t len = std::strlen(text);
  const std::size_t blanks = static_cast<std::size_t>(pad) > len ? static_cast<std::size_t>(pad) - len : 0;
  const std::size_t lead = std::min(blanks, room);
  std::memset(out, ' ', lead);
  const std::size_t body = std::min(len, room - lead);
  std::memcpy(out + lead, text, body);
  out[lead + body] = '\0';
  return out;
}

OLI_Table* readOLITableFromFILE(FILE* stream) {
  if (!stream) return nullptr;
  std::string bytes;
  char buffer[4096];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, stream)) > 0) bytes.append(buffer, n);
  auto* table = new OLI_Table;
  Oli_View_Read(bytes, &table->document);
  if (table->document.blocks.empty()) {
    delete table;
    return nullptr;
  }
  return table;
}

int OLITablePropSheet(const char* title, int, OLI_Table* table, const int*) {
  if (!table) return -1;
  std::string text = Oli_View_Render_Text(table->document, nullptr);
  std::fprintf(stderr, "== %s ==\n%s", title ? cp850::To_Utf8(title).c_str() : "", text.c_str());
  return 0;
}

void deleteOLITable(OLI_Table* table) {
  delete table;
}

int getOLITableColours(OLI_Table_Colours* colours) {
  if (!colours) return 0;
  *colours = table_colours;
  return 1;
}

int setOLITableColours(const OLI_Table_Colours* colours) {
  if (!colours) return 0;
  table_colours = *colours;
  return 1;
}

int Quick_OLI_View(const char*, const char* file_name) {
  if (const Plat_Window_Backend* w = Plat_Window()) return w->view_list(file_name);
  return Quick_View(file_name, "Ausgabeliste");
}

namespace {

// Runs a program with its arguments (standard output to /dev/null, standard
// error kept); its exit code, or -1 when it could not be run.
int Run_Program(const std::string& program, const std::vector<std::string>& args) {
  std::vector<std::string> all = {program};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    const int null = ::open("/dev/null", O_WRONLY);
    if (null >= 0) ::dup2(null, 1);
    ::execvp(program.c_str(), argv.data());
    ::_exit(127);
  }
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status) == 127 ? -1 : WEXITSTATUS(status);
}

// The folder of the running program, with its final slash.
std::string Program_Folder() {
  char path[4096];
  const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return std::string();
  const std::string exe(path, static_cast<std::size_t>(n));
  const std::size_t slash = exe.rfind('/');
  return slash == std::string::npos ? std::string() : exe.substr(0, slash + 1);
}

bool Program_On_Path(const char* name) {
  const char* path = std::getenv("PATH");
  std::string rest = path ? path : "";
  std::size_t start = 0;
  while (start <= rest.size()) {
    std::size_t end = rest.find(':', start);
    if (end == std::string::npos) end = rest.size();
    const std::string folder = end > start ? rest.substr(start, end - start) : ".";
    if (::access((folder + "/" + name).c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}

}  // namespace

// The print: the typeset PDF of the list beside it (<identifier>_NN.pdf),
// written by the list viewer that lies beside the program (this program
// never loads the GUI toolkit itself), then handed to the spooler when one
// is installed; else a notice says where the PDF is (paths in the notices
// go back to code page 850, as every text of the system). The print writes
// the PDF only: no text rendering, no pictures beside the list.
int Quick_OLI_Print(const char*, const char* file_name) {
  ++quick_views;
  const std::string list = Plat_Native_Path(file_name ? file_name : "");
  if (!Plat_File_Exists(list.c_str())) {
    std::fprintf(stderr, "cannot read %s\n", list.c_str());
    return 1;
  }
  const int result = 0;
  const std::size_t slash = list.rfind('/');
  const std::size_t dot = list.rfind('.');
  std::string pdf =
      (dot != std::string::npos && (slash == std::string::npos || dot > slash) ? list.substr(0, dot)
                                                                               : list) +
      ".pdf";
  if (!pdf.empty() && pdf[0] != '/') {
    char cwd[4096];
    if (::getcwd(cwd, sizeof cwd)) pdf = std::string(cwd) + "/" + pdf;
  }
  const std::string viewer = Program_Folder() + "oli_view";
  if (::access(viewer.c_str(), X_OK) != 0) {
    PrintMessage("Die Ausgabeliste kann nicht gedruckt werden:\n  %s fehlt.",
                 cp850::From_Utf8(viewer).c_str());
    return result;
  }
  const int written = Run_Program(viewer, {"--pdf", pdf, list});
  if (written != 0 && written != 2) {
    PrintMessage("Die Ausgabeliste kann nicht gedruckt werden:\n  %s wurde nicht geschrieben.",
                 cp850::From_Utf8(pdf).c_str());
    return result;
  }
  if (Program_On_Path("lp") && Run_Program("lp", {pdf}) == 0)
    PrintMessage("Die Ausgabeliste ist an den Drucker gegeben:\n  %s",
                 cp850::From_Utf8(pdf).c_str());
  else
    PrintMessage("Kein Drucker eingerichtet. Die Ausgabeliste steht als PDF in\n  %s",
                 cp850::From_Utf8(pdf).c_str());
  return result;
}

void Oli_Set_Quick_View_Stream(FILE* stream) {
  quick_view_stream = stream;
  quick_view_stream_set = true;
}

int Oli_Count_Quick_Views() {
  return quick_views;
}

int Draw_TreeViewImage(int image, int x, int y, int) {
  ++images_drawn;
  // The window shows the picture "treeview_<image>.bmp" centred on (x, y).
  Plat_Log_Draw("TreeViewImage", x, y, image, 0, "");
  return 0;
}

int Oli_Layout_Count_Images_Drawn() {
  return images_drawn;
}
