// The versioned data file of the input file, the material and bar records
// and the notices, with its small backup-and-compare facility.
//
// The reader keeps track of whether the next byte stands in the first column
// of a line: only there does "#" open a comment line (and behind a version
// number, whose line carries its comment). The writer therefore puts comment
// lines on a line of their own, and every value it writes has a blank before
// it, so that no value can start a line.
#include "base/datfile.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/messages.h"
#include "base/rounding.h"
#include "base/utl.h"
#include "platform/numio.h"
#include "platform/winrt.h"

namespace {

constexpr unsigned char kBlankMark = 0x8C;  // a blank inside a 't' value
constexpr int kTextChars = DATFILE_TEXT_SIZE - 1;
constexpr int kNumberChars = 63;

Datfile_State g_state = {nullptr, nullptr, {0.0}, 0};
bool g_read_line_start = true;   // the next byte read stands in column 0
bool g_write_line_start = true;  // the last byte written ended a line
bool g_last_end_crlf = false;    // the last line end skipped was CR LF
bool g_crlf_file = false;        // the data version line ended with CR LF

struct Backup_Names {
  bool on = true;
  Datfile_Write_Func write = nullptr;
  std::string bak, clcbak, cmp;
};
Backup_Names g_backup;

bool Is_Type(char type) {
  return type == 'c' || type == 'd' || type == 'i' || type == 's' || type == 't';
}

int Round_Half_Away(double value) {
  double r = value >= 0.0 ? std::floor(value + 0.5) : std::ceil(value - 0.5);
  if (!(r > INT_MIN)) return INT_MIN;
  if (!(r < INT_MAX)) return INT_MAX;
  return static_cast<int>(r);
}

// One byte of a stream that only this reader uses: without the stream's lock,
// which a second thread of the process (the animations) would make every getc take.
inline int Next_Byte(FILE* stream) {
  return getc_unlocked(stream);
}

// Skips the rest of a line (whatever its length) and its line end.
void Skip_Line(FILE* stream) {
  int c, previous = 0;
  while ((c = Next_Byte(stream)) != EOF && c != '\n') previous = c;
  g_last_end_crlf = c == '\n' && previous == '\r';
  g_read_line_start = true;
}

// Skips bytes of value 32 or less and comment lines. At the end of the file
// nothing is put back and the next read fails.
void Skip_Blanks_And_Comments(FILE* stream) {
  if (!stream) return;
  for (;;) {
    // The blanks that stand in the stream's buffer in one sweep.
    const char* begin;
    if (const std::size_t n = Plat_Buffered(stream, &begin); n > 0) {
      const char* p = begin;
      const char* end = begin + n;
      bool line_start = g_read_line_start;
      for (; p < end && static_cast<unsigned char>(*p) <= 32; ++p) line_start = *p == '\n';
      g_read_line_start = line_start;
      Plat_Consume(stream, static_cast<std::size_t>(p - begin));
      if (p == end) continue;
      if (*p != '#' || !g_read_line_start) return;
      Skip_Line(stream);
      continue;
    }
    int c = Next_Byte(stream);
    if (c == EOF) return;
    if (c == '\n') {
      g_read_line_start = true;
    } else if (c <= 32) {
      g_read_line_start = false;
    } else if (c == '#' && g_read_line_start) {
      Skip_Line(stream);
    } else {
      Plat_Unget_Byte(stream, c);
      return;
    }
  }
}

// Behind a version number: blanks, then a "#" comment to the end of the line.
void Skip_Version_Comment(FILE* stream) {
  int previous = 0;
  for (;;) {
    int c = Next_Byte(stream);
    if (c == EOF) return;
    if (c == '\n') {
      g_last_end_crlf = previous == '\r';
      g_read_line_start = true;
      return;
    }
    previous = c;
    if (c <= 32) continue;
    if (c == '#') {
      Skip_Line(stream);
    } else {
      Plat_Unget_Byte(stream, c);
      g_read_line_start = false;
    }
    return;
  }
}

// Reads one word of at most max_chars bytes above 32; the rest of a longer
// word is read and dropped. Returns the number of bytes kept (0: no word).
int Read_Word(FILE* stream, char* word, int max_chars) {
  // A word whose end stands in the stream's buffer is copied from there.
  const char* begin;
  if (const std::size_t size = Plat_Buffered(stream, &begin); size > 0) {
    const char* p = begin;
    const char* limit = begin + size;
    while (p < limit && static_cast<unsigned char>(*p) > 32) ++p;
    if (p < limit) {
      const int length = static_cast<int>(p - begin);
      const int kept = length < max_chars ? length : max_chars;
      std::memcpy(word, begin, static_cast<std::size_t>(kept));
      word[kept] = '\0';
      Plat_Consume(stream, static_cast<std::size_t>(length));
      if (length > 0) g_read_line_start = false;
      return kept;
    }
  }
  int n = 0;
  int c;
  while ((c = Next_Byte(stream)) != EOF && c > 32) {
    if (n < max_chars) word[n++] = static_cast<char>(c);
  }
  Plat_Unget_Byte(stream, c);
  word[n] = '\0';
  if (n > 0) g_read_line_start = false;
  return n;
}

// A byte that can be part of a number: digits and signs, with decimal also
// the point and the exponent's letter.
bool Is_Number_Byte(int c, bool decimal) {
  if ((c >= '0' && c <= '9') || c == '+' || c == '-') return true;
  return decimal && (c == '.' || c == 'e' || c == 'E');
}

// Reads the bytes that can make up a number, like scanf does, and leaves the
// first other byte in the stream.
bool Read_Number_Token(FILE* stream, char* token, bool decimal) {
  int n = 0;
  int c;
  while ((c = Next_Byte(stream)) != EOF && Is_Number_Byte(c, decimal)) {
    if (n >= kNumberChars) return false;
    token[n++] = static_cast<char>(c);
  }
  Plat_Unget_Byte(stream, c);
  token[n] = '\0';
  if (n > 0) g_read_line_start = false;
  return n > 0;
}

// The value a number [begin, end) is held as: the one the writer's " %e "
// (seven significant digits) gives back, so that what is read is written
// and read again unchanged, a value at a bound included. A number of more
// digits is rounded to seven; one beyond the range of a double, before or
// after, reads as no number (false).
bool Held_Value(const char* begin, const char* end, double* value) {
  // The mantissa's significant digits: from its first digit other than 0
  // (past the sign, the zeros and a point before it) up to its exponent,
  // found from the end (digits, a sign, "e"), a point among them not
  // counted. Eight bytes hold more than seven only without a point. Zero
  // has none.
  if (*value == 0.0) return true;
  const char* first = begin;
  while (first < end && (*first == '0' || *first == '.' || *first == '+' || *first == '-')) ++first;
  const char* last = end;
  while (last > first && static_cast<unsigned char>(last[-1] - '0') < 10) --last;
  if (last > first && (last[-1] == '+' || last[-1] == '-')) --last;
  const char* mantissa_end = last > first && (last[-1] == 'e' || last[-1] == 'E') ? last - 1 : end;
  const std::ptrdiff_t bytes = mantissa_end - first;
  if (bytes > 8 || (bytes == 8 && !std::memchr(first, '.', 8))) {
    char text[40];
    if (Plat_Format_Double(text, sizeof text, "%e", *value) < 0) return false;
    *value = Plat_Strtod(text, nullptr);
  }
  return std::isfinite(*value);
}

// A number that stands whole in the stream's buffer is converted where it
// stands when the direct conversion decides it: the bytes it takes are the
// whole token (the next byte cannot be part of a number) and no longer than
// a token may be, so the value is the one strtod gives the token.
// Over [p, limit): the number's end, or null where the direct conversion
// does not decide it.
const char* Parse_Double(const char* p, const char* limit, double* value) {
  const char* end;
  double v;
  if (p == limit || !Plat_Strtod_Exact(p, limit, &v, &end)) return nullptr;
  if (end - p > kNumberChars || Is_Number_Byte(static_cast<unsigned char>(*end), true) ||
      !Held_Value(p, end, &v))
    return nullptr;
  *value = v;
  return end;
}

// An integer of at most nine digits over [p, limit): its end when the bytes
// behind it are not part of a number and the buffer goes on, else null.
const char* Parse_Integer(const char* p, const char* limit, int* value) {
  constexpr int kDigits = 9;  // any nine digits fit an int
  if (p == limit) return nullptr;
  const bool negative = *p == '-';
  if (*p == '-' || *p == '+') ++p;
  int v = 0;
  const char* digits = p;
  while (p < limit && *p >= '0' && *p <= '9' && p - digits < kDigits) v = v * 10 + (*p++ - '0');
  if (p == digits || p == limit || Is_Number_Byte(static_cast<unsigned char>(*p), false))
    return nullptr;
  *value = negative ? -v : v;
  return p;
}

// A number standing whole in the stream's buffer, converted there by parse
// (Parse_Double or Parse_Integer) and taken from the stream; false, with
// nothing taken, where parse does not decide it.
template <typename T>
bool Read_Buffered(FILE* stream, T* value, const char* (*parse)(const char*, const char*, T*)) {
  const char* begin;
  const std::size_t n = Plat_Buffered(stream, &begin);
  const char* end = parse(begin, begin + n, value);
  if (!end) return false;
  Plat_Consume(stream, static_cast<std::size_t>(end - begin));
  g_read_line_start = false;
  return true;
}

// The first byte of the next value where it and the blanks before it stand
// in the stream's buffer and it opens no comment line; null otherwise (the
// general reader then takes the same bytes).
const char* Buffered_Value_Start(FILE* stream, const char** begin, const char** limit) {
  const std::size_t n = Plat_Buffered(stream, begin);
  const char* p = *begin;
  *limit = p + n;
  bool line_start = g_read_line_start;
  for (; p < *limit && static_cast<unsigned char>(*p) <= 32; ++p) line_start = *p == '\n';
  if (p == *limit || (*p == '#' && line_start)) return nullptr;
  return p;
}

// Ends a value read from the buffer at end: 0 when the byte behind it ends
// the field, 2 when other bytes follow.
int Take_Buffered(FILE* stream, const char* begin, const char* end) {
  Plat_Consume(stream, static_cast<std::size_t>(end - begin));
  g_read_line_start = false;
  return static_cast<unsigned char>(*end) <= 32 ? 0 : 2;
}

// The same outcome after the general reader.
int Field_Ended(int read_result) {
  if (read_result != 0) return 1;
  const int c = Plat_Peek_Byte(g_state.read_stream);
  return c == EOF || c <= 32 ? 0 : 2;
}

bool Read_Double(FILE* stream, double* value) {
  if (!stream) return false;
  Skip_Blanks_And_Comments(stream);
  if (Read_Buffered(stream, value, Parse_Double)) return true;
  char token[kNumberChars + 1];
  if (!Read_Number_Token(stream, token, true)) return false;
  char* end = nullptr;
  double v = Plat_Strtod(token, &end);
  if (end == token || *end != '\0' || !Held_Value(token, end, &v)) return false;
  *value = v;
  return true;
}

bool Read_Integer(FILE* stream, int* value) {
  if (!stream) return false;
  Skip_Blanks_And_Comments(stream);
  if (Read_Buffered(stream, value, Parse_Integer)) return true;
  char token[kNumberChars + 1];
  if (!Read_Number_Token(stream, token, false)) return false;
  char* end = nullptr;
  errno = 0;
  long v = std::strtol(token, &end, 10);
  if (end == token || *end != '\0' || errno == ERANGE || v < INT_MIN || v > INT_MAX) return false;
  *value = static_cast<int>(v);
  return true;
}

// Reads one value of a known type into value ('s' and 't' need
// DATFILE_TEXT_SIZE bytes). 0 or 1.
int Read_Value(void* value, char type) {
  FILE* stream = g_state.read_stream;
  if (!stream) return 1;
  switch (type) {
    case 'c': {
      Skip_Blanks_And_Comments(stream);
      int c = Next_Byte(stream);
      if (c == EOF) return 1;
      g_read_line_start = false;
      // The writer stores an empty or blank character as the blank mark.
      *static_cast<char*>(value) = c == kBlankMark ? '\0' : static_cast<char>(c);
      return 0;
    }
    case 'd':
      return Read_Double(stream, static_cast<double*>(value)) ? 0 : 1;
    case 'i':
      return Read_Integer(stream, static_cast<int*>(value)) ? 0 : 1;
    case 's':
    case 't': {
      char* text = static_cast<char*>(value);
      Skip_Blanks_And_Comments(stream);
      if (Read_Word(stream, text, kTextChars) == 0) return 1;
      if (type == 't') {
        Datfile_Decode_Text(text);
      } else if (static_cast<unsigned char>(text[0]) == kBlankMark && text[1] == '\0') {
        text[0] = '\0';  // the writer's form of an empty word
      }
      return 0;
    }
    default:
      return 1;
  }
}

bool File_Older_Than(double field_version) {
  return field_version > Datfile_Get_Version();
}

// Reads a version number and the comment behind it.
bool Read_Version(double* version) {
  if (!Read_Double(g_state.read_stream, version)) return false;
  Skip_Version_Comment(g_state.read_stream);
  return true;
}

int Refuse_Newer_File() {
  Msg_Print_In_Mode(0, "Alte Programmversion -> kann Daten nicht lesen!");
  return 2;
}

// Writes text and notes whether it ended a line. 0 or 1.
int Write_Text(const char* text) {
  FILE* stream = g_state.write_stream;
  if (!stream || std::fputs(text, stream) < 0) return 1;
  std::size_t n = std::strlen(text);
  if (n > 0) g_write_line_start = text[n - 1] == '\n';
  return 0;
}

int Write_Version_Line(double version, const char* comment) {
  FILE* stream = g_state.write_stream;
  if (!stream || Plat_Fprintf_Double(stream, " %lf", version) < 0) return 1;
  return Write_Text(comment);
}

char* Copy_Text(const char* text, std::size_t length) {
  char* copy = static_cast<char*>(Utl_Alloc(nullptr, length + 1));
  std::memcpy(copy, text, length);
  copy[length] = '\0';
  return copy;
}

FILE* Open_If_On(const std::string& path, const char* mode) {
  if (!g_backup.on || path.empty()) return nullptr;
  return Plat_Fopen(path.c_str(), mode);
}

}  // namespace

Datfile_State* Datfile_Get_State() {
  return &g_state;
}

// ---- Writer ----

int Datfile_Write_Data_Version(FILE* stream, double version) {
  g_state.write_stream = stream;
  g_write_line_start = true;
  return Write_Version_Line(version, "  # Datenversionsnummer\n");
}

int Datfile_Write_Struct_Version(double version) {
  return Write_Version_Line(version, " # Strukturversionsnummer\n");
}

int Datfile_Write_Comment(const char* text) {
  if (!g_state.write_stream) return 1;
  if (!g_write_line_start && Write_Text("\n")) return 1;
  // A line end inside the text would end the comment early.
  std::string line = "# ";
  for (const char* p = text ? text : ""; *p; ++p) line += (*p == '\n' || *p == '\r') ? ' ' : *p;
  line += '\n';
  return Write_Text(line.c_str());
}

int Datfile_Write_Field(const void* value, char type) {
  FILE* stream = g_state.write_stream;
  if (!stream || !value || !Is_Type(type)) return 1;
  char text[DATFILE_TEXT_SIZE + 2];
  switch (type) {
    case 'c': {
      // A character of 32 or less would be taken for a separator.
      unsigned char c = *static_cast<const unsigned char*>(value);
      std::snprintf(text, sizeof text, " %c ", c <= 32 ? kBlankMark : c);
      return Write_Text(text);
    }
    case 'd':
      if (Plat_Fprintf_Double(stream, " %e ", *static_cast<const double*>(value)) < 0) return 1;
      g_write_line_start = false;
      return 0;
    case 'i':
      std::snprintf(text, sizeof text, " %d ", *static_cast<const int*>(value));
      return Write_Text(text);
    default: {  // 's' and 't', at most 254 characters
      char word[DATFILE_TEXT_SIZE];
      std::snprintf(word, sizeof word, "%s", static_cast<const char*>(value));
      if (type == 't' || word[0] == '\0') Datfile_Encode_Text(word);
      std::snprintf(text, sizeof text, " %s ", word);
      return Write_Text(text);
    }
  }
}

int Datfile_Write_Placeholder(char type) {
  switch (type) {
    case 'c':
      return Write_Text(" * ");
    case 'd': {
      double minus_one = -1.0;
      return Datfile_Write_Field(&minus_one, 'd');
    }
    case 'i':
      return Write_Text(" -1 ");
    case 's':
    case 't':
      return Write_Text(" *** ");
    default:
      return 1;
  }
}

int Datfile_Write_Newline() {
  return Write_Text("\n");
}

int Datfile_Write_Counted_String(char* const* text) {
  FILE* stream = g_state.write_stream;
  if (!stream) return 1;
  const char* s = text ? *text : nullptr;
  std::size_t length = s ? std::strlen(s) : 0;
  if (length > static_cast<std::size_t>(DATFILE_MAX_COUNTED)) return 1;
  if (std::fprintf(stream, " %d ", static_cast<int>(length)) < 0) return 1;
  if (length > 0 && std::fwrite(s, 1, length, stream) != length) return 1;
  return Write_Text("\n");
}

int Datfile_Encode_Text(char* text) {
  if (!text) return 0;
  if (text[0] == '\0') {
    text[0] = ' ';
    text[1] = '\0';
  }
  int n = 0;
  for (; text[n]; ++n)
    if (text[n] == ' ') text[n] = static_cast<char>(kBlankMark);
  return n;
}

// ---- Reader ----

int Datfile_Read_Data_Version(FILE* stream, double program_version) {
  g_state.read_stream = stream;
  g_state.level = 0;
  g_read_line_start = true;
  g_last_end_crlf = false;
  double version;
  if (!Read_Version(&version)) return 1;
  // A file written with CR LF line ends (in text mode on the host) stored
  // each line feed of a counted string as CR LF too.
  g_crlf_file = g_last_end_crlf;
  g_state.versions[0] = version;
  if (version == -1.0) return -1;
  if (version > program_version) return Refuse_Newer_File();
  return 0;
}

int Datfile_Begin_Struct(double program_version) {
  // The table holds level 0 and 19 nested structures; deeper is an error.
  if (g_state.level < 0 || g_state.level + 1 >= DATFILE_LEVELS) return 1;
  double version;
  if (!Read_Version(&version)) return 1;
  g_state.versions[++g_state.level] = version;
  if (version > program_version) return Refuse_Newer_File();
  return 0;
}

void Datfile_End_Struct() {
  if (g_state.level > 0) --g_state.level;
}

double Datfile_Get_Version() {
  if (g_state.level < 0 || g_state.level >= DATFILE_LEVELS) return 0.0;
  return g_state.versions[g_state.level];
}

void Datfile_Set_Version(double version) {
  if (g_state.level < 0 || g_state.level >= DATFILE_LEVELS) return;
  g_state.versions[g_state.level] = version;
}

int Datfile_Read_Field(void* value, char type, double field_version, double default_value) {
  if (!value || !Is_Type(type)) return 1;
  if (!File_Older_Than(field_version)) return Read_Value(value, type);
  switch (type) {
    case 'd':
      *static_cast<double*>(value) = default_value;
      break;
    case 'i':
      *static_cast<int*>(value) = Round_Half_Away(default_value);
      break;
    default:  // 'c', 's', 't': empty
      *static_cast<char*>(value) = '\0';
      break;
  }
  return 0;
}

int Datfile_Skip_Field(char type, double field_version) {
  if (!Is_Type(type)) return 1;
  if (File_Older_Than(field_version)) return 0;
  union {
    char text[DATFILE_TEXT_SIZE];
    double d;
    int i;
  } scratch;
  return Read_Value(&scratch, type);
}

int Datfile_Skip_Current_Field(char type) {
  return Datfile_Skip_Field(type, Datfile_Get_Version());
}

int Datfile_Read_Double_Ended(double* value) {
  FILE* stream = g_state.read_stream;
  if (!stream) return 1;
  const char *begin, *limit;
  if (const char* p = Buffered_Value_Start(stream, &begin, &limit)) {
    if (const char* end = Parse_Double(p, limit, value)) return Take_Buffered(stream, begin, end);
  }
  return Field_Ended(Read_Value(value, 'd'));
}

int Datfile_Read_Int_Ended(int* value) {
  FILE* stream = g_state.read_stream;
  if (!stream) return 1;
  const char *begin, *limit;
  if (const char* p = Buffered_Value_Start(stream, &begin, &limit)) {
    if (const char* end = Parse_Integer(p, limit, value)) return Take_Buffered(stream, begin, end);
  }
  return Field_Ended(Read_Value(value, 'i'));
}

int Datfile_Read_Counted_String(char** text, double field_version, const char* default_text) {
  if (!text) return 1;
  Utl_Free(text);
  if (Round_To_Decimals(Datfile_Get_Version() - field_version, 2) < 0.0) {
    if (default_text) *text = Copy_Text(default_text, std::strlen(default_text));
    return 0;
  }
  FILE* stream = g_state.read_stream;
  int length;
  if (!Read_Integer(stream, &length)) return 1;
  if (length <= 0) return 0;
  // A length beyond any text the writer stores is a broken file, not a
  // request for memory.
  if (length > DATFILE_MAX_COUNTED) return 1;
  if (std::getc(stream) == EOF) return 1;  // the blank behind the number
  char* s = static_cast<char*>(Utl_Alloc(nullptr, static_cast<std::size_t>(length) + 1));
  int got = 0;
  while (got < length) {
    int c = std::getc(stream);
    if (c == EOF) break;
    if (c == '\r' && g_crlf_file) {
      int next = std::getc(stream);
      if (next == '\n')
        c = '\n';
      else if (next != EOF)
        std::ungetc(next, stream);
    }
    s[got++] = static_cast<char>(c);
  }
  if (got != length) {  // a short read: the file is broken
    Utl_Free(&s);
    return 1;
  }
  s[length] = '\0';
  g_read_line_start = s[length - 1] == '\n';
  *text = s;
  return 0;
}

int Datfile_Read_Int() {
  int value;
  return Read_Integer(g_state.read_stream, &value) ? value : 1;
}

int Datfile_Read_Int_Default(double field_version, double default_value) {
  if (File_Older_Than(field_version)) return Round_Half_Away(default_value);
  return Datfile_Read_Int();
}

int Datfile_Decode_Text(char* text) {
  if (!text) return 0;
  int n = 0;
  for (; text[n]; ++n)
    if (static_cast<unsigned char>(text[n]) == kBlankMark) text[n] = ' ';
  if (n == 1 && text[0] == ' ') {
    text[0] = '\0';
    n = 0;
  }
  return n;
}

void Datfile_Skip_Comments(FILE* stream) {
  Skip_Blanks_And_Comments(stream);
}

long Datfile_Tell() {
  return g_state.read_stream ? std::ftell(g_state.read_stream) : -1L;
}

int Datfile_Seek(long position) {
  FILE* stream = g_state.read_stream;
  if (!stream || position < 0) return 1;
  if (position == 0) {
    g_read_line_start = true;
    return std::fseek(stream, 0L, SEEK_SET) == 0 ? 0 : 1;
  }
  // The byte before the position tells whether it starts a line.
  if (std::fseek(stream, position - 1, SEEK_SET) != 0) return 1;
  g_read_line_start = std::getc(stream) == '\n';
  return std::fseek(stream, position, SEEK_SET) == 0 ? 0 : 1;
}

FILE* Datfile_Get_Read_Stream() {
  return g_state.read_stream;
}

FILE* Datfile_Get_Write_Stream() {
  return g_state.write_stream;
}

// ---- Backup and compare ----

void Datfile_Set_Backup_Names(Datfile_Write_Func write, const char* prefix, const char* name) {
  std::string base = std::string(prefix ? prefix : "") + (name ? name : "");
  g_backup.write = write;
  g_backup.bak = base + ".bak";
  g_backup.clcbak = base + ".clcbak";
  g_backup.cmp = base + ".cmp";
}

void Datfile_Backup_Off() {
  g_backup.on = false;
}

void Datfile_Backup_On() {
  g_backup.on = true;
}

int Datfile_Backup_Exists() {
  FILE* file = Open_If_On(g_backup.bak, "rb");
  if (!file) return 0;
  std::fclose(file);
  return 1;
}

FILE* Datfile_Open_Backup() {
  return Open_If_On(g_backup.bak, "r");
}

// The data go into a fresh file beside path, which replaces path only when
// they were written whole: a failed write leaves the old file as it was.
int Datfile_Save_To(const char* path) {
  if (!g_backup.on || !g_backup.write) return 1;
  return Plat_Write_Whole_File(path, "w", g_backup.write);
}

int Datfile_Save_Backup() {
  return Datfile_Save_To(g_backup.bak.c_str());
}

int Datfile_Save_Calc_Backup() {
  return Datfile_Save_To(g_backup.clcbak.c_str());
}

int Datfile_Compare_Files(const char* path_1, const char* path_2) {
  if (!g_backup.on || !path_1 || !path_2) return 1;
  FILE* a = Plat_Fopen(path_1, "rb");
  FILE* b = Plat_Fopen(path_2, "rb");
  int result = 1;
  if (a && b) {
    int ca, cb;
    do {
      ca = std::getc(a);
      cb = std::getc(b);
    } while (ca == cb && ca != EOF);
    result = ca == cb ? 0 : 1;
  }
  if (a) std::fclose(a);
  if (b) std::fclose(b);
  return result;
}

int Datfile_Compare_With(const char* path) {
  if (Datfile_Save_To(g_backup.cmp.c_str()) != 0) return 1;
  return Datfile_Compare_Files(path, g_backup.cmp.c_str());
}

int Datfile_Compare_With_Calc_Backup() {
  return Datfile_Compare_With(g_backup.clcbak.c_str());
}

int Datfile_Compare_With_Backup() {
  return Datfile_Compare_With(g_backup.bak.c_str());
}

int Datfile_Remove_Backups() {
  if (g_backup.on) {
    for (const std::string* name : {&g_backup.bak, &g_backup.clcbak, &g_backup.cmp})
      if (!name->empty()) Plat_Remove(name->c_str());
  }
  return 0;
}
