// Reading helpers of the set-file blocks and the verbose flag.
#include "nad/block_io.h"

#include <cstdarg>
#include <cstring>

#include "base/text.h"
#include "platform/host.h"
#include "platform/numio.h"
#include "platform/winrt.h"

namespace {
int verbose_flag = 0;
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

bool Nad_Scan_Int(FILE* stream, int32_t* value) {
  int v = 0;
  if (!stream || std::fscanf(stream, "%d", &v) != 1) return false;
  *value = v;
  return true;
}

bool Nad_Scan_Real(FILE* stream, double* value) {
  return stream && std::fscanf(stream, "%lf", value) == 1;
}

bool Nad_Scan_Reals(FILE* stream, double* values, int count) {
  for (int i = 0; i < count; ++i)
    if (!Nad_Scan_Real(stream, &values[i])) return false;
  return true;
}

bool Nad_Scan_Word(FILE* stream, char* buffer, int size) {
  if (!stream || size < 2) return false;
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
  while ((c = std::fgetc(stream)) != EOF && c != 0xAF)
    if (n < size - 1) buffer[n++] = static_cast<char>(c);
  buffer[n] = '\0';
  return n;
}
