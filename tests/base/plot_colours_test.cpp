/*
 * Checks the plot colour table and the framed text box on the test platform. The table part
 * compares the stored RGB values with the colour pxQFgc reports after a set call; the box part
 * reads back the recorded drawing operations. Both tests reset the screen first, since foreground
 * colour, view and draw log are shared platform state.
 */
#include "base/plot_colours.h"

#include "platform/pixel.h"

#include <gtest/gtest.h>

namespace {

TEST(PlotColours, TableEntriesAndDrawingColour) {
  Plat_Reset_Screen();
  pxFgc(3);
  Set_Plot_Colour(18);  // not filled yet: nothing
  EXPECT_EQ(pxQFgc(), 3);
  Init_Plot_Colours();
  struct Case {
    int index, r, g, b;
  };
  for (const Case& c : {Case{0, 0, 0, 0}, Case{18, 128, 64, 0}, Case{23, 106, 106, 106},
                        Case{27, 28, 92, 164}, Case{29, 252, 250, 236}}) {
    int r, g, b;
    ASSERT_EQ(Get_Plot_Colour(c.index, &r, &g, &b), 1);
    EXPECT_EQ(r, c.r);
    EXPECT_EQ(g, c.g);
    EXPECT_EQ(b, c.b);
    Set_Plot_Colour(c.index);
    EXPECT_EQ(pxQFgc(), Nearest_RGB_Color(c.r, c.g, c.b));
  }
  // Colour 3 is a marker: 30 and -1 lie outside the table, so both calls must leave it in place.
  pxFgc(3);
  Set_Plot_Colour(30);
  Set_Plot_Colour(-1);
  EXPECT_EQ(pxQFgc(), 3);
  EXPECT_EQ(Get_Plot_Colour(30, nullptr, nullptr, nullptr), 0);
}

TEST(PlotColours, TextBoxRestoresColourAndView) {
  Plat_Reset_Screen();
  pxView(0, 0, 1279, 1023);
  pxFgc(5);
  Plat_Clear_Draw_Log();
  Draw_Text_Box(100, 200, 300, 220, "Status", 209, 3, 0x1000, BLACK_CI, BUTTON_CI);
  EXPECT_EQ(pxQFgc(), 5);
  int x1, y1, x2, y2;
  pxQVwp(&x1, &y1, &x2, &y2);
  EXPECT_EQ(x2, 1279);
  // These point into the draw log, so the checks on them come before the next clear.
  const Plat_Draw_Op* fill = nullptr;
  const Plat_Draw_Op* text = nullptr;
  for (const Plat_Draw_Op& op : Plat_Draw_Log()) {
    if (op.op == "Rect") fill = &op;
    if (op.op == "BTxt") text = &op;
  }
  ASSERT_NE(fill, nullptr);
  EXPECT_EQ(fill->a, 102);  // frame style 3 shrinks by 2
  EXPECT_EQ(fill->d, 218);
  EXPECT_EQ(fill->colour, BUTTON_CI);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->a, 105);
  EXPECT_EQ(text->font, 0x1000);
  EXPECT_EQ(text->colour, BLACK_CI);
  Plat_Clear_Draw_Log();
  // With both colours switched off, nothing but view changes may be logged.
  Draw_Text_Box(0, 0, 10, 10, "x", 209, 0, -1, DRAW_TEXT_BOX_NONE, DRAW_TEXT_BOX_NONE);
  for (const Plat_Draw_Op& op : Plat_Draw_Log()) EXPECT_EQ(op.op, "View");
}

}  // namespace
