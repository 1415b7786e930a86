// Text and stream services.
#include "base/text.h"

#include "platform/cp850.h"
#include "platform/message_box.h"
#include "platform/numio.h"
#include "platform/pixel.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr std::size_t kBuffer = 512;  // static result buffers: at most 511 characters
constexpr unsigned char kOpenQuote = 0xAE;
constexpr unsigned char kCloseQuote = 0xAF;

// EOF is not among these, so the loop in Skip_Blanks_Getc ends at the end of the file.
bool Is_Skipped(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Copies text into a static 512-byte buffer, each byte through map.
template <typename Map>
char* Mapped_Copy(char (&buffer)[kBuffer], const char* text, Map map) {
  std::size_t n = 0;
  // A null text counts as empty, and the copy stops at 511 characters to leave room for the
  // terminator. Bytes reach map as unsigned char, since a negative char would never match table
  // values such as 0xC4.
  for (const char* p = text ? text : ""; *p && n < kBuffer - 1; ++p)
    buffer[n++] = static_cast<char>(map(static_cast<unsigned char>(*p)));
  buffer[n] = '\0';
  return buffer;
}

// The seven German letters in code page 1252 and code page 850.
constexpr unsigned char kAnsi[7] = {0xC4, 0xE4, 0xD6, 0xF6, 0xDC, 0xFC, 0xDF};
// Position i must mean the same letter in kAnsi, kDos and kEntities, because the conversions carry
// only the index from one table to the other.
constexpr unsigned char kDos[7] = {0x8E, 0x84, 0x99, 0x94, 0x9A, 0x81, 0xE1};
constexpr const char* kEntities[7] = {"&Auml;", "&auml;", "&Ouml;", "&ouml;",
                                      "&Uuml;", "&uuml;", "&szlig;"};

// Swapping the two tables reverses the direction; a byte that is not in the first table passes
// unchanged.
unsigned char Convert(unsigned char c, const unsigned char (&from)[7], const unsigned char (&to)[7]) {
  for (int i = 0; i < 7; ++i)
    if (c == from[i]) return to[i];
  return c;
}

void Show_Refusal(const char* message) {
  Init_Message();
  Fill_Message(message);
  Draw_Message();
}

// One line of at most 199 characters split into numbers by parse.
template <typename T, typename Parse>
int Read_Line_Of(FILE* stream, T* array, int count, Parse parse) {
  // Zeroed before anything can fail, so the early return and a short line both leave zeros behind
  // the numbers read.
  for (int i = 0; i < count; ++i) array[i] = 0;
  char line[200];
  if (!stream || !std::fgets(line, sizeof line, stream)) return 0;
  const char* p = line;
  for (int i = 0; i < count; ++i) {
    char* end = nullptr;
    T v = parse(p, &end);
    // Nothing was converted: the line is at its end or other text follows. "3 4 x 5" with count 4
    // gives 3, 4, 0, 0 and still returns 1, as does an empty line.
    if (end == p) break;
    array[i] = v;
    p = end;
  }
  return 1;
}

}  // namespace

int Find_Keyword_Line(const char* keyword, FILE* stream, int* value) {
  if (!keyword || !stream) return 0;
  std::rewind(stream);
  std::size_t n = std::strlen(keyword);
  char line[511];
  while (std::fgets(line, sizeof line, stream)) {
    if (std::strncmp(line, keyword, n) != 0) continue;
    int v;
    // "%d" skips white space, so "KEY12" and "KEY 12" both give 12 for the keyword "KEY". Without
    // a number the caller's value stays as it was, and the search still ends at this line with the
    // stream behind it.
    if (value && std::sscanf(line + n, "%d", &v) == 1) *value = v;
    return 1;
  }
  return 0;
}

int Skip_Blanks_Getc(FILE* stream) {
  int c;
  do c = std::fgetc(stream);
  while (Is_Skipped(c));
  return c;
}

int Read_Quoted_Text(FILE* stream, char* buffer) {
  if (!stream || !buffer) return -1;
  // The byte that fails this test has been read and is not put back.
  if (Skip_Blanks_Getc(stream) != kOpenQuote) return -1;
  int n = 0;
  int c;
  // The length is tested before the read, so no byte is taken from the stream that the buffer
  // cannot hold. The end of the file also ends the text, and what was read so far is returned.
  while (n < 255 && (c = std::fgetc(stream)) != EOF && c != kCloseQuote)
    buffer[n++] = static_cast<char>(c);
  buffer[n] = '\0';
  if (n == 255) {
    // The closing mark right behind a full text belongs to it.
    c = std::fgetc(stream);
    // This byte is already the 256th of a longer text; it goes back so that the next read begins
    // with it.
    if (c != kCloseQuote && c != EOF) std::ungetc(c, stream);
  }
  return n;
}

char* Read_Line_Trimmed_Newline(char* buffer, int size, FILE* stream) {
  if (!buffer || !stream || size < 1) return nullptr;
  if (!Plat_Fgets(buffer, size, stream)) return nullptr;
  std::size_t n = std::strlen(buffer);
  // A line that filled the buffer has no line end here and is returned as it stands; its rest is
  // still in the stream.
  if (n > 0 && buffer[n - 1] == '\n') buffer[n - 1] = '\0';
  return buffer;
}

char* Trim_Copy(const char* text) {
  static char buffer[kBuffer];
  Mapped_Copy(buffer, text, [](unsigned char c) { return c; });
  // Only blanks go, tabs stay. Leading blanks are passed over by moving the returned pointer, so
  // for "  ab " the result begins at buffer + 2.
  for (std::size_t n = std::strlen(buffer); n > 0 && buffer[n - 1] == ' '; --n) buffer[n - 1] = '\0';
  char* p = buffer;
  while (*p == ' ') ++p;
  return p;
}

char* Pad_Copy(const char* text, int width) {
  static char buffer[kBuffer];
  // A negative width gives an empty text. With width 4, "ab" gets two blanks and "abcdef" is cut
  // to "abcd".
  std::size_t w = width < 0 ? 0 : (width > 511 ? 511 : static_cast<std::size_t>(width));
  std::size_t n = 0;
  for (const char* p = text ? text : ""; *p && n < w; ++p) buffer[n++] = *p;
  while (n < w) buffer[n++] = ' ';
  buffer[n] = '\0';
  return buffer;
}

int Length_Without_Trailing_Blanks(const char* text) {
  if (!text) return 0;
  std::size_t n = std::strlen(text);
  while (n > 0 && text[n - 1] == ' ') --n;
  return static_cast<int>(n);
}

std::vector<std::string> Words_In_Lines(const std::string& text, std::size_t width) {
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find(' ', at);
    // The last word has no blank behind it; taking the size as its end puts at beyond the text,
    // which ends the loop.
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(at, end - at);
    // The 1 counts the joining blank: with width 10, "alpha" and "beta" fill a line exactly (5 + 1
    // + 4). The test for an empty line lets a word longer than width through without an empty line
    // before it.
    if (!line.empty() && line.size() + 1 + word.size() > width) {
      lines.push_back(line);
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
    at = end + 1;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

int Get_Text_Pixel_Width(const char* text) {
  if (!text) return 0;
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  pxQTxX(text, &x1, &y1, &x2, &y2);
  return x2 - x1;
}

int Get_Text_Pixel_Width_Font(const char* text, int font) {
  // The font is in force only between these two calls, so the measuring has to stay between them.
  Pop_RFont(font);
  int width = Get_Text_Pixel_Width(text);
  Push_RFont();
  return width;
}

int Blanks_To_Question_Marks(char* text) {
  if (!text) return 0;
  for (char* p = text; *p; ++p)
    if (*p == ' ') *p = '?';
  return static_cast<int>(std::strlen(text));
}

// Not an exact inverse of Blanks_To_Question_Marks: question marks that were in the text from the
// start become blanks too.
int Question_Marks_To_Blanks(char* text) {
  if (!text) return 0;
  for (char* p = text; *p; ++p)
    if (*p == '?') *p = ' ';
  return static_cast<int>(std::strlen(text));
}

char* Ansi_To_Dos(const char* text) {
  static char buffer[kBuffer];
  return Mapped_Copy(buffer, text, [](unsigned char c) { return Convert(c, kAnsi, kDos); });
}

char* Dos_To_Ansi(const char* text) {
  static char buffer[kBuffer];
  return Mapped_Copy(buffer, text, [](unsigned char c) { return Convert(c, kDos, kAnsi); });
}

char* Dos_To_Html(const char* text) {
  static char buffer[kBuffer];
  std::string out;
  for (const char* p = text ? text : ""; *p; ++p) {
    unsigned char c = static_cast<unsigned char>(*p);
    const char* entity = nullptr;
    for (int i = 0; i < 7; ++i)
      if (c == kDos[i]) entity = kEntities[i];
    if (entity)
      out += entity;
    else
      out += static_cast<char>(c);
    if (out.size() > 503) break;  // the longest entity still fits the 512 bytes
  }
  // Needs no length test: the loop goes on only up to 503 bytes and one step adds at most 7
  // ("&szlig;"), so at most 510 characters and the terminator are copied.
  std::memcpy(buffer, out.c_str(), out.size() + 1);
  return buffer;
}

char* Quote_To_Acute(const char* text) {
  static char buffer[kBuffer];
  return Mapped_Copy(buffer, text, [](unsigned char c) { return c == '\'' ? 0xB4 : c; });
}

// Zero counts as positive; a NaN fails the comparison and gives -1.
int Sign_Of(double x) { return x >= 0 ? 1 : -1; }

int Check_File_Name(const char* name, int show) {
  // A null or empty name passes, so a caller that needs a name has to test for that itself.
  if (!name || !*name) return 1;
  if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) {
    if (show) Show_Refusal("Eine Datei darf weder '.' noch '..' heißen!"_cp);
    return 0;
  }
  // The separators and the colon are in the set, so only a bare name passes, not a path.
  if (std::strpbrk(name, "\\/:*?\"<>|")) {
    if (show) Show_Refusal("Unzulässige Zeichen (\\/:*?\"<>|) im Dateinamen!"_cp);
    return 0;
  }
  return 1;
}

int Read_Double_Line(FILE* stream, double* array, int count) {
  return Read_Line_Of(stream, array, count, [](const char* p, char** end) { return Plat_Strtod(p, end); });
}

// The line "010 0x10 10" therefore gives 8, 16 and 10.
int Read_Int_Line(FILE* stream, int* array, int count) {
  // "%i": decimal, octal with a leading 0, hexadecimal with 0x.
  return Read_Line_Of(stream, array, count,
                      [](const char* p, char** end) { return static_cast<int>(std::strtol(p, end, 0)); });
}

int Read_Doubles(FILE* stream, double* array, int count) {
  int n = 0;
  while (stream && n < count && std::fscanf(stream, " %lf", &array[n]) == 1) ++n;
  // Reading stops at the first text that is not a number; that text stays in the stream, so a
  // further call stops there again.
  for (int i = n; i < count; ++i) array[i] = 0;
  return n;
}

int Read_Ints(FILE* stream, int* array, int count) {
  int n = 0;
  while (stream && n < count && std::fscanf(stream, " %i", &array[n]) == 1) ++n;
  for (int i = n; i < count; ++i) array[i] = 0;
  return n;
}
