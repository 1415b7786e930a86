// Drawing block header, drawing state, colours, fills, dashes and texts.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>
#include <string>

#include "oli/plot_block.h"
#include "oli/plot_lines.h"
#include "plot_fixture.h"
#include "platform/pixel.h"

namespace {

constexpr double kPi = std::numbers::pi;

TEST_F(PlotTest, HeaderOfAPlainDrawingGivesTheFrameXRangeFirst) {
  Oliplot_Open_Drawing(f, 0.0, 0.0, 10.0, 5.0, 2.0, 0.0, nullptr);
  EXPECT_EQ(Bytes(), "#SHOWGRAFIC\n 0 0 0\n 0 0 0\n-1\n0.000000 20.000000 0.000000 10.000000\n");
  EXPECT_EQ(Oliplot_State().larger_scale, 2.0);
  EXPECT_EQ(Oliplot_State().y_sum, 5.0);
}

TEST_F(PlotTest, ViewAngleTurnsTheFrameKeepingEachAxisDirection) {
  // Turned by minus 90 degrees: (x, y) -> (y, -x); x spans 0..5, y -10..0.
  Oliplot_Open_Drawing(f, 0.0, 0.0, 10.0, 5.0, 1.0, kPi / 2, nullptr);
  const auto frame = Lines(Bytes()).back();
  double v[4];
  ASSERT_EQ(std::sscanf(frame.c_str(), "%lf %lf %lf %lf", &v[0], &v[1], &v[2], &v[3]), 4);
  EXPECT_NEAR(v[0], 0.0, 1e-12);
  EXPECT_NEAR(v[1], 5.0, 1e-12);
  EXPECT_NEAR(v[2], -10.0, 1e-12);
  EXPECT_NEAR(v[3], 0.0, 1e-12);
  // A line record goes through the same turn.
  Take();
  Oliplot_Line(10.0, 0.0, 10.0, 5.0);
  const auto line = Records(Bytes(), 1).at(0);
  EXPECT_NEAR(line[0], 0.0, 1e-12);
  EXPECT_NEAR(line[1], -10.0, 1e-12);
  EXPECT_NEAR(line[2], 5.0, 1e-12);
  EXPECT_NEAR(line[3], -10.0, 1e-12);
}

TEST_F(PlotTest, TitleBlockWritesFlagsAndTheNonEmptyTexts) {
  char titles[6][80] = {"Eins", "", "Drei", "", "", "Sechs"};
  Oliplot_Begin_Drawing(f, 0, 0, 1, 1, 1, 1, 0, titles);
  EXPECT_EQ(Bytes(), "#SHOWGRAFIC\n 1 0 1\n Eins\n Drei\n 0 0 1\n Sechs\n-1\n"
                     "0.000000 1.000000 0.000000 1.000000\n");
}

TEST_F(PlotTest, OrientationFollowsTheAxisDirections) {
  struct Case {
    double x1, y1, x2, y2;
    int x_direction, y_direction, mirror;
    double sign;
  } cases[] = {
      {0, 0, 10, 5, 1, 0, 0, 1.0},
      {10, 5, 0, 0, 3, 2, 1, 1.0},
      {0, 5, 10, 0, 1, 2, 1, -1.0},
      {10, 0, 0, 5, 3, 0, 0, -1.0},
  };
  for (const Case& c : cases) {
    Oliplot_Begin_Drawing(nullptr, c.x1, c.y1, c.x2, c.y2, 1, 1, 0, nullptr);
    const Oliplot_Drawing_State& s = Oliplot_State();
    EXPECT_EQ(s.x_direction, c.x_direction);
    EXPECT_EQ(s.y_direction, c.y_direction);
    EXPECT_EQ(s.mirror, c.mirror);
    EXPECT_EQ(s.orientation, c.sign);
  }
  // Only y reversed: the rotation is mirrored and not reduced.
  Oliplot_Begin_Drawing(nullptr, 0, 5, 10, 0, 1, 1, 0, nullptr);
  Oliplot_Set_Rotation(kPi / 2);
  EXPECT_EQ(Oliplot_Get_Rotation(), -kPi / 2);
}

TEST_F(PlotTest, RotationAboveTwoPiIsReducedIntoTheFirstTurn) {
  Oliplot_Set_Rotation(7.0);
  EXPECT_DOUBLE_EQ(Oliplot_Get_Rotation(), 7.0 - 2 * kPi);
  Oliplot_Set_Rotation(4 * kPi);
  EXPECT_EQ(Oliplot_Get_Rotation(), 2 * kPi);
  Oliplot_Set_Rotation(-1.0);
  EXPECT_EQ(Oliplot_Get_Rotation(), -1.0);
  // Far beyond any turn, where subtracting 2 pi no longer changes the value:
  // the reduction still ends, inside the first turn.
  Oliplot_Set_Rotation(1e20);
  EXPECT_GE(Oliplot_Get_Rotation(), 0.0);
  EXPECT_LE(Oliplot_Get_Rotation(), 2 * kPi);
}

TEST_F(PlotTest, DashKindsWriteTheirPatternsAndOthersTheSolidForm) {
  Open();
  for (int kind : {0, 1, 2, 3, 4, 5}) Oliplot_Set_Dash(kind);
  EXPECT_EQ(Bytes(),
            " 38 0   0\n 38 2 0.1 0.1 0\n 38 2 0.03 0.05 0\n 38 4 0.28 0.05 0.04 0.05 0\n"
            " 38 2 0.01 0.28 0\n 38 0   0\n");
}

// Records of integers are written without the formatter: the bytes of
// " 4 %d", " 23 %d %d" and the others at every width and sign.
TEST_F(PlotTest, IntegerRecordsAsPrintfWritesThem) {
  Open();
  const int values[] = {0, 1, -1, 9, 10, -10, 99, 100, 12345, 2147483647, -2147483647 - 1};
  std::string expected;
  char line[96];
  for (int v : values) {
    Oliplot_Put_Pen(v);
    Oliplot_Put_Style(v);
    Oliplot_Put_Text_Style(v);
    Oliplot_Put_Pair(v, -(v / 3));
    std::snprintf(line, sizeof line, " 4 %d\n 7 %d\n 8 %d\n 23 %d %d\n", v, v, v, v, -(v / 3));
    expected += line;
  }
  EXPECT_EQ(Bytes(), expected);
}

TEST_F(PlotTest, FillSwitchedOffWritesPatternZeroAndNoPolygon) {
  Open();
  Oliplot_Set_Fill(7);
  Oliplot_Set_Fill_Switch(0);
  Oliplot_Set_Fill(7);
  Oliplot_Reset_Extents();
  const double x[3] = {0, 1, 0}, y[3] = {0, 0, 1};
  Oliplot_Fill_Polygon(3, x, y);
  Oliplot_Fill_Triangle(x, y);
  EXPECT_EQ(Bytes(), " 20  7\n 20  0\n");
  double xmin, xmax;
  Oliplot_Get_Extents(&xmin, nullptr, &xmax, nullptr);
  EXPECT_EQ(xmin, 1e100);
  EXPECT_EQ(xmax, -1e100);
}

TEST_F(PlotTest, ColourRecordsOnlyWithExtendedRecordsButTheColourIsKept) {
  Open();
  Oliplot_Set_Color(0x0000FF);  // pure red
  EXPECT_EQ(Bytes(), "");
  Oliplot_Set_Extended_Records(1);
  Oliplot_Set_Color_Shade(0);
  Oliplot_Set_Color_B_RGB(1, 2, 3);
  Oliplot_Put_Code_61();
  Oliplot_Color_Fill(0x123456, 9);
  EXPECT_EQ(Bytes(), "50 255 0 0\n51 1 2 3\n61\n61\n62 1193046\n59\n 20  9\n60\n");
}

// Colour records: six colours in turn under changing shades each write the
// shading of their own colour and shade, also where a shade is -0.0 or a
// colour comes back after others.
TEST_F(PlotTest, ColourRecordsAreTheShadingOfTheirColourAndShade) {
  Open();
  Oliplot_Set_Extended_Records(1);
  const int colours[6][3] = {{128, 0, 0},  {0, 64, 128}, {128, 48, 207},
                             {30, 255, 30}, {0, 0, 0},    {200, 200, 200}};
  const double shades[4] = {0.0, -30.0, -0.0, 45.5};
  for (int round = 0; round < 3; ++round)
    for (double shade : shades) {
      Oliplot_Set_Color_Shade(shade);
      Oliplot_Set_Color_B_Shade(-shade);
      for (int k = 0; k < 6; ++k) {
        const int* c = colours[(k * (round + 1)) % 6];
        Oliplot_Set_Color_RGB(c[0], c[1], c[2]);
        Oliplot_Set_Color_B(Oliplot_Pack_RGB(c[2], c[1], c[0]));
      }
    }
  // The same calls, each record the plain shading of what it set.
  std::string plain;
  int a[3] = {0, 0, 0}, b[3] = {0, 0, 0};
  double shade_a = 0.0, shade_b = 0.0;
  auto put = [&](const char* record, const int* c, double percent) {
    int r = c[0], g = c[1], bl = c[2];
    Oliplot_Shade_RGB(&r, &g, &bl, percent);
    char line[64];
    std::snprintf(line, sizeof line, "%s %d %d %d\n", record, r, g, bl);
    plain += line;
  };
  for (int round = 0; round < 3; ++round)
    for (double shade : shades) {
      shade_a = shade;
      put("50", a, shade_a);
      shade_b = -shade;
      put("51", b, shade_b);
      for (int k = 0; k < 6; ++k) {
        const int* c = colours[(k * (round + 1)) % 6];
        a[0] = c[0], a[1] = c[1], a[2] = c[2];
        put("50", a, shade_a);
        b[0] = c[2], b[1] = c[1], b[2] = c[0];
        put("51", b, shade_b);
      }
    }
  EXPECT_EQ(Bytes(), plain);
}

TEST_F(PlotTest, PackAndUnpackClampAndSplitTheParts) {
  EXPECT_EQ(Oliplot_Pack_RGB(300, -5, 128), 255 | (128 << 16));
  int r = -1, g = -1, b = -1;
  Oliplot_Unpack_RGB(0x80FF10, &r, &g, &b);
  EXPECT_EQ(r, 0x10);
  EXPECT_EQ(g, 0xFF);
  EXPECT_EQ(b, 0x80);
  Oliplot_Unpack_RGB(0x80FF10, nullptr, nullptr, &b);
}

TEST_F(PlotTest, ShadingChangesTheLightnessOnly) {
  struct Case {
    int r, g, b;
    double percent;
    int er, eg, eb;
  } cases[] = {
      {255, 0, 0, 0, 255, 0, 0},         // unchanged
      {10, 200, 77, 0, 10, 200, 77},     // unchanged, any hue
      {128, 128, 128, 50, 192, 192, 192},  // L 0.50196 * 1.5 = 0.75294
      {255, 0, 0, -50, 128, 0, 0},        // L 0.25, S 1: m2 0.5 -> 127.5 rounds up
      {0, 0, 255, -100, 0, 0, 0},         // no lightness: black
      {255, 0, 0, 50, 255, 128, 128},     // L 0.75: m2 1, m1 0.5
  };
  for (const Case& c : cases) {
    int r = c.r, g = c.g, b = c.b;
    Oliplot_Shade_RGB(&r, &g, &b, c.percent);
    EXPECT_EQ(r, c.er) << c.r << " " << c.g << " " << c.b << " " << c.percent;
    EXPECT_EQ(g, c.eg);
    EXPECT_EQ(b, c.eb);
  }
  // A shade is the palette's nearest colour, as 0xBBGGRR (not the register
  // number): grey 128 lightened by half is the named grey 192; pure red
  // stays red; the slab green of the perimeter drawings (30, 255, 30)
  // darkened by 30 % is (0, 200, 0) by hand (lightness 0.5588 · 0.7,
  // saturation 1), whose nearest palette colour is (0, 215, 0).
  EXPECT_EQ(Oliplot_Shade_Color(0x808080, -50), 0xC0C0C0);
  EXPECT_EQ(Oliplot_Lighten_Color(0x808080, 50), 0xC0C0C0);
  EXPECT_EQ(Oliplot_Shade_Color(0x0000FF, 0), 0x0000FF);
  EXPECT_EQ(Oliplot_Shade_Color(Oliplot_Pack_RGB(30, 255, 30), 30.0), Oliplot_Pack_RGB(0, 215, 0));
  // Colours given to the screen's registers (the menu colours of the
  // environment) do not change a shade in the report.
  pxSCR(Nearest_RGB_Color(0, 215, 0), 0, 200, 0);
  EXPECT_EQ(Oliplot_Shade_Color(Oliplot_Pack_RGB(30, 255, 30), 30.0), Oliplot_Pack_RGB(0, 215, 0));
  Plat_Reset_Screen();
  int r = 30, g = 255, b = 30;
  Oliplot_Shade_RGB(&r, &g, &b, -30.0);
  EXPECT_EQ(r, 0);
  EXPECT_EQ(g, 200);
  EXPECT_EQ(b, 0);
}

TEST_F(PlotTest, AlignmentCodesAndAnchorsOfTheSelectors) {
  const int v_sel[3] = {0, 4, 2}, h_sel[3] = {3, 4, 1};
  const int codes[3][3] = {{201, 202, 204}, {209, 210, 212}, {225, 226, 228}};
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      EXPECT_EQ(Oliplot_Alignment_Code(v_sel[i], h_sel[j]), codes[i][j]);
      EXPECT_EQ(Oliplot_Anchor(v_sel[i], h_sel[j]), 3 * i + j + 1);
    }
  }
  EXPECT_EQ(Oliplot_Alignment_Code(7, 9), 192 + 32 + 1);  // other values: bottom, left
  EXPECT_EQ(Oliplot_Anchor(7, 3), 5);
  EXPECT_EQ(Oliplot_Anchor(0, 9), 5);
}

TEST_F(PlotTest, TextRecordsTurnedOrNotAsTheirWriterSays) {
  Oliplot_Open_Drawing(f, 0, 0, 10, 10, 2.0, 0.0, nullptr);
  Take();
  Oliplot_Set_Rotation(kPi / 2);
  Oliplot_Text(1, 2, "A");
  Oliplot_Text_Aligned(1, 2, 0, 1, "%d", 7);
  Oliplot_Rotated_Label(1, 2, "B");
  Oliplot_Label(1, 2, "C");
  Oliplot_Label_Vertical(1, 2, "D");
  Oliplot_Label_Aligned(1, 2, 2, 3, "%s", "E");
  EXPECT_EQ(Bytes(),
            " 14 90.000000 0\n 10 2.000000 4.000000 2.000000 4.000000 210 \xAE" "A\xAF\n"
            " 14 90.000000 0\n 10 2.000000 4.000000 2.000000 4.000000 204 \xAE" "7\xAF\n"
            " 14 90.000000 0\n 3 2.000000 4.000000 \xAE" "B\xAF\n"
            " 2 2.000000 4.000000 \xAE" "C\xAF\n"
            " 9 2.000000 4.000000 2.000000 4.000000 466 \xAE" "D\xAF\n"
            " 9 2.000000 4.000000 2.000000 4.000000 225 \xAE" "E\xAF\n");
}

// Text and value records hold their numbers as "%lf" writes them, small and
// large ones and signed zeros, and their texts whole, also beyond 256 bytes.
TEST_F(PlotTest, TextAndValueRecordsAreWhatPrintfWrites) {
  Open();
  const std::string long_text(300, '\x84');
  const double values[] = {0.8333333, -0.0, 4503599628.0, 1e20};
  for (double v : values)
    for (const char* text : {"", "x = 1 %d", long_text.c_str()}) {
      Oliplot_Set_Rotation(v);
      Oliplot_Text(v, -v, text);
      Oliplot_Label(v, 2.5, text);
      Oliplot_Label_Centred(-v, v, text);
      Oliplot_Rotated_Label(v, v, text);
      Oliplot_Set_Text_Size(v);
      Oliplot_Put_Value(v);
      Oliplot_Put_Value16(-v);
      const double angle = Oliplot_Get_Rotation() * (180.0 / kPi);
      // Records 10 and 3 hold the point turned by the view angle 0 (a
      // negative zero turns into a positive one), 2 and 9 the point itself.
      auto turn_x = [](double x, double y) { return 1.0 * x + 0.0 * y; };
      auto turn_y = [](double x, double y) { return 1.0 * y - 0.0 * x; };
      const double tx = turn_x(v, -v), ty = turn_y(v, -v);
      const double rx = turn_x(v, v), ry = turn_y(v, v);
      char expected[2000];
      std::snprintf(expected, sizeof expected,
                    " 14 %lf 0\n 10 %lf %lf %lf %lf 210 \xAE%s\xAF\n"
                    " 2 %lf %lf \xAE%s\xAF\n"
                    " 9 %lf %lf %lf %lf 210 \xAE%s\xAF\n"
                    " 14 %lf 0\n 3 %lf %lf \xAE%s\xAF\n"
                    " 13 %lf\n 6 %lf\n 16 %lf\n",
                    angle, tx, ty, tx, ty, text, v, 2.5, text, -v, v, -v, v, text, angle, rx, ry,
                    text, v, v, -v);
      EXPECT_EQ(Take(), expected) << v << " " << std::strlen(text);
    }
}

// Records written while the stream is redirected go to the other stream at
// once; the records before and after stay in order on the first.
TEST_F(PlotTest, RedirectedRecordsGoToTheOtherStream) {
  Open();
  FILE* other = std::tmpfile();
  ASSERT_NE(other, nullptr);
  Oliplot_Put_Pen(1);
  Oliplot_Redirect_Stream(other);
  Oliplot_Put_Pen(2);
  EXPECT_EQ(Test_Stream_All(other), " 4 2\n");
  Oliplot_Restore_Stream();
  Oliplot_Put_Pen(3);
  EXPECT_EQ(Bytes(), " 4 1\n 4 3\n");
  std::fclose(other);
}

TEST_F(PlotTest, FormattedTextsAreCutAt255Characters) {
  Open();
  const std::string long_text(300, 'x');
  Oliplot_Text_Aligned(0, 0, 4, 4, "%s", long_text.c_str());
  const auto texts = Record_Texts(Bytes(), 10);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].size(), 255u);
}

TEST_F(PlotTest, SaveAndRestoreBracketTheSettingsOnce) {
  Open();
  Oliplot_Set_Extended_Records(1);
  Oliplot_Set_Rotation(1.0);
  Oliplot_Save_State();
  Oliplot_Set_Rotation(2.0);
  Oliplot_State().view_angle = 0.5;
  Oliplot_Restore_State();
  EXPECT_EQ(Bytes(), " 30\n 52\n 31\n 53\n");
  EXPECT_EQ(Oliplot_Get_Rotation(), 1.0);
  EXPECT_EQ(Oliplot_State().view_angle, 0.0);
}

TEST_F(PlotTest, NullStreamStillGrowsTheExtents) {
  Oliplot_Open_Drawing(nullptr, 0, 0, 10, 10, 1, 0, nullptr);
  Oliplot_Reset_Extents();
  Oliplot_Line(1, 2, 3, -4);
  Oliplot_Fill_Circle(5, 5, 1);  // grows by the diameter around the centre
  double xmin, ymin, xmax, ymax;
  Oliplot_Get_Extents(&xmin, &ymin, &xmax, &ymax);
  EXPECT_EQ(xmin, 1);
  EXPECT_EQ(ymin, -4);
  EXPECT_EQ(xmax, 6);
  EXPECT_EQ(ymax, 6);
}

TEST_F(PlotTest, ConversionsBetweenOutputAndDrawingUnits) {
  Oliplot_Begin_Drawing(nullptr, 0, 0, 10, 10, 2.0, 4.0, kPi, nullptr);
  double dx, dy, ox, oy;
  Oliplot_Output_To_Drawing_Length(1.0, &dx, &dy);
  EXPECT_EQ(dx, 0.5);
  EXPECT_EQ(dy, 0.25);
  Oliplot_Drawing_To_Output_Point(1.0, 1.0, &ox, &oy);  // turned by -pi
  EXPECT_NEAR(ox, -2.0, 1e-12);
  EXPECT_NEAR(oy, -4.0, 1e-12);
  Oliplot_Drawing_To_Output_Point(1.0, 1.0, nullptr, &oy);
}

TEST_F(PlotTest, RedirectedStreamComesBack) {
  Open();
  FILE* other = std::tmpfile();
  Oliplot_Redirect_Stream(other);
  Oliplot_Line(0, 0, 1, 1);
  Oliplot_Restore_Stream();
  Oliplot_Line(0, 0, 1, 1);
  EXPECT_EQ(Count_Records(Test_Stream_All(other), 1), 1);
  EXPECT_EQ(Count_Records(Bytes(), 1), 1);
  std::fclose(other);
}

TEST_F(PlotTest, ComparatorsOrderDoublesAndSecondParts) {
  const double a[2] = {1.0, 5.0}, b[2] = {2.0, 3.0};
  EXPECT_EQ(Oliplot_Compare_Asc(a, b), -1);
  EXPECT_EQ(Oliplot_Compare_Desc(a, b), 1);
  EXPECT_EQ(Oliplot_Compare_Asc(a, a), 0);
  EXPECT_EQ(Oliplot_Compare_Second_Asc(a, b), 1);
  EXPECT_EQ(Oliplot_Compare_Second_Desc(a, b), -1);
}

TEST_F(PlotTest, ChooseScaleTakesTheFirstScaleThatFitsStrictly) {
  EXPECT_EQ(Oliplot_Choose_Scale(20, 20, 1, 1), 1);  // 0.2 > 1/5 fails, 0.2 > 1/10 holds
  EXPECT_EQ(Oliplot_Choose_Scale(20, 40, 1, 1), 1);
  EXPECT_EQ(Oliplot_Choose_Scale(100, 100, 0.1, 0.1), 0);
  EXPECT_EQ(Oliplot_Choose_Scale(1, 1, 100, 100), -1);
}

}  // namespace
