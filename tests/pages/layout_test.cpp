// Lists built for one behaviour each: a long table over a page end, a list
// cut off or damaged, a drawing too large for the page, a PDF that cannot be
// written, and the print of the program's main menu.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <random>
#include <set>

#include "pages/oli_pages.h"
#include "pages_test_util.h"
#include "platform/oli_reader.h"

namespace {

std::string Read_All(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A table as the table writer lays it out: columns of 4, 17 and 10
// characters, a header and a unit line, one row per load case.
std::string Load_Case_Table(int rows) {
  std::string t = "#SHOWTABLE\n 0 0 0\n 1 1 -1 -1 2\n 4.000000 21.000000\n";
  t += "  \xCErLK  \xCErBezeichnung      \xCErV\xCE\\Ed\xCEr\n";
  t += "                          \xCErkN\n";
  for (int k = 1; k <= rows; ++k) {
    char row[96];
    std::snprintf(row, sizeof row, "  %2d  Lastfall %-8d %8.2f\n", k, k, 1000.0 + k);
    t += row;
  }
  return t + "#END_OF_TEXT\n";
}

TEST(PagesLayout, TableOfSixtyLoadCasesRepeatsItsHeaderOnThePageItRunsOnto) {
  Pages_Test_App();
  // 10 cm of the first page are taken, as by the head of a report.
  const std::string list = "@OLI setYPositionCM 1 10\n" + Load_Case_Table(60);
  auto pages = Oli_Pages_Layout_Bytes(list, "tabelle.OLI");
  ASSERT_EQ(Oli_Pages_Count(*pages), 2);
  Test_Temp_Dir dir;
  std::string error;
  ASSERT_TRUE(Oli_Pages_Write_Pdf(*pages, dir / "t.pdf", error)) << error;
  EXPECT_EQ(Pages_Pdf_Info(dir / "t.pdf", "Pages"), "2");
  const std::string first = Pages_Squeeze(Pages_Pdf_Text(dir / "t.pdf", 1, 1));
  const std::string second = Pages_Squeeze(Pages_Pdf_Text(dir / "t.pdf", 2, 2));
  // Each page: the header, its unit line, then rows in order; every row on
  // exactly one page.
  for (const std::string* page : {&first, &second})
    EXPECT_EQ(Pages_Missing_In_Order(*page, {"LK Bezeichnung VEd\n", "kN\n", "Lastfall"}), "")
        << *page;
  int on_first = 0;
  for (int k = 1; k <= 60; ++k) {
    char row[64];
    std::snprintf(row, sizeof row, "\n%d Lastfall %d %.2f\n", k, k, 1000.0 + k);
    const bool a = first.find(row) != std::string::npos;
    const bool b = second.find(row) != std::string::npos;
    EXPECT_NE(a, b) << "row " << k;
    if (a) {
      EXPECT_EQ(on_first, k - 1) << "rows out of order";
      ++on_first;
    }
  }
  EXPECT_GT(on_first, 20);
  EXPECT_LT(on_first, 60);
}

// The list of a refresh run cut off at several places, as a killed writer
// leaves it: the PDF shows what was read and the note where it stops.
TEST(PagesLayout, CutOffListGivesPagesWithTheNote) {
  Pages_Test_App();
  Test_Temp_Dir dir;
  const std::string list = Pages_Refresh_Example(dir, "interior_column");
  ASSERT_FALSE(list.empty());
  const std::string bytes = Read_All(list);
  dir.Write("cut_01.OLI", bytes.substr(0, bytes.size() * 55 / 100));
  int status = -1;
  std::string command = TORVA_OLI_VIEW;
  command += " --pdf '" + (dir / "cut.pdf") + "' '" + (dir / "cut_01.OLI") + "' 2>&1 >/dev/null";
  const std::string err = Pages_Command(command, &status);
  EXPECT_EQ(status, 2) << err;
  EXPECT_NE(err.find("cut_01.OLI: line "), std::string::npos) << err;
  const std::string text = Pages_Squeeze(Pages_Pdf_Text(dir / "cut.pdf"));
  EXPECT_EQ(Pages_Missing_In_Order(text, {"1. Belastung", "850.00",
                                          "Die Ausgabeliste ist beschädigt oder unvollständig"}),
            "")
      << text;

  // Cut anywhere and with bytes knocked out: pages, never a crash.
  std::mt19937 random(17);
  for (std::size_t cut = 0; cut < bytes.size(); cut += 331) {
    std::string damaged = bytes.substr(0, cut);
    if (!damaged.empty() && cut % 2)
      damaged[random() % damaged.size()] = static_cast<char>(random() % 256);
    auto pages = Oli_Pages_Layout_Bytes(damaged, "x");
    ASSERT_GE(Oli_Pages_Count(*pages), 1);
    QImage image(105, 149, QImage::Format_RGB32);
    QPainter painter(&image);
    for (int p = 0; p < Oli_Pages_Count(*pages); ++p)
      Oli_Pages_Paint(*pages, p, painter, QRectF(0, 0, 105, 149));
  }
}

// Numbers a damaged list may hold where a size, position or count stands:
// the pages are laid out, painted and written all the same.
TEST(PagesLayout, NonsenseNumbersAreLaidOutWithoutHarm) {
  Pages_Test_App();
  const char* const kLists[] = {
      "#SHOWGRAFIC\n 0 0 0\n 0 0 0\n-1\n0 1e300 0 nan\n 1 -1e308 0 1e308 5\n-1\n",
      "#SHOWGRAFIC\n 0 0 0\n 0 0 0\n-1\n0 5 0 5\n 13 1e9\n 2 1 1 \xAEText\xAF\n"
      " 20 59\n 18 3 0 0 1e300 0 0 inf\n 38 3 0 -1 1e300\n 1 0 0 1 1\n-1\n",
      "@OLI setYPositionCM 1 1e300\n@OLI setMarginsCM 0x1 -5 1e9\n"
      "#SHOWTABLE\n 0 0 1\n Zeile\n 0 0 0 0\n@OLI setYPositionCM 4 -1e300\n"
      "@OLI restoreYPosition 99\n@OLI setMarginsChar 0x1 1e300 99 0 0\n",
      "#SHOWTABLE\n 0 0 0\n 1 0 -1 -1 3\n 1e300 -5 nan\n A  B  C\n 1  2  3\n#END_OF_TEXT\n",
      "\n#SHOWPARA\n0x40\n3\n0x0 2\n1 1e300\n1 -4\n-1\n a\xCEtb\xCEtc\xCE{\xCER 1 2 3 9 -9}\n"
      "#END_OF_TEXT\n0x1000\n2 1e300\n-1\n",
  };
  Test_Temp_Dir dir;
  for (const char* list : kLists) {
    auto pages = Oli_Pages_Layout_Bytes(list, "x.OLI");
    ASSERT_GE(Oli_Pages_Count(*pages), 1) << list;
    QImage image(210, 297, QImage::Format_RGB32);
    QPainter painter(&image);
    for (int p = 0; p < Oli_Pages_Count(*pages); ++p)
      Oli_Pages_Paint(*pages, p, painter, QRectF(0, 0, 210, 297));
    std::string error;
    EXPECT_TRUE(Oli_Pages_Write_Pdf(*pages, dir / "x.pdf", error)) << error;
  }
}

TEST(PagesLayout, MissingListGivesAPageSayingSo) {
  Pages_Test_App();
  Test_Temp_Dir dir;
  auto pages = Oli_Pages_Layout(dir / "fehlt_01.OLI");
  ASSERT_EQ(Oli_Pages_Count(*pages), 1);
  ASSERT_FALSE(Oli_Pages_Notes(*pages).empty());
  EXPECT_NE(Oli_Pages_Notes(*pages)[0].find("fehlt_01.OLI"), std::string::npos);
  std::string error;
  ASSERT_TRUE(Oli_Pages_Write_Pdf(*pages, dir / "f.pdf", error)) << error;
  EXPECT_EQ(Pages_Missing_In_Order(Pages_Squeeze(Pages_Pdf_Text(dir / "f.pdf")),
                                   {"Die Ausgabeliste kann nicht gelesen werden:", "fehlt_01.OLI"}),
            "");
}

// A drawing of 25 x 10 cm is wider than the 17 cm line: it is shown smaller
// within the margins, and the notes say so; a drawing that does not fit
// below the text starts a new page whole.
TEST(PagesLayout, DrawingsAreNeverSplitAndFitTheLine) {
  Pages_Test_App();
  const std::string wide =
      "#SHOWGRAFIC\n 0 0 0\n 0 0 0\n-1\n0 25 0 10\n 1 0 0 25 10\n 1 0 10 25 0\n-1\n";
  const std::string tall =
      "#SHOWGRAFIC\n 0 0 0\n 0 0 0\n-1\n0 5 0 12\n 1 0 0 5 12\n-1\n@OLI setYPositionCM 1 12\n";
  // 20 cm down the first page: the 12 cm drawing goes to the second.
  auto pages = Oli_Pages_Layout_Bytes("@OLI setYPositionCM 1 20\n" + tall + wide, "z.OLI");
  EXPECT_EQ(Oli_Pages_Count(*pages), 2);
  ASSERT_EQ(Oli_Pages_Notes(*pages).size(), 1u);
  EXPECT_NE(Oli_Pages_Notes(*pages)[0].find("25.0 x 10.0 cm shown at 68 %"), std::string::npos)
      << Oli_Pages_Notes(*pages)[0];
  // Page one is empty below its header; page two holds both drawings.
  QImage first(210, 297, QImage::Format_Grayscale8), second = first;
  first.fill(Qt::white);
  second.fill(Qt::white);
  {
    QPainter a(&first), b(&second);
    Oli_Pages_Paint(*pages, 0, a, QRectF(0, 0, 210, 297));
    Oli_Pages_Paint(*pages, 1, b, QRectF(0, 0, 210, 297));
  }
  auto ink = [](const QImage& image, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += qGray(image.pixel(x, y)) < 235;
    return n;
  };
  EXPECT_EQ(ink(first, 0, 25, 210, 275), 0);
  EXPECT_GT(ink(second, 25, 25, 75, 145), 0);   // the tall one at the top
  EXPECT_GT(ink(second, 25, 145, 195, 275), 0);  // the wide one below it
  EXPECT_EQ(ink(second, 0, 0, 23, 297) + ink(second, 197, 0, 210, 297), 0);
}

TEST(PagesLayout, PdfThatCannotBeWrittenLeavesNothingBehind) {
  Pages_Test_App();
  Test_Temp_Dir dir;
  auto pages = Oli_Pages_Layout_Bytes(Load_Case_Table(3), "t.OLI");
  std::string error;
  EXPECT_FALSE(Oli_Pages_Write_Pdf(*pages, dir / "fehlt/t.pdf", error));
  EXPECT_NE(error.find("fehlt/t.pdf"), std::string::npos) << error;
  // A folder where the PDF should be stays a folder.
  std::filesystem::create_directory(dir / "ordner.pdf");
  error.clear();
  EXPECT_FALSE(Oli_Pages_Write_Pdf(*pages, dir / "ordner.pdf", error));
  EXPECT_TRUE(std::filesystem::is_directory(dir / "ordner.pdf"));
  // A PDF written over an old one replaces it whole; no temporary file stays.
  dir.Write("t.pdf", "alt");
  ASSERT_TRUE(Oli_Pages_Write_Pdf(*pages, dir / "t.pdf", error)) << error;
  EXPECT_EQ(Read_All(dir / "t.pdf").substr(0, 5), "%PDF-");
  EXPECT_EQ(dir.Count(), 2);
}

// "Ergebnisse drucken" in the main menu of an interactive run: the PDF
// beside the list goes to lp where it is installed; else the notice names it.
TEST(PagesPrint, MainMenuPrintWritesThePdfAndHandsItToTheSpooler) {
  Test_Temp_Dir top;
  // The component lies in a folder whose name is no plain ASCII.
  std::filesystem::create_directories(top / "Stütze");
  Test_Temp_Dir& dir = top;
  const std::string work = top / "Stütze";
  const std::string root = TORVA_SOURCE_ROOT;
  std::filesystem::copy_file(root + "/examples/interior_column_01.INP", work + "/pos_01.INP");
  std::filesystem::create_directories(dir / "bin");
  std::filesystem::create_directories(dir / "capture");
  // A spooler that notes what it was given.
  dir.Write("bin/lp", "#!/bin/sh\necho \"$@\" > \"" + (dir / "lp_called") + "\"\n");
  std::filesystem::permissions(dir / "bin/lp", std::filesystem::perms::owner_all);
  dir.Write("script.txt", "sheet 6\nsheet 8\nswitch 0\nsheet 1\n");
  for (const bool spooler : {true, false}) {
    Program_Run run;
    run.args = {"pos", "0", "1", "0"};
    run.folder = work;
    run.set_env = Pages_Host_Env(dir);
    run.set_env.push_back({"TORVA_SCRIPT", dir / "script.txt"});
    run.set_env.push_back({"PATH", spooler ? dir / "bin" : dir / "capture"});
    // A display that is named but not there does not stop the print.
    run.set_env.push_back({"DISPLAY", ":99"});
    run.unset_env = {"WAYLAND_DISPLAY", "QT_QPA_PLATFORM"};
    const std::string pdf = work + "/pos_01.pdf";
    std::filesystem::remove(pdf);
    const Program_Result r = Run_Program(run, dir / "capture");
    ASSERT_TRUE(std::filesystem::exists(pdf)) << r.err;
    EXPECT_NE(Pages_Pdf_Info(pdf, "Page size").find("(A4)"), std::string::npos);
    if (spooler) {
      EXPECT_EQ(dir.Read("lp_called"), pdf + "\n");
      EXPECT_NE(r.err.find("an den Drucker gegeben:\n    " + pdf + "\n"), std::string::npos)
          << r.err;
    } else {
      EXPECT_NE(r.err.find("steht als PDF in\n    " + pdf + "\n"), std::string::npos) << r.err;
    }
  }
}

}  // namespace

namespace {

// A paragraph of one text line far longer than the line (a damaged list may
// hold any): it goes on over the following lines, each word once and in
// order, none set narrower, and the layout ends.
TEST(PagesLayout, OverLongTextLineWrapsAtWords) {
  Pages_Test_App();
  std::string text;
  for (int k = 1; k <= 400; ++k) text += "Wort" + std::to_string(k) + " ";
  const std::string list = "#SHOWPARA\n0x0\n0\n-1\n " + text + "\n#END_OF_TEXT\n0x0\n-1\n";
  auto pages = Oli_Pages_Layout_Bytes(list, "lang.OLI");
  std::string set;
  double top = -1.0;
  int lines = 0;
  for (int p = 0; p < Oli_Pages_Count(*pages); ++p)
    for (const Oli_Pages_Text& t : Oli_Pages_Texts(*pages, p)) {
      EXPECT_GE(t.narrowed, 0.999) << t.text;
      EXPECT_LE(t.box.right(), 195.01) << t.text;
      if (t.box.top() != top) ++lines;
      top = t.box.top();
      set += t.text + " ";
    }
  EXPECT_EQ(Pages_Squeeze(set), Pages_Squeeze(text));
  EXPECT_GT(lines, 20);
}

// A short last section before the literature at a page's end: where it
// stands whole on one page without the literature, it does so with it too;
// where the literature does not fit below it, the section goes along with
// it whole (heading, lines, sub-heading and theirs), not only the block under
// its sub-heading. The literature is never alone on its page.
TEST(PagesLayout, ShortLastSectionIsNotSplitForTheLiterature) {
  Pages_Test_App();
  const auto para = [](const std::string& text) {
    return "\n#SHOWPARA\n0x0\n7\n-1\n " + text + "\n#END_OF_TEXT\n0x0\n-1\n";
  };
  const auto heading = [](const std::string& text) {
    return "\n#SHOWPARA\n0x40\n5\n0x0 1\n1 1.14\n-1\n \xCE@" + text +
           "\n#END_OF_TEXT\n0x1000\n2 0.1\n-1\n";
  };
  const std::string literature =
      "#SHOWTABLE\n 0 1 2\n Literatur und Normen:\n  [1] DIN EN 1992-1-1, Teil 1-1, Januar 2011\n"
      "  [2] DIN EN 1992-1-1/NA, April 2013\n0 0 -1 -1\n#END_OF_TEXT\n";
  for (const int section_lines : {1, 4}) {
    int moved = 0;  // layouts where the section went along with the literature
    for (int before = 40; before <= 70; ++before) {
      SCOPED_TRACE(std::to_string(section_lines) + " section lines after " +
                   std::to_string(before) + " lines");
      std::string list = heading("1.\xCEtVorbemerkung");
      for (int k = 1; k <= before; ++k) list += para("Vorbemerkung " + std::to_string(k));
      list += heading("2.\xCEtMindestbewehrung");
      std::vector<std::string> section = {"Mindestbewehrung", "Gewählte Bewehrung", "Block 1",
                                          "Block 2"};
      for (int k = 1; k <= section_lines; ++k) {
        list += para("Abschnitt " + std::to_string(k));
        section.push_back("Abschnitt " + std::to_string(k));
      }
      list += para("\xCE" "bGew\x84hlte Bewehrung") + para("Block 1") + para("Block 2");
      // The page of each line of the section; -1 where it is split.
      const auto section_page = [&](const Oli_Pages& pages) {
        std::set<int> on;
        for (int p = 0; p < Oli_Pages_Count(pages); ++p)
          for (const Oli_Pages_Text& t : Oli_Pages_Texts(pages, p))
            if (std::find(section.begin(), section.end(), t.text) != section.end()) on.insert(p);
        return on.size() == 1 ? *on.begin() : -1;
      };
      const auto alone = Oli_Pages_Layout_Bytes(list, "abschnitt.OLI");
      const auto pages = Oli_Pages_Layout_Bytes(list + literature, "abschnitt.OLI");
      int literature = -1;
      for (int p = 0; p < Oli_Pages_Count(*pages); ++p)
        for (const Oli_Pages_Text& t : Oli_Pages_Texts(*pages, p))
          if (t.text == "Literatur und Normen:") literature = p;
      if (section_page(*alone) < 0) continue;  // split without the literature too
      EXPECT_EQ(section_page(*pages), literature);
      if (section_page(*pages) > section_page(*alone)) ++moved;
    }
    EXPECT_GE(moved, 1);
  }
}

// The layout keeps a set character as one UTF-16 unit: every sign a list
// byte can stand for must be one.
TEST(PagesLayout, EverySignOfTheReportFontIsOneUtf16Unit) {
  for (int b = 0; b < 256; ++b)
    EXPECT_EQ(QString::fromStdString(Oli_View_Glyph(static_cast<unsigned char>(b))).size(), 1) << b;
}

// A table under the lines that lead to it (a sub-heading, the bar diameter
// chosen for it) at every height of a page's foot: the table's header never
// opens a page with those lines on the page before; they go along.
TEST(PagesLayout, TableGoesWithItsLeadIn) {
  Pages_Test_App();
  const auto para = [](const std::string& text) {
    return "\n#SHOWPARA\n0x0\n7\n-1\n " + text + "\n#END_OF_TEXT\n0x0\n-1\n";
  };
  int moved = 0;
  for (int before = 40; before <= 75; ++before) {
    SCOPED_TRACE(std::to_string(before) + " lines before");
    std::string list;
    for (int k = 1; k <= before; ++k) list += para("Zeile " + std::to_string(k));
    list += para("\xCE" "bStabdurchmesser") + para("max Durchmesser 10.5 mm, gew\x84hlt 10 mm") +
            Load_Case_Table(8);
    const auto pages = Oli_Pages_Layout_Bytes(list, "vorlauf.OLI");
    int lead = -1, head = -1;
    for (int p = 0; p < Oli_Pages_Count(*pages); ++p)
      for (const Oli_Pages_Text& t : Oli_Pages_Texts(*pages, p)) {
        if (t.text == "Stabdurchmesser") lead = p;
        if (t.table_start && head < 0) head = p;
      }
    ASSERT_GE(head, 0);
    EXPECT_EQ(lead, head);
    if (head > 0) ++moved;
  }
  EXPECT_GE(moved, 1);
}

// The rules of a table reach its last set column, not the blanks a row
// leaves after its last value (the DIN minimum-reinforcement table ends its
// second row so): painted, the rule under the header ends where the
// table's rightmost text ends.
TEST(PagesLayout, TableRulesEndAtTheLastColumn) {
  Pages_Test_App();
  std::string list = "#SHOWTABLE\n 0 0 0\n 1 1 -1 -1 3\n 8.5 34.5 54.5\n";
  list += " Zugseite  Richtung   Wert      mEd\n";
  list += "                               kNm/m\n";
  list += "  oben        x     0.250   120.00\n";
  list += "\xCE_             y     0.125    60.00                        \n";
  list += "  unten       x     0.000     0.00\n#END_OF_TEXT\n";
  const auto pages = Oli_Pages_Layout_Bytes(list, "regel.OLI");
  double text_right = 0.0;
  for (const Oli_Pages_Text& t : Oli_Pages_Texts(*pages, 0))
    text_right = std::max(text_right, t.box.right());
  ASSERT_GT(text_right, 60.0);
  constexpr double kPxPerMm = 8.0;
  QImage image(static_cast<int>(210 * kPxPerMm), static_cast<int>(297 * kPxPerMm),
               QImage::Format_Grayscale8);
  {
    QPainter painter(&image);
    Oli_Pages_Paint(*pages, 0, painter, QRectF(0, 0, image.width(), image.height()));
  }
  // Rows of the text area with a dark run of more than 4 cm: the rules.
  int rules = 0;
  for (int y = static_cast<int>(25 * kPxPerMm); y < static_cast<int>(270 * kPxPerMm); ++y) {
    const uchar* row = image.constScanLine(y);
    int run = 0, last = -1;
    for (int x = 0; x < image.width(); ++x) {
      run = row[x] < 160 ? run + 1 : 0;
      if (run > 40 * kPxPerMm) last = x;
    }
    if (last < 0) continue;
    while (last + 1 < image.width() && row[last + 1] < 160) ++last;
    ++rules;
    EXPECT_LE(last / kPxPerMm, text_right + 1.0) << "rule at " << y / kPxPerMm << " mm";
    EXPECT_GE(last / kPxPerMm, text_right - 1.0) << "rule at " << y / kPxPerMm << " mm";
  }
  EXPECT_GT(rules, 0);
}

}  // namespace

namespace {

std::string Para(const std::string& text) {
  return "\n#SHOWPARA\n0x0\n7\n-1\n " + text + "\n#END_OF_TEXT\n0x0\n-1\n";
}

// A line that follows from the one before, after the lines that lead to it,
// at every height of a page's foot: it never opens a page, and what it
// follows from goes along. A verdict after the room its writer leaves above
// it, the margin mark its writer sets back beside the verdict, a short
// table under its title (which stands whole, up to four rows).
TEST(PagesLayout, WhatFollowsFromTheLineBeforeNeverOpensAPage) {
  Pages_Test_App();
  // As the writers write a verdict: the mark record, then the line.
  const std::string verdict =
      "@OLI setYPositionCM 1 0.5\n\n#SHOWPARA\n0x0\n7\n-1\n@OLI markConclusion\n"
      " \xCE"
      "b\x88 nicht nachgewiesen!\n#END_OF_TEXT\n0x0\n-1\n";
  const std::string mark = "@OLI setYPositionCM 1 -0.38\n@OLI setMarginsCM 0x1 17 0\n" +
                           Para(
                               "\xCE"
                               "b!!") +
                           "@OLI setMarginsCM 0x1 0 0\n";
  std::string titled =
      "#SHOWTABLE\n 0 1 1\n \xCE"
      "bMindestbewehrung\n (Tabelle 14)\n 1 1 -1 -1 2\n 4.000000 21.000000\n";
  titled += "  \xCErLK  \xCErBezeichnung      \xCErV\xCE\\Ed\xCEr\n";
  for (int k = 1; k <= 3; ++k)
    titled += "  " + std::to_string(k) + "  Fall " + std::to_string(k) + "  100.0" + "\n";
  titled += "#END_OF_TEXT\n";
  struct Case {
    const char* name;
    std::string list;                   // after the lines that fill the page
    std::vector<std::string> together;  // texts that stand on one page
  } cases[] = {
      {"verdict after its room",
       Para("v = 1.0 < 2.0") + verdict,
       {"v = 1.0 < 2.0", "→ nicht nachgewiesen!"}},
      {"margin mark",
       Para("v = 1.0 < 2.0") + verdict + mark,
       {"v = 1.0 < 2.0", "→ nicht nachgewiesen!", "!!"}},
      {"short table with its title",
       titled,
       {"Mindestbewehrung", "(Tabelle 14)", "LK", "Fall 1", "Fall 3"}},
  };
  for (const Case& c : cases) {
    int moved = 0;
    for (int before = 55; before <= 70; ++before) {
      SCOPED_TRACE(std::string(c.name) + " after " + std::to_string(before) + " lines");
      std::string list;
      for (int k = 1; k <= before; ++k) list += Para("Zeile " + std::to_string(k));
      const auto pages = Oli_Pages_Layout_Bytes(list + c.list, "folgt.OLI");
      std::map<std::string, std::pair<int, double>> at;  // page, baseline
      for (int p = 0; p < Oli_Pages_Count(*pages); ++p)
        for (const Oli_Pages_Text& t : Oli_Pages_Texts(*pages, p))
          for (const std::string& text : c.together)
            if (t.text.find(text) != std::string::npos) at[text] = {p, t.box.bottom()};
      ASSERT_EQ(at.size(), c.together.size());
      for (const std::string& text : c.together)
        EXPECT_EQ(at[text].first, at[c.together.front()].first) << text;
      if (at.count("!!")) {  // beside its verdict
        EXPECT_NEAR(at["!!"].second, at["→ nicht nachgewiesen!"].second, 0.5);
      }
      // The break fell between the filling lines and those that go together.
      int last_filling = -1;
      for (int p = 0; p < Oli_Pages_Count(*pages); ++p)
        for (const Oli_Pages_Text& t : Oli_Pages_Texts(*pages, p))
          if (t.text == "Zeile " + std::to_string(before)) last_filling = p;
      moved += at[c.together.front()].first > last_filling;
    }
    EXPECT_GE(moved, 1) << c.name << ": the break never fell there";
  }
}

// The symbol legend as its writer writes it (rows of the block-line style,
// the first after the conclusion mark) under the lines it explains, then
// the literature, at every height of a page's foot: the legend never opens
// a page, the report's last lines go along with it (a verdict with the line
// it follows from), and the literature goes with the legend's last row. A
// report whose every line follows from the one before (nothing of it can go
// along) keeps the legend's first row with its last line: the legend goes
// on over the next page.
TEST(PagesLayout, LegendGoesWithTheLinesItExplains) {
  Pages_Test_App();
  const auto row = [](const std::string& text, bool first) {
    return "\n#SHOWPARA\n0x0\n3\n-1\n" + std::string(first ? "@OLI markConclusion\n" : "") + " " +
           text + "\n#END_OF_TEXT\n0x0\n-1\n";
  };
  const auto marked = [](const std::string& text) {
    return "\n#SHOWPARA\n0x0\n7\n-1\n@OLI markConclusion\n " + text + "\n#END_OF_TEXT\n0x0\n-1\n";
  };
  const std::string literature =
      "@OLI setYPositionCM 1 0.4\n#SHOWTABLE\n 0 1 1\n Literatur und Normen:\n"
      "  [1] DIN 1045-1, August 2008\n0 0 -1 -1\n#END_OF_TEXT\n";
  for (const bool all_marked : {false, true}) {
    int moved = 0;  // layouts where the legend went to the next page
    for (int before = 40; before <= 75; ++before) {
      SCOPED_TRACE(std::string(all_marked ? "every line marked" : "a verdict") + " after " +
                   std::to_string(before) + " lines");
      std::string list;
      for (int k = 1; k <= before; ++k)
        list +=
            all_marked ? marked("Zeile " + std::to_string(k)) : Para("Zeile " + std::to_string(k));
      list += Para("v = 1.0 < 2.0") + marked(std::string("\xCE") + "b\x88 nicht nachgewiesen!");
      list += "@OLI setYPositionCM 1 0.1\n";
      for (int k = 1; k <= 8; ++k)
        list += row("s" + std::to_string(k) + " - Zeichen " + std::to_string(k), k == 1);
      const auto pages = Oli_Pages_Layout_Bytes(list + literature, "legende.OLI");
      std::map<std::string, int> page;
      for (int p = 0; p < Oli_Pages_Count(*pages); ++p)
        for (const Oli_Pages_Text& t : Oli_Pages_Texts(*pages, p)) page.emplace(t.text, p);
      ASSERT_TRUE(page.count("s1 - Zeichen 1") && page.count("s8 - Zeichen 8"));
      EXPECT_EQ(page["s1 - Zeichen 1"], page["→ nicht nachgewiesen!"]);
      EXPECT_EQ(page["Literatur und Normen:"], page["s8 - Zeichen 8"]);
      if (!all_marked) {
        // A short legend stands whole, with the line the verdict follows from.
        EXPECT_EQ(page["s1 - Zeichen 1"], page["s8 - Zeichen 8"]);
        EXPECT_EQ(page["v = 1.0 < 2.0"], page["→ nicht nachgewiesen!"]);
      }
      moved += page["s1 - Zeichen 1"] > page["Zeile " + std::to_string(before)];
    }
    if (!all_marked) {
      EXPECT_GE(moved, 1) << "the break never fell before the legend";
    }
  }
}

// Texts the writer set apart on one line (a legend's entries) whose first
// reaches the column of the next as the proportional font sets it: the next
// moves right, two blanks' room after it, where the line holds it; where
// the line does not, it goes on the next line, where the line starts.
TEST(PagesLayout, ALaterTextMovesRightWhereTheLineHoldsIt) {
  Pages_Test_App();
  const auto row = [](const std::string& text) {
    return "\n#SHOWPARA\n0x0\n3\n-1\n " + text + "\n#END_OF_TEXT\n0x0\n-1\n";
  };
  const std::string first = "WWWWWWWWWWWWWWWWWWWW - breit";  // wider than its 28 columns
  const std::string list =
      row(first + "     b - Wanddicke") +
      row(first + "     " + first + "     " + first + "     " + first + "     zweite Zeile");
  const auto pages = Oli_Pages_Layout_Bytes(list, "rechts.OLI");
  std::vector<Oli_Pages_Text> firsts;
  QRectF wand, second;
  for (const Oli_Pages_Text& t : Oli_Pages_Texts(*pages, 0)) {
    if (t.text == first) firsts.push_back(t);
    if (t.text == "b - Wanddicke") wand = t.box;
    if (t.text == "zweite Zeile") second = t.box;
  }
  ASSERT_GE(firsts.size(), 2u);
  ASSERT_FALSE(wand.isNull());
  ASSERT_FALSE(second.isNull());
  // On one line, at least two blanks (some 1.6 mm at 9 pt) apart, none narrowed.
  EXPECT_NEAR(wand.bottom(), firsts[0].box.bottom(), 0.1);
  EXPECT_GE(wand.left(), firsts[0].box.right() + 1.5);
  for (const Oli_Pages_Text& t : Oli_Pages_Texts(*pages, 0)) EXPECT_GE(t.narrowed, 0.999) << t.text;
  // Four such texts do not fit one line: the later ones go below.
  EXPECT_GT(second.top(), firsts[1].box.bottom());
}

// Text the writer sets beside a drawing on a page the drawing does not fit
// (it stored the place before the drawing and returns there): the drawing
// goes to the next page, and the text beside it goes with it, below the
// heading that goes along when one stands over them.
TEST(PagesLayout, DrawingThatGoesToTheNextPageTakesTheTextBesideIt) {
  Pages_Test_App();
  for (const bool heading : {false, true}) {
    SCOPED_TRACE(heading ? "under a heading" : "alone");
    std::string list;
    for (int k = 1; k <= 50; ++k) list += Para("Zeile " + std::to_string(k));
    if (heading)
      list += Para(
          "\xCE"
          "bNachweisschnitt");
    list += "@OLI storeYPosition 1\n@OLI setMarginsCM 0x1 11.7 0\n";
    list += "#SHOWGRAFIC\n 0 0 0\n 0 0 0\n-1\n0 5 0 7\n 1 0 0 5 7\n-1\n";
    list += "@OLI setMarginsCM 0x1 0 0\n@OLI restoreYPosition 1\n" + Para("neben der Zeichnung");
    const auto pages = Oli_Pages_Layout_Bytes(list, "neben.OLI");
    ASSERT_EQ(Oli_Pages_Count(*pages), 2);
    ASSERT_EQ(Oli_Pages_Drawings(*pages, 1).size(), 1u);
    const QRectF drawing = Oli_Pages_Drawings(*pages, 1)[0].box;
    QRectF beside, over;
    for (const Oli_Pages_Text& t : Oli_Pages_Texts(*pages, 1)) {
      if (t.text == "neben der Zeichnung") beside = t.box;
      if (t.text == "Nachweisschnitt") over = t.box;
    }
    ASSERT_FALSE(beside.isNull());
    EXPECT_LT(beside.top(), drawing.bottom());
    EXPECT_LT(beside.right(), drawing.left());
    if (heading) {
      ASSERT_FALSE(over.isNull());
      EXPECT_GE(beside.top(), over.bottom());
    }
  }
}

// A line beside a drawing ends clear of the drawing's column, also where
// the drawing has no line at the line's height (its caption's room, the
// legend of its lines just below): it is wrapped in the room left of it.
TEST(PagesLayout, TextBesideADrawingEndsClearOfItsColumn) {
  Pages_Test_App();
  std::string list = "@OLI storeYPosition 1\n@OLI setMarginsCM 0x1 11.7 0\n";
  // A legend sample 5 mm down the frame, the picture below it.
  list += "#SHOWGRAFIC\n 0 0 0\n 0 0 0\n-1\n0 5 0 6\n 1 0 5.5 1 5.5\n 1 0 0 5 4\n-1\n";
  list += "@OLI setMarginsCM 0x1 0 0\n@OLI restoreYPosition 1\n";
  list += Para(
      "beta = max{1 + 73.5/163.6 = 1.45; 1.50} = 1.50 (Eckst\x81tze nach [2] Bild 44) und weiter "
      "bis zum Rand");
  const auto pages = Oli_Pages_Layout_Bytes(list, "spalte.OLI");
  ASSERT_EQ(Oli_Pages_Drawings(*pages, 0).size(), 1u);
  const QRectF drawing = Oli_Pages_Drawings(*pages, 0)[0].box;
  int beside = 0;
  for (const Oli_Pages_Text& t : Oli_Pages_Texts(*pages, 0)) {
    if (t.box.top() > drawing.bottom()) continue;
    ++beside;
    EXPECT_LE(t.box.right(), drawing.left() - 1.4) << t.text;
  }
  EXPECT_GT(beside, 0);
}

}  // namespace
