// The PDF of every example as a user makes it: a refresh run of the program
// writes the list, `oli_view --pdf` typesets it; poppler's tools read the
// pages back (text layer, page size, pictures of the pages).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

#include "pages/oli_pages.h"
#include "pages_test_util.h"
#include "platform/german_locale.h"
#include "platform/oli_reader.h"
#include "platform/oli_words.h"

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
  // The viewer finds the report's pictures in the host tree, as the README runs it.
  r.err = Pages_Command("env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM EXEC='" +
                            std::string(TORVA_SOURCE_ROOT) + "/hostenv/EXEC' '" +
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

// Every example under both norms, printed as a user prints it, read as the
// engineer who signs it: no stand-in text or unresolved %...% variable on a
// page, the report's pictures found, every drawing within the text area and
// no text of the page on a drawing, and no heading or bold sub-heading as
// the last line of a page.
struct Norm_Case {
  const char* example;
  bool din;  // DIN 1045-1 instead of DIN EN 1992-1-1
};

std::string Case_Name(const ::testing::TestParamInfo<Norm_Case>& info) {
  return std::string(info.param.example) + (info.param.din ? "_DIN1045" : "_EC2");
}

class Example_Pages : public ::testing::TestWithParam<Norm_Case> {};

// A refresh run of the example, for DIN 1045-1 with the norm changed in a
// copy of its input; the list's path, or empty.
// "small_openings": the openings example with two openings of 5 x 7.5 cm,
// 5 cm from the column's faces (a sketch at 1:25 with half-centimetre labels).
std::string Refresh(const Test_Temp_Dir& dir, const Norm_Case& c) {
  const bool small = std::strcmp(c.example, "small_openings") == 0;
  if (!c.din && !small) return Pages_Refresh_Example(dir, c.example);
  const std::string root = TORVA_SOURCE_ROOT;
  std::ifstream in(root + "/examples/" + (small ? "openings" : c.example) + "_01.INP",
                   std::ios::binary);
  std::string input((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (small) {
    const std::size_t from = input.find("# Lochflaechen\n");
    const std::size_t to = input.find("\n\n# Mindestlaengsbew");
    if (from == std::string::npos || to == std::string::npos) return std::string();
    input.replace(from, to - from,
                  "# Lochflaechen\n 2  1  0.275  0.0  0.05  0.075\n 1  0.0  0.275  0.075  0.05");
  }
  const std::string norm = "# Norm\n 2 ";
  if (input.find(norm) == std::string::npos) return std::string();
  if (c.din) input.replace(input.find(norm), norm.size(), "# Norm\n 1 ");
  dir.Write("dinx_01.INP", input);
  dir.Write("dinx_01.TXT", "1:Innenst\x81tze Achse B/2\n");
  return Pages_Refresh_Component(dir, "dinx");
}

struct Word {
  double x0, y0, x1, y1;  // mm from the page's top left
  std::string text;
};

// pdftotext's words, page by page.
std::vector<std::vector<Word>> Words_Of(const std::string& pdf) {
  const std::string html = Pages_Command("pdftotext -bbox '" + pdf + "' - 2>/dev/null");
  static const std::regex kWord(
      R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
  constexpr double kMm = 25.4 / 72.0;
  std::vector<std::vector<Word>> pages;
  std::size_t at = 0;
  while ((at = html.find("<page ", at)) != std::string::npos) {
    const std::size_t end = html.find("</page>", at);
    const std::string body = html.substr(at, end - at);
    at = end;
    pages.emplace_back();
    for (auto it = std::sregex_iterator(body.begin(), body.end(), kWord);
         it != std::sregex_iterator(); ++it)
      pages.back().push_back({std::stod((*it)[1]) * kMm, std::stod((*it)[2]) * kMm,
                              std::stod((*it)[3]) * kMm, std::stod((*it)[4]) * kMm, (*it)[5]});
  }
  return pages;
}

// pdftotext writes &, < and > as entities.
std::string Unescaped(std::string t) {
  for (const auto& [from, to] : {std::pair<std::string, std::string>{"&amp;", "&"},
                                 {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}}) {
    std::size_t k;
    while ((k = t.find(from)) != std::string::npos) t.replace(k, from.size(), to);
  }
  return t;
}

TEST_P(Example_Pages, ReadAsTheEngineerWhoSignsThem) {
  const Norm_Case c = GetParam();
  Test_Temp_Dir dir;
  const std::string list = Refresh(dir, c);
  ASSERT_FALSE(list.empty()) << c.example << ": the refresh run wrote no list";
  const std::string pdf = dir / "report.pdf";
  const Pdf_Run run = Write_Pdf_With_Viewer(dir, pdf, list);
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.err.find("picture"), std::string::npos) << run.err;

  // No stand-in and no variable of the host on any page.
  const std::string text = Pages_Pdf_Text(pdf);
  static const std::regex kStandIn(R"(\[(Bild|Einbindung|Zeichnung)[^\]]*\]|\.ocm|%[A-Z]+%)");
  std::smatch m;
  EXPECT_FALSE(std::regex_search(text, m, kStandIn)) << m.str(0) << "\n" << text;
  // Where the list places the formula of W, the page sets it.
  std::ifstream in(list, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.find("formel_w") != std::string::npos) {
    EXPECT_NE(Pages_Squeeze(text).find("|e| dl"), std::string::npos) << text;
  }

  // Drawings within the text area (25 mm .. 195 mm, 25 mm .. 275 mm), no
  // word of the page's text on them: a word on a drawing is one of its own.
  Pages_Test_App();
  const char* exec = std::getenv("EXEC");
  const std::string saved = exec ? exec : "";
  setenv("EXEC", (std::string(TORVA_SOURCE_ROOT) + "/hostenv/EXEC").c_str(), 1);
  const std::unique_ptr<Oli_Pages> pages = Oli_Pages_Layout(list);
  if (exec)
    setenv("EXEC", saved.c_str(), 1);
  else
    unsetenv("EXEC");
  const std::vector<std::vector<Word>> words = Words_Of(pdf);
  ASSERT_EQ(static_cast<int>(words.size()), Oli_Pages_Count(*pages));
  for (int p = 0; p < Oli_Pages_Count(*pages); ++p) {
    // The head of the DIN 1045-1 report sets its sketch and section drawing
    // tight under and beside its lines; their words are not checked here.
    const bool din_head = c.din && p == 0;
    for (const Oli_Pages_Drawing& d : Oli_Pages_Drawings(*pages, p)) {
      const QRectF& b = d.box;
      // 2 mm for the labels a drawing sets at the edge of its frame.
      EXPECT_TRUE(b.left() >= 23.0 && b.right() <= 197.0 && b.top() >= 23.0 && b.bottom() <= 277.0)
          << c.example << " page " << p + 1 << ": drawing at " << b.left() << ", " << b.top()
          << " mm, " << b.width() << " x " << b.height() << " mm";
      std::string own;
      for (const std::string& t : d.texts) own += t + "\n";
      for (const Word& w : words[p]) {
        // A word's box holds its font's ascent and descent: the middle of it
        // is where its letters are.
        const double h = w.y1 - w.y0;
        const QRectF letters(w.x0, w.y0 + 0.2 * h, w.x1 - w.x0, 0.6 * h);
        const bool on = std::any_of(d.parts.begin(), d.parts.end(),
                                    [&](const QRectF& part) { return part.intersects(letters); });
        if (!on || din_head) continue;
        EXPECT_NE(own.find(Unescaped(w.text)), std::string::npos)
            << c.example << " page " << p + 1 << ": \"" << w.text << "\" lies on a drawing";
      }
    }
  }

  // Group heads of tables stand over their own columns: over a column head
  // of the line below that they group, clear of those they do not.
  struct Group {
    const char* head;
    std::vector<std::string> over, not_over;
  };
  static const Group kGroups[] = {
      {"Querkraft", {"V"}, {"LK", "Bezeichnung", "Situation", "M"}},
      {"Momente", {"M"}, {"LK", "Bezeichnung", "Situation", "V"}},
      {"Belastung", {"v", "erf"}, {"i", "l", "u", "(Schenkel)"}},  // the DIN stirrup table
      {"Mindestbew", {"erf"}, {"v", "(Schenkel)"}},
      {"gewählt", {"(Schenkel)"}, {"erf"}},
  };
  for (std::size_t p = 0; p < words.size(); ++p)
    for (const Word& g : words[p])
      for (const Group& group : kGroups) {
        if (Unescaped(g.text) != group.head) continue;
        // A group line holds more than one group head.
        const bool group_line = std::any_of(words[p].begin(), words[p].end(), [&](const Word& w) {
          return &w != &g && std::fabs(w.y0 - g.y0) < 0.5 &&
                 std::any_of(std::begin(kGroups), std::end(kGroups),
                             [&](const Group& o) { return Unescaped(w.text) == o.head; });
        });
        if (!group_line) continue;
        std::vector<std::string> under;  // the words of the next line it stands over
        bool table = false;
        for (const Word& w : words[p]) {
          if (w.y0 < g.y0 + 1.0 || w.y0 > g.y0 + 6.0) continue;
          const std::string t = Unescaped(w.text);
          for (const auto* list : {&group.over, &group.not_over})
            table = table || std::find(list->begin(), list->end(), t) != list->end();
          if (w.x1 > g.x0 && w.x0 < g.x1) under.push_back(t);
        }
        if (!table) continue;
        const auto named = [&](const std::vector<std::string>& list) {
          return std::any_of(under.begin(), under.end(), [&](const std::string& t) {
            return std::find(list.begin(), list.end(), t) != list.end();
          });
        };
        std::string seen;
        for (const std::string& t : under) seen += " " + t;
        EXPECT_TRUE(named(group.over) && !named(group.not_over))
            << c.example << " page " << p + 1 << ": \"" << group.head << "\" stands over" << seen;
      }

  // The page's own text (labels, legends, literature) lies on no line or
  // area of a drawing, on every page, the DIN 1045-1 head with its scale
  // label over the sketch included; and no text is set narrower than its
  // natural width: a line too long for its room goes on over the next one.
  for (int p = 0; p < Oli_Pages_Count(*pages); ++p) {
    const std::vector<Oli_Pages_Drawing> drawings = Oli_Pages_Drawings(*pages, p);
    for (const Oli_Pages_Text& t : Oli_Pages_Texts(*pages, p)) {
      EXPECT_GE(t.narrowed, 0.999) << c.example << " page " << p + 1 << ": \"" << t.text
                                   << "\" set at " << t.narrowed * 100.0 << " %";
      const QRectF letters(t.box.left(), t.box.top() + 0.2 * t.box.height(), t.box.width(),
                           0.6 * t.box.height());
      for (const Oli_Pages_Drawing& d : drawings)
        for (const QRectF& part : d.parts)
          EXPECT_FALSE(part.intersects(letters))
              << c.example << " page " << p + 1 << ": \"" << t.text << "\" lies on a drawing at "
              << part.left() << ", " << part.top() << " mm";
    }
  }

  // The last line of a page is no heading: numbered headings, titles and
  // the lines the reader's text shows wholly bold (*so*), verdicts aside.
  Oli_View_Document doc;
  Oli_View_Read_File(list.c_str(), &doc);
  std::istringstream rendered(Oli_View_Render_Text(doc, nullptr));
  std::vector<std::string> headings = {"Literatur und Normen:"};
  for (const std::string& h : Headings_Of(list)) headings.push_back(h);
  // Verdicts ("... → Nachweis erbracht") and results (a line that starts in
  // bold and gives a value, "*min As* = 0.643·10⁴/500 *= 12.86 cm²*").
  std::vector<std::string> results;
  static const std::regex kBold(R"(^\s*\*([^*]+)\*\s*$)");
  static const std::regex kResult(R"(^\s*\*[^*]+\*.*=.*$)");
  for (std::string line; std::getline(rendered, line);) {
    if (std::regex_match(line, m, kBold) && line.find("→") == std::string::npos)
      headings.push_back(m[1].str());
    else if (std::regex_match(line, kResult)) {
      std::string plain;
      for (char ch : line)
        if (ch != '*') plain += ch;
      plain = Pages_Squeeze(plain);
      while (!plain.empty() && plain.front() == ' ') plain.erase(0, 1);
      results.push_back(plain);
    }
  }
  // The legend's entries stand clear of one another: where two entries that
  // the writer set on one line ("β - ... Querkraftverteilung     b -
  // Wanddicke" in the reader's text) stand on one line of the page, the room
  // between the one's last word and the next one's first is at least that of
  // two blanks, twice the room between the words of an entry.
  {
    std::istringstream legend(Oli_View_Render_Text(doc, nullptr));
    static const std::regex kEntry(R"(^\S.{0,30}? - )");
    static const std::regex kNext(R"((\S+) {3,}(\S+)(?: \S+)? - )");
    std::vector<std::pair<std::string, std::string>> pairs;
    for (std::string line; std::getline(legend, line);) {
      if (!std::regex_search(line, kEntry)) continue;
      for (auto it = std::sregex_iterator(line.begin(), line.end(), kNext);
           it != std::sregex_iterator(); ++it)
        pairs.emplace_back((*it)[1], (*it)[2]);
    }
    // The DIN 1045-1 report sets several entries on a line.
    if (c.din) {
      EXPECT_FALSE(pairs.empty()) << c.example << ": no legend read";
    }
    for (std::size_t p = 0; p < words.size(); ++p)
      for (const Word& w : words[p]) {
        const double middle = 0.5 * (w.y0 + w.y1);
        const Word* before = nullptr;
        const Word* after = nullptr;
        for (const Word& o : words[p]) {
          if (&o == &w || o.y0 > middle || o.y1 < middle) continue;
          if (o.x1 <= w.x0 + 0.01 && (!before || o.x1 > before->x1)) before = &o;
          if (o.x0 >= w.x1 - 0.01 && (!after || o.x0 < after->x0)) after = &o;
        }
        if (!before || !after) continue;
        for (const auto& [last, first] : pairs)
          if (Unescaped(w.text) == last && first.rfind(Unescaped(after->text), 0) == 0) {
            EXPECT_GE(after->x0 - w.x1, 1.9 * (w.x0 - before->x1))
                << c.example << " page " << p + 1 << ": the legend's \"" << first
                << "\" stands close after \"" << last << "\"";
          }
      }
  }
  // The lines the writers marked as concluding the lines before them (a
  // result, a choice), as the reader's text shows them.
  std::vector<std::string> marked;
  {
    std::istringstream lines(bytes);
    bool after_mark = false;
    for (std::string line; std::getline(lines, line); after_mark = Oli_View_Is_Conclusion_Mark(line)) {
      if (!after_mark) continue;
      std::string plain = Pages_Squeeze(Oli_View_Render_Line(line));
      while (!plain.empty() && plain.front() == ' ') plain.erase(0, 1);
      if (!plain.empty()) marked.push_back(plain);
    }
  }
  // Every verdict ("... → ...") carries its writer's conclusion mark, the
  // record right before it: the pages read the mark, not the arrow.
  {
    std::istringstream lines(bytes);
    bool after_mark = false;
    for (std::string line; std::getline(lines, line); after_mark = Oli_View_Is_Conclusion_Mark(line))
      if (line.find(kOliSignArrow) != std::string::npos) {
        EXPECT_TRUE(after_mark) << c.example << ": a verdict without the conclusion mark: "
                                << Oli_View_Render_Line(line);
      }
  }
  const int count = Oli_Pages_Count(*pages);
  // No page opens with the verdict or result of the lines on the page
  // before: the block it concludes goes along with it.
  for (int p = 2; p <= count; ++p) {
    std::istringstream page(Pages_Squeeze(Pages_Pdf_Text(pdf, p, p)));
    std::string first;
    int seen = 0;
    for (std::string line; std::getline(page, line);) {
      while (!line.empty() && line.front() == ' ') line.erase(0, 1);
      if (line.empty() || ++seen == 1) continue;  // the page header
      first = line;
      break;
    }
    EXPECT_EQ(first.find("→"), std::string::npos)
        << c.example << ": page " << p << " opens with a verdict: " << first;
    for (const std::string& r : results)
      EXPECT_NE(first, r) << c.example << ": page " << p << " opens with a result";
    for (const std::string& r : marked)
      EXPECT_NE(first, r) << c.example << ": page " << p << " opens with a line its writer marked "
                          << "as concluding the lines before it";
    EXPECT_NE(first.rfind("gewählt", 0), 0u) << c.example << ": page " << p << " opens with " << first;
    EXPECT_NE(first.rfind("Gewählt", 0), 0u) << c.example << ": page " << p << " opens with " << first;
  }
  // The literature stands below the last section, not on a page of its own.
  {
    std::istringstream page(Pages_Squeeze(Pages_Pdf_Text(pdf, count, count)));
    int before = 0;
    for (std::string line; std::getline(page, line);) {
      if (line.find("Literatur und Normen:") != std::string::npos) break;
      if (line.find_first_not_of(' ') != std::string::npos) ++before;
    }
    EXPECT_GT(before, 1) << c.example << ": the literature stands alone on page " << count;
  }
  for (int p = 1; p < count; ++p) {
    std::istringstream page(Pages_Squeeze(Pages_Pdf_Text(pdf, p, p)));
    std::string last;
    for (std::string line; std::getline(page, line);)
      if (!line.empty() && line.find("Seite ") == std::string::npos) last = line;
    while (!last.empty() && last.front() == ' ') last.erase(0, 1);
    for (const std::string& h : headings)
      EXPECT_NE(last, h) << c.example << ": page " << p << " ends with a heading";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Examples, Example_Pages,
    ::testing::Values(Norm_Case{"interior_column", false}, Norm_Case{"edge_column", false},
                      Norm_Case{"corner_column", false}, Norm_Case{"circular_column", false},
                      Norm_Case{"wall_end", false}, Norm_Case{"wall_corner", false},
                      Norm_Case{"short_haunch", false}, Norm_Case{"long_haunch", false},
                      Norm_Case{"ground_slab", false}, Norm_Case{"single_footing", false},
                      Norm_Case{"openings", false}, Norm_Case{"load_cases", false},
                      Norm_Case{"interior_column", true}, Norm_Case{"edge_column", true},
                      Norm_Case{"corner_column", true}, Norm_Case{"circular_column", true},
                      Norm_Case{"wall_end", true}, Norm_Case{"wall_corner", true},
                      Norm_Case{"short_haunch", true}, Norm_Case{"long_haunch", true},
                      Norm_Case{"ground_slab", true}, Norm_Case{"single_footing", true},
                      Norm_Case{"openings", true}, Norm_Case{"load_cases", true},
                      Norm_Case{"small_openings", false}, Norm_Case{"small_openings", true}),
    Case_Name);

// The footing with 1000 load cases (as the footing benchmark makes it): in
// each of its three tables the counter column keeps one right edge from
// case 1 to case 1000, on every page the table runs over.
TEST(ExamplePdf, ThousandCaseCountersStandInLine) {
  Test_Temp_Dir dir;
  const std::string root = TORVA_SOURCE_ROOT;
  int status = -1;
  Pages_Command("bash '" + root + "/bench/footing_cases.sh' 1000 '" + (dir / "thou_01.INP") + "'",
                &status);
  ASSERT_EQ(status, 0);
  dir.Write("thou_01.TXT", "1:Fundament\n");
  ASSERT_EQ(Pages_Refresh_Component(dir, "thou"), dir / "thou_01.OLI");
  const std::string pdf = dir / "thou.pdf";
  const Pdf_Run r = Write_Pdf_With_Viewer(dir, pdf, dir / "thou_01.OLI");
  ASSERT_EQ(r.exit_code, 0) << r.err;

  // The first word of each line that is a counter: a run of counters that
  // go up by one is a table's column; its right edges agree.
  struct Counter {
    int value;
    double right;
  };
  std::vector<std::vector<Counter>> columns;
  int last = 0;
  int thousands = 0;
  for (const std::vector<Word>& page : Words_Of(pdf)) {
    std::map<long, const Word*> first_of_line;  // by the line's top, in 0.1 mm
    for (const Word& w : page) {
      const long line = std::lround(w.y0 * 10.0);
      auto it = first_of_line.find(line);
      if (it == first_of_line.end() || w.x0 < it->second->x0) first_of_line[line] = &w;
    }
    for (const auto& [line, w] : first_of_line) {
      static const std::regex kCounter(R"(\d{1,4})");
      if (!std::regex_match(w->text, kCounter)) continue;
      const int value = std::stoi(w->text);
      if (value == 1 || value != last + 1) columns.emplace_back();
      if (value == 1 || value == last + 1) columns.back().push_back({value, w->x1});
      last = value;
      if (value == 1000) ++thousands;
    }
  }
  EXPECT_EQ(thousands, 3);
  int full = 0;
  for (const std::vector<Counter>& column : columns) {
    if (column.size() < 1000) continue;
    ++full;
    for (const Counter& k : column)
      EXPECT_NEAR(k.right, column.front().right, 0.1) << "case " << k.value;
  }
  EXPECT_EQ(full, 3);
}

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
          "' LC_ALL=de_DE.UTF-8 EXEC='" + TORVA_SOURCE_ROOT + "/hostenv/EXEC' '" + TORVA_OLI_VIEW + "' --pdf '" + de_pdf + "' '" + list +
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
  ASSERT_EQ(Pages_Refresh_Component(dir, "din"), dir / "din_01.OLI");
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

// A check through a long haunch under DIN 1045-1 whose FALL A perimeter lies
// outside the haunch (checked in the slab): FALL B goes on below FALL A's
// lines and drawing, no word on another and no drawing on another. The long haunch cut to
// l_H = 40 cm, and the ground slab's plate as a flat slab under a haunch of
// 80 cm (its perimeter at 1.5 (d + h_H) = 81 cm; a ground slab is verified
// without its haunch).
TEST(ExamplePdf, DinFallBStandsBelowFallAOutsideTheHaunch) {
  const struct {
    const char* example;
    const char* haunch;
    const char* slab;  // the slab record's start, its kind
  } cases[] = {
      {"long_haunch", "# Verstaerkung\n 1  1  2.500000e-001  4.000000e-001 ", nullptr},
      {"ground_slab", "# Verstaerkung\n 1  1  2.500000e-001  8.000000e-001 ", "# Platte\n 0 "}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.example);
    Test_Temp_Dir dir;
    const std::string root = TORVA_SOURCE_ROOT;
    std::ifstream in(root + "/examples/" + c.example + "_01.INP", std::ios::binary);
    std::string input((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string norm = "# Norm\n 2 ";
    ASSERT_NE(input.find(norm), std::string::npos);
    input.replace(input.find(norm), norm.size(), "# Norm\n 1 ");
    const std::size_t at = input.find("# Verstaerkung\n");
    ASSERT_NE(at, std::string::npos);
    const std::size_t end = input.find('\n', at + 16);
    input.replace(at, end - at, c.haunch);
    if (c.slab) {
      const std::size_t slab = input.find("# Platte\n");
      ASSERT_NE(slab, std::string::npos);
      input.replace(slab, std::strlen(c.slab), c.slab);
    }
    dir.Write("fall_01.INP", input);
    dir.Write("fall_01.TXT", "3:St\x81tze mit Verst\x84rkung\n");
    ASSERT_EQ(Pages_Refresh_Component(dir, "fall"), dir / "fall_01.OLI");
    const std::string pdf = dir / "fall.pdf";
    const Pdf_Run r = Write_Pdf_With_Viewer(dir, pdf, dir / "fall_01.OLI");
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(Pages_Overlapping_Words(pdf), "");
    const std::string text = Pages_Squeeze(Pages_Pdf_Text(pdf));
    // FALL A is checked at its section in the slab, then FALL B.
    EXPECT_EQ(Pages_Missing_In_Order(text, {"FALL A: Durchstanzen der Stütze durch die Verstärkung",
                                            "Rundschnitt außerhalb der Verstärkung (in der Platte):",
                                            "FALL B: Durchstanzen der Verstärkung durch die Platte"}),
              "")
        << text;
    EXPECT_EQ(text.find("nicht maßgebend"), std::string::npos) << text;

    Pages_Test_App();
    const char* exec = std::getenv("EXEC");
    const std::string saved = exec ? exec : "";
    setenv("EXEC", (root + "/hostenv/EXEC").c_str(), 1);
    const std::unique_ptr<Oli_Pages> pages = Oli_Pages_Layout(dir / "fall_01.OLI");
    if (exec)
      setenv("EXEC", saved.c_str(), 1);
    else
      unsetenv("EXEC");
    for (int p = 0; p < Oli_Pages_Count(*pages); ++p) {
      const std::vector<Oli_Pages_Drawing> drawings = Oli_Pages_Drawings(*pages, p);
      for (std::size_t i = 0; i < drawings.size(); ++i)
        for (std::size_t j = i + 1; j < drawings.size(); ++j)
          EXPECT_FALSE(drawings[i].box.intersects(drawings[j].box))
              << "page " << p + 1 << ": drawings at " << drawings[i].box.top() << " and "
              << drawings[j].box.top() << " mm overlap";
      // The FALL B heading below FALL A's drawing on its page.
      for (const Oli_Pages_Text& t : Oli_Pages_Texts(*pages, p)) {
        if (t.text.find("FALL B") == std::string::npos) continue;
        for (const Oli_Pages_Drawing& d : drawings)
          EXPECT_FALSE(d.box.top() < t.box.top() && d.box.bottom() > t.box.top())
              << "page " << p + 1 << ": FALL B at " << t.box.top() << " mm beside a drawing";
      }
    }
  }
}

}  // namespace
