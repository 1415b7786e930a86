// Reading helpers of the set-file blocks and the verbose flag.
#include "nad/block_io.h"

#include <algorithm>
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

// White space as fscanf takes it in the C locale.
bool Is_Space(int c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

// The next word where it stands whole in the stream's buffer: [*begin,
// *end) behind the white space, with a white-space byte at *end still in
// the buffer. False, with nothing taken, when the buffer does not show it.
bool Buffered_Word(FILE* stream, const char** begin, const char** end) {
  const char* p;
  const std::size_t n = Plat_Buffered(stream, &p);
  const char* limit = p + n;
  while (p < limit && Is_Space(static_cast<unsigned char>(*p))) ++p;
  const char* q = p;
  while (q < limit && !Is_Space(static_cast<unsigned char>(*q))) ++q;
  if (q == p || q == limit) return false;
  *begin = p;
  *end = q;
  return true;
}

// Takes the bytes of the buffer up to end.
void Consume_To(FILE* stream, const char* end) {
  const char* p;
  Plat_Buffered(stream, &p);
  Plat_Consume(stream, static_cast<std::size_t>(end - p));
}

// A word that stands whole in the buffer, is a number the direct
// conversion decides and is followed by white space: fscanf's "%lf" would
// take the same bytes and give strtod's value of them, and so would the
// word reader of a block. False, with nothing taken, when the buffer does
// not show such a number.
bool Buffered_Real(FILE* stream, double* value) {
  const char* p;
  const std::size_t n = Plat_Buffered(stream, &p);
  const char* limit = p + n;
  const char* begin = p;
  while (begin < limit && Is_Space(static_cast<unsigned char>(*begin))) ++begin;
  // The plain decimal the files hold ("0.700000", "-1.35", "18"): a sign,
  // at most 15 digits with one point among them, white space behind. Its
  // digits make an integer below 2^53, so that the division by the exact
  // power of ten is strtod's correctly rounded value, the one operation the
  // direct conversion does for it as well.
  {
    static constexpr double kPowers[16] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                           1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const char* q = begin;
    const bool negative = q < limit && *q == '-';
    if (q < limit && (*q == '-' || *q == '+')) ++q;
    std::uint64_t mantissa = 0;
    int digits = 0, decimals = 0;
    bool point = false;
    for (; q < limit; ++q) {
      const unsigned d = static_cast<unsigned>(static_cast<unsigned char>(*q)) - '0';
      if (d < 10) {
        mantissa = mantissa * 10 + d;
        ++digits;
        decimals += point;
      } else if (*q == '.' && !point) {
        point = true;
      } else {
        break;
      }
    }
    if (digits >= 1 && digits <= 15 && q < limit && Is_Space(static_cast<unsigned char>(*q))) {
      const double v = static_cast<double>(mantissa) / kPowers[decimals];
      Plat_Consume(stream, static_cast<std::size_t>(q - p));
      *value = negative ? -v : v;
      return true;
    }
  }
  const char* stop;
  double v;
  if (!Plat_Strtod_Exact(begin, limit, &v, &stop) || stop - begin > 63 ||
      !Is_Space(static_cast<unsigned char>(*stop)))
    return false;
  Plat_Consume(stream, static_cast<std::size_t>(stop - p));
  *value = v;
  return true;
}

// fscanf's "%d" in the same way, for at most nine digits.
bool Buffered_Int(FILE* stream, int* value) {
  const char *begin, *end;
  if (!Buffered_Word(stream, &begin, &end)) return false;
  const char* p = begin;
  const bool negative = *p == '-';
  if (*p == '-' || *p == '+') ++p;
  if (end == p || end - p > 9) return false;
  int v = 0;
  for (; p < end; ++p) {
    if (*p < '0' || *p > '9') return false;
    v = v * 10 + (*p - '0');
  }
  Consume_To(stream, end);
  *value = negative ? -v : v;
  return true;
}

// Reads the next word of a block value (what fscanf's "%63s" takes); false
// (with a note) at the end of the stream. A word longer than any number is
// cut and fails as a number. The set files are read by one thread only:
// the bytes are taken without the stream's lock.
bool Block_Word(FILE* stream, char (&word)[64]) {
  ++block_values;
  const char *begin, *end;
  if (Buffered_Word(stream, &begin, &end) && end - begin <= 63) {
    std::memcpy(word, begin, static_cast<std::size_t>(end - begin));
    word[end - begin] = '\0';
    Consume_To(stream, end);
    return true;
  }
  int c;
  do c = getc_unlocked(stream);
  while (c != EOF && Is_Space(c));
  if (c != EOF) {
    int n = 0;
    bool cut = false;
    do {
      if (n < 63)
        word[n++] = static_cast<char>(c);
      else
        cut = true;
      c = getc_unlocked(stream);
    } while (c != EOF && !Is_Space(c));
    Plat_Unget_Byte(stream, c);
    word[n] = '\0';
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
  // A block value is read as one word of at most 63 bytes: a longer text
  // (a real of 1e56 or more) is written in the short form instead.
  if (std::strtod(text, nullptr) == value && std::strlen(text) <= 63) return;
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
  if (!Buffered_Int(stream, &v) && std::fscanf(stream, "%d", &v) != 1) return false;
  *value = v;
  return true;
}

bool Nad_Scan_Real(FILE* stream, double* value) {
  if (!stream) return false;
  if (!block_keyword.empty()) {
    // A number the direct conversion decides is taken where it stands.
    if (Buffered_Real(stream, value)) {
      ++block_values;
      return true;
    }
    char word[64];
    if (!Block_Word(stream, word)) return false;
    char* end = nullptr;
    const double v = Plat_Strtod(word, &end);
    if (end == word || *end != '\0' || !std::isfinite(v)) {
      Note_Unreadable(word, "Zahl");
      return false;
    }
    *value = v;
    return true;
  }
  return Buffered_Real(stream, value) || std::fscanf(stream, "%lf", value) == 1;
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
  // What fscanf's "%<size-1>s" takes, byte by byte (the stream is read by
  // one thread only): blanks, then the word up to the buffer's size.
  int c;
  do c = getc_unlocked(stream);
  while (c != EOF && std::isspace(c));
  if (c == EOF) return false;
  int n = 0;
  for (; c != EOF && !std::isspace(c) && n < size - 1; c = getc_unlocked(stream))
    buffer[n++] = static_cast<char>(c);
  buffer[n] = '\0';
  // c is the byte behind the word, not taken by fscanf. Skip what is left of
  // a word longer than the buffer, up to a blank, tab or line end.
  while (c != EOF && c != ' ' && c != '\t' && c != '\n' && c != '\r') c = getc_unlocked(stream);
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

bool Nad_Parse_Int(const char* text, int* value) {
  if (!text) return false;
  char* end = nullptr;
  const long v = std::strtol(text, &end, 10);
  if (end == text) return false;
  if (value) *value = static_cast<int>(v);  // as sscanf's "%d" stores it
  return true;
}

bool Nad_Read_Line(FILE* stream, char* buffer, int size) {
  if (!stream || !buffer || size < 2) return false;
  // A whole line in the stream's buffer, without a zero byte, is taken from
  // there: what fgets, the CR LF and the line-end removal below leave of it.
  const char* p;
  const std::size_t n = std::min(Plat_Buffered(stream, &p), static_cast<std::size_t>(size - 1));
  if (const char* line_end = n > 0 ? static_cast<const char*>(std::memchr(p, '\n', n)) : nullptr;
      line_end && !std::memchr(p, '\0', static_cast<std::size_t>(line_end - p))) {
    std::size_t length = static_cast<std::size_t>(line_end - p);
    std::memcpy(buffer, p, length);
    for (int i = 0; i < 2 && length > 0 && buffer[length - 1] == '\r'; ++i) --length;
    buffer[length] = '\0';
    Plat_Consume(stream, static_cast<std::size_t>(line_end - p) + 1);
    return true;
  }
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

void Nad_Read_Rest(FILE* stream, std::string* bytes) { Plat_Read_Rest(stream, bytes); }

bool Nad_Read_Host_File_Whole(const char* variable, const std::string& tail, Nad_Whole_File* file,
                              bool optional) {
  file->bytes.clear();
  if (!Nad_Host_Path(variable, tail, &file->path)) return false;
  // Read whole without a stream of its own.
  const int read = optional ? Plat_Read_Optional_File(file->path.c_str(), &file->bytes)
                            : Plat_Read_File(file->path.c_str(), &file->bytes);
  if (read == 0) return false;
  if (read < 0) file->bytes.clear();
  return true;
}

FILE* Nad_Open_Whole_File_Stream(Nad_Whole_File* file) {
  if (!file->bytes.empty())
    if (FILE* memory = fmemopen(file->bytes.data(), file->bytes.size(), "r")) return memory;
  return Plat_Fopen(file->path.c_str(), "r");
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
