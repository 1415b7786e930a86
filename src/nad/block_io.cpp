// Reading helpers of the set-file blocks and the verbose flag.
#include "nad/block_io.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "base/text.h"
#include "platform/host.h"
#include "platform/numio.h"
#include "platform/winrt.h"

namespace {
int verbose_flag = 0;

// The block being read (empty outside a block), the number of its values
// read so far, whether a value could not be read, and the notes.
std::string block_keyword;
int block_values = 0;
bool block_failed = false;
std::vector<Nad_Read_Note> read_notes;

// A value of a note: as short as it reads back.
std::string Real_Text(double value) {
  char text[400];
  Nad_Format_Real(text, sizeof text, value, 0);
  return text;
}

// Reads the next word of a block value; false (with a note) at the end of
// the stream. A word longer than any number is cut and fails as a number.
bool Block_Word(FILE* stream, char (&word)[64]) {
  ++block_values;
  if (std::fscanf(stream, "%63s", word) == 1) {
    int c;
    bool cut = false;
    while ((c = std::fgetc(stream)) != EOF && !std::isspace(c)) cut = true;
    if (c != EOF) std::ungetc(c, stream);
    if (cut) word[62] = '~';  // longer than any number: never read as one
    return true;
  }
  word[0] = '\0';
  if (!block_failed) {
    block_failed = true;
    read_notes.push_back({block_keyword, block_values, "", "",
                          "fehlt (Ende der Datei); die folgenden Werte des Blocks sind die "
                          "eingebauten"});
  }
  return false;
}

void Note_Unreadable(const char* word, const char* kind) {
  if (block_failed) return;
  block_failed = true;
  read_notes.push_back({block_keyword, block_values, "", word,
                        std::string("ist keine ") + kind +
                            "; dieser und die folgenden Werte des Blocks sind die eingebauten"});
}

}  // namespace

void Nad_Begin_Block(const char* keyword) {
  block_keyword = keyword ? keyword : "";
  block_values = 0;
  block_failed = false;
}

void Nad_End_Block() {
  block_keyword.clear();
  block_values = 0;
  block_failed = false;
}

std::vector<Nad_Read_Note> Nad_Take_Read_Notes() {
  std::vector<Nad_Read_Note> notes;
  notes.swap(read_notes);
  return notes;
}

int Nad_Block_Value_Number() {
  return block_values;
}

bool Nad_Block_Failed() {
  return block_failed;
}

void Nad_Note_Block_Value(const char* field, double read, const std::string& what) {
  if (block_keyword.empty()) return;
  read_notes.push_back({block_keyword, 0, field ? field : "", Real_Text(read), what});
}

void Nad_Add_Read_Note(const Nad_Read_Note& note) {
  read_notes.push_back(note);
}

std::string Nad_Real_Word(double value) {
  return Real_Text(value);
}

void Nad_Set_Verbose(int on) {
  verbose_flag = on;
}
int Nad_Get_Verbose() {
  return verbose_flag;
}

void Nad_Verbose_Print(const char* format, ...) {
  if (!verbose_flag) return;
  va_list args;
  va_start(args, format);
  std::vprintf(format, args);
  va_end(args);
}

void Nad_Format_Real(char* text, int size, double value, int decimals) {
  const auto n = static_cast<std::size_t>(size);
  std::snprintf(text, n, "%.*f", decimals, value);
  if (std::strtod(text, nullptr) == value) return;
  for (int digits = 1; digits <= 17; ++digits) {
    std::snprintf(text, n, "%.*g", digits, value);
    if (std::strtod(text, nullptr) == value) return;
  }
  std::snprintf(text, n, "%.17g", value);  // NaN
}

void Nad_Block_Printf(FILE* stream, const char* format, ...) {
  if (!stream || !format) return;
  va_list args;
  va_start(args, format);
  for (const char* p = format; *p; ++p) {
    if (*p != '%') {
      std::fputc(*p, stream);
      continue;
    }
    ++p;
    if (*p == '%') {
      std::fputc('%', stream);
      continue;
    }
    int decimals = 6;
    if (*p == '.') {
      decimals = 0;
      for (++p; *p >= '0' && *p <= '9'; ++p) decimals = decimals * 10 + (*p - '0');
    }
    if (*p == 'l') ++p;
    if (*p == 'd') {
      std::fprintf(stream, "%d", va_arg(args, int));
    } else if (*p == 'f') {
      char text[400];  // %.6f of 1e300 fits
      Nad_Format_Real(text, sizeof text, va_arg(args, double), decimals);
      std::fputs(text, stream);
    } else {
      break;  // no other conversion is used by the block writers
    }
  }
  va_end(args);
}

bool Nad_Scan_Int(FILE* stream, int32_t* value) {
  if (!stream) return false;
  if (!block_keyword.empty()) {
    char word[64];
    if (!Block_Word(stream, word)) return false;
    errno = 0;
    char* end = nullptr;
    const long v = std::strtol(word, &end, 10);
    if (end == word || *end != '\0' || errno != 0 || v < INT32_MIN || v > INT32_MAX) {
      Note_Unreadable(word, "ganze Zahl");
      return false;
    }
    *value = static_cast<int32_t>(v);
    return true;
  }
  int v = 0;
  if (std::fscanf(stream, "%d", &v) != 1) return false;
  *value = v;
  return true;
}

bool Nad_Scan_Real(FILE* stream, double* value) {
  if (!stream) return false;
  if (!block_keyword.empty()) {
    char word[64];
    if (!Block_Word(stream, word)) return false;
    char* end = nullptr;
    const double v = std::strtod(word, &end);
    if (end == word || *end != '\0' || !std::isfinite(v)) {
      Note_Unreadable(word, "Zahl");
      return false;
    }
    *value = v;
    return true;
  }
  return std::fscanf(stream, "%lf", value) == 1;
}

bool Nad_Scan_Reals(FILE* stream, double* values, int count) {
  for (int i = 0; i < count; ++i)
    if (!Nad_Scan_Real(stream, &values[i])) return false;
  return true;
}

bool Nad_Scan_Word(FILE* stream, char* buffer, int size) {
  if (!stream || size < 2) return false;
  if (!block_keyword.empty()) {
    char word[64];
    if (!Block_Word(stream, word)) return false;
    Nad_Copy_Bounded(buffer, size, word);
    return true;
  }
  char format[16];
  std::snprintf(format, sizeof format, "%%%ds", size - 1);
  if (std::fscanf(stream, format, buffer) != 1) return false;
  // Skip what is left of a word longer than the buffer.
  int c;
  while ((c = std::fgetc(stream)) != EOF && c != ' ' && c != '\t' && c != '\n' && c != '\r') {
  }
  if (c != EOF) std::ungetc(c, stream);
  return true;
}

bool Nad_Skip_Word(FILE* stream) {
  if (stream && !block_keyword.empty()) {
    char word[64];
    return Block_Word(stream, word);
  }
  return stream && std::fscanf(stream, "%*s") != EOF;
}

bool Nad_Skip_Real(FILE* stream) {
  double dropped;
  return Nad_Scan_Real(stream, &dropped);
}

void Nad_Copy_Bounded(char* field, int size, const char* text) {
  if (size <= 0) return;
  if (!text) text = "";
  std::size_t n = std::strlen(text);
  if (n > static_cast<std::size_t>(size - 1)) n = static_cast<std::size_t>(size - 1);
  std::memcpy(field, text, n);
  field[n] = '\0';
}

bool Nad_Read_Line(FILE* stream, char* buffer, int size) {
  if (!stream || !buffer || size < 2) return false;
  if (!Plat_Fgets(buffer, size, stream)) return false;
  if (!std::strchr(buffer, '\n')) {  // skip the rest of an overlong line
    int c;
    while ((c = std::fgetc(stream)) != EOF && c != '\n') {
    }
  }
  Plat_Strip_Line_End(buffer);
  return true;
}

bool Nad_Host_Path(const char* variable, const std::string& tail, std::string* path) {
  const char* root = JOVGetEnv(variable);
  if (!root) return false;
  *path = root + tail;
  return true;
}

FILE* Nad_Open_Host_File(const char* variable, const std::string& tail, const char* mode) {
  std::string path;
  if (!Nad_Host_Path(variable, tail, &path)) return nullptr;
  return Plat_Fopen(path.c_str(), mode);
}

int Nad_Read_Quoted(FILE* stream, char* buffer, int size) {
  if (!stream || !buffer || size < 1) return -1;
  if (Skip_Blanks_Getc(stream) != 0xAE) return -1;
  int n = 0;
  int c;
  while ((c = std::fgetc(stream)) != EOF && c != 0xAF) {
    if (c == '\n') {  // an unclosed text ends with its line
      std::ungetc(c, stream);
      break;
    }
    if (n < size - 1) buffer[n++] = static_cast<char>(c);
  }
  buffer[n] = '\0';
  return n;
}
