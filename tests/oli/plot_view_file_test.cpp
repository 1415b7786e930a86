// The plot-view file: header tables, settings and entity ids.
#include <string>

#include "oli/plot_dimensions.h"
#include "oli/plot_lines.h"
#include "oli/plot_view_file.h"
#include "platform/test_temp_dir.h"
#include "plot_fixture.h"

namespace {

// Provides a temporary file as a second output beside the drawing list. The Duvirudo open calls
// enter it in Oliplot_State(), which the drawing calls share, and from then on a figure goes to
// both. Several tests note the file's size after the header and compare only what follows it.
class PlotViewTest : public PlotTest {
 protected:
  void SetUp() override {
    PlotTest::SetUp();
    plot = std::tmpfile();
    ASSERT_NE(plot, nullptr);
  }
  void TearDown() override {
    // The shared state outlives the test, so its pointer is cleared before the file is closed. The
    // null check covers a failed tmpfile(), after which TearDown() still runs.
    Oliplot_State().plot_stream = nullptr;
    if (plot) std::fclose(plot);
    PlotTest::TearDown();
  }
  std::string Plot() { return Test_Stream_All(plot); }
  // The line after the one that starts with key.
  static std::string Line_Of(const std::string& text, const std::string& key) {
    // Returns the first line that itself starts with key; rfind at position 0 is a plain prefix
    // test. Without a match the result is (none), so the comparison fails with a readable text.
    for (const std::string& l : Lines(text))
      if (l.rfind(key, 0) == 0) return l;
    return "(none)";
  }
  static int Count_Lines_Starting(const std::string& text, const std::string& key) {
    int n = 0;
    for (const std::string& l : Lines(text)) n += l.rfind(key, 0) == 0;
    return n;
  }
  FILE* plot = nullptr;
};

TEST_F(PlotViewTest, ColourHeaderDeclares42PensAnd18Fillings) {
  Duvirudo_Open_Colour(plot, 0, 0, 10, 5, 2.0, 0.0, "Titel %d", 1);
  const std::string text = Plot();
  EXPECT_EQ(text.rfind("nurv-DuviRudo (1.0)A\nTitel 1\n20.000000 10.000000\n0\n\n*TABLES\n-colors 5\n"
                       " 1  0 0 194\n 2  255 0 0\n 3  68 255 0\n 4  255 101 255\n 5  255 255 0\n"
                       "-pens 42\n 0  0.180000 0\n",
                       0),
            0u);
  EXPECT_EQ(Line_Of(text, "-pens"), "-pens 42");
  EXPECT_EQ(Line_Of(text, " 41  "), " 41  0.020000 5");
  EXPECT_EQ(Line_Of(text, "-fillings"), "-fillings 18");
  EXPECT_EQ(Line_Of(text, " 16 45"), " 16 45.000000 2   0 1.000000 41 0    1 1.000000 41 1 ");
  EXPECT_EQ(Line_Of(text, " 0 \xAE 0.18"), " 0 \xAE 0.18  normal  \xAF 0 0 1.800000 0.700000 3.000000 0.000000 1");
  // Scale 2: the coordinate line names 1:50.
  EXPECT_EQ(Line_Of(text, " 0 \xAE" "1:"), " 0 \xAE" "1:50\xAF 50 0 -0.000000 -0.000000 0 0.0 0.0 0 0.0 0.0");
  // The literals are split after \xAE because a hex escape takes in all hex digits that follow:
  // the F of Folie would become part of it.
  EXPECT_NE(text.find(" 2 \xAE" "Folie 3\xAF 1 1 \xAE" "Verma\xE1ung\xAF\n"), std::string::npos);
  EXPECT_NE(text.find("*EOT\n\n*ENTITIES\n-setcoorsys 0\n-setlayer 0\n"), std::string::npos);
  EXPECT_EQ(Oliplot_State().point_counter, 1);
  EXPECT_EQ(Oliplot_State().entity_counter, 1);
}

TEST_F(PlotViewTest, GreyHeaderDeclares43PensFiveLineTypesAnd8Fillings) {
  // Starts from a value other than 5 to show that opening with the grey header puts the count back
  // to 5.
  Oliplot_State().colour_count = 9;
  Duvirudo_Open_Grey(plot, 0, 0, 10, 5, 1.0, 0.0, "G");
  const std::string text = Plot();
  EXPECT_EQ(Oliplot_State().colour_count, 5);
  EXPECT_EQ(Line_Of(text, "-pens"), "-pens 43");
  EXPECT_EQ(Line_Of(text, " 42  0.0001"), " 42  0.0001 5");
  EXPECT_EQ(Line_Of(text, "-linetypes"), "-linetypes 5");
  EXPECT_EQ(Line_Of(text, "4 1 0"), "4 1 0 0.1 20.0");
  EXPECT_EQ(Line_Of(text, "-fillings"), "-fillings 8");
  EXPECT_EQ(Line_Of(text, "  0 \xAE"), "  0 \xAE 0.18  normal  \xAF 0 0  1.800000 0.700000 3.000000 0.000000 1");
  EXPECT_EQ(Line_Of(text, " 11 \xAE"), " 11 \xAE 1.00  kursiv  \xAF 0 1 10.000000 0.700000 3.000000 15.000000 1");
  EXPECT_EQ(Line_Of(text, " 7 0.000000"), " 7 0.000000 1   0 10000.000000 1 4");
}

TEST_F(PlotViewTest, ColourCountAboveFiveAddsGreyColours) {
  Oliplot_State().colour_count = 7;
  Duvirudo_Write_Header(plot, "x", 0, 0, 1, 1);
  const std::string text = Plot();
  // The two colours above five are the greys 20 and 40, and the pens grow from 42 to 56, seven for
  // each added colour.
  EXPECT_NE(text.find(" 5  255 255 0\n6  20 20 20\n7  40 40 40\n-pens 56\n"), std::string::npos);
}

TEST_F(PlotViewTest, EntityIdsCountFromOne) {
  Oliplot_Open_Drawing(f, 0, 0, 10, 10, 1, 0, nullptr);
  Duvirudo_Open_Colour(plot, 0, 0, 10, 10, 1.0, 0.0, "T");
  const std::size_t start = Plot().size();
  Duvirudo_Set_Pen(3);
  Duvirudo_Set_Linetype(2);
  Oliplot_Line(0, 0, 1, 2);
  Oliplot_Line(3, 4, 5, 6);
  Oliplot_Fill_Rectangle(0, 0, 1, 1);
  // Entities (@ before the bracket) and points are numbered separately. The two lines take
  // entities 1 and 2 and points 1 to 4, so the rectangle's edges become 3 to 6 with points 5 to 8.
  // Each edge names its end point after #, and the last one names #5 again, which closes the
  // outline.
  EXPECT_EQ(Plot().substr(start),
            "-line @1 ( @1 0.000000 0.000000 ) #2 3 2 1 0.0\n-point @2 1.000000 2.000000\n"
            "-line @2 ( @3 3.000000 4.000000 ) #4 3 2 1 0.0\n-point @4 5.000000 6.000000\n"
            "-area / 0 0\n 4 0 ( @3 ( @5 0.000000 0.000000 ) #6 3 0 0 0.0 )\n"
            " 0 ( @4 ( @6 0.000000 1.000000 ) #7 3 0 0 0.0 )\n"
            " 0 ( @5 ( @7 1.000000 1.000000 ) #8 3 0 0 0.0 )\n"
            " 0 ( @6 ( @8 1.0000 0.0000 ) #5 3 0 0 0.0 )\n");
}

TEST_F(PlotViewTest, MirroredDrawingWritesYFromTheFrameSum) {
  Oliplot_Open_Drawing(f, 0, 10, 10, 0, 1, 0, nullptr);  // y runs downwards
  Duvirudo_Open_Colour(plot, 0, 10, 10, 0, 1.0, 0.0, "T");
  const std::size_t start = Plot().size();
  // The frame's y values 10 and 0 add up to 10, and each y is taken from that sum: 10 - 1 = 9 and
  // 10 - 3 = 7.
  Oliplot_Line(0, 1, 0, 3);
  EXPECT_EQ(Plot().substr(start),
            "-line @1 ( @1 0.000000 9.000000 ) #2 0 0 1 0.0\n-point @2 0.000000 7.000000\n");
}

TEST_F(PlotViewTest, TextsAndGroupsOfTheWriters) {
  Oliplot_Open_Drawing(f, 0, 0, 10, 10, 1, 0, nullptr);
  Duvirudo_Open_Colour(plot, 0, 0, 10, 10, 1.0, 0.0, "T");
  const std::size_t start = Plot().size();
  Duvirudo_Set_Font(3);
  Oliplot_Text(1, 2, "ab");
  Oliplot_Label_Vertical(1, 2, "c");
  Oliplot_Fill_Circle(0, 0, 2);
  // Texts use up no ids, so the circle still starts at @1. Its argument 2 is the diameter: two
  // edges join (0, 1) and (0, -1), and the second leads back to point 1.
  EXPECT_EQ(Plot().substr(start),
            "-text / 1 3 3 2 1 5 1.000000 2.000000 0.000000 1.2 0. 0.\n    \xAE" "ab\xAF\n"
            "-text / 1 2 3 2 1 5 1.000000 2.000000 90. 1.2 0. 0.\n    \xAE" "c\xAF\n"
            "-opengroup\n-area / 0 0\n 2 0 ( @1 ( @1 0.000000 1.000000 ) #2 0 0 0 1.000000 )\n"
            " 0 ( @2 ( @2 0.000000 -1.000000 ) #1 0 0 0 1.000000 )\n-closegroup\n");
}

TEST_F(PlotViewTest, SettersClampTheirArguments) {
  // The upper limits for filling and pen are the last numbers the colour header declares: 18
  // fillings end at 17 and 42 pens at 41.
  Duvirudo_Set_Filling(-3);
  EXPECT_EQ(Oliplot_State().filling, -1);
  Duvirudo_Set_Filling(99);
  EXPECT_EQ(Oliplot_State().filling, 17);
  Duvirudo_Set_Pen(-1);
  EXPECT_EQ(Oliplot_State().pen, 0);
  Duvirudo_Set_Pen(99);
  EXPECT_EQ(Oliplot_State().pen, 41);
  Duvirudo_Set_Font(20);
  EXPECT_EQ(Oliplot_State().font, 11);
  Duvirudo_Set_Linetype(9);
  EXPECT_EQ(Oliplot_State().linetype, 3);
  // The layer is written at once, and only to an open file.
  Duvirudo_Set_Layer(3);
  Duvirudo_Open_Colour(plot, 0, 0, 1, 1, 1.0, 0.0, "T");
  Duvirudo_Set_Layer(9);
  // The header ends with -setlayer 0, so this last line can only come from the call after opening,
  // which limits 9 to 4.
  EXPECT_EQ(Lines(Plot()).back(), "-setlayer 4");
}

TEST_F(PlotViewTest, DimensionDrawsWithPenOneAndGivesThePenBack) {
  Oliplot_Open_Drawing(f, 0, 0, 10, 10, 1, 0, nullptr);
  Duvirudo_Open_Colour(plot, 0, 0, 10, 10, 1.0, 0.0, "T");
  const std::size_t start = Plot().size();
  // Pen 5 and line type 3 differ from the pen 1 and line type 0 the dimension draws with, so the
  // entities show the switch and the state afterwards shows the way back.
  Duvirudo_Set_Pen(5);
  Duvirudo_Set_Linetype(3);
  Oliplot_Dimension(0, 0, 2, 0, 0.1);
  const std::string entities = Plot().substr(start);
  EXPECT_EQ(Line_Of(entities, "-line @1"), "-line @1 ( @1 -0.100000 0.000000 ) #2 1 0 1 0.0");
  EXPECT_EQ(Line_Of(entities, "-text").substr(0, 17), "-text / 1 5 2 2 1");
  EXPECT_EQ(Oliplot_State().pen, 5);
  EXPECT_EQ(Oliplot_State().linetype, 3);
  // Without a plot-view file the settings are not touched at all.
  Oliplot_State().plot_stream = nullptr;
  Oliplot_Dimension(0, 0, 2, 0, 0.1);
  EXPECT_EQ(Oliplot_State().pen, 5);
}

TEST_F(PlotViewTest, SaveAndRestoreKeepThePlotSettings) {
  Duvirudo_Open_Colour(plot, 0, 0, 1, 1, 1.0, 0.0, "T");
  Duvirudo_Set_Pen(5);
  Duvirudo_Set_Font(7);
  Oliplot_Save_State();
  Duvirudo_Set_Pen(1);
  Duvirudo_Set_Font(2);
  // The filling was not set before the save, so restoring brings back the 0 in force at that time.
  Duvirudo_Set_Filling(-1);
  Oliplot_Restore_State();
  EXPECT_EQ(Oliplot_State().pen, 5);
  EXPECT_EQ(Oliplot_State().font, 7);
  EXPECT_EQ(Oliplot_State().filling, 0);
}

TEST_F(PlotViewTest, CloseWritesTheEndMarkAndClosesTheFile) {
  Duvirudo_Close();  // nothing open: nothing happens
  // Uses a file of its own, since Duvirudo_Close() closes the stream: plot would be closed a
  // second time in TearDown().
  Test_Temp_Dir dir;
  FILE* file = std::fopen((dir / "plan.txt").c_str(), "wb");
  ASSERT_NE(file, nullptr);
  Duvirudo_Open_Colour(file, 0, 0, 1, 1, 1.0, 0.0, "T");
  Duvirudo_Close();
  EXPECT_EQ(Oliplot_State().plot_stream, nullptr);
  const std::string text = dir.Read("plan.txt");
  ASSERT_GT(text.size(), 6u);
  EXPECT_EQ(text.substr(text.size() - 18), "-setlayer 0\n*EOI\n\n");
}

TEST_F(PlotViewTest, OpeningWithANullStreamSwitchesOutputOff) {
  Duvirudo_Open(nullptr, 0, 0, 1, 1, 1.0, 0.0, "T", nullptr);
  EXPECT_FALSE(Duvirudo_Is_Open());
  Oliplot_Open_Drawing(f, 0, 0, 1, 1, 1, 0, nullptr);
  Oliplot_Line(0, 0, 1, 1);  // no crash, only the list gets it
  EXPECT_EQ(Count_Records(Bytes(), 1), 1);
}

}  // namespace
