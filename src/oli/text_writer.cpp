// Text writer of the output list. Lines and headings become styled
// paragraphs (oli/para_writer.h) for format versions above 334 and classic
// "#SHOWTABLE" / "#SHOWGRAFIC" blocks below; layout settings go to the layout
// library. The state (switches, margins, position slots, heading numbering,
// tabbed rows) is process-wide.
#include "oli/text_writer.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <vector>

#include "base/rounding.h"
#include "base/utl.h"
#include "oli/oli_format.h"
#include "oli/legend.h"
#include "oli/para_writer.h"
#include "oli/plot_block.h"
#include "oli/table_options.h"
#include "oli/table_writer.h"
#include "platform/cp850.h"
#include "platform/oli_layout.h"
#include "platform/oli_reader.h"
#include "platform/text_format.h"

namespace {

constexpr double kTextWidth = 17.0;  // usable line width in cm
constexpr int kMaxLine = 255;        // a formatted text is cut here

// Format version of the list (338): above 334 lines are styled paragraphs.
int Oli_Format_Version = 338;

struct Oli_Output_Switches {
  int line = 1;
  int block_line = 1;
  int legend = 1;
  int literature = 1;
  int text_style = 7;
  int row_style = 7;
  float left_margin = 0.0f;
  float right_margin = 0.0f;
  int strip_zeros = 0;
};

struct Oli_Heading_State {
  int current_level = -1;
  int kinds[6] = {1, 1, 1, 1, 1, 1};
  int limit_a = 2;  // bookmarks for levels below it ...
  int limit_b = 3;  // ... and up to it
  int depth = 3;
  int counters[6] = {0, 0, 0, 0, 0, 0};
  double spacing[6] = {0.28, 0.28, 0.28, 0.28, 0.28, 0.28};
  int options = 0;  // bit 0 numbers inline, bit 1 text only
  std::string number_text = "???";
};

struct Tab_Rows {
  int cells = 0;      // cells per row
  int current = -1;   // current cell
  bool open = false;  // rows begun
  bool first_without_tab = false;
  bool pending_close = false;  // rows begun again while open
  std::vector<double> tabs;    // tab positions of the row (kind 2)
};

Oli_Output_Switches sw;
Oli_Heading_State heads;
Tab_Rows rows;
bool Oli_Position_Slots[10] = {};  // slots 0..9 in use
std::string line_buffer;
Oli_Version_Text_Func version_text_source = nullptr;

// Formats into *text at most limit characters (255 for lines), up to the
// first zero byte.
void Format_Into(std::string* text, const char* fmt, va_list args, std::size_t limit = kMaxLine) {
  va_list again;
  va_copy(again, args);
  char line[kMaxLine + 1];
  const int n = Plat_Vsnprintf(line, sizeof line, fmt ? fmt : "", args);
  if (n < 0) {
    text->clear();
  } else if (static_cast<std::size_t>(n) < sizeof line || limit < sizeof line) {
    text->assign(line, strnlen(line, std::min({static_cast<std::size_t>(n), sizeof line - 1, limit})));
  } else {
    std::vector<char> long_text(std::min(static_cast<std::size_t>(n), limit) + 1);
    Plat_Vsnprintf(long_text.data(), long_text.size(), fmt ? fmt : "", again);
    text->assign(long_text.data());
  }
  va_end(again);
}

std::string Format(const char* fmt, va_list args, std::size_t limit = kMaxLine) {
  std::string text;
  Format_Into(&text, fmt, args, limit);
  return text;
}

// Marks around the converted parts while a line is formatted for zero
// stripping (report texts hold no control bytes): the number of a floating
// conversion, and the text of a %s conversion.
constexpr char kNumberOpen = '\x01', kNumberClose = '\x02';
constexpr char kTextOpen = '\x03', kTextClose = '\x04';

bool Is_Flag(char c) {
  return c == '-' || c == '+' || c == ' ' || c == '#' || c == '0' || c == '\'';
}
bool Is_Width(char c) {
  return (c >= '0' && c <= '9') || c == '*';
}
bool Is_Length(char c) {
  return c == 'h' || c == 'l' || c == 'L' || c == 'q' || c == 'j' || c == 'z' || c == 't';
}
bool Is_Floating(char c) {
  switch (c) {
    case 'f': case 'F': case 'e': case 'E': case 'g': case 'G': case 'a': case 'A':
      return true;
    default:
      return false;
  }
}

// The format with every floating conversion (f F e E g G a A) and every text
// conversion (s) between their marks, into *out; the arguments it takes do
// not change. A floating conversion with the flag # (the alternate form)
// stays unmarked: its number keeps every decimal it is formatted with, as
// the format's own text does (a length "%#.2f m" prints 2.00 m, not 2 m).
void Mark_Conversions(const char* fmt, std::string* out) {
  out->clear();
  for (const char* p = fmt;;) {
    const char* percent = strchrnul(p, '%');
    out->append(p, static_cast<std::size_t>(percent - p));
    p = percent;
    if (!*p) break;
    if (p[1] == '%') {
      out->append("%%", 2);
      p += 2;
      continue;
    }
    const char* q = p + 1;
    bool alternate = false;
    for (; *q && Is_Flag(*q); ++q) alternate = alternate || *q == '#';
    while (Is_Width(*q)) ++q;
    if (*q == '.') {
      ++q;
      while (Is_Width(*q)) ++q;
    }
    while (*q && Is_Length(*q)) ++q;
    if (!*q) {  // an unfinished conversion: left to the formatting as it stands
      out->append(p);
      break;
    }
    const bool floating = Is_Floating(*q) && !alternate;
    const bool text = *q == 's';
    if (floating || text) *out += floating ? kNumberOpen : kTextOpen;
    out->append(p, static_cast<std::size_t>(q + 1 - p));
    if (floating || text) *out += floating ? kNumberClose : kTextClose;
    p = q + 1;
  }
}

bool Is_Digit(char c) {
  return c >= '0' && c <= '9';
}

// Appends a text with the trailing zeros of its decimal numbers dropped (a
// point between digits ends with its number when only zeros follow it); the
// bytes between such points go over whole.
void Append_Stripped(std::string* out, const char* text, std::size_t n) {
  std::size_t start = 0;  // the first byte not yet appended
  for (std::size_t i = 0; i < n;) {
    const void* found = std::memchr(text + i, '.', n - i);
    if (!found) break;
    const std::size_t point = static_cast<std::size_t>(static_cast<const char*>(found) - text);
    i = point + 1;
    if (point == 0 || !Is_Digit(text[point - 1]) || point + 1 == n) continue;
    std::size_t end = point + 1;
    std::size_t keep = point;  // the point itself: nothing to keep
    for (; end < n && Is_Digit(text[end]); ++end)
      if (text[end] != '0') keep = end + 1;
    out->append(text + start, keep - start);
    start = i = end;
  }
  out->append(text + start, n - start);
}

// Assembles a stripped line from its parts: the format's own text as it
// stands, the numbers of floating conversions stripped, and in the texts of
// %s arguments (often numbers a caller formatted) the decimal numbers that
// are neither in lowered text (indices such as V_Ed,1.0) nor right after a
// letter or a comma. A point is a decimal point only between digits.
class Zero_Stripper {
 public:
  explicit Zero_Stripper(std::string* out) : out_(out) { out_->clear(); }
  // A run of the format's own text: appended whole, the codes followed as Put does.
  void Literals(const char* text, std::size_t n) {
    out_->append(text, n);
    Follow_Run(text, n);
  }
  // A number: no code byte in it, so following it only keeps its last byte
  // shown (after a code byte left open by the text before, byte by byte).
  void Number(const char* number, std::size_t n) {
    if (n == 0) return;
    // The first byte is never stripped; after an open code byte it is the code.
    const bool code = after_code_;
    if (code) Follow(number[0]);
    const std::size_t before = out_->size();
    Append_Stripped(out_, number, n);
    if (out_->size() > before + (code ? 1 : 0)) prev_ = static_cast<unsigned char>(out_->back());
  }
  void Text(const char* s, std::size_t size) {
    // Without a point nothing is stripped: the text goes over whole, its
    // codes followed as the bytes one by one would be.
    if (!std::memchr(s, '.', size)) {
      Literals(s, size);
      return;
    }
    for (std::size_t i = 0; i < size;) {
      // A run without digits and code bytes goes over whole; only its last
      // byte is followed (its first, after an open code byte, is the code).
      std::size_t plain = i;
      while (plain < size && !Digit(static_cast<unsigned char>(s[plain])) &&
             static_cast<unsigned char>(s[plain]) != 0xCE)
        ++plain;
      if (plain > i) {
        if (after_code_) {
          Put(s[i++]);
          continue;
        }
        out_->append(s + i, plain - i);
        prev_ = static_cast<unsigned char>(s[plain - 1]);
        i = plain;
        continue;
      }
      const unsigned char c = static_cast<unsigned char>(s[i]);
      if (c == 0xCE && i + 1 < size) {
        Put(s[i]);
        Put(s[i + 1]);
        i += 2;
        continue;
      }
      if (!Digit(c) || lowered_ || Digit(prev_) || Letter(prev_) || prev_ == ',') {
        Put(s[i++]);
        continue;
      }
      std::size_t j = i;
      while (j < size && Digit(s[j])) ++j;
      std::size_t k = j;
      if (j + 1 < size && s[j] == '.' && Digit(s[j + 1]))
        for (k = j + 1; k < size && Digit(s[k]);) ++k;
      Number(s + i, k - i);
      i = k;
    }
  }

 private:
  static bool Digit(unsigned char c) { return c >= '0' && c <= '9'; }
  static bool Letter(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c >= 0x80;
  }
  // Appends a byte and follows the codes: lowered from ╬\ to the next ╬/ or ╬r.
  void Put(char c) {
    Follow(c);
    *out_ += c;
  }
  // Follows a run: between the codes only the last byte shown counts, so
  // the codes are looked for and the bytes between them skipped.
  void Follow_Run(const char* text, std::size_t n) {
    std::size_t i = 0;
    while (i < n) {
      if (after_code_) {
        Follow(text[i++]);
        continue;
      }
      const void* code = std::memchr(text + i, 0xCE, n - i);
      if (!code) {
        prev_ = static_cast<unsigned char>(text[n - 1]);
        break;
      }
      const std::size_t k = static_cast<std::size_t>(static_cast<const char*>(code) - text);
      if (k > i) prev_ = static_cast<unsigned char>(text[k - 1]);
      Follow(text[k]);
      i = k + 1;
    }
  }
  void Follow(char c) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (after_code_) {
      if (c == '\\') lowered_ = true;
      if (c == '/' || c == 'r') lowered_ = false;
      after_code_ = false;
    } else if (u == 0xCE) {
      after_code_ = true;
    } else {
      prev_ = u;
    }
  }
  std::string* out_;
  bool lowered_ = false, after_code_ = false;
  unsigned char prev_ = 0;  // the last byte shown
};

// The first mark (a byte 1 to 4) from p on, or end. Eight bytes at a time:
// (w - 0x05..05) & ~w & 0x80..80 flags the bytes below 5, the lowest flag
// exactly (a borrow only runs upwards from a flagged byte); a zero byte is
// flagged too and stepped over.
const char* Next_Mark(const char* p, const char* end) {
  constexpr std::uint64_t kOnes = 0x0101010101010101u;
  while (std::endian::native == std::endian::little && end - p >= 8) {
    std::uint64_t w;
    std::memcpy(&w, p, sizeof w);
    const std::uint64_t below_5 = (w - 5 * kOnes) & ~w & (0x80 * kOnes);
    if (!below_5) {
      p += 8;
      continue;
    }
    p += __builtin_ctzll(below_5) / 8;
    if (*p != 0) return p;
    ++p;
  }
  while (p < end && static_cast<unsigned char>(*p) - 1u >= 4u) ++p;
  return p;
}

// Formats into *result at most `limit` characters (255 for lines); with the
// trailing-zero switch on, numbers lose their trailing zeros as Zero_Stripper
// says: the format's own text ("in der 1. Reihe", "V_Ed,1.0") is never
// touched.
void VFormat_Stripped_Into(std::string* result, const char* fmt, va_list args,
                           std::size_t limit = kMaxLine) {
  if (!sw.strip_zeros || !fmt) {
    Format_Into(result, fmt, args, limit);
    return;
  }
  {
    // The formatter tells where its converted parts went. Formats it leaves
    // to the C library (the flag # among them), long texts and texts that
    // hold a mark byte go the marked way below.
    char line[kMaxLine + 1];
    Plat_Conversion_Spans spans;
    va_list again;
    va_copy(again, args);
    const int n = Plat_Vsnprintf_Spans(line, sizeof line, fmt, again, &spans);
    va_end(again);
    if (n >= 0 && static_cast<std::size_t>(n) < sizeof line && Next_Mark(line, line + n) == line + n) {
      // The plain text is cut at the limit before its numbers are stripped.
      const std::size_t cut = std::min(static_cast<std::size_t>(n), limit);
      if (!std::memchr(line, '.', cut)) {  // no point: nothing to strip
        result->assign(line, cut);
        return;
      }
      Zero_Stripper out(result);
      std::size_t at = 0;
      for (int k = 0; k < spans.count && spans.span[k].begin < cut; ++k) {
        const Plat_Conversion_Span& part = spans.span[k];
        if (part.begin > at) out.Literals(line + at, part.begin - at);
        const std::size_t end = std::min(part.end, cut);
        if (part.floating)
          out.Number(line + part.begin, end - part.begin);
        else
          out.Text(line + part.begin, end - part.begin);
        at = end;
      }
      if (cut > at) out.Literals(line + at, cut - at);
      return;
    }
  }
  std::string marked;
  Mark_Conversions(fmt, &marked);
  va_list again;
  va_copy(again, args);
  char line[kMaxLine + 1];
  const int n = Plat_Vsnprintf(line, sizeof line, marked.c_str(), args);
  if (n < 0) {
    va_end(again);
    result->clear();
    return;
  }
  std::vector<char> long_text;
  const char* text = line;
  if (static_cast<std::size_t>(n) >= sizeof line) {
    long_text.resize(static_cast<std::size_t>(n) + 1);
    Plat_Vsnprintf(long_text.data(), long_text.size(), marked.c_str(), again);
    text = long_text.data();
  }
  va_end(again);
  // The plain text is cut at the limit before its numbers are stripped. A
  // converted part lies between its marks as one run of the text.
  Zero_Stripper out(result);
  static_assert(kNumberOpen == 1 && kNumberClose == 2 && kTextOpen == 3 && kTextClose == 4);
  auto is_mark = [](char c) { return static_cast<unsigned char>(c) - 1u < 4u; };
  const std::size_t length = static_cast<std::size_t>(n);
  char open = 0;  // the mark of the part being read, 0 in the format's text
  std::size_t plain = 0;
  for (std::size_t i = 0; i < length && plain < limit;) {
    const char c = text[i];
    if (is_mark(c)) {
      open = c == kNumberOpen || c == kTextOpen ? c : 0;
      ++i;
      continue;
    }
    // A run of bytes up to the next mark, as far as the limit allows.
    const std::size_t j = static_cast<std::size_t>(Next_Mark(text + i + 1, text + length) - text);
    const std::size_t run = std::min(j - i, limit - plain);
    if (open == kNumberOpen)
      out.Number(text + i, run);
    else if (open == kTextOpen)
      out.Text(text + i, run);
    else
      out.Literals(text + i, run);
    plain += run;
    i += run;
  }
}

std::string VFormat_Stripped(const char* fmt, va_list args, std::size_t limit = kMaxLine) {
  std::string text;
  VFormat_Stripped_Into(&text, fmt, args, limit);
  return text;
}

std::string Format_Stripped(const char* fmt, ...) OLI_PRINTF(1, 2);
std::string Format_Stripped(const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  std::string text = VFormat_Stripped(fmt, args);
  va_end(args);
  return text;
}

bool Ends_With_Newline(const std::string& s) {
  return !s.empty() && s.back() == '\n';
}

bool Holds_Code(const std::string& s, char code) {
  for (std::size_t i = 0; i + 1 < s.size(); ++i) {
    if (static_cast<unsigned char>(s[i]) == 0xCE) {
      if (s[i + 1] == code) return true;
      ++i;
    }
  }
  return false;
}

// A whole paragraph in the given style: the text, a line feed when it has
// none, the paragraph ended.
void Styled_Paragraph(FILE* file, int style, const std::string& text) {
  Oli_Para_Set_Style(static_cast<std::uint32_t>(style));
  if (Ends_With_Newline(text)) {
    Oli_Para_Write_Paragraph(file, text.c_str());
  } else {
    Oli_Para_Write_Paragraph(file, (text + '\n').c_str());
  }
}

void Shift(FILE* file, double cm) {
  OLI_setYPositionCM(file, 1, static_cast<float>(cm));
}

void Apply_Margins(FILE* file) {
  OLI_setMarginsCM(file, 1, sw.left_margin, sw.right_margin);
}

// A one-line block: a styled paragraph in the given style, or the classic
// block with its group counts and the shift that takes back its room.
void One_Line_Block(FILE* file, const std::string& text, int style, int headings, int lines,
                    double shift) {
  if (Oli_Format_Version > 334) {
    Styled_Paragraph(file, style, text);
    return;
  }
  Oli_Put_Table_Head(file, headings, 0, lines, Oli_Lead::kBlank);
  Utl_Fprintf(file, " %s", Ends_With_Newline(text) ? text.c_str() : (text + "\n").c_str());
  Utl_Fprintf(file, " 0 0 0 0\n");
  Shift(file, shift);
}

void Block_Line(FILE* file, const std::string& text) {
  if (file && sw.block_line) One_Line_Block(file, text, 3, 0, 1, -0.85);
}

// The bold "!!" at the right edge of the line just written.
void Mark_Right_Edge(FILE* file) {
  if (!file) return;
  Shift(file, -0.38);
  const double left = sw.left_margin;
  Oli_Set_Left_Margin(file, Oli_Get_Line_Width());
  Oli_Write_Line(file, "%s", "╬b!!"_cp);
  Oli_Set_Left_Margin(file, left);
}

int Clamp_Level(int level) {
  return level < 1 ? 1 : (level > 6 ? 6 : level);
}

void Recompute_Spacings() {
  for (int k = 0; k < 6; ++k) heads.spacing[k] = heads.kinds[k] == 1 ? 0.28 : 0.48;
}

// Closes bookmark levels as a heading of `level` requires.
void Close_Bookmark_Levels(FILE* file, int level) {
  int close = 0;
  if (heads.current_level == level)
    close = 1;
  else if (level < heads.current_level)
    close = heads.current_level - level + 1;
  for (int k = 0; k < close; ++k) OLI_setBookmark(file, 17, nullptr);
  heads.current_level = level;
}

// Classic record " 2 x y «text»".
void Heading_Record(FILE* file, double x, double y, const std::string& text, bool bold) {
  const double dx[4] = {0.0, 0.01, 0.0, 0.01};
  const double dy[4] = {0.0, 0.0, 0.01, 0.01};
  for (int k = 0; k < (bold ? 4 : 1); ++k)
    Utl_Fprintf(file, " 2 %lf %lf \xAE%s\xAF\n", x + dx[k], y + dy[k], text.c_str());
}

void Numbered_Heading(FILE* file, int level, const std::string& text, int bookmark_flag, int code) {
  const int l = level > 6 ? 6 : level;
  if (heads.depth < l) heads.depth = l;
  if (heads.depth < 1) heads.depth = 1;
  ++heads.counters[l - 1];
  for (int k = l; k < 6; ++k) heads.counters[k] = 0;

  const int style = l == 1 ? 5 : 4;
  const bool emphasised = l >= 2;      // styled: in ╬H...╬r
  const bool bold = l == 2 || l == 3;  // classic: four copies
  const double y = l == 1 ? 0.2 : 0.1;
  const double height = l == 1 ? 0.8 : 0.7;
  const double distance_after = l == 1 ? 0.1 : 0.0;

  if (!file) return;
  sw.left_margin = 0.0f;
  Apply_Margins(file);
  const bool styled = Oli_Format_Version >= 335;
  if (styled) Shift(file, 0.254);
  OLI_reserveSpaceCM(file, 3.0f);

  heads.number_text.clear();
  for (int k = 0; k < l; ++k) {
    char digits[16];
    char* const end = digits + sizeof digits;
    const char* first = Plat_Int_Digits_Backward(heads.counters[k], end);
    heads.number_text.append(first, static_cast<std::size_t>(end - first));
    heads.number_text += '.';
  }

  const bool inline_numbers = heads.options & 1;
  const bool text_only = heads.options & 2;
  double x = 0.0;
  for (int k = 0; k < heads.depth; ++k) x += heads.spacing[k];
  x += heads.depth == 3 ? 0.3 : (heads.depth == 4 ? 0.2 : 0.35);

  const bool set_bookmark = bookmark_flag && l <= heads.limit_a;
  std::string bookmark;
  if (set_bookmark) {
    if (!text_only) bookmark.append("╬@"_cp).append(heads.number_text).append(" ");
    bookmark += text;
  }

  if (styled) {
    std::string line;
    if (emphasised) line += "╬H"_cp;
    if (!text_only) {
      line += "╬@"_cp;
      line += heads.number_text;
      line += inline_numbers ? " " : "╬t"_cp;
    }
    line += text;
    line += emphasised ? "╬r\n"_cp : "\n";
    if (set_bookmark) OLI_setBookmark(file, code, bookmark.c_str());
    Oli_Para_Set_Style(static_cast<std::uint32_t>(style));
    if (!text_only && !inline_numbers) {
      const std::uint32_t kind = 17;
      Oli_Para_Set_Tabs(kind, nullptr, &x, 1);
    }
    if (distance_after != 0.0) {
      Oli_Para_Write_Text(file, line.c_str());
      Oli_Para_Add_Distance(distance_after);
      Oli_Para_End(file);
      Shift(file, distance_after);
    } else {
      Oli_Para_Write_Paragraph(file, line.c_str());
    }
  } else {
    Oli_Put_Untitled_Grafic_Head(file);
    Utl_Fprintf(file, "%d\n", -1);
    Utl_Fprintf(file, " %lf %lf %lf %lf\n", 0.0, kTextWidth, 0.0, height);
    Utl_Fprintf(file, " 7 %d\n", style);
    if (text_only) {
      Heading_Record(file, 0.0, y, text, bold);
    } else if (inline_numbers) {
      Heading_Record(file, 0.0, y, heads.number_text + " " + text, bold);
    } else {
      for (int k = 0; k < l; ++k)
        Heading_Record(file, k * heads.spacing[k], y, std::to_string(heads.counters[k]) + ".",
                       bold);
      Heading_Record(file, x, y, text, bold);
    }
    Utl_Fprintf(file, " -1\n");
    if (set_bookmark) {
      OLI_setBookmark(file, code, bookmark.c_str());
      OLI_setBookmark(file, 15, "");
    }
    Shift(file, -0.6);
  }
  sw.left_margin = static_cast<float>((inline_numbers || text_only) ? 0.0 : x);
  Apply_Margins(file);
}

// Level 0, or the numbered writer with its bookmark flag and code.
void Heading(FILE* file, int level, const std::string& text, int bookmark_flag, int code) {
  if (level == 0) {
    Shift(file, 0.114);
    const std::uint32_t style = Oli_Para_Get_Style();
    Oli_Para_Set_Style(4);
    std::string line;
    line.assign("╬H"_cp).append(text).append("╬r\n"_cp);
    Oli_Para_Write_Text(file, line.c_str());
    Oli_Para_Set_Style(style);
    Oli_Para_End(file);
    return;
  }
  Numbered_Heading(file, level, text, bookmark_flag, code);
  if (level == 1) Shift(file, -0.19);
}

// Does the relation hold for the difference d (already rounded)?
bool Relation_Holds(const char* relation, double d) {
  if (!relation) return true;
  if (!std::strcmp(relation, "<=") || !std::strcmp(relation, "=<")) return !(d > 0);
  if (!std::strcmp(relation, ">=") || !std::strcmp(relation, "=>")) return !(d < 0);
  if (!std::strcmp(relation, "<")) return d < 0;
  if (!std::strcmp(relation, ">")) return d > 0;
  return true;
}

// Two compared values with the decimals that tell them apart, each followed
// by the unit when there is one.
std::string Format_Pair(double a, char sign, double b, int n, const char* unit = nullptr) {
  const int k = Oli_Pair_Decimals(a, sign, b, n);
  if (unit) return Format_Stripped("%.*f %s %c %.*f %s", k, a, unit, sign, k, b, unit);
  return Format_Stripped("%.*f %c %.*f", k, a, sign, k, b);
}

void Apply_Row_Tabs() {
  Oli_Para_Set_Style(static_cast<std::uint32_t>(sw.row_style));
  if (!rows.tabs.empty())
    Oli_Para_Set_Tabs(2, nullptr, rows.tabs.data(), static_cast<int>(rows.tabs.size()));
}

}  // namespace

// ------------------------------------------------------------ switches

void Oli_Set_Format_Version(int version) {
  Oli_Format_Version = version;
}
int Oli_Get_Format_Version() {
  return Oli_Format_Version;
}
void Oli_Set_Line_Switch(int on) {
  sw.line = on;
}
int Oli_Get_Line_Switch() {
  return sw.line;
}
void Oli_Set_Block_Line_Switch(int on) {
  sw.block_line = on;
}
int Oli_Get_Block_Line_Switch() {
  return sw.block_line;
}
void Oli_Set_Legend_Switch(int on) {
  sw.legend = on;
}
int Oli_Get_Legend_Switch() {
  return sw.legend;
}
void Oli_Set_Literature_Switch(int on) {
  sw.literature = on;
}
int Oli_Get_Literature_Switch() {
  return sw.literature;
}
void Oli_Set_Version_Text_Source(Oli_Version_Text_Func source) {
  version_text_source = source;
}

// ------------------------------------------------------------ lines

std::string Oli_Strip_Trailing_Zeros(const std::string& text) {
  std::string out;
  Append_Stripped(&out, text.data(), text.size());
  return out;
}

namespace {

// Whether a text holds ² or ³ (most lines hold neither).
bool Holds_Superscript_Sign(const std::string& text) {
  return std::memchr(text.data(), 0xFD, text.size()) || std::memchr(text.data(), 0xFA, text.size());
}

// Appends text with each ² and ³ (0xFD, 0xFA) replaced by a raised 2 or 3
// and the codes open before it opened again behind it, in one pass over
// both signs: a replacement leaves the same codes open as before it, so
// the second sign's replacements see what they would see after the first's.
void Append_Superscripts(std::string* out, const char* s, std::size_t n) {
  static const char kReopen[] = {'\\', '/', '_', 'u', 'b', 's'};
  long last_r = -1;
  long last_code[std::size(kReopen)];  // where each code to reopen was set last
  for (long& v : last_code) v = -1;
  for (std::size_t i = 0; i < n;) {
    // The bytes up to the next code or sign go over whole.
    std::size_t j = i;
    while (j < n && static_cast<unsigned char>(s[j]) != 0xCE &&
           static_cast<unsigned char>(s[j]) != 0xFD && static_cast<unsigned char>(s[j]) != 0xFA)
      ++j;
    out->append(s + i, j - i);
    i = j;
    if (i == n) break;
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c == 0xCE) {
      if (i + 1 == n) {  // a code byte at the very end is only a byte
        *out += s[i++];
        continue;
      }
      const unsigned char code = static_cast<unsigned char>(s[i + 1]);
      if (code == 'r') {
        last_r = static_cast<long>(i);
      } else {
        for (std::size_t k = 0; k < std::size(kReopen); ++k)
          if (static_cast<unsigned char>(kReopen[k]) == code) last_code[k] = static_cast<long>(i);
      }
      out->append(s + i, 2);
      i += 2;
      continue;
    }
    *out += "╬/"_cp;
    *out += c == 0xFD ? '2' : '3';
    *out += "╬r"_cp;
    for (std::size_t k = 0; k < std::size(kReopen); ++k) {
      if (last_code[k] > last_r) {
        *out += '\xCE';
        *out += kReopen[k];
      }
    }
    ++i;
  }
}

}  // namespace

std::string Oli_Expand_Superscripts(const std::string& text) {
  if (!Holds_Superscript_Sign(text)) return text;
  std::string out;
  out.reserve(text.size() + 64);
  Append_Superscripts(&out, text.data(), text.size());
  return out;
}

int Oli_Format_Text(char* out, std::size_t size, const char* fmt, ...) {
  if (!out || size == 0) return 0;
  va_list args;
  va_start(args, fmt);
  const std::string text = VFormat_Stripped(fmt, args, static_cast<std::size_t>(-1) / 2);
  va_end(args);
  const std::size_t n = std::min(text.size(), size - 1);
  std::memcpy(out, text.data(), n);
  out[n] = '\0';
  return static_cast<int>(n);
}

const std::string& Oli_Get_Line_Buffer() {
  return line_buffer;
}

namespace {

// The text of a line into line_buffer: formatted, zeros stripped,
// superscripts expanded.
void Format_Line(const char* fmt, va_list args) {
  std::string text;
  VFormat_Stripped_Into(&text, fmt, args);
  if (Holds_Superscript_Sign(text)) {
    line_buffer.clear();
    Append_Superscripts(&line_buffer, text.data(), text.size());
  } else {
    line_buffer.swap(text);
  }
}

// Where the last line of a text starts (a line feed at its end ends it).
std::size_t Last_Line_Start(const std::string& text) {
  if (text.size() < 2) return 0;
  const std::size_t feed = text.rfind('\n', text.size() - 2);
  return feed == std::string::npos ? 0 : feed + 1;
}

// line_buffer as a text line (or lines) of the list; a conclusion with the
// conclusion mark right before its last line.
void Put_Line(FILE* file, bool conclusion) {
  if (!file || !sw.line) return;
  const std::string& line = line_buffer;
  const std::size_t last = conclusion ? Last_Line_Start(line) : 0;
  if (Oli_Format_Version > 334) {
    if (!conclusion) {
      Styled_Paragraph(file, sw.text_style, line);
      return;
    }
    // The block opened (with the lines before the last), the mark, the
    // last line and the block's end: one paragraph, as without the mark.
    Oli_Para_Set_Style(static_cast<std::uint32_t>(sw.text_style));
    Oli_Para_Write_Text(file, line.substr(0, last).c_str());
    Oli_Put_Conclusion_Mark(file);
    Styled_Paragraph(file, sw.text_style, line.substr(last));
    return;
  }
  const bool raised = Holds_Code(line, '_');
  Oli_Put_Text_Block_Head(file, Oli_Lead::kBlank);
  const std::string text = Ends_With_Newline(line) ? line : line + "\n";
  if (conclusion) {
    if (last > 0) Utl_Fprintf(file, " %s", text.substr(0, last).c_str());
    Oli_Put_Conclusion_Mark(file);
    Utl_Fprintf(file, "%s%s", last > 0 ? "" : " ", text.c_str() + last);
  } else {
    Utl_Fprintf(file, " %s", text.c_str());
  }
  if (raised) Utl_Fprintf(file, " \n");
  Oli_Put_End_Of_Text(file);
  if (raised) Shift(file, -0.38);
  Shift(file, -kOliGapAfterTableCM);
}

}  // namespace

void Oli_Write_Line(FILE* file, const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  Format_Line(fmt, args);
  va_end(args);
  Put_Line(file, false);
}

void Oli_Write_Conclusion(FILE* file, const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  Format_Line(fmt, args);
  va_end(args);
  Put_Line(file, true);
}

void Oli_Write_Conclusion_Marked(FILE* file, const char* text) {
  Oli_Write_Conclusion(file, "%s", text ? text : "");
  Mark_Right_Edge(file);
}

void Oli_Write_Line_Marked(FILE* file, const char* text, int no_mark) {
  Oli_Write_Line(file, "%s", text ? text : "");
  if (!no_mark) Mark_Right_Edge(file);
}

void Oli_Write_Block_Line(FILE* file, const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  const std::string text = Format(fmt, args);
  va_end(args);
  Block_Line(file, text);
}

void Oli_Write_Block_Conclusion(FILE* file, const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  const std::string text = Format(fmt, args);
  va_end(args);
  if (!file || !sw.block_line) return;
  if (Oli_Format_Version <= 334) {
    Block_Line(file, text);
    return;
  }
  // The block opened, the mark, the line and the block's end: one paragraph.
  Oli_Para_Set_Style(3);
  Oli_Para_Write_Text(file, "");
  Oli_Put_Conclusion_Mark(file);
  Styled_Paragraph(file, 3, text);
}

void Oli_Write_Block_Line_Forced(FILE* file, const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  std::string text = Format(fmt, args);
  va_end(args);
  const int saved = sw.block_line;
  sw.block_line = 1;
  Block_Line(file, text);
  sw.block_line = saved;
}

void Oli_Write_Heading_Line(FILE* file, const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  std::string text = Format(fmt, args);
  va_end(args);
  if (file) One_Line_Block(file, text, 5, 1, 0, -0.9);
}

void Oli_Write_Tabbed_Line(FILE* file, double position, const char* text) {
  if (!file) return;
  Oli_Para_Set_Style(static_cast<std::uint32_t>(sw.text_style));
  Oli_Para_Set_Tabs(50, nullptr, &position, 1);
  Oli_Para_Write_Text(file, text ? text : "");
  Oli_Para_Clear_Tabs();
  Oli_Para_End(file);
}

void Oli_Write_Tabbed_Line_Format(FILE* file, double position, const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  std::string text = Format(fmt, args);
  va_end(args);
  Oli_Write_Tabbed_Line(file, position, text.c_str());
}

void Oli_Write_Version_Line(FILE* file, const char* name) {
  if (!file) return;
  const char* version = version_text_source ? version_text_source(name ? name : "") : nullptr;
  std::string text;
  if (version) {
    text = version;
  } else {
    std::string upper = name ? name : "";
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    text = upper + " Version: ???";
  }
  if (text.empty()) return;
  const float left = sw.left_margin;
  OLI_setMarginsCM(file, 1,
                   static_cast<float>(left - static_cast<double>(text.size()) * 0.13333 + 18.0),
                   sw.right_margin);
  Oli_Write_Block_Line(file, "%s", text.c_str());
  OLI_setMarginsCM(file, 1, left, sw.right_margin);
}

// ------------------------------------------------------------ headings

void Oli_Write_Heading(FILE* file, int level, const char* fmt, ...) {
  if (!file || level < 0) return;
  const int limit = std::min(heads.limit_a - 1, heads.limit_b);
  const bool allowed = level >= 1 && level <= limit;
  if (allowed) Close_Bookmark_Levels(file, level);
  va_list args;
  va_start(args, fmt);
  std::string text = Format(fmt, args);
  va_end(args);
  Heading(file, level, text, 1, allowed ? 16 : 0);
}

void Oli_Write_Heading_Plain(FILE* file, int level, const char* fmt, ...) {
  if (!file || level < 0) return;
  va_list args;
  va_start(args, fmt);
  std::string text = Format(fmt, args);
  va_end(args);
  Heading(file, level, text, 0, 0);
}

void Oli_Write_Heading_Bookmarked(FILE* file, int level, int code, const char* fmt, ...) {
  if (!file || level < 0) return;
  va_list args;
  va_start(args, fmt);
  std::string text = Format(fmt, args);
  va_end(args);
  Heading(file, level, text, 1, code);
}

void Oli_Close_Bookmarks(FILE* file) {
  if (!file) return;
  for (int k = 1; k <= heads.current_level; ++k) OLI_setBookmark(file, 17, nullptr);
}

void Oli_Reset_Writer() {
  sw = Oli_Output_Switches{};
  heads = Oli_Heading_State{};
  rows = Tab_Rows{};
  Oli_Clear_Positions();
  line_buffer.clear();
  Oli_Para_Reset();
  Oli_Reset_Table_Settings();
  Oli_Clear_Legend();
  Oli_Clear_Literature();
  Oliplot_Reset_State();
}

void Oli_Init_Headings(int depth, int kind, int options) {
  for (int& c : heads.counters) c = 0;
  heads.depth = std::min(depth, 6);
  for (int& k : heads.kinds) k = kind;
  Recompute_Spacings();
  heads.current_level = -1;
  heads.options = options & 3;
}

void Oli_Set_Heading_Kinds(const int* kinds) {
  if (!kinds) return;
  for (int k = 0; k < heads.depth && k < 6; ++k) heads.kinds[k] = kinds[k];
  Recompute_Spacings();
}

int Oli_Get_Heading_Counter(int level) {
  return heads.counters[Clamp_Level(level) - 1];
}
void Oli_Set_Heading_Counter(int level, int n) {
  heads.counters[Clamp_Level(level) - 1] = n;
}
void Oli_Count_Heading(int level) {
  ++heads.counters[Clamp_Level(level) - 1];
}
void Oli_Set_Bookmark_Depth(int n) {
  heads.limit_a = n;
}
void Oli_Set_Bookmark_Limit(int n) {
  heads.limit_b = n;
}
void Oli_Heading_Text_Only_On() {
  heads.options |= 2;
}
void Oli_Heading_Text_Only_Off() {
  heads.options &= ~2;
}
const char* Oli_Get_Heading_Number_Text() {
  return heads.number_text.c_str();
}

// ------------------------------------------------------------ positions

void Oli_Advance_Lines(FILE* file, double n) {
  if (file) OLI_setYPositionCM(file, 1, static_cast<float>(n * kOliLineCM));
}
void Oli_Shift_Position(FILE* file, double cm) {
  if (file) Shift(file, cm);
}
void Oli_Reset_Position(FILE* file) {
  if (file) OLI_setYPositionCM(file, 4, 0.0f);
}
void Oli_Reserve_Lines(FILE* file, double n) {
  if (file) OLI_reserveSpaceCM(file, static_cast<float>(n * kOliLineCM));
}
void Oli_Reserve_Small_Lines(FILE* file, double n) {
  if (file) OLI_reserveSpaceCM(file, static_cast<float>(n * 0.286));
}

int Oli_Store_Position(FILE* file) {
  if (!file) return -1;
  for (int slot = 0; slot < 10; ++slot) {
    if (!Oli_Position_Slots[slot]) {
      Oli_Position_Slots[slot] = true;
      OLI_storeYPosition(file, slot);
      return slot;
    }
  }
  Utl_Debug_Printf("Fehler in 'ioliwrt': Kein Positionierungsindex mehr frei!\n");
  std::fflush(nullptr);
  return -1;
}

void Oli_Restore_Position(FILE* file, int slot) {
  if (!file || slot < 0 || slot > 9) return;
  if (Oli_Position_Slots[slot]) OLI_restoreYPosition(file, slot);
  Oli_Position_Slots[slot] = false;
}

void Oli_Peek_Position(FILE* file, int slot) {
  if (!file || slot < 0 || slot > 9) return;
  if (Oli_Position_Slots[slot]) OLI_restoreYPosition(file, slot);
}

void Oli_Free_Position(int slot) {
  if (slot >= 0 && slot <= 9) Oli_Position_Slots[slot] = false;
}

void Oli_Clear_Positions() {
  for (bool& s : Oli_Position_Slots) s = false;
}

// ------------------------------------------------------------ margins

void Oli_Set_Left_Margin(FILE* file, double cm) {
  if (!file) return;
  sw.left_margin = static_cast<float>(cm);
  Apply_Margins(file);
}

void Oli_Set_Right_Margin(FILE* file, double cm) {
  if (!file) return;
  sw.right_margin = static_cast<float>(cm);
  Apply_Margins(file);
}

double Oli_Get_Left_Margin() {
  return sw.left_margin;
}
double Oli_Get_Right_Margin() {
  return sw.right_margin;
}

int Oli_Chars_Per_Line(int style) {
  const int chars = Oli_View_Style_Chars(style);
  return static_cast<int>(std::lround(chars * (kTextWidth - sw.left_margin) / kTextWidth));
}

int Oli_Chars_Per_Line_Current() {
  return Oli_Chars_Per_Line(sw.text_style);
}
void Oli_Set_Text_Style(int style) {
  sw.text_style = style;
}
int Oli_Get_Text_Style() {
  return sw.text_style;
}
void Oli_Set_Strip_Zeros(int on) {
  sw.strip_zeros = on;
}
int Oli_Get_Strip_Zeros() {
  return sw.strip_zeros;
}

int Oli_Text_Width(const char* text) {
  if (!text) return 0;
  // The printed characters (as MT_String_Length counts them) and those of
  // them raised or lowered, in one pass.
  int n = 0, k = 0;
  bool script = false;
  for (const char* p = text; *p; ++p) {
    if (static_cast<unsigned char>(*p) == 0xCE) {
      if (!p[1]) break;
      ++p;
      if (*p == '\\' || *p == '/') script = true;
      if (*p == 'r') script = false;
      continue;
    }
    ++n;
    if (script) ++k;
  }
  return n - static_cast<int>(k * 0.19999999999999996);
}

int Oli_Trimmed_Length(const char* text) {
  if (!text) return 0;
  int n = static_cast<int>(std::strlen(text));
  while (n > 0 && text[n - 1] == ' ') --n;
  return n;
}

// ------------------------------------------------------------ comparisons

char Oli_Compare_Sign(double a, double b, int n) {
  if (Round_To_Decimals(std::fabs(a - b), n) == 0.0) return '=';
  return Round_To_Decimals(a - b, n) < 0.0 ? '<' : '>';
}

int Oli_Pair_Decimals(double a, char sign, double b, int n) {
  if (sign == '=') return n;
  constexpr int kMoreDigits = 3;
  for (int k = std::max(n, 0); k < std::max(n, 0) + kMoreDigits; ++k) {
    char text_a[400], text_b[400];
    Plat_Snprintf(text_a, sizeof text_a, "%.*f", k, a);
    Plat_Snprintf(text_b, sizeof text_b, "%.*f", k, b);
    if (std::strcmp(text_a, text_b) != 0) return k;
  }
  return std::max(n, 0) + kMoreDigits;
}

const char* Oli_Format_Comparison(double a, double b, int n, double tolerance, int mode,
                                  const char* symbol, const char* unit) {
  static char buffer[512];
  char sign;
  if (Round_To_Decimals(std::fabs(a - b), n) == 0.0)
    sign = '=';
  else if ((Round_To_Decimals(a, 5) != 0.0 && std::fabs(1.0 - b / a) < tolerance) ||
           (b != 0.0 && std::fabs(1.0 - a / b) < tolerance))
    sign = static_cast<char>(247);
  else
    sign = Round_To_Decimals(a - b, n) < 0.0 ? '<' : '>';
  const std::string pair = Format_Pair(a, sign, b, n, unit);
  Plat_Snprintf(buffer, sizeof buffer, "%s", pair.c_str());
  if (!symbol) return buffer;
  const double d = Round_To_Decimals(a - b, n);
  const double* value = nullptr;
  switch (mode) {
    case 2:
      value = d > 0 ? &a : nullptr;
      break;
    case 3:
      value = d < 0 ? &b : nullptr;
      break;
    case 4:
      value = d > 0 ? &b : nullptr;
      break;
    default:
      value = d < 0 ? &a : nullptr;
      break;
  }
  if (value) {
    std::size_t len = std::strlen(buffer);
    const std::string suffix =
        Format_Stripped("  \x88 %s = %.*f %s", symbol, n, *value, unit ? unit : "");
    Plat_Snprintf(buffer + len, sizeof buffer - len, "%s", suffix.c_str());
  }
  return buffer;
}

char* Oli_Format_Check(const char* symbol, double a, const char* relation, double b, int n,
                       char* out) {
  if (!out) return out;
  std::string text = Format_Pair(a, Oli_Compare_Sign(a, b, n), b, n);
  if (!Relation_Holds(relation, Round_To_Decimals(a - b, n)))
    text += Format_Stripped("  \x88  %s = %.*f", symbol ? symbol : "", n, b);
  Plat_Snprintf(out, 256, "%s", text.c_str());
  return out;
}

int Oli_Write_Comparison_Line(FILE* file, const char* left, double a, const char* relation,
                              double b, int n, const char* right, const char* unit,
                              const char* fail_text) {
  const std::string comparison = Format_Pair(a, Oli_Compare_Sign(a, b, n), b, n);
  const bool holds = Relation_Holds(relation, Round_To_Decimals(a - b, n));
  const char* code = holds ? "" : "╬b"_cp;
  const char* last = holds ? unit : fail_text;
  Oli_Write_Line(file, "%s %s%s╬r %s %s%s"_cp, left ? left : "", code, comparison.c_str(),
                 right ? right : "", code, last ? last : "");
  if (!holds && fail_text) Mark_Right_Edge(file);
  return holds ? 1 : 0;
}

// ------------------------------------------------------------ tabbed rows

void Oli_Set_Row_Style(int style) {
  sw.row_style = style;
}
int Oli_Get_Row_Style() {
  return sw.row_style;
}

void Oli_Begin_Tab_Row(int n, const double* positions) {
  if (rows.open) rows.pending_close = true;
  rows.tabs.clear();
  rows.first_without_tab = false;
  if (n > 0 && positions) {
    int first = 0;
    if (Round_To_Decimals(positions[0], 2) == 0.0) {
      rows.first_without_tab = true;
      first = 1;
    }
    rows.tabs.assign(positions + first, positions + n);
  }
  rows.cells = n;
  rows.current = 0;
  rows.open = true;
  if (!rows.pending_close) Apply_Row_Tabs();
}

void Oli_Begin_Tab_Row2(double p1, double p2) {
  const double p[2] = {p1, p2};
  Oli_Begin_Tab_Row(2, p);
}

void Oli_Begin_Tab_Row3(double p1, double p2, double p3) {
  const double p[3] = {p1, p2, p3};
  Oli_Begin_Tab_Row(3, p);
}

void Oli_Write_Cell(FILE* file, const char* fmt, ...) {
  if (!file || !rows.open) return;
  if (rows.pending_close) {
    // Rows begun again while open: the open paragraph ends, the new rows go on.
    Oli_Para_End(file);
    rows.pending_close = false;
    Apply_Row_Tabs();
  } else {
    Oli_Para_Set_Style(static_cast<std::uint32_t>(sw.row_style));
  }
  va_list args;
  va_start(args, fmt);
  std::string cell = Format(fmt, args);
  va_end(args);
  const bool last = rows.current >= rows.cells - 1;
  if (last) cell += '\n';
  const bool tab = !(rows.current == 0 && rows.first_without_tab);
  Oli_Para_Write_Text(file, ((tab ? "╬t"_cp : "") + cell).c_str());
  rows.current = last ? 0 : rows.current + 1;
}

void Oli_End_Tab_Rows(FILE* file) {
  if (file) Oli_Para_End(file);
  rows = Tab_Rows{};
}
