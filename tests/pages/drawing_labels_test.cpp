// Dimension labels of the report's drawings as the pages paint them: every
// example under both norms and two sketches of small or distant openings,
// read from the page layout's geometry (the drawn lines, the boxes of the
// labels' letters, a raised half-centimetre digit a box of its own).
//
// A label stands clear of every line of its drawing: above its own
// dimension line, between the extension lines of its gap or beside the
// chain, never on a line. It also stands clear of the page's text beside
// the drawing (the scale "Maßstab 1:75" above the sketch, the legend).
#include <gtest/gtest.h>

#include <QLineF>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <fstream>
#include <regex>
#include <sstream>

#include "pages/oli_pages.h"
#include "pages_test_util.h"
#include "saved_env.h"

namespace {

// Clearance between a label's letters and a line's edge (mm): less reads
// as touching on the page. A label beside a line of the page's text stands
// a word's room off it and clear of the line's band above and below, so
// that it does not read as part of that line ("Maßstab 1:75 0.40").
constexpr double kLineClear = 0.2;
constexpr double kTextClearAlong = 5.0;
constexpr double kTextClearAcross = 1.0;

struct Run_Case {
  const char* name;
  const char* example;
  bool din;                // DIN 1045-1 instead of DIN EN 1992-1-1
  const char* openings;    // replaces the example's openings block, or null
};

// Two openings of 5 x 7.5 cm, 5 cm from the faces of the 40 cm column: a
// sketch at 1:25 with half-centimetre labels.
constexpr const char* kSmallOpenings = " 2  1  0.275  0.0  0.05  0.075\n 1  0.0  0.275  0.075  0.05";
// One opening of 30 x 30 cm, 1.2 m and 1.0 m off the column's centre: a
// sketch at 1:75, the depths 23 and 28 cm of the elevation beside it.
constexpr const char* kFarOpening = " 1  1  1.2  1.0  0.3  0.3";

std::string Case_Name(const ::testing::TestParamInfo<Run_Case>& info) {
  return std::string(info.param.name) + (info.param.din ? "_DIN1045" : "_EC2");
}

// A refresh run of the example with its norm (line 3 of the input) and its
// openings as the case sets them; the list's path, or empty.
std::string Refresh(const Test_Temp_Dir& dir, const Run_Case& c) {
  std::ifstream in(std::string(TORVA_SOURCE_ROOT) + "/examples/" + c.example + "_01.INP",
                   std::ios::binary);
  std::string input((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string norm = "# Norm\n 2 ";
  const std::size_t at = input.find(norm);
  if (at == std::string::npos) return std::string();
  if (c.din) input.replace(at, norm.size(), "# Norm\n 1 ");
  if (c.openings) {
    const std::size_t from = input.find("# Lochflaechen\n");
    const std::size_t to = input.find("\n\n# Mindestlaengsbew");
    if (from == std::string::npos || to == std::string::npos) return std::string();
    input.replace(from, to - from, std::string("# Lochflaechen\n") + c.openings);
  }
  dir.Write("labl_01.INP", input);
  dir.Write("labl_01.TXT", "1:Innenst\x81tze Achse B/2\n");
  return Pages_Refresh_Component(dir, "labl");
}

// A dimension label: a number, or the raised digit of a half centimetre.
bool Is_Dimension_Label(const std::string& text) {
  static const std::regex kNumber(R"(\d+(\.\d+)?)");
  return std::regex_match(text, kNumber);
}

double Cross(const QPointF& a, const QPointF& b) {
  return a.x() * b.y() - a.y() * b.x();
}

double Point_To_Segment(const QPointF& p, const QLineF& s) {
  const QPointF d = s.p2() - s.p1();
  const double length2 = QPointF::dotProduct(d, d);
  const double t =
      length2 > 0.0 ? std::clamp(QPointF::dotProduct(p - s.p1(), d) / length2, 0.0, 1.0) : 0.0;
  const QPointF foot = s.p1() + t * d;
  return std::hypot(p.x() - foot.x(), p.y() - foot.y());
}

bool Segments_Cross(const QLineF& a, const QLineF& b) {
  const double d1 = Cross(a.p2() - a.p1(), b.p1() - a.p1());
  const double d2 = Cross(a.p2() - a.p1(), b.p2() - a.p1());
  const double d3 = Cross(b.p2() - b.p1(), a.p1() - b.p1());
  const double d4 = Cross(b.p2() - b.p1(), a.p2() - b.p1());
  return ((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0));
}

// Distance between a segment and a convex box (0 where they meet).
double Segment_To_Box(const QLineF& s, const QPolygonF& box) {
  if (box.containsPoint(s.p1(), Qt::OddEvenFill)) return 0.0;
  double d = 1e9;
  for (int k = 0; k + 1 < box.size(); ++k) {
    const QLineF edge(box[k], box[k + 1]);
    if (Segments_Cross(s, edge)) return 0.0;
    d = std::min({d, Point_To_Segment(box[k], s), Point_To_Segment(s.p1(), edge),
                  Point_To_Segment(s.p2(), edge)});
  }
  return d;
}

std::string Describe(const QPolygonF& box) {
  const QRectF r = box.boundingRect();
  std::ostringstream out;
  out.precision(4);
  out << "at " << r.left() << ", " << r.top() << " mm (" << r.width() << " x " << r.height()
      << " mm)";
  return out.str();
}

// Where a label of a drawing touches one of its lines or the page's text,
// one line each; empty where none does.
std::string Labels_On_Lines_Or_Text(const Oli_Pages& pages) {
  std::string faults;
  for (int p = 0; p < Oli_Pages_Count(pages); ++p) {
    const std::vector<Oli_Pages_Text> texts = Oli_Pages_Texts(pages, p);
    for (const Oli_Pages_Drawing& d : Oli_Pages_Drawings(pages, p))
      for (const Oli_Pages_Label& label : d.labels) {
        if (!Is_Dimension_Label(label.text)) continue;
        const std::string where = "page " + std::to_string(p + 1) + ": \"" + label.text + "\" ";
        for (const QPolygonF& box : label.boxes) {
          for (const Oli_Pages_Line& l : d.lines) {
            const double gap = Segment_To_Box(l.line, box) - 0.5 * l.width;
            if (gap < kLineClear)
              faults += where + Describe(box) + " within " + std::to_string(gap) +
                        " mm of the line " + std::to_string(l.line.x1()) + ", " +
                        std::to_string(l.line.y1()) + " - " + std::to_string(l.line.x2()) + ", " +
                        std::to_string(l.line.y2()) + " mm\n";
          }
          const QRectF r = box.boundingRect().adjusted(-kTextClearAlong, -kTextClearAcross,
                                                       kTextClearAlong, kTextClearAcross);
          for (const Oli_Pages_Text& t : texts)
            if (r.intersects(t.box))
              faults += where + Describe(box) + " on the page's text \"" + t.text + "\"\n";
        }
      }
  }
  return faults;
}

// The layout finds the report's pictures in the host tree, as the viewer
// does in a user's run.
class Drawing_Labels : public ::testing::TestWithParam<Run_Case> {
 protected:
  void SetUp() override {
    setenv("EXEC", (std::string(TORVA_SOURCE_ROOT) + "/hostenv/EXEC").c_str(), 1);
  }
  void TearDown() override { saved_.Restore(); }

 private:
  Saved_Env saved_{"EXEC"};
};

TEST_P(Drawing_Labels, StandClearOfLinesAndText) {
  const Run_Case c = GetParam();
  Test_Temp_Dir dir;
  const std::string list = Refresh(dir, c);
  ASSERT_FALSE(list.empty()) << c.name << ": the refresh run wrote no list";
  Pages_Test_App();
  const std::unique_ptr<Oli_Pages> pages = Oli_Pages_Layout(list);
  int labels = 0;
  for (int p = 0; p < Oli_Pages_Count(*pages); ++p)
    for (const Oli_Pages_Drawing& d : Oli_Pages_Drawings(*pages, p))
      labels += static_cast<int>(std::count_if(
          d.labels.begin(), d.labels.end(),
          [](const Oli_Pages_Label& l) { return Is_Dimension_Label(l.text) && !l.boxes.empty(); }));
  EXPECT_GE(labels, 4) << c.name << ": the sketch's chains are labelled";
  EXPECT_EQ(Labels_On_Lines_Or_Text(*pages), "") << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Examples, Drawing_Labels,
    ::testing::Values(
        Run_Case{"interior_column", "interior_column", false, nullptr},
        Run_Case{"edge_column", "edge_column", false, nullptr},
        Run_Case{"corner_column", "corner_column", false, nullptr},
        Run_Case{"circular_column", "circular_column", false, nullptr},
        Run_Case{"wall_end", "wall_end", false, nullptr},
        Run_Case{"wall_corner", "wall_corner", false, nullptr},
        Run_Case{"short_haunch", "short_haunch", false, nullptr},
        Run_Case{"long_haunch", "long_haunch", false, nullptr},
        Run_Case{"ground_slab", "ground_slab", false, nullptr},
        Run_Case{"single_footing", "single_footing", false, nullptr},
        Run_Case{"openings", "openings", false, nullptr},
        Run_Case{"load_cases", "load_cases", false, nullptr},
        Run_Case{"small_openings", "openings", false, kSmallOpenings},
        Run_Case{"far_opening", "openings", false, kFarOpening},
        Run_Case{"interior_column", "interior_column", true, nullptr},
        Run_Case{"edge_column", "edge_column", true, nullptr},
        Run_Case{"corner_column", "corner_column", true, nullptr},
        Run_Case{"circular_column", "circular_column", true, nullptr},
        Run_Case{"wall_end", "wall_end", true, nullptr},
        Run_Case{"wall_corner", "wall_corner", true, nullptr},
        Run_Case{"short_haunch", "short_haunch", true, nullptr},
        Run_Case{"long_haunch", "long_haunch", true, nullptr},
        Run_Case{"ground_slab", "ground_slab", true, nullptr},
        Run_Case{"single_footing", "single_footing", true, nullptr},
        Run_Case{"openings", "openings", true, nullptr},
        Run_Case{"load_cases", "load_cases", true, nullptr},
        Run_Case{"small_openings", "openings", true, kSmallOpenings},
        Run_Case{"far_opening", "openings", true, kFarOpening}),
    Case_Name);

}  // namespace
