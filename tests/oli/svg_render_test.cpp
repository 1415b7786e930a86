// SVG pictures of drawing blocks: the documents parse as XML and hold the
// elements of the records in the right place and style.
#include <cstdio>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "base/utl.h"
#include "oli/plot_block.h"
#include "oli/plot_dimensions.h"
#include "oli/plot_lines.h"
#include "oli/svg_render.h"
#include "platform/oli_reader.h"
#include "platform/test_temp_dir.h"
#include "plot_fixture.h"
#include "saved_env.h"

namespace {

// ---------------------------------------------------------------- a small XML reader

struct Element {
  std::string name;
  std::map<std::string, std::string> attributes;
  std::string text;  // character data directly inside, entities resolved
  int depth = 0;
  std::string parent;
};

// Parses a whole document; false with a message when it is not well formed.
bool Parse_Xml(const std::string& s, std::vector<Element>* out, std::string* error) {
  std::vector<std::size_t> open;  // indices into out
  std::size_t i = 0;
  int roots = 0;
  auto fail = [&](const std::string& what) {
    *error = what + " at byte " + std::to_string(i);
    return false;
  };
  auto is_name = [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == ':' ||
           c == '.';
  };
  auto entity = [&](std::string* text) {
    const std::size_t end = s.find(';', i);
    if (end == std::string::npos || end - i > 10) return false;
    const std::string name = s.substr(i + 1, end - i - 1);
    static const std::map<std::string, std::string> kNamed = {
        {"amp", "&"}, {"lt", "<"}, {"gt", ">"}, {"quot", "\""}, {"apos", "'"}};
    if (kNamed.count(name))
      *text += kNamed.at(name);
    else if (name.size() > 1 && name[0] == '#')
      *text += '?';
    else
      return false;
    i = end + 1;
    return true;
  };
  while (i < s.size()) {
    if (s.compare(i, 5, "<?xml") == 0) {
      const std::size_t end = s.find("?>", i);
      if (end == std::string::npos || i != 0) return fail("bad declaration");
      i = end + 2;
    } else if (s.compare(i, 4, "<!--") == 0) {
      const std::size_t end = s.find("-->", i + 4);
      if (end == std::string::npos) return fail("open comment");
      i = end + 3;
    } else if (s.compare(i, 2, "</") == 0) {
      std::size_t j = i + 2;
      while (j < s.size() && is_name(s[j])) ++j;
      const std::string name = s.substr(i + 2, j - i - 2);
      while (j < s.size() && std::isspace(static_cast<unsigned char>(s[j]))) ++j;
      if (j >= s.size() || s[j] != '>') return fail("bad end tag");
      if (open.empty() || (*out)[open.back()].name != name) return fail("unmatched </" + name + ">");
      open.pop_back();
      i = j + 1;
    } else if (s[i] == '<') {
      std::size_t j = i + 1;
      while (j < s.size() && is_name(s[j])) ++j;
      Element e;
      e.name = s.substr(i + 1, j - i - 1);
      if (e.name.empty()) return fail("empty tag name");
      e.depth = static_cast<int>(open.size());
      if (!open.empty()) e.parent = (*out)[open.back()].name;
      if (open.empty() && ++roots > 1) return fail("second root");
      bool closed = false;
      while (true) {
        while (j < s.size() && std::isspace(static_cast<unsigned char>(s[j]))) ++j;
        if (j >= s.size()) return fail("open tag");
        if (s[j] == '>') {
          ++j;
          break;
        }
        if (s.compare(j, 2, "/>") == 0) {
          j += 2;
          closed = true;
          break;
        }
        std::size_t k = j;
        while (k < s.size() && is_name(s[k])) ++k;
        const std::string attr = s.substr(j, k - j);
        if (attr.empty() || k >= s.size() || s[k] != '=') return fail("bad attribute in <" + e.name);
        const char q = s[k + 1];
        if (q != '"' && q != '\'') return fail("unquoted attribute");
        const std::size_t end = s.find(q, k + 2);
        if (end == std::string::npos) return fail("open attribute");
        const std::string value = s.substr(k + 2, end - k - 2);
        if (value.find('<') != std::string::npos) return fail("< in attribute");
        if (e.attributes.count(attr)) return fail("repeated attribute " + attr);
        e.attributes[attr] = value;
        j = end + 1;
      }
      out->push_back(e);
      if (!closed) open.push_back(out->size() - 1);
      i = j;
    } else if (s[i] == '&') {
      std::string text;
      if (!entity(&text)) return fail("bad entity");
      if (!open.empty()) (*out)[open.back()].text += text;
    } else if (s[i] == '>') {
      return fail("stray >");
    } else {
      if (open.empty() && !std::isspace(static_cast<unsigned char>(s[i])))
        return fail("text outside the root");
      if (!open.empty()) (*out)[open.back()].text += s[i];
      ++i;
    }
  }
  if (!open.empty()) return fail("unclosed <" + (*out)[open.back()].name + ">");
  if (roots != 1) return fail("no root");
  return true;
}

// The elements of a name, those inside fill-pattern definitions left out.
std::vector<const Element*> All(const std::vector<Element>& doc, const std::string& name) {
  std::vector<const Element*> out;
  for (const Element& e : doc)
    if (e.name == name && e.parent != "pattern") out.push_back(&e);
  return out;
}

// ---------------------------------------------------------------- fixtures

std::string Num_Text(double v) {
  char text[64];
  std::snprintf(text, sizeof text, "%.6g", v);
  return text;
}

// The first drawing block of a list.
Oli_View_Block First_Drawing(const std::string& list) {
  Oli_View_Document doc;
  EXPECT_TRUE(Oli_View_Read(list, &doc)) << (doc.errors.empty() ? "" : doc.errors[0]);
  for (const Oli_View_Block& b : doc.blocks)
    if (b.kind == Oli_View_Kind::Graphic) return b;
  ADD_FAILURE() << "no drawing in the list";
  return Oli_View_Block();
}

std::vector<Element> Parsed(const std::string& svg) {
  std::vector<Element> doc;
  std::string error;
  EXPECT_TRUE(Parse_Xml(svg, &doc, &error)) << error << "\n" << svg;
  return doc;
}

class SvgTest : public PlotTest {
 protected:
  // A drawing of (0, 0)-(10, 5) at scale 2 with one of each kind of record.
  std::string Test_Drawing() {
    Oliplot_Open_Drawing(f, 0, 0, 10, 5, 2.0, 0.0, nullptr);
    Oliplot_Set_Extended_Records(1);
    Oliplot_Set_Color_RGB(200, 0, 0);
    Oliplot_Line(0, 0, 10, 5);
    Oliplot_Set_Color_RGB(0, 0, 0);
    Oliplot_Set_Dash(1);
    Oliplot_Rectangle(1, 1, 3, 2);
    Oliplot_Set_Dash(0);
    Oliplot_Set_Fill(64);
    Oliplot_Fill_Rectangle(4, 1, 5, 2);
    Oliplot_Set_Fill(11);
    const double x[3] = {6, 8, 6}, y[3] = {1, 1, 3};
    Oliplot_Fill_Polygon(3, x, y);
    Oliplot_Set_Fill(0);
    Oliplot_Fill_Circle(9, 4, 1);
    Oliplot_Set_Text_Size(0.3);
    Oliplot_Set_Rotation(std::numbers::pi / 6);
    Oliplot_Text(2, 4, "╬bFett╬r & <normal> ä"_cp);
    Oliplot_Set_Rotation(0);
    Oliplot_Text_Aligned(5, 4.5, 0, 1, "%s", "rechts");
    Oliplot_Label_Vertical(0.5, 3, "senkrecht");
    Oliplot_Dimension(0, -1, 0.455, -1, 0.1);
    Utl_Fprintf(f, " -1\n");
    return Bytes();
  }
};

// ---------------------------------------------------------------- tests

TEST_F(SvgTest, TestDrawingParsesAndHoldsItsElements) {
  const Oli_View_Block block = First_Drawing(Test_Drawing());
  const std::string svg = Oli_Svg_Render_Block(block);
  const std::vector<Element> doc = Parsed(svg);
  ASSERT_FALSE(doc.empty());
  const Element& root = doc[0];
  EXPECT_EQ(root.name, "svg");
  EXPECT_EQ(root.attributes.at("xmlns"), "http://www.w3.org/2000/svg");
  // Frame 20 x 10 cm and a margin of 0.5 cm, widened to the texts that reach
  // out of the frame (the vertical one on the left).
  double box[4];
  ASSERT_EQ(std::sscanf(root.attributes.at("viewBox").c_str(), "%lf %lf %lf %lf", &box[0], &box[1],
                        &box[2], &box[3]),
            4);
  EXPECT_LT(box[0], -0.5);
  EXPECT_LE(box[1], -0.5);
  EXPECT_GE(box[0] + box[2], 20.5 - 1e-4);  // the view box is written to six digits
  EXPECT_GE(box[1] + box[3], 10.5 - 1e-4);
  EXPECT_EQ(root.attributes.at("width"), Num_Text(box[2]) + "cm");

  const auto lines = All(doc, "line");
  ASSERT_GE(lines.size(), 6u);
  // The first line, (0, 0)-(20, 10) on paper, with y turned downwards.
  const Element& first = *lines[0];
  EXPECT_EQ(first.attributes.at("x1"), "0");
  EXPECT_EQ(first.attributes.at("y1"), "10");
  EXPECT_EQ(first.attributes.at("x2"), "20");
  EXPECT_EQ(first.attributes.at("y2"), "0");
  EXPECT_EQ(first.attributes.at("stroke"), "#c80000");
  EXPECT_EQ(lines[1]->attributes.at("stroke"), "#000000");
  EXPECT_EQ(lines[1]->attributes.at("stroke-dasharray"), "0.1 0.1");
  EXPECT_EQ(lines[5]->attributes.count("stroke-dasharray"), 0u);

  const auto polygons = All(doc, "polygon");
  ASSERT_EQ(polygons.size(), 3u);
  EXPECT_EQ(polygons[0]->attributes.at("points"), "8,8 10,8 10,6 8,6");
  EXPECT_EQ(polygons[0]->attributes.at("fill"), "#000000");
  EXPECT_EQ(polygons[1]->attributes.at("fill").rfind("url(#p11_", 0), 0u);
  EXPECT_EQ(polygons[2]->attributes.at("fill"), "#ffffff");
  EXPECT_EQ(All(doc, "pattern").size(), 1u);

  const auto texts = All(doc, "text");
  ASSERT_EQ(texts.size(), 5u);  // three texts, the dimension label and its raised 5
  EXPECT_EQ(texts[0]->attributes.at("transform"), "rotate(-30 4 2)");
  EXPECT_EQ(texts[0]->attributes.at("text-anchor"), "middle");
  EXPECT_EQ(texts[1]->attributes.at("text-anchor"), "end");
  EXPECT_EQ(texts[2]->attributes.at("transform"), "rotate(-90 1 4)");
  EXPECT_EQ(texts[3]->text, "45");
  const auto spans = All(doc, "tspan");
  ASSERT_GE(spans.size(), 1u);
  EXPECT_EQ(spans[0]->attributes.at("font-weight"), "bold");
  EXPECT_EQ(spans[0]->text, "Fett");
  EXPECT_EQ(texts[0]->text, " & <normal> ä");
  EXPECT_EQ(texts[4]->text, "5");
}

TEST_F(SvgTest, FormattingCodesBecomeStyledSpans) {
  Oliplot_Open_Drawing(f, 0, 0, 10, 5, 1.0, 0.0, nullptr);
  Oliplot_Label(1, 1, "A╬\\s╬r╬/2╬r ╬uu╬r ╗"_cp);  // 0xBB: the font's beta
  Utl_Fprintf(f, " -1\n");
  const std::vector<Element> doc = Parsed(Oli_Svg_Render_Block(First_Drawing(Bytes())));
  const auto spans = All(doc, "tspan");
  ASSERT_EQ(spans.size(), 3u);
  EXPECT_EQ(spans[0]->attributes.at("baseline-shift"), "sub");
  EXPECT_EQ(spans[1]->attributes.at("baseline-shift"), "super");
  EXPECT_EQ(spans[2]->attributes.at("text-decoration"), "underline");
  EXPECT_EQ(All(doc, "text").at(0)->text, "A  β");
}

TEST_F(SvgTest, LegendTextsFitTheirFrameAsInTheReportFont) {
  // A legend as the perimeter drawings lay it out for the report font: text
  // style 3 (125 letters on 17 cm), labels from x = 1.9 cm in a frame 4.5 cm
  // wide. In Arial's metrics "kritischer Rundschnitt" is 9.558 em wide, at
  // the style's size 17 / (125 · 0.5) = 0.272 cm just 2.600 cm: it ends at
  // the frame. Drawn in DejaVu Sans it must take no more room.
  Oliplot_Open_Drawing(f, 0.0, 1.2, 4.5, 0.0, 1.0, 0.0, nullptr);
  Oliplot_Put_Style(3);
  Oliplot_Label(1.9, 0.3, "kritischer Rundschnitt");
  Oliplot_Rectangle(0.0, 1.2, 4.5, 0.0);
  Utl_Fprintf(f, " -1\n");
  const std::vector<Element> doc = Parsed(Oli_Svg_Render_Block(First_Drawing(Bytes())));
  const auto texts = All(doc, "text");
  ASSERT_EQ(texts.size(), 1u);
  const double size = std::stod(texts[0]->attributes.at("font-size"));
  // DejaVu Sans advances (1/1000 em) of k r i t s c h e, blank, R u n d.
  const double em = (579 + 411 + 278 + 392 + 278 + 521 + 550 + 634 + 615 + 411) + 318 +
                    (695 + 634 + 634 + 635 + 521 + 550 + 634 + 634 + 278 + 392 + 392);
  const double width = size * em / 1000.0;
  EXPECT_NEAR(width, 2.600, 0.002);
  EXPECT_LE(1.9 + width, 4.5 + 1e-3);
}

TEST_F(SvgTest, CanvasIsTheFrameWithAMargin) {
  const std::vector<std::string> records = {" 1  0 0 20 10", " 2 1 1 \xAE" "A\xAF"};
  const double frame[4] = {0, 20, 0, 10};
  const std::vector<Element> doc = Parsed(Oli_Svg_Render(records, true, frame));
  EXPECT_EQ(doc[0].attributes.at("width"), "21cm");
  EXPECT_EQ(doc[0].attributes.at("height"), "11cm");
  EXPECT_EQ(doc[0].attributes.at("viewBox"), "-0.5 -0.5 21 11");
}

TEST_F(SvgTest, MirroredFrameKeepsItsFirstYAtTheBottom) {
  // y runs downwards: the frame's y2 = 0 is the top edge.
  const std::vector<std::string> records = {" 1  0 1 10 1"};
  const double frame[4] = {0, 10, 10, 0};
  const std::vector<Element> doc = Parsed(Oli_Svg_Render(records, true, frame));
  const Element& line = *All(doc, "line").at(0);
  EXPECT_EQ(line.attributes.at("y1"), "1");
  // x reversed: the frame's x1 = 10 is the left edge.
  const double reversed[4] = {10, 0, 0, 10};
  const std::vector<Element> doc2 = Parsed(Oli_Svg_Render(records, true, reversed));
  EXPECT_EQ(All(doc2, "line").at(0)->attributes.at("x1"), "10");
  EXPECT_EQ(All(doc2, "line").at(0)->attributes.at("x2"), "0");
}

TEST_F(SvgTest, SavedSettingsComeBack) {
  const std::vector<std::string> records = {
      "50 0 0 255", " 38 2 0.1 0.1 0", " 30", " 52", "50 0 255 0", " 38 0   0", " 4 3",
      " 1  0 0 1 1",  " 31", " 53", " 1  0 0 1 1"};
  const double frame[4] = {0, 2, 0, 2};
  const std::vector<Element> doc = Parsed(Oli_Svg_Render(records, true, frame));
  const auto lines = All(doc, "line");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]->attributes.at("stroke"), "#00ff00");
  EXPECT_EQ(lines[0]->attributes.count("stroke-dasharray"), 0u);
  EXPECT_EQ(lines[0]->attributes.at("stroke-width"), "0.035");
  EXPECT_EQ(lines[1]->attributes.at("stroke"), "#0000ff");
  EXPECT_EQ(lines[1]->attributes.at("stroke-dasharray"), "0.1 0.1");
}

TEST_F(SvgTest, ColouredFillUsesItsBracketColour) {
  const double frame[4] = {0, 2, 0, 2};
  // Between 62 and 60 the fill is blue; after the bracket the pattern again.
  const std::vector<std::string> inside = {"61", "62 16711680", "59", " 20  11", " 24  0 0 1 1",
                                           "60", " 24  0 0 1 1"};
  const std::vector<Element> doc = Parsed(Oli_Svg_Render(inside, true, frame));
  const auto polygons = All(doc, "polygon");
  ASSERT_EQ(polygons.size(), 2u);
  EXPECT_EQ(polygons[0]->attributes.at("fill"), "#0000ff");
  EXPECT_EQ(polygons[1]->attributes.at("fill").rfind("url(#p11_", 0), 0u);
}

// A picture of the host's picture folder ($EXEC/FONT) is drawn at its size
// with its top left corner at the record's point; a missing one leaves no
// mark on the drawing and is named on standard error.
// The pictures' folder is $EXEC: put back after the test.
class SvgPictureTest : public SvgTest {
 protected:
  void TearDown() override {
    env_.Restore();
    SvgTest::TearDown();
  }
  Saved_Env env_{"EXEC"};
};

TEST_F(SvgPictureTest, PictureIsDrawnAtItsPlaceAndAMissingOneLeavesNoMark) {
  Test_Temp_Dir dir;
  std::filesystem::create_directories(dir / "FONT");
  dir.Write("FONT/sketch.ocm", "OCM 2 1\nTEXT Skizze\n 13 0.2\n 1 0 0 2 1\n 2 0 0 «ä»\n");
  setenv("EXEC", dir.path().c_str(), 1);
  const std::string list =
      "\n#SHOWGRAFIC\n 0 0 0\n 0 0 0\n-1\n0 4.0 0 3.0\n 27 1.0 3.0 %FONT%\\sketch.ocm\n"
      " 27 0 1.0 %FONT%\\svg_missing.ocm\n-1\n";
  testing::internal::CaptureStderr();
  const std::vector<Element> doc = Parsed(Oli_Svg_Render_Block(First_Drawing(list)));
  const std::string err = testing::internal::GetCapturedStderr();
  // The picture's bottom left (0, 0) lies at (1, 2) of the frame, 1 cm from
  // its top edge; its top right (2, 1) at (3, 3), on the top edge.
  const auto lines = All(doc, "line");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]->attributes.at("x1"), "1");
  EXPECT_EQ(lines[0]->attributes.at("y1"), "1");
  EXPECT_EQ(lines[0]->attributes.at("x2"), "3");
  EXPECT_EQ(lines[0]->attributes.at("y2"), "0");
  const auto texts = All(doc, "text");
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0]->text, "ä");  // UTF-8 in the file, code page 850 in the records
  EXPECT_EQ(All(doc, "rect").size(), 1u);  // the white ground only
  EXPECT_NE(err.find("svg_missing.ocm"), std::string::npos) << err;
  EXPECT_EQ(err.find("sketch.ocm"), std::string::npos) << err;
}

TEST_F(SvgTest, DrawingWithoutFrameCoversWhatIsDrawn) {
  const std::vector<std::string> records = {" 1  2 3 6 5", " 18 3 2 3 4 3 2 7"};
  const std::vector<Element> doc = Parsed(Oli_Svg_Render(records, false, nullptr));
  EXPECT_EQ(doc[0].attributes.at("width"), "5cm");   // 4 + 2 * 0.5
  EXPECT_EQ(doc[0].attributes.at("height"), "5cm");
  EXPECT_EQ(All(doc, "line").at(0)->attributes.at("y1"), "4");
}

TEST_F(SvgTest, DamagedNumbersDrawSafely) {
  // Not-a-number, infinite and huge values where the records hold codes,
  // counts, pens, patterns and colours (the sanitizer build checks that no
  // conversion leaves int's range).
  const std::vector<std::string> records = {
      "nan 1 2 3 4",       " 1e300 1 2 3 4",     " 4 nan",           " 4 -1e300",
      " 7 inf",            " 20 1e300",          " 18 1e300 1 2 3 4", " 18 nan 1 2",
      " 18 -inf 1 2",      " 38 1e300 0.1 0.1",  " 50 nan inf -inf",  " 62 1e300",
      " 9 1 1 0 0 nan",    " 10 1 1 0 0 -1e300", " 9 1 1 0 0 1e300", " 1 nan inf 1e300 -1e300",
      " 24 -inf nan 1 2",  " 20 12",             " 24 0 0 1 1"};
  for (bool framed : {false, true}) {
    const double frame[4] = {0.0, 1e300, -1e300, 5.0};
    Parsed(Oli_Svg_Render(records, framed, framed ? frame : nullptr));
  }
}

TEST_F(SvgTest, FillPatternSheetRendersEveryCode) {
  Oliplot_Begin_Plain_Drawing(f, 0.0, 26.0, 15.0, 0.0, 1.0, 1.0);
  double x = 0, y = 0;
  for (int pattern = 0; pattern <= 64; ++pattern) {
    Oliplot_Set_Fill(pattern);
    Oliplot_Fill_Rectangle(x, y, x + 2.5, y + 2);
    Oliplot_Rectangle(x, y, x + 2.5, y + 2);
    if (x < 12.5) {
      x += 2.5;
    } else {
      x = 0;
      y += 2;
    }
  }
  Utl_Fprintf(f, " -1\n");
  const std::vector<Element> doc = Parsed(Oli_Svg_Render_Block(First_Drawing(Bytes())));
  EXPECT_EQ(All(doc, "polygon").size(), 65u);
  EXPECT_EQ(All(doc, "pattern").size(), 65u - 3u);  // 0 white, 55 and 64 solid
}

TEST_F(SvgTest, RendererHookWritesOneFilePerDrawingAndNamesIt) {
  Test_Temp_Dir dir;
  Test_Drawing();
  Oliplot_Open_Drawing(f, 0, 0, 1, 1, 1.0, 0.0, nullptr);
  Oliplot_Line(0, 0, 1, 1);
  Utl_Fprintf(f, " -1\n#SHOWXYPLOT\n Kurve\n#END_OF_TEXT\n");
  const std::string list = Bytes();
  Oli_View_Document doc;
  ASSERT_TRUE(Oli_View_Read(list, &doc));
  Oli_Svg_Output output;
  output.base = Oli_Svg_Base_Of(dir / "POS_01.OLI");
  EXPECT_EQ(output.base, dir / "POS_01");
  Oli_View_Options options;
  options.graphic_renderer = Oli_Svg_Graphic_Renderer;
  options.renderer_data = &output;
  const std::string text = Oli_View_Render_Text(doc, &options);
  EXPECT_NE(text.find("[Zeichnung 20.0 x 10.0 cm: POS_01_zeichnung_001.svg]"), std::string::npos)
      << text;
  EXPECT_NE(text.find("[Zeichnung 1.0 x 1.0 cm: POS_01_zeichnung_002.svg]"), std::string::npos);
  EXPECT_NE(text.find("[x-y-Diagramm"), std::string::npos);
  ASSERT_EQ(output.written.size(), 2u);
  EXPECT_TRUE(dir.Exists("POS_01_zeichnung_001.svg"));
  std::vector<Element> parsed;
  std::string error;
  EXPECT_TRUE(Parse_Xml(dir.Read("POS_01_zeichnung_002.svg"), &parsed, &error)) << error;
}

TEST_F(SvgTest, InstalledRendererServesTheQuickView) {
  Test_Temp_Dir dir;
  Test_Drawing();
  Oli_View_Document doc;
  ASSERT_TRUE(Oli_View_Read(Bytes(), &doc));
  Oli_Svg_Install_For_List((dir / "B_03.OLI").c_str());
  const std::string text = Oli_View_Render_Text(doc, nullptr);
  Oli_Svg_Install_For_List(nullptr);
  EXPECT_NE(text.find("B_03_zeichnung_001.svg]"), std::string::npos) << text;
  EXPECT_TRUE(dir.Exists("B_03_zeichnung_001.svg"));
  EXPECT_EQ(Oli_View_Render_Text(doc, nullptr).find(".svg"), std::string::npos);
}

TEST(SvgNames, BaseAndFileNames) {
  EXPECT_EQ(Oli_Svg_Base_Of("a/b.c/LIST"), "a/b.c/LIST");
  EXPECT_EQ(Oli_Svg_Base_Of("a\\POS_01.OLI"), "a\\POS_01");
  EXPECT_EQ(Oli_Svg_File_Name("X", 12), "X_zeichnung_012.svg");
}

}  // namespace
