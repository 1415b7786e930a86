// Where the pages break, read as the checking engineer reads them: every
// example under both norms and inputs for roads no example takes (haunches
// at edge and corner columns, stepped and sloped, rectangular and circular;
// a far opening; a DIN footing with 20 load cases).
//
// No page opens with a line its writer marked as concluding the lines
// before it (a result, a verdict, a choice): the lines it is computed from
// stand on its page. No page opens with a table's header where the table
// starts: the lines that lead to it (its sub-heading, the bar diameter
// chosen for it) go along. The marks are the layout's own reading of the
// list (Oli_Pages_Texts), so the test follows however the list carries them.
// The printed texts pass the spelling list (report_spelling.h), and no
// line ends in a month whose year stands on the next.
#include <gtest/gtest.h>

#include <regex>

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

// The runs of the first line set on a page (those within half a line of
// the topmost one).
std::vector<Oli_Pages_Text> First_Line(const std::vector<Oli_Pages_Text>& texts) {
  double top = 1e9;
  for (const Oli_Pages_Text& t : texts) top = std::min(top, t.box.top());
  std::vector<Oli_Pages_Text> first;
  for (const Oli_Pages_Text& t : texts)
    if (t.box.top() < top + 2.0) first.push_back(t);
  return first;
}

class Page_Breaks : public Pages_Input_Test {};

TEST_P(Page_Breaks, KeepResultsAndTablesWithWhatLeadsToThem) {
  const Pages_Input c = GetParam();
  const std::unique_ptr<Oli_Pages> pages = Layout_Input();
  ASSERT_TRUE(pages);
  int marked = 0;
  std::string printed;
  for (int p = 0; p < Oli_Pages_Count(*pages); ++p) {
    const std::vector<Oli_Pages_Text> texts = Oli_Pages_Texts(*pages, p);
    for (const Oli_Pages_Text& t : texts) {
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
    if (p == 0) continue;
    bool concludes = false, table_start = false;
    std::string first;
    for (const Oli_Pages_Text& t : First_Line(texts)) {
      concludes = concludes || t.concludes;
      table_start = table_start || t.table_start;
      first += t.text + " ";
    }
    EXPECT_FALSE(concludes) << c.name << ": page " << p + 1 << " opens with \"" << first
                            << "\", a line its writer marked as concluding the lines before it";
    EXPECT_FALSE(table_start) << c.name << ": page " << p + 1 << " opens with the table headed \""
                              << first << "\", its lead-in on the page before";
  }
  EXPECT_GT(marked, 0) << c.name << ": the layout reads the writers' marks";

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
    ::testing::Values(Pages_Input{"edge_stepped_haunch", "edge_column", false, kStepped, nullptr, 0, kEdgeBeyond},
                      Pages_Input{"edge_stepped_haunch", "edge_column", true, kStepped, nullptr, 0, kEdgeBeyond},
                      Pages_Input{"corner_sloped_haunch", "corner_column", false, kSloped, nullptr, 0, kCornerBeyond},
                      Pages_Input{"corner_sloped_haunch", "corner_column", true, kSloped, nullptr, 0, kCornerBeyond},
                      Pages_Input{"corner_circular_haunch", "corner_column", false, kCircularStepped, nullptr, 0, kCornerBeyond},
                      Pages_Input{"corner_circular_haunch", "corner_column", true, kCircularStepped, nullptr, 0, kCornerBeyond},
                      Pages_Input{"far_opening", "openings", false, nullptr, kFarOpening},
                      Pages_Input{"far_opening", "openings", true, nullptr, kFarOpening},
                      Pages_Input{"footing_20_cases", "single_footing", true, nullptr, nullptr, 20},
                      Pages_Input{"footing_20_cases", "single_footing", false, nullptr, nullptr, 20}),
    Pages_Input_Name);

}  // namespace
