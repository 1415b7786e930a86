#include "platform/oli_reader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "platform/cp850.h"
#include "platform/test_temp_dir.h"
#include "saved_env.h"

namespace {

std::vector<std::string> Lines_Of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

// Column (in characters, not bytes) of the first occurrence of a text.
int Column_Of(const std::string& utf8_line, const std::string& what) {
  std::size_t at = utf8_line.find(what);
  if (at == std::string::npos) return -1;
  int col = 0;
  for (std::size_t i = 0; i < at; ++i)
    col += (static_cast<unsigned char>(utf8_line[i]) & 0xC0) != 0x80;
  return col;
}

TEST(OliReader, EveryBlockKindOfTheFormat) {
  const std::string list =
      std::string() +
      "#NEWPAGE\n"
      "#CONTENTS\n POS. 12: St\x81tze\n"
      "#SHOWTABLE\n 0 0 0\n 0 0 -1 -1\n Zeile 1\n Zeile 2\n#END_OF_TEXT\n"
      "#SHOWTABLE\n 0 0 1\n Eine Zeile\n 0 0 0 0\n"  // no #END_OF_TEXT
      "#SHOWTABLE\n 1 0 0\n \xCEHTitel\xCEr\n 0 0 0 0\n"
      "#SHOWTABLE\n 0 1 2\n Literatur und Normen:\n  [1] DIN A\n  [2] DIN B\n0 0 -1 -1\n"
      "#END_OF_TEXT\n"
      "#SHOWTABLE\n 0 0 0\n 1 1 -1 -1 1\n 5.000000\n \xCErNr \xCEr  V\n     \xCEr kN\n"
      "    1   2.00\n#END_OF_TEXT\n"
      "\n#SHOWPARA\n0x40\n7\n0x0 1\n1 1.14\n-1\n Text\n#END_OF_TEXT\n0x1004\n2 0.1\n"
      "0x0\n5\n-1\n Zweiter\n@OLI setYPositionCM 1 0.1\n#END_OF_TEXT\n0x0\n-1\n"
      "\n#SHOWGRAFIC\n 0 0 0\n 0 0 0\n-1\n0 5.0 0 3.0\n 27 0 3.0 %FONT%\\logo.bmp\n-1\n"
      "#SHOWXYPLOT\n0 1 0\n Spannungsdehnungslinie C30\n0 2.00 16.00 3.00\n#END_OF_TEXT\n"
      "\n#INCLUDE\n%PROJ%_drstlkm.OLI\n"
      "@OLI setFlags 0x380\n";
  Oli_View_Document doc;
  ASSERT_TRUE(Oli_View_Read(list, &doc)) << doc.errors[0];
  std::vector<Oli_View_Kind> kinds;
  for (const auto& b : doc.blocks) kinds.push_back(b.kind);
  using K = Oli_View_Kind;
  EXPECT_EQ(kinds, (std::vector<K>{K::New_Page, K::Contents, K::Table, K::Table, K::Table, K::Table,
                                   K::Table, K::Paragraph, K::Paragraph, K::Graphic, K::XY_Plot,
                                   K::Include, K::Layout}));
  EXPECT_EQ(doc.blocks[2].lines.size(), 2u);
  EXPECT_FALSE(doc.blocks[3].has_body);
  EXPECT_EQ(doc.blocks[3].group_lines[0], " Eine Zeile");
  EXPECT_EQ(doc.blocks[5].group_lines.size(), 3u);
  EXPECT_EQ(doc.blocks[6].boundaries, std::vector<double>{5.0});
  EXPECT_EQ(doc.blocks[6].head_lines.size(), 2u);
  EXPECT_EQ(doc.blocks[7].tabs, std::vector<double>{1.14});
  EXPECT_EQ(doc.blocks[7].closing, 0x1004u);
  EXPECT_DOUBLE_EQ(doc.blocks[7].closing_distance, 0.1);
  EXPECT_TRUE(doc.blocks[8].chained);
  EXPECT_EQ(doc.blocks[8].style, 5);
  EXPECT_EQ(doc.blocks[8].lines.size(), 2u);  // the layout record stays among the lines
  EXPECT_TRUE(doc.blocks[9].has_frame);
  EXPECT_DOUBLE_EQ(doc.blocks[9].frame[1], 5.0);
  EXPECT_EQ(doc.blocks[11].text, "%PROJ%_drstlkm.OLI");
  // Not resolved against a folder, the include shows nothing.
  const std::string text = Oli_View_Render_Text(doc, nullptr);
  EXPECT_EQ(text.find("drstlkm"), std::string::npos) << text;
}

// "%PROJ%" is the folder of the list: the list there is read in the place of
// the include; one that is not there leaves nothing and no word on stderr.
TEST(OliReader, IncludedListStandsInItsPlaceOrLeavesNothing) {
  Test_Temp_Dir dir;
  const std::string head = "#SHOWTABLE\n 0 0 1\n Vorher\n 0 0 0 0\n";
  const std::string tail = "#SHOWTABLE\n 0 0 1\n Nachher\n 0 0 0 0\n";
  dir.Write("pos_01.OLI", head + "\n#INCLUDE\n%PROJ%_drstlkm.OLI\n" + tail);
  testing::internal::CaptureStderr();
  Oli_View_Document doc;
  EXPECT_TRUE(Oli_View_Read_File((dir / "pos_01.OLI").c_str(), &doc));
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(Oli_View_Render_Text(doc, nullptr), "Vorher\n\n\nNachher\n");
  EXPECT_EQ(err, "");

  dir.Write("_drstlkm.OLI", "#SHOWTABLE\n 0 0 1\n Alle Lastkollektive\n 0 0 0 0\n");
  testing::internal::CaptureStderr();
  EXPECT_TRUE(Oli_View_Read_File((dir / "pos_01.OLI").c_str(), &doc));
  err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(Oli_View_Render_Text(doc, nullptr), "Vorher\n\n\nAlle Lastkollektive\n\n\nNachher\n");
  EXPECT_EQ(err, "");

  // A list that includes itself is not read again: its include is left out.
  dir.Write("_drstlkm.OLI", "#INCLUDE\n%PROJ%_drstlkm.OLI\n");
  testing::internal::CaptureStderr();
  EXPECT_TRUE(Oli_View_Read_File((dir / "pos_01.OLI").c_str(), &doc));
  err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(Oli_View_Render_Text(doc, nullptr), "Vorher\n\n\nNachher\n");
  EXPECT_NE(err.find("bindet sich selbst ein"), std::string::npos) << err;
}

std::string Drawing_Recorder(const Oli_View_Block& block, int number, void* data) {
  if (block.kind == Oli_View_Kind::Graphic) static_cast<std::vector<int>*>(data)->push_back(number);
  return "\n";
}

// The numbers a view hands the renderer (a drawing's file is named by
// them): x-y plots take a number, an included list's drawings follow on in
// its place, and a refused include takes none.
TEST(OliReader, DrawingNumbersFollowOnThroughIncludes) {
  Test_Temp_Dir dir;
  const std::string drawing = "#SHOWGRAFIC\n 0 0 0\n 0 0 0\n-1\n0 1 0 1\n 1 0 0 1 1\n-1\n";
  const std::string plot = "#SHOWXYPLOT\n0 1 0\n Linie\n0 2.00 16.00 3.00\n#END_OF_TEXT\n";
  dir.Write("_drstlkm.OLI", drawing + plot);
  dir.Write("pos_01.OLI", drawing + plot + drawing + "#INCLUDE\n%PROJ%_drstlkm.OLI\n" +
                              "#INCLUDE\n../pos_01.OLI\n" + drawing);
  const std::string list = dir / "pos_01.OLI";
  std::vector<int> viewed;
  Oli_View_Options options;
  options.graphic_renderer = Drawing_Recorder;
  options.renderer_data = &viewed;
  FILE* const out = std::tmpfile();
  ASSERT_NE(out, nullptr);
  testing::internal::CaptureStderr();
  Oli_View_Print_File(list.c_str(), out, &options);
  testing::internal::GetCapturedStderr();
  std::fclose(out);
  EXPECT_EQ(viewed, (std::vector<int>{1, 3, 4, 6}));
}

// An included list that is not read is named with what is wrong with it:
// a pipe, a folder and a file larger than any list are not "missing".
TEST(OliReader, IncludedListNotReadIsNamedWithWhatIsWrong) {
  Test_Temp_Dir dir;
  dir.Write("pos_01.OLI", "#INCLUDE\n%PROJ%inc.OLI\n");
  const std::string included = dir / "inc.OLI";
  struct Case {
    const char* what;
    const char* said;
  };
  const Case cases[] = {{"pipe", "ist keine Datei, sondern ein Gerät oder Datenstrom"},
                        {"folder", "ist ein Ordner, keine Datei"},
                        {"large", "ist größer als 256 MB"}};
  for (const Case& c : cases) {
    std::filesystem::remove_all(included);
    const std::string what = c.what;
    if (what == "pipe") {
      ASSERT_EQ(::mkfifo(included.c_str(), 0644), 0);
    } else if (what == "folder") {
      std::filesystem::create_directories(included);
    } else {
      dir.Write("inc.OLI", "");
      std::filesystem::resize_file(included, kOliViewMaxFileBytes + 1);  // sparse
    }
    testing::internal::CaptureStderr();
    Oli_View_Document doc;
    EXPECT_TRUE(Oli_View_Read_File((dir / "pos_01.OLI").c_str(), &doc));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("die eingebundene Liste " + included + " " + c.said), std::string::npos)
        << err;
  }
}

TEST(OliReader, MalformedBlocksAreReportedAndTheNextBlockStillRead) {
  const std::string list =
      "#SHOWTABLE\n 0 0 0\n 0 0 -1 -1\n offen\n"  // #END_OF_TEXT missing
      "#SHOWTABLE\n 0 0 1\n danach\n 0 0 0 0\n"
      "lose Zeile\n"
      "#END_OF_TEXT\n"
      "#SHOWGRAFIC\n 0 0 0\n 0 0 0\n-1\n0 1 0 1\n 1  0 0 1 1\n";  // no closing -1
  Oli_View_Document doc;
  EXPECT_FALSE(Oli_View_Read(list, &doc));
  ASSERT_EQ(doc.errors.size(), 4u);
  EXPECT_EQ(doc.errors[0], "line 1: block without #END_OF_TEXT");
  EXPECT_EQ(doc.errors[1], "line 9: text outside a block");
  EXPECT_EQ(doc.errors[2], "line 10: #END_OF_TEXT outside a block");
  EXPECT_EQ(doc.errors[3], "line 11: drawing without its closing -1");
  ASSERT_GE(doc.blocks.size(), 2u);
  EXPECT_EQ(doc.blocks[1].group_lines[0], " danach");
}

// Numbers out of all proportion (a damaged list) are reported or bounded: the
// reader neither fails nor builds lines or gaps of that size.
TEST(OliReader, NumbersOutOfRangeStayBounded) {
  struct Case {
    const char* list;
    std::size_t errors;
    std::size_t longest_line;  // in bytes of the rendering
    std::size_t lines;
  } cases[] = {
      {"#SHOWTABLE\n 0 0 1e300\n x\n", 1, 0, 0},
      {"#SHOWTABLE\n 2147483647 2147483647 5\n x\n", 1, 0, 0},
      {"#SHOWTABLE\n 0 0 0\n 1e300 1 -1 -1 3\n", 1, 0, 0},
      {"\n#SHOWPARA\n0x0\n7\n-1\n a\n#END_OF_TEXT\n-1e300\n-1\n", 0, 1, 1},
      {"@OLI setMarginsCM 0x1 1e9 0\n#SHOWTABLE\n 0 0 1\n x\n 0 0 0 0\n", 0, 1001, 1},
      {"\n#SHOWPARA\n0x40\n7\n0x0 1\n1 1e300\n-1\n a\xCEtb\n#END_OF_TEXT\n0x0\n-1\n", 0, 1001, 1},
      {"#SHOWTABLE\n 0 0 1\n x\n 0 0 0 0\n@OLI setYPositionCM 1 1e7\n"
       "#SHOWTABLE\n 0 0 1\n y\n 0 0 0 0\n",
       0, 1, 102},
  };
  for (const Case& c : cases) {
    Oli_View_Document doc;
    Oli_View_Read(c.list, &doc);
    EXPECT_EQ(doc.errors.size(), c.errors) << c.list;
    const std::vector<std::string> lines = Lines_Of(Oli_View_Render_Text(doc, nullptr));
    std::size_t longest = 0;
    for (const auto& l : lines) longest = std::max(longest, l.size());
    EXPECT_EQ(longest, c.longest_line) << c.list;
    EXPECT_EQ(lines.size(), c.lines) << c.list;
  }
}

TEST(OliReader, LayoutRecordsOfOtherFormsAreNotTaken) {
  Oli_View_Layout r;
  EXPECT_TRUE(Oli_View_Parse_Layout("@OLI setYPositionCM 1 -0.38", &r));
  EXPECT_FALSE(Oli_View_Parse_Layout(" @OLI setFlags 0x380", &r));  // a text line
  EXPECT_FALSE(Oli_View_Parse_Layout("@OLI setFlags", &r));         // argument missing
  EXPECT_FALSE(Oli_View_Parse_Layout("@OLI moveSomewhere 1", &r));
  EXPECT_FALSE(Oli_View_Parse_Layout("@OLI setLayout 1 \xAEx\xAF", &r));
}

// The conclusion mark is a record of its own, without arguments; an old
// list's mark, the code 0xCE '!' in the text, renders as nothing.
TEST(OliReader, ConclusionMarkIsARecordAndTheOldCodeShowsNothing) {
  EXPECT_TRUE(Oli_View_Is_Conclusion_Mark("@OLI markConclusion"));
  EXPECT_TRUE(Oli_View_Is_Conclusion_Mark("@OLI markConclusion "));
  EXPECT_FALSE(Oli_View_Is_Conclusion_Mark("@OLI markConclusion 1"));
  EXPECT_FALSE(Oli_View_Is_Conclusion_Mark(" @OLI markConclusion"));  // a text line
  EXPECT_FALSE(Oli_View_Is_Conclusion_Mark("@OLI setBookmark 17"));
  const std::string para = "#SHOWPARA\n0x0\n7\n-1\n a\n";
  for (const std::string& list : {para + "@OLI markConclusion\n \xCE" "b\x88 b\n#END_OF_TEXT\n0x0\n-1\n",
                                  para + " \xCE!\xCE" "b\x88 b\n#END_OF_TEXT\n0x0\n-1\n"}) {
    Oli_View_Document doc;
    ASSERT_TRUE(Oli_View_Read(list, &doc)) << (doc.errors.empty() ? "" : doc.errors[0]);
    EXPECT_EQ(Oli_View_Render_Text(doc, nullptr), "a\n*→ b*\n");
  }
}

TEST(OliReader, CodesAndSignsBecomeReadableText) {
  struct Case {
    std::string line, text;
  } cases[] = {
      {"Hallo \xCE"
       "bWelt\xCEr mit \xBB = 1.5 m\xCE/2\xCEr",
       "Hallo *Welt* mit β = 1.5 m²"},
      {"V\xCE\\Ed\xCEr \xF2 \xC0\xCE\\c\xCEr\xCE/.\xCEr\xCB", "VEd ≥ γc·ρ"},
      {"\xCE/o\xCEr Punkt \xCEuunten\xCEr", "• Punkt _unten_"},
      {"a\xCE{\xCEL 0 -1 -1 0.5 0.5 } b}", "a b}"},  // an object ends at its first brace
      {"\x8C 12 \xEC \xF7 \xB2 \x88 x\xFA", "Ø 12 ∞ ≈ Σ → x³"},
      // Raised text other than a single sign is marked as an exponent, so
      // that it cannot be read as digits of the number before it; lowered
      // text stays plain.
      {"1.93\xCE/3/2\xCEr\xCE/.\xCEr30\xCE/0.5\xCEr", "1.93^(3/2)·30^(0.5)"},
      {"(1-x)\xCE/n\xCEr + 10\xCE/-2\xCEr", "(1-x)^n + 10^(-2)"},
      {"v\xCE\\Rd,c\xCEr = k\xCE/3/2\xCE\\x\xCEr", "vRd,c = k^(3/2)x"},
      {"F\xCE\\W\xCE/**   \xCEr:", "FW^(**)   :"},
      {"(100\xCE/.\xCEr\xCB\xCE\\l\xCEr\xCE/.\xCEr30)\xCE/1/3\xCEr", "(100·ρl·30)^(1/3)"},
      {"x \xCE""b\xCE/3/2\xCEr y", "x *^(3/2)* y"},
      {"0.629\xCE/.\xCEr10\xCE/4\xCEr ( 9.42)\xCE/1\xCEr", "0.629·10⁴ ( 9.42)¹"},
      {"\xCE""bA\xCE/2\xCEr x", "*A²* x"},
      // Bold re-opened right after a superscript is one bold run.
      {"\xCE""bA = 2 cm\xCE/2\xCEr\xCE""b/m\xCEr", "*A = 2 cm²/m*"},
      {"\xCE""ba\xCEr \xCE""bb\xCEr", "*a* *b*"},
      {" \xCE/1) siehe A\xCE\\sw\xCEr", " 1) siehe Asw"},  // a raised footnote line
  };
  for (const Case& c : cases) EXPECT_EQ(Oli_View_Render_Line(c.line), c.text) << c.text;
  EXPECT_EQ(Oli_View_Glyph('a'), "a");
  EXPECT_EQ(Oli_View_Glyph(0x84), "ä");
}

TEST(OliReader, TableColumnsStayAlignedWithMarkedCells) {
  const std::string list = std::string() +
                           "#SHOWTABLE\n 0 0 0\n 1 1 -1 -1 2\n 5.000000 14.000000\n"
                           " \xCEr  Nr\xCEr     V\xCE\\Ed\xCEr \xCEr \xBB \n"
                           "     \xCEr      kN \xCEr   - \n"
                           "    1    12.50 \xCE"
                           "b 1.15\xCEr\n"
                           "    2 \xCE"
                           "b  100.00\xCEr \xCEu 1.10\xCEr \xCE{\xCEL 0 -1 -1 1.000000 1.000000 }\n"
                           "    3     7.25  0.95\n"
                           "#END_OF_TEXT\n";
  Oli_View_Document doc;
  ASSERT_TRUE(Oli_View_Read(list, &doc));
  const std::vector<std::string> lines = Lines_Of(Oli_View_Render_Text(doc, nullptr));
  ASSERT_EQ(lines.size(), 7u);  // header, unit, rule, row, row, rule, row
  EXPECT_EQ(lines[2].substr(0, 3), "─");
  EXPECT_EQ(lines[5].substr(0, 3), "─");
  // The decimal points of both number columns line up in every row.
  const int first = Column_Of(lines[3], "12.50") + 2;
  const int second = Column_Of(lines[3], "1.15") + 1;
  EXPECT_EQ(Column_Of(lines[4], "100.00") + 3, first);
  EXPECT_EQ(Column_Of(lines[4], "1.10") + 1, second);
  EXPECT_EQ(Column_Of(lines[6], "7.25") + 1, first);
  EXPECT_EQ(Column_Of(lines[6], "0.95") + 1, second);
  EXPECT_NE(lines[4].find("*100.00*"), std::string::npos);
  EXPECT_NE(lines[4].find("_1.10_"), std::string::npos);
}

TEST(OliReader, ParagraphTabsHeadingsAndMargins) {
  const std::string list =
      std::string() +
      "\n#SHOWPARA\n0x40\n5\n0x0 1\n1 1.14\n-1\n \xCE@1.\xCEtEinleitung\n#END_OF_TEXT\n0x0\n-1\n"
      "@OLI setMarginsCM 0x1 1.14 0\n"
      "\n#SHOWPARA\n0x0\n7\n-1\n Text unter der \x9A"
      "berschrift\n#END_OF_TEXT\n0x0\n-1\n"
      "@OLI setYPositionCM 1 -0.38\n"
      "@OLI setMarginsCM 0x1 17 0\n"
      "\n#SHOWPARA\n0x0\n7\n-1\n \xCE"
      "b!!\n#END_OF_TEXT\n0x0\n-1\n"
      "@OLI setMarginsCM 0x1 0 0\n"
      "@OLI setYPositionCM 1 0.38\n"
      "\n#SHOWPARA\n0x0\n7\n-1\n Ende\n#END_OF_TEXT\n0x0\n-1\n";
  Oli_View_Document doc;
  ASSERT_TRUE(Oli_View_Read(list, &doc)) << doc.errors[0];
  const std::vector<std::string> lines = Lines_Of(Oli_View_Render_Text(doc, nullptr));
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0], "1.     Einleitung");  // tab at 1.14 cm: column 7
  EXPECT_EQ(lines[1], "=================");
  // Indented by the margin, and the "!!" moved up onto the same line at 17 cm.
  EXPECT_EQ(Column_Of(lines[2], "Text"), 7);
  EXPECT_EQ(Column_Of(lines[2], "*!!*"), 106);
  EXPECT_EQ(lines[3], "");  // one line further down
  EXPECT_EQ(lines[4], "Ende");
}

std::string Custom_Renderer(const Oli_View_Block& block, int number, void* data) {
  *static_cast<int*>(data) += 1;
  return "<drawing " + std::to_string(number) + " with " + std::to_string(block.lines.size()) +
         " records>\n";
}

// The pictures' folder is $EXEC: put back after each test.
class OliReaderExec : public ::testing::Test {
 protected:
  void TearDown() override { env_.Restore(); }
  Saved_Env env_{"EXEC"};
};

TEST_F(OliReaderExec, DrawingsGoToTheGraphicRenderer) {
  const std::string list =
      "#SHOWGRAFIC\n 0 0 0\n 0 0 0\n-1\n 0.000000 17.000000 0.000000 0.800000\n 7 5\n"
      " 2 0.000000 0.200000 \xAE"
      "1.\xAF\n 2 1.140000 0.200000 \xAE\x9A"
      "bersicht\xAF\n -1\n"
      "@OLI setYPositionCM 1 -0.6\n"
      "\n#SHOWGRAFIC\n 0 0 0\n 0 0 0\n-1\n0 5.0 0 3.0\n 27 0 3.0 %FONT%\\logo.bmp\n-1\n";
  Oli_View_Document doc;
  ASSERT_TRUE(Oli_View_Read(list, &doc));
  // The picture is not installed (EXEC names no folder here): named on
  // standard error, nothing in the text.
  unsetenv("EXEC");
  testing::internal::CaptureStderr();
  EXPECT_EQ(Oli_View_Render_Text(doc, nullptr), "[Zeichnung 17.0 x 0.8 cm: 1. Übersicht]\n");
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(err.empty() || err.find("logo.bmp") != std::string::npos) << err;
  int calls = 0;
  Oli_View_Options options;
  options.graphic_renderer = Custom_Renderer;
  options.renderer_data = &calls;
  EXPECT_EQ(Oli_View_Render_Text(doc, &options),
            "<drawing 1 with 3 records>\n<drawing 2 with 1 records>\n");
  EXPECT_EQ(calls, 2);
}

// Pictures of the host's picture folder ($EXEC/FONT) in the text: a formula
// by its text form, a sketch by its name and size, a missing or broken file
// not at all (it is named on standard error).
TEST_F(OliReaderExec, PicturesReadAsTheirTextOrAreNamedOnStandardError) {
  Test_Temp_Dir dir;
  std::filesystem::create_directories(dir / "FONT");
  dir.Write("FONT/formula.ocm", "# a formula\nOCM 8 0.5\nTEXT W1 = ∫ |e| dl\n 1 0 0 1 1\n");
  dir.Write("FONT/sketch.ocm", "OCM 2.5 2.5\n 1 0 0 1 1\n");
  dir.Write("FONT/broken.ocm", "just text\n");
  setenv("EXEC", dir.path().c_str(), 1);
  const struct {
    const char* name;
    const char* text;
    bool named;
  } kCases[] = {{"formula.ocm", "W1 = ∫ |e| dl\n", false},
                {"sketch.ocm", "[Bild sketch.ocm, 2.5 x 2.5 cm]\n", false},
                {"reader_missing.ocm", "", true},
                {"broken.ocm", "", true}};
  for (const auto& c : kCases) {
    const std::string list = std::string("#SHOWGRAFIC\n 0 0 0\n 0 0 0\n-1\n0 2.5 0 2.5\n 27 0 2.5 %FONT%\\") +
                             c.name + "\n-1\n";
    Oli_View_Document doc;
    ASSERT_TRUE(Oli_View_Read(list, &doc));
    testing::internal::CaptureStderr();
    EXPECT_EQ(Oli_View_Render_Text(doc, nullptr), c.text) << c.name;
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err.find(c.name) != std::string::npos, c.named) << c.name << ": " << err;
  }
}

// Notes on paper name the faults of a damaged list in German, as the
// parser finds them.
TEST(OliReader, ErrorsOfADamagedListReadInGerman) {
  const struct {
    const char* list;
    const char* german;
  } kCases[] = {
      {"#SHOWGRAFIC\n 0 0 0\n 0 0 0\n-1\n0 1 0 1\n 1 0 0 1 1\n",
       "Zeile 1: Zeichnung ohne abschließende -1"},
      {"#SHOWTABLE\n 0 0 x\n", "Zeile 2: Gruppenzahlen von #SHOWTABLE nicht lesbar"},
      {"#SHOWTABLE\n 0 0 1\n", "Zeile 3: Gruppenzeile von #SHOWTABLE fehlt"},
      {"#SHOWTABLE\n 0 0 0\n 0 0 0 0 2\n 1\n",
       "Zeile 1: Spaltenzeile nennt 2 Spaltengrenzen, es folgen 1"},
      {"Text\n", "Zeile 1: Text außerhalb eines Blocks"},
  };
  for (const auto& c : kCases) {
    Oli_View_Document doc;
    EXPECT_FALSE(Oli_View_Read(c.list, &doc));
    ASSERT_FALSE(doc.errors.empty()) << c.list;
    EXPECT_EQ(Oli_View_Error_In_German(doc.errors[0]), c.german) << doc.errors[0];
  }
  // A line beyond any the writers make is cut there; lines outside a block
  // beyond the first thousand are only counted.
  Oli_View_Document doc;
  EXPECT_FALSE(Oli_View_Read("#CONTENTS\n" + std::string(65537, 'x') + "\n", &doc));
  ASSERT_EQ(doc.errors.size(), 1u);
  EXPECT_EQ(Oli_View_Error_In_German(doc.errors[0]),
            "Zeile 2: Zeile länger als 65536 Bytes, dort abgeschnitten");
  ASSERT_EQ(doc.blocks.size(), 1u);
  EXPECT_EQ(doc.blocks[0].text, std::string(65536, 'x'));
  std::string stray;
  for (int k = 0; k < 1005; ++k) stray += "x\r\n";
  EXPECT_FALSE(Oli_View_Read(stray, &doc));
  EXPECT_EQ(doc.blocks.size(), 1000u);
  ASSERT_EQ(doc.errors.size(), 1001u);
  EXPECT_EQ(Oli_View_Error_In_German(doc.errors.back()),
            "5 weitere Zeilen außerhalb eines Blocks ausgelassen");
  EXPECT_EQ(Oli_View_Error_In_German("a.OLI: line 4: unknown keyword"),
            "a.OLI: Zeile 4: unbekanntes Schlüsselwort");
}

TEST(OliReader, LayoutRecordsShownOnRequest) {
  Oli_View_Document doc;
  ASSERT_TRUE(Oli_View_Read("@OLI reserveSpaceCM 3\n", &doc));
  Oli_View_Options options;
  options.show_layout = true;
  EXPECT_EQ(Oli_View_Render_Text(doc, &options), "[@OLI reserveSpaceCM 3]\n");
  EXPECT_EQ(Oli_View_Render_Text(doc, nullptr), "");
}

}  // namespace

namespace {

// A list read up to a budget ends where the budget is spent, as if the list
// ended there: the block being read is kept as far as it was read, the
// errors of that early end and of the rest are not given, and a list within
// the budget reads as a whole one, includes in their place.
TEST(OliReader, PrefixReadStopsAtItsBudget) {
  Test_Temp_Dir dir;
  dir.Write("_drstlkm.OLI", "#SHOWTABLE\n 0 0 1\n Lastfall\n 0 0 0 0\n");
  std::string list = "#SHOWTABLE\n 1 0 0\n Titel\n 0 0 -1 0\n";
  for (int k = 0; k < 100; ++k) list += " Zeile " + std::to_string(k) + "\n";
  list += "#END_OF_TEXT\n#INCLUDE\n%PROJ%_drstlkm.OLI\n#SHOWTABLE\n kaputt\n";
  dir.Write("pos_01.OLI", list);
  const std::string path = dir / "pos_01.OLI";

  Oli_View_Document whole_doc, doc;
  EXPECT_FALSE(Oli_View_Read_File(path.c_str(), &whole_doc));
  ASSERT_EQ(whole_doc.errors.size(), 1u);
  EXPECT_EQ(whole_doc.errors[0], "line 109: malformed group counts of #SHOWTABLE");

  bool whole = false;
  EXPECT_TRUE(Oli_View_Read_Prefix(path.c_str(), nullptr, -1, &doc, &whole));
  EXPECT_TRUE(whole);
  EXPECT_EQ(doc.errors, whole_doc.errors);
  EXPECT_EQ(Oli_View_Render_Text(doc, nullptr), Oli_View_Render_Text(whole_doc, nullptr));
  EXPECT_NE(Oli_View_Render_Text(doc, nullptr).find("Lastfall"), std::string::npos);

  // 1 for the title and 1 a body line: more than 11 after the eleventh line.
  EXPECT_TRUE(Oli_View_Read_Prefix(path.c_str(), nullptr, 11, &doc, &whole));
  EXPECT_FALSE(whole);
  EXPECT_TRUE(doc.errors.empty()) << doc.errors[0];
  ASSERT_EQ(doc.blocks.size(), 1u);
  ASSERT_EQ(doc.blocks[0].lines.size(), 11u);
  EXPECT_EQ(doc.blocks[0].lines.back(), " Zeile 10");

  // The same for the bytes of a list; a missing file is the only error.
  const std::string_view bytes = list;
  EXPECT_TRUE(Oli_View_Read_Prefix(path.c_str(), &bytes, 11, &doc, &whole));
  EXPECT_FALSE(whole);
  ASSERT_EQ(doc.blocks.size(), 1u);
  EXPECT_EQ(doc.blocks[0].lines.size(), 11u);
  EXPECT_FALSE(Oli_View_Read_Prefix((dir / "none.OLI").c_str(), nullptr, 11, &doc, &whole));
  ASSERT_EQ(doc.errors.size(), 1u);
  EXPECT_NE(doc.errors[0].find("none.OLI: cannot be read"), std::string::npos) << doc.errors[0];
}

// Lines split over the steps of a read: a carriage return before the line
// feed goes, a line longer than the bound is cut there, also where the list
// is read from its file.
TEST(OliReader, LinesReadInStepsAsInMemory) {
  Test_Temp_Dir dir;
  const std::string list = "#CONTENTS\r\n" + std::string(65536, 'a') + "\r\n#CONTENTS\n" +
                           std::string(70000, 'b') + "\r\n#CONTENTS\r\n" +
                           std::string(65535, 'c') + "\r";
  dir.Write("pos_01.OLI", list);
  Oli_View_Document from_file, from_bytes;
  EXPECT_FALSE(Oli_View_Read_File((dir / "pos_01.OLI").c_str(), &from_file));
  EXPECT_FALSE(Oli_View_Read(list, &from_bytes));
  for (const Oli_View_Document* doc : {&from_file, &from_bytes}) {
    ASSERT_EQ(doc->blocks.size(), 3u);
    EXPECT_EQ(doc->blocks[0].text, std::string(65536, 'a'));
    EXPECT_EQ(doc->blocks[1].text, std::string(65536, 'b'));
    EXPECT_EQ(doc->blocks[2].text, std::string(65535, 'c'));
    EXPECT_EQ(doc->errors, std::vector<std::string>{"line 4: line longer than 65536 bytes, cut there"});
  }
}

}  // namespace
