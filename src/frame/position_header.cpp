// The position header file: number and name of the structural position.
//
// Lines are read whole: a line longer than its limit is cut at the limit and
// the rest of it is dropped, so that it is never taken for the next line.
// A line end is "\n" or "\r\n".
//
// The file is code page 850, as the host writes it. A file that is
// well-formed UTF-8 with letters beyond ASCII (as an editor of today writes
// it, with or without a byte-order mark) is read as UTF-8 and its letters
// turned into code page 850 (dashes, quotes, the ellipsis and the wide
// blanks as their nearest sign; any other character without a form as '?',
// named once on stderr); the limits count letters, not bytes. German
// text in code page 850 is never well-formed UTF-8 (its umlauts are lone
// continuation bytes), so the two cannot be mistaken for each other.
#include "frame/position_header.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "frame/startup.h"
#include "platform/cp850.h"
#include "platform/winrt.h"

namespace {

constexpr int kLineChars = 100;   // lines 1 and 3
constexpr int kNumberChars = 10;  // line 2

char g_number[DST_POSITION_NUMBER_SIZE] = "";
char g_name[DST_POSITION_NAME_SIZE] = "";

// A UTF-8 letter takes up to four bytes: a line is kept raw to this many
// bytes, enough for its limit in letters in either encoding.
constexpr int Raw_Limit(int max_chars) { return 4 * max_chars + 4; }

// Reads one line without its line end, keeping at most max_bytes of it.
// false at the end of the file.
bool Read_Line(FILE* stream, int max_bytes, std::string* line) {
  line->clear();
  int c = std::getc(stream);
  if (c == EOF) return false;
  bool cut = false;
  for (; c != EOF && c != '\n'; c = std::getc(stream)) {
    if (static_cast<int>(line->size()) < max_bytes)
      *line += static_cast<char>(c);
    else
      cut = true;
  }
  if (!line->empty() && line->back() == '\r') line->pop_back();
  // A line cut inside a UTF-8 letter loses that letter, so that the cut
  // alone never makes the file look like code page 850.
  if (cut) {
    for (int k = 0; k < 3 && (static_cast<unsigned char>(line->back()) & 0xC0) == 0x80; ++k)
      line->pop_back();
    if (static_cast<unsigned char>(line->back()) >= 0xC0) line->pop_back();
  }
  return true;
}

// True when the bytes are well-formed UTF-8 with a letter beyond ASCII.
bool Is_Utf8_Beyond_Ascii(const std::string& s) {
  bool beyond = false;
  for (std::size_t i = 0; i < s.size();) {
    char32_t cp = 0;
    if (!cp850::Decode_Utf8(s.data(), s.size(), &i, &cp)) return false;
    beyond = beyond || cp >= 0x80;
  }
  return beyond;
}

// The characters of UTF-8 text that the conversion gives as '?' (no form
// in code page 850 and no near sign), each added to *unmapped once.
void Note_Unmapped(const std::string& raw, std::vector<char32_t>* unmapped) {
  for (std::size_t i = 0; i < raw.size();) {
    char32_t cp = 0;
    if (!cp850::Decode_Utf8(raw.data(), raw.size(), &i, &cp) || cp < 0x80) continue;
    if (!cp850::Has_Form(cp) && std::find(unmapped->begin(), unmapped->end(), cp) == unmapped->end())
      unmapped->push_back(cp);
  }
}

// The line in code page 850, cut to max_chars letters.
std::string Decoded(const std::string& raw, bool utf8, int max_chars,
                    std::vector<char32_t>* unmapped) {
  if (utf8) Note_Unmapped(raw, unmapped);
  std::string line = utf8 ? cp850::From_Utf8(raw) : raw;
  if (static_cast<int>(line.size()) > max_chars) line.resize(static_cast<std::size_t>(max_chars));
  return line;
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
  // The identifier's first four characters: a UTF-8 letter whole, any
  // other byte as one.
  const std::string whole = identifier ? identifier : "";
  std::size_t cut = 0;
  for (int k = 0; k < 4 && cut < whole.size(); ++k) {
    std::size_t next = cut;
    char32_t cp = 0;
    if (!cp850::Decode_Utf8(whole.data(), whole.size(), &next, &cp)) next = cut + 1;
    cut = next;
  }
  std::string name = whole.substr(0, cut);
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
  std::string raw[3];
  int lines = 0;
  while (lines < 3 && Read_Line(stream, Raw_Limit(lines == 1 ? kNumberChars : kLineChars),
                                &raw[lines]))
    ++lines;
  std::fclose(stream);

  const bool utf8 = Is_Utf8_Beyond_Ascii(raw[0] + '\n' + raw[1] + '\n' + raw[2]);
  if (utf8 && raw[0].compare(0, 3, "\xEF\xBB\xBF") == 0) raw[0].erase(0, 3);  // byte-order mark
  std::vector<char32_t> unmapped;
  const std::string line_1 = Decoded(raw[0], utf8, kLineChars, &unmapped);
  const std::string line_2 = Decoded(raw[1], utf8, kNumberChars, &unmapped);
  const std::string line_3 = Decoded(raw[2], utf8, kLineChars, &unmapped);
  for (char32_t cp : unmapped) {
    char note[160];
    std::snprintf(note, sizeof note,
                  "Das Zeichen U+%04X des Positionskopfs hat keine Form in Codepage 850 "
                  "und steht als \"?\".",
                  static_cast<unsigned>(cp));
    Dst_Console_Line(path, note);
  }

  if (lines == 0) return 1;
  if (lines == 1) {
    // One line: "number:name".
    std::size_t colon = line_1.find(':');
    Store(g_number, DST_POSITION_NUMBER_SIZE, line_1.substr(0, colon));
    if (colon != std::string::npos) Store(g_name, DST_POSITION_NAME_SIZE, line_1.substr(colon + 1));
    return 0;
  }
  Store(g_number, DST_POSITION_NUMBER_SIZE, line_2);
  if (lines < 3) return 1;
  Store(g_name, DST_POSITION_NAME_SIZE, line_3);
  return 0;
}
