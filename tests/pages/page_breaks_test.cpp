// Where the pages break, read as the checking engineer reads them: every
// example under both norms and inputs for roads no example takes (haunches
// at edge and corner columns, stepped and sloped, rectangular and circular;
// a far opening; DIN footings, openings and long haunches with several load
// cases; elongated DIN columns that give load to the shear regions; a DIN
// slab of 16 cm with stirrup rows).
//
// Each report is laid out as printed and then its body (what follows the
// head on the first page) alone, moved down its first page by t = 0, 3.5,
// 7, ... mm: as t runs through a page's height, each page break falls
// between every two of its lines. At every break no page opens with a line
// its writer marked as concluding the lines before it (a result, a verdict,
// a choice), with a table's header where the table starts or with a margin
// mark ("!!"), and no page ends with a heading or a line that heads what
// follows; on no page is anything printed over anything else. The marks are
// the layout's own reading of the list (Oli_Pages_Texts), so the test
// follows however the list carries them. The printed texts pass the spelling
// list (report_spelling.h), and no line ends in a month whose year stands on
// the next.
#include <gtest/gtest.h>

#include <chrono>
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
// beyond its face in y, the corner column's 50 cm in x and y.
constexpr const char* kEdgeBeyond = "1  -1.000000e+000  5.000000e-001";
constexpr const char* kCornerBeyond = "3  5.000000e-001  5.000000e-001";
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
// drawing's column.
constexpr const char* kLongRectangular = "1  0  1.000000e-001  5.500000e-001";
constexpr const char* kCornerBeyondLong = "3  8.500000e-001  8.500000e-001";
constexpr const char* kEccentric = "4.1e2 3.0e2 2.8e1 0 0 0 0";
constexpr const char* kSlab16 =
    "# Platte\n 0  4\n -9.99e+2 -9.99e+2  9.99e+2 -9.99e+2  9.99e+2 9.99e+2  -9.99e+2 9.99e+2\n"
    " 1.998e+3 1.998e+3  1.6e-1  1.2e-1  1.2e-1  1.2e-1\n";

// Layouts of the body moved down by kStep mm each, over a page's height.
constexpr double kStep = 3.5;  // mm: less than a line of any style
// What the shifted layouts of one report may take; on a slow machine the
// later ones (which fill in between the earlier) are left out.
constexpr auto kSweepBudget = std::chrono::seconds(3);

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

// The runs of a page by line, top to bottom: runs whose boxes end within
// 1.5 mm of one another (a raised or lowered index with its line).
std::vector<std::vector<Oli_Pages_Text>> Lines_Of(std::vector<Oli_Pages_Text> texts) {
  std::sort(texts.begin(), texts.end(), [](const Oli_Pages_Text& a, const Oli_Pages_Text& b) {
    return a.box.bottom() < b.box.bottom();
  });
  std::vector<std::vector<Oli_Pages_Text>> lines;
  for (const Oli_Pages_Text& t : texts) {
    if (lines.empty() || t.box.bottom() > lines.back().front().box.bottom() + 1.5)
      lines.emplace_back();
    lines.back().push_back(t);
  }
  return lines;
}

std::string Line_Text(const std::vector<Oli_Pages_Text>& line) {
  std::string text;
  for (const Oli_Pages_Text& t : line) text += (text.empty() ? "" : " ") + t.text;
  return text;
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
  for (int p = 0; p < count; ++p) {
    const auto lines = Lines_Of(Oli_Pages_Texts(pages, p));
    const std::string page = "page " + std::to_string(p + 1);
    if (p > 0 && !lines.empty()) {
      for (const Oli_Pages_Text& t : lines.front()) {
        const char* what = t.concludes      ? "a line its writer marked as a result or verdict"
                           : t.table_start  ? "a table's head where the table starts"
                           : t.text == "!!" ? "a margin mark"
                                            : nullptr;
        if (what) {
          faults.push_back(page + " opens with " + what + ": \"" + Line_Text(lines.front()) + "\"");
          break;
        }
      }
    }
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

  // Every fault once, with the first layout that shows it and how many do.
  std::map<std::string, std::pair<std::string, int>> found;
  const auto note = [&](const std::vector<std::string>& faults, const std::string& where) {
    for (const std::string& f : faults) ++found.try_emplace(f, where, 0).first->second.second;
  };
  note(Page_Faults(*pages), "as printed");
  const std::string list = Read_All(list_);
  const std::size_t body = Body_Start(list);
  ASSERT_NE(body, std::string::npos) << c.name << ": no head found";
  // The shifts in an order that fills in between those before (steps 0,
  // 128, 64, 192, ... of 256), so that a sweep cut short by its budget has
  // walked the page's height evenly.
  const int steps = static_cast<int>(250.0 / kStep) + 1;
  const auto until = std::chrono::steady_clock::now() + kSweepBudget;
  int laid_out = 0;
  for (int k = 0; k < 256 && std::chrono::steady_clock::now() < until; ++k) {
    int step = 0;
    for (int bit = 0; bit < 8; ++bit) step |= ((k >> bit) & 1) << (7 - bit);
    if (step >= steps) continue;
    const double t = step * kStep;
    char where[32];
    std::snprintf(where, sizeof where, "body %.1f mm down", t);
    note(Page_Faults(*Oli_Pages_Layout_Bytes(Shifted(list, body, t), list_)), where);
    ++laid_out;
  }
  std::ostringstream out;
  for (const auto& [fault, seen] : found)
    out << "  " << fault << " (" << seen.first
        << (seen.second > 1 ? " and " + std::to_string(seen.second - 1) + " more" : "") << ")\n";
  EXPECT_TRUE(found.empty()) << c.name << ", " << laid_out << " of " << steps
                             << " shifted layouts:\n"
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
        Pages_Input{"edge_stepped_haunch", "edge_column", false, kStepped, nullptr, 0, kEdgeBeyond},
        Pages_Input{"edge_stepped_haunch", "edge_column", true, kStepped, nullptr, 0, kEdgeBeyond},
        Pages_Input{"corner_sloped_haunch", "corner_column", false, kSloped, nullptr, 0,
                    kCornerBeyond},
        Pages_Input{"corner_sloped_haunch", "corner_column", true, kSloped, nullptr, 0,
                    kCornerBeyond},
        Pages_Input{"corner_circular_haunch", "corner_column", false, kCircularStepped, nullptr, 0,
                    kCornerBeyond},
        Pages_Input{"corner_circular_haunch", "corner_column", true, kCircularStepped, nullptr, 0,
                    kCornerBeyond},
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
                    nullptr, 0, kCornerBeyondLong, nullptr, 0, kEccentric}),
    Pages_Input_Name);

}  // namespace
