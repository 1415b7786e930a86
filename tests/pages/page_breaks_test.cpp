// Where the pages break, read as the checking engineer reads them: every
// example under both norms and inputs for roads no example takes (haunches
// at edge and corner columns, stepped and sloped, rectangular and circular;
// a far opening; DIN footings, openings and long haunches with several load
// cases; elongated DIN columns that give load to the shear regions; a DIN
// slab of 16 cm with stirrup rows; bent-up bars whose outer perimeter
// fails; a footing with stirrups, alone and after the tables of 17 to 20
// further load cases; a DIN footing whose outer perimeter passes only its
// nearer edges; many load cases; a sloped haunch at a high load; DIN
// footings whose check ends beside its drawing (a column, a wall end and a
// wall corner whose perimeter or loaded area leaves the footing) and wall
// footings whose raised bottom reinforcement is chosen in bars).
//
// Each report is laid out as printed and then its body (what follows the
// head on the first page) alone, moved down its first page by t = 0, 3.5,
// 7, ... mm: as t runs through a page's height, each page break falls
// between every two of its lines. Every one of these layouts is read,
// however long that takes. At every break no page opens with a line its
// writer marked as concluding the lines before it (a result, a verdict, a
// choice, the symbol legend's first line), with a line that reads as a
// result though no writer marked it (a resistance, a required or chosen
// reinforcement), with a hint that qualifies the verdict before it (marked
// or not), with a table's header where the table starts, with a margin mark
// ("!!") or in the middle of a sentence (a note of two lines), and no page ends
// with a heading or a line that heads what follows; on no page is anything
// printed over anything else. The marks are the layout's own reading of the
// list (Oli_Pages_Texts); what a result is the test reads from the text
// itself (States_Result, Qualifies_Verdict), and every line that reads as
// one must carry the mark. The printed texts pass the spelling list
// (report_spelling.h), and no line ends in a month whose year stands on the
// next.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "pages/oli_pages.h"
#include "pages_test_util.h"
#include "platform/oli_reader.h"
#include "report_spelling.h"

namespace {

// An edge column with a stepped haunch of h_H = 20 cm, l_H = 30 cm; a
// corner column with a sloped one of 20 cm by 40 cm and with a circular
// stepped one of 20 cm by 30 cm (each inside the slab, kEdgeBeyond and
// kCornerBeyond); an opening of 30 x 30 cm far from the
// column (1.2 m, 1.0 m).
constexpr const char* kStepped = "1  0  2.000000e-001  3.000000e-001";
constexpr const char* kSloped = "1  1  2.000000e-001  4.000000e-001";
constexpr const char* kCircularStepped = "2  0  2.000000e-001  3.000000e-001";
constexpr const char* kFarOpening = " 1  1  1.2  1.0  0.3  0.3";
// The haunches end inside the slab: the edge column's slab reaches 50 cm
// beyond its face in y, the corner column's 50 cm in x and y (its edge
// distances and its outline, as the sheets write them).
constexpr const char* kEdgeBeyond = "1  -1.000000e+000  5.000000e-001";
constexpr const char* kCornerBeyond = "3  5.000000e-001  5.000000e-001";
constexpr const char* kEdgeBeyondSlab =
    "# Platte\n 0  4\n -9.99e+2 -7.0e-1  9.99e+2 -7.0e-1  9.99e+2 9.99e+2  -9.99e+2 9.99e+2\n"
    " 1.998e+3 9.997e+2  2.6e-1  2.1e-1  2.1e-1  2.1e-1\n";
constexpr const char* kCornerBeyondSlab =
    "# Platte\n 0  4\n -6.75e-1 -6.75e-1  9.99e+2 -6.75e-1  9.99e+2 9.99e+2  -6.75e-1 9.99e+2\n"
    " 9.99675e+2 9.99675e+2  2.6e-1  2.1e-1  2.1e-1  2.1e-1\n";
// Interior columns of 1.00 m and 1.20 m by 0.25 m whose shear regions take
// half of v_Ed,crit; a slab of 16 cm (d = 12 cm).
constexpr const char* kElongated100 =
    "# Stuetze\n 0  4  -5.0e-1 -1.25e-1  5.0e-1 -1.25e-1  5.0e-1 1.25e-1  -5.0e-1 1.25e-1"
    "  0.0 0.0  1.0 2.5e-1 2.5e-1\n"
    "# Querkraftnachweis\n 1  5.0e-1  1  4.5e+1\n";
constexpr const char* kElongated120 =
    "# Stuetze\n 0  4  -6.0e-1 -1.25e-1  6.0e-1 -1.25e-1  6.0e-1 1.25e-1  -6.0e-1 1.25e-1"
    "  0.0 0.0  1.2 2.5e-1 3.0e-1\n"
    "# Querkraftnachweis\n 1  5.0e-1  1  4.5e+1\n";
// A long rectangular haunch of 10 cm by 55 cm at a corner column whose
// load stands 73.5 cm off its centre: FALL B's β line runs up to the
// drawing's column. Its slab's edges 85 cm beyond its faces, as the
// position names them.
constexpr const char* kLongRectangular = "1  0  1.000000e-001  5.500000e-001";
constexpr const char* kCornerBeyondLong = "3  8.500000e-001  8.500000e-001";
constexpr const char* kCornerBeyondLongSlab =
    "# Platte\n 0  4\n -1.025 -1.025  9.99e+2 -1.025  9.99e+2 9.99e+2  -1.025 9.99e+2\n"
    " 1.000025e+3 1.000025e+3  2.6e-1  2.1e-1  2.1e-1  2.1e-1\n";
constexpr const char* kEccentric = "4.1e2 3.0e2 2.8e1 0 0 0 0";
constexpr const char* kSlab16 =
    "# Platte\n 0  4\n -9.99e+2 -9.99e+2  9.99e+2 -9.99e+2  9.99e+2 9.99e+2  -9.99e+2 9.99e+2\n"
    " 1.998e+3 1.998e+3  1.6e-1  1.2e-1  1.2e-1  1.2e-1\n";
// Punching reinforcement at the interior column of bent-up bars at 45°
// (under DIN 1045-1 its outer perimeter fails at 1100 kN), and of
// stirrups, required at the single footing at 2800 kN.
constexpr const char* kBentUp = "# Durchstanzbewehrung\n 0  4.5e+1  1.0  7.5e-1  3  1.2e-2\n";
constexpr const char* kStirrups = "# Durchstanzbewehrung\n 0  9.0e+1  1.0  7.5e-1  3  1.2e-2\n";
// A footing of 2.00 x 2.60 m (the column in its middle: 0.80 m and 1.10 m
// to its edges) with stirrups: under DIN 1045-1 at 2000 kN one row, whose
// outer perimeter passes the nearer edges but not the farther ones, so that
// a second row is laid all the same and the farther edges are to be checked.
constexpr const char* kNarrowFootingStirrups =
    "# Platte\n 2  4\n -1.0e+0 -1.3e+0  1.0e+0 -1.3e+0  1.0e+0 1.3e+0  -1.0e+0 1.3e+0\n"
    " 2.0e+0 2.6e+0  6.0e-1  5.2e-1  5.2e-1  5.2e-1\n"
    "# Durchstanzbewehrung\n 0  9.0e+1  1.0  7.5e-1  3  1.2e-2\n";
constexpr const char* kNarrowFootingMiddle = "0  8.0e-1  1.1e+0";
// Single footings under DIN 1045-1 whose critical perimeter leaves the
// footing, the text of that check beside its drawing: a column 0.40 x 0.40 m
// 0.15 m from the footing's sides in x (0.70 x 2.50 m); the end of a wall
// t = 0.25 m, its piece 1.20 m long, d = 0.45 m, 0.15 m from the side in
// front of it (1.50 x 2.25 m); a wall corner 0.30 x 0.30 m whose square
// 1.4 d = 0.70 m reaches 5 cm past the sides 0.15 m beside the walls (2.70 x
// 0.60 m, d = 0.50 m). And the wall corner and the wall end 1.00 x 0.30 m on
// the footing 1.05 m beyond them (d = 0.52 m), with rows of stirrups and
// the bottom reinforcement raised, whose chosen bars follow their area.
constexpr const char* kFootingNearColumn =
    "# Stellung\n 0  1.5e-1  1.05\n"
    "# Platte\n 2  4\n -3.5e-1 -1.25  3.5e-1 -1.25  3.5e-1 1.25  -3.5e-1 1.25\n"
    " 7.0e-1 2.5  6.0e-1  5.2e-1  5.2e-1  5.2e-1\n";
constexpr const char* kFootingNearWallEnd =
    "# Stuetze\n 2  4  -6.0e-1 -1.25e-1  6.0e-1 -1.25e-1  6.0e-1 1.25e-1  -6.0e-1 1.25e-1"
    "  0.0 0.0  1.2 2.5e-1 3.0e-1\n"
    "# Stellung\n 2  1.5e-1  1.0\n"
    "# Platte\n 2  4\n -7.5e-1 -1.125  7.5e-1 -1.125  7.5e-1 1.125  -7.5e-1 1.125\n"
    " 1.5 2.25  5.3e-1  4.5e-1  4.5e-1  4.5e-1\n";
constexpr const char* kFootingPastWallCorner =
    "# Stuetze\n 3  4  -1.5e-1 -1.5e-1  1.5e-1 -1.5e-1  1.5e-1 1.5e-1  -1.5e-1 1.5e-1"
    "  0.0 0.0  3.0e-1 3.0e-1 9.0e-2\n"
    "# Stellung\n 3  1.2  1.5e-1\n"
    "# Platte\n 2  4\n -1.35 -3.0e-1  1.35 -3.0e-1  1.35 3.0e-1  -1.35 3.0e-1\n"
    " 2.7 6.0e-1  5.8e-1  5.0e-1  5.0e-1  5.0e-1\n";
constexpr const char* kFootingWallCorner =
    "# Stuetze\n 3  4  -5.0e-1 -1.5e-1  5.0e-1 -1.5e-1  5.0e-1 1.5e-1  -5.0e-1 1.5e-1"
    "  0.0 0.0  1.0 3.0e-1 3.0e-1\n"
    "# Stellung\n 3  1.05  1.05\n"
    "# Platte\n 2  4\n -1.55 -1.2  1.55 -1.2  1.55 1.2  -1.55 1.2\n"
    " 3.1 2.4  6.0e-1  5.2e-1  5.2e-1  5.2e-1\n";
constexpr const char* kFootingWallEnd =
    "# Stuetze\n 2  4  -5.0e-1 -1.5e-1  5.0e-1 -1.5e-1  5.0e-1 1.5e-1  -5.0e-1 1.5e-1"
    "  0.0 0.0  1.0 3.0e-1 3.0e-1\n"
    "# Stellung\n 2  1.05  1.05\n"
    "# Platte\n 2  4\n -1.55 -1.2  1.55 -1.2  1.55 1.2  -1.55 1.2\n"
    " 3.1 2.4  6.0e-1  5.2e-1  5.2e-1  5.2e-1\n";

// Layouts of the body moved down by kStep mm each, over a page's height:
// every one is laid out and read, however long that takes.
constexpr double kStep = 3.5;  // mm: less than a line of any style

std::string Read_All(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Where the report's body starts in the list: after the head's sketch,
// where the margin goes back to the page's left edge.
std::size_t Body_Start(const std::string& list) {
  const std::size_t sketch = list.find("#SHOWGRAFIC");
  if (sketch == std::string::npos) return std::string::npos;
  const std::size_t at = list.find("\n@OLI setMarginsCM 0x1 0 0\n", sketch);
  return at == std::string::npos ? at : at + 1;
}

// The list's body alone (after the records that open the list and its
// position), t mm down its first page.
std::string Shifted(const std::string& list, std::size_t body, double t) {
  const std::size_t contents = list.find("#CONTENTS\n");
  const std::size_t opening =
      contents == std::string::npos ? 0 : list.find('\n', contents + 10) + 1;
  char move[64];
  std::snprintf(move, sizeof move, "@OLI setYPositionCM 1 %.2f\n", t / 10.0);
  return list.substr(0, opening) + move + list.substr(body);
}

// The runs of a page by line, top to bottom, each line's runs left to
// right. A run set smaller within the height of a larger one (a raised or
// lowered index, an exponent) belongs to the nearest such larger run's
// line; the others share a line where their boxes end within 0.5 mm of one
// another.
std::vector<std::vector<Oli_Pages_Text>> Lines_Of(const std::vector<Oli_Pages_Text>& texts) {
  const std::size_t n = texts.size();
  std::vector<std::size_t> carrier(n, n);  // n: the run carries itself
  for (std::size_t i = 0; i < n; ++i) {
    const double y = texts[i].box.center().y();
    for (std::size_t j = 0; j < n; ++j) {
      const QRectF& o = texts[j].box;
      if (o.height() > 1.2 * texts[i].box.height() && o.top() <= y && y <= o.bottom() &&
          (carrier[i] == n ||
           std::abs(o.center().y() - y) < std::abs(texts[carrier[i]].box.center().y() - y)))
        carrier[i] = j;
    }
  }
  std::vector<std::size_t> base;
  for (std::size_t i = 0; i < n; ++i)
    if (carrier[i] == n) base.push_back(i);
  std::sort(base.begin(), base.end(), [&](std::size_t a, std::size_t b) {
    return texts[a].box.bottom() < texts[b].box.bottom();
  });
  std::vector<std::size_t> line_of(n, n);
  std::vector<double> bottoms;
  for (std::size_t i : base) {
    if (bottoms.empty() || texts[i].box.bottom() > bottoms.back() + 0.5)
      bottoms.push_back(texts[i].box.bottom());
    line_of[i] = bottoms.size() - 1;
  }
  // Up the chain of carriers to a run that carries itself.
  for (std::size_t i = 0; i < n; ++i) {
    std::size_t c = i;
    for (std::size_t k = 0; k < n && carrier[c] != n; ++k) c = carrier[c];
    line_of[i] = line_of[c];
  }
  std::vector<std::vector<Oli_Pages_Text>> lines(bottoms.size());
  for (std::size_t i = 0; i < n; ++i)
    if (line_of[i] < lines.size()) lines[line_of[i]].push_back(texts[i]);
  for (auto& line : lines)
    std::stable_sort(line.begin(), line.end(),
                     [](const Oli_Pages_Text& a, const Oli_Pages_Text& b) {
                       return a.box.left() < b.box.left();
                     });
  return lines;
}

// A line as it reads, left to right: runs that touch run on (a symbol and
// its index: "v" "Rd,ct" reads "vRd,ct"), others stand a blank apart.
std::string Line_Text(const std::vector<Oli_Pages_Text>& line) {
  std::string text;
  double right = 0.0;
  for (const Oli_Pages_Text& t : line) {
    if (!text.empty() && t.box.left() > right + 0.4) text += ' ';
    text += t.text;
    right = t.box.right();
  }
  return text;
}

// Whether a line states a result the report derived, read from its text
// alone (not from any mark): a resistance (v_Rd,...) or a required
// reinforcement (a_s,erf, Δa_s,...,erf, erf dA_s, ρ_l,erf, A_sw,..., erf
// A_sw, min A_s) given with its value ("= 174.01 kN/m", "= 0.01575"; not a
// formula such as "A_sw,min = 0.08/1.5·..."), the rows' requirement
// (A_sw,erf as a share of A_sw,1+2 or A_sw,crit), or the bars chosen for a
// required area with theirs ("49 Ø 12 = 55.4 > 54.4 cm²", "Ø 12 / 15.0 cm =
// 7.54 > 7.10 cm²/m").
bool States_Result(const std::string& line) {
  static const std::regex kValue(
      "^(erf |min |max )?(vRd,|(Δ)?as[^ =]*,erf|asw,erf|dAs,|ρl[^ =]*,erf|Asw|As[ ,])"
      ".*= *-?[0-9]+(\\.[0-9]+)?([ ),]|$)");
  static const std::regex kRows("^Asw,erf = ");
  static const std::regex kBars("^([0-9]+ )?([a-zä]+ Bügel )?Ø [0-9]+( / [0-9.]+ cm)? = [0-9.]+");
  return std::regex_search(line, kValue) || std::regex_search(line, kRows) ||
         std::regex_search(line, kBars);
}

// Whether a line reads as a hint that qualifies the verdict before it, read
// from its text alone: a perimeter partly outside the footing still to be
// verified ("Hinweis: Da dieser nicht vollständig außerhalb liegt, ...",
// "Hinweis: Da der äußere Rundschnitt nicht an allen ..."), a second row laid
// although no further row is needed ("Konstruktiv wird aber eine zweite
// Reihe ..."). Read without it, the verdict says more than holds.
bool Qualifies_Verdict(const std::string& line) {
  static const std::regex kHint("^(Hinweis: Da |Konstruktiv wird aber )");
  return std::regex_search(line, kHint);
}

// The least room between letters and a drawing beside them (mm).
constexpr double kClear = 1.0;

// Whether two boxes share more than `by` mm each way.
bool Overlap(const QRectF& a, const QRectF& b, double by) {
  const QRectF both = a.intersected(b);
  return both.width() > by && both.height() > by;
}

// Whether a line of a drawing runs through a box.
bool Crosses(const QLineF& line, const QRectF& box) {
  if (box.contains(line.p1()) || box.contains(line.p2())) return true;
  const QLineF sides[4] = {{box.topLeft(), box.topRight()},
                           {box.topRight(), box.bottomRight()},
                           {box.bottomRight(), box.bottomLeft()},
                           {box.bottomLeft(), box.topLeft()}};
  for (const QLineF& side : sides)
    if (line.intersects(side, nullptr) == QLineF::BoundedIntersection) return true;
  return false;
}

// What page p shows printed over something else: letters on letters, on a
// drawing's letters or across a drawing's lines (the letter boxes a little
// inside their room, so that neighbouring lines and runs do not count).
void Overprints(const Oli_Pages& pages, int p, std::vector<std::string>* faults) {
  const std::vector<Oli_Pages_Text> texts = Oli_Pages_Texts(pages, p);
  const std::vector<Oli_Pages_Drawing> drawings = Oli_Pages_Drawings(pages, p);
  const std::string page = "page " + std::to_string(p + 1) + ": \"";
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const QRectF letters = texts[i].box.adjusted(0.1, 0.15, -0.1, -0.15);
    for (std::size_t j = i + 1; j < texts.size(); ++j)
      if (Overlap(letters, texts[j].box, 0.3))
        faults->push_back(page + texts[i].text + "\" printed over \"" + texts[j].text + "\"");
    for (const Oli_Pages_Drawing& d : drawings) {
      if (!d.box.adjusted(-kClear, -2.0, kClear, 2.0).intersects(letters)) continue;
      for (const Oli_Pages_Label& l : d.labels)
        for (const QPolygonF& box : l.boxes)
          if (Overlap(letters, box.boundingRect(), 0.3))
            faults->push_back(page + texts[i].text + "\" printed over the drawing's \"" + l.text +
                              "\"");
      for (const Oli_Pages_Line& l : d.lines)
        if (Crosses(l.line, letters.adjusted(0.2, 0.2, -0.2, -0.2))) {
          faults->push_back(page + texts[i].text + "\" printed across a line of a drawing");
          break;
        }
      // Letters beside a drawing (its lines, areas and texts) keep clear of it.
      QRectF reach;
      for (const QRectF& r : d.parts) reach = reach.united(r);
      for (const Oli_Pages_Label& l : d.labels)
        for (const QPolygonF& box : l.boxes) reach = reach.united(box.boundingRect());
      const QRectF& box = texts[i].box;
      if (reach.top() < box.bottom() && reach.bottom() > box.top() &&
          ((box.right() <= reach.left() + 0.01 && reach.left() - box.right() < kClear) ||
           (box.left() >= reach.right() - 0.01 && box.left() - reach.right() < kClear)))
        faults->push_back(page + texts[i].text + "\" less than 1 mm beside a drawing");
    }
  }
}

// The faults of a layout as the checking engineer reads its pages.
std::vector<std::string> Page_Faults(const Oli_Pages& pages) {
  std::vector<std::string> faults;
  const int count = Oli_Pages_Count(pages);
  std::string last;  // the last line of the page before
  for (int p = 0; p < count; ++p) {
    const auto lines = Lines_Of(Oli_Pages_Texts(pages, p));
    const std::string page = "page " + std::to_string(p + 1);
    if (p > 0 && !lines.empty()) {
      for (const Oli_Pages_Text& t : lines.front()) {
        const char* what = t.concludes      ? "a line its writer marked to follow those before"
                           : t.table_start  ? "a table's head where the table starts"
                           : t.text == "!!" ? "a margin mark"
                                            : nullptr;
        if (what) {
          faults.push_back(page + " opens with " + what + ": \"" + Line_Text(lines.front()) + "\"");
          break;
        }
      }
      // A result opens no page, whether or not its writer marked it.
      if (std::none_of(lines.front().begin(), lines.front().end(),
                       [](const Oli_Pages_Text& t) { return t.concludes; }) &&
          States_Result(Line_Text(lines.front())))
        faults.push_back(page + " opens with a result its writer did not mark: \"" +
                         Line_Text(lines.front()) + "\"");
      // A hint stays with the verdict it qualifies.
      if (Qualifies_Verdict(Line_Text(lines.front())))
        faults.push_back(page + " opens with a hint on the verdict before it: \"" +
                         Line_Text(lines.front()) + "\" after \"" + last + "\"");
      // A sentence (a note of two lines) stands on one page, and so does a
      // word split at a line's end.
      static const std::regex kGoesOn("([;,]|[a-zäöüß]-)$");
      if (std::regex_search(last, kGoesOn))
        faults.push_back(page + " goes on the sentence \"" + last + "\"");
    }
    if (!lines.empty()) last = Line_Text(lines.back());
    if (p + 1 < count && !lines.empty())
      for (const Oli_Pages_Text& t : lines.back())
        if (t.heads) {
          faults.push_back(page + " ends with a line that heads what follows: \"" +
                           Line_Text(lines.back()) + "\"");
          break;
        }
    Overprints(pages, p, &faults);
  }
  return faults;
}

class Page_Breaks : public Pages_Input_Test {};

TEST_P(Page_Breaks, KeepResultsAndTablesWithWhatLeadsToThem) {
  const Pages_Input c = GetParam();
  const std::unique_ptr<Oli_Pages> pages = Layout_Input();
  ASSERT_TRUE(pages);
  int marked = 0;
  std::string printed;
  for (int p = 0; p < Oli_Pages_Count(*pages); ++p) {
    for (const Oli_Pages_Text& t : Oli_Pages_Texts(*pages, p)) {
      marked += t.concludes;
      printed += t.text + "\n";
      // A verdict ("... → Nachweis erbracht") carries its writer's mark.
      if (t.text.find("→ Nachweis") != std::string::npos) {
        EXPECT_TRUE(t.concludes) << c.name << " page " << p + 1 << ": \"" << t.text
                                 << "\" is not marked as a verdict";
      }
      static const std::regex kMonthAtEnd(
          "(Januar|Februar|März|April|Mai|Juni|Juli|August|September|Oktober|November|Dezember)"
          "\\s*$");
      EXPECT_FALSE(std::regex_search(t.text, kMonthAtEnd))
          << c.name << " page " << p + 1 << ": \"" << t.text << "\" ends a line";
    }
  }
  EXPECT_GT(marked, 0) << c.name << ": the layout reads the writers' marks";
  // A line that states a result, or a hint that qualifies the verdict
  // before it, carries its writer's mark, wherever it stands.
  for (int p = 0; p < Oli_Pages_Count(*pages); ++p)
    for (const auto& line : Lines_Of(Oli_Pages_Texts(*pages, p))) {
      const std::string text = Line_Text(line);
      const char* what = States_Result(text)       ? "states a result"
                         : Qualifies_Verdict(text) ? "qualifies the verdict before it"
                                                   : nullptr;
      if (what) {
        EXPECT_TRUE(std::any_of(line.begin(), line.end(),
                                [](const Oli_Pages_Text& t) { return t.concludes; }))
            << c.name << " page " << p + 1 << ": \"" << text << "\" " << what
            << " but is not marked to stay with the lines before it";
      }
    }

  // Every fault once, with the first layout that shows it and how many do.
  std::map<std::string, std::pair<std::string, int>> found;
  const auto note = [&](const std::vector<std::string>& faults, const std::string& where) {
    for (const std::string& f : faults) ++found.try_emplace(f, where, 0).first->second.second;
  };
  note(Page_Faults(*pages), "as printed");
  const std::string list = Read_All(list_);
  const std::size_t body = Body_Start(list);
  ASSERT_NE(body, std::string::npos) << c.name << ": no head found";
  // Every shift, one step apart, over a page's height.
  const int steps = static_cast<int>(250.0 / kStep) + 1;
  for (int step = 0; step < steps; ++step) {
    const double t = step * kStep;
    char where[32];
    std::snprintf(where, sizeof where, "body %.1f mm down", t);
    const std::unique_ptr<Oli_Pages> shifted =
        Oli_Pages_Layout_Bytes(Shifted(list, body, t), list_);
    if (!shifted) {
      ADD_FAILURE() << c.name << ": the " << where << " not laid out";
      continue;
    }
    note(Page_Faults(*shifted), where);
  }
  std::ostringstream out;
  for (const auto& [fault, seen] : found)
    out << "  " << fault << " (" << seen.first
        << (seen.second > 1 ? " and " + std::to_string(seen.second - 1) + " more" : "") << ")\n";
  EXPECT_TRUE(found.empty()) << c.name << ", as printed and " << steps << " shifted layouts:\n"
                             << out.str();

  // The spelling list over the report as the reader renders it (whole
  // lines, before any wrapping) and over the printed runs.
  Oli_View_Document doc;
  Oli_View_Read_File(list_.c_str(), &doc);
  EXPECT_EQ(Report_Spelling_Faults(Oli_View_Render_Text(doc, nullptr)), "") << c.name;
  EXPECT_EQ(Report_Spelling_Faults(printed), "") << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Examples, Page_Breaks,
    ::testing::Values(
        Pages_Input{"interior_column", "interior_column"}, Pages_Input{"edge_column", "edge_column"},
        Pages_Input{"corner_column", "corner_column"},
        Pages_Input{"circular_column", "circular_column"}, Pages_Input{"wall_end", "wall_end"},
        Pages_Input{"wall_corner", "wall_corner"}, Pages_Input{"short_haunch", "short_haunch"},
        Pages_Input{"long_haunch", "long_haunch"}, Pages_Input{"ground_slab", "ground_slab"},
        Pages_Input{"single_footing", "single_footing"}, Pages_Input{"openings", "openings"},
        Pages_Input{"load_cases", "load_cases"},
        Pages_Input{"interior_column", "interior_column", true},
        Pages_Input{"edge_column", "edge_column", true},
        Pages_Input{"corner_column", "corner_column", true},
        Pages_Input{"circular_column", "circular_column", true},
        Pages_Input{"wall_end", "wall_end", true}, Pages_Input{"wall_corner", "wall_corner", true},
        Pages_Input{"short_haunch", "short_haunch", true},
        Pages_Input{"long_haunch", "long_haunch", true},
        Pages_Input{"ground_slab", "ground_slab", true},
        Pages_Input{"single_footing", "single_footing", true},
        Pages_Input{"openings", "openings", true}, Pages_Input{"load_cases", "load_cases", true}),
    Pages_Input_Name);

INSTANTIATE_TEST_SUITE_P(
    Roads, Page_Breaks,
    ::testing::Values(
        Pages_Input{"edge_stepped_haunch", "edge_column", false, kStepped, nullptr, 0, kEdgeBeyond,
                    kEdgeBeyondSlab},
        Pages_Input{"edge_stepped_haunch", "edge_column", true, kStepped, nullptr, 0, kEdgeBeyond,
                    kEdgeBeyondSlab},
        Pages_Input{"corner_sloped_haunch", "corner_column", false, kSloped, nullptr, 0,
                    kCornerBeyond, kCornerBeyondSlab},
        Pages_Input{"corner_sloped_haunch", "corner_column", true, kSloped, nullptr, 0,
                    kCornerBeyond, kCornerBeyondSlab},
        Pages_Input{"corner_circular_haunch", "corner_column", false, kCircularStepped, nullptr, 0,
                    kCornerBeyond, kCornerBeyondSlab},
        Pages_Input{"corner_circular_haunch", "corner_column", true, kCircularStepped, nullptr, 0,
                    kCornerBeyond, kCornerBeyondSlab},
        Pages_Input{"far_opening", "openings", false, nullptr, kFarOpening},
        Pages_Input{"far_opening", "openings", true, nullptr, kFarOpening},
        Pages_Input{"footing_20_cases", "single_footing", true, nullptr, nullptr, 20},
        Pages_Input{"footing_20_cases", "single_footing", false, nullptr, nullptr, 20},
        Pages_Input{"elongated_100_share", "interior_column", true, nullptr, nullptr, 0, nullptr,
                    kElongated100},
        Pages_Input{"elongated_120_share", "interior_column", true, nullptr, nullptr, 0, nullptr,
                    kElongated120},
        Pages_Input{"elongated_120_share", "interior_column", false, nullptr, nullptr, 0, nullptr,
                    kElongated120},
        Pages_Input{"openings_4_cases", "openings", true, nullptr, nullptr, 0, nullptr, nullptr, 3},
        Pages_Input{"long_haunch_2_cases", "long_haunch", true, nullptr, nullptr, 0, nullptr,
                    nullptr, 1},
        Pages_Input{"slab_16cm", "interior_column", true, nullptr, nullptr, 0, nullptr, kSlab16, 0,
                    "3.5e2 0 0 0 0 0 0"},
        Pages_Input{"corner_long_haunch_eccentric", "corner_column", true, kLongRectangular,
                    nullptr, 0, kCornerBeyondLong, kCornerBeyondLongSlab, 0, kEccentric},
        Pages_Input{"long_haunch_1500kN", "long_haunch", true, nullptr, nullptr, 0, nullptr,
                    nullptr, 0, "1.5e3 0 0 0 0 0 0"},
        Pages_Input{"interior_22_cases", "interior_column", false, nullptr, nullptr, 0, nullptr,
                    nullptr, 21},
        Pages_Input{"bent_up_1100kN", "interior_column", true, nullptr, nullptr, 0, nullptr,
                    kBentUp, 0, "1.1e3 0 0 0 0 0 0"},
        Pages_Input{"footing_stirrups_2800kN", "single_footing", false, nullptr, nullptr, 0,
                    nullptr, kStirrups, 0, "2.8e3 0 0 0 0 0 0"},
        Pages_Input{"narrow_footing_stirrups_2000kN", "single_footing", true, nullptr, nullptr, 0,
                    kNarrowFootingMiddle, kNarrowFootingStirrups, 0, "2.0e3 0 0 0 0 0 0"},
        // The hint on the outer perimeter partly outside the footing after
        // the tables of 17 to 20 further cases: its verdict falls at a
        // page's foot in some shifts.
        Pages_Input{"footing_stirrups_17_more_cases", "single_footing", false, nullptr, nullptr, 0,
                    nullptr, kStirrups, 17, "2.8e3 0 0 0 0 0 0"},
        Pages_Input{"footing_stirrups_18_more_cases", "single_footing", false, nullptr, nullptr, 0,
                    nullptr, kStirrups, 18, "2.8e3 0 0 0 0 0 0"},
        Pages_Input{"footing_stirrups_19_more_cases", "single_footing", false, nullptr, nullptr, 0,
                    nullptr, kStirrups, 19, "2.8e3 0 0 0 0 0 0"},
        Pages_Input{"footing_stirrups_20_more_cases", "single_footing", false, nullptr, nullptr, 0,
                    nullptr, kStirrups, 20, "2.8e3 0 0 0 0 0 0"},
        Pages_Input{"footing_near_column", "single_footing", true, nullptr, nullptr, 0, nullptr,
                    kFootingNearColumn},
        Pages_Input{"footing_near_wall_end", "single_footing", true, nullptr, nullptr, 0, nullptr,
                    kFootingNearWallEnd, 0, "4.5e2 0 0 0 0 0 0"},
        Pages_Input{"footing_past_wall_corner", "single_footing", true, nullptr, nullptr, 0,
                    nullptr, kFootingPastWallCorner, 0, "6.0e2 0 0 0 0 0 0"},
        Pages_Input{"footing_wall_corner_rows", "single_footing", true, nullptr, nullptr, 0,
                    nullptr, kFootingWallCorner},
        Pages_Input{"footing_wall_end_rows", "single_footing", true, nullptr, nullptr, 0, nullptr,
                    kFootingWallEnd, 0, "1.5e3 0 0 0 0 0 0"}),
    Pages_Input_Name);

}  // namespace
