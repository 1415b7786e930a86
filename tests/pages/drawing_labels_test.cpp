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

namespace {

// Clearance between a label's letters and a line's edge (mm): less reads
// as touching on the page. A label beside a line of the page's text stands
// a word's room off it and clear of the line's band above and below, so
// that it does not read as part of that line ("Maßstab 1:75 0.40").
constexpr double kLineClear = 0.2;
constexpr double kTextClearAlong = 5.0;
constexpr double kTextClearAcross = 1.0;

// Two openings of 5 x 7.5 cm, 5 cm from the faces of the 40 cm column: a
// sketch at 1:25 with half-centimetre labels.
constexpr const char* kSmallOpenings = " 2  1  0.275  0.0  0.05  0.075\n 1  0.0  0.275  0.075  0.05";
// One opening of 30 x 30 cm, 1.2 m and 1.0 m off the column's centre: a
// sketch at 1:75, the depths 23 and 28 cm of the elevation beside it.
constexpr const char* kFarOpening = " 1  1  1.2  1.0  0.3  0.3";
// A circular stepped haunch (h_H = 20 cm, l_H = 30 cm) at the corner column.
constexpr const char* kCircularStepped = "2  0  2.000000e-001  3.000000e-001";
// The corner column's slab 40 cm beyond its faces: the haunch ends inside it
// (its edge distances and its outline, as the sheets write them).
constexpr const char* kCornerBeyond = "3  4.000000e-001  4.000000e-001";
constexpr const char* kCornerBeyondSlab =
    "# Platte\n 0  4\n -5.75e-1 -5.75e-1  9.99e+2 -5.75e-1  9.99e+2 9.99e+2  -5.75e-1 9.99e+2\n"
    " 9.99575e+2 9.99575e+2  2.6e-1  2.1e-1  2.1e-1  2.1e-1\n";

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

// Where the letters of two dimension labels of the page's drawings lie on
// one another (a label set beyond its chain's end on the next chain's
// label), one line each; empty where none do. (A title set several times a
// hair apart reads bold: only the numbers are compared.)
std::string Labels_On_Labels(const Oli_Pages& pages) {
  std::string faults;
  for (int p = 0; p < Oli_Pages_Count(pages); ++p) {
    const std::vector<Oli_Pages_Drawing> drawings = Oli_Pages_Drawings(pages, p);
    std::vector<const Oli_Pages_Label*> labels;
    for (const Oli_Pages_Drawing& d : drawings)
      for (const Oli_Pages_Label& label : d.labels)
        if (Is_Dimension_Label(label.text)) labels.push_back(&label);
    for (std::size_t i = 0; i < labels.size(); ++i)
      for (std::size_t j = i + 1; j < labels.size(); ++j)
        for (const QPolygonF& a : labels[i]->boxes)
          for (const QPolygonF& b : labels[j]->boxes)
            if (a.intersects(b))
              faults += "page " + std::to_string(p + 1) + ": \"" + labels[i]->text + "\" " +
                        Describe(a) + " on \"" + labels[j]->text + "\" " + Describe(b) + "\n";
  }
  return faults;
}

class Drawing_Labels : public Pages_Input_Test {};

TEST_P(Drawing_Labels, StandClearOfLinesAndText) {
  const Pages_Input c = GetParam();
  const std::unique_ptr<Oli_Pages> pages = Layout_Input();
  ASSERT_TRUE(pages);
  int labels = 0;
  for (int p = 0; p < Oli_Pages_Count(*pages); ++p)
    for (const Oli_Pages_Drawing& d : Oli_Pages_Drawings(*pages, p))
      labels += static_cast<int>(std::count_if(
          d.labels.begin(), d.labels.end(),
          [](const Oli_Pages_Label& l) { return Is_Dimension_Label(l.text) && !l.boxes.empty(); }));
  EXPECT_GE(labels, 4) << c.name << ": the sketch's chains are labelled";
  EXPECT_EQ(Labels_On_Lines_Or_Text(*pages), "") << c.name;
  EXPECT_EQ(Labels_On_Labels(*pages), "") << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Examples, Drawing_Labels,
    ::testing::Values(
        Pages_Input{"interior_column", "interior_column", false},
        Pages_Input{"edge_column", "edge_column", false},
        Pages_Input{"corner_column", "corner_column", false},
        Pages_Input{"circular_column", "circular_column", false},
        Pages_Input{"wall_end", "wall_end", false},
        Pages_Input{"wall_corner", "wall_corner", false},
        Pages_Input{"short_haunch", "short_haunch", false},
        Pages_Input{"long_haunch", "long_haunch", false},
        Pages_Input{"ground_slab", "ground_slab", false},
        Pages_Input{"single_footing", "single_footing", false},
        Pages_Input{"openings", "openings", false},
        Pages_Input{"load_cases", "load_cases", false},
        Pages_Input{"small_openings", "openings", false, nullptr, kSmallOpenings},
        Pages_Input{"far_opening", "openings", false, nullptr, kFarOpening},
        Pages_Input{"interior_column", "interior_column", true},
        Pages_Input{"edge_column", "edge_column", true},
        Pages_Input{"corner_column", "corner_column", true},
        Pages_Input{"circular_column", "circular_column", true},
        Pages_Input{"wall_end", "wall_end", true},
        Pages_Input{"wall_corner", "wall_corner", true},
        Pages_Input{"short_haunch", "short_haunch", true},
        Pages_Input{"long_haunch", "long_haunch", true},
        Pages_Input{"ground_slab", "ground_slab", true},
        Pages_Input{"single_footing", "single_footing", true},
        Pages_Input{"openings", "openings", true},
        Pages_Input{"load_cases", "load_cases", true},
        Pages_Input{"small_openings", "openings", true, nullptr, kSmallOpenings},
        Pages_Input{"far_opening", "openings", true, nullptr, kFarOpening},
        // The plan's chain on the right above the elevation's depths: a
        // label beyond the plan chain's lower end stays in the plan.
        Pages_Input{"corner_circular_haunch", "corner_column", false, kCircularStepped, nullptr, 0,
                   kCornerBeyond, kCornerBeyondSlab},
        Pages_Input{"corner_circular_haunch", "corner_column", true, kCircularStepped, nullptr, 0,
                   kCornerBeyond, kCornerBeyondSlab}),
    Pages_Input_Name);

}  // namespace
