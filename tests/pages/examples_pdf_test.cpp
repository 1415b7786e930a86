// The PDF of every example as a user makes it: a refresh run of the program
// writes the list, `oli_view --pdf` typesets it; poppler's tools read the
// pages back (text layer, page size, pictures of the pages).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <regex>
#include <sstream>

#include "pages/oli_pages.h"
#include "pages_test_util.h"
#include "platform/german_locale.h"
#include "platform/oli_reader.h"

namespace {

struct Pdf_Run {
  int exit_code = -1;
  std::string err;
};

// oli_view --pdf pdf list, as a process.
Pdf_Run Write_Pdf_With_Viewer(const Test_Temp_Dir& dir, const std::string& pdf,
                              const std::string& list) {
  int status = -1;
  Pdf_Run r;
  r.err = Pages_Command("env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM '" +
                            std::string(TORVA_OLI_VIEW) + "' --pdf '" + pdf + "' '" + list +
                            "' 2>&1 >/dev/null",
                        &status);
  r.exit_code = status;
  (void)dir;
  return r;
}

// Numbered headings of the list as the reader's text rendering shows them
// ("3.     Einwirkung ..." -> "3. Einwirkung ..."): a second renderer.
std::vector<std::string> Headings_Of(const std::string& list) {
  Oli_View_Document doc;
  Oli_View_Read_File(list.c_str(), &doc);
  std::istringstream text(Oli_View_Render_Text(doc, nullptr));
  static const std::regex kHeading(R"(^(\d+\.(\d+\.)*)\s+(\S.*)$)");
  std::vector<std::string> headings;
  std::string line;
  std::smatch m;
  while (std::getline(text, line))
    if (std::regex_match(line, m, kHeading)) headings.push_back(m[1].str() + " " + m[3].str());
  return headings;
}

// Pages as grey pictures (PGM) at 40 dpi: columns left of the left margin or
// right of the right margin hold no ink, on every page.
std::string Ink_Outside_Margins(const Test_Temp_Dir& dir, const std::string& pdf) {
  const std::string prefix = dir / "page";
  Pages_Command("pdftoppm -r 40 -gray '" + pdf + "' '" + prefix + "'");
  std::string faults;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("page", 0) != 0 || entry.path().extension() != ".pgm") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::string magic;
    int w = 0, h = 0, max = 0;
    in >> magic >> w >> h >> max;
    in.get();
    std::vector<unsigned char> px(static_cast<std::size_t>(w) * h);
    in.read(reinterpret_cast<char*>(px.data()), static_cast<std::streamsize>(px.size()));
    const double per_mm = w / 210.0;
    // 25 mm and 15 mm margins, 2 mm of tolerance for anti-aliasing and the
    // labels that a drawing sets at the edge of its frame.
    const int left = static_cast<int>((25.0 - 2.0) * per_mm);
    const int right = static_cast<int>((195.0 + 2.0) * per_mm);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if ((x < left || x > right) && px[static_cast<std::size_t>(y) * w + x] < 200) {
          faults += name + " has ink at " + std::to_string(x / per_mm) + " mm, " +
                    std::to_string(y / per_mm) + " mm\n";
          x = w;
          y = h;
        }
  }
  return faults;
}

class Example_Pdf : public ::testing::TestWithParam<const char*> {};

TEST_P(Example_Pdf, A4PagesHoldTheHeadingsInOrderWithinTheMargins) {
  const std::string name = GetParam();
  Test_Temp_Dir dir;
  const std::string list = Pages_Refresh_Example(dir, name);
  ASSERT_FALSE(list.empty()) << name << ": the refresh run wrote no list";
  const std::string pdf = dir / (name + "_01.pdf");
  const Pdf_Run run = Write_Pdf_With_Viewer(dir, pdf, list);
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_NE(Pages_Pdf_Info(pdf, "Page size").find("(A4)"), std::string::npos);

  // Every page says which of how many it is, and pdfinfo agrees.
  const int pages = std::atoi(Pages_Pdf_Info(pdf, "Pages").c_str());
  ASSERT_GE(pages, 1);
  for (int p = 1; p <= pages; ++p) {
    const std::string text = Pages_Squeeze(Pages_Pdf_Text(pdf, p, p));
    EXPECT_NE(text.find("Seite " + std::to_string(p) + " von " + std::to_string(pages)),
              std::string::npos)
        << name << " page " << p;
    EXPECT_NE(text.find("POS. 1: Innenstütze Achse B/2"), std::string::npos) << name << " page " << p;
  }

  const std::string text = Pages_Squeeze(Pages_Pdf_Text(pdf));
  std::vector<std::string> expected = Headings_Of(list);
  ASSERT_GE(expected.size(), 3u) << name;
  expected.push_back("Literatur und Normen:");
  EXPECT_EQ(Pages_Missing_In_Order(text, expected), "") << name << "\n" << text;

  EXPECT_EQ(Ink_Outside_Margins(dir, pdf), "") << name;
  EXPECT_EQ(Pages_Overlapping_Words(pdf), "") << name;

  // The bookmarks: every numbered heading of the first two levels (the list
  // marks no deeper ones) is an outline item that leads to the page showing it.
  static const std::regex kTwoLevels(R"(^\d+\.(\d+\.)? .*)");
  const auto bookmarked = std::count_if(expected.begin(), expected.end(), [](const std::string& h) {
    return std::regex_match(h, kTwoLevels);
  });
  const std::string xml = Pages_Command("pdftohtml -xml -i -stdout '" + pdf + "' 2>/dev/null");
  static const std::regex kItem(R"re(<item page="(\d+)">([^<]*)</item>)re");
  int items = 0;
  for (auto it = std::sregex_iterator(xml.begin(), xml.end(), kItem); it != std::sregex_iterator();
       ++it, ++items) {
    const int page = std::stoi((*it)[1].str());
    const std::string title = (*it)[2].str();
    EXPECT_NE(Pages_Squeeze(Pages_Pdf_Text(pdf, page, page)).find(title), std::string::npos)
        << name << ": bookmark \"" << title << "\" is not on page " << page;
  }
  EXPECT_EQ(items, bookmarked) << name << "\n" << xml.substr(0, 2000);
}

INSTANTIATE_TEST_SUITE_P(Examples, Example_Pdf,
                         ::testing::Values("interior_column", "edge_column", "corner_column",
                                           "circular_column", "wall_end", "wall_corner",
                                           "short_haunch", "long_haunch", "ground_slab",
                                           "single_footing", "openings", "load_cases"));

// Values of the interior column worked out by hand: u1 = 4 · 0.45 + 2π · 0.46
// = 4.69 m; v_Ed,crit = 1.1 · 850 kN / (4.69 m · 0.23 m) = 0.867 N/mm².
// Table rows, formulas and the report font's signs stand in the text layer
// as one reads them.
TEST(ExamplePdf, InteriorColumnReadsAsItsNumbersAndSigns) {
  Test_Temp_Dir dir;
  const std::string list = Pages_Refresh_Example(dir, "interior_column");
  ASSERT_FALSE(list.empty());
  const std::string pdf = dir / "report.pdf";
  ASSERT_EQ(Write_Pdf_With_Viewer(dir, pdf, list).exit_code, 0);
  const std::string text = Pages_Squeeze(Pages_Pdf_Text(pdf));
  EXPECT_EQ(Pages_Missing_In_Order(
                text, {"as,zug,x = 20.11 cm²/m", "1. Belastung",
                       "LK Bezeichnung Situation VEd MEd,x MEd,y\n",
                       "1 G+Q ständig 850.00 0.00 0.00\n",
                       "Bemessungssit. γc γs\n", "ständig und vorübergehend 1.50 1.15\n",
                       "vEd,crit = β·VEd/(u1·d)\n",
                       "ar,1 = 2·d = 46 cm → u1 = 4.69 m\n",
                       "Innenstütze → β = 1.1\n",
                       "1 850.00 1.10 0.867\n",
                       "k = 1 + sqrt(200/d) ≤ 2.0 mit d [mm]",
                       "x-Richtung: Ø ", " mit s ≤ ",
                       "Literatur und Normen:", "[1] DIN EN 1992-1-1"}),
            "")
      << text;
  // Sections hold their subsections in the outline.
  const std::string xml = Pages_Command("pdftohtml -xml -i -stdout '" + pdf + "' 2>/dev/null");
  EXPECT_NE(xml.find("5. Bemessung</item>\n<outline>\n<item page=\"2\">5.1. Zusätzliche"),
            std::string::npos)
      << xml.substr(0, 2000);
}

// Under a German desktop Qt sets the C library to the user's locale; the
// viewer still reads the list's numbers with their decimal point, so the
// footing's PDF (sketch, tables, perimeter drawing) is the same page for
// page, in its text and in its pictures.
TEST(ExamplePdf, GermanDesktopGivesTheSamePages) {
  Test_Temp_Dir dir;
  if (!Make_German_Locale(dir / "locale")) GTEST_SKIP() << "no localedef or de_DE sources";
  const std::string list = Pages_Refresh_Example(dir, "single_footing");
  ASSERT_FALSE(list.empty());
  const std::string c_pdf = dir / "c.pdf";
  const std::string de_pdf = dir / "de.pdf";
  ASSERT_EQ(Write_Pdf_With_Viewer(dir, c_pdf, list).exit_code, 0);
  int status = -1;
  const std::string err = Pages_Command(
      "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM LOCPATH='" + (dir / "locale") +
          "' LC_ALL=de_DE.UTF-8 '" + TORVA_OLI_VIEW + "' --pdf '" + de_pdf + "' '" + list +
          "' 2>&1 >/dev/null",
      &status);
  ASSERT_EQ(status, 0) << err;
  EXPECT_EQ(Pages_Pdf_Text(de_pdf), Pages_Pdf_Text(c_pdf));
  Pages_Command("pdftoppm -r 40 -gray '" + c_pdf + "' '" + (dir / "c") + "'");
  Pages_Command("pdftoppm -r 40 -gray '" + de_pdf + "' '" + (dir / "de") + "'");
  int pages = 0;
  for (const char* page : {"-1.pgm", "-2.pgm", "-3.pgm"}) {
    const std::string c_page = Pages_Command("cat '" + (dir / "c") + page + "' 2>/dev/null");
    if (c_page.empty()) continue;
    ++pages;
    EXPECT_TRUE(Pages_Command("cat '" + (dir / "de") + page + "' 2>/dev/null") == c_page)
        << "page" << page << " differs";
  }
  EXPECT_GE(pages, 2);
}

// The DIN 1045-1 report of the interior column: its head sets the legend
// beside the sketch and the perimeter drawing beside the text, and it moves
// to an absolute position before the minimum reinforcement; nothing lies on
// anything else, and the table reads row by row.
TEST(ExamplePdf, DinReportSetsNothingOverAnything) {
  Test_Temp_Dir dir;
  const std::string root = TORVA_SOURCE_ROOT;
  std::ifstream in(root + "/examples/interior_column_01.INP", std::ios::binary);
  std::string input((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string norm = "# Norm\n 2 ";
  ASSERT_NE(input.find(norm), std::string::npos);
  input.replace(input.find(norm), norm.size(), "# Norm\n 1 ");
  dir.Write("din_01.INP", input);
  dir.Write("din_01.TXT", "2:Innenst\x81tze DIN\n");
  Program_Run run;
  run.args = {"din", "0", "1", "0", "-refresh"};
  run.folder = dir.path();
  run.set_env = Pages_Host_Env(dir);
  run.unset_env = {"TORVA_SCRIPT"};
  std::filesystem::create_directories(dir / "capture");
  ASSERT_EQ(Run_Program(run, dir / "capture").exit_code, 1);
  const std::string pdf = dir / "din.pdf";
  const Pdf_Run r = Write_Pdf_With_Viewer(dir, pdf, dir / "din_01.OLI");
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(Pages_Overlapping_Words(pdf), "");
  EXPECT_EQ(Ink_Outside_Margins(dir, pdf), "");
  const std::string text = Pages_Squeeze(Pages_Pdf_Text(pdf));
  EXPECT_EQ(Pages_Missing_In_Order(
                text, {"POS. 2: Innenstütze DIN 9K-Torva Version: 1.00\n",
                       "Durchstanznachweis Deckenplatte DIN 1045-1:2008-08",
                       "VEd = 850.00 kN", "Kritischer Rundschnitt",
                       "Mindestlängsbewehrung zur Sicherstellung der Querkrafttragfähigkeit",
                       "\noben x 0.125 106.25 10.96 ---- 1.95\n", "y 0.125 106.25 10.96 ---- 1.95\n",
                       "Literatur und Normen:"}),
            "")
      << text;
}

}  // namespace
