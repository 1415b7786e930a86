// The position header file: number and name of the structural position.
//
// Lines are read whole: a line longer than its limit is cut at the limit and
// the rest of it is dropped, so that it is never taken for the next line.
// A line end is "\n" or "\r\n".
#include "frame/position_header.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "frame/startup.h"
#include "platform/winrt.h"

namespace {

constexpr int kLineChars = 100;   // lines 1 and 3
constexpr int kNumberChars = 10;  // line 2

char g_number[DST_POSITION_NUMBER_SIZE] = "";
char g_name[DST_POSITION_NAME_SIZE] = "";

// Reads one line without its line end, keeping at most max_chars of it.
// false at the end of the file.
bool Read_Line(FILE* stream, int max_chars, std::string* line) {
  line->clear();
  int c = std::getc(stream);
  if (c == EOF) return false;
  for (; c != EOF && c != '\n'; c = std::getc(stream))
    if (static_cast<int>(line->size()) < max_chars) *line += static_cast<char>(c);
  if (!line->empty() && line->back() == '\r') line->pop_back();
  return true;
}

void Store(char* target, int size, const std::string& text) {
  std::snprintf(target, size, "%.*s", size - 1, text.c_str());
}

}  // namespace

const char* Dst_Get_Position_Number() {
  return g_number;
}

const char* Dst_Get_Position_Name() {
  return g_name;
}

char* Dst_Build_Header_Filename(const char* identifier, const char* txt_suffix, char* buffer,
                                int size) {
  if (!buffer || size < 1) return nullptr;
  std::string name = std::string(identifier ? identifier : "").substr(0, 4);
  name += txt_suffix ? txt_suffix : "";
  if (static_cast<int>(name.size()) >= size) return nullptr;
  std::memcpy(buffer, name.c_str(), name.size() + 1);
  return buffer;
}

int Read_Position_Header(const char* identifier, const char* txt_suffix) {
  char path[261];
  g_number[0] = g_name[0] = '\0';
  if (!txt_suffix) txt_suffix = Dst_Filename_Txt();
  if (!Dst_Build_Header_Filename(identifier, txt_suffix, path, sizeof path)) return 1;
  return Read_Position_Header_File(path);
}

int Read_Position_Header_File(const char* path) {
  g_number[0] = g_name[0] = '\0';
  FILE* stream = path ? Plat_Fopen_Optional(path, "r") : nullptr;
  if (!stream) return 1;
  std::string line_1, line_2, line_3;
  int result = 0;
  if (!Read_Line(stream, kLineChars, &line_1)) {
    result = 1;
  } else if (!Read_Line(stream, kNumberChars, &line_2)) {
    // One line: "number:name".
    std::size_t colon = line_1.find(':');
    Store(g_number, DST_POSITION_NUMBER_SIZE, line_1.substr(0, colon));
    if (colon != std::string::npos) Store(g_name, DST_POSITION_NAME_SIZE, line_1.substr(colon + 1));
  } else {
    Store(g_number, DST_POSITION_NUMBER_SIZE, line_2);
    if (Read_Line(stream, kLineChars, &line_3))
      Store(g_name, DST_POSITION_NAME_SIZE, line_3);
    else
      result = 1;
  }
  std::fclose(stream);
  return result;
}
