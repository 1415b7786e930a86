// Reader and text rendering of the output list (grammar in oli_reader.h).
//
// The parser walks the list line by line, as it is read in steps, and hands
// on every block it can read as soon as it is read (the view renders and
// drops it, so that the reading ends where the text reaches its bound); a
// malformed block is reported with its line and skipped up to the next
// keyword. The renderer lays the blocks out as lines of a fixed-pitch text:
// one byte of the list is one column (formatting codes take none), so the
// character columns that the table writer computes stay aligned.
#include "platform/oli_reader.h"
#include "platform/oli_pictures.h"
#include "platform/oli_words.h"
#include "platform/winrt.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <unordered_set>

namespace {

constexpr double kCharsPerCm = 106.0 / 17.0;  // text style: 106 characters on 17 cm
constexpr double kLineHeight = 0.38;          // one text line in cm

// A list read from disk may hold any number where a count or a position
// stands: numbers are clamped before they become integers, and the rendering
// keeps indents, tab stops and vertical gaps within these bounds.
constexpr int kMaxCount = 1000000000;
constexpr int kMaxColumn = 1000;
constexpr long kMaxGapLines = 100;
// Lines outside any block that are kept (and shown) at most.
constexpr long kMaxStrayLines = 1000;

int To_Int(double v, int lo = -kMaxCount, int hi = kMaxCount) {
  if (!(v >= lo)) return lo;  // NaN too
  if (v > hi) return hi;
  return static_cast<int>(v);
}

unsigned To_Word(double v) {
  if (!(v >= 0.0)) return 0;
  if (v > 4294967295.0) return 0xFFFFFFFFu;
  return static_cast<unsigned>(v);
}

// A length in cm as a column of the text, within 0..kMaxColumn.
int Column_Of_Cm(double cm) {
  return To_Int(std::round(cm * kCharsPerCm), 0, kMaxColumn);
}

// ---------------------------------------------------------------- lines

// What a read may hold: each line kept in a block costs 1 (and one more
// per KB where by_size), each block 1. A read whose budget is spent stops
// at the next line, as if the list ended there, and says so (stopped);
// errors that the early end would raise are not errors of the list and are
// dropped.
struct Read_Budget {
  long long left = -1;  // negative: no bound
  bool by_size = true;
  bool stopped = false;
  void Charge(std::size_t bytes) {
    const long long cost = 1 + (by_size ? static_cast<long long>(bytes / 1024) : 0);
    if (left >= 0) left = std::max(0LL, left - cost);
  }
};

// The lines of a list, one at a time, from its bytes in memory or read from
// an open file in steps (so that what lies behind the point where the
// reading stops is never read). A line longer than any the writers make is
// cut (kOliViewMaxLineBytes); the numbers of the cut lines are kept.
class Lines {
 public:
  Lines(std::string_view bytes, Read_Budget* budget) : chunk_(bytes), budget_(budget) { Next(); }
  // Takes the descriptor of a file opened to read and closes it.
  Lines(int fd, Read_Budget* budget) : fd_(fd), budget_(budget) { Next(); }
  ~Lines() {
    if (fd_ >= 0) ::close(fd_);
  }
  Lines(const Lines&) = delete;
  Lines& operator=(const Lines&) = delete;

  bool At_End() const { return at_end_; }
  // The current line without its line feed and a carriage return before it.
  std::string_view Line() const { return at_end_ ? std::string_view() : std::string_view(line_); }
  // The line before the current one (valid up to the next step).
  std::string_view Previous() const { return previous_; }
  int Line_No() const { return number_; }  // 1-based; one past the last at the end
  Read_Budget* Budget() const { return budget_; }
  const std::vector<int>& Cut_Lines() const { return cut_lines_; }
  int Read_Error() const { return read_error_; }  // errno of a failed read, 0 when none
  bool Over_Size() const { return over_size_; }  // the file grew past kOliViewMaxFileBytes

  void Next() {
    if (at_end_) return;
    if (number_ > 0) std::swap(previous_, line_);
    ++number_;
    bool any = false, cut = false;
    line_.clear();
    std::size_t length = 0;
    char last = 0;
    while (Fill()) {
      any = true;
      const char* p = chunk_.data() + pos_;
      const std::size_t n = chunk_.size() - pos_;
      const char* feed = static_cast<const char*>(std::memchr(p, '\n', n));
      const std::size_t take = feed ? static_cast<std::size_t>(feed - p) : n;
      if (line_.size() < kOliViewMaxLineBytes)
        line_.append(p, std::min(take, kOliViewMaxLineBytes - line_.size()));
      if (take > 0) last = p[take - 1];
      length += take;
      pos_ += take + (feed ? 1 : 0);
      if (feed) break;
    }
    if (any && budget_->left == 0) budget_->stopped = true;
    if (!any || budget_->stopped) {
      at_end_ = true;
      line_.clear();
      return;
    }
    if (last == '\r') {
      --length;
      if (line_.size() > length) line_.pop_back();
    }
    cut = length > kOliViewMaxLineBytes;
    if (cut) cut_lines_.push_back(number_);
  }

 private:
  // Bytes at pos_ in chunk_; false at the end of the list.
  bool Fill() {
    if (pos_ < chunk_.size()) return true;
    if (fd_ < 0) return false;
    if (read_ > kOliViewMaxFileBytes) {
      over_size_ = true;
      return false;
    }
    buffer_.resize(1 << 16);
    ssize_t n;
    do n = ::read(fd_, buffer_.data(), buffer_.size());
    while (n < 0 && errno == EINTR);
    if (n <= 0) {
      if (n < 0) read_error_ = errno;
      ::close(fd_);
      fd_ = -1;
      return false;
    }
    read_ += n;
    chunk_ = std::string_view(buffer_.data(), static_cast<std::size_t>(n));
    pos_ = 0;
    return true;
  }

  std::string_view chunk_;
  std::size_t pos_ = 0;
  int fd_ = -1;
  std::vector<char> buffer_;
  long long read_ = 0;
  int read_error_ = 0;
  bool over_size_ = false;
  Read_Budget* budget_;
  std::string line_, previous_;
  int number_ = 0;
  bool at_end_ = false;
  std::vector<int> cut_lines_;
};

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

bool Is_Layout_Line(std::string_view line) {
  return line.substr(0, std::strlen(Oli_Layout_Record_Prefix)) == Oli_Layout_Record_Prefix;
}

enum Keyword { kNone, kTable, kEndOfText, kGrafic, kPara, kXYPlot, kNewPage, kContents, kInclude };

Keyword Keyword_Of(std::string_view line) {
  if (line.empty() || line[0] != '#') return kNone;
  std::string_view word = Trim(line);
  static const struct {
    const char* text;
    Keyword keyword;
  } kWords[] = {{kOliShowTable, kTable},   {kOliEndOfText, kEndOfText}, {kOliShowGrafic, kGrafic},
                {kOliShowPara, kPara},     {kOliShowXYPlot, kXYPlot},     {kOliNewPage, kNewPage},
                {kOliContents, kContents}, {kOliInclude, kInclude}};
  for (const auto& w : kWords)
    if (word == w.text) return w.keyword;
  return kNone;
}

// One number: decimal (C locale) or hexadecimal with "0x".
bool Parse_Number(std::string_view field, double* value) {
  bool negative = false;
  std::string_view digits = field;
  if (!digits.empty() && (digits[0] == '-' || digits[0] == '+')) {
    negative = digits[0] == '-';
    digits.remove_prefix(1);
  }
  if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
    unsigned long long v = 0;
    auto r = std::from_chars(digits.data() + 2, digits.data() + digits.size(), v, 16);
    if (r.ec != std::errc() || r.ptr != digits.data() + digits.size()) return false;
    *value = negative ? -static_cast<double>(v) : static_cast<double>(v);
    return true;
  }
  if (!field.empty() && field[0] == '+') field.remove_prefix(1);
  auto r = std::from_chars(field.data(), field.data() + field.size(), *value);
  return r.ec == std::errc() && r.ptr == field.data() + field.size();
}

// All blank-separated fields of a line as numbers; false when one is not.
bool Parse_Numbers(std::string_view line, std::vector<double>* out) {
  out->clear();
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    if (i >= line.size()) break;
    std::size_t j = i;
    while (j < line.size() && line[j] != ' ' && line[j] != '\t') ++j;
    double v = 0;
    if (!Parse_Number(line.substr(i, j - i), &v)) return false;
    out->push_back(v);
    i = j;
  }
  return !out->empty();
}

// ---------------------------------------------------------------- parser

class Parser {
 public:
  // Blocks go to sink as they are read; errors to *errors (the cut lines
  // first, as the list's first errors).
  Parser(Lines& lines, std::vector<std::string>* errors,
         const std::function<void(Oli_View_Block&&)>& sink)
      : lines_(lines), errors_(errors), sink_(sink) {}

  void Run() {
    std::vector<std::string> errors;
    std::swap(errors, *errors_);
    Parse();
    for (int k : lines_.Cut_Lines())
      errors.push_back("line " + std::to_string(k) + ": line longer than " +
                       std::to_string(kOliViewMaxLineBytes) + " bytes, cut there");
    errors.insert(errors.end(), std::make_move_iterator(errors_->begin()),
                  std::make_move_iterator(errors_->end()));
    if (lines_.Read_Error() != 0)
      errors.push_back(std::string("cannot read the rest (") + std::strerror(lines_.Read_Error()) +
                       ")");
    if (lines_.Over_Size())
      errors.push_back("larger than " + std::to_string(kOliViewMaxFileBytes / (1024 * 1024)) +
                       " MB, read up to there");
    *errors_ = std::move(errors);
  }

 private:
  void Parse() {
    while (!At_End()) {
      std::string_view line = lines_.Line();
      if (Trim(line).empty()) {
        lines_.Next();
        continue;
      }
      if (Is_Layout_Line(line)) {
        Oli_View_Block b;
        b.kind = Oli_View_Kind::Layout;
        b.line = Line_No();
        b.text = std::string(line);
        if (!Oli_View_Parse_Layout(line, &b.layout)) Error(b.line, "malformed layout record");
        lines_.Next();
        Push(std::move(b));
        continue;
      }
      switch (Keyword_Of(line)) {
        case kTable:
          Read_Table();
          break;
        case kPara:
          Read_Para_Chain();
          break;
        case kGrafic:
          Read_Graphic();
          break;
        case kXYPlot:
          Read_XY_Plot();
          break;
        case kNewPage:
          Simple(Oli_View_Kind::New_Page, false);
          break;
        case kContents:
          Simple(Oli_View_Kind::Contents, true);
          break;
        case kInclude:
          Simple(Oli_View_Kind::Include, true);
          break;
        case kEndOfText:
          Error(Line_No(), "#END_OF_TEXT outside a block");
          lines_.Next();
          break;
        case kNone: {
          // A damaged list may be nothing but such lines: the first are
          // kept and shown, the rest only counted.
          if (++stray_ <= kMaxStrayLines) {
            Oli_View_Block b;
            b.kind = Oli_View_Kind::Stray;
            b.line = Line_No();
            b.text = std::string(line);
            Error(b.line, line[0] == '#' ? "unknown keyword" : "text outside a block");
            lines_.Next();
            Push(std::move(b));
          } else {
            lines_.Next();
          }
          break;
        }
      }
    }
    if (stray_ > kMaxStrayLines)
      errors_->push_back(std::to_string(stray_ - kMaxStrayLines) +
                         " further lines outside a block left out");
  }

  int Line_No() const { return lines_.Line_No(); }
  bool At_End() const { return lines_.At_End(); }
  Keyword Current_Keyword() const { return Keyword_Of(lines_.Line()); }

  // The current line, taken: valid up to the next step.
  std::string_view Take() {
    lines_.Next();
    return lines_.Previous();
  }
  // A line kept in a block.
  void Keep(std::vector<std::string>* lines, std::string_view line) {
    lines_.Budget()->Charge(line.size());
    lines->emplace_back(line);
  }
  void Push(Oli_View_Block&& b) {
    lines_.Budget()->Charge(0);
    sink_(std::move(b));
  }

  // A block of the kind that starts at the current line; the line is taken.
  Oli_View_Block Open_Block(Oli_View_Kind kind) {
    Oli_View_Block b;
    b.kind = kind;
    b.line = Line_No();
    lines_.Next();
    return b;
  }

  void Error(int line, const std::string& what) {
    if (lines_.Budget()->stopped) return;  // raised by the early end
    errors_->push_back("line " + std::to_string(line) + ": " + what);
  }

  // Skips to the next keyword or layout record after a malformed block.
  void Resync() {
    while (!At_End() && Current_Keyword() == kNone && !Is_Layout_Line(lines_.Line())) lines_.Next();
  }

  // The next line as a header line: neither the end nor a keyword.
  bool Take_Line(std::string_view* line, const char* what) {
    if (At_End() || Current_Keyword() != kNone) {
      Error(Line_No(), std::string("missing ") + what);
      return false;
    }
    *line = Take();
    return true;
  }

  bool Take_Numbers(std::vector<double>* values, std::size_t at_least, const char* what) {
    std::string_view line;
    if (!Take_Line(&line, what)) return false;
    if (!Parse_Numbers(line, values) || values->size() < at_least) {
      Error(Line_No() - 1, std::string("malformed ") + what);
      return false;
    }
    return true;
  }

  // Lines up to "#END_OF_TEXT" (consumed); false when another keyword or the
  // end of the list comes first.
  bool Read_Body(std::vector<std::string>* body, int block_line) {
    while (!At_End()) {
      Keyword k = Current_Keyword();
      if (k == kEndOfText) {
        lines_.Next();
        return true;
      }
      if (k != kNone) break;
      Keep(body, Take());
    }
    Error(block_line, "block without #END_OF_TEXT");
    return false;
  }

  void Simple(Oli_View_Kind kind, bool with_line) {
    Oli_View_Block b = Open_Block(kind);
    if (with_line) {
      std::string_view line;
      if (!Take_Line(&line, "line after the keyword")) {
        Resync();
        return;
      }
      b.text = std::string(line);
    }
    Push(std::move(b));
  }

  void Read_Table() {
    Oli_View_Block b = Open_Block(Oli_View_Kind::Table);
    std::vector<double> v;
    if (!Take_Numbers(&v, 3, "group counts of #SHOWTABLE")) return Resync();
    long long total = 0;
    for (int g = 0; g < 3; ++g) {
      b.groups[g] = To_Int(v[g]);
      if (b.groups[g] < 0) {
        Error(b.line, "negative group count");
        return Resync();
      }
      total += b.groups[g];
    }
    for (long long n = 0; n < total; ++n) {
      std::string_view line;
      if (!Take_Line(&line, "group line of #SHOWTABLE")) return Resync();
      Keep(&b.group_lines, line);
    }
    if (!Take_Numbers(&b.column_fields, 4, "column line of #SHOWTABLE")) return Resync();
    const int heads = To_Int(b.column_fields[0]);
    const int units = To_Int(b.column_fields[1]);
    const int bounds = b.column_fields.size() > 4 ? To_Int(b.column_fields[4]) : 0;
    if (heads < 0 || units < 0 || bounds < 0) {
      Error(b.line, "negative count in the column line");
      return Resync();
    }
    if (bounds > 0 && !Take_Numbers(&b.boundaries, 1, "column boundaries")) return Resync();
    if (bounds > 0 && static_cast<int>(b.boundaries.size()) != bounds)
      Error(b.line, "column line announces " + std::to_string(bounds) + " boundaries, " +
                        std::to_string(b.boundaries.size()) + " follow");
    for (long long n = 0; n < static_cast<long long>(heads) + units; ++n) {
      std::string_view line;
      if (!Take_Line(&line, "header line of a table")) return Resync();
      Keep(&b.head_lines, line);
    }
    b.has_body = b.column_fields[2] == -1.0;
    if (b.has_body) Read_Body(&b.lines, b.line);
    Push(std::move(b));
  }

  // Reads the attribute lines of one paragraph block up to its "-1".
  bool Read_Attributes(Oli_View_Block* b) {
    while (true) {
      if (At_End() || Current_Keyword() != kNone) {
        Error(b->line, "paragraph attributes without their closing -1");
        return false;
      }
      std::string_view line = Take();
      if (Trim(line) == "-1") break;
      Keep(&b->attribute_lines, line);
    }
    if (!Interpret_Attributes(b)) Error(b->line, "malformed paragraph attributes");
    return true;
  }

  bool Interpret_Attributes(Oli_View_Block* b) {
    const auto& a = b->attribute_lines;
    std::vector<double> v;
    std::size_t k = 0;
    auto next = [&](std::size_t at_least) {
      return k < a.size() && Parse_Numbers(a[k++], &v) && v.size() >= at_least;
    };
    if (!next(1)) return false;
    b->mask = To_Word(v[0]);
    if (b->mask & 0x3) return true;  // lines of caller-defined writers: not interpreted
    if (!next(1)) return false;
    b->style = To_Int(v[0]);
    if (b->mask & 0x10) {
      if (!next(2)) return false;
      b->distance = v[1];
    }
    if (b->mask & 0x20) {
      if (!next(4)) return false;
      b->offsets[0] = v[1];
      b->offsets[1] = v[3];
    }
    if (b->mask & 0x40) {
      if (!next(1)) return false;
      if (v[0] == 2.0) {
        if (!next(2)) return false;
        b->tab_step = v[1];
      } else {
        int n = v.size() > 1 ? To_Int(v[1]) : 0;
        for (int t = 0; t < n; ++t) {
          if (!next(2)) return false;
          b->tabs.push_back(v[1]);
        }
      }
    }
    if (b->mask & 0x400) {
      if (!next(1)) return false;
      b->factor = v[0];
    }
    if (b->mask & 0x800 && !next(2)) return false;
    if (b->mask & 0x200 && !next(2)) return false;
    return k == a.size();
  }

  void Read_Para_Chain() {
    const int keyword_line = Line_No();
    lines_.Next();
    bool chained = false;
    while (true) {
      Oli_View_Block b;
      b.kind = Oli_View_Kind::Paragraph;
      b.line = chained ? Line_No() : keyword_line;
      b.chained = chained;
      if (!Read_Attributes(&b)) return Resync();
      if (!Read_Body(&b.lines, b.line)) return Push(std::move(b));
      std::vector<double> v;
      if (!Take_Numbers(&v, 1, "closing word of a paragraph")) {
        Push(std::move(b));
        return Resync();
      }
      b.closing = To_Word(v[0]);
      if (b.closing & 0x1000) {
        if (!Take_Numbers(&v, 2, "distance line of a closing word")) {
          Push(std::move(b));
          return Resync();
        }
        b.closing_distance = v[1];
      }
      const bool next_follows = b.closing & 0x4;
      Push(std::move(b));
      if (next_follows) {
        chained = true;
        continue;
      }
      if (At_End() || Trim(lines_.Line()) != "-1") {
        Error(Line_No(), "paragraph chain without its closing -1");
        return Resync();
      }
      lines_.Next();
      return;
    }
  }

  // Flag triple and its title lines.
  bool Read_Title_Group(Oli_View_Block* b) {
    std::vector<double> v;
    if (!Take_Numbers(&v, 3, "flag line of #SHOWGRAFIC")) return false;
    Keep(&b->graphic_header, lines_.Previous());
    for (int t = 0; t < 3; ++t) {
      if (v[t] == 0) continue;
      std::string_view line;
      if (!Take_Line(&line, "title line of a drawing")) return false;
      Keep(&b->graphic_header, line);
    }
    return true;
  }

  void Read_Graphic() {
    Oli_View_Block b = Open_Block(Oli_View_Kind::Graphic);
    std::vector<double> v;
    if (!Read_Title_Group(&b) || !Read_Title_Group(&b)) return Resync();
    if (!Take_Numbers(&v, 1, "kind line of #SHOWGRAFIC")) return Resync();
    Keep(&b.graphic_header, lines_.Previous());
    if (v[0] == -1.0) {
      if (!Take_Numbers(&v, 4, "frame line of a drawing")) return Resync();
      b.has_frame = true;
      for (int k = 0; k < 4; ++k) b.frame[k] = v[k];
    }
    while (true) {
      if (At_End() || Current_Keyword() != kNone) {
        Error(b.line, "drawing without its closing -1");
        return Push(std::move(b));
      }
      std::string_view line = Take();
      if (Trim(line) == "-1") break;
      Keep(&b.lines, line);
    }
    Push(std::move(b));
  }

  void Read_XY_Plot() {
    Oli_View_Block b = Open_Block(Oli_View_Kind::XY_Plot);
    Read_Body(&b.lines, b.line);
    Push(std::move(b));
  }

  Lines& lines_;
  long stray_ = 0;  // lines outside a block so far
  std::vector<std::string>* errors_;
  const std::function<void(Oli_View_Block&&)>& sink_;
};

// ---------------------------------------------------------------- lines of text

struct Cell {
  std::string glyph;  // one column
  bool blank;
};

enum Rule { kNoRule, kFullRule, kHalfRule };

struct Rendered {
  std::string text;
  int width = 0;
  Rule rule_before = kNoRule;
  Rule rule_after = kNoRule;
  bool rule_only = false;
};

struct Line_Context {
  const std::vector<double>* tabs = nullptr;  // cm
  double tab_step = 0.0;                      // cm
  bool markers = true;
  bool columns = false;  // table rows: a marker may take any neighbouring blank
};

struct Span {
  std::size_t start;
  std::size_t end;
  char marker;
};

// The numbers of an inline object after its kind code, up to the "}".
void Inline_Object(std::string_view body, std::vector<Cell>* cells, Rendered* r, bool* mid_rule) {
  // body: "╬L 0 -1 -1 1.000000 1.000000 " (without the closing brace)
  while (!body.empty() && body.front() == ' ') body.remove_prefix(1);
  char kind = 0;
  if (body.size() >= 2 && static_cast<unsigned char>(body[0]) == 0xCE) {
    kind = body[1];
    body.remove_prefix(2);
  }
  std::vector<double> v;
  Parse_Numbers(body, &v);
  if (kind == 'L' && v.size() >= 5 && v[1] == -1.0 && v[2] == -1.0) {
    const double f = 0.5 * (v[3] + v[4]);
    if (f <= 0.25)
      r->rule_before = kFullRule;
    else if (f >= 0.75)
      r->rule_after = kFullRule;
    else
      *mid_rule = true;
    return;
  }
  // A small bar: the fraction range of the object drawn over eight columns.
  double a = -1, b = -1;
  if (v.size() >= 5) {
    a = std::fmin(v[3], v[4]);
    b = std::fmax(v[3], v[4]);
  }
  cells->push_back({"[", false});
  for (int k = 0; k < 8; ++k) {
    const double x = (k + 0.5) / 8.0;
    const bool on = a >= 0 && x >= a && x <= b + 1e-9;
    cells->push_back({on ? "=" : "\xC2\xB7", false});  // '=' or '·'
  }
  cells->push_back({"]", false});
}

Rendered Render(std::string_view line, const Line_Context& ctx) {
  std::vector<Cell> cells;
  std::vector<Span> spans;
  bool span_open = false;
  char script = 0;
  std::size_t script_start = 0;
  bool mid_rule = false;
  Rendered r;

  // Cells put in at pos move the spans recorded behind it.
  auto insert_cells = [&](std::size_t pos, std::initializer_list<const char*> glyphs) {
    std::size_t k = 0;
    for (const char* g : glyphs)
      cells.insert(cells.begin() + static_cast<std::ptrdiff_t>(pos + k++), Cell{g, false});
    for (std::size_t j = 0; j < spans.size(); ++j) {
      if (spans[j].start > pos) spans[j].start += k;
      const bool closed = !(span_open && j + 1 == spans.size());
      if (closed && spans[j].end > pos) spans[j].end += k;
    }
  };
  // Raised text cannot be shown raised: a single digit, point or o becomes
  // its sign (a raised digit, ·, •), any other raised text is marked as an
  // exponent, "^x" or "^(text)", so that 1.93^(3/2) is not read as 1.933/2.
  // Raised text with a word gap in it (a footnote line) is no exponent and
  // stays plain.
  auto close_script = [&] {
    if (script == '/') {
      std::size_t end = cells.size();
      while (end > script_start && cells[end - 1].blank) --end;
      static const struct {
        const char* from;
        const char* to;
      } kRaised[] = {{"0", "⁰"}, {"1", "¹"}, {"2", "²"}, {"3", "³"}, {"4", "⁴"},
                     {"5", "⁵"}, {"6", "⁶"}, {"7", "⁷"}, {"8", "⁸"}, {"9", "⁹"},
                     {".", "·"}, {"o", "•"}};
      const bool words = std::any_of(cells.begin() + static_cast<std::ptrdiff_t>(script_start),
                                     cells.begin() + static_cast<std::ptrdiff_t>(end),
                                     [](const Cell& c) { return c.glyph == " "; });
      if (words) end = script_start;  // shown as it stands
      bool sign = false;
      if (end == script_start + 1) {
        for (const auto& m : kRaised)
          if (cells[script_start].glyph == m.from) {
            cells[script_start].glyph = m.to;
            sign = true;
          }
        if (!sign) insert_cells(script_start, {"^"});
      } else if (end > script_start + 1) {
        insert_cells(end, {")"});
        insert_cells(script_start, {"^", "("});
      }
    }
    script = 0;
  };
  auto close_span = [&] {
    if (span_open) spans.back().end = cells.size();
    span_open = false;
  };
  // A code that opens the marking the last span closed right here (bold
  // re-opened after a superscript) continues that span: one marked run.
  auto open_span = [&](char marker) {
    if (!spans.empty() && spans.back().end == cells.size() && spans.back().marker == marker) {
      span_open = true;
      return;
    }
    spans.push_back({cells.size(), cells.size(), marker});
    span_open = true;
  };

  std::size_t i = 0;
  while (i < line.size()) {
    const unsigned char c = static_cast<unsigned char>(line[i]);
    if (c != 0xCE) {
      std::string g = Oli_View_Glyph(c);
      cells.push_back({g, g == " "});
      ++i;
      continue;
    }
    if (i + 1 >= line.size()) break;
    const char code = line[i + 1];
    i += 2;
    switch (code) {
      case 'r':
        close_script();
        close_span();
        break;
      case 'b':
      case 'H':
        if (span_open)
          spans.back().marker = '*';
        else
          open_span('*');
        break;
      case 'u':
        if (!span_open) open_span('_');
        break;
      case '/':
      case '\\':
        close_script();
        script = code;
        script_start = cells.size();
        break;
      case 't': {
        const int col = static_cast<int>(cells.size());
        int stop = -1;
        if (ctx.tabs) {
          for (double pos : *ctx.tabs) {
            const int s = Column_Of_Cm(pos);
            if (s > col) {
              stop = s;
              break;
            }
          }
        }
        if (stop < 0 && ctx.tab_step > 0) {
          const double step = ctx.tab_step * kCharsPerCm;
          stop = To_Int(std::round(std::floor(col / step + 1.0) * step), 0, kMaxColumn);
          if (stop <= col) stop = col + 1;
        }
        if (stop < 0) stop = col + 2;
        while (static_cast<int>(cells.size()) < stop) cells.push_back({" ", true});
        break;
      }
      case '{': {
        std::size_t close = line.find('}', i);
        std::string_view body =
            line.substr(i, close == std::string_view::npos ? std::string_view::npos : close - i);
        i = close == std::string_view::npos ? line.size() : close + 1;
        Inline_Object(body, &cells, &r, &mid_rule);
        break;
      }
      default:  // ╬\ ╬_ ╬s ╬^ ╬@ and unknown codes take no room
        break;
    }
  }
  close_script();
  close_span();

  if (ctx.markers) {
    for (auto it = spans.rbegin(); it != spans.rend(); ++it) {
      std::size_t s = it->start, e = it->end;
      while (s < e && cells[s].blank) ++s;
      while (e > s && cells[e - 1].blank) --e;
      if (s == e) continue;
      // In running text a marker takes a blank only out of a run of blanks,
      // so that one blank stays between words.
      const Cell mark{std::string(1, it->marker), false};
      const bool after_free = e < cells.size() && cells[e].blank &&
                              (ctx.columns || (e + 1 < cells.size() && cells[e + 1].blank));
      const bool before_free =
          s > 0 && cells[s - 1].blank && (ctx.columns || (s > 1 && cells[s - 2].blank));
      if (after_free)
        cells[e] = mark;
      else
        cells.insert(cells.begin() + static_cast<std::ptrdiff_t>(e), mark);
      if (before_free)
        cells[s - 1] = mark;
      else
        cells.insert(cells.begin() + static_cast<std::ptrdiff_t>(s), mark);
    }
  }
  while (!cells.empty() && cells.back().blank) cells.pop_back();
  for (const Cell& cell : cells) r.text += cell.glyph;
  r.width = static_cast<int>(cells.size());
  if (mid_rule) {
    if (cells.empty())
      r.rule_only = true;
    else
      r.rule_after = kHalfRule;
  }
  return r;
}

// The text of a line of the list without its leading blank.
std::string_view Text_Of(std::string_view line) {
  if (!line.empty() && line[0] == ' ') line.remove_prefix(1);
  return line;
}

// ---------------------------------------------------------------- renderer

Oli_View_Graphic_Renderer default_renderer = Oli_View_Graphic_Placeholder;
void* default_renderer_data = nullptr;

std::string Repeat(const char* glyph, int n) {
  std::string s;
  for (int k = 0; k < n; ++k) s += glyph;
  return s;
}

class Renderer {
 public:
  // The text goes to file as it is made when file is given; else it is
  // kept for Text().
  Renderer(const Oli_View_Options& options, FILE* file) : options_(options), file_(file) {}

  // Renders one block; false once the page bound is reached (the block and
  // all after it are left out).
  bool Feed(const Oli_View_Block& b) {
    if (cut_) return false;
    try {
      Block(b);
    } catch (const Line_Bound_Reached&) {
      cut_ = true;
    }
    return !cut_;
  }

  // Ends the text; with cut (the bound was reached or the reading stopped
  // early) the last line says that the rest is left out.
  void Finish(bool cut) {
    if (cut) {
      Put({"", 0});
      Put({Oli_View_Cut_Note(kOliMaxPages - 1), 0});
    }
    Flush_Last();
    if (file_) Flush_Text();
  }
  bool Cut() const { return cut_; }
  std::string& Text() { return text_; }

 private:
  struct Out_Line {
    std::string text;
    int width;
  };

  // The last line stays open (a line moved up joins it); the one before it
  // is written.
  void Put(Out_Line line) {
    Flush_Last();
    last_ = std::move(line);
    has_last_ = true;
    ++count_;
  }
  void Flush_Last() {
    if (!has_last_) return;
    std::string_view t = last_.text;
    while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
    text_.append(t);
    text_ += '\n';
    has_last_ = false;
    if (file_ && text_.size() >= (1u << 16)) Flush_Text();
  }
  void Flush_Text() {
    std::fwrite(text_.data(), 1, text_.size(), file_);
    text_.clear();
  }

  int Indent() const {
    return Column_Of_Cm(left_cm_);
  }

  // Thrown where the text would run past the lines of kOliMaxPages - 1 pages.
  struct Line_Bound_Reached {};

  void Push(Out_Line line) {
    if (count_ >= static_cast<long long>(kOliMaxPages - 1) * kOliPageLines)
      throw Line_Bound_Reached{};
    Put(std::move(line));
  }

  // Puts a line after the vertical shifts collected since the last one.
  void Emit(const std::string& text, int width) {
    const int indent = Indent();
    if (pending_ >= 0.3 && count_ > 0) {
      const long n = To_Int(std::round(pending_ / kLineHeight), 0, kMaxGapLines);
      for (long k = 0; k < (n < 1 ? 1 : n); ++k) Push({"", 0});
    } else if (pending_ <= -0.3 && has_last_ && last_.width > 0 && last_.width <= indent) {
      // Moved up onto the line before: the text joins it at its margin.
      Out_Line& prev = last_;
      prev.text += std::string(indent - prev.width, ' ') + text;
      prev.width = indent + width;
      pending_ = 0;
      return;
    }
    pending_ = 0;
    Push({std::string(indent, ' ') + text, indent + width});
  }

  void Emit_Rule(Rule rule, int width) {
    if (rule == kNoRule || width <= 0) return;
    Emit(Repeat(rule == kFullRule ? "\xE2\x94\x80" : "-", width), width);  // '─' or '-'
  }

  void Blank_Before_Heading() {
    if (has_last_ && last_.width > 0) Push({"", 0});
    pending_ = 0;
  }

  void Heading(std::string_view line, const char* underline) {
    Line_Context ctx;
    ctx.markers = false;
    Rendered r = Render(Text_Of(line), ctx);
    Emit(r.text, r.width);
    if (r.width > 0) Emit(Repeat(underline, r.width), r.width);
  }

  // Rows of a table or text block: rules from inline objects, layout records
  // among the lines, a rule under the header lines.
  void Rows(const std::vector<std::string>& head, const std::vector<std::string>& body,
            const Line_Context& ctx) {
    std::vector<Rendered> rendered;
    int width = 0;
    for (const auto& l : head) {
      rendered.push_back(Render(Text_Of(l), ctx));
      width = std::max(width, rendered.back().width);
    }
    for (const auto& l : body) {
      if (Is_Layout_Line(l)) {
        rendered.push_back(Rendered{});
        continue;
      }
      rendered.push_back(Render(Text_Of(l), ctx));
      width = std::max(width, rendered.back().width);
    }
    std::size_t k = 0;
    for (; k < head.size(); ++k) Emit(rendered[k].text, rendered[k].width);
    if (!head.empty()) Emit_Rule(kFullRule, width);
    for (const auto& l : body) {
      const Rendered& r = rendered[k++];
      if (Is_Layout_Line(l)) {
        Layout_Line(l);
        continue;
      }
      Emit_Rule(r.rule_before, width);
      if (r.rule_only)
        Emit_Rule(kHalfRule, width);
      else
        Emit(r.text, r.width);
      Emit_Rule(r.rule_after, width);
    }
  }

  void Table(const Oli_View_Block& b) {
    std::size_t k = 0;
    for (int g = 0; g < 3; ++g) {
      for (int n = 0; n < b.groups[g] && k < b.group_lines.size(); ++n, ++k) {
        if (g == 0) {
          if (n == 0) Blank_Before_Heading();
          Heading(b.group_lines[k], "=");
        } else {
          Rendered r = Render(Text_Of(b.group_lines[k]), Line_Context{});
          Emit(r.text, r.width);
        }
      }
    }
    Line_Context ctx;
    ctx.columns = !b.head_lines.empty() || !b.boundaries.empty();
    Rows(b.head_lines, b.lines, ctx);
    // The writers compensate the room a block takes after its last line.
    pending_ = b.has_body ? kOliGapAfterTableCM : (b.groups[0] > 0 ? 0.9 : 0.85);
  }

  void Paragraph(const Oli_View_Block& b) {
    Line_Context ctx;
    ctx.tabs = &b.tabs;
    ctx.tab_step = b.tab_step;
    const bool heading = b.style == 4 || b.style == 5;
    if (heading) {
      Blank_Before_Heading();
      ctx.markers = false;
      for (const auto& l : b.lines) {
        if (Is_Layout_Line(l)) {
          Layout_Line(l);
          continue;
        }
        Rendered r = Render(Text_Of(l), ctx);
        Emit(r.text, r.width);
        if (r.width > 0) Emit(Repeat(b.style == 5 ? "=" : "-", r.width), r.width);
      }
    } else {
      Rows({}, b.lines, ctx);
    }
    pending_ = 0;
  }

  void Graphic(const Oli_View_Block& b) {
    ++graphics_;
    Oli_View_Graphic_Renderer renderer =
        options_.graphic_renderer ? options_.graphic_renderer : default_renderer;
    void* data = options_.graphic_renderer ? options_.renderer_data : default_renderer_data;
    std::string text = renderer ? renderer(b, graphics_, data) : std::string();
    std::size_t start = 0;
    while (start < text.size()) {
      std::size_t end = text.find('\n', start);
      if (end == std::string::npos) end = text.size();
      std::string line = text.substr(start, end - start);
      // Width in columns: count the UTF-8 lead bytes.
      int width = 0;
      for (unsigned char c : line) width += (c & 0xC0) != 0x80;
      Emit(line, width);
      start = end + 1;
    }
    bool picture_only = b.kind == Oli_View_Kind::Graphic && !b.lines.empty();
    for (const auto& l : b.lines) {
      std::string_view t = Trim(l);
      if (t.substr(0, 3) != "27 ") picture_only = false;
    }
    pending_ = b.kind == Oli_View_Kind::XY_Plot ? 0.0 : (picture_only ? 0.3 : 0.6);
  }

  void Layout_Line(std::string_view line) {
    Oli_View_Layout r;
    if (!Oli_View_Parse_Layout(line, &r)) return;
    if (options_.show_layout) {
      std::string t = "[" + cp850::To_Utf8(Trim(line)) + "]";
      Push({t, static_cast<int>(line.size()) + 2});
    }
    Apply(r);
  }

  void Apply(const Oli_View_Layout& r) {
    const auto& n = r.numbers;
    if (r.call == kOliSetMarginsCM && n.size() >= 3) {
      left_cm_ = n[1];
      right_cm_ = n[2];
    } else if (r.call == kOliSetMarginsChar && n.size() >= 5) {
      left_cm_ = n[1] * 17.0 / Oli_View_Style_Chars(To_Int(n[2]));
      right_cm_ = n[3] * 17.0 / Oli_View_Style_Chars(To_Int(n[4]));
    } else if (r.call == kOliPushMargins) {
      margins_.push_back({left_cm_, right_cm_});
    } else if (r.call == kOliPopMargins) {
      if (!margins_.empty()) {
        left_cm_ = margins_.back().first;
        right_cm_ = margins_.back().second;
        margins_.pop_back();
      }
    } else if (r.call == kOliSetYPositionCM && n.size() >= 2) {
      if (n[0] == 1.0)
        pending_ += n[1];
      else
        pending_ = 0;
    } else if (r.call == kOliRestoreYPosition) {
      pending_ = 0;
    }
  }

  void Block(const Oli_View_Block& b) {
    switch (b.kind) {
      case Oli_View_Kind::Table:
        Table(b);
        break;
      case Oli_View_Kind::Paragraph:
        Paragraph(b);
        break;
      case Oli_View_Kind::Graphic:
      case Oli_View_Kind::XY_Plot:
        Graphic(b);
        break;
      case Oli_View_Kind::New_Page:
        Blank_Before_Heading();
        Emit("[neue Seite]", 12);
        break;
      case Oli_View_Kind::Contents:
        Blank_Before_Heading();
        Heading(b.text, "=");
        break;
      case Oli_View_Kind::Include:  // resolved when the list was read from its file
        break;
      case Oli_View_Kind::Layout:
        Layout_Line(b.text);
        break;
      case Oli_View_Kind::Stray: {
        Rendered r = Render(Text_Of(b.text), Line_Context{});
        Emit(r.text, r.width);
        break;
      }
    }
  }

  const Oli_View_Options& options_;
  FILE* file_;
  std::string text_;  // written lines not yet handed to file_
  Out_Line last_;
  bool has_last_ = false;
  long long count_ = 0;  // lines put
  bool cut_ = false;
  double left_cm_ = 0.0;
  double right_cm_ = 0.0;
  std::vector<std::pair<double, double>> margins_;
  double pending_ = 0.0;  // vertical shift since the last line, in cm
  int graphics_ = 0;
};

// Texts of the drawing records that carry one («...»), without repeats.
std::string Record_Texts(const Oli_View_Block& b) {
  std::string joined, last;
  for (const auto& l : b.lines) {
    std::size_t open = l.find('\xAE');
    std::size_t close = l.rfind('\xAF');
    if (open == std::string::npos || close == std::string::npos || close <= open) continue;
    std::string t = l.substr(open + 1, close - open - 1);
    if (t == last || Trim(t).empty()) continue;
    last = t;
    if (!joined.empty()) joined += ' ';
    joined += Oli_View_Render_Line(t);
  }
  return joined;
}

}  // namespace

bool Oli_View_Parse_Layout(std::string_view line, Oli_View_Layout* record) {
  if (!Is_Layout_Line(line)) return false;
  Oli_View_Layout r;
  std::string_view rest = line.substr(std::strlen(Oli_Layout_Record_Prefix));
  std::size_t blank = rest.find(' ');
  r.call = std::string(rest.substr(0, blank));
  if (r.call.empty()) return false;
  std::string_view args = blank == std::string_view::npos ? std::string_view() : rest.substr(blank);
  std::size_t open = args.find('\xAE');
  if (open != std::string_view::npos) {
    std::size_t close = args.rfind('\xAF');
    if (close == std::string_view::npos || close < open) return false;
    r.has_text = true;
    r.text = std::string(args.substr(open + 1, close - open - 1));
    if (!Trim(args.substr(close + 1)).empty()) return false;
    args = args.substr(0, open);
  }
  if (!Trim(args).empty() && !Parse_Numbers(args, &r.numbers)) return false;
  static const struct {
    const char* call;
    std::size_t numbers;
  } kCalls[] = {{kOliSetFlags, 1},       {kOliSetLayout, 1},        {kOliReserveSpaceCM, 1},
                {kOliSetYPositionCM, 2}, {kOliSetMarginsCM, 3},     {kOliSetMarginsChar, 5},
                {kOliPushMargins, 0},    {kOliPopMargins, 0},       {kOliResetMaxMargin, 0},
                {kOliStoreYPosition, 1}, {kOliRestoreYPosition, 1}, {kOliSetBookmark, 1},
                {kOliMarkConclusion, 0}};
  for (const auto& c : kCalls) {
    if (r.call == c.call) {
      if (r.numbers.size() != c.numbers) return false;
      if (r.has_text && r.call != kOliSetBookmark) return false;
      if (record) *record = std::move(r);
      return true;
    }
  }
  return false;
}

bool Oli_View_Is_Conclusion_Mark(std::string_view line) {
  Oli_View_Layout r;
  return Oli_View_Parse_Layout(line, &r) && r.call == kOliMarkConclusion;
}

std::string Oli_View_Error_In_German(const std::string& error) {
  // The parser's messages: whole ones, then the parts named after "missing"
  // and "malformed". Code page 850 is not needed: notes are UTF-8.
  static const struct {
    const char* english;
    const char* german;
  } kWhole[] = {
      {"drawing without its closing -1", "Zeichnung ohne abschließende -1"},
      {"paragraph chain without its closing -1", "Absatzkette ohne abschließende -1"},
      {"paragraph attributes without their closing -1", "Absatzmerkmale ohne abschließende -1"},
      {"malformed paragraph attributes", "Absatzmerkmale nicht lesbar"},
      {"block without #END_OF_TEXT", "Block ohne #END_OF_TEXT"},
      {"#END_OF_TEXT outside a block", "#END_OF_TEXT außerhalb eines Blocks"},
      {"unknown keyword", "unbekanntes Schlüsselwort"},
      {"text outside a block", "Text außerhalb eines Blocks"},
      {"malformed layout record", "Layoutzeile nicht lesbar"},
      {"negative group count", "negative Gruppenzahl"},
      {"negative count in the column line", "negative Zahl in der Spaltenzeile"}};
  static const struct {
    const char* english;
    const char* german;
  } kParts[] = {{"group counts of #SHOWTABLE", "Gruppenzahlen von #SHOWTABLE"},
                {"group line of #SHOWTABLE", "Gruppenzeile von #SHOWTABLE"},
                {"column line of #SHOWTABLE", "Spaltenzeile von #SHOWTABLE"},
                {"column boundaries", "Spaltengrenzen"},
                {"header line of a table", "Kopfzeile einer Tabelle"},
                {"closing word of a paragraph", "Schlusswort eines Absatzes"},
                {"distance line of a closing word", "Abstandszeile eines Schlussworts"},
                {"flag line of #SHOWGRAFIC", "Kennzeile von #SHOWGRAFIC"},
                {"title line of a drawing", "Titelzeile einer Zeichnung"},
                {"kind line of #SHOWGRAFIC", "Artzeile von #SHOWGRAFIC"},
                {"frame line of a drawing", "Rahmenzeile einer Zeichnung"},
                {"line after the keyword", "Zeile nach dem Schlüsselwort"}};
  const std::size_t inner = error.find(": line ");
  if (error.rfind("line ", 0) != 0 && inner != std::string::npos)  // an included list's
    return error.substr(0, inner + 2) + Oli_View_Error_In_German(error.substr(inner + 2));
  std::string head, what = error;
  if (what.rfind("line ", 0) == 0) {
    const std::size_t colon = what.find(": ");
    if (colon == std::string::npos) return error;
    head = "Zeile " + what.substr(5, colon - 5) + ": ";
    what = what.substr(colon + 2);
  }
  for (const auto& w : kWhole)
    if (what == w.english) return head + w.german;
  for (const char* verb : {"missing ", "malformed "}) {
    if (what.rfind(verb, 0) != 0) continue;
    for (const auto& p : kParts)
      if (what.substr(std::strlen(verb)) == p.english)
        return head + p.german + (verb[1] == 'i' ? " fehlt" : " nicht lesbar");
  }
  const std::string announces = "column line announces ";
  if (what.rfind(announces, 0) == 0) {
    int said = 0, found = 0;
    if (std::sscanf(what.c_str() + announces.size(), "%d boundaries, %d follow", &said, &found) == 2)
      return head + "Spaltenzeile nennt " + std::to_string(said) + " Spaltengrenzen, es folgen " +
             std::to_string(found);
  }
  if (what.rfind("cannot read ", 0) == 0) return head + "nicht lesbar: " + what.substr(12);
  long number = 0;
  int used = -1;
  if (std::sscanf(what.c_str(), "line longer than %ld bytes, cut there%n", &number, &used) == 1 &&
      used == static_cast<int>(what.size()))
    return head + "Zeile länger als " + std::to_string(number) + " Bytes, dort abgeschnitten";
  used = -1;
  if (std::sscanf(what.c_str(), "%ld further lines outside a block left out%n", &number, &used) ==
          1 &&
      used == static_cast<int>(what.size()))
    return head + std::to_string(number) + " weitere Zeilen außerhalb eines Blocks ausgelassen";
  return error;
}

namespace {

// Why a list cannot be read, naming its path.
std::string Unreadable_List(Plat_Read_Status status, const std::string& shown, int error_number) {
  switch (status) {
    case Plat_Read_Status::Read:
      break;
    case Plat_Read_Status::Folder:
      return shown + ": is a folder, not an output list";
    case Plat_Read_Status::Not_A_File:
      return shown + ": is not a regular file (a device or a pipe), not an output list";
    case Plat_Read_Status::Too_Large:
      return shown + ": is larger than " + std::to_string(kOliViewMaxFileBytes / (1024 * 1024)) +
             " MB, too large for an output list";
    case Plat_Read_Status::Not_Opened:
      return shown + ": cannot be read (" + std::strerror(error_number) + ")";
    case Plat_Read_Status::Read_Error:
      return shown + ": read error (" + std::strerror(error_number) + ")";
  }
  return shown;
}

// A list opened to be read in steps: its descriptor, or -1 with the reason
// in *error. The same files as Oli_View_Read_Whole_File are refused.
int Open_List(const char* path, std::string* error) {
  const std::string shown = path ? path : "(null)";
  const int fd = path ? Plat_Open_Regular(path, O_RDONLY) : -1;
  if (fd < 0) {
    const int e = path ? errno : ENOENT;
    *error = Unreadable_List(e == EISDIR                ? Plat_Read_Status::Folder
                             : e == kPlatNotAFileErrno ? Plat_Read_Status::Not_A_File
                                                        : Plat_Read_Status::Not_Opened,
                             shown, e);
    return -1;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || st.st_size > kOliViewMaxFileBytes) {
    const int e = errno;
    *error = Unreadable_List(st.st_size > kOliViewMaxFileBytes ? Plat_Read_Status::Too_Large
                                                               : Plat_Read_Status::Read_Error,
                             shown, e);
    ::close(fd);
    return -1;
  }
  return fd;
}

constexpr int kMaxIncludeDepth = 4;
// What the includes of one list may add in all: a few lists of load cases
// are far below; a list whose includes fan out stops here.
constexpr long long kMaxIncludedBytes = 64LL * 1024 * 1024;
constexpr int kMaxIncludes = 10000;
// Includes left out as repeats are named one by one up to this many, the
// rest by their number.
constexpr int kMaxRepeatsNamed = 10;

// A list as a file: its device and inode, so that one file is one list
// under any name or link that leads to it.
struct List_Id {
  dev_t dev = 0;
  ino_t ino = 0;
  bool operator==(const List_Id&) const = default;
};

struct List_Id_Hash {
  std::size_t operator()(const List_Id& id) const {
    return std::hash<std::uint64_t>()(static_cast<std::uint64_t>(id.ino) * 0x9E3779B97F4A7C15ull ^
                                      static_cast<std::uint64_t>(id.dev));
  }
};

// The list at path as a file; false where it cannot be asked (missing).
bool Id_Of(const std::string& path, List_Id* id) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return false;
  *id = List_Id{st.st_dev, st.st_ino};
  return true;
}

struct Include_Budget {
  long long bytes = 0;
  int includes = 0;
  bool noted = false;  // the limit has been named
  int repeats = 0;     // includes left out as repeats
  std::vector<List_Id> open;  // the lists being read (kMaxIncludeDepth + 1 at most)
  std::unordered_set<List_Id, List_Id_Hash> done;  // the lists included already
};

// The file an include line names, in the folder of its list: a bare file
// name, after "%PROJ%" (the component's folder) where the line has it.
// False for any other name: a path, "..", a link leading out.
bool Include_Path(std::string_view text, const std::string& folder, std::string* path) {
  std::string_view name = Trim(text);
  constexpr std::string_view kProj = "%PROJ%";
  if (name.substr(0, kProj.size()) == kProj) {
    name.remove_prefix(kProj.size());
    while (!name.empty() && (name.front() == '\\' || name.front() == '/')) name.remove_prefix(1);
  }
  return Plat_Bare_Name_In_Folder(folder, name, path);
}

// What is wrong with an included list that was not read, in German
// (UTF-8, as on standard error).
std::string Include_Not_Read(Plat_Read_Status status, int error_number) {
  const std::string reason = cp850::To_Utf8(Plat_Reason_In_German(error_number));
  switch (status) {
    case Plat_Read_Status::Read:
      break;
    case Plat_Read_Status::Folder:
      return "ist ein Ordner, keine Datei";
    case Plat_Read_Status::Not_A_File:
      return "ist keine Datei, sondern ein Gerät oder Datenstrom; nicht gelesen";
    case Plat_Read_Status::Too_Large:
      return "ist größer als " + std::to_string(kOliViewMaxFileBytes / (1024 * 1024)) +
             " MB; nicht gelesen";
    case Plat_Read_Status::Not_Opened:
      return "kann nicht geöffnet werden (" + reason + ")";
    case Plat_Read_Status::Read_Error:
      return "kann nicht gelesen werden (" + reason + ")";
  }
  return std::string();
}

// Settles an include block of the list at list_path: true with the
// included list's name, file and bytes when it is to be read in its place;
// a refusal is named on standard error.
bool Admit_Include(const Oli_View_Block& b, const std::string& list_path, int depth,
                   Include_Budget* budget, std::string* name, List_Id* id, std::string* bytes) {
  const std::size_t slash = list_path.find_last_of('/');
  const std::string folder = slash == std::string::npos ? "." : list_path.substr(0, slash + 1);
  auto note_limit = [&]() {
    if (!budget->noted)
      std::fprintf(stderr,
                   "%s: Zeile %d: mehr als %d Listen oder %lld MB eingebunden; die weiteren "
                   "Einbindungen werden ausgelassen\n",
                   list_path.c_str(), b.line, kMaxIncludes, kMaxIncludedBytes / (1024 * 1024));
    budget->noted = true;
  };
  if (budget->includes >= kMaxIncludes || budget->bytes >= kMaxIncludedBytes) {
    note_limit();
    return false;
  }
  ++budget->includes;
  if (!Include_Path(b.text, folder, name)) {
    std::fprintf(stderr,
                 "%s: Zeile %d: die eingebundene Liste %s wird abgelehnt: nur eine Datei aus "
                 "dem Ordner der Liste wird eingebunden\n",
                 list_path.c_str(), b.line, cp850::To_Utf8(Trim(b.text)).c_str());
    return false;
  }
  const std::string named = cp850::To_Utf8(*name);
  // Cycle, repeat and depth are settled before the list is read: each list
  // is included once in a document, where it is named first. A list that
  // cannot be asked is missing, or named as the read finds it.
  const bool known = Id_Of(*name, id);
  if (known && std::find(budget->open.begin(), budget->open.end(), *id) != budget->open.end()) {
    std::fprintf(stderr, "%s: Zeile %d: die eingebundene Liste %s bindet sich selbst ein\n",
                 list_path.c_str(), b.line, named.c_str());
    return false;
  }
  if (known && budget->done.count(*id) != 0) {
    if (++budget->repeats <= kMaxRepeatsNamed)
      std::fprintf(
          stderr,
          "%s: Zeile %d: die eingebundene Liste %s ist schon eingebunden; hier ausgelassen\n",
          list_path.c_str(), b.line, named.c_str());
    return false;
  }
  if (depth >= kMaxIncludeDepth) {
    std::fprintf(stderr,
                 "%s: Zeile %d: die eingebundene Liste %s wird ausgelassen: Listen werden "
                 "höchstens %d tief eingebunden\n",
                 list_path.c_str(), b.line, named.c_str(), kMaxIncludeDepth);
    return false;
  }
  int error_number = 0;
  struct stat opened {};
  const Plat_Read_Status read =
      Plat_Read_Regular_File(name->c_str(), kOliViewMaxFileBytes, bytes, &error_number, &opened);
  if (read != Plat_Read_Status::Read) {
    // A list that is not there is no fault: the host puts its list of all
    // load cases beside the report or not. It leaves nothing, unnamed.
    if (read == Plat_Read_Status::Not_Opened && error_number == ENOENT) return false;
    std::fprintf(stderr, "%s: Zeile %d: die eingebundene Liste %s %s\n", list_path.c_str(), b.line,
                 named.c_str(), Include_Not_Read(read, error_number).c_str());
    return false;
  }
  // The file read, whatever took its name since it was asked.
  *id = List_Id{opened.st_dev, opened.st_ino};
  budget->done.insert(*id);
  budget->bytes += static_cast<long long>(bytes->size());
  if (budget->bytes > kMaxIncludedBytes) {
    note_limit();
    return false;
  }
  return true;
}

using Block_Sink = std::function<void(Oli_View_Block&&)>;

// Reads one list, handing its blocks to sink as they are read, with the
// lists that its #INCLUDE blocks name read in their place (list_path null:
// the include blocks are handed on). *errors: the list's own, then those of
// the lists it includes, each named by its list.
void Read_List(Lines& lines, const std::string* list_path, int depth, Include_Budget* budget,
               const Block_Sink& sink, std::vector<std::string>* errors) {
  std::vector<std::string> included;
  const Block_Sink take = [&](Oli_View_Block&& b) {
    if (b.kind != Oli_View_Kind::Include || !list_path) return sink(std::move(b));
    std::string name, bytes;
    List_Id id;
    if (!Admit_Include(b, *list_path, depth, budget, &name, &id, &bytes)) return;
    Lines inner(bytes, lines.Budget());
    std::vector<std::string> inner_errors;
    budget->open.push_back(id);
    Read_List(inner, &name, depth + 1, budget, sink, &inner_errors);
    budget->open.pop_back();
    for (const std::string& e : inner_errors) included.push_back(name + ": " + e);
  };
  Parser(lines, errors, take).Run();
  errors->insert(errors->end(), std::make_move_iterator(included.begin()),
                 std::make_move_iterator(included.end()));
}

// Reads the list at path (or its bytes, when given) with its includes;
// blocks to sink. False when the list cannot be read at all (*error says why).
bool Read_Listed(const char* path, const std::string_view* bytes, Read_Budget* read,
                 const Block_Sink& sink, std::vector<std::string>* errors, std::string* error) {
  const std::string list_path = path ? path : "";
  int fd = -1;
  if (!bytes && (fd = Open_List(path, error)) < 0) return false;
  Lines lines = bytes ? Lines(*bytes, read) : Lines(fd, read);
  Include_Budget budget;
  List_Id id;
  if (Id_Of(list_path, &id)) budget.open.push_back(id);
  Read_List(lines, &list_path, 0, &budget, sink, errors);
  if (budget.repeats > kMaxRepeatsNamed)
    std::fprintf(stderr, "%s: %d weitere Einbindungen schon eingebundener Listen ausgelassen\n",
                 list_path.c_str(), budget.repeats - kMaxRepeatsNamed);
  return true;
}

}  // namespace

bool Oli_View_Read(std::string_view bytes, Oli_View_Document* document) {
  if (!document) return false;
  *document = Oli_View_Document{};
  Read_Budget unbounded;
  Lines lines(bytes, &unbounded);
  Read_List(lines, nullptr, 0, nullptr,
            [&](Oli_View_Block&& b) { document->blocks.push_back(std::move(b)); },
            &document->errors);
  return document->errors.empty();
}

bool Oli_View_Read_Whole_File(const char* path, std::string* bytes, std::string* error) {
  const std::string shown = path ? path : "(null)";
  int error_number = 0;
  const Plat_Read_Status status =
      Plat_Read_Regular_File(path, kOliViewMaxFileBytes, bytes, &error_number);
  if (status == Plat_Read_Status::Read) return true;
  *error = Unreadable_List(status, shown, error_number);
  return false;
}

bool Oli_View_Read_Prefix(const char* path, const std::string_view* bytes, long long budget,
                          Oli_View_Document* document, bool* whole) {
  if (whole) *whole = true;
  if (!document) return false;
  *document = Oli_View_Document{};
  Read_Budget read;
  read.left = budget;
  std::string error;
  if (!Read_Listed(
          path, bytes, &read,
          [&](Oli_View_Block&& b) { document->blocks.push_back(std::move(b)); },
          &document->errors, &error)) {
    document->errors.push_back(error);
    return false;
  }
  if (whole) *whole = !read.stopped;
  return true;
}

bool Oli_View_Read_File(const char* path, Oli_View_Document* document) {
  return Oli_View_Read_Prefix(path, nullptr, -1, document, nullptr) && document->errors.empty();
}

void Oli_View_Set_Graphic_Renderer(Oli_View_Graphic_Renderer renderer, void* data) {
  default_renderer = renderer ? renderer : Oli_View_Graphic_Placeholder;
  default_renderer_data = renderer ? data : nullptr;
}

std::string Oli_View_Graphic_Placeholder(const Oli_View_Block& block, int, void*) {
  char size[64] = "";
  if (block.kind == Oli_View_Kind::XY_Plot) {
    std::string title;
    for (const auto& l : block.lines) {
      if (!l.empty() && l[0] == ' ') {
        title = Oli_View_Render_Line(Trim(l));
        break;
      }
    }
    return "[x-y-Diagramm" + (title.empty() ? std::string() : ": " + title) + "]\n";
  }
  std::string text;
  if (Oli_View_Picture_Text(block, &text)) return text;
  // A picture record names its file after the word FONT: " 27 0 h %FONT%\name".
  for (const auto& l : block.lines) {
    std::string_view t = Trim(l);
    if (t.substr(0, 3) == "27 ") {
      if (block.has_frame)
        std::snprintf(size, sizeof size, ", %.1f x %.1f cm",
                      std::fabs(block.frame[1] - block.frame[0]),
                      std::fabs(block.frame[3] - block.frame[2]));
      return "[Bild " + cp850::To_Utf8(Oli_Picture_Name_Of(t)) + size + "]\n";
    }
  }
  if (block.has_frame)
    std::snprintf(size, sizeof size, " %.1f x %.1f cm", std::fabs(block.frame[1] - block.frame[0]),
                  std::fabs(block.frame[3] - block.frame[2]));
  std::string texts = Record_Texts(block);
  return std::string("[Zeichnung") + size + (texts.empty() ? "" : ": " + texts) + "]\n";
}

bool Oli_View_Picture_Text(const Oli_View_Block& block, std::string* text) {
  if (block.kind != Oli_View_Kind::Graphic || block.lines.empty()) return false;
  std::string lines;
  for (const auto& l : block.lines) {
    const std::string_view t = Trim(l);
    if (t.substr(0, 3) != "27 ") return false;
    Oli_Picture picture;
    if (!Oli_Picture_Load(t, &picture)) continue;
    if (!picture.has_text) return false;
    lines += picture.text + "\n";
  }
  *text = lines;
  return true;
}

std::string Oli_View_Cut_Note(int page) {
  return "Die Ausgabeliste ist nach Seite " + std::to_string(page) +
         " abgeschnitten: mehr als " + std::to_string(kOliMaxPages) +
         " Seiten werden nicht gesetzt.";
}

std::string Oli_View_Render_Text(const Oli_View_Document& document,
                                 const Oli_View_Options* options, bool* cut) {
  Oli_View_Options defaults;
  Renderer renderer(options ? *options : defaults, nullptr);
  for (const Oli_View_Block& b : document.blocks)
    if (!renderer.Feed(b)) break;
  renderer.Finish(renderer.Cut());
  if (cut) *cut = renderer.Cut();
  return std::move(renderer.Text());
}

std::string Oli_View_Render_Line(std::string_view line) {
  return Render(line, Line_Context{}).text;
}

int Oli_View_Style_Chars(int style) {
  static const int kChars[11] = {106, 106, 165, 125, 96, 73, 106, 106, 132, 132, 165};
  return (style >= 0 && style <= 10) ? kChars[style] : 96;
}

std::string Oli_View_Glyph(unsigned char byte) {
  // Looked up once per byte value: a line is rendered byte by byte.
  static const std::array<std::string, 256> kGlyphs = [] {
    std::array<std::string, 256> glyphs;
    for (int b = 0; b < 256; ++b) {
      char c = static_cast<char>(b);
      glyphs[b] = b < 0x20 || b == 0x7F ? " " : cp850::To_Utf8(std::string_view(&c, 1));
    }
    // Signs of the report font that differ from code page 850 (the first
    // one named for a byte).
    for (auto f = std::rbegin(kOliFontSigns); f != std::rend(kOliFontSigns); ++f)
      glyphs[static_cast<unsigned char>(f->sign[0])] = f->utf8;
    return glyphs;
  }();
  return kGlyphs[byte];
}

int Oli_View_Print_File(const char* path, FILE* out, const Oli_View_Options* options) {
  // The list is read block by block and each block rendered and dropped;
  // the reading stops where the text reaches the page bound, or where one
  // block would hold twice the lines the text takes (each of its lines
  // that is no layout record gives one, however long).
  constexpr long long kBlockBudget = 2LL * kOliMaxPages * kOliPageLines;
  Oli_View_Options defaults;
  Renderer renderer(options ? *options : defaults, out);
  Read_Budget read;
  read.left = kBlockBudget;
  read.by_size = false;
  std::vector<std::string> errors;
  std::string error;
  const bool opened = Read_Listed(
      path, nullptr, &read,
      [&](Oli_View_Block&& b) {
        if (!renderer.Feed(b)) {
          read.stopped = true;
          read.left = 0;
        }
        if (!read.stopped) read.left = kBlockBudget;
      },
      &errors, &error);
  if (!opened) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  const bool cut = read.stopped;
  renderer.Finish(cut);
  for (const auto& e : errors) std::fprintf(stderr, "%s: %s\n", path, e.c_str());
  if (cut) std::fprintf(stderr, "%s: %s\n", path, Oli_View_Cut_Note(kOliMaxPages - 1).c_str());
  return errors.empty() && !cut ? 0 : 2;
}

std::vector<double> Oli_View_Numbers(std::string_view text) {
  std::vector<double> v;
  const std::string s(text);  // strtod needs the terminating zero
  const char* p = s.c_str();
  while (*p) {
    char* end = nullptr;
    const double d = std::strtod(p, &end);
    if (end == p) {
      ++p;
      continue;
    }
    v.push_back(d);
    p = end;
  }
  return v;
}
