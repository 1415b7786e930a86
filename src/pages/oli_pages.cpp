// Layout of the output list on A4 pages (see oli_pages.h).
//
// The writers of the list lay text out in character columns of the report
// font (106 characters on 17 cm in the text style, other counts in the other
// paragraph styles) and place blocks with explicit vertical moves. The pages
// keep that geometry: one column is 17 cm / (characters of the style), and a
// line is cut into runs where the writer left two blanks, a tab or a column
// boundary; each run is set in DejaVu Sans Condensed at its column, numbers
// (and table cells that stand at their column's right end) right-aligned to
// the column where they end. A run keeps the room of two blanks before its
// neighbour: one that would reach closer in the proportional font is
// narrowed in a table's cell, and in a text line the runs after it go on
// the next line (a legend's entries one under the other). Vertical rules of
// the flow:
//
// - a block's text lines follow one another in the style's line height; the
//   room a block leaves after its last line is the one the text rendering of
//   the reader (platform/oli_reader.cpp) gives it, and the writers' relative
//   moves ("setYPositionCM 1 ...") are added to it before the next line;
// - a drawing is placed with its frame's top at the current position and
//   does not move it (its writer moves below it), except a picture-only
//   block, which takes its height; a drawing never breaks over a page, and
//   one that reaches over the right margin moves left (only one wider than
//   the line is shown smaller, with a note);
// - an absolute position ("setYPositionCM 4 ...") drops the moves not yet
//   made and never goes up onto what is already set on the page;
// - "reserveSpaceCM" starts a new page when the room is not left, a heading
//   starts one when it and two lines after it do not fit, and a table that
//   runs over a page end repeats its header lines on the next page (a table
//   of up to four rows is not split);
// - every new page goes through one rule (Break): a line that follows from
//   the one before (a result or verdict its writer marked, or a hint that
//   qualifies the verdict before it, a table's head where the table starts,
//   a line set back beside the one before, as the margin mark "!!", the
//   first line of the symbol legend, which its writer marks too) never
//   opens a page: what it follows from goes along, with the headings above
//   it; a legend whose lead-in cannot go along starts on its page and goes
//   on over the next;
// - "storeYPosition" and "restoreYPosition" remember and return to a place
//   (page and height), so that text can stand beside a drawing.
//
// Bookmarks stand where the next line after them was placed; they become
// the PDF's outline (pdf_outline.h).
#include "pages/oli_pages.h"

#include <QBuffer>
#include <QByteArray>
#include <QFont>
#include <QHash>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QString>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>

#include "oli/svg_render.h"
#include "pages/drawing_picture.h"
#include "pages/page_fonts.h"
#include "pages/pdf_outline.h"
#include "platform/cp850.h"
#include "platform/oli_reader.h"
#include "platform/oli_words.h"
#include "platform/winrt.h"

namespace {

// Errors of a damaged list shown on its first page and in the notes; the
// rest are counted.
constexpr std::size_t kShownErrors = 10;
// Characters of one text line set at most (some forty printed lines; a
// report's longest line is a few hundred): the rest of a longer, damaged one
// is left out and named, so that its wrapping costs no more than that.
constexpr std::size_t kMaxSetCells = 4000;
// Page geometry in mm.
constexpr double kPageWidth = 210.0;
constexpr double kPageHeight = 297.0;
constexpr double kTextLeft = 25.0;
constexpr double kTextWidth = 170.0;  // the 17 cm line of the list
constexpr double kTextTop = 25.0;
constexpr double kTextHeight = 250.0;  // down to 275 mm
constexpr double kHeaderBase = 16.0;   // baseline of the page header
constexpr double kHeaderRule = 18.5;
constexpr double kFooterRule = 280.5;
constexpr double kFooterBase = 285.0;

constexpr double kTextLine = 3.8;         // line height of the text style (106 characters)
constexpr double kDigitPerEm = 0.572265;  // digit advance of DejaVu Sans Condensed per em
constexpr double kBodyEm = 9.0 * 25.4 / 72.0;  // 9 pt: no text is set smaller
constexpr double kScript = 0.73;          // raised and lowered letters: 6.6 pt at 9 pt
constexpr double kLeading = 1.18;         // least line height per size
constexpr double kUnit = 100.0;           // painter units per mm (text is set in 0.01 mm)
constexpr int kTextStyle = 0;
// The text view stops after the lines of the pages the layout sets.
static_assert(kOliPageLines == static_cast<int>(kTextHeight / kTextLine));
constexpr int kHeadingStyle = 4;
constexpr int kLegendStyle = 3;

// Gaps that a block leaves after its last line (cm, as the text rendering).
constexpr double kGapAfterTable = kOliGapAfterTableCM;
constexpr double kGapAfterOneLine = 0.85;
constexpr double kGapAfterHeadedLine = 0.9;
constexpr double kGapAfterPicture = 0.3;

// The room (mm) kept between letters and a drawing beside them.
constexpr double kDrawingClear = 1.5;
// No run is set narrower than half its width.
constexpr double kNarrowest = 0.5;

// A table of up to this many rows is not split over a page.
constexpr std::size_t kWholeTableRows = 4;

double Pitch(int style) {
  return kTextWidth / Oli_View_Style_Chars(style);
}
// The size of a style: a digit as wide as a column, but never below 9 pt
// (then letters take a little more than their column, and a run that would
// reach its neighbour or the margin is set narrower).
double Em(int style) {
  return std::max(Pitch(style) / kDigitPerEm, kBodyEm);
}
double Line_Height(int style) {
  return std::max(kTextLine * Pitch(style) / Pitch(kTextStyle), kLeading * Em(style));
}

// ---------------------------------------------------------------- page items

struct Piece {
  QPointF at;  // baseline start, mm
  QString text;
  int font = 0;
  double hscale = 1.0;
  QColor colour = Qt::black;
  bool concludes = false;    // a run of a line marked as concluding the lines before it
  bool table_start = false;  // a run of a table's header where the table starts
  bool heads = false;        // a run of a line that heads what follows
};

struct Rule_Item {
  QLineF line;  // mm
  double width = 0.2;
  QColor colour = Qt::black;
};

struct Box_Item {
  QRectF rect;  // mm
  QColor fill, stroke;
  double width = 0.3;
};

struct Drawing_Item {
  QPointF origin;  // frame's top left, mm
  QRectF box;      // the frame on the page, mm
  double scale = 1.0;
  std::shared_ptr<Drawing_Picture> picture;
  std::vector<QRectF> ink;  // the box of each line and area on the page, mm
  QRectF reach;             // the frame with all its lines, areas and texts, mm
};

// The boxes of a drawing's lines and areas on the page (mm).
std::vector<QRectF> Ink_Of(const Drawing_Item& d) {
  std::vector<QRectF> ink;
  const double mm = 10.0 * d.scale;
  for (const Drawing_Shape& shape : d.picture->shapes) {
    if (shape.kind == Drawing_Shape::Text) continue;
    const double half = 0.5 * shape.width;
    const QRectF r = shape.points.boundingRect().adjusted(-half, -half, half, half);
    ink.push_back(QRectF(d.origin + r.topLeft() * mm, r.size() * mm));
  }
  return ink;
}

struct Page {
  std::vector<Box_Item> boxes;
  std::vector<Drawing_Item> drawings;
  std::vector<Rule_Item> rules;
  std::vector<Piece> pieces;
};

struct Font_Key {
  int size;  // 0.01 mm
  bool bold, underline, condensed;
  auto operator<=>(const Font_Key&) const = default;
};

}  // namespace

struct Oli_Pages {
  std::vector<Page> pages;
  std::vector<QFont> fonts;
  std::map<Font_Key, int> font_index;
  std::vector<std::string> notes;
  QString position;  // page header, left
  QString program;   // page header, right
  int header_font = 0, header_bold = 0;
  // Bookmarks in the order of the list: code 16 opens a level with the
  // entry, 0 is an entry, 17 closes a level. An entry stands where the next
  // line or drawing after it was placed (page, mm from the page's top).
  struct Bookmark {
    int code;
    QString text;
    int page = -1;
    double y = 0.0;
  };
  std::vector<Bookmark> bookmarks;

  int Font(double size_mm, bool bold, bool underline = false, bool condensed = true) {
    const Font_Key key{static_cast<int>(std::lround(size_mm * kUnit)), bold, underline, condensed};
    auto it = font_index.find(key);
    if (it != font_index.end()) return it->second;
    QFont f = Page_Font(key.size, bold, condensed);
    f.setUnderline(underline);
    fonts.push_back(f);
    font_index[key] = static_cast<int>(fonts.size()) - 1;
    return static_cast<int>(fonts.size()) - 1;
  }
  // The width of a text in a font, mm. A layout measures the same short
  // runs again and again (a line's room, its wrapping, its setting): those
  // are measured once.
  double Width(int font, const QString& text) {
    constexpr qsizetype kKeptLength = 64;
    if (text.size() > kKeptLength) return Page_Text_Width(fonts[font], text) / kUnit;
    if (widths.size() <= static_cast<std::size_t>(font)) widths.resize(fonts.size());
    QHash<QString, double>& kept = widths[static_cast<std::size_t>(font)];
    const auto it = kept.constFind(text);
    if (it != kept.constEnd()) return *it;
    const double width = Page_Text_Width(fonts[font], text) / kUnit;
    kept.insert(text, width);
    return width;
  }
  std::vector<QHash<QString, double>> widths;  // measured short texts, by font
};

void std::default_delete<Oli_Pages>::operator()(Oli_Pages* pages) const {
  delete pages;
}

namespace {

// ---------------------------------------------------------------- lines of text

// One set character: its sign is one UTF-16 unit (every sign of the report
// font is), so that a long line costs a few bytes a character.
struct Cell {
  QChar glyph;
  bool blank = false;
  bool bold = false;
  bool underline = false;
  std::uint8_t script = 0;  // 1 raised, 2 lowered, 3 small on the line (a footnote)
};

enum Rule_Kind { kNoRule, kFullRule, kHalfRule };

struct Bar {
  int column;
  double from, to;  // fractions of the bar, -1: none
};

struct Text_Line {
  std::vector<Cell> cells;
  std::vector<Bar> bars;
  std::vector<int> stops;  // columns a tab moved the text to: a run starts there
  Rule_Kind rule_before = kNoRule, rule_after = kNoRule;
  bool rule_only = false;
  // A verdict or result: its writer marked it (the conclusion mark before
  // it in its block, or in an older list the code 0xCE '!' in its text), and
  // the page keeps it with the lines before it. The text is not looked at: a
  // list written without marks keeps no line with its derivation.
  bool conclusion = false;
  bool cut = false;  // the line had more than kMaxSetCells characters
};

struct Line_Style {
  int style = kTextStyle;
  bool bold = false;
  const std::vector<double>* tabs = nullptr;  // cm from the margin
  double tab_step = 0.0;
};

std::string_view Text_Of(std::string_view line) {
  if (!line.empty() && line[0] == ' ') line.remove_prefix(1);
  return line;
}

std::vector<double> Numbers_Of(std::string_view text) {
  std::vector<double> v = Oli_View_Numbers(text);
  v.erase(std::remove_if(v.begin(), v.end(), [](double d) { return !std::isfinite(d); }), v.end());
  return v;
}

// The sign of a byte of the list; the signs are made once.
QChar Glyph(unsigned char byte) {
  static const std::array<QChar, 256> kSigns = [] {
    std::array<QChar, 256> signs;
    for (int b = 0; b < 256; ++b) {
      const QString sign = QString::fromStdString(Oli_View_Glyph(static_cast<unsigned char>(b)));
      signs[static_cast<std::size_t>(b)] = sign.size() == 1 ? sign[0] : QChar::ReplacementCharacter;
    }
    return signs;
  }();
  return kSigns[byte];
}

// One line of the list (without its leading blank) as cells, one per column.
Text_Line Parse_Line(std::string_view line, const Line_Style& style) {
  Text_Line out;
  std::vector<Cell>& cells = out.cells;
  bool bold = style.bold, underline = false;
  int script = 0;
  std::size_t script_start = 0;
  bool mid_rule = false;
  const double chars_per_cm = Oli_View_Style_Chars(style.style) / 17.0;

  // A raised single digit, point or o is its own sign (², ·, •), so that it
  // reads right in the text layer; longer raised text stays raised and small.
  auto close_script = [&] {
    if (script == 1 && cells.size() == script_start + 1) {
      static constexpr char16_t kRaised[][2] = {{u'0', u'⁰'}, {u'1', u'¹'}, {u'2', u'²'}, {u'3', u'³'},
                                                {u'4', u'⁴'}, {u'5', u'⁵'}, {u'6', u'⁶'}, {u'7', u'⁷'},
                                                {u'8', u'⁸'}, {u'9', u'⁹'}, {u'.', u'·'}, {u'o', u'•'}};
      Cell& c = cells[script_start];
      for (const auto& m : kRaised)
        if (c.glyph == QChar(m[0])) {
          c.glyph = QChar(m[1]);
          c.script = 0;
        }
    }
    script = 0;
  };

  std::size_t i = 0;
  while (i < line.size()) {
    if (cells.size() >= kMaxSetCells) {
      out.cut = true;
      break;
    }
    const unsigned char c = static_cast<unsigned char>(line[i]);
    if (c != 0xCE) {
      Cell cell;
      cell.glyph = Glyph(c);
      cell.blank = cell.glyph == QLatin1Char(' ');
      cell.bold = bold;
      cell.underline = underline;
      cell.script = static_cast<std::uint8_t>(script);
      cells.push_back(std::move(cell));
      ++i;
      continue;
    }
    if (i + 1 >= line.size()) break;
    const char code = line[i + 1];
    i += 2;
    switch (code) {
      case 'r':
        close_script();
        bold = style.bold;
        underline = false;
        break;
      case 'b':
      case 'H':
        bold = true;
        break;
      case 'u':
        underline = true;
        break;
      case '/':
      case '\\':
        close_script();
        script = code == '/' ? 1 : 2;
        script_start = cells.size();
        break;
      case 't': {
        const int col = static_cast<int>(cells.size());
        int stop = -1;
        if (style.tabs)
          for (double pos : *style.tabs) {
            const int s = static_cast<int>(std::lround(std::clamp(pos * chars_per_cm, -1.0, 1000.0)));
            if (s > col) {
              stop = s;
              break;
            }
          }
        if (stop < 0 && style.tab_step > 0) {
          const double step = std::clamp(style.tab_step * chars_per_cm, 0.5, 1000.0);
          stop = static_cast<int>(std::lround(std::min(std::floor(col / step + 1.0) * step, 1000.0)));
          if (stop <= col) stop = col + 1;
        }
        if (stop < 0) stop = col + 2;
        stop = std::min(stop, 1000);
        while (static_cast<int>(cells.size()) < stop) cells.push_back(Cell{QLatin1Char(' '), true});
        out.stops.push_back(stop);
        break;
      }
      case '{': {
        const std::size_t close = line.find('}', i);
        std::string_view body =
            line.substr(i, close == std::string_view::npos ? std::string_view::npos : close - i);
        i = close == std::string_view::npos ? line.size() : close + 1;
        while (!body.empty() && body.front() == ' ') body.remove_prefix(1);
        char kind = 0;
        if (body.size() >= 2 && static_cast<unsigned char>(body[0]) == 0xCE) {
          kind = body[1];
          body.remove_prefix(2);
        }
        std::vector<double> v = Numbers_Of(body);
        if (kind == 'L' && v.size() >= 5 && v[1] == -1.0 && v[2] == -1.0) {
          const double f = 0.5 * (v[3] + v[4]);
          if (f <= 0.25)
            out.rule_before = kFullRule;
          else if (f >= 0.75)
            out.rule_after = kFullRule;
          else
            mid_rule = true;
          break;
        }
        double a = -1, b = -1;
        if (v.size() >= 5) {
          a = std::clamp(std::fmin(v[3], v[4]), -1.0, 1.0);
          b = std::clamp(std::fmax(v[3], v[4]), -1.0, 1.0);
        }
        out.bars.push_back(Bar{static_cast<int>(cells.size()), a, b});
        for (int k = 0; k < 10; ++k) cells.push_back(Cell{QLatin1Char(' '), true});
        break;
      }
      case kOliOldConclusionCode:
        out.conclusion = true;
        break;
      default:  // ╬\ ╬_ ╬s ╬^ ╬@ and unknown codes take no room
        break;
    }
  }
  close_script();
  // A line that opens raised for more than a few letters is a footnote set
  // in the small type ("¹) Wegen ... vorh A_sw >> erf A_sw"): its raised
  // text stands on the line, its lowered indices just below that.
  {
    std::size_t first = 0;
    while (first < cells.size() && cells[first].blank) ++first;
    std::size_t raised = first;
    while (raised < cells.size() && cells[raised].script == 1) ++raised;
    if (raised - first > 3)
      for (Cell& c : cells)
        if (c.script == 1) c.script = 3;
  }
  if (mid_rule) {
    bool empty = std::all_of(cells.begin(), cells.end(), [](const Cell& c) { return c.blank; });
    if (empty)
      out.rule_only = true;
    else
      out.rule_after = kHalfRule;
  }
  return out;
}

// The lines of a block as set lines, one for each (a layout record as an
// empty one); a text line after the conclusion mark concludes.
std::vector<Text_Line> Parse_Lines(const std::vector<std::string>& lines, const Line_Style& style) {
  std::vector<Text_Line> out;
  out.reserve(lines.size());
  bool marked = false;
  for (const std::string& l : lines) {
    if (Oli_View_Parse_Layout(l, nullptr)) {
      marked = marked || Oli_View_Is_Conclusion_Mark(l);
      out.emplace_back();
      continue;
    }
    out.push_back(Parse_Line(Text_Of(l), style));
    out.back().conclusion = out.back().conclusion || marked;
    marked = false;
  }
  return out;
}

bool Is_Number(const QString& text) {
  static const QRegularExpression kNumber(
      QStringLiteral("^[-+±]?(\\d+([.,]\\d*)?|[.,]\\d+)([eE][-+]?\\d+)?\\s*%?$"));
  return kNumber.match(text).hasMatch();
}

// ---------------------------------------------------------------- runs

// A run: cells s..e-1 of a line that are set as one text.
struct Text_Run {
  int s, e;
};

// Cuts a line into runs: where the writer left two blanks, at a tab stop and
// at a table column boundary (unless a word runs over it: a header over
// several columns stays whole).
std::vector<Text_Run> Runs_Of(const Text_Line& line, const std::vector<double>* boundaries) {
  const auto& cells = line.cells;
  const int n = static_cast<int>(cells.size());
  std::vector<char> cut(n + 1, 0);
  if (boundaries)
    for (double b : *boundaries) {
      const long c = std::lround(b);
      if (c > 0 && c < n && (cells[c - 1].blank || cells[c].blank)) cut[c] = 1;
    }
  for (int stop : line.stops)
    if (stop >= 0 && stop <= n) cut[stop] = 1;
  std::vector<Text_Run> runs;
  int k = 0;
  while (k < n) {
    while (k < n && cells[k].blank) ++k;
    if (k >= n) break;
    int e = k + 1;
    while (e < n && !cut[e]) {
      if (cells[e].blank && (e + 1 >= n || cells[e + 1].blank || cut[e + 1])) break;
      ++e;
    }
    runs.push_back({k, e});
    k = e;
  }
  return runs;
}

// The table column (0 ... number of boundaries) that character c stands in.
int Column_Of(int c, const std::vector<double>* boundaries) {
  int column = 0;
  for (double b : *boundaries)
    if (c >= b) ++column;
  return column;
}

QString Text_Of_Run(const Text_Line& line, const Text_Run& run) {
  QString text;
  for (int c = run.s; c < run.e; ++c) text += line.cells[c].glyph;
  return text;
}

// For each run: whether it is the only run of its line in one table column
// (the cell of the column); else it spans columns or shares one.
std::vector<char> Cell_Runs(const std::vector<Text_Run>& runs, const std::vector<double>* boundaries) {
  std::vector<char> alone(runs.size(), 0);
  for (std::size_t r = 0; r < runs.size(); ++r) {
    const int column = Column_Of(runs[r].s, boundaries);
    alone[r] = column == Column_Of(runs[r].e - 1, boundaries) &&
               (r == 0 || Column_Of(runs[r - 1].e - 1, boundaries) != column) &&
               (r + 1 == runs.size() || Column_Of(runs[r + 1].s, boundaries) != column);
  }
  return alone;
}

// Alignment of each table column from its rows: `right` is 1 where most
// cells are numbers, 0 where most are text, -1 where no row has a cell;
// `end` is where the cells of a right-aligned column end (the rightmost end
// of its rows and header lines), so that header, unit and numbers stand flush.
struct Column_Alignment {
  std::vector<int> right;
  std::vector<int> end;
};

Column_Alignment Align_Columns(const std::vector<Text_Line>& rows,
                               const std::vector<Text_Line>& head,
                               const std::vector<double>* boundaries) {
  Column_Alignment a;
  if (!boundaries) return a;
  const std::size_t columns = boundaries->size() + 1;
  // A column where a row holds several runs has no alignment of its own.
  std::vector<int> numbers(columns, 0), texts(columns, 0);
  std::vector<char> shared(columns, 0);
  a.end.assign(columns, 0);
  for (const Text_Line& row : rows) {
    const std::vector<Text_Run> runs = Runs_Of(row, boundaries);
    const std::vector<char> alone = Cell_Runs(runs, boundaries);
    for (std::size_t r = 0; r < runs.size(); ++r) {
      const int column = Column_Of(runs[r].s, boundaries);
      if (!alone[r]) {
        if (column == Column_Of(runs[r].e - 1, boundaries)) shared[column] = 1;
        continue;
      }
      a.end[column] = std::max(a.end[column], runs[r].e);
      const QString text = Text_Of_Run(row, runs[r]).trimmed();
      if (text == QLatin1String("-") || text.startsWith(QLatin1String("---"))) continue;  // no value
      ++(Is_Number(text) ? numbers : texts)[column];
    }
  }
  for (const Text_Line& line : head) {
    const std::vector<Text_Run> runs = Runs_Of(line, boundaries);
    const std::vector<char> alone = Cell_Runs(runs, boundaries);
    for (std::size_t r = 0; r < runs.size(); ++r) {
      const int column = Column_Of(runs[r].s, boundaries);
      if (alone[r]) a.end[column] = std::max(a.end[column], runs[r].e);
    }
  }
  a.right.assign(columns, -1);
  for (std::size_t c = 0; c < columns; ++c)
    if (!shared[c] && numbers[c] + texts[c] > 0) a.right[c] = numbers[c] >= texts[c] ? 1 : 0;
  return a;
}

// ---------------------------------------------------------------- layout

class Layout {
 public:
  Layout(Oli_Pages* out, const std::string* version_line) : out_(out), skip_(version_line) {
    out_->pages.emplace_back();
  }

  void Run(const Oli_View_Document& doc) {
    last_text_ = doc.blocks.size();
    for (std::size_t k = doc.blocks.size(); k-- > 0;)
      if (doc.blocks[k].kind == Oli_View_Kind::Table || doc.blocks[k].kind == Oli_View_Kind::Paragraph ||
          doc.blocks[k].kind == Oli_View_Kind::Graphic) {
        last_text_ = k;
        break;
      }
    try {
      for (std::size_t k = 0; k < doc.blocks.size(); ++k) {
        if (doc.blocks[k].kind == Oli_View_Kind::Table) Keep_Legend(doc, k);
        if (Is_Legend(doc.blocks[k]) && (k == 0 || !Is_Legend(doc.blocks[Before(doc, k)]))) {
          // The lines of a legend (one paragraph a line) are not split over a
          // page; one whose first line follows from the lines before it (the
          // symbol legend) takes their lead-in along to a new page, and one
          // that cannot take them along starts here and goes on over the
          // page: its first lines stay with the report.
          const double height = Legend_Height(doc, k);
          const bool follows = First_Line_Concludes(doc.blocks[k].lines);
          const Setting setting(this, follows ? Role::kFollows : Role::kPlain);
          if (height < 0.5 * kTextHeight) {
            Apply_Pending();
            if (y_ > 0.0 && y_ + height > kTextHeight) {
              if (const std::optional<Mark> lead = Lead_In())
                New_Page_With(*lead);
              else if (!follows)
                New_Page();
            }
          }
          Start_Block();
        }
        if (k == last_text_) Last_Text(doc.blocks[k]);
        Block(doc.blocks[k]);
      }
    } catch (const Page_Bound_Reached&) {
      // The rest is left out; a page of its own says so.
      cut_ = true;
      keep_ = Keep{};
      New_Page();
      const QString said = QString::fromStdString(Oli_View_Cut_Note(page_));
      out_->notes.push_back(said.toStdString());
      Note({said});
    }
  }

  // A framed note in red after everything that could be read.
  void Note(const std::vector<QString>& lines) {
    Apply_Pending();
    const double lh = Line_Height(kTextStyle);
    const double height = lh * lines.size() + 3.0;
    if (y_ > 0 && y_ + height > kTextHeight) New_Page();
    y_ += 2.0;
    const double top = y_;
    Page& page = out_->pages[page_];
    page.boxes.push_back(Box_Item{QRectF(kTextLeft, kTextTop + top, kTextWidth, height),
                                  QColor(255, 240, 240), QColor(200, 0, 0), 0.4});
    y_ += 1.5;
    const int font = out_->Font(Em(kTextStyle), true);
    for (const QString& l : lines) {
      Piece p;
      p.at = QPointF(kTextLeft + 2.0, kTextTop + y_ + 0.75 * lh);
      p.text = l;
      p.font = font;
      p.colour = QColor(200, 0, 0);
      const double w = out_->Width(font, l);
      if (w > kTextWidth - 4.0) p.hscale = (kTextWidth - 4.0) / w;
      page.pieces.push_back(std::move(p));
      y_ += lh;
    }
  }

 private:
  Page& Current() { return out_->pages[page_]; }
  double Left() const { return kTextLeft + std::clamp(left_cm_ * 10.0, 0.0, kTextWidth - 10.0); }

  // Thrown where a list would run past kOliMaxPages - 1 pages.
  struct Page_Bound_Reached {};

  void New_Page() {
    if (!cut_ && page_ + 2 >= kOliMaxPages) throw Page_Bound_Reached{};
    pending_ = 0.0;
    const int from = page_;
    // A place stored last, with nothing set after it, is where what comes
    // next starts: it goes to the next page with that (a drawing that does
    // not fit here takes along the place its text beside it returns to).
    std::vector<int> dangling;
    const Mark end = Here();
    for (const auto& [slot, at] : slots_)
      if (at.page == from && at.pieces == end.pieces && at.rules == end.rules &&
          at.boxes == end.boxes && at.drawings == end.drawings)
        dangling.push_back(slot);
    ++page_;
    if (page_ >= static_cast<int>(out_->pages.size())) out_->pages.emplace_back();
    Take_Along(from);
    for (int slot : dangling) slots_[slot] = Here();
  }

  // What is kept together on page `from` (keep_) goes to the new page.
  void Take_Along(int from) {
    if (keep_.active && keep_.page == from && keep_.y > 0.0) {
      // What is kept together goes along: its lines, rules and boxes, the
      // bookmarks and stored places among them, and the marks of its lines
      // and of its block and section.
      Page& old_page = out_->pages[from];
      Page& new_page = out_->pages[page_];
      const Mark base{page_,
                      new_page.pieces.size(),
                      new_page.rules.size(),
                      new_page.boxes.size(),
                      new_page.drawings.size(),
                      0.0};
      const QPointF up(0.0, -keep_.y);
      for (std::size_t k = keep_.pieces; k < old_page.pieces.size(); ++k) {
        old_page.pieces[k].at += up;
        new_page.pieces.push_back(std::move(old_page.pieces[k]));
      }
      for (std::size_t k = keep_.rules; k < old_page.rules.size(); ++k) {
        old_page.rules[k].line.translate(up);
        new_page.rules.push_back(old_page.rules[k]);
      }
      for (std::size_t k = keep_.boxes; k < old_page.boxes.size(); ++k) {
        old_page.boxes[k].rect.translate(up);
        new_page.boxes.push_back(old_page.boxes[k]);
      }
      for (auto& b : out_->bookmarks)
        if (b.page == from && b.y >= kTextTop + keep_.y) {
          b.page = page_;
          b.y -= keep_.y;
        }
      const auto moved = [&](Mark& m) {
        if (m.page != from || m.pieces < keep_.pieces || m.y < keep_.y) return false;
        m = Mark{page_,
                 base.pieces + m.pieces - keep_.pieces,
                 base.rules + m.rules - keep_.rules,
                 base.boxes + m.boxes - keep_.boxes,
                 base.drawings,
                 std::max(0.0, m.y - keep_.y)};
        return true;
      };
      std::vector<Placed> placed;
      for (Placed& p : placed_)
        if (moved(p.at)) placed.push_back(p);
      placed_ = std::move(placed);
      moved(block_);
      moved(section_);
      for (auto& [slot, at] : slots_) moved(at);
      old_page.pieces.resize(keep_.pieces);
      old_page.rules.resize(keep_.rules);
      old_page.boxes.resize(keep_.boxes);
      y_ = std::max(0.0, y_ - keep_.y);
      keep_.page = page_;
      keep_.y = 0.0;
      return;
    }
    placed_.clear();
    y_ = 0.0;
  }

  // Bookmarks written since the last line point here.
  void Place_Bookmarks(double y) {
    if (!unplaced_bookmarks_) return;
    for (auto it = out_->bookmarks.rbegin(); it != out_->bookmarks.rend() && it->page < 0; ++it) {
      it->page = page_;
      it->y = y;
    }
    unplaced_bookmarks_ = false;
  }

  // Text at the left of a drawing on this page (its frame or anything it
  // draws) goes below it; where the room below does not hold it, it goes
  // to the next page.
  void Clear_Drawings(double width, double height) {
    const double x0 = Left(), x1 = Left() + std::max(width, 1.0);
    double y = y_;
    for (int pass = 0; pass < 2; ++pass) {
      bool moved = false;
      for (const Drawing_Item& d : Current().drawings) {
        const double top = d.reach.top() - kTextTop, bottom = d.reach.bottom() - kTextTop;
        if (d.reach.left() < x1 && d.reach.right() > x0 && top < y + height && bottom > y) {
          y = bottom + 1.0;
          moved = true;
        }
      }
      if (!moved) break;
    }
    if (y > 0.0 && y + height > kTextHeight)
      Break();
    else
      y_ = y;
  }

  // Adds the moves and gaps collected since the last line.
  void Apply_Pending() {
    y_ += pending_;
    pending_ = 0.0;
    if (y_ < 0.0) y_ = 0.0;
    if (y_ > kTextHeight) Break();
  }

  // Room for `height` mm from here, else a new page.
  void Need(double height) {
    Apply_Pending();
    if (y_ > 0.0 && y_ + height > kTextHeight) Break();
  }

  // The natural width (mm) of cells s..e-1 of a line set in the style's size.
  double Cells_Width(const Text_Line& line, int s, int e, int style) {
    const double em = Em(style);
    double width = 0.0;
    QString text;
    int font = -1;
    for (int c = s; c < e; ++c) {
      const Cell& cell = line.cells[c];
      const int f = out_->Font(cell.script ? em * kScript : em, cell.bold, cell.underline);
      if (f != font && !text.isEmpty()) {
        width += out_->Width(font, text);
        text.clear();
      }
      font = f;
      text += cell.glyph;
    }
    if (!text.isEmpty()) width += out_->Width(font, text);
    return width;
  }

  // Whether a run is wider than `room` mm by its first cells alone: a run
  // longer than any line is measured only as far as a line reaches, not
  // again whole at each step of its wrapping (the widths only grow).
  bool Surely_Wider(const Text_Line& line, const Text_Run& run, int style, double room) {
    for (int probe = 128; probe < run.e - run.s; probe *= 4)
      if (Cells_Width(line, run.s, run.s + probe, style) > room) return true;
    return false;
  }

  // The last blank after a word at which cells run.s..c-1 fit in `room`
  // mm, or -1 (the widths only grow). Measured word by word, then the cut
  // and the blank after it are measured whole; only where a sum of parts
  // and the whole disagree at the margin is every blank measured whole.
  int Last_Cut_Within(const Text_Line& line, const Text_Run& run, int style, double room) {
    const auto blank_after_word = [&](int c) {
      return line.cells[c].blank && !line.cells[c - 1].blank;
    };
    int cut = -1, over = -1, from = run.s;
    double width = 0.0;
    for (int c = run.s + 1; c < run.e; ++c) {
      if (!blank_after_word(c)) continue;
      width += Cells_Width(line, from, c, style);
      from = c;
      if (width > room) {
        over = c;
        break;
      }
      cut = c;
    }
    if ((cut < 0 || Cells_Width(line, run.s, cut, style) <= room) &&
        (over < 0 || Cells_Width(line, run.s, over, style) > room))
      return cut;
    cut = -1;
    for (int c = run.s + 1; c < run.e; ++c) {
      if (!blank_after_word(c)) continue;
      if (Cells_Width(line, run.s, c, style) > room) break;
      cut = c;
    }
    return cut;
  }

  // How far (mm from the left margin) a text line's letters reach as they
  // are set: each run from its column, a number up to the column it ends in.
  double Set_Width(const Text_Line& line, int style) {
    const double pitch = Pitch(style);
    double reach = 0.0;
    const std::vector<Text_Run> runs = Runs_Of(line, nullptr);
    for (std::size_t r = 0; r < runs.size(); ++r) {
      const Text_Run& run = runs[r];
      const bool right = Is_Number(Text_Of_Run(line, run).trimmed());
      // A run too long for its room is set narrower, as Place_Line sets it.
      const double natural = Cells_Width(line, run.s, run.e, style);
      const double room = Run_Limit(runs, r, style) - Left() - run.s * pitch;
      reach = std::max(
          reach, right ? run.e * pitch
                       : run.s * pitch + std::max(kNarrowest * natural, std::min(natural, room)));
    }
    for (const Bar& bar : line.bars) reach = std::max(reach, (bar.column + 10) * pitch);
    return reach;
  }

  // The least room (mm) a run keeps before the next one on its line: the
  // two blanks at which the writer set them apart, so that two texts do not
  // read as one. Their width grows with the size: measured once, in the
  // body's font.
  double Run_Gap(int style) {
    if (blanks_per_em_ <= 0.0)
      blanks_per_em_ = out_->Width(out_->Font(kBodyEm, false), QStringLiteral("  ")) / kBodyEm;
    return blanks_per_em_ * Em(style);
  }

  // Where a left-aligned run may reach before the next run (less the gap
  // between them), else the right margin.
  double Next_Run_Limit(const std::vector<Text_Run>& runs, std::size_t r, int style) {
    return r + 1 < runs.size() ? Left() + runs[r + 1].s * Pitch(style) - Run_Gap(style)
                               : kTextLeft + kTextWidth;
  }

  // The line with `columns` blanks put in before cell `at`: what stands from
  // there on (its tab stops and inline bars too) moved right.
  static Text_Line Moved_Right(const Text_Line& line, int at, int columns) {
    Text_Line moved = line;
    moved.cells.insert(moved.cells.begin() + at, static_cast<std::size_t>(columns),
                       Cell{QLatin1Char(' '), true});
    for (int& stop : moved.stops)
      if (stop >= at) stop += columns;
    for (Bar& bar : moved.bars)
      if (bar.column >= at) bar.column += columns;
    return moved;
  }

  // The line with the runs after each run that reaches too near the next one
  // moved right (Moved_Right) as far as keeps the room of two blanks; none
  // where the line does not hold them all so as they are set, or where a
  // drawing beside the line ends a run's room. One pass over the runs, the
  // line built once.
  std::optional<Text_Line> Spread(const Text_Line& line, int style) {
    const double pitch = Pitch(style);
    const double margin = kTextLeft + kTextWidth + 0.01;
    const std::vector<Text_Run> cells = Runs_Of(line, nullptr);  // as the line holds them
    std::vector<Text_Run> runs = cells;                          // their columns as moved
    std::vector<std::pair<int, int>> moves;                      // (cell, columns put in before it)
    for (std::size_t r = 0; r < runs.size(); ++r) {
      if (Is_Number(Text_Of_Run(line, cells[r]).trimmed())) {  // set right-aligned to its end
        if (Left() + runs[r].e * pitch > margin) return std::nullopt;
        continue;
      }
      const double start_col = Left() + runs[r].s * pitch;
      if (Surely_Wider(line, cells[r], style, margin - start_col)) return std::nullopt;
      const double reach = start_col + Cells_Width(line, cells[r].s, cells[r].e, style);
      if (reach > margin) return std::nullopt;  // the line does not hold it
      const double limit = Run_Limit(runs, r, style);
      if (reach <= limit + 0.01) continue;
      if (r + 1 == runs.size() || limit < Next_Run_Limit(runs, r, style) - 0.01)
        return std::nullopt;  // the last run, or a drawing beside the line
      const int columns = static_cast<int>(std::ceil((reach - limit - 0.01) / pitch));
      moves.emplace_back(cells[r + 1].s, columns);
      for (std::size_t k = r + 1; k < runs.size(); ++k) {
        runs[k].s += columns;
        runs[k].e += columns;
      }
    }
    Text_Line moved = line;
    for (auto it = moves.rbegin(); it != moves.rend(); ++it)
      moved = Moved_Right(moved, it->first, it->second);
    return moved;
  }

  // Where a left-aligned run may reach: up to the next run, less the gap
  // between them, else the right margin, and never onto the lines of a
  // drawing beside the text.
  double Run_Limit(const std::vector<Text_Run>& runs, std::size_t r, int style) {
    const double pitch = Pitch(style);
    const double lh = Line_Height(style);
    const double em = Em(style);
    const double base = kTextTop + y_ + 0.5 * lh + 0.36 * em;
    const double start_col = Left() + runs[r].s * pitch;
    double limit = Next_Run_Limit(runs, r, style);
    // Letters keep clear of a drawing beside them: of its column (its
    // frame and all it draws) and of each line and area at their height.
    for (const Drawing_Item& d : Current().drawings) {
      if (d.reach.left() > start_col && d.reach.top() < base + 0.2 * em &&
          d.reach.bottom() > base - 0.75 * em)
        limit = std::min(limit, d.reach.left() - kDrawingClear);
      for (const QRectF& ink : d.ink)
        if (ink.left() > start_col && ink.top() < base + 0.2 * em && ink.bottom() > base - 0.75 * em)
          limit = std::min(limit, ink.left() - kDrawingClear);
    }
    return limit;
  }

  // A text line too long for its room, as the lines it is set on: where a
  // run would reach onto the next one, the runs after it move right as far
  // as keeps the room of two blanks between them, where the line then holds
  // them all as they are set, else they go to a line of their own, where the
  // line starts; a run too long for the rest of the line is wrapped at a
  // blank, its continuation indented by kWrapIndent columns. A line that
  // fits is returned as it is; a (damaged) line of more than kMaxWrap lines
  // keeps its rest on the last one.
  // `hang` is the column of the continuations of a wrapped run (-1: none yet).
  std::vector<Text_Line> Wrapped(const Text_Line& line, int style, int depth = 0, int hang = -1) {
    constexpr int kWrapIndent = 4;
    constexpr int kMaxWrap = 200;
    if (depth >= kMaxWrap) return {line};
    const std::vector<Text_Run> runs = Runs_Of(line, nullptr);
    const double pitch = Pitch(style);
    for (std::size_t r = 0; r < runs.size(); ++r) {
      const Text_Run& run = runs[r];
      if (Is_Number(Text_Of_Run(line, run).trimmed())) continue;  // set right-aligned
      const double start_col = Left() + run.s * pitch;
      const double limit = Run_Limit(runs, r, style) + 0.01;
      if (!Surely_Wider(line, run, style, limit - start_col) &&
          start_col + Cells_Width(line, run.s, run.e, style) <= limit)
        continue;
      if (r + 1 < runs.size())
        if (std::optional<Text_Line> spread = Spread(line, style)) return {std::move(*spread)};
      Text_Line first = line, rest;
      if (r > 0 || r + 1 < runs.size()) {
        // The runs after this one (or, the last run being too long, this
        // one) go below, where the line starts: a legend's second entry
        // under its first. Still too long alone, each part is wrapped.
        const int cut = r + 1 < runs.size() ? runs[r + 1].s : run.s;
        first.cells.resize(cut);
        first.rule_after = kNoRule;
        rest.cells.assign(static_cast<std::size_t>(runs[0].s), Cell{QLatin1Char(' '), true});
        rest.cells.insert(rest.cells.end(), line.cells.begin() + cut, line.cells.end());
        rest.rule_after = line.rule_after;
        std::vector<Text_Line> out = Wrapped(first, style, depth + 1);
        for (Text_Line& l : Wrapped(rest, style, depth + 1)) out.push_back(std::move(l));
        return out;
      }
      // The last run: cut at the last blank that keeps it within its room.
      const int cut = Last_Cut_Within(line, run, style, Run_Limit(runs, r, style) - start_col);
      if (cut < 0) return {line};  // one word longer than the line: set narrower
      int next = cut;
      while (next < run.e && line.cells[next].blank) ++next;
      first.cells.resize(cut);
      first.rule_after = kNoRule;
      const int indent = hang >= 0 ? hang : std::min(run.s + kWrapIndent, std::max(run.s, cut - 1));
      rest.cells.assign(static_cast<std::size_t>(indent), Cell{QLatin1Char(' '), true});
      rest.cells.insert(rest.cells.end(), line.cells.begin() + next, line.cells.end());
      rest.rule_after = line.rule_after;
      std::vector<Text_Line> out = {first};
      for (Text_Line& l : Wrapped(rest, style, depth + 1, indent)) out.push_back(std::move(l));
      return out;
    }
    return {line};
  }

  // Runs of a line placed at the current height; returns the line's width in
  // mm. `align` gives each table column's alignment (Column_Alignment).
  double Place_Line(const Text_Line& line, const Line_Style& style,
                    const std::vector<double>* boundaries, const Column_Alignment* align) {
    const double pitch = Pitch(style.style);
    const double lh = Line_Height(style.style);
    const double em = Em(style.style);
    const double left = Left();
    const double base = kTextTop + y_ + 0.5 * lh + 0.36 * em;
    Page& page = Current();
    const auto& cells = line.cells;
    const int n = static_cast<int>(cells.size());
    const std::vector<Text_Run> runs = Runs_Of(line, boundaries);
    const std::vector<char> cell_runs =
        boundaries ? Cell_Runs(runs, boundaries) : std::vector<char>(runs.size(), 0);
    Place_Bookmarks(kTextTop + y_);

    for (std::size_t r = 0; r < runs.size(); ++r) {
      const Text_Run& run = runs[r];
      // The pieces of the run: same font and shift.
      struct Part {
        QString text;
        int font;
        double dy;
      };
      std::vector<Part> parts;
      QString all;
      for (int c = run.s; c < run.e; ++c) {
        const Cell& cell = cells[c];
        const double size = cell.script ? em * kScript : em;
        const int font = out_->Font(size, cell.bold, cell.underline);
        // Script 3 (a footnote's small type) stands on the line.
        const double dy = cell.script == 1 ? -0.38 * em : (cell.script == 2 ? 0.18 * em : 0.0);
        if (parts.empty() || parts.back().font != font || parts.back().dy != dy)
          parts.push_back({QString(), font, dy});
        parts.back().text += cell.glyph;
        all += cell.glyph;
      }
      double natural = 0.0;
      for (const Part& p : parts) natural += out_->Width(p.font, p.text);

      bool right = Is_Number(all.trimmed());
      int end = run.e;
      if (boundaries && !boundaries->empty()) {
        const int column = Column_Of(run.s, boundaries);
        const int a =
            align && column < static_cast<int>(align->right.size()) ? align->right[column] : -1;
        if (column != Column_Of(run.e - 1, boundaries)) {
          right = false;  // a header over several columns
        } else if (!cell_runs[r]) {
          // Several runs in one column: each as it reads, numbers right.
        } else if (a >= 0) {
          right = a == 1;
          if (right) end = std::max(end, align->end[column]);
        } else {
          // No rows to tell: as the writer put it, nearer to which side.
          const int from = column > 0 ? static_cast<int>(std::lround((*boundaries)[column - 1])) : 0;
          const int to = column < static_cast<int>(boundaries->size())
                             ? static_cast<int>(std::lround((*boundaries)[column]))
                             : n;
          right = right || (to - run.e) <= (run.s - from);
        }
      }
      // Room: up to the next run (or the line's end), back to the previous one.
      const double start_col = left + run.s * pitch;
      const double end_col = left + end * pitch;
      double x0, width;
      if (right) {
        const double limit = r > 0 ? left + runs[r - 1].e * pitch + 0.5 * pitch : left - lead_room_;
        width = std::min(natural, end_col - limit);
        x0 = end_col - width;
      } else {
        width = std::min(natural, Run_Limit(runs, r, style.style) - start_col);
        x0 = start_col;
      }
      const double hscale =
          natural > 0.0 && width < natural ? std::max(kNarrowest, width / natural) : 1.0;
      double x = x0;
      for (Part& p : parts) {
        Piece piece;
        piece.at = QPointF(x, base + p.dy);
        piece.font = p.font;
        piece.hscale = hscale;
        piece.concludes = line.conclusion;
        piece.table_start = table_start_;
        piece.heads = heads_line_;
        x += out_->Width(p.font, p.text) * hscale;
        piece.text = std::move(p.text);
        page.pieces.push_back(std::move(piece));
      }
    }

    // Small bars of inline objects: a frame over eight columns, filled where given.
    for (const Bar& bar : line.bars) {
      const QRectF frame(left + (bar.column + 1) * pitch, base - 0.6 * em, 8 * pitch, 0.6 * em);
      page.boxes.push_back(Box_Item{frame, Qt::white, Qt::black, 0.15});
      if (bar.from >= 0.0)
        page.boxes.push_back(Box_Item{QRectF(frame.left() + bar.from * frame.width(), frame.top(),
                                             (bar.to - bar.from) * frame.width(), frame.height()),
                                      QColor(80, 80, 80), QColor(80, 80, 80), 0.1});
    }
    return n * pitch;
  }

  void Rule(Rule_Kind kind, double width) {
    if (kind == kNoRule || width <= 0.0) return;
    Apply_Pending();
    Clear_Drawings(width, 0.6);
    const double y = kTextTop + y_ + 0.3;
    Current().rules.push_back(Rule_Item{QLineF(Left(), y, Left() + width, y),
                                        kind == kFullRule ? 0.25 : 0.15,
                                        kind == kFullRule ? QColor(Qt::black) : QColor(96, 96, 96)});
    y_ += 0.6;
  }

  // Where a block of lines starts on its page (a heading, a legend, a
  // table): what is set from there on can go to the next page together.
  struct Mark {
    int page = -1;
    std::size_t pieces = 0, rules = 0, boxes = 0, drawings = 0;
    double y = 0.0;
  };
  Mark Here() {
    const Page& page = Current();
    return Mark{page_, page.pieces.size(), page.rules.size(), page.boxes.size(),
                page.drawings.size(), y_};
  }
  void Start_Block() {
    block_before_ = block_;
    block_ = Here();
  }

  // Whether what was set on this page from `mark` on can go to the next
  // page together: it starts below the page's top, is less than a third of
  // a page, holds no drawing, lies wholly below the mark (nothing of it was
  // set higher up, beside what stays) and the next page is a fresh one.
  bool Can_Take_Along(const Mark& mark) {
    const Page& page = Current();
    if (mark.page != page_ || mark.y <= 0.0 || mark.y > y_ || y_ - mark.y >= kTextHeight / 3.0 ||
        page_ + 1 < static_cast<int>(out_->pages.size()))
      return false;
    const double top = kTextTop + mark.y - 0.01;
    for (std::size_t k = mark.pieces; k < page.pieces.size(); ++k)
      if (page.pieces[k].at.y() < top) return false;
    for (std::size_t k = mark.rules; k < page.rules.size(); ++k)
      if (page.rules[k].line.y1() < top) return false;
    return mark.drawings == page.drawings.size();
  }

  // Where what goes along to the next page starts when it starts at line
  // `i` of this page: never with a line that follows from the one before
  // (it goes back over those), and with the headings right above it.
  std::optional<Mark> Start_Of_Lead_In(std::size_t i) {
    while (i > 0 && Follows(placed_[i].role)) --i;
    if (Follows(placed_[i].role)) return std::nullopt;
    while (i > 0 && placed_[i - 1].role == Role::kHeads) --i;
    return placed_[i].at;
  }

  // The line of this page set first at or after `mark`.
  std::optional<std::size_t> Placed_From(const Mark& mark) {
    if (mark.page != page_) return std::nullopt;
    for (std::size_t i = 0; i < placed_.size(); ++i)
      if (placed_[i].at.pieces >= mark.pieces) return i;
    return std::nullopt;
  }

  // A new page because what comes next (next_) does not fit here. One that
  // may open a page gets a plain new page (a heading just set goes along
  // with it). One that follows from what stands before it takes that along:
  // a result or verdict its block where that is short, a table's head its
  // section where that is short, else the block; else the lines back to
  // the last one that may open a page. What goes along never opens with a
  // line that follows from the one before, nor leaves the headings above
  // it behind.
  void Break() {
    if (const std::optional<Mark> lead = Lead_In())
      New_Page_With(*lead);
    else
      New_Page();
  }

  // Where what goes along to a new page starts when what comes next follows
  // from what stands before it (Break); none where it may open a page or
  // nothing that leads to it can go along.
  std::optional<Mark> Lead_In() {
    if (!Follows(next_) || placed_.empty()) return std::nullopt;
    std::vector<std::optional<Mark>> starts;
    const auto start_at = [&](const Mark& m) {
      if (const auto i = Placed_From(m)) starts.push_back(Start_Of_Lead_In(*i));
    };
    if (next_ == Role::kTableHead) start_at(section_);
    start_at(block_);
    starts.push_back(Start_Of_Lead_In(placed_.size() - 1));
    for (const std::optional<Mark>& m : starts)
      if (m && Can_Take_Along(*m)) return m;
    return std::nullopt;
  }

  // A new page that takes along what was set on this one from `mark` on
  // (a heading kept higher up goes with it); a plain new page where that
  // cannot be.
  void New_Page_With(const Mark& mark) {
    if (Can_Take_Along(mark) && !(keep_.active && keep_.page == page_ && keep_.y < mark.y))
      keep_ = Keep{true, page_, mark.pieces, mark.rules, mark.boxes, mark.y};
    New_Page();
  }

  // One line with its rules; a new page first when it does not fit.
  void Line(const Text_Line& line, const Line_Style& style, const std::vector<double>* bounds,
            double width, const std::function<void()>& on_new_page = {},
            const Column_Alignment* align = nullptr) {
    if (line.cut && !cut_line_)
      out_->notes.push_back("Zeilen von mehr als " + std::to_string(kMaxSetCells) +
                            " Zeichen sind dort abgeschnitten.");
    cut_line_ = cut_line_ || line.cut;
    const double lh = Line_Height(style.style);
    // What the line is to a page break before it. A line the writer set
    // back up beside the one before (a margin mark) belongs to that line.
    const bool beside = pending_ < -0.5 * lh;
    Role role = Role::kPlain;
    if (table_start_)
      role = Role::kTableHead;
    else if (bounds || beside || line.conclusion)
      role = Role::kFollows;
    else if (in_heading_ || heads_)
      role = Role::kHeads;
    // A table's row may open a page: the table's head goes before it there.
    const Setting setting(this, bounds && !table_start_ ? Role::kPlain : role);
    const int page = page_;
    Apply_Pending();
    if (y_ + lh > kTextHeight && y_ > 0.0) Break();
    // A text line goes below a drawing beside it only where its letters
    // would reach the drawing as they are set beside it (wrapped in the room
    // left of it), not its columns: the proportional font sets a long line
    // shorter than its columns (measured only beside a drawing).
    double reach = 0.0;
    if (bounds)
      reach = std::max(width, line.cells.size() * Pitch(style.style));
    else if (!Current().drawings.empty())
      for (const Text_Line& l : Wrapped(line, style.style))
        reach = std::max(reach, Set_Width(l, style.style));
    Clear_Drawings(reach, lh);
    if (page_ != page && on_new_page) on_new_page();
    placed_.push_back({Here(), role});
    heads_line_ = role == Role::kHeads;
    Rule(line.rule_before, width);
    if (line.rule_only) {
      Rule(kHalfRule, width);
      return;
    }
    // The line as it is set: a text line longer than its room goes on over
    // the next lines, or its later runs move right (Wrapped).
    std::vector<Text_Line> lines;
    const Text_Line* set = &line;
    if (!bounds) {
      lines = Wrapped(line, style.style);
      if (lines.size() > 1) {
        // The lines of one text stand on one page.
        if (y_ > 0.0 && y_ + lh * static_cast<double>(lines.size()) > kTextHeight) {
          placed_.pop_back();
          Break();
          placed_.push_back({Here(), role});
        }
        lines.front().rule_before = kNoRule;
        for (std::size_t k = 0; k < lines.size(); ++k) {
          if (k > 0) {
            Apply_Pending();
            if (y_ + lh > kTextHeight && y_ > 0.0) New_Page();
          }
          Place_Line(lines[k], style, nullptr, nullptr);
          y_ += lh;
        }
        if (!in_heading_) keep_.active = false;
        if (line.rule_after != kNoRule) Rule(line.rule_after, width);
        return;
      }
      set = &lines.front();
    }
    Place_Line(*set, style, bounds, align);
    y_ += lh;
    if (!in_heading_) keep_.active = false;
    if (line.rule_after != kNoRule) Rule(line.rule_after, width);
  }

  // The column after the last one a line sets (a letter or an inline bar).
  static std::size_t Ink_End(const Text_Line& line) {
    std::size_t end = line.cells.size();
    while (end > 0 && line.cells[end - 1].blank) --end;
    for (const Bar& bar : line.bars) end = std::max<std::size_t>(end, bar.column + 10);
    return end;
  }

  // The room a table's header needs on its page: with its first row, or
  // with every row of a table of up to kWholeTableRows rows, which stands
  // whole.
  static double Head_Room(const std::vector<std::string>& head,
                          const std::vector<std::string>& body) {
    std::size_t rows = 0;
    for (const std::string& l : body)
      if (!Oli_View_Parse_Layout(l, nullptr) && ++rows > kWholeTableRows) break;
    if (rows > kWholeTableRows) rows = 1;
    return Line_Height(kTextStyle) * static_cast<double>(head.size() + rows) + 0.6;
  }

  // The lines of a table or text block: its header lines, a rule under
  // them, the body; the header again at the top of every further page.
  void Rows(const std::vector<std::string>& head, const std::vector<std::string>& body,
            const std::vector<double>* bounds) {
    Line_Style style;
    std::vector<Text_Line> head_lines;
    // The rules of the table reach to its last set column: the blanks a
    // writer leaves after a row's last value take no room.
    double width = 0.0;
    for (const auto& l : head) {
      head_lines.push_back(Parse_Line(Text_Of(l), style));
      width = std::max(width, Ink_End(head_lines.back()) * Pitch(style.style));
    }
    const std::vector<Text_Line> lines = Parse_Lines(body, style);
    for (const Text_Line& line : lines)
      width = std::max(width, Ink_End(line) * Pitch(style.style));
    const Column_Alignment align = Align_Columns(lines, head_lines, bounds);
    // Numbers of the first column wider than the room left of their column's
    // end (four-digit counters in the report font) move the table right, so
    // that the column keeps one right edge and is not set narrower.
    const double saved_left = left_cm_;
    double shift = 0.0;
    if (bounds && !align.right.empty() && align.right[0] == 1) {
      for (const Text_Line& line : lines) {
        const std::vector<Text_Run> runs = Runs_Of(line, bounds);
        if (runs.empty() || Column_Of(runs[0].e - 1, bounds) != 0) continue;
        const double room = std::max(runs[0].e, align.end[0]) * Pitch(style.style);
        shift = std::max(shift, Cells_Width(line, runs[0].s, runs[0].e, style.style) - room);
      }
      if (shift > 0.0 && Left() + shift + width <= kTextLeft + kTextWidth)
        left_cm_ += shift / 10.0;
      else
        shift = 0.0;
    }
    lead_room_ = shift;
    width = std::min(width, kTextLeft + kTextWidth - Left());
    const double lh = Line_Height(style.style);
    auto header = [&] {
      for (const Text_Line& h : head_lines) Line(h, style, bounds, width, {}, &align);
      const Setting setting(this, table_start_ ? Role::kTableHead : Role::kPlain);
      if (!head_lines.empty()) Rule(kFullRule, width);
    };
    if (!head_lines.empty()) {
      // The header with its first row, or with all of a short table's rows,
      // on its page.
      const Setting setting(this, Role::kTableHead);
      Need(Head_Room(head, body));
      table_start_ = true;
      header();
      table_start_ = false;
    }
    for (std::size_t k = 0; k < body.size(); ++k) {
      if (Oli_View_Parse_Layout(body[k], nullptr)) {
        Layout_Line(body[k]);
        continue;
      }
      // A line of its own in bold heads the lines after it.
      heads_ = head_lines.empty() && k + 1 < body.size() && Wholly_Bold(lines[k]) &&
               !lines[k].conclusion;
      if (heads_) Need(lh * std::min<std::size_t>(3, body.size() - k));
      Line(lines[k], style, bounds, width, head_lines.empty() ? std::function<void()>() : header,
           &align);
      heads_ = false;
    }
    if (shift > 0.0 && left_cm_ == saved_left + shift / 10.0) left_cm_ = saved_left;
    lead_room_ = 0.0;
  }

  bool Is_Heading_Paragraph(const Oli_View_Block& b) const {
    return b.kind == Oli_View_Kind::Paragraph && (b.style == 4 || b.style == 5);
  }

  // Heading lines keep two lines of what follows on their page; they start
  // a block unless they go on a sentence of the block (`opens` false).
  // A heading right under another one goes with it: both keep their block.
  void Keep_Heading(double height, bool opens = true) {
    Need(height + 2.0 * kTextLine);
    Page& page = Current();
    if (keep_.active && keep_.page == page_) return;
    keep_ = Keep{true, page_, page.pieces.size(), page.rules.size(), page.boxes.size(), y_};
    if (opens) Start_Block();
  }

  // A heading of a section (a numbered one, a title): it starts the section
  // and its first block.
  void Keep_Section_Heading(double height) {
    Keep_Heading(height);
    section_ = block_;
  }

  // The last text of the list (the literature): it does not stand alone on
  // a page. Where it fits on this one without the gap before it, the gap
  // goes; where it does not, the block before it goes along to the next
  // (with its lead-in where it follows from the lines before it, as the
  // symbol legend does), or the whole section where that block ends a
  // section of a few lines (its heading on this page, less than a third of
  // a page up). A short section that cannot go along (a drawing in it)
  // stays whole: the literature goes alone.
  void Last_Text(const Oli_View_Block& b) {
    if (b.kind != Oli_View_Kind::Table || !b.lines.empty() || b.group_lines.empty()) return;
    if (b.group_lines.size() > 12) return;
    double height = 0.0;
    for (const auto& l : b.group_lines) {
      if (&l == skip_) continue;
      height += Line_Height(kTextStyle) *
                static_cast<double>(Wrapped(Parse_Line(Text_Of(l), Line_Style{}), kTextStyle).size());
    }
    if (y_ <= 0.0 || y_ + std::max(pending_, 0.0) + height <= kTextHeight) return;
    if (y_ + height + 1.0 <= kTextHeight) {
      pending_ = std::min(pending_, 1.0);
      return;
    }
    if (block_.page != page_ || block_.y <= 0.0) return;
    // A block that follows from the lines before it (the symbol legend)
    // does not open the page either: the block before it goes along, or the
    // lines back to the last one that may open a page, or where neither can
    // (too long, or beside a drawing) the block's last two lines, and where
    // the block has no more than its first the literature goes alone.
    Mark block = block_;
    if (const auto i = Placed_From(block_); i && Follows(placed_[*i].role)) {
      std::vector<std::optional<Mark>> starts;
      if (const auto before = Placed_From(block_before_); before && *before < *i)
        starts.push_back(Start_Of_Lead_In(*before));
      starts.push_back(Start_Of_Lead_In(*i));
      const std::size_t last_two = std::max(*i + 1, std::max<std::size_t>(placed_.size(), 2) - 2);
      if (last_two < placed_.size()) starts.push_back(placed_[last_two].at);
      const auto taken = std::find_if(starts.begin(), starts.end(),
                                      [&](const auto& m) { return m && Can_Take_Along(*m); });
      if (taken == starts.end()) return;
      block = **taken;
    }
    const bool short_section = section_.page == page_ && section_.y > 0.0 && section_.y < block.y &&
                               y_ - section_.y < kTextHeight / 3.0;
    const double gap = pending_;
    New_Page_With(short_section ? section_ : block);
    pending_ = gap;
  }

  // A table and the legend under it (the paragraph that follows it with
  // nothing but layout records between) stand on one page: a table that
  // fits on a page with its legend starts a new one when both do not fit here.
  void Keep_Legend(const Oli_View_Document& doc, std::size_t k) {
    const Oli_View_Block& table = doc.blocks[k];
    if (!table.has_body || table.lines.empty()) return;
    const double legend = Legend_Height(doc, k + 1);
    if (legend <= 0.0) return;
    const std::size_t rows = table.group_lines.size() + table.head_lines.size() + table.lines.size();
    const double height = Line_Height(kTextStyle) * rows + 0.6 + 10.0 * kGapAfterTable + legend;
    if (height >= 0.5 * kTextHeight) return;
    // A table with a title of its own is led in by it (Table); one without
    // by what stands before it, as its head or its first line would be.
    Role role = Role::kPlain;
    if (table.group_lines.empty())
      role = !table.head_lines.empty()           ? Role::kTableHead
             : First_Line_Concludes(table.lines) ? Role::kFollows
                                                 : Role::kPlain;
    const Setting setting(this, role);
    Need(height);
  }

  // Whether the first text line of a block is marked as concluding the
  // lines before it.
  static bool First_Line_Concludes(const std::vector<std::string>& lines) {
    for (const std::string& l : lines) {
      if (Oli_View_Is_Conclusion_Mark(l)) return true;
      if (Oli_View_Parse_Layout(l, nullptr)) continue;
      return l.find(std::string{'\xCE', kOliOldConclusionCode}) != std::string::npos;
    }
    return false;
  }

  // Legend lines are paragraphs of their own in the small style.
  static bool Is_Legend(const Oli_View_Block& b) {
    return b.kind == Oli_View_Kind::Paragraph && !(b.mask & 0x3) && b.style == kLegendStyle;
  }

  // The block before k that is not a layout record (k when there is none).
  static std::size_t Before(const Oli_View_Document& doc, std::size_t k) {
    for (std::size_t j = k; j-- > 0;)
      if (doc.blocks[j].kind != Oli_View_Kind::Layout) return j;
    return k;
  }

  // The height of the legend paragraphs from block `first` on (layout
  // records between them skipped), each line as it is set (a row whose
  // entries do not stand side by side on one line takes more); 0 where no
  // legend starts there.
  double Legend_Height(const Oli_View_Document& doc, std::size_t first) {
    Line_Style style;
    style.style = kLegendStyle;
    double height = 0.0;
    for (std::size_t j = first; j < doc.blocks.size(); ++j) {
      const Oli_View_Block& b = doc.blocks[j];
      if (b.kind == Oli_View_Kind::Layout) continue;
      if (!Is_Legend(b)) break;
      for (const std::string& l : b.lines)
        if (!Oli_View_Parse_Layout(l, nullptr))
          height +=
              Line_Height(kLegendStyle) *
              static_cast<double>(Wrapped(Parse_Line(Text_Of(l), style), kLegendStyle).size());
    }
    return height;
  }

  // A line set wholly in bold: a sub-heading of what follows.
  static bool Wholly_Bold(const Text_Line& line) {
    bool any = false;
    for (const Cell& c : line.cells) {
      if (c.blank) continue;
      if (!c.bold) return false;
      any = true;
    }
    return any;
  }

  void Table(const Oli_View_Block& b) {
    // Column boundaries in characters; a damaged list may hold any number.
    std::vector<double> bounds;
    for (double v : b.boundaries)
      if (std::isfinite(v)) bounds.push_back(std::clamp(std::round(v), 0.0, 1000.0));
    const bool columns = !bounds.empty() && b.groups[0] == 0;
    const double head_room = Head_Room(b.head_lines, b.lines);
    std::size_t k = 0;
    for (int g = 0; g < 3; ++g) {
      for (int n = 0; n < b.groups[g] && k < b.group_lines.size(); ++n, ++k) {
        Line_Style style;
        if (g == 0) {
          style.style = kHeadingStyle;
          style.bold = true;
          if (n == 0) Keep_Section_Heading(Line_Height(kHeadingStyle) * b.groups[0]);
        } else if (g == 1 && n == 0 && b.group_lines.size() > k + 1) {
          // A title ("Literatur und Normen:") with the lines it heads; the
          // title of a table with its header and first row, its block.
          const double lh = Line_Height(kTextStyle);
          if (columns && !b.head_lines.empty()) {
            Need(lh * static_cast<double>(b.group_lines.size() - k) + head_room);
            Start_Block();
          } else {
            Need(lh * static_cast<double>(std::min<std::size_t>(3, b.group_lines.size() - k)));
          }
        }
        if (&b.group_lines[k] == skip_) continue;
        in_heading_ = g == 0;
        // The title of a table, or a title over the lines of its group.
        heads_ = (columns && !b.head_lines.empty()) ||
                 (g == 1 && n == 0 && b.group_lines.size() > k + 1);
        Line(Parse_Line(Text_Of(b.group_lines[k]), style), style, nullptr, 0.0);
        in_heading_ = heads_ = false;
      }
    }
    if (columns) {
      // A table under lines that lead to it (a sub-heading, a chosen bar
      // diameter, its title): where its header and first row do not fit
      // here, those lines go along to the next page, as a verdict goes
      // with its block.
      if (!b.head_lines.empty()) {
        const Setting setting(this, Role::kTableHead);
        Need(head_room);
      }
      Start_Block();
    }
    Rows(b.head_lines, b.lines, bounds.empty() ? nullptr : &bounds);
    pending_ += 10.0 * (b.has_body ? kGapAfterTable
                                   : (b.groups[0] > 0 ? kGapAfterHeadedLine : kGapAfterOneLine));
  }

  void Paragraph(const Oli_View_Block& b) {
    Line_Style style;
    style.style = (b.mask & 0x3) ? kTextStyle : std::clamp(b.style, 0, 10);
    style.tabs = &b.tabs;
    style.tab_step = b.tab_step;
    const bool heading = Is_Heading_Paragraph(b);
    style.bold = heading;
    if (b.mask & 0x10) pending_ += 10.0 * b.distance;
    // A paragraph of bold lines only is a sub-heading: kept with what
    // follows, unless its writer set it back up beside the line before (a
    // margin mark).
    const std::vector<Text_Line> lines = Parse_Lines(b.lines, style);
    const bool beside = pending_ < -0.5 * Line_Height(style.style);
    bool sub_heading = !heading && !beside && !b.lines.empty() && b.lines.size() <= 2;
    for (std::size_t k = 0; k < b.lines.size(); ++k)
      if (sub_heading && !Oli_View_Parse_Layout(b.lines[k], nullptr))
        sub_heading = Wholly_Bold(lines[k]) && !lines[k].conclusion;  // a verdict heads nothing
    // So is a line of its own that ends in a colon ("Hinweis zur Lagetoleranz:");
    // one not in bold may end a sentence of the lines before it.
    bool colon = false;
    if (!heading && !sub_heading && !beside && b.lines.size() == 1 &&
        !Oli_View_Parse_Layout(b.lines[0], nullptr)) {
      const Text_Line& line = lines[0];
      auto last = std::find_if(line.cells.rbegin(), line.cells.rend(),
                               [](const Cell& c) { return !c.blank; });
      sub_heading = last != line.cells.rend() && last->glyph == QLatin1Char(':') &&
                    !line.conclusion;  // "gewählt:" concludes what stands above it
      colon = sub_heading && !Wholly_Bold(line);
    }
    if (heading)
      Keep_Section_Heading(Line_Height(style.style) * b.lines.size());
    else if (sub_heading)
      Keep_Heading(Line_Height(style.style) * b.lines.size(), !colon);
    in_heading_ = heading || sub_heading;
    for (std::size_t k = 0; k < b.lines.size(); ++k) {
      if (Oli_View_Parse_Layout(b.lines[k], nullptr)) {
        Layout_Line(b.lines[k]);
        continue;
      }
      if (&b.lines[k] == skip_) continue;
      Line(lines[k], style, nullptr, 0.0);
    }
    in_heading_ = false;
    if (b.closing & 0x1000) pending_ += 10.0 * b.closing_distance;
  }

  void Graphic(const Oli_View_Block& b) {
    bool picture_only = !b.lines.empty();
    for (const auto& l : b.lines) {
      std::string_view t = l;
      while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
      if (t.substr(0, 3) != "27 ") picture_only = false;
    }
    auto picture = std::make_shared<Drawing_Picture>(
        Drawing_Picture_From_Svg(Oli_Svg_Render_Block(b)));
    double w = 0, h = 0;
    if (b.has_frame) {
      w = std::fabs(b.frame[1] - b.frame[0]) * 10.0;
      h = std::fabs(b.frame[3] - b.frame[2]) * 10.0;
    } else {
      w = picture->canvas.width() * 10.0;
      h = picture->canvas.height() * 10.0;
    }
    if (!std::isfinite(w) || !std::isfinite(h)) w = h = 0.0;
    // A drawing wider or higher than the room is shown smaller, with a note.
    // A drawing that reaches over the right margin moves left as far as the
    // line allows; only one wider than the line is shown smaller.
    double x = Left();
    if (x + w > kTextLeft + kTextWidth) x = std::max(kTextLeft, kTextLeft + kTextWidth - w);
    double scale = 1.0;
    if (w > kTextWidth && w > 0) scale = kTextWidth / w;
    if (h * scale > kTextHeight && h > 0) scale = kTextHeight / h;
    if (scale < 1.0) {
      char text[160];
      std::snprintf(text, sizeof text,
                    "line %d: drawing of %.1f x %.1f cm shown at %.0f %% to fit the page", b.line,
                    w / 10.0, h / 10.0, scale * 100.0);
      out_->notes.push_back(text);
    }
    Need(h * scale);
    keep_.active = false;
    Place_Bookmarks(kTextTop + y_);
    Drawing_Item item;
    item.origin = QPointF(x, kTextTop + y_);
    item.box = QRectF(item.origin, QSizeF(w * scale, h * scale));
    item.scale = scale;
    item.picture = std::move(picture);
    item.ink = Ink_Of(item);
    // Text set at the drawing's top edge (a label the writer moved the
    // drawing up to): the drawing goes down below it, with what follows.
    const double drop = Drop_Below_Label(item);
    if (drop > 0.0) {
      y_ += drop;
      item.origin.ry() += drop;
      item.box.translate(0.0, drop);
      for (QRectF& r : item.ink) r.translate(0.0, drop);
    }
    item.reach = item.box;
    for (const QRectF& r : item.ink) item.reach = item.reach.united(r);
    const double mm = 10.0 * item.scale;
    for (const Drawing_Shape& shape : item.picture->shapes)
      for (const QPolygonF& box : Drawing_Text_Boxes(shape)) {
        const QRectF r = box.boundingRect();
        item.reach = item.reach.united(QRectF(item.origin + r.topLeft() * mm, r.size() * mm));
      }
    Narrow_Text_Before(item.ink);
    Current().drawings.push_back(std::move(item));
    if (picture_only) {
      y_ += h * scale;
      pending_ += 10.0 * kGapAfterPicture;
    }
  }

  // How far a drawing goes down so that no line, area or text of it lies on
  // a text whose baseline stands at its top edge (within a line's room); 0
  // where none does, or where the room below would not hold the drawing.
  double Drop_Below_Label(const Drawing_Item& d) {
    const double lh = Line_Height(kTextStyle);
    // The drawing's own level texts stand a word's room clear of the label
    // too, so that a dimension does not read as part of it ("Maßstab 1:75 0.40").
    std::vector<QRectF> parts = d.ink;
    const double mm = 10.0 * d.scale;
    for (const Drawing_Shape& shape : d.picture->shapes) {
      if (shape.kind != Drawing_Shape::Text || shape.rotate != 0.0) continue;
      double width = 0.0;
      for (const Drawing_Text_Part& t : shape.parts)
        width += Page_Text_Width(Page_Font(shape.size * mm * kUnit, t.bold, false), t.text) / kUnit;
      const double x = shape.anchor == 1 ? -0.5 * width : (shape.anchor == 2 ? -width : 0.0);
      parts.push_back(QRectF(d.origin.x() + shape.at.x() * mm + x - 2.0 * kDrawingClear,
                             d.origin.y() + (shape.at.y() - shape.size) * mm,
                             width + 4.0 * kDrawingClear, shape.size * mm));
    }
    // The drop for the first `count` parts and labels from `above` mm over
    // the top edge; -1 where the room does not allow it.
    const auto drop_for = [&](std::size_t count, double above) {
      double drop = 0.0;
      for (const Piece& p : Current().pieces) {
        if (p.at.y() < d.box.top() - above || p.at.y() > d.box.top() + 0.7 * lh) continue;
        const double size = out_->fonts[p.font].pixelSize() / kUnit;
        const QRectF letters(p.at.x(), p.at.y() - 0.75 * size,
                             out_->Width(p.font, p.text) * p.hscale, size);
        for (std::size_t k = 0; k < count; ++k) {
          const QRectF& r = parts[k];
          if (r.left() < letters.right() && r.right() > letters.left() &&
              r.top() < letters.bottom() && r.bottom() > letters.top())
            drop = std::max(drop, letters.bottom() + kDrawingClear - r.top());
        }
      }
      if (drop > lh + kDrawingClear || d.box.bottom() + drop > kTextTop + kTextHeight) return -1.0;
      return drop;
    };
    // Clear of the texts too where the room allows, else of the lines only.
    const double drop = drop_for(parts.size(), 0.5 * lh);
    return drop >= 0.0 ? drop : std::max(drop_for(d.ink.size(), 0.0), 0.0);
  }

  // Text set before a drawing that is placed beside it (the writer moved
  // up): a piece that would reach onto the drawing's lines is set narrower.
  void Narrow_Text_Before(const std::vector<QRectF>& ink) {
    for (Piece& p : Current().pieces) {
      const double size = out_->fonts[p.font].pixelSize() / kUnit;
      const double width = out_->Width(p.font, p.text) * p.hscale;
      for (const QRectF& r : ink) {
        if (r.left() <= p.at.x() || r.left() >= p.at.x() + width) continue;
        if (r.top() >= p.at.y() + 0.2 * size || r.bottom() <= p.at.y() - 0.75 * size) continue;
        const double room = r.left() - kDrawingClear - p.at.x();
        if (room > 0.5 * width) p.hscale *= room / width;
      }
    }
  }

  void Layout_Line(std::string_view line) {
    Oli_View_Layout r;
    if (Oli_View_Parse_Layout(line, &r)) Apply(r);
  }

  void Apply(const Oli_View_Layout& r) {
    const auto& n = r.numbers;
    auto finite = [](double v) { return std::isfinite(v) ? v : 0.0; };
    if (r.call == kOliSetMarginsCM && n.size() >= 3) {
      left_cm_ = std::clamp(finite(n[1]), 0.0, 17.0);
    } else if (r.call == kOliSetMarginsChar && n.size() >= 5) {
      left_cm_ = std::clamp(finite(n[1]) * 17.0 /
                                Oli_View_Style_Chars(static_cast<int>(std::clamp(finite(n[2]), -1.0, 11.0))),
                            0.0, 17.0);
    } else if (r.call == kOliPushMargins) {
      margins_.push_back(left_cm_);
    } else if (r.call == kOliPopMargins) {
      if (!margins_.empty()) {
        left_cm_ = margins_.back();
        margins_.pop_back();
      }
    } else if (r.call == kOliSetYPositionCM && n.size() >= 2) {
      const double v = std::clamp(finite(n[1]), -30.0, 30.0) * 10.0;
      if (n[0] == 4.0) {
        // An absolute position drops the moves not yet made and goes down
        // to it, never up onto what is already set on the page.
        pending_ = 0.0;
        y_ = std::max(y_, std::min(v, kTextHeight));
      } else {
        pending_ += v;
      }
    } else if (r.call == kOliReserveSpaceCM && n.size() >= 1) {
      Need(std::clamp(finite(n[0]), 0.0, 30.0) * 10.0);
    } else if (r.call == kOliStoreYPosition && n.size() >= 1) {
      Apply_Pending();
      slots_[static_cast<int>(std::clamp(finite(n[0]), -1e6, 1e6))] = Here();
    } else if (r.call == kOliRestoreYPosition && n.size() >= 1) {
      auto it = slots_.find(static_cast<int>(std::clamp(finite(n[0]), -1e6, 1e6)));
      if (it != slots_.end()) {
        page_ = it->second.page;
        y_ = it->second.y;
        pending_ = 0.0;
      }
    } else if (r.call == kOliSetBookmark && n.size() == 1 && n[0] == 17.0) {
      out_->bookmarks.push_back({17, QString()});
    } else if (r.call == kOliSetBookmark && r.has_text && !r.text.empty()) {
      std::string text;
      for (std::size_t k = 0; k < r.text.size(); ++k) {
        if (static_cast<unsigned char>(r.text[k]) == 0xCE) {
          ++k;
          continue;
        }
        text += r.text[k];
      }
      out_->bookmarks.push_back({n[0] == 16.0 ? 16 : 0,
                                 QString::fromStdString(cp850::To_Utf8(text)).trimmed()});
      unplaced_bookmarks_ = true;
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
        Graphic(b);
        break;
      case Oli_View_Kind::XY_Plot: {
        std::string text = Oli_View_Graphic_Placeholder(b, 0, nullptr);
        while (!text.empty() && text.back() == '\n') text.pop_back();
        Plain_Line(QString::fromStdString(text));
        break;
      }
      case Oli_View_Kind::New_Page:
        Apply_Pending();
        if (y_ > 0.0) New_Page();
        break;
      case Oli_View_Kind::Contents: {
        // The position heads every page; the first one is not repeated in the text.
        const QString text =
            QString::fromStdString(cp850::To_Utf8(Text_Of(b.text))).trimmed();
        if (out_->position.isEmpty()) {
          out_->position = text;
        } else {
          Line_Style style;
          style.style = kHeadingStyle;
          style.bold = true;
          Keep_Section_Heading(Line_Height(kHeadingStyle));
          Line(Parse_Line(Text_Of(b.text), style), style, nullptr, 0.0);
          pending_ += 10.0 * kGapAfterOneLine;
        }
        break;
      }
      case Oli_View_Kind::Include:  // resolved when the list was read
        break;
      case Oli_View_Kind::Layout:
        Layout_Line(b.text);
        break;
      case Oli_View_Kind::Stray:
        Line(Parse_Line(Text_Of(b.text), Line_Style{}), Line_Style{}, nullptr, 0.0);
        break;
    }
  }

  void Plain_Line(const QString& text) {
    Text_Line line;
    for (QChar c : text) line.cells.push_back(Cell{c, c == u' '});
    Line(line, Line_Style{}, nullptr, 0.0);
  }

  // A heading placed since the last other content: it moves to the next
  // page with what follows when that starts a page.
  struct Keep {
    bool active = false;
    int page = 0;
    std::size_t pieces = 0, rules = 0, boxes = 0;
    double y = 0.0;
  };

  // What a line is to a page break before it: one that heads what follows
  // (a heading, a sub-heading, a table's title), one that follows from the
  // line before and never opens a page (a result or verdict its writer
  // marked, a table's head where the table starts, a table's row, a line
  // the writer set back beside the one before), or neither.
  enum class Role { kPlain, kHeads, kFollows, kTableHead };
  static bool Follows(Role r) { return r == Role::kFollows || r == Role::kTableHead; }
  struct Placed {
    Mark at;
    Role role;
  };
  // Sets what comes next (next_) while something is set.
  class Setting {
   public:
    Setting(Layout* layout, Role next) : layout_(layout), saved_(layout->next_) {
      layout->next_ = next;
    }
    ~Setting() { layout_->next_ = saved_; }
    Setting(const Setting&) = delete;
    Setting& operator=(const Setting&) = delete;

   private:
    Layout* layout_;
    Role saved_;
  };

  Oli_Pages* out_;
  const std::string* skip_;  // the version line the page header shows
  Keep keep_;
  Mark block_;                                     // the start of the block being set
  Mark block_before_;                              // the start of the block before it
  Mark section_;                                   // the start of the section being set
  std::vector<Placed> placed_;                     // the lines set on this page, in order
  Role next_ = Role::kPlain;                       // what is being set, to a page break before it
  std::size_t last_text_ = 0;                      // the list's last text block
  double lead_room_ = 0.0;  // mm a table's first column may reach left of the margin
  bool in_heading_ = false;
  bool heads_ = false;       // the lines being set head what follows (a table's title)
  bool heads_line_ = false;  // the line being placed heads what follows
  bool unplaced_bookmarks_ = false;
  bool table_start_ = false;  // the header lines being set open their table
  bool cut_ = false;       // the list ran past the page bound
  bool cut_line_ = false;  // a line longer than kMaxSetCells was cut
  int page_ = 0;
  double y_ = 0.0;        // mm below the top of the text area
  double pending_ = 0.0;  // mm of moves and gaps not yet applied
  double left_cm_ = 0.0;
  std::vector<double> margins_;
  std::map<int, Mark> slots_;  // stored places
  double blanks_per_em_ = 0.0;  // the width of two blanks per size (Run_Gap), 0: not yet measured
};

// The program and version for the page header: the list's version line
// ("9K-Torva Version: 1.00", in brackets in the DIN 1045-1 head) when it
// has one. That line heads every page and is not set again in the text.
QString Program_Text(const Oli_View_Document& doc, const std::string** version_line) {
  for (const auto& b : doc.blocks) {
    if (b.kind != Oli_View_Kind::Paragraph && b.kind != Oli_View_Kind::Table) continue;
    for (const auto* lines : {&b.group_lines, &b.lines})
      for (const auto& l : *lines) {
        // Rendered only where it may hold the word: a line without
        // formatting codes renders its letters as they are.
        if (l.find("Version") == std::string::npos && l.find('\xCE') == std::string::npos)
          continue;
        std::string text = Oli_View_Render_Line(Text_Of(l));
        if (text.find("Version") == std::string::npos) continue;
        *version_line = &l;
        QString program = QString::fromStdString(text).trimmed();
        if (program.startsWith(u'(') && program.endsWith(u')')) program = program.mid(1, program.size() - 2);
        return program;
      }
  }
  return QStringLiteral("torva");
}

// whole: the list was read to its end; where it was not and the pages
// stop short of their bound, the last page says that the list was cut.
std::unique_ptr<Oli_Pages> Lay_Out(const Oli_View_Document& doc, const std::vector<QString>& note,
                                   bool whole = true) {
  auto pages = std::unique_ptr<Oli_Pages>(new Oli_Pages);
  QString why;
  if (!Page_Fonts_Loaded(&why)) pages->notes.push_back(why.toStdString());
  const std::string* version_line = nullptr;
  pages->program = Program_Text(doc, &version_line);
  pages->header_font = pages->Font(2.6, false);
  pages->header_bold = pages->Font(2.6, true);
  Layout layout(pages.get(), version_line);
  layout.Run(doc);
  if (!whole && Oli_Pages_Count(*pages) < kOliMaxPages) {
    const std::string said = Oli_View_Cut_Note(Oli_Pages_Count(*pages));
    pages->notes.push_back(said);
    layout.Note({QString::fromStdString(said)});
  }
  if (!note.empty()) layout.Note(note);
  return pages;
}

// The pages of a list read as far as they can show it.
std::unique_ptr<Oli_Pages> Lay_Out_List(const std::string& path, const std::string_view* bytes) {
  Oli_View_Document doc;
  bool whole = true;
  if (!Oli_View_Read_Prefix(path.c_str(), bytes, kOliPagesReadBudget, &doc, &whole)) {
    const std::string error = doc.errors.front();
    Oli_View_Document empty;
    std::unique_ptr<Oli_Pages> pages =
        Lay_Out(empty, {QStringLiteral("Die Ausgabeliste kann nicht gelesen werden:"),
                        QString::fromStdString(error)});
    pages->notes.insert(pages->notes.begin(), error);
    return pages;
  }
  const std::string& name = path;
  std::vector<QString> note;
  if (!doc.errors.empty()) {
    note.push_back(QStringLiteral("Die Ausgabeliste ist beschädigt oder unvollständig; "
                                  "dargestellt ist, was gelesen werden konnte."));
    const std::size_t shown = std::min<std::size_t>(doc.errors.size(), kShownErrors);
    for (std::size_t k = 0; k < shown; ++k)
      note.push_back(QString::fromStdString(name + ": " + Oli_View_Error_In_German(doc.errors[k])));
    if (shown < doc.errors.size())
      note.push_back(QStringLiteral("... und %1 weitere Fehler").arg(doc.errors.size() - shown));
  }
  std::unique_ptr<Oli_Pages> pages = Lay_Out(doc, note, whole);
  // The reader's errors come first, in their order, bounded as on the page:
  // a list of many broken blocks gives the first ones and a count.
  std::vector<std::string> notes;
  notes.reserve(std::min<std::size_t>(doc.errors.size(), kShownErrors) + 1 + pages->notes.size());
  for (std::size_t k = 0; k < doc.errors.size() && k < kShownErrors; ++k)
    notes.push_back(name + ": " + doc.errors[k]);
  if (doc.errors.size() > kShownErrors)
    notes.push_back(name + ": ... und " + std::to_string(doc.errors.size() - kShownErrors) +
                    " weitere Fehler");
  for (std::string& n : pages->notes) notes.push_back(std::move(n));
  pages->notes = std::move(notes);
  return pages;
}

}  // namespace

std::unique_ptr<Oli_Pages> Oli_Pages_Layout_Bytes(const std::string& bytes,
                                                  const std::string& name) {
  const std::string_view view = bytes;
  return Lay_Out_List(name, &view);
}

std::unique_ptr<Oli_Pages> Oli_Pages_Layout(const std::string& oli_path) {
  return Lay_Out_List(oli_path, nullptr);
}

int Oli_Pages_Count(const Oli_Pages& pages) {
  return static_cast<int>(pages.pages.size());
}

QSizeF Oli_Pages_Size_Mm(const Oli_Pages&) {
  return QSizeF(kPageWidth, kPageHeight);
}

const std::vector<std::string>& Oli_Pages_Notes(const Oli_Pages& pages) {
  return pages.notes;
}

namespace {

// The lines and the texts' letter boxes of a drawing, in mm on the page.
void Painted_Geometry(const Drawing_Item& d, Oli_Pages_Drawing* drawing) {
  const double mm = 10.0 * d.scale;
  const auto on_page = [&](const QPointF& p) { return d.origin + p * mm; };
  for (const Drawing_Shape& shape : d.picture->shapes) {
    if (shape.kind == Drawing_Shape::Line && shape.points.size() == 2) {
      drawing->lines.push_back(
          {QLineF(on_page(shape.points[0]), on_page(shape.points[1])), shape.width * mm});
    } else if (shape.kind == Drawing_Shape::Text) {
      Oli_Pages_Label label;
      for (const Drawing_Text_Part& p : shape.parts) label.text += p.text.toStdString();
      for (QPolygonF box : Drawing_Text_Boxes(shape)) {
        for (QPointF& p : box) p = on_page(p);
        label.boxes.push_back(std::move(box));
      }
      drawing->labels.push_back(std::move(label));
    }
  }
}

}  // namespace

std::vector<Oli_Pages_Drawing> Oli_Pages_Drawings(const Oli_Pages& pages, int page) {
  std::vector<Oli_Pages_Drawing> out;
  if (page < 0 || page >= Oli_Pages_Count(pages)) return out;
  for (const Drawing_Item& d : pages.pages[page].drawings) {
    Oli_Pages_Drawing drawing;
    // What is drawn: lines and areas, and a text's size around its point.
    const double mm = 10.0 * d.scale;
    drawing.parts = d.ink;
    for (const QRectF& r : d.ink) drawing.box = drawing.box.united(r);
    for (const Drawing_Shape& shape : d.picture->shapes) {
      if (shape.kind != Drawing_Shape::Text) continue;
      const QRectF at(shape.at - QPointF(0.0, shape.size), QSizeF(0.01, shape.size));
      drawing.box = drawing.box.united(QRectF(d.origin + at.topLeft() * mm, at.size() * mm));
      QString text;
      for (const Drawing_Text_Part& p : shape.parts) text += p.text;
      drawing.texts.push_back(text.toStdString());
    }
    Painted_Geometry(d, &drawing);
    out.push_back(std::move(drawing));
  }
  return out;
}

std::vector<Oli_Pages_Text> Oli_Pages_Texts(const Oli_Pages& pages, int page) {
  std::vector<Oli_Pages_Text> out;
  if (page < 0 || page >= Oli_Pages_Count(pages)) return out;
  for (const Piece& p : pages.pages[page].pieces) {
    const double size = pages.fonts[p.font].pixelSize() / kUnit;
    const double width = Page_Text_Width(pages.fonts[p.font], p.text) / kUnit * p.hscale;
    out.push_back({QRectF(p.at.x(), p.at.y() - 0.75 * size, width, size), p.text.toStdString(),
                   p.hscale, p.concludes, p.table_start, p.heads});
  }
  return out;
}

void Oli_Pages_Paint(const Oli_Pages& pages, int page_number, QPainter& painter,
                     const QRectF& target) {
  if (page_number < 0 || page_number >= Oli_Pages_Count(pages)) return;
  const Page& page = pages.pages[page_number];
  const double scale = std::min(target.width() / kPageWidth, target.height() / kPageHeight);
  if (!(scale > 0.0)) return;
  painter.save();
  painter.translate(target.topLeft());
  painter.scale(scale / kUnit, scale / kUnit);  // one unit: 0.01 mm
  painter.fillRect(QRectF(0, 0, kPageWidth * kUnit, kPageHeight * kUnit), Qt::white);
  auto P = [](const QPointF& mm) { return mm * kUnit; };

  // Header and footer.
  const int small = pages.header_font;
  auto width = [&](const QString& text) {
    return Page_Text_Width(pages.fonts[small], text) / kUnit;
  };
  painter.setPen(QPen(Qt::black, 0.2 * kUnit));
  painter.drawLine(P({kTextLeft, kHeaderRule}), P({kTextLeft + kTextWidth, kHeaderRule}));
  painter.drawLine(P({kTextLeft, kFooterRule}), P({kTextLeft + kTextWidth, kFooterRule}));
  painter.setFont(pages.fonts[pages.header_bold]);
  if (!pages.position.isEmpty()) painter.drawText(P({kTextLeft, kHeaderBase}), pages.position);
  painter.setFont(pages.fonts[small]);
  const double program_width = width(pages.program);
  painter.drawText(P({kTextLeft + kTextWidth - program_width, kHeaderBase}), pages.program);
  const QString folio =
      QStringLiteral("Seite %1 von %2").arg(page_number + 1).arg(Oli_Pages_Count(pages));
  painter.drawText(P({kTextLeft + kTextWidth - width(folio), kFooterBase}), folio);

  for (const Box_Item& b : page.boxes) {
    painter.setPen(QPen(b.stroke, b.width * kUnit));
    painter.setBrush(b.fill);
    painter.drawRect(QRectF(P(b.rect.topLeft()), P(b.rect.bottomRight())));
  }
  for (const Drawing_Item& d : page.drawings) {
    painter.save();
    painter.translate(P(d.origin));
    Drawing_Picture_Paint(*d.picture, painter, 10.0 * kUnit * d.scale);
    painter.restore();
  }
  for (const Rule_Item& r : page.rules) {
    painter.setPen(QPen(r.colour, r.width * kUnit, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(P(r.line.p1()), P(r.line.p2()));
  }
  int font = -1;
  QColor colour;
  for (const Piece& p : page.pieces) {
    if (p.font != font) painter.setFont(pages.fonts[font = p.font]);
    if (p.colour != colour) painter.setPen(colour = p.colour);
    if (p.hscale != 1.0) {
      painter.save();
      painter.translate(P(p.at));
      painter.scale(p.hscale, 1.0);
      painter.drawText(QPointF(0, 0), p.text);
      painter.restore();
    } else {
      painter.drawText(P(p.at), p.text);
    }
  }
  painter.restore();
}

bool Oli_Pages_Write_Pdf(const Oli_Pages& pages, const std::string& pdf_path, std::string& error) {
  QByteArray bytes;
  {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageOrientation(QPageLayout::Portrait);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setResolution(1200);
    writer.setCreator(QStringLiteral("torva"));
    writer.setTitle(pages.position.isEmpty() ? QStringLiteral("Ausgabeliste") : pages.position);
    QPainter painter;
    if (!painter.begin(&writer)) {
      error = "cannot write " + pdf_path + ": the PDF could not be started";
      return false;
    }
    const QRectF target(0, 0, writer.width(), writer.height());
    for (int p = 0; p < Oli_Pages_Count(pages); ++p) {
      if (p > 0) writer.newPage();
      Oli_Pages_Paint(pages, p, painter, target);
    }
    painter.end();
  }
  // The bookmarks as the PDF's outline: 16 opens a level with its entry, 17 closes one.
  std::vector<Pdf_Outline_Entry> outline;
  int depth = 0;
  for (const auto& b : pages.bookmarks) {
    if (b.code == 17) {
      depth = std::max(0, depth - 1);
      continue;
    }
    if (b.page >= 0 && !b.text.isEmpty()) outline.push_back({depth, b.text, b.page, b.y});
    if (b.code == 16) ++depth;
  }
  Pdf_Add_Outline(bytes, outline, kPageHeight);
  // Written whole through the program's one mechanism: a fresh file beside
  // the target, never with a longer name, renamed over it when complete.
  FILE* file = Plat_Open_Whole_File(pdf_path.c_str(), "wb");
  if (!file) {
    error = "cannot write " + pdf_path + ": the file or its folder cannot be written";
    return false;
  }
  const std::size_t size = static_cast<std::size_t>(bytes.size());
  const bool all = std::fwrite(bytes.constData(), 1, size, file) == size;
  if (Plat_Close_Whole_File(file, all ? 1 : 0) != 0) {
    error = "cannot write " + pdf_path + ": the PDF did not reach the disk whole";
    return false;
  }
  return true;
}
